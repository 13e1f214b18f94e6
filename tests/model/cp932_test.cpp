/*
 * Tests conversion between code page 932 bytes and UTF-8 text in both directions. Cp932ToUtf8
 * turns bytes that map to no character into U+FFFD. Utf8ToCp932 turns characters with no code, and
 * bytes that are not valid UTF-8, into '?'. The cases cover single-byte and two-byte characters,
 * lead bytes without a valid trail byte, and the shorter path that lines of ASCII, 月 and 日 take.
 */
#include "model/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zopaku {
namespace {

// U+FFFD written as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Cp932Test, ConvertsBothWays) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Text;
  };
  // clang-format off
  const Case cases[] = {
      {"ascii",                     " 12/25 ~\\",                          " 12/25 ~\\"},
      {"holiday header",            "---\x8F\x6A\x8D\xD5\x93\xFA---",      "---祝祭日---"},
      {"special-day header",        "---\x93\xC1\x92\xE8\x93\xFA---",      "---特定日---"},
      {"day entry",                 " 12\x8C\x8E 23\x93\xFA",              " 12月 23日"},
      {"half-width katakana",       "\xB6\xDA\xDD\xC0\xDE\xB0",            "ｶﾚﾝﾀﾞｰ"},
      {"NEC special character",     "\x87\x40",                            "①"},
      {"user-defined area",         "\xF0\x40",                            "\xEE\x80\x80"},
      {"empty",                     "",                                    ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Cp932ToUtf8(c.Bytes), c.Text);
    // Each case is checked both ways, so its text must encode back to exactly the bytes it came
    // from.
    EXPECT_EQ(Utf8ToCp932(c.Text), c.Bytes);
  }
}

TEST(Cp932Test, UndefinedBytesShowAsReplacementCharacters) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Text;
  };
  // clang-format off
  const Case cases[] = {
      {"single undefined bytes",        "a\x80" "b\xA0" "c\xFD\xFE\xFF", "a" + kFffd + "b" + kFffd + "c" + kFffd + kFffd + kFffd},
      {"lead byte cut off at the end",  " 1\x8C",                        " 1" + kFffd},
      {"lead byte before a blank",      "\x81 1\x93\xFA",                kFffd + " 1日"},
      {"lead byte before a line feed",  "\x93\n\x93\xFA",                kFffd + "\n日"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A lead byte followed by a blank, a line feed or nothing becomes one U+FFFD. The next byte is
    // then read on its own, so the ASCII after it survives.
    EXPECT_EQ(Cp932ToUtf8(c.Bytes), c.Text);
  }
}

TEST(Cp932Test, CharactersWithoutCodeBecomeQuestionMarks) {
  // The emoji's four UTF-8 bytes give a single '?', and the characters on either side still
  // convert.
  EXPECT_EQ(Utf8ToCp932("日\xF0\x9F\x98\x80日"), "\x93\xFA?\x93\xFA");  // an emoji
  EXPECT_EQ(Utf8ToCp932("a\xFF"
                        "b"),
            "a?b");                           // not UTF-8
  // A sequence cut off at the end gives one '?' for the partial character.
  EXPECT_EQ(Utf8ToCp932("a\xE6\x97"), "a?");  // cut-off sequence
  // A replacement character has no code in the page either, so it writes back as '?'.
  EXPECT_EQ(Utf8ToCp932(kFffd), "?");
}

TEST(Cp932Test, TwoByteFormsOfOneCharacterEncodeToOne) {
  // The NEC-selected and the IBM extension both hold this kanji; only the bytes kept
  // from reading can write the first form back.
  EXPECT_EQ(Cp932ToUtf8("\xED\x40"), "纊");
  // Both byte pairs decode to the same text, so the text alone cannot tell which pair a file held.
  EXPECT_EQ(Cp932ToUtf8("\xFA\x5C"), "纊");
  EXPECT_EQ(Utf8ToCp932("纊"), "\xFA\x5C");
}

TEST(Cp932Test, DayEntriesReadAsTheConverterReadsThem) {
  // Lines of nothing but ASCII, 月 and 日 take a shorter way than other text; with a
  // kana before them the same bytes go through the converter, which must agree.
  const std::string kana = "\x82\xA0";  // あ
  // All 128 byte values below 0x80, control characters included, must come out the same on both
  // paths.
  std::string everyAscii;
  for (int byte = 0; byte < 0x80; ++byte) everyAscii += static_cast<char>(byte);
  // clang-format off
  const std::pair<const char*, std::string> cases[] = {
      {"day entry",                        " 12\x8C\x8E 23\x93\xFA"},
      {"entry without blanks",             "1\x8C\x8E" "1\x93\xFA"},
      {"every ASCII byte",                 everyAscii},
      {"月 after a lead byte",             "\x93\x8C\x8E"},
      {"日 split by a trail byte",         "\x8C\x93\xFA"},
      {"lead byte of 月 cut off",          " 5\x8C"},
      {"lead byte of 日 before ASCII",     " 5\x93" "1"},
      {"half-width katakana",              "\xB6\x8C\x8E"},
  };
  // clang-format on
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // The kana in front sends the same bytes down the general converter. Its result must be the
    // kana followed by what the shorter path gave, broken lead bytes included.
    EXPECT_EQ("あ" + Cp932ToUtf8(bytes), Cp932ToUtf8(kana + bytes));
  }
  // CR and LF pass through the shorter path unchanged.
  EXPECT_EQ(Cp932ToUtf8(" 1\x8C\x8E 2\x93\xFA\r\n"), " 1月 2日\r\n");
  EXPECT_EQ(Cp932ToUtf8(" 5\x8C"), " 5" + kFffd);
}

TEST(Cp932Test, LongTextsConvertWhole) {
  std::string bytes;
  std::string text;
  // 1000 repetitions plus the stray byte make 3001 bytes. The whole text must convert, ending in
  // one U+FFFD, and that character comes back as '?'.
  for (int i = 0; i < 1000; ++i) {
    bytes +=
        "\x93\xFA"
        "a";
    text += "日a";
  }
  bytes += "\x80";
  text += kFffd;
  EXPECT_EQ(Cp932ToUtf8(bytes), text);
  EXPECT_EQ(Utf8ToCp932(text), bytes.substr(0, bytes.size() - 1) + "?");
}

}  // namespace
}  // namespace zopaku
