#include "model/day_marks.h"
#include "model/file_io.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zopaku {
namespace {

// Day-list lines in code page 932, written out byte by byte.
const std::string& kHolidayHeader = kHolidayHeaderLine;
// A line counts as this header only exactly as written: the same text with blanks around it reads
// as a failing holiday entry, which ends all reading (see the last case).
const std::string& kSpecialHeader = kSpecialHeaderLine;

// " <month>月 <day>日" with CR LF.
std::string Entry(const std::string& month, const std::string& day) {
  // Month and day go in as text, so a test can write " 2月 29日" whatever year it later asks for.
  return DayEntryBytes(month, day) + "\r\n";
}

// The values before the first slot that is not greater than 0.
std::vector<int> ListOf(const std::array<int, 501>& slots) {
  // A negative slot would end the list just as 0 does; slots 1, 15, 0, ... give {1, 15}.
  std::vector<int> values;
  for (int value : slots) {
    if (value <= 0) break;
    values.push_back(value);
  }
  return values;
}

// One row of the table: a name for the trace, the file's bytes, the year and month asked for, and
// the expected holiday and special prefixes in slot order.
struct MarksCase {
  const char* Name;
  std::string FileBytes;
  int Year;
  int Month;
  std::vector<int> Holidays;
  std::vector<int> Specials;
};

class DayMarksTest : public ::testing::Test {
 protected:
  // A year that is no leap year, so " 2月 29日" does not read.
  FixedClock clock_{{2023, 5, 10}};
  // Declared before file_ because file_'s initializer asks this folder for the path; members are
  // built in declaration order.
  TempFolder folder_;
  std::string file_ = folder_.File("ZOPAKU2.DAT");
};

TEST_F(DayMarksTest, MarksOfOneMonth) {
  // One holiday entry and an empty special section, so every other holiday in these rows comes
  // from the table.
  const std::string newYear = kHolidayHeader + Entry("1", "1") + kSpecialHeader;
  // For March 1999 the holidays are 21 and 3 in file order, then the table's equinox 21 again, so
  // duplicates are kept; the specials 14 and 3 follow their file order as well.
  const std::string mixed = kHolidayHeader + Entry("1", "1") + Entry("3", "21") + Entry("3", "3") +
                            Entry("11", "3") + kSpecialHeader + Entry("3", "14") + Entry("7", "7") +
                            Entry("3", "3");
  // clang-format off
  const MarksCase cases[] = {
      {"january 1999: file day, then the table's 15th", newYear, 1999, 1, {1, 15}, {}},
      {"january 2000: second Monday",                   newYear, 2000, 1, {1, 10}, {}},
      {"march 1999: equinox only",                      newYear, 1999, 3, {21}, {}},
      {"february: nothing",                             newYear, 1999, 2, {}, {}},
      {"january 1949: fixed day below the table",       newYear, 1949, 1, {1, 15}, {}},
      {"january 2051: fixed day above the table",       newYear, 2051, 1, {1, 15}, {}},
      {"march 1949: fixed 21st",                        newYear, 1949, 3, {21}, {}},
      {"september 2051: fixed 23rd",                    newYear, 2051, 9, {23}, {}},
      {"october 1949: fixed 10th",                      newYear, 1949, 10, {10}, {}},
      {"october 1960: table's 10th",                    newYear, 1960, 10, {10}, {}},
      {"september 2012: 22nd",                          newYear, 2012, 9, {22}, {}},
      {"march 1999: entry equal to equinox twice",      mixed, 1999, 3, {21, 3, 21}, {14, 3}},
      {"entries of every year",                         mixed, 1875, 11, {3}, {}},
      {"july: special day only",                        mixed, 2030, 7, {}, {7}},
      {"month 0 matches nothing",                       mixed, 1999, 0, {}, {}},
      {"no entries: movable day only",                  kHolidayHeader + kSpecialHeader, 2024, 10, {14}, {}},
      {"empty file",                                    "", 1999, 1, {}, {}},
      {"line 1 only",                                   kHolidayHeader, 1999, 1, {}, {}},
      {"any line 1 is skipped",                         Entry("1", "1") + Entry("1", "2") + kSpecialHeader, 1999, 1, {2, 15}, {}},
      {"missing special header: file holidays only",
       kHolidayHeader + Entry("1", "1") + Entry("1", "2") + Entry("5", "5"), 1999, 1, {1, 2}, {}},
      {"unreadable holiday line stops everything after it",
       kHolidayHeader + Entry("1", "1") + "x\r\n" + Entry("1", "2") + kSpecialHeader + Entry("1", "3"),
       1999, 1, {1}, {}},
      {"empty holiday line stops everything after it",
       kHolidayHeader + Entry("1", "1") + "\r\n" + Entry("1", "2") + kSpecialHeader + Entry("1", "3"),
       1999, 1, {1}, {}},
      {"29 February in a common year: the lines after it count",
       kHolidayHeader + Entry("2", "29") + Entry("1", "1") + kSpecialHeader + Entry("2", "29") + Entry("1", "3"),
       1999, 1, {1, 15}, {3}},
      {"29 February marks a leap year's February",
       kHolidayHeader + Entry("2", "29") + Entry("2", "11") + kSpecialHeader + Entry("2", "29"),
       2024, 2, {29, 11}, {29}},
      {"29 February marks no common year's February",
       kHolidayHeader + Entry("2", "29") + Entry("2", "11") + kSpecialHeader + Entry("2", "29"),
       2100, 2, {11}, {}},
      {"unreadable special line stops the special days after it",
       kHolidayHeader + Entry("1", "1") + kSpecialHeader + Entry("1", "3") + " 1\x8C\x8E 32\x93\xFA\r\n" + Entry("1", "4"),
       1999, 1, {1, 15}, {3}},
      {"LF-only file is read by its lines",
       "---\x8F\x6A\x8D\xD5\x93\xFA---\n 1\x8C\x8E 1\x93\xFA\n---\x93\xC1\x92\xE8\x93\xFA---\n",
       1999, 1, {1, 15}, {}},
      {"lone CR ends lines, last line without line end",
       "---\x8F\x6A\x8D\xD5\x93\xFA---\r 1\x8C\x8E 1\x93\xFA\r---\x93\xC1\x92\xE8\x93\xFA---\r 1\x8C\x8E 9\x93\xFA",
       1999, 1, {1, 15}, {9}},
      {"header with blanks around it is a holiday line",
       kHolidayHeader + Entry("1", "1") + " ---\x93\xC1\x92\xE8\x93\xFA---\r\n" + Entry("1", "2"),
       1999, 1, {1}, {}},
  };
  // clang-format on
  for (const MarksCase& c : cases) {
    // Names the failing row in the output, since all rows share one test.
    SCOPED_TRACE(c.Name);
    // Every row overwrites the same file, so nothing is left over from the row before.
    WriteBytes(file_, c.FileBytes);
    DayMarks marks;
    // The bytes go through the program's own capped reader, so the LF-only and lone-CR rows check
    // loading of exactly what that reader returns.
    LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock_, c.Year,
                          c.Month);
    EXPECT_EQ(ListOf(marks.HolidayDays), c.Holidays);
    EXPECT_EQ(ListOf(marks.SpecialDays), c.Specials);
    // Nothing hides behind the first 0.
    for (std::size_t i = c.Holidays.size(); i < 501; ++i) ASSERT_EQ(marks.HolidayDays[i], 0);
    for (std::size_t i = c.Specials.size(); i < 501; ++i) ASSERT_EQ(marks.SpecialDays[i], 0);
  }
}

// Both arrays are filled with 7 and 8 first, so the checks show the load clears every slot, not
// only the ones it writes.
TEST_F(DayMarksTest, MissingFileMarksNothing) {
  DayMarks marks;
  marks.HolidayDays.fill(7);
  marks.SpecialDays.fill(8);
  LoadDayMarksFromBytes(marks, ReadDataFile(folder_.File("absent.dat"), kDayListFileMaxBytes).Bytes,
                        clock_, 1999, 1);
  for (std::size_t i = 0; i < 501; ++i) {
    ASSERT_EQ(marks.HolidayDays[i], 0);
    ASSERT_EQ(marks.SpecialDays[i], 0);
  }
  // A folder where the file should be reads as no file.
  LoadDayMarksFromBytes(marks, ReadDataFile(folder_.File(""), kDayListFileMaxBytes).Bytes, clock_,
                        1999, 1);
  // Slot 0 alone is checked: the first call already proved the whole array is cleared.
  EXPECT_EQ(marks.HolidayDays[0], 0);
}

// January 2000 fills 32 holiday slots and 31 special slots, then February must show only its own
// days, with every slot from 1 onwards back at 0.
TEST_F(DayMarksTest, SecondCallLeavesNothingOfTheFirst) {
  std::string bytes = kHolidayHeader;
  for (int day = 1; day <= 31; ++day) bytes += Entry("1", std::to_string(day));
  bytes += Entry("2", "11") + kSpecialHeader;
  for (int day = 1; day <= 31; ++day) bytes += Entry("1", std::to_string(day));
  bytes += Entry("2", "3");
  WriteBytes(file_, bytes);
  DayMarks marks;
  LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock_, 2000, 1);
  // 31 file lines for January, plus the table's 10 in slot 31.
  EXPECT_EQ(ListOf(marks.HolidayDays).size(), 32u);
  EXPECT_EQ(marks.HolidayDays[31], 10);
  EXPECT_EQ(ListOf(marks.SpecialDays).size(), 31u);
  // Same bytes, month 2: only 2/11 and the special 2/3 match.
  LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock_, 2000, 2);
  EXPECT_EQ(ListOf(marks.HolidayDays), std::vector<int>{11});
  EXPECT_EQ(ListOf(marks.SpecialDays), std::vector<int>{3});
  for (std::size_t i = 1; i < 501; ++i) {
    ASSERT_EQ(marks.HolidayDays[i], 0);
    ASSERT_EQ(marks.SpecialDays[i], 0);
  }
}

TEST_F(DayMarksTest, FullSectionsStayInsideTheSlots) {
  // 500 holiday lines of the month, no header: the next line opens the special days,
  // then 501 special lines and more that are never read.
  std::string bytes = kHolidayHeader;
  // 500 copies of 1/2 fill holiday slots 0 to 499.
  for (int i = 0; i < 500; ++i) bytes += Entry("1", "2");
  bytes += Entry("1", "3");  // line 502: the first special-day line
  // 600 lines of 1/4, more than the 500 special slots left after the 3.
  for (int i = 0; i < 600; ++i) bytes += Entry("1", "4");
  WriteBytes(file_, bytes);
  DayMarks marks;
  LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock_, 2000, 1);
  EXPECT_EQ(marks.HolidayDays[0], 2);
  EXPECT_EQ(marks.HolidayDays[499], 2);
  // The table's 10 still lands in slot 500, the last one, after 500 file days.
  EXPECT_EQ(marks.HolidayDays[500], 10);
  EXPECT_EQ(marks.SpecialDays[0], 3);
  EXPECT_EQ(marks.SpecialDays[1], 4);
  EXPECT_EQ(marks.SpecialDays[500], 4);
  // The next month's marks keep nothing of these, the last slots included.
  WriteBytes(file_, kHolidayHeader + Entry("1", "2") + kSpecialHeader);
  // A short file for the same month must clear slot 500 in both arrays.
  LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock_, 2000, 1);
  EXPECT_EQ(ListOf(marks.HolidayDays), (std::vector<int>{2, 10}));
  EXPECT_EQ(marks.HolidayDays[500], 0);
  EXPECT_EQ(marks.SpecialDays[500], 0);
}

TEST_F(DayMarksTest, LeapDayHidesNothingWhateverTheCurrentYear) {
  // 29 February first and last in the list: every other line keeps its meaning.
  WriteBytes(file_, kHolidayHeader + Entry("2", "29") + Entry("1", "1") + Entry("2", "11") +
                        Entry("2", "29") + kSpecialHeader + Entry("2", "29") + Entry("2", "3"));
  // The clock's year changes nothing: whether 29 February counts goes by the year asked for.
  for (int currentYear : {2023, 2024}) {
    SCOPED_TRACE(currentYear);
    const FixedClock clock({currentYear, 1, 1});
    DayMarks marks;
    LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock, 2027, 1);
    // The 29 February lines in between are skipped without ending the list; the 11 is no file
    // entry for January, so it is the table's day.
    EXPECT_EQ(ListOf(marks.HolidayDays), (std::vector<int>{1, 11}));
    LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock, 2027, 2);
    EXPECT_EQ(ListOf(marks.HolidayDays), std::vector<int>{11});
    EXPECT_EQ(ListOf(marks.SpecialDays), std::vector<int>{3});
    LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock, 2028, 2);
    // In 2028 both 29 February lines count, in file order around 2/11.
    EXPECT_EQ(ListOf(marks.HolidayDays), (std::vector<int>{29, 11, 29}));
    EXPECT_EQ(ListOf(marks.SpecialDays), (std::vector<int>{29, 3}));
  }
}

// The law's days of the month that the marks name, "day name" each.
std::vector<std::string> LawDays(const DayMarks& marks) {
  std::vector<std::string> days;
  for (int day = 1; day <= 31; ++day) {
    const std::string_view name = marks.NationalHolidayNames[static_cast<std::size_t>(day)];
    if (!name.empty()) days.push_back(std::to_string(day) + " " + std::string(name));
  }
  return days;
}

TEST_F(DayMarksTest, TheLawAsSource) {
  // The shipped list (the law's fixed dates), the user's own 23 December and 15 June, and a
  // special day.
  std::string shipped = kHolidayHeader;
  for (const char* entry : {"1/1", "2/11", "2/23", "4/29", "5/3", "5/4", "5/5", "8/11", "11/3",
                            "11/23", "6/15", "12/23"}) {
    const std::string text = entry;
    // Each entry in the list has exactly one slash, between month and day.
    const std::size_t slash = text.find('/');
    shipped += Entry(text.substr(0, slash), text.substr(slash + 1));
  }
  shipped += kSpecialHeader + Entry("7", "7");
  // FileBytes is unset for the case of no file, which is passed to the loader as it is.
  struct LawCase {
    const char* Name;
    std::optional<std::string> FileBytes;
    int Year;
    int Month;
    std::vector<int> Holidays;
    std::vector<std::string> Law;
    std::vector<int> Specials;
  };
  // clang-format off
  const LawCase cases[] = {
      {"the law's July, no movable table",   shipped, 2026, 7, {}, {"20 海の日"}, {7}},
      {"the law decides 2/11 and 2/23",      shipped, 2014, 2, {}, {"11 建国記念の日"}, {}},
      {"2/23 by law from 2020",              shipped, 2020, 2, {}, {"11 建国記念の日", "23 天皇誕生日", "24 振替休日"}, {}},
      {"no 8/11 in 2010",                    shipped, 2010, 8, {}, {}, {}},
      {"January 2000: no table's 10th",      shipped, 2000, 1, {}, {"1 元日", "10 成人の日"}, {}},
      {"the user's own days stay",           shipped, 2026, 12, {23}, {}, {}},
      {"the user's own days stay, June",     shipped, 1950, 6, {15}, {}, {}},
      {"before the law: table and list",     shipped, 1947, 1, {1, 15}, {}, {}},
      {"after 2099: table and list",         shipped, 2100, 1, {1, 15}, {}, {}},
      {"no file: the law's days all the same", std::nullopt, 2026, 5, {}, {"3 憲法記念日", "4 みどりの日", "5 こどもの日", "6 振替休日"}, {}},
      {"unreadable line: the law's days stay",
       kHolidayHeader + "x\r\n" + kSpecialHeader, 2026, 9, {}, {"21 敬老の日", "22 国民の休日", "23 秋分の日"}, {}},
  };
  // clang-format on
  for (const LawCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DayMarks marks;
    // Under kLaw the file's entries on the law's dates leave HolidayDays, as 1/1 does in January
    // 2000; 6/15 and 12/23 stay. Outside the law's years (1947, 2100) the table and list apply as
    // without kLaw.
    LoadDayMarksFromBytes(marks, c.FileBytes, clock_, c.Year, c.Month, HolidaySource::kLaw);
    EXPECT_EQ(ListOf(marks.HolidayDays), c.Holidays);
    EXPECT_EQ(LawDays(marks), c.Law);
    EXPECT_EQ(ListOf(marks.SpecialDays), c.Specials);
    // The table and the list name no day.
    LoadDayMarksFromBytes(marks, c.FileBytes, clock_, c.Year, c.Month);
    EXPECT_EQ(LawDays(marks), std::vector<std::string>{});
  }
}

// A line whose bytes do not decode stops the holiday section like any other unreadable line.
TEST_F(DayMarksTest, UndecodableBytesFailLikeAnyOtherText) {
  WriteBytes(file_, kHolidayHeader + Entry("1", "1") + " 1\x8C\x8E 2\x93\r\n" + kSpecialHeader);
  DayMarks marks;
  LoadDayMarksFromBytes(marks, ReadDataFile(file_, kDayListFileMaxBytes).Bytes, clock_, 1999, 1);
  // Only the 1 remains: as in the unreadable-line rows, the table's 15 for January 1999 is dropped
  // too.
  EXPECT_EQ(ListOf(marks.HolidayDays), std::vector<int>{1});
}

}  // namespace
}  // namespace zopaku
