#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "app/program_state.h"
#include "model/navigation.h"
#include "views/day_focus.h"
#include "views/year_view_layout.h"

class QLabel;
class QMenuBar;
class QPushButton;

namespace zopaku {

class MonthGridWidget;

// A year view: the twelve months of the shown year, with its own year stepping.
class YearViewWindow : public QMainWindow {
  Q_OBJECT

 public:
  YearViewWindow(const YearViewLayout& layout, ProgramState& state, QWidget* parent = nullptr);
  ~YearViewWindow() override;

  // Places the window relative to the main window's outer top-left corner (twips),
  // captions the year and shows the appearance.
  void Load(float mainLeftTwips, float mainTopTwips);

  // Takes the window, label and grid colours from the settings and paints the twelve
  // months again.
  void ApplyAppearance();

  // Paints the twelve months of the shown year.
  void PaintYear();

  MonthGridWidget* Grid(int index) const { return grids_.at(index); }
  float WidthTwips() const;

 signals:
  // The year view stepped the shown year.
  void ShownYearChanged();

 protected:
  // The wheel anywhere in the window steps the year, in whole notches (each grid counts
  // its own notches; this counts those beside them).
  void wheelEvent(QWheelEvent* event) override;

 private:
  void BuildControls();
  // Page Up/Down step the year, Home goes back to this year; the focus stays.
  void InstallKeys();
  // Re-captions the year and repaints when a step changed it.
  void ShowStep(ShownChange change);
  // The help item on the menu bar, and F1 anywhere in the window: the calendar's topic.
  void InstallHelp(QMenuBar* bar);
  // Disables the three buttons, runs the step, repaints when it changed the year,
  // enables them in reverse order and focuses the pressed one.
  void Step(QPushButton* pressed, const std::function<ShownChange()>& step);

  const YearViewLayout& layout_;
  ProgramState& state_;
  QLabel* label1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command7_ = nullptr;
  std::array<QLabel*, 12> monthLabels_{};
  std::array<MonthGridWidget*, 12> grids_{};
  WheelNotches wheel_;
};

}  // namespace zopaku
