#include "widgets/colour_chooser.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QResizeEvent>
#include <QTimer>

namespace zopaku {

namespace {

// The dialog is drawn unseen in bands of this many pixels.
constexpr int kBandHeight = 32;

}  // namespace

QtColourChooser::QtColourChooser(QWidget* parent) : parent_(parent) {}

QtColourChooser::~QtColourChooser() = default;

QColorDialog* QtColourChooser::Dialog() {
  // Made at its first opening: the options dialog is built hidden at every start, and
  // most starts never choose a colour.
  if (!dialog_) {
    dialog_ = new QColorDialog(parent_);
    dialog_->setObjectName("CommonDialog1");
    // The same dialog on every desktop, so it always opens on the last colour chosen.
    dialog_->setOption(QColorDialog::DontUseNativeDialog);
    dialog_->setModal(true);
  }
  return dialog_;
}

void QtColourChooser::Prepare() {
  QColorDialog* dialog = Dialog();
  if (dialog->isVisible()) return;
  // Lays the hidden dialog out at the size it will open with, then hands each child the
  // size it is waiting for, as its first showing would.
  dialog->ensurePolished();
  dialog->adjustSize();
  if (dialog->layout()) dialog->layout()->activate();
  for (QWidget* child : dialog->findChildren<QWidget*>()) {
    if (!child->testAttribute(Qt::WA_PendingResizeEvent)) continue;
    child->ensurePolished();
    QResizeEvent resized(child->size(), QSize());
    QCoreApplication::sendEvent(child, &resized);
    child->setAttribute(Qt::WA_PendingResizeEvent, false);
  }
  // Then, each a turn of the event loop of its own: the window itself with its icon,
  // and the dialog drawn unseen a band at a time, which leaves its pictures and its
  // glyphs ready for the first showing.
  QTimer::singleShot(0, dialog, [dialog] {
    if (!dialog->isVisible()) dialog->winId();
  });
  for (int top = 0; top < dialog->height(); top += kBandHeight) {
    QTimer::singleShot(0, dialog, [dialog, top] {
      if (dialog->isVisible()) return;
      QImage band(dialog->width(), kBandHeight, QImage::Format_RGB32);
      dialog->render(&band, QPoint(), QRegion(0, top, dialog->width(), kBandHeight));
    });
  }
}

std::optional<QColor> QtColourChooser::Choose() {
  QColorDialog* dialog = Dialog();
  // A cancelled visit may have left another colour under the cursor.
  dialog->setCurrentColor(last_);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  last_ = dialog->selectedColor();
  return last_;
}

}  // namespace zopaku
