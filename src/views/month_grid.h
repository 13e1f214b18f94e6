#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/appearance_settings.h"

namespace zopaku {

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

  // Grid-wide colours, designed as the settings' lines 5 to 13; 0 is black here and values
  // read back as set.
  OleColor BackColor = DesignedColour(Setting::NumberBackColor);
  OleColor ForeColor = DesignedColour(Setting::NumberForeColor);
  OleColor BackColorFixed = DesignedColour(Setting::WeekdayBackColor);
  OleColor ForeColorFixed = DesignedColour(Setting::WeekdayForeColor);
  OleColor BackColorSel = DesignedColour(Setting::SelBackColor);
  OleColor ForeColorSel = DesignedColour(Setting::SelForeColor);
  OleColor BackColorBkg = DesignedColour(Setting::ShadowColor);
  OleColor GridColor = DesignedColour(Setting::GridLineColor);
  OleColor GridColorFixed = DesignedColour(Setting::FrameColor);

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

// Sets a grid's colours from the colours the settings show, each line 5 to 13 only where
// it reaches the window (kReachesMainWindow or kReachesYearViews) the grid is in.
void ApplyGridColours(MonthGrid& grid, const AppearanceSettings& settings, SettingReach window);

}  // namespace zopaku
