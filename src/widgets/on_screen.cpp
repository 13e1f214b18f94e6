/*
 * Fits a window, frame included, onto the screens' available areas. The frame margins are the
 * differences between frameGeometry and geometry, borrowed from another shown window while the
 * window itself has no frame yet. KeepWhollyOnScreen builds the outer rectangle, hands it with the
 * screen areas to FitWhollyOnScreen, then turns the result back into an inner size and a frame
 * position. On Wayland only the size is changed.
 */
#include "widgets/on_screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zopaku {

namespace {

QMargins FrameOf(const QWidget* window) {
  const QRect inner = window->geometry();
  // Before the window manager frames a window both rectangles coincide, giving zero margins.
  const QRect outer = window->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

bool PlatformPlacesWindows() {
  // A prefix test, so every platform name beginning with "wayland" counts.
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::vector<PixelRect> AvailableScreenAreas() {
  std::vector<PixelRect> areas;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.x(), area.y(), area.width(), area.height()});
  }
  return areas;
}

QMargins KnownWindowFrame() {
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window->isMinimized()) continue;
    const QMargins frame = FrameOf(window);
    // A window with a zero frame is passed over for the next visible one.
    if (!frame.isNull()) return frame;
  }
  return {};
}

void KeepWhollyOnScreen(QWidget* window) {
  const QMargins frame = window->isVisible() ? FrameOf(window) : KnownWindowFrame();
  const QRect inner = window->geometry();
  // A window's place is that of its frame's top-left corner, shown or not.
  QRect outer(window->pos(), inner.size().grownBy(frame));
  std::vector<PixelRect> screens;
  const bool places = PlatformPlacesWindows();
  if (places) {
    screens = AvailableScreenAreas();
  } else if (const QScreen* screen = window->screen()) {
    // The window's place is the compositor's; only its size must fit the screen.
    const QRect area = screen->availableGeometry();
    screens.push_back({area.x(), area.y(), area.width(), area.height()});
    // The outer rectangle is put at the screen's corner so the fit can change only the size, never
    // a position the program cannot learn.
    outer.moveTopLeft(area.topLeft());
  }
  const PixelRect fitted =
      FitWhollyOnScreen({outer.x(), outer.y(), outer.width(), outer.height()}, screens);
  // The frame is taken off again: a fitted 1000×700 with margins 8, 30, 8, 8 gives an inner
  // 984×662; at least 1 on each side.
  const QSize size(std::max(1, fitted.Width - frame.left() - frame.right()),
                   std::max(1, fitted.Height - frame.top() - frame.bottom()));
  if (size != inner.size()) {
    // The minimum is lowered first, or the resize would be held at the old minimum size.
    window->setMinimumSize(window->minimumSize().boundedTo(size));
    window->resize(size);
  }
  // Moved only where the program places windows and the fitted corner differs from the current
  // one.
  if (places && (fitted.Left != outer.x() || fitted.Top != outer.y())) {
    window->move(fitted.Left, fitted.Top);
  }
}

}  // namespace zopaku
