// Functions whose work is not built yet: each does nothing and returns its
// neutral value, so callers can be built and run against the sound interface.
#include "sound/sound.h"

// Stubs for the sound entry points driven by match events, in-game effects, crowd reactions and
// menu moves. None of them keeps state, so they may be called in any order and any number of
// times. Their parameters are left unnamed because no body reads them.
void sound_start_of_game() {}
void sound_reinit_after_load() {}
void sound_new_ball() {}
void sound_update() {}
void do_sound_team_switch() {}
void do_sound_boundary_cross() {}
void sound_schedule_comment_times() {}
void do_sound_ball_dead() {}
void do_sound_ball_hits_batsman(int32_t) {}
void do_sound_stumps_bowled() {}
void do_sound_end_of_over() {}
void do_sound_milling_commentary() {}
void sound_resync_after_generate() {}
// Returning true means any caller that waits for the commentary banks before going on moves ahead
// at once instead of waiting here.
bool sound_commentary_banks_ready() { return true; }
void sound_start_practice() {}
void play_sfx_ball_on_bat(int32_t, int32_t, int32_t, int32_t) {}
void play_sfx_bowler_shuffle(int32_t, int32_t) {}
void play_sfx_batsman_pat(int32_t) {}
void play_sfx_stumps_bowler() {}
void play_sfx_stumps_direct_throw() {}
void play_sfx_stumps_keeper() {}
void play_sfx_ball_hits_batsman(int32_t) {}
void play_sfx_ball_caught() {}
void play_sfx_ball_keeper_catch() {}
void play_sfx_ball_hoardings() {}
void play_sfx_ball_stands() {}
void play_sfx_umpire_noball() {}
void play_sfx_ball_bounce() {}
void play_sfx_batsman_wait() {}
void play_sfx_batsman_yes() {}
void play_sfx_batsman_no() {}
void play_sfx_crowd_ambience_limited() {}
void play_sfx_crowd_ambience_unlimited() {}
void play_sfx_crowd_good_over() {}
void play_sfx_crowd_boundary(int32_t) {}
void play_sfx_crowd_landmark(int32_t) {}
void play_sfx_crowd_appeal() {}
void play_sfx_crowd_dropped() {}
void play_sfx_crowd_fielding() {}
void play_sfx_crowd_team_milestone() {}
void play_sfx_crowd_four_byes() {}
void play_sfx_practice_ambient() {}
void play_sfx_crowd_batsman_leaving() {}
void play_sfx_crowd_new_batsman() {}
void play_sfx_crowd_runin(int32_t) {}
// The wicket argument is ignored like every other parameter in this file, so callers may pass any
// value.
void play_sfx_fall_of_wicket(int32_t) {}
void play_sfx_crowd_after_hit() {}
void play_sfx_crowd_runs() {}
void play_sfx_crowd_near() {}
void play_sfx_crowd_good_fielding() {}
void do_sound_move_cursor() {}
void do_sound_menu_transition() {}
void do_sound_next_menu() {}
void do_sound_change_parameter() {}
void do_sound_previous_menu() {}
void play_sfx_random_ambient() {}
void play_sfx_crowd_end_of_match() {}
void play_sfx_crowd_end_of_session() {}
void play_sfx_crowd_third_umpire() {}
// Both float arguments are dropped, so no hit is classified and no state changes from this call.
void sound_classify_hit(float, float) {}
