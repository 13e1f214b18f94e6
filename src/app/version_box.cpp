#include "app/version_box.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "widgets/on_screen.h"
#include "widgets/qt_support.h"

namespace zopaku {

namespace {

// The box's client area and controls, in twips.
constexpr int kClientWidth = 3924;
constexpr int kClientHeight = 912;

}  // namespace

QPoint VersionBoxPlace(const QRect& dialogFrame, int boxOuterHeight) {
  return {dialogFrame.left(), dialogFrame.top() - boxOuterHeight};
}

VersionBox::VersionBox(QWidget* optionsDialog)
    : QWidget(optionsDialog, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("ZP_VER");
  setWindowTitle(QString::fromUtf8(kVersionBoxTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(Px(kClientWidth), Px(kClientHeight));

  auto* image = new QLabel(this);
  image->setObjectName("Image1");
  PlaceTwips(image, 120, 120, 384, 384);
  image->setPixmap(QApplication::windowIcon().pixmap(image->size()));
  image->setScaledContents(true);
  SetAccessibleText(image, "ゾパク暦のアイコン");

  auto* name = new QLabel(QString::fromUtf8(kVersionText), this);
  name->setObjectName("Label1");
  PlaceTwips(name, 600, 240, 3132, 252);
  QFont nameFont = TypefaceFont(QString::fromUtf8(kMinchoTypeface));
  nameFont.setPointSizeF(10.2);
  nameFont.setBold(false);
  name->setFont(nameFont);
  QPalette palette = name->palette();
  // Blue, readable on whatever background the desktop's palette gives the box.
  palette.setColor(QPalette::WindowText,
                   TextColourOnPalette(0x00FF0000, palette.color(QPalette::Window)));
  name->setPalette(palette);

  auto* line = new QLabel(QString::fromUtf8("Qt 6 による Linux 版"), this);
  line->setObjectName("Label2");
  PlaceTwips(line, 600, 600, 2292, 252);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  PlaceTwips(ok, 3120, 600, 732, 252);
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  setFocusProxy(ok);
  ok->setFocus();
  ok_ = ok;

  if (optionsDialog) optionsDialog->installEventFilter(this);
}

bool VersionBox::eventFilter(QObject* watched, QEvent* event) {
  // The dialog closing, or being hidden by the program, takes the box along; the dialog
  // minimized hides it only the way the desktop hides a window's transient.
  if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
    close();
  }
  return QWidget::eventFilter(watched, event);
}

void VersionBox::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      ok_->click();
      return;
    case Qt::Key_Escape:
      close();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

VersionBox* OpenVersionBox(QWidget* optionsDialog) {
  // A closed box lingers hidden until the event loop deletes it.
  for (VersionBox* box : optionsDialog->findChildren<VersionBox*>(Qt::FindDirectChildrenOnly)) {
    if (!box->isHidden()) return box;
  }
  return nullptr;
}

VersionBox* ShowVersionBox(QWidget* optionsDialog) {
  if (VersionBox* open = OpenVersionBox(optionsDialog)) {
    BringToFront(open);
    return open;
  }
  auto* box = new VersionBox(optionsDialog);
  // The box's title bar and borders are those the desktop gives the dialog's frame.
  const QRect dialogFrame = optionsDialog->frameGeometry();
  const int frameHeight = dialogFrame.height() - optionsDialog->geometry().height();
  box->move(VersionBoxPlace(dialogFrame, box->height() + frameHeight));
  // Above a dialog near the top of the screen the box would open off it.
  KeepWhollyOnScreen(box);
  box->show();
  box->raise();
  box->activateWindow();
  return box;
}

}  // namespace zopaku
