// The match subsystem's face: saved state, teams, the match and its rules.
#pragma once

#include "match/ball_sim.h"     // statistical ball simulation
#include "match/fe_settings.h"  // the front-end settings block
#include "match/game_state.h"   // g, card entries, per-match working values
#include "match/laws.h"         // laws of the match
#include "match/match_driver.h" // play_game, the innings, over and ball loops, action
#include "match/practice.h"     // the practice nets
#include "match/results.h"      // results and innings queries
#include "match/teams.h"        // team table, players, line-ups
#include "match/texts.h"        // score and result texts

struct GameObject;

// In-match loop and ball outcome recording.
int match_frame_loop(GameObject* game, int start_phase); // 0 the delivery ended, 1 cut short
void reset_for_next_ball(GameObject* game);
void on_match_end();
void on_innings_end();
void on_innings_start();
void set_side_controllers();
void freeze_players(GameObject* game);
void resume_player_motions(GameObject* game);
// Match loading screen.
void set_load_progress(int32_t done, int32_t total); // the loading bar at done / total (file loaders call it)
void show_loading_screen();
void EndLoad();
// Lighting, pitch wear and stadium shading by conditions.
void select_lights(GameObject* game);
void select_kit_textures(GameObject* game);
int load_stadium_shade(int shade); // 0 dark, 1 medium, 2 light; 1
void release_match_objects(GameObject* game);
// Match scene services: an object's draw flag, and its level-of-detail override (-1 none).
int get_object_animate_flag(int object);
int get_lod_override(int object);
// Practice nets.
int setup_practice(GameObject* game); // 1
int run_practice(GameObject* game);   // 0 when the user leaves

// User folder: builds user_folder and creates its three levels, once at start-up.
// The result is that of the last folder creation; nobody reads it.
int init_user_folder();
// Front-end settings: reads settings.sgs from the user folder (defaults when there
// is none) and pushes the values where the running game reads them.
void load_settings();
// Edited teams: reads teams.tem from the user folder over the team table.
void load_teams_file();
