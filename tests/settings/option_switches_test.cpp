#include "settings/option_switches.h"

#include <gtest/gtest.h>

namespace zopaku {
namespace {

TEST(AlignOptionSwitches, SwitchesStoreANumberOnlyWhenTheyMove) {
  struct Case {
    const char* name;
    SettingValue value;     // held on each of lines 31 to 35 before the load
    const char* switches;   // lines 31 and 32 as written afterwards
    const char* typefaces;  // lines 33 to 35 as written afterwards
    // Expected for all three typefaces; " 2 " is neither 0 nor 1, so it reads as gothic while it
    // turns a switch off.
    bool gothic;
  };
  // clang-format off
  const Case cases[] = {
      {"first start: unset",     SettingValue(),                   " 0 ", "",    false},
      {"bare 1 stays bare",      SettingValue::FromText("1"),      "1",   " 1 ", true},
      {"1 with blanks",          SettingValue::FromText(" 1 "),    " 1 ", " 1 ", true},
      {"0 with blanks",          SettingValue::FromText(" 0 "),    " 0 ", " 0 ", false},
      {"bare 0 moves a switch",  SettingValue::FromText("0"),      " 0 ", "0",   false},
      {"letters count as equal", SettingValue::FromText("abc"),    "abc", "abc", false},
      {"2 is neither",           SettingValue::FromText(" 2 "),    " 0 ", " 1 ", true},
      {"number 1",               SettingValue::FromNumber(1),      " 1 ", " 1 ", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    AppearanceSettings settings;
    SettingsFileState fileState;
    // Each case puts one value on all five lines, so one row covers both switches and all three
    // typefaces.
    for (int line = 31; line <= 35; ++line) *settings.Line(line) = c.value;
    const OptionTypefaces typefaces = AlignOptionSwitches(settings, fileState);
    EXPECT_EQ(settings.SpecialDayForeOn.WrittenForm(), c.switches) << c.name;
    EXPECT_EQ(settings.SpecialDayBackOn.WrittenForm(), c.switches) << c.name;
    EXPECT_EQ(settings.YearFontGothic.WrittenForm(), c.typefaces) << c.name;
    EXPECT_EQ(settings.MonthFontGothic.WrittenForm(), c.typefaces) << c.name;
    EXPECT_EQ(settings.GridFontGothic.WrittenForm(), c.typefaces) << c.name;
    EXPECT_EQ(typefaces.YearGothic, c.gothic) << c.name;
    EXPECT_EQ(typefaces.MonthGothic, c.gothic) << c.name;
    EXPECT_EQ(typefaces.GridGothic, c.gothic) << c.name;
  }
}

// Unset lines take the unset path each on their own: the back switch becomes " 0 ", the bare front
// 1 stays, and only the month reads gothic.
TEST(AlignOptionSwitches, EachSwitchFollowsItsOwnLine) {
  AppearanceSettings settings;
  SettingsFileState fileState;
  settings.SpecialDayForeOn = SettingValue::FromText("1");
  settings.MonthFontGothic = SettingValue::FromText("1");
  const OptionTypefaces typefaces = AlignOptionSwitches(settings, fileState);
  EXPECT_EQ(settings.SpecialDayForeOn.WrittenForm(), "1");
  EXPECT_EQ(settings.SpecialDayBackOn.WrittenForm(), " 0 ");
  EXPECT_FALSE(typefaces.YearGothic);
  EXPECT_TRUE(typefaces.MonthGothic);
  EXPECT_FALSE(typefaces.GridGothic);
}

}  // namespace
}  // namespace zopaku
