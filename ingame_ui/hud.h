// The heads-up display's record, region 3 of the game object, and the HUD's
// drawing entry points that the match frame calls.
#pragma once

#include <cstdint>

// Region 3 of the game object: the HUD.  Zero at start-up.
struct HudOverlay {
  int32_t mode; // 0 action replay, 1 match, 2 in-game menu or scene, 3 practice nets
};

// Draws the HUD overlays when the HUD is enabled; -1 when it is not.
int DrawHud(HudOverlay* hud);
// The 2D frame of the third-umpire picture-in-picture, by the umpire's state.
void DrawThirdUmpirePip();

// ---- The match flow's cards and banner.
struct PlayerRecord;
struct BattingCardEntry;
void ShowBatsmanCard(HudOverlay* hud, const PlayerRecord* player, int frames);
// The dismissal card with the how-out text; a duck walks when the batsman made none.
void ShowDismissalCard(HudOverlay* hud, const BattingCardEntry* entry, const char* how_out, int frames);
void StartMatchTitleBanner(HudOverlay* hud, int frames);
void StopMatchTitleBanner();
// Fade pairs the scenes set: the score panel's and the menu and team sheet's.
void SetScorePanelFade(HudOverlay* hud, int step, int level);
void SetScorePanelStep(HudOverlay* hud, int step);
void SetMenuFade(HudOverlay* hud, int step, int level);
void SetMenuFadeStep(HudOverlay* hud, int step);
