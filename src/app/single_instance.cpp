#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace zopaku {

namespace {

// The address of an abstract socket: a leading zero byte, then the name.
socklen_t AbstractAddress(const QByteArray& name, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::size_t length = std::min<std::size_t>(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.constData(), length);
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), name_(MeetingName(folder)) {
  // The lock is on the folder itself: nothing is written beside the user's files, and the
  // lock ends with the process that holds it.
  lockFd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    first_ = errno != EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    if (!first_) return;
  }
  // Without the socket the calendar still runs; later starts then wait and give up.
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return;
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name_, address);
  if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      ::listen(listenFd_, 8) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return;
  }
  requests_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
  connect(requests_, &QSocketNotifier::activated, this, &SingleInstance::AcceptRequests);
}

SingleInstance::~SingleInstance() {
  delete requests_;
  if (listenFd_ >= 0) ::close(listenFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SingleInstance::AcceptRequests() {
  while (true) {
    const int peer = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) return;
    // Anyone may reach an abstract socket; only the same user's start is heard.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    const bool sameUser = ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
                          credentials.uid == ::getuid();
    ::close(peer);
    if (sameUser) emit FrontRequested();
  }
}

bool SingleInstance::AskFirstToFront(int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  sockaddr_un address;
  const socklen_t length = AbstractAddress(name_, address);
  while (true) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return false;
    const bool reached =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(socket);
    if (reached) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);  // the running calendar holds the lock but does not listen yet
  }
}

QByteArray SingleInstance::MeetingName(const QString& folder) {
  const QByteArray hash =
      QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex();
  return "zopaku-" + QByteArray::number(::getuid()) + "-" + hash.left(32);
}

}  // namespace zopaku
