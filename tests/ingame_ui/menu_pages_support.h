// Reading the in-match menu tree back in the tests of its pages.
#pragma once

#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_tree.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <string>

namespace menu_pages {

// The text of item `index` of a menu; "<no item>" when there is none.
inline std::string item_text(const GameMenuId id, const int index) {
  const InGameMenuItem* const item = game_menu_item(id, index);
  return item != nullptr ? item->text : "<no item>";
}

inline bool same_colour(const MenuRgb a, const MenuRgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The menu tree, built once a suite over the two test sides; each test starts
// on innings 0 of a fresh 20-over match, T1 batting.
class MenuPages : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    test_support::make_test_sides(test_support::T1, test_support::T2);
    s_state = CreateGameMenus(theGAME());
  }
  static void TearDownTestSuite() {
    DestroyGameMenus(s_state);
    s_state = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(s_state, nullptr);
    test_support::QuietStdout quiet;
    test_support::start_fresh_innings(test_support::T1, test_support::T2, 20);
  }

  static inline InGameMenuState* s_state = nullptr;
};

} // namespace menu_pages
