#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zopaku {

// OLE_COLOR: 0x00BBGGRR for a plain colour, 0x800000nn for system colour nn.
using OleColor = std::int32_t;

inline constexpr OleColor SystemColor(int index) {
  return static_cast<OleColor>(0x80000000u | static_cast<std::uint32_t>(index));
}

// A colour the desktop's palette gives (the top bit set), not a fixed one.
inline constexpr bool IsSystemColor(OleColor color) {
  return (static_cast<std::uint32_t>(color) & 0x80000000u) != 0;
}

inline constexpr const char* kMinchoTypeface = "ＭＳ Ｐ明朝";
inline constexpr const char* kGothicTypeface = "ＭＳ Ｐゴシック";

// The program's two typefaces: the gothic one where a typeface switch is on, the mincho
// one otherwise.
inline constexpr const char* TypefaceName(bool gothic) {
  return gothic ? kGothicTypeface : kMinchoTypeface;
}

// A cell of the month grid; row 0 is the weekday header.
struct GridPosition {
  int Row = 0;
  int Col = 0;
  bool operator==(const GridPosition&) const = default;
};

// Where day 1 to 31 stands in a month whose first day falls on firstWeekday (1 = Sunday,
// column 0): the weeks fill rows 1 to 6. A month whose first day names no weekday
// (Sentinel290) starts in column 0 of row 2.
GridPosition CellOfDay(int firstWeekday, int day);

// The inverse for a month of lastDay days: the day at a cell, or 0 where none stands.
int DayOfCell(int firstWeekday, int lastDay, GridPosition cell);

// What a painted day is besides its number: a holiday (a substitute Monday included), one of
// the user's special days, today's date. Several may hold at once.
struct DayKinds {
  bool Holiday = false;      // drawn as a holiday, by the law or by the day list
  bool ListHoliday = false;  // a holiday of the day list, or the Monday after one on a Sunday
  bool SpecialDay = false;
  bool Today = false;
  bool operator==(const DayKinds&) const = default;
};

struct GridCell {
  std::string Text;
  int Day = 0;  // the day of the painted month the cell shows; 0: none
  DayKinds Kinds;
  std::string_view HolidayName;  // the law's name for the day ("海の日"); empty: none
  OleColor ForeColor = 0;        // 0: the cell has no colour of its own
  OleColor BackColor = 0;
  std::optional<std::string> FontName;  // unset: the grid's font
  std::optional<double> FontSize;
  bool FontUnderline = false;
};

// The month grid: 7 rows by 7 columns, row 0 the fixed weekday header. Cell
// properties act on the current cell chosen by Row and Col. Sizes are twips.
class MonthGrid {
 public:
  static constexpr int kRows = 7;
  static constexpr int kCols = 7;

  MonthGrid();

  // The current cell. Out-of-range values are refused (false) and change nothing.
  bool SetRow(int row);
  bool SetCol(int col);
  int Row() const { return row_; }
  int Col() const { return col_; }

  void SetText(std::string text) { Current().Text = std::move(text); }
  const std::string& Text() const { return Current().Text; }
  void SetCellDay(int day) { Current().Day = day; }
  int CellDay() const { return Current().Day; }
  void SetCellKinds(DayKinds kinds) { Current().Kinds = kinds; }
  DayKinds CellKinds() const { return Current().Kinds; }
  void SetCellHolidayName(std::string_view name) { Current().HolidayName = name; }
  void SetCellForeColor(OleColor color) { Current().ForeColor = color; }
  OleColor CellForeColor() const { return Current().ForeColor; }
  void SetCellBackColor(OleColor color) { Current().BackColor = color; }
  OleColor CellBackColor() const { return Current().BackColor; }
  void SetCellFontName(std::string name) { Current().FontName = std::move(name); }
  std::string CellFontName() const { return Current().FontName.value_or(FontName); }
  void SetCellFontSize(double size) { Current().FontSize = size; }
  double CellFontSize() const { return Current().FontSize.value_or(FontSize); }
  void SetCellFontUnderline(bool underline) { Current().FontUnderline = underline; }
  bool CellFontUnderline() const { return Current().FontUnderline; }

  const GridCell& Cell(int row, int col) const { return cells_.at(row).at(col); }

  // Twips; an index outside 0..6 is refused.
  bool SetColWidth(int col, int twips);
  bool SetRowHeight(int row, int twips);
  int ColWidth(int col) const { return colWidths_.at(col); }
  int RowHeight(int row) const { return rowHeights_.at(row); }

  // The colours a cell is drawn in: its own, or the grid's standard ones.
  OleColor EffectiveForeColor(int row, int col) const;
  OleColor EffectiveBackColor(int row, int col) const;

  // Grid-wide colours; 0 is black here and values read back as set.
  OleColor BackColor = SystemColor(5);        // window background
  OleColor ForeColor = SystemColor(8);        // window text
  OleColor BackColorFixed = SystemColor(15);  // button face
  OleColor ForeColorFixed = SystemColor(18);  // button text
  OleColor BackColorSel = SystemColor(13);    // highlight
  OleColor ForeColorSel = SystemColor(14);    // highlight text
  OleColor BackColorBkg = 0x00FFFFC0;
  OleColor GridColor = 0x00C0C0C0;
  OleColor GridColorFixed = SystemColor(15);

  // The year and month last painted into the grid; unset before the first painting of a
  // month (a painting without a shown month leaves the month unset).
  std::optional<int> PaintedYear;
  std::optional<int> PaintedMonth;

  std::string FontName = kMinchoTypeface;
  double FontSize = 9.0;
  bool FontBold = false;

  // Outer position and size in twips, as last set.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;

  void Move(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }

 private:
  GridCell& Current() { return cells_[row_][col_]; }
  const GridCell& Current() const { return cells_[row_][col_]; }

  std::array<std::array<GridCell, kCols>, kRows> cells_{};
  std::array<int, kCols> colWidths_{};
  std::array<int, kRows> rowHeights_{};
  int row_ = 1;
  int col_ = 0;
};

}  // namespace zopaku
