// The continue buttons of the five competition set-up pages and the
// next-match button of the competition pages: they build the competition's
// teams, human flags, fixtures and grounds in g from the set-up page's rows,
// then hand over to the competition code.
#include "app/game_object.h"
#include "frontend/fe_actions.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "frontend/menu_screen.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr float REFUSAL_SECONDS = 1.5f;

// Entry r is the team number of set-up row r; the Knockout and World Cup tables begin with the
// same nine entries as NINE_ROW_TEAMS, so rows 0 to 8 name the same teams on the Knockout,
// Sharjah, World Series and World Cup pages.
constexpr uint8_t KNOCKOUT_ROW_TEAMS[16] = {0, 2, 3, 5, 6, 7, 9, 10, 11, 1, 12, 13, 15, 16, 18, 19};
constexpr uint8_t NINE_ROW_TEAMS[9] = {0, 2, 3, 5, 6, 7, 9, 10, 11};
constexpr uint8_t WORLD_CUP_ROW_TEAMS[12] = {0, 2, 3, 5, 6, 7, 9, 10, 11, 1, 8, 4};

// The current option of a row item of the active page; 0 when it has none.
int row_choice(const int row) {
  // A missing page or row reads as option 0, the same as a row set to its first option.
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  const CMenuItem* const item = page != nullptr ? page->GetButton(row) : nullptr;
  return item != nullptr ? item->GetCyclableTextItem() : 0;
}

void copy_choices(uint8_t* const field, const int rows) {
  // Each option is narrowed to one byte; field must hold at least rows bytes, as nothing here
  // checks its size.
  for (int r = 0; r < rows; ++r) field[r] = static_cast<uint8_t>(row_choice(r));
}

// Only shows the message: the caller must return by itself, and whatever it already wrote to g
// stays written.
void refuse(const char* const text) { MenuMgr()->ShowMessage(REFUSAL_SECONDS, text, 0); }

void limited_overs_event(const uint16_t mode) {
  g.tmnt_mode = mode;
  g.kit_style = KIT_COLOURED;
  // A limited overs count already set is kept; only the unlimited setting is replaced, by 10
  // overs.
  if (match_is_unlimited()) g.tmnt_overs = 10;
  g.num_innings = 2;
  g.match_days = 1;
  game_type = GAME_TYPE_MATCH;
  clear_team_lineups();
}

// Slot n is not range-checked, so callers keep it below the fixture arrays' length; the winner
// starts as TEAM_NONE, so the fixture has no result yet.
void set_fixture(const int n, const int a, const int b, const int ground, const uint16_t kind) {
  g.fixture_teams[n][0] = static_cast<uint8_t>(a);
  g.fixture_teams[n][1] = static_cast<uint8_t>(b);
  g.fixture_ground[n] = static_cast<uint8_t>(ground);
  g.fixture_kind[n] = static_cast<uint8_t>(kind);
  g.fixture_winner[n] = TEAM_NONE;
}

// The country whose grounds a Test series is played on, by the home team.
int test_host_country(const int team) {
  // Teams 0 to 11 host in their own country, 13, 15, 16 and 18 map to the countries listed, and
  // every other value falls back to country 0.
  if (team >= 0 && team < 12) return team;
  switch (team) {
  case 13:
    return 2;
  case 15:
    return 5;
  case 16:
    return 7;
  case 18:
    return 10;
  default:
    return 0;
  }
}

// A Test ground of the host: countries without grounds of their own (Kenya,
// Scotland) and the rows past the national sides play in Australia.
int pick_test_ground(const int country) {
  // E.g. a home team of 13 gives country 2 through test_host_country and draws from country 2's
  // grounds, while team 4 or team 12 draws from country 0's.
  if (country == 4 || country == 8 || country >= 12) return draw_host_ground(0);
  return draw_host_ground(country);
}

} // namespace

// Reads the sixteen Knockout rows, needs exactly eight teams, shuffles them and pairs them into
// four quarter-finals at GROUND_DHAKA before handing over to start_knockout_tournament.
void ContinueToKnockoutTournament() {
  // The saved choice field holds all sixteen rows (its last bytes are shared
  // with the Sharjah choice, which is never set up alongside).
  static_assert(sizeof g.KNOCKhuman_teams >= 16, "a byte for every knockout row");
  // The options are saved before the team count is checked, so a refused set-up still keeps the
  // player's choices.
  copy_choices(g.KNOCKhuman_teams, 16);
  std::memset(g.competition_teams, TEAM_NONE, sizeof g.competition_teams);
  std::memset(g.human_team, 0, sizeof g.human_team);
  int count = 0;
  for (int r = 0; r < 16; ++r) {
    const int choice = row_choice(r);
    // Options 1 and 2 both enter the team, option 2 also marks it human, and any other option
    // leaves the row out.
    if (choice != 1 && choice != 2) continue;
    // count keeps rising past the array's size so the check below sees the real number of chosen
    // rows; e.g. ten chosen rows give 10 and are refused.
    if (count < static_cast<int>(sizeof g.competition_teams))
      g.competition_teams[count] = KNOCKOUT_ROW_TEAMS[r];
    if (choice == 2) g.human_team[KNOCKOUT_ROW_TEAMS[r]] = 1;
    ++count;
  }
  // On refusal competition_teams and human_team have already been rewritten; fixtures, stage and
  // finalist lists keep their earlier values.
  if (!CheckTournamentTeamCount(TEAMCOUNT_KNOCKOUT, count)) {
    refuse("Choose 8 Teams");
    return;
  }
  std::memset(g.knockout_quarter_finalists, TEAM_NONE, sizeof g.knockout_quarter_finalists);
  std::memset(g.knockout_semi_finalists, TEAM_NONE, sizeof g.knockout_semi_finalists);
  std::memset(g.knockout_finalists, TEAM_NONE, sizeof g.knockout_finalists);
  std::memset(g.fixture_teams, TEAM_NONE, sizeof g.fixture_teams);
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  g.match = 0;
  g.tmnt_mode = TMNT_KNOCKOUT;
  g.fixture_count = 4;
  g.tmnt_stage = KO_QUARTER_FINALS;
  // Eight swaps of two randomly picked slots among the first eight; picking the same slot twice
  // leaves that step without effect.
  for (int i = 0; i < 8; ++i)
    std::swap(g.competition_teams[crt_rand() % 8], g.competition_teams[crt_rand() % 8]);
  std::copy_n(g.competition_teams, 8, g.knockout_quarter_finalists);
  // Fixture n pairs shuffled slots 2n and 2n+1; e.g. slots {5, 0, 9, 3, ...} make fixture 0 team 5
  // against team 0 and fixture 1 team 9 against team 3.
  for (int n = 0; n < 4; ++n)
    set_fixture(n, g.competition_teams[2 * n], g.competition_teams[2 * n + 1], GROUND_DHAKA, TMNT_KNOCKOUT);
  g.team1 = g.team2 = g.fixture_teams[0][0];
  game_type = GAME_TYPE_MATCH;
  start_knockout_tournament();
}

void GoToSharjah() {
  std::memset(g.sharjah_table, 0, sizeof g.sharjah_table);
  copy_choices(g.SHARhuman_teams, 9);
  std::memset(g.competition_teams, TEAM_NONE, sizeof g.competition_teams);
  std::memset(g.human_team, 0, sizeof g.human_team);
  int count = 0;
  for (int r = 0; r < 9; ++r) {
    const int choice = row_choice(r);
    if (choice != 1 && choice != 2) continue;
    const uint8_t team = NINE_ROW_TEAMS[r];
    // Only the first four chosen teams reach the table, but count still grows, so five or more
    // chosen rows are refused below.
    if (count < 4) g.sharjah_table[count].team = team;
    if (count < static_cast<int>(sizeof g.qualifiers)) g.qualifiers[count] = team;
    g.competition_teams[count] = team;
    if (choice == 2) g.human_team[team] = 1;
    ++count;
  }
  if (!CheckTournamentTeamCount(TEAMCOUNT_SHARJAH, count)) {
    refuse("Choose 4 Teams");
    return;
  }
  std::memset(g.fixture_teams, TEAM_NONE, sizeof g.fixture_teams);
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  g.tmnt_mode = TMNT_SHARJAH;
  g.tmnt_stage = SH_TABLE;
  g.fixture_count = 6;
  for (int i = 0; i < 4; ++i)
    std::swap(g.competition_teams[crt_rand() % 4], g.competition_teams[crt_rand() % 4]);
  const uint8_t* const c = g.competition_teams;
  // The six pairs are every pairing of four slots once (0-1, 2-3, 1-3, 2-0, 2-1, 0-3), the first
  // slot listed being the fixture's first team.
  static constexpr int PAIRS[6][2] = {{0, 1}, {2, 3}, {1, 3}, {2, 0}, {2, 1}, {0, 3}};
  for (int n = 0; n < 6; ++n) set_fixture(n, c[PAIRS[n][0]], c[PAIRS[n][1]], GROUND_SHARJAH, TMNT_SHARJAH);
  // The table is rewritten in shuffled order with its other two fields zeroed, so table row r
  // holds the team in slot r.
  for (int r = 0; r < 4; ++r) {
    g.sharjah_table[r] = SharjahRow{c[r], 0, 0};
    g.qualifiers[1 + r] = c[r];
  }
  g.match = 0;
  g.team1 = c[0];
  g.team2 = c[1];
  game_type = GAME_TYPE_MATCH;
  start_sharjah_tournament();
}

void ContinueToWorldSeries() {
  limited_overs_event(TMNT_WORLDSERIES);
  g.country = 0;
  std::memset(g.human_team, 0, sizeof g.human_team);
  copy_choices(g.WSERShuman_teams, 9);
  // Row 0's team always enters, as qualifiers[0], whatever its option; any nonzero option there
  // makes it human, while rows 1 to 8 follow the 1-or-2 rule.
  if (g.WSERShuman_teams[0] != 0) g.human_team[0] = 1;
  g.qualifiers[0] = 0;
  g.group_size = 1;
  for (int r = 1; r < 9; ++r) {
    const int choice = g.WSERShuman_teams[r];
    if (choice != 1 && choice != 2) continue;
    if (g.group_size < sizeof g.qualifiers) g.qualifiers[g.group_size] = NINE_ROW_TEAMS[r];
    if (choice == 2) g.human_team[NINE_ROW_TEAMS[r]] = 1;
    ++g.group_size;
  }
  // Two teams skip the round robin and play three finals on grounds drawn from country 0, series
  // score reset; e.g. rows 0 and 3 give team 0 against team 5 three times.
  if (g.group_size == 2) {
    std::memset(g.fixture_teams, TEAM_NONE, sizeof g.fixture_teams);
    std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
    g.match = 0;
    g.tmnt_stage = WS_FINALS;
    g.fixture_count = 3;
    g.team1 = g.qualifiers[0];
    g.team2 = g.qualifiers[1];
    for (int n = 0; n < 3; ++n) set_fixture(n, g.team1, g.team2, draw_host_ground(0), TMNT_WORLDSERIES);
    g.series_wins[0] = g.series_wins[1] = 0;
    show_world_series_stage();
    return;
  }
  // Reached with one team or with three or more: 3 to 5 pass, while only row 0 chosen, or six or
  // more teams, are refused.
  if (!CheckTournamentTeamCount(TEAMCOUNT_WORLD_SERIES, g.group_size)) {
    refuse("Choose 2-5 Teams");
    return;
  }
  std::memset(g.fixture_teams, TEAM_NONE, sizeof g.fixture_teams);
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  std::memset(g.fixture_kind, TMNT_WORLDSERIES, sizeof g.fixture_kind);
  std::memset(g.competition_teams, TEAM_NONE, sizeof g.competition_teams);
  std::copy_n(g.qualifiers, g.group_size, g.competition_teams);
  shuffle_teams(g.group_size);
  // All ten pairings of five slots; only pairs with both slots below group_size are kept, so 3
  // teams give 3 first legs, 4 give 6 and 5 give 10.
  static constexpr int PAIRS[10][2] = {{0, 1}, {2, 3}, {0, 4}, {1, 3}, {0, 2},
                                       {2, 4}, {0, 3}, {1, 4}, {3, 4}, {1, 2}};
  int n = 0;
  for (const auto& pair : PAIRS)
    if (pair[0] < g.group_size && pair[1] < g.group_size)
      set_fixture(n++, g.qualifiers[pair[0]], g.qualifiers[pair[1]], draw_host_ground(0), TMNT_WORLDSERIES);
  // Each first leg is repeated with the sides swapped, after all first legs, so the count doubles:
  // 3 teams play 6 fixtures, 5 teams 20.
  const int first = n;
  for (int i = 0; i < first; ++i)
    set_fixture(n++, g.fixture_teams[i][1], g.fixture_teams[i][0], draw_host_ground(0), TMNT_WORLDSERIES);
  g.fixture_count = static_cast<uint8_t>(n);
  g.tmnt_stage = WS_ROUND_ROBIN;
  g.match = 0;
  g.tmnt_mode = TMNT_WORLDSERIES;
  show_world_series_stage();
}

void ContinueToWorldCup() {
  limited_overs_event(TMNT_WORLDCUP);
  copy_choices(g.WCUPhuman_teams, 12);
  std::memset(g.human_team, 0, sizeof g.human_team);
  // Here option 1 marks a team human; every team takes part whatever its row's option.
  for (int r = 0; r < 12; ++r)
    if (g.WCUPhuman_teams[r] == 1) g.human_team[WORLD_CUP_ROW_TEAMS[r]] = 1;
  std::memset(g.competition_teams, TEAM_NONE, sizeof g.competition_teams);
  // Each group of six draws four from STRONG and two from WEAK; as the two groups use up both
  // pools, each team 0 to 11 is drawn exactly once.
  static constexpr uint8_t STRONG[8] = {0, 2, 3, 5, 6, 7, 9, 10};
  static constexpr uint8_t WEAK[4] = {1, 4, 8, 11};
  const auto drawn = [](const uint8_t team, const int upto) {
    return std::find(g.competition_teams, g.competition_teams + upto, team) != g.competition_teams + upto;
  };
  for (int group = 0; group < 2; ++group) {
    // Group 0 fills slots 0 to 5 and group 1 slots 6 to 11, strong teams in the first four places
    // of each.
    uint8_t* const slots = g.competition_teams + 6 * group;
    for (int i = 0; i < 4; ++i) {
      uint8_t team = STRONG[crt_rand() % 8];
      while (drawn(team, 12)) team = STRONG[crt_rand() % 8];
      slots[i] = team;
    }
    for (int i = 4; i < 6; ++i) {
      uint8_t team = WEAK[crt_rand() % 4];
      while (drawn(team, 12)) team = WEAK[crt_rand() % 4];
      slots[i] = team;
    }
  }
  // Each group is shuffled in its own six places.
  uint8_t groups[12];
  // Each group is copied into the first six slots of competition_teams before shuffle_teams(6) and
  // copied back after it, one group at a time.
  std::copy_n(g.competition_teams, 12, groups);
  for (int group = 0; group < 2; ++group) {
    std::copy_n(groups + 6 * group, 6, g.competition_teams);
    shuffle_teams(6);
    std::copy_n(g.competition_teams, 6, groups + 6 * group);
  }
  std::copy_n(groups, 12, g.competition_teams);
  std::memset(g.qualifiers, TEAM_NONE, sizeof g.qualifiers);
  std::copy_n(groups, 12, g.qualifiers);
  // The thirty pairs are every pairing within each group of six once, fifteen per group,
  // alternating between the groups in runs.
  static constexpr int PAIRS[30][2] = {{0, 1},  {4, 5},  {2, 3}, {6, 7},  {10, 11}, {8, 9},  {0, 4},  {1, 3},
                                       {0, 2},  {6, 10}, {7, 9}, {6, 8},  {1, 5},   {2, 4},  {0, 3},  {7, 11},
                                       {8, 10}, {6, 9},  {2, 5}, {1, 4},  {0, 5},   {8, 11}, {7, 10}, {6, 11},
                                       {3, 4},  {1, 2},  {3, 5}, {9, 10}, {7, 8},   {9, 11}};
  // Fixture n uses GROUNDS[n % 12]; e.g. fixture 13 takes index 1, ground 7, and fixture 24 index
  // 0, ground 6.
  static constexpr int GROUNDS[12] = {6, 7, 6, 8, 9, 8, 7, 6, 7, 9, 8, 9};
  std::memset(g.fixture_teams, TEAM_NONE, sizeof g.fixture_teams);
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  for (int n = 0; n < 30; ++n)
    set_fixture(n, groups[PAIRS[n][0]], groups[PAIRS[n][1]], GROUNDS[n % 12], TMNT_WORLDCUP);
  std::memset(g.points, 0, sizeof g.points);
  g.fixture_count = 30;
  g.tmnt_stage = WC_GROUPS;
  g.match = 0;
  show_world_cup_stage();
}

void ContinueToTestSeries() {
  static constexpr uint8_t TEAMS[21] = {0,  1,  2,  3,  5,  6,  7,  9,   10,  11, 12,
                                        13, 14, 15, 16, 17, 18, 19, 255, 255, 255};
  // All 21 fixed entries are copied, so competition_teams must hold at least 21 bytes; teams 4 and
  // 8 are not among them.
  std::copy(std::begin(TEAMS), std::end(TEAMS), g.competition_teams);
  clear_team_lineups();
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  g.match_days = 5;
  g.kit_style = 0;
  g.num_innings = 4;
  g.tmnt_stage = TS_RUNNING;
  // Row 7's option plus one, held to 1..5: option 0 gives one Test, option 2 three, and any option
  // above 4 five.
  const int tests = std::clamp(row_choice(7) + 1, 1, 5);
  g.num_tests = static_cast<uint8_t>(tests);
  g.fixture_count = static_cast<uint8_t>(tests);
  // Any nonzero option on row 5 makes team2 the host.
  g.ts_host = static_cast<uint8_t>(row_choice(5) != 0 ? 1 : 0);
  std::memset(g.human_team, 0, sizeof g.human_team);
  g.match = 0;
  game_type = GAME_TYPE_MATCH;
  const uint8_t teams[2] = {g.team1, g.team2};
  for (int side = 0; side < 2; ++side) {
    // Controller 0 or 1 counts as human; human_team is written only for team numbers below
    // TEAM_COUNT, while ts_human is set for both sides.
    const bool human = g.team_controller[side] == 0 || g.team_controller[side] == 1;
    if (teams[side] < TEAM_COUNT) g.human_team[teams[side]] = human ? 1 : 0;
    g.ts_human[side] = human ? 1 : 0;
  }
  // E.g. ts_host 1 with team2 15 gives country 5, whose grounds pick_test_ground then draws from
  // for every Test.
  const int country = test_host_country(g.ts_host == 0 ? g.team1 : g.team2);
  g.country = static_cast<int8_t>(country);
  g.tmnt_mode = TMNT_TESTSERIES;
  std::memset(g.fixture_teams, TEAM_NONE, sizeof g.fixture_teams);
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  for (int n = 0; n < tests; ++n)
    set_fixture(n, g.team1, g.team2, pick_test_ground(country), TMNT_TESTSERIES);
  g.series_wins[0] = g.series_wins[1] = 0;
  g.match = 0;
  g.match_finished = 0;
  start_test_series();
}

void PlayNextMatch() { play_next_match(); }
