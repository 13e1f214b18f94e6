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
// opens, given the available area of each screen and the smallest outer size in which the
// window's controls fit.
//
// The window goes to the screen it overlaps most, or, when it overlaps none, to the screen
// nearest its top-left corner. Its width and height are brought into [minimum, that
// screen's size]; the screen wins where the two disagree. Its left and top are moved only
// where the window would otherwise leave less than a good part of itself on that screen:
// its top edge must lie on the screen (the title and menu bar stay reachable), and at
// least half its width and half its height (never less than the minimum, never more than
// the window) must overlap the screen; a moved edge is brought just inside the screen. A
// window shrunk to the screen's width or height fills the screen along that side.
//
// Each value the window can use is returned exactly as it was given, so a normal saved
// place and size reads back unchanged. With no screen at all the rectangle is returned as
// it was given.
PixelRect PlaceOnScreens(const PixelRect& saved, const std::vector<PixelRect>& screens,
                         PixelSize minimum);

}  // namespace zopaku
