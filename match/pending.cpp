// Empty bodies of match functions whose behaviour is not built yet.
#include "match/match.h"

// Built, but their callers are not yet: fill_identity; is_object_animated;
// describe_save_slot and next_default_slot_name; format_score_pair.
// write_team_file is called by the data builder alone.
