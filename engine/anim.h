// The animation controller: a play head over a linked list of animation
// items, each playing one motion capture between two frames, placed by a
// placement matrix in motion space (z up, capture units).  A controller
// advances once per 40 ms tick; queued motions may be joined by a generated
// in-between motion described by a blend entry.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct CMotion;
struct MBCFG;

// Controller states and the commands that lead to them.
inline constexpr int AC_STOPPED = 4096;
inline constexpr int AC_PLAYING = 4097;
inline constexpr int AC_PAUSED = 4098;
inline constexpr int AC_RESTART_LIST = 65;
inline constexpr int AC_RESTART_ITEM = 66;
inline constexpr int AC_PLAY = 68;
inline constexpr int AC_PAUSE = 72;
inline constexpr int AC_STOP = 80;

// Item flags.
inline constexpr uint32_t ANIM_RESTART_LIST = 1; // after this item the list starts again
inline constexpr uint32_t ANIM_LOOP = 2;
inline constexpr uint32_t ANIM_PLAY = 4; // the usual: play through
inline constexpr uint32_t ANIM_HOLD = 8; // hold the last frame
inline constexpr uint32_t ANIM_STOP = 16;
inline constexpr uint32_t ANIM_MIRROR = 128; // left and right exchanged

// Sampling modes.
inline constexpr int SAMPLE_NEAREST = 0;
inline constexpr int SAMPLE_INTERPOLATE = 1;
inline constexpr int SAMPLE_CROSSFADE = 2; // from the previous item before the first frame

inline constexpr int ANIM_GENERATED_ID = 10001; // a generated item's id: the previous id + this
inline constexpr int ANIM_ID_WRAP = 10000;

// A world point to motion space: (x, -z, y) x 1 / 0.26.
inline constexpr float MOTION_FROM_WORLD = 3.8461538f;
inline constexpr float MOTION_TO_WORLD = 0.26f;

struct AnimItem {
  int32_t id;     // 0 first; plain items count on, generated ones are > 10,000
  int32_t linked; // 0 for the first item, 1 for appended ones
  int32_t first_frame;
  int32_t last_frame;
  uint32_t flags;             // ANIM_*
  float yaw;                  // this item's turn, degrees
  D3DXMATRIX placement;       // motion-space placement of the capture
  D3DXMATRIX world_placement; // placement x the previous item's world placement
  float accumulated_yaw;      // degrees, in (-180, 180]
  D3DXVECTOR4 position;       // first item: the start position, motion space
  CMotion* motion;
  CMotion* second; // the partner's motion (a batsman's bat), or null
  AnimItem* prev;
  AnimItem* next;
};

// One per animated object, made on its first start and kept afterwards.
struct ac {
  uint32_t id;
  uint32_t motion_type; // of the first motion; every queued motion must match
  int32_t state;        // AC_STOPPED, AC_PLAYING, AC_PAUSED or a pending command
  int32_t frame;        // integer frame of the current item
  float position;       // frame as a float; frame is its nearest whole frame, clamped
  float speed;          // frames per tick; negative plays backwards
  int32_t sampling;     // SAMPLE_*
  AnimItem* current;
  AnimItem* first;
  AnimItem* last;
};

// One tick without the match-state test (look-aheads count frames with it).
void ac_step(ac* controller);
// Moves the whole list so its first item starts at the motion-space position
// turned by yaw degrees, keeping every item's place relative to the first.
void ac_rebase(ac* controller, const D3DXVECTOR4* position, float yaw);

// The placement of a capture: translate by minus origin, turn about Z by yaw
// degrees, translate to target.
void anim_placement(D3DXMATRIX* out, const D3DXVECTOR4* origin, float yaw, const D3DXVECTOR4* target);
void world_to_motion(D3DXVECTOR4* out, const D3DXVECTOR4* world);
void motion_to_world(D3DXVECTOR4* out, const D3DXVECTOR4* motion);
