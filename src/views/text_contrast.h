#pragma once

#include "views/month_grid.h"

namespace zopaku {

// How far apart a text and its background stand, as the WCAG measures it: from 1 (the same
// colour) to 21 (black on white). Plain colours 0x00BBGGRR; a system colour's bits are read
// as if they were a plain colour, so resolve it first.
double ContrastRatio(OleColor a, OleColor b);

// Normal text reads well from this ratio on (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// A text colour that stands at least kReadableContrast against `background`: `text` itself
// where it already does; otherwise `text` mixed with black or with white, whichever the
// background sets off more, just far enough to reach the ratio, so the text keeps as much
// of its hue as it can. Plain colours.
OleColor ReadableTextColor(OleColor text, OleColor background);

}  // namespace zopaku
