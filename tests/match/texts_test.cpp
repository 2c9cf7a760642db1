/*
 * Checks the formatters that turn match state in g into display text: runs, over ordinals, time of
 * day, dismissals, result sentences, captions, innings lines, chase lines and the HUD panel
 * rotation. The Texts fixture zeroes g, builds sides T1 (AUSTRALIA) and T2 (ENGLAND) through
 * test_support, and sets up a one-day, two-innings, 50-over match. limited() then makes it a
 * finished limited match with given totals, and test_match() makes it a five-day, four-innings
 * unlimited match. scores() sets all four innings totals. Each test passes its own buffer and
 * compares the strings that come back.
 */
#include "match/game_state.h"
#include "match/match.h"
#include "match/texts.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using test_support::T1;
using test_support::T2;
// A score of -1 marks an innings that was not batted. The "abandoned" case puts this value on
// innings 0.
constexpr int16_t NOT_BATTED_SCORE = -1;

class Texts : public ::testing::Test {
public:
  void SetUp() override {
    std::memset(&g, 0, sizeof g);
    g.team1 = T1;
    g.team2 = T2;
    test_support::make_test_sides(T1, T2);
    g.tmnt_overs = 50;
    g.num_innings = 2;
    g.match_days = 1;
    // A limited match has no third or fourth innings, so both are marked as not batted.
    g.game_score[2] = g.game_score[3] = NOT_BATTED_SCORE;
    // match_abort and over_delivery live outside g, so the memset does not clear them.
    match_abort = 0;
    over_delivery = 0;
  }
  // Sets innings 1 as the last one and marks the match finished, so a result sentence rather than
  // a lead is produced.
  void limited(const int16_t s0, const int16_t w0, const int16_t s1, const int16_t w1) {
    g.game_score[0] = s0;
    g.game_wickets[0] = w0;
    g.game_score[1] = s1;
    g.game_wickets[1] = w1;
    g.game_inning = 1;
    g.match_finished = 1;
  }
  void test_match() {
    g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
    g.num_innings = 4;
    g.match_days = 5;
    // Innings 2 and 3 are set to 0 so they count as batted once test_match runs.
    g.game_score[2] = g.game_score[3] = 0;
  }
  void scores(const int16_t s0, const int16_t s1, const int16_t s2, const int16_t s3) {
    g.game_score[0] = s0;
    g.game_score[1] = s1;
    g.game_score[2] = s2;
    g.game_score[3] = s3;
  }
  static std::string result() {
    char text[100];
    get_result_text(text, sizeof text);
    return text;
  }
};

// The 0x8000 bit adds '*' and values above 999 show as 999: 1000 gives "999" and 1500 with the bit
// gives "999*".
TEST_F(Texts, RunsText) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "0"},     {45, "45"},    {45 | 0x8000, "45*"},
               {999, "999"}, {1000, "999"}, {1500 | 0x8000, "999*"}};
  for (const auto& c : cases) {
    char text[16];
    runs_text(c.value, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.value;
  }
}

TEST_F(Texts, OverOrdinals) {
  const struct {
    int over;
    const char* text;
  } cases[] = {{1, "1st Over"},    {2, "2nd Over"},   {3, "3rd Over"},     {4, "4th Over"},
               {11, "11th Over"},  {12, "12th Over"}, {13, "13th Over"},   {21, "21st Over"},
               {22, "22nd Over"},  {23, "23rd Over"}, {101, "101st Over"}, {111, "111th Over"},
               {112, "112th Over"}};
  for (const auto& c : cases) {
    // The ordinal is game_overs[0] + 1. 11, 12, 13, 111 and 112 take "th", while 21 and 101 take
    // "st".
    g.game_overs[0] = static_cast<int16_t>(c.over - 1);
    char text[32];
    format_over_ordinal(text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(Texts, TimeOfDay) {
  const struct {
    int h, m;
    const char* text;
  } cases[] = {
      {11, 0, "11:00 am"}, {12, 5, "12:05 pm"}, {13, 40, "1:40 pm"}, {0, 7, "0:07 am"}, {18, 0, "6:00 pm"}};
  for (const auto& c : cases) {
    // The added 30000 must not change the minute shown. Hour 12 shows as pm, 13 shows as 1 pm, and
    // hour 0 stays "0" with am.
    g.time_of_day = time_of_day_at(c.h, c.m) + 30000; // seconds within the minute do not show
    char text[32];
    format_time_of_day(text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

// Bowler and fielder numbers are rows of innings 1's bowling card. When bowler and fielder are the
// same, the text is "c & b", and 255 prints no player. BAT_YET_TO_BAT writes nothing at all.
TEST_F(Texts, Dismissals) {
  // Innings 1: ENG bat, AUS bowl; the bowling card holds AUS's eleven.
  for (int row = 0; row < CARD_ROWS; ++row) {
    g.bowling_card[1][row].player_ref = make_player_ref(T1, row);
    g.bowling_card[1][row].squad_index = static_cast<uint8_t>(row);
  }
  const struct {
    int how, bowler, fielder;
    const char* text;
  } cases[] = {
      {HOW_OUT_BOWLED, 9, 255, "b J.Aus9"},
      {HOW_OUT_CAUGHT, 9, 3, "c D.Aus3   b J.Aus9"},
      {HOW_OUT_CAUGHT, 9, 9, "c & b J.Aus9"},
      {HOW_OUT_CAUGHT, 9, 3 | 0x40, "c D.Aus3   b J.Aus9"}, // the person flag is not part of the index
      {HOW_OUT_RUN_OUT, 255, 255, "run out"},
      {HOW_OUT_LBW, 8, 255, "lbw  b I.Aus8"},
      {HOW_OUT_STUMPED, 7, 10, "st K.Aus10   b H.Aus7"},
      {BAT_STRIKER, 255, 255, "Not Out"},
      {BAT_NON_STRIKER, 255, 255, "Not Out"},
  };
  for (const auto& c : cases) {
    char text[100];
    format_dismissal(c.how, c.bowler, c.fielder, 1, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.how;
  }
  // The buffer must still read "keep" afterwards, which shows no text was written.
  char untouched[100] = "keep";
  format_dismissal(BAT_YET_TO_BAT, 9, 3, 1, untouched, sizeof untouched);
  EXPECT_STREQ(untouched, "keep");
}

// Each case runs SetUp again, then its setter. For example, 400 against 150 + 180 after a
// follow-on is a win by an innings and 70 runs, and 150 + 249 leaves 1. With 230/7 each, 45 early
// runs beat 30. The tie is 300 + 200 = 250 + 250. The drawn case stays unfinished with innings 0's
// wickets complemented.
TEST_F(Texts, ResultSentences) {
  const struct {
    const char* what;
    void (*set)(Texts*);
    const char* text;
  } cases[] = {
      {"by runs", [](Texts* t) { t->limited(250, 8, 200, 10); }, "AUSTRALIA won by 50 runs"},
      {"by one run", [](Texts* t) { t->limited(201, 8, 200, 10); }, "AUSTRALIA won by 1 run"},
      {"by wickets", [](Texts* t) { t->limited(200, 10, 201, 4); }, "ENGLAND won by 6 wickets"},
      {"by one wicket", [](Texts* t) { t->limited(200, 10, 201, 9); }, "ENGLAND won by 1 wicket"},
      {"early run rate",
       [](Texts* t) {
         t->limited(230, 7, 230, 7);
         g.early_score[0] = 30;
         g.early_score[1] = 45;
       },
       "ENG won by a higher early run rate"},
      {"fewer wickets", [](Texts* t) { t->limited(230, 8, 230, 6); }, "ENGLAND won by losing fewer wickets"},
      {"innings",
       [](Texts* t) {
         t->test_match();
         t->scores(400, 150, 180, 0);
         g.follow_on = 1;
         g.match_finished = 1;
       },
       "AUSTRALIA won by an innings & 70 runs"},
      {"innings and one run",
       [](Texts* t) {
         t->test_match();
         t->scores(400, 150, 249, 0);
         g.follow_on = 1;
         g.match_finished = 1;
       },
       "AUSTRALIA won by an innings & 1 run"},
      {"tie",
       [](Texts* t) {
         t->test_match();
         t->scores(300, 250, 200, 250);
         g.match_finished = 1;
       },
       "Match Tied"},
      {"drawn",
       [](Texts* t) {
         t->test_match();
         t->scores(500, 300, 100, 0);
         g.game_wickets[0] = static_cast<int16_t>(~6);
       },
       "Match Drawn"},
      {"abandoned", [](Texts* t) { t->limited(NOT_BATTED_SCORE, 0, 0, 0); }, "Match Abandoned"},
      {"quit", [](Texts*) { match_abort = 1; }, "Match Abandoned"},
      {"under way",
       [](Texts* t) {
         t->limited(250, 8, 100, 3);
         g.match_finished = 0;
       },
       "AUSTRALIA lead by 150 runs"},
      {"under way, level", [](Texts*) {}, "ENGLAND lead by 0 runs"},
      {"under way, by one",
       [](Texts* t) {
         t->limited(100, 8, 101, 3);
         g.match_finished = 0;
       },
       "ENGLAND lead by 1 run"},
  };
  for (const auto& c : cases) {
    SetUp();
    c.set(this);
    EXPECT_EQ(result(), c.text) << c.what;
  }
}

// build_result_text takes the sides and arrays directly and names the winner by code. 201/5
// chasing 200 wins by 10 - 5 = 5 wickets. With the sides swapped, T2 wins by 300 - 100 runs.
TEST_F(Texts, ResultSentenceWithCodes) {
  g.match_finished = 1;
  const int16_t s[4] = {200, 201, NOT_BATTED_SCORE, NOT_BATTED_SCORE};
  const int16_t w[4] = {10, 5, 0, 0};
  const int16_t early[2] = {20, 25};
  char text[100];
  build_result_text(text, sizeof text, T1, T2, s, w, 0, early);
  EXPECT_STREQ(text, "ENG won by 5 wickets");
  const int16_t s2[4] = {300, 100, NOT_BATTED_SCORE, NOT_BATTED_SCORE};
  build_result_text(text, sizeof text, T2, T1, s2, w, 0, early);
  EXPECT_STREQ(text, "ENG won by 200 runs");
}

TEST_F(Texts, CaptionsAndScoreLines) {
  char text[100];
  g.tmnt_mode = TMNT_TESTSERIES;
  g.match = 1;
  g.day = 2;
  format_match_title(text, sizeof text);
  // g.match 1 gives "2nd" and day 2 gives "DAY 3".
  EXPECT_STREQ(text, "2nd TEST, DAY 3\n");
  g.tmnt_mode = TMNT_WORLDCUP;
  format_match_title(text, sizeof text);
  EXPECT_STREQ(text, "WORLD CUP");

  test_match();
  g.game_inning = 2;
  current_innings = 2;
  format_innings_caption(text, sizeof text);
  // Innings 2 is T1's second innings, played on day g.day 2, which shows as the 3rd Day.
  EXPECT_STREQ(text, "AUSTRALIA - 2nd Innings - 3rd Day\n");

  g.game_score[2] = 245;
  g.game_wickets[2] = 6;
  g.game_overs[2] = 50;
  format_innings_score(text, sizeof text);
  EXPECT_STREQ(text, "AUSTRALIA are 245/6 off 50 overs");
  g.game_wickets[2] = 10;
  g.game_overs[2] = 1;
  format_innings_score(text, sizeof text);
  // Ten wickets drop the "/10", and a single over is written as "over".
  EXPECT_STREQ(text, "AUSTRALIA are 245 off 1 over");
}

TEST_F(Texts, TeamInningsLines) {
  test_match();
  scores(300, 250, 120, 0);
  g.game_wickets[0] = 7;
  g.declared[0] = 1;
  g.game_wickets[1] = 10;
  g.game_wickets[2] = 3;
  g.game_inning = 3;
  char text[100] = "";
  // T1 batted innings 0 and 2, so its line shows 300/7 dec and 120/3, while T2's all-out 250 shows
  // no wickets.
  ASSERT_EQ(format_team_first_innings(T1, text, sizeof text), 1);
  EXPECT_STREQ(text, "AUSTRALIA 300/7 dec and 120/3");
  ASSERT_EQ(format_team_first_innings(T2, text, sizeof text), 1);
  EXPECT_STREQ(text, "ENGLAND 250");
  g.game_inning = 1;
  // With g.game_inning at 1, T2's line is not written and 0 is returned.
  EXPECT_EQ(format_team_first_innings(T2, text, sizeof text), 0);
  g.game_inning = 3;
  format_team_match_total(T2, text, sizeof text);
  EXPECT_STREQ(text, "ENGLAND 250 and 0");
  // A draw by time keeps innings 0's wickets complemented; the line shows them as fallen.
  g.game_wickets[0] = static_cast<int16_t>(~7);
  format_team_first_innings(T1, text, sizeof text);
  EXPECT_STREQ(text, "AUSTRALIA 300/7 dec and 120/3");
}

TEST_F(Texts, RunsRequiredAndLead) {
  char text[100];
  limited(250, 8, 100, 3);
  g.match_finished = 0;
  format_runs_required(text, sizeof text);
  // The target 251 less 100 scored gives 151 required, while the lead line shows the raw gap of
  // 150.
  EXPECT_STREQ(text, "ENGLAND req 151 runs to win");
  format_lead_text(text, sizeof text);
  EXPECT_STREQ(text, "ENGLAND are 150 behind");
  g.game_score[1] = 250;
  format_runs_required(text, sizeof text);
  EXPECT_STREQ(text, "Teams are tied");
  g.game_score[1] = 260;
  format_lead_text(text, sizeof text);
  EXPECT_STREQ(text, "ENGLAND leads by 10");
  format_score_pair(245, 6, text, sizeof text);
  EXPECT_STREQ(text, "245/6");
}

// Each call moves hud_panel to the next panel that applies. Panel 2 joins once game_overs[0]
// passes 0. In the 49th over of the chase, panel 1 is skipped. In the unlimited match, panel 6
// appears only in innings 3.
TEST_F(Texts, HudPanelsSkipWhatDoesNotApply) {
  // Limited, first innings, no over complete: only the overs (4) and batsmen (5) apply.
  g.game_inning = 0;
  hud_panel = 0;
  const int first[] = {4, 5, 4};
  for (const int p : first) {
    next_hud_panel();
    EXPECT_EQ(hud_panel, p);
  }
  g.game_overs[0] = 3;
  const int later[] = {5, 2, 4, 5};
  for (const int p : later) {
    next_hud_panel();
    EXPECT_EQ(hud_panel, p);
  }
  // Second innings: all seven, the required rate not in the last over.
  g.game_inning = 1;
  g.game_overs[1] = 49;
  hud_panel = 6;
  const int chase[] = {0, 2, 3, 4, 5, 6, 0};
  for (const int p : chase) {
    next_hud_panel();
    EXPECT_EQ(hud_panel, p);
  }
  // Unlimited: innings 0 turns the lead and scores panels into overs; runs to win only last.
  test_match();
  g.game_inning = 0;
  hud_panel = 3;
  for (const int p : {2, 3, 2}) {
    next_hud_panel();
    EXPECT_EQ(hud_panel, p);
  }
  g.game_inning = 3;
  hud_panel = 0;
  for (const int p : {2, 3, 4, 0}) {
    next_hud_panel();
    EXPECT_EQ(hud_panel, p);
  }
}

// With over_delivery at 0 the panel shows only the coming over. After it is set to 2: 20.2 overs
// is 122 balls, leaving 178 of 300. The required rate is 151 / 178 × 6 ≈ 5.09, shown as 5.1, and
// the current rate is 100 / 122 × 6 ≈ 4.92, shown as 5.0.
TEST_F(Texts, RunRatePanel) {
  char a[40], b[40];
  limited(250, 10, 100, 3);
  g.game_inning = 1;
  g.game_overs[1] = 20;
  over_delivery = 0;
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "21st Over");
  EXPECT_STREQ(b, "");
  over_delivery = 2;
  hud_panel = 0;
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "Target 251");
  hud_panel = 1; // 150 behind, 178 balls left
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "Run Rate");
  EXPECT_STREQ(b, "Required: 5.1");
  hud_panel = 2;
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(b, "Current: 5.0");
  hud_panel = 3;
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "AUS 250");
  EXPECT_STREQ(b, "ENG 100");
  hud_panel = 4;
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "20.2 overs");
  hud_panel = 6;
  format_run_rate_panel(a, sizeof a, b, sizeof b);
  EXPECT_STREQ(a, "151 to win");
  // Names are held to a small buffer without running over it.
  char tiny[5];
  format_run_rate_panel(tiny, sizeof tiny, b, sizeof b);
  // A 5-byte buffer keeps four characters and a terminator.
  EXPECT_STREQ(tiny, "151 ");
}

} // namespace
