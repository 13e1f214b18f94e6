/*
 * Tests the two year-view windows, which the main window opens from its DORUR_TATE_P and
 * DORUR_YOKO_P actions. They check the captions, the grid sizes and places in twips, and where day
 * 1 falls in each month against CellOfDay and FillFirstWeekdays. They also check stepping by
 * buttons, keys and the wheel, with the main window following the shown year, and colours taken
 * from the appearance settings. Each test builds a ProgramFixture with a fixed today, loads a
 * MainWindow on its state and opens a view through Open. Changes to f.state.Calendar before Open
 * decide the year a view paints.
 */
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>

#include "app/main_window.h"
#include "app/year_view_window.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/qt_test_main.h"
#include "support/program_fixture.h"
#include "support/wheel.h"

using namespace zopaku;

namespace {

using Fixture = ProgramFixture;

// The row and column of day 1 in a grid.
QPair<int, int> FirstDay(const MonthGrid& grid) {
  // Row 0 is skipped and only rows 1 to 6 are searched; the full-width digit one marks day 1. When
  // no cell holds it, the result is {-1, -1}.
  for (int r = 1; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      if (grid.Cell(r, c).Text == "１") return {r, c};
  return {-1, -1};
}

// Cells without text are not counted even when underlined, so only real days count.
int UnderlinedDays(const MonthGrid& grid) {
  int count = 0;
  for (int r = 1; r < 7; ++r)
    for (int c = 0; c < 7; ++c)
      count += grid.Cell(r, c).FontUnderline && !grid.Cell(r, c).Text.empty() ? 1 : 0;
  return count;
}

YearViewWindow* Open(MainWindow& main, const char* item) {
  main.findChild<QAction*>(item)->trigger();
  // Any other item name is treated as the horizontal view.
  return QString(item) == "DORUR_TATE_P" ? main.TateView() : main.YokoView();
}

}  // namespace

class YearViewTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheMainWindowsYear_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("colWidth");
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("gridHeight");
    // Each row gives the expected design sizes of one view kind; for example the vertical grids
    // are 1814 wide with columns of 252.
    QTest::newRow("vertical") << "DORUR_TATE_P" << 252 << 1814 << 6.3 << 152 << 1114;
    QTest::newRow("horizontal") << "DORUR_YOKO_P" << 268 << 1926 << 6.7 << 204 << 1478;
  }

  void opensOnTheMainWindowsYear() {
    QFETCH(QString, item);
    QFETCH(int, colWidth);
    QFETCH(int, gridWidth);
    QFETCH(double, fontSize);
    QFETCH(int, rowHeight);
    QFETCH(int, gridHeight);
    Fixture f({2000, 3, 10});
    MainWindow main(f.state);
    main.Load();
    main.show();
    // The shown year and month are changed after Load, so the view must take the year from the
    // calendar state at the moment it opens.
    f.state.Calendar.ShownYear = 2000;
    f.state.Calendar.ShownMonth = 5;
    YearViewWindow* view = Open(main, item.toUtf8().constData());
    QVERIFY(view);
    QCOMPARE(view->windowTitle(), QString::fromUtf8("ゾパク暦"));
    QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2000年"));
    CalendarState probe;
    // A separate CalendarState works out the expected first weekdays of 2000, and FirstWeekday is
    // indexed by month from 1, hence i + 1.
    FillFirstWeekdays(probe, 2000);
    for (int i = 0; i < 12; ++i) {
      const MonthGrid& grid = view->Grid(i)->Grid();
      const GridPosition first = CellOfDay(probe.FirstWeekday[i + 1], 1);
      QCOMPARE(FirstDay(grid), qMakePair(first.Row, first.Col));
      QCOMPARE(grid.ColWidth(3), colWidth);
      QCOMPARE(grid.Width, gridWidth);
      QCOMPARE(grid.FontSize, fontSize);
      QCOMPARE(grid.RowHeight(3), rowHeight);
      QCOMPARE(grid.Height, gridHeight);
      QCOMPARE(grid.FontName, std::string("ＭＳ Ｐ明朝"));
      QVERIFY(!grid.FontBold);
      // Today is 10 March 2000, so only March (index 2) has an underlined day.
      QCOMPARE(UnderlinedDays(grid), i == 2 ? 1 : 0);
      QCOMPARE(view->findChild<QLabel*>(QString("Label2(%1)").arg(i))->text(),
               QString::fromUtf8("%1月").arg(i + 1));
    }
    QCOMPARE(view->findChild<QPushButton*>("Command7")->toolTip(), QString::fromUtf8("リセット"));
    QVERIFY(!(view->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(view->windowFlags() & Qt::WindowMaximizeButtonHint));
    // Placed 500 twips right of and 250 below the main window's corner.
    QVERIFY(std::abs(TwipsOf(view->frameGeometry().x() - main.frameGeometry().x()) - 500) <= 15);
    QVERIFY(std::abs(TwipsOf(view->frameGeometry().y() - main.frameGeometry().y()) - 250) <= 15);
    // Repainting at the same size never grows the grids.
    view->PaintYear();
    // Painting twice at the same size checks that a second paint does not add to the first.
    view->PaintYear();
    QCOMPARE(view->Grid(0)->Grid().Height, gridHeight);
  }

  void gridPlaces_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // The vertical view steps columns by 1920 and rows by 1440 from 120, 480. June, index 5, lies
    // two columns right and one row down, and December, index 11, lies two columns right and three
    // rows down.
    QTest::newRow("vertical January") << "DORUR_TATE_P" << 0 << 120 << 480;
    QTest::newRow("vertical June") << "DORUR_TATE_P" << 5 << 120 + 1920 * 2 << 480 + 1440;
    QTest::newRow("vertical December") << "DORUR_TATE_P" << 11 << 120 + 1920 * 2 << 480 + 1440 * 3;
    // In the horizontal view May and August, indices 4 and 7, share the row at 2280, with August
    // three columns of 2040 to the right.
    QTest::newRow("horizontal May") << "DORUR_YOKO_P" << 4 << 120 << 2280;
    QTest::newRow("horizontal August") << "DORUR_YOKO_P" << 7 << 120 + 2040 * 3 << 2280;
  }

  void gridPlaces() {
    QFETCH(QString, item);
    QFETCH(int, index);
    QFETCH(int, left);
    QFETCH(int, top);
    Fixture f({2000, 3, 10});
    MainWindow main(f.state);
    main.Load();
    YearViewWindow* view = Open(main, item.toUtf8().constData());
    const MonthGrid& grid = view->Grid(index)->Grid();
    QCOMPARE(grid.Left, left);
    QCOMPARE(grid.Top, top);
    auto* label = view->findChild<QLabel*>(QString("Label2(%1)").arg(index));
    QVERIFY(std::abs(TwipsOf(label->x()) - left) <= 15);
    // Each month label sits 240 twips above its grid, at the grid's left edge.
    QVERIFY(std::abs(TwipsOf(label->y()) - (top - 240)) <= 15);
  }

  void stepping_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("startYear");
    QTest::addColumn<int>("year");
    QTest::newRow("+") << "Command1" << 2000 << 2001;
    QTest::newRow("-") << "Command2" << 2000 << 1999;
    // Reset goes to today's year, 2026 in this fixture, from any start.
    QTest::newRow("reset") << "Command7" << 1850 << 2026;
    // Stepping past 9999 must work; the year is not capped at four digits.
    QTest::newRow("+ into year 10000") << "Command1" << 9999 << 10000;
  }

  void stepping() {
    QFETCH(QString, button);
    QFETCH(int, startYear);
    QFETCH(int, year);
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    main.show();
    f.state.Calendar.ShownYear = startYear;
    YearViewWindow* view = Open(main, "DORUR_YOKO_P");
    // The view has to be exposed for a real mouse click to reach its buttons.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    auto* pressed = view->findChild<QPushButton*>(button);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(*f.state.Calendar.ShownYear, year);
    QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString::fromStdString(YearCaption(year)));
    for (const char* name : {"Command1", "Command2", "Command7"})
      QVERIFY(view->findChild<QPushButton*>(name)->isEnabled());
    // Focus stays on the pressed button even though the buttons are disabled while the year
    // paints.
    QCOMPARE(QApplication::focusWidget(), pressed);
    CalendarState probe;
    FillFirstWeekdays(probe, year);
    for (int i = 0; i < 12; ++i) {
      const GridPosition first = CellOfDay(probe.FirstWeekday[i + 1], 1);
      QCOMPARE(FirstDay(view->Grid(i)->Grid()), qMakePair(first.Row, first.Col));
    }
    // The main window follows: its label names the year its grid shows.
    QCOMPARE(main.findChild<QLabel*>("Label1")->text(), QString::fromStdString(YearCaption(year)));
    FillFirstWeekdays(probe, year);
    // The main window's grid shows the shown month of the new year, so its day 1 is checked
    // against that month.
    const GridPosition first = CellOfDay(probe.FirstWeekday[*f.state.Calendar.ShownMonth], 1);
    QCOMPARE(FirstDay(main.GridWidget()->Grid()), qMakePair(first.Row, first.Col));
  }

  void keysAndWheelStepTheYear_data() {
    QTest::addColumn<int>("startYear");
    // A positive key value is a key press; 0 and -1 select the wheel, and angle is only used then.
    QTest::addColumn<int>("key");    // 0: the wheel over a grid, -1: beside the grids
    QTest::addColumn<int>("angle");  // per wheel event, eight events
    QTest::addColumn<int>("year");
    // clang-format off
    QTest::newRow("PgDn")                 << 2000    << int(Qt::Key_PageDown) << 0   << 2001;
    QTest::newRow("PgUp")                 << 2000    << int(Qt::Key_PageUp)   << 0   << 1999;
    // Paging back from year 1 gives year 0, so there is no floor at 1.
    QTest::newRow("PgUp from 1")          << 1       << int(Qt::Key_PageUp)   << 0   << 0;
    QTest::newRow("Home: this year")      << 1850    << int(Qt::Key_Home)     << 0   << 2026;
    // At INT_MAX and INT_MIN a further step leaves the year unchanged rather than wrapping around.
    QTest::newRow("PgDn at the last")     << INT_MAX << int(Qt::Key_PageDown) << 0   << INT_MAX;
    QTest::newRow("PgUp at the first")    << INT_MIN << int(Qt::Key_PageUp)   << 0   << INT_MIN;
    // Eight events of 15 add up to 120, one notch, and a positive angle steps back one year.
    QTest::newRow("wheel 15 x 8 back")    << 2000    << 0                     << 15  << 1999;
    // Eight events of -120 are eight notches forward, so 2000 becomes 2008.
    QTest::newRow("wheel 120 x 8 on")     << 2000    << 0                     << -120 << 2008;
    QTest::newRow("wheel beside grids")   << 2000    << -1                    << 15  << 1999;
    // clang-format on
  }

  void keysAndWheelStepTheYear() {
    QFETCH(int, startYear);
    QFETCH(int, key);
    QFETCH(int, angle);
    QFETCH(int, year);
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    main.show();
    f.state.Calendar.ShownYear = startYear;
    YearViewWindow* view = Open(main, "DORUR_TATE_P");
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view));
    // Focus is put on a button first, so that the test can check afterwards that neither keys nor
    // wheel moved it.
    auto* focused = view->findChild<QPushButton*>("Command2");
    focused->setFocus();
    if (key > 0) {
      QTest::keyClick(focused, Qt::Key(key));
    } else {
      // Key 0 turns the wheel over a grid and key -1 over the view itself, where no grid is beside
      // the pointer.
      QWidget* over = key == 0 ? static_cast<QWidget*>(view->Grid(4)) : view;
      for (int i = 0; i < 8; ++i) {
        TurnWheel(over, angle);
      }
    }
    QCOMPARE(*f.state.Calendar.ShownYear, year);
    QCOMPARE(QApplication::focusWidget(), focused);
    // When the year did not change, there is no repaint to check.
    if (year == startYear) return;
    QCOMPARE(view->findChild<QLabel*>("Label1")->text(), QString::fromStdString(YearCaption(year)));
    for (int i = 0; i < 12; ++i) QCOMPARE(view->Grid(i)->Grid().PaintedYear, std::optional(year));
    // The main window follows, as with the buttons.
    QCOMPARE(main.findChild<QLabel*>("Label1")->text(), QString::fromStdString(YearCaption(year)));
  }

  void stepsKeepTheSizesOfTheLoad() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    main.show();
    for (const char* item : {"DORUR_TATE_P", "DORUR_YOKO_P"}) {
      YearViewWindow* view = Open(main, item);
      QVERIFY(QTest::qWaitForWindowExposed(view));
      // Column width after the Load is the reference that a step must keep.
      const int width = view->Grid(0)->Grid().ColWidth(0);
      QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      QCOMPARE(view->Grid(0)->Grid().ColWidth(0), width);
      QCOMPARE(width, QString(item) == "DORUR_TATE_P" ? 252 : 268);
    }
  }

  void todaysPlaceTakesTheGridTypefaceInEveryMonth() {
    Fixture f({2026, 12, 13});  // Sunday: row 3, column 0
    MainWindow main(f.state);
    main.Load();
    // The Gothic typeface setting is changed after Load but before the view opens, so the view
    // reads it when it paints.
    f.state.Settings[Setting::GridFontGothic] = SettingValue::FromNumber(1);
    YearViewWindow* view = Open(main, "DORUR_TATE_P");
    for (int i = 0; i < 12; ++i) {
      const GridCell& cell = view->Grid(i)->Grid().Cell(3, 0);
      QVERIFY(!cell.Text.empty());
      QCOMPARE(cell.FontName.value_or(""), std::string("ＭＳ Ｐゴシック"));
      // Today is in December, so only that month underlines the cell, while every month gives that
      // place the Gothic face.
      QCOMPARE(cell.FontUnderline, i == 11);
      // Its neighbours keep the grid's own typeface.
      QVERIFY(!view->Grid(i)->Grid().Cell(3, 1).FontName.has_value());
    }
  }

  void buttonsAreDisabledWhileTheYearPaints() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    YearViewWindow* view = Open(main, "DORUR_TATE_P");
    QList<bool> enabledDuringPaint;
    // ShownYearChanged is emitted during the paint, so the buttons' state is recorded at that
    // moment.
    connect(view, &YearViewWindow::ShownYearChanged, this, [&] {
      for (const char* name : {"Command1", "Command2", "Command7"})
        enabledDuringPaint << view->findChild<QPushButton*>(name)->isEnabled();
    });
    QTest::mouseClick(view->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    // A single emission gives three values, and all of them must be disabled.
    QCOMPARE(enabledDuringPaint, QList<bool>({false, false, false}));
  }

  void resetInTheCurrentYearDoesNotRepaint() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    main.show();
    YearViewWindow* view = Open(main, "DORUR_TATE_P");
    QVERIFY(QTest::qWaitForWindowExposed(view));
    MonthGrid& grid = view->Grid(0)->Grid();
    // A marker written into a cell survives only if nothing repaints the grid.
    grid.SetRow(6);
    grid.SetCol(6);
    grid.SetText("marker");
    auto* reset = view->findChild<QPushButton*>("Command7");
    // Today is in 2026, the year already shown, so reset must change nothing.
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(grid.Cell(6, 6).Text, std::string("marker"));
    QCOMPARE(QApplication::focusWidget(), reset);
  }

  void showingAnOpenViewOnlyRaisesIt() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    YearViewWindow* view = Open(main, "DORUR_TATE_P");
    // The view is moved away from its opening place, so that reopening can be told apart from
    // showing again.
    view->move(view->x() + 40, view->y() + 30);
    const QPoint place = view->pos();
    MonthGrid& grid = view->Grid(0)->Grid();
    grid.SetRow(6);
    grid.SetCol(6);
    grid.SetText("marker");
    // Triggering the action again returns the same window without moving or repainting it.
    QCOMPARE(Open(main, "DORUR_TATE_P"), view);
    QCOMPARE(view->pos(), place);
    QCOMPARE(grid.Cell(6, 6).Text, std::string("marker"));
    // A minimized view comes back where it was, still unpainted.
    view->setWindowState(Qt::WindowMinimized);
    QCOMPARE(Open(main, "DORUR_TATE_P"), view);
    QVERIFY(!view->isMinimized());
    QCOMPARE(view->pos(), place);
    QCOMPARE(grid.Cell(6, 6).Text, std::string("marker"));
  }

  void closedViewOpensAnewFromItsDesign() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    QPointer<YearViewWindow> view = Open(main, "DORUR_YOKO_P");
    const QSize design = view->size();
    // Widening the view makes sure the reopened window could only get its size from the design,
    // not from the closed one.
    view->resize(design.width() + 200, design.height());
    view->findChild<QAction*>("KAR_YO_END")->trigger();
    // Closing through the view's menu deletes the window once events are processed, and QTRY waits
    // for that.
    QTRY_VERIFY(view.isNull());
    YearViewWindow* again = Open(main, "DORUR_YOKO_P");
    QVERIFY(again);
    QCOMPARE(again->size(), design);
    // The grid width is the design width again after reopening.
    QCOMPARE(again->Grid(0)->Grid().Width, 1926);
  }

  void widenedViewKeepsGridsApart() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    for (const char* item : {"DORUR_TATE_P", "DORUR_YOKO_P"}) {
      YearViewWindow* view = Open(main, item);
      view->resize(view->width() * 2, view->height());
      // Painting twice after the resize is the case checked for overlap.
      view->PaintYear();
      view->PaintYear();
      for (int i = 0; i < 12; ++i) {
        const QRect grid = view->Grid(i)->geometry();
        const auto* label = view->findChild<QLabel*>(QString("Label2(%1)").arg(i));
        // The design lets a month label reach 12 twips (under one pixel) into its grid.
        QVERIFY(label->geometry().bottom() <= grid.top());
        for (int j = 0; j < 12; ++j) {
          if (j == i) continue;
          // QVERIFY2 names the view kind when a check fails, because both views run in the same
          // loop.
          QVERIFY2(!grid.intersects(view->Grid(j)->geometry()), item);
          const auto* other = view->findChild<QLabel*>(QString("Label2(%1)").arg(j));
          QVERIFY2(!grid.intersects(other->geometry()), item);
        }
      }
    }
  }

  void closingTheMainWindowClosesBothViews() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    main.show();
    QPointer<YearViewWindow> tate = Open(main, "DORUR_TATE_P");
    QPointer<YearViewWindow> yoko = Open(main, "DORUR_YOKO_P");
    bool settingsWrittenFirst = false;
    // The check runs when the horizontal view is destroyed, so it records whether the settings
    // file existed by then.
    connect(yoko, &QObject::destroyed, this,
            [&] { settingsWrittenFirst = QFile::exists(f.dir.filePath("ZOPAKU.DAT")); });
    main.close();
    QTRY_VERIFY(tate.isNull() && yoko.isNull());
    QVERIFY(settingsWrittenFirst);
  }

  void coloursFromTheSettings() {
    Fixture f({2026, 12, 13});
    MainWindow main(f.state);
    main.Load();
    AppearanceSettings& s = f.state.Settings;
    // The surrounding spaces are ignored, and 255 in the lowest byte comes out as red.
    s[Setting::FormBackColor] = SettingValue::FromText(" 255 ");
    s[Setting::YearForeColor] = SettingValue::FromNumber(0x00FF00);
    s[Setting::MonthBackColor] = SettingValue::FromText("abc");  // not a number: skipped
    // 16711680 is 0xFF0000 and reaches the grid's line colour unchanged, as the raw number.
    s[Setting::GridLineColor] = SettingValue::FromText(" 16711680 ");
    s[Setting::ShadowColor] = SettingValue::FromNumber(0);  // black
    s[Setting::NumberBackColor] = SettingValue::FromNumber(0x123456);
    YearViewWindow* view = Open(main, "DORUR_TATE_P");
    QCOMPARE(view->centralWidget()->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(view->findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
             QColor(0, 255, 0));
    QCOMPARE(view->findChild<QLabel*>("Label1")->palette().color(QPalette::Window),
             QColor(0xE0, 0xE0, 0xE0));  // unset: the designed colour
    QCOMPARE(view->findChild<QLabel*>("Label2(3)")->palette().color(QPalette::Window),
             QColor(0xE0, 0xE0, 0xE0));
    const MonthGrid& grid = view->Grid(3)->Grid();
    QCOMPARE(grid.GridColor, 0x00FF0000);
    QCOMPARE(grid.BackColorBkg, 0);
    QCOMPARE(grid.GridColorFixed, SystemColor(15));
    // The grid-wide cell colours keep their system colours in the year views.
    QCOMPARE(grid.BackColor, SystemColor(5));
    QCOMPARE(grid.ForeColorFixed, SystemColor(18));
  }
};

// ZOPAKU_QTEST_MAIN supplies the test program's main; the moc file has to be included because the
// Q_OBJECT test class is declared in this .cpp.
ZOPAKU_QTEST_MAIN(YearViewTest)
#include "year_view_window_qtest.moc"
