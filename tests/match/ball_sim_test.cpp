// The statistical ball simulation.
#include "app/game_object.h"
#include "match/ball_sim.h"
#include "match/flow/match_driver.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using test_support::T1;
using test_support::T2;

class BallSim : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::make_test_sides(T1, T2);
    test_support::start_fresh_innings(T1, T2, 50);
    day_margin = 30;
  }
  // A seed whose first draw satisfies the predicate.
  template <class Pred> static unsigned seed_where(Pred pred) {
    for (unsigned s = 1; s < 200000; ++s) {
      crt_srand(s);
      if (pred(crt_rand())) return s;
    }
    return 0;
  }
};

TEST_F(BallSim, ScoringDrawWrapsIn32Bits) {
  EXPECT_EQ(scoring_draw(3000), -19760); // 3,000,000,000 read as -1,294,967,296
  EXPECT_EQ(scoring_draw(2000), 30517);
  EXPECT_EQ(scoring_draw(1), 15);
  EXPECT_EQ(scoring_draw(0), 0);
}

TEST_F(BallSim, ABatsmanWithNoPlannedRunsIsOutOnHisFirstFairBall) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    SetUp();
    crt_srand(seed);
    planned_runs[1] = 0;
    int balls = 0;
    do {
      simulate_ball();
    } while (ball_wide && ++balls < 10);
    EXPECT_FALSE(ball_wide);
    EXPECT_NE(ball_how_out, 0) << seed;
    EXPECT_TRUE(ball_how_out >= HOW_OUT_BOWLED && ball_how_out <= HOW_OUT_STUMPED);
  }
}

TEST_F(BallSim, AWideIsOneRunAndNothingElse) {
  // Bowling rating 33 (b >> 5 == 1): a wide when the draw's low six bits are 14.
  current_bowler = &current_bowling_card[0];
  team_table[T2].players[current_bowler->squad_index].test_bowl_average = 33;
  const unsigned seed = seed_where([](const int r) { return (r & 63) == 14; });
  ASSERT_NE(seed, 0u);
  crt_srand(seed);
  simulate_ball();
  EXPECT_EQ(ball_wide, 1);
  EXPECT_EQ(ball_runs, 1);
  EXPECT_EQ(ball_off_bat + ball_off_body + ball_how_out + batsmen_crossings, 0);
}

// Inside an innings the bowlers' ratings and the batsmen's styles are held:
// the bowler at the other end, a third bowler, a new batsman and the next
// striker must still be looked up, and every ball must come out as it does
// with nothing held.
TEST_F(BallSim, AnInningsHoldsItsLookupsOnlyForThePlayersItSaw) {
  planned_runs[1] = 1000000;
  planned_runs[2] = 1000000;
  team_table[T2].players[current_bowling_card[0].squad_index].test_bowl_average = 33;  // wides
  team_table[T2].players[current_bowling_card[1].squad_index].test_bowl_average = 250; // none
  team_table[T2].players[current_bowling_card[2].squad_index].test_bowl_average = 70;  // a few
  team_table[T1].players[striker->squad_index].batting_style = 0;
  team_table[T1].players[non_striker->squad_index].batting_style = 2;
  team_table[T1].players[current_batting_card[2].squad_index].batting_style = 1;
  BattingCardEntry* const opener = striker;
  BattingCardEntry* const partner = non_striker;
  struct Ball {
    int wide, runs, boundary;
    bool operator==(const Ball&) const = default;
  };
  const auto play = [&](const bool held) {
    striker = opener;
    non_striker = partner;
    opener->role = BAT_STRIKER;
    partner->role = BAT_NON_STRIKER;
    current_batting_card[2].role = BAT_YET_TO_BAT;
    std::vector<Ball> balls;
    crt_srand(7);
    const std::optional<HeldLookups> scope = held ? std::optional<HeldLookups>(std::in_place) : std::nullopt;
    for (int over = 0; over < 300; ++over) {
      if (over == 150) { // the striker is out and the next man comes in
        striker->role = HOW_OUT_BOWLED;
        striker = &current_batting_card[2];
        striker->role = BAT_STRIKER;
      }
      const int first_bowler = over < 200 ? 0 : 2;
      for (int ball = 0; ball < 6; ++ball) {
        // The ends take turns, with a change inside the over too.
        current_bowler = &current_bowling_card[(over + ball / 3) & 1 ? 1 : first_bowler];
        striker->runs = 0;
        simulate_ball();
        balls.push_back({ball_wide, ball_runs, ball_boundary});
        if (ball & 1) swap_strike();
      }
    }
    return balls;
  };
  const std::vector<Ball> plain = play(false);
  EXPECT_TRUE(play(true) == plain);
  int wides = 0, sixes = 0, late_wides = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    wides += plain[i].wide;
    sixes += plain[i].boundary == 6;
    if (i >= 200 * 6) late_wides += plain[i].wide;
  }
  EXPECT_GT(wides, 0) << "the first bowler bowls wides";
  EXPECT_GT(late_wides, 0) << "the third bowler bowls wides";
  EXPECT_GT(sixes, 0) << "the first striker hits sixes";
}

TEST_F(BallSim, ShotsLandInsideTheCircleAndBoundariesOutside) {
  planned_runs[1] = 1000000;
  int boundaries = 0, runs = 0;
  crt_srand(99);
  for (int ball = 0; ball < 4000; ++ball) {
    striker->runs = 0;
    simulate_ball();
    if (ball_runs <= 0 || ball_wide) continue;
    const MatchDisplayState& d = theGAME()->match_display;
    const double length =
        std::sqrt(double(d.shot_point_x) * d.shot_point_x + double(d.shot_point_z) * d.shot_point_z);
    if (ball_boundary) {
      ++boundaries;
      EXPECT_GE(length, 100.0) << d.shot_point_x << "," << d.shot_point_z;
      EXPECT_EQ(ball_off_bat, 1);
      EXPECT_EQ(batsmen_crossings, 0);
    } else {
      ++runs;
      EXPECT_LE(length, 100.0) << d.shot_point_x << "," << d.shot_point_z;
      EXPECT_GE(ball_runs, 1);
      EXPECT_LE(ball_runs, 3);
      EXPECT_EQ(batsmen_crossings, ball_runs);
    }
  }
  EXPECT_GT(boundaries, 50);
  EXPECT_GT(runs, 500);
}

// The first scoring balls of a seeded run with their shot points.  Runs step
// in by a fifth at a time: none, one step (-50, 90) and two (81, -96);
// boundaries step out, from at least 10 each way: none (84, -62), one
// (89, 1) and four (-52, -5).  The wagon wheel keeps these points, and no
// match summary would show them moved.
TEST_F(BallSim, SeededShotPoints) {
  struct Shot {
    int runs, x, z;
    bool operator==(const Shot&) const = default;
  };
  const Shot expected[] = {
      {1, -40, 72}, {4, 63, -85}, {1, 67, -5},  {4, -105, 19}, {2, 76, -46}, {3, 59, -62},
      {1, 2, -48},  {1, 63, 24},  {4, 98, -60}, {3, 52, -62},  {4, 84, -62}, {4, 106, 12},
  };
  planned_runs[1] = 1000000;
  crt_srand(2);
  std::vector<Shot> shots;
  for (int ball = 0; ball < 200 && shots.size() < std::size(expected); ++ball) {
    striker->runs = 0;
    simulate_ball();
    if (ball_runs <= 0 || ball_wide) continue;
    const MatchDisplayState& d = theGAME()->match_display;
    shots.push_back({ball_runs, d.shot_point_x, d.shot_point_z});
  }
  ASSERT_EQ(shots.size(), std::size(expected));
  for (std::size_t i = 0; i < shots.size(); ++i)
    EXPECT_EQ(shots[i], expected[i]) << "scoring ball " << i << ": " << shots[i].runs << " at " << shots[i].x
                                     << ", " << shots[i].z;
}

TEST_F(BallSim, ARunOutCarriesTheRunOfItsDraw) {
  planned_runs[1] = 0;
  int seen = 0;
  for (unsigned seed = 1; seed < 3000 && seen < 20; ++seed) {
    SetUp();
    planned_runs[1] = 0;
    crt_srand(seed);
    simulate_ball();
    if (ball_how_out != HOW_OUT_RUN_OUT) continue;
    ++seen;
    EXPECT_EQ(ball_runs, batsmen_crossings);
    EXPECT_EQ(ball_who_out, 1 + batsmen_crossings);
    EXPECT_EQ(ball_off_bat, 0);
  }
  EXPECT_EQ(seen, 20);
}

TEST_F(BallSim, AStumpingNamesTheKeeper) {
  // A spinner (style 1) bowling: 3 % of dismissals are stumpings.
  team_table[T2].players[current_bowler->squad_index].bowling_style = STYLE_OFF_SPIN;
  int seen = 0;
  for (unsigned seed = 1; seed < 20000 && seen < 5; ++seed) {
    planned_runs[1] = 0;
    crt_srand(seed);
    simulate_ball();
    if (ball_how_out != HOW_OUT_STUMPED) continue;
    ++seen;
    EXPECT_EQ(ball_fielder, 11); // the test side's keeper
  }
  EXPECT_EQ(seen, 5);
}

TEST_F(BallSim, GraphDataFollowsTheScoringBalls) {
  planned_runs[1] = 1000000;
  crt_srand(5);
  int total = 0;
  for (int ball = 0; ball < 60; ++ball) {
    simulate_ball();
    if (ball_runs > 0 && !ball_wide) total += ball_runs;
  }
  // Innings 0 of team1: slot 0, pair 0; the striker stayed on card row 0.
  EXPECT_EQ(g.wagon_wheel[0][0][0].count, static_cast<uint32_t>(total));
  EXPECT_EQ(g.partnership_runs[0][0][0][0], total);
  EXPECT_EQ(g.over_runs[0][0][0], total);
  EXPECT_EQ(g.over_runs[0][0][1], SCORE_NOT_BATTED);
}

TEST_F(BallSim, AFullWagonWheelAndABadOverIndexAreLeftAlone) {
  planned_runs[1] = 1000000;
  g.wagon_wheel[0][0][0].count = 5000; // from a damaged save
  g.game_overs[0] = 70;
  crt_srand(5);
  for (int ball = 0; ball < 200; ++ball) simulate_ball();
  EXPECT_EQ(g.wagon_wheel[0][0][0].count, 5000u);
}

// A block two points short of full takes the first two points of a four and
// nothing past its last point.
TEST_F(BallSim, AWagonWheelNearlyFullTakesOnlyThePointsItHasRoomFor) {
  planned_runs[1] = 1000000;
  WagonWheelBlock& wheel = g.wagon_wheel[0][0][0];
  const WagonPoint sentinel{55, -55};
  for (WagonPoint& p : wheel.point) p = sentinel;
  wheel.count = WAGON_POINTS_MAX - 3;
  crt_srand(2); // the first scoring balls are a single and a four
  int balls = 0;
  do {
    striker->runs = 0;
    simulate_ball();
  } while ((ball_runs < 3 || ball_wide) && ++balls < 200);
  ASSERT_EQ(ball_runs, 4);
  EXPECT_EQ(wheel.count, static_cast<uint32_t>(WAGON_POINTS_MAX));
  const MatchDisplayState& d = theGAME()->match_display;
  for (int i = WAGON_POINTS_MAX - 2; i < WAGON_POINTS_MAX; ++i) {
    EXPECT_EQ(wheel.point[i].x, d.shot_point_x) << i;
    EXPECT_EQ(wheel.point[i].z, d.shot_point_z) << i;
  }
  for (int i = WAGON_POINTS_MAX; i < static_cast<int>(std::size(wheel.point)); ++i) {
    EXPECT_EQ(wheel.point[i].x, sentinel.x) << i;
    EXPECT_EQ(wheel.point[i].z, sentinel.z) << i;
  }
}

TEST_F(BallSim, BowlingStrength) {
  // Limited: the first five listed bowlers' ratings, a star's a tenth more.
  for (int i = 0; i < 5; ++i)
    card_player(*bowler_list[i])->test_bowl_average = static_cast<uint16_t>(20 + 2 * i); // 20..28
  card_player(*bowler_list[4])->captaincy |= PLAYER_STAR;                                // 28 -> 30
  calc_bowling_strength();
  EXPECT_EQ(bowling_strength, (20 + 22 + 24 + 26 + 30) / 5);
  // Unlimited: four bowlers, the host side one less, and the match situation.
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  g.country = static_cast<int8_t>(bowling_team);
  g.game_inning = 3;
  g.game_score[0] = 300;
  g.game_score[1] = 100;
  g.game_score[2] = 150;
  calc_bowling_strength();
  EXPECT_EQ(bowling_strength, (20 + 22 + 24 + 26) / 4 - 1 + (150 + 200) / 100);
}

// Seed 1 draws 41, 18467 (& 127 = 35), 6334 (& 7 = 6) and 26500 (& 7 = 4).
TEST_F(BallSim, PlannedRunsWorkedByHand) {
  struct Case {
    const char* what;
    int strength;
    int16_t overs; // -1: unlimited
    int16_t pitch;
    uint8_t batting_side;
    uint16_t rating;
    bool star, host;
    int planned;
  } const cases[] = {
      // a = (5 x 4096 + 41) x 100 / 65536 = 31, m = 2, u = 35 x 2 - 70 + 30 = 30,
      // r = 50 - 50 / 8 = 44, k = 39 x 256 / 100 = 99, p = 99 x 30 >> 8.
      {"one-day, Normal pitch", 30, 50, PITCH_NORMAL, 0, 50, false, false, 11},
      // a = 0 below 20: m = 3, u = 70, k = 112, p = 112 x 70 >> 8.
      {"one-day, Damp pitch", 35, 50, PITCH_DAMP, 0, 50, false, false, 30},
      // r = 40 + 25 = 65, + 6 for the star = 71, - 8 = 63; Hard m = 3 (a is 31):
      // u = 65, k = 148, p = 148 x 65 >> 8.
      {"Sri Lanka's star, Hard pitch", 30, 50, PITCH_HARD, 9, 40, true, false, 37},
      // r = 40 + 1 for the host; Dusty m = 3: u = 65, k = 92, p = 92 x 65 >> 8.
      {"Test, the host's batsman, Dusty pitch", 30, -1, PITCH_DUSTY, 0, 40, false, true, 23},
      // u = 0 is drawn again as 6; k = 23, p = 23 x 6 >> 8 = 0 is drawn again as 4.
      {"no u and then no plan", 0, 50, PITCH_NORMAL, 0, 50, false, false, 4},
      // r = 20 - 2; k = (10 - 35 + 18) x 256 / 100 = -17: u drawn as 6,
      // p = -102 >> 8 = -1, drawn again as 4.
      {"a weak batsman against a strong attack", 10, 50, PITCH_NORMAL, 0, 20, false, false, 4},
  };
  for (const Case& c : cases) {
    SetUp();
    g.tmnt_overs = c.overs;
    g.pitch = c.pitch;
    g.sky = SKY_SUNNY;
    batting_team = c.batting_side;
    g.country = static_cast<int8_t>(c.host ? c.batting_side : 19);
    bowling_strength = c.strength;
    PlayerRecord& p = *card_player(*striker);
    p.test_bat_average = c.rating;
    p.captaincy = c.star ? PLAYER_STAR : 0;
    crt_srand(1);
    calc_planned_runs(1);
    EXPECT_EQ(planned_runs[1], c.planned) << c.what;
  }
}

// In the first half of a one-day innings the plan stretches by twice the
// share of the overs left: 10 runs with 40 of 50 overs left become 16.
TEST_F(BallSim, TheFirstHalfOfAOneDayInningsStretchesThePlan) {
  const struct {
    int overs_done, runs;
    bool out;
  } cases[] = {{10, 15, false}, {10, 16, true}, {25, 9, false}, {25, 10, true}};
  for (const auto& c : cases) {
    SetUp();
    planned_runs[1] = 10;
    g.game_overs[0] = static_cast<int16_t>(c.overs_done);
    striker->runs = static_cast<int16_t>(c.runs);
    crt_srand(1); // 41: no wide from a bowler rated below 32
    simulate_ball();
    EXPECT_EQ(ball_how_out != 0, c.out) << c.overs_done << " overs, " << c.runs << " runs";
  }
}

// Seed 1 after the wide draw: q = 18467 x 100 / 32767 = 56, caught; then
// v = 6334 names card row ((6334 >> 4) & 3) + (6334 & 7) = 9.
TEST_F(BallSim, ADismissalWorkedByHand) {
  planned_runs[1] = 0;
  crt_srand(1);
  simulate_ball();
  EXPECT_EQ(ball_how_out, HOW_OUT_CAUGHT);
  EXPECT_EQ(ball_who_out, 1);
  EXPECT_EQ(ball_fielder, current_bowling_card[9].squad_index);
  EXPECT_EQ(ball_runs, 0);
}

TEST_F(BallSim, PlannedRunsAreDrawnForBothRolesOnly) {
  crt_srand(3);
  planned_runs[0] = -5;
  calc_planned_runs(0);
  calc_planned_runs(3);
  EXPECT_EQ(planned_runs[0], -5);
  calc_planned_runs(1);
  calc_planned_runs(2);
  EXPECT_GE(planned_runs[1], 0);
  EXPECT_GE(planned_runs[2], 0);
  // Ratings at the top of their 16-bit range stay in range.
  card_player(*striker)->test_bat_average = 65535;
  bowling_strength = 65535;
  calc_planned_runs(1);
  EXPECT_GT(planned_runs[1], 0);
}

} // namespace
