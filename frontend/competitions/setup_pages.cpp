// The set-up pages of the competitions (team rows, match type, status line)
// and of the Test series (two teams, the pads' sides, the number of Tests).
#include "frontend/competitions/competition_layout.h"
#include "frontend/competitions/competitions.h"

#include "app/game_object.h"

#include "frontend/fe_actions.h"
#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <algorithm>
#include <cstdio>
#include <vector>

// These hold the sides the two pads are set to. TransitionIn puts both back to SIDE_CENTRE, and
// Update turns them into g.team_controller each frame.
int32_t g_tsPad1Side = SIDE_CENTRE;
int32_t g_tsPad2Side = SIDE_CENTRE;
// Maps a position in the Test team lists to a team id, so entry 1 ("BANGLADESH") gives team 1.
// list_position does the reverse lookup, and the 16 entries follow the order of TS_LIST_1 and
// TS_LIST_2.
const uint16_t ts_setup_team_ids[16] = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 18, 13, 15, 16, 19};

namespace {

// Option strings close each choice with '|'. Row 0 takes the first_row string that BuildRows is
// given, and the other rows take TWO_WAY on the 12-row page and THREE_WAY elsewhere.
constexpr char THREE_WAY[] = "NONE|CPU|USER|";
constexpr char TWO_WAY[] = "CPU|USER|";
constexpr char OVERS[] = "10 Overs|20 Overs|50 Overs|";
// How long ShowMessage keeps a locked team's unlock hint on screen.
constexpr float HINT_SECONDS = 1.5f;
// The right column's choices stand 14 pixels further right than laid out,
// so that our wider letters of "A.T. NEW ZEALAND" end before "NONE" begins.
constexpr int RIGHT_OPTION_X = 426;

// Each team-id table runs parallel to its name table. Row r shows names[r], and RefreshBadge reads
// teams[r] for that row's figures and badge.
constexpr uint8_t NINE_TEAMS[9] = {0, 2, 3, 5, 6, 7, 9, 10, 11};
constexpr const char* NINE_NAMES[9] = {"AUSTRALIA",    "ENGLAND",   "INDIA",       "NEW ZEALAND", "PAKISTAN",
                                       "SOUTH AFRICA", "SRI LANKA", "WEST INDIES", "ZIMBABAWE"};
constexpr uint8_t KNOCKOUT_TEAMS[16] = {0, 2, 3, 5, 6, 7, 9, 10, 11, 1, 12, 13, 15, 16, 18, 19};
constexpr const char* KNOCKOUT_NAMES[16] = {
    "AUSTRALIA",        "ENGLAND",          "INDIA",           "NEW ZEALAND", "PAKISTAN",  "SOUTH AFRICA",
    "SRI LANKA",        "WEST INDIES",      "ZIMBABAWE",       "BANGLADESH",  "ALL STARS", "A.T  ENGLAND",
    "A.T. NEW ZEALAND", "A.T.SOUTH AFRICA", "A.T.WEST INDIES", "TARROWBY"};
constexpr uint8_t WORLD_CUP_TEAMS[12] = {0, 2, 3, 5, 6, 7, 9, 10, 11, 1, 8, 4};
constexpr const char* WORLD_CUP_NAMES[12] = {"AUSTRALIA", "ENGLAND",      "INDIA",     "NEW ZEALAND",
                                             "PAKISTAN",  "SOUTH AFRICA", "SRI LANKA", "WEST INDIES",
                                             "ZIMBABWE",  "BANGLADESH",   "SCOTLAND",  "KENYA"};

// A page of team rows: where its tables are and what they hold.
struct RowPage {
  // The number of team-row buttons. Rows with index per_column and above go into the right column.
  int rows;
  const uint8_t* teams;
  const char* const* names;
  int per_column;
  int first_y;     // of the first row's name
  int bars;        // highlight bars before the match type's (a bar per row, the knockout two spare)
  int first_bar;   // number of the first left bar's picture
  int first_right; // number of the first right bar's picture
  int bar_height;  // of the bars' rectangles
  int badge_y;     // of the highlighted team's badge
  int blocks;      // name blocks (the knockout two blank ones more)
};

// The page is chosen by its dynamic type, and any page that is neither knockout nor World Cup gets
// the nine-row layout. Example: the knockout puts 9 rows on the left (0 to 8) and 7 on the right
// (9 to 15).
RowPage row_page(const CMenuScreen* const page) {
  if (dynamic_cast<const CMSKnockoutSetup*>(page) != nullptr)
    return {16, KNOCKOUT_TEAMS, KNOCKOUT_NAMES, 9, 220, 18, 1, 10, 64, 41, 18};
  if (dynamic_cast<const CMSWorldCupSetup*>(page) != nullptr)
    return {12, WORLD_CUP_TEAMS, WORLD_CUP_NAMES, 6, 242, 12, 2, 11, 32, 31, 12};
  return {9, NINE_TEAMS, NINE_NAMES, 5, 264, 9, 3, 12, 32, 31, 9};
}

// The rows' hit rectangles by their place in a column, from the row at y 220 down.
constexpr RECT LEFT_HITS[9] = {{118, 216, 306, 236}, {118, 238, 306, 258}, {106, 261, 306, 281},
                               {100, 282, 306, 302}, {100, 303, 306, 325}, {105, 326, 292, 347},
                               {115, 348, 305, 369}, {118, 370, 305, 390}, {121, 392, 305, 412}};
// BuildRows picks a hit rectangle at index (y - 220) / 22. A nine-row page starts at y 264, so its
// first rows use index 2, and a World Cup page starts at y 242 and uses index 1.
constexpr RECT RIGHT_HITS[9] = {{309, 216, 497, 236}, {309, 238, 496, 258}, {309, 261, 508, 281},
                                {309, 282, 515, 302}, {309, 303, 515, 325}, {309, 326, 496, 347},
                                {309, 348, 499, 369}, {309, 370, 499, 390}, {309, 392, 499, 412}};

// The row pages' roles, after room for the most rows a page has (the knockout's 16 and two spare bars).
constexpr int MOST_ROWS = 18;
// Rows reserve MOST_ROWS roles on every page, so the roles of the overs, continue and back items
// stay the same whatever the row count.
enum RowItem { ROW_1 = 0, OVERS_ITEM = ROW_1 + MOST_ROWS, CONTINUE_ITEM, BACK_ITEM };
enum RowSprite { ROW_BAR_1 = 0, OVERS_BAR = ROW_BAR_1 + MOST_ROWS, BADGE };
enum RowBlock { NAME_1 = 0, MATCH_TYPE = NAME_1 + MOST_ROWS, STATUS };
enum RowNumber { RANKING };

void overs_on_arrival(CMenuItem* const overs) {
  int32_t chosen = 0;
  int option = option_for_overs(g.tmnt_overs, &chosen);
  // Any option outside 0 to 2 resets the overs to 10, selects option 0 and sets chosen to 2.
  // Otherwise the page shows the stored value.
  if (option < 0 || option > 2) {
    g.tmnt_overs = 10;
    option = 0;
    chosen = 2;
  }
  tactics = chosen;
  overs->SetCurrentOption(option);
}

void status(CMenuScreen& page, const char* const value) {
  CFETextBlock* const line = page.FindTextBlock(STATUS);
  // Returns quietly when the page has no STATUS block. Otherwise the text is always aligned at x
  // 310.
  if (line == nullptr) return;
  line->SetText(221, value);
  line->AlignAt(310, 1);
}

} // namespace

void CMSWorldSeriesSetup::BuildRows(const char* const title, const char* const first_row,
                                    const char* const overs_action, const char* const start_action,
                                    const int ranking_colour) {
  // Every def is gathered into the vectors first and laid out in one fe_build_layout call. Blocks
  // can be found and aligned only after that call.
  const RowPage layout = row_page(this);
  std::vector<MenuItemDef> buttons;
  std::vector<SpriteDef> sprites;
  std::vector<TextBlockDef> blocks;
  // Kept static so the picture names stay valid after BuildRows returns, whatever the layout keeps
  // of them. The 19 slots cover the 18 bars of the knockout.
  static char bars[19][20];
  for (int b = 0; b < layout.bars; ++b) {
    const bool left = b < layout.per_column || (layout.rows == 16 && b < 9);
    const int place = left ? b : b - layout.per_column;
    std::snprintf(bars[b], sizeof bars[b], "feg\\ko_bar%02d.tga",
                  (left ? layout.first_bar : layout.first_right) + place);
    sprites.push_back(fe_still(bars[b], left ? 52 : 312, layout.first_y - 3 + 22 * place, 256,
                               layout.bar_height, 0, ROW_BAR_1 + b));
  }
  for (int r = 0; r < layout.rows; ++r) {
    const bool left = r < layout.per_column;
    const int place = left ? r : r - layout.per_column;
    const int y = layout.first_y + 22 * place;
    // Example: on the nine-row page, row 0 at y 264 takes hit 2. Row 5 is the first on the right,
    // again at y 264, so it takes RIGHT_HITS[2].
    const int hit = (y - 220) / 22;
    buttons.push_back(MenuItemDef{.options = r == 0              ? first_row
                                             : layout.rows == 12 ? TWO_WAY
                                                                 : THREE_WAY,
                                  .x = left ? 122 : RIGHT_OPTION_X,
                                  .y = y,
                                  .width = 100,
                                  .height = 13,
                                  .type = ITEM_CYCLE,
                                  .font = 4,
                                  .labelColour = 3,
                                  .action = "DefaultFunction",
                                  .z = 5,
                                  .hitRect = left ? &LEFT_HITS[hit] : &RIGHT_HITS[hit],
                                  .role = ROW_1 + r});
  }
  // blocks can exceed rows. The knockout's two extra blocks, 16 and 17, land at right places 7 and
  // 8 with the text " ".
  for (int r = 0; r < layout.blocks; ++r) {
    const bool left = r < layout.per_column;
    const int place = left ? r : r - layout.per_column;
    blocks.push_back({.rect = {left ? 204 : 316, layout.first_y + 22 * place, 100, 100},
                      .text = r < layout.rows ? layout.names[r] : " ",
                      .font = 4,
                      .colourIndex = 1,
                      .z = 5,
                      .role = NAME_1 + r});
  }
  // The overs item runs the page's own action, and Update raises the OVERS_BAR while it is
  // highlighted.
  buttons.push_back(MenuItemDef{.options = OVERS,
                                .x = 334,
                                .y = 423,
                                .width = 60,
                                .height = 13,
                                .type = ITEM_CYCLE_ARROWS,
                                .font = 4,
                                .labelColour = 3,
                                .action = overs_action,
                                .z = 5,
                                .arrowRise = -3,
                                .role = OVERS_ITEM});
  buttons.push_back(MenuItemDef{.texture = "feg\\wc_cont.tga",
                                .x = 410,
                                .y = 458,
                                .width = 128,
                                .height = 32,
                                .hitHeight = 20,
                                .font = 4,
                                .labelColour = 2,
                                .action = start_action,
                                .z = 5,
                                .role = CONTINUE_ITEM});
  buttons.push_back(fe_back_button(BACK_ITEM));
  sprites.push_back(fe_still("feg\\ko_bar19.tga", 208, 419, 256, layout.bar_height, 0, OVERS_BAR));
  sprites.push_back(FE_FRM1);
  sprites.push_back(FE_FRM2);
  sprites.push_back(fe_still(title, 52, 0, 256, 128, 2));
  // Only the 16-row knockout page gets this second title picture.
  if (layout.rows == 16) sprites.push_back(fe_still("feg\\ko_titl2.tga", 308, 0, 128, 64, 2));
  sprites.push_back(fe_still("feg\\ko_bg01.tga", 79, 45, 256, 64, 3));
  sprites.push_back(fe_still("feg\\ko_bg02.tga", 79, 109, 256, 128, 3));
  sprites.push_back(fe_still("feg\\ko_bg03.tga", 335, 109, 256, 128, 3));
  sprites.push_back(fe_still("feg\\ko_bg04.tga", 79, 237, 256, 256, 3));
  sprites.push_back(fe_still("feg\\ko_bg05.tga", 335, 237, 256, 256, 3));
  // Starts on a fixed picture. RefreshBadge renames it once a team row is highlighted.
  sprites.push_back(fe_still("feg\\tb_aus.tga", 394, layout.badge_y, 128, 128, 4, BADGE));
  sprites.push_back(FE_FRM3);
  sprites.push_back(FE_FRM3B);
  sprites.push_back(fe_still("feg\\ko_bg06.tga", 15, 205, 64, 256, 3));
  blocks.push_back({.rect = {222, 423, 100, 100},
                    .text = "MATCH TYPE",
                    .font = 4,
                    .colourIndex = 1,
                    .z = 5,
                    .role = MATCH_TYPE});
  blocks.push_back({.rect = {221, 195, 182, 100},
                    .text = layout.rows == 16 ? "Select 8 Teams" : "Select User Teams",
                    .font = 4,
                    .colourIndex = 1,
                    .z = 4,
                    .role = STATUS});
  // Sharjah passes colour 2 and the other three pages pass 7.
  const NumberDef numbers[] = {{.rect = FERect(224, 153, 15, 13),
                                .value = 0,
                                .font = 4,
                                .colourIndex = ranking_colour,
                                .z = 5,
                                .role = RANKING}};
  fe_build_layout(*this, {.buttons = buttons, .sprites = sprites, .numbers = numbers, .textBlocks = blocks});
  for (int r = 0; r < layout.blocks; ++r)
    FindTextBlock(NAME_1 + r)->AlignAt(r < layout.per_column ? 304 : 316, r < layout.per_column ? 2 : 0);
  // The knockout status line is aligned at 246 here. Each later status() call aligns it at 310.
  FindTextBlock(STATUS)->AlignAt(layout.rows == 16 ? 246 : 310, 1);
}

void CMSWorldSeriesSetup::Init() {
  // World Series and World Cup give row 0 only TWO_WAY, while Sharjah and the knockout give it
  // THREE_WAY.
  BuildRows("feg\\ws_title.tga", TWO_WAY, "ChangeWorldSeriesOversAndTactics", "ContinueToWorldSeries", 7);
}

void CMSSharjahSetup::Init() {
  BuildRows("feg\\sh_title.tga", THREE_WAY, "ChangeSharjahOversAndTactics", "GoToSharjah", 2);
}

void CMSKnockoutSetup::Init() {
  BuildRows("feg\\ko_titl1.tga", THREE_WAY, "ChangeKnockoutOversAndTactics", "GoToKnockout", 7);
}

void CMSWorldCupSetup::Init() {
  BuildRows("feg\\wc_title.tga", TWO_WAY, "ChangeWorldCupOversAndTactics", "GoToWorldCup", 7);
}

void CMSWorldSeriesSetup::RefreshBadge() {
  const RowPage layout = row_page(this);
  int row = -1;
  // If several buttons are highlighted, the last one wins. No highlight leaves row at -1.
  for (int i = 0; i < GetButtonCount(); ++i)
    if (GetButton(i)->IsHighlighted()) row = GetButton(i)->GetRole() - ROW_1;
  // The overs, continue and back roles all lie past rows, so highlighting them also leaves the
  // previous team on show.
  if (row < 0 || row >= layout.rows) return; // the last team stays on show
  const int team = layout.teams[row];
  const TeamFigures& figures = team_figures(team);
  // Teams with no positive ranking show "n/a" in place of a number.
  if (figures.ranking > 0)
    FindNumber(RANKING)->SetValue(figures.ranking);
  else
    FindNumber(RANKING)->SetText("n/a");
  MenuMgr()->SetTeamRatings(5, figures.ratings[0], figures.ratings[1], figures.ratings[2], 0, 0, 0, 1);
  CFESprite* const badge = FindSprite(BADGE);
  // A locked team shows its locked badge.
  badge->SetName(IsTeamUnlocked(team) ? team_badge(team) : team_locked_badge(team));
}

void CMSWorldSeriesSetup::UpdateSelectionText() {
  // Row 0 counts whatever option it holds, and rows 1 to 8 count when their option is non-zero.
  // Example: three others chosen makes 4, so "Ready To Play"; none chosen makes 1, so "Select 1
  // Team"; six others makes 7, so "Too Many Teams".
  int count = 1; // Australia always plays
  for (int r = 1; r < 9; ++r) count += FindButton(ROW_1 + r)->GetCyclableTextItem() != 0;
  char text[32];
  if (count > 5)
    std::snprintf(text, sizeof text, "Too Many Teams");
  else if (count >= 2)
    std::snprintf(text, sizeof text, "Ready To Play");
  else
    std::snprintf(text, sizeof text, "Select %d Team%s", 2 - count, 2 - count == 1 ? "" : "s");
  status(*this, text);
}

void CMSSharjahSetup::UpdateSelectionText() {
  int count = 0;
  // All nine rows count and exactly four are needed. Example: two chosen gives n = 2, so "Select 2
  // Teams".
  for (int r = 0; r < 9; ++r) count += FindButton(ROW_1 + r)->GetCyclableTextItem() != 0;
  const int n = 4 - count;
  char text[32];
  if (n < 0)
    std::snprintf(text, sizeof text, "Too Many Teams");
  else if (n == 0)
    std::snprintf(text, sizeof text, "Ready To Play");
  else
    std::snprintf(text, sizeof text, "Select %d Team%s", n, n == 1 ? "" : "s");
  status(*this, text);
}

void CMSKnockoutSetup::UpdateSelectionText() {
  int count = 0;
  // Exactly eight of the sixteen rows are needed. A ninth gives n = -1 and "Too Many Selected".
  for (int r = 0; r < 16; ++r) count += FindButton(ROW_1 + r)->GetCyclableTextItem() != 0;
  const int n = 8 - count;
  char text[32];
  if (n < 0)
    std::snprintf(text, sizeof text, "Too Many Selected");
  else if (n == 0)
    std::snprintf(text, sizeof text, "Ready To Play");
  else
    std::snprintf(text, sizeof text, "Select %d Team%s", n, n == 1 ? "" : "s");
  status(*this, text);
}

void CMSWorldSeriesSetup::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  const RowPage layout = row_page(this);
  // Every bar is lowered each frame and only the highlighted row's bar is raised, so at most the
  // current row and the overs item show a bar.
  for (int b = 0; b < layout.bars; ++b) FindSprite(ROW_BAR_1 + b)->SetZ(0);
  FindSprite(OVERS_BAR)->SetZ(0);
  for (int i = 0; i < layout.rows; ++i)
    if (FindButton(ROW_1 + i)->IsHighlighted()) FindSprite(ROW_BAR_1 + i)->SetZ(4);
  if (FindButton(OVERS_ITEM)->IsHighlighted()) FindSprite(OVERS_BAR)->SetZ(4);
  // The badge and the status line are refreshed every frame, not only when a choice changes.
  RefreshBadge();
  UpdateSelectionText();
}

// Runs after the World Series update, so its bar raising and tinting win for the frame. The hint
// or the cleared message is sent again every frame while a row stays highlighted.
void CMSKnockoutSetup::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMSWorldSeriesSetup::Update(x, y, mask, mouseMode);
  bool any = false;
  for (int i = 0; i < GetButtonCount(); ++i) {
    if (!GetButton(i)->IsHighlighted()) continue;
    any = true;
    const int r = GetButton(i)->GetRole() - ROW_1;
    if (r < 0 || r >= 16) continue;
    const bool locked = !IsTeamUnlocked(KNOCKOUT_TEAMS[r]);
    CFESprite* const bar = FindSprite(ROW_BAR_1 + r);
    bar->SetZ(4);
    if (locked) {
      // A locked team's bar is tinted grey-blue and its unlock hint is shown. An unlocked team's
      // bar goes back to white and the message is blanked.
      bar->SetColour(176, 176, 184, 0);
      MenuMgr()->ShowMessage(HINT_SECONDS, team_unlock_hint(KNOCKOUT_TEAMS[r]), 0);
    } else {
      bar->SetColour(255, 255, 255, 0);
      MenuMgr()->ShowMessage(0.0f, " ", 0);
    }
  }
  if (!any) MenuMgr()->ShowMessage(0.0f, " ", 0);
}

void CMSKnockoutSetup::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  // Every item is visited. The overs item is pressed whether or not it is highlighted, and a
  // highlighted row whose team is locked is skipped.
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    const int i = item->GetRole();
    if (i == OVERS_ITEM) {
      PressItem(item, x, y); // the arrows act wherever the pointer is
      continue;
    }
    if (!item->IsHighlighted()) continue;
    if (i >= ROW_1 && i < ROW_1 + 16 && !IsTeamUnlocked(KNOCKOUT_TEAMS[i - ROW_1])) continue;
    PressItem(item, x, y);
  }
  // Cleared after one pass, so OnSelect does nothing more until the latch is set again.
  m_bSelectLatch = 0;
}

void CMSWorldSeriesSetup::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  overs_on_arrival(FindButton(OVERS_ITEM));
  fe->SetLoadPending(0);
  // World Series starts with its first item highlighted. The knockout instead unhighlights all and
  // blanks any message, and World Cup does not refresh the status line on arrival.
  HighlightFirstItem();
  RefreshBadge();
  UpdateSelectionText();
}

void CMSKnockoutSetup::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  overs_on_arrival(FindButton(OVERS_ITEM));
  UnhighlightAll();
  RefreshBadge();
  UpdateSelectionText();
  fe->ShowMessage(0.0f, " ", 0);
}

void CMSWorldCupSetup::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  overs_on_arrival(FindButton(OVERS_ITEM));
  HighlightFirstItem();
  RefreshBadge();
  fe->SetLoadPending(0);
}

void CMSWorldSeriesSetup::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  if (fe->FadeOut()) return;
  // Once the fade is over, the ratings are sent with zeros, which clears the page's figures.
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
}

// ---- Test series set-up ----------------------------------------------------------------------------

namespace {

// The two lists differ only in which entry carries the '*' mark. Their order matches
// ts_setup_team_ids, so an option index is a position in that table.
constexpr char TS_LIST_1[] =
    "AUSTRALIA|BANGLADESH|ENGLAND|INDIA|NEW ZEALAND|*PAKISTAN|SOUTH AFRICA|SRI LANKA|"
    "WEST INDIES|ZIMBABWE|ALL STAR SQUAD|AT WEST INDIES|AT ENGLAND|AT NEW ZEALAND|"
    "AT SOUTH AFRICA|TARROWBY|";
constexpr char TS_LIST_2[] = "AUSTRALIA|BANGLADESH|ENGLAND|INDIA|NEW ZEALAND|PAKISTAN|SOUTH AFRICA|SRI LANKA|"
                             "*WEST INDIES|ZIMBABWE|ALL STAR SQUAD|AT WEST INDIES|AT ENGLAND|AT NEW ZEALAND|"
                             "AT SOUTH AFRICA|TARROWBY|";
// Indexed by team id modulo TEAM_COUNT. UpdateTeam shows the code for team 1 in both the HOST item
// and the TS_HOST_CODE block.
constexpr const char* TS_HOST_CODES[TEAM_COUNT] = {"AUS", "BAN", "ENG", "IND", "KEN", "NZL", "PAK",
                                                   "SAF", "SCO", "SRI", "WIN", "ZIM", "AUS", "ENG",
                                                   "AUS", "NZL", "SAF", "AUS", "WIN", "CAN"};
using T = CMSTestSeriesSetup;
// Each cover and each bar takes FE_BAR_PIECES consecutive roles, so piece s of the first cover is
// TS_COVER_1 + s.
enum TsSprite {
  TS_EMBLEM,
  TS_BADGE_1,
  TS_BADGE_2,
  TS_COVER_1, // the greyed bars over the fielding switches
  TS_COVER_2 = TS_COVER_1 + FE_BAR_PIECES,
  TS_BAR_1 = TS_COVER_2 + FE_BAR_PIECES, // and the bars behind them
  TS_BAR_2 = TS_BAR_1 + FE_BAR_PIECES,
  TS_ICON_1 = TS_BAR_2 + FE_BAR_PIECES, // copies of the pad icons, kept unseen
  TS_ICON_2,
};
enum TsBlock { TS_HOST_CODE };
enum TsNumber { TS_RANKING_1, TS_RANKING_2 };

// A team that is not in the table falls back to position 0, the first entry.
int list_position(const int team) {
  for (int i = 0; i < 16; ++i)
    if (ts_setup_team_ids[i] == team) return i;
  return 0;
}

// The controller icons stand 12 pixels higher than on the exhibition page,
// where the home and away labels push the team lists' arrows up, and answer
// over their top 20 pixels as there: the lists' arrows answer below them.
constexpr int TS_ICON_1_Y = 62;
constexpr int TS_ICON_2_Y = 108;

const MenuItemDef TS_BUTTONS[] = {
    fe_pad_icon(0, 293, TS_ICON_1_Y, 5, T::ICON_1),
    fe_pad_icon(1, 293, TS_ICON_2_Y, 5, T::ICON_2),
    {.options = TS_LIST_1,
     .x = 87,
     .y = 184,
     .width = 209,
     .height = 23,
     .type = ITEM_CYCLE_INSET_ARROWS,
     .font = 9,
     .labelColour = 2,
     .action = "TSChangeTeam1",
     .z = 3,
     .arrowRise = -30,
     .arrowInset = 40,
     .role = T::TEAM_1_LIST},
    {.options = TS_LIST_2,
     .x = 351,
     .y = 184,
     .width = 209,
     .height = 23,
     .type = ITEM_CYCLE_INSET_ARROWS,
     .font = 9,
     .labelColour = 2,
     .action = "TSChangeTeam2",
     .z = 3,
     .arrowRise = -30,
     .arrowInset = 40,
     .role = T::TEAM_2_LIST},
    fe_fielding_switch(102, 368, 1, "ToggleFieldingModeTs", T::FIELDING_1),
    {.options = " | |",
     .x = 600,
     .y = 670,
     .width = 40,
     .height = 8,
     .type = ITEM_CYCLE_CURSORS,
     .font = 4,
     .labelColour = 1,
     .action = "DefaultFunction",
     .z = 4,
     .role = T::HOST},
    fe_fielding_switch(434, 368, 1, "ToggleFieldingModeTs", T::FIELDING_2),
    {.options = "1|2|*3|4|5|",
     .x = 314,
     .y = 379,
     .width = 8,
     .height = 9,
     .type = ITEM_CYCLE_CURSORS,
     .font = 4,
     .labelColour = 1,
     .action = "DefaultFunction",
     .z = 3,
     .role = T::TESTS},
    {.texture = "feg\\wc_cont.tga",
     .x = 271,
     .y = 450,
     .width = 128,
     .height = 32,
     .font = 4,
     .labelColour = 2,
     .action = "ContinueToTestSeries",
     .z = 3,
     .role = T::CONTINUE},
    fe_back_button(T::BACK),
};

// The fielding bars and their covers stand at 364, four pixels above the switches.
constexpr auto TS_SPRITES = fe_rows<SpriteDef>(
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, TS_EMBLEM), FE_FRM1, FE_FRM2,
    fe_still("feg\\ts_title.tga", 52, 0, 256, 128, 2), fe_still("feg\\ts_left.tga", 64, 206, 256, 256, 2),
    fe_still("feg\\ts_right.tga", 320, 206, 256, 256, 2),
    fe_still("feg\\tb_aus.tga", 124, 40, 128, 128, 4, TS_BADGE_1),
    fe_still("feg\\tb_ban.tga", 378, 40, 128, 128, 4, TS_BADGE_2), fe_fielding_bar(76, 364, 6, TS_COVER_1),
    fe_fielding_bar(408, 364, 6, TS_COVER_2),
    fe_still("feg\\pn_ctrl1.tga", 293, TS_ICON_1_Y, 64, 64, 4, TS_ICON_1),
    fe_still("feg\\pn_ctrl2.tga", 293, TS_ICON_2_Y, 64, 64, 4, TS_ICON_2), FE_FRM3, FE_FRM3B,
    fe_fielding_bar(76, 364, 3, TS_BAR_1), fe_fielding_bar(408, 364, 3, TS_BAR_2),
    fe_still("feg\\home.tga", 164, 160, 64, 32, 5), fe_still("feg\\away.tga", 418, 160, 64, 32, 5));

} // namespace

// The covers are tinted grey with alpha 192 and the icon copies are set to opaque white. Update
// later decides by z which covers show.
void CMSTestSeriesSetup::Init() {
  static constexpr NumberDef NUMBERS[] = {
      {.rect = FERect(222, 308, 15, 12),
       .value = 0,
       .font = 4,
       .colourIndex = 2,
       .z = 5,
       .role = TS_RANKING_1},
      {.rect = FERect(398, 308, 15, 12),
       .value = 0,
       .font = 4,
       .colourIndex = 2,
       .z = 5,
       .role = TS_RANKING_2},
  };
  static constexpr TextBlockDef BLOCKS[] = {
      {.rect = {300, 700, 340, 708}, .text = " ", .font = 4, .colourIndex = 1, .z = 4, .role = TS_HOST_CODE}};
  fe_build_layout(*this,
                  {.buttons = TS_BUTTONS, .sprites = TS_SPRITES, .numbers = NUMBERS, .textBlocks = BLOCKS});
  fe_colour_emblem(FindSprite(TS_EMBLEM));
  for (int s = 0; s < FE_BAR_PIECES; ++s) {
    FindSprite(TS_COVER_1 + s)->SetColour(128, 128, 128, 192);
    FindSprite(TS_COVER_2 + s)->SetColour(128, 128, 128, 192);
  }
  for (const int s : {TS_ICON_1, TS_ICON_2}) FindSprite(s)->SetColour(255, 255, 255, 255);
}

void CMSTestSeriesSetup::UpdateTeam(const int side) {
  // The clamp keeps the index inside the 16 entries of ts_setup_team_ids.
  const int entry =
      std::clamp(FindButton(side == 0 ? TEAM_1_LIST : TEAM_2_LIST)->GetCyclableTextItem(), 0, 15);
  const int team = ts_setup_team_ids[entry];
  FindSprite(side == 0 ? TS_BADGE_1 : TS_BADGE_2)
      ->SetName(IsTeamUnlocked(team) ? team_badge(team) : team_locked_badge(team));
  // The team is written to both g.ts_teams and g.team1 or g.team2.
  g.ts_teams[side] = static_cast<uint8_t>(team);
  (side == 0 ? g.team1 : g.team2) = static_cast<uint8_t>(team);
  // The host code: team 1's country, carried in the hidden host item.
  char code[8];
  // The host code always follows team 1, so it is rebuilt even when side 1 changes. Example: team
  // id 1 gives TS_HOST_CODES[1].
  std::snprintf(code, sizeof code, "%s|", TS_HOST_CODES[g.ts_teams[0] % TEAM_COUNT]);
  FindButton(HOST)->SetOptions(code);
  FindButton(HOST)->SetCurrentOption(0);
  FindTextBlock(TS_HOST_CODE)->SetText(300, TS_HOST_CODES[g.ts_teams[0] % TEAM_COUNT]);
  if (!IsTeamUnlocked(team)) MenuMgr()->ShowMessage(HINT_SECONDS, team_unlock_hint(team), 0);
}

bool CMSTestSeriesSetup::BothTeamsUnlocked() {
  return IsTeamUnlocked(g.ts_teams[0]) && IsTeamUnlocked(g.ts_teams[1]);
}

void CMSTestSeriesSetup::RefreshIcons() {
  // Icon positions come from the pad sides scaled by 17/10 with integer division.
  fe_place_pad_icons(*this, ICON_1, ICON_2, g_tsPad1Side * 17 / 10, g_tsPad2Side * 17 / 10);
}

void CMSTestSeriesSetup::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  // The base update runs only in mouse mode. TransitionIn calls Update(0, 0, 0, 0) to refresh the
  // figures without it.
  if (mouseMode != 0) CMenuScreen::Update(x, y, mask, mouseMode);
  RefreshIcons();
  controllers_for_sides(g_tsPad1Side, g_tsPad2Side, g.team_controller);
  for (int side = 0; side < 2; ++side) {
    const int team = g.ts_teams[side] % TEAM_COUNT;
    const TeamFigures& figures = team_figures(team);
    CFENumber* const ranking = FindNumber(side == 0 ? TS_RANKING_1 : TS_RANKING_2);
    if (figures.ranking > 0)
      ranking->SetValue(figures.ranking);
    else
      ranking->SetText("n/a");
  }
  const TeamFigures& a = team_figures(g.ts_teams[0]);
  const TeamFigures& b = team_figures(g.ts_teams[1]);
  MenuMgr()->SetTeamRatings(1, a.ratings[0], a.ratings[1], a.ratings[2], b.ratings[0], b.ratings[1],
                            b.ratings[2], 1);
  // A side without a person shows its fielding switch greyed.
  const bool left_human = g_tsPad1Side == SIDE_LEFT || g_tsPad2Side == SIDE_LEFT;
  const bool right_human = g_tsPad1Side == SIDE_RIGHT || g_tsPad2Side == SIDE_RIGHT;
  for (int s = 0; s < FE_BAR_PIECES; ++s) {
    FindSprite(TS_COVER_1 + s)->SetZ(left_human ? 0 : 6);
    FindSprite(TS_COVER_2 + s)->SetZ(right_human ? 0 : 6);
  }
  // Every frame the middle piece of each cover and each bar is given FE_FIELDING_BAR_SCALE.
  for (const int bar : {TS_COVER_1, TS_COVER_2, TS_BAR_1, TS_BAR_2})
    FindSprite(bar + FE_BAR_MIDDLE)->SetScale(FE_FIELDING_BAR_SCALE, 1.0f);
}

void CMSTestSeriesSetup::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  const bool left_human = g_tsPad1Side == SIDE_LEFT || g_tsPad2Side == SIDE_LEFT;
  const bool right_human = g_tsPad1Side == SIDE_RIGHT || g_tsPad2Side == SIDE_RIGHT;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    const int i = item->GetRole();
    if (i == FIELDING_1 && !left_human) continue;
    // The second fielding switch needs a person on the right and both teams unlocked. Continue
    // needs both teams unlocked whoever plays.
    if (i == FIELDING_2 && !(right_human && BothTeamsUnlocked())) continue;
    if (i == CONTINUE && !BothTeamsUnlocked()) continue;
    PressItem(item, x, y);
    if (i == ICON_1 || i == ICON_2) {
      const int direction = item->GetLastDirection();
      // A negative direction means no step. Otherwise the pad's side moves, and step_side is also
      // given the other pad's side.
      if (direction >= 0)
        step_side(i == ICON_1 ? &g_tsPad1Side : &g_tsPad2Side, i == ICON_1 ? g_tsPad2Side : g_tsPad1Side,
                  direction);
    }
    // The team is read back after the press has moved the list's option.
    if (i == TEAM_1_LIST || i == TEAM_2_LIST) UpdateTeam(i == TEAM_1_LIST ? 0 : 1);
  }
  m_bSelectLatch = 0;
}

void CMSTestSeriesSetup::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  // The lists are set from g.ts_teams first, because UpdateTeam reads the team back from them.
  FindButton(TEAM_1_LIST)->SetCurrentOption(list_position(g.ts_teams[0]));
  FindButton(TEAM_2_LIST)->SetCurrentOption(list_position(g.ts_teams[1]));
  UpdateTeam(0);
  UpdateTeam(1);
  const MatchOptions& options = theGAME()->options;
  FindButton(FIELDING_1)->SetCurrentOption(options.manual_fielding[0] != 0 ? 1 : 0);
  FindButton(FIELDING_2)->SetCurrentOption(options.manual_fielding[1] != 0 ? 1 : 0);
  // Each arrival starts both pads centred and both teams under CPU control, whatever was chosen
  // before.
  g_tsPad1Side = g_tsPad2Side = SIDE_CENTRE;
  g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
  UnhighlightAll();
  RefreshIcons();
  // Refreshes the rankings, ratings and covers for the new teams before fe_show_pad_kinds runs and
  // the load flag is cleared.
  Update(0, 0, 0, 0);
  fe_show_pad_kinds(*this, ICON_1, ICON_2);
  fe->SetLoadPending(0);
}

void CMSTestSeriesSetup::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  if (fe->FadeOut()) return;
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
  // Once the fade is over, the ratings and any unlock hint left on screen are both cleared.
  fe->ShowMessage(0.0f, " ", 0);
}
