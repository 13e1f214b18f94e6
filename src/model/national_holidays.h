#pragma once

#include <array>
#include <string_view>

namespace zopaku {

// Japan's days off by the Act on National Holidays and its amendments, with their names:
// the named national holidays, the one-off days of the special laws, the substitute
// holidays (振替休日) and the days between two holidays (国民の休日).

// The years the calculator knows: the Act came into force on 20 July 1948, and the
// equinox formula it uses holds to 2099. Other years have no days here.
inline constexpr int kFirstNationalHolidayYear = 1948;
inline constexpr int kLastNationalHolidayYear = 2099;

inline constexpr std::string_view kSubstituteHolidayName = "振替休日";
inline constexpr std::string_view kBetweenHolidayName = "国民の休日";

struct NationalHoliday {
  int Month = 0;
  int Day = 0;
  std::string_view Name;  // the law's name in Japanese (UTF-8); static storage
};

// One year's days off by law, in date order.
struct NationalHolidayYear {
  // More than any year has had (2019: 22).
  static constexpr int kCapacity = 32;
  std::array<NationalHoliday, kCapacity> Days{};
  int Count = 0;

  const NationalHoliday* begin() const { return Days.data(); }
  const NationalHoliday* end() const { return Days.data() + Count; }
};

// Every day off by law in the year; none outside kFirstNationalHolidayYear to
// kLastNationalHolidayYear.
NationalHolidayYear NationalHolidaysOf(int year);

// The day of March and of September on which the equinox falls in Japan, by the formula
// the government's announced days follow (1900 to 2099); 0 for other years.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

// Whether the law as it stands now makes this month and day a national holiday on that
// date every year (1/1, 2/11, 2/23, 4/29, 5/3, 5/4, 5/5, 8/11, 11/3, 11/23).
bool IsFixedDateNationalHoliday(int month, int day);

}  // namespace zopaku
