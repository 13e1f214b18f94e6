/*
 * Moves the shown year and month of a CalendarState by a step, or back to the date read at load,
 * writing them in place and returning a ShownChange that names the labels to re-caption. A call
 * that changes nothing returns an empty ShownChange, which converts to false. Steps are summed in
 * 64 bits and refused when the new year would not fit in int.
 */
#include "model/navigation.h"

#include <cstdint>
#include <limits>

namespace zopaku {

namespace {

bool FitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

ShownChange StepYear(CalendarState& calendar, int delta) {
  if (!calendar.ShownYear || !calendar.ShownMonth || delta == 0) return {};
  const std::int64_t year = std::int64_t{*calendar.ShownYear} + delta;
  if (!FitsInt(year)) return {};
  calendar.ShownYear = static_cast<int>(year);
  return {.Year = true};
}

ShownChange StepMonth(CalendarState& calendar, int delta) {
  if (!calendar.ShownYear || !calendar.ShownMonth || delta == 0) return {};
  // Months counted from January of year 0, so that the division floors for every year.
  const std::int64_t months =
      std::int64_t{*calendar.ShownYear} * 12 + (*calendar.ShownMonth - 1) + delta;
  std::int64_t year = months / 12;
  std::int64_t month0 = months % 12;
  // Division truncates toward zero, so a negative remainder borrows a year: January of year 0
  // stepped back by 1 gives months -1, then year -1 and month0 11, December.
  if (month0 < 0) {
    month0 += 12;
    --year;
  }
  if (!FitsInt(year)) return {};
  const bool yearChanged = year != *calendar.ShownYear;
  calendar.ShownYear = static_cast<int>(year);
  calendar.ShownMonth = static_cast<int>(month0) + 1;
  return {.Year = yearChanged, .Month = true};
}

ShownChange ResetShownMonth(CalendarState& calendar) {
  if (!calendar.ShownYear || !calendar.ShownMonth) return {};
  if (calendar.ShownYear == calendar.TodayYear && calendar.ShownMonth == calendar.TodayMonth) {
    return {};
  }
  calendar.ShownYear = calendar.TodayYear;
  calendar.ShownMonth = calendar.TodayMonth;
  return {.Year = true, .Month = true};
}

ShownChange ResetShownYear(CalendarState& calendar) {
  if (!calendar.ShownYear || *calendar.ShownYear == calendar.TodayYear) return {};
  calendar.ShownYear = calendar.TodayYear;
  return {.Year = true};
}

}  // namespace zopaku
