// The practice nets' set-up page as a player uses it: reached by clicks from
// the main menu, the pad icons moved by their arrows turn into the pad that
// bats and the pad that bowls, START does nothing while no pad takes part,
// two keyboard pads leave only pad 0 to practise, and the icons stay where
// they were left between visits.
#include "page_clicks.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "frontend/match_setup.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/practice_nets.h"
#include "match/flow/practice.h"
#include "platform/win32.h"
#include "platform/window_internal.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace nets_page_test {

using page_clicks::click;
using page_clicks::follow;

TEST(PracticeNetsPads, EachPlacingOfTheIconsGivesItsBattingAndBowlingPads) {
  struct Case {
    int pad1, pad2;
    int32_t batting, bowling;
  };
  const Case cases[] = {
      {-100, 0, 0, -1},   {-100, 100, 0, 1}, {0, -100, 1, -1}, {0, 100, -1, 1},
      {100, 0, -1, 0},    {100, -100, 1, 0}, {0, 0, -1, -1},   {-100, -100, -1, -1},
      {100, 100, -1, -1}, {-200, 0, -1, -1}, {50, 0, -1, -1},
  };
  for (const Case& c : cases) {
    int32_t batting = 7, bowling = 7;
    practice_pads_for_sides(c.pad1, c.pad2, &batting, &bowling);
    EXPECT_EQ(batting, c.batting) << c.pad1 << ", " << c.pad2;
    EXPECT_EQ(bowling, c.bowling) << c.pad1 << ", " << c.pad2;
  }
}

class PracticeNetsPage : public ::testing::Test {
protected:
  void SetUp() override {
    fe_test::fresh_manager();
    g_netsPad1Side = g_netsPad2Side = 0;
    m_folder = std::make_unique<test_support::ScratchFolder>("practice_nets_page", true);
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
  }
  void TearDown() override {
    pad_close(fe_pad_holder());
    g_netsPad1Side = g_netsPad2Side = 0;
    theGAME()->side_controllers = {-1, -1};
    m_cwd.reset();
    m_folder.reset();
  }
  void to_page() {
    follow({"MainMenuToGameModes", "GoToPracticeNets"});
    ASSERT_STREQ(fe_test::active_name(), "PRACTICENETS");
  }
  // An arrow answers where its picture and its item's hit area meet.
  static void click_arrow(CMenuItem* const item, const int arrow) {
    ASSERT_NE(item, nullptr);
    const RECT hit = item->GetHitRect();
    const RECT a = arrow == 0 ? item->GetLeftArrowRect() : item->GetRightArrowRect();
    const RECT both{std::max(hit.left, a.left), std::max(hit.top, a.top), std::min(hit.right, a.right),
                    std::min(hit.bottom, a.bottom)};
    ASSERT_LT(both.left, both.right);
    ASSERT_LT(both.top, both.bottom);
    page_clicks::click_rect(both);
  }
  static CMenuItem* icon(const int k) {
    return MenuMgr()->GetActiveScreen()->FindButton(CMSPracticeNets::ICON_1 + k);
  }
  static void expect_pads(const int32_t batting, const int32_t bowling, const char* what) {
    EXPECT_EQ(theGAME()->side_controllers.batting_controller, batting) << what;
    EXPECT_EQ(theGAME()->side_controllers.bowling_controller, bowling) << what;
  }

  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
};

TEST_F(PracticeNetsPage, ArrowsPlaceTheIconsAndStartWaitsForAPadThatTakesPart) {
  to_page();
  expect_pads(-1, -1, "both icons in the centre");
  // START with no pad taking part: nothing happens, the page stays.
  click(page_clicks::item_for("PracticeNetsStart"));
  EXPECT_STREQ(fe_test::active_name(), "PRACTICENETS");
  EXPECT_EQ(theGAME()->flow.nets, 0);

  struct Step {
    const char* what;
    int icon, arrow; // arrow 0 left, 1 right
    int32_t side1, side2;
    int32_t batting, bowling;
  } const steps[] = {
      {"icon 1 under the bat", 0, 0, -100, 0, 0, -1},
      {"icon 1 held at the left end", 0, 0, -100, 0, 0, -1},
      {"icon 2 to the ball", 1, 1, -100, 100, 0, 1},
      {"icon 2 back to the centre", 1, 0, -100, 0, 0, -1},
      {"icon 2 onto icon 1's place: it stays in the centre", 1, 0, -100, 0, 0, -1},
      {"icon 1 to the centre", 0, 1, 0, 0, -1, -1},
      {"icon 2 under the bat", 1, 0, 0, -100, 1, -1},
      {"icon 1 right across to the ball", 0, 1, 100, -100, 1, 0},
  };
  for (const Step& s : steps) {
    click_arrow(icon(s.icon), s.arrow);
    EXPECT_EQ(g_netsPad1Side, s.side1) << s.what;
    EXPECT_EQ(g_netsPad2Side, s.side2) << s.what;
    expect_pads(s.batting, s.bowling, s.what);
  }

  // Away and back again: the icons are where they were left.
  follow({"GoBackOne"});
  EXPECT_STREQ(fe_test::active_name(), "GAMEMODES");
  theGAME()->side_controllers = {-1, -1};
  follow({"GoToPracticeNets"});
  EXPECT_EQ(g_netsPad1Side, 100);
  EXPECT_EQ(g_netsPad2Side, -100);
  expect_pads(1, 0, "after coming back");
  EXPECT_FLOAT_EQ(icon(0)->GetQuad()[0].x - icon(1)->GetQuad()[0].x, 200.0f) << "drawn where they stand";
}

TEST_F(PracticeNetsPage, WithBothPadsOnTheKeyboardOnlyPadZeroCanPractise) {
  ASSERT_EQ(pad_open(fe_pad_holder()), 0);
  ASSERT_EQ(fe_pad_type(0), PAD_TYPE_KEYBOARD);
  ASSERT_EQ(fe_pad_type(1), PAD_TYPE_KEYBOARD);
  g_netsPad2Side = 100; // left by a visit with a controller
  to_page();
  EXPECT_EQ(g_netsPad2Side, 0);
  EXPECT_EQ(icon(1)->GetState(), ITEM_STATE_DISABLED);
  EXPECT_STREQ(icon(0)->GetTextureName(), "feg\\pn_keyb1.tga");
  EXPECT_STREQ(icon(1)->GetTextureName(), "feg\\pn_keyb2.tga");
  click_arrow(icon(1), 0);
  EXPECT_EQ(g_netsPad2Side, 0) << "the greyed icon does not move";
  click_arrow(icon(0), 1);
  EXPECT_EQ(g_netsPad1Side, 100);
  expect_pads(-1, 0, "pad 0 bowls to the computer");
}

} // namespace nets_page_test
