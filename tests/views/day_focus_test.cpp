/*
 * Tests the helpers that track a focused day on a month grid: which day a cell shows, which day
 * the focus keeps when the month changes, how a move crosses month ends, and how wheel turns
 * become notches. GridOf fills each grid through its current row and column, one day at a time, so
 * every helper is checked only against the days and kinds that a grid carries.
 */
#include "views/day_focus.h"

#include <gtest/gtest.h>

#include <climits>

namespace zopaku {
namespace {

// A grid with days 1 to lastDay written where a month starting on firstWeekday has them.
MonthGrid GridOf(int firstWeekday, int lastDay, int today = 0) {
  MonthGrid grid;
  for (int day = 1; day <= lastDay; ++day) {
    const GridPosition at = CellOfDay(firstWeekday, day);
    grid.SetRow(at.Row);
    grid.SetCol(at.Col);
    grid.SetCellDay(day);
    // Only today's cell is marked. With the default today of 0 no cell is marked, since days start
    // at 1.
    grid.SetCellKinds({.Today = day == today});
  }
  return grid;
}

TEST(DayFocus, CellsAndDaysOfAPaintedGrid) {
  // February 2024 begins on a Thursday (weekday 5) and has 29 days.
  const MonthGrid grid = GridOf(5, 29);
  EXPECT_EQ(LastDayOf(grid), 29);
  // Weekday 5 lands in column 4 of week row 1, because columns are the weekday minus one and row 0
  // is the header.
  EXPECT_EQ(CellShowingDay(grid, 1), (GridPosition{1, 4}));
  EXPECT_EQ(CellShowingDay(grid, 29), (GridPosition{5, 4}));
  EXPECT_EQ(CellShowingDay(grid, 30), std::nullopt);
  EXPECT_EQ(CellShowingDay(grid, 0), std::nullopt);
  EXPECT_EQ(DayShownAt(grid, {5, 4}), 29);
  EXPECT_EQ(DayShownAt(grid, {1, 3}), 0);  // before the first
  EXPECT_EQ(DayShownAt(grid, {0, 4}), 0);  // the header
  EXPECT_EQ(DayShownAt(grid, {7, 0}), 0);
  EXPECT_EQ(LastDayOf(MonthGrid()), 0);
}

// Each case builds a month of lastDay days that starts on weekday 3. A day past the end is clamped
// to the last day, so 31 into February keeps 28. Day 0 (no focus yet) takes the cell marked today,
// or 1 when no cell is marked.
TEST(DayFocus, KeptDayFollowsTheMonthShown) {
  struct Case {
    const char* name;
    int lastDay, today, day, kept;
  };
  // clang-format off
  const Case cases[] = {
    {"same day in a longer month",  31, 0, 15, 15},
    {"31st into a 30-day month",    30, 0, 31, 30},
    {"31st into February",          28, 0, 31, 28},
    {"none yet: today's date",      31, 13, 0, 13},
    {"none yet, today not shown",   31, 0, 0, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeptFocusDay(GridOf(3, c.lastDay, c.today), c.day), c.kept);
  }
  EXPECT_EQ(KeptFocusDay(MonthGrid(), 5), 0);  // nothing painted
}

// A move gives a month step and a day in the target month. A day of 0 or less counts back from
// that month's end: 1 January up gives {-1, -6}, and 31 + (-6) lands on 25 December.
TEST(DayFocus, MovesAcrossMonthEnds) {
  struct Case {
    const char* name;
    int day, delta, lastDay;
    DayFocusMove move;
    int nextLastDay;  // of the month the move steps to
    int landed;
  };
  // clang-format off
  const Case cases[] = {
    {"right inside the month",       14, +1, 31, { 0, 15},  0, 15},
    {"down inside the month",        14, +7, 31, { 0, 21},  0, 21},
    {"31 Jan right: 1 Feb",          31, +1, 31, {+1,  1}, 28,  1},
    {"29 Dec down: 5 Jan",           29, +7, 31, {+1,  5}, 31,  5},
    {"1 Mar 2024 left: 29 Feb",       1, -1, 31, {-1,  0}, 29, 29},
    {"3 Mar 2023 up: 24 Feb",         3, -7, 31, {-1, -4}, 28, 24},
    {"1 Jan up: 25 Dec",              1, -7, 31, {-1, -6}, 31, 25},
    {"28 Feb 2023 right: 1 Mar",     28, +1, 28, {+1,  1}, 31,  1},
    {"30 Apr down: 7 May",           30, +7, 30, {+1,  7}, 31,  7},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DayFocusMove move = MoveDayFocus(c.day, c.delta, c.lastDay);
    EXPECT_EQ(move, c.move);
    // Only a move that leaves the month needs the next month's length.
    EXPECT_EQ(LandedDay(move, move.MonthDelta == 0 ? c.lastDay : c.nextLastDay), c.landed);
  }
  EXPECT_EQ(LandedDay({+1, 5}, 0), 0);  // a month that shows no day
}

// Angles are eighths of a degree, 120 to a notch. A partial turn carries over, but a turn the
// other way drops it: 90 then -90 gives no notch, and a further -30 reaches -120, one notch back.
TEST(DayFocus, WheelCountsWholeNotches) {
  struct Case {
    const char* name;
    std::vector<int> angles;
    std::vector<int> notches;  // after each angle
  };
  // clang-format off
  const Case cases[] = {
    {"one notch each",               {120, 120, -120},           {1, 1, -1}},
    {"two notches at once",          {240},                      {2}},
    {"eight steps of 15 make one",   {15, 15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, 1}},
    {"the rest carries on",          {100, 100, 100},            {0, 1, 1}},
    {"turning back drops the rest",  {90, -90, -30},             {0, 0, -1}},
    {"no angle, no notch",           {0},                        {0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WheelNotches wheel;
    ASSERT_EQ(c.angles.size(), c.notches.size());
    for (std::size_t i = 0; i < c.angles.size(); ++i)
      EXPECT_EQ(wheel.Add(c.angles[i]), c.notches[i]);
  }
  // Whatever a device reports, the sum does not overflow.
  WheelNotches wheel;
  // The rest of 119 plus INT_MAX is expected as a long long sum divided by 120. INT_MIN then turns
  // back, dropping that rest.
  EXPECT_EQ(wheel.Add(119), 0);
  EXPECT_EQ(wheel.Add(INT_MAX), (INT_MAX + 119LL) / 120);
  EXPECT_EQ(wheel.Add(INT_MIN), INT_MIN / 120);
}

}  // namespace
}  // namespace zopaku
