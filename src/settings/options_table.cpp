#include "settings/options_table.h"

#include <cstdint>

namespace zopaku {

namespace {

constexpr int kNarrow = 1212;
constexpr int kWide = 1812;  // the background buttons of the Sunday and Saturday rows

using enum WindowColor;

}  // namespace

// clang-format off
const std::array<ColourButton, 24> kColourButtons = {{
    {"Command13", "フォーム",         240,  240, kNarrow, "Label1",  18, FormBackColor,      false},
    {"Command6",  "グリッド",         1560, 240, kNarrow, "Label2",  12, GridGridColor,      false},
    {"Command7",  "影",               2880, 240, kNarrow, "Label3",  6,  GridBackColorBkg,   false},
    {"Command8",  "外枠",             4200, 240, kNarrow, "Label4",  13, GridGridColorFixed, false},
    {"Command9",  "年",               240,  600, kNarrow, "Label5",  14, Label1ForeColor,    false},
    {"Command10", "年の背景",         1560, 600, kNarrow, "Label6",  15, Label1BackColor,    false},
    {"Command11", "月",               2880, 600, kNarrow, "Label7",  16, Label2ForeColor,    false},
    {"Command12", "月の背景",         4200, 600, kNarrow, "Label8",  17, Label2BackColor,    false},
    {"Command5",  "曜日",             240, 1080, kNarrow, "Label9",  10, GridForeColorFixed, false},
    {"Command4",  "曜日の背景",       1560, 1080, kNarrow, "Label10", 7, GridBackColorFixed, false},
    {"Command2",  "数字",             2880, 1080, kNarrow, "Label11", 9, GridForeColor,      true},
    {"Command3",  "数字の背景",       4200, 1080, kNarrow, "Label12", 5, GridBackColor,      true},
    {"Command14", "日曜日の曜日",     240, 1440, kNarrow, "Label13", 19, std::nullopt,       true},
    {"Command15", "日曜日の曜日背景", 1560, 1440, kWide,  "Label14", 20, std::nullopt,       true},
    {"Command18", "日曜日の数字",     3480, 1440, kNarrow, "Label15", 23, std::nullopt,       true},
    {"Command19", "日曜日の数字背景", 4800, 1440, kWide,  "Label16", 24, std::nullopt,       true},
    {"Command16", "土曜日の曜日",     240, 1800, kNarrow, "Label17", 21, std::nullopt,       true},
    {"Command17", "土曜日の曜日背景", 1560, 1800, kWide,  "Label18", 22, std::nullopt,       true},
    {"Command20", "土曜日の数字",     3480, 1800, kNarrow, "Label19", 25, std::nullopt,       true},
    {"Command21", "土曜日の数字背景", 4800, 1800, kWide,  "Label20", 26, std::nullopt,       true},
    {"Command23", "祝祭日",           240, 2160, kNarrow, "Label21", 27, std::nullopt,       true},
    {"Command24", "祝祭日の背景",     1560, 2160, kNarrow, "Label22", 28, std::nullopt,       true},
    {"Command25", "特定日",           240, 2520, kNarrow, "Label23", 29, std::nullopt,       true},
    {"Command26", "特定日の背景",     2880, 2520, kNarrow, "Label24", 30, std::nullopt,       true},
}};

const std::array<OptionCheck, 5> kOptionChecks = {{
    {"Check4", true,  1560, 2520, 1092, 252, 1, 31, "無効", "有効", FontTarget::None, true},
    {"Check5", true,  4200, 2520, 1092, 252, 1, 32, "無効", "有効", FontTarget::None, true},
    {"Check1", false, 120,  240, 1932, 372, 0, 33, "年　：　明朝", "年　：　ゴシック",
     FontTarget::YearLabel, false},
    {"Check2", false, 2160, 240, 1932, 372, 0, 34, "月　：　明朝", "月　：　ゴシック",
     FontTarget::MonthLabel, false},
    {"Check3", false, 4200, 240, 1932, 372, 0, 35, "曜日　：　明朝", "曜日　：　ゴシック",
     FontTarget::Grid, true},
}};
// clang-format on

int CheckValueFor(const OptionCheck& check, const SettingValue& value) {
  if (check.Target == FontTarget::None) return value.SwitchOn() ? 1 : 0;
  return value.TypefaceIsMincho() ? 0 : 1;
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
      return check.Name;
  }
}

std::string SwatchWords(const ColourButton& button, std::int32_t color) {
  std::string words = std::string(button.Caption) + "の色 ";
  const auto bits = static_cast<std::uint32_t>(color);
  if ((bits & 0xFF000000u) == 0x80000000u) {
    return words + "システムの色 " + std::to_string(bits & 0x00FFFFFFu);
  }
  return words + "赤 " + std::to_string(bits & 0xFFu) + " 緑 " + std::to_string(bits >> 8 & 0xFFu) +
         " 青 " + std::to_string(bits >> 16 & 0xFFu);
}

}  // namespace zopaku
