// Presses one key on the X display and reports how long the window it opens takes to
// settle: the wall time from the key press to the last drawing into any window mapped
// after the press, and the CPU time the program used in that span (its own process
// clock, all threads).
//
//   window_settle PID KEY [QUIET_MS]
//
// KEY is a key name as X spells it, with optional modifiers: "F1", "space", "alt+o",
// "ctrl+Page_Down". The key goes to the window that has the input focus. The window is
// settled once nothing has been drawn into it for QUIET_MS (300 unless given).
// Prints "<settled ms> <CPU ms> <window id>"; exits 1 when no window is mapped within 5 s.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "clock_ms.h"

namespace {

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return Ms(t);
}

// The key codes to hold down, modifiers first, for a name such as "ctrl+Page_Down".
std::vector<KeyCode> KeyCodes(Display* display, const std::string& keys) {
  std::vector<KeyCode> codes;
  std::size_t from = 0;
  while (true) {
    const std::size_t plus = keys.find('+', from);
    std::string name =
        keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    if (name == "alt") name = "Alt_L";
    if (name == "ctrl") name = "Control_L";
    if (name == "shift") name = "Shift_L";
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (code == 0) {
      std::fprintf(stderr, "window_settle: no key %s\n", name.c_str());
      std::exit(2);
    }
    codes.push_back(code);
    if (plus == std::string::npos) break;
    from = plus + 1;
  }
  return codes;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PID KEY [QUIET_MS]\n", argv[0]);
    return 2;
  }
  const int pid = std::atoi(argv[1]);
  const double quietMs = argc > 3 ? std::atof(argv[3]) : 300.0;
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0;
  int damageError = 0;
  if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "window_settle: no display with the DAMAGE extension\n");
    return 2;
  }
  clockid_t cpuClock{};
  if (clock_getcpuclockid(pid, &cpuClock) != 0) {
    std::fprintf(stderr, "window_settle: no process %d\n", pid);
    return 2;
  }

  // Every top-level window, present or made later, reports what is drawn into it, so a
  // window that draws the moment it is mapped is not missed.
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(display, root, &parent, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i)
    XDamageCreate(display, children[i], XDamageReportRawRectangles);
  if (children) XFree(children);
  XSync(display, False);
  while (XPending(display)) {
    XEvent discard;
    XNextEvent(display, &discard);
  }

  const std::vector<KeyCode> codes = KeyCodes(display, argv[2]);
  const double start = Now();
  const double cpuStart = CpuMs(cpuClock);
  for (KeyCode code : codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it)
    XTestFakeKeyEvent(display, *it, False, CurrentTime);
  XFlush(display);

  std::set<Window> mapped;
  double lastDraw = -1;
  double lastCpu = -1;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (true) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
      } else if (event.type == MapNotify && event.xmap.event == root &&
                 !event.xmap.override_redirect) {
        mapped.insert(event.xmap.window);
      } else if (event.type == damageEvent + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (mapped.count(damage.drawable)) {
          lastDraw = Now();
          lastCpu = CpuMs(cpuClock);
        }
      }
    }
    const double now = Now();
    if (lastDraw >= 0 && now - lastDraw >= quietMs) break;
    if (lastDraw < 0 && now - start > 5000) {
      std::fprintf(stderr, "window_settle: no window was mapped and drawn after %s\n", argv[2]);
      return 1;
    }
    poll(&fd, 1, 5);
  }
  std::printf("%.2f %.2f 0x%lx\n", lastDraw - start, lastCpu - cpuStart, *mapped.begin());
  XCloseDisplay(display);
  return 0;
}
