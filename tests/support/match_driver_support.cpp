/*
 * Builds invented test sides, sets the global match state to the opening of a simulated innings,
 * and wraps a quiet standard output that prints a test's failures afterwards. make_test_sides
 * fills two team_table rows through make_test_team. start_fresh_innings then zeroes g and sets the
 * working globals in order: cards and teams first, keepers checked and bowling opened, and the
 * striker pair chosen last. QuietStdout records how many results gtest held when output went
 * quiet, and prints the failures added since then when it ends.
 */
#include "tests/support/match_driver_support.h"

#include "app/game_object.h"
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace test_support {

TeamRecord make_test_team(const char* const prefix, const int top_bat, const int best_bowl) {
  TeamRecord t{};
  for (int p = 0; p < SQUAD_SIZE; ++p) {
    PlayerRecord& pl = t.players[p];
    // Names run A.Aus0, B.Aus1 and so on, with the letter taken from the squad index.
    std::snprintf(pl.name, sizeof pl.name, "%c.%s%d", 'A' + p, prefix, p);
    // Players 0..10 lose a twelfth of top_bat per place, using integer division. With top_bat 50,
    // player 6 gets 50 - 300/12 = 25 and player 10 gets 50 - 500/12 = 9. Later players get 8.
    pl.test_bat_average = static_cast<uint16_t>(p < 11 ? top_bat - p * top_bat / 12 : 8);
    // Bowling averages rise as the index falls: with best_bowl 24, player 10 gets 24 and player 5
    // gets 29. Everyone else gets 70.
    pl.test_bowl_average = static_cast<uint16_t>(p >= 5 && p <= 10 ? best_bowl + (10 - p) : 70);
    pl.batting_style = static_cast<uint8_t>(p % 3);
    pl.bowling_style = static_cast<uint8_t>(p % STYLE_COUNT);
  }
  t.players[11].field_position = FIELD_KEEPER;
  t.players[0].captaincy = PLAYER_CAPTAIN;
  // The eleven: 0..9 and the keeper; bowlers 10 down to 5 (two openers first).
  const uint8_t xi[XI_SIZE] = {0, 1, 2, 3, 4, 5, 6, 11, 7, 8, 9};
  const uint8_t bowlers[BOWLERS_CHOSEN] = {9, 8, 7, 6, 5, 4};
  // The three unlimited presets and the two limited presets all get the same eleven and the same
  // bowlers.
  for (int p = 0; p < 3; ++p) {
    std::memcpy(t.unlimited_xi[p], xi, XI_SIZE);
    std::memcpy(t.unlimited_bowlers[p], bowlers, BOWLERS_CHOSEN);
  }
  for (int p = 0; p < 2; ++p) {
    std::memcpy(t.limited_xi[p], xi, XI_SIZE);
    std::memcpy(t.limited_bowlers[p], bowlers, BOWLERS_CHOSEN);
  }
  std::memcpy(t.batting_order, xi, XI_SIZE);
  std::memcpy(t.bowlers, bowlers, BOWLERS_CHOSEN);
  return t;
}

namespace {

// The running test's results; null outside a test.
const ::testing::TestResult* running_test_result() {
  const ::testing::TestInfo* const info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info != nullptr ? info->result() : nullptr;
}

} // namespace

QuietStdout::QuietStdout() {
  const ::testing::TestResult* const result = running_test_result();
  m_iPartsBefore = result != nullptr ? result->total_part_count() : 0;
  m_quiet.emplace();
}

QuietStdout::~QuietStdout() {
  // Output is restored first so that the printed failures reach the real standard output.
  m_quiet.reset();
  const ::testing::TestResult* const result = running_test_result();
  if (result == nullptr) return;
  // Starting from the count taken in the constructor prints only the failures reported while
  // output was quiet.
  for (int i = m_iPartsBefore; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (!part.failed()) continue;
    std::printf("%s:%d: Failure\n%s\n", part.file_name() != nullptr ? part.file_name() : "unknown file",
                part.line_number(), part.message());
  }
  std::fflush(stdout);
}

void make_test_sides(const int team1, const int team2) {
  team_table[team1] = make_test_team("Aus", 50, 24);
  team_table[team2] = make_test_team("Eng", 45, 26);
}

void start_fresh_innings(const int team1, const int team2, const int overs) {
  fe_write_startup_defaults();
  // Every field of g not set below starts at zero.
  std::memset(&g, 0, sizeof g);
  g.team1 = static_cast<uint8_t>(team1);
  g.team2 = static_cast<uint8_t>(team2);
  g.team_controller[0] = CONTROLLER_CPU;
  g.team_controller[1] = CONTROLLER_CPU;
  g.tmnt_overs = static_cast<int16_t>(overs);
  // The overs are compared as 16 bits. A Test gets five days and four innings; any other value
  // gets one day and two innings.
  const bool unlimited = static_cast<uint16_t>(overs) == OVERS_UNLIMITED;
  g.match_days = unlimited ? 5 : 1;
  g.num_innings = unlimited ? 4 : 2;
  g.pitch = PITCH_NORMAL;
  g.ground = 0;
  g.country = static_cast<int8_t>(team1);
  reset_match_scores();
  init_match_graph_data();
  play_mode = PLAY_SIMULATED;
  // No autoplay runs: the zero left by a process that never loaded the match
  // assets reads as an autoplay of no overs, which would hand the match back
  // to a player after its first over.
  theGAME()->options.autoplay_target = AUTOPLAY_NONE;
  match_abort = 0;
  last_bowler = nullptr;
  current_bowler = other_end_bowler = nullptr;
  current_batting_card = g.batting_card[0];
  current_bowling_card = g.bowling_card[0];
  batting_team = bat_teamnum(0);
  bowling_team = bowl_teamnum(0);
  batting_controller = bowling_controller = CONTROLLER_CPU;
  current_innings = 0;
  theGAME()->match_display.partnership_index = 0;
  // The keeper check and the opening bowlers come after the innings 0 cards and teams are chosen,
  // and the first two batting cards then become striker and non-striker.
  check_keepers();
  open_innings_bowling();
  current_batting_card[0].role = BAT_STRIKER;
  current_batting_card[1].role = BAT_NON_STRIKER;
  striker = &current_batting_card[0];
  non_striker = &current_batting_card[1];
  over_delivery = 0;
  over_wides = over_no_balls = 0;
  clear_ball_outcome();
}

} // namespace test_support
