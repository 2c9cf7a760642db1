// Empty bodies of in-match menu and HUD services whose behaviour is not built yet.
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"

int OpenEndOfOverMenu(InGameMenuState*, GameObject*) { return 1; }
int OpenChangeBowlerMenu(InGameMenuState*, GameObject*) { return 1; }
int OpenEndOfInningsMenu(InGameMenuState*, GameObject*, const char*) { return 1; }
int OpenNewBallMenu(GameObject*) { return 1; }
int OpenFollowOnMenu(GameObject*) { return 1; }
int OpenMatchSummaryMenu(InGameMenuState*, GameObject*) { return 1; }
int ShowGameMessageMenu(GameObject*, const char*, const char*, const char*) { return 1; }
int OpenPauseMenu(InGameMenuState*, GameObject*) { return 1; }
int OpenGamePausedMenu(InGameMenuState*, GameObject*) { return 1; }
int OpenAutoReplayMenu(InGameMenuState*, GameObject*) { return 1; }
int CheckPauseKey() { return 0; }
void DrawGraphPage(int) {}
