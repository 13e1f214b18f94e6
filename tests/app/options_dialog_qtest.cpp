/*
 * Qt tests for the options dialog, run through a loaded main window: where its controls sit and
 * what they say, what each colour button, typeface box and switch stores, and what the main window
 * and an open year view show afterwards. A scripted chooser replaces the colour picker, so each
 * click takes the next queued answer and needs no user. Each test builds a ProgramFixture on a
 * fixed day, usually writes a settings file of CR LF lines first, and often closes the window so
 * it writes that file again. The written file is then read back one line at a time.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <deque>

#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/year_view_window.h"
#include "widgets/colour_chooser.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/qt_test_main.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

using namespace zopaku;

namespace {

// Answers the dialog's colour requests from a queue shared by every chooser it makes.
struct ChooserScript {
  // Queued results for Choose, taken front first; an empty optional stands for a cancelled
  // chooser.
  std::deque<std::optional<QColor>> answers;
  // Counts factory calls, so a test can tell whether a dialog made a new chooser or reused one.
  int choosersMade = 0;
  // Counts Choose calls, cancelled ones included.
  int opened = 0;
};

// Holds only a reference to the script, so every chooser a dialog makes draws from one shared
// queue, and the script must outlive them all.
class FakeChooser : public ColourChooser {
 public:
  explicit FakeChooser(ChooserScript& script) : script_(script) {}
  // Pops one answer for each call, so the queue must hold one answer for every click made before
  // the chooser is asked.
  std::optional<QColor> Choose() override {
    ++script_.opened;
    // A click with no answer queued marks the test failed and then acts as a cancel, so the test
    // goes on with nothing changed.
    if (script_.answers.empty()) {
      QTest::qFail("chooser opened with no answer queued", __FILE__, __LINE__);
      return std::nullopt;
    }
    std::optional<QColor> answer = script_.answers.front();
    script_.answers.pop_front();
    return answer;
  }

 private:
  ChooserScript& script_;
};

// The returned factory captures the script by reference and ignores the parent widget it is given;
// it counts a chooser before making it.
OptionsDialog::ChooserFactory FakeFactory(ChooserScript& script) {
  return [&script](QWidget*) {
    ++script.choosersMade;
    return std::make_unique<FakeChooser>(script);
  };
}

// Line n (1-based) of a file written with CR LF.
std::string FileLine(const std::string& bytes, int n) {
  // Each pass jumps just past the next CR LF. For n = 3 the loop runs twice and start lands on the
  // first byte of the third line.
  std::size_t start = 0;
  // The end of the line is the next CR LF. If the last line has none, find gives npos and substr
  // takes the rest of the string.
  for (int i = 1; i < n; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// A settings file with the geometry of a window that fits the offscreen screen and the
// given lines 5 to 35 (31 values).
std::string SettingsFile(const std::vector<std::string>& lines5to35) {
  std::string file = " 1500 \r\n 1200 \r\n 4800 \r\n 7200 \r\n";
  for (const std::string& line : lines5to35) file += line + "\r\n";
  return file;
}

std::vector<std::string> PlainColours() {
  // Lines 5 to 18: every colour a number, as the program writes them.
  std::vector<std::string> lines = {" 16777215 ", " 12632256 ", " 14737632 ",   "-2147483635 ",
                                    " 0 ",        " 0 ",        "-2147483634 ", " 8421504 ",
                                    " 0 ",        " 16711680 ", " 14737632 ",   " 65280 ",
                                    " 14737632 ", " 14737632 "};
  for (int n = 19; n <= 35; ++n) lines.push_back("");
  return lines;
}

// The colour the main window's control shows for a colour line of 5 to 18, as drawn: the
// palette of the client area and the labels, the grid's own colours.
OleColor Shown(MainWindow& window, const QString& control) {
  // "client" is the window's central widget; any other name must be a QLabel child of the window,
  // or the lookup is null.
  auto paletteOf = [&window](const char* name, QPalette::ColorRole role) {
    QWidget* widget =
        std::string(name) == "client" ? window.centralWidget() : window.findChild<QLabel*>(name);
    return ToOleColor(widget->palette().color(role));
  };
  const MonthGrid& grid = window.GridWidget()->Grid();
  // The first five names read a palette role as drawn; the rest read the grid's stored colour
  // fields straight.
  if (control == "form") return paletteOf("client", QPalette::Window);
  if (control == "year") return paletteOf("Label1", QPalette::WindowText);
  if (control == "year back") return paletteOf("Label1", QPalette::Window);
  if (control == "month") return paletteOf("Label2", QPalette::WindowText);
  if (control == "month back") return paletteOf("Label2", QPalette::Window);
  if (control == "BackColor") return grid.BackColor;
  if (control == "BackColorBkg") return grid.BackColorBkg;
  if (control == "BackColorFixed") return grid.BackColorFixed;
  if (control == "ForeColor") return grid.ForeColor;
  if (control == "ForeColorFixed") return grid.ForeColorFixed;
  if (control == "GridColor") return grid.GridColor;
  if (control == "GridColorFixed") return grid.GridColorFixed;
  // A name not listed gives -1, which differs from every colour the other branches return, so a
  // misspelt name fails a comparison.
  return -1;
}

// A default-built QPalette gives the application's palette, read here in its Active group.
QColor ActivePalette(QPalette::ColorRole role) { return QPalette().color(QPalette::Active, role); }

// Positions in the tables are in twips; Px converts them, and a one-pixel slack absorbs rounding.
bool WithinAPixel(int pixels, int twips) { return std::abs(pixels - Px(twips)) <= 1; }

// The controls are made when the dialog is first shown, so the dialog is shown before
// one is looked at or clicked, as a user would find it.
QColor SwatchColour(OptionsDialog& dialog, const char* name) {
  // Calling show on a dialog already shown changes nothing, so this helper can be called again and
  // again on one dialog.
  dialog.show();
  return dialog.findChild<QLabel*>(name)->palette().color(QPalette::Window);
}

// A window loaded on a fixed day with the fake chooser, shown.
struct LoadedWindow {
  // The factory is set before Load, so any chooser made during load is already the fake one.
  explicit LoadedWindow(ProgramFixture& f, ChooserScript& script) : window(f.state) {
    window.SetColourChooserFactory(FakeFactory(script));
    window.Load();
    window.show();
  }
  // Closing the window makes it write its settings file, so a test can let the destructor do the
  // write by ending a scope.
  ~LoadedWindow() {
    if (window.isVisible()) window.close();
  }
  // Options returns the dialog the window holds now; after a close and reopen this is the newer
  // dialog.
  OptionsDialog& Dialog() { return *window.Options(); }
  // Shows the dialog first, since the buttons and boxes exist only from its first showing, and a
  // lookup before that gives null.
  QPushButton* Button(const char* name) {
    Dialog().show();
    return Dialog().findChild<QPushButton*>(name);
  }
  QCheckBox* Check(const char* name) {
    Dialog().show();
    return Dialog().findChild<QCheckBox*>(name);
  }
  // Marks a week cell; a repaint clears it.
  void Mark() {
    // Cell (6, 6) lies in the last row and column that the tests treat as a week cell; a repaint
    // of the month writes over its text.
    MonthGrid& grid = window.GridWidget()->Grid();
    grid.SetRow(6);
    grid.SetCol(6);
    grid.SetText("marker");
  }
  // True only once something has replaced the marker text, so it is false until a repaint after
  // Mark.
  bool Repainted() const { return window.GridWidget()->Grid().Cell(6, 6).Text != "marker"; }
  MainWindow window;
};

}  // namespace

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The fixed day in December 2026 makes the shown year 2027 after the main window's Command1
  // click below.
  void controlsCaptionsAndPlaces() {
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    // Opens the dialog the way the menu does, not through show, so the title, flags and window
    // state are those the user gets.
    w.window.findChild<QAction*>("KR_OPTION")->trigger();
    OptionsDialog& dialog = w.Dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.objectName(), QString("DORUR_OPTION"));
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("ゾパク暦"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The dialog's client area is checked against its design size in twips, not the frame around
    // it.
    QVERIFY(WithinAPixel(dialog.centralWidget()->width(), 6972));
    QVERIFY(WithinAPixel(dialog.centralWidget()->height(), 4332));

    // Positions and sizes are in twips, relative to the parent widget named here.
    struct Control {
      const char* name;
      const char* parent;  // "client", "Frame1" or "Frame2"
      const char* caption;
      int left, top, width, height;
    };
    // clang-format off
    const Control controls[] = {
        {"Command1",  "client", "ﾊﾞｰｼﾞｮﾝ情報",     360,  120, 1212,  252},
        {"Command22", "client", "祝祭日設定",       1680,  120, 1212,  252},
        {"Frame1",    "client", "カラー設定",        120,  480, 6732, 2892},
        {"Frame2",    "client", "フォント設定",      120, 3480, 6732,  732},
        {"Check4",    "Frame1", "無効",             1560, 2520, 1092,  252},
        {"Check5",    "Frame1", "無効",             4200, 2520, 1092,  252},
        {"Check1",    "Frame2", "年　：　明朝",      120,  240, 1932,  372},
        {"Check2",    "Frame2", "月　：　明朝",     2160,  240, 1932,  372},
        {"Check3",    "Frame2", "曜日　：　明朝",   4200,  240, 1932,  372},
        {"Command13", "Frame1", "フォーム",          240,  240, 1212,  252},
        {"Command6",  "Frame1", "グリッド",         1560,  240, 1212,  252},
        {"Command7",  "Frame1", "影",               2880,  240, 1212,  252},
        {"Command8",  "Frame1", "外枠",             4200,  240, 1212,  252},
        {"Command9",  "Frame1", "年",                240,  600, 1212,  252},
        {"Command10", "Frame1", "年の背景",         1560,  600, 1212,  252},
        {"Command11", "Frame1", "月",               2880,  600, 1212,  252},
        {"Command12", "Frame1", "月の背景",         4200,  600, 1212,  252},
        {"Command5",  "Frame1", "曜日",              240, 1080, 1212,  252},
        {"Command4",  "Frame1", "曜日の背景",       1560, 1080, 1212,  252},
        {"Command2",  "Frame1", "数字",             2880, 1080, 1212,  252},
        {"Command3",  "Frame1", "数字の背景",       4200, 1080, 1212,  252},
        {"Command14", "Frame1", "日曜日の曜日",      240, 1440, 1212,  252},
        {"Command15", "Frame1", "日曜日の曜日背景", 1560, 1440, 1812,  252},
        {"Command18", "Frame1", "日曜日の数字",     3480, 1440, 1212,  252},
        {"Command19", "Frame1", "日曜日の数字背景", 4800, 1440, 1812,  252},
        {"Command16", "Frame1", "土曜日の曜日",      240, 1800, 1212,  252},
        {"Command17", "Frame1", "土曜日の曜日背景", 1560, 1800, 1812,  252},
        {"Command20", "Frame1", "土曜日の数字",     3480, 1800, 1212,  252},
        {"Command21", "Frame1", "土曜日の数字背景", 4800, 1800, 1812,  252},
        {"Command23", "Frame1", "祝祭日",            240, 2160, 1212,  252},
        {"Command24", "Frame1", "祝祭日の背景",     1560, 2160, 1212,  252},
        {"Command25", "Frame1", "特定日",            240, 2520, 1212,  252},
        {"Command26", "Frame1", "特定日の背景",     2880, 2520, 1212,  252},
    };
    // clang-format on
    for (const Control& c : controls) {
      // Every control is looked up by object name across the whole dialog; its parent is then
      // checked on its own.
      QWidget* widget = dialog.findChild<QWidget*>(c.name);
      QVERIFY2(widget, c.name);
      // This proves where each control hangs: on the client area or inside one of the two group
      // boxes.
      QCOMPARE(widget->parentWidget()->objectName(), QString(c.parent));
      QVERIFY2(WithinAPixel(widget->x(), c.left), c.name);
      QVERIFY2(WithinAPixel(widget->y(), c.top), c.name);
      QVERIFY2(WithinAPixel(widget->width(), c.width), c.name);
      QVERIFY2(WithinAPixel(widget->height(), c.height), c.name);
      QString caption;
      // A group box has a title and a button has text; no widget here is both, so at most one of
      // the two lines sets the caption.
      if (auto* box = qobject_cast<QGroupBox*>(widget)) caption = box->title();
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
      QCOMPARE(caption, QString::fromUtf8(c.caption));
      // Each colour button's swatch: caption-less, 132 x 252, 120 twips to its left.
      if (QString(c.name).startsWith("Command") && QString(c.parent) == "Frame1") {
        // The entries from position 9 on are the 24 colour buttons. Command13 at 9 gives Label1
        // and Command26 at 32 gives Label24, following the table's order rather than the button
        // numbers.
        const int index = static_cast<int>(&c - controls) - 8;  // Label1 for the first
        auto* swatch = dialog.findChild<QLabel*>(QString("Label%1").arg(index));
        QVERIFY2(swatch, c.name);
        QCOMPARE(swatch->parentWidget()->objectName(), QString("Frame1"));
        QVERIFY(swatch->text().isEmpty());
        QVERIFY2(WithinAPixel(swatch->x(), c.left - 120), c.name);
        QVERIFY2(WithinAPixel(swatch->y(), c.top), c.name);
        QVERIFY2(WithinAPixel(swatch->width(), 132), c.name);
        QVERIFY2(WithinAPixel(swatch->height(), 252), c.name);
      }
    }
    // Both buttons on the client area start enabled.
    QVERIFY(dialog.VersionButton()->isEnabled());
    QVERIFY(dialog.EditorButton()->isEnabled());
    QStringList bar;
    // Each entry is "objectName text", so the comparison checks names, captions, order and count
    // all at once.
    for (QAction* a : dialog.menuBar()->actions()) bar << a->objectName() + " " + a->text();
    QCOMPARE(bar, QStringList({QString::fromUtf8("KR_HELP ヘルプ（&H）"),
                               QString::fromUtf8("DORUR_OP_END 終了(&E)")}));
    QVERIFY(dialog.HelpAction()->isEnabled());

    // Modeless: the main window's buttons work while the dialog is open.
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    // The click still reaches the main window while the dialog stays open, so the dialog does not
    // block it.
    QTest::mouseClick(w.window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    QCOMPARE(*f.state.Calendar.ShownYear, 2027);
    QCOMPARE(w.window.findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2027年"));
  }

  // Each button: the line its choice goes to and what in the main window shows it at once;
  // a colour of single cells shows in the month, painted again.
  void colourButtons_data() {
    // Each row gives the button, its swatch label, the settings line it writes, and the name Shown
    // uses for the one main-window colour expected to change.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("control");  // empty: the cells
    // The button name is also the row's name in the test output.
    auto row = [](const char* button, const char* swatch, int line, const char* control) {
      QTest::newRow(button) << QString(button) << QString(swatch) << line << QString(control);
    };
    // clang-format off
    row("Command13", "Label1",  18, "form");
    row("Command6",  "Label2",  12, "GridColor");
    row("Command7",  "Label3",   6, "BackColorBkg");
    row("Command8",  "Label4",  13, "GridColorFixed");
    row("Command9",  "Label5",  14, "year");
    row("Command10", "Label6",  15, "year back");
    row("Command11", "Label7",  16, "month");
    row("Command12", "Label8",  17, "month back");
    row("Command5",  "Label9",  10, "ForeColorFixed");
    row("Command4",  "Label10",  7, "BackColorFixed");
    row("Command2",  "Label11",  9, "ForeColor");
    row("Command3",  "Label12",  5, "BackColor");
    row("Command14", "Label13", 19, "");
    row("Command15", "Label14", 20, "");
    row("Command18", "Label15", 23, "");
    row("Command19", "Label16", 24, "");
    row("Command16", "Label17", 21, "");
    row("Command17", "Label18", 22, "");
    row("Command20", "Label19", 25, "");
    row("Command21", "Label20", 26, "");
    row("Command23", "Label21", 27, "");
    row("Command24", "Label22", 28, "");
    row("Command25", "Label23", 29, "");
    row("Command26", "Label24", 30, "");
    // clang-format on
  }

  // Compares the twelve colours Shown knows before and after one click; only the row's control may
  // change, and a cell row expects none of them to.
  void colourButtons() {
    QFETCH(QString, button);
    QFETCH(QString, swatch);
    QFETCH(int, line);
    QFETCH(QString, control);
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    // A QColor of 12, 34, 56 hex is stored as 0x563412: red sits in the low byte and blue in the
    // high one.
    const QColor chosen(0x12, 0x34, 0x56);
    const OleColor value = 0x563412;
    // Every name Shown can answer, so a change that leaks into any other control is caught.
    const QStringList controls = {"form",      "GridColor",      "BackColorBkg", "GridColorFixed",
                                  "year",      "year back",      "month",        "month back",
                                  "ForeColor", "ForeColorFixed", "BackColor",    "BackColorFixed"};
    QMap<QString, OleColor> before;
    // Taken before the click, so each control's own starting colour is the baseline, whatever the
    // defaults are.
    for (const QString& c : controls) before[c] = Shown(w.window, c);
    // Marked before the click, so Repainted proves that this click repainted the month.
    w.Mark();
    // Spying from here on counts only the signals this one click sends.
    QSignalSpy changes(&w.Dialog(), &OptionsDialog::SettingsChanged);
    // One answer for the one chooser opening that the click makes.
    script.answers.push_back(chosen);
    QTest::mouseClick(w.Button(button.toUtf8().constData()), Qt::LeftButton);
    // Proves the click opened the chooser once, and not zero or two times.
    QCOMPARE(script.opened, 1);
    // The value goes straight into the settings under the row's line number.
    QCOMPARE(*f.state.Settings.Line(line), SettingValue::FromNumber(value));
    QCOMPARE(SwatchColour(w.Dialog(), swatch.toUtf8().constData()), chosen);
    for (const QString& c : controls) {
      // Only the row's control takes the value; a cell row leaves all twelve as before.
      QCOMPARE(Shown(w.window, c), c == control ? value : before[c]);
    }
    QCOMPARE(changes.count(), 1);
    QVERIFY(w.Repainted());
    w.window.close();
    // 0x563412 is 5649426 in decimal, written with a blank on each side as the program writes
    // numbers.
    QCOMPARE(FileLine(ReadFile(f.dir.filePath("ZOPAKU.DAT")), line), std::string(" 5649426 "));
  }

  // Cancelling every chooser must leave the settings, swatches, month and file as they were.
  void cancelChangesNothing() {
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    std::vector<std::string> lines = PlainColours();
    lines[19 - 5] = " 255 ";
    lines[27 - 5] = "abc";
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), SettingsFile(lines));
    std::string unchanged;
    { LoadedWindow w(f, script); }
    // The first window, opened and closed in the block above, has written the file once, so this
    // is what the program itself writes with nothing changed, not the raw file made above.
    unchanged = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    LoadedWindow w(f, script);
    // A copy of the settings taken before the clicks, compared with == afterwards.
    const AppearanceSettings settings = f.state.Settings;
    QList<QColor> swatches;
    for (int i = 1; i <= 24; ++i) {
      swatches << SwatchColour(w.Dialog(), QString("Label%1").arg(i).toUtf8().constData());
    }
    w.Mark();
    QSignalSpy repaints(&w.Dialog(), &OptionsDialog::SettingsChanged);
    // Each click gets its own cancel answer, pushed just before it, so the queue holds one answer
    // at a time.
    for (const ColourButton& b : kColourButtons) {
      script.answers.push_back(std::nullopt);
      QTest::mouseClick(w.Button(b.Name), Qt::LeftButton);
    }
    // Twenty-four openings show that every button in kColourButtons opened its chooser.
    QCOMPARE(script.opened, 24);
    QVERIFY(f.state.Settings == settings);
    for (int i = 1; i <= 24; ++i) {
      QCOMPARE(SwatchColour(w.Dialog(), QString("Label%1").arg(i).toUtf8().constData()),
               swatches[i - 1]);
    }
    QCOMPARE(repaints.count(), 0);
    QVERIFY(!w.Repainted());
    w.window.close();
    // Byte for byte the same as the baseline write, so the cancels stored nothing that reached the
    // file.
    QCOMPARE(ReadFile(f.dir.filePath("ZOPAKU.DAT")), unchanged);
  }

  // The toolkit's chooser opens on the last colour chosen in it, whichever button asked,
  // and a cancel does not move it.
  void realChooserOpensOnTheLastColourChosen() {
    // No fake factory is set here, so the window uses the real QColorDialog.
    ProgramFixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    QList<QColor> openedOn;
    // A click that opens a modal chooser blocks in its event loop, so the answer is queued as a
    // zero timer first; it runs inside that loop, records the colour the chooser opened on, sets
    // the pick and accepts or rejects.
    auto answer = [&](const QColor& pick, bool accept) {
      QTimer::singleShot(0, [&openedOn, pick, accept] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        QVERIFY(chooser);
        openedOn << chooser->currentColor();
        chooser->setCurrentColor(pick);
        accept ? chooser->accept() : chooser->reject();
      });
    };
    OptionsDialog& dialog = *window.Options();
    // Made at the first opening, not with the dialog that every start builds.
    QVERIFY(!dialog.findChild<QColorDialog*>());
    window.findChild<QAction*>("KR_OPTION")->trigger();
    // Opening the options dialog does not make the chooser at once either.
    QVERIFY(!dialog.findChild<QColorDialog*>());
    answer(QColor(255, 0, 0), true);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command9"), Qt::LeftButton);
    answer(QColor(0, 0, 255), false);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command18"), Qt::LeftButton);
    answer(QColor(0, 255, 0), true);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command26"), Qt::LeftButton);
    // The first opening shows white; red accepted moves later openings to red, and the rejected
    // blue leaves red in place for the third.
    QCOMPARE(openedOn, QList<QColor>({Qt::white, QColor(255, 0, 0), QColor(255, 0, 0)}));
    // All three clicks used one chooser, not a new one each.
    QCOMPARE(dialog.findChildren<QColorDialog*>().size(), 1);
    QCOMPARE(window.findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
             QColor(255, 0, 0));
    // The rejected Command18 choice left its setting unset.
    QVERIFY(f.state.Settings[Setting::SundayNumberForeColor].IsUnset());
    // QColor 0, 255, 0 is 0x00FF00 in either byte order, the green byte being in the middle.
    QCOMPARE(f.state.Settings[Setting::SpecialDayBackColor], SettingValue::FromNumber(0x00FF00));
    window.close();
  }

  // Once the options dialog has been drawn, the toolkit's chooser is made and laid out
  // without being shown, and opens as it did before from a click.
  void realChooserIsReadiedUnseen() {
    // The real chooser again, with no fake factory.
    ProgramFixture f({2026, 12, 13});
    MainWindow window(f.state);
    window.Load();
    window.show();
    window.findChild<QAction*>("KR_OPTION")->trigger();
    OptionsDialog& dialog = *window.Options();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QTRY polls while events are processed, since the chooser is made some time after the dialog
    // is exposed, not within the trigger call.
    QTRY_VERIFY(dialog.findChild<QColorDialog*>());
    auto* readied = dialog.findChild<QColorDialog*>();
    QVERIFY(!readied->isVisible());
    // The flag is set only after an explicit show or hide, so its absence shows the chooser was
    // made and laid out without either call.
    QVERIFY(!readied->testAttribute(Qt::WA_WState_ExplicitShowHide));
    QColor openedOn;
    bool wasVisible = false;
    // Queued before the click for the same reason as above: the modal chooser blocks inside
    // mouseClick until this timer answers it.
    QTimer::singleShot(0, [&] {
      auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      QVERIFY(chooser);
      wasVisible = chooser->isVisible();
      openedOn = chooser->currentColor();
      chooser->setCurrentColor(QColor(0, 0, 255));
      chooser->accept();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command9"), Qt::LeftButton);
    // The readied chooser does appear once a click opens it.
    QVERIFY(wasVisible);
    QCOMPARE(openedOn, QColor(Qt::white));
    QCOMPARE(dialog.findChildren<QColorDialog*>().size(), 1);
    QCOMPARE(window.findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
             QColor(0, 0, 255));
    window.close();
  }

  // A change reaches an open year view at once: its labels, and its months painted again.
  void changeReachesAnOpenYearView() {
    // The same fixed day and the fake chooser as the other tests.
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    // This action opens the year view; TateView returns it, or null if none was made.
    w.window.findChild<QAction*>("DORUR_TATE_P")->trigger();
    YearViewWindow* view = w.window.TateView();
    QVERIFY(view);
    auto* viewLabel = view->findChild<QLabel*>("Label1");
    const QColor viewBefore = viewLabel->palette().color(QPalette::WindowText);
    // MSFlexGrid1(0) is taken as the view's first month; a marker in it shows whether the view
    // repainted.
    MonthGrid& viewGrid = view->findChild<MonthGridWidget*>("MSFlexGrid1(0)")->Grid();
    viewGrid.SetRow(6);
    viewGrid.SetCol(6);
    viewGrid.SetText("marker");

    script.answers.push_back(QColor(255, 0, 255));
    QTest::mouseClick(w.Button("Command9"), Qt::LeftButton);
    QCOMPARE(w.window.findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText),
             QColor(255, 0, 255));
    QCOMPARE(SwatchColour(w.Dialog(), "Label5"), QColor(255, 0, 255));
    // Ensures the view's label did not already have the colour, so the next check proves a change.
    QVERIFY(viewBefore != QColor(255, 0, 255));
    QCOMPARE(viewLabel->palette().color(QPalette::WindowText), QColor(255, 0, 255));
    QVERIFY(viewGrid.Cell(6, 6).Text != "marker");

    // A Sunday colour repaints the month in both windows.
    w.Mark();
    viewGrid.SetRow(6);
    viewGrid.SetCol(6);
    viewGrid.SetText("marker");
    script.answers.push_back(QColor(0, 128, 0));
    QTest::mouseClick(w.Button("Command18"), Qt::LeftButton);
    QVERIFY(w.Repainted());
    // Row 2 column 0 is a Sunday date cell; 0, 128, 0 gives 0x008000 in either byte order.
    QCOMPARE(w.window.GridWidget()->Grid().Cell(2, 0).ForeColor, 0x008000);
    QCOMPARE(viewGrid.Cell(2, 0).ForeColor, 0x008000);

    // The grid lines and the window's background too.
    script.answers.push_back(QColor(0, 0, 128));
    QTest::mouseClick(w.Button("Command6"), Qt::LeftButton);
    // 0, 0, 128 as QColor is 0x800000 once blue moves to the high byte.
    QCOMPARE(viewGrid.GridColor, 0x800000);
    script.answers.push_back(QColor(128, 0, 0));
    QTest::mouseClick(w.Button("Command13"), Qt::LeftButton);
    // The form colour reaches the view's central widget palette as well.
    QCOMPARE(view->centralWidget()->palette().color(QPalette::Window), QColor(128, 0, 0));
  }

  // Black chosen for a Sunday or Saturday colour is black in the swatch, but a cell
  // colour of 0 is no colour of its own: the cells show the grid's standard colours.
  void pureBlackLeavesCellsStandard_data() {
    // Each row gives one Sunday or Saturday button, its swatch, a cell it colours, and whether it
    // sets the text colour (true) or the background (false).
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("fore");
    QTest::newRow("Sunday header text") << "Command14"
                                        << "Label13" << 0 << 0 << true;
    QTest::newRow("Sunday day background") << "Command19"
                                           << "Label16" << 2 << 0 << false;
    QTest::newRow("Saturday header background") << "Command17"
                                                << "Label18" << 0 << 6 << false;
    QTest::newRow("Saturday day text") << "Command20"
                                       << "Label19" << 2 << 6 << true;
  }

  // Two answers are queued for two clicks on one button: first a blue, then black.
  void pureBlackLeavesCellsStandard() {
    QFETCH(QString, button);
    QFETCH(QString, swatch);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, fore);
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    const MonthGrid& grid = w.window.GridWidget()->Grid();
    auto cellColour = [&] {
      return fore ? grid.Cell(row, col).ForeColor : grid.Cell(row, col).BackColor;
    };
    script.answers = {QColor(0, 0, 200), QColor(0, 0, 0)};
    QTest::mouseClick(w.Button(button.toUtf8().constData()), Qt::LeftButton);
    // The blue proves the button reaches this cell; 0, 0, 200 as QColor is 0xC80000.
    QCOMPARE(cellColour(), 0xC80000);
    QTest::mouseClick(w.Button(button.toUtf8().constData()), Qt::LeftButton);
    // After black the cell's own colour is 0, so it falls back to the grid's standard colours.
    QCOMPARE(cellColour(), 0);
    QCOMPARE(SwatchColour(w.Dialog(), swatch.toUtf8().constData()), QColor(0, 0, 0));
  }

  // What lines 31 to 35 hold at start: the boxes, captions and typefaces they give, and
  // what the close writes back. A box that moves at load stores its number; one that
  // stays leaves the line as read.
  void startingSwitchesAndTypefaces_data() {
    // The same text is written to all five lines, the two switches and the three typefaces alike.
    QTest::addColumn<QString>("held");  // on each of lines 31 to 35
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("gothic");
    QTest::addColumn<QString>("switchLine");
    QTest::addColumn<QString>("typefaceLine");
    // clang-format off
    QTest::newRow("empty lines")        << ""    << true  << false << ""    << "";
    QTest::newRow("bare 1 stays bare")  << "1"   << true  << true  << "1"   << " 1 ";
    QTest::newRow("1 with blanks")      << " 1 " << true  << true  << " 1 " << " 1 ";
    // Only a 0 turns the switches off in this table; empty, 1 and letters leave them on. A padded
    // number in the expected line means load moved the box.
    QTest::newRow("bare 0")             << "0"   << false << false << " 0 " << "0";
    QTest::newRow("letters")            << "abc" << true  << false << "abc" << "abc";
    // A 2 turns the switches off, and " 0 " is written back, yet it selects gothic and " 1 " is
    // written for the typefaces.
    QTest::newRow("2 is neither")       << " 2 " << false << true  << " 0 " << " 1 ";
    // clang-format on
  }

  // Checks the boxes and captions in the dialog, the faces in the main window, and the five lines
  // the close writes.
  void startingSwitchesAndTypefaces() {
    QFETCH(QString, held);
    QFETCH(bool, switchOn);
    QFETCH(bool, gothic);
    QFETCH(QString, switchLine);
    QFETCH(QString, typefaceLine);
    ProgramFixture f({2026, 12, 13});
    std::vector<std::string> lines = PlainColours();
    for (int n = 31; n <= 35; ++n) lines[n - 5] = held.toStdString();
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), SettingsFile(lines));
    ChooserScript script;
    LoadedWindow w(f, script);
    const QString typeface = QString::fromUtf8(gothic ? "ＭＳ Ｐゴシック" : "ＭＳ Ｐ明朝");
    const QString face = QString::fromUtf8(gothic ? "ゴシック" : "明朝");
    // Check4 and Check5 are expected to follow the switch lines together, caption included.
    for (const char* name : {"Check4", "Check5"}) {
      QCOMPARE(w.Check(name)->isChecked(), switchOn);
      QCOMPARE(w.Check(name)->text(), QString::fromUtf8(switchOn ? "有効" : "無効"));
    }
    QCOMPARE(w.Check("Check1")->text(), QString::fromUtf8("年　：　") + face);
    QCOMPARE(w.Check("Check2")->text(), QString::fromUtf8("月　：　") + face);
    QCOMPARE(w.Check("Check3")->text(), QString::fromUtf8("曜日　：　") + face);
    for (const char* name : {"Check1", "Check2", "Check3"}) {
      QCOMPARE(w.Check(name)->isChecked(), gothic);
    }
    QCOMPARE(NamedTypeface(w.window.findChild<QLabel*>("Label1")->font()), typeface);
    QCOMPARE(NamedTypeface(w.window.findChild<QLabel*>("Label2")->font()), typeface);
    QCOMPARE(QString::fromStdString(w.window.GridWidget()->Grid().FontName), typeface);
    // Size and weight stay.
    QCOMPARE(w.window.findChild<QLabel*>("Label1")->font().pointSizeF(), 14.4);
    QVERIFY(w.window.findChild<QLabel*>("Label1")->font().bold());
    w.window.close();
    const std::string written = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    QCOMPARE(QString::fromStdString(FileLine(written, 31)), switchLine);
    QCOMPARE(QString::fromStdString(FileLine(written, 32)), switchLine);
    for (int n = 33; n <= 35; ++n) {
      QCOMPARE(QString::fromStdString(FileLine(written, n)), typefaceLine);
    }
  }

  // Every start's load: each box that shows other than its design keeps what it shows,
  // once; the dialog's showing moves nothing and announces nothing.
  void loadKeepsWhatEachMovedBoxShows() {
    ProgramFixture f({2026, 12, 13});
    std::vector<std::string> lines = PlainColours();
    lines[31 - 5] = "0";
    lines[32 - 5] = "1";
    lines[33 - 5] = "1";
    lines[34 - 5] = "";
    lines[35 - 5] = "";
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), SettingsFile(lines));
    ChooserScript script;
    MainWindow window(f.state);
    window.SetColourChooserFactory(FakeFactory(script));
    window.Load();
    // A moved box stores its number in place of the text it read; a box that stayed keeps the text
    // as read.
    QCOMPARE(f.state.Settings[Setting::SpecialDayForeOn], SettingValue::FromNumber(0));
    QCOMPARE(f.state.Settings[Setting::SpecialDayBackOn], SettingValue::FromText("1"));
    QCOMPARE(f.state.Settings[Setting::YearFontGothic], SettingValue::FromNumber(1));
    QCOMPARE(f.state.Settings[Setting::MonthFontGothic], SettingValue::FromText(""));
    QCOMPARE(NamedTypeface(window.findChild<QLabel*>("Label1")->font()),
             QString::fromUtf8("ＭＳ Ｐゴシック"));
    OptionsDialog& dialog = *window.Options();
    // Load builds the dialog and places it but does not show it.
    QVERIFY(!dialog.isVisible());
    // The dialog sits 500 twips right of and 250 twips below the main window's top-left corner.
    QVERIFY(WithinAPixel(dialog.x(), static_cast<int>(window.LeftTwips()) + 500));
    QVERIFY(WithinAPixel(dialog.y(), static_cast<int>(window.TopTwips()) + 250));
    QVERIFY(!dialog.findChild<QCheckBox*>());  // nothing made for a dialog nobody opened
    QSignalSpy changes(&dialog, &OptionsDialog::SettingsChanged);
    dialog.show();
    QCOMPARE(dialog.findChild<QCheckBox*>("Check4")->text(), QString::fromUtf8("無効"));
    QVERIFY(!dialog.findChild<QCheckBox*>("Check4")->isChecked());
    QCOMPARE(dialog.findChild<QCheckBox*>("Check5")->text(), QString::fromUtf8("有効"));
    QVERIFY(dialog.findChild<QCheckBox*>("Check1")->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox*>("Check2")->isChecked());
    // Calling this again on a shown dialog must not announce anything.
    dialog.ShowSettingsInOptions();
    QCOMPARE(changes.count(), 0);
    // One chooser is made with the dialog and none is opened by showing it.
    QCOMPARE(script.choosersMade, 1);
    QCOMPARE(script.opened, 0);
    window.close();
    const std::string written = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    QCOMPARE(FileLine(written, 31), std::string(" 0 "));  // read as "0"
    QCOMPARE(FileLine(written, 32), std::string("1"));
    QCOMPARE(FileLine(written, 33), std::string(" 1 "));
    QCOMPARE(FileLine(written, 34), std::string(""));
  }

  // Swatches at load: an unset value is black, text that is no number leaves the
  // swatch as it stands, a number shows its colour.
  void swatchesAtLoad() {
    // A padded number and text that is no number, set straight into the settings before any window
    // exists.
    ProgramFixture f({2026, 12, 13});
    // 255 has only the low byte set, which is red, so Label1 is expected in pure red.
    f.state.Settings[Setting::FormBackColor] = SettingValue::FromText(" 255 ");
    f.state.Settings[Setting::GridLineColor] = SettingValue::FromText("grey");
    MainWindow window(f.state);
    ChooserScript script;
    OptionsDialog dialog(f.state, FakeFactory(script));
    // Read before Load, so this is Label2's colour from the dialog's design.
    const QColor designed = SwatchColour(dialog, "Label2");
    dialog.Load(window.LeftTwips(), window.TopTwips());
    // The padded text is read as a number and shown as its colour.
    QCOMPARE(SwatchColour(dialog, "Label1"), QColor(255, 0, 0));
    QCOMPARE(SwatchColour(dialog, "Label2"), designed);
    QCOMPARE(SwatchColour(dialog, "Label3"), QColor(0, 0, 0));
  }

  // A new user's first opening of the dialog shows the colours and switches of the shipped
  // settings file, read here from its lines.
  void shippedSettingsAtFirstOpening() {
    // A May day, unlike the December day of the other tests.
    ProgramFixture f({2026, 5, 13});
    // The program's own shipped file, copied in as a new user would have it.
    const std::string shipped = ReadFile(ZOPAKU_RESOURCES "/ZOPAKU.DAT");
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), shipped);
    ChooserScript script;
    LoadedWindow w(f, script);
    w.window.findChild<QAction*>("KR_OPTION")->trigger();
    struct Swatch {
      const char* Name;
      int Line;
      QColor Colour;
    };
    // clang-format off
    const Swatch swatches[] = {
      {"Label1", 18, ActivePalette(QPalette::Button)},
      {"Label2", 12, QColor(200, 200, 200)},
      {"Label3", 6, ActivePalette(QPalette::Button)},
      {"Label4", 13, QColor(160, 160, 160)},
      {"Label5", 14, QColor(0, 0, 255)},
      {"Label6", 15, QColor(224, 224, 224)},
      {"Label7", 16, QColor(0, 100, 0)},
      {"Label8", 17, QColor(224, 224, 224)},
      {"Label9", 10, QColor(51, 51, 51)},
      {"Label10", 7, QColor(230, 230, 230)},
      {"Label11", 9, QColor(31, 31, 31)},
      {"Label12", 5, QColor(255, 255, 255)},
      {"Label13", 19, QColor(255, 255, 255)},
      {"Label14", 20, QColor(192, 0, 32)},
      {"Label15", 23, QColor(192, 0, 32)},
      {"Label16", 24, QColor(255, 240, 240)},
      {"Label17", 21, QColor(255, 255, 255)},
      {"Label18", 22, QColor(26, 79, 191)},
      {"Label19", 25, QColor(26, 79, 191)},
      {"Label20", 26, QColor(238, 243, 255)},
      {"Label21", 27, QColor(192, 0, 32)},
      {"Label22", 28, QColor(255, 228, 228)},
      {"Label23", 29, QColor(122, 66, 0)},
      {"Label24", 30, QColor(255, 243, 196)},
    };
    // clang-format on
    for (const Swatch& swatch : swatches) {
      // The failure message is the swatch's settings line, to name which colour differs.
      QVERIFY2(SwatchColour(w.Dialog(), swatch.Name) == swatch.Colour,
               QByteArray::number(swatch.Line));
    }
    // Both special-day colours on, the grid in gothic.
    for (const char* on : {"Check4", "Check5", "Check3"})
      QVERIFY2(w.Dialog().findChild<QCheckBox*>(on)->isChecked(), on);
    for (const char* off : {"Check1", "Check2"})
      QVERIFY2(!w.Dialog().findChild<QCheckBox*>(off)->isChecked(), off);
  }

  // Each row gives a typeface box, its settings line, what it sets in the main window ("grid" for
  // the month grid), and both captions.
  void typefaceBoxes_data() {
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("target");  // the main window's control whose face it sets
    QTest::addColumn<QString>("gothicCaption");
    QTest::addColumn<QString>("minchoCaption");
    QTest::newRow("Check1") << "Check1" << 33 << "Label1"
                            << "年　：　ゴシック"
                            << "年　：　明朝";
    QTest::newRow("Check2") << "Check2" << 34 << "Label2"
                            << "月　：　ゴシック"
                            << "月　：　明朝";
    QTest::newRow("Check3") << "Check3" << 35 << "grid"
                            << "曜日　：　ゴシック"
                            << "曜日　：　明朝";
  }

  // Clicking a typeface box twice returns the face and caption to the first ones.
  void typefaceBoxes() {
    // Both clicks work on a window loaded with no settings file, so each box starts in mincho.
    QFETCH(QString, check);
    QFETCH(int, line);
    QFETCH(QString, target);
    QFETCH(QString, gothicCaption);
    QFETCH(QString, minchoCaption);
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    // The grid keeps its face name in a field, while the labels are read back from their fonts.
    auto face = [&] {
      if (target == "grid") return QString::fromStdString(w.window.GridWidget()->Grid().FontName);
      return NamedTypeface(w.window.findChild<QLabel*>(target)->font());
    };
    QCheckBox* box = w.Check(check.toUtf8().constData());
    QSignalSpy repaints(&w.Dialog(), &OptionsDialog::SettingsChanged);
    w.Mark();
    // The first click turns the box on: gothic, line value 1 and a repainted month.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(face(), QString::fromUtf8("ＭＳ Ｐゴシック"));
    QCOMPARE(box->text(), gothicCaption);
    QCOMPARE(*f.state.Settings.Line(line), SettingValue::FromNumber(1));
    QVERIFY(w.Repainted());
    if (target == "grid") {
      // Today's cell takes the grid's face too.
      QCOMPARE(w.window.GridWidget()->Grid().Cell(3, 0).FontName.value_or(""),
               std::string("ＭＳ Ｐゴシック"));
    }
    // The second click turns it off again: mincho and value 0.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(face(), QString::fromUtf8("ＭＳ Ｐ明朝"));
    QCOMPARE(box->text(), minchoCaption);
    QCOMPARE(*f.state.Settings.Line(line), SettingValue::FromNumber(0));
    // One signal for each click.
    QCOMPARE(repaints.count(), 2);
  }

  // Each switch is clicked on and then off, and after each click its caption and value are
  // checked.
  void specialDaySwitches() {
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    QSignalSpy repaints(&w.Dialog(), &OptionsDialog::SettingsChanged);
    const std::pair<const char*, Setting> switches[] = {{"Check4", Setting::SpecialDayForeOn},
                                                        {"Check5", Setting::SpecialDayBackOn}};
    // Each switch starts off in this window, so the first click turns it on.
    for (const auto& [name, setting] : switches) {
      QTest::mouseClick(w.Check(name), Qt::LeftButton);
      QCOMPARE(w.Check(name)->text(), QString::fromUtf8("有効"));
      QCOMPARE(f.state.Settings[setting], SettingValue::FromNumber(1));
      QTest::mouseClick(w.Check(name), Qt::LeftButton);
      QCOMPARE(w.Check(name)->text(), QString::fromUtf8("無効"));
      QCOMPARE(f.state.Settings[setting], SettingValue::FromNumber(0));
    }
    // Two switches clicked twice each give four signals.
    QCOMPARE(repaints.count(), 4);
  }

  // Closed with its own menu and shown again: a new dialog against where the main
  // window stands now, with a fresh chooser, still showing the changes.
  void closeAndReopen() {
    // The chooser script records how many choosers each dialog makes.
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    QAction* show = w.window.findChild<QAction*>("KR_OPTION");
    show->trigger();
    // QPointer goes null when the dialog is deleted, which shows the close destroyed it.
    QPointer<OptionsDialog> first = w.window.Options();
    QVERIFY(first->isVisible());
    // Shown again while open: only to the front, not loaded again.
    show->trigger();
    // The second trigger gives the same dialog and makes no new chooser.
    QCOMPARE(w.window.Options(), first.data());
    QCOMPARE(script.choosersMade, 1);

    script.answers.push_back(QColor(10, 20, 30));
    QTest::mouseClick(w.Button("Command13"), Qt::LeftButton);
    QTest::mouseClick(w.Check("Check2"), Qt::LeftButton);
    // Closing from the dialog's own menu; hidden at once, deleted later.
    first->findChild<QAction*>("DORUR_OP_END")->trigger();
    QVERIFY(!first->isVisible());
    // Deletion waits for the event loop, so the check polls with QTRY.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!QFile::exists(f.dir.filePath("ZOPAKU.DAT")));  // the dialog writes nothing

    // The main window is moved so the new dialog's place shows it was measured again.
    w.window.SetLeftTwips(3000);
    w.window.SetTopTwips(1500);
    show->trigger();
    OptionsDialog& second = w.Dialog();
    QVERIFY(second.isVisible());
    QCOMPARE(script.choosersMade, 2);
    // Placed against where the main window now stands, with the same 500 and 250 twip offsets.
    QVERIFY(WithinAPixel(second.x(), static_cast<int>(w.window.LeftTwips()) + 500));
    QVERIFY(WithinAPixel(second.y(), static_cast<int>(w.window.TopTwips()) + 250));
    QCOMPARE(SwatchColour(second, "Label1"), QColor(10, 20, 30));
    QVERIFY(w.Check("Check2")->isChecked());
    QCOMPARE(w.Check("Check2")->text(), QString::fromUtf8("月　：　ゴシック"));
  }

  // The Closing signal records whether the file was already on disk, which shows the order of the
  // two steps.
  void mainCloseSavesThenClosesTheDialog() {
    ProgramFixture f({2026, 12, 13});
    ChooserScript script;
    LoadedWindow w(f, script);
    w.window.findChild<QAction*>("KR_OPTION")->trigger();
    QPointer<OptionsDialog> dialog = w.window.Options();
    bool fileExistedWhenTheDialogClosed = false;
    // The lambda is tied to this test object, so the connection ends when it is destroyed.
    connect(dialog, &OptionsDialog::Closing, this,
            [&] { fileExistedWhenTheDialogClosed = QFile::exists(f.dir.filePath("ZOPAKU.DAT")); });
    // Ends the program from the main window's menu.
    w.window.findChild<QAction*>("KARN_END")->trigger();
    QVERIFY(fileExistedWhenTheDialogClosed);
    QTRY_VERIFY(dialog.isNull());
  }

  // A colour line that was read but not applied is written back as read, until the
  // dialog sets that value.
  void dialogReplacesAReadButNotAppliedColour() {
    ProgramFixture f({2026, 12, 13});
    std::vector<std::string> lines = PlainColours();
    lines[7 - 5] = "abc";  // stops the colours at line 7
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), SettingsFile(lines));
    ChooserScript script;
    LoadedWindow w(f, script);
    script.answers.push_back(QColor(1, 2, 3));
    QTest::mouseClick(w.Button("Command9"), Qt::LeftButton);
    w.window.close();
    const std::string written = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    // The line that stopped the read is written back just as read.
    QCOMPARE(FileLine(written, 7), std::string("abc"));
    QCOMPARE(FileLine(written, 12), std::string(" 8421504 "));
    QCOMPARE(FileLine(written, 14), std::string(" 197121 "));
  }

  // The whole file after a run with several changes.
  void writtenFileAfterSeveralChanges() {
    ProgramFixture f({2026, 12, 13});
    std::vector<std::string> lines = PlainColours();
    lines[19 - 5] = " 255 ";
    lines[31 - 5] = "1";
    lines[32 - 5] = "0";
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), SettingsFile(lines));
    ChooserScript script;
    {
      LoadedWindow w(f, script);
      // Five answers in click order: the third is the cancel for Command26, so the two later
      // colours still reach their own buttons.
      script.answers = {QColor(255, 0, 0), QColor(0, 0, 255), std::nullopt, QColor(0, 0, 0),
                        QColor(255, 255, 255)};
      QTest::mouseClick(w.Button("Command9"), Qt::LeftButton);   // line 14
      QTest::mouseClick(w.Button("Command18"), Qt::LeftButton);  // line 23
      QTest::mouseClick(w.Button("Command26"), Qt::LeftButton);  // cancelled
      QTest::mouseClick(w.Button("Command3"), Qt::LeftButton);   // line 5
      QTest::mouseClick(w.Button("Command24"), Qt::LeftButton);  // line 28
      QTest::mouseClick(w.Check("Check1"), Qt::LeftButton);      // line 33
      QTest::mouseClick(w.Check("Check5"), Qt::LeftButton);      // line 32, off at load
    }
    const std::string expected =
        " 1500 \r\n 1200 \r\n 4800 \r\n 7200 \r\n"
        " 0 \r\n"           // 5 number background: black
        " 12632256 \r\n"    // 6
        " 14737632 \r\n"    // 7
        "-2147483635 \r\n"  // 8
        " 0 \r\n"           // 9
        " 0 \r\n"           // 10
        "-2147483634 \r\n"  // 11
        " 8421504 \r\n"     // 12
        " 0 \r\n"           // 13
        " 255 \r\n"         // 14 year text: red
        " 14737632 \r\n"    // 15
        " 65280 \r\n"       // 16
        " 14737632 \r\n"    // 17
        " 14737632 \r\n"    // 18
        " 255 \r\n"         // 19 as read
        "\r\n\r\n\r\n"      // 20 to 22
        " 16711680 \r\n"    // 23 Sunday day text: blue
        "\r\n\r\n\r\n"      // 24 to 26
        "\r\n"              // 27
        " 16777215 \r\n"    // 28 holiday background: white
        "\r\n\r\n"          // 29, 30: the special-day background cancelled
        "1\r\n"             // 31 as read, its box already on
        " 1 \r\n"           // 32 moved off at load, clicked on
        " 1 \r\n"           // 33 year label gothic
        "\r\n\r\n";         // 34, 35
    const std::string written = ReadFile(f.dir.filePath("ZOPAKU.DAT"));
    // Line by line first, so a failure names the first line that differs.
    for (int n = 1; n <= 35; ++n) {
      QCOMPARE(QString::fromStdString(FileLine(written, n)),
               QString::fromStdString(FileLine(expected, n)));
    }
    QCOMPARE(written, expected);
  }

  void editorOpensFromCommand22AndItsCloseRepaintsTheShownMonth() {
    // June 2024; two clicks later the window shows August, not the month of today.
    ProgramFixture f({2024, 6, 15});
    QList<MessageBoxRequest> messages;
    // Any message box is recorded and answered yes, so a message stops nothing and shows up below.
    f.state.ShowMessage = [&messages](const MessageBoxRequest& request) {
      messages.append(request);
      return MessageAnswer::kYes;
    };
    ChooserScript script;
    LoadedWindow w(f, script);
    constexpr OleColor kFore = 0x000007, kBack = 0x000008;
    // The holiday colours are set after load, so cells take them only when the month is painted
    // again.
    f.state.Settings[Setting::HolidayForeColor] = SettingValue::FromNumber(kFore);
    f.state.Settings[Setting::HolidayBackColor] = SettingValue::FromNumber(kBack);
    QPushButton* nextMonth = w.window.findChild<QPushButton*>("Command3");
    // The window's Command3 moves one month on each click, June to July to August.
    QTest::mouseClick(nextMonth, Qt::LeftButton);
    QTest::mouseClick(nextMonth, Qt::LeftButton);  // August 2024, not today's month
    // Looks up the cell of an August day from the first weekday of month 8.
    auto cellOf = [&w](int day) {
      const GridPosition at = CellOfDay(w.window.State().Calendar.FirstWeekday[8], day);
      return w.window.GridWidget()->Grid().Cell(at.Row, at.Col);
    };
    // Before the edit, the 20th does not yet show the holiday background.
    QVERIFY(cellOf(20).BackColor != kBack);

    w.window.findChild<QAction*>("KR_OPTION")->trigger();
    OptionsDialog& dialog = w.Dialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QPushButton* command22 = w.Button("Command22");
    QVERIFY(command22->isEnabled());
    bool edited = false;
    // Queued before the click, since the modal editor blocks in mouseClick; it types 0820 and
    // clicks the editor's Command1.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(editor);
      QCOMPARE(editor->objectName(), QString("DORUR_SYUKUJITU"));
      QCOMPARE(editor->windowModality(), Qt::ApplicationModal);
      // The editor sits 500 and 250 twips right of and below the options dialog's frame corner.
      const QPoint expected = dialog.frameGeometry().topLeft() + QPoint(Px(500), Px(250));
      QCOMPARE(editor->frameGeometry().topLeft(), expected);
      QTest::keyClicks(editor->findChild<QLineEdit*>("MaskEdBox1"), "0820");
      QTest::mouseClick(editor->findChild<QPushButton*>("Command1"), Qt::LeftButton);
      edited = true;
    });
    // Closes the editor also when a check above failed and returned early.
    QTimer::singleShot(0, [] {
      if (QWidget* editor = QApplication::activeModalWidget()) editor->close();
    });
    // Both zero timers run in turn inside the editor's event loop, the working one first.
    QTest::mouseClick(command22, Qt::LeftButton);
    QVERIFY(edited);

    // The yes answer was never needed: nothing asked the user anything.
    QVERIFY(messages.isEmpty());
    QCOMPARE(cellOf(20).ForeColor, kFore);
    QCOMPARE(cellOf(20).BackColor, kBack);
    QCOMPARE(w.window.findChild<QLabel*>("Label1")->text(), QString::fromUtf8(" 2024年"));
    QCOMPARE(w.window.findChild<QLabel*>("Label2")->text(), QString::fromUtf8(" 8月"));
    // The editor's entry for August 20 has reached the holidays file.
    QVERIFY(ReadFile(f.dir.filePath("ZOPAKU2.DAT")).find(DayEntryBytes(8, 20)) !=
            std::string::npos);
  }
};

ZOPAKU_QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_qtest.moc"
