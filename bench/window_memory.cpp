// Opens and closes every window of the program over and over, offscreen, through the
// menu items, buttons and keys a user takes, and prints how the process's memory moves:
// the resident set (what the system counts) and the heap in use (what the program still
// holds), after a warm-up and along the cycles.
//
//   window_memory [cycles] [warm-up cycles] [idle seconds] [window ...]
//
// Before each reading the program idles with its event loop running (35 s unless given),
// as between a user's actions: Qt's picture cache tidies its index on a 30 s timer.
//
// Windows: year_view wide_year_view options version editor help (all by default). One
// cycle opens and closes each window named once.

#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmapCache>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "editor/day_list_editor_window.h"
#include "support/program_fixture.h"
#include "widgets/qt_support.h"

using namespace zopaku;

namespace {

long ResidentKib() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * 4;
}

long HeapKib() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// Lets the closed windows go: their deferred deletions and every event still queued.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  std::fprintf(stderr, "no open window %s\n", name);
  std::exit(1);
}

void Trigger(QWidget& main, const char* action) {
  QAction* item = main.findChild<QAction*>(action);
  if (!item) {
    std::fprintf(stderr, "no menu item %s\n", action);
    std::exit(1);
  }
  item->trigger();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  InstallTypefaceSubstitutions();
  KeepNoStylePictures();  // as the program does
  // For comparison: the style's picture cache of this size (KiB) instead.
  if (qEnvironmentVariableIsSet("WINDOW_MEMORY_PICTURE_CACHE")) {
    QPixmapCache::setCacheLimit(qEnvironmentVariableIntValue("WINDOW_MEMORY_PICTURE_CACHE"));
  }
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 500;
  const int warmUp = argc > 2 ? std::atoi(argv[2]) : 10;
  const int idleSeconds = argc > 3 ? std::atoi(argv[3]) : 35;

  ProgramFixture f({2026, 5, 13});
  QFile::copy(ZOPAKU_SOURCE_DIR "/resources/ZP_KR.HLP", QString::fromStdString(f.state.HelpFile));
  QFile::copy(ZOPAKU_SOURCE_DIR "/resources/ZOPAKU2.DAT",
              QString::fromStdString(f.state.DayListFilePath()));
  auto help = std::make_shared<HelpViewer>();
  f.state.Help = help;
  f.state.ShowMessage = [](const MessageBoxRequest&) { return MessageAnswer::kYes; };
  MainWindow main(f.state);
  main.Load();
  main.show();
  Settle();

  const std::map<std::string, std::function<void()>> windows = {
      {"year_view",
       [&] {
         Trigger(main, "DORUR_TATE_P");
         Settle();  // shown and painted
         TopLevel("dorur_tate")->close();
       }},
      {"wide_year_view",
       [&] {
         Trigger(main, "DORUR_YOKO_P");
         Settle();
         TopLevel("dorur_yoko")->close();
       }},
      {"options",
       [&] {
         Trigger(main, "KR_OPTION");
         Settle();
         TopLevel("DORUR_OPTION")->close();
       }},
      {"version",
       [&] {
         Trigger(main, "KR_OPTION");
         QWidget* options = TopLevel("DORUR_OPTION");
         options->findChild<QPushButton*>("Command1")->click();
         Settle();
         TopLevel("ZP_VER")->close();
         options->close();
       }},
      {"editor",
       [&] {
         Trigger(main, "KR_OPTION");
         QWidget* options = TopLevel("DORUR_OPTION");
         // The editor runs modal: it is closed from inside its own event loop.
         QTimer::singleShot(0, [] {
           if (QWidget* editor = QApplication::activeModalWidget()) editor->close();
         });
         options->findChild<QPushButton*>("Command22")->click();
         options->close();
       }},
      {"help",
       [&] {
         QTest::keyClick(&main, Qt::Key_F1);
         if (!help->Window()) std::exit(1);
         Settle();
         help->Window()->close();
       }},
  };
  std::vector<std::string> chosen;
  for (int i = 4; i < argc; ++i) chosen.push_back(argv[i]);
  if (chosen.empty()) {
    for (const auto& [name, open] : windows) chosen.push_back(name);
  }
  auto cycle = [&] {
    for (const std::string& name : chosen) {
      windows.at(name)();
      Settle();
    }
  };

  auto idle = [&] {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < idleSeconds * 1000LL) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
      QThread::msleep(20);
    }
  };
  for (int i = 0; i < warmUp; ++i) cycle();
  idle();
  const long residentStart = ResidentKib();
  const long heapStart = HeapKib();
  const auto widgetsStart = static_cast<long long>(QApplication::allWidgets().size());
  std::printf("%-8s %12s %12s\n", "cycles", "RSS KiB", "heap KiB");
  std::printf("%-8d %12ld %12ld\n", 0, residentStart, heapStart);
  for (int i = 1; i <= cycles; ++i) {
    cycle();
    if (i % 100 == 0 && i != cycles) std::printf("%-8d %12ld %12ld\n", i, ResidentKib(), HeapKib());
  }
  idle();
  std::printf("%-8d %12ld %12ld  (after idling)\n", cycles, ResidentKib(), HeapKib());
  std::printf("growth over %d cycles: RSS %+ld KiB, heap %+ld KiB, widgets %+lld\n", cycles,
              ResidentKib() - residentStart, HeapKib() - heapStart,
              static_cast<long long>(QApplication::allWidgets().size()) - widgetsStart);
  // For a heap profiler: what is still held shows as leaked when nothing is torn down.
  if (qEnvironmentVariableIsSet("WINDOW_MEMORY_NO_TEARDOWN")) std::_Exit(0);
  return 0;
}
