// Opening each window of the program, against creating and showing an empty QDialog:
// the options dialog (also as the start-up builds it, hidden), the holiday editor over
// a 500-line day list, the help window at a topic and the colour chooser's first
// opening. Each iteration makes the window, shows it, waits until it has been drawn
// once and destroys it. bench/windows.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/year_view_window.h"
#include "editor/day_list_editor_window.h"
#include "model/day_list_file.h"
#include "support/program_fixture.h"
#include "widgets/colour_chooser.h"
#include "widgets/qt_support.h"

namespace {

using namespace zopaku;

// The application, set up as the program sets itself up.
void RequireApplication() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "windows_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* made = new QApplication(argc, argv);
    InstallJapaneseQtTexts();
    InstallTypefaceSubstitutions();
    QFont font = TypefaceFont(QString::fromUtf8(TypefaceName(true)));
    font.setPointSizeF(QApplication::font().pointSizeF());
    QApplication::setFont(font);
    return made;
  }();
  (void)app;
}

// Shows a window and returns once it has been drawn.
void ShowAndDraw(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) std::abort();
  QCoreApplication::processEvents();
}

// A program state in a folder of its own, with the shipped help file.
struct Program {
  Program() {
    QFile::copy(ZOPAKU_SOURCE_DIR "/resources/ZP_KR.HLP", QString::fromStdString(f.state.HelpFile));
  }
  bool application = (RequireApplication(), true);  // before any widget
  ProgramFixture f{{2026, 5, 13}};
  MainWindow main{f.state};
};

void BM_EmptyDialog(benchmark::State& state) {
  RequireApplication();
  for (auto _ : state) {
    QDialog dialog;
    ShowAndDraw(dialog);
  }
}
BENCHMARK(BM_EmptyDialog);

// The options dialog as the main window loads it, with the real colour chooser.
std::unique_ptr<OptionsDialog> LoadedOptionsDialog(Program& program) {
  auto dialog = std::make_unique<OptionsDialog>(
      program.f.state, [](QWidget* parent) { return std::make_unique<QtColourChooser>(parent); });
  dialog->Load(program.main.LeftTwips(), program.main.TopTwips());
  return dialog;
}

// What every start pays: the options dialog is loaded hidden, its controls not yet made.
void BM_OptionsDialogHidden(benchmark::State& state) {
  Program program;
  program.main.Load();
  for (auto _ : state) LoadedOptionsDialog(program);
}
BENCHMARK(BM_OptionsDialogHidden);

void BM_OptionsDialogShown(benchmark::State& state) {
  Program program;
  program.main.Load();
  for (auto _ : state) ShowAndDraw(*LoadedOptionsDialog(program));
}
BENCHMARK(BM_OptionsDialogShown);

void BM_EditorWith500Lines(benchmark::State& state) {
  Program program;
  std::vector<DayListItem> holidays;
  std::vector<DayListItem> specials;
  for (int i = 0; i < 249; ++i) {
    holidays.push_back({FormatDayEntry(i % 12 + 1, i % 28 + 1), {}});
    specials.push_back({FormatDayEntry(12 - i % 12, 28 - i % 28), {}});
  }
  DayListEditorServices services;
  services.DayListFile = program.f.state.DayListFilePath();
  services.Today = program.f.state.Today;
  // Two header lines and 498 entries.
  if (!WriteDayLists(services.DayListFile, holidays, specials)) std::abort();
  for (auto _ : state) {
    DayListEditorWindow editor(services);
    editor.Load(QPoint(100, 100));
    ShowAndDraw(editor);
    editor.hide();  // leaves without the save of closing
  }
}
BENCHMARK(BM_EditorWith500Lines);

void BM_HelpAtTopic(benchmark::State& state) {
  Program program;
  for (auto _ : state) {
    HelpViewer viewer;
    viewer.ShowHelp(program.f.state.HelpFile, kCalendarHelpTopic);
    if (!viewer.Window() || !QTest::qWaitForWindowExposed(viewer.Window())) std::abort();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_HelpAtTopic);

// A year view as the main window opens it: made, loaded beside the main window, shown.
void YearView(benchmark::State& state, const YearViewLayout& layout) {
  Program program;
  program.main.Load();
  for (auto _ : state) {
    YearViewWindow view(layout, program.f.state);
    view.Load(program.main.LeftTwips(), program.main.TopTwips());
    ShowAndDraw(view);
  }
}
void BM_YearViewTate(benchmark::State& state) { YearView(state, kTateLayout); }
void BM_YearViewYoko(benchmark::State& state) { YearView(state, kYokoLayout); }
BENCHMARK(BM_YearViewTate);
BENCHMARK(BM_YearViewYoko);

// A year step in an open year view, over an empty day list and over one of 1 MiB whose
// 1001 lines are padded with blanks: the list is read once, not at every step.
void YearStep(benchmark::State& state, bool padded) {
  Program program;
  std::string list = "---\x8f\x6a\x8d\xd5\x93\xfa---\r\n";      // ---祝祭日---
  std::string specials = "---\x93\xc1\x92\xe8\x93\xfa---\r\n";  // ---特定日---
  if (padded) {
    const std::string blanks(1000, ' ');
    for (int i = 0; i < 500; ++i) {
      list += std::to_string(i % 12 + 1) + "\x8c\x8e" + blanks + std::to_string(i % 28 + 1) +
              "\x93\xfa\r\n";
    }
    for (int i = 0; i < 501; ++i) {
      specials += std::to_string(i % 12 + 1) + "\x8c\x8e" + blanks + std::to_string(i % 27 + 2) +
                  "\x93\xfa\r\n";
    }
  }
  QFile file(QString::fromStdString(program.f.state.DayListFilePath()));
  if (!file.open(QIODevice::WriteOnly) || file.write((list + specials).c_str()) < 0) std::abort();
  file.close();
  // Older than the file system's time granularity, so the program may keep what it read.
  const QDateTime old = QDateTime::currentDateTime().addSecs(-10);
  if (!file.open(QIODevice::ReadWrite) ||
      !file.setFileTime(old, QFileDevice::FileModificationTime)) {
    std::abort();
  }
  file.close();
  program.main.Load();
  YearViewWindow view(kYokoLayout, program.f.state);
  view.Load(program.main.LeftTwips(), program.main.TopTwips());
  auto* next = view.findChild<QPushButton*>("Command1");
  for (auto _ : state) next->click();
  state.counters["bytes"] = static_cast<double>(list.size() + specials.size());
}
void BM_YearStepEmptyList(benchmark::State& state) { YearStep(state, false); }
void BM_YearStepOneMiBList(benchmark::State& state) { YearStep(state, true); }
BENCHMARK(BM_YearStepEmptyList);
BENCHMARK(BM_YearStepOneMiBList);

// The chooser's dialog is made at its first opening.
void BM_ColourChooserFirstOpening(benchmark::State& state) {
  RequireApplication();
  QWidget parent;
  for (auto _ : state) {
    QtColourChooser chooser(&parent);
    ShowAndDraw(*chooser.Dialog());
    delete chooser.Dialog();
  }
}
BENCHMARK(BM_ColourChooserFirstOpening);

}  // namespace
