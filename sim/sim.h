// Face of the on-field simulation: ball, batsmen, bowler, keeper, fielders,
// umpires and the tuning files that drive them.
#pragma once

#include <cstdint>

// The delivery's phase, shared by the bowler, batsmen, ball, keeper, umpire
// and match loop: 3 from the release, 4 when the ball met the bat, 5 when it
// passed the striker, 0 and 6 from the match loop and the set-up.
extern int32_t delivery_phase;

// Field settings: the custom presets refilled from the defaults (a new match).
void FillDefaultFieldSettings();

// Tuning files: reads every one at start-up (results ignored), then sets
// skill_level to normal and builds the timing zones.
void LoadConfigs();
// The sixteen timing-zone points from the difficulty record in force.
void setup_timing_zones();

// Batting shot tables: the normal and lofted tables, built at start-up and at
// each innings start, freed at shutdown.
void build_shot_tables();
void free_shot_tables();
