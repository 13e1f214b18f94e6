/*
 * Gives accessibility clients a table view of a MonthGridWidget. MonthGridAccessible stands for
 * the grid, and MonthGridCellAccessible for each of its MonthGrid::kRows by kCols cells, with row
 * 0 holding the column headers. InstallMonthGridAccessibility adds a factory that answers only for
 * MonthGridWidget. Each cell is made lazily by cellAt, registered with QAccessible and cached by
 * its id, so it keeps one interface for the table's life. Its words are read from the grid's
 * MonthGrid at each call, and the table's destructor deletes the registered cells.
 */
#include "widgets/month_grid_accessible.h"

#include <QWindow>

#include "views/day_focus.h"
#include "views/month_grid_words.h"
#include "widgets/month_grid_widget.h"

namespace zopaku {

namespace {

QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

// One cell of the grid; row 0 holds the column headers.
class MonthGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  MonthGridCellAccessible(MonthGridWidget* grid, int row, int col)
      : grid_(grid), row_(row), col_(col) {}

  // Once the grid widget is gone the QPointer is null: text, rect, parent and window then return
  // empty answers, and state reports invisible.
  bool isValid() const override { return !grid_.isNull(); }
  // A cell has no QObject of its own.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!grid_) return {};
    switch (t) {
      case QAccessible::Name:
        return Words(CellWords(grid_->Grid(), row_, col_));
      case QAccessible::Description:
        return Words(CellKindWords(grid_->Grid(), row_, col_));
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!grid_) return {};
    const QRect cell = grid_->CellRect(row_, col_);
    return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
  }
  QAccessible::Role role() const override {
    return row_ == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (!grid_ || !grid_->isVisible() || grid_->CellRect(row_, col_).isEmpty()) {
      state.invisible = true;
      return state;
    }
    // With day focus, every cell that shows a day can take the focus.
    if (grid_->HasDayFocus() && DayShownAt(grid_->Grid(), {row_, col_}) != 0) {
      state.focusable = true;
      // Only the grid's focused cell is reported focused, and only while the grid has the keyboard
      // focus.
      state.focused = grid_->hasFocus() && grid_->FocusedCell() == GridPosition{row_, col_};
    }
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    // A header cell has no header, and every other cell names the row 0 cell of its column.
    if (row_ == 0 || !grid_) return {};
    return {Table()->cellAt(0, col_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QAccessibleTableInterface* Table() const {
    QAccessibleInterface* grid = parent();
    return grid ? grid->tableInterface() : nullptr;
  }

  QPointer<MonthGridWidget> grid_;
  int row_;
  int col_;
};

QAccessibleInterface* MonthGridFactory(const QString& className, QObject* object) {
  // The class name is compared exactly, so a subclass reporting another class name gets no
  // interface from this factory.
  if (className != QLatin1String(MonthGridWidget::staticMetaObject.className())) return nullptr;
  auto* grid = qobject_cast<MonthGridWidget*>(object);
  return grid ? new MonthGridAccessible(grid) : nullptr;
}

}  // namespace

MonthGridAccessible::MonthGridAccessible(MonthGridWidget* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

MonthGridAccessible::~MonthGridAccessible() {
  // An id of 0 marks a cell that was never asked for.
  for (QAccessible::Id id : cellIds_) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

MonthGridWidget* MonthGridAccessible::Grid() const {
  return static_cast<MonthGridWidget*>(widget());
}

QString MonthGridAccessible::text(QAccessible::Text t) const {
  // An accessible name set on the widget wins; otherwise the grid's month words serve as the name.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
    return Words(GridMonthWords(Grid()->Grid()));
  }
  return QAccessibleWidget::text(t);
}

QAccessibleInterface* MonthGridAccessible::focusChild() const {
  const std::optional<GridPosition> cell = Grid()->FocusedCell();
  // No child is focused while the grid lacks the keyboard focus, even when it has a focused cell.
  if (!Grid()->hasFocus() || !cell) return nullptr;
  return cellAt(cell->Row, cell->Col);
}

int MonthGridAccessible::childCount() const { return MonthGrid::kRows * MonthGrid::kCols; }

QAccessibleInterface* MonthGridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Children are numbered row by row, index = row * kCols + column, which is the same order as
  // cellIds_ that indexOfChild searches.
  return cellAt(index / MonthGrid::kCols, index % MonthGrid::kCols);
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  // Only cells already made can match, so an interface that is not one of them gives -1.
  for (std::size_t i = 0; i < cellIds_.size(); ++i) {
    if (cellIds_[i] != 0 && QAccessible::accessibleInterface(cellIds_[i]) == child) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

QAccessibleInterface* MonthGridAccessible::childAt(int x, int y) const {
  // x and y are screen coordinates. They are mapped into the widget before the cell lookup, and a
  // point on no cell gives nullptr.
  const std::optional<GridPosition> cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
  return cell ? cellAt(cell->Row, cell->Col) : nullptr;
}

void* MonthGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* MonthGridAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= MonthGrid::kRows || column < 0 || column >= MonthGrid::kCols) {
    return nullptr;
  }
  // The reference lets this const method store a new id straight into the cache.
  QAccessible::Id& id = cellIds_[static_cast<std::size_t>(row * MonthGrid::kCols + column)];
  if (id == 0) {
    id = QAccessible::registerAccessibleInterface(new MonthGridCellAccessible(Grid(), row, column));
  }
  return QAccessible::accessibleInterface(id);
}

QString MonthGridAccessible::columnDescription(int column) const {
  return Words(WeekdayWords(column));
}

// A grid queried before this runs is not given a MonthGridAccessible by this factory.
void InstallMonthGridAccessibility() { QAccessible::installFactory(MonthGridFactory); }

}  // namespace zopaku
