// The manual camera on the sticks, and the engine's fixed view and light presets.
#include "engine/manual_camera.h"

#include "app/game_object.h"
#include "app/input.h"
#include "engine/camera_director.h"
#include "engine/engine.h"
#include "engine/internal/angles.h"
#include "engine/lights.h"
#include "engine/render_camera.h"
#include "match/replay_state.h"

#include <algorithm>
#include <cmath>

// Set to MANUAL_CAMERA_LABEL when manual_camera_step hands the camera to the sticks; null until
// then.
const char* camera_label = nullptr;

// Each row is x, y, z, ax, ay, az, lens in ViewPreset order; the appliers index it only after
// wrap_index.
const ViewPreset VIEW_PRESETS[VIEW_PRESET_COUNT] = {
    {0.7f, 42.0f, -365.14f, 0.12f, 0.0f, 0.0f, 2892.0f},
    {-61.54f, 74.0f, -447.08f, 0.18f, 0.46f, 0.0f, 872.0f},
    {70.04f, 62.0f, -394.68f, 0.18f, -0.54f, 0.0f, 872.0f},
    {0.32f, 56.0f, 238.87f, 0.27f, -3.13f, 0.0f, 1037.0f},
    {-671.72f, 86.0f, -494.58f, 0.03f, 0.94f, 0.0f, 1397.0f},
    {770.86f, 148.0f, -6.18f, 0.18f, -1.56f, 0.0f, 1152.0f},
    {-608.91f, 5.0f, 599.31f, -0.06f, 2.35f, 0.0f, 1397.0f},
    {69.51f, 8.0f, -473.8f, -0.03f, -0.11f, 0.0f, 1432.0f},
    {-504.44f, 202.0f, -705.0f, 0.24f, 0.67f, 0.0f, 872.0f},
    {49.76f, 50.0f, 891.45f, 0.12f, -3.12f, 0.0f, 872.0f},
    {293.07f, 18.0f, -246.37f, 0.03f, -0.63f, 0.0f, 2337.0f},
    {-608.91f, 5.0f, 599.31f, -0.06f, 2.35f, 0.0f, 1397.0f},
    {-26.43f, 5.0f, -52.69f, -0.06f, 2.93f, 0.0f, 1037.0f},
    {16.28f, 12.0f, -236.78f, -0.09f, 2.9f, 0.0f, 967.0f},
    {-53.29f, 8.0f, 96.3f, -0.03f, 1.41f, 0.0f, 967.0f},
};

// Each light row is red, green, blue, then the x, y, z passed to lights_set_preset_light, where
// values beyond ±3.14 are replaced; the fourth row of each preset is its ambient, and the empty
// last preset sets every value to zero.
const LightPreset LIGHT_PRESETS[LIGHT_PRESET_COUNT] = {
    {{{0.4f, 0.43f, 0.48f, 0.0f, 0.99f, -0.29f},
      {0.44f, 0.44f, 0.48f, 3.08f, 0.92f, 3.13f},
      {0.37f, 0.37f, 0.4f, -3.12f, -2.72f, -2.86f},
      {0.42f, 0.43f, 0.45f, 0, 0, 0}}},
    {{{1, 1, 1, 0.5f, 0, 0}, {0, 0, 0, 0, 0.5f, 0}, {2, 2, 2, 0, 0, 0.5f}, {0.2f, 0.2f, 0.2f, 0, 0, 0}}},
    {{{1, 0, 0, 0.5f, 0, 0}, {0, 1, 0, 0, 0.5f, 0}, {0, 0, 1, 0, 0, 0.5f}, {0.2f, 0.2f, 0.2f, 0, 0, 0}}},
    {},
};

namespace {

// Compared strictly, so a stick at exactly 90 does not take the camera.
constexpr int kStickLimit = 90;         // a stick beyond this takes the camera
constexpr float kStickScale = 0.05f;    // stick value to world units per tick
// Tested on the scaled value, so a raw stick value must reach 32 (32 × 0.05 = 1.6) to move the
// camera; 31 gives 1.55 and is ignored.
constexpr float kStickDeadZone = 1.6f;  // scaled; smaller values do not move
constexpr float kTiltTop = 0.52359873f; // 30 degrees

// An out-of-range index snaps to the far end, not modulo: with 15 view presets, -1 gives 14 and 15
// gives 0, but 40 also gives 0.
int wrap_index(const int index, const int last) {
  if (index < 0) return last;
  if (index > last) return 0;
  return index;
}

PadHolder* pads(GameObject* const game) { return game->engine.pads; }

// Reads the button on either pad, not only the manual-camera pad.
int held(GameObject* const game, const int button) { return pad_button_held(pads(game), button, PAD_EITHER); }

// The batting side's pad, then the bowling side's, takes the camera when its stick moves.
void choose_manual_pad(GameObject* const game) {
  // Both tests run on each call and the bowling side is tested second, so when both sticks move
  // the bowling side's pad wins; when neither moves, manual_pad keeps its earlier value.
  const SideControllers& sides = game->side_controllers;
  if (IsAnalogStickMoved(game, sides.batting_controller, kStickLimit))
    game->camera_view.manual_pad = sides.batting_controller;
  if (IsAnalogStickMoved(game, sides.bowling_controller, kStickLimit))
    game->camera_view.manual_pad = sides.bowling_controller;
}

// Only pads 0 and 1 count; any other stored value means no manual camera yet.
bool has_manual_pad(const GameObject* const game) {
  const int pad = game->camera_view.manual_pad;
  return pad == 0 || pad == 1;
}

} // namespace

// The index is wrapped and written back before the target check, so a request with a null target
// is still normalised and cleared; the result is always 0.
int ApplyViewPreset(PresetRequest* const request) {
  if (request == nullptr || !request->requested) return 0;
  request->index = wrap_index(request->index, VIEW_PRESET_COUNT - 1);
  if (auto* const camera = static_cast<CEngineCamera*>(request->target)) {
    const ViewPreset& p = VIEW_PRESETS[request->index];
    camera->SetPosition(p.x, p.y, p.z);
    camera->SetAngles(p.ax, p.ay, p.az);
    camera->SetLens(p.lens);
  }
  request->requested = 0;
  return 0;
}

// Needs no target, unlike ApplyViewPreset: the preset goes to the camera director as a shot, and
// applied is counted only on this path.
void QueueViewPresetShot(GameObject* const game, PresetRequest* const request) {
  if (request == nullptr || !request->requested) return;
  request->index = wrap_index(request->index, VIEW_PRESET_COUNT - 1);
  const ViewPreset& p = VIEW_PRESETS[request->index];
  CameraAddAnglesShot(game, 1, p.x, p.y, p.z, p.ax, p.ay, p.az, p.lens);
  request->requested = 0;
  ++request->applied;
}

// Sets lights 0..3 in order, so the record's matrices end up built from the whole preset.
void ApplyLightPresetOnce(PresetRequest* const request) {
  if (request == nullptr || !request->requested) return;
  request->index = wrap_index(request->index, LIGHT_PRESET_COUNT - 1);
  if (auto* const record = static_cast<PresetLights*>(request->target)) {
    const LightPreset& p = LIGHT_PRESETS[request->index];
    for (int light = 0; light < 4; ++light) {
      const float* const v = p.light[light];
      lights_set_preset_light(record, light, v[0], v[1], v[2], v[3], v[4], v[5]);
    }
  }
  request->requested = 0;
}

// requested is tested here because ApplyLightPresetOnce clears it; applied grows only for a
// request that was pending.
void ApplyLightPreset(PresetRequest* const request) {
  if (request == nullptr || !request->requested) return;
  ApplyLightPresetOnce(request);
  ++request->applied;
}

// Tests three stick codes and returns 1 at the first beyond ±limit; a value equal to the limit
// does not count.
int IsAnalogStickMoved(GameObject* const game, const int pad, const int limit) {
  for (const int code : {PAD_ALX, PAD_ALY, PAD_ARY}) {
    const int value = engine_pad_analog(game, pad, code);
    if (value > limit || value < -limit) return 1;
  }
  return 0;
}

// Returns 1 only when a manual pad is known and the camera was stepped from its sticks on this
// call.
int ManualCameraInput(GameObject* const game) {
  choose_manual_pad(game);
  if (!has_manual_pad(game)) return 0;
  UpdateManualCamera(game);
  return 1;
}

// During a replay the sticks drive the camera; otherwise the camera's current view is only applied
// again through CameraApplyView.
int ManualCameraTick(GameObject* const game) {
  choose_manual_pad(game);
  if (!has_manual_pad(game)) return -1;
  if (is_replay_playing(game))
    UpdateManualCamera(game);
  else
    ApplyManualCameraView(game);
  return 0;
}

// The four analog reads take the stick codes as consecutive from PAD_ALX; sticks come from the
// manual pad, but the three buttons from either pad.
void UpdateManualCamera(GameObject* const game) {
  ManualPadState state = {};
  const int pad = game->camera_view.manual_pad;
  for (int i = 0; i < 4; ++i) state.analog[i] = engine_pad_analog(game, pad, PAD_ALX + i);
  state.tilt_down = held(game, PAD_R1);
  state.tilt_up = held(game, PAD_R2);
  state.take_camera = held(game, PAD_L3);
  manual_camera_step(game, &state);
}

void ApplyManualCameraView(GameObject* const game) { CameraApplyView(game->engine.camera); }

void manual_camera_step(GameObject* const game, const ManualPadState* const pads_now) {
  CEngineCamera* const camera = game->engine.camera;
  CameraViewState& view = game->camera_view;
  if (camera == nullptr || pads_now == nullptr) return;
  // Taking the camera works only while display.manual_camera is set; it queues a fixed angles shot
  // and switches to manual mode in the same tick, so the sticks act at once.
  if (pads_now->take_camera && game->display.manual_camera) {
    CameraAddAnglesShot(game, 1, 0, 20, 0, 0.04363323f, 3.1415925f, 0, 1592);
    camera_label = MANUAL_CAMERA_LABEL;
    view.camera_mode = CAMERA_MODE_MANUAL;
  }
  if (view.camera_mode != CAMERA_MODE_MANUAL) return;
  // Sticks 2 and 3 are negated, and the move shot receives the values in the order a, c, b.
  const float a = static_cast<float>(pads_now->analog[0]) * kStickScale;
  const float b = static_cast<float>(pads_now->analog[2]) * -kStickScale;
  const float c = static_cast<float>(pads_now->analog[3]) * -kStickScale;
  const auto beyond = [](const float v) { return v >= kStickDeadZone || v <= -kStickDeadZone; };
  // The dead zone applies only to the move; any nonzero value of stick 1 orbits, at 1/30 of its
  // raw value.
  const bool moved = beyond(a) || beyond(b) || beyond(c);
  if (moved) CameraAddMoveShot(game, 0, 1, a, c, b);
  if (pads_now->analog[1] != 0)
    CameraAddOrbitShot(game, 0, 0, 0, 0, 0, static_cast<float>(-pads_now->analog[1]) * 0.033333335f, 0, 0);
  // Each tilt step is requested only while the pitch is still inside 0..kTiltTop, so no step is
  // asked for once a limit is reached.
  if (pads_now->tilt_down && camera->m_vAngles.x > 0.0f) CameraAddOrbitShot(game, 0, 0, 0, 0, -1, 0, 0, 0);
  if (pads_now->tilt_up && camera->m_vAngles.x < kTiltTop) CameraAddOrbitShot(game, 0, 0, 0, 0, 1, 0, 0, 0);
  // The automatic turn is added only on ticks whose move passed the dead zone, after the shots are
  // queued, and the heading goes through wrap_radians.
  if (moved) camera->m_vAngles.y = wrap_radians(camera->m_vAngles.y + manual_auto_turn(camera));
}

// Within 500 units of the origin (height included) there is no turn. Farther out, the yaw error e
// towards the origin sets a rate r by bands of |e|, and the result shrinks as |e| grows through
// the factor 1 - |e|·v/π.
float manual_auto_turn(const CEngineCamera* const camera) {
  if (camera == nullptr) return 0.0f;
  const D3DXVECTOR4& p = camera->m_vPosition;
  const float d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  if (d < 500.0f) return 0.0f;
  // h is the camera's heading from its forward vector, c the heading from the camera towards the
  // origin, and e the remaining error after m_vAngles.y, wrapped.
  const float h = std::atan2(camera->m_vForward.x, camera->m_vForward.z);
  const float c = std::atan2(-p.x / d, -p.z / d);
  // Weight rises linearly from 0 at 500 units to 1 at 900: at 700 units w = 200 × 0.0025 = 0.5.
  const float w = std::clamp((d - 500.0f) * 0.0025f, 0.0f, 1.0f);
  const float e = wrap_radians(c - h - camera->m_vAngles.y);
  const float a = std::fabs(e);
  float r = 0.0f, v = w;
  // Beyond a quarter turn the rate is a flat 0.01 and v is fixed at 0.9. Inside, each band's slope
  // meets its neighbour at the shared edge (at |e| = π/3 both give 0.03, at π/6 both give 0.07)
  // and reaches 0.15 at zero error; a weight at or below a band's threshold keeps its floor.
  if (a > 1.5707963f) {
    v = 0.9f;
    r = w <= 1e-5f ? 0.0f : 0.01f;
  } else if (a > 1.0471975f) {
    r = w > 0.01f ? (1.5707963f - a) * 0.03819719f + 0.01f : 0.01f;
  } else if (a > 0.52359873f) {
    r = w > 0.03f ? (1.0471975f - a) * 0.07639438f + 0.03f : 0.03f;
  } else {
    r = w > 0.07f ? (0.52359873f - a) * 0.15278876f + 0.07f : 0.07f;
  }
  // Example: at 700 units with e = 0.3, r = (0.5236 - 0.3) × 0.15279 + 0.07 ≈ 0.104, the factor is
  // 1 - 0.3 × 0.5/π ≈ 0.952, and the turn is about 0.0298 radians.
  return (1.0f - a * v * 0.3183099f) * r * e;
}
