// Laws of the match: the clock, the new ball, the follow-on, declarations,
// bowling changes, conditions and career statistics.
#include "app/game_object.h"
#include "match/ball_sim.h"
#include "match/flow/match_driver.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using test_support::T1;
using test_support::T2;
// Forwards to time_of_day_at, so the cases can give clock times as hours and minutes.
constexpr int32_t at(const int h, const int m) { return time_of_day_at(h, m); }

// Each test starts from freshly built sides and a fresh unlimited-overs innings, because the laws
// read and write the shared global g.
class Laws : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::make_test_sides(T1, T2);
    test_support::start_fresh_innings(T1, T2, static_cast<int16_t>(OVERS_UNLIMITED));
  }
  test_support::QuietStdout quiet; // walk-off lines
};

// reset_match_scores starts 10 and 20-over matches at 14:00 and 50-over and unlimited matches at
// 11:00. In a two-innings 50-over match innings 2 is marked SCORE_NOT_BATTED, while a four-innings
// match leaves it at 0.
TEST_F(Laws, StartTimesAndSessions) {
  for (const int overs : {10, 20}) {
    g.tmnt_overs = static_cast<int16_t>(overs);
    reset_match_scores();
    EXPECT_EQ(g.time_of_day, at(14, 0)) << overs;
  }
  for (const int overs : {50, static_cast<int>(static_cast<int16_t>(OVERS_UNLIMITED))}) {
    g.tmnt_overs = static_cast<int16_t>(overs);
    g.num_innings = overs == 50 ? 2 : 4;
    reset_match_scores();
    EXPECT_EQ(g.time_of_day, at(11, 0)) << overs;
    EXPECT_EQ(static_cast<uint16_t>(g.game_score[2]), overs == 50 ? SCORE_NOT_BATTED : 0);
  }

  // A Test breaks for lunch and tea and moves the clock on.
  g.time_of_day = at(12, 59);
  // At 12:59 it is not yet lunch, so nothing changes.
  check_session_breaks();
  EXPECT_EQ(g.lunch_taken, 0);
  // At 13:02 lunch is taken and the clock jumps to 13:40; tea at 15:43 jumps it to 16:00. At 16:03
  // both breaks are taken, so the time stays.
  g.time_of_day = at(13, 2);
  check_session_breaks();
  EXPECT_EQ(g.lunch_taken, 1);
  EXPECT_EQ(g.time_of_day, at(13, 40));
  g.time_of_day = at(15, 43);
  check_session_breaks();
  EXPECT_EQ(g.tea_taken, 1);
  EXPECT_EQ(g.time_of_day, at(16, 0));
  g.time_of_day = at(16, 3);
  check_session_breaks();
  EXPECT_EQ(g.time_of_day, at(16, 3));

  // A 50-over match marks lunch as taken but takes no break.
  g.tmnt_overs = 50;
  g.lunch_taken = g.tea_taken = 0;
  g.time_of_day = at(13, 5);
  check_session_breaks();
  EXPECT_EQ(g.lunch_taken, 1);
  EXPECT_EQ(g.time_of_day, at(13, 5));
}

// A new day advances the day count, resets the clock to 11:00 and clears the lunch, tea and
// conditions flags, then draws a fresh day margin.
TEST_F(Laws, ANewDay) {
  g.day = 1;
  g.time_of_day = at(18, 2);
  g.lunch_taken = g.tea_taken = g.conditions_set = 1;
  start_new_day();
  EXPECT_EQ(g.day, 2);
  EXPECT_EQ(g.time_of_day, at(11, 0));
  EXPECT_EQ(g.lunch_taken + g.tea_taken + g.conditions_set, 0);
  EXPECT_GE(day_margin, 15 + 7); // Normal pitch: 15 and a draw from 7..15
  EXPECT_LE(day_margin, 15 + 15);
}

// Limited-overs matches get a fixed margin by pitch, for example 85 for a normal pitch in a
// 10-over match. Unlimited matches draw within a range that depends on the pitch and the match
// length.
TEST_F(Laws, DayMargins) {
  struct Case {
    int overs, days, pitch, low, high;
  } const cases[] = {
      {10, 1, PITCH_GREEN, 75, 75}, {10, 1, PITCH_NORMAL, 85, 85}, {10, 1, PITCH_DUSTY, 95, 95},
      {50, 1, PITCH_WET, 30, 30},   {50, 1, PITCH_NORMAL, 40, 40}, {20, 1, PITCH_HARD, 65, 65},
      {-1, 5, PITCH_GREEN, 10, 16}, {-1, 5, PITCH_HARD, 32, 39},   {-1, 3, PITCH_DAMP, 30, 36},
  };
  for (const Case& c : cases) {
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    g.match_days = static_cast<int16_t>(c.days);
    g.pitch = static_cast<int16_t>(c.pitch);
    // Seeds 1 to 39 each give a draw, so the bounds are checked across many values, not one lucky
    // draw.
    for (unsigned seed = 1; seed < 40; ++seed) {
      crt_srand(seed);
      set_day_margin();
      EXPECT_GE(day_margin, c.low) << c.overs << " " << c.pitch;
      EXPECT_LE(day_margin, c.high) << c.overs << " " << c.pitch;
    }
  }
}

// Plays a whole simulated innings, so the new ball comes from the match's own over count. ball_age
// ends as the overs started minus 79, for example 6 after 85 overs.
TEST_F(Laws, NewBallAfterSeventyNineOvers) {
  // A side that cannot get out bats until it declares, past 79 overs.
  for (PlayerRecord& p : team_table[T1].players) p.test_bat_average = 2000;
  // Seeded before the opening spells, the plans and the margin are drawn: the
  // tests run before this one must not choose them.
  crt_srand(11);
  test_support::start_fresh_innings(T1, T2, static_cast<int16_t>(OVERS_UNLIMITED));
  calc_bowling_strength();
  calc_planned_runs(1);
  calc_planned_runs(2);
  set_day_margin();
  g.ball_age = 0;
  play_innings();
  ASSERT_EQ(play_mode, PLAY_SIMULATED) << "no ball of the innings is handed to a player";
  // An over in progress, with over_delivery not zero, counts as started, because the ball ages
  // when an over begins.
  const int overs_started = g.game_overs[0] + (over_delivery != 0 ? 1 : 0);
  ASSERT_GE(overs_started, 80);
  ASSERT_LT(overs_started, 158);
  EXPECT_EQ(g.ball_age, overs_started - 79);
  EXPECT_EQ(g.declared[0], 1);
}

// follow_on_margin gives 75, 100, 150, 150, 200 and 200 for 0 to 5 days. With the fixture's match
// settings, a lead of 200 enforces the follow-on and 199 does not.
TEST_F(Laws, FollowOnMargins) {
  const int margins[] = {75, 100, 150, 150, 200, 200};
  for (int days = 0; days <= 5; ++days) EXPECT_EQ(follow_on_margin(days), margins[days]);
  for (const int lead : {199, 200}) {
    g.follow_on = 0;
    g.game_inning = 1;
    g.game_score[0] = static_cast<int16_t>(300 + lead);
    g.game_score[1] = 300;
    enforce_follow_on();
    EXPECT_EQ(g.follow_on, lead >= 200 ? 1 : 0) << lead;
  }
  g.follow_on = 0;
  g.game_inning = 2; // only after innings 1
  enforce_follow_on();
  EXPECT_EQ(g.follow_on, 0);
}

// Each case is checked under 29 seeds, so an expected declaration or refusal must hold whatever
// the random draw.
TEST_F(Laws, Declarations) {
  struct Case {
    const char* what;
    int innings, days, day;
    int16_t s0, s1, s2;
    int expected;
  } const cases[] = {
      {"600 ahead on the first day is not enough", 0, 5, 0, 600, 0, 0, 0},
      {"620 ahead always declares", 0, 5, 0, 620, 0, 0, 1},
      {"not in a four-innings match of three days", 0, 3, 0, 900, 0, 0, 0},
      {"second innings 314 ahead", 1, 5, 1, 200, 514, 0, 1},
      {"second innings 250 ahead", 1, 5, 1, 200, 450, 0, 0},
      {"third innings 451 ahead", 2, 5, 2, 300, 200, 351, 1},
      {"third innings 450 ahead", 2, 5, 2, 300, 200, 350, 0},
      {"third innings 301 ahead on the last day", 2, 5, 4, 300, 200, 201, 1},
      {"third innings 300 ahead on the last day", 2, 5, 4, 300, 200, 200, 0},
      {"fourth innings never", 3, 5, 4, 100, 100, 100, 0},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed < 30; ++seed) {
      // declared is cleared on every pass, because a declaration from one seed would otherwise
      // persist into the next.
      std::memset(g.declared, 0, sizeof g.declared);
      g.game_inning = static_cast<int16_t>(c.innings);
      g.match_days = static_cast<int16_t>(c.days);
      g.day = static_cast<int16_t>(c.day);
      g.time_of_day = at(11, 0);
      g.game_score[0] = c.s0;
      g.game_score[1] = c.s1;
      g.game_score[2] = c.s2;
      g.game_score[3] = 0;
      crt_srand(seed);
      consider_declaration();
      EXPECT_EQ(g.declared[c.innings], c.expected) << c.what << " seed " << seed;
    }
  }
  // Innings 0 on the third-last day after noon: 150 x days - 350 ahead.
  std::memset(g.declared, 0, sizeof g.declared);
  g.game_inning = 0;
  g.match_days = 5;
  g.day = 2;
  g.time_of_day = at(12, 30);
  // With 5 days the threshold is 150 * 5 - 350 = 400, so a total of 401 declares.
  g.game_score[0] = 401;
  consider_declaration();
  EXPECT_EQ(g.declared[0], 1);
}

// In a 20-over match the first two listed bowlers open, with a spell of 8 overs. In an unlimited
// match the previous innings' last bowler must not open, so the pair swaps, and the spell is drawn
// odd, between 7 and 13.
TEST_F(Laws, OpeningBowlersAndSpells) {
  g.tmnt_overs = 20;
  open_innings_bowling();
  EXPECT_EQ(g.spell_overs, 8);
  EXPECT_EQ(current_bowler, bowler_list[0]);
  EXPECT_EQ(other_end_bowler, bowler_list[1]);
  EXPECT_EQ(current_bowler->role, BOWL_THIS_END);
  EXPECT_EQ(other_end_bowler->role, BOWL_OTHER_END);
  // The last bowler of the previous innings does not open again.
  static BowlingCardEntry previous;
  // Kept static so that last_bowler still points at live storage after the test returns.
  previous.player_ref = bowler_list[0]->player_ref;
  last_bowler = &previous;
  current_bowler->role = other_end_bowler->role = BOWL_NONE;
  current_bowler = other_end_bowler = nullptr;
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  crt_srand(4);
  open_innings_bowling();
  EXPECT_EQ(current_bowler, bowler_list[1]);
  EXPECT_EQ(other_end_bowler, bowler_list[0]);
  EXPECT_GE(g.spell_overs, 7);
  EXPECT_LE(g.spell_overs, 13);
  EXPECT_EQ(g.spell_overs % 2, 1);
}

// A 50-over bowler is limited to 10 overs. Over 199 seeds the change never picks the bowler at the
// limit or the one bowling at this end, and the bowler replaced is set back to BOWL_NONE.
TEST_F(Laws, BowlingChangesKeepWithinTheLimits) {
  g.tmnt_overs = 50;
  for (unsigned seed = 1; seed < 200; ++seed) {
    crt_srand(seed);
    BowlingCardEntry* const before = other_end_bowler;
    // balls_overs keeps the overs in the bits above the low four and the balls in the low four, so
    // 10 << 4 means 10 overs and no balls.
    bowler_list[2]->balls_overs = 10 << 4; // at the limit
    cpu_change_bowler();
    EXPECT_NE(other_end_bowler, current_bowler);
    EXPECT_NE(other_end_bowler, bowler_list[2]);
    EXPECT_LT(other_end_bowler->balls_overs >> 4, 10);
    EXPECT_EQ(other_end_bowler->role, BOWL_OTHER_END);
    if (before != other_end_bowler) {
      EXPECT_EQ(before->role, BOWL_NONE);
    }
    EXPECT_GE(g.spell_overs, 1);
  }
}

// With no bowler available, the change leaves the other end as it was and returns instead of
// searching without end. Opening still finds two different bowlers, neither of them the keeper.
TEST_F(Laws, BowlingChangesEndWithABrokenList) {
  // Every listed bowler is the one bowling, or missing: no change, no hang.
  for (int i = 0; i < 6; ++i) bowler_list[i] = i % 2 ? current_bowler : nullptr;
  for (const int overs : {50, -1}) {
    g.tmnt_overs = static_cast<int16_t>(overs);
    BowlingCardEntry* const before = other_end_bowler;
    crt_srand(1);
    cpu_change_bowler();
    EXPECT_EQ(other_end_bowler, before);
  }
  // Opening with such a list still gives two different bowlers.
  current_bowler = other_end_bowler = nullptr;
  open_innings_bowling();
  ASSERT_NE(current_bowler, nullptr);
  ASSERT_NE(other_end_bowler, nullptr);
  EXPECT_NE(current_bowler, other_end_bowler);
  EXPECT_NE(current_bowler->role, BOWL_KEEPER);
}

// A bowler counts as expensive only when exactly three of the six recent overs are theirs at more
// than 8 runs each; two or four such overs give 0.
TEST_F(Laws, ExpensiveMeansExactlyThreeDearOvers) {
  BowlingCardEntry* const a = bowler_list[0];
  BowlingCardEntry* const b = bowler_list[1];
  const struct {
    int dear;
    int expected;
  } cases[] = {{2, 0}, {3, 1}, {4, 0}};
  for (const auto& c : cases) {
    for (int i = 0; i < 6; ++i) recent_overs[i] = RecentOver{i % 2 ? b : a, 3};
    for (int i = 0; i < c.dear; ++i) recent_overs[i] = RecentOver{a, 9};
    EXPECT_EQ(bowler_expensive(a), c.expected) << c.dear;
  }
  // a has three overs here, but the one costing 8 does not count, and b's dear over is not a's, so
  // only two count.
  recent_overs[0] = RecentOver{a, 8}; // 8 is not more than 8
  recent_overs[1] = RecentOver{a, 9};
  recent_overs[2] = RecentOver{a, 9};
  recent_overs[3] = RecentOver{b, 9};
  EXPECT_EQ(bowler_expensive(a), 0);
  // A null bowler is never expensive.
  EXPECT_EQ(bowler_expensive(nullptr), 0);
}

// A single match keeps the chosen pitch. In a World Cup, grounds 18 and 19 never give PITCH_HARD
// or PITCH_DRY, only their West Indies forms, and the venue's pitch_kind always follows g.pitch.
TEST_F(Laws, PitchByGround) {
  g.tmnt_mode = TMNT_SINGLE;
  g.pitch = PITCH_GREEN;
  calc_pitch_type();
  EXPECT_EQ(g.pitch, PITCH_GREEN) << "a single match keeps the chosen pitch";

  g.tmnt_mode = TMNT_WORLDCUP;
  std::set<int> seen;
  for (const int ground : {18, 19}) {
    g.ground = static_cast<int16_t>(ground);
    for (unsigned seed = 1; seed < 300; ++seed) {
      crt_srand(seed);
      calc_pitch_type();
      seen.insert(g.pitch);
      EXPECT_NE(g.pitch, PITCH_HARD);
      EXPECT_NE(g.pitch, PITCH_DRY);
      EXPECT_EQ(theGAME()->venue.pitch_kind, g.pitch);
    }
  }
  EXPECT_TRUE(seen.count(PITCH_HARD_WI));
  EXPECT_TRUE(seen.count(PITCH_DRY_WI));
  // Lahore's limits (4, 9, 10, 10, 10): never green.
  g.ground = 14;
  seen.clear();
  for (unsigned seed = 1; seed < 300; ++seed) {
    crt_srand(seed);
    calc_pitch_type();
    seen.insert(g.pitch);
  }
  EXPECT_FALSE(seen.count(PITCH_GREEN));
  EXPECT_TRUE(seen.count(PITCH_DUSTY) && seen.count(PITCH_HARD) && seen.count(PITCH_NORMAL));
}

// Over 2999 seeds, country 3 never draws overcast, draws sunny on more than 2200 days and
// sometimes draws grey, and rain stays between none and high.
TEST_F(Laws, WeatherByHostCountry) {
  g.tmnt_mode = TMNT_WORLDCUP;
  int sky[4] = {}, temperature[5] = {};
  for (unsigned seed = 1; seed < 3000; ++seed) {
    g.country = 3; // 80 / 99 / 99: never overcast
    crt_srand(seed);
    calc_weather();
    ++sky[g.sky];
    ++temperature[g.temperature];
    EXPECT_GE(g.rain, RAIN_NONE);
    EXPECT_LE(g.rain, RAIN_HIGH);
  }
  EXPECT_EQ(sky[SKY_OVERCAST], 0);
  EXPECT_GT(sky[SKY_SUNNY], 2200);
  EXPECT_GT(sky[SKY_GREY], 0);
  // Humid days come with the sun and the cloud (a percentage of the 15-bit draw).
  EXPECT_GT(temperature[TEMP_HOT_HUMID], 0);
  EXPECT_GT(temperature[TEMP_WARM_HUMID], 0);
  EXPECT_GT(temperature[TEMP_MILD], 0); // grey days

  g.country = 99; // outside the table: row 0
  crt_srand(1);
  calc_weather();
  EXPECT_LE(g.sky, SKY_GREY);

  // With conditions fixed rather than varied, setting the match conditions gives sunny and warm
  // and marks them set, so a second call that day leaves the sky alone.
  g.vary_conditions = 0;
  g.conditions_set = 0;
  g.sky = SKY_GREY;
  set_match_conditions(0);
  EXPECT_EQ(g.sky, SKY_SUNNY);
  EXPECT_EQ(g.temperature, TEMP_WARM);
  EXPECT_EQ(g.conditions_set, 1);
  g.sky = SKY_GREY;
  set_match_conditions(0);
  EXPECT_EQ(g.sky, SKY_GREY) << "once a day";
}

// Only the listed grounds have lights; -1 and 22, outside the table, give 0.
TEST_F(Laws, GroundsWithLights) {
  const std::set<int> lit = {0, 1, 2, 3, 4, 5, 10, 11, 12, 14, 15, 16, 21};
  for (int ground = -1; ground <= 22; ++ground) {
    g.ground = static_cast<int16_t>(ground);
    EXPECT_EQ(ground_has_lights(), lit.count(ground) ? 1 : 0) << ground;
  }
}

// record_innings_stats counts 50 as a fifty and 100 as a hundred, and keeps a not-out best as a
// flag bit in highest_score. A plain 99 beats 98 not out, while 120 not out stands against 100.
TEST_F(Laws, CareerStatisticsOfAMatch) {
  std::memset(player_stats, 0, sizeof player_stats);
  // A two-innings match: AUS batted in innings 0, ENG in innings 1.
  g.tmnt_overs = 50;
  g.num_innings = 2;
  g.game_inning = 1;
  g.game_score[0] = 300;
  g.game_score[1] = 200;
  g.game_score[2] = g.game_score[3] = -1;
  for (int inn = 0; inn < 2; ++inn)
    for (int row = 0; row < CARD_ROWS; ++row) {
      g.batting_card[inn][row].player_ref = make_player_ref(inn == 0 ? T1 : T2, row);
      g.bowling_card[inn][row].player_ref = make_player_ref(inn == 0 ? T2 : T1, row);
    }
  BattingCardEntry* const aus = g.batting_card[0];
  aus[0].role = HOW_OUT_CAUGHT;
  aus[0].runs = 50;
  // The low bits name fielder 3, so the catch is credited to player 3 of the fielding side, T2.
  aus[0].fielder_num = 3 | 0x40;
  aus[1].role = BAT_NON_STRIKER;
  aus[1].runs = 100;
  aus[2].role = HOW_OUT_BOWLED;
  aus[2].runs = 99;
  BowlingCardEntry* const eng_bowl = g.bowling_card[0];
  eng_bowl[9].balls_overs = (10 << 4);
  eng_bowl[9].wickets = 5;
  eng_bowl[9].runs = 40;
  // 4 overs and 3 balls make 4 * 6 + 3 = 27 balls bowled; the bowler with 10 << 4 bowled 60.
  eng_bowl[8].balls_overs = (4 << 4) | 3;
  eng_bowl[8].runs = 30;
  player_stats[T1][1].highest_score = 120 | BEST_SCORE_NOT_OUT; // 120 not out stands
  player_stats[T1][2].highest_score = 98 | BEST_SCORE_NOT_OUT;  // 98 not out is beaten by 99

  record_innings_stats();
  const PlayerCareerStats& opener = player_stats[T1][0];
  EXPECT_EQ(opener.matches, 1);
  EXPECT_EQ(opener.innings, 1);
  EXPECT_EQ(opener.not_outs, 0);
  EXPECT_EQ(opener.fifties, 1) << "50 is a fifty";
  EXPECT_EQ(opener.highest_score, 50);
  const PlayerCareerStats& second = player_stats[T1][1];
  EXPECT_EQ(second.hundreds, 1) << "100 is a hundred";
  EXPECT_EQ(second.fifties, 0);
  EXPECT_EQ(second.not_outs, 1);
  EXPECT_EQ(second.highest_score, 120 | BEST_SCORE_NOT_OUT);
  EXPECT_EQ(player_stats[T1][2].highest_score, 99);
  EXPECT_EQ(player_stats[T1][5].innings, 0) << "did not bat";
  EXPECT_EQ(player_stats[T2][3].catches, 1);
  const PlayerCareerStats& five = player_stats[T2][9];
  EXPECT_EQ(five.wickets, 5);
  EXPECT_EQ(five.balls_bowled, 60);
  EXPECT_EQ(five.five_wicket_innings, 1);
  EXPECT_EQ(five.best_bowling_wickets, 5);
  EXPECT_EQ(five.best_bowling_runs, 40);
  EXPECT_EQ(player_stats[T2][8].balls_bowled, 27);
  EXPECT_EQ(player_stats[T2][8].matches, 1);
  EXPECT_EQ(player_stats[T2][8].fielding_innings, 1);
  // ENG fielded first, AUS last: AUS's odd in-the-field counts go up by one.
  EXPECT_EQ(player_stats[T1][0].fielding_innings, 2);
}

} // namespace
