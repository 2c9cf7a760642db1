/*
 * Compares two GUIDs byte by byte: 1 when identical, else 0.
 */
#include "sound/sound.h"

int guid_equal(const GUID* const left, const GUID* const right) {
  return std::memcmp(left, right, sizeof(GUID)) == 0 ? 1 : 0;
}
