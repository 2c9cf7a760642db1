// Pieces the competition pages build their layouts from.
#pragma once

#include "frontend/page_layout.h"
#include "frontend/screens/page_common.h"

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
