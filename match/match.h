// The match subsystem's face: saved state, teams, the match and its rules.
#pragma once

#include "match/game_state.h" // g, card entries, per-match working values
#include "match/teams.h"      // team table, players, line-ups

// Match loading screen: shows the loading bar at done / total (file loaders call it).
void set_load_progress(int32_t done, int32_t total);
