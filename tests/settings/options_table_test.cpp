#include "settings/options_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zopaku {
namespace {

// Each button sets a colour line of its own; a box, a switch or typeface line.
TEST(ColourButtons, EachColourLineOnce) {
  std::set<int> lines;
  std::set<std::string> names;
  for (const ColourButton& b : kColourButtons) {
    EXPECT_TRUE(lines.insert(b.Line).second) << b.Name;
    EXPECT_TRUE(names.insert(b.Name).second) << b.Name;
    EXPECT_EQ(LineInfo(SettingOfLine(b.Line)).Kind, SettingKind::Colour) << b.Name;
  }
  for (const OptionCheck& c : kOptionChecks) {
    EXPECT_NE(LineInfo(SettingOfLine(c.Line)).Kind, SettingKind::Colour) << c.Name;
  }
  // Every colour the dialog offers: 5 to 30 without the selection colours 8 and 11.
  std::set<int> expected;
  for (int line = 5; line <= 30; ++line) {
    if (line != 8 && line != 11) expected.insert(line);
  }
  EXPECT_EQ(lines, expected);
}

// What each value of lines 31 to 35 shows in its box, by the three-state rules.
TEST(OptionChecks, ValueShownForEachSettingState) {
  struct Case {
    const char* name;
    SettingValue value;
    int switchValue;    // Check4, Check5
    int typefaceValue;  // Check1 to Check3
  };
  // clang-format off
  const Case cases[] = {
      {"unset",                  SettingValue(),                 0, 0},
      {"bare 1",                 SettingValue::FromText("1"),    1, 1},
      {"1 with blanks",          SettingValue::FromText(" 1 "),  1, 1},
      {"1.0",                    SettingValue::FromText("1.0"),  1, 1},
      {"0 with blanks",          SettingValue::FromText(" 0 "),  0, 0},
      {"-0",                     SettingValue::FromText("-0"),   0, 0},
      {"empty line",             SettingValue::FromText(""),     1, 0},
      {"letters count as equal", SettingValue::FromText("abc"),  1, 0},
      {"2 is neither",           SettingValue::FromText(" 2 "),  0, 1},
      {"0.6 is not 1",           SettingValue::FromText("0.6"),  0, 1},
      {"number 1",               SettingValue::FromNumber(1),    1, 1},
      {"number 0",               SettingValue::FromNumber(0),    0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const OptionCheck& check : kOptionChecks) {
      const bool isSwitch = check.Line == 31 || check.Line == 32;
      EXPECT_EQ(CheckValueFor(check, c.value), isSwitch ? c.switchValue : c.typefaceValue)
          << c.name << ", " << check.Name;
    }
  }
}

// The dialog is loaded at every start and its boxes, shown from the values, keep what they
// show where it differs from their design (switches on, typefaces mincho).
TEST(OptionChecks, BoxesKeepWhatTheyShowWhereItDiffersFromTheirDesign) {
  AppearanceSettings settings;
  *settings.Line(33) = SettingValue::FromText("1");    // gothic: differs, kept as 1
  *settings.Line(34) = SettingValue::FromText(" 0 ");  // mincho as designed: stays text
  *settings.Line(32) = SettingValue::FromText("abc");  // on as designed: stays text
  SetCheckValuesAsShown(settings);
  EXPECT_EQ(settings[Setting::SpecialDayForeOn], SettingValue::FromNumber(0));  // unset: off
  EXPECT_EQ(settings[Setting::SpecialDayBackOn], SettingValue::FromText("abc"));
  EXPECT_EQ(settings[Setting::YearFontGothic], SettingValue::FromNumber(1));
  EXPECT_EQ(settings[Setting::MonthFontGothic], SettingValue::FromText(" 0 "));
  EXPECT_TRUE(settings[Setting::GridFontGothic].IsUnset());
  // Shown again, nothing moves.
  const AppearanceSettings once = settings;
  SetCheckValuesAsShown(settings);
  EXPECT_EQ(settings, once);
}

TEST(OptionWords, SwatchesSayTheirSettingAndColour) {
  const ColourButton& form = kColourButtons[0];      // "フォーム"
  const ColourButton& holiday = kColourButtons[20];  // "祝祭日"
  EXPECT_EQ(SwatchWords(form, 0x00C08040), "フォームの色 赤 64 緑 128 青 192");
  EXPECT_EQ(SwatchWords(holiday, 0), "祝祭日の色 赤 0 緑 0 青 0");
  EXPECT_EQ(SwatchWords(form, static_cast<std::int32_t>(0x8000000F)),
            "フォームの色 システムの色 15");
  // Any colour with the top bit set is the desktop's, by its low byte, as it is drawn.
  EXPECT_EQ(SwatchWords(form, static_cast<std::int32_t>(0x81000005)),
            "フォームの色 システムの色 5");
}

// The two switches read the same on screen; what a screen reader says must tell them apart,
// and each check box's name holds whichever value it shows.
TEST(OptionWords, CheckBoxNamesAreDistinct) {
  std::set<std::string> names;
  for (const OptionCheck& check : kOptionChecks) {
    const std::string name = CheckAccessibleName(check);
    EXPECT_TRUE(names.insert(name).second) << check.Name;
    EXPECT_NE(name, CheckCaption(check, 0)) << check.Name;
    EXPECT_NE(name, CheckCaption(check, 1)) << check.Name;
    EXPECT_NE(name, check.Name) << check.Name;
  }
}

}  // namespace
}  // namespace zopaku
