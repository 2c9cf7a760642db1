// The graph pages of the STATISTICS menus, drawn over the match: the worm,
// the run rate and the manhattan of one side or both, a player's spider and
// wagon wheel, and the continue prompt under the graph menus.  The graphs
// read g's graph data as the match driver and the shot recorder leave it;
// counts and indices that a loaded save may hold out of range are bounded
// before they index anything.
//
// Module state: whether the current DrawGraphPage call has drawn its
// background yet; clear between calls.
#include "app/d3d_device.h"
#include "app/game_object.h"
#include "engine/engine.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/menu_widgets.h"
#include "ingame_ui/internal/overlay.h"
#include "match/game_state.h"
#include "match/teams.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

uint8_t s_background_drawn = 0;

constexpr int kOversMax = 50;                     // overs a graph's data holds per innings
constexpr int kWagonSlots = WAGON_POINTS_MAX + 1; // the last slot is overwritten once the block is full
constexpr int kPlotWidth = 200;                   // pixels the overs share
constexpr int kRunsHeld = 36;                     // bars and rates above this are drawn at it

constexpr Colour kOneTeam{255, 251, 0, 128};
constexpr Colour kNameColour{128, 134, 100, 128};
constexpr Colour kSpiderLine{255, 251, 128, 128};
constexpr Colour kBackground{178, 148, 128, 128};
constexpr Colour kPicture{128, 128, 128, 255};

// The colours of a two-team page: the shown team's graph and name, then the other's.
struct PairColours {
  Colour first, second;
};
constexpr PairColours kLineColours{{255, 0, 0, 128}, {0, 255, 0, 128}};      // worm and run rate
constexpr PairColours kManhattanColours{{128, 0, 0, 128}, {0, 128, 0, 128}}; // bars
constexpr PairColours kNameColours{{128, 0, 0, 128}, {0, 128, 0, 128}};

HudOverlay* hud() { return &theGAME()->hud; }

const char* team_text(const char* const* table, const int team) {
  return team >= 0 && team < TEAM_COUNT ? table[team] : "";
}

// The shown team's slot of the graph data: 0 for team1, 1 for team2.
int team_slot() { return hud()->graph_team == g.team1 ? 0 : 1; }
int innings_pair() { return std::clamp(hud()->graph_innings, 0, 1); }

// Overs per innings as a signed number (65535, unlimited, reads -1).
int overs_per_innings() { return static_cast<int16_t>(g.tmnt_overs); }

// The overs the innings being played has completed: the worm and the run
// rate draw no further, whichever innings they show.
int overs_played() { return g.game_overs[std::clamp<int>(g.game_inning, 0, INNINGS_MAX - 1)]; }

// An over's runs; an over not bowled (65535, negative) adds nothing.
int over_runs(const int over) {
  const int runs = static_cast<int16_t>(g.over_runs[team_slot()][innings_pair()][over]);
  return std::max(runs, 0);
}
int over_wickets(const int over) { return g.over_wickets[team_slot()][innings_pair()][over]; }

// The background of an over-by-over graph for the match's length, once per DrawGraphPage call.
void draw_background(const int entry_10_overs, const int top, const int alpha) {
  if (s_background_drawn) return;
  s_background_drawn = 1;
  const int overs = overs_per_innings();
  const int entry = entry_10_overs + (overs == 10 ? 0 : overs == 20 ? 1 : 2);
  const int px = page_x_offset();
  const int py = page_y_offset();
  DrawOverlaySprite(hud(), &OVERLAY_TEXTURE[entry], {px + 172, py + top, px + 426, py + top + 244},
                    with_alpha(kBackground, alpha));
}

void draw_asterisk(const int x, const int y, const Colour colour) {
  DrawOverlayTextFont1(hud(), x, y, colour, "*");
}

// The player row's shots: the chart of the shown team, innings and player.
const WagonWheelBlock& shot_chart() {
  return g.wagon_wheel[team_slot()][innings_pair()][std::clamp(hud()->graph_player, 0, CARD_ROWS - 1)];
}

void draw_innings_label() {
  DrawOverlayTextFont1(hud(), page_x_offset() + 394, page_y_offset() + 140, kNameColour,
                       hud()->graph_innings == 0 ? "Innings: 1" : "Innings: 2");
}

void draw_chart_picture(const int entry) {
  const int px = page_x_offset();
  const int py = page_y_offset();
  DrawOverlaySprite(hud(), &OVERLAY_TEXTURE[entry], {px + 292, py + 152, px + 552, py + 412}, kPicture);
}

using GraphDraw = void (*)(Colour colour);

// One team's graph with its name, or both teams' in their pair of colours,
// the shown team first; graph_team is the shown team again afterwards.
void draw_team_graphs(const GraphDraw draw, const PairColours& graph_colours) {
  HudOverlay* const h = hud();
  const int x = page_x_offset() + 384;
  const int y = page_y_offset() - 32;
  if (h->graph_both_teams != 1) {
    draw(kOneTeam);
    DrawOverlayTextFont1(h, x, y + 180, kNameColour, team_text(team_name_mixed, h->graph_team));
    return;
  }
  const int shown = h->graph_team;
  draw(graph_colours.first);
  DrawOverlayTextFont1(h, x, y + 175, kNameColours.first, team_text(team_name_mixed, shown));
  h->graph_team = shown == g.team1 ? g.team2 : g.team1;
  draw(graph_colours.second);
  DrawOverlayTextFont1(h, x, y + 160, kNameColours.second, team_text(team_name_mixed, h->graph_team));
  h->graph_team = shown;
}

void draw_manhattan(const Colour colour) { DrawManhattanGraph(colour); }
void draw_worm(const Colour colour) { DrawWormGraph(colour); }
void draw_run_rate(const Colour colour) { DrawRunRateGraph(colour); }

} // namespace

void DrawGraphPage(const int page) {
  HudOverlay* const h = hud();
  engine_set_colour_op(g_canMod2X ? ColourOp::MODULATE_2X : ColourOp::BLEND_TEXTURE_ALPHA);
  switch (page) {
  case GRAPH_PAGE_TEAM_NAME:
    DrawOverlayTextFont1(h, page_x_offset() + 384, page_y_offset() - 32 + 130, kOneTeam,
                         team_text(team_name_mixed, h->graph_team));
    break;
  case GRAPH_PAGE_WORM:
    draw_team_graphs(draw_worm, kLineColours);
    break;
  case GRAPH_PAGE_RUN_RATE:
    draw_team_graphs(draw_run_rate, kLineColours);
    break;
  case GRAPH_PAGE_MANHATTAN:
    draw_team_graphs(draw_manhattan, kManhattanColours);
    break;
  case GRAPH_PAGE_SPIDER:
    SetGraphMenuSubtitle(GRAPH_MENU_SPIDER, 1);
    DrawSpiderGraph();
    break;
  case GRAPH_PAGE_WAGON_WHEEL:
    SetGraphMenuSubtitle(GRAPH_MENU_WAGON_WHEEL, 1);
    DrawWagonWheel();
    break;
  default:
    break;
  }
  s_background_drawn = 0;
  h->graph_page = page;
  h->graph_shown = 1;
}

void DrawManhattanGraph(const Colour colour) {
  draw_background(OVL_MANHTN10, 158, 128);
  const int n = overs_per_innings();
  if (n <= 0) return; // unlimited overs: the background alone
  const int s = kPlotWidth / n;
  const int px = page_x_offset();
  const int py = page_y_offset();
  // The data holds 50 overs, whatever a loaded save says a match lasts.
  for (int i = 0; i < std::min(n, kOversMax); ++i) {
    const int v = std::min(over_runs(i), kRunsHeld);
    DrawOverlaySprite(hud(), nullptr, {px + 214 + s * i, py + 368 - 5 * v, px + 213 + s * (i + 1), py + 368},
                      colour);
    const int wickets = over_wickets(i);
    for (int k = 0; k < wickets; ++k)
      draw_asterisk(px + 212 + n / 10 + 100 / n + s * i, py + 358 - 5 * v - 10 * k, colour);
  }
}

void DrawWormGraph(const Colour colour) {
  HudOverlay* const h = hud();
  h->graph_innings = g.game_inning < 2 ? 0 : 1;
  draw_background(OVL_WORM10, 148, colour.a);
  const int n = overs_per_innings();
  if (n <= 0) return;
  const int s = kPlotWidth / n;
  const int px = page_x_offset();
  const int py = page_y_offset();
  const int played = overs_played();
  int total = 0;
  for (int i = 1; i <= std::min(n, kOversMax); ++i) {
    const int before = total;
    total += over_runs(i - 1);
    if (i > played) break;
    DrawGraphLine(px + 214 + s * (i - 1), py + 358 - (3 * before) / 4, px + 214 + s * i,
                  py + 358 - (3 * total) / 4, colour);
    const int wickets = over_wickets(i - 1);
    for (int k = 0; k < wickets; ++k)
      draw_asterisk(px + 212 + s * i, py + 348 - (3 * total) / 4 - 10 * k, colour);
  }
}

void DrawRunRateGraph(const Colour colour) {
  draw_background(OVL_RUNRATE10, 143, colour.a);
  const int n = overs_per_innings();
  if (n <= 0) return;
  const int s = kPlotWidth / n;
  const int px = page_x_offset();
  const int py = page_y_offset();
  const int played = overs_played();
  const auto y_of = [py](const float rate) {
    return static_cast<int>(static_cast<float>(py + 353) - 5.0f * rate);
  };
  int total = 0;
  float previous = 0.0f;
  for (int i = 1; i <= std::min(n, kOversMax); ++i) {
    total += over_runs(i - 1);
    if (i > played) break;
    const float rate =
        std::min(static_cast<float>(total) / static_cast<float>(i), static_cast<float>(kRunsHeld));
    if (rate != 0.0f)
      DrawGraphLine(px + 214 + s * (i - 1), y_of(previous), px + 214 + s * i, y_of(rate), colour);
    previous = rate; // a rate of 0 is not drawn but still starts the next line
  }
}

void DrawSpiderGraph() {
  draw_chart_picture(OVL_SPIDER);
  const WagonWheelBlock& chart = shot_chart();
  const int px = page_x_offset();
  const int py = page_y_offset();
  // A count from a damaged save reads no further than the block's points.
  const int count = static_cast<int>(std::min<uint32_t>(chart.count, WAGON_POINTS_MAX));
  for (int i = 0; i < count; ++i) {
    const WagonPoint& p = chart.point[i];
    DrawGraphLine(px + 395, py + 241, px + 394 - p.x, py + 256 - p.z, kSpiderLine);
  }
  draw_innings_label();
}

int WagonWheelSector(const int right, const int up) {
  if (up > 0) {
    if (right > up) return 1;
    if (right > 0) return 2;
    if (right >= -up) return 3;
    return 4;
  }
  if (up < 0) {
    if (right <= up) return 5;
    if (right < 0) return 6;
    if (right <= -up) return 7;
    return 8;
  }
  return 0;
}

void DrawWagonWheel() {
  draw_chart_picture(OVL_WAGON);
  // Where each sector's count is written, from the page's corner.
  static constexpr int kCountAt[8][2] = {{459, 231}, {424, 191}, {359, 191}, {324, 231},
                                         {324, 286}, {364, 321}, {414, 321}, {459, 286}};
  const WagonWheelBlock& chart = shot_chart();
  int counts[8] = {};
  // Every slot, whatever the count says: an empty one holds (0, 0) and counts nowhere.
  for (int i = 0; i < kWagonSlots; ++i) {
    const WagonPoint& p = chart.point[i];
    if (p.x == 0 || p.z == 0) continue;
    const int sector = WagonWheelSector(-p.x, p.z);
    if (sector > 0) ++counts[sector - 1];
  }
  const int px = page_x_offset();
  const int py = page_y_offset();
  for (int k = 0; k < 8; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", counts[k]);
    DrawOverlayTextFont1(hud(), px + kCountAt[k][0], py + kCountAt[k][1], kOneTeam, text);
  }
  draw_innings_label();
}

void SetGraphMenuSubtitle(const int graph, const int one_team) {
  InGameMenu* const menu = game_menu(graph == GRAPH_MENU_SPIDER ? GM_SPIDER_GRAPH : GM_WAGON_WHEEL);
  if (menu == nullptr) return;
  if (one_team == 1) {
    SetInGameMenuSubtitle(menu, team_text(team_name_mixed, hud()->graph_team));
    return;
  }
  char text[MENU_TITLE_CHARS];
  std::snprintf(text, sizeof text, "%s vs %s", team_text(team_name_caps, g.team1),
                team_text(team_name_caps, g.team2));
  SetInGameMenuSubtitle(menu, text);
}

void DrawContinuePrompt(const Rect rect, const Colour colour) {
  DrawOverlaySprite(hud(), &OVERLAY_TEXTURE[OVL_CONTPREV], rect, colour, {0.0f, 0.0f, 1.0f, 0.417f});
}
