// Arbitrary day-list file contents through the reader, the day marks and the writer.
// Input: one byte choosing the year painted, the month and the current year, then the
// file's bytes.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/day_list_file.h"
#include "model/day_marks.h"
#include "model/national_holidays.h"

namespace {

using namespace zopaku;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool EveryCrStartsCrLf(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
  }
  return true;
}

void CheckMarks(const std::array<int, 501>& slots, std::size_t& count) {
  count = 0;
  while (count < slots.size() && slots[count] > 0) {
    Check(slots[count] <= 31);
    ++count;
  }
  for (std::size_t i = count; i < slots.size(); ++i) Check(slots[i] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int choice = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const FixedClock clock({2020 + choice % 4, 1, 1});
  const int month = choice / 4 % 14;  // 0 and 13 too
  const int year = choice / 56 == 0 ? 1949 : choice / 56 == 1 ? 2012 : 2051;

  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  const DayListRead result = ParseDayLists(file, List1, List2);
  Check(List1.size() <= 500 && List2.size() <= 501);

  // The day marks hold the days of the file's readable lines, in file order; 29 February
  // reads in any year and marks only a February that has the day.
  DayMarks marks;
  const HolidaySource source = size % 2 == 0 ? HolidaySource::kTableAndList : HolidaySource::kLaw;
  const bool byLaw = source == HolidaySource::kLaw && year >= kFirstNationalHolidayYear &&
                     year <= kLastNationalHolidayYear;
  LoadDayMarksFromBytes(marks, file, clock, year, month, source);
  const FixedClock leapYear({2000, 1, 1});
  auto read = [&](const std::string& text) {
    auto entry = ReadMonthDay(text, clock);
    if (!entry) {
      entry = ReadMonthDay(text, leapYear);
      if (entry && !(entry->Month == 2 && entry->Day == 29)) entry.reset();
    }
    return entry;
  };
  auto marked = [&](const MonthDay& entry) {
    return entry.Month == month && entry.Day <= DaysInMonth(year, month);
  };
  std::size_t holidays = 0;
  std::size_t specials = 0;
  CheckMarks(marks.HolidayDays, holidays);
  CheckMarks(marks.SpecialDays, specials);
  std::size_t n = 0;
  bool allRead = true;
  for (const DayListItem& item : List1) {
    const auto entry = read(item.Text);
    if (!entry) {
      allRead = false;
      break;
    }
    if (byLaw && IsFixedDateNationalHoliday(entry->Month, entry->Day)) continue;
    if (marked(*entry)) Check(n < holidays && marks.HolidayDays[n++] == entry->Day);
  }
  // The movable day and the special days follow only a holiday section read in full.
  if (allRead && SplitDayListLines(file).HolidaySectionEnded) {
    const bool movable = !byLaw && (month == 1 || month == 3 || month == 9 || month == 10);
    Check(holidays == n + (movable ? 1 : 0));
    std::size_t m = 0;
    for (const DayListItem& item : List2) {
      const auto entry = read(item.Text);
      if (!entry) break;
      if (marked(*entry)) Check(m < specials && marks.SpecialDays[m++] == entry->Day);
    }
    Check(m == specials);
  } else {
    Check(holidays == n && specials == 0);
  }

  // Each entry read gives a date whose written form reads back to it; so does the whole
  // input taken as the text of a date box.
  std::vector<std::string> texts = {std::string(file)};
  for (const DayListItem& item : List1) texts.push_back(item.Text);
  for (const std::string& text : texts) {
    if (const auto entry = ReadMonthDay(text, clock)) {
      Check(entry->Month >= 1 && entry->Month <= 12 && entry->Day >= 1 && entry->Day <= 31);
      Check(ReadMonthDay(FormatDayEntry(entry->Month, entry->Day), clock) == entry);
    }
  }

  // Lists written and read again come back the same, as long as the special-day header
  // does not fall into the special days.
  const std::string written = DayListBytes(List1, List2);
  if (List1.size() < static_cast<std::size_t>(kMaxHolidayLines)) {
    std::vector<DayListItem> again1;
    std::vector<DayListItem> again2;
    Check(ParseDayLists(written, again1, again2) == DayListRead::kComplete);
    Check(again1 == List1 && again2 == List2);
  }
  // A file read in full, already in the written form, is written back byte for byte.
  if (result == DayListRead::kComplete && EveryCrStartsCrLf(file) && file.ends_with("\r\n")) {
    Check(written == file);
  }
  return 0;
}
