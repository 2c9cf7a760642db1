// The match subsystem's face: saved state, teams, the match and its rules.
#pragma once

#include "match/ball_sim.h"       // statistical ball simulation
#include "match/fe_settings.h"    // the front-end settings block
#include "match/game_state.h"     // g, card entries, per-match working values
#include "match/laws.h"           // laws of the match
#include "match/loading_screen.h" // the ground picture and bar while a match loads
#include "match/match_driver.h"   // play_game, the innings, over and ball loops, action
#include "match/practice.h"       // the practice nets
#include "match/results.h"        // results and innings queries
#include "match/save_games.h"     // .gam saves in twelve slots
#include "match/settings_file.h"  // settings.sgs
#include "match/shown_match.h"    // whether a match can be shown in 3D yet
#include "match/teams.h"          // team table, players, line-ups
#include "match/teams_file.h"     // teams.tem, line-up bytes and packed statistics
#include "match/texts.h"          // score and result texts
#include "match/user_folder.h"    // the user folder and its files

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
// Lighting, pitch wear and stadium shading by conditions.
void select_lights(GameObject* game);
void select_kit_textures(GameObject* game);
int load_stadium_shade(int shade); // 0 dark, 1 medium, 2 light; 1
void release_match_objects(GameObject* game);
// Test series and competitions: the next fixture, or the next stage once this one is complete.
void play_next_match();
// Practice nets.
int setup_practice(GameObject* game); // 1
int run_practice(GameObject* game);   // 0 when the user leaves
