// The choice to show the holidays as the law has them: its menu item, its file, and what
// every open window shows at once.

#include <QAction>
#include <QDir>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>
#include <QtTest>

#include "app/main_window.h"
#include "app/year_view_window.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/program_fixture.h"
#include "support/qt_test_main.h"

using namespace zopaku;

namespace {

// The cell of a day in a painted grid.
GridPosition CellOf(const MonthGrid& grid, int day) {
  for (int r = 1; r < MonthGrid::kRows; ++r)
    for (int c = 0; c < MonthGrid::kCols; ++c)
      if (grid.Cell(r, c).Day == day) return {r, c};
  return {-1, -1};
}

std::string LawName(const MonthGrid& grid, int day) {
  const GridPosition at = CellOf(grid, day);
  return std::string(grid.Cell(at.Row, at.Col).HolidayName);
}

bool IsHoliday(const MonthGrid& grid, int day) {
  const GridPosition at = CellOf(grid, day);
  return grid.Cell(at.Row, at.Col).Kinds.Holiday;
}

QAction* ByLaw(MainWindow& window) { return window.findChild<QAction*>("HOLIDAYS_BY_LAW"); }

}  // namespace

class HolidaysByLawTest : public QObject {
  Q_OBJECT

 private slots:
  void menuItemFollowsTheColourItemAndTheFile() {
    struct Case {
      const char* file;  // nullptr: none
      bool checked;
    };
    const Case cases[] = {{nullptr, false},
                          {"NationalHolidays=1\r\n", true},
                          {"NationalHolidays=0\r\n", false},
                          {"NationalHolidays=on\r\n", false}};
    for (const Case& c : cases) {
      ProgramFixture f({2026, 7, 1});
      if (c.file) WriteFile(f.dir.filePath("ZOPAKU3.DAT"), c.file);
      MainWindow window(f.state);
      window.Load();
      QAction* item = ByLaw(window);
      QVERIFY(item);
      QCOMPARE(item->text(), QString::fromUtf8("祝日を法律どおりに表示(&L)"));
      QVERIFY(item->isCheckable());
      QCOMPARE(item->isChecked(), c.checked);
      const QList<QAction*> options = window.findChild<QMenu*>("DORUR_OP")->actions();
      const qsizetype colours = options.indexOf(window.findChild<QAction*>("KR_OPTION"));
      QCOMPARE(options.indexOf(item), colours + 1);
      // July 2026: 海の日 on the 20th by law; the table and the list know nothing of it.
      QCOMPARE(IsHoliday(window.GridWidget()->Grid(), 20), c.checked);
    }
  }

  void switchingRepaintsEveryOpenWindowAndKeepsTheChoice() {
    ProgramFixture f({2026, 7, 1});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.findChild<QAction*>("DORUR_TATE_P")->trigger();
    window.findChild<QAction*>("DORUR_YOKO_P")->trigger();
    const MonthGrid& main = window.GridWidget()->Grid();
    const MonthGrid& tateJuly = window.TateView()->Grid(6)->Grid();
    const MonthGrid& yokoSeptember = window.YokoView()->Grid(8)->Grid();
    QVERIFY(!IsHoliday(main, 20));
    QVERIFY(!IsHoliday(tateJuly, 20));
    QVERIFY(!IsHoliday(yokoSeptember, 22));
    const QString file = f.dir.filePath("ZOPAKU3.DAT");
    QVERIFY(!QFile::exists(file));

    ByLaw(window)->trigger();
    QVERIFY(ByLaw(window)->isChecked());
    QCOMPARE(LawName(main, 20), "海の日");
    QCOMPARE(LawName(tateJuly, 20), "海の日");
    QCOMPARE(LawName(yokoSeptember, 21), "敬老の日");
    QCOMPARE(LawName(yokoSeptember, 22), "国民の休日");
    QCOMPARE(ReadFile(file), std::string("NationalHolidays=1\r\n"));

    ByLaw(window)->trigger();
    QVERIFY(!IsHoliday(main, 20));
    QVERIFY(!IsHoliday(tateJuly, 20));
    QCOMPARE(LawName(yokoSeptember, 22), "");
    QCOMPARE(ReadFile(file), std::string("NationalHolidays=0\r\n"));
  }

  void aChoiceThatCannotBeKeptIsToldAndStillShown() {
    ProgramFixture f({2026, 7, 1});
    // A folder where the file belongs: it reads as none and cannot be replaced.
    QVERIFY(QDir(f.dir.path()).mkdir("ZOPAKU3.DAT"));
    f.RecordMessages();
    const std::vector<MessageBoxRequest>& shown = f.Shown;
    MainWindow window(f.state);
    window.Load();
    QVERIFY(!ByLaw(window)->isChecked());
    ByLaw(window)->trigger();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].Style, MessageStyle::kWarning);
    QVERIFY(shown[0].Text.contains(f.dir.filePath("ZOPAKU3.DAT")));
    QVERIFY(ByLaw(window)->isChecked());
    QCOMPARE(LawName(window.GridWidget()->Grid(), 20), "海の日");
  }

  void dayCellsTellTheirMeaningInTheirToolTips() {
    ProgramFixture f({2026, 7, 1});
    WriteFile(f.dir.filePath("ZOPAKU3.DAT"), "NationalHolidays=1\r\n");
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MonthGridWidget* grid = window.GridWidget();
    auto centre = [grid](int day) {
      const GridPosition at = CellOf(grid->Grid(), day);
      return grid->CellRect(at.Row, at.Col).center();
    };
    QCOMPARE(grid->ToolTipAt(centre(20)), QString::fromUtf8("2026年7月20日（月） 海の日"));
    QCOMPARE(grid->ToolTipAt(centre(1)), QString::fromUtf8("2026年7月1日（水） 今日"));
    QCOMPARE(grid->ToolTipAt(centre(2)), QString::fromUtf8("2026年7月2日（木）"));
    QCOMPARE(grid->ToolTipAt(grid->CellRect(0, 0).center()), QString());  // the header

    // The tool tip event shows the words.
    QHelpEvent help(QEvent::ToolTip, centre(20), grid->mapToGlobal(centre(20)));
    QApplication::sendEvent(grid, &help);
    QCOMPARE(QToolTip::text(), QString::fromUtf8("2026年7月20日（月） 海の日"));
    QToolTip::hideText();

    // A year view's cells too.
    window.findChild<QAction*>("DORUR_YOKO_P")->trigger();
    MonthGridWidget* september = window.YokoView()->Grid(8);
    const GridPosition at = CellOf(september->Grid(), 22);
    QCOMPARE(september->ToolTipAt(september->CellRect(at.Row, at.Col).center()),
             QString::fromUtf8("2026年9月22日（火） 国民の休日"));
  }
};

ZOPAKU_QTEST_MAIN(HolidaysByLawTest)
#include "holidays_by_law_qtest.moc"
