// The team sheet of the walk-out: an in-match menu of eleven rows naming a
// side in its batting order, shown by the HUD in its scene mode while the
// innings-start scene fades it in and out.
//
// Module state: the menu and its items, made with the HUD and destroyed with
// it; null outside that span.
#include "app/game_object.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/teams.h"

#include <cstring>

namespace {

InGameMenu* s_sheet = nullptr;
InGameMenuItem* s_rows[CARD_ROWS] = {};

// Bits 3 and 6 of the rows' style have no effect.
constexpr uint32_t kTeam1Flags = MENU_FRAMED | MENU_NO_CURSOR | MENU_INERT_10;       // 50: team1's frame
constexpr uint32_t kTeam2Flags = MENU_FRAMED_OTHER | MENU_NO_CURSOR | MENU_INERT_10; // 52: team2's frame
constexpr int kRowStyle = ITEM_STYLE_TEXT | ITEM_STYLE_TEXT_ALWAYS | 0x48;           // 75
constexpr InGameMenuLayout kLayout = {5, 2, 9, 9, 30, 30, 64};

// The side the sheet shows first: the one playing at home, else team1.
int home_side() {
  if (is_home_ground(g.team1, g.ground)) return g.team1;
  if (is_home_ground(g.team2, g.ground)) return g.team2;
  return g.team1;
}

// A player's name as the card row holds it; the record's field need not be terminated.
void set_row_name(InGameMenuItem* const row, const PlayerRecord* const player) {
  char name[sizeof player->name + 1];
  const size_t n = strnlen(player->name, sizeof player->name);
  std::memcpy(name, player->name, n);
  name[n] = '\0';
  SetInGameMenuItemText(row, name);
}

// The sheet of one side: its name and its eleven in the first innings' order.
void fill_side(const int team) {
  if (s_sheet == nullptr) return;
  set_menu_style(s_sheet, team == g.team1 ? kTeam1Flags : kTeam2Flags);
  SetInGameMenuTitle(s_sheet, team >= 0 && team < TEAM_COUNT ? team_name_caps[team] : "");
  // The side batting first is on innings 0's batting card, the other on its bowling card.
  const bool batted_first = bat_teamnum(0) == team;
  for (int i = 0; i < CARD_ROWS; ++i) {
    if (s_rows[i] == nullptr) continue;
    const PlayerRecord* const player =
        batted_first ? card_player(g.batting_card[0][i]) : card_player(g.bowling_card[0][i]);
    set_row_name(s_rows[i], player);
  }
}

} // namespace

void teamsheet_create() {
  teamsheet_free();
  s_sheet = CreateInGameMenu("", "");
  if (s_sheet == nullptr) return;
  for (InGameMenuItem*& row : s_rows) {
    row = CreateInGameMenuItem("");
    if (row == nullptr) continue;
    SetInGameMenuItemStyle(row, kRowStyle);
    AddInGameMenuItem(s_sheet, row);
  }
  ClearInGameMenuSelectable(s_sheet);
  SetInGameMenuLayout(s_sheet, kLayout);
}

void teamsheet_free() {
  DestroyInGameMenu(s_sheet);
  s_sheet = nullptr;
  for (InGameMenuItem*& row : s_rows) {
    DestroyInGameMenuItem(row);
    row = nullptr;
  }
}

void teamsheet_fill() { fill_side(home_side()); }

void teamsheet_fill_other() { fill_side(home_side() == g.team1 ? g.team2 : g.team1); }

void teamsheet_draw() { DrawInGameMenu(s_sheet); }

const InGameMenu* teamsheet_menu() { return s_sheet; }

void teamsheet_fade_in() {
  HudOverlay* const hud = &theGAME()->hud;
  hud->mode = HUD_MODE_SCENE;
  hud->menu_fade_step = 10;
  hud->menu_fade_level = 0;
}

void teamsheet_fade_out() { theGAME()->hud.menu_fade_step = -10; }
