#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

#include "model/file_io.h"
#include "paint_fixture.h"
#include "views/month_painter.h"

namespace {

using namespace zopaku;

void BM_PaintMonth(benchmark::State& state) {
  PaintFixture fixture;
  PaintContext context = fixture.Context();
  MonthGrid grid;
  for (auto _ : state) {
    fixture.LoadMarks(2024, 3);
    PaintMonth(grid, context, 2024, 3, 5976, 1920);
    benchmark::DoNotOptimize(grid.Cell(3, 3).Text.data());
  }
}
BENCHMARK(BM_PaintMonth);

// A year view's repaint: one day-list read, twelve paints.
void BM_PaintYear(benchmark::State& state) {
  PaintFixture fixture;
  PaintContext context = fixture.Context();
  std::vector<MonthGrid> grids(12);
  for (auto _ : state) {
    const std::optional<std::string> bytes =
        ReadDataFile(fixture.File(), kDayListFileMaxBytes).Bytes;
    for (int month = 1; month <= 12; ++month) {
      fixture.LoadMarks(bytes, 2024, month);
      PaintYearYoko(grids[month - 1], context, 2024, month, 8364, 1440);
    }
    benchmark::DoNotOptimize(grids[11].Cell(3, 3).Text.data());
  }
}
BENCHMARK(BM_PaintYear);

}  // namespace
