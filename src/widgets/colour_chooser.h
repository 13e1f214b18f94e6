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

  // Does the costly part of the first opening ahead, while the program is idle.
  virtual void Prepare() {}
};

// The toolkit's colour dialog. It is never handed a colour to start from: each time it
// opens on the colour last chosen in it, white before the first choice. Cancelling does
// not move that colour.
class QtColourChooser : public ColourChooser {
 public:
  explicit QtColourChooser(QWidget* parent);
  ~QtColourChooser() override;

  std::optional<QColor> Choose() override;
  // Makes the dialog and lays it out unseen: its hue and saturation picture is computed
  // pixel by pixel when it first gets its size, which would hold up its first opening.
  void Prepare() override;

  // The dialog, made on first use.
  QColorDialog* Dialog();

 private:
  QWidget* parent_;
  QPointer<QColorDialog> dialog_;  // owned by the parent widget
  QColor last_ = Qt::white;
};

}  // namespace zopaku
