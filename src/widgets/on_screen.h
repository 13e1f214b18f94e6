#pragma once

#include <QMargins>
#include <vector>

#include "views/window_placement.h"

class QWidget;

namespace zopaku {

// Whether the program places its windows and learns where they stand. Not on Wayland,
// where the compositor alone places windows and tells no client where they are.
bool PlatformPlacesWindows();

// The available area of each screen (without panels), in the desktop's coordinates.
std::vector<PixelRect> AvailableScreenAreas();

// The frame the desktop puts round the program's windows, as far as it is known: that of
// a window of the program that is shown, or none before the first one shows.
QMargins KnownWindowFrame();

// Brings a window that is about to show, frame and all, wholly onto the available area of
// the screen it would stand on: moved only as far as it must be, and shrunk to that area
// where it is larger (below a fixed size too). Where the platform places windows itself,
// only the size is brought down to the screen's.
void KeepWhollyOnScreen(QWidget* window);

}  // namespace zopaku
