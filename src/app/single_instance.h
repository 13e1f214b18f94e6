#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace zopaku {

// One running calendar per program folder, since they share its files. The first start
// holds a lock on the folder for as long as its process lives (the system drops it when
// the process ends, a crash included) and listens for later starts; a later start in
// the same folder asks that one to come to the front, and ends. A copy of the program in
// another folder has files of its own and runs beside it.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // Tries to become the running calendar of `folder`. Where the folder cannot be locked
  // at all, the start counts as the first: the calendar runs rather than not at all.
  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsFirst() const { return first_; }

  // For a later start: asks the running calendar to come to the front, waiting at most
  // `timeoutMs` for it to listen (it may be starting too); false when it was not reached.
  bool AskFirstToFront(int timeoutMs = 5000) const;

  // Where starts of this user in the same folder meet: a socket name of its own for
  // each user and folder, in the system's abstract socket space (no file to leave
  // behind).
  static QByteArray MeetingName(const QString& folder);

 signals:
  // A later start of the same user in the folder asked this calendar to come forward.
  void FrontRequested();

 private:
  void AcceptRequests();

  QByteArray name_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  bool first_ = true;
  QSocketNotifier* requests_ = nullptr;
};

}  // namespace zopaku
