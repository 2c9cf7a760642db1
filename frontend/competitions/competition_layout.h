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

// A button of an event page's column: 128 x 32 (the quit button 64 x 32),
// hit height 20, label font 4.
MenuItemDef event_button(const char* texture, int x, int y, const char* action);

// The frame every competition page wears: emblem, frame pieces and title.
inline constexpr SpriteDef FRAME_SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0), fe_still("feg\\frm1.tga", 0, 0, 256, 256, 1),
    fe_still("feg\\frm2.tga", 256, 0, 256, 256, 1),    fe_still("feg\\frm3.tga", 512, 0, 128, 256, 1),
    fe_still("feg\\frm3b.tga", 608, 224, 32, 128, 2),
};
inline constexpr int FRAME_SPRITE_COUNT = 5;
