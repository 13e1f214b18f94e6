#pragma once

#include "settings/appearance_settings.h"
#include "settings/settings_file.h"

namespace zopaku {

// The typefaces the three typeface switches choose for the main window.
struct OptionTypefaces {
  bool YearGothic = false;   // year label
  bool MonthGothic = false;  // month label
  bool GridGothic = false;   // month grid
};

// Brings the options' switches, in their designed state (both special-day switches on,
// the three typeface switches on mincho), in line with the settings as the main window
// loads: a switch that has to move stores its new number in its setting, as a click on
// it would; one that stays leaves the setting as read. Returns the typefaces chosen.
OptionTypefaces AlignOptionSwitches(AppearanceSettings& settings, SettingsFileState& fileState);

}  // namespace zopaku
