// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match_loop.h"
#include "match/match_scene.h"

void select_lights(GameObject*) {}
void select_kit_textures(GameObject*) {}
void release_match_objects(GameObject*) {}
int setup_practice(GameObject*) { return 1; }
int run_practice(GameObject*) { return 0; }
void teamsheet_fill() {}
void teamsheet_fill_other() {}
void create_field_marker_buffers(GameObject*) {}
void release_field_marker_buffers(GameObject*) {}
void render_match_frame(GameObject*) {}
void render_overhead_view(int, int, int, int) {}
void teamsheet_draw() {}
void update_pitch_wear(GameObject*) {}

// Built, but their callers are not yet: fill_identity; is_object_animated;
// describe_save_slot and next_default_slot_name (the save and load pages);
// format_innings_caption, format_innings_score, format_lead_text,
// format_match_title, format_run_rate_panel, format_runs_required,
// format_score_pair, format_team_first_innings, format_team_match_total and
// next_hud_panel (the in-match HUD and menus).  write_team_file is called by
// the data builder alone.
