#pragma once

#include <QColor>
#include <QColorDialog>
#include <QPointer>
#include <optional>

class QWidget;

namespace zopaku {

// Asks the user for a colour. Each options dialog owns one chooser for its whole life.
class ColourChooser {
 public:
  virtual ~ColourChooser() = default;

  // Opens the chooser modal and waits. The chosen colour, or nullopt when the user
  // cancelled.
  virtual std::optional<QColor> Choose() = 0;
};

// The toolkit's colour dialog. It is never handed a colour to start from: each time it
// opens on the colour last chosen in it, white before the first choice. Cancelling does
// not move that colour.
class QtColourChooser : public ColourChooser {
 public:
  explicit QtColourChooser(QWidget* parent);
  ~QtColourChooser() override;

  std::optional<QColor> Choose() override;

  // The dialog, made on first use.
  QColorDialog* Dialog();

 private:
  QWidget* parent_;
  QPointer<QColorDialog> dialog_;  // owned by the parent widget
  QColor last_ = Qt::white;
};

}  // namespace zopaku
