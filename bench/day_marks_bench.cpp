/*
 * Times getting day marks and lists from the day-list file that DayListFixture writes. It covers
 * one month, every month of a year as in one year-view paint, and the raw read into two item
 * lists. Every iteration rereads the file, so file input is part of each timing.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "day_list_fixture.h"
#include "model/day_list_file.h"
#include "model/day_marks.h"
#include "model/file_io.h"

namespace {

using namespace zopaku;

void BM_LoadDayMarks(benchmark::State& state) {
  DayListFixture fixture;
  const SystemClock clock;
  DayMarks marks;
  for (auto _ : state) {
    LoadDayMarksFromBytes(marks, ReadDataFile(fixture.File(), kDayListFileMaxBytes).Bytes, clock,
                          2024, 3);
    benchmark::DoNotOptimize(marks.HolidayDays.data());
  }
}
BENCHMARK(BM_LoadDayMarks);

// What a year view does for one paint.
void BM_LoadDayMarksYear(benchmark::State& state) {
  DayListFixture fixture;
  const SystemClock clock;
  DayMarks marks;
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      LoadDayMarksFromBytes(marks, ReadDataFile(fixture.File(), kDayListFileMaxBytes).Bytes, clock,
                            2024, month);
      benchmark::DoNotOptimize(marks.HolidayDays.data());
    }
  }
}
BENCHMARK(BM_LoadDayMarksYear);

void BM_ReadDayLists(benchmark::State& state) {
  DayListFixture fixture;
  for (auto _ : state) {
    // Declared inside the loop so that each read starts from two empty vectors.
    std::vector<DayListItem> List1;
    std::vector<DayListItem> List2;
    benchmark::DoNotOptimize(ReadDayLists(fixture.File(), List1, List2));
  }
}
BENCHMARK(BM_ReadDayLists);

}  // namespace
