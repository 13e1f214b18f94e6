/*
 * Builds and drives a year view window: a year caption, three stepping buttons and twelve month
 * grids with labels, all placed from a YearViewLayout in twips and turned into pixels at the
 * logical DPI. The constructor builds the controls on a central widget and adds a menu bar with
 * help and end items. Load must then place the window, apply the colour settings and call
 * PaintYear. PaintYear paints each grid for the shown year of the shared ProgramState, then moves
 * it by the width it was painted at. Step changes that shared year and emits ShownYearChanged
 * after each change.
 */
#include "views/year_view.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <climits>

#include "editor/help_keys.h"
#include "views/month_grid_widget.h"
#include "views/qt_support.h"

namespace zopaku {

namespace {

// Gap the design leaves between a painted grid and its right neighbour, in twips.
constexpr int kMinimumGridGap = 100;
// In twips, like the layout: a grid whose top is at 480 has its label's top at 240.
constexpr int kMonthLabelRise = 240;  // month labels stand this far above their grid

int Px(double twips) { return TwipsToPixels(twips, LogicalDpi()); }

void SetGeometryTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

// A colour setting for the window, its labels and grid lines. Text that is not a
// number skips the assignment; so does an unset value, which keeps the designed colour
// instead of turning window and labels black before a settings file exists.
std::optional<OleColor> WindowColour(const SettingValue& value) {
  if (value.IsUnset()) return std::nullopt;
  return value.AsColor();
}

QFont LabelFont() {
  QFont font(QString::fromUtf8(kGothicTypeface));
  font.setPointSizeF(10.2);
  font.setBold(true);
  return font;
}

}  // namespace

QPoint YearGridPosition(const YearViewLayout& layout, int index, int paintedGridWidth) {
  // stepX can only grow. With kTateLayout (step 1920), a painted width of 1536 keeps 1920, while
  // 2000 gives 2100. Index 4 with three across is column 1, row 1, so at the design width it
  // stands at (120 + 1920, 480 + 1440) = (2040, 1920).
  const int stepX = std::max(layout.GridStepX, paintedGridWidth + kMinimumGridGap);
  return {layout.GridLeft + stepX * (index % layout.Across),
          layout.GridTop + layout.GridStepY * (index / layout.Across)};
}

// CustomizeWindowHint drops the desktop's default decorations, so the frame gets only the title,
// system menu and close button listed here, with no minimise or maximise button.
YearViewWindow::YearViewWindow(const YearViewLayout& layout, ProgramState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      layout_(layout),
      state_(state) {
  setObjectName(layout.Name);
  setWindowTitle(QString::fromUtf8("ゾパク暦"));
  BuildControls();

  QMenuBar* bar = menuBar();
  InstallHelp(bar);
  QAction* end = bar->addAction(QString::fromUtf8("終了(&E)"));
  end->setObjectName(layout.EndItem);
  connect(end, &QAction::triggered, this, &QWidget::close);

  // The layout gives the client area only, so the menu bar's height is added to keep the client
  // area at its design height.
  resize(Px(layout.ClientWidth), Px(layout.ClientHeight) + bar->sizeHint().height());
}

YearViewWindow::~YearViewWindow() = default;

void YearViewWindow::InstallHelp(QMenuBar* bar) {
  AddHelpItem(bar);
  InstallHelpKey(this, state_.Help, state_.HelpFile, kCalendarHelpTopic);
}

void YearViewWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  ApplyColours(client, SystemColor(18), kDesignFormBack);

  label1_ = new QLabel(client);
  label1_->setObjectName("Label1");
  SetGeometryTwips(label1_, 120, 0, 852, 252);
  label1_->setFont(LabelFont());
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ApplyColours(label1_, kDesignYearFore, kDesignLabelBack);

  auto makeButton = [client](const char* name, const char* caption, int left, int width) {
    auto* button = new QPushButton(QString::fromUtf8(caption), client);
    button->setObjectName(name);
    button->setAutoDefault(false);
    SetGeometryTwips(button, left, 0, width, 255);
    return button;
  };
  command1_ = makeButton("Command1", "+", 1080, 255);
  command2_ = makeButton("Command2", "-", 1320, 255);
  command7_ = makeButton("Command7", "ﾘｾｯﾄ", 1680, 612);
  command7_->setToolTip(QString::fromUtf8("リセット"));

  for (int i = 0; i < 12; ++i) {
    // Each grid starts at its design place and size, and PaintYear moves it once its painted width
    // is known.
    const QPoint at = YearGridPosition(layout_, i, layout_.GridWidth);
    auto* grid = new MonthGridWidget(client);
    grid->setObjectName(QString("MSFlexGrid1(%1)").arg(i));
    grid->MoveTwips(at.x(), at.y(), layout_.GridWidth, layout_.GridHeight);
    grids_[i] = grid;

    auto* label = new QLabel(QString::fromUtf8("%1月").arg(i + 1), client);
    label->setObjectName(QString("Label2(%1)").arg(i));
    SetGeometryTwips(label, at.x(), at.y() - kMonthLabelRise, 612, 252);
    label->setFont(LabelFont());
    label->setAlignment(Qt::AlignCenter);
    ApplyColours(label, kDesignMonthFore, kDesignLabelBack);
    monthLabels_[i] = label;
  }

  // +1 and -1 step the year, and 0 goes back to today's year.
  connect(command1_, &QPushButton::clicked, this, [this] { Step(command1_, +1); });
  connect(command2_, &QPushButton::clicked, this, [this] { Step(command2_, -1); });
  connect(command7_, &QPushButton::clicked, this, [this] { Step(command7_, 0); });
}

void YearViewWindow::Load(float mainLeftTwips, float mainTopTwips) {
  // The offsets are added in twips before the conversion to pixels. The view opens 500 twips right
  // of and 250 twips below the main window's outer top-left corner.
  move(Px(mainLeftTwips + 500), Px(mainTopTwips + 250));
  const AppearanceSettings& settings = state_.Settings;
  // A colour is applied only when its setting yields one. Otherwise the designed colour set in
  // BuildControls stays.
  if (auto back = WindowColour(settings.FormBackColor)) {
    ApplyColours(centralWidget(), SystemColor(18), *back);
  }
  auto applyLabel = [](QLabel* label, const SettingValue& fore, const SettingValue& back) {
    QPalette palette = label->palette();
    if (auto c = WindowColour(fore)) palette.setColor(QPalette::WindowText, ToQColor(*c));
    if (auto c = WindowColour(back)) palette.setColor(QPalette::Window, ToQColor(*c));
    label->setPalette(palette);
  };
  applyLabel(label1_, settings.YearForeColor, settings.YearBackColor);
  for (int i = 0; i < 12; ++i) {
    applyLabel(monthLabels_[i], settings.MonthForeColor, settings.MonthBackColor);
    // These colours are set on the MonthGrid model, which the PaintYear call at the end of Load
    // paints and syncs into its widget.
    MonthGrid& grid = grids_[i]->Grid();
    if (auto c = WindowColour(settings.GridLineColor)) grid.GridColor = *c;
    if (auto c = WindowColour(settings.ShadowColor)) grid.BackColorBkg = *c;
    if (auto c = WindowColour(settings.FrameColor)) grid.GridColorFixed = *c;
  }
  label1_->setText(QString::fromStdString(YearCaption(state_.Calendar.ShownYear.value_or(0))));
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
  for (int i = 0; i < 12; ++i) {
    MonthGrid& grid = grids_[i]->Grid();
    // Painting comes first because the place depends on grid.Width as painted. The model's Left
    // and Top get that place before the widget is synced from the model.
    PaintGrid(layout_.Kind, grid, context, year, i + 1, width, layout_.GridHeight);
    const QPoint at = YearGridPosition(layout_, i, grid.Width);
    grid.Left = at.x();
    grid.Top = at.y();
    monthLabels_[i]->move(Px(at.x()), Px(at.y() - kMonthLabelRise));
    grids_[i]->SyncFromGrid();
  }
}

void YearViewWindow::Step(QPushButton* pressed, int delta) {
  command1_->setEnabled(false);
  command2_->setEnabled(false);
  command7_->setEnabled(false);
  CalendarState& calendar = state_.Calendar;
  // A year view opens only after the main window has set the shown year.
  const int shown = calendar.ShownYear.value_or(calendar.TodayYear);
  int year = shown;
  // delta 0 returns to TodayYear. A +1 step at INT_MAX or a -1 step at INT_MIN would overflow, so
  // the year stays as shown.
  if (delta == 0) {
    year = calendar.TodayYear;
  } else if (!(delta > 0 && shown == INT_MAX) && !(delta < 0 && shown == INT_MIN)) {
    year = shown + delta;
  }
  // If the year did not change (already today's, or at a limit), nothing is repainted and no
  // ShownYearChanged is emitted.
  if (year != shown) {
    calendar.ShownYear = year;
    label1_->setText(QString::fromStdString(YearCaption(year)));
    PaintYear();
    emit ShownYearChanged();
  }
  command7_->setEnabled(true);
  command2_->setEnabled(true);
  command1_->setEnabled(true);
  // Disabling the pressed button moved the focus away from it, so the focus is set back here.
  pressed->setFocus();
}

}  // namespace zopaku
