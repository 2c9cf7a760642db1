// Every picture the option, controller, unlock-code and white pages name is
// in the front-end pack (or, for the default picture, on disk beside it),
// drawn at the size the page places it.
#include "tests/support/fe_test_env.h"

#include "app/pack_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// The pixel size of a packed TGA; 0 x 0 when it is not packed.
std::pair<int, int> packed_size(const std::string& name) {
  std::vector<uint8_t> data;
  g_FEArchive.SetAllowLoose(0);
  const bool found = fe_load_pack_file(name.c_str(), data) == 0 && data.size() > 18;
  g_FEArchive.SetAllowLoose(1);
  if (!found) return {0, 0};
  return {data[12] | data[13] << 8, data[14] | data[15] << 8};
}

TEST(OptionPictures, EveryPictureThePagesNameIsPackedAtItsSize) {
  CMenuManager* const manager = fe_test::fresh_manager();
  for (const char* page_name :
       {"OPTIONS", "GAMEOPTIONS", "SOUNDOPTIONS", "DISPLAYOPTIONS", "CONTROLLEROPTIONS", "INSIDECN"}) {
    SCOPED_TRACE(page_name);
    manager->GoToScreen(page_name, 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetActiveScreen();
    ASSERT_STREQ(page->GetName(), page_name);
    for (int i = 0; i < page->GetSpriteCount(); ++i) {
      CFESprite* const sprite = page->GetSprite(i);
      const RECT& r = sprite->GetHomeRect();
      const auto [w, h] = packed_size(sprite->GetName());
      EXPECT_EQ(w, r.right - r.left) << sprite->GetName();
      EXPECT_EQ(h, r.bottom - r.top) << sprite->GetName();
    }
    for (int i = 0; i < page->GetButtonCount(); ++i) {
      // Text items stretch the default picture under their words.
      if (page->GetButton(i)->GetType() != ITEM_PICTURE) continue;
      const std::string name = page->GetButton(i)->GetTextureName();
      const RECT& r = page->GetButton(i)->GetItemRect();
      EXPECT_EQ(packed_size(name), std::make_pair(int(r.right - r.left), int(r.bottom - r.top))) << name;
    }
  }
}

} // namespace
