#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace zopaku {

// The program's message boxes. The numbers are the styles the program's messages name:
// an icon plus a set of buttons.
enum class MessageBoxStyle {
  kPlain = 0,      // no icon, OK
  kWarning = 48,   // exclamation icon, OK
  kQuestion = 36,  // question icon, Yes and No
  // Exclamation icon, Yes and No buttons under the captions of the request.
  kWarningChoice = 52,
};

// The answers a box gives, by the button pressed.
enum class MessageAnswer {
  kOk = 1,
  kYes = 6,
  kNo = 7,
};

struct MessageBoxRequest {
  QString Title;
  QString Text;  // CR, LF CR and CR LF each stand for one line break
  MessageBoxStyle Style = MessageBoxStyle::kPlain;
  // Captions of the two buttons of kWarningChoice. The Yes button is the default and
  // the answer when the box is closed without a choice, so it should be the safe one.
  QString YesCaption;
  QString NoCaption;
  // The window that asks: the box is transient for it and opens centred over it. None
  // (at start-up, before any window) centres the box on the screen.
  QPointer<QWidget> Asker = nullptr;
};

// A warning with an OK button under the program's title, asked by `asker`.
MessageBoxRequest WarningRequest(QWidget* asker, const std::string& text);

// Shows a box and gives its answer. Windows take one of these so that tests can answer.
using MessageBoxSeam = std::function<MessageAnswer(const MessageBoxRequest&)>;

// The text of a message with each CR, LF CR or CR LF made one line break.
QString MessageBoxLines(const QString& text);

// A real box, modal over the whole program, with Japanese button captions, transient for
// the window that asks and wholly on the screen.
MessageAnswer ShowMessageBox(const MessageBoxRequest& request);

}  // namespace zopaku
