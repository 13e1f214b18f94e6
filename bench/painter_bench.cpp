#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

#include "model/file_io.h"
#include "paint_fixture.h"
#include "views/month_painter.h"

namespace {

using namespace zopaku;

// Argument 0: holidays by the table and the list; 1: as the law has them.
HolidaySource SourceOf(const benchmark::State& state) {
  return state.range(0) == 1 ? HolidaySource::kLaw : HolidaySource::kTableAndList;
}

void BM_PaintMonth(benchmark::State& state) {
  PaintFixture fixture;
  fixture.SetSource(SourceOf(state));
  PaintContext context = fixture.Context();
  MonthGrid grid;
  for (auto _ : state) {
    fixture.LoadMarks(2024, 3);
    PaintMonth(grid, context, 2024, 3, 5976, 1920);
    benchmark::DoNotOptimize(grid.Cell(3, 3).Text.data());
  }
}
BENCHMARK(BM_PaintMonth)->ArgName("law")->Arg(0)->Arg(1);

// The main window's paint as the program makes it: the day list's entries held since the
// file last changed, the marks collected from them, one paint.
void BM_PaintMonthFromHeldEntries(benchmark::State& state) {
  PaintFixture fixture;
  fixture.SetSource(SourceOf(state));
  PaintContext context = fixture.Context();
  MonthGrid grid;
  const DayListEntries entries = fixture.ReadEntries();
  for (auto _ : state) {
    fixture.LoadMarks(entries, 2026, 9);
    PaintMonth(grid, context, 2026, 9, 5976, 1920);
    benchmark::DoNotOptimize(grid.Cell(3, 3).Text.data());
  }
}
BENCHMARK(BM_PaintMonthFromHeldEntries)->ArgName("law")->Arg(0)->Arg(1);

// A year view's repaint: the entries held since the file last changed, twelve paints.
void BM_PaintYear(benchmark::State& state) {
  PaintFixture fixture;
  fixture.SetSource(SourceOf(state));
  PaintContext context = fixture.Context();
  std::vector<MonthGrid> grids(12);
  const DayListEntries entries = fixture.ReadEntries();
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      fixture.LoadMarks(entries, 2024, month);
      PaintGrid(GridKind::YearYoko, grids[month - 1], context, 2024, month, 8364, 1440);
    }
    benchmark::DoNotOptimize(grids[11].Cell(3, 3).Text.data());
  }
}
BENCHMARK(BM_PaintYear)->ArgName("law")->Arg(0)->Arg(1);

}  // namespace
