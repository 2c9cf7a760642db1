// The software rasteriser's thread count.  Mesa's llvmpipe draws on one
// thread per core unless LP_NUM_THREADS says otherwise; on a machine it
// shares, those threads cost two to three times the CPU of one for no
// better frame rate, so the game asks for fewer unless the user chose.
#pragma once

// Threads the game asks the software rasteriser for when the user has not set LP_NUM_THREADS.
constexpr int RENDERER_DEFAULT_THREADS = 1;

void platform_choose_renderer_threads(); // sets LP_NUM_THREADS to the default if unset; before any GL context
int platform_renderer_threads();         // the rasteriser's threads in force (0: it draws on the caller's)
