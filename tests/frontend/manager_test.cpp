// The menu manager: the registry of 49 pages, page changes with their fades,
// the history and going back, release and restore, and navigation actions.
#include "fe_test_env.h"

#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Turns history entries 0 up to and including the depth into page names, so a history holding only
// the main menu gives {"MAINMENU"}; a negative index, which the manager reports past the depth,
// shows as "-".
std::vector<std::string> history(CMenuManager* m) {
  std::vector<std::string> names;
  for (int i = 0; i <= m->GetHistoryDepth(); ++i) {
    const int index = m->GetHistoryEntry(i);
    names.push_back(index >= 0 ? fe_page_rows()[index].name : "-");
  }
  return names;
}

using Names = std::vector<std::string>;

// Start-up decides when the front end's work is done: reaching the manager
// for the first time must not write the match set-up or reseed the generator.
TEST(MenuManager, ConstructionDoesNoStartUpWork) {
  fe_test::enter_data_folder();
  // Seeding with a known value and recording the generator state means any reseed or draw during
  // construction shows up as a changed state.
  crt_srand(77);
  const uint32_t seed = crt_rand_state();
  // Each of these is set away from its start-up default, so a write of the defaults by the
  // constructor would be seen below.
  g.ground = 3;
  g.tmnt_overs = 50;
  skill_level = 2;
  FE_SETTINGS.resdepth = 32;
  {
    // Built in an inner scope so that both construction and destruction run before the globals are
    // checked.
    const CMenuManager manager;
    EXPECT_EQ(manager.GetActiveScreen(), nullptr);
    // Entry 0 of the history is index 0, the main menu, even before any page is active.
    EXPECT_EQ(manager.GetHistoryEntry(0), 0);
  }
  EXPECT_EQ(crt_rand_state(), seed);
  EXPECT_EQ(g.ground, 3);
  EXPECT_EQ(g.tmnt_overs, 50);
  EXPECT_EQ(skill_level, 2);
  EXPECT_EQ(FE_SETTINGS.resdepth, 32);

  // Only this explicit call writes the set-up defaults, and even it leaves the generator state as
  // it was.
  fe_write_startup_defaults();
  EXPECT_EQ(crt_rand_state(), seed);
  EXPECT_EQ(g.ground, 18);
  EXPECT_EQ(g.tmnt_overs, 10);
  EXPECT_EQ(skill_level, 1);
  EXPECT_EQ(FE_SETTINGS.resdepth, 16);
}

// Whatever the names are: each page is found under its own name at its own
// index, no two pages share a name, and every name is the capitals a handler
// passes to GoToScreen.
TEST(MenuManager, RegistryHoldsEveryPageUnderItsOwnName) {
  CMenuManager* const m = fe_test::fresh_manager();
  std::set<std::string> seen;
  for (int i = 0; i < FE_SCREEN_COUNT; ++i) {
    const std::string name = fe_page_rows()[i].name;
    SCOPED_TRACE(name);
    // std::set::insert reports false in .second when the name is already present, which catches a
    // duplicate page name.
    EXPECT_TRUE(seen.insert(name).second) << "two pages named alike";
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](const char c) {
      // The cast to unsigned char keeps isupper and isdigit defined for characters above 127.
      return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    }));
    // FindScreen gives the registry index, which must equal the row's own position.
    EXPECT_EQ(m->FindScreen(name.c_str()), i);
    ASSERT_NE(m->GetScreen(name.c_str()), nullptr);
    EXPECT_STREQ(m->GetScreen(name.c_str())->GetName(), name.c_str());
  }
  EXPECT_STREQ(fe_page_rows()[SCREEN_MAINMENU].name, "MAINMENU"); // index 0: the fallback of FindScreen
  EXPECT_STREQ(fe_page_rows()[SCREEN_SAVEGAME].name, "SAVEGAME"); // the page with a class of its own
  // Exact, case-sensitive names; an unknown name is the main menu for FindScreen only.
  EXPECT_EQ(m->FindScreen("SETTINGS"), 0);
  EXPECT_EQ(m->GetScreen("SETTINGS"), nullptr);
  EXPECT_EQ(m->GetScreen("mainmenu"), nullptr);
  EXPECT_EQ(m->GetScreen(nullptr), nullptr);
  // None of the lookups above changes the active page.
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
}

// Walks every element of one kind by index through the two member-function pointers, skips those
// without a role, and checks the role lookup returns that very pointer; two elements sharing a
// role fail, since the lookup can return only one. Returns how many elements carried a role.
template <class Element>
int expect_found_by_role(CMenuScreen* const page, const int count, Element* (CMenuScreen::*get)(int),
                         Element* (CMenuScreen::*find)(int), const char* const kind) {
  int named = 0;
  for (int i = 0; i < count; ++i) {
    Element* const element = (page->*get)(i);
    if (element->GetRole() == FE_NO_ROLE) continue;
    EXPECT_EQ((page->*find)(element->GetRole()), element)
        << kind << " " << i << " of role " << element->GetRole();
    ++named;
  }
  return named;
}

// A layout names each element its page looks up once: on every page, each
// named element is the one the page finds by its role.
TEST(MenuManager, EveryNamedElementIsTheOneItsRoleFinds) {
  fe_test::fresh_manager();
  int named = 0;
  for (const FEPageRow& row : fe_page_rows()) {
    SCOPED_TRACE(row.name);
    CMenuScreen* const page = row.page;
    named += expect_found_by_role(page, page->GetButtonCount(), &CMenuScreen::GetButton,
                                  &CMenuScreen::FindButton, "button");
    named += expect_found_by_role(page, page->GetSpriteCount(), &CMenuScreen::GetSprite,
                                  &CMenuScreen::FindSprite, "sprite");
    named += expect_found_by_role(page, page->GetTextCount(), &CMenuScreen::GetText, &CMenuScreen::FindText,
                                  "text");
    named += expect_found_by_role(page, page->GetTextBlockCount(), &CMenuScreen::GetTextBlock,
                                  &CMenuScreen::FindTextBlock, "text block");
    named += expect_found_by_role(page, page->GetNumberCount(), &CMenuScreen::GetNumber,
                                  &CMenuScreen::FindNumber, "number");
    named += expect_found_by_role(page, page->GetTextEntryCount(), &CMenuScreen::GetTextEntry,
                                  &CMenuScreen::FindTextEntry, "text entry");
  }
  // Guards against a vacuous pass in which no element anywhere carries a role.
  EXPECT_GT(named, 500) << "the pages name the elements they look up";
}

TEST(MenuManager, PageChangeFadesOutThenIn) {
  CMenuManager* const m = fe_test::fresh_manager();
  // The transition starts at once, in the fade-out phase, before any frame is run.
  m->GoToScreen("GAMEMODES", 0);
  EXPECT_TRUE(m->IsTransitionRunning());
  EXPECT_EQ(m->GetTransitionPhase(), FE_PHASE_OUT);
  // Fade step 25: 25, 50, ..., 250, then 255 on the 11th frame, when the new page arrives.
  for (int frame = 1; frame <= 10; ++frame) {
    fe_test::frame(0, 0, 0);
    EXPECT_EQ(m->GetFadeAlpha(), 25 * frame);
    EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
  }
  // On the eleventh frame 250 + 25 would pass 255, so alpha stops at 255 and the new page becomes
  // active as the fade-in begins.
  fe_test::frame(0, 0, 0);
  EXPECT_EQ(m->GetFadeAlpha(), 255);
  EXPECT_STREQ(fe_test::active_name(), "GAMEMODES");
  EXPECT_EQ(m->GetTransitionPhase(), FE_PHASE_IN);
  // Fading in takes 11 frames down to 0.
  for (int frame = 1; frame <= 10; ++frame) {
    // Fading in mirrors fading out: 230, 205, ..., 5, then 0 on the eleventh frame.
    fe_test::frame(0, 0, 0);
    EXPECT_EQ(m->GetFadeAlpha(), 255 - 25 * frame);
  }
  fe_test::frame(0, 0, 0);
  EXPECT_EQ(m->GetFadeAlpha(), 0);
  EXPECT_EQ(m->GetTransitionPhase(), FE_PHASE_SETTLED);
  // Settled with alpha 0, yet the transition still reports running for one more frame.
  EXPECT_TRUE(m->IsTransitionRunning()); // input waits one more frame
  fe_test::frame(0, 0, 0);
  EXPECT_FALSE(m->IsTransitionRunning());
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES"}));
}

TEST(MenuManager, GoingToTheActivePageDoesNothing) {
  CMenuManager* const m = fe_test::fresh_manager();
  // Asking for the active page starts no fade and pushes nothing.
  m->GoToScreen("MAINMENU", 0);
  EXPECT_FALSE(m->IsTransitionRunning());
  EXPECT_EQ(m->GetFadeAlpha(), 0);
  EXPECT_EQ(history(m), (Names{"MAINMENU"}));
}

TEST(MenuManager, UnknownPagesLeadToTheMainMenu) {
  CMenuManager* const m = fe_test::fresh_manager();
  m->GoToScreen("GAMEMODES", 0);
  fe_test::settle();
  m->GoToScreen("EXHIBITION", 0);
  fe_test::settle();
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES", "EXHIBITION"}));
  // "SETTINGS", "PLAYERLIST" and "KNOCKOUTBREAKDOWN" are the actions' names of no page.
  for (const char* action : {"MainMenuToSettings", "SquadsToPlayerList", "GoToKnockoutBreakDown"}) {
    SCOPED_TRACE(action);
    m->GoToScreen("GAMEMODES", 0);
    fe_test::settle();
    FindFECallback(action).handler();
    EXPECT_TRUE(m->IsTransitionRunning());
    fe_test::settle();
    EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
    EXPECT_EQ(history(m), (Names{"MAINMENU"}));
  }
}

TEST(MenuManager, ReturningToAPageCutsTheHistory) {
  CMenuManager* const m = fe_test::fresh_manager();
  for (const char* page : {"GAMEMODES", "EXHIBITION", "EXHIBITIONDETAILS"}) {
    m->GoToScreen(page, 0);
    fe_test::settle();
  }
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES", "EXHIBITION", "EXHIBITIONDETAILS"}));
  // Going to a page already in the history drops every entry after it instead of pushing a copy.
  m->GoToScreen("GAMEMODES", 0);
  fe_test::settle();
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES"}));
  // Entries past the depth read as -1.
  EXPECT_EQ(m->GetHistoryEntry(2), -1);
}

TEST(MenuManager, GoBackAndPopScreen) {
  CMenuManager* const m = fe_test::fresh_manager();
  // With only the main menu in the history, GoBack and PopScreen both leave everything as it was.
  m->GoBack();
  m->PopScreen();
  EXPECT_FALSE(m->IsTransitionRunning());
  EXPECT_EQ(history(m), (Names{"MAINMENU"}));

  for (const char* page : {"GAMEMODES", "EXHIBITION"}) {
    m->GoToScreen(page, 0);
    fe_test::settle();
  }
  // GoBack goes through the usual fade and removes the top entry.
  m->GoBack();
  EXPECT_TRUE(m->IsTransitionRunning());
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "GAMEMODES");
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES"}));
  // PopScreen switches at once, without a page change.
  m->PopScreen();
  EXPECT_FALSE(m->IsTransitionRunning());
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
  EXPECT_EQ(history(m), (Names{"MAINMENU"}));
}

// Both resets rebuild the history and switch page directly, without a transition.
TEST(MenuManager, HistoryResets) {
  CMenuManager* const m = fe_test::fresh_manager();
  m->ResetToGameModes();
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES"}));
  m->ResetToExhibition();
  EXPECT_EQ(history(m), (Names{"MAINMENU", "EXHIBITION"}));
  EXPECT_STREQ(fe_test::active_name(), "EXHIBITION");
  EXPECT_FALSE(m->IsTransitionRunning());
}

TEST(MenuManager, AFullHistoryKeepsTheMainMenuAndDropsTheOldest) {
  CMenuManager* const m = fe_test::fresh_manager();
  // Pushing 1 to FE_HISTORY_SIZE - 1 after the main menu fills every slot.
  for (int i = 1; i < FE_HISTORY_SIZE; ++i) m->PushHistory(i);
  EXPECT_EQ(m->GetHistoryDepth(), FE_HISTORY_SIZE - 1);
  // On a full history each push drops the oldest entry after the main menu: 0,1,2,3,... becomes
  // 0,2,3,...,40 and then 0,3,...,40,41, so the depth stays the same.
  m->PushHistory(40);
  m->PushHistory(41);
  EXPECT_EQ(m->GetHistoryDepth(), FE_HISTORY_SIZE - 1);
  EXPECT_EQ(m->GetHistoryEntry(0), 0);
  EXPECT_EQ(m->GetHistoryEntry(1), 3); // 1 and 2 went
  EXPECT_EQ(m->GetHistoryEntry(FE_HISTORY_SIZE - 2), 40);
  EXPECT_EQ(m->GetHistoryEntry(FE_HISTORY_SIZE - 1), 41);
  EXPECT_EQ(m->GetHistoryEntry(FE_HISTORY_SIZE), -1);
  // Clears the pushed indices, which stand for no page visit, before the test ends.
  m->ResetHistory();
}

TEST(MenuManager, ReleaseAndRestoreKeepThePageAndHistory) {
  CMenuManager* const m = fe_test::fresh_manager();
  for (const char* page : {"GAMEMODES", "TOURNAMENTS"}) {
    m->GoToScreen(page, 0);
    fe_test::settle();
  }
  m->ReleaseResources();
  uint8_t inactive = 0;
  // Marking the manager inactive between release and restore shows RestoreResources itself turns
  // it active again.
  m->SetActive(inactive);
  EXPECT_FALSE(m->IsActive());
  m->RestoreResources();
  EXPECT_TRUE(m->IsActive());
  EXPECT_STREQ(fe_test::active_name(), "TOURNAMENTS");
  EXPECT_EQ(history(m), (Names{"MAINMENU", "GAMEMODES", "TOURNAMENTS"}));
  // The restore leaves the skip-set-up flag at 0.
  EXPECT_EQ(m->GetSkipSetupFlag(), 0);
}

TEST(MenuManager, FadeColourIsClamped) {
  CMenuManager* const m = fe_test::fresh_manager();
  fe_test::scratch_page(); // the main menu draws no fade over itself
  // The test expects -5 to clamp to 0 and 300 to 255, with 128 kept.
  m->SetFadeColour(-5, 300, 128);
  // FadeOut reports true while the fade is still moving; the loop runs it to full alpha.
  EXPECT_TRUE(m->FadeOut());
  while (m->FadeOut()) {
  }
  // The pixel is read only when a rendering device exists; without one, only the fade alpha is
  // checked.
  if (fe_test::device() != nullptr) {
    // Unclamped, -5 and 300 would spill into the neighbouring bytes of the colour.
    fe_test::frame(0, 0, 0);
    // The centre pixel of the 640 x 480 frame, at row 240, column 320; red is read from bits 16 to
    // 23, green from 8 to 15 and blue from 0 to 7, with a small tolerance for blending.
    const uint32_t p = fe_test::pixels()[240 * 640 + 320];
    EXPECT_LE((p >> 16) & 0xFF, 4u);
    EXPECT_GE((p >> 8) & 0xFF, 251u);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 4);
  }
  // Puts the fade colour back to white and fades fully in, leaving alpha 0 for later tests.
  m->SetFadeColour(255, 255, 255);
  while (m->FadeIn()) {
  }
  EXPECT_EQ(m->GetFadeAlpha(), 0);
}

TEST(MenuManager, PendingUnlock) {
  CMenuManager* const m = fe_test::fresh_manager();
  // Only the unlock that was set reports pending; setting UNLOCK_NONE afterwards clears it.
  m->SetPendingUnlock(UNLOCK_WORLD_CUP);
  EXPECT_TRUE(m->IsPendingUnlock(UNLOCK_WORLD_CUP));
  EXPECT_FALSE(m->IsPendingUnlock(UNLOCK_SHARJAH));
  m->SetPendingUnlock(UNLOCK_NONE);
}

TEST(NavigationActions, GoToStatisticsSwitchesToStatistics) {
  fe_test::fresh_manager();
  FindFECallback("GoToStatistics").handler();
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "STATISTICS");
  struct Case {
    const char* action;
    const char* page;
  };
  // The cases run in order, each starting from the page the previous one reached, and the last
  // returns to the main menu.
  const Case cases[] = {{"MainMenuToSquads", "SQUADS"},
                        {"GoToCoinToss", "COINTOSS"},
                        {"TournamentsToTestSeries", "TESTSERIESSETUP"},
                        {"GoToSuper6", "WORLDCUPSUPER6"},
                        {"GoToInsideCN", "INSIDECN"},
                        {"SquadsToMainMenu", "MAINMENU"}};
  for (const Case& c : cases) {
    FindFECallback(c.action).handler();
    fe_test::settle();
    EXPECT_STREQ(fe_test::active_name(), c.page) << c.action;
  }
}

} // namespace

namespace {

TEST(ModalLoop, AQuitDuringTheSetUpPagesEndsTheWaitAndIsKept) {
  CMenuManager* const m = fe_test::fresh_manager();
  MSG msg;
  // Drains the queue so only the quit posted below can be found afterwards.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Posts a quit with exit code 3 before Run, as if it arrived during the set-up pages.
  PostQuitMessage(3);
  // Run is expected to return, clearing the wait-for-continue flag and marking the set-up
  // cancelled.
  m->Run();
  EXPECT_EQ(g_waitForContinue, 0);
  EXPECT_EQ(m->IsSetupCancelled(), 1);
  bool quit = false;
  // After Run a WM_QUIT with the same exit code is still in the queue, so a loop outside the front
  // end also sees it.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quit = true;
      EXPECT_EQ(msg.wParam, 3u);
    }
  }
  EXPECT_TRUE(quit);
  // Clears the cancelled flag so later tests start without it.
  m->SetSetupCancelled(0);
}

} // namespace
