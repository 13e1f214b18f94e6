#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "app/options_dialog.h"
#include "app/program_state.h"
#include "app/year_view_window.h"
#include "model/navigation.h"
#include "settings/options_table.h"
#include "settings/settings_file.h"
#include "views/month_grid.h"

class QLabel;
class QPushButton;
class QAction;

namespace zopaku {

class MonthGridWidget;

// The main calendar window: the month grid, the year and month labels with their
// stepping buttons, the reset button and the menu bar.
class MainWindow : public QMainWindow, public SettingsWindow {
  Q_OBJECT

 public:
  explicit MainWindow(ProgramState& state, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Reads the settings, sets today's date and paints today's month. Runs once,
  // before the window is first shown.
  void Load();

  // Paints the shown month into the grid at the window's current size.
  void PaintShownMonth();

  // Moves the grid to fill the window and repaints; nothing while minimized.
  void HandleResize();

  // Shows the holidays as the law has them, or by the table and the day list, in every
  // open window, and keeps the choice in the preference file; a choice that cannot be
  // kept is told.
  void SetHolidaysByLaw(bool on);

  MonthGridWidget* GridWidget() const { return grid_; }
  ProgramState& State() { return state_; }

  // Colours of the window and its labels (OLE_COLOR), as shown.
  OleColor BackColor() const { return backColor_; }
  void SetBackColor(OleColor color);
  OleColor LabelForeColor(int label) const;
  OleColor LabelBackColor(int label) const;
  void SetLabelForeColor(int label, OleColor color);
  void SetLabelBackColor(int label, OleColor color);

  // Outer geometry in twips; a minimized or maximized window reports its normal one.
  float LeftTwips() const;
  float TopTwips() const;
  float WidthTwips() const;
  float HeightTwips() const;
  void SetLeftTwips(float twips);
  void SetTopTwips(float twips);
  void SetWidthTwips(float twips);
  void SetHeightTwips(float twips);

  // What the settings file reads and sets.
  float Geometry(WindowGeometry which) const override;
  void SetGeometry(WindowGeometry which, float twips) override;
  std::int32_t Color(WindowColor which) const override;
  void SetColor(WindowColor which, std::int32_t color) override;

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

  // The typeface name of the year label, the month label or the whole month grid;
  // size and weight stay.
  void SetFontName(FontTarget target, const QString& name);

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
  void ApplyLabelColours();
  // Creates the options dialog hidden and loads it against the window's place.
  void LoadOptions();
  // Brings the place and size read from the settings onto the screens that exist; a
  // value the window can use stays exactly as it was read.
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
  OleColor backColor_;
  OleColor labelFore_[2];
  OleColor labelBack_[2];
  int gridGivenHeight_;  // twips; the height the window last gave the grid
  // The outer geometry last set, in twips, and the inner size in pixels that it gave.
  float knownLeft_, knownTop_, knownWidth_, knownHeight_;
  QSize appliedInner_;
  bool saved_ = false;
  // What a save right after the load and the first show would write.
  std::string loadedSettingsBytes_;
  bool shownOnce_ = false;
  QPointer<YearViewWindow> tateView_;
  QPointer<YearViewWindow> yokoView_;
  QPointer<OptionsDialog> options_;
  QPointer<OptionsDialog> closedOptions_;  // closed by the user, deleted at the next chance
  OptionsDialog::ChooserFactory chooserFactory_;
};

}  // namespace zopaku
