// What the pages share: building a page from its layout tables, the frame
// every page wears, the teams' badges, which teams may be picked, and a few
// small element moves that many pages make.
#pragma once

#include "frontend/page_layout.h"
#include "frontend/screens/screens.h" // IsTeamUnlocked
#include "frontend/texture_manager.h"

#include <cstdint>

class CMenuScreen;
class CFESprite;

inline constexpr int g_panelTransparency = 232; // the faint emblem behind every page
inline constexpr int FE_HIDE_OFFSET = 512;      // pixels an element is moved to hide it off the page

// Frees the page's elements and builds the tables of the layout, each array
// as large as its table plus the extra rows the page adds itself.
void fe_build_layout(CMenuScreen& page, const FEPageLayout& layout, int extraTexts = 0,
                     int extraTextBlocks = 0);

// A still sprite of the page frame and its pictures.
constexpr SpriteDef fe_still(const char* const texture, const int x, const int y, const int width,
                             const int height, const int z) {
  return SpriteDef{.texture = texture, .rect = FERect(x, y, width, height), .size = width, .z = z};
}

// The spinning ball in the top right corner of the frame.
constexpr SpriteDef fe_spinner(const int z) {
  return SpriteDef{.texture = "feg\\spin_01.tga",
                   .rect = FERect(460, 10, 128, 128),
                   .size = 128,
                   .frames = 12,
                   .mode = SPRITE_ANIMATED,
                   .framesPerSecond = 10,
                   .z = z,
                   .animation = &g_spinnerFrames};
}

// The faint emblem at the back of a page: white at the panel transparency.
void fe_colour_emblem(CFESprite* emblem);

// ---- Teams -------------------------------------------------------------------------------------

// A team's name as the pages print it ("A.T. ENGLAND"); "" outside 0..19.
const char* fe_team_name(int team);
// The badge of a team 0..19 ("feg\tb_aus.tga" ...); the default picture outside.
const char* team_badge(int team);
// The badge of a locked team, or the ordinary badge for a team that has none.
const char* team_locked_badge(int team);
// IsTeamUnlocked is on the screens' face (screens.h).
// The text naming what opens a locked team; null for an open one.
const char* team_unlock_hint(int team);

// ---- Pads -------------------------------------------------------------------------------------

struct PadHolder;
// The pads' holder, the first word of the engine's part of the game object;
// it holds no input manager until the engine opens the pads.
PadHolder* fe_pad_holder();
// A pad's kind: -1 not set up (no pads yet), 0 the keyboard, 1 a controller.
int fe_pad_type(int pad);
