#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "app/program_state.h"
#include "settings/options_table.h"
#include "widgets/colour_chooser.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;

namespace zopaku {

// The colour and font options: 24 colour buttons with their swatches, the two
// special-day switches and the three typeface boxes. Every change goes into the
// settings and is announced, for the windows to show it at once; the dialog itself
// writes no file.
class OptionsDialog : public QMainWindow {
  Q_OBJECT

 public:
  using ChooserFactory = std::function<std::unique_ptr<ColourChooser>(QWidget* parent)>;

  // The dialog in its designed state: swatches in the button face, Check4 and Check5 on,
  // the typeface boxes on mincho. One chooser is made for the dialog's whole life. The
  // controls are made when the dialog is first shown or asked for one of them; until then
  // the dialog keeps what they would show.
  OptionsDialog(ProgramState& state, const ChooserFactory& makeChooser);
  ~OptionsDialog() override;

  // Places the dialog 500 twips right of and 250 twips below the main window's outer
  // top-left corner (twips), then shows the settings. Leaves it hidden.
  void Load(float mainLeftTwips, float mainTopTwips);

  // Brings the swatches and boxes in line with the settings.
  void ShowSettingsInOptions();

  // The version button, the holiday editor's button and the help item.
  QPushButton* VersionButton();
  QPushButton* EditorButton();
  QAction* HelpAction();

  void setVisible(bool visible) override;

 signals:
  // The user changed a colour, a switch or a typeface in the settings.
  void SettingsChanged();
  // The holiday editor opened from the dialog was closed; the day list may have changed.
  void DayListEdited();
  // The dialog is closing; it is deleted afterwards.
  void Closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  // Escape closes the dialog as its end item does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Makes the menu bar, the frames, the buttons, swatches and boxes once, showing the
  // swatch colours and box values kept so far.
  void BuildControls();
  // A box's value shown, with its caption.
  void ShowChecked(std::size_t check, bool on);
  // Opens the holiday editor modal beside the dialog; its close is announced.
  void OpenEditor();
  void ChooseColour(std::size_t button);
  // The user set a box.
  void HandleCheck(std::size_t check, bool on);
  void SetSwatch(std::size_t button, OleColor color);

  ProgramState& state_;
  std::unique_ptr<ColourChooser> chooser_;
  QPushButton* command1_ = nullptr;
  QPushButton* command22_ = nullptr;
  QAction* help_ = nullptr;
  std::array<OleColor, 24> swatchColours_{};
  std::array<bool, 5> checked_{};
  bool built_ = false;
  bool chooserPrepared_ = false;
  std::array<QLabel*, 24> swatches_{};
  std::array<QCheckBox*, 5> checks_{};
};

}  // namespace zopaku
