// Arbitrary bytes as a data file read through the file layer with a size limit, and as a
// pipe or a link to a device in place of the file: a read never blocks, never keeps more
// than the limit, and a cut file never counts as read in full.
// Input: one byte choosing the kind of file and the limit, then the file's bytes.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/day_list_file.h"
#include "model/file_io.h"
#include "settings/settings_file.h"
#include "support/temp_folder.h"

namespace {

using namespace zopaku;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "file_read_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int choice = data[0];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  static TempFolder folder("file_read_fuzz");
  const std::string path = folder.File("ZOPAKU2.DAT");
  std::filesystem::remove_all(path);

  const int kind = choice % 4;
  if (kind == 1) {
    ::mkfifo(path.c_str(), 0666);
  } else if (kind == 2) {
    std::filesystem::create_symlink("/dev/zero", path);
  } else if (kind == 3) {
    std::filesystem::create_directory(path);
  } else {
    WriteBytes(path, bytes);
  }
  const std::size_t limit = static_cast<std::size_t>(choice / 4) * 4;

  const FileRead read = ReadDataFile(path, limit);
  if (kind != 0) {
    Check(read.Outcome == FileReadOutcome::kMissing && !read.Bytes, "no regular file was read");
    std::vector<DayListItem> List1;
    std::vector<DayListItem> List2;
    Check(ReadDayLists(path, List1, List2) == DayListRead::kMissing, "lists from no file");
    Check(!ReplaceFile(path, bytes), "something else replaced");
    return 0;
  }
  Check(read.Bytes.has_value(), "regular file not read");
  Check(read.Bytes->size() <= limit, "more than the limit kept");
  // Bytes holding a rewrite's record read as the content the record tells.
  if (bytes.find(kRewriteRecordHead) == std::string::npos) {
    Check(*read.Bytes == bytes.substr(0, limit), "not the file's first bytes");
    Check((read.Outcome == FileReadOutcome::kCut) == (bytes.size() > limit), "cut told wrongly");
  }

  // Lines and their ends give back every byte read.
  LineReader reader(bytes);
  std::string_view line;
  std::size_t at = 0;
  const char end = bytes.find('\r') == std::string::npos ? '\n' : '\r';
  while (reader.ReadLine(line)) {
    Check(bytes.compare(at, line.size(), line) == 0, "line not where it was read");
    at += line.size();
    if (at < bytes.size()) {
      Check(bytes[at] == end, "line ends at another byte");
      ++at;
      if (end == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    }
  }
  Check(at == bytes.size(), "bytes left after the last line");

  // The readers with their own limits: a file longer than the day-list limit counts as
  // read in part.
  std::vector<DayListItem> List1;
  std::vector<DayListItem> List2;
  const DayListRead lists = ReadDayLists(path, List1, List2);
  if (bytes.size() > kDayListFileMaxBytes) Check(lists == DayListRead::kPartial, "cut list whole");
  const AppearanceSettings settings = ReadSettingsFile(path);
  if (bytes.size() > kSettingsFileMaxBytes) Check(settings.ReadInPart, "cut settings whole");
  return 0;
}
