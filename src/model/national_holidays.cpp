#include "model/national_holidays.h"

#include <algorithm>
#include <chrono>

namespace zopaku {

namespace {

namespace chrono = std::chrono;

enum class On {
  kDate,      // Day of Month
  kMonday,    // the Day-th Monday of Month
  kVernal,    // the vernal equinox day in March
  kAutumnal,  // the autumnal equinox day in September
};

// One named holiday for the years From to To. A renaming or a move is a new row, never an
// edit of an old one, so each row reads as the law read in its years.
struct Rule {
  std::string_view Name;
  int From;
  int To;
  int Month;
  On Kind;
  int Day;
};

constexpr int kNow = kLastNationalHolidayYear;

// The Act took effect on 20 July 1948: the autumnal equinox day, 文化の日 and 勤労感謝の日
// of that year were its first holidays. The 2020 and 2021 rows are the moves made for the
// Olympic Games by special law.
// clang-format off
constexpr Rule kRules[] = {
    {"元日",         1949, kNow,  1, On::kDate,     1},
    {"成人の日",      1949, 1999,  1, On::kDate,    15},
    {"成人の日",      2000, kNow,  1, On::kMonday,   2},
    {"建国記念の日",   1967, kNow,  2, On::kDate,    11},
    {"天皇誕生日",    2020, kNow,  2, On::kDate,    23},
    {"春分の日",      1949, kNow,  3, On::kVernal,   0},
    {"天皇誕生日",    1949, 1988,  4, On::kDate,    29},
    {"みどりの日",    1989, 2006,  4, On::kDate,    29},
    {"昭和の日",      2007, kNow,  4, On::kDate,    29},
    {"憲法記念日",    1949, kNow,  5, On::kDate,     3},
    {"みどりの日",    2007, kNow,  5, On::kDate,     4},
    {"こどもの日",    1949, kNow,  5, On::kDate,     5},
    {"海の日",        1996, 2002,  7, On::kDate,    20},
    {"海の日",        2003, 2019,  7, On::kMonday,   3},
    {"海の日",        2020, 2020,  7, On::kDate,    23},
    {"スポーツの日",   2020, 2020,  7, On::kDate,    24},
    {"海の日",        2021, 2021,  7, On::kDate,    22},
    {"スポーツの日",   2021, 2021,  7, On::kDate,    23},
    {"海の日",        2022, kNow,  7, On::kMonday,   3},
    {"山の日",        2016, 2019,  8, On::kDate,    11},
    {"山の日",        2020, 2020,  8, On::kDate,    10},
    {"山の日",        2021, 2021,  8, On::kDate,     8},
    {"山の日",        2022, kNow,  8, On::kDate,    11},
    {"敬老の日",      1966, 2002,  9, On::kDate,    15},
    {"敬老の日",      2003, kNow,  9, On::kMonday,   3},
    {"秋分の日",      1948, kNow,  9, On::kAutumnal, 0},
    {"体育の日",      1966, 1999, 10, On::kDate,    10},
    {"体育の日",      2000, 2019, 10, On::kMonday,   2},
    {"スポーツの日",   2022, kNow, 10, On::kMonday,   2},
    {"文化の日",      1948, kNow, 11, On::kDate,     3},
    {"勤労感謝の日",   1948, kNow, 11, On::kDate,    23},
    {"天皇誕生日",    1989, 2018, 12, On::kDate,    23},
};

// Days off by laws of their own. Those of 2019 count as national holidays, so the days
// between them and their neighbours are days off too.
struct OneOff {
  int Year;
  int Month;
  int Day;
  std::string_view Name;
};

constexpr OneOff kOneOffs[] = {
    {1959,  4, 10, "皇太子明仁親王の結婚の儀"},
    {1989,  2, 24, "昭和天皇の大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {1993,  6,  9, "皇太子徳仁親王の結婚の儀"},
    {2019,  5,  1, "天皇の即位の日"},
    {2019, 10, 22, "即位礼正殿の儀"},
};
// clang-format on

// Days since 1970-01-01; weekday 0 is Sunday.
constexpr int DayNumber(int year, int month, int day) {
  return chrono::sys_days{chrono::year{year} / month / day}.time_since_epoch().count();
}
int WeekdayOfNumber(int dayNumber) {
  return static_cast<int>(chrono::weekday{chrono::sys_days{chrono::days{dayNumber}}}.c_encoding());
}

// The substitute holiday came with the amendment in force from 12 April 1973; its present
// form, and the present form of the day between two holidays, from 2007.
constexpr int kSubstituteStart = DayNumber(1973, 4, 12);
constexpr int kBetweenStartYear = 1986;
constexpr int kPresentRulesYear = 2007;

int DayOf(const Rule& rule, int year) {
  switch (rule.Kind) {
    case On::kDate:
      return rule.Day;
    case On::kMonday: {
      const int first = WeekdayOfNumber(DayNumber(year, rule.Month, 1));
      return 1 + (8 - first) % 7 + 7 * (rule.Day - 1);
    }
    case On::kVernal:
      return VernalEquinoxDay(year);
    case On::kAutumnal:
      return AutumnalEquinoxDay(year);
  }
  return 0;
}

// t(base + 0.242194 (Y - 1980) - t((Y - leapBase) / 4)), t dropping the fraction toward
// zero, worked in millionths so that no rounding can move a day.
int EquinoxDay(int year, int base1900, int base1980) {
  if (year < 1900 || year > 2099) return 0;
  const bool early = year < 1980;
  const long long millionths = (early ? base1900 : base1980) + 242194LL * (year - 1980) -
                               1000000LL * ((year - (early ? 1983 : 1980)) / 4);
  return static_cast<int>(millionths / 1000000);
}

struct DayOff {
  int Number;  // DayNumber of the date
  std::string_view Name;
};

}  // namespace

int VernalEquinoxDay(int year) { return EquinoxDay(year, 20835700, 20843100); }
int AutumnalEquinoxDay(int year) { return EquinoxDay(year, 23258800, 23248800); }

bool IsFixedDateNationalHoliday(int month, int day) {
  return std::any_of(std::begin(kRules), std::end(kRules), [&](const Rule& rule) {
    return rule.To == kNow && rule.Kind == On::kDate && rule.Month == month && rule.Day == day;
  });
}

NationalHolidayYear NationalHolidaysOf(int year) {
  NationalHolidayYear result;
  if (year < kFirstNationalHolidayYear || year > kLastNationalHolidayYear) return result;

  std::array<DayOff, NationalHolidayYear::kCapacity> named{};
  int namedCount = 0;
  for (const Rule& rule : kRules) {
    if (year < rule.From || year > rule.To) continue;
    named[namedCount++] = {DayNumber(year, rule.Month, DayOf(rule, year)), rule.Name};
  }
  for (const OneOff& day : kOneOffs) {
    if (day.Year == year) named[namedCount++] = {DayNumber(year, day.Month, day.Day), day.Name};
  }
  auto byDate = [](const DayOff& a, const DayOff& b) { return a.Number < b.Number; };
  std::sort(named.begin(), named.begin() + namedCount, byDate);
  auto isNamed = [&](int number) {
    for (int i = 0; i < namedCount; ++i) {
      if (named[i].Number == number) return true;
    }
    return false;
  };

  std::array<DayOff, NationalHolidayYear::kCapacity> all = named;
  int count = namedCount;
  auto isDayOff = [&](int number) {
    for (int i = 0; i < count; ++i) {
      if (all[i].Number == number) return true;
    }
    return false;
  };

  // A holiday on a Sunday: up to 2006 the Monday after it is a day off; from 2007 the
  // first day after it that is no national holiday.
  for (int i = 0; i < namedCount; ++i) {
    const int sunday = named[i].Number;
    if (sunday < kSubstituteStart || WeekdayOfNumber(sunday) != 0) continue;
    int substitute = sunday + 1;
    if (year >= kPresentRulesYear) {
      while (isNamed(substitute)) ++substitute;
    } else if (isNamed(substitute)) {
      continue;
    }
    all[count++] = {substitute, kSubstituteHolidayName};
  }

  // A day between two national holidays that is none itself: up to 2006 only when it is
  // neither a Sunday nor a substitute holiday.
  if (year >= kBetweenStartYear) {
    for (int i = 0; i + 1 < namedCount; ++i) {
      if (named[i + 1].Number - named[i].Number != 2) continue;
      const int between = named[i].Number + 1;
      if (isDayOff(between)) continue;
      if (year < kPresentRulesYear && WeekdayOfNumber(between) == 0) continue;
      all[count++] = {between, kBetweenHolidayName};
    }
  }

  std::sort(all.begin(), all.begin() + count, byDate);
  for (int i = 0; i < count; ++i) {
    const chrono::year_month_day date{chrono::sys_days{chrono::days{all[i].Number}}};
    result.Days[i] = {static_cast<int>(static_cast<unsigned>(date.month())),
                      static_cast<int>(static_cast<unsigned>(date.day())), all[i].Name};
  }
  result.Count = count;
  return result;
}

}  // namespace zopaku
