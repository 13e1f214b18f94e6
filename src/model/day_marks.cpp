#include "model/day_marks.h"

#include <algorithm>

#include "model/cp932.h"
#include "model/day_list_file.h"
#include "model/file_io.h"
#include "model/national_holidays.h"

namespace zopaku {

namespace {

// The movable holiday of a month, or 0 when the month has none. Outside the table's
// years the holidays keep fixed days.
int MovingHolidayOf(const MovingHolidayTable& MovingHolidays, int year, int month) {
  if (year >= kFirstMovingHolidayYear && year <= kLastMovingHolidayYear) {
    const MovingHolidayRow& row =
        MovingHolidays[static_cast<std::size_t>(year - kFirstMovingHolidayYear)];
    switch (month) {
      case 1:
        return row.JanuaryDay;
      case 3:
        return row.MarchDay;
      case 9:
        return row.SeptemberDay;
      case 10:
        return row.OctoberDay;
      default:
        return 0;
    }
  }
  switch (month) {
    case 1:
      return 15;
    case 3:
      return 21;
    case 9:
      return 23;
    case 10:
      return 10;
    default:
      return 0;
  }
}

// An entry of the day list. The editor takes 29 February in a leap year, so the entry
// reads in any year; MarksMonth decides where it applies.
std::optional<MonthDay> ReadEntry(std::string_view line, const Clock& clock) {
  const std::string text = Cp932ToUtf8(line);
  if (std::optional<MonthDay> entry = ReadMonthDay(text, clock)) return entry;
  const std::optional<MonthDay> leapDay = ReadMonthDay(text, FixedClock({2000, 1, 1}));
  if (leapDay && leapDay->Month == 2 && leapDay->Day == 29) return leapDay;
  return std::nullopt;
}

// Whether an entry marks a day of this month of this year: 29 February only in a year
// that has it.
bool MarksMonth(const MonthDay& entry, int year, int month) {
  return entry.Month == month && entry.Day <= DaysInMonth(year, month);
}

}  // namespace

void LoadDayMarks(DayMarks& marks, const std::string& dayListFile, const Clock& clock, int year,
                  int month, HolidaySource source) {
  const FileRead read = ReadDataFile(dayListFile, kDayListFileMaxBytes);
  LoadDayMarksFromBytes(marks, read.Bytes, clock, year, month, source);
}

void LoadDayMarksFromBytes(DayMarks& marks, std::optional<std::string_view> fileBytes,
                           const Clock& clock, int year, int month, HolidaySource source) {
  marks.HolidayDays.fill(0);
  marks.SpecialDays.fill(0);
  marks.NationalHolidayNames.fill({});
  // The law's days need no file; where the law reaches, they take the place of the table.
  const bool byLaw = source == HolidaySource::kLaw && year >= kFirstNationalHolidayYear &&
                     year <= kLastNationalHolidayYear;
  if (byLaw) {
    for (const NationalHoliday& day : NationalHolidaysOf(year)) {
      if (day.Month == month) {
        marks.NationalHolidayNames[static_cast<std::size_t>(day.Day)] = day.Name;
      }
    }
  }
  if (!fileBytes) return;

  // Any other line that does not read as a date ends the work; what was stored stays.
  const DayListLines lines = SplitDayListLines(*fileBytes);
  // At most 500 holiday lines and one movable day, at most 501 special-day lines: the
  // slots always suffice.
  std::size_t n = 0;
  for (std::string_view line : lines.HolidayLines) {
    const std::optional<MonthDay> entry = ReadEntry(line, clock);
    if (!entry) return;
    if (!MarksMonth(*entry, year, month)) continue;
    // The law decides its own fixed dates and their years.
    if (byLaw && IsFixedDateNationalHoliday(entry->Month, entry->Day)) continue;
    marks.HolidayDays[n++] = entry->Day;
  }
  if (!lines.HolidaySectionEnded) return;

  if (!byLaw) {
    InitMovingHolidays(marks.MovingHolidays);
    if (const int day = MovingHolidayOf(marks.MovingHolidays, year, month); day > 0) {
      marks.HolidayDays[n++] = day;
    }
  }

  n = 0;
  for (std::string_view line : lines.SpecialDayLines) {
    const std::optional<MonthDay> entry = ReadEntry(line, clock);
    if (!entry) return;
    if (MarksMonth(*entry, year, month)) marks.SpecialDays[n++] = entry->Day;
  }
}

}  // namespace zopaku
