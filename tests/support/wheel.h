#pragma once

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace zopaku {

// Turns the wheel by an angle (eighths of a degree; positive away from the user) over the
// middle of a widget. (An event sent this way goes to that widget only, not on to its
// parents as one from the window system would.)
inline void TurnWheel(QWidget* over, int angle) {
  const QPointF local = over->rect().center();
  QWheelEvent event(local, over->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(over, &event);
}

}  // namespace zopaku
