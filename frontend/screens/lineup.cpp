/*
 * Shows one team's squad as a line-up page: eleven rows in batting order, reserve rows filled with
 * the squad's other players, and two opening-bowler rows, with a details panel for the highlighted
 * row. RefreshList rebuilds every row from the team record and fills m_iRowPlayer, the
 * row-to-player map that the other methods read through PlayerOfRow. A change takes two selects:
 * the first records a mark in the file-level globals, and the second hands both items to Pair,
 * which edits batting_order and bowlers in team_table. When Pair succeeds, the list is rebuilt and
 * the teams file is saved. Update keeps the row cursor and the mark in step with the highlight on
 * each frame.
 */
#include "frontend/screens/lineup.h"

#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/screens/squads.h"
#include "match/match.h"
#include "match/teams.h"

#include <array>
#include <cstdio>
#include <iterator>

// g_lineupMarkSet is nonzero between the first and second select of a pair, and g_lineupMarkedItem
// then holds the first item's role (-1 when none); ClearMark and TransitionIn reset both.
int32_t g_lineupMarkSet = 0;
int32_t g_lineupMarkedItem = -1;

namespace {

// One step serves the buttons, the cursor offsets and the badge offsets, so all three stay aligned
// row by row.
constexpr int ROW_STEP = 14;
constexpr int ROW_LABEL_X = 107;
constexpr int ROW_LABEL_WIDTH = 102;
constexpr int ROLE_X = 222;
constexpr int NAME_X = 100;
constexpr int TEAM_NAME_X = 150;
constexpr int BATTING_X = 389, BOWLING_X = 390, POSITION_X = 389;
constexpr int CLEARED_BLOCK_X = 158, CLEARED_TEXT_X = 600;
constexpr int RATINGS_LAYOUT = 6;
constexpr int MARK_Z = 7;
constexpr int BADGE_ROW_OFFSET = 276; // from the badges' home above the page to row 0
// At most two star badges exist; further players with captaincy 2 get none.
constexpr int STARS = 2;

using L = CMSTeamLineup;

constexpr MenuItemDef row_item(const int x, const int y, const int role) {
  return MenuItemDef{.options = " |",
                     .x = x,
                     .y = y,
                     .width = 108,
                     .height = 14,
                     .type = ITEM_TEXT_LEFT,
                     .font = 10,
                     .labelColour = 3,
                     .action = "DefaultFunction",
                     .z = 2,
                     .role = role};
}
// Rows of the eleven stand at 176 + 14·i, so row 10 is at y 316.
constexpr MenuItemDef xi_row(const int i) { return row_item(111, 176 + ROW_STEP * i, L::FIRST_XI + i); }
// The last reserve's row stands a pixel above where the step puts it.
constexpr MenuItemDef reserve_row(const int k) {
  return row_item(111, k < 8 ? 338 + ROW_STEP * k : 449, L::FIRST_RESERVE + k);
}

// FindButton is called with both row numbers and roles, so this table keeps role order; the
// static_assert checks the count.
const MenuItemDef BUTTONS[] = {
    xi_row(0),
    xi_row(1),
    xi_row(2),
    xi_row(3),
    xi_row(4),
    xi_row(5),
    xi_row(6),
    xi_row(7),
    xi_row(8),
    xi_row(9),
    xi_row(10),
    reserve_row(0),
    reserve_row(1),
    reserve_row(2),
    reserve_row(3),
    reserve_row(4),
    reserve_row(5),
    reserve_row(6),
    reserve_row(7),
    reserve_row(8),
    row_item(358, 434, L::OPENING_BOWLER_1),
    row_item(358, 448, L::OPENING_BOWLER_2),
    fe_back_button(L::BACK),
};
static_assert(std::size(BUTTONS) == L::BACK + 1, "rows, opening bowlers and back");

// The captain and star badges start at y -100, above the page. RefreshList offsets them by
// BADGE_ROW_OFFSET + 14·row: for row 3 that is -100 + 276 + 42 = 218 = 176 + 42, the y of that
// row.
const SpriteDef SPRITES[] = {
    fe_still("feg\\ed_r1.tga", 64, 172, 32, 32, 5, L::ROW_CURSOR),
    fe_still("feg\\ed_r1.tga", 124, 172, 32, 32, 0, L::MARK_CURSOR),
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, L::EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    fe_still("feg\\tu_bg1.tga", 103, 156, 256, 256, 1),
    fe_still("feg\\tu_bg2.tga", 103, 412, 256, 64, 1),
    fe_still("feg\\tu_bg3.tga", 359, 156, 256, 256, 1),
    fe_still("feg\\tu_bg4.tga", 359, 412, 256, 64, 1),
    fe_still("feg\\tu_title.tga", 52, 0, 256, 128, 1),
    fe_still("feg\\tb_aus.tga", 394, 41, 128, 128, 4, L::BADGE),
    fe_still("feg\\zcaptain.tga", 94, -100, 16, 16, 4, L::CAPTAIN),
    fe_still("feg\\zstar.tga", 92, -100, 16, 16, 4, L::STAR_1),
    fe_still("feg\\zstar.tga", 92, -100, 16, 16, 4, L::STAR_2),
    FE_FRM3B,
};

// The rows' roles stand a pixel above their names, in the eleven's steps and the reserves'.
constexpr int ROLE_Y[L::LAST_RESERVE + 1] = {175, 189, 203, 217, 231, 245, 259, 273, 287, 301,
                                             315, 337, 351, 365, 379, 392, 407, 421, 435, 449};
// Built once by an immediately called lambda: one role label per list row at ROLE_Y[row], plus the
// name block. Slots that are not assigned stay value-initialised.
const auto TEXT_BLOCKS = [] {
  std::array<TextBlockDef, L::NAME + 1> blocks{};
  for (int row = 0; row <= L::LAST_RESERVE; ++row)
    blocks[L::ROW_ROLE_1 + row] = TextBlockDef{.rect = FERect(ROLE_X, ROLE_Y[row], 90, 12),
                                               .text = " ",
                                               .font = 10,
                                               .colourIndex = 1,
                                               .z = 3,
                                               .role = L::ROW_ROLE_1 + row};
  blocks[L::NAME] = TextBlockDef{.rect = FERect(NAME_X, 100, 200, 16),
                                 .text = " ",
                                 .font = 8,
                                 .colourIndex = 4,
                                 .z = 5,
                                 .role = L::NAME};
  return blocks;
}();

constexpr TextDef detail(const int x, const int y, const L::Text role) {
  return TextDef{
      .rect = FERect(x, y, 200, 12), .text = " ", .font = 10, .colourIndex = 1, .z = 3, .role = role};
}
// The team name's box spans x 131 to 208, a width of 77, and TransitionIn centres the title within
// it.
const TextDef TEXTS[] = {
    {.rect = FERect(131, 120, 208 - 131, 16),
     .text = " ",
     .font = 9,
     .colourIndex = 2,
     .z = 3,
     .role = L::TEAM_NAME},
    detail(389, 275, L::BOWLING),
    detail(390, 337, L::POSITION),
    detail(389, 210, L::BATTING),
};

// Figures start at -1, the same value ClearTexts sets them back to.
constexpr NumberDef figure(const int x, const int y, const L::Number role) {
  return NumberDef{
      .rect = FERect(x, y, 30, 11), .value = -1, .font = 10, .colourIndex = 7, .z = 3, .role = role};
}
const NumberDef NUMBERS[] = {
    figure(452, 240, L::BAT_AVG_1),  figure(510, 240, L::BAT_BEST_1),  figure(452, 254, L::BAT_AVG_2),
    figure(510, 254, L::BAT_BEST_2), figure(452, 303, L::BOWL_AVG_1),  figure(504, 303, L::BOWL_BEST_1),
    figure(452, 317, L::BOWL_AVG_2), figure(504, 317, L::BOWL_BEST_2),
};

bool in_xi(const int item) { return item >= CMSTeamLineup::FIRST_XI && item <= CMSTeamLineup::LAST_XI; }
bool reserve(const int item) {
  return item >= CMSTeamLineup::FIRST_RESERVE && item <= CMSTeamLineup::LAST_RESERVE;
}
bool opening_bowler(const int item) {
  return item == CMSTeamLineup::OPENING_BOWLER_1 || item == CMSTeamLineup::OPENING_BOWLER_2;
}

// Where a cursor stands beside an item, as an offset from the row cursor's home.
bool cursor_offset(const int item, int* const dx, int* const dy) {
  if (in_xi(item)) {
    *dx = 0;
    *dy = ROW_STEP * item;
  } else if (reserve(item)) {
    *dx = 0;
    *dy = ROW_STEP * item + 7;
  } else if (opening_bowler(item)) {
    *dx = 255;
    *dy = item == CMSTeamLineup::OPENING_BOWLER_1 ? 258 : 272;
  } else {
    return false;
  }
  return true;
}

// Null when g_lineupTeam is outside 0..TEAM_COUNT-1; each caller stops on null.
TeamRecord* lineup_team() {
  return g_lineupTeam >= 0 && g_lineupTeam < TEAM_COUNT ? &team_table[g_lineupTeam] : nullptr;
}

// Out-of-range slots, such as those of a damaged line-up, never count as keepers.
bool is_keeper(const TeamRecord& team, const int player) {
  return player >= 0 && player < SQUAD_SIZE && team.players[player].field_position == FIELD_KEEPER;
}

// The precision bound stops the read at the end of the name field, so a name that fills the field
// without a terminator still copies; the output is cut to size.
void copy_name(char* const out, const size_t size, const PlayerRecord& p) {
  std::snprintf(out, size, "%.*s", static_cast<int>(sizeof p.name), p.name);
}

} // namespace

void CMSTeamLineup::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS,
                          .texts = TEXTS,
                          .sprites = SPRITES,
                          .numbers = NUMBERS,
                          .textBlocks = TEXT_BLOCKS});
  fe_colour_emblem(FindSprite(EMBLEM));
}

// Returns -1 for BACK or anything beyond it, and for rows RefreshList left empty.
int CMSTeamLineup::PlayerOfRow(const int item) const {
  return item >= 0 && item < BACK ? m_iRowPlayer[item] : -1;
}

// The count includes whichever keeper is about to leave, so more than one keeper means another
// would remain.
bool CMSTeamLineup::XIHasSecondKeeper() const {
  const TeamRecord* const team = lineup_team();
  if (team == nullptr) return false;
  int keepers = 0;
  for (const uint8_t p : team->batting_order)
    if (is_keeper(*team, p)) ++keepers;
  return keepers > 1;
}

// Relies on RefreshList resetting m_bKeeperLabelled, so the first keeper reached in list order
// (eleven, then reserves) gets the keeper label. The copy changes the position without touching
// the team record.
void CMSTeamLineup::RoleLabel(const int row, const int player, const int x) {
  CFETextBlock* const block = FindTextBlock(ROW_ROLE_1 + row);
  const PlayerRecord* const p = squad_player(g_lineupTeam, player);
  if (block == nullptr || p == nullptr) return;
  const char* role = player_role(*p);
  if (p->field_position == FIELD_KEEPER) {
    if (m_bKeeperLabelled) {
      // A second keeper is labelled by the other rules.
      PlayerRecord other = *p;
      other.field_position = FIELD_GENERAL;
      role = player_role(other);
    }
    m_bKeeperLabelled = 1;
  }
  block->SetText(x, role);
}

// Does nothing for a player squad_player does not find. The text buffer is reused for the name and
// both best-bowling strings.
void CMSTeamLineup::ShowPlayer(const int player) {
  const PlayerRecord* const p = squad_player(g_lineupTeam, player);
  if (p == nullptr) return;
  char text[64];
  copy_name(text, sizeof text, *p);
  FindTextBlock(NAME)->SetText(NAME_X, text);
  FindNumber(BAT_AVG_1)->SetShortValue(p->test_bat_average);
  FindNumber(BAT_BEST_1)->SetValue(shown_best(p->test_high_score));
  FindNumber(BAT_AVG_2)->SetShortValue(p->odi_bat_average);
  FindNumber(BAT_BEST_2)->SetValue(shown_best(p->odi_high_score));
  FindNumber(BOWL_AVG_1)->SetShortValue(p->test_bowl_average);
  best_bowling_text(text, sizeof text, p->test_best_wickets, p->test_best_runs);
  FindNumber(BOWL_BEST_1)->SetText(text);
  FindNumber(BOWL_AVG_2)->SetShortValue(p->odi_bowl_average);
  best_bowling_text(text, sizeof text, p->odi_best_wickets, p->odi_best_runs);
  FindNumber(BOWL_BEST_2)->SetText(text);
  FindText(BOWLING)->SetText(BOWLING_X, player_bowling_words(*p));
  if (const char* const field = player_field_words(*p)) {
    std::snprintf(text, sizeof text, "Position - %s", field);
    FindText(POSITION)->SetText(POSITION_X, text);
  }
  FindText(BATTING)->SetText(BATTING_X, player_batting_words(*p));
  // Agility, throwing and catching are each passed as 4 minus the value, so 0 becomes 4 and 3
  // becomes 1.
  MenuMgr()->SetTeamRatings(RATINGS_LAYOUT, 4 - p->agility, 4 - p->throwing, 4 - p->catching, 0, 0, 0, 1);
}

// Stops at the first highlighted row even when that row is empty, and BACK is never scanned.
void CMSTeamLineup::ShowHighlighted() {
  for (int i = 0; i < BACK; ++i) {
    if (!FindButton(i)->IsHighlighted()) continue;
    if (PlayerOfRow(i) >= 0) ShowPlayer(PlayerOfRow(i));
    return;
  }
}

// Badges go back home and the keeper flag and row map are cleared before the team is checked, so a
// null team leaves every row unmapped.
void CMSTeamLineup::RefreshList() {
  FindSprite(CAPTAIN)->SetOffset(0, 0);
  FindSprite(STAR_1)->SetOffset(0, 0);
  FindSprite(STAR_2)->SetOffset(0, 0);
  m_bKeeperLabelled = 0;
  for (int8_t& player : m_iRowPlayer) player = -1;
  const TeamRecord* const team = lineup_team();
  if (team == nullptr) return;
  bool playing[SQUAD_SIZE] = {};
  bool captain_placed = false;
  int stars = 0;
  int row = 0;
  // Fills the current row and advances the shared row counter. A row that is already highlighted
  // refreshes the details panel at once.
  const auto fill_row = [&](const int player) {
    const PlayerRecord& p = team->players[player];
    char name[sizeof p.name + 1];
    copy_name(name, sizeof name, p);
    CMenuItem* const item = FindButton(row);
    item->SetButtonText(name, 0);
    if (CFETextBlock* const label = item->GetLabel()) label->AbbreviateName(ROW_LABEL_X, ROW_LABEL_WIDTH);
    RoleLabel(row, player, ROLE_X);
    m_iRowPlayer[row] = static_cast<int8_t>(player);
    if (item->IsHighlighted()) ShowPlayer(player);
    ++row;
  };
  // Each pass advances row exactly once, blank or filled, so XI slot i always lands on row i.
  for (int i = 0; i <= LAST_XI; ++i) {
    const int player = team->batting_order[i];
    if (player >= SQUAD_SIZE) { // a damaged line-up: the row stays empty
      FindButton(row)->SetButtonText(" ", 0);
      FindTextBlock(ROW_ROLE_1 + row)->SetText(ROLE_X, " ");
      ++row;
      continue;
    }
    playing[player] = true;
    const int badge_y = BADGE_ROW_OFFSET + ROW_STEP * row;
    const uint8_t captaincy = team->players[player].captaincy;
    // Only the first player with captaincy 1 or 3 gets the captain badge, and the first two with
    // captaincy 2 get stars.
    if ((captaincy == 1 || captaincy == 3) && !captain_placed) {
      FindSprite(CAPTAIN)->SetOffset(0, badge_y);
      captain_placed = true;
    } else if (captaincy == 2 && stars < STARS) {
      FindSprite(STAR_1 + stars)->SetOffset(0, badge_y);
      ++stars;
    }
    fill_row(player);
  }
  // Reserves are the squad players missing from batting_order, in squad order, until the last
  // reserve row is filled.
  for (int player = 0; player < SQUAD_SIZE && row <= LAST_RESERVE; ++player)
    if (!playing[player]) fill_row(player);
  // Rows a damaged line-up leaves over stay empty.
  for (; row <= LAST_RESERVE; ++row) {
    FindButton(row)->SetButtonText(" ", 0);
    FindTextBlock(ROW_ROLE_1 + row)->SetText(ROLE_X, " ");
  }
  // The two opening bowlers are bowlers[0] and bowlers[1]. An out-of-range entry shows " " and
  // leaves the row unmapped at -1.
  for (const int item : {OPENING_BOWLER_1, OPENING_BOWLER_2}) {
    const int player = team->bowlers[item - OPENING_BOWLER_1];
    char name[sizeof(PlayerRecord::name) + 1] = " ";
    if (player < SQUAD_SIZE) {
      copy_name(name, sizeof name, team->players[player]);
      m_iRowPlayer[item] = static_cast<int8_t>(player);
    }
    if (FindButton(item)->IsHighlighted() && player < SQUAD_SIZE) ShowPlayer(player);
    FindButton(item)->SetButtonText(name, 0);
  }
}

void CMSTeamLineup::ShowTeamBadge() { FindSprite(BADGE)->SetName(team_badge(g_lineupTeam)); }

// Blanks the text blocks, every row and bowler button, three of the texts and all the figures.
void CMSTeamLineup::ClearTexts() {
  for (int i = 0; i < GetTextBlockCount(); ++i) GetTextBlock(i)->SetText(CLEARED_BLOCK_X, " ");
  for (int i = 0; i < BACK; ++i) FindButton(i)->SetButtonText(" ", 0);
  for (const int t : {TEAM_NAME, BOWLING, POSITION}) FindText(t)->SetText(CLEARED_TEXT_X, " ");
  for (int i = 0; i < GetNumberCount(); ++i) GetNumber(i)->SetValue(-1);
}

// Puts the mark sprite back to the offset, depth and colour that TransitionIn gives it.
void CMSTeamLineup::ClearMark() {
  if (g_lineupMarkedItem >= 0) FindButton(g_lineupMarkedItem)->ClearMarked();
  g_lineupMarkSet = 0;
  g_lineupMarkedItem = -1;
  CFESprite* const mark = FindSprite(MARK_CURSOR);
  mark->SetOffset(0, 0);
  mark->SetZ(0);
  mark->SetColour(255, 255, 255, 0);
}

// The row cursor is first hidden, then moved to the first highlighted button that has a cursor
// offset, so it stays hidden on BACK.
void CMSTeamLineup::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  CFESprite* const cursor = FindSprite(ROW_CURSOR);
  cursor->SetOffset(-FE_HIDE_OFFSET, 0);
  for (int i = 0; i < GetButtonCount(); ++i) {
    int dx = 0, dy = 0;
    if (GetButton(i)->IsHighlighted() && cursor_offset(GetButton(i)->GetRole(), &dx, &dy)) {
      cursor->SetOffset(dx, dy);
      break;
    }
  }
  // While a mark stands, all marks are cleared and only the marked item's is set again, so the
  // marked item is the only one shown marked.
  if (g_lineupMarkSet) {
    for (int i = 0; i < GetButtonCount(); ++i) GetButton(i)->ClearMarked();
    if (g_lineupMarkedItem >= 0) FindButton(g_lineupMarkedItem)->SetMarked();
  }
  ShowHighlighted();
}

// Returns true when the pair is accepted, and false with the team unchanged. Reserve with reserve,
// pairs involving BACK and bowler with bowler or reserve are all refused.
bool CMSTeamLineup::Pair(const int marked, const int item) {
  TeamRecord* const team = lineup_team();
  if (team == nullptr) return false;
  // Bowlers are held as player numbers, so swapping batting positions leaves the bowling
  // untouched.
  if (in_xi(marked) && in_xi(item)) {
    std::swap(team->batting_order[marked], team->batting_order[item]);
    return true;
  }
  if ((in_xi(marked) && reserve(item)) || (reserve(marked) && in_xi(item))) {
    const int e = in_xi(marked) ? marked : item;
    const int incoming = PlayerOfRow(in_xi(marked) ? item : marked);
    if (incoming < 0) return false;
    const int leaving = team->batting_order[e];
    // A keeper may leave the eleven only if another keeper stays in it.
    if (is_keeper(*team, leaving) && !XIHasSecondKeeper()) return false;
    team->batting_order[e] = static_cast<uint8_t>(incoming);
    // He takes the leaving player's bowling too, keeper or not: the bowlers
    // stay players of the eleven.
    for (uint8_t& b : team->bowlers)
      if (b == leaving) b = static_cast<uint8_t>(incoming);
    return true;
  }
  // A keeper may not open the bowling, and neither may the current holder of that end, nor may a
  // keeper holder be replaced.
  if ((opening_bowler(marked) && in_xi(item)) || (in_xi(marked) && opening_bowler(item))) {
    const int entry = (opening_bowler(marked) ? marked : item) - OPENING_BOWLER_1;
    const int e = in_xi(marked) ? marked : item;
    const int p = team->batting_order[e];
    if (is_keeper(*team, p)) return false;
    const int holder = team->bowlers[entry];
    if (p == holder || is_keeper(*team, holder)) return false;
    if (p == team->bowlers[1 - entry]) return true; // he opens from the other end already
    // A later bowler who now opens leaves his place to the one he replaces.
    for (int b = 2; b < BOWLERS_CHOSEN; ++b)
      if (team->bowlers[b] == p) team->bowlers[b] = static_cast<uint8_t>(holder);
    // Example: bowlers {3, 5, 7}, entry 0, p = 7: bowlers[2] becomes 3, then bowlers[0] becomes 7,
    // giving {7, 5, 3}.
    team->bowlers[entry] = static_cast<uint8_t>(p);
    return true;
  }
  return false;
}

void CMSTeamLineup::OnSelect(int, int) {
  if (!m_bSelectLatch) return;
  m_bSelectLatch = 0;
  CMenuItem* const item = GetHighlightedItem();
  if (item == nullptr) return;
  const int i = item->GetRole();
  // The first select only records the mark and activates the item; nothing is paired yet.
  if (!g_lineupMarkSet) {
    g_lineupMarkSet = 1;
    g_lineupMarkedItem = i;
    int dx = 0, dy = 0;
    // Only rows and bowler entries move the mark sprite; a marked BACK gets none.
    if (cursor_offset(i, &dx, &dy)) {
      CFESprite* const mark = FindSprite(MARK_CURSOR);
      // The mark cursor's home lies 60 pixels right of the row cursor's.
      mark->SetOffset(dx - 60, dy);
      mark->SetColour(255, 255, 0, 0);
      mark->SetZ(MARK_Z);
    }
    item->Activate();
    return;
  }
  // Selecting the marked item again clears the mark.
  if (i == g_lineupMarkedItem) {
    ClearMark();
    return;
  }
  // While a mark stands, BACK acts only when the marked item is in the eleven; otherwise the press
  // is ignored and the mark stays.
  if (i == BACK) {
    if (in_xi(g_lineupMarkedItem)) item->Activate();
    return;
  }
  // A refused pair keeps the mark, so another partner can be chosen.
  if (!Pair(g_lineupMarkedItem, i)) return;
  ClearMark();
  RefreshList();
  // The index is in range here, because Pair succeeds only when lineup_team found the team.
  team_table[g_lineupTeam].lineup_chosen = 1;
  save_teams_file(0);
  item->Activate();
}

void CMSTeamLineup::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // The page reloads on every frame of its slide-in.
  fe->SetLoadPending(1);
  g_lineupMarkSet = 0;
  g_lineupMarkedItem = -1;
  CFEText* const title = FindText(TEAM_NAME);
  title->SetText(TEAM_NAME_X,
                 g_lineupTeam >= 0 && g_lineupTeam < TEAM_COUNT ? team_name_caps[g_lineupTeam] : " ");
  title->Centre();
  // The latch is cleared so that a press carried over from the last page does nothing.
  m_bSelectLatch = 0;
  ShowTeamBadge();
  for (const int s : {ROW_CURSOR, MARK_CURSOR}) {
    FindSprite(s)->SetOffset(-FE_HIDE_OFFSET, 0);
    FindSprite(s)->SetColour(255, 255, 255, 0);
  }
  FindSprite(MARK_CURSOR)->SetZ(0);
  for (int i = 0; i < GetButtonCount(); ++i) GetButton(i)->ClearMarked();
  UnhighlightAll();
  // This runs after UnhighlightAll, so no row is highlighted and the details panel is not filled
  // here.
  RefreshList();
  fe->SetLoadPending(0);
}

void CMSTeamLineup::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  // The cleanup runs only on a call where FadeOut returns false.
  if (fe->FadeOut()) return;
  FindSprite(CAPTAIN)->SetOffset(0, 0);
  FindSprite(STAR_1)->SetOffset(0, 0);
  FindSprite(STAR_2)->SetOffset(0, 0);
  ClearTexts();
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
}
