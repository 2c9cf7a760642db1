// The engine record: the first region of the game object.  Built once by
// engine_init at start-up and released by engine_close at shutdown; its tables
// are allocated zero-filled once and keep their addresses for the whole run,
// so other records may point into them.
#pragma once

#include "engine/lights_record.h"

#include <cstdint>

struct PadHolder;
class CEngineCamera;
struct CObject;
struct cmodel;
struct CMotion;
struct MBCFG;

inline constexpr int ENGINE_OBJECT_COUNT = 42;
inline constexpr int ENGINE_MODEL_COUNT = 42;
inline constexpr int ENGINE_MOTION_COUNT = 1000;

struct Engine {
  PadHolder* pads;             // first word: the input manager (pad_init)
  PresetLights* preset_lights; // target of the light presets; no renderer reads it
  LightRig lights;             // every model slot points at it
  CEngineCamera* camera;       // the render camera
  int32_t object_count;        // 42 while the engine runs, else 0
  CObject* cobject;            // [object_count], addressed by ObjectIndex
  int32_t model_count;
  cmodel* models; // [model_count]; object i is normally bound to slot i
  int32_t motion_count;
  CMotion* motions; // [motion_count], addressed by MotionIndex
  MBCFG* mbcfg;     // [MBCFG_TABLE_SIZE]
  // Set while objects are posed or drawn a second time in a tick (a camera
  // posing the player it follows, the overhead inset): nothing advances or
  // records then.
  int32_t redraw_pass;
  // One-shot: lets the next controller advance although the match state
  // stands above 12; the batting code sets it right before posing the striker.
  int32_t force_anim_advance;
};
