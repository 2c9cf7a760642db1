// The HUD's drawing primitives: textured and flat rectangles, lines, glyphs
// and texts, nine-piece panels, menu rows and the menu cursor.  Every shape
// goes through the one six-vertex buffer at once.
#include "app/d3d_device.h"
#include "app/global.h"
#include "engine/engine.h"
#include "ingame_ui/internal/overlay.h"
#include "platform/d3dx8_math.h"

#include <algorithm>
#include <cstring>

// Staging area for every shape: callers write vertices here, fill_buffer copies them to the device
// buffer, and the draw observer receives a copy.
OverlayVertex overlay_quad[6];
// When nonzero, panel frames use twice the page y offset.
uint8_t caption_frame_mode = 0;

namespace {

OverlayDrawObserver s_observer = nullptr;

uint32_t pack_colour(const Colour colour) {
  // Packs the colour as ARGB with alpha in the top byte, masking each channel to 8 bits. For
  // example, r 255, g 128, b 0, a 128 gives 0x80FF8000.
  return (static_cast<uint32_t>(colour.a) & 255u) << 24 | (static_cast<uint32_t>(colour.r) & 255u) << 16 |
         (static_cast<uint32_t>(colour.g) & 255u) << 8 | (static_cast<uint32_t>(colour.b) & 255u);
}

// The lower edge of an untextured rectangle: every colour channel 90 darker,
// none below 0, so no channel borrows from its neighbour.
uint32_t darker(const uint32_t colour) {
  // Alpha is kept and red, green and blue are each lowered separately. For example, 0xFF6440A0
  // becomes 0xFF0A0046: 100 becomes 10, 64 is held at 0, and 160 becomes 70.
  uint32_t out = colour & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = static_cast<int>((colour >> shift) & 255u);
    out |= static_cast<uint32_t>(std::max(channel - 90, 0)) << shift;
  }
  return out;
}

// This can be null; every user checks before calling through it.
IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

} // namespace

// Line is 1 for line draws and 0 for quads. All six staged vertices are copied even for a line,
// where only the first two were just written.
void notify_overlay_draw(const int line, const OverlayTexture* const entry,
                         const IDirect3DTexture8* const texture, const int slot) {
  if (s_observer == nullptr) return;
  OverlayDrawCall call{};
  call.line = line;
  call.slot = slot;
  call.entry = entry;
  call.texture = texture;
  std::memcpy(call.vertices, overlay_quad, sizeof call.vertices);
  s_observer(call);
}

namespace {

// Copies the first count vertices of overlay_quad into the buffer; false when
// there is no buffer or it cannot be locked.
bool fill_buffer(const int count) {
  // Lock(0, 0, ...) locks the whole buffer; count must not exceed the six vertices in
  // overlay_quad.
  IDirect3DVertexBuffer8* const vb = overlay_vertex_buffer();
  BYTE* data = nullptr;
  if (vb == nullptr || FAILED(vb->Lock(0, 0, &data, 0)) || data == nullptr) return false;
  std::memcpy(data, overlay_quad, sizeof(OverlayVertex) * static_cast<size_t>(count));
  vb->Unlock();
  return true;
}

// Returns -1 when there is no device. The screen vertex shader and the stream are set again on
// every draw, so a shader changed elsewhere does not carry over.
int draw_buffer(const D3DPRIMITIVETYPE type, const UINT primitives) {
  IDirect3DDevice8* const d = device();
  if (d == nullptr) return -1;
  engine_set_vertex_shader(ENGINE_SHADER_SCREEN);
  d->SetStreamSource(0, overlay_vertex_buffer(), sizeof(OverlayVertex));
  d->DrawPrimitive(type, 0, primitives);
  return 0;
}

void bind(IDirect3DTexture8* const texture) {
  if (IDirect3DDevice8* const d = device()) d->SetTexture(0, texture);
}

} // namespace

void set_overlay_draw_observer(const OverlayDrawObserver observer) { s_observer = observer; }

// Loads an identity world matrix. The colour and alpha operations depend on g_canMod2X: modulate
// 2x when available, otherwise texture-alpha blending and selecting the first alpha argument.
void SetOverlayRenderStates() {
  if (IDirect3DDevice8* const d = device()) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    d->SetTransform(D3DTS_WORLD, &identity);
  }
  engine_set_filter_mode(FilterMode::BILINEAR);
  engine_set_colour_op(g_canMod2X ? ColourOp::MODULATE_2X : ColourOp::BLEND_TEXTURE_ALPHA);
  engine_set_alphablend(true);
  engine_set_alpha_op(g_canMod2X ? AlphaOp::MODULATE_2X : AlphaOp::SELECT_ARG1);
  engine_set_lighting(false);
  engine_set_vertex_shader(ENGINE_SHADER_SCREEN);
}

void SetOverlayQuad(const Rect rect, const OverlayPlacement placement, const Colour colour, const UvRect uv,
                    const bool darken) {
  // OVERLAY_ON_CENTRES shifts every corner by half a pixel.
  const float shift = placement == OVERLAY_ON_CENTRES ? 0.5f : 0.0f;
  const float x0 = static_cast<float>(rect.x0) + shift;
  const float y0 = static_cast<float>(rect.y0) + shift;
  const float x1 = static_cast<float>(rect.x1) + shift;
  const float y1 = static_cast<float>(rect.y1) + shift;
  const uint32_t upper = pack_colour(colour);
  // With darken set, the top edge gets the colour and the bottom edge the darker one, giving a
  // vertical gradient.
  const uint32_t lower = darken ? darker(upper) : upper;
  // Two pre-transformed triangles (z 0, rhw 1) share the diagonal from (x0, y1) to (x1, y1)... the
  // first runs top-left, bottom-left, bottom-right and the second bottom-right, top-right,
  // top-left.
  const OverlayVertex quad[6] = {
      {x0, y0, 0.0f, 1.0f, upper, uv.u0, uv.v0}, {x0, y1, 0.0f, 1.0f, lower, uv.u0, uv.v1},
      {x1, y1, 0.0f, 1.0f, lower, uv.u1, uv.v1}, {x1, y1, 0.0f, 1.0f, lower, uv.u1, uv.v1},
      {x1, y0, 0.0f, 1.0f, upper, uv.u1, uv.v0}, {x0, y0, 0.0f, 1.0f, upper, uv.u0, uv.v0},
  };
  std::memcpy(overlay_quad, quad, sizeof quad);
}

int DrawOverlayQuadVertices(IDirect3DTexture8* const texture) {
  bind(texture);
  // Returns -1 when the buffer is missing or cannot be locked; nothing is drawn.
  if (!fill_buffer(6)) return -1;
  return draw_buffer(D3DPT_TRIANGLELIST, 2);
}

int DrawOverlaySprite(HudOverlay*, const OverlayTexture* const entry, const Rect rect, const Colour colour,
                      const UvRect uv) {
  IDirect3DTexture8* const texture = entry != nullptr ? entry->texture : nullptr;
  // Without a texture the quad is drawn as a flat darkening gradient; with one, the texture is
  // drawn at the given uv.
  SetOverlayQuad(rect, OVERLAY_ON_CENTRES, colour, uv, texture == nullptr);
  notify_overlay_draw(0, entry, texture, -1);
  return DrawOverlayQuadVertices(texture);
}

int DrawOverlayEntry(HudOverlay* const hud, const int entry, const int x, const int y, const Colour colour) {
  // An entry outside the table draws nothing and returns 0.
  if (entry < 0 || entry >= OVERLAY_TEXTURE_COUNT) return 0;
  const OverlayTexture& t = OVERLAY_TEXTURE[entry];
  // The size comes from the texture entry's width and height.
  return DrawOverlaySprite(hud, &t, {x, y, x + t.width, y + t.height}, colour);
}

int DrawOverlayQuad(HudOverlay*, const Rect rect, const Colour colour) {
  // No texture and no darkening gives a single flat colour; the result of the draw is not passed
  // back, so this always returns 0.
  SetOverlayQuad(rect, OVERLAY_ON_CENTRES, colour, {0.0f, 0.0f, 0.0f, 0.0f}, false);
  notify_overlay_draw(0, nullptr, nullptr, -1);
  DrawOverlayQuadVertices(nullptr);
  return 0;
}

void DrawGraphLine(const int x0, const int y0, const int x1, const int y1, const Colour colour) {
  const uint32_t packed = pack_colour(colour);
  // Only the first two staged vertices are overwritten and drawn as a one-segment line list.
  overlay_quad[0] =
      OverlayVertex{static_cast<float>(x0), static_cast<float>(y0), 0.0f, 1.0f, packed, 0.0f, 0.0f};
  overlay_quad[1] =
      OverlayVertex{static_cast<float>(x1), static_cast<float>(y1), 0.0f, 1.0f, packed, 0.0f, 0.0f};
  notify_overlay_draw(1, nullptr, nullptr, -1);
  bind(nullptr);
  if (fill_buffer(2)) draw_buffer(D3DPT_LINELIST, 1);
}

// ---- Glyphs and texts.

int DrawOverlayGlyph(HudOverlay* const hud, const int x, const int y, const Colour colour, const int font,
                     const unsigned char character) {
  const OverlayGlyph* const glyph = overlay_glyph(font, character);
  // A missing glyph draws nothing but still returns OVERLAY_NO_GLYPH_WIDTH, so text keeps
  // advancing past it.
  if (glyph == nullptr) return OVERLAY_NO_GLYPH_WIDTH;
  const OverlayFont& f = overlay_font(font);
  // The font's scales turn the glyph's pixel rectangle into uv. For example, x 16, width 8 and
  // u_scale 1/256 give u 0.0625 to 0.09375.
  const UvRect uv = {static_cast<float>(glyph->x) * f.u_scale, static_cast<float>(glyph->y) * f.v_scale,
                     static_cast<float>(glyph->x + glyph->width) * f.u_scale,
                     static_cast<float>(glyph->y + glyph->height) * f.v_scale};
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[f.entry], {x, y, x + glyph->width, y + glyph->height}, colour, uv);
  return glyph->width;
}

int DrawOverlayGlyphRightAligned(HudOverlay* const hud, const int x, const int y, const Colour colour,
                                 const int font, const unsigned char character) {
  const OverlayGlyph* const glyph = overlay_glyph(font, character);
  if (glyph == nullptr) return OVERLAY_NO_GLYPH_WIDTH;
  // The glyph's left edge is placed so that its right edge falls on x.
  return DrawOverlayGlyph(hud, x - glyph->width, y, colour, font, character);
}

int DrawOverlayText(HudOverlay* const hud, const int x, const int y, const Colour colour, const int font,
                    const char* const text) {
  if (text == nullptr) return 0;
  int advance = 0;
  for (const char* p = text; *p != '\0'; ++p)
    advance += DrawOverlayGlyph(hud, x + advance, y, colour, font, static_cast<unsigned char>(*p)) + 1;
  return advance;
}

int DrawOverlayTextFont1(HudOverlay* const hud, const int x, const int y, const Colour colour,
                         const char* const text) {
  // The drawn width is discarded; this always returns 0.
  DrawOverlayText(hud, x, y, colour, 1, text);
  return 0;
}

int DrawOverlayTextRightAligned(HudOverlay* const hud, const int x, const int y, const Colour colour,
                                const int font, const char* const text) {
  if (text == nullptr) return 0;
  int width = 0;
  // Draws from the last character back, each one ending where the previous one began, so the text
  // ends at x and the width matches DrawOverlayText's.
  for (size_t i = std::strlen(text); i-- > 0;)
    width +=
        DrawOverlayGlyphRightAligned(hud, x - width, y, colour, font, static_cast<unsigned char>(text[i])) +
        1;
  return width;
}

int DrawOverlayTextCentred(HudOverlay* const hud, const int x, const int y, const Colour colour,
                           const int font, const char* const text) {
  const int width = MeasureOverlayText(hud, font, text);
  // The text's left edge moves back by half the measured width, rounded toward zero.
  return DrawOverlayText(hud, x - width / 2, y, colour, font, text);
}

// ---- Panels.

namespace {

constexpr int PIECE_EMPTY = -1;

// The piece code of a panel cell (column c, row r of w x h cells).
int panel_piece(const int style, const int framed, const int c, const int r, const int w, const int h) {
  const bool last_column = c == w - 1;
  if (r == 0) {
    if (c == 0) return style;
    if (last_column) return framed ? 3 : 17;
    if (c == 2) return framed ? 1 : 12;
    if (c >= 4) return framed ? 2 : 20;
    return PIECE_EMPTY;
  }
  if (r == h - 1) return c == 0 ? 7 : last_column ? 9 : 8;
  if (r == 1) return PIECE_EMPTY;
  return c == 0 ? 4 : last_column ? 6 : 5;
}

// Codes 0 to 9 are used directly as table entries and 11, 12, 17 and 20 map to named entries;
// every other code falls to OVL_FEO01.
int piece_entry(const int code) {
  switch (code) {
  case 11:
    return OVL_FEO12;
  case 20:
    return OVL_FEO13;
  case 17:
    return OVL_FEO14;
  case 12:
    return OVL_FEO15;
  default:
    return code >= 0 && code <= 9 ? code : OVL_FEO01;
  }
}

} // namespace

int DrawPanelFrame(HudOverlay* const hud, const int style, const int framed, const PanelCells panel,
                   const char* const title, const char* const subtitle, const int alpha) {
  // The grid holds at most 24 x 24 cells.
  const int w = std::clamp(panel.width, 0, PANEL_MAX_CELLS);
  const int h = std::clamp(panel.height, 0, PANEL_MAX_CELLS);
  const int x0 = page_x_offset() + panel.x * 32;
  const int y0 = (caption_frame_mode ? 2 * page_y_offset() : page_y_offset()) + panel.y * 32;
  const Colour colour = with_alpha(COLOUR_WHITE, alpha);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const int code = panel_piece(style, framed, c, r, w, h);
      if (code == PIECE_EMPTY) continue;
      DrawOverlayEntry(hud, piece_entry(code), x0 + c * 32, y0 + r * 32, colour);
    }
  }
  // The title uses font 0 and the subtitle font 1, at fixed offsets from the panel's corner; a
  // null text draws nothing.
  DrawOverlayText(hud, x0 + 68, y0 + 6, colour, 0, title);
  DrawOverlayText(hud, x0 + 84, y0 + 38, colour, 1, subtitle);
  return 0;
}

int DrawMenuPanel(HudOverlay* const hud, const PanelCells panel, const char* const title,
                  const char* const subtitle) {
  // Each call moves the level one step and clamps it to 0..128, and a level of 0 draws nothing.
  // For example, step 16 from 0 reaches 128 after 8 calls.
  hud->menu_fade_level = std::clamp(hud->menu_fade_level + hud->menu_fade_step, 0, 128);
  if (hud->menu_fade_level == 0) return 0;
  return DrawPanelFrame(hud, 0, 1, panel, title, subtitle, hud->menu_fade_level);
}

int DrawMenuPanelFramed(HudOverlay* const hud, const int frame_style, const PanelCells panel,
                        const char* const title, const char* const subtitle) {
  hud->menu_fade_level = std::clamp(hud->menu_fade_level + hud->menu_fade_step, 0, 128);
  if (hud->menu_fade_level == 0) return 0;
  // Frame style 1 selects corner code 19 and any other value selects 18.
  return DrawPanelFrame(hud, frame_style == 1 ? 19 : 18, 1, panel, title, subtitle, hud->menu_fade_level);
}

namespace {

void highlight_piece(HudOverlay* const hud, const int entry, const int x0, const int x1, const int y,
                     const int a) {
  // The strip is 32 pixels tall and starts 2 pixels above the row's y.
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[entry], {x0, y - 2, x1, y + 30}, with_alpha(COLOUR_WHITE, a));
}

int menu_row_y(const PanelCells panel, const int row, const int row_base_y) {
  // This is the same formula as InGameMenuRowY, plus the page y offset.
  return page_y_offset() + row_base_y + (row + 2 * panel.y + 1) * 16;
}

} // namespace

int DrawMenuRow(HudOverlay* const hud, const PanelCells panel, const int row, const int text_x,
                const int row_base_y, const Colour colour, const int highlighted, const char* const text) {
  const int px = page_x_offset() + panel.x * 32;
  const int y = menu_row_y(panel, row, row_base_y);
  const int a = colour.a;
  // The colour operation is set again for each row, overriding whatever an earlier draw set.
  engine_set_colour_op(g_canMod2X ? ColourOp::MODULATE_2X : ColourOp::BLEND_TEXTURE_ALPHA);
  if (highlighted) {
    // A left cap at 48..80, then 32-pixel middle pieces until the text's end is reached, then a
    // right cap at the first step past it. For example, with px 0, text_x 64 and width 70, end is
    // 134: pieces go at 80 and 112 and the cap at 144.
    highlight_piece(hud, OVL_HILIGHT1, px + 48, px + 80, y, a);
    const int end = px + text_x + MeasureOverlayText(hud, 1, text);
    int step = px + 80;
    for (; step < end; step += 32) highlight_piece(hud, OVL_HILIGHT2, step, step + 32, y, a);
    highlight_piece(hud, OVL_HILIGHT3, step, step + 32, y, a);
  }
  DrawOverlayText(hud, px + text_x, y, colour, 1, text);
  return 0;
}

int DrawMenuRowRightText(HudOverlay* const hud, const PanelCells panel, const int row, const int text_x,
                         const int row_base_y, const Colour colour, const int highlighted,
                         const char* const text) {
  // xr is the text's right edge: the panel's right edge minus text_x.
  const int xr = page_x_offset() + (panel.x + panel.width) * 32 - text_x;
  const int y = menu_row_y(panel, row, row_base_y);
  const int a = colour.a;
  engine_set_colour_op(g_canMod2X ? ColourOp::MODULATE_2X : ColourOp::BLEND_TEXTURE_ALPHA);
  if (highlighted) {
    // The mirror of DrawMenuRow: a right cap around xr, then width / 32 middle pieces (rounded
    // down) going left, then a left cap. For example, width 70 gives pieces at xr - 47 and xr - 79
    // and the cap at xr - 111.
    highlight_piece(hud, OVL_HILIGHT3, xr - 15, xr + 17, y, a);
    const int pieces = MeasureOverlayText(hud, 1, text) / 32;
    int left = xr - 47;
    for (int i = 0; i < pieces; ++i, left -= 32) highlight_piece(hud, OVL_HILIGHT2, left, left + 32, y, a);
    highlight_piece(hud, OVL_HILIGHT1, left, left + 32, y, a);
  }
  DrawOverlayTextRightAligned(hud, xr, y, colour, 1, text);
  return 0;
}

int DrawMenuCursor(HudOverlay* const hud, const int x, const int y) {
  // A 16 x 16 sprite placed one pixel above y, faded with the menu's fade level.
  DrawOverlaySprite(hud, &OVERLAY_TEXTURE[OVL_CURSOR], {x, y - 1, x + 16, y + 15},
                    with_alpha(COLOUR_WHITE, hud->menu_fade_level));
  return 0;
}
