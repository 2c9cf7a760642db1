// The records of the in-match menus: a menu, its items and the modal loop's
// state.  Menus and items are made once when the match assets load
// (CreateGameMenus) and destroyed when they are unloaded (DestroyGameMenus);
// between those points only their texts, colours, selectability, rows,
// offsets, layouts, flags and selections change.  Positions are pixels of
// the 640 x 480 page centred on the screen, or 32-pixel cells where a field
// says so.  Colours run 0..128, where 128 is full intensity.
#pragma once

#include <cstdint>

struct CallbackTable;
struct InGameMenuItem;

inline constexpr int MENU_MAX_ITEMS = 60;        // a 61st item is ignored
inline constexpr int MENU_TITLE_CHARS = 80;      // title and subtitle, terminator included
inline constexpr int MENU_ITEM_TEXT_CHARS = 100; // an item's text, terminator included
inline constexpr int MENU_EVENT_SLOTS = 7;       // InGameMenuEvent
inline constexpr int MENU_EVENT_ROOM = 10;       // handlers per menu event; an 11th is ignored
inline constexpr int ITEM_EVENT_SLOTS = 4;       // InGameMenuItemEvent
inline constexpr int ITEM_EVENT_ROOM = 5;        // handlers per item event; a 6th is ignored
inline constexpr int MENU_STACK_DEPTH = 200;     // submenus entered; a push on a full stack closes
inline constexpr int MENU_FADE_DRAWS = 10;       // menu draws a fade lasts; input is ignored meanwhile
inline constexpr int MENU_FADE_STEP = 16;        // added to the HUD's menu fade level per panel draw
inline constexpr int MENU_TIMEOUT_FRAMES = 253;  // time-out of the menus of a watched match
inline constexpr int MENU_PAD_NONE = -1;         // menu_pad outside a menu

// Bits of InGameMenu::flags.  Bits 0, 4, 6 and 8 of the default have no effect.
enum InGameMenuFlag : uint32_t {
  // Bits the menus' definitions carry that nothing reads: kept so that a
  // menu's flags stay the word its definition gives.
  MENU_INERT_1 = 0x1,
  MENU_INERT_10 = 0x10,
  MENU_INERT_40 = 0x40,
  MENU_INERT_100 = 0x100,
  MENU_FRAMED = 0x2,       // framed panel, frame style 0
  MENU_FRAMED_OTHER = 0x4, // framed panel, frame style 1 (when MENU_FRAMED is clear)
  MENU_RIGHT_TEXTS = 0x8,  // items of style bit 0 are drawn right-aligned at alt_text_x
  MENU_NO_CURSOR = 0x20,   // no cursor is drawn
  MENU_NO_WRAP = 0x80,     // up and down stop at the ends instead of wrapping
  MENU_BACK_STAYS = 0x200, // back fires its event but does not leave the menu
  MENU_FLAGS_DEFAULT = MENU_INERT_1 | MENU_INERT_10 | MENU_INERT_40 | MENU_INERT_100,
  MENU_FLAGS_ALL = MENU_FLAGS_DEFAULT | MENU_FRAMED | MENU_FRAMED_OTHER | MENU_RIGHT_TEXTS | MENU_NO_CURSOR |
                   MENU_NO_WRAP | MENU_BACK_STAYS,
};
static_assert(MENU_FLAGS_DEFAULT == 0x151, "the default flags are the word the menus were made with");

// Bits of InGameMenuItem::style: how DrawInGameMenu draws the row.
enum InGameMenuItemStyle : int32_t {
  ITEM_STYLE_TEXT = 1,        // a left-aligned row, unless the menu has MENU_RIGHT_TEXTS
  ITEM_STYLE_TEXT_ALWAYS = 2, // a left-aligned row whatever the menu's flags
  ITEM_STYLE_RIGHT = 4,       // neither bit: a right-aligned row at alt_text_x
};

// The event slots of a menu.
enum InGameMenuEvent : int {
  MENU_EVENT_DRAWN = 0, // after DrawInGameMenu has drawn the menu
  MENU_EVENT_BACK = 1,  // back pressed (or Escape down)
  MENU_EVENT_UP = 2,    // up pressed, after the selection moved
  MENU_EVENT_DOWN = 3,  // down pressed, after the selection moved
  MENU_EVENT_LEFT = 4,
  MENU_EVENT_RIGHT = 5,
  MENU_EVENT_FRAME = 6, // once per frame of the modal loop
};

// The event slots of an item.
enum InGameMenuItemEvent : int {
  ITEM_EVENT_ACCEPT = 0,      // accept pressed while highlighted
  ITEM_EVENT_HIGHLIGHTED = 1, // twice every frame while highlighted
  ITEM_EVENT_LEFT = 2,
  ITEM_EVENT_RIGHT = 3,
};

// What the modal loop returns.
enum MenuResult : int32_t {
  MENU_RESULT_CLOSED = 1,    // a normal close
  MENU_RESULT_AUTOPLAY = 2,  // left at once, without a fade: the rest is simulated
  MENU_RESULT_QUIT = 3,      // leave the match (also any button in a demonstration match)
  MENU_RESULT_DECLARED = 4,  // the batting side declared
  MENU_RESULT_TIMED_OUT = 5, // no menu button for the time-out's frames
};

// A text colour.
struct MenuRgb {
  int32_t r, g, b;
};
inline constexpr MenuRgb MENU_WHITE = {128, 128, 128}; // normal rows
inline constexpr MenuRgb MENU_YELLOW = {128, 128, 0};  // highlighted, chosen and value rows
inline constexpr MenuRgb MENU_GREY = {64, 64, 64};     // rows that cannot be chosen now

// Where a menu's panel and rows sit.
struct InGameMenuLayout {
  int32_t panel_x;      // cells: the panel's left edge
  int32_t panel_y;      // cells: the panel's top edge
  int32_t panel_width;  // cells
  int32_t panel_height; // cells
  int32_t text_x;       // pixels from the panel's left edge to left-aligned row texts
  int32_t alt_text_x;   // pixels from the panel's right edge to where right-aligned texts end
  int32_t row_base_y;   // pixels added to every row's y
};

// A titled panel of up to 60 rows.  Created with the defaults below.
struct InGameMenu {
  CallbackTable* events;                 // MENU_EVENT_SLOTS slots; made by the first callback added
  int32_t item_count;                    // 0..MENU_MAX_ITEMS
  InGameMenuItem* items[MENU_MAX_ITEMS]; // in order of addition; not owned (items may be shared)
  int32_t selected;                      // index of the highlighted item, -1 none; 0 at creation
  char title[MENU_TITLE_CHARS];          // always terminated
  char subtitle[MENU_TITLE_CHARS];       // always terminated; empty at creation in the match tree
  InGameMenuLayout layout;               // (1, 1, 12, 12, 64, 50, 64) at creation
  uint32_t flags;                        // InGameMenuFlag bits; MENU_FLAGS_DEFAULT at creation
  int32_t cursor_x;                      // pixels from the panel's left edge to the cursor; 21
};

// One row of one or more menus.
struct InGameMenuItem {
  char text[MENU_ITEM_TEXT_CHARS]; // always terminated
  InGameMenu* submenu;             // entered on accept; none = no submenu
  CallbackTable* events;           // ITEM_EVENT_SLOTS slots; made by the first callback added
  MenuRgb highlight_rgb;           // MENU_YELLOW at creation
  MenuRgb normal_rgb;              // MENU_WHITE at creation
  int32_t selectable;              // 1: the cursor may rest on it
  int32_t style;                   // InGameMenuItemStyle bits; ITEM_STYLE_TEXT at creation
  int32_t row;                     // the row drawn on: its index in the menu it was added to last
  int32_t x_offset;                // pixels added to the text's x
};

// The modal loop's record: one for the match menus, made by CreateGameMenus
// and held by the game object (MatchOptions::menu_state) until
// DestroyGameMenus.  Each opener sets the fields it needs.
struct InGameMenuState {
  InGameMenu* menu;      // the menu shown
  int32_t keep_running;  // 1 while the loop runs; a handler's 0 closes it after the fade-out
  InGameMenu* next_menu; // a handler's choice of the menu to show next; none = no switch
  int32_t result;        // MenuResult: what the loop returns
  int32_t draw_scene;    // 1: the frozen match scene is redrawn behind the menu every frame
};

// The argument of a SAVE GAME row's accept handler: one per row.
struct SaveSlotRecord {
  InGameMenuState* state;
  InGameMenuItem* item; // the row: its text names the save, or "- Empty -"
};
