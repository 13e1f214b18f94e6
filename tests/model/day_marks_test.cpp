#include "model/day_marks.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zopaku {
namespace {

// Day-list lines in code page 932, written out byte by byte.
const std::string& kHolidayHeader = kHolidayHeaderLine;
const std::string& kSpecialHeader = kSpecialHeaderLine;

// " <month>月 <day>日" with CR LF.
std::string Entry(const std::string& month, const std::string& day) {
  return DayEntryBytes(month, day) + "\r\n";
}

// The values before the first slot that is not greater than 0.
std::vector<int> ListOf(const std::array<int, 501>& slots) {
  std::vector<int> values;
  for (int value : slots) {
    if (value <= 0) break;
    values.push_back(value);
  }
  return values;
}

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
  TempFolder folder_;
  std::string file_ = folder_.File("ZOPAKU2.DAT");
};

TEST_F(DayMarksTest, MarksOfOneMonth) {
  const std::string newYear = kHolidayHeader + Entry("1", "1") + kSpecialHeader;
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
      {"29 February in a common year stops the holidays",
       kHolidayHeader + Entry("2", "29") + Entry("1", "1") + kSpecialHeader + Entry("1", "3"),
       1999, 1, {}, {}},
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
    SCOPED_TRACE(c.Name);
    WriteBytes(file_, c.FileBytes);
    DayMarks marks;
    LoadDayMarks(marks, file_, clock_, c.Year, c.Month);
    EXPECT_EQ(ListOf(marks.HolidayDays), c.Holidays);
    EXPECT_EQ(ListOf(marks.SpecialDays), c.Specials);
    // Nothing hides behind the first 0.
    for (std::size_t i = c.Holidays.size(); i < 501; ++i) ASSERT_EQ(marks.HolidayDays[i], 0);
    for (std::size_t i = c.Specials.size(); i < 501; ++i) ASSERT_EQ(marks.SpecialDays[i], 0);
  }
}

TEST_F(DayMarksTest, MissingFileMarksNothingAndKeepsSlot500) {
  DayMarks marks;
  marks.HolidayDays.fill(7);
  marks.SpecialDays.fill(8);
  LoadDayMarks(marks, folder_.File("absent.dat"), clock_, 1999, 1);
  for (std::size_t i = 0; i < 500; ++i) {
    ASSERT_EQ(marks.HolidayDays[i], 0);
    ASSERT_EQ(marks.SpecialDays[i], 0);
  }
  EXPECT_EQ(marks.HolidayDays[500], 7);
  EXPECT_EQ(marks.SpecialDays[500], 8);
  // A folder where the file should be reads as no file.
  LoadDayMarks(marks, folder_.File(""), clock_, 1999, 1);
  EXPECT_EQ(marks.HolidayDays[0], 0);
}

TEST_F(DayMarksTest, SecondCallLeavesNothingOfTheFirst) {
  std::string bytes = kHolidayHeader;
  for (int day = 1; day <= 31; ++day) bytes += Entry("1", std::to_string(day));
  bytes += Entry("2", "11") + kSpecialHeader;
  for (int day = 1; day <= 31; ++day) bytes += Entry("1", std::to_string(day));
  bytes += Entry("2", "3");
  WriteBytes(file_, bytes);
  DayMarks marks;
  LoadDayMarks(marks, file_, clock_, 2000, 1);
  EXPECT_EQ(ListOf(marks.HolidayDays).size(), 32u);
  EXPECT_EQ(marks.HolidayDays[31], 10);
  EXPECT_EQ(ListOf(marks.SpecialDays).size(), 31u);
  LoadDayMarks(marks, file_, clock_, 2000, 2);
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
  for (int i = 0; i < 500; ++i) bytes += Entry("1", "2");
  bytes += Entry("1", "3");  // line 502: the first special-day line
  for (int i = 0; i < 600; ++i) bytes += Entry("1", "4");
  WriteBytes(file_, bytes);
  DayMarks marks;
  LoadDayMarks(marks, file_, clock_, 2000, 1);
  EXPECT_EQ(marks.HolidayDays[0], 2);
  EXPECT_EQ(marks.HolidayDays[499], 2);
  EXPECT_EQ(marks.HolidayDays[500], 10);
  EXPECT_EQ(marks.SpecialDays[0], 3);
  EXPECT_EQ(marks.SpecialDays[1], 4);
  EXPECT_EQ(marks.SpecialDays[500], 4);
}

TEST_F(DayMarksTest, LeapDayReadsInLeapCurrentYear) {
  WriteBytes(file_, kHolidayHeader + Entry("2", "29") + Entry("1", "1") + kSpecialHeader);
  DayMarks marks;
  LoadDayMarks(marks, file_, FixedClock({2024, 1, 1}), 1999, 1);
  EXPECT_EQ(ListOf(marks.HolidayDays), (std::vector<int>{1, 15}));
  // The current year decides, not the year painted.
  LoadDayMarks(marks, file_, FixedClock({2023, 1, 1}), 2024, 1);
  EXPECT_EQ(ListOf(marks.HolidayDays), std::vector<int>{});
}

TEST_F(DayMarksTest, UndecodableBytesFailLikeAnyOtherText) {
  WriteBytes(file_, kHolidayHeader + Entry("1", "1") + " 1\x8C\x8E 2\x93\r\n" + kSpecialHeader);
  DayMarks marks;
  LoadDayMarks(marks, file_, clock_, 1999, 1);
  EXPECT_EQ(ListOf(marks.HolidayDays), std::vector<int>{1});
}

}  // namespace
}  // namespace zopaku
