// The STATISTICS branch of the in-match menus: the scorecard, the batting and
// bowling figures and MATCH CONDITIONS, each filled from g when its item is
// accepted, and the graph selection in the HUD record that the graph page
// draws.  Values from g may come from a loaded save: indices into name tables
// and counts of rows are checked before use.
#include "app/game_object.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/menu_handlers.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "match/game_state.h"
#include "match/results.h"
#include "match/teams.h"
#include "match/texts.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr int TEXT_MAX = MENU_ITEM_TEXT_CHARS;
constexpr int WICKETS_MAX = 10;

// Graph pages of the HUD record's graph_page.
enum GraphPage : int32_t {
  GRAPH_WORM = 2,
  GRAPH_RUN_RATE = 3,
  GRAPH_MANHATTAN = 4,
  GRAPH_SPIDER = 5,
  GRAPH_WAGON_WHEEL = 6,
};

// Condition names by the g field's value.
constexpr const char* kWeatherNames[] = {"Sunny", "Cloudy", "Overcast", "Grey", "Night"};
constexpr const char* kPitchNames[] = {"Damp", "Green", "Normal", "Hard", "Dusty",
                                       "Hard", "Dry",   "Dry",    "Wet",  "Normal"};
constexpr const char* kTemperatureNames[] = {"Hot", "Humid", "Warm", "Warm", "Mild"};
constexpr const char* kRainNames[] = {"No", "Low", "Average", "High"};
static_assert(std::size(kWeatherNames) == SKY_NIGHT + 1, "one weather name per SkyKind");
static_assert(std::size(kPitchNames) == PITCH_COUNT, "one pitch name per PitchKind");
static_assert(std::size(kTemperatureNames) == TEMP_MILD + 1, "one temperature name per TemperatureKind");
static_assert(std::size(kRainNames) == RAIN_HIGH + 1, "one rain name per RainKind");

// A name by a value read from g; a value off the table (a damaged save) names nothing.
template <std::size_t N> const char* condition_name(const char* const (&names)[N], const int value) {
  return value >= 0 && value < static_cast<int>(N) ? names[value] : "";
}

const char* team_name(const char* const* const table, const int team) {
  return team >= 0 && team < TEAM_COUNT ? table[team] : "";
}

HudOverlay& hud() { return theGAME()->hud; }

void set_text(InGameMenuItem* const item, const char* const format, ...) {
  if (item == nullptr) return;
  char text[TEXT_MAX];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  SetInGameMenuItemText(item, text);
}

void clear_text(InGameMenuItem* const item) {
  if (item != nullptr) SetInGameMenuItemText(item, "");
}

void set_colour(InGameMenuItem* const item, const MenuRgb colour) {
  if (item != nullptr) SetItemColour(item, colour);
}

// A figures page framed in the colours of the side it shows, without cursor.
// Bit 4 stays from the default flags; it has no effect.
uint32_t team_page_flags(const int team) {
  return MENU_INERT_10 | MENU_NO_CURSOR | (team == g.team1 ? MENU_FRAMED : MENU_FRAMED_OTHER);
}

// " - 1st Innings" or " - 2nd Innings" in matches of more than two innings.
const char* innings_suffix(const int innings) {
  if (g.num_innings <= 2) return "";
  return (innings & 2) != 0 ? " - 2nd Innings" : " - 1st Innings";
}

// Wickets of an innings: innings 0 holds the complement when the match was drawn by time.
int innings_wickets_shown(const int innings) {
  const int w = g.game_wickets[innings];
  return std::clamp(w < 0 ? -1 - w : w, 0, WICKETS_MAX);
}

InGameMenuItem* scorecard_item(const int k, const ScorecardColumn column) {
  return game_menu_item(GM_SCORECARD, SCORECARD_BATSMAN_FIRST + SCORECARD_COLUMNS_PER_ROW * k + column);
}

InGameMenuItem* figures_item(const GameMenuId menu, const int k, const FiguresColumn column) {
  return game_menu_item(menu, FIGURES_PLAYER_FIRST + FIGURES_COLUMNS_PER_ROW * k + column);
}

bool at_crease(const BattingCardEntry& entry) {
  return entry.role == BAT_STRIKER || entry.role == BAT_NON_STRIKER;
}

// The eleven player rows of WAGON WHEEL and SPIDER GRAPH: the shown team's
// players from innings 0's batting card when it batted first, else from the
// bowling card of innings 0 (which lists the side that bowled first).
void fill_graph_player_rows() {
  const bool batted_first = bat_teamnum(0) == hud().graph_team;
  for (int i = 0; i < GRAPH_PLAYER_ROWS; ++i) {
    const PlayerRecord* const player =
        batted_first ? card_player(g.batting_card[0][i]) : card_player(g.bowling_card[0][i]);
    set_text(shared_menu_item(SHARED_PLAYER_ROW_FIRST + i), "%.16s", player->name);
  }
}

void show_graph(const GraphPage page) {
  hud().graph_page = page;
  hud().graph_shown = 1;
}

} // namespace

void FillScorecardMenu() {
  const int i = current_innings_index();
  const int batting = bat_teamnum(i);
  if (InGameMenu* const menu = game_menu(GM_SCORECARD)) set_menu_style(menu, team_page_flags(batting));

  char text[TEXT_MAX];
  if (static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED) {
    format_innings_caption(text, sizeof text);
    // The caption ends in a line break for the screens that print it; a row has no use for one.
    text[std::strcspn(text, "\n")] = '\0';
    set_text(game_menu_item(GM_SCORECARD, SCORECARD_HEADING), "%s", text);
  } else {
    set_text(game_menu_item(GM_SCORECARD, SCORECARD_HEADING), "%.99s", team_name(team_name_caps, batting));
  }

  for (int k = 0; k < MENU_CARD_ROWS; ++k) {
    const BattingCardEntry& entry = g.batting_card[i][k];
    InGameMenuItem* const name = scorecard_item(k, SCORECARD_NAME);
    set_text(name, "%.16s", card_player(entry)->name);
    set_colour(name, at_crease(entry) ? MENU_YELLOW : MENU_WHITE);
    if (entry.role == BAT_YET_TO_BAT) {
      clear_text(scorecard_item(k, SCORECARD_HOW_OUT));
      clear_text(scorecard_item(k, SCORECARD_RUNS));
      continue;
    }
    // A role no dismissal names (a damaged save) leaves the text empty.
    text[0] = '\0';
    format_dismissal(entry.role, entry.bowler_num, entry.fielder_num, i, text, sizeof text);
    set_text(scorecard_item(k, SCORECARD_HOW_OUT), "%s", text);
    set_text(scorecard_item(k, SCORECARD_RUNS), "%3d", entry.runs);
  }

  set_text(game_menu_item(GM_SCORECARD, SCORECARD_EXTRAS), "Extras  lb %d, w %d, b %d, nb %d", g.leg_byes[i],
           g.wides[i], g.byes[i], g.no_balls[i]);
  set_text(game_menu_item(GM_SCORECARD, SCORECARD_EXTRAS_TOTAL), "%3d",
           g.leg_byes[i] + g.wides[i] + g.byes[i] + g.no_balls[i]);

  const int wickets = innings_wickets_shown(i);
  int used = 0;
  text[0] = '\0';
  for (int w = 0; w < wickets && used < TEXT_MAX - 1; ++w) {
    const int n =
        std::snprintf(text + used, TEXT_MAX - used, w == 0 ? "Fall - %d" : ", %d", g.fall_of_wicket[i][w]);
    if (n < 0) break;
    used += n;
  }
  set_text(game_menu_item(GM_SCORECARD, SCORECARD_FALL_OF_WICKETS), "%s", text);

  const int score = i == 0 && g.game_score[0] < 0 ? -1 - g.game_score[0] : g.game_score[i];
  char label[TEXT_MAX];
  if (wickets == WICKETS_MAX)
    std::snprintf(label, sizeof label, "all out");
  else
    std::snprintf(label, sizeof label, "for %d%s", wickets, g.declared[i] != 0 ? ", declared" : "");
  set_text(game_menu_item(GM_SCORECARD, SCORECARD_TOTAL_LABEL), "%s, after %d over%s", label, g.game_overs[i],
           g.game_overs[i] == 1 ? "" : "s");
  set_text(game_menu_item(GM_SCORECARD, SCORECARD_TOTAL), "%3d", score);
}

void FillBattingStatsMenu() {
  const int i = current_innings_index();
  const int batting = bat_teamnum(i);
  if (InGameMenu* const menu = game_menu(GM_BATTING_STATS)) set_menu_style(menu, team_page_flags(batting));
  set_text(game_menu_item(GM_BATTING_STATS, FIGURES_HEADING), "Batting Figures for %s%s",
           team_name(team_name_caps, batting), innings_suffix(i));
  for (int k = 0; k < MENU_CARD_ROWS; ++k) {
    const BattingCardEntry& entry = g.batting_card[i][k];
    InGameMenuItem* const name = figures_item(GM_BATTING_STATS, k, FIGURES_NAME);
    set_text(name, "%.16s", card_player(entry)->name);
    set_colour(name, at_crease(entry) ? MENU_YELLOW : MENU_WHITE);
    InGameMenuItem* const balls = figures_item(GM_BATTING_STATS, k, FIGURES_BALLS_OR_OVERS);
    InGameMenuItem* const fours = figures_item(GM_BATTING_STATS, k, FIGURES_FOURS_OR_MAIDENS);
    InGameMenuItem* const sixes = figures_item(GM_BATTING_STATS, k, FIGURES_SIXES_OR_RUNS);
    InGameMenuItem* const total = figures_item(GM_BATTING_STATS, k, FIGURES_TOTAL_OR_WICKETS);
    if (entry.balls_faced == 0) {
      for (InGameMenuItem* const item : {balls, fours, sixes, total}) clear_text(item);
      continue;
    }
    set_text(balls, "%d", entry.balls_faced);
    set_text(fours, "%d", entry.fours);
    set_text(sixes, "%d", entry.sixes);
    set_text(total, "%d", entry.runs);
  }
}

void FillBowlingStatsMenu() {
  const int i = current_innings_index();
  const int bowling = bowl_teamnum(i);
  if (InGameMenu* const menu = game_menu(GM_BOWLING_STATS)) set_menu_style(menu, team_page_flags(bowling));
  set_text(game_menu_item(GM_BOWLING_STATS, FIGURES_HEADING), "Bowling Figures For %s%s",
           team_name(team_name_caps, bowling), innings_suffix(i));
  for (int k = 0; k < MENU_CARD_ROWS; ++k)
    for (int column = FIGURES_NAME; column <= FIGURES_TOTAL_OR_WICKETS; ++column)
      clear_text(figures_item(GM_BOWLING_STATS, k, static_cast<FiguresColumn>(column)));
  // Those who have bowled, in card order, without gaps: a bowler whose every
  // ball so far was a wide or a no-ball has no ball on his word but runs
  // against him (or a stumping off a wide).
  int row = 0;
  for (const BowlingCardEntry& entry : g.bowling_card[i]) {
    if (entry.balls_overs == 0 && entry.runs == 0 && entry.wickets == 0) continue;
    set_text(figures_item(GM_BOWLING_STATS, row, FIGURES_NAME), "%.16s", card_player(entry)->name);
    set_text(figures_item(GM_BOWLING_STATS, row, FIGURES_BALLS_OR_OVERS), "%2d.%d", entry.balls_overs >> 4,
             entry.balls_overs & 7);
    set_text(figures_item(GM_BOWLING_STATS, row, FIGURES_FOURS_OR_MAIDENS), "%3d", entry.maidens);
    set_text(figures_item(GM_BOWLING_STATS, row, FIGURES_SIXES_OR_RUNS), "%3d", entry.runs);
    set_text(figures_item(GM_BOWLING_STATS, row, FIGURES_TOTAL_OR_WICKETS), "%3d", entry.wickets);
    ++row;
  }
}

void FillMatchConditionsMenu() {
  char lead[TEXT_MAX];
  FormatLeadText(lead);
  set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_LEAD), "%s", lead);
  set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_WEATHER), "%s", condition_name(kWeatherNames, g.sky));
  set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_PITCH_TYPE), "%s", condition_name(kPitchNames, g.pitch));
  set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_TEMPERATURE), "%s",
           condition_name(kTemperatureNames, g.temperature));
  set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_RAIN), "%s", condition_name(kRainNames, g.rain));
  if (g.ball_age != 0)
    set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_BALL), "%d overs old", g.ball_age);
  else
    set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_BALL), "New");
  set_text(game_menu_item(GM_MATCH_CONDITIONS, MC_DAYS_INNINGS), "Days %d    Innings %d", g.day + 1,
           g.game_inning + 1);
}

void FormatLeadText(char* const buffer) {
  const int32_t lead = runs_in_lead();
  if (lead == 0) {
    std::snprintf(buffer, TEXT_MAX, "Teams are tied");
    return;
  }
  const int i = current_innings_index();
  const int leader = lead > 0 ? bowl_teamnum(i) : bat_teamnum(i);
  std::snprintf(buffer, TEXT_MAX, "%s leads by %d", team_name(team_name_short, leader), std::abs(lead));
}

void ShowWormGraph() { show_graph(GRAPH_WORM); }
void ShowRunRateGraph() { show_graph(GRAPH_RUN_RATE); }
void ShowManhattanGraph() { show_graph(GRAPH_MANHATTAN); }
void ShowSpiderGraph() { show_graph(GRAPH_SPIDER); }
void ShowWagonWheelGraph() { show_graph(GRAPH_WAGON_WHEEL); }
void HideGraph() { hud().graph_shown = 0; }

void SwitchGraphInnings() { hud().graph_innings = hud().graph_innings != 1 ? 1 : 0; }

void SwitchGraphTeam() {
  hud().graph_team = hud().graph_team == g.team1 ? g.team2 : g.team1;
  if (hud().graph_page == GRAPH_SPIDER || hud().graph_page == GRAPH_WAGON_WHEEL) fill_graph_player_rows();
}

void ToggleGraphTeamCompare() {
  const int page = hud().graph_page;
  if (page != GRAPH_WORM && page != GRAPH_RUN_RATE && page != GRAPH_MANHATTAN) return;
  hud().graph_both_teams = hud().graph_both_teams != 1 ? 1 : 0;
}

void SelectGraphPlayer(const int row) {
  if (row < 0 || row >= GRAPH_PLAYER_ROWS) return;
  hud().graph_player = row;
  for (int i = 0; i < GRAPH_PLAYER_ROWS; ++i) {
    InGameMenuItem* const item = shared_menu_item(SHARED_PLAYER_ROW_FIRST + i);
    if (item == nullptr) continue;
    const MenuRgb colour = i == row ? MENU_YELLOW : MENU_WHITE;
    SetItemColour(item, colour);
    SetItemHighlightColour(item, colour);
  }
}

void EnableTestOnlyItem() {
  InGameMenuItem* const item = shared_menu_item(SHARED_SWITCH_INNINGS);
  set_item_choosable(item, static_cast<uint16_t>(g.tmnt_overs) == OVERS_UNLIMITED);
}

void ResetGraphTeam() {
  hud().graph_team = bat_teamnum(current_innings_index()) == g.team1 ? g.team1 : g.team2;
  fill_graph_player_rows();
}
