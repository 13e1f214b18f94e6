#pragma once

#include <string>

#include "views/month_grid.h"

namespace zopaku {

// The month grid in words, for those who hear the grid rather than see it. Everything
// here reads what the painter left in the grid; nothing is worked out again.

// The weekday of a grid column (0 = Sunday) in full: "日曜日" to "土曜日"; empty outside 0..6.
std::string WeekdayWords(int col);

// A date with its weekday: "2026年12月13日 日曜日".
std::string DateWords(int year, int month, int day, int col);

// The month the grid shows: "2026年12月"; empty before a month has been painted.
std::string GridMonthWords(const MonthGrid& grid);

// What a cell says: the weekday in full in the header row, the date with its weekday in a
// cell that shows a day, nothing in a cell that shows none.
std::string CellWords(const MonthGrid& grid, int row, int col);

// What the day in a cell is, joined by "、": the law's name for it ("海の日", "振替休日"),
// "祝祭日" for a holiday of the user's day list, "特定日", "今日", in that order; empty for
// a plain day, a header cell or an empty cell.
std::string CellKindWords(const MonthGrid& grid, int row, int col);

// The tool tip of a cell: the date with its weekday in short and what the day is,
// "2026年7月20日（月） 海の日"; empty where CellWords is empty or in the header.
std::string CellToolTipWords(const MonthGrid& grid, int row, int col);

// Whether two grids say the same: the same month, and in every cell the same text, day and
// kinds. Colours, fonts and sizes do not count.
bool SaySame(const MonthGrid& a, const MonthGrid& b);

}  // namespace zopaku
