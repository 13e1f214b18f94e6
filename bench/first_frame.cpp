// Starts a program on the X display and reports when its first top-level window is
// mapped: the wall time from start, the CPU time the program had used by then (its own
// process clock, all threads), and its peak resident memory once it has settled.
//
//   first_frame SETTLE_MS PROGRAM [ARGS...]
//
// Prints "<ms to first window> <CPU ms at first window> <peak RSS KiB>" and ends the
// program with SIGTERM after SETTLE_MS. Exits 1 when no window appears within 20 s.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "clock_ms.h"

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const int settleMs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "first_frame: cannot open the display\n");
    return 2;
  }
  // Every window mapped on the root is reported, as it happens; no polling.
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  clockid_t cpuClock{};
  if (pid < 0 || clock_getcpuclockid(pid, &cpuClock) != 0) return 2;

  double shownMs = -1;
  double cpuMs = -1;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  while (shownMs < 0) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
        timespec cpu{};
        clock_gettime(cpuClock, &cpu);
        shownMs = Now() - start;
        cpuMs = Ms(cpu);
        break;
      }
    }
    if (shownMs >= 0) break;
    if (Now() - start > 20000 || waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "first_frame: %s showed no window\n", argv[2]);
      kill(pid, SIGKILL);
      return 1;
    }
    poll(&fd, 1, 100);
  }

  usleep(static_cast<useconds_t>(settleMs) * 1000);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::printf("%.2f %.2f %ld\n", shownMs, cpuMs, usage.ru_maxrss);
  XCloseDisplay(display);
  return 0;
}
