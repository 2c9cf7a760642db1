// Diagnostics of the Direct3D stand-in: silent unless WENDMOOR_TRACE=1, as the
// game's own trace.  The platform layer sits below the game, so it has its own.
#pragma once

void d3d8_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
