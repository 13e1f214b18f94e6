#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "settings/appearance_settings.h"

namespace zopaku {

// The colour options dialog's rules: which button changes which setting and what the
// five check boxes show for a value. The dialog only wires these to its controls; what a
// setting colours is told by its line (kSettingLines).

// A colour button and the caption-less swatch beside it. Places are twips inside the
// colour frame; every swatch stands kSwatchGap to the left of its button, at its top.
struct ColourButton {
  const char* Name;
  const char* Caption;
  int Left, Top, Width;
  const char* Swatch;
  int Line;  // the setting's file line, 5 to 30
};

inline constexpr int kColourButtonHeight = 252;
inline constexpr int kSwatchWidth = 132;
inline constexpr int kSwatchHeight = 252;
inline constexpr int kSwatchGap = 120;

// In swatch order, Label1 to Label24.
extern const std::array<ColourButton, 24> kColourButtons;

struct OptionCheck {
  const char* Name;
  bool InColourFrame;  // Check4 and Check5; the typeface boxes stand in the font frame
  int Left, Top, Width, Height;
  int Line;  // 31 to 35
  const char* CaptionOff;
  const char* CaptionOn;
};

// Check4, Check5, Check1, Check2, Check3: the order in which the settings are shown.
extern const std::array<OptionCheck, 5> kOptionChecks;

// What a box shows as designed, before the settings are shown in it.
int DesignedCheckValue(const OptionCheck& check);

// The value a check box shows for its setting: a special-day switch is 1 only when its
// value equals 1, a typeface box is 0 only when its value equals 0. Each test follows the
// three-state rules, a failing test counting as equal.
int CheckValueFor(const OptionCheck& check, const SettingValue& value);

// The dialog is loaded with every start, hidden, and a box whose value differs from its
// design sets its setting to the value it shows, as a click would: so an unset special-day
// switch is kept as 0 from then on, and a typeface line reading "1" as the number 1.
void SetCheckValuesAsShown(AppearanceSettings& settings);

// The caption for a value: 0 gives CaptionOff, anything else CaptionOn.
const char* CheckCaption(const OptionCheck& check, int value);

// What a check box switches, in words that hold for both of its values: the two
// special-day switches read only "有効" or "無効" and are told apart on screen by the button
// beside them. Checked means the colour is used, or the gothic typeface.
const char* CheckAccessibleName(const OptionCheck& check);

// A swatch in words: the button's setting and the colour it shows, as red, green and blue
// of a plain colour or the number of a system colour ("フォームの色 赤 255 緑 0 青 0").
std::string SwatchWords(const ColourButton& button, std::int32_t color);

}  // namespace zopaku
