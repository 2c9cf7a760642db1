// Score and result texts built from `g` and the per-match working values for
// the HUD, the in-match menus, the screens and the commentary.  None of them
// changes the match.  Every text is written with its buffer's size (callers
// pass at least 100 characters for the sentences) and always terminated.
#pragma once

#include <cstddef>
#include <cstdint>

// A batting score: the low 15 bits capped at 999, "*" when bit 15 (not out) is set.
void runs_text(int value, char* buffer, std::size_t size);

void format_match_title(char* buffer, std::size_t size);     // "EXHIBITION MATCH", "2nd TEST, DAY 3\n" ...
void format_innings_caption(char* buffer, std::size_t size); // for current_innings
// How a batsman was out, with names from the innings' bowling card; writes
// nothing for a role that is not a dismissal or a batsman in.
void format_dismissal(int how_out, int bowler_squad_index, int fielder_byte, int innings, char* buffer,
                      std::size_t size);
void format_runs_required(char* buffer, std::size_t size);
void format_innings_score(char* buffer, std::size_t size);
// 1 when written; 0 (nothing written) while the team's first innings is not complete.
int format_team_first_innings(int team, char* buffer, std::size_t size);
void format_team_match_total(int team, char* buffer, std::size_t size);
void format_over_ordinal(char* buffer, std::size_t size); // "21st Over"
void format_time_of_day(char* buffer, std::size_t size);  // "1:40 pm"
void format_lead_text(char* buffer, std::size_t size);
void format_score_pair(int a, int b, char* buffer, std::size_t size); // "245/6"

// Moves hud_panel to the next information panel that applies.
void next_hud_panel();
// The HUD's two-line information panel for hud_panel.
void format_run_rate_panel(char* line1, std::size_t size1, char* line2, std::size_t size2);

// The result sentence of the current match, with the short team names.
void get_result_text(char* buffer, std::size_t size);
// The same sentence for any match whose figures are given, with the
// three-letter codes (series, competition and summary screens).
void build_result_text(char* buffer, std::size_t size, int first_team, int second_team,
                       const int16_t scores[4], const int16_t wickets[4], int follow_on,
                       const int16_t early_scores[2]);

// "1st" .. "9th", indexed from 0; out-of-range indices are held to the table.
const char* ordinal_text(int index);
