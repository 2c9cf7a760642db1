// The practice nets' menu on the shipped nets squad: the bowler's type and
// arm choose among the ten bowlers, re-choosing an arm keeps the bowler's
// type, the menu shows what is chosen, and the roles switch with a banner
// that fades over 128 frames.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "tests/support/working_folder.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

#include <cstring>

namespace practice_menu_test {

// Each test opens the delivery World on the data set, builds the match menus and the practice
// menu, and sets up the nets squad. TearDown frees the practice menu, destroys the tree, restores
// g, practice_team and the side controllers, and clears the player pointers and banner values that
// the practice code sets.
class PracticeMenu : public ::testing::Test {
protected:
  void SetUp() override {
    // The players of the scene: the handlers set the bowler going again.
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 5));
    m_keptG = g;
    m_keptTeam = practice_team;
    m_keptSides = theGAME()->side_controllers;
    m_state = CreateGameMenus(theGAME());
    ASSERT_NE(m_state, nullptr);
    m_practice = CreatePracticeMenu(theGAME());
    ASSERT_NE(m_practice, nullptr);
    // setup_practice_side returns 0 on success. Afterwards current_bowler and striker point into
    // the cards of g, as the first test checks.
    ASSERT_EQ(setup_practice_side(theGAME()), 0) << "the data set holds the nets squad";
  }
  void TearDown() override {
    std::free(m_practice);
    DestroyGameMenus(m_state);
    ResetInGameMenuStack();
    g = m_keptG;
    practice_team = m_keptTeam;
    theGAME()->side_controllers = m_keptSides;
    striker = non_striker = nullptr;
    current_bowler = other_end_bowler = nullptr;
    practice_banner_shown = practice_banner_alpha = 0;
  }
  // current_bowler points into bowling card 0, so its offset from the first entry is the bowler's
  // card index.
  static int bowler_entry() { return static_cast<int>(current_bowler - &g.bowling_card[0][0]); }
  // A row counts as chosen when its normal red and blue and its highlight blue match MENU_YELLOW;
  // green is not compared.
  static bool chosen(const GameMenuId menu, const int row) {
    const InGameMenuItem* const item = game_menu_item(menu, row);
    return item != nullptr && item->normal_rgb.r == MENU_YELLOW.r && item->normal_rgb.b == MENU_YELLOW.b &&
           item->highlight_rgb.b == MENU_YELLOW.b;
  }
  // Returns the single chosen row, -1 when none is chosen and -2 when several are, so a stale
  // highlight left on another row fails the check.
  static int chosen_row(const GameMenuId menu, const int rows) {
    int found = -1;
    for (int row = 0; row < rows; ++row)
      if (chosen(menu, row)) found = found == -1 ? row : -2; // -2: more than one
    return found;
  }

  delivery::World m_world;
  // As a member, the working folder is switched before SetUp runs, for the whole life of the
  // fixture.
  test_support::ScopedWorkingFolder m_cwd{WENDMOOR_DATA_DIR};
  InGameMenuState* m_state = nullptr;
  InGameMenuState* m_practice = nullptr;
  GameState m_keptG;
  TeamRecord m_keptTeam;
  SideControllers m_keptSides;
};

TEST_F(PracticeMenu, TheNetsOpenWithARightArmFastBowlerAndTheRightHandedBatsman) {
  const PlayerRecord* const bowler = card_player(*current_bowler);
  ASSERT_NE(bowler, nullptr);
  EXPECT_EQ(bowler->bowling_style, STYLE_RIGHT_ARM_FAST);
  EXPECT_EQ(card_player(*striker)->left_handed, 0);
  // Every style the menu offers has its bowler on the card, in its pair.
  for (int entry = 0; entry < PRACTICE_BOWLERS; ++entry) {
    // Entry k of the card must bowl the style at PRACTICE_BOWLER_STYLES[k], so each choice the
    // menu offers finds its bowler.
    const PlayerRecord* const p = card_player(g.bowling_card[0][entry]);
    ASSERT_NE(p, nullptr) << entry;
    EXPECT_EQ(p->bowling_style, PRACTICE_BOWLER_STYLES[entry]) << entry;
  }
}

// Each step starts where the step before left the bowler.
TEST_F(PracticeMenu, TypeAndArmChooseTheBowlerAndHisPictureAndAnArmChosenAgainKeepsHisType) {
  // The steps fit pairs of entries with the left-armer on the even entry and the right-armer on
  // the odd one. The type value is the right-armer's entry, so type 3 gives entry 3 with the right
  // arm and entry 2 with the left. Choosing the arm that is already set leaves the entry
  // unchanged.
  struct Step {
    const char* what;
    bool arm; // true: CHANGE BOWLER ARM (value: left 1 or 0); false: CHANGE BOWLER TYPE (value: the type)
    int value;
    int entry;
    int picture;
  } const steps[] = {
      {"LEFT ARM for the fast bowler", true, 1, 8, 9},
      {"SWING BOWLER while a left-armer bowls", false, 1, 0, 8},
      {"RIGHT ARM for the swing bowler", true, 0, 1, 8},
      {"LEG SPIN BOWLER while a right-armer bowls", false, 5, 5, 6},
      {"RIGHT ARM again: still the leg spinner", true, 0, 5, 6},
      {"LEFT ARM: the slow left-armer, turning the same way", true, 1, 4, 11},
      {"LEFT ARM again: still the slow left-armer", true, 1, 4, 11},
      {"OFFSPIN BOWLER while a left-armer bowls: the chinaman", false, 3, 2, 10},
      {"RIGHT ARM: the off spinner", true, 0, 3, 7},
      {"MED-FAST BOWLER while a right-armer bowls", false, 7, 7, 9},
      {"FAST BOWLER", false, 9, 9, 9},
  };
  // Each step acts on the bowler left by the one before, so reordering the steps changes every
  // expected entry after that point.
  for (const Step& s : steps) {
    if (s.arm)
      SetPracticeBowlerArm(s.value);
    else
      SetPracticeBowlerType(s.value);
    EXPECT_EQ(bowler_entry(), s.entry) << s.what;
    EXPECT_EQ(theGAME()->hud.practice_picture, s.picture) << s.what;
  }
}

TEST_F(PracticeMenu, OpeningTheMenuShowsTheBatsmanAndBowlerThatAreChosen) {
  struct Case {
    const char* what;
    int hand, type, left;
    int type_row, arm_row, hand_row;
  } const cases[] = {
      {"as the nets open", 0, 9, 0, NETS_TYPE_FAST, NETS_ARM_RIGHT, NETS_RIGHT_HANDED},
      {"a left-hander against the slow left-armer", 1, 5, 1, NETS_TYPE_LEG_SPIN, NETS_ARM_LEFT,
       NETS_LEFT_HANDED},
      {"a right-hander against the off spinner", 0, 3, 0, NETS_TYPE_OFF_SPIN, NETS_ARM_RIGHT,
       NETS_RIGHT_HANDED},
  };
  for (const Case& c : cases) {
    SetPracticeBatsmanHand(c.hand);
    SetPracticeBowlerType(c.type);
    SetPracticeBowlerArm(c.left);
    // Paint every row as if another were chosen, as a menu opened earlier would.
    for (int row = 0; row < NETS_TYPE_ROWS; ++row)
      SetItemColour(game_menu_item(GM_PRACTICE_TYPE, row), MENU_WHITE);
    // The colours are repainted from the current choices alone. The type row shows the pair, so
    // type 5 with the left arm still lights NETS_TYPE_LEG_SPIN while the arm row shows left.
    RefreshPracticeMenuColours();
    EXPECT_EQ(chosen_row(GM_PRACTICE_TYPE, NETS_TYPE_ROWS), c.type_row) << c.what;
    EXPECT_EQ(chosen_row(GM_PRACTICE_ARM, 2), c.arm_row) << c.what;
    EXPECT_EQ(chosen_row(GM_PRACTICE_BATSMAN, 2), c.hand_row) << c.what;
    // The hand picks batting card entry 0 for the right-hander or 1 for the left-hander, and
    // striker is moved to that entry.
    EXPECT_EQ(striker, &g.batting_card[0][c.hand]) << c.what;
    EXPECT_EQ(card_player(*striker)->left_handed, c.hand) << c.what;
  }
}

// SwitchPracticeRoles swaps the batting and bowling controllers and copies them into the match's
// globals. The banner mode follows the result: BOWLING when the person now bowls, BATTING when a
// person now bats against the computer, SWITCH when two people change places. Each switch shows
// the banner at alpha 128.
TEST_F(PracticeMenu, SwitchingRolesMovesThePadsAndTheBannerFadesOverTheMenusFrames) {
  struct Case {
    const char* what;
    int32_t batting, bowling;
    int32_t batting_after, bowling_after;
    int mode;
  } const cases[] = {
      {"a person bats against the computer: he bowls", 0, -1, -1, 0, PRACTICE_BANNER_BOWLING},
      {"and back: he bats", -1, 0, 0, -1, PRACTICE_BANNER_BATTING},
      {"pad 1 bowls to the computer", -1, 1, 1, -1, PRACTICE_BANNER_BATTING},
      {"two people change places", 0, 1, 1, 0, PRACTICE_BANNER_SWITCH},
  };
  SideControllers& sides = theGAME()->side_controllers;
  for (const Case& c : cases) {
    sides.batting_controller = c.batting;
    sides.bowling_controller = c.bowling;
    SwitchPracticeRoles();
    EXPECT_EQ(sides.batting_controller, c.batting_after) << c.what;
    EXPECT_EQ(sides.bowling_controller, c.bowling_after) << c.what;
    EXPECT_EQ(batting_controller, c.batting_after) << c.what << ": the match's controllers follow";
    EXPECT_EQ(bowling_controller, c.bowling_after) << c.what;
    EXPECT_EQ(practice_banner_mode, c.mode) << c.what;
    EXPECT_EQ(practice_banner_shown, 1) << c.what;
    EXPECT_EQ(practice_banner_alpha, 128) << c.what;
  }
  // Each draw lowers alpha by one: 127 draws take it from 128 to 1, the next one to 0, and a
  // further draw holds it at 0.
  for (int frame = 0; frame < 127; ++frame) DrawPracticeBanner();
  EXPECT_EQ(practice_banner_alpha, 1);
  DrawPracticeBanner();
  EXPECT_EQ(practice_banner_alpha, 0) << "gone after 128 frames";
  DrawPracticeBanner();
  EXPECT_EQ(practice_banner_alpha, 0);
}

} // namespace practice_menu_test
