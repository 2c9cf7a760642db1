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

// The finals' sprites and texts found by role.
enum FinalSprite {
  // HIDDEN_BG carries this role, so every finals layout has an EMBLEM sprite: the Sharjah and
  // World Series pages set it opaque white, and the semi-finals and World Cup final tint it with
  // fe_colour_emblem.
  EMBLEM,
  FAINT_1, // pictures drawn faint, as the emblem is
  FAINT_2,
  FAINT_3,
  // The faint roles are filled per layout: World Series uses all three; the semi-finals and World
  // Cup final use FAINT_1 and FAINT_2.
  BADGE_1, // the finalists', or the semi-finals' four
  // Four badge roles are reserved because the semi-finals show four teams. Each help bar then
  // takes FE_BAR_PIECES consecutive roles, so bar n's middle piece is HELP_BAR_1 + FE_BAR_PIECES *
  // n + FE_BAR_MIDDLE, as Update computes.
  HELP_BAR_1 = BADGE_1 + 4,
  HELP_BAR_2 = HELP_BAR_1 + FE_BAR_PIECES,
};
// Refresh and ShowFinalists reach NAME_1 + side and SEMI_LINE_1 + k, so NAME_2 must follow NAME_1,
// and the second semi-final line uses the role after SEMI_LINE_1.
enum FinalText { NAME_1, NAME_2, VENUE, SERIES, SEMI_LINE_1 };
enum FinalNumber { RANKING_1, RANKING_2 };

// Looks the text up by role and does nothing if the page has none. x goes to SetText before any
// centring.
void set_text(CMenuScreen& page, const int role, const int x, const char* const text, const bool centre) {
  CFEText* const element = page.FindText(role);
  if (element == nullptr) return;
  element->SetText(x, text);
  if (centre) element->Centre();
}

// The series line of the World Series finals: "Series tied 1-1",
// "Australia leads 1-0".
void series_line(char* const buffer, const std::size_t size) {
  // lead is team1's wins minus team2's over the three fixtures, skipping any fixture whose winner
  // is still TEAM_NONE. Example: winners team2, team2, none gives played 2 and lead -2, so team2's
  // name with "2-0" (-lead, played + lead).
  int lead = 0;
  int played = 0;
  for (int f = 0; f < 3; ++f) {
    if (g.fixture_winner[f] == TEAM_NONE) continue;
    ++played;
    if (g.fixture_winner[f] == g.team1) ++lead;
    if (g.fixture_winner[f] == g.team2) --lead;
  }
  // A tie does not look at played: it reads "1-1" whenever g.match is non-zero and "0-0" before
  // the first match.
  if (lead == 0)
    std::snprintf(buffer, size, "Series tied %s", g.match != 0 ? "1-1" : "0-0");
  else if (lead > 0)
    std::snprintf(buffer, size, "%s leads %d-%d", team_name_mixed[g.team1 % TEAM_COUNT], lead, played - lead);
  else
    std::snprintf(buffer, size, "%s leads %d-%d", team_name_mixed[g.team2 % TEAM_COUNT], -lead,
                  played + lead);
}

// ShowFinalists leaves the badge, name and rankings untouched for any team at or above this.
constexpr int NATIONAL_SIDES = 12; // the finals are between teams 0..11

// Listed first in every finals layout, with role EMBLEM.
constexpr SpriteDef HIDDEN_BG = fe_still("feg\\cn_bg.tga", 192, 160, 256, 256, 0, EMBLEM);

// The play, statistics, save and quit row of the Sharjah and World Cup finals.
constexpr MenuItemDef FINAL_BUTTONS[] = {
    event_button("feg\\ply_mtch.tga", 110, 436, "PlayNextMatch", 5, EVENT_PLAY),
    event_button(EVENT_STATISTICS, 227, 436, 5),
    event_button(EVENT_SAVE, 328, 436, 5),
    event_button(EVENT_QUIT, 440, 436, 5),
};
// Both values start at 0 and are filled from team_figures only when both finalists are national
// sides.
constexpr NumberDef RANKINGS[] = {
    {.rect = FERect(222, 360, 15, 12), .value = 0, .font = 4, .colourIndex = 7, .z = 6, .role = RANKING_1},
    {.rect = FERect(398, 360, 15, 12), .value = 0, .font = 4, .colourIndex = 7, .z = 6, .role = RANKING_2},
};
// The text given here shows until ShowFinalists replaces it; the World Cup and World Series pages
// start with " ".
constexpr TextDef finalist_name(const int x, const int y, const char* const text, const int role) {
  return TextDef{
      .rect = FERect(x, y, 178, 23), .text = text, .font = 9, .colourIndex = 2, .z = 6, .role = role};
}
// Lines of font 4, 11 high, with no text until Refresh or ShowSemiFinals sets it.
constexpr TextDef small_line(const int x, const int y, const int w, const int role) {
  return TextDef{.rect = FERect(x, y, w, 11), .font = 4, .colourIndex = 1, .z = 6, .role = role};
}

} // namespace

// mode and stage name the tournament state this page belongs to. winner is the screen that
// NextPage and OnSelect lead to, and may be null; OnSelect checks for null, and NextPage then
// returns null.
CMSFinalPage::CMSFinalPage(const int mode, const int stage, const char* const title, const char* const winner)
    : m_iMode(mode), m_iStage(stage), m_szTitle(title), m_szWinner(winner) {}

bool CMSFinalPage::IsSemiFinal() const { return m_iMode == TMNT_WORLDCUP && m_iStage == WC_SEMI_FINALS; }

// Picks one of four layouts: semi-finals, Sharjah final, World Cup final, or World Series finals
// for any other mode. The two fields below are reset on every Init before a branch overrides them;
// Update reads them every frame.
void CMSFinalPage::Init() {
  m_iScaledBars = 0;
  m_fHelpScale = 3.0f;
  if (IsSemiFinal()) {
    static constexpr auto SPRITES = fe_rows<SpriteDef>(
        HIDDEN_BG, FE_FRM1, FE_FRM2, FE_FRM3, fe_still("feg\\semi_fin.tga", 52, 0, 256, 128, 1),
        fe_still("feg\\map_1.tga", 64, 128, 256, 256, 4, FAINT_1),
        fe_still("feg\\map_2.tga", 320, 128, 256, 256, 4, FAINT_2),
        fe_still("feg\\wc_trphy.tga", 422, 38, 128, 256, 5),
        fe_still("feg\\nextmtc1.tga", 79, 62, 256, 128, 5),
        panel_badge("feg\\tb_aus.tga", 79, 62, 0, 5, BADGE_1),
        panel_badge("feg\\tb_ban.tga", 79, 62, 1, 5, BADGE_1 + 1),
        fe_still("feg\\match_1.tga", 107, 67, 256, 64, 6),
        fe_still("feg\\nextmtc1.tga", 249, 282, 256, 128, 5),
        panel_badge("feg\\tb_aus.tga", 249, 282, 0, 5, BADGE_1 + 2),
        panel_badge("feg\\tb_ban.tga", 249, 282, 1, 5, BADGE_1 + 3),
        fe_still("feg\\match_2.tga", 278, 287, 256, 64, 6),
        fe_help_bar({.x = 133, .y = 237, .middle = 160, .capHeight = 32, .z = 5, .role = HELP_BAR_1}),
        fe_help_bar({.x = 281, .y = 452, .middle = 160, .capHeight = 32, .z = 5, .role = HELP_BAR_2}),
        FE_FRM3B, fe_still("feg\\nextmtc2.tga", 335, 62, 64, 128, 5),
        fe_still("feg\\nextmtc2.tga", 505, 282, 64, 128, 5));
    static constexpr TextDef TEXTS[] = {small_line(176, 242, 136, SEMI_LINE_1),
                                        small_line(324, 457, 140, SEMI_LINE_1 + 1)};
    static constexpr MenuItemDef BUTTONS[] = {
        event_button(EVENT_PLAY, 110, 322, 5),       event_button(EVENT_SCORECARD, 91, 348, 5),
        event_button(EVENT_STATISTICS, 130, 374, 5), event_button(EVENT_SAVE, 104, 401, 5),
        event_button(EVENT_RECORDS, 101, 427, 5),    event_button(EVENT_QUIT, 145, 454, 5),
    };
    // The semi-finals have their own six-button column, which includes scorecard and records.
    fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES});
    for (const int s : {EMBLEM, FAINT_1, FAINT_2}) fe_colour_emblem(FindSprite(s));
    // Only the semi-finals use panel badges, so only they are fitted here.
    fit_panel_badges(*this, {BADGE_1, BADGE_1 + 1, BADGE_1 + 2, BADGE_1 + 3});
    // Both help bars' middles are stretched, at the wider scale of 5 set next.
    m_iScaledBars = 2;
    m_fHelpScale = 5.0f;
    return;
  }
  // m_iScaledBars stays 0 here, so Update leaves this page's help bar at its laid-out size.
  if (m_iMode == TMNT_SHARJAH) {
    // The help bar's middle is wider than its place: the right cap covers its end.
    static constexpr auto SPRITES = fe_rows<SpriteDef>(
        HIDDEN_BG, FE_FRM1, FE_FRM2, fe_still("feg\\shrj_bg1.tga", 0, 352, 256, 128, 1),
        fe_still("feg\\shrj_bg2.tga", 256, 352, 256, 128, 1),
        fe_still("feg\\srjh_f_t.tga", 52, 0, 256, 128, 1), fe_still("feg\\fin_bg1.tga", 64, 260, 256, 128, 5),
        fe_still("feg\\fin_bg2.tga", 320, 260, 256, 128, 5),
        fe_still("feg\\fin_bg3.tga", 64, 388, 256, 32, 5), fe_still("feg\\fin_bg4.tga", 320, 388, 256, 32, 5),
        fe_help_bar(
            {.x = 242, .y = 396, .middle = 124, .right = 366, .capHeight = 32, .z = 5, .role = HELP_BAR_1}),
        fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5), fe_still("feg\\srjh_f1.tga", 273, 60, 64, 128, 5),
        fe_still("feg\\tb_aus.tga", 112, 104, 128, 128, 5, BADGE_1),
        fe_still("feg\\tb_ban.tga", 380, 104, 128, 128, 5, BADGE_1 + 1), FE_FRM3, FE_FRM3B,
        fe_still("feg\\shrj_bg3.tga", 512, 352, 128, 128, 1),
        fe_still("feg\\srjh_f2.tga", 337, 124, 32, 64, 5));
    // The names stand under the badges as on the other finals pages, not on the panel's rim at 260.
    static constexpr TextDef TEXTS[] = {finalist_name(96, 229, "Team 1", NAME_1),
                                        finalist_name(368, 229, "Team 2", NAME_2)};
    fe_build_layout(*this,
                    {.buttons = FINAL_BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = RANKINGS});
    FindSprite(EMBLEM)->SetColour(255, 255, 255, 255);
    // Every piece of the one help bar is set to alpha 248, not just its middle.
    for (int piece = 0; piece < FE_BAR_PIECES; ++piece)
      FindSprite(HELP_BAR_1 + piece)->SetColour(255, 255, 255, 248);
    return;
  }
  // One scaled help bar, at the default scale of 3.
  if (m_iMode == TMNT_WORLDCUP) {
    static constexpr auto SPRITES = fe_rows<SpriteDef>(
        HIDDEN_BG, FE_FRM1, FE_FRM2, FE_FRM3, fe_still("feg\\wcf_til1.tga", 52, 0, 256, 128, 1),
        fe_still("feg\\wcf_til2.tga", 308, 0, 64, 64, 1), fe_still("feg\\fin_bg1.tga", 64, 260, 256, 128, 5),
        fe_still("feg\\fin_bg2.tga", 320, 260, 256, 128, 5),
        fe_still("feg\\fin_bg3.tga", 64, 388, 256, 64, 5), fe_still("feg\\fin_bg4.tga", 320, 388, 256, 64, 5),
        fe_still("feg\\map_1.tga", 64, 128, 256, 256, 4, FAINT_1),
        fe_still("feg\\map_2.tga", 320, 128, 256, 256, 4, FAINT_2),
        fe_help_bar({.x = 242, .y = 396, .middle = 92, .z = 5, .role = HELP_BAR_1}),
        fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5), fe_still("feg\\wcf_trpy.tga", 298, 60, 64, 128, 5),
        fe_still("feg\\tb_aus.tga", 112, 104, 128, 128, 5, BADGE_1),
        fe_still("feg\\tb_ban.tga", 380, 104, 128, 128, 5, BADGE_1 + 1), FE_FRM3B);
    // " " is a placeholder until ShowFinalists writes the national names.
    static constexpr TextDef TEXTS[] = {finalist_name(96, 227, " ", NAME_1),
                                        finalist_name(368, 227, " ", NAME_2),
                                        small_line(252, 400, 138, VENUE)};
    fe_build_layout(*this,
                    {.buttons = FINAL_BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = RANKINGS});
    for (const int s : {EMBLEM, FAINT_1, FAINT_2}) fe_colour_emblem(FindSprite(s));
    m_iScaledBars = 1;
    return;
  }
  // Any mode that is neither Sharjah nor World Cup gets this layout, which has two help bars
  // (venue and series line) and a scorecard button.
  static constexpr auto SPRITES = fe_rows<SpriteDef>(
      HIDDEN_BG, FE_FRM1, FE_FRM2, FE_FRM3, fe_still("feg\\wsf_t1.tga", 52, 0, 256, 128, 2),
      fe_still("feg\\wsf_t2.tga", 308, 0, 128, 64, 2), fe_still("feg\\fin_bg1.tga", 64, 260, 256, 128, 5),
      fe_still("feg\\fin_bg2.tga", 320, 260, 256, 128, 5), fe_still("feg\\fin_bg3.tga", 64, 388, 256, 64, 5),
      fe_still("feg\\fin_bg4.tga", 320, 388, 256, 64, 5),
      fe_still("feg\\ws_bg_1.tga", 125, 113, 256, 256, 1, FAINT_1),
      fe_still("feg\\ws_bg_2.tga", 381, 113, 128, 256, 1, FAINT_2),
      fe_still("feg\\ws_bg_3.tga", 381, 369, 128, 64, 1, FAINT_3),
      fe_help_bar({.x = 242, .y = 396, .middle = 100, .right = 366, .z = 5, .role = HELP_BAR_1}),
      fe_still("feg\\vs_2.tga", 303, 230, 32, 32, 5), fe_still("feg\\wsf_trpy.tga", 256, 60, 128, 128, 5),
      fe_still("feg\\tb_aus.tga", 112, 104, 128, 128, 5, BADGE_1),
      fe_still("feg\\tb_ban.tga", 380, 104, 128, 128, 5, BADGE_1 + 1),
      fe_help_bar({.x = 242, .y = 255, .middle = 100, .right = 366, .z = 5, .role = HELP_BAR_2}),
      fe_still("feg\\frm3b.tga", 672, 224, 32, 128, 2));
  static constexpr TextDef TEXTS[] = {finalist_name(96, 229, " ", NAME_1),
                                      finalist_name(368, 229, " ", NAME_2), small_line(252, 401, 138, VENUE),
                                      small_line(252, 260, 138, SERIES)};
  static constexpr MenuItemDef BUTTONS[] = {
      event_button("feg\\ply_mtch.tga", 80, 436, "PlayNextMatch", 5, EVENT_PLAY),
      event_button(EVENT_SCORECARD, 191, 436, 5),
      event_button(EVENT_STATISTICS, 299, 436, 5),
      event_button(EVENT_SAVE, 394, 436, 5),
      event_button(EVENT_QUIT, 501, 436, 5),
  };
  // Both help bars' middles are scaled, at the default scale of 3.
  fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .numbers = RANKINGS});
  FindSprite(EMBLEM)->SetColour(255, 255, 255, 255);
  for (const int s : {FAINT_1, FAINT_2, FAINT_3}) fe_colour_emblem(FindSprite(s));
  m_iScaledBars = 2;
}

// EVENT_SCORECARD is the button refused here. Of these layouts, only the semi-finals and the World
// Series finals include it.
bool CMSFinalPage::Refused(const int button) { return button == EVENT_SCORECARD; }

// Reads fixture 0's two sides. The name's x is 84 on Sharjah and 20 elsewhere, before centring.
void CMSFinalPage::ShowFinalists() {
  for (int side = 0; side < 2; ++side) {
    const int team = g.fixture_teams[0][side];
    if (team >= NATIONAL_SIDES) continue;
    FindSprite(BADGE_1 + side)->SetName(team_badge(team));
    set_text(*this, NAME_1 + side, m_iMode == TMNT_SHARJAH ? 84 : 20, team_name_caps[team], true);
  }
  const int a = g.fixture_teams[0][0];
  const int b = g.fixture_teams[0][1];
  // Rankings and ratings need both teams, so one unknown side skips them both.
  if (a >= NATIONAL_SIDES || b >= NATIONAL_SIDES) return;
  const TeamFigures& fa = team_figures(a);
  const TeamFigures& fb = team_figures(b);
  FindNumber(RANKING_1)->SetValue(fa.ranking);
  FindNumber(RANKING_2)->SetValue(fb.ranking);
  // TransitionOut later passes zeros to this same call unless a fade-out is running.
  MenuMgr()->SetTeamRatings(2, fa.ratings[0], fa.ratings[1], fa.ratings[2], fb.ratings[0], fb.ratings[1],
                            fb.ratings[2], 1);
}

// Semi-final k's two teams use badges BADGE_1 + 2k and BADGE_1 + 2k + 1; a team at or above
// TEAM_COUNT keeps the current badge.
void CMSFinalPage::ShowSemiFinals() {
  // A new semi-final stage forgets the sentences of an earlier World Cup.
  if (g.match == 0) m_szResult[0][0] = m_szResult[1][0] = '\0';
  for (int k = 0; k < 2; ++k) {
    for (int side = 0; side < 2; ++side) {
      const int team = g.fixture_teams[k][side];
      if (team < TEAM_COUNT) FindSprite(BADGE_1 + 2 * k + side)->SetName(team_badge(team));
    }
    const uint8_t winner = g.fixture_winner[k];
    const char* line = "";
    // An undecided semi-final shows its ground for grounds 6 to 9. Any other ground leaves the
    // line empty, which is drawn as " ".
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
    set_text(*this, SEMI_LINE_1 + k, 214, line[0] != '\0' ? line : " ", true);
    // The losers fade.
    for (int side = 0; side < 2; ++side) {
      // Alpha 192 goes to the side that lost a decided match. Both sides of an undecided match get
      // 0.
      const bool lost = winner < TEAM_COUNT && g.fixture_teams[k][side] != winner;
      FindSprite(BADGE_1 + 2 * k + side)->SetColour(255, 255, 255, lost ? 192 : 0);
    }
  }
  // The play button's picture changes once the second semi-final has a winner.
  FindButton(EVENT_PLAY)
      ->SetTextureName(g.fixture_winner[1] < TEAM_COUNT ? "feg\\wc_cont.tga" : "feg\\ts_nxtmh.tga");
}

void CMSFinalPage::Refresh() {
  // Returns early once g's mode or stage moves on, so a page that is leaving doesn't overwrite its
  // texts.
  if (g.tmnt_mode != m_iMode || g.tmnt_stage != m_iStage) return;
  if (IsSemiFinal()) {
    ShowSemiFinals();
    return;
  }
  ShowFinalists();
  if (m_iMode == TMNT_WORLDCUP) set_text(*this, VENUE, 84, "at Lords", true);
  // The g.match < 3 test keeps the index within the three series fixtures that series_line also
  // reads.
  if (m_iMode == TMNT_WORLDSERIES && g.match < 3) {
    // An out-of-range ground is reset to 0 in g itself before it indexes ground_name.
    if (g.fixture_ground[g.match] >= GROUND_COUNT) g.fixture_ground[g.match] = 0;
    char text[64];
    std::snprintf(text, sizeof text, "at %s", ground_name[g.fixture_ground[g.match]]);
    set_text(*this, VENUE, 84, text, true);
    series_line(text, sizeof text);
    set_text(*this, SERIES, 84, text, true);
  }
}

// The base class handles input first. Refresh runs only when no transition is running and NextPage
// reports no move, so it runs only while this page is current.
void CMSFinalPage::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMSEventPage::Update(x, y, mask, mouseMode);
  // The finals show every frame what g holds.
  if (!MenuMgr()->IsTransitionRunning() && NextPage() == nullptr) Refresh();
  // Scales each of the first m_iScaledBars help bars horizontally by m_fHelpScale on every frame.
  for (int bar = 0; bar < m_iScaledBars; ++bar)
    FindSprite(HELP_BAR_1 + FE_BAR_PIECES * bar + FE_BAR_MIDDLE)->SetScale(m_fHelpScale, 1.0f);
}

// The ratings are cleared only when FadeOut returns false.
void CMSFinalPage::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  if (fe->FadeOut()) return;
  fe->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
}

// null means stay. The semi-finals go to "WORLDCUPFINAL" on any stage change within the same mode.
// Other finals go to their winner screen only once the stage passes m_iStage.
const char* CMSFinalPage::NextPage() {
  if (g.tmnt_mode != m_iMode) return nullptr;
  if (IsSemiFinal()) return g.tmnt_stage != m_iStage ? "WORLDCUPFINAL" : nullptr;
  return g.tmnt_stage > m_iStage ? m_szWinner : nullptr;
}

// The page counts as decided when it has a winner screen, the stage is unchanged and every fixture
// is played (g.match >= g.fixture_count). In that case, with the latch set and the play button
// highlighted, the latch is cleared and the base class's handling is skipped.
void CMSFinalPage::OnSelect(const int x, const int y) {
  // Once the final is played, the play button leads to the winner.
  const bool decided = m_szWinner != nullptr && g.tmnt_stage == m_iStage && g.match >= g.fixture_count;
  if (m_bSelectLatch && decided && FindButton(EVENT_PLAY)->IsHighlighted()) {
    m_bSelectLatch = 0;
    MenuMgr()->GoToScreen(m_szWinner, 0);
    return;
  }
  CMSEventPage::OnSelect(x, y);
}

// ---- Winner pages ---------------------------------------------------------------------------------

const char* champion_name(const int team) { return fe_team_text(team_name_all_time, team, ""); }

// A test series gets the two-button layout, and TransitionIn then skips UnhighlightAll.
CMSWinnerPage::CMSWinnerPage(const char* const picture, const int unlock, const char* const message,
                             const bool test_series)
    : m_szPicture(picture), m_iUnlock(unlock), m_szMessage(message), m_bTestSeries(test_series) {}

// One badge, one full-width name line and a right-hand button column. The column has four rows at
// y 328, 358, 388 and 418, or two rows at 388 and 418 for a test series.
void CMSWinnerPage::Init() {
  static constexpr SpriteDef SPRITES[] = {fe_still("feg\\tb_aus.tga", 143, 196, 128, 128, 2, BADGE_1)};
  static constexpr TextDef TEXTS[] = {
      {.rect = FERect(0, 367, 640, 25), .font = 9, .colourIndex = 2, .z = 3, .role = NAME_1}};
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

// The picture fills 640 by 480 before the menu elements are drawn, so they sit on top of it.
void CMSWinnerPage::Draw() {
  Drawing::ShowLoadingImage(m_szPicture, 640, 480);
  CMenuScreen::Draw();
}

// Does nothing while champion_team is outside 0..TEAM_COUNT-1. The name is set at x 177 and then
// centred across its 640-wide line.
void CMSWinnerPage::ShowChampion() {
  if (champion_team < 0 || champion_team >= TEAM_COUNT) return;
  FindSprite(BADGE_1)->SetName(team_badge(champion_team));
  CFEText* const name = FindText(NAME_1);
  name->SetText(177, champion_name(champion_team));
  name->Centre();
}

// Redraws the champion's badge and name on every frame, so later changes to champion_team show.
void CMSWinnerPage::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  ShowChampion();
}

// Acts only when a load is pending, and clears that flag first, so the champion, unlock message
// and unhighlighting happen once per pending load. The message is shown only if the unlock for
// m_iUnlock is pending.
void CMSWinnerPage::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  ShowChampion();
  if (fe->IsPendingUnlock(m_iUnlock)) fe->ShowMessage(4.0f, m_szMessage, 0);
  if (!m_bTestSeries) UnhighlightAll();
}
