/*
 * Tests the day list file. FormatDayEntry and IsFormattedDayEntry give and recognise the " M月 D日"
 * entry form, and ReadMonthDay reads a typed entry against the clock's year. ReadDayLists and
 * WriteDayLists move the holiday and special-day lists to and from a code page 932 file: a first
 * line, holidays, the special-day header, then special days. ReadDayLists returns kComplete,
 * kPartial or kMissing, with kPartial for a file that does not follow that layout in full. Items
 * read from a file keep their bytes, so unedited lines are written back byte for byte, and a
 * failed write leaves the old file in place.
 */
#include "model/day_list_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zopaku {
namespace {

namespace fs = std::filesystem;

// File lines in code page 932, written out byte by byte.
const std::string& kHolidayHeader = kHolidayHeaderLine;
// References to the library's own header lines, so the expected bytes always match what it writes.
const std::string& kSpecialHeader = kSpecialHeaderLine;
const std::string kJan1 = " 1\x8C\x8E 1\x93\xFA";     // " 1月 1日"
const std::string kFeb11 = " 2\x8C\x8E 11\x93\xFA";   // " 2月 11日"
const std::string kJul7 = " 7\x8C\x8E 7\x93\xFA";     // " 7月 7日"
const std::string kDec23 = " 12\x8C\x8E 23\x93\xFA";  // " 12月 23日"
const std::string kCrLf = "\r\n";

std::vector<std::string> Texts(const std::vector<DayListItem>& items) {
  std::vector<std::string> texts;
  for (const DayListItem& item : items) texts.push_back(item.Text);
  return texts;
}

std::vector<DayListItem> Items(const std::vector<std::string>& texts) {
  std::vector<DayListItem> items;
  // With no kept bytes, WriteDayLists encodes each item from its text.
  for (const std::string& text : texts) items.push_back({text, std::nullopt});
  return items;
}

TEST(FormatDayEntryTest, TextAndBytes) {
  // No zero padding: each number gets one blank before it, whatever its width.
  EXPECT_EQ(FormatDayEntry(1, 1), " 1月 1日");
  EXPECT_EQ(FormatDayEntry(12, 23), " 12月 23日");
  // DayListBytes writes the holiday header, the holidays, the special header and the special days,
  // each line closed by CR LF.
  EXPECT_EQ(DayListBytes(Items({FormatDayEntry(1, 1)}), {}),
            kHolidayHeader + kJan1 + kCrLf + kSpecialHeader);
  // 8 bytes: " 1" twice at two bytes each, plus two bytes for each of the two kanji. kDec23 is 10
  // because it has two more digits.
  EXPECT_EQ(kJan1.size(), 8u);
  EXPECT_EQ(DayListBytes({}, Items({FormatDayEntry(12, 23)})),
            kHolidayHeader + kSpecialHeader + kDec23 + kCrLf);
  EXPECT_EQ(kDec23.size(), 10u);
}

TEST(FormatDayEntryTest, RecognisesOnlyItsOwnForm) {
  struct Case {
    const char* text;
    bool formatted;
  };
  // clang-format off
  const Case cases[] = {
      {" 1月 1日", true},     {" 12月 31日", true},  {" 2月 30日", true},  // any day 1 to 31
      {"12月31日", false},    {" 12月31日", false},  {"01月 1日", false},
      {" 1月  1日", false},   {" 0月 1日", false},   {" 13月 1日", false},
      {" 1月 32日", false},   {" 1月 0日", false},   {" 1月 1日 ", false},
      {" 1月 1", false},      {"---特定日---", false}, {"", false},
      {"\xef\xbf\xbd", false},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(IsFormattedDayEntry(c.text), c.formatted) << c.text;
}

TEST(ReadMonthDayTest, Forms) {
  struct Case {
    const char* Text;
    std::optional<MonthDay> Expected;
  };
  // An empty optional, the result for any text ReadMonthDay refuses.
  const std::optional<MonthDay> fails;
  // clang-format off
  const Case cases[] = {
      {" 1月 1日",            MonthDay{1, 1}},
      {"1月1日",              MonthDay{1, 1}},
      {" 01月01日",           MonthDay{1, 1}},
      {" 12月 23日",          MonthDay{12, 23}},
      {" 12月25日",           MonthDay{12, 25}},   // a full date box
      {" 1 月2 日",           MonthDay{1, 2}},     // date box places left blank
      {"  1月 2日  ",         MonthDay{1, 2}},
      {"0001月00031日",       MonthDay{1, 31}},
      {" 1 2月 1日",          MonthDay{12, 1}},    // blanks anywhere are ignored
      {"   月  日",           fails},              // an empty date box
      {" 13月 1日",           fails},
      {"",                    fails},
      {" 0月 1日",            fails},
      {" 1月 0日",            fails},
      {" 1月 32日",           fails},
      {" 4月 31日",           fails},
      {" 2月 29日",           fails},              // the clock's year is no leap year
      {" 1月 1",              fails},
      {" 1 1日",              fails},
      {"1月",                 fails},
      {"1/1",                 fails},
      {" 1月 1日x",           fails},
      {"x 1月 1日",           fails},
      {"1月1日\n",            fails},
      {"\t1月1日",            fails},
      {"+1月1日",             fails},
      {"1月-1日",             fails},
      {"１月１日",            fails},              // full-width digits
      {"2023年1月1日",        fails},
      {"99999999999月1日",    fails},
      {"1月99999999999日",    fails},
  };
  // clang-format on
  const FixedClock clock({2023, 6, 1});
  // Blanks anywhere are dropped, even between digits, and leading zeros are allowed. Tabs, line
  // feeds, signs, full-width digits, a year part and numbers too large fail. The day must exist in
  // the clock's year, 2023.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ReadMonthDay(c.Text, clock), c.Expected);
  }
}

TEST(ReadMonthDayTest, LeapDayOnlyInLeapCurrentYear) {
  // The clock's year alone decides: 2024 and 2000 are leap years, while 1900 and 2023 are not.
  EXPECT_EQ(ReadMonthDay(" 2月 29日", FixedClock({2024, 12, 31})), (MonthDay{2, 29}));
  EXPECT_EQ(ReadMonthDay(" 2月 29日", FixedClock({2000, 1, 1})), (MonthDay{2, 29}));
  EXPECT_EQ(ReadMonthDay(" 2月 29日", FixedClock({1900, 1, 1})), std::nullopt);
  EXPECT_EQ(ReadMonthDay(" 2月 29日", FixedClock({2023, 1, 1})), std::nullopt);
  EXPECT_EQ(ReadMonthDay(" 2月 28日", FixedClock({2023, 1, 1})), (MonthDay{2, 28}));
}

// Each test gets a fresh temporary folder. folder_ is declared first, so it exists when file_ is
// built from it.
class DayListFileTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::string file_ = folder_.File("ZOPAKU2.DAT");
};

TEST_F(DayListFileTest, EmptyListsWriteTheTwoHeaders) {
  ASSERT_TRUE(WriteDayLists(file_, {}, {}));
  const std::string bytes = ReadBytes(file_);
  EXPECT_EQ(bytes, "---\x8F\x6A\x8D\xD5\x93\xFA---\r\n---\x93\xC1\x92\xE8\x93\xFA---\r\n");
  // Each header is 12 bytes plus CR LF, 14 in all, and two of them make 28.
  EXPECT_EQ(bytes.size(), 28u);
}

TEST_F(DayListFileTest, WritesTheExampleFile) {
  ASSERT_TRUE(WriteDayLists(file_, Items({" 1月 1日", " 2月 11日"}), Items({" 7月 7日"})));
  EXPECT_EQ(ReadBytes(file_),
            kHolidayHeader + kJan1 + kCrLf + kFeb11 + kCrLf + kSpecialHeader + kJul7 + kCrLf);
}

TEST_F(DayListFileTest, ListsComeBackAsWritten) {
  std::vector<std::string> holidays;
  // Cycling months over 12 and days over 28 repeats each pair every 84 entries, so the 499
  // holidays include repeats, which the file keeps.
  for (int i = 0; i < 499; ++i) holidays.push_back(FormatDayEntry(i % 12 + 1, i % 28 + 1));
  // No special item ends a line, and only an exact header line switches sections. An empty text, a
  // line feed inside an item and header-like texts therefore all read back as they were.
  const std::vector<std::string> specials = {"",         "何か",         "a\nb",
                                             " 7月 7日", "---祝祭日---", " ---特定日---"};
  ASSERT_TRUE(WriteDayLists(file_, Items(holidays), Items(specials)));
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  EXPECT_EQ(ReadDayLists(file_, List1, List2), DayListRead::kComplete);
  EXPECT_EQ(Texts(List1), holidays);
  EXPECT_EQ(Texts(List2), specials);
}

TEST_F(DayListFileTest, FiveHundredHolidaysTakeTheHeaderAsFirstSpecialDay) {
  std::vector<std::string> holidays(500, " 1月 1日");
  ASSERT_TRUE(WriteDayLists(file_, Items(holidays), Items({" 7月 7日"})));
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  // Written back, these lists would gain a second header: the file counts as read in part.
  EXPECT_EQ(ReadDayLists(file_, List1, List2), DayListRead::kPartial);
  EXPECT_EQ(Texts(List1), holidays);
  EXPECT_EQ(Texts(List2), (std::vector<std::string>{"---特定日---", " 7月 7日"}));
}

TEST_F(DayListFileTest, ReadsTheLineStructure) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> List1;
    std::vector<std::string> List2;
    DayListRead Result;
  };
  // Builds 510 special lines byte by byte in FormatDayEntry's form; only the first 501 are read.
  std::string longSpecial = kHolidayHeader + kSpecialHeader;
  std::vector<std::string> first501;
  for (int i = 0; i < 510; ++i) {
    const std::string entry = FormatDayEntry(i % 12 + 1, i % 28 + 1);
    longSpecial += " " + std::to_string(i % 12 + 1) + "\x8C\x8E " + std::to_string(i % 28 + 1) +
                   "\x93\xFA\r\n";
    if (i < 501) first501.push_back(entry);
  }
  std::string exactly501 = kHolidayHeader + kSpecialHeader;
  for (int i = 0; i < 501; ++i) exactly501 += kJan1 + kCrLf;
  const std::vector<std::string> jan501(501, " 1月 1日");
  // clang-format off
  const Case cases[] = {
      {"example file", kHolidayHeader + kJan1 + kCrLf + kFeb11 + kCrLf + kSpecialHeader + kJul7 + kCrLf,
       {" 1月 1日", " 2月 11日"}, {" 7月 7日"}, DayListRead::kComplete},
      {"any first line is skipped", kJan1 + kCrLf + kFeb11 + kCrLf + kSpecialHeader + kJul7 + kCrLf,
       {" 2月 11日"}, {" 7月 7日"}, DayListRead::kPartial},
      {"last line without line end", kHolidayHeader + kSpecialHeader + kJul7 + kCrLf + kJan1,
       {}, {" 7月 7日", " 1月 1日"}, DayListRead::kComplete},
      {"special header without line end", kHolidayHeader + kJan1 + kCrLf + "---\x93\xC1\x92\xE8\x93\xFA---",
       {" 1月 1日"}, {}, DayListRead::kComplete},
      {"LF-only file is read by its lines",
       "---\x8F\x6A\x8D\xD5\x93\xFA---\n" + kJan1 + "\n---\x93\xC1\x92\xE8\x93\xFA---\n" + kJul7 + "\n",
       {" 1月 1日"}, {" 7月 7日"}, DayListRead::kComplete},
      {"one CR makes the LF-only lines one",
       "---\x8F\x6A\x8D\xD5\x93\xFA---\n" + kJan1 + "\n---\x93\xC1\x92\xE8\x93\xFA---\n" + kJul7 + "\r",
       {}, {}, DayListRead::kPartial},
      {"lone CR ends a line, lone LF stays", kHolidayHeader + kJan1 + "\r" + "a\nb\r\n" + kSpecialHeader + "\n" + kJul7 + "\r",
       {" 1月 1日", "a\nb"}, {"\n 7月 7日"}, DayListRead::kComplete},
      {"empty lines are empty items", kHolidayHeader + kCrLf + kSpecialHeader + kCrLf + kCrLf,
       {""}, {"", ""}, DayListRead::kComplete},
      {"missing special header", kHolidayHeader + kJan1 + kCrLf + kJul7 + kCrLf,
       {" 1月 1日", " 7月 7日"}, {}, DayListRead::kPartial},
      {"header with a blank is a holiday line", kHolidayHeader + "---\x93\xC1\x92\xE8\x93\xFA--- \r\n" + kSpecialHeader,
       {"---特定日--- "}, {}, DayListRead::kComplete},
      {"more than 501 special lines", longSpecial, {}, first501, DayListRead::kPartial},
      {"exactly 501 special lines", exactly501, {}, jan501, DayListRead::kComplete},
      {"empty file", "", {}, {}, DayListRead::kPartial},
      {"line 1 only", kHolidayHeader, {}, {}, DayListRead::kPartial},
      {"undecodable bytes", kHolidayHeader + " 1\x8C\x8E 1\x93" + kCrLf + kSpecialHeader + "\xFF" + kCrLf,
       {" 1月 1\xEF\xBF\xBD"}, {"\xEF\xBF\xBD"}, DayListRead::kComplete},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The first line is skipped whatever it holds, and a non-header there makes the read partial.
    // A file with LF but no CR anywhere is split at LF. Otherwise lines end at CR LF or a lone CR,
    // and a lone LF stays inside an item. An empty file or a header alone lacks the special
    // header, so it is partial.
    SCOPED_TRACE(c.Name);
    WriteBytes(file_, c.Bytes);
    std::vector<DayListItem> List1;
    std::vector<DayListItem> List2;
    // ReadDayLists fills the two vectors passed to it and returns how far it got through the file.
    EXPECT_EQ(ReadDayLists(file_, List1, List2), c.Result);
    EXPECT_EQ(Texts(List1), c.List1);
    EXPECT_EQ(Texts(List2), c.List2);
  }
}

TEST_F(DayListFileTest, HolidaySectionEndsAfter500Lines) {
  std::string bytes = kHolidayHeader;
  // After the header, 500 copies become holidays and the 501st becomes the first special day. The
  // real special header then follows as an item, and the read is partial.
  for (int i = 0; i < 501; ++i) bytes += kJan1 + kCrLf;  // line 502 opens the special days
  bytes += kSpecialHeader + kJul7 + kCrLf;
  WriteBytes(file_, bytes);
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  EXPECT_EQ(ReadDayLists(file_, List1, List2), DayListRead::kPartial);
  EXPECT_EQ(List1.size(), 500u);
  EXPECT_EQ(Texts(List2), (std::vector<std::string>{" 1月 1日", "---特定日---", " 7月 7日"}));
}

TEST_F(DayListFileTest, UnreadableFiles) {
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  // A missing file and a missing folder both give kMissing and leave the lists empty.
  EXPECT_EQ(ReadDayLists(folder_.File("absent.dat"), List1, List2), DayListRead::kMissing);
  EXPECT_EQ(ReadDayLists(folder_.File("absent/ZOPAKU2.DAT"), List1, List2), DayListRead::kMissing);
  // A folder holds no day list: it counts as none.
  EXPECT_EQ(ReadDayLists(folder_.File(""), List1, List2), DayListRead::kMissing);
  EXPECT_TRUE(List1.empty());
  EXPECT_TRUE(List2.empty());
}

TEST_F(DayListFileTest, UneditedLinesAreWrittenBackByteForByte) {
  // Undefined bytes, a cut-off character, a lone LF, and a kanji that code page 932 holds
  // twice; line ends become CR LF.
  const std::string original = kHolidayHeader + " 1\x8C\x8E 1\x93" + kCrLf + "\x80\xA0" + kCrLf +
                               "\xED\x40" + kCrLf + kSpecialHeader + "a\nb\xFF" + kCrLf +
                               "\xED\x40\r";
  WriteBytes(file_, original);
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  ASSERT_EQ(ReadDayLists(file_, List1, List2), DayListRead::kComplete);
  // This line decodes to the kanji the page holds twice, while its item keeps the byte pair it was
  // read from.
  EXPECT_EQ(List1[2].Text, "纊");
  ASSERT_TRUE(WriteDayLists(file_, List1, List2));
  // Every line comes back with its original bytes; only the last line's lone CR becomes CR LF.
  EXPECT_EQ(ReadBytes(file_), original.substr(0, original.size() - 1) + kCrLf);

  // An item whose text was changed is written from its text.
  List1[0].Text = " 1月 2日";
  // Assigning the same text keeps the item's bytes, so this line stays as read. The changed text
  // below is encoded afresh, and its kanji takes the second form.
  List1[2].Text = "纊";
  List2[1].Text = "纊x";
  ASSERT_TRUE(WriteDayLists(file_, List1, List2));
  // The unedited lines, undefined and cut-off bytes included, keep their bytes around the two
  // edited ones.
  EXPECT_EQ(ReadBytes(file_), kHolidayHeader + " 1\x8C\x8E 2\x93\xFA" + kCrLf + "\x80\xA0" + kCrLf +
                                  "\xED\x40" + kCrLf + kSpecialHeader + "a\nb\xFF" + kCrLf +
                                  "\xFA\x5Cx" + kCrLf);
}

TEST_F(DayListFileTest, ReplacingKeepsPermissionsAndLeavesNoTemporaryFile) {
  WriteBytes(file_, "old");
  ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
  ASSERT_TRUE(WriteDayLists(file_, Items({" 1月 1日"}), {}));
  EXPECT_EQ(ReadBytes(file_), kHolidayHeader + kJan1 + kCrLf + kSpecialHeader);
  struct stat info {};
  ASSERT_EQ(::stat(file_.c_str(), &info), 0);
  // The replaced file keeps mode 0640, and the folder holds only ZOPAKU2.DAT, so no other file is
  // left from the write.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ZOPAKU2.DAT"});
}

TEST_F(DayListFileTest, FailedWritesLeaveTheOldFile) {
  // A folder that is a regular file: nothing can be created in it.
  WriteBytes(file_, "old");
  // file_ is a regular file, so nothing can be created under it, and its old bytes stay.
  EXPECT_FALSE(WriteDayLists(file_ + "/ZOPAKU2.DAT", Items({" 1月 1日"}), {}));
  EXPECT_EQ(ReadBytes(file_), "old");

  // A folder standing where the file should be.
  const std::string folderTarget = folder_.File("folder");
  fs::create_directory(folderTarget);
  WriteBytes(folderTarget + "/inside", "kept");
  // The write does not replace a folder, and the folder's content survives.
  EXPECT_FALSE(WriteDayLists(folderTarget, Items({" 1月 1日"}), {}));
  EXPECT_EQ(ReadBytes(folderTarget + "/inside"), "kept");

  // The disk fills up half-way (a file size limit stops writes, even for root).
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, passing the limit makes the write fail instead of ending the process.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 20 bytes is less than the 38 this file needs (14 for each header plus 10 for the entry), so
  // the write stops part-way.
  small.rlim_cur = 20;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The old limit and handler are put back before the checks, so the rest of the test writes
  // without limit.
  const bool written = WriteDayLists(file_, Items({" 1月 1日"}), {});
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(file_), "old");

  std::vector<std::string> names = folder_.Names();
  std::sort(names.begin(), names.end());
  // Only the two names the test made remain; the failed writes left no other file.
  EXPECT_EQ(names, (std::vector<std::string>{"ZOPAKU2.DAT", "folder"}));
}

TEST(ShippedDayListTest, HoldsTheFixedDateHolidays) {
  // The shipped file lies two folders above ZOPAKU_FIXTURES, under resources.
  const std::string path = std::string(ZOPAKU_FIXTURES) + "/../../resources/ZOPAKU2.DAT";
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  ASSERT_EQ(ReadDayLists(path, List1, List2), DayListRead::kComplete);
  // Ten fixed-date holidays and no special days.
  EXPECT_EQ(Texts(List1), (std::vector<std::string>{" 1月 1日", " 2月 11日", " 2月 23日",
                                                    " 4月 29日", " 5月 3日", " 5月 4日", " 5月 5日",
                                                    " 8月 11日", " 11月 3日", " 11月 23日"}));
  EXPECT_TRUE(List2.empty());
  // Exactly the form the program writes itself.
  std::vector<DayListItem> asTyped;
  for (const DayListItem& item : List1) asTyped.push_back({item.Text, std::nullopt});
  // The same texts written with no kept bytes give the file's exact bytes, so a save would leave
  // it unchanged.
  EXPECT_EQ(ReadBytes(path), DayListBytes(asTyped, {}));
  std::string expected = kHolidayHeader;
  for (const char* entry :
       {" 1\x8C\x8E 1", " 2\x8C\x8E 11", " 2\x8C\x8E 23", " 4\x8C\x8E 29", " 5\x8C\x8E 3",
        " 5\x8C\x8E 4", " 5\x8C\x8E 5", " 8\x8C\x8E 11", " 11\x8C\x8E 3", " 11\x8C\x8E 23"}) {
    // Each entry gets the bytes of 日 and CR LF, and the file ends with the special header and no
    // special lines.
    expected += std::string(entry) + "\x93\xFA\r\n";
  }
  EXPECT_EQ(ReadBytes(path), expected + kSpecialHeader);
}

}  // namespace
}  // namespace zopaku
