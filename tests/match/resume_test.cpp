// A match saved in play resumes as it was being played when saved: a match
// between two computer sides that nobody watched, saved through the game's
// own save code and loaded as the front end loads it, is simulated on from
// the saved ball to its result, and never waits in the 3D match.
#include "app/game_object.h"
#include "frontend/menu_manager.h"
#include "match/ball_sim.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// What the simulated balls of the two runs saw.
struct ResumeRun {
  int save_result = -1;     // save_game_from_ingame's code; -1 not saved yet
  int16_t saved_score = -1; // the first innings' figures when the save was made
  int16_t saved_wickets = -1;
  int16_t saved_overs = -1;
  int resumed_balls = 0;    // balls simulated after the load
  int shown_balls = 0;      // ... of them while a ground was loaded or the match not simulated
  int16_t first_score = -1; // the first innings' figures at the first ball after the load
  int16_t first_wickets = -1;
  int16_t first_overs = -1;
};
ResumeRun s_resume;

// The simulation's ball; the save is made as the fourth over of the first innings begins.
void ball_then_save() {
  if (s_resume.save_result < 0 && g.game_inning == 0 && g.game_overs[0] == 3 && over_delivery == 0) {
    s_resume.saved_score = g.game_score[0];
    s_resume.saved_wickets = g.game_wickets[0];
    s_resume.saved_overs = g.game_overs[0];
    s_resume.save_result = save_game_from_ingame(SAVE_EMPTY_NAME, 0);
  }
  simulate_ball();
}

void resumed_ball() {
  if (s_resume.resumed_balls++ == 0) {
    s_resume.first_score = g.game_score[0];
    s_resume.first_wickets = g.game_wickets[0];
    s_resume.first_overs = g.game_overs[0];
  }
  if (world_loaded != 0 || !match_is_simulated()) ++s_resume.shown_balls;
  simulate_ball();
}

class SavedInPlay : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::front_end_messages_ready();
    m_keptG = g;
    std::memcpy(m_keptTeams, team_table, sizeof team_table);
    m_keptSound = theGAME()->sound;
    ASSERT_TRUE(test_support::load_shipped_teams());
    s_resume = ResumeRun{};
  }
  void TearDown() override {
    simulated_ball_hook = nullptr;
    g = m_keptG;
    std::memcpy(team_table, m_keptTeams, sizeof team_table);
    theGAME()->sound = m_keptSound;
    play_mode = PLAY_HUMAN;
    if (MenuMgr()->GetActiveScreen() != nullptr) fe_test::fresh_manager();
  }

  test_support::ScopedUserFolder m_folder;
  GameState m_keptG;
  TeamRecord m_keptTeams[TEAM_COUNT];
  MatchSoundState m_keptSound;
};

TEST_F(SavedInPlay, AnUnwatchedComputerMatchIsSimulatedOnFromTheSavedBallToItsResult) {
  {
    test_support::QuietStdout quiet;
    crt_srand(21);
    simulate::setup_match(simulate::Kind::Ten, test_support::T1, test_support::T2);
    simulated_ball_hook = ball_then_save;
    ASSERT_EQ(play_game(), 1);
  }
  ASSERT_EQ(s_resume.save_result, 0) << "the save was written";
  EXPECT_EQ(world_loaded, 0);

  // Another game stands in memory when the save is loaded.
  std::memset(&g, 0, sizeof g);
  g.team1 = 5;
  g.team2 = 9;
  play_mode = PLAY_HUMAN; // as every match leaves it
  simulated_ball_hook = resumed_ball;
  {
    test_support::QuietStdout quiet;
    // The load plays the resumed match inside it and comes back when it is over.
    EXPECT_EQ(load_game_named("sg001"), SAVE_OK);
  }
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Game Loaded");
  ASSERT_GT(s_resume.resumed_balls, 0) << "the resumed match was not simulated";
  EXPECT_EQ(s_resume.shown_balls, 0);
  EXPECT_EQ(s_resume.first_score, s_resume.saved_score) << "the match goes on from the saved score";
  EXPECT_EQ(s_resume.first_wickets, s_resume.saved_wickets);
  EXPECT_EQ(s_resume.first_overs, s_resume.saved_overs);
  EXPECT_EQ(g.team1, test_support::T1);
  EXPECT_EQ(g.team2, test_support::T2);
  EXPECT_EQ(g.match_finished, 1);
  MatchResult result;
  who_won_the_match(&result);
  EXPECT_TRUE(result.match_result == MATCH_WON || result.match_result == MATCH_TIED);
  for (int inn = 0; inn < 2; ++inn) {
    int runs = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
    for (const BattingCardEntry& e : g.batting_card[inn]) runs += e.runs;
    EXPECT_EQ(g.game_score[inn], runs) << "innings " << inn << " adds up";
  }
  EXPECT_GE(g.game_score[0], s_resume.saved_score);
}

} // namespace
