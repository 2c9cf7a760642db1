// The camera after a pause menu, in a person's exhibition match: the field
// editor shows the ground from the stands while it is up, and a camera
// picked in CAMERA ANGLE takes the screen at once; when the menu closes the
// ball is shown again as its moment calls for.  At the bowler's mark, after
// a field is picked in the FIELD EDITOR, that is the batting camera; with
// the ball in the field, after the batting view is changed in GAME PAUSED,
// it is the fielding camera.  Then the match is autoplayed to its result.
#include "app/game_object.h"
#include "engine/camera_director.h"
#include "match/game_state.h"
#include "match/match.h"
#include "sim/sim.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using match_road::bowler_waits;
using match_road::choose;
using match_road::choose_with;
using match_road::menu_up;
using match_road::open_menu;
using match_road::PERSON;
using test_support::RoadStep;

constexpr int KEY_BACK = VK_UP; // PAD_T: one menu back
constexpr int BATTING_AERIAL = 2;
constexpr int WELL_AFTER_THE_HIT = 12; // ticks: past the batting camera's ten

// The camera the first tick after a menu closed showed.
struct AfterMenu {
  bool armed = false; // the menu's last choice was made; the next tick is looked at
  bool seen = false;
  CameraPreset preset{};
  int batting_variant = -1;
  int fielding_variant = -1;
};
AfterMenu s_after_editor, s_after_pick;
AfterMenu* s_armed = nullptr;

void watch_tick(GameObject* const game) {
  if (s_armed == nullptr || !s_armed->armed || open_menu() != nullptr) return;
  s_armed->seen = true;
  s_armed->armed = false;
  s_armed->preset = game->camera_view.last_preset;
  s_armed->batting_variant = game->camera_play.batting_variant;
  s_armed->fielding_variant = game->camera_play.fielding_variant;
  s_armed = nullptr;
}

void arm(AfterMenu* const after) {
  after->armed = true;
  s_armed = after;
}

bool same_preset(const CameraPreset& a, const CameraPreset& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ball of the person's bowling is being fielded, well after the hit.
bool in_field() {
  const GameObject* const game = theGAME();
  return world_loaded == 1 && game->flow.phase == 2 && game->fielding.phase == 2 &&
         game->fielding.ticks_since_hit >= WELL_AFTER_THE_HIT &&
         game->side_controllers.bowling_controller == PERSON && open_menu() == nullptr;
}

bool end_of_over_up() { return menu_up("END OF OVER") || menu_up("END OF OVERS"); }

// The person plays on, over after over, until `until` holds: he bowls,
// closes END OF OVER and names the next over's bowler when asked.
RoadStep play_on(const std::string& what, std::function<bool()> until) {
  const RoadStep bowl = match_road::bowl_step();
  const RoadStep over = choose("END OF OVER", "CONTINUE");
  const RoadStep overs = choose("END OF OVERS", "CONTINUE");
  const RoadStep bowler = choose_with("CHANGE BOWLER", "the last bowler offered", [](const InGameMenu& menu) {
    return LastSelectableInGameMenuItem(&menu);
  });
  RoadStep step;
  step.what = what;
  step.ready = [bowl] { return bowl.ready() || end_of_over_up() || menu_up("CHANGE BOWLER"); };
  step.input = [bowl, over, overs, bowler](std::vector<test_support::RoadInput>* const inputs) {
    if (menu_up("END OF OVER")) return over.input(inputs);
    if (menu_up("END OF OVERS")) return overs.input(inputs);
    if (menu_up("CHANGE BOWLER")) return bowler.input(inputs);
    return bowl.input(inputs);
  };
  step.until = std::move(until);
  return step;
}

// One press of the back button in the named menu.
RoadStep back_from(const char* const title) {
  return test_support::press_key(
      std::string("back from ") + title, [title] { return menu_up(title); }, KEY_BACK,
      match_road::MENU_KEY_MS);
}

class CameraRoad : public test_support::ProgramRoad {
protected:
  void TearDown() override {
    match_tick_observer = nullptr;
    test_support::ProgramRoad::TearDown();
  }
};

TEST_F(CameraRoad, AfterThePauseMenusTheBallIsShownByTheCameraItsMomentCallsFor) {
  s_after_editor = s_after_pick = AfterMenu{};
  match_tick_observer = watch_tick;
  std::vector<RoadStep> road = match_road::person_match_start();

  // At the mark: a field from the FIELD EDITOR, which closes the menus.
  road.push_back(match_road::escape_down("pause at the mark", [] { return bowler_waits(PERSON, true); }));
  road.push_back(match_road::escape_up());
  road.push_back(choose("MAIN MENU", "FIELD EDITOR"));
  road.push_back(choose_with("FIELDING EDITOR", "the first field offered", [](const InGameMenu& menu) {
    arm(&s_after_editor);
    return FirstSelectableInGameMenuItem(&menu);
  }));

  // A ball in the field: the batting view changed to AERIAL, then back to the match.
  road.push_back(play_on("bowl until a ball is in the field", in_field));
  road.push_back(match_road::escape_down("pause with the ball in the field", in_field));
  road.push_back(match_road::escape_up());
  road.push_back(choose("GAME PAUSED", "CAMERA ANGLE"));
  road.push_back(choose("CAMERA ANGLE", "BATTING AND BOWLING VIEW"));
  road.push_back(choose("BATTING", "AERIAL"));
  road.push_back(back_from("BATTING"));
  road.push_back(back_from("CAMERA ANGLE"));
  road.push_back(choose("GAME PAUSED", "RETURN TO MATCH", [](const InGameMenu&) {
    EXPECT_EQ(theGAME()->camera_play.batting_variant, BATTING_AERIAL) << "AERIAL was picked";
    arm(&s_after_pick);
  }));

  // The rest of the match autoplayed, as in any person's match.
  road.push_back(play_on("bowl on to the mark", [] { return bowler_waits(PERSON, true); }));
  road.push_back(
      match_road::escape_down("pause at the mark again", [] { return bowler_waits(PERSON, true); }));
  road.push_back(match_road::escape_up());
  road.push_back(choose("MAIN MENU", "AUTOPLAY"));
  road.push_back(choose("AUTOPLAY", "TO END OF INNINGS"));
  RoadStep end_of_second = choose("END OF INNINGS", "CONTINUE");
  end_of_second.skip = match_road::person_bats_first;
  road.push_back(end_of_second);
  match_road::autoplay_batting_innings(road, match_road::person_bats_first);
  road.push_back(choose("MATCH SUMMARY", "CONTINUE"));
  match_road::back_on_exhibition(road);
  match_road::quit_program(road);

  drive_whole(road);

  ASSERT_TRUE(s_after_editor.seen);
  ASSERT_GE(s_after_editor.batting_variant, 0);
  ASSERT_LT(s_after_editor.batting_variant, CAMERA_BATTING.count);
  EXPECT_TRUE(same_preset(s_after_editor.preset, CAMERA_BATTING.variants[s_after_editor.batting_variant]))
      << "after the field editor the ball waits under the batting camera, not the view from the stands";

  ASSERT_TRUE(s_after_pick.seen);
  EXPECT_EQ(s_after_pick.batting_variant, BATTING_AERIAL) << "the choice is kept for the next balls";
  ASSERT_GE(s_after_pick.fielding_variant, 0);
  ASSERT_LT(s_after_pick.fielding_variant, CAMERA_FIELDING.count) << "a fielding view of the table";
  EXPECT_TRUE(same_preset(s_after_pick.preset, CAMERA_FIELDING.variants[s_after_pick.fielding_variant]))
      << "with the ball in the field the fielding camera shows it, not the batting view just picked";
}

} // namespace
