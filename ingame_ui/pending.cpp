// Empty bodies of in-match menu and HUD services whose behaviour is not built yet.
#include "ingame_ui/hud.h"
#include "ingame_ui/hud_panels.h"
#include "ingame_ui/ingame_ui.h"

void DrawGraphPage(int) {}
void DrawContinuePrompt(Rect, Colour) {}
