// The director's camera geometry against hand-worked values: views and
// look directions, the chase placement, the fielding zoom, the tilt that
// keeps the ground in view, the players' exclusion spheres, camera moves,
// the inside-the-ground test and the curve path.
#include "engine/camera_geometry.h"

#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/render_camera.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine_test::near_point;

namespace {

D3DXVECTOR4 in_view(const CEngineCamera& camera, const D3DXVECTOR4& point) {
  D3DXVECTOR4 out;
  vec_transform(&out, &camera.m_mView, &point);
  return out;
}

D3DXMATRIX rotation(const float ax, const float ay, const float az) {
  D3DXMATRIX identity, rx, rxy, r;
  mat_identity(&identity);
  mat_rotate_x(&rx, &identity, ax);
  mat_rotate_y(&rxy, &rx, ay);
  mat_rotate_z(&r, &rxy, az);
  return r;
}

::testing::AssertionResult same_matrix(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a.m[r][c] - b.m[r][c]) > 1e-5f)
        return ::testing::AssertionFailure()
               << "element " << r << "," << c << ": " << a.m[r][c] << " is not " << b.m[r][c];
  return ::testing::AssertionSuccess();
}

class CameraGeometryTest : public ::testing::Test {
protected:
  void SetUp() override {
    camera.Create();
    tables.engine().camera = &camera;
    stumps_wobble = {};
    theGAME()->camera_play = {};
    theGAME()->match_display.ends_swapped = 0;
  }
  void TearDown() override {
    tables.engine().camera = nullptr;
    stumps_wobble = {};
    theGAME()->camera_play = {};
  }
  // Object i as a player standing at the point (its model only has to exist).
  void place(const int index, const float x, const float y, const float z) {
    CObject* const object = cobject_raw(index);
    object->model = &tables.engine().models[index];
    object->position = D3DXVECTOR4(x, y, z, 1);
  }

  engine_test::EngineTables tables;
  CEngineCamera camera;
};

TEST_F(CameraGeometryTest, AppliedViewAddsTiltAndWobbleButKeepsTheStoredAngles) {
  struct Case {
    uint32_t offset_switch;
    int32_t wobble;
    float ax, az, tilt, wobble_angle;
    float used_x, used_z;
  } const cases[] = {
      {0, 0, 0.2f, 0.1f, 0.3f, 0.5f, 0.2f, 0.1f},           // tilt switched off: the stored angles
      {1, 0, 0.2f, 0.1f, 0.3f, 0.5f, 0.5f, 0.1f},           // tilt added to x
      {1, 0, 3.0f, 0.0f, 0.5f, 0.0f, 3.5f - 6.2831855f, 0}, // and wrapped
      {0, 1, 0.2f, 0.1f, 0.3f, 0.5f, 0.2f, 0.6f},           // the wobble turns about z
      {1, 1, 0.2f, 3.0f, 0.3f, 0.5f, 0.5f, 3.5f - 6.2831855f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "switch " << c.offset_switch << " wobble " << c.wobble);
    camera.m_vAngles = D3DXVECTOR4(c.ax, 0.4f, c.az, 1);
    camera.m_fTiltOffset = c.tilt;
    camera.m_uOffsetSwitch = c.offset_switch;
    stumps_wobble.active = c.wobble;
    stumps_wobble.angle = c.wobble_angle;
    CameraApplyView(&camera);
    EXPECT_TRUE(same_matrix(camera.m_mRotation, rotation(c.used_x, 0.4f, c.used_z)));
    EXPECT_FLOAT_EQ(camera.m_vAngles.x, c.ax);
    EXPECT_FLOAT_EQ(camera.m_vAngles.z, c.az);
  }
}

TEST_F(CameraGeometryTest, ALookedAtPointLiesOnTheViewAxis) {
  camera.m_vPosition = D3DXVECTOR4(30, 40, -200, 1);
  const D3DXVECTOR4 target(-10, 10, 100, 1);
  camera_look_at(&camera, &target);
  camera_reset_angles(&camera);
  camera.m_fLens = 2000.0f;
  CameraApplyView(&camera);
  const float distance = std::sqrt(40.0f * 40.0f + 30.0f * 30.0f + 300.0f * 300.0f);
  EXPECT_TRUE(near_point(in_view(camera, target), 0, 0, distance, 1e-3f));
  // A point 5 to the side of the target stays 5 from the axis.
  const D3DXVECTOR4 side = in_view(camera, D3DXVECTOR4(-10, 10, 100, 1) + D3DXVECTOR4(0, 5, 0, 0));
  EXPECT_NEAR(std::hypot(side.x, side.y), 5.0f * std::cos(std::asin(30.0f / distance)), 0.05f);
  EXPECT_TRUE(camera.SphereVisible(target.x, target.y, target.z, 0.1f));
  EXPECT_FALSE(camera.SphereVisible(30, 40, -400, 1.0f)) << "behind the camera";

  // Looking at the camera's own position keeps the direction.
  const D3DXVECTOR4 before = camera.m_vForward;
  camera_look_at(&camera, &camera.m_vPosition);
  EXPECT_TRUE(near_point(camera.m_vForward, before.x, before.y, before.z));
}

TEST_F(CameraGeometryTest, ResetViewLooksAlongZFromTheOrigin) {
  camera.m_vPosition = D3DXVECTOR4(5, 6, 7, 1);
  camera.m_vForward = D3DXVECTOR4(1, 0, 0, 1);
  camera.m_fTiltOffset = 0.3f;
  camera.m_uOffsetSwitch = 1;
  camera.m_fLens = 900.0f;
  reset_camera_view(&camera);
  EXPECT_EQ(camera.m_fLens, 512.0f);
  EXPECT_EQ(camera.m_uOffsetSwitch, 0u);
  EXPECT_EQ(camera.m_fTiltOffset, 0.0f);
  EXPECT_TRUE(near_point(camera.m_vForward, 0, 0, 1));
  EXPECT_TRUE(near_point(camera.m_vUp, 0, -1, 0));
  EXPECT_TRUE(near_point(in_view(camera, D3DXVECTOR4(0, 0, 50, 1)), 0, 0, 50));
}

TEST_F(CameraGeometryTest, FoldingTheForwardVectorIntoAnglesKeepsTheViewDirection) {
  struct Case {
    float pitch, yaw; // of the forward vector
    float ax, ay;     // angles it started with
  } const cases[] = {
      {0.3f, 0.0f, 0, 0}, {0.0f, 1.5707964f, 0, 0}, {-0.4f, 2.5f, 0, 0}, {0.2f, -0.7f, 0.1f, 0.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pitch << " " << c.yaw);
    const D3DXVECTOR4 forward(std::cos(c.pitch) * std::sin(c.yaw), -std::sin(c.pitch),
                              std::cos(c.pitch) * std::cos(c.yaw), 1);
    camera.m_vForward = forward;
    camera.m_vAngles = D3DXVECTOR4(c.ax, c.ay, 0, 1);
    camera_angles_from_forward(&camera);
    EXPECT_NEAR(camera.m_vAngles.x, c.ax + c.pitch, 1e-4f);
    EXPECT_NEAR(camera.m_vAngles.y, wrap_radians(c.ay + c.yaw), 1e-4f);
    EXPECT_TRUE(near_point(camera.m_vForward, 0, 0, 1));
  }
  // A forward vector a little over unit length straight down gives a quarter turn, not NaN.
  camera.m_vForward = D3DXVECTOR4(0, -1.0001f, 0, 1);
  camera.m_vAngles = D3DXVECTOR4(0, 0, 0, 1);
  camera_angles_from_forward(&camera);
  EXPECT_NEAR(camera.m_vAngles.x, 1.5707964f, 1e-4f);
}

TEST_F(CameraGeometryTest, ChaseViewStandsBehindAndBesideObjectB) {
  place(6, 10, 0, 20);
  CameraShot shot = {};
  shot.object_b = 6;
  shot.offset_b = 5;  // height
  shot.offset_c = 30; // behind
  shot.offset_d = 4;  // beside
  D3DXVECTOR4 position, direction;
  mat_identity(&cobject_raw(6)->root_rotation);
  camera_chase_view(&position, &direction, &shot);
  EXPECT_TRUE(near_point(position, -20, 5, 24));
  EXPECT_TRUE(near_point(direction, 1, 0, 0));

  // Object b turned: heading 0.5 (minus the yaw of its root turn).
  D3DXMatrixRotationZ(&cobject_raw(6)->root_rotation, 0.5f);
  shot.offset_a = 90.0f; // looks straight up whatever the heading
  camera_chase_view(&position, &direction, &shot);
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  EXPECT_TRUE(near_point(position, 10 - 30 * c + 4 * s, 5, 20 + 30 * s + 4 * c));
  EXPECT_TRUE(near_point(direction, 0, 1, 0));

  // The ball far out: the chase turns to the ball's radial heading.
  struct BallCase {
    float x, z, heading;
  } const balls[] = {
      {0, 1000, 0.0f},             // weight 1, straight out along z
      {600, 0, 0.2f * 1.5707964f}, // weight 0.2 of the radial heading
      {300, 0, 0.0f},              // inside 500: the ball's own (zero) yaw
      {-1200, 0, -1.5707964f},     // weight 1
  };
  shot.object_b = INDEX_BALL;
  shot.offset_a = 0;
  shot.offset_b = 0;
  shot.offset_c = 10;
  shot.offset_d = 0;
  for (const BallCase& b : balls) {
    SCOPED_TRACE(::testing::Message() << "ball at " << b.x << ", " << b.z);
    place(INDEX_BALL, b.x, 0, b.z);
    mat_identity(&cobject_raw(INDEX_BALL)->root_rotation);
    camera_chase_view(&position, &direction, &shot);
    EXPECT_TRUE(near_point(direction, std::cos(b.heading), 0, -std::sin(b.heading)));
    EXPECT_TRUE(near_point(position, b.x - 10 * std::cos(b.heading), 0, b.z + 10 * std::sin(b.heading)));
  }
}

TEST_F(CameraGeometryTest, FieldingLensZoomsWithTheBallsDistance) {
  // Camera 50 from the stumps' point and 30 up: span 20; the ball 60 away: three spans.
  camera.m_vPosition = D3DXVECTOR4(0, 30, 65, 1);
  theGAME()->ball.pos = D3DXVECTOR4(0.6f, 0.3f, 0.65f, 1);
  struct Case {
    int32_t phase, variant;
    float lens;
    int32_t variant_after;
  } const cases[] = {
      {CAMERA_PHASE_FIELDING, 0, 3 * 2372.0f + 1500, 0},
      {CAMERA_PHASE_FIELDING, 1, 3 * 1152.0f + 1500, 1},
      {CAMERA_PHASE_FIELDING, 2, 3 * 300.0f + 1500, 2},
      {CAMERA_PHASE_FIELDING, 3, -1, 3}, // the fielder camera keeps its lens
      {CAMERA_PHASE_FIELDING, 7, 3 * 2372.0f + 1500, 0},
      {CAMERA_PHASE_FIELDING, -2, 3 * 2372.0f + 1500, 0},
      {CAMERA_PHASE_BATTING, 1, -1, 1},
      {0, 1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "phase " << c.phase << " variant " << c.variant);
    theGAME()->camera_play.phase = c.phase;
    theGAME()->camera_play.fielding_variant = c.variant;
    EXPECT_NEAR(fielding_lens(theGAME()), c.lens, 0.05f);
    EXPECT_EQ(theGAME()->camera_play.fielding_variant, c.variant_after);
  }
  // Straight above the stumps' point there is no span to zoom against: the variant's lens.
  theGAME()->camera_play = {CAMERA_PHASE_FIELDING, 1, 0};
  camera.m_vPosition = D3DXVECTOR4(0, 50, 105, 1);
  EXPECT_EQ(fielding_lens(theGAME()), 2652.0f);
}

// Share of the view's lower edge that lies on the ground, as the tilt judges it.
float ground_share(const CEngineCamera& camera, const float extra_tilt) {
  const float a = std::atan(256.0f / camera.m_fLens);
  const float angle = a + camera.m_vAngles.x + extra_tilt;
  const float d = std::cos(angle) * camera.m_vPosition.y / std::sin(angle);
  return d / (d + camera.m_fLens);
}

TEST_F(CameraGeometryTest, TiltBringsTheGroundIntoTheLimits) {
  camera.m_vForward = D3DXVECTOR4(0, 0, -1, 1); // level
  struct Case {
    const char* name;
    float height, lens;
    int ball_shot;
    float share_after; // 0: no correction
  } const cases[] = {
      {"low at the stumps, lens 792", 7, 792, 1, 0.042f},
      {"low, not a ball shot", 7, 792, 0, 0.06f},
      {"high up", 500, 512, 1, 0.25f},
      {"in between for a ball shot", 13.5f, 512, 1, 0},
      {"the same too low for a manual move", 13.5f, 512, 0, 0.06f},
      {"well inside", 50, 512, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera.m_vPosition = D3DXVECTOR4(0, c.height, 117, 1);
    camera.m_fLens = c.lens;
    const float tilt = camera_tilt(&camera, c.ball_shot);
    if (c.share_after == 0) {
      EXPECT_EQ(tilt, 0.0f);
    } else {
      EXPECT_NE(tilt, 0.0f);
      EXPECT_NEAR(ground_share(camera, tilt), c.share_after, 1e-4f);
    }
  }
  // The worked case: (0, 7, 117), level, lens 792 tilts up by about 0.114.
  camera.m_vPosition = D3DXVECTOR4(0, 7, 117, 1);
  camera.m_fLens = 792;
  EXPECT_NEAR(camera_tilt(&camera, 1), -0.1139f, 5e-4f);
  // A forward vector pitched down counts as tilt already made.
  camera.m_vForward = D3DXVECTOR4(0, -std::sin(0.1139f), std::cos(0.1139f), 1);
  EXPECT_NEAR(camera_tilt(&camera, 1), -0.2278f, 1e-3f);
}

TEST_F(CameraGeometryTest, PlayersKeepTheCameraOutOfTheirSpheres) {
  // The camera looks along +z from the origin.
  struct Case {
    const char* name;
    D3DXVECTOR4 player;
    D3DXVECTOR4 after; // where the camera point ends up
  } const cases[] = {
      {"straight ahead", {0, 0, 20, 1}, {0, 0, -25, 1}},
      {"beside", {10, 0, 0, 1}, {-5, 0, 0, 1}},
      {"beside, far enough", {20, 0, 0, 1}, {0, 0, 0, 1}},
      {"behind", {0, 0, -10, 1}, {0, 0, 5, 1}},
      {"ahead, out of reach", {0, 0, 46, 1}, {0, 0, 0, 1}},
      {"above and beside: moved level only", {6, 8, 0, 1}, {-3, 0, 0, 1}},
      {"below: moved up", {0, -10, 0, 1}, {0, 5, 0, 1}},
      {"on the camera point: backs off along the view", {0, 0, 0, 1}, {0, 0, -45, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(5, c.player.x, c.player.y, c.player.z);
    D3DXVECTOR4 point(0, 0, 0, 1);
    camera_push_out_of_players(&point);
    EXPECT_TRUE(near_point(point, c.after.x, c.after.y, c.after.z, 1e-3f));
  }
  // Each player in turn: pushed off one, then checked against the next.
  place(5, 0, 0, 20);
  place(15, 0, 0, -35);
  D3DXVECTOR4 point(0, 0, 0, 1);
  camera_push_out_of_players(&point);
  EXPECT_TRUE(near_point(point, 0, 0, -20, 1e-3f)) << "backed 25 from the bowler, then 15 from the keeper";
  // Objects without a model are not players.
  cobject_raw(5)->model = nullptr;
  cobject_raw(15)->model = nullptr;
  point = D3DXVECTOR4(0, 0, 0, 1);
  camera_push_out_of_players(&point);
  EXPECT_TRUE(near_point(point, 0, 0, 0));
}

TEST_F(CameraGeometryTest, CameraMovesFollowTheViewOrStayLevel) {
  const D3DXVECTOR4 position(10, 20, 30, 1);
  const D3DXVECTOR4 forward(0, 0, 1, 0), up(0, -1, 0, 0), offsets(2, 3, 4, 0);
  D3DXVECTOR4 out;
  camera_move_relative(&out, &position, &forward, &up, &offsets);
  EXPECT_TRUE(near_point(out, 8, 23, 34));

  // Level: a forward pitched down still moves along the ground, up only by offsets y.
  const D3DXVECTOR4 pitched(0, -0.6f, 0.8f, 0), level_offsets(1, 2, 10, 0);
  camera_move_level(&out, &position, &pitched, &level_offsets);
  EXPECT_TRUE(near_point(out, 10 - 0.8f, 22, 30 + 8));
}

// A square boundary 400..800 in x and -200..200 in z, wound as the ball's polygon is.
void square_boundary(BallState* const ball) {
  const float corners[4][2] = {{400, -200}, {400, 200}, {800, 200}, {800, -200}};
  ball->boundary_count = 4;
  for (int i = 0; i < 4; ++i) ball->boundary[i] = D3DXVECTOR4(corners[i][0], 0, corners[i][1], 1);
}

TEST_F(CameraGeometryTest, PointsOutsideTheGroundWidenedByAFifth) {
  BallState& ball = theGAME()->ball;
  square_boundary(&ball);
  struct Case {
    float x, z;
    int32_t swapped;
    int outside;
  } const cases[] = {
      {500, 0, 0, 0},                   // 600 after widening: inside
      {600, 0, 0, 0},                   // 720: still inside
      {700, 0, 0, 1},                   // 840: outside
      {0, 0, 0, 1},                     // the square does not hold the centre
      {500, 0, 1, 1},                   // the ground turned for the other end
      {-500, 0, 1, 0}, {-500, 0, 2, 1}, // mirrored back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.z << " swapped " << c.swapped);
    theGAME()->match_display.ends_swapped = c.swapped;
    const D3DXVECTOR4 point(c.x, 10, c.z, 1);
    EXPECT_EQ(point_outside_ground(theGAME(), &point), c.outside);
  }
  theGAME()->match_display.ends_swapped = 0;
  // A count from a damaged record is kept inside the table.
  const D3DXVECTOR4 point(500, 0, 0, 1);
  for (const int32_t count : {-5, 0}) {
    ball.boundary_count = count;
    EXPECT_EQ(point_outside_ground(theGAME(), &point), 0) << count;
  }
  ball.boundary_count = 1000;
  point_outside_ground(theGAME(), &point);
}

TEST_F(CameraGeometryTest, CurvePathRunsFromTheFirstToTheLastPointThroughTheMidpoints) {
  const D3DXVECTOR4 points[8] = {{0, 0, 0, 1},  {10, 0, 0, 1}, {10, 10, 0, 1}, {20, 10, 4, 1},
                                 {30, 0, 8, 1}, {40, 5, 8, 1}, {50, 5, 0, 1},  {60, 0, 0, 1}};
  D3DXVECTOR4 out;
  for (const int n : {4, 6, 8}) {
    SCOPED_TRACE(n);
    EvalCurvePath(&out, 0.0f, n, points);
    EXPECT_TRUE(near_point(out, 0, 0, 0));
    EvalCurvePath(&out, 1.0f, n, points);
    EXPECT_TRUE(near_point(out, points[n - 1].x, points[n - 1].y, points[n - 1].z));
    EXPECT_EQ(out.w, 1.0f);
  }
  EvalCurvePath(&out, 0.5f, 6, points);
  EXPECT_TRUE(near_point(out, 15, 10, 2));
  // Four points are one cubic Bezier: (P0 + 3 P1 + 3 P2 + P3) / 8 at the middle.
  EvalCurvePath(&out, 0.5f, 4, points);
  EXPECT_TRUE(near_point(out, (30 + 30 + 20) / 8.0f, (30 + 10) / 8.0f, 4 / 8.0f));
  // Segments join without a jump.
  D3DXVECTOR4 before, after;
  EvalCurvePath(&before, 1.0f / 3.0f - 1e-4f, 8, points);
  EvalCurvePath(&after, 1.0f / 3.0f + 1e-4f, 8, points);
  EXPECT_TRUE(near_point(before, after.x, after.y, after.z, 0.05f));
  EXPECT_TRUE(near_point(after, 15, 10, 2, 0.05f));

  // Out-of-range input: t clamped, an odd count drops its last point, too few points give point 0.
  EvalCurvePath(&out, 1.5f, 4, points);
  EXPECT_TRUE(near_point(out, 20, 10, 4));
  EvalCurvePath(&out, -1.0f, 4, points);
  EXPECT_TRUE(near_point(out, 0, 0, 0));
  EvalCurvePath(&out, 1.0f, 5, points);
  EXPECT_TRUE(near_point(out, 20, 10, 4));
  EvalCurvePath(&out, 0.7f, 3, points);
  EXPECT_TRUE(near_point(out, 0, 0, 0));
  EvalCurvePath(&out, 0.7f, 0, nullptr);
  EXPECT_TRUE(near_point(out, 0, 0, 0));
}

} // namespace
