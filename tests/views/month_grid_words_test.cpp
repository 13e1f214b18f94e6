#include "views/month_grid_words.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "views/month_painter.h"

namespace zopaku {
namespace {

// December 2026 with today the 14th: the 13th, a Sunday, is a holiday, so the 14th is its
// substitute; the 14th and the 25th are special days.
class MonthGridWordsTest : public ::testing::Test {
 protected:
  void Paint(int year, int month) {
    const std::string dayList =
        DayListFileBytes({DayEntryBytes(12, 13)}, {DayEntryBytes(12, 14), DayEntryBytes(12, 25)});
    LoadDayMarksFromBytes(marks_, dayList, clock_, year, month);
    PaintContext context{calendar_, marks_, painter_, settings_};
    PaintMonth(grid_, context, year, month, 5976, 1920);
  }

  GridPosition Where(int day) const {
    for (int r = 1; r < MonthGrid::kRows; ++r)
      for (int c = 0; c < MonthGrid::kCols; ++c)
        if (grid_.Cell(r, c).Day == day) return {r, c};
    return {-1, -1};
  }

  FixedClock clock_{{2026, 12, 14}};
  CalendarState calendar_ = [] {
    CalendarState state;
    state.TodayYear = 2026;
    state.TodayMonth = 12;
    state.TodayDay = 14;
    return state;
  }();
  DayMarks marks_;
  PainterState painter_;
  AppearanceSettings settings_;
  MonthGrid grid_;
};

TEST_F(MonthGridWordsTest, DaysAndTheirKindsAsPainted) {
  // Both special-day colour switches off: a special day is still one.
  settings_[Setting::SpecialDayForeOn] = SettingValue::FromNumber(0);
  settings_[Setting::SpecialDayBackOn] = SettingValue::FromNumber(0);
  Paint(2026, 12);
  EXPECT_EQ(GridMonthWords(grid_), "2026年12月");
  struct Case {
    int day;
    const char* words;
    const char* kinds;
  };
  // Weekdays from a printed calendar for December 2026.
  // clang-format off
  const Case cases[] = {
      { 1, "2026年12月1日 火曜日",  ""},
      {13, "2026年12月13日 日曜日", "祝祭日"},
      {14, "2026年12月14日 月曜日", "祝祭日、特定日、今日"},
      {25, "2026年12月25日 金曜日", "特定日"},
      {31, "2026年12月31日 木曜日", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const GridPosition at = Where(c.day);
    EXPECT_EQ(CellWords(grid_, at.Row, at.Col), c.words);
    EXPECT_EQ(CellKindWords(grid_, at.Row, at.Col), c.kinds);
  }
}

TEST_F(MonthGridWordsTest, HeaderAndEmptyCells) {
  Paint(2026, 12);
  const char* weekdays[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
  for (int c = 0; c < MonthGrid::kCols; ++c) {
    EXPECT_EQ(CellWords(grid_, 0, c), weekdays[c]);
    EXPECT_EQ(CellKindWords(grid_, 0, c), "");
  }
  // The 1st is a Tuesday: Sunday and Monday of the first week are empty, as is all after
  // the 31st.
  for (GridPosition empty : {GridPosition{1, 0}, GridPosition{1, 1}, GridPosition{5, 5},
                             GridPosition{6, 0}, GridPosition{6, 6}}) {
    EXPECT_EQ(CellWords(grid_, empty.Row, empty.Col), "") << empty.Row << "," << empty.Col;
    EXPECT_EQ(CellKindWords(grid_, empty.Row, empty.Col), "");
  }
  EXPECT_EQ(CellWords(grid_, 7, 0), "");
  EXPECT_EQ(CellWords(grid_, 1, -1), "");
}

TEST_F(MonthGridWordsTest, NextPaintLeavesNoDayOrKindBehind) {
  Paint(2026, 12);
  const GridPosition today = Where(14);
  const GridPosition last = Where(31);
  Paint(2027, 2);  // 28 days, starting on a Monday: rows 5 and 6 stay empty
  EXPECT_EQ(GridMonthWords(grid_), "2027年2月");
  EXPECT_EQ(CellKindWords(grid_, today.Row, today.Col), "");
  EXPECT_EQ(CellWords(grid_, last.Row, last.Col), "");
  EXPECT_EQ(grid_.Cell(last.Row, last.Col).Kinds, DayKinds{});
}

TEST_F(MonthGridWordsTest, WeekdaysAgreeWithTheCalendarOfTheStandardLibrary) {
  using namespace std::chrono;
  for (int year : {1999, 2000, 2026}) {
    for (int month = 1; month <= 12; ++month) {
      Paint(year, month);
      for (int r = 1; r < MonthGrid::kRows; ++r) {
        for (int c = 0; c < MonthGrid::kCols; ++c) {
          const int day = grid_.Cell(r, c).Day;
          if (day == 0) continue;
          const weekday wd{sys_days{std::chrono::year{year} / month / day}};
          EXPECT_EQ(CellWords(grid_, r, c),
                    DateWords(year, month, day, static_cast<int>(wd.c_encoding())))
              << year << "-" << month << "-" << day;
        }
      }
    }
  }
}

TEST_F(MonthGridWordsTest, NoMonthBeforeTheFirstPaintOfOne) {
  EXPECT_EQ(GridMonthWords(grid_), "");
  Paint(2026, 0);  // the shown month is not set yet
  EXPECT_EQ(GridMonthWords(grid_), "");
  for (int r = 1; r < MonthGrid::kRows; ++r)
    for (int c = 0; c < MonthGrid::kCols; ++c) EXPECT_EQ(CellWords(grid_, r, c), "");
}

TEST_F(MonthGridWordsTest, SaySameIgnoresLooksButNotDays) {
  Paint(2026, 12);
  const MonthGrid before = grid_;
  Paint(2026, 12);
  EXPECT_TRUE(SaySame(before, grid_));
  grid_.GridColor = 0x0000FF;
  grid_.SetColWidth(0, 10);
  EXPECT_TRUE(SaySame(before, grid_));
  Paint(2026, 11);
  EXPECT_FALSE(SaySame(before, grid_));
  Paint(2025, 12);  // another year is other dates, whatever the layout
  EXPECT_FALSE(SaySame(before, grid_));
  Paint(2026, 12);
  grid_.SetRow(Where(25).Row);
  grid_.SetCol(Where(25).Col);
  grid_.SetCellKinds({});
  EXPECT_FALSE(SaySame(before, grid_));
}

}  // namespace
}  // namespace zopaku
