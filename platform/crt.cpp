#include "platform/crt.h"

#include <chrono>

namespace {
// Used from the main thread only, as the game does.
uint32_t g_randState = 1;

const auto g_processStart = std::chrono::steady_clock::now();
} // namespace

void crt_srand(const unsigned int seed) { g_randState = seed; }

int crt_rand() {
  g_randState = g_randState * 214013u + 2531011u; // wraps in 32 bits, as intended
  return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}

uint32_t crt_rand_state() { return g_randState; }

void crt_set_rand_state(const uint32_t state) { g_randState = state; }

long crt_clock() {
  const auto elapsed = std::chrono::steady_clock::now() - g_processStart;
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
