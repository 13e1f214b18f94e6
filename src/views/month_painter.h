#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/calendar_state.h"
#include "model/day_marks.h"
#include "settings/appearance_settings.h"
#include "views/month_grid.h"

namespace zopaku {

// What the last painting left behind, shared by every grid of the program.
struct PainterState {
  std::array<int, 13> MonthDays{};         // indexed by month 1..12
  std::array<std::string, 32> DayLabel{};  // indexed by day 1..31, full-width digits
  int Feb29Weekday = 0;
  std::optional<int> TodayCol;  // cell where today was last marked
  std::optional<int> TodayRow;
};

// The program-wide state a painting reads and writes besides its grid. Marks holds the
// holiday and special days of the month being painted, collected by the caller just
// before the paint (LoadDayMarks); the painter only reads them.
struct PaintContext {
  CalendarState& Calendar;
  const DayMarks& Marks;
  PainterState& Painter;
  const AppearanceSettings& Settings;
};

// The three kinds of month grid differ only in how the window width gives the
// first column-width value.
enum class GridKind { Month, YearTate, YearYoko };

// Fills one month grid: sizes, header, day numbers, holiday and special-day colours from
// the day marks given, today's underline. A month outside 1..12 (the shown month not set yet)
// writes the header and clears the week cells only. Never fails: a step whose value does not fit is
// skipped and the next one runs.
//   windowWidth: the window's outer width in twips.
//   gridHeight:  the height in twips that the rows are fitted into.
void PaintGrid(GridKind kind, MonthGrid& grid, PaintContext& context, int year, int month,
               double windowWidth, double gridHeight);

void PaintMonth(MonthGrid& grid, PaintContext& context, int year, int month, double windowWidth,
                double gridHeight);

// The nearest 16-bit integer, halves to even; nullopt when it does not fit.
std::optional<int> Nearest16(double value);

// The first column-width value for a window of the given outer width, before rounding.
double FirstColumnStep(GridKind kind, double windowWidth);

// A day number (1 to 31) in full-width digits: "１" .. "３１".
std::string FullWidthNumber(int n);

}  // namespace zopaku
