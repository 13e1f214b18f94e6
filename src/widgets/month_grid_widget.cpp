#include "widgets/month_grid_widget.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "views/month_grid_words.h"
#include "widgets/qt_support.h"

namespace zopaku {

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

QRect MonthGridWidget::CellRect(int row, int col) const {
  int x = 0;
  for (int c = 0; c < col; ++c) x += ColumnPixels(c);
  int y = 0;
  for (int r = 0; r < row; ++r) y += RowPixels(r);
  return {x, y, ColumnPixels(col), RowPixels(row)};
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

std::optional<GridPosition> MonthGridWidget::WeekCellAt(const QPoint& point) const {
  for (int r = 1; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      if (CellRect(r, c).contains(point)) return GridPosition{r, c};
    }
  }
  return std::nullopt;
}

QString MonthGridWidget::ToolTipAt(const QPoint& point) const {
  const std::optional<GridPosition> cell = WeekCellAt(point);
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
  const std::optional<GridPosition> cell = WeekCellAt(help->pos());
  QToolTip::showText(help->globalPos(), text, this, CellRect(cell->Row, cell->Col));
  return true;
}

void MonthGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  painter.fillRect(rect(), ToQColor(grid_.BackColorBkg, pal));

  for (int r = 0; r < MonthGrid::kRows; ++r) {
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      const QRect cell = CellRect(r, c);
      if (cell.isEmpty()) continue;
      painter.fillRect(cell, ToQColor(grid_.EffectiveBackColor(r, c), pal));
      const std::string& text = grid_.Cell(r, c).Text;
      if (text.empty()) continue;
      painter.setFont(CellFont(r, c));
      painter.setPen(ToQColor(grid_.EffectiveForeColor(r, c), pal));
      painter.drawText(cell.adjusted(2, 0, -1, -1), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(text));
    }
  }

  // Lines on the right and bottom edge of every cell: the header row's in the
  // fixed line colour, the week rows' in the grid line colour.
  for (int r = 0; r < MonthGrid::kRows; ++r) {
    painter.setPen(ToQColor(r == 0 ? grid_.GridColorFixed : grid_.GridColor, pal));
    for (int c = 0; c < MonthGrid::kCols; ++c) {
      const QRect cell = CellRect(r, c);
      if (cell.isEmpty()) continue;
      painter.drawLine(cell.topRight(), cell.bottomRight());
      painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    }
  }

  if (hasFocus()) {
    constexpr int kFocusWidth = 2;
    painter.setPen(QPen(pal.color(QPalette::Highlight), kFocusWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

}  // namespace zopaku
