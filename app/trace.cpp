/*
 * Writes printf-style diagnostics, one line each, to standard error, but only when WENDMOOR_TRACE
 * starts with '1'. The variable is read once, on the first call.
 */
#include "app/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
bool trace_enabled() {
  static const bool enabled = [] {
    const char* const value = std::getenv("WENDMOOR_TRACE");
    return value != nullptr && value[0] == '1';
  }();
  return enabled;
}
} // namespace

void trace(const char* const format, ...) {
  if (!trace_enabled()) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
