// The front-end and match options the in-match menus keep in the game object.
#pragma once

#include <cstdint>

struct InGameMenuState; // the modal menu loop's record, made by CreateGameMenus

// Region 21 of the game object: front-end and match options.  Zero at start-up.
struct MatchOptions {
  InGameMenuState* menu_state;      // the in-match menus' loop record; kept by LoadGameAssets
  InGameMenuState* practice_menu;   // the practice menu's loop record; kept by LoadGameAssets
  int32_t manual_fielding[2];       // per side (team1, team2): 0 automatic, 1 manual; set on the set-up pages
  int32_t fielding_mode;            // the last fielding mode the set-up pages wrote
  int32_t ball_marker;              // 1: the ball's ground point is marked while it is fielded
  int32_t autoplay_target;          // AutoplayTarget; AUTOPLAY_NONE once the match assets load
  int32_t autoplay_saved_play_mode; // play_mode before the autoplay; the driver puts it back
  int32_t autoplay_overs_left;      // overs still to simulate for AUTOPLAY_OVERS; the driver counts it down
};

// What an AUTOPLAY choice simulates to; the match driver ends it there, and
// at the end of the innings whatever the target.
enum AutoplayTarget : int32_t {
  AUTOPLAY_OVERS = 0,   // autoplay_overs_left more overs
  AUTOPLAY_INNINGS = 1, // the end of the innings
  AUTOPLAY_WICKET = 2,  // the next wicket
  AUTOPLAY_SESSION = 3, // lunch, tea or close of play of an unlimited-overs match
  AUTOPLAY_NONE = 4,    // no autoplay running
};
