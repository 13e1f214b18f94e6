#include "app/session_end.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <array>
#include <cerrno>
#include <csignal>

namespace zopaku {

namespace {

constexpr std::array<int, 3> kSessionSignals = {SIGTERM, SIGHUP, SIGINT};

// A signal handler reaches only process-wide state; these are touched by nothing else but
// the one watch that owns them.
int gSignalSockets[2] = {-1, -1};  // [0] written by the handler, [1] read by the notifier
volatile std::sig_atomic_t gEnding = 0;
std::array<struct sigaction, kSessionSignals.size()> gPreviousActions{};

// Only async-signal-safe calls in here.
extern "C" void OnSessionSignal(int signal) {
  if (gEnding) {
    // Asked again while ending: the default action ends the process when this returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  gEnding = 1;
  const int savedErrno = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(gSignalSockets[0], &byte, 1);
  errno = savedErrno;
}

void CloseSockets() {
  for (int& fd : gSignalSockets) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace

SessionEndWatch::SessionEndWatch(std::function<bool()> endSession, QObject* parent)
    : QObject(parent), endSession_(std::move(endSession)) {
  if (gSignalSockets[0] >= 0) return;  // another watch holds the signals
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, gSignalSockets) != 0) {
    gSignalSockets[0] = gSignalSockets[1] = -1;
    return;
  }
  gEnding = 0;
  struct sigaction action {};
  action.sa_handler = OnSessionSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSessionSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSessionSignals.size(); ++i) {
    if (::sigaction(kSessionSignals[i], &action, &gPreviousActions[i]) != 0) {
      for (std::size_t j = 0; j < i; ++j)
        ::sigaction(kSessionSignals[j], &gPreviousActions[j], nullptr);
      CloseSockets();
      return;
    }
  }
  notifier_ = new QSocketNotifier(gSignalSockets[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SessionEndWatch::HandleSignal);
}

SessionEndWatch::~SessionEndWatch() {
  if (!notifier_) return;
  delete notifier_;
  for (std::size_t i = 0; i < kSessionSignals.size(); ++i)
    ::sigaction(kSessionSignals[i], &gPreviousActions[i], nullptr);
  CloseSockets();
  gEnding = 0;
}

void SessionEndWatch::HandleSignal() {
  char bytes[16];
  while (::read(gSignalSockets[1], bytes, sizeof bytes) > 0) {
  }
  notifier_->setEnabled(false);
  const bool ending = endSession_ && endSession_();
  if (ending) return;
  gEnding = 0;
  notifier_->setEnabled(true);
}

bool CloseForSessionEnd(QWidget& mainWindow) {
  // Modal windows run event loops of their own inside the windows below them; each is
  // closed before the window it blocks, so the main window's close finds them gone.
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (modal == &mainWindow) break;
    if (!modal->close() || QApplication::activeModalWidget() == modal) return false;
  }
  mainWindow.close();
  return !mainWindow.isVisible();
}

}  // namespace zopaku
