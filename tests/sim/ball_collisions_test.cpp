// Ball collisions: stumps codes and speeds, the boundary polygon and rope,
// the stands' mesh, the striker's body, the capsule helpers and the timing
// zones, against hand-worked values.
#include "app/game_object.h"
#include "match/flow/tick.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"
#include "sound/sound.h"
#include "tests/support/engine_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class BallCollisions : public ::testing::Test {
protected:
  test_support::EngineTables m_engine;
  BallState m_ball{};
  void SetUp() override {
    GameObject& game = *theGAME();
    std::memset(&game.fielding, 0, sizeof game.fielding);
    std::memset(&game.sound, 0, sizeof game.sound);
    std::memset(&game.batsmen, 0, sizeof game.batsmen);
    game.in_play.ball_holder = -1;
    game.match_display.ends_swapped = 0;
    delivery_phase = DELIVERY_PHASE_NONE;
    set_stadium_collision_mesh(nullptr);
    place(D3DXVECTOR4(0, 0.5f, 0, 1), D3DXVECTOR4(0, 0, 0, 0));
  }
  void TearDown() override {
    set_stadium_collision_mesh(nullptr);
    theGAME()->match_display.ends_swapped = 0;
    theGAME()->fielding.lookahead = 0; // a later delivery's live ball must not step as a prediction
  }
  void place(const D3DXVECTOR4& pos, const D3DXVECTOR4& vel) {
    BallLaunch l{};
    l.spin_axis = D3DXVECTOR4(0, 0, 1, 1);
    D3DXMatrixIdentity(&l.orient);
    const D3DXVECTOR4 none(0, 0, 0, 1);
    ball_launch(&m_ball, &pos, &vel, &none, l);
    m_ball.pitched = 1;
    m_ball.outfield_surface = SurfaceParams{D3DXVECTOR4(0, 1, 0, 0), 0.4f, 0.2f, 0.15f, 0.98f, 0.99f, 0};
  }
};

TEST_F(BallCollisions, StumpsCodesByStumpHeightAndEnd) {
  const struct {
    float x0, y0, z0, x1, y1, z1, end;
    uint32_t code;
  } cases[] = {
      {0.0f, 0.04f, 1.15f, 0.0f, 0.04f, 1.19f, 117, 0x204},       // middle, band 4
      {-0.01f, 0.001f, 1.15f, -0.01f, 0.001f, 1.19f, 117, 0x100}, // left stump at the foot
      {0.01f, 0.0875f, 1.15f, 0.01f, 0.0875f, 1.19f, 117, 0x30A}, // right stump at the top
      {0.0f, 0.04f, -1.19f, 0.0f, 0.04f, -1.15f, -117, 0x8204},   // the far end carries 0x80
      {0.0176f, 0.04f, 1.15f, 0.0176f, 0.04f, 1.19f, 117,
       0x304}, // clipping the outer edge of the right stump
      {-0.0176f, 0.04f, 1.15f, -0.0176f, 0.04f, 1.19f, 117, 0x104}, // and of the left one
      {0.0f, 0.095f, 1.15f, 0.0f, 0.095f, 1.19f, 117, 0},           // over the top
      {0.05f, 0.04f, 1.15f, 0.05f, 0.04f, 1.19f, 117, 0},           // wide
      {0.0f, 0.04f, 1.17f, 0.0f, 0.05f, 1.17f, 117, 0},             // no travel along the pitch
      {0.0f, 0.04f, 1.10f, 0.0f, 0.04f, 1.14f, 117, 0},             // short of the stumps
  };
  for (const auto& c : cases) {
    place(D3DXVECTOR4(c.x0, c.y0, c.z0, 1), D3DXVECTOR4(0, 0, 0, 0));
    const D3DXVECTOR4 next(c.x1, c.y1, c.z1, 1);
    EXPECT_EQ(ball_stumps_test(&m_ball, &next, m_ball.stumps_box, c.end), c.code) << c.x0 << " " << c.y0;
  }
}

TEST_F(BallCollisions, ANearMissOverTheStumpsRaisesTheCloseFlag) {
  place(D3DXVECTOR4(0.0f, 0.095f, 1.15f, 1), D3DXVECTOR4(0, 0, 0, 0));
  const D3DXVECTOR4 next(0.0f, 0.095f, 1.19f, 1);
  EXPECT_EQ(ball_stumps_test(&m_ball, &next, m_ball.stumps_box, 117), 0u);
  drain_tick_events(theGAME());
  EXPECT_EQ(theGAME()->sound.stumps_hit, 1);
  // The swept test of the LBW projection marks a ball passing over with bit 8.
  theGAME()->sound.lbw_decision = 0;
  D3DXVECTOR4 out;
  EXPECT_EQ(ball_stumps_sweep_test(&m_ball, &next, m_ball.stumps_box, 117, &out), 0u);
  drain_tick_events(theGAME());
  EXPECT_EQ(theGAME()->sound.lbw_decision & 8, 8);
}

TEST_F(BallCollisions, AHitSlowsTheBallByItsHeightAndCountsOncePerEnd) {
  const struct {
    float y;
    float keep;
  } cases[] = {{0.001f, 0.5f}, {0.0875f, 0.85f}, {0.083f, 0.5f + 9 * 0.035f}, {0.04f, 0.5f + 4 * 0.035f}};
  for (const auto& c : cases) {
    // Aimed so that the next step crosses the stumps at this height.
    place(D3DXVECTOR4(0, c.y + 2.5f * BALL_TICK_DT * BALL_TICK_DT, 1.14f, 1), D3DXVECTOR4(0, 0, 2.5f, 0));
    const uint32_t code = ball_hit_stumps_test(&m_ball, BALL_TICK_DT);
    ASSERT_NE(code, 0u) << c.y;
    EXPECT_EQ(m_ball.stumps_hit, code);
    EXPECT_NEAR(m_ball.vel.z, 2.5f * c.keep, 1e-5f) << c.y;
  }
  m_ball.events = BALL_EVENT_NEAR_2; // already broken by the delivery
  place(D3DXVECTOR4(0, 0.04f + 2.5f * BALL_TICK_DT * BALL_TICK_DT, 1.14f, 1), D3DXVECTOR4(0, 0, 2.5f, 0));
  m_ball.events = BALL_EVENT_NEAR_1;
  EXPECT_EQ(ball_hit_stumps_test(&m_ball, BALL_TICK_DT), 0u);
  EXPECT_EQ(m_ball.vel.z, 2.5f);
  m_ball.events = BALL_EVENT_FAR_8; // the other end's wicket does not matter here
  EXPECT_NE(ball_hit_stumps_test(&m_ball, BALL_TICK_DT), 0u);
}

TEST_F(BallCollisions, BoundaryPolygonInsideOutsideAndSwappedEnds) {
  const struct {
    D3DXVECTOR4 p;
    int outside;
  } cases[] = {
      {D3DXVECTOR4(0, 0, 0, 1), 0},
      {D3DXVECTOR4(700, 500, 0, 1), 0}, // the height does not matter
      {D3DXVECTOR4(800, 0, 0, 1), 1},
      {D3DXVECTOR4(509.113f, 0, -643.636f, 1), 1}, // on a corner: counts as outside
      {D3DXVECTOR4(12, 0, -830, 1), 0},
      {D3DXVECTOR4(12, 0, 830, 1), 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ball_boundary_test(&m_ball, &c.p), c.outside) << c.p.x << " " << c.p.z;
  theGAME()->match_display.ends_swapped = 1; // turned by half a turn: point 9's side faces point 27's
  const D3DXVECTOR4 near9(12, 0, -830, 1);
  EXPECT_EQ(ball_boundary_test(&m_ball, &near9), 1);
  const D3DXVECTOR4 near27(-12, 0, 830, 1);
  EXPECT_EQ(ball_boundary_test(&m_ball, &near27), 0);
}

TEST_F(BallCollisions, ASlowBallHopsOverTheRope) {
  const struct {
    float vx;
    float vy_after;
    float vx_after;
  } cases[] = {{0.5f, 0.3f, 0.375f}, {1.2f, 0.6f, 0.9f}, {2.0f, 0.8f, 1.5f}, {0.2f, 0.15f, 0.15f}};
  for (const auto& c : cases) {
    theGAME()->fielding.boundary_reached = 0;
    theGAME()->sound.boundary_crossed = 0;
    place(D3DXVECTOR4(7.8f, BALL_RADIUS, -0.1f, 1), D3DXVECTOR4(c.vx, 0, 0, 0));
    ball_step_collisions(&m_ball, 0.08f / c.vx); // far enough to cross at this speed
    drain_tick_events(theGAME());
    EXPECT_NEAR(m_ball.vel.y, c.vy_after, 1e-6f) << c.vx;
    EXPECT_NEAR(m_ball.vel.x, c.vx_after, 1e-6f);
    EXPECT_EQ(theGAME()->fielding.boundary_reached, 1);
    EXPECT_EQ(theGAME()->sound.boundary_crossed, 1);
  }
  // A prediction copy reaches the boundary without a sound.
  theGAME()->sound.boundary_crossed = 0;
  theGAME()->fielding.lookahead = 1;
  place(D3DXVECTOR4(7.8f, 0.5f, -0.1f, 1), D3DXVECTOR4(3.0f, 0, 0, 0));
  ball_step_collisions(&m_ball, BALL_TICK_DT);
  drain_tick_events(theGAME());
  EXPECT_EQ(m_ball.vel.y, 0.0f); // in the air: no hop
  EXPECT_EQ(theGAME()->sound.boundary_crossed, 0);
  EXPECT_EQ(theGAME()->fielding.boundary_reached, 1);
}

// A wall of two triangles at x = 900, z -100..100, 0..100 high.
struct Wall {
  D3DXVECTOR4 v[4] = {D3DXVECTOR4(900, 0, -100, 1), D3DXVECTOR4(900, 100, -100, 1),
                      D3DXVECTOR4(900, 0, 100, 1), D3DXVECTOR4(900, 100, 100, 1)};
  uint16_t index[4] = {0, 1, 2, 3};
  StadiumStrip strip{2, index};
  StadiumPart part{4, v, 1, &strip};
  StadiumMesh mesh{1, &part};
};

TEST_F(BallCollisions, TheStandsTurnTheBallBack) {
  Wall wall;
  set_stadium_collision_mesh(&wall.mesh);
  // In the air: the wall returns the normal part at 0.35.
  place(D3DXVECTOR4(8.98f, 0.5f, 0, 1), D3DXVECTOR4(3.0f, 0, 0, 0));
  D3DXVECTOR4 p(898, 50, 0, 1), n(904, 50, 0, 1);
  EXPECT_EQ(ball_stadium_mesh_test(&m_ball, &p, &n), 1);
  EXPECT_NEAR(m_ball.vel.x, -3.0f * 0.35f, 1e-4f);
  // Rolling along the ground: a horizontal normal, so the ball does not jump.
  place(D3DXVECTOR4(8.98f, BALL_RADIUS, 0, 1), D3DXVECTOR4(3.0f, 0, 0.5f, 0));
  p = D3DXVECTOR4(898, 0.463f, 0, 1);
  n = D3DXVECTOR4(904, 0.463f, 1, 1);
  EXPECT_EQ(ball_stadium_mesh_test(&m_ball, &p, &n), 1);
  EXPECT_LT(m_ball.vel.x, 0.0f);
  EXPECT_LE(std::fabs(m_ball.vel.y), 1e-6f + 0.01f);
  // Beside the wall, or not moving: no test.
  p = D3DXVECTOR4(898, 50, 300, 1);
  n = D3DXVECTOR4(904, 50, 300, 1);
  EXPECT_EQ(ball_stadium_mesh_test(&m_ball, &p, &n), 0);
  EXPECT_EQ(ball_stadium_mesh_test(&m_ball, &p, &p), 0);
  // Indices past a part's vertices are skipped, never read.
  uint16_t bad[4] = {0, 1, 9, 3};
  wall.strip.index = bad;
  place(D3DXVECTOR4(8.98f, 0.5f, 0, 1), D3DXVECTOR4(3.0f, 0, 0, 0));
  p = D3DXVECTOR4(898, 50, -50, 1);
  n = D3DXVECTOR4(904, 50, -50, 1);
  ball_stadium_mesh_test(&m_ball, &p, &n);
}

TEST(CapsuleHelpers, SegmentDistanceMatchesASampledSearch) {
  crt_srand(77);
  auto r = [] { return static_cast<float>(crt_rand()) / 32767.0f * 20.0f - 10.0f; };
  for (int i = 0; i < 50; ++i) {
    const D3DXVECTOR4 s1(r(), r(), r(), 1), d1(r(), r(), r(), 0), s2(r(), r(), r(), 1), d2(r(), r(), r(), 0);
    float best = 1e30f;
    for (int a = 0; a <= 200; ++a)
      for (int b = 0; b <= 200; ++b) {
        const float u = a / 200.0f, v = b / 200.0f;
        const float dx = s1.x + d1.x * u - s2.x - d2.x * v, dy = s1.y + d1.y * u - s2.y - d2.y * v,
                    dz = s1.z + d1.z * u - s2.z - d2.z * v;
        best = std::min(best, dx * dx + dy * dy + dz * dz);
      }
    const float got = segment_distance_squared(&s1, &d1, &s2, &d2);
    EXPECT_LE(got, best + 1e-3f);
    EXPECT_GE(got, best - 0.05f * std::sqrt(best) - 0.02f);
  }
  // Parallel segments side by side, and a point against a segment.
  const D3DXVECTOR4 a(0, 0, 0, 1), x(10, 0, 0, 0), b(3, 2, 0, 1), none(0, 0, 0, 0);
  EXPECT_NEAR(segment_distance_squared(&a, &x, &b, &x), 4.0f, 1e-5f);
  EXPECT_NEAR(segment_distance_squared(&b, &none, &a, &x), 4.0f, 1e-5f);
}

TEST(CapsuleHelpers, RayAgainstAnInflatedCapsule) {
  const BatCapsule leg{1.0f, D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 10, 0, 0)};
  D3DXVECTOR4 contact, normal;
  const D3DXVECTOR4 p0(-10, 5, 0, 1), d(20, 0, 0, 0);
  ASSERT_EQ(ray_hits_capsule(&p0, &d, &leg, &contact, &normal), 1);
  EXPECT_NEAR(contact.x, -2.1f, 1e-5f); // radius 1.0 + 1.1
  EXPECT_NEAR(normal.x, -1.0f, 1e-6f);
  const D3DXVECTOR4 along(0, 20, 0, 0), wide(-10, 5, 3, 1);
  EXPECT_EQ(ray_hits_capsule(&p0, &along, &leg, &contact, &normal), 0); // parallel to the axis
  EXPECT_EQ(ray_hits_capsule(&wide, &d, &leg, &contact, &normal), 0);   // passes 3 from the axis
  const D3DXVECTOR4 away(-20, 0, 0, 0);
  EXPECT_EQ(ray_hits_capsule(&p0, &away, &leg, &contact, &normal), 0); // both crossings behind
}

TEST_F(BallCollisions, TheBodyTurnsTheBallAndTheFirstOverlappingCapsuleDecides) {
  BatsmanState& striker = theGAME()->batsmen[0];
  for (BatCapsule& c : striker.capsules)
    c = BatCapsule{0.5f, D3DXVECTOR4(0, -500, 0, 1), D3DXVECTOR4(0, 1, 0, 0)};
  // Capsule 1 (a pad) stands in the ball's path at z 100.
  striker.capsules[1] = BatCapsule{1.3f, D3DXVECTOR4(0, 0, 100, 1), D3DXVECTOR4(0, 10, 0, 0)};
  place(D3DXVECTOR4(0, 0.05f, 0.95f, 1), D3DXVECTOR4(0, 0, 5.0f, 0));
  m_ball.vel.y = 2.5f * BALL_TICK_DT; // level over the step
  ASSERT_EQ(ball_hits_batsman(&m_ball, BALL_TICK_DT), 1);
  EXPECT_EQ(striker.body_hit, 1);
  EXPECT_EQ(striker.state, 6);
  // Met at the inflated surface, 2.4 in front of the pad's axis, and sent back at 0.15.
  EXPECT_NEAR(m_ball.pos.z, (100.0f - 2.4f) * 0.01f + m_ball.vel.z * 0.004f, 1e-4f);
  EXPECT_NEAR(m_ball.vel.z, -5.0f * 0.15f, 1e-4f);
  EXPECT_EQ(m_ball.spin_rate, 0.0f);
  // Capsule 4 comes first for a right-hander: when its quick test passes and
  // its precise test fails (the path runs along it), the others are not tried.
  striker.body_hit = 0;
  striker.capsules[4] = BatCapsule{0.5f, D3DXVECTOR4(0, 5, 80, 1), D3DXVECTOR4(0, 0, 40, 0)};
  place(D3DXVECTOR4(0, 0.05f, 0.95f, 1), D3DXVECTOR4(0, 2.5f * BALL_TICK_DT, 5.0f, 0));
  EXPECT_EQ(ball_hits_batsman(&m_ball, BALL_TICK_DT), 0);
  EXPECT_EQ(striker.body_hit, 0);
}

TEST(TimingZones, BuiltFromTheDifficultyInForce) {
  const int kept = skill_level;
  skill_level = 2;
  DifficultyConfig& d = difficulty_configs[2];
  const DifficultyConfig saved = d;
  d.value[DIFF_TIME_DIFF] = 0.0f;
  d.value[DIFF_TIME_START] = 0.2f;
  d.value[DIFF_TIME_END] = -0.05f;
  d.value[DIFF_TIME_DIFF_IDEAL] = 0.0f;
  d.value[DIFF_TIME_IDEAL_WINDOW] = 0.3f;
  setup_timing_zones();
  EXPECT_NEAR(timing_zones[1].z, 71.333336f - 0.2f * 285.33334f, 1e-3f);  // zA, early bound
  EXPECT_NEAR(timing_zones[2].z, 71.333336f + 0.05f * 285.33334f, 1e-3f); // zB, late bound
  const float w = timing_zones[2].z - timing_zones[1].z;
  EXPECT_NEAR(timing_zones[9].z, timing_zones[1].z + 0.35f * w, 1e-3f); // zC
  EXPECT_NEAR(timing_zones[10].z, timing_zones[9].z + 0.3f * w, 1e-3f); // zD
  EXPECT_EQ(timing_zones[0].x, -23.0f);
  EXPECT_EQ(timing_zones[8].x, -25.0f);
  EXPECT_EQ(timing_zones[15].y, 2.0f);
  d.value[DIFF_TIME_DIFF] = 1.0f; // scales the outer zone by (1.5 - 0.3) x 2/3
  setup_timing_zones();
  EXPECT_NEAR(timing_zones[1].z, 71.333336f - 0.8f * 0.2f * 285.33334f, 1e-3f);
  d = saved;
  skill_level = kept;
  setup_timing_zones();
}

} // namespace
