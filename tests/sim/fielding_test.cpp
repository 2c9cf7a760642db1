// The fielding side with scripted hits, headless, through the in-match
// loop's ball-in-play step: who goes for the ball, the take, drops, the
// return to the stumps and the end of the delivery.
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/joints.h"
#include "engine/model.h"
#include "engine/objects.h"
#include "engine/skeleton.h"
#include "match/flow/match_loop.h"
#include "match/flow/tick.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const D3DXVECTOR4 BAT_POINT(0.0f, 0.08f, 1.03f, 1.0f); // physics units: where the ball leaves the bat

struct Played {
  int ticks = -1;        // ticks until the ball was dead; -1 not within the limit
  int first_holder = -1; // the first player the ball was given to after the hit
  int held_tick = -1;
  bool thrown = false; // the ball left a fielder's hand again
  int receiver = -1;   // who held it after the throw
  int final_phase = -1;
  float take_gap = -1.0f; // world units from the free ball to the taker's hand at the take
};

TEST(FieldingRules, ReachGrowsWithTimeAndFallsWithHeight) {
  struct Case {
    int n;
    float h, reach;
  } const cases[] = {
      {7, 5.0f, -1.0f},   {7, 7.0f, 5.0f},    {7, 9.5f, -1.0f},   {8, 0.0f, 25.0f},
      {8, 9.0f, 25.0f},   {20, 13.0f, 20.0f}, {20, 21.0f, 15.0f}, {20, 25.0f, 10.0f},
      {20, 25.5f, -1.0f}, {40, 4.0f, 70.0f},  {40, 30.0f, -1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FielderReachDistance(c.n, c.h), c.reach) << c.n << " ticks, " << c.h << " high";
}

TEST(FieldingRules, TurnClassesSplitTheCircleAroundTheFielder) {
  struct Case {
    float a;
    int turn;
  } const cases[] = {{0.0f, 13},   {0.49f, 11}, {0.5f, 10},   {2.35f, 10},    {2.3562f, 18}, {3.1f, 18},
                     {-0.49f, 13}, {-0.5f, 12}, {-2.35f, 12}, {-2.3562f, 21}, {-3.1f, 21}};
  for (const Case& c : cases) EXPECT_EQ(TurnCodeOfAngle(c.a), c.turn) << c.a;
}

TEST(FieldingRules, BoundsOfThePlan) {
  SetFieldingFrameBudget(6000);
  EXPECT_EQ(theGAME()->fielding.intercept_tick, 5000);
  EXPECT_EQ(RemapRange(150.0f, 140.0f, 140.0f, 130.0f, 150.0f), 0.0f) << "an empty range";
  EXPECT_EQ(RemapRange(150.0f, 220.0f, 140.0f, 130.0f, 150.0f), 0.0f) << "a reversed range";
  EXPECT_FLOAT_EQ(RemapRange(180.0f, 140.0f, 220.0f, 130.0f, 150.0f), 140.0f);
  EXPECT_EQ(PresetForSituation(24), -1);
  EXPECT_EQ(PresetForSituation(72), 11);
  EXPECT_EQ(GetCaptureInfo(-1), nullptr) << "no action has no capture row";
  EXPECT_EQ(GetCaptureInfo(400), nullptr);
  ASSERT_NE(GetCaptureInfo(628), nullptr);
  EXPECT_EQ(GetCaptureInfo(628)->gather, 14);
  EXPECT_EQ(FindAnimAttr(605), -1) << "the keeper's low catch has no drop";
  EXPECT_EQ(GetAnimAttr2(246), 281);
}

TEST(FieldingRules, ReturnsGoWhereTheyArriveInTime) {
  ResetFieldingModule();
  FieldingState& f = theGAME()->fielding;
  f.chosen_object = 0; // nobody's card: the middle throwing rating
  f.follow_motion = 232;
  f.keeper_ready_ticks = 75;
  struct Case {
    const char* where;
    D3DXVECTOR4 point;
    int release_tick, manual, end;
  } const cases[] = {
      {"deep behind the bowler: the keeper has time", D3DXVECTOR4(0, 0, -550, 1), 40, 0, 0},
      {"close to the striker: straight at his stumps", D3DXVECTOR4(40, 0, 150, 1), 10, 0, 2},
      {"close to the bowler: straight at his stumps", D3DXVECTOR4(40, 0, -150, 1), 10, 0, 3},
      {"the player chooses by hand", D3DXVECTOR4(0, 0, -550, 1), 40, 1, -1},
  };
  for (const Case& c : cases) {
    f.target_point = c.point;
    f.release_tick = c.release_tick;
    f.manual = c.manual;
    ChooseThrowEnd();
    EXPECT_EQ(f.throw_end, c.end) << c.where;
  }
  f.manual = 0;
  const D3DXVECTOR4 at_stumps(0, 10, 117, 1);
  EXPECT_EQ(ThrowTicksToEnd(&at_stumps, 0, 30), 38) << "eight ticks on top of the throw";
  struct Speed {
    int rating;
    float speed;
  } const speeds[] = {{0, 7.0f}, {1, 6.5f}, {2, 6.0f}, {3, 5.5f}, {9, 6.0f}};
  for (const Speed& s : speeds) EXPECT_FLOAT_EQ(ThrowSpeedForRating(s.rating), s.speed) << s.rating;
  GetFieldingModule()->slow_throw = 1;
  EXPECT_FLOAT_EQ(ThrowSpeedForRating(0), 4.0f);
  ResetFieldingModule();
}

TEST(FieldingRules, AReturnToAReceiverComesToHisRightHandBesideTheStumps) {
  ResetFieldingModule();
  FieldingState& f = theGAME()->fielding;
  f.chosen_object = 0;
  f.follow_motion = 232;
  f.ticks_since_hit = 0; // planning: the throw starts where he will take the ball
  struct Case {
    const char* what;
    float from_z; // world units, on the pitch's line
    int end;
    float side; // of the line of the throw where it arrives: -1 the -x side, 0 on it
  } const cases[] = {
      {"to the keeper from deep behind the bowler", -500.0f, 0, -1.0f},
      {"to the bowler from behind the keeper", 500.0f, 1, 1.0f},
      {"straight at the striker's stumps", -500.0f, 2, 0.0f},
      {"straight at the bowler's stumps", 500.0f, 3, 0.0f},
  };
  for (const Case& c : cases) {
    f.target_point = D3DXVECTOR4(0.0f, 0.0f, c.from_z, 1.0f);
    f.throw_end = c.end;
    ThrowBallIn(10);
    const D3DXVECTOR4& v = f.throw_velocity;
    // Where it arrives, across the line of the throw: 0.035 physics units beside the stumps.
    const float length = std::fabs(c.from_z) * 0.01f + 1.17f;
    EXPECT_NEAR(v.x / std::fabs(v.z) * length, c.side * 0.035f, 0.002f) << c.what;
  }
  ResetFieldingModule();
}

class Fielding : public ::testing::Test {
protected:
  void SetUp() override {
    ResetFieldingModule();
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 11)) << "the data set is incomplete";
  }
  void TearDown() override {
    if (m_kept_style >= 0) {
      m_world.set_bowler(m_kept_style, 0);
      card_player(*striker)->left_handed = m_kept_hand;
    }
    m_world.close();
  }

  static GameObject* game() { return theGAME(); }

  // A new ball with the field set and its close fielders ready.
  static void new_ball() {
    clear_ball_outcome();
    set_side_controllers();
    reset_for_next_ball(game());
    theGAME()->flow.phase = MATCH_PHASE_BALL_IN_PLAY;
    GetFieldingControl()->ready_request = 1;
    UpdateFielding();
    pose_match_objects(game());
  }

  // The ball leaves the bat with a velocity (physics units).
  static void hit(const D3DXVECTOR4& velocity) {
    GameObject* const g = game();
    // As after a real release: milling at his mark he would bowl the next ball during a long chase.
    g->bowler.state = BOWLER_FOLLOW_THROUGH;
    g->batsmen[0].state = BAT_BALL_GONE;
    BallState& ball = g->ball;
    ball_set_surfaces(&ball, 0, 2); // a normal pitch, as a delivery's release sets them
    ball_reset_spin(&ball);         // nothing left over from an earlier delivery
    ball_clear_acceleration(&ball);
    ball.stumps_hit = 0;
    ball_set_position(&ball, &BAT_POINT);
    ball_set_velocity(&ball, &velocity);
    ball_set_state(&ball, BALL_FREE);
    ball.pitched = 0;
    ball.events = 0;
    g->in_play.ball_holder = -1;
    delivery_phase = DELIVERY_PHASE_NONE;
    ball_off_bat = 1;
    g->fielding.phase = FIELDING_PHASE_JUST_HIT;
  }

  // Velocity that lands the ball at a world point (y the height there) at the given speed.
  static D3DXVECTOR4 throw_to(const D3DXVECTOR4& world, const float speed) {
    const D3DXVECTOR4 target(world.x * 0.01f, world.y * 0.01f, world.z * 0.01f, 1.0f);
    D3DXVECTOR4 v;
    if (solve_throw_velocity(&target, &BAT_POINT, speed, &v) != 0)
      solve_throw_45(&target, &BAT_POINT, speed, &v);
    return v;
  }

  // A ball along the ground towards a world point.
  static D3DXVECTOR4 along_ground(const D3DXVECTOR4& world, const float speed) {
    const float dx = world.x - BAT_POINT.x * 100.0f, dz = world.z - BAT_POINT.z * 100.0f;
    const float len = std::sqrt(dx * dx + dz * dz);
    return D3DXVECTOR4(dx / len * speed, 0.3f, dz / len * speed, 0.0f);
  }

  // Ticks as the loop runs them until the ball is dead.
  static Played play(const int limit = 1500) {
    Played p;
    GameObject* const g = game();
    bool was_held = false;
    for (int tick = 0; tick < limit; ++tick) {
      const BallState before = g->ball;
      const int phase = update_ball_in_play(g);
      CheckCelebrationBallToss();
      update_ball_object(g, 40);
      pose_match_objects(g);
      const bool held = (g->ball.state & 0xF) == BALL_HELD;
      if (held && p.first_holder < 0) {
        p.first_holder = g->in_play.ball_holder;
        p.held_tick = g->fielding.ticks_since_hit - 1; // the count moved on at the end of the fielding tick
        // The hand as posed last tick, the ball where it flew to this tick
        // (or where it was when it was taken without moving).
        const CObject* const holder = cobject_raw(p.first_holder);
        if (holder != nullptr && holder->model != nullptr) {
          const D3DXVECTOR4& hand = holder->model->hand_points[g->in_play.ball_holder_hand == 1 ? 0 : 1];
          const BallState& b = (before.state & 0xF) == BALL_HELD ? before : g->ball;
          const float dx = hand.x - b.pos.x * 100.0f, dy = hand.y - b.pos.y * 100.0f,
                      dz = hand.z - b.pos.z * 100.0f;
          p.take_gap = std::sqrt(dx * dx + dy * dy + dz * dz);
        }
      }
      if (was_held && !held && p.first_holder >= 0) p.thrown = true;
      if (held && p.thrown && p.receiver < 0) p.receiver = g->in_play.ball_holder;
      was_held = held;
      if (phase != MATCH_PHASE_BALL_IN_PLAY) {
        p.ticks = tick;
        p.final_phase = phase;
        break;
      }
    }
    return p;
  }

  // This end's bowler bowls in the style at a right- or left-handed striker (card row 0); undone by TearDown.
  void pin_players(const int style, const int left_handed) {
    if (m_kept_style < 0) {
      m_world.set_bowler(card_player(*current_bowler)->bowling_style, 0);
      m_kept_style = card_player(*current_bowler)->bowling_style;
      m_kept_hand = card_player(*striker)->left_handed;
    }
    m_world.set_bowler(style, 0);
    card_player(*striker)->left_handed = static_cast<uint8_t>(left_handed);
  }

  static void set_catching(const int object, const int rating) {
    card_player(*GetFieldPlacement(object)->card)->catching = static_cast<uint8_t>(rating);
  }

  delivery::World m_world;
  int m_kept_style = -1;
  uint8_t m_kept_hand = 0;
};

TEST_F(Fielding, ABallStraightAtAFielderIsCaughtOrStoppedByHim) {
  pin_players(STYLE_RIGHT_ARM_FAST, 0);
  new_ball();
  int object = -1;
  for (int k = 0; k < 9 && object < 0; ++k)
    if (game()->placements[k].position_class == 2 && game()->placements[k].position.z < 0.0f)
      object = game()->placements[k].object;
  ASSERT_GE(object, 0) << "the field has an outfielder in front of the bat";
  struct Case {
    const char* what;
    bool in_the_air;
  } const cases[] = {{"along the ground", false}, {"on the full", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    new_ball();
    set_catching(object, 0);
    const D3DXVECTOR4 at = game()->placements[object - INDEX_FIELDER_FIRST].position;
    // Along the ground: pitching well short of him and running on.
    const D3DXVECTOR4 short_of(at.x * 0.6f, 0.0f, 103.0f + (at.z - 103.0f) * 0.6f, 1);
    hit(c.in_the_air ? throw_to(D3DXVECTOR4(at.x, 18.0f, at.z, 1), 6.5f) : throw_to(short_of, 5.0f));
    const Played p = play();
    const FieldingState& f = game()->fielding;
    EXPECT_EQ(f.chosen_object, object);
    EXPECT_EQ(p.first_holder, object) << "the ball goes into his hands";
    EXPECT_EQ(p.held_tick, f.intercept_tick);
    EXPECT_EQ(f.catchable, c.in_the_air ? 1 : 0);
    ASSERT_GE(p.ticks, 0) << "the delivery ends";
    record_ball_result(game());
    if (c.in_the_air) {
      EXPECT_EQ(p.final_phase, MATCH_PHASE_DISMISSAL) << "a catch ends with the dismissal";
      EXPECT_EQ(ball_how_out, HOW_OUT_CAUGHT);
      EXPECT_EQ(ball_fielder, GetFieldPlacement(object)->card->squad_index);
    } else {
      // Stopped quickly with the batsmen staying in: he keeps the ball.
      EXPECT_EQ(p.final_phase, MATCH_PHASE_CAMERA_SEQUENCE);
      EXPECT_EQ(ball_how_out, 0) << "not out";
      EXPECT_FALSE(p.thrown);
    }
  }
}

TEST_F(Fielding, CatchesAreDroppedAtTheOddsOfTheCatchersRating) {
  new_ball();
  const int object = INDEX_FIELDER_FIRST + 2;
  struct Case {
    int rating, drop_motion;
    float odds; // drops per take
  } const cases[] = {{0, 282, 0.0f}, {1, 282, 0.1f}, {3, 282, 0.3f},
                     {0, 281, 0.3f}, {2, 281, 0.6f}, {3, 281, 0.7f}};
  for (const Case& c : cases) {
    set_catching(object, c.rating);
    crt_srand(5);
    int drops = 0;
    for (int i = 0; i < 2000; ++i) drops += CatchDropped(object, c.drop_motion);
    EXPECT_NEAR(drops / 2000.0f, c.odds, 0.04f) << "rating " << c.rating << ", drop motion " << c.drop_motion;
  }
  GetFieldingModule()->butter_fingers = 1;
  set_catching(object, 0);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(CatchDropped(object, 282), 1) << "butter fingers drop everything";
}

TEST_F(Fielding, TheCheatSwitchesTakeEffectOnTheNextTickAndComeOffAgain) {
  // Fat fielders: every fielding player wears the umpire's model while the
  // switch is on, across balls, and his own again once it is off.
  constexpr int PLAYERS[11] = {6, 7, 8, 9, 10, 11, 12, 13, 14, INDEX_BOWLER, INDEX_KEEPER};
  new_ball();
  const cmodel* const umpire = cobject_raw(INDEX_UMPIRE_1)->model;
  ASSERT_NE(umpire, nullptr);
  const cmodel* own[11];
  for (int i = 0; i < 11; ++i) {
    own[i] = cobject_raw(PLAYERS[i])->model;
    ASSERT_NE(own[i], umpire);
  }
  game()->cheats.fat_fielders = 1;
  UpdateFielding();
  new_ball();
  for (int i = 0; i < 11; ++i) EXPECT_EQ(cobject_raw(PLAYERS[i])->model, umpire) << "object " << PLAYERS[i];
  game()->cheats.fat_fielders = 0;
  UpdateFielding();
  for (int i = 0; i < 11; ++i) EXPECT_EQ(cobject_raw(PLAYERS[i])->model, own[i]) << "object " << PLAYERS[i];

  // Butter fingers: the computer's fielders drop even the surest take; a
  // person's side is untouched.
  const int object = INDEX_FIELDER_FIRST + 2;
  set_catching(object, 0);
  game()->cheats.butter_fingers = 1;
  struct Case {
    int bowling_controller;
    int drops;
  } const cases[] = {{-1, 1}, {0, 0}};
  for (const Case& c : cases) {
    new_ball();
    game()->side_controllers.bowling_controller = c.bowling_controller;
    UpdateFielding();
    EXPECT_EQ(CatchDropped(object, 282), c.drops) << "fielding side's controller " << c.bowling_controller;
  }
  game()->cheats.butter_fingers = 0;
  new_ball();
  UpdateFielding();
  EXPECT_EQ(CatchDropped(object, 282), 0) << "switched off";
}

TEST_F(Fielding, ADroppedCatchIsNoCatchAndTheFielderGathersTheBallAgain) {
  new_ball();
  int object = -1;
  for (int k = 0; k < 9 && object < 0; ++k)
    if (game()->placements[k].position_class == 2 && game()->placements[k].position.z < 0.0f)
      object = game()->placements[k].object;
  ASSERT_GE(object, 0);
  game()->cheats.butter_fingers = 1; // the computer's fielders drop every catch that can be dropped
  // A ball in the air to him, as fast as needed for a catch he can drop.
  const D3DXVECTOR4 at = GetFieldPlacement(object)->position;
  for (const float speed : {6.5f, 5.5f, 7.5f, 4.5f, 8.5f}) {
    new_ball();
    hit(throw_to(D3DXVECTOR4(at.x, 18.0f, at.z, 1), speed));
    UpdateFielding(); // the choice and the plan, with its drop draw
    if (GetFieldingModule()->catch_dropped) break;
  }
  const Played p = play();
  game()->cheats.butter_fingers = 0;
  const FieldingState& f = game()->fielding;
  EXPECT_EQ(f.chosen_object, object);
  EXPECT_EQ(GetAnimAttr3(f.action_motion), 1) << "a take that can be dropped: " << f.action_motion;
  EXPECT_EQ(GetFieldingControl()->dropped, 1);
  EXPECT_EQ(GetFieldingModule()->catch_dropped, 1);
  EXPECT_EQ(f.catchable, 0);
  EXPECT_EQ(f.celebration_tick, -1) << "no celebration for a drop";
  EXPECT_EQ(p.first_holder, object) << "he picks it up after the drop";
  ASSERT_GE(p.ticks, 0);
  record_ball_result(game());
  EXPECT_EQ(ball_how_out, 0) << "not out";
}

TEST_F(Fielding, TheFieldFollowsTheBowlerAndTheBatsmansHand) {
  struct Case {
    int style, left_handed;
    float keeper_x, keeper_z;
    int ready_ticks;
    float slip_z_min, slip_z_max; // where the slips stand
  } const cases[] = {
      {STYLE_RIGHT_ARM_FAST, 0, 5.0f, 210.0f, 75, 140.0f, 220.0f},
      {STYLE_RIGHT_ARM_FAST, 1, -12.0f, 210.0f, 75, 140.0f, 220.0f},
      {STYLE_LEFT_ARM_FAST, 0, 12.0f, 210.0f, 75, 140.0f, 220.0f},
      {STYLE_OFF_SPIN, 0, 5.0f, 130.0f, 65, 130.0f, 150.0f},
      {STYLE_LEG_SPIN, 1, -5.0f, 130.0f, 65, 130.0f, 150.0f},
      {STYLE_RIGHT_ARM_SWING, 0, 3.0f, 180.0f, 70, 130.0f, 190.0f},
  };
  float right_handed_x[9] = {};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << (c.left_handed ? ", left-handed" : ""));
    pin_players(c.style, c.left_handed);
    new_ball();
    const FieldPlacement* const p = game()->placements;
    EXPECT_FLOAT_EQ(p[9].position.x, c.keeper_x);
    EXPECT_FLOAT_EQ(p[9].position.z, c.keeper_z);
    EXPECT_EQ(game()->fielding.keeper_ready_ticks, c.ready_ticks);
    EXPECT_EQ(p[10].object, INDEX_BOWLER);
    EXPECT_FLOAT_EQ(p[10].position.z, -117.0f);
    for (int k = 0; k < 9; ++k) {
      EXPECT_EQ(p[k].object, INDEX_FIELDER_FIRST + k);
      if (p[k].position_class >= 3) {
        EXPECT_GE(p[k].position.z, c.slip_z_min) << "slip " << k;
        EXPECT_LE(p[k].position.z, c.slip_z_max) << "slip " << k;
      }
    }
    if (c.style == STYLE_RIGHT_ARM_FAST && !c.left_handed)
      for (int k = 0; k < 9; ++k) right_handed_x[k] = p[k].position.x;
    if (c.style == STYLE_RIGHT_ARM_FAST && c.left_handed) {
      for (int k = 0; k < 9; ++k) {
        EXPECT_FLOAT_EQ(p[k].position.x, -right_handed_x[k]) << "mirrored, fielder " << k;
      }
    }
  }
}

TEST_F(Fielding, EveryBowledDeliveryIsFieldedAndEndsWithinABoundedTime) {
  int fielded = 0;
  pin_players(STYLE_RIGHT_ARM_FAST, 0);
  for (int i = 0; i < 30; ++i) {
    m_world.set_bowler(i % 3 == 0 ? STYLE_OFF_SPIN : STYLE_RIGHT_ARM_FAST, i % 6);
    const delivery::Record r = m_world.bowl();
    const FieldingState& f = game()->fielding;
    ASSERT_GT(r.dead_tick, 0) << "delivery " << i << " never ended";
    EXPECT_LT(r.ticks, 1200) << "delivery " << i;
    EXPECT_TRUE(std::isfinite(game()->ball.pos.x) && std::isfinite(game()->ball.pos.z));
    if (f.chosen_object == 0) continue;
    ++fielded;
    EXPECT_TRUE(f.phase == FIELDING_PHASE_IN_FIELD || f.phase == FIELDING_PHASE_DEAD ||
                f.phase == FIELDING_PHASE_BEATS_FIELD)
        << "delivery " << i << ": phase " << f.phase;
    EXPECT_LE(f.intercept_tick, 5000);
  }
  EXPECT_GT(fielded, 10) << "most deliveries are hit and fielded";
}

TEST_F(Fielding, UnusedPhasesDoNothingAndABallBeatingTheFieldCountsTicks) {
  new_ball();
  FieldingState& f = game()->fielding;
  for (const int phase : {3, 4, 5}) {
    f.phase = phase;
    f.ticks_since_hit = 7;
    f.hit_replay_frame = -1;
    UpdateFielding();
    EXPECT_EQ(f.ticks_since_hit, 7) << "phase " << phase;
    EXPECT_EQ(f.hit_replay_frame, -1) << "phase " << phase;
  }
  f.phase = FIELDING_PHASE_BEATS_FIELD;
  f.ticks_since_hit = 0;
  for (int i = 0; i < 3; ++i) UpdateFielding();
  EXPECT_EQ(f.ticks_since_hit, 3);
  EXPECT_GE(f.hit_replay_frame, 0) << "set once";
}

TEST_F(Fielding, TheReceiverBreaksTheStumpsOnceWhateverTheSpeedOfHisTake) {
  // The keeper waiting at his stumps is set going so that his gather falls
  // on the return's arrival: faster than normal, a tick can step over the
  // frame at which his hand breaks the wicket.
  struct Case {
    int object;
    float end_z, speed;
  } const cases[] = {{INDEX_KEEPER, 117.0f, 0.6f},          {INDEX_KEEPER, 117.0f, 1.0f},
                     {INDEX_KEEPER, 117.0f, 14.0f / 13.0f}, {INDEX_KEEPER, 117.0f, 1.5f},
                     {INDEX_KEEPER, 117.0f, 5.0f},          {INDEX_BOWLER, -117.0f, 14.0f / 11.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "object " << c.object << " at speed " << c.speed);
    new_ball();
    GameObject* const g = game();
    FieldingState& f = g->fielding;
    f.phase = FIELDING_PHASE_IN_FIELD;
    f.ticks_since_hit = 100;
    f.chosen_object = INDEX_FIELDER_FIRST;
    f.intercept_tick = 50;
    f.throw_end = -1; // nobody waits paused for a throw
    f.keeper_arrival_tick = f.bowler_arrival_tick = f.stumps_tick = -1;
    f.bowler_to_stumps = 1;
    FieldingModule* const m = GetFieldingModule();
    m->throw_pending = 0;
    m->keeper_waiting = m->bowler_waiting = 1; // already let go
    StartPlayerMotionAt(c.object, nullptr, 0.0f, 628, 4);
    QueuePlayerMotion(c.object, 209, 2); // then he mills about, as after every take
    ac_set_speed(cobject_raw(c.object)->ac, c.speed);
    int breaks = 0;
    for (int tick = 0; tick < 60; ++tick) {
      const D3DXVECTOR4 in_hand(0.0f, 0.1f, c.end_z * 0.01f, 1.0f);
      ball_set_position(&g->ball, &in_hand);
      g->ball.stumps_hit = 0;
      UpdateFielding();
      if (g->ball.stumps_hit != 0) ++breaks;
      pose_match_objects(g);
    }
    EXPECT_EQ(breaks, 1);
  }
}

// The first tick at which a player could reach the predicted path, -1 never.
int first_reach_tick(const int object) {
  const FieldingState& f = theGAME()->fielding;
  for (int t = 0; t <= GetFieldingModule()->last_predicted_tick; ++t)
    if (CanReachInTime(object, &f.path[t], t)) return t;
  return -1;
}

TEST_F(Fielding, ABallIntoAGapIsChasedByWhoeverGetsThereFirstAndReturned) {
  pin_players(STYLE_RIGHT_ARM_FAST, 0);
  new_ball();
  // The widest gap between the fielders in front of the striker, as he looks
  // down the ground; the bowler, on the line of the stumps, closes the straight one.
  std::vector<float> angles{0.0f};
  for (int k = 0; k < 9; ++k) {
    const D3DXVECTOR4& p = game()->placements[k].position;
    if (p.z < 60.0f) angles.push_back(std::atan2(p.x, 103.0f - p.z));
  }
  ASSERT_GE(angles.size(), 2u);
  std::sort(angles.begin(), angles.end());
  float gap = 0.0f, middle = 0.0f;
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    if (angles[i + 1] - angles[i] > gap) {
      gap = angles[i + 1] - angles[i];
      middle = (angles[i] + angles[i + 1]) * 0.5f;
    }
  const D3DXVECTOR4 pitch(std::sin(middle) * 330.0f, 0.0f, 103.0f - std::cos(middle) * 330.0f, 1);
  // A shorter chase, and one that runs deep and lasts long enough for the
  // bowler to be back at his mark.
  for (const float speed : {4.4f, 5.2f}) {
    SCOPED_TRACE(testing::Message() << "hit at " << speed);
    new_ball();
    hit(throw_to(pitch, speed));
    UpdateFielding(); // the choice
    const FieldingState& f = game()->fielding;
    const int chosen = f.chosen_object;
    ASSERT_GE(chosen, INDEX_BOWLER);
    ASSERT_FALSE(f.four || f.six) << "the ball stops short of the rope";
    const int first = first_reach_tick(chosen);
    ASSERT_GE(first, 0);
    for (int object = INDEX_FIELDER_FIRST; object <= INDEX_FIELDER_LAST; ++object) {
      const int t = first_reach_tick(object);
      EXPECT_TRUE(t < 0 || t >= first)
          << "fielder " << object << " reaches it at " << t << ", the chosen one at " << first;
    }
    EXPECT_EQ(f.catchable, 0) << "it pitched before anyone could get there";
    EXPECT_GT(f.intercept_tick, 55) << "a long chase";
    const int planned = f.intercept_tick;
    const Played p = play();
    EXPECT_EQ(p.first_holder, chosen);
    EXPECT_EQ(p.held_tick, planned) << "he gets there when he planned to";
    EXPECT_TRUE(p.thrown) << "the return is made";
    ASSERT_GE(f.throw_end, 0);
    ASSERT_LE(f.throw_end, 3);
    if (f.throw_end == 0) {
      EXPECT_EQ(p.receiver, INDEX_KEEPER);
    } else if (f.throw_end == 1) {
      EXPECT_EQ(p.receiver, INDEX_BOWLER);
    }
    EXPECT_EQ(p.final_phase, MATCH_PHASE_CAMERA_SEQUENCE) << "the ball is dead once the return is in";
    EXPECT_GE(p.ticks, 0);
    record_ball_result(game());
    EXPECT_EQ(ball_how_out, 0) << "nobody is out";
  }
}

// Whatever the chase (a step, a run to the side or back past him, a long
// chase into the deep) the ball is taken where the taker's hands are: a ball
// handed over from metres away would come back in early and run batsmen out
// that the throw never beat.
TEST_F(Fielding, EveryTakeIsInTheTakersHandsShortAndLongChasesAlike) {
  pin_players(STYLE_RIGHT_ARM_FAST, 0);
  constexpr float REACH = 12.0f; // about a metre: the hand and the ball meet
  struct Case {
    const char* what;
    float distance; // world units from the striker to where it pitches
    float speed;    // physics units
    bool in_the_air;
  } const cases[] = {
      {"a push into the ring", 150.0f, 3.0f, false},    {"a drive to the ring", 250.0f, 4.0f, false},
      {"a hit into the outfield", 330.0f, 4.4f, false}, {"a hit into the deep", 420.0f, 5.2f, false},
      {"a skier into the ring", 220.0f, 5.0f, true},    {"a skier into the outfield", 450.0f, 6.5f, true},
  };
  int short_chases = 0, long_chases = 0;
  for (const Case& c : cases)
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * MATH_PI / 6.0f + 0.2f;
      SCOPED_TRACE(testing::Message() << c.what << " at " << k * 30 << " degrees");
      new_ball();
      const D3DXVECTOR4 at(std::sin(a) * c.distance, c.in_the_air ? 18.0f : 0.0f,
                           103.0f - std::cos(a) * c.distance, 1);
      hit(throw_to(at, c.speed));
      const Played p = play();
      const FieldingState& f = game()->fielding;
      if (p.first_holder < INDEX_FIELDER_FIRST || p.first_holder > INDEX_FIELDER_LAST ||
          p.first_holder != f.chosen_object || f.four || f.six)
        continue; // over the rope, or taken at the stumps
      EXPECT_GE(p.take_gap, 0.0f);
      EXPECT_LT(p.take_gap, REACH) << "intercept at tick " << p.held_tick << ", take " << f.action_motion
                                   << " after " << f.approach_motion;
      short_chases += p.held_tick < 40;
      long_chases += p.held_tick >= 100;
    }
  EXPECT_GT(short_chases, 0) << "the table meets the ball quickly";
  EXPECT_GT(long_chases, 0) << "the table sends fielders on long chases";
}

// A fielder who strolls in to pick up a ball while the batsmen stay in
// walks to it face first: the pick-up's capture walks forward, so a player
// started facing anywhere else slides across the grass to the ball
// backwards or sideways.  Watched over whole deliveries, tick by tick.
struct PickUpWalk {
  int moving_ticks = 0; // ticks a fielder in the pick-up moved
  int against = 0;      // ... moving more than a right angle from where he faced
  D3DXVECTOR4 last[INDEX_FIELDER_LAST + 2];
  bool seen[INDEX_FIELDER_LAST + 2] = {};
};
PickUpWalk g_pick_up;

void watch_pick_ups(GameObject* const game) {
  delivery::observe(game);
  for (int o = INDEX_FIELDER_FIRST; o <= INDEX_KEEPER; ++o) {
    const CObject* const object = cobject_raw(o);
    const Skeleton* const skeleton = object != nullptr ? model_skeleton(object->model) : nullptr;
    if (skeleton == nullptr || checkFrame(o, FM_PICK_UP_BALL, FRAME_ANY) == 0) {
      g_pick_up.seen[o] = false;
      continue;
    }
    const D3DXVECTOR4 at = object->position;
    if (g_pick_up.seen[o]) {
      const float dx = at.x - g_pick_up.last[o].x, dz = at.z - g_pick_up.last[o].z;
      // The body's forward axis, in the world.
      const float fx = skeleton->local[JOINT_ROOT].m[0][0], fz = skeleton->local[JOINT_ROOT].m[0][2];
      if (std::sqrt(dx * dx + dz * dz) > 0.3f) {
        ++g_pick_up.moving_ticks;
        g_pick_up.against += dx * fx + dz * fz < 0.0f;
      }
    }
    g_pick_up.last[o] = at;
    g_pick_up.seen[o] = true;
  }
}

TEST_F(Fielding, AFielderPickingUpTheBallWalksToItFacingIt) {
  g_pick_up = PickUpWalk{};
  for (int i = 0; i < 30; ++i) {
    m_world.set_bowler(STYLE_RIGHT_ARM_FAST, i % 6);
    match_tick_observer = watch_pick_ups;
    m_world.bowl();
  }
  match_tick_observer = delivery::observe;
  ASSERT_GT(g_pick_up.moving_ticks, 100) << "some balls are picked up on the walk";
  EXPECT_EQ(g_pick_up.against, 0) << "of " << g_pick_up.moving_ticks << " ticks on the move";
}

} // namespace
