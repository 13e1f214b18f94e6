/*
 * Builds the year view: a year caption, three step buttons and twelve month grids with their month
 * labels, all placed in twips from the YearViewLayout. The buttons, Page Up/Down, Home and the
 * wheel each run a step on the shared calendar and pass its result to ShowStep. ShowStep
 * re-captions, repaints all twelve months and emits ShownYearChanged only when the step reports a
 * change. After construction, Load places the window, captions the year and applies the
 * appearance, which ends in a first PaintYear. The window holds references to the layout and the
 * ProgramState, so both must outlive it.
 */
#include "app/year_view_window.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QWheelEvent>

#include "widgets/help_keys.h"
#include "widgets/month_grid_widget.h"
#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The bold 10.2-point face used by both the year caption and all twelve month labels, so they
// match.
QFont LabelFont() {
  QFont font = TypefaceFont(QString::fromUtf8(TypefaceName(true)));
  font.setPointSizeF(10.2);
  font.setBold(true);
  return font;
}

}  // namespace

YearViewWindow::YearViewWindow(const YearViewLayout& layout, ProgramState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      layout_(layout),
      state_(state) {
  setObjectName(layout.Name);
  setWindowTitle(QtText(kProgramTitle));
  BuildControls();

  QMenuBar* bar = menuBar();
  InstallHelp(bar);
  QAction* end = bar->addAction(QString::fromUtf8("終了(&E)"));
  end->setObjectName(layout.EndItem);
  connect(end, &QAction::triggered, this, &QWidget::close);
  InstallKeys();

  // The menu bar takes its height from the main window above the central widget, so it is added to
  // the design client height.
  resize(Px(layout.ClientWidth), Px(layout.ClientHeight) + bar->sizeHint().height());
}

YearViewWindow::~YearViewWindow() = default;

void YearViewWindow::InstallHelp(QMenuBar* bar) {
  AddHelpItem(bar);
  InstallHelpKey(this, state_.Help, state_.HelpFile, kCalendarHelpTopic);
}

void YearViewWindow::InstallKeys() {
  // Each shortcut stores the step itself, not its result, so the calendar is read when the key is
  // pressed.
  auto key = [this](QKeyCombination combination, std::function<ShownChange()> step) {
    auto* shortcut = new QShortcut(QKeySequence(combination), this);
    connect(shortcut, &QShortcut::activated, this, [this, step] { ShowStep(step()); });
  };
  key(Qt::Key_PageUp, [this] { return StepYear(state_.Calendar, -1); });
  key(Qt::Key_PageDown, [this] { return StepYear(state_.Calendar, +1); });
  key(Qt::Key_Home, [this] { return ResetShownYear(state_.Calendar); });
  // grids_ is filled only because the constructor calls BuildControls before InstallKeys; in the
  // other order this loop would find twelve null pointers.
  for (MonthGridWidget* grid : grids_) {
    connect(grid, &MonthGridWidget::WheelTurned, this,
            [this](int notches) { ShowStep(StepYear(state_.Calendar, -notches)); });
  }
}

void YearViewWindow::wheelEvent(QWheelEvent* event) {
  // Beside the grids; turning the wheel away from the user goes back in time, as over the
  // grids and in the month window.
  const int notches = wheel_.Add(event->angleDelta().y());
  // A zero count leaves the year unstepped; the event is accepted either way, so it does not reach
  // a parent widget.
  if (notches != 0) ShowStep(StepYear(state_.Calendar, -notches));
  event->accept();
}

void YearViewWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);

  label1_ = new QLabel(client);
  label1_->setObjectName("Label1");
  PlaceTwips(label1_, 120, 0, 852, 252);
  label1_->setFont(LabelFont());
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto makeButton = [client](const char* name, const char* caption, int left, int width) {
    auto* button = new QPushButton(QString::fromUtf8(caption), client);
    button->setObjectName(name);
    button->setAutoDefault(false);
    PlaceTwips(button, left, 0, width, 255);
    return button;
  };
  command1_ = makeButton("Command1", "+", 1080, 255);
  command2_ = makeButton("Command2", "-", 1320, 255);
  command7_ = makeButton("Command7", "ﾘｾｯﾄ", 1680, 612);
  command7_->setToolTip(QString::fromUtf8("リセット"));
  SetAccessibleText(command1_, "次の年", "表示する年を1年進めます");
  SetAccessibleText(command2_, "前の年", "表示する年を1年戻します");
  SetAccessibleText(command7_, "今年に戻る", "今日の年を表示します");

  // Grids and labels first go where the design GridWidth puts them; PaintYear moves them once the
  // painted width is known.
  for (int i = 0; i < 12; ++i) {
    const TwipsPoint at = YearGridPosition(layout_, i, layout_.GridWidth);
    auto* grid = new MonthGridWidget(client);
    grid->setObjectName(QString("MSFlexGrid1(%1)").arg(i));
    grid->MoveTwips(at.Left, at.Top, layout_.GridWidth, layout_.GridHeight);
    grids_[i] = grid;

    auto* label = new QLabel(QString::fromUtf8("%1月").arg(i + 1), client);
    label->setObjectName(QString("Label2(%1)").arg(i));
    const TwipsPoint labelAt = MonthLabelPosition(layout_, i, layout_.GridWidth);
    PlaceTwips(label, labelAt.Left, labelAt.Top, 612, 252);
    label->setFont(LabelFont());
    label->setAlignment(Qt::AlignCenter);
    monthLabels_[i] = label;
  }

  connect(command1_, &QPushButton::clicked, this,
          [this] { Step(command1_, [this] { return StepYear(state_.Calendar, +1); }); });
  connect(command2_, &QPushButton::clicked, this,
          [this] { Step(command2_, [this] { return StepYear(state_.Calendar, -1); }); });
  connect(command7_, &QPushButton::clicked, this,
          [this] { Step(command7_, [this] { return ResetShownYear(state_.Calendar); }); });
}

void YearViewWindow::Load(float mainLeftTwips, float mainTopTwips) {
  move(PlaceBeside(mainLeftTwips, mainTopTwips));
  // Twelve months may be taller than a small screen: the window opens within it.
  KeepWhollyOnScreen(this);
  // With no year shown yet, value_or gives the caption for year 0.
  label1_->setText(QString::fromStdString(YearCaption(state_.Calendar.ShownYear.value_or(0))));
  ApplyAppearance();
}

void YearViewWindow::ApplyAppearance() {
  AppearanceControls controls{kReachesYearViews, centralWidget(), label1_, {}, {}};
  for (int i = 0; i < 12; ++i) {
    controls.MonthLabels.push_back(monthLabels_[i]);
    controls.Grids.push_back(&grids_[i]->Grid());
  }
  zopaku::ApplyAppearance(controls, state_.Settings);
  PaintYear();
}

// The width the column widths follow: the window's width without the frame, which the
// desktop adds only once the window is shown and which differs between desktops. So
// the first paint and every later one agree, and the design width gives the design sizes.
float YearViewWindow::WidthTwips() const {
  return static_cast<float>(TwipsFor(width(), layout_.ClientWidth, LogicalDpi()));
}

void YearViewWindow::PaintYear() {
  PaintContext context = state_.MakePaintContext();
  const int year = state_.Calendar.ShownYear.value_or(0);
  const double width = WidthTwips();
  // One look at the day-list file serves the twelve months of this paint.
  const DayListEntries* dayList = state_.DayListEntriesForPaint();
  for (int i = 0; i < 12; ++i) {
    MonthGrid& grid = grids_[i]->Grid();
    // The shared state_.Marks are reloaded for each month just before that month is painted, so
    // each grid gets only its own month's marks.
    LoadDayMarksFromEntries(state_.Marks, dayList, year, i + 1, state_.Prefs.Holidays());
    PaintGrid(layout_.Kind, grid, context, year, i + 1, width, layout_.GridHeight);
    // Positions come from grid.Width as PaintGrid left it, not from the design width, so the grids
    // and labels follow the window's width.
    const TwipsPoint at = YearGridPosition(layout_, i, grid.Width);
    grid.Left = at.Left;
    grid.Top = at.Top;
    const TwipsPoint labelAt = MonthLabelPosition(layout_, i, grid.Width);
    monthLabels_[i]->move(Px(labelAt.Left), Px(labelAt.Top));
    grids_[i]->SyncFromGrid();
  }
}

void YearViewWindow::Step(QPushButton* pressed, const std::function<ShownChange()>& step) {
  // Disabling a focused button moves the focus elsewhere, which is why the pressed button gets the
  // focus back at the end.
  command1_->setEnabled(false);
  command2_->setEnabled(false);
  command7_->setEnabled(false);
  ShowStep(step());
  command7_->setEnabled(true);
  command2_->setEnabled(true);
  command1_->setEnabled(true);
  pressed->setFocus();
}

void YearViewWindow::ShowStep(ShownChange change) {
  // An empty change means nothing moved: no re-caption, no repaint and no signal.
  if (!change) return;
  label1_->setText(QString::fromStdString(YearCaption(*state_.Calendar.ShownYear)));
  PaintYear();
  // Emitted only after the repaint, so a listener sees this window already showing the new year.
  emit ShownYearChanged();
}

}  // namespace zopaku
