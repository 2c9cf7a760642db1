// The face of the sound subsystem: the engine object that start-up creates and
// the frame loops pump, and the C functions every other subsystem calls to
// load and play sound.  The guarded functions return 0, or 999993 once sound
// has been given up; with no engine they do nothing and return 0.
#pragma once

#include "platform/win32_types.h"
#include "sound/match_sound_state.h"

#include <cstdint>

// ---- The engine ---------------------------------------------------------------------------------

int sound_create_engine();                 // start-up: 1, or 0 when there is none (a silent game)
void sound_destroy_engine();               // shut-down
bool sound_engine_present();               // false in a silent game
void sound_dispatch();                     // the engine's loads and segment ends, while a frame loop is idle
bool sound_engine_failed();                // the engine has given up since it was made
bool sound_ingame_sounds_ready();          // the in-game banks are loaded
bool sound_team_names_loaded();            // the match's team names are loaded
bool sound_player_name_loaded(int32_t id); // a loaded name slot holds this player sound id
int sound_play_sentence(int count, const char* sentence); // count streams in succession; 0 with no engine

// ---- Sound interface ----------------------------------------------------------------------------

inline constexpr int32_t SOUND_API_FATAL = 999993;

extern int32_t sound_api_fatal_error;  // 0, or SOUND_API_FATAL once sound has been given up
extern int32_t sound_game_initialised; // 1 after the first sound_init_game of the run
extern int32_t sound_channel_state;    // the sound director's channel-state word

// Guarded: 0, or 999993 in the fatal state.
int sound_load_primary_bank(const char* name); // bank path without extension
int sound_load_secondary_bank(const char* name);
int sound_load_expert_bank(const char* name);          // also marks the banks requested
int sound_load_player_names(const int32_t* names);     // 14 words: sound id | role << 16
int sound_load_team_names(int32_t home, int32_t away); // 2 x team index each
int sound_load_expert_team_names(int32_t home, int32_t away);
int sound_load_ingame_bank(const char* path);
int sound_play_comment_primary(int32_t category);
int sound_play_comment_secondary(int32_t category);
int sound_play_comment_expert(int32_t category);
int sound_play_sfx_ingame(int32_t id);            // effect id 0..87
int play_one_off(int32_t kind, const char* path); // kind 0 effect, else commentary
int sound_play_batch(const int32_t* command_list);
int sound_play_stream(int32_t channel, const char* path); // channel 0 effects, else commentary
int sound_stop_stream(const char* name);
int sound_unpause();
int sound_play_crowd_loop(const char* path);
int sound_stop_crowd_loop();

// What the guarded functions pass on (after their refusals and filters), for
// tests and tools: the function's short name ("sfx", "stream", "one_off",
// "primary", "secondary", "expert", "names", "crowd_loop"), a number (effect
// id, channel or kind; the first name word) and a path or bank name.
using SoundPlayObserver = void (*)(const char* what, int32_t number, const char* path);
void sound_set_play_observer(SoundPlayObserver observer); // null: none

// Unguarded.
int sound_init_game();                           // once per run, before the engine is made
void sound_stop_commentary();                    // stops every commentary sound
void sound_enter_front_end();                    // front-end sounds in, in-game sounds out
void sound_exit_front_end();                     // front-end sounds and music out
void sound_front_end_music_mellow();             // the player editor opens
void sound_front_end_music_main();               // the player editor closes
void sound_toggle_front_end_music();             // front-end option
void sound_toggle_commentary();                  // front-end option
void sound_toggle_sfx();                         // front-end option
void sound_apply_switches();                     // the engine's enable flags follow the three off switches
void sound_front_end_music_check();              // around dialogs and movies; nothing to do
void sound_set_sfx_volume(int32_t level);        // 0..5
void sound_set_commentary_volume(int32_t level); // 0..5
void sound_apply_volumes(); // the match sound state's effects and commentary volumes, to the engine

// ---- Match start and the new ball --------------------------------------------------------------

void sound_start_of_game();     // the first ball of a match
void sound_reinit_after_load(); // a match continued from a save
void sound_new_ball();          // before every ball

// ---- Sound director ---------------------------------------------------------------------------

void sound_update(); // once per 40 ms match tick
struct GameObject;
struct TickEvent;
void sound_tick_event(GameObject* game, const TickEvent& event); // what a tick's event tells the sound
void do_sound_team_switch();                                     // end of an innings
void do_sound_boundary_cross();
void sound_schedule_comment_times(); // the bat met the ball
void do_sound_ball_dead();
void do_sound_ball_hits_batsman(int32_t zone); // hit zone 1..10
void do_sound_stumps_bowled();
void do_sound_end_of_over();
void do_sound_milling_commentary();  // between balls
void sound_resync_after_generate();  // after simulating part of a match
bool sound_commentary_banks_ready(); // the new ball's sounds are loaded
void sound_start_practice();         // the nets begin

// ---- In-game effect pickers ---------------------------------------------------------------------

void play_sfx_ball_on_bat(int32_t timing, int32_t shot, int32_t six_button, int32_t bowler_kind);
void play_sfx_bowler_shuffle(int32_t bowler_kind, int32_t frame);
void play_sfx_batsman_pat(int32_t frame);
void play_sfx_stumps_bowler();
void play_sfx_stumps_direct_throw();
void play_sfx_stumps_keeper();
void play_sfx_ball_hits_batsman(int32_t zone);
void play_sfx_ball_caught();
void play_sfx_ball_keeper_catch();
void play_sfx_ball_hoardings();
void play_sfx_ball_stands();
void play_sfx_umpire_noball();
void play_sfx_ball_bounce();
void play_sfx_batsman_wait();
void play_sfx_batsman_yes();
void play_sfx_batsman_no();

// ---- Crowd reactions -----------------------------------------------------------------------------

void play_sfx_crowd_ambience_limited();
void play_sfx_crowd_ambience_unlimited();
void play_sfx_crowd_good_over();
void play_sfx_crowd_boundary(int32_t six);  // 1 six, 0 four
void play_sfx_crowd_landmark(int32_t kind); // 1..7
void play_sfx_crowd_appeal();
void play_sfx_crowd_dropped();
void play_sfx_crowd_fielding();
void play_sfx_crowd_team_milestone();
void play_sfx_crowd_four_byes();
void play_sfx_practice_ambient();
void play_sfx_crowd_batsman_leaving();
void play_sfx_crowd_new_batsman();
void play_sfx_crowd_runin(int32_t bowler_kind);
void play_sfx_fall_of_wicket(int32_t event); // 1..8
void play_sfx_crowd_after_hit();
void play_sfx_crowd_runs();
void play_sfx_crowd_near();
void play_sfx_crowd_good_fielding();

// ---- Front-end sounds, ambience and applause ------------------------------------------------------

void do_sound_move_cursor();
void do_sound_menu_transition();
void do_sound_next_menu();
void do_sound_change_parameter();
void do_sound_previous_menu();
void play_sfx_random_ambient();
void play_sfx_crowd_end_of_match();
void play_sfx_crowd_end_of_session();
void play_sfx_crowd_third_umpire();

// ---- Player sound ids, field regions and hit classification -------------------------------------

void sound_classify_hit(float speed, float ground_speed); // sets hit_is_skier and hit_in_air

// Non-zero when the two GUIDs are equal (the movie renderer's media-type check).
int guid_equal(const GUID* left, const GUID* right);
