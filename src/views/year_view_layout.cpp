/*
 * Computes, in twips, where each of a year view's twelve month grids and month labels stands, from
 * the layout's design place and the width the painter gave the grids.
 */
#include "views/year_view_layout.h"

#include <algorithm>

namespace zopaku {

TwipsPoint YearGridPosition(const YearViewLayout& layout, int index, int paintedGridWidth) {
  const int stepX = std::max(layout.GridStepX, paintedGridWidth + kMinimumGridGap);
  return {layout.GridLeft + stepX * (index % layout.Across),
          layout.GridTop + layout.GridStepY * (index / layout.Across)};
}

TwipsPoint MonthLabelPosition(const YearViewLayout& layout, int index, int paintedGridWidth) {
  const TwipsPoint grid = YearGridPosition(layout, index, paintedGridWidth);
  return {grid.Left, grid.Top - kMonthLabelRise};
}

}  // namespace zopaku
