/*
 * Tests the session-end path. A SessionEndWatch gets a callback that counts its calls and closes
 * the program through CloseForSessionEnd, and then termination signals are raised while the main
 * window, both year views and the options dialog are open. The tests expect the settings file to
 * be written and every window to go. An open day-list editor must write its lists while the main
 * window is still visible, and a failed write answered with going back keeps the program running
 * until the next signal. The watch installs its own signal actions, gives back the old ones when
 * it ends, and only one watch holds them at a time.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "app/main_window.h"
#include "app/session_end.h"
#include "support/qt_test_main.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

using namespace zopaku;

namespace {

// The main window with both year views, the options dialog and help open.
struct OpenProgram {
  // The views and the options dialog are fetched only after their actions have been triggered,
  // because the main window creates them on demand.
  explicit OpenProgram(ProgramFixture& f) : window(f.state) {
    window.Load();
    window.show();
    window.findChild<QAction*>("DORUR_TATE_P")->trigger();
    window.findChild<QAction*>("DORUR_YOKO_P")->trigger();
    window.findChild<QAction*>("KR_OPTION")->trigger();
    tate = window.TateView();
    yoko = window.YokoView();
    options = window.Options();
  }
  MainWindow window;
  // QPointer becomes null when its object is destroyed, which lets the tests see that a closed
  // view was deleted rather than only hidden.
  QPointer<YearViewWindow> tate, yoko;
  QPointer<OptionsDialog> options;
};

}  // namespace

class SessionEndTest : public QObject {
  Q_OBJECT

 private slots:
  void sigtermClosesEveryWindowAfterSaving() {
    ProgramFixture f({2024, 6, 15});
    OpenProgram p(f);
    QVERIFY(p.tate && p.yoko && p.options && p.options->isVisible());
    // Counting the calls shows that one signal leads to exactly one close attempt.
    int calls = 0;
    SessionEndWatch watch([&] {
      ++calls;
      return CloseForSessionEnd(p.window);
    });
    QVERIFY(watch.IsActive());
    // The settings file must be absent here, so that its presence afterwards can only come from
    // the session-end close.
    QVERIFY(!QFile::exists(f.dir.filePath("ZOPAKU.DAT")));
    std::raise(SIGTERM);
    // QTRY_COMPARE processes events while it waits, so the callback can run from the event loop
    // and not inside raise itself.
    QTRY_COMPARE(calls, 1);
    QVERIFY(!p.window.isVisible());
    QTRY_VERIFY(p.tate.isNull() && p.yoko.isNull());
    // The options dialog may be deleted or only hidden, and either counts as closed.
    QVERIFY(!p.options || !p.options->isVisible());
    const std::string written = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    QVERIFY(written.size() > 0);
    QCOMPARE(std::count(written.begin(), written.end(), '\n'), 35);
  }

  void theOpenEditorWritesItsListsBeforeTheMainWindowCloses() {
    ProgramFixture f({2024, 6, 15});
    OpenProgram p(f);
    bool closed = false;
    SessionEndWatch watch([&] { return closed = CloseForSessionEnd(p.window); });
    bool mainOpenWhenTheListsWereWritten = false;
    // A zero timer fires once the modal editor opened by Command22 runs its own event loop, so
    // this code runs with the editor on screen.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(editor);
      QTest::keyClicks(editor->findChild<QLineEdit*>("MaskEdBox1"), "0820");
      QTest::mouseClick(editor->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      // The lists are written while the editor finishes, so the main window's visibility at that
      // moment shows the order of the two closes.
      connect(editor, &QDialog::finished, editor,
              [&] { mainOpenWhenTheListsWereWritten = p.window.isVisible(); });
      // The signal arrives while the editor is still open, which forces the session end to close
      // the editor first.
      std::raise(SIGHUP);
    });
    // The click returns only when the modal editor has closed, so every check below sees the
    // finished session end.
    QTest::mouseClick(p.options->findChild<QPushButton*>("Command22"), Qt::LeftButton);
    QVERIFY(closed);
    QVERIFY(mainOpenWhenTheListsWereWritten);
    QVERIFY(!p.window.isVisible());
    QVERIFY(QFile::exists(f.dir.filePath("ZOPAKU.DAT")));
    QVERIFY(ReadFile(f.dir.filePath("ZOPAKU2.DAT")).find(DayEntryBytes(8, 20)) !=
            std::string::npos);
  }

  // The editor cannot write its lists: the user goes back to it once, so the program
  // stays and the next signal is handled the same way again; then closes without saving.
  void aWindowTheUserGoesBackToKeepsTheProgramOpen() {
    ProgramFixture f({2024, 6, 15});
    QVERIFY(QDir(f.dir.path()).mkdir("ZOPAKU2.DAT"));  // no file can replace a folder
    int asked = 0;
    bool mainOpenAtTheSecondQuestion = false;
    // The seam is installed before OpenProgram exists and reaches the window through this pointer,
    // which is set right after construction; it is read only at the second question.
    OpenProgram* program = nullptr;
    f.state.ShowMessage = [&](const MessageBoxRequest&) {
      if (++asked == 1) {
        // After the first question the user goes back to the editor, and a second signal is queued
        // so that the session end is tried again.
        QTimer::singleShot(0, [] { std::raise(SIGINT); });
        return MessageAnswer::kYes;  // back to the editor
      }
      mainOpenAtTheSecondQuestion = program->window.isVisible();
      return MessageAnswer::kNo;  // close without saving
    };
    OpenProgram p(f);
    program = &p;
    int calls = 0;
    SessionEndWatch watch([&] {
      ++calls;
      return CloseForSessionEnd(p.window);
    });
    // The first signal is queued to arrive once the editor's modal loop is running.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QTest::mouseClick(p.options->findChild<QPushButton*>("Command22"), Qt::LeftButton);
    // Two questions and two callback calls: the first attempt was refused and the second gave up
    // without saving.
    QCOMPARE(asked, 2);
    QCOMPARE(calls, 2);
    QVERIFY(mainOpenAtTheSecondQuestion);
    QVERIFY(!p.window.isVisible());
    QVERIFY(QFileInfo(f.dir.filePath("ZOPAKU2.DAT")).isDir());
  }

  void aFinishedWatchPutsBackTheActionsItFound() {
    // A null new action makes sigaction only read the current disposition of SIGTERM.
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
      SessionEndWatch watch([] { return true; });
      QVERIFY(watch.IsActive());
      struct sigaction during {};
      ::sigaction(SIGTERM, nullptr, &during);
      QVERIFY(during.sa_handler != before.sa_handler);
      // While the first watch exists, a second one takes over nothing and reports itself inactive.
      SessionEndWatch second([] { return true; });
      QVERIFY(!second.IsActive());  // one watch holds the signals
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    // With both watches gone, SIGTERM has the handler it had before the first watch was made.
    QVERIFY(after.sa_handler == before.sa_handler);
  }
};

ZOPAKU_QTEST_MAIN(SessionEndTest)
#include "session_end_qtest.moc"
