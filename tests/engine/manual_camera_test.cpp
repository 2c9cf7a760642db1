// The manual camera's response to the sticks and buttons, its turn towards
// the middle, and the view and light presets with their index wrap.
#include "engine/manual_camera.h"

#include "app/game_object.h"
#include "engine/camera_director.h"
#include "engine/lights.h"
#include "engine/render_camera.h"
#include "ingame_ui/hud.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

using engine_test::near_point;

namespace {

// theGAME() is shared by every test. SetUp and TearDown therefore both reset its view, its shot
// queue, the manual-camera option and the label, and the engine points at the fixture's own camera
// only while the test runs.
class ManualCameraTest : public ::testing::Test {
protected:
  void SetUp() override {
    game = theGAME();
    camera.Create();
    tables.engine().camera = &camera;
    game->camera_view = {};
    game->display.manual_camera = 1;
    camera_label = nullptr;
    CameraShotQueue(game);
  }
  void TearDown() override {
    tables.engine().camera = nullptr;
    game->shot_queue = {};
    game->camera_view = {};
    game->display.manual_camera = 0;
    camera_label = nullptr;
  }
  // The write index counts the shots queued since the last CameraShotQueue reset.
  int queued() const { return game->shot_queue.write_index; }
  const CameraShot& shot(const int i) const { return game->shot_queue.shots[i]; }

  GameObject* game = nullptr;
  engine_test::EngineTables tables;
  CEngineCamera camera;
};

TEST_F(ManualCameraTest, ButtonTwelveTakesTheCameraWhenTheOptionAllowsIt) {
  ManualPadState pads = {};
  pads.take_camera = 1;
  pads.analog[0] = 100;
  // With the manual-camera option off, button 12 and a stick at 100 are both ignored.
  game->display.manual_camera = 0;
  manual_camera_step(game, &pads);
  EXPECT_EQ(queued(), 0); // neither taken nor moved
  EXPECT_EQ(camera_label, nullptr);

  game->display.manual_camera = 1;
  manual_camera_step(game, &pads);
  EXPECT_EQ(game->camera_view.camera_mode, CAMERA_MODE_MANUAL);
  EXPECT_STREQ(camera_label, "MANUAL CAM");
  EXPECT_EQ(shot(0).type, CAMERA_SHOT_ANGLES);
  EXPECT_EQ(shot(0).priority, 1);
  // Taking the camera queues a priority 1 angles shot at (0, 20, 0) with lens 1592, ahead of the
  // stick's level move.
  EXPECT_TRUE(near_point(shot(0).position, 0, 20, 0));
  EXPECT_FLOAT_EQ(shot(0).lens, 1592);
  EXPECT_EQ(shot(1).type, CAMERA_SHOT_LEVEL); // the stick moves it in the same tick
  EXPECT_EQ(shot(1).priority, 0);
}

TEST_F(ManualCameraTest, SticksMoveOnlyBeyondTheDeadZoneAndButtonsTiltWithinLimits) {
  // Stick offsets are the value divided by 20. So 32 gives 1.6 and moves, while 31 gives 1.55 and
  // stays inside the dead zone; codes 18 and 19 are reversed, so -40 gives +2. Code 17 orbits for
  // any value, and a value of 1 turns by -1/30 degree. The buttons tilt by one degree, but only
  // while angle_x, in radians, lies between level and 30 degrees (0.5236).
  struct Case {
    const char* what;
    int code, value; // analog code 16..19 and its value
    float angle_x;
    int tilt_down, tilt_up;
    uint32_t type; // the shot queued, 0 none
    float x, y, z; // a level move's offsets, or an orbit's angle changes in degrees
  } const cases[] = {
      {"sideways at 1.6", 16, 32, 0.2f, 0, 0, CAMERA_SHOT_LEVEL, 1.6f, 0, 0},
      {"sideways at 1.55", 16, 31, 0.2f, 0, 0, 0, 0, 0, 0},
      {"back at -1.6", 16, -32, 0.2f, 0, 0, CAMERA_SHOT_LEVEL, -1.6f, 0, 0},
      {"forwards: code 18 reversed", 18, -40, 0.2f, 0, 0, CAMERA_SHOT_LEVEL, 0, 0, 2.0f},
      {"up: code 19 reversed", 19, -40, 0.2f, 0, 0, CAMERA_SHOT_LEVEL, 0, 2.0f, 0},
      {"any turn of code 17", 17, 1, 0.2f, 0, 0, CAMERA_SHOT_ORBIT, 0, -0.033333335f, 0},
      {"tilt down", 16, 0, 0.2f, 1, 0, CAMERA_SHOT_ORBIT, -1, 0, 0},
      {"no tilt down from level", 16, 0, 0.0f, 1, 0, 0, 0, 0, 0},
      {"tilt up", 16, 0, 0.5f, 0, 1, CAMERA_SHOT_ORBIT, 1, 0, 0},
      {"no tilt up at 30 degrees", 16, 0, 0.52359873f, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraShotQueue(game);
    game->camera_view.camera_mode = CAMERA_MODE_MANUAL;
    camera.m_vAngles.x = c.angle_x;
    ManualPadState pads = {};
    // Codes 16 to 19 are analog slots 0 to 3.
    pads.analog[c.code - 16] = c.value;
    pads.tilt_down = c.tilt_down;
    pads.tilt_up = c.tilt_up;
    manual_camera_step(game, &pads);
    EXPECT_EQ(queued(), c.type != 0 ? 1 : 0);
    if (c.type == 0) continue;
    EXPECT_EQ(shot(0).type, c.type);
    EXPECT_EQ(shot(0).priority, 0);
    // Level moves carry their offsets in position; orbits carry their angle changes in target.
    const D3DXVECTOR4& v = c.type == CAMERA_SHOT_LEVEL ? shot(0).position : shot(0).target;
    EXPECT_TRUE(near_point(v, c.x, c.y, c.z, 1e-5f));
  }
  // Outside the manual mode the sticks do nothing.
  CameraShotQueue(game);
  // Mode 4 is not the manual mode, so a stick at 120 queues nothing.
  game->camera_view.camera_mode = 4;
  ManualPadState pads = {};
  pads.analog[0] = 120;
  manual_camera_step(game, &pads);
  EXPECT_EQ(queued(), 0);
}

TEST_F(ManualCameraTest, FarOutTheCameraTurnsTowardsTheMiddle) {
  struct Case {
    // The camera sits distance units out on -z and faces +z, so angle_y alone sets how far it
    // looks away from the middle. The turn has the opposite sign to angle_y. It is zero within 500
    // units or at angle 0, and it is smaller past 90 degrees.
    float distance, angle_y, turn;
  } const cases[] = {
      {499, 0.3f, 0},             // within 500: never
      {1000, 0.0f, 0},            // already facing the middle
      {700, 0.3f, -0.029756981f}, // half weight
      {900, 0.3f, -0.02826495f},  // full weight from 900 on
      {2000, 0.3f, -0.02826495f},
      {1000, 0.8f, -0.029148931f},  // 30..60 degrees off
      {1000, 1.2f, -0.017920376f},  // 60..90 degrees off
      {1000, 2.0f, -0.0085408436f}, // beyond 90 degrees: slow
      {1000, -0.3f, 0.02826495f},   // the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " " << c.angle_y);
    camera.m_vPosition = D3DXVECTOR4(0, 0, -c.distance, 1);
    camera.m_vForward = D3DXVECTOR4(0, 0, 1, 1);
    camera.m_vAngles = D3DXVECTOR4(0, c.angle_y, 0, 1);
    EXPECT_NEAR(manual_auto_turn(&camera), c.turn, 1e-6f);
  }
  // A stick move out there also turns the camera by that much.
  game->camera_view.camera_mode = CAMERA_MODE_MANUAL;
  camera.m_vAngles = D3DXVECTOR4(0, 0.3f, 0, 1);
  ManualPadState pads = {};
  pads.analog[0] = 60;
  // A stick at 60 is a move of 3 units, beyond the dead zone, so the far-out turn is applied along
  // with it.
  manual_camera_step(game, &pads);
  EXPECT_NEAR(camera.m_vAngles.y, 0.3f - 0.02826495f, 1e-5f); // wrapped to 1e-4 degree
}

TEST_F(ManualCameraTest, PresetIndicesWrapAndEachRequestIsTakenOnce) {
  struct Case {
    int index, used;
  } const views[] = {{0, 0}, {7, 7}, {15, 0}, {-1, 14}}, lights[] = {{2, 2}, {4, 0}, {-1, 3}};
  for (const Case& c : views) {
    SCOPED_TRACE(c.index);
    // A request holds its target, the requested flag, the index and the applied flag. Applying it
    // clears requested and stores the wrapped index.
    PresetRequest request = {&camera, 1, c.index, 0};
    ApplyViewPreset(&request);
    const ViewPreset& p = VIEW_PRESETS[c.used];
    EXPECT_TRUE(near_point(camera.m_vPosition, p.x, p.y, p.z));
    EXPECT_TRUE(near_point(camera.m_vAngles, p.ax, p.ay, p.az));
    EXPECT_FLOAT_EQ(camera.m_fLens, p.lens);
    EXPECT_EQ(request.requested, 0);
    EXPECT_EQ(request.index, c.used);

    CameraShotQueue(game);
    request = {&camera, 1, c.index, 0};
    // Queueing a preset shot sets applied and uses the same wrapped preset that applying it
    // directly would.
    QueueViewPresetShot(game, &request);
    EXPECT_EQ(shot(0).type, CAMERA_SHOT_ANGLES);
    EXPECT_TRUE(near_point(shot(0).position, p.x, p.y, p.z));
    EXPECT_FLOAT_EQ(shot(0).lens, p.lens);
    EXPECT_EQ(request.applied, 1);
    QueueViewPresetShot(game, &request); // no longer requested
    EXPECT_EQ(request.applied, 1);
    EXPECT_EQ(queued(), 1);
  }
  PresetLights record = {};
  for (const Case& c : lights) {
    SCOPED_TRACE(c.index);
    PresetRequest request = {&record, 1, c.index, 0};
    ApplyLightPreset(&request);
    EXPECT_EQ(request.applied, 1);
    EXPECT_EQ(request.requested, 0);
    for (int light = 0; light < 4; ++light) {
      const float* const v = LIGHT_PRESETS[c.used].light[light];
      EXPECT_TRUE(near_point(record.lights[light].colour, v[0], v[1], v[2]));
    }
    request.requested = 1;
    ApplyLightPresetOnce(&request); // applies without counting
    EXPECT_EQ(request.applied, 1);
  }
  // The camera stays where it is without a request.
  camera.SetPosition(1, 2, 3);
  PresetRequest idle = {&camera, 0, 5, 0};
  ApplyViewPreset(&idle);
  EXPECT_TRUE(near_point(camera.m_vPosition, 1, 2, 3));
}

} // namespace
