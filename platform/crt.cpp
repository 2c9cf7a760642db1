/*
 * Keeps the shared generator state that crt.h declares, with setters and getters so it can be
 * saved and restored. crt_clock counts milliseconds from a steady-clock instant taken during
 * static initialisation.
 */
#include "platform/crt.h"

#include <chrono>

namespace {
const auto g_processStart = std::chrono::steady_clock::now();
} // namespace

void crt_srand(const unsigned int seed) { g_crtRandState = seed; }

uint32_t crt_rand_state() { return g_crtRandState; }

void crt_set_rand_state(const uint32_t state) { g_crtRandState = state; }

// It uses a steady clock, so system clock changes do not make it jump backwards.
long crt_clock() {
  const auto elapsed = std::chrono::steady_clock::now() - g_processStart;
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
