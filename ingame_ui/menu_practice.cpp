// The practice nets' menu: the batsman's hand, the bowler's type and arm,
// who bats and who bowls, the batting camera and the sound level, with the
// banner that tells a change of roles.
//
// The practice side lives in the first innings' cards (match/practice_squad.h):
// batting-card entries 0 and 1 are the two batsmen, bowling-card entries
// 0..9 the ten bowlers in pairs of a type, the left-arm bowler first.  The
// match's striker and current_bowler name the batsman and the bowler in the
// nets; every choice here reads them, so the menu shows what is chosen.
#include "app/game_object.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/practice_squad.h"
#include "match/teams.h"
#include "sim/fielding.h"
#include "sim/sim.h"

#include <algorithm>
#include <iterator>
#include <utility>

int32_t practice_banner_shown = 0;
int32_t practice_banner_alpha = 0;
int32_t practice_banner_mode = PRACTICE_BANNER_BOWLING;

namespace {

constexpr int BANNER_ALPHA = 128;
constexpr Colour BANNER_BAND = {0, 64, 144, 0};
constexpr int BANNER_TOP = 40;    // pixels above the screen's bottom edge
constexpr int BANNER_BOTTOM = 14; // likewise
constexpr int BANNER_TEXT = 36;   // likewise, the text's top

// The type rows by type pair (PracticeBowlerPair).
constexpr PracticeTypeItem kTypeRowOfPair[] = {NETS_TYPE_SWING, NETS_TYPE_OFF_SPIN, NETS_TYPE_LEG_SPIN,
                                               NETS_TYPE_MEDIUM_FAST, NETS_TYPE_FAST};

// The chosen row of a group is yellow, highlighted or not; the others white.
void mark_chosen(const GameMenuId menu, const int rows, const int chosen) {
  for (int row = 0; row < rows; ++row)
    if (InGameMenuItem* const item = game_menu_item(menu, row)) {
      const MenuRgb colour = row == chosen ? MENU_YELLOW : MENU_WHITE;
      SetItemColour(item, colour);
      SetItemHighlightColour(item, colour);
    }
}

const PlayerRecord* bowler_player() {
  return current_bowler != nullptr ? card_player(*current_bowler) : nullptr;
}

// The current bowler's type pair, a pace pair for a bowler of no known style.
int bowler_pair() {
  const PlayerRecord* const bowler = bowler_player();
  const int pair = bowler != nullptr ? practice_pair_of_style(bowler->bowling_style) : -1;
  return pair >= 0 ? pair : NETS_PAIR_FAST;
}

bool bowler_left_arm() {
  const PlayerRecord* const bowler = bowler_player();
  if (bowler == nullptr) return false;
  const int style = bowler->bowling_style;
  return style == STYLE_SLOW_LEFT_ARM || style == STYLE_LEFT_ARM_CHINAMAN || style == STYLE_LEFT_ARM_SWING ||
         style == STYLE_LEFT_ARM_MEDIUM_FAST || style == STYLE_LEFT_ARM_FAST;
}

// The bowling-card entry bowls from the next delivery on, with his picture.
void bowl_entry(const int entry) {
  GameObject* const game = theGAME();
  const int bowler = std::clamp(entry, 0, PRACTICE_BOWLERS - 1);
  game->hud.practice_picture = practice_picture_of_entry(bowler);
  current_bowler = &g.bowling_card[0][bowler];
  ResetBowler(game, &game->bowler);
  ResetBowlingMarker(game);
}

void show_banner(const PracticeBanner mode) {
  practice_banner_mode = mode;
  practice_banner_shown = 1;
  practice_banner_alpha = BANNER_ALPHA;
}

const char* banner_text(const int mode) {
  switch (mode) {
  case PRACTICE_BANNER_BATTING:
    return "BATTING";
  case PRACTICE_BANNER_BOWLING:
    return "BOWLING";
  default:
    return "BOWLING/BATTING SWITCH";
  }
}

} // namespace

void ShowPracticeMenu(InGameMenuState* const state) { state->next_menu = game_menu(GM_PRACTICE_MENU); }

void ShowPracticeCameraMenu(InGameMenuState* const state) {
  state->next_menu = game_menu(GM_PRACTICE_CAMERA);
}

void PickPracticeBattingCamera(const int variant) { SetBattingCameraVariant(variant); }

void FillPracticeSettings(GameObject*) {
  change_sound_level(game_menu_item(GM_PRACTICE_SETTINGS, NETS_SOUND_BAR), 0);
}

void PracticeSoundLevelUp(GameObject*) {
  change_sound_level(game_menu_item(GM_PRACTICE_SETTINGS, NETS_SOUND_BAR), 1);
}

void PracticeSoundLevelDown(GameObject*) {
  change_sound_level(game_menu_item(GM_PRACTICE_SETTINGS, NETS_SOUND_BAR), -1);
}

void SetPracticeBatsmanHand(const int hand) {
  const int entry = hand != 0 ? 1 : 0;
  BattingCardEntry* const batsman = &g.batting_card[0][entry];
  card_player(*batsman)->left_handed = static_cast<uint8_t>(entry);
  mark_chosen(GM_PRACTICE_BATSMAN, PRACTICE_BATSMEN, entry);
  striker = batsman;
  GameObject* const game = theGAME();
  batsman_init(game, &game->batsmen[0], &game->batsmen[1]);
}

void SetPracticeBowlerType(const int type) {
  const int* const row = std::find(std::begin(NETS_TYPE_ENTRY), std::end(NETS_TYPE_ENTRY), type);
  if (row == std::end(NETS_TYPE_ENTRY)) return;
  mark_chosen(GM_PRACTICE_TYPE, NETS_TYPE_ROWS, static_cast<int>(row - std::begin(NETS_TYPE_ENTRY)));
  bowl_entry(bowler_left_arm() ? type - 1 : type);
}

void SetPracticeBowlerArm(const int left) {
  // The bowler keeps his type: a leg spinner who changes arm is the slow
  // left-armer, whose ball turns the same way, never the off spinner.
  mark_chosen(GM_PRACTICE_ARM, 2, left != 0 ? NETS_ARM_LEFT : NETS_ARM_RIGHT);
  bowl_entry(2 * bowler_pair() + (left != 0 ? 0 : 1));
  place_for_delivery(theGAME());
}

void SwitchPracticeRoles() {
  SideControllers& sides = theGAME()->side_controllers;
  if (sides.batting_controller < 0) {
    sides.batting_controller = sides.bowling_controller;
    sides.bowling_controller = -1;
    show_banner(PRACTICE_BANNER_BATTING);
  } else if (sides.bowling_controller < 0) {
    sides.bowling_controller = sides.batting_controller;
    sides.batting_controller = -1;
    show_banner(PRACTICE_BANNER_BOWLING);
  } else {
    std::swap(sides.batting_controller, sides.bowling_controller);
    show_banner(PRACTICE_BANNER_SWITCH);
  }
  batting_controller = static_cast<int16_t>(sides.batting_controller);
  bowling_controller = static_cast<int16_t>(sides.bowling_controller);
}

void RefreshPracticeMenuColours() {
  mark_chosen(GM_PRACTICE_ARM, 2, bowler_left_arm() ? NETS_ARM_LEFT : NETS_ARM_RIGHT);
  mark_chosen(GM_PRACTICE_TYPE, NETS_TYPE_ROWS, kTypeRowOfPair[bowler_pair()]);
  const bool left_handed = striker != nullptr && card_player(*striker)->left_handed != 0;
  mark_chosen(GM_PRACTICE_BATSMAN, PRACTICE_BATSMEN, left_handed ? NETS_LEFT_HANDED : NETS_RIGHT_HANDED);
}

void DrawPracticeBanner() {
  HudOverlay* const hud = &theGAME()->hud;
  const int a = practice_banner_alpha;
  const int w = hud_screen_width();
  const int h = hud_screen_height();
  DrawOverlaySprite(hud, nullptr, {0, h - BANNER_TOP, w, h - BANNER_BOTTOM}, with_alpha(BANNER_BAND, a));
  DrawOverlayTextCentred(hud, 320 + page_x_offset(), h - BANNER_TEXT, with_alpha(COLOUR_WHITE, a), 0,
                         banner_text(practice_banner_mode));
  if (practice_banner_alpha > 0) --practice_banner_alpha;
}
