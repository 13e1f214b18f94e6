#include "widgets/colour_chooser.h"

#include <QColorDialog>

namespace zopaku {

QtColourChooser::QtColourChooser(QWidget* parent) : dialog_(new QColorDialog(parent)) {
  dialog_->setObjectName("CommonDialog1");
  // The same dialog on every desktop, so it always opens on the last colour chosen.
  dialog_->setOption(QColorDialog::DontUseNativeDialog);
  dialog_->setModal(true);
}

QtColourChooser::~QtColourChooser() = default;

std::optional<QColor> QtColourChooser::Choose() {
  // A cancelled visit may have left another colour under the cursor.
  dialog_->setCurrentColor(last_);
  if (dialog_->exec() != QDialog::Accepted) return std::nullopt;
  last_ = dialog_->selectedColor();
  return last_;
}

}  // namespace zopaku
