#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "model/day_marks.h"

namespace zopaku {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil),
// kept apart from the program's own weekday arithmetic.
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

bool IsMonday(int year, int month, int day) {
  // 1970-01-01 was a Thursday, so Mondays are 4 days later modulo 7.
  const long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return ((days - 4) % 7 + 7) % 7 == 0;
}

int SecondMonday(int year, int month) {
  int day = 1;
  while (!IsMonday(year, month, day)) ++day;
  return day + 7;
}

int Truncated(double x) { return static_cast<int>(std::trunc(x)); }

int VernalEquinox(int y) {
  if (y < 1980) return Truncated(20.8357 + 0.242194 * (y - 1980) - Truncated((y - 1983) / 4.0));
  return Truncated(20.8431 + 0.242194 * (y - 1980) - Truncated((y - 1980) / 4.0));
}

int AutumnalEquinox(int y) {
  if (y < 1980) return Truncated(23.2588 + 0.242194 * (y - 1980) - Truncated((y - 1983) / 4.0));
  return Truncated(23.2488 + 0.242194 * (y - 1980) - Truncated((y - 1980) / 4.0));
}

MovingHolidayTable Filled() {
  MovingHolidayTable table{};
  InitMovingHolidays(table);
  return table;
}

const MovingHolidayRow& RowOf(const MovingHolidayTable& table, int year) {
  return table.at(static_cast<std::size_t>(year - kFirstMovingHolidayYear));
}

TEST(MovingHolidaysTest, CheckRows) {
  struct Row {
    int Year, January, March, September, October;
  };
  // Where the values come from: January and October are the 15th and the 10th before 2000
  // and from 2000 on the second Monday of the month, read off a printed calendar of each
  // year; March and September are the equinox days of the common approximation
  // day = trunc(base + 0.242194 (y - 1980) - trunc((y - leap base) / 4)), the same one
  // VernalEquinox and AutumnalEquinox above write out, worked by hand for these years.
  // clang-format off
  const Row rows[] = {
      {1950, 15, 21, 23, 10},
      {1951, 15, 21, 24, 10},
      {1960, 15, 20, 23, 10},
      {1999, 15, 21, 23, 10},
      {2000, 10, 20, 23,  9},
      {2001,  8, 20, 23,  8},
      {2004, 12, 20, 23, 11},
      {2012,  9, 20, 22,  8},
      {2020, 13, 20, 22, 12},  // the second Monday, not the day the law moved it to
      {2024,  8, 20, 22, 14},
      {2045,  9, 20, 22,  9},
      {2050, 10, 20, 23, 10},
  };
  // clang-format on
  const MovingHolidayTable table = Filled();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Year);
    const MovingHolidayRow& r = RowOf(table, row.Year);
    EXPECT_EQ(r.JanuaryDay, row.January);
    EXPECT_EQ(r.MarchDay, row.March);
    EXPECT_EQ(r.SeptemberDay, row.September);
    EXPECT_EQ(r.OctoberDay, row.October);
  }
}

TEST(MovingHolidaysTest, EveryRowFollowsTheRules) {
  const MovingHolidayTable table = Filled();
  ASSERT_EQ(table.size(), 101u);
  for (int year = 1950; year <= 2050; ++year) {
    SCOPED_TRACE(year);
    const MovingHolidayRow& r = RowOf(table, year);
    EXPECT_EQ(r.JanuaryDay, year < 2000 ? 15 : SecondMonday(year, 1));
    EXPECT_EQ(r.OctoberDay, year < 2000 ? 10 : SecondMonday(year, 10));
    EXPECT_EQ(r.MarchDay, VernalEquinox(year));
    EXPECT_EQ(r.SeptemberDay, AutumnalEquinox(year));
    if (year >= 2000) {
      EXPECT_TRUE(IsMonday(year, 1, r.JanuaryDay));
      EXPECT_TRUE(IsMonday(year, 10, r.OctoberDay));
      EXPECT_GE(r.JanuaryDay, 8);
      EXPECT_LE(r.JanuaryDay, 14);
    }
  }
}

TEST(MovingHolidaysTest, EquinoxExceptionsAreExactlyTheListedYears) {
  const std::set<int> march20 = {
      1960, 1964, 1968, 1972, 1976, 1980, 1984, 1988, 1992, 1993, 1996, 1997, 2000, 2001, 2004,
      2005, 2008, 2009, 2012, 2013, 2016, 2017, 2020, 2021, 2024, 2025, 2026, 2028, 2029, 2030,
      2032, 2033, 2034, 2036, 2037, 2038, 2040, 2041, 2042, 2044, 2045, 2046, 2048, 2049, 2050};
  ASSERT_EQ(march20.size(), 45u);
  const std::set<int> september24 = {1951, 1955, 1959, 1963, 1967, 1971, 1975, 1979};
  const std::set<int> september22 = {2012, 2016, 2020, 2024, 2028, 2032,
                                     2036, 2040, 2044, 2045, 2048, 2049};
  const MovingHolidayTable table = Filled();
  for (int year = 1950; year <= 2050; ++year) {
    SCOPED_TRACE(year);
    const MovingHolidayRow& r = RowOf(table, year);
    EXPECT_EQ(r.MarchDay, march20.count(year) ? 20 : 21);
    EXPECT_EQ(r.SeptemberDay, september24.count(year) ? 24 : september22.count(year) ? 22 : 23);
  }
}

TEST(MovingHolidaysTest, OverwritesWhateverTheTableHeld) {
  MovingHolidayTable table;
  table.fill(MovingHolidayRow{-1, -1, -1, -1});
  InitMovingHolidays(table);
  EXPECT_EQ(table.front().JanuaryDay, 15);
  EXPECT_EQ(table.back().OctoberDay, 10);
  const MovingHolidayTable expected = Filled();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].JanuaryDay, expected[i].JanuaryDay);
    EXPECT_EQ(table[i].MarchDay, expected[i].MarchDay);
    EXPECT_EQ(table[i].SeptemberDay, expected[i].SeptemberDay);
    EXPECT_EQ(table[i].OctoberDay, expected[i].OctoberDay);
  }
}

}  // namespace
}  // namespace zopaku
