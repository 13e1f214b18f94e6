/*
 * Tests OnRequestIcon, which builds a QIcon from pairs of size and path and reads each picture
 * from disk only when a pixmap is requested. The helper pictures are single-colour PNGs in a
 * temporary folder, so the centre pixel tells which file was used. The tests check size selection
 * and scaling, rereading on every request, failure on missing or bad files, and that shipped icons
 * load unchanged.
 */
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include "widgets/on_request_icon.h"

using namespace zopaku;

namespace {

// A square picture of one colour, saved as PNG.
QString SavePicture(const QTemporaryDir& dir, int size, QColor colour) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(colour);
  const QString path = dir.filePath(QString("icon-%1.png").arg(size));
  // Returns an empty path when saving fails.
  if (!image.save(path, "png")) return QString();
  return path;
}

QColor Centre(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

class OnRequestIconTest : public QObject {
  Q_OBJECT

 private slots:
  // The sizes go in unordered but come back ascending. A request of 12 is served from the red 16
  // picture and 20 from the blue 32 picture, while 64, above both, scales the largest picture up.
  void sizesArePicturesAndBetweenSizesScaleFromTheNextLarger() {
    QTemporaryDir dir;
    const QString small = SavePicture(dir, 16, Qt::red);
    const QString large = SavePicture(dir, 32, Qt::blue);
    const QIcon icon = OnRequestIcon({{32, large}, {16, small}});
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
    const struct {
      int asked;
      QColor colour;
    } cases[] = {{16, Qt::red}, {12, Qt::red}, {20, Qt::blue}, {32, Qt::blue}, {64, Qt::blue}};
    for (const auto& c : cases) {
      const QPixmap pixmap = icon.pixmap(c.asked, c.asked);
      QCOMPARE(pixmap.size(), QSize(c.asked, c.asked));
      QCOMPARE(Centre(pixmap), c.colour);
    }
  }

  // Nothing is kept: a picture changed on disk is what the next request gets.
  void eachRequestReadsThePictureAgain() {
    QTemporaryDir dir;
    const QIcon icon = OnRequestIcon({{16, SavePicture(dir, 16, Qt::red)}});
    QCOMPARE(Centre(icon.pixmap(16, 16)), QColor(Qt::red));
    // The file name depends only on size, so this overwrites the same icon-16.png file.
    SavePicture(dir, 16, Qt::green);
    QCOMPARE(Centre(icon.pixmap(16, 16)), QColor(Qt::green));
  }

  void unreadablePicturesGiveNoPixmap() {
    QTemporaryDir dir;
    const QIcon missing = OnRequestIcon({{16, dir.filePath("none.png")}});
    QVERIFY(missing.pixmap(16, 16).isNull());
    QFile notPng(dir.filePath("text.png"));
    QVERIFY(notPng.open(QIODevice::WriteOnly));
    notPng.write("not a picture");
    notPng.close();
    QVERIFY(OnRequestIcon({{16, notPng.fileName()}}).pixmap(16, 16).isNull());
    // An empty list gives a null icon.
    QVERIFY(OnRequestIcon({}).isNull());
  }

  // The pictures the program ships are read as they are drawn.
  void shippedPicturesReadAtTheirSize() {
    for (int size : {16, 24, 32, 48, 64, 128}) {
      const QString path = QString(ZOPAKU_RESOURCES "/icons/zopaku-%1.png").arg(size);
      const QIcon icon = OnRequestIcon({{size, path}});
      // Both sides are converted to one format, so the comparison is of pixels rather than of
      // image formats.
      const QImage read = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(read, QImage(path).convertToFormat(QImage::Format_ARGB32));
    }
  }
};

QTEST_MAIN(OnRequestIconTest)
#include "on_request_icon_qtest.moc"
