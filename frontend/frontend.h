// Face of the front-end framework: the menu manager and its pages, the
// elements, fonts, the texture cache, the loading pictures and the named
// actions.  Start-up, the frame loops, the window procedure and the match
// reach the front end through what this header gathers.
#pragma once

#include "frontend/drawing.h"         // Drawing:: loading pictures, progress bar, spinner
#include "frontend/fe_actions.h"      // g_FECallbacks, FindFECallback, the action handlers
#include "frontend/fe_element.h"      // CFEElement, CFEVertex, rectangles, colour table
#include "frontend/fe_number.h"       // CFENumber
#include "frontend/fe_sprite.h"       // CFESprite
#include "frontend/fe_text.h"         // CFEText, CFETextBlock
#include "frontend/fe_text_entry.h"   // CFETextEntry
#include "frontend/fonts.h"           // FontManager, the .fnt format
#include "frontend/menu_item.h"       // CMenuItem
#include "frontend/menu_manager.h"    // CMenuManager, MenuMgr, PollFEButtons, pointer
#include "frontend/menu_screen.h"     // CMenuScreen
#include "frontend/texture_manager.h" // TextureManager, shared animations
