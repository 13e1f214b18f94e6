#include "widgets/month_grid_widget.h"

#include <QAccessible>
#include <QCache>
#include <QPainter>
#include <algorithm>
#include <string>

#include "views/month_grid_words.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// Drawn cells with text, shared by every grid. Shaping and drawing a cell's text is most
// of a grid's paint, and a year view draws the same few dozen cells (the weekdays, the
// days 1 to 31 in the colours of their kind) twelve times over, a month step mostly the
// ones it drew before. A cell is drawn once into an image by the very call that would
// draw it in place, so the grid looks the same to the pixel; least used cells go first
// once the images pass the cost bound.
struct CellImageKey {
  std::string Text;
  std::string Face;
  double PointSize;
  bool Bold;
  bool Underline;
  QRgb Fore;
  QRgb Back;
  QSize Size;
  qreal Ratio;
  int Dpi;
  bool operator==(const CellImageKey&) const = default;
};

size_t qHash(const CellImageKey& key, size_t seed = 0) {
  return qHashMulti(seed, QByteArrayView(key.Text), QByteArrayView(key.Face), key.PointSize,
                    key.Bold, key.Underline, key.Fore, key.Back, key.Size.width(),
                    key.Size.height(), key.Ratio, key.Dpi);
}

constexpr qsizetype kCellImageBytes = 2 * 1024 * 1024;

QCache<CellImageKey, QImage>& CellImages() {
  static QCache<CellImageKey, QImage> images(kCellImageBytes);
  return images;
}

// Where a cell's text stands inside the cell.
QRect TextRect(const QRect& cell) { return cell.adjusted(2, 0, -1, -1); }

}  // namespace

MonthGridWidget::MonthGridWidget(QWidget* parent)
    : QWidget(parent), accessibilityUpdate_(QAccessible::updateAccessibility) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void MonthGridWidget::SyncFromGrid() {
  const double dpi = LogicalDpi();
  setGeometry(TwipsToPixels(grid_.Left, dpi), TwipsToPixels(grid_.Top, dpi),
              std::max(0, TwipsToPixels(grid_.Width, dpi)),
              std::max(0, TwipsToPixels(grid_.Height, dpi)));
  setVisible(grid_.Visible);
  updateGeometry();
  update();
  AnnounceChange();
}

void MonthGridWidget::AnnounceChange() {
  if (SaySame(announced_, grid_)) return;
  const bool renamed = GridMonthWords(announced_) != GridMonthWords(grid_);
  announced_ = grid_;
  if (renamed) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    accessibilityUpdate_(&event);
  }
  QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
  accessibilityUpdate_(&event);
}

void MonthGridWidget::MoveTwips(int left, int top, int width, int height) {
  grid_.Move(left, top, width, height);
  SyncFromGrid();
}

QSize MonthGridWidget::sizeHint() const {
  const double dpi = LogicalDpi();
  return {std::max(1, TwipsToPixels(grid_.Width, dpi)),
          std::max(1, TwipsToPixels(grid_.Height, dpi))};
}

int MonthGridWidget::ColumnPixels(int col) const {
  return std::max(0, TwipsToPixels(grid_.ColWidth(col), LogicalDpi()));
}

int MonthGridWidget::RowPixels(int row) const {
  return std::max(0, TwipsToPixels(grid_.RowHeight(row), LogicalDpi()));
}

MonthGridWidget::CellEdges MonthGridWidget::Edges() const {
  CellEdges edges;
  for (int c = 0; c < MonthGrid::kCols; ++c) edges.Left[c + 1] = edges.Left[c] + ColumnPixels(c);
  for (int r = 0; r < MonthGrid::kRows; ++r) edges.Top[r + 1] = edges.Top[r] + RowPixels(r);
  return edges;
}

QRect MonthGridWidget::CellEdges::Cell(int row, int col) const {
  return QRect(QPoint(Left[col], Top[row]), QPoint(Left[col + 1] - 1, Top[row + 1] - 1));
}

QRect MonthGridWidget::CellRect(int row, int col) const { return Edges().Cell(row, col); }

QFont MonthGridWidget::CellFont(int row, int col) const {
  const GridCell& cell = grid_.Cell(row, col);
  QFont font = TypefaceFont(QString::fromStdString(cell.FontName.value_or(grid_.FontName)));
  // A size the painter computed as zero or less still draws legibly small.
  font.setPointSizeF(std::max(1.0, cell.FontSize.value_or(grid_.FontSize)));
  font.setBold(grid_.FontBold);
  font.setUnderline(cell.FontUnderline);
  return font;
}

void MonthGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), ToQColor(grid_.BackColorBkg, pal));
  const CellEdges edges = Edges();

  for (int r = 0; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      const QRect cell = edges.Cell(r, c);
      if (cell.isEmpty()) continue;
      const QColor back = ToQColor(grid_.EffectiveBackColor(r, c), pal);
      const std::string& text = grid_.Cell(r, c).Text;
      if (text.empty()) {
        painter.fillRect(cell, back);
        continue;
      }
      painter.drawImage(cell.topLeft(), CellImage(r, c, cell.size(), back,
                                                  ToQColor(grid_.EffectiveForeColor(r, c), pal)));
    }
  }

  // Lines on the right and bottom edge of every cell: the header row's in the fixed line
  // colour, the week rows' in the grid line colour. Unscaled, a line is a one-pixel fill,
  // far cheaper than stroking it; scaled, the pen draws them as it always has.
  const bool unscaled = painter.deviceTransform().type() <= QTransform::TxTranslate;
  for (int r = 0; r < MonthGrid::kRows; ++r) {
    const QColor colour = ToQColor(r == 0 ? grid_.GridColorFixed : grid_.GridColor, pal);
    painter.setPen(colour);
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      const QRect cell = edges.Cell(r, c);
      if (cell.isEmpty()) continue;
      if (unscaled) {
        painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), colour);
        painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), colour);
      } else {
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
      }
    }
  }

  if (hasFocus()) {
    constexpr int kFocusWidth = 2;
    painter.setPen(QPen(pal.color(QPalette::Highlight), kFocusWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

QImage MonthGridWidget::CellImage(int row, int col, QSize size, const QColor& back,
                                  const QColor& fore) const {
  const GridCell& cell = grid_.Cell(row, col);
  const qreal ratio = devicePixelRatioF();
  const CellImageKey key{cell.Text,
                         cell.FontName.value_or(grid_.FontName),
                         cell.FontSize.value_or(grid_.FontSize),
                         grid_.FontBold,
                         cell.FontUnderline,
                         fore.rgba(),
                         back.rgba(),
                         size,
                         ratio,
                         logicalDpiY()};
  QCache<CellImageKey, QImage>& images = CellImages();
  if (const QImage* drawn = images.object(key)) return *drawn;

  // Opaque like the window it lands in, so the text is smoothed the same way.
  QImage image(size * ratio,
               back.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // The image's resolution is the grid's, so the font has the same size on both.
  image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  image.fill(back);
  {
    QPainter painter(&image);
    painter.setFont(CellFont(row, col));
    painter.setPen(fore);
    painter.drawText(TextRect(QRect(QPoint(0, 0), size)), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(cell.Text));
  }
  // A copy shares the pixels; an image over the whole bound is drawn but not kept.
  images.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
  return image;
}

}  // namespace zopaku
