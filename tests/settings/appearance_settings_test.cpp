/*
 * Tests the text forms of appearance settings: parsing decimal integers and single-precision
 * numbers, writing them back as lines, and the three-state SettingValue that holds nothing, a
 * number or raw text. The parse and format functions are checked on hand-picked cases and as round
 * trips, so what FormatIntegerLine or FormatSingleLine writes must parse back to the same value
 * and, for floats, format to the same bytes again. AppearanceSettings is checked for its mapping
 * of line numbers 5 to 35 onto its named values in declaration order.
 */
#include "settings/appearance_settings.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace zopaku {
namespace {

// One parse case: the text and its 32-bit result, or nullopt where the text is no number.
struct NumericCase {
  const char* Name;
  std::string Text;
  std::optional<std::int32_t> Expected;
};

// Fractions round half to even, so 255.5 gives 256 and 254.5 gives 254, and the range is checked
// after rounding, so 2147483646.5 fits while 2147483647.5 does not. Only spaces and tabs count as
// blanks; a line feed, a NUL, an exponent, a hex prefix or a separator makes the text no number.
TEST(ParseNumericText, DecimalNumbersWithBlanksAroundThem) {
  // clang-format off
  const NumericCase cases[] = {
      {"blanks on both sides",         " 255 ",            255},
      {"bare digits",                  "255",              255},
      {"tabs count as blanks",         "\t42\t",           42},
      {"many blanks",                  "    7      ",      7},
      {"leading zeros",                "0000000000000000255", 255},
      {"plus sign",                    "+7",               7},
      {"minus zero",                   "-0",               0},
      {"system colour",                "-2147483633",      -2147483633},
      {"lowest 32-bit",                "-2147483648",      INT32_MIN},
      {"highest 32-bit",               " 2147483647 ",     INT32_MAX},
      {"half up to even",              "255.5",            256},
      {"half down to even",            "254.5",            254},
      {"just over half",               "254.5000001",      255},
      {"just under half",              "255.4999999",      255},
      {"negative half to even",        "-254.5",           -254},
      {"negative half away to even",   "-255.5",           -256},
      {"half of zero",                 "0.5",              0},
      {"one and a half",               "1.5",              2},
      {"fraction only",                ".5",               0},
      {"fraction only above half",     ".51",              1},
      {"point without fraction",       "5.",               5},
      {"fraction rounds into range",   "2147483646.5",     2147483646},
      {"lowest with even half",        "-2147483648.5",    INT32_MIN},
      {"just below the top",           "2147483647.4999",  INT32_MAX},
      // Not numbers:
      {"one above the range",          "2147483648",       std::nullopt},
      {"one below the range",          "-2147483649",      std::nullopt},
      {"half rounds out of range",     "2147483647.5",     std::nullopt},
      {"eleven digits",                "99999999999",      std::nullopt},
      {"exponent",                     "1e3",              std::nullopt},
      {"hexadecimal prefix",           "&HFF",             std::nullopt},
      {"C hexadecimal",                "0xFF",             std::nullopt},
      {"empty",                        "",                 std::nullopt},
      {"blanks only",                  "   ",              std::nullopt},
      {"letters",                      "abc",              std::nullopt},
      {"digits then letters",          "12abc",            std::nullopt},
      {"blank inside",                 "1 2",              std::nullopt},
      {"blank after sign",             "- 5",              std::nullopt},
      {"two signs",                    "--5",              std::nullopt},
      {"point alone",                  ".",                std::nullopt},
      {"sign alone",                   "-",                std::nullopt},
      {"thousands separator",          "1,000",            std::nullopt},
      {"two points",                   "1.2.3",            std::nullopt},
      {"line feed is no blank",        "255\n",            std::nullopt},
      {"NUL byte",                     std::string("25\0", 3), std::nullopt},
  };
  // clang-format on
  for (const NumericCase& c : cases) {
    EXPECT_EQ(ParseNumericText(c.Text), c.Expected) << c.Name;
  }
}

TEST(FormatIntegerLine, BlankOrMinusDigitsAndOneTrailingBlank) {
  // A non-negative number gets a leading blank where a negative one gets its minus, and every line
  // ends in one blank.
  EXPECT_EQ(FormatIntegerLine(0), " 0 ");
  EXPECT_EQ(FormatIntegerLine(1), " 1 ");
  EXPECT_EQ(FormatIntegerLine(0x00FFFFC0), " 16777152 ");
  // 0x8000000F read as a signed 32-bit value is -2147483633, the same system colour value as in
  // the parse table.
  EXPECT_EQ(FormatIntegerLine(static_cast<std::int32_t>(0x8000000F)), "-2147483633 ");
  EXPECT_EQ(FormatIntegerLine(-1), "-1 ");
  EXPECT_EQ(FormatIntegerLine(INT32_MIN), "-2147483648 ");
  EXPECT_EQ(FormatIntegerLine(INT32_MAX), " 2147483647 ");
}

TEST(FormatIntegerLine, ReadsBackAsTheSameNumber) {
  // The counter is 64-bit so that stepping by 65521 past INT32_MAX ends the loop instead of
  // overflowing.
  for (std::int64_t v = INT32_MIN; v <= INT32_MAX; v += 65521) {
    const auto value = static_cast<std::int32_t>(v);
    EXPECT_EQ(ParseNumericText(FormatIntegerLine(value)), value);
  }
}

// The expected readings of one SettingValue as a colour, a switch and a typeface choice, plus the
// text it writes back.
struct StateCase {
  const char* Name;
  SettingValue Value;
  std::optional<std::int32_t> Color;
  bool Switch;
  bool Mincho;
  std::string Written;
};

// The colour rounds to the nearest integer, but the switch needs a value of exactly 1 and Mincho
// exactly 0, so 0.5 gives colour 0 yet not Mincho. Unset counts as 0, and text that is no number
// at all turns both the switch and Mincho on, while "2147483648" is numeric but out of range and
// turns neither on. Numbers are written through FormatIntegerLine, and text is written exactly as
// given.
TEST(SettingValue, EveryUseOfTheThreeStates) {
  // clang-format off
  const StateCase cases[] = {
      // name                         value                                    colour         switch mincho written
      {"unset",                       SettingValue(),                          0,             false, true,  ""},
      {"number 0",                    SettingValue::FromNumber(0),             0,             false, true,  " 0 "},
      {"number 1",                    SettingValue::FromNumber(1),             1,             true,  false, " 1 "},
      {"number 2",                    SettingValue::FromNumber(2),             2,             false, false, " 2 "},
      {"number light cyan",           SettingValue::FromNumber(0x00FFFFC0),    0x00FFFFC0,    false, false, " 16777152 "},
      {"number system colour",        SettingValue::FromNumber(-2147483633),   -2147483633,   false, false, "-2147483633 "},
      {"text with blanks",            SettingValue::FromText(" 255 "),         255,           false, false, " 255 "},
      {"text bare 1",                 SettingValue::FromText("1"),             1,             true,  false, "1"},
      {"text 0 with blanks",          SettingValue::FromText(" 0 "),           0,             false, true,  " 0 "},
      {"text fraction to 2",          SettingValue::FromText("1.5"),           2,             false, false, "1.5"},
      {"text 1.0 is 1",               SettingValue::FromText(" 1.0 "),         1,             true,  false, " 1.0 "},
      {"text -0 is 0",                SettingValue::FromText("-0"),            0,             false, true,  "-0"},
      {"text half: colour 0, not 0",  SettingValue::FromText("0.5"),           0,             false, false, "0.5"},
      {"text 0.6: colour 1, not 1",   SettingValue::FromText("0.6"),           1,             false, false, "0.6"},
      {"text letters",                SettingValue::FromText("abc"),           std::nullopt,  true,  true,  "abc"},
      {"text empty line",             SettingValue::FromText(""),              std::nullopt,  true,  true,  ""},
      {"text beyond 32 bits",         SettingValue::FromText("2147483648"),    std::nullopt,  false, false, "2147483648"},
      {"text exponent",               SettingValue::FromText("1e0"),           std::nullopt,  true,  true,  "1e0"},
  };
  // clang-format on
  for (const StateCase& c : cases) {
    EXPECT_EQ(c.Value.AsColor(), c.Color) << c.Name;
    EXPECT_EQ(c.Value.SwitchOn(), c.Switch) << c.Name;
    EXPECT_EQ(c.Value.TypefaceIsMincho(), c.Mincho) << c.Name;
    EXPECT_EQ(c.Value.WrittenForm(), c.Written) << c.Name;
  }
}

TEST(SettingValue, KeepsTextBytesExactly) {
  // The explicit length of 7 keeps the NUL and the byte after it; the string also carries bytes
  // above 0x7F, a tab and a line feed.
  const std::string raw("\x82\xa0 1\t\n\0x", 7);
  const SettingValue value = SettingValue::FromText(raw);
  ASSERT_TRUE(value.IsText());
  EXPECT_EQ(*value.Text(), raw);
  EXPECT_EQ(value.WrittenForm(), raw);
  // Although the text contains the digit 1, its other bytes make it no number.
  EXPECT_FALSE(value.Numeric().has_value());
}

TEST(SettingValue, StatesAreDistinct) {
  EXPECT_TRUE(SettingValue().IsUnset());
  EXPECT_TRUE(SettingValue::FromNumber(255).IsNumber());
  EXPECT_TRUE(SettingValue::FromText("").IsText());
  // Unset and empty text differ even though both write an empty line, and a number differs from
  // text of the same value; only Numeric() treats them alike.
  EXPECT_NE(SettingValue(), SettingValue::FromText(""));
  EXPECT_NE(SettingValue::FromNumber(255), SettingValue::FromText(" 255 "));
  EXPECT_EQ(SettingValue::FromNumber(255).Numeric(), SettingValue::FromText(" 255 ").Numeric());
}

TEST(AppearanceSettings, LineNumbersReachTheNamedValues) {
  AppearanceSettings settings;
  // Line numbers start at 5, and lines below 5 or above 35 give nullptr.
  EXPECT_EQ(settings.Line(5), &settings[Setting::NumberBackColor]);
  EXPECT_EQ(settings.Line(8), &settings[Setting::SelBackColor]);
  EXPECT_EQ(settings.Line(11), &settings[Setting::SelForeColor]);
  EXPECT_EQ(settings.Line(18), &settings[Setting::FormBackColor]);
  EXPECT_EQ(settings.Line(19), &settings[Setting::SundayWeekdayForeColor]);
  EXPECT_EQ(settings.Line(31), &settings[Setting::SpecialDayForeOn]);
  EXPECT_EQ(settings.Line(32), &settings[Setting::SpecialDayBackOn]);
  EXPECT_EQ(settings.Line(33), &settings[Setting::YearFontGothic]);
  EXPECT_EQ(settings.Line(35), &settings[Setting::GridFontGothic]);
  EXPECT_EQ(settings.Line(4), nullptr);
  EXPECT_EQ(settings.Line(36), nullptr);
  EXPECT_EQ(settings.Line(0), nullptr);

  // Every line its own value, in the order the fields are declared.
  std::set<const SettingValue*> seen;
  for (int n = 5; n <= 35; ++n) {
    // std::as_const makes the call use the const overload of Line.
    const SettingValue* value = std::as_const(settings).Line(n);
    ASSERT_NE(value, nullptr) << n;
    EXPECT_TRUE(seen.insert(value).second) << n;
    // The test expects the values to form one contiguous run of SettingValue in line order, so
    // line n is the (n - 5)th value after NumberBackColor.
    EXPECT_EQ(value, &settings[Setting::NumberBackColor] + (n - 5)) << n;
  }
}

TEST(ParseSingleText, GeometryNumbers) {
  // Values round to the nearest float, so 16777217, which has no float of its own, becomes
  // 16777216, and a tiny value underflows to 0; a value beyond float's range, inf, nan and
  // exponents give nullopt.
  EXPECT_EQ(ParseSingleText(" 1992 "), 1992.0f);
  EXPECT_EQ(ParseSingleText("1234.5"), 1234.5f);
  EXPECT_EQ(ParseSingleText("-120 "), -120.0f);
  EXPECT_EQ(ParseSingleText("0.1"), 0.1f);
  EXPECT_EQ(ParseSingleText("16777217"), 16777216.0f);  // nearest float
  EXPECT_EQ(ParseSingleText("0." + std::string(60, '0') + "1"), 0.0f);
  EXPECT_EQ(ParseSingleText("1" + std::string(50, '0')), std::nullopt);  // beyond float
  EXPECT_EQ(ParseSingleText("1e3"), std::nullopt);
  EXPECT_EQ(ParseSingleText(""), std::nullopt);
  EXPECT_EQ(ParseSingleText("abc"), std::nullopt);
  EXPECT_EQ(ParseSingleText("inf"), std::nullopt);
  EXPECT_EQ(ParseSingleText("nan"), std::nullopt);
}

TEST(ParseSingleText, WholeNumbersReadExactly) {
  // Whole numbers up to 16777215 are exact in float, so these must read back with no rounding.
  const std::pair<const char*, float> cases[] = {
      {"0", 0.0f},
      {"0009999999", 9999999.0f},
      {"12.000", 12.0f},
      {"+5", 5.0f},
      {"8388609", 8388609.0f},
      {"16777215", 16777215.0f},
      {"-9999999", -9999999.0f},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseSingleText(text), value) << text;
  // The sign of -0 survives parsing, even though FormatSingleLine later writes it as " 0 ".
  EXPECT_TRUE(std::signbit(*ParseSingleText("-0")));
}

TEST(FormatSingleLine, AtMostSevenSignificantDigits) {
  // Up to seven significant digits are written with no exponent, even for 1e10, and whole numbers
  // longer than seven digits are written out in full; NaN and infinity give an empty line.
  EXPECT_EQ(FormatSingleLine(1992.0f), " 1992 ");
  EXPECT_EQ(FormatSingleLine(1234.5f), " 1234.5 ");
  EXPECT_EQ(FormatSingleLine(-120.0f), "-120 ");
  EXPECT_EQ(FormatSingleLine(0.0f), " 0 ");
  EXPECT_EQ(FormatSingleLine(-0.0f), " 0 ");
  EXPECT_EQ(FormatSingleLine(0.1f), " 0.1 ");
  EXPECT_EQ(FormatSingleLine(1.0f / 3.0f), " 0.3333333 ");
  EXPECT_EQ(FormatSingleLine(9600.25f), " 9600.25 ");
  EXPECT_EQ(FormatSingleLine(1e10f), " 10000000000 ");
  // 7 digits would read back as 12345680: the exact whole number instead.
  EXPECT_EQ(FormatSingleLine(12345678.0f), " 12345678 ");
  EXPECT_EQ(FormatSingleLine(std::nanf("")), "");
  EXPECT_EQ(FormatSingleLine(INFINITY), "");
}

TEST(FormatSingleLine, WrittenValuesReadBackAndWriteTheSameBytes) {
  // A spread of finite float bit patterns, both signs, subnormals included.
  for (std::uint64_t bits = 0; bits < 0x7F800000u; bits += 104729) {
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits) | sign);
      const std::string line = FormatSingleLine(value);
      // Even the shortest line has a sign place, one digit and the trailing blank.
      ASSERT_GE(line.size(), 3u);
      EXPECT_EQ(line.find('e'), std::string::npos) << line;
      const std::optional<float> back = ParseSingleText(line);
      ASSERT_TRUE(back.has_value()) << line;
      // Formatting the read-back value must give the same bytes, so a file that is rewritten again
      // and again does not drift.
      EXPECT_EQ(FormatSingleLine(*back), line);
      if (std::trunc(value) == value) {
        EXPECT_EQ(*back, value) << line;  // -0 reads back as 0, which compares equal
      } else {
        // Off by less than one unit in the seventh significant digit at most.
        EXPECT_LE(std::fabs(*back - value), std::fabs(value) * 1e-6f) << line;
      }
    }
  }
}

TEST(FormatSingleLine, TwipValuesAndHalvesStayExact) {
  // Whole numbers and halves in this range are exact in float, so each must be written with no
  // rounding: 7 gives " 7 " and -7 - 0.5 gives "-7.5 ".
  for (int twips = 0; twips <= 100000; twips += 7) {
    const std::string digits = std::to_string(twips);
    EXPECT_EQ(FormatSingleLine(static_cast<float>(twips)), " " + digits + " ");
    EXPECT_EQ(FormatSingleLine(static_cast<float>(-twips) - 0.5f), "-" + digits + ".5 ");
  }
}

}  // namespace
}  // namespace zopaku
