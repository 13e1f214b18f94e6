#pragma once

#include "views/month_painter.h"

namespace zopaku {

// The design of a year view: twelve month grids in rows of `Across`. Twips.
struct YearViewLayout {
  const char* Name;     // the window's objectName
  const char* EndItem;  // objectName of its "終了(&E)" menu item
  GridKind Kind;        // how the window width gives the column width
  int ClientWidth;
  int ClientHeight;
  int Across;
  int GridLeft, GridTop;      // of the first grid
  int GridStepX, GridStepY;   // between neighbouring grids
  int GridWidth, GridHeight;  // design size; the height is what rows are fitted into
};

// clang-format off
inline constexpr YearViewLayout kTateLayout{
    "dorur_tate", "KAR_TA_END", GridKind::YearTate, 5892, 6132, 3, 120, 480, 1920, 1440, 1536, 1080};
inline constexpr YearViewLayout kYokoLayout{
    "dorur_yoko", "KAR_YO_END", GridKind::YearYoko, 8364, 5748, 4, 120, 480, 2040, 1800, 1536, 1440};
// clang-format on

// Gap the design leaves between a painted grid and its right neighbour, in twips.
inline constexpr int kMinimumGridGap = 100;
// Month labels stand this far above their grid, in twips.
inline constexpr int kMonthLabelRise = 240;

// A place in a window's client area, in twips.
struct TwipsPoint {
  int Left = 0;
  int Top = 0;
  bool operator==(const TwipsPoint&) const = default;
};

// Where grid i (month i + 1) stands, given the width the painter gave the grids: the
// design place, spread apart when wider grids would reach into their neighbours. Rows
// keep the design's vertical step.
TwipsPoint YearGridPosition(const YearViewLayout& layout, int index, int paintedGridWidth);

// Where the month label of grid i stands: above its grid, at the grid's left.
TwipsPoint MonthLabelPosition(const YearViewLayout& layout, int index, int paintedGridWidth);

}  // namespace zopaku
