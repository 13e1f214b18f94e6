#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calendar_state.h"
#include "model/day_list_file.h"
#include "model/national_holidays.h"

namespace zopaku {

// Days of the four movable holidays of one year.
struct MovingHolidayRow {
  int JanuaryDay = 0;    // Coming of Age Day
  int MarchDay = 0;      // vernal equinox day
  int SeptemberDay = 0;  // autumnal equinox day
  int OctoberDay = 0;    // Health and Sports Day
};

inline constexpr int kFirstMovingHolidayYear = 1950;
inline constexpr int kLastMovingHolidayYear = 2050;
using MovingHolidayTable =
    std::array<MovingHolidayRow, kLastMovingHolidayYear - kFirstMovingHolidayYear + 1>;

// Fills the table, row 0 for 1950 up to row 100 for 2050.
void InitMovingHolidays(MovingHolidayTable& MovingHolidays);

// Where the holidays come from.
enum class HolidaySource {
  // The day list's holidays and the table of the four movable ones, as always.
  kTableAndList,
  // Japan's national holidays as the law has them, where the law's years reach; the day
  // list's entries on the law's fixed dates stand for those holidays, its other entries
  // are the user's own holidays. Years the law does not reach are shown as by the table
  // and the list.
  kLaw,
};

// The holiday and special days of the month last collected; a slot that is not
// greater than 0 ends each list.
struct DayMarks {
  // The holidays of the day list (the user's own, or all of them with the table's movable
  // day, by the source): a holiday of these on a Sunday makes the next day one too.
  std::array<int, 501> HolidayDays{};
  std::array<int, 501> SpecialDays{};
  // The law's days off by day of the month (1 to 31), with their names; empty where the
  // law makes none, and everywhere unless the law is the source.
  std::array<std::string_view, 32> NationalHolidayNames{};
  MovingHolidayTable MovingHolidays{};
  // The law's days of the year last collected by law, so the months of one year, as a
  // year view paints them, work them out once.
  int LawYear = 0;
  NationalHolidayYear LawDays{};
};

// The day list's entries, read once from the file's bytes and used for every month
// until the file changes. A line that does not read as a date ends the entries of its
// section there; a holiday section that stops so, or never ends, leaves no special days.
struct DayListEntries {
  // The day numbers of each month's entries (index 1 to 12), in the file's order.
  using ByMonth = std::array<std::vector<int>, 13>;
  ByMonth Holidays;
  // Every holiday line read and the section ended: the movable day and the special
  // days apply.
  bool HolidaysComplete = false;
  ByMonth SpecialDays;
};

// Reads the entries of the day-list file's bytes. A 29 February entry reads whatever the
// clock's current year; the clock gives the year in which the other entries are read.
DayListEntries ReadDayListEntries(std::string_view fileBytes, const Clock& clock);

// Collects the holidays and special days of one month from the day list's entries (null
// for a file that cannot be read) and the movable-holiday table or the law.
void LoadDayMarksFromEntries(DayMarks& marks, const DayListEntries* entries, int year, int month,
                             HolidaySource source = HolidaySource::kTableAndList);

// Collects the holidays and special days of one month from the bytes of the day-list file
// (unset for a file that cannot be read) and the movable-holiday table or the law. The
// law's days are stored first; the list's entries stop at its first line that names no
// date. A 29 February entry reads whatever the current year and marks only years that
// have the day. The clock gives the current year in which the file's other entries are
// read.
void LoadDayMarksFromBytes(DayMarks& marks, std::optional<std::string_view> fileBytes,
                           const Clock& clock, int year, int month,
                           HolidaySource source = HolidaySource::kTableAndList);

}  // namespace zopaku
