// The wicket-keeper: his take tables, the edge plane, which slip reacts, and
// scripted balls played headless tick by tick against the built captures:
// he takes a ball that passes the bat, an edge comes to him or to the slip it
// flies to, and off a spinner he stumps a batsman out of his ground (and
// not one in it, nor off a fast bowler), whether the batsman was sent down
// the pitch or came down of his own choice.
#include "engine/model.h"
#include "match/flow/tick.h"
#include "sim/capture_tables.h"
#include "sim/field_settings.h"
#include "sim/fielding.h"
#include "sim/keeper.h"
#include "sound/sound.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

namespace {

TEST(KeeperTakes, HisOwnTakeByLateralDistanceAndHeight) {
  const struct {
    float lateral, height;
    int take, frame, flag, stumping;
  } cases[] = {
      {1, 3, 5, 11, 1, 46},    {1, 6, 6, 7, 1, 46},    {1, 11, 7, 10, 1, 47},   {1, 15, 8, 13, 1, 48},
      {1, 19, 9, 13, 1, -1},   {5, 18, 9, 13, 1, -1},  {5, 22, 10, 10, 1, -1},  {5, 30, 10, 10, 0, -1},
      {5, 17, 14, 14, 1, -1}, // exactly 17 high falls in the side rows
      {8, 3, 33, 11, 1, 46},   {8, 6, 13, 11, 1, 47},  {8, 12, 34, 14, 1, 47},  {8, 22, 12, 14, 1, -1},
      {8, 26, 12, 11, 0, -1},  {14, 5, 16, 14, 1, -1}, {14, 10, 31, 12, 1, -1}, {14, 15, 19, 17, 1, -1},
      {14, 20, 37, 25, 0, -1}, {20, 2, 17, 11, 1, -1}, {20, 6, 17, 11, 0, -1},  {24, 0, 36, 22, 0, -1},
      {40, 10, 37, 22, 0, -1},
  };
  for (const auto& c : cases) {
    const KeeperTake t = keeper_take_for(c.lateral, c.height);
    EXPECT_EQ(t.take, c.take) << c.lateral << " x " << c.height;
    EXPECT_EQ(t.catch_frame, c.frame) << c.lateral << " x " << c.height;
    EXPECT_EQ(t.flag, c.flag) << c.lateral << " x " << c.height;
    EXPECT_EQ(t.stumping_capture, c.stumping) << c.lateral << " x " << c.height;
  }
  // Edge takes have no stumping, and their own frames for the side takes.
  const struct {
    float lateral, height;
    int take, frame, flag;
  } edges[] = {
      {1, 22, 10, 10, 1}, {1, 25, 10, 10, 0}, {8, 12, 34, 13, 1}, {8, 18, 14, 11, 1}, {8, 25, 12, 11, 0}};
  for (const auto& c : edges) {
    const KeeperTake t = keeper_edge_take_for(c.lateral, c.height);
    EXPECT_EQ(t.take, c.take) << c.lateral << " x " << c.height;
    EXPECT_EQ(t.catch_frame, c.frame) << c.lateral << " x " << c.height;
    EXPECT_EQ(t.flag, c.flag) << c.lateral << " x " << c.height;
    EXPECT_EQ(t.stumping_capture, -1);
  }
}

TEST(KeeperTakes, PlaneCrossingAndTheSlipThatReacts) {
  const D3DXVECTOR4 n(0, 0, 1, 0);
  D3DXVECTOR4 out(9, 9, 9, 9);
  const D3DXVECTOR4 a(0, 10, 100, 1), b(4, 10, 120, 1);
  ASSERT_EQ(KeeperPathPlaneIntersect(&out, &a, &b, &n, 110.0f), 1);
  EXPECT_FLOAT_EQ(out.x, 2.0f);
  EXPECT_FLOAT_EQ(out.z, 110.0f);
  EXPECT_FLOAT_EQ(out.w, 1.0f);
  EXPECT_EQ(KeeperPathPlaneIntersect(&out, &a, &b, &n, 121.0f), 1); // a tenth beyond the step still counts
  EXPECT_EQ(KeeperPathPlaneIntersect(&out, &a, &b, &n, 123.0f), 0); // too far ahead
  EXPECT_EQ(KeeperPathPlaneIntersect(&out, &a, &b, &n, 90.0f), 0);  // behind
  EXPECT_EQ(KeeperPathPlaneIntersect(&out, &a, &a, &n, 100.0f), 0); // no movement across it

  const struct {
    int target, side, reacting;
  } cases[] = {{4, 1, 6}, {4, -1, -1}, {3, 1, 5},  {3, -1, 7}, {2, 1, 4}, {2, -1, 6},
               {1, 1, 3}, {1, -1, 5},  {0, -1, 4}, {0, 1, -1}, {5, 1, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(keeper_reacting_class(c.target, c.side), c.reacting) << c.target << " " << c.side;
}

// Balls played headless: the keeper's update, the ball stepped freely and the
// players posed once a tick, as the in-match loop does.
class KeeperPlays : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 11)) << "the data set is incomplete";
    m_game = theGAME();
    cobject_set_transform(GetCObject(INDEX_BATSMAN_1), -5.0f, 0.0f, 103.0f, 0, 0, 0);
    m_game->batsmen[0].card = nullptr; // right-handed
  }
  void TearDown() override {
    batting.advance = 0;
    m_world.close();
  }

  // A new ball: the keeper reset where the bowler kind puts him, the ball
  // launched from z0 (world) to reach his plane at (x offset, height).
  void deliver(const int kind, const float z0, const float x_offset, const float height, const float speed) {
    GameObject& game = *m_game;
    game.bowler.kind = kind;
    game.bowler.arm = 0;
    for (FieldPlacement& p : game.placements) p = FieldPlacement{};
    ResetKeeper(m_game, &game.keeper, &game.placements[9]);
    pose();
    const D3DXVECTOR4 keeper = GetCObject(INDEX_KEEPER)->position;
    ASSERT_GT(keeper.z, 117.0f) << "the keeper stands behind the stumps";
    aim(z0, 20.0f, keeper.x + x_offset, keeper.z, height, speed);
    game.keeper.iMode = KEEP_MODE_RELEASE;
  }

  // Launches the ball from (0, y0, z0) to pass (x, height) at z (world units).
  void aim(const float z0, const float y0, const float x, const float z, const float height,
           const float speed) {
    BallState& ball = m_game->ball;
    const float t = (z - z0) * 0.01f / speed;
    const float vy = ((height - y0) * 0.01f + 0.5f * BALL_GRAVITY * t * t) / t;
    const D3DXVECTOR4 from(0.0f, y0 * 0.01f, z0 * 0.01f, 1.0f);
    const D3DXVECTOR4 vel(x * 0.01f / t, vy, speed, 0.0f);
    const D3DXVECTOR4 none(0, 0, 0, 0);
    BallLaunch launch{};
    launch.spin_axis = D3DXVECTOR4(1, 0, 0, 0);
    launch.model = BALL_OBJECT;
    ball_launch(&ball, &from, &vel, &none, launch);
    ball.pitched = 1; // no bounce in flight: the outfield surface throughout
    m_game->in_play.ball_holder = -1;
  }

  void pose() {
    for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
      CObject* const record = GetCObject(object);
      if (record->ac == nullptr || record->model == nullptr) continue;
      cobject_animate(record, nullptr);
      pose_player_compute(record->model);
      cobject_copy_root_and_record(record);
    }
  }

  void tick() {
    BallState& ball = m_game->ball;
    if ((ball.state & 0xF) != BALL_HELD) {
      ball_step_simple(&ball, BALL_TICK_DT);
    } else if (const CObject* const holder = cobject_raw(m_game->in_play.ball_holder)) {
      const D3DXVECTOR4& hand = holder->model->hand_points[m_game->in_play.ball_holder_hand == 1 ? 0 : 1];
      ball.pos = D3DXVECTOR4(hand.x * 0.01f, hand.y * 0.01f, hand.z * 0.01f, 1.0f);
    }
    UpdateKeeper(m_game, &m_game->keeper);
    drain_tick_events(m_game);
    pose();
  }

  bool held_by(const int object) const {
    return (m_game->ball.state & 0xF) == BALL_HELD && m_game->in_play.ball_holder == object;
  }

  delivery::World m_world;
  GameObject* m_game = nullptr;
};

TEST_F(KeeperPlays, TakesWhatPassesTheBatAndStumpsOnlyOffSpinWithTheBatsmanOut) {
  const struct {
    const char* what;
    int kind;
    int advance;
    float x_offset, height;
    bool taken, stumped;
  } cases[] = {
      {"pace at chest height", BOWL_FAST, 0, 0.5f, 11.0f, true, false},
      {"pace down the leg side, low", BOWL_FAST, 0, -6.0f, 4.0f, true, false},
      {"pace, batsman out of his ground", BOWL_FAST, 1, 0.5f, 3.0f, true, false},
      {"off spin, batsman in his ground", BOWL_OFF_SPIN, 0, 0.5f, 3.0f, true, false},
      {"off spin, batsman out of his ground", BOWL_OFF_SPIN, 1, 0.5f, 3.0f, true, true},
      {"leg spin at the waist, batsman out", BOWL_LEG_SPIN, 1, 4.0f, 11.0f, true, true},
      {"far out of his reach", BOWL_FAST, 0, 40.0f, 10.0f, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    deliver(c.kind, -60.0f, c.x_offset, c.height, 3.0f);
    batting.advance = c.advance;
    bool stumping = false;
    int taken_at = -1;
    for (int t = 0; t < 120; ++t) {
      tick();
      if (taken_at < 0 && held_by(INDEX_KEEPER)) taken_at = t;
      for (const int m : {646, 647, 648}) stumping = stumping || checkFrame(INDEX_KEEPER, m, FRAME_ANY);
      if (m_game->ball.stumps_hit != 0) break;
    }
    EXPECT_EQ(taken_at >= 0, c.taken);
    EXPECT_EQ(m_game->keeper.take_mirror, c.x_offset < 0.0f ? static_cast<int32_t>(ANIM_MIRROR) : 0);
    if (c.taken) {
      EXPECT_GT(m_game->ball.pos.z * 100.0f, 117.0f) << "taken behind the stumps";
    }
    EXPECT_EQ(stumping, c.stumped);
    // The wicket is broken with the ball in his gloves: a hit on the striker's stumps.
    EXPECT_EQ(m_game->ball.stumps_hit != 0, c.stumped);
    if (c.stumped) {
      EXPECT_TRUE(held_by(INDEX_KEEPER));
      EXPECT_EQ(batting.advance, -99);
      // Once done he appeals and stays so: a stumping played over again would be taken for another.
      for (int t = 0; t < 60; ++t) tick();
      for (const int m : {646, 647, 648}) EXPECT_FALSE(checkFrame(INDEX_KEEPER, m, FRAME_ANY));
    }
  }
}

TEST_F(KeeperPlays, AnEdgeIsTakenByTheKeeperOrTheSlipItFliesTo) {
  GameObject& game = *m_game;
  deliver(BOWL_FAST, -60.0f, 0.0f, 10.0f, 3.0f);
  // A thin edge straight back to him: he takes it as the edge taker.
  game.batsmen[0].lofted = 0;
  game.keeper.iMode = KEEP_MODE_PLAYED;
  game.keeper.edge_target = 2;
  const D3DXVECTOR4 keeper = GetCObject(INDEX_KEEPER)->position;
  aim(105.0f, 15.0f, keeper.x + 1.0f, keeper.z, 12.0f, 4.0f);
  for (int t = 0; t < 60 && game.keeper.follow_up_state != -1; ++t) tick();
  EXPECT_EQ(game.keeper.edge_taker, INDEX_KEEPER);
  EXPECT_EQ(game.keeper.edge_take_prepared, 1);
  EXPECT_EQ(game.keeper.follow_up_state, -1) << "the catch is made";
  EXPECT_TRUE(held_by(INDEX_KEEPER));
  EXPECT_EQ(game.sound.catching_fielder_index, 9);

  // A lofted edge to first slip (class 3); the next slip squarer (class 4) dives across.
  deliver(BOWL_FAST, -60.0f, 0.0f, 10.0f, 3.0f);
  const struct {
    int object, cls;
    float x, z;
  } slips[] = {{6, 3, 50, 220}, {7, 4, 85, 212}, {8, 2, -300, -10}};
  for (int i = 0; i < 3; ++i) {
    FieldPlacement& p = game.placements[i];
    p.object = slips[i].object;
    p.position_class = slips[i].cls;
    p.position = D3DXVECTOR4(slips[i].x, 0, slips[i].z, 1);
    cobject_set_transform(GetCObject(slips[i].object), slips[i].x, 0, slips[i].z, 0, 0, 0);
  }
  GetFieldingControl()->reacting_fielder = -1;
  game.batsmen[0].lofted = 1;
  game.keeper.iMode = KEEP_MODE_PLAYED;
  game.keeper.edge_target = 0;
  aim(105.0f, 15.0f, 53.0f, 220.0f, 14.0f, 4.0f);
  int taken_at = -1;
  for (int t = 0; t < 60 && taken_at < 0; ++t) {
    tick();
    if (held_by(6)) taken_at = t;
  }
  EXPECT_GE(taken_at, 0) << "first slip holds it";
  EXPECT_EQ(game.keeper.edge_taker, 6);
  EXPECT_EQ(game.keeper.edge_pitches_first, 0);
  EXPECT_EQ(game.sound.catching_fielder_index, 0);
  EXPECT_EQ(GetFieldingControl()->reacting_fielder, 7);
  EXPECT_EQ(GetCObject(7)->scene_motion == 613 || GetCObject(7)->scene_motion == 201, true);
  EXPECT_EQ(game.keeper.edge_target, -1);
}

// A take he no longer plays takes nothing.  When the fielding gives him other
// motions his list is freed, and a new item may be given the take item's
// address: that item then plays another motion, and a ball well away from his
// gloves must stay free.
TEST_F(KeeperPlays, ATakeHeNoLongerPlaysTakesNothing) {
  deliver(BOWL_FAST, -60.0f, 0.5f, 11.0f, 3.0f);
  for (int t = 0; t < 120 && m_game->keeper.take_started == 0; ++t) tick();
  ASSERT_EQ(m_game->keeper.take_started, 1);
  ASSERT_EQ(m_game->keeper.iMode, KEEP_MODE_DONE);
  ASSERT_FALSE(held_by(INDEX_KEEPER)) << "the take is under way, the ball not yet with him";
  CMotion* const take = cmotion_raw(KEEPER_CAPTURE_BASE + keeper_take);
  CMotion* const other = cmotion_raw(620); // going up to the stumps for the return
  ASSERT_GT(motion_frames(other), 1);
  bool reused = false;
  for (AnimItem* item = GetCObject(INDEX_KEEPER)->ac->first; item != nullptr; item = item->next)
    if (item->motion == take) {
      item->motion = other;
      item->first_frame = 0;
      item->last_frame = motion_frames(other) - 1;
      reused = true;
    }
  ASSERT_TRUE(reused);
  const D3DXVECTOR4 keeper = GetCObject(INDEX_KEEPER)->position;
  aim(keeper.z + 150.0f, 3.0f, keeper.x + 60.0f, keeper.z + 400.0f, 3.0f, 0.5f);
  for (int t = 0; t < 60; ++t) {
    tick();
    ASSERT_FALSE(held_by(INDEX_KEEPER)) << "tick " << t;
  }
}

// Look-aheads end: a ball that never reaches him leaves him waiting, not stuck.
TEST_F(KeeperPlays, ABallThatNeverReachesHimEndsTheLookAhead) {
  deliver(BOWL_FAST, -60.0f, 0.0f, 10.0f, 3.0f);
  BallState& ball = m_game->ball;
  ball.vel = D3DXVECTOR4(0, 0, -1.0f, 0); // going back to the bowler
  tick();
  EXPECT_EQ(m_game->keeper.iMode, KEEP_MODE_CHOOSE);
  ball.vel = D3DXVECTOR4(0, 0, 0, 0);
  m_game->keeper.iMode = KEEP_MODE_RELEASE;
  tick();
  EXPECT_EQ(m_game->keeper.ticks_to_ball, 2);
  // An edge that never crosses anyone's plane prepares no take.
  m_game->batsmen[0].lofted = 0;
  m_game->keeper.edge_target = 1;
  tick();
  EXPECT_EQ(m_game->keeper.edge_take_prepared, 0);
  EXPECT_EQ(m_game->keeper.edge_target, -1);
}

// Through the in-match loop: a spinner's ball that beats a batsman who has
// come down the pitch ends stumped, with the keeper's wicket broken; one
// who stayed in his ground is not.
constexpr int kOwnChoice = -1; // the batsman decides for himself whether to come down the pitch
int g_forced_advance = 0;
bool g_wicket_broken = false;
bool g_came_down = false;
bool g_keeper_took = false; // his take ended with the ball in his gloves
bool g_chased = false;      // a fielder was sent after the ball
int g_keeper_mode = 0;
void beaten_batsman(GameObject* game) {
  delivery::observe(game);
  g_wicket_broken = g_wicket_broken || (game->ball.events & BALL_EVENT_NEAR_1) != 0;
  BatsmanState& striker = game->batsmen[0];
  // Beaten: whatever stroke he plays misses the ball.
  striker.can_meet = 0;
  if (g_forced_advance != kOwnChoice && delivery_phase == DELIVERY_PHASE_RELEASED && batting.advance >= 0)
    batting.advance = g_forced_advance;
  // 1 once he has chosen to come down; -99 once the keeper has started the stumping.
  g_came_down = g_came_down || batting.advance == 1 || batting.advance == -99;
  const KeeperState& k = game->keeper;
  // Taken in his gloves as it came to him, within about two metres of where he stands.
  const D3DXVECTOR4 at = GetCObject(INDEX_KEEPER)->position;
  const float dx = game->ball.pos.x * 100.0f - at.x, dz = game->ball.pos.z * 100.0f - at.z;
  g_keeper_took =
      g_keeper_took || (g_keeper_mode == KEEP_MODE_DONE && k.iMode == KEEP_MODE_READY &&
                        (game->ball.state & 0xF) == BALL_HELD && game->in_play.ball_holder == INDEX_KEEPER &&
                        dx * dx + dz * dz < 25.0f * 25.0f);
  g_keeper_mode = k.iMode;
  g_chased = g_chased || (game->fielding.chosen_object != 0 && game->fielding.chosen_object != INDEX_KEEPER);
}

// Where the keeper is, and what he plays, when the ball leaves the bowler's hand.
D3DXVECTOR4 g_keeper_at_release;
int g_keeper_motion_at_release = -1;
bool g_seen_release = false;
void keeper_at_release(GameObject* game) {
  delivery::observe(game);
  if (g_seen_release || delivery_phase != DELIVERY_PHASE_RELEASED) return;
  g_seen_release = true;
  g_keeper_at_release = GetCObject(INDEX_KEEPER)->position;
  g_keeper_motion_at_release = cobject_motion_index(INDEX_KEEPER);
}

TEST(KeeperInTheMatch, HeWaitsInHisCrouchWhereTheFieldPutsHimWhenTheBallIsBowled) {
  // The computer's bowler readies the field as a person's does: left
  // milling between balls, the keeper wandered up the pitch and took the
  // ball metres from his gloves.
  delivery::World world;
  ASSERT_TRUE(world.open(WENDMOOR_DATA_DIR, 5));
  match_tick_observer = keeper_at_release;
  const struct {
    int style;
    float z; // where the field puts him
  } cases[] = {{STYLE_RIGHT_ARM_FAST, 210.0f}, {STYLE_OFF_SPIN, 130.0f}, {STYLE_RIGHT_ARM_SWING, 180.0f}};
  for (int i = 0; i < 6; ++i) {
    const auto& c = cases[i % 3];
    SCOPED_TRACE(testing::Message() << "ball " << i << ", style " << c.style);
    world.set_bowler(c.style, i % 6);
    g_seen_release = false;
    world.bowl();
    ASSERT_TRUE(g_seen_release);
    const D3DXVECTOR4& placed = theGAME()->placements[9].position;
    EXPECT_FLOAT_EQ(placed.z, c.z);
    EXPECT_NEAR(g_keeper_at_release.x, placed.x, 10.0f);
    EXPECT_NEAR(g_keeper_at_release.z, placed.z, 10.0f);
    EXPECT_EQ(g_keeper_motion_at_release, 629) << "in his crouch";
  }
  match_tick_observer = nullptr;
}

TEST(KeeperInTheMatch, ASpinnerBeatingABatsmanOutOfHisGroundEndsStumped) {
  struct Case {
    int advance;
    int overs_bowled; // of the fifty-over innings before the ball
    const char* what;
  };
  // In the last over of a limited innings the computer always goes for his
  // shots: over the top, or one time in eight against spin down the pitch.
  static constexpr Case CASES[] = {
      {1, 0, "out of his ground"},
      {0, 0, "in his ground"},
      {kOwnChoice, 49, "down the pitch of his own choice"},
  };
  delivery::World world;
  ASSERT_TRUE(world.open(WENDMOOR_DATA_DIR, 3));
  match_tick_observer = beaten_batsman;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    g_forced_advance = c.advance;
    g.game_overs[0] = static_cast<int16_t>(c.overs_bowled);
    int stumped = 0, out_of_ground = 0, in_ground_stumped = 0;
    for (int i = 0; i < 400 && out_of_ground < 12; ++i) {
      world.set_bowler(i % 2 ? STYLE_OFF_SPIN : STYLE_LEG_SPIN, i % 6);
      g_wicket_broken = g_came_down = g_keeper_took = g_chased = false;
      const delivery::Record r = world.bowl();
      if (r.hit_pad || r.hit_stumps || r.wide) continue;
      // Taken by the keeper, standing up to the spinner, the ball is his: nobody chases it.
      EXPECT_FALSE(g_keeper_took && g_chased) << "ball " << i;
      if (c.advance == 0 || (c.advance == kOwnChoice && !g_came_down)) {
        in_ground_stumped += ball_how_out == HOW_OUT_STUMPED;
        if (c.advance == 0 && i >= 40) break;
        continue;
      }
      ++out_of_ground;
      if (ball_how_out == HOW_OUT_STUMPED) {
        ++stumped;
        EXPECT_EQ(ball_who_out, 1);
        EXPECT_TRUE(g_wicket_broken) << "the keeper broke the striker's wicket";
      }
    }
    EXPECT_EQ(in_ground_stumped, 0) << "a batsman in his ground is never stumped";
    if (c.advance == 0) continue;
    ASSERT_GT(out_of_ground, 3);
    EXPECT_GT(stumped, out_of_ground / 2);
  }
  g.game_overs[0] = 0;
}

} // namespace
