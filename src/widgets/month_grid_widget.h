#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "views/month_grid.h"

class QAccessibleEvent;

namespace zopaku {

// Draws a MonthGrid: cells in their column widths and row heights, the cells' own
// colours or the grid's standard ones, grid lines, and the background outside the
// cells. Display only: it handles no input beyond taking the keyboard focus, which it
// shows by a frame in the highlight colour, and tool tips that tell each day's meaning.
class MonthGridWidget : public QWidget {
  Q_OBJECT

 public:
  explicit MonthGridWidget(QWidget* parent = nullptr);

  MonthGrid& Grid() { return grid_; }
  const MonthGrid& Grid() const { return grid_; }

  // Brings position, size and visibility in line with the grid model and redraws. When
  // the grid now says something else (another month, other days or kinds), assistive
  // technology is told that the table changed.
  void SyncFromGrid();

  // Sets position and size in twips on the model and the widget at once.
  void MoveTwips(int left, int top, int width, int height);

  // Where the grid's accessibility events go: Qt's accessibility unless a test listens.
  // (Qt hands events on only while assistive technology is active, which a test on the
  // offscreen platform cannot make it.)
  using AccessibilityUpdate = std::function<void(QAccessibleEvent*)>;
  void SetAccessibilityUpdate(AccessibilityUpdate update) {
    accessibilityUpdate_ = std::move(update);
  }

  QSize sizeHint() const override;

  // The pixel rectangle of a cell, for tests and hit checks.
  QRect CellRect(int row, int col) const;

  // The font a cell is drawn in.
  QFont CellFont(int row, int col) const;

  // The tool tip of the cell under a point of the widget: the date and what the day is.
  QString ToolTipAt(const QPoint& point) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The week cell (rows 1 to 6) under a point of the widget, if any.
  std::optional<GridPosition> WeekCellAt(const QPoint& point) const;
  int ColumnPixels(int col) const;
  int RowPixels(int row) const;

  void AnnounceChange();

  MonthGrid grid_;
  MonthGrid announced_;  // what assistive technology was last told the grid shows
  AccessibilityUpdate accessibilityUpdate_;
};

}  // namespace zopaku
