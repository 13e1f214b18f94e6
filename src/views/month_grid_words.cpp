/*
 * Turns what the painter stored in a month grid into Japanese words for each cell and for the
 * month shown, and compares two grids by those words. Every function reads only the stored painted
 * year and month and each cell's day number, kinds and holiday name. No date is worked out again.
 * CellWords and CellToolTipWords build on DateWords and CellKindWords, and SaySame compares the
 * same stored fields over every cell.
 */
#include "views/month_grid_words.h"

namespace zopaku {

std::string WeekdayWords(int col) {
  static const char* const kWeekdays[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                          "木曜日", "金曜日", "土曜日"};
  // The bounds check guards the table index, so a column outside the grid gives an empty string.
  if (col < 0 || col >= MonthGrid::kCols) return {};
  return kWeekdays[col];
}

std::string DateWords(int year, int month, int day, int col) {
  // No checks are made here: DateWords(2026, 12, 13, 0) gives "2026年12月13日 日曜日", while a bad
  // column leaves the date followed by a lone space.
  return std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) + "日 " +
         WeekdayWords(col);
}

std::string GridMonthWords(const MonthGrid& grid) {
  if (!grid.PaintedYear || !grid.PaintedMonth) return {};
  return std::to_string(*grid.PaintedYear) + "年" + std::to_string(*grid.PaintedMonth) + "月";
}

std::string CellWords(const MonthGrid& grid, int row, int col) {
  if (row < 0 || row >= MonthGrid::kRows || col < 0 || col >= MonthGrid::kCols) return {};
  // The header row needs no painted month, so it is answered before the month is checked.
  if (row == 0) return WeekdayWords(col);
  const int day = grid.Cell(row, col).Day;
  // A day of 0 or less is how a cleared week cell reads, and a grid with no painted month has no
  // date to give.
  if (day <= 0 || !grid.PaintedYear || !grid.PaintedMonth) return {};
  return DateWords(*grid.PaintedYear, *grid.PaintedMonth, day, col);
}

std::string CellKindWords(const MonthGrid& grid, int row, int col) {
  if (row < 1 || row >= MonthGrid::kRows || col < 0 || col >= MonthGrid::kCols) return {};
  const GridCell& cell = grid.Cell(row, col);
  if (cell.Day <= 0) return {};
  std::string words;
  // Each call appends one word when its condition holds, putting "、" only between words, so the
  // call order below fixes the order of the words, e.g. "海の日、今日".
  auto add = [&words](bool holds, std::string_view word) {
    if (!holds) return;
    if (!words.empty()) words += "、";
    words += word;
  };
  add(!cell.HolidayName.empty(), cell.HolidayName);
  add(cell.Kinds.ListHoliday, "祝祭日");
  add(cell.Kinds.SpecialDay, "特定日");
  add(cell.Kinds.Today, "今日");
  return words;
}

std::string CellToolTipWords(const MonthGrid& grid, int row, int col) {
  static const char* const kShortWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  if (row < 1 || row >= MonthGrid::kRows || col < 0 || col >= MonthGrid::kCols) return {};
  const int day = grid.Cell(row, col).Day;
  if (day <= 0 || !grid.PaintedYear || !grid.PaintedMonth) return {};
  std::string words = std::to_string(*grid.PaintedYear) + "年" +
                      std::to_string(*grid.PaintedMonth) + "月" + std::to_string(day) + "日（" +
                      kShortWeekdays[col] + "）";
  const std::string kinds = CellKindWords(grid, row, col);
  // The kinds are joined after a single space so that a plain day gets no trailing space.
  if (!kinds.empty()) words += " " + kinds;
  return words;
}

bool SaySame(const MonthGrid& a, const MonthGrid& b) {
  // Two grids that have never been painted both hold no month, so they count as equal here and go
  // on to the cell comparison.
  if (a.PaintedYear != b.PaintedYear || a.PaintedMonth != b.PaintedMonth) return false;
  // The header row is compared as well, starting from row 0.
  for (int r = 0; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      const GridCell& x = a.Cell(r, c);
      const GridCell& y = b.Cell(r, c);
      if (x.Text != y.Text || x.Day != y.Day || !(x.Kinds == y.Kinds) ||
          x.HolidayName != y.HolidayName) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace zopaku
