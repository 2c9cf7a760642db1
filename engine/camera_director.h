// The camera director: a ring of twelve queued camera shots in the game
// object, the preset tables the match flow, the scenes and the replays queue
// from, and the per-tick interpretation that drives the render camera.  World
// units; radians unless a comment says degrees.  Main thread only.
#pragma once

#include "engine/camera_geometry.h"
#include "engine/camera_record.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;
struct MBCFG;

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
