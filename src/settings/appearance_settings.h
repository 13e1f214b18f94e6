#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace zopaku {

// One value of the settings file's lines 5 to 35: unset, the text of its line
// exactly as read (raw bytes, blanks included), or a number set by the program.
// The rules of how each use reads the three states live here alone.
class SettingValue {
 public:
  SettingValue() = default;  // unset
  static SettingValue FromText(std::string raw);
  static SettingValue FromNumber(std::int32_t number);

  bool IsUnset() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsText() const { return std::holds_alternative<std::string>(value_); }
  bool IsNumber() const { return std::holds_alternative<std::int32_t>(value_); }
  const std::string* Text() const { return std::get_if<std::string>(&value_); }

  // The numeric value of a number or of numeric text; nullopt when unset or not a number.
  std::optional<std::int32_t> Numeric() const;

  // As a colour: 0 when unset, the value when numeric, nullopt (skip the assignment)
  // for text that is not a number.
  std::optional<std::int32_t> AsColor() const;

  // Switch test "equal to 1": unset gives false, text that is not a number gives true.
  bool SwitchOn() const;

  // Typeface test "equal to 0": unset and text that is not a number give true.
  bool TypefaceIsMincho() const;

  // The line as SaveSettings writes it, without the line end.
  std::string WrittenForm() const;

  // Same state and same content: the text " 255 " and the number 255 differ.
  bool operator==(const SettingValue&) const = default;

 private:
  std::optional<bool> Equals(int k) const;

  std::variant<std::monostate, std::string, std::int32_t> value_;
};

// Numeric text: a decimal number with optional blanks (spaces, tabs) around it: an
// optional sign, digits with an optional decimal point and fraction, at least one digit.
// No exponent, no hexadecimal, no thousands separator. A fraction rounds to the nearest
// integer, halves to even; outside the 32-bit range is not a number.
std::optional<std::int32_t> ParseNumericText(const std::string& text);

// A 32-bit integer as the settings file writes it: " 16777152 ", "-2147483633 ".
std::string FormatIntegerLine(std::int32_t value);

// The window geometry lines: the same numeric text read as a single-precision number
// (nearest float, no rounding to an integer); a value beyond the float range is not a
// number.
std::optional<float> ParseSingleText(const std::string& text);

// A single-precision number as the settings file writes it: a blank or "-", the number
// with at most 7 significant digits and no decimal point when whole, one trailing blank
// (" 1992 ", " 1234.5 "). A whole number that 7 digits would change, or a fraction whose
// 7-digit form would print differently once read back, is written with the fewest digits
// that read back exactly. So a line read and written again keeps its bytes, and a whole
// number always reads back unchanged. A value that is no finite number gives an empty
// line, which the next start does not apply.
std::string FormatSingleLine(float value);

// A colour as the settings file and the windows hold it (OLE_COLOR): 0x00BBGGRR for a
// plain colour; with the top bit set, a colour of the desktop's palette, named by the
// index in its low byte (0x8000000F: the button face).
using OleColor = std::int32_t;

inline constexpr OleColor SystemColor(int index) {
  return static_cast<OleColor>(0x80000000u | static_cast<std::uint32_t>(index));
}

// A colour the desktop's palette gives, not a fixed one.
inline constexpr bool IsSystemColor(OleColor color) {
  return (static_cast<std::uint32_t>(color) & 0x80000000u) != 0;
}

// Which of the desktop's colours a system colour names.
inline constexpr int SystemColorIndex(OleColor color) {
  return static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu);
}

// The 35 lines of the settings file, in file order: line n is the setting of index n - 1.
enum class Setting {
  Left,                      // 1   the main window's outer place and size, twips
  Top,                       // 2
  Height,                    // 3
  Width,                     // 4
  NumberBackColor,           // 5   the main grid: day cells' background
  ShadowColor,               // 6   the grids: the area beyond the cells
  WeekdayBackColor,          // 7   the main grid: weekday header background
  SelBackColor,              // 8   the main grid: selection
  NumberForeColor,           // 9   the main grid: day numbers
  WeekdayForeColor,          // 10  the main grid: weekday names
  SelForeColor,              // 11  the main grid: selected text
  GridLineColor,             // 12  the grids: lines between cells
  FrameColor,                // 13  the grids: lines of the header
  YearForeColor,             // 14  the year labels
  YearBackColor,             // 15
  MonthForeColor,            // 16  the month labels
  MonthBackColor,            // 17
  FormBackColor,             // 18  the windows' background
  SundayWeekdayForeColor,    // 19  the painted cells from here on
  SundayWeekdayBackColor,    // 20
  SaturdayWeekdayForeColor,  // 21
  SaturdayWeekdayBackColor,  // 22
  SundayNumberForeColor,     // 23
  SundayNumberBackColor,     // 24
  SaturdayNumberForeColor,   // 25
  SaturdayNumberBackColor,   // 26
  HolidayForeColor,          // 27
  HolidayBackColor,          // 28
  SpecialDayForeColor,       // 29
  SpecialDayBackColor,       // 30
  SpecialDayForeOn,          // 31  switch: special days in their own text colour
  SpecialDayBackOn,          // 32  switch: special days on their own background
  YearFontGothic,            // 33  typeface of the main window's year label
  MonthFontGothic,           // 34  typeface of the main window's month label
  GridFontGothic,            // 35  typeface of the main grid and of today's cells
};

inline constexpr int kSettingLineCount = 35;

constexpr int LineOf(Setting setting) { return static_cast<int>(setting) + 1; }
constexpr Setting SettingOfLine(int line) { return static_cast<Setting>(line - 1); }

enum class SettingKind { Geometry, Colour, Switch, Typeface };

// Where a line's value shows, as bits.
enum SettingReach : unsigned {
  kReachesMainWindow = 1u,  // a control or the grid of the main window
  kReachesYearViews = 2u,   // the same in each year view
  kReachesCells = 4u,       // the painter's colours and typeface of single cells
};

struct SettingLine {
  Setting Name;
  SettingKind Kind;
  // Colours: what the windows show until a value is applied (0 for the cells' colours:
  // no colour of their own). Switches and typefaces: what the options dialog's box shows
  // as designed (1 on, 0 mincho). Geometry: 0, the main window has its own design.
  std::int32_t Designed;
  unsigned Reaches;
};

// Every line of the settings file, in file order.
extern const std::array<SettingLine, kSettingLineCount> kSettingLines;

inline const SettingLine& LineInfo(Setting setting) {
  return kSettingLines[static_cast<std::size_t>(setting)];
}

// The colour a line of 5 to 30 gives before the file or the user sets one.
inline OleColor DesignedColour(Setting colour) { return LineInfo(colour).Designed; }

// The whole appearance: every line of the settings file, and what the load learnt about
// the file. Lines 1 to 4 are the main window's place and size as applied (unset until
// the file sets them or the window tells them); lines 5 to 35 the values as held.
struct AppearanceSettings {
  static constexpr int kFirstValueLine = 5;
  static constexpr int kLastWindowColourLine = 18;

  std::array<std::optional<float>, 4> Geometry{};  // Left, Top, Height, Width

  // Lines 5 to 18 that a file read in part, or read up to a colour that is no number,
  // left read but not applied: the windows keep the designed colour for them, and the
  // file keeps the value read.
  std::array<bool, kLastWindowColourLine + 1> ReadNotApplied{};  // by line
  // The file exists but was not read in full: fewer than 35 lines, too long, or not
  // readable. Its bytes are kept as ZOPAKU.BAK before a save replaces it.
  bool ReadInPart = false;

  SettingValue& operator[](Setting setting) { return values_[static_cast<std::size_t>(setting)]; }
  const SettingValue& operator[](Setting setting) const {
    return values_[static_cast<std::size_t>(setting)];
  }

  // The value of file line n, 5 to 35; nullptr outside.
  SettingValue* Line(int n);
  const SettingValue* Line(int n) const;

  // The colour the windows show for a colour of lines 5 to 18: the value once applied,
  // the designed colour before.
  OleColor ShownColour(Setting colour) const;

  // Whether a typeface line chooses the gothic typeface.
  bool Gothic(Setting typeface) const { return !(*this)[typeface].TypefaceIsMincho(); }

  // A value chosen in the program for line n (5 to 35), applied at once. False, and
  // nothing changed, for other lines.
  bool SetOption(int line, std::int32_t number);

  bool operator==(const AppearanceSettings&) const = default;

 private:
  std::array<SettingValue, kSettingLineCount> values_{};  // lines 1 to 4 unused
};

}  // namespace zopaku
