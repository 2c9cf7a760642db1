// The software rasteriser's thread count.  Mesa's llvmpipe draws on one
// thread per core unless LP_NUM_THREADS says otherwise.  The game always asks
// for none, so it draws on the game's own thread:
// - with threads of its own, llvmpipe's rasteriser thread can still be inside
//   the unlock of a finished scene's fence when the game's thread, seeing the
//   scene done without taking that lock, frees the fence: a write into freed
//   heap that corrupts malloc's lists and aborts the game some frames later;
// - a frame is finished before it is shown, so such threads buy no frames,
//   while eight cost two to three times the CPU of one, and one more than none.
#pragma once

// Threads the game has the software rasteriser draw on, whatever LP_NUM_THREADS said.
constexpr int RENDERER_THREADS = 0;

void platform_choose_renderer_threads(); // sets LP_NUM_THREADS to RENDERER_THREADS; before any GL context
int platform_renderer_threads();         // the rasteriser's threads in force (0: it draws on the caller's)
