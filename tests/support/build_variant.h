// What differs between the normal test programs and the sanitized ones.
#pragma once

namespace test_support {

// The game program built beside these tests (the sanitized one for the
// sanitized tests).
const char* game_program();
// True when the game under test is built with the sanitizers.
bool sanitized_build();
// True when these are sanitized tests that run the normal build's data
// builder: its checks already ran in the normal tests.
bool runs_normal_builds_tools();

} // namespace test_support
