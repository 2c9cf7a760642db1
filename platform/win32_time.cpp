/*
 * Serves both millisecond clocks from one source: a function a test installs through an atomic
 * pointer, or else CLOCK_MONOTONIC cut to 32 bits.
 */
#include "platform/win32_time.h"

#include <atomic>
#include <ctime>

namespace {
std::atomic<Win32ClockSource> g_clockSource{nullptr};

DWORD monotonic_milliseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 5 s and 250000000 ns give 5250 ms.
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms); // keeps the low 32 bits: the clock wraps as the Windows one does
}
} // namespace

DWORD timeGetTime() {
  const Win32ClockSource source = g_clockSource.load();
  return source != nullptr ? source() : monotonic_milliseconds();
}

DWORD GetTickCount() { return timeGetTime(); }

void win32_time_set_source(const Win32ClockSource source) { g_clockSource.store(source); }
