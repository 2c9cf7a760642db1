// Steps of a road inside a shown match: the in-match menus, read from the
// game's own records and driven with the keyboard pad's default keys, and
// the moments a person acts at.
#pragma once

#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "match/game_state.h"
#include "match/match_loop.h"
#include "platform/win32.h"
#include "sim/bowler_record.h"
#include "tests/support/program_road.h"

#include <cstring>
#include <string>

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

// The match loop waits for the pad's side to start the delivery: the ball
// phase, the bowler at his mark, no menu up.
inline bool bowler_waits(const int side_pad, const bool bowling) {
  const GameObject* const game = theGAME();
  const int pad =
      bowling ? game->side_controllers.bowling_controller : game->side_controllers.batting_controller;
  return world_loaded == 1 && match_phase == 2 && game->bowler.state == BOWLER_WAIT && pad == side_pad &&
         open_menu() == nullptr;
}

// A key pressed for a few ticks of the match.
inline test_support::RoadStep press_in_match(const std::string& what, std::function<bool()> ready,
                                             const int key) {
  return test_support::press_key(what, std::move(ready), key, 80);
}

// The Escape key held until the pause menu it opens is on screen: the loop
// reads it on a tick, and held on past the menu's fade-in it would back out
// of the menu again.
inline test_support::RoadStep escape_down(const std::string& what, std::function<bool()> ready) {
  return test_support::hold_key(what, std::move(ready), VK_ESCAPE);
}
inline test_support::RoadStep escape_up() {
  return test_support::release_key(
      "the Escape key let go", [] { return open_menu() != nullptr; }, VK_ESCAPE);
}

} // namespace match_road
