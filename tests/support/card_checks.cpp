/*
 * Checks one innings of the shared game state g against itself. The batting card's runs plus
 * extras must equal the total, and its dismissals must equal the wickets. The bowling card's runs
 * plus byes and leg byes must also equal the total, and its wickets plus run outs must equal the
 * wickets. Each failure is tagged with at.
 */
#include "tests/support/card_checks.h"

#include "match/game_state.h"
#include "match/results.h"

#include <gtest/gtest.h>

namespace test_support {

void expect_card_adds_up(const int inn, const std::string& at) {
  int batsmen_runs = 0, dismissed = 0, run_outs = 0;
  for (const BattingCardEntry& e : g.batting_card[inn]) {
    batsmen_runs += e.runs;
    // Roles from HOW_OUT_BOWLED to HOW_OUT_STUMPED count as dismissals, and no role may lie past
    // HOW_OUT_STUMPED.
    if (e.role >= HOW_OUT_BOWLED && e.role <= HOW_OUT_STUMPED) ++dismissed;
    if (e.role == HOW_OUT_RUN_OUT) ++run_outs;
    EXPECT_LE(e.role, HOW_OUT_STUMPED) << at;
  }
  const int extras = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
  EXPECT_EQ(g.game_score[inn], batsmen_runs + extras) << at << ": total = batsmen's runs + extras";
  EXPECT_EQ(innings_wickets(inn), dismissed) << at;
  int bowler_runs = 0, bowler_wickets = 0;
  for (const BowlingCardEntry& e : g.bowling_card[inn]) {
    bowler_runs += e.runs;
    bowler_wickets += e.wickets;
    // balls_overs keeps the balls of an unfinished over in its low four bits and the overs above
    // them. For example, 0x23 is 2 overs and 3 balls; the balls must be below 6 and the maidens no
    // more than the overs.
    EXPECT_LT(e.balls_overs & 0xF, 6) << at;
    EXPECT_LE(e.maidens, e.balls_overs >> 4) << at;
  }
  // Wides and no-balls are left out here, so they must already be counted in the bowlers' runs.
  EXPECT_EQ(bowler_runs + g.byes[inn] + g.leg_byes[inn], g.game_score[inn]) << at << ": bowlers' runs";
  EXPECT_EQ(bowler_wickets + run_outs, innings_wickets(inn)) << at << ": bowlers' wickets";
}

} // namespace test_support
