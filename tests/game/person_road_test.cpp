// A person plays a side of an exhibition match, from the main menu with the
// mouse and the keyboard's default keys: takes the keyboard for a side, calls
// the toss and bowls; bowls an over (start, aim, power, delivery), chooses the
// next over's bowler in the end-of-over menu, pauses a ball in its run-up,
// opens the main menu at the bowler's mark and autoplays the innings, and so
// on to the result; the match summary tells the figures the cards hold, and
// the front end comes back on the exhibition page.  Had the person to bat
// first, that innings is autoplayed before the bowling.
#include "app/game_object.h"
#include "frontend/screens/coin_toss.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"
#include "sim/sim.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using match_road::bowl_step;
using match_road::bowler_waits;
using match_road::choose;
using match_road::choose_with;
using match_road::KEY_ACCEPT;
using match_road::KEY_PAUSE;
using match_road::menu_up;
using match_road::PERSON;
using match_road::person_bats_first;
using match_road::power_due;
using match_road::running_in;
using test_support::RoadStep;

// What the road saw of the match.
struct PersonMatch {
  int released = 0;             // deliveries the person released
  int released_first_over = -1; // of them, by the end of his first over
  int last_delivery_phase = 0;
  std::string chosen_bowler; // the name chosen in CHANGE BOWLER
  std::string bowler_after;  // the bowler of the first ball after it
  bool summary_told = false;
  int teams[2] = {-1, -1}; // the two sides as the match summary named them
};
PersonMatch s_person;

void watch_person() {
  const GameObject* const game = theGAME();
  if (delivery_phase == DELIVERY_PHASE_RELEASED && s_person.last_delivery_phase != DELIVERY_PHASE_RELEASED &&
      play_mode == PLAY_HUMAN && game->side_controllers.bowling_controller == PERSON)
    ++s_person.released;
  s_person.last_delivery_phase = delivery_phase;
}

std::string name_of(const BowlingCardEntry* const entry) {
  if (entry == nullptr) return "";
  const PlayerRecord* const player = card_player(*entry);
  return std::string(player->name, strnlen(player->name, sizeof player->name));
}

// An innings' total is its batsmen's runs and the extras.
void check_innings_adds_up(const int inn) {
  int runs = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
  for (const BattingCardEntry& e : g.batting_card[inn]) runs += e.runs;
  EXPECT_EQ(g.game_score[inn], runs) << "innings " << inn;
}

// The match summary tells the result the cards give: each innings adds up,
// and the result line names the margin between the two totals.
void check_match_summary(const InGameMenu& menu) {
  s_person.teams[0] = g.team1;
  s_person.teams[1] = g.team2;
  check_innings_adds_up(0);
  check_innings_adds_up(1);
  char result[128];
  get_result_text(result, sizeof result);
  MatchResult outcome;
  who_won_the_match(&outcome);
  const int margin = outcome.how_they_won == WON_BY_MORE_POINTS ? std::abs(g.game_score[0] - g.game_score[1])
                                                                : 10 - innings_wickets(1);
  bool told = false;
  for (int i = 0; i < menu.item_count; ++i)
    if (std::string(menu.items[i]->text) == result) told = true;
  EXPECT_TRUE(told) << result;
  // Level on runs, the winner is named without a margin.
  const bool tie_break =
      outcome.how_they_won == WON_BY_EARLY_RUN_RATE || outcome.how_they_won == WON_BY_LOSING_FEWER_WICKETS;
  if (outcome.match_result == MATCH_WON && !tie_break) {
    EXPECT_NE(std::string(result).find(std::to_string(margin)), std::string::npos) << result;
  }
  s_person.summary_told = told;
}

// The front end comes back on the exhibition page with the match's own sides.
void check_back_on_exhibition() {
  EXPECT_EQ(g.match_finished, 1);
  EXPECT_EQ(g.team1, s_person.teams[0]) << "the front end plays on with the match's own sides";
  EXPECT_EQ(g.team2, s_person.teams[1]);
}

class PersonRoad : public test_support::ProgramRoad {};

TEST_F(PersonRoad, APersonBowlsPausesChoosesTheBowlerAndAutoplaysToTheResult) {
  s_person = PersonMatch{};
  m_watch = watch_person;
  std::vector<RoadStep> road = match_road::person_match_start();
  // An over: the button at the mark starts each ball, the marker is put on a
  // good length outside off stump and left there, and the button again on the
  // pace meter stops the power in its fair band: six balls, none called.
  RoadStep over = bowl_step();
  over.until = [] { return menu_up("END OF OVER"); };
  road.push_back(over);
  road.push_back(choose("END OF OVER", "CHANGE BOWLER", [](const InGameMenu&) {
    s_person.released_first_over = s_person.released;
    const int inn = g.game_inning;
    EXPECT_EQ(g.wides[inn], 0) << "the aim outside off stump bowls no wide";
    EXPECT_EQ(g.no_balls[inn], 0) << "the meter stopped in its fair band bowls no no-ball";
  }));
  road.push_back(choose_with("CHANGE BOWLER", "the last bowler offered", [](const InGameMenu& menu) {
    const int last = LastSelectableInGameMenuItem(&menu);
    if (last >= 0) s_person.chosen_bowler = menu.items[last]->text;
    return last;
  }));
  // The next over's first ball: started, then paused in its run-up.
  RoadStep next_ball = bowl_step();
  next_ball.what = "the first ball of the next over";
  next_ball.until = [] {
    if (!running_in()) return false;
    s_person.bowler_after = name_of(current_bowler);
    return true;
  };
  road.push_back(next_ball);
  road.push_back(match_road::press_in_match("pause in the run-up", running_in, KEY_PAUSE));
  road.push_back(choose("GAME PAUSED", "RETURN TO MATCH"));
  RoadStep power = match_road::press_in_match("the power of the paused ball", power_due, KEY_ACCEPT);
  power.skip = [] { return bowler_waits(PERSON, true); };
  road.push_back(power);
  const auto at_the_mark = [] { return bowler_waits(PERSON, true); };
  road.push_back(match_road::skip_scenes(at_the_mark));
  road.push_back(match_road::escape_down("pause at the mark", at_the_mark));
  road.push_back(match_road::escape_up());
  road.push_back(choose("MAIN MENU", "AUTOPLAY"));
  road.push_back(choose("AUTOPLAY", "TO END OF INNINGS"));
  RoadStep end_of_second = choose("END OF INNINGS", "CONTINUE");
  end_of_second.skip = person_bats_first;
  road.push_back(end_of_second);
  match_road::autoplay_batting_innings(road, person_bats_first);
  road.push_back(choose("MATCH SUMMARY", "CONTINUE", check_match_summary));
  match_road::back_on_exhibition(road, check_back_on_exhibition);
  match_road::quit_program(road);

  drive_whole(road);
  EXPECT_EQ(s_person.released_first_over, 6) << "six legal balls make the over";
  EXPECT_GE(s_person.released, 7) << "an over and a ball of the next";
  EXPECT_FALSE(s_person.chosen_bowler.empty());
  EXPECT_EQ(s_person.bowler_after, s_person.chosen_bowler) << "the bowler chosen bowls the next over";
  EXPECT_TRUE(s_person.summary_told);
  EXPECT_EQ(theGAME()->events.dropped, 0) << "tick events dropped: a tick left them undrained";
}

} // namespace
