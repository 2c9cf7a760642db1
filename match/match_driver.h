// The match driver: one match from the pre-match screens to the return to the
// front end.  play_game loops over innings, play_innings over overs, play_over
// over balls; bowl_one_ball plays one delivery, in 3D through action and the
// in-match loop or statistically; play_over scores its outcome into g.  All of
// it runs nested inside the front-end action that started the match.
#pragma once

#include "match/match.h"
#include "match/match_display_record.h"

#include <cstdint>

struct GameState;

// action request bits; several may be combined.
enum ActionRequest : uint32_t {
  START_INNINGS = 0x1,
  END_OF_OVER = 0x2, // no effect of its own
  END_MATCH = 0x4,
  END_INNINGS = 0x8,
  BOWL_ONE_BALL = 0x20,
  NETS_SESSION_0 = 0x800, // practice nets of match_days 0, 1, other
  NETS_SESSION_1 = 0x1000,
  NETS_SESSION_2 = 0x2000,
  WALK_OFF_END_OF_INNINGS = 0x8000,
  WALK_OFF_END_OF_MATCH = 0x10000,
  WALK_OFF_END_OF_DAY = 0x20000,
  WALK_OFF_DECLARATION = 0x40000,
  WALK_OFF_LUNCH = 0x80000,
  WALK_OFF_TEA = 0x100000,
};
inline constexpr uint32_t WALK_OFF_BITS = 0x1F8000;
// The walk-off reason kept for the commentary in the sound region
// (why_are_the_players_walking_off) is the WALK_OFF_ bit of the request: the
// first of end of match, end of day, lunch, tea, end of innings and
// declaration that the request holds; 0 for a request without one.

int pre_match_setup(); // 0 when cancelled, else 1
// Why a match saved in play could not be resumed from this image of g (a
// one-line reason), or null when it can be.
const char* resume_problem(const GameState& state);
// How a match saved in play is resumed: as it was being played when saved.
// A person's side is played; computer sides are watched when the saved
// match was shown (g.view_match), else simulated.
uint16_t resumed_play_mode(const GameState& state);
void play_innings();
void play_over();
void bowl_one_ball();
void action(uint32_t request);

// Scores the outcome of the ball just played (the ball_* values) into g:
// the score, extras, both cards, the over's legal balls and maiden, strike
// changes and a wicket with the next batsman.  Adds ball_runs to the over's
// runs; returns 1 when the over is over (six legal balls, ten wickets, the
// target reached or a declaration).
int score_ball(int* over_runs);

// The batsmen change ends: roles 1 and 2, striker and non_striker, and their
// planned runs.
void swap_strike();
// The bowlers change ends: roles 1 and 2, current_bowler and other_end_bowler.
void swap_bowling_ends();

// The computer's batting aggression level L for the striker (40..72 in a
// Test, 0..16 in a limited match); may store the Test level in
// g.test_aggression.
int batting_aggression_level();
// Aggression limit of the random part by bowler style and level (unlimited overs).
int aggression_limit(int bowling_style, int level);
