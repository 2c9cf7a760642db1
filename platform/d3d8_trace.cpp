#include "platform/d3d8_trace.h"
#include "platform/d3d8_hooks.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
// Kept whether or not tracing is on: a caller that fails can say why.
thread_local char t_lastTrace[1024] = "";
} // namespace

void d3d8_trace(const char* const format, ...) {
  static const bool enabled = [] {
    const char* const value = std::getenv("WENDMOOR_TRACE");
    return value != nullptr && value[0] == '1';
  }();
  va_list args;
  va_start(args, format);
  std::vsnprintf(t_lastTrace, sizeof t_lastTrace, format, args);
  va_end(args);
  if (!enabled) return;
  std::fprintf(stderr, "%s\n", t_lastTrace);
}

const char* d3d8_last_trace() { return t_lastTrace; }

void d3d8_clear_last_trace() { t_lastTrace[0] = '\0'; }
