#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "day_list_fixture.h"
#include "model/file_io.h"
#include "views/month_grid_widget.h"
#include "views/month_painter.h"
#include "views/qt_support.h"

namespace {

using namespace zopaku;

// The painter's state over a day-list file as a user keeps it.
class PaintFixture {
 public:
  PaintFixture() {
    for (int n = 5; n <= 35; ++n) *settings_.Line(n) = SettingValue::FromText(" 255 ");
    *settings_.Line(31) = SettingValue::FromNumber(1);
    SetToday(calendar_, clock_);
  }

  PaintContext Context() { return PaintContext{calendar_, marks_, painter_, settings_}; }

  // The marks of one month, read from the file as a window does before each paint.
  void LoadMarks(int year, int month) {
    LoadDayMarks(marks_, dayList_.File(), clock_, year, month);
  }

  // The marks of one month from bytes read once, as a year view does for its twelve paints.
  void LoadMarks(const std::optional<std::string>& bytes, int year, int month) {
    LoadDayMarksFromBytes(marks_, bytes, clock_, year, month);
  }
  const std::string& File() const { return dayList_.File(); }

 private:
  DayListFixture dayList_;
  CalendarState calendar_;
  DayMarks marks_;
  PainterState painter_;
  AppearanceSettings settings_;
  FixedClock clock_{{2024, 3, 20}};
};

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
    const std::optional<std::string> bytes = ReadFileBytes(fixture.File());
    for (int month = 1; month <= 12; ++month) {
      fixture.LoadMarks(bytes, 2024, month);
      PaintYearYoko(grids[month - 1], context, 2024, month, 8364, 1440);
    }
    benchmark::DoNotOptimize(grids[11].Cell(3, 3).Text.data());
  }
}
BENCHMARK(BM_PaintYear);

// Drawing one painted grid at the main window's design size.
void BM_GridWidgetPaint(benchmark::State& state) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "painter_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  InstallTypefaceSubstitutions();
  PaintFixture fixture;
  PaintContext context = fixture.Context();
  MonthGridWidget widget;
  widget.Grid().FontBold = true;
  fixture.LoadMarks(2024, 3);
  PaintMonth(widget.Grid(), context, 2024, 3, 5976, 3846);
  widget.SyncFromGrid();
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    widget.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_GridWidgetPaint);

}  // namespace
