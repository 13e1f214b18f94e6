#pragma once

#include <QMainWindow>
#include <array>

#include "app/program_state.h"
#include "views/month_painter.h"

class QLabel;
class QMenuBar;
class QPushButton;

namespace zopaku {

class MonthGridWidget;

// The design of a year view: twelve month grids in rows of `Across`. Twips.
struct YearViewLayout {
  const char* Name;     // the window's objectName
  const char* EndItem;  // objectName of its "終了(&E)" menu item
  GridKind Kind;        // how the window width gives the column width
  int ClientWidth;
  int ClientHeight;
  int Across;
  int GridLeft, GridTop;      // of the first grid
  int GridStepX, GridStepY;   // between neighbouring grids
  int GridWidth, GridHeight;  // design size; the height is what rows are fitted into
};

// clang-format off
inline constexpr YearViewLayout kTateLayout{
    "dorur_tate", "KAR_TA_END", GridKind::YearTate, 5892, 6132, 3, 120, 480, 1920, 1440, 1536, 1080};
inline constexpr YearViewLayout kYokoLayout{
    "dorur_yoko", "KAR_YO_END", GridKind::YearYoko, 8364, 5748, 4, 120, 480, 2040, 1800, 1536, 1440};
// clang-format on

// Where grid i (month i + 1) stands, given the width the painter gave the grids: the
// design place, spread apart when wider grids would reach into their neighbours.
QPoint YearGridPosition(const YearViewLayout& layout, int index, int paintedGridWidth);

// A year view: the twelve months of the shown year, with its own year stepping.
class YearViewWindow : public QMainWindow {
  Q_OBJECT

 public:
  YearViewWindow(const YearViewLayout& layout, ProgramState& state, QWidget* parent = nullptr);
  ~YearViewWindow() override;

  // Places the window relative to the main window's outer top-left corner (twips),
  // takes the window, label and grid-line colours from the settings, captions the
  // year and paints the twelve months.
  void Load(float mainLeftTwips, float mainTopTwips);

  // Paints the twelve months of the shown year.
  void PaintYear();

  MonthGridWidget* Grid(int index) const { return grids_.at(index); }
  float WidthTwips() const;

 signals:
  // The year view stepped the shown year.
  void ShownYearChanged();

 private:
  void BuildControls();
  // The help item on the menu bar, and F1 anywhere in the window: the calendar's topic.
  void InstallHelp(QMenuBar* bar);
  // Disables the three buttons, runs the step, repaints when it changed the year,
  // enables them in reverse order and focuses the pressed one.
  void Step(QPushButton* pressed, int delta);

  const YearViewLayout& layout_;
  ProgramState& state_;
  QLabel* label1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command7_ = nullptr;
  std::array<QLabel*, 12> monthLabels_{};
  std::array<MonthGridWidget*, 12> grids_{};
};

}  // namespace zopaku
