#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "views/window_placement.h"
#include "widgets/day_change_watch.h"
#include "widgets/help_keys.h"
#include "widgets/message_box.h"
#include "widgets/month_grid_widget.h"
#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The window's design, in twips of its client area.
constexpr int kClientLeft = 1992;
constexpr int kClientTop = 2508;
constexpr int kClientWidth = 5976;
constexpr int kClientHeight = 4176;
constexpr int kGridTop = 300;           // where a resize places the grid
constexpr int kGridHeightMargin = 330;  // client height the grid leaves free

// clang-format off
constexpr Placement kLabel1   {"Label1",         0,    0, 1092,  252};
constexpr Placement kCommand1 {"Command1",    1080,    0,  255,  255};
constexpr Placement kCommand2 {"Command2",    1320,    0,  255,  255};
constexpr Placement kLabel2   {"Label2",      1560,    0,  732,  252};
constexpr Placement kCommand3 {"Command3",    2280,    0,  255,  255};
constexpr Placement kCommand4 {"Command4",    2520,    0,  255,  255};
constexpr Placement kCommand7 {"Command7",    2880,    0,  612,  255};
constexpr Placement kGrid     {"MSFlexGrid1(0)", 120, 480, 4536, 1920};
// clang-format on

// A place or size from the settings file in pixels. A float may hold far more twips than
// any screen, or an int of pixels, can; such a value is cut to a distance no desktop
// reaches before it is converted, and KeepOnScreens then brings it onto a screen.
int GeometryPx(float twips) {
  constexpr double kFarTwips = 1.0e8;  // over six million pixels even at 96 dpi
  if (std::isnan(twips)) return 0;
  return Px(std::clamp<double>(twips, -kFarTwips, kFarTwips));
}
float Twips(int pixels) { return static_cast<float>(PixelsToTwips(pixels, LogicalDpi())); }

}  // namespace

MainWindow::MainWindow(ProgramState& state, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      gridGivenHeight_(kGrid.height),
      knownLeft_(kClientLeft),
      knownTop_(kClientTop),
      knownWidth_(kClientWidth),
      knownHeight_(kClientHeight),
      chooserFactory_([](QWidget* parent) { return std::make_unique<QtColourChooser>(parent); }) {
  setObjectName("dorur");
  setWindowTitle(QtText(kProgramTitle));
  BuildControls();
  BuildMenus();
  InstallHelp();
  InstallKeys();
  const int menuHeight = menuBar()->sizeHint().height();
  setGeometry(Px(kClientLeft), Px(kClientTop) - menuHeight, Px(kClientWidth),
              Px(kClientHeight) + menuHeight);
  appliedInner_ = size();
  knownTop_ = Twips(y());
  knownHeight_ = Twips(height());
}

MainWindow::~MainWindow() {
  // The year views are top-level windows of their own; none outlives the main window.
  delete tateView_.data();
  delete yokoView_.data();
  delete options_.data();
  delete closedOptions_.data();
}

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);

  QFont labelFont = TypefaceFont(QString::fromUtf8(TypefaceName(true)));
  labelFont.setPointSizeF(14.4);
  labelFont.setBold(true);
  label1_ = new QLabel(client);
  label2_ = new QLabel(client);
  Place(label1_, kLabel1);
  Place(label2_, kLabel2);
  for (QLabel* label : {label1_, label2_}) {
    label->setAlignment(Qt::AlignCenter);
    label->setFont(labelFont);
  }

  auto makeButton = [client](const Placement& p, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), client);
    Place(button, p);
    button->setAutoDefault(false);
    return button;
  };
  command1_ = makeButton(kCommand1, "+");
  command2_ = makeButton(kCommand2, "-");
  command3_ = makeButton(kCommand3, "+");
  command4_ = makeButton(kCommand4, "-");
  command7_ = makeButton(kCommand7, "ﾘｾｯﾄ");
  command7_->setToolTip(QString::fromUtf8("リセット"));
  // The captions are symbols; a screen reader says what each button does.
  SetAccessibleText(command1_, "次の年", "表示する年を1年進めます");
  SetAccessibleText(command2_, "前の年", "表示する年を1年戻します");
  SetAccessibleText(command3_, "次の月", "表示する月を1か月進めます");
  SetAccessibleText(command4_, "前の月", "表示する月を1か月戻します");
  SetAccessibleText(command7_, "今月に戻る", "今日の年と月を表示します");

  grid_ = new MonthGridWidget(client);
  grid_->setObjectName(kGrid.name);
  grid_->Grid().FontBold = true;
  grid_->MoveTwips(kGrid.left, kGrid.top, kGrid.width, kGrid.height);

  setTabOrder(grid_, command1_);
  setTabOrder(command1_, command2_);
  setTabOrder(command2_, command3_);
  setTabOrder(command3_, command4_);
  setTabOrder(command4_, command7_);
  setFocusProxy(grid_);
  grid_->setFocus();

  connect(command1_, &QPushButton::clicked, this,
          [this] { Navigate(command1_, [this] { return StepYear(state_.Calendar, +1); }); });
  connect(command2_, &QPushButton::clicked, this,
          [this] { Navigate(command2_, [this] { return StepYear(state_.Calendar, -1); }); });
  connect(command3_, &QPushButton::clicked, this,
          [this] { Navigate(command3_, [this] { return StepMonth(state_.Calendar, +1); }); });
  connect(command4_, &QPushButton::clicked, this,
          [this] { Navigate(command4_, [this] { return StepMonth(state_.Calendar, -1); }); });
  connect(command7_, &QPushButton::clicked, this,
          [this] { Navigate(command7_, [this] { return ResetShownMonth(state_.Calendar); }); });
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("menubar");
  QMenu* nennen = bar->addMenu(QString::fromUtf8("年間表示(&N)"));
  nennen->setObjectName("NENNEN");
  QAction* tate = nennen->addAction(QString::fromUtf8("縦表示(&T)"));
  tate->setObjectName("DORUR_TATE_P");
  QAction* yoko = nennen->addAction(QString::fromUtf8("横表示(&Y)"));
  yoko->setObjectName("DORUR_YOKO_P");
  QMenu* options = bar->addMenu(QString::fromUtf8("オプション(&O)"));
  options->setObjectName("DORUR_OP");
  QAction* colours = options->addAction(QString::fromUtf8("カラー設定(&K)"));
  colours->setObjectName("KR_OPTION");
  byLaw_ = options->addAction(QString::fromUtf8("祝日を法律どおりに表示(&L)"));
  byLaw_->setObjectName("HOLIDAYS_BY_LAW");
  byLaw_->setCheckable(true);
  connect(byLaw_, &QAction::triggered, this, &MainWindow::SetHolidaysByLaw);
  AddHelpItem(options);
  QAction* end = bar->addAction(QString::fromUtf8("終了(&E)"));
  end->setObjectName("KARN_END");
  connect(end, &QAction::triggered, this, &QWidget::close);

  connect(tate, &QAction::triggered, this, [this] { ShowYearView(tateView_, kTateLayout); });
  connect(yoko, &QAction::triggered, this, [this] { ShowYearView(yokoView_, kYokoLayout); });
  connect(colours, &QAction::triggered, this, &MainWindow::ShowOptions);
}

void MainWindow::InstallHelp() {
  InstallHelpKey(this, state_.Help, state_.HelpFile, kCalendarHelpTopic);
}

void MainWindow::InstallKeys() {
  // The days take the focus; arrows past the month's end step the month, and so does the
  // wheel, back in time when turned away from the user as a scrolled page goes.
  grid_->SetDayFocus(true);
  connect(grid_, &MonthGridWidget::MonthStepRequested, this,
          [this](int delta) { ShowStep(StepMonth(state_.Calendar, delta)); });
  connect(grid_, &MonthGridWidget::WheelTurned, this,
          [this](int notches) { ShowStep(StepMonth(state_.Calendar, -notches)); });
  // Keys that do what the buttons do, anywhere in the window; the focus stays where it is.
  auto key = [this](QKeyCombination combination, std::function<void()> action) {
    auto* shortcut = new QShortcut(QKeySequence(combination), this);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
  };
  key(Qt::Key_PageUp, [this] { ShowStep(StepMonth(state_.Calendar, -1)); });
  key(Qt::Key_PageDown, [this] { ShowStep(StepMonth(state_.Calendar, +1)); });
  key(Qt::CTRL | Qt::Key_PageUp, [this] { ShowStep(StepYear(state_.Calendar, -1)); });
  key(Qt::CTRL | Qt::Key_PageDown, [this] { ShowStep(StepYear(state_.Calendar, +1)); });
  key(Qt::Key_Home, [this] {
    ShowStep(ResetShownMonth(state_.Calendar));
    grid_->SetFocusedDay(state_.Calendar.TodayDay);
  });
  // Ends the program as the menu's 終了 does.
  key(Qt::CTRL | Qt::Key_Q, [this] { close(); });
}

void MainWindow::Load() {
  state_.LoadSettings();
  ApplyAppearance();
  ApplyGeometry(state_.Settings.Geometry);
  state_.Prefs = ReadPreferences(state_.PreferenceFilePath());
  byLaw_->setChecked(state_.Prefs.HolidaysByLaw);
  KeepOnScreens();
  // The options dialog is loaded hidden, beside the window's place at the start.
  LoadOptions();
  const TodayCaptions captions = SetToday(state_.Calendar, *state_.Today);
  label1_->setText(QString::fromStdString(captions.YearCaption));
  label2_->setText(QString::fromStdString(captions.MonthCaption));
  state_.LoadMonthMarks(state_.Calendar.TodayYear, state_.Calendar.TodayMonth);
  PaintContext context = state_.MakePaintContext();
  PaintMonth(grid_->Grid(), context, state_.Calendar.TodayYear, state_.Calendar.TodayMonth,
             WidthTwips(), gridGivenHeight_);
  grid_->SyncFromGrid();
  // What a save would write now is what the file was read as.
  state_.Settings.Geometry = CurrentGeometry();
  state_.SettingsAsLoaded = state_.Settings;
  // Left running over midnight, the calendar moves its today mark with the date.
  connect(new DayChangeWatch(this), &DayChangeWatch::MayHaveChanged, this,
          &MainWindow::FollowClock);
}

void MainWindow::ApplyAppearance() {
  zopaku::ApplyAppearance(
      {kReachesMainWindow, centralWidget(), label1_, {label2_}, {&grid_->Grid()}}, state_.Settings);
  PaintShownMonth();
  for (YearViewWindow* view : {tateView_.data(), yokoView_.data()}) {
    if (view) view->ApplyAppearance();
  }
}

void MainWindow::FollowClock() {
  if (!FollowToday(state_.Calendar, *state_.Today)) return;
  PaintShownMonth();
  for (YearViewWindow* view : {tateView_.data(), yokoView_.data()}) {
    if (view) view->PaintYear();
  }
}

void MainWindow::PaintShownMonth() {
  const int year = state_.Calendar.ShownYear.value_or(0);
  const int month = state_.Calendar.ShownMonth.value_or(0);
  state_.LoadMonthMarks(year, month);
  PaintContext context = state_.MakePaintContext();
  PaintMonth(grid_->Grid(), context, year, month, WidthTwips(), gridGivenHeight_);
  grid_->SyncFromGrid();
}

void MainWindow::SetHolidaysByLaw(bool on) {
  byLaw_->setChecked(on);
  if (state_.Prefs.HolidaysByLaw == on) return;
  state_.Prefs.HolidaysByLaw = on;
  // Every open window shows the new holidays at once.
  PaintShownMonth();
  if (tateView_) tateView_->PaintYear();
  if (yokoView_) yokoView_->PaintYear();
  errno = 0;
  if (!WritePreferences(state_.PreferenceFilePath(), state_.Prefs)) {
    // The choice holds for this run; the next start would not know it.
    const int error = errno;
    state_.ShowMessage(
        WarningRequest(this, PreferenceSaveFailureText(state_.PreferenceFilePath(), error)));
  }
}

void MainWindow::HandleResize() {
  if (isMinimized()) return;
  if (QLayout* frame = layout()) frame->activate();  // the client area may not be laid out yet
  const double dpi = LogicalDpi();
  const int clientWidth =
      static_cast<int>(std::lround(TwipsFor(centralWidget()->width(), kClientWidth, dpi)));
  const int gridHeight =
      static_cast<int>(std::lround(TwipsFor(centralWidget()->height(), kClientHeight, dpi))) -
      kGridHeightMargin;
  if (gridHeight >= 0) {
    grid_->Grid().Move(0, kGridTop, clientWidth, gridHeight);
    gridGivenHeight_ = gridHeight;
  }
  PaintShownMonth();
}

void MainWindow::ShowYearView(QPointer<YearViewWindow>& view, const YearViewLayout& layout) {
  if (view) {  // already open: only to the front
    BringToFront(view);
    return;
  }
  view = new YearViewWindow(layout, state_);
  view->setAttribute(Qt::WA_DeleteOnClose);
  // The main window names the year its grid shows, also when a year view steps it.
  connect(view, &YearViewWindow::ShownYearChanged, this, [this] {
    CaptionYear();
    PaintShownMonth();
  });
  view->Load(LeftTwips(), TopTwips());
  view->show();
}

void MainWindow::LoadOptions() {
  options_ = new OptionsDialog(state_, chooserFactory_);
  options_->setAttribute(Qt::WA_DeleteOnClose);
  connect(options_, &OptionsDialog::SettingsChanged, this, &MainWindow::ApplyAppearance);
  connect(options_, &OptionsDialog::DayListEdited, this, &MainWindow::PaintShownMonth);
  // A dialog the user closed is gone; the next showing loads a new one.
  connect(options_, &OptionsDialog::Closing, this, [this] {
    closedOptions_ = options_;
    options_ = nullptr;
  });
  options_->Load(LeftTwips(), TopTwips());
}

void MainWindow::KeepOnScreens() {
  std::vector<PixelRect> screens = AvailableScreenAreas();
  QRect outer = OuterGeometry();
  const bool places = PlatformPlacesWindows();
  if (!places) {
    // Where the compositor places the window, only its size has to fit its screen.
    screens.clear();
    if (const QScreen* screen = this->screen()) {
      const QRect area = screen->availableGeometry();
      screens.push_back({area.x(), area.y(), area.width(), area.height()});
      outer.moveTopLeft(area.topLeft());
    }
  }
  const PixelRect saved{outer.x(), outer.y(), outer.width(), outer.height()};
  // The smallest window that still shows the month: the row of labels and buttons above
  // the grid, and the grid at its designed height. Anything smaller opens at the design.
  const QSize frame = frameGeometry().size() - size();
  const int menuHeight = menuBar()->sizeHint().height();
  const int clientWidth = kCommand7.left + kCommand7.width;
  const PixelSize minimum{Px(clientWidth) + frame.width(),
                          menuHeight + Px(kGridHeightMargin + kGrid.height) + frame.height()};
  const PixelSize design{Px(kClientWidth) + frame.width(),
                         menuHeight + Px(kClientHeight) + frame.height()};
  const PixelRect placed = PlaceOnScreens(saved, screens, minimum, design);
  // Only what changed gets new twips, so a usable file is written back as it was read.
  if (placed.Width != saved.Width) SetWidthTwips(Twips(placed.Width));
  if (placed.Height != saved.Height) SetHeightTwips(Twips(placed.Height));
  if (!places) return;  // the place read stays as it was, to be saved back unchanged
  if (placed.Left != saved.Left) SetLeftTwips(Twips(placed.Left));
  if (placed.Top != saved.Top) SetTopTwips(Twips(placed.Top));
}

void MainWindow::ShowOptions() {
  if (!options_) LoadOptions();
  if (options_->isVisible()) {
    BringToFront(options_);
    return;
  }
  options_->show();
}

void MainWindow::SetColourChooserFactory(OptionsDialog::ChooserFactory factory) {
  chooserFactory_ = std::move(factory);
}

void MainWindow::Navigate(QPushButton* button, const std::function<ShownChange()>& step) {
  button->setEnabled(false);
  ShowStep(step());
  button->setEnabled(true);
  button->setFocus();
}

void MainWindow::ShowStep(ShownChange change) {
  if (change.Year) CaptionYear();
  if (change.Month) CaptionMonth();
  if (change) PaintShownMonth();
}

void MainWindow::CaptionYear() {
  label1_->setText(QString::fromStdString(YearCaption(*state_.Calendar.ShownYear)));
}

void MainWindow::CaptionMonth() {
  label2_->setText(QString::fromStdString(MonthCaption(*state_.Calendar.ShownMonth)));
}

QRect MainWindow::OuterGeometry() const {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
    const QRect normal = normalGeometry();
    const QMargins frame(geometry().left() - frameGeometry().left(),
                         geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(),
                         frameGeometry().bottom() - geometry().bottom());
    return normal.marginsAdded(frame);
  }
  return frameGeometry();
}

namespace {
float Known(int pixels, float known) {
  return static_cast<float>(TwipsFor(pixels, known, LogicalDpi()));
}
}  // namespace

QSize MainWindow::NormalInnerSize() const {
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) {
    return normalGeometry().size();
  }
  return size();
}

// Where the platform does not tell a window its place, the place is the one read.
float MainWindow::LeftTwips() const {
  if (!PlatformPlacesWindows()) return knownLeft_;
  return Known(OuterGeometry().x(), knownLeft_);
}

float MainWindow::TopTwips() const {
  if (!PlatformPlacesWindows()) return knownTop_;
  return Known(OuterGeometry().y(), knownTop_);
}

// The outer size reads back as it was set for as long as the inside keeps the size that
// setting gave it, so a saved size survives a frame that the desktop adds after showing.
float MainWindow::WidthTwips() const {
  if (NormalInnerSize().width() == appliedInner_.width()) return knownWidth_;
  return Twips(OuterGeometry().width());
}

float MainWindow::HeightTwips() const {
  if (NormalInnerSize().height() == appliedInner_.height()) return knownHeight_;
  return Twips(OuterGeometry().height());
}

void MainWindow::SetLeftTwips(float twips) {
  knownLeft_ = twips;
  if (PlatformPlacesWindows()) move(GeometryPx(twips), frameGeometry().y());
}

void MainWindow::SetTopTwips(float twips) {
  knownTop_ = twips;
  if (PlatformPlacesWindows()) move(frameGeometry().x(), GeometryPx(twips));
}

void MainWindow::SetWidthTwips(float twips) {
  const int frame = frameGeometry().width() - width();
  resize(std::max(1, GeometryPx(twips) - frame), height());
  knownWidth_ = twips;
  appliedInner_ = size();
  HandleResize();
}

void MainWindow::SetHeightTwips(float twips) {
  const int frame = frameGeometry().height() - height();
  resize(width(), std::max(1, GeometryPx(twips) - frame));
  knownHeight_ = twips;
  appliedInner_ = size();
  HandleResize();
}

void MainWindow::ApplyGeometry(const std::array<std::optional<float>, 4>& twips) {
  const std::array<void (MainWindow::*)(float), 4> setters = {
      &MainWindow::SetLeftTwips, &MainWindow::SetTopTwips, &MainWindow::SetHeightTwips,
      &MainWindow::SetWidthTwips};
  for (std::size_t i = 0; i < twips.size(); ++i) {
    if (twips[i]) (this->*setters[i])(*twips[i]);
  }
}

std::array<std::optional<float>, 4> MainWindow::CurrentGeometry() const {
  return {LeftTwips(), TopTwips(), HeightTwips(), WidthTwips()};
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  HandleResize();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The desktop places a window that is shown, frame and all: that place is not the
  // user's choice, so it is what the file was read as.
  if (!shownOnce_) {
    shownOnce_ = true;
    state_.Settings.Geometry = CurrentGeometry();
    state_.SettingsAsLoaded.Geometry = state_.Settings.Geometry;
  }
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Coming back from the minimized state moves and repaints the grid as a resize does.
  if (event->type() == QEvent::WindowStateChange && !isMinimized()) HandleResize();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!saved_) {
    saved_ = true;
    state_.Settings.Geometry = CurrentGeometry();
    errno = 0;
    const bool written = SaveSettings(state_.Settings, state_.SettingsFilePath());
    const int error = errno;
    if (!written && CloseMustSave(state_.SettingsAsLoaded, state_.Settings)) {
      // The colours, switches, typefaces or place the user chose in this run are lost.
      state_.ShowMessage(
          WarningRequest(this, SettingsSaveFailureText(state_.SettingsFilePath(), error)));
    }
    // Settings are written first, then the other windows close.
    if (options_) options_->close();
    if (yokoView_) yokoView_->close();
    if (tateView_) tateView_->close();
    if (state_.Help) state_.Help->CloseHelp();
  }
  event->accept();
}

}  // namespace zopaku
