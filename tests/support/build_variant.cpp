// Compiled once per kind of test program (normal or sanitized): the rest of
// the test code is shared between them.
#include "tests/support/build_variant.h"

namespace test_support {

const char* game_program() { return WENDMOOR_PROGRAM; }

bool sanitized_build() { return WENDMOOR_SANITIZED != 0; }

// 2: sanitized, but running the normal build's data builder and data set.
bool runs_normal_builds_tools() { return WENDMOOR_SANITIZED == 2; }

} // namespace test_support
