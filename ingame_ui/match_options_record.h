// The front-end and match options the in-match menus keep in the game object.
#pragma once

#include <cstdint>

struct InGameMenuState; // the modal menu loop's record, made by CreateGameMenus

// Region 21 of the game object: front-end and match options.  Zero at start-up.
struct MatchOptions {
  InGameMenuState* menu_state; // the in-match menus' loop record; kept by LoadGameAssets
  int32_t manual_fielding[2];  // per side (team1, team2): 0 automatic, 1 manual; set on the set-up pages
  int32_t fielding_mode;       // the last fielding mode the set-up pages wrote
  int32_t ball_marker;         // 1: the ball's ground point is marked while it is fielded
};
