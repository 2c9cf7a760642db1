// Scene objects: the 42 CObject records of the engine's object table, each
// with a fixed role, a model slot, a transform, an animation controller and,
// for replayed objects, a replay history.  Also the queries the simulation
// asks of an object's animation (frames, predicted points), path blending,
// facing, the fielding markers and the small random picks.
#pragma once

#include "engine/skeleton.h"
#include "platform/d3dx8_math.h"

#include <array>
#include <cstddef>
#include <cstdint>

struct ac;
struct cmodel;
struct CMotion;
struct ReplayControl;
struct LightRig;
class CEngineCamera;

// ObjectIndex: the slot in the object table; also the model slot a loader
// binds, the path-blend slot and the facing entry.
enum ObjectIndex : int {
  INDEX_STADIUM = 0,
  INDEX_PITCH = 1,
  INDEX_SKY = 2,
  INDEX_BATSMAN_1 = 3, // the striker's object at the start of a delivery
  INDEX_BATSMAN_2 = 4,
  INDEX_BOWLER = 5,
  INDEX_FIELDER_FIRST = 6, // 6..14
  INDEX_FIELDER_LAST = 14,
  INDEX_KEEPER = 15,
  INDEX_STUMPS_NEAR = 16, // z = +117
  INDEX_STUMPS_FAR = 17,  // z = -117
  INDEX_BALL = 18,
  INDEX_BAT_1 = 19, // the bat of object 3
  INDEX_BAT_2 = 20, // the bat of object 4
  INDEX_ROPE = 21,
  INDEX_CURSOR = 22,
  INDEX_HORIZON = 23,
  INDEX_UMPIRE_1 = 24,
  INDEX_UMPIRE_2 = 25,
  INDEX_THIRD_UMPIRE = 30,
  INDEX_VIDEO_SCREEN = 35, // the second net in the practice nets
  INDEX_FLOODLIGHTS = 36,
  INDEX_CURSOR_2 = 37,
  INDEX_CURSOR_3 = 38,
  INDEX_ARROW = 40,
  INDEX_BRACKET = 41,
  INDEX_COUNT = 42,
};

// The stumps and the players in the order the match frame poses them and the
// still scenes draw them: stumps, batsmen, bowler, the nine fielders, keeper,
// umpires.  The players alone are the tail from FIELD_ORDER_PLAYERS on.
inline constexpr int FIELD_ORDER_PLAYERS = 2;
inline constexpr std::array<int, 17> FIELD_OBJECT_ORDER = [] {
  std::array<int, 17> order{INDEX_STUMPS_NEAR, INDEX_STUMPS_FAR, INDEX_BATSMAN_1, INDEX_BATSMAN_2,
                            INDEX_BOWLER};
  std::size_t n = 5;
  for (int fielder = INDEX_FIELDER_FIRST; fielder <= INDEX_FIELDER_LAST; ++fielder) order.at(n++) = fielder;
  for (const int object : {INDEX_KEEPER, INDEX_UMPIRE_1, INDEX_UMPIRE_2}) order.at(n++) = object;
  if (n != order.size()) throw "the order leaves a slot empty";
  return order;
}();
static_assert(FIELD_OBJECT_ORDER[FIELD_ORDER_PLAYERS] == INDEX_BATSMAN_1);

inline constexpr int PATH_BLEND_SLOTS = 30;

// Replay buffer sizes by model type (450 frames each).
inline constexpr int REPLAY_BYTES_PLAYER = 180000;
inline constexpr int REPLAY_BYTES_BALL = 14852;
inline constexpr int REPLAY_BYTES_BAT = 14400;
inline constexpr int REPLAY_BYTES_STUMPS = 73800;

// One object's replay history: only the buffer of its model type is allocated.
struct ReplayBuffers {
  uint8_t* player;
  uint8_t* ball;
  uint8_t* bat;
  uint8_t* stumps;
};

struct CObject {
  D3DXVECTOR4 position;     // world units, w = 1
  D3DXVECTOR4 angles;       // radians x, y, z, w = 1
  D3DXMATRIX world;         // turn about Z, then Y, then X, then translate
  D3DXMATRIX root_rotation; // a quarter turn about Y when bound; a skinned object's root turn after each draw
  D3DXMATRIX part_rotation; // bats: the bat part's world turn after each pose
  D3DXVECTOR4 part_position;     // bats: the bat part's world position after each pose
  cmodel* model;                 // the bound slot, or null
  int32_t scene_motion;          // the motion last started or queued by the scene and player motion code
  ReplayBuffers* replay;         // null when the model type records none
  ReplayControl* replay_control; // set by the replay reset for recorded objects
  struct ac* ac;                 // null until the first motion starts
  PlayerDrawBlock draw;          // per-draw output of a skinned pose
};

// Point selectors of the predictions.
inline constexpr int POINT_RIGHT_HAND = 0;
inline constexpr int POINT_LEFT_HAND = 1;
inline constexpr int POINT_ROOT = 2;
inline constexpr int POINT_BAT_TIP = 3;

inline constexpr int FRAME_ANY = -50;         // checkFrame: any frame of the motion
inline constexpr int FRAME_BEFORE_LAST = -49; // checkFrame: the item's last frame - 1

// The model's root position into the model and the object, then the replay
// frame (unless this is a second pass of the tick).
void cobject_copy_root_and_record(CObject* object);
