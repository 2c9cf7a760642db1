// Whole simulated matches through play_game: the figures agree with each
// other for every kind of match, a seed gives the same match every time, and
// damaged state never runs away.
#include "app/game_object.h"
#include "match/ball_sim.h"
#include "match/flow/internal/match_driver_internal.h"
#include "match/flow/match_driver.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tools/simulate_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

using simulate::Kind;

constexpr const char* GOLDEN_FIFTY =
    "ENG 267/10 (44.4); AUS 126/10 (21.2) | b 5 c 9 lbw 4 ro 2 st 0 no 2 | ENGLAND won by 141 runs";
constexpr const char* GOLDEN_TEST =
    "ENG 250/10 (44.0) 132/10 (26.4); AUS 212/10 (37.1) 171/6 (24.3) | b 7 c 21 lbw 7 "
    "ro 1 st 0 no 5 | AUSTRALIA won by 4 wickets";

class SimulatedMatches : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A page left up by an earlier test (the exhibition page shows the
    // conditions and toss even of a computer match): back to the main menu.
    if (MenuMgr()->GetActiveScreen() != nullptr) fe_test::fresh_manager();
    shipped = test_support::load_shipped_teams();
    std::memcpy(shipped_table, team_table, sizeof team_table);
  }
  static bool shipped;
  static TeamRecord shipped_table[TEAM_COUNT];

  // Plays one match of the shipped sides; false when play_game refused it.
  static bool play(const Kind kind, const int team1, const int team2, const unsigned seed) {
    test_support::QuietStdout quiet;
    for (const int t : {team1, team2}) team_table[t] = shipped_table[t];
    crt_srand(seed);
    simulate::setup_match(kind, team1, team2);
    return play_game() == 1;
  }
};
bool SimulatedMatches::shipped = false;
TeamRecord SimulatedMatches::shipped_table[TEAM_COUNT];

// Every figure of one batted innings, checked against the others.
void check_innings(const int inn, const Kind kind, const std::string& where) {
  const std::string at = where + " innings " + std::to_string(inn);
  int batsmen_runs = 0, dismissed = 0, run_outs = 0;
  for (const BattingCardEntry& e : g.batting_card[inn]) {
    batsmen_runs += e.runs;
    EXPECT_GE(e.runs, 0) << at;
    if (e.role >= HOW_OUT_BOWLED && e.role <= HOW_OUT_STUMPED) ++dismissed;
    if (e.role == HOW_OUT_RUN_OUT) ++run_outs;
    EXPECT_LE(e.role, HOW_OUT_STUMPED) << at;
  }
  const int extras = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
  EXPECT_EQ(g.game_score[inn], batsmen_runs + extras) << at << ": total = batsmen's runs + extras";

  const int wickets = innings_wickets(inn);
  EXPECT_GE(wickets, 0) << at;
  EXPECT_LE(wickets, 10) << at;
  EXPECT_EQ(wickets, dismissed) << at;

  int bowler_runs = 0, bowler_wickets = 0, balls = 0;
  const int limit = kind == Kind::Test ? 1000 : g.tmnt_overs / 5;
  for (const BowlingCardEntry& e : g.bowling_card[inn]) {
    bowler_runs += e.runs;
    bowler_wickets += e.wickets;
    const int overs = e.balls_overs >> 4;
    const int part = e.balls_overs & 0xF;
    EXPECT_LT(part, 6) << at;
    balls += overs * 6 + part;
    EXPECT_LE(overs + (part ? 1 : 0), limit) << at << ": a bowler's overs";
    EXPECT_LE(e.maidens, overs) << at;
  }
  EXPECT_EQ(bowler_runs + g.byes[inn] + g.leg_byes[inn], g.game_score[inn]) << at << ": bowlers' runs";
  EXPECT_EQ(bowler_wickets + run_outs, wickets) << at << ": bowlers' wickets";
  EXPECT_GE(balls, g.game_overs[inn] * 6) << at << ": bowlers' overs";
  EXPECT_LT(balls, g.game_overs[inn] * 6 + 6) << at << ": bowlers' overs";
  if (kind != Kind::Test) {
    EXPECT_LE(balls, g.tmnt_overs * 6) << at << ": the innings' overs";
  }
  for (int w = 1; w < wickets; ++w) {
    EXPECT_GE(g.fall_of_wicket[inn][w], g.fall_of_wicket[inn][w - 1]) << at;
  }
}

// The result sentence says what who_won_the_match settled.
void check_result(const std::string& where) {
  MatchResult r;
  who_won_the_match(&r);
  char text[100];
  get_result_text(text, sizeof text);
  const std::string sentence = text;
  switch (r.match_result) {
  case MATCH_WON: {
    const std::string winner = team_name_short[r.which_team_won];
    if (r.how_they_won == WON_BY_EARLY_RUN_RATE) {
      EXPECT_EQ(sentence, std::string(team_code[r.which_team_won]) + " won by a higher early run rate")
          << where;
    } else {
      EXPECT_EQ(sentence.rfind(winner + " won by ", 0), 0u) << where << ": " << sentence;
    }
    if (r.how_they_won == WON_BY_MORE_POINTS) {
      EXPECT_NE(sentence.find(std::to_string(r.runs_ahead) + " run"), std::string::npos) << where << sentence;
    }
    if (r.how_they_won == WON_BY_BEAT_FIRST_AT_BAT) {
      EXPECT_NE(sentence.find(std::to_string(r.wickets_left) + " wicket"), std::string::npos)
          << where << sentence;
    }
    if (r.won_by_innings) {
      EXPECT_NE(sentence.find("an innings"), std::string::npos) << where;
    }
    break;
  }
  case MATCH_TIED:
    EXPECT_EQ(sentence, "Match Tied") << where;
    break;
  case MATCH_DRAWN:
    EXPECT_EQ(sentence, "Match Drawn") << where;
    break;
  default:
    ADD_FAILURE() << where << ": result " << r.match_result << " for a finished match (" << sentence << ")";
  }
}

// The player of the match is one of the twenty-two.
void check_award(const std::string& where) {
  std::set<std::string> players;
  for (const BattingCardEntry& e : g.batting_card[0]) players.insert(card_player(e)->name);
  for (const BowlingCardEntry& e : g.bowling_card[0]) players.insert(card_player(e)->name);
  EXPECT_EQ(players.size(), 22u) << where;
  const uint16_t mode = play_mode;
  play_mode = PLAY_HUMAN;
  MatchSummaryAward award;
  calc_match_summary(&award);
  play_mode = mode;
  EXPECT_TRUE(players.count(award.name)) << where << ": " << award.name;
}

TEST_F(SimulatedMatches, FiguresAgreeForEveryKindAndSeed) {
  ASSERT_TRUE(shipped) << "the built data set has no team files";
  const struct {
    Kind kind;
    const char* name;
    int seeds;
  } kinds[] = {
      {Kind::Test, "test", 300}, {Kind::Fifty, "50", 400}, {Kind::Twenty, "20", 400}, {Kind::Ten, "10", 400}};
  const int pairs[][2] = {{0, 2}, {3, 6}, {10, 4}, {17, 8}, {12, 19}};
  for (const auto& k : kinds) {
    for (int s = 0; s < k.seeds; ++s) {
      const int* const pair = pairs[s % 5];
      const unsigned seed = 1000 + 37 * s;
      const std::string where = std::string(k.name) + " " + team_code[pair[0]] + " v " + team_code[pair[1]] +
                                " seed " + std::to_string(seed);
      ASSERT_TRUE(play(k.kind, pair[0], pair[1], seed)) << where;
      EXPECT_EQ(g.match_finished, 1) << where;
      for (int inn = 0; inn < INNINGS_MAX; ++inn)
        if (simulate::innings_batted(inn)) check_innings(inn, k.kind, where);
      check_result(where);
      check_award(where);
      if (HasFailure()) return;
    }
  }
}

TEST_F(SimulatedMatches, ASeedGivesTheSameMatchEveryTime) {
  ASSERT_TRUE(shipped);
  for (const Kind kind : {Kind::Test, Kind::Fifty}) {
    ASSERT_TRUE(play(kind, 5, 9, 77));
    const std::string first = simulate::summary_line();
    ASSERT_TRUE(play(kind, 1, 11, 78)); // something else in between
    ASSERT_TRUE(play(kind, 5, 9, 77));
    EXPECT_EQ(simulate::summary_line(), first);
  }
}

// A match between two sides made in the test, so that the data set may
// change without changing it: its summary line is kept here.
TEST(SimulatedMatchGolden, SeededMatchSummary) {
  team_table[0] = test_support::make_test_team("Aus", 55, 24);
  team_table[2] = test_support::make_test_team("Eng", 50, 26);
  {
    test_support::QuietStdout quiet;
    crt_srand(2024);
    simulate::setup_match(Kind::Fifty, 0, 2);
    ASSERT_EQ(play_game(), 1);
  }
  EXPECT_EQ(simulate::summary_line(), GOLDEN_FIFTY);
  {
    test_support::QuietStdout quiet;
    team_table[0] = test_support::make_test_team("Aus", 55, 24);
    team_table[2] = test_support::make_test_team("Eng", 50, 26);
    crt_srand(2024);
    simulate::setup_match(Kind::Test, 0, 2);
    ASSERT_EQ(play_game(), 1);
  }
  EXPECT_EQ(simulate::summary_line(), GOLDEN_TEST);
}

} // namespace

namespace {

class DamagedState : public ::testing::Test {
protected:
  void SetUp() override { test_support::make_test_sides(0, 2); }
  // Plays a seeded match after `damage` has changed the set-up; 1 when played.
  template <class Damage> int play(const Kind kind, Damage damage, const unsigned seed = 5) {
    test_support::QuietStdout quiet;
    crt_srand(seed);
    simulate::setup_match(kind, 0, 2);
    damage();
    return play_game();
  }
  static void expect_sound_figures() {
    for (int inn = 0; inn < INNINGS_MAX; ++inn) {
      if (!simulate::innings_batted(inn)) continue;
      int runs = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
      for (const BattingCardEntry& e : g.batting_card[inn]) runs += e.runs;
      EXPECT_EQ(runs, g.game_score[inn]) << inn;
      EXPECT_LE(innings_wickets(inn), 10) << inn;
    }
  }
};

TEST_F(DamagedState, TeamsOffTheTableRefuseTheMatch) {
  EXPECT_EQ(play(Kind::Fifty, [] { g.team2 = 25; }), 0);
  EXPECT_EQ(play(Kind::Test, [] { g.team1 = TEAM_NONE; }), 0);
}

TEST_F(DamagedState, CountsOutOfRangeArePutRight) {
  EXPECT_EQ(play(Kind::Fifty,
                 [] {
                   g.num_innings = 9;
                   g.game_inning = 7;
                   g.bat_first = 7;
                   g.match_days = 0;
                 }),
            1);
  EXPECT_EQ(g.num_innings, 2);
  expect_sound_figures();
  EXPECT_EQ(play(Kind::Test,
                 [] {
                   g.num_innings = -3;
                   g.match_days = -2;
                 }),
            1);
  EXPECT_EQ(g.num_innings, 4);
  expect_sound_figures();
}

TEST_F(DamagedState, OddOversAndNoOvers) {
  for (const int overs : {0, 1, 7, 33, 120}) {
    EXPECT_EQ(play(Kind::Fifty, [overs] { g.tmnt_overs = static_cast<int16_t>(overs); }), 1) << overs;
    expect_sound_figures();
    for (int inn = 0; inn < 2; ++inn) EXPECT_LE(simulate::balls_bowled(inn), std::max(overs, 1) * 6) << overs;
  }
}

TEST_F(DamagedState, ExtremeRatings) {
  for (const int rating : {0, 1, 9, 65535}) {
    for (PlayerRecord& p : team_table[0].players)
      p.test_bat_average = p.test_bowl_average = static_cast<uint16_t>(rating);
    for (PlayerRecord& p : team_table[2].players)
      p.test_bat_average = p.test_bowl_average = static_cast<uint16_t>(rating);
    for (const Kind kind : {Kind::Test, Kind::Twenty}) {
      EXPECT_EQ(play(kind, [] {}), 1) << rating;
      expect_sound_figures();
    }
  }
}

TEST_F(DamagedState, ABowlerListThatNamesOnePlayer) {
  for (TeamRecord* t : {&team_table[0], &team_table[2]}) {
    for (auto& b : t->unlimited_bowlers) std::fill(std::begin(b), std::end(b), 9);
    for (auto& b : t->limited_bowlers) std::fill(std::begin(b), std::end(b), 9);
    std::fill(std::begin(t->bowlers), std::end(t->bowlers), 9);
  }
  for (const Kind kind : {Kind::Test, Kind::Fifty}) {
    EXPECT_EQ(play(kind, [] {}), 1);
    expect_sound_figures();
    for (int inn = 0; inn < INNINGS_MAX; ++inn) {
      if (!simulate::innings_batted(inn)) continue;
      int bowlers = 0;
      for (const BowlingCardEntry& e : g.bowling_card[inn]) bowlers += e.balls_overs != 0;
      EXPECT_GE(bowlers, 2) << "two ends need two bowlers";
    }
  }
}

TEST_F(DamagedState, TheDaysRunningOutDrawTheMatch) {
  // A one-day Test whose first side cannot get out: close of play on the
  // only day ends it, drawn, with innings 0's wickets complemented.
  for (PlayerRecord& p : team_table[0].players) p.test_bat_average = 3000;
  ASSERT_EQ(play(Kind::Test,
                 [] {
                   g.bat_first = 0;
                   g.match_days = 1;
                 }),
            1);
  EXPECT_LT(g.game_wickets[0], 0);
  EXPECT_EQ(g.day, 0);
  MatchResult r;
  who_won_the_match(&r);
  EXPECT_EQ(r.match_result, MATCH_DRAWN);
  char text[100];
  get_result_text(text, sizeof text);
  EXPECT_STREQ(text, "Match Drawn");
  EXPECT_GE(g.game_overs[0], 90);
}

// The computer batsman's aggression in a shown match.
TEST(Aggression, LimitByBowlerClassAndLevel) {
  // Classes: kind - 1 from styles 0..9 (kinds 2 3 3 2 4 4 1 1 5 5), kind 5 counting as 0.
  const struct {
    int style, level, limit;
  } cases[] = {{7, 40, 3}, {9, 40, 3}, {0, 40, 1}, {0, 48, 3},
               {4, 56, 1}, {5, 64, 2}, {1, 72, 2}, {3, 48, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(aggression_limit(c.style, c.level), c.limit) << c.style << " " << c.level;
}

TEST(Aggression, Levels) {
  static BattingCardEntry batsman;
  team_table[0] = test_support::make_test_team("Aus", 50, 24);
  const struct {
    const char* what;
    int overs_limit; // 65535 a Test
    int innings, overs_done, wickets, runs, rating;
    int16_t s0, s1;
    uint32_t stored;
    int level;
  } cases[] = {
      {"50 overs, early", 50, 0, 14, 0, 60, 40, 0, 0, 0, 0},
      {"50 overs, middle", 50, 0, 15, 0, 39, 40, 0, 0, 0, 8},
      {"50 overs, middle, set batsman", 50, 0, 15, 0, 40, 40, 0, 0, 0, 16},
      {"50 overs, late", 50, 0, 30, 0, 0, 40, 0, 0, 0, 16},
      {"20 overs, early", 20, 0, 3, 0, 0, 40, 0, 0, 0, 0},
      {"chase, last over, close", 50, 1, 49, 2, 0, 40, 200, 198, 0, 8},
      {"chase, eight down", 50, 1, 40, 8, 0, 40, 200, 190, 0, 8},
      {"Test, new batsman", 65535, 0, 10, 2, 5, 40, 0, 0, 48, 48},
      {"Test, settled, long innings", 65535, 0, 35, 2, 20, 40, 0, 0, 48, 56},
      {"Test, thirty", 65535, 0, 10, 2, 30, 40, 0, 0, 48, 56},
      {"Test, seventy-five", 65535, 0, 10, 2, 80, 40, 0, 0, 48, 72},
      {"Test, nervous nineties", 65535, 0, 10, 2, 96, 40, 0, 0, 48, 64},
      {"Test, tailender", 65535, 0, 10, 2, 15, 5, 0, 0, 48, 48},
  };
  for (const auto& c : cases) {
    std::memset(&g, 0, sizeof g);
    g.team1 = 0;
    g.team2 = 2;
    g.tmnt_overs = static_cast<int16_t>(c.overs_limit);
    g.num_innings = c.overs_limit == 65535 ? 4 : 2;
    g.game_inning = static_cast<int16_t>(c.innings);
    g.game_overs[c.innings] = static_cast<int16_t>(c.overs_done);
    g.game_wickets[c.innings] = static_cast<int16_t>(c.wickets);
    g.game_score[0] = c.s0;
    g.game_score[1] = c.s1;
    g.test_aggression = c.stored;
    batsman = BattingCardEntry{};
    batsman.player_ref = make_player_ref(0, 0);
    batsman.runs = static_cast<int16_t>(c.runs);
    team_table[0].players[0].test_bat_average = static_cast<uint16_t>(c.rating);
    striker = &batsman;
    EXPECT_EQ(batting_aggression_level(), c.level) << c.what;
  }
  striker = nullptr;
}

} // namespace

namespace {

// A simulated 50-over match saved at the end of its fourth over and resumed:
// the first delivery finishes that over's business (ends and strike change),
// and the match plays on from the saved figures to a result.
// g as an in-match save of a simulated 50-over match holds it at the end of
// its fourth over; false when the innings did not last that long.
bool saved_after_four_overs() {
  test_support::make_test_sides(0, 2);
  test_support::start_fresh_innings(0, 2, 50);
  g.match_days = 1;
  g.view_cpu_matches = 0;
  g.view_match = 0; // simulated when saved
  crt_srand(21);
  calc_bowling_strength();
  calc_planned_runs(1);
  calc_planned_runs(2);
  set_day_margin();
  int over = 0;
  for (; over < 4 && g.game_wickets[0] < 10; ++over) {
    if (over > 0) {
      swap_strike();
      swap_bowling_ends();
    }
    play_over();
    over_delivery = 0;
    ++g.game_overs[0];
  }
  g.resume_state = RESUME_IN_MATCH;
  return over == 4;
}

TEST(ResumedMatch, PicksUpAtTheSavedOver) {
  ASSERT_TRUE(saved_after_four_overs());
  const int runs_saved = g.game_score[0];
  const int last_over_bowler = g.over_bowler[1][0][3];

  {
    test_support::QuietStdout quiet;
    ASSERT_EQ(play_game(), 1);
  }
  EXPECT_EQ(g.match_finished, 1);
  EXPECT_GE(g.game_score[0], runs_saved);
  EXPECT_NE(g.over_bowler[1][0][4], last_over_bowler) << "the ends changed before the next over";
  for (int inn = 0; inn < 2; ++inn) {
    int runs = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
    for (const BattingCardEntry& e : g.batting_card[inn]) runs += e.runs;
    EXPECT_EQ(runs, g.game_score[inn]) << inn;
    EXPECT_EQ(simulate::balls_bowled(inn) / 6, g.game_overs[inn]) << inn;
  }
  MatchResult r;
  who_won_the_match(&r);
  EXPECT_EQ(r.match_result, MATCH_WON);
}

// A saved match holding figures no save of the game could hold is refused
// before a ball is bowled, and g is left as it was loaded.  Completed overs
// below zero once bowled on until the time of day overflowed.
TEST(ResumedMatch, FiguresNoSaveCouldHoldRefuseTheResume) {
  const struct {
    const char* what;
    void (*damage)();
  } cases[] = {
      {"negative completed overs", [] { g.game_overs[0] = -23000; }},
      {"the innings' overs all bowled", [] { g.game_overs[0] = 50; }},
      {"an earlier innings past its overs",
       [] {
         g.game_inning = 1;
         g.game_overs[0] = 51;
       }},
      {"an unknown resume state",
       [] {
         g.resume_state = 7;
         g.game_overs[0] = -1;
       }},
      {"a negative time of day", [] { g.time_of_day = -(60 << 16); }},
      {"a time of day past midnight", [] { g.time_of_day = 25 * 60 << 16; }},
      {"a day before the first", [] { g.day = -1; }},
      {"a day after the last", [] { g.day = 1; }},
      {"no match days", [] { g.match_days = 0; }},
      {"a team that plays itself", [] { g.team2 = g.team1; }},
      {"an innings after the last", [] { g.game_inning = 2; }},
      {"ten wickets down in the current innings", [] { g.game_wickets[0] = 10; }},
      {"negative wickets", [] { g.game_wickets[1] = -4; }},
      {"a negative score", [] { g.game_score[0] = -5; }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(saved_after_four_overs());
    c.damage();
    const GameState loaded = g;
    {
      test_support::QuietStdout quiet;
      EXPECT_EQ(play_game(), 0) << c.what;
    }
    EXPECT_EQ(std::memcmp(&loaded, &g, sizeof g), 0) << c.what;
    EXPECT_EQ(simulate::balls_bowled(0), 24) << c.what;
  }
}

// The end of the over a match was saved in asks for the end change on the
// first over after the resume, whichever side fields.
TEST(ResumedMatch, TheFirstOverAsksForTheEndChangeWhoeverFields) {
  const struct {
    const char* what;
    int16_t controller;
    uint16_t mode;
  } cases[] = {
      {"the computer fields, watched", CONTROLLER_CPU, PLAY_WATCHED},
      {"a person fields", 0, PLAY_HUMAN},
  };
  for (const auto& c : cases) {
    test_support::make_test_sides(0, 2);
    test_support::start_fresh_innings(0, 2, 50);
    play_mode = c.mode;
    bowling_controller = c.controller;
    load_bar_active = 0;
    theGAME()->venue.end_request = 1;
    set_resume_duties_pending(true);
    {
      test_support::QuietStdout quiet;
      play_over(); // shown balls: the in-match loop leaves each a dot ball
    }
    EXPECT_EQ(theGAME()->venue.end_request, 10) << c.what;
    EXPECT_EQ(over_delivery, 6) << c.what;
  }
  play_mode = PLAY_HUMAN;
}

// A person fielding in a limited match must not be left with a bowler who
// has used his fifth of the overs, neither at the end of an over nor when a
// saved match resumes: a change-bowler menu that never changes him gives way
// to the computer's choice.
TEST(BowlerLimit, AMenuThatChangesNobodyGivesWayToTheComputer) {
  for (const int overs : {10, 20, 50}) {
    SCOPED_TRACE(overs);
    test_support::make_test_sides(0, 2);
    test_support::start_fresh_innings(0, 2, overs);
    play_mode = PLAY_HUMAN;
    bowling_controller = 0;
    match_abort = 0;
    ASSERT_NE(other_end_bowler, nullptr);
    EXPECT_EQ(bowler_overs_limit(), overs / 5);
    other_end_bowler->balls_overs = static_cast<uint16_t>(bowler_overs_limit() << 4);
    EXPECT_TRUE(ask_for_bowler_with_overs_left(theGAME()));
    ASSERT_NE(other_end_bowler, nullptr);
    EXPECT_LT(other_end_bowler->balls_overs >> 4, bowler_overs_limit());
  }
  play_mode = PLAY_HUMAN;
  bowling_controller = CONTROLLER_CPU;
}

// A match starts with no ball bowled: the last bowler of an earlier match
// does not keep the first listed bowler from opening.
TEST(FreshMatch, TheBowlerOfAnEarlierMatchDoesNotChangeWhoOpens) {
  test_support::make_test_sides(0, 2);
  const uint8_t first_listed = team_table[2].limited_bowlers[0][0];
  static BowlingCardEntry earlier; // bowled the last ball of the match before
  earlier.player_ref = make_player_ref(2, first_listed);
  {
    test_support::QuietStdout quiet;
    crt_srand(31);
    simulate::setup_match(Kind::Fifty, 0, 2);
    g.bat_first = 0; // ENG bowl first
    last_bowler = &earlier;
    ASSERT_EQ(play_game(), 1);
  }
  const int opener_row = g.over_bowler[1][0][0];
  ASSERT_LT(opener_row, CARD_ROWS);
  EXPECT_EQ(g.bowling_card[0][opener_row].squad_index, first_listed);
}

// A shown match after another in the same session: the first ball of the
// new match starts its sounds (the new game's sound state, the ground's
// region, the crowd loop) as a first match's does.
TEST(FreshMatch, AShownMatchAfterAnotherStartsItsSoundsAtItsFirstBall) {
  MatchSoundState& sound = theGAME()->sound;
  sound.new_ball_sounds_enabled = 1; // the last match's balls had their sounds
  play_mode = PLAY_WATCHED;
  {
    test_support::QuietStdout quiet;
    action(END_MATCH);
  }
  test_support::make_test_sides(0, 2);
  test_support::start_fresh_innings(0, 2, 50);
  play_mode = PLAY_WATCHED;
  bowling_controller = CONTROLLER_CPU;
  load_bar_active = 0;
  g.ground = 5; // Dhaka: the second sound region
  sound.sound_region = 0;
  {
    test_support::QuietStdout quiet;
    play_over();
  }
  EXPECT_EQ(sound.sound_region, 1) << "the new match's sounds were not started";
  EXPECT_EQ(sound.new_ball_sounds_enabled, 1);
  play_mode = PLAY_HUMAN;
}

} // namespace
