#pragma once

// Toolkit-free helpers shared by the tests, the benchmarks and the fuzz targets.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zopaku {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "zopaku") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // Without a folder of its own a caller would write beside the root: stop instead.
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "cannot make a temporary folder\n");
      std::abort();
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken the write permission away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Day-list lines in code page 932, written out byte by byte, each with its CR LF.
inline const std::string kHolidayHeaderLine = "---\x8F\x6A\x8D\xD5\x93\xFA---\r\n";
inline const std::string kSpecialHeaderLine = "---\x93\xC1\x92\xE8\x93\xFA---\r\n";

// " <month>月 <day>日" in code page 932, without a line end.
inline std::string DayEntryBytes(const std::string& month, const std::string& day) {
  return " " + month + "\x8C\x8E" + " " + day + "\x93\xFA";
}
inline std::string DayEntryBytes(int month, int day) {
  return DayEntryBytes(std::to_string(month), std::to_string(day));
}

// A whole day-list file: both headers and the given entry lines.
inline std::string DayListFileBytes(const std::vector<std::string>& holidays,
                                    const std::vector<std::string>& specials) {
  std::string file = kHolidayHeaderLine;
  for (const auto& line : holidays) file += line + "\r\n";
  file += kSpecialHeaderLine;
  for (const auto& line : specials) file += line + "\r\n";
  return file;
}

}  // namespace zopaku
