#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "views/month_grid.h"

namespace zopaku {

class MonthGridWidget;

// The month grid as assistive technology sees it: a table of 7 × 7 cells, the weekday row
// as column headers, each day cell named by its date in words with its kinds (holiday,
// special day, today) as description. Everything is read from the grid model at the moment
// it is asked for.
class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit MonthGridAccessible(MonthGridWidget* grid);
  ~MonthGridAccessible() override;

  MonthGridWidget* Grid() const;

  // The month shown ("2026年12月") unless the window gave the grid a name of its own.
  QString text(QAccessible::Text t) const override;
  // The cell of the focused day while the grid has the focus.
  QAccessibleInterface* focusChild() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return MonthGrid::kCols; }
  int rowCount() const override { return MonthGrid::kRows; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // The grid is display only: nothing can be selected.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Cells read the model when asked, so a change leaves nothing to bring up to date.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // The registered interface of each cell, made when first asked for; 0 before.
  mutable std::array<QAccessible::Id, MonthGrid::kRows * MonthGrid::kCols> cellIds_{};
};

// Makes the month grid widgets known to Qt's accessibility as tables. Safe to call more
// than once.
void InstallMonthGridAccessibility();

}  // namespace zopaku
