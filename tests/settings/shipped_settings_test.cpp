// The settings file the build and the installer place beside a new calendar.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/options_table.h"
#include "settings/settings_file.h"

#include "support/temp_folder.h"

namespace zopaku {
namespace {

const std::string kShipped = std::string(ZOPAKU_FIXTURES) + "/../../resources/ZOPAKU.DAT";

// A plain colour written as 0xRRGGBB, as the file stores it (0x00BBGGRR).
std::int32_t Rgb(std::uint32_t rgb) {
  return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// WCAG 2 contrast of two plain colours 0x00BBGGRR: relative luminance from the sRGB
// channels, then (lighter + 0.05) / (darker + 0.05).
double Wcag(std::int32_t a, std::int32_t b) {
  auto luminance = [](std::int32_t color) {
    auto linear = [](int channel) {
      const double c = channel / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color & 0xFF) + 0.7152 * linear((color >> 8) & 0xFF) +
           0.0722 * linear((color >> 16) & 0xFF);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Loaded {
  AppearanceSettings settings;
};

Loaded LoadShipped() { return Loaded{ReadSettingsFile(kShipped)}; }

std::int32_t ValueOfLine(const Loaded& loaded, int line) {
  const std::optional<std::int32_t> value = loaded.settings.Line(line)->Numeric();
  EXPECT_TRUE(value.has_value()) << "line " << line << " is no number";
  return value.value_or(0);
}

// Every text the shipped colours put on a background of theirs: each pair as the painter
// and the main window combine them, and the pairs that meet once the user turns one of
// the special-day switches off.
struct TextPair {
  const char* What;
  int ForeLine, BackLine;
  std::uint32_t Fore, Back;  // 0xRRGGBB
};
// clang-format off
constexpr TextPair kPairs[] = {
    {"day numbers",                       9,  5, 0x1F1F1F, 0xFFFFFF},
    {"weekday names",                    10,  7, 0x333333, 0xE6E6E6},
    {"Sunday header",                    19, 20, 0xFFFFFF, 0xC00020},
    {"Saturday header",                  21, 22, 0xFFFFFF, 0x1A4FBF},
    {"Sundays",                          23, 24, 0xC00020, 0xFFF0F0},
    {"Saturdays",                        25, 26, 0x1A4FBF, 0xEEF3FF},
    {"holidays",                         27, 28, 0xC00020, 0xFFE4E4},
    {"special days",                     29, 30, 0x7A4200, 0xFFF3C4},
    {"year label",                       14, 15, 0x0000FF, 0xE0E0E0},
    {"month label",                      16, 17, 0x006400, 0xE0E0E0},
    {"special text on a weekday",        29,  5, 0x7A4200, 0xFFFFFF},
    {"special text on a Sunday",         29, 24, 0x7A4200, 0xFFF0F0},
    {"special text on a Saturday",       29, 26, 0x7A4200, 0xEEF3FF},
    {"special text on a holiday",        29, 28, 0x7A4200, 0xFFE4E4},
    {"weekday on a special background",   9, 30, 0x1F1F1F, 0xFFF3C4},
    {"Sunday on a special background",   23, 30, 0xC00020, 0xFFF3C4},
    {"Saturday on a special background", 25, 30, 0x1A4FBF, 0xFFF3C4},
    {"holiday on a special background",  27, 30, 0xC00020, 0xFFF3C4},
};
// clang-format on

TEST(ShippedSettingsTest, EveryTextReadsOnItsBackground) {
  const Loaded loaded = LoadShipped();
  for (const TextPair& pair : kPairs) {
    SCOPED_TRACE(pair.What);
    EXPECT_EQ(ValueOfLine(loaded, pair.ForeLine), Rgb(pair.Fore));
    EXPECT_EQ(ValueOfLine(loaded, pair.BackLine), Rgb(pair.Back));
    EXPECT_GE(Wcag(Rgb(pair.Fore), Rgb(pair.Back)), 4.5);
  }
}

TEST(ShippedSettingsTest, TheRestFollowsTheDesktopOrFramesTheCells) {
  const Loaded loaded = LoadShipped();
  // Where the desktop's palette pairs a text with its background, both follow it.
  EXPECT_EQ(ValueOfLine(loaded, 8), static_cast<std::int32_t>(0x8000000D));   // highlight
  EXPECT_EQ(ValueOfLine(loaded, 11), static_cast<std::int32_t>(0x8000000E));  // its text
  // No text stands on the window or on the grid's edge: they take the button face.
  EXPECT_EQ(ValueOfLine(loaded, 6), static_cast<std::int32_t>(0x8000000F));
  EXPECT_EQ(ValueOfLine(loaded, 18), static_cast<std::int32_t>(0x8000000F));
  EXPECT_EQ(ValueOfLine(loaded, 12), Rgb(0xC8C8C8));  // lines between the cells
  EXPECT_EQ(ValueOfLine(loaded, 13), Rgb(0xA0A0A0));  // lines of the header row
  // Both special-day colours on; year and month in mincho, the grid in gothic.
  EXPECT_TRUE(loaded.settings[Setting::SpecialDayForeOn].SwitchOn());
  EXPECT_TRUE(loaded.settings[Setting::SpecialDayBackOn].SwitchOn());
  EXPECT_TRUE(loaded.settings[Setting::YearFontGothic].TypefaceIsMincho());
  EXPECT_TRUE(loaded.settings[Setting::MonthFontGothic].TypefaceIsMincho());
  EXPECT_FALSE(loaded.settings[Setting::GridFontGothic].TypefaceIsMincho());
}

TEST(ShippedSettingsTest, IsReadWholeAndWrittenBackByteForByte) {
  const Loaded loaded = LoadShipped();
  EXPECT_FALSE(loaded.settings.ReadInPart);
  // The design's place and size: its client area, 5976 x 4176 twips at 1992, 2508, with
  // the menu bar above it.
  EXPECT_EQ(loaded.settings.Geometry,
            (std::array<std::optional<float>, 4>{1992.0f, 2235.0f, 4440.0f, 5976.0f}));
  for (int line = 5; line <= 18; ++line) {
    EXPECT_EQ(loaded.settings.ShownColour(SettingOfLine(line)), ValueOfLine(loaded, line)) << line;
  }
  // A close without a change writes the very bytes that were shipped, also once the
  // options dialog's boxes have shown their values.
  const std::string shipped = ReadBytes(kShipped);
  EXPECT_EQ(SettingsFileBytes(loaded.settings), shipped);
  AppearanceSettings boxesShown = loaded.settings;
  SetCheckValuesAsShown(boxesShown);
  EXPECT_EQ(SettingsFileBytes(boxesShown), shipped);
  int lines = 0;
  for (std::size_t at = shipped.find("\r\n"); at != std::string::npos;
       at = shipped.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 35);
  EXPECT_EQ(shipped.substr(shipped.size() - 2), "\r\n");
}

}  // namespace
}  // namespace zopaku
