/*
 * Checks the national holiday calculator against two fixture lists and a table of rule edges.
 * ReadFixture turns a "date,name" file into a date-ordered map, Calculated builds the same kind of
 * map from NationalHolidaysOf over a span of years, and CompareBothWays reports every date missing
 * from either side and every name that differs. The published list's own naming is mapped onto the
 * calculator's names before the comparison. The remaining tests check years outside the law, date
 * order within a year, the equinox formula against the movable holiday table, and the fixed dates.
 */
#include "model/national_holidays.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/day_marks.h"

namespace zopaku {
namespace {

using Date = std::tuple<int, int, int>;  // year, month, day

// Formats a date as YYYY-MM-DD for failure messages; snprintf stops at the 16-byte buffer, so an
// unusually wide year is cut short rather than written past it.
std::string DateText(const Date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", std::get<0>(date), std::get<1>(date),
                std::get<2>(date));
  return text;
}

// The "date,name" lines of a fixture under tests/fixtures/national_holidays; '#' starts a
// comment line.
std::map<Date, std::string> ReadFixture(const std::string& name) {
  // The fixture folder comes from ZOPAKU_FIXTURES; if the file cannot be opened the EXPECT fails,
  // the loop reads nothing and an empty map is returned.
  std::ifstream in(std::string(ZOPAKU_FIXTURES) + "/national_holidays/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::map<Date, std::string> days;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    int y = 0, m = 0, d = 0;
    char comma = 0;
    // Four conversions are required: the %c must catch the comma right after the two-digit day, so
    // a bare "2020-01-01" with no comma returns 3 and fails here.
    EXPECT_EQ(std::sscanf(line.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &comma), 4) << line;
    EXPECT_EQ(comma, ',') << line;
    // The name starts at offset 11, just after the ten-character date and its comma; a later line
    // for the same date overwrites an earlier one.
    days[{y, m, d}] = line.substr(11);
  }
  return days;
}

// Collects the holidays of every year from from to to inclusive into one map; each entry carries
// only month and day, so the loop's year completes the key.
std::map<Date, std::string> Calculated(int from, int to) {
  std::map<Date, std::string> days;
  for (int year = from; year <= to; ++year) {
    for (const NationalHoliday& day : NationalHolidaysOf(year)) {
      days[{year, day.Month, day.Day}] = std::string(day.Name);
    }
  }
  return days;
}

// The names of the run of days off that ends the day before a date, as calculated.
std::set<std::string> NamesOfTheDaysBefore(const std::map<Date, std::string>& calculated,
                                           const Date& date) {
  using namespace std::chrono;
  std::set<std::string> names;
  const auto [y, m, d] = date;
  // Walks back one day at a time from the day before date, gathering names until the first date
  // the calculation does not list; sys_days arithmetic lets the run cross a month or year end. For
  // a Monday substitute after holidays on 3, 4 and 5 May, the names of 5, 4 and 3 May are gathered
  // and the walk stops at the first earlier date with no entry.
  for (sys_days day = sys_days{year{y} / m / d} - days{1};; day -= days{1}) {
    const year_month_day ymd{day};
    // chrono's month and day convert only to unsigned, hence the cast through unsigned before int.
    const auto found = calculated.find({static_cast<int>(ymd.year()),
                                        static_cast<int>(static_cast<unsigned>(ymd.month())),
                                        static_cast<int>(static_cast<unsigned>(ymd.day()))});
    if (found == calculated.end()) return names;
    names.insert(found->second);
  }
}

// Both ways, every date and every name: nothing missed, nothing extra.
void CompareBothWays(const std::map<Date, std::string>& expected,
                     const std::map<Date, std::string>& calculated) {
  // A date missing from the calculation is reported once as missed, and only dates present on both
  // sides have their names compared.
  for (const auto& [date, name] : expected) {
    const auto found = calculated.find(date);
    if (found == calculated.end()) {
      ADD_FAILURE() << "missed " << DateText(date) << " " << name;
    } else {
      EXPECT_EQ(found->second, name) << DateText(date);
    }
  }
  // Without this second pass, a calculated holiday that the expected list lacks would go
  // unnoticed.
  for (const auto& [date, name] : calculated) {
    if (!expected.contains(date)) ADD_FAILURE() << "extra " << DateText(date) << " " << name;
  }
}

TEST(NationalHolidays, EveryPublishedDayAndName) {
  const std::map<Date, std::string> published = ReadFixture("holiday_jp.csv");
  // Keeps an empty or cut-short fixture from letting the comparison pass with few dates.
  ASSERT_GT(published.size(), 1300u);
  // The calculated span must match the years the fixture covers, or CompareBothWays reports the
  // difference as missed or extra days.
  const std::map<Date, std::string> calculated = Calculated(1970, 2050);
  // The data set's own forms of names the law gives otherwise.
  const std::map<std::string, std::string> fullNames = {
      {"休日", std::string(kBetweenHolidayName)},
      {"大喪の礼", "昭和天皇の大喪の礼"},
      {"結婚の儀", "皇太子徳仁親王の結婚の儀"},
      {"体育の日（スポーツの日）", "体育の日"},  // the next name noted beside the last 体育の日
  };
  // Days the data set marks only as treated like holidays, with the names the calculator gives
  // them; any other date so marked stops the test at the ASSERT below.
  const std::map<Date, std::string> treatedAsHolidays = {
      {{2019, 5, 1}, "天皇の即位の日"},
      {{2019, 10, 22}, "即位礼正殿の儀"},
  };
  // The leading blank is part of the suffix, so cutting it off leaves exactly the holiday name.
  const std::string substitute = " 振替休日";
  std::map<Date, std::string> expected;
  for (const auto& [date, name] : published) {
    std::string ours = name;
    if (name.ends_with(substitute)) {
      // "X 振替休日": a substitute holiday after the holidays that hold X (the data set
      // names either the holiday on the Sunday or the last one before the substitute).
      EXPECT_TRUE(NamesOfTheDaysBefore(calculated, date)
                      .contains(name.substr(0, name.size() - substitute.size())))
          << DateText(date) << " " << name;
      // Once the named holiday is found in the run before the date, the calculator's own
      // substitute name is what the date must carry.
      ours = kSubstituteHolidayName;
    } else if (name == "休日（祝日扱い）") {
      ASSERT_TRUE(treatedAsHolidays.contains(date)) << DateText(date);
      ours = treatedAsHolidays.at(date);
    } else if (fullNames.contains(name)) {
      ours = fullNames.at(name);
    }
    expected[date] = ours;
  }
  CompareBothWays(expected, calculated);
}

// Entries before 1970 go to early and all others to late, and each part is compared with the
// calculation over its own span, so any fixture date from 1970 to 2050 would show up as missed.
TEST(NationalHolidays, EveryDayBefore1970AndAfter2050) {
  const std::map<Date, std::string> computed = ReadFixture("japanese_holidays.csv");
  std::map<Date, std::string> early, late;
  for (const auto& [date, name] : computed) (std::get<0>(date) < 1970 ? early : late)[date] = name;
  // The size floors stop an empty or truncated fixture from passing.
  ASSERT_GT(early.size(), 200u);
  ASSERT_GT(late.size(), 700u);
  CompareBothWays(early, Calculated(1948, 1969));
  CompareBothWays(late, Calculated(2051, 2099));
}

TEST(NationalHolidays, RuleEdges) {
  // One rule edge: a label, the date to look up, and the name expected on it.
  struct Case {
    const char* Name;
    Date On;
    const char* Expected;  // "" where the day is no day off
  };
  // Each rule's first and last year, checked against the amendments' texts and the
  // government's published lists.
  // clang-format off
  const Case cases[] = {
      {"before the Act took effect",             {1948,  1,  1}, ""},
      {"before the Act: Children's Day",         {1948,  5,  5}, ""},
      {"the Act's first holiday",                {1948,  9, 23}, "秋分の日"},
      {"New Year's Day from 1949",               {1949,  1,  1}, "元日"},
      {"Respect for the Aged Day, not yet",      {1965,  9, 15}, ""},
      {"Respect for the Aged Day, first",        {1966,  9, 15}, "敬老の日"},
      {"Health and Sports Day, first",           {1966, 10, 10}, "体育の日"},
      {"Foundation Day, not yet",                {1966,  2, 11}, ""},
      {"Foundation Day, first",                  {1967,  2, 11}, "建国記念の日"},
      {"Sunday holiday before April 1973",       {1973,  2, 12}, ""},
      {"first substitute holiday",               {1973,  4, 30}, "振替休日"},
      {"5/4 on a Sunday in 1986",                {1986,  5,  4}, ""},
      {"5/4 a substitute in 1987",               {1987,  5,  4}, "振替休日"},
      {"first day between two holidays",         {1988,  5,  4}, "国民の休日"},
      {"Emperor's Birthday, last 4/29",          {1988,  4, 29}, "天皇誕生日"},
      {"Greenery Day, first",                    {1989,  4, 29}, "みどりの日"},
      {"state funeral",                          {1989,  2, 24}, "昭和天皇の大喪の礼"},
      {"Emperor's Birthday, first 12/23",        {1989, 12, 23}, "天皇誕生日"},
      {"5/4 a substitute in 1992",               {1992,  5,  4}, "振替休日"},
      {"Marine Day, not yet",                    {1995,  7, 20}, ""},
      {"Marine Day, first",                      {1996,  7, 20}, "海の日"},
      {"Coming of Age Day, last 1/15",           {1999,  1, 15}, "成人の日"},
      {"Coming of Age Day, first Monday",        {2000,  1, 10}, "成人の日"},
      {"1/15 no longer",                         {2000,  1, 15}, ""},
      {"Health and Sports Day, first Monday",    {2000, 10,  9}, "体育の日"},
      {"Marine Day, last 7/20 (a Saturday)",     {2002,  7, 20}, "海の日"},
      {"Aged Day, last 9/15 on a Sunday",        {2002,  9, 16}, "振替休日"},
      {"Marine Day, first third Monday",         {2003,  7, 21}, "海の日"},
      {"7/20 no longer",                         {2003,  7, 20}, ""},
      {"Aged Day, first third Monday",           {2003,  9, 15}, "敬老の日"},
      {"Greenery Day, last 4/29",                {2006,  4, 29}, "みどりの日"},
      {"Showa Day, first, on a Sunday",          {2007,  4, 29}, "昭和の日"},
      {"its substitute",                         {2007,  4, 30}, "振替休日"},
      {"Greenery Day, first 5/4",                {2007,  5,  4}, "みどりの日"},
      {"5/4 Sunday: 5/6 from 2007",              {2008,  5,  6}, "振替休日"},
      {"5/3 Sunday: 5/6 from 2007",              {2009,  5,  6}, "振替休日"},
      {"5/3 Sunday: 5/4 stays Greenery Day",     {2009,  5,  4}, "みどりの日"},
      {"between days in September",              {2009,  9, 22}, "国民の休日"},
      {"Mountain Day, not yet",                  {2015,  8, 11}, ""},
      {"Mountain Day, first",                    {2016,  8, 11}, "山の日"},
      {"Emperor's Birthday, last 12/23, Sunday", {2018, 12, 24}, "振替休日"},
      {"2019: before the enthronement",          {2019,  4, 30}, "国民の休日"},
      {"2019: enthronement",                     {2019,  5,  1}, "天皇の即位の日"},
      {"2019: after the enthronement",           {2019,  5,  2}, "国民の休日"},
      {"2019: Children's Day on a Sunday",       {2019,  5,  6}, "振替休日"},
      {"2019: Health and Sports Day, last",      {2019, 10, 14}, "体育の日"},
      {"2019: enthronement ceremony",            {2019, 10, 22}, "即位礼正殿の儀"},
      {"2019: no Emperor's Birthday",            {2019, 12, 23}, ""},
      {"Emperor's Birthday, first 2/23, Sunday", {2020,  2, 23}, "天皇誕生日"},
      {"its substitute",                         {2020,  2, 24}, "振替休日"},
      {"2020: Marine Day moved",                 {2020,  7, 23}, "海の日"},
      {"2020: Sports Day moved",                 {2020,  7, 24}, "スポーツの日"},
      {"2020: Mountain Day moved",               {2020,  8, 10}, "山の日"},
      {"2020: no third Monday in July",          {2020,  7, 20}, ""},
      {"2020: no 8/11",                          {2020,  8, 11}, ""},
      {"2020: no second Monday in October",      {2020, 10, 12}, ""},
      {"2020: 5/3 Sunday",                       {2020,  5,  6}, "振替休日"},
      {"2021: Marine Day moved",                 {2021,  7, 22}, "海の日"},
      {"2021: Sports Day moved",                 {2021,  7, 23}, "スポーツの日"},
      {"2021: Mountain Day on a Sunday",         {2021,  8,  8}, "山の日"},
      {"its substitute",                         {2021,  8,  9}, "振替休日"},
      {"2021: no second Monday in October",      {2021, 10, 11}, ""},
      {"Sports Day in October",                  {2022, 10, 10}, "スポーツの日"},
      {"2026: 5/3 Sunday",                       {2026,  5,  6}, "振替休日"},
      {"2026: Marine Day",                       {2026,  7, 20}, "海の日"},
      {"2026: Aged Day",                         {2026,  9, 21}, "敬老の日"},
      {"2026: between days",                     {2026,  9, 22}, "国民の休日"},
      {"2026: autumnal equinox",                 {2026,  9, 23}, "秋分の日"},
      {"last year known",                        {2099,  9, 23}, "秋分の日"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Tags any failure with the case label, since the date alone does not say which rule edge
    // broke.
    SCOPED_TRACE(c.Name);
    const auto [year, month, day] = c.On;
    std::string found;
    // Scans the whole year; found stays empty when nothing falls on the date, matching the "" of a
    // case that expects no day off.
    for (const NationalHoliday& h : NationalHolidaysOf(year)) {
      if (h.Month == month && h.Day == day) found = h.Name;
    }
    EXPECT_EQ(found, c.Expected) << DateText(c.On);
  }
}

// Zero, negative, five-digit years and the years just before 1948 and just after 2099 must all
// give an empty list rather than an extrapolation of the rules.
TEST(NationalHolidays, YearsOutsideTheLawGiveNothing) {
  for (int year : {-1, 0, 1, 1947, 2100, 9999, 10000}) {
    EXPECT_EQ(NationalHolidaysOf(year).Count, 0) << year;
  }
  // 1948 holds only three days, the first of them in September, since the rules apply only after
  // the Act took effect that year.
  const NationalHolidayYear first = NationalHolidaysOf(1948);
  ASSERT_EQ(first.Count, 3);
  EXPECT_EQ(first.Days[0].Month, 9);
}

TEST(NationalHolidays, DaysComeInDateOrderAndWithinTheirMonths) {
  for (int year = kFirstNationalHolidayYear; year <= kLastNationalHolidayYear; ++year) {
    const NationalHolidayYear days = NationalHolidaysOf(year);
    for (int i = 0; i < days.Count; ++i) {
      const NationalHoliday& h = days.Days[i];
      ASSERT_GE(h.Day, 1);
      // DaysInMonth takes the year, so 29 February passes only in a leap year.
      ASSERT_LE(h.Day, DaysInMonth(year, h.Month)) << year;
      if (i > 0) {
        const NationalHoliday& before = days.Days[i - 1];
        // Month times 100 plus day gives one ordering key, e.g. 23 September is 923 and 3 November
        // 1103; strict less-than also rules out two entries on the same date.
        ASSERT_LT(before.Month * 100 + before.Day, h.Month * 100 + h.Day) << year;
      }
    }
  }
}

// The table of movable holidays and the formula are written independently; where both
// give the equinox days they agree.
TEST(NationalHolidays, EquinoxFormulaAgreesWithTheMovableHolidayTable) {
  MovingHolidayTable table;
  // The table must be filled before any row is read; rows are indexed by years counted from
  // kFirstMovingHolidayYear.
  InitMovingHolidays(table);
  for (int year = kFirstMovingHolidayYear; year <= kLastMovingHolidayYear; ++year) {
    const MovingHolidayRow& row = table[static_cast<std::size_t>(year - kFirstMovingHolidayYear)];
    EXPECT_EQ(VernalEquinoxDay(year), row.MarchDay) << year;
    EXPECT_EQ(AutumnalEquinoxDay(year), row.SeptemberDay) << year;
  }
  // Outside their years both equinox functions return 0 instead of a day.
  EXPECT_EQ(VernalEquinoxDay(1899), 0);
  EXPECT_EQ(AutumnalEquinoxDay(2100), 0);
}

TEST(NationalHolidays, FixedDatesOfThePresentLaw) {
  std::vector<std::pair<int, int>> fixed;
  // All 31 days are tried in every month, so impossible dates such as 31 April must also give
  // false for the result to match.
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 31; ++day) {
      if (IsFixedDateNationalHoliday(month, day)) fixed.emplace_back(month, day);
    }
  }
  // In month-then-day order, because the loops push dates in that order and vector equality
  // compares element by element.
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 11}, {2, 23}, {4, 29}, {5, 3},
                                                     {5, 4}, {5, 5},  {8, 11}, {11, 3}, {11, 23}};
  EXPECT_EQ(fixed, expected);
}

}  // namespace
}  // namespace zopaku
