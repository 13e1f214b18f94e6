#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/day_list_file.h"

namespace zopaku {

// A day-list file as a user keeps it: the national holidays and a few of their own days.
class DayListFixture {
 public:
  DayListFixture() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "day_marks_bench_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    file_ = AppFilePath(folder_.string(), kDayListFileName);
    std::vector<DayListItem> holidays;
    std::vector<DayListItem> specials;
    for (int i = 0; i < 20; ++i) holidays.push_back({FormatDayEntry(i % 12 + 1, i + 1), {}});
    for (int i = 0; i < 10; ++i) specials.push_back({FormatDayEntry(i + 1, 28 - i), {}});
    WriteDayLists(file_, holidays, specials);
  }
  ~DayListFixture() { std::filesystem::remove_all(folder_); }
  const std::string& File() const { return file_; }

 private:
  std::filesystem::path folder_;
  std::string file_;
};

}  // namespace zopaku
