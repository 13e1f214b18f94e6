#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;
class QWidget;

namespace zopaku {

// Turns SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) into a call on
// the user-interface thread. The handler itself only writes a byte to a socket pair; a
// notifier reads it and runs `endSession`, which answers whether the program is ending.
// A further signal while the session is ending (for example while a window asks the user
// something on its way out) ends the process at once, by that signal's default action.
// When `endSession` answers that the program stays, the next signal starts over.
//
// The handlers are process-wide: one watch at a time. Destroying it puts back the
// handlers it found.
class SessionEndWatch : public QObject {
  Q_OBJECT

 public:
  explicit SessionEndWatch(std::function<bool()> endSession, QObject* parent = nullptr);
  ~SessionEndWatch() override;

  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;

  // False when the socket pair or the handlers could not be set up; the signals then
  // keep the actions they had.
  bool IsActive() const { return notifier_ != nullptr; }

 private:
  void HandleSignal();

  std::function<bool()> endSession_;
  QSocketNotifier* notifier_ = nullptr;
};

// Closes the program as the main window's close box does: first every modal window, the
// top one first (the holiday editor writes its lists as its close always does), then the
// main window, which saves the settings and closes the other windows. False when a modal
// window stayed open because the user chose to go back to it; the main window then stays
// open too.
bool CloseForSessionEnd(QWidget& mainWindow);

}  // namespace zopaku
