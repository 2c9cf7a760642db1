// The match driver: one match from the pre-match screens to the return to the
// front end.  play_game loops over innings, play_innings over overs, play_over
// over balls; bowl_one_ball plays one delivery, in 3D through action and the
// in-match loop or statistically; play_over scores its outcome into g.  All of
// it runs nested inside the front-end action that started the match.
#pragma once

#include "match/flow_record.h"
#include "match/match.h"
#include "match/match_display_record.h"

#include <cstdint>

struct GameState;

int pre_match_setup();       // 0 when cancelled, else 1
void check_session_breaks(); // lunch and tea after an over walk the players off
void enforce_follow_on();    // after innings 1 of an unlimited match: enforced, or offered to a person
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
