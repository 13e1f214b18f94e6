#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "views/day_focus.h"
#include "views/month_grid.h"

class QAccessibleEvent;

namespace zopaku {

// Draws a MonthGrid: cells in their column widths and row heights, the cells' own
// colours or the grid's standard ones, grid lines, and the background outside the
// cells. Display only: it takes the keyboard focus, which it shows by a frame in the
// highlight colour. With day focus on (the month window), the focus stands on one day:
// the arrow keys move it, a click puts it on a day, and a move past the month's end asks
// the window for another month. The wheel is told to the window in whole notches. Each
// day's tool tip tells what the day is.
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

  // Lets the days take the focus. Off, the grid takes the focus as a whole.
  void SetDayFocus(bool on);
  bool HasDayFocus() const { return dayFocus_; }
  // The day that holds the focus within the grid; 0 while no day is shown.
  int FocusedDay() const { return focusedDay_; }
  // Puts the focus on a day of the shown month; a day not shown is refused.
  void SetFocusedDay(int day);
  // The cell of the focused day; none without day focus or while no day is shown.
  std::optional<GridPosition> FocusedCell() const;

  QSize sizeHint() const override;

  // The pixel rectangle of a cell, for tests and hit checks.
  QRect CellRect(int row, int col) const;
  // The cell at a point of the widget; none outside the cells.
  std::optional<GridPosition> CellAt(QPoint point) const;

  // The font a cell is drawn in.
  QFont CellFont(int row, int col) const;

  // The tool tip of the cell under a point of the widget: the date and what the day is.
  QString ToolTipAt(const QPoint& point) const;

 signals:
  // The window is asked to show the month `delta` months away (the wheel, or a focus
  // move past the first or last day). It repaints the grid before this returns.
  void MonthStepRequested(int delta);
  // The wheel over the grid turned by whole notches: positive away from the user.
  void WheelTurned(int notches);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // The pixel edges of the columns and rows, from the grid's left and top.
  struct CellEdges {
    std::array<int, MonthGrid::kCols + 1> Left{};
    std::array<int, MonthGrid::kRows + 1> Top{};
    QRect Cell(int row, int col) const;
  };
  CellEdges Edges() const;
  int ColumnPixels(int col) const;
  int RowPixels(int row) const;

  void AnnounceChange();
  // Tells assistive technology which cell has the focus, while the grid has it.
  void AnnounceFocus();
  void MoveFocus(int days);
  // A cell with text as drawn in place, from the shared cache of drawn cells.
  QImage CellImage(int row, int col, QSize size, const QColor& back, const QColor& fore) const;

  MonthGrid grid_;
  MonthGrid announced_;  // what assistive technology was last told the grid shows
  AccessibilityUpdate accessibilityUpdate_;
  bool dayFocus_ = false;
  int focusedDay_ = 0;
  bool steppingMonth_ = false;  // a focus move is waiting for the next month's paint
  WheelNotches wheel_;
};

}  // namespace zopaku
