// The HUD's 2D building blocks, private to the in-match menus and HUD: the
// overlay texture table, the three bitmap fonts and the drawing primitives.
// Every rectangle is written as two pre-transformed triangles into one small
// vertex buffer and drawn at once; nothing is batched.  Main thread only.
#pragma once

#include "ingame_ui/hud.h"

#include <cstdint>

struct IDirect3DTexture8;
struct IDirect3DVertexBuffer8;

inline constexpr int OVERLAY_TEXTURE_COUNT = 58;
inline constexpr int DUCK_TEXTURE_COUNT = 7;
inline constexpr int OVERLAY_NAME_CHARS = 80;
inline constexpr int OVERLAY_FAILED_SIZE = 50; // the size a picture that failed to load takes

// Entries of OVERLAY_TEXTURE that the drawing code names.
enum OverlayEntry : int {
  OVL_FEO01 = 0, // panel pieces 0..9: top-left, title, top edge, top-right, left edge,
                 // interior, right edge, bottom-left, bottom edge, bottom-right
  OVL_FEO12 = 10,
  OVL_FEO13 = 11,
  OVL_FEO14 = 12,
  OVL_FEO15 = 13,
  OVL_CURSOR = 14,
  OVL_BOWL1A = 15,
  OVL_BOWL1B = 16,
  OVL_BOWL1C = 17,
  OVL_BOWL2 = 18,
  OVL_SCORE1 = 19,
  OVL_SCORE2 = 20,
  OVL_SCORE3 = 21,
  OVL_FIELD1 = 22,
  OVL_FIELD2 = 23,
  OVL_HILIGHT1 = 24,
  OVL_HILIGHT2 = 25,
  OVL_HILIGHT3 = 26,
  OVL_TIME1 = 27,
  OVL_TIME2 = 28,
  OVL_TIME3 = 29,
  OVL_TIME4 = 30,
  OVL_FONT01 = 31, // fonts 0 and 1
  OVL_FONT2 = 32,
  OVL_REPLAY1 = 33,
  OVL_REPLAY2 = 34,
  OVL_LSB = 35, // practice bowler pictures 35..40
  OVL_SLA = 40,
  OVL_FIELDEDIT = 41,
  OVL_FIELDICON = 42,
  OVL_FIELDINSD = 43,
  OVL_MANHTN10 = 44,
  OVL_SPIDER = 47,
  OVL_WAGON = 48,
  OVL_WORM10 = 49,
  OVL_RUNRATE10 = 52,
  OVL_RUNRADAR1 = 55,
  OVL_RUNRADAR2 = 56,
  OVL_CONTPREV = 57,
};

// One overlay picture.
struct OverlayTexture {
  char name[OVERLAY_NAME_CHARS]; // path relative to the root path
  IDirect3DTexture8* texture;    // none before loading, after a failed load and after release
  int32_t width;                 // top level in pixels; 50 after a failed load, 0 after release
  int32_t height;
};

extern OverlayTexture OVERLAY_TEXTURE[OVERLAY_TEXTURE_COUNT];
extern OverlayTexture DUCK_TEXTURE[DUCK_TEXTURE_COUNT];

// Loads one picture: 1 when it was already loaded, else 0 (a failure leaves a
// 50 x 50 record without texture that the next load tries again).
int LoadOverlayTexture(HudOverlay* hud, OverlayTexture* entry);
void ReleaseOverlayTexture(OverlayTexture* entry); // nothing when none
int OverlayWidth(const OverlayTexture* entry);
int OverlayHeight(const OverlayTexture* entry);

// ---- Fonts.
inline constexpr int OVERLAY_FONTS = 3;
inline constexpr int OVERLAY_NO_GLYPH_WIDTH = 6;

// A glyph's rectangle in texels of its font texture.
struct OverlayGlyph {
  int32_t x, y, width, height;
};

struct OverlayFont {
  int entry;       // OVERLAY_TEXTURE entry of the texture
  float u_scale;   // texel to u
  float v_scale;   // texel to v
  int glyph_count; // glyphs in the table
  const OverlayGlyph* glyphs;
  const int32_t* map; // 256 entries by character code: a glyph index or -1
};

// Font 0, 1 or 2; any other number is font 2.
const OverlayFont& overlay_font(int font);
// The glyph of a character, or null when the font has none.
const OverlayGlyph* overlay_glyph(int font, unsigned char character);
// Sum of the glyph widths of a text, no spacing (6 for a character without a glyph).
int MeasureOverlayGlyphs(const char* text, int font);

// ---- Screen and page.
int hud_screen_width();  // the match mode's width (640 when unset)
int hud_screen_height(); // likewise 480
int page_x_offset();     // (width - 640) / 2
int page_y_offset();     // (height - 480) / 2
int bottom_y_offset();   // height - 480

// ---- Primitives.
// The states every HUD frame starts from: identity world transform, bilinear
// filter, doubled modulation where the device has it, alpha blending, no
// lighting, the overlay vertex format.
void SetOverlayRenderStates();
// The overlay vertex format: pre-transformed position, diffuse colour, one
// texture coordinate pair (28 bytes).
struct OverlayVertex {
  float x, y, z, rhw;
  uint32_t colour; // A8R8G8B8
  float u, v;
};
static_assert(sizeof(OverlayVertex) == 28,
              "the overlay vertex is the 28-byte XYZRHW | DIFFUSE | TEX1 layout");

// The quad being drawn: its two triangles.
extern OverlayVertex overlay_quad[6];
// While set, DrawPanelFrame anchors panels to the bottom edge.
extern uint8_t caption_frame_mode;

// Where a rectangle's corners fall: on the pixel grid's lines, or half a
// pixel right and down, on the pixels' centres.
enum OverlayPlacement : int {
  OVERLAY_ON_EDGES = 0,
  OVERLAY_ON_CENTRES = 1,
};
// Fills overlay_quad; with darken the y1 edge takes the colour minus 90.
void SetOverlayQuad(Rect rect, OverlayPlacement placement, Colour colour, UvRect uv, bool darken);
// A textured (or, without texture, flat and darkened) rectangle on pixel
// centres; 0, or -1 when the vertex buffer cannot be locked.
int DrawOverlaySprite(HudOverlay* hud, const OverlayTexture* entry, Rect rect, Colour colour,
                      UvRect uv = UV_WHOLE);
// Draws a table entry at its texture size with its top-left at (x, y).
int DrawOverlayEntry(HudOverlay* hud, int entry, int x, int y, Colour colour);
int DrawOverlayQuad(HudOverlay* hud, Rect rect, Colour colour); // flat; 0
void DrawGraphLine(int x0, int y0, int x1, int y1, Colour colour);
// The six-vertex buffer every rectangle goes through; null without a device.
IDirect3DVertexBuffer8* overlay_vertex_buffer();
// Draws the current overlay_quad with the given texture (none: untextured); 0 or -1.
int DrawOverlayQuadVertices(IDirect3DTexture8* texture);

// A glyph with its top-left (or, right aligned, its top-right) at (x, y); its width.
int DrawOverlayGlyph(HudOverlay* hud, int x, int y, Colour colour, int font, unsigned char character);
int DrawOverlayGlyphRightAligned(HudOverlay* hud, int x, int y, Colour colour, int font,
                                 unsigned char character);
// A text ending at x, or centred on x; the width drawn.
int DrawOverlayTextRightAligned(HudOverlay* hud, int x, int y, Colour colour, int font, const char* text);
int DrawOverlayTextCentred(HudOverlay* hud, int x, int y, Colour colour, int font, const char* text);

// Nine-piece panels on 32 x 32-pixel cells of the design page.
inline constexpr int PANEL_MAX_CELLS = 24;
// A panel's place and size in cells of the 640 x 480 design page.
struct PanelCells {
  int x, y;          // top-left cell
  int width, height; // in cells, at most PANEL_MAX_CELLS each
};
int DrawPanelFrame(HudOverlay* hud, int style, int framed, PanelCells panel, const char* title,
                   const char* subtitle, int alpha);
int DrawMenuPanel(HudOverlay* hud, PanelCells panel, const char* title, const char* subtitle);
int DrawMenuPanelFramed(HudOverlay* hud, int frame_style, PanelCells panel, const char* title,
                        const char* subtitle);
// A menu row in font 1: row n's text 16 (n + 1) + row_base_y pixels below the
// panel's top and text_x from its left edge (or, right text, from its right
// edge); a highlighted row has the highlight bar under it.
int DrawMenuRow(HudOverlay* hud, PanelCells panel, int row, int text_x, int row_base_y, Colour colour,
                int highlighted, const char* text);
int DrawMenuRowRightText(HudOverlay* hud, PanelCells panel, int row, int text_x, int row_base_y,
                         Colour colour, int highlighted, const char* text);
int DrawMenuCursor(HudOverlay* hud, int x, int y);

// ---- Observation, for tests and diagnostics: every quad and line the HUD
// draws, as built, whether or not a device takes it.
struct OverlayDrawCall {
  int line;                         // 1 a line, 0 a quad
  const OverlayTexture* entry;      // the picture asked for; null for a flat quad or a line
  const IDirect3DTexture8* texture; // what was bound; null when untextured
  int slot;                         // the engine texture slot drawn, -1 for an overlay picture
  OverlayVertex vertices[6];        // a line uses the first two
};
using OverlayDrawObserver = void (*)(const OverlayDrawCall& call);
void set_overlay_draw_observer(OverlayDrawObserver observer); // null: none
// Tells the observer about the shape now in overlay_quad.
void notify_overlay_draw(int line, const OverlayTexture* entry, const IDirect3DTexture8* texture, int slot);
