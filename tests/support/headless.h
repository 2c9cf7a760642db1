// Tests run without a display or a sound card: the offscreen video driver
// (OpenGL through Mesa's software renderer) and the dummy audio driver.
#pragma once

namespace test_support {
// Sets SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy unless the
// environment already chose; call before the first window or sound.
void use_headless_drivers();
} // namespace test_support
