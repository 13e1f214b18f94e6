/*
 * Times two calendar calls with Google Benchmark: FillFirstWeekdays over changing years, and
 * WeekdayOf on one fixed date text.
 */
#include <benchmark/benchmark.h>

#include "model/calendar_state.h"

namespace {

void BM_FillFirstWeekdays(benchmark::State& state) {
  zopaku::CalendarState calendar;
  int year = 1990;
  for (auto _ : state) {
    zopaku::FillFirstWeekdays(calendar, year);
    benchmark::DoNotOptimize(calendar.FirstWeekday);
    // Years run from 1990 to 2030 and then wrap, so 2030 is followed by 1990.
    year = year == 2030 ? 1990 : year + 1;
  }
}
BENCHMARK(BM_FillFirstWeekdays);

void BM_WeekdayOf(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zopaku::WeekdayOf(" 1999/ 3/1"));
}
BENCHMARK(BM_WeekdayOf);

}  // namespace
