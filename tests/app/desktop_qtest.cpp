#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/single_instance.h"
#include "app/version_box.h"
#include "app/year_view_window.h"
#include "widgets/day_change_watch.h"
#include "widgets/message_box.h"
#include "widgets/month_grid_widget.h"
#include "widgets/on_screen.h"

#include "support/qt_test_main.h"
#include "support/program_fixture.h"

using namespace zopaku;

namespace {

// A clock the test sets forward, as midnight or a clock change would.
class SettableClock : public Clock {
 public:
  explicit SettableClock(CivilDate date) : date_(date) {}
  CivilDate Today() const override { return date_; }
  void Set(CivilDate date) { date_ = date; }

 private:
  CivilDate date_;
};

// The day numbers written underlined in a grid, as full-width text.
QStringList UnderlinedDays(const MonthGrid& grid) {
  QStringList days;
  for (int r = 1; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      const GridCell& cell = grid.Cell(r, c);
      if (cell.FontUnderline && !cell.Text.empty()) days << QString::fromStdString(cell.Text);
    }
  }
  return days;
}

// The outer rectangle of a shown window lies within the available area of its screen.
bool WhollyOnScreen(const QWidget* window) {
  const QRect area = window->screen()->availableGeometry();
  return area.contains(window->frameGeometry());
}

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Left running over New Year's midnight, the mark leaves 31 December and the month
  // stays; the reset then goes to January; an open year view follows too.
  void todayFollowsTheClock() {
    ProgramFixture f({2026, 12, 31});
    auto clock = std::make_shared<SettableClock>(CivilDate{2026, 12, 31});
    f.state.Today = clock;
    MainWindow main(f.state);
    main.Load();
    main.show();
    main.findChild<QAction*>("DORUR_TATE_P")->trigger();
    YearViewWindow* view = main.TateView();
    QVERIFY(view);
    QCOMPARE(UnderlinedDays(main.GridWidget()->Grid()), QStringList{"３１"});
    QCOMPARE(UnderlinedDays(view->Grid(11)->Grid()), QStringList{"３１"});

    main.FollowClock();  // the same day: nothing moves
    QCOMPARE(UnderlinedDays(main.GridWidget()->Grid()), QStringList{"３１"});

    clock->Set({2027, 1, 1});
    main.FollowClock();
    QCOMPARE(UnderlinedDays(main.GridWidget()->Grid()), QStringList{});
    QCOMPARE(main.findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2026年"));
    QCOMPARE(main.findChild<QLabel*>("Label2")->text(), QString::fromUtf8(" 12月"));
    QCOMPARE(UnderlinedDays(view->Grid(11)->Grid()), QStringList{});
    QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2026年"));

    view->findChild<QPushButton*>("Command7")->click();
    QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2027年"));
    QCOMPARE(UnderlinedDays(view->Grid(0)->Grid()), QStringList{"１"});
    main.findChild<QPushButton*>("Command7")->click();
    QCOMPARE(main.findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2027年"));
    QCOMPARE(main.findChild<QLabel*>("Label2")->text(), QString::fromUtf8(" 1月"));
    QCOMPARE(UnderlinedDays(main.GridWidget()->Grid()), QStringList{"１"});
  }

  // The one timer waits for the next local midnight, and no longer than a day.
  void midnightTimerWaitsForTheNextDay_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("expected");
    const QTimeZone utc(0);
    QTest::newRow("a second before")
        << QDateTime({2026, 12, 31}, {23, 59, 59}, utc) << qint64{1000 + 200};
    QTest::newRow("at midnight") << QDateTime({2027, 1, 1}, {0, 0}, utc)
                                 << qint64{24 * 3600 * 1000 + 200};
    QTest::newRow("noon") << QDateTime({2027, 6, 15}, {12, 0}, utc)
                          << qint64{12 * 3600 * 1000 + 200};
    // Where the clocks go forward at 2:00, the day has 23 hours.
    const QTimeZone berlin("Europe/Berlin");
    if (berlin.isValid()) {
      QTest::newRow("day of 23 hours")
          << QDateTime({2027, 3, 28}, {0, 0}, berlin) << qint64{23 * 3600 * 1000 + 200};
    }
  }

  void midnightTimerWaitsForTheNextDay() {
    QFETCH(QDateTime, now);
    QFETCH(qint64, expected);
    QCOMPARE(DayChangeWatch::MsecsToNextMidnight(now), expected);
  }

  void watchIsArmedAndQuiet() {
    DayChangeWatch watch;
    QVERIFY(watch.MidnightTimer().isActive());
    QVERIFY(watch.MidnightTimer().isSingleShot());
    QVERIFY(watch.MidnightTimer().remainingTime() <= 24 * 3600 * 1000 + 200 + 3600 * 1000);
#ifdef __linux__
    QVERIFY(watch.WatchesClockChanges());
#endif
    QSignalSpy told(&watch, &DayChangeWatch::MayHaveChanged);
    QTest::qWait(50);
    QCOMPARE(told.count(), 0);
  }

  // One calendar per folder: a later start finds the first, which is asked to the front;
  // a copy in another folder runs; the lock goes with the first calendar.
  void oneCalendarPerFolder() {
    QTemporaryDir folder;
    QTemporaryDir other;
    auto first = std::make_unique<SingleInstance>(folder.path());
    QVERIFY(first->IsFirst());
    QSignalSpy asked(first.get(), &SingleInstance::FrontRequested);
    {
      SingleInstance second(folder.path());
      QVERIFY(!second.IsFirst());
      QVERIFY(second.AskFirstToFront(2000));
    }
    QVERIFY(asked.wait(2000));
    QCOMPARE(asked.count(), 1);
    SingleInstance elsewhere(other.path());
    QVERIFY(elsewhere.IsFirst());
    QVERIFY(SingleInstance::MeetingName(folder.path()) !=
            SingleInstance::MeetingName(other.path()));
    first.reset();
    SingleInstance next(folder.path());
    QVERIFY(next.IsFirst());
  }

  // A later start whose first calendar holds the folder but never answers gives up in
  // time rather than hang or run beside it.
  void askingASilentFirstGivesUp() {
    QTemporaryDir folder;
    const int holder = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY);
    QVERIFY(holder >= 0);
    QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
    SingleInstance later(folder.path());
    QVERIFY(!later.IsFirst());
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!later.AskFirstToFront(300));
    QVERIFY(waited.elapsed() < 5000);
    ::close(holder);
  }

  // Escape closes the options dialog as its end item does, and the version box; Enter
  // presses the version box's OK.
  void dialogKeys() {
    ProgramFixture f({2024, 6, 15});
    MainWindow main(f.state);
    main.Load();
    main.show();
    main.ShowOptions();
    OptionsDialog* options = main.Options();
    QVERIFY(QTest::qWaitForWindowExposed(options));
    QSignalSpy closing(options, &OptionsDialog::Closing);

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
      VersionBox* box = ShowVersionBox(options);
      QVERIFY(QTest::qWaitForWindowExposed(box));
      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
      QTRY_VERIFY(!OpenVersionBox(options));
    }
    QVERIFY(options->isVisible());
    // Escape anywhere in the dialog, a colour button holding the focus.
    QPushButton* colour = options->findChild<QPushButton*>("Command25");
    QVERIFY(colour);
    colour->setFocus();
    QTest::keyClick(colour, Qt::Key_Escape);
    QCOMPARE(closing.count(), 1);
    QTRY_VERIFY(!main.Options());
  }

  // A message box is a transient of the window that asked, centred over it.
  void messageBoxOverTheAsker() {
    QWidget asker;
    asker.setWindowTitle("asker");
    asker.setGeometry(120, 90, 420, 300);
    asker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&asker));
    QPointer<QMessageBox> seen;
    QRect seenGeometry;
    QTimer::singleShot(0, [&] {
      seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!seen) return;
      seenGeometry = seen->frameGeometry();
      seen->button(QMessageBox::Ok) ? seen->button(QMessageBox::Ok)->click()
                                    : seen->buttons().first()->click();
    });
    MessageBoxRequest request;
    request.Title = "t";
    request.Text = "text";
    request.Style = MessageBoxStyle::kWarning;
    request.Asker = &asker;
    QCOMPARE(ShowMessageBox(request), MessageAnswer::kOk);
    QVERIFY(!seenGeometry.isNull());
    QVERIFY(std::abs(seenGeometry.center().x() - asker.frameGeometry().center().x()) <= 2);
    QVERIFY(std::abs(seenGeometry.center().y() - asker.frameGeometry().center().y()) <= 2);
  }

  // Windows that would open past the screen's edges or be larger than it open on it.
  void windowsOpenOnTheScreen() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ProgramFixture f({2024, 6, 15});
    // The main window saved in the lower right corner: the windows opened beside it
    // would reach past the screen's right and bottom edges.
    const int left = TwipsOf(area.right() - 300);
    const int top = TwipsOf(area.bottom() - 250);
    std::string settings =
        " " + std::to_string(left) + " \r\n " + std::to_string(top) + " \r\n 3600 \r\n 4500 \r\n";
    for (int n = 5; n <= 35; ++n) settings += " 0 \r\n";
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), settings);
    MainWindow main(f.state);
    main.Load();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.findChild<QAction*>("DORUR_TATE_P")->trigger();
    main.findChild<QAction*>("DORUR_YOKO_P")->trigger();
    main.ShowOptions();
    QList<QWidget*> windows{main.TateView(), main.YokoView(), main.Options()};
    windows << ShowVersionBox(main.Options());
    for (QWidget* window : windows) {
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QVERIFY2(WhollyOnScreen(window), qPrintable(window->objectName()));
    }
    // A window larger than the screen is shrunk to it.
    QWidget huge;
    huge.resize(area.width() * 2, area.height() + 300);
    huge.move(area.topLeft() + QPoint(40, 40));
    KeepWhollyOnScreen(&huge);
    huge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&huge));
    QVERIFY(WhollyOnScreen(&huge));
    QCOMPARE(huge.frameGeometry().size(), area.size());
  }
};

ZOPAKU_QTEST_MAIN(DesktopTest)
#include "desktop_qtest.moc"
