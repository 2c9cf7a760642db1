// The camera director: a ring of twelve queued camera shots in the game
// object, the preset tables the match flow, the scenes and the replays queue
// from, and the per-tick interpretation that drives the render camera.  World
// units; radians unless a comment says degrees.  Main thread only.
#pragma once

#include "engine/camera_geometry.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;
struct MBCFG;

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
  int32_t camera_mode;       // CAMERA_MODE_MANUAL while the sticks drive the camera
  PresetRequest view_preset; // fixed views of the render camera
  PresetRequest light_preset;
};
inline constexpr int32_t CAMERA_MODE_MANUAL = 10;

// The preset tables, each with its variant count.
struct CameraPresetTable {
  const CameraPreset* variants;
  int32_t count;
};
extern const CameraPresetTable CAMERA_BATTING, CAMERA_KEEPER, CAMERA_KEEPER_STUMP, CAMERA_BOWLER,
    CAMERA_FIELDER, CAMERA_SIDE, CAMERA_SLIP, CAMERA_BATSMAN, CAMERA_GENERAL, CAMERA_UMPIRE,
    CAMERA_UMPIRE_FOLLOW, CAMERA_NEW_GENERAL, CAMERA_FOW_1, CAMERA_FOW_2, CAMERA_FOW_3, CAMERA_LBW_REPLAY,
    CAMERA_PAN, CAMERA_FIELDING, CAMERA_SLIP_REPLAY;

// ---- The queue.  Each queueing call fills the slot at the write index and advances it.
// Every shot free, capacity 12, current -1, minimum height 7; the render camera reset. 0.
int CameraShotQueue(GameObject* game);
int CameraAddFixedShot(GameObject* game, int priority, const D3DXVECTOR4* position,
                       const D3DXVECTOR4* look_at,
                       float lens); // the slot
// Looks at object a from the position; the follow lift becomes 0.  The slot.
int CameraAddFollowShot(GameObject* game, int priority, int object_a, const D3DXVECTOR4* position,
                        float lens);
// Stands on object b raised by offset b, looking at object a.  The slot.
int CameraAddPairShot(GameObject* game, int priority, int object_a, int object_b, float offset_a,
                      float offset_b, float lens);
// The chase view behind object b looking at object a.  The slot.
int CameraAddBallShot(GameObject* game, int priority, int object_a, int object_b, float offset_a,
                      float offset_b, float offset_c, float offset_d, float lens);
// A camera-relative move, along the ground and kept inside it when keep_inside is set.  The slot.
int CameraAddMoveShot(GameObject* game, int priority, int keep_inside, float x, float y, float z);
// Turns by angle changes in degrees, moves camera-relative and adds zoom to the lens.  The slot.
int CameraAddOrbitShot(GameObject* game, int priority, float x, float y, float z, float angle_x,
                       float angle_y, float angle_z, float zoom);
// Places the camera with angles in radians.  The slot.
int CameraAddAnglesShot(GameObject* game, int priority, float x, float y, float z, float angle_x,
                        float angle_y, float angle_z, float lens);
void CameraFreeShot(GameObject* game, int index); // indices outside 0..11 are ignored
void CameraFreeCurrentShot(GameObject* game);
// One tick: the best shot interpreted into the render camera; the current shot, -1 none.
int UpdateCamera(GameObject* game);
int camera_followed_object();    // the object the current shot looks at, -1 none
int camera_rides_on(int object); // 1 when the current shot stands on the object

// ---- Presets and play cameras.
// Queues a variant of a table (-1 a random one) with object overrides (> 0); the variant.
int SetCameraEx(int variant, const CameraPresetTable* table, int object_b, int object_a);
int SetCamera(int variant, const CameraPresetTable* table);
void SetBattingCamera();
void SetFieldingCamera(); // variant 3: the fielder camera
void SetFielderCamera();  // a pair shot from the chosen (or a random) fielder onto the ball
// The slip table's variant (-1 as 0) looking at the object (-1 a random close fielder).
void SetSlipCamera(GameObject* game, int variant, int object);
void SelectPlayCamera(GameObject* game); // every tick of a delivery: batting, then fielding camera
void SetFollowTargetLift(float lift);
// The delivery's camera words cleared: the next ball chooses its play cameras again.
void camera_new_delivery(GameObject* game);
int random_int_range(int low, int high); // low..high from the game's generator

// ---- Helpers of the match scenes.
// Starts the motion at the point (null: where the object stands) with the
// batsman's bat motion m + 100 for 400 <= m < 500; the path blend is cleared.
void scene_start_motion(int object, const D3DXVECTOR4* point, float yaw, int motion, uint32_t flags);
void scene_queue_motion(int object, int motion, uint32_t flags, const MBCFG* blend);
int bat_object_of(int object); // 19 for 3, 20 for 4, else -1
// A fielder slot 0..8 whose position class is 3 or more, from a random start; the start after nine tries.
int random_close_fielder(GameObject* game);
