/*
 * Shows the last match's result from the global state g: the team names and badges, the ground,
 * the result sentence, each side's innings figures and the player of the match. Init builds a
 * fixed layout, and TransitionIn fills it only when a load is pending, clearing that flag first.
 * Elements are found by the Sprite and Text roles set in the tables, so each role must appear
 * there. SummaryInningsText turns one side's two innings into a figures string, and
 * g_manOfTheMatch holds the award computed on the last filled arrival.
 */
#include "frontend/screens/summary.h"

#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "match/teams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

MatchSummaryAward g_manOfTheMatch;

namespace {

// These are the roles of the four sprites that TransitionIn recolours, badges and hides.
enum Sprite { VERSUS, PANEL, BADGE_1, BADGE_2 };

const SpriteDef SPRITES[] = {
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    FE_FRM4,
    fe_still("feg\\ts_v.tga", 290, 114, 64, 64, 2, VERSUS),
    fe_still("feg\\sc_sumwn.tga", 208, 290, 256, 256, 3, PANEL),
    fe_still("feg\\tb_aus.tga", 124, 60, 128, 128, 4, BADGE_1),
    fe_still("feg\\tb_aus.tga", 378, 60, 128, 128, 4, BADGE_2),
    fe_still("feg\\ms_titl1.tga", 52, 0, 256, 128, 2),
    fe_still("feg\\ms_titl2.tga", 308, 0, 32, 32, 2),
    FE_FRM3B,
    FE_FRM4B,
    FE_FRM5,
    FE_FRM6,
};

// The player of the match is shown under the figures, inside the panel,
// rather than below the page.
constexpr int PLAYER_LINE_Y = 405;
constexpr int CODE_X = 250;
// The figures start at FIGURES_X unless a wide code pushes them right to CODE_X plus the code's
// width plus CODE_GAP.
constexpr int FIGURES_X = 278;
constexpr int CODE_GAP = 8; // pixels between a side's code and its figures

// A line of the page; the team names, in the large font, take colour 2.
constexpr TextDef line(const int x, const int y, const int width, const int font, const int z,
                       const CMSSummary::Text role) {
  // Each line starts as a single space in a 100-pixel-high box; TransitionIn sets the real x and
  // text.
  return TextDef{.rect = FERect(x, y, width, 100),
                 .text = " ",
                 .font = font,
                 .colourIndex = font == 9 ? 2 : 1,
                 .z = z,
                 .role = role};
}
const TextDef TEXTS[] = {
    line(87, 189, 212, 9, 3, CMSSummary::TEAM_1_NAME),
    line(345, 189, 212, 9, 3, CMSSummary::TEAM_2_NAME),
    line(239, 219, 162, 8, 3, CMSSummary::GROUND),
    line(245, 244, 170, 8, 3, CMSSummary::RESULT),
    line(258, 341, 100, 4, 5, CMSSummary::FIRST_CODE),
    line(308, 341, 100, 4, 5, CMSSummary::FIRST_FIGURES),
    line(258, 371, 100, 4, 5, CMSSummary::SECOND_CODE),
    line(308, 371, 100, 4, 5, CMSSummary::SECOND_FIGURES),
    line(0, PLAYER_LINE_Y, 640, 4, 5, CMSSummary::PLAYER_OF_THE_MATCH),
};

const MenuItemDef BUTTONS[] = {fe_back_button()};

// Negative values map to -1 - value, so -1 gives 0 and -5 gives 4, while other values pass through
// unchanged.
int not_batted_as_zero(const int16_t value) { return value < 0 ? -1 - value : value; }

} // namespace

void SummaryInningsText(char* const buffer, const std::size_t size, const int16_t runs1,
                        const int16_t wickets1, const int16_t declared1, const int16_t runs2,
                        const int16_t wickets2, const int16_t declared2) {
  // With a zero size there is no room even for the terminator, so the buffer is left untouched.
  if (size == 0) return;
  std::string text;
  const int r1 = not_batted_as_zero(runs1);
  const int w1 = not_batted_as_zero(wickets1);
  // No runs, no wickets and no declaration in the first innings gives an empty string.
  if (r1 == 0 && w1 == 0 && declared1 == 0) {
    buffer[0] = '\0';
    return;
  }
  // This test uses the raw second-innings values: runs of -1, or all three at zero, mean no second
  // innings is shown.
  const bool second = !(runs2 == -1 || (runs2 == 0 && wickets2 == 0 && declared2 == 0));
  // All out shows the runs alone followed by ", ": (180, 10, 0) with no second innings gives "180,
  // ".
  if (w1 == 10) {
    text = std::to_string(r1) + ", ";
  } else {
    text = std::to_string(r1) + "-" + std::to_string(w1);
    // A declaration adds " dec, " even when no second innings follows; otherwise a comma appears
    // only before a second innings.
    if (declared1 != 0)
      text += " dec, ";
    else if (second)
      text += ", ";
  }
  // For example, (250, 8, 0) followed by (120, 3, 0) gives "250-8, 120-3".
  if (second) {
    if (wickets2 == 10) {
      text += std::to_string(runs2);
    } else {
      text += std::to_string(runs2) + "-" + std::to_string(wickets2);
      if (declared2 != 0) text += " dec";
    }
  }
  // snprintf cuts the text to size - 1 characters and always terminates it.
  std::snprintf(buffer, size, "%s", text.c_str());
}

void CMSSummary::Init() { fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES}); }

void CMSSummary::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  fe->SetLoadPending(0);
  const bool played = g.match != 0;
  for (const int sprite : {VERSUS, PANEL, BADGE_1, BADGE_2})
    FindSprite(sprite)->SetColour(255, 255, 255, played ? 0 : 255);
  // When no match is set or a team id is out of range, every text is blanked at its home x and the
  // method stops, so the tables below are never indexed with a bad id.
  if (!played || g.team1 >= TEAM_COUNT || g.team2 >= TEAM_COUNT) {
    for (int i = 0; i < GetTextCount(); ++i) GetText(i)->SetText(GetText(i)->GetHomeRect().left, " ");
    return;
  }
  char text[128];
  const auto set = [this](const Text role, const int x, const char* const value, const bool centre) {
    CFEText* const element = FindText(role);
    element->SetText(x, value);
    if (centre) element->Centre();
  };
  set(TEAM_1_NAME, 87, team_name_caps[g.team1], true);
  set(TEAM_2_NAME, 345, team_name_caps[g.team2], true);

  // When both ids name the same team, the badges and every text move by FE_HIDE_OFFSET; otherwise
  // the offsets go back to 0, so an earlier hide does not carry over.
  const bool hidden = g.team1 == g.team2;
  for (const int badge : {BADGE_1, BADGE_2}) FindSprite(badge)->SetOffset(hidden ? FE_HIDE_OFFSET : 0, 0);
  for (int i = 0; i < GetTextCount(); ++i) GetText(i)->SetOffset(hidden ? FE_HIDE_OFFSET : 0, 0);
  FindSprite(BADGE_1)->SetName(team_badge(g.team1));
  FindSprite(BADGE_2)->SetName(team_badge(g.team2));

  set(GROUND, 239, g.ground >= 0 && g.ground < GROUND_COUNT ? ground_name[g.ground] : " ", true);

  // A non-zero bat_first makes team2 the side that batted first.
  const int first = g.bat_first != 0 ? g.team2 : g.team1;
  const int second = first == g.team1 ? g.team2 : g.team1;
  build_result_text(text, sizeof text, first, second, g.game_score, g.game_wickets, g.follow_on,
                    g.early_score);
  // strncat's limit leaves room for the terminator, so a full buffer just drops the trailing
  // space.
  std::strncat(text, " ", sizeof text - std::strlen(text) - 1);
  set(RESULT, 245, text, false);

  const auto figures = [&](const Text code_text, const Text figures_text, const int team, const int inn1,
                           const int inn2) {
    std::snprintf(text, sizeof text, "%s ", team_code[team]);
    set(code_text, CODE_X, text, false);
    // Our font's codes are wider than the gap the figures leave them: the
    // figures stand clear of the code instead of running into it.
    const int figures_x = std::max(FIGURES_X, CODE_X + FindText(code_text)->GetTextWidth() + CODE_GAP);
    // Passing sizeof text - 1 keeps one byte spare, so the strncat below can still append a space
    // after the longest figures.
    SummaryInningsText(text, sizeof text - 1, g.game_score[inn1], g.game_wickets[inn1], g.declared[inn1],
                       g.game_score[inn2], g.game_wickets[inn2], g.declared[inn2]);
    std::strncat(text, " ", sizeof text - std::strlen(text) - 1);
    set(figures_text, figures_x, text, false);
  };
  // Without a follow-on the first side takes innings slots 0 and 2 and the second side 1 and 3;
  // with a follow-on they take 0 and 3, and 1 and 2.
  figures(FIRST_CODE, FIRST_FIGURES, first, 0, g.follow_on ? 3 : 2);
  figures(SECOND_CODE, SECOND_FIGURES, second, 1, g.follow_on ? 2 : 3);

  calc_match_summary(&g_manOfTheMatch);
  // The name is forced to end inside its array, whatever calc_match_summary wrote.
  g_manOfTheMatch.name[sizeof g_manOfTheMatch.name - 1] = '\0';
  if (g_manOfTheMatch.name[0] != '\0')
    std::snprintf(text, sizeof text, "Man of the Match - %s ", g_manOfTheMatch.name);
  else
    std::snprintf(text, sizeof text, " ");
  set(PLAYER_OF_THE_MATCH, 0, text, true);
}
