// A person checks the card at the end of an over and comes back with Escape:
// END OF OVER, then STATISTICS, then SCORECARD; each ordinary press of
// Escape (held for a tenth of a second, many menu frames) goes back one
// level, to STATISTICS and then to END OF OVER, which is still up to choose
// from.  The road runs in a process of its own (the program starts once a
// process), started by the test at the end.
#include "app/game_object.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using match_road::choose;
using match_road::menu_up;
using match_road::open_menu;
using test_support::RoadStep;

constexpr DWORD ESCAPE_PRESS_MS = 100; // an ordinary press

// The menus on screen in the order they came up, each once in a row.
std::vector<std::string> s_menus;

void note_menu() {
  const InGameMenu* const menu = open_menu();
  if (menu != nullptr && (s_menus.empty() || s_menus.back() != menu->title))
    s_menus.emplace_back(menu->title);
}

// One press of Escape on the menu with the first title, then the second up.
void escape_from(std::vector<RoadStep>& road, const char* const from, const char* const to) {
  road.push_back(test_support::press_key(
      std::string("Escape on ") + from, [from] { return menu_up(from); }, VK_ESCAPE, ESCAPE_PRESS_MS));
  road.push_back(test_support::wait_until(
      std::string("back on ") + to + " after one press", [to] { return menu_up(to); }, 2000,
      [from, to] {
        ASSERT_GE(s_menus.size(), 2u);
        EXPECT_EQ(s_menus[s_menus.size() - 2], from);
        EXPECT_EQ(s_menus.back(), to) << "one level back, no further";
      }));
}

class EscapeRoad : public test_support::ProgramRoad {};

TEST_F(EscapeRoad, DISABLED_OnePressOfEscapeGoesBackOneLevelFromTheScorecard) {
  s_menus.clear();
  m_watch = note_menu;
  std::vector<RoadStep> road = match_road::person_match_start();
  RoadStep over = match_road::bowl_step();
  over.until = [] { return menu_up("END OF OVER"); };
  road.push_back(over);
  road.push_back(choose("END OF OVER", "STATISTICS"));
  road.push_back(choose("STATISTICS", "SCORECARD"));
  escape_from(road, "SCORECARD", "STATISTICS");
  escape_from(road, "STATISTICS", "END OF OVER");
  road.push_back(choose("END OF OVER", "QUIT MATCH"));
  road.push_back(choose("QUIT MATCH ?", "YES"));
  road.push_back(choose("MATCH SUMMARY", "CONTINUE"));
  match_road::back_on_exhibition(road);
  match_road::quit_program(road);
  drive_whole(road);
}

TEST(EscapeInTheMenus, OnePressOfEscapeGoesBackOneLevelFromTheScorecard) {
  test_support::expect_passes_in_own_process(
      "EscapeRoad.DISABLED_OnePressOfEscapeGoesBackOneLevelFromTheScorecard", {});
}

} // namespace
