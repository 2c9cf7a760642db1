// The net the ball bounces off in the practice nets, and the progress bar
// that follows the ball to the batsman's timing zone.
#include "app/file_load.h"
#include "app/game_object.h"
#include "match/flow/practice.h"
#include "platform/paths.h"
#include "sim/ball.h"
#include "sim/ball_record.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace nets_ball_test {

// A ball at c (world units) that moves to p in one tick: no gravity, no spin.
BallState ball_moving(const D3DXVECTOR4& c, const D3DXVECTOR4& p) {
  BallState ball = {};
  ball.pos = D3DXVECTOR4(c.x / 100.0f, c.y / 100.0f, c.z / 100.0f, 1.0f);
  ball.vel = D3DXVECTOR4((p.x - c.x) / 100.0f / BALL_TICK_DT, (p.y - c.y) / 100.0f / BALL_TICK_DT,
                         (p.z - c.z) / 100.0f / BALL_TICK_DT, 1.0f);
  ball.accel = D3DXVECTOR4(0.0f, BALL_GRAVITY, 0.0f, 0.0f);
  return ball;
}

class NetsBall : public ::testing::Test {
protected:
  void SetUp() override {
    practice_state = PracticeNetsState{};
    // The bowler has reacted already: a bounce queues nothing of the match's.
    practice_state.bowl_back_counter = BOWL_BACK_REACTED;
  }
  void TearDown() override { practice_state = PracticeNetsState{}; }
};

TEST_F(NetsBall, AStepThatCrossesANetIsCaughtAndTheRestPassFree) {
  struct Case {
    const char* what;
    D3DXVECTOR4 from, to; // world units
    int hit;
    int wall;
  };
  const Case cases[] = {
      {"inside, short of every net", {0, 10, 100, 1}, {2, 10, 110, 1}, 0, NETS_WALL_NONE},
      {"into the back net", {0, 10, 140, 1}, {0, 10, 145, 1}, 1, NETS_WALL_BACK},
      {"into the right side net", {22, 10, 100, 1}, {24, 10, 102, 1}, 1, NETS_WALL_SIDE},
      {"into the left side net", {-23, 10, 100, 1}, {-24, 10, 101, 1}, 1, NETS_WALL_SIDE},
      {"into the corner: the side net takes it", {22, 10, 141, 1}, {24, 10, 144, 1}, 1, NETS_WALL_SIDE},
      {"over the net: both heights at the top", {0, 27.5f, 140, 1}, {0, 28, 146, 1}, 0, NETS_WALL_NONE},
      {"rising into the top of the net", {0, 26, 140, 1}, {0, 28, 146, 1}, 1, NETS_WALL_BACK},
      {"already outside to the right", {23.2f, 10, 100, 1}, {30, 10, 100, 1}, 0, NETS_WALL_NONE},
      {"already outside to the left", {-24.5f, 10, 100, 1}, {-30, 10, 100, 1}, 0, NETS_WALL_NONE},
      {"already behind the back net", {0, 10, 143, 1}, {0, 10, 150, 1}, 0, NETS_WALL_NONE},
  };
  for (const Case& c : cases) {
    practice_state.nets_wall = NETS_WALL_NONE;
    const BallState ball = ball_moving(c.from, c.to);
    EXPECT_EQ(nets_collision(&ball, BALL_TICK_DT), c.hit) << c.what;
    EXPECT_EQ(practice_state.nets_wall, c.wall) << c.what;
    if (c.hit) {
      const D3DXVECTOR4& step = practice_state.nets_step;
      EXPECT_NEAR(step.x, c.to.x - c.from.x, 1e-3f) << c.what;
      EXPECT_NEAR(step.z, c.to.z - c.from.z, 1e-3f) << c.what;
    }
  }
}

TEST_F(NetsBall, TheBallComesBackOffTheNetItHitWithItsSpinGone) {
  struct Case {
    const char* what;
    D3DXVECTOR4 from, to;
    float sx, sz; // the sign the step keeps on x and z
  };
  const Case cases[] = {
      {"side net: x turns back", {22, 10, 100, 1}, {24, 10, 102, 1}, -1, 1},
      {"back net: z turns back", {0, 10, 140, 1}, {1, 10, 145, 1}, 1, -1},
  };
  for (const Case& c : cases) {
    BallState ball = ball_moving(c.from, c.to);
    ball.spin_rate = 5.0f;
    ASSERT_EQ(nets_collision(&ball, BALL_TICK_DT), 1) << c.what;
    nets_bounce(&ball);
    const float dx = c.to.x - c.from.x, dz = c.to.z - c.from.z;
    EXPECT_NEAR(ball.vel.x, c.sx * dx * NETS_BOUNCE_KEEP, 1e-4f) << c.what;
    EXPECT_NEAR(ball.vel.z, c.sz * dz * NETS_BOUNCE_KEEP, 1e-4f) << c.what;
    EXPECT_EQ(ball.spin_rate, 0.0f) << c.what;
    // Out of the net again: the ball moves away from the net it hit.
    const BallState after = ball;
    EXPECT_EQ(nets_collision(&after, BALL_TICK_DT), 0) << c.what;
  }
}

TEST_F(NetsBall, TheProgressBarFollowsTheBallToTheTimingZoneAndStopsThere) {
  // The zones of the data set's difficulty record.
  path_allow_root(WENDMOOR_DATA_DIR);
  std::snprintf(RootPath, sizeof RootPath, "%s\\", WENDMOOR_DATA_DIR);
  LoadConfigs();
  std::strcpy(RootPath, ".\\");
  setup_timing_zones();
  float start = 0.0f, end = 0.0f;
  timing_zone_span(&start, &end);
  ASSERT_NE(start, end);
  GameObject* const game = theGAME();
  struct Step {
    float z; // world units
    float progress;
    int done;
  };
  const float mid = start + (end - start) / 2.0f;
  // The ball's z counts in whole world units.
  const Step steps[] = {{start, 0.0f, 0}, {mid, 0.5f, 0}, {end + 1.0f, 1.0f, 1}, {start, 1.0f, 1}};
  practice_state.practice_done = 0;
  for (const Step& s : steps) {
    game->ball.pos.z = s.z / 100.0f;
    practice_progress_update(game);
    EXPECT_NEAR(game->hud.practice_bar_value, s.progress, 0.02f) << s.z;
    EXPECT_EQ(practice_state.practice_done, s.done) << s.z;
  }
}

} // namespace nets_ball_test
