// Empty bodies of in-match menu and HUD services whose behaviour is not built yet.
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"

void DrawGraphPage(int) {}
void DrawContinuePrompt(Rect, Colour) {}
