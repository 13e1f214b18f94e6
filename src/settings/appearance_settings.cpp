#include "settings/appearance_settings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace zopaku {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a numeric text; both the colour lines and the geometry lines are read
// through this one grammar.
struct DecimalText {
  bool Negative = false;
  std::string_view IntDigits;   // leading zeros removed
  std::string_view FracDigits;  // as written
};

std::optional<DecimalText> ScanDecimal(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  DecimalText result;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    result.Negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  std::string_view intDigits = text.substr(0, i);
  std::string_view fracDigits;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (i != text.size() || (intDigits.empty() && fracDigits.empty())) return std::nullopt;
  while (!intDigits.empty() && intDigits.front() == '0') intDigits.remove_prefix(1);
  result.IntDigits = intDigits;
  result.FracDigits = fracDigits;
  return result;
}

}  // namespace

std::optional<std::int32_t> ParseNumericText(const std::string& text) {
  const std::optional<DecimalText> decimal = ScanDecimal(text);
  if (!decimal) return std::nullopt;
  // Eleven significant digits already exceed the 32-bit range even after rounding.
  if (decimal->IntDigits.size() > 10) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : decimal->IntDigits) magnitude = magnitude * 10 + (c - '0');

  // Round to the nearest integer from the exact decimal digits, halves to even.
  const std::string_view frac = decimal->FracDigits;
  if (!frac.empty()) {
    bool roundUp = false;
    if (frac[0] > '5') {
      roundUp = true;
    } else if (frac[0] == '5') {
      const bool moreThanHalf = frac.substr(1).find_first_not_of('0') != std::string_view::npos;
      roundUp = moreThanHalf || magnitude % 2 != 0;
    }
    if (roundUp) ++magnitude;
  }

  const std::int64_t value = decimal->Negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::string FormatIntegerLine(std::int32_t value) {
  const std::int64_t wide = value;
  std::string line = wide < 0 ? "-" : " ";
  line += std::to_string(wide < 0 ? -wide : wide);
  line += ' ';
  return line;
}

std::optional<float> ParseSingleText(const std::string& text) {
  const std::optional<DecimalText> decimal = ScanDecimal(text);
  if (!decimal) return std::nullopt;
  // A whole number below 2^24 is exact as a float. Window positions and sizes are written
  // as whole twips, so start-up reads them here without the general conversion.
  if (decimal->IntDigits.size() <= 7 &&
      decimal->FracDigits.find_first_not_of('0') == std::string_view::npos) {
    std::int32_t whole = 0;
    for (char c : decimal->IntDigits) whole = whole * 10 + (c - '0');
    const float magnitude = static_cast<float>(whole);
    return decimal->Negative ? -magnitude : magnitude;
  }
  std::string plain;
  if (decimal->Negative) plain += '-';
  plain += decimal->IntDigits.empty() ? std::string_view("0") : decimal->IntDigits;
  if (!decimal->FracDigits.empty()) {
    plain += '.';
    plain += decimal->FracDigits;
  }
  float value = 0.0f;
  const char* end = plain.data() + plain.size();
  const std::from_chars_result parsed =
      std::from_chars(plain.data(), end, value, std::chars_format::fixed);
  if (parsed.ptr != end) return std::nullopt;
  if (parsed.ec == std::errc::result_out_of_range) {
    // Too small to represent is as good as zero; too large is no number.
    if (!decimal->IntDigits.empty()) return std::nullopt;
    return decimal->Negative ? -0.0f : 0.0f;
  }
  if (parsed.ec != std::errc()) return std::nullopt;
  return value;
}

namespace {

std::optional<float> ReadBack(const std::string& digits) {
  float back = 0.0f;
  const char* end = digits.data() + digits.size();
  const std::from_chars_result parsed =
      std::from_chars(digits.data(), end, back, std::chars_format::fixed);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return back;
}

// value > 0, finite: the plain decimal form with 7 significant digits, trailing zeros of
// the fraction and a bare decimal point removed.
std::string SevenDigitForm(float value) {
  char buffer[32];
  const std::to_chars_result written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
  const int intCount = exponent + 1;  // digits before the decimal point
  const int digitCount = static_cast<int>(digits.size());
  std::string plain;
  if (intCount <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-intCount), '0') + digits;
  } else if (intCount >= digitCount) {
    plain = digits + std::string(static_cast<std::size_t>(intCount - digitCount), '0');
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(intCount)) + "." +
            digits.substr(static_cast<std::size_t>(intCount));
  }
  if (plain.find('.') != std::string::npos) {
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
  }
  return plain;
}

}  // namespace

std::string FormatSingleLine(float value) {
  if (!std::isfinite(value)) return std::string();
  const float magnitude = std::fabs(value);
  std::string digits;
  // Whole twips, as the program writes them: the digits of the integer, which is what the
  // general path below gives for every whole number below 2^24.
  const std::int32_t whole = magnitude < 16777216.0f ? static_cast<std::int32_t>(magnitude) : -1;
  if (static_cast<float>(whole) == magnitude) {
    digits = std::to_string(whole);
  } else {
    digits = SevenDigitForm(magnitude);
    // Seven digits may name a neighbouring float. Accept that for a fraction as long as
    // the neighbour prints the same again, so a rewritten file keeps its bytes; a whole
    // number (or a fraction whose neighbour would print differently) gets the fewest
    // digits that read back exactly.
    const std::optional<float> back = ReadBack(digits);
    const bool exact = back && *back == magnitude;
    const bool stable = back && SevenDigitForm(*back) == digits;
    if (!exact && (!stable || std::trunc(magnitude) == magnitude)) {
      char buffer[64];
      const std::to_chars_result written =
          std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
      digits.assign(buffer, written.ptr);
    }
  }
  return (value < 0.0f ? "-" : " ") + digits + " ";
}

SettingValue SettingValue::FromText(std::string raw) {
  SettingValue setting;
  setting.value_ = std::move(raw);
  return setting;
}

SettingValue SettingValue::FromNumber(std::int32_t number) {
  SettingValue setting;
  setting.value_ = number;
  return setting;
}

std::optional<std::int32_t> SettingValue::Numeric() const {
  if (const std::int32_t* number = std::get_if<std::int32_t>(&value_)) return *number;
  if (const std::string* text = Text()) return ParseNumericText(*text);
  return std::nullopt;
}

// The three states meet every use here and nowhere else.

std::optional<std::int32_t> SettingValue::AsColor() const {
  if (IsUnset()) return 0;
  return Numeric();
}

// Whether a number or numeric text equals the small whole number k exactly: the switch
// and typeface tests compare the value as it stands, without the colours' rounding or
// their 32-bit range. nullopt for text that is not a number.
std::optional<bool> SettingValue::Equals(int k) const {
  if (const std::int32_t* number = std::get_if<std::int32_t>(&value_)) return *number == k;
  const std::string* text = Text();
  if (text == nullptr) return std::nullopt;
  const std::optional<DecimalText> decimal = ScanDecimal(*text);
  if (!decimal) return std::nullopt;
  const bool whole = decimal->FracDigits.find_first_not_of('0') == std::string_view::npos;
  const std::string_view digits = decimal->IntDigits.empty() ? "0" : decimal->IntDigits;
  const bool negative = decimal->Negative && digits != "0";
  return whole && !negative && digits == std::to_string(k);
}

bool SettingValue::SwitchOn() const {
  if (IsUnset()) return false;
  return Equals(1).value_or(true);
}

bool SettingValue::TypefaceIsMincho() const {
  if (IsUnset()) return true;
  return Equals(0).value_or(true);
}

std::string SettingValue::WrittenForm() const {
  if (const std::int32_t* number = std::get_if<std::int32_t>(&value_)) {
    return FormatIntegerLine(*number);
  }
  if (const std::string* text = Text()) return *text;
  return std::string();
}

namespace {

constexpr unsigned kMain = kReachesMainWindow;
constexpr unsigned kBoth = kReachesMainWindow | kReachesYearViews;
constexpr unsigned kCells = kReachesCells;

}  // namespace

// The designed colours are those of the main window as it is built: the grid in the
// desktop's window colours, the labels in blue and a green dark enough to read on their
// light grey (a bright green there stands 1.04:1), the windows in the button face.
// clang-format off
const std::array<SettingLine, kSettingLineCount> kSettingLines = {{
    {Setting::Left,                     SettingKind::Geometry, 0,               kMain},
    {Setting::Top,                      SettingKind::Geometry, 0,               kMain},
    {Setting::Height,                   SettingKind::Geometry, 0,               kMain},
    {Setting::Width,                    SettingKind::Geometry, 0,               kMain},
    {Setting::NumberBackColor,          SettingKind::Colour,   SystemColor(5),  kMain | kCells},
    {Setting::ShadowColor,              SettingKind::Colour,   0x00FFFFC0,      kBoth},
    {Setting::WeekdayBackColor,         SettingKind::Colour,   SystemColor(15), kMain},
    {Setting::SelBackColor,             SettingKind::Colour,   SystemColor(13), kMain},
    {Setting::NumberForeColor,          SettingKind::Colour,   SystemColor(8),  kMain | kCells},
    {Setting::WeekdayForeColor,         SettingKind::Colour,   SystemColor(18), kMain},
    {Setting::SelForeColor,             SettingKind::Colour,   SystemColor(14), kMain},
    {Setting::GridLineColor,            SettingKind::Colour,   0x00C0C0C0,      kBoth},
    {Setting::FrameColor,               SettingKind::Colour,   SystemColor(15), kBoth},
    {Setting::YearForeColor,            SettingKind::Colour,   0x00FF0000,      kBoth},
    {Setting::YearBackColor,            SettingKind::Colour,   0x00E0E0E0,      kBoth},
    {Setting::MonthForeColor,           SettingKind::Colour,   0x00006400,      kBoth},
    {Setting::MonthBackColor,           SettingKind::Colour,   0x00E0E0E0,      kBoth},
    {Setting::FormBackColor,            SettingKind::Colour,   SystemColor(15), kBoth},
    {Setting::SundayWeekdayForeColor,   SettingKind::Colour,   0,               kCells},
    {Setting::SundayWeekdayBackColor,   SettingKind::Colour,   0,               kCells},
    {Setting::SaturdayWeekdayForeColor, SettingKind::Colour,   0,               kCells},
    {Setting::SaturdayWeekdayBackColor, SettingKind::Colour,   0,               kCells},
    {Setting::SundayNumberForeColor,    SettingKind::Colour,   0,               kCells},
    {Setting::SundayNumberBackColor,    SettingKind::Colour,   0,               kCells},
    {Setting::SaturdayNumberForeColor,  SettingKind::Colour,   0,               kCells},
    {Setting::SaturdayNumberBackColor,  SettingKind::Colour,   0,               kCells},
    {Setting::HolidayForeColor,         SettingKind::Colour,   0,               kCells},
    {Setting::HolidayBackColor,         SettingKind::Colour,   0,               kCells},
    {Setting::SpecialDayForeColor,      SettingKind::Colour,   0,               kCells},
    {Setting::SpecialDayBackColor,      SettingKind::Colour,   0,               kCells},
    {Setting::SpecialDayForeOn,         SettingKind::Switch,   1,               kCells},
    {Setting::SpecialDayBackOn,         SettingKind::Switch,   1,               kCells},
    {Setting::YearFontGothic,           SettingKind::Typeface, 0,               kMain},
    {Setting::MonthFontGothic,          SettingKind::Typeface, 0,               kMain},
    {Setting::GridFontGothic,           SettingKind::Typeface, 0,               kMain | kCells},
}};
// clang-format on

SettingValue* AppearanceSettings::Line(int n) {
  if (n < kFirstValueLine || n > kSettingLineCount) return nullptr;
  return &values_[static_cast<std::size_t>(n - 1)];
}

const SettingValue* AppearanceSettings::Line(int n) const {
  if (n < kFirstValueLine || n > kSettingLineCount) return nullptr;
  return &values_[static_cast<std::size_t>(n - 1)];
}

OleColor AppearanceSettings::ShownColour(Setting colour) const {
  const int line = LineOf(colour);
  const SettingValue& value = (*this)[colour];
  const bool applied = line >= kFirstValueLine && line <= kLastWindowColourLine &&
                       !ReadNotApplied[static_cast<std::size_t>(line)];
  if (applied) {
    if (const std::optional<std::int32_t> number = value.Numeric()) return *number;
  }
  return LineInfo(colour).Designed;
}

bool AppearanceSettings::SetOption(int line, std::int32_t number) {
  SettingValue* value = Line(line);
  if (value == nullptr) return false;
  *value = SettingValue::FromNumber(number);
  if (line <= kLastWindowColourLine) ReadNotApplied[static_cast<std::size_t>(line)] = false;
  return true;
}

}  // namespace zopaku
