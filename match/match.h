// The match subsystem's face: saved state, teams, the match and its rules.
#pragma once

#include "match/game_state.h" // g, card entries, per-match working values
#include "match/teams.h"      // team table, players, line-ups
#include "match/fe_settings.h" // the front-end settings block
#include "match/practice.h"    // the practice nets

// Match loading screen: shows the loading bar at done / total (file loaders call it).
void set_load_progress(int32_t done, int32_t total);

// User folder: builds user_folder and creates its three levels, once at start-up.
// The result is that of the last folder creation; nobody reads it.
int init_user_folder();
// Front-end settings: reads settings.sgs from the user folder (defaults when there
// is none) and pushes the values where the running game reads them.
void load_settings();
// Edited teams: reads teams.tem from the user folder over the team table.
void load_teams_file();
