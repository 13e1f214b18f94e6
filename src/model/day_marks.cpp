#include "model/day_marks.h"

#include <algorithm>

#include "model/cp932.h"
#include "model/day_list_file.h"
#include "model/file_io.h"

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

}  // namespace

void LoadDayMarks(DayMarks& marks, const std::string& dayListFile, const Clock& clock, int year,
                  int month) {
  const FileRead read = ReadDataFile(dayListFile, kDayListFileMaxBytes);
  LoadDayMarksFromBytes(marks, read.Bytes, clock, year, month);
}

void LoadDayMarksFromBytes(DayMarks& marks, std::optional<std::string_view> fileBytes,
                           const Clock& clock, int year, int month) {
  // Slot 500 is left as it is: no month fills the tables that far.
  std::fill_n(marks.HolidayDays.begin(), 500, 0);
  std::fill_n(marks.SpecialDays.begin(), 500, 0);
  if (!fileBytes) return;

  // Any line that does not read as a date ends the work; what was stored stays.
  const DayListLines lines = SplitDayListLines(*fileBytes);
  // At most 500 holiday lines and one movable day, at most 501 special-day lines: the
  // slots always suffice.
  std::size_t n = 0;
  for (std::string_view line : lines.HolidayLines) {
    const std::optional<MonthDay> entry = ReadMonthDay(Cp932ToUtf8(line), clock);
    if (!entry) return;
    if (entry->Month == month) marks.HolidayDays[n++] = entry->Day;
  }
  if (!lines.HolidaySectionEnded) return;

  InitMovingHolidays(marks.MovingHolidays);
  if (const int day = MovingHolidayOf(marks.MovingHolidays, year, month); day > 0) {
    marks.HolidayDays[n++] = day;
  }

  n = 0;
  for (std::string_view line : lines.SpecialDayLines) {
    const std::optional<MonthDay> entry = ReadMonthDay(Cp932ToUtf8(line), clock);
    if (!entry) return;
    if (entry->Month == month) marks.SpecialDays[n++] = entry->Day;
  }
}

}  // namespace zopaku
