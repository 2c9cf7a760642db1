#include "sound/sound.h"

int guid_equal(const GUID* const a, const GUID* const b) {
  return std::memcmp(a, b, sizeof(GUID)) == 0 ? 1 : 0;
}
