#include "platform/renderer_threads.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Only Mesa's software rasterisers read LP_NUM_THREADS, so setting it leaves
// a hardware driver as it was.  It is read when the driver's screen is made,
// hence before the first GL context.  A value the user set is replaced: a
// rasteriser thread corrupts the heap now and then (see the header).
void platform_choose_renderer_threads() {
  char value[16];
  std::snprintf(value, sizeof value, "%d", RENDERER_THREADS);
  setenv("LP_NUM_THREADS", value, 1);
}

int platform_renderer_threads() {
  const char* const text = std::getenv("LP_NUM_THREADS");
  if (text != nullptr && *text != '\0') {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno == 0 && *end == '\0' && v >= 0 && v <= 1024) return static_cast<int>(v < 32 ? v : 32);
  }
  // llvmpipe's own choice: one a core, at most 32, none on one core.
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 1 ? static_cast<int>(cores < 32 ? cores : 32) : 0;
}
