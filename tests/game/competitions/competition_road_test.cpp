// A competition with a person's side, played from the main menu through the
// real program: the person presses PLAY NEXT MATCH on each stage's page.  The
// computer sides' fixtures are simulated at the press; each of the person's
// fixtures is shown, from the conditions and the toss to the first ball
// (the person skips the walk-out and the scenes between balls), where the
// person opens the main menu and autoplays the innings, and so on to the
// match summary and back to the competition.  The weakest sides and the
// shortest matches the set-up pages allow keep the roads short, and a World
// Cup is played in two roads: from the set-up page, where the person takes a
// side, to that side's first fixture; and from a World Cup whose groups,
// Super Six and semi-finals the simulation played, the person's side in the
// final, to the winner page.
#include "app/game_object.h"
#include "frontend/competitions/competitions.h"
#include "frontend/fe_actions.h"
#include "frontend/fe_text.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"
#include "frontend/screens/coin_toss.h"
#include "match/competition.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using match_road::bowler_waits;
using match_road::open_menu;
using match_road::PERSON;
using test_support::click_item;
using test_support::click_on;
using test_support::page_settled;
using test_support::RoadInput;
using test_support::RoadPart;
using test_support::RoadStep;

// What the road saw of the competition.
struct CompetitionPlay {
  bool escape_held = false;
  bool in_match = false;
  int shown = 0; // fixtures shown in 3D
  int shown_without_person = 0;
  int person_team = -1;
  int autoplays = 0; // innings handed to the simulation from the main menu
  int summaries = 0; // match summaries closed
  bool left_match = false;
  std::vector<std::string> returns; // the pages the front end came back on after each shown fixture
  std::set<std::string> menus;      // titles of the in-match menus answered
};
CompetitionPlay s_play;

// With WENDMOOR_ROAD_TRACE set, each move is written to the standard error.
bool note(const std::string& move) {
  if (std::getenv("WENDMOOR_ROAD_TRACE") != nullptr) std::fprintf(stderr, "road: move: %s\n", move.c_str());
  return true;
}

void watch_matches() {
  static std::string last_page;
  if (CMenuScreen* const page = MenuMgr()->GetActiveScreen();
      page != nullptr && last_page != page->GetName()) {
    last_page = page->GetName();
    note("page " + last_page + (world_loaded ? " (in a match)" : ""));
  }
  if (world_loaded == 1 && !s_play.in_match) {
    ++s_play.shown;
    if (g.team1 != s_play.person_team && g.team2 != s_play.person_team) ++s_play.shown_without_person;
  }
  if (s_play.in_match && world_loaded == 0) s_play.left_match = true;
  s_play.in_match = world_loaded == 1;
  if (CMenuScreen* const page = MenuMgr()->GetActiveScreen();
      s_play.left_match && page != nullptr && page_settled(page->GetName())) {
    s_play.returns.emplace_back(page->GetName());
    s_play.left_match = false;
  }
}

bool page_has(const char* const action) {
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  if (page == nullptr) return false;
  const FEHandler handler = FindFECallback(action).handler;
  for (int i = 0; i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return true;
  return false;
}

// What the person does next, as a step's inputs; false while there is nothing to do.
bool next_move(std::vector<RoadInput>* const inputs) {
  const bool front_end = MenuMgr()->IsActive() && world_loaded == 0;
  if (front_end) {
    CMenuScreen* const page = MenuMgr()->GetActiveScreen();
    if (page == nullptr || !page_settled(page->GetName())) return false;
    const std::string name = page->GetName();
    if (name == "MATCHCONDITIONS" || name == "MATCHCONDITIONSB") {
      if (inputs == nullptr) return true;
      note("continue from " + name);
      return match_road::conditions_on_small_screen(page->GetName()).input(inputs);
    }
    if (name == "COINTOSS") {
      const int state = static_cast<CMSCoinToss*>(page)->GetState();
      const int item = state == CMSCoinToss::WAIT_FOR_CALL     ? CMSCoinToss::HEADS
                       : state == CMSCoinToss::WAIT_FOR_CHOICE ? CMSCoinToss::BOWL
                                                               : -1;
      if (item < 0) return false;
      return inputs == nullptr || (note("coin toss item " + std::to_string(item)) &&
                                   click_item("COINTOSS", item, RoadPart::Body).input(inputs));
    }
    if (page_has("PlayNextMatch")) {
      if (inputs == nullptr) return true;
      note("next match on " + name + ", fixture " + std::to_string(g.match));
      return click_on(page->GetName(), "PlayNextMatch").input(inputs);
    }
    return false;
  }
  if (world_loaded != 1) return false;
  InGameMenu* const menu = open_menu();
  if (s_play.escape_held) {
    // Let go once the pause menu is up: held on, it would back out of it again.
    if (menu == nullptr) return false;
    if (inputs == nullptr) return true;
    note(std::string("Escape let go on ") + menu->title);
    inputs->push_back({RoadInput::KEY, VK_ESCAPE, 0, false, 100});
    s_play.escape_held = false;
    return true;
  }
  if (menu == nullptr && match_road::skippable_scene()) {
    if (inputs == nullptr) return true;
    note("skip the scene");
    inputs->push_back({RoadInput::KEY, match_road::KEY_ACCEPT, 0, true, 80});
    inputs->push_back({RoadInput::KEY, match_road::KEY_ACCEPT, 0, false, 100});
    return true;
  }
  if (menu == nullptr) {
    if (!bowler_waits(PERSON, true) && !bowler_waits(PERSON, false)) return false;
    if (inputs == nullptr) return true;
    note("Escape at the mark");
    inputs->push_back({RoadInput::KEY, VK_ESCAPE, 0, true, 1});
    s_play.escape_held = true;
    return true;
  }
  if (IsInGameMenuFading()) return false;
  if (inputs == nullptr) return true;
  const std::string title = menu->title;
  s_play.menus.insert(title);
  note("menu " + title);
  const char* item = nullptr;
  if (title == "MAIN MENU") item = "AUTOPLAY";
  if (title == "AUTOPLAY") {
    item = "TO END OF INNINGS";
    ++s_play.autoplays;
  }
  if (title == "MATCH SUMMARY") ++s_play.summaries;
  if (item != nullptr) return match_road::choose(menu->title, item).input(inputs);
  // Every other menu (end of over or innings, the summary, the new ball, the
  // follow-on, a message) is answered with its first choice.
  return match_road::choose_with(
             menu->title, "the first choice",
             [](const InGameMenu& shown) { return FirstSelectableInGameMenuItem(&shown); })
      .input(inputs);
}

// The person plays the competition on until `until` holds.
RoadStep play_on(const std::string& what, std::function<bool()> until) {
  RoadStep step;
  step.what = "play on to " + what;
  step.ready = [] { return next_move(nullptr); };
  step.input = next_move;
  step.patience = 600000; // ms of the script's time: longer than any walk-out
  step.until = std::move(until);
  return step;
}

// The person plays the competition on to the named winner page.
RoadStep play_on_to(const char* const winner) {
  return play_on(winner, [winner] { return page_settled(winner); });
}

// The winner page names the champion, who won the last fixture.
void check_winner_page() {
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  ASSERT_GE(champion_team, 0);
  ASSERT_LT(champion_team, TEAM_COUNT);
  EXPECT_STREQ(page->GetText(0)->GetString(), champion_name(champion_team));
  EXPECT_EQ(g.fixture_winner[g.fixture_count - 1], champion_team);
}

// From the winner page back to the main menu, and the program quit.
void finish(std::vector<RoadStep>& road, const char* const winner) {
  road.push_back(click_on(winner, "GoToMainMenu", RoadPart::Body, check_winner_page));
  match_road::quit_program(road);
}

class CompetitionRoad : public test_support::ProgramRoad {
protected:
  void SetUp() override {
    ProgramRoad::SetUp();
    s_play = CompetitionPlay{};
    m_watch = watch_matches;
  }

  // The road driven to its end; each shown fixture the person's, autoplayed and summed up.
  void drive_competition(std::vector<RoadStep> road) {
    drive_whole(std::move(road));
    std::string menus;
    for (const std::string& title : s_play.menus) menus += " [" + title + "]";
    SCOPED_TRACE("menus answered:" + menus);
    EXPECT_EQ(s_play.shown_without_person, 0) << "computer fixtures are simulated";
    EXPECT_EQ(s_play.summaries, s_play.shown) << "each shown fixture ends with its summary";
    EXPECT_EQ(s_play.returns.size(), static_cast<size_t>(s_play.shown));
    for (const std::string& page : s_play.returns)
      EXPECT_TRUE(page == "TESTSERIES" || page.rfind("WORLDCUP", 0) == 0)
          << "a fixture returns to its competition's page, not to " << page;
    EXPECT_GE(s_play.autoplays, 2 * s_play.shown) << "the person autoplays each innings";
  }
};

// The main menu to the World Cup's set-up page.
void to_world_cup_setup(std::vector<RoadStep>& road) {
  road.push_back(click_on("MAINMENU", "MainMenuToGameModes"));
  road.push_back(click_on("GAMEMODES", "GoToTournaments"));
  road.push_back(click_on("TOURNAMENTS", "GoToWorldCupSetup"));
}

TEST_F(CompetitionRoad, AWorldCupWithAPersonsSideShowsItsFirstFixtureAndSimulatesTheOthers) {
  constexpr int SCOTLAND_ROW = 10;
  s_play.person_team = 8;
  std::vector<RoadStep> road;
  to_world_cup_setup(road);
  road.push_back(click_item("WORLDCUPSETUP", SCOTLAND_ROW, RoadPart::Body));
  road.push_back(click_on("WORLDCUPSETUP", "GoToWorldCup", RoadPart::Body, [] {
    CMenuScreen* const page = MenuMgr()->GetActiveScreen();
    EXPECT_STREQ(page->GetButton(SCOTLAND_ROW)->GetButtonText(), "USER");
  }));
  road.push_back(play_on("the person's first fixture", [] { return !s_play.returns.empty(); }));
  // Out through the tournaments and game modes pages.
  road.push_back(click_on("WORLDCUP", "Quit", RoadPart::Body, [] {
    EXPECT_EQ(g.tmnt_stage, WC_GROUPS);
    int played = 0;
    for (int f = 0; f < g.match; ++f) {
      EXPECT_NE(g.fixture_winner[f], TEAM_NONE) << "fixture " << f;
      played += g.fixture_teams[f][0] == s_play.person_team || g.fixture_teams[f][1] == s_play.person_team;
    }
    EXPECT_EQ(played, 1) << "the person's side played its first fixture, the last played";
  }));
  road.push_back(click_on("WORLDCUP", nullptr, RoadPart::DialogYes));
  road.push_back(click_on("TOURNAMENTS", "GoBackOne"));
  road.push_back(click_on("GAMEMODES", "GoBackOne"));
  match_road::quit_program(road);

  drive_competition(road);
  EXPECT_EQ(g.human_team[s_play.person_team], 1);
  EXPECT_EQ(s_play.shown, 1);
}

// The groups, the Super Six and the semi-finals played out as PLAY NEXT MATCH
// plays computer fixtures, then a finalist made the person's side.
void play_to_the_final() {
  for (int press = 0; press < 100 && g.tmnt_stage != WC_FINAL; ++press) play_next_match();
  ASSERT_EQ(g.tmnt_stage, WC_FINAL);
  ASSERT_EQ(g.match, 0);
  s_play.person_team = g.fixture_teams[0][1];
  g.human_team[s_play.person_team] = 1;
}

TEST_F(CompetitionRoad, AWorldCupFinalWithAPersonsSideIsShownAndTheChampionNamed) {
  std::vector<RoadStep> road;
  to_world_cup_setup(road);
  road.push_back(click_on("WORLDCUPSETUP", "GoToWorldCup")); // every side the computer's
  road.push_back(test_support::wait_until(
      "the World Cup's page", [] { return page_settled("WORLDCUP"); }, 600000, play_to_the_final));
  road.push_back(play_on_to("WORLDCUPWINNER"));
  finish(road, "WORLDCUPWINNER");

  drive_competition(road);
  EXPECT_EQ(g.tmnt_overs, 10);
  EXPECT_EQ(s_play.shown, 1) << "the final";
  EXPECT_EQ(s_play.returns, std::vector<std::string>{"WORLDCUPWINNER"});
  EXPECT_TRUE(champion_team == g.fixture_teams[0][0] || champion_team == g.fixture_teams[0][1]);
}

TEST_F(CompetitionRoad, ATestSeriesWithAPersonsSidePlaysItsTestToTheWinner) {
  constexpr int ICON_1 = 0;
  constexpr int TESTS = 7;
  std::vector<RoadStep> road = {
      click_on("MAINMENU", "MainMenuToGameModes"),
      click_on("GAMEMODES", "GoToTournaments"),
      click_on("TOURNAMENTS", "GoToTestSeriesSetup"),
      // The keyboard to the second side, and one Test.
      click_item("TESTSERIESSETUP", ICON_1, RoadPart::RightArrow),
      click_item("TESTSERIESSETUP", TESTS, RoadPart::LeftArrow),
      click_item("TESTSERIESSETUP", TESTS, RoadPart::LeftArrow),
      click_on("TESTSERIESSETUP", "ContinueToTestSeries", RoadPart::Body,
               [] {
                 CMenuScreen* const page = MenuMgr()->GetActiveScreen();
                 EXPECT_STREQ(page->GetButton(TESTS)->GetButtonText(), "1");
                 EXPECT_EQ(g.team_controller[0], CONTROLLER_CPU);
                 EXPECT_EQ(g.team_controller[1], PERSON);
                 s_play.person_team = g.team2;
               }),
      play_on_to("TESTSERIESWINNER"),
  };
  finish(road, "TESTSERIESWINNER");

  drive_competition(road);
  EXPECT_EQ(g.num_tests, 1);
  EXPECT_EQ(s_play.shown, 1);
  EXPECT_GE(s_play.autoplays, 3) << "a Test has three innings at the least";
  EXPECT_EQ(tests_won(champion_team), 1);
}

} // namespace
