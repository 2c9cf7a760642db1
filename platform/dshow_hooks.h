// Controls of the DirectShow stand-in that DirectShow itself does not have:
// for tests and benchmarks.  No FFmpeg types here.
#pragma once

#include "platform/dshow.h"

#include <cstdint>

// Lets a test drive the graph clock (100 ns units): while a source is set,
// pictures fall due by what it returns.  Null restores the system clock.
using DshowClockSource = REFERENCE_TIME (*)();
void dshow_set_clock_source(DshowClockSource source);

// Decoder threads alive now, in every graph of the process.
int dshow_decoder_threads();
