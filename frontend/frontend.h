// Face of the front end for the rest of the game.  Start-up loads the pages
// and runs the menu loop through the manager, the window procedure hands it
// keys and the pointer, the device code drops and restores its resources
// around a reset, and the match shows the loading pictures and comes back to
// a page.  Elements, layouts and the named actions are the front end's own
// (frontend/fe_*.h, menu_item.h, page_layout.h).
#pragma once

#include "frontend/drawing.h"         // Drawing:: loading pictures, progress bar, spinner
#include "frontend/fonts.h"           // GetFontManager: read at start-up, forgotten at the end
#include "frontend/menu_manager.h"    // CMenuManager, MenuMgr, PollFEButtons, the pointer
#include "frontend/menu_screen.h"     // CMenuScreen: the pages the manager finds and activates
#include "frontend/texture_manager.h" // GetTextureManager: made at start-up, purged when the device goes
