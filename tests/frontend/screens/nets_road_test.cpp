// The road to the practice nets as a player takes it: the whole program runs
// on the offscreen device, a script clicks from the main menu through GAME
// MODES to the nets' set-up page, puts pad 0 under the batting picture and
// presses START; in the nets it bats with the default keys, opens the
// practice menu with Escape, changes the bowler's type and arm and the
// roles, bowls (with the pace meter up: the switch shows), and leaves
// through QUIT PRACTICE ? back to the set-up page.
// Other runs close the program in the middle of the nets, as a player does
// with the window's close button, Alt+F4 or the desktop's quit.
// The script lives in the clocks and in the nets' ticks and the menu's
// frames: no wall-clock time passes for it.
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "app/winmain.h"
#include "frontend/fe_actions.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"
#include "frontend/screens/practice_nets.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/flow/match_loop.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/win32.h"
#include "platform/win32_time.h"
#include "platform/window_internal.h"

#include "tests/support/d3d_device.h"
#include "tests/support/default_keys.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_files.h"
#include "tests/support/user_folder_env.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace nets_road_test {

namespace keys = test_support::default_keys;

enum class Part { Body, LeftArrow };

struct Click {
  const char* page;
  const char* action; // null: the item of index `item`
  int item;
  Part part;
};

const Click CLICKS[] = {
    {"MAINMENU", "MainMenuToGameModes", 0, Part::Body},
    {"GAMEMODES", "GoToPracticeNets", 0, Part::Body},
    {"PRACTICENETS", nullptr, CMSPracticeNets::ICON_1, Part::LeftArrow},
    {"PRACTICENETS", "PracticeNetsStart", 0, Part::Body},
};
constexpr size_t CLICK_COUNT = std::size(CLICKS);

// What the practice menu is asked to do, one accepted row at a time.
struct Goal {
  GameMenuId menu;
  int row;
};
const Goal FIRST_VISIT[] = {
    {GM_PRACTICE_MENU, PRACTICE_BOWLER_TYPE},  {GM_PRACTICE_TYPE, NETS_TYPE_LEG_SPIN},
    {GM_PRACTICE_TYPE, NETS_TYPE_BACK},        {GM_PRACTICE_MENU, PRACTICE_BOWLER_ARM},
    {GM_PRACTICE_ARM, NETS_ARM_LEFT},          {GM_PRACTICE_ARM, NETS_ARM_BACK},
    {GM_PRACTICE_MENU, PRACTICE_SWITCH_ROLES}, {GM_PRACTICE_MENU, PRACTICE_RETURN},
};
const Goal SECOND_VISIT[] = {{GM_PRACTICE_MENU, PRACTICE_QUIT}, {GM_PRACTICE_QUIT, 1}};

constexpr int DELIVERIES_EACH_WAY = 2;
constexpr int NETS_PATIENCE_TICKS = 4000; // nearly three virtual minutes in the nets
constexpr DWORD PAGE_PATIENCE_MS = 600000;

// When a run closes the program from the nets.
enum class QuitIn { Never, Play, Menu };

// How the player closes it.
using CloseProgram = void (*)();
void close_button() { platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE); }
void alt_f4() {
  platform_push_key(g_hWnd, VK_MENU, true);
  platform_push_key(g_hWnd, VK_F4, true);
}
void desktop_quit() { platform_push_quit(); }

struct Road {
  DWORD now = 0;
  DWORD next_at = 0;
  DWORD started_at = 0;
  DWORD page_since = 0;
  size_t click = 0;
  int phase = 0; // of a click: 0 waiting for the page, 1 pointer moved, 2 button down
  bool gave_up = false;
  std::string stuck;
  bool hooked = false; // the practice menus carry the script's frame event

  // The nets.
  int ticks = 0;
  int visits = 0;          // practice menus opened
  int batted = 0;          // deliveries faced, then called off
  int bowled = 0;          // deliveries bowled by the person
  int metered = 0;         // ...with the pace meter shown
  bool meter_seen = false; // in the delivery being bowled
  int pending_up = 0;      // a key to let go of at release_at
  int release_at = 0;      // tick or frame
  int next_press_at = 0;   // tick of the next press while bowling
  bool delivered = false;  // the ball of this delivery has moved
  bool escaped = false;
  int bowler_after_menu = -1;
  int picture_after_menu = -1;
  int32_t batting_after_menu = 99, bowling_after_menu = 99;
  int banner_after_switch = 0;

  // The menu.
  const Goal* goals = nullptr;
  size_t goal_count = 0;
  size_t goal = 0;
  int frame = 0;
  int menu_wait_until = 0;

  bool nets_left = false; // the nets ran and handed back to the front end
  QuitIn quit_in = QuitIn::Never;
  CloseProgram close = nullptr;
  bool closed = false;   // the program was told to close from the nets
  int skill_before = -1; // the skill level as START was pressed
  std::vector<std::string> pages;
};
Road* g_road = nullptr;

void give_up(Road& road, const std::string& why) {
  if (road.gave_up) return;
  road.gave_up = true;
  road.stuck = why;
  platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE);
}

void key(const int vk, const bool down) { platform_push_key(g_hWnd, vk, down); }

int entry_of_bowler() {
  return current_bowler != nullptr ? static_cast<int>(current_bowler - &g.bowling_card[0][0]) : -1;
}

// ---- The practice menu's frames.
void menu_frame(uintptr_t) {
  Road& road = *g_road;
  ++road.frame;
  if (road.pending_up != 0 && road.frame >= road.release_at) {
    key(road.pending_up, false);
    road.pending_up = 0;
    road.menu_wait_until = road.frame + 3;
    return;
  }
  if (road.pending_up != 0 || road.frame < road.menu_wait_until) return;
  if (road.goal >= road.goal_count) return;
  if (road.frame > 5000) {
    give_up(road, "the practice menu never reached its goal " + std::to_string(road.goal));
    return;
  }
  const InGameMenuState* const state = theGAME()->options.practice_menu;
  if (road.quit_in == QuitIn::Menu) {
    if (!road.closed && state != nullptr && state->menu == game_menu(GM_PRACTICE_MENU)) {
      road.closed = true;
      road.close();
    }
    return;
  }
  const Goal& goal = road.goals[road.goal];
  const InGameMenu* const want = game_menu(goal.menu);
  if (state == nullptr || state->menu != want) return; // on its way there
  int vk = keys::KEY_X;
  if (want->selected < goal.row) vk = keys::KEY_DOWN;
  if (want->selected > goal.row) vk = keys::KEY_UP;
  if (vk == keys::KEY_X) {
    ++road.goal;
    if (goal.menu == GM_PRACTICE_MENU && goal.row == PRACTICE_RETURN) {
      // What the visit changed, as the nets will play it.
      road.bowler_after_menu = entry_of_bowler();
      road.picture_after_menu = theGAME()->hud.practice_picture;
      road.batting_after_menu = theGAME()->side_controllers.batting_controller;
      road.bowling_after_menu = theGAME()->side_controllers.bowling_controller;
    }
  }
  key(vk, true);
  road.pending_up = vk;
  road.release_at = road.frame + 2;
  if (goal.menu == GM_PRACTICE_MENU && goal.row == PRACTICE_SWITCH_ROLES && vk == keys::KEY_X)
    road.banner_after_switch = 1;
}

void hook_menus(Road& road) {
  if (road.hooked || theGAME()->options.practice_menu == nullptr) return;
  for (int id = GM_PRACTICE_MENU; id < GM_TREE_COUNT; ++id)
    if (InGameMenu* const menu = game_menu(static_cast<GameMenuId>(id)))
      AddInGameMenuCallback(menu, menu_frame, 0, MENU_EVENT_FRAME);
  road.hooked = true;
}

void open_menu(Road& road, const Goal* const goals, const size_t count) {
  road.goals = goals;
  road.goal_count = count;
  road.goal = 0;
  road.frame = 0;
  road.menu_wait_until = 0;
  road.escaped = true;
  ++road.visits;
  key(VK_ESCAPE, true);
  road.pending_up = VK_ESCAPE;
  road.release_at = road.ticks + 1;
}

// A press of X: down now, up two ticks later.
void press_x(Road& road) {
  key(keys::KEY_X, true);
  road.pending_up = keys::KEY_X;
  road.release_at = road.ticks + 2;
}

// ---- The nets' ticks.
void nets_tick(GameObject*) {
  Road& road = *g_road;
  ++road.ticks;
  if (road.ticks > NETS_PATIENCE_TICKS) {
    give_up(road, "the nets ran out of patience: batted " + std::to_string(road.batted) + ", bowled " +
                      std::to_string(road.bowled));
    return;
  }
  if (road.pending_up != 0) {
    if (road.ticks >= road.release_at) {
      key(road.pending_up, false);
      road.pending_up = 0;
    }
    return;
  }
  const PracticeNetsState& nets = practice_state;
  const bool person_bats = theGAME()->side_controllers.batting_controller >= 0;
  if (road.closed) return;
  if (road.quit_in == QuitIn::Play && nets.ball_stepped == 1) {
    // The computer's ball is on its way.
    road.closed = true;
    road.close();
    return;
  }
  if (road.visits == 0) {
    if (road.batted >= DELIVERIES_EACH_WAY || road.quit_in == QuitIn::Menu) {
      open_menu(road, FIRST_VISIT, std::size(FIRST_VISIT));
      return;
    }
  } else if (road.visits == 1 && road.bowled >= DELIVERIES_EACH_WAY) {
    open_menu(road, SECOND_VISIT, std::size(SECOND_VISIT));
    return;
  } else if (road.visits == 2) {
    return;
  }
  if (!person_bats && theGAME()->hud.meter_alpha > 0) road.meter_seen = true;
  // The next ball, once the bowler has reacted to this one.
  if (nets.bowl_back_counter >= BOWL_BACK_READY) {
    press_x(road);
    road.delivered = false;
    if (person_bats) {
      ++road.batted;
    } else {
      ++road.bowled;
      road.metered += road.meter_seen ? 1 : 0;
    }
    road.meter_seen = false;
    return;
  }
  if (person_bats) {
    // X calls the computer's ball; once it is on its way, one stroke at it.
    if (nets.ball_stepped == 1) {
      if (road.delivered) return;
      road.delivered = true;
    } else if (road.ticks < road.next_press_at) {
      return;
    }
    press_x(road);
    road.next_press_at = road.ticks + 25;
    return;
  }
  // Bowling: X starts the run-up and lets the ball go.
  if (road.ticks >= road.next_press_at) {
    press_x(road);
    road.next_press_at = road.ticks + 12;
  }
}

long nets_clock() { return static_cast<long>(g_road->now += 10); }

// ---- The front end's clicks, in the program's clock.
CMenuItem* find_item(CMenuScreen* const page, const Click& click) {
  if (click.action == nullptr) return page->FindButton(click.item);
  const FEHandler handler = FindFECallback(click.action).handler;
  for (int i = 0; i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return page->GetButton(i);
  return nullptr;
}

bool page_ready(const char* const name) {
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsActive() || fe->IsTransitionRunning() || theGAME()->flow.nets != 0) return false;
  CMenuScreen* const page = fe->GetActiveScreen();
  return page != nullptr && std::string(page->GetName()) == name && fe->GetDialogMode() == FE_DIALOG_NONE;
}

DWORD road_clock() {
  Road& road = *g_road;
  road.now += 10;
  if (road.gave_up || g_hWnd == nullptr || !IsWindow(g_hWnd)) return road.now;
  if (!g_bStartupComplete) return road.now;
  hook_menus(road);
  if (CMenuScreen* const page = MenuMgr()->GetActiveScreen(); page != nullptr && theGAME()->flow.nets == 0)
    if (road.pages.empty() || road.pages.back() != page->GetName()) road.pages.emplace_back(page->GetName());
  if (road.started_at == 0) road.started_at = road.now + 2500;
  if (road.now < road.started_at || road.now < road.next_at) return road.now;

  if (road.click >= CLICK_COUNT) {
    // Back from the nets: the page stands as it was left, and the program is closed.
    if (road.visits == 2 && page_ready("PRACTICENETS")) {
      road.nets_left = true;
      platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE);
      road.click = CLICK_COUNT + 1;
    }
    return road.now;
  }
  const Click& click = CLICKS[road.click];
  if (road.phase == 0) {
    if (road.page_since == 0) road.page_since = road.now;
    if (!page_ready(click.page)) {
      if (road.now - road.page_since > PAGE_PATIENCE_MS)
        give_up(road, std::string("waits for ") + click.page);
      return road.now;
    }
    if (click.action != nullptr && std::string(click.action) == "PracticeNetsStart") {
      // A Test played before leaves unlimited overs: the nets must not keep its raised skill.
      g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
      road.skill_before = skill_level;
    }
    CMenuItem* const item = find_item(MenuMgr()->GetActiveScreen(), click);
    if (item == nullptr) {
      give_up(road, std::string("no item on ") + click.page);
      return road.now;
    }
    RECT rect = item->GetHitRect();
    if (click.part == Part::LeftArrow) {
      const RECT arrow = item->GetLeftArrowRect();
      rect = RECT{std::max(rect.left, arrow.left), std::max(rect.top, arrow.top),
                  std::min(rect.right, arrow.right), std::min(rect.bottom, arrow.bottom)};
    }
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    platform_push_mouse_motion(g_hWnd, x, y - 3, x - GetPointerX(), y - GetPointerY());
    road.phase = 1;
    road.next_at = road.now + 60;
  } else if (road.phase == 1) {
    platform_push_mouse_button(g_hWnd, 0, true, 0, 0);
    road.phase = 2;
    road.next_at = road.now + 40;
  } else {
    platform_push_mouse_button(g_hWnd, 0, false, 0, 0);
    road.phase = 0;
    road.page_since = 0;
    ++road.click;
    road.next_at = road.now + 100;
  }
  return road.now;
}

class NetsRoad : public ::testing::Test {
protected:
  void SetUp() override {
    fe_test::hand_over();
    platform_reset_input();
    m_folder = std::make_unique<test_support::ScratchFolder>("nets_road", true);
    for (const auto& entry : std::filesystem::directory_iterator(WENDMOOR_DATA_DIR)) {
      if (entry.path().filename() == "user.ini") continue;
      std::filesystem::create_symlink(entry.path(),
                                      std::filesystem::path(m_folder->path()) / entry.path().filename());
    }
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    ASSERT_TRUE(test_support::write_host_file("user.ini", "[Front End]\nPlayMovies = 0\n\n"));
    g_road = &m_road;
    g_netsPad1Side = g_netsPad2Side = 0;
    win32_time_set_source(road_clock);
    match_loop_clock = nets_clock;
    match_tick_observer = nets_tick;
  }
  void TearDown() override {
    if (g_hWnd != nullptr && IsWindow(g_hWnd)) test_support::close_test_window(g_hWnd);
    Global::SetHwnd(nullptr);
    win32_time_set_source(nullptr);
    match_loop_clock = nullptr;
    match_tick_observer = nullptr;
    g_road = nullptr;
    g_netsPad1Side = g_netsPad2Side = 0;
    match_abort = 0; // a program quit from the nets ends its process; the next run here starts afresh
    m_cwd.reset();
    m_folder.reset();
    platform_reset_input();
  }

  Road m_road;
  test_support::ScopedUserFolder m_user;
  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
};

TEST_F(NetsRoad, APlayerBatsAndBowlsInTheNetsChangesTheBowlerAndComesBackToTheSetUpPage) {
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
  EXPECT_FALSE(m_road.gave_up) << m_road.stuck;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_road.batted, DELIVERIES_EACH_WAY) << "deliveries faced";
  EXPECT_EQ(m_road.bowled, DELIVERIES_EACH_WAY) << "deliveries bowled";
  EXPECT_EQ(m_road.metered, m_road.bowled) << "after the switch the person bowls with the pace meter up";
  EXPECT_EQ(m_road.visits, 2) << "practice menus opened";
  // LEG SPIN for the right-arm fast bowler, then LEFT ARM: the slow left-armer.
  EXPECT_EQ(m_road.bowler_after_menu, 4);
  EXPECT_EQ(m_road.picture_after_menu, 11);
  EXPECT_EQ(m_road.batting_after_menu, -1) << "after the switch the computer bats";
  EXPECT_EQ(m_road.bowling_after_menu, 0) << "and pad 0 bowls";
  EXPECT_EQ(m_road.banner_after_switch, 1);
  EXPECT_TRUE(m_road.nets_left) << "back on the set-up page";
  EXPECT_EQ(g_netsPad1Side, -100) << "icon 1 where it was left";
  EXPECT_EQ(g_netsPad2Side, 0);
  EXPECT_EQ(theGAME()->flow.nets, 0);
  EXPECT_EQ(theGAME()->events.dropped, 0) << "tick events dropped: the nets' tick left them undrained";
  EXPECT_EQ(skill_level, m_road.skill_before) << "the skill level as the nets found it";
  const std::vector<std::string> expected = {"MAINMENU", "GAMEMODES", "PRACTICENETS"};
  size_t found = 0;
  for (const std::string& page : m_road.pages)
    if (found < expected.size() && page == expected[found]) ++found;
  EXPECT_EQ(found, expected.size()) << "missing " << (found < expected.size() ? expected[found] : "");
}

} // namespace nets_road_test

namespace nets_road_test {

struct QuitCase {
  const char* what;
  QuitIn when;
  CloseProgram close;
};
const QuitCase QUIT_CASES[] = {
    {"CloseButtonWhileBatting", QuitIn::Play, close_button},
    {"AltF4InThePracticeMenu", QuitIn::Menu, alt_f4},
    {"DesktopQuitWhileBatting", QuitIn::Play, desktop_quit},
};

// One run of the program closed from the nets.  The program is left mid-way
// and starts only once a process, so each run has a process of its own: the
// test below starts this program again for each case.
class NetsQuit : public NetsRoad, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(NetsQuit, TheProgramLeavesWhenClosedInTheMiddleOfTheNets) {
  m_road.quit_in = GetParam().when;
  m_road.close = GetParam().close;
  const int result = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
  EXPECT_FALSE(m_road.gave_up) << m_road.stuck;
  EXPECT_TRUE(m_road.closed) << "the nets never reached the moment to close";
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(m_road.nets_left) << "the nets did not hand back to the front end";
  EXPECT_EQ(theGAME()->flow.nets, 0);
  EXPECT_EQ(match_abort, MATCH_ABORT_QUIT);
  EXPECT_FALSE(g_hWnd != nullptr && IsWindow(g_hWnd)) << "the window is gone";
}

INSTANTIATE_TEST_SUITE_P(DISABLED_OwnProcess, NetsQuit, ::testing::ValuesIn(QUIT_CASES),
                         [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.what; });

// The nets run inside START's press on the set-up page and take the front end
// down: closed from there, the program must leave at once without touching
// the page again, and (in the sanitized run, whose leak check ends each
// process) with nothing left allocated.
TEST(NetsQuitProcess, TheProgramLeavesCleanlyWhenClosedInTheMiddleOfTheNets) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  // A shard's share is the parent's business: the child runs its one case.
  const test_support::EnvChanges env = {{"GTEST_TOTAL_SHARDS", nullptr}, {"GTEST_SHARD_INDEX", nullptr}};
  std::vector<std::unique_ptr<test_support::Child>> runs;
  for (const QuitCase& c : QUIT_CASES)
    runs.push_back(std::make_unique<test_support::Child>(
        std::vector<std::string>{self, "--gtest_also_run_disabled_tests",
                                 std::string("--gtest_filter=DISABLED_OwnProcess/NetsQuit.*/") + c.what},
        std::filesystem::current_path().string(), env));
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(QUIT_CASES[i].what);
    ASSERT_TRUE(runs[i]->started());
    const test_support::ProgramRun run = runs[i]->finish(test_support::UNTIL_IT_ENDS);
    EXPECT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.output;
  }
}

} // namespace nets_road_test
