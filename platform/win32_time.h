// The multimedia and system millisecond clocks.
#pragma once

#include "platform/win32_types.h"

// Milliseconds of the system's monotonic clock (since boot), wrapping at 2^32
// as on Windows; callers take differences in unsigned 32-bit arithmetic.
DWORD timeGetTime();
DWORD GetTickCount();

// Lets a test drive the clock: while a source is set, timeGetTime and
// GetTickCount return what it returns.  Null restores the system clock.
using Win32ClockSource = DWORD (*)();
void win32_time_set_source(Win32ClockSource source);
