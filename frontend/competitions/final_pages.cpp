// The finals pages (World Cup semi-finals and final, the World Series
// finals, the Sharjah final) and the five winner pages.
#include "frontend/competitions/competition_layout.h"
#include "frontend/competitions/competitions.h"

#include "frontend/drawing.h"
#include "frontend/menu_manager.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <cstdio>
#include <vector>

namespace {

enum FinalText { NAME_1, NAME_2, NAME_3, NAME_4, VENUE, LINE_1, LINE_2 };
constexpr int BADGE = FRAME_SPRITE_COUNT + 1;

void set_text(CMenuScreen& page, const int index, const char* const text, const bool centre) {
  CFEText* const element = page.GetText(index);
  if (element == nullptr) return;
  element->SetText(element->GetHomeRect().left, text);
  if (centre) element->Centre();
}

// The series line of the World Series finals: "Series tied 1-1",
// "Australia leads 1-0".
void series_line(char* const buffer, const std::size_t size) {
  int lead = 0;
  int played = 0;
  for (int f = 0; f < 3; ++f) {
    if (g.fixture_winner[f] == TEAM_NONE) continue;
    ++played;
    if (g.fixture_winner[f] == g.team1) ++lead;
    if (g.fixture_winner[f] == g.team2) --lead;
  }
  if (lead == 0)
    std::snprintf(buffer, size, "Series tied %s", g.match != 0 ? "1-1" : "0-0");
  else if (lead > 0)
    std::snprintf(buffer, size, "%s leads %d-%d", team_name_mixed[g.team1 % TEAM_COUNT], lead, played - lead);
  else
    std::snprintf(buffer, size, "%s leads %d-%d", team_name_mixed[g.team2 % TEAM_COUNT], -lead,
                  played + lead);
}

} // namespace

CMSFinalPage::CMSFinalPage(const int mode, const int stage, const char* const title, const char* const winner)
    : m_iMode(mode), m_iStage(stage), m_szTitle(title), m_szWinner(winner) {}

void CMSFinalPage::Init() {
  std::vector<SpriteDef> sprites(FRAME_SPRITES, FRAME_SPRITES + FRAME_SPRITE_COUNT);
  sprites.push_back(fe_still(m_szTitle, 52, 0, 256, 128, 2));
  const bool semis = m_iStage == WC_SEMI_FINALS && m_iMode == TMNT_WORLDCUP;
  const int badges = semis ? 4 : 2;
  for (int b = 0; b < badges; ++b)
    sprites.push_back(fe_still("feg\\tb_aus.tga", semis ? 40 + 140 * b : 112 + 268 * b, 104, 128, 128, 5));
  sprites.push_back(fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5));
  std::vector<TextDef> texts;
  for (int n = 0; n < 4; ++n) {
    const int x = semis ? 20 + 140 * n : 96 + 272 * n;
    texts.push_back({.rect = FERect(n < badges ? x : 0, n < badges ? 240 : 520, 170, 23),
                     .font = 9,
                     .colourIndex = 2,
                     .z = 6});
  }
  texts.push_back({.rect = FERect(120, 290, 400, 14), .font = 4, .colourIndex = 1, .z = 6});
  texts.push_back({.rect = FERect(40, 320, 560, 14), .font = 4, .colourIndex = 1, .z = 6});
  texts.push_back({.rect = FERect(40, 340, 560, 14), .font = 4, .colourIndex = 1, .z = 6});
  const std::vector<MenuItemDef> buttons = {
      event_button("feg\\ts_nxtmh.tga", 60, 436, "PlayNextMatch"),
      event_button("feg\\ts_scrcd.tga", 191, 436, "GoToScoreCard"),
      event_button("feg\\ts_stats.tga", 299, 436, "GoToStatistics"),
      event_button("feg\\ts_savgm.tga", 394, 436, "GoToSaveGame"),
      event_button("feg\\sq_quit.tga", 530, 436, "Quit"),
  };
  fe_build_layout(*this, {.buttons = buttons, .texts = texts, .sprites = sprites});
  fe_colour_emblem(GetSprite(0));
}

void CMSFinalPage::Refresh() {
  if (g.tmnt_mode != m_iMode || g.tmnt_stage != m_iStage) return;
  const bool semis = m_iStage == WC_SEMI_FINALS && m_iMode == TMNT_WORLDCUP;
  const int fixtures = semis ? 2 : 1;
  for (int f = 0; f < fixtures; ++f) {
    for (int side = 0; side < 2; ++side) {
      const int team = g.fixture_teams[f][side];
      if (team >= TEAM_COUNT) continue;
      const int slot = 2 * f + side;
      GetSprite(BADGE + slot)->SetName(team_badge(team));
      // A decided fixture's loser fades.
      const bool lost = g.fixture_winner[f] < TEAM_COUNT && g.fixture_winner[f] != team;
      GetSprite(BADGE + slot)->SetColour(255, 255, 255, lost ? 192 : 0);
      set_text(*this, NAME_1 + slot, team_name_mixed[team], true);
    }
  }
  char venue[64] = " ";
  char line1[128] = " ";
  char line2[128] = " ";
  const int next = std::min<int>(g.match, FIXTURES_MAX - 1);
  if (g.match < g.fixture_count && g.fixture_ground[next] < GROUND_COUNT)
    std::snprintf(venue, sizeof venue, "at %s", ground_name[g.fixture_ground[next]]);
  if (m_iMode == TMNT_WORLDSERIES && g.match < 3) series_line(line1, sizeof line1);
  if (g.match > 0 && (semis || m_iMode != TMNT_WORLDSERIES)) {
    char score[96];
    LastMatchLines(score, sizeof score, g.match == 1 ? line1 : line2, sizeof line1);
  }
  set_text(*this, VENUE, venue, true);
  set_text(*this, LINE_1, line1, true);
  set_text(*this, LINE_2, line2, true);
  const bool stage_done = g.match >= g.fixture_count;
  GetButton(0)->SetTextureName(stage_done ? "feg\\wc_cont.tga" : "feg\\ts_nxtmh.tga");
}

const char* CMSFinalPage::NextPage() {
  if (g.tmnt_mode != m_iMode) return nullptr;
  if (m_iMode == TMNT_WORLDCUP && m_iStage == WC_SEMI_FINALS)
    return g.tmnt_stage != m_iStage ? "WORLDCUPFINAL" : nullptr;
  return g.tmnt_stage > m_iStage ? m_szWinner : nullptr;
}

void CMSFinalPage::OnSelect(const int x, const int y) {
  // Once the final is played, the play button leads to the winner.
  const bool decided = m_szWinner != nullptr && g.tmnt_stage == m_iStage && g.match >= g.fixture_count;
  if (m_bSelectLatch && decided && GetButton(0)->IsHighlighted()) {
    m_bSelectLatch = 0;
    MenuMgr()->GoToScreen(m_szWinner, 0);
    return;
  }
  CMSEventPage::OnSelect(x, y);
}

// ---- Winner pages ---------------------------------------------------------------------------------

const char* champion_name(const int team) {
  static const char* const NAMES[TEAM_COUNT] = {
      "Australia",
      "Bangladesh",
      "England",
      "India",
      "Kenya",
      "New Zealand",
      "Pakistan",
      "South Africa",
      "Scotland",
      "Sri Lanka",
      "West Indies",
      "Zimbabwe",
      "All Star Squad",
      "All Time England",
      "All Time Australia",
      "All Time New Zealand",
      "All Time South Africa",
      "All Time World",
      "All Time West Indies",
      "Tarrowby",
  };
  return team >= 0 && team < TEAM_COUNT ? NAMES[team] : "";
}

CMSWinnerPage::CMSWinnerPage(const char* const picture, const int unlock, const char* const message,
                             const bool test_series)
    : m_szPicture(picture), m_iUnlock(unlock), m_szMessage(message), m_bTestSeries(test_series) {}

void CMSWinnerPage::Init() {
  static constexpr SpriteDef SPRITES[] = {fe_still("feg\\tb_aus.tga", 143, 196, 128, 128, 2)};
  static constexpr TextDef TEXTS[] = {{.rect = FERect(0, 367, 640, 25), .font = 9, .colourIndex = 2, .z = 3}};
  const auto button = [](const char* const texture, const int y, const char* const action) {
    return MenuItemDef{.texture = texture,
                       .x = 494,
                       .y = y,
                       .width = 128,
                       .height = 32,
                       .type = ITEM_PICTURE,
                       .hitHeight = 20,
                       .font = 4,
                       .labelColour = 2,
                       .action = action,
                       .z = 3};
  };
  const MenuItemDef four[] = {
      button("feg\\ts_scrcd.tga", 328, "GoToScoreCard"),
      button("feg\\ts_stats.tga", 358, "GoToStatistics"),
      button("feg\\gm_recrd.tga", 388, "GoToRecords"),
      button("feg\\wc_cont.tga", 418, "GoToMainMenu"),
  };
  const MenuItemDef two[] = {
      button("feg\\ts_stats.tga", 388, "GoToStatistics"),
      button("feg\\wc_cont.tga", 418, "GoToMainMenu"),
  };
  fe_build_layout(*this, {.buttons = m_bTestSeries ? std::span<const MenuItemDef>(two)
                                                   : std::span<const MenuItemDef>(four),
                          .texts = TEXTS,
                          .sprites = SPRITES});
}

void CMSWinnerPage::Draw() {
  Drawing::ShowLoadingImage(m_szPicture, 640, 480);
  CMenuScreen::Draw();
}

void CMSWinnerPage::ShowChampion() {
  if (champion_team < 0 || champion_team >= TEAM_COUNT) return;
  GetSprite(0)->SetName(team_badge(champion_team));
  CFEText* const name = GetText(0);
  name->SetText(177, champion_name(champion_team));
  name->Centre();
}

void CMSWinnerPage::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  ShowChampion();
}

void CMSWinnerPage::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  ShowChampion();
  if (fe->IsPendingUnlock(m_iUnlock)) fe->ShowMessage(4.0f, m_szMessage, 0);
  if (!m_bTestSeries) UnhighlightAll();
}
