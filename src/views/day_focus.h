#pragma once

#include <optional>

#include "views/month_grid.h"

namespace zopaku {

// The day of the month window that holds the keyboard focus, and the input steps that move
// it: all worked out on the painted grid, so the widget only draws and forwards keys.

// The last day a painted grid shows; 0 when it shows none.
int LastDayOf(const MonthGrid& grid);

// The cell in which a painted grid shows a day; none when the day is not shown.
std::optional<GridPosition> CellShowingDay(const MonthGrid& grid, int day);

// The day a painted grid shows in a cell; 0 for a header cell or an empty one.
int DayShownAt(const MonthGrid& grid, GridPosition cell);

// The focused day kept when the grid shows another month: the same day number, or the
// new month's last day when it is shorter. Where no day had the focus yet (0), today's
// date if the grid shows it, else the first. 0 while the grid shows no day.
int KeptFocusDay(const MonthGrid& grid, int day);

// Where moving the focus by a number of days (-7 to 7) from a day of a month with lastDay
// days lands: in the same month, or in the month before or after, which must be shown
// first.
struct DayFocusMove {
  int MonthDelta = 0;  // -1, 0 or +1: the month to step to first
  // The day landed on. In the month after, counted from its first day; in the month
  // before, counted back from its end: 0 is its last day, -1 the day before that.
  int Day = 0;
  bool operator==(const DayFocusMove&) const = default;
};
DayFocusMove MoveDayFocus(int day, int delta, int lastDay);

// The day a move lands on in the month it steps to, once that month's last day is known.
int LandedDay(const DayFocusMove& move, int lastDay);

// Adds up a wheel's angle (eighths of a degree, as the toolkit reports it) into whole
// notches of 15 degrees. A high-resolution wheel or a touchpad sends many small angles;
// only each whole notch counts, so a flick steps a few months, not years. Turning the
// other way drops what was left over.
class WheelNotches {
 public:
  static constexpr int kNotch = 120;
  // The whole notches this angle completes: positive away from the user.
  int Add(int angle);

 private:
  int pending_ = 0;
};

}  // namespace zopaku
