/*
 * Shows one national side's squad: twenty rows of names and roles, a cursor on the highlighted
 * row, and a detail panel with that player's name, batting, bowling, field position and role. Init
 * builds the page from the BUTTONS, SPRITES and TEXT_BLOCKS tables; in BUTTONS and TEXT_BLOCKS
 * each entry sits at the index of its role. TransitionIn rebuilds the rows from team_table for
 * g_squadsTeam while the menu manager's load flag is set, then clears that flag. Update then runs
 * each frame, parking the cursor and moving it onto a highlighted row while it records
 * g_squadsPlayer and refreshes the panel. The free functions above the page turn a PlayerRecord's
 * fields into the words shown here.
 */
#include "frontend/screens/squads.h"

#include "app/game_object.h"
#include "app/global.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/teams.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

// Set by the team choice page's UpdateTeamPanel; this page reads it on load and for each player
// lookup, and treats 0..11 as a known team.
int32_t g_squadsTeam = 0;
int32_t g_squadsPlayer = 0;
int32_t g_editorTeam = 0;

namespace {

// Indexed by hand (0 right, 1 left) and by order class, which player_batting_words clamps to
// ORDER_TAIL, so that value has to name the last column.
constexpr const char* BATTING_WORDS[2][4] = {
    {"Right Hand - Opener", "Right Hand - Mid Order", "Right Hand - Low Order", "Right Hand - Tailender"},
    {"Left Hand - Opener", "Left Hand - Mid Order", "Left Hand - Low Order", "Left Hand - Tailender"}};
constexpr const char* BOWLING_WORDS[] = {
    "Leg Spin",        "Off Spin",          "Slow Left Arm",      "Slow Left Chinamen", "Left Arm Swing",
    "Right Arm Swing", "Left Arm Med-Fast", "Right Arm Med-Fast", "Left Arm Fast",      "Right Arm Fast"};
// player_bowling_words clamps a style to STYLE_RIGHT_ARM_FAST before indexing, so that value must
// not exceed STYLE_COUNT - 1 for the clamped index to stay inside this array.
static_assert(std::size(BOWLING_WORDS) == STYLE_COUNT, "words for every bowling style");
// Indexed directly by field_position; player_field_words checks the index against this array's
// size first.
constexpr const char* FIELD_WORDS[] = {"General", "Wicket Keeper", "Slips", "Covers", "Outfielder", "Gully"};

// Above this ODI batting average, with a bowling average below the next, a player is an all-rounder.
constexpr int ALL_ROUNDER_BATTING = 17;
constexpr int ALL_ROUNDER_BOWLING = 50;
constexpr int BEST_MARKER_FROM = 1000;
constexpr int BEST_MARKER = 32768;

// Teams 0..11 count as known for the title, the rows and the badge; squad_player itself accepts
// any team below TEAM_COUNT.
constexpr int NATIONAL_TEAMS = 12;
// Rows step 14 pixels: row i's item sits at y 146 + 14i, its role text one pixel higher, and
// Update moves the cursor down by 14i; row 3, for example, is at y 188.
constexpr int ROW_HEIGHT = 14;
constexpr int ROW_X = 112;
constexpr int ROW_LABEL_WIDTH = 102;
constexpr int ROLE_X = 222;
constexpr int DETAIL_X = 331;
constexpr int TEAM_NAME_X = 111;
constexpr int CURSOR_Z = 5;
constexpr int PARK_X = 50, PARK_Y = 100; // the parked cursor lies under the list's panel, at z 0

using S = CMSSquads;

// A player's row: his name; the fifth row is narrower.
constexpr MenuItemDef row(const int i) {
  // Each item's role equals its index, which Update and TransitionIn rely on when they look rows
  // up with FindButton(FIRST_ROW + i).
  return MenuItemDef{.options = " |",
                     .x = ROW_X,
                     .y = 146 + ROW_HEIGHT * i,
                     .width = i == 4 ? 100 : 108,
                     .height = ROW_HEIGHT,
                     .type = ITEM_TEXT_LEFT,
                     .font = 4,
                     .labelColour = 3,
                     .action = "GoToPlayerEditor",
                     .z = 4,
                     .role = S::FIRST_ROW + i};
}
// Twenty rows fill slots 0..19 and the back button slot 20, so the size BACK + 1 covers every
// role.
const auto BUTTONS = [] {
  std::array<MenuItemDef, S::BACK + 1> items{};
  for (int i = 0; i < S::ROWS; ++i) items[S::FIRST_ROW + i] = row(i);
  items[S::BACK] = fe_back_button(S::BACK);
  return items;
}();

// The cursor's base place is beside row 0; Update offsets it from here by 14 pixels a row.
const SpriteDef SPRITES[] = {
    fe_still("feg\\ed_r1.tga", 74, 142, 32, 32, CURSOR_Z, S::CURSOR),
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 1, S::EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    fe_still("feg\\sq_grph1.tga", 103, 125, 256, 256, 2),
    fe_still("feg\\sq_grph2.tga", 103, 381, 256, 64, 2),
    fe_still("feg\\sq_grph3.tga", 322, 366, 256, 64, 2),
    fe_still("feg\\sq_title.tga", 52, 0, 128, 128, 3),
    fe_still("feg\\tb_aus.tga", 394, 191, 128, 128, 4, S::BADGE),
    FE_FRM3B,
};

// A line of the detail panel: the name in font 8, 16 high, the others in font 10.
constexpr TextBlockDef detail(const int y, const int role) {
  const bool name = role == S::NAME;
  return TextBlockDef{
      .rect = FERect(328, y, 240, name ? 16 : 12), .text = " ", .font = name ? 8 : 10, .z = 3, .role = role};
}
// The rows' roles, then the detail panel and the title, each at the place of its role.
const auto TEXT_BLOCKS = [] {
  // Each block is written at the index of its role, so the assignments may come in any order; on
  // screen the detail lines stand by y as name 350, batting 369, bowling 383, field 397, role 410.
  std::array<TextBlockDef, S::BATTING + 1> blocks{};
  for (int i = 0; i < S::ROWS; ++i)
    blocks[S::ROW_ROLE_1 + i] = TextBlockDef{.rect = FERect(ROLE_X, 145 + ROW_HEIGHT * i, 100, 12),
                                             .text = " ",
                                             .font = 10,
                                             .z = 3,
                                             .role = S::ROW_ROLE_1 + i};
  blocks[S::NAME] = detail(350, S::NAME);
  blocks[S::ROLE] = detail(410, S::ROLE);
  // The title box runs from x 111 to 200; TransitionIn centres it after setting the text.
  blocks[S::TEAM_NAME] = TextBlockDef{.rect = FERect(TEAM_NAME_X, 90, 200 - TEAM_NAME_X, 20),
                                      .text = " ",
                                      .font = 9,
                                      .colourIndex = 2,
                                      .z = 3,
                                      .role = S::TEAM_NAME};
  blocks[S::BOWLING] = detail(383, S::BOWLING);
  blocks[S::FIELD] = detail(397, S::FIELD);
  blocks[S::BATTING] = detail(369, S::BATTING);
  return blocks;
}();

// Writes a text block's text placed at x, doing nothing when the page has no block of that role.
void set_block(CMenuScreen& page, const int block, const int x, const char* const text) {
  if (CFETextBlock* const b = page.FindTextBlock(block)) b->SetText(x, text);
}

} // namespace

// ---- A player in words --------------------------------------------------------------------------

const char* player_role(const PlayerRecord& player) {
  // The keeper test comes first, so a keeper whose averages would make him an all-rounder still
  // reads "Wicket Keeper".
  if (player.field_position == FIELD_KEEPER) return "Wicket Keeper";
  // Both tests are strict: a batting average of 25 with a bowling average of 30 gives "All
  // Rounder", but a batting average of exactly 17 or a bowling average of exactly 50 does not.
  if (player.odi_bat_average > ALL_ROUNDER_BATTING && player.odi_bowl_average < ALL_ROUNDER_BOWLING)
    return "All Rounder";
  // Otherwise the order class decides: ORDER_LOWER and any class after it read as "Bowler".
  if (player.batting_order_class >= ORDER_LOWER) return "Bowler";
  return "Batsman";
}

const char* player_batting_words(const PlayerRecord& player) {
  // Classes past ORDER_TAIL fall into the tailender column, so a high class still finds a word.
  const int order = std::min<int>(player.batting_order_class, ORDER_TAIL);
  return BATTING_WORDS[player.left_handed != 0 ? 1 : 0][order];
}

const char* player_bowling_words(const PlayerRecord& player) {
  return BOWLING_WORDS[std::min<int>(player.bowling_style, STYLE_RIGHT_ARM_FAST)];
}

const char* player_field_words(const PlayerRecord& player) {
  // Positions past the six words give null for the caller to replace.
  return player.field_position < std::size(FIELD_WORDS) ? FIELD_WORDS[player.field_position] : nullptr;
}

PlayerRecord* squad_player(const int team, const int squadIndex) {
  // Both indices are checked against the whole team table, so teams above 11 but below TEAM_COUNT
  // are accepted here.
  if (team < 0 || team >= TEAM_COUNT || squadIndex < 0 || squadIndex >= SQUAD_SIZE) return nullptr;
  return &team_table[team].players[squadIndex];
}

// Values below 1000 pass through: 250 gives 250. A marked value loses 32768: 33000 gives 232. A
// value from 1000 to 32767 goes negative after the subtraction (5000 gives -27768) and is reported
// as -1.
int shown_best(const uint16_t best) {
  if (best < BEST_MARKER_FROM) return best;
  const int shown = static_cast<int>(best) - BEST_MARKER;
  return shown < 0 ? -1 : shown;
}

void best_bowling_text(char* const out, const int size, const int wickets, const uint16_t runs) {
  // A null buffer or a non-positive size leaves the output untouched.
  if (out == nullptr || size <= 0) return;
  const int shown = shown_best(runs);
  char text[32];
  // A -1 from shown_best prints a single space, which is how an unknown best shows blank.
  if (shown < 0)
    std::snprintf(text, sizeof text, " ");
  else
    std::snprintf(text, sizeof text, "%d/%d", wickets, shown);
  // Formatted into the local buffer first, then cut to at most five characters for the caller; 5
  // wickets with a marked 33000 gives "5/232".
  std::snprintf(out, static_cast<size_t>(size), "%.5s", text);
}

// ---- The squad page -----------------------------------------------------------------------------

void CMSSquads::Init() {
  // The emblem is tinted after the layout exists, since FindSprite needs the sprite
  // fe_build_layout created.
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES, .textBlocks = TEXT_BLOCKS});
  fe_colour_emblem(FindSprite(EMBLEM));
}

// At z 0 and this offset the cursor lies under the list's panel, which hides it without removing
// the sprite.
void CMSSquads::ParkCursor() {
  CFESprite* const cursor = FindSprite(CURSOR);
  cursor->SetZ(0);
  cursor->SetOffset(PARK_X, PARK_Y);
}

void CMSSquads::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // Parking first means that with no row highlighted the cursor stays hidden, while the detail
  // panel keeps the last player shown.
  ParkCursor();
  // The loop does not stop at a match; every highlighted row moves the cursor and refreshes the
  // panel, and the last one wins.
  for (int i = 0; i < ROWS; ++i) {
    if (!FindButton(FIRST_ROW + i)->IsHighlighted()) continue;
    CFESprite* const cursor = FindSprite(CURSOR);
    cursor->SetZ(CURSOR_Z);
    // Offset from the cursor's base place: row 5 moves it 70 pixels down.
    cursor->SetOffset(0, ROW_HEIGHT * i);
    g_squadsPlayer = i;
    ShowPlayerDetails(i);
  }
}

void CMSSquads::ShowPlayerDetails(const int row) {
  // squad_player bounds-checks g_squadsTeam and the row, so an out-of-range pair leaves the panel
  // as it was.
  const PlayerRecord* const p = squad_player(g_squadsTeam, row);
  if (p == nullptr) return;
  char text[64];
  // The name field may be filled to its end; %.*s reads at most sizeof p->name characters and this
  // buffer has one more byte for the terminator.
  char name[sizeof p->name + 1] = {};
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof p->name), p->name);
  set_block(*this, NAME, DETAIL_X, name);
  std::snprintf(text, sizeof text, "BAT - %s", player_batting_words(*p));
  set_block(*this, BATTING, DETAIL_X, text);
  std::snprintf(text, sizeof text, "BOWL - %s", player_bowling_words(*p));
  set_block(*this, BOWLING, DETAIL_X, text);
  const char* const field = player_field_words(*p);
  // An out-of-range field position is shown as "Gully".
  std::snprintf(text, sizeof text, "FIELD POS - %s", field != nullptr ? field : "Gully");
  set_block(*this, FIELD, DETAIL_X, text);
  set_block(*this, ROLE, DETAIL_X, player_role(*p));
}

void CMSSquads::ShowTeamBadge() {
  // Teams outside 0..11 leave the badge sprite as it was.
  if (g_editorTeam >= 0 && g_editorTeam < NATIONAL_TEAMS)
    FindSprite(BADGE)->SetName(team_badge(g_editorTeam));
}

void CMSSquads::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Centred before the load check, so a re-entry without a pending load still centres the existing
  // title.
  if (CFETextBlock* const title = FindTextBlock(TEAM_NAME)) title->Centre();
  // The rows are rebuilt once per load; without a pending load the page keeps what it showed
  // before.
  if (!fe->IsLoadPending()) return;
  const bool team_known = g_squadsTeam >= 0 && g_squadsTeam < NATIONAL_TEAMS;
  for (int i = 0; i < ROWS; ++i) {
    CMenuItem* const item = FindButton(FIRST_ROW + i);
    const PlayerRecord* const p = team_known ? squad_player(g_squadsTeam, i) : nullptr;
    // Starts as a single space so a row with no player gets a blank label and role.
    char name[sizeof(PlayerRecord::name) + 1] = " ";
    if (p != nullptr) std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof p->name), p->name);
    item->SetButtonText(name, 0);
    // Labels wider than 102 pixels are abbreviated so they end before the role column at x 222.
    if (CFETextBlock* const label = item->GetLabel()) label->AbbreviateName(ROW_X, ROW_LABEL_WIDTH);
    set_block(*this, ROW_ROLE_1 + i, ROLE_X, p != nullptr ? player_role(*p) : " ");
  }
  // g_editorTeam follows the squad shown and ShowTeamBadge reads it below; for an unknown team it
  // keeps its old value.
  if (team_known) {
    set_block(*this, TEAM_NAME, TEAM_NAME_X, team_name_caps[g_squadsTeam]);
    g_editorTeam = g_squadsTeam;
  } else {
    set_block(*this, TEAM_NAME, TEAM_NAME_X, "Error : No Team");
  }
  if (CFETextBlock* const title = FindTextBlock(TEAM_NAME)) title->Centre();
  // The main menu's batsman again: the editor may have dressed the viewer in another kit.
  if (fe->IsPlayerViewerOn() && GetViewerState()->loaded != 0) {
    // Viewer teams 0 and 2 keep their own kit; every other value uses kit 5.
    const int kit = g_playerViewerTeam == 0 || g_playerViewerTeam == 2 ? g_playerViewerTeam : 5;
    LoadBattingKitTexture(theGAME(), kit, KIT_UNIFORMS);
    player_viewer_set_face(0, kit, 0, 0, 0);
    player_viewer_set_idle(0);
  }
  // The cursor starts parked, and row 0's details fill the panel until Update sees a highlight.
  ParkCursor();
  if (team_known) ShowPlayerDetails(0);
  // Clearing the flag marks the load as done, so the next TransitionIn without a new load skips
  // the rebuild.
  fe->SetLoadPending(0);
  fe->ShowMessage(0.0f, " ", 0);
  ShowTeamBadge();
}

void CMSSquads::TransitionOut() {
  CMenuScreen::TransitionOut();
  // While FadeOut reports true the vertex shaders are not recreated; they are recreated once it
  // reports false.
  if (MenuMgr()->FadeOut()) return;
  engine_recreate_vertex_shaders();
}
