/*
 * Tests how the engine poses players and props from skeletal and rigid motions built in memory by
 * the engine_test helpers. Each PoseTest makes a player or prop object with make_player_model or a
 * similar maker and binds it. It fills motion slots with fill_skeletal, fill_rigid or
 * fill_five_part, then starts or queues them on the object's controller. Frame, position or
 * sampling is then set directly on that controller before calling cobject_animate or
 * cobject_animate_ex and reading the skeleton, the model's points and the controller. m_tables
 * gives access to the shared Engine, whose redraw_pass and force_anim_advance flags change whether
 * a pose advances the frame. The tests that change the ball's state or boundary save it first and
 * put it back at the end.
 */
#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/internal/motion_sample.h"
#include "engine/render_camera.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/catching.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using engine_test::bind;
using engine_test::EngineTables;
using engine_test::fill_rigid;
using engine_test::fill_skeletal;
using engine_test::near_point;
using engine_test::quat_x;
using engine_test::quat_z;

namespace {

// Traced: 30 x 0.89 = 26.7, plus 1.5 is 28.2, times 0.26 is about 7.33 world units. Here 0.26 is
// the same factor the x and z expectations below multiply capture units by.
constexpr float kPoseY = (30 * 0.89f + 1.5f) * 0.26f; // a root at capture height 30

// The accessors read registry slots directly through the raw getters, so they see whatever the
// engine calls have just written.
class PoseTest : public ::testing::Test {
protected:
  CMotion* motion(const int index) { return cmotion_raw(index); }
  // Reads the skeleton of the model's current level, so after a level-of-detail change it is that
  // level's skeleton.
  Skeleton& skeleton(const int object) { return cobject_raw(object)->model->level->skeleton; }
  ac* controller(const int object) { return cobject_raw(object)->ac; }

  // A player object with the test skeleton.
  CObject* player(const int index, const int mmode) {
    // The model is made before bind, so bind takes the slot's new model.
    engine_test::make_player_model(index, mmode);
    return bind(index);
  }

  // The tests reach the shared Engine through m_tables.engine() to set its redraw_pass and
  // force_anim_advance flags.
  EngineTables m_tables;
};

} // namespace

// The root moves one capture unit along motion x per frame at capture height 30, and the motion
// starts at world (1, 0, 2). With no yaw, frame 4 is at x = 1 + 4 x 0.26. Turned 90 degrees, the
// same step goes to world -z: z = 2 - 4 x 0.26 = 0.96, and the facing turns from +x to -z. The
// object_heading check reads the last case, the 90 degree one.
TEST_F(PoseTest, RootHeightYawAndTheTurnIntoTheWorld) {
  fill_skeletal(motion(100), 10, [](int f) { return D3DXVECTOR4(f, 0, 30, 1); });
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  struct Case {
    const char* what;
    float yaw;
    int frame;
    float x, z;       // world root
    float fx, fy, fz; // facing
  } const cases[] = {
      {"start", 0, 0, 1, 2, 1, 0, 0},
      {"four frames on", 0, 4, 1 + 4 * 0.26f, 2, 1, 0, 0},
      {"turned a quarter", 90, 4, 1, 2 - 4 * 0.26f, 0, 0, -1},
  };
  for (const Case& c : cases) {
    const D3DXVECTOR4 at(1, 0, 2, 1);
    ASSERT_EQ(cobject_start_motion_at(bowler, nullptr, 7, &at, c.yaw, motion(100), nullptr, ANIM_PLAY), 0);
    cobject_set_frame(INDEX_BOWLER, c.frame);
    // cobject_animate returns 0 once it has posed, and it moves the controller one frame on after
    // posing.
    ASSERT_EQ(cobject_animate(bowler, nullptr), 0);
    EXPECT_TRUE(near_point(skeleton(INDEX_BOWLER).root, c.x, kPoseY, c.z)) << c.what;
    EXPECT_TRUE(near_point(*object_facing(INDEX_BOWLER), c.fx, c.fy, c.fz)) << c.what;
    EXPECT_EQ(controller(INDEX_BOWLER)->frame, c.frame + 1) << c.what << ": advanced after the pose";
    EXPECT_EQ(skeleton(INDEX_BOWLER).pose_state, AC_PLAYING) << c.what;
  }
  EXPECT_NEAR(object_heading(INDEX_BOWLER), -MATH_HALF_PI, 1e-6f);
  // The keeper slot was never given a controller here, so animating it returns -1.
  EXPECT_EQ(cobject_animate(cobject_raw(INDEX_KEEPER), nullptr), -1) << "no controller";
}

// The root x is f squared and the back turns 10 degrees about Z per frame. Between frames the root
// is blended linearly, not evaluated: at 2.5 it is (4 + 9) / 2 = 6.5, not 6.25, and the back is 25
// degrees. Interpolating at frame 7, the last of 8, must give that frame's 49 and 70, so nothing
// is read past the end.
TEST_F(PoseTest, SamplersAndAdvancing) {
  fill_skeletal(
      motion(100), 8, [](int f) { return D3DXVECTOR4(f * f, 0, 30, 1); },
      [](int f, int j) { return j == JOINT_BACK ? quat_z(10.0f * f) : engine_test::identity_quat(); });
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  const D3DXVECTOR4 start(0, 0, 0, 1);
  ASSERT_EQ(cobject_start_motion(bowler, nullptr, 0, &start, 0, motion(100), nullptr, ANIM_PLAY), 0);
  ac* const c = controller(INDEX_BOWLER);
  struct Case {
    const char* what;
    int sampling;
    float u;
    float root_x;   // capture units
    float back_deg; // the back's turn about Z
  } const cases[] = {
      {"nearest", SAMPLE_NEAREST, 3.0f, 9, 30},
      {"interpolated on a frame", SAMPLE_INTERPOLATE, 3.0f, 9, 30},
      {"interpolated between frames", SAMPLE_INTERPOLATE, 2.5f, 6.5f, 25},
      {"interpolated at the last frame", SAMPLE_INTERPOLATE, 7.0f, 49, 70},
  };
  for (const Case& k : cases) {
    c->sampling = k.sampling;
    c->position = k.u;
    // The frame is the position rounded to the nearest whole frame, as the engine would hold it.
    c->frame = static_cast<int>(k.u + 0.5f);
    // An advance of 0 poses without moving the frame, so each case samples exactly the position
    // set above it.
    ASSERT_EQ(cobject_animate_ex(bowler, nullptr, 0), 0);
    EXPECT_EQ(c->frame, static_cast<int>(k.u + 0.5f)) << k.what << ": advance 0 leaves the frame";
    EXPECT_NEAR(skeleton(INDEX_BOWLER).root.x, k.root_x * 0.26f, 1e-4f) << k.what;
    const D3DXMATRIX& back = skeleton(INDEX_BOWLER).local[JOINT_BACK];
    // atan2 of row 0 gives the turn about Z, and 57.29578 converts radians to degrees.
    EXPECT_NEAR(std::atan2(back.m[0][1], back.m[0][0]) * 57.29578f, k.back_deg, 1e-3f) << k.what;
  }

  // A second pose in the same tick does not advance, unless the batting code forces it.
  Engine& engine = m_tables.engine();
  c->frame = 2;
  c->position = 2.0f;
  // redraw_pass = 1 marks this as a second pose within the same tick.
  engine.redraw_pass = 1;
  cobject_animate(bowler, nullptr);
  EXPECT_EQ(c->frame, 2);
  // force_anim_advance lets exactly one pose advance despite redraw_pass; the engine clears it
  // after that use.
  engine.force_anim_advance = 1;
  cobject_animate(bowler, nullptr);
  EXPECT_EQ(c->frame, 3);
  EXPECT_EQ(engine.force_anim_advance, 0);
  engine.redraw_pass = 0;
}

// Queueing motion 101 with this overlap inserts a generated item after the first one, and the
// following item then starts at frame 3. Posing the generated item at its last frame with nearest
// sampling gives a reference skeleton. Cross-fading at position 2, one frame before the next
// item's first frame, must give that same root and neck turn.
TEST_F(PoseTest, CrossFadeBeforeTheFirstFrameStartsFromThePreviousItem) {
  fill_skeletal(
      motion(100), 10, [](int f) { return D3DXVECTOR4(f, 0, 30, 1); },
      [](int f, int j) { return j == JOINT_NECK ? quat_x(5.0f * f) : engine_test::identity_quat(); });
  fill_skeletal(
      motion(101), 10, [](int f) { return D3DXVECTOR4(2 * f, 0, 30, 1); },
      [](int, int j) { return j == JOINT_NECK ? quat_x(-20) : engine_test::identity_quat(); });
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  const D3DXVECTOR4 start(0, 0, 0, 1);
  ASSERT_EQ(cobject_start_motion(bowler, nullptr, 0, &start, 0, motion(100), nullptr, ANIM_PLAY), 0);
  const MBCFG overlap = {1, 100, 101, BLEND_OVERLAP, 3, 0, 0};
  ASSERT_EQ(cobject_queue_motion(bowler, nullptr, motion(101), nullptr, ANIM_PLAY, &overlap), 0);
  ac* const c = controller(INDEX_BOWLER);
  // The generated item sits between the started item and the queued one; its own frames are what
  // the cross-fade compares against.
  AnimItem* const generated = c->first->next;
  AnimItem* const next = generated->next;
  ASSERT_EQ(next->first_frame, 3);

  // The generated item at its last frame, sampled plainly...
  c->current = generated;
  c->sampling = SAMPLE_NEAREST;
  c->frame = generated->last_frame;
  c->position = static_cast<float>(c->frame);
  cobject_animate_ex(bowler, nullptr, 0);
  // A copy, not a reference, because the cross-faded pose below overwrites the same skeleton.
  const Skeleton plain = skeleton(INDEX_BOWLER);
  // ...is what the cross-fade shows one frame before the next item's first frame.
  c->current = next;
  c->sampling = SAMPLE_CROSSFADE;
  c->position = next->first_frame - 1.0f;
  c->frame = next->first_frame;
  cobject_animate_ex(bowler, nullptr, 0);
  const Skeleton& faded = skeleton(INDEX_BOWLER);
  EXPECT_NEAR(faded.root.x, plain.root.x, 1e-4f);
  EXPECT_NEAR(faded.root.z, plain.root.z, 1e-4f);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(faded.local[JOINT_NECK].m[r][k], plain.local[JOINT_NECK].m[r][k], 1e-5f);
}

// Each frame is posed once plainly and once with ANIM_MIRROR from the same start. The root y grows
// by 3 capture units per frame, so by frame 4 the lateral step has moved 12. The left humerus is
// turned 30 degrees about X and appears on the right humerus in the mirrored pose.
TEST_F(PoseTest, MirroredItemsReflectThroughTheFirstRootAndSwapSides) {
  fill_skeletal(
      motion(100), 6, [](int f) { return D3DXVECTOR4(f, 3.0f * f + 5, 30, 1); },
      [](int, int j) { return j == JOINT_LHUMERUS ? quat_x(30) : engine_test::identity_quat(); });
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  const D3DXVECTOR4 start(0, 0, 0, 1);
  for (const int frame : {0, 4}) {
    cobject_start_motion(bowler, nullptr, 0, &start, 0, motion(100), nullptr, ANIM_PLAY);
    cobject_set_frame(INDEX_BOWLER, frame);
    cobject_animate_ex(bowler, nullptr, 0);
    const Skeleton plain = skeleton(INDEX_BOWLER);
    // Starting the motion again with ANIM_MIRROR restarts the controller, so the frame is set
    // again before posing.
    cobject_start_motion(bowler, nullptr, 0, &start, 0, motion(100), nullptr, ANIM_PLAY | ANIM_MIRROR);
    cobject_set_frame(INDEX_BOWLER, frame);
    cobject_animate_ex(bowler, nullptr, 0);
    const Skeleton& mirrored = skeleton(INDEX_BOWLER);
    EXPECT_NEAR(mirrored.root.x, plain.root.x, 1e-5f) << frame;
    // Motion y is world -z: the lateral step goes the other way.
    EXPECT_NEAR(mirrored.root.z, -plain.root.z, 1e-5f) << frame;
    // The left arm's turn moves to the right arm, reflected.
    EXPECT_TRUE(
        near_point(D3DXVECTOR4(mirrored.local[JOINT_RHUMERUS].m[1][0], mirrored.local[JOINT_RHUMERUS].m[1][1],
                               mirrored.local[JOINT_RHUMERUS].m[1][2], 1),
                   plain.local[JOINT_LHUMERUS].m[1][0], plain.local[JOINT_LHUMERUS].m[1][1],
                   -plain.local[JOINT_LHUMERUS].m[1][2]))
        << frame;
  }
}

// The batsman's root is held at capture height 40, and the bat's rigid part sits at (5, f, 60), so
// it moves one unit along motion y per frame. At frame 2 that y of 2 becomes world z = -2 x 0.26.
// The stumps' five parts each sit at (1, 2, 3 + f + part) and are started with a yaw of 90.
TEST_F(PoseTest, TheBatIsPosedWithItsBatsmanAndTheStumpsByTheirParts) {
  fill_skeletal(motion(300), 5, [](int) { return D3DXVECTOR4(0, 0, 40, 1); });
  fill_rigid(
      motion(350), 5, [](int f) { return D3DXVECTOR4(5, f, 60, 1); }, nullptr);
  CObject* const batsman = player(INDEX_BATSMAN_1, MMODE_BATSMAN);
  engine_test::make_bat_model(INDEX_BAT_1);
  CObject* const bat = bind(INDEX_BAT_1);
  const D3DXVECTOR4 start(0, 0, 0, 1);
  ASSERT_EQ(cobject_start_motion(batsman, bat, 0, &start, 0, motion(300), motion(350), ANIM_PLAY), 0);
  cobject_set_frame(INDEX_BATSMAN_1, 2);
  // The bat is passed along with its batsman, so one animate call poses both of them.
  cobject_animate(batsman, bat);
  // The bat rises with the body: 60 - 40 x 0.11 + 1.5 = 57.1.
  EXPECT_TRUE(near_point(bat->part_position, 5 * 0.26f, 57.1f * 0.26f, -2 * 0.26f));
  EXPECT_TRUE(near_point(bat->model->parts.parts[0].rigid->position, 5 * 0.26f, 57.1f * 0.26f, -2 * 0.26f));
  EXPECT_FLOAT_EQ(bat->part_rotation.m[1][2], -1.0f) << "turned into the world";
  EXPECT_EQ(bat->model->parts.mode, AC_PLAYING);

  engine_test::fill_five_part(motion(700), 3,
                              [](int f, int part) { return D3DXVECTOR4(1, 2, 3 + f + part, 1); });
  engine_test::make_stumps_model(INDEX_STUMPS_NEAR);
  CObject* const stumps = bind(INDEX_STUMPS_NEAR);
  ASSERT_EQ(cobject_start_motion(stumps, nullptr, 0, &start, 90, motion(700), nullptr, ANIM_PLAY), 0);
  cobject_set_frame(INDEX_STUMPS_NEAR, 1);
  cobject_animate(stumps, nullptr);
  for (int part = 0; part < MOTION_PART_COUNT; ++part) {
    // (1, 2, z) turned a quarter about Z is (-2, 1, z); in the world (-2, z, -1), unscaled.
    EXPECT_TRUE(near_point(stumps->model->parts.parts[part].rigid->position, -2, 4.0f + part, -1)) << part;
  }
  EXPECT_EQ(stumps->model->parts.mode, AC_PLAYING);
}

// FRAME_ANY matches any frame of the named motion, and a number matches only that frame.
// FRAME_BEFORE_LAST is true at frame 8 of a 10-frame motion and false at frame 9. Motion indices
// outside the table, such as -1 and 1000, have 0 frames. cobject_stop_item puts a held item back
// to ANIM_PLAY at speed 1.
TEST_F(PoseTest, CheckFrameAndTheFrameQueries) {
  fill_skeletal(motion(100), 10, [](int f) { return D3DXVECTOR4(f, 0, 30, 1); });
  fill_skeletal(motion(101), 10, [](int f) { return D3DXVECTOR4(f, 0, 30, 1); });
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  // Before any motion is started the bowler has no controller, and checkFrame answers 0 rather
  // than failing.
  EXPECT_EQ(checkFrame(INDEX_BOWLER, 100, FRAME_ANY), 0) << "no controller yet";
  const D3DXVECTOR4 start(0, 0, 0, 1);
  cobject_start_motion(bowler, nullptr, 0, &start, 0, motion(100), nullptr, ANIM_PLAY);
  struct Case {
    int frame, motion, asked;
    int expected;
  } const cases[] = {
      {3, 100, FRAME_ANY, 1}, {3, 101, FRAME_ANY, 0},         {3, 100, 3, 1},
      {3, 100, 4, 0},         {8, 100, FRAME_BEFORE_LAST, 1}, {9, 100, FRAME_BEFORE_LAST, 0},
  };
  for (const Case& c : cases) {
    cobject_set_frame(INDEX_BOWLER, c.frame);
    EXPECT_EQ(checkFrame(INDEX_BOWLER, c.motion, c.asked), c.expected) << c.frame << " " << c.asked;
  }
  EXPECT_EQ(cobject_motion_index(INDEX_BOWLER), 100);
  EXPECT_EQ(cobject_has_valid_motion(INDEX_BOWLER), 1);
  EXPECT_EQ(motion_frame_count(100), 10);
  EXPECT_EQ(motion_frame_count(-1), 0);
  EXPECT_EQ(motion_frame_count(1000), 0);

  controller(INDEX_BOWLER)->current->flags = ANIM_HOLD;
  controller(INDEX_BOWLER)->speed = 2.0f;
  cobject_stop_item(INDEX_BOWLER);
  EXPECT_EQ(controller(INDEX_BOWLER)->current->flags, ANIM_PLAY);
  EXPECT_FLOAT_EQ(controller(INDEX_BOWLER)->speed, 1.0f);
}

// A bowler whose root walks and whose right arm swings: where predictPos says
// his hand and root will be is where posing puts them at that frame.
TEST_F(PoseTest, PredictionsAgreeWithPosingAndLeaveEverythingAsItWas) {
  // Motion 100 walks for 4 frames, and motion 101 is queued after it with a wandering root and a
  // right arm turning 9 degrees per frame. The controller is left paused at half speed with a
  // forced advance pending. predictPos must then return the hand and root at frame 7 of 101
  // without changing any of that state or the pose. The bowler is afterwards played to that frame
  // for real and must match.
  fill_skeletal(motion(100), 4, [](int f) { return D3DXVECTOR4(f, 0, 30, 1); });
  fill_skeletal(
      motion(101), 20, [](int f) { return D3DXVECTOR4(3.0f * f, std::sin(f * 0.3f) * 4, 30 + f % 3, 1); },
      [](int f, int j) { return j == JOINT_RHUMERUS ? quat_x(9.0f * f) : engine_test::identity_quat(); });
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  const D3DXVECTOR4 at(10, 0, -40, 1);
  cobject_start_motion_at(bowler, nullptr, 0, &at, 30, motion(100), nullptr, ANIM_PLAY);
  cobject_queue_motion(bowler, nullptr, motion(101), nullptr, ANIM_PLAY, nullptr);
  ac* const c = controller(INDEX_BOWLER);
  c->state = AC_PAUSED;
  c->speed = 0.5f;
  m_tables.engine().force_anim_advance = 1;
  cobject_animate_ex(bowler, nullptr, 0);
  // pose_player_compute fills the hand points, so hand_before holds a computed point rather than
  // an empty one.
  pose_player_compute(bowler->model);
  const ac before = *c;
  const D3DXVECTOR4 hand_before = bowler->model->hand_points[1];
  const Skeleton skeleton_before = skeleton(INDEX_BOWLER);

  D3DXVECTOR4 hand, root;
  ASSERT_EQ(predictPos(INDEX_BOWLER, 101, 7, &hand, POINT_RIGHT_HAND), 1);
  ASSERT_EQ(predictPos(INDEX_BOWLER, 101, 7, &root, POINT_ROOT), 1);
  EXPECT_EQ(c->state, before.state);
  EXPECT_FLOAT_EQ(c->speed, before.speed);
  EXPECT_EQ(c->frame, before.frame);
  EXPECT_FLOAT_EQ(c->position, before.position);
  EXPECT_EQ(c->current, before.current);
  EXPECT_EQ(m_tables.engine().force_anim_advance, 1) << "a look-ahead does not spend the forced tick";
  EXPECT_TRUE(near_point(bowler->model->hand_points[1], hand_before.x, hand_before.y, hand_before.z, 0));
  // Compared byte for byte, so even turns the prediction rewrote and put back must come back
  // exactly.
  EXPECT_EQ(std::memcmp(&skeleton(INDEX_BOWLER), &skeleton_before, sizeof skeleton_before), 0)
      << "the pose is put back whole";

  D3DXVECTOR4 later;
  EXPECT_EQ(predictPosNext(INDEX_BOWLER, 101, 7, &later, POINT_ROOT), 1) << "the next item plays it";
  EXPECT_EQ(c->state, AC_PAUSED) << "and the controller stays paused";

  c->state = AC_PLAYING;
  c->speed = 1.0f;
  m_tables.engine().force_anim_advance = 0;
  // At most 30 ticks are allowed to reach frame 7 of motion 101, so a stuck controller fails the
  // ASSERT instead of looping.
  for (int tick = 0; tick < 30 && !checkFrame(INDEX_BOWLER, 101, 7); ++tick) cobject_animate(bowler, nullptr);
  ASSERT_TRUE(checkFrame(INDEX_BOWLER, 101, 7));
  // Posing again with an advance of 0 gives the pose at frame 7 itself, since cobject_animate
  // moves the frame on after posing.
  cobject_animate_ex(bowler, nullptr, 0);
  pose_player_compute(bowler->model); // the hands follow when the player is drawn
  EXPECT_TRUE(near_point(bowler->model->hand_points[1], hand.x, hand.y, hand.z));
  EXPECT_TRUE(near_point(skeleton(INDEX_BOWLER).root, root.x, root.y, root.z));

  // Short (generated) items are not predicted; nor are motions not queued, or bad arguments.
  D3DXVECTOR4 out;
  EXPECT_EQ(predictPos(INDEX_BOWLER, 100, 1, &out, POINT_ROOT), 0);
  // When predictPos fails, out is set to (0, 0, 0) with w = 1, not left holding the earlier
  // values.
  EXPECT_TRUE(near_point(out, 0, 0, 0, 0));
  EXPECT_FLOAT_EQ(out.w, 1.0f);
  EXPECT_EQ(predictPos(INDEX_BOWLER, 102, 1, &out, POINT_ROOT), 0);
  EXPECT_EQ(predictPos(INDEX_BOWLER, -1, 1, &out, POINT_ROOT), 0);
  EXPECT_EQ(predictPos(INDEX_BOWLER, 101, -1, &out, POINT_ROOT), 0);
  // Object 0 is not a player, so asking it for a prediction fails.
  EXPECT_EQ(predictPos(0, 101, 1, &out, POINT_ROOT), 0);
  EXPECT_EQ(predictPosNext(INDEX_BOWLER, 101, 7, &out, POINT_ROOT), 0)
      << "no item after the current one plays it";
}

// Motion 216 walks 4 capture units per frame. From frame 0, frames 20 and 5 are 20 and 5 frames
// away, and motion 217 is not queued, giving -1. The target lies 3 units off in x and -2 in z from
// the predicted root at frame 20. path_blend_start spreads that offset over frames 5 to 20, and by
// frame 20 the root must be on the target at the predicted height.
TEST_F(PoseTest, PathBlendingBendsTheWalkOntoItsTarget) {
  fill_skeletal(motion(216), 30, [](int f) { return D3DXVECTOR4(4.0f * f, 0, 30, 1); });
  CObject* const fielder = player(INDEX_FIELDER_FIRST, MMODE_FIELDER);
  const D3DXVECTOR4 at(20, 0, 20, 1);
  cobject_start_motion_at(fielder, nullptr, 0, &at, 0, motion(216), nullptr, ANIM_PLAY);
  D3DXVECTOR4 predicted;
  ASSERT_EQ(predictPos(INDEX_FIELDER_FIRST, 216, 20, &predicted, POINT_ROOT), 1);
  EXPECT_EQ(FramesUntilMotionFrame(INDEX_FIELDER_FIRST, 216, 20), 20);
  EXPECT_EQ(FramesUntilMotionFrame(INDEX_FIELDER_FIRST, 216, 5), 5);
  EXPECT_EQ(FramesUntilMotionFrame(INDEX_FIELDER_FIRST, 217, 5), -1);

  const D3DXVECTOR4 target(predicted.x + 3, 0, predicted.z - 2, 1);
  path_blend_start(INDEX_FIELDER_FIRST, &target, POINT_ROOT, 216, 5, 216, 20);
  // State 1 right after starting means the blend waits for its start frame.
  EXPECT_EQ(path_blend_state(INDEX_FIELDER_FIRST), 1);
  int last_state = 1;
  for (int tick = 0; tick < 30 && !checkFrame(INDEX_FIELDER_FIRST, 216, 20); ++tick) {
    path_blend_update_all();
    const int state = path_blend_state(INDEX_FIELDER_FIRST);
    // The state only ever rises, and it is 3 or 4 exactly from frame 5 onward.
    EXPECT_GE(state, last_state) << tick;
    last_state = state;
    EXPECT_EQ(state == 3 || state == 4, controller(INDEX_FIELDER_FIRST)->frame >= 5) << tick;
    cobject_animate(fielder, nullptr);
  }
  path_blend_update_all();
  EXPECT_EQ(path_blend_state(INDEX_FIELDER_FIRST), 4);
  cobject_animate_ex(fielder, nullptr, 0);
  EXPECT_TRUE(near_point(skeleton(INDEX_FIELDER_FIRST).root, target.x, predicted.y, target.z, 1e-3f));

  // Along z only.
  path_blend_clear(INDEX_FIELDER_FIRST);
  // Clearing the slot removes its override, so this start is unbent.
  EXPECT_EQ(path_blend_override(INDEX_FIELDER_FIRST), nullptr);
  cobject_start_motion_at(fielder, nullptr, 0, &at, 0, motion(216), nullptr, ANIM_PLAY);
  // Only z is corrected here: +6 spread over frames 0 to 20, while x and y stay on the prediction.
  path_blend_start_z(INDEX_FIELDER_FIRST, predicted.z + 6, POINT_ROOT, 216, 0, 216, 20);
  for (int tick = 0; tick < 20; ++tick) {
    path_blend_update_all();
    cobject_animate(fielder, nullptr);
  }
  path_blend_update_all();
  cobject_animate_ex(fielder, nullptr, 0);
  EXPECT_TRUE(
      near_point(skeleton(INDEX_FIELDER_FIRST).root, predicted.x, predicted.y, predicted.z + 6, 1e-3f));

  // A start motion that never plays keeps the blend waiting; a start at the
  // end point spreads over no frames and corrects nothing.
  path_blend_start(INDEX_FIELDER_FIRST, &target, POINT_ROOT, 217, 0, 216, 20);
  path_blend_update_all();
  EXPECT_EQ(path_blend_state(INDEX_FIELDER_FIRST), 1);
  cobject_start_motion_at(fielder, nullptr, 0, &at, 0, motion(216), nullptr, ANIM_PLAY);
  path_blend_clear(INDEX_FIELDER_FIRST);
  // Start and end are both frame 20, so there are no frames to spread over: it goes straight to
  // state 4 and leaves no override.
  path_blend_start(INDEX_FIELDER_FIRST, &target, POINT_ROOT, 216, 20, 216, 20);
  cobject_set_frame(INDEX_FIELDER_FIRST, 20);
  path_blend_update_all();
  EXPECT_EQ(path_blend_state(INDEX_FIELDER_FIRST), 4);
  EXPECT_EQ(path_blend_override(INDEX_FIELDER_FIRST), nullptr);
  // Slots stop at 29.
  path_blend_start(35, &target, POINT_ROOT, 216, 0, 216, 20);
  // State -1 marks a slot index the blend table does not hold.
  EXPECT_EQ(path_blend_state(35), -1);
  path_blend_clear_all();
}

// An object index outside 0 to 41 falls back to slot 0, and a motion index outside the table falls
// back to slot 200. random_pick takes a count followed by that many values: with a count of 0 it
// returns -1, and random_pick_or_zero returns 0. cobject_set_transform brings an angle over pi
// back by one 6.28 step: 3.2 becomes -3.08, and 10 becomes 3.72 even though that is still over pi.
TEST_F(PoseTest, RegistryFallbacksRandomPicksAndTransforms) {
  EXPECT_EQ(GetCObject(-1), cobject_raw(0));
  EXPECT_EQ(GetCObject(42), cobject_raw(0));
  EXPECT_EQ(GetCObject(41), cobject_raw(41));
  EXPECT_EQ(GetCMotion(-5), cmotion_raw(200));
  EXPECT_EQ(GetCMotion(1000), cmotion_raw(200));
  // The index is the pointer distance from slot 0 divided by the size of one object: slot 7 gives
  // 7.
  EXPECT_EQ(object_index_of(cobject_raw(7), cobject_raw(0), sizeof(CObject)), 7);

  // A fixed seed repeats the same picks on every run; the checks themselves hold for any seed.
  crt_srand(12345);
  EXPECT_EQ(random_pick(0), -1);
  EXPECT_EQ(random_pick_or_zero(0), 0);
  for (int k = 0; k < 50; ++k) {
    EXPECT_EQ(random_pick(1, 42), 42);
    const int pick = random_pick(3, 7, 8, 9);
    EXPECT_TRUE(pick >= 7 && pick <= 9);
    const int permille = random_permille();
    EXPECT_TRUE(permille >= 0 && permille <= 1000);
  }

  CObject* const ball = cobject_raw(INDEX_BALL);
  cobject_set_transform(ball, 1, 2, 3, 3.2f, 10.0f, -3.0f);
  EXPECT_NEAR(ball->angles.x, 3.2f - 6.28f, 1e-6f);
  EXPECT_NEAR(ball->angles.y, 10.0f - 6.28f, 1e-5f) << "one step only";
  EXPECT_FLOAT_EQ(ball->angles.z, -3.0f);
  cobject_set_transform(ball, 1, 2, 3, 0, MATH_HALF_PI, 0);
  D3DXVECTOR4 p;
  const D3DXVECTOR4 x_axis(1, 0, 0, 1);
  vec_transform(&p, &ball->world, &x_axis);
  // A quarter turn about Y takes the x axis to (0, 0, -1), and the move to (1, 2, 3) then gives
  // (1, 2, 2), so the turn is applied before the translation.
  EXPECT_TRUE(near_point(p, 1, 2, 2)) << "turned, then moved";

  uint32_t word = 0x10;
  // Setting 0x3 on 0x10 gives 0x13; clearing 0x11 from 0x13 then leaves 0x2.
  set_bit_flag(&word, 0x3, 1);
  EXPECT_EQ(word, 0x13u);
  set_bit_flag(&word, 0x11, 0);
  EXPECT_EQ(word, 0x2u);
  EXPECT_EQ(test_bit_flag(6, 2), 1);
  EXPECT_EQ(is_batsman_object(4), 1);
  EXPECT_EQ(is_batsman_object(5), 0);
}

// With 0 as the last argument the markers jump to their points: the bracket to the marker, the
// cursor to the cursor point at scale 3. With 2, each one moves halfway from where it was: the
// bracket's x goes from 10 toward 30 and lands at 20, and the cursor's z goes from 10 toward 30
// and lands at 20.
TEST_F(PoseTest, FieldingMarkersFollowAndSmooth) {
  engine_test::make_bat_model(INDEX_CURSOR);
  bind(INDEX_CURSOR);
  const D3DXVECTOR4 marker(10, 0, 20, 1), cursor(10, 0, 10, 1);
  place_fielding_cursor(&marker, &cursor, 0);
  EXPECT_TRUE(near_point(cobject_raw(INDEX_BRACKET)->position, 10, 0, 20));
  // Pi is just over 3.14, so it is wrapped by one 6.28 step, to about -3.14.
  EXPECT_NEAR(cobject_raw(INDEX_ARROW)->angles.y, MATH_PI - 6.28f, 1e-5f) << "heading pi, wrapped once";
  EXPECT_TRUE(near_point(cobject_raw(INDEX_CURSOR)->position, 10, 0, 10));
  EXPECT_FLOAT_EQ(cobject_raw(INDEX_CURSOR)->model->parts.scale, 3.0f);
  const D3DXVECTOR4 marker2(30, 0, 20, 1), cursor2(10, 0, 30, 1);
  place_fielding_cursor(&marker2, &cursor2, 2);
  EXPECT_TRUE(near_point(cobject_raw(INDEX_BRACKET)->position, 20, 0, 20));
  EXPECT_TRUE(near_point(cobject_raw(INDEX_CURSOR)->position, 10, 0, 20));
}

// wrap_degrees maps into (-180, 180]: -180 and 540 both give 180, and 190 gives -170. A tiny
// negative value, NaN and infinity all give 0. matrix_yaw of a 0.5 turn about Z reads back -0.5,
// so its sign is opposite to the D3DX rotation.
TEST(AngleHelpers, WrapDegreesAndMatrixYaw) {
  struct Case {
    float in, out;
  } const cases[] = {
      {180, 180},     {-180, 180}, {540, 180},    {190, -170}, {-190, 170}, {12.345678f, 12.3456f},
      {-0.00004f, 0}, {NAN, 0},    {INFINITY, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(wrap_degrees(c.in), c.out, 1e-3f) << c.in;
  EXPECT_NEAR(wrap_radians(4.0f), 4.0f - 6.2831855f, 1e-5f);

  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, 0.5f);
  EXPECT_NEAR(matrix_yaw(&m), -0.5f, 1e-6f);
  mat_identity(&m);
  EXPECT_FLOAT_EQ(matrix_yaw(&m), 0.0f);
}

// The camera is at the origin with a lens of 512, and each player stands distance units along z.
// The ratio d / (d + 512) is 0.019 at 10, 0.089 at 50, 0.163 at 100 and 0.661 at 1000, giving the
// batsman levels 0 to 3. Each player type has its own thresholds: at 50 the umpire and keeper
// already get level 2 where the batsman gets 1. A type without a row gets the coarsest level, 3,
// even at 10.
TEST_F(PoseTest, LevelOfDetailByDistanceAndModel) {
  theGAME()->camera_view.followed_object = -1; // no camera shot follows him closer
  CEngineCamera camera = {};
  camera.m_fLens = 512.0f;
  camera.m_vPosition = D3DXVECTOR4(0, 0, 0, 1);
  struct Case {
    int mmode;
    float distance; // r = d / (d + 512)
    int lod;
  } const cases[] = {
      {MMODE_BATSMAN, 10, 0},   {MMODE_BATSMAN, 50, 1}, {MMODE_BATSMAN, 100, 2},
      {MMODE_BATSMAN, 1000, 3}, {MMODE_BOWLER, 100, 2}, {MMODE_UMPIRE, 50, 2},
      {MMODE_KEEPER, 50, 2},    {MMODE_FIELDER, 30, 1}, {0x1000 | 7, 10, 3}, // a player type without a row
  };
  for (const Case& c : cases) {
    CObject* const object = player(INDEX_BOWLER, c.mmode);
    cobject_set_transform(object, 0, 0, c.distance, 0, 0, 0);
    EXPECT_EQ(cobject_select_lod(object, &camera), c.lod) << c.mmode << " at " << c.distance;
    // Choosing a level also points the model's level and level_index at it, which the skeleton
    // accessor then reads.
    EXPECT_EQ(object->model->level, &object->model->levels[c.lod]);
    EXPECT_EQ(object->model->level_index, c.lod);
  }
  engine_test::make_bat_model(INDEX_BAT_1);
  EXPECT_EQ(cobject_select_lod(bind(INDEX_BAT_1), &camera), -1) << "static models have no levels";
}

// While the fielding side fields by hand, a player posed beyond the boundary
// is drawn in towards the ground's centre in steps of 1 %; a boundary that
// does not hold the centre cannot hold the pose up.
TEST_F(PoseTest, ManualFieldingKeepsPlayersInsideTheBoundary) {
  BallState& ball = theGAME()->ball;
  const BallState saved = ball;
  const float square[4][2] = {{100, 100}, {100, -100}, {-100, -100}, {-100, 100}};
  ball.boundary_count = 4;
  for (int i = 0; i < 4; ++i) ball.boundary[i] = D3DXVECTOR4(square[i][0], 0, square[i][1], 1);
  theGAME()->fielding.manual = 1;
  fill_skeletal(motion(216), 3, [](int) { return D3DXVECTOR4(0, 0, 30, 1); });
  CObject* const fielder = player(INDEX_FIELDER_FIRST, MMODE_FIELDER);
  const D3DXVECTOR4 beyond(150, 0, 40, 1);
  cobject_start_motion_at(fielder, nullptr, 0, &beyond, 0, motion(216), nullptr, ANIM_PLAY);
  cobject_animate(fielder, nullptr);
  const D3DXVECTOR4 root = skeleton(INDEX_FIELDER_FIRST).root;
  EXPECT_LT(root.x, 100.0f);
  EXPECT_GT(root.x, 99.0f);
  EXPECT_NEAR(root.z / root.x, 40.0f / 150.0f, 1e-4f) << "straight towards the centre";
  EXPECT_NEAR(root.y, kPoseY, 1e-5f);

  theGAME()->fielding.manual = 0;
  cobject_animate(fielder, nullptr);
  // The pull happens during each animate, so a pose made with manual fielding off stays where the
  // motion puts it.
  EXPECT_NEAR(skeleton(INDEX_FIELDER_FIRST).root.x, 150.0f, 1e-3f) << "fielded by the computer: not held in";

  theGAME()->fielding.manual = 1;
  // Moving every corner 500 along x leaves the centre outside the square, and the root is then
  // pulled all the way to x near 0.
  for (int i = 0; i < 4; ++i) ball.boundary[i].x += 500; // the centre lies outside
  cobject_animate(fielder, nullptr);
  EXPECT_LT(std::fabs(skeleton(INDEX_FIELDER_FIRST).root.x), 0.01f);
  theGAME()->fielding.manual = 0;
  ball = saved;
}

// Motion 216 is started and then queued again, and the second item is posed at frame 6.
// cobject_move_motion_to(5, -3) then shifts that pose by exactly (5, 0, -3). After
// cobject_set_motion_origin, the first item's frame 0 lands on the new origin, so the change
// reaches every item in the list, not only the current one.
TEST_F(PoseTest, MovingTheMotionOriginCarriesTheWholeList) {
  fill_skeletal(motion(216), 12, [](int f) { return D3DXVECTOR4(4.0f * f, 0, 30, 1); });
  CObject* const fielder = player(INDEX_FIELDER_FIRST, MMODE_FIELDER);
  const D3DXVECTOR4 at(10, 0, 20, 1);
  cobject_start_motion_at(fielder, nullptr, 0, &at, 30, motion(216), nullptr, ANIM_PLAY);
  cobject_queue_motion(fielder, nullptr, motion(216), nullptr, ANIM_PLAY, nullptr);
  controller(INDEX_FIELDER_FIRST)->current = controller(INDEX_FIELDER_FIRST)->last;
  cobject_set_frame(INDEX_FIELDER_FIRST, 6);
  cobject_animate_ex(fielder, nullptr, 0);
  const D3DXVECTOR4 before = skeleton(INDEX_FIELDER_FIRST).root;

  cobject_move_motion_to(fielder, 5, -3);
  cobject_animate_ex(fielder, nullptr, 0);
  EXPECT_TRUE(near_point(skeleton(INDEX_FIELDER_FIRST).root, before.x + 5, before.y, before.z - 3));

  const D3DXVECTOR4 there(-40, 0, 60, 1);
  cobject_set_motion_origin(fielder, nullptr, &there, 30);
  controller(INDEX_FIELDER_FIRST)->current = controller(INDEX_FIELDER_FIRST)->first;
  cobject_set_frame(INDEX_FIELDER_FIRST, 0);
  cobject_animate_ex(fielder, nullptr, 0);
  EXPECT_TRUE(near_point(skeleton(INDEX_FIELDER_FIRST).root, -40, kPoseY, 60));
}

// The back is turned 0.5 radians about Z and the hand matrices are zeroed first. A zero m[3][3]
// therefore shows that a free ball left them untouched. With the ball held, each hand matrix
// carries that 0.5 turn with no translation.
TEST_F(PoseTest, TheHandTurnsAreKeptOnlyWhileTheBallIsHeld) {
  CObject* const bowler = player(INDEX_BOWLER, MMODE_BOWLER);
  Skeleton& s = skeleton(INDEX_BOWLER);
  D3DXMatrixRotationZ(&s.local[JOINT_BACK], 0.5f);
  cmodel* const model = bowler->model;
  std::memset(model->hand_matrices, 0, sizeof model->hand_matrices);
  const uint32_t saved = theGAME()->ball.state;
  theGAME()->ball.state = BALL_FREE;
  pose_player_compute(model);
  EXPECT_FLOAT_EQ(model->hand_matrices[0].m[3][3], 0.0f) << "a free ball leaves them";
  theGAME()->ball.state = BALL_HELD;
  pose_player_compute(model);
  for (const D3DXMATRIX& hand : model->hand_matrices) {
    EXPECT_NEAR(hand.m[0][0], std::cos(0.5f), 1e-6f);
    EXPECT_NEAR(hand.m[0][1], std::sin(0.5f), 1e-6f);
    EXPECT_FLOAT_EQ(hand.m[3][0], 0.0f) << "turn only";
    EXPECT_FLOAT_EQ(hand.m[3][3], 1.0f);
  }
  theGAME()->ball.state = saved;
}

namespace {

// What the simulation reads of a posed player.
struct ReadPoints {
  D3DXVECTOR4 root, facing, hands[2], body[BATSMAN_BODY_POINTS];
  D3DXMATRIX hand_turns[2];
  D3DXMATRIX turns[JOINT_COUNT]; // only the joints read are compared
};

// pose_headless is set for this one pose and reset at once, so poses outside this call are always
// whole.
ReadPoints pose_and_read(CObject* const object, const int headless) {
  pose_headless = headless;
  cobject_animate_ex(object, nullptr, 0);
  pose_player_compute(object->model);
  pose_headless = 0;
  const cmodel* const model = object->model;
  ReadPoints read = {};
  read.root = model->level->skeleton.root;
  read.facing = *object_facing(cobject_index(object));
  for (int side = 0; side < 2; ++side) {
    read.hands[side] = model->hand_points[side];
    read.hand_turns[side] = model->hand_matrices[side];
  }
  // When the model has no joint points the body stays zeroed from the initialiser, and the two
  // reads still compare equal.
  if (model->joint_points != nullptr) std::memcpy(read.body, model->joint_points, sizeof read.body);
  // Every joint turn is copied, but the caller compares only the joints pose_joints_read reports.
  std::memcpy(read.turns, model->level->skeleton.local, sizeof read.turns);
  return read;
}

// Compares bits rather than floats, so 0 and -0 differ, and a NaN matches a NaN only with the same
// bits, which == on floats never allows.
bool same_bits(const void* const a, const void* const b, const size_t size) {
  return std::memcmp(a, b, size) == 0;
}

} // namespace

// Without drawing only the joints the simulation reads are sampled.  What it
// reads must have the bits of a whole pose, whatever the sampling, the
// mirroring and the turns the other joints were left with.
TEST_F(PoseTest, HeadlessPosingReadsWhatAWholePoseGives) {
  // Every joint turns about all three axes, differently at every frame; the
  // frame 0 turns have exact zeros, which mirroring makes -0.
  const auto turns = [](const float rate) {
    return [rate](const int f, const int j) {
      D3DXQUATERNION q;
      motion_angles_to_quat(&q, rate * f * (j % 5), rate * 0.7f * f * (j % 3), -rate * 0.4f * f * (j % 7));
      return q;
    };
  };
  const auto roots = [](const int f) {
    return D3DXVECTOR4(2.0f * f, std::sin(f * 0.4f) * 3, 30.0f + f % 4, 1);
  };
  // The two motions share roots but turn their joints at different rates, so a cross-fade between
  // them changes the turns.
  fill_skeletal(motion(100), 12, roots, turns(0.09f));
  fill_skeletal(motion(101), 12, roots, turns(-0.13f));
  const uint32_t ball_state = theGAME()->ball.state;
  theGAME()->ball.state = BALL_HELD; // the hand turns are read too

  struct Case {
    const char* what;
    int object, mmode;
    int sampling;
    float u; // frames into the second item when cross-fading, else into the first
    uint32_t flags;
  } const cases[] = {
      {"a bowler on a frame", INDEX_BOWLER, MMODE_BOWLER, SAMPLE_NEAREST, 5, ANIM_PLAY},
      {"a bowler at the first frame, mirrored", INDEX_BOWLER, MMODE_BOWLER, SAMPLE_NEAREST, 0,
       ANIM_PLAY | ANIM_MIRROR},
      {"a fielder between frames, mirrored", INDEX_FIELDER_FIRST, MMODE_FIELDER, SAMPLE_INTERPOLATE, 6.4f,
       ANIM_PLAY | ANIM_MIRROR},
      {"the keeper cross-fading into the next item", INDEX_KEEPER, MMODE_KEEPER, SAMPLE_CROSSFADE, -0.4f,
       ANIM_PLAY},
      {"the striker's body between frames", INDEX_BATSMAN_1, MMODE_BATSMAN, SAMPLE_INTERPOLATE, 3.7f,
       ANIM_PLAY},
      {"the striker's body cross-fading, mirrored", INDEX_BATSMAN_1, MMODE_BATSMAN, SAMPLE_CROSSFADE, -0.6f,
       ANIM_PLAY | ANIM_MIRROR},
  };
  // Each case starts motion 100 with a yaw of 35 at (3, -7) and queues 101 after it with the
  // overlap. It poses once whole, then spoils the turns and the hand points and poses again
  // headless. The simulation's values must be bit-identical between the two poses.
  for (const Case& c : cases) {
    CObject* const object = player(c.object, c.mmode);
    const D3DXVECTOR4 at(3, 0, -7, 1);
    ASSERT_EQ(cobject_start_motion_at(object, nullptr, 0, &at, 35, motion(100), nullptr, c.flags), 0)
        << c.what;
    const MBCFG overlap = {1, 100, 101, BLEND_OVERLAP, 3, 0, 0};
    ASSERT_EQ(cobject_queue_motion(object, nullptr, motion(101), nullptr, c.flags, &overlap), 0) << c.what;
    ac* const controller = object->ac;
    controller->sampling = c.sampling;
    // For the cross-fade cases the last item becomes current, and the negative u puts the position
    // just before its first frame, inside the fade.
    if (c.sampling == SAMPLE_CROSSFADE) {
      controller->current = controller->last;
      controller->position = static_cast<float>(controller->current->first_frame) + c.u;
    } else {
      controller->position = c.u;
    }
    // The frame is rounded from the position, so 6.4 gives frame 6 and 3.7 gives frame 4.
    controller->frame = static_cast<int>(controller->position + 0.5f);

    const ReadPoints whole = pose_and_read(object, 0);
    Skeleton& s = skeleton(c.object);
    std::memset(s.local, 0xFF, sizeof s.local); // NaN turns left from an older pose
    // The hand points are zeroed so the headless pose must write them itself to match.
    std::memset(object->model->hand_points, 0, sizeof object->model->hand_points);
    const ReadPoints headless = pose_and_read(object, 1);

    EXPECT_TRUE(same_bits(&headless.root, &whole.root, sizeof whole.root)) << c.what;
    EXPECT_TRUE(same_bits(&headless.facing, &whole.facing, sizeof whole.facing)) << c.what;
    EXPECT_TRUE(same_bits(headless.hands, whole.hands, sizeof whole.hands)) << c.what;
    EXPECT_TRUE(same_bits(headless.hand_turns, whole.hand_turns, sizeof whole.hand_turns)) << c.what;
    EXPECT_TRUE(same_bits(headless.body, whole.body, sizeof whole.body)) << c.what;
    const uint32_t read = pose_joints_read(object->model);
    // The batsman's body points need every joint, and the other players need only the joints out
    // to the hands.
    EXPECT_EQ(read, c.mmode == MMODE_BATSMAN ? JOINTS_ALL : JOINTS_TO_HANDS) << c.what;
    for (int j = 0; j < JOINT_COUNT; ++j)
      if (read & joint_bit(j)) {
        EXPECT_TRUE(same_bits(&headless.turns[j], &whole.turns[j], sizeof whole.turns[j]))
            << c.what << ", joint " << j;
      }
  }
  theGAME()->ball.state = ball_state;
}
