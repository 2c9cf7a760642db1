// The in-match menu widgets: menus and items, their events, selection,
// per-frame input, the stack of menus entered, the fade and the drawing.
#include "ingame_ui/internal/menu_widgets.h"
#include "app/game_object.h"
#include "app/input.h"
#include "app/services.h"
#include "engine/engine.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/overlay.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstring>

// Set by CheckPauseKey to 0 or 1 to name the pad that owns a menu opened with Escape; it holds
// MENU_PAD_NONE until the first Escape press is read.
int32_t menu_pad = MENU_PAD_NONE;

namespace {

// The menus submenus were entered from: for the whole run, emptied by
// ResetInGameMenuStack whenever a top-level menu opens.
InGameMenu* s_stack[MENU_STACK_DEPTH];
// Number of entries in s_stack that are in use: UpdateInGameMenu pushes the current menu when an
// item with a submenu is accepted, and PopInGameMenuStack takes entries off.
int s_depth = 0;

// The fade: running, and the menu draws counted since it started.
int s_fade_running = 0;
// Set by FadeInGameMenuIn and FadeInGameMenuOut and cleared by DrawInGameMenu once the fade has
// had MENU_FADE_DRAWS draws; while it is set, UpdateInGameMenu reads no navigation.
int s_fade_draws = 0;

// The Escape key is down from a press that has acted already (it opened a
// menu, or backed out of one): until it is let go it does nothing more, so one
// press is one level back however long it is held, as the back button is, and
// the press that closes a menu does not open the pause menu again.
bool s_escape_spent = false;

// The high bit of GetKeyState is set while the key is held, so this gives the key's state and not
// a fresh press; s_escape_spent turns it into one action per press.
bool escape_down() { return (GetKeyState(VK_ESCAPE) & 0x8000) != 0; }

// Copies a text into a fixed field, cut to fit and always terminated.
void copy_text(char* const field, const std::size_t size, const char* const text) {
  // The length is bounded by size - 1 to leave room for the terminator, and a null text gives an
  // empty field. For example, size 8 and "Batting order" copies "Batting" and puts the '\0' at
  // index 7.
  const std::size_t length = text != nullptr ? ::strnlen(text, size - 1) : 0;
  if (length > 0) std::memcpy(field, text, length);
  field[length] = '\0';
}

// The selection can be -1 (from ClearInGameMenuSelectable, or when no item is selectable) or can
// point past the items, so every lookup through selected goes through this check.
bool valid_index(const InGameMenu* const menu, const int index) {
  return index >= 0 && index < menu->item_count && menu->items[index] != nullptr;
}

// Every slot from 0 to slots - 1 gets room for `room` handlers; if the table cannot be created,
// the result is null.
CallbackTable* make_events(const int slots, const int room) {
  CallbackTable* const table = callback_table_create(slots);
  if (table == nullptr) return nullptr;
  for (int slot = 0; slot < slots; ++slot) callback_table_add_slot(table, slot, room);
  return table;
}

// A menu that has never had a handler added has no table, so firing an event on it does nothing.
void fire_menu(const InGameMenu* const menu, const int event) {
  if (menu->events != nullptr) callback_table_call(menu->events, event);
}

// Item events always go to whichever item is selected at the moment of the call, so moving the
// selection first decides which item receives the event.
void fire_item(const InGameMenu* const menu, const int event) {
  if (!valid_index(menu, menu->selected)) return;
  const InGameMenuItem* const item = menu->items[menu->selected];
  if (item->events != nullptr) callback_table_call(item->events, event);
}

bool pressed(const int pad, const int button) { return engine_pad_pressed(theGAME(), pad, button) != 0; }

} // namespace

// ---- Creation ----------------------------------------------------------------------------------

InGameMenu* CreateInGameMenu(const char* const title, const char* const subtitle) {
  // mem_calloc zeroes the whole menu, so item_count, events and every field not set below start at
  // zero or null.
  InGameMenu* const menu = static_cast<InGameMenu*>(mem_calloc(1, sizeof(InGameMenu)));
  if (menu == nullptr) return nullptr;
  // This is 0 even when the menu has no items; UpdateInGameMenu replaces any selection that names
  // no selectable item.
  menu->selected = 0;
  copy_text(menu->title, sizeof menu->title, title);
  copy_text(menu->subtitle, sizeof menu->subtitle, subtitle);
  menu->layout = {1, 1, 12, 12, 64, 50, 64};
  menu->flags = MENU_FLAGS_DEFAULT;
  menu->cursor_x = 21;
  return menu;
}

InGameMenuItem* CreateInGameMenuItem(const char* const text) {
  InGameMenuItem* const item = static_cast<InGameMenuItem*>(mem_calloc(1, sizeof(InGameMenuItem)));
  if (item == nullptr) return nullptr;
  copy_text(item->text, sizeof item->text, text);
  item->highlight_rgb = MENU_YELLOW;
  item->normal_rgb = MENU_WHITE;
  item->selectable = 1;
  item->style = ITEM_STYLE_TEXT;
  return item;
}

void DestroyInGameMenu(InGameMenu* const menu) {
  if (menu == nullptr) return;
  // Only the menu's own event table is freed; the items and submenus added to it are not, and each
  // must be destroyed on its own.
  callback_table_free(menu->events);
  mem_free(menu);
}

void DestroyInGameMenuItem(InGameMenuItem* const item) {
  if (item == nullptr) return;
  callback_table_free(item->events);
  mem_free(item);
}

// When the menu already holds MENU_MAX_ITEMS items, a further item is dropped without notice and
// stays with the caller. The row defaults to the item's index and can be changed afterwards with
// SetInGameMenuItemRow.
void AddInGameMenuItem(InGameMenu* const menu, InGameMenuItem* const item) {
  if (menu == nullptr || item == nullptr || menu->item_count >= MENU_MAX_ITEMS) return;
  item->row = menu->item_count;
  menu->items[menu->item_count++] = item;
}

// ---- Setters -----------------------------------------------------------------------------------

void SetInGameMenuTitle(InGameMenu* const menu, const char* const text) {
  copy_text(menu->title, sizeof menu->title, text);
}
void SetInGameMenuSubtitle(InGameMenu* const menu, const char* const text) {
  copy_text(menu->subtitle, sizeof menu->subtitle, text);
}
void SetInGameMenuItemText(InGameMenuItem* const item, const char* const text) {
  copy_text(item->text, sizeof item->text, text);
}
void SetInGameMenuLayout(InGameMenu* const menu, const InGameMenuLayout& layout) { menu->layout = layout; }
void set_menu_style(InGameMenu* const menu, const uint32_t flags) { menu->flags = flags; }
void SetInGameMenuCursorX(InGameMenu* const menu, const int pixels) { menu->cursor_x = pixels; }
// The submenu is entered when this item is accepted in UpdateInGameMenu; the item only points at
// it and does not free it.
void SetInGameMenuItemSubmenu(InGameMenuItem* const item, InGameMenu* const submenu) {
  item->submenu = submenu;
}
void SetInGameMenuItemSelectable(InGameMenuItem* const item) { item->selectable = 1; }
// Unselectable items are skipped by the First, Last, Next and Previous searches, and they are
// drawn in their normal colour even when they are selected.
void SetInGameMenuItemUnselectable(InGameMenuItem* const item) { item->selectable = 0; }
void SetItemColour(InGameMenuItem* const item, const MenuRgb colour) { item->normal_rgb = colour; }
void SetItemHighlightColour(InGameMenuItem* const item, const MenuRgb colour) {
  item->highlight_rgb = colour;
}
void SetInGameMenuItemStyle(InGameMenuItem* const item, const int style) { item->style = style; }
// The row sets only the drawing position (rows are 16 pixels apart); navigation uses the index in
// items, so rows can leave gaps or appear out of order.
void SetInGameMenuItemRow(InGameMenuItem* const item, const int row) { item->row = row; }
void set_menu_item_x_offset(InGameMenuItem* const item, const int pixels) { item->x_offset = pixels; }

// ---- Selection ---------------------------------------------------------------------------------

int IsInGameMenuItemSelectable(const InGameMenuItem* const item) { return item->selectable; }

// Afterwards nothing is highlighted. The next UpdateInGameMenu keeps -1 unless some item has been
// made selectable again, in which case it picks the first one.
void ClearInGameMenuSelectable(InGameMenu* const menu) {
  for (int i = 0; i < menu->item_count; ++i) menu->items[i]->selectable = 0;
  menu->selected = -1;
}

void SetInGameMenuSelection(InGameMenu* const menu, const int index) {
  // An index out of range is ignored, and selectability is not checked; an unselectable choice is
  // replaced on the next UpdateInGameMenu.
  if (index >= 0 && index < menu->item_count) menu->selected = index;
}

int FirstSelectableInGameMenuItem(const InGameMenu* const menu) {
  for (int i = 0; i < menu->item_count; ++i)
    if (menu->items[i]->selectable) return i;
  return -1;
}

int LastSelectableInGameMenuItem(const InGameMenu* const menu) {
  for (int i = menu->item_count - 1; i >= 0; --i)
    if (menu->items[i]->selectable) return i;
  return -1;
}

// The search starts after the selection, so from -1 it starts at item 0. For example, with only
// items 0 and 2 selectable and item 2 selected, item 3 is rejected and the search wraps to 0,
// unless MENU_NO_WRAP is set, in which case it stays at 2.
int NextSelectableInGameMenuItem(const InGameMenu* const menu) {
  for (int i = menu->selected + 1; i < menu->item_count; ++i)
    if (menu->items[i]->selectable) return i;
  return (menu->flags & MENU_NO_WRAP) ? menu->selected : FirstSelectableInGameMenuItem(menu);
}

int PreviousSelectableInGameMenuItem(const InGameMenu* const menu) {
  // std::min keeps the search start inside the items when selected is past the end. From a
  // selection of 0 or -1 the loop finds nothing and wraps to the last selectable item (or stays
  // put under MENU_NO_WRAP).
  for (int i = std::min(menu->selected, menu->item_count) - 1; i >= 0; --i)
    if (menu->items[i]->selectable) return i;
  return (menu->flags & MENU_NO_WRAP) ? menu->selected : LastSelectableInGameMenuItem(menu);
}

int InGameMenuRowY(const InGameMenu* const menu, const int row) {
  // Rows are 16 pixels apart and a panel cell is 32 pixels, so 2 * panel_y converts cells to rows.
  // For example, panel_y 1, row 0 and row_base_y 50 give (0 + 2 + 1) * 16 + 50 = 98. This matches
  // menu_row_y in the drawing code, without the page offset.
  return (row + 2 * menu->layout.panel_y + 1) * 16 + menu->layout.row_base_y;
}

InGameMenuItem* HighlightedInGameMenuItem(const InGameMenu* const menu) {
  // Returns null for a null menu, a selection out of range, an empty slot or an unselectable item.
  if (menu == nullptr || !valid_index(menu, menu->selected)) return nullptr;
  InGameMenuItem* const item = menu->items[menu->selected];
  return item->selectable ? item : nullptr;
}

// ---- Events ------------------------------------------------------------------------------------

void AddInGameMenuCallback(InGameMenu* const menu, const MenuHandler handler, const uintptr_t argument,
                           const int event) {
  if (menu == nullptr) return;
  // The table is created on the first handler, so menus that never get a handler carry none.
  if (menu->events == nullptr) menu->events = make_events(MENU_EVENT_SLOTS, MENU_EVENT_ROOM);
  callback_table_add_handler(menu->events, event, handler, argument);
}

void AddInGameMenuItemCallback(InGameMenuItem* const item, const MenuHandler handler,
                               const uintptr_t argument, const int event) {
  if (item == nullptr) return;
  if (item->events == nullptr) item->events = make_events(ITEM_EVENT_SLOTS, ITEM_EVENT_ROOM);
  callback_table_add_handler(item->events, event, handler, argument);
}

void FireInGameMenuFrameEvent(InGameMenu* const menu) {
  // UpdateInGameMenu does not fire the frame event; callers fire it through this function.
  if (menu != nullptr) fire_menu(menu, MENU_EVENT_FRAME);
}

// ---- The stack and the fade --------------------------------------------------------------------

void ResetInGameMenuStack() { s_depth = 0; }

// Removes count levels and returns the menu that sits count levels up. For example, at depth 3
// with count 2 the depth becomes 1 and s_stack[1] is returned. Returns null when fewer than count
// levels are held, which is what a back press from a top-level menu yields.
InGameMenu* PopInGameMenuStack(const int count) {
  // Entries below the depth are left from earlier menus: never hand them out.
  if (count < 1 || s_depth < count) return nullptr;
  s_depth -= count;
  return s_stack[s_depth];
}

void FadeInGameMenuIn() {
  HudOverlay& hud = theGAME()->hud;
  // The panel draws add menu_fade_step to this level and clamp it to 0..128. The level is the
  // alpha of the panel, the texts and the cursor, so a fade-in rises from invisible.
  hud.menu_fade_level = 0;
  hud.menu_fade_step = MENU_FADE_STEP;
  s_fade_draws = 0;
  s_fade_running = 1;
}

void FadeInGameMenuOut() {
  HudOverlay& hud = theGAME()->hud;
  // This runs from full alpha downward; once the level reaches 0 the panel draws stop drawing
  // anything.
  hud.menu_fade_level = 128;
  hud.menu_fade_step = -MENU_FADE_STEP;
  s_fade_draws = 0;
  s_fade_running = 1;
}

int IsInGameMenuFading() { return s_fade_running; }

// ---- The pause key -----------------------------------------------------------------------------

int CheckPauseKey() {
  // Letting go of Escape re-arms it for the next press.
  if (!escape_down()) {
    s_escape_spent = false;
    return 0;
  }
  // A press that has already acted gives nothing until the key is released.
  if (s_escape_spent) return 0;
  GameObject* const game = theGAME();
  const int batting = game->side_controllers.batting_controller;
  const int bowling = game->side_controllers.bowling_controller;
  const bool pad0_plays = batting == 0 || bowling == 0;
  // When both controllers are 0 or above: a pad 0 that is not a keyboard gives the menu to pad 1;
  // otherwise pad 0 gets it if it plays either side, else pad 1. In any other case pad 0 gets it
  // if it plays a side or if both controllers are negative. For example, batting 1 and bowling -1
  // give pad 1.
  if (batting >= 0 && bowling >= 0) {
    // Escape is a key: the keyboard's pad owns the menu.
    CInputManager* const manager = game->engine.pads != nullptr ? game->engine.pads->m_pManager : nullptr;
    // With no input manager, pad 0 is treated as the keyboard.
    const bool pad0_keyboard = manager == nullptr || manager->GetPadType(0) == PAD_TYPE_KEYBOARD;
    menu_pad = !pad0_keyboard ? 1 : pad0_plays ? 0 : 1;
  } else {
    menu_pad = pad0_plays || (batting < 0 && bowling < 0) ? 0 : 1;
  }
  // This does not mark the press as spent; it keeps returning 1 each frame until a caller sets
  // s_escape_spent, as UpdateInGameMenu does.
  return 1;
}

// Marks a currently held Escape as spent, so a press still down when a menu opens is not read as a
// back press; if the key is up, this re-arms it.
void IgnoreHeldPauseKey() { s_escape_spent = escape_down(); }

// ---- One frame of input ------------------------------------------------------------------------

InGameMenu* UpdateInGameMenu(InGameMenu* const menu, const int pad) {
  if (menu == nullptr) return nullptr;
  // Read through the fades too: a press there is lost, as a button's is.
  const bool escape_pressed = CheckPauseKey() != 0;
  if (escape_pressed) s_escape_spent = true;
  // During a fade the same menu is returned and no button is read.
  if (s_fade_running) return menu;
  // A menu without items keeps selected 0 from its creation: it names no item.
  if (!valid_index(menu, menu->selected) || !menu->items[menu->selected]->selectable)
    menu->selected = FirstSelectableInGameMenuItem(menu);

  InGameMenu* result = menu;
  // Down and up are both handled in the same frame if both are pressed; each move fires its menu
  // event after the selection has changed.
  if (pressed(pad, PAD_D)) {
    menu->selected = NextSelectableInGameMenuItem(menu);
    fire_menu(menu, MENU_EVENT_DOWN);
  }
  // The highlighted event fires every frame, whether or not the selection moved, and goes to the
  // item selected at that point.
  fire_item(menu, ITEM_EVENT_HIGHLIGHTED);
  if (pressed(pad, PAD_U)) {
    menu->selected = PreviousSelectableInGameMenuItem(menu);
    fire_menu(menu, MENU_EVENT_UP);
  }
  fire_item(menu, ITEM_EVENT_HIGHLIGHTED);
  // The valid_index check skips the accept when nothing is selectable and selected is -1.
  if (pressed(pad, PAD_X) && valid_index(menu, menu->selected)) {
    // The handlers may move the selection: the submenu is the accepted item's.
    const InGameMenuItem* const item = menu->items[menu->selected];
    fire_item(menu, ITEM_EVENT_ACCEPT);
    if (item->submenu != nullptr) {
      // When the stack is full, the submenu is not entered and null is returned instead.
      if (s_depth < MENU_STACK_DEPTH) {
        s_stack[s_depth++] = menu;
        result = item->submenu;
      } else {
        result = nullptr;
      }
    }
  }
  // Escape acts as the back button. If accept and back arrive in the same frame, the push is
  // undone by the pop: the depth returns to its earlier value and this menu itself is returned.
  if (pressed(pad, PAD_T) || escape_pressed) {
    if (!(menu->flags & MENU_BACK_STAYS)) result = PopInGameMenuStack(1);
    // The back event fires even under MENU_BACK_STAYS, so handlers can react to the press while
    // the menu stays open.
    fire_menu(menu, MENU_EVENT_BACK);
  }
  GameObject* const game = theGAME();
  // The analogue stick counts as left or right as well; the item hears the event before the menu
  // does.
  if (pressed(pad, PAD_L) || engine_pad_axis_fell(game, pad)) {
    fire_item(menu, ITEM_EVENT_LEFT);
    fire_menu(menu, MENU_EVENT_LEFT);
  }
  if (pressed(pad, PAD_R) || engine_pad_axis_rose(game, pad)) {
    fire_item(menu, ITEM_EVENT_RIGHT);
    fire_menu(menu, MENU_EVENT_RIGHT);
  }
  return result;
}

// ---- Drawing -----------------------------------------------------------------------------------

void DrawInGameMenu(InGameMenu* const menu) {
  if (menu == nullptr) return;
  // All three panel calls advance the fade level, so the level moves one step per menu draw.
  HudOverlay* const hud = &theGAME()->hud;
  const InGameMenuLayout& l = menu->layout;
  const PanelCells panel = {l.panel_x, l.panel_y, l.panel_width, l.panel_height};
  // MENU_FRAMED takes precedence when MENU_FRAMED_OTHER is also set.
  if (menu->flags & MENU_FRAMED)
    DrawMenuPanelFramed(hud, 0, panel, menu->title, menu->subtitle);
  else if (menu->flags & MENU_FRAMED_OTHER)
    DrawMenuPanelFramed(hud, 1, panel, menu->title, menu->subtitle);
  else
    DrawMenuPanel(hud, panel, menu->title, menu->subtitle);

  // The cursor x is the panel's left edge in 32-pixel cells plus cursor_x, and its y comes from
  // the selected item's row. It is drawn even when the selected item is unselectable.
  if (!(menu->flags & MENU_NO_CURSOR) && valid_index(menu, menu->selected))
    DrawMenuCursor(hud, l.panel_x * 32 + menu->cursor_x + page_x_offset(),
                   InGameMenuRowY(menu, menu->items[menu->selected]->row) + page_y_offset());

  for (int i = 0; i < menu->item_count; ++i) {
    const InGameMenuItem* const item = menu->items[i];
    // A selected item that is unselectable is drawn in its normal colour and without the highlight
    // strip.
    const bool highlighted = i == menu->selected && item->selectable;
    const MenuRgb rgb = highlighted ? item->highlight_rgb : item->normal_rgb;
    // The alpha is the fade level just updated by the panel draw, so the rows fade with the panel.
    const Colour colour = {rgb.r, rgb.g, rgb.b, hud->menu_fade_level};
    // Text goes on the left for ITEM_STYLE_TEXT items unless the menu sets MENU_RIGHT_TEXTS;
    // ITEM_STYLE_TEXT_ALWAYS keeps it on the left under either flag.
    const bool left = ((item->style & ITEM_STYLE_TEXT) && !(menu->flags & MENU_RIGHT_TEXTS)) ||
                      (item->style & ITEM_STYLE_TEXT_ALWAYS);
    if (left)
      DrawMenuRow(hud, panel, item->row, l.text_x + item->x_offset, l.row_base_y, colour, highlighted,
                  item->text);
    else
      DrawMenuRowRightText(hud, panel, item->row, l.alt_text_x + item->x_offset, l.row_base_y, colour,
                           highlighted, item->text);
  }

  // Fired after all rows are drawn, so handlers can draw on top of the menu.
  fire_menu(menu, MENU_EVENT_DRAWN);

  if (s_fade_running) {
    // The counter runs from 0, and the draw that finds it at MENU_FADE_DRAWS - 1 ends the fade.
    // For example, with 4 the first three draws keep the fade running and the fourth clears it.
    if (s_fade_draws >= MENU_FADE_DRAWS - 1) s_fade_running = 0;
    ++s_fade_draws;
  }
}
