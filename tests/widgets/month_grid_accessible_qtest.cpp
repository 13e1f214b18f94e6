/*
 * Checks the month grid's accessibility layer through Qt's accessibility API. The factory is
 * installed once. Each test then builds a PaintedGrid that paints December 2026 into a
 * MonthGridWidget, and queries the table and cell interfaces Qt hands back for that widget. The
 * tests cover the 7 by 7 table with its header row, the date names and kind descriptions of cells,
 * cell rectangles in screen coordinates, the events sent when the shown month changes, the focus
 * frame, and that interfaces disappear with their widget. Events are captured by a plain function
 * into a global vector, which init() empties before each test.
 */
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QtTest>
#include <memory>
#include <vector>

#include "support/qt_test_main.h"
#include "support/temp_folder.h"
#include "views/month_painter.h"
#include "widgets/month_grid_accessible.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

using namespace zopaku;

namespace {

// What the update handler saw, copied: the events themselves live on the sender's stack.
struct SeenEvent {
  QAccessible::Event Type;
  QObject* Object;
  int Change;  // the table change type for table events, -1 otherwise
};
// Global because the update hook takes a plain function, not a capturing closure; init() clears it
// so each test sees only its own events.
std::vector<SeenEvent> seenEvents;

// Copies the type, the object and, for table model events, the change type, so the record outlives
// the event object it came from.
void RecordEvent(QAccessibleEvent* event) {
  int change = -1;
  if (event->type() == QAccessible::TableModelChanged) {
    // The downcast is sound only because the type was checked as TableModelChanged just above.
    change = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
  }
  seenEvents.push_back({event->type(), event->object(), change});
}

// A grid widget painted as the windows paint it, over December 2026 with today the 14th:
// the 13th is a holiday on a Sunday, so the 14th is one too; the 14th and the 25th are
// special days.
struct PaintedGrid {
  // Fixing today as 14 December 2026 makes the today kind land on the 14th, at cell (3, 1).
  PaintedGrid() {
    calendar.TodayYear = 2026;
    calendar.TodayMonth = 12;
    calendar.TodayDay = 14;
    widget.MoveTwips(0, 0, 5000, 2000);
    Paint(2026, 12);
  }
  // Paints into the widget's grid model; SyncFromGrid then copies that model into the widget,
  // which is the point where the accessibility layer sees a new month and may announce it. The
  // same day list is loaded whatever month is painted.
  void Paint(int year, int month) {
    const std::string dayList =
        DayListFileBytes({DayEntryBytes(12, 13)}, {DayEntryBytes(12, 14), DayEntryBytes(12, 25)});
    LoadDayMarksFromBytes(marks, dayList, clock, year, month);
    PaintContext context{calendar, marks, painter, settings};
    PaintMonth(widget.Grid(), context, year, month, 5976, 1920);
    widget.SyncFromGrid();
  }
  // Looked up on every call rather than cached, so tests see whatever interface Qt currently holds
  // for the widget.
  QAccessibleInterface* Table() { return QAccessible::queryAccessibleInterface(&widget); }
  QAccessibleInterface* Cell(int row, int col) {
    return Table()->tableInterface()->cellAt(row, col);
  }

  // All members, including the widget, are built before the constructor body calls Paint.
  FixedClock clock{{2026, 12, 14}};
  CalendarState calendar;
  DayMarks marks;
  PainterState painter;
  AppearanceSettings settings;
  MonthGridWidget widget;
};

}  // namespace

class MonthGridAccessibleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallMonthGridAccessibility();
    // Checks that installing again is harmless; later tests would otherwise run with a doubled
    // installation.
    InstallMonthGridAccessibility();  // a second call changes nothing
  }

  void init() { seenEvents.clear(); }

  // Row 0 holds the weekday headers, so children number row-major: cell (r, c) is child r*7+c, for
  // example (3, 1) is child 22. Row 7 and child 49 lie past the end and must give null.
  void tableOfSevenBySevenWithHeaders() {
    PaintedGrid g;
    QAccessibleInterface* table = g.Table();
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QString::fromUtf8("2026年12月"));
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 7);
    QCOMPARE(cells->columnCount(), 7);
    QCOMPARE(table->childCount(), 49);
    QCOMPARE(cells->columnDescription(6), QString::fromUtf8("土曜日"));
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 7; ++c) {
        QAccessibleInterface* cell = cells->cellAt(r, c);
        QVERIFY(cell && cell->isValid());
        QCOMPARE(cell->role(), r == 0 ? QAccessible::ColumnHeader : QAccessible::Cell);
        QCOMPARE(table->child(r * 7 + c), cell);
        QCOMPARE(table->indexOfChild(cell), r * 7 + c);
        QCOMPARE(cell->parent(), table);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        QCOMPARE(place->rowIndex(), r);
        QCOMPARE(place->columnIndex(), c);
        // Header cells have no header of their own; every other cell names the header at the top
        // of its column.
        QCOMPARE(place->columnHeaderCells(),
                 r == 0 ? QList<QAccessibleInterface*>{} : QList{cells->cellAt(0, c)});
      }
    }
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QString::fromUtf8("日曜日"));
    QCOMPARE(cells->cellAt(7, 0), nullptr);
    QCOMPARE(table->child(49), nullptr);
  }

  // Day d falls at index 2+d-1 counted from (1, 0), so the 14th is index 15, which is row 3,
  // column 1, and the 25th is index 26, which is row 4, column 5. Descriptions list the kinds in a
  // fixed order: holiday, special day, today.
  void cellsSayTheirDateAndKinds() {
    PaintedGrid g;
    struct Case {
      int row, col;
      const char* name;
      const char* kinds;
    };
    // December 2026 starts on a Tuesday (column 2).
    // clang-format off
    const Case cases[] = {
        {1, 2, "2026年12月1日 火曜日",  ""},
        {3, 0, "2026年12月13日 日曜日", "祝祭日"},
        {3, 1, "2026年12月14日 月曜日", "祝祭日、特定日、今日"},
        {4, 5, "2026年12月25日 金曜日", "特定日"},
        {1, 0, "",                      ""},  // before the 1st
        {5, 5, "",                      ""},  // after the 31st
    };
    // clang-format on
    for (const Case& c : cases) {
      QAccessibleInterface* cell = g.Cell(c.row, c.col);
      QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf8(c.name));
      QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf8(c.kinds));
    }
  }

  // Places the widget in a window moved away from the origin, so local and global coordinates
  // differ and the check proves the cell rectangle is mapped to the screen.
  void cellsStandWhereTheyAreDrawn() {
    PaintedGrid g;
    QWidget window;
    g.widget.setParent(&window);
    window.move(40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect drawn = g.widget.CellRect(3, 1);
    QAccessibleInterface* cell = g.Cell(3, 1);
    QCOMPARE(cell->rect(), QRect(g.widget.mapToGlobal(drawn.topLeft()), drawn.size()));
    const QPoint centre = g.widget.mapToGlobal(drawn.center());
    QCOMPARE(g.Table()->childAt(centre.x(), centre.y()), cell);
    QVERIFY(!cell->state().invisible);
    // Detaches the widget because window, declared after g, is destroyed first and would otherwise
    // delete a widget that g still owns as a member.
    g.widget.setParent(nullptr);
  }

  // Repainting the same month or changing only a colour must announce nothing, while a different
  // month must send a model reset and a name change, both from the widget itself.
  void aChangedMonthIsAnnouncedAndNothingElse() {
    PaintedGrid g;
    g.widget.SetAccessibilityUpdate(RecordEvent);
    g.Paint(2026, 12);  // the same month again, as a resize repaints it
    g.widget.Grid().GridColor = 0x0000FF;
    g.widget.SyncFromGrid();
    QCOMPARE(seenEvents.size(), std::size_t(0));

    g.Paint(2027, 1);
    QCOMPARE(g.Table()->text(QAccessible::Name), QString::fromUtf8("2027年1月"));
    bool reset = false, renamed = false;
    for (const SeenEvent& e : seenEvents) {
      QCOMPARE(e.Object, &g.widget);
      reset |= e.Type == QAccessible::TableModelChanged &&
               e.Change == QAccessibleTableModelChangeEvent::ModelReset;
      renamed |= e.Type == QAccessible::NameChanged;
    }
    QVERIFY(reset);
    QVERIFY(renamed);
    // January 2027 starts on a Friday, which is column 5, so the 1st sits at (1, 5).
    QCOMPARE(g.Cell(1, 5)->text(QAccessible::Name), QString::fromUtf8("2027年1月1日 金曜日"));
  }

  // Another focusable widget takes focus first, to give the unfocused picture. The frame is then
  // checked at an inner pixel near the top-left corner and another near the bottom-right corner.
  void focusIsFramedInTheHighlightColour() {
    QWidget window;
    PaintedGrid g;
    g.widget.setParent(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 400, 10, 10);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QColor highlight = g.widget.palette().color(QPalette::Highlight);
    other->setFocus();
    QVERIFY(g.widget.grab().toImage().pixelColor(1, 1) != highlight);
    g.widget.setFocus();
    QVERIFY(g.widget.hasFocus());
    const QImage focused = g.widget.grab().toImage();
    QCOMPARE(focused.pixelColor(1, 1), highlight);
    QCOMPARE(focused.pixelColor(focused.width() - 2, focused.height() - 2), highlight);
    g.widget.setParent(nullptr);
  }

  // The ids are taken while the grid lives; once it is destroyed, both lookups must return null,
  // so no interface outlives its widget.
  void cellsGoWithTheirGrid() {
    auto g = std::make_unique<PaintedGrid>();
    const QAccessible::Id cell = QAccessible::uniqueId(g->Cell(3, 1));
    const QAccessible::Id table = QAccessible::uniqueId(g->Table());
    g.reset();
    QCOMPARE(QAccessible::accessibleInterface(cell), nullptr);
    QCOMPARE(QAccessible::accessibleInterface(table), nullptr);
  }
};

ZOPAKU_QTEST_MAIN(MonthGridAccessibleTest)
#include "month_grid_accessible_qtest.moc"
