#pragma once

#include "model/calendar_state.h"

namespace zopaku {

// What a navigation step changed: the windows re-caption the labels named here and
// repaint when anything changed.
struct ShownChange {
  bool Year = false;
  bool Month = false;

  explicit operator bool() const { return Year || Month; }
  bool operator==(const ShownChange&) const = default;
};

// The shown year goes up (delta > 0) or down by delta. The year has no bound of its own;
// a step past the range of int is refused and changes nothing, as does any step before
// the shown year and month are set.
ShownChange StepYear(CalendarState& calendar, int delta);

// The shown month goes up or down by delta, wrapping into the next or previous year
// (December + 1 is January of the next year). Refused like StepYear where the year would
// leave the range of int.
ShownChange StepMonth(CalendarState& calendar, int delta);

// The main window's reset: back to the year and month of the date read at load. Nothing
// changes when both are already shown.
ShownChange ResetShownMonth(CalendarState& calendar);

// The year views' reset: the shown year goes back to today's year; the month stays.
ShownChange ResetShownYear(CalendarState& calendar);

}  // namespace zopaku
