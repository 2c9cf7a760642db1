// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match_loop.h"

int setup_practice(GameObject*) { return 1; }
int run_practice(GameObject*) { return 0; }
int cutscene_walk_off(GameObject*) { return 1; }
int cutscene_innings_start(GameObject*, float) { return 1; }
int cutscene_third_umpire(GameObject*) { return 1; }
int cutscene_dismissal(GameObject*) { return 1; }
int cutscene_milestone(GameObject*, int) { return 1; }
int replay_control(GameObject*) { return 0; }
void reset_replay(GameObject*) {}
void stop_replay(GameObject*) {}
void record_shot_stats(int) {}

// Built, but their callers are not yet: fill_identity; animate_object_off,
// choose_captain_object, clear_lod_override, cutscene_walk_in,
// get_scripted_point, is_object_animated and set_lod_override (the cut-scenes);
// describe_save_slot and next_default_slot_name (the save and load pages);
// format_innings_caption, format_innings_score, format_lead_text,
// format_match_title, format_run_rate_panel, format_runs_required,
// format_score_pair, format_team_first_innings, format_team_match_total and
// next_hud_panel (the in-match HUD and menus).  write_team_file is called by
// the data builder alone.
