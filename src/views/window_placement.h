#pragma once

#include <vector>

namespace zopaku {

// A rectangle in pixels of the desktop's virtual coordinate space (all screens together).
struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
  int Width = 0;
  int Height = 0;
};

// Where a window saved at `saved` (outer rectangle: frame, title and menu bar included)
// opens, given the available area of each screen, the smallest outer size in which the
// window shows its content, and its designed outer size.
//
// The window goes to the screen it overlaps most, or, when it overlaps none, to the screen
// nearest its top-left corner. A width or height below the minimum (zero, negative, a
// few pixels) is taken as the design's; then each is brought down to that screen's size.
// A window that the screens together then show whole keeps its place (also across two
// screens); any other is moved only as far as it must be to lie wholly on that screen.
//
// Each value the window can use is returned exactly as it was given, so a normal saved
// place and size reads back unchanged. With no screen at all the rectangle is returned as
// it was given.
PixelRect PlaceOnScreens(const PixelRect& saved, const std::vector<PixelRect>& screens,
                         PixelSize minimum, PixelSize design);

// Where a window about to open at `outer` stands wholly on the available area of the
// screen it overlaps most (or nearest its top-left corner): no larger than that area, and
// moved only as far as it must be to lie inside it. With no screen, `outer` as given.
PixelRect FitWhollyOnScreen(const PixelRect& outer, const std::vector<PixelRect>& screens);

}  // namespace zopaku
