/*
 * Shows the program's message boxes through QMessageBox: the request's style picks the icon and
 * buttons, and the pressed button becomes a MessageAnswer. WarningRequest fills in a request for a
 * warning with OK under the program's title.
 */
#include "widgets/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "model/program_files.h"
#include "widgets/qt_support.h"

namespace zopaku {

QString MessageBoxLines(const QString& text) {
  QString lines = text;
  // CR LF is replaced before a lone CR. Otherwise "a\r\nb" would become "a\n\nb", two breaks
  // instead of one.
  lines.replace("\r\n", "\n").replace("\n\r", "\n").replace('\r', '\n');
  return lines;
}

MessageAnswer ShowMessageBox(const MessageBoxRequest& request) {
  // A box with a parent is a transient of the parent's window, which the desktop keeps
  // above it; Qt centres it over that window and keeps it on the screen.
  QWidget* asker = request.Asker ? request.Asker->window() : nullptr;
  // The box's parent is the asker's top-level window, not the asking widget itself.
  QMessageBox box(asker);
  box.setWindowTitle(request.Title);
  box.setText(MessageBoxLines(request.Text));
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);

  auto addButton = [&box](const char* caption, QMessageBox::ButtonRole role) {
    return box.addButton(QString::fromUtf8(caption), role);
  };
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (request.Style) {
    case MessageBoxStyle::kPlain:
    case MessageBoxStyle::kWarning:
      box.setIcon(request.Style == MessageBoxStyle::kWarning ? QMessageBox::Warning
                                                             : QMessageBox::NoIcon);
      box.setDefaultButton(addButton("OK", QMessageBox::AcceptRole));
      box.exec();
      // An OK box answers kOk however it is closed.
      return MessageAnswer::kOk;
    case MessageBoxStyle::kQuestion:
      box.setIcon(QMessageBox::Question);
      yes = addButton("はい(&Y)", QMessageBox::YesRole);
      no = addButton("いいえ(&N)", QMessageBox::NoRole);
      box.setDefaultButton(yes);
      box.setEscapeButton(no);
      break;
    case MessageBoxStyle::kWarningChoice:
      box.setIcon(QMessageBox::Warning);
      yes = box.addButton(request.YesCaption, QMessageBox::YesRole);
      no = box.addButton(request.NoCaption, QMessageBox::NoRole);
      box.setDefaultButton(yes);
      // Here Escape answers Yes, the default, while in kQuestion it answers No.
      box.setEscapeButton(yes);
      break;
  }
  box.exec();
  // Only the No button gives kNo, and any other way the box ends gives kYes.
  return box.clickedButton() == no ? MessageAnswer::kNo : MessageAnswer::kYes;
}

MessageBoxRequest WarningRequest(QWidget* asker, const std::string& text) {
  MessageBoxRequest request;
  request.Title = QtText(kProgramTitle);
  request.Text = QString::fromStdString(text);
  request.Style = MessageBoxStyle::kWarning;
  request.Asker = asker;
  return request;
}

}  // namespace zopaku
