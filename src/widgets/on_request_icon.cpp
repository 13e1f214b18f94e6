/*
 * Builds an icon whose engine holds only pairs of pixel size and PNG path, sorted by size, and
 * reads the picture for each request from its file when asked. Painting goes through pixmap;
 * availableSizes reports each file's size as a square; clone copies the pair list. Nothing decoded
 * is kept between calls.
 */
#include "widgets/on_request_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace zopaku {

namespace {

class OnRequestIconEngine : public QIconEngine {
 public:
  explicit OnRequestIconEngine(QList<std::pair<int, QString>> sizedFiles)
      : files_(std::move(sizedFiles)) {
    // Ascending order lets the search in pixmap stop at the smallest file at least as large as the
    // request.
    std::sort(files_.begin(), files_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (files_.isEmpty() || size.isEmpty()) return QPixmap();
    // The longer side decides: with files of 16, 32 and 48, a 40×20 request takes the 48 file; a
    // 64 request finds none large enough.
    const int wanted = std::max(size.width(), size.height());
    auto file = std::find_if(files_.cbegin(), files_.cend(),
                             [wanted](const auto& f) { return f.first >= wanted; });
    // Falls back to the largest file; the emptiness check above keeps this step inside the list.
    if (file == files_.cend()) --file;
    QFile picture(file->second);
    if (!picture.open(QIODevice::ReadOnly)) return QPixmap();
    // PNG is read by Qt itself; no image-format plugin is looked for.
    QImageReader reader(&picture, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull()) return QPixmap();
    if (image.size() != size) {
      // Keeping the aspect ratio, a non-square picture comes out smaller than the request on one
      // side.
      image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return QPixmap::fromImage(std::move(image));
  }

  // Answers with the requested size without reading any file.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const auto& f : files_) sizes.append(QSize(f.first, f.first));
    return sizes;
  }

  QIconEngine* clone() const override { return new OnRequestIconEngine(files_); }
  QString key() const override { return QStringLiteral("zopaku-on-request"); }
  bool isNull() override { return files_.isEmpty(); }

 private:
  QList<std::pair<int, QString>> files_;
};

}  // namespace

QIcon OnRequestIcon(QList<std::pair<int, QString>> sizedFiles) {
  return QIcon(new OnRequestIconEngine(std::move(sizedFiles)));
}

}  // namespace zopaku
