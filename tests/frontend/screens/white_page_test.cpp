// "WHITE" holds one picture and no items: a click presses nothing, and the
// manager's cancel rules take the player back.
#include "tests/support/fe_test_env.h"

#include "frontend/screens/white.h"

#include <gtest/gtest.h>

namespace {

TEST(WhitePage, OnePictureAndNothingToPress) {
  CMenuManager* const manager = fe_test::fresh_manager();
  manager->GoToScreen("WHITE", 0);
  fe_test::settle();
  CMenuScreen* const page = manager->GetActiveScreen();
  ASSERT_STREQ(page->GetName(), "WHITE");
  ASSERT_NE(dynamic_cast<CMSWhite*>(page), nullptr);
  EXPECT_EQ(page->GetButtonCount(), 0);
  ASSERT_EQ(page->GetSpriteCount(), 1);
  EXPECT_STREQ(page->GetSprite(0)->GetName(), FE_DEFAULT_TEXTURE);
  EXPECT_EQ(manager->IsLoadPending(), 0);

  fe_test::frame(330, 470, FE_BUTTON_SELECT);
  fe_test::frame(330, 470, 0);
  EXPECT_STREQ(fe_test::active_name(), "WHITE");
  fe_test::frame(330, 470, FE_BUTTON_CANCEL);
  fe_test::frame(330, 470, 0);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
}

} // namespace
