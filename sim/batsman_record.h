// The batsmen's records, region 11 of the game object (striker, then
// non-striker), with their state and contact codes.  World units.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct BattingCardEntry;
struct ShotAttributes;

// A collision capsule, world units.
struct BatCapsule {
  float radius;
  D3DXVECTOR4 start;
  D3DXVECTOR4 axis; // end minus start
};
inline constexpr int BAT_CAPSULES = 11; // 0 the bat, 1..10 the body

// Striker states.
enum BatsmanStateCode : int32_t {
  BAT_IDLE = -1,
  BAT_FACING = 1,
  BAT_READY = 2,
  BAT_SHOT = 3,
  BAT_PRE_DELIVERY = 4,
  BAT_GUARD = 5,
  BAT_BALL_GONE = 6,
  BAT_NON_STRIKER_READY = 7,
  BAT_TAKE_POSITIONS = 13,
  BAT_SENT_BACK = 16,
  BAT_RUNNING = 20,
};

// Contact results (`outcome`).
enum ShotOutcome : int32_t {
  SHOT_CLEAN = 100,
  SHOT_EDGE = 101,
  SHOT_BAT_PAD = 102,
  SHOT_LATE = 103,
  SHOT_EARLY = 104,
  SHOT_MISS = 105, // the bat is not tested
};

// Region 11 of the game object (two of them: striker, then non-striker).
// Reset per delivery by batsman_init and batsman_take_positions.
struct BatsmanState {
  int32_t role;              // 0 striker, 1 non-striker
  int32_t state;             // BatsmanStateCode
  BattingCardEntry* card;    // striker or non_striker at set-up
  ShotAttributes* shot;      // the chosen shot's record, null before a choice
  D3DXVECTOR4 bat_point;     // the bat's hitting point now
  D3DXVECTOR4 contact_point; // the hitting point at the shot's contact frame
  D3DXVECTOR4 ball_at_plane; // the ball predicted at the contact plane
  float timing_speed;        // copy of motion_speed
  float motion_speed;        // frames per tick of the shot motion
  float ticks_to_contact;
  float pos_adjust;  // sideways shift per tick before contact; after contact the replay shift along z
  float traj_adjust; // per-tick correction along z before contact; after contact -1/8 of the shift
  int32_t shot_id;
  int32_t timing; // 0 very late, 1 late, 2 ideal, 3 early, 4 very early
  int32_t lofted; // 0 normal table, 1 lofted
  int32_t contact_frame;
  int32_t hit_by_ball;
  uint32_t mirror;       // 128 for a left-hander
  int32_t can_meet;      // a shot has started: the bat test runs
  int32_t body_hit;      // capsule the ball hit, 0 none
  int32_t height_adjust; // 1 until the ball's height adjustment is made, then -1
  int32_t stance;        // -1 not in stance, 1 shuffling, 2 readied by the bowler
  int32_t over_runs;     // the side's runs in this over
  int32_t blend_shot;
  int32_t blend_kind;   // after contact the replay fix counter
  int32_t blend_frames; // after contact the replay frame of contact
  float hit_speed;
  float hit_direction; // radians
  float hit_elevation; // radians
  float ball_z_at_shot;
  BatCapsule capsules[BAT_CAPSULES];
  int32_t outcome; // ShotOutcome, 0 before a shot
  float mishit_chance;
};
