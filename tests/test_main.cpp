// The main of every test program: tests run without a display or a sound
// card unless the environment already chose drivers.
#include "tests/support/headless.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  test_support::use_headless_drivers();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
