// The coin toss as a person on the calling side reads it: the page tells
// nothing but its prompts (the call asked for, then the winner's question),
// and the call prompt goes when the bat and bowl buttons take its bar.
#include "tests/support/fe_test_env.h"

#include "frontend/screens/coin_toss.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void press_coin_toss_item(const RECT& r) {
  const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  for (int i = 0; i < 3; ++i) fe_test::frame(x, y, 0, 0.05f);
  fe_test::frame(x, y, FE_BUTTON_SELECT, 0.05f);
  fe_test::frame(x, y, 0, 0.05f);
}

// The page's texts that say something on the page (a hidden one stands off it).
std::vector<std::string> told(CMenuScreen* const page) {
  std::vector<std::string> texts;
  for (int i = 0; i < page->GetTextCount(); ++i) {
    const CFEText* const element = page->GetText(i);
    const std::string text = element->GetString();
    if (text.find_first_not_of(' ') == std::string::npos || element->GetLaidOutChars() == 0) continue;
    if (element->GetVertices()[0].x < 640.0f) texts.push_back(text);
  }
  return texts;
}

TEST(CoinToss, ThePersonCallingIsAskedForTheCallAndTheWinnerForTheChoice) {
  for (const CMSCoinToss::Item call : {CMSCoinToss::HEADS, CMSCoinToss::TAILS}) {
    SCOPED_TRACE(call == CMSCoinToss::HEADS ? "heads" : "tails");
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
    const std::vector<std::string> names = {"ENGLAND", "SOUTH AFRICA"};
    std::vector<std::string> asked = names;
    asked.push_back("SAF to call HEADS or TAILS");
    EXPECT_EQ(told(toss), asked);
    press_coin_toss_item(toss->FindButton(call)->GetHitRect());
    ASSERT_EQ(toss->GetState(), CMSCoinToss::SPINNING);
    EXPECT_EQ(told(toss), asked) << "the spin tells nothing of its own";
    for (int i = 0; i < 400 && toss->GetState() == CMSCoinToss::SPINNING; ++i)
      fe_test::frame(600, 470, 0, 0.05f);
    ASSERT_EQ(toss->GetState(), CMSCoinToss::WAIT_FOR_CHOICE);
    // Until the choice, g.bat_first holds the face: 0 heads.
    const bool heads = g.bat_first == 0;
    const bool caller_won = heads == (call == CMSCoinToss::HEADS);
    fe_test::frame(600, 470, 0, 0.05f);
    std::vector<std::string> question = names;
    question.push_back(std::string(caller_won ? "SAF" : "ENG") + " choose to bat or bowl");
    EXPECT_EQ(told(toss), question) << "the bat and bowl buttons stand where the call was asked";
  }
}

} // namespace
