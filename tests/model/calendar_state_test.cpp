/*
 * Tests the calendar model. FillFirstWeekdays gives each month's first weekday for a year,
 * WeekdayOf reads a "year/month/day" text into a weekday, and DaysInMonth and NumberText give
 * month lengths and number texts. SetToday, FollowToday and ResetShownMonth move the today and
 * shown dates from a clock passed in. Weekdays count 1 for Sunday to 7 for Saturday, and
 * Sentinel290 comes back for any year or text outside what the model accepts. The chrono tests
 * compare years 1 to 9999 with std::chrono's proleptic Gregorian calendar.
 */
#include "model/calendar_state.h"
#include "model/navigation.h"

#include <chrono>
#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace zopaku {
namespace {

using Weekdays = std::array<int, 12>;

// FirstWeekday is indexed from 1 for January, so month m lands at result[m - 1].
Weekdays FirstWeekdaysOf(int year) {
  CalendarState state;
  FillFirstWeekdays(state, year);
  Weekdays result{};
  for (int m = 1; m <= 12; ++m) result[m - 1] = state.FirstWeekday[m];
  return result;
}

TEST(FillFirstWeekdays, KnownYears) {
  // Weekday of each first of month, 1 = Sunday, from a printed calendar.
  EXPECT_EQ(FirstWeekdaysOf(1999), (Weekdays{6, 2, 2, 5, 7, 3, 5, 1, 4, 6, 2, 4}));
  EXPECT_EQ(FirstWeekdaysOf(2000), (Weekdays{7, 3, 4, 7, 2, 5, 7, 3, 6, 1, 4, 6}));
  // A year outside 1 to 9999 fills all twelve months with Sentinel290, and so do 0, negative years
  // and INT_MAX.
  Weekdays none;
  none.fill(Sentinel290);
  EXPECT_EQ(FirstWeekdaysOf(10000), none);
  EXPECT_EQ(FirstWeekdaysOf(0), none);
  EXPECT_EQ(FirstWeekdaysOf(-5), none);
  EXPECT_EQ(FirstWeekdaysOf(INT_MAX), none);
}

TEST(WeekdayOf, TwentyNinthOfFebruary) {
  struct Case {
    int year;
    int expected;
  };
  // clang-format off
  const Case cases[] = {
      {2000, 3}, {1999, Sentinel290}, {1900, Sentinel290}, {1600, 3},
      {2024, 5}, {4, 1}, {1, Sentinel290}, {0, Sentinel290}, {-4, Sentinel290},
  };
  // clang-format on
  for (const Case& c : cases) {
    // NumberText puts a blank before a non-negative year, so the text is " 2000/2/29". The leap
    // rules show here: 1900 is refused, while 1600, 2000, 2024 and year 4 are accepted. Year 1 has
    // no 29 February, and -4 is refused for its sign.
    EXPECT_EQ(WeekdayOf(NumberText(c.year) + "/2/29"), c.expected) << c.year;
  }
}

TEST(WeekdayOf, TextsThatNameNoDate) {
  // Each text must give Sentinel290: an empty or missing part, a month or day out of range, any
  // character other than a digit, a leading blank or a slash, a number too long to hold, year
  // 10000, or a fourth part.
  const char* texts[] = {"",
                         "abc",
                         "1999",
                         "1999/3",
                         "1999/3/",
                         "/3/1",
                         "1999//1",
                         "1999/13/1",
                         "1999/0/1",
                         "1999/1/32",
                         "1999/4/31",
                         "1999/1/0",
                         "x1999/1/1",
                         "1999/1/1 ",
                         "1999/1/1x",
                         "1999-1-1",
                         "+1999/1/1",
                         "1999/ -1/1",
                         "99999999999999/1/1",
                         "10000/1/1",
                         "1999/\t1/1",
                         "1999/1/1/1"};
  for (const char* text : texts) EXPECT_EQ(WeekdayOf(text), Sentinel290) << '"' << text << '"';
}

TEST(WeekdayOf, BlanksBeforeEachNumber) {
  // 1 March 1999 is weekday 2, a Monday, matching FirstWeekdaysOf(1999). Leading blanks and
  // leading zeros read as the same number.
  EXPECT_EQ(WeekdayOf(" 1999/ 3/1"), 2);
  EXPECT_EQ(WeekdayOf("   1999/   3/   1"), 2);
  EXPECT_EQ(WeekdayOf("1999/03/01"), 2);
}

// c_encoding gives 0 for Sunday; adding 1 gives the numbering WeekdayOf returns.
int ChronoWeekday(int y, int m, int d) {
  using namespace std::chrono;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
  return static_cast<int>(weekday{sys_days{date}}.c_encoding()) + 1;
}

TEST(WeekdayOf, AgreesWithChronoOnEveryFirstOfMonth) {
  // ASSERT stops at the first mismatch instead of reporting up to 119988 failures, one for each of
  // 9999 years times 12 months.
  for (int y = 1; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      ASSERT_EQ(WeekdayOf(NumberText(y) + "/" + NumberText(m) + "/1"), ChronoWeekday(y, m, 1))
          << y << "/" << m;
    }
  }
}

TEST(WeekdayOf, AgreesWithChronoOnEveryDayOfSampleYears) {
  using namespace std::chrono;
  // Stepping by 37 from year 1 samples 271 years, every day of each, leap years such as 112 among
  // them.
  for (int y = 1; y <= 9999; y += 37) {
    for (sys_days d = sys_days{year{y} / January / 1}; d < sys_days{year{y + 1} / January / 1};
         d += days{1}) {
      const year_month_day ymd{d};
      const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
      const int dd = static_cast<int>(static_cast<unsigned>(ymd.day()));
      // std::to_string writes no leading blank, so this also checks the form without blanks.
      ASSERT_EQ(WeekdayOf(std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(dd)),
                static_cast<int>(weekday{d}.c_encoding()) + 1)
          << y << "/" << m << "/" << dd;
    }
  }
}

TEST(DaysInMonth, AgreesWithChronoInEveryYear) {
  using namespace std::chrono;
  for (int y = 1; y <= 9999; ++y) {
    for (unsigned m = 1; m <= 12; ++m) {
      // year_month_day_last gives the month's last day, which is its length.
      const year_month_day_last last{year{y} / month{m} / std::chrono::last};
      ASSERT_EQ(DaysInMonth(y, static_cast<int>(m)), static_cast<int>(unsigned{last.day()}))
          << y << "/" << m;
    }
  }
  // A month outside 1 to 12 gives 0 rather than a length.
  EXPECT_EQ(DaysInMonth(2000, 0), 0);
  EXPECT_EQ(DaysInMonth(2000, 13), 0);
}

TEST(NumberText, SignAndBlank) {
  // A non-negative number gets one blank where the minus sign would stand. INT64_MIN shows the
  // argument takes 64-bit values.
  EXPECT_EQ(NumberText(1999), " 1999");
  EXPECT_EQ(NumberText(12), " 12");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(NumberText(INT_MAX), " 2147483647");
  EXPECT_EQ(NumberText(INT_MIN), "-2147483648");
  EXPECT_EQ(NumberText(INT64_MIN), "-9223372036854775808");
}

TEST(SetToday, FillsTodayShownAndCaptions) {
  // A fresh state has no shown year or month until SetToday sets both to today's.
  CalendarState state;
  EXPECT_FALSE(state.ShownYear.has_value());
  EXPECT_FALSE(state.ShownMonth.has_value());
  const TodayCaptions captions = SetToday(state, FixedClock({1999, 12, 31}));
  EXPECT_EQ(state.TodayYear, 1999);
  EXPECT_EQ(state.TodayMonth, 12);
  EXPECT_EQ(state.TodayDay, 31);
  EXPECT_EQ(state.ShownYear, 1999);
  EXPECT_EQ(state.ShownMonth, 12);
  // The captions are NumberText of year and month followed by 年 and 月, so they keep the leading
  // blank.
  EXPECT_EQ(captions.YearCaption, " 1999年");
  EXPECT_EQ(captions.MonthCaption, " 12月");
}

// Past midnight the date moves on while the month the user looks at stays; the reset
// then goes to the new today's month.
TEST(FollowToday, MovesTodayNotTheShownMonth) {
  CalendarState state;
  SetToday(state, FixedClock({2026, 12, 31}));
  state.ShownYear = 2027;  // the user stepped ahead
  state.ShownMonth = 3;
  // FollowToday returns whether today's date changed, so asking again on the same date gives
  // false.
  EXPECT_FALSE(FollowToday(state, FixedClock({2026, 12, 31})));
  EXPECT_TRUE(FollowToday(state, FixedClock({2027, 1, 1})));
  EXPECT_EQ(state.TodayYear, 2027);
  EXPECT_EQ(state.TodayMonth, 1);
  EXPECT_EQ(state.TodayDay, 1);
  EXPECT_EQ(state.ShownYear, 2027);
  EXPECT_EQ(state.ShownMonth, 3);
  // ResetShownMonth returns true because the shown month, March, differed from today's January.
  EXPECT_TRUE(ResetShownMonth(state));
  EXPECT_EQ(state.ShownYear, 2027);
  EXPECT_EQ(state.ShownMonth, 1);
  // A clock set back moves today back too.
  EXPECT_TRUE(FollowToday(state, FixedClock({2026, 12, 30})));
  // The day moves back to 30 even though it is earlier than the stored date.
  EXPECT_EQ(state.TodayDay, 30);
}

TEST(SystemClock, GivesAPlausibleDate) {
  // The real clock is read, so only loose bounds can be checked.
  const CivilDate today = SystemClock().Today();
  EXPECT_GE(today.Year, 2000);
  EXPECT_GE(today.Month, 1);
  EXPECT_LE(today.Month, 12);
  EXPECT_GE(today.Day, 1);
  EXPECT_LE(today.Day, 31);
}

}  // namespace
}  // namespace zopaku
