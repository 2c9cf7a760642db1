/*
 * Fills a twenty-row table with one team's career figures, in a batting or a bowling view chosen
 * by two buttons, with a team cycle item and a back button. Init lays out the sprites, one name
 * block per row and a ROWS×COLUMNS grid of number elements whose roles come from NumberAt. On a
 * pending load, TransitionIn zeroes g_statisticsTeam, rebuilds the team item's options for the
 * competition mode and calls BuildStats. OnSelect sets m_bBowling from the chosen button and calls
 * BuildStats again, which reads the team item's text back into a team id and writes each row
 * through ColumnText. Update restacks the bowling heading from m_bBowling every frame.
 */
#include "frontend/screens/statistics.h"

#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/teams.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// These caps keep a figure inside its narrow column: 1500 runs over a single dismissal shows 999.
constexpr int AVERAGE_SHOWN_MAX = 999;
constexpr int SCORE_SHOWN_MAX = 999;
// BuildStats reuses these when it sets and abbreviates names, so they must match the name blocks
// built below.
constexpr int NAME_X = 88;
constexpr int NAME_WIDTH = 102;
// Update puts the bowling heading at this z in the bowling view and at 0 in the batting view.
constexpr int HEADING_RAISED_Z = 2;

// The first entry carries the BOWLING_HEADING role that Update restacks, and the cn_bg entry
// carries EMBLEM, which Init colours.
const SpriteDef SPRITES[] = {
    fe_still("feg\\st_bwlg1.tga", 191, 124, 256, 32, 0, CMSStatistics::BOWLING_HEADING),
    fe_still("feg\\st_bwlg2.tga", 447, 124, 64, 32, 0),
    fe_still("feg\\st_batg1.tga", 74, 120, 256, 256, 1),
    fe_still("feg\\st_batg2.tga", 74, 376, 256, 128, 1),
    fe_still("feg\\st_batg3.tga", 330, 120, 256, 256, 1),
    fe_still("feg\\st_batg4.tga", 330, 376, 256, 128, 1),
    fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, CMSStatistics::EMBLEM),
    FE_FRM1,
    FE_FRM2,
    fe_still("feg\\st_title.tga", 52, 0, 256, 128, 2),
    FE_FRM3,
    FE_FRM3B,
};

// Rows are 14 pixels apart from y 160, so row 3 sits at y 202, and each block's role NAME_1 + r
// lets BuildStats find row r.
const auto BLOCKS = [] {
  std::array<TextBlockDef, CMSStatistics::ROWS> blocks{};
  for (int r = 0; r < CMSStatistics::ROWS; ++r)
    blocks[r] = TextBlockDef{.rect = FERect(NAME_X, 160 + 14 * r, NAME_WIDTH, 14),
                             .text = "Name",
                             .font = FONT_DEFAULT,
                             .colourIndex = 1,
                             .z = 3,
                             .role = CMSStatistics::NAME_1 + r};
  return blocks;
}();

// The fourth column is wider because it holds a highest score such as "150*" or best figures such
// as "45/5".
constexpr int COLUMN_X[CMSStatistics::COLUMNS] = {191, 221, 251, 281, 329, 366, 396, 426, 456};
constexpr int COLUMN_WIDTH[CMSStatistics::COLUMNS] = {29, 29, 29, 47, 36, 29, 29, 29, 30};

// Each number is stored at, and given the role, NumberAt(r, c) = r*9 + c, so row 2 column 4 is
// index 22; numbers sit one pixel below their row's name.
const auto NUMBERS = [] {
  std::array<NumberDef, CMSStatistics::ROWS * CMSStatistics::COLUMNS> numbers{};
  for (int r = 0; r < CMSStatistics::ROWS; ++r)
    for (int c = 0; c < CMSStatistics::COLUMNS; ++c)
      numbers[CMSStatistics::NumberAt(r, c)] =
          NumberDef{.rect = FERect(COLUMN_X[c], 161 + 14 * r, COLUMN_WIDTH[c], 14),
                    .value = 0,
                    .font = FONT_DEFAULT,
                    .colourIndex = 7,
                    .z = 3,
                    .role = CMSStatistics::NumberAt(r, c)};
  return numbers;
}();

// The hit areas are narrower than the 128-pixel textures: the batting area ends at x 198, short of
// the bowling area at 206, so a click meets at most one of them.
const RECT BAT_HIT = FERect(100, 455, 98, 20);
const RECT BOWL_HIT = FERect(206, 455, 98, 20);

// The order matches the Item roles TEAM, BATTING, BOWLING, BACK; BuildTeamList replaces the team
// options for competition modes, and other modes keep this list.
const MenuItemDef BUTTONS[] = {
    {.options = "AUSTRALIA|BANGLADESH|ENGLAND|INDIA|KENYA|NEW ZEALAND|*PAKISTAN|SOUTH AFRICA|SCOTLAND|SRI "
                "LANKA|WEST INDIES|ZIMBABWE|",
     .x = 158,
     .y = 88,
     .width = 236,
     .height = 23,
     .type = ITEM_CYCLE_INSET_ARROWS,
     .font = FONT_TITLE,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 3,
     .role = CMSStatistics::TEAM},
    {.texture = "feg\\st_bat.tga",
     .x = 100,
     .y = 455,
     .width = 128,
     .height = 32,
     .font = FONT_DEFAULT,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 3,
     .hitRect = &BAT_HIT,
     .role = CMSStatistics::BATTING},
    {.texture = "feg\\st_bowl.tga",
     .x = 206,
     .y = 455,
     .width = 128,
     .height = 32,
     .font = FONT_DEFAULT,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 3,
     .hitRect = &BOWL_HIT,
     .role = CMSStatistics::BOWLING},
    fe_back_button(CMSStatistics::BACK),
};

// A whole-number average, or "n/a" without a divisor.
void average_text(const long long dividend, const long long divisor, char* const buffer,
                  const std::size_t size) {
  // A zero or negative divisor, such as no completed innings or no wickets, gives "n/a" instead of
  // a division by zero.
  if (divisor <= 0) {
    std::snprintf(buffer, size, "n/a");
    return;
  }
  // Integer division truncates before the cap: 457 runs over 9 dismissals shows 50.
  std::snprintf(buffer, size, "%lld", std::min<long long>(dividend / divisor, AVERAGE_SHOWN_MAX));
}

} // namespace

const char* CMSStatistics::TeamName(const int team) { return fe_team_text(team_name_dotted, team, "FUBAR"); }

// The comparison is exact; a null or unmatched text falls back to team 0, so BuildStats then shows
// team 0's rows.
int CMSStatistics::TeamOfName(const char* const name) {
  if (name == nullptr) return 0;
  for (int team = 0; team < TEAM_COUNT; ++team)
    if (std::strcmp(fe_team_name(team), name) == 0) return team;
  return 0;
}

// View 0 gives batting columns and any other view gives bowling columns; in both views any column
// past 7 gives catches.
void CMSStatistics::ColumnText(const int view, const int column, const PlayerCareerStats& s,
                               char* const buffer, const std::size_t size) {
  const auto number = [&](const long long value) { std::snprintf(buffer, size, "%lld", value); };
  if (view == 0) {
    switch (column) {
    case 0:
      return number(s.matches);
    case 1:
      return number(s.innings);
    case 2:
      return number(s.not_outs);
    case 3:
      // The low 15 bits hold the score, capped at 999, and the BEST_SCORE_NOT_OUT bit adds a star,
      // so a packed 150 with that bit shows "150*".
      std::snprintf(buffer, size, "%d%s", std::min(s.highest_score & 0x7FFF, SCORE_SHOWN_MAX),
                    (s.highest_score & BEST_SCORE_NOT_OUT) ? "*" : "");
      return;
    case 4:
      return number(s.runs);
    case 5:
      return number(s.fifties);
    case 6:
      return number(s.hundreds);
    case 7:
      // Dismissals are innings less not-outs, so 10 innings with 10 not-outs shows "n/a".
      return average_text(s.runs, s.innings - s.not_outs, buffer, size);
    default:
      return number(s.catches);
    }
  }
  switch (column) {
  case 0:
    // Only whole overs are shown: 59 balls show 9.
    return number(s.balls_bowled / 6);
  case 1:
    return number(s.runs_conceded);
  case 2:
    return number(s.wickets);
  case 3:
    std::snprintf(buffer, size, "%d/%d", s.best_bowling_runs, s.best_bowling_wickets);
    return;
  case 4:
    return number(s.five_wicket_innings);
  case 5:
    return number(s.ten_wicket_matches);
  case 6:
    // Column 6 is runs per wicket and column 7 is balls per wicket; both show "n/a" with no
    // wickets.
    return average_text(s.runs_conceded, s.wickets, buffer, size);
  case 7:
    return average_text(s.balls_bowled, s.wickets, buffer, size);
  default:
    return number(s.catches);
  }
}

void CMSStatistics::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES, .numbers = NUMBERS, .textBlocks = BLOCKS});
  fe_colour_emblem(FindSprite(EMBLEM));
  // The view starts as batting, so the first build after arrival shows batting figures.
  m_bBowling = 0;
}

void CMSStatistics::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  if (CFESprite* const heading = FindSprite(BOWLING_HEADING))
    heading->SetZ(m_bBowling ? HEADING_RAISED_Z : 0);
}

void CMSStatistics::OnSelect(const int x, const int y) {
  // The latch gates the handling and is cleared at the end, so a later call does nothing until the
  // latch is set again.
  if (!m_bSelectLatch) return;
  CMenuScreen::OnSelect(x, y);
  const CMenuItem* const item = GetHighlightedItem();
  // With no highlighted item the role is FE_NO_ROLE, which matches no branch, but the latch is
  // still cleared.
  const int role = item != nullptr ? item->GetRole() : FE_NO_ROLE;
  if (role == TEAM) {
    BuildStats();
  } else if (role == BATTING) {
    m_bBowling = 0;
    BuildStats();
  } else if (role == BOWLING) {
    m_bBowling = 1;
    BuildStats();
  }
  m_bSelectLatch = 0;
}

void CMSStatistics::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Without a pending load the team, options and view stay as they were left.
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  g_statisticsTeam = 0;
  // This must run before BuildStats, because BuildStats reads the team from the item's current
  // text, which BuildTeamList resets to option 0.
  BuildTeamList();
  BuildStats();
  UnhighlightAll();
}

// The competition's own teams; other modes keep the list the item has.
void CMSStatistics::BuildTeamList() {
  std::vector<int> teams;
  switch (g.tmnt_mode) {
  case TMNT_TESTSERIES:
    teams = {g.team1, g.team2};
    break;
  case TMNT_KNOCKOUT:
    teams.assign(std::begin(g.knockout_quarter_finalists), std::end(g.knockout_quarter_finalists));
    break;
  case TMNT_WORLDCUP:
    for (int team = 0; team < 12; ++team) teams.push_back(team);
    break;
  case TMNT_WORLDSERIES:
    // This takes the first group_size qualifiers, bounded by sizeof g.qualifiers.
    teams.assign(g.qualifiers, g.qualifiers + std::min<std::size_t>(g.group_size, sizeof g.qualifiers));
    break;
  case TMNT_SHARJAH:
    for (const SharjahRow& row : g.sharjah_table) teams.push_back(row.team);
    break;
  default:
    return;
  }
  std::string options;
  // Each name ends with '|', the separator used by the item's option string, as in the default
  // list.
  for (const int team : teams) options += std::string(TeamName(team)) + "|";
  if (CMenuItem* const item = FindButton(TEAM)) {
    item->SetOptions(options.c_str());
    item->SetCurrentOption(0);
  }
}

void CMSStatistics::BuildStats() {
  const CMenuItem* const item = FindButton(TEAM);
  // The team comes from the item's shown text rather than an index, so that text must be a name
  // TeamOfName recognises, or team 0 is shown.
  m_iTeam = TeamOfName(item != nullptr ? const_cast<CMenuItem*>(item)->GetButtonText() : nullptr);
  const int view = m_bBowling ? 1 : 0;
  char text[32];
  // When SQUAD_SIZE is smaller than ROWS, the rows past the squad keep whatever text they held.
  for (int p = 0; p < ROWS && p < SQUAD_SIZE; ++p) {
    if (CFETextBlock* const name = FindTextBlock(NAME_1 + p)) {
      const char* const field = team_table[m_iTeam].players[p].name;
      // The stored name need not be null-terminated: strnlen bounds it by the field size, and
      // snprintf cuts it to 31 characters.
      std::snprintf(text, sizeof text, "%.*s",
                    static_cast<int>(::strnlen(field, sizeof team_table[0].players[0].name)), field);
      name->SetText(NAME_X, text);
      // A name wider than the column is shortened to fit NAME_WIDTH from the same left edge.
      if (name->GetTextWidth() > NAME_WIDTH) name->AbbreviateName(NAME_X, NAME_WIDTH);
    }
    for (int c = 0; c < COLUMNS; ++c) {
      CFENumber* const number = FindNumber(NumberAt(p, c));
      if (number == nullptr) continue;
      ColumnText(view, c, player_stats[m_iTeam][p], text, sizeof text);
      number->SetText(text);
    }
  }
  // The alignment is reapplied to every number element after each rebuild.
  for (int i = 0; i < GetNumberCount(); ++i) GetNumber(i)->SetAlignment(2);
}
