#pragma once

// Runs a piece of test code in a child process that the alarm clock ends after a bound,
// so a read that would block or run away fails the test instead of hanging the suite.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace zopaku {

// The child's exit code (what body gives, 0 to 255), or unset when the child did not end
// by itself within seconds (killed by the alarm or a crash).
inline std::optional<int> RunBounded(const std::function<int()>& body, unsigned seconds = 10) {
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::alarm(seconds);
    ::_exit(body());
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace zopaku
