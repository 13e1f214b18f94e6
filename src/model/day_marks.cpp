#include "model/day_marks.h"

#include <algorithm>

#include "model/cp932.h"
#include "model/day_list_file.h"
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
// reads in any year and marks only years that have the day.
std::optional<MonthDay> ReadEntry(std::string_view line, const Clock& clock) {
  const std::string text = Cp932ToUtf8(line);
  if (std::optional<MonthDay> entry = ReadMonthDay(text, clock)) return entry;
  const std::optional<MonthDay> leapDay = ReadMonthDay(text, FixedClock({2000, 1, 1}));
  if (leapDay && leapDay->Month == 2 && leapDay->Day == 29) return leapDay;
  return std::nullopt;
}

}  // namespace

DayListEntries ReadDayListEntries(std::string_view fileBytes, const Clock& clock) {
  DayListEntries entries;
  const DayListLines lines = SplitDayListLines(fileBytes);
  for (std::string_view line : lines.HolidayLines) {
    const std::optional<MonthDay> entry = ReadEntry(line, clock);
    if (!entry) return entries;
    entries.Holidays[static_cast<std::size_t>(entry->Month)].push_back(entry->Day);
  }
  if (!lines.HolidaySectionEnded) return entries;
  entries.HolidaysComplete = true;
  for (std::string_view line : lines.SpecialDayLines) {
    const std::optional<MonthDay> entry = ReadEntry(line, clock);
    if (!entry) break;
    entries.SpecialDays[static_cast<std::size_t>(entry->Month)].push_back(entry->Day);
  }
  return entries;
}

void LoadDayMarksFromBytes(DayMarks& marks, std::optional<std::string_view> fileBytes,
                           const Clock& clock, int year, int month, HolidaySource source) {
  if (!fileBytes) return LoadDayMarksFromEntries(marks, nullptr, year, month, source);
  const DayListEntries entries = ReadDayListEntries(*fileBytes, clock);
  LoadDayMarksFromEntries(marks, &entries, year, month, source);
}

void LoadDayMarksFromEntries(DayMarks& marks, const DayListEntries* entries, int year, int month,
                             HolidaySource source) {
  marks.HolidayDays.fill(0);
  marks.SpecialDays.fill(0);
  marks.NationalHolidayNames.fill({});
  // The law's days need no file; where the law reaches, they take the place of the table.
  const bool byLaw = source == HolidaySource::kLaw && year >= kFirstNationalHolidayYear &&
                     year <= kLastNationalHolidayYear;
  if (byLaw) {
    if (marks.LawYear != year) {
      marks.LawDays = NationalHolidaysOf(year);
      marks.LawYear = year;
    }
    for (const NationalHoliday& day : marks.LawDays) {
      if (day.Month == month) {
        marks.NationalHolidayNames[static_cast<std::size_t>(day.Day)] = day.Name;
      }
    }
  }
  if (!entries) return;

  // At most 500 holiday lines and one movable day, at most 501 special-day lines: the
  // slots always suffice.
  if (month < 1 || month > 12) return;
  const auto inMonth = static_cast<std::size_t>(month);
  const int lastDay = DaysInMonth(year, month);
  std::size_t n = 0;
  for (const int day : entries->Holidays[inMonth]) {
    // 29 February only in a year that has it; the law decides its own fixed dates.
    if (day > lastDay || (byLaw && IsFixedDateNationalHoliday(month, day))) continue;
    marks.HolidayDays[n++] = day;
  }
  if (!entries->HolidaysComplete) return;

  if (!byLaw) {
    InitMovingHolidays(marks.MovingHolidays);
    if (const int day = MovingHolidayOf(marks.MovingHolidays, year, month); day > 0) {
      marks.HolidayDays[n++] = day;
    }
  }

  n = 0;
  for (const int day : entries->SpecialDays[inMonth]) {
    if (day <= lastDay) marks.SpecialDays[n++] = day;
  }
}

}  // namespace zopaku
