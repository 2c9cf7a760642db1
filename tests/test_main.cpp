// The main of every test program: tests run without a display or a sound
// card unless the environment already chose drivers.
#include "app/game_object.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {
// A test may run a step without draining what it raised: the events do not reach the next test.
class ForgetTickEvents : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { theGAME()->events.count = 0; }
};
} // namespace

int main(int argc, char** argv) {
  test_support::use_headless_drivers();
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ForgetTickEvents);
  return RUN_ALL_TESTS();
}
