// Steps of a road inside a shown match: the in-match menus, read from the
// game's own records and driven with the keyboard pad's default keys, and
// the moments a person acts at.
#pragma once

#include "app/game_object.h"
#include "frontend/frontend.h"
#include "frontend/screens/coin_toss.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/fe_settings.h"
#include "match/flow/match_loop.h"
#include "match/flow_record.h"
#include "match/game_state.h"
#include "platform/win32.h"
#include "sim/bowler_record.h"
#include "tests/support/program_road.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace match_road {

// The keyboard pad's default keys.
inline constexpr int KEY_ACCEPT = VK_DOWN; // PAD_X: accept in a menu; the bowler's button
inline constexpr int KEY_MENU_DOWN = 'Z';  // PAD_D
inline constexpr int KEY_PAUSE = 'P';      // PAD_START
inline constexpr DWORD MENU_KEY_MS = 4;    // a key held for a few menu frames

// The in-match menu a modal loop shows now, or null.
inline InGameMenu* open_menu() {
  const InGameMenuState* const state = theGAME()->options.menu_state;
  return state != nullptr && menu_pad != MENU_PAD_NONE ? state->menu : nullptr;
}

// The menu with that title is up and takes input.
inline bool menu_up(const char* const title) {
  const InGameMenu* const menu = open_menu();
  return menu != nullptr && std::strcmp(menu->title, title) == 0 && !IsInGameMenuFading();
}

inline int item_named(const InGameMenu* const menu, const char* const text) {
  for (int i = 0; i < menu->item_count; ++i)
    if (IsInGameMenuItemSelectable(menu->items[i]) && std::strcmp(menu->items[i]->text, text) == 0) return i;
  return -1;
}

inline void press(std::vector<test_support::RoadInput>* const inputs, const int key) {
  inputs->push_back({test_support::RoadInput::KEY, key, 0, true, MENU_KEY_MS});
  inputs->push_back({test_support::RoadInput::KEY, key, 0, false, MENU_KEY_MS});
}

// Chooses an item of a menu as a person does: down to it, then accept.
// pick gives the item's index from the menu on screen (-1: none to choose).
inline test_support::RoadStep choose_with(const char* const title, const std::string& what,
                                          std::function<int(const InGameMenu&)> pick) {
  test_support::RoadStep step;
  step.what = "choose " + what + " in " + title;
  step.ready = [title] { return menu_up(title); };
  step.input = [pick](std::vector<test_support::RoadInput>* const inputs) {
    InGameMenu copy = *open_menu();
    const int target = pick(copy);
    if (target < 0) return false;
    // The menu first moves a selection that rests on nothing to its first choice.
    if (copy.selected < 0 || copy.selected >= copy.item_count ||
        !IsInGameMenuItemSelectable(copy.items[copy.selected]))
      copy.selected = FirstSelectableInGameMenuItem(&copy);
    for (int steps = 0; copy.selected != target; ++steps) {
      if (steps > copy.item_count) return false;
      copy.selected = NextSelectableInGameMenuItem(&copy);
      press(inputs, KEY_MENU_DOWN);
    }
    press(inputs, KEY_ACCEPT);
    return true;
  };
  return step;
}

// The item of that text; check looks at the menu first.
inline test_support::RoadStep choose(const char* const title, const char* const item,
                                     std::function<void(const InGameMenu&)> check = {}) {
  return choose_with(title, item, [item, check](const InGameMenu& menu) {
    if (check) check(menu);
    return item_named(&menu, item);
  });
}

// The item of that text in whichever menu is up (a pause opens MAIN MENU or
// GAME PAUSED by the moment it comes).
inline test_support::RoadStep choose_in_any(const char* const item) {
  test_support::RoadStep step =
      choose_with("the pause menu", item, [item](const InGameMenu& menu) { return item_named(&menu, item); });
  step.ready = [] { return open_menu() != nullptr && !IsInGameMenuFading(); };
  return step;
}

// The match loop waits for the pad's side to start the delivery: the ball
// phase, the bowler at his mark, no menu up.
inline bool bowler_waits(const int side_pad, const bool bowling) {
  const GameObject* const game = theGAME();
  const int pad =
      bowling ? game->side_controllers.bowling_controller : game->side_controllers.batting_controller;
  return world_loaded == 1 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY &&
         game->bowler.state == BOWLER_WAIT && pad == side_pad && open_menu() == nullptr;
}

// A scene the accept key skips is on screen: the walk-out, the scene between
// two balls, a dismissal or a milestone.
inline bool skippable_scene() {
  const int phase = theGAME()->flow.phase;
  const bool scene = phase == MATCH_PHASE_CAMERA_SEQUENCE || phase == MATCH_PHASE_WALK_OUT ||
                     phase == MATCH_PHASE_DISMISSAL || phase == MATCH_PHASE_FIFTY ||
                     phase == MATCH_PHASE_HUNDRED;
  return world_loaded == 1 && scene && open_menu() == nullptr;
}

// The accept key pressed at each such scene until `until` holds: a road shows
// what its checks look at, and a scene only costs ticks.
inline test_support::RoadStep skip_scenes(std::function<bool()> until) {
  test_support::RoadStep step = test_support::press_key("skip the scene", skippable_scene, KEY_ACCEPT, 80);
  step.until = std::move(until);
  return step;
}

// A key pressed for a few ticks of the match.
inline test_support::RoadStep press_in_match(const std::string& what, std::function<bool()> ready,
                                             const int key) {
  return test_support::press_key(what, std::move(ready), key, 80);
}

// The Escape key held until the pause menu it opens is on screen: the loop
// reads it on a tick, which a short press may fall between.
inline test_support::RoadStep escape_down(const std::string& what, std::function<bool()> ready) {
  return test_support::hold_key(what, std::move(ready), VK_ESCAPE);
}
inline test_support::RoadStep escape_up() {
  return test_support::release_key(
      "the Escape key let go", [] { return open_menu() != nullptr; }, VK_ESCAPE);
}

// ---- Stretches of the front end.

// Continue from the conditions page, the match drawn on a small screen: the
// roads are about the match, not its pixels, and every tick's drawing costs
// by the pixel.
inline test_support::RoadStep conditions_on_small_screen(const char* const page = "MATCHCONDITIONS",
                                                         const int16_t width = 160,
                                                         const int16_t height = 120) {
  return test_support::click_on(page, "EndWaitContinue", test_support::RoadPart::Body, [width, height] {
    FE_SETTINGS.reswidth = width;
    FE_SETTINGS.resheight = height;
  });
}

// From the main menu: computer matches set to be watched, the coin toss
// skipped (the person roads show it), and back.
inline void watch_computer_matches(std::vector<test_support::RoadStep>& road) {
  using test_support::click_on;
  using test_support::RoadPart;
  road.push_back(click_on("MAINMENU", "GoToOptions"));
  road.push_back(click_on("OPTIONS", "GoToGameOptions"));
  road.push_back(click_on("GAMEOPTIONS", "ChangeViewCPUMatches", RoadPart::Body,
                          [] { EXPECT_EQ(g.view_cpu_matches, 0) << "computer matches start skipped"; }));
  road.push_back(click_on("GAMEOPTIONS", "ChangeViewCoinToss", RoadPart::Body,
                          [] { EXPECT_EQ(FE_SETTINGS.viewcointoss, 1) << "the coin toss starts viewed"; }));
  road.push_back(click_on("GAMEOPTIONS", "GoBackOne", RoadPart::Body, [] {
    EXPECT_EQ(g.view_cpu_matches, 1);
    EXPECT_EQ(FE_SETTINGS.viewcointoss, 0);
  }));
  road.push_back(click_on("OPTIONS", "GoBackOne"));
}

// After an exhibition match the front end comes back on the exhibition
// page it left; the match's scorecard and summary pages belong to the
// competitions.  Then on to the main menu.
inline void back_on_exhibition(std::vector<test_support::RoadStep>& road, std::function<void()> check = {}) {
  road.push_back(
      test_support::click_on("EXHIBITION", "GoBackOne", test_support::RoadPart::Body, std::move(check)));
}

// The program quit from the main menu.
inline void quit_program(std::vector<test_support::RoadStep>& road) {
  road.push_back(test_support::click_on("MAINMENU", "QuitGame"));
  road.push_back(test_support::click_on("MAINMENU", nullptr, test_support::RoadPart::DialogYes));
}

// ---- A person's side, on the keyboard pad.

inline constexpr int PERSON = 0;            // the keyboard pad
inline constexpr int KEY_AIM_PLUS_X = 'A';  // PAD_L
inline constexpr int KEY_AIM_MINUS_X = 'D'; // PAD_R
inline constexpr int KEY_AIM_PLUS_Z = 'W';  // PAD_U: fuller
inline constexpr int KEY_AIM_MINUS_Z = 'Z'; // PAD_D: shorter

// Whether the person batted first, as the road found at the first ball.
inline bool person_batted_first = false;
inline bool person_bats_first() { return person_batted_first; }
inline bool person_bowls_first() { return !person_batted_first; }

inline CMSCoinToss* coin_toss() {
  return test_support::page_settled("COINTOSS") ? static_cast<CMSCoinToss*>(MenuMgr()->GetActiveScreen())
                                                : nullptr;
}

// The person's power is half way up the pace meter, well inside its fair
// band: above nine tenths the umpire calls a no-ball.
inline bool power_due() {
  const GameObject* const game = theGAME();
  return world_loaded == 1 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY &&
         game->bowler.state == BOWLER_AIM && game->bowler.power >= 0.5f &&
         game->side_controllers.bowling_controller == PERSON && open_menu() == nullptr;
}

// The person's bowler runs in to bowl.
inline bool running_in() {
  const GameObject* const game = theGAME();
  const int state = game->bowler.state;
  return world_loaded == 1 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY &&
         game->side_controllers.bowling_controller == PERSON && open_menu() == nullptr &&
         (state == BOWLER_COUNTDOWN || state == BOWLER_RUN_IN || state == BOWLER_AIM);
}

// Where a marker moving at v per tick comes to rest once no key is held: it
// slows by the skill's decay (0.21 on Normal) each tick.
inline float marker_rest(const float at, const float v) {
  return at + (v < 0.0f ? -1.0f : 1.0f) * (v * v / 0.42f + 0.5f * std::abs(v));
}

// The key the person's bowling wants now, or 0: the button at the mark (and
// to skip a scene before it); the marker, which starts off the line, steered
// while aiming to a good length just outside off stump and then left still,
// since the bowler's aim drifts by his target size and a short ball carries
// any error on to the crease; the button again on the pace meter.
inline int bowling_key() {
  if (bowler_waits(PERSON, true) || skippable_scene()) return KEY_ACCEPT;
  if (power_due()) return KEY_ACCEPT;
  const GameObject* const game = theGAME();
  if (world_loaded != 1 || theGAME()->flow.phase != 2 ||
      game->side_controllers.bowling_controller != PERSON || open_menu() != nullptr || game->marker.mode != 1)
    return 0;
  const BowlingMarker& m = game->marker;
  const float line = marker_rest(m.pos.x, m.vel.x) - 1.5f;
  if (line < -1.0f) return KEY_AIM_PLUS_X;
  if (line > 1.0f) return KEY_AIM_MINUS_X;
  const float length = marker_rest(m.pos.z, m.vel.z) - 75.0f;
  return length < -8.0f ? KEY_AIM_PLUS_Z : length > 8.0f ? KEY_AIM_MINUS_Z : 0;
}

// The person bowls: repeat it with until for an over.
inline test_support::RoadStep bowl_step() {
  test_support::RoadStep step;
  step.what = "bowl";
  step.ready = [] { return bowling_key() != 0; };
  step.input = [](std::vector<test_support::RoadInput>* const inputs) {
    const int key = bowling_key();
    const DWORD hold = key == KEY_ACCEPT ? 80 : 30;
    inputs->push_back({test_support::RoadInput::KEY, key, 0, true, hold});
    inputs->push_back({test_support::RoadInput::KEY, key, 0, false, 20});
    return key != 0;
  };
  return step;
}

// Autoplays the innings the person bats, from the main menu at the bowler's mark.
inline void autoplay_batting_innings(std::vector<test_support::RoadStep>& road, bool (*const skip)()) {
  const auto at_the_mark = [] { return bowler_waits(PERSON, false); };
  test_support::RoadStep scenes = skip_scenes(at_the_mark);
  test_support::RoadStep down = escape_down("pause at the mark while batting", at_the_mark);
  test_support::RoadStep up = escape_up();
  test_support::RoadStep autoplay = choose("MAIN MENU", "AUTOPLAY");
  test_support::RoadStep innings = choose("AUTOPLAY", "TO END OF INNINGS");
  for (test_support::RoadStep* step : {&scenes, &down, &up, &autoplay, &innings}) {
    step->skip = skip;
    road.push_back(*step);
  }
}

// From the main menu to the person's first ball in the field: PLAY NOW, the
// keyboard for the second side (which calls the toss), the match drawn on a
// small screen, heads, and bowl if the toss is won.
// Had the person to bat first, that innings is autoplayed.
inline std::vector<test_support::RoadStep> person_match_start() {
  using test_support::click_item;
  using test_support::click_on;
  using test_support::RoadPart;
  using test_support::RoadStep;
  std::vector<RoadStep> road = {
      click_on("MAINMENU", "PlayNow"),
      click_item("EXHIBITION", 0, RoadPart::RightArrow),
      click_on("EXHIBITION", "ExhibitionStartMatch", RoadPart::Body,
               [] {
                 EXPECT_EQ(g.team_controller[0], CONTROLLER_CPU);
                 EXPECT_EQ(g.team_controller[1], PERSON) << "the keyboard took the second side, which calls";
               }),
      conditions_on_small_screen(),
  };
  RoadStep heads = click_item("COINTOSS", CMSCoinToss::HEADS, RoadPart::Body);
  heads.ready = [] {
    return coin_toss() != nullptr && coin_toss()->GetState() == CMSCoinToss::WAIT_FOR_CALL;
  };
  road.push_back(heads);
  // Won, the person bowls; lost, the computer chooses and the click is nothing to it.
  RoadStep bowl = click_item("COINTOSS", CMSCoinToss::BOWL, RoadPart::Body);
  bowl.ready = [] {
    return coin_toss() != nullptr && coin_toss()->GetState() == CMSCoinToss::WAIT_FOR_CHOICE;
  };
  bowl.skip = [] { return world_loaded == 1; };
  road.push_back(bowl);
  const auto first_ball = [] { return bowler_waits(PERSON, true) || bowler_waits(PERSON, false); };
  road.push_back(skip_scenes(first_ball));
  road.push_back(test_support::wait_until("the first ball", first_ball, 3600000,
                                          [] { person_batted_first = bowler_waits(PERSON, false); }));
  autoplay_batting_innings(road, person_bowls_first);
  RoadStep end_of_first = choose("END OF INNINGS", "CONTINUE");
  end_of_first.skip = person_bowls_first;
  road.push_back(end_of_first);
  return road;
}

} // namespace match_road
