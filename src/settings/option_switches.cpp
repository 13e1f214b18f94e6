#include "settings/option_switches.h"

namespace zopaku {

namespace {

// File lines of the switches.
constexpr int kSpecialDayForeOnLine = 31;
constexpr int kSpecialDayBackOnLine = 32;
constexpr int kYearFontGothicLine = 33;
constexpr int kMonthFontGothicLine = 34;
constexpr int kGridFontGothicLine = 35;

// A special-day switch starts on: it moves to off, storing 0, unless its value is 1.
void AlignSpecialDaySwitch(AppearanceSettings& settings, SettingsFileState& fileState, int line) {
  if (!settings.Line(line)->SwitchOn()) SetOptionValue(settings, fileState, line, 0);
}

// A typeface switch starts on mincho: it moves to gothic, storing 1, unless its value is 0.
bool AlignTypefaceSwitch(AppearanceSettings& settings, SettingsFileState& fileState, int line) {
  if (settings.Line(line)->TypefaceIsMincho()) return false;
  SetOptionValue(settings, fileState, line, 1);
  return true;
}

}  // namespace

OptionTypefaces AlignOptionSwitches(AppearanceSettings& settings, SettingsFileState& fileState) {
  AlignSpecialDaySwitch(settings, fileState, kSpecialDayForeOnLine);
  AlignSpecialDaySwitch(settings, fileState, kSpecialDayBackOnLine);
  OptionTypefaces typefaces;
  typefaces.YearGothic = AlignTypefaceSwitch(settings, fileState, kYearFontGothicLine);
  typefaces.MonthGothic = AlignTypefaceSwitch(settings, fileState, kMonthFontGothicLine);
  typefaces.GridGothic = AlignTypefaceSwitch(settings, fileState, kGridFontGothicLine);
  return typefaces;
}

}  // namespace zopaku
