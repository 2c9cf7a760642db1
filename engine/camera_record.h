// The camera records of the game object: the director's shot queue (region
// 4), the play-camera variants (region 5) and the director's and the manual
// camera's words (region 6), with the shot and preset layouts they hold.
// World units; radians unless a comment says degrees.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;

// One queued camera shot of the director (19 words).  Lives from queueing
// until its tick ends it or another shot is chosen.
struct CameraShot {
  int32_t priority;     // 0..255 runs, lowest first; 65535 free
  uint32_t type;        // CAMERA_SHOT_* bits
  int32_t object_a;     // looked at or followed
  int32_t object_b;     // stood on or behind
  float offset_a;       // turn of the chase view, degrees
  float offset_c;       // chase distance behind object b; zoom of an orbit shot
  float offset_b;       // height above object b
  float offset_d;       // sideways offset of the chase view
  float unused;         // not read by the queued types
  float lens;           // screen distance
  D3DXVECTOR4 position; // world, or a camera-relative move
  D3DXVECTOR4 target;   // look-at point, or angles
  uint32_t spare;       // not read by the queued types
};
static_assert(sizeof(CameraShot) == 19 * 4, "a camera shot is 19 words: resync the layout");

// The stumps-camera wobble of a replay: active while stumps struck in the
// replay are watched from (0, 7, 117).  Advanced by the director, set by the
// replay playback; zero at start-up.
struct StumpsWobble {
  int32_t active;  // 1 while the wobble runs
  int32_t counter; // ticks since it started
  float angle;     // radians added to the camera's z angle
};

// The play cameras: the variants the menus chose and the cameras the
// director chose for the delivery (region 5 of the game object, zero at
// start-up; the phase bits are cleared at each delivery).
inline constexpr int32_t CAMERA_PHASE_FIELDING = 1;
inline constexpr int32_t CAMERA_PHASE_BATTING = 2;
struct CameraPlayChoice {
  int32_t phase;            // CAMERA_PHASE_* bits of the camera chosen for this delivery
  int32_t fielding_variant; // 0..3; 3 the fielder camera
  int32_t batting_variant;  // 0..4; 3 and 4 stand behind the striker
};
// The batting cameras that look up the pitch from behind the striker: the
// batting controls turn with them.
inline constexpr int32_t CAMERA_BATTING_REVERSE = 3; // fixed, beyond the striker's stumps
inline constexpr int32_t CAMERA_BATTING_BATSMAN = 4; // on the striker, looking at the ball
inline constexpr bool batting_camera_reversed(const int32_t variant) {
  return variant == CAMERA_BATTING_REVERSE || variant == CAMERA_BATTING_BATSMAN;
}

// Shot types: where the camera stands (0x20 the shot's position, 0x40 on
// object b, 0x80 behind object b) and what it looks at (0x400 the shot's
// point, 0x800 object a); the small values are direct camera operations.
inline constexpr uint32_t CAMERA_SHOT_ANGLES = 2; // position and angles; one tick
inline constexpr uint32_t CAMERA_SHOT_ORBIT = 4;  // turn (degrees) and camera-relative move; manual
inline constexpr uint32_t CAMERA_SHOT_MOVE = 8;   // camera-relative move; one tick
inline constexpr uint32_t CAMERA_SHOT_LEVEL = 16; // level move kept inside the ground; manual
inline constexpr uint32_t CAMERA_SHOT_FIXED = 0x420;
inline constexpr uint32_t CAMERA_SHOT_FOLLOW = 0x820;
inline constexpr uint32_t CAMERA_SHOT_PAIR = 0x840;
inline constexpr uint32_t CAMERA_SHOT_BALL = 0x880;
inline constexpr uint32_t CAMERA_SHOT_ON_B = 0x40;
inline constexpr uint32_t CAMERA_SHOT_LOOK_A = 0x800;

inline constexpr int32_t CAMERA_SHOT_FREE = 65535;
inline constexpr int CAMERA_SHOTS = 12;
inline constexpr float CAMERA_MIN_HEIGHT = 7.0f;

// Region 4 of the game object: the shot queue.  Made with the game assets;
// it survives between balls, scenes and replays queue over it.
struct Camera {
  CameraShot shots[CAMERA_SHOTS];
  int32_t capacity;    // 12
  int32_t current;     // the shot shown last tick, -1 none
  int32_t write_index; // the next slot to fill; wraps over the oldest
  float min_height;    // 7.0: the camera never goes lower
  GameObject* owner;
};

// One variant of a preset table.
struct CameraPreset {
  D3DXVECTOR4 position; // a pair shot takes x and y as its offsets a and b
  D3DXVECTOR4 look_at;  // read by fixed shots only
  float lens;
  int32_t object_b; // -1 none
  int32_t object_a; // -1 none
  int32_t mode;     // CAMERA_PRESET_*
};
inline constexpr int32_t CAMERA_PRESET_FIXED = 0;
inline constexpr int32_t CAMERA_PRESET_FOLLOW = 1;
inline constexpr int32_t CAMERA_PRESET_PAIR = 2;

// A request for a view or light preset: applied once when requested.
struct PresetRequest {
  void* target;      // the render camera, or the engine's preset light record
  int32_t requested; // 1 until applied
  int32_t index;     // wraps into the table when applied
  int32_t applied;   // requests counted by the counting appliers
};

// Region 6 of the game object (the director's and the manual camera's part):
// cleared with the object; the phase bits of camera_play start each delivery clear.
struct CameraViewState {
  float follow_lift; // looked-at objects are raised by this: 3 or 4 after a preset, 0 after a follow shot
  int32_t followed_object; // the object the current shot looks at, -1 none
  CameraPreset last_preset;
  int32_t manual_move;       // the tick's shot was a manual move (types 4 and 16)
  int32_t manual_pad;        // the pad whose stick took the manual camera, -1 none
  int32_t camera_mode;       // CAMERA_MODE_*: CAMERA_MODE_MANUAL while the sticks drive the camera
  PresetRequest view_preset; // fixed views of the render camera
  PresetRequest light_preset;
};
// camera_mode
inline constexpr int32_t CAMERA_MODE_DIRECTED = 0; // the director's and the scenes' shots
inline constexpr int32_t CAMERA_MODE_REPLAY = 4;   // a replay frame is on the screen
inline constexpr int32_t CAMERA_MODE_MANUAL = 10;

// The preset tables, each with its variant count.
struct CameraPresetTable {
  const CameraPreset* variants;
  int32_t count;
};
