// Pieces the competition pages build their layouts from.
#pragma once

#include "frontend/page_layout.h"
#include "frontend/screens/page_common.h"

#include <initializer_list>
#include <iterator>

// A team's three ratings (0..5) and world ranking (-1: none).
struct TeamFigures {
  int ratings[3];
  int ranking;
};
const TeamFigures& team_figures(int team); // Australia's outside 0..19

// The buttons of the event pages' columns, named by where they lead.
enum EventButton {
  EVENT_PLAY,
  EVENT_SCORECARD,
  EVENT_STATISTICS,
  EVENT_FIXTURES,
  EVENT_RECORDS,
  EVENT_SAVE,
  EVENT_QUIT,
};

// A button of an event page's column: 128 x 32 (the quit button 64 x 32),
// answering over its words (the top 20 pixels), label font 4 and colour 2.
constexpr MenuItemDef event_button(const char* const texture, const int x, const int y,
                                   const char* const action, const int z, const EventButton role) {
  const bool quit = role == EVENT_QUIT;
  return MenuItemDef{.texture = texture,
                     .x = x,
                     .y = y,
                     .width = quit ? 64 : 128,
                     .height = 32,
                     .type = ITEM_PICTURE,
                     .hitWidth = quit ? 64 : 94,
                     .hitHeight = 20,
                     .font = 4,
                     .labelColour = 2,
                     .action = action,
                     .z = z,
                     .role = role};
}

// The picture and the action of each of the column's buttons, by role.
struct EventButtonFace {
  const char* texture;
  const char* action;
};
inline constexpr EventButtonFace EVENT_BUTTON_FACES[] = {{"feg\\ts_nxtmh.tga", "PlayNextMatch"},
                                                         {"feg\\ts_scrcd.tga", "GoToScoreCard"},
                                                         {"feg\\ts_stats.tga", "GoToStatistics"},
                                                         {"feg\\zfixtres.tga", "GoToFixtures"},
                                                         {"feg\\gm_recrd.tga", "GoToRecords"},
                                                         {"feg\\ts_savgm.tga", "GoToSaveGame"},
                                                         {"feg\\sq_quit.tga", "Quit"}};
static_assert(std::size(EVENT_BUTTON_FACES) == EVENT_QUIT + 1,
              "a picture and an action for every event button");
// The button of that role with its usual picture and action.
constexpr MenuItemDef event_button(const EventButton role, const int x, const int y, const int z) {
  return event_button(EVENT_BUTTON_FACES[role].texture, x, y, EVENT_BUTTON_FACES[role].action, z, role);
}

// The two badges of a next-match panel whose top-left corner is (x, y), side
// 0 left and 1 right: drawn at PANEL_BADGE_SCALE they stand side by side
// inside the panel's rim, under its heading.
constexpr float PANEL_BADGE_SCALE = 0.75f;
constexpr SpriteDef panel_badge(const char* const texture, const int panel_x, const int panel_y,
                                const int side, const int z, const int role) {
  return fe_still(texture, panel_x + (side == 0 ? 21 : 150), panel_y + 25, 128, 128, z, role);
}
// Gives the page's panel badges, by their roles, their scale.
void fit_panel_badges(CMenuScreen& page, std::initializer_list<int> roles);
