// Every picture the pages of the main road ask for is in the front-end pack:
// what each page names once it is up, the badges and team pictures the pages
// swap in for the twenty sides, and the grounds' loading pictures.  A missing
// one would be drawn as the plain default texture.
#include "tests/support/fe_test_env.h"

#include "app/pack_archive.h"
#include "frontend/screens/main_menu.h"
#include "frontend/screens/page_common.h"
#include "match/flow/loading_screen.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

bool packed(const std::string& name) {
  std::vector<uint8_t> data;
  g_FEArchive.SetAllowLoose(0);
  const bool found = fe_load_pack_file(name.c_str(), data) == 0 && data.size() > 18;
  g_FEArchive.SetAllowLoose(1);
  return found;
}

void add(std::set<std::string>& names, const char* const name) {
  if (name != nullptr && name[0] != '\0' && std::string(name) != " ") names.insert(name);
}

TEST(PagePictures, EveryPictureThePagesNameIsPacked) {
  CMenuManager* const manager = fe_test::fresh_manager();
  g.team1 = 0;
  g.team2 = 2;
  g.match = 1;
  std::set<std::string> names;
  for (const char* page_name : {"MAINMENU", "GAMEMODES", "TOURNAMENTS", "EXHIBITION", "EXHIBITIONDETAILS",
                                "MATCHCONDITIONS", "MATCHCONDITIONSB", "COINTOSS", "SUMMARY", "SCORECARD",
                                "RECORDS", "STATISTICS", "LOADGAME", "SAVEGAME", "MEMORYCARDOPTIONS"}) {
    manager->GoToScreen(page_name, 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetActiveScreen();
    ASSERT_STREQ(page->GetName(), page_name);
    for (int i = 0; i < page->GetSpriteCount(); ++i) add(names, page->GetSprite(i)->GetName());
    for (int i = 0; i < page->GetButtonCount(); ++i) {
      CMenuItem* const item = page->GetButton(i);
      add(names, item->GetTextureName());
      for (const int side : {0, 1})
        if (CFESprite* const arrow = item->GetArrow(side)) add(names, arrow->GetName());
    }
  }
  for (int team = 0; team < TEAM_COUNT; ++team) {
    add(names, team_badge(team));
    add(names, team_locked_badge(team));
    if (const char* const* pictures = CMSMainMenu::TeamPictures(team))
      for (int i = 0; i < 3; ++i) add(names, pictures[i]);
  }
  for (int venue = 0; venue < GROUND_COUNT; ++venue) add(names, loading_picture_name(venue));
  add(names, LOADING_PICTURE_EXHIBITION);
  add(names, LOADING_PICTURE_PRACTICE);

  for (const std::string& name : names) EXPECT_TRUE(packed(name)) << name;
  std::set<std::string> grounds;
  for (int venue = 0; venue < GROUND_COUNT; ++venue) grounds.insert(loading_picture_name(venue));
  EXPECT_EQ(grounds.size(), static_cast<size_t>(GROUND_COUNT)) << "each ground has a picture of its own";
}

} // namespace
