#pragma once

#include <time.h>

// Milliseconds for the process-timing tools: a time as read, and the monotonic clock now.
inline double Ms(const timespec& t) { return t.tv_sec * 1e3 + t.tv_nsec / 1e6; }

inline double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return Ms(t);
}
