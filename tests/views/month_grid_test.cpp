#include "views/month_grid.h"

#include <gtest/gtest.h>

#include "model/calendar_state.h"

namespace zopaku {
namespace {

TEST(MonthGrid, InitialState) {
  const MonthGrid grid;
  EXPECT_EQ(grid.BackColor, static_cast<OleColor>(0x80000005));
  EXPECT_EQ(grid.ForeColor, static_cast<OleColor>(0x80000008));
  EXPECT_EQ(grid.BackColorFixed, static_cast<OleColor>(0x8000000F));
  EXPECT_EQ(grid.ForeColorFixed, static_cast<OleColor>(0x80000012));
  EXPECT_EQ(grid.BackColorSel, static_cast<OleColor>(0x8000000D));
  EXPECT_EQ(grid.ForeColorSel, static_cast<OleColor>(0x8000000E));
  EXPECT_EQ(grid.BackColorBkg, 0x00FFFFC0);
  EXPECT_EQ(grid.GridColor, 0x00C0C0C0);
  EXPECT_EQ(grid.GridColorFixed, static_cast<OleColor>(0x8000000F));
  EXPECT_EQ(grid.FontName, "ＭＳ Ｐ明朝");
  EXPECT_EQ(grid.FontSize, 9.0);
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      EXPECT_TRUE(grid.Cell(r, c).Text.empty());
      EXPECT_EQ(grid.Cell(r, c).ForeColor, 0);
      EXPECT_FALSE(grid.Cell(r, c).FontName.has_value());
    }
  }
}

TEST(MonthGrid, CellPropertiesStayWithTheirCell) {
  MonthGrid grid;
  ASSERT_TRUE(grid.SetRow(3));
  ASSERT_TRUE(grid.SetCol(4));
  grid.SetText("１５");
  grid.SetCellForeColor(0x0000FF);
  grid.SetCellFontUnderline(true);
  ASSERT_TRUE(grid.SetRow(0));
  grid.SetText(" 日");
  EXPECT_EQ(grid.Cell(3, 4).Text, "１５");
  EXPECT_EQ(grid.Cell(3, 4).ForeColor, 0x0000FF);
  EXPECT_TRUE(grid.Cell(3, 4).FontUnderline);
  EXPECT_EQ(grid.Cell(0, 4).Text, " 日");
  EXPECT_FALSE(grid.Cell(0, 4).FontUnderline);
}

TEST(MonthGrid, OutOfRangeIsRefused) {
  MonthGrid grid;
  grid.SetRow(2);
  grid.SetCol(3);
  EXPECT_FALSE(grid.SetRow(7));
  EXPECT_FALSE(grid.SetRow(-1));
  EXPECT_FALSE(grid.SetCol(7));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 3);
  EXPECT_FALSE(grid.SetColWidth(7, 100));
  EXPECT_FALSE(grid.SetRowHeight(-1, 100));
  EXPECT_TRUE(grid.SetColWidth(6, 820));
  EXPECT_EQ(grid.ColWidth(6), 820);
}

TEST(MonthGrid, ColourZeroMeansStandardColour) {
  MonthGrid grid;
  grid.ForeColor = 0;  // grid-wide 0 is black and reads back as 0
  grid.BackColor = 0x123456;
  grid.SetRow(2);
  grid.SetCol(0);
  grid.SetCellForeColor(1);  // black as a cell colour
  grid.SetCellBackColor(0x00FF00);
  EXPECT_EQ(grid.EffectiveForeColor(2, 0), 1);
  EXPECT_EQ(grid.EffectiveBackColor(2, 0), 0x00FF00);
  grid.SetCellForeColor(0);
  grid.SetCellBackColor(0);
  EXPECT_EQ(grid.EffectiveForeColor(2, 0), 0);
  EXPECT_EQ(grid.EffectiveBackColor(2, 0), 0x123456);
  EXPECT_EQ(grid.ForeColor, 0);
  // The header row falls back on the fixed colours.
  EXPECT_EQ(grid.EffectiveForeColor(0, 3), grid.ForeColorFixed);
  EXPECT_EQ(grid.EffectiveBackColor(0, 3), grid.BackColorFixed);
}

TEST(CellOfDay, EveryDayStandsUnderItsWeekdayAndReadsBack) {
  // Each day's column is its weekday from WeekdayOf; rows follow in order of the days.
  for (int year : {1, 1999, 2000, 2024, 9999}) {
    for (int month = 1; month <= 12; ++month) {
      const int first = WeekdayOf(NumberText(year) + "/" + NumberText(month) + "/1");
      const int last = DaysInMonth(year, month);
      GridPosition previous{0, 6};
      for (int day = 1; day <= last; ++day) {
        const GridPosition at = CellOfDay(first, day);
        const std::string date = NumberText(year) + "/" + NumberText(month) + "/" + NumberText(day);
        ASSERT_EQ(at.Col, WeekdayOf(date) - 1) << date;
        ASSERT_EQ(at.Row, previous.Col == 6 ? previous.Row + 1 : previous.Row) << date;
        ASSERT_EQ(DayOfCell(first, last, at), day) << date;
        previous = at;
      }
    }
  }
}

TEST(CellOfDay, EdgesOfTheGrid) {
  // February 2015 begins on a Sunday and fills four rows exactly.
  EXPECT_EQ(CellOfDay(1, 28), (GridPosition{4, 6}));
  // A 31-day month beginning on a Saturday reaches the sixth week row.
  EXPECT_EQ(CellOfDay(7, 31), (GridPosition{6, 1}));
  // A month whose first day names no weekday starts on the second week row.
  EXPECT_EQ(CellOfDay(Sentinel290, 1), (GridPosition{2, 0}));
  EXPECT_EQ(CellOfDay(Sentinel290, 31), (GridPosition{6, 2}));
  EXPECT_EQ(DayOfCell(Sentinel290, 31, {1, 6}), 0);
  EXPECT_EQ(DayOfCell(Sentinel290, 31, {6, 2}), 31);
  // Cells before day 1, after the last day and outside the week rows hold no day.
  EXPECT_EQ(DayOfCell(4, 30, {1, 2}), 0);
  EXPECT_EQ(DayOfCell(4, 30, {1, 3}), 1);
  EXPECT_EQ(DayOfCell(4, 30, {5, 6}), 0);
  EXPECT_EQ(DayOfCell(4, 30, {0, 3}), 0);
  EXPECT_EQ(DayOfCell(4, 30, {7, 0}), 0);
  EXPECT_EQ(DayOfCell(4, 30, {2, 7}), 0);
}

TEST(MonthGrid, CellFontFollowsTheGridUntilSet) {
  MonthGrid grid;
  grid.SetRow(1);
  grid.SetCol(1);
  grid.FontName = "ＭＳ Ｐゴシック";
  grid.FontSize = 20.5;
  EXPECT_EQ(grid.CellFontName(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(grid.CellFontSize(), 20.5);
  grid.SetCellFontName("ＭＳ Ｐ明朝");
  grid.SetCellFontSize(6.3);
  grid.FontName = "ＭＳ Ｐゴシック";
  grid.FontSize = 11;
  EXPECT_EQ(grid.CellFontName(), "ＭＳ Ｐ明朝");
  EXPECT_EQ(grid.CellFontSize(), 6.3);
}

}  // namespace
}  // namespace zopaku
