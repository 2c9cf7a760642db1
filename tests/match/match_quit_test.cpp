// A quit message that reaches the match's pump ends the match where it
// stands: the loop returns at once, the innings goes no further and nothing
// of the match's end runs, and the message stays queued for the front-end
// loop, after which WinMain shuts the program down.
#include "app/game_object.h"
#include "match/flow/match_driver.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "platform/win32.h"
#include "sim/fielding.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

namespace {

constexpr int QUIT_TICK = 3;
constexpr int QUIT_CODE = 5;
int s_ticks;

void quit_on_third_tick(GameObject*) {
  if (++s_ticks == QUIT_TICK) PostQuitMessage(QUIT_CODE);
}

TEST(QuitInAMatch, EndsTheMatchWhereItStandsAndLeavesTheQuitForTheFrontEnd) {
  delivery::World world;
  ASSERT_TRUE(world.open(WENDMOOR_DATA_DIR, 5));
  GameObject* const game = theGAME();
  // Mid-match: no walk-out, and the first ball of the innings is to be bowled.
  GetFieldingControl()->new_match = 0;
  theGAME()->flow.phase = 2;
  match_abort = 0;
  const int16_t ball_age = g.ball_age;
  const int16_t overs = g.game_overs[0];
  s_ticks = 0;
  match_tick_observer = quit_on_third_tick;
  {
    simulate::QuietStdout quiet;
    play_innings();
  }
  match_tick_observer = nullptr;

  EXPECT_EQ(s_ticks, QUIT_TICK) << "no tick after the quit";
  EXPECT_EQ(match_abort, MATCH_ABORT_QUIT);
  EXPECT_EQ(g.ball_age, ball_age) << "the over was not closed";
  EXPECT_EQ(g.game_overs[0], overs);
  EXPECT_EQ(GetFieldingControl()->new_match, 0) << "the match's end did not run";
  EXPECT_EQ(engine_message_pump(game), ENGINE_PUMP_QUIT) << "every later pump sees the quit";
  MSG msg = {};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "left for the front-end loop";
  EXPECT_EQ(msg.wParam, WPARAM{QUIT_CODE});
  match_abort = 0;
}

} // namespace
