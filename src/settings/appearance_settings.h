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

  // A colour for a window, its labels or grid lines. Text that is not a number gives
  // none, and so does an unset value, which keeps the designed colour instead of turning
  // window and labels black before a settings file exists.
  std::optional<std::int32_t> AsWindowColor() const {
    if (IsUnset()) return std::nullopt;
    return AsColor();
  }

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

// Values 5 to 35 of the settings file, by name.
struct AppearanceSettings {
  SettingValue NumberBackColor;           // 5
  SettingValue ShadowColor;               // 6
  SettingValue WeekdayBackColor;          // 7
  SettingValue SelBackColor;              // 8
  SettingValue NumberForeColor;           // 9
  SettingValue WeekdayForeColor;          // 10
  SettingValue SelForeColor;              // 11
  SettingValue GridLineColor;             // 12
  SettingValue FrameColor;                // 13
  SettingValue YearForeColor;             // 14
  SettingValue YearBackColor;             // 15
  SettingValue MonthForeColor;            // 16
  SettingValue MonthBackColor;            // 17
  SettingValue FormBackColor;             // 18
  SettingValue SundayWeekdayForeColor;    // 19
  SettingValue SundayWeekdayBackColor;    // 20
  SettingValue SaturdayWeekdayForeColor;  // 21
  SettingValue SaturdayWeekdayBackColor;  // 22
  SettingValue SundayNumberForeColor;     // 23
  SettingValue SundayNumberBackColor;     // 24
  SettingValue SaturdayNumberForeColor;   // 25
  SettingValue SaturdayNumberBackColor;   // 26
  SettingValue HolidayForeColor;          // 27
  SettingValue HolidayBackColor;          // 28
  SettingValue SpecialDayForeColor;       // 29
  SettingValue SpecialDayBackColor;       // 30
  SettingValue SpecialDayForeOn;          // 31
  SettingValue SpecialDayBackOn;          // 32
  SettingValue YearFontGothic;            // 33
  SettingValue MonthFontGothic;           // 34
  SettingValue GridFontGothic;            // 35

  static constexpr int kFirstLine = 5;
  static constexpr int kLastLine = 35;

  // The value of file line n, 5 to 35; nullptr outside.
  SettingValue* Line(int n);
  const SettingValue* Line(int n) const;

  bool operator==(const AppearanceSettings&) const = default;
};

}  // namespace zopaku
