// Every picture the competition pages name is in the front-end pack of the
// generated data set: a page never falls back to the blank default picture.
#include "competition_support.h"

#include "app/pack_archive.h"
#include "frontend/competitions/competitions.h"
#include "frontend/frontend.h"
#include "tests/support/fe_test_env.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

bool packed(const std::string& name) {
  std::vector<uint8_t> data;
  g_FEArchive.SetAllowLoose(0);
  const int result = fe_load_pack_file(name.c_str(), data);
  g_FEArchive.SetAllowLoose(1);
  return result == 0 && data.size() > 18;
}

TEST(CompetitionPictures, EveryPictureOfEveryPageIsPacked) {
  fe_test::fresh_manager();
  std::set<std::string> names;
  for (CMenuScreen* const page : competition_test::competition_pages()) {
    for (int i = 0; i < page->GetSpriteCount(); ++i) names.insert(page->GetSprite(i)->GetName());
    for (int i = 0; i < page->GetButtonCount(); ++i)
      if (page->GetButton(i)->GetTextureName()[0] != '\0') names.insert(page->GetButton(i)->GetTextureName());
  }
  for (const char* winner : {"feg\\final_ko.tga", "feg\\final_sj.tga", "feg\\final_ts.tga",
                             "feg\\final_wc.tga", "feg\\final_ws.tga"})
    names.insert(winner);
  ASSERT_GT(names.size(), 40u) << "the pages are built";
  for (const std::string& name : names) EXPECT_TRUE(packed(name)) << name;
}

} // namespace
