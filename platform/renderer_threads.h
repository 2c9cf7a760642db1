// The software rasteriser's thread count.  Mesa's llvmpipe draws on one
// thread per core unless LP_NUM_THREADS says otherwise.  A frame is finished
// before it is shown, so threads of its own buy the game no frames: eight
// cost two to three times the CPU of one, and one costs more than none,
// where it draws on the game's own thread.  So the game asks for none unless
// the user chose.
#pragma once

// Threads the game asks the software rasteriser for when the user has not set LP_NUM_THREADS.
constexpr int RENDERER_DEFAULT_THREADS = 0;

void platform_choose_renderer_threads(); // sets LP_NUM_THREADS to the default if unset; before any GL context
int platform_renderer_threads();         // the rasteriser's threads in force (0: it draws on the caller's)
