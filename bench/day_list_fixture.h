#pragma once

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include "model/app_dir.h"
#include "model/day_list_file.h"
#include "support/temp_folder.h"

namespace zopaku {

// A day-list file as a user keeps it: the national holidays and a few of their own days.
class DayListFixture {
 public:
  DayListFixture() {
    file_ = AppFilePath(folder_.Path().string(), kDayListFileName);
    std::vector<DayListItem> holidays;
    std::vector<DayListItem> specials;
    for (int i = 0; i < 20; ++i) holidays.push_back({FormatDayEntry(i % 12 + 1, i + 1), {}});
    for (int i = 0; i < 10; ++i) specials.push_back({FormatDayEntry(i + 1, 28 - i), {}});
    if (!WriteDayLists(file_, holidays, specials)) Fail("cannot write the day-list file");
  }
  const std::string& File() const { return file_; }

 private:
  // A benchmark over a missing file would time the wrong path: stop instead.
  [[noreturn]] static void Fail(const char* what) {
    std::fprintf(stderr, "day-list fixture: %s\n", what);
    std::abort();
  }

  TempFolder folder_{"zopaku-bench"};
  std::string file_;
};

}  // namespace zopaku
