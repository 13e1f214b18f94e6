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
  if (own != 0) return own;
  return row == 0 ? ForeColorFixed : ForeColor;
}

OleColor MonthGrid::EffectiveBackColor(int row, int col) const {
  const OleColor own = Cell(row, col).BackColor;
  if (own != 0) return own;
  return row == 0 ? BackColorFixed : BackColor;
}

}  // namespace zopaku
