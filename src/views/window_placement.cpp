#include "views/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace zopaku {

namespace {

using Wide = std::int64_t;  // sums of two pixel values may leave int's range

Wide Overlap(Wide start, Wide length, Wide areaStart, Wide areaLength) {
  const Wide from = std::max(start, areaStart);
  const Wide to = std::min(start + std::max<Wide>(length, 0), areaStart + areaLength);
  return std::max<Wide>(to - from, 0);
}

Wide DistanceSquared(const PixelRect& screen, Wide x, Wide y) {
  const Wide right = Wide{screen.Left} + screen.Width - 1;
  const Wide bottom = Wide{screen.Top} + screen.Height - 1;
  const Wide dx = x < screen.Left ? screen.Left - x : (x > right ? x - right : 0);
  const Wide dy = y < screen.Top ? screen.Top - y : (y > bottom ? y - bottom : 0);
  // A distance may reach 2^32; beyond 2^30 every screen is as far as can matter, and the
  // clamp keeps the sum of the squares inside 64 bits.
  constexpr Wide kFar = Wide{1} << 30;
  const Wide cx = std::min(dx, kFar);
  const Wide cy = std::min(dy, kFar);
  return cx * cx + cy * cy;
}

const PixelRect* ChooseScreen(const PixelRect& saved, const std::vector<PixelRect>& screens) {
  const PixelRect* best = nullptr;
  Wide bestArea = 0;
  for (const PixelRect& screen : screens) {
    if (screen.Width <= 0 || screen.Height <= 0) continue;
    const Wide area = Overlap(saved.Left, saved.Width, screen.Left, screen.Width) *
                      Overlap(saved.Top, saved.Height, screen.Top, screen.Height);
    if (area > bestArea) {
      best = &screen;
      bestArea = area;
    }
  }
  if (best) return best;
  Wide bestDistance = 0;
  for (const PixelRect& screen : screens) {
    if (screen.Width <= 0 || screen.Height <= 0) continue;
    const Wide distance = DistanceSquared(screen, saved.Left, saved.Top);
    if (!best || distance < bestDistance) {
      best = &screen;
      bestDistance = distance;
    }
  }
  return best;
}

// A length too short to show the window's content is the design's; no length is longer
// than the screen's.
int FitLength(int length, int minimum, int design, int available) {
  return std::min(length < minimum ? std::max(design, minimum) : length, available);
}

// Whether the screens together cover every pixel of the rectangle (screens do not
// overlap one another).
bool WhollyCovered(const PixelRect& rect, const std::vector<PixelRect>& screens) {
  if (rect.Width <= 0 || rect.Height <= 0) return false;
  Wide covered = 0;
  for (const PixelRect& screen : screens) {
    if (screen.Width <= 0 || screen.Height <= 0) continue;
    covered += Overlap(rect.Left, rect.Width, screen.Left, screen.Width) *
               Overlap(rect.Top, rect.Height, screen.Top, screen.Height);
  }
  return covered == Wide{rect.Width} * rect.Height;
}

// A start moved only as far as it must be for the length to lie inside the area.
int StartInside(int start, int length, int areaStart, int areaLength) {
  const Wide last = Wide{areaStart} + areaLength - length;  // length <= areaLength here
  return static_cast<int>(std::clamp<Wide>(start, areaStart, std::max<Wide>(last, areaStart)));
}

}  // namespace

PixelRect PlaceOnScreens(const PixelRect& saved, const std::vector<PixelRect>& screens,
                         PixelSize minimum, PixelSize design) {
  const PixelRect* screen = ChooseScreen(saved, screens);
  if (!screen) return saved;
  PixelRect placed = saved;
  placed.Width = FitLength(saved.Width, minimum.Width, design.Width, screen->Width);
  placed.Height = FitLength(saved.Height, minimum.Height, design.Height, screen->Height);
  if (WhollyCovered(placed, screens)) return placed;
  placed.Left = StartInside(saved.Left, placed.Width, screen->Left, screen->Width);
  placed.Top = StartInside(saved.Top, placed.Height, screen->Top, screen->Height);
  return placed;
}

PixelRect FitWhollyOnScreen(const PixelRect& outer, const std::vector<PixelRect>& screens) {
  const PixelRect* screen = ChooseScreen(outer, screens);
  if (!screen) return outer;
  PixelRect fitted;
  fitted.Width = std::clamp(outer.Width, 0, screen->Width);
  fitted.Height = std::clamp(outer.Height, 0, screen->Height);
  fitted.Left = StartInside(outer.Left, fitted.Width, screen->Left, screen->Width);
  fitted.Top = StartInside(outer.Top, fitted.Height, screen->Top, screen->Height);
  return fitted;
}

}  // namespace zopaku
