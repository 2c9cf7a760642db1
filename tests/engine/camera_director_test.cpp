// The camera director over stub objects: which queued shot is shown, how
// each kind of shot places the render camera, the rules that keep it above
// the ground and off the ball, the preset tables and the play cameras.
#include "engine/camera_director.h"

#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/render_camera.h"
#include "match/flow/match_loop.h"
#include "sim/batsman.h"
#include "sim/fielding.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine_test::near_point;

namespace {

class CameraDirectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    game = theGAME();
    camera.Create();
    tables.engine().camera = &camera;
    stumps_wobble = {};
    game->camera_play = {};
    game->camera_view = {};
    game->fielding.ticks_since_hit = -1;
    game->fielding.boundary_tick = -1;
    game->fielding.phase = FIELDING_PHASE_JUST_HIT;
    game->fielding.chosen_object = 0;
    game->batsmen[0].outcome = 0;
    game->batsmen[0].mirror = 0;
    game->bowler.arm = 0;
    game->running.fielding_view = 0;
    game->ball.boundary_count = 0;
    game->match_display.ends_swapped = 0;
    theGAME()->flow.ball_live_camera = 0;
    CameraShotQueue(game);
  }
  void TearDown() override {
    tables.engine().camera = nullptr;
    stumps_wobble = {};
    game->shot_queue = {};
  }
  void place(const int index, const float x, const float y, const float z) {
    cobject_raw(index)->position = D3DXVECTOR4(x, y, z, 1);
  }
  // A fixed shot looking down the pitch from a point.
  int fixed(const int priority, const float x = 0, const float y = 50, const float z = -500) {
    const D3DXVECTOR4 from(x, y, z, 1), at(0, 0, 0, 1);
    return CameraAddFixedShot(game, priority, &from, &at, 1000.0f);
  }
  const CameraShot& last_queued() const {
    return game->shot_queue.shots[(game->shot_queue.write_index + CAMERA_SHOTS - 1) % CAMERA_SHOTS];
  }
  D3DXVECTOR4 forward() const { return camera.m_vForward; }

  GameObject* game = nullptr;
  engine_test::EngineTables tables;
  CEngineCamera camera;
};

// Queues pair shots (they stay until another is chosen) of the priorities, then one tick.
TEST_F(CameraDirectorTest, TheLowestPriorityWinsAndTheNewestWinsATie) {
  struct Case {
    const char* what;
    std::vector<int> priorities; // queued in order from slot 0
    int shown;                   // slot
  } const cases[] = {
      {"equal priorities: the later one", {1, 1}, 1},
      {"the lowest priority", {3, 1, 2}, 1},
      {"free and out-of-range shots never run", {65535, 256, -1, 7}, 3},
      {"twelve equal shots: the last written", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 11},
      {"the ring wraps over the oldest, which loses its place", {1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 8}, 0},
      {"after the wrap the newest still wins a tie", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0},
  };
  place(INDEX_BALL, 0, 0, 0);
  place(INDEX_BOWLER, 0, 0, -200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraShotQueue(game);
    for (const int p : c.priorities) CameraAddPairShot(game, p, INDEX_BALL, INDEX_BOWLER, 0, 10, 1000);
    EXPECT_EQ(UpdateCamera(game), c.shown);
  }
}

TEST_F(CameraDirectorTest, ANewChoiceFreesTheShotShownBeforeAndOneTickShotsFreeThemselves) {
  place(INDEX_BALL, 0, 0, 0);
  place(INDEX_BOWLER, 0, 0, -200);
  const int pair = CameraAddPairShot(game, 2, INDEX_BALL, INDEX_BOWLER, 0, 10, 1000);
  EXPECT_EQ(UpdateCamera(game), pair);
  EXPECT_EQ(UpdateCamera(game), pair); // a pair shot stays
  const int shot = fixed(1, 30, 60, -400);
  EXPECT_EQ(UpdateCamera(game), shot);
  EXPECT_EQ(game->shot_queue.shots[pair].priority, CAMERA_SHOT_FREE);
  EXPECT_EQ(game->shot_queue.shots[shot].priority, CAMERA_SHOT_FREE);
  // Nothing left: the camera stays where the fixed shot put it.
  EXPECT_EQ(UpdateCamera(game), -1);
  EXPECT_TRUE(near_point(camera.m_vPosition, 30, 60, -400));
}

TEST_F(CameraDirectorTest, EachShotTypePlacesTheCamera) {
  place(INDEX_BALL, 0, 20, 300);
  place(INDEX_STUMPS_NEAR, 0, 0, 117);
  place(INDEX_BOWLER, 10, 0, -200);
  place(INDEX_FIELDER_FIRST, 5, 0, 295);

  // Angles shot: position, angles and lens as given, reference vectors restored.
  camera.m_vForward = D3DXVECTOR4(1, 0, 0, 1);
  CameraAddAnglesShot(game, 1, 1, 30, 2, 0.1f, 0.2f, 0.3f, 900);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, 1, 30, 2));
  EXPECT_TRUE(near_point(camera.m_vAngles, 0.1f, 0.2f, 0.3f));
  EXPECT_TRUE(near_point(camera.m_vForward, 0, 0, 1));
  EXPECT_FLOAT_EQ(camera.m_fLens, 900);

  // Fixed shot: looks at its point with angles cleared.
  const D3DXVECTOR4 from(0, 40, -300, 1), at(0, 40, 0, 1);
  CameraAddFixedShot(game, 1, &from, &at, 1500);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vForward, 0, 0, 1));
  EXPECT_TRUE(near_point(camera.m_vAngles, 0, 0, 0));
  EXPECT_FLOAT_EQ(camera.m_fLens, 1500);

  // Follow shot on an object other than the ball: aimed at it, raised by the lift.
  const D3DXVECTOR4 stand(0, 10, 17, 1);
  CameraAddFollowShot(game, 1, INDEX_STUMPS_NEAR, &stand, 2000);
  EXPECT_EQ(camera_followed_object(), INDEX_STUMPS_NEAR);
  SetFollowTargetLift(3.0f);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, 0, 10, 17));
  EXPECT_TRUE(near_point(forward(), 0, -7 / std::sqrt(10049.0f), 100 / std::sqrt(10049.0f)));
  EXPECT_FLOAT_EQ(camera.m_fLens, 2000);

  // Never below the minimum height.
  const D3DXVECTOR4 low(0, 2, -300, 1);
  CameraAddFixedShot(game, 1, &low, &at, 1500);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, 0, CAMERA_MIN_HEIGHT, -300));

  // Pair shot: stands on b raised by offset b and looks at a.
  CameraShotQueue(game);
  CameraAddPairShot(game, 1, INDEX_BALL, INDEX_BOWLER, 0, 20, 1700);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, 10, 20, -200));
  const float aim_y = (20 - 8) * 0.55f + 8; // the ball is aimed below its centre
  const float length = std::sqrt(100.0f + (aim_y - 20) * (aim_y - 20) + 500.0f * 500.0f);
  EXPECT_TRUE(near_point(forward(), -10 / length, (aim_y - 20) / length, 500 / length));
  EXPECT_EQ(camera_followed_object(), -1); // a pair shot does not change the followed object
  // It stands on object b, which the drawing then leaves out.
  EXPECT_EQ(camera_rides_on(INDEX_BOWLER), 1);
  EXPECT_EQ(camera_rides_on(INDEX_BALL), 0);
  CameraAddFixedShot(game, 1, &from, &at, 1500);
  UpdateCamera(game);
  EXPECT_EQ(camera_rides_on(INDEX_BOWLER), 0);
}

TEST_F(CameraDirectorTest, APairShotKeepsItsDirectionOnTopOfObjectAUnlessItStandsOnAFielder) {
  struct Case {
    int object_b;
    float bx, bz;
    bool turns;
  } const cases[] = {
      {INDEX_BOWLER, 12, 300, true},        // 12 along the ground is still too close
      {INDEX_BOWLER, 12.5f, 300, false},    // beyond 12: looks at the ball
      {INDEX_FIELDER_FIRST, 5, 300, false}, // a fielder always looks
      {INDEX_FIELDER_LAST, 0, 300, false},
  };
  place(INDEX_BALL, 0, 20, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object_b);
    place(c.object_b, c.bx, 0, c.bz);
    camera.m_vForward = D3DXVECTOR4(1, 0, 0, 1);
    CameraAddPairShot(game, 1, INDEX_BALL, c.object_b, 0, 10, 1500);
    UpdateCamera(game);
    CameraFreeCurrentShot(game);
    EXPECT_EQ(near_point(forward(), 1, 0, 0), c.turns);
    place(c.object_b, 0, 0, 0);
  }
}

TEST_F(CameraDirectorTest, TheChaseOfTheBallStaysHighAndZoomsOutForAHighBall) {
  struct Case {
    float ball_y, lens, height, expected_lens;
  } const cases[] = {
      // r = 300: k = 10, h = 0.15 x 180 + 10 x (10 - 2) + 5 = 112; lens kept (q > 0)
      {2, 3000, 112, 3000},
      // higher: height (30 + 10 - 8) x 0.25 + 18 = 26 raised to h = 32; q = 20 x 0.98 x -55
      {30, 3000, 32, 3000 - 20 * (1 - 30 * 0.00066666666f) * 55},
      {30, 1500, 32, 768}, // never below 768
  };
  mat_identity(&cobject_raw(INDEX_BALL)->root_rotation);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ball_y);
    place(INDEX_BALL, 0, c.ball_y, 300);
    CameraAddBallShot(game, 1, INDEX_BALL, INDEX_BALL, 0, 10, 100, 0, c.lens);
    UpdateCamera(game);
    CameraFreeCurrentShot(game);
    EXPECT_NEAR(camera.m_vPosition.y, c.height, 1e-3f);
    EXPECT_NEAR(camera.m_fLens, c.expected_lens, 0.05f);
    EXPECT_EQ(camera.m_uOffsetSwitch, 1u); // the ball chase keeps the ground in view
  }
}

TEST_F(CameraDirectorTest, ManualMovesTurnMoveStayInsideTheGroundAndKeepTheirAngles) {
  const D3DXVECTOR4 square[] = {
      {-1000, 0, -1000, 1}, {-1000, 0, 1000, 1}, {1000, 0, 1000, 1}, {1000, 0, -1000, 1}};
  for (int i = 0; i < 4; ++i) game->ball.boundary[i] = square[i];
  game->ball.boundary_count = 4;
  CameraAddAnglesShot(game, 1, 0, 20, 0, 0, 0, 0, 1000);
  UpdateCamera(game);

  // Turned by 90 degrees about y, then 10 forwards: along +x.
  CameraAddOrbitShot(game, 1, 0, 0, 10, 0, 90, 0, 50);
  UpdateCamera(game);
  EXPECT_NEAR(camera.m_vAngles.y, 1.5707963f, 1e-4f);
  EXPECT_TRUE(near_point(camera.m_vPosition, 10, 20, 0, 1e-3f));
  EXPECT_FLOAT_EQ(camera.m_fLens, 1050);
  EXPECT_TRUE(near_point(camera.m_vForward, 0, 0, 1));
  EXPECT_EQ(camera.m_uOffsetSwitch, 1u);
  EXPECT_EQ(game->shot_queue.shots[game->shot_queue.current].priority, CAMERA_SHOT_FREE);

  // A level move inside the ground is made; one that would leave it is not.
  CameraAddMoveShot(game, 1, 1, 0, 5, 100);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, 110, 25, 0, 1e-3f));
  CameraAddMoveShot(game, 1, 1, 0, 0, 900);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, 110, 25, 0, 1e-3f));

  // A manual move cannot climb above the height limit: 500 x 1.35 at most.
  CameraAddMoveShot(game, 1, 1, 0, 5000, 0);
  UpdateCamera(game);
  EXPECT_LE(camera.m_vPosition.y, 500 * 1.35f + 1e-3f);
  EXPECT_GT(camera.m_vPosition.y, 25);

  // An unknown type leaves the camera alone (and the tick ends).
  const D3DXVECTOR4 before = camera.m_vPosition;
  CameraAddFixedShot(game, 1, &before, &before, 1000);
  game->shot_queue.shots[(game->shot_queue.write_index + CAMERA_SHOTS - 1) % CAMERA_SHOTS].type = 0x1234;
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, before.x, before.y, before.z));
}

TEST_F(CameraDirectorTest, PriorityZeroShotsRunBeforeTheNextShotInTheSameTick) {
  const int main_shot = fixed(1, 0, 30, -300);
  CameraAddMoveShot(game, 0, 0, 0, 0, 10); // 10 along the view of whatever ran before it
  EXPECT_EQ(UpdateCamera(game), main_shot);
  EXPECT_TRUE(near_point(camera.m_vPosition, 0, 30, -300)); // the fixed shot ran last

  // A priority-0 shot that would stay (a follow shot) still lets the tick end and is used up.
  place(INDEX_BALL, 0, 20, 0);
  const D3DXVECTOR4 stand(0, 50, -200, 1);
  const int follow = CameraAddFollowShot(game, 0, INDEX_STUMPS_FAR, &stand, 1000);
  const int pair = CameraAddPairShot(game, 5, INDEX_BALL, INDEX_BOWLER, 0, 10, 1000);
  EXPECT_EQ(UpdateCamera(game), pair);
  EXPECT_EQ(game->shot_queue.shots[follow].priority, CAMERA_SHOT_FREE);
  // Nothing but priority-0 shots that never free themselves: still one tick.
  CameraShotQueue(game);
  for (int i = 0; i < CAMERA_SHOTS; ++i) CameraAddFollowShot(game, 0, INDEX_STUMPS_FAR, &stand, 1000);
  UpdateCamera(game);
  for (const CameraShot& shot : game->shot_queue.shots) EXPECT_EQ(shot.priority, CAMERA_SHOT_FREE);
}

TEST_F(CameraDirectorTest, TheBallRuleKeepsItsDistanceAndDriftsOnABoundaryChase) {
  place(INDEX_BALL, 0, 5, 0);
  camera.m_fLens = 512;
  const D3DXVECTOR4 near_stand(0, 20, -100, 1);
  CameraAddFollowShot(game, 1, INDEX_BALL, &near_stand, 1200);
  UpdateCamera(game);
  // h = 100 x 256 / 512 = 50, aim (0, 27.5, 0); 250 back from it through the shot's point.
  EXPECT_TRUE(near_point(camera.m_vPosition, 0, 8.802513f, -249.29983f, 1e-3f));
  EXPECT_FLOAT_EQ(camera.m_fLens, 1200);

  // A boundary at tick 30, 20 ticks after the hit: halfway through the drift.
  CameraShotQueue(game);
  camera.m_fLens = 512;
  place(INDEX_BALL, 50, 10, -300);
  game->fielding.boundary_tick = 30;
  game->fielding.ticks_since_hit = 20;
  game->fielding.path[30] = D3DXVECTOR4(100, 40, -700, 1);
  const D3DXVECTOR4 far_stand(0, 100, -860, 1);
  CameraAddFollowShot(game, 1, INDEX_BALL, &far_stand, 1200);
  UpdateCamera(game);
  EXPECT_TRUE(near_point(camera.m_vPosition, -28.646634f, 100, -842.59238f, 1e-2f));

  // A boundary reached at tick 10 and a camera standing on its aim point stay finite.
  struct Case {
    int ticks;
    D3DXVECTOR4 stand;
  } const edges[] = {{10, far_stand}, {11, far_stand}, {4, far_stand}, {12, {0, 9, 0, 1}}};
  game->fielding.path[10] = D3DXVECTOR4(100, 0, -700, 1); // steep enough from far_stand to drift
  for (const Case& c : edges) {
    SCOPED_TRACE(c.ticks);
    game->fielding.boundary_tick = 10;
    game->fielding.ticks_since_hit = c.ticks;
    place(INDEX_BALL, 0, 3, 0); // h = 15 at the origin: the aim point (0, 9, 0) is the last stand
    camera.m_fLens = 512;
    CameraAddFollowShot(game, 1, INDEX_BALL, &c.stand, 1200);
    UpdateCamera(game);
    CameraFreeCurrentShot(game);
    for (const float v : {camera.m_vPosition.x, camera.m_vPosition.y, camera.m_vPosition.z,
                          camera.m_vForward.x, camera.m_vForward.y, camera.m_vForward.z})
      EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(CameraDirectorTest, PresetsMirrorForLeftArmersAndLeftHandersAndSetTheLift) {
  struct Case {
    const char* what;
    const CameraPresetTable* table;
    int variant, arm;
    uint32_t striker_mirror;
    float x;    // the queued position's x
    float lift; // follow lift afterwards (-1 unchanged)
  } const cases[] = {
      {"bowler, right arm", &CAMERA_BOWLER, 0, 0, 0, 112.743f, 4.0f},
      {"bowler, left arm", &CAMERA_BOWLER, 0, 1, 0, -112.743f, 4.0f},
      {"slip replay, right-hander", &CAMERA_SLIP_REPLAY, 4, 0, 0, 225.787f, 3.0f},
      {"slip replay, left-hander", &CAMERA_SLIP_REPLAY, 4, 0, 128, -225.787f, 3.0f},
      {"keeper: not mirrored by a left-arm bowler", &CAMERA_KEEPER, 2, 1, 128, 176.318f, 3.0f},
      {"general: fixed shots leave the lift", &CAMERA_GENERAL, 3, 1, 128, 111.892f, -1},
      {"a variant the table lacks: its first", &CAMERA_SIDE, 7, 0, 0, -900.0f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->bowler.arm = c.arm;
    game->batsmen[0].mirror = c.striker_mirror;
    game->camera_view.follow_lift = -1;
    SetCamera(c.variant, c.table);
    EXPECT_FLOAT_EQ(last_queued().position.x, c.x);
    EXPECT_EQ(last_queued().priority, 1);
    EXPECT_FLOAT_EQ(game->camera_view.follow_lift, c.lift);
  }
  // A fixed preset's look-at point is mirrored with it.
  game->bowler.arm = 0;
  game->batsmen[0].mirror = 128;
  SetCamera(0, &CAMERA_SLIP_REPLAY);
  EXPECT_EQ(last_queued().type, CAMERA_SHOT_FOLLOW);
  EXPECT_FLOAT_EQ(last_queued().position.x, 63.991f);

  // A random variant of the batting table: one of five; the table does not
  // set the lift (its first variant looks at no object), only its follow shot clears it.
  for (int i = 0; i < 20; ++i) {
    game->camera_view.follow_lift = 2.5f;
    const int v = SetCamera(-1, &CAMERA_BATTING);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 5);
    EXPECT_FLOAT_EQ(game->camera_view.follow_lift, v == 1 ? 0.0f : 2.5f);
  }
  // The pair variant takes its position's x and y as offsets, with the overrides.
  SetCameraEx(4, &CAMERA_BATTING, INDEX_BATSMAN_2, 0);
  EXPECT_EQ(last_queued().type, CAMERA_SHOT_PAIR);
  EXPECT_EQ(last_queued().object_b, INDEX_BATSMAN_2);
  EXPECT_EQ(last_queued().object_a, INDEX_BALL);
  EXPECT_FLOAT_EQ(last_queued().offset_a, -15);
  EXPECT_FLOAT_EQ(last_queued().offset_b, 7);
}

TEST_F(CameraDirectorTest, ThePlayCameraFollowsTheDelivery) {
  struct Case {
    const char* what;
    int ticks, phase_before, fielding_phase, outcome;
    int phase_after;
    uint32_t queued; // 0 none
    int fielding_view;
  } const cases[] = {
      {"before the hit: batting camera", -1, 0, FIELDING_PHASE_JUST_HIT, 0, CAMERA_PHASE_BATTING,
       CAMERA_SHOT_FIXED, 0},
      {"batting camera already chosen", 5, CAMERA_PHASE_BATTING, FIELDING_PHASE_JUST_HIT, 0,
       CAMERA_PHASE_BATTING, 0, 0},
      {"ten ticks after the hit: fielding camera", 10, CAMERA_PHASE_BATTING, FIELDING_PHASE_IN_FIELD,
       SHOT_CLEAN, CAMERA_PHASE_FIELDING, CAMERA_SHOT_FOLLOW, 1},
      {"a dead ball keeps the batting camera", 12, CAMERA_PHASE_BATTING, FIELDING_PHASE_DEAD, SHOT_CLEAN,
       CAMERA_PHASE_BATTING, 0, 0},
      {"unless it came off an edge", 12, CAMERA_PHASE_BATTING, FIELDING_PHASE_DEAD, SHOT_EDGE,
       CAMERA_PHASE_FIELDING, CAMERA_SHOT_FOLLOW, 1},
      {"fielding camera already chosen", 40, CAMERA_PHASE_FIELDING, FIELDING_PHASE_IN_FIELD, SHOT_CLEAN,
       CAMERA_PHASE_FIELDING, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraShotQueue(game);
    game->running.fielding_view = 0;
    game->camera_play.phase = c.phase_before;
    game->fielding.ticks_since_hit = c.ticks;
    game->fielding.phase = c.fielding_phase;
    game->batsmen[0].outcome = c.outcome;
    SelectPlayCamera(game);
    EXPECT_EQ(game->camera_play.phase, c.phase_after);
    EXPECT_EQ(game->shot_queue.write_index, c.queued != 0 ? 1 : 0);
    if (c.queued != 0) {
      EXPECT_EQ(game->shot_queue.shots[0].type, c.queued);
    }
    EXPECT_EQ(game->running.fielding_view, c.fielding_view);
  }
  // The next delivery chooses again.
  camera_new_delivery(game);
  game->fielding.ticks_since_hit = -1;
  SelectPlayCamera(game);
  EXPECT_EQ(game->camera_play.phase, CAMERA_PHASE_BATTING);
}

TEST_F(CameraDirectorTest, TheCameraMenusVariantsFallBackAndApplyAtOnce) {
  struct Case {
    int stored, asked, kept;
  } const fielding[] = {{0, 2, 2}, {2, 3, 2}, {3, 3, 1}, {-4, -1, 1}, {1, 0, 0}},
          batting[] = {{0, 3, 3}, {2, 4, 2}, {4, 7, 0}, {3, -1, 3}, {-2, 1, 1}};
  for (const Case& c : fielding) {
    SCOPED_TRACE(testing::Message() << "fielding " << c.stored << " asked " << c.asked);
    game->camera_play.fielding_variant = c.stored;
    CameraShotQueue(game);
    SetFieldingCameraVariant(c.asked);
    EXPECT_EQ(game->camera_play.fielding_variant, c.kept);
    EXPECT_EQ(game->shot_queue.shots[0].type, CAMERA_SHOT_FOLLOW);
    EXPECT_FLOAT_EQ(game->shot_queue.shots[0].lens, CAMERA_FIELDING.variants[c.kept].lens);
  }
  for (const Case& c : batting) {
    SCOPED_TRACE(testing::Message() << "batting " << c.stored << " asked " << c.asked);
    game->camera_play.batting_variant = c.stored;
    CameraShotQueue(game);
    SetBattingCameraVariant(c.asked);
    EXPECT_EQ(game->camera_play.batting_variant, c.kept);
    EXPECT_FLOAT_EQ(game->shot_queue.shots[0].lens, CAMERA_BATTING.variants[c.kept].lens);
  }
  // The fielder camera stands on the chosen fielder, or on one of 6..14.
  game->camera_play.fielding_variant = 3;
  game->fielding.chosen_object = 9;
  SetFieldingCamera();
  EXPECT_EQ(last_queued().type, CAMERA_SHOT_PAIR);
  EXPECT_EQ(last_queued().object_b, 9);
  game->fielding.chosen_object = 0;
  for (int i = 0; i < 10; ++i) {
    SetFielderCamera();
    EXPECT_GE(last_queued().object_b, INDEX_FIELDER_FIRST);
    EXPECT_LE(last_queued().object_b, INDEX_FIELDER_LAST);
  }
}

} // namespace
