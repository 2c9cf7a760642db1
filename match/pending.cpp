// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match_loop.h"

void select_lights(GameObject*) {}
void select_kit_textures(GameObject*) {}
int load_stadium_shade(int) { return 1; }
void release_match_objects(GameObject*) {}
int setup_practice(GameObject*) { return 1; }
int run_practice(GameObject*) { return 0; }
int cutscene_walk_off(GameObject*) { return 1; }
int cutscene_innings_start(GameObject*, float) { return 1; }
int cutscene_third_umpire(GameObject*) { return 1; }
int cutscene_dismissal(GameObject*) { return 1; }
int cutscene_milestone(GameObject*, int) { return 1; }
int scene_replay_shown(GameObject*) { return 0; }
int replay_control(GameObject*) { return 0; }
void reset_replay(GameObject*) {}
void stop_replay(GameObject*) {}
void create_field_marker_buffers(GameObject*) {}
void release_field_marker_buffers(GameObject*) {}
void render_match_frame(GameObject*) {}
void update_pitch_wear(GameObject*) {}
void record_shot_stats(int) {}
