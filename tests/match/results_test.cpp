/*
 * Exercises the match-result functions, which read the global match record g. Those functions
 * cover the batting order from the toss and follow-on, the winner and margin, whether a target is
 * reached, leads, home grounds, card lookups, series standing and the player-of-the-match award.
 * The fixture zeroes g and builds both sides before each test. limited() or test_match() then fill
 * in a finished two- or four-innings match. Table-driven tests call SetUp again per case, because
 * each case's setter writes straight into g.
 */
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::T1;
using test_support::T2;
constexpr int16_t NB = -1; // 65535: not batted

class Results : public ::testing::Test {
public:
  // Zeroing all of g keeps any field set by an earlier case from deciding a later one.
  void SetUp() override {
    std::memset(&g, 0, sizeof g);
    g.team1 = T1;
    g.team2 = T2;
    test_support::make_test_sides(T1, T2);
  }
  // A finished 50-over match in which innings 1 (zero-based) was the last played. Innings 2 and 3
  // are marked not batted.
  void limited(const int16_t s0, const int16_t w0, const int16_t s1, const int16_t w1) {
    g.tmnt_overs = 50;
    g.num_innings = 2;
    g.game_score[0] = s0;
    g.game_wickets[0] = w0;
    g.game_score[1] = s1;
    g.game_wickets[1] = w1;
    g.game_score[2] = g.game_score[3] = NB;
    g.game_inning = 1;
    g.match_finished = 1;
  }
  // Every innings is all out. last is the zero-based index of the final innings played.
  void test_match(const int16_t s0, const int16_t s1, const int16_t s2, const int16_t s3, const int last) {
    g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
    g.num_innings = 4;
    g.match_days = 5;
    const int16_t s[4] = {s0, s1, s2, s3};
    for (int i = 0; i < 4; ++i) {
      g.game_score[i] = s[i];
      g.game_wickets[i] = 10;
    }
    g.game_inning = static_cast<int16_t>(last);
    g.match_finished = 1;
  }
};

// bat_first 0 puts team1 in first and -1 puts team2 in first. The follow-on swaps innings 2 and 3,
// so with {0, 1} the order is T1, T2, T2, T1.
TEST_F(Results, BattingSideFollowsTheTossAndTheFollowOn) {
  struct Case {
    int16_t bat_first;
    int16_t follow_on;
    int teams[4];
  } const cases[] = {
      {0, 0, {T1, T2, T1, T2}},
      {0, 1, {T1, T2, T2, T1}},
      {-1, 0, {T2, T1, T2, T1}},
      {-1, 1, {T2, T1, T1, T2}},
  };
  for (const Case& c : cases) {
    g.bat_first = c.bat_first;
    g.follow_on = c.follow_on;
    for (int inn = 0; inn < 4; ++inn) {
      EXPECT_EQ(bat_teamnum(inn), c.teams[inn]) << c.bat_first << " " << c.follow_on << " innings " << inn;
      EXPECT_EQ(bowl_teamnum(inn), c.teams[inn] == T1 ? T2 : T1);
    }
  }
}

// Expected fields, in order: result, winner, loser, how, innings win, runs ahead, wickets left. A
// chase of 201 against 200 with four down gives runs ahead 1 and wickets left 10 - 4 = 6.
TEST_F(Results, WhoWonTheMatch) {
  struct Case {
    const char* what;
    void (*set)(Results*);
    MatchResult expected;
  } const cases[] = {
      {"first side by runs",
       [](Results* r) { r->limited(250, 8, 200, 10); },
       {MATCH_WON, T1, T2, WON_BY_MORE_POINTS, 0, 50, 0}},
      {"chased with six wickets left",
       [](Results* r) { r->limited(200, 10, 201, 4); },
       {MATCH_WON, T2, T1, WON_BY_BEAT_FIRST_AT_BAT, 0, 1, 6}},
      {"level, equal wickets, equal early scores: the side batting first",
       [](Results* r) {
         // Level scores and level wickets go to the early score. With that level too, the side
         // batting first wins, still under the early-run-rate code.
         r->limited(230, 7, 230, 7);
         g.early_score[0] = 40;
         g.early_score[1] = 40;
       },
       {MATCH_WON, T1, T2, WON_BY_EARLY_RUN_RATE, 0, 0, 0}},
      {"level, equal wickets, better early score second",
       [](Results* r) {
         r->limited(230, 7, 230, 7);
         g.early_score[0] = 30;
         g.early_score[1] = 45;
       },
       {MATCH_WON, T2, T1, WON_BY_EARLY_RUN_RATE, 0, 0, 0}},
      {"level, fewer wickets second",
       [](Results* r) { r->limited(230, 8, 230, 6); },
       {MATCH_WON, T2, T1, WON_BY_LOSING_FEWER_WICKETS, 0, 0, 0}},
      {"level, fewer wickets first",
       [](Results* r) { r->limited(230, 5, 230, 9); },
       {MATCH_WON, T1, T2, WON_BY_LOSING_FEWER_WICKETS, 0, 0, 0}},
      {"innings win after the follow-on",
       [](Results* r) {
         // After the follow-on, T1's 400 beats T2's 150 + 180 = 330, so T1 wins by an innings and
         // 70.
         r->test_match(400, 150, 180, 0, 2);
         g.follow_on = 1;
       },
       {MATCH_WON, T1, T2, WON_BY_MORE_POINTS, 1, 70, 0}},
      {"fourth-innings chase by one run",
       [](Results* r) {
         // T2's 250 + 251 = 501 against T1's 300 + 200 = 500 gives one run ahead, with 10 - 3 = 7
         // wickets left.
         r->test_match(300, 250, 200, 251, 3);
         g.game_wickets[3] = 3;
       },
       {MATCH_WON, T2, T1, WON_BY_BEAT_FIRST_AT_BAT, 0, 1, 7}},
      {"Test tie",
       [](Results* r) { r->test_match(300, 250, 200, 250, 3); },
       {MATCH_TIED, -1, -1, WON_NONE, 0, 0, 0}},
      {"team2 batting first wins by runs",
       [](Results* r) {
         r->limited(180, 10, 150, 10);
         g.bat_first = -1;
       },
       {MATCH_WON, T2, T1, WON_BY_MORE_POINTS, 0, 30, 0}},
      {"not finished whatever the scores",
       [](Results* r) {
         r->limited(250, 8, 200, 10);
         g.match_finished = 0;
       },
       {MATCH_NOT_FINISHED, -1, -1, WON_NONE, 0, 0, 0}},
      {"abandoned before the runs are compared",
       [](Results* r) {
         // A not-batted first innings with an abandoned score is reported as abandoned, before any
         // runs are compared.
         r->limited(NB, 0, 0, 0);
         g.abandoned_score = 120;
       },
       {MATCH_ABANDONED, -1, -1, WON_NONE, 0, 0, 0}},
      {"over by time",
       [](Results* r) {
         r->test_match(500, 300, 100, 0, 2);
         // Holding ~6 in innings 0's wickets makes the result drawn, though T1's 500 + 100 leads
         // T2's 300.
         g.game_wickets[0] = static_cast<int16_t>(~6);
       },
       {MATCH_DRAWN, -1, -1, WON_NONE, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.set(this);
    MatchResult r;
    who_won_the_match(&r);
    EXPECT_EQ(r.match_result, c.expected.match_result) << c.what;
    EXPECT_EQ(r.which_team_won, c.expected.which_team_won) << c.what;
    EXPECT_EQ(r.which_team_lost, c.expected.which_team_lost) << c.what;
    EXPECT_EQ(r.how_they_won, c.expected.how_they_won) << c.what;
    EXPECT_EQ(r.won_by_innings, c.expected.won_by_innings) << c.what;
    EXPECT_EQ(r.runs_ahead, c.expected.runs_ahead) << c.what;
    EXPECT_EQ(r.wickets_left, c.expected.wickets_left) << c.what;
  }
}

// Third-innings case: T1's 100 + 250 = 350 all out is behind T2's 400, so the match is over. After
// the follow-on, T2's 150 + 200 = 350 all out is behind 400 and ends it, while 150 + 260 = 410
// does not.
TEST_F(Results, TargetReached) {
  struct Case {
    const char* what;
    int16_t s[4];
    int16_t wickets2;
    int16_t follow_on;
    int16_t innings;
    int16_t num_innings;
    int expected;
  } const cases[] = {
      {"chase passes the target", {200, 201, NB, NB}, 0, 0, 1, 2, 1},
      {"level is not enough", {200, 200, NB, NB}, 0, 0, 1, 2, 0},
      {"first innings never ends a match", {200, 0, NB, NB}, 0, 0, 0, 2, 0},
      {"bowled out behind in the third innings", {100, 400, 250, 0}, 10, 0, 2, 4, 1},
      {"third innings still in progress behind", {100, 400, 250, 0}, 6, 0, 2, 4, 0},
      {"following on, bowled out behind", {400, 150, 200, 0}, 10, 1, 2, 4, 1},
      {"following on, bowled out ahead", {400, 150, 260, 0}, 10, 1, 2, 4, 0},
      {"fourth innings passes", {300, 250, 200, 251}, 10, 0, 3, 4, 1},
      {"fourth innings after the follow-on", {400, 150, 300, 51}, 10, 1, 3, 4, 1},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) g.game_score[i] = c.s[i];
    g.game_wickets[2] = c.wickets2;
    g.follow_on = c.follow_on;
    g.game_inning = c.innings;
    g.num_innings = c.num_innings;
    EXPECT_EQ(target_reached(), c.expected) << c.what;
  }
}

TEST_F(Results, LeadAndTeamRuns) {
  test_match(300, 120, 0, 0, 1);
  // T1 has 300 against T2's 120 with T2 batting, so runs_in_lead gives the deficit as positive and
  // batting_team_lead gives it negative.
  EXPECT_EQ(runs_in_lead(), 180); // ENG batting, 180 behind
  EXPECT_EQ(team_runs(T1), 300);
  EXPECT_EQ(team_runs(T2), 120);
  EXPECT_EQ(batting_team_lead(), -180);
  // An abandoned first innings counts its kept score.
  g.game_score[0] = NB;
  // The kept 250 stands in for the first innings: 250 - 120 = 130.
  g.abandoned_score = 250;
  EXPECT_EQ(runs_in_lead(), 130);
}

TEST_F(Results, HomeGrounds) {
  EXPECT_TRUE(is_home_ground(0, 3));
  EXPECT_TRUE(is_home_ground(14, 0));
  EXPECT_TRUE(is_home_ground(13, 6));
  EXPECT_TRUE(is_home_ground(10, 19));
  EXPECT_FALSE(is_home_ground(2, 0));
  // No team has ground 21 as home. Grounds 22 and -1 are rejected as well.
  for (int t = 0; t < TEAM_COUNT; ++t) EXPECT_FALSE(is_home_ground(t, 21)) << t;
  EXPECT_FALSE(is_home_ground(12, 2));
  // The special variant accepts pairings that the plain check refuses.
  EXPECT_TRUE(is_home_ground_incl_special(12, 2));
  EXPECT_TRUE(is_home_ground_incl_special(17, 4));
  EXPECT_TRUE(is_home_ground_incl_special(19, 0));
  EXPECT_FALSE(is_home_ground_incl_special(19, 5));
  EXPECT_FALSE(is_home_ground(0, 22));
  EXPECT_FALSE(is_home_ground(0, -1));
}

TEST_F(Results, CardLookupsFallBackToTheLastEntry) {
  BattingCardEntry card[CARD_ROWS] = {};
  // squad_index is row + 3, so player 5 is in row 2. An unmatched player or role returns the last
  // row, and a null card returns null.
  for (int i = 0; i < CARD_ROWS; ++i) card[i].squad_index = static_cast<uint8_t>(i + 3);
  card[4].role = BAT_STRIKER;
  EXPECT_EQ(find_card_entry_by_player(card, 5), &card[2]);
  EXPECT_EQ(find_card_entry_by_player(card, 19), &card[CARD_ROWS - 1]);
  EXPECT_EQ(find_card_entry_by_role(card, BAT_STRIKER), &card[4]);
  EXPECT_EQ(find_card_entry_by_role(card, BAT_NON_STRIKER), &card[CARD_ROWS - 1]);
  EXPECT_EQ(find_card_entry_by_role(static_cast<BattingCardEntry*>(nullptr), 1), nullptr);
}

TEST_F(Results, SeriesStanding) {
  // The leader counts only fixtures before match 3: T2 won two of those and T1 one. tests_won also
  // counts fixture 3, so each side has two.
  g.match = 3;
  g.num_tests = 5;
  g.fixture_winner[0] = T2;
  g.fixture_winner[1] = T1;
  g.fixture_winner[2] = T2;
  g.fixture_winner[3] = T1; // the current Test: not counted by the leader
  g.fixture_winner[4] = TEAM_NONE;
  EXPECT_EQ(test_series_leader(), T2);
  EXPECT_EQ(tests_won(T1), 2);
  EXPECT_EQ(tests_won(T2), 2);
  g.fixture_count = 4;
  g.fixture_teams[0][0] = T1, g.fixture_teams[0][1] = T2;
  g.fixture_teams[1][0] = T2, g.fixture_teams[1][1] = T1;
  g.fixture_teams[2][0] = T2, g.fixture_teams[2][1] = 5;
  g.fixture_teams[3][0] = T1, g.fixture_teams[3][1] = T2;
  // T1 beat T2 in fixtures 1 and 3 for 4. T2's win in fixture 2 is against team 5, so only fixture
  // 0 counts for T2's 2.
  EXPECT_EQ(series_points(T1, T2), 4);
  EXPECT_EQ(series_points(T2, T1), 2);
}

// The player of the match of a limited match won by AUS (batting first).
class Award : public Results {
protected:
  // Every batsman in AUS's innings scored 10. Bowling row 6 of card 1, AUS bowling in innings 1,
  // has ten overs and two wickets.
  void SetUp() override {
    Results::SetUp();
    limited(250, 8, 200, 10);
    play_mode = PLAY_HUMAN;
    for (int row = 0; row < CARD_ROWS; ++row) {
      g.batting_card[0][row].player_ref = make_player_ref(T1, row);
      g.batting_card[1][row].player_ref = make_player_ref(T2, row);
      g.bowling_card[0][row].player_ref = make_player_ref(T2, row);
      g.bowling_card[1][row].player_ref = make_player_ref(T1, row);
      g.batting_card[0][row].runs = 10;
    }
    g.bowling_card[1][6].balls_overs = 10 << 4;
    g.bowling_card[1][6].wickets = 2;
  }
  // The name, then w for a wickets award or r for a runs award, then the figure.
  std::string award() {
    MatchSummaryAward a;
    calc_match_summary(&a);
    return std::string(a.name) + (a.kind ? " w" : " r") + std::to_string(a.value);
  }
};

TEST_F(Award, LimitedOvers) {
  // Traced order: a top score of 40 beats two wickets, four wickets beat 40, and 100 beats four
  // wickets.
  EXPECT_EQ(award(), "G.Aus6 w2"); // a top score of 10 is not above 39
  g.bowling_card[1][6].wickets = 0;
  EXPECT_EQ(award(), "A.Aus0 r10"); // no wicket taken: the top scorer, first found
  g.bowling_card[1][6].wickets = 2;
  g.batting_card[0][3].runs = 40;
  EXPECT_EQ(award(), "D.Aus3 r40");
  g.bowling_card[1][6].wickets = 4;
  EXPECT_EQ(award(), "G.Aus6 w4");
  g.batting_card[0][3].runs = 100;
  EXPECT_EQ(award(), "D.Aus3 r100");
  // The losing side's figures are not considered.
  g.batting_card[1][2].runs = 150;
  EXPECT_EQ(award(), "D.Aus3 r100");
}

TEST_F(Award, OnlyForShownMatches) {
  play_mode = PLAY_SIMULATED;
  MatchSummaryAward a;
  // Filling the award with 'x' shows that a simulated match still clears the name and the value.
  std::memset(&a, 'x', sizeof a);
  calc_match_summary(&a);
  EXPECT_EQ(a.name[0], 0);
  EXPECT_EQ(a.value, 0);
}

TEST_F(Award, TestMatch) {
  // AUS 400 and 300/5 beat ENG 200 and 150: AUS's innings 0 and 2.
  test_match(400, 200, 300, 150, 3);
  for (int row = 0; row < CARD_ROWS; ++row) {
    g.batting_card[2][row].player_ref = make_player_ref(T1, row);
    g.bowling_card[3][row].player_ref = make_player_ref(T1, row);
  }
  g.batting_card[0][1].runs = 120;
  g.batting_card[2][1].runs = 110;
  g.batting_card[2][4].runs = 150;
  // Row 1's 120 + 110 is a hundred in each innings and is taken ahead of seven wickets. Once it
  // drops to 120 + 90, seven wickets win instead.
  EXPECT_EQ(award(), "B.Aus1 r230"); // a hundred in each innings
  g.bowling_card[3][8].balls_overs = 20 << 4;
  g.bowling_card[3][8].wickets = 7;
  EXPECT_EQ(award(), "B.Aus1 r230"); // the twin hundreds come before seven wickets
  g.batting_card[2][1].runs = 90;
  EXPECT_EQ(award(), "I.Aus8 w7");
  g.batting_card[2][4].runs = 210;
  // A single 210 then beats seven wickets, ten wickets beat 210, and 300 beats ten wickets.
  EXPECT_EQ(award(), "E.Aus4 r210");
  g.bowling_card[3][8].wickets = 10;
  EXPECT_EQ(award(), "I.Aus8 w10");
  g.batting_card[2][4].runs = 300;
  EXPECT_EQ(award(), "E.Aus4 r300");
}

} // namespace
