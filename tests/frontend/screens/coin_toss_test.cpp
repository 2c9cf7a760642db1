// The coin toss as a person on the calling side reads it: the call stays in
// words while the coin spins, the result is told when it lands, and the
// question of bat or bowl is readable and not hidden under its buttons.
#include "tests/support/fe_test_env.h"

#include "frontend/screens/coin_toss.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void press_coin_toss_item(const RECT& r) {
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  for (int i = 0; i < 3; ++i) fe_test::frame(x, y, 0, 0.05f);
  fe_test::frame(x, y, FE_BUTTON_SELECT, 0.05f);
  fe_test::frame(x, y, 0, 0.05f);
}

TEST(CoinToss, ThePersonCallingReadsTheCallTheResultAndTheQuestion) {
  struct Case {
    CMSCoinToss::Item call;
    const char* called;
  };
  for (const Case c :
       {Case{CMSCoinToss::HEADS, "SAF called HEADS"}, {CMSCoinToss::TAILS, "SAF called TAILS"}}) {
    SCOPED_TRACE(c.called);
    CMenuManager* const manager = fe_test::fresh_manager();
    crt_srand(3);
    g.team1 = 2; // ENG, the computer
    g.team2 = 7; // SAF, a person: the caller
    g.team_controller[0] = CONTROLLER_CPU;
    g.team_controller[1] = 0;
    manager->GoToScreen("COINTOSS", 0);
    fe_test::settle();
    auto* const toss = static_cast<CMSCoinToss*>(manager->GetActiveScreen());
    ASSERT_STREQ(toss->GetName(), "COINTOSS");
    EXPECT_EQ(std::string(toss->GetTossLine()), " ") << "nothing called yet";
    press_coin_toss_item(toss->FindButton(c.call)->GetHitRect());
    ASSERT_EQ(toss->GetState(), CMSCoinToss::SPINNING);
    EXPECT_EQ(std::string(toss->GetTossLine()), c.called);
    for (int i = 0; i < 400 && toss->GetState() == CMSCoinToss::SPINNING; ++i)
      fe_test::frame(600, 470, 0, 0.05f);
    ASSERT_EQ(toss->GetState(), CMSCoinToss::WAIT_FOR_CHOICE);
    // Until the choice, g.bat_first holds the face: 0 heads.
    const bool heads = g.bat_first == 0;
    const bool caller_won = heads == (c.call == CMSCoinToss::HEADS);
    const std::string result =
        std::string(heads ? "HEADS" : "TAILS") + " - " + (caller_won ? "SAF" : "ENG") + " won the toss";
    fe_test::frame(600, 470, 0, 0.05f);
    EXPECT_EQ(std::string(toss->GetTossLine()), result);
    // The bat and bowl buttons stand where the call was asked: that line is gone.
    for (int i = 0; i < toss->GetTextCount(); ++i) {
      const std::string text = toss->GetText(i)->GetString();
      EXPECT_EQ(text.find("to call"), std::string::npos) << text;
      if (text.find("choose to bat or bowl") != std::string::npos) {
        EXPECT_EQ(text, std::string(caller_won ? "SAF" : "ENG") + " choose to bat or bowl");
        EXPECT_GE(toss->GetText(i)->GetZ(), 5) << "drawn above the page's frames and coins";
      }
    }
  }
}

} // namespace
