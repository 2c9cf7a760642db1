// The C runtime behaviour the game relies on, pinned down once.
//
// The game was written against a runtime whose rand() gives 15 bits and whose
// clock() counts milliseconds.  Every mask, modulus and float formula over
// rand() assumes that range, so game code calls these, never the host's
// rand(), srand() or clock().
#pragma once

#include <cstdint>

inline constexpr int CRT_RAND_MAX = 0x7FFF;      // 32767
inline constexpr long CRT_CLOCKS_PER_SEC = 1000; // crt_clock() counts milliseconds

// The generator's state; used from the main thread only, as the game does.
// Inline: the statistical match draws several values a ball.
inline uint32_t g_crtRandState = 1;

// Seeds the generator; seed 1 is the state at program start.
void crt_srand(unsigned int seed);

// Next value in 0..32767: state = state * 214013 + 2531011, result = bits 16..30.
inline int crt_rand() {
  g_crtRandState = g_crtRandState * 214013u + 2531011u; // wraps in 32 bits, as intended
  return static_cast<int>((g_crtRandState >> 16) & 0x7FFFu);
}

// Current generator state, for saving and restoring it around a look-ahead.
uint32_t crt_rand_state();
void crt_set_rand_state(uint32_t state);

// Milliseconds of wall clock since the program started.
long crt_clock();
