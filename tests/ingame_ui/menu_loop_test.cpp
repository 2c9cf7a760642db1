// The modal menu loop on the offscreen device with the match assets loaded
// and keys scripted frame by frame: the time-out and its restart, the fade
// after a close, AUTOPLAY's immediate return, Escape backing out one level a
// press, a demonstration match left on any key, the program's quit, the
// prompts a watched match answers by waiting, the save flow through its
// menus, BOWL OTHER SIDE, and the menu drawn over the frozen picture of a
// ground.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/fe_settings.h"
#include "match/flow/match_assets.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "match/teams_file.h"
#include "tests/ingame_ui/menu_keys.h"
#include "tests/support/d3d_device.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace loop_test {

using namespace menu_test;

// A key held from a frame of the loop for some frames.
struct ScriptKey {
  int frame;
  int vk;
  int hold = 2;
};

// What the frame handler sees and does: one for the running test.
struct Script {
  std::vector<ScriptKey> keys;
  HWND window = nullptr;
  InGameMenuState* state = nullptr;
  int frame = 0;
  int draws = 0;
  std::vector<std::string> shown; // the menu's title on each frame
  test_support::CTestDevice* device = nullptr;
  std::vector<int> snapshot_frames; // the picture read back at the end of these frames
  std::vector<std::vector<uint32_t>> snapshots;
  std::vector<void (*)(int frame)> actions; // run every frame
};
Script g_script;

void script_frame(uintptr_t) {
  Script& s = g_script;
  ++s.frame;
  for (const ScriptKey& k : s.keys) {
    if (k.frame == s.frame) platform_push_key(s.window, k.vk, true);
    if (k.frame + k.hold == s.frame) platform_push_key(s.window, k.vk, false);
  }
  if (s.state != nullptr && s.state->menu != nullptr) s.shown.emplace_back(s.state->menu->title);
  for (void (*const action)(int) : s.actions) action(s.frame);
  for (const int at : s.snapshot_frames)
    if (at == s.frame && s.device != nullptr) s.snapshots.push_back(s.device->Pixels());
}
void count_draw(uintptr_t) { ++g_script.draws; }

// Scripts a menu: its frames and draws counted.
void watch(InGameMenu* const menu) {
  AddInGameMenuCallback(menu, script_frame, 0, MENU_EVENT_FRAME);
  AddInGameMenuCallback(menu, count_draw, 0, MENU_EVENT_DRAWN);
}

class MenuLoop : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    ASSERT_TRUE(m_device.Open(640, 480));
    *Global::GetDevicePtr() = m_device.device;
    Global::SetD3D(m_device.d3d);
    g_PresentParams = m_device.params;
    std::strcpy(RootPath, ".\\");
    Global::SetHwnd(m_device.window);
    SetAppActive(1);
    drain_messages();
    m_res = {FE_SETTINGS.reswidth, FE_SETTINGS.resheight};
    FE_SETTINGS.reswidth = 640;
    FE_SETTINGS.resheight = 480;
    m_keptG = g;
    std::memcpy(m_keptTeams, team_table, sizeof team_table);
    m_keptPlayMode = play_mode;
    ASSERT_TRUE(test_support::load_shipped_teams());
    test_support::make_test_sides(test_support::T1, test_support::T2);
    test_support::start_fresh_innings(test_support::T1, test_support::T2, 50);
    copy_team_headers_to_g();
    play_mode = PLAY_HUMAN;
    LoadGameAssets(theGAME());
    m_state = theGAME()->options.menu_state;
    ASSERT_NE(m_state, nullptr);
    // The menu buttons on the default keys, whatever Control.inf says.
    for (const int pad : {0, 1})
      for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
        theGAME()->engine.pads->m_pManager->GetPad(pad)->setMap(entry, kKeyboardDefaultMap[entry]);
    theGAME()->side_controllers = {-1, 0}; // pad 0 bowls
    g_script = Script{};
    g_script.window = m_device.window;
    g_script.state = m_state;
    g_script.device = &m_device;
    for (int id = 0; id < GM_COUNT; ++id) watch(game_menu(static_cast<GameMenuId>(id)));
    menu_pad = MENU_PAD_NONE;
  }
  void TearDown() override {
    UnloadGameAssets(theGAME());
    g_script = Script{};
    menu_pad = MENU_PAD_NONE;
    g = m_keptG;
    std::memcpy(team_table, m_keptTeams, sizeof team_table);
    play_mode = m_keptPlayMode;
    match_abort = 0;
    current_bowler = other_end_bowler = nullptr;
    theGAME()->side_controllers = {};
    FE_SETTINGS.reswidth = m_res.first;
    FE_SETTINGS.resheight = m_res.second;
    SetAppActive(0);
    Global::SetHwnd(nullptr);
    g_PresentParams = {};
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
    m_device.Close();
    platform_reset_input();
  }

  test_support::ScopedWorkingFolder m_cwd{WENDMOOR_DATA_DIR};
  test_support::CTestDevice m_device;
  InGameMenuState* m_state = nullptr;
  std::pair<int16_t, int16_t> m_res;
  GameState m_keptG;
  TeamRecord m_keptTeams[TEAM_COUNT];
  uint16_t m_keptPlayMode = 0;
};

TEST_F(MenuLoop, AWatchedMatchsMenusCloseAfter253FramesWithoutAButton) {
  struct Case {
    const char* what;
    int (*open)(InGameMenuState*, GameObject*);
    uint16_t mode;
    int result;
  } const cases[] = {
      {"END OF OVERS in a watched match", OpenEndOfOverMenu, PLAY_WATCHED, MENU_RESULT_TIMED_OUT},
      {"TAKE A NEW BALL ? takes the new ball",
       [](InGameMenuState*, GameObject* game) { return OpenNewBallMenu(game); }, PLAY_WATCHED,
       MENU_RESULT_CLOSED},
      {"ENFORCE FOLLOW ON ? enforces it",
       [](InGameMenuState*, GameObject* game) { return OpenFollowOnMenu(game); }, PLAY_WATCHED,
       MENU_RESULT_CLOSED},
      {"a message closes by itself even when a person plays",
       [](InGameMenuState*, GameObject* game) {
         return ShowGameMessageMenu(game, "NEW BALL TAKEN", "", "X");
       },
       PLAY_HUMAN, MENU_RESULT_CLOSED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play_mode = c.mode;
    g.ball_age = 80;
    g.follow_on = 0;
    g_script.frame = 0;
    EXPECT_EQ(c.open(m_state, theGAME()), c.result);
    EXPECT_EQ(g_script.frame, MENU_TIMEOUT_FRAMES);
    EXPECT_EQ(menu_pad, MENU_PAD_NONE);
  }
  EXPECT_EQ(g.ball_age, 80) << "only the new-ball prompt's time-out takes the new ball";
  EXPECT_EQ(g.follow_on, 0) << "only the follow-on prompt's time-out enforces it";
  play_mode = PLAY_WATCHED;
  g_script.frame = 0;
  EXPECT_EQ(OpenNewBallMenu(theGAME()), MENU_RESULT_CLOSED);
  EXPECT_EQ(g.ball_age, 0);
  EXPECT_EQ(OpenFollowOnMenu(theGAME()), MENU_RESULT_CLOSED);
  EXPECT_EQ(g.follow_on, 1);
}

TEST_F(MenuLoop, AMenuButtonRestartsTheTimeOut) {
  play_mode = PLAY_WATCHED;
  g_script.keys = {{100, KEY_DOWN}};
  EXPECT_EQ(OpenEndOfOverMenu(m_state, theGAME()), MENU_RESULT_TIMED_OUT);
  EXPECT_EQ(g_script.frame, 101 + MENU_TIMEOUT_FRAMES - 1) << "253 more frames from the press";
}

TEST_F(MenuLoop, BackOnMainMenuClosesItAfterTenFadeDraws) {
  g_script.keys = {{15, KEY_BACK}};
  EXPECT_EQ(OpenPauseMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  EXPECT_EQ(g_script.draws, 16 + MENU_FADE_DRAWS - 1) << "the press is read on frame 16, then ten draws";
  EXPECT_EQ(menu_pad, MENU_PAD_NONE);
  EXPECT_EQ(theGAME()->hud.mode, 1) << "back to the match's HUD";
}

// One press of Escape is one level back, however long it is held: a press
// held for a tenth of a second must not throw the player out of every menu.
TEST_F(MenuLoop, EachPressOfEscapeBacksOutOneLevel) {
  // CAMERA ANGLE, then its BATTING; Escape held 100 frames, then pressed twice.
  g_script.keys = {{12, KEY_DOWN},       {16, KEY_ACCEPT}, {20, KEY_ACCEPT},
                   {24, VK_ESCAPE, 100}, {130, VK_ESCAPE}, {140, VK_ESCAPE}};
  EXPECT_EQ(OpenPauseMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  const std::vector<std::string>& shown = g_script.shown;
  ASSERT_GE(shown.size(), 141u);
  EXPECT_EQ(shown[16], "CAMERA ANGLE") << "entered on frame 17";
  EXPECT_EQ(shown[20], "BATTING");
  EXPECT_EQ(shown[24], "CAMERA ANGLE") << "the press read on frame 25";
  EXPECT_EQ(shown[129], "CAMERA ANGLE") << "held for 100 frames, still one level";
  EXPECT_EQ(shown[130], "MAIN MENU") << "the second press";
  EXPECT_EQ(g_script.draws, 141 + MENU_FADE_DRAWS - 1) << "the third closes MAIN MENU with the fade";
}

// A player checks the card at the end of an over or an innings and comes back
// with Escape, a press of six frames a level: the menu he left is still there
// to choose from (leaving it would start the next over or innings unasked).
TEST_F(MenuLoop, EscapeFromTheCardComesBackToTheEndOfAnOverOrAnInnings) {
  struct Case {
    const char* title;
    int (*open)(InGameMenuState*, GameObject*);
  } const cases[] = {
      {"END OF OVER", OpenEndOfOverMenu},
      {"END OF INNINGS",
       [](InGameMenuState* state, GameObject* game) {
         return OpenEndOfInningsMenu(state, game, "END OF INNINGS");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    g_script.frame = 0;
    g_script.shown.clear();
    g_script.actions = {[](const int frame) {
      if (frame == 11) SetInGameMenuSelection(game_menu(GM_END_OF_OVERS), EOO_STATISTICS);
    }};
    // STATISTICS, its SCORECARD, Escape twice, then the highlighted CONTINUE.
    g_script.keys = {
        {12, KEY_ACCEPT}, {16, KEY_ACCEPT}, {20, VK_ESCAPE, 6}, {36, VK_ESCAPE, 6}, {52, KEY_ACCEPT}};
    EXPECT_EQ(c.open(m_state, theGAME()), MENU_RESULT_CLOSED);
    std::vector<std::string> visited;
    for (const std::string& title : g_script.shown)
      if (visited.empty() || visited.back() != title) visited.push_back(title);
    EXPECT_EQ(visited, (std::vector<std::string>{c.title, "STATISTICS", "SCORECARD", "STATISTICS", c.title}));
    ASSERT_GE(g_script.shown.size(), 52u);
    EXPECT_EQ(g_script.shown[50], c.title) << "still up after both presses";
  }
}

// The match loop asks for the pause menu while Escape is down: the press that
// closed a menu, still held after the fade, must not open one again.
TEST_F(MenuLoop, ThePressOfEscapeThatClosesAMenuDoesNotOpenOneAgain) {
  g_script.keys = {{15, VK_ESCAPE, 1000}}; // held long past the close
  EXPECT_EQ(OpenPauseMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  EXPECT_EQ(g_script.draws, 16 + MENU_FADE_DRAWS - 1) << "closed by the press";
  ASSERT_NE(GetKeyState(VK_ESCAPE) & 0x8000, 0) << "and still held";
  EXPECT_EQ(CheckPauseKey(), 0);
  set_key(m_device.window, VK_ESCAPE, false);
  EXPECT_EQ(CheckPauseKey(), 0);
  set_key(m_device.window, VK_ESCAPE, true);
  EXPECT_EQ(CheckPauseKey(), 1) << "a new press asks for the menu";
  set_key(m_device.window, VK_ESCAPE, false);
}

// The Escape that asked for the menu is still down as it opens: read as
// back, it would close the menu as soon as the fade-in ends.
TEST_F(MenuLoop, TheEscapeThatOpenedAMenuIsNotBackUntilItIsLetGo) {
  set_key(m_device.window, VK_ESCAPE, true);
  g_script.actions = {[](const int frame) {
    if (frame == 30) platform_push_key(g_script.window, VK_ESCAPE, false);
  }};
  g_script.keys = {{40, VK_ESCAPE}};
  EXPECT_EQ(OpenPauseMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  const std::vector<std::string>& shown = g_script.shown;
  ASSERT_GE(shown.size(), 40u);
  EXPECT_EQ(shown[29], "MAIN MENU") << "held through the fade and beyond";
  EXPECT_EQ(g_script.draws, 41 + MENU_FADE_DRAWS - 1) << "the next press closes it";
}

TEST_F(MenuLoop, TheFirstFrameOfAMenuHighlightsItsFirstChoice) {
  // Nothing is recorded, so ACTION REPLAY is grey and down passes it (and the blank DECLARE).
  g_script.actions = {[](const int frame) {
    const InGameMenu* const m = g_script.state->menu;
    if (frame == 1) {
      EXPECT_EQ(m->selected, MAIN_RETURN);
    }
    if (frame == 13) {
      EXPECT_EQ(m->selected, MAIN_CAMERA);
    }
    if (frame == 17) {
      EXPECT_EQ(m->selected, MAIN_FIELD_EDITOR);
    }
  }};
  g_script.keys = {{12, KEY_DOWN}, {16, KEY_DOWN}, {20, KEY_BACK}};
  EXPECT_EQ(OpenPauseMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  const InGameMenu* const main = game_menu(GM_MAIN_MENU);
  EXPECT_FALSE(main->items[MAIN_REPLAY]->selectable);
  EXPECT_STREQ(main->items[MAIN_FIELD_EDITOR]->text, "FIELD EDITOR") << "the fielding side's menu";
  EXPECT_TRUE(main->items[MAIN_BOWL_OTHER_SIDE]->selectable);
  EXPECT_STREQ(main->items[MAIN_DECLARE]->text, "");
  EXPECT_EQ(main->items[MAIN_QUIT]->row, 9);
  EXPECT_STREQ(main->subtitle,
               (std::string(team_name_short[g.team1]) + " vs " + team_name_short[g.team2]).c_str());
}

// ---- The loop's exits on a menu of the test's own ----------------------------------------------

void autoplay_choice(const uintptr_t word) {
  InGameMenuState* const state = reinterpret_cast<InGameMenuState*>(word);
  state->keep_running = 0;
  state->draw_scene = 0;
  state->result = MENU_RESULT_AUTOPLAY;
}

TEST_F(MenuLoop, AClosingHandlerFadesOutButAutoplayLeavesAtOnce) {
  InGameMenu* const menu = CreateInGameMenu("OWN", "");
  InGameMenuItem* const close = CreateInGameMenuItem("CLOSE");
  InGameMenuItem* const autoplay = CreateInGameMenuItem("AUTOPLAY");
  AddInGameMenuItem(menu, close);
  AddInGameMenuItem(menu, autoplay);
  AddInGameMenuItemCallback(
      close, [](const uintptr_t w) { CloseGameMenu(reinterpret_cast<InGameMenuState*>(w)); },
      reinterpret_cast<uintptr_t>(m_state), ITEM_EVENT_ACCEPT);
  AddInGameMenuItemCallback(autoplay, autoplay_choice, reinterpret_cast<uintptr_t>(m_state),
                            ITEM_EVENT_ACCEPT);
  watch(menu);
  struct Case {
    std::vector<ScriptKey> keys;
    int result, draws, graph_shown;
  } const cases[] = {
      {{{12, KEY_ACCEPT}}, MENU_RESULT_CLOSED, 13 + MENU_FADE_DRAWS - 1, 0},
      {{{12, KEY_DOWN}, {16, KEY_ACCEPT}}, MENU_RESULT_AUTOPLAY, 17, 1},
  };
  for (const Case& c : cases) {
    g_script.keys = c.keys;
    g_script.frame = g_script.draws = 0;
    *m_state = {menu, 1, nullptr, 0, 1};
    theGAME()->hud.graph_shown = 1;
    menu_pad = 0;
    EXPECT_EQ(RunGameMenu(m_state, theGAME(), 0), c.result);
    EXPECT_EQ(g_script.draws, c.draws);
    EXPECT_EQ(theGAME()->hud.graph_shown, c.graph_shown) << "AUTOPLAY's exit leaves the graph fields";
    EXPECT_EQ(menu_pad, MENU_PAD_NONE);
  }
  DestroyInGameMenu(menu);
  DestroyInGameMenuItem(close);
  DestroyInGameMenuItem(autoplay);
}

TEST_F(MenuLoop, ADemonstrationMatchIsLeftOnAnyKey) {
  g.demo_mode = 1;
  g_script.keys = {{5, 'S'}}; // a key of no menu button
  EXPECT_EQ(OpenGamePausedMenu(m_state, theGAME()), MENU_RESULT_QUIT);
  EXPECT_EQ(match_abort, 1);
  EXPECT_EQ(g_script.frame, 5) << "left on the next frame";
  EXPECT_EQ(paused_menu_open, 0);
}

// The program's quit ends the menu before another frame and the match with it;
// the message stays queued for the front-end loop.
TEST_F(MenuLoop, AQuitMessageEndsTheMenuAndTheMatchAndWaitsForTheFrontEnd) {
  g_script.actions = {[](const int frame) {
    if (frame == 5) PostQuitMessage(4);
  }};
  EXPECT_EQ(OpenPauseMenu(m_state, theGAME()), MENU_RESULT_QUIT);
  EXPECT_EQ(match_abort, MATCH_ABORT_QUIT);
  EXPECT_EQ(g_script.frame, 5) << "no frame after the quit";
  EXPECT_EQ(menu_pad, MENU_PAD_NONE);
  MSG msg = {};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM{4});
}

TEST_F(MenuLoop, ChangeBowlerRunsNoMenuForAMatchBeingLeft) {
  match_abort = 1;
  EXPECT_EQ(OpenChangeBowlerMenu(m_state, theGAME()), MENU_RESULT_QUIT);
  EXPECT_EQ(g_script.frame, 0);
}

TEST_F(MenuLoop, EndOfOversSavesTheMatchThroughItsMenus) {
  const test_support::ScopedUserFolder folder;
  // SAVE GAME, its first row ("- Empty -"), STATUS's OK, then CONTINUE.
  g_script.keys = {{12, KEY_DOWN}, {16, KEY_ACCEPT}, {20, KEY_ACCEPT}, {26, KEY_ACCEPT}, {30, KEY_ACCEPT}};
  EXPECT_EQ(OpenEndOfOverMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  std::vector<std::string> visited;
  for (const std::string& title : g_script.shown)
    if (visited.empty() || visited.back() != title) visited.push_back(title);
  EXPECT_EQ(visited,
            (std::vector<std::string>{"END OF OVER", "SAVE GAME", "SAVING...", "STATUS", "END OF OVER"}));
  EXPECT_STREQ(game_menu_item(GM_STATUS, STATUS_LINE_1)->text, "Game Saved");
  bool ok = false;
  test_support::read_host_file(folder.at("sg001.gam"), &ok);
  EXPECT_TRUE(ok);
}

TEST_F(MenuLoop, EndOfOversIsTitledByTheTimeOfDay) {
  struct Case {
    int overs;
    int hours, minutes;
    const char* title;
    const char* break_line; // the third information line when there is one
  } const cases[] = {
      {65535, 12, 59, "END OF OVER", nullptr},
      {65535, 13, 0, "END OF SESSION - LUNCH", "LUNCH"},
      {65535, 13, 40, "END OF SESSION - LUNCH", "LUNCH"},
      {65535, 13, 41, "END OF OVER", nullptr},
      {65535, 15, 40, "END OF SESSION - TEA", "TEA"},
      {65535, 16, 0, "END OF SESSION - TEA", "TEA"},
      {65535, 18, 0, "END OF OVER", nullptr},
      {65535, 18, 1, "CLOSE OF PLAY", "CLOSE OF PLAY"},
      {50, 13, 20, "END OF OVER", nullptr},
  };
  theGAME()->side_controllers = {0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    g.time_of_day = time_of_day_at(c.hours, c.minutes);
    g_script.keys = {{12, KEY_ACCEPT}}; // CONTINUE
    g_script.frame = 0;
    EXPECT_EQ(OpenEndOfOverMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
    InGameMenu* const menu = game_menu(GM_END_OF_OVERS);
    EXPECT_STREQ(menu->title, c.title);
    const char* const third = menu->items[EOO_INFO_FIRST + 2]->text;
    if (c.break_line != nullptr)
      EXPECT_STREQ(third, c.break_line);
    else
      EXPECT_STRNE(third, "LUNCH");
    EXPECT_EQ(menu->items[EOO_DECLARE]->selectable != 0, c.overs == 65535)
        << "a side declares in a Test only";
    EXPECT_EQ(menu->items[EOO_QUIT]->row, c.overs == 65535 ? 7 : 6);
  }
}

TEST_F(MenuLoop, TheMatchSummaryShowsATotalOnlyForASideThatBattedTwice) {
  constexpr int16_t NOT_BATTED = -1;
  struct Case {
    const char* what;
    int overs;
    int16_t scores[4];
    bool totals; // rows 2 and 3 carry the two sides' match totals
  } const cases[] = {
      {"a one-day match", 50, {251, 223, NOT_BATTED, NOT_BATTED}, false},
      {"a Test played out", 65535, {320, 280, 190, 150}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    g.num_innings = static_cast<int16_t>(c.overs == 65535 ? 4 : 2);
    g.game_inning = static_cast<int16_t>(c.overs == 65535 ? 3 : 1);
    std::memcpy(g.game_score, c.scores, sizeof g.game_score);
    g_script.keys = {{12, KEY_ACCEPT}}; // CONTINUE
    g_script.frame = 0;
    EXPECT_EQ(OpenMatchSummaryMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
    InGameMenu* const menu = game_menu(GM_MATCH_SUMMARY);
    EXPECT_STRNE(menu->items[SUMMARY_LINE_FIRST + 1]->text, "") << "the ground's line";
    for (const int row : {2, 3}) {
      const char* const text = menu->items[SUMMARY_LINE_FIRST + row]->text;
      if (c.totals)
        EXPECT_NE(std::strstr(text, " and "), nullptr) << "row " << row << ": " << text;
      else
        EXPECT_STREQ(text, "") << "row " << row << " repeats the line before it";
    }
  }
}

TEST_F(MenuLoop, BowlOtherSideTwiceBringsTheBowlerAndNonStrikerBack) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  current_bowler = &g.bowling_card[0][9];
  GameObject* const game = theGAME();
  struct Seen {
    int32_t arm, side;
    uint32_t mirror;
    D3DXVECTOR4 non_striker;
    int32_t ball_state;
  };
  const auto seen = [game] {
    const CObject* const non_striker = cobject_raw(INDEX_BATSMAN_2);
    return Seen{game->bowler.arm, game->bowler.arm_override, game->bowler.mirror,
                non_striker->ac != nullptr ? non_striker->ac->first->position : D3DXVECTOR4(),
                static_cast<int32_t>(game->ball.state & 0xF)};
  };
  const int32_t side = game->bowler.arm_override;
  BowlOtherSide();
  const Seen first = seen();
  BowlOtherSide();
  const Seen second = seen();
  BowlOtherSide();
  const Seen third = seen();
  EXPECT_EQ(second.side, side);
  EXPECT_NE(first.side, second.side);
  EXPECT_NE(first.arm, second.arm);
  EXPECT_EQ(first.arm, third.arm);
  EXPECT_EQ(first.mirror, third.mirror);
  EXPECT_NE(first.non_striker.x, second.non_striker.x) << "the non-striker crosses to the other side";
  EXPECT_FLOAT_EQ(first.non_striker.x, third.non_striker.x);
  EXPECT_EQ(third.ball_state, 4) << "the ball is in the bowler's hand";
  const CObject* const ball = cobject_raw(INDEX_BALL);
  EXPECT_NEAR(game->ball.pos.x * 100.0f, ball->position.x, 0.01f);
  EXPECT_NEAR(game->ball.pos.z * 100.0f, ball->position.z, 0.01f);
  EXPECT_EQ(cobject_raw(INDEX_BOWLER)->ac->state & AC_PAUSE, AC_PAUSE)
      << "he waits, paused, while the menu is open";
}

// ---- The picture ----------------------------------------------------------------------------------

TEST_F(MenuLoop, TheMenuIsDrawnOverTheFrozenPictureOfTheGround) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  engine_default_states(); // as the match's device reset leaves them
  const int sky_flag = get_object_animate_flag(INDEX_SKY);
  set_object_animate_flag(INDEX_SKY, 1); // as the match loop shows it
  // The menu hidden from frame 1 to frame 6 (the frozen scene alone), then
  // faded in again and read back whole at frame 30.
  g_script.actions = {[](const int frame) {
    HudOverlay& hud = theGAME()->hud;
    if (frame == 1) hud.menu_fade_level = hud.menu_fade_step = 0;
    if (frame == 7) hud.menu_fade_step = MENU_FADE_STEP;
  }};
  g_script.snapshot_frames = {6, 30};
  g_script.keys = {{32, KEY_ACCEPT}}; // CONTINUE
  ASSERT_EQ(OpenEndOfOverMenu(m_state, theGAME()), MENU_RESULT_CLOSED);
  set_object_animate_flag(INDEX_SKY, sky_flag);
  ASSERT_EQ(g_script.snapshots.size(), 2u);
  const std::vector<uint32_t>& scene = g_script.snapshots[0];
  const std::vector<uint32_t>& menu = g_script.snapshots[1];
  // END OF OVERS covers cells 3..16 across and 2..10 down: pixels 96..544, 64..352.
  int lit = 0, outside = 0, same_outside = 0, inside = 0, changed_inside = 0;
  for (UINT y = 4; y < 480; y += 8) {
    for (UINT x = 4; x < 640; x += 8) {
      const uint32_t a = scene[y * 640 + x] & 0xFFFFFF, b = menu[y * 640 + x] & 0xFFFFFF;
      const bool in_panel = x >= 128 && x < 512 && y >= 112 && y < 320;
      const bool clear_of_panel = x < 80 || x >= 580 || y < 48 || y >= 400;
      if (clear_of_panel) {
        ++outside;
        lit += a != 0 ? 1 : 0;
        same_outside += test_support::colours_near(a, b, 8) ? 1 : 0;
      } else if (in_panel) {
        ++inside;
        changed_inside += test_support::colours_near(a, b, 8) ? 0 : 1;
      }
    }
  }
  EXPECT_GT(lit, outside * 9 / 10) << "the ground is drawn behind the menu";
  EXPECT_GT(same_outside, outside * 9 / 10) << "the picture stands still around the panel";
  EXPECT_GT(changed_inside, inside * 9 / 10) << "the panel covers the picture";
}

} // namespace loop_test
