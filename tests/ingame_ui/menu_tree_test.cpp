// The in-match menu tree as built: every menu's title, layout, flags and
// rows with their texts, the submenus that several menus share and the
// graph items that sit on the rows of the menu they joined last; building
// and destroying the tree again leaves nothing behind.
#include "app/game_object.h"
#include "app/services.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace tree_test {

// "TEXT@row" for each item, "~" after an unselectable one, " | " between.
std::string rows_of(const InGameMenu* const menu) {
  // Collects each item as "TEXT@row", joined with " | ", for example "NO@0 | YES@1".
  std::string out;
  // Items are walked in the menu's own order, and each shows the row it holds now.
  for (int i = 0; i < menu->item_count; ++i) {
    const InGameMenuItem* const item = menu->items[i];
    if (i > 0) out += " | ";
    // An empty text gives just "@row", which is how blank and value cells appear in the tables
    // below.
    out += std::string(item->text) + "@" + std::to_string(item->row) + (item->selectable ? "" : "~");
  }
  return out;
}

// Builds a fresh menu tree for each test and destroys it afterwards. m_state holds the state
// returned by the build until TearDown.
class MenuTree : public ::testing::Test {
protected:
  void SetUp() override { m_state = CreateGameMenus(theGAME()); }
  void TearDown() override { DestroyGameMenus(m_state); }
  InGameMenuState* m_state = nullptr;
};

TEST_F(MenuTree, EveryMenuHasTheTitleLayoutFlagsAndRowsOfItsTable) {
  struct Case {
    GameMenuId id;
    const char* title;
    // The layout's seven numbers are, in order, panel_x, panel_y, panel_width, panel_height,
    // text_x, alt_text_x and row_base_y.
    InGameMenuLayout layout;
    // The flags word is compared whole.
    uint32_t flags;
    const char* rows; // null: checked by the next test
  } const cases[] = {
      {GM_MATCH_CONDITIONS,
       "MATCH CONDITIONS",
       {4, 2, 12, 9, 64, 50, 64},
       0x31,
       "@0~ | WEATHER@1~ | PITCH TYPE@2~ | TEMPERATURE@3~ | RAIN FORECAST@4~ | BALL CONDITION@5~ | PITCH "
       "CONDITION@6~ | @1~ | @2~ | @3~ | @4~ | @6~ | @5~"},
      {GM_STATUS, "STATUS", {5, 5, 10, 7, 64, 40, 64}, 0x351, "@0~ | @1~ | OK@2"},
      {GM_OVERWRITE, "OVERWRITE SAVED GAME?", {4, 5, 12, 7, 64, 40, 64}, 0x151, "NO@0 | YES@1"},
      {GM_DECLARE, "DECLARE?", {6, 5, 9, 7, 64, 40, 64}, 0x151, "NO@0 | YES@1"},
      {GM_SAVING,
       "SAVING...",
       {5, 5, 10, 7, 32, 40, 64},
       0x31,
       "Do not turn off MAIN POWER switch.@0~ |  @1~ |  @2~"},
      {GM_SAVE_GAME, "SAVE GAME", {5, 3, 10, 12, 64, 50, 64}, 0x151, nullptr},
      {GM_MAIN_MENU,
       "MAIN MENU",
       {5, 2, 9, 10, 64, 40, 64},
       0x111,
       "RETURN TO MATCH@0 | CAMERA ANGLE@1 | ACTION REPLAY@2 | DECLARE@3 | FIELD EDITOR@3 | BOWL OTHER "
       "SIDE@4 | "
       "AUTOPLAY@5 | STATISTICS@6 | MATCH CONDITIONS@7 | SETTINGS@8 | QUIT MATCH@9"},
      {GM_FIELD_PRESETS, "FIELDING EDITOR", {2, 1, 15, 12, 64, 55, 53}, 0x9, nullptr},
      {GM_FIELD_CUSTOM, "FIELDING EDITOR", {2, 1, 15, 12, 64, 55, 64}, 0x209, nullptr},
      {GM_CAMERA_ANGLE,
       "CAMERA ANGLE",
       {6, 2, 9, 6, 64, 40, 64},
       0x111,
       "BATTING AND BOWLING VIEW@0 | FIELDING VIEW@1"},
      {GM_CAMERA_BATTING, "BATTING", {6, 2, 9, 7, 64, 40, 64}, 0x111, "DEFAULT@0 | AERIAL@1 | REVERSE@2"},
      {GM_CAMERA_FIELDING,
       "FIELDING",
       {5, 2, 9, 7, 64, 40, 64},
       0x111,
       "AERIAL CAMERA 1@0 | AERIAL CAMERA 2@1 | AERIAL CAMERA 3@2"},
      {GM_QUIT_MATCH, "QUIT MATCH ?", {7, 4, 8, 6, 64, 40, 64}, 0x151, "NO@0 | YES@1"},
      {GM_AUTOPLAY,
       "AUTOPLAY",
       {6, 2, 9, 7, 64, 50, 64},
       0x11,
       "X OVERS@0 | TO FALL OF WICKET@1 | TO END OF SESSION@2 | TO END OF INNINGS@3"},
      {GM_STATISTICS,
       "STATISTICS",
       {5, 2, 9, 7, 64, 70, 64},
       0x111,
       "SCORECARD@0 | BATTINGS STATS@1 | BOWLING STATS@2 | WAGON WHEEL GRAPH@3 | SPIDER@4 | @5~ | @6~ | @7~"},
      {GM_WAGON_WHEEL, "WAGON WHEEL", {3, 2, 13, 12, 64, 70, 64}, 0x151, nullptr},
      {GM_WORM_GRAPH,
       "WORM GRAPH",
       {5, 0, 10, 14, 64, 70, 64},
       0x151,
       "@0~ | SWITCH TEAMS@1 | TEAM COMPARE@2"},
      {GM_MANHATTAN, "MANHATTAN", {5, 0, 10, 14, 64, 70, 64}, 0x151, "@0~ | SWITCH TEAMS@1 | TEAM COMPARE@2"},
      {GM_SPIDER_GRAPH, "SPIDER GRAPH", {3, 2, 13, 12, 64, 70, 64}, 0x151, nullptr},
      {GM_RUN_RATE, "RUN RATE", {5, 0, 10, 14, 64, 70, 64}, 0x151, "@0~ | SWITCH TEAMS@1 | TEAM COMPARE@2"},
      {GM_SETTINGS,
       "SETTINGS",
       {5, 2, 10, 8, 64, 50, 64},
       0x151,
       "FIELDING SCANNER@0 | RUN ASSIST@1 | SOUND LEVEL@2 | COMMENTARY LEVEL@3 | BALL MARKER@4 | FIELDING@5 "
       "| "
       "BALL SPEED DISPLAY@6 | AUTO@5~ | ON@0~ | OFF@1~ | OFF@4~ | @3~ | @2~ | KPH@6~"},
      {GM_END_OF_OVERS,
       "END OF OVERS",
       {3, 2, 14, 9, 64, 40, 64},
       0x11,
       "CONTINUE@0 | DECLARE@1 | SAVE GAME@2 | CHANGE BOWLER@3 | STATISTICS@4 | AUTOPLAY@5 | SETTINGS@6 | "
       "QUIT "
       "MATCH@7 | @0~ | @1~ | @2~ | @3~ | @4~ | @5~ | @6~"},
      {GM_SCORECARD, "SCORECARD", {3, 1, 14, 12, 32, 20, 64}, 0x151, nullptr},
      {GM_BATTING_STATS, "BATTING STATISTICS", {4, 1, 13, 13, 32, 20, 64}, 0x31, nullptr},
      {GM_BOWLING_STATS, "BOWLING STATISTICS", {4, 1, 12, 13, 32, 20, 64}, 0x31, nullptr},
      {GM_MATCH_SUMMARY,
       "MATCH SUMMARY",
       {3, 2, 14, 8, 64, 40, 64},
       0x151,
       "CONTINUE@0 | STATISTICS@1 | MATCH CONDITIONS@2 | @0~ | @1~ | @2~ | @3~ | @5~ | @6~"},
      {GM_AUTO_REPLAY,
       "AUTO ACTION REPLAY",
       {5, 2, 10, 6, 64, 40, 64},
       0x151,
       "RETURN TO MATCH@0 | SETTINGS@1 | QUIT MATCH@2"},
      {GM_GAME_PAUSED,
       "GAME PAUSED",
       {5, 2, 10, 8, 64, 40, 64},
       0x151,
       "RETURN TO MATCH@0 | CAMERA ANGLE@1 | ACTION REPLAY@2 | SETTINGS@3 | QUIT MATCH@4"},
      {GM_CHANGE_BOWLER, "CHANGE BOWLER", {3, 1, 14, 12, 64, 30, 64}, 0x151, nullptr},
      {GM_FOLLOW_ON, "ENFORCE FOLLOW ON ?", {5, 3, 10, 6, 64, 30, 64}, 0x151, "NO@0 | YES@1"},
      {GM_NEW_BALL, "TAKE A NEW BALL ?", {5, 3, 9, 7, 64, 30, 64}, 0x151, "NO@0 | YES@1"},
      {GM_MESSAGE, "", {5, 3, 11, 5, 64, 30, 64}, 0x151, "@0~ | CONTINUE@2"},
  };
  // The table must hold exactly GM_COUNT cases, so a menu id added without a case fails here.
  ASSERT_NE(m_state, nullptr);
  EXPECT_EQ(std::size(cases), static_cast<size_t>(GM_COUNT));
  for (const Case& c : cases) {
    // Each failure is tagged with the menu's title; GM_MESSAGE's empty title leaves its tag empty.
    SCOPED_TRACE(c.title);
    const InGameMenu* const menu = game_menu(c.id);
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->title, c.title);
    // Only QUIT MATCH has a subtitle, "Are you sure?"; every other menu's subtitle is empty.
    EXPECT_STREQ(menu->subtitle, c.id == GM_QUIT_MATCH ? "Are you sure?" : "");
    const InGameMenuLayout& l = menu->layout;
    // Comparing as vectors prints all seven layout numbers on a mismatch.
    EXPECT_EQ(
        std::vector<int>(
            {l.panel_x, l.panel_y, l.panel_width, l.panel_height, l.text_x, l.alt_text_x, l.row_base_y}),
        std::vector<int>({c.layout.panel_x, c.layout.panel_y, c.layout.panel_width, c.layout.panel_height,
                          c.layout.text_x, c.layout.alt_text_x, c.layout.row_base_y}));
    EXPECT_EQ(menu->flags, c.flags);
    if (c.rows != nullptr) {
      EXPECT_EQ(rows_of(menu), c.rows);
    }
  }
  // The cursor x positions are checked only for these three menus.
  EXPECT_EQ(game_menu(GM_FIELD_PRESETS)->cursor_x, 442);
  EXPECT_EQ(game_menu(GM_FIELD_CUSTOM)->cursor_x, 436);
  EXPECT_EQ(game_menu(GM_MAIN_MENU)->cursor_x, 21);
  // A fresh build starts on MAIN MENU, with keep_running and draw_scene at 0 and no next menu
  // pending.
  EXPECT_EQ(m_state->menu, game_menu(GM_MAIN_MENU));
  EXPECT_EQ(m_state->keep_running, 0);
  EXPECT_EQ(m_state->next_menu, nullptr);
  EXPECT_EQ(m_state->draw_scene, 0);
}

TEST_F(MenuTree, RepeatedRowsSitOnTheirRows) {
  // Menu, rows: "first item | ... " of the repeated part as (index, text, row) samples.
  struct Sample {
    GameMenuId id;
    int index;
    const char* text;
    int row;
    bool selectable;
  } const samples[] = {
      {GM_SAVE_GAME, 0, "", 0, true},
      {GM_SAVE_GAME, 11, "", 11, true},
      {GM_FIELD_PRESETS, 14, "", 14, true},
      {GM_FIELD_PRESETS, 15, "CUSTOM 1", 15, true},
      {GM_FIELD_PRESETS, 17, "CUSTOM 3", 17, true},
      {GM_FIELD_PRESETS, 18, "CANCEL", 18, true},
      {GM_FIELD_CUSTOM, 0, "whatever", 0, true},
      {GM_FIELD_CUSTOM, 10, "whatever", 10, true},
      {GM_FIELD_CUSTOM, 11, "", 11, false},
      {GM_FIELD_CUSTOM, 12, "ACCEPT", 12, true},
      {GM_FIELD_CUSTOM, 13, "CANCEL", 13, true},
      {GM_SCORECARD, 0, "", 0, false},
      {GM_SCORECARD, 1, "", 2, false},
      {GM_SCORECARD, 33, "", 12, false},
      {GM_SCORECARD, 34, "", 13, false},
      {GM_SCORECARD, 36, "", 14, false},
      {GM_SCORECARD, 39, "TOTAL", 15, false},
      {GM_BATTING_STATS, 1, "PLAYER NAME             BALLS  FOURS  SIXES  TOTAL", 1, false},
      {GM_BATTING_STATS, 2, "", 3, false},
      {GM_BATTING_STATS, 56, "", 13, false},
      {GM_BOWLING_STATS, 1, "BOWLER            O      M       R       W", 1, false},
      {GM_BOWLING_STATS, 56, "", 13, false},
      {GM_CHANGE_BOWLER, 0, "PLAYER", 0, false},
      {GM_CHANGE_BOWLER, 1, "TYPE", 0, false},
      {GM_CHANGE_BOWLER, 2, "AVG", 0, false},
      {GM_CHANGE_BOWLER, 3, "", 2, true},
      {GM_CHANGE_BOWLER, 4, "", 2, false},
      {GM_CHANGE_BOWLER, 35, "", 12, false},
  };
  // Item counts for the menus whose rows the first test leaves unchecked.
  const struct {
    GameMenuId id;
    int count;
  } counts[] = {{GM_SAVE_GAME, 12},     {GM_FIELD_PRESETS, 19}, {GM_FIELD_CUSTOM, 14},
                {GM_SCORECARD, 40},     {GM_BATTING_STATS, 57}, {GM_BOWLING_STATS, 57},
                {GM_CHANGE_BOWLER, 36}, {GM_WAGON_WHEEL, 14},   {GM_SPIDER_GRAPH, 14}};
  for (const auto& c : counts) EXPECT_EQ(game_menu(c.id)->item_count, c.count) << game_menu(c.id)->title;
  for (const Sample& s : samples) {
    const InGameMenuItem* const item = game_menu_item(s.id, s.index);
    // ASSERT stops the test at a missing item, so a short menu fails instead of dereferencing a
    // null item.
    ASSERT_NE(item, nullptr) << s.id << " " << s.index;
    EXPECT_STREQ(item->text, s.text) << s.id << " " << s.index;
    EXPECT_EQ(item->row, s.row) << s.id << " " << s.index;
    EXPECT_EQ(item->selectable != 0, s.selectable) << s.id << " " << s.index;
  }
  // On these display-only pages selected is -1, meaning no item is chosen.
  for (const GameMenuId id :
       {GM_MATCH_CONDITIONS, GM_SCORECARD, GM_BATTING_STATS, GM_BOWLING_STATS, GM_SAVING})
    EXPECT_EQ(game_menu(id)->selected, -1) << "nothing to choose in " << game_menu(id)->title;
}

TEST_F(MenuTree, GraphMenusShareTheirItemsOnTheRowsOfTheLastMenu) {
  // The pointers are equal because one item object sits in both menus.
  EXPECT_EQ(game_menu_item(GM_WAGON_WHEEL, 0), game_menu_item(GM_SPIDER_GRAPH, 0));
  EXPECT_EQ(game_menu_item(GM_WORM_GRAPH, 1), game_menu_item(GM_WAGON_WHEEL, 1));
  EXPECT_EQ(game_menu_item(GM_RUN_RATE, 0), shared_menu_item(SHARED_SPACER));
  EXPECT_EQ(game_menu_item(GM_SPIDER_GRAPH, 2), shared_menu_item(SHARED_SPACER));
  // A shared item holds a single row: the row it took in the last menu it joined. Its row is
  // therefore checked on the shared item itself.
  const struct {
    int shared;
    const char* text;
    int row;
  } rows[] = {{SHARED_SWITCH_INNINGS, "SWITCH INNINGS", 0}, {SHARED_SWITCH_TEAMS, "SWITCH TEAMS", 1},
              {SHARED_TEAM_COMPARE, "TEAM COMPARE", 2},     {SHARED_SPACER, "", 0},
              {SHARED_PLAYER_ROW_FIRST, "TRESSAMY", 3},     {SHARED_PLAYER_ROW_FIRST + 10, "TRESSAMY", 13}};
  // Player rows are drawn three rows below their index, so player row 0 sits on row 3 and player
  // row 10 on row 13.
  for (const auto& r : rows) {
    const InGameMenuItem* const item = shared_menu_item(r.shared);
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->text, r.text);
    EXPECT_EQ(item->row, r.row) << r.text;
  }
  // The spider menu holds the player rows from index 3 onward, so its item 7 is shared player row
  // 4.
  EXPECT_EQ(game_menu_item(GM_SPIDER_GRAPH, 3 + 4), shared_menu_item(SHARED_PLAYER_ROW_FIRST + 4));
}

TEST_F(MenuTree, SharedSubmenusAreEnteredFromEachOfTheirParents) {
  const struct {
    GameMenuId parent;
    int item;
    GameMenuId entered;
  } links[] = {
      {GM_MAIN_MENU, MAIN_STATISTICS, GM_STATISTICS},
      {GM_END_OF_OVERS, EOO_STATISTICS, GM_STATISTICS},
      {GM_MATCH_SUMMARY, SUMMARY_STATISTICS, GM_STATISTICS},
      {GM_MAIN_MENU, MAIN_SETTINGS, GM_SETTINGS},
      {GM_END_OF_OVERS, EOO_SETTINGS, GM_SETTINGS},
      {GM_AUTO_REPLAY, AUTO_REPLAY_SETTINGS, GM_SETTINGS},
      {GM_GAME_PAUSED, PAUSED_SETTINGS, GM_SETTINGS},
      {GM_MAIN_MENU, MAIN_QUIT, GM_QUIT_MATCH},
      {GM_END_OF_OVERS, EOO_QUIT, GM_QUIT_MATCH},
      {GM_AUTO_REPLAY, AUTO_REPLAY_QUIT, GM_QUIT_MATCH},
      {GM_GAME_PAUSED, PAUSED_QUIT, GM_QUIT_MATCH},
      {GM_MAIN_MENU, MAIN_CAMERA, GM_CAMERA_ANGLE},
      {GM_GAME_PAUSED, PAUSED_CAMERA, GM_CAMERA_ANGLE},
      {GM_MAIN_MENU, MAIN_CONDITIONS, GM_MATCH_CONDITIONS},
      {GM_MATCH_SUMMARY, SUMMARY_CONDITIONS, GM_MATCH_CONDITIONS},
      {GM_MAIN_MENU, MAIN_DECLARE, GM_DECLARE},
      {GM_END_OF_OVERS, EOO_DECLARE, GM_DECLARE},
      {GM_MAIN_MENU, MAIN_AUTOPLAY, GM_AUTOPLAY},
      {GM_END_OF_OVERS, EOO_AUTOPLAY, GM_AUTOPLAY},
      {GM_END_OF_OVERS, EOO_SAVE_GAME, GM_SAVE_GAME},
      {GM_END_OF_OVERS, EOO_CHANGE_BOWLER, GM_CHANGE_BOWLER},
      {GM_OVERWRITE, PROMPT_YES, GM_SAVING},
      {GM_MAIN_MENU, MAIN_FIELD_EDITOR, GM_FIELD_PRESETS},
      {GM_FIELD_PRESETS, 0, GM_FIELD_CUSTOM},
      {GM_FIELD_PRESETS, FIELD_CUSTOM_FIRST, GM_FIELD_CUSTOM},
      {GM_STATISTICS, STATS_SCORECARD, GM_SCORECARD},
      {GM_STATISTICS, STATS_WORM, GM_WORM_GRAPH},
      {GM_STATISTICS, STATS_MANHATTAN, GM_MANHATTAN},
      {GM_CAMERA_ANGLE, CAMERA_ANGLE_FIELDING, GM_CAMERA_FIELDING},
  };
  // Different parents' submenu pointers all equal the one menu from game_menu, so each shared
  // submenu exists only once.
  for (const auto& l : links)
    EXPECT_EQ(game_menu_item(l.parent, l.item)->submenu, game_menu(l.entered))
        << game_menu(l.parent)->title << " item " << l.item;
  // Neither RETURN TO MATCH nor OK has a submenu.
  EXPECT_EQ(game_menu_item(GM_MAIN_MENU, MAIN_RETURN)->submenu, nullptr);
  EXPECT_EQ(game_menu_item(GM_STATUS, STATUS_OK)->submenu, nullptr);
}

TEST_F(MenuTree, StatusIsLeftOnlyThroughOk) {
  InGameMenu* const status = game_menu(GM_STATUS);
  // MENU_BACK_STAYS is set on STATUS, and with no menu events, going back runs nothing.
  EXPECT_TRUE(status->flags & MENU_BACK_STAYS);
  EXPECT_EQ(status->events, nullptr) << "back runs nothing";
  InGameMenuItem* const ok = game_menu_item(GM_STATUS, STATUS_OK);
  ASSERT_NE(ok->events, nullptr);
  // Calls the OK item's accept callback directly, which sets END OF OVERS as the next menu.
  callback_table_call(ok->events, ITEM_EVENT_ACCEPT);
  EXPECT_EQ(m_state->next_menu, game_menu(GM_END_OF_OVERS));
}

TEST_F(MenuTree, ASecondBuildReplacesTheFirstAndTheTreeIsDestroyedWhole) {
  // Building again while the first tree exists must return a full new state that starts on MAIN
  // MENU.
  InGameMenuState* const again = CreateGameMenus(theGAME());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->menu, game_menu(GM_MAIN_MENU));
  m_state = again; // the first state went with its tree
  DestroyGameMenus(again);
  // Cleared so that TearDown passes nullptr to DestroyGameMenus instead of a state already
  // destroyed.
  m_state = nullptr;
  // After the destroy, every lookup returns null: menu, shared item and menu item alike.
  EXPECT_EQ(game_menu(GM_MAIN_MENU), nullptr);
  EXPECT_EQ(shared_menu_item(SHARED_SPACER), nullptr);
  EXPECT_EQ(game_menu_item(GM_END_OF_OVERS, 0), nullptr);
  // Destroying with a null state must return without effect.
  DestroyGameMenus(nullptr);
}

} // namespace tree_test
