/*
 * Holds the colour options dialog's two control tables and the helpers that turn settings into
 * what its controls show. A check box's Line leads through SettingOfLine and LineInfo to the
 * setting's kind and designed value: CheckValueFor reads the held value by that kind, and
 * SetCheckValuesAsShown writes back each box whose value departs from its design. Captions,
 * accessible names and swatch words come from a table row and the value passed in, with no state
 * kept between calls.
 */
#include "settings/options_table.h"

#include <cstdint>

namespace zopaku {

namespace {

// Width of each colour button that is not given kWide.
constexpr int kNarrow = 1212;
constexpr int kWide = 1812;  // the background buttons of the Sunday and Saturday rows

}  // namespace

// clang-format off
const std::array<ColourButton, 24> kColourButtons = {{
    {"Command13", "フォーム",           240,  240, kNarrow, "Label1",  18},
    {"Command6",  "グリッド",          1560,  240, kNarrow, "Label2",  12},
    {"Command7",  "影",                2880,  240, kNarrow, "Label3",   6},
    {"Command8",  "外枠",              4200,  240, kNarrow, "Label4",  13},
    {"Command9",  "年",                 240,  600, kNarrow, "Label5",  14},
    {"Command10", "年の背景",          1560,  600, kNarrow, "Label6",  15},
    {"Command11", "月",                2880,  600, kNarrow, "Label7",  16},
    {"Command12", "月の背景",          4200,  600, kNarrow, "Label8",  17},
    {"Command5",  "曜日",               240, 1080, kNarrow, "Label9",  10},
    {"Command4",  "曜日の背景",        1560, 1080, kNarrow, "Label10",  7},
    {"Command2",  "数字",              2880, 1080, kNarrow, "Label11",  9},
    {"Command3",  "数字の背景",        4200, 1080, kNarrow, "Label12",  5},
    {"Command14", "日曜日の曜日",       240, 1440, kNarrow, "Label13", 19},
    {"Command15", "日曜日の曜日背景",  1560, 1440, kWide,   "Label14", 20},
    {"Command18", "日曜日の数字",      3480, 1440, kNarrow, "Label15", 23},
    {"Command19", "日曜日の数字背景",  4800, 1440, kWide,   "Label16", 24},
    {"Command16", "土曜日の曜日",       240, 1800, kNarrow, "Label17", 21},
    {"Command17", "土曜日の曜日背景",  1560, 1800, kWide,   "Label18", 22},
    {"Command20", "土曜日の数字",      3480, 1800, kNarrow, "Label19", 25},
    {"Command21", "土曜日の数字背景",  4800, 1800, kWide,   "Label20", 26},
    {"Command23", "祝祭日",             240, 2160, kNarrow, "Label21", 27},
    {"Command24", "祝祭日の背景",      1560, 2160, kNarrow, "Label22", 28},
    {"Command25", "特定日",             240, 2520, kNarrow, "Label23", 29},
    {"Command26", "特定日の背景",      2880, 2520, kNarrow, "Label24", 30},
}};

// Each row's Line is both the setting the box shows and the one SetCheckValuesAsShown writes.
const std::array<OptionCheck, 5> kOptionChecks = {{
    {"Check4", true,  1560, 2520, 1092, 252, 31, "無効", "有効"},
    {"Check5", true,  4200, 2520, 1092, 252, 32, "無効", "有効"},
    {"Check1", false, 120,  240, 1932, 372, 33, "年　：　明朝", "年　：　ゴシック"},
    {"Check2", false, 2160, 240, 1932, 372, 34, "月　：　明朝", "月　：　ゴシック"},
    {"Check3", false, 4200, 240, 1932, 372, 35, "曜日　：　明朝", "曜日　：　ゴシック"},
}};
// clang-format on

namespace {

const SettingLine& LineOfCheck(const OptionCheck& check) {
  return LineInfo(SettingOfLine(check.Line));
}

}  // namespace

int DesignedCheckValue(const OptionCheck& check) { return LineOfCheck(check).Designed; }

int CheckValueFor(const OptionCheck& check, const SettingValue& value) {
  // A switch line gives 1 only when SwitchOn holds; any other kind is read as a typeface, giving 0
  // only for mincho.
  if (LineOfCheck(check).Kind == SettingKind::Switch) return value.SwitchOn() ? 1 : 0;
  return value.TypefaceIsMincho() ? 0 : 1;
}

void SetCheckValuesAsShown(AppearanceSettings& settings) {
  for (const OptionCheck& check : kOptionChecks) {
    const int shown = CheckValueFor(check, *settings.Line(check.Line));
    // Only a box that departs from its design writes, so a setting already matching it keeps the
    // form it was read in; e.g. a box designed as 1 whose switch is not on stores 0 here.
    if (shown != DesignedCheckValue(check)) settings.SetOption(check.Line, shown);
  }
}

const char* CheckCaption(const OptionCheck& check, int value) {
  return value == 0 ? check.CaptionOff : check.CaptionOn;
}

const char* CheckAccessibleName(const OptionCheck& check) {
  switch (check.Line) {
    case 31:
      return "特定日の文字色を使う";
    case 32:
      return "特定日の背景色を使う";
    case 33:
      return "年をゴシック体にする";
    case 34:
      return "月をゴシック体にする";
    case 35:
      return "曜日と日付をゴシック体にする";
    default:
      // A line outside 31 to 35 falls back to the control's name.
      return check.Name;
  }
}

std::string SwatchWords(const ColourButton& button, std::int32_t color) {
  std::string words = std::string(button.Caption) + "の色 ";
  // A system colour is named by its SystemColorIndex instead of being split into bytes.
  if (IsSystemColor(color))
    return words + "システムの色 " + std::to_string(SystemColorIndex(color));
  // Bytes are taken low to high as red, green, blue: 0x00FF8000 gives 赤 0 緑 128 青 255.
  const auto bits = static_cast<std::uint32_t>(color);
  return words + "赤 " + std::to_string(bits & 0xFFu) + " 緑 " + std::to_string(bits >> 8 & 0xFFu) +
         " 青 " + std::to_string(bits >> 16 & 0xFFu);
}

}  // namespace zopaku
