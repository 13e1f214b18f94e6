// Data files that are no files, or far too long: every read ends within a bound and keeps
// what the format can use.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/day_list_file.h"
#include "model/day_marks.h"
#include "model/file_io.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace zopaku {
namespace {

namespace fs = std::filesystem;

// A file of bytes followed by a hole up to length: long files cost no disk and no time.
void WriteSparse(const std::string& path, const std::string& bytes, off_t length) {
  WriteBytes(path, bytes);
  ASSERT_EQ(::truncate(path.c_str(), length), 0);
}

struct HostileCase {
  const char* Name;
  std::function<void(const std::string& path)> Make;
  FileReadOutcome Outcome;
  std::size_t Kept;  // bytes kept by the read
  DayListRead Lists;
  std::vector<std::string> List1;  // UTF-8; an item longer than 16 bytes as its length
  std::vector<std::string> List2;
  std::vector<int> JanuaryHolidays;
};

std::string Shown(const DayListItem& item) {
  return item.Text.size() > 16 ? std::to_string(item.Text.size()) : item.Text;
}

TEST(HostileDayListFile, EveryReadEndsAndKeepsWhatTheFormatUses) {
  const std::string dayList = DayListFileBytes({DayEntryBytes(1, 1)}, {DayEntryBytes(7, 7)});
  const std::size_t cap = kDayListFileMaxBytes;
  const std::size_t nulLine = cap - dayList.size();
  const HostileCase cases[] = {
      {"named pipe without writer",
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
       FileReadOutcome::kMissing,
       0,
       DayListRead::kMissing,
       {},
       {},
       {}},
      {"link to /dev/zero",
       [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       FileReadOutcome::kMissing,
       0,
       DayListRead::kMissing,
       {},
       {},
       {}},
      {"link to /dev/urandom",
       [](const std::string& p) { fs::create_symlink("/dev/urandom", p); },
       FileReadOutcome::kMissing,
       0,
       DayListRead::kMissing,
       {},
       {},
       {}},
      {"a folder",
       [](const std::string& p) { fs::create_directory(p); },
       FileReadOutcome::kMissing,
       0,
       DayListRead::kMissing,
       {},
       {},
       {}},
      {"64 MB in one line after the header",
       [](const std::string& p) { WriteSparse(p, kHolidayHeaderLine, 64 << 20); },
       FileReadOutcome::kCut,
       cap,
       DayListRead::kPartial,
       {std::to_string(cap - kHolidayHeaderLine.size())},
       {},
       {}},
      {"a day list in front of 200 MB",
       [&](const std::string& p) { WriteSparse(p, dayList, 200 << 20); },
       FileReadOutcome::kCut,
       cap,
       DayListRead::kPartial,
       {" 1月 1日"},
       {" 7月 7日", std::to_string(nulLine)},
       {1, 8}},
      {"exactly the limit is whole",
       [&](const std::string& p) { WriteSparse(p, dayList, static_cast<off_t>(cap)); },
       FileReadOutcome::kWhole,
       cap,
       DayListRead::kComplete,
       {" 1月 1日"},
       {" 7月 7日", std::to_string(nulLine)},
       {1, 8}},
  };
  for (const HostileCase& c : cases) {
    TempFolder folder("hostile");
    const std::string path = folder.File("ZOPAKU2.DAT");
    c.Make(path);
    // Each reader in a child of its own that the alarm ends, so a hang fails the case.
    const std::optional<int> result = RunBounded([&] {
      const FileRead read = ReadDataFile(path, cap);
      if (read.Outcome != c.Outcome) return 1;
      if ((read.Bytes ? read.Bytes->size() : 0) != c.Kept) return 2;
      std::vector<DayListItem> List1;
      std::vector<DayListItem> List2;
      if (ReadDayLists(path, List1, List2) != c.Lists) return 3;
      std::vector<std::string> shown1;
      std::vector<std::string> shown2;
      for (const DayListItem& item : List1) shown1.push_back(Shown(item));
      for (const DayListItem& item : List2) shown2.push_back(Shown(item));
      if (shown1 != c.List1 || shown2 != c.List2) return 4;
      DayMarks marks;
      LoadDayMarksFromBytes(marks, ReadDataFile(path, kDayListFileMaxBytes).Bytes,
                            FixedClock({2024, 1, 1}), 2024, 1);
      std::vector<int> holidays;
      for (int day : marks.HolidayDays) {
        if (day <= 0) break;
        holidays.push_back(day);
      }
      return holidays == c.JanuaryHolidays ? 0 : 5;
    });
    ASSERT_TRUE(result.has_value()) << c.Name << ": the read did not end";
    EXPECT_EQ(*result, 0) << c.Name << " (1 outcome, 2 bytes kept, 3 lists read, 4 items, 5 marks)";
  }
}

TEST(HostileDayListFile, NothingThatIsNoRegularFileIsReplaced) {
  TempFolder folder("hostile");
  const std::string pipe = folder.File("ZOPAKU2.DAT");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const std::string zero = folder.File("ZOPAKU.DAT");
  fs::create_symlink("/dev/zero", zero);
  const std::optional<int> result =
      RunBounded([&] { return !ReplaceFile(pipe, "new") && !ReplaceFile(zero, "new") ? 0 : 1; });
  ASSERT_TRUE(result.has_value()) << "a replace did not end";
  EXPECT_EQ(*result, 0);
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(fs::read_symlink(zero), "/dev/zero");
  EXPECT_EQ(folder.Names().size(), 2u);
}

// Sets a file's modification time back, as an unchanged file of an earlier day has it.
void MakeOld(const std::string& path) {
  const timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

TEST(CachedFileReader, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
  TempFolder folder("cache");
  const std::string path = folder.File("ZOPAKU2.DAT");
  WriteBytes(path, "first");
  MakeOld(path);
  CachedFileReader reader(kDayListFileMaxBytes);
  EXPECT_EQ(reader.Read(path).Bytes, "first");
  EXPECT_EQ(reader.Read(path).Bytes, "first");
  EXPECT_EQ(reader.Reads(), 1);

  // Same size, same time, same file, other bytes: the held bytes are what is shown, which
  // proves the file was not read again.
  WriteBytes(path, "FIRST");
  MakeOld(path);
  EXPECT_EQ(reader.Read(path).Bytes, "first");

  // A save gives a new file: shown at the next read.
  ASSERT_TRUE(ReplaceFile(path, "second"));
  EXPECT_EQ(reader.Read(path).Bytes, "second");
  // Just written, so it may change again within the same time stamp: read every time.
  EXPECT_EQ(reader.Read(path).Bytes, "second");
  EXPECT_EQ(reader.Reads(), 3);
  // An edit in place that changes the time.
  WriteBytes(path, "third!");
  MakeOld(path);
  EXPECT_EQ(reader.Read(path).Bytes, "third!");
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_EQ(reader.Read(path).Outcome, FileReadOutcome::kMissing);
  EXPECT_FALSE(reader.Read(path).Bytes.has_value());
}

}  // namespace
}  // namespace zopaku
