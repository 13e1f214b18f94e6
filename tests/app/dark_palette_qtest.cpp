// The calendar under a dark desktop palette: every text measured by its pixels against the
// background it is drawn on.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "app/version_box.h"
#include "app/year_view_window.h"
#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/program_fixture.h"
#include "support/qt_test_main.h"

using namespace zopaku;

namespace {

// A dark theme's palette, as a dark desktop gives it to the program.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(49, 54, 59), view(35, 38, 41), text(252, 252, 252);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, view);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::Highlight, QColor(61, 174, 233));
  dark.setColor(QPalette::HighlightedText, text);
  dark.setColor(QPalette::ToolTipBase, window);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
  dark.setColor(QPalette::Light, QColor(70, 77, 84));
  dark.setColor(QPalette::Midlight, QColor(60, 66, 72));
  dark.setColor(QPalette::Mid, QColor(40, 44, 48));
  dark.setColor(QPalette::Dark, QColor(25, 27, 29));
  dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
  return dark;
}

// WCAG 2 contrast of two colours.
double Wcag(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](int channel) {
      const double v = channel / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a text looks like in a picture: its background is the commonest colour there, its
// ink the pixels that stand at least 4.5:1 against it (the glyphs' cores; their
// anti-aliased edges lie between the two).
struct TextLook {
  QColor Background;
  QColor Ink;  // the pixel standing farthest from the background
  int ReadablePixels = 0;
};

TextLook Look(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  TextLook look;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > most) {
      most = it.value();
      look.Background = QColor(it.key());
    }
  }
  double farthest = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    const double contrast = Wcag(QColor(it.key()), look.Background);
    if (contrast >= 4.5) look.ReadablePixels += it.value();
    if (contrast > farthest) {
      farthest = contrast;
      look.Ink = QColor(it.key());
    }
  }
  return look;
}

// A text whose glyphs read: a good number of its pixels stand 4.5:1 from the background.
#define VERIFY_READABLE(look, what)                                         \
  QVERIFY2((look).ReadablePixels >= 15,                                     \
           qPrintable(QString("%1: %2 pixels read, ink %3 on %4 at %5:1")   \
                          .arg(what)                                        \
                          .arg((look).ReadablePixels)                       \
                          .arg((look).Ink.name(), (look).Background.name()) \
                          .arg(Wcag((look).Ink, (look).Background), 0, 'f', 2)))

// The pictures are taken at three device pixels to the pixel (main() below), so that
// even the year views' small digits have cores in their full colour.
constexpr int kScale = 3;

QRect DevicePixels(const QRect& area) {
  return {area.left() * kScale, area.top() * kScale, area.width() * kScale, area.height() * kScale};
}

TextLook LabelLook(QWidget* parent, const char* name) {
  auto* label = parent->findChild<QLabel*>(name);
  if (!label) return {};
  return Look(label->grab().toImage(), DevicePixels(label->rect()));
}

// A cell inside its lines and the grid's focus frame.
TextLook CellLook(MonthGridWidget* grid, int row, int col) {
  return Look(grid->grab().toImage(),
              DevicePixels(grid->CellRect(row, col).adjusted(3, 3, -3, -3)));
}

bool Reddish(const QColor& c) { return c.red() > c.green() + 60 && c.red() > c.blue() + 60; }
bool Bluish(const QColor& c) { return c.blue() > c.red() + 60; }

// May 2026 starts on a Friday: 3 May, a Sunday and a holiday, stands in row 2.
// clang-format off
struct Cell { const char* What; int Row, Col; };
const Cell kCells[] = {
    {"Sunday header",     0, 0},
    {"Wednesday header",  0, 3},
    {"Saturday header",   0, 6},
    {"Saturday 9",        2, 6},
    {"holiday 5",         2, 2},
    {"weekday 7",         2, 4},
    {"Sunday 10",         3, 0},
    {"today 13",          3, 3},
};
// clang-format on

}  // namespace

class DarkPaletteTest : public QObject {
  Q_OBJECT

 public:
  // Before the application is made.
  static void initMain() {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    // Windows open wholly on the screen, shrunk to it where they are larger: at this scale
    // the offscreen platform's usual 800 x 600 screen would cut the year view short.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" ZOPAKU_FIXTURES "/offscreen_large_screen.json");
  }

 private:
  void CopyShipped(ProgramFixture& f, const char* name) {
    QVERIFY(QFile::copy(QString(ZOPAKU_RESOURCES "/") + name, f.dir.filePath(name)));
  }

  // The main window's labels and cells, and those of May in the vertical year view.
  void CheckMainWindowAndYearView(MainWindow& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VERIFY_READABLE(LabelLook(&window, "Label1"), "year label");
    VERIFY_READABLE(LabelLook(&window, "Label2"), "month label");
    for (const Cell& cell : kCells) {
      VERIFY_READABLE(CellLook(window.GridWidget(), cell.Row, cell.Col), cell.What);
    }

    window.findChild<QAction*>("DORUR_TATE_P")->trigger();
    YearViewWindow* view = window.TateView();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    VERIFY_READABLE(LabelLook(view, "Label1"), "year view's year label");
    VERIFY_READABLE(LabelLook(view, "Label2(4)"), "year view's May label");
    auto* may = view->findChild<MonthGridWidget*>("MSFlexGrid1(4)");
    QVERIFY(may);
    for (const Cell& cell : kCells) {
      VERIFY_READABLE(CellLook(may, cell.Row, cell.Col),
                      qPrintable(QString("year view's ") + cell.What));
    }
  }

 private slots:
  void initTestCase() { QApplication::setPalette(DarkPalette()); }

  void shippedSettings() {
    ProgramFixture f({2026, 5, 13});
    CopyShipped(f, "ZOPAKU.DAT");
    CopyShipped(f, "ZOPAKU2.DAT");
    MainWindow window(f.state);
    window.Load();
    CheckMainWindowAndYearView(window);
    // The shipped file fixes the cells' backgrounds with their texts, so the main grid
    // shows its colours exactly as shipped whatever the desktop's palette.
    MonthGridWidget* grid = window.GridWidget();
    QCOMPARE(CellLook(grid, 3, 0).Ink, QColor(0xC0, 0x00, 0x20));  // Sunday
    QCOMPARE(CellLook(grid, 3, 0).Background, QColor(0xFF, 0xF0, 0xF0));
    QCOMPARE(CellLook(grid, 2, 6).Ink, QColor(0x1A, 0x4F, 0xBF));         // Saturday
    QCOMPARE(CellLook(grid, 2, 2).Background, QColor(0xFF, 0xE4, 0xE4));  // holiday
    QCOMPARE(CellLook(grid, 2, 4).Background, QColor(0xFF, 0xFF, 0xFF));
  }

  void missingFile() {
    ProgramFixture f({2026, 5, 13});
    CopyShipped(f, "ZOPAKU2.DAT");
    MainWindow window(f.state);
    window.Load();
    CheckMainWindowAndYearView(window);
    // The designed cells follow the palette: light text on the dark theme's cells.
    const TextLook weekday = CellLook(window.GridWidget(), 2, 4);
    QCOMPARE(weekday.Background, QColor(35, 38, 41));
    QCOMPARE(weekday.Ink, QColor(252, 252, 252));
  }

  // A file from a light desktop that colours Sunday and Saturday texts but leaves their
  // backgrounds to the palette: on the dark cells the texts are lightened until they
  // read, and stay red and blue.
  void fixedTextsOnPaletteCells() {
    ProgramFixture f({2026, 5, 13});
    CopyShipped(f, "ZOPAKU2.DAT");
    std::string file = " 1992 \r\n 2235 \r\n 4440 \r\n 5976 \r\n";
    for (const char* line :
         {"-2147483643 ", " 16777152 ",   "-2147483633 ", "-2147483635 ", "-2147483640 ",
          "-2147483630 ", "-2147483634 ", " 12632256 ",   "-2147483633 ", " 16711680 ",
          " 14737632 ",   " 25600 ",      " 14737632 ",   "-2147483633 ", " 255 ",
          " 0 ",          " 16711680 ",   " 0 ",          " 255 ",        " 0 ",
          " 16711680 ",   " 0 ",          " 255 ",        " 0 ",          " 0 ",
          " 0 ",          " 0 ",          " 0 ",          " 0 ",          " 0 ",
          " 0 "}) {
      file += std::string(line) + "\r\n";
    }
    WriteFile(f.dir.filePath("ZOPAKU.DAT"), file);
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MonthGridWidget* grid = window.GridWidget();
    for (const Cell& cell : kCells) VERIFY_READABLE(CellLook(grid, cell.Row, cell.Col), cell.What);
    QVERIFY(Reddish(CellLook(grid, 3, 0).Ink));
    QVERIFY(Reddish(CellLook(grid, 0, 0).Ink));
    QVERIFY(Reddish(CellLook(grid, 2, 2).Ink));  // holiday
    QVERIFY(Bluish(CellLook(grid, 2, 6).Ink));
    QVERIFY(Bluish(CellLook(grid, 0, 6).Ink));
    // The stored colours stay as the file has them.
    QCOMPARE(f.state.Settings[Setting::SundayNumberForeColor], SettingValue::FromText(" 255 "));
  }

  void versionBox() {
    QWidget dialog;
    dialog.show();
    VersionBox* box = ShowVersionBox(&dialog);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    const TextLook name = LabelLook(box, "Label1");
    VERIFY_READABLE(name, "version line");
    QVERIFY(Bluish(name.Ink));
    VERIFY_READABLE(LabelLook(box, "Label2"), "second line");
  }
};

ZOPAKU_QTEST_MAIN(DarkPaletteTest)
#include "dark_palette_qtest.moc"
