// The Test series and the four competitions: the next fixture, the stage
// advances, the standings and the unlocks.
#include "match/competition.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "frontend/menu_manager.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>

// standings_order lists team numbers in rank order once build_group_standings has sorted it, with
// TEAM_NONE after the last team. The played, won and points arrays are indexed by team number, not
// by rank.
uint8_t standings_order[STANDINGS_MAX];
uint8_t standings_played[STANDINGS_MAX];
uint8_t standings_won[STANDINGS_MAX];
int32_t standings_points[STANDINGS_MAX];
// The side that took the last series or competition. go_to_winner sets -1 when the winner is not a
// valid team.
int32_t champion_team = -1;
// play_next_match calls this to play the current fixture. A return of 0 counts as a match quit
// unfinished: nothing is recorded and g.match does not move.
int (*competition_play_fixture)() = play_game;

namespace {

// Grounds per host country, rows by country index.
constexpr int8_t GROUNDS_0[] = {0, 1, 2, 3, 4};
constexpr int8_t GROUNDS_1[] = {5};
constexpr int8_t GROUNDS_2[] = {6, 7, 8, 9};
constexpr int8_t GROUNDS_3[] = {10, 11};
constexpr int8_t GROUNDS_5[] = {12, 13};
constexpr int8_t GROUNDS_6[] = {14};
constexpr int8_t GROUNDS_7[] = {15, 16};
constexpr int8_t GROUNDS_9[] = {17};
constexpr int8_t GROUNDS_10[] = {18, 19};
constexpr int8_t GROUNDS_11[] = {20};
constexpr int8_t GROUNDS_13[] = {21};
// Each entry pairs a ground list with its length, and the two must agree. Countries with {nullptr,
// 0} have no grounds of their own, and draw_host_ground uses row 0 for them.
constexpr HostGrounds HOST_GROUNDS[] = {
    {GROUNDS_0, 5},  {GROUNDS_1, 1},  {GROUNDS_2, 4}, {GROUNDS_3, 2},  {nullptr, 0},
    {GROUNDS_5, 2},  {GROUNDS_6, 1},  {GROUNDS_7, 2}, {nullptr, 0},    {GROUNDS_9, 1},
    {GROUNDS_10, 2}, {GROUNDS_11, 1}, {nullptr, 0},   {GROUNDS_13, 1},
};

// Super Six pairings of qualifier slots and their grounds.
constexpr uint8_t SUPER_SIX_PAIRS[9][2] = {{1, 4}, {0, 3}, {2, 5}, {1, 3}, {2, 4},
                                           {0, 5}, {2, 3}, {1, 5}, {0, 4}};
// Entry n is the ground of pairing n. The pairs index the qualifier slots, 0-2 from group 0 and
// 3-5 from group 1. The nine pairs are every cross-group match, so each qualifier meets each of
// the other group's three once.
constexpr uint8_t SUPER_SIX_GROUNDS[9] = {8, 9, 7, 6, 8, 9, 8, 9, 7};
constexpr int WC_SEMI_GROUND_1 = 9;
constexpr int WC_SEMI_GROUND_2 = 7;

// Fixtures a stage can hold, by mode and stage; 0 for a stage that plays none.
int stage_fixtures_max(const int mode, const int stage) {
  // repair_competition_state uses these caps to clip fixture_count. A finished stage or an unknown
  // mode gets 0.
  switch (mode) {
  case TMNT_TESTSERIES:
    return stage == TS_RUNNING ? 5 : 0;
  case TMNT_KNOCKOUT:
    return stage == KO_QUARTER_FINALS ? 4 : stage == KO_SEMI_FINALS ? 2 : stage == KO_FINAL ? 1 : 0;
  case TMNT_WORLDCUP:
    return stage == WC_GROUPS        ? 30
           : stage == WC_SUPER_SIX   ? 9
           : stage == WC_SEMI_FINALS ? 2
           : stage == WC_FINAL       ? 1
                                     : 0;
  case TMNT_WORLDSERIES:
    return stage == WS_ROUND_ROBIN ? 20 : stage == WS_FINALS ? 3 : 0;
  case TMNT_SHARJAH:
    return stage == SH_TABLE ? 6 : stage == SH_FINAL ? 1 : 0;
  default:
    return 0;
  }
}

// The stage at which a finished competition rests. It is the upper bound that
// repair_competition_state holds tmnt_stage to; an unknown mode gives 0.
int last_stage(const int mode) {
  switch (mode) {
  case TMNT_TESTSERIES:
    return TS_OVER;
  case TMNT_KNOCKOUT:
    return KO_OVER;
  case TMNT_WORLDCUP:
    return WC_OVER;
  case TMNT_WORLDSERIES:
    return WS_OVER;
  case TMNT_SHARJAH:
    return SH_OVER;
  default:
    return 0;
  }
}

// Team numbers are 0 .. TEAM_COUNT - 1. TEAM_NONE and FIXTURE_DRAWN fail this test.
bool valid_team(const int team) { return team >= 0 && team < TEAM_COUNT; }

// Stamps the fixture with the current mode and marks it unplayed. Team numbers are narrowed to a
// byte, so callers pass only team numbers or TEAM_NONE.
void set_fixture(const int n, const int team_a, const int team_b, const int ground) {
  g.fixture_teams[n][0] = static_cast<uint8_t>(team_a);
  g.fixture_teams[n][1] = static_cast<uint8_t>(team_b);
  g.fixture_ground[n] = static_cast<uint8_t>(ground);
  g.fixture_kind[n] = static_cast<uint8_t>(g.tmnt_mode);
  g.fixture_winner[n] = TEAM_NONE;
}

// A new stage: its fixtures start unplayed and the run-rate tallies afresh.
void begin_stage(const int fixtures) {
  // The next stage is the current one plus one. Callers run this while tmnt_stage still names the
  // stage just finished, and the stage values must follow play order.
  g.tmnt_stage = static_cast<uint16_t>(g.tmnt_stage + 1);
  g.match = 0;
  g.fixture_count = static_cast<uint8_t>(fixtures);
  // memset fills every byte with TEAM_NONE. That works because each winner is a single byte, and
  // it wipes the results of the stage just finished.
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  // Slots past the new count lose their teams, so standings and repair see no leftovers from the
  // last stage.
  for (int n = fixtures; n < FIXTURES_MAX; ++n) g.fixture_teams[n][0] = g.fixture_teams[n][1] = TEAM_NONE;
}

// The stage is over: nothing more to play; the last results stay on show.
void end_competition() {
  // Unlike begin_stage, this leaves fixture_winner alone, so the results stay on show.
  g.tmnt_stage = static_cast<uint16_t>(last_stage(g.tmnt_mode));
  g.match = 0;
  g.fixture_count = 0;
  for (auto& teams : g.fixture_teams) teams[0] = teams[1] = TEAM_NONE;
}

// Reached from play_next_match once g.match has passed the last fixture. It builds the next
// stage's fixtures from the stage just played, and always ends by zeroing the run-rate tallies.
void advance_stage() {
  switch (g.tmnt_mode) {
  case TMNT_TESTSERIES:
    // A Test series has a single stage of play, so it goes straight to its end.
    g.match = 0;
    g.tmnt_stage = TS_OVER;
    break;
  case TMNT_KNOCKOUT:
    if (g.tmnt_stage == KO_QUARTER_FINALS) {
      // The winners are copied out first because begin_stage clears fixture_winner.
      uint8_t w[4];
      for (int i = 0; i < 4; ++i) w[i] = g.fixture_winner[i];
      for (int i = 0; i < 4; ++i) g.competition_teams[i] = g.knockout_semi_finalists[i] = w[i];
      begin_stage(2);
      // The semi-finals pair quarter-final winners 0 with 1 and 2 with 3.
      set_fixture(0, w[0], w[1], GROUND_DHAKA);
      set_fixture(1, w[2], w[3], GROUND_DHAKA);
    } else if (g.tmnt_stage == KO_SEMI_FINALS) {
      // Stored before begin_stage wipes the winners they come from.
      g.knockout_finalists[0] = g.fixture_winner[0];
      g.knockout_finalists[1] = g.fixture_winner[1];
      begin_stage(1);
      set_fixture(0, g.knockout_finalists[0], g.knockout_finalists[1], GROUND_DHAKA);
    } else {
      end_competition();
    }
    break;
  case TMNT_WORLDCUP:
    if (g.tmnt_stage == WC_GROUPS) {
      uint8_t qualified[6];
      uint8_t points[6];
      for (int group = 0; group < 2; ++group) {
        build_group_standings(group);
        // Each call rebuilds standings_order, so each group's top three are copied out at once:
        // qualified[0..2] from group 0 and [3..5] from group 1.
        for (int i = 0; i < 3; ++i) qualified[3 * group + i] = standings_order[i];
      }
      // Each qualifier carries 2 points for each group win over another
      // qualifier of its group.
      for (int q = 0; q < 6; ++q) {
        // Qualifiers q and o share a group exactly when they share q / 3. For q = 4 the inner loop
        // visits slots 3 and 5.
        const int group = q / 3;
        int carried = 0;
        for (int o = 3 * group; o < 3 * group + 3; ++o)
          if (o != q) carried += series_points(qualified[q], qualified[o]);
        points[q] = static_cast<uint8_t>(carried);
      }
      // Points carried from the groups replace every earlier tally. The qualifier list is cleared
      // in full so that only the six Super Six teams remain.
      std::memset(g.points, 0, sizeof g.points);
      std::memset(g.qualifiers, TEAM_NONE, sizeof g.qualifiers);
      for (int q = 0; q < 6; ++q) {
        g.qualifiers[q] = qualified[q];
        g.points[qualified[q]] = points[q];
      }
      // Nine fixtures are built from the cross-group pairs at their set grounds.
      begin_stage(9);
      for (int n = 0; n < 9; ++n)
        set_fixture(n, qualified[SUPER_SIX_PAIRS[n][0]], qualified[SUPER_SIX_PAIRS[n][1]],
                    SUPER_SIX_GROUNDS[n]);
    } else if (g.tmnt_stage == WC_SUPER_SIX) {
      // Group 0 here means qualifier slots 0-5, the six Super Six teams, because tmnt_stage is no
      // longer WC_GROUPS.
      build_group_standings(0);
      uint8_t s[4];
      std::copy_n(standings_order, 4, s);
      begin_stage(2);
      // The top four go through, first playing fourth and second playing third.
      set_fixture(0, s[0], s[3], WC_SEMI_GROUND_1);
      set_fixture(1, s[1], s[2], WC_SEMI_GROUND_2);
    } else if (g.tmnt_stage == WC_SEMI_FINALS) {
      // Read before begin_stage clears fixture_winner.
      const uint8_t a = g.fixture_winner[0];
      const uint8_t b = g.fixture_winner[1];
      begin_stage(1);
      set_fixture(0, a, b, GROUND_LORDS);
    } else {
      end_competition();
    }
    break;
  case TMNT_WORLDSERIES:
    // The top two of the round robin become the fixed pair for every final.
    if (g.tmnt_stage == WS_ROUND_ROBIN) {
      build_group_standings(0);
      g.team1 = standings_order[0];
      g.team2 = standings_order[1];
      // build_series_fixtures reads the count of 3 that begin_stage has just set.
      begin_stage(3);
      build_series_fixtures();
    } else {
      end_competition();
    }
    break;
  case TMNT_SHARJAH:
    if (g.tmnt_stage == SH_TABLE) {
      // The final sets the table's top two rows by wins against each other.
      const int leader = sharjah_leader();
      const int second = sharjah_second();
      begin_stage(1);
      set_fixture(0, g.sharjah_table[leader].team, g.sharjah_table[second].team, GROUND_SHARJAH);
    } else {
      end_competition();
    }
    break;
  default:
    break;
  }
  // Every change of stage, including an end, starts the run-rate tallies afresh.
  std::memset(g.run_rate_runs, 0, sizeof g.run_rate_runs);
  std::memset(g.run_rate_overs, 0, sizeof g.run_rate_overs);
}

// The list whose standings the stage keeps (its teams' places index the
// run-rate tallies): the qualifier slots, or the Sharjah table's rows.
int standings_source(const int group, uint8_t* const list) {
  // A Sharjah table stage ranks the four table rows.
  if (g.tmnt_mode == TMNT_SHARJAH) {
    for (int r = 0; r < 4; ++r) list[r] = g.sharjah_table[r].team;
    return 4;
  }
  int first = 0;
  int n = g.group_size;
  if (g.tmnt_mode == TMNT_WORLDCUP) {
    n = 6;
    // In the group stage, group 0 is slots 0-5 of the qualifiers and group 1 is slots 6-11. Later
    // stages use slots 0-5.
    first = g.tmnt_stage == WC_GROUPS ? 6 * std::clamp(group, 0, 1) : 0;
  }
  // The clamp keeps the copy within the 12-entry buffers that callers pass in.
  n = std::clamp(n, 0, 12 - first);
  for (int i = 0; i < n; ++i) list[i] = g.qualifiers[first + i];
  return n;
}

// The run-rate slot of a team in the current stage's list; -1 for none.
int run_rate_slot(const int team) {
  uint8_t list[12];
  // During the World Cup groups a team's slot is its place among all twelve, so both groups tally
  // side by side without sharing a slot.
  if (g.tmnt_mode == TMNT_WORLDCUP && g.tmnt_stage == WC_GROUPS) {
    for (int i = 0; i < 12; ++i)
      if (g.qualifiers[i] == team) return i;
    return -1;
  }
  // In every other stage the slot is the team's place in the stage's single list.
  const int n = standings_source(0, list);
  for (int i = 0; i < n; ++i)
    if (list[i] == team) return i;
  return -1;
}

// Only these stages rank teams in a table, where run rate breaks ties on points.
bool table_stage() {
  return (g.tmnt_mode == TMNT_WORLDCUP && g.tmnt_stage <= WC_SUPER_SIX) ||
         (g.tmnt_mode == TMNT_WORLDSERIES && g.tmnt_stage == WS_ROUND_ROBIN) ||
         (g.tmnt_mode == TMNT_SHARJAH && g.tmnt_stage == SH_TABLE);
}

// Adds the match's runs and overs to each side's tally: an innings that
// ended all out counts the full allotted overs.
void tally_run_rates() {
  // Unlimited matches have no overs to rate, so only limited-overs matches of table stages are
  // tallied.
  if (!table_stage() || match_is_unlimited()) return;
  for (int inn = 0; inn < 2; ++inn) {
    const int team = bat_teamnum(inn);
    const int slot = run_rate_slot(team);
    if (slot < 0 || slot >= 12) continue;
    const int runs = innings_score(inn);
    // A negative score is an innings that never took place.
    if (runs < 0) continue;
    // For example, a side all out after 38 overs of a 50-over match is charged all 50.
    const int overs = innings_wickets(inn) >= 10 ? static_cast<uint16_t>(g.tmnt_overs) : g.game_overs[inn];
    g.run_rate_runs[slot] += runs;
    g.run_rate_overs[slot] += std::max(overs, 0);
  }
}

// Copies the scores of the fixture just played into history row n. The caller passes only n < 9.
void record_history(const int n) {
  for (int inn = 0; inn < 4; ++inn) {
    g.history_score[n][inn] = g.game_score[inn];
    g.history_wickets[n][inn] = g.game_wickets[inn];
    g.history_declared[n][inn] = g.declared[inn];
  }
  g.history_bat_first[n] = g.bat_first;
  g.history_follow_on[n] = g.follow_on;
  g.history_early_score[n][0] = g.early_score[0];
  g.history_early_score[n][1] = g.early_score[1];
}

// Turns a won flag from 0 to 1 and hands its code to the winner pages; a
// flag opened for this run only (2) is left alone.
void award_flag(uint8_t& flag, const int code) {
  // A flag already at 1 or 2 neither changes nor queues another announcement.
  if (flag != 0) return;
  flag = 1;
  MenuMgr()->SetPendingUnlock(code);
}

// Any one of the five cheats is enough to withhold every unlock.
bool cheats_on() {
  const CheatToggles& c = theGAME()->cheats;
  return c.super_batsman || c.bouncy_ball || c.big_bat || c.fat_fielders || c.butter_fingers;
}

void award_unlocks(const int winner_side, const int fixture) {
  // Unlocks need skill level 1 or 2, no cheats and no autoplay in the match.
  if (skill_level != 1 && skill_level != 2) return;
  if (cheats_on() || g.autoplay_used != 0) return;
  // A controller of 0 or more is a human. Only a match of a human against the CPU that the human
  // side won counts. A result of -1 never matches a side.
  const bool human1 = g.team_controller[0] >= 0;
  const bool human2 = g.team_controller[1] >= 0;
  if (human1 == human2) return;
  if (winner_side != (human1 ? 0 : 1)) return;
  switch (g.tmnt_mode) {
  case TMNT_TESTSERIES: {
    // Only a 3- or 5-Test series at skill level 2 qualifies.
    if (skill_level != 2 || (g.num_tests != 3 && g.num_tests != 5)) return;
    const int needed = g.num_tests == 5 ? 3 : 2;
    // lead is the team1 wins minus the team2 wins over the fixtures played so far.
    int lead = 0;
    for (int i = 0; i <= fixture; ++i) {
      if (g.fixture_winner[i] == g.team1) ++lead;
      if (g.fixture_winner[i] == g.team2) --lead;
    }
    // The test is on the margin, not the number of wins. In 5 Tests, 3-0 gives lead 3 and earns
    // the flag, while 3-1 gives lead 2 and does not. The opponent must also be team 0.
    if ((lead == needed && human1 && g.team2 == 0) || (lead == -needed && human2 && g.team1 == 0))
      award_flag(FE_SETTINGS.beataustralia, UNLOCK_BEAT_AUSTRALIA);
    break;
  }
  case TMNT_KNOCKOUT:
    if (g.tmnt_stage == KO_FINAL) award_flag(FE_SETTINGS.wonknockout, UNLOCK_KNOCKOUT);
    break;
  case TMNT_WORLDCUP:
    if (g.tmnt_stage == WC_FINAL) award_flag(FE_SETTINGS.wonworldcup, UNLOCK_WORLD_CUP);
    break;
  case TMNT_WORLDSERIES:
    // The World Series finals unlock comes from winning fixture 1 after also winning fixture 0, or
    // from winning the deciding fixture 2.
    if (g.tmnt_stage == WS_FINALS &&
        ((fixture == 1 && g.fixture_winner[0] == g.fixture_winner[1]) || fixture == 2))
      award_flag(FE_SETTINGS.wonworldseries, UNLOCK_WORLD_SERIES);
    break;
  case TMNT_SHARJAH:
    if (g.tmnt_stage == SH_FINAL) {
      award_flag(FE_SETTINGS.wonsharjah, UNLOCK_SHARJAH);
      // Winning Sharjah also keeps the World Cup open, without taking the
      // Sharjah announcement's place.
      if (FE_SETTINGS.wonworldcup == 0) FE_SETTINGS.wonworldcup = 1;
    }
    break;
  default:
    break;
  }
}

// Records the champion, then opens that winner page.
void go_to_winner(const char* const page, const int team) {
  champion_team = valid_team(team) ? team : -1;
  MenuMgr()->GoToScreen(page, 0);
}

// The series or competition is decided by the fixture just played (g.match
// already counts it); returns false when it goes on.
bool check_decided() {
  // Runs after play_next_match has set g.match one past the fixture played.
  switch (g.tmnt_mode) {
  case TMNT_TESTSERIES:
    // Once decided, g.match is pushed one further, past num_tests.
    if (g.match < g.num_tests) return false;
    g.match = static_cast<uint8_t>(g.match + 1);
    // A level series stays with the second side, the holder.
    champion_team = g.series_wins[0] > g.series_wins[1] ? g.team1 : g.team2;
    return true;
  case TMNT_KNOCKOUT:
    if (g.tmnt_stage != KO_FINAL) return false;
    go_to_winner("KNOCKOUTWINNER", g.fixture_winner[0]);
    return true;
  case TMNT_WORLDCUP:
    if (g.tmnt_stage != WC_FINAL) return false;
    go_to_winner("WORLDCUPWINNER", g.fixture_winner[0]);
    return true;
  case TMNT_SHARJAH:
    if (g.tmnt_stage != SH_FINAL) return false;
    go_to_winner("SHARJAHWINNER", g.fixture_winner[0]);
    return true;
  case TMNT_WORLDSERIES:
    if (g.tmnt_stage != WS_FINALS) return false;
    // The finals are best of three. Two wins by the same side end them early, and g.match jumps by
    // 2 to 4.
    if (g.match == 2 && g.fixture_winner[0] == g.fixture_winner[1] && g.fixture_winner[0] != TEAM_NONE) {
      g.match = static_cast<uint8_t>(g.match + 2);
      trace("winners[0] == winners[1]");
      go_to_winner("WORLDSERIESWINNER", g.fixture_winner[1]);
      return true;
    }
    // After the third final, that fixture's winner takes the series.
    if (g.match >= 3) {
      g.match = static_cast<uint8_t>(g.match + 1);
      trace("case 2 : winner : ");
      go_to_winner("WORLDSERIESWINNER", g.fixture_winner[2]);
      return true;
    }
    return false;
  default:
    return false;
  }
}

} // namespace

HostGrounds host_grounds(const int country) {
  // A country outside the table gets an empty row rather than an out-of-range read.
  if (country < 0 || country >= static_cast<int>(std::size(HOST_GROUNDS))) return {nullptr, 0};
  return HOST_GROUNDS[country];
}

int draw_host_ground(const int country) {
  HostGrounds row = host_grounds(country);
  // Countries with no grounds of their own draw from row 0. For example, country 2 draws one of
  // grounds 6 to 9.
  if (row.count == 0) row = HOST_GROUNDS[0];
  return row.ground[crt_rand() % row.count];
}

void start_test_series() {
  // Only the mode is set here. The TESTSERIES page takes the series from there.
  g.tmnt_mode = TMNT_TESTSERIES;
  MenuMgr()->GoToScreen("TESTSERIES", 0);
}

namespace {
void start_two_innings_event(const uint16_t mode) {
  // The shared setup of the two-innings events: coloured kit, three match days, conditions not yet
  // chosen, no floodlights, and play from stage 0.
  g.kit_style = KIT_COLOURED;
  g.tmnt_mode = mode;
  g.num_innings = 2;
  g.match_days = 3;
  g.conditions_set = 0;
  g.floodlit = 0;
  g.tmnt_stage = 0;
}
} // namespace

void start_knockout_tournament() {
  start_two_innings_event(TMNT_KNOCKOUT);
  MenuMgr()->GoToScreen("KNOCKOUT", 0);
}

void start_sharjah_tournament() {
  start_two_innings_event(TMNT_SHARJAH);
  MenuMgr()->GoToScreen("SHARJAH", 0);
}

void show_world_cup_stage() {
  static const char* const PAGES[] = {"WORLDCUP", "WORLDCUPSUPER6", "WORLDCUPSEMIFINAL", "WORLDCUPFINAL"};
  // The page is chosen by the stage's position in PAGES. A stage past the fourth opens no page.
  if (g.tmnt_stage < std::size(PAGES)) MenuMgr()->GoToScreen(PAGES[g.tmnt_stage], 0);
}

void show_world_series_stage() {
  if (g.tmnt_stage == WS_ROUND_ROBIN)
    MenuMgr()->GoToScreen("WORLDSERIES", 0);
  else if (g.tmnt_stage == WS_FINALS)
    MenuMgr()->GoToScreen("WORLDSERIESFINAL", 0);
}

// Returns 0 when team1's side won, 1 when team2's side won, and -1 when there is no winner.
int fixture_winner_side() {
  const bool limited = !match_is_unlimited();
  // An unplayed first innings means the match was quit before a ball was bowled.
  if (static_cast<uint16_t>(g.game_score[0]) == SCORE_NOT_BATTED) {
    // The match was quit before a ball: a limited match is lost by the side
    // that quit, an unlimited one has no winner.
    if (!limited) return -1;
    // The side that quit is the human one. If both sides are human, the second test wins and side
    // 0 takes the match. If neither is human, a coin toss decides.
    int side = crt_rand() & 1;
    if (g.team_controller[0] >= 0) side = 1;
    if (g.team_controller[1] >= 0) side = 0;
    return side;
  }
  if (g.game_wickets[0] < 0) return -1;       // the days ran out
  // A nonzero bat_first means team2 batted first, which makes it side 1.
  const int first = g.bat_first != 0 ? 1 : 0; // the side batting first
  const auto runs = [](const int inn) { return std::max(innings_score(inn), 0); };
  // With a follow-on the side batting first has innings 0 and 3, otherwise innings 0 and 2. For
  // example, 300 and 80 against 150 and 250 after a follow-on gives 380 to 400, a win for the side
  // that followed on.
  const int first_runs = runs(0) + runs(g.follow_on ? 3 : 2);
  const int second_runs = runs(1) + runs(g.follow_on ? 2 : 3);
  // Equal runs leave an unlimited match drawn. In a limited match, fewer first-innings wickets
  // wins.
  if (first_runs != second_runs) return first_runs > second_runs ? first : 1 - first;
  if (!limited) return -1;
  const int first_wickets = innings_wickets(0);
  const int second_wickets = innings_wickets(1);
  if (first_wickets != second_wickets) return first_wickets < second_wickets ? first : 1 - first;
  // If wickets are also level, the larger early_score wins, and a tie there goes to the side
  // batting second.
  return g.early_score[0] > g.early_score[1] ? first : 1 - first;
}

void play_next_match() {
  // The saved state is clamped back into range first. A mode outside the competitions plays
  // nothing.
  repair_competition_state();
  if (!competition_state_usable()) return;
  // A fresh start takes the teams from the fixture list. A resumed match keeps its teams and
  // conditions.
  if (g.resume_state == RESUME_FRESH) {
    // With every fixture played, this call only sets up the next stage. The call after it plays
    // that stage's first fixture.
    if (g.match >= g.fixture_count) {
      advance_stage();
      return;
    }
    const uint8_t* const teams = g.fixture_teams[g.match];
    if (!valid_team(teams[0]) || !valid_team(teams[1]) || teams[0] == teams[1]) return; // nothing to play
    g.team1 = teams[0];
    g.team2 = teams[1];
    g.conditions_set = 0;
    g.floodlit = 0;
  }
  // Clamped so that a g.match pushed past the count never indexes out of range.
  const int fixture = std::min<int>(g.match, FIXTURES_MAX - 1);
  g.ground = std::min<int16_t>(g.fixture_ground[fixture], GROUND_COUNT - 1);
  // In the one-day events the controllers follow the human_team flags. A human team1 takes
  // controller 0, and a human team2 takes 1 if team1 is also human and 0 otherwise. A Test series
  // keeps the controllers it already has.
  if (g.tmnt_mode != TMNT_TESTSERIES) {
    const bool human1 = valid_team(g.team1) && g.human_team[g.team1] != 0;
    const bool human2 = valid_team(g.team2) && g.human_team[g.team2] != 0;
    g.team_controller[0] = human1 ? 0 : CONTROLLER_CPU;
    g.team_controller[1] = !human2 ? CONTROLLER_CPU : human1 ? 1 : 0;
  }
  const bool both_cpu = g.team_controller[0] < 0 && g.team_controller[1] < 0;
  // The match is hidden only when both sides are CPU and viewing CPU matches is off.
  g.view_match = both_cpu && g.view_cpu_matches == 0 ? 0 : 1;
  g.autoplay_used = 0;

  // On a quit, the one-day modes restore the previous fixture's pair so that the pages show the
  // last played match.
  if (competition_play_fixture() == 0) {
    if (g.tmnt_mode != TMNT_TESTSERIES) {
      if (g.match > 0) {
        g.team1 = g.fixture_teams[g.match - 1][0];
        g.team2 = g.fixture_teams[g.match - 1][1];
      }
      g.match_finished = 1;
    } else if (g.match > 0) {
      g.match_finished = 1;
    }
    return;
  }
  // Only the first nine fixtures have history rows.
  if (fixture < 9) record_history(fixture);

  const int side = fixture_winner_side();
  const int winner = side == 0 ? g.team1 : side == 1 ? g.team2 : -1;
  const int loser = side == 0 ? g.team2 : side == 1 ? g.team1 : -1;
  trace("MatchWinner is %d", side);
  trace("MatchWinner is %d", winner);
  trace("MatchLoser  is %d", loser);
  trace("G.Team1 : %d, G.Team2 : %d", g.team1, g.team2);
  if (side >= 0) g.series_wins[side] = static_cast<uint16_t>(g.series_wins[side] + 1);
  // A match with no winner is stored as TEAM_NONE.
  g.fixture_winner[fixture] = side >= 0 ? static_cast<uint8_t>(winner) : TEAM_NONE;
  tally_run_rates();

  // Sharjah table rows are found by team. A team with no row changes nothing, and only the trace
  // records it.
  if (side >= 0 && g.tmnt_mode == TMNT_SHARJAH && g.tmnt_stage == SH_TABLE) {
    const auto row_of = [](const int team) {
      for (auto& row : g.sharjah_table)
        if (row.team == team) return &row;
      return static_cast<SharjahRow*>(nullptr);
    };
    if (SharjahRow* const row = row_of(winner))
      ++row->won;
    else
      trace("Fubar Winner SH");
    if (SharjahRow* const row = row_of(loser))
      ++row->lost;
    else
      trace("Fubar Loser SH");
  }
  if (side >= 0 && g.tmnt_mode == TMNT_KNOCKOUT) {
    // The winners are also stored here as each tie is decided, not only when advance_stage runs.
    if (g.tmnt_stage == KO_QUARTER_FINALS && fixture < 4)
      g.knockout_semi_finalists[fixture] = static_cast<uint8_t>(winner);
    if (g.tmnt_stage == KO_SEMI_FINALS && fixture < 2)
      g.knockout_finalists[fixture] = static_cast<uint8_t>(winner);
  }

  // Cleared first, so a winner page shows only an unlock earned by this fixture.
  MenuMgr()->SetPendingUnlock(UNLOCK_NONE);
  award_unlocks(side, fixture);

  // Set from the fixture rather than incremented, so a resumed fixture is counted once.
  g.match = static_cast<uint8_t>(fixture + 1);
  for (int i = 0; i < 3; ++i) trace("Match %d : winner : %d", i, g.fixture_winner[i]);
  trace("g.match :        : %d", fixture);
  // Semi-final winners fill slots 5 and 6 of competition_teams.
  if (g.tmnt_mode == TMNT_WORLDCUP && g.tmnt_stage == WC_SEMI_FINALS && fixture < 2)
    g.competition_teams[5 + fixture] = g.fixture_winner[fixture];
  g.conditions_set = 0;

  // check_decided comes first in the test, so it always runs. Settings are saved after each
  // fixture except a first World Series final that left the finals undecided.
  if (check_decided() || g.tmnt_mode != TMNT_WORLDSERIES || g.tmnt_stage != WS_FINALS || g.match != 1) {
    save_settings_from_fe();
    g.autoplay_used = 0;
  }
}

// Returns 1 when team_a ranks above team_b, -1 when below, and 0 when level. Points are compared
// first, then run rate as runs × 16 / overs in integers. For example, 250 runs in 50 overs and 240
// in 48 both give 80 and stay level.
int compare_standings(const int team_a, const int team_b) {
  const int a = std::clamp(team_a, 0, STANDINGS_MAX - 1);
  const int b = std::clamp(team_b, 0, STANDINGS_MAX - 1);
  if (standings_points[a] != standings_points[b]) return standings_points[a] > standings_points[b] ? 1 : -1;
  const int slot_a = run_rate_slot(team_a);
  const int slot_b = run_rate_slot(team_b);
  // A team with no slot or no overs yet cannot be rated, so it ties on run rate.
  if (slot_a < 0 || slot_b < 0 || slot_a >= 12 || slot_b >= 12) return 0;
  if (g.run_rate_overs[slot_a] <= 0 || g.run_rate_overs[slot_b] <= 0) return 0;
  // The product is taken in 64 bits so large tallies cannot overflow.
  const int64_t rate_a = int64_t{g.run_rate_runs[slot_a]} * 16 / g.run_rate_overs[slot_a];
  const int64_t rate_b = int64_t{g.run_rate_runs[slot_b]} * 16 / g.run_rate_overs[slot_b];
  return rate_a == rate_b ? 0 : rate_a > rate_b ? 1 : -1;
}

void sort_standings(uint8_t* const list, const int count, int (*const comparator)(int, int)) {
  // An exchange sort: a team steps back while it ranks strictly above the one before it. Teams
  // that rank level keep their source order, and the result runs best first.
  int i = 1;
  while (i < count) {
    // i > 0 stops the backward walk at the head of the list.
    if (i > 0 && comparator(list[i], list[i - 1]) > 0) {
      std::swap(list[i], list[i - 1]);
      --i;
    } else {
      ++i;
    }
  }
}

int build_group_standings(const int group) {
  // All four arrays are reset, so earlier calls leave nothing behind.
  std::memset(standings_order, TEAM_NONE, sizeof standings_order);
  std::memset(standings_played, 0, sizeof standings_played);
  std::memset(standings_won, 0, sizeof standings_won);
  std::memset(standings_points, 0, sizeof standings_points);
  uint8_t list[12];
  int n = standings_source(group, list);
  // Teams outside the table are dropped rather than indexed.
  int kept = 0;
  // Only valid teams are kept, in source order.
  for (int i = 0; i < n; ++i)
    if (valid_team(list[i])) standings_order[kept++] = list[i];
  n = kept;
  const auto in_list = [n](const int team) {
    for (int i = 0; i < n; ++i)
      if (standings_order[i] == team) return true;
    return false;
  };
  // After the World Cup groups, tallies start from the points carried over.
  if (g.tmnt_mode == TMNT_WORLDCUP && g.tmnt_stage > WC_GROUPS)
    for (int i = 0; i < n; ++i) standings_points[standings_order[i]] = g.points[standings_order[i]];
  const int fixtures = std::min<int>(g.fixture_count, FIXTURES_MAX);
  // Each won fixture gives its winner 2 points and a win. Played goes up only for fixtures with a
  // winner in the list, so a fixture with no winner adds to no count.
  for (int f = 0; f < fixtures; ++f) {
    const int winner = g.fixture_winner[f];
    // The stage's fixtures may include teams from the other group, and the list check skips them.
    if (!valid_team(winner) || !in_list(winner)) continue;
    ++standings_won[winner];
    standings_points[winner] += 2;
    for (const int team : g.fixture_teams[f])
      if (valid_team(team) && in_list(team)) ++standings_played[team];
  }
  sort_standings(standings_order, n, compare_standings);
  return n;
}

void shuffle_teams(const int teams) {
  if (teams < 2) return;
  // Applies 32 random swaps among the first count teams. The count is capped at the array's size.
  const int count = std::min<int>(teams, sizeof g.competition_teams);
  for (int swap = 0; swap < 32; ++swap) {
    // Draws are 5 bits, and a draw at or above count is drawn again.
    int a = crt_rand() & 31;
    while (a >= count) a = crt_rand() & 31;
    int b = crt_rand() & 31;
    while (b >= count) b = crt_rand() & 31;
    std::swap(g.competition_teams[a], g.competition_teams[b]);
  }
}

void fill_identity(uint8_t* const list, const int count) {
  for (int i = 0; i < count; ++i) list[i] = static_cast<uint8_t>(i);
}

int sharjah_leader() {
  // The row with the most wins. Ties go to the earliest row because the comparison is strict.
  int best = 0;
  for (int r = 1; r < 4; ++r)
    if (g.sharjah_table[r].won > g.sharjah_table[best].won) best = r;
  return best;
}

int sharjah_second() {
  const int leader = sharjah_leader();
  // Starts from the first row that is not the leader, then takes the most wins among the other
  // rows, with ties to the earlier row.
  int best = leader == 0 ? 1 : 0;
  for (int r = best + 1; r < 4; ++r)
    if (r != leader && g.sharjah_table[r].won > g.sharjah_table[best].won) best = r;
  return best;
}

void build_series_fixtures() {
  // Every fixture pits team1 against team2 at a ground drawn from g.country. The series then
  // restarts at 0-0.
  const int n = std::min<int>(g.fixture_count, FIXTURES_MAX);
  for (int i = 0; i < n; ++i) set_fixture(i, g.team1, g.team2, draw_host_ground(g.country));
  g.series_wins[0] = g.series_wins[1] = 0;
  g.match = 0;
}

bool competition_state_usable() { return g.tmnt_mode >= TMNT_TESTSERIES && g.tmnt_mode <= TMNT_SHARJAH; }

int repair_competition_state() {
  // Returns how many fields were changed. A mode outside the competitions is left alone and gives
  // 0.
  if (!competition_state_usable()) return 0;
  int fixed = 0;
  // Assigns through a cast to the field's own type and counts only real changes.
  const auto fix = [&fixed](auto& field, const auto value) {
    if (field != value) {
      field = static_cast<std::remove_reference_t<decltype(field)>>(value);
      ++fixed;
    }
  };
  const int mode = g.tmnt_mode;
  // The stage is clipped first, because the fixture cap depends on it.
  if (g.tmnt_stage > last_stage(mode)) fix(g.tmnt_stage, last_stage(mode));
  const int max_fixtures = stage_fixtures_max(mode, g.tmnt_stage);
  if (g.fixture_count > max_fixtures) fix(g.fixture_count, max_fixtures);
  // g.match passes the count by at most 2 (a World Series won 2-0).
  if (g.match > g.fixture_count + 2) fix(g.match, g.fixture_count + 2);
  if (mode == TMNT_TESTSERIES && (g.num_tests < 1 || g.num_tests > 5))
    fix(g.num_tests, std::clamp<int>(g.num_tests, 1, 5));
  if (mode == TMNT_WORLDSERIES && g.group_size > 5) fix(g.group_size, 5);
  for (auto& teams : g.fixture_teams)
    for (uint8_t& team : teams)
      if (!valid_team(team) && team != TEAM_NONE) fix(team, TEAM_NONE);
  for (uint8_t& ground : g.fixture_ground)
    if (ground >= GROUND_COUNT) fix(ground, 0);
  for (uint8_t& winner : g.fixture_winner)
    if (!valid_team(winner) && winner != TEAM_NONE && winner != FIXTURE_DRAWN) fix(winner, TEAM_NONE);
  // Checks the first 21 competition teams and the first 13 qualifiers.
  for (uint8_t* const list : {g.competition_teams, g.qualifiers})
    for (int i = 0; i < (list == g.qualifiers ? 13 : 21); ++i)
      if (!valid_team(list[i]) && list[i] != TEAM_NONE) fix(list[i], TEAM_NONE);
  // No team can carry more than 2 points for each fixture slot.
  for (uint8_t& points : g.points)
    if (points > 2 * FIXTURES_MAX) fix(points, 0);
  for (SharjahRow& row : g.sharjah_table) {
    if (!valid_team(row.team)) fix(row.team, TEAM_NONE);
    if (row.won > 6) fix(row.won, 0);
    if (row.lost > 6) fix(row.lost, 0);
  }
  for (uint8_t* const list :
       {g.knockout_quarter_finalists, g.knockout_semi_finalists, g.knockout_finalists}) {
    const int n = list == g.knockout_quarter_finalists ? 8 : list == g.knockout_semi_finalists ? 4 : 2;
    for (int i = 0; i < n; ++i)
      if (!valid_team(list[i]) && list[i] != TEAM_NONE) fix(list[i], TEAM_NONE);
  }
  for (int i = 0; i < 12; ++i) {
    if (g.run_rate_overs[i] < 0) fix(g.run_rate_overs[i], 0);
    if (g.run_rate_runs[i] < 0) fix(g.run_rate_runs[i], 0);
  }
  // Invalid pair members fall back to team 0 so that later indexing stays in range.
  if (!valid_team(g.team1)) fix(g.team1, 0);
  if (!valid_team(g.team2)) fix(g.team2, 0);
  return fixed;
}
