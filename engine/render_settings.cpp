// Display choices the engine keeps until it next loads textures or resets the
// device.
#include "engine/engine.h"

namespace {
int g_textureFormatMode = TEXTURE_16;
int g_multisample = 0;
} // namespace

void texture_set_format_mode(const int mode) {
  if (mode >= TEXTURE_COMPRESSED && mode <= TEXTURE_32) g_textureFormatMode = mode;
}

int texture_get_format_mode() { return g_textureFormatMode; }

int engine_set_multisample(const int samples) {
  g_multisample = samples >= 2 && samples <= 4 ? samples : 0;
  return g_multisample;
}

int engine_get_multisample() { return g_multisample; }
