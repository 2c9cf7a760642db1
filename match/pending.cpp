// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match_loop.h"

// Built, but their callers are not yet: fill_identity; is_object_animated;
// describe_save_slot and next_default_slot_name (the save and load pages);
// format_innings_caption, format_innings_score, format_lead_text,
// format_match_title, format_runs_required, format_score_pair,
// format_team_first_innings and format_team_match_total (the in-match menus).
// write_team_file is called by the data builder alone.
