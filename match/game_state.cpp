/*
 * Holds the match's shared state: the GameState record g, the loose per-match globals, the pitch
 * names and the player references. A reference packs a team and a squad index into one word under
 * a validity tag. make_player_ref builds it, player_ref_parts checks and unpacks it, and
 * resolve_player_ref turns it into a player record. init_match_graph_data resets the per-over
 * graph tables.
 */
#include "match/game_state.h"

#include "match/teams.h"

#include <cstring>
#include <iterator>

GameState g;

int32_t skill_level;
int32_t game_type;
int32_t tactics;

PlayerCareerStats player_stats[20][20];

int16_t current_innings;
int16_t over_delivery;
BattingCardEntry* current_batting_card;
int16_t bowling_controller;
uint16_t play_mode;
BowlingCardEntry* current_bowling_card;
int16_t world_loaded;
int16_t batting_controller;
int16_t hud_panel;
BowlingCardEntry* bowler_list[6];
int32_t bowling_strength;
BowlingCardEntry* last_bowler;
BowlingCardEntry* current_bowler;
BowlingCardEntry* other_end_bowler;
BattingCardEntry* striker;
BattingCardEntry* non_striker;
uint8_t batting_team;
uint8_t bowling_team;
int16_t match_abort;

int16_t ball_runs;
uint8_t ball_boundary;
uint8_t ball_wide;
uint8_t ball_no_ball;
uint8_t ball_off_bat;
uint8_t ball_off_body;
uint8_t ball_how_out;
uint8_t ball_who_out;
uint8_t ball_fielder;
int32_t batsmen_crossings;

uint8_t over_wides;
uint8_t over_no_balls;
int32_t planned_runs[3];
int32_t day_margin;

RecentOver recent_overs[6];
int32_t recent_overs_next;

uint32_t action_request;
int16_t abandoned_score;

const char* const pitch_name[] = {"Damp",   "Green", "Normal", "Hard", "Dusty",
                                  "HardWI", "Dry",   "DryWI",  "Wet",  "Normal2"};
static_assert(std::size(pitch_name) == PITCH_COUNT, "a name for every pitch");

// Out-of-range input gives 0. Example: team 3, squad index 5 gives PLAYER_REF_VALID | 0x305, the
// team in bits 8–15 and the index in bits 0–7.
uint32_t make_player_ref(const int team, const int squad_index) {
  if (team < 0 || team > PLAYER_TEAM_PRACTICE || squad_index < 0 || squad_index >= SQUAD_SIZE) return 0;
  return PLAYER_REF_VALID | static_cast<uint32_t>(team) << 8 | static_cast<uint32_t>(squad_index);
}

bool player_ref_parts(const uint32_t ref, int* const team, int* const squad_index) {
  const uint32_t t = ref >> 8 & 0xFF;
  const uint32_t s = ref & 0xFF;
  // Anything above the low 16 bits must equal PLAYER_REF_VALID exactly. The team must be a real
  // team or the practice team. On false, team and squad_index are left as they were.
  if ((ref & ~0xFFFFu) != PLAYER_REF_VALID || s >= SQUAD_SIZE ||
      (t >= TEAM_COUNT && t != PLAYER_TEAM_PRACTICE))
    return false;
  *team = static_cast<int>(t);
  *squad_index = static_cast<int>(s);
  return true;
}

PlayerRecord* resolve_player_ref(const uint32_t ref) {
  int team = 0;
  int squad = 0;
  // The practice team is looked up in practice_team; every other team is looked up in team_table.
  if (player_ref_parts(ref, &team, &squad))
    return team == PLAYER_TEAM_PRACTICE ? &practice_team.players[squad] : &team_table[team].players[squad];
  // A card read from a save, or never filled: hand out a blank player rather
  // than a wild pointer.  It is re-blanked on every use, so writes through it
  // are lost.
  static PlayerRecord blank;
  std::memset(&blank, 0, sizeof blank);
  return &blank;
}

void init_match_graph_data() {
  // Each over's runs start as SCORE_NOT_BATTED rather than zero. The wicket, wagon-wheel and
  // partnership tables start at zero.
  for (auto& team : g.over_runs)
    for (auto& pair : team)
      for (uint16_t& over : pair) over = SCORE_NOT_BATTED;
  std::memset(g.over_wickets, 0, sizeof g.over_wickets);
  std::memset(g.wagon_wheel, 0, sizeof g.wagon_wheel);
  std::memset(g.partnership_runs, 0, sizeof g.partnership_runs);
}
