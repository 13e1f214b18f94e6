/*
 * Checks where the year view puts each month's grid and its label, in twips, for two layouts:
 * three grids across and four across. Columns keep a fixed design step until the painted width
 * plus a gap no longer fits in it. After that only the column step widens, and rows keep their
 * step.
 */
#include "views/year_view_layout.h"

#include <gtest/gtest.h>

namespace zopaku {
namespace {

TEST(YearGridPosition, DesignPlacesAndWiderGrids) {
  struct Case {
    const char* name;
    const YearViewLayout& layout;
    int index;
    int paintedWidth;
    TwipsPoint grid;
    TwipsPoint label;
  };
  // Painted widths at the design window widths: 252 × 7 + 50 (three across) and
  // 268 × 7 + 50 (four across), both narrower than the design step less the gap.
  // clang-format off
  const Case cases[] = {
      {"3 across: first grid",           kTateLayout, 0,  1814, {120, 480},   {120, 240}},
      {"3 across: end of the first row", kTateLayout, 2,  1814, {3960, 480},  {3960, 240}},
      {"3 across: start of the 2nd row", kTateLayout, 3,  1814, {120, 1920},  {120, 1680}},
      {"3 across: December",            kTateLayout, 11, 1814, {3960, 4800}, {3960, 4560}},
      {"3 across: exactly the step",     kTateLayout, 1,  1820, {2040, 480},  {2040, 240}},
      {"3 across: wider grids spread",   kTateLayout, 1,  2000, {2220, 480},  {2220, 240}},
      {"3 across: rows keep their step", kTateLayout, 5,  2000, {4320, 1920}, {4320, 1680}},
      {"4 across: first grid",           kYokoLayout, 0,  1926, {120, 480},   {120, 240}},
      {"4 across: end of the first row", kYokoLayout, 3,  1926, {6240, 480},  {6240, 240}},
      {"4 across: December",            kYokoLayout, 11, 1926, {6240, 4080}, {6240, 3840}},
      {"4 across: wider grids spread",   kYokoLayout, 3,  2500, {7920, 480},  {7920, 240}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Three across, columns step 1920 and rows 1440 from 120, 480, so December (row 3, column 2)
    // lands at 3960, 4800, with its label 240 higher. A painted width of 2000 widens the column
    // step to 2100, giving 2220 for index 1.
    EXPECT_EQ(YearGridPosition(c.layout, c.index, c.paintedWidth), c.grid) << c.name;
    EXPECT_EQ(MonthLabelPosition(c.layout, c.index, c.paintedWidth), c.label) << c.name;
  }
}

TEST(YearGridPosition, WiderGridsNeverOverlapTheirNeighbours) {
  for (const YearViewLayout* layout : {&kTateLayout, &kYokoLayout}) {
    for (int width = 1000; width <= 6000; width += 250) {
      for (int i = 0; i + 1 < 12; ++i) {
        if ((i + 1) % layout->Across == 0) continue;  // the next grid starts a new row
        const TwipsPoint left = YearGridPosition(*layout, i, width);
        const TwipsPoint right = YearGridPosition(*layout, i + 1, width);
        // For every width tried, the space between one grid's painted right edge and the next
        // grid's left edge must never fall below kMinimumGridGap.
        EXPECT_GE(right.Left - (left.Left + width), kMinimumGridGap) << layout->Name << width;
      }
    }
  }
}

}  // namespace
}  // namespace zopaku
