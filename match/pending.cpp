// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match.h"

void save_teams_file(uint8_t) {}
void set_load_progress(int32_t, int32_t) {}
int init_user_folder() { return 0; }
void load_settings() {}
void load_teams_file() {}
