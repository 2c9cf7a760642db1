// What the C library's allocator keeps of the memory a frame frees.  The
// software rasteriser takes a few MB at the top of the heap while it draws a
// frame and frees them at its end; glibc hands such a top back to the system
// once it passes a threshold that it lowers and raises as it goes (as low as
// 128 KB), so in some runs every frame faulted the same pages in again, up to
// half again the frame's CPU.
#pragma once

// Free memory below HEAP_TOP_KEPT_BYTES stays at the top of the heap, and
// blocks under HEAP_MAPPED_FROM_BYTES come from the heap, not maps of their own.
constexpr int HEAP_TOP_KEPT_BYTES = 16 << 20;
constexpr int HEAP_MAPPED_FROM_BYTES = 4 << 20;

void platform_keep_frame_memory(); // sets both for the process, once; before the first device
// Hands every whole free page of the heap back to the system: where a large
// stretch of work ends and frees what it held (the front end before a match,
// the match after it), what it leaves stays in the process otherwise.
void platform_give_back_free_memory();
