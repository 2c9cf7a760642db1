// The match subsystem's face: saved state, teams, the match and its rules,
// the files the user owns, and the calls the start-up, the front end, the
// engine and the tools make into the match.  The statistical ball
// (match/ball_sim.h) and the driver's internals (match/match_driver_internal.h)
// stay the match's own; tools that script a match reach the in-match loop's
// clock through match/match_loop.h.
#pragma once

#include "match/competition.h"    // Test series and competitions: stages, fixtures, standings
#include "match/fe_settings.h"    // the front-end settings block
#include "match/game_state.h"     // g, card entries, per-match working values
#include "match/laws.h"           // laws of the match
#include "match/loading_screen.h" // the ground picture and bar while a match loads
#include "match/match_driver.h"   // play_game, the innings, over and ball loops, action
#include "match/match_scene.h"    // draw flags, detail overrides, scene motions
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
// Match scene scripts: one step per tick; each returns 1 on the call that ends it.
int cutscene_walk_off(GameObject* game);
int cutscene_innings_start(GameObject* game, float frame_rate);
int cutscene_third_umpire(GameObject* game);
int cutscene_dismissal(GameObject* game);
int cutscene_milestone(GameObject* game, int phase); // 8 fifty, 9 hundred
int scene_replay_shown(GameObject* game);            // a scene's replay is on the screen
// Action replay control.
int replay_control(
    GameObject* game); // 0 nothing played, 1 a replay frame drawn, 2 recording, -257 left the match
void reset_replay(GameObject* game);
void stop_replay(GameObject* game);
// Match frame: the field markers' buffers and one drawn frame with the HUD.
void create_field_marker_buffers(GameObject* game);
void release_field_marker_buffers(GameObject* game);
void render_match_frame(GameObject* game);
// Pitch wear: the wear texture of the stage for the day and session, when it changed.
void update_pitch_wear(GameObject* game);
// Shot statistics of a shown match: wagon wheel, partnership and over runs.
void record_shot_stats(int runs);
// Lighting, pitch wear and stadium shading by conditions.
void select_lights(GameObject* game);
void select_kit_textures(GameObject* game);
int load_stadium_shade(int shade); // 0 dark, 1 medium, 2 light; 1
void release_match_objects(GameObject* game);
// Practice nets.
int setup_practice(GameObject* game); // 1
int run_practice(GameObject* game);   // 0 when the user leaves
