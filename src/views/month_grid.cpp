/*
 * Keeps the month grid's cells, sizes and standard colours, and the arithmetic that places days in
 * its rows 1 to 6. CellOfDay and DayOfCell share LeadingCells, so a month placed by one is read
 * back by the other. Cell properties go through the current cell set by SetRow and SetCol, and a
 * cell's own colour of 0 falls back to the grid's standard one for its row. ApplyGridColours
 * copies setting colours into the grid-wide fields through a table of member pointers.
 */
#include "views/month_grid.h"

namespace zopaku {

namespace {
// A new grid's columns and rows before anything sizes them, in twips.
constexpr int kInitialColWidth = 600;
constexpr int kInitialRowHeight = 240;
}  // namespace

MonthGrid::MonthGrid() {
  colWidths_.fill(kInitialColWidth);
  rowHeights_.fill(kInitialRowHeight);
}

bool MonthGrid::SetRow(int row) {
  if (row < 0 || row >= kRows) return false;
  row_ = row;
  return true;
}

bool MonthGrid::SetCol(int col) {
  if (col < 0 || col >= kCols) return false;
  col_ = col;
  return true;
}

bool MonthGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= kCols) return false;
  colWidths_[col] = twips;
  return true;
}

bool MonthGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= kRows) return false;
  rowHeights_[row] = twips;
  return true;
}

OleColor MonthGrid::EffectiveForeColor(int row, int col) const {
  const OleColor own = Cell(row, col).ForeColor;
  // Since 0 marks no colour of its own, a cell coloured 0 draws in the standard colour of its row.
  if (own != 0) return own;
  return row == 0 ? ForeColorFixed : ForeColor;
}

OleColor MonthGrid::EffectiveBackColor(int row, int col) const {
  const OleColor own = Cell(row, col).BackColor;
  if (own != 0) return own;
  return row == 0 ? BackColorFixed : BackColor;
}

namespace {

// Cells before day 1, counted from row 1 column 0.
int LeadingCells(int firstWeekday) {
  // An out-of-range weekday counts a whole row of leading cells, putting day 1 at row 2, column 0.
  return firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday - 1 : MonthGrid::kCols;
}

}  // namespace

GridPosition CellOfDay(int firstWeekday, int day) {
  // E.g. firstWeekday 4, day 10: index 3 + 9 = 12, giving row 2, column 5.
  const int index = LeadingCells(firstWeekday) + day - 1;
  return {1 + index / MonthGrid::kCols, index % MonthGrid::kCols};
}

int DayOfCell(int firstWeekday, int lastDay, GridPosition cell) {
  if (cell.Row < 1 || cell.Row >= MonthGrid::kRows || cell.Col < 0 ||
      cell.Col >= MonthGrid::kCols) {
    return 0;
  }
  // The reverse of CellOfDay: row 2, column 5 with firstWeekday 4 gives 7 + 5 - 3 + 1 = 10; cells
  // before day 1 or after lastDay give 0.
  const int day = (cell.Row - 1) * MonthGrid::kCols + cell.Col - LeadingCells(firstWeekday) + 1;
  return day >= 1 && day <= lastDay ? day : 0;
}

void ApplyGridColours(MonthGrid& grid, const AppearanceSettings& settings, SettingReach window) {
  struct GridColour {
    Setting Line;
    OleColor MonthGrid::*Colour;
  };
  static constexpr GridColour kGridColours[] = {
      {Setting::NumberBackColor, &MonthGrid::BackColor},
      {Setting::ShadowColor, &MonthGrid::BackColorBkg},
      {Setting::WeekdayBackColor, &MonthGrid::BackColorFixed},
      {Setting::SelBackColor, &MonthGrid::BackColorSel},
      {Setting::NumberForeColor, &MonthGrid::ForeColor},
      {Setting::WeekdayForeColor, &MonthGrid::ForeColorFixed},
      {Setting::SelForeColor, &MonthGrid::ForeColorSel},
      {Setting::GridLineColor, &MonthGrid::GridColor},
      {Setting::FrameColor, &MonthGrid::GridColorFixed},
  };
  for (const GridColour& c : kGridColours) {
    // A colour whose line does not reach this window leaves the grid's field as it was.
    if (LineInfo(c.Line).Reaches & window) grid.*c.Colour = settings.ShownColour(c.Line);
  }
}

}  // namespace zopaku
