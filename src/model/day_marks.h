#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/calendar_state.h"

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

// The holiday and special days of the month last collected; a slot that is not
// greater than 0 ends each list.
struct DayMarks {
  std::array<int, 501> HolidayDays{};
  std::array<int, 501> SpecialDays{};
  MovingHolidayTable MovingHolidays{};
};

// Collects the holidays and special days of one month from the day-list file and
// the movable-holiday table. Never fails to its caller: on a read failure the work
// stops and what was stored so far stays. The clock gives the current year in which
// the file's entries are read.
void LoadDayMarks(DayMarks& marks, const std::string& dayListFile, const Clock& clock, int year,
                  int month);

// The same over the bytes of the day-list file; unset stands for a file that cannot be
// read.
void LoadDayMarksFromBytes(DayMarks& marks, std::optional<std::string_view> fileBytes,
                           const Clock& clock, int year, int month);

}  // namespace zopaku
