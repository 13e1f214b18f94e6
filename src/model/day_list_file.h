#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calendar_state.h"
#include "model/file_io.h"
#include "model/program_files.h"

namespace zopaku {

// The day-list file: the user's holidays and special days, each a month and a day that
// stands for that date in every year. Code page 932 text with CR LF line ends:
//   line 1             the holiday header "---祝祭日---"
//   next lines         holiday entries, one a line, in the editor's order
//   one line           the special-day header "---特定日---"
//   remaining lines    special-day entries, one a line

// The header lines are fixed bytes in code page 932.
inline constexpr std::string_view kHolidayHeaderBytes = "---\x8F\x6A\x8D\xD5\x93\xFA---";
inline constexpr std::string_view kSpecialDayHeaderBytes = "---\x93\xC1\x92\xE8\x93\xFA---";

// Reading stops after this many bytes. The lines the reader takes (at most 1003 of a few
// bytes each) fit thousands of times; a longer file is no day list the program wrote,
// and reading it whole at every paint would stall the windows.
inline constexpr std::size_t kDayListFileMaxBytes = 1024 * 1024;

// Reading stops after this many lines of each section.
inline constexpr int kMaxHolidayLines = 500;
inline constexpr int kMaxSpecialDayLines = 501;

// One line of a list as the editor shows it. A line read from the file keeps its bytes,
// so that it is written back exactly as it was unless its text is changed, even where
// code page 932 could not convert it (shown as U+FFFD) or maps two byte forms to one
// character.
struct DayListItem {
  std::string Text;                  // UTF-8
  std::optional<std::string> Bytes;  // the line as read, without its line end

  bool operator==(const DayListItem&) const = default;
};

// The lines of a day-list file, cut by the rules that the editor's reader and the day
// marks share. Views point into the bytes given.
struct DayListLines {
  std::optional<std::string_view> FirstLine;  // unset for an empty file
  std::vector<std::string_view> HolidayLines;
  // False when the file ended before the special-day header and before the holiday
  // limit: the read past the end fails, and no special-day line is read.
  bool HolidaySectionEnded = false;
  // True when the holiday section ended at the special-day header, not at its limit.
  bool SpecialDayHeaderFound = false;
  std::vector<std::string_view> SpecialDayLines;
  // True when every byte of the file belongs to a line read.
  bool ReadToEnd = false;
};

// A line ends at CR LF, at a lone CR or at the end of the file; a lone LF stays in the
// line.
DayListLines SplitDayListLines(std::string_view fileBytes);

// Outcome of reading the whole file for the editor.
enum class DayListRead {
  kComplete,  // every line is in the lists and line 1 was the holiday header
  kPartial,   // something of an existing file is not in the lists (a file longer than
              // kDayListFileMaxBytes, or one that cannot be read, included)
  kMissing,   // there is no file, or no regular file
};

// Appends the holiday lines to List1 and the special-day lines to List2, unchanged (an
// empty line is an empty item). What was appended before a failure stays.
DayListRead ReadDayLists(const std::string& dayListFile, std::vector<DayListItem>& List1,
                         std::vector<DayListItem>& List2);
// The same over a read of the file (ReadDataFile with kDayListFileMaxBytes).
DayListRead DayListsOfRead(const FileRead& read, std::vector<DayListItem>& List1,
                           std::vector<DayListItem>& List2);

// The same over the file's bytes.
DayListRead ParseDayLists(std::string_view fileBytes, std::vector<DayListItem>& List1,
                          std::vector<DayListItem>& List2);

// The file's bytes for the two lists: both headers, List1 as holiday lines, List2 as
// special-day lines, every line ending in CR LF.
std::string DayListBytes(const std::vector<DayListItem>& List1,
                         const std::vector<DayListItem>& List2);

// Replaces the file with DayListBytes atomically: either the new file is complete or the
// old one is left as it was. Gives false when the file could not be replaced; errno then
// tells why.
bool WriteDayLists(const std::string& dayListFile, const std::vector<DayListItem>& List1,
                   const std::vector<DayListItem>& List2);

// " 1月 1日": NumberText of the month, "月", NumberText of the day, "日".
std::string FormatDayEntry(int month, int day);

// Whether the text is exactly what FormatDayEntry writes for some month 1 to 12 and day
// 1 to 31: a list of such entries has lines of one height and no line wider than a date.
bool IsFormattedDayEntry(std::string_view text);

struct MonthDay {
  int Month = 0;
  int Day = 0;

  bool operator==(const MonthDay&) const = default;
};

// Reads a month number, "月", a day number and "日" (ASCII digits, leading zeros allowed,
// blanks anywhere ignored). Fails unless the day exists in that month of the clock's
// current year, so " 2月 29日" reads only in a leap year.
std::optional<MonthDay> ReadMonthDay(std::string_view text, const Clock& clock);

}  // namespace zopaku
