// The event pages between matches: the knockout bracket, the Sharjah table,
// the Test series, and the group tables of the World Cup and World Series.
#include "frontend/competitions/competition_layout.h"
#include "frontend/competitions/competitions.h"

#include "frontend/fe_actions.h"
#include "frontend/menu_manager.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int NAME_FONT = 4;
constexpr int BADGE_Z = 5;

// The two badges of the next fixture; a team outside 0..19 leaves a badge as it was.
void set_fixture_badges(CMenuScreen& page, const int first_sprite) {
  const int fixture = std::min<int>(g.match, FIXTURES_MAX - 1);
  for (int side = 0; side < 2; ++side) {
    const int team = g.fixture_teams[fixture][side];
    if (team < TEAM_COUNT) page.GetSprite(first_sprite + side)->SetName(team_badge(team));
  }
}

bool next_match_exists() {
  const int fixture = std::min<int>(g.match, FIXTURES_MAX - 1);
  return g.match < g.fixture_count && g.fixture_teams[fixture][0] != g.fixture_teams[fixture][1];
}

void set_text(CMenuScreen& page, const int index, const char* const text) {
  if (CFEText* const element = page.GetText(index)) element->SetText(element->GetHomeRect().left, text);
}

std::vector<SpriteDef> frame_with(const char* const title, const int badges_x, const int badges_y) {
  std::vector<SpriteDef> sprites(FRAME_SPRITES, FRAME_SPRITES + FRAME_SPRITE_COUNT);
  sprites.push_back(fe_still(title, 52, 0, 256, 128, 2));
  sprites.push_back(fe_still("feg\\nextmtc1.tga", badges_x, badges_y, 256, 128, BADGE_Z));
  sprites.push_back(fe_still("feg\\nextmtc2.tga", badges_x + 256, badges_y, 64, 128, BADGE_Z));
  sprites.push_back(fe_still("feg\\tb_aus.tga", badges_x + 2, badges_y + 40, 128, 128, BADGE_Z));
  sprites.push_back(fe_still("feg\\tb_ban.tga", badges_x + 162, badges_y + 40, 128, 128, BADGE_Z));
  return sprites;
}
constexpr int BADGE_SPRITE = FRAME_SPRITE_COUNT + 3; // the first badge of frame_with
constexpr int PANEL_SPRITE = FRAME_SPRITE_COUNT + 1;

// Shows or hides the next-match panel, its badges and the venue text.
void show_next_match(CMenuScreen& page, const bool shown, const int venue_text) {
  for (int s = PANEL_SPRITE; s < PANEL_SPRITE + 4; ++s)
    page.GetSprite(s)->SetOffset(shown ? 0 : FE_HIDE_OFFSET, 0);
  if (CFEText* const venue = page.GetText(venue_text)) venue->SetOffset(shown ? 0 : FE_HIDE_OFFSET, 0);
}

void show_venue(CMenuScreen& page, const int venue_text) {
  char text[64] = " ";
  const int fixture = std::min<int>(g.match, FIXTURES_MAX - 1);
  if (next_match_exists() && g.fixture_ground[fixture] < GROUND_COUNT)
    std::snprintf(text, sizeof text, "at %s", ground_name[g.fixture_ground[fixture]]);
  set_text(page, venue_text, text);
}

void build(CMenuScreen& page, const std::vector<MenuItemDef>& buttons, const std::vector<TextDef>& texts,
           const std::vector<SpriteDef>& sprites, const std::vector<NumberDef>& numbers) {
  fe_build_layout(page, {.buttons = buttons, .texts = texts, .sprites = sprites, .numbers = numbers});
  fe_colour_emblem(page.GetSprite(0));
}

} // namespace

// ---- Knockout bracket ------------------------------------------------------------------------------

namespace {
enum KnockoutText { KO_QUARTER = 0, KO_SEMI = 8, KO_FINALIST = 12, KO_CHAMPION = 14, KO_VENUE = 15 };
}

void CMSKnockout::Init() {
  std::vector<TextDef> texts;
  for (int i = 0; i < 8; ++i)
    texts.push_back({.rect = FERect(40, 150 + 28 * i, 120, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  for (int i = 0; i < 4; ++i)
    texts.push_back(
        {.rect = FERect(170, 164 + 56 * i, 120, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  for (int i = 0; i < 2; ++i)
    texts.push_back(
        {.rect = FERect(300, 192 + 112 * i, 120, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  texts.push_back({.rect = FERect(300, 262, 120, 16), .font = NAME_FONT, .colourIndex = 2, .z = 6});
  texts.push_back({.rect = FERect(340, 132, 200, 12), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  auto sprites = frame_with("feg\\ko_title.tga", 300, 40);
  sprites.push_back(fe_still("feg\\ko_brckt.tga", 30, 140, 256, 256, 3));
  const std::vector<MenuItemDef> buttons = {
      event_button("feg\\ts_nxtmh.tga", 490, 200, "PlayNextMatch"),
      event_button("feg\\ts_scrcd.tga", 490, 234, "GoToScoreCard"),
      event_button("feg\\ts_stats.tga", 490, 268, "GoToStatistics"),
      event_button("feg\\gm_recrd.tga", 490, 302, "GoToRecords"),
      event_button("feg\\zfixtres.tga", 490, 336, "GoToFixtures"),
      event_button("feg\\ts_savgm.tga", 490, 370, "GoToSaveGame"),
      event_button("feg\\sq_quit.tga", 522, 420, "Quit"),
  };
  build(*this, buttons, texts, sprites, {});
}

void CMSKnockout::Refresh() {
  const auto name = [](const uint8_t team) { return team < TEAM_COUNT ? team_name_short[team] : " "; };
  for (int i = 0; i < 8; ++i) set_text(*this, KO_QUARTER + i, name(g.knockout_quarter_finalists[i]));
  for (int i = 0; i < 4; ++i) set_text(*this, KO_SEMI + i, name(g.knockout_semi_finalists[i]));
  for (int i = 0; i < 2; ++i) set_text(*this, KO_FINALIST + i, name(g.knockout_finalists[i]));
  set_text(*this, KO_CHAMPION, g.tmnt_stage == KO_FINAL && g.match > 0 ? name(g.fixture_winner[0]) : " ");
  set_fixture_badges(*this, BADGE_SPRITE);
  show_venue(*this, KO_VENUE);
  show_next_match(*this, next_match_exists(), KO_VENUE);
}

const char* CMSKnockout::NextPage() { return g.tmnt_stage > KO_FINAL ? "KNOCKOUTWINNER" : nullptr; }
bool CMSKnockout::Refused(const int item) {
  return item == 1 || (g.tmnt_stage == KO_QUARTER_FINALS && (item == 2 || item == 3));
}

// ---- Sharjah table -------------------------------------------------------------------------------

namespace {
enum SharjahText { SH_ROW = 0, SH_FIXTURE = 4, SH_VENUE = 10 };
}

void CMSSharjah::Init() {
  std::vector<TextDef> texts;
  std::vector<NumberDef> numbers;
  for (int r = 0; r < 4; ++r) {
    texts.push_back({.rect = FERect(80, 180 + 20 * r, 60, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
    for (int c = 0; c < 4; ++c)
      numbers.push_back({.rect = FERect(160 + 40 * c, 180 + 20 * r, 30, 16),
                         .value = 0,
                         .font = 4,
                         .colourIndex = 7,
                         .z = 6});
  }
  for (int f = 0; f < 6; ++f)
    texts.push_back({.rect = FERect(80, 290 + 18 * f, 330, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  texts.push_back({.rect = FERect(340, 132, 200, 12), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  const auto sprites = frame_with("feg\\sh_title.tga", 300, 20);
  const std::vector<MenuItemDef> buttons = {
      event_button("feg\\ts_nxtmh.tga", 490, 234, "PlayNextMatch"),
      event_button("feg\\ts_scrcd.tga", 490, 268, "GoToScoreCard"),
      event_button("feg\\ts_stats.tga", 490, 302, "GoToStatistics"),
      event_button("feg\\gm_recrd.tga", 490, 336, "GoToRecords"),
      event_button("feg\\ts_savgm.tga", 490, 370, "GoToSaveGame"),
      event_button("feg\\sq_quit.tga", 522, 420, "Quit"),
  };
  build(*this, buttons, texts, sprites, numbers);
}

void CMSSharjah::Refresh() {
  // The table in the order of its rows' wins, ties in row order.
  int order[4] = {0, 1, 2, 3};
  for (int i = 1; i < 4; ++i)
    for (int j = i; j > 0 && g.sharjah_table[order[j]].won > g.sharjah_table[order[j - 1]].won; --j)
      std::swap(order[j], order[j - 1]);
  for (int r = 0; r < 4; ++r) {
    const SharjahRow& row = g.sharjah_table[order[r]];
    set_text(*this, SH_ROW + r, row.team < TEAM_COUNT ? team_code[row.team] : " ");
    const int values[4] = {row.won + row.lost, row.won, row.lost, 2 * row.won};
    for (int c = 0; c < 4; ++c) GetNumber(4 * r + c)->SetValue(values[c]);
  }
  char line[96];
  for (int f = 0; f < 6; ++f) {
    if (g.tmnt_stage == SH_TABLE)
      FixtureLine(line, sizeof line, f, team_name_mixed, false);
    else
      std::snprintf(line, sizeof line, " ");
    set_text(*this, SH_FIXTURE + f, line);
  }
  set_fixture_badges(*this, BADGE_SPRITE);
  show_venue(*this, SH_VENUE);
  show_next_match(*this, next_match_exists(), SH_VENUE);
}

const char* CMSSharjah::NextPage() { return g.tmnt_stage != SH_TABLE ? "SHARJAHFINAL" : nullptr; }
bool CMSSharjah::Refused(const int item) { return item == 1 || item == 2; }

// ---- Test series --------------------------------------------------------------------------------

namespace {
enum TestSeriesText { TS_NAME_1, TS_NAME_2, TS_LINE_1 };
uint8_t g_tsSeriesLevel = 0; // the sides were level at the last refresh

// One side's two innings of a Test: "345, 210-5 dec".
void FormatTestInnings(char* const buffer, const std::size_t size, const int runs1, const int runs2,
                       const int wickets1, const int wickets2, const int declared1, const int declared2) {
  FormatScoreText(buffer, size, runs1, runs2, wickets1, wickets2, declared1, declared2);
}

int series_leader_over_all() {
  int count = 0;
  const int n = std::clamp<int>(g.num_tests, 0, FIXTURES_MAX);
  for (int i = 0; i < n; ++i) {
    if (g.fixture_winner[i] == g.team1) --count;
    if (g.fixture_winner[i] == g.team2) ++count;
  }
  return count < 0 ? g.team1 : count > 0 ? g.team2 : -1;
}
} // namespace

void CMSTestSeries::Init() {
  std::vector<TextDef> texts = {
      {.rect = FERect(87, 190, 212, 24), .font = 9, .colourIndex = 2, .z = 4},
      {.rect = FERect(345, 190, 212, 24), .font = 9, .colourIndex = 2, .z = 4},
  };
  for (int i = 0; i < 5; ++i)
    texts.push_back(
        {.rect = FERect(224, 268 + 22 * i, 360, 16), .font = NAME_FONT, .colourIndex = 1, .z = 4});
  std::vector<SpriteDef> sprites(FRAME_SPRITES, FRAME_SPRITES + FRAME_SPRITE_COUNT);
  sprites.push_back(fe_still("feg\\ts_title.tga", 52, 0, 256, 128, 2));
  sprites.push_back(fe_still("feg\\ts_scr1.tga", 214, 256, 256, 256, 1));
  sprites.push_back(fe_still("feg\\ts_scr2.tga", 470, 256, 128, 256, 1));
  sprites.push_back(fe_still("feg\\ts_v.tga", 287, 102, 64, 64, 3));
  sprites.push_back(fe_still("feg\\tb_aus.tga", 124, 60, 128, 128, 4));
  sprites.push_back(fe_still("feg\\tb_ban.tga", 378, 60, 128, 128, 4));
  const std::vector<MenuItemDef> buttons = {
      event_button("feg\\ts_nxtmh.tga", 40, 270, "PlayNextMatch"),
      event_button("feg\\ts_scrcd.tga", 40, 304, "GoToTSScoreCard"),
      event_button("feg\\ts_stats.tga", 40, 338, "GoToStatistics"),
      event_button("feg\\ts_savgm.tga", 40, 372, "GoToSaveGame"),
      event_button("feg\\sq_quit.tga", 72, 420, "Quit"),
  };
  build(*this, buttons, texts, sprites, {});
}

void CMSTestSeries::Refresh() {
  GetButton(0)->SetTextureName(g.tmnt_stage == TS_OVER ? "feg\\wc_cont.tga" : "feg\\ts_nxtmh.tga");
  for (int side = 0; side < 2; ++side) {
    const int team = g.ts_teams[side];
    CFEText* const name = GetText(TS_NAME_1 + side);
    name->SetText(87, team < TEAM_COUNT ? team_name_caps[team] : " ");
    name->Centre();
    const int badge_team = side == 0 ? g.team1 : g.team2;
    if (badge_team < TEAM_COUNT) GetSprite(FRAME_SPRITE_COUNT + 4 + side)->SetName(team_badge(badge_team));
  }
  char lines[5][128];
  for (auto& line : lines) std::snprintf(line, sizeof line, " ");
  const int w1 = tests_won(g.team1);
  const int w2 = tests_won(g.team2);
  if (g.match == 0) {
    if (g.match_finished == 0) {
      std::snprintf(lines[0], sizeof lines[0], "1st TEST at %s",
                    g.fixture_ground[0] < GROUND_COUNT ? ground_name[g.fixture_ground[0]] : "");
    } else {
      const int leader = series_leader_over_all();
      g_tsSeriesLevel = leader < 0;
      if (leader == g.team1)
        std::snprintf(lines[0], sizeof lines[0], "%s won the series %d-%d", team_code[g.team1 % TEAM_COUNT],
                      w1, w2);
      else if (leader == g.team2)
        std::snprintf(lines[0], sizeof lines[0], "%s won the series %d-%d", team_code[g.team2 % TEAM_COUNT],
                      w2, w1);
      else
        std::snprintf(lines[0], sizeof lines[0], "The Series was drawn %d-%d", w1, w2);
    }
  } else {
    if (g.match > g.num_tests) g.match = g.num_tests;
    static const char* const ORDINAL[] = {"1st", "2nd", "3rd", "4th", "5th"};
    const int n = g.match;
    if (n >= 1 && n <= 5 && g.fixture_ground[n - 1] < GROUND_COUNT)
      std::snprintf(lines[0], sizeof lines[0], "%s TEST at %s", ORDINAL[n - 1],
                    ground_name[g.fixture_ground[n - 1]]);
    const int a = g.bat_first != 0 ? g.team2 : g.team1;
    const int b = a == g.team1 ? g.team2 : g.team1;
    const int a2 = g.follow_on ? 3 : 2;
    const int b2 = g.follow_on ? 2 : 3;
    char innings[64];
    FormatTestInnings(innings, sizeof innings, g.game_score[0], g.game_score[a2], g.game_wickets[0],
                      g.game_wickets[a2], g.declared[0], g.declared[a2]);
    std::snprintf(lines[1], sizeof lines[1], "%s %s", team_code[a % TEAM_COUNT], innings);
    FormatTestInnings(innings, sizeof innings, g.game_score[1], g.game_score[b2], g.game_wickets[1],
                      g.game_wickets[b2], g.declared[1], g.declared[b2]);
    std::snprintf(lines[2], sizeof lines[2], "%s %s", team_code[b % TEAM_COUNT], innings);
    build_result_text(lines[3], sizeof lines[3], a % TEAM_COUNT, b % TEAM_COUNT, g.game_score, g.game_wickets,
                      g.follow_on, g.early_score);
    const int leader = test_series_leader();
    g_tsSeriesLevel = leader < 0;
    if (leader == g.team1)
      std::snprintf(lines[4], sizeof lines[4], "%s leads the series %d-%d", team_code[g.team1 % TEAM_COUNT],
                    w1, w2);
    else if (leader == g.team2)
      std::snprintf(lines[4], sizeof lines[4], "%s leads the series %d-%d", team_code[g.team2 % TEAM_COUNT],
                    w2, w1);
    else
      std::snprintf(lines[4], sizeof lines[4], "The Series is tied %d-%d", w1, w2);
  }
  for (int i = 0; i < 5; ++i) {
    CFEText* const line = GetText(TS_LINE_1 + i);
    line->SetText(std::strcmp(lines[i], " ") == 0 ? 264 : 312, lines[i]);
  }
}

bool CMSTestSeries::Refused(const int item) { return item == 1 || item == 2; }

void CMSTestSeries::OnSelect(int, int) {
  if (!m_bSelectLatch) return;
  for (int i = 0; i < GetButtonCount(); ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    if (i == 4) {
      MenuMgr()->ShowDialog("", FE_DIALOG_KIND_ITEM, nullptr);
    } else if (i == 0 && g.tmnt_stage == TS_OVER) {
      if (g_tsSeriesLevel)
        GoToMainMenu();
      else
        MenuMgr()->GoToScreen("TESTSERIESWINNER", 0);
    } else if (!(Refused(i) && g.match == 0)) {
      PressItem(item, 0, 0);
    }
  }
  m_bSelectLatch = 0;
  m_bRefresh = 1;
}

// ---- Group tables ------------------------------------------------------------------------------------

// Texts of a table page: the rows' team codes, then the two last-match
// lines, the venue, and one line per fixture (the Super Six only).
enum TableLine { TABLE_SCORE_LINE, TABLE_RESULT_LINE, TABLE_VENUE, TABLE_FIXTURE };

CMSTablePage::CMSTablePage(const char* const title, const int stage, const char* const next, const int rows,
                           const int refused)
    : m_szTitle(title), m_iStage(stage), m_szNext(next), m_iRows(rows), m_iRefused(refused) {}

void CMSTablePage::Init() {
  std::vector<TextDef> texts;
  std::vector<NumberDef> numbers;
  // Two tables side by side on the World Cup group page.
  const int tables = m_iRows == 12 ? 2 : 1;
  const int per_table = m_iRows / tables;
  for (int r = 0; r < m_iRows; ++r) {
    const int x = 40 + 230 * (r / per_table);
    const int y = 180 + 18 * (r % per_table);
    texts.push_back({.rect = FERect(x, y, 50, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
    for (int c = 0; c < 4; ++c)
      numbers.push_back(
          {.rect = FERect(x + 60 + 36 * c, y, 30, 16), .value = 0, .font = 4, .colourIndex = 7, .z = 6});
  }
  texts.push_back({.rect = FERect(40, 300, 420, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  texts.push_back({.rect = FERect(40, 318, 420, 16), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  texts.push_back({.rect = FERect(340, 132, 200, 12), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  if (m_iStage == WC_SUPER_SIX)
    for (int f = 0; f < 9; ++f)
      texts.push_back(
          {.rect = FERect(40, 340 + 14 * f, 420, 12), .font = NAME_FONT, .colourIndex = 1, .z = 6});
  const auto sprites = frame_with(m_szTitle, 300, 20);
  std::vector<MenuItemDef> buttons = {
      event_button("feg\\ts_nxtmh.tga", 490, 234, "PlayNextMatch"),
      event_button("feg\\ts_scrcd.tga", 490, 268, "GoToScoreCard"),
      event_button("feg\\ts_stats.tga", 490, 302, "GoToStatistics"),
      event_button("feg\\gm_recrd.tga", 490, 336, "GoToRecords"),
  };
  if (m_iStage != WC_SUPER_SIX)
    buttons.push_back(event_button("feg\\zfixtres.tga", 490, 370, "GoToFixtures"));
  buttons.push_back(event_button("feg\\ts_savgm.tga", 490, 404, "GoToSaveGame"));
  buttons.push_back(event_button("feg\\sq_quit.tga", 522, 440, "Quit"));
  build(*this, buttons, texts, sprites, numbers);
}

void CMSTablePage::Refresh() {
  const int offset = m_iRows; // the lines follow the rows
  const int groups = m_iRows == 12 ? 2 : 1;
  for (int group = 0; group < groups; ++group) {
    const int n = build_group_standings(group);
    const int per_group = m_iRows / groups;
    for (int r = 0; r < per_group; ++r) {
      const int row = group * per_group + r;
      const bool shown = r < n && standings_order[r] < TEAM_COUNT;
      const int team = shown ? standings_order[r] : 0;
      set_text(*this, row, shown ? team_code[team] : " ");
      const int values[4] = {standings_played[team], standings_won[team],
                             standings_played[team] - standings_won[team], standings_points[team]};
      for (int c = 0; c < 4; ++c) {
        if (shown)
          GetNumber(4 * row + c)->SetValue(values[c]);
        else
          GetNumber(4 * row + c)->SetText(" ");
      }
    }
  }
  char score[96];
  char result[128];
  LastMatchLines(score, sizeof score, result, sizeof result);
  set_text(*this, TABLE_SCORE_LINE + offset, score);
  set_text(*this, TABLE_RESULT_LINE + offset, result);
  if (m_iStage == WC_SUPER_SIX) {
    char line[96];
    for (int f = 0; f < 9; ++f) {
      FixtureLine(line, sizeof line, f, team_name_short_mixed, true);
      set_text(*this, TABLE_FIXTURE + offset + f, line);
    }
  }
  set_fixture_badges(*this, BADGE_SPRITE);
  show_venue(*this, TABLE_VENUE + offset);
  show_next_match(*this, next_match_exists(), TABLE_VENUE + offset);
}

const char* CMSTablePage::NextPage() { return g.tmnt_stage != m_iStage ? m_szNext : nullptr; }
bool CMSTablePage::Refused(const int item) { return item >= 1 && item <= m_iRefused; }
