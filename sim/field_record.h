// Records of the keeper, the umpires, the fielding side and the running that
// the delivery reads and resets: regions 14 to 19 of the game object.  Their
// behaviour (keeper takes, umpiring, fielding, running) comes with their own
// modules; a delivery without them sees a keeper who takes nothing, no
// fielder chosen and no runs.
//
// Lifetime: zero at start-up; reset for every ball by the per-ball reset and
// written during the ball.  Not saved.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct BattingCardEntry;
struct BowlingCardEntry;

// Region 14: the wicket-keeper (object 15).
struct KeeperState {
  int32_t iMode;         // keeper mode: 1 from the release, 0 when the ball meets bat or body, 7 after a hit
  int32_t take_mirror;   // 0 or 0x80
  int32_t ticks_to_ball; // ticks left until the ball reaches him
  int32_t catch_frame;   // of the chosen take
  int32_t take;          // 1 a take with the hands that steers onto the ball
  int32_t edge_target;   // -1 none, else the edge's timing grade (written at contact)
  int32_t edge_take_prepared; // 0/1
  int32_t follow_up_frames;   // catch frame of an edge take, or the stumping frame
  int32_t follow_up_state; // edge take: 1 catch to come, 0 dive without catch, -1 done; 99 stumping, -99 none
  int32_t edge_capture;    // capture of the edge take or stumping
  int32_t edge_taker;      // object that takes the edge
  int32_t edge_mirror;
  int32_t edge_pitches_first; // the edged ball pitches before the edge take point
  int32_t follow_on_base;     // 0 or 600
  int32_t follow_on_index;
  D3DXVECTOR4 take_point;      // where the delivery reaches the keeper's plane, world units
  D3DXVECTOR4 hand_correction; // per frame, world units
  int32_t take_started;        // 0/1
  BowlingCardEntry* card;      // the keeper's card entry
};

// Region 15: the umpires (objects 24 and 25).
struct UmpireState {
  int32_t out_signal; // one-shot signal flags
  int32_t no_ball_signal;
  int32_t wide_signal;
  int32_t moved_aside; // walked to the side of the crease
  int32_t dodge_started;
  int32_t path_near_index;   // first predicted path point near the bowler's-end umpire, -1 none
  int32_t third_umpire_word; // -1 at set-up
  int32_t signalling;        // a signal is in progress
  int32_t signal_end_tick;   // -1 none
  int32_t lbw_decision;      // 1 out
  int32_t lbw_judged;        // 1 once judged this delivery
  int32_t thirdUmpirePIP;    // third-umpire picture state
  int32_t spare;             // -1 at set-up
  int32_t appeal;            // 1 while an LBW appeal is under way
};

inline constexpr int FIELD_PATH_TICKS = 10000;

// The fielders' part in a delivery (FieldingState::phase).
enum FieldingPhase : int32_t {
  FIELDING_PHASE_JUST_HIT = 0,    // the ball left the bat or body: a fielder is chosen on the next update
  FIELDING_PHASE_WAITING = 1,     // the delivery is coming; nobody fields yet
  FIELDING_PHASE_IN_FIELD = 2,    // the chosen fielder goes to the ball
  FIELDING_PHASE_DEAD = 6,        // the ball is held or the stumps are broken: the chase is over
  FIELDING_PHASE_BEATS_FIELD = 7, // nobody reaches the ball before the boundary
};

// Region 16: the fielding state of one delivery.
struct FieldingState {
  uint8_t dive_action; // the chosen action is a dive
  int32_t run_loops;
  D3DXVECTOR4 path[FIELD_PATH_TICKS]; // predicted ball position per tick since the hit, world units
  D3DXVECTOR4 target_point;
  D3DXVECTOR4 gather_point;
  int32_t chosen_index;   // placement index of the chosen fielder, 0..10
  int32_t chosen_object;  // 0 before any choice
  int32_t intercept_tick; // -1 none
  int32_t gather_frames;
  int32_t release_tick;        // -1 none
  int32_t keeper_arrival_tick; // -1 none
  int32_t bowler_arrival_tick; // -1 none
  int32_t stumps_tick;         // -1 none
  int32_t celebration_tick;    // -1 none
  int32_t boundary_reached;    // the (predicted) ball reached the boundary
  int32_t boundary_tick;       // -1 none
  int32_t keeper_ready_ticks;
  int32_t bowler_to_stumps;
  int32_t catchable;        // 1 while the chosen fielder takes the ball before it bounces
  int32_t ticks_since_hit;  // -1 before the ball is in the field
  int32_t hit_replay_frame; // -1 before
  int32_t four;
  int32_t six;
  int32_t phase;     // FieldingPhase
  uint8_t lookahead; // set while the prediction copy of the ball is stepped
  float throw_speed;
  D3DXVECTOR4 throw_velocity;
  int32_t throw_end; // -1 undecided
  int32_t manual;    // the fielding side fields by hand
  int32_t mirror;
  float action_yaw;
  int32_t approach_motion;
  int32_t approach_loops;
  int32_t action_motion;
  int32_t gather_frame;
  int32_t follow_motion;
  int32_t release_frame;
  int32_t after_motion;
  int32_t aggression;
  BowlingCardEntry* fielding_card[11];
  float keeper_turn;
  float bowler_turn;
};

// Region 17: where each fielding player stands (placement 0..8 fielders 6..14, 9 keeper, 10 bowler).
struct FieldPlacement {
  D3DXVECTOR4 position;
  D3DXVECTOR4 stand_point;
  float heading;
  int32_t object;
  BowlingCardEntry* card;
  int32_t position_class; // 2 outfielder, 0 ring, 3+ close, 1 keeper, -1 bowler
};
inline constexpr int FIELD_PLACEMENTS = 11;

// Region 18: the running state.
struct RunningState {
  int32_t next_run_requested;
  int32_t yes_call;
  int32_t no_call;
  int32_t idle_request;
  int32_t striker_drift;
  int32_t non_striker_drift;
  int32_t runs_completed; // runs completed on this ball
  int32_t runs_to_run;
  int32_t run_started;
  int32_t run_assist_signal;
  int32_t runs_allowed;
  int32_t run_assist;
  int32_t fielding_view;
  int32_t secondary_view;
};

// Region 19: the ball-in-play context.
struct BallInPlayContext {
  int32_t ball_holder;         // object holding the ball, -1 none
  int32_t ball_holder_hand;    // 0 right hand, 1 left hand
  int32_t dead_ball_countdown; // between two computer sides: ticks of milling before the delivery
  uint32_t crease_bits;        // 1/2 object 3/4 in his ground, 4/8 close to it; 15 at the start of a ball
  int32_t run_out_result;      // 0, 1 object 3 or 2 object 4
  int32_t run_out_close;
  int32_t run_out_safe;
  int32_t crossed;
  int32_t dismissal_scene_kind; // the scene after the ball (match loop)
  int32_t dismissal_scene_param;
};
