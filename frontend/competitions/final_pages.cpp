// The finals pages (World Cup semi-finals and final, the World Series
// finals, the Sharjah final) and the five winner pages.
#include "frontend/competitions/competition_layout.h"
#include "frontend/competitions/competitions.h"

#include "frontend/drawing.h"
#include "frontend/menu_manager.h"
#include "match/match.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void set_text(CMenuScreen& page, const int index, const int x, const char* const text, const bool centre) {
  CFEText* const element = page.GetText(index);
  if (element == nullptr) return;
  element->SetText(x, text);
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

constexpr int NATIONAL_SIDES = 12; // the finals are between teams 0..11

constexpr SpriteDef HIDDEN_BG = fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0);
constexpr SpriteDef FRM1 = fe_still("feg\\frm1.tga", 0, 0, 256, 256, 1);
constexpr SpriteDef FRM2 = fe_still("feg\\frm2.tga", 256, 0, 256, 256, 1);
constexpr SpriteDef FRM3 = fe_still("feg\\frm3.tga", 512, 0, 128, 256, 1);
constexpr SpriteDef FRM3B = fe_still("feg\\frm3b.tga", 608, 224, 32, 128, 2);

// The play, statistics, save and quit row of the Sharjah and World Cup finals.
constexpr MenuItemDef FINAL_BUTTONS[] = {
    event_button("feg\\ply_mtch.tga", 110, 436, "PlayNextMatch", 5),
    event_button("feg\\ts_stats.tga", 227, 436, "GoToStatistics", 5),
    event_button("feg\\ts_savgm.tga", 328, 436, "GoToSaveGame", 5),
    event_button("feg\\sq_quit.tga", 440, 436, "Quit", 5),
};
constexpr NumberDef RANKINGS[] = {
    {.rect = FERect(222, 360, 15, 12), .value = 0, .font = 4, .colourIndex = 7, .z = 6},
    {.rect = FERect(398, 360, 15, 12), .value = 0, .font = 4, .colourIndex = 7, .z = 6},
};
constexpr TextDef finalist_name(const int x, const int y, const char* const text) {
  return TextDef{.rect = FERect(x, y, 178, 23), .text = text, .font = 9, .colourIndex = 2, .z = 6};
}
constexpr TextDef small_line(const int x, const int y, const int w) {
  return TextDef{.rect = FERect(x, y, w, 11), .font = 4, .colourIndex = 1, .z = 6};
}

} // namespace

CMSFinalPage::CMSFinalPage(const int mode, const int stage, const char* const title, const char* const winner)
    : m_iMode(mode), m_iStage(stage), m_szTitle(title), m_szWinner(winner) {}

bool CMSFinalPage::IsSemiFinal() const { return m_iMode == TMNT_WORLDCUP && m_iStage == WC_SEMI_FINALS; }

void CMSFinalPage::Init() {
  m_iHelpMiddle[0] = m_iHelpMiddle[1] = -1;
  m_fHelpScale = 3.0f;
  if (IsSemiFinal()) {
    static constexpr SpriteDef SPRITES[] = {
        HIDDEN_BG,
        FRM1,
        FRM2,
        FRM3,
        fe_still("feg\\semi_fin.tga", 52, 0, 256, 128, 1),
        fe_still("feg\\map_1.tga", 64, 128, 256, 256, 4),
        fe_still("feg\\map_2.tga", 320, 128, 256, 256, 4),
        fe_still("feg\\wc_trphy.tga", 422, 38, 128, 256, 5),
        fe_still("feg\\nextmtc1.tga", 79, 62, 256, 128, 5),
        fe_still("feg\\tb_aus.tga", 81, 102, 128, 128, 5),
        fe_still("feg\\tb_ban.tga", 241, 102, 128, 128, 5),
        fe_still("feg\\match_1.tga", 107, 67, 256, 64, 6),
        fe_still("feg\\nextmtc1.tga", 249, 282, 256, 128, 5),
        fe_still("feg\\tb_aus.tga", 251, 322, 128, 128, 5),
        fe_still("feg\\tb_ban.tga", 411, 322, 128, 128, 5),
        fe_still("feg\\match_2.tga", 278, 287, 256, 64, 6),
        fe_still("feg\\helpbr_1.tga", 133, 237, 32, 32, 5),
        fe_still("feg\\helpbr_2.tga", 165, 237, 160, 32, 5),
        fe_still("feg\\helpbr_3.tga", 325, 237, 32, 32, 5),
        fe_still("feg\\helpbr_1.tga", 281, 452, 32, 32, 5),
        fe_still("feg\\helpbr_2.tga", 313, 452, 160, 32, 5),
        fe_still("feg\\helpbr_3.tga", 473, 452, 32, 32, 5),
        FRM3B,
        fe_still("feg\\nextmtc2.tga", 335, 62, 64, 128, 5),
        fe_still("feg\\nextmtc2.tga", 505, 282, 64, 128, 5),
    };
    static constexpr TextDef TEXTS[] = {small_line(176, 242, 136), small_line(324, 457, 140)};
    static constexpr MenuItemDef BUTTONS[] = {
        event_button("feg\\ts_nxtmh.tga", 110, 322, "PlayNextMatch", 5),
        event_button("feg\\ts_scrcd.tga", 91, 348, "GoToScoreCard", 5),
        event_button("feg\\ts_stats.tga", 130, 374, "GoToStatistics", 5),
        event_button("feg\\ts_savgm.tga", 104, 401, "GoToSaveGame", 5),
        event_button("feg\\gm_recrd.tga", 101, 427, "GoToRecords", 5),
        event_button("feg\\sq_quit.tga", 145, 454, "Quit", 5),
    };
    fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES});
    for (const int s : {0, 5, 6}) fe_colour_emblem(GetSprite(s));
    m_iBadge[0] = 9;
    m_iBadge[1] = 10;
    m_iBadge[2] = 13;
    m_iBadge[3] = 14;
    m_iHelpMiddle[0] = 17;
    m_iHelpMiddle[1] = 20;
    m_fHelpScale = 5.0f;
    return;
  }
  if (m_iMode == TMNT_SHARJAH) {
    static constexpr SpriteDef SPRITES[] = {
        HIDDEN_BG,
        FRM1,
        FRM2,
        fe_still("feg\\shrj_bg1.tga", 0, 352, 256, 128, 1),
        fe_still("feg\\shrj_bg2.tga", 256, 352, 256, 128, 1),
        fe_still("feg\\srjh_f_t.tga", 52, 0, 256, 128, 1),
        fe_still("feg\\fin_bg1.tga", 64, 260, 256, 128, 5),
        fe_still("feg\\fin_bg2.tga", 320, 260, 256, 128, 5),
        fe_still("feg\\fin_bg3.tga", 64, 388, 256, 32, 5),
        fe_still("feg\\fin_bg4.tga", 320, 388, 256, 32, 5),
        fe_still("feg\\helpbr_1.tga", 242, 396, 32, 32, 5),
        fe_still("feg\\helpbr_2.tga", 274, 396, 124, 32, 5),
        fe_still("feg\\helpbr_3.tga", 366, 396, 32, 32, 5),
        fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5),
        fe_still("feg\\srjh_f1.tga", 273, 60, 64, 128, 5),
        fe_still("feg\\tb_aus.tga", 112, 104, 128, 128, 5),
        fe_still("feg\\tb_ban.tga", 380, 104, 128, 128, 5),
        FRM3,
        FRM3B,
        fe_still("feg\\shrj_bg3.tga", 512, 352, 128, 128, 1),
        fe_still("feg\\srjh_f2.tga", 337, 124, 32, 64, 5),
    };
    static constexpr TextDef TEXTS[] = {finalist_name(96, 259, "Team 1"), finalist_name(368, 259, "Team 2")};
    fe_build_layout(*this,
                    {.buttons = FINAL_BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = RANKINGS});
    GetSprite(0)->SetColour(255, 255, 255, 255);
    for (int s = 10; s <= 12; ++s) GetSprite(s)->SetColour(255, 255, 255, 248);
    m_iBadge[0] = 15;
    m_iBadge[1] = 16;
    return;
  }
  if (m_iMode == TMNT_WORLDCUP) {
    static constexpr SpriteDef SPRITES[] = {
        HIDDEN_BG,
        FRM1,
        FRM2,
        FRM3,
        fe_still("feg\\wcf_til1.tga", 52, 0, 256, 128, 1),
        fe_still("feg\\wcf_til2.tga", 308, 0, 64, 64, 1),
        fe_still("feg\\fin_bg1.tga", 64, 260, 256, 128, 5),
        fe_still("feg\\fin_bg2.tga", 320, 260, 256, 128, 5),
        fe_still("feg\\fin_bg3.tga", 64, 388, 256, 64, 5),
        fe_still("feg\\fin_bg4.tga", 320, 388, 256, 64, 5),
        fe_still("feg\\map_1.tga", 64, 128, 256, 256, 4),
        fe_still("feg\\map_2.tga", 320, 128, 256, 256, 4),
        fe_still("feg\\helpbr_1.tga", 242, 396, 32, 33, 5),
        fe_still("feg\\helpbr_2.tga", 274, 396, 92, 32, 5),
        fe_still("feg\\helpbr_3.tga", 366, 396, 32, 33, 5),
        fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5),
        fe_still("feg\\wcf_trpy.tga", 298, 60, 64, 128, 5),
        fe_still("feg\\tb_aus.tga", 112, 104, 128, 128, 5),
        fe_still("feg\\tb_ban.tga", 380, 104, 128, 128, 5),
        FRM3B,
    };
    static constexpr TextDef TEXTS[] = {finalist_name(96, 227, " "), finalist_name(368, 227, " "),
                                        small_line(252, 400, 138)};
    fe_build_layout(*this,
                    {.buttons = FINAL_BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = RANKINGS});
    for (const int s : {0, 10, 11}) fe_colour_emblem(GetSprite(s));
    m_iBadge[0] = 17;
    m_iBadge[1] = 18;
    m_iHelpMiddle[0] = 13;
    return;
  }
  static constexpr SpriteDef SPRITES[] = {
      HIDDEN_BG,
      FRM1,
      FRM2,
      FRM3,
      fe_still("feg\\wsf_t1.tga", 52, 0, 256, 128, 2),
      fe_still("feg\\wsf_t2.tga", 308, 0, 128, 64, 2),
      fe_still("feg\\fin_bg1.tga", 64, 260, 256, 128, 5),
      fe_still("feg\\fin_bg2.tga", 320, 260, 256, 128, 5),
      fe_still("feg\\fin_bg3.tga", 64, 388, 256, 64, 5),
      fe_still("feg\\fin_bg4.tga", 320, 388, 256, 64, 5),
      fe_still("feg\\ws_bg_1.tga", 125, 113, 256, 256, 1),
      fe_still("feg\\ws_bg_2.tga", 381, 113, 128, 256, 1),
      fe_still("feg\\ws_bg_3.tga", 381, 369, 128, 64, 1),
      fe_still("feg\\helpbr_1.tga", 242, 396, 32, 33, 5),
      fe_still("feg\\helpbr_2.tga", 274, 396, 100, 32, 5),
      fe_still("feg\\helpbr_3.tga", 366, 396, 32, 33, 5),
      fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5),
      fe_still("feg\\wsf_trpy.tga", 256, 60, 128, 128, 5),
      fe_still("feg\\tb_aus.tga", 112, 104, 128, 128, 5),
      fe_still("feg\\tb_ban.tga", 380, 104, 128, 128, 5),
      fe_still("feg\\helpbr_1.tga", 242, 255, 32, 33, 5),
      fe_still("feg\\helpbr_2.tga", 274, 255, 100, 32, 5),
      fe_still("feg\\helpbr_3.tga", 366, 255, 32, 33, 5),
      fe_still("feg\\frm3b.tga", 672, 224, 32, 128, 2),
  };
  static constexpr TextDef TEXTS[] = {finalist_name(96, 229, " "), finalist_name(368, 229, " "),
                                      small_line(252, 401, 138), small_line(252, 260, 138)};
  static constexpr MenuItemDef BUTTONS[] = {
      event_button("feg\\ply_mtch.tga", 80, 436, "PlayNextMatch", 5),
      event_button("feg\\ts_scrcd.tga", 191, 436, "GoToScoreCard", 5),
      event_button("feg\\ts_stats.tga", 299, 436, "GoToStatistics", 5),
      event_button("feg\\ts_savgm.tga", 394, 436, "GoToSaveGame", 5),
      event_button("feg\\sq_quit.tga", 501, 436, "Quit", 5),
  };
  fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = RANKINGS});
  GetSprite(0)->SetColour(255, 255, 255, 255);
  for (const int s : {10, 11, 12}) fe_colour_emblem(GetSprite(s));
  m_iBadge[0] = 18;
  m_iBadge[1] = 19;
  m_iHelpMiddle[0] = 14;
  m_iHelpMiddle[1] = 21;
}

bool CMSFinalPage::Refused(const int item) {
  CMenuItem* const button = GetButton(item);
  return button != nullptr && std::strcmp(button->GetTextureName(), "feg\\ts_scrcd.tga") == 0;
}

void CMSFinalPage::ShowFinalists() {
  for (int side = 0; side < 2; ++side) {
    const int team = g.fixture_teams[0][side];
    if (team >= NATIONAL_SIDES) continue;
    GetSprite(m_iBadge[side])->SetName(team_badge(team));
    set_text(*this, side, m_iMode == TMNT_SHARJAH ? 84 : 20, team_name_mixed[team], true);
  }
  const int a = g.fixture_teams[0][0];
  const int b = g.fixture_teams[0][1];
  if (a >= NATIONAL_SIDES || b >= NATIONAL_SIDES) return;
  const TeamFigures& fa = team_figures(a);
  const TeamFigures& fb = team_figures(b);
  GetNumber(0)->SetValue(fa.ranking);
  GetNumber(1)->SetValue(fb.ranking);
  MenuMgr()->SetTeamRatings(2, fa.ratings[0], fa.ratings[1], fa.ratings[2], fb.ratings[0], fb.ratings[1],
                            fb.ratings[2], 1);
}

void CMSFinalPage::ShowSemiFinals() {
  // A new semi-final stage forgets the sentences of an earlier World Cup.
  if (g.match == 0) m_szResult[0][0] = m_szResult[1][0] = '\0';
  for (int k = 0; k < 2; ++k) {
    for (int side = 0; side < 2; ++side) {
      const int team = g.fixture_teams[k][side];
      if (team < TEAM_COUNT) GetSprite(m_iBadge[2 * k + side])->SetName(team_badge(team));
    }
    const uint8_t winner = g.fixture_winner[k];
    const char* line = "";
    if (winner >= TEAM_COUNT) {
      switch (g.fixture_ground[k]) {
      case 6:
        line = "at Lords";
        break;
      case 7:
        line = "at The Oval";
        break;
      case 8:
        line = "at Nottingham";
        break;
      case 9:
        line = "at Leeds";
        break;
      default:
        break;
      }
    } else {
      // The sentence is built right after its match, while g still holds it.
      if ((k == 0 && g.match == 1) || (k == 1 && g.match >= 2)) {
        char score[96];
        LastMatchLines(score, sizeof score, m_szResult[k], sizeof m_szResult[k]);
      }
      line = m_szResult[k];
    }
    set_text(*this, k, 214, line[0] != '\0' ? line : " ", true);
    // The losers fade.
    for (int side = 0; side < 2; ++side) {
      const bool lost = winner < TEAM_COUNT && g.fixture_teams[k][side] != winner;
      GetSprite(m_iBadge[2 * k + side])->SetColour(255, 255, 255, lost ? 192 : 0);
    }
  }
  GetButton(0)->SetTextureName(g.fixture_winner[1] < TEAM_COUNT ? "feg\\wc_cont.tga" : "feg\\ts_nxtmh.tga");
}

void CMSFinalPage::Refresh() {
  if (g.tmnt_mode != m_iMode || g.tmnt_stage != m_iStage) return;
  if (IsSemiFinal()) {
    ShowSemiFinals();
    return;
  }
  ShowFinalists();
  if (m_iMode == TMNT_WORLDCUP) set_text(*this, 2, 84, "at Lords", true);
  if (m_iMode == TMNT_WORLDSERIES && g.match < 3) {
    if (g.fixture_ground[g.match] >= GROUND_COUNT) g.fixture_ground[g.match] = 0;
    char text[64];
    std::snprintf(text, sizeof text, "at %s", ground_name[g.fixture_ground[g.match]]);
    set_text(*this, 2, 84, text, true);
    series_line(text, sizeof text);
    set_text(*this, 3, 84, text, true);
  }
}

void CMSFinalPage::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMSEventPage::Update(x, y, mask, mouseMode);
  // The finals show every frame what g holds.
  if (!MenuMgr()->IsTransitionRunning() && NextPage() == nullptr) Refresh();
  for (const int s : m_iHelpMiddle)
    if (s >= 0) GetSprite(s)->SetScale(m_fHelpScale, 1.0f);
}

void CMSFinalPage::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  if (fe->FadeOut()) return;
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
}

const char* CMSFinalPage::NextPage() {
  if (g.tmnt_mode != m_iMode) return nullptr;
  if (IsSemiFinal()) return g.tmnt_stage != m_iStage ? "WORLDCUPFINAL" : nullptr;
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
