// Score and result texts built from `g` and the per-match working values for
// the HUD, the in-match menus, the screens and the commentary.  None of them
// changes the match.  Every text is written with its buffer's size (callers
// pass at least 100 characters for the sentences) and always terminated.
#pragma once

#include "match/match.h"

#include <cstddef>
#include <cstdint>

// runs_text, format_dismissal, get_result_text, build_result_text and
// ordinal_text are in match/match.h.

void format_match_title(char* buffer, std::size_t size);     // "EXHIBITION MATCH", "2nd TEST, DAY 3\n" ...
void format_innings_caption(char* buffer, std::size_t size); // for current_innings
void format_runs_required(char* buffer, std::size_t size);
void format_innings_score(char* buffer, std::size_t size);
// 1 when written; 0 (nothing written) while the team's first innings is not complete.
int format_team_first_innings(int team, char* buffer, std::size_t size);
void format_team_match_total(int team, char* buffer, std::size_t size);
void format_over_ordinal(char* buffer, std::size_t size); // "21st Over"
void format_time_of_day(char* buffer, std::size_t size);  // "1:40 pm"
void format_lead_text(char* buffer, std::size_t size);
void format_score_pair(int runs, int wickets, char* buffer, std::size_t size); // "245/6"

// Moves hud_panel to the next information panel that applies.
void next_hud_panel();
// The HUD's two-line information panel for hud_panel.
void format_run_rate_panel(char* line1, std::size_t size1, char* line2, std::size_t size2);
