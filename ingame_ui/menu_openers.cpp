// The menu openers through which the match flow shows each top-level menu
// and learns what the user chose, and the subtitles they share.
#include "app/game_object.h"
#include "commentary/commentary.h"
#include "engine/engine.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/replay_state.h"
#include "match/results.h"
#include "match/teams.h"
#include "match/texts.h"

#include <cstdio>
#include <cstring>

namespace {

// This is the buffer size for every line and subtitle built here; snprintf cuts longer text short.
constexpr std::size_t kLineChars = 100;

// A team number out of range gives an empty string rather than reading outside the table.
const char* team_text(const char* const* const table, const int team) {
  return team >= 0 && team < TEAM_COUNT ? table[team] : "";
}
const char* ground_text() { return g.ground >= 0 && g.ground < GROUND_COUNT ? ground_name[g.ground] : ""; }

bool limited_overs() { return static_cast<uint16_t>(g.tmnt_overs) != OVERS_UNLIMITED; }
// A negative controller number means the computer plays that side.
bool cpu_batting(const GameObject* const game) { return game->side_controllers.batting_controller < 0; }
bool cpu_bowling(const GameObject* const game) { return game->side_controllers.bowling_controller < 0; }
// Menus of a watched computer match close by themselves.
int watched_timeout() { return play_mode == PLAY_WATCHED ? MENU_TIMEOUT_FRAMES : 0; }

void set_row(const GameMenuId menu, const int index, const int row) {
  if (InGameMenuItem* const item = game_menu_item(menu, index)) SetInGameMenuItemRow(item, row);
}

// An option row: shown and selectable, shown in grey, or blank.
enum RowShow { ROW_OPTION, ROW_GREY, ROW_BLANK };
// A grey row keeps its text but cannot be selected. A blank row gets empty text and is
// unselectable, with its colour left as it was.
void show_row(const GameMenuId menu, const int index, const char* const text, const RowShow show) {
  InGameMenuItem* const item = game_menu_item(menu, index);
  if (item == nullptr) return;
  SetInGameMenuItemText(item, show == ROW_BLANK ? "" : text);
  if (show == ROW_OPTION) {
    SetInGameMenuItemSelectable(item);
    SetItemColour(item, MENU_WHITE);
  } else {
    SetInGameMenuItemUnselectable(item);
    if (show == ROW_GREY) SetItemColour(item, MENU_GREY);
  }
}

// ACTION REPLAY is offered once a delivery has been recorded.
void show_replay_row(GameObject* const game, const GameMenuId menu, const int index) {
  show_row(menu, index, "ACTION REPLAY", replay_has_frames(game) ? ROW_OPTION : ROW_GREY);
}

void set_text(const GameMenuId menu, const int index, const char* const text) {
  if (InGameMenuItem* const item = game_menu_item(menu, index)) SetInGameMenuItemText(item, text);
}

void set_subtitle(const GameMenuId id, const char* const text) {
  if (InGameMenu* const menu = game_menu(id)) SetInGameMenuSubtitle(menu, text);
}

// "%s v %s" with the two teams' full names.
void set_full_names_subtitle(const GameMenuId id) {
  char text[kLineChars];
  // Uses the capitalised full names joined by " v ", unlike the short names and " vs " of
  // SetGameMenuSubtitles.
  std::snprintf(text, sizeof text, "%s v %s", team_text(team_name_caps, g.team1),
                team_text(team_name_caps, g.team2));
  set_subtitle(id, text);
}

// Information lines written one after another, the rest emptied.
class InfoLines {
public:
  // Lines go to items first through first + count - 1, filled in the order they are added.
  InfoLines(const GameMenuId menu, const int first, const int count)
      : m_menu(menu), m_first(first), m_count(count) {}
  // Lines past the count are dropped without notice.
  void Add(const char* const text) {
    if (m_next < m_count) set_text(m_menu, m_first + m_next++, text);
  }
  // Blanks every unused line, so text left from an earlier opening of the menu does not show.
  void Finish() {
    while (m_next < m_count) set_text(m_menu, m_first + m_next++, "");
  }

private:
  GameMenuId m_menu;
  int m_first, m_count;
  int m_next = 0;
};

// The lines END OF OVERS shows after an over or an innings; the runs required
// when the innings `ahead` after this one is the match's last.
void fill_information_lines(const char* const break_line, const int ahead) {
  InfoLines lines(GM_END_OF_OVERS, EOO_INFO_FIRST, END_OF_OVERS_INFO_LINES);
  char text[kLineChars];
  format_match_title(text, sizeof text);
  lines.Add(text);
  std::snprintf(text, sizeof text, "at %s", ground_text());
  lines.Add(text);
  // A break line shifts every line after it down by one.
  if (break_line != nullptr) lines.Add(break_line);
  format_innings_score(text, sizeof text);
  lines.Add(text);
  // Each first-innings line is added only when the formatter reports it wrote one.
  for (const int innings : {0, 1})
    if (format_team_first_innings(bat_teamnum(innings), text, sizeof text)) lines.Add(text);
  // For example, with 4 innings, an end of over in innings 3 (ahead 1) or an end of innings in
  // innings 2 (ahead 2) both give 4, so the runs required are shown. Otherwise an unlimited match
  // in innings 2 or 3 shows the lead.
  if (g.game_inning + ahead == g.num_innings) {
    format_runs_required(text, sizeof text);
    lines.Add(text);
  } else if (!limited_overs() && (g.game_inning == 2 || g.game_inning == 3)) {
    format_lead_text(text, sizeof text);
    lines.Add(text);
  }
  lines.Finish();
}

// The pad that drives the menu: the one the pause key chose, else the one held.
void choose_menu_pad(GameObject* const game) {
  // A pad already chosen is kept; RunGameMenu releases it when its loop ends.
  if (menu_pad == MENU_PAD_NONE) menu_pad = PickMenuPad(game);
}

// The steps every opener shares before its loop: the pad, an empty stack,
// the menu shown over the scene, the HUD in its menu mode.
void start_menu(InGameMenuState* const state, GameObject* const game, InGameMenu* const menu) {
  choose_menu_pad(game);
  // The stack is emptied so stepping back from the first menu finds nothing to return to.
  ResetInGameMenuStack();
  state->keep_running = 1;
  state->draw_scene = 1;
  state->next_menu = nullptr;
  state->menu = menu;
  // The HUD loads its scene-mode textures before the loop. run_menu restores match mode
  // afterwards, and OpenPracticeMenu loads nets mode instead.
  LoadOverlayTextures(&game->hud, HUD_MODE_SCENE);
}

// A match menu's loop, the HUD back in its match mode after it; the loop's result.
int run_menu(InGameMenuState* const state, GameObject* const game, InGameMenu* const menu,
             const int timeout) {
  start_menu(state, game, menu);
  const int result = RunGameMenu(state, game, timeout);
  LoadOverlayTextures(&game->hud, HUD_MODE_MATCH);
  return result;
}

// The match menus exist once the match assets are loaded.
bool ready(const InGameMenuState* const state, const GameMenuId menu) {
  // False when the state is null or the menu does not exist; the openers then return
  // MENU_RESULT_CLOSED without showing anything.
  return state != nullptr && game_menu(menu) != nullptr;
}

} // namespace

// Most menus get "short vs short"; the two stats menus also name the ground.
void SetGameMenuSubtitles() {
  char text[kLineChars];
  std::snprintf(text, sizeof text, "%s vs %s", team_text(team_name_short, g.team1),
                team_text(team_name_short, g.team2));
  for (const GameMenuId id :
       {GM_MAIN_MENU, GM_CAMERA_ANGLE, GM_CAMERA_BATTING, GM_CAMERA_FIELDING, GM_AUTOPLAY, GM_STATISTICS,
        GM_SETTINGS, GM_SCORECARD, GM_MATCH_CONDITIONS, GM_FIELD_PRESETS, GM_FIELD_CUSTOM, GM_END_OF_OVERS,
        GM_CHANGE_BOWLER, GM_WORM_GRAPH, GM_MANHATTAN, GM_RUN_RATE, GM_WAGON_WHEEL, GM_SPIDER_GRAPH})
    set_subtitle(id, text);
  std::snprintf(text, sizeof text, "%s vs %s at %s", team_text(team_name_short, g.team1),
                team_text(team_name_short, g.team2), ground_text());
  set_subtitle(GM_BATTING_STATS, text);
  set_subtitle(GM_BOWLING_STATS, text);
}

int OpenPauseMenu(InGameMenuState* const state, GameObject* const game) {
  if (!ready(state, GM_MAIN_MENU)) return MENU_RESULT_CLOSED;
  // The rows offered depend on whose pad opened the menu.
  choose_menu_pad(game);
  int first_row;
  // The pad that matches the batting controller gets the batting side's rows: no field editor or
  // bowl other side, and DECLARE only in an unlimited match, grey when the computer bats.
  if (menu_pad == game->side_controllers.batting_controller) {
    show_row(GM_MAIN_MENU, MAIN_FIELD_EDITOR, "", ROW_BLANK);
    show_row(GM_MAIN_MENU, MAIN_BOWL_OTHER_SIDE, "", ROW_BLANK);
    if (limited_overs()) {
      show_row(GM_MAIN_MENU, MAIN_DECLARE, "", ROW_BLANK);
      first_row = 3;
    } else {
      show_row(GM_MAIN_MENU, MAIN_DECLARE, "DECLARE", cpu_batting(game) ? ROW_GREY : ROW_OPTION);
      first_row = 4;
    }
  } else {
    show_row(GM_MAIN_MENU, MAIN_FIELD_EDITOR, "FIELD EDITOR", ROW_OPTION);
    show_row(GM_MAIN_MENU, MAIN_BOWL_OTHER_SIDE, "BOWL OTHER SIDE",
             cpu_bowling(game) ? ROW_GREY : ROW_OPTION);
    show_row(GM_MAIN_MENU, MAIN_DECLARE, "", ROW_BLANK);
    first_row = 5;
  }
  for (const int item : {MAIN_AUTOPLAY, MAIN_STATISTICS, MAIN_CONDITIONS, MAIN_SETTINGS, MAIN_QUIT})
    set_row(GM_MAIN_MENU, item, first_row + item - MAIN_AUTOPLAY);
  SetGameMenuSubtitles();
  show_replay_row(game, GM_MAIN_MENU, MAIN_REPLAY);
  SetInGameMenuSelection(game_menu(GM_MAIN_MENU), 0);
  // A timeout of 0: the pause menu waits for the user even in a watched match.
  return run_menu(state, game, game_menu(GM_MAIN_MENU), 0);
}

int OpenGamePausedMenu(InGameMenuState* const state, GameObject* const game) {
  if (!ready(state, GM_GAME_PAUSED)) return MENU_RESULT_CLOSED;
  show_replay_row(game, GM_GAME_PAUSED, PAUSED_REPLAY);
  // Forces the quit row of this menu to row 4 each time it opens.
  set_row(GM_GAME_PAUSED, PAUSED_QUIT, 4);
  paused_menu_open = 1;
  const int result = run_menu(state, game, game_menu(GM_GAME_PAUSED), 0);
  paused_menu_open = 0;
  return result;
}

int OpenAutoReplayMenu(InGameMenuState* const state, GameObject* const game) {
  if (!ready(state, GM_AUTO_REPLAY)) return MENU_RESULT_CLOSED;
  set_row(GM_AUTO_REPLAY, AUTO_REPLAY_QUIT, 2);
  return run_menu(state, game, game_menu(GM_AUTO_REPLAY), 0);
}

namespace {

// The title by the time of day, and the line that names a break.
const char* end_of_overs_title(const char** const break_line) {
  *break_line = nullptr;
  // Limited-overs matches have no sessions: the title is always END OF OVER, with no break line.
  if (limited_overs()) return "END OF OVER";
  const int32_t t = g.time_of_day;
  // The windows are inclusive: 13:00 to 13:40 gives lunch and 15:40 to 16:00 gives tea. After
  // 18:00 it is close of play; any other time is a plain end of over.
  if (t >= time_of_day_at(13, 0) && t <= time_of_day_at(13, 40)) {
    *break_line = "LUNCH";
    return "END OF SESSION - LUNCH";
  }
  if (t >= time_of_day_at(15, 40) && t <= time_of_day_at(16, 0)) {
    *break_line = "TEA";
    return "END OF SESSION - TEA";
  }
  if (t <= time_of_day_at(18, 0)) return "END OF OVER";
  *break_line = "CLOSE OF PLAY";
  return "CLOSE OF PLAY";
}

} // namespace

int OpenEndOfOverMenu(InGameMenuState* const state, GameObject* const game) {
  if (!ready(state, GM_END_OF_OVERS)) return MENU_RESULT_CLOSED;
  show_row(GM_END_OF_OVERS, EOO_CHANGE_BOWLER, "CHANGE BOWLER", cpu_bowling(game) ? ROW_GREY : ROW_OPTION);
  show_row(GM_END_OF_OVERS, EOO_SAVE_GAME, "SAVE GAME", ROW_OPTION);
  int first_row;
  if (limited_overs()) {
    show_row(GM_END_OF_OVERS, EOO_DECLARE, "", ROW_BLANK);
    // With DECLARE blank, SAVE GAME moves up to row 1, and each later item up one row with it.
    first_row = 1;
  } else {
    show_row(GM_END_OF_OVERS, EOO_DECLARE, "DECLARE", cpu_batting(game) ? ROW_GREY : ROW_OPTION);
    first_row = 2;
  }
  set_row(GM_END_OF_OVERS, EOO_CONTINUE, 0);
  // CONTINUE stays on row 0, and every item from SAVE_GAME to QUIT follows on consecutive rows
  // from first_row.
  for (int item = EOO_SAVE_GAME; item <= EOO_QUIT; ++item)
    set_row(GM_END_OF_OVERS, item, first_row + item - EOO_SAVE_GAME);
  SetCamera(0, &CAMERA_PAN);
  const char* break_line = nullptr;
  SetInGameMenuTitle(game_menu(GM_END_OF_OVERS), end_of_overs_title(&break_line));
  fill_information_lines(break_line, 1);
  SetGameMenuSubtitles();
  // Must come after SetGameMenuSubtitles, since it replaces the short subtitle that call gives END
  // OF OVERS.
  set_full_names_subtitle(GM_END_OF_OVERS);
  return run_menu(state, game, game_menu(GM_END_OF_OVERS), watched_timeout());
}

int OpenChangeBowlerMenu(InGameMenuState* const state, GameObject* const game) {
  if (!ready(state, GM_CHANGE_BOWLER)) return MENU_RESULT_CLOSED;
  // A match being left asks for no bowler (the menu the state last held
  // would otherwise run again).
  if (match_abort) return MENU_RESULT_QUIT;
  SetGameMenuSubtitles();
  // Fills the bowler rows before the loop, so each row's enabled state matches the current card.
  FillChangeBowlerMenu(state);
  return run_menu(state, game, game_menu(GM_CHANGE_BOWLER), watched_timeout());
}

int OpenEndOfInningsMenu(InGameMenuState* const state, GameObject* const game, const char* const title) {
  if (!ready(state, GM_END_OF_OVERS)) return MENU_RESULT_CLOSED;
  // Between innings there is no saving, bowler change or declaring: those rows are blanked, and
  // STATISTICS onward move up to start at row 1.
  for (const int item : {EOO_SAVE_GAME, EOO_CHANGE_BOWLER, EOO_DECLARE})
    show_row(GM_END_OF_OVERS, item, "", ROW_BLANK);
  for (int item = EOO_STATISTICS; item <= EOO_QUIT; ++item)
    set_row(GM_END_OF_OVERS, item, 1 + item - EOO_STATISTICS);
  SetCamera(0, &CAMERA_PAN);
  // With ahead 2, runs required appear when the innings after the next one is the match's last.
  fill_information_lines(nullptr, 2);
  SetGameMenuSubtitles();
  SetInGameMenuTitle(game_menu(GM_END_OF_OVERS), title);
  const int result = run_menu(state, game, game_menu(GM_END_OF_OVERS), watched_timeout());
  // The new-innings comment plays only once the menu has closed.
  play_comment_new_innings();
  return result;
}

int OpenMatchSummaryMenu(InGameMenuState* const state, GameObject* const game) {
  if (!ready(state, GM_MATCH_SUMMARY)) return MENU_RESULT_CLOSED;
  SetCamera(0, &CAMERA_PAN);
  InfoLines lines(GM_MATCH_SUMMARY, SUMMARY_LINE_FIRST, MATCH_SUMMARY_LINES);
  char text[kLineChars];
  format_match_title(text, sizeof text);
  lines.Add(text);
  std::snprintf(text, sizeof text, "at %s", ground_text());
  lines.Add(text);
  // A total is written only for a side with a second innings: the row is
  // empty otherwise, not the line before it again.
  for (const int team : {bat_teamnum(0), bowl_teamnum(0)}) {
    text[0] = '\0';
    format_team_match_total(team, text, sizeof text);
    lines.Add(text);
  }
  get_result_text(text, sizeof text);
  lines.Add(text);
  // Starts zeroed, so an empty name means no award; the award line also stays blank when the match
  // was abandoned.
  MatchSummaryAward award = {};
  calc_match_summary(&award);
  text[0] = '\0';
  if (award.name[0] != '\0' && !match_abort)
    std::snprintf(text, sizeof text, "Man of the Match : %.*s", static_cast<int>(sizeof award.name),
                  award.name);
  lines.Add(text);
  set_full_names_subtitle(GM_MATCH_SUMMARY);
  play_comment_results();
  return run_menu(state, game, game_menu(GM_MATCH_SUMMARY), watched_timeout());
}

namespace {

// A YES/NO prompt that a watched match answers YES by waiting.
int run_prompt(GameObject* const game, const GameMenuId id, void (*const yes)(InGameMenuState*)) {
  // Prompts use the state held in the game's options, not one passed in by the caller.
  InGameMenuState* const state = game->options.menu_state;
  if (!ready(state, id)) return MENU_RESULT_CLOSED;
  const int result = run_menu(state, game, game_menu(id), watched_timeout());
  // In a watched match the wait runs out, and the yes handler is applied as if chosen; the caller
  // then sees MENU_RESULT_CLOSED.
  if (result != MENU_RESULT_TIMED_OUT) return result;
  yes(state);
  return MENU_RESULT_CLOSED;
}

} // namespace

int OpenNewBallMenu(GameObject* const game) { return run_prompt(game, GM_NEW_BALL, TakeNewBallYes); }

int OpenFollowOnMenu(GameObject* const game) { return run_prompt(game, GM_FOLLOW_ON, EnforceFollowOnYes); }

int ShowGameMessageMenu(GameObject* const game, const char* const title, const char* const subtitle,
                        const char* const text) {
  InGameMenuState* const state = game->options.menu_state;
  if (!ready(state, GM_MESSAGE)) return MENU_RESULT_CLOSED;
  InGameMenu* const menu = game_menu(GM_MESSAGE);
  SetInGameMenuTitle(menu, title);
  SetInGameMenuSubtitle(menu, subtitle);
  set_text(GM_MESSAGE, MESSAGE_TEXT, text);
  // A message always closes itself after MENU_TIMEOUT_FRAMES unless menu buttons keep restarting
  // the count; a time-out is reported as closed.
  const int result = run_menu(state, game, menu, MENU_TIMEOUT_FRAMES);
  return result == MENU_RESULT_TIMED_OUT ? MENU_RESULT_CLOSED : result;
}

int OpenPracticeMenu(InGameMenuState* const state, GameObject* const game) {
  // The practice banner is reset before the ready check, so it is cleared even when the menu
  // cannot open.
  practice_banner_alpha = practice_banner_shown = 0;
  practice_banner_mode = PRACTICE_BANNER_BOWLING;
  if (!ready(state, GM_PRACTICE_MENU)) return MENU_RESULT_CLOSED;
  state->result = MENU_RESULT_CLOSED;
  InGameMenu* const menu = game_menu(GM_PRACTICE_MENU);
  SetInGameMenuSelection(menu, 0);
  start_menu(state, game, menu);
  RefreshPracticeMenuColours();
  const int result = RunGameMenu(state, game, 0);
  // Practice returns to the nets overlay, not the match overlay that run_menu would load.
  LoadOverlayTextures(&game->hud, HUD_MODE_NETS);
  return result;
}
