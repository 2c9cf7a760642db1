// The in-match menu widgets under scripted keys: a frame of input by flags,
// selectable items and button (the selection, the menu returned and the
// events fired in order), the stack of menus entered, the fade that blocks
// input, the limits on items and handlers, texts cut to their fields, the
// pad that owns the pause menu, and the row drawer chosen by style and flags.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "tests/ingame_ui/menu_keys.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace widgets_test {

using namespace menu_test;

// Filled by log_menu_event and log_item_event in the order the menu code fires them; SetUp and
// each table case clear it before the frame under test, so a case sees only its own frame's
// events.
std::vector<std::string> g_events;

// Indexed by the callback's data value; logged_menu registers slot e with data e, so this order
// must follow the menu event slot numbering.
constexpr const char* kMenuEvents[] = {"drawn", "back", "up", "down", "left", "right", "frame"};
// An item callback's data packs the item and the event as item * 10 + event, so at most ten item
// events can be named this way.
constexpr const char* kItemEvents[] = {"accept", "highlight", "left", "right"};

void log_menu_event(const uintptr_t event) { g_events.push_back(kMenuEvents[event]); }
// Splits the packed code: 21 gives kItemEvents[1] and item 2, logged as "highlight 2"; 13 gives
// "right 1".
void log_item_event(const uintptr_t code) {
  g_events.push_back(std::string(kItemEvents[code % 10]) + " " + std::to_string(code / 10));
}

// Counts handler calls for the room-limit test; SetUp sets it back to zero.
int g_calls = 0;
void count_call(uintptr_t) { ++g_calls; }

// Each test runs with a scratch folder as its working folder, an open key window and started pads;
// menus and items made through the helpers are freed in TearDown, and the side controllers are
// saved and put back because the pause test overwrites them.
class MenuWidgets : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = std::make_unique<test_support::ScratchFolder>("menu_widgets", true);
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    // The key window has to be open before the pads start; if it fails, the test stops here.
    ASSERT_TRUE(m_keys.Open());
    m_keys.StartPads();
    m_sides = theGAME()->side_controllers;
    // A stale stack entry or a fade left running by an earlier test would change what a frame
    // returns, or swallow its keys.
    ResetInGameMenuStack();
    finish_fade();
    g_events.clear();
    g_calls = 0;
  }
  void TearDown() override {
    // Only menus and items made through menu() and item() are in these lists; anything created
    // directly must be destroyed by its test.
    for (InGameMenu* menu : m_menus) DestroyInGameMenu(menu);
    for (InGameMenuItem* item : m_items) DestroyInGameMenuItem(item);
    ResetInGameMenuStack();
    // Some tests set menu_pad, so it is put back to none for the next test.
    menu_pad = MENU_PAD_NONE;
    theGAME()->side_controllers = m_sides;
    m_keys.Close();
    // The working folder is restored before the scratch folder is released.
    m_cwd.reset();
    m_folder.reset();
  }

  InGameMenu* menu(const char* title = "TEST") {
    m_menus.push_back(CreateInGameMenu(title, ""));
    return m_menus.back();
  }
  // The item is appended to the menu at once, so its row is the menu's item count before the call.
  InGameMenuItem* item(InGameMenu* into, const char* text = "ROW") {
    m_items.push_back(CreateInGameMenuItem(text));
    AddInGameMenuItem(into, m_items.back());
    return m_items.back();
  }
  // A menu of n items that logs every event.
  InGameMenu* logged_menu(const int n, const uint32_t flags) {
    InGameMenu* const m = menu();
    set_menu_style(m, flags);
    // Slot e gets data e, so log_menu_event names the slot that fired.
    for (int e = 0; e < MENU_EVENT_SLOTS; ++e) AddInGameMenuCallback(m, log_menu_event, e, e);
    for (int k = 0; k < n; ++k) {
      InGameMenuItem* const it = item(m);
      // Data k * 10 + e lets log_item_event report both the item index and the event slot.
      for (int e = 0; e < ITEM_EVENT_SLOTS; ++e) AddInGameMenuItemCallback(it, log_item_event, k * 10 + e, e);
    }
    return m;
  }
  // One frame of input with the key down (KEY_NONE: none), on pad 0.
  InGameMenu* frame(InGameMenu* const m, const int vk) {
    // The key is pressed and the pads polled before the update so the menu sees it. It is then
    // released and polled again so it does not stay held into the next frame.
    if (vk != KEY_NONE) set_key(m_keys.window(), vk, true);
    poll_pads();
    InGameMenu* const next = UpdateInGameMenu(m, 0);
    if (vk != KEY_NONE) set_key(m_keys.window(), vk, false);
    poll_pads();
    return next;
  }
  // Draws a scratch menu until any fade another test started has run out.
  void finish_fade() {
    InGameMenu* const scratch = menu();
    // Bounded by MENU_FADE_DRAWS, so a fade that never ends cannot hang SetUp; a scratch menu is
    // drawn so no test menu's state changes.
    for (int i = 0; i < MENU_FADE_DRAWS && IsInGameMenuFading(); ++i) DrawInGameMenu(scratch);
  }

  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
  KeyWindow m_keys;
  SideControllers m_sides{};
  std::vector<InGameMenu*> m_menus;
  std::vector<InGameMenuItem*> m_items;
};

// What one frame should hand back: the same menu, the item's submenu, or nullptr for a closed
// menu.
enum Returned { SAME, SUBMENU, CLOSED };

TEST_F(MenuWidgets, AFrameOfInputMovesFiresAndReturnsByFlagsAndSelectableItems) {
  struct Case {
    const char* what;
    uint32_t flags;
    unsigned selectable; // bit k: item k of three
    int selected;
    int key;
    int want_selected;
    Returned want;
    std::vector<std::string> events;
  };
  // MENU_NO_WRAP makes up and down stop at the first and last items instead of wrapping.
  const uint32_t kStop = MENU_FLAGS_DEFAULT | MENU_NO_WRAP;
  const uint32_t kStays = 0x351;
  // selectable 7 marks all three items, 5 items 0 and 2, 6 items 1 and 2, and 0 none.
  // want_selected -1 is the "no selection" the menu settles on when nothing can be selected. The
  // orders show a down key firing before its highlights, while up fires after the first highlight.
  const Case cases[] = {
      {"down moves on", MENU_FLAGS_DEFAULT, 7, 0, KEY_DOWN, 1, SAME, {"down", "highlight 1", "highlight 1"}},
      {"down wraps to the top",
       MENU_FLAGS_DEFAULT,
       7,
       2,
       KEY_DOWN,
       0,
       SAME,
       {"down", "highlight 0", "highlight 0"}},
      {"down stops at the end", kStop, 7, 2, KEY_DOWN, 2, SAME, {"down", "highlight 2", "highlight 2"}},
      {"up wraps to the end",
       MENU_FLAGS_DEFAULT,
       7,
       0,
       KEY_UP,
       2,
       SAME,
       {"highlight 0", "up", "highlight 2"}},
      {"up stops at the top", kStop, 7, 0, KEY_UP, 0, SAME, {"highlight 0", "up", "highlight 0"}},
      {"down skips an unselectable item",
       MENU_FLAGS_DEFAULT,
       5,
       0,
       KEY_DOWN,
       2,
       SAME,
       {"down", "highlight 2", "highlight 2"}},
      {"an unselectable selection moves to the first selectable",
       MENU_FLAGS_DEFAULT,
       6,
       0,
       KEY_NONE,
       1,
       SAME,
       {"highlight 1", "highlight 1"}},
      {"nothing selectable: right reaches the menu only",
       MENU_FLAGS_DEFAULT,
       0,
       0,
       KEY_RIGHT,
       -1,
       SAME,
       {"right"}},
      {"nothing selectable: accept reaches nothing", MENU_FLAGS_DEFAULT, 0, 0, KEY_ACCEPT, -1, SAME, {}},
      {"accept enters the item's submenu",
       MENU_FLAGS_DEFAULT,
       7,
       2,
       KEY_ACCEPT,
       2,
       SUBMENU,
       {"highlight 2", "highlight 2", "accept 2"}},
      {"accept on an item without submenu stays",
       MENU_FLAGS_DEFAULT,
       7,
       0,
       KEY_ACCEPT,
       0,
       SAME,
       {"highlight 0", "highlight 0", "accept 0"}},
      {"back on an empty stack closes",
       MENU_FLAGS_DEFAULT,
       7,
       0,
       KEY_BACK,
       0,
       CLOSED,
       {"highlight 0", "highlight 0", "back"}},
      {"back stays with bit 9 but fires",
       kStays,
       7,
       0,
       KEY_BACK,
       0,
       SAME,
       {"highlight 0", "highlight 0", "back"}},
      {"Escape is back",
       MENU_FLAGS_DEFAULT,
       7,
       1,
       VK_ESCAPE,
       1,
       CLOSED,
       {"highlight 1", "highlight 1", "back"}},
      {"left: the item, then the menu",
       MENU_FLAGS_DEFAULT,
       7,
       1,
       KEY_LEFT,
       1,
       SAME,
       {"highlight 1", "highlight 1", "left 1", "left"}},
      {"right: the item, then the menu",
       MENU_FLAGS_DEFAULT,
       7,
       1,
       KEY_RIGHT,
       1,
       SAME,
       {"highlight 1", "highlight 1", "right 1", "right"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh menu per case, so no selection or handler carries over between cases.
    InGameMenu* const m = logged_menu(3, c.flags);
    InGameMenu* const sub = menu("SUB");
    // Only item 2 leads anywhere, so accept on item 2 returns sub while accept on item 0 returns
    // the same menu.
    SetInGameMenuItemSubmenu(m->items[2], sub);
    // Bit k of the case's mask sets item k, for example mask 5 leaves item 1 unselectable.
    for (int k = 0; k < 3; ++k) m->items[k]->selectable = (c.selectable >> k) & 1;
    m->selected = c.selected;
    // With an empty stack, back has no parent to return to and closes the menu with nullptr.
    ResetInGameMenuStack();
    g_events.clear();
    InGameMenu* const next = frame(m, c.key);
    EXPECT_EQ(m->selected, c.want_selected);
    EXPECT_EQ(next, c.want == SAME ? m : c.want == SUBMENU ? sub : nullptr);
    EXPECT_EQ(g_events, c.events);
  }
}

TEST_F(MenuWidgets, BackLeavesASubmenuForTheMenuItWasEnteredFrom) {
  InGameMenu* const first = menu("FIRST");
  InGameMenu* const second = menu("SECOND");
  InGameMenu* const shared = menu("SHARED");
  SetInGameMenuItemSubmenu(item(first), shared);
  SetInGameMenuItemSubmenu(item(second), shared);
  item(shared);
  // One submenu reached from two parents: back must return to whichever parent pushed it, so the
  // stack, not the submenu, records where it came from.
  for (InGameMenu* const parent : {first, second}) {
    ResetInGameMenuStack();
    ASSERT_EQ(frame(parent, KEY_ACCEPT), shared);
    EXPECT_EQ(frame(shared, KEY_BACK), parent);
    // After the first back the stack is empty again, so a second back closes the top menu.
    EXPECT_EQ(frame(parent, KEY_BACK), nullptr) << "the top menu closes";
  }
}

TEST_F(MenuWidgets, APushOntoAFullStackClosesTheMenu) {
  std::vector<InGameMenu*> chain;
  // MENU_STACK_DEPTH + 2 menus, each joined to the next by one item, give one more accept than the
  // stack can hold.
  for (int i = 0; i <= MENU_STACK_DEPTH + 1; ++i) chain.push_back(menu());
  for (int i = 0; i <= MENU_STACK_DEPTH; ++i) SetInGameMenuItemSubmenu(item(chain[i]), chain[i + 1]);
  // Each accept pushes the current menu, so after this loop the stack is full.
  for (int i = 0; i < MENU_STACK_DEPTH; ++i) ASSERT_EQ(frame(chain[i], KEY_ACCEPT), chain[i + 1]) << i;
  EXPECT_EQ(frame(chain[MENU_STACK_DEPTH], KEY_ACCEPT), nullptr) << "the 201st entry";
  // The refused push left the stack as it was: its top entry is still the last menu pushed.
  EXPECT_EQ(PopInGameMenuStack(1), chain[MENU_STACK_DEPTH - 1]) << "the full stack is kept";
}

TEST_F(MenuWidgets, APopBelowTheStackNamesNoMenu) {
  InGameMenu* const parent = menu();
  InGameMenu* const sub = menu();
  SetInGameMenuItemSubmenu(item(parent), sub);
  ASSERT_EQ(frame(parent, KEY_ACCEPT), sub);
  // Asking for two entries when only one is stacked yields nullptr and removes nothing, as the
  // next line shows.
  EXPECT_EQ(PopInGameMenuStack(2), nullptr) << "one menu stacked";
  EXPECT_EQ(PopInGameMenuStack(1), parent) << "nothing was removed";
  ASSERT_EQ(frame(parent, KEY_ACCEPT), sub);
  ResetInGameMenuStack();
  // After the reset, even the entry pushed just before counts as gone.
  EXPECT_EQ(PopInGameMenuStack(1), nullptr) << "an entry left from before the reset is stale";
}

TEST_F(MenuWidgets, TheFadeIgnoresInputForTenDraws) {
  InGameMenu* const m = logged_menu(3, MENU_FLAGS_DEFAULT);
  HudOverlay& hud = theGAME()->hud;
  // While fading, a frame ignores the key entirely: same menu, unchanged selection, no events.
  // Each draw raises the level by 16 up to 128, for example 48 after draw 3 and 128 from draw 8
  // on.
  FadeInGameMenuIn();
  for (int draw = 1; draw <= MENU_FADE_DRAWS; ++draw) {
    EXPECT_TRUE(IsInGameMenuFading()) << "draw " << draw;
    g_events.clear();
    EXPECT_EQ(frame(m, KEY_DOWN), m);
    EXPECT_EQ(m->selected, 0);
    EXPECT_TRUE(g_events.empty()) << "draw " << draw;
    DrawInGameMenu(m);
    EXPECT_EQ(hud.menu_fade_level, std::min(128, 16 * draw)) << "draw " << draw;
  }
  // Exactly MENU_FADE_DRAWS draws end the fade-in, so the very next frame moves the selection.
  EXPECT_FALSE(IsInGameMenuFading());
  frame(m, KEY_DOWN);
  EXPECT_EQ(m->selected, 1) << "input is taken again";
  FadeInGameMenuOut();
  // Eight draws take the level from 128 down to 0, yet the fade still counts as running; the next
  // SetUp's finish_fade draws it out.
  for (int draw = 1; draw <= 8; ++draw) DrawInGameMenu(m);
  EXPECT_EQ(hud.menu_fade_level, 0);
  EXPECT_TRUE(IsInGameMenuFading());
}

TEST_F(MenuWidgets, ItemsAndHandlersBeyondTheirRoomAreIgnored) {
  InGameMenu* const m = menu();
  // Fills the menu to its limit, so the next item has no room.
  for (int k = 0; k < MENU_MAX_ITEMS; ++k) item(m);
  InGameMenuItem* const extra = CreateInGameMenuItem("61ST");
  // A value no add would assign, to show the refused item is not touched.
  extra->row = 77;
  AddInGameMenuItem(m, extra);
  EXPECT_EQ(m->item_count, MENU_MAX_ITEMS);
  EXPECT_EQ(extra->row, 77) << "an ignored item keeps its row";
  // extra was never put in m_items, so the test frees it itself.
  DestroyInGameMenuItem(extra);

  // One handler more than the slot holds; only the first MENU_EVENT_ROOM are kept.
  for (int i = 0; i < MENU_EVENT_ROOM + 1; ++i) AddInGameMenuCallback(m, count_call, 0, MENU_EVENT_DOWN);
  // An event number past the last slot is dropped, so it adds no calls to the count.
  AddInGameMenuCallback(m, count_call, 0, MENU_EVENT_SLOTS); // no such event
  for (int i = 0; i < ITEM_EVENT_ROOM + 1; ++i)
    AddInGameMenuItemCallback(m->items[0], count_call, 0, ITEM_EVENT_ACCEPT);
  frame(m, KEY_DOWN);
  EXPECT_EQ(g_calls, MENU_EVENT_ROOM);
  // The down frame moved the selection to item 1, so it is set back to item 0, whose accept
  // handlers are counted.
  m->selected = 0;
  g_calls = 0;
  frame(m, KEY_ACCEPT);
  EXPECT_EQ(g_calls, ITEM_EVENT_ROOM);
}

TEST_F(MenuWidgets, AnItemJoinedToASecondMenuTakesItsRowThere) {
  InGameMenu* const a = menu();
  InGameMenu* const b = menu();
  item(b);
  item(b);
  InGameMenuItem* const shared = item(a);
  EXPECT_EQ(shared->row, 0);
  // Joining a second menu gives the item the row it lands on there (b already has two),
  // overwriting its row 0 in a.
  AddInGameMenuItem(b, shared);
  EXPECT_EQ(shared->row, 2);
  EXPECT_EQ(InGameMenuRowY(b, shared->row), (2 + 2 * 1 + 1) * 16 + 64);
}

TEST_F(MenuWidgets, AMenuWithoutItemsNamesNone) {
  InGameMenu* const m = logged_menu(0, MENU_FLAGS_DEFAULT);
  EXPECT_EQ(m->selected, 0) << "as created";
  // Keys of every kind return the same menu, since there is no item to move to or accept.
  for (const int key : {KEY_NONE, KEY_DOWN, KEY_UP, KEY_ACCEPT, KEY_LEFT}) EXPECT_EQ(frame(m, key), m);
  EXPECT_EQ(m->selected, -1);
  EXPECT_EQ(HighlightedInGameMenuItem(m), nullptr);
  DrawInGameMenu(m);
  // Index 0 does not exist in an empty menu, so the selection stays -1.
  SetInGameMenuSelection(m, 0);
  EXPECT_EQ(m->selected, -1) << "no index to select";
}

TEST_F(MenuWidgets, TextsAreCutToTheirFields) {
  // 300 characters overflow every field; each is cut to its size less one for the terminator.
  const std::string long_text(300, 'X');
  InGameMenu* const m = menu(long_text.c_str());
  EXPECT_EQ(std::strlen(m->title), MENU_TITLE_CHARS - 1u);
  SetInGameMenuSubtitle(m, long_text.c_str());
  EXPECT_EQ(std::strlen(m->subtitle), MENU_TITLE_CHARS - 1u);
  // Checks that the long subtitle did not write past its field into the layout that follows it.
  EXPECT_EQ(m->layout.panel_x, 1) << "the field after the subtitle is untouched";
  InGameMenuItem* const it = item(m, long_text.c_str());
  EXPECT_EQ(std::strlen(it->text), MENU_ITEM_TEXT_CHARS - 1u);
  // A null text is stored as an empty string.
  SetInGameMenuItemText(it, nullptr);
  EXPECT_STREQ(it->text, "");
  SetInGameMenuTitle(m, "SHORT");
  EXPECT_STREQ(m->title, "SHORT");
}

TEST_F(MenuWidgets, EscapeGivesThePauseMenuToThePadOfThePlayer) {
  struct Case {
    int batting, bowling;
    int pad;
  } const cases[] = {
      {0, 1, 0},   // two people: the keyboard's pad 0 plays
      {1, 1, 1},   // two sides on pad 1: pad 0 plays neither
      {1, -1, 1},  // one person on pad 1
      {-1, 0, 0},  // one person on pad 0
      {-1, -1, 0}, // computer against computer
  };
  // Nothing is held yet, so no pause is reported.
  EXPECT_EQ(CheckPauseKey(), 0);
  set_key(m_keys.window(), VK_ESCAPE, true);
  for (const Case& c : cases) {
    // side_controllers is {batting, bowling}, with -1 for a side the computer plays.
    theGAME()->side_controllers = {c.batting, c.bowling};
    // Cleared per case so each check sees the pad this case chose, not one left from before.
    menu_pad = MENU_PAD_NONE;
    EXPECT_EQ(CheckPauseKey(), 1);
    EXPECT_EQ(menu_pad, c.pad) << c.batting << ", " << c.bowling;
  }
  set_key(m_keys.window(), VK_ESCAPE, false);
  EXPECT_EQ(CheckPauseKey(), 0);
}

TEST_F(MenuWidgets, TheMenuPadIsThePadHoldingStartOrBack) {
  GameObject* const game = theGAME();
  // With no key held, no single pad is named.
  EXPECT_EQ(PickMenuPad(game), PAD_EITHER);
  set_key(m_keys.window(), KEY_START, true);
  poll_pads();
  EXPECT_EQ(PickMenuPad(game), 0);
  CPad* const pad0 = game->engine.pads->m_pManager->GetPad(0);
  // With start unmapped on pad 0, only pad 1 still reports the held key, so pad 1 is chosen.
  pad0->setMap(PAD_START, -1);
  poll_pads();
  EXPECT_EQ(PickMenuPad(game), 1);
  // Released and polled so no key stays held into TearDown.
  set_key(m_keys.window(), KEY_START, false);
  poll_pads();
}

// ---- Drawing ------------------------------------------------------------------------------------

std::vector<OverlayDrawCall> g_quads;
// Observer installed for the row-drawer test; it keeps every quad so the item's glyph can be found
// afterwards.
void record_quad(const OverlayDrawCall& call) { g_quads.push_back(call); }

TEST_F(MenuWidgets, TheRowDrawerFollowsTheItemStyleAndTheMenuFlags) {
  // The resolution is changed below and restored at the end.
  const std::pair<int16_t, int16_t> kept = {FE_SETTINGS.reswidth, FE_SETTINGS.resheight};
  FE_SETTINGS.reswidth = 640;
  FE_SETTINGS.resheight = 480;
  // With no pictures loaded, every texture record takes the failed-load size so drawing still goes
  // ahead.
  for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = OVERLAY_FAILED_SIZE;
  set_overlay_draw_observer(record_quad);
  struct Case {
    int style;
    uint32_t flags;
    // left: the glyph's left edge sits at the panel's left plus the left margin and the item
    // offset. Otherwise its right edge sits at the panel's right less the right margin and the
    // offset. Text styles go left unless MENU_RIGHT_TEXTS; ITEM_STYLE_TEXT_ALWAYS stays left even
    // then; the right style and style 0 go right.
    bool left;
  } const cases[] = {
      {ITEM_STYLE_TEXT, MENU_FLAGS_DEFAULT, true},
      {ITEM_STYLE_TEXT, MENU_FLAGS_DEFAULT | MENU_RIGHT_TEXTS, false},
      {ITEM_STYLE_TEXT_ALWAYS, MENU_FLAGS_DEFAULT | MENU_RIGHT_TEXTS, true},
      {ITEM_STYLE_TEXT | ITEM_STYLE_TEXT_ALWAYS, MENU_FLAGS_DEFAULT | MENU_RIGHT_TEXTS, true},
      {ITEM_STYLE_RIGHT, MENU_FLAGS_DEFAULT, false},
      {0, MENU_FLAGS_DEFAULT, false},
  };
  for (const Case& c : cases) {
    InGameMenu* const m = menu("");
    // Cell 3 and width 10 at 32 pixels a cell, with margins 40 and 30: the left case expects 3 *
    // 32 + 40 + 5 = 141, the right case 13 * 32 - 35 = 381.
    SetInGameMenuLayout(m, {3, 2, 10, 6, 40, 30, 64});
    set_menu_style(m, c.flags | MENU_NO_CURSOR);
    InGameMenuItem* const it = item(m, "I");
    SetInGameMenuItemStyle(it, c.style);
    set_menu_item_x_offset(it, 5);
    // Full level with zero step keeps the panel drawn at full level and unchanged by the draw.
    theGAME()->hud.menu_fade_level = 128;
    theGAME()->hud.menu_fade_step = 0;
    g_quads.clear();
    DrawInGameMenu(m);
    const OverlayDrawCall* glyph = nullptr;
    // The last font-01 quad is taken as the glyph of the item's one-letter text.
    for (const OverlayDrawCall& call : g_quads)
      if (call.entry == &OVERLAY_TEXTURE[OVL_FONT01]) glyph = &call;
    ASSERT_NE(glyph, nullptr) << c.style << " " << c.flags;
    const float left = glyph->vertices[0].x;
    const float right = glyph->vertices[2].x;
    if (c.left)
      EXPECT_NEAR(left, 3 * 32 + 40 + 5, 1.0f) << c.style << " " << c.flags;
    else
      EXPECT_NEAR(right, (3 + 10) * 32 - (30 + 5), 1.0f) << c.style << " " << c.flags;
  }
  // The observer and texture sizes are shared globals, so they are reset for later tests.
  set_overlay_draw_observer(nullptr);
  for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = 0;
  FE_SETTINGS.reswidth = kept.first;
  FE_SETTINGS.resheight = kept.second;
}

} // namespace widgets_test
