#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace zopaku {

// A date box that holds a month and a day in the fixed form " ##月##日": a blank, two
// digit places, "月", two digit places, "日". Only digits go in, and only into the four
// digit places; a place not typed into holds a blank. Full-width digits, as a Japanese
// input method gives them, are taken as the digits they are.
class MaskedDateBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit MaskedDateBox(QWidget* parent = nullptr);

  // Always seven characters with the fixed ones and the blanks: "   月  日" when empty,
  // " 12月25日" after typing 1, 2, 2, 5. (QLineEdit::text() would leave out the blanks.)
  QString DateText() const;

  // Puts the digits of the clipboard's text into the digit places from the cursor on;
  // everything else in it is dropped.
  void PasteDigits(QClipboard::Mode mode = QClipboard::Clipboard);

 signals:
  // Enter or Return was pressed in the box, whatever it holds.
  void EnterPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// The digits of a text as ASCII digits, full-width ones converted, all else dropped.
QString DateBoxDigits(const QString& text);

}  // namespace zopaku
