// A match saved in play from the end-of-over menu, through the game's own
// save code, and loaded from the front end's load page, resumes as it was
// being played: a person's match shown and played by the person at the ball
// after the saved over, a watched match between computer sides watched, each
// with the score, wickets, overs and batsmen of the save.
#include "app/game_object.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/save_games.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

using match_road::bowl_step;
using match_road::bowler_waits;
using match_road::choose;
using match_road::choose_with;
using match_road::menu_up;
using match_road::open_menu;
using match_road::PERSON;
using test_support::click_on;
using test_support::RoadPart;
using test_support::RoadStep;
using test_support::wait_until;

// The figures of the innings being played, and its two batsmen with their runs.
struct Figures {
  int innings = -1;
  int score = -1;
  int wickets = -1;
  int overs = -1;
  std::pair<int, int> batsmen[2] = {};
  bool operator==(const Figures&) const = default;
};

Figures figures_now() {
  Figures f;
  f.innings = g.game_inning;
  const int inn = current_innings_index();
  f.score = g.game_score[inn];
  f.wickets = g.game_wickets[inn];
  f.overs = g.game_overs[inn];
  int n = 0;
  for (const BattingCardEntry& e : g.batting_card[inn])
    if ((e.role == BAT_STRIKER || e.role == BAT_NON_STRIKER) && n < 2)
      f.batsmen[n++] = {e.squad_index, e.runs};
  std::sort(f.batsmen, f.batsmen + 2);
  return f;
}

std::string describe(const Figures& f) {
  return "innings " + std::to_string(f.innings) + " " + std::to_string(f.score) + "/" +
         std::to_string(f.wickets) + " after " + std::to_string(f.overs) + " overs, batsmen " +
         std::to_string(f.batsmen[0].first) + " (" + std::to_string(f.batsmen[0].second) + ") and " +
         std::to_string(f.batsmen[1].first) + " (" + std::to_string(f.batsmen[1].second) + ")";
}

struct SavedRoad {
  int ticks = 0; // of the match loop since the load was clicked
  Figures saved;
  Figures resumed;
  uint16_t resumed_mode = 99;
  bool status_told = false;
};
SavedRoad s_saved;

void count_resumed_tick(GameObject*) { ++s_saved.ticks; }

// The resumed match plays: its loop has ticked since the load.
bool resumed_and(bool (*const condition)()) { return s_saved.ticks > 0 && condition(); }

// Saving from END OF OVER into a new slot; STATUS says it went well.
void save_in_match(std::vector<RoadStep>& road) {
  road.push_back(
      choose("END OF OVER", "SAVE GAME", [](const InGameMenu&) { s_saved.saved = figures_now(); }));
  road.push_back(choose("SAVE GAME", SAVE_EMPTY_NAME));
  road.push_back(choose("STATUS", "OK", [](const InGameMenu& menu) {
    for (int i = 0; i < menu.item_count; ++i)
      if (std::strcmp(menu.items[i]->text, "Game Saved") == 0) s_saved.status_told = true;
  }));
}

bool person_bowls_now() { return bowler_waits(PERSON, true); }
bool ball_in_play() {
  return world_loaded == 1 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY && open_menu() == nullptr;
}

// The resumed match's first ball, once it is ready: its figures and play mode kept.
RoadStep resumed_first_ball(bool (*const ready)()) {
  return wait_until(
      "the resumed match's first ball", [ready] { return resumed_and(ready); }, 3600000,
      [] {
        s_saved.resumed = figures_now();
        s_saved.resumed_mode = play_mode;
      });
}

// From the main menu to the load page, the first slot loaded.
void load_first_slot(std::vector<RoadStep>& road) {
  road.push_back(click_on("MAINMENU", "MainMenuToGameModes"));
  road.push_back(click_on("GAMEMODES", "GoToLoadGame"));
  road.push_back(click_on("LOADGAME", "LoadGameFromFE", RoadPart::Body, [] {
    CMenuItem* const slot = MenuMgr()->GetActiveScreen()->GetButton(0);
    EXPECT_STREQ(slot != nullptr ? slot->GetButtonText() : "", "sg001") << "the save is listed";
    s_saved.ticks = 0;
  }));
}

class SavedMatch : public test_support::ProgramRoad {
protected:
  void SetUp() override {
    ProgramRoad::SetUp();
    s_saved = SavedRoad{};
    match_tick_observer = count_resumed_tick;
  }
  void TearDown() override {
    match_tick_observer = nullptr;
    ProgramRoad::TearDown();
  }
};

TEST_F(SavedMatch, APersonsMatchResumesShownAndPlayedAtTheBallAfterTheSavedOver) {
  std::vector<RoadStep> road = match_road::person_match_start();
  RoadStep over = bowl_step();
  over.until = [] { return menu_up("END OF OVER"); };
  road.push_back(over);
  save_in_match(road);
  road.push_back(choose("END OF OVER", "QUIT MATCH"));
  road.push_back(choose("QUIT MATCH ?", "YES"));
  road.push_back(choose("MATCH SUMMARY", "CONTINUE"));
  match_road::back_on_exhibition(road);
  load_first_slot(road);
  // The person bowled the saved over; after the change of ends they bowl the next.
  road.push_back(resumed_first_ball(person_bowls_now));
  road.push_back(match_road::escape_down("pause at the mark", [] { return bowler_waits(PERSON, true); }));
  road.push_back(match_road::escape_up());
  road.push_back(choose("MAIN MENU", "QUIT MATCH"));
  road.push_back(choose("QUIT MATCH ?", "YES"));
  road.push_back(choose("MATCH SUMMARY", "CONTINUE"));
  road.push_back(click_on("EXHIBITION", "GoBackOne"));
  match_road::quit_program(road);

  drive_whole(road);
  EXPECT_TRUE(s_saved.status_told) << "the menu said the game was saved";
  EXPECT_EQ(s_saved.resumed_mode, PLAY_HUMAN);
  EXPECT_GE(s_saved.saved.overs, 1);
  EXPECT_EQ(s_saved.resumed, s_saved.saved)
      << describe(s_saved.resumed) << " resumed from " << describe(s_saved.saved);
}

TEST_F(SavedMatch, AWatchedComputerMatchResumesWatched) {
  std::vector<RoadStep> road;
  match_road::watch_computer_matches(road);
  road.push_back(click_on("MAINMENU", "PlayNow"));
  road.push_back(click_on("EXHIBITION", "ExhibitionStartMatch"));
  road.push_back(match_road::conditions_on_small_screen());
  road.push_back(match_road::skip_scenes([] { return menu_up("END OF OVER"); }));
  // The end-of-over menu of a watched match closes by itself unless a key is pressed soon.
  save_in_match(road);
  road.push_back(choose("END OF OVER", "QUIT MATCH"));
  road.push_back(choose("QUIT MATCH ?", "YES")); // the rest is simulated
  match_road::back_on_exhibition(road);
  load_first_slot(road);
  road.push_back(resumed_first_ball(ball_in_play));
  road.push_back(match_road::escape_down(
      "pause", [] { return world_loaded == 1 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY; }));
  road.push_back(match_road::escape_up());
  road.push_back(match_road::choose_in_any("QUIT MATCH"));
  road.push_back(choose("QUIT MATCH ?", "YES"));
  road.push_back(click_on("EXHIBITION", "GoBackOne"));
  match_road::quit_program(road);

  drive_whole(road);
  EXPECT_TRUE(s_saved.status_told);
  EXPECT_EQ(s_saved.resumed_mode, PLAY_WATCHED);
  EXPECT_EQ(s_saved.resumed, s_saved.saved)
      << describe(s_saved.resumed) << " resumed from " << describe(s_saved.saved);
}

} // namespace
