/*
 * Checks through Qt's accessibility interfaces that a screen reader can use the calendar: every
 * interactive element of each window has a name, symbol buttons speak their meaning, the month
 * grids read as tables of dated cells with their kinds of day, and month steps and focus moves
 * raise events. Each test builds a Program, which writes a day list and starts the calendar on
 * kToday. initTestCase installs the grids' accessible interfaces once before every test. Further
 * tests cover menu mnemonics, the options dialog's tab order and closing the help window with
 * Escape.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <set>
#include <vector>

#include "app/help_viewer.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/startup.h"
#include "app/version_box.h"
#include "app/year_view_window.h"
#include "editor/day_list_editor_window.h"
#include "widgets/month_grid_accessible.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/qt_test_main.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

using namespace zopaku;

namespace {

// December 2026 with today the 14th: the 13th is a holiday on a Sunday, so the 14th, also
// a special day, is its substitute; the 25th is a special day.
CivilDate kToday{2026, 12, 14};

// A started calendar over a day list where the 13th is a holiday and the 14th and 25th are special
// days. Any message box fails the test.
struct Program : ProgramFixture {
  Program() : ProgramFixture(kToday) {
    WriteBytes(
        state.DayListFilePath(),
        DayListFileBytes({DayEntryBytes(12, 13)}, {DayEntryBytes(12, 14), DayEntryBytes(12, 25)}));
    StartupServices services = DefaultStartupServices();
    services.ExecutablePath = QDir(dir.path()).filePath("zopaku");
    // The failure records the message text, and the answer kOk lets startup carry on so later
    // checks still run.
    services.ShowMessage = [](const MessageBoxRequest& request) {
      QTest::qFail(qPrintable("unexpected message: " + request.Text), __FILE__, __LINE__);
      return MessageAnswer::kOk;
    };
    // May be null; each test checks the window or uses it directly.
    window = StartCalendar(state, services);
  }
  std::unique_ptr<MainWindow> window;
};

// Roles a user acts on or reads one by one; each needs a name a screen reader can say.
bool Interactive(QAccessible::Role role) {
  // Roles not listed here, such as windows, groups and static text, may be nameless without
  // failing the walk.
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::ListItem:
    case QAccessible::EditableText:
    case QAccessible::MenuItem:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::Graphic:
      return true;
    default:
      return false;
  }
}

// A cell without a name is right only where the grid shows nothing.
bool EmptyGridCell(QAccessibleInterface* cell) {
  // Elements that are not table cells, or cells with no table, get no exemption.
  QAccessibleTableCellInterface* place = cell->tableCellInterface();
  if (!place || !place->table()) return false;
  auto* grid = qobject_cast<MonthGridWidget*>(place->table()->object());
  // Asks the grid's own model for the text shown at that row and column. In December 2026 the 1st
  // is a Tuesday, so row 1, column 0 holds no day and may stay nameless.
  return grid && grid->Grid().Cell(place->rowIndex(), place->columnIndex()).Text.empty();
}

QString Describe(QAccessibleInterface* iface) {
  // The role in hexadecimal, matching the missing-role message in CheckNamed.
  QString what = QString::number(iface->role(), 16);
  if (QObject* object = iface->object()) {
    what += " " + QString::fromLatin1(object->metaObject()->className()) + " '" +
            object->objectName() + "'";
  }
  return what;
}

// Walks the accessible tree under a window and lists every interactive element without a
// name. Counts what it saw so a walk that reaches nothing does not pass unnoticed.
void Walk(QAccessibleInterface* iface, QStringList& nameless, std::set<QAccessible::Role>& seen,
          int depth = 0) {
  // Caps the recursion at 40 levels, so a tree whose children lead back to an ancestor fails
  // instead of running forever.
  QVERIFY2(depth < 40, "the accessible tree has no end");
  if (!iface || !iface->isValid()) return;
  const QAccessible::Role role = iface->role();
  seen.insert(role);
  if (Interactive(role) && iface->text(QAccessible::Name).trimmed().isEmpty() &&
      !((role == QAccessible::Cell) && EmptyGridCell(iface))) {
    nameless << Describe(iface);
  }
  // Children are reached by index; invalid or null children return at the check above.
  for (int i = 0; i < iface->childCount(); ++i) Walk(iface->child(i), nameless, seen, depth + 1);
}

void CheckNamed(QWidget* window, std::initializer_list<QAccessible::Role> expected) {
  QVERIFY(window);
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  QVERIFY(root);
  QStringList nameless;
  std::set<QAccessible::Role> seen;
  Walk(root, nameless, seen);
  // The message names every offending element by role, class and object name.
  QVERIFY2(nameless.isEmpty(),
           qPrintable(window->objectName() + " has nameless elements: " + nameless.join(", ")));
  // Each expected role must turn up at least once, so a walk that never reached the grid's cells
  // fails here.
  for (QAccessible::Role role : expected) {
    QVERIFY2(seen.count(role),
             qPrintable(window->objectName() + " shows no role " + QString::number(role, 16)));
  }
}

// The grid is found by its object name. Callers verify the result before using it.
QAccessibleInterface* Grid(QWidget* window, const QString& name) {
  return QAccessible::queryAccessibleInterface(window->findChild<MonthGridWidget*>(name));
}

// Row 0 is the weekday headers; the days start in row 1.
QString CellName(QAccessibleInterface* grid, int row, int col, QAccessible::Text t) {
  return grid->tableInterface()->cellAt(row, col)->text(t);
}

// Every item of a menu bar and of its menus has a mnemonic, and no two on one level share it.
void CheckMnemonics(const QList<QAction*>& actions, const QString& where) {
  // One set per menu level: the recursion below starts a new set, so a submenu may reuse a letter
  // of its parent's level.
  std::set<QChar> keys;
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    // Empty where the text has no ampersand-marked letter.
    const QKeySequence key = QKeySequence::mnemonic(action->text());
    QVERIFY2(!key.isEmpty(), qPrintable(where + ": no mnemonic in " + action->text()));
    // Upper-cased so that a letter marked in either case counts once.
    const QChar letter = QChar(key[0].key()).toUpper();
    QVERIFY2(keys.insert(letter).second, qPrintable(where + ": mnemonic " + letter + " twice"));
    if (QMenu* menu = action->menu()) CheckMnemonics(menu->actions(), action->text());
  }
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InstallMonthGridAccessibility();
  }

  void everyWindowNamesEveryControl() {
    Program p;
    QVERIFY(p.window);
    MainWindow& main = *p.window;
    using R = QAccessible::Role;
    // Only the main window shows column headers among the roles required here.
    CheckNamed(&main, {R::PushButton, R::MenuItem, R::Table, R::Cell, R::ColumnHeader});

    // These actions open the vertical and the horizontal year views.
    main.findChild<QAction*>("DORUR_TATE_P")->trigger();
    main.findChild<QAction*>("DORUR_YOKO_P")->trigger();
    CheckNamed(main.TateView(), {R::PushButton, R::MenuItem, R::Table, R::Cell});
    CheckNamed(main.YokoView(), {R::PushButton, R::MenuItem, R::Table, R::Cell});

    main.ShowOptions();
    OptionsDialog* options = main.Options();
    CheckNamed(options, {R::PushButton, R::CheckBox, R::MenuItem});
    // The version button opens the version box, which OpenVersionBox then returns.
    QTest::mouseClick(options->VersionButton(), Qt::LeftButton);
    CheckNamed(OpenVersionBox(options), {R::PushButton});

    p.state.Help->ShowHelp(ZOPAKU_RESOURCES "/ZP_KR.HLP", 20);
    HelpBrowser* help = static_cast<HelpViewer&>(*p.state.Help).Window();
    // No role is required inside the help window, but its own name must be the help title.
    CheckNamed(help, {});
    QCOMPARE(QAccessible::queryAccessibleInterface(help)->text(QAccessible::Name),
             QString::fromUtf8("ゾパク暦のヘルプ"));

    DayListEditorServices services;
    services.DayListFile = p.state.DayListFilePath();
    services.Today = p.state.Today;
    // The editor's parent is the options dialog. Load places it at the origin before it is shown.
    DayListEditorWindow editor(services, options);
    editor.Load(QPoint(0, 0));
    editor.show();
    CheckNamed(&editor, {R::PushButton, R::List, R::ListItem, R::EditableText, R::MenuItem});
    editor.close();
  }

  void controlsSayWhatTheirSymbolsMean() {
    Program p;
    struct Expected {
      const char* name;
      const char* spoken;
    };
    // Buttons whose captions are symbols; the accessible name must be the spoken meaning.
    const Expected main[] = {{"Command1", "次の年"},
                             {"Command2", "前の年"},
                             {"Command3", "次の月"},
                             {"Command4", "前の月"},
                             {"Command7", "今月に戻る"}};
    for (const Expected& e : main) {
      auto* button = p.window->findChild<QPushButton*>(e.name);
      QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
               QString::fromUtf8(e.spoken));
      // Each also carries a description beyond its name.
      QVERIFY(!button->accessibleDescription().isEmpty());
    }
    // Command7's caption on screen stays as designed, while its accessible name above differs.
    QCOMPARE(p.window->findChild<QPushButton*>("Command7")->text(), QString::fromUtf8("ﾘｾｯﾄ"));

    p.window->ShowOptions();
    OptionsDialog* options = p.window->Options();
    QAccessibleInterface* swatch =
        QAccessible::queryAccessibleInterface(options->findChild<QWidget*>("Label1"));
    // The swatch's name begins with what the colour is for; more text follows it.
    QVERIFY(swatch->text(QAccessible::Name).startsWith(QString::fromUtf8("フォームの色 ")));
    // The two special-day switches read the same on screen and differently when heard.
    auto* check4 = options->findChild<QCheckBox*>("Check4");
    auto* check5 = options->findChild<QCheckBox*>("Check5");
    QCOMPARE(check4->text(), check5->text());
    QVERIFY(QAccessible::queryAccessibleInterface(check4)->text(QAccessible::Name) !=
            QAccessible::queryAccessibleInterface(check5)->text(QAccessible::Name));
  }

  void gridReadsTheDaysOfTheShownMonth() {
    Program p;
    QAccessibleInterface* grid = Grid(p.window.get(), "MSFlexGrid1(0)");
    QVERIFY(grid);
    QCOMPARE(grid->role(), QAccessible::Table);
    // One header row and six weeks, seven columns each.
    QCOMPARE(grid->tableInterface()->rowCount(), 7);
    QCOMPARE(grid->tableInterface()->columnCount(), 7);
    QCOMPARE(grid->text(QAccessible::Name), QString::fromUtf8("2026年12月"));
    QCOMPARE(CellName(grid, 0, 0, QAccessible::Name), QString::fromUtf8("日曜日"));
    // The 1st is a Tuesday: the 13th stands in row 3, column 0.
    QCOMPARE(CellName(grid, 3, 0, QAccessible::Name), QString::fromUtf8("2026年12月13日 日曜日"));
    QCOMPARE(CellName(grid, 3, 0, QAccessible::Description), QString::fromUtf8("祝祭日"));
    QCOMPARE(CellName(grid, 3, 1, QAccessible::Name), QString::fromUtf8("2026年12月14日 月曜日"));
    QCOMPARE(CellName(grid, 3, 1, QAccessible::Description),
             QString::fromUtf8("祝祭日、特定日、今日"));
    // The 25th falls on a Friday: the 1st in column 2, plus 24 days, gives index 26, so row 1 + 26
    // / 7 = 4 and column 26 % 7 = 5.
    QCOMPARE(CellName(grid, 4, 5, QAccessible::Description), QString::fromUtf8("特定日"));
    QCOMPARE(CellName(grid, 1, 0, QAccessible::Name), QString());

    // Each grid of a year view is its month.
    p.window->findChild<QAction*>("DORUR_YOKO_P")->trigger();
    // The horizontal year view names its twelve grids MSFlexGrid1(0) to MSFlexGrid1(11), in month
    // order.
    for (int i = 0; i < 12; ++i) {
      QAccessibleInterface* month = Grid(p.window->YokoView(), QString("MSFlexGrid1(%1)").arg(i));
      QCOMPARE(month->text(QAccessible::Name), QString::fromUtf8("2026年%1月").arg(i + 1));
    }
  }

  void monthStepTellsOfTheChangedTable() {
    Program p;
    auto* widget = p.window->findChild<MonthGridWidget*>("MSFlexGrid1(0)");
    std::vector<QAccessible::Event> events;
    // Every accessibility event of the grid comes to this callback, which records its type.
    widget->SetAccessibilityUpdate([&events, widget](QAccessibleEvent* event) {
      QCOMPARE(event->object(), widget);
      events.push_back(event->type());
    });
    // Resizing repaints the grid with the same month, which must raise no table-change event.
    p.window->resize(p.window->width() + 20, p.window->height());
    p.window->HandleResize();
    QCOMPARE(events.size(), std::size_t(0));  // the same month repainted says nothing new

    QTest::mouseClick(p.window->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    // Exactly one TableModelChanged per month step, whatever other events come with it.
    QVERIFY(std::count(events.begin(), events.end(), QAccessible::TableModelChanged) == 1);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(grid->text(QAccessible::Name), QString::fromUtf8("2027年1月"));
    // 11 January 2027 is Coming of Age Day; nothing in January is today.
    QCOMPARE(CellName(grid, 3, 1, QAccessible::Name), QString::fromUtf8("2027年1月11日 月曜日"));
    QCOMPARE(CellName(grid, 3, 1, QAccessible::Description), QString::fromUtf8("祝祭日"));
    // Checks every child, headers included.
    for (int cell = 0; cell < grid->childCount(); ++cell) {
      QVERIFY(
          !grid->child(cell)->text(QAccessible::Description).contains(QString::fromUtf8("今日")));
    }

    events.clear();
    // Command7 goes back to the month holding today, which reads as today again.
    QTest::mouseClick(p.window->findChild<QPushButton*>("Command7"), Qt::LeftButton);
    QVERIFY(std::count(events.begin(), events.end(), QAccessible::TableModelChanged) == 1);
    QCOMPARE(CellName(grid, 3, 1, QAccessible::Description),
             QString::fromUtf8("祝祭日、特定日、今日"));
  }

  void focusedDayIsReadWithItsMeaning() {
    Program p;
    p.window->activateWindow();
    // The window must be active before the focus can be checked.
    QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
    auto* widget = p.window->findChild<MonthGridWidget*>("MSFlexGrid1(0)");
    QCOMPARE(QApplication::focusWidget(), widget);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(widget);
    // At start the focus stands on today, a holiday and special day as well.
    QAccessibleInterface* focused = grid->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), QString::fromUtf8("2026年12月14日 月曜日"));
    QCOMPARE(focused->text(QAccessible::Description), QString::fromUtf8("祝祭日、特定日、今日"));
    QVERIFY(focused->state().focused);
    QVERIFY(focused->state().focusable);
    // Header cells can never take the focus.
    QVERIFY(!grid->tableInterface()->cellAt(0, 0)->state().focusable);  // a header

    // Each move tells the screen reader which cell now has the focus.
    QStringList heard;
    // Records only Focus events, each as the cell's name and description.
    widget->SetAccessibilityUpdate([&heard, widget](QAccessibleEvent* event) {
      QCOMPARE(event->object(), widget);
      if (event->type() != QAccessible::Focus) return;
      QAccessibleInterface* cell = event->accessibleInterface();
      heard << cell->text(QAccessible::Name) + " / " + cell->text(QAccessible::Description);
      QVERIFY(cell->state().focused);
    });
    // Left goes from the 14th to the 13th, and each Down goes one week later. The third Down
    // passes the 31st, so the grid turns to January and the focus lands on the 3rd.
    QTest::keyClick(widget, Qt::Key_Left);
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::keyClick(widget, Qt::Key_Down);
    QTest::keyClick(widget, Qt::Key_Down);  // past the 31st: January 2027
    QTest::keyClick(widget, Qt::Key_Down);
    QCOMPARE(heard, (QStringList{
                        QString::fromUtf8("2026年12月13日 日曜日 / 祝祭日"),
                        QString::fromUtf8("2026年12月20日 日曜日 / "),
                        QString::fromUtf8("2026年12月27日 日曜日 / "),
                        QString::fromUtf8("2027年1月3日 日曜日 / "),
                        QString::fromUtf8("2027年1月10日 日曜日 / "),
                    }));
    QCOMPARE(grid->focusChild()->text(QAccessible::Name),
             QString::fromUtf8("2027年1月10日 日曜日"));

    // The page keys keep the day, and the new month's day is read out once.
    heard.clear();
    // PageDown moves to the same day of the next month: 10 January becomes 10 February, with a
    // single Focus event.
    QTest::keyClick(widget, Qt::Key_PageDown);
    QCOMPARE(heard, QStringList{QString::fromUtf8("2027年2月10日 水曜日 / ")});
    // Away from the grid no cell has the focus.
    p.window->findChild<QPushButton*>("Command1")->setFocus();
    // A cell has the focus only while the grid has it.
    QCOMPARE(grid->focusChild(), nullptr);
  }

  void menusOpenByTheirMnemonics() {
    Program p;
    p.window->findChild<QAction*>("DORUR_TATE_P")->trigger();
    p.window->ShowOptions();
    DayListEditorServices services;
    services.DayListFile = p.state.DayListFilePath();
    services.Today = p.state.Today;
    DayListEditorWindow editor(services);
    // The main window, a year view, the options dialog and the editor: each must have a menu bar.
    QWidget* windows[] = {p.window.get(), p.window->TateView(), p.window->Options(), &editor};
    for (QWidget* window : windows) {
      auto* bar = window->findChild<QMenuBar*>();
      QVERIFY(bar);
      CheckMnemonics(bar->actions(), window->objectName());
    }
    editor.close();
  }

  void optionSwitchesFollowTheirButtonsInTabOrder() {
    Program p;
    p.window->ShowOptions();
    OptionsDialog* options = p.window->Options();
    // Follows the focus chain past every widget that Tab does not stop at. The loop ends only on
    // reaching one that it does stop at.
    auto next = [](QWidget* from) {
      QWidget* w = from->nextInFocusChain();
      while (!(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
      return w->objectName();
    };
    // Each special-day switch comes right after the button beside it.
    QCOMPARE(next(options->findChild<QWidget*>("Command25")), QString("Check4"));
    QCOMPARE(next(options->findChild<QWidget*>("Check4")), QString("Command26"));
    QCOMPARE(next(options->findChild<QWidget*>("Command26")), QString("Check5"));
  }

  void escapeClosesTheHelpWindow() {
    HelpViewer viewer;
    viewer.ShowHelp(ZOPAKU_RESOURCES "/ZP_KR.HLP", 20);
    // A QPointer becomes null if Escape deletes the window, so the check below passes whether the
    // window is gone or only hidden.
    QPointer<HelpBrowser> window = viewer.Window();
    QVERIFY(window && window->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window || !window->isVisible());
  }
};

// Runs the test class through the program's own test main.
ZOPAKU_QTEST_MAIN(AccessibilityTest)
#include "accessibility_qtest.moc"
