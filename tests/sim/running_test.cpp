// Running between the wickets with the batsmen placed by hand: who is run out
// when a wicket is broken, when a run counts, the batsmen's ground at the
// crease line, the runs a hit offers against the fielding side's return, and
// the calls' cooldowns.
#include "app/game_object.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/fielding.h"
#include "sim/internal/sim_internal.h"
#include "sim/running.h"
#include "tests/support/engine_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Running : public ::testing::Test {
protected:
  test_support::EngineTables m_engine;

  void SetUp() override {
    GameObject& game = *theGAME();
    std::memset(&game.fielding, 0, sizeof game.fielding);
    std::memset(&game.ball, 0, sizeof game.ball);
    game.side_controllers.batting_controller = -1;
    game.side_controllers.bowling_controller = -1;
    *GetFieldingControl() = FieldingControl{};
    GetFieldingControl()->return_tick = -1;
    batsman_reset_running_state(&game);
    place(INDEX_BATSMAN_1, 0.0f, 103.0f);
    place(INDEX_BATSMAN_2, -20.0f, -103.0f);
    place(INDEX_BOWLER, 0.0f, -150.0f);
  }

  static void place(const int object, const float x, const float z) {
    cobject_set_transform(GetCObject(object), x, 0.0f, z, 0, 0, 0);
  }

  // The run-out test armed: the batsmen called, a fielder took the ball at tick 20, now 30.
  static void arm_run_out_test() {
    GameObject& game = *theGAME();
    game.fielding.intercept_tick = 20;
    game.fielding.ticks_since_hit = 30;
    GetRunningControl()->ball_fielded = 1;
    GetRunningControl()->run_call_state = 1;
  }
};

TEST_F(Running, ABatsmanShortOfHisGroundWhenTheWicketIsBrokenIsRunOutOneHomeIsNot) {
  const struct {
    const char* what;
    uint32_t wicket; // ball events
    float z3, z4;    // objects 3 and 4 along the pitch
    int result, safe;
  } cases[] = {
      {"striker short of the far end", BALL_EVENT_FAR_4, -60.0f, 60.0f, 1, 0},
      {"striker home at the far end", BALL_EVENT_FAR_4, -110.0f, 110.0f, 0, 1},
      {"striker's bat-length from home is in", BALL_EVENT_FAR_4, -95.0f, 95.0f, 0, 1},
      {"partner short at the near end, not yet crossed", BALL_EVENT_NEAR_1, 50.0f, -50.0f, 1, 0},
      {"partner short at the near end after crossing", BALL_EVENT_NEAR_1, -50.0f, 60.0f, 2, 0},
      {"partner home at the near end", BALL_EVENT_NEAR_1, -50.0f, 104.0f, 0, 1},
      {"far wicket with the striker still at the near half judges the partner", BALL_EVENT_FAR_4, 40.0f,
       -40.0f, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& game = *theGAME();
    batsman_reset_running_state(&game);
    arm_run_out_test();
    place(INDEX_BATSMAN_1, 0.0f, c.z3);
    place(INDEX_BATSMAN_2, -20.0f, c.z4);
    game.ball.events = c.wicket;
    batsman_running_calls();
    EXPECT_EQ(game.in_play.run_out_result, c.result);
    EXPECT_EQ(game.in_play.run_out_safe, c.safe);
    EXPECT_EQ(GetFieldingControl()->bowled_tick, 30);
    // The verdict is given once: a second broken wicket changes nothing.
    place(INDEX_BATSMAN_1, 0.0f, c.z3 > 0 ? 110.0f : -110.0f);
    batsman_running_calls();
    EXPECT_EQ(game.in_play.run_out_result, c.result);
  }
}

TEST_F(Running, NoRunOutUnlessTheBatsmenRanAndAFielderHadTheBall) {
  GameObject& game = *theGAME();
  const struct {
    const char* what;
    int intercept_tick, fielded, called;
  } cases[] = {
      {"nobody fielded", -1, 1, 1},
      {"the fielder has not reached the ball yet", 40, 1, 1},
      {"the ball never held", 20, 0, 1},
      {"no run called", 20, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    batsman_reset_running_state(&game);
    game.fielding.intercept_tick = c.intercept_tick;
    game.fielding.ticks_since_hit = 30;
    GetRunningControl()->ball_fielded = c.fielded;
    GetRunningControl()->run_call_state = c.called;
    place(INDEX_BATSMAN_1, 0.0f, -60.0f);
    game.ball.events = BALL_EVENT_FAR_4;
    batsman_running_calls();
    EXPECT_EQ(game.in_play.run_out_result, 0);
    EXPECT_EQ(game.in_play.run_out_safe, 0);
  }
}

TEST_F(Running, ARunCountsOnceWhenBothAreInTheirGroundAtTheOtherEnd) {
  GameObject& game = *theGAME();
  // Mid-pitch: nothing.
  place(INDEX_BATSMAN_1, 0.0f, -40.0f);
  place(INDEX_BATSMAN_2, -20.0f, 40.0f);
  game.in_play.crossed = 1;
  batsman_running_calls();
  EXPECT_EQ(game.running.runs_completed, 0);
  // Both home at the far ends: one run, and the next run goes back.
  place(INDEX_BATSMAN_1, 0.0f, -104.0f);
  place(INDEX_BATSMAN_2, -20.0f, 104.0f);
  batsman_running_calls();
  EXPECT_EQ(game.running.runs_completed, 1);
  EXPECT_EQ(game.in_play.crossed, 0);
  EXPECT_EQ(GetRunningControl()->target_end_z, 102);
  batsman_running_calls();
  EXPECT_EQ(game.running.runs_completed, 1) << "standing in the ground does not count again";
  // Back home at the first ends: the second run.
  place(INDEX_BATSMAN_1, 0.0f, 104.0f);
  place(INDEX_BATSMAN_2, -20.0f, -104.0f);
  batsman_running_calls();
  EXPECT_EQ(game.running.runs_completed, 2);
  // A batsman run out completes no run.
  batsman_reset_running_state(&game);
  game.in_play.run_out_result = 2;
  place(INDEX_BATSMAN_1, 0.0f, -104.0f);
  place(INDEX_BATSMAN_2, -20.0f, 104.0f);
  batsman_running_calls();
  EXPECT_EQ(game.running.runs_completed, 0);
}

TEST_F(Running, TheGroundIsTheSameDistanceBehindTheLineAtBothEnds) {
  const struct {
    float z;
    int in;
  } cases[] = {{92.75f, 0}, {92.8f, 1}, {-92.75f, 0}, {-92.8f, 1}, {0.0f, 0}, {-120.0f, 1}, {120.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    place(INDEX_BATSMAN_2, 0.0f, c.z);
    D3DXVECTOR4 bat;
    EXPECT_EQ(batsmen_crease_status(INDEX_BATSMAN_2, &bat) & 1, c.in);
  }
}

// The fielding side's prediction copy of the ball at (x, z) world units,
// moving along the ground at (vx, vz) physics units; nothing predicted yet.
void predict_from(const float x, const float z, const float vx = 0.0f, const float vz = 0.0f) {
  FieldingModule& m = *GetFieldingModule();
  BallLaunch launch{};
  launch.spin_axis = D3DXVECTOR4(0, 0, 1, 1);
  D3DXMatrixIdentity(&launch.orient);
  launch.model = BALL_OBJECT;
  const D3DXVECTOR4 pos(x * 0.01f, BALL_RADIUS, z * 0.01f, 1.0f);
  const D3DXVECTOR4 vel(vx, 0.0f, vz, 0.0f);
  const D3DXVECTOR4 none(0.0f, 0.0f, 0.0f, 1.0f);
  ball_launch(&m.ghost, &pos, &vel, &none, launch);
  m.ghost.outfield_surface =
      SurfaceParams{D3DXVECTOR4(0, 1, 0, 0), 0.4f, 0.2f, 0.15f, 0.985f, 0.99f, 0.0f}; // a true outfield
  m.ghost.pitched = 1;
  m.last_predicted_tick = -1;
  theGAME()->fielding.boundary_reached = 0;
}

TEST_F(Running, RunsOfferedFollowTheReturnTickUnlessTheBowlerCanStopIt) {
  GameObject& game = *theGAME();
  // An agile bowler (no card: rating 0), no slower than the reach table.
  BowlingCardEntry* const bowler_card = game.bowler.card;
  BowlingCardEntry* const placed_card = game.placements[10].card;
  game.bowler.card = game.placements[10].card = nullptr;
  ResetFieldingModule();
  // The ball lies still on the off side, out of the bowler's reach.
  predict_from(300.0f, 300.0f);
  game.fielding.ticks_since_hit = 20;
  const int t = 20;
  const struct {
    int return_after; // ticks after t + 2
    int dropped;
    int runs;
  } cases[] = {
      {-1 - t - 2, 0, 0}, {94, 0, 0},  {95, 0, 1},  {213, 0, 1}, {214, 0, 2}, {329, 0, 3},
      {443, 0, 3},        {444, 0, 4}, {900, 0, 4}, {119, 1, 0}, {120, 1, 1}, {469, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.return_after);
    SCOPED_TRACE(c.dropped);
    GetFieldingControl()->dropped = c.dropped;
    GetFieldingControl()->return_tick = t + 2 + c.return_after;
    EXPECT_EQ(runs_available(&game.fielding, t), c.runs);
  }
  // The bowler (at z -150) stops what he can reach on the fielding side's
  // predicted path within 80 ticks: 25 units from the eighth tick, 2.25 more
  // a tick after the twentieth, so a ball at rest 160 away is his; a hard
  // hit past his feet before he can move, and a ball lying beyond his reach,
  // offer the runs of the return however near they pass.
  GetFieldingControl()->dropped = 0;
  GetFieldingControl()->return_tick = 2 + 900;
  const struct {
    const char* what;
    float x, z, vx, vz;
    int runs;
  } paths[] = {
      {"at rest 155 away", 155.0f, -150.0f, 0.0f, 0.0f, 0},
      {"at rest 165 away", 165.0f, -150.0f, 0.0f, 0.0f, 4},
      {"at rest 20 away", 0.0f, -130.0f, 0.0f, 0.0f, 0},
      {"driven hard past his feet", 0.0f, -120.0f, 0.0f, -6.0f, 4},
      {"rolling gently to him", 0.0f, 0.0f, 0.0f, -1.0f, 0},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.what);
    game.fielding.ticks_since_hit = 0;
    predict_from(p.x, p.z, p.vx, p.vz);
    EXPECT_EQ(runs_available(&game.fielding, 0), p.runs);
  }
  game.bowler.card = bowler_card;
  game.placements[10].card = placed_card;
}

TEST_F(Running, AComputerSideRunsWhatWasOfferedAPersonOnlyOnHisCall) {
  GameObject& game = *theGAME();
  const struct {
    const char* what;
    int pad; // the batting side's pad, -1 the computer
    int offered;
    int call_state, started, left_to_run;
  } cases[] = {
      {"the computer runs the run offered", -1, 1, 1, 1, 0},
      {"and starts the first of two at once", -1, 2, 1, 1, 1},
      {"the computer stays when nothing is offered", -1, 0, 0, 0, 0},
      {"a person without a call stays whatever is offered", 0, 3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    batsman_reset_running_state(&game);
    game.side_controllers.batting_controller = c.pad;
    game.batsmen[0].state = BAT_RUNNING;
    game.running.runs_to_run = c.offered;
    int32_t advance = 0;
    batsman_between_balls(&advance);
    EXPECT_EQ(GetRunningControl()->run_call_state, c.call_state);
    EXPECT_EQ(game.running.run_started, c.started);
    EXPECT_EQ(game.running.runs_to_run, c.left_to_run);
  }
  game.side_controllers.batting_controller = -1;
  // Past the middle on a run the batsmen have crossed: once, and the strike changes with it.
  batsman_reset_running_state(&game);
  game.batsmen[0].state = BAT_RUNNING;
  game.running.run_started = 1;
  place(INDEX_BATSMAN_1, 0.0f, -10.0f);
  int32_t advance = 0;
  batsman_between_balls(&advance);
  batsman_between_balls(&advance);
  EXPECT_EQ(game.in_play.crossed, 1);
  EXPECT_EQ(batsmen_crossings, 1);
}

TEST_F(Running, CallsSoundOnceInFiftyTicksAndNoCancelsYes) {
  GameObject& game = *theGAME();
  RunningControl& run = *GetRunningControl();
  game.running.yes_call = 1;
  batsman_running_calls();
  EXPECT_EQ(game.running.yes_call, 0) << "the first call sounds";
  EXPECT_EQ(run.yes_cooldown, 49);
  game.running.yes_call = 1;
  batsman_running_calls();
  EXPECT_EQ(game.running.yes_call, 1) << "a second yes within fifty ticks waits";
  game.running.no_call = 1;
  batsman_running_calls();
  EXPECT_EQ(game.running.no_call, 0);
  EXPECT_EQ(game.running.yes_call, 0) << "no cancels the pending yes";
  EXPECT_EQ(run.yes_cooldown, -1) << "and lets the next yes sound at once";
  EXPECT_EQ(run.no_cooldown, 49);
}

} // namespace
