/*
 * Times only the render of a MonthGridWidget into an image. The grid is painted once beforehand,
 * for March 2024 in bold, from PaintFixture's marks and settings.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "paint_fixture.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

namespace {

using namespace zopaku;

// Drawing one painted grid at the main window's design size.
void BM_GridWidgetPaint(benchmark::State& state) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // These are static because QApplication keeps references to argc and argv for its whole
  // lifetime, and one application serves every run of the benchmark.
  static int argc = 1;
  static char name[] = "grid_widget_bench";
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
