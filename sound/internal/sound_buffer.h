// A loaded sound file's bytes on the C heap, with one owner at a time: the
// load thread's finished queue, then the engine slot that keeps the sound or
// the playing-list entry of the segment made from it.  Whoever holds it last
// frees it, on every path, when it goes out of scope.
#pragma once

#include "platform/win32_types.h"

#include <cstdlib>
#include <memory>

struct SoundBufferFree {
  void operator()(BYTE* const bytes) const { std::free(bytes); }
};
using SoundBuffer = std::unique_ptr<BYTE, SoundBufferFree>;
