// The unlock-code page reached by clicks from the main menu: characters typed
// while the pointer rests on the credits button are kept, a code found among
// them opens what it names for this run or switches a gameplay mode, and the
// page says so.
#include "page_clicks.h"

#include "app/game_object.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/unlock.h"
#include "match/fe_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using page_clicks::follow;

constexpr char PAUSE = '~'; // in a typed text: a frame longer than the idle limit

void clear_unlocks() {
  FE_SETTINGS.wonknockout = FE_SETTINGS.wonsharjah = FE_SETTINGS.wonworldseries = 0;
  FE_SETTINGS.wonworldcup = FE_SETTINGS.beataustralia = 0;
  theGAME()->cheats = CheatToggles{};
}

// Types the text with the pointer at (x, y), a short frame after each character.
void type(const std::string& text, const int x, const int y) {
  fe_test::frame(x, y, 0);
  for (const char c : text) {
    if (c == PAUSE) {
      fe_test::frame(x, y, 0, CMSInsideCN::IDLE_RESET_SECONDS + 0.1f);
      continue;
    }
    MenuMgr()->OnChar(c);
    fe_test::frame(x, y, 0, 0.05f);
  }
}

std::string message() { return MenuMgr()->IsMessageShowing() ? MenuMgr()->GetMessageText() : ""; }

TEST(UnlockCodes, TypedOnTheCreditsButton) {
  struct Case {
    const char* name;
    void (*before)();
    const char* typed;
    bool onCredits;
    const char* says; // "" for nothing
    bool (*holds)();
  };
  const Case cases[] = {
      {"a team code", [] {}, "pemvixordug", true, "Unlocked All Star Squad, AT West Indies",
       [] { return FE_SETTINGS.wonknockout == 2 && IsTeamUnlocked(12) && IsTeamUnlocked(18); }},
      {"after other characters", [] {}, "hello there trambleq", true, "Unlocked Sharjah Stadium, AT England",
       [] { return FE_SETTINGS.wonsharjah == 2 && IsTeamUnlocked(13); }},
      {"the tournament code", [] {}, "pelvondrisk", true, "Unlocked Sharjah Tournament",
       [] { return FE_SETTINGS.wonworldcup == 2; }},
      {"a switch", [] {}, "gronquil", true, "Turned on Super Batsman",
       [] { return theGAME()->cheats.super_batsman == 1; }},
      {"the switch typed twice", [] {}, "gronquilgronquil", true, "Turned off Super Batsman",
       [] { return theGAME()->cheats.super_batsman == 0; }},
      {"butterfingers", [] {}, "plimza", true, "Turned on Butterfingers",
       [] { return theGAME()->cheats.butter_fingers == 1 && theGAME()->cheats.fat_fielders == 0; }},
      {"every reward: a flag won in play stays won",
       [] {
         FE_SETTINGS.wonknockout = 1;
         FE_SETTINGS.wonsharjah = 2;
       },
       "derpavos", true, "Unlocked All Rewards",
       [] {
         const FrontEndSettings& s = FE_SETTINGS;
         return s.wonknockout == 1 && s.wonsharjah == 2 && s.wonworldseries == 2 && s.wonworldcup == 2 &&
                s.beataustralia == 2;
       }},
      {"the pointer elsewhere", [] {}, "pemvixordug", false, "", [] { return FE_SETTINGS.wonknockout == 0; }},
      {"a pause in the middle", [] {}, "pemvix~ordug", true, "", [] { return FE_SETTINGS.wonknockout == 0; }},
      {"upper case", [] {}, "PEMVIXORDUG", true, "", [] { return FE_SETTINGS.wonknockout == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe_test::fresh_manager();
    clear_unlocks();
    c.before();
    follow({"GoToInsideCN"});
    ASSERT_STREQ(fe_test::active_name(), "INSIDECN");
    const RECT credits = page_clicks::item_for("PlayCNCredits")->GetHitRect();
    const int x = c.onCredits ? (credits.left + credits.right) / 2 : 600;
    const int y = c.onCredits ? (credits.top + credits.bottom) / 2 : 470;
    type(c.typed, x, y);
    EXPECT_EQ(message(), c.says);
    EXPECT_TRUE(c.holds());
    if (*c.says != '\0') {
      EXPECT_STREQ(static_cast<CMSInsideCN*>(MenuMgr()->GetActiveScreen())->Buffer(),
                   std::string(CMSInsideCN::CODE_BUFFER, 'z').c_str())
          << "a code found empties the buffer";
    }
  }
  clear_unlocks();
}

} // namespace
