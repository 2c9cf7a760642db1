// Short matches played ball by ball through the on-field simulation, as the
// simulate tool's --ticks plays them: every match ends with a result, every
// ball ends within the loop's bound, and the cards add up as they do for the
// statistical model.
#include "app/file_load.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tests/support/card_checks.h"
#include "tests/support/working_folder.h"
#include "tools/simulate_match.h"
#include "tools/simulate_ticks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void check_innings(const int inn, const std::string& at) {
  test_support::expect_card_adds_up(inn, at);
  const int balls = simulate::balls_bowled(inn);
  EXPECT_LE(balls, g.tmnt_overs * 6) << at << ": the innings' overs";
  EXPECT_TRUE(balls == g.tmnt_overs * 6 || innings_wickets(inn) == 10 || inn == 1)
      << at << ": a first innings lasts its overs or ten wickets";
}

// The shipped teams and data, and one simulation scene for the test's
// ten-over matches.
class SimulateTicks : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(simulate::load_shipped_teams(WENDMOOR_DATA_DIR));
    std::snprintf(RootPath, sizeof RootPath, ".\\");
    ASSERT_TRUE(world_.open());
  }

  // Plays a ten-over match of this seed in a fresh scene; its summary line,
  // empty when it could not be played.  Seeded first: the sound director's
  // new game draws from the generator.
  std::string play(const unsigned seed, const simulate::Kind kind = simulate::Kind::Ten) {
    simulate::QuietStdout quiet;
    if (!world_.reopen()) return std::string();
    crt_srand(seed);
    ticks::World::new_match();
    simulate::setup_match(kind, 0, 2);
    if (play_game() != 1) return std::string();
    ticks::count_match();
    return simulate::summary_line();
  }

  test_support::ScopedWorkingFolder folder_{WENDMOOR_DATA_DIR};
  ticks::World world_;
};

TEST_F(SimulateTicks, ShortMatchesEndWithAResultAndTheirCardsAddUp) {
  ticks::g_tally = ticks::Tally{};
  std::string first_summary;
  for (const unsigned seed : {3u, 11u, 2u, 14u, 3u}) {
    SCOPED_TRACE(seed);
    ASSERT_FALSE(play(seed).empty());
    for (int inn = 0; inn < 2; ++inn) {
      ASSERT_TRUE(simulate::innings_batted(inn)) << "innings " << inn;
      check_innings(inn, "innings " + std::to_string(inn));
    }
    MatchResult r;
    who_won_the_match(&r);
    EXPECT_TRUE(r.match_result == MATCH_WON || r.match_result == MATCH_TIED) << simulate::summary_line();
    const std::string summary = simulate::summary_line();
    if (first_summary.empty()) {
      first_summary = summary;
    } else if (seed == 3u) {
      EXPECT_EQ(summary, first_summary) << "a seed plays the same match again";
    }
  }
  world_.close();
  const ticks::Tally& t = ticks::g_tally;
  EXPECT_EQ(t.forced_ends, 0) << "every ball ends by the loop's own rules";
  EXPECT_LE(t.max_ticks, ticks::TICKS_PER_BALL_LIMIT);
  // A held delivery ends the ball: none lingers to the loop's own limit.
  EXPECT_EQ(t.long_balls, 0) << "balls of more than " << ticks::LONG_BALL_TICKS << " ticks";
  EXPECT_GE(t.deliveries, 3 * 2 * 30);
}

// A player's second match in a session: the one before finished at the far
// end, with the ground mirrored; the next one's scene, built as the game
// builds it, starts from the first end again, so a seed plays the match it
// plays first in a process.
TEST_F(SimulateTicks, AMatchAfterOneThatEndedAtTheFarEndPlaysAsItsSeedDoesFirst) {
  const unsigned seed = 5;
  std::string summaries[2];
  summaries[0] = play(seed);
  ASSERT_FALSE(summaries[0].empty());
  // The match between: the first seed from 6 whose match finishes mirrored.
  bool ended_swapped = false;
  for (unsigned far_end = 6; far_end < 46 && !ended_swapped; ++far_end) {
    ASSERT_FALSE(play(far_end).empty());
    ended_swapped = theGAME()->match_display.ends_swapped == 1;
  }
  ASSERT_TRUE(ended_swapped) << "no match between finished with the ground mirrored";
  summaries[1] = play(seed);
  world_.close();
  EXPECT_EQ(summaries[1], summaries[0]);
}

// Each length of match plays like its cricket, over a few seeds: the bands
// are wide (a few matches are a noisy sample) but a change of data or code
// that makes a twenty-over side collapse, a fifty-over innings end in half
// its overs, a Test innings a one-day score or wickets stop falling fails them.
TEST_F(SimulateTicks, EachLengthOfMatchScoresAndLosesWicketsAsItsCricketDoes) {
  const struct {
    const char* what;
    simulate::Kind kind;
    std::vector<unsigned> seeds;
    float total_lo, total_hi;           // mean first-innings total
    float overs_lo;                     // mean first-innings overs
    float rate_lo, rate_hi;             // first-innings runs an over
    float per_wicket_lo, per_wicket_hi; // balls a wicket over the match
  } cases[] = {
      {"twenty overs",
       simulate::Kind::Twenty,
       {21, 22, 23},
       120.0f,
       210.0f,
       18.0f,
       6.0f,
       10.0f,
       15.0f,
       40.0f},
      {"fifty overs", simulate::Kind::Fifty, {31, 32}, 190.0f, 340.0f, 36.0f, 4.0f, 7.0f, 26.0f, 55.0f},
      {"a Test", simulate::Kind::Test, {41}, 220.0f, 650.0f, 75.0f, 2.0f, 4.5f, 45.0f, 110.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ticks::g_tally = ticks::Tally{};
    for (const unsigned seed : c.seeds) ASSERT_FALSE(play(seed, c.kind).empty()) << "seed " << seed;
    const ticks::Tally& t = ticks::g_tally;
    ASSERT_EQ(t.first_innings, static_cast<long>(c.seeds.size()));
    const float n = static_cast<float>(t.first_innings);
    const float total = static_cast<float>(t.first_runs) / n;
    const float overs = static_cast<float>(t.first_balls) / 6.0f / n;
    EXPECT_GE(total, c.total_lo);
    EXPECT_LE(total, c.total_hi);
    EXPECT_GE(overs, c.overs_lo);
    EXPECT_GE(total / overs, c.rate_lo);
    EXPECT_LE(total / overs, c.rate_hi);
    const long out = t.bowled + t.caught_fielder + t.caught_keeper + t.lbw + t.run_out + t.stumped;
    ASSERT_GT(out, 0);
    const float per_wicket = static_cast<float>(t.deliveries) / static_cast<float>(out);
    EXPECT_GE(per_wicket, c.per_wicket_lo);
    EXPECT_LE(per_wicket, c.per_wicket_hi);
    // Caught and bowled lead; a run out is the exception.
    EXPECT_GE(t.bowled + t.caught_fielder + t.caught_keeper, out * 6 / 10);
    EXPECT_LE(t.run_out, out * 15 / 100);
  }
  world_.close();
}

} // namespace
