// The main road as a player takes it: the whole program runs, and a script
// moves the mouse and clicks through the real front end on the offscreen
// device, from the main menu to a simulated exhibition match and back on the
// exhibition page, then to a World Cup whose first fixture is simulated and
// whose scorecard and summary are opened from its page, back to the main
// menu and out through "QUIT TO DESKTOP?".
// The script lives in the clock: every reading of the time is a moment at
// which it may look at the screen and put the next input in the queue.
#include "app/global.h"
#include "app/input.h"
#include "app/winmain.h"
#include "frontend/fe_actions.h"
#include "frontend/fe_number.h"
#include "frontend/fe_text.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"
#include "frontend/screens/scorecard.h"
#include "frontend/screens/summary.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/win32.h"
#include "platform/win32_time.h"
#include "platform/window_internal.h"
#include "sound/internal/sound_engine.h"
#include "sound/sound.h"

#include "tests/support/d3d_device.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/scratch_files.h"
#include "tests/support/user_folder_env.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Part { Body, LeftArrow, RightArrow, DialogYes };

struct Step {
  const char* page;   // the page that must be up, settled, before the click
  const char* action; // the item clicked, found by the action it names; null: by index
  int item;
  Part part;
  void (*check)(); // looks at the page before the click; may be null
};

struct Road {
  const Step* steps = nullptr; // the script
  size_t length = 0;
  DWORD now = 0;
  DWORD next_at = 0;
  DWORD started_at = 0; // when the front end's frame loop could first take input
  DWORD page_since = 0; // when the current step started waiting
  size_t step = 0;
  size_t pressed = 0; // steps whose button went down (the last one ends the program)
  int phase = 0;      // 0 waiting for the page, 1 pointer moved, 2 button down
  bool gave_up = false;
  std::string stuck;              // why the script gave up
  std::vector<std::string> pages; // every page the script saw, in order, without repeats
};
Road* g_road = nullptr;

constexpr DWORD STEP_PATIENCE_MS = 600000; // ten virtual minutes for a page to come up

std::string text_of(CFETextBase* const element) { return element != nullptr ? element->GetString() : ""; }

bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](const char c) { return c == ' '; });
}

// The exhibition page's controller icons stand in the middle: both sides computer.
void expect_both_sides_computer() {
  EXPECT_EQ(g.team_controller[0], CONTROLLER_CPU);
  EXPECT_EQ(g.team_controller[1], CONTROLLER_CPU);
  EXPECT_EQ(g.view_cpu_matches, 0) << "computer matches are not watched";
}

void expect_twenty_overs() { EXPECT_EQ(g.tmnt_overs, 20); }

void expect_quit_question() { EXPECT_STREQ(g_dialogText, "QUIT TO DESKTOP?"); }

// A page after the match draws only its own elements: nothing the set-up
// pages left with the manager (their ratings balls, a message) shows there.
void expect_nothing_of_earlier_pages() {
  CMenuManager* const fe = MenuMgr();
  EXPECT_FALSE(fe->AreRatingsDrawn()) << fe->GetActiveScreen()->GetName();
  EXPECT_FALSE(fe->IsMessageShowing() && !blank(fe->GetMessageText()))
      << fe->GetActiveScreen()->GetName() << ": " << fe->GetMessageText();
}

// An innings' total is its batsmen's runs and the extras.
void expect_innings_adds_up(const int inn) {
  int runs = g.byes[inn] + g.leg_byes[inn] + g.wides[inn] + g.no_balls[inn];
  for (const BattingCardEntry& e : g.batting_card[inn]) runs += e.runs;
  EXPECT_EQ(g.game_score[inn], runs) << "innings " << inn;
}

// The exhibition match was simulated to its end at the length set, and the
// front end came back on the page it left.
void check_exhibition_played() {
  EXPECT_EQ(play_mode, PLAY_SIMULATED);
  EXPECT_EQ(g.match_finished, 1);
  EXPECT_EQ(g.tmnt_mode, TMNT_SINGLE);
  EXPECT_EQ(g.tmnt_overs, 20);
  for (const int inn : {0, 1}) {
    EXPECT_GT(g.game_score[inn], 0) << "innings " << inn << " was played";
    EXPECT_LE(g.game_overs[inn], 20);
    expect_innings_adds_up(inn);
  }
}

// The summary names the side that batted first and its score as the match left them.
void check_summary() {
  expect_nothing_of_earlier_pages();
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  EXPECT_EQ(play_mode, PLAY_SIMULATED);
  EXPECT_EQ(g.match_finished, 1);
  EXPECT_EQ(g.tmnt_mode, TMNT_WORLDCUP);
  const int first = bat_teamnum(0);
  EXPECT_EQ(text_of(page->FindText(CMSSummary::FIRST_CODE)), std::string(team_code[first]) + " ");
  const std::string figures = text_of(page->FindText(CMSSummary::FIRST_FIGURES));
  EXPECT_EQ(figures.rfind(std::to_string(g.game_score[0]), 0), 0u) << figures;
  EXPECT_FALSE(blank(text_of(page->FindText(CMSSummary::RESULT)))) << "the result is told";
}

// The scorecard of one innings adds up to the innings the match recorded:
// the batsmen's runs and the extras make the total, one row for each batsman
// who came in, and the overs bowled.
void check_scorecard_innings(const int inn) {
  expect_nothing_of_earlier_pages();
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  EXPECT_EQ(page->FindButton(CMSScorecard::INNINGS)->GetCyclableTextItem(), inn);
  const int score = g.game_score[inn];
  const int wickets = g.game_wickets[inn];
  ASSERT_GT(score, 0) << "innings " << inn << " was played";
  EXPECT_EQ(text_of(page->FindText(CMSScorecard::TOTAL_RUNS)), std::to_string(score)) << inn;
  int rows = 0;
  int runs = 0;
  for (int r = 0; r < CMSScorecard::ROWS; ++r) {
    const std::string name = text_of(page->FindTextBlock(CMSScorecard::NAME_1 + r));
    if (blank(name)) continue;
    ++rows;
    runs += page->FindNumber(CMSScorecard::RUNS_1 + r)->GetValue();
    EXPECT_FALSE(blank(text_of(page->FindText(CMSScorecard::DISMISSAL_1 + r)))) << name;
  }
  const int extras = std::atoi(text_of(page->FindTextBlock(CMSScorecard::EXTRAS_TOTAL)).c_str());
  EXPECT_EQ(runs + extras, score) << "innings " << inn;
  EXPECT_EQ(rows, std::min(wickets + 2, 11)) << "innings " << inn;
  const std::string total = text_of(page->FindText(CMSScorecard::TOTAL_LINE));
  EXPECT_NE(total.find("after " + std::to_string(g.game_overs[inn]) + " over"), std::string::npos) << total;
  EXPECT_LE(g.game_overs[inn], g.tmnt_overs);
}
// Back from the summary, the card is whole again, its fixed labels too.
void check_scorecard_again() {
  check_scorecard_innings(0);
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  EXPECT_EQ(text_of(page->FindTextBlock(CMSScorecard::EXTRAS_LABEL)), "Extras");
  EXPECT_EQ(text_of(page->FindTextBlock(CMSScorecard::TOTAL_LABEL)), "TOTAL");
  EXPECT_EQ(text_of(page->FindTextBlock(CMSScorecard::INNINGS_LABEL)), "Innings");
}
void check_first_innings() { check_scorecard_innings(0); }
void check_second_innings() { check_scorecard_innings(1); }

const Step ROAD[] = {
    {"MAINMENU", "MainMenuToGameModes", 0, Part::Body, nullptr},
    {"GAMEMODES", "PlayNow", 0, Part::Body, nullptr},
    {"EXHIBITION", "GoToExhibitionDetails", 0, Part::Body, expect_both_sides_computer},
    {"EXHIBITIONDETAILS", "ChangeOversAndTactics", 0, Part::RightArrow, nullptr},
    {"EXHIBITIONDETAILS", "GoBackOne", 0, Part::Body, expect_twenty_overs},
    {"EXHIBITION", "ExhibitionStartMatch", 0, Part::Body, expect_twenty_overs},
    {"MATCHCONDITIONS", "EndWaitContinue", 0, Part::Body, nullptr},
    // The toss between two computer sides runs by itself; the match is
    // simulated and the front end comes back on the exhibition page.
    {"EXHIBITION", "GoBackOne", 0, Part::Body, check_exhibition_played},
    // A competition's page opens the scorecard of its last match, with the
    // summary a button away.
    {"GAMEMODES", "GoToTournaments", 0, Part::Body, nullptr},
    {"TOURNAMENTS", "GoToWorldCupSetup", 0, Part::Body, nullptr},
    {"WORLDCUPSETUP", "GoToWorldCup", 0, Part::Body, nullptr},
    {"WORLDCUP", "PlayNextMatch", 0, Part::Body, nullptr},
    {"WORLDCUP", "GoToScoreCard", 0, Part::Body, nullptr},
    {"SCORECARD", nullptr, CMSScorecard::INNINGS, Part::RightArrow, check_first_innings},
    {"SCORECARD", "GoToSummary", 0, Part::Body, check_second_innings},
    {"SUMMARY", "GoBackOne", 0, Part::Body, check_summary},
    {"SCORECARD", "GoBackOne", 0, Part::Body, check_scorecard_again},
    {"WORLDCUP", "Quit", 0, Part::Body, nullptr},
    {"WORLDCUP", nullptr, 0, Part::DialogYes, nullptr},
    {"TOURNAMENTS", "GoBackOne", 0, Part::Body, nullptr},
    {"GAMEMODES", "GoBackOne", 0, Part::Body, nullptr},
    {"MAINMENU", "QuitGame", 0, Part::Body, nullptr},
    {"MAINMENU", nullptr, 0, Part::DialogYes, expect_quit_question},
};

// The shortest road: the program starts and is quit from the main menu.
const Step START_AND_QUIT[] = {
    {"MAINMENU", "QuitGame", 0, Part::Body, nullptr},
    {"MAINMENU", nullptr, 0, Part::DialogYes, expect_quit_question},
};

CMenuItem* find_item(CMenuScreen* const page, const Step& step) {
  if (step.part == Part::DialogYes) return MenuMgr()->GetDialogButton(0);
  if (step.action == nullptr) return page->GetButton(step.item);
  const FEHandler handler = FindFECallback(step.action).handler;
  for (int i = 0; i < page->GetButtonCount(); ++i)
    if (page->GetButton(i)->GetCallback() == handler) return page->GetButton(i);
  return nullptr;
}

bool step_ready(const Step& step) {
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsActive() || fe->IsTransitionRunning()) return false;
  CMenuScreen* const page = fe->GetActiveScreen();
  if (page == nullptr || std::string(page->GetName()) != step.page) return false;
  const bool dialog = fe->GetDialogMode() != FE_DIALOG_NONE;
  return dialog == (step.part == Part::DialogYes);
}

void move_pointer_to(const int x, const int y) {
  platform_push_mouse_motion(g_hWnd, x, y - 3, x - GetPointerX(), y - GetPointerY());
}

void give_up(Road& road, const std::string& why) {
  road.gave_up = true;
  road.stuck = why;
  if (platform_active_window() != g_hWnd) road.stuck += " (the program's window is not in front)";
  platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE);
}

DWORD road_clock() {
  Road& road = *g_road;
  road.now += 10;
  if (road.gave_up || road.step >= road.length || g_hWnd == nullptr || !IsWindow(g_hWnd)) return road.now;
  if (CMenuScreen* const page = MenuMgr()->GetActiveScreen(); page != nullptr && g_bStartupComplete) {
    if (road.pages.empty() || road.pages.back() != page->GetName()) road.pages.emplace_back(page->GetName());
  }
  // The loading picture holds the program for two seconds before the frame loop starts.
  if (!g_bStartupComplete) return road.now;
  if (road.started_at == 0) road.started_at = road.now + 2500;
  if (road.now < road.started_at || road.now < road.next_at) return road.now;

  const Step& step = road.steps[road.step];
  if (road.phase == 0) {
    if (road.page_since == 0) road.page_since = road.now;
    if (!step_ready(step)) {
      if (road.now - road.page_since > STEP_PATIENCE_MS)
        give_up(road, "step " + std::to_string(road.step) + " waits for " + step.page + " on " +
                          (MenuMgr()->GetActiveScreen() != nullptr ? MenuMgr()->GetActiveScreen()->GetName()
                                                                   : "?"));
      return road.now;
    }
    if (step.check != nullptr) step.check();
    CMenuItem* const item = find_item(MenuMgr()->GetActiveScreen(), step);
    if (item == nullptr) {
      give_up(road, "step " + std::to_string(road.step) + ": no item on " + step.page);
      return road.now;
    }
    // An arrow answers where its picture and its item's hit area meet.
    RECT rect = item->GetHitRect();
    if (step.part == Part::LeftArrow || step.part == Part::RightArrow) {
      const RECT arrow = step.part == Part::LeftArrow ? item->GetLeftArrowRect() : item->GetRightArrowRect();
      rect = RECT{std::max(rect.left, arrow.left), std::max(rect.top, arrow.top),
                  std::min(rect.right, arrow.right), std::min(rect.bottom, arrow.bottom)};
      if (rect.left >= rect.right || rect.top >= rect.bottom) {
        give_up(road, "step " + std::to_string(road.step) + ": an arrow outside its item on " + step.page);
        return road.now;
      }
    }
    move_pointer_to((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    road.phase = 1;
    road.next_at = road.now + 60;
  } else if (road.phase == 1) {
    platform_push_mouse_button(g_hWnd, 0, true, 0, 0);
    ++road.pressed;
    road.phase = 2;
    road.next_at = road.now + 40;
  } else {
    platform_push_mouse_button(g_hWnd, 0, false, 0, 0);
    road.phase = 0;
    road.page_since = 0;
    ++road.step;
    road.next_at = road.now + 100;
  }
  return road.now;
}

class MainRoad : public ::testing::Test {
protected:
  void SetUp() override {
    // The program makes its own window, device and pages: the page tests' set-up
    // steps aside, or its window keeps the activation and the mouse never reaches the program.
    fe_test::hand_over();
    platform_reset_input();
    g_bStartupComplete = 0; // each run starts the program afresh
    m_folder = std::make_unique<test_support::ScratchFolder>("main_road", true);
    for (const auto& entry : std::filesystem::directory_iterator(WENDMOOR_DATA_DIR)) {
      if (entry.path().filename() == "user.ini") continue;
      std::filesystem::create_symlink(entry.path(),
                                      std::filesystem::path(m_folder->path()) / entry.path().filename());
    }
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    ASSERT_TRUE(test_support::write_host_file("user.ini", "[Front End]\nPlayMovies = 0\n\n"));
    g_road = &m_road;
    win32_time_set_source(road_clock);
  }
  void TearDown() override {
    // The program leaves its window when a quit ends it: a process would end
    // with it, but here it would keep the activation from the next program.
    if (g_hWnd != nullptr && IsWindow(g_hWnd)) test_support::close_test_window(g_hWnd);
    Global::SetHwnd(nullptr);
    win32_time_set_source(nullptr);
    g_road = nullptr;
    m_cwd.reset();
    m_folder.reset();
    platform_reset_input();
  }

  Road m_road;
  test_support::ScopedUserFolder m_user; // the player's documents folder under a fresh home
  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;

  // Drives the steps through the whole program; its standard output as it ran.
  std::string drive(const Step* const steps, const size_t length) {
    m_road.steps = steps;
    m_road.length = length;
    testing::internal::CaptureStdout();
    m_result = WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(m_road.gave_up) << m_road.stuck;
    EXPECT_EQ(m_road.pressed, length) << "the whole road was driven";
    EXPECT_EQ(m_result, 0) << "yes to the question ends the program through its normal shutdown";
    EXPECT_EQ(g_pMouse, nullptr) << "the shutdown released the mouse";
    EXPECT_EQ(sound_engine, nullptr) << "and the sound engine";
    return said;
  }

  int m_result = -1;
};

TEST_F(MainRoad, AMouseTakesComputerMatchesFromTheMainMenuToTheirPagesAndOut) {
  const std::string said = drive(ROAD, std::size(ROAD));
  EXPECT_EQ(said, "") << "a player's terminal stays quiet";
  const std::vector<std::string> expected = {
      "MAINMENU",        "GAMEMODES",   "EXHIBITION", "EXHIBITIONDETAILS", "EXHIBITION",
      "MATCHCONDITIONS", "COINTOSS",    "EXHIBITION", "GAMEMODES",         "TOURNAMENTS",
      "WORLDCUPSETUP",   "WORLDCUP",    "SCORECARD",  "SUMMARY",           "SCORECARD",
      "WORLDCUP",        "TOURNAMENTS", "GAMEMODES",  "MAINMENU"};
  // In this order, with the pages the modal set-up passes through between them.
  size_t found = 0;
  for (const std::string& page : m_road.pages)
    if (found < expected.size() && page == expected[found]) ++found;
  EXPECT_EQ(found, expected.size()) << "missing " << (found < expected.size() ? expected[found] : "");
  EXPECT_TRUE(std::filesystem::exists(m_user.at("teams.tem"))) << "the innings saved the edited teams";
}

TEST_F(MainRoad, StartingAndQuittingFromTheMainMenuWritesNothingToStandardOutput) {
  EXPECT_EQ(drive(START_AND_QUIT, std::size(START_AND_QUIT)), "");
}

} // namespace
