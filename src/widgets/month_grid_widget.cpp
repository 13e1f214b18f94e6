#include "widgets/month_grid_widget.h"

#include <QAccessible>
#include <QCache>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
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
  const int focused = focusedDay_;
  if (dayFocus_) focusedDay_ = KeptFocusDay(grid_, focusedDay_);
  const bool told = !SaySame(announced_, grid_);
  AnnounceChange();
  // A new month, or the same cell with other words, is read out again.
  if ((told || focused != focusedDay_) && !steppingMonth_) AnnounceFocus();
}

void MonthGridWidget::SetDayFocus(bool on) {
  dayFocus_ = on;
  focusedDay_ = on ? KeptFocusDay(grid_, 0) : 0;
  update();
}

void MonthGridWidget::SetFocusedDay(int day) {
  if (!dayFocus_ || !CellShowingDay(grid_, day) || day == focusedDay_) return;
  focusedDay_ = day;
  update();
  AnnounceFocus();
}

std::optional<GridPosition> MonthGridWidget::FocusedCell() const {
  if (!dayFocus_) return std::nullopt;
  return CellShowingDay(grid_, focusedDay_);
}

void MonthGridWidget::AnnounceFocus() {
  if (!hasFocus()) return;
  const std::optional<GridPosition> cell = FocusedCell();
  if (!cell) return;
  // The cells are children only where the grid is known to accessibility as a table.
  const int index = cell->Row * MonthGrid::kCols + cell->Col;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  if (!table || index >= table->childCount()) return;
  QAccessibleEvent event(this, QAccessible::Focus);
  event.setChild(index);
  accessibilityUpdate_(&event);
}

void MonthGridWidget::MoveFocus(int days) {
  if (focusedDay_ == 0) return;
  const DayFocusMove move = MoveDayFocus(focusedDay_, days, LastDayOf(grid_));
  if (move.MonthDelta == 0) {
    SetFocusedDay(move.Day);
    return;
  }
  const std::optional<int> year = grid_.PaintedYear;
  const std::optional<int> month = grid_.PaintedMonth;
  steppingMonth_ = true;
  emit MonthStepRequested(move.MonthDelta);
  steppingMonth_ = false;
  // A refused step (the year at its limit) leaves the focus where it was.
  if (grid_.PaintedYear == year && grid_.PaintedMonth == month) return;
  const int landed = LandedDay(move, LastDayOf(grid_));
  if (landed == focusedDay_) {
    AnnounceFocus();  // the same day number of another month
  } else {
    SetFocusedDay(landed);
  }
}

void MonthGridWidget::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (dayFocus_ && modifiers == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Left:
        MoveFocus(-1);
        return;
      case Qt::Key_Right:
        MoveFocus(+1);
        return;
      case Qt::Key_Up:
        MoveFocus(-7);
        return;
      case Qt::Key_Down:
        MoveFocus(+7);
        return;
      default:
        break;
    }
  }
  QWidget::keyPressEvent(event);
}

void MonthGridWidget::mousePressEvent(QMouseEvent* event) {
  if (dayFocus_ && event->button() == Qt::LeftButton) {
    if (const std::optional<GridPosition> cell = CellAt(event->position().toPoint())) {
      const int day = DayShownAt(grid_, *cell);
      if (day != 0) SetFocusedDay(day);
    }
  }
  QWidget::mousePressEvent(event);
}

void MonthGridWidget::wheelEvent(QWheelEvent* event) {
  if (event->angleDelta().y() == 0) {
    event->ignore();
    return;
  }
  const int notches = wheel_.Add(event->angleDelta().y());
  if (notches != 0) emit WheelTurned(notches);
  event->accept();
}

void MonthGridWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  AnnounceFocus();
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

std::optional<GridPosition> MonthGridWidget::CellAt(QPoint point) const {
  const CellEdges edges = Edges();
  for (int r = 0; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      if (edges.Cell(r, c).contains(point)) return GridPosition{r, c};
    }
  }
  return std::nullopt;
}

QFont MonthGridWidget::CellFont(int row, int col) const {
  const GridCell& cell = grid_.Cell(row, col);
  QFont font = TypefaceFont(QString::fromStdString(cell.FontName.value_or(grid_.FontName)));
  // A size the painter computed as zero or less still draws legibly small.
  font.setPointSizeF(std::max(1.0, cell.FontSize.value_or(grid_.FontSize)));
  font.setBold(grid_.FontBold);
  font.setUnderline(cell.FontUnderline);
  return font;
}

QString MonthGridWidget::ToolTipAt(const QPoint& point) const {
  const std::optional<GridPosition> cell = CellAt(point);
  if (!cell) return {};
  return QString::fromStdString(CellToolTipWords(grid_, cell->Row, cell->Col));
}

bool MonthGridWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = ToolTipAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  // The tip stays while the pointer stays in its cell.
  const std::optional<GridPosition> cell = CellAt(help->pos());
  QToolTip::showText(help->globalPos(), text, this, CellRect(cell->Row, cell->Col));
  return true;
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
      const OleColor back = grid_.EffectiveBackColor(r, c);
      const QColor backColour = ToQColor(back, pal);
      const std::string& text = grid_.Cell(r, c).Text;
      if (text.empty()) {
        painter.fillRect(cell, backColour);
        continue;
      }
      painter.drawImage(cell.topLeft(),
                        CellImage(r, c, cell.size(), backColour,
                                  TextColour(grid_.EffectiveForeColor(r, c), back, pal)));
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
    // A frame only: the cells keep their colours under it.
    constexpr int kFocusWidth = 2;
    painter.setPen(QPen(pal.color(QPalette::Highlight), kFocusWidth));
    painter.setBrush(Qt::NoBrush);
    const std::optional<GridPosition> focused = FocusedCell();
    if (focused) {
      const QRect cell = CellRect(focused->Row, focused->Col);
      if (!cell.isEmpty()) painter.drawRect(cell.adjusted(1, 1, -2, -2));
    } else {
      painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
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
