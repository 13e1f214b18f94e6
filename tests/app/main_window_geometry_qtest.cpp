#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/qt_test_main.h"
#include "support/program_fixture.h"

using namespace zopaku;

namespace {

std::vector<std::string> FirstLines(const std::string& bytes, std::size_t count) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (lines.size() < count) {
    const std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// A settings file whose lines 1 to 4 (left, top, height, width) are given and whose
// other lines all hold values the program writes back as they are.
std::string SettingsWithGeometry(const QStringList& geometry) {
  std::string file;
  for (const QString& line : geometry) file += line.toStdString() + "\r\n";
  for (int n = 5; n <= 35; ++n) file += " 0 \r\n";
  return file;
}

int PixelsOf(const std::string& twipsLine) {
  return TwipsToPixels(std::stod(twipsLine), LogicalDpi());
}

}  // namespace

class MainWindowGeometryTest : public QObject {
  Q_OBJECT

 private slots:
  // Whatever place and size the file holds, the window opens on the screen, no larger
  // than it and no smaller than its row of controls, and the close saves what it showed.
  void unusableGeometryComesOntoTheScreen_data() {
    QTest::addColumn<QStringList>("geometry");  // left, top, height, width
    const QString huge = " 1000000000 ";
    const QString beyondAnyPixelCount = " 300000000000000000000000000000000000000 ";
    QTest::newRow("huge place and size") << QStringList{huge, huge, huge, huge};
    QTest::newRow("beyond any pixel count") << QStringList{
        beyondAnyPixelCount, beyondAnyPixelCount, beyondAnyPixelCount, beyondAnyPixelCount};
    QTest::newRow("zero size") << QStringList{" 1500 ", " 1500 ", " 0 ", " 0 "};
    QTest::newRow("negative size") << QStringList{" 1500 ", " 1500 ", "-5000 ", "-5000 "};
    QTest::newRow("off screen left and top")
        << QStringList{"-1000000000 ", "-1000000000 ", " 3000 ", " 4000 "};
    QTest::newRow("off screen right and bottom")
        << QStringList{" 60000 ", " 60000 ", " 3000 ", " 4000 "};
    QTest::newRow("a little past the left edge")
        << QStringList{"-600 ", " 1500 ", " 4000 ", " 6000 "};
  }

  // A saved size too small to show the month opens at the window's design size, and
  // only the size that was too small changes.
  void tooSmallOpensAtTheDesignSize_data() {
    QTest::addColumn<QStringList>("geometry");  // left, top, height, width
    QTest::addColumn<bool>("heightTooSmall");
    QTest::addColumn<bool>("widthTooSmall");
    QTest::newRow("zero") << QStringList{" 1500 ", " 1500 ", " 0 ", " 0 "} << true << true;
    QTest::newRow("negative") << QStringList{" 1500 ", " 1500 ", "-5000 ", "-5000 "} << true
                              << true;
    QTest::newRow("a few pixels") << QStringList{" 1500 ", " 1500 ", " 45 ", " 60 "} << true
                                  << true;
    QTest::newRow("too low only") << QStringList{" 1500 ", " 1500 ", " 900 ", " 5000 "} << true
                                  << false;
  }

  void tooSmallOpensAtTheDesignSize() {
    QFETCH(QStringList, geometry);
    QFETCH(bool, heightTooSmall);
    QFETCH(bool, widthTooSmall);
    ProgramFixture f({2024, 6, 15});
    std::ofstream(f.dir.filePath("ZOPAKU.DAT").toStdString(), std::ios::binary)
        << SettingsWithGeometry(geometry);
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize client = window.centralWidget()->size();
    if (heightTooSmall) QCOMPARE(client.height(), TwipsToPixels(4176, LogicalDpi()));
    QCOMPARE(client.width(),
             widthTooSmall ? TwipsToPixels(5976, LogicalDpi()) : TwipsToPixels(5000, LogicalDpi()));
    window.close();
    const std::vector<std::string> saved = FirstLines(ReadFile(f.dir.filePath("ZOPAKU.DAT")), 4);
    QCOMPARE(saved[0], geometry[0].toStdString());
    QCOMPARE(saved[1], geometry[1].toStdString());
    if (!widthTooSmall) QCOMPARE(saved[3], geometry[3].toStdString());
  }

  void unusableGeometryComesOntoTheScreen() {
    QFETCH(QStringList, geometry);
    ProgramFixture f({2024, 6, 15});
    const QString file = f.dir.filePath("ZOPAKU.DAT");
    std::ofstream(file.toStdString(), std::ios::binary) << SettingsWithGeometry(geometry);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string firstSave;
    // The second run reads what the first saved, and must keep it as it is.
    for (int run = 0; run < 2; ++run) {
      MainWindow window(f.state);
      window.Load();
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      // The frame the desktop adds once the window shows is not the window's to place.
      const QRect outer = window.frameGeometry();
      const QString where = QString("run %1: window %2,%3 %4x%5 on screen %6x%7")
                                .arg(run)
                                .arg(outer.x())
                                .arg(outer.y())
                                .arg(window.width())
                                .arg(window.height())
                                .arg(screen.width())
                                .arg(screen.height());
      QVERIFY2(screen.contains(outer.topLeft()), qPrintable(where));
      QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
               qPrintable(where));
      // The labels and buttons above the grid stay whole.
      QVERIFY2(window.findChild<QWidget*>("Command7")->geometry().right() < window.width(),
               qPrintable(where));
      QVERIFY2(window.centralWidget()->height() >= TwipsToPixels(630, LogicalDpi()),
               qPrintable(where));

      window.close();
      const std::string bytes = ReadFile(file);
      const std::vector<std::string> saved = FirstLines(bytes, 4);
      QCOMPARE(saved.size(), std::size_t{4});
      QCOMPARE(PixelsOf(saved[0]), outer.x());
      QCOMPARE(PixelsOf(saved[1]), outer.y());
      QVERIFY(PixelsOf(saved[2]) <= screen.height());
      QVERIFY(PixelsOf(saved[3]) <= screen.width());
      if (run == 0) firstSave = bytes;
      QCOMPARE(bytes, firstSave);
    }
  }

  // A place and size the window can use are written back byte for byte, fractions and
  // a window filling the screen included.
  void usableGeometryIsKeptExactly_data() {
    QTest::addColumn<QStringList>("geometry");
    QTest::newRow("normal") << QStringList{" 1500 ", " 1200 ", " 5000 ", " 7200 "};
    QTest::newRow("fractions") << QStringList{" 1234.5 ", " 987.25 ", " 4321.5 ", " 5432.75 "};
    QTest::newRow("at the top left corner") << QStringList{" 0 ", " 0 ", " 4000 ", " 6000 "};
    QTest::newRow("the whole screen") << QStringList{" 0 ", " 0 ", " 9000 ", " 12000 "};
  }

  void usableGeometryIsKeptExactly() {
    QFETCH(QStringList, geometry);
    ProgramFixture f({2024, 6, 15});
    const std::string file = SettingsWithGeometry(geometry);
    std::ofstream(f.dir.filePath("ZOPAKU.DAT").toStdString(), std::ios::binary) << file;
    MainWindow window(f.state);
    window.Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.close();
    QCOMPARE(ReadFile(f.dir.filePath("ZOPAKU.DAT")), file);
  }
};

ZOPAKU_QTEST_MAIN(MainWindowGeometryTest)
#include "main_window_geometry_qtest.moc"
