#include "editor/masked_date_box.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace zopaku {

namespace {

// A literal blank, two optional digits, "月", two optional digits, "日"; a blank shows
// where no digit was typed.
constexpr const char* kDateMask = " 00月00日; ";

}  // namespace

QString DateBoxDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      digits += c;
    } else if (c >= u'０' && c <= u'９') {
      digits += QChar(u'0' + (c.unicode() - u'０'));
    }
  }
  return digits;
}

MaskedDateBox::MaskedDateBox(QWidget* parent) : QLineEdit(parent) {
  setInputMask(QString::fromUtf8(kDateMask));
  setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
  // A drop would bypass the digit filter.
  setAcceptDrops(false);
}

QString MaskedDateBox::DateText() const {
  // The mask's blank is a real blank, so the shown text is the full form.
  return displayText();
}

void MaskedDateBox::PasteDigits(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString digits = DateBoxDigits(QApplication::clipboard()->text(mode));
  if (!digits.isEmpty()) insert(digits);
}

void MaskedDateBox::keyPressEvent(QKeyEvent* event) {
  // The mask would let Enter through only for a complete date; the window decides what
  // Enter does with any text.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    emit EnterPressed();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    PasteDigits();
    event->accept();
    return;
  }
  const QString text = event->text();
  const bool printable = !text.isEmpty() && text.at(0).isPrint();
  if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // The mask alone would take any Unicode digit; only 0-9 (or their full-width forms)
    // go in, and other characters do nothing.
    const QString digits = DateBoxDigits(text);
    if (!digits.isEmpty()) insert(digits);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void MaskedDateBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString digits = DateBoxDigits(event->commitString());
  if (!digits.isEmpty()) insert(digits);
  event->accept();
}

void MaskedDateBox::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  // A click behind the digits typed so far puts the cursor on the first blank digit place,
  // so that typing fills the date from where it is still missing.
  if (event->button() != Qt::LeftButton || hasSelectedText()) return;
  const QString shown = displayText();
  for (const int place : {1, 2, 4, 5}) {
    if (shown.at(place) == u' ') {
      if (cursorPosition() > place) setCursorPosition(place);
      return;
    }
  }
}

void MaskedDateBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
    PasteDigits(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void MaskedDateBox::contextMenuEvent(QContextMenuEvent* event) {
  // A menu of its own: the standard one pastes any text through the mask.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [menu](const char* caption, bool enabled, auto slot) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, slot);
    return action;
  };
  const bool editable = !isReadOnly();
  const bool selected = hasSelectedText();
  add("元に戻す(&U)", editable && isUndoAvailable(), [this] { undo(); });
  menu->addSeparator();
  add("切り取り(&T)", editable && selected, [this] { cut(); });
  add("コピー(&C)", selected, [this] { copy(); });
  add("貼り付け(&P)", editable && !DateBoxDigits(QApplication::clipboard()->text()).isEmpty(),
      [this] { PasteDigits(); });
  add("削除(&D)", editable && selected, [this] { del(); });
  menu->addSeparator();
  add("すべて選択(&A)", !displayText().isEmpty(), [this] { selectAll(); });
  menu->popup(event->globalPos());
}

}  // namespace zopaku
