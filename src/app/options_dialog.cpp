/*
 * Keeps each swatch colour and box value in arrays from construction on, and makes the widgets
 * only on first show or when a caller first asks for a control. ShowSettingsInOptions, SetSwatch
 * and ShowChecked always update the kept values, and touch widgets only once built_ is set, so
 * values shown earlier appear when the controls are built. Each user change goes into the shared
 * settings, then SettingsChanged is emitted; the colour chooser is made once in the constructor
 * and readied on a timer after the first paint.
 */
#include "app/options_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "app/version_box.h"
#include "editor/day_list_editor_window.h"
#include "model/program_files.h"
#include "widgets/help_keys.h"
#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The dialog's design, in twips of its client area; frame contents are placed inside
// their frame.
constexpr int kClientWidth = 6972;
constexpr int kClientHeight = 4332;

}  // namespace

OptionsDialog::OptionsDialog(ProgramState& state, const ChooserFactory& makeChooser)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      state_(state) {
  setObjectName("DORUR_OPTION");
  setWindowTitle(QtText(kProgramTitle));
  InstallHelpKey(this, state_.Help, state_.HelpFile, kCalendarHelpTopic);
  // Until the settings are shown, every swatch holds the form background colour.
  swatchColours_.fill(DesignedColour(Setting::FormBackColor));
  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
    // A designed value other than zero counts as on.
    checked_[i] = DesignedCheckValue(kOptionChecks[i]) != 0;
  }
  // The one chooser every colour button uses, for the dialog's whole life.
  chooser_ = makeChooser(this);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::setVisible(bool visible) {
  // Builds only when going from hidden to shown, and before the on-screen check, so the fixed size
  // set in BuildControls is the size kept on screen.
  if (visible && !isVisible()) {
    BuildControls();
    KeepWhollyOnScreen(this);
  }
  QMainWindow::setVisible(visible);
}

QPushButton* OptionsDialog::VersionButton() {
  // These accessors build the controls first, so a caller gets a live widget even while the dialog
  // has never been shown.
  BuildControls();
  return command1_;
}

QPushButton* OptionsDialog::EditorButton() {
  BuildControls();
  return command22_;
}

QAction* OptionsDialog::HelpAction() {
  BuildControls();
  return help_;
}

// The dialog is loaded hidden at every start; its forty-odd controls are made only for
// a user who opens it.
void OptionsDialog::BuildControls() {
  if (built_) return;
  // Set at once, so later calls from setVisible or the accessors return at the check above.
  built_ = true;
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  ApplyColours(client, SystemColor(18), DesignedColour(Setting::FormBackColor));

  auto makeButton = [](QWidget* parent, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setAutoDefault(false);
    return button;
  };
  command1_ = makeButton(client, "ﾊﾞｰｼﾞｮﾝ情報");
  Place(command1_, {"Command1", 360, 120, 1212, 252});
  SetAccessibleText(command1_, "バージョン情報", "ゾパク暦のバージョンを表示します");
  command22_ = makeButton(client, "祝祭日設定");
  Place(command22_, {"Command22", 1680, 120, 1212, 252});
  SetAccessibleText(command22_, "祝祭日設定", "祝祭日と特定日の一覧を編集します");
  connect(command1_, &QPushButton::clicked, this, [this] { ShowVersionBox(this); });
  connect(command22_, &QPushButton::clicked, this, &OptionsDialog::OpenEditor);

  auto* frame1 = new QGroupBox(QString::fromUtf8("カラー設定"), client);
  Place(frame1, {"Frame1", 120, 480, 6732, 2892});
  auto* frame2 = new QGroupBox(QString::fromUtf8("フォント設定"), client);
  Place(frame2, {"Frame2", 120, 3480, 6732, 732});

  // Each button's lambda captures its index i, so a click changes only its own settings line and
  // swatch.
  for (std::size_t i = 0; i < kColourButtons.size(); ++i) {
    const ColourButton& b = kColourButtons[i];
    QPushButton* button = makeButton(frame1, b.Caption);
    Place(button, {b.Name, b.Left, b.Top, b.Width, kColourButtonHeight});
    button->setAccessibleDescription(QString::fromUtf8(b.Caption) +
                                     QString::fromUtf8("の色を選びます"));
    auto* swatch = new QLabel(frame1);
    // The swatch sits left of its button by kSwatchGap, at the button's top.
    Place(swatch, {b.Swatch, b.Left - kSwatchGap, b.Top, kSwatchWidth, kSwatchHeight});
    swatches_[i] = swatch;
    // built_ is already true here, so the colour kept so far reaches the new swatch.
    SetSwatch(i, swatchColours_[i]);
    connect(button, &QPushButton::clicked, this, [this, i] { ChooseColour(i); });
  }

  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
    const OptionCheck& c = kOptionChecks[i];
    // The caption depends on the value, so it is chosen from the kept value and changes with it in
    // ShowChecked.
    auto* check = new QCheckBox(QString::fromUtf8(CheckCaption(c, checked_[i] ? 1 : 0)),
                                c.InColourFrame ? frame1 : frame2);
    Place(check, {c.Name, c.Left, c.Top, c.Width, c.Height});
    SetAccessibleText(check, CheckAccessibleName(c));
    check->setChecked(checked_[i]);
    checks_[i] = check;
    // User toggles go through HandleCheck, which writes the setting.
    connect(check, &QCheckBox::toggled, this, [this, i](bool on) { HandleCheck(i, on); });
  }
  // Each special-day switch comes right after the button it stands beside.
  setTabOrder(frame1->findChild<QPushButton*>("Command25"), checks_[0]);

  QMenuBar* bar = menuBar();
  help_ = AddHelpItem(bar);
  QAction* end = bar->addAction(QString::fromUtf8("終了(&E)"));
  end->setObjectName("DORUR_OP_END");
  connect(end, &QAction::triggered, this, &QWidget::close);
  // The fixed height adds the menu bar's height to the designed client height, so the menu bar
  // takes nothing from the client area.
  setFixedSize(Px(kClientWidth), Px(kClientHeight) + bar->sizeHint().height());
}

void OptionsDialog::Load(float mainLeftTwips, float mainTopTwips) {
  move(PlaceBeside(mainLeftTwips, mainTopTwips));
  // When called before the dialog is built, this only updates the kept values.
  ShowSettingsInOptions();
}

void OptionsDialog::ShowSettingsInOptions() {
  const AppearanceSettings& settings = state_.Settings;
  for (std::size_t i = 0; i < kColourButtons.size(); ++i) {
    // Text that is no number leaves the swatch as it is.
    if (const auto color = settings.Line(kColourButtons[i].Line)->AsColor()) SetSwatch(i, *color);
  }
  for (std::size_t i = 0; i < kOptionChecks.size(); ++i) {
    const OptionCheck& c = kOptionChecks[i];
    // Any value other than zero shows the box as on.
    ShowChecked(i, CheckValueFor(c, *settings.Line(c.Line)) != 0);
  }
}

void OptionsDialog::ChooseColour(std::size_t button) {
  const std::optional<QColor> chosen = chooser_->Choose();
  // Nothing is written and no signal is sent.
  if (!chosen) return;  // cancelled: value and swatch stay
  // The converted value is what both the settings and the swatch get, so they stay equal.
  const OleColor color = ToOleColor(*chosen);
  state_.Settings.SetOption(kColourButtons[button].Line, color);
  SetSwatch(button, color);
  emit SettingsChanged();
}

void OptionsDialog::ShowChecked(std::size_t check, bool on) {
  checked_[check] = on;
  if (!built_) return;
  // The blocker keeps toggled from reaching HandleCheck, so showing a setting writes nothing back
  // and emits no SettingsChanged.
  if (checks_[check]->isChecked() != on) {
    const QSignalBlocker quiet(checks_[check]);
    checks_[check]->setChecked(on);
  }
  checks_[check]->setText(QString::fromUtf8(CheckCaption(kOptionChecks[check], on ? 1 : 0)));
}

void OptionsDialog::HandleCheck(std::size_t check, bool on) {
  // A toggle to the value already kept changes nothing and announces nothing.
  if (checked_[check] == on) return;
  ShowChecked(check, on);
  // Stored as 1 or 0.
  state_.Settings.SetOption(kOptionChecks[check].Line, on ? 1 : 0);
  emit SettingsChanged();
}

void OptionsDialog::SetSwatch(std::size_t button, OleColor color) {
  swatchColours_[button] = color;
  if (!built_) return;
  ApplyColours(swatches_[button], SystemColor(18), color);
  // The swatch's accessible name is rebuilt from its colour, so a screen reader hears the colour
  // now shown.
  swatches_[button]->setAccessibleName(
      QString::fromStdString(SwatchWords(kColourButtons[button], color)));
}

// Once the dialog has been drawn and settled, the colour chooser is readied while the user
// reads it; a click before then makes it at once, as before.
bool OptionsDialog::event(QEvent* event) {
  // The base class handles the event first; only the first paint schedules the preparation.
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::Paint && !chooserPrepared_) {
    chooserPrepared_ = true;
    constexpr int kSettledMs = 300;
    // Tied to this dialog, so the timer's work is dropped if the dialog is deleted before it
    // fires.
    QTimer::singleShot(kSettledMs, this, [this] { chooser_->Prepare(); });
  }
  return handled;
}

void OptionsDialog::closeEvent(QCloseEvent* event) {
  // Emitted before the close is accepted.
  emit Closing();
  event->accept();
}

void OptionsDialog::keyPressEvent(QKeyEvent* event) {
  // Only a bare Escape, the keypad flag aside, closes; with other modifiers the key goes to the
  // base class.
  if (event->key() == Qt::Key_Escape && !(event->modifiers() & ~Qt::KeypadModifier)) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void OptionsDialog::OpenEditor() {
  DayListEditorServices services;
  services.DayListFile = state_.DayListFilePath();
  services.Today = state_.Today;
  services.ShowMessage = state_.ShowMessage;
  services.Help = state_.Help;
  services.HelpFile = state_.HelpFile;
  // The main window's shown month is painted again, under its unchanged labels; year views
  // keep theirs.
  services.AfterClose = [dialog = QPointer<OptionsDialog>(this)] {
    if (dialog) emit dialog->DayListEdited();
  };
  OpenDayListEditor(services, this);
}

}  // namespace zopaku
