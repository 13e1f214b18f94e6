#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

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
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary folder");
    folder_ = pattern;
    file_ = AppFilePath(folder_.string(), kDayListFileName);
    std::vector<DayListItem> holidays;
    std::vector<DayListItem> specials;
    for (int i = 0; i < 20; ++i) holidays.push_back({FormatDayEntry(i % 12 + 1, i + 1), {}});
    for (int i = 0; i < 10; ++i) specials.push_back({FormatDayEntry(i + 1, 28 - i), {}});
    if (!WriteDayLists(file_, holidays, specials)) Fail("cannot write the day-list file");
  }
  ~DayListFixture() { std::filesystem::remove_all(folder_); }
  const std::string& File() const { return file_; }

 private:
  // A benchmark over a missing file would time the wrong path: stop instead.
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "day-list fixture: %s\n", what);
    std::abort();
  }

  std::filesystem::path folder_;
  std::string file_;
};

}  // namespace zopaku
