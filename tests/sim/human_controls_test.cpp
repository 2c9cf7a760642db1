// The human controls by scripted keys on the keyboard pad, through the real
// pads and the in-match loop of a headless delivery: the batsman's stroke and
// direction from the buttons and the d-pad (with the right-hander's swap and
// the reverse cameras' turn), the timing grade from when the stroke is
// started, and the bowler's aim marker and power meter.
#include "app/global.h"
#include "app/input.h"
#include "platform/win32_window.h"
#include "sim/internal/sim_internal.h"
#include "tools/delivery_bench.h"

#include "tests/support/default_keys.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Default keyboard pad: the d-pad W Z A D, PAD_X down arrow, PAD_T up arrow, PAD_C left arrow, PAD_S
// right arrow.
using namespace test_support::default_keys;

// A key the human bowler presses: down on the `tick`th tick (from 0) the
// bowler spends in `state`, up `hold` ticks later (-1: held until the release).
struct Press {
  int state, tick, key, hold;
};

// What the script does and saw; the loop's tick observer runs it.
struct Script {
  HWND window = nullptr;
  int start_key = KEY_X;        // pressed while the bowler waits: starts the delivery
  std::vector<int> stroke_keys; // held from the tick the ball reaches stroke_z
  float stroke_z = 1e9f;        // world z of the ball
  std::vector<int> aim_keys;    // held while the human bowler aims (marker mode 1)
  bool started = false, stroke_down = false, aim_down = false;
  int shot_id = -1, shot_dir = -1, timing = -1; // the stroke as it started
  std::vector<D3DXVECTOR4> marker;              // the marker per aiming tick
  float power_at_release = -1.0f, speed_at_release = -1.0f;
  bool hold_start = false;     // the start key stays down until the release
  std::vector<Press> presses;  // the bowler's later presses
  std::vector<int> down_until; // per press: the tick it goes up, 0 not yet down
  int bowler_state = -1, state_ticks = 0, ticks = 0;
  int setting_from_state = -1; // the bowler's state when the marker's setting mode began
  int power_ticks = -1, spin_x = 0, spin_y = 0;
  float spin_rate = 0.0f, swing = 0.0f; // the ball's spin rate and sideways acceleration as released
};
Script* g_script = nullptr;

void key(const int vk, const bool down) { platform_push_key(g_script->window, vk, down); }

void run_script(GameObject* game) {
  delivery::observe(game);
  Script& s = *g_script;
  const BatsmanState& striker = game->batsmen[0];
  ++s.ticks;
  if (game->bowler.state != s.bowler_state) {
    s.bowler_state = game->bowler.state;
    s.state_ticks = 0;
  } else {
    ++s.state_ticks;
  }
  // A tick or two at the mark first: the bowler's button latch of the last
  // delivery clears while no button is down.
  if (!s.started && game->bowler.state == BOWLER_WAIT && s.state_ticks == 2) {
    key(s.start_key, true);
    s.started = true;
  } else if (s.started && game->bowler.state != BOWLER_WAIT && s.start_key != 0 &&
             (!s.hold_start || delivery_phase == DELIVERY_PHASE_RELEASED)) {
    key(s.start_key, false);
    s.start_key = 0;
  }
  s.down_until.resize(s.presses.size(), 0);
  for (size_t i = 0; i < s.presses.size(); ++i) {
    const Press& p = s.presses[i];
    if (s.down_until[i] == 0 && p.state == s.bowler_state && p.tick == s.state_ticks) {
      key(p.key, true);
      s.down_until[i] = p.hold < 0 ? -1 : s.ticks + p.hold;
    } else if (s.down_until[i] == s.ticks ||
               (s.down_until[i] == -1 && delivery_phase == DELIVERY_PHASE_RELEASED)) {
      key(p.key, false);
      s.down_until[i] = -2;
    }
  }
  if (game->marker.mode == 2 && s.setting_from_state < 0) s.setting_from_state = game->bowler.state;
  if (game->marker.mode == 1 && game->side_controllers.bowling_controller >= 0) {
    s.marker.push_back(game->marker.pos);
    if (!s.aim_down)
      for (const int k : s.aim_keys) key(k, true);
    s.aim_down = true;
  } else if (s.aim_down) {
    for (const int k : s.aim_keys) key(k, false);
    s.aim_down = false;
  }
  if (delivery_phase == DELIVERY_PHASE_RELEASED && !s.stroke_down &&
      game->ball.pos.z * 100.0f >= s.stroke_z) {
    for (const int k : s.stroke_keys) key(k, true);
    s.stroke_down = true;
  }
  if (striker.state == BAT_SHOT && s.shot_id < 0) {
    s.shot_id = striker.shot_id;
    s.shot_dir = batting.shot_dir;
    s.timing = striker.timing;
    for (const int k : s.stroke_keys) key(k, false);
  }
  if (delivery_phase == DELIVERY_PHASE_RELEASED && s.speed_at_release < 0.0f) {
    s.power_at_release = game->bowler.power;
    s.speed_at_release = game->bowler.speed;
    s.power_ticks = game->bowler.power_ticks;
    s.spin_x = game->marker.spin_x;
    s.spin_y = game->marker.spin_y;
    s.spin_rate = game->ball.spin_rate;
    s.swing = game->ball.accel.x;
  }
}

class HumanControls : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = test_support::plain_window_proc;
    windowClass.lpszClassName = "HumanControls";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "HumanControls", "test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 21)) << "the data set is incomplete";
    ASSERT_EQ(pad_open(theGAME()->engine.pads), 0);
    m_kept_skill = skill_level;
  }
  void TearDown() override {
    match_tick_observer = delivery::observe;
    skill_level = m_kept_skill;
    batting_controller = bowling_controller = CONTROLLER_CPU;
    if (striker != nullptr) card_player(*striker)->left_handed = m_kept_hand;
    m_world.close();
    DestroyWindow(m_window);
    UnregisterClassA("HumanControls", nullptr);
    Global::SetHwnd(nullptr);
    platform_reset_input();
  }

  // One delivery of a bowler of the style with the script; `bats`: a person bats, else bowls.
  void play(Script& script, const bool bats, const int skill, const int left_handed = 0,
            const int style = STYLE_RIGHT_ARM_MEDIUM_FAST, const int batting_camera = 0) {
    script.window = m_window;
    CameraPlayChoice& cameras = theGAME()->camera_play;
    const int32_t kept_camera = cameras.batting_variant;
    cameras.batting_variant = batting_camera;
    g_script = &script;
    skill_level = skill;
    setup_timing_zones();
    batting_controller = bats ? 0 : CONTROLLER_CPU;
    bowling_controller = bats ? CONTROLLER_CPU : 0;
    m_world.set_bowler(style, 0);
    m_kept_hand = card_player(*striker)->left_handed;
    card_player(*striker)->left_handed = static_cast<uint8_t>(left_handed);
    match_tick_observer = run_script;
    m_world.bowl();
    match_tick_observer = delivery::observe;
    card_player(*striker)->left_handed = m_kept_hand;
    cameras.batting_variant = kept_camera;
    g_script = nullptr;
  }

  delivery::World m_world;
  HWND m_window = nullptr;
  int m_kept_skill = 1;
  uint8_t m_kept_hand = 0;
};

// The middle of the ideal window, where a stroke is timed ideally.
float ideal_z() { return 0.5f * (timing_zones[9].z + timing_zones[10].z); }

TEST_F(HumanControls, ButtonsAndDirectionChooseTheStroke) {
  constexpr int REVERSE = CAMERA_BATTING_REVERSE;
  constexpr int ON_STRIKER = CAMERA_BATTING_BATSMAN;
  const struct {
    const char* what;
    int skill;
    std::vector<int> keys;
    int left_handed;
    int shot, direction;
    int camera = 0; // the batting camera's variant
  } cases[] = {
      {"front foot alone: forward defence", 1, {KEY_X}, 0, SHOT_FDEF, 2},
      {"back foot alone: back-foot defence", 1, {KEY_T}, 0, SHOT_BDEF, 2},
      {"front foot and down: the straight drive", 1, {KEY_X, KEY_DOWN}, 0, SHOT_SDRIVE, 5},
      {"a right-hander's right is his leg side: the glance", 1, {KEY_X, KEY_RIGHT}, 0, SHOT_LEG, 1},
      {"a left-hander's right is his off side: the square drive", 1, {KEY_X, KEY_RIGHT}, 1, SHOT_SQDRIVE, 7},
      {"back foot and left for a right-hander: the square cut", 1, {KEY_T, KEY_LEFT}, 0, SHOT_SQCUT, 7},
      {"leave: the no-stroke the line calls for", 1, {KEY_S}, 0, -2, 8},
      {"easy: front foot alone defends", 0, {KEY_X}, 0, -1, 2},
      // From behind the striker every direction plays to the other side of the screen.
      {"reverse: a right-hander's right is off side", 1, {KEY_X, KEY_RIGHT}, 0, SHOT_SQDRIVE, 7, REVERSE},
      {"reverse: down is up the pitch", 1, {KEY_X, KEY_DOWN}, 0, SHOT_FDEF, 2, REVERSE},
      {"reverse: a left-hander's right is leg side", 1, {KEY_X, KEY_RIGHT}, 1, SHOT_LEG, 1, REVERSE},
      {"the camera on the striker turns them too", 1, {KEY_T, KEY_LEFT}, 0, SHOT_BLEG, 1, ON_STRIKER},
      {"the aerial camera turns nothing", 1, {KEY_X, KEY_RIGHT}, 0, SHOT_LEG, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.stroke_keys = c.keys;
    script.stroke_z = ideal_z() - 20.0f;
    play(script, true, c.skill, c.left_handed, STYLE_RIGHT_ARM_MEDIUM_FAST, c.camera);
    const int id = script.shot_id;
    if (c.shot >= 0) {
      EXPECT_EQ(id, c.shot);
    } else if (c.shot == -1) {
      EXPECT_TRUE(id == SHOT_FDEF || id == SHOT_BDEF) << id;
    } else {
      EXPECT_TRUE(id == SHOT_LEAVE || id == SHOT_BLEAVE || id == SHOT_SWAY || id == SHOT_DUCK) << id;
    }
    EXPECT_EQ(script.shot_dir, c.direction);
  }
}

TEST_F(HumanControls, TheMomentTheStrokeStartsGradesItsTiming) {
  // Easy keeps the ideal window as the zones give it.
  const struct {
    const char* what;
    float ball_z; // world z of the ball when the key goes down
    int lo, hi;   // the grade (0 very late .. 4 very early)
  } cases[] = {
      {"at once: very early", -1e9f, 4, 4},
      {"inside the ideal window", 0.0f, 2, 2},
      {"past the window: late", 1.0f, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.stroke_keys = {KEY_X};
    // The key is read on the next tick, when the ball has come on by about a tick's travel.
    if (c.ball_z == 0.0f)
      script.stroke_z = ideal_z() - 15.0f;
    else if (c.ball_z > 0.0f)
      script.stroke_z = timing_zones[10].z + 5.0f;
    else
      script.stroke_z = c.ball_z;
    play(script, true, 0);
    EXPECT_GE(script.timing, c.lo);
    EXPECT_LE(script.timing, c.hi);
  }
}

TEST_F(HumanControls, TheMarkerMovesByTheSkillsSpeedAndBouncesOffTheFarEnd) {
  const struct {
    int skill;
    float first, top; // the first tick's move and the most per tick
  } cases[] = {{0, 1.2f, 1.2f}, {1, 1.88f, 2.4f}, {2, 2.3f, 3.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    Script script;
    script.aim_keys = {KEY_UP};
    play(script, false, c.skill);
    ASSERT_GE(script.marker.size(), 4u);
    bool moving = false, bounced = false;
    for (size_t i = 1; i < script.marker.size(); ++i) {
      const float from = script.marker[i - 1].z, to = script.marker[i].z;
      EXPECT_LE(to, 105.0f) << "tick " << i;
      if (to == 104.0f && from + c.top > 105.0f) bounced = true;
      if (bounced || to <= from) continue;
      if (!moving) {
        EXPECT_NEAR(to - from, c.first, 1e-4f) << "the first tick the key is read";
      }
      EXPECT_LE(to - from, c.top + 1e-4f) << "tick " << i;
      moving = true;
    }
    EXPECT_TRUE(bounced) << "held up long enough, the marker reaches the far end";
  }
}

// From behind the striker (the reverse batting cameras) the pitch is seen
// the other way round, and every aiming key moves the marker the other way:
// held through the aiming, it takes the marker to that end or side.
TEST_F(HumanControls, TheReverseCamerasTurnTheAimingKeys) {
  const struct {
    int camera, key;
    int axis;  // 0 x (middle 0), 2 z (middle of -10..105)
    int sense; // the side of the middle the marker ends on
  } cases[] = {
      {0, KEY_UP, 2, 1},
      {CAMERA_BATTING_REVERSE, KEY_UP, 2, -1},
      {CAMERA_BATTING_BATSMAN, KEY_DOWN, 2, 1},
      {0, KEY_LEFT, 0, 1},
      {CAMERA_BATTING_REVERSE, KEY_LEFT, 0, -1},
      {CAMERA_BATTING_BATSMAN, KEY_RIGHT, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera " << c.camera << ", key " << c.key);
    Script script;
    script.aim_keys = {c.key};
    play(script, false, 1, 0, STYLE_RIGHT_ARM_MEDIUM_FAST, c.camera);
    ASSERT_GE(script.marker.size(), 30u) << "long enough to cross the pitch";
    const D3DXVECTOR4& end = script.marker.back();
    const float from_middle = c.axis == 0 ? end.x : end.z - 47.5f;
    EXPECT_GT(from_middle * static_cast<float>(c.sense), 5.0f) << end.x << ", " << end.z;
  }
}

TEST_F(HumanControls, ANeverPressedMeterDeliversAtFullPower) {
  Script script;
  play(script, false, 1);
  EXPECT_NEAR(script.power_at_release, 1.07f, 1e-5f);
  // A human's stock ball: 6.0 + scale x power (scale 1 for medium fast).
  EXPECT_NEAR(script.speed_at_release, 6.0f + 1.07f, 1e-4f);
}

} // namespace

namespace {

// The bowler's second and third presses: the second (in the countdown or the
// run-in) ends the aiming and starts the spin or swing setting; the third
// (in the power phase) ends the meter there; a button held down from the start
// is one press.
TEST_F(HumanControls, TheSecondPressEndsTheAimAndTheThirdStopsTheMeter) {
  const struct {
    const char* what;
    bool hold_start;
    std::vector<Press> presses;
    int setting_from; // the bowler's state when the setting began
    bool full_power;  // the meter ran to its end
  } cases[] = {
      {"no more presses: the setting comes with the power phase", false, {}, BOWLER_AIM, true},
      {"a second press in the countdown", false, {{BOWLER_COUNTDOWN, 4, KEY_X, 2}}, BOWLER_COUNTDOWN, true},
      {"the start button held throughout is one press", true, {}, BOWLER_AIM, true},
      {"a third press stops the meter part way",
       false,
       {{BOWLER_COUNTDOWN, 4, KEY_X, 2}, {BOWLER_AIM, 20, KEY_X, 2}},
       BOWLER_COUNTDOWN,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.hold_start = c.hold_start;
    script.presses = c.presses;
    script.aim_keys = {KEY_UP};
    play(script, false, 1);
    EXPECT_EQ(script.setting_from_state, c.setting_from);
    ASSERT_GT(script.power_ticks, 0);
    // The meter fills as ticks squared over 1444; the stride adds 0.07.
    const float meter =
        std::min(1.0f, static_cast<float>(script.power_ticks * script.power_ticks) * 0.00069252076f);
    EXPECT_NEAR(script.power_at_release, meter + 0.07f, 1e-5f);
    if (c.full_power) {
      EXPECT_NEAR(script.power_at_release, 1.07f, 1e-5f);
    } else {
      EXPECT_LT(script.power_at_release, 0.6f);
      EXPECT_NEAR(script.speed_at_release, 6.0f + script.power_at_release, 1e-4f) << "a slower ball";
    }
  }
}

// The setting by the d-pad after the second press: it stays inside its
// circle, and it is what the ball is released with: across, it takes turn off
// the leg break or adds it; the swing bowler's buttons swing the ball either way.
TEST_F(HumanControls, TheSpinAndSwingSettingIsTheBallsAtTheRelease) {
  const struct {
    const char* what;
    int style, button;
    std::vector<int> setting_keys;
    int spin_x, spin_y; // as released (0 x 0 for a corner: checked by the circle)
  } cases[] = {
      {"leg break, no setting", STYLE_LEG_SPIN, KEY_X, {}, 0, 0},
      {"leg break, right as far as it goes", STYLE_LEG_SPIN, KEY_X, {KEY_RIGHT}, 28, 0},
      {"leg break, left as far as it goes", STYLE_LEG_SPIN, KEY_X, {KEY_LEFT}, -28, 0},
      {"leg break, up and right: the corner of the circle", STYLE_LEG_SPIN, KEY_X, {KEY_UP, KEY_RIGHT}, 0, 0},
      {"swing towards +x", STYLE_RIGHT_ARM_SWING, KEY_S, {}, 0, 0},
      {"swing towards -x", STYLE_RIGHT_ARM_SWING, KEY_C, {}, 0, 0},
      {"the seam ball seams and does not swing", STYLE_RIGHT_ARM_SWING, KEY_X, {}, 0, 0},
  };
  float rate[3] = {};
  float swing[3] = {};
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.start_key = c.button;
    script.presses.push_back({BOWLER_COUNTDOWN, 2, c.button, 2});
    for (const int key : c.setting_keys) script.presses.push_back({BOWLER_COUNTDOWN, 6, key, -1});
    play(script, false, 1, 0, c.style);
    ASSERT_GT(script.power_ticks, 0) << "the ball was bowled";
    EXPECT_LE(script.spin_x * script.spin_x + script.spin_y * script.spin_y, 28 * 28);
    if (c.setting_keys.size() == 2) {
      EXPECT_GT(script.spin_x, 15);
      EXPECT_LT(script.spin_y, -15) << "up is -y";
    } else {
      EXPECT_EQ(script.spin_x, c.spin_x);
      EXPECT_EQ(script.spin_y, c.spin_y);
    }
    if (c.style == STYLE_LEG_SPIN) {
      EXPECT_EQ(script.swing, 0.0f);
      if (k < 3) rate[k] = script.spin_rate;
    } else {
      if (c.button == KEY_X)
        EXPECT_GT(script.spin_rate, 0.0f) << "it seams off the pitch instead";
      else
        EXPECT_EQ(script.spin_rate, 0.0f);
      if (k >= 4) swing[k - 4] = script.swing;
    }
    ++k;
  }
  EXPECT_GT(rate[0], rate[1]) << "right takes turn off the leg break";
  EXPECT_LT(rate[0], rate[2]) << "left adds to it";
  EXPECT_GT(swing[0], 0.0f);
  EXPECT_LT(swing[1], 0.0f);
  EXPECT_EQ(swing[2], 0.0f);
}

} // namespace
