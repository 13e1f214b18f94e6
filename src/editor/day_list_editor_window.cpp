#include "editor/day_list_editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/masked_date_box.h"
#include "model/program_files.h"
#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The window's design, in twips of its client area.
constexpr int kClientWidth = 5268;
constexpr int kClientHeight = 1692;

// clang-format off
constexpr Placement kLabel1    {"Label1",      120,    0,  732,  252};
constexpr Placement kList1     {"List1",       120,  240, 1212, 1308};
constexpr Placement kLabel2    {"Label2",     1440,    0, 1212,  252};
constexpr Placement kMaskEdBox1{"MaskEdBox1", 1440,  240,  972,  300};
constexpr Placement kCommand1  {"Command1",   1440,  720,  972,  300};
constexpr Placement kCommand2  {"Command2",   1440, 1200,  972,  300};
constexpr Placement kLabel3    {"Label3",     2760,    0,  612,  252};
constexpr Placement kList2     {"List2",      2760,  240, 1212, 1308};
constexpr Placement kLabel4    {"Label4",     4080,    0, 1212,  252};
constexpr Placement kMaskEdBox2{"MaskEdBox2", 4080,  240,  972,  300};
constexpr Placement kCommand3  {"Command3",   4080,  720,  972,  300};
constexpr Placement kCommand4  {"Command4",   4080, 1200,  972,  300};
// clang-format on

// Fills a list with lines measured as the list itself would measure them, but once per
// form of line instead of once per line: lines that differ only in ASCII digits take the
// same room when the list's font gives every digit the same advance, and no digit is
// drawn from another face. A list of hundreds of dates then measures a handful.
class LineSizes {
 public:
  explicit LineSizes(const QListWidget& list) {
    const QFontMetricsF metrics(list.font());
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    evenDigits_ = true;
    for (char digit = '0'; digit <= '9'; ++digit) {
      evenDigits_ = evenDigits_ && metrics.inFont(QLatin1Char(digit)) &&
                    metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
    }
  }

  void Append(QListWidget& list, const QString& text) {
    QString form = text;
    if (evenDigits_) {
      for (QChar& c : form) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) c = QLatin1Char('0');
      }
    }
    auto* item = new QListWidgetItem(text);
    const auto known = sizes_.constFind(form);
    if (known != sizes_.cend()) item->setSizeHint(*known);
    list.addItem(item);
    if (known == sizes_.cend())
      sizes_.insert(form, list.sizeHintForIndex(list.indexFromItem(item)));
  }

 private:
  bool evenDigits_ = false;
  QHash<QString, QSize> sizes_;
};

}  // namespace

DayListEditorWindow::DayListEditorWindow(DayListEditorServices services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      services_(std::move(services)) {
  setObjectName("DORUR_SYUKUJITU");
  setWindowTitle(QtText(kProgramTitle));
  setSizeGripEnabled(false);
  BuildControls();
  BuildMenus();
}

DayListEditorWindow::~DayListEditorWindow() = default;

void DayListEditorWindow::BuildControls() {
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  auto* client = new QWidget(this);
  client->setObjectName("client");
  client->setMinimumSize(1, 1);
  frame->addWidget(client, 1);

  auto makeLabel = [client](const Placement& p, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), client);
    Place(label, p);
    return label;
  };
  auto makeList = [client](const Placement& p) {
    auto* list = new QListWidget(client);
    Place(list, p);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Dates in Japanese and ASCII need none of the face's typographic features: unshaped,
    // a line is drawn the same and measured in far less time.
    QFont unshaped = list->font();
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    list->setFont(unshaped);
    return list;
  };
  auto makeButton = [client](const Placement& p, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), client);
    Place(button, p);
    // Enter in a list presses no button; in a date box it presses that box's add button.
    button->setAutoDefault(false);
    return button;
  };
  auto makeDateBox = [client](const Placement& p) {
    auto* box = new MaskedDateBox(client);
    Place(box, p);
    return box;
  };

  makeLabel(kLabel1, "祝祭日");
  list1_ = makeList(kList1);
  makeLabel(kLabel2, "祝祭日の追加");
  maskEdBox1_ = makeDateBox(kMaskEdBox1);
  QPushButton* command1 = makeButton(kCommand1, "追加");
  QPushButton* command2 = makeButton(kCommand2, "削除");
  makeLabel(kLabel3, "特定日");
  list2_ = makeList(kList2);
  makeLabel(kLabel4, "特定日の追加");
  maskEdBox2_ = makeDateBox(kMaskEdBox2);
  QPushButton* command3 = makeButton(kCommand3, "追加");
  QPushButton* command4 = makeButton(kCommand4, "削除");

  // Both sides carry the same captions; a screen reader says which side each control is on.
  SetAccessibleText(list1_, "祝祭日の一覧");
  SetAccessibleText(list2_, "特定日の一覧");
  SetAccessibleText(maskEdBox1_, "月日", "祝祭日の追加: 月と日を2桁ずつ入力します（例 01月01日）");
  SetAccessibleText(maskEdBox2_, "月日", "特定日の追加: 月と日を2桁ずつ入力します（例 01月01日）");
  SetAccessibleText(command1, "祝祭日の追加", "入力した月日を祝祭日の一覧に加えます");
  SetAccessibleText(command2, "祝祭日の削除", "選んだ祝祭日を一覧から削除します");
  SetAccessibleText(command3, "特定日の追加", "入力した月日を特定日の一覧に加えます");
  SetAccessibleText(command4, "特定日の削除", "選んだ特定日を一覧から削除します");

  // Each side in the order of use: the date box, its add button, the list that shows
  // the new day, its delete button; then the other side. The holiday list has the focus
  // at opening.
  QWidget* order[] = {maskEdBox1_, command1, list1_, command2,
                      maskEdBox2_, command3, list2_, command4};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  // Enter in a date box presses the add button beside it.
  connect(maskEdBox1_, &MaskedDateBox::EnterPressed, command1, &QPushButton::click);
  connect(maskEdBox2_, &MaskedDateBox::EnterPressed, command3, &QPushButton::click);

  connect(command1, &QPushButton::clicked, this, [this] { Add(DayListSide::kHoliday); });
  connect(command3, &QPushButton::clicked, this, [this] { Add(DayListSide::kSpecialDay); });
  connect(command2, &QPushButton::clicked, this, [this] { Delete(DayListSide::kHoliday); });
  connect(command4, &QPushButton::clicked, this, [this] { Delete(DayListSide::kSpecialDay); });
  // The Delete key in a list does what that side's delete button does.
  for (DayListSide side : {DayListSide::kHoliday, DayListSide::kSpecialDay}) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_Delete), ListOf(side));
    key->setContext(Qt::WidgetShortcut);
    connect(key, &QShortcut::activated, this, [this, side] { Delete(side); });
  }
}

void DayListEditorWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("menubar");
  layout()->setMenuBar(bar);
  help_ = AddHelpItem(bar);
  if (services_.Help) InstallHelpKey(this, services_.Help, services_.HelpFile, kEditorHelpTopic);
  QAction* end = bar->addAction(QString::fromUtf8("終了(&E)"));
  end->setObjectName("TOKU_END");
  connect(end, &QAction::triggered, this, &QWidget::close);

  resize(Px(kClientWidth), Px(kClientHeight) + bar->sizeHint().height());
}

void DayListEditorWindow::Load(QPoint outerTopLeft) {
  move(outerTopLeft);
  KeepWhollyOnScreen(this);
  lists_ = OpenDayLists(services_.DayListFile);
  // Empty lists with no word of why would look as if every day were gone.
  if (lists_.ReadError != 0) Show(UnreadableMessage(services_.DayListFile, lists_.ReadError));
  for (DayListSide side : {DayListSide::kHoliday, DayListSide::kSpecialDay}) {
    QListWidget* list = ListOf(side);
    LineSizes sizes(*list);
    for (const DayListItem& item : lists_.Side(side)) {
      sizes.Append(*list, QString::fromStdString(item.Text));
    }
  }
  // Where every entry is a date as the editor writes it, the lists measure one line
  // instead of every one; a line of another form is measured, so it can scroll.
  for (DayListSide side : {DayListSide::kHoliday, DayListSide::kSpecialDay}) {
    const std::vector<DayListItem>& items = lists_.Side(side);
    ListOf(side)->setUniformItemSizes(std::all_of(items.begin(), items.end(), [](const auto& item) {
      return IsFormattedDayEntry(item.Text);
    }));
  }
  list1_->setFocus();
}

void DayListEditorWindow::RunModal() {
  setWindowModality(Qt::ApplicationModal);
  exec();
}

QListWidget* DayListEditorWindow::ListOf(DayListSide side) const {
  return side == DayListSide::kHoliday ? list1_ : list2_;
}

bool DayListEditorWindow::Show(const EditorMessage& message) {
  MessageBoxRequest request;
  request.Title = QString::fromStdString(message.Title);
  request.Text = QString::fromStdString(message.Text);
  request.Style = message.Style;
  request.YesCaption = QString::fromStdString(message.YesCaption);
  request.NoCaption = QString::fromStdString(message.NoCaption);
  request.Asker = this;
  return services_.ShowMessage(request) == MessageAnswer::kYes;
}

void DayListEditorWindow::Add(DayListSide side) {
  MaskedDateBox* box = side == DayListSide::kHoliday ? maskEdBox1_ : maskEdBox2_;
  QListWidget* list = ListOf(side);
  const std::string text = box->DateText().toStdString();
  if (AddDay(lists_, side, text, *services_.Today,
             [this](const EditorMessage& m) { return Show(m); })) {
    list->addItem(QString::fromStdString(lists_.Side(side).back().Text));
    list->scrollToBottom();
  }
  list->clearSelection();
}

void DayListEditorWindow::Delete(DayListSide side) {
  QListWidget* list = ListOf(side);
  std::optional<std::size_t> selected;
  const QModelIndexList rows = list->selectionModel()->selectedRows();
  if (!rows.isEmpty()) selected = static_cast<std::size_t>(rows.first().row());
  if (DeleteDay(lists_, side, selected, [this](const EditorMessage& m) { return Show(m); })) {
    delete list->takeItem(static_cast<int>(*selected));
  }
  list->clearSelection();
}

void DayListEditorWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  const SaveOutcome outcome = SaveDayLists(services_.DayListFile, lists_);
  if (!outcome.Saved && Show(SaveFailureMessage(services_.DayListFile, outcome))) {
    // Back to the editor with its lists; closing again tries the save again.
    event->ignore();
    return;
  }
  closed_ = true;
  event->accept();
  done(QDialog::Rejected);
  if (services_.AfterClose) services_.AfterClose();
}

QPoint DayListEditorPlace(const QWidget& openedFrom) {
  const QPoint corner = openedFrom.frameGeometry().topLeft();
  const double dpi = LogicalDpi();
  return PlaceBeside(PixelsToTwips(corner.x(), dpi), PixelsToTwips(corner.y(), dpi));
}

void OpenDayListEditor(const DayListEditorServices& services, QWidget* openedFrom) {
  DayListEditorWindow editor(services, openedFrom);
  editor.Load(openedFrom ? DayListEditorPlace(*openedFrom) : QPoint());
  editor.RunModal();
}

}  // namespace zopaku
