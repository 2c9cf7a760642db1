// The menu widgets, private to the in-match menus: building and adjusting a
// menu and its items, its events, one frame of input, the stack of menus
// entered, the fade and the pad that drives the open menu.
#pragma once

#include "ingame_ui/menu_record.h"

#include <cstdint>

// Texts are copied into their fields and cut to fit.
InGameMenu* CreateInGameMenu(const char* title, const char* subtitle); // null when memory runs out
InGameMenuItem* CreateInGameMenuItem(const char* text);                // null when memory runs out
void DestroyInGameMenu(InGameMenu* menu);         // not its items (they may be shared); null is allowed
void DestroyInGameMenuItem(InGameMenuItem* item); // null is allowed
void AddInGameMenuItem(InGameMenu* menu, InGameMenuItem* item); // row = its index; a 61st is ignored
void SetInGameMenuTitle(InGameMenu* menu, const char* text);
void SetInGameMenuSubtitle(InGameMenu* menu, const char* text);
void SetInGameMenuItemText(InGameMenuItem* item, const char* text);
void SetInGameMenuLayout(InGameMenu* menu, const InGameMenuLayout& layout);
void set_menu_style(InGameMenu* menu, uint32_t flags); // InGameMenuFlag bits
void SetInGameMenuCursorX(InGameMenu* menu, int pixels);
void SetInGameMenuItemSubmenu(InGameMenuItem* item, InGameMenu* submenu);
void SetInGameMenuItemSelectable(InGameMenuItem* item);
void SetInGameMenuItemUnselectable(InGameMenuItem* item);
void SetItemColour(InGameMenuItem* item, MenuRgb colour);          // the normal colour
void SetItemHighlightColour(InGameMenuItem* item, MenuRgb colour); // the highlighted colour
void SetInGameMenuItemStyle(InGameMenuItem* item, int style);      // InGameMenuItemStyle bits
void SetInGameMenuItemRow(InGameMenuItem* item, int row);
void set_menu_item_x_offset(InGameMenuItem* item, int pixels);
int IsInGameMenuItemSelectable(const InGameMenuItem* item);
void ClearInGameMenuSelectable(InGameMenu* menu);          // every item unselectable, selected -1
void SetInGameMenuSelection(InGameMenu* menu, int index);  // ignored outside 0..item_count - 1
int FirstSelectableInGameMenuItem(const InGameMenu* menu); // -1 when none
int LastSelectableInGameMenuItem(const InGameMenu* menu);  // -1 when none
// The next selectable index after (before) selected; at the end the first
// (last) one, or selected itself when the menu does not wrap.
int NextSelectableInGameMenuItem(const InGameMenu* menu);
int PreviousSelectableInGameMenuItem(const InGameMenu* menu);
int InGameMenuRowY(const InGameMenu* menu,
                   int row); // y of a row on the page: (row + 2 panel_y + 1) 16 + base
// The item highlighted now, or null (none selected, or not selectable).
InGameMenuItem* HighlightedInGameMenuItem(const InGameMenu* menu);

// Events: a handler is called with the argument it was added with, in the
// order of addition.  A full slot or a bad event number is ignored.
using MenuHandler = void (*)(uintptr_t argument);
void AddInGameMenuCallback(InGameMenu* menu, MenuHandler handler, uintptr_t argument, int event);
void AddInGameMenuItemCallback(InGameMenuItem* item, MenuHandler handler, uintptr_t argument, int event);
void FireInGameMenuFrameEvent(InGameMenu* menu);

// One frame of input on the pad (0, 1, 99 either): the menu to show next
// (itself, a submenu, the menu backed out to), or null to close.
InGameMenu* UpdateInGameMenu(InGameMenu* menu, int pad);

// The stack of menus entered, shared by every menu.
void ResetInGameMenuStack();
// Removes `count` entries and returns the menu now on top; null, removing
// nothing, when fewer than `count` are stacked.
InGameMenu* PopInGameMenuStack(int count);

// The fade of MENU_FADE_DRAWS draws; input is ignored while it runs.
void FadeInGameMenuIn();
void FadeInGameMenuOut();
int IsInGameMenuFading();

// The pad driving the open menu: 0, 1, 99 either; MENU_PAD_NONE outside a menu.
extern int32_t menu_pad;
// A menu opening: an Escape still held from the press that opened it counts
// only once let go and pressed again.
void IgnoreHeldPauseKey();
