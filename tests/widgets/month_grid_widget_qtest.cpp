/*
 * Tests how MonthGridWidget draws and how it picks fonts. Most tests fill the widget's MonthGrid
 * model with sizes, colours and text, then call SyncFromGrid to push the model into the widget.
 * They then grab the widget as an image and read pixels at positions given by CellRect. Model
 * colours are 0x00BBGGRR values, so the expected QColors list the bytes in reverse. Other tests
 * cover typeface substitution, the Visible flag, Qt's Japanese texts and conversion from twips to
 * pixels.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QtTest>

#include "widgets/month_grid_widget.h"
#include "widgets/qt_support.h"

#include "support/qt_test_main.h"

using namespace zopaku;

namespace {

// A plain colour distinct for every cell: 0x00BBGGRR.
OleColor CellColour(int row, int col) { return 0x00100000 + row * 0x0800 + col * 0x10 + 0x20; }

// The typeface actually used for a family name after substitution.
QString ResolvedFamily(const QString& family) { return QFontInfo(QFont(family)).family(); }

QColor Pixel(const QImage& image, QPoint point) { return image.pixelColor(point); }

}  // namespace

class MonthGridWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  // The grid is made 300 twips larger than its cells in each direction, so an area past the last
  // cell shows BackColorBkg.
  void cellsLinesAndBackgroundByPixel() {
    MonthGridWidget widget;
    MonthGrid& grid = widget.Grid();
    for (int c = 0; c < 7; ++c) grid.SetColWidth(c, 900);
    for (int r = 0; r < 7; ++r) grid.SetRowHeight(r, 450);
    grid.BackColorBkg = 0x00FFFFC0;
    grid.GridColor = 0x000000FF;       // red
    grid.GridColorFixed = 0x00FF0000;  // blue
    grid.BackColor = 0x0000FF00;       // green: the standard cell background
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 7; ++c) {
        // SetCellBackColor acts on the current cell, the one chosen by SetRow and SetCol.
        grid.SetRow(r);
        grid.SetCol(c);
        // Every cell but one has its own background; (3, 3) keeps the standard one.
        if (!(r == 3 && c == 3)) grid.SetCellBackColor(CellColour(r, c));
      }
    }
    grid.Move(0, 0, 900 * 7 + 300, 450 * 7 + 300);
    widget.SyncFromGrid();
    const QImage image = widget.grab().toImage();

    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 7; ++c) {
        const QRect cell = widget.CellRect(r, c);
        const QColor expected = r == 3 && c == 3 ? QColor(0, 255, 0) : ToQColor(CellColour(r, c));
        QCOMPARE(Pixel(image, cell.center()), expected);
        // Lines of header row 0 use GridColorFixed (blue); all other lines use GridColor (red).
        const QColor line = r == 0 ? QColor(0, 0, 255) : QColor(255, 0, 0);
        QCOMPARE(Pixel(image, QPoint(cell.right(), cell.center().y())), line);
        QCOMPARE(Pixel(image, QPoint(cell.center().x(), cell.bottom())), line);
      }
    }
    const QRect last = widget.CellRect(6, 6);
    // 0x00FFFFC0 read as BBGGRR gives red 0xC0, green 0xFF and blue 0xFF.
    QCOMPARE(Pixel(image, QPoint(last.right() + 5, last.bottom() + 5)), QColor(0xC0, 0xFF, 0xFF));
  }

  // A cell colour of 0 drops the cell's own colour, so the cell falls back to BackColor, or to
  // BackColorFixed in header row 0. A colour of 1 is a real colour: red 1, green 0, blue 0.
  void cellColourZeroTakesTheStandardColours() {
    MonthGridWidget widget;
    MonthGrid& grid = widget.Grid();
    grid.BackColor = 0x00000080;       // dark red
    grid.BackColorFixed = 0x00008000;  // dark green
    grid.SetRow(2);
    grid.SetCol(2);
    grid.SetCellBackColor(0x00FF0000);
    grid.SetCellBackColor(0);  // removes the cell's own colour
    grid.SetRow(0);
    grid.SetCol(2);
    grid.SetCellBackColor(1);  // black as a cell colour
    grid.Move(0, 0, 4800, 2000);
    widget.SyncFromGrid();
    const QImage image = widget.grab().toImage();
    QCOMPARE(Pixel(image, widget.CellRect(2, 2).center()), QColor(0x80, 0, 0));
    QCOMPARE(Pixel(image, widget.CellRect(0, 1).center()), QColor(0, 0x80, 0));
    QCOMPARE(Pixel(image, widget.CellRect(0, 2).center()), QColor(1, 0, 0));
  }

  // With no model colours set, ordinary cells take the palette's Base colour and header row 0
  // takes its Button colour.
  void systemColoursComeFromThePalette() {
    MonthGridWidget widget;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Button, QColor(4, 5, 6));
    widget.setPalette(palette);
    widget.Grid().Move(0, 0, 4800, 2000);
    widget.SyncFromGrid();
    const QImage image = widget.grab().toImage();
    QCOMPARE(Pixel(image, widget.CellRect(3, 3).center()), QColor(1, 2, 3));
    QCOMPARE(Pixel(image, widget.CellRect(0, 3).center()), QColor(4, 5, 6));
  }

  // Counts strongly red pixels to prove the text uses ForeColorFixed. It then requires seven
  // different images, so each cell drew its own character.
  void headerTextIsDrawnInTheFixedTextColour() {
    MonthGridWidget widget;
    MonthGrid& grid = widget.Grid();
    grid.ForeColorFixed = 0x000000FF;
    grid.BackColorFixed = 0x00FFFFFF;
    grid.FontSize = 14;
    const char* names[] = {" 日", " 月", " 火", " 水", " 木", " 金", " 土"};
    grid.SetRow(0);
    for (int c = 0; c < 7; ++c) {
      grid.SetColWidth(c, 820);
      // Uses the column index as the row index, so over the loop rows 0 to 6 each get 450 twips.
      grid.SetRowHeight(c, 450);
      grid.SetCol(c);
      grid.SetText(names[c]);
    }
    grid.Move(0, 0, 5790, 1947);
    widget.SyncFromGrid();
    const QImage image = widget.grab().toImage();
    QList<QImage> glyphs;
    for (int c = 0; c < 7; ++c) {
      // Leaves out the last column and row of pixels, where the grid lines are drawn, so only the
      // cell interior is counted.
      const QRect cell = widget.CellRect(0, c).adjusted(0, 0, -1, -1);
      int red = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
          const QColor p = image.pixelColor(x, y);
          if (p.red() > 150 && p.green() < 100 && p.blue() < 100) ++red;
        }
      QVERIFY2(red > 10, qPrintable(QString("no text drawn in header cell %1").arg(c)));
      glyphs.append(image.copy(cell));
    }
    // Seven different weekday characters give seven different pictures.
    for (int a = 0; a < 7; ++a)
      for (int b = a + 1; b < 7; ++b) QVERIFY(glyphs[a] != glyphs[b]);
  }

  void japaneseTypefacesResolveToInstalledJapaneseFonts() {
    for (const char* name : {kMinchoTypeface, kGothicTypeface}) {
      const QString family = ResolvedFamily(QString::fromUtf8(name));
      QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese),
               qPrintable(family));
    }
    QCOMPARE(ResolvedFamily(QString::fromUtf8(kMinchoTypeface)), QString("IPAPMincho"));
    QCOMPARE(ResolvedFamily(QString::fromUtf8(kGothicTypeface)), QString("IPAPGothic"));
  }

  // Underline and face are set only on the current cell (2, 3), while size and bold are grid-wide;
  // the neighbour (2, 4) must keep no underline and the default face.
  void underlineAndFontSizeOfACell() {
    MonthGridWidget widget;
    MonthGrid& grid = widget.Grid();
    grid.FontSize = 20.5;
    grid.FontBold = true;
    grid.SetRow(2);
    grid.SetCol(3);
    grid.SetCellFontUnderline(true);
    grid.SetCellFontName(kGothicTypeface);
    QFont font = widget.CellFont(2, 3);
    QVERIFY(font.underline());
    QVERIFY(font.bold());
    QCOMPARE(font.pointSizeF(), 20.5);
    QCOMPARE(QFontInfo(font).family(), QString("IPAPGothic"));
    QVERIFY(!widget.CellFont(2, 4).underline());
    QCOMPARE(QFontInfo(widget.CellFont(2, 4)).family(), QString("IPAPMincho"));
  }

  // A font names the installed stand-in first and draws in the face the substitution
  // of the name alone gives, at every size and weight the windows use; a name nothing
  // stands in for is left alone.
  void typefaceFontsDrawInTheSubstitutedFace() {
    for (const char* name : {kMinchoTypeface, kGothicTypeface}) {
      const QString typeface = QString::fromUtf8(name);
      const QStringList families = TypefaceFamilies(typeface);
      QCOMPARE(families.size(), 2);
      QCOMPARE(families.constLast(), typeface);
      for (double size : {9.0, 10.2, 14.4}) {
        for (bool bold : {false, true}) {
          QFont named(typeface);
          QFont font = TypefaceFont(typeface);
          for (QFont* f : {&named, &font}) {
            f->setPointSizeF(size);
            f->setBold(bold);
          }
          const QString what = typeface + QString(" %1 pt%2").arg(size).arg(bold ? " bold" : "");
          QVERIFY2(QFontInfo(font).family() == QFontInfo(named).family(), qPrintable(what));
          QVERIFY2(QFontInfo(font).family() == families.constFirst(), qPrintable(what));
          QVERIFY2(
              QFontMetricsF(font).horizontalAdvance(QString::fromUtf8("2026年 12月 日月火")) ==
                  QFontMetricsF(named).horizontalAdvance(QString::fromUtf8("2026年 12月 日月火")),
              qPrintable(what));
        }
      }
    }
    QCOMPARE(TypefaceFamilies("No Such Face"), QStringList{"No Such Face"});
    QCOMPARE(TypefaceFont("No Such Face").families(), QStringList{"No Such Face"});
  }

  // The parent is shown first, so that isVisible can become true; the Visible flag takes effect
  // only when SyncFromGrid runs.
  void hiddenWhileNotVisible() {
    QWidget parent;
    auto* widget = new MonthGridWidget(&parent);
    parent.show();
    widget->Grid().Visible = false;
    widget->SyncFromGrid();
    QVERIFY(!widget->isVisible());
    widget->Grid().Visible = true;
    widget->SyncFromGrid();
    QVERIFY(widget->isVisible());
  }

  void qtDialogsSpeakJapanese() {
    // The colour chooser's own captions; Qt's translation is installed by setup.
    const char* const caption = "&Basic colors";
    // Before installation, translate returns the source text unchanged.
    QCOMPARE(QCoreApplication::translate("QColorDialog", caption), QString(caption));
    QVERIFY(InstallJapaneseQtTexts());
    QCOMPARE(QCoreApplication::translate("QColorDialog", caption),
             QString::fromUtf8("基本カラー(&B)"));
  }

  // One inch is 1440 twips, so pixels are twips × dpi / 1440: 5976 × 96 / 1440 = 398.4, which
  // gives 398, and 15 twips at 96 dpi give exactly 1.
  void twipsToPixels() {
    QCOMPARE(TwipsToPixels(1440, 96), 96);
    QCOMPARE(TwipsToPixels(5976, 96), 398);
    QCOMPARE(TwipsToPixels(15, 96), 1);
    QCOMPARE(TwipsToPixels(1440, 144), 144);
  }
};

ZOPAKU_QTEST_MAIN(MonthGridWidgetTest)
#include "month_grid_widget_qtest.moc"
