// The one debug-trace operation.  Diagnostics carry a subsystem tag in their
// text ("SOUND:", "[FE] :", "[GAME]" ...).  Release builds write nothing;
// setting WENDMOOR_TRACE=1 in the environment sends them to standard error.
#pragma once

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
