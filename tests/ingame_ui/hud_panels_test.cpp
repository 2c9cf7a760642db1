// The HUD's panels frame by frame: the caption panel's fade and hold, the
// score panel's extension and caption lines with their shortening, the
// bowling meter and practice bar, the replay label's cross-fade, the title
// banner, and the player cards with the duck.  The quads are recorded as
// built (no device) and the texts read back from the glyphs drawn.
#include "app/game_object.h"
#include "engine/engine.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/fielding.h"
#include "tests/support/engine_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every quad the overlay reports, in draw order; SetUp clears it and installs record_panel_quad as
// the observer, and TearDown removes the observer again.
std::vector<OverlayDrawCall> g_panel_calls;
void record_panel_quad(const OverlayDrawCall& call) { g_panel_calls.push_back(call); }

// A drawn line of text: its glyphs left to right (blanks draw nothing), where it starts and its alpha.
struct DrawnText {
  // The glyph characters of one run, left to right after sorting by x; a blank draws no quad, so
  // it leaves no character here.
  std::string text;
  // x is the leftmost glyph's x, while y and alpha are taken from the last glyph added to the run,
  // whose row all its glyphs share.
  int x, y, alpha;
};

// The character a glyph quad shows, found by its texture and texel corner.
char glyph_char(const OverlayDrawCall& call) {
  // Built once, on the first call: the key is the font's texture, the glyph's texel x and y and
  // its height, and the value is the character; a later character with the same key overwrites an
  // earlier one.
  static const std::map<std::tuple<const OverlayTexture*, int, int, int>, char> glyphs = [] {
    std::map<std::tuple<const OverlayTexture*, int, int, int>, char> out;
    // Character 0 is never entered, which leaves 0 free to mean "no glyph" in the return value.
    for (int font = 0; font < OVERLAY_FONTS; ++font)
      for (int c = 1; c < 256; ++c) // the full stop wins over the comma sharing its picture
        if (const OverlayGlyph* g = overlay_glyph(font, static_cast<unsigned char>(c)))
          out[{&OVERLAY_TEXTURE[overlay_font(font).entry], g->x, g->y, g->height}] = static_cast<char>(c);
    return out;
  }();
  // A quad with no texture is never a glyph.
  if (call.entry == nullptr) return 0;
  const bool small = call.entry == &OVERLAY_TEXTURE[OVL_FONT2];
  // The texel corner comes back from vertex 0's u and v, scaled by the font texture's size (128 by
  // 64 for OVL_FONT2, 256 by 128 otherwise) and rounded; for example, u 0.25 on the large font
  // gives texel x 64.
  const int gx = static_cast<int>(call.vertices[0].u * (small ? 128.0f : 256.0f) + 0.5f);
  const int gy = static_cast<int>(call.vertices[0].v * (small ? 64.0f : 128.0f) + 0.5f);
  // The screen height between vertices 0 and 1, rounded, is part of the key as well.
  const int height = static_cast<int>(call.vertices[1].y - call.vertices[0].y + 0.5f);
  const auto found = glyphs.find({call.entry, gx, gy, height});
  // An unknown quad gives 0, which texts() treats as a break between lines.
  return found != glyphs.end() ? found->second : 0;
}

// Rebuilds the drawn lines from g_panel_calls: glyph quads are gathered into runs, each run is
// sorted by x and becomes one DrawnText, and any quad that is not a glyph ends the current run.
std::vector<DrawnText> texts() {
  std::vector<DrawnText> out;
  std::vector<std::pair<int, char>> run;
  // y starts at -1, so the first glyph always differs from it and opens a fresh run; a flush of an
  // empty run does nothing.
  int y = -1, alpha = 0, last_x = 0;
  const auto flush = [&] {
    if (run.empty()) return;
    // Sorting the (x, char) pairs puts the glyphs left to right even if they were drawn out of
    // order.
    std::sort(run.begin(), run.end());
    std::string s;
    for (const auto& g : run) s += g.second;
    out.push_back({s, run.front().first, y, alpha});
    run.clear();
  };
  for (const OverlayDrawCall& call : g_panel_calls) {
    // Calls flagged as lines are not looked up at all and count as breaks.
    const char c = call.line ? 0 : glyph_char(call);
    const int cy = static_cast<int>(call.vertices[0].y);
    const int cx = static_cast<int>(call.vertices[0].x);
    // A new line where the glyphs stop, move to another row or jump across.
    if (c == 0 || cy != y || (!run.empty() && std::abs(cx - last_x) > 60)) flush();
    if (c == 0) continue;
    y = cy;
    // Alpha is the colour's top byte: 0x40000080 gives 64.
    alpha = static_cast<int>(call.vertices[0].colour >> 24);
    last_x = cx;
    run.emplace_back(cx, c);
  }
  // Nothing follows the last run to end it, so it is flushed after the loop.
  flush();
  return out;
}

// True when some drawn line equals wanted with its spaces removed, because blanks draw no glyph;
// "Req:  12.5" and "Req: 12.5" both match the drawn "Req:12.5". The whole line must match, case
// included.
bool shows(const std::string& wanted) {
  std::string squeezed;
  for (const char c : wanted)
    if (c != ' ') squeezed += c;
  for (const DrawnText& t : texts())
    if (t.text == squeezed) return true;
  return false;
}

// Pointers into g_panel_calls, which stay valid only until the vector is next cleared or grows.
std::vector<const OverlayDrawCall*> quads_of(const int entry) {
  std::vector<const OverlayDrawCall*> out;
  for (const OverlayDrawCall& c : g_panel_calls)
    if (c.entry == &OVERLAY_TEXTURE[entry]) out.push_back(&c);
  return out;
}

// The fixture saves g and the resolution, forces a 640 by 480 screen and 64 by 64 textures, zeroes
// the HUD and then turns it on, and hides every card; TearDown undoes each of these and puts g
// back last.
class HudPanels : public ::testing::Test {
protected:
  void SetUp() override {
    m_saved = g;
    m_res = {FE_SETTINGS.reswidth, FE_SETTINGS.resheight};
    FE_SETTINGS.reswidth = 640;
    FE_SETTINGS.resheight = 480;
    for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = 64;
    std::memset(&m_hud, 0, sizeof m_hud);
    m_hud.enabled = 1;
    m_hud.mode = 1;
    // The caption test expects the hold to go back to this 100 once it has run out.
    m_hud.caption_hold = 100;
    m_hud.fielder_map_enabled = 1;
    ResetHudPanelState();
    HideBatsmanCard();
    HideBowlerCard();
    HideDismissalCard();
    g_panel_calls.clear();
    set_overlay_draw_observer(record_panel_quad);
  }
  void TearDown() override {
    set_overlay_draw_observer(nullptr);
    for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = 0;
    FE_SETTINGS.reswidth = m_res.first;
    FE_SETTINGS.resheight = m_res.second;
    set_camera_label_source(nullptr);
    // These ball results are set by the dismissal test, so they are zeroed here.
    ball_off_bat = 0;
    ball_runs = 0;
    ball_boundary = 0;
    ball_who_out = 0;
    g = m_saved;
  }
  HudOverlay m_hud{};
  GameState m_saved;
  std::pair<int16_t, int16_t> m_res;
};

// A disabled HUD returns -1, draws nothing and leaves the fades alone. Once enabled, a single draw
// moves the score panel's alpha from 0 by its step of 10.
TEST_F(HudPanels, ADisabledHudDrawsNothing) {
  m_hud.enabled = 0;
  m_hud.score_panel_step = 10;
  EXPECT_EQ(DrawHud(&m_hud, nullptr), -1);
  EXPECT_TRUE(g_panel_calls.empty());
  EXPECT_EQ(m_hud.score_panel_alpha, 0) << "no fade moves either";
  m_hud.enabled = 1;
  EXPECT_EQ(DrawHud(&m_hud, nullptr), 0);
  EXPECT_EQ(m_hud.score_panel_alpha, 10);
}

// Rectangles handed to DrawHud's inset callback.
std::vector<std::vector<int>> g_insets;
void record_inset(const int x0, const int y0, const int x1, const int y1) {
  g_insets.push_back({x0, y0, x1, y1});
}

TEST_F(HudPanels, TheFieldingViewShowsTheInsetUnlessTheRunRadarIsOn) {
  const struct {
    const char* what;
    int fielding_view, run_radar, insets;
  } cases[] = {
      {"no fielding view", 0, 0, 0},
      {"the fielding view", 1, 0, 1},
      {"the run radar in its place", 1, 1, 0},
  };
  GameObject* const game = theGAME();
  const int32_t kept_radar = game->display.run_radar;
  // The callback fires just once, with 20,20 to 150,150, and only when the fielding view is on and
  // the run radar is off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_insets.clear();
    game->running.fielding_view = c.fielding_view;
    game->display.run_radar = c.run_radar;
    EXPECT_EQ(DrawHud(&m_hud, record_inset), 0);
    ASSERT_EQ(static_cast<int>(g_insets.size()), c.insets);
    if (c.insets == 1) EXPECT_EQ(g_insets[0], (std::vector<int>{20, 20, 150, 150}));
  }
  // The fixture does not touch these two flags, so they are put back by hand.
  game->running.fielding_view = 0;
  game->display.run_radar = kept_radar;
}

// Step 10 from 0 gives alpha 120 at frame 11, clamped to 128 at frame 12; the fade-out then runs
// 118 down to 8 at frame 24 and 0 at frame 25. Those twelve fade-out frames, 13 to 24, leave the
// hold at 100 - 12.
TEST_F(HudPanels, TheCaptionFadesInHoldsFadesOutAndThenCallsTheFielderMapOnce) {
  m_hud.caption_panel_step = 10;
  m_hud.caption_hold = 3;
  std::vector<int> alpha;
  int map_calls = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // The step is zeroed every frame, so map_calls counts only the frames on which the caption
    // itself set it to 10.
    m_hud.fielder_map_step = 0;
    DrawBowlerToBatsmanCaption(&m_hud);
    alpha.push_back(m_hud.caption_panel_alpha);
    map_calls += m_hud.fielder_map_step == 10;
  }
  EXPECT_EQ(alpha[11], 120);
  EXPECT_EQ(alpha[12], 128) << "full on the 13th drawn frame";
  // The hold counted down during the fade-in too: it ran out before full alpha.
  EXPECT_EQ(alpha[13], 118) << "the fade-out starts at once";
  EXPECT_EQ(alpha[24], 8);
  EXPECT_EQ(alpha[25], 0);
  EXPECT_EQ(alpha[39], 0);
  EXPECT_EQ(map_calls, 1) << "the fielder map is called in once";
  EXPECT_EQ(m_hud.caption_hold, 100 - 12) << "the fade-out frames count the new hold down";

  // Full alpha with one frame of hold left: the next frame counts it out, the one after fades.
  m_hud.caption_panel_alpha = 128;
  // A zero step keeps alpha at 128, so that only the hold counter moves.
  m_hud.caption_panel_step = 0;
  m_hud.caption_hold = 1;
  DrawBowlerToBatsmanCaption(&m_hud);
  EXPECT_EQ(m_hud.caption_hold, 0);
  EXPECT_EQ(m_hud.caption_panel_step, 0);
  DrawBowlerToBatsmanCaption(&m_hud);
  EXPECT_EQ(m_hud.caption_panel_step, -10);
  EXPECT_EQ(m_hud.caption_hold, 100);
}

TEST_F(HudPanels, TheCaptionNamesBowlerAndBatsmanAndTheInningsScore) {
  BattingCardEntry bat{};
  BowlingCardEntry bowl{};
  bat.player_ref = make_player_ref(0, 1);
  bowl.player_ref = make_player_ref(1, 2);
  PlayerRecord& batsman = team_table[0].players[1];
  PlayerRecord& bowler = team_table[1].players[2];
  const PlayerRecord kept[2] = {batsman, bowler};
  std::strcpy(batsman.name, "A.Batsman");
  // All 16 bytes are filled; the expectation shows that exactly those 16 characters are drawn, in
  // capitals.
  std::memcpy(bowler.name, "B.BowlerWithALon", 16); // no terminator in the field
  BattingCardEntry* const kept_striker = striker;
  BowlingCardEntry* const kept_bowler = current_bowler;
  striker = &bat;
  current_bowler = &bowl;
  g.game_inning = 0;
  g.game_score[0] = 87;
  g.game_wickets[0] = 3;
  m_hud.caption_panel_alpha = 128;
  DrawBowlerToBatsmanCaption(&m_hud);
  EXPECT_TRUE(shows("B.BOWLERWITHALON to bowl to A.BATSMAN"));
  // With both card pointers null, the connecting words are still drawn.
  striker = nullptr;
  current_bowler = nullptr;
  g_panel_calls.clear();
  DrawBowlerToBatsmanCaption(&m_hud); // no cards set: no names, no fault
  EXPECT_TRUE(shows(" to bowl to "));
  // These globals and player records are not covered by the fixture's save, so they are restored
  // here.
  striker = kept_striker;
  current_bowler = kept_bowler;
  batsman = kept[0];
  bowler = kept[1];
}

TEST_F(HudPanels, TheScorePanelsExtensionFollowsItsCaptionLines) {
  m_hud.score_panel_alpha = 128;
  m_hud.score_panel_extent = 1.0f;
  SetCaption(&m_hud, "", "");
  std::vector<float> extent;
  for (int frame = 0; frame < 16; ++frame) {
    g_panel_calls.clear();
    DrawScorePanel(&m_hud);
    extent.push_back(m_hud.score_panel_extent);
  }
  // With target 0 the extent falls by 0.05 a frame from 0.6: 0.55 at frame 1 and 0.0 at frame 12
  // (0.6 / 0.05).
  EXPECT_FLOAT_EQ(extent[0], 0.6f) << "1.0 is held at 0.6";
  EXPECT_NEAR(extent[1], 0.55f, 1e-5f);
  EXPECT_FLOAT_EQ(extent[12], 0.0f);
  // At extent zero only the OVL_SCORE1 quad is drawn.
  EXPECT_EQ(quads_of(OVL_SCORE1).size(), 1u);
  EXPECT_TRUE(quads_of(OVL_SCORE2).empty() && quads_of(OVL_SCORE3).empty()) << "only the top piece";

  // One line: drawn at y 52 whatever its width, never shortened.
  SetCaption(&m_hud, "Required: 6.5 from 9 balls left", "");
  g_panel_calls.clear();
  DrawScorePanel(&m_hud);
  const std::vector<DrawnText> one = texts();
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one.back().y, 52);
  // The record keeps the full text; only its first 13 characters are compared.
  EXPECT_EQ(std::string(m_hud.caption_line1, 13), "Required: 6.5");

  // Two lines: a second line wider than 72 pixels is shortened in the record and stays so.
  SetCaption(&m_hud, "Run Rate", "Required: 12.5");
  // Two frames are drawn so that the second one draws the already shortened record.
  for (int frame = 0; frame < 2; ++frame) {
    g_panel_calls.clear();
    DrawScorePanel(&m_hud);
  }
  // "Required:" becomes "Req:" plus a padding space, and "12.5" is kept.
  EXPECT_EQ(std::string(m_hud.caption_line2), "Req:  12.5");
  EXPECT_TRUE(shows("Req: 12.5"));
  const std::vector<DrawnText> two = texts();
  ASSERT_GE(two.size(), 2u);
  // Two lines sit at y 50 and 64 with the panel target at 0.6, where a single line sits at 52.
  EXPECT_EQ(two[two.size() - 2].y, 50);
  EXPECT_EQ(two.back().y, 64);
  EXPECT_EQ(m_hud.score_panel_target, 0.6f);
}

// ShortenCaptionLine edits the buffer in place. In the last check it is given the text's own
// measured width, and the text is expected to keep " 5.2" and measure 54 pixels or less, unless it
// has reached six characters.
TEST_F(HudPanels, ShorteningKeepsTheFigureAndStopsAtSixCharacters) {
  const struct {
    const char* text;
    int width;
    const char* shortened;
  } cases[] = {
      {"Required: 6.5", 80, "Req:  6.5"}, {"Required: 10.5", 80, "Req:  10.5"},
      {"WWWWWWWWW", 999, "W WWWW"}, // still wide, but six characters is the floor
      {"* Smith 45", 40, " *Smith 45"},   {"Lead 125", 50, "Lead 125"},
  };
  for (const auto& c : cases) {
    char text[HUD_CAPTION_CHARS + 1];
    std::strcpy(text, c.text);
    ShortenCaptionLine(text, c.width);
    EXPECT_STREQ(text, c.shortened) << c.text;
  }
  char text[HUD_CAPTION_CHARS + 1] = "Current Partnership: 5.2";
  ShortenCaptionLine(text, MeasureOverlayGlyphs(text, 1));
  const std::string s = text;
  EXPECT_EQ(s.substr(s.size() - 4), " 5.2") << s;
  EXPECT_TRUE(MeasureOverlayGlyphs(text, 1) <= 54 || s.size() == 6) << s;
}

TEST_F(HudPanels, TheMeterAndThePracticeBarHoldTheirValues) {
  // The 1.3 is clamped to 1.0 on the draw. Alpha then climbs by 6 a frame, 6 at frame 0 and 60 at
  // frame 9, and is held at 64.
  m_hud.meter_value = 1.3f;
  m_hud.meter_alpha_step = 6;
  std::vector<int> alpha;
  for (int frame = 0; frame < 12; ++frame) {
    g_panel_calls.clear();
    DrawBowlingMeter(&m_hud);
    alpha.push_back(m_hud.meter_alpha);
  }
  EXPECT_FLOAT_EQ(m_hud.meter_value, 1.0f);
  EXPECT_EQ(alpha[0], 6);
  EXPECT_EQ(alpha[9], 60);
  EXPECT_EQ(alpha[10], 64) << "held at 64";
  const auto fill = quads_of(OVL_BOWL2);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_FLOAT_EQ(fill[0]->vertices[1].y - fill[0]->vertices[0].y, 104.0f) << "a full meter is 104 high";
  // Step -10 takes alpha from 64 to 0 within 7 frames (64 - 70, clamped), and a meter at alpha 0
  // draws no quad.
  m_hud.meter_alpha_step = -10;
  for (int frame = 0; frame < 7; ++frame) DrawBowlingMeter(&m_hud);
  EXPECT_EQ(m_hud.meter_alpha, 0);
  g_panel_calls.clear();
  DrawBowlingMeter(&m_hud);
  EXPECT_TRUE(g_panel_calls.empty());

  const struct {
    float value;
    float left, right;
  } bars[] = {{2.0f / 3.0f, 256, 0}, {0.5f, 192, 0}, {1.2f, 256, 128}, {-1.0f, 0, 0}};
  for (const auto& b : bars) {
    g_panel_calls.clear();
    m_hud.practice_bar_value = b.value;
    DrawPracticeBar(&m_hud);
    const auto left = quads_of(OVL_TIME3);
    const auto right = quads_of(OVL_TIME4);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FLOAT_EQ(left[0]->vertices[2].x - left[0]->vertices[0].x, b.left) << b.value;
    EXPECT_FLOAT_EQ(right[0]->vertices[2].x - right[0]->vertices[0].x, b.right) << b.value;
  }
  // After the -1 case the stored value reads 0.
  EXPECT_FLOAT_EQ(m_hud.practice_bar_value, 0.0f);
  // Only the six bowler pictures: a zero record draws none.
  g_panel_calls.clear();
  DrawPracticeBowlerPicture(&m_hud);
  EXPECT_TRUE(g_panel_calls.empty());
  m_hud.practice_picture = 9;
  DrawPracticeBowlerPicture(&m_hud);
  // Picture 9 is expected to draw with the fourth texture from OVL_LSB.
  EXPECT_EQ(quads_of(OVL_LSB + 3).size(), 1u);
}

TEST_F(HudPanels, TheMeterDotShowsTheBowlersSpinSettingOnItsCircle) {
  BowlingMarker& marker = theGAME()->marker;
  const BowlingMarker kept = marker;
  m_hud.meter_alpha = 64;
  const struct {
    int spin_x, spin_y;
    int height; // the screen's
    int x, y;   // the dot's top-left
  } cases[] = {{0, 0, 480, 67, 424}, {28, 0, 480, 95, 424}, {-20, -20, 480, 47, 404}, {5, 27, 600, 72, 571}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spin_x << ", " << c.spin_y);
    marker.spin_x = c.spin_x;
    marker.spin_y = c.spin_y;
    FE_SETTINGS.resheight = static_cast<int16_t>(c.height);
    g_panel_calls.clear();
    DrawBowlingMeter(&m_hud);
    const auto dot = quads_of(OVL_FIELD2);
    ASSERT_EQ(dot.size(), 1u);
    EXPECT_EQ(static_cast<int>(dot[0]->vertices[0].x), c.x);
    EXPECT_EQ(static_cast<int>(dot[0]->vertices[0].y), c.y);
    EXPECT_EQ(dot[0]->vertices[0].colour, 0x40000080u) << "blue at the meter's alpha";
  }
  marker = kept;
}

TEST_F(HudPanels, TheReplayLabelCrossFadesWhenTheCameraChanges) {
  m_hud.mode = 0;
  m_hud.replay_panel_alpha = 128;
  // It is static so that the captureless lambda can read it while the loop changes it.
  static const char* label = "STUMP CAM";
  set_camera_label_source([] { return label; });
  std::vector<std::pair<std::string, int>> seen;
  for (int frame = 0; frame < 12; ++frame) {
    if (frame == 2) label = "BOWLER CAM";
    g_panel_calls.clear();
    theGAME()->running.fielding_view = 1;
    DrawOverlays(&m_hud, nullptr);
    const std::vector<DrawnText> t = texts();
    seen.emplace_back(t.empty() ? "" : t.back().text, t.empty() ? 0 : t.back().alpha);
  }
  EXPECT_EQ(seen[0], std::make_pair(std::string("STUMPCAM"), 128)) << "the first name at full alpha at once";
  // The cross-fade works in fifths of 128, truncated: 102.4, 76.8, 51.2 and 25.6 give 102, 76, 51
  // and 25. The old name fades to 0 and the new one comes back up to 128.
  const int expected[10] = {102, 76, 51, 25, 0, 25, 51, 76, 102, 128};
  for (int i = 0; i < 10; ++i) {
    const std::pair<std::string, int>& s = seen[static_cast<size_t>(i + 2)];
    if (expected[i] > 0) {
      EXPECT_EQ(s.first, i < 4 ? "STUMPCAM" : "BOWLERCAM") << i;
    }
    EXPECT_EQ(s.second, expected[i]) << i;
  }
  // The loop sets the fielding view every frame, yet in replay mode the draw leaves it at 0.
  EXPECT_EQ(theGAME()->running.fielding_view, 0) << "no run call or radar during replays";
}

TEST_F(HudPanels, TheTitleBannerFadesInHoldsAndFadesOutOverItsFrames) {
  g.team1 = 0;
  g.team2 = 1;
  g.ground = 0;
  StartMatchTitleBanner(&m_hud, 120);
  std::vector<int> alpha;
  for (int frame = 0; frame < 125; ++frame) {
    g_panel_calls.clear();
    DrawMatchTitleBanner(&m_hud);
    alpha.push_back(g_panel_calls.empty() ? -1 : static_cast<int>(g_panel_calls[0].vertices[0].colour >> 24));
  }
  // Alpha rises 10 a frame to 100 by frame 9, holds until frame 110, then falls 10 a frame to 10
  // at frame 119; from frame 120 nothing is drawn.
  EXPECT_EQ(alpha[0], 10);
  EXPECT_EQ(alpha[9], 100);
  EXPECT_EQ(alpha[110], 100);
  EXPECT_EQ(alpha[111], 90);
  EXPECT_EQ(alpha[119], 10);
  EXPECT_EQ(alpha[120], -1) << "no longer drawn";
  StartMatchTitleBanner(&m_hud, 120);
  // Stopping right after a start leaves nothing to draw.
  StopMatchTitleBanner();
  g_panel_calls.clear();
  DrawMatchTitleBanner(&m_hud);
  EXPECT_TRUE(g_panel_calls.empty());
}

TEST_F(HudPanels, CardsFadeInHoldAndFadeOutAndAHideTakesThemAtOnce) {
  PlayerRecord player{};
  std::strcpy(player.name, "c.keeper");
  ShowBatsmanCard(&m_hud, &player, 0);
  std::vector<int> alpha;
  for (int frame = 0; frame < 30; ++frame) {
    DrawBatsmanCard(&m_hud);
    alpha.push_back(CardAlpha(0));
  }
  // With a hold of 0 the card reaches 128 at frame 12, stays there for frame 13, then falls to 118
  // at frame 14 and 0 by frame 26.
  EXPECT_EQ(alpha[11], 121);
  EXPECT_EQ(alpha[12], 128) << "full on the 13th frame";
  EXPECT_EQ(alpha[13], 128) << "held one more frame";
  EXPECT_EQ(alpha[14], 118) << "fading from the 15th";
  EXPECT_EQ(alpha[26], 0);
  ShowBowlerCard(&m_hud, &player, 100);
  for (int frame = 0; frame < 5; ++frame) DrawBowlerCard(&m_hud);
  HideBowlerCard();
  g_panel_calls.clear();
  DrawBowlerCard(&m_hud);
  EXPECT_TRUE(g_panel_calls.empty());
  EXPECT_EQ(CardAlpha(1), 0);
}

TEST_F(HudPanels, CardsShowTheFiguresOfTheMatchKind) {
  PlayerRecord p{};
  std::strcpy(p.name, "d.swinger");
  // The 0x8000 bit marks the score as not out, which the card draws as "143 *".
  p.test_high_score = 0x8000u | 143; // not out
  p.odi_high_score = 87;
  p.test_bat_average = 41;
  p.odi_bat_average = 33;
  p.left_handed = 1;
  p.test_bowl_average = 28;
  p.odi_bowl_average = 31;
  p.test_best_wickets = 7;
  p.test_best_runs = 52;
  p.odi_best_wickets = 4;
  p.odi_best_runs = 19;
  const struct {
    int16_t overs;
    int style;
    std::vector<std::string> shown;
    std::vector<std::string> not_shown;
  } cases[] = {
      {static_cast<int16_t>(OVERS_UNLIMITED),
       9,
       {"D.SWINGER", "LEFT HAND BATSMAN", "Highest Score: 143 *", "Average: 41", "RIGHT ARM FAST BOWLER",
        "Average: 28", "Best: 7/52"},
       {}},
      {20, 10, {"Highest Score: 87", "Average: 33", "Average: 31", "Best: 4/19"}, {"BOWLER"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overs);
    g.tmnt_overs = c.overs;
    p.bowling_style = static_cast<uint8_t>(c.style);
    ShowBatsmanCard(&m_hud, &p, 10);
    ShowBowlerCard(&m_hud, &p, 10);
    g_panel_calls.clear();
    DrawBatsmanCard(&m_hud);
    DrawBowlerCard(&m_hud);
    for (const std::string& s : c.shown) EXPECT_TRUE(shows(s)) << s;
    for (const DrawnText& t : texts())
      for (const std::string& s : c.not_shown) EXPECT_EQ(t.text.find(s), std::string::npos) << t.text;
  }
}

// The runs shown are the entry's runs plus the ball's runs when off_bat is set and who_out is 1:
// 12 + 4 gives 16 with one four. With who_out 2 the ball adds neither a ball nor runs. The duck
// appears only at 0 runs.
TEST_F(HudPanels, TheDismissalCardCountsTheLastBallAndTheDuckWalksForNoRuns) {
  PlayerRecord& player = team_table[0].players[3];
  const PlayerRecord kept = player;
  std::strcpy(player.name, "e.opener");
  BattingCardEntry entry{};
  entry.player_ref = make_player_ref(0, 3);
  const struct {
    int before, off_bat, runs, boundary, who_out;
    const char* title;
    const char* figures;
    bool duck;
  } cases[] = {
      {0, 0, 0, 0, 1, "E.OPENER 0", "Balls: 1 Fours: 0 Sixes: 0 Runs: 0", true},
      {0, 1, 1, 0, 1, "E.OPENER 1", "Balls: 1 Fours: 0 Sixes: 0 Runs: 1", false},
      {12, 1, 4, 4, 1, "E.OPENER 16", "Balls: 1 Fours: 1 Sixes: 0 Runs: 16", false},
      // Run out at the non-striker's end: he neither faced the ball nor scored its runs.
      {0, 1, 1, 0, 2, "E.OPENER 0", "Balls: 0 Fours: 0 Sixes: 0 Runs: 0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figures);
    entry.runs = static_cast<int16_t>(c.before);
    ball_off_bat = static_cast<uint8_t>(c.off_bat);
    ball_runs = static_cast<int16_t>(c.runs);
    ball_boundary = static_cast<uint8_t>(c.boundary);
    ball_who_out = static_cast<uint8_t>(c.who_out);
    ShowDismissalCard(&m_hud, &entry, "caught Smith bowled Jones", 200);
    // Every show puts the duck just off the right of the screen, at 640 + 10.
    EXPECT_FLOAT_EQ(DuckX(), 640 + 10);
    g_panel_calls.clear();
    DrawDismissalCard(&m_hud);
    EXPECT_TRUE(shows(c.title));
    EXPECT_TRUE(shows(c.figures));
    EXPECT_TRUE(shows("CAUGHT SMITH BOWLED JONES"));
    bool duck = false;
    for (const OverlayDrawCall& call : g_panel_calls)
      duck |= call.entry >= DUCK_TEXTURE && call.entry < DUCK_TEXTURE + 7;
    EXPECT_EQ(duck, c.duck);
    if (c.duck) {
      EXPECT_NEAR(DuckX(), 640 + 10 - 4.6f, 1e-4f) << "4.6 pixels left a frame on a 640 screen";
    }
  }
  player = kept;
}

// The dismissal scene tells the HUD through the tick's events: the drain
// words the dismissal and looks up the players the card entries name.
TEST_F(HudPanels, TheCardEventsShowTheDismissalInWordsAndTheNextMan) {
  PlayerRecord& out = team_table[0].players[3];
  PlayerRecord& next = team_table[0].players[4];
  const PlayerRecord kept[] = {out, next};
  std::strcpy(out.name, "e.opener");
  std::strcpy(next.name, "f.newman");
  BattingCardEntry out_entry{}, next_entry{};
  out_entry.player_ref = make_player_ref(0, 3);
  next_entry.player_ref = make_player_ref(0, 4);

  // The event names the entry and HOW_OUT_RUN_OUT, and the card words the dismissal as "RUN OUT"
  // under the player's name and score.
  HudTickEvent(&m_hud,
               {.kind = TICK_DISMISSAL_CARD, .dismissal = {&out_entry, HOW_OUT_RUN_OUT, 0, 0, 0, 200}}, 0);
  DrawDismissalCard(&m_hud);
  EXPECT_TRUE(shows("E.OPENER 0"));
  EXPECT_TRUE(shows("RUN OUT"));

  // The entry's player_ref is looked up in team_table to find the name that is drawn.
  HudTickEvent(&m_hud, {.kind = TICK_BATSMAN_CARD, .batsman_card = {&next_entry, 125}}, 0);
  g_panel_calls.clear();
  DrawBatsmanCard(&m_hud);
  EXPECT_TRUE(shows("F.NEWMAN"));
  // Nobody left to come in: the card shows no one, and reads no entry.
  HudTickEvent(&m_hud, {.kind = TICK_BATSMAN_CARD, .batsman_card = {nullptr, 125}}, 0);
  g_panel_calls.clear();
  DrawBatsmanCard(&m_hud);
  EXPECT_FALSE(shows("F.NEWMAN"));
  out = kept[0];
  next = kept[1];
}

TEST_F(HudPanels, TheFielderMapAndTheRunRadarPutEachPlayerWhereHeStands) {
  test_support::EngineTables tables;
  const struct {
    int object;
    float x, z;
  } players[] = {{INDEX_BOWLER, 0.0f, -160.0f},
                 {INDEX_BATSMAN_1, 8.0f, 118.0f},
                 {INDEX_BATSMAN_2, -10.0f, -400.0f},
                 {6, 320.0f, 480.0f},
                 {15, 0.0f, 220.0f}};
  for (const auto& p : players) {
    GetCObject(p.object)->position.x = p.x;
    GetCObject(p.object)->position.z = p.z;
  }
  // Map points are one sixteenth of a unit, subtracted from 404 and 428: x 320 and z 480 give 404
  // - 20 and 428 - 30.
  EXPECT_EQ(FielderMapX(6), 404 - 20);
  EXPECT_EQ(FielderMapY(6), 428 - 30);
  GetCObject(INDEX_BALL)->position = D3DXVECTOR4(160.0f, 2.0f, -320.0f, 1.0f);
  GetFieldingModule()->map_ball = 0; // between deliveries
  m_hud.fielder_map_step = 10;
  m_hud.fielder_map_alpha = 60;
  EXPECT_EQ(DrawFielderMap(&m_hud), 0);
  EXPECT_EQ(m_hud.fielder_map_alpha, 64) << "held at 64";
  const auto dots = quads_of(OVL_FIELD2);
  // A dot's top-left sits 166 right of and 19 above its map point, so the bowler at z -160 lands
  // at 404 + 166, 428 + 10 - 19.
  ASSERT_EQ(dots.size(), 13u) << "bowler, nine fielders, keeper, two batsmen";
  // The bowler in red at half again the map's alpha; the map drawn upside down.
  EXPECT_EQ(dots[0]->vertices[0].colour, 0x60FF1919u);
  EXPECT_EQ(static_cast<int>(dots[0]->vertices[0].x), 404 + 166);
  EXPECT_EQ(static_cast<int>(dots[0]->vertices[0].y), 428 + 10 - 19);
  EXPECT_FLOAT_EQ(dots[0]->vertices[0].v, 1.0f);
  EXPECT_EQ(static_cast<int>(dots[1]->vertices[0].x), 404 - 20 + 166) << "object 6";
  // While a ball is in play the map shows it too, in green.
  GetFieldingModule()->map_ball = 1;
  g_panel_calls.clear();
  DrawFielderMap(&m_hud);
  const auto with_ball = quads_of(OVL_FIELD2);
  ASSERT_EQ(with_ball.size(), 14u);
  // Alpha 0x40 is the map's 64; the ball at x 160, z -320 maps to 404 - 10 and 428 + 20.
  EXPECT_EQ(with_ball.back()->vertices[0].colour, 0x4080FF80u);
  EXPECT_EQ(static_cast<int>(with_ball.back()->vertices[0].x), 404 - 10 + 166);
  EXPECT_EQ(static_cast<int>(with_ball.back()->vertices[0].y), 428 + 20 - 19);
  GetFieldingModule()->map_ball = 0;
  m_hud.fielder_map_enabled = 0;
  g_panel_calls.clear();
  // A disabled map returns 1 and draws nothing.
  EXPECT_EQ(DrawFielderMap(&m_hud), 1);
  EXPECT_TRUE(g_panel_calls.empty());

  // The radar: x at one 35th of its half width, z held to 130 and at one 160th of its half height.
  theGAME()->hud.fielder_map_alpha = 40;
  int px = 0, py = 0;
  RunRadarPosition(50, 20, &px, &py, INDEX_BATSMAN_1);
  // With origin 50,20 the radar centre is 82,52, and x is moved by 32 times one 35th of the x
  // position: x 8 gives 82 - 7.3, truncated to 74.
  EXPECT_EQ(px, static_cast<int>(82.0f - 32.0f * 0.028571429f * 8.0f));
  EXPECT_EQ(py, static_cast<int>(52.0f - 32.0f * 0.00625f * 118.0f));
  RunRadarPosition(50, 20, &px, &py, INDEX_BATSMAN_2);
  // z -400 is held to 130 in size, so py is 52 + 32 × 0.00625 × 130 = 78.
  EXPECT_EQ(py, static_cast<int>(52.0f + 32.0f * 0.00625f * 130.0f)) << "held at the far crease";
  g_panel_calls.clear();
  DrawRunRadar(50, 20);
  const auto runners = quads_of(OVL_RUNRADAR2);
  ASSERT_EQ(runners.size(), 2u);
  // Alpha 0x28 is the 40 set in hud.fielder_map_alpha.
  EXPECT_EQ(runners[0]->vertices[0].colour, 0x28FFFF00u) << "the striker in yellow";
  EXPECT_EQ(runners[1]->vertices[0].colour, 0x28FFFFFFu);
  theGAME()->hud.fielder_map_alpha = 0;
}

} // namespace
