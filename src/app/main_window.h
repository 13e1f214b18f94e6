#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

#include "app/options_dialog.h"
#include "app/program_state.h"
#include "app/year_view_window.h"
#include "model/navigation.h"

class QLabel;
class QPushButton;
class QAction;

namespace zopaku {

class MonthGridWidget;

// The main calendar window: the month grid, the year and month labels with their
// stepping buttons, the reset button and the menu bar.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ProgramState& state, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Reads the settings, sets today's date and paints today's month. Runs once,
  // before the window is first shown.
  void Load();

  // Shows the appearance the settings hold now, here and in the open year views.
  void ApplyAppearance();

  // Paints the shown month into the grid at the window's current size.
  void PaintShownMonth();

  // Moves the grid to fill the window and repaints; nothing while minimized.
  void HandleResize();

  // Takes today's date from the clock again; where it has changed, the today mark moves
  // in the month and in the open year views, which keep the months they show.
  void FollowClock();

  // Shows the holidays as the law has them, or by the table and the day list, in every
  // open window, and keeps the choice in the preference file; a choice that cannot be
  // kept is told.
  void SetHolidaysByLaw(bool on);

  MonthGridWidget* GridWidget() const { return grid_; }
  ProgramState& State() { return state_; }

  // Outer geometry in twips; a minimized or maximized window reports its normal one.
  float LeftTwips() const;
  float TopTwips() const;
  float WidthTwips() const;
  float HeightTwips() const;
  void SetLeftTwips(float twips);
  void SetTopTwips(float twips);
  void SetWidthTwips(float twips);
  void SetHeightTwips(float twips);

  // The open year views, if any.
  YearViewWindow* TateView() const { return tateView_; }
  YearViewWindow* YokoView() const { return yokoView_; }

  // The options dialog while it is loaded, shown or hidden.
  OptionsDialog* Options() const { return options_; }
  // Shows the options dialog; one closed by the user is loaded anew first, an open one
  // only comes to the front.
  void ShowOptions();
  // Where the options dialogs get their colour chooser; set before Load.
  void SetColourChooserFactory(OptionsDialog::ChooserFactory factory);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  // F1 anywhere in the window shows the calendar's help topic.
  void InstallHelp();
  // Page Up/Down (month), Ctrl+Page Up/Down (year), Home (today's month), the wheel and
  // the arrow keys over the grid, and Ctrl+Q (end).
  void InstallKeys();
  // Shows a year view; an open one only comes to the front.
  void ShowYearView(QPointer<YearViewWindow>& view, const YearViewLayout& layout);
  // Places and sizes the window as far as the settings tell it, in file order.
  void ApplyGeometry(const std::array<std::optional<float>, 4>& twips);
  // The outer place and size as the settings file records them.
  std::array<std::optional<float>, 4> CurrentGeometry() const;
  // Creates the options dialog hidden and loads it against the window's place.
  void LoadOptions();
  // Brings the place and size read from the settings onto the screens that exist; a
  // size too small to show the month opens at the design size, and a value the window
  // can use stays exactly as it was read.
  void KeepOnScreens();
  // Disables the pressed button, runs the step, repaints when the step changed
  // something, enables the button and gives it the focus.
  void Navigate(QPushButton* button, const std::function<ShownChange()>& step);
  // Re-captions the labels a step changed and repaints when it changed anything.
  void ShowStep(ShownChange change);
  void CaptionYear();
  void CaptionMonth();
  QRect OuterGeometry() const;
  QSize NormalInnerSize() const;

  ProgramState& state_;
  MonthGridWidget* grid_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command7_ = nullptr;
  QAction* byLaw_ = nullptr;
  int gridGivenHeight_;  // twips; the height the window last gave the grid
  // The outer geometry last set, in twips, and the inner size in pixels that it gave.
  float knownLeft_, knownTop_, knownWidth_, knownHeight_;
  QSize appliedInner_;
  bool saved_ = false;
  bool shownOnce_ = false;
  QPointer<YearViewWindow> tateView_;
  QPointer<YearViewWindow> yokoView_;
  QPointer<OptionsDialog> options_;
  QPointer<OptionsDialog> closedOptions_;  // closed by the user, deleted at the next chance
  OptionsDialog::ChooserFactory chooserFactory_;
};

}  // namespace zopaku
