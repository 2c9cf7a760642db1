/*
 * Applies the heap limits from the header to glibc's allocator once per process, and trims free
 * heap pages when asked; other C libraries do nothing.
 */
#include "platform/frame_memory.h"

#include <cstdlib>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void platform_keep_frame_memory() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] {
    mallopt(M_TRIM_THRESHOLD, HEAP_TOP_KEPT_BYTES);
    mallopt(M_MMAP_THRESHOLD, HEAP_MAPPED_FROM_BYTES);
  });
#endif
}

void platform_give_back_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}
