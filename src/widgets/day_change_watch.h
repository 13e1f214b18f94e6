#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace zopaku {

// Tells when today's date may have changed: at the next local midnight, and, where the
// system says so (Linux), at once when the clock is set or the machine wakes from sleep.
// It wakes the program for nothing else: one timer runs to the next midnight and is set
// again after each notice.
class DayChangeWatch : public QObject {
  Q_OBJECT

 public:
  explicit DayChangeWatch(QObject* parent = nullptr);
  ~DayChangeWatch() override;

  DayChangeWatch(const DayChangeWatch&) = delete;
  DayChangeWatch& operator=(const DayChangeWatch&) = delete;

  // Milliseconds from `now` to just after the next local midnight.
  static qint64 MsecsToNextMidnight(const QDateTime& now);

  // The timer to the next midnight, for tests.
  const QTimer& MidnightTimer() const { return midnight_; }
  // Whether the system's notice of a set clock or a wake from sleep is watched.
  bool WatchesClockChanges() const { return clockNotice_ != nullptr; }

 signals:
  // Midnight has passed, the clock was set, or the machine woke: the date may be another.
  void MayHaveChanged();

 private:
  void ArmMidnight();
  bool ArmClockNotice();
  void HandleClockNotice();
  void Notify();

  QTimer midnight_;
  int clockFd_ = -1;
  QSocketNotifier* clockNotice_ = nullptr;
};

}  // namespace zopaku
