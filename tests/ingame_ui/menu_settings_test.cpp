// The in-match SETTINGS handlers on the game object, g and the menu's rows;
// the run-assist switch following the difficulty; the camera choices; and
// AUTOPLAY's count and its hand-over of the match to the simulation.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "sim/fielding.h"
#include "tests/ingame_ui/menu_pages_support.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using menu_pages::item_text;
using menu_pages::same_colour;
using test_support::T1;
using test_support::T2;

constexpr int16_t UNLIMITED = static_cast<int16_t>(OVERS_UNLIMITED); // g.tmnt_overs of a Test

// The two helpers read a SETTINGS row's text and the row's item, by the SettingsItem index.
std::string setting(const SettingsItem index) { return item_text(GM_SETTINGS, index); }
const InGameMenuItem* setting_item(const SettingsItem index) { return game_menu_item(GM_SETTINGS, index); }

// On top of MenuPages, the fixture puts pad 0 on the bowling side against a computer batting side,
// with manual fielding, the ball marker and autoplay off and PLAY_HUMAN. TearDown resets these,
// and sets last_run_assist_level back to -1 so the next SetRunAssist counts as a change.
class InMatchSettings : public menu_pages::MenuPages {
protected:
  // A 20-over match, AUSTRALIA batting and ENGLAND bowling on pad 0; no
  // menu open yet.
  void SetUp() override {
    MenuPages::SetUp();
    // The ASSERT in MenuPages::SetUp returns only from that function, so the fatal failure is
    // checked here before the unbuilt tree is touched.
    if (HasFatalFailure()) return;
    m_saved_skill = skill_level;
    m_saved_units = game().speed_units;
    skill_level = 1;
    GameObject& object = game();
    object.side_controllers.batting_controller = CONTROLLER_CPU;
    object.side_controllers.bowling_controller = 0;
    object.options.manual_fielding[0] = object.options.manual_fielding[1] = 0;
    object.options.ball_marker = 0;
    object.options.autoplay_target = AUTOPLAY_NONE;
    menu_pad = 0;
    paused_menu_open = 0;
    autoplay_overs = 5;
    play_mode = PLAY_HUMAN;
  }
  void TearDown() override {
    skill_level = m_saved_skill;
    game().speed_units = m_saved_units;
    game().options.ball_marker = 0;
    game().options.manual_fielding[0] = game().options.manual_fielding[1] = 0;
    game().options.autoplay_target = 0;
    menu_pad = MENU_PAD_NONE;
    paused_menu_open = 0;
    play_mode = PLAY_SIMULATED;
    last_run_assist_level = -1;
  }

  static GameObject& game() { return *theGAME(); }

  int32_t m_saved_skill = 0;
  int32_t m_saved_units = 0;
};

// Stepping clamps the level to 0..5 even from a damaged start: 99 stepped up gives 5, and -7
// stepped down gives 0. The bar row holds one '\x01' more than the level, painted green above 0
// and dark grey at 0.
TEST_F(InMatchSettings, TheLevelsStepWithinZeroToFiveAndShowAsBars) {
  struct Case {
    const char* what;
    int32_t start;
    void (*step)(GameObject*);
    int32_t after;
  };
  const Case cases[] = {
      {"up", 2, SoundLevelUp, 3},
      {"up at the top", 5, SoundLevelUp, 5},
      {"down", 1, SoundLevelDown, 0},
      {"down at the bottom", 0, SoundLevelDown, 0},
      {"a damaged save's level up", 99, SoundLevelUp, 5},
      {"a damaged save's level down", -7, SoundLevelDown, 0},
  };
  for (const Case& c : cases) {
    g.sfx_level = c.start;
    c.step(&game());
    EXPECT_EQ(g.sfx_level, c.after) << c.what;
    // Level 3, for example, shows four bar characters.
    EXPECT_EQ(setting(SETTINGS_SOUND_BAR), std::string(static_cast<size_t>(c.after) + 1, '\x01')) << c.what;
    const MenuRgb bar = setting_item(SETTINGS_SOUND_BAR)->normal_rgb;
    EXPECT_TRUE(same_colour(bar, c.after == 0 ? MenuRgb{30, 30, 30} : MenuRgb{0, 95, 0})) << c.what;
  }
  // The commentary bar follows the same 0..5 clamp, with its own green of {20, 80, 20}. Two steps
  // up from 4 stop at 5, and six steps down stop at 0.
  g.commentary_level = 4;
  CommentaryLevelUp(&game());
  CommentaryLevelUp(&game());
  EXPECT_EQ(g.commentary_level, 5);
  EXPECT_EQ(setting(SETTINGS_COMMENTARY_BAR), std::string(6, '\x01'));
  EXPECT_TRUE(same_colour(setting_item(SETTINGS_COMMENTARY_BAR)->normal_rgb, {20, 80, 20}));
  for (int i = 0; i < 6; ++i) CommentaryLevelDown(&game());
  EXPECT_EQ(g.commentary_level, 0);
  EXPECT_EQ(setting(SETTINGS_COMMENTARY_BAR), "\x01");
  EXPECT_TRUE(same_colour(setting_item(SETTINGS_COMMENTARY_BAR)->normal_rgb, {30, 30, 30}));

  // A damaged level is shown as the nearest level, never as a row of a hundred bars.
  g.sfx_level = 1000;
  // Refreshing the texts clamps for display, so 1000 draws the six characters of level 5.
  UpdateSoundLevelTexts(&game());
  EXPECT_EQ(setting(SETTINGS_SOUND_BAR), std::string(6, '\x01'));
}

// Each toggle flips its field on the game object and rewrites its value row at once, so no refill
// of the menu is needed to show the new value.
TEST_F(InMatchSettings, TheTogglesChangeTheGameObjectAndTheirValueRows) {
  GameObject& object = game();
  object.hud.fielder_map_enabled = 1;
  ToggleFieldingScanner(&object);
  EXPECT_EQ(object.hud.fielder_map_enabled, 0);
  EXPECT_EQ(setting(SETTINGS_SCANNER_VALUE), "OFF");
  ToggleFieldingScanner(&object);
  EXPECT_EQ(object.hud.fielder_map_enabled, 1);
  EXPECT_EQ(setting(SETTINGS_SCANNER_VALUE), "ON");

  ToggleBallMarker(&object);
  EXPECT_EQ(object.options.ball_marker, 1);
  EXPECT_EQ(setting(SETTINGS_BALL_MARKER_VALUE), "ON");
  ToggleBallMarker(&object);
  EXPECT_EQ(object.options.ball_marker, 0);
  EXPECT_EQ(setting(SETTINGS_BALL_MARKER_VALUE), "OFF");

  object.speed_units = 0;
  ToggleBallSpeedDisplay();
  EXPECT_EQ(object.speed_units, 1);
  EXPECT_EQ(setting(SETTINGS_SPEED_VALUE), "MPH");
  ToggleBallSpeedDisplay();
  EXPECT_EQ(object.speed_units, 0);
  EXPECT_EQ(setting(SETTINGS_SPEED_VALUE), "KPH");

  object.running.run_assist = 1;
  ToggleRunAssist(&object);
  EXPECT_EQ(object.running.run_assist, 0);
  EXPECT_EQ(setting(SETTINGS_RUN_ASSIST_VALUE), "OFF");
  // The toggle also gives the RUN ASSIST value row a MENU_YELLOW highlight.
  EXPECT_TRUE(same_colour(setting_item(SETTINGS_RUN_ASSIST_VALUE)->highlight_rgb, MENU_YELLOW));
  ToggleRunAssist(&object);
  EXPECT_EQ(object.running.run_assist, 1);
  EXPECT_EQ(setting(SETTINGS_RUN_ASSIST_VALUE), "ON");
}

// Manual fielding is set for whichever side is bowling: T2 bowling sets index 1 and T1 sets index
// 0. Turning it on also turns the ball marker on, and turning it off turns the marker off again.
TEST_F(InMatchSettings, FieldingByHandIsTheBowlingSidesAndBringsTheBallMarker) {
  GameObject& object = game();
  struct Case {
    uint8_t bowling;
    int side;
  };
  for (const Case& c : {Case{static_cast<uint8_t>(T2), 1}, Case{static_cast<uint8_t>(T1), 0}}) {
    bowling_team = c.bowling;
    ToggleFieldingMode(&object);
    EXPECT_EQ(object.options.manual_fielding[c.side], 1) << c.side;
    EXPECT_EQ(object.options.manual_fielding[1 - c.side], 0) << c.side;
    EXPECT_EQ(object.options.ball_marker, 1);
    EXPECT_EQ(setting(SETTINGS_FIELDING_VALUE), "MANUAL");
    EXPECT_EQ(setting(SETTINGS_BALL_MARKER_VALUE), "ON");
    ToggleFieldingMode(&object);
    EXPECT_EQ(object.options.manual_fielding[c.side], 0);
    EXPECT_EQ(object.options.ball_marker, 0);
    EXPECT_EQ(setting(SETTINGS_FIELDING_VALUE), "AUTO");
    EXPECT_EQ(setting(SETTINGS_BALL_MARKER_VALUE), "OFF");
  }
}

// The fielding row is selectable only for pad 0, the bowling controller, and only when GAME PAUSED
// is not open. When paused, the value row is left untouched. The RUN ASSIST row is greyed when
// paused or at skill levels 2 and 5, and those two levels also switch the assist off.
TEST_F(InMatchSettings, TheSettingsPageOffersWhatThePadMayChange) {
  GameObject& object = game();
  bowling_team = static_cast<uint8_t>(T2);
  object.options.manual_fielding[1] = 1;
  struct Case {
    const char* what;
    int paused, pad, skill, run_assist;
    bool fielding_row;
    const char* fielding_value;
    bool run_assist_row;
    const char* run_assist_value;
  };
  const Case cases[] = {
      {"the bowling side's pad", 0, 0, 1, 1, true, "MANUAL", true, "ON"},
      {"the batting side's pad", 0, 1, 1, 0, false, "MANUAL", true, "OFF"},
      {"GAME PAUSED", 1, 0, 0, 1, false, nullptr, false, "ON"},
      {"hard: run assist forced off", 0, 0, 2, 1, true, "MANUAL", false, "OFF"},
      {"hard in an unlimited match", 0, 0, 5, 1, true, "MANUAL", false, "OFF"},
  };
  for (const Case& c : cases) {
    // The "unchanged" text shows whether the fill wrote the fielding value row in that case.
    SetInGameMenuItemText(game_menu_item(GM_SETTINGS, SETTINGS_FIELDING_VALUE), "unchanged");
    paused_menu_open = c.paused;
    menu_pad = c.pad;
    skill_level = c.skill;
    object.running.run_assist = c.run_assist;
    FillSettingsMenu(&object);
    const InGameMenuItem* const fielding = setting_item(SETTINGS_FIELDING);
    EXPECT_EQ(IsInGameMenuItemSelectable(fielding), c.fielding_row ? 1 : 0) << c.what;
    EXPECT_TRUE(same_colour(fielding->normal_rgb, c.fielding_row ? MENU_WHITE : MENU_GREY)) << c.what;
    EXPECT_EQ(setting(SETTINGS_FIELDING_VALUE), c.fielding_value ? c.fielding_value : "unchanged") << c.what;
    EXPECT_EQ(IsInGameMenuItemSelectable(setting_item(SETTINGS_RUN_ASSIST)), c.run_assist_row ? 1 : 0)
        << c.what;
    EXPECT_EQ(setting(SETTINGS_RUN_ASSIST_VALUE), c.run_assist_value) << c.what;
  }
  // run_assist started at 1 in the last case, so the hard level switched it off as a side effect
  // of the fill.
  EXPECT_EQ(object.running.run_assist, 0) << "hard switches the assist off";
}

// SetRunAssist acts only when the level differs from last_run_assist_level. Levels 0, 1 and 4
// switch the assist on, and levels 2 and 5 switch it off and grey the row. Repeating a level keeps
// the player's own toggle, and the -1 start makes the first call count as a change.
TEST_F(InMatchSettings, RunAssistFollowsTheDifficultyOnlyWhenItChanges) {
  GameObject& object = game();
  last_run_assist_level = -1;
  object.running.run_assist = 0;
  struct Step {
    const char* what;
    int level;          // -1: the player toggles instead
    int run_assist;     // after the step
    int row_selectable; // RUN ASSIST row after the step
  };
  const Step steps[] = {
      {"normal at the first ball: on", 1, 1, 1},
      {"the player switches it off", -1, 0, 1},
      {"the next ball at the same level leaves it off", 1, 0, 1},
      {"hard: off and grey", 2, 0, 0},
      {"hard again changes nothing", 2, 0, 0},
      {"normal in an unlimited match: on again", 4, 1, 1},
      {"hard in an unlimited match", 5, 0, 0},
      {"easy", 0, 1, 1},
  };
  for (const Step& s : steps) {
    if (s.level < 0)
      ToggleRunAssist(&object);
    else
      SetRunAssist(s.level);
    EXPECT_EQ(object.running.run_assist, s.run_assist) << s.what;
    EXPECT_EQ(IsInGameMenuItemSelectable(setting_item(SETTINGS_RUN_ASSIST)), s.row_selectable) << s.what;
    EXPECT_EQ(setting(SETTINGS_RUN_ASSIST_VALUE), s.run_assist ? "ON" : "OFF") << s.what;
  }
}

TEST_F(InMatchSettings, TheCameraMenusSetTheVariantsAndAskForTheCameraBack) {
  GameObject& object = game();
  struct Case {
    GameMenuId menu;
    int row;
    int ticks_since_hit;
    int batting, fielding; // -1: unchanged
    int restore;
  };
  const Case cases[] = {
      {GM_CAMERA_BATTING, 0, -1, 0, -1, 0}, {GM_CAMERA_BATTING, 1, 9, 2, -1, 0},
      {GM_CAMERA_BATTING, 2, 10, 3, -1, 1}, {GM_CAMERA_FIELDING, 0, 30, -1, 0, 1},
      {GM_CAMERA_FIELDING, 2, 0, -1, 2, 0},
  };
  for (const Case& c : cases) {
    object.camera_play.batting_variant = 1;
    object.camera_play.fielding_variant = 1;
    object.fielding.ticks_since_hit = c.ticks_since_hit;
    // The request is cleared in each case, so a 1 can only come from this pick.
    GetFieldingControl2()->camera_request = 0;
    SetInGameMenuSelection(game_menu(c.menu), c.row);
    if (c.menu == GM_CAMERA_BATTING)
      PickBattingCamera();
    else
      PickFieldingCamera();
    // Batting rows 0, 1 and 2 give batting_variant 0, 2 and 3. Fielding rows 0 and 2 give
    // fielding_variant 0 and 2, and the other variant keeps its starting 1.
    EXPECT_EQ(object.camera_play.batting_variant, c.batting >= 0 ? c.batting : 1) << c.menu << " " << c.row;
    EXPECT_EQ(object.camera_play.fielding_variant, c.fielding >= 0 ? c.fielding : 1)
        << c.menu << " " << c.row;
    // In these cases ticks_since_hit of 9 brings no request and 10 brings one.
    EXPECT_EQ(GetFieldingControl2()->camera_request, c.restore) << c.menu << " " << c.row;
  }
}

// The count is fitted to the overs left. With 17 of 20 bowled, 3 are left, so 5 becomes 3 and the
// row reads END OF INNINGS. 12 of the 17 left drops to 10, and 2 rises to 5. An innings already
// over counts the whole allowance, and a Test's 7, which is not one of its steps, becomes 5.
TEST_F(InMatchSettings, TheAutoplayCountFitsTheOversLeft) {
  struct Case {
    const char* what;
    int16_t overs, bowled;
    int32_t count;
    const char* row;
    int32_t after;
  };
  const Case cases[] = {
      {"17 of 20 bowled", 20, 17, 5, "AFTER END OF INNINGS", 3},
      {"3 of 20 bowled, 12 asked", 20, 3, 12, "AFTER 10 OVERS", 10},
      {"below five", 20, 0, 2, "AFTER 5 OVERS", 5},
      {"more than the match has", 50, 0, 80, "AFTER END OF INNINGS", 50},
      {"the innings is over: the whole allowance", 10, 10, 5, "AFTER 5 OVERS", 5},
      {"a damaged count in a Test", UNLIMITED, 0, 7, "AFTER 5 OVERS", 5},
      {"a Test", UNLIMITED, 90, 100, "AFTER 100 OVERS", 100},
  };
  for (const Case& c : cases) {
    g.tmnt_overs = c.overs;
    g.game_overs[0] = c.bowled;
    autoplay_overs = c.count;
    FillAutoplayMenu();
    EXPECT_EQ(item_text(GM_AUTOPLAY, AUTOPLAY_X_OVERS), c.row) << c.what;
    EXPECT_EQ(autoplay_overs, c.after) << c.what;
  }
}

TEST_F(InMatchSettings, TheAutoplayCountStepsAndStopsAtTheEnds) {
  // Records autoplay_overs after each call of the step function.
  const auto steps = [](void (*step)(), const int times) {
    std::vector<int> seen;
    for (int i = 0; i < times; ++i) {
      step();
      seen.push_back(autoplay_overs);
    }
    return seen;
  };
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  autoplay_overs = 5;
  // A Test steps through 5, 10, 25, 50 and 100 and stays put at either end.
  EXPECT_EQ(steps(AutoplayOversUp, 5), (std::vector<int>{10, 25, 50, 100, 100}));
  EXPECT_EQ(steps(AutoplayOversDown, 5), (std::vector<int>{50, 25, 10, 5, 5}));

  g.tmnt_overs = 20;
  g.game_overs[0] = 0;
  autoplay_overs = 7;
  // In 20 overs with none bowled, steps go by five from the odd 7 up to the 20 overs left, which
  // the row names END OF INNINGS. Stepping down stops at 5.
  EXPECT_EQ(steps(AutoplayOversUp, 4), (std::vector<int>{10, 15, 20, 20}));
  EXPECT_EQ(item_text(GM_AUTOPLAY, AUTOPLAY_X_OVERS), "AFTER END OF INNINGS");
  EXPECT_EQ(steps(AutoplayOversDown, 5), (std::vector<int>{15, 10, 5, 5, 5}));
  EXPECT_EQ(item_text(GM_AUTOPLAY, AUTOPLAY_X_OVERS), "AFTER 5 OVERS");
}

// Each generate_till_* handler keeps the watched play mode, switches to PLAY_SIMULATED and sets
// its target. Only AUTOPLAY_OVERS copies autoplay_overs into autoplay_overs_left. Each handler
// marks autoplay_used and closes the menu with MENU_RESULT_AUTOPLAY and no scene drawing.
TEST_F(InMatchSettings, AnAutoplayChoiceHandsTheMatchToTheSimulation) {
  struct Case {
    void (*choose)(InGameMenuState*);
    AutoplayTarget target;
  };
  const Case cases[] = {{generate_till_x_overs, AUTOPLAY_OVERS},
                        {generate_till_fall_wicket, AUTOPLAY_WICKET},
                        {generate_till_end_of_session, AUTOPLAY_SESSION},
                        {generate_till_end_of_innings, AUTOPLAY_INNINGS}};
  MatchOptions& options = game().options;
  for (const Case& c : cases) {
    options.autoplay_target = AUTOPLAY_NONE;
    options.autoplay_overs_left = 0;
    play_mode = PLAY_WATCHED;
    g.autoplay_used = 0;
    autoplay_overs = 25;
    InGameMenuState state{};
    state.keep_running = 1;
    state.draw_scene = 1;
    state.result = MENU_RESULT_CLOSED;
    c.choose(&state);
    EXPECT_EQ(play_mode, PLAY_SIMULATED) << c.target;
    EXPECT_EQ(options.autoplay_saved_play_mode, PLAY_WATCHED) << c.target;
    EXPECT_EQ(options.autoplay_target, c.target);
    EXPECT_EQ(options.autoplay_overs_left, c.target == AUTOPLAY_OVERS ? 25 : 0) << c.target;
    EXPECT_EQ(g.autoplay_used, 1);
    EXPECT_EQ(state.keep_running, 0);
    EXPECT_EQ(state.draw_scene, 0);
    EXPECT_EQ(state.result, MENU_RESULT_AUTOPLAY);

    // A second choice while it runs changes nothing.
    InGameMenuState again{};
    // While a target is set, a further choice is ignored, so the saved play mode stays
    // PLAY_WATCHED instead of becoming the simulated mode now in force.
    again.keep_running = 1;
    again.result = MENU_RESULT_CLOSED;
    generate_till_x_overs(&again);
    EXPECT_EQ(options.autoplay_target, c.target);
    EXPECT_EQ(options.autoplay_saved_play_mode, PLAY_WATCHED);
    EXPECT_EQ(again.keep_running, 1);
    EXPECT_EQ(again.result, MENU_RESULT_CLOSED);
  }
}

} // namespace
