// The graph pages over a small fixture innings: the manhattan's bars read
// back from the screen and their geometry by match length, the worm and the
// run rate only to the overs played with both teams in their colours, a
// four's line on the spider and its count in the wagon wheel's sector, the
// diagonals and axes of the sectors, and data from a damaged save.
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "ingame_ui/ingame_ui.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/menu_tree.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "tests/support/d3d_device.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kGraphTeam1 = 0;
constexpr int kGraphTeam2 = 2;

std::vector<OverlayDrawCall> g_graph_calls;
void record_graph_call(const OverlayDrawCall& call) { g_graph_calls.push_back(call); }

struct GraphRgb {
  int r, g, b;
};

// A digit drawn in font 1, found by the glyph's texel corner; 0 for anything else.
char digit_of(const OverlayDrawCall& call) {
  if (call.entry != &OVERLAY_TEXTURE[OVL_FONT01]) return 0;
  const OverlayFont& font = overlay_font(1);
  for (char c = '0'; c <= '9'; ++c) {
    const OverlayGlyph* const glyph = overlay_glyph(1, static_cast<unsigned char>(c));
    if (glyph != nullptr && static_cast<int>(call.vertices[0].u / font.u_scale + 0.5f) == glyph->x &&
        static_cast<int>(call.vertices[0].v / font.v_scale + 0.5f) == glyph->y)
      return c;
  }
  return 0;
}

class GraphPages : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(640, 480));
    *Global::GetDevicePtr() = t.device;
    Global::SetD3D(t.d3d);
    m_res = {FE_SETTINGS.reswidth, FE_SETTINGS.resheight};
    FE_SETTINGS.reswidth = 640;
    FE_SETTINGS.resheight = 480;
    engine_states_changed();
    engine_default_states();
    std::strcpy(RootPath, ".\\");
    ASSERT_EQ(InitHud(hud()), 0);
    ASSERT_NE(OVERLAY_TEXTURE[OVL_MANHTN10 + 1].texture, nullptr) << "the data set's graph pictures";
    m_saved = g;
    m_hud = *hud();
    // A 20-over match: team1 batted first and has played 20 overs; nothing else is recorded.
    g.team1 = kGraphTeam1;
    g.team2 = kGraphTeam2;
    g.bat_first = 0;
    g.tmnt_overs = 20;
    g.game_inning = 1;
    g.game_overs[1] = 20;
    init_match_graph_data();
    hud()->graph_team = kGraphTeam1;
    hud()->graph_innings = 0;
    hud()->graph_both_teams = 0;
    hud()->graph_player = 0;
    g_graph_calls.clear();
  }
  void TearDown() override {
    set_overlay_draw_observer(nullptr);
    g = m_saved;
    ReleaseHud(hud());
    *hud() = m_hud;
    FE_SETTINGS.reswidth = m_res.first;
    FE_SETTINGS.resheight = m_res.second;
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  static HudOverlay* hud() { return &theGAME()->hud; }
  static uint16_t& runs(const int slot, const int over) { return g.over_runs[slot][0][over]; }

  // The page drawn on the cleared screen, recorded as built.
  void draw(const int page) {
    g_graph_calls.clear();
    set_overlay_draw_observer(record_graph_call);
    t.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    t.device->BeginScene();
    SetOverlayRenderStates();
    DrawGraphPage(page);
    t.device->EndScene();
    set_overlay_draw_observer(nullptr);
  }
  GraphRgb pixel(const int x, const int y) {
    const uint32_t p = t.Pixel(static_cast<UINT>(x), static_cast<UINT>(y));
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
  // The flat quads drawn: the bars.
  static std::vector<OverlayDrawCall> bars() {
    std::vector<OverlayDrawCall> out;
    for (const OverlayDrawCall& c : g_graph_calls)
      if (!c.line && c.entry == nullptr) out.push_back(c);
    return out;
  }
  static std::vector<OverlayDrawCall> lines() {
    std::vector<OverlayDrawCall> out;
    for (const OverlayDrawCall& c : g_graph_calls)
      if (c.line) out.push_back(c);
    return out;
  }

  test_support::ScopedWorkingFolder cwd{WENDMOOR_DATA_DIR};
  test_support::CTestDevice t;
  std::pair<int16_t, int16_t> m_res;
  GameState m_saved;
  HudOverlay m_hud{};
};

TEST_F(GraphPages, AManhattanBarRisesFivePixelsARunOnTheScreen) {
  runs(0, 3) = 12;
  g.over_wickets[0][0][3] = 1;
  draw(GRAPH_PAGE_MANHATTAN);
  EXPECT_EQ(hud()->graph_shown, 1);
  EXPECT_EQ(hud()->graph_page, GRAPH_PAGE_MANHATTAN);
  // The fourth over's bar: x 244..253, from 368 up 60 pixels, in yellow over the dark plot.
  const GraphRgb inside = pixel(246, 316);
  const GraphRgb above = pixel(246, 304);
  EXPECT_GT(inside.r, 100);
  EXPECT_GT(inside.g, 100);
  EXPECT_LT(inside.b, inside.r / 2) << "yellow";
  EXPECT_GT(above.b, above.r) << "the plot's dark blue just above the bar's top";
  const GraphRgb beside = pixel(238, 340);
  EXPECT_GT(beside.b, beside.r) << "the third over scored nothing: no bar";
  // The wicket's asterisk sits ten pixels above the bar.
  bool asterisk = false;
  for (const OverlayDrawCall& c : g_graph_calls)
    asterisk = asterisk || (c.entry == &OVERLAY_TEXTURE[OVL_FONT01] &&
                            static_cast<int>(c.vertices[0].x) == 212 + 2 + 5 + 30 &&
                            static_cast<int>(c.vertices[0].y) == 358 - 60);
  EXPECT_TRUE(asterisk);
}

TEST_F(GraphPages, ManhattanBarsShareTwoHundredPixelsAndHoldAtThirtySixRuns) {
  const struct {
    int overs;
    int background; // the picture for the match length
    int bars;
    int width; // of a bar in pixels
  } cases[] = {{10, OVL_MANHTN10, 10, 19},
               {20, OVL_MANHTN10 + 1, 20, 9},
               {50, OVL_MANHTN10 + 2, 50, 3},
               {static_cast<int16_t>(OVERS_UNLIMITED), OVL_MANHTN10 + 2, 0, 0}};
  runs(0, 0) = 40;
  runs(0, 1) = 36;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overs);
    g.tmnt_overs = static_cast<int16_t>(c.overs);
    draw(GRAPH_PAGE_MANHATTAN);
    ASSERT_FALSE(g_graph_calls.empty());
    EXPECT_EQ(g_graph_calls.front().entry, &OVERLAY_TEXTURE[c.background]);
    const auto drawn = bars();
    ASSERT_EQ(static_cast<int>(drawn.size()), c.bars);
    if (c.bars == 0) continue;
    EXPECT_FLOAT_EQ(drawn[0].vertices[2].x - drawn[0].vertices[0].x, static_cast<float>(c.width));
    EXPECT_FLOAT_EQ(drawn[0].vertices[0].y, 368.5f - 180.0f) << "40 runs are drawn as 36";
    EXPECT_FLOAT_EQ(drawn[1].vertices[0].y, drawn[0].vertices[0].y);
    EXPECT_FLOAT_EQ(drawn[2].vertices[0].y, 368.5f) << "an over not bowled is no bar";
  }
}

TEST_F(GraphPages, TheWormAndTheRunRateStopAtTheOversPlayedAndCompareBothTeams) {
  runs(0, 0) = 4;
  runs(0, 1) = 8;
  runs(0, 2) = 20; // beyond the overs played: not drawn
  runs(1, 0) = 0;
  runs(1, 1) = 6;
  g.game_overs[1] = 2;
  hud()->graph_innings = 1; // the worm shows the innings pair being played
  draw(GRAPH_PAGE_WORM);
  EXPECT_EQ(hud()->graph_innings, 0);
  auto drawn = lines();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_FLOAT_EQ(drawn[0].vertices[0].y, 358.0f);
  EXPECT_FLOAT_EQ(drawn[0].vertices[1].y, 358.0f - 3.0f);
  EXPECT_FLOAT_EQ(drawn[1].vertices[1].x, 234.0f);
  EXPECT_FLOAT_EQ(drawn[1].vertices[1].y, 358.0f - 9.0f) << "three quarters of a pixel a run";
  EXPECT_EQ(drawn[0].vertices[0].colour, 0x80FFFB00u) << "one team in yellow";

  // Both teams: the shown one first in red, then the other in green; the shown team stays.
  hud()->graph_team = kGraphTeam2;
  hud()->graph_both_teams = 1;
  draw(GRAPH_PAGE_RUN_RATE);
  EXPECT_EQ(hud()->graph_team, kGraphTeam2);
  drawn = lines();
  // The second team's first over was a maiden: its rate of 0 starts the next line unseen.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].vertices[0].colour, 0x80FF0000u);
  EXPECT_FLOAT_EQ(drawn[0].vertices[0].y, 353.0f) << "from the previous rate, 0";
  EXPECT_FLOAT_EQ(drawn[0].vertices[1].y, 353.0f - 15.0f) << "6 runs in 2 overs";
  EXPECT_FLOAT_EQ(drawn[0].vertices[0].x, 224.0f);
  EXPECT_EQ(drawn[1].vertices[0].colour, 0x8000FF00u);
  EXPECT_FLOAT_EQ(drawn[1].vertices[1].y, 353.0f - 20.0f) << "team1: 4 an over";
  EXPECT_FLOAT_EQ(drawn[2].vertices[1].y, 353.0f - 30.0f) << "team1: 12 in 2 overs";
}

TEST_F(GraphPages, AFoursLineRunsOutToWhereItLandedAndCountsInItsSector) {
  // Four runs of one shot, out to the right and up the picture, and one point per kind of edge case.
  WagonWheelBlock& chart = g.wagon_wheel[0][0][0];
  for (int i = 0; i < 4; ++i) chart.point[i] = {-40, 30};
  chart.point[4] = {-10, 10};  // on the upper right diagonal: sector 2
  chart.point[5] = {10, 10};   // on the upper left diagonal: sector 3
  chart.point[6] = {-10, -10}; // on the lower right diagonal: sector 7
  chart.point[7] = {0, 50};    // straight: not counted
  chart.point[8] = {30, 0};    // square: not counted
  chart.count = 4;             // the spider draws the count, the wagon wheel every slot

  draw(GRAPH_PAGE_SPIDER);
  ASSERT_EQ(lines().size(), 4u);
  // From the batsman at (395, 241) to (434, 226): a yellow line half-way, nothing in its mirror image.
  const auto line_near = [this](const int x, const int y) {
    for (int dy = -2; dy <= 2; ++dy) {
      const GraphRgb p = pixel(x, y + dy);
      if (p.r > 150 && p.g > 150 && p.b < p.g - 40) return true; // pale yellow
    }
    return false;
  };
  EXPECT_TRUE(line_near(415, 233));
  EXPECT_FALSE(line_near(375, 233)) << "nothing in its mirror image";

  draw(GRAPH_PAGE_WAGON_WHEEL);
  // The counts in sector order, read from the digits drawn at their places.
  const int places[8][2] = {{459, 231}, {424, 191}, {359, 191}, {324, 231},
                            {324, 286}, {364, 321}, {414, 321}, {459, 286}};
  std::string counts;
  for (const auto& place : places)
    for (const OverlayDrawCall& c : g_graph_calls)
      if (static_cast<int>(c.vertices[0].x) == place[0] && static_cast<int>(c.vertices[0].y) >= place[1] &&
          static_cast<int>(c.vertices[0].y) < place[1] + 16 && digit_of(c) != 0) {
        counts += digit_of(c);
        break;
      }
  EXPECT_EQ(counts, "41100010");
  // The four's count in yellow on the screen.
  int yellow = 0;
  for (int y = 231; y < 245; ++y)
    for (int x = 459; x < 467; ++x) {
      const GraphRgb p = pixel(x, y);
      yellow += p.r > 150 && p.g > 150 && p.b < 100;
    }
  EXPECT_GT(yellow, 4);
}

TEST_F(GraphPages, TheGraphMenusNameTheShownTeam) {
  InGameMenuState* const menus = CreateGameMenus(theGAME());
  ASSERT_NE(menus, nullptr);
  hud()->graph_team = kGraphTeam2;
  draw(GRAPH_PAGE_WAGON_WHEEL);
  EXPECT_STREQ(game_menu(GM_WAGON_WHEEL)->subtitle, team_name_mixed[kGraphTeam2]);
  SetGraphMenuSubtitle(GRAPH_MENU_SPIDER, 0);
  const std::string both = std::string(team_name_caps[kGraphTeam1]) + " vs " + team_name_caps[kGraphTeam2];
  EXPECT_EQ(both, game_menu(GM_SPIDER_GRAPH)->subtitle);
  DestroyGameMenus(menus);
  // A page number outside the six draws nothing but still marks the page shown.
  draw(9);
  EXPECT_TRUE(g_graph_calls.empty());
  EXPECT_EQ(hud()->graph_shown, 1);
}

TEST_F(GraphPages, DataFromADamagedSaveIsReadNoFurtherThanItsArrays) {
  g.tmnt_overs = 120; // no match lasts so long: the data holds 50 overs
  g.game_overs[1] = 120;
  g.game_inning = 7;                     // no such innings
  hud()->graph_player = 40;              // no such row
  hud()->graph_innings = 5;              // no such pair
  g.wagon_wheel[0][1][10].count = 70000; // beyond the block's points
  draw(GRAPH_PAGE_MANHATTAN);
  EXPECT_EQ(bars().size(), 50u);
  draw(GRAPH_PAGE_SPIDER);
  EXPECT_EQ(lines().size(), static_cast<size_t>(WAGON_POINTS_MAX));
  draw(GRAPH_PAGE_RUN_RATE);
  draw(GRAPH_PAGE_WAGON_WHEEL);
}

} // namespace
