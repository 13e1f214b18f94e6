/*
 * Drives the calendar navigation functions through a table of cases, checking the shown year and
 * month afterwards and the ShownChange each call reports. Showing builds a state with today fixed
 * at 5 December 2026 and the given shown year and month, and Apply maps each Step onto one of the
 * four navigation calls so that a single table covers steps and resets alike.
 */
#include "model/navigation.h"

#include <climits>
#include <optional>

#include <gtest/gtest.h>

namespace zopaku {
namespace {

CalendarState Showing(int year, int month) {
  CalendarState calendar;
  calendar.TodayYear = 2026;
  calendar.TodayMonth = 12;
  calendar.TodayDay = 5;
  calendar.ShownYear = year;
  calendar.ShownMonth = month;
  return calendar;
}

enum class Step { YearUp, YearDown, MonthUp, MonthDown, ResetMonth, ResetYear };

ShownChange Apply(Step step, CalendarState& calendar) {
  switch (step) {
    case Step::YearUp:
      return StepYear(calendar, +1);
    case Step::YearDown:
      return StepYear(calendar, -1);
    case Step::MonthUp:
      return StepMonth(calendar, +1);
    case Step::MonthDown:
      return StepMonth(calendar, -1);
    case Step::ResetMonth:
      return ResetShownMonth(calendar);
    case Step::ResetYear:
      return ResetShownYear(calendar);
  }
  // Not reached for any listed Step; it gives every path a return and would report no change.
  return {};
}

TEST(Navigation, StepsAndResets) {
  struct Case {
    const char* name;
    int year, month;
    Step step;
    int expectedYear, expectedMonth;
    // Which of the shown year and month the call reports as changed; a step across a year end
    // reports both.
    ShownChange expectedChange;
  };
  // Designated initializers name only the flags that change; the others keep their defaults, so
  // none names neither.
  const ShownChange none{};
  const ShownChange year{.Year = true};
  const ShownChange month{.Month = true};
  const ShownChange both{.Year = true, .Month = true};
  // Today is 5 December 2026 throughout.
  // clang-format off
  const Case cases[] = {
      {"December + is January of the next year", 1999, 12, Step::MonthUp,    2000, 1,  both},
      {"January - is December of the year before", 2000, 1, Step::MonthDown, 1999, 12, both},
      {"month + within a year",                  2000, 5,  Step::MonthUp,    2000, 6,  month},
      {"month - within a year",                  2000, 5,  Step::MonthDown,  2000, 4,  month},
      {"year + keeps the month",                 1999, 5,  Step::YearUp,     2000, 5,  year},
      {"year - from 1 gives 0",                  1,    5,  Step::YearDown,   0,    5,  year},
      {"year - from 0 gives -1",                 0,    5,  Step::YearDown,   -1,   5,  year},
      {"January - from year 0",                  0,    1,  Step::MonthDown,  -1,   12, both},
      {"December + from year -1",                -1,   12, Step::MonthUp,    0,    1,  both},
      {"year + up to the last int",              INT_MAX - 1, 3, Step::YearUp, INT_MAX, 3, year},
      {"year + past the last int refused",       INT_MAX, 3,  Step::YearUp,   INT_MAX, 3, none},
      {"year - past the first int refused",      INT_MIN, 3,  Step::YearDown, INT_MIN, 3, none},
      {"December + in the last int refused",     INT_MAX, 12, Step::MonthUp,  INT_MAX, 12, none},
      {"month + below December of the last int", INT_MAX, 11, Step::MonthUp,  INT_MAX, 12, month},
      {"January - in the first int refused",     INT_MIN, 1,  Step::MonthDown, INT_MIN, 1, none},
      {"month - above January of the first int", INT_MIN, 2,  Step::MonthDown, INT_MIN, 1, month},
      {"main reset goes to today's month",       1850, 2,  Step::ResetMonth, 2026, 12, both},
      {"main reset with only the month off",     2026, 3,  Step::ResetMonth, 2026, 12, both},
      {"main reset on today's month is nothing", 2026, 12, Step::ResetMonth, 2026, 12, none},
      {"year-view reset keeps the month",        1850, 2,  Step::ResetYear,  2026, 2,  year},
      {"year-view reset in today's year",        2026, 2,  Step::ResetYear,  2026, 2,  none},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case starts from a fresh state, so one step's result cannot carry into the next.
    CalendarState calendar = Showing(c.year, c.month);
    // A refused step must report no change and also leave year and month untouched, as the INT_MAX
    // and INT_MIN rows check.
    EXPECT_EQ(Apply(c.step, calendar), c.expectedChange) << c.name;
    EXPECT_EQ(calendar.ShownYear, c.expectedYear) << c.name;
    EXPECT_EQ(calendar.ShownMonth, c.expectedMonth) << c.name;
  }
}

// TodayDay is left unset here, so every step and reset must refuse: the result converts to false
// and both shown fields stay empty optionals.
TEST(Navigation, NothingMovesBeforeTodayIsSet) {
  for (Step step : {Step::YearUp, Step::YearDown, Step::MonthUp, Step::MonthDown, Step::ResetMonth,
                    Step::ResetYear}) {
    CalendarState calendar;
    calendar.TodayYear = 2026;
    calendar.TodayMonth = 12;
    EXPECT_FALSE(Apply(step, calendar)) << static_cast<int>(step);
    EXPECT_EQ(calendar.ShownYear, std::nullopt);
    EXPECT_EQ(calendar.ShownMonth, std::nullopt);
  }
}

}  // namespace
}  // namespace zopaku
