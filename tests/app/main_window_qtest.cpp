/*
 * Checks the main calendar window against its design and its behaviour: control places in twips,
 * captions, menus, tab order, month steps by button, key, wheel and arrow, painting on resize,
 * start-up failures, and reading and writing the settings file. Each test builds a fresh
 * ProgramFixture with a fixed today and its own folder, then a MainWindow on the fixture's state.
 * Load must run before anything that depends on the settings or the shown month. Several tests set
 * the shown year and month in the state directly, so the labels keep what Load captioned until a
 * step re-captions them.
 */
#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <climits>
#include <fstream>
#include <sstream>

#include "app/main_window.h"
#include "app/startup.h"
#include "views/day_focus.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/program_fixture.h"
#include "support/qt_test_main.h"
#include "support/wheel.h"

using namespace zopaku;

namespace {

using Fixture = ProgramFixture;

// Runs a function when the watched window receives its close event.
class CloseWatch : public QObject {
 public:
  explicit CloseWatch(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
  // The filter only observes. Returning false lets the close event go on to the watched window as
  // usual, so the window still closes after the function has run.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) onClose_();
    return false;
  }

 private:
  std::function<void()> onClose_;
};

// Start-up services for a folder, whose message box fails the test instead of waiting
// for a click that never comes.
StartupServices TestServices(const QString& folder) {
  // Starts from the default services and replaces two of them. The executable path decides the
  // program's folder, so pointing it into the fixture's folder keeps every file the start reads or
  // writes inside the test's temporary folder.
  StartupServices services = DefaultStartupServices();
  services.ExecutablePath = QDir(folder).filePath("zopaku");
  // A start-up message would open a modal box that waits for a click. Failing the test instead
  // turns a run that would hang into a reported failure that carries the message text.
  services.ShowMessage = [](const MessageBoxRequest& request) {
    QTest::qFail(qPrintable("start-up failed: " + request.Text), __FILE__, __LINE__);
    return MessageAnswer::kOk;
  };
  return services;
}

// The label must exist: findChild returns null for a name it does not find.
QString LabelText(MainWindow& window, const char* name) {
  return window.findChild<QLabel*>(name)->text();
}

QPushButton* Button(MainWindow& window, const char* name) {
  return window.findChild<QPushButton*>(name);
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // 31 December 1999 makes the captions " 1999年" and " 12月". The table gives each control's place
  // and size in twips, the unit the design uses.
  void controlsCaptionsAndPlaces() {
    Fixture f({1999, 12, 31});
    MainWindow window(f.state);
    window.Load();
    QCOMPARE(window.objectName(), QString("dorur"));
    QCOMPARE(window.windowTitle(), QString::fromUtf8("ゾパク暦"));
    struct Expected {
      const char* name;
      int left, top, width, height;
      const char* caption;
    };
    // clang-format off
    const Expected controls[] = {
        {"Label1",      0, 0, 1092, 252, " 1999年"},
        {"Command1", 1080, 0,  255, 255, "+"},
        {"Command2", 1320, 0,  255, 255, "-"},
        {"Label2",   1560, 0,  732, 252, " 12月"},
        {"Command3", 2280, 0,  255, 255, "+"},
        {"Command4", 2520, 0,  255, 255, "-"},
        {"Command7", 2880, 0,  612, 255, "ﾘｾｯﾄ"},
    };
    // clang-format on
    for (const Expected& e : controls) {
      QWidget* w = window.findChild<QWidget*>(e.name);
      // Checking for the control first makes a missing one fail with its name instead of being
      // dereferenced below.
      QVERIFY2(w, e.name);
      // One pixel is 15 twips at 96 dpi: compare within one pixel.
      QVERIFY2(std::abs(TwipsOf(w->x()) - e.left) <= 15, e.name);
      QVERIFY2(std::abs(TwipsOf(w->y()) - e.top) <= 15, e.name);
      QVERIFY2(std::abs(TwipsOf(w->width()) - e.width) <= 15, e.name);
      QVERIFY2(std::abs(TwipsOf(w->height()) - e.height) <= 15, e.name);
      // Every control in the table is either a label or a push button, and the cast decides which
      // kind of text is read.
      const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                    : qobject_cast<QPushButton*>(w)->text();
      QCOMPARE(text, QString::fromUtf8(e.caption));
    }
    QCOMPARE(Button(window, "Command7")->toolTip(), QString::fromUtf8("リセット"));
    auto* label1 = window.findChild<QLabel*>("Label1");
    // Designed in the gothic face; the unset typeface switch of a first start makes the
    // labels mincho.
    QCOMPARE(NamedTypeface(label1->font()), QString::fromUtf8("ＭＳ Ｐ明朝"));
    // This second window never runs Load, so the typeface switch is never applied and the label
    // keeps the face it was designed with.
    QCOMPARE(NamedTypeface(MainWindow(f.state).findChild<QLabel*>("Label1")->font()),
             QString::fromUtf8("ＭＳ Ｐゴシック"));
    QCOMPARE(label1->font().pointSizeF(), 14.4);
    QVERIFY(label1->font().bold());
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label1->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(window.findChild<QLabel*>("Label2")->palette().color(QPalette::WindowText),
             QColor(0, 100, 0));
    auto* grid = window.findChild<MonthGridWidget*>("MSFlexGrid1(0)");
    QVERIFY(grid);
    QVERIFY(grid->Grid().FontBold);
    QCOMPARE(grid->Grid().FontName, std::string("ＭＳ Ｐ明朝"));
    // Row 0 is the weekday header, and cell (0, 0) is its first heading.
    QCOMPARE(grid->Grid().Cell(0, 0).Text, std::string(" 日"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The client area's design, within one pixel.
    const QWidget* client = window.centralWidget();
    // 5976 by 4176 twips is 398.4 by 278.4 pixels at 15 twips a pixel. The fraction is why a
    // difference of up to 15 twips is allowed.
    QVERIFY(std::abs(TwipsOf(client->width()) - 5976) <= 15);
    QVERIFY(std::abs(TwipsOf(client->height()) - 4176) <= 15);
    // The client area's screen origin of 1992 and 2508 twips is 132.8 and 167.2 pixels.
    QVERIFY(std::abs(TwipsOf(client->mapToGlobal(QPoint(0, 0)).x()) - 1992) <= 15);
    QVERIFY(std::abs(TwipsOf(client->mapToGlobal(QPoint(0, 0)).y()) - 2508) <= 15);
  }

  // No Load here: the menus and their items already exist once the window is constructed.
  void menus() {
    Fixture f({1999, 12, 31});
    MainWindow window(f.state);
    struct Item {
      const char* name;
      const char* caption;
    };
    const Item menus[] = {{"NENNEN", "年間表示(&N)"}, {"DORUR_OP", "オプション(&O)"}};
    for (const Item& m : menus) {
      auto* menu = window.findChild<QMenu*>(m.name);
      QVERIFY2(menu, m.name);
      QCOMPARE(menu->title(), QString::fromUtf8(m.caption));
    }
    const Item items[] = {{"DORUR_TATE_P", "縦表示(&T)"},
                          {"DORUR_YOKO_P", "横表示(&Y)"},
                          {"KR_OPTION", "カラー設定(&K)"},
                          {"KR_HELP", "ヘルプ（&H）"},
                          {"KARN_END", "終了(&E)"}};
    for (const Item& i : items) {
      auto* action = window.findChild<QAction*>(i.name);
      QVERIFY2(action, i.name);
      QCOMPARE(action->text(), QString::fromUtf8(i.caption));
      // None of these items has a shortcut of its own. They are reached only through the & letters
      // in their captions.
      QVERIFY(action->shortcut().isEmpty());
    }
    // The menu bar's own entries, in order.
    QStringList bar;
    // The end command sits directly on the menu bar beside the two menus. Comparing the whole list
    // also fixes the order of the three entries.
    for (QAction* a : window.menuBar()->actions()) bar << a->text();
    QCOMPARE(bar,
             QStringList({QString::fromUtf8("年間表示(&N)"), QString::fromUtf8("オプション(&O)"),
                          QString::fromUtf8("終了(&E)")}));
    QVERIFY(window.findChild<QAction*>("KR_OPTION")->isEnabled());
    QVERIFY(window.findChild<QAction*>("KR_HELP")->isEnabled());
  }

  void tabOrderAndInitialFocus() {
    Fixture f({1999, 12, 31});
    // StartCalendar is used instead of a bare window so that the first focus comes from the real
    // start-up path.
    auto window = StartCalendar(f.state, TestServices(f.dir.path()));
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget* grid = window->findChild<QWidget*>("MSFlexGrid1(0)");
    QCOMPARE(QApplication::focusWidget(), grid);
    const char* order[] = {"Command1", "Command2", "Command3", "Command4", "Command7"};
    QWidget* current = grid;
    for (const char* name : order) {
      current = current->nextInFocusChain();
      while (!(current->focusPolicy() & Qt::TabFocus)) current = current->nextInFocusChain();
      QCOMPARE(current->objectName(), QString(name));
    }
  }

  void navigation_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("yearLabel");
    QTest::addColumn<QString>("monthLabel");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    // Each button re-captions only the labels it names; the load captioned December 2026.
    // clang-format off
    QTest::newRow("Dec 1999, month +") << 1999 << 12 << "Command3" << " 2000年" << " 1月"  << 2000 << 1;
    QTest::newRow("Jan 2000, month -") << 2000 << 1  << "Command4" << " 1999年" << " 12月" << 1999 << 12;
    QTest::newRow("year +")            << 1999 << 5  << "Command1" << " 2000年" << " 12月" << 2000 << 5;
    // Years below 1 are allowed: 1 steps to 0, and 0 steps to -1. A negative year is captioned
    // with its sign in place of the leading space, "-1年" against " 0年".
    QTest::newRow("year - from 1")     << 1    << 5  << "Command2" << " 0年"    << " 12月" << 0    << 5;
    QTest::newRow("year - from 0")     << 0    << 5  << "Command2" << "-1年"    << " 12月" << -1   << 5;
    QTest::newRow("month + in a year") << 2000 << 5  << "Command3" << " 2026年" << " 6月"  << 2000 << 6;
    // Reset goes to today's month, December 2026 in the fixture, whatever month was shown before.
    QTest::newRow("reset")             << 1850 << 2  << "Command7" << " 2026年" << " 12月" << 2026 << 12;
    // clang-format on
  }

  void navigation() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, button);
    QFETCH(QString, yearLabel);
    QFETCH(QString, monthLabel);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Setting the state behind the window's back leaves the labels as Load captioned them. That is
    // why a label the button does not change still reads " 2026年" or " 12月".
    f.state.Calendar.ShownYear = year;
    f.state.Calendar.ShownMonth = month;
    QPushButton* pressed = Button(window, button.toUtf8().constData());
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(*f.state.Calendar.ShownYear, shownYear);
    QCOMPARE(*f.state.Calendar.ShownMonth, shownMonth);
    QCOMPARE(LabelText(window, "Label1"), yearLabel);
    QCOMPARE(LabelText(window, "Label2"), monthLabel);
    // The pressed button stays enabled and keeps the focus, so a following Space presses it again.
    QVERIFY(pressed->isEnabled());
    QCOMPARE(QApplication::focusWidget(), pressed);
    // The grid shows the new month: its first day stands under its weekday.
    CalendarState probe;
    // A fresh CalendarState computes where the 1st must stand, independent of the window's own
    // state. "１" is the full-width digit the grid prints.
    FillFirstWeekdays(probe, shownYear);
    const MonthGrid& grid = window.GridWidget()->Grid();
    const GridPosition first = CellOfDay(probe.FirstWeekday[shownMonth], 1);
    QCOMPARE(grid.Cell(first.Row, first.Col).Text, std::string("１"));
    // Space presses the focused button again.
    QTest::keyClick(pressed, Qt::Key_Space);
    QVERIFY(f.state.Calendar.ShownYear != shownYear || f.state.Calendar.ShownMonth != shownMonth ||
            button == "Command7");
  }

  void keys_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<QString>("yearLabel");
    QTest::addColumn<QString>("monthLabel");
    const int PgUp = Qt::Key_PageUp;
    const int PgDn = Qt::Key_PageDown;
    const int Home = Qt::Key_Home;
    // Years at INT_MAX and INT_MIN check that a step never overflows. A step that would leave the
    // int range is refused, and both state and labels stay as they were.
    const int top = INT_MAX;
    const int bottom = INT_MIN;
    // As with the buttons, the load captioned December 2026 and a key re-captions only what
    // its step changed. At the ends of int the step is refused and nothing changes.
    // clang-format off
    QTest::newRow("PgDn Dec 1999: Jan 2000")   << 1999 << 12 << PgDn << false << 2000 << 1  << " 2000年" << " 1月";
    QTest::newRow("PgUp Jan 2000: Dec 1999")   << 2000 << 1  << PgUp << false << 1999 << 12 << " 1999年" << " 12月";
    QTest::newRow("PgDn within a year")        << 2000 << 5  << PgDn << false << 2000 << 6  << " 2026年" << " 6月";
    QTest::newRow("Ctrl+PgDn: next year")      << 1999 << 5  << PgDn << true  << 2000 << 5  << " 2000年" << " 12月";
    QTest::newRow("Ctrl+PgUp from 1: 0")       << 1    << 5  << PgUp << true  << 0    << 5  << " 0年"    << " 12月";
    QTest::newRow("Ctrl+PgUp from 0: -1")      << 0    << 1  << PgUp << true  << -1   << 1  << "-1年"    << " 12月";
    QTest::newRow("Home: today's month")       << 1850 << 2  << Home << false << 2026 << 12 << " 2026年" << " 12月";
    QTest::newRow("PgDn at the last year")     << top  << 12 << PgDn << false << top  << 12 << " 2026年" << " 12月";
    // From November of the last year, PgDn still reaches December, because that step stays inside
    // the year.
    QTest::newRow("PgDn below the last year")  << top  << 11 << PgDn << false << top  << 12 << " 2026年" << " 12月";
    QTest::newRow("PgUp at the first year")    << bottom << 1 << PgUp << false << bottom << 1 << " 2026年" << " 12月";
    QTest::newRow("Ctrl+PgDn at the last")     << top  << 3  << PgDn << true  << top  << 3  << " 2026年" << " 12月";
    QTest::newRow("Ctrl+PgUp at the first")    << bottom << 3 << PgUp << true << bottom << 3 << " 2026年" << " 12月";
    // clang-format on
  }

  void keys() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, key);
    QFETCH(bool, ctrl);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    QFETCH(QString, yearLabel);
    QFETCH(QString, monthLabel);
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    f.state.Calendar.ShownYear = year;
    f.state.Calendar.ShownMonth = month;
    // Each key is pressed twice, once with the grid focused and once with a button focused. The
    // shown month is reset before each press so both start from the same place.
    for (const char* focused : {"MSFlexGrid1(0)", "Command1"}) {
      auto* at = window.findChild<QWidget*>(focused);
      at->setFocus();
      f.state.Calendar.ShownYear = year;
      f.state.Calendar.ShownMonth = month;
      QTest::keyClick(at, Qt::Key(key), ctrl ? Qt::ControlModifier : Qt::NoModifier);
      QCOMPARE(*f.state.Calendar.ShownYear, shownYear);
      QCOMPARE(*f.state.Calendar.ShownMonth, shownMonth);
      QCOMPARE(LabelText(window, "Label1"), yearLabel);
      QCOMPARE(LabelText(window, "Label2"), monthLabel);
      // The key works wherever the focus is and leaves it there.
      QCOMPARE(QApplication::focusWidget(), at);
    }
    // A refused step leaves the grid as Load painted it, so there is no new month to check.
    if (shownYear == year && shownMonth == month) return;
    // The grid shows the new month: its first day stands under its weekday.
    CalendarState probe;
    FillFirstWeekdays(probe, shownYear);
    const GridPosition first = CellOfDay(probe.FirstWeekday[shownMonth], 1);
    QCOMPARE(window.GridWidget()->Grid().Cell(first.Row, first.Col).Text, std::string("１"));
  }

  void ctrlQEndsAsTheMenusEndDoes() {
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Ctrl+Q is sent to the grid. The window must hide and save its settings just as a normal
    // close does.
    QTest::keyClick(window.GridWidget(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!window.isVisible());
    // Closing saved the settings, as the close box and 終了 do.
    QVERIFY(QFile::exists(QString::fromStdString(f.state.SettingsFilePath())));
  }

  void wheelOverTheGridStepsTheMonth_data() {
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<int>("shownMonth");
    // Away from the user (positive) goes back. A touchpad's small angles add up to whole
    // notches: eight of 15 make one month, seven make none.
    // clang-format off
    QTest::newRow("one notch back")        << QList<int>{120}                  << 2026 << 11;
    QTest::newRow("one notch on")          << QList<int>{-120}                 << 2027 << 1;
    QTest::newRow("two notches at once")   << QList<int>{-240}                 << 2027 << 2;
    // 8 × 15 = 120 is one whole notch, which moves one month on. 7 × 15 = 105 falls short of a
    // notch and moves nothing.
    QTest::newRow("15 x 8 on")             << QList<int>(8, -15)               << 2027 << 1;
    QTest::newRow("15 x 7: nothing")       << QList<int>(7, -15)               << 2026 << 12;
    // 16 × 15 = 240 is two notches back, from December to October.
    QTest::newRow("15 x 16 back")          << QList<int>(16, 15)               << 2026 << 10;
    // One notch back, then two on, nets one month on: January 2027.
    QTest::newRow("back and forth")        << QList<int>{120, -120, -120}      << 2027 << 1;
    // clang-format on
  }

  void wheelOverTheGridStepsTheMonth() {
    QFETCH(QList<int>, angles);
    QFETCH(int, shownYear);
    QFETCH(int, shownMonth);
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MonthGridWidget* grid = window.GridWidget();
    for (int angle : angles) {
      TurnWheel(grid, angle);
    }
    QCOMPARE(*f.state.Calendar.ShownYear, shownYear);
    QCOMPARE(*f.state.Calendar.ShownMonth, shownMonth);
    // YearCaption and MonthCaption produce the captions the labels must show for the reached
    // month.
    QCOMPARE(LabelText(window, "Label1"), QString::fromStdString(YearCaption(shownYear)));
    QCOMPARE(LabelText(window, "Label2"), QString::fromStdString(MonthCaption(shownMonth)));
    // PaintedMonth is the month the grid last painted. It shows that the wheel repainted the grid
    // and did not only change the state.
    QCOMPARE(window.GridWidget()->Grid().PaintedMonth, std::optional<int>(shownMonth));
    // Only the grid follows the wheel.
    TurnWheel(window.findChild<QLabel*>("Label2"), -240);
    QCOMPARE(*f.state.Calendar.ShownMonth, shownMonth);
  }

  void arrowsMoveTheDayAcrossMonthEnds() {
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    MonthGridWidget* grid = window.GridWidget();
    QCOMPARE(QApplication::focusWidget(), grid);
    // The focus starts on today's date, the 13th.
    QCOMPARE(grid->FocusedDay(), 13);  // today
    struct Step {
      Qt::Key key;
      int year, month, day;
    };
    // 1 December 2026 is a Tuesday; 1 January 2027 a Friday; February 2027 has 28 days.
    // clang-format off
    const Step steps[] = {
        {Qt::Key_Right, 2026, 12, 14},
        {Qt::Key_Down,  2026, 12, 21},
        {Qt::Key_Down,  2026, 12, 28},
        {Qt::Key_Down,  2027,  1,  4},   // past the 31st into January
        {Qt::Key_Up,    2026, 12, 28},   // and back
        {Qt::Key_Right, 2026, 12, 29},
        {Qt::Key_Right, 2026, 12, 30},
        {Qt::Key_Right, 2026, 12, 31},
        {Qt::Key_Right, 2027,  1,  1},
        {Qt::Key_Left,  2026, 12, 31},
        {Qt::Key_PageDown, 2027, 1, 31}, // the page keys keep the day number
        {Qt::Key_PageDown, 2027, 2, 28}, // or the month's last day
        {Qt::Key_Up,    2027,  2, 21},
        {Qt::Key_Home,  2026, 12, 13},   // today's month, on today
    };
    // clang-format on
    for (const Step& s : steps) {
      QTest::keyClick(grid, s.key);
      const QString where = QString("%1-%2-%3").arg(s.year).arg(s.month).arg(s.day);
      QCOMPARE(*f.state.Calendar.ShownYear, s.year);
      QCOMPARE(*f.state.Calendar.ShownMonth, s.month);
      QCOMPARE(grid->FocusedDay(), s.day);
      // The message carries the expected date, so a failing step says where it went wrong.
      QVERIFY2(LabelText(window, "Label2") == QString::fromStdString(MonthCaption(s.month)),
               qPrintable(where));
      // The focused cell is the one that shows the day.
      const std::optional<GridPosition> cell = grid->FocusedCell();
      QVERIFY2(cell, qPrintable(where));
      QCOMPARE(grid->Grid().Cell(cell->Row, cell->Col).Day, s.day);
    }
    QCOMPARE(QApplication::focusWidget(), grid);

    // At the last year there is no next month: the focus stays on the 31st.
    f.state.Calendar.ShownYear = INT_MAX;
    f.state.Calendar.ShownMonth = 12;
    // Setting the state directly does not repaint, so the grid is painted for the forced month
    // before the focus is placed on the 31st.
    window.PaintShownMonth();
    grid->SetFocusedDay(31);
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(*f.state.Calendar.ShownMonth, 12);
    QCOMPARE(grid->FocusedDay(), 31);

    // A click puts the focus on the day clicked; an empty cell leaves it.
    window.findChild<QPushButton*>("Command1")->setFocus();
    const GridPosition ninth = *CellShowingDay(grid->Grid(), 9);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(ninth.Row, ninth.Col).center());
    QCOMPARE(QApplication::focusWidget(), grid);
    QCOMPARE(grid->FocusedDay(), 9);
    // Cell (6, 6) shows no day in this month, so the click must leave the 9th focused.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(6, 6).center());
    QCOMPARE(grid->FocusedDay(), 9);
  }

  void focusedDayIsFramedWithoutRecolouringItsCell() {
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    MonthGridWidget* grid = window.GridWidget();
    // The focus frame is drawn in the palette's Highlight colour.
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    const GridPosition today = *grid->FocusedCell();
    const QRect cell = grid->CellRect(today.Row, today.Col);
    window.findChild<QPushButton*>("Command1")->setFocus();
    // The grid is grabbed once with a button focused and once with the grid focused. The two
    // images may differ only where the frame is drawn.
    const QImage unfocused = grid->grab().toImage();
    grid->setFocus();
    const QImage focused = grid->grab().toImage();
    // The frame lies on the cell's edge; inside, every pixel is as it was.
    QCOMPARE(focused.pixelColor(cell.left() + 1, cell.center().y()), highlight);
    QCOMPARE(focused.pixelColor(cell.right() - 2, cell.top() + 1), highlight);
    // Shrinking the cell by 3 pixels at the top left and 4 at the bottom right leaves the area
    // inside the frame, which must match pixel for pixel.
    const QRect inside = cell.adjusted(3, 3, -4, -4);
    QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    // Other cells are untouched, and no frame runs round the whole grid.
    const QRect other = grid->CellRect(1, 0);
    QCOMPARE(focused.copy(other), unfocused.copy(other));
  }

  // Month steps read the day list's entries once; a changed file is read again and shows.
  void dayListEntriesReadOncePerChange() {
    Fixture f({2026, 12, 13});
    const QString path = QString::fromStdString(f.state.DayListFilePath());
    auto writeList = [&](const QByteArray& entry, int ageSeconds) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("---\x8f\x6a\x8d\xd5\x93\xfa---\r\n" + entry +
                 "---\x93\xc1\x92\xe8\x93\xfa---\r\n");  // the two headers round the entry
      file.close();
      QVERIFY(file.open(QIODevice::ReadWrite));
      // The two writes are backdated by 60 and 30 seconds. The second write, though of the same
      // size, therefore carries a different time than the first.
      QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                               QFileDevice::FileModificationTime));
    };
    writeList(" 1\x8c\x8e 5\x93\xfa\r\n", 60);  // 1月 5日
    MainWindow window(f.state);
    window.Load();
    // Load reads the single entry once.
    const int afterLoad = f.state.DayListEntriesRead();
    QCOMPARE(afterLoad, 1);
    // Thirteen month steps from December 2026 reach January 2028 and pass through a whole year.
    // The read count must still not grow while the file is unchanged.
    for (int i = 0; i < 13; ++i) QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    QCOMPARE(f.state.DayListEntriesRead(), afterLoad);
    QCOMPARE(*f.state.Calendar.ShownMonth, 1);
    const MonthGrid& grid = window.GridWidget()->Grid();
    auto holiday = [&](int year, int month, int day) {
      CalendarState probe;
      FillFirstWeekdays(probe, year);
      const GridPosition at = CellOfDay(probe.FirstWeekday[month], day);
      return grid.Cell(at.Row, at.Col).Kinds.Holiday;
    };
    // The entry is marked in every shown year, here on 5 January 2028.
    QVERIFY(holiday(2028, 1, 5));

    writeList(" 1\x8c\x8e 6\x93\xfa\r\n", 30);  // 1月 6日, the same size
    // Command1 steps the year, to January 2029. This first step after the rewrite reads the list
    // again, so the holiday moves from the 5th to the 6th.
    QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
    QCOMPARE(f.state.DayListEntriesRead(), afterLoad + 1);
    QVERIFY(holiday(2029, 1, 6));
    QVERIFY(!holiday(2029, 1, 5));
  }

  void resetInTodaysMonthDoesNotRepaint() {
    Fixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    MonthGrid& grid = window.GridWidget()->Grid();
    // A marker is written into cell (6, 6). Its survival below shows that a reset already in
    // today's month did not repaint.
    grid.SetRow(6);
    grid.SetCol(6);
    grid.SetText("marker");
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPushButton* reset = Button(window, "Command7");
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(grid.Cell(6, 6).Text, std::string("marker"));
    QCOMPARE(QApplication::focusWidget(), reset);
    QVERIFY(reset->isEnabled());
    // Today is the start-up date: a later clock does not move the reset target.
    f.state.Today = std::make_shared<FixedClock>(CivilDate{2027, 1, 2});
    QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(*f.state.Calendar.ShownMonth, 12);
    QCOMPARE(*f.state.Calendar.ShownYear, 2026);
  }

  void resizeFillsTheWindow() {
    Fixture f({1999, 3, 10});
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const MonthGrid& grid = window.GridWidget()->Grid();
    // Three calls in a row must leave the same sizes. Height below checks that the grid does not
    // grow with each call.
    for (int i = 0; i < 3; ++i) window.HandleResize();
    // The designed window leaves its grid 4170 - 330 twips: seven rows of
    // round(round(3840 / 7) * 0.99) = 544 twips, and the fixed 50 of the frame.
    QCOMPARE(TwipsOf(window.centralWidget()->height()), 4170);
    QCOMPARE(grid.Left, 0);
    QCOMPARE(grid.Top, 300);
    // 7 × 544 = 3808, and adding the frame's 50 gives the 3858 below.
    QCOMPARE(grid.RowHeight(0), 544);
    QCOMPARE(grid.Height, 3858);  // repeated paints never grow the grid
    // 9060 twips wide: seven columns of round(round(9060 / 7) * 0.96) = 1242 twips.
    window.resize(600, 500);
    // Waits until the resize has reached the window before the widths are read.
    QTRY_COMPARE(grid.Top, 300);
    QCOMPARE(window.WidthTwips(), 9060.0f);
    // 7 × 1242 = 8694, and adding the frame's 50 gives 8744.
    QCOMPARE(grid.Width, 8744);
  }

  // Below 330 twips of client height, HandleResize does not move the grid, yet it still repaints
  // the cells.
  void lowWindowSkipsTheMoveButStillPaints() {
    Fixture f({1999, 3, 10});
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MonthGrid& grid = window.GridWidget()->Grid();
    const int top = grid.Top;
    // 10 pixels is 150 twips at 15 twips a pixel.
    window.centralWidget()->setFixedHeight(10);  // far below 330 twips
    grid.SetRow(1);
    grid.SetCol(0);
    grid.SetText("stale");
    window.HandleResize();
    QCOMPARE(grid.Top, top);
    QVERIFY(grid.Cell(1, 0).Text != "stale");
  }

  void startupMessageOnFailure() {
    Fixture f({1999, 3, 10});
    QString title, text;
    bool plain = false;
    StartupServices services = DefaultStartupServices();
    services.ExecutablePath = "/opt/cal/zopaku";
    // Throwing from the window factory makes the start fail after the paths are set.
    services.CreateMainWindow = [](ProgramState&) -> std::unique_ptr<MainWindow> {
      throw std::runtime_error("no window");
    };
    services.ShowMessage = [&](const MessageBoxRequest& request) {
      title = request.Title;
      text = request.Text;
      plain = request.Style == MessageStyle::kPlain;
      return MessageAnswer::kOk;
    };
    QVERIFY(!StartCalendar(f.state, services));
    QCOMPARE(title, QString::fromUtf8("ゾパク暦"));
    QVERIFY(plain);
    // The text keeps a bare "\r" as its line break, and MessageBoxLines turns it into "\n" for
    // display.
    QCOMPARE(text,
             QString::fromUtf8("起動出来ません。ハードディスクの\r容量などを確認して下さい。"));
    QCOMPARE(MessageBoxLines(text),
             QString::fromUtf8("起動出来ません。ハードディスクの\n容量などを確認して下さい。"));
    // The paths come from the executable path even though the start fails: "/opt/cal/zopaku" gives
    // the folder "/opt/cal" and the help file inside it.
    QCOMPARE(f.state.Calendar.AppDir, std::string("/opt/cal"));
    QCOMPARE(f.state.HelpFile, std::string("/opt/cal/ZP_KR.HLP"));
  }

  void failedStartEndsTheProgram() {
    Fixture f({1999, 3, 10});
    StartupServices services = DefaultStartupServices();
    services.CreateMainWindow = [](ProgramState&) -> std::unique_ptr<MainWindow> {
      // A failed allocation is handled the same way: one message, then an exit code of 1.
      throw std::bad_alloc();
    };
    int shown = 0;
    services.ShowMessage = [&](const MessageBoxRequest&) {
      ++shown;
      return MessageAnswer::kOk;
    };
    QCOMPARE(RunCalendar(f.state, services), 1);  // returns without entering the event loop
    QCOMPARE(shown, 1);
  }

  void startupMessageBoxHasOneOkButtonAndNoIcon() {
    bool checked = false;
    // The box is modal and blocks the call. A zero-delay timer fires inside the box's own event
    // loop, inspects the box and accepts it, so ShowMessageBox returns.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QCOMPARE(box->windowTitle(), QString::fromUtf8("ゾパク暦"));
      QCOMPARE(box->text(),
               QString::fromUtf8("起動出来ません。ハードディスクの\n容量などを確認して下さい。"));
      QCOMPARE(box->icon(), QMessageBox::NoIcon);
      QCOMPARE(box->buttons().size(), 1);
      QCOMPARE(box->buttons().first()->text(), QString("OK"));
      checked = true;
      box->accept();
    });
    ShowMessageBox({QtText(kProgramTitle),
                    QString::fromUtf8(kStartupFailureText),
                    MessageStyle::kPlain,
                    {},
                    {}});
    // The flag shows that the timer really found and closed a box, and that the call did not
    // return without showing one.
    QVERIFY(checked);
  }

  void minimizedDoesNotPaint() {
    Fixture f({1999, 3, 10});
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MonthGrid& grid = window.GridWidget()->Grid();
    window.setWindowState(Qt::WindowMinimized);
    grid.SetRow(1);
    grid.SetCol(0);
    grid.SetText("stale");
    // While the window is minimized, HandleResize paints nothing, so the marked text stays.
    window.HandleResize();
    QCOMPARE(grid.Cell(1, 0).Text, std::string("stale"));
    window.setWindowState(Qt::WindowNoState);  // restoring moves and repaints
    QTRY_VERIFY(grid.Cell(1, 0).Text != "stale");
  }

  void startupUsesTheExecutablesFolder() {
    Fixture f({1999, 3, 10});
    // The current directory has no influence on where the files go.
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    // Switching to an unrelated current folder shows that the files follow the executable path
    // alone.
    QDir::setCurrent(elsewhere.path());
    auto window = StartCalendar(f.state, TestServices(f.dir.path()));
    QVERIFY(window);
    QCOMPARE(QString::fromStdString(f.state.Calendar.AppDir), f.dir.path());
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    QCOMPARE(LabelText(*window, "Label1"), QString::fromUtf8(" 1999年"));
    window->close();
    QVERIFY(QFile::exists(f.dir.filePath("ZOPAKU.DAT")));
    QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath("ZOPAKU.DAT")));
    // The previous folder is put back so the following tests run where they started.
    QDir::setCurrent(previous);
  }

  void closeSavesSettingsBeforeClosingTheOthers() {
    Fixture f({1999, 3, 10});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.findChild<QAction*>("DORUR_TATE_P")->trigger();
    QPointer<YearViewWindow> view = window.TateView();
    QVERIFY(view);
    bool fileExistedWhenTheViewClosed = false;
    // The filter records whether the settings file existed at the moment the year view received
    // its close event. That fixes the order of the end: save first, then close the other windows.
    CloseWatch watch(
        [&] { fileExistedWhenTheViewClosed = QFile::exists(f.dir.filePath("ZOPAKU.DAT")); });
    view->installEventFilter(&watch);
    window.findChild<QAction*>("KARN_END")->trigger();
    QVERIFY(!window.isVisible());
    // A QPointer becomes null only when the view object is destroyed, and QTRY waits for that to
    // happen.
    QTRY_VERIFY(view.isNull());
    QVERIFY(fileExistedWhenTheViewClosed);
    // First start: the geometry, then the designed colours of the grid, the labels and
    // the window, then the values that no file has set yet.
    const std::string bytes = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    // Lines 1 to 4: the window's place and size as it reports them, " 1992 " and so on.
    QVERIFY(
        QRegularExpression("^( [0-9]+ \r\n){4}").match(QString::fromStdString(bytes)).hasMatch());
    const std::string colours =
        "-2147483643 \r\n"   // grid BackColor: window background
        " 16777152 \r\n"     // BackColorBkg
        "-2147483633 \r\n"   // BackColorFixed: button face
        "-2147483635 \r\n"   // BackColorSel: highlight
        "-2147483640 \r\n"   // ForeColor: window text
        "-2147483630 \r\n"   // ForeColorFixed: button text
        "-2147483634 \r\n"   // ForeColorSel: highlight text
        " 12632256 \r\n"     // GridColor
        "-2147483633 \r\n"   // GridColorFixed
        " 16711680 \r\n"     // year label: blue
        " 14737632 \r\n"     // on light grey
        " 25600 \r\n"        // month label: dark green
        " 14737632 \r\n"     // on light grey
        "-2147483633 \r\n";  // window: button face
    std::string unset;
    for (int line = 19; line <= 30; ++line) unset += "\r\n";
    unset += " 0 \r\n 0 \r\n";  // the special-day switches, moved off at load
    for (int line = 33; line <= 35; ++line) unset += "\r\n";
    // This guarantees that the tail comparison starts inside the file and that the geometry lines
    // come before it.
    QVERIFY(bytes.size() > colours.size() + unset.size());
    QCOMPARE(bytes.substr(bytes.size() - colours.size() - unset.size()), colours + unset);
    int lines = 0;
    // Counting CRLF pairs counts lines, since every line, the last one included, ends with one.
    for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
      ++lines;
    QCOMPARE(lines, 35);
  }

  void savedGeometryReadsBackAcrossRuns() {
    Fixture f({1999, 3, 10});
    std::string first;
    for (int run = 0; run < 3; ++run) {
      auto window = StartCalendar(f.state, TestServices(f.dir.path()));
      QVERIFY(window);
      QVERIFY(QTest::qWaitForWindowExposed(window.get()));
      window->close();
      const std::string bytes = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
      if (run == 0) first = bytes;
      // Each run reads what the run before it wrote, so any rounding drift in the geometry would
      // show up as a change in the bytes.
      QCOMPARE(bytes, first);  // the size written is the size read, run after run
    }
  }

  void typefaceSwitchesFromTheFile() {
    Fixture f({1999, 3, 10});
    std::string file;
    for (int n = 1; n <= 4; ++n) file += " 3000 \r\n";
    for (int n = 5; n <= 18; ++n) file += " 0 \r\n";
    for (int n = 19; n <= 32; ++n) file += "\r\n";
    file += "1\r\n 0 \r\n 1 \r\n";  // year label gothic, month mincho, grid gothic
    std::ofstream(f.dir.filePath("ZOPAKU.DAT").toStdString(), std::ios::binary) << file;
    MainWindow window(f.state);
    window.Load();
    QCOMPARE(NamedTypeface(window.findChild<QLabel*>("Label1")->font()),
             QString::fromUtf8("ＭＳ Ｐゴシック"));
    QCOMPARE(NamedTypeface(window.findChild<QLabel*>("Label2")->font()),
             QString::fromUtf8("ＭＳ Ｐ明朝"));
    QCOMPARE(window.GridWidget()->Grid().FontName, std::string("ＭＳ Ｐゴシック"));
    QCOMPARE(f.state.Settings[Setting::YearFontGothic].WrittenForm(), std::string(" 1 "));
  }

  void settingsFileAppliesColoursAndGeometry() {
    Fixture f({1999, 3, 10});
    std::string file;
    const char* lines[] = {" 1500 ",       " 1200 ",     " 5000 ",       " 7200 ", " 255 ",
                           " 65280 ",      " 16711680 ", "-2147483635 ", " 0 ",    " 255 ",
                           "-2147483634 ", " 0 ",        " 0 ",          " 255 ",  " 0 ",
                           " 16711680 ",   " 0 ",        " 8421504 "};
    for (const char* line : lines) file += std::string(line) + "\r\n";
    for (int n = 19; n <= 35; ++n) file += "\r\n";
    std::ofstream(f.dir.filePath("ZOPAKU.DAT").toStdString(), std::ios::binary) << file;
    MainWindow window(f.state);
    window.Load();
    QCOMPARE(window.GridWidget()->Grid().BackColor, 255);
    QCOMPARE(window.findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
             QColor(255, 0, 0));
    QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(128, 128, 128));
    QVERIFY(std::abs(window.WidthTwips() - 7200) <= 15);
    QVERIFY(std::abs(window.HeightTwips() - 5000) <= 15);
    QVERIFY(std::abs(window.LeftTwips() - 1500) <= 15);
    window.close();
    const std::string written = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    QVERIFY(written.find("\r\n 255 \r\n 65280 \r\n 16711680 \r\n-2147483635 \r\n") !=
            std::string::npos);
  }

  // A settings file edited with LF line ends is applied, and the close keeps its colours.
  void settingsFileWithLfLineEndsIsApplied() {
    Fixture f({1999, 3, 10});
    std::string file = " 1500 \n 1200 \n 5000 \n 7200 \n";
    // Fourteen lines of 255 make every colour red, the window's included.
    for (int n = 5; n <= 18; ++n) file += " 255 \n";
    for (int n = 19; n <= 35; ++n) file += "\n";
    std::ofstream(f.dir.filePath("ZOPAKU.DAT").toStdString(), std::ios::binary) << file;
    MainWindow window(f.state);
    window.Load();
    QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(window.GridWidget()->Grid().BackColor, 255);
    window.close();
    std::string colours;
    // The same colours are written back with CRLF line ends, whatever ends the file was read with.
    for (int n = 5; n <= 18; ++n) colours += " 255 \r\n";
    QVERIFY(ReadFile(f.dir.filePath("ZOPAKU.DAT")).find(colours) != std::string::npos);
  }

  // A save that fails at the end is told once, with the reason, when the user changed
  // something in the run; a run that changed nothing loses nothing and stays silent.
  void failedSaveAtTheEndIsToldOnlyWhenSomethingIsLost() {
    // Each pass gets a fresh fixture, so the pass that changes a setting is not affected by the
    // one that does not.
    for (const bool changed : {false, true}) {
      Fixture f({1999, 3, 10});
      // A folder where the file belongs: nothing is read and no save can replace it.
      QVERIFY(QDir(f.dir.path()).mkdir("ZOPAKU.DAT"));
      f.RecordMessages();
      const std::vector<MessageBoxRequest>& shown = f.Shown;
      MainWindow window(f.state);
      window.Load();
      window.show();
      // Changing one option gives the run something a failed save would lose.
      if (changed) f.state.Settings.SetOption(18, 255);
      window.close();
      // A second close must not tell the failure again.
      window.close();
      QCOMPARE(shown.size(), changed ? std::size_t{1} : std::size_t{0});
      if (!changed) continue;
      QCOMPARE(shown[0].Title, QString::fromUtf8("ゾパク暦"));
      QCOMPARE(shown[0].Style, MessageStyle::kWarning);
      QVERIFY(shown[0].Text.contains(f.dir.filePath("ZOPAKU.DAT")));
      QVERIFY(shown[0].Text.contains(QString::fromUtf8("同じ名前のフォルダーがあります。")));
    }
  }

  // A file read only in part stays so when its save fails: that is told even after a run
  // that changed nothing, and the file keeps its bytes.
  void failedSaveOfAFileReadInPartIsTold() {
    Fixture f({1999, 3, 10});
    const std::string shortFile = " 1500 \r\n 1200 \r\n";
    std::ofstream(f.dir.filePath("ZOPAKU.DAT").toStdString(), std::ios::binary) << shortFile;
    QVERIFY(QDir(f.dir.path()).mkdir("ZOPAKU.BAK"));  // no copy can be kept: no save
    f.RecordMessages();
    const std::vector<MessageBoxRequest>& shown = f.Shown;
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.close();
    QCOMPARE(shown.size(), std::size_t{1});
    QVERIFY(shown[0].Text.contains(f.dir.filePath("ZOPAKU.DAT")));
    // After the failed save the short file is left exactly as it was, neither replaced nor filled
    // out.
    QCOMPARE(ReadFile(f.dir.filePath("ZOPAKU.DAT")), shortFile);
  }
};

ZOPAKU_QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
