#include <benchmark/benchmark.h>

#include "model/national_holidays.h"

namespace {

using namespace zopaku;

// One year's days off by law, with their names.
void BM_NationalHolidaysOfAYear(benchmark::State& state) {
  const int year = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const NationalHolidayYear days = NationalHolidaysOf(year);
    benchmark::DoNotOptimize(days.Count);
  }
}
// 2019: the most days off of any year.
BENCHMARK(BM_NationalHolidaysOfAYear)->Arg(1970)->Arg(2019)->Arg(2026);

// Every year the law reaches, one after the other.
void BM_NationalHolidaysOfEveryYear(benchmark::State& state) {
  for (auto _ : state) {
    int days = 0;
    for (int year = kFirstNationalHolidayYear; year <= kLastNationalHolidayYear; ++year) {
      days += NationalHolidaysOf(year).Count;
    }
    benchmark::DoNotOptimize(days);
  }
  state.SetItemsProcessed(state.iterations() *
                          (kLastNationalHolidayYear - kFirstNationalHolidayYear + 1));
}
BENCHMARK(BM_NationalHolidaysOfEveryYear);

}  // namespace
