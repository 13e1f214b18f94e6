#include "widgets/day_change_watch.h"

#include <QSocketNotifier>
#include <QTimeZone>
#include <algorithm>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

namespace zopaku {

namespace {

// Past midnight by this much, so the date read then is surely the new one.
constexpr qint64 kAfterMidnightMsecs = 200;

}  // namespace

DayChangeWatch::DayChangeWatch(QObject* parent) : QObject(parent) {
  midnight_.setSingleShot(true);
  // Qt's coarse timers may fire minutes late on a day-long interval.
  midnight_.setTimerType(Qt::PreciseTimer);
  connect(&midnight_, &QTimer::timeout, this, &DayChangeWatch::Notify);
  ArmMidnight();
#ifdef __linux__
  // A timer on the wall clock that never expires, made only for its cancellation: the
  // kernel cancels it when the clock is set and when the machine resumes from sleep.
  // The midnight timer counts on a clock that stands still during sleep, so the wake
  // notice is what keeps it true.
  clockFd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (clockFd_ >= 0 && ArmClockNotice()) {
    clockNotice_ = new QSocketNotifier(clockFd_, QSocketNotifier::Read, this);
    connect(clockNotice_, &QSocketNotifier::activated, this, &DayChangeWatch::HandleClockNotice);
  }
#endif
}

DayChangeWatch::~DayChangeWatch() {
#ifdef __linux__
  delete clockNotice_;
  if (clockFd_ >= 0) ::close(clockFd_);
#endif
}

qint64 DayChangeWatch::MsecsToNextMidnight(const QDateTime& now) {
  const QDate tomorrow = now.date().addDays(1);
  const QDateTime midnight = now.timeSpec() == Qt::TimeZone
                                 ? tomorrow.startOfDay(now.timeZone())
                                 : tomorrow.startOfDay(now.timeSpec(), now.offsetFromUtc());
  return std::max<qint64>(now.msecsTo(midnight), 0) + kAfterMidnightMsecs;
}

void DayChangeWatch::ArmMidnight() {
  // Never more than a day and a little: a day of 25 hours fits in the timer's int.
  midnight_.start(static_cast<int>(std::min<qint64>(
      MsecsToNextMidnight(QDateTime::currentDateTime()), qint64{26} * 60 * 60 * 1000)));
}

bool DayChangeWatch::ArmClockNotice() {
#ifdef __linux__
  itimerspec never{};
  never.it_value.tv_sec = 253402300799;  // the last second of the year 9999
  return ::timerfd_settime(clockFd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never,
                           nullptr) == 0;
#else
  return false;
#endif
}

void DayChangeWatch::HandleClockNotice() {
#ifdef __linux__
  std::uint64_t expirations = 0;
  // A cancelled timer reads as ECANCELED once; it is set again for the next notice.
  const ssize_t got = ::read(clockFd_, &expirations, sizeof expirations);
  if (got < 0 && errno == EAGAIN) return;  // nothing to tell after all
  if ((got < 0 && errno != ECANCELED) || !ArmClockNotice()) {
    clockNotice_->setEnabled(false);  // no further notices, and no busy loop
  }
#endif
  Notify();
}

void DayChangeWatch::Notify() {
  ArmMidnight();
  emit MayHaveChanged();
}

}  // namespace zopaku
