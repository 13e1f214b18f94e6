/*
 * Holds the calendar's date arithmetic and today's-date state. The clock feeds SetToday, which
 * sets both today and the shown month. FollowToday moves only today. WeekdayOf parses
 * "year/month/day" texts and gives 1 for Sunday through 7, or Sentinel290. FillFirstWeekdays
 * builds such texts with NumberText.
 */
#include "model/calendar_state.h"

#include <charconv>
#include <ctime>

namespace zopaku {

// tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
CivilDate SystemClock::Today() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// For example, 5 gives " 5" and -3 gives "-3".
std::string NumberText(std::int64_t n) {
  std::string digits = std::to_string(n);
  return n < 0 ? digits : " " + digits;
}

namespace {

// Reads blanks, then at least one ASCII digit; advances pos past the number.
std::optional<int> ReadNumber(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  // A digit must come first, so a sign, which from_chars would take, is refused.
  if (first == last || *first < '0' || *first > '9') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // A number too large for int fails here instead of wrapping.
  if (error != std::errc()) return std::nullopt;
  pos += static_cast<std::size_t>(end - first);
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

// For example, February has 29 days in 2024 and 2000, but 28 in 1900.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int WeekdayOf(std::string_view dateText) {
  std::size_t pos = 0;
  auto year = ReadNumber(dateText, pos);
  // Each number must be followed by '/', and text after the day is refused.
  if (!year || pos >= dateText.size() || dateText[pos++] != '/') return Sentinel290;
  auto month = ReadNumber(dateText, pos);
  if (!month || pos >= dateText.size() || dateText[pos++] != '/') return Sentinel290;
  auto day = ReadNumber(dateText, pos);
  if (!day || pos != dateText.size()) return Sentinel290;
  if (*year < 1 || *year > 9999 || *month < 1 || *month > 12) return Sentinel290;
  if (*day < 1 || *day > DaysInMonth(*year, *month)) return Sentinel290;

  // Sakamoto's method on the proleptic Gregorian calendar; 0 = Sunday.
  static constexpr int kMonthOffset[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count as months of the year before. For 2024/1/1, y is 2023:
  // 2023+505-20+5+0+1 = 2514, and 2514 % 7 = 1, Monday, returned as 2.
  int y = *year - (*month < 3 ? 1 : 0);
  int weekday = (y + y / 4 - y / 100 + y / 400 + kMonthOffset[*month - 1] + *day) % 7;
  return weekday + 1;
}

void FillFirstWeekdays(CalendarState& state, int year) {
  for (int m = 1; m <= 12; ++m) {
    // NumberText pads with a blank, giving texts like " 2024/ 1/1", which ReadNumber accepts.
    // Index 0 is not touched.
    state.FirstWeekday[m] = WeekdayOf(NumberText(year) + "/" + NumberText(m) + "/1");
  }
}

std::string YearCaption(int year) { return NumberText(year) + "年"; }
std::string MonthCaption(int month) { return NumberText(month) + "月"; }

TodayCaptions SetToday(CalendarState& state, const Clock& clock) {
  const CivilDate today = clock.Today();
  state.TodayDay = today.Day;
  state.TodayMonth = today.Month;
  state.TodayYear = today.Year;
  // The shown year and month jump to today's, which is what sets the optionals.
  state.ShownYear = state.TodayYear;
  state.ShownMonth = state.TodayMonth;
  return {YearCaption(state.TodayYear), MonthCaption(state.TodayMonth)};
}

bool FollowToday(CalendarState& state, const Clock& clock) {
  const CivilDate today = clock.Today();
  // Only a change of date counts; the shown year and month stay as they are.
  if (today.Year == state.TodayYear && today.Month == state.TodayMonth &&
      today.Day == state.TodayDay) {
    return false;
  }
  state.TodayDay = today.Day;
  state.TodayMonth = today.Month;
  state.TodayYear = today.Year;
  return true;
}

}  // namespace zopaku
