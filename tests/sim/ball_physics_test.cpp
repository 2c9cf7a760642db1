// Ball physics against hand-worked values: flight, swing, ground contact
// inside a step, the bounce by surface and spin, rolling to rest, the state
// word, the look-aheads and launch helpers, and a golden path.
#include "app/game_object.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr float DT = BALL_TICK_DT;

SurfaceParams surface(const float rest_tangent, const float rest_normal, const float rolling) {
  return SurfaceParams{D3DXVECTOR4(0, 1, 0, 0), rest_normal, 0.2f, 0.15f, rest_tangent, rolling, 0.0f};
}

class BallPhysics : public ::testing::Test {
protected:
  BallState m_ball{};
  void SetUp() override {
    GameObject& game = *theGAME();
    std::memset(&game.fielding, 0, sizeof game.fielding);
    std::memset(&game.sound, 0, sizeof game.sound);
    game.cheats = CheatToggles{};
    game.match_display.ends_swapped = 0;
    delivery_phase = DELIVERY_PHASE_NONE;
    launch(D3DXVECTOR4(0, 1, 0, 1), D3DXVECTOR4(0, 0, 0, 0));
  }
  void TearDown() override { theGAME()->cheats = CheatToggles{}; } // no bouncy ball in later tests
  void launch(const D3DXVECTOR4& pos, const D3DXVECTOR4& vel,
              const D3DXVECTOR4& accel = D3DXVECTOR4(0, 0, 0, 1)) {
    BallLaunch l{};
    l.spin_axis = D3DXVECTOR4(0, 0, 1, 1);
    D3DXMatrixIdentity(&l.orient);
    l.model = BALL_OBJECT;
    ball_launch(&m_ball, &pos, &vel, &accel, l);
    m_ball.pitch_surface = surface(0.9f, 0.5f, 0.9f);
    m_ball.outfield_surface = surface(0.98f, 0.3f, 0.99f);
  }
  void step(const int ticks) {
    for (int i = 0; i < ticks; ++i) ball_update(&m_ball, DT);
  }
};

TEST_F(BallPhysics, FlightUnderGravityAndSwing) {
  launch(D3DXVECTOR4(0.1f, 1.0f, -1.0f, 1), D3DXVECTOR4(0.5f, 2.0f, 3.0f, 0), D3DXVECTOR4(1.5f, 0, 0, 1));
  step(10); // t = 0.2: y = 1 + 2 t - 2.5 t^2, x = 0.1 + 0.5 t + 0.75 t^2
  EXPECT_NEAR(m_ball.pos.y, 1.0f + 0.4f - 0.1f, 1e-5f);
  EXPECT_NEAR(m_ball.pos.x, 0.1f + 0.1f + 0.03f, 1e-5f);
  EXPECT_NEAR(m_ball.pos.z, -1.0f + 0.6f, 1e-5f);
  EXPECT_NEAR(m_ball.vel.y, 2.0f - 1.0f, 1e-5f);
  EXPECT_NEAR(m_ball.vel.x, 0.5f + 0.3f, 1e-5f);
}

TEST_F(BallPhysics, ReleasedBelowTheGroundStartsOnIt) {
  launch(D3DXVECTOR4(0, -1, 0, 1), D3DXVECTOR4(0, 0, 0, 0));
  EXPECT_EQ(m_ball.pos.y, BALL_RADIUS);
  const D3DXVECTOR4 low(0, 0.001f, 0, 1);
  ball_set_position(&m_ball, &low);
  EXPECT_EQ(m_ball.pos.y, BALL_RADIUS);
}

TEST_F(BallPhysics, ContactIsSolvedAtItsTimeInsideTheStepOnThePitchThenTheOutfield) {
  // Dropped so that it lands 0.05 after release, half way through the third step.
  launch(D3DXVECTOR4(0, BALL_RADIUS + 2.5f * 0.05f * 0.05f, 0, 1), D3DXVECTOR4(0, 0, 0, 0));
  step(1);
  EXPECT_EQ(m_ball.state, BALL_FREE);
  step(1);
  EXPECT_EQ(m_ball.state, BALL_GROUND_NEXT); // marked at the end of the step before
  EXPECT_EQ(m_ball.pitched, 0);
  step(1);
  // Met the ground at 0.25 downwards; the strip returns half: 0.125 up, then 0.01 of flight.
  EXPECT_EQ(m_ball.pitched, 1);
  EXPECT_NEAR(m_ball.vel.y, 0.125f - 0.05f, 1e-5f);
  EXPECT_NEAR(m_ball.pos.y, BALL_RADIUS + 0.125f * 0.01f - 2.5f * 0.0001f, 1e-6f);
  EXPECT_NEAR(m_ball.pitch_point.x, 0.0f, 1e-6f);
  EXPECT_NEAR(m_ball.pitch_point.y, m_ball.pos.y * 100.0f, 1e-4f);
  // The next bounce is on the outfield surface, a second bounce even inside the strip.
  for (int i = 0; i < 20 && m_ball.vel.y > 0.0f; ++i) step(1);
  float before = 0;
  for (int i = 0; i < 20 && m_ball.state != BALL_GROUND_NEXT; ++i) step(1);
  const float t1 = time_to_ground(m_ball.pos.y, m_ball.vel.y, -BALL_GRAVITY);
  before = m_ball.vel.y - BALL_GRAVITY * t1;
  step(1);
  EXPECT_NEAR(m_ball.vel.y, -before * 0.3f - BALL_GRAVITY * (DT - t1), 1e-5f);
  EXPECT_GE(m_ball.pos.y, BALL_RADIUS);
}

TEST_F(BallPhysics, TheFirstBounceKillsSwingAndSpinAndTheBouncyToggleKeepsNormalSpeed) {
  launch(D3DXVECTOR4(0, 0.05f, 0, 1), D3DXVECTOR4(0, -1.0f, 2.0f, 0), D3DXVECTOR4(2.0f, 0, 0, 1));
  m_ball.spin_rate = 3.0f;
  for (int i = 0; i < 10 && !m_ball.pitched; ++i) step(1);
  ASSERT_EQ(m_ball.pitched, 1);
  EXPECT_EQ(m_ball.accel.x, 0.0f);
  EXPECT_EQ(m_ball.spin_rate, 0.0f);
  // Off the strip the outfield surface answers, with the full normal speed when bouncy.
  theGAME()->cheats.bouncy_ball = 1;
  SurfaceParams s;
  m_ball.pos = D3DXVECTOR4(3.0f, BALL_RADIUS, 0, 1);
  surface_params(&m_ball, &s);
  EXPECT_EQ(s.rest_normal, 1.0f);
  m_ball.pos = D3DXVECTOR4(0.1f, BALL_RADIUS, 1.2f, 1);
  m_ball.pitched = 0;
  surface_params(&m_ball, &s);
  EXPECT_EQ(s.rest_normal, 0.5f); // the strip keeps its own
}

TEST_F(BallPhysics, SpinTurnsTheBallOffThePitch) {
  // A ball coming down the pitch (+z) spinning about -z (a leg break) kicks to +x.
  const struct {
    D3DXVECTOR4 axis;
    float rate;
    float vx; // after the bounce: 0.15 x 0.463 x rate x rest_tangent, signed by the axis
  } cases[] = {
      {D3DXVECTOR4(0, 0, -1, 0), 2.0f, 0.15f * 0.463f * 2.0f * 0.9f},
      {D3DXVECTOR4(0, 0, 1, 0), 2.0f, -0.15f * 0.463f * 2.0f * 0.9f},
      {D3DXVECTOR4(0, 0, -1, 0), -1.0f, -0.15f * 0.463f * 0.9f},
      {D3DXVECTOR4(0, 1, 0, 0), 5.0f, 0.0f}, // about the normal: no grip on the surface
  };
  for (const auto& c : cases) {
    D3DXVECTOR4 vel(0, -1.0f, 4.0f, 0);
    D3DXVECTOR4 axis = c.axis;
    float rate = c.rate, change = 0.5f;
    const SurfaceParams s = surface(0.9f, 0.5f, 0.9f);
    point_bounce_response(&vel, &axis, &rate, &change, &s);
    EXPECT_NEAR(vel.x, c.vx, 1e-6f);
    EXPECT_NEAR(vel.y, 0.5f, 1e-6f);
    EXPECT_NEAR(vel.z, 4.0f * 0.8f * 0.9f, 1e-5f); // the grip takes a fifth along the surface
    EXPECT_EQ(change, 0.0f);
    EXPECT_NEAR(std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z), 1.0f, 1e-5f);
  }
}

TEST_F(BallPhysics, ARollingBallComesToRestAlongItsLineAtTheRateOfTheSurface) {
  launch(D3DXVECTOR4(0, BALL_RADIUS, 2.0f, 1), D3DXVECTOR4(0, 0, 4.0f, 0));
  m_ball.pitched = 1;
  float previous = m_ball.vel.z;
  float ratio = 0;
  for (int i = 0; i < 600; ++i) {
    step(1);
    ASSERT_GE(m_ball.pos.y, BALL_RADIUS);
    ASSERT_GE(m_ball.vel.z, 0.0f);
    ASSERT_NEAR(m_ball.pos.x, 0.0f, 1e-6f);
    if (i == 300) ratio = m_ball.vel.z / previous;
    previous = m_ball.vel.z;
  }
  // Each tick the rolling ball touches down: its speed and spin (w = k v) settle
  // into the largest eigenvalue of v' = rt (0.8 v + 0.0694 w), w' = rolling (0.85 w + 0.432 v).
  const float rt = 0.98f, ro = 0.99f;
  const float a = rt * 0.8f, b = rt * 0.15f * 0.463f, c = ro * 0.2f * 2.1598272f, d = ro * 0.85f;
  const float lambda = ((a + d) + std::sqrt((a - d) * (a - d) + 4 * b * c)) / 2;
  EXPECT_NEAR(ratio, lambda, 2e-3f);
  EXPECT_LT(m_ball.vel.z, 4.0f * 0.001f);
  EXPECT_LT(m_ball.pos.z, 2.0f + 4.0f * DT / (1.0f - lambda) + 0.5f);
}

TEST_F(BallPhysics, TheStateWordKeepsGroupsAndOnlyPlainStatesStep) {
  ball_set_state(&m_ball, BALL_GROUND_NEXT);
  ball_set_state(&m_ball, BALL_ON_BAT);
  EXPECT_EQ(m_ball.state, 0x1002u);
  const D3DXVECTOR4 before = m_ball.pos;
  m_ball.vel = D3DXVECTOR4(1, 1, 1, 0);
  EXPECT_EQ(ball_update(&m_ball, DT), 0);
  EXPECT_EQ(m_ball.pos.x, before.x);
  ball_set_state(&m_ball, 0x0003);
  EXPECT_EQ(m_ball.state, 0x1003u);
  ball_set_state(&m_ball, 0);
  EXPECT_EQ(m_ball.state, 0u);
  EXPECT_EQ(m_ball.last_state, 0x1003u);
  ball_set_state(&m_ball, BALL_HELD);
  EXPECT_EQ(ball_update(&m_ball, DT), 0);
  EXPECT_EQ(m_ball.pos.x, before.x);
}

TEST_F(BallPhysics, TimeToGroundTakesTheLaterRoot) {
  EXPECT_NEAR(time_to_ground(BALL_RADIUS + 0.1f, 0.0f, -5.0f), 0.2f, 1e-5f);
  EXPECT_NEAR(time_to_ground(BALL_RADIUS, 1.0f, -5.0f), 0.4f, 1e-5f);
  EXPECT_NEAR(time_to_ground(BALL_RADIUS + 0.1f, -1.0f, -5.0f), 0.0828427f, 1e-5f);
  EXPECT_EQ(time_to_ground(0.0f, 0.0f, -5.0f), 0.0f); // below the ground: a negative discriminant is 0
  EXPECT_TRUE(std::isfinite(time_to_ground(1.0f, -1.0f, 0.0f)));
}

TEST_F(BallPhysics, PredictionToAPlaneAgreesWithTheSteppedBall) {
  launch(D3DXVECTOR4(0.02f, 0.2f, -1.05f, 1), D3DXVECTOR4(0.05f, -0.3f, 7.0f, 0));
  D3DXVECTOR4 at;
  const float t = ball_predict_at_time(&at, &m_ball, 100.0f);
  BallState live = m_ball;
  int ticks = 0;
  while (live.pos.z < at.z && ticks < 100) {
    ball_update(&live, DT);
    ++ticks;
  }
  EXPECT_NEAR(t * 50.0f, static_cast<float>(ticks), 1.0f);
  EXPECT_NEAR(at.z * 100.0f, 100.0f, 0.5f);
  // Close to where the live ball was when it reached the plane.
  EXPECT_NEAR(live.pos.x * 100.0f, at.x * 100.0f, 2.0f);
  EXPECT_NEAR(live.pos.y * 100.0f, at.y * 100.0f, 2.0f);
}

TEST_F(BallPhysics, PredictionWithinAStepOrAwayFromThePlaneEnds) {
  launch(D3DXVECTOR4(0, 0.1f, 0.99f, 1), D3DXVECTOR4(0, 0, 7.0f, 0));
  D3DXVECTOR4 out(9, 9, 9, 9);
  EXPECT_EQ(ball_predict_at_time(&out, &m_ball, 100.0f), 0.1f);
  EXPECT_EQ(out.x, 9.0f);
  launch(D3DXVECTOR4(0, BALL_RADIUS, 0, 1), D3DXVECTOR4(0, 0, -1.0f, 0));
  m_ball.pitched = 1;
  EXPECT_GE(ball_predict_at_time(&out, &m_ball, 100.0f), 100.0f); // moving away: never, and it returns
  launch(D3DXVECTOR4(0, BALL_RADIUS, 0, 1), D3DXVECTOR4(0, 0, 0, 0));
  m_ball.pitched = 1;
  EXPECT_GE(ball_predict_at_time(&out, &m_ball, 100.0f), 100.0f); // at rest
}

TEST(ThrowSolver, ReachesItsTargetOrSaysItCannot) {
  const D3DXVECTOR4 origin(1.0f, 0.1f, 2.0f, 1);
  const struct {
    D3DXVECTOR4 target;
    float speed;
    int result;
  } cases[] = {
      {D3DXVECTOR4(3.0f, 0.1f, -1.0f, 1), 6.0f, 0}, {D3DXVECTOR4(-2.0f, 0.3f, 1.0f, 1), 5.0f, 0},
      {D3DXVECTOR4(1.0f, 2.0f, 2.0f, 1), 6.0f, 1},  // straight above
      {D3DXVECTOR4(40.0f, 0.1f, 2.0f, 1), 5.0f, 1}, // beyond reach
      {D3DXVECTOR4(3.0f, 0.1f, -1.0f, 1), 0.0f, 1}, // no speed
  };
  for (const auto& c : cases) {
    D3DXVECTOR4 v(5, 5, 5, 7);
    ASSERT_EQ(solve_throw_velocity(&c.target, &origin, c.speed, &v), c.result);
    if (c.result == 1) {
      EXPECT_EQ(v.x, 0.0f);
      EXPECT_EQ(v.y, 0.0f);
      EXPECT_EQ(v.w, 1.0f);
      D3DXVECTOR4 v45;
      EXPECT_EQ(solve_throw_45(&c.target, &origin, 4.0f, &v45), 0);
      EXPECT_NEAR(v45.y, 4.0f * std::sqrt(0.5f), 1e-5f);
      continue;
    }
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), c.speed, 1e-4f);
    EXPECT_EQ(v.w, 7.0f);
    const float dx = c.target.x - origin.x, dz = c.target.z - origin.z;
    const float t = std::sqrt(dx * dx + dz * dz) / std::sqrt(v.x * v.x + v.z * v.z);
    EXPECT_NEAR(origin.x + v.x * t, c.target.x, 1e-4f);
    EXPECT_NEAR(origin.z + v.z * t, c.target.z, 1e-4f);
    EXPECT_NEAR(origin.y + v.y * t - 2.5f * t * t, c.target.y, 1e-3f);
  }
}

TEST_F(BallPhysics, AFreshDeliveryBouncesEarlyInATick) {
  for (const float vy : {-0.3f, -0.25f, -0.1f, 0.2f}) {
    launch(D3DXVECTOR4(0.015f, 0.205f, -1.05f, 1), D3DXVECTOR4(0, vy, 7.0f, 0));
    const int tries = ball_align_bounce_to_tick(&m_ball);
    ASSERT_NE(tries, -1) << vy;
    EXPECT_LT(std::fabs(m_ball.vel.y - vy), 0.1f);
    const float t = time_to_ground(m_ball.pos.y, m_ball.vel.y, -BALL_GRAVITY);
    const float frac = (t - static_cast<float>(static_cast<int>(t * 50.0f)) * 0.02f) * 50.0f;
    EXPECT_LT(frac, 0.1f) << vy;
  }
}

TEST_F(BallPhysics, TheDrawnBallTurnsAboutItsSpinAxis) {
  m_ball.spin_axis = D3DXVECTOR4(1, 0, 0, 0);
  m_ball.spin_rate = 1.0f;
  ball_sync_model(&m_ball, DT); // angle -48 x 0.02 about x
  const float q = -0.96f;
  EXPECT_NEAR(m_ball.orient.m[1][1], std::cos(q), 1e-6f);
  EXPECT_NEAR(m_ball.orient.m[1][2], -std::sin(q), 1e-6f); // R[1][2] = -sin q a_x
  EXPECT_NEAR(m_ball.orient.m[2][1], std::sin(q), 1e-6f);
  EXPECT_EQ(m_ball.orient.m[0][0], 1.0f);
}

// The path of seeded balls, bit for bit: any change to the integrator, the
// bounce, the order of a step or the collisions shows here.
TEST_F(BallPhysics, GoldenPathOfSeededBalls) {
  crt_srand(1234);
  auto draw = [](const float lo, const float hi) {
    return lo + (hi - lo) * static_cast<float>(crt_rand()) / 32767.0f;
  };
  uint32_t hash = 2166136261u;
  auto mix = [&hash](const float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      hash ^= (bits >> (8 * i)) & 0xFF;
      hash *= 16777619u;
    }
  };
  for (int ball = 0; ball < 12; ++ball) {
    launch(D3DXVECTOR4(draw(-0.1f, 0.1f), draw(0.15f, 0.22f), -1.05f, 1),
           D3DXVECTOR4(draw(-0.2f, 0.2f), draw(-0.5f, 0.1f), draw(4.0f, 7.5f), 0),
           D3DXVECTOR4(draw(-2.0f, 2.0f), 0, 0, 1));
    m_ball.spin_axis = D3DXVECTOR4(draw(-1, 1), draw(-1, 1), draw(-1, 1), 0);
    m_ball.spin_rate = draw(-4.0f, 4.0f);
    for (int tick = 0; tick < 200; ++tick) {
      ball_update(&m_ball, DT);
      mix(m_ball.pos.x);
      mix(m_ball.pos.y);
      mix(m_ball.pos.z);
    }
  }
  EXPECT_EQ(hash, 1759946655u);
}

} // namespace

namespace {

// The first bounce by the pitch values of each bowler kind's file and each
// pitch condition: the strip returns WicketRestitutionY of the fall and keeps
// (1 - grip) x WicketRestitutionXZ of the speed along it.
TEST_F(BallPhysics, TheFirstBounceTakesThePitchConditionsRestitutions) {
  BallPhysicsConfig kept[BALL_PHYSICS_RECORD_COUNT];
  std::memcpy(kept, ball_physics_configs, sizeof kept);
  for (int file = 0; file < BALL_PHYSICS_RECORD_COUNT; ++file)
    for (int c = 0; c < PITCH_CONDITION_COUNT; ++c)
      ball_physics_configs[file].condition[c] = BallPhysicsCondition{
          0.97f, 0.3f, 0.99f, 0.9f - 0.02f * c - 0.01f * file, 0.35f + 0.05f * c + 0.01f * file, 0.8f, 5.0f};
  for (int file = 1; file < BALL_PHYSICS_RECORD_COUNT; ++file)
    for (int c = 0; c < PITCH_CONDITION_COUNT; ++c) {
      SCOPED_TRACE(::testing::Message() << "file " << file << " condition " << c);
      const BallPhysicsCondition& want = ball_physics_configs[file].condition[c];
      // Lands 0.05 after release, half way through the third step, at 0.25 downwards.
      launch(D3DXVECTOR4(0, BALL_RADIUS + 2.5f * 0.05f * 0.05f, 0.5f, 1), D3DXVECTOR4(0, 0, 6.0f, 0));
      ball_set_surfaces(&m_ball, file, c);
      step(3);
      ASSERT_EQ(m_ball.pitched, 1);
      EXPECT_NEAR(m_ball.vel.y, 0.25f * want.WicketRestitutionY - BALL_GRAVITY * 0.01f, 1e-5f);
      EXPECT_NEAR(m_ball.vel.z, 6.0f * 0.8f * want.WicketRestitutionXZ, 1e-4f);
      EXPECT_NEAR(m_ball.pitch_point.z, 80.0f + 6.0f * 0.8f * want.WicketRestitutionXZ, 0.05f)
          << "pitched at z 0.8 and carried on for 0.01";
    }
  std::memcpy(ball_physics_configs, kept, sizeof kept);
}

} // namespace
