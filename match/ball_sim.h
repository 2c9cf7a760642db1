// Statistical ball simulation: decides a delivery without the 3D simulation
// when a match is simulated (play_mode 2).  Each batsman gets, at the start of
// his innings, the runs he will make before he is out (planned_runs); about
// half the balls score; a batsman who has reached his planned runs is out on
// the next fair ball.  It writes the same ball-outcome values as a ball played
// in 3D, so play_over scores both alike.
#pragma once

#include "match/match.h"

#include <cstdint>

// One delivery: fills the ball-outcome values and the match's graph data.
void simulate_ball();

// While one lives (the overs of an innings), simulate_ball looks each
// bowler's rating and each batsman's style up once instead of on every ball;
// the outermost one lets them go when it starts.
class HeldLookups {
public:
  HeldLookups();
  ~HeldLookups();
  HeldLookups(const HeldLookups&) = delete;
  HeldLookups& operator=(const HeldLookups&) = delete;
};

// Sets bowling_strength from the fielding side's listed bowlers and the match
// situation (each innings start).
void calc_bowling_strength();

// Draws planned_runs of the batsman in role 1 (striker) or 2 (non-striker).
void calc_planned_runs(int role);

// The statistical scoring draw: rand x 1,000,000 wrapped to 32 bits, read as
// signed and shifted right by 16 (-32,768 .. 32,767).
int32_t scoring_draw(int draw);

// Graph data indices (shared with the shot statistics of a shown match):
// the team slot follows the innings alternation from the side batting in
// innings 0; the pair is 0 for innings 0 and 1, 1 for 2 and 3.
int graph_team_slot(int innings);
int graph_innings_pair(int innings);
// Card row of the striker in the current batting card (0 when there is none).
int striker_card_position();
// The game's partnership counter, held to 0..9.
int current_partnership();
