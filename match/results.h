// Results and innings queries: small reads of `g` and the per-match working
// values that the match, the screens, the sound and the commentary share.
// Nothing here changes the match.
#pragma once

#include "match/game_state.h"
#include "match/match.h"

#include <algorithm>
#include <cstdint>

enum MatchResultCode : int32_t {
  MATCH_WON = 1,
  MATCH_TIED = 2,
  MATCH_ABANDONED = 3,
  MATCH_NOT_FINISHED = 4,
  MATCH_UNFIGUREOUTABLE = 5, // the value before anything is decided
  MATCH_DRAWN = 6,           // the days ran out
};

enum HowTheyWon : int32_t {
  WON_NONE = 0,
  WON_BY_MORE_POINTS = 1,          // margin in runs
  WON_BY_BEAT_FIRST_AT_BAT = 2,    // margin in wickets
  WON_BY_EARLY_RUN_RATE = 3,       // limited overs, level on runs and wickets
  WON_BY_LOSING_FEWER_WICKETS = 4, // limited overs, level on runs
};

struct MatchResult {
  int32_t match_result;    // MatchResultCode
  int32_t which_team_won;  // team index, -1 none
  int32_t which_team_lost; // team index, -1 none
  int32_t how_they_won;    // HowTheyWon
  uint8_t won_by_innings;  // 1 = innings victory
  int32_t runs_ahead;      // margin in runs
  int32_t wickets_left;    // margin in wickets
};

// The player of the match.
struct MatchSummaryAward {
  char name[20]; // at most 19 characters, zero-terminated
  uint8_t kind;  // 0 batting award, 1 bowling award
  int32_t value; // the runs or wickets that earned it
};
static_assert(sizeof(MatchSummaryAward) == 28, "the award is a 28-byte record");

// bat_teamnum, bowl_teamnum, runs_in_lead, team_runs, batting_team_lead,
// find_bowler_entry, find_batting_entry, is_home_ground, who_won_the_match,
// calc_match_summary, test_series_leader and tests_won are in match/match.h.

// Card lookups: the first entry that matches, else the card's last entry.
BattingCardEntry* find_card_entry_by_player(BattingCardEntry* card, int squad_index);
BowlingCardEntry* find_card_entry_by_player(BowlingCardEntry* card, int squad_index);
BattingCardEntry* find_card_entry_by_role(BattingCardEntry* card, int role);
BowlingCardEntry* find_card_entry_by_role(BowlingCardEntry* card, int role);
BowlingCardEntry* find_bowling_entry(int role); // on current_bowling_card

// is_home_ground counting the All Star Squad, AT World and Tarrowby at home in Australia.
int is_home_ground_incl_special(int team, int ground);

int series_points(int team_a, int team_b); // 2 for each fixture of the stage a won against b

// The current innings as an index of g's innings arrays: g.game_inning held
// to 0..3 (a loaded save may hold anything).
inline int current_innings_index() { return std::clamp<int>(g.game_inning, 0, INNINGS_MAX - 1); }
inline bool match_is_simulated() { return play_mode == PLAY_SIMULATED; }
// The pad of a side of the match (g.team_controller); CONTROLLER_CPU for the
// computer, and for a team not in the match.
inline int16_t team_controller_of(const int team) {
  if (team == g.team1) return g.team_controller[0];
  if (team == g.team2) return g.team_controller[1];
  return CONTROLLER_CPU;
}
// Wickets fallen in an innings; innings 0's are stored complemented once the
// days ran out (a draw by time).
inline int innings_wickets(const int innings) {
  const int w = g.game_wickets[innings & 3];
  return w < 0 ? ~w : w;
}
// Innings total read as signed: 65535 (not batted) reads as -1.
inline int innings_score(const int innings) { return g.game_score[innings & 3]; }

// 1 when the side batting last has won, or an innings defeat is done.  Asked
// after every ball, so it is inline.
inline int target_reached() {
  const int s0 = innings_score(0), s1 = innings_score(1), s2 = innings_score(2), s3 = innings_score(3);
  if (g.game_inning + 1 >= g.num_innings) {
    if (!g.follow_on && s0 + s2 < s1 + s3) return 1;
    if (g.follow_on && s1 + s2 < s0 + s3) return 1;
  }
  // Bowled out in the third innings and still behind: an innings defeat.
  if (g.game_inning == 2 && g.game_wickets[2] >= 10) {
    if (!g.follow_on && s0 + s2 < s1) return 1;
    if (g.follow_on && s1 + s2 < s0) return 1;
  }
  return 0;
}

inline bool match_is_unlimited() { return static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED; }

// Shot statistics of a shown match: wagon wheel, partnership and over runs.
void record_shot_stats(int runs);
