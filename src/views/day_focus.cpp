/*
 * Works out keyboard focus on a month grid from the days its cells show, scanning rows 1 to 6 and
 * skipping the weekday header. A focus move is split in two: MoveDayFocus tells which month to
 * step to, and once that month is painted LandedDay turns the result into its day. WheelNotches
 * alone keeps state, the part of a notch not yet completed.
 */
#include "views/day_focus.h"

#include <algorithm>

namespace zopaku {

int LastDayOf(const MonthGrid& grid) {
  int last = 0;
  for (int r = 1; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) last = std::max(last, grid.Cell(r, c).Day);
  }
  return last;
}

std::optional<GridPosition> CellShowingDay(const MonthGrid& grid, int day) {
  if (day < 1) return std::nullopt;
  for (int r = 1; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      if (grid.Cell(r, c).Day == day) return GridPosition{r, c};
    }
  }
  return std::nullopt;
}

int DayShownAt(const MonthGrid& grid, GridPosition cell) {
  if (cell.Row < 1 || cell.Row >= MonthGrid::kRows || cell.Col < 0 ||
      cell.Col >= MonthGrid::kCols) {
    return 0;
  }
  return std::max(0, grid.Cell(cell.Row, cell.Col).Day);
}

int KeptFocusDay(const MonthGrid& grid, int day) {
  const int last = LastDayOf(grid);
  if (last == 0) return 0;
  if (day == 0) {
    for (int r = 1; r < MonthGrid::kRows; ++r) {
      for (int c = 0; c < MonthGrid::kCols; ++c) {
        const GridCell& cell = grid.Cell(r, c);
        if (cell.Day > 0 && cell.Kinds.Today) return cell.Day;
      }
    }
    return 1;
  }
  // E.g. day 31 kept on a grid whose last day is 30 gives 30.
  return std::clamp(day, 1, last);
}

DayFocusMove MoveDayFocus(int day, int delta, int lastDay) {
  const int target = day + delta;
  if (target < 1) return {-1, target};
  // E.g. day 28 plus 7 in a 30-day month gives {+1, 5}; day 3 minus 7 gives {-1, -4}, which
  // LandedDay turns into 26 for a previous month of 30 days.
  if (target > lastDay) return {+1, target - lastDay};
  return {0, target};
}

int LandedDay(const DayFocusMove& move, int lastDay) {
  const int day = move.MonthDelta < 0 ? lastDay + move.Day : move.Day;
  return lastDay < 1 ? 0 : std::clamp(day, 1, lastDay);
}

int WheelNotches::Add(int angle) {
  // E.g. 100 leaves 100 pending and returns 0; a further 40 makes 140, returns 1 and keeps 20;
  // then -30 drops the 20 first and keeps -30.
  if ((angle > 0 && pending_ < 0) || (angle < 0 && pending_ > 0)) pending_ = 0;
  // Summed wide, so no angle a device reports can overflow.
  const long long total = static_cast<long long>(pending_) + angle;
  const long long notches = total / kNotch;  // toward zero: what is left keeps its sign
  pending_ = static_cast<int>(total - notches * kNotch);
  return static_cast<int>(notches);
}

}  // namespace zopaku
