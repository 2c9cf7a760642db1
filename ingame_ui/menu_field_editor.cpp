// The two FIELDING EDITOR menus: the list of preset fields (fifteen named
// ones, CUSTOM 1 to 3) and the custom-field editor, where a fielder is picked
// up, moved around the map and put down.  The field store, the moves and
// their restrictions belong to the simulation's field settings; these
// handlers choose, back up and restore.
//
// Module state, zero at start-up: the card entries and players the fielder
// rows were last filled from, and whether a fielder is picked up.  A custom
// preset's edits stay for the program run once accepted; leaving the editor
// any other way puts the preset back as it was.
#include "app/game_object.h"
#include "engine/camera_director.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/results.h"
#include "match/teams.h"
#include "sim/field_settings.h"
#include "sim/fielding.h"

#include <cctype>
#include <cstdio>
#include <cstring>

int32_t fielder_picked;

namespace {

// The fielding side's card entries shown, refreshed while the preset list is
// drawn, and the player each fielder row was last filled from.
const BowlingCardEntry* field_editor_entries[FIELD_FIELDER_ROWS];
const PlayerRecord* field_editor_players[FIELD_FIELDER_ROWS];

constexpr int LABEL_X = 212;          // page x the editor's texts are centred on
constexpr int BOWLER_LINE_Y = 390;    // page y of the "BOWLER: " line
constexpr int PRESET_CAPTION_Y = 373; // page y of the highlighted preset's name
constexpr int BOWLER_NAME_CHARS = 31; // a longer name is not shown
constexpr Colour NAME_COLOUR = {80, 80, 0, 128};
constexpr Colour LABEL_COLOUR = COLOUR_WHITE;

// The presets' first letter while the one-day restrictions apply: the OPEN fields.
constexpr char RESTRICTED_PRESET_INITIAL = 'O';

bool limited_overs() { return static_cast<uint16_t>(g.tmnt_overs) != OVERS_UNLIMITED; }

const BowlingCardEntry* fielding_card() { return g.bowling_card[current_innings_index()]; }

bool locked_fielder(const BowlingCardEntry& entry) {
  return entry.role == BOWL_THIS_END || entry.role == BOWL_KEEPER;
}

int highlighted(const GameMenuId id) {
  const InGameMenu* const menu = game_menu(id);
  return menu != nullptr ? menu->selected : -1;
}

InGameMenuItem* fielder_row(const int k) { return game_menu_item(GM_FIELD_CUSTOM, FIELD_FIELDER_FIRST + k); }

// Every fielder row choosable but the bowler's and the keeper's; ACCEPT and CANCEL too.
void reset_fielder_rows() {
  const BowlingCardEntry* const card = fielding_card();
  for (int k = 0; k < FIELD_FIELDER_ROWS; ++k) set_item_choosable(fielder_row(k), !locked_fielder(card[k]));
  set_item_choosable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_ACCEPT), true);
  set_item_choosable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_CANCEL), true);
}

void move_picked_fielder(const FieldMove direction) {
  if (fielder_picked == 0) return;
  MoveFielderInEditor(direction, highlighted(GM_FIELD_CUSTOM));
}

void print_current_bowler() {
  for (const BowlingCardEntry* const entry : field_editor_entries)
    if (entry != nullptr && entry->role == BOWL_THIS_END) {
      PrintBowler(card_player(*entry)->name, LABEL_X, BOWLER_LINE_Y);
      return;
    }
}

} // namespace

void FillFieldEditorMenu() {
  const uint32_t flags =
      MENU_RIGHT_TEXTS | (bowl_teamnum(current_innings_index()) == g.team1 ? MENU_FRAMED : MENU_FRAMED_OTHER);
  for (const GameMenuId id : {GM_FIELD_PRESETS, GM_FIELD_CUSTOM})
    if (InGameMenu* const menu = game_menu(id)) set_menu_style(menu, flags);

  const bool restricted = limited_overs() && FieldingRestrictionsApply() != 0;
  for (int i = 0; i < FIELD_PRESET_ROWS; ++i) {
    InGameMenuItem* const row = game_menu_item(GM_FIELD_PRESETS, FIELD_PRESET_FIRST + i);
    if (row == nullptr) continue;
    int offered = 0;
    const char* const name = GetFieldSetting(i, &offered);
    SetInGameMenuItemText(row, name);
    bool choosable = offered != 0;
    if (limited_overs()) choosable = !restricted || name[0] == RESTRICTED_PRESET_INITIAL;
    set_item_choosable(row, choosable);
  }
}

void DrawFieldEditorPage() {
  SetCamera(0, &CAMERA_PAN);
  GetFieldingControl2()->camera_request = 1;

  const BowlingCardEntry* const card = fielding_card();
  for (int k = 0; k < FIELD_FIELDER_ROWS; ++k) {
    field_editor_entries[k] = &card[k];
    const PlayerRecord* const player = card_player(card[k]);
    if (player == field_editor_players[k]) continue;
    field_editor_players[k] = player;
    char name[sizeof player->name + 1] = {};
    for (std::size_t c = 0; c < sizeof player->name && player->name[c] != '\0'; ++c)
      name[c] = static_cast<char>(std::toupper(static_cast<unsigned char>(player->name[c])));
    if (InGameMenuItem* const row = fielder_row(k)) SetInGameMenuItemText(row, name);
  }

  InGameMenu* const menu = game_menu(GM_FIELD_PRESETS);
  const int row = highlighted(GM_FIELD_PRESETS);
  if (row >= 0 && row < FIELD_PRESET_ROWS)
    DrawFieldEditor(menu, -1, row);
  else
    DrawFieldEditorOverlay(limited_overs() ? 1 : 0);

  print_current_bowler();

  if (row >= 0 && row < FIELD_PRESETS_CANCEL) {
    const InGameMenuItem* const item = game_menu_item(GM_FIELD_PRESETS, row);
    if (item == nullptr) return;
    HudOverlay* const hud = &theGAME()->hud;
    const int width = MeasureOverlayText(hud, 1, item->text);
    DrawOverlayTextFont1(hud, page_x_offset() + LABEL_X - width / 2, page_y_offset() + PRESET_CAPTION_Y,
                         NAME_COLOUR, item->text);
  }
}

void PickFieldSetting(InGameMenuState* const state) {
  const int row = highlighted(GM_FIELD_PRESETS);
  if (row < FIELD_PRESET_FIRST || row >= FIELD_PRESET_FIRST + FIELD_PRESET_ROWS) return;
  SetActiveFieldSetting(row - FIELD_PRESET_FIRST);
  PlaceFieldersForSetting(0);
  state->keep_running = 0;
  state->next_menu = game_menu(GM_MAIN_MENU);
}

void EditCustomField() {
  const int row = highlighted(GM_FIELD_PRESETS);
  if (row < FIELD_CUSTOM_FIRST || row >= FIELD_CUSTOM_FIRST + FIELD_CUSTOM_ROWS) return;
  // The custom rows are presets 15..17: the row index is the preset.
  SetEditorFieldSetting(row);
  CopyFieldSettingToEditor(row);
  const BowlingCardEntry* const card = fielding_card();
  for (int k = 0; k < FIELD_FIELDER_ROWS; ++k) set_item_choosable(fielder_row(k), !locked_fielder(card[k]));
}

void CancelFieldEditor(InGameMenuState* const state) {
  state->keep_running = 0;
  state->next_menu = game_menu(GM_MAIN_MENU);
  SetCamera(0, &CAMERA_BATTING);
}

void DrawCustomFieldEditorPage() {
  print_current_bowler();
  DrawFieldEditor(game_menu(GM_FIELD_CUSTOM), highlighted(GM_FIELD_CUSTOM), GetEditorFieldSetting());
}

void ToggleFielderPick() {
  if (fielder_picked == 0) {
    const int picked = highlighted(GM_FIELD_CUSTOM);
    for (int k = 0; k < FIELD_FIELDER_ROWS; ++k)
      if (k != picked) set_item_choosable(fielder_row(k), false);
    set_item_choosable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_ACCEPT), false);
    set_item_choosable(game_menu_item(GM_FIELD_CUSTOM, FIELD_CUSTOM_CANCEL), false);
    fielder_picked = 1;
  } else {
    reset_fielder_rows();
    fielder_picked = 0;
  }
}

// The map is drawn with +x to the left (the view from behind the bowler).
void MoveFielderUp() { move_picked_fielder(FIELD_MOVE_UP); }
void MoveFielderDown() { move_picked_fielder(FIELD_MOVE_DOWN); }
void MoveFielderLeft() { move_picked_fielder(FIELD_MOVE_PLUS_X); }
void MoveFielderRight() { move_picked_fielder(FIELD_MOVE_MINUS_X); }

void AcceptCustomField(InGameMenuState* const state) {
  SetActiveFieldSetting(GetEditorFieldSetting());
  state->keep_running = 0;
  state->next_menu = game_menu(GM_MAIN_MENU);
  PlaceFieldersForSetting(0);
}

void CancelCustomField(InGameMenuState* const state) {
  reset_fielder_rows();
  // Backing out with a fielder still picked up is a cancel too: the custom
  // field the player had before must not be lost to edits never accepted.
  StoreEditorFieldSetting(GetEditorFieldSetting());
  state->next_menu = game_menu(GM_FIELD_PRESETS);
  fielder_picked = 0;
}

void PrintBowler(const char* const name, const int x, const int y) {
  if (name == nullptr || std::strlen(name) >= BOWLER_NAME_CHARS) return;
  static constexpr char LABEL[] = "BOWLER: ";
  char text[sizeof LABEL + BOWLER_NAME_CHARS];
  std::snprintf(text, sizeof text, "%s%s", LABEL, name);
  for (char* c = text + sizeof LABEL - 1; *c != '\0'; ++c)
    *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  HudOverlay* const hud = &theGAME()->hud;
  const int left = x - MeasureOverlayText(hud, 1, text) / 2 + page_x_offset();
  const int top = y + page_y_offset();
  DrawOverlayTextFont1(hud, left, top, LABEL_COLOUR, LABEL);
  DrawOverlayTextFont1(hud, left + MeasureOverlayText(hud, 1, LABEL), top, NAME_COLOUR,
                       text + sizeof LABEL - 1);
}
