// Fielding by hand with scripted keys on the keyboard pad, headless: the
// direction keys move the chosen fielder, steering at the ball hands the
// approach to the computer who gathers it, and the throw key chooses the end.
#include "app/global.h"
#include "app/input.h"
#include "match/flow/match_loop.h"
#include "platform/win32_window.h"
#include "sim/fielding.h"
#include "tools/delivery_bench.h"

#include "tests/support/default_keys.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

// Default keyboard pad: the d-pad W Z A D, PAD_X the down arrow, PAD_T the up arrow.
using namespace test_support::default_keys;

const D3DXVECTOR4 OFF_THE_BAT(0.0f, 0.08f, 1.03f, 1.0f); // physics units: where the ball leaves the bat

class ManualFielding : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = test_support::plain_window_proc;
    windowClass.lpszClassName = "ManualFielding";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "ManualFielding", "test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
    ResetFieldingModule();
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 13)) << "the data set is incomplete";
    ASSERT_EQ(pad_open(theGAME()->engine.pads), 0);
    GameObject* const game = theGAME();
    game->options.manual_fielding[0] = game->options.manual_fielding[1] = 1;
    bowling_controller = 0; // a person fields on pad 0
  }
  void TearDown() override {
    GameObject* const game = theGAME();
    game->options.manual_fielding[0] = game->options.manual_fielding[1] = 0;
    batting_controller = bowling_controller = CONTROLLER_CPU;
    m_world.close();
    DestroyWindow(m_window);
    UnregisterClassA("ManualFielding", nullptr);
    Global::SetHwnd(nullptr);
    platform_reset_input();
  }

  void key(const int vk, const bool down) { platform_push_key(m_window, vk, down); }
  void release_direction() {
    for (const int k : {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT}) key(k, false);
  }

  // A new ball, and a drive along the ground into the outfield.
  static void hit_into_the_field() {
    GameObject* const game = theGAME();
    set_side_controllers();
    reset_for_next_ball(game);
    theGAME()->flow.phase = 2;
    GetFieldingControl()->ready_request = 1;
    UpdateFielding();
    game->bowler.state = BOWLER_FOLLOW_THROUGH; // as after a release: at his mark he would bowl again
    game->batsmen[0].state = BAT_BALL_GONE;
    BallState& ball = game->ball;
    ball_set_surfaces(&ball, 0, 2);
    ball_reset_spin(&ball);
    ball_clear_acceleration(&ball);
    ball.stumps_hit = 0;
    const D3DXVECTOR4 target(1.2f, 0.0f, -1.8f, 1.0f);
    D3DXVECTOR4 v;
    if (solve_throw_velocity(&target, &OFF_THE_BAT, 5.0f, &v) != 0)
      solve_throw_45(&target, &OFF_THE_BAT, 5.0f, &v);
    ball_set_position(&ball, &OFF_THE_BAT);
    ball_set_velocity(&ball, &v);
    ball_set_state(&ball, BALL_FREE);
    ball.pitched = 0;
    ball.events = 0;
    game->in_play.ball_holder = -1;
    delivery_phase = DELIVERY_PHASE_NONE;
    ball_off_bat = 1;
    game->fielding.phase = FIELDING_PHASE_JUST_HIT;
  }

  // One loop tick: the pads polled, then the ball-in-play step as the loop runs it.
  static int tick() {
    GameObject* const game = theGAME();
    poll();
    const int phase = update_ball_in_play(game);
    CheckCelebrationBallToss();
    update_ball_object(game, 40);
    pose_match_objects(game);
    return phase;
  }

  static void poll() {
    GameObject* const game = theGAME();
    for (int guard = 0; guard < 100 && engine_message_pump(game) == 1; ++guard) {
    }
    engine_update(game);
  }

  // Holds the direction keys that point at the ball on the screen, as a player would.
  void steer_towards_ball() {
    static constexpr int COMBOS[8][2] = {{KEY_UP, 0},           {KEY_UP, KEY_RIGHT}, {KEY_RIGHT, 0},
                                         {KEY_DOWN, KEY_RIGHT}, {KEY_DOWN, 0},       {KEY_DOWN, KEY_LEFT},
                                         {KEY_LEFT, 0},         {KEY_UP, KEY_LEFT}};
    for (const auto& combo : COMBOS) {
      release_direction();
      for (const int k : combo)
        if (k != 0) key(k, true);
      poll();
      if (ManualThrowDirection(0)) return;
    }
    release_direction();
  }

  static float moved_since(const D3DXVECTOR4& from, const int object) {
    const D3DXVECTOR4& p = cobject_raw(object)->position;
    return std::hypot(p.x - from.x, p.z - from.z);
  }

  delivery::World m_world;
  HWND m_window = nullptr;
};

TEST_F(ManualFielding, KeysMoveTheFielderWhoThenGathersAndThrowsToTheChosenEnd) {
  GameObject* const game = theGAME();
  const FieldingState& f = game->fielding;
  hit_into_the_field();
  ASSERT_EQ(tick(), 2);
  ASSERT_EQ(f.manual, 1) << "the human side fields by hand";
  const int fielder = f.chosen_object;
  ASSERT_GE(fielder, INDEX_FIELDER_FIRST);
  EXPECT_EQ(f.intercept_tick, -1) << "no plan until the player runs at the ball";

  // No key: he stays where he is.
  const D3DXVECTOR4 start = cobject_raw(fielder)->position;
  for (int i = 0; i < 10; ++i) tick();
  EXPECT_LT(moved_since(start, fielder), 2.0f);

  // A direction away from the ball: he runs where he is steered, the player keeps control.
  int away = -1;
  for (const int k : {KEY_UP, KEY_RIGHT, KEY_DOWN, KEY_LEFT}) {
    key(k, true);
    poll();
    if (!ManualThrowDirection(0)) away = k;
    key(k, false);
    poll();
  }
  ASSERT_GE(away, 0) << "some direction leads away from the ball";
  const D3DXVECTOR4 before_run = cobject_raw(fielder)->position;
  key(away, true);
  for (int i = 0; i < 25; ++i) tick();
  EXPECT_GT(moved_since(before_run, fielder), 20.0f) << "the key moves him";
  EXPECT_EQ(GetFieldingModule()->manual_chase_state, 0);
  release_direction();

  // Steering at the ball as it moves on the screen: the computer runs the approach and he gathers.
  int gathered = -1;
  for (int i = 0; i < 600 && gathered < 0; ++i) {
    steer_towards_ball();
    if (tick() != 2) break;
    if (GetFieldingModule()->manual_throw_state >= 2) gathered = i;
  }
  release_direction();
  ASSERT_GE(gathered, 0) << "he gathers the ball";
  EXPECT_EQ(game->in_play.ball_holder, fielder);
  EXPECT_EQ(GetFieldingModule()->throw_ready, 0);

  // He waits at the release for the end; the throw key sends it to the bowler's end.
  for (int i = 0; i < 200 && GetFieldingModule()->manual_throw_state < 3; ++i) tick();
  EXPECT_EQ(GetFieldingModule()->manual_throw_state, 3) << "waiting for the choice of end";
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(game->in_play.ball_holder, fielder) << "no throw without a choice";
  key(KEY_X, true);
  bool thrown = false;
  for (int i = 0; i < 100 && !thrown; ++i) {
    tick();
    thrown = (game->ball.state & 0xF) != BALL_HELD;
  }
  key(KEY_X, false);
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(f.throw_end == 1 || f.throw_end == 3) << "to the bowler's end: " << f.throw_end;
}

} // namespace
