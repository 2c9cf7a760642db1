// The heads-up display's record, region 3 of the game object, and the HUD's
// drawing entry points that the match frame calls.
#pragma once

#include <cstdint>

struct PlayerRecord;

// Region 3 of the game object: the HUD.  Zero at start-up.
struct HudOverlay {
  int32_t mode; // 0 action replay, 1 match, 2 in-game menu or scene, 3 practice nets
};

// Draws the HUD overlays when the HUD is enabled; -1 when it is not.
int DrawHud(HudOverlay* hud);
// The 2D frame of the third-umpire picture-in-picture, by the umpire's state.
void DrawThirdUmpirePip();
// The replay panel's fade pair: the step added to its alpha (0..128) every
// drawn frame, and the alpha.
void SetReplayPanelFade(HudOverlay* hud, int step, int alpha);
void SetReplayPanelStep(HudOverlay* hud, int step);
int GetReplayPanelStep(const HudOverlay* hud);
// The bowler's information card, shown for a number of frames.
void ShowBowlerCard(HudOverlay* hud, const PlayerRecord* player, int frames);
// The fielder map's (run radar's) fade step.
void SetFielderMapStep(HudOverlay* hud, int step);
