// Small queries the commentary asks about the match: which recorded name
// belongs to a player on the field, where on the ground the ball is, and the
// run rates the commentators quote.  They read the match state and the ball
// facts; only the captain look-up can change anything (it gives up sound).
#pragma once

#include <cstdint>

// Player sound id: 40 x team index + squad index, 0..799; id + 20 is the end form.
inline constexpr int32_t player_sound_id(const int team, const int squad_index) {
  return team * 40 + squad_index;
}

int32_t sound_id_facing_batsman();     // striker, batting side
int32_t sound_id_non_facing_batsman(); // non-striker, batting side
int32_t sound_id_bowler();             // bowler in action, bowling side
int32_t sound_id_keeper();             // the keeper's placement, bowling side
int32_t sound_id_fielder();            // the player fielding the ball, bowling side
int32_t sound_id_catching_fielder();   // the placement in catching_fielder_index, bowling side
int32_t sound_id_captain();            // the fielding captain; -1 (and sound given up) when none

int32_t sound_ball_field_region(); // 1..7, 0 none (mirrored for a left-handed striker)
bool sound_ball_in_infield();
bool sound_ball_close_to_pitch(); // the landing point is near the pitch
bool sound_fielder_in_infield();  // the fielding player's start position is in the infield

double sound_calculate_required_run_rate(); // runs per over needed in a one-day chase; -1.0 otherwise
double sound_calculate_run_rate();          // runs per over of the current innings
bool sound_wicket_fell();                   // the batsman is out on this ball
