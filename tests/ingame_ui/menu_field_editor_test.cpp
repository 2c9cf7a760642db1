// The FIELDING EDITOR menus driven by scripted keys on the keyboard pad, a
// frame at a time as the modal loop feeds them: the presets offered under the
// fielding restrictions, picking a fielder up and moving him, a move the
// restrictions refuse, and leaving the custom editor by ACCEPT, CANCEL or
// back, which must put the custom field back as it was.
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "platform/win32_window.h"
#include "sim/field_settings.h"
#include "sim/sim_codes.h"
#include "tests/ingame_ui/menu_pages_support.h"
#include "tests/support/default_keys.h"
#include "tests/support/headless.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace keys = test_support::default_keys;
using menu_pages::item_text;
using menu_pages::same_colour;
using test_support::T1;
using test_support::T2;

constexpr int CUSTOM_1 = FIELD_CUSTOM_FIRST; // preset 15
constexpr int KIND_ONE_DAY = 1;
constexpr int KEEPER_ROW = 7;  // the fielding side's card rows
constexpr int BOWLER_ROW = 10; // this over's bowler
constexpr int PICKED_ROW = 2;  // the fielder the tests move: the third of the nine
constexpr int PICKED = 2;      // his place among the nine

using Field = std::array<int8_t, FIELD_SETTING_FIELDERS>;

Field custom_field() {
  Field out{};
  std::memcpy(out.data(), FieldSettingBlock(15, FIELD_FOLDER_FAST, KIND_ONE_DAY), out.size());
  return out;
}

class FieldEditorMenus : public menu_pages::MenuPages {
protected:
  void SetUp() override {
    MenuPages::SetUp();
    if (HasFatalFailure()) return;
    test_support::use_headless_drivers();
    platform_reset_input();
    m_folder = std::make_unique<test_support::ScratchFolder>("field_editor_menus", true);
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = test_support::plain_window_proc;
    windowClass.lpszClassName = "FieldEditorMenus";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "FieldEditorMenus", "test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
    GameObject* const game = theGAME();
    m_saved_pads = game->engine.pads;
    game->engine.pads = &m_pads;
    ASSERT_EQ(pad_open(&m_pads), 0);
    // ENGLAND fields on pad 0: the keeper in row 7, this over's bowler in row 10.
    for (BowlingCardEntry& e : g.bowling_card[0]) e.role = BOWL_NONE;
    g.bowling_card[0][KEEPER_ROW].role = BOWL_KEEPER;
    g.bowling_card[0][BOWLER_ROW].role = BOWL_THIS_END;
    game->side_controllers.bowling_controller = 0;
    game->bowler.kind = BOWL_FAST;
    fielder_picked = 0;
    SetActiveFieldSetting(0);
    set_up_custom_field();
  }

  void TearDown() override {
    GameObject* const game = theGAME();
    pad_close(&m_pads);
    game->engine.pads = m_saved_pads;
    game->side_controllers.bowling_controller = CONTROLLER_CPU;
    DestroyWindow(m_window);
    UnregisterClassA("FieldEditorMenus", nullptr);
    Global::SetHwnd(nullptr);
    platform_reset_input();
    m_cwd.reset();
    m_folder.reset();
    ClearRestrictionNotice();
  }

  // A one-day custom field in the fast bowlers' folder: the picked fielder
  // on a ring position from which `m_out` leads over the circle and `m_in`
  // leads to a free ring position, two fielders already outside the circle,
  // the rest on other ring positions.
  void set_up_custom_field() {
    BuildFieldPositions();
    LinkAllPositions();
    SetFieldingFolderKind(FIELD_FOLDER_FAST, KIND_ONE_DAY);
    const FieldPositionRecord* const p = field_positions();
    const int n = field_position_count();
    m_ring = m_outside = m_inside = -1;
    for (int r = 0; r < n && m_ring < 0; ++r) {
      if (p[r].flags != 0 || p[r].candidate == 0) continue;
      int out = -1, in = -1;
      for (int d = 0; d < 4; ++d) {
        const int to = p[r].link[d];
        if (to != r && p[to].flags == FIELD_OUTSIDE_CIRCLE && out < 0) out = d;
        if (to != r && p[to].flags == 0 && in < 0) in = d;
      }
      if (out < 0 || in < 0) continue;
      m_ring = r;
      m_out = out;
      m_in = in;
      m_outside = p[r].link[out];
      m_inside = p[r].link[in];
    }
    ASSERT_GE(m_ring, 0) << "no ring position leads both over the circle and along it";
    std::vector<int> outside, ring;
    for (int q = 0; q < n; ++q) {
      if (q == m_ring || q == m_outside || q == m_inside) continue;
      if (p[q].flags == FIELD_OUTSIDE_CIRCLE && outside.size() < 2) outside.push_back(q);
      if (p[q].flags == 0 && ring.size() < 6) ring.push_back(q);
    }
    ASSERT_EQ(outside.size(), 2u);
    ASSERT_EQ(ring.size(), 6u);
    m_field = {
        static_cast<int8_t>(ring[0]),    static_cast<int8_t>(ring[1]),    static_cast<int8_t>(m_ring),
        static_cast<int8_t>(outside[0]), static_cast<int8_t>(outside[1]), static_cast<int8_t>(ring[2]),
        static_cast<int8_t>(ring[3]),    static_cast<int8_t>(ring[4]),    static_cast<int8_t>(ring[5])};
    std::memcpy(FieldSettingBlock(15, FIELD_FOLDER_FAST, KIND_ONE_DAY), m_field.data(), m_field.size());
  }

  // One frame of the modal loop: the pads polled, the menu updated, a
  // handler's choice of menu taken before the widget's, and the menu drawn.
  void frame() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    pad_poll(&m_pads);
    InGameMenu* const shown = m_menu;
    InGameMenu* const next = UpdateInGameMenu(m_menu, 0);
    if (s_state->next_menu != nullptr) {
      m_menu = s_state->next_menu;
      s_state->next_menu = nullptr;
    } else {
      m_menu = next;
    }
    if (m_menu != nullptr && m_menu != shown) SetInGameMenuSelection(m_menu, 0);
    if (m_menu != nullptr) DrawInGameMenu(m_menu);
  }
  void press(const int vk, const int times = 1) {
    for (int i = 0; i < times; ++i) {
      platform_push_key(m_window, vk, true);
      frame();
      platform_push_key(m_window, vk, false);
      frame();
    }
  }
  static int key_for(const int direction) {
    static constexpr int KEYS[4] = {keys::KEY_UP, keys::KEY_DOWN, keys::KEY_LEFT, keys::KEY_RIGHT};
    return KEYS[direction];
  }

  // MAIN MENU's FIELD EDITOR accepted, as the pause menu offers it to the fielding side.
  void open_field_editor() {
    ResetInGameMenuStack();
    s_state->keep_running = 1;
    s_state->next_menu = nullptr;
    m_menu = game_menu(GM_MAIN_MENU);
    SetInGameMenuItemSelectable(game_menu_item(GM_MAIN_MENU, MAIN_FIELD_EDITOR));
    SetInGameMenuSelection(m_menu, MAIN_FIELD_EDITOR);
    press(keys::KEY_X);
    ASSERT_EQ(m_menu, game_menu(GM_FIELD_PRESETS));
  }
  // From the preset list, down to CUSTOM 1 and into the custom editor, then down to the picked row.
  void edit_custom_1() {
    open_field_editor();
    while (m_menu->selected != CUSTOM_1) {
      const int before = m_menu->selected;
      press(keys::KEY_DOWN);
      ASSERT_NE(m_menu->selected, before);
    }
    press(keys::KEY_X);
    ASSERT_EQ(m_menu, game_menu(GM_FIELD_CUSTOM));
    ASSERT_EQ(GetEditorFieldSetting(), 15);
    press(keys::KEY_DOWN, PICKED_ROW);
    ASSERT_EQ(m_menu->selected, PICKED_ROW);
  }

  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
  HWND m_window = nullptr;
  PadHolder m_pads{};
  PadHolder* m_saved_pads = nullptr;
  InGameMenu* m_menu = nullptr;
  Field m_field{};
  int m_ring = -1, m_outside = -1, m_inside = -1; // positions
  int m_out = 0, m_in = 0;                        // directions
};

TEST_F(FieldEditorMenus, WhileTheRestrictionsApplyOnlyTheOpenFieldsArePicked) {
  struct Case {
    int16_t overs_bowled;
    bool restricted;
  };
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
    g.game_overs[0] = c.overs_bowled;
    open_field_editor();
    EXPECT_EQ(m_menu->flags, static_cast<uint32_t>(MENU_RIGHT_TEXTS | MENU_FRAMED_OTHER)) << "team2 fields";
    for (int i = 0; i < FIELD_PRESET_ROWS; ++i) {
      const InGameMenuItem* const row = game_menu_item(GM_FIELD_PRESETS, i);
      const bool open = std::strncmp(row->text, "OPEN", 4) == 0;
      const bool offered = open || !c.restricted;
      EXPECT_EQ(IsInGameMenuItemSelectable(row), offered ? 1 : 0) << row->text << " after " << c.overs_bowled;
      EXPECT_TRUE(same_colour(row->normal_rgb, offered ? MENU_WHITE : MENU_GREY)) << row->text;
    }
    EXPECT_STREQ(game_menu_item(GM_FIELD_PRESETS, 0)->text, "OPEN 1");
    EXPECT_STREQ(game_menu_item(GM_FIELD_PRESETS, 10)->text, "DEFEND 1");
    // Down from the last open field goes straight to the custom fields.
    SetInGameMenuSelection(m_menu, 4);
    press(keys::KEY_DOWN);
    EXPECT_EQ(m_menu->selected, c.restricted ? CUSTOM_1 : 5);
  }
}

TEST_F(FieldEditorMenus, APresetIsPutInForceAndTheMenusClose) {
  open_field_editor();
  press(keys::KEY_DOWN, 2);
  press(keys::KEY_X);
  EXPECT_EQ(GetActiveFieldSetting(), 2);
  EXPECT_EQ(s_state->keep_running, 0);
  EXPECT_EQ(m_menu, game_menu(GM_MAIN_MENU));

  // Back on the list leaves the editor without a change.
  open_field_editor();
  s_state->keep_running = 1;
  press(keys::KEY_T);
  EXPECT_EQ(s_state->keep_running, 0);
  EXPECT_EQ(GetActiveFieldSetting(), 2);
}

TEST_F(FieldEditorMenus, TheBowlerAndTheKeeperCannotBeMoved) {
  edit_custom_1();
  const InGameMenu* const editor = game_menu(GM_FIELD_CUSTOM);
  for (int k = 0; k < FIELD_FIELDER_ROWS; ++k) {
    const InGameMenuItem* const row = game_menu_item(GM_FIELD_CUSTOM, k);
    const bool locked = k == KEEPER_ROW || k == BOWLER_ROW;
    EXPECT_EQ(IsInGameMenuItemSelectable(row), locked ? 0 : 1) << k;
    EXPECT_TRUE(same_colour(row->normal_rgb, locked ? MENU_GREY : MENU_WHITE)) << k;
  }
  EXPECT_STREQ(game_menu_item(GM_FIELD_CUSTOM, 0)->text, "A.ENG0") << "the fielders by name, in capitals";
  // Down from row 6 passes over the keeper.
  press(keys::KEY_DOWN, 6 - PICKED_ROW);
  press(keys::KEY_DOWN);
  EXPECT_EQ(editor->selected, 8);
}

TEST_F(FieldEditorMenus, APickedFielderMovesAndTheRestrictionsRefuseTheCircle) {
  g.game_overs[0] = 0; // the restrictions apply: two outside already
  edit_custom_1();
  press(keys::KEY_X);
  ASSERT_EQ(fielder_picked, 1);
  for (int k = 0; k < FIELD_FIELDER_ROWS; ++k)
    EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, k)), k == PICKED_ROW ? 1 : 0) << k;
  EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_ACCEPT)), 0);
  EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_CANCEL)), 0);

  press(key_for(m_out));
  EXPECT_EQ(custom_field(), m_field) << "a third fielder outside the circle is refused";
  EXPECT_EQ(RestrictionNoticeKind(), FIELD_NOTICE_OUTSIDE);
  EXPECT_EQ(m_menu->selected, PICKED_ROW) << "the keys move the fielder, not the cursor";

  press(key_for(m_in));
  Field moved = m_field;
  moved[PICKED] = static_cast<int8_t>(m_inside);
  EXPECT_EQ(custom_field(), moved);
  EXPECT_EQ(m_menu->selected, PICKED_ROW);

  // Put down: the rows come back and the cursor moves again.
  press(keys::KEY_X);
  EXPECT_EQ(fielder_picked, 0);
  EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_ACCEPT)), 1);
  press(keys::KEY_DOWN);
  EXPECT_EQ(m_menu->selected, PICKED_ROW + 1);
  EXPECT_EQ(custom_field(), moved) << "a key without a picked fielder moves only the cursor";
}

TEST_F(FieldEditorMenus, OnceTheRestrictionsEndAFielderMayGoOverTheCircle) {
  g.game_overs[0] = 4;
  edit_custom_1();
  press(keys::KEY_X);
  press(key_for(m_out));
  Field moved = m_field;
  moved[PICKED] = static_cast<int8_t>(m_outside);
  EXPECT_EQ(custom_field(), moved);
  EXPECT_EQ(RestrictionNoticeKind(), FIELD_NOTICE_NONE);
}

TEST_F(FieldEditorMenus, AcceptPutsTheEditedFieldInForce) {
  g.game_overs[0] = 4;
  edit_custom_1();
  press(keys::KEY_X);
  press(key_for(m_in));
  press(keys::KEY_X);
  while (m_menu->selected != FIELD_CUSTOM_ACCEPT) press(keys::KEY_DOWN);
  press(keys::KEY_X);
  Field moved = m_field;
  moved[PICKED] = static_cast<int8_t>(m_inside);
  EXPECT_EQ(custom_field(), moved);
  EXPECT_EQ(GetActiveFieldSetting(), 15);
  EXPECT_EQ(s_state->keep_running, 0);
  EXPECT_EQ(m_menu, game_menu(GM_MAIN_MENU));
  const D3DXVECTOR4& placed = theGAME()->placements[PICKED].position;
  EXPECT_FLOAT_EQ(placed.x, field_positions()[m_inside].position.x)
      << "the fielders stand where the field says";
}

TEST_F(FieldEditorMenus, LeavingTheEditorWithoutAcceptPutsTheCustomFieldBack) {
  g.game_overs[0] = 4;
  struct Case {
    const char* how;
    bool put_down; // the fielder put down before leaving
    int leave_key; // keys::KEY_X on CANCEL, or back
  };
  const Case cases[] = {
      {"CANCEL", true, keys::KEY_X},
      {"back", true, keys::KEY_T},
      {"back with the fielder still picked up", false, keys::KEY_T},
  };
  for (const Case& c : cases) {
    edit_custom_1();
    press(keys::KEY_X);
    press(key_for(m_in));
    ASSERT_NE(custom_field(), m_field) << c.how;
    if (c.put_down) {
      press(keys::KEY_X);
      if (c.leave_key == keys::KEY_X)
        while (m_menu->selected != FIELD_CUSTOM_CANCEL) press(keys::KEY_DOWN);
    }
    press(c.leave_key);
    EXPECT_EQ(custom_field(), m_field) << c.how;
    EXPECT_EQ(m_menu, game_menu(GM_FIELD_PRESETS)) << c.how;
    EXPECT_EQ(fielder_picked, 0) << c.how;
    EXPECT_EQ(GetActiveFieldSetting(), 0) << c.how;
    EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_ACCEPT)), 1) << c.how;
    EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, BOWLER_ROW)), 0) << c.how;
    EXPECT_EQ(IsInGameMenuItemSelectable(game_menu_item(GM_FIELD_CUSTOM, 0)), 1) << c.how;
  }
}

// The "BOWLER: " line, read back from the glyphs drawn.
std::vector<OverlayDrawCall> g_bowler_line_calls;
void record_bowler_line(const OverlayDrawCall& call) { g_bowler_line_calls.push_back(call); }

TEST_F(FieldEditorMenus, TheBowlersLineRefusesANameTooLongToShow) {
  // One quad per character that has a glyph in font 1.
  const auto glyphs = [](const std::string& text) {
    size_t n = 0;
    for (const char c : text) n += overlay_glyph(1, static_cast<unsigned char>(c)) != nullptr;
    return n;
  };
  set_overlay_draw_observer(record_bowler_line);
  struct Case {
    const char* name;
    const char* shown; // null: nothing drawn
  };
  const Case cases[] = {
      {"J.Eng9", "BOWLER: J.ENG9"},
      {"Abcdefghijabcdefghijabcdefghij", "BOWLER: ABCDEFGHIJABCDEFGHIJABCDEFGHIJ"}, // 30 characters
      {"Abcdefghijabcdefghijabcdefghijk", nullptr},                                 // 31
  };
  for (const Case& c : cases) {
    g_bowler_line_calls.clear();
    PrintBowler(c.name, 212, 390);
    EXPECT_EQ(g_bowler_line_calls.size(), c.shown != nullptr ? glyphs(c.shown) : 0u) << c.name;
  }
  set_overlay_draw_observer(nullptr);
}

} // namespace
