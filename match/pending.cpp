// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match.h"

int match_frame_loop(GameObject*, int) { return 0; }
void reset_for_next_ball(GameObject*) {}
void on_match_end() {}
void on_innings_end() {}
void on_innings_start() {}
void set_side_controllers() {}
void freeze_players(GameObject*) {}
void resume_player_motions(GameObject*) {}
void select_lights(GameObject*) {}
void select_kit_textures(GameObject*) {}
int load_stadium_shade(int) { return 1; }
void release_match_objects(GameObject*) {}
int setup_practice(GameObject*) { return 1; }
int run_practice(GameObject*) { return 0; }
void play_next_match() {}
