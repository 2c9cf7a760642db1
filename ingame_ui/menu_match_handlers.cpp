// The handlers through which the in-match menus act on the match: closing and
// stepping back, quitting, declaring, the follow-on and new-ball prompts, the
// next over's bowler, bowling from the other side of the wicket, the action
// replay and saving the match in progress.
#include "app/game_object.h"
#include "commentary/commentary.h"
#include "engine/engine.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/replay_state.h"
#include "match/results.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "match/user_folder.h"
#include "sim/fielding.h"
#include "sim/sim.h"

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// By a player's bowling-style number.
constexpr const char* kBowlingStyles[] = {
    "Leg Spin",       "Off Spin",        "Slow Left Arm",        "Slow Left Chinamen",
    "Left Arm Swing", "Right Arm Swing", "Left Arm Medium Fast", "Right Arm Medium Fast",
    "Left Arm Fast",  "Right Arm Fast"};
constexpr int kBowlingStyleCount = static_cast<int>(std::size(kBowlingStyles));

// Where the non-striker stands when the bowler changes sides (world units).
constexpr float kNonStrikerRightArmX = -19.0f;
constexpr float kNonStrikerLeftArmX = 15.0f;
constexpr float kNonStrikerZ = -103.0f;
constexpr float kWorldToPhysics = 0.01f;

// The SAVE GAME row picked last: its text names the save ("- Empty -" a new one).
const char* s_save_name = nullptr;

BowlingCardEntry* innings_bowling_card() { return g.bowling_card[current_innings_index()]; }

void set_item_text(const GameMenuId menu, const int index, const char* const text) {
  if (InGameMenuItem* const item = game_menu_item(menu, index)) SetInGameMenuItemText(item, text);
}

} // namespace

// ---- Closing and stepping back -------------------------------------------------------------------

void CloseGameMenu(InGameMenuState* const state) { state->keep_running = 0; }

void BackOneGameMenu(InGameMenuState* const state) { state->next_menu = PopInGameMenuStack(1); }

void ConfirmGameMessage(InGameMenuState* const state) {
  state->result = MENU_RESULT_CLOSED;
  state->keep_running = 0;
}

void ReturnToEndOfOvers(InGameMenuState* const state) {
  state->next_menu = game_menu(GM_END_OF_OVERS);
  ResetInGameMenuStack();
}

void ShowEndOfOversMenu(InGameMenuState* const state) { state->next_menu = game_menu(GM_END_OF_OVERS); }

void BackToSaveGameMenu(InGameMenuState* const state) { state->next_menu = game_menu(GM_SAVE_GAME); }

// ---- Match decisions ----------------------------------------------------------------------------

void EnforceFollowOnYes(InGameMenuState* const state) {
  g.follow_on = 1;
  ConfirmGameMessage(state);
}

void EnforceFollowOnNo(InGameMenuState* const state) {
  g.follow_on = 0;
  ConfirmGameMessage(state);
}

void TakeNewBallYes(InGameMenuState* const state) {
  g.ball_age = 0;
  ConfirmGameMessage(state);
}

void TakeNewBallNo(InGameMenuState* const state) { ConfirmGameMessage(state); }

void DeclareInnings(InGameMenuState* const state) {
  g.declared[current_innings_index()] = 1;
  play_comment_declare();
  state->keep_running = 0;
  state->result = MENU_RESULT_DECLARED;
}

void QuitMatchYes(InGameMenuState* const state) {
  state->keep_running = 0;
  GameObject* const game = theGAME();
  if (play_mode == PLAY_HUMAN) {
    match_abort = 1;
    abandoned_score = g.game_score[0];
    g.abandoned_score = g.game_score[0];
    // Innings 0 not batted: the result becomes an abandoned match.
    g.game_score[0] = static_cast<int16_t>(SCORE_NOT_BATTED);
    state->result = MENU_RESULT_QUIT;
    stop_replay(game);
  } else if (play_mode == PLAY_WATCHED) {
    play_mode = PLAY_SIMULATED; // the rest of the match is simulated without pictures
    state->result = MENU_RESULT_QUIT;
    stop_replay(game);
  }
}

// ---- The next over's bowler ----------------------------------------------------------------------

void DisableBowlerRow(InGameMenuItem* const item) {
  if (item == nullptr) return;
  SetInGameMenuItemUnselectable(item);
  SetItemColour(item, MENU_GREY);
}

void FillChangeBowlerMenu(InGameMenuState*) {
  InGameMenu* const menu = game_menu(GM_CHANGE_BOWLER);
  if (menu == nullptr) return;
  set_menu_style(menu, bowl_teamnum(current_innings_index()) == g.team1 ? 0xD2 : 0xD4);
  const bool limited = !match_is_unlimited();
  // The quota is the allowance's fifth, truncated.
  const int quota = limited ? g.tmnt_overs / 5 : 0;
  const BowlingCardEntry* const card = innings_bowling_card();
  for (int k = 0; k < MENU_CARD_ROWS; ++k) {
    const BowlingCardEntry& entry = card[k];
    const PlayerRecord* const player = card_player(entry);
    const int first = BOWLER_ROW_FIRST + BOWLER_COLUMNS_PER_ROW * k;
    InGameMenuItem* const name = game_menu_item(GM_CHANGE_BOWLER, first + BOWLER_NAME);
    if (name == nullptr) continue;
    char text[MENU_ITEM_TEXT_CHARS];
    std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof player->name), player->name);
    SetInGameMenuItemText(name, text);
    const int style = player->bowling_style;
    set_item_text(GM_CHANGE_BOWLER, first + BOWLER_TYPE,
                  style < kBowlingStyleCount ? kBowlingStyles[style] : "");
    // The match kind's average, as a plain number (no line break: it is a right-aligned row).
    std::snprintf(text, sizeof text, "%d", limited ? player->odi_bowl_average : player->test_bowl_average);
    set_item_text(GM_CHANGE_BOWLER, first + BOWLER_AVERAGE, text);
    const bool spent = limited && (entry.balls_overs >> 4) >= quota;
    if (entry.role == BOWL_THIS_END || entry.role == BOWL_KEEPER || spent) {
      DisableBowlerRow(name);
    } else {
      SetInGameMenuItemSelectable(name);
      SetItemColour(name, MENU_WHITE);
    }
  }
}

void ChooseBowler(InGameMenuState* const state) {
  const InGameMenuItem* const chosen = HighlightedInGameMenuItem(state->menu);
  BowlingCardEntry* const card = innings_bowling_card();
  for (int k = 0; k < MENU_CARD_ROWS; ++k) {
    if (chosen == nullptr || game_menu_item(GM_CHANGE_BOWLER, BOWLER_ROW_FIRST + BOWLER_COLUMNS_PER_ROW * k +
                                                                  BOWLER_NAME) != chosen)
      continue;
    BowlingCardEntry* const entry = &card[k];
    // The role marks follow the choice, as when the match changes bowlers itself.
    if (other_end_bowler != nullptr && other_end_bowler != entry && other_end_bowler->role == BOWL_OTHER_END)
      other_end_bowler->role = BOWL_NONE;
    other_end_bowler = entry;
    if (entry->role != BOWL_KEEPER) entry->role = BOWL_OTHER_END;
    break;
  }
  state->keep_running = 0;
  play_comment_bowler_change();
}

// ---- Bowling from the other side of the wicket ----------------------------------------------------

void BowlOtherSide() {
  GameObject* const game = theGAME();
  BowlerState& bowler = game->bowler;
  bowler.arm_override = bowler.arm_override == 0 ? -1 : 0;
  ResetBowler(game, &bowler);
  place_for_delivery(game);
}

void place_for_delivery(GameObject* const game) {
  const BowlerState& bowler = game->bowler;
  const D3DXVECTOR4 stand(bowler.arm == 0 ? kNonStrikerRightArmX : kNonStrikerLeftArmX, 0.0f, kNonStrikerZ,
                          1.0f);
  if (CObject* const non_striker = cobject_raw(INDEX_BATSMAN_2))
    cobject_set_motion_origin(non_striker, cobject_raw(INDEX_BAT_2), &stand, 0.0f);

  // The menu's frozen scene does not run the ball: put it in the hand the reset gave it.
  CObject* const bowler_object = cobject_raw(INDEX_BOWLER);
  if (bowler_object != nullptr && bowler_object->ac != nullptr) {
    const int hand = game->in_play.ball_holder_hand == 1 ? POINT_LEFT_HAND : POINT_RIGHT_HAND;
    D3DXVECTOR4 point;
    if (predictPosEval(bowler_object, bowler_object->ac->frame, &point, hand)) {
      engine_set_object_transform(game, INDEX_BALL, point.x, point.y, point.z, 0.0f, 0.0f, 0.0f);
      game->ball.pos =
          D3DXVECTOR4(point.x * kWorldToPhysics, point.y * kWorldToPhysics, point.z * kWorldToPhysics, 1.0f);
      game->ball.vel = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    ac_set_state(bowler_object->ac, AC_PAUSE);
  }
}

// ---- The action replay ---------------------------------------------------------------------------

void PlayActionReplay(InGameMenuState* const state) {
  state->keep_running = 0;
  state->next_menu = game_menu(GM_MAIN_MENU);
  GameObject* const game = theGAME();
  // The user's replay: no scene's camera events, the sticks' camera released.
  game->replay.replay_request = 1;
  game->replay.event_count = 0;
  GetFieldingControl()->replay_count = 0;
  game->camera_view.camera_mode = CAMERA_MODE_DIRECTED;
  set_replay_camera(game);
  play_comment_primary_replay();
}

// ---- Saving in the match -------------------------------------------------------------------------

void ListInGameSaveSlots() {
  SAVEGAMELIST list;
  char pattern[16];
  std::snprintf(pattern, sizeof pattern, "*%s", SAVE_EXTENSION);
  list.GetEntryList(user_folder, pattern);
  for (int k = 0; k < SAVE_GAME_ROWS; ++k)
    if (InGameMenuItem* const row = game_menu_item(GM_SAVE_GAME, k))
      SetInGameMenuItemText(row, list.entries[k].friendly_name);
}

void PickSaveSlot(SaveSlotRecord* const slot) {
  if (slot == nullptr || slot->item == nullptr || slot->state == nullptr) return;
  s_save_name = slot->item->text;
  const bool empty = std::strcmp(s_save_name, SAVE_EMPTY_NAME) == 0;
  slot->state->next_menu = game_menu(empty ? GM_SAVING : GM_OVERWRITE);
}

void RunSavingMenuFrame(InGameMenuState* const state) { SaveGameInMatch(state); }

void SaveGameInMatch(InGameMenuState* const state) {
  // save_game_from_ingame writes the new file before it removes a replaced one.
  const bool saved = s_save_name != nullptr && save_game_from_ingame(s_save_name, 1) == 0;
  set_item_text(GM_STATUS, STATUS_LINE_1, saved ? "Game Saved" : "Save Failed");
  set_item_text(GM_STATUS, STATUS_LINE_2, "");
  state->next_menu = game_menu(GM_STATUS);
}
