// Scoring a ball into g: extras, the cards, maidens, strike changes and wickets.
#include "app/game_object.h"
#include "match/flow/match_driver.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::T1;
using test_support::T2;

// One delivery's outcome. Brace lists fill the fields in order, so {5, 4, 0, 1, 1, 0, 0} is five
// runs, a four, a no-ball, off the bat, no crossing. Any fields left unlisted stay zero, which
// means no wicket.
struct Ball {
  int16_t runs = 0;
  uint8_t boundary = 0;
  uint8_t wide = 0, no_ball = 0, off_bat = 0, off_body = 0;
  int32_t crossings = 0;
  uint8_t how_out = 0, who_out = 0, fielder = 0;
};

class OverScoring : public ::testing::Test {
protected:
  // The looped tests call this again before each case, so every case starts from a fresh innings
  // with the same opening pair and bowler.
  void SetUp() override {
    test_support::make_test_sides(T1, T2);
    test_support::start_fresh_innings(T1, T2, 50);
    ASSERT_NE(current_bowler, nullptr);
    bowler = current_bowler;
    over_runs = 0;
  }
  // Clears the previous ball's outcome first so no flag carries over, then sets the globals that
  // score_ball reads. Returns 1 when the ball ended the over or the innings (the sixth legal ball,
  // the tenth wicket) and 0 otherwise.
  int bowl(const Ball& b) {
    clear_ball_outcome();
    ball_runs = b.runs;
    ball_boundary = b.boundary;
    ball_wide = b.wide;
    ball_no_ball = b.no_ball;
    ball_off_bat = b.off_bat;
    ball_off_body = b.off_body;
    batsmen_crossings = b.crossings;
    ball_how_out = b.how_out;
    ball_who_out = b.who_out;
    ball_fielder = b.fielder;
    return score_ball(&over_runs);
  }
  // Innings 0's extras, used to check that the score always equals the batting card's runs plus
  // extras.
  int extras() const { return g.byes[0] + g.leg_byes[0] + g.wides[0] + g.no_balls[0]; }

  BowlingCardEntry* bowler = nullptr;
  int over_runs = 0;
};

TEST_F(OverScoring, ExtrasRunsAndStrike) {
  struct Case {
    const char* what;
    Ball ball;
    // legal is the expected legal-ball count for both over_delivery and the bowler's balls_overs:
    // 0 after a wide or no-ball. striker_row is the card row on strike afterwards: rows 0 and 1
    // are the openers, so an odd run or a crossing gives row 1.
    int score, batsman_runs, bowler_runs, byes, leg_byes, wides, no_balls, legal, striker_row, fours, sixes;
  } const cases[] = {
      {"no-ball off the bat for four", {5, 4, 0, 1, 1, 0, 0}, 5, 4, 5, 0, 0, 0, 1, 0, 0, 1, 0},
      {"no-ball, a bye run", {2, 0, 0, 1, 0, 0, 1}, 2, 0, 2, 0, 0, 0, 2, 0, 1, 0, 0},
      {"wide with two byes stays a wide", {3, 0, 1, 0, 0, 0, 0}, 3, 0, 3, 0, 0, 3, 0, 0, 0, 0, 0},
      {"two byes", {2, 0, 0, 0, 0, 0, 0}, 2, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0},
      {"leg bye, batsmen crossed", {1, 0, 0, 0, 0, 1, 1}, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0},
      {"three off the bat, crossed", {3, 0, 0, 0, 1, 0, 1}, 3, 3, 3, 0, 0, 0, 0, 1, 1, 0, 0},
      {"a six", {6, 6, 0, 0, 1, 0, 0}, 6, 6, 6, 0, 0, 0, 0, 1, 0, 0, 1},
      {"a dot ball", {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    BattingCardEntry* const first = striker;
    EXPECT_EQ(bowl(c.ball), 0) << c.what;
    EXPECT_EQ(g.game_score[0], c.score) << c.what;
    EXPECT_EQ(first->runs, c.batsman_runs) << c.what;
    EXPECT_EQ(first->balls_faced, 1) << c.what << ": every ball counts as faced";
    EXPECT_EQ(first->fours, c.fours) << c.what;
    EXPECT_EQ(first->sixes, c.sixes) << c.what;
    EXPECT_EQ(bowler->runs, c.bowler_runs) << c.what;
    EXPECT_EQ(g.byes[0], c.byes) << c.what;
    EXPECT_EQ(g.leg_byes[0], c.leg_byes) << c.what;
    EXPECT_EQ(g.wides[0], c.wides) << c.what;
    EXPECT_EQ(g.no_balls[0], c.no_balls) << c.what;
    EXPECT_EQ(over_delivery, c.legal) << c.what;
    EXPECT_EQ(bowler->balls_overs, c.legal) << c.what;
    // The row is found by pointer difference from the start of the card.
    EXPECT_EQ(striker - current_batting_card, c.striker_row) << c.what;
    EXPECT_EQ(striker->role, BAT_STRIKER) << c.what;
    EXPECT_EQ(non_striker->role, BAT_NON_STRIKER) << c.what;
    int card_runs = 0;
    // Every row is summed, so runs credited to the wrong batsman would still balance; the
    // per-batsman checks above catch that case.
    for (int row = 0; row < CARD_ROWS; ++row) card_runs += current_batting_card[row].runs;
    EXPECT_EQ(g.game_score[0], card_runs + extras()) << c.what;
  }
}

// A bye or leg bye is a legal ball and denies the maiden, so only five dots follow it. A wide or
// no-ball is not a legal ball, so six follow.
TEST_F(OverScoring, MaidensNeedNoRunOfAnyKind) {
  struct Case {
    const char* what;
    Ball extra; // bowled first, then six legal dot balls (five after a legal extra)
    bool legal_extra;
    int maidens;
  } const cases[] = {
      {"six dots", {0}, true, 1},
      {"a bye", {1, 0, 0, 0, 0, 0, 0}, true, 0},
      {"a leg bye", {1, 0, 0, 0, 0, 1, 0}, true, 0},
      {"a wide", {1, 0, 1, 0, 0, 0, 0}, false, 0},
      {"a no-ball", {1, 0, 0, 1, 0, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // ended keeps only the last ball's result, which must be the sixth legal ball's 1.
    int ended = bowl(c.extra);
    const int dots = c.legal_extra ? 5 : 6;
    for (int i = 0; i < dots; ++i) ended = bowl(Ball{});
    EXPECT_EQ(ended, 1) << c.what;
    // over_delivery is left at 6 when the over ends; it is not reset here.
    EXPECT_EQ(over_delivery, 6) << c.what;
    EXPECT_EQ(bowler->maidens, c.maidens) << c.what;
    // Completed overs sit above the low four bits, which count balls mid-over: one whole over
    // reads 16, where one ball reads 1.
    EXPECT_EQ(bowler->balls_overs, 1 << 4) << c.what << ": a whole over";
  }
}

TEST_F(OverScoring, WicketsAndTheNextBatsman) {
  // Two off the bat with no crossing: the opener keeps strike, and the fall of wicket reads 2.
  bowl(Ball{2, 0, 0, 0, 1, 0, 0});
  Ball bowled{};
  bowled.how_out = HOW_OUT_BOWLED;
  bowled.who_out = 1;
  BattingCardEntry* const opener = striker;
  EXPECT_EQ(bowl(bowled), 0);
  EXPECT_EQ(opener->role, HOW_OUT_BOWLED);
  EXPECT_EQ(opener->bowler_num, bowler->squad_index);
  EXPECT_EQ(bowler->wickets, 1);
  EXPECT_EQ(g.game_wickets[0], 1);
  // who_out 1 takes the striker. The next batsman, row 2, comes in on strike, and the second
  // partnership records rows 2 and 1.
  EXPECT_EQ(g.fall_of_wicket[0][0], 2);
  EXPECT_EQ(striker, &current_batting_card[2]);
  EXPECT_EQ(striker->role, BAT_STRIKER);
  EXPECT_EQ(theGAME()->match_display.partnership_index, 1);
  EXPECT_EQ(g.partnership_batsmen[0][0][1][0], 2);
  EXPECT_EQ(g.partnership_batsmen[0][0][1][1], 1);

  Ball caught{};
  caught.how_out = HOW_OUT_CAUGHT;
  caught.who_out = 1;
  caught.fielder = 7;
  BattingCardEntry* const third = striker;
  bowl(caught);
  EXPECT_EQ(third->role, HOW_OUT_CAUGHT);
  EXPECT_EQ(third->fielder_num, 7);
  EXPECT_EQ(bowler->wickets, 2);

  // A run out of the non-striker going for a single: the batsmen crossed, so
  // the man run out is now the striker's role, and the bowler gets no wicket.
  Ball run_out{};
  run_out.runs = 1;
  run_out.crossings = 1;
  run_out.how_out = HOW_OUT_RUN_OUT;
  run_out.who_out = 2;
  BattingCardEntry* const old_non_striker = non_striker;
  // The fourth legal ball of the over: two runs, bowled, caught and this one, hence over_delivery
  // 4. The replacement is row 4.
  bowl(run_out);
  EXPECT_EQ(old_non_striker->role, HOW_OUT_RUN_OUT);
  EXPECT_EQ(bowler->wickets, 2);
  EXPECT_EQ(g.game_wickets[0], 3);
  EXPECT_EQ(g.byes[0], 1) << "a run out's run is not off the bat";
  EXPECT_EQ(striker, &current_batting_card[4]);
  EXPECT_EQ(over_delivery, 4);
}

// Rows 2 onward are already out and nine wickets are down, so this LBW of the striker is the last.
TEST_F(OverScoring, TheTenthWicketEndsTheOverAtOnce) {
  g.game_wickets[0] = 9;
  for (int row = 2; row < CARD_ROWS; ++row) current_batting_card[row].role = HOW_OUT_BOWLED;
  // A legal single with no crossing, so over_delivery reads 1 before the wicket ball.
  bowl(Ball{1, 0, 0, 0, 1, 0, 0});
  Ball lbw{};
  lbw.how_out = HOW_OUT_LBW;
  lbw.who_out = 1;
  EXPECT_EQ(bowl(lbw), 1);
  EXPECT_EQ(g.game_wickets[0], 10);
  EXPECT_EQ(over_delivery, 2) << "the unfinished over is not advanced";
  // The wicket ball still counts as legal: 2, not a completed over's 16.
  EXPECT_EQ(bowler->balls_overs, 2);
}

// When no row is left to come in, the innings closes at ten wickets whatever the count said.
TEST_F(OverScoring, NobodyLeftToBatClosesTheInnings) {
  for (int row = 2; row < CARD_ROWS; ++row) current_batting_card[row].role = HOW_OUT_BOWLED;
  g.game_wickets[0] = 3; // a damaged card: fewer wickets than dismissals
  Ball bowled{};
  bowled.how_out = HOW_OUT_BOWLED;
  bowled.who_out = 1;
  bowl(bowled);
  EXPECT_EQ(g.game_wickets[0], 10);
}

TEST_F(OverScoring, SwapStrikeTakesThePlansAlong) {
  // Indices 1 and 2 follow striker and non-striker, so the planned runs swap with them.
  planned_runs[1] = 11;
  planned_runs[2] = 22;
  BattingCardEntry* const a = striker;
  BattingCardEntry* const b = non_striker;
  swap_strike();
  EXPECT_EQ(striker, b);
  EXPECT_EQ(non_striker, a);
  EXPECT_EQ(b->role, BAT_STRIKER);
  EXPECT_EQ(a->role, BAT_NON_STRIKER);
  EXPECT_EQ(planned_runs[1], 22);
  EXPECT_EQ(planned_runs[2], 11);

  BowlingCardEntry* const here = current_bowler;
  BowlingCardEntry* const there = other_end_bowler;
  swap_bowling_ends();
  EXPECT_EQ(current_bowler, there);
  EXPECT_EQ(there->role, BOWL_THIS_END);
  EXPECT_EQ(here->role, BOWL_OTHER_END);
}

TEST_F(OverScoring, PlayOverRecordsTheOver) {
  // A simulated over: six legal balls at most, pushed into the recent overs.
  recent_overs_next = 0;
  const int before = g.game_score[0];
  // A fixed seed makes the simulated over repeatable.
  crt_srand(7);
  play_over();
  EXPECT_TRUE(over_delivery == 6 || g.game_wickets[0] >= 10);
  EXPECT_EQ(recent_overs[0].bowler, bowler);
  EXPECT_EQ(recent_overs[0].runs, g.game_score[0] - before);
  EXPECT_EQ(recent_overs_next, 1);
  // The over's bowler is recorded as a row number of the bowling card.
  EXPECT_EQ(g.over_bowler[1][0][0], bowler - current_bowling_card);
}

} // namespace
