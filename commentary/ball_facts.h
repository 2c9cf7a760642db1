// What the commentary knows of the ball in play from the on-field simulation:
// the flags of the fielding state, the striker's stroke, the bowler's
// delivery, the keeper, the umpire and the field placements.  The simulation
// (or the in-match loop) writes it at the moments of the ball; the
// commentary only reads it.  Lifetime: cleared by commentary_ball_reset
// before every ball, so a value not written for this ball reads as "nothing
// happened".  Positions are ground units (the rules multiply by 100 where
// they test polygons).
#pragma once

#include "sim/sim_codes.h"

#include <cstdint>

inline constexpr int COMMENTARY_PLACEMENTS = 11; // nine fielders, the keeper (9), the bowler (10)
inline constexpr int32_t BALL_HOLDER_BOWLER = 5; // object index of the bowler
inline constexpr int32_t BALL_HOLDER_KEEPER = 15;

// Bowler kinds and shot ids are the simulation's; one stroke only the
// commentary names.
enum : int32_t { SHOT_REVSWEEP = 99 };

struct CommentaryBallFacts {
  // fielding state
  int32_t four_flag;       // the ball went for four
  int32_t six_flag;        // the ball went for six
  int32_t catch_flag;      // goodCatchF: a fielder held the ball on the full
  int32_t fielding_mode;   // 2 a catch taken, 6 a stumping chance
  uint8_t dive_flag;       // the fielder dived
  int32_t fielding_stage;  // 0 while the infield stop may be told, 4+ while the chase may
  int32_t fielding_player; // placement slot of the player fielding the ball; -1 none
  float fielding_point_x;  // where the fielder meets the ball
  float fielding_point_z;
  float landing_x; // where the ball first landed
  float landing_z;
  int32_t fielding_situation; // situation code in the upper bits, field variant in bits 0..2
  // the striker
  int32_t bat_contact;         // iBatBallContactFrame: nonzero when the ball touched the bat
  int32_t has_stroke;          // a stroke record was chosen
  int32_t shot_id;             // SHOT_* of the stroke record
  int32_t swung;               // the striker swung at the ball
  int32_t batting_input_state; // the advance control was used for the stroke
  int32_t batsmen_flags;       // bit 0: the stumping was completed
  // the bowler
  int32_t bowler_kind;      // BOWL_*
  int32_t delivery_variant; // 0 yorker; 1 googly / arm ball / chinaman; 3 flipper or slower; 3, 4 quicker
  float aim_z;              // Sight.vfPosition z: the length aimed at (below 15 very short)
  // the keeper
  int32_t keeper_edge_flag; // must be 0 for the through-the-slips edge comment
  // the ball
  float ball_x; // ground position
  float ball_z;
  uint32_t ball_event_flags; // bit value 2 keeps the expert stumped comment silent
  int32_t ball_held_latched; // the ball is held and latched (a completed dismissal)
  int32_t ball_holder;       // object index of the player holding or last holding it
  int32_t run_out_batsman;   // 0 none, 1 the striker, 2 the non-striker
  int32_t runs_completed;    // runs completed on this ball, not yet on the card
  int32_t safe_at_stumps;    // the stumps were broken with the batsman in his ground
  int32_t runs_available;    // get_runs_available at this tick: 0..4
  // the umpire
  int32_t lbw_judged;      // nonzero when the umpire judged an LBW
  int32_t umpire_decision; // nonzero = given out
  // field placements by slot: start position and squad index of the player there
  float placement_x[COMMENTARY_PLACEMENTS];
  float placement_z[COMMENTARY_PLACEMENTS];
  uint8_t placement_squad[COMMENTARY_PLACEMENTS];
};

extern CommentaryBallFacts commentary_ball;

// Clears the facts for a new ball (no stroke, nobody fielding, bowler holding).
void commentary_ball_reset();
