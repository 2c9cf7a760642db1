// The records of the bowler (scene object 5) and his aim marker (cursor
// object 22): regions 12 and 13 of the game object.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct BowlingCardEntry;

enum BowlerStateCode : int32_t {
  BOWLER_IDLE = 0,
  BOWLER_WAIT = 1,
  BOWLER_RUN_IN = 2,
  BOWLER_STRIDE = 3,
  BOWLER_RELEASE = 4,
  BOWLER_AIM = 6,
  BOWLER_FOLLOW_THROUGH = 7,
  BOWLER_MILL = 9,
  BOWLER_COUNTDOWN = 10,
};

inline constexpr int BOWLER_TYPE_SLOTS = 14;

// Region 12 of the game object.  Reset per delivery by ResetBowler; the
// names, slot histories and overrides follow the bowlers from end to end.
struct BowlerState {
  int32_t state;       // BowlerStateCode
  int32_t arm;         // 0 right, 1 left (after the override)
  int32_t kind;        // BowlerKind
  char name[16];       // bowler last seen bowling from this end
  char other_name[16]; // bowler last seen at the other end
  D3DXVECTOR4 position;
  BowlingCardEntry* card;                          // current_bowler at the reset
  int32_t object;                                  // 5
  int32_t last_type_ball[BOWLER_TYPE_SLOTS];       // his ball count when the computer last chose each type
  int32_t other_last_type_ball[BOWLER_TYPE_SLOTS]; // the same for the other end's bowler
  int32_t release_frame;
  int32_t variant;       // delivery variant 0..60 in steps of 4
  int32_t delivery_type; // 0..5, meaning by kind
  int32_t arm_override;  // -1 swaps this end's bowler's arm
  int32_t other_arm_override;
  float power; // human power 0..1.07; run-up progress
  int32_t power_ticks;
  float speed;     // release speed, physics units
  float speed_mph; // for display
  float speed_kmh;
  uint32_t mirror;    // 128 for a left-arm bowler
  int32_t full_power; // power passed 0.9
  int32_t countdown;  // ticks before the run-in
};

// Region 13 of the game object: the aim point on the pitch.
struct BowlingMarker {
  D3DXVECTOR4 pos;     // world units; y 0.00463
  D3DXVECTOR4 vel;     // the human's marker velocity (x, z)
  D3DXVECTOR4 scatter; // where it drifts after aiming
  D3DXVECTOR4 step;    // drift per tick
  D3DXVECTOR4 path[4]; // the computer's aim path: start, two controls, target
  float size;          // drawn scale; 0 hides it
  float accel;         // the human's acceleration per tick of a held direction
  float full_size;     // the bowler's target size
  int32_t counter;     // blink counter (human) or path tick (computer)
  int32_t mode;        // 0 off, 1 aim, 2 spin or swing setting, 3 settle
  int32_t spin_x;      // inside the circle of radius 28
  int32_t spin_y;
};
