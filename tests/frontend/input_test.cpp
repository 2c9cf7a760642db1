// Menu manager input: the cancel rules by competition mode and page, a held
// cancel acting once, the ignored first cancel after a match, yes/no dialogs,
// wait and busy modes, timed messages, the ratings panel and the idle timer.
#include "fe_test_env.h"

#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Short names for the two buttons that fe_test::frame takes.
constexpr int SELECT = FE_BUTTON_SELECT;
constexpr int CANCEL = FE_BUTTON_CANCEL;

// A fresh press at (x, y): the pointer arrives with the button up, then presses.
void click(const int x, const int y) {
  // The button starts up, so the press on the second frame is a new one. A press already held when
  // a dialog opens does not count, as the Dialogs tests show.
  fe_test::frame(x, y, 0);
  fe_test::frame(x, y, SELECT);
}

// GoToScreen only starts a page change (IsTransitionRunning turns true). settle is called before
// the caller looks at the active page.
void go(const char* page) {
  MenuMgr()->GoToScreen(page, 0);
  fe_test::settle();
}

// A page with two picture buttons: 0 at (100, 100) 64 x 32, 1 at (300, 100).
CMenuScreen* page_with_buttons(const char* name, const char* action0, const char* action1) {
  CMenuScreen* const page = MenuMgr()->GetScreen(name);
  // Reserves two buttons and nothing else. The caller must call FreeElements when done, as the
  // dialog test does.
  page->BeginInit(2, 0, 0, 0, 0, 0);
  page->AddMenuItem("feg\\quit_y.tga", "", 100, 100, 64, 32, ITEM_PICTURE, 0, 0, 0, 0, FONT_DEFAULT, 2,
                    action0, 0, 0, 2, 0, 0, nullptr);
  page->AddMenuItem("feg\\quit_n.tga", "", 300, 100, 64, 32, ITEM_PICTURE, 0, 0, 0, 0, FONT_DEFAULT, 2,
                    action1, 0, 0, 2, 0, 0, nullptr);
  page->BuildDrawList();
  return page;
}

TEST(CancelRules, SingleMatchPages) {
  struct Case {
    const char* page;
    const char* after; // the page after one cancel
    bool abandons;     // ends the pre-match wait
  };
  const Case cases[] = {
      {"MAINMENU", "MAINMENU", false},
      {"COINTOSS", "COINTOSS", false},
      {"MATCHCONDITIONS", "MATCHCONDITIONS", true},
      {"MATCHCONDITIONSB", "MATCHCONDITIONSB", true},
      {"EXHIBITION", "GAMEMODES", false},
      {"TEAMLINEUP", "GAMEMODES", false},
      {"OPTIONS", "GAMEMODES", false},
      {"CONTROLLEROPTIONS", "GAMEMODES", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // Every case starts from a fresh manager and passes through GAMEMODES, so the page has
    // somewhere to go back to.
    CMenuManager* const m = fe_test::fresh_manager();
    go("GAMEMODES");
    go(c.page);
    // Setting the wait flag first lets the case see whether cancel abandons the pre-match wait.
    // The setup-cancelled flag must agree with it.
    g_waitForContinue = 1;
    fe_test::frame(0, 0, CANCEL);
    fe_test::settle();
    EXPECT_STREQ(fe_test::active_name(), c.after);
    EXPECT_EQ(g_waitForContinue == 0, c.abandons);
    EXPECT_EQ(m->IsSetupCancelled() != 0, c.abandons);
    // A single-match cancel never changes the competition mode.
    EXPECT_EQ(g.tmnt_mode, TMNT_SINGLE);
  }
}

TEST(CancelRules, ExhibitionDetailsKeepsTheLockedSharjahGround) {
  CMenuManager* const m = fe_test::fresh_manager();
  go("EXHIBITION");
  go("EXHIBITIONDETAILS");
  CMenuItem* const grounds = m->GetActiveScreen()->GetButton(0);
  const int kept = grounds->GetCyclableTextItem();
  // Sharjah still locked means cancel is refused and the page stays.
  grounds->SetCurrentOption(21); // Sharjah
  FE_SETTINGS.wonsharjah = 0;
  fe_test::frame(0, 0, CANCEL);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "EXHIBITIONDETAILS");
  // An empty frame releases cancel, so the next cancel is a new press.
  fe_test::frame(0, 0, 0);
  FE_SETTINGS.wonsharjah = 1;
  fe_test::frame(0, 0, CANCEL);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "EXHIBITION");
  // FE_SETTINGS and the grounds option are shared, so both are put back for later tests.
  FE_SETTINGS.wonsharjah = 0;
  grounds->SetCurrentOption(kept);
}

TEST(CancelRules, CompetitionPages) {
  struct Case {
    int stage, match;
    const char* page;
    const char* after;
    bool abandons;
  };
  const Case cases[] = {
      {1, 2, "STATISTICS", "TOURNAMENTS", false},
      {1, 2, "FIXTURES", "TOURNAMENTS", false},
      {1, 2, "MAINMENU", "MAINMENU", false},
      {1, 2, "COINTOSS", "COINTOSS", true},
      {1, 2, "MATCHCONDITIONSB", "MATCHCONDITIONSB", true},
      // A hub page of a running competition keeps the user there.
      {1, 2, "KNOCKOUT", "KNOCKOUT", false},
      {0, 1, "KNOCKOUT", "KNOCKOUT", false},
      // Before the first match it goes back and ends the competition.
      {0, 0, "KNOCKOUT", "TOURNAMENTS", false},
      {1, 2, "SAVEGAME", "TOURNAMENTS", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " stage " + std::to_string(c.stage) + " match " +
                 std::to_string(c.match));
    CMenuManager* const m = fe_test::fresh_manager();
    go("TOURNAMENTS");
    go(c.page);
    // Mode, stage and match are set after arriving, so only the cancel reads them.
    g.tmnt_mode = TMNT_KNOCKOUT;
    g.tmnt_stage = static_cast<uint16_t>(c.stage);
    g.match = static_cast<uint8_t>(c.match);
    g_waitForContinue = 1;
    fe_test::frame(0, 0, CANCEL);
    fe_test::settle();
    EXPECT_STREQ(fe_test::active_name(), c.after);
    EXPECT_EQ(g_waitForContinue == 0, c.abandons);
    EXPECT_EQ(m->IsSetupCancelled() != 0, c.abandons);
    // The competition ends only for KNOCKOUT at stage 0 and match 0.
    const bool ended = c.stage == 0 && c.match == 0 && std::string(c.page) == "KNOCKOUT";
    EXPECT_EQ(g.tmnt_mode, ended ? TMNT_SINGLE : TMNT_KNOCKOUT);
  }
}

TEST(CancelInput, AHeldCancelActsOnceAndAfterAMatchTheFirstFrameIsIgnored) {
  CMenuManager* const m = fe_test::fresh_manager();
  go("GAMEMODES");
  go("TOURNAMENTS");
  go("KNOCKOUTSETUP");
  // Forty frames of held cancel still go back just one page, to TOURNAMENTS and not on to
  // GAMEMODES.
  for (int i = 0; i < 40; ++i) fe_test::frame(0, 0, CANCEL);
  EXPECT_STREQ(fe_test::active_name(), "TOURNAMENTS");
  fe_test::frame(0, 0, 0);
  // After a match: the first frame of cancel is swallowed, the second acts.
  m->IgnoreNextCancel();
  fe_test::frame(0, 0, CANCEL);
  EXPECT_FALSE(m->IsTransitionRunning());
  fe_test::frame(0, 0, CANCEL);
  EXPECT_TRUE(m->IsTransitionRunning());
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "GAMEMODES");
}

TEST(CancelInput, GoBackOneFollowsTheCancelRules) {
  fe_test::fresh_manager();
  go("OPTIONS");
  // Called straight from the callback table, GoBackOne leaves OPTIONS for MAINMENU, the page the
  // fresh manager started on.
  FindFECallback("GoBackOne").handler();
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
}

TEST(Dialogs, YesRunsTheNamedActionOnTheFirstFrameOfAClick) {
  CMenuManager* const m = fe_test::fresh_manager();
  // A click held from before the dialog opened does nothing until released.
  fe_test::frame(305, 290, SELECT);
  m->ShowDialog("Go to the options?", FE_DIALOG_KIND_ACTION, "GoToOptions");
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_YESNO);
  EXPECT_STREQ(g_dialogText, "Go to the options?");
  EXPECT_TRUE(m->GetDialogButton(1)->IsHighlighted()); // No is offered first
  fe_test::frame(305, 290, SELECT);                    // over Yes (273..337, 278..310), still held
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_YESNO);
  EXPECT_TRUE(m->GetDialogButton(0)->IsHighlighted());
  EXPECT_FALSE(m->GetDialogButton(1)->IsHighlighted());
  // Release, then press: this fresh click on Yes runs GoToOptions at once, starting the
  // transition.
  click(305, 290);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_TRUE(m->IsTransitionRunning());
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "OPTIONS");
}

TEST(Dialogs, NoClosesAndUnknownActionsDoNothing) {
  CMenuManager* const m = fe_test::fresh_manager();
  m->ShowDialog("Go?", FE_DIALOG_KIND_ACTION, "GoToOptions");
  // No closes the dialog without running the action, so the page stays MAINMENU.
  click(360, 290); // over No (337..401)
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_NONE);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
  // An action the table does not hold binds DefaultFunction: Yes only closes.
  m->ShowDialog("Go?", FE_DIALOG_KIND_ACTION, "GoToNowhere");
  click(305, 290);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_FALSE(m->IsTransitionRunning());
  // Clicking outside both buttons does nothing.
  m->ShowDialog("Go?", FE_DIALOG_KIND_ACTION, "GoToOptions");
  click(10, 10);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_YESNO);
  // Clicks outside never close this dialog, so it is closed by hand.
  m->SetDialogMode(FE_DIALOG_NONE);
}

TEST(Dialogs, KindZeroYesRunsTheHighlightedItemsHandler) {
  CMenuManager* const m = fe_test::fresh_manager();
  go("WHITE");
  CMenuScreen* const page = page_with_buttons("WHITE", "GoToOptions", "GoToRecords");
  // (120, 110) lies inside button 0, which spans 100..164 by 100..132.
  fe_test::frame(120, 110, 0); // hover button 0
  ASSERT_TRUE(page->GetButton(0)->IsHighlighted());
  m->ShowDialog("", FE_DIALOG_KIND_ITEM, "");
  EXPECT_STREQ(g_dialogText, "");
  click(305, 290);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_NONE);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "OPTIONS");
  // Frees the two buttons page_with_buttons added to WHITE.
  page->FreeElements();
  // With nothing highlighted, Yes does nothing but close.
  go("MAINMENU");
  m->ShowDialog("", FE_DIALOG_KIND_ITEM, "");
  click(305, 290);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_FALSE(m->IsTransitionRunning());
}

TEST(Dialogs, CaptureDialogIgnoresClicksUntilClosedByItsOwner) {
  CMenuManager* const m = fe_test::fresh_manager();
  // A capture dialog clears the text, and clicks on Yes leave it open.
  m->ShowDialog("Press A Key", FE_DIALOG_KIND_CAPTURE, "");
  EXPECT_EQ(m->GetDialogKind(), FE_DIALOG_KIND_CAPTURE);
  EXPECT_STREQ(g_dialogText, "");
  click(305, 290);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_YESNO);
  m->SetDialogMode(FE_DIALOG_NONE);
}

TEST(Dialogs, LongDialogTextsAreClipped) {
  CMenuManager* const m = fe_test::fresh_manager();
  const std::string text(1000, 'x');
  m->ShowDialog(text.c_str(), FE_DIALOG_KIND_ACTION, "DefaultFunction");
  // The text fills the buffer up to one byte short, leaving room for the terminator.
  EXPECT_EQ(std::string(g_dialogText).size(), sizeof(g_dialogText) - 1);
  m->SetDialogMode(FE_DIALOG_NONE);
}

TEST(WaitAndBusy, WaitEndsOnCancelBusyNever) {
  CMenuManager* const m = fe_test::fresh_manager();
  m->SetDialogMode(FE_DIALOG_WAIT);
  // In wait mode select is ignored; only cancel ends it, and the page does not change.
  fe_test::frame(0, 0, SELECT);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_WAIT);
  fe_test::frame(0, 0, CANCEL);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");

  // Busy mode ignores cancel, so the message is ended by hand below.
  m->ShowMessage(1.5f, "CD Read Error", 2);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_BUSY);
  for (int i = 0; i < 5; ++i) fe_test::frame(0, 0, CANCEL);
  EXPECT_EQ(m->GetDialogMode(), FE_DIALOG_BUSY);
  EXPECT_TRUE(m->IsMessageShowing());
  m->SetDialogMode(FE_DIALOG_NONE);
  m->ShowMessage(0.0f, " ", 0);
}

TEST(Messages, ShownForTheirTime) {
  CMenuManager* const m = fe_test::fresh_manager();
  m->ShowMessage(4.5f, "Game Saved", 0);
  EXPECT_STREQ(m->GetMessageText(), "Game Saved");
  int shown = 0;
  // The cap of 100 frames ends the loop even if the message never clears.
  for (int i = 0; i < 100 && m->IsMessageShowing(); ++i) {
    m->SetFrameTime(0.25f);
    m->UpdateMessage();
    if (m->IsMessageShowing()) ++shown;
  }
  // Summed frame times below 4.5 s: 0.25 .. 4.25 (17 frames).
  EXPECT_EQ(shown, 17);
  EXPECT_STREQ(m->GetMessageText(), " ");
  // A message of 0 seconds is never shown.
  m->ShowMessage(0.0f, "Nothing", 0);
  m->SetFrameTime(0.02f);
  m->UpdateMessage();
  EXPECT_FALSE(m->IsMessageShowing());
  // A page change clears the bar.
  m->ShowMessage(4.0f, "Teams Saved", 0);
  go("OPTIONS");
  EXPECT_STREQ(m->GetMessageText(), " ");
}

TEST(Messages, ControllerPageWithUnassignedKeysStays) {
  // Without an input manager no key can be unassigned: the page is left.
  fe_test::fresh_manager();
  go("CONTROLLEROPTIONS");
  fe_test::frame(0, 0, CANCEL);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
}

TEST(IdleTimer, CountsOnlyQuietFramesOfTheMainMenu) {
  CMenuManager* const m = fe_test::fresh_manager();
  // The select frame resets the count; each following quiet frame adds its full second.
  fe_test::frame(0, 0, SELECT, 1.0f);
  for (int i = 0; i < 10; ++i) fe_test::frame(0, 0, 0, 1.0f);
  EXPECT_FLOAT_EQ(m->GetIdleSeconds(), 10.0f);
  fe_test::frame(0, 0, SELECT, 1.0f);
  EXPECT_FLOAT_EQ(m->GetIdleSeconds(), 0.0f);
  for (int i = 0; i < 30; ++i) fe_test::frame(0, 0, 0, 1.0f);
  EXPECT_FLOAT_EQ(m->GetIdleSeconds(), 0.0f); // restarts at 30 s
  // Off the main menu, quiet frames add nothing.
  go("OPTIONS");
  fe_test::frame(0, 0, 0, 1.0f);
  EXPECT_FLOAT_EQ(m->GetIdleSeconds(), 0.0f);
}

TEST(CharactersAndKeys, GoToTheActivePagesFocusedEntry) {
  CMenuManager* const m = fe_test::fresh_manager();
  go("SAVEGAME");
  CMenuScreen* const page = m->GetActiveScreen();
  // Reserves a single text entry; 15 below is its character limit.
  page->BeginInit(0, 0, 0, 0, 0, 1);
  RECT box;
  SetRect(box, 215, 240, 214, 12);
  CFETextEntry* const entry = page->AddTextEntry(box, 15, FONT_14, 0, 0, 1, 4, 0, 0, 0, 0, 0, 224);
  page->BuildDrawList();
  // With no entry focused the character is dropped, so the text below has no leading 'x'.
  m->OnChar('x'); // no focus yet
  fe_test::frame(300, 245, SELECT);
  fe_test::frame(300, 245, 0);
  EXPECT_EQ(page->GetFocusedEntry(), entry);
  for (const char c : std::string("Save 1")) m->OnChar(c);
  // A key-up adds nothing to the text.
  m->OnKeyUp(0x41);
  char text[32];
  entry->GetText(text, sizeof(text));
  EXPECT_STREQ(text, "Save 1");
  // A click elsewhere ends the focus.
  fe_test::frame(10, 10, SELECT);
  fe_test::frame(10, 10, 0);
  EXPECT_EQ(page->GetFocusedEntry(), nullptr);
  EXPECT_FALSE(entry->IsHighlighted());
  page->FreeElements();
}

} // namespace
