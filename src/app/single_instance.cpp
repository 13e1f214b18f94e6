#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cerrno>

namespace zopaku {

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
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A meeting point left by a calendar that was killed; no running one uses it, since this
  // one holds the lock.
  QLocalServer::removeServer(name_);
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* later = server_->nextPendingConnection()) {
      connect(later, &QLocalSocket::disconnected, later, &QObject::deleteLater);
      later->disconnectFromServer();
      emit FrontRequested();
    }
  });
  server_->listen(name_);  // without it the calendar still runs; later starts then wait
}

SingleInstance::~SingleInstance() {
  delete server_;
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstance::AskFirstToFront(int timeoutMs) const {
  const QDeadlineTimer deadline(timeoutMs);
  QLocalSocket socket;
  while (true) {
    socket.connectToServer(name_);
    if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) {
      socket.disconnectFromServer();
      return true;
    }
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);  // the running calendar holds the lock but does not listen yet
  }
}

QString SingleInstance::MeetingName(const QString& folder) {
  const QByteArray hash =
      QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex();
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString name = QStringLiteral("zopaku-") + QString::fromLatin1(hash.left(32));
  return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

}  // namespace zopaku
