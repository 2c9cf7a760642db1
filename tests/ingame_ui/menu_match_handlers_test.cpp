// The match-control handlers on g and the match's working values: the
// bowler rows by quota, role and match kind, the chosen bowler, quitting by
// play mode, the prompts and a declaration, stepping back; and the in-match
// save through the game's own save code: listed, picked, written, and a
// failed save that leaves the save it was to replace whole.
#include "app/game_object.h"
#include "app/services.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "match/teams_file.h"
#include "sound/match_sound_state.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/scratch_files.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace handlers_test {

using test_support::list_host_folder;
using test_support::read_host_file;

class MatchHandlers : public ::testing::Test {
protected:
  void SetUp() override {
    // The copies are taken before make_test_sides and start_fresh_innings rewrite g and
    // team_table, so TearDown puts back the state from before the test rather than the 50-over
    // innings built here.
    m_keptG = g;
    std::memcpy(m_keptTeams, team_table, sizeof team_table);
    m_keptSound = theGAME()->sound;
    m_keptPlayMode = play_mode;
    test_support::make_test_sides(test_support::T1, test_support::T2);
    test_support::start_fresh_innings(test_support::T1, test_support::T2, 50);
    m_state = CreateGameMenus(theGAME());
    ASSERT_NE(m_state, nullptr);
    // Emptying the menu stack after the tree is built means each test starts with nothing stacked;
    // NavigationHandlers depends on this when PROMPT_NO must name no menu to go back to.
    ResetInGameMenuStack();
  }
  void TearDown() override {
    // The stack is emptied again so that a menu a test pushed does not carry into the next test.
    // The abort flag and both bowler pointers are cleared so no test leaves a match aborted or a
    // bowler chosen for the one after it.
    DestroyGameMenus(m_state);
    ResetInGameMenuStack();
    g = m_keptG;
    std::memcpy(team_table, m_keptTeams, sizeof team_table);
    theGAME()->sound = m_keptSound;
    play_mode = m_keptPlayMode;
    match_abort = 0;
    current_bowler = other_end_bowler = nullptr;
  }
  // Fires the item's ACCEPT event through its callback table, as pressing the item would. When the
  // index names no item, the ASSERT records a fatal failure and returns before the call.
  static void accept(InGameMenuItem* const item) {
    ASSERT_NE(item, nullptr);
    callback_table_call(item->events, ITEM_EVENT_ACCEPT);
  }
  // The change-bowler rows follow BOWLER_ROW_FIRST, with BOWLER_COLUMNS_PER_ROW items per bowler.
  // Column c of bowler k is therefore item BOWLER_ROW_FIRST + BOWLER_COLUMNS_PER_ROW * k + c, and
  // bowler k is entry k of bowling card 0, as the tests below pick it.
  static InGameMenuItem* bowler_row(const int k, const int column) {
    return game_menu_item(GM_CHANGE_BOWLER, BOWLER_ROW_FIRST + BOWLER_COLUMNS_PER_ROW * k + column);
  }

  InGameMenuState* m_state = nullptr;
  GameState m_keptG;
  TeamRecord m_keptTeams[TEAM_COUNT];
  MatchSoundState m_keptSound;
  uint16_t m_keptPlayMode = 0;
};

// Only entry 4 of the card changes between cases, and the menu is refilled each time. The cases
// fit a quota of a fifth of the allowance: fifty overs allow ten, ten allow two and twenty allow
// four. A Test sets no quota, the bowler marked for this end and the keeper are greyed, and the
// other end's bowler stays selectable.
TEST_F(MatchHandlers, BowlerRowsFollowTheQuotaTheRolesAndTheMatchKind) {
  struct Case {
    const char* what;
    int overs;       // the match's allowance; 65535 unlimited
    uint16_t bowled; // completed overs << 4 | balls
    uint8_t role;
    bool selectable;
  } const cases[] = {
      {"ten overs of fifty: his quota is used", 50, 10 << 4, BOWL_NONE, false},
      {"nine overs and five balls of fifty", 50, 9 << 4 | 5, BOWL_NONE, true},
      {"two overs of ten", 10, 2 << 4, BOWL_NONE, false},
      {"three overs of twenty", 20, 3 << 4, BOWL_NONE, true},
      {"no quota in a Test", 65535, 40 << 4, BOWL_NONE, true},
      {"the bowler of the last over", 65535, 1 << 4, BOWL_THIS_END, false},
      {"the wicket-keeper", 50, 0, BOWL_KEEPER, false},
      {"the other end's bowler may bowl on", 50, 3 << 4, BOWL_OTHER_END, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    BowlingCardEntry& entry = g.bowling_card[0][4];
    // balls_overs keeps completed overs above the low four bits and balls in them. So 9 << 4 | 5
    // is nine overs and five balls, still short of the ten that fifty overs allow.
    entry.balls_overs = c.bowled;
    entry.role = c.role;
    FillChangeBowlerMenu(m_state);
    const InGameMenuItem* const name = bowler_row(4, BOWLER_NAME);
    EXPECT_EQ(name->selectable != 0, c.selectable);
    // A selectable row is painted with red 128 and a greyed one with 64, so the colour is checked
    // together with the flag.
    EXPECT_EQ(name->normal_rgb.r, c.selectable ? 128 : 64);
  }
  // With no quota in a Test the row is selectable, and its name and average texts can be compared
  // with the player's record.
  const PlayerRecord* const player = card_player(g.bowling_card[0][4]);
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  FillChangeBowlerMenu(m_state);
  EXPECT_STREQ(bowler_row(4, BOWLER_NAME)->text, player->name);
  EXPECT_EQ(std::string(bowler_row(4, BOWLER_AVERAGE)->text), std::to_string(player->test_bowl_average))
      << "a Test shows Test averages, with no line break in the row";
  // Indexed by bowling_style, so this list has to stay in the order of the style numbers that the
  // row's type text comes from.
  const char* const styles[] = {
      "Leg Spin",       "Off Spin",        "Slow Left Arm",        "Slow Left Chinamen",
      "Left Arm Swing", "Right Arm Swing", "Left Arm Medium Fast", "Right Arm Medium Fast",
      "Left Arm Fast",  "Right Arm Fast"};
  EXPECT_STREQ(bowler_row(4, BOWLER_TYPE)->text, styles[player->bowling_style]);
  // A limited allowance makes the row show the player's one-day average instead of his Test one.
  g.tmnt_overs = 50;
  FillChangeBowlerMenu(m_state);
  EXPECT_EQ(std::string(bowler_row(4, BOWLER_AVERAGE)->text), std::to_string(player->odi_bowl_average));
  // The menu's flags take one of two values, depending on whether bowling side 0 is team1.
  EXPECT_EQ(game_menu(GM_CHANGE_BOWLER)->flags, bowl_teamnum(0) == g.team1 ? 0xD2u : 0xD4u);
}

// Accepting a row makes that bowler the other end's: entry 8's mark moves to entry 5, the bowler
// at this end is untouched, and the menu stops running.
TEST_F(MatchHandlers, TheChosenRowBowlsTheNextOverAndTakesTheOtherEndsMark) {
  // Clearing every mark except the keeper's leaves exactly one this-end bowler and one other-end
  // bowler, which are set below.
  for (BowlingCardEntry& e : g.bowling_card[0])
    if (e.role != BOWL_KEEPER) e.role = BOWL_NONE;
  g.bowling_card[0][7].role = BOWL_THIS_END;
  g.bowling_card[0][8].role = BOWL_OTHER_END;
  current_bowler = &g.bowling_card[0][7];
  other_end_bowler = &g.bowling_card[0][8];
  FillChangeBowlerMenu(m_state);
  InGameMenu* const menu = game_menu(GM_CHANGE_BOWLER);
  // The handler reads the choice from the current menu's selection, so the menu is made current
  // and its selected index is pointed at row 5's name column.
  m_state->menu = menu;
  m_state->keep_running = 1;
  menu->selected = BOWLER_ROW_FIRST + BOWLER_COLUMNS_PER_ROW * 5;
  ASSERT_TRUE(bowler_row(5, BOWLER_NAME)->selectable);
  accept(bowler_row(5, BOWLER_NAME));
  EXPECT_EQ(other_end_bowler, &g.bowling_card[0][5]);
  EXPECT_EQ(g.bowling_card[0][5].role, BOWL_OTHER_END);
  EXPECT_EQ(g.bowling_card[0][8].role, BOWL_NONE) << "one bowler at the other end";
  EXPECT_EQ(current_bowler, &g.bowling_card[0][7]);
  EXPECT_EQ(m_state->keep_running, 0);
}

// In PLAY_HUMAN, YES aborts the match, moves the first innings' score to abandoned_score and sets
// game_score[0] to SCORE_NOT_BATTED. In PLAY_WATCHED it hands the match to the simulation and
// leaves the scores alone. In PLAY_SIMULATED the menu only closes.
TEST_F(MatchHandlers, QuittingAbandonsAPersonsMatchAndSimulatesAWatchedOne) {
  struct Case {
    uint16_t mode;
    int16_t abort;
    uint16_t mode_after;
    int result;
    int16_t score0;
  } const cases[] = {
      {PLAY_HUMAN, 1, PLAY_HUMAN, MENU_RESULT_QUIT, static_cast<int16_t>(SCORE_NOT_BATTED)},
      {PLAY_WATCHED, 0, PLAY_SIMULATED, MENU_RESULT_QUIT, 123},
      {PLAY_SIMULATED, 0, PLAY_SIMULATED, MENU_RESULT_CLOSED, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    play_mode = c.mode;
    match_abort = 0;
    g.game_score[0] = 123;
    g.abandoned_score = 0;
    *m_state = {game_menu(GM_QUIT_MATCH), 1, nullptr, MENU_RESULT_CLOSED, 1};
    accept(game_menu_item(GM_QUIT_MATCH, PROMPT_YES));
    EXPECT_EQ(m_state->keep_running, 0);
    EXPECT_EQ(match_abort, c.abort);
    EXPECT_EQ(play_mode, c.mode_after);
    EXPECT_EQ(m_state->result, c.result);
    EXPECT_EQ(g.game_score[0], c.score0);
    EXPECT_EQ(g.abandoned_score, c.abort ? 123 : 0) << "the first innings' score is kept apart";
  }
}

TEST_F(MatchHandlers, PromptsAndTheDeclarationWriteTheMatchAndClose) {
  struct Case {
    GameMenuId menu;
    int item;
    int result;
    int16_t follow_on, ball_age, declared;
  } const cases[] = {
      {GM_FOLLOW_ON, PROMPT_YES, MENU_RESULT_CLOSED, 1, 30, 0},
      {GM_FOLLOW_ON, PROMPT_NO, MENU_RESULT_CLOSED, 0, 30, 0},
      {GM_NEW_BALL, PROMPT_YES, MENU_RESULT_CLOSED, 7, 0, 0},
      {GM_NEW_BALL, PROMPT_NO, MENU_RESULT_CLOSED, 7, 30, 0},
      {GM_DECLARE, PROMPT_YES, MENU_RESULT_DECLARED, 7, 30, 1},
      {GM_MESSAGE, MESSAGE_CONTINUE, MENU_RESULT_CLOSED, 7, 30, 0},
  };
  // declared is indexed by the innings, so inning 2 selects the slot that the DECLARE case checks.
  g.game_inning = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(game_menu(c.menu)->title);
    // 7 and 30 are starting marks. A case that leaves them shows its answer wrote nothing to
    // follow_on or ball_age. NEW_BALL YES resets ball_age to 0, and FOLLOW_ON writes 1 for YES and
    // 0 for NO.
    g.follow_on = 7;
    g.ball_age = 30;
    g.declared[2] = 0;
    *m_state = {game_menu(c.menu), 1, nullptr, 99, 1};
    // The result starts at 99, which no case expects, so every case shows that its handler wrote a
    // result.
    accept(game_menu_item(c.menu, c.item));
    EXPECT_EQ(m_state->keep_running, 0);
    EXPECT_EQ(m_state->result, c.result);
    EXPECT_EQ(g.follow_on, c.follow_on);
    EXPECT_EQ(g.ball_age, c.ball_age);
    EXPECT_EQ(g.declared[2], c.declared);
  }
}

// These handlers push no menu themselves; they set next_menu. STATUS OK and OVERWRITE's BACK event
// both lead to END_OF_OVERS, OVERWRITE NO leads back to SAVE_GAME, and MAIN_MENU's RETURN stops
// the loop with MENU_RESULT_CLOSED.
TEST_F(MatchHandlers, NavigationHandlersNameTheMenuToShowNext) {
  InGameMenuState& s = *m_state;
  s = {game_menu(GM_QUIT_MATCH), 1, nullptr, MENU_RESULT_CLOSED, 1};
  accept(game_menu_item(GM_QUIT_MATCH, PROMPT_NO));
  EXPECT_EQ(s.next_menu, nullptr) << "nothing stacked: no menu to go back to";
  accept(game_menu_item(GM_STATUS, STATUS_OK));
  EXPECT_EQ(s.next_menu, game_menu(GM_END_OF_OVERS));
  // next_menu is cleared so that the BACK check cannot pass on the value left by STATUS OK.
  s.next_menu = nullptr;
  callback_table_call(game_menu(GM_OVERWRITE)->events, MENU_EVENT_BACK);
  EXPECT_EQ(s.next_menu, game_menu(GM_END_OF_OVERS));
  accept(game_menu_item(GM_OVERWRITE, PROMPT_NO));
  EXPECT_EQ(s.next_menu, game_menu(GM_SAVE_GAME));
  accept(game_menu_item(GM_MAIN_MENU, MAIN_RETURN));
  EXPECT_EQ(s.keep_running, 0);
  EXPECT_EQ(s.result, MENU_RESULT_CLOSED);
}

// ---- Saving in the match ------------------------------------------------------------------------

class InMatchSave : public MatchHandlers {
protected:
  // Front-end messages are readied before the base SetUp builds the menu tree.
  void SetUp() override {
    test_support::front_end_messages_ready();
    MatchHandlers::SetUp();
    // Every side in the table, as a loaded save holds them.
    ASSERT_TRUE(test_support::load_shipped_teams());
    // The test sides are made again after the shipped teams are loaded, because the load replaces
    // the table that the base SetUp set them up in.
    test_support::make_test_sides(test_support::T1, test_support::T2);
    copy_team_headers_to_g(); // the sides' batting orders, as a match carries them
    m_keptSkill = skill_level;
    // skill_level is fixed at 1 for the saves and put back in TearDown.
    skill_level = 1;
  }
  void TearDown() override {
    skill_level = m_keptSkill;
    MatchHandlers::TearDown();
  }
  // Save files carry a .gam extension inside the scoped user folder; at gives the path on the
  // host.
  std::string file(const char* name) const { return m_folder.at(std::string(name) + ".gam"); }
  // The twelve rows as listed now.
  std::vector<std::string> rows() const {
    // Listing again reads the folder afresh, so the rows show the files on disk after every save
    // or failed save.
    ListInGameSaveSlots();
    std::vector<std::string> out;
    for (int k = 0; k < SAVE_GAME_ROWS; ++k) out.emplace_back(game_menu_item(GM_SAVE_GAME, k)->text);
    return out;
  }
  // Picks row k, then runs SAVING...'s frame: the two STATUS lines.
  std::string save_into_row(const int k) {
    ListInGameSaveSlots();
    accept(game_menu_item(GM_SAVE_GAME, k));
    EXPECT_EQ(m_state->next_menu, game_menu(GM_SAVING)) << "a picked used slot asks first";
    m_state->next_menu = nullptr;
    callback_table_call(game_menu(GM_SAVING)->events, MENU_EVENT_FRAME);
    EXPECT_EQ(m_state->next_menu, game_menu(GM_STATUS));
    EXPECT_STREQ(game_menu_item(GM_STATUS, STATUS_LINE_2)->text, "");
    return game_menu_item(GM_STATUS, STATUS_LINE_1)->text;
  }
  // Picks used row k (OVERWRITE SAVED GAME? is asked), then saves as YES would.
  std::string overwrite_row(const int k) {
    ListInGameSaveSlots();
    accept(game_menu_item(GM_SAVE_GAME, k));
    EXPECT_EQ(m_state->next_menu, game_menu(GM_OVERWRITE));
    m_state->next_menu = nullptr;
    SaveGameInMatch(m_state);
    return game_menu_item(GM_STATUS, STATUS_LINE_1)->text;
  }

  // The saves in the user folder (the save also writes the sides' file).
  std::vector<std::string> saves() const {
    std::vector<std::string> out;
    // The sides' file lands in the same folder, so only names ending in .gam are kept. The size
    // test also leaves out a name that is nothing but ".gam".
    for (const std::string& name : list_host_folder(m_folder.host()))
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".gam") == 0) out.push_back(name);
    return out;
  }

  test_support::ScopedUserFolder m_folder;
  int32_t m_keptSkill = 0;
};

// An empty folder lists every row as SAVE_EMPTY_NAME. Saving into row 0 creates sg001, which then
// takes that row. Reading it back gives a save marked as in-match that holds the score set
// beforehand.
TEST_F(InMatchSave, AnEmptySlotTakesANewSaveThatIsListedAndLoadsWhole) {
  std::vector<std::string> empty(SAVE_GAME_ROWS, SAVE_EMPTY_NAME);
  EXPECT_EQ(rows(), empty);
  // 87 marks the live g, so the read-back shows the save holds this state and not a default one.
  g.game_score[0] = 87;
  EXPECT_EQ(save_into_row(0), "Game Saved");
  std::vector<std::string> listed = empty;
  listed[0] = "sg001";
  EXPECT_EQ(rows(), listed);
  SaveGameHeader header;
  GameState state;
  MatchSoundState sound;
  bool in_match = false;
  // read_save_file fills the header, game state and sound state, and sets in_match for a save
  // written during a match.
  ASSERT_EQ(read_save_file(file("sg001").c_str(), &header, &state, &sound, &in_match), SAVE_OK);
  EXPECT_TRUE(in_match);
  EXPECT_EQ(state.game_score[0], 87);
}

// A copy of sg001 named mysave is listed first. Under an 8192-byte file size limit, both
// overwrites fail and leave mysave and sg001 byte for byte as they were, with no extra .gam file.
// Without the limit, overwriting mysave writes sg002 and removes mysave.
TEST_F(InMatchSave, AFailedSaveLeavesTheSaveItWasToReplaceWhole) {
  ASSERT_EQ(save_into_row(0), "Game Saved");
  // A save of the player's own name, which an overwrite replaces by a new file.
  ASSERT_TRUE(test_support::write_host_file(file("mysave"), read_host_file(file("sg001"))));
  const std::string before = read_host_file(file("mysave"));
  const std::string first = read_host_file(file("sg001"));
  ASSERT_EQ(rows()[0], "mysave");
  // 201 differs from the score stored in sg001, so any save written here would not match the kept
  // bytes.
  g.game_score[0] = 201;
  {
    // The limit lasts only to the end of this block, so the final overwrite runs without it.
    const test_support::ScopedFileSizeLimit full_disk(8192);
    EXPECT_EQ(overwrite_row(0), "Save Failed");
    // rows lists the folder again; row 1 has to be sg001 for the second overwrite to aim at it.
    ASSERT_EQ(rows()[1], "sg001");
    EXPECT_EQ(overwrite_row(1), "Save Failed");
  }
  EXPECT_EQ(read_host_file(file("mysave")), before);
  EXPECT_EQ(read_host_file(file("sg001")), first);
  // After both failures only the two original files remain, with no partial or extra save left
  // behind.
  EXPECT_EQ(saves(), (std::vector<std::string>{"mysave.gam", "sg001.gam"}));

  ASSERT_EQ(rows()[0], "mysave");
  // With the limit gone, the same overwrite succeeds. The new file takes the next sg number and
  // replaces mysave, while sg001 stays.
  EXPECT_EQ(overwrite_row(0), "Game Saved");
  EXPECT_EQ(saves(), (std::vector<std::string>{"sg001.gam", "sg002.gam"}))
      << "the named save gave way to the new one once it was written";
}

} // namespace handlers_test
