// The objects' replay histories: recording into the rings, playback between
// two frames, the guards on frame indices, the ball's held flag and the
// stumps camera's wobble.
#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/camera_geometry.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "engine/replay_history.h"
#include "match/flow/replay.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine_test::bind;
using engine_test::EngineTables;
using engine_test::near_point;

namespace {

// Radians per degree. The helpers take degrees, and the wobble check compares radians.
constexpr float kDegree = 0.017453292f;

// Builds a rotation from identity by three angles given in degrees, applied by mat_rotate_xyz.
D3DXMATRIX turn(const float ax, const float ay, const float az) {
  D3DXMATRIX m;
  mat_identity(&m);
  const D3DXVECTOR4 angles(ax * kDegree, ay * kDegree, az * kDegree, 1);
  mat_rotate_xyz(&m, &m, &angles);
  return m;
}

::testing::AssertionResult near_turn(const D3DXMATRIX& actual, const D3DXMATRIX& expected,
                                     const float tol = 1e-4f) {
  // Only the upper-left 3 by 3, the rotation part, is compared. The first element off by more than
  // tol is named by its row and column digits, so 12 means row 1, column 2.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(actual.m[r][c] - expected.m[r][c]) > tol)
        return ::testing::AssertionFailure()
               << "element " << r << c << " is " << actual.m[r][c] << ", not " << expected.m[r][c];
  return ::testing::AssertionSuccess();
}

// The pose of frame k: every layout's values differ from frame to frame.
D3DXVECTOR4 position_of(const int k) { return D3DXVECTOR4(k * 1.0f, k * 0.5f + 2.0f, -k * 0.25f, 1); }
// Frame k and part index both feed the angles, so no two (frame, part) pairs share a turn. Frame
// 2, part 1, for example, turns by 1.2, 0.1 and 33 degrees.
D3DXMATRIX turn_of(const int k, const int part) { return turn(k * 0.1f + part, k * 0.05f, 30.0f + part * 3); }

GameObject& the_game() { return *theGAME(); }
ReplayControl& control() { return the_game().replay; }

// Every object made here points at the game's one ReplayControl, which record and play set up
// before each call.
CObject* replayed(const int index) {
  CObject* const object = bind(index);
  object->replay_control = &control();
  return object;
}
CObject* make_player() {
  engine_test::make_player_model(INDEX_BATSMAN_1, MMODE_BATSMAN);
  return replayed(INDEX_BATSMAN_1);
}
// The ball starts from an identity local turn, which the still-pose test overwrites before
// playing.
CObject* make_ball() {
  cmodel& model = the_game().engine.models[INDEX_BALL];
  model.mmode = MMODE_BALL;
  mat_identity(&model.local);
  return replayed(INDEX_BALL);
}
CObject* make_bat() {
  engine_test::make_bat_model(INDEX_BAT_1);
  return replayed(INDEX_BAT_1);
}
CObject* make_stumps() {
  engine_test::make_stumps_model(INDEX_STUMPS_NEAR);
  return replayed(INDEX_STUMPS_NEAR);
}

// frame_count names the frame the record goes into. Recording mode is set on each call because
// play switches the control to playing.
void record(CObject* object, const int frame) {
  control().replay_mode = REPLAY_RECORDING;
  control().frame_count = frame;
  replay_record(object);
}
// Frame a, frame b and the blend f between them. The first test expects f = 0 to give frame a and
// f = 1 to give frame b.
void play(CObject* object, const int a, const int b, const float f) {
  control().replay_mode = REPLAY_PLAYING;
  control().frame_a = a;
  control().frame_b = b;
  control().blend = f;
  replay_play(object);
}

// clear runs before and after each test, so replay settings, ball state, match state and the
// stumps wobble do not carry over between tests. TearDown also drops the engine camera, which
// StruckStumpsWobbleTheStumpsCamera points at a local.
class ReplayHistory : public ::testing::Test {
protected:
  void SetUp() override { clear(); }
  void TearDown() override {
    clear();
    the_game().engine.camera = nullptr;
  }
  static void clear() {
    the_game().replay = ReplayControl{};
    the_game().ball.state = 0;
    the_game().match_display.match_state = 0;
    stumps_wobble = {};
  }

  EngineTables m_tables;
};

// How one layout is posed as frame k and checked against it.
struct Layout {
  const char* name;
  std::function<CObject*()> make;
  std::function<void(CObject*, int)> pose;
  std::function<::testing::AssertionResult(CObject*, int)> is;
};

// A player's pose lives in the skeleton of its model's level.
Skeleton& skeleton_of(CObject* o) { return o->model->level->skeleton; }
// Dereferences the part's rigid-body pointer, so the part must have one.
RigidBodyState& rigid_of(CObject* o, const int part) { return *o->model->parts.parts[part].rigid; }

::testing::AssertionResult both(::testing::AssertionResult a, ::testing::AssertionResult b) {
  // Keeps the first failure and its message; b counts only when a has passed.
  return a ? b : a;
}

// One layout per kind of recorded object tested here: the player's skeleton, the ball's place and
// turn, the bat's rigid part 0 and the stumps' parts.
std::vector<Layout> layouts() {
  return {
      {"player", [] { return make_player(); },
       [](CObject* o, const int k) {
         // The root takes frame k's position, and every joint takes its own turn for frame k.
         skeleton_of(o).root = position_of(k);
         for (int j = 0; j < JOINT_COUNT; ++j) skeleton_of(o).local[j] = turn_of(k, j);
       },
       [](CObject* o, const int k) {
         const D3DXVECTOR4 p = position_of(k);
         ::testing::AssertionResult r = near_point(skeleton_of(o).root, p.x, p.y, p.z);
         for (int j = 0; j < JOINT_COUNT && r; ++j) r = near_turn(skeleton_of(o).local[j], turn_of(k, j));
         return r;
       }},
      {"ball", [] { return make_ball(); },
       [](CObject* o, const int k) {
         const D3DXVECTOR4 p = position_of(k);
         // The live ball position gets the frame's position divided by 100. Afterwards only the
         // object's position and local turn are checked.
         theGAME()->ball.pos = D3DXVECTOR4(p.x / 100, p.y / 100, p.z / 100, 1);
         cobject_set_transform(o, p.x, p.y, p.z, 0, 0, 0);
         o->model->local = turn_of(k, 0);
       },
       [](CObject* o, const int k) {
         const D3DXVECTOR4 p = position_of(k);
         // The ball is placed through cobject_set_transform and checked with a looser tolerance of
         // 1e-3.
         return both(near_point(o->position, p.x, p.y, p.z, 1e-3f),
                     near_turn(o->model->local, turn_of(k, 0)));
       }},
      {"bat", [] { return make_bat(); },
       [](CObject* o, const int k) {
         rigid_of(o, 0).position = position_of(k);
         rigid_of(o, 0).rotation = turn_of(k, 0);
         // part_rotation is posed and checked alongside the rigid body, both with the frame's
         // part-0 turn.
         o->part_rotation = turn_of(k, 0);
       },
       [](CObject* o, const int k) {
         const D3DXVECTOR4 p = position_of(k);
         return both(both(near_point(rigid_of(o, 0).position, p.x, p.y, p.z),
                          near_turn(o->part_rotation, turn_of(k, 0))),
                     near_turn(rigid_of(o, 0).rotation, turn_of(k, 0)));
       }},
      {"stumps", [] { return make_stumps(); },
       [](CObject* o, const int k) {
         // Posing marks the stumps as moving, and part p takes frame k + p's position, so the
         // parts differ from each other.
         o->model->parts.mode = PARTS_ANIMATED;
         for (int p = 0; p < REPLAY_STUMPS_PARTS; ++p) {
           rigid_of(o, p).position = position_of(k + p);
           rigid_of(o, p).rotation = turn_of(k, p);
         }
       },
       [](CObject* o, const int k) {
         ::testing::AssertionResult r = o->model->parts.mode == PARTS_ANIMATED ? ::testing::AssertionSuccess()
                                                                               : ::testing::AssertionFailure()
                                                                                     << "parts state "
                                                                                     << o->model->parts.mode;
         // Checking stops at the first part that fails.
         for (int p = 0; p < REPLAY_STUMPS_PARTS && r; ++p) {
           const D3DXVECTOR4 e = position_of(k + p);
           r = both(near_point(rigid_of(o, p).position, e.x, e.y, e.z),
                    near_turn(rigid_of(o, p).rotation, turn_of(k, p)));
         }
         return r;
       }},
  };
}

} // namespace

// Frames a and b at the two ends of the ring: f = 0 plays frame a, f = 1
// frame b, once the stored turns are normalised as a playback does first.
TEST_F(ReplayHistory, RecordThenPlayGivesBackEachFrame) {
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.name);
    CObject* const object = layout.make();
    // Frames 1 and REPLAY_FRAMES - 1 sit at the two ends of the ring, so both ends are written and
    // read back.
    layout.pose(object, 1);
    record(object, 1);
    layout.pose(object, REPLAY_FRAMES - 1);
    record(object, REPLAY_FRAMES - 1);
    // The live pose moves to frame 200, so any pose checked afterwards has to come from playback.
    layout.pose(object, 200);
    replay_normalize(object);
    play(object, 1, REPLAY_FRAMES - 1, 0.0f);
    EXPECT_TRUE(layout.is(object, 1));
    play(object, 1, REPLAY_FRAMES - 1, 1.0f);
    EXPECT_TRUE(layout.is(object, REPLAY_FRAMES - 1));
    // With a and b swapped, f = 0 gives the last frame, so playback follows a rather than the
    // lower index.
    play(object, REPLAY_FRAMES - 1, 1, 0.0f);
    EXPECT_TRUE(layout.is(object, REPLAY_FRAMES - 1));
  }
}

TEST_F(ReplayHistory, ABlendBetweenFramesMovesAndTurnsPartWay) {
  CObject* const player = make_player();
  Skeleton& skeleton = skeleton_of(player);
  skeleton.root = D3DXVECTOR4(0, 0, 0, 1);
  skeleton.local[5] = turn(0, 0, 0);
  record(player, 10);
  skeleton.root = D3DXVECTOR4(10, 4, -2, 1);
  skeleton.local[5] = turn(0, 0, 120); // far enough apart for a true spherical blend
  record(player, 11);
  replay_normalize(player);
  // A quarter blend between roots (0, 0, 0) and (10, 4, -2) lands at (2.5, 1, -0.5). Between 0 and
  // 120 degrees about z, it lands at 30 degrees.
  play(player, 10, 11, 0.25f);
  EXPECT_TRUE(near_point(skeleton.root, 2.5f, 1.0f, -0.5f));
  EXPECT_TRUE(near_turn(skeleton.local[5], turn(0, 0, 30)));
}

// A wrong frame index never writes outside the rings nor reads from them:
// the recorded frames stay and the object keeps its pose.
TEST_F(ReplayHistory, FramesOutsideTheRingAreRefused) {
  for (const Layout& layout : layouts()) {
    SCOPED_TRACE(layout.name);
    CObject* const object = layout.make();
    layout.pose(object, 3);
    // Frames 0 and REPLAY_FRAMES - 1 hold pose 3. Every later record call uses an index outside
    // the ring.
    record(object, 0);
    record(object, REPLAY_FRAMES - 1);
    layout.pose(object, 7);
    // Each of -1, REPLAY_FRAMES, REPLAY_FRAMES + 1 and 1 << 30 must be refused, leaving both
    // recorded frames as they were.
    for (const int k : {-1, REPLAY_FRAMES, REPLAY_FRAMES + 1, 1 << 30}) record(object, k);
    const struct {
      int a, b;
    } bad[] = {{-1, 0}, {0, -1}, {REPLAY_FRAMES, 0}, {0, REPLAY_FRAMES}, {-100000, 1 << 30}};
    for (const auto& p : bad) {
      play(object, p.a, p.b, 0.5f);
      EXPECT_TRUE(layout.is(object, 7)) << "frames " << p.a << ", " << p.b;
    }
    // After the refused calls, the two real frames still play back as pose 3, in either order.
    replay_normalize(object);
    play(object, 0, REPLAY_FRAMES - 1, 0.0f);
    EXPECT_TRUE(layout.is(object, 3));
    play(object, REPLAY_FRAMES - 1, 0, 0.0f);
    EXPECT_TRUE(layout.is(object, 3));
  }
}

// Frames 40 and 41 are not recorded in this test. Playing them is expected to give the zero pose:
// the player's root at the origin with every joint unturned, the ball at the origin with no turn,
// and the stumps static.
TEST_F(ReplayHistory, FramesNeverRecordedPlayAsAStillPose) {
  CObject* const player = make_player();
  CObject* const ball = make_ball();
  CObject* const stumps = make_stumps();
  skeleton_of(player).local[3] = turn(10, 20, 30);
  play(player, 40, 41, 0.5f);
  EXPECT_TRUE(near_point(skeleton_of(player).root, 0, 0, 0));
  for (int j = 0; j < JOINT_COUNT; ++j)
    EXPECT_TRUE(near_turn(skeleton_of(player).local[j], turn(0, 0, 0))) << j;
  ball->model->local = turn(5, 5, 5);
  play(ball, 40, 41, 0.5f);
  EXPECT_TRUE(near_point(ball->position, 0, 0, 0));
  EXPECT_TRUE(near_turn(ball->model->local, turn(0, 0, 0)));
  stumps->model->parts.mode = PARTS_ANIMATED;
  play(stumps, 40, 41, 0.5f);
  EXPECT_EQ(stumps->model->parts.mode, PARTS_STATIC);
}

// A record is expected to land only with the control in recording mode, the match state at 12 or
// below, and a control attached to the object.
TEST_F(ReplayHistory, RecordingNeedsTheControlRecordingAtMatchStateTwelveOrBelow) {
  const struct {
    const char* what;
    int match_state, mode;
    bool with_control, recorded;
  } cases[] = {
      {"recording", 12, REPLAY_RECORDING, true, true},
      {"match state above 12", 13, REPLAY_RECORDING, true, false},
      {"playing", 0, REPLAY_PLAYING, true, false},
      {"off", 0, REPLAY_OFF, true, false},
      {"no control", 0, REPLAY_RECORDING, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CObject* const bat = make_bat();
    rigid_of(bat, 0).position = position_of(5);
    rigid_of(bat, 0).rotation = turn_of(5, 0);
    the_game().match_display.match_state = c.match_state;
    if (!c.with_control) bat->replay_control = nullptr;
    control().replay_mode = c.mode;
    control().frame_count = 20;
    replay_record(bat);
    // Match state and control are put back before playing, so only the record call sees the case's
    // conditions.
    the_game().match_display.match_state = 0;
    bat->replay_control = &control();
    replay_normalize(bat);
    play(bat, 20, 20, 0.0f);
    // A refused record leaves frame 20 at the zero pose, so the bat plays back at the origin.
    const D3DXVECTOR4 expected = c.recorded ? position_of(5) : D3DXVECTOR4(0, 0, 0, 1);
    EXPECT_TRUE(near_point(rigid_of(bat, 0).position, expected.x, expected.y, expected.z));
  }
}

TEST_F(ReplayHistory, TheReplayedBallIsHeldAsInFrameAAndTheLiveBallOtherwise) {
  CObject* const ball = make_ball();
  the_game().ball.state = BALL_HELD;
  // Frame 10 is recorded with the ball held, and frame 11 with it free.
  record(ball, 10);
  the_game().ball.state = BALL_FREE;
  record(ball, 11);
  // The held flag follows frame a whatever the blend: 0.9 of the way to a free frame still reads
  // held, and 0.1 away from a held frame reads free.
  play(ball, 10, 11, 0.9f);
  EXPECT_EQ(ball_held_flag(), 1);
  play(ball, 11, 10, 0.1f);
  EXPECT_EQ(ball_held_flag(), 0);
  // Out of replay, the flag follows the live ball state.
  control().replay_mode = REPLAY_OFF;
  the_game().ball.state = BALL_HELD;
  EXPECT_EQ(ball_held_flag(), 1);
  the_game().ball.state = BALL_FREE;
  EXPECT_EQ(ball_held_flag(), 0);
}

TEST_F(ReplayHistory, TheStumpsPlayMovingOnlyWhereBothFramesMoved) {
  // Both frames animated play as animated. An animated frame with a replayed one, in either order,
  // plays as replayed. Two replayed frames, or a static frame at either end, play as static.
  const struct {
    int a, b, state;
  } cases[] = {
      {PARTS_ANIMATED, PARTS_REPLAYED, PARTS_REPLAYED}, {PARTS_REPLAYED, PARTS_ANIMATED, PARTS_REPLAYED},
      {PARTS_ANIMATED, PARTS_ANIMATED, PARTS_ANIMATED}, {PARTS_REPLAYED, PARTS_REPLAYED, PARTS_STATIC},
      {PARTS_STATIC, PARTS_ANIMATED, PARTS_STATIC},     {PARTS_ANIMATED, PARTS_STATIC, PARTS_STATIC},
  };
  for (const auto& c : cases) {
    CObject* const stumps = make_stumps();
    // Parts are recorded at (1, 2, 3) and moved to (9, 9, 9) before playback, so part 4's x shows
    // whether playback placed it.
    for (int p = 0; p < REPLAY_STUMPS_PARTS; ++p) rigid_of(stumps, p).position = D3DXVECTOR4(1, 2, 3, 1);
    stumps->model->parts.mode = c.a;
    record(stumps, 30);
    stumps->model->parts.mode = c.b;
    record(stumps, 31);
    for (int p = 0; p < REPLAY_STUMPS_PARTS; ++p) rigid_of(stumps, p).position = D3DXVECTOR4(9, 9, 9, 1);
    replay_normalize(stumps);
    play(stumps, 30, 31, 0.5f);
    EXPECT_EQ(stumps->model->parts.mode, c.state) << c.a << " then " << c.b;
    // Parts are placed from the record only while moving.
    const float x = c.state == PARTS_STATIC ? 9.0f : 1.0f;
    EXPECT_FLOAT_EQ(rigid_of(stumps, 4).position.x, x) << c.a << " then " << c.b;
  }
}

// Stumps still in frame a - 1 and moving in frame a, seen from behind them,
// start a wobble of the camera whose size and sign follow a mod 5.
TEST_F(ReplayHistory, StruckStumpsWobbleTheStumpsCamera) {
  // The camera lives on the stack; TearDown clears the game's pointer to it.
  CEngineCamera camera{};
  the_game().engine.camera = &camera;
  CObject* const stumps = make_stumps();
  // Frames 0..99: still until 50, moving from 50, then both moving and at rest again from 80.
  for (int k = 0; k < 100; ++k) {
    stumps->model->parts.mode = k < 50 ? PARTS_STATIC : k < 80 ? PARTS_ANIMATED : PARTS_REPLAYED;
    record(stumps, k);
  }
  // The expected angles depend on a mod 5: 0 gives -30 degrees, 1 gives -15, 2 gives 0 and 4 gives
  // 30. Each is scaled by the part of the wobble left. Counter 10 of 20 ticks leaves half, and at
  // quarter speed the wobble lasts 80 ticks, so counter 20 leaves three quarters. Counter 20 at
  // full speed leaves none but the wobble is still active, and counter 21 ends it.
  const struct {
    const char* what;
    float x, y, z;       // the camera
    int a, direction;    //
    float speed;         //
    int active, counter; // the wobble before
    int now_active;      //
    float angle;         // degrees
  } cases[] = {
      {"starts, a mod 5 = 0", 0, 7, 117, 50, 1, 1.0f, 0, 0, 1, -30.0f},
      {"a mod 5 = 2 shows nothing", 0, 7.05f, 117, 52, 1, 1.0f, 0, 0, 0, 0.0f},
      {"backwards it does not start", 0, 7, 117, 50, -1, 1.0f, 0, 0, 0, 0.0f},
      {"camera elsewhere", 0, 7.2f, 117, 50, 1, 1.0f, 0, 0, 0, 0.0f},
      {"half way through 20 ticks", 0, 7, 117, 61, 1, 1.0f, 1, 10, 1, 0.5f * -15.0f},
      {"quarter speed lasts 80 ticks", 0, 7, 117, 64, 1, 0.25f, 1, 20, 1, 0.75f * 30.0f},
      {"over at the last tick", 0, 7, 117, 64, 1, 1.0f, 1, 20, 1, 0.0f},
      {"past the end", 0, 7, 117, 64, 1, 1.0f, 1, 21, 0, 0.0f},
      {"frame a moving apart", 0, 7, 117, 83, 1, 1.0f, 1, 3, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    camera.m_vPosition = D3DXVECTOR4(c.x, c.y, c.z, 1);
    // Each case starts the wobble from its own active flag and counter, with angle 0.
    stumps_wobble = {c.active, c.counter, 0.0f};
    control().direction = c.direction;
    control().speed = c.speed;
    // Frame a and the frame before it decide a start; b is a + 1 and f is 0.
    play(stumps, c.a, c.a + 1, 0.0f);
    EXPECT_EQ(stumps_wobble.active, c.now_active);
    if (c.now_active) {
      // The wobble angle is stored in radians.
      EXPECT_NEAR(stumps_wobble.angle, c.angle * kDegree, 1e-5f);
    }
    if (!c.now_active) {
      // An inactive wobble is expected to have its counter reset to 0.
      EXPECT_EQ(stumps_wobble.counter, 0);
    }
  }
}
