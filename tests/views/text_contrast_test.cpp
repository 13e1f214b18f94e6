#include "views/text_contrast.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace zopaku {
namespace {

// A plain colour written as 0xRRGGBB.
OleColor Rgb(std::uint32_t rgb) {
  return static_cast<OleColor>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

int Red(OleColor c) { return c & 0xFF; }
int Green(OleColor c) { return (c >> 8) & 0xFF; }
int Blue(OleColor c) { return (c >> 16) & 0xFF; }

TEST(ContrastRatioTest, KnownPairs) {
  // The ends of the scale, and pairs whose ratios the WCAG's own examples give.
  struct Row {
    const char* What;
    std::uint32_t A, B;
    double Ratio;
  };
  // clang-format off
  const Row rows[] = {
      {"black on white",       0x000000, 0xFFFFFF, 21.0},
      {"white on black",       0xFFFFFF, 0x000000, 21.0},
      {"one colour",           0x3366CC, 0x3366CC,  1.0},
      {"grey 767676 on white", 0x767676, 0xFFFFFF,  4.54},
      {"grey 777777 on white", 0x777777, 0xFFFFFF,  4.48},
      {"green 00FF00 on E0E0E0", 0x00FF00, 0xE0E0E0, 1.04},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    EXPECT_NEAR(ContrastRatio(Rgb(row.A), Rgb(row.B)), row.Ratio, 0.005);
  }
}

TEST(ReadableTextColorTest, KeepsWhatReadsAndMovesWhatDoesNot) {
  struct Row {
    const char* What;
    std::uint32_t Text, Background;
    bool Darker;  // the text moves towards black, else towards white
  };
  // clang-format off
  const Row rows[] = {
      {"red on a dark theme's cells",   0xFF0000, 0x232629, false},
      {"blue on a dark theme's cells",  0x0000FF, 0x232629, false},
      {"dark red on dark grey",         0x800000, 0x31363B, false},
      {"yellow on white",               0xFFFF00, 0xFFFFFF, true},
      {"bright green on light grey",    0x00FF00, 0xE0E0E0, true},
      {"grey on a mid grey",            0x777777, 0x808080, true},
      {"white on white",                0xFFFFFF, 0xFFFFFF, true},
      {"black on black",                0x000000, 0x000000, false},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.What);
    const OleColor text = Rgb(row.Text);
    const OleColor readable = ReadableTextColor(text, Rgb(row.Background));
    EXPECT_GE(ContrastRatio(readable, Rgb(row.Background)), kReadableContrast);
    // Just far enough: a colour that reads far better than needed moved too far.
    EXPECT_LT(ContrastRatio(readable, Rgb(row.Background)), 4.7);
    for (auto channel : {Red, Green, Blue}) {
      if (row.Darker) {
        EXPECT_LE(channel(readable), channel(text));
      } else {
        EXPECT_GE(channel(readable), channel(text));
      }
    }
  }
  // A red stays a red: its strongest channel is still red.
  const OleColor red = ReadableTextColor(Rgb(0xFF0000), Rgb(0x232629));
  EXPECT_GT(Red(red), Green(red));
  EXPECT_GT(Red(red), Blue(red));

  // Colours that read already are kept exactly.
  EXPECT_EQ(ReadableTextColor(Rgb(0xC00020), Rgb(0xFFFFFF)), Rgb(0xC00020));
  EXPECT_EQ(ReadableTextColor(Rgb(0xFCFCFC), Rgb(0x232629)), Rgb(0xFCFCFC));
  // A system colour's bits are no colour: only the plain part counts.
  EXPECT_EQ(ReadableTextColor(static_cast<OleColor>(0x80000008), Rgb(0xFFFFFF)), 0x000008);
}

}  // namespace
}  // namespace zopaku
