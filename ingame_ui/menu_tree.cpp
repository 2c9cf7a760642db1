// The in-match menu tree: every menu with its layout, flags and items, and
// the handler on every item and menu event, built from the tables below.
#include "ingame_ui/internal/menu_tree.h"
#include "app/game_object.h"
#include "commentary/commentary.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_widgets.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <span>

namespace {

// ---- Handlers as table entries ------------------------------------------------------------------

// What a handler is called with.
enum HandlerArg : uint8_t {
  ARG_NONE,  // nothing
  ARG_STATE, // the match InGameMenuState
  ARG_GAME,  // the game object
  ARG_ROW,   // the row's number in its repeated group
  ARG_SLOT,  // the SAVE GAME row's slot record
  ARG_VALUE, // the value the table gives
};

// One handler of an item or menu event: the function the menu calls, and how the word passed to it
// is worked out when the tree is built. An empty row (call left null) adds no callback at all,
// because attach skips it.
struct HandlerRow {
  MenuHandler call = nullptr;
  HandlerArg arg = ARG_NONE;
  // Used only when arg is ARG_VALUE; argument_of passes it through unchanged as the callback word,
  // so with_value<SetPracticeBowlerArm, 1> hands the handler 1.
  int value = 0; // ARG_VALUE's
};

// The callback word turned back into the handler's own parameter.
template <auto Handler> struct Thunk;
// Every specialisation's call takes the single uintptr_t word the menu stores with the callback.
// The primary template is only declared, so a handler whose signature matches none of the three
// below fails to compile.
template <void (*Handler)()> struct Thunk<Handler> {
  static void call(uintptr_t) { Handler(); }
};
// The int handlers get back the int stored at build time: a row number (ARG_ROW) or a table value
// (ARG_VALUE).
template <void (*Handler)(int)> struct Thunk<Handler> {
  static void call(const uintptr_t word) { Handler(static_cast<int>(word)); }
};
// T is deduced from the handler's own parameter type, so the word built from a state, game or slot
// pointer is cast back to exactly the type that handler takes.
template <typename T, void (*Handler)(T*)> struct Thunk<Handler> {
  static void call(const uintptr_t word) { Handler(reinterpret_cast<T*>(word)); }
};

// Each helper pairs a handler's thunk with the argument kind that argument_for later resolves; for
// example, with_state<CloseGameMenu> makes the callback word the state of the tree that is being
// built.
template <auto Handler> constexpr HandlerRow plain = {Thunk<Handler>::call, ARG_NONE};
template <auto Handler> constexpr HandlerRow with_state = {Thunk<Handler>::call, ARG_STATE};
template <auto Handler> constexpr HandlerRow with_game = {Thunk<Handler>::call, ARG_GAME};
template <auto Handler> constexpr HandlerRow with_row = {Thunk<Handler>::call, ARG_ROW};
template <auto Handler> constexpr HandlerRow with_slot = {Thunk<Handler>::call, ARG_SLOT};
// Value is a template argument, so it must be a constant expression; kPracticeType passes entries
// of NETS_TYPE_ENTRY, which therefore must be constexpr.
template <auto Handler, int Value> constexpr HandlerRow with_value = {Thunk<Handler>::call, ARG_VALUE, Value};

// ---- Items and menus as table entries -----------------------------------------------------------

inline constexpr int ROW_INDEX = -1;  // the row is the item's index in its menu
// Kept apart from real shared indices, which start at 0; add_item makes a fresh item only when it
// sees this value.
inline constexpr int NOT_SHARED = -1; // a new item for this menu
// The style that value() defaults to and that the stats and scorecard columns use, named once
// here.
inline constexpr int STYLE_VALUE = ITEM_STYLE_RIGHT;

// One item of a menu. Its position in the menu's table is its item index, and the static_asserts
// below tie that index to the enums that other code uses to reach items.
struct ItemRow {
  const char* text = "";
  int row = ROW_INDEX;
  // Copied straight into item->selectable by make_item; set_item_choosable can change it later.
  bool selectable = true;
  MenuRgb colour = MENU_WHITE;
  int style = ITEM_STYLE_TEXT;
  int x_offset = 0;
  // Looked up in s_tree.menus when the item is made, so the menu it names must already have been
  // created; both Create functions make every menu before they build any item.
  GameMenuId submenu = GM_NONE;
  HandlerRow accept = {};
  // Added with the same ITEM_EVENT_ACCEPT event straight after accept; STATISTICS uses it to play
  // a commentary line after a page is filled.
  HandlerRow accept_then = {}; // a second accept handler, run after the first
  HandlerRow highlighted = {};
  HandlerRow left = {};
  HandlerRow right = {};
  // When this is set, every other field is ignored: the item already made in s_tree.shared is
  // added as it stands.
  int shared = NOT_SHARED; // a SharedMenuItem added instead of a new item
};

// A row that only shows text: unselectable, in the colour given.
constexpr ItemRow line(const char* const text, const int row = ROW_INDEX, const int style = ITEM_STYLE_TEXT,
                       const int x_offset = 0, const MenuRgb colour = MENU_WHITE) {
  // The designated initialisers follow ItemRow's field order, which C++ requires; reordering the
  // fields would break every such table entry.
  return {
      .text = text, .row = row, .selectable = false, .colour = colour, .style = style, .x_offset = x_offset};
}
// A value row beside its label: unselectable, yellow, right-aligned unless said.
constexpr ItemRow value(const char* const text, const int row, const int style = STYLE_VALUE,
                        const int x_offset = 0) {
  // The row is given explicitly, so the value lines up beside the label already on that row and
  // does not take the row of its own index.
  return line(text, row, style, x_offset, MENU_YELLOW);
}
// The only field set is shared. The row stays ROW_INDEX, so add_items never moves the shared item,
// which would otherwise move it in every menu holding it.
constexpr ItemRow shared(const int item) { return {.shared = item}; }

// Items repeated for each of `count` rows from `first_row` (ROW_INDEX: their
// index), the columns of one row side by side.  ARG_ROW handlers get the row's number.
struct RowGroup {
  // The items added for each repeated row, in column order. Row k of the group adds columns.size()
  // items, so item indices run head size + k * columns.size() + column.
  std::span<const ItemRow> columns;
  int count = 0;
  // When this is not ROW_INDEX, row k is placed at first_row + k. For example, the scorecard's
  // first_row of 2 puts card row 0 at row 2 and card row 5 at row 7.
  int first_row = ROW_INDEX;
  // Row k takes shared item shared_first + k in place of each column's own shared field. The graph
  // menus use one column here, so player row k becomes the shared player item
  // SHARED_PLAYER_ROW_FIRST + k.
  int shared_first = NOT_SHARED; // the columns are shared items from this one on
};

// A callback on the whole menu, not on one item.
struct EventRow {
  int event = MENU_EVENT_DRAWN;
  // Resolved with row 0, so an ARG_ROW handler here would get 0 and an ARG_SLOT handler would get
  // the first slot.
  HandlerRow handler = {};
};

// A menu's full description. build_menu adds items in the order head, rows and then tail, so that
// order fixes the item indices the asserts below check.
struct MenuRows {
  GameMenuId id;
  const char* title;
  // Passed as it stands to SetInGameMenuLayout.
  InGameMenuLayout layout;
  // Passed to set_menu_style as the menu's style flags.
  uint32_t flags = MENU_FLAGS_DEFAULT;
  std::span<const ItemRow> head = {};
  RowGroup rows = {};
  std::span<const ItemRow> tail = {};
  std::span<const EventRow> events = {};
  // build_menu calls SetInGameMenuCursorX only when this is not zero, so 0 can never be set as a
  // real position.
  int cursor_x = 0;             // 0: the default
  // Handed to CreateInGameMenu together with the title before any item is built.
  const char* subtitle = "";    // set at build; most are set by the openers
  // ClearInGameMenuSelectable is applied after every item has been added, so it covers rows and
  // tail items as well as head items.
  bool none_selectable = false; // no item can be chosen: selected -1
};

// ---- The tables, in the order the tree is built ---------------------------------------------------

constexpr ItemRow kMatchConditions[] = {
    line(""), // the lead sentence
    line("WEATHER"),
    line("PITCH TYPE"),
    line("TEMPERATURE"),
    line("RAIN FORECAST"),
    line("BALL CONDITION"),
    line("PITCH CONDITION"),
    value("", 1),
    value("", 2),
    value("", 3),
    value("", 4),
    value("", 6), // days and innings
    value("", 5), // ball condition
};
// The value rows carry explicit rows, so they sit beside their labels whatever their position in
// the table; only their count and order against MatchConditionsItem are checked.
static_assert(std::size(kMatchConditions) == MC_ITEM_COUNT,
              "MATCH CONDITIONS' items follow MatchConditionsItem");

// The first two lines are yellow text on rows 0 and 1, with nothing attached; OK returns to the
// END OF OVERS menu with the match state.
constexpr ItemRow kStatus[] = {
    line("", 0, ITEM_STYLE_TEXT, 0, MENU_YELLOW),
    line("", 1, ITEM_STYLE_TEXT, 0, MENU_YELLOW),
    {.text = "OK", .accept = with_state<ReturnToEndOfOvers>},
};
static_assert(std::size(kStatus) == STATUS_ITEM_COUNT, "STATUS' items follow StatusItem");

// YES only opens SAVING... and has no handler; from there the save goes on in the SAVING... frame
// handler.
constexpr ItemRow kOverwrite[] = {
    {.text = "NO", .accept = with_state<BackToSaveGameMenu>},
    {.text = "YES", .submenu = GM_SAVING},
};
// Backing out of the overwrite prompt goes to END OF OVERS instead of the save list that NO
// returns to.
constexpr EventRow kOverwriteEvents[] = {{MENU_EVENT_BACK, with_state<ShowEndOfOversMenu>}};

constexpr ItemRow kDeclare[] = {
    {.text = "NO", .accept = with_state<BackOneGameMenu>},
    {.text = "YES", .accept = with_state<DeclareInnings>},
};
// Only DECLARE? is checked here; the other NO/YES tables (quit, follow-on, new ball, overwrite and
// practice quit) have the same two items in the same order.
static_assert(std::size(kDeclare) == PROMPT_ITEM_COUNT, "the YES/NO prompts follow PromptItem");

constexpr ItemRow kSaving[] = {line("Do not turn off MAIN POWER switch."), line(" "), line(" ")};
static_assert(std::size(kSaving) == SAVING_ITEM_COUNT, "SAVING...'s lines follow SavingItem");
// Called with the match state on every MENU_EVENT_FRAME while SAVING... is open.
constexpr EventRow kSavingEvents[] = {{MENU_EVENT_FRAME, with_state<RunSavingMenuFrame>}};

// One column repeated SAVE_GAME_ROWS times. With ARG_SLOT, row k's word is &s_tree.slots[k]; the
// record itself is filled only after the build ends, which works because s_tree is static and the
// address never changes.
constexpr ItemRow kSaveSlot[] = {{.accept = with_slot<PickSaveSlot>}};

// The first four items keep their index as their row. FIELD EDITOR is set to row 3, the same row
// as DECLARE at index 3, so every later item sits one row above its index: BOWL OTHER SIDE, at
// index 5, is on row 4.
constexpr ItemRow kMainMenu[] = {
    {.text = "RETURN TO MATCH", .accept = with_state<CloseGameMenu>},
    {.text = "CAMERA ANGLE", .submenu = GM_CAMERA_ANGLE},
    {.text = "ACTION REPLAY", .accept = with_state<PlayActionReplay>},
    {.text = "DECLARE", .submenu = GM_DECLARE},
    {.text = "FIELD EDITOR", .row = 3, .submenu = GM_FIELD_PRESETS, .accept = plain<FillFieldEditorMenu>},
    {.text = "BOWL OTHER SIDE", .row = 4, .accept = plain<BowlOtherSide>},
    {.text = "AUTOPLAY", .row = 5, .submenu = GM_AUTOPLAY, .accept = plain<FillAutoplayMenu>},
    {.text = "STATISTICS", .row = 6, .submenu = GM_STATISTICS},
    {.text = "MATCH CONDITIONS",
     .row = 7,
     .submenu = GM_MATCH_CONDITIONS,
     .accept = plain<FillMatchConditionsMenu>},
    {.text = "SETTINGS", .row = 8, .submenu = GM_SETTINGS, .accept = with_game<FillSettingsMenu>},
    {.text = "QUIT MATCH", .row = 9, .submenu = GM_QUIT_MATCH},
};
static_assert(std::size(kMainMenu) == MAIN_ITEM_COUNT, "MAIN MENU's items follow MainMenuItem");

// FIELD_PRESET_ROWS copies of this one column, each opening the custom editor; PickFieldSetting
// gets the match state, not the row.
constexpr ItemRow kFieldPreset[] = {{.submenu = GM_FIELD_CUSTOM, .accept = with_state<PickFieldSetting>}};
// All three CUSTOM rows call the same handler with no argument.
constexpr ItemRow kFieldPresetsTail[] = {
    {.text = "CUSTOM 1", .submenu = GM_FIELD_CUSTOM, .accept = plain<EditCustomField>},
    {.text = "CUSTOM 2", .submenu = GM_FIELD_CUSTOM, .accept = plain<EditCustomField>},
    {.text = "CUSTOM 3", .submenu = GM_FIELD_CUSTOM, .accept = plain<EditCustomField>},
    {.text = "CANCEL", .accept = with_state<CancelFieldEditor>},
};
// The item count is the repeated preset rows plus this tail.
static_assert(FIELD_PRESET_ROWS + std::size(kFieldPresetsTail) == FIELD_PRESETS_ITEM_COUNT,
              "the preset list's items follow FieldPresetsItem");
// The preset page is drawn by its own handler; going back runs the same cancel as the CANCEL item.
constexpr EventRow kFieldPresetsEvents[] = {
    {MENU_EVENT_DRAWN, plain<DrawFieldEditorPage>},
    {MENU_EVENT_BACK, with_state<CancelFieldEditor>},
};

// Repeated FIELD_FIELDER_ROWS times; each copy toggles the fielder pick with no argument.
constexpr ItemRow kFielder[] = {{.text = "whatever", .accept = plain<ToggleFielderPick>}};
constexpr ItemRow kFieldCustomTail[] = {
    line(""),
    {.text = "ACCEPT", .accept = with_state<AcceptCustomField>},
    {.text = "CANCEL", .accept = with_state<CancelCustomField>},
};
// The item count is the fielder rows plus the spacer, ACCEPT and CANCEL.
static_assert(FIELD_FIELDER_ROWS + std::size(kFieldCustomTail) == FIELD_CUSTOM_ITEM_COUNT,
              "the custom editor's items follow FieldCustomItem");
// Cursor moves go to menu-level handlers, which run in place of the menu's usual handling of those
// moves; going back cancels exactly as the CANCEL item does.
constexpr EventRow kFieldCustomEvents[] = {
    {MENU_EVENT_UP, plain<MoveFielderUp>},
    {MENU_EVENT_DOWN, plain<MoveFielderDown>},
    {MENU_EVENT_LEFT, plain<MoveFielderLeft>},
    {MENU_EVENT_RIGHT, plain<MoveFielderRight>},
    {MENU_EVENT_DRAWN, plain<DrawCustomFieldEditorPage>},
    {MENU_EVENT_BACK, with_state<CancelCustomField>},
};

constexpr ItemRow kCameraAngle[] = {
    {.text = "BATTING AND BOWLING VIEW", .submenu = GM_CAMERA_BATTING},
    {.text = "FIELDING VIEW", .submenu = GM_CAMERA_FIELDING},
};
// Each of the three views calls PickBattingCamera with no argument.
constexpr ItemRow kCameraBatting[] = {
    {.text = "DEFAULT", .accept = plain<PickBattingCamera>},
    {.text = "AERIAL", .accept = plain<PickBattingCamera>},
    {.text = "REVERSE", .accept = plain<PickBattingCamera>},
};
// As with batting, the three views share one handler that takes no argument.
constexpr ItemRow kCameraFielding[] = {
    {.text = "AERIAL CAMERA 1", .accept = plain<PickFieldingCamera>},
    {.text = "AERIAL CAMERA 2", .accept = plain<PickFieldingCamera>},
    {.text = "AERIAL CAMERA 3", .accept = plain<PickFieldingCamera>},
};

constexpr ItemRow kQuitMatch[] = {
    {.text = "NO", .accept = with_state<BackOneGameMenu>},
    {.text = "YES", .accept = with_state<QuitMatchYes>},
};

// Only X OVERS reacts to left and right, which change the number of overs without needing any
// state.
constexpr ItemRow kAutoplay[] = {
    {.text = "X OVERS",
     .accept = with_state<generate_till_x_overs>,
     .left = plain<AutoplayOversDown>,
     .right = plain<AutoplayOversUp>},
    {.text = "TO FALL OF WICKET", .accept = with_state<generate_till_fall_wicket>},
    {.text = "TO END OF SESSION", .accept = with_state<generate_till_end_of_session>},
    {.text = "TO END OF INNINGS", .accept = with_state<generate_till_end_of_innings>},
};
static_assert(std::size(kAutoplay) == AUTOPLAY_ITEM_COUNT, "AUTOPLAY's items follow AutoplayItem");

// Items with both a submenu and an accept handler open that page and have it filled on accept.
constexpr ItemRow kStatistics[] = {
    {.text = "SCORECARD",
     .submenu = GM_SCORECARD,
     .accept = plain<FillScorecardMenu>,
     .accept_then = plain<play_comment_access_scorecard>},
    {.text = "BATTINGS STATS", .submenu = GM_BATTING_STATS, .accept = plain<FillBattingStatsMenu>},
    {.text = "BOWLING STATS",
     .submenu = GM_BOWLING_STATS,
     .accept = plain<FillBowlingStatsMenu>,
     .accept_then = plain<play_comment_access_bowling_stats>},
    {.text = "WAGON WHEEL GRAPH",
     .submenu = GM_WAGON_WHEEL,
     .accept = plain<ShowWagonWheelGraph>,
     .accept_then = plain<EnableTestOnlyItem>,
     .highlighted = plain<HideGraph>},
    {.text = "SPIDER",
     .submenu = GM_SPIDER_GRAPH,
     .accept = plain<ShowSpiderGraph>,
     .highlighted = plain<HideGraph>},
    // The limited-overs graphs: named and selectable by the menu loop in those matches only.
    {.selectable = false,
     .submenu = GM_WORM_GRAPH,
     .accept = plain<ShowWormGraph>,
     .highlighted = plain<HideGraph>},
    {.selectable = false,
     .submenu = GM_RUN_RATE,
     .accept = plain<ShowRunRateGraph>,
     .highlighted = plain<HideGraph>},
    {.selectable = false,
     .submenu = GM_MANHATTAN,
     .accept = plain<ShowManhattanGraph>,
     .highlighted = plain<HideGraph>},
};
static_assert(std::size(kStatistics) == STATS_ITEM_COUNT, "STATISTICS' items follow StatisticsItem");
// Whenever the STATISTICS list is drawn, any graph left from a graph page is hidden.
constexpr EventRow kStatisticsEvents[] = {{MENU_EVENT_DRAWN, plain<HideGraph>}};

// The items the graph menus share.
constexpr ItemRow kSharedItems[] = {
    {.text = "SWITCH INNINGS", .accept = plain<SwitchGraphInnings>},
    {.text = "SWITCH TEAMS", .accept = plain<SwitchGraphTeam>},
    {.text = "TEAM COMPARE", .accept = plain<ToggleGraphTeamCompare>},
    line(""),
};
// The fixed shared items come before the first player row, which make_shared_items relies on when
// it places player item k at SHARED_PLAYER_ROW_FIRST + k.
static_assert(std::size(kSharedItems) == SHARED_PLAYER_ROW_FIRST, "the shared items follow SharedMenuItem");
// Made GRAPH_PLAYER_ROWS times; each copy's ARG_ROW word is its own k, so player item 2 calls
// SelectGraphPlayer(2).
constexpr ItemRow kGraphPlayerRow = {.text = "TRESSAMY", .accept = with_row<SelectGraphPlayer>};

// The one-team graphs (WAGON WHEEL and SPIDER GRAPH) end with the spacer, and the player rows
// follow it.
constexpr ItemRow kOneTeamGraph[] = {
    shared(SHARED_SWITCH_INNINGS),
    shared(SHARED_SWITCH_TEAMS),
    shared(SHARED_SPACER),
};
// The two-team graphs start with the spacer and add TEAM COMPARE, but have no player rows.
constexpr ItemRow kTwoTeamGraph[] = {
    shared(SHARED_SPACER),
    shared(SHARED_SWITCH_TEAMS),
    shared(SHARED_TEAM_COMPARE),
};
// Used with shared_first, so its own shared value is overridden on every row.
constexpr ItemRow kGraphPlayerColumn[] = {shared(SHARED_PLAYER_ROW_FIRST)};

// Only the toggles and the level rows are selectable; the value lines and bars after them are
// unselectable lines placed by row beside their labels.
constexpr ItemRow kSettings[] = {
    {.text = "FIELDING SCANNER", .accept = with_game<ToggleFieldingScanner>},
    {.text = "RUN ASSIST", .accept = with_game<ToggleRunAssist>},
    {.text = "SOUND LEVEL", .left = with_game<SoundLevelDown>, .right = with_game<SoundLevelUp>},
    {.text = "COMMENTARY LEVEL",
     .left = with_game<CommentaryLevelDown>,
     .right = with_game<CommentaryLevelUp>},
    {.text = "BALL MARKER", .accept = with_game<ToggleBallMarker>},
    {.text = "FIELDING", .accept = with_game<ToggleFieldingMode>},
    {.text = "BALL SPEED DISPLAY", .accept = plain<ToggleBallSpeedDisplay>},
    value("AUTO", 5),
    value("ON", 0),
    value("OFF", 1),
    value("OFF", 4),
    line("", 3, ITEM_STYLE_TEXT_ALWAYS, 164, {20, 80, 20}), // the commentary level's bar
    line("", 2, ITEM_STYLE_TEXT_ALWAYS, 164, {0, 95, 0}),   // the sound level's bar
    value("KPH", 6),
};
static_assert(std::size(kSettings) == SETTINGS_ITEM_COUNT, "SETTINGS' items follow SettingsItem");

// Their indices, 0 up to EOO_INFO_FIRST - 1, are fixed by EndOfOversItem, which the assert below
// checks.
constexpr ItemRow kEndOfOvers[] = {
    {.text = "CONTINUE", .accept = with_state<CloseGameMenu>},
    {.text = "DECLARE", .submenu = GM_DECLARE},
    {.text = "SAVE GAME", .submenu = GM_SAVE_GAME, .accept = plain<ListInGameSaveSlots>},
    {.text = "CHANGE BOWLER", .submenu = GM_CHANGE_BOWLER, .accept = with_state<FillChangeBowlerMenu>},
    {.text = "STATISTICS", .submenu = GM_STATISTICS},
    {.text = "AUTOPLAY", .submenu = GM_AUTOPLAY, .accept = plain<FillAutoplayMenu>},
    {.text = "SETTINGS", .submenu = GM_SETTINGS, .accept = with_game<FillSettingsMenu>},
    {.text = "QUIT MATCH", .submenu = GM_QUIT_MATCH},
};
// Repeated END_OF_OVERS_INFO_LINES times from row 0, so info line k shares row k with menu item k,
// offset 150 to the right, and has item index EOO_INFO_FIRST + k.
constexpr ItemRow kInformationLine[] = {line("", ROW_INDEX, ITEM_STYLE_TEXT_ALWAYS, 150)};
static_assert(std::size(kEndOfOvers) == EOO_INFO_FIRST, "END OF OVERS' items follow EndOfOversItem");

constexpr ItemRow kScorecardHead[] = {line("")};
// The three columns of one scorecard row, placed side by side on the same row; the third is offset
// 50.
constexpr ItemRow kScorecardBatsman[] = {
    line(""),
    line("", ROW_INDEX, STYLE_VALUE),
    line("", ROW_INDEX, STYLE_VALUE, 50),
};
static_assert(std::size(kScorecardBatsman) == SCORECARD_COLUMNS_PER_ROW,
              "a scorecard row follows ScorecardColumn");
// These rows follow the card rows. Rows 13 and 15 each hold several items, told apart by style and
// offset.
constexpr ItemRow kScorecardTail[] = {
    line("", 13),                  // the extras
    line("", 13, STYLE_VALUE),     // their total
    line("", 14),                  // the fall of wickets
    line("", 15, STYLE_VALUE, 30), // the total's label
    line("", 15, STYLE_VALUE),     // the total
    line("TOTAL", 15, ITEM_STYLE_TEXT_ALWAYS),
};
// Worked through: 1 head item, then SCORECARD_COLUMNS_PER_ROW items for each of MENU_CARD_ROWS
// rows, then 6 tail items.
static_assert(std::size(kScorecardHead) + SCORECARD_COLUMNS_PER_ROW * MENU_CARD_ROWS +
                      std::size(kScorecardTail) ==
                  SCORECARD_ITEM_COUNT,
              "SCORECARD's items follow ScorecardItem");

// A blank line, then the yellow column header fixed on row 1; the player rows start at row 3, as
// their RowGroup sets.
constexpr ItemRow kBattingStatsHead[] = {
    line(""),
    line("PLAYER NAME             BALLS  FOURS  SIXES  TOTAL", 1, ITEM_STYLE_TEXT, 0, MENU_YELLOW),
};
// The name column, then four right-aligned numbers; x offsets from 165 down to 15 line them up
// under the header.
constexpr ItemRow kBattingStatsRow[] = {
    line(""),
    line("", ROW_INDEX, STYLE_VALUE, 165),
    line("", ROW_INDEX, STYLE_VALUE, 115),
    line("", ROW_INDEX, STYLE_VALUE, 70),
    line("", ROW_INDEX, STYLE_VALUE, 15),
};
constexpr ItemRow kBowlingStatsHead[] = {
    line(""),
    line("BOWLER            O      M       R       W", 1, ITEM_STYLE_TEXT, 0, MENU_YELLOW),
};
// Laid out like the batting row, with offsets from 195 down to 20 to match the bowling header.
constexpr ItemRow kBowlingStatsRow[] = {
    line(""),
    line("", ROW_INDEX, STYLE_VALUE, 195),
    line("", ROW_INDEX, STYLE_VALUE, 140),
    line("", ROW_INDEX, STYLE_VALUE, 80),
    line("", ROW_INDEX, STYLE_VALUE, 20),
};
static_assert(std::size(kBattingStatsHead) == FIGURES_PLAYER_FIRST &&
                  std::size(kBowlingStatsHead) == FIGURES_PLAYER_FIRST &&
                  std::size(kBattingStatsRow) == FIGURES_COLUMNS_PER_ROW &&
                  std::size(kBowlingStatsRow) == FIGURES_COLUMNS_PER_ROW,
              "the figures' items follow FiguresItem and FiguresColumn");

// Three selectable items keep their index rows (0 to 2). The six lines are set to rows 0–3 and
// 5–6, so the first four sit beside those items at an offset of 170.
constexpr ItemRow kMatchSummary[] = {
    {.text = "CONTINUE", .accept = with_state<CloseGameMenu>},
    {.text = "STATISTICS", .submenu = GM_STATISTICS},
    {.text = "MATCH CONDITIONS", .submenu = GM_MATCH_CONDITIONS, .accept = plain<FillMatchConditionsMenu>},
    line("", 0, ITEM_STYLE_TEXT, 170),
    line("", 1, ITEM_STYLE_TEXT, 170),
    line("", 2, ITEM_STYLE_TEXT, 170),
    line("", 3, ITEM_STYLE_TEXT, 170),
    line("", 5, ITEM_STYLE_TEXT, 50),
    line("", 6, ITEM_STYLE_TEXT, 50),
};
static_assert(std::size(kMatchSummary) == SUMMARY_ITEM_COUNT,
              "MATCH SUMMARY's items follow MatchSummaryItem");

constexpr ItemRow kAutoReplay[] = {
    {.text = "RETURN TO MATCH", .accept = with_state<CloseGameMenu>},
    {.text = "SETTINGS", .submenu = GM_SETTINGS, .accept = with_game<FillSettingsMenu>},
    {.text = "QUIT MATCH", .submenu = GM_QUIT_MATCH},
};
static_assert(std::size(kAutoReplay) == AUTO_REPLAY_ITEM_COUNT,
              "AUTO ACTION REPLAY's items follow AutoReplayItem");

constexpr ItemRow kGamePaused[] = {
    {.text = "RETURN TO MATCH", .accept = with_state<CloseGameMenu>},
    {.text = "CAMERA ANGLE", .submenu = GM_CAMERA_ANGLE},
    {.text = "ACTION REPLAY", .accept = with_state<PlayActionReplay>},
    {.text = "SETTINGS", .submenu = GM_SETTINGS, .accept = with_game<FillSettingsMenu>},
    {.text = "QUIT MATCH", .submenu = GM_QUIT_MATCH},
};
static_assert(std::size(kGamePaused) == PAUSED_ITEM_COUNT, "GAME PAUSED's items follow GamePausedItem");

// All three headers are on row 0; the bowler rows start at row 2, as their RowGroup sets.
constexpr ItemRow kChangeBowlerHead[] = {
    line("PLAYER", 0, ITEM_STYLE_TEXT, 0, MENU_YELLOW),
    line("TYPE", 0, STYLE_VALUE, 50, MENU_YELLOW),
    line("AVG", 0, STYLE_VALUE, 0, MENU_YELLOW),
};
// Only the name column can be chosen. ChooseBowler gets the state, not the row, so the handler
// must find which row was picked by other means.
constexpr ItemRow kChangeBowlerRow[] = {
    {.style = ITEM_STYLE_TEXT_ALWAYS, .accept = with_state<ChooseBowler>},
    line("", ROW_INDEX, STYLE_VALUE, 50),
    line("", ROW_INDEX, STYLE_VALUE),
};
static_assert(std::size(kChangeBowlerHead) == BOWLER_ROW_FIRST &&
                  std::size(kChangeBowlerRow) == BOWLER_COLUMNS_PER_ROW,
              "CHANGE BOWLER's items follow ChangeBowlerItem and ChangeBowlerColumn");

constexpr ItemRow kFollowOn[] = {
    {.text = "NO", .accept = with_state<EnforceFollowOnNo>},
    {.text = "YES", .accept = with_state<EnforceFollowOnYes>},
};
constexpr ItemRow kNewBall[] = {
    {.text = "NO", .accept = with_state<TakeNewBallNo>},
    {.text = "YES", .accept = with_state<TakeNewBallYes>},
};
// The message line is on row 0 and CONTINUE on row 2, so row 1 stays blank.
constexpr ItemRow kMessage[] = {
    line("", 0),
    {.text = "CONTINUE", .row = 2, .accept = with_state<ConfirmGameMessage>},
};
static_assert(std::size(kMessage) == MESSAGE_ITEM_COUNT, "the message menu's items follow MessageItem");

// ---- The practice tree.

constexpr ItemRow kPracticeMenu[] = {
    {.text = "RETURN TO PRACTICE", .accept = with_state<CloseGameMenu>},
    {.text = "CHANGE BATSMAN", .submenu = GM_PRACTICE_BATSMAN},
    {.text = "CHANGE BOWLER TYPE", .submenu = GM_PRACTICE_TYPE},
    {.text = "CHANGE BOWLER ARM", .submenu = GM_PRACTICE_ARM},
    {.text = "SWITCH BOWLING/BATTING", .accept = plain<SwitchPracticeRoles>},
    {.text = "CAMERA ANGLE", .submenu = GM_PRACTICE_CAMERA},
    {.text = "SETTINGS", .submenu = GM_PRACTICE_SETTINGS, .accept = with_game<FillPracticeSettings>},
    {.text = "QUIT", .submenu = GM_PRACTICE_QUIT},
};
static_assert(std::size(kPracticeMenu) == PRACTICE_ITEM_COUNT,
              "PRACTICE MENU's items follow PracticeMenuItem");
constexpr ItemRow kPracticeCamera[] = {
    {.text = "BATTING AND BOWLING VIEW", .submenu = GM_PRACTICE_BATTING},
    {.text = "BACK", .row = 1, .accept = with_state<ShowPracticeMenu>},
};
// The values 0 and 2 are passed straight through to PickPracticeBattingCamera; BACK sits on row 2.
constexpr ItemRow kPracticeBatting[] = {
    {.text = "DEFAULT", .accept = with_value<PickPracticeBattingCamera, 0>},
    {.text = "AERIAL", .accept = with_value<PickPracticeBattingCamera, 2>},
    {.text = "BACK", .row = 2, .accept = with_state<ShowPracticeCameraMenu>},
};
constexpr ItemRow kPracticeQuit[] = {
    {.text = "NO", .accept = with_state<BackOneGameMenu>},
    {.text = "YES", .accept = with_state<QuitMatchYes>},
};
// The bar shares row 0 with SOUND LEVEL at an offset of 150; BACK keeps its index, 2, as its row.
constexpr ItemRow kPracticeSettings[] = {
    {.text = "SOUND LEVEL",
     .left = with_game<PracticeSoundLevelDown>,
     .right = with_game<PracticeSoundLevelUp>},
    line("", 0, ITEM_STYLE_TEXT_ALWAYS, 150, {0, 95, 0}), // the sound level's bar
    {.text = "BACK", .accept = with_state<ShowPracticeMenu>},
};
static_assert(std::size(kPracticeSettings) == NETS_SETTINGS_ITEM_COUNT,
              "the practice SETTINGS' items follow PracticeSettingsItem");
constexpr ItemRow kPracticeBatsman[] = {
    {.text = "Right Handed Batsman", .row = 0, .accept = with_value<SetPracticeBatsmanHand, 0>},
    {.text = "Left Handed Batsman", .row = 1, .accept = with_value<SetPracticeBatsmanHand, 1>},
    {.text = "BACK", .accept = with_state<ShowPracticeMenu>},
};
static_assert(std::size(kPracticeBatsman) == NETS_BATSMAN_ITEM_COUNT,
              "CHANGE BATSMAN's items follow PracticeBatsmanItem");
// The spacer here is the match tree's shared item, which is one reason CreatePracticeMenu needs
// the match tree to exist.
constexpr ItemRow kPracticeType[] = {
    {.text = "FAST BOWLER", .accept = with_value<SetPracticeBowlerType, NETS_TYPE_ENTRY[NETS_TYPE_FAST]>},
    {.text = "MED-FAST BOWLER",
     .accept = with_value<SetPracticeBowlerType, NETS_TYPE_ENTRY[NETS_TYPE_MEDIUM_FAST]>},
    {.text = "SWING BOWLER", .accept = with_value<SetPracticeBowlerType, NETS_TYPE_ENTRY[NETS_TYPE_SWING]>},
    {.text = "LEG SPIN BOWLER",
     .accept = with_value<SetPracticeBowlerType, NETS_TYPE_ENTRY[NETS_TYPE_LEG_SPIN]>},
    {.text = "OFFSPIN BOWLER",
     .accept = with_value<SetPracticeBowlerType, NETS_TYPE_ENTRY[NETS_TYPE_OFF_SPIN]>},
    shared(SHARED_SPACER),
    {.text = "BACK", .row = 5, .accept = with_state<ShowPracticeMenu>},
};
static_assert(std::size(kPracticeType) == NETS_TYPE_ITEM_COUNT,
              "CHANGE BOWLER TYPE's items follow PracticeTypeItem");
// LEFT ARM passes 1 and RIGHT ARM passes 0, the reverse of the item order.
constexpr ItemRow kPracticeArm[] = {
    {.text = "LEFT ARM", .row = 0, .accept = with_value<SetPracticeBowlerArm, 1>},
    {.text = "RIGHT ARM", .row = 1, .accept = with_value<SetPracticeBowlerArm, 0>},
    {.text = "BACK", .accept = with_state<ShowPracticeMenu>},
};
static_assert(std::size(kPracticeArm) == NETS_ARM_ITEM_COUNT,
              "CHANGE BOWLER ARM's items follow PracticeArmItem");

// Every match menu, built in this order by CreateGameMenus. The order does not affect submenu
// links, because every menu is created before any item is built.
const MenuRows kMenus[] = {
    {.id = GM_MATCH_CONDITIONS,
     .title = "MATCH CONDITIONS",
     .layout = {4, 2, 12, 9, 64, 50, 64},
     .flags = MENU_NO_CURSOR | MENU_INERT_10 | MENU_INERT_1,
     .head = kMatchConditions,
     .none_selectable = true},
    {.id = GM_STATUS,
     .title = "STATUS",
     .layout = {5, 5, 10, 7, 64, 40, 64},
     .flags = MENU_FLAGS_DEFAULT | MENU_BACK_STAYS,
     .head = kStatus},
    {.id = GM_OVERWRITE,
     .title = "OVERWRITE SAVED GAME?",
     .layout = {4, 5, 12, 7, 64, 40, 64},
     .head = kOverwrite,
     .events = kOverwriteEvents},
    {.id = GM_DECLARE, .title = "DECLARE?", .layout = {6, 5, 9, 7, 64, 40, 64}, .head = kDeclare},
    {.id = GM_SAVING,
     .title = "SAVING...",
     .layout = {5, 5, 10, 7, 32, 40, 64},
     .flags = MENU_NO_CURSOR | MENU_INERT_10 | MENU_INERT_1,
     .head = kSaving,
     .events = kSavingEvents,
     .none_selectable = true},
    {.id = GM_SAVE_GAME,
     .title = "SAVE GAME",
     .layout = {5, 3, 10, 12, 64, 50, 64},
     .rows = {kSaveSlot, SAVE_GAME_ROWS}},
    {.id = GM_MAIN_MENU,
     .title = "MAIN MENU",
     .layout = {5, 2, 9, 10, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kMainMenu},
    {.id = GM_FIELD_PRESETS,
     .title = "FIELDING EDITOR",
     .layout = {2, 1, 15, 12, 64, 55, 53},
     .flags = MENU_RIGHT_TEXTS | MENU_INERT_1,
     .rows = {kFieldPreset, FIELD_PRESET_ROWS},
     .tail = kFieldPresetsTail,
     .events = kFieldPresetsEvents,
     .cursor_x = 442},
    {.id = GM_FIELD_CUSTOM,
     .title = "FIELDING EDITOR",
     .layout = {2, 1, 15, 12, 64, 55, 64},
     .flags = MENU_BACK_STAYS | MENU_RIGHT_TEXTS | MENU_INERT_1,
     .rows = {kFielder, FIELD_FIELDER_ROWS},
     .tail = kFieldCustomTail,
     .events = kFieldCustomEvents,
     .cursor_x = 436},
    {.id = GM_CAMERA_ANGLE,
     .title = "CAMERA ANGLE",
     .layout = {6, 2, 9, 6, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kCameraAngle},
    {.id = GM_CAMERA_BATTING,
     .title = "BATTING",
     .layout = {6, 2, 9, 7, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kCameraBatting},
    {.id = GM_CAMERA_FIELDING,
     .title = "FIELDING",
     .layout = {5, 2, 9, 7, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kCameraFielding},
    {.id = GM_QUIT_MATCH,
     .title = "QUIT MATCH ?",
     .layout = {7, 4, 8, 6, 64, 40, 64},
     .head = kQuitMatch,
     .subtitle = "Are you sure?"},
    {.id = GM_AUTOPLAY,
     .title = "AUTOPLAY",
     .layout = {6, 2, 9, 7, 64, 50, 64},
     .flags = MENU_INERT_10 | MENU_INERT_1,
     .head = kAutoplay},
    {.id = GM_STATISTICS,
     .title = "STATISTICS",
     .layout = {5, 2, 9, 7, 64, 70, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kStatistics,
     .events = kStatisticsEvents},
    {.id = GM_WAGON_WHEEL,
     .title = "WAGON WHEEL",
     .layout = {3, 2, 13, 12, 64, 70, 64},
     .head = kOneTeamGraph,
     .rows = {kGraphPlayerColumn, GRAPH_PLAYER_ROWS, ROW_INDEX, SHARED_PLAYER_ROW_FIRST}},
    {.id = GM_WORM_GRAPH, .title = "WORM GRAPH", .layout = {5, 0, 10, 14, 64, 70, 64}, .head = kTwoTeamGraph},
    {.id = GM_MANHATTAN, .title = "MANHATTAN", .layout = {5, 0, 10, 14, 64, 70, 64}, .head = kTwoTeamGraph},
    {.id = GM_SPIDER_GRAPH,
     .title = "SPIDER GRAPH",
     .layout = {3, 2, 13, 12, 64, 70, 64},
     .head = kOneTeamGraph,
     .rows = {kGraphPlayerColumn, GRAPH_PLAYER_ROWS, ROW_INDEX, SHARED_PLAYER_ROW_FIRST}},
    {.id = GM_RUN_RATE, .title = "RUN RATE", .layout = {5, 0, 10, 14, 64, 70, 64}, .head = kTwoTeamGraph},
    {.id = GM_SETTINGS, .title = "SETTINGS", .layout = {5, 2, 10, 8, 64, 50, 64}, .head = kSettings},
    {.id = GM_END_OF_OVERS,
     .title = "END OF OVERS",
     .layout = {3, 2, 14, 9, 64, 40, 64},
     .flags = MENU_INERT_10 | MENU_INERT_1,
     .head = kEndOfOvers,
     .rows = {kInformationLine, END_OF_OVERS_INFO_LINES, 0}},
    {.id = GM_SCORECARD,
     .title = "SCORECARD",
     .layout = {3, 1, 14, 12, 32, 20, 64},
     .head = kScorecardHead,
     .rows = {kScorecardBatsman, MENU_CARD_ROWS, 2},
     .tail = kScorecardTail,
     .none_selectable = true},
    {.id = GM_BATTING_STATS,
     .title = "BATTING STATISTICS",
     .layout = {4, 1, 13, 13, 32, 20, 64},
     .flags = MENU_NO_CURSOR | MENU_INERT_10 | MENU_INERT_1,
     .head = kBattingStatsHead,
     .rows = {kBattingStatsRow, MENU_CARD_ROWS, 3},
     .none_selectable = true},
    {.id = GM_BOWLING_STATS,
     .title = "BOWLING STATISTICS",
     .layout = {4, 1, 12, 13, 32, 20, 64},
     .flags = MENU_NO_CURSOR | MENU_INERT_10 | MENU_INERT_1,
     .head = kBowlingStatsHead,
     .rows = {kBowlingStatsRow, MENU_CARD_ROWS, 3},
     .none_selectable = true},
    {.id = GM_MATCH_SUMMARY,
     .title = "MATCH SUMMARY",
     .layout = {3, 2, 14, 8, 64, 40, 64},
     .head = kMatchSummary},
    {.id = GM_AUTO_REPLAY,
     .title = "AUTO ACTION REPLAY",
     .layout = {5, 2, 10, 6, 64, 40, 64},
     .head = kAutoReplay},
    {.id = GM_GAME_PAUSED, .title = "GAME PAUSED", .layout = {5, 2, 10, 8, 64, 40, 64}, .head = kGamePaused},
    {.id = GM_CHANGE_BOWLER,
     .title = "CHANGE BOWLER",
     .layout = {3, 1, 14, 12, 64, 30, 64},
     .head = kChangeBowlerHead,
     .rows = {kChangeBowlerRow, MENU_CARD_ROWS, 2}},
    {.id = GM_FOLLOW_ON,
     .title = "ENFORCE FOLLOW ON ?",
     .layout = {5, 3, 10, 6, 64, 30, 64},
     .head = kFollowOn},
    {.id = GM_NEW_BALL, .title = "TAKE A NEW BALL ?", .layout = {5, 3, 9, 7, 64, 30, 64}, .head = kNewBall},
    {.id = GM_MESSAGE, .title = "", .layout = {5, 3, 11, 5, 64, 30, 64}, .head = kMessage},
};
// Only the count is checked, so each match GameMenuId must appear exactly once. A repeated id
// would overwrite a menu and leave another unbuilt.
static_assert(std::size(kMenus) == GM_COUNT, "every GameMenuId has its table");

// One array shared by the practice menus as their subtitle.
constexpr char kPracticeSubtitle[] = "Practice";
// Ids run from GM_COUNT up to GM_TREE_COUNT, and these menus are built only by CreatePracticeMenu,
// with the practice state as their ARG_STATE word.
const MenuRows kPracticeMenus[] = {
    {.id = GM_PRACTICE_MENU,
     .title = "PRACTICE MENU",
     .layout = {6, 2, 9, 7, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kPracticeMenu,
     .subtitle = kPracticeSubtitle},
    {.id = GM_PRACTICE_CAMERA,
     .title = "CAMERA ANGLE",
     .layout = {6, 2, 9, 5, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kPracticeCamera,
     .subtitle = kPracticeSubtitle},
    {.id = GM_PRACTICE_BATTING,
     .title = "BATTING",
     .layout = {6, 2, 9, 4, 64, 40, 64},
     .flags = MENU_INERT_100 | MENU_INERT_10 | MENU_INERT_1,
     .head = kPracticeBatting,
     .subtitle = kPracticeSubtitle},
    {.id = GM_PRACTICE_QUIT,
     .title = "QUIT PRACTICE ?",
     .layout = {6, 5, 8, 5, 64, 40, 64},
     .head = kPracticeQuit,
     .subtitle = "Are you sure?"},
    {.id = GM_PRACTICE_SETTINGS,
     .title = "SETTINGS",
     .layout = {6, 2, 10, 6, 64, 50, 64},
     .head = kPracticeSettings,
     .subtitle = kPracticeSubtitle},
    {.id = GM_PRACTICE_BATSMAN,
     .title = "CHANGE BATSMAN",
     .layout = {6, 2, 9, 5, 64, 40, 64},
     .head = kPracticeBatsman,
     .subtitle = kPracticeSubtitle},
    // One cell wider than its neighbours: the title in the large face runs
    // past a ten-cell panel into its right edge.
    {.id = GM_PRACTICE_TYPE,
     .title = "CHANGE BOWLER TYPE",
     .layout = {6, 2, 11, 6, 64, 40, 64},
     .head = kPracticeType,
     .subtitle = kPracticeSubtitle},
    {.id = GM_PRACTICE_ARM,
     .title = "CHANGE BOWLER ARM",
     .layout = {6, 2, 10, 5, 64, 40, 64},
     .head = kPracticeArm,
     .subtitle = kPracticeSubtitle},
};
// These ids fill the part of s_tree.menus after the match menus.
static_assert(std::size(kPracticeMenus) == GM_TREE_COUNT - GM_COUNT, "every practice menu has its table");

// ---- The built tree ------------------------------------------------------------------------------

inline constexpr int TREE_MAX_ITEMS = 420; // both trees' items, with room to spare

// The handles: set by CreateGameMenus, cleared by DestroyGameMenus.
struct Tree {
  // Owned here: CreateGameMenus allocates it, and DestroyGameMenus frees it together with the
  // whole tree.
  InGameMenuState* state = nullptr;          // the match tree's
  // Only looked up here, so a second CreatePracticeMenu returns it; resetting s_tree drops the
  // pointer without freeing it.
  InGameMenuState* practice_state = nullptr; // the practice tree's (freed by its owner)
  // Read by argument_for at build time, so each ARG_STATE word refers to whichever tree was being
  // built. CreatePracticeMenu switches it to the practice state and then back.
  InGameMenuState* building = nullptr;       // the state the tree being built hands its handlers
  // Indexed by GameMenuId; practice entries stay null until CreatePracticeMenu makes them.
  InGameMenu* menus[GM_TREE_COUNT] = {};
  InGameMenuItem* shared[SHARED_ITEM_COUNT] = {};
  // Every item make_item created, shared ones included, is recorded as soon as it is made. This
  // lets a build that fails partway still destroy each item exactly once.
  InGameMenuItem* owned[TREE_MAX_ITEMS] = {}; // every item made, each destroyed once
  int owned_count = 0;
  SaveSlotRecord slots[SAVE_GAME_ROWS] = {};
  // Once set, it stops the rest of the build and makes the Create functions fail; only resetting
  // s_tree clears it.
  bool failed = false; // memory ran out while building
};
// The single tree for the whole program, which is why CreateGameMenus destroys any tree already
// built first.
Tree s_tree;

// Turns an argument kind into the word stored with the callback. For ARG_ROW the row number
// becomes the word: row 3 gives 3.
uintptr_t argument_for(const HandlerArg arg, GameObject* const game, const int row) {
  switch (arg) {
  case ARG_STATE:
    return reinterpret_cast<uintptr_t>(s_tree.building);
  case ARG_GAME:
    return reinterpret_cast<uintptr_t>(game);
  case ARG_ROW:
    return static_cast<uintptr_t>(row);
  case ARG_SLOT:
    // An index out of range gives 0 instead of a pointer past the end of slots.
    return row >= 0 && row < SAVE_GAME_ROWS ? reinterpret_cast<uintptr_t>(&s_tree.slots[row]) : 0;
  case ARG_VALUE:
  // ARG_VALUE is resolved by argument_of, and ARG_NONE handlers ignore the word, so both get 0
  // here.
  case ARG_NONE:
    break;
  }
  return 0;
}

// The one place ARG_VALUE's table value is read; every other kind goes through argument_for.
uintptr_t argument_of(const HandlerRow& h, GameObject* const game, const int row) {
  return h.arg == ARG_VALUE ? static_cast<uintptr_t>(h.value) : argument_for(h.arg, game, row);
}

// Adds a callback only when a handler is given, so any table entry can leave accept, left and the
// rest empty.
void attach(InGameMenuItem* const item, const HandlerRow& h, const int event, GameObject* const game,
            const int row) {
  if (h.call != nullptr) AddInGameMenuItemCallback(item, h.call, argument_of(h, game, row), event);
}

// Makes one new item and attaches its handlers; row is the repeat index used only for ARG_ROW and
// ARG_SLOT words, not where the item is placed.
InGameMenuItem* make_item(const ItemRow& item_def, GameObject* const game, const int row) {
  // Checked before creating the item, so an item that could not be recorded in owned[] is never
  // made and cannot leak.
  if (s_tree.owned_count >= TREE_MAX_ITEMS) {
    s_tree.failed = true;
    return nullptr;
  }
  InGameMenuItem* const item = CreateInGameMenuItem(item_def.text);
  if (item == nullptr) {
    s_tree.failed = true;
    return nullptr;
  }
  // Recorded before anything else can fail, so the item is destroyed even if the build stops
  // later.
  s_tree.owned[s_tree.owned_count++] = item;
  item->selectable = item_def.selectable ? 1 : 0;
  SetItemColour(item, item_def.colour);
  SetInGameMenuItemStyle(item, item_def.style);
  set_menu_item_x_offset(item, item_def.x_offset);
  // Links to the menu object already in s_tree.menus. If that entry were null, the link would be
  // to nothing.
  if (item_def.submenu != GM_NONE) SetInGameMenuItemSubmenu(item, s_tree.menus[item_def.submenu]);
  attach(item, item_def.accept, ITEM_EVENT_ACCEPT, game, row);
  attach(item, item_def.accept_then, ITEM_EVENT_ACCEPT, game, row);
  attach(item, item_def.highlighted, ITEM_EVENT_HIGHLIGHTED, game, row);
  attach(item, item_def.left, ITEM_EVENT_LEFT, game, row);
  attach(item, item_def.right, ITEM_EVENT_RIGHT, game, row);
  return item;
}

// Adds the item an ItemRow describes (a new one, or the shared one) at the given row.
void add_item(InGameMenu* const menu, const ItemRow& item_def, GameObject* const game, const int row,
              const int repeat_index, const int shared_item) {
  // A shared item is reused as it stands, with no new handlers; only a new item takes the row's
  // handlers.
  InGameMenuItem* const item =
      shared_item != NOT_SHARED ? s_tree.shared[shared_item] : make_item(item_def, game, repeat_index);
  // A null item means make_item has already set s_tree.failed, so the item is skipped here and the
  // failure is reported at the end of the build.
  if (item == nullptr) return;
  AddInGameMenuItem(menu, item);
  // Called on shared items too; because the object is shared, a row set here would hold in every
  // menu that holds the item.
  if (row != ROW_INDEX) SetInGameMenuItemRow(item, row);
}

// Head and tail items are not repeated, so each gets repeat index 0 and keeps its own row and
// shared fields.
void add_items(InGameMenu* const menu, const std::span<const ItemRow> items, GameObject* const game) {
  for (const ItemRow& item_def : items) add_item(menu, item_def, game, item_def.row, 0, item_def.shared);
}

// Fills one menu that has already been created: layout and style first, then items in head, rows
// and tail order, then menu events, then the none-selectable clear over all of them.
void build_menu(const MenuRows& menu_def, GameObject* const game) {
  InGameMenu* const menu = s_tree.menus[menu_def.id];
  SetInGameMenuLayout(menu, menu_def.layout);
  set_menu_style(menu, menu_def.flags);
  if (menu_def.cursor_x != 0) SetInGameMenuCursorX(menu, menu_def.cursor_x);
  add_items(menu, menu_def.head, game);
  for (int k = 0; k < menu_def.rows.count; ++k) {
    // With ROW_INDEX each repeated item keeps its index as its row; otherwise row k goes to
    // first_row + k.
    const int row = menu_def.rows.first_row == ROW_INDEX ? ROW_INDEX : menu_def.rows.first_row + k;
    for (const ItemRow& column : menu_def.rows.columns) {
      const int shared_item =
          menu_def.rows.shared_first != NOT_SHARED ? menu_def.rows.shared_first + k : column.shared;
      // k is passed as the repeat index, so ARG_ROW handlers get the group's row number 0, 1, 2…
      // whatever row the item is placed on.
      add_item(menu, column, game, row, k, shared_item);
    }
  }
  add_items(menu, menu_def.tail, game);
  // The events are resolved with row 0 and the current building state.
  for (const EventRow& e : menu_def.events)
    AddInGameMenuCallback(menu, e.handler.call, argument_of(e.handler, game, 0), e.event);
  // Runs last, so no item added earlier can be left selectable.
  if (menu_def.none_selectable) ClearInGameMenuSelectable(menu);
}

// Must run before build_menu, since shared() entries read s_tree.shared directly and would
// otherwise add null.
void make_shared_items(GameObject* const game) {
  // The fixed shared items, each made with repeat index 0.
  for (int i = 0; i < SHARED_PLAYER_ROW_FIRST; ++i) s_tree.shared[i] = make_item(kSharedItems[i], game, 0);
  for (int k = 0; k < GRAPH_PLAYER_ROWS; ++k)
    s_tree.shared[SHARED_PLAYER_ROW_FIRST + k] = make_item(kGraphPlayerRow, game, k);
}

} // namespace

// Bounds-checked; gives null for ids out of range and for practice menus not yet built.
InGameMenu* game_menu(const GameMenuId id) {
  return id >= 0 && id < GM_TREE_COUNT ? s_tree.menus[id] : nullptr;
}

// Indexes the menu's own item list, so index means the position the tables gave the item (head,
// then rows, then tail), and gives null past item_count.
InGameMenuItem* game_menu_item(const GameMenuId id, const int index) {
  const InGameMenu* const menu = game_menu(id);
  if (menu == nullptr || index < 0 || index >= menu->item_count) return nullptr;
  return menu->items[index];
}

// Changes selectability and colour together, white when the item can be chosen and grey when it
// cannot. A null item is ignored, so callers can pass game_menu_item results without checking
// them.
void set_item_choosable(InGameMenuItem* const item, const bool choosable) {
  if (item == nullptr) return;
  if (choosable) {
    SetInGameMenuItemSelectable(item);
    SetItemColour(item, MENU_WHITE);
  } else {
    SetInGameMenuItemUnselectable(item);
    SetItemColour(item, MENU_GREY);
  }
}

// Out of range gives null, as game_menu does.
InGameMenuItem* shared_menu_item(const int shared_item) {
  return shared_item >= 0 && shared_item < SHARED_ITEM_COUNT ? s_tree.shared[shared_item] : nullptr;
}

// Builds the whole match tree. It creates every menu, then the shared items, then fills each menu;
// if anything failed it tears everything down and returns null. Otherwise it fills the save-slot
// records and sets the state to start at MAIN MENU.
InGameMenuState* CreateGameMenus(GameObject* const game) {
  // One tree at a time: the handles are the tree's.
  if (s_tree.state != nullptr) DestroyGameMenus(s_tree.state);
  // calloc leaves every other field of the state zeroed.
  s_tree.state = static_cast<InGameMenuState*>(std::calloc(1, sizeof(InGameMenuState)));
  // s_tree has already been reset, so nothing is left half built.
  if (s_tree.state == nullptr) return nullptr;
  s_tree.building = s_tree.state;
  for (const MenuRows& menu_def : kMenus) {
    // Every menu is created before any item is built, because items link to submenus through
    // s_tree.menus.
    s_tree.menus[menu_def.id] = CreateInGameMenu(menu_def.title, menu_def.subtitle);
    if (s_tree.menus[menu_def.id] == nullptr) s_tree.failed = true;
  }
  // Shared items are made only when every menu exists; the fill below is likewise skipped once
  // anything has failed.
  if (!s_tree.failed) make_shared_items(game);
  if (!s_tree.failed)
    for (const MenuRows& menu_def : kMenus) build_menu(menu_def, game);
  if (s_tree.failed) {
    // Frees the menus and items made so far and the state, and resets s_tree, which also clears
    // failed.
    DestroyGameMenus(s_tree.state);
    return nullptr;
  }
  // The records are filled only now that the SAVE GAME items exist. SAVE GAME has no head items,
  // so item k is the item for slot row k.
  for (int k = 0; k < SAVE_GAME_ROWS; ++k) s_tree.slots[k] = {s_tree.state, game_menu_item(GM_SAVE_GAME, k)};
  InGameMenuState* const state = s_tree.state;
  state->menu = s_tree.menus[GM_MAIN_MENU];
  state->keep_running = 0;
  state->next_menu = nullptr;
  state->draw_scene = 0;
  game->hud.graph_both_teams = 0;
  return state;
}

// Builds the practice menus into the same tree. It returns null without a match tree or after a
// failed build, and gives back the existing practice state when called again.
InGameMenuState* CreatePracticeMenu(GameObject* const game) {
  // Built beside the match tree, whose spacer it shares; once per tree.
  if (s_tree.state == nullptr || s_tree.failed) return nullptr;
  if (s_tree.practice_state != nullptr) return s_tree.practice_state;
  // A separate state, so the practice tree's ARG_STATE handlers do not get the match state.
  InGameMenuState* const state = static_cast<InGameMenuState*>(std::calloc(1, sizeof(InGameMenuState)));
  if (state == nullptr) return nullptr;
  // As in CreateGameMenus, every practice menu is created first so that submenu links resolve.
  for (const MenuRows& menu_def : kPracticeMenus) {
    s_tree.menus[menu_def.id] = CreateInGameMenu(menu_def.title, menu_def.subtitle);
    if (s_tree.menus[menu_def.id] == nullptr) s_tree.failed = true;
  }
  s_tree.building = state;
  if (!s_tree.failed)
    for (const MenuRows& menu_def : kPracticeMenus) build_menu(menu_def, game);
  // Restored even when the build fails, so later builds bind to the match state again.
  s_tree.building = s_tree.state;
  if (s_tree.failed) {
    // Only the state is freed here. Practice menus and items already made stay in s_tree and are
    // destroyed with the match tree, and failed stays set, so later calls return null until the
    // match tree is rebuilt.
    std::free(state);
    return nullptr;
  }
  s_tree.practice_state = state;
  state->menu = s_tree.menus[GM_PRACTICE_MENU];
  // Unlike the match tree, the practice state starts with keep_running and draw_scene set to 1.
  state->keep_running = 1;
  state->next_menu = nullptr;
  state->draw_scene = 1;
  return state;
}

// Only the match tree's own state tears the tree down; any other state, such as the practice one,
// is simply freed.
void DestroyGameMenus(InGameMenuState* const state) {
  if (state == nullptr) return;
  if (state == s_tree.state) {
    // s_tree.menus covers both trees, so practice menus are destroyed here too, including any left
    // by a failed practice build.
    for (InGameMenu*& menu : s_tree.menus) DestroyInGameMenu(menu);
    // Each item is destroyed once through owned[]; the menus are not relied on for this, because
    // shared items sit in several of them.
    for (int i = 0; i < s_tree.owned_count; ++i) DestroyInGameMenuItem(s_tree.owned[i]);
    // Clears every handle, including practice_state and failed, so the next CreateGameMenus starts
    // afresh.
    s_tree = Tree{};
  }
  std::free(state);
}
