// Running between the wickets: the running module's own control record and
// the queries the fielding, umpires, scenes and tests use beside the calls in
// sim_internal.h.
//
// Lifetime: the control record is reset for every ball by
// batsman_reset_running_state (turn_countdown included, so a ball never
// depends on the one before); not saved.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct FieldingState;

// The running module's statics.
struct RunningControl {
  int32_t target_end_z;           // -102 or 102: the end object 3 runs to
  int32_t run_call_state;         // 1 once a run has been called on this ball
  int32_t sent_back;              // one send-back a ball
  int32_t ball_fielded;           // a fielder has held the ball since the hit
  int32_t stumps_broken;          // latch: a wicket was found broken while the run-out test was armed
  int32_t yes_cooldown;           // ticks before the next "yes" may sound
  int32_t no_cooldown;            // ticks before the next "no"
  int32_t turn_countdown;         // ticks before the next turn decision
  int32_t crease_correction_tick; // 50 idle, -25 at a run start, 1000 after a late send-back
  int32_t turn_correction;        // the ten-tick turn correction is running
  int32_t turn_correction_ticks;
  D3DXVECTOR4 striker_turn_point; // object 3's bat at frame 14 of his next turn, world units
  D3DXVECTOR4 non_striker_turn_point;
};
RunningControl* GetRunningControl();

// Crease bits of the ball-in-play context.
inline constexpr uint32_t CREASE_3_IN = 1;
inline constexpr uint32_t CREASE_4_IN = 2;
inline constexpr uint32_t CREASE_3_CLOSE = 4;
inline constexpr uint32_t CREASE_4_CLOSE = 8;
inline constexpr float CREASE_LINE_Z = 102.75f; // world units: abs(z) beyond it is in the ground

// 1 when z lies on the half of the end object 3 runs to (0 for z = 0).
int on_target_half(float z);
// Bits 1 (in his ground) and 2 (close to the crease) of object 3 or 4; out: his bat's hitting point.
int batsmen_crease_status(int object, D3DXVECTOR4* out);
// The runs estimate for the score panel and the commentary (the same as runs_available).
int get_runs_available(const FieldingState* fielding, int tick);
