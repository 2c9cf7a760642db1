/*
 * Selects SDL's offscreen video and dummy audio drivers, keeping existing choices.
 */
#include "tests/support/headless.h"

#include <cstdlib>

namespace test_support {
void use_headless_drivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}
} // namespace test_support
