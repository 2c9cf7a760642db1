/*
 * Derives results from the global match record g: which side bats each innings, run sums and
 * leads, scorecard lookups, home grounds, the match winner, series counts and the match award.
 * bat_teamnum is the base that the sums, the winner and the award all build on. Innings scores
 * come from innings_score, where a negative value means the innings was not batted; the raw
 * game_score words are compared with SCORE_NOT_BATTED. calc_match_summary first calls
 * who_won_the_match to decide whose figures to search, then walks a ladder of thresholds that
 * differs between limited and unlimited matches.
 */
#include "match/results.h"

#include "match/teams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// An innings' runs for a sum: the abandoned first innings counts its kept
// score, and an innings not batted counts nothing.
int runs_for_sum(const int innings) {
  // An innings 0 marked not batted counts the kept abandoned score; every other negative score
  // counts 0.
  if (innings == 0 && static_cast<uint16_t>(g.game_score[0]) == SCORE_NOT_BATTED) return g.abandoned_score;
  return std::max(0, innings_score(innings));
}

// False only when both the third and the fourth innings are marked not batted.
bool four_innings_in_play() {
  return !(static_cast<uint16_t>(g.game_score[2]) == SCORE_NOT_BATTED &&
           static_cast<uint16_t>(g.game_score[3]) == SCORE_NOT_BATTED);
}

} // namespace

// The side word is flipped with ~ for each odd innings and, under the follow-on, once more from
// innings 2. With bat_first 0 and no follow-on, innings 0..3 go team1, team2, team1, team2; with
// the follow-on, innings 2 goes to team2, so the side that batted second bats again.
uint8_t bat_teamnum(const int innings) {
  int16_t w = g.bat_first;
  if (innings >= 2 && g.follow_on) w = static_cast<int16_t>(~w);
  if (innings & 1) w = static_cast<int16_t>(~w);
  return w == 0 ? g.team1 : g.team2;
}

uint8_t bowl_teamnum(const int innings) { return bat_teamnum(innings) == g.team1 ? g.team2 : g.team1; }

// Positive when the batting side trails: team1 on 200 and team2 on 150, with team2 batting in
// innings 1, gives 50.
int32_t runs_in_lead() {
  const int last = current_innings_index();
  int32_t team1_runs = 0;
  int32_t other_runs = 0;
  for (int i = 0; i <= last; ++i) {
    if (bat_teamnum(i) == g.team1)
      team1_runs += runs_for_sum(i);
    else
      other_runs += runs_for_sum(i);
  }
  return bat_teamnum(last) == g.team1 ? other_runs - team1_runs : team1_runs - other_runs;
}

// Unlike runs_in_lead this sums raw scores, with no abandoned-score substitute.
int32_t team_runs(const int team) {
  const int last = current_innings_index();
  int32_t runs = 0;
  for (int i = 0; i <= last; ++i)
    if (bat_teamnum(i) == team) runs += std::max(0, innings_score(i));
  return runs;
}

// The opposite sign to runs_in_lead: positive when the batting side is ahead.
int32_t batting_team_lead() {
  const int inn = current_innings_index();
  return team_runs(bat_teamnum(inn)) - team_runs(bowl_teamnum(inn));
}

namespace {
// When no row matches, the last row is returned instead of null, so a miss cannot be told from a
// match in row CARD_ROWS - 1.
template <class Entry> Entry* find_by_player(Entry* const card, const int squad_index) {
  if (card == nullptr) return nullptr;
  for (int i = 0; i < CARD_ROWS; ++i)
    if (card[i].squad_index == squad_index) return &card[i];
  return &card[CARD_ROWS - 1];
}
template <class Entry> Entry* find_by_role(Entry* const card, const int role) {
  if (card == nullptr) return nullptr;
  for (int i = 0; i < CARD_ROWS; ++i)
    if (card[i].role == role) return &card[i];
  return &card[CARD_ROWS - 1];
}
} // namespace

BattingCardEntry* find_card_entry_by_player(BattingCardEntry* const card, const int squad_index) {
  return find_by_player(card, squad_index);
}
BowlingCardEntry* find_card_entry_by_player(BowlingCardEntry* const card, const int squad_index) {
  return find_by_player(card, squad_index);
}
BattingCardEntry* find_card_entry_by_role(BattingCardEntry* const card, const int role) {
  return find_by_role(card, role);
}
BowlingCardEntry* find_card_entry_by_role(BowlingCardEntry* const card, const int role) {
  return find_by_role(card, role);
}
// These search the current innings' cards.
BowlingCardEntry* find_bowler_entry(const int squad_index) {
  return find_by_player(current_bowling_card, squad_index);
}
BattingCardEntry* find_batting_entry(const int role) { return find_by_role(current_batting_card, role); }
BowlingCardEntry* find_bowling_entry(const int role) { return find_by_role(current_bowling_card, role); }

namespace {
// Home sides by ground 0..21; -1 fills a row.
constexpr int8_t HOME_TEAMS[][2] = {
    {0, 14}, {0, 14}, {0, 14}, {0, 14}, {0, 14}, {1, -1}, {2, 13}, {2, 13},  {2, 13},  {2, 13},  {3, -1},
    {3, -1}, {5, 15}, {5, 15}, {6, -1}, {7, 16}, {7, 16}, {9, -1}, {10, 18}, {10, 18}, {11, -1}, {-1, -1},
};
static_assert(std::size(HOME_TEAMS) == GROUND_COUNT, "home teams for every ground");
} // namespace

// Rejecting a negative team keeps the -1 fillers of HOME_TEAMS from ever matching.
int is_home_ground(const int team, const int ground) {
  if (ground < 0 || ground >= GROUND_COUNT || team < 0) return 0;
  return HOME_TEAMS[ground][0] == team || HOME_TEAMS[ground][1] == team ? 1 : 0;
}

int is_home_ground_incl_special(const int team, const int ground) {
  // Teams 12, 17 and 19 also count grounds 0..4 as home.
  if ((team == 12 || team == 17 || team == 19) && ground >= 0 && ground <= 4) return 1;
  return is_home_ground(team, ground);
}

void who_won_the_match(MatchResult* const r) {
  if (r == nullptr) return;
  *r = MatchResult{MATCH_UNFIGUREOUTABLE, -1, -1, WON_NONE, 0, 0, 0};
  if (!g.match_finished) {
    r->match_result = MATCH_NOT_FINISHED;
    return;
  }
  // Abandonment is tested before a draw, so a match marked both reads as abandoned.
  if (g.game_score[0] < 0) {
    r->match_result = MATCH_ABANDONED;
    return;
  }
  if (g.game_wickets[0] < 0) {
    r->match_result = MATCH_DRAWN;
    return;
  }
  const bool four = four_innings_in_play();
  const int first = g.bat_first == 0 ? g.team1 : g.team2;
  const int second = first == g.team1 ? g.team2 : g.team1;
  const int s0 = innings_score(0), s1 = innings_score(1), s2 = innings_score(2), s3 = innings_score(3);
  // The margin is taken from the side that batted first. Under the follow-on it is turned round to
  // the second side: with 400 and 150, then 300 and 60, d = 240 - 250 = -10, so the first side
  // wins by 10.
  int d = s0 - s1;
  int favoured = first;
  if (four) {
    if (!g.follow_on) {
      d += s2 - s3;
    } else {
      d = (s2 - s3) - d;
      favoured = second;
    }
  }
  const int other = favoured == first ? second : first;
  // A positive margin means the favoured side wins by d runs. A negative one with a fourth innings
  // that scored nothing is still a win by more points, with the fifth value 1. Otherwise the
  // chasing side wins, with 10 minus the current innings' wickets as the last value.
  if (d > 0) {
    *r = MatchResult{MATCH_WON, favoured, other, WON_BY_MORE_POINTS, 0, d, 0};
  } else if (d < 0 && four && s3 == 0) {
    *r = MatchResult{MATCH_WON, other, favoured, WON_BY_MORE_POINTS, 1, -d, 0};
  } else if (d < 0) {
    *r = MatchResult{MATCH_WON,
                     other,
                     favoured,
                     WON_BY_BEAT_FIRST_AT_BAT,
                     0,
                     -d,
                     10 - g.game_wickets[current_innings_index()]};
  } else if (four) {
    // A level margin is a tie only in a four-innings match; a level two-innings match goes to the
    // early scores, then to wickets.
    r->match_result = MATCH_TIED;
  } else if (g.game_wickets[0] == g.game_wickets[1]) {
    // Equal early scores favour the side that batted first.
    const int winner = g.early_score[0] >= g.early_score[1] ? first : second;
    *r = MatchResult{MATCH_WON, winner, winner == first ? second : first, WON_BY_EARLY_RUN_RATE, 0, 0, 0};
  } else {
    // The second side wins when it lost as few wickets as the first side, or fewer.
    const int winner = g.game_wickets[1] <= g.game_wickets[0] ? second : first;
    *r = MatchResult{MATCH_WON, winner, winner == first ? second : first, WON_BY_LOSING_FEWER_WICKETS, 0,
                     0,         0};
  }
}

// Walks the matches played so far, counting +1 for each team2 win and -1 for each team1 win. The
// sign of the count names the leader, and -1 means level.
int test_series_leader() {
  int count = 0;
  const int played = std::min<int>(g.match, sizeof g.fixture_winner);
  for (int i = 0; i < played; ++i) {
    if (g.fixture_winner[i] == g.team2) ++count;
    if (g.fixture_winner[i] == g.team1) --count;
  }
  if (count < 0) return g.team1;
  if (count > 0) return g.team2;
  return -1;
}

int tests_won(const int team) {
  int won = 0;
  const int n = std::min<int>(g.num_tests, sizeof g.fixture_winner);
  for (int i = 0; i < n; ++i)
    if (g.fixture_winner[i] == team) ++won;
  return won;
}

// The pair may be listed in either order; each fixture between the two that team_a won scores 2.
int series_points(const int team_a, const int team_b) {
  int points = 0;
  const int n = std::min<int>(g.fixture_count, sizeof g.fixture_winner);
  for (int i = 0; i < n; ++i) {
    const uint8_t* const t = g.fixture_teams[i];
    const bool pair = (t[0] == team_a && t[1] == team_b) || (t[0] == team_b && t[1] == team_a);
    if (pair && g.fixture_winner[i] == team_a) points += 2;
  }
  return points;
}

namespace {

// The -1 fields mark that nothing has been chosen yet, so any real value of 0 or more replaces
// them.
struct Pick {
  int innings = -1; // card of this innings
  int row = -1;
  int value = -1;
};

// A row counts as a bowler only once balls_overs is non-zero, so a row with no balls bowled never
// wins on zero wickets.
bool bowled(const BowlingCardEntry& e) { return e.balls_overs != 0; }

void award_from(MatchSummaryAward* const award, const char* const name, const uint8_t kind,
                const int32_t value) {
  // The name is cut to fit the field and always ends in a terminator.
  std::snprintf(award->name, sizeof award->name, "%.*s", static_cast<int>(sizeof award->name - 1), name);
  award->kind = kind;
  award->value = value;
}

const char* batting_name(const Pick& p) { return card_player(g.batting_card[p.innings][p.row])->name; }
const char* bowling_name(const Pick& p) { return card_player(g.bowling_card[p.innings][p.row])->name; }

} // namespace

void calc_match_summary(MatchSummaryAward* const award) {
  if (award == nullptr) return;
  std::memset(award, 0, sizeof *award);
  // Outside human play the award stays zeroed.
  if (play_mode != PLAY_HUMAN) return;

  MatchResult result;
  who_won_the_match(&result);
  // With a known winner only that side's batting and bowling innings are searched; otherwise both
  // sides' are.
  const bool one_side = result.match_result == MATCH_WON && result.which_team_won >= 0;
  const int n = std::clamp<int>(g.num_innings, 1, INNINGS_MAX);
  // Innings batted and bowled by the side(s) considered, in innings order;
  // an innings not batted has no figures.
  int bat_innings[INNINGS_MAX], bowl_innings[INNINGS_MAX];
  int n_bat = 0, n_bowl = 0;
  for (int i = 0; i < n; ++i) {
    // Innings 0 is always kept; a later innings with a negative score has no figures.
    if (i > 0 && innings_score(i) < 0) continue;
    if (!one_side || bat_teamnum(i) == result.which_team_won) bat_innings[n_bat++] = i;
    if (!one_side || bowl_teamnum(i) == result.which_team_won) bowl_innings[n_bowl++] = i;
  }

  Pick top;
  for (int k = 0; k < n_bat; ++k)
    for (int row = 0; row < CARD_ROWS; ++row) {
      const int runs = g.batting_card[bat_innings[k]][row].runs;
      // The strict > keeps the first highest score in innings and row order, so a later equal
      // score does not replace it.
      if (runs > top.value) top = Pick{bat_innings[k], row, runs};
    }
  Pick best;
  for (int k = 0; k < n_bowl; ++k)
    for (int row = 0; row < CARD_ROWS; ++row) {
      const BowlingCardEntry& e = g.bowling_card[bowl_innings[k]][row];
      if (bowled(e) && e.wickets > best.value) best = Pick{bowl_innings[k], row, e.wickets};
    }
  // Clamping turns an empty pick's -1 into 0 for the threshold tests.
  const int top_runs = std::max(top.value, 0);
  const int best_wickets = std::max(best.value, 0);

  // In a limited match: 100 runs wins first, then 4 wickets, then the batsman if he made over 39,
  // nobody took a wicket or no bowler exists; otherwise the bowler. For example 35 runs against 2
  // wickets gives the bowler the award with value 2.
  if (!match_is_unlimited()) {
    if (top.innings >= 0 && top_runs >= 100) return award_from(award, batting_name(top), 0, top_runs);
    if (best.innings >= 0 && best_wickets >= 4) return award_from(award, bowling_name(best), 1, best_wickets);
    if (top.innings >= 0 && (top_runs > 39 || best_wickets == 0 || best.innings < 0))
      return award_from(award, batting_name(top), 0, top_runs);
    if (best.innings >= 0) return award_from(award, bowling_name(best), 1, best_wickets);
    return;
  }

  // A hundred in each of a side's two innings at one card position.
  Pick twin;
  // Only two innings of the same side are paired, and the pair with the highest sum at one row is
  // kept.
  for (int k = 0; k + 1 < n_bat; ++k)
    for (int j = k + 1; j < n_bat; ++j) {
      if (bat_teamnum(bat_innings[k]) != bat_teamnum(bat_innings[j])) continue;
      for (int row = 0; row < CARD_ROWS; ++row) {
        const int a = g.batting_card[bat_innings[k]][row].runs;
        const int b = g.batting_card[bat_innings[j]][row].runs;
        if (a >= 100 && b >= 100 && a + b > twin.value) twin = Pick{bat_innings[k], row, a + b};
      }
    }

  // The match bowler: the first card position, valued at his wickets over the
  // side's bowling innings, is replaced by anyone whose wickets in one
  // innings, doubled, exceed the value held.
  Pick match_bowler;
  if (n_bowl > 0) {
    const int first = bowl_innings[0];
    if (bowled(g.bowling_card[first][0])) {
      int total = 0;
      for (int k = 0; k < n_bowl; ++k)
        if (bowl_teamnum(bowl_innings[k]) == bowl_teamnum(first))
          total += g.bowling_card[bowl_innings[k]][0].wickets;
      match_bowler = Pick{first, 0, total};
    }
    for (int k = 0; k < n_bowl; ++k)
      for (int row = k == 0 ? 1 : 0; row < CARD_ROWS; ++row) {
        const BowlingCardEntry& e = g.bowling_card[bowl_innings[k]][row];
        // A single innings' wickets, doubled, are tested against the held value, but the undoubled
        // count is stored: a held 5 falls to 3 wickets (6 > 5), and 2 wickets (4 > 3) can then
        // replace that.
        if (bowled(e) && e.wickets * 2 > std::max(match_bowler.value, 0))
          match_bowler = Pick{bowl_innings[k], row, e.wickets};
      }
  }

  // Unlimited matches run their own ladder: 300 runs, 10 wickets, 200 runs, twin hundreds, 7
  // wickets, a match bowler on 10 or more, 100 runs, any match bowler, then the top scorer.
  if (top.innings >= 0 && top_runs >= 300) return award_from(award, batting_name(top), 0, top_runs);
  if (best.innings >= 0 && best_wickets >= 10) return award_from(award, bowling_name(best), 1, best_wickets);
  if (top.innings >= 0 && top_runs >= 200) return award_from(award, batting_name(top), 0, top_runs);
  if (twin.innings >= 0) return award_from(award, batting_name(twin), 0, twin.value);
  if (best.innings >= 0 && best_wickets >= 7) return award_from(award, bowling_name(best), 1, best_wickets);
  if (match_bowler.innings >= 0 && match_bowler.value >= 10)
    return award_from(award, bowling_name(match_bowler), 1, match_bowler.value);
  if (top.innings >= 0 && top_runs >= 100) return award_from(award, batting_name(top), 0, top_runs);
  if (match_bowler.innings >= 0) return award_from(award, bowling_name(match_bowler), 1, match_bowler.value);
  // With no batting pick either, the award stays zeroed.
  if (top.innings >= 0) award_from(award, batting_name(top), 0, top_runs);
}
