#include "platform/d3d8_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void d3d8_trace(const char* const format, ...) {
  static const bool enabled = [] {
    const char* const value = std::getenv("WENDMOOR_TRACE");
    return value != nullptr && value[0] == '1';
  }();
  if (!enabled) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}
