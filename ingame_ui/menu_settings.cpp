// The in-match SETTINGS menu (fielder map, run assist, sound and commentary
// levels, ball marker, fielding mode, speed units), the CAMERA ANGLE choices
// and AUTOPLAY, which hands the match to the simulation until a chosen point.
// The options live in the game object and in g; the match driver ends an
// autoplay and puts play_mode back.
#include "app/game_object.h"
#include "engine/camera_director.h"
#include "engine/camera_record.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/results.h"
#include "sim/fielding.h"
#include "sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

int32_t autoplay_overs = 5;
int32_t last_run_assist_level = -1;

namespace {

constexpr int LEVEL_MAX = 5;
constexpr char LEVEL_BAR_GLYPH = '\x01'; // the overlay font's bar piece
constexpr MenuRgb COMMENTARY_BAR = {20, 80, 20};
constexpr MenuRgb SOUND_BAR = {0, 95, 0};
constexpr MenuRgb LEVEL_BAR_OFF = {30, 30, 30};
// The camera menus' rows, in order, as batting camera variants.
constexpr int kBattingVariants[] = {0, 2, CAMERA_BATTING_REVERSE};
// After this many ticks of the ball in the field the match loop puts its own camera back.
constexpr int CAMERA_RESTORE_TICKS = 9;
// The counts offered in unlimited-overs matches.
constexpr int kUnlimitedCounts[] = {5, 10, 25, 50, 100};
constexpr int OVERS_STEP = 5;

bool unlimited_overs() { return static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED; }

InGameMenuItem* settings_item(const SettingsItem index) { return game_menu_item(GM_SETTINGS, index); }

void set_text(InGameMenuItem* const item, const char* const text) {
  if (item != nullptr) SetInGameMenuItemText(item, text);
}

void set_value_colours(InGameMenuItem* const item) {
  if (item == nullptr) return;
  SetItemColour(item, MENU_YELLOW);
  SetItemHighlightColour(item, MENU_YELLOW);
}

// A level from g (a loaded save may hold anything) held within 0..5.
int level_of(const int32_t level) { return std::clamp<int32_t>(level, 0, LEVEL_MAX); }

void show_level_bar(InGameMenuItem* const item, const int level, const MenuRgb on) {
  if (item == nullptr) return;
  char bar[LEVEL_MAX + 2] = {};
  std::fill_n(bar, level + 1, LEVEL_BAR_GLYPH);
  SetInGameMenuItemText(item, bar);
  SetItemColour(item, level != 0 ? on : LEVEL_BAR_OFF);
}

// The bowling side's manual-fielding word: team1's unless team2 bowls.
int32_t& bowling_side_fielding(GameObject* const game) {
  return game->options.manual_fielding[bowling_team != g.team1 ? 1 : 0];
}

void after_camera_choice() {
  if (theGAME()->fielding.ticks_since_hit > CAMERA_RESTORE_TICKS) GetFieldingControl2()->camera_request = 1;
}

int highlighted_row(const GameMenuId id) {
  const InGameMenu* const menu = game_menu(id);
  return menu != nullptr ? menu->selected : -1;
}

// Overs still to bowl in this innings of a limited-overs match: the whole
// allowance when none are left to count (a finished or damaged innings).
int overs_remaining() {
  const int remaining = g.tmnt_overs - g.game_overs[current_innings_index()];
  return remaining > 0 ? remaining : g.tmnt_overs;
}

int unlimited_count_index(const int n) {
  const int* const found = std::find(std::begin(kUnlimitedCounts), std::end(kUnlimitedCounts), n);
  return found != std::end(kUnlimitedCounts) ? static_cast<int>(found - std::begin(kUnlimitedCounts)) : 0;
}

void start_autoplay(InGameMenuState* const state, const AutoplayTarget target) {
  MatchOptions& options = theGAME()->options;
  if (options.autoplay_target != AUTOPLAY_NONE) return;
  options.autoplay_saved_play_mode = play_mode;
  play_mode = PLAY_SIMULATED;
  options.autoplay_target = target;
  if (target == AUTOPLAY_OVERS) options.autoplay_overs_left = autoplay_overs;
  g.autoplay_used = 1;
  state->keep_running = 0;
  state->draw_scene = 0;
  state->result = MENU_RESULT_AUTOPLAY;
  sound_resync_after_generate();
}

} // namespace

// ---- Settings.

void FillSettingsMenu(GameObject* const game) {
  UpdateSoundLevelTexts(game);

  InGameMenuItem* const fielding = settings_item(SETTINGS_FIELDING);
  InGameMenuItem* const fielding_value = settings_item(SETTINGS_FIELDING_VALUE);
  if (paused_menu_open != 0) {
    set_item_choosable(fielding, false);
  } else if (menu_pad != game->side_controllers.bowling_controller) {
    set_item_choosable(fielding, false);
    set_text(fielding_value, "MANUAL");
  } else {
    set_item_choosable(fielding, true);
    set_text(fielding_value, bowling_side_fielding(game) != 0 ? "MANUAL" : "AUTO");
  }

  // skill_level is raised by 3 in unlimited-overs matches; hard is 2 either way.
  InGameMenuItem* const run_assist = settings_item(SETTINGS_RUN_ASSIST);
  if (skill_level % 3 == 2) {
    set_item_choosable(run_assist, false);
    game->running.run_assist = 0;
  } else {
    set_item_choosable(run_assist, paused_menu_open == 0);
  }

  set_text(settings_item(SETTINGS_RUN_ASSIST_VALUE), game->running.run_assist != 0 ? "ON" : "OFF");
  set_text(settings_item(SETTINGS_BALL_MARKER_VALUE), game->options.ball_marker != 0 ? "ON" : "OFF");
}

void UpdateSoundLevelTexts(GameObject*) {
  show_level_bar(settings_item(SETTINGS_COMMENTARY_BAR), level_of(g.commentary_level), COMMENTARY_BAR);
  show_level_bar(settings_item(SETTINGS_SOUND_BAR), level_of(g.sfx_level), SOUND_BAR);
  sound_set_commentary_volume(level_of(g.commentary_level));
  sound_set_sfx_volume(level_of(g.sfx_level));
}

void change_sound_level(InGameMenuItem* const bar, const int delta) {
  g.sfx_level = std::clamp(level_of(g.sfx_level) + delta, 0, LEVEL_MAX);
  show_level_bar(bar, g.sfx_level, SOUND_BAR);
  sound_set_sfx_volume(g.sfx_level);
}

namespace {
// One step of a volume level, kept to 0..LEVEL_MAX, and the bars and volumes that show it.
void step_level(int32_t& level, const int delta, GameObject* const game) {
  level = std::clamp(level_of(level) + delta, 0, LEVEL_MAX);
  UpdateSoundLevelTexts(game);
}
} // namespace

void SoundLevelUp(GameObject* const game) { step_level(g.sfx_level, 1, game); }
void SoundLevelDown(GameObject* const game) { step_level(g.sfx_level, -1, game); }
void CommentaryLevelUp(GameObject* const game) { step_level(g.commentary_level, 1, game); }
void CommentaryLevelDown(GameObject* const game) { step_level(g.commentary_level, -1, game); }

void ToggleFieldingScanner(GameObject* const game) {
  const bool on = game->hud.fielder_map_enabled == 0;
  game->hud.fielder_map_enabled = on ? 1 : 0;
  set_text(settings_item(SETTINGS_SCANNER_VALUE), on ? "ON" : "OFF");
}

void ToggleRunAssist(GameObject* const game) {
  const bool on = game->running.run_assist != 1;
  game->running.run_assist = on ? 1 : 0;
  InGameMenuItem* const value = settings_item(SETTINGS_RUN_ASSIST_VALUE);
  set_text(value, on ? "ON" : "OFF");
  set_value_colours(value);
}

void SetRunAssist(const int level) {
  if (level == last_run_assist_level) return;
  last_run_assist_level = level;
  // Easy and normal want the assist, hard does not (levels 3..5 are the same three in unlimited matches).
  const bool wanted = ((level % 3) + 3) % 3 != 2;
  InGameMenuItem* const row = settings_item(SETTINGS_RUN_ASSIST);
  if (wanted) {
    if (row != nullptr) SetInGameMenuItemSelectable(row);
  } else {
    set_item_choosable(row, false);
  }
  GameObject* const game = theGAME();
  if ((game->running.run_assist != 0) != wanted) ToggleRunAssist(game);
}

void ToggleBallMarker(GameObject* const game) {
  const bool on = game->options.ball_marker == 0;
  game->options.ball_marker = on ? 1 : 0;
  set_text(settings_item(SETTINGS_BALL_MARKER_VALUE), on ? "ON" : "OFF");
}

void ToggleFieldingMode(GameObject* const game) {
  int32_t& manual = bowling_side_fielding(game);
  manual = manual == 0 ? 1 : 0;
  // Fielding by hand needs the marker to show where the ball comes down.
  game->options.ball_marker = manual;
  InGameMenuItem* const value = settings_item(SETTINGS_FIELDING_VALUE);
  set_text(value, manual != 0 ? "MANUAL" : "AUTO");
  set_text(settings_item(SETTINGS_BALL_MARKER_VALUE), manual != 0 ? "ON" : "OFF");
  set_value_colours(value);
}

void ToggleBallSpeedDisplay() {
  GameObject* const game = theGAME();
  const bool mph = game->speed_units != 1;
  game->speed_units = mph ? 1 : 0;
  set_text(settings_item(SETTINGS_SPEED_VALUE), mph ? "MPH" : "KPH");
}

// ---- Camera choice.

void PickBattingCamera() {
  const int row = highlighted_row(GM_CAMERA_BATTING);
  if (row < 0 || row >= static_cast<int>(std::size(kBattingVariants))) return;
  SetBattingCameraVariant(kBattingVariants[row]);
  after_camera_choice();
}

void PickFieldingCamera() {
  const int row = highlighted_row(GM_CAMERA_FIELDING);
  if (row < 0 || row >= CAMERA_CHOICE_ITEM_COUNT) return;
  SetFieldingCameraVariant(row);
  after_camera_choice();
}

// ---- Autoplay.

void FillAutoplayMenu() {
  int n = autoplay_overs;
  char text[MENU_ITEM_TEXT_CHARS];
  if (unlimited_overs()) {
    if (std::find(std::begin(kUnlimitedCounts), std::end(kUnlimitedCounts), n) == std::end(kUnlimitedCounts))
      n = kUnlimitedCounts[0];
    std::snprintf(text, sizeof text, "AFTER %d OVERS", n);
  } else {
    const int remaining = overs_remaining();
    if (remaining <= n) {
      n = remaining;
      std::snprintf(text, sizeof text, "AFTER END OF INNINGS");
    } else {
      if (n < OVERS_STEP)
        n = OVERS_STEP;
      else if (n > g.tmnt_overs)
        n = g.tmnt_overs;
      else
        n -= n % OVERS_STEP;
      std::snprintf(text, sizeof text, n == 1 ? "AFTER %d OVER" : "AFTER %d OVERS", n);
    }
  }
  autoplay_overs = n;
  set_text(game_menu_item(GM_AUTOPLAY, AUTOPLAY_X_OVERS), text);
}

void AutoplayOversUp() {
  if (unlimited_overs()) {
    const int i = std::min(unlimited_count_index(autoplay_overs) + 1,
                           static_cast<int>(std::size(kUnlimitedCounts)) - 1);
    autoplay_overs = kUnlimitedCounts[i];
  } else {
    autoplay_overs = std::clamp<int>(autoplay_overs - autoplay_overs % OVERS_STEP + OVERS_STEP, OVERS_STEP,
                                     std::max<int>(g.tmnt_overs, OVERS_STEP));
  }
  FillAutoplayMenu();
}

void AutoplayOversDown() {
  if (unlimited_overs()) {
    autoplay_overs = kUnlimitedCounts[std::max(unlimited_count_index(autoplay_overs) - 1, 0)];
  } else {
    autoplay_overs = std::clamp<int>(autoplay_overs - autoplay_overs % OVERS_STEP - OVERS_STEP, OVERS_STEP,
                                     std::max<int>(g.tmnt_overs, OVERS_STEP));
  }
  FillAutoplayMenu();
}

void generate_till_x_overs(InGameMenuState* const state) { start_autoplay(state, AUTOPLAY_OVERS); }
void generate_till_fall_wicket(InGameMenuState* const state) { start_autoplay(state, AUTOPLAY_WICKET); }
void generate_till_end_of_session(InGameMenuState* const state) { start_autoplay(state, AUTOPLAY_SESSION); }
void generate_till_end_of_innings(InGameMenuState* const state) { start_autoplay(state, AUTOPLAY_INNINGS); }
