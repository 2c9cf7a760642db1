// The manual camera driven by a controller's sticks, and the fixed view and
// light presets of the engine.  Main thread only.
#pragma once

#include <cstdint>

struct GameObject;
struct PresetRequest;
class CEngineCamera;

inline constexpr int VIEW_PRESET_COUNT = 15;
inline constexpr int LIGHT_PRESET_COUNT = 4;

// A view preset: position, angles in radians, lens.
struct ViewPreset {
  float x, y, z;
  float ax, ay, az;
  float lens;
};
// A light preset: three directional lights and the ambient colour, each a
// colour r, g, b and angles x, y, z.
struct LightPreset {
  float light[4][6];
};
extern const ViewPreset VIEW_PRESETS[VIEW_PRESET_COUNT];
extern const LightPreset LIGHT_PRESETS[LIGHT_PRESET_COUNT];

// When requested: the render camera (the request's target) takes the view preset; 0.
int ApplyViewPreset(PresetRequest* request);
// When requested: the view preset as an angles shot of priority 1; counted.
void QueueViewPresetShot(GameObject* game, PresetRequest* request);
// When requested: the four lights of the preset into the preset light record
// (the request's target); the second also counts.
void ApplyLightPresetOnce(PresetRequest* request);
void ApplyLightPreset(PresetRequest* request);

// 1 when stick code 16, 18 or 19 of the pad lies beyond +-limit.
int IsAnalogStickMoved(GameObject* game, int pad, int limit);
// The pad whose stick moved beyond 90 (the bowling side's over the batting
// side's) drives the camera: 0 without such a pad, else 1.
int ManualCameraInput(GameObject* game);
// As ManualCameraInput while a replay plays, else the view re-applied; -1 without a pad, else 0.
int ManualCameraTick(GameObject* game);
void UpdateManualCamera(GameObject* game);
void ApplyManualCameraView(GameObject* game);

// What the manual camera reads of the pads in one tick.
struct ManualPadState {
  int32_t analog[4];   // codes 16..19 of the manual-camera pad, -128..128
  int32_t tilt_down;   // button 9 held
  int32_t tilt_up;     // button 11 held
  int32_t take_camera; // button 12 held on either pad
};
// UpdateManualCamera's step over a read of the pads.
void manual_camera_step(GameObject* game, const ManualPadState* pads);
// The turn (radians) towards the middle of a camera more than 500 units out.
float manual_auto_turn(const CEngineCamera* camera);

inline constexpr const char* MANUAL_CAMERA_LABEL = "MANUAL CAM";
