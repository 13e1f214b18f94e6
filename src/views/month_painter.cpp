#include "views/month_painter.h"

#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zopaku {

namespace {

// Writes a setting's colour into the current cell unless the value is text that
// is not a number, which leaves the cell's colour as it was.
void SetFore(MonthGrid& grid, const SettingValue& value) {
  if (auto color = value.AsColor()) grid.SetCellForeColor(*color);
}

void SetBack(MonthGrid& grid, const SettingValue& value) {
  if (auto color = value.AsColor()) grid.SetCellBackColor(*color);
}

// The typeface of today's cell follows the grid typeface switch.
std::string TodayTypeface(const AppearanceSettings& settings) {
  return TypefaceName(!settings[Setting::GridFontGothic].TypefaceIsMincho());
}

void WriteHeader(MonthGrid& grid, const AppearanceSettings& settings) {
  static const char* const kWeekdayNames[] = {" 日", " 月", " 火", " 水", " 木", " 金", " 土"};
  grid.SetRow(0);
  for (int c = 0; c < MonthGrid::kCols; ++c) {
    grid.SetCol(c);
    grid.SetText(kWeekdayNames[c]);
    if (c == 0) {
      SetFore(grid, settings[Setting::SundayWeekdayForeColor]);
      SetBack(grid, settings[Setting::SundayWeekdayBackColor]);
    } else if (c == 6) {
      SetFore(grid, settings[Setting::SaturdayWeekdayForeColor]);
      SetBack(grid, settings[Setting::SaturdayWeekdayBackColor]);
    }
  }
}

void ClearWeekCells(MonthGrid& grid, const AppearanceSettings& settings) {
  for (int r = 1; r < MonthGrid::kRows; ++r) {
    grid.SetRow(r);
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      grid.SetCol(c);
      grid.SetText("");
      grid.SetCellDay(0);
      grid.SetCellKinds({});
      grid.SetCellHolidayName({});
      SetFore(grid, settings[Setting::NumberForeColor]);
      SetBack(grid, settings[Setting::NumberBackColor]);
      if (c == 0) {
        SetFore(grid, settings[Setting::SundayNumberForeColor]);
        SetBack(grid, settings[Setting::SundayNumberBackColor]);
      } else if (c == 6) {
        SetFore(grid, settings[Setting::SaturdayNumberForeColor]);
        SetBack(grid, settings[Setting::SaturdayNumberBackColor]);
      }
    }
  }
}

// The days 1 to 31 that a slot list names, up to its first slot that is not above 0.
using MarkedDays = std::bitset<32>;
MarkedDays MarkedDaysOf(const std::array<int, 501>& slots) {
  MarkedDays days;
  for (int day : slots) {
    if (day <= 0) break;
    if (day < 32) days.set(static_cast<std::size_t>(day));
  }
  return days;
}

// Holiday colours for the law's days off and the day list's holidays. A holiday of the day
// list on a Sunday makes the following day a holiday too (the law has its own substitute
// days): substituteDay carries it to the next day's cell.
void MarkHoliday(MonthGrid& grid, PaintContext& context, const MarkedDays& listHolidays, int day,
                 int& substituteDay) {
  const DayMarks& marks = context.Marks;
  bool listHoliday = day == substituteDay;
  if (listHolidays.test(static_cast<std::size_t>(day))) {
    listHoliday = true;
    if (grid.Col() == 0) substituteDay = day + 1;
  }
  const std::string_view lawName = marks.NationalHolidayNames[static_cast<std::size_t>(day)];
  if (!listHoliday && lawName.empty()) return;
  DayKinds kinds = grid.CellKinds();
  kinds.Holiday = true;
  kinds.ListHoliday = listHoliday;
  grid.SetCellKinds(kinds);
  grid.SetCellHolidayName(lawName);
  SetFore(grid, context.Settings[Setting::HolidayForeColor]);
  SetBack(grid, context.Settings[Setting::HolidayBackColor]);
}

void MarkSpecialDay(MonthGrid& grid, PaintContext& context, const MarkedDays& specialDays,
                    int day) {
  const AppearanceSettings& settings = context.Settings;
  if (!specialDays.test(static_cast<std::size_t>(day))) return;
  // A special day stays one when its colours are switched off.
  DayKinds kinds = grid.CellKinds();
  kinds.SpecialDay = true;
  grid.SetCellKinds(kinds);
  if (settings[Setting::SpecialDayForeOn].SwitchOn())
    SetFore(grid, settings[Setting::SpecialDayForeColor]);
  if (settings[Setting::SpecialDayBackOn].SwitchOn())
    SetBack(grid, settings[Setting::SpecialDayBackColor]);
}

void MarkToday(MonthGrid& grid, PaintContext& context, int year, int month, int day) {
  const CalendarState& calendar = context.Calendar;
  PainterState& painter = context.Painter;
  const bool isToday =
      day == calendar.TodayDay && month == calendar.TodayMonth && year == calendar.TodayYear;
  const bool atTodayPosition = painter.TodayCol == grid.Col() && painter.TodayRow == grid.Row();
  if (!isToday && !atTodayPosition) return;
  grid.SetCellFontUnderline(isToday);
  grid.SetCellFontName(TodayTypeface(context.Settings));
  grid.SetCellFontSize(grid.FontSize);
  if (isToday) {
    DayKinds kinds = grid.CellKinds();
    kinds.Today = true;
    grid.SetCellKinds(kinds);
    painter.TodayCol = grid.Col();
    painter.TodayRow = grid.Row();
  }
}

// February's length follows whether the 29th names a date, so a year without valid dates
// shows 28 days.
void FillMonthTables(PainterState& painter, int year) {
  for (int d = 1; d <= 31; ++d) painter.DayLabel[d] = FullWidthNumber(d);
  for (int m = 1; m <= 12; ++m) painter.MonthDays[m] = DaysInMonth(year, m);
  painter.MonthDays[2] = painter.Feb29Weekday == Sentinel290 ? 28 : 29;
}

void WriteDays(MonthGrid& grid, PaintContext& context, int year, int month) {
  if (month < 1 || month > 12) return;  // no month to show yet
  const int lastDay = context.Painter.MonthDays[month];
  const int firstWeekday = context.Calendar.FirstWeekday[month];
  // The marked days looked up once, so a long day list costs no more per day than a short.
  const MarkedDays listHolidays = MarkedDaysOf(context.Marks.HolidayDays);
  const MarkedDays specialDays = MarkedDaysOf(context.Marks.SpecialDays);
  int substituteDay = 0;
  for (int day = 1; day <= lastDay; ++day) {
    const GridPosition at = CellOfDay(firstWeekday, day);
    grid.SetRow(at.Row);
    grid.SetCol(at.Col);
    grid.SetText(context.Painter.DayLabel[day]);
    grid.SetCellDay(day);
    MarkHoliday(grid, context, listHolidays, day, substituteDay);
    MarkSpecialDay(grid, context, specialDays, day);
    MarkToday(grid, context, year, month, day);
  }
}

}  // namespace

std::optional<int> Nearest16(double value) {
  // Halves go to the even neighbour, so -32768.5 is still in range and 32767.5 is not.
  // The rounding is done here rather than by nearbyint, which would bring a block of the
  // maths library into memory at start-up for this one call.
  if (!(value >= std::numeric_limits<std::int16_t>::min() - 0.5 &&
        value < std::numeric_limits<std::int16_t>::max() + 0.5)) {
    return std::nullopt;
  }
  int whole = static_cast<int>(value);  // towards zero
  const double fraction = value - whole;
  const bool odd = whole % 2 != 0;
  if (fraction > 0.5 || (fraction == 0.5 && odd)) ++whole;
  if (fraction < -0.5 || (fraction == -0.5 && odd)) --whole;
  return whole;
}

double FirstColumnStep(GridKind kind, double windowWidth) {
  switch (kind) {
    case GridKind::YearTate:
      return (windowWidth - 400) / 3 / 7;
    case GridKind::YearYoko:
      return (windowWidth - 2500) / 3 / 7;
    case GridKind::Month:
      break;
  }
  return windowWidth / 7;
}

std::string FullWidthNumber(int n) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string text;
  for (char c : std::to_string(n)) text += kDigits[c - '0'];
  return text;
}

void PaintGrid(GridKind kind, MonthGrid& grid, PaintContext& context, int year, int month,
               double windowWidth, double gridHeight) {
  PainterState& painter = context.Painter;
  FillFirstWeekdays(context.Calendar, year);
  painter.Feb29Weekday = WeekdayOf(NumberText(year) + "/2/29");

  // Sizes: each working value that does not fit keeps the previous one.
  int x = 0;
  if (auto v = Nearest16(FirstColumnStep(kind, windowWidth))) x = *v;
  if (auto v = Nearest16(x * 0.96)) x = *v;
  for (int c = 0; c < MonthGrid::kCols; ++c) grid.SetColWidth(c, x);
  grid.Width = grid.ColWidth(0) * 7 + 50;
  if (auto v = Nearest16(gridHeight / 7)) x = *v;
  if (auto v = Nearest16(x * 0.99)) x = *v;
  for (int r = 0; r < MonthGrid::kRows; ++r) grid.SetRowHeight(r, x);
  grid.Height = grid.RowHeight(0) * 7 + 50;
  grid.FontSize = grid.ColWidth(0) / 40.0;

  WriteHeader(grid, context.Settings);
  grid.Visible = false;
  grid.PaintedYear = year;
  grid.PaintedMonth = month >= 1 && month <= 12 ? std::optional<int>(month) : std::nullopt;
  FillMonthTables(painter, year);
  ClearWeekCells(grid, context.Settings);
  WriteDays(grid, context, year, month);
  grid.Visible = true;
}

void PaintMonth(MonthGrid& grid, PaintContext& context, int year, int month, double windowWidth,
                double gridHeight) {
  PaintGrid(GridKind::Month, grid, context, year, month, windowWidth, gridHeight);
}

}  // namespace zopaku
