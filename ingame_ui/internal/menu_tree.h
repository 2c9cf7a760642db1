// The in-match menu tree's handles, private to the in-match menus: every menu
// by name and every item by its index in its menu, for the openers and the
// handlers that fill and adjust them.  Set by CreateGameMenus, cleared by
// DestroyGameMenus; null while no tree is built.
#pragma once

#include "ingame_ui/menu_record.h"

struct GameObject;

// The menus, in the order the tree builds them.
enum GameMenuId : int {
  GM_NONE = -1,
  GM_MATCH_CONDITIONS = 0,
  GM_STATUS,
  GM_OVERWRITE,
  GM_DECLARE,
  GM_SAVING,
  GM_SAVE_GAME,
  GM_MAIN_MENU,
  GM_FIELD_PRESETS, // FIELDING EDITOR: the preset list
  GM_FIELD_CUSTOM,  // FIELDING EDITOR: the custom-field editor
  GM_CAMERA_ANGLE,
  GM_CAMERA_BATTING,
  GM_CAMERA_FIELDING,
  GM_QUIT_MATCH,
  GM_AUTOPLAY,
  GM_STATISTICS,
  GM_WAGON_WHEEL,
  GM_WORM_GRAPH,
  GM_MANHATTAN,
  GM_SPIDER_GRAPH,
  GM_RUN_RATE,
  GM_SETTINGS,
  GM_END_OF_OVERS,
  GM_SCORECARD,
  GM_BATTING_STATS,
  GM_BOWLING_STATS,
  GM_MATCH_SUMMARY,
  GM_AUTO_REPLAY,
  GM_GAME_PAUSED,
  GM_CHANGE_BOWLER,
  GM_FOLLOW_ON,
  GM_NEW_BALL,
  GM_MESSAGE,
  GM_COUNT, // the match tree's menus
  // The practice tree's menus, built by CreatePracticeMenu after the match tree.
  GM_PRACTICE_MENU = GM_COUNT,
  GM_PRACTICE_CAMERA,   // CAMERA ANGLE
  GM_PRACTICE_BATTING,  // the batting cameras
  GM_PRACTICE_QUIT,     // QUIT PRACTICE ?
  GM_PRACTICE_SETTINGS, // SETTINGS: the sound level
  GM_PRACTICE_BATSMAN,  // CHANGE BATSMAN
  GM_PRACTICE_TYPE,     // CHANGE BOWLER TYPE
  GM_PRACTICE_ARM,      // CHANGE BOWLER ARM
  GM_TREE_COUNT
};

// The menu, or null when no tree is built (or the id names none).
InGameMenu* game_menu(GameMenuId id);
// Item `index` of a menu, or null.
InGameMenuItem* game_menu_item(GameMenuId id, int index);
// An item the player may choose, drawn white, or may not, drawn grey; null is allowed.
void set_item_choosable(InGameMenuItem* item, bool choosable);

// One row per entry of an innings' card.
inline constexpr int MENU_CARD_ROWS = 11;

// Items shared by several menus (each destroyed once).
inline constexpr int GRAPH_PLAYER_ROWS = MENU_CARD_ROWS;
enum SharedMenuItem : int {
  SHARED_SWITCH_INNINGS = 0,
  SHARED_SWITCH_TEAMS,
  SHARED_TEAM_COMPARE,
  SHARED_SPACER,           // blank and unselectable; the practice menu uses it too
  SHARED_PLAYER_ROW_FIRST, // the 11 player rows of WAGON WHEEL and SPIDER GRAPH
  SHARED_ITEM_COUNT = SHARED_PLAYER_ROW_FIRST + GRAPH_PLAYER_ROWS
};
InGameMenuItem* shared_menu_item(int shared); // null when none

// ---- Shared by the handlers.
// The non-striker to his place for the bowler's arm and the ball into the
// bowler's hand, the bowler held still (the menu's frozen scene runs no ball).
void place_for_delivery(GameObject* game);
// The effects level moved by delta within 0..5, shown on the bar item and applied.
void change_sound_level(InGameMenuItem* bar, int delta);

// ---- Item indices, menu by menu.
enum MatchConditionsItem : int {
  MC_LEAD = 0,    // the lead sentence
  MC_LABEL_FIRST, // WEATHER .. PITCH CONDITION labels, rows 1..6
  MC_WEATHER = 7,
  MC_PITCH_TYPE,
  MC_TEMPERATURE,
  MC_RAIN,
  MC_DAYS_INNINGS, // on the PITCH CONDITION row
  MC_BALL,         // on the BALL CONDITION row
  MC_ITEM_COUNT
};
enum StatusItem : int { STATUS_LINE_1 = 0, STATUS_LINE_2, STATUS_OK, STATUS_ITEM_COUNT };
enum PromptItem : int { PROMPT_NO = 0, PROMPT_YES, PROMPT_ITEM_COUNT }; // the YES/NO menus
enum SavingItem : int { SAVING_ITEM_COUNT = 3 };
inline constexpr int SAVE_GAME_ROWS = 12;
enum MainMenuItem : int {
  MAIN_RETURN = 0,
  MAIN_CAMERA,
  MAIN_REPLAY,
  MAIN_DECLARE,
  MAIN_FIELD_EDITOR,
  MAIN_BOWL_OTHER_SIDE,
  MAIN_AUTOPLAY,
  MAIN_STATISTICS,
  MAIN_CONDITIONS,
  MAIN_SETTINGS,
  MAIN_QUIT,
  MAIN_ITEM_COUNT
};
inline constexpr int FIELD_PRESET_ROWS = 15;
inline constexpr int FIELD_CUSTOM_ROWS = 3;
enum FieldPresetsItem : int {
  FIELD_PRESET_FIRST = 0,
  FIELD_CUSTOM_FIRST = FIELD_PRESET_FIRST + FIELD_PRESET_ROWS, // CUSTOM 1..3
  FIELD_PRESETS_CANCEL = FIELD_CUSTOM_FIRST + FIELD_CUSTOM_ROWS,
  FIELD_PRESETS_ITEM_COUNT
};
inline constexpr int FIELD_FIELDER_ROWS = MENU_CARD_ROWS;
enum FieldCustomItem : int {
  FIELD_FIELDER_FIRST = 0,
  FIELD_CUSTOM_BLANK = FIELD_FIELDER_FIRST + FIELD_FIELDER_ROWS,
  FIELD_CUSTOM_ACCEPT,
  FIELD_CUSTOM_CANCEL,
  FIELD_CUSTOM_ITEM_COUNT
};
enum CameraAngleItem : int { CAMERA_ANGLE_BATTING = 0, CAMERA_ANGLE_FIELDING, CAMERA_ANGLE_ITEM_COUNT };
enum CameraChoiceItem : int { CAMERA_CHOICE_ITEM_COUNT = 3 }; // BATTING and FIELDING: rows 0..2
enum AutoplayItem : int {
  AUTOPLAY_X_OVERS = 0,
  AUTOPLAY_FALL_OF_WICKET,
  AUTOPLAY_END_OF_SESSION,
  AUTOPLAY_END_OF_INNINGS,
  AUTOPLAY_ITEM_COUNT
};
enum StatisticsItem : int {
  STATS_SCORECARD = 0,
  STATS_BATTING,
  STATS_BOWLING,
  STATS_WAGON_WHEEL,
  STATS_SPIDER,
  STATS_WORM, // blank and unselectable unless the match has limited overs
  STATS_RUN_RATE,
  STATS_MANHATTAN,
  STATS_ITEM_COUNT
};
enum SettingsItem : int {
  SETTINGS_FIELDING_SCANNER = 0,
  SETTINGS_RUN_ASSIST,
  SETTINGS_SOUND_LEVEL,
  SETTINGS_COMMENTARY_LEVEL,
  SETTINGS_BALL_MARKER,
  SETTINGS_FIELDING,
  SETTINGS_BALL_SPEED,
  SETTINGS_FIELDING_VALUE,
  SETTINGS_SCANNER_VALUE,
  SETTINGS_RUN_ASSIST_VALUE,
  SETTINGS_BALL_MARKER_VALUE,
  SETTINGS_COMMENTARY_BAR,
  SETTINGS_SOUND_BAR,
  SETTINGS_SPEED_VALUE,
  SETTINGS_ITEM_COUNT
};
inline constexpr int END_OF_OVERS_INFO_LINES = 7;
enum EndOfOversItem : int {
  EOO_CONTINUE = 0,
  EOO_DECLARE,
  EOO_SAVE_GAME,
  EOO_CHANGE_BOWLER,
  EOO_STATISTICS,
  EOO_AUTOPLAY,
  EOO_SETTINGS,
  EOO_QUIT,
  EOO_INFO_FIRST, // the information lines, rows 0..6
  EOO_ITEM_COUNT = EOO_INFO_FIRST + END_OF_OVERS_INFO_LINES
};
// SCORECARD: a heading, three items per batting position, then the totals.
inline constexpr int SCORECARD_COLUMNS_PER_ROW = 3; // ScorecardColumn
enum ScorecardItem : int {
  SCORECARD_HEADING = 0,
  SCORECARD_BATSMAN_FIRST, // + 3 x position: the name, then SCORECARD_RUNS, SCORECARD_HOW_OUT
  SCORECARD_EXTRAS = SCORECARD_BATSMAN_FIRST + SCORECARD_COLUMNS_PER_ROW * MENU_CARD_ROWS,
  SCORECARD_EXTRAS_TOTAL,
  SCORECARD_FALL_OF_WICKETS,
  SCORECARD_TOTAL_LABEL,
  SCORECARD_TOTAL,
  SCORECARD_TOTAL_WORD,
  SCORECARD_ITEM_COUNT
};
enum ScorecardColumn : int { SCORECARD_NAME = 0, SCORECARD_RUNS, SCORECARD_HOW_OUT };
// BATTING and BOWLING STATISTICS: a heading, the column heading, five items per player.
inline constexpr int FIGURES_COLUMNS_PER_ROW = 5; // FiguresColumn
enum FiguresItem : int {
  FIGURES_HEADING = 0,
  FIGURES_COLUMNS,
  FIGURES_PLAYER_FIRST, // + 5 x player: FiguresColumn
  FIGURES_ITEM_COUNT = FIGURES_PLAYER_FIRST + FIGURES_COLUMNS_PER_ROW * MENU_CARD_ROWS
};
// Batting: name, balls, fours, sixes, total.  Bowling: name, overs, maidens, runs, wickets.
enum FiguresColumn : int {
  FIGURES_NAME = 0,
  FIGURES_BALLS_OR_OVERS,
  FIGURES_FOURS_OR_MAIDENS,
  FIGURES_SIXES_OR_RUNS,
  FIGURES_TOTAL_OR_WICKETS
};
inline constexpr int MATCH_SUMMARY_LINES = 6;
enum MatchSummaryItem : int {
  SUMMARY_CONTINUE = 0,
  SUMMARY_STATISTICS,
  SUMMARY_CONDITIONS,
  SUMMARY_LINE_FIRST, // the lines of rows 0, 1, 2, 3, 5 and 6
  SUMMARY_ITEM_COUNT = SUMMARY_LINE_FIRST + MATCH_SUMMARY_LINES
};
enum AutoReplayItem : int {
  AUTO_REPLAY_RETURN = 0,
  AUTO_REPLAY_SETTINGS,
  AUTO_REPLAY_QUIT,
  AUTO_REPLAY_ITEM_COUNT
};
enum GamePausedItem : int {
  PAUSED_RETURN = 0,
  PAUSED_CAMERA,
  PAUSED_REPLAY,
  PAUSED_SETTINGS,
  PAUSED_QUIT,
  PAUSED_ITEM_COUNT
};
// CHANGE BOWLER: three headings, then three items per bowling-card entry.
inline constexpr int BOWLER_COLUMNS_PER_ROW = 3; // ChangeBowlerColumn
enum ChangeBowlerItem : int {
  BOWLER_HEADING_FIRST = 0,
  BOWLER_ROW_FIRST = 3, // + 3 x entry: ChangeBowlerColumn
  BOWLER_ITEM_COUNT = BOWLER_ROW_FIRST + BOWLER_COLUMNS_PER_ROW * MENU_CARD_ROWS
};
enum ChangeBowlerColumn : int { BOWLER_NAME = 0, BOWLER_TYPE, BOWLER_AVERAGE };
enum MessageItem : int { MESSAGE_TEXT = 0, MESSAGE_CONTINUE, MESSAGE_ITEM_COUNT };

// ---- The practice tree.
enum PracticeMenuItem : int {
  PRACTICE_RETURN = 0,
  PRACTICE_CHANGE_BATSMAN,
  PRACTICE_BOWLER_TYPE,
  PRACTICE_BOWLER_ARM,
  PRACTICE_SWITCH_ROLES,
  PRACTICE_CAMERA,
  PRACTICE_SETTINGS,
  PRACTICE_QUIT,
  PRACTICE_ITEM_COUNT
};
enum PracticeBatsmanItem : int {
  NETS_RIGHT_HANDED = 0, // as the batting hand 0
  NETS_LEFT_HANDED,
  NETS_BATSMAN_BACK,
  NETS_BATSMAN_ITEM_COUNT
};
enum PracticeTypeItem : int {
  NETS_TYPE_FAST = 0,
  NETS_TYPE_MEDIUM_FAST,
  NETS_TYPE_SWING,
  NETS_TYPE_LEG_SPIN,
  NETS_TYPE_OFF_SPIN,
  NETS_TYPE_SPACER,
  NETS_TYPE_BACK,
  NETS_TYPE_ITEM_COUNT
};
inline constexpr int NETS_TYPE_ROWS = NETS_TYPE_SPACER; // the five bowler types
enum PracticeArmItem : int { NETS_ARM_LEFT = 0, NETS_ARM_RIGHT, NETS_ARM_BACK, NETS_ARM_ITEM_COUNT };
enum PracticeSettingsItem : int {
  NETS_SOUND_LEVEL = 0,
  NETS_SOUND_BAR,
  NETS_SETTINGS_BACK,
  NETS_SETTINGS_ITEM_COUNT
};
// The argument SetPracticeBowlerType takes for each type row: the bowling-card
// entry of the type's right-arm bowler (one less for the left-arm one).
inline constexpr int NETS_TYPE_ENTRY[NETS_TYPE_ROWS] = {9, 7, 1, 5, 3};
