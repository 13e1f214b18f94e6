#include "model/day_list_file.h"

#include <algorithm>

#include "model/cp932.h"
#include "model/file_io.h"

namespace zopaku {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

DayListItem ItemFromLine(std::string_view line) {
  return DayListItem{Cp932ToUtf8(line), std::string(line)};
}

// An item keeps the bytes it was read from as long as its text is the one read.
std::string LineBytes(const DayListItem& item) {
  if (item.Bytes && Cp932ToUtf8(*item.Bytes) == item.Text) return *item.Bytes;
  return Utf8ToCp932(item.Text);
}

// Reads ASCII digits, at least one. Leading zeros may be many; any value above 99 is
// refused later, so larger ones stop growing.
int ReadNumber(std::string_view text, std::size_t& pos) {
  int value = -1;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = std::min(std::max(value, 0) * 10 + (text[pos] - '0'), 1000);
    ++pos;
  }
  return value;
}

bool ReadExpected(std::string_view text, std::size_t& pos, std::string_view expected) {
  if (text.substr(pos, expected.size()) != expected) return false;
  pos += expected.size();
  return true;
}

}  // namespace

DayListLines SplitDayListLines(std::string_view fileBytes) {
  DayListLines lines;
  LineReader reader(fileBytes);
  std::string_view line;
  if (!reader.ReadLine(line)) return lines;
  // Whatever line 1 holds is skipped.
  lines.FirstLine = line;

  for (int i = 0; i < kMaxHolidayLines; ++i) {
    if (!reader.ReadLine(line)) {
      lines.ReadToEnd = true;
      return lines;
    }
    if (line == kSpecialDayHeaderBytes) {
      lines.SpecialDayHeaderFound = true;
      break;
    }
    lines.HolidayLines.push_back(line);
  }
  // After 500 holiday lines the special-day section starts with the next line, whatever
  // it holds.
  lines.HolidaySectionEnded = true;

  for (int i = 0; i < kMaxSpecialDayLines && reader.ReadLine(line); ++i) {
    lines.SpecialDayLines.push_back(line);
  }
  lines.ReadToEnd = reader.AtEnd();
  return lines;
}

DayListRead ParseDayLists(std::string_view fileBytes, std::vector<DayListItem>& List1,
                          std::vector<DayListItem>& List2) {
  const DayListLines lines = SplitDayListLines(fileBytes);
  for (std::string_view line : lines.HolidayLines) List1.push_back(ItemFromLine(line));
  for (std::string_view line : lines.SpecialDayLines) List2.push_back(ItemFromLine(line));
  // Only a file that the lists write back unchanged counts as read in full: a first line
  // other than the header would be dropped, and a holiday section that ran to its
  // 500-line limit would gain a special-day header (and push its last lines along).
  const bool complete =
      lines.FirstLine == kHolidayHeaderBytes && lines.SpecialDayHeaderFound && lines.ReadToEnd;
  return complete ? DayListRead::kComplete : DayListRead::kPartial;
}

DayListRead ReadDayLists(const std::string& dayListFile, std::vector<DayListItem>& List1,
                         std::vector<DayListItem>& List2) {
  return DayListsOfRead(ReadDataFile(dayListFile, kDayListFileMaxBytes), List1, List2);
}

DayListRead DayListsOfRead(const FileRead& read, std::vector<DayListItem>& List1,
                           std::vector<DayListItem>& List2) {
  if (read.Outcome == FileReadOutcome::kMissing) return DayListRead::kMissing;
  if (!read.Bytes) return DayListRead::kPartial;
  const DayListRead parsed = ParseDayLists(*read.Bytes, List1, List2);
  return read.Outcome == FileReadOutcome::kCut ? DayListRead::kPartial : parsed;
}

std::string DayListBytes(const std::vector<DayListItem>& List1,
                         const std::vector<DayListItem>& List2) {
  std::string bytes;
  auto writeLine = [&bytes](std::string_view line) {
    bytes += line;
    bytes += kLineEnd;
  };
  writeLine(kHolidayHeaderBytes);
  for (const DayListItem& item : List1) writeLine(LineBytes(item));
  writeLine(kSpecialDayHeaderBytes);
  for (const DayListItem& item : List2) writeLine(LineBytes(item));
  return bytes;
}

bool WriteDayLists(const std::string& dayListFile, const std::vector<DayListItem>& List1,
                   const std::vector<DayListItem>& List2) {
  // Without the converter new entries would be written as "?" and could not be read back.
  if (!Cp932Available()) {
    errno = EILSEQ;
    return false;
  }
  return ReplaceFile(dayListFile, DayListBytes(List1, List2));
}

std::string FormatDayEntry(int month, int day) {
  return NumberText(month) + "月" + NumberText(day) + "日";
}

bool IsFormattedDayEntry(std::string_view text) {
  const std::size_t monthEnd = text.find("月");
  if (monthEnd == std::string_view::npos || monthEnd > 3) return false;
  int month = 0;
  int day = 0;
  for (char c : text.substr(0, monthEnd)) {
    if (c >= '0' && c <= '9') month = month * 10 + (c - '0');
  }
  const std::string_view rest = text.substr(monthEnd + std::string_view("月").size());
  for (std::size_t i = 0; i < rest.size() && i < 3; ++i) {
    if (rest[i] >= '0' && rest[i] <= '9') day = day * 10 + (rest[i] - '0');
  }
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && FormatDayEntry(month, day) == text;
}

std::optional<MonthDay> ReadMonthDay(std::string_view text, const Clock& clock) {
  std::string compact;
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  std::size_t pos = 0;
  const int month = ReadNumber(compact, pos);
  if (month < 0 || !ReadExpected(compact, pos, "月")) return std::nullopt;
  const int day = ReadNumber(compact, pos);
  if (day < 0 || !ReadExpected(compact, pos, "日")) return std::nullopt;
  if (pos != compact.size() || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  // Whether the day exists is the calendar's rule for the current year.
  const std::string date =
      NumberText(clock.Today().Year) + "/" + NumberText(month) + "/" + NumberText(day);
  if (WeekdayOf(date) == Sentinel290) return std::nullopt;
  return MonthDay{month, day};
}

}  // namespace zopaku
