// The HUD's 2D primitives as they build their quads: the three fonts' glyph
// tables and their measuring, texts left, right and centred, the flat
// rectangle's darkened edge, the nine-piece panel grid, the menu panel's fade
// and highlight bar, and the caption lines.  No device: the quads are
// recorded as built.
#include "app/game_object.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Quads in the order they were built, filled by the observer that SetUp installs.
std::vector<OverlayDrawCall> g_calls;
void record(const OverlayDrawCall& call) { g_calls.push_back(call); }

class OverlayDraw : public ::testing::Test {
protected:
  void SetUp() override {
    // Tests draw at 640 x 480 (one at 800 x 600), so the previous resolution is restored in
    // TearDown.
    m_res = {FE_SETTINGS.reswidth, FE_SETTINGS.resheight};
    FE_SETTINGS.reswidth = 640;
    FE_SETTINGS.resheight = 480;
    // No pictures loaded: every record is the 50 x 50 of a failed load.
    for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = OVERLAY_FAILED_SIZE;
    // Zeroing the HUD starts every test with fade level and step 0 and empty captions.
    std::memset(&m_hud, 0, sizeof m_hud);
    g_calls.clear();
    set_overlay_draw_observer(record);
  }
  void TearDown() override {
    set_overlay_draw_observer(nullptr);
    for (OverlayTexture& t : OVERLAY_TEXTURE) t.width = t.height = 0;
    // The panel test switches caption_frame_mode to 1; it is reset so later tests draw framed
    // panels.
    caption_frame_mode = 0;
    FE_SETTINGS.reswidth = m_res.first;
    FE_SETTINGS.resheight = m_res.second;
  }
  // The entry index of a recorded quad, -1 for none.
  static int entry_of(const OverlayDrawCall& call) {
    // Pointer difference from the start of OVERLAY_TEXTURE, matching the OVL_ entry numbers.
    return call.entry != nullptr ? static_cast<int>(call.entry - OVERLAY_TEXTURE) : -1;
  }
  HudOverlay m_hud{};
  std::pair<int16_t, int16_t> m_res;
};

TEST_F(OverlayDraw, TheFontsKeepTheirTellingGlyphsAndMeasureAsDrawn) {
  const struct {
    int font;
    char c;
    OverlayGlyph glyph;
  } telling[] = {
      {0, 'a', {0, 0, 13, 22}},    {0, 'W', {146, 46, 20, 22}}, {0, '.', {110, 69, 7, 22}},
      {1, 'A', {223, 83, 8, 11}},  {1, 'I', {40, 94, 1, 11}},   {1, '.', {166, 106, 4, 11}},
      {1, ',', {166, 106, 4, 11}}, {2, 'A', {0, 0, 12, 13}},    {2, 'I', {93, 0, 4, 13}},
      {2, '/', {62, 44, 8, 13}},
  };
  for (const auto& t : telling) {
    const OverlayGlyph* const g = overlay_glyph(t.font, static_cast<unsigned char>(t.c));
    ASSERT_NE(g, nullptr) << t.font << " " << t.c;
    EXPECT_EQ(std::vector<int>({g->x, g->y, g->width, g->height}),
              std::vector<int>({t.glyph.x, t.glyph.y, t.glyph.width, t.glyph.height}))
        << t.font << " " << t.c;
  }
  // The plus sign in font 1 is a 27 x 27 picture, much larger than the letters.
  EXPECT_EQ(overlay_glyph(1, '+')->width, 27);
  EXPECT_EQ(overlay_glyph(1, '+')->height, 27);

  // MeasureOverlayText adds each glyph's width plus 1, and a blank or a character with no glyph
  // counts 6 + 1. So font 2's "abc" is 3 * 7 = 21, and font 1's "A B" is 9 + 7 + 7 = 23. Font
  // numbers other than 0 and 1 measure as font 2, for example "A/" at -1 is 13 + 9.
  const struct {
    int font;
    const char* text;
    int width;
  } measures[] = {
      {1, "A B", 8 + 1 + 6 + 1 + 6 + 1}, // the blank has no glyph: 6 + 1
      {1, "", 0},
      {1, "   ", 21},
      {2, "abc", 21}, // font 2 has no lower case
      {2, "A", 13},
      {7, "A", 13}, // any other font number is font 2
      {-1, "A/", 13 + 9},
      {0, "a.", 14 + 8},
      {0, "W", 21},
  };
  for (const auto& m : measures) {
    SCOPED_TRACE(std::to_string(m.font) + " \"" + m.text + "\"");
    EXPECT_EQ(MeasureOverlayText(&m_hud, m.font, m.text), m.width);
    // MeasureOverlayGlyphs leaves out the one-pixel gap per character: "A B" gives 23 - 3 = 20.
    EXPECT_EQ(MeasureOverlayGlyphs(m.text, m.font), m.width - static_cast<int>(std::strlen(m.text)));
  }
}

// Each font texture holds its glyphs inside it and without overlaps (only
// the comma shares the full stop's picture), so no glyph shows a piece of
// another.
TEST_F(OverlayDraw, EveryGlyphLiesInsideItsTextureAndNoTwoOverlap) {
  struct Placed {
    int font;
    int c;
    OverlayGlyph g;
  };
  // Glyph counts per font; the blank is in none of them.
  const int expected_glyphs[OVERLAY_FONTS] = {64, 95, 41};
  // Fonts 0 and 1 are checked against each other in one list and font 2 in the other.
  std::vector<Placed> by_texture[2];
  for (int font = 0; font < OVERLAY_FONTS; ++font) {
    const OverlayFont& f = overlay_font(font);
    // Texture size per font: 128 x 64 for font 2, 256 x 128 for the others.
    const int tw = font == 2 ? 128 : 256, th = font == 2 ? 64 : 128;
    int mapped = 0;
    for (int c = 0; c < 256; ++c) {
      const OverlayGlyph* const g = overlay_glyph(font, static_cast<unsigned char>(c));
      if (g == nullptr) continue;
      ++mapped;
      EXPECT_GT(g->width, 0) << font << " " << c;
      EXPECT_TRUE(g->x >= 0 && g->y >= 0 && g->x + g->width <= tw && g->y + g->height <= th)
          << font << " " << c;
      // The comma is left out of the overlap check because its rectangle is the full stop's.
      if (c != ',') by_texture[font == 2].push_back({font, c, *g});
    }
    EXPECT_EQ(mapped, expected_glyphs[font]);
    EXPECT_EQ(f.glyph_count, expected_glyphs[font]);
    EXPECT_EQ(overlay_glyph(font, ' '), nullptr) << "the blank has no glyph";
  }
  for (const auto& list : by_texture)
    for (size_t i = 0; i < list.size(); ++i)
      for (size_t j = i + 1; j < list.size(); ++j) {
        const OverlayGlyph& a = list[i].g;
        const OverlayGlyph& b = list[j].g;
        // Two rectangles are apart when one lies wholly to one side of the other on either axis;
        // touching edges count as apart.
        const bool apart =
            a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << "font " << list[i].font << " '" << static_cast<char>(list[i].c) << "' and font "
                           << list[j].font << " '" << static_cast<char>(list[j].c) << "'";
      }
}

TEST_F(OverlayDraw, TextsAdvanceByGlyphWidthPlusOneAndBlanksDrawNothing) {
  const OverlayGlyph& a = *overlay_glyph(1, 'A');
  // "A B" in font 1 at (10, 20): A gives 8 + 1, the blank 7, B 6 + 1, 23 in all. Only two quads
  // are built because the blank draws nothing.
  EXPECT_EQ(DrawOverlayText(&m_hud, 10, 20, Colour{300, 128, 128, 100}, 1, "A B"), 23);
  ASSERT_EQ(g_calls.size(), 2u);
  const OverlayVertex* v = g_calls[0].vertices;
  // Each quad is shifted by half a pixel, so A spans 10.5 to 18.5 across and 20.5 to 31.5 down
  // (height 11).
  EXPECT_FLOAT_EQ(v[0].x, 10.5f);
  EXPECT_FLOAT_EQ(v[0].y, 20.5f);
  EXPECT_FLOAT_EQ(v[2].x, 18.5f);
  EXPECT_FLOAT_EQ(v[2].y, 31.5f);
  EXPECT_FLOAT_EQ(v[0].u, a.x / 256.0f);
  EXPECT_FLOAT_EQ(v[0].v, a.y / 128.0f) << "the top edge takes the glyph's top";
  EXPECT_FLOAT_EQ(v[2].u, (a.x + a.width) / 256.0f);
  EXPECT_FLOAT_EQ(v[2].v, (a.y + a.height) / 128.0f);
  // Packed as alpha, red, green, blue: red 300 becomes 44 (0x2C) and alpha 100 is 0x64.
  EXPECT_EQ(v[0].colour, 0x642C8080u) << "components taken modulo 256";
  EXPECT_EQ(entry_of(g_calls[0]), OVL_FONT01);
  EXPECT_FLOAT_EQ(g_calls[1].vertices[0].x, 10.5f + 8 + 1 + 7) << "B after A and the blank";

  g_calls.clear();
  // Right-aligned text is laid from its end: B (10 wide) starts at 100 - 10, then A at 10 + 1 + 12
  // from the end. The width returned is 24.
  EXPECT_EQ(DrawOverlayTextRightAligned(&m_hud, 100, 0, COLOUR_WHITE, 2, "AB"), 12 + 1 + 10 + 1);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_FLOAT_EQ(g_calls[0].vertices[0].x, 100.5f - 10) << "B drawn first, ending at x";
  EXPECT_FLOAT_EQ(g_calls[1].vertices[0].x, 100.5f - 10 - 1 - 12);
  EXPECT_EQ(entry_of(g_calls[0]), OVL_FONT2);

  g_calls.clear();
  EXPECT_EQ(DrawOverlayTextCentred(&m_hud, 200, 0, COLOUR_WHITE, 1, ""), 0);
  // Font 2 has no lower case, so "abc" measures 21 but builds no quads.
  EXPECT_EQ(DrawOverlayText(&m_hud, 0, 0, COLOUR_WHITE, 2, "abc"), 21);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(DrawOverlayTextCentred(&m_hud, 200, 0, COLOUR_WHITE, 1, "A B"), 23);
  // Centring subtracts half the width with integer division: 23 / 2 = 11.
  EXPECT_FLOAT_EQ(g_calls[0].vertices[0].x, 200.5f - 11);
  EXPECT_EQ(DrawOverlayTextFont1(&m_hud, 0, 0, COLOUR_WHITE, "A"), 0);
}

TEST_F(OverlayDraw, AFlatRectangleDarkensItsLowerEdgeChannelByChannel) {
  const struct {
    int r, g, b;
    uint32_t lower;
  } cases[] = {
      {0, 32, 72, 0x80000000u},     // no channel borrows from its neighbour
      {128, 0, 0, 0x80260000u},     // red bars stay red
      {200, 150, 100, 0x806E3C0Au}, // every channel 90 darker
  };
  for (const auto& c : cases) {
    g_calls.clear();
    // A sprite with no texture draws one flat quad of six vertices as two triangles; vertices 1 to
    // 3 lie on the lower edge.
    DrawOverlaySprite(&m_hud, nullptr, {10, 40, 30, 60}, Colour{c.r, c.g, c.b, 128});
    ASSERT_EQ(g_calls.size(), 1u);
    const OverlayVertex* v = g_calls[0].vertices;
    // The upper edge keeps the given colour; the lower edge takes 90 off each channel on its own,
    // stopping at 0, for example 200, 150, 100 becoming 0x6E, 0x3C, 0x0A.
    const uint32_t top = 0x80000000u | static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
    const std::pair<float, float> corners[6] = {{10.5f, 40.5f}, {10.5f, 60.5f}, {30.5f, 60.5f},
                                                {30.5f, 60.5f}, {30.5f, 40.5f}, {10.5f, 40.5f}};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(std::make_pair(v[i].x, v[i].y), corners[i]) << i;
      EXPECT_FLOAT_EQ(v[i].rhw, 1.0f);
      EXPECT_EQ(v[i].colour, i >= 1 && i <= 3 ? c.lower : top) << i;
    }
  }
  // A failed picture draws flat too; a plain quad is not darkened.
  g_calls.clear();
  DrawOverlayEntry(&m_hud, OVL_SCORE1, 0, 0, COLOUR_WHITE);
  // White is 128 per channel; less 90 this gives 0x26 on the lower edge.
  EXPECT_EQ(g_calls[0].vertices[1].colour, 0x80262626u);
  EXPECT_FLOAT_EQ(g_calls[0].vertices[2].x, 50.5f) << "at the failed record's 50 x 50";
  g_calls.clear();
  DrawOverlayQuad(&m_hud, {0, 0, 10, 10}, Colour{0, 0, 254, 140});
  // DrawOverlayQuad keeps the lower edge as given: alpha 140 is 0x8C and blue 254 is 0xFE.
  EXPECT_EQ(g_calls[0].vertices[1].colour, 0x8C0000FEu);
}

TEST_F(OverlayDraw, PanelsLayTheirPiecesOnTheCellGrid) {
  FE_SETTINGS.reswidth = 800;
  FE_SETTINGS.resheight = 600;
  struct Cell {
    int entry, column, row;
  };
  // Keeps only panel pieces (entries before OVL_CURSOR). The column is the quad's left edge less
  // 80.5, divided by the 32-pixel cell; the row stays in pixels.
  const auto cells = [] {
    std::vector<Cell> out;
    for (const OverlayDrawCall& c : g_calls)
      if (c.entry != nullptr && c.entry < &OVERLAY_TEXTURE[OVL_CURSOR])
        out.push_back({entry_of(c), static_cast<int>(c.vertices[0].x - 80.5f) / 32,
                       static_cast<int>(c.vertices[0].y - 0.5f)});
    return out;
  };
  // A framed 6 x 5 panel at cell (1, 2): header pieces, an empty second row, sides and foot.
  DrawPanelFrame(&m_hud, 0, 1, {1, 2, 6, 5}, "", "", 128);
  std::vector<std::vector<int>> grid(5, std::vector<int>(6, -1));
  // Pixel rows are taken back to panel rows: subtract 60, divide by 32, and subtract the panel's
  // row 2.
  for (const Cell& c : cells()) grid[(c.row - 60) / 32 - 2][c.column - 1] = c.entry;
  const std::vector<std::vector<int>> framed = {{0, -1, 1, -1, 2, 3},
                                                {-1, -1, -1, -1, -1, -1},
                                                {4, 5, 5, 5, 5, 6},
                                                {4, 5, 5, 5, 5, 6},
                                                {7, 8, 8, 8, 8, 9}};
  EXPECT_EQ(grid, framed);
  // The caption and card panel: unframed pieces, anchored to the bottom edge.
  g_calls.clear();
  caption_frame_mode = 1;
  DrawPanelFrame(&m_hud, 11, 0, {4, 11, 12, 3}, "", "", 90);
  const std::vector<Cell> card = cells();
  ASSERT_FALSE(card.empty());
  EXPECT_EQ(card[0].entry, OVL_FEO12);
  EXPECT_EQ(card[0].column, 4);
  // 472 is 120 + 11 * 32: the panel's row 11 plus twice the 60-pixel vertical page offset.
  EXPECT_EQ(card[0].row, 120 + 352) << "twice the page's vertical offset";
  std::vector<int> top;
  for (const Cell& c : card)
    if (c.row == 472) top.push_back(c.entry);
  std::vector<int> expected_top = {OVL_FEO12, OVL_FEO15};
  for (int c = 4; c < 11; ++c) expected_top.push_back(OVL_FEO13);
  expected_top.push_back(OVL_FEO14);
  EXPECT_EQ(top, expected_top);
  // The last argument sets the alpha of the unframed pieces.
  EXPECT_EQ(g_calls[0].vertices[0].colour >> 24, 90u);
  // Too wide a panel is held to the grid's 24 cells.
  g_calls.clear();
  caption_frame_mode = 0;
  DrawPanelFrame(&m_hud, 0, 1, {0, 0, 40, 4}, "", "", 128);
  int widest = 0;
  for (const Cell& c : cells()) widest = std::max(widest, c.column);
  // A panel 40 cells wide is held to columns 0 to 23.
  EXPECT_EQ(widest, 23);
}

TEST_F(OverlayDraw, MenuFadesHoldWithinTheirRangeAndAHiddenPanelDrawsNothing) {
  const struct {
    int level, step, after;
    bool drawn;
  } cases[] = {
      {0, -16, 0, false}, {10, -16, 0, false}, {120, 16, 128, true}, {128, 16, 128, true}, {64, 16, 80, true},
  };
  for (const auto& c : cases) {
    g_calls.clear();
    m_hud.menu_fade_level = c.level;
    m_hud.menu_fade_step = c.step;
    DrawMenuPanel(&m_hud, {2, 2, 6, 4}, "", "");
    EXPECT_EQ(m_hud.menu_fade_level, c.after) << c.level << " " << c.step;
    EXPECT_EQ(!g_calls.empty(), c.drawn) << c.level << " " << c.step;
    if (c.drawn) {
      EXPECT_EQ(g_calls[0].vertices[0].colour >> 24, static_cast<uint32_t>(c.after));
    }
  }
  g_calls.clear();
  m_hud.menu_fade_level = 0;
  // Level 0 with a positive step rises to 10 on this draw, so the panel is drawn.
  m_hud.menu_fade_step = 10;
  DrawMenuPanelFramed(&m_hud, 1, {2, 2, 6, 4}, "", "");
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(entry_of(g_calls[0]), OVL_FEO01) << "the menu styles draw the plain corner";
}

TEST_F(OverlayDraw, AHighlightedRowRunsItsBarUnderTheWholeText) {
  const char* const text = "RETURN TO MATCH";
  const int width = MeasureOverlayText(&m_hud, 1, text);
  // Panel at column 1 (32 pixels), text offset 64 and row 2: the bar begins 48 pixels into the
  // panel and the text 64.
  DrawMenuRow(&m_hud, {1, 3, 9, 6}, 2, 64, 0, with_alpha(COLOUR_WHITE, 100), 1, text);
  std::vector<std::pair<int, int>> bar; // entry, left edge
  for (const OverlayDrawCall& c : g_calls)
    if (entry_of(c) >= OVL_HILIGHT1 && entry_of(c) <= OVL_HILIGHT3)
      bar.emplace_back(entry_of(c), static_cast<int>(c.vertices[0].x));
  const int px = 32;
  ASSERT_GE(bar.size(), 3u);
  EXPECT_EQ(bar.front(), std::make_pair(static_cast<int>(OVL_HILIGHT1), px + 48));
  EXPECT_EQ(bar.back().first, OVL_HILIGHT3);
  // The bar's end piece starts at or after the end of the text, and less than one 32-pixel piece
  // after it.
  EXPECT_GE(bar.back().second, px + 64 + width) << "the end piece starts past the text";
  EXPECT_LT(bar.back().second - 32, px + 64 + width);
  // The bar pieces come first in the record, so the first quad after them is the text's first
  // glyph.
  const OverlayDrawCall& first_glyph = g_calls[bar.size()];
  EXPECT_FLOAT_EQ(first_glyph.vertices[0].x, px + 64 + 0.5f);
  EXPECT_FLOAT_EQ(first_glyph.vertices[0].y, (2 + 2 * 3 + 1) * 16 + 0.5f);
  // The cursor follows the menu's fade.
  g_calls.clear();
  m_hud.menu_fade_level = 77;
  DrawMenuCursor(&m_hud, 30, 40);
  EXPECT_EQ(entry_of(g_calls[0]), OVL_CURSOR);
  // The cursor's alpha is the menu fade level, 77 here.
  EXPECT_EQ(g_calls[0].vertices[0].colour >> 24, 77u);
  EXPECT_FLOAT_EQ(g_calls[0].vertices[0].y, 39.5f);
}

TEST_F(OverlayDraw, CaptionLinesAreCutAtThirtyAndSetTheScorePanelsDepth) {
  const std::string long_line = "Required run rate: 12.34 and rising";
  const struct {
    const char* line1;
    const char* line2;
    float target;
  } cases[] = {
      {"", "", 0.0f},           {"", "ignored", 0.0f},
      {"148 KM/H", "", 0.4f},   {"Run Rate", "Current: 5.2", 0.6f},
      {nullptr, nullptr, 0.0f},
  };
  for (const auto& c : cases) {
    m_hud.score_panel_target = -1.0f;
    SetCaption(&m_hud, c.line1, c.line2);
    EXPECT_FLOAT_EQ(m_hud.score_panel_target, c.target) << (c.line1 ? c.line1 : "null");
  }
  SetCaption(&m_hud, long_line.c_str(), "Req");
  // A 35-character line keeps only its first 30 bytes, with no terminator inside the field.
  EXPECT_EQ(std::string(m_hud.caption_line1, HUD_CAPTION_CHARS), long_line.substr(0, 30))
      << "cut at 30 with no terminator";
  EXPECT_EQ(std::string(m_hud.caption_line2, 4), std::string("Req\0", 4));
  // A shorter line clears what a longer one left.
  SetCaption(&m_hud, "Run", "");
  // Setting a line zero-fills the rest of its field, so nothing of the longer line is left.
  EXPECT_EQ(std::string(m_hud.caption_line1, HUD_CAPTION_CHARS), std::string("Run") + std::string(27, '\0'));
  EXPECT_EQ(std::string(m_hud.caption_line2, HUD_CAPTION_CHARS), std::string(30, '\0'));
}

TEST_F(OverlayDraw, TheThirdUmpireFrameLightsTheLampOfItsDecision) {
  const struct {
    int state;
    // The expected slot numbers of the quads each decision state builds, in draw order.
    std::vector<int> slots;
  } cases[] = {
      {30, {2500, 2501, 2502}},
      {31, {2500, 2502, 2302}},
      {32, {2500, 2501, 2402}},
  };
  for (const auto& c : cases) {
    g_calls.clear();
    DrawThirdUmpirePip(c.state);
    std::vector<int> slots;
    for (const OverlayDrawCall& call : g_calls) slots.push_back(call.slot);
    EXPECT_EQ(slots, c.slots) << c.state;
    // These quads are placed without the half-pixel shift other quads get: x is exactly 640 - 160.
    EXPECT_FLOAT_EQ(g_calls[0].vertices[0].x, 640 - 160.0f) << "no pixel-centre offset";
    EXPECT_FLOAT_EQ(g_calls[0].vertices[4].u, 2.0f) << "the board's picture twice across";
    EXPECT_FLOAT_EQ(g_calls[0].vertices[0].v, 1.0f) << "v 1 at the top edge";
    EXPECT_EQ(g_calls[0].vertices[1].colour, 0x80808080u) << "not darkened";
  }
}

} // namespace
