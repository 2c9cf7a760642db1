// The HUD's pictures under gfx/overlays/: the panel pieces, the score panel,
// the bowling meter, the fielder map and run radar, the practice bar and
// bowler cards, the replay banner, the graph backgrounds, the field editor's
// ground, the duck, and the two font textures whose glyph places come from
// the game's own font table.  A broadcast look: deep navy glass with gold
// rules, white type.  Pictures are tinted by the HUD's vertex colours, so
// what must take a colour is drawn white.
#include "ingame_ui/internal/overlay.h"
#include "tools/mkdata/art.h"
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/fonts_raster.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/tga_writer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace mkdata {
namespace {

constexpr Rgba kNavy = rgba(10, 24, 58, 214);
constexpr Rgba kNavyTop = rgba(34, 66, 128, 236);
constexpr Rgba kNavyBand = rgba(16, 36, 84, 236);
constexpr Rgba kRule = rgba(236, 186, 64);
constexpr Rgba kEdge = rgba(96, 140, 210, 230);
constexpr Rgba kGrass = rgba(46, 122, 58, 235);
constexpr Rgba kGrassDark = rgba(36, 100, 48, 235);
constexpr Rgba kPitch = rgba(204, 180, 120, 245);
constexpr Rgba kChalk = rgba(245, 245, 240, 230);

std::string overlay_path(const Context& ctx, const char* name) { return ctx.root + "gfx/overlays/" + name; }

int save(const Context& ctx, const char* name, const Canvas& canvas) {
  return write_tga(overlay_path(ctx, name), canvas, TGA_32);
}

// ---- Panel pieces.  A framed panel has a 64-pixel header band (title and
// subtitle), a body and a 32-pixel foot; an unframed one (captions and cards)
// has a slimmer title band over the body.

enum PieceEdge { EDGE_NONE = 0, EDGE_LEFT = 1, EDGE_RIGHT = 2 };

void header_band(Canvas& c, const int edges, const bool framed) {
  const int band = framed ? 64 : 34;
  c.vertical_gradient(0, 0, c.width(), band, kNavyTop, kNavyBand);
  if (band < c.height()) c.fill_rect(0, band, c.width(), c.height() - band, kNavy);
  c.fill_rect(0, 0, c.width(), 3, kRule);
  c.fill_rect(0, band - 2, c.width(), 2, kEdge);
  if (framed) c.fill_rect(0, 33, c.width(), 1, rgba(96, 140, 210, 110)); // between title and subtitle
  if (edges & EDGE_LEFT) c.fill_rect(0, 0, 2, c.height(), kEdge);
  if (edges & EDGE_RIGHT) c.fill_rect(c.width() - 2, 0, 2, c.height(), kEdge);
}

// Cuts a rounded corner out of a piece: pixels outside the arc become clear.
void round_corner(Canvas& c, const bool right, const bool bottom, const float radius) {
  const float cx = right ? static_cast<float>(c.width()) - radius : radius;
  const float cy = bottom ? static_cast<float>(c.height()) - radius : radius;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const bool in_corner = (right ? px > cx : px < cx) && (bottom ? py > cy : py < cy);
      if (!in_corner) continue;
      const float d = std::hypot(px - cx, py - cy);
      if (d > radius) {
        Rgba p = c.pixel(x, y);
        p.a = static_cast<uint8_t>(static_cast<float>(p.a) * std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        c.set_pixel(x, y, p);
      }
    }
}

void emblem(Canvas& c, const float cx, const float cy) {
  c.fill_circle(cx, cy, 15.0f, rgba(236, 186, 64, 255));
  cricket_ball(c, cx, cy, 12.0f, 0.6f);
}

Canvas body(const int edges) {
  Canvas c(32, 32);
  c.fill_rect(0, 0, 32, 32, kNavy);
  if (edges & EDGE_LEFT) c.fill_rect(0, 0, 2, 32, kEdge);
  if (edges & EDGE_RIGHT) c.fill_rect(30, 0, 2, 32, kEdge);
  return c;
}

Canvas foot(const int edges) {
  Canvas c = body(edges);
  c.vertical_gradient(0, 20, 32, 9, kNavy, rgba(4, 12, 34, 230));
  c.fill_rect(0, 29, 32, 3, kRule);
  if (edges & EDGE_LEFT) round_corner(c, false, true, 6.0f);
  if (edges & EDGE_RIGHT) round_corner(c, true, true, 6.0f);
  return c;
}

Canvas top_piece(const int width, const int edges, const bool framed, const bool with_emblem) {
  Canvas c(width, 64);
  header_band(c, edges, framed);
  if (with_emblem) emblem(c, 30.0f, framed ? 32.0f : 18.0f);
  if (edges & EDGE_LEFT) round_corner(c, false, false, 6.0f);
  if (edges & EDGE_RIGHT) round_corner(c, true, false, 6.0f);
  return c;
}

int write_panels(const Context& ctx) {
  struct Piece {
    const char* name;
    Canvas canvas;
  };
  const Piece pieces[] = {
      {"tempOverlay/feo01.tga", top_piece(64, EDGE_LEFT, true, true)},   // top-left
      {"tempOverlay/feo02.tga", top_piece(64, EDGE_NONE, true, false)},  // title piece
      {"tempOverlay/feo03.tga", top_piece(32, EDGE_NONE, true, false)},  // top edge
      {"tempOverlay/feo04.tga", top_piece(32, EDGE_RIGHT, true, false)}, // top-right
      {"tempOverlay/feo05.tga", body(EDGE_LEFT)},
      {"tempOverlay/feo06.tga", body(EDGE_NONE)},
      {"tempOverlay/feo07.tga", body(EDGE_RIGHT)},
      {"tempOverlay/feo08.tga", foot(EDGE_LEFT)},
      {"tempOverlay/feo09.tga", foot(EDGE_NONE)},
      {"tempOverlay/feo10.tga", foot(EDGE_RIGHT)},
      {"tempOverlay/feo12.tga", top_piece(64, EDGE_LEFT, false, true)},   // caption and card top-left
      {"tempOverlay/feo13.tga", top_piece(32, EDGE_NONE, false, false)},  // their top edge
      {"tempOverlay/feo14.tga", top_piece(32, EDGE_RIGHT, false, false)}, // their top-right
      {"tempOverlay/feo15.tga", top_piece(64, EDGE_NONE, false, false)},  // beside the corner
  };
  for (const Piece& p : pieces)
    if (save(ctx, p.name, p.canvas) != 0) return -1;
  // The menu cursor: a gold pointer.
  Canvas cursor(16, 16);
  cursor.fill_polygon({{2, 1}, {14, 8}, {2, 15}, {5, 8}}, kRule);
  cursor.line(2, 1, 14, 8, 1.0f, rgba(255, 240, 180));
  if (save(ctx, "tempOverlay/cursor.tga", cursor) != 0) return -1;
  // The highlight bar behind a menu row: the text's 11 rows sit at the top
  // of its 32, so the bar fills the top 16.
  static const char* const names[] = {"tempOverlay/hilight1.tga", "tempOverlay/hilight2.tga",
                                      "tempOverlay/hilight3.tga"};
  for (int i = 0; i < 3; ++i) {
    Canvas bar(32, 16);
    bar.vertical_gradient(0, 0, 32, 16, rgba(250, 210, 90, 200), rgba(200, 140, 30, 170));
    bar.fill_rect(0, 0, 32, 1, rgba(255, 240, 190, 220));
    if (i != 1) {
      round_corner(bar, i == 2, false, 5.0f);
      round_corner(bar, i == 2, true, 5.0f);
    }
    Canvas piece(32, 32);
    piece.draw(bar, 0, 0);
    if (save(ctx, names[i], piece) != 0) return -1;
  }
  return 0;
}

// ---- Fonts.

struct Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  Face(const char* file, const int px) {
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file, 0, &face) != 0) {
      std::fprintf(stderr, "mkdata: cannot open the font %s\n", file);
      face = nullptr;
      return;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
  }
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// Draws a character's coverage in white into its glyph rectangle: the ink
// centred across the cell (or from the pen, for advance-wide cells), the
// baseline at the given row, clipped to the cell.
void draw_glyph(Canvas& canvas, const Face& face, const unsigned char c, const OverlayGlyph& cell,
                const int baseline, const bool from_pen) {
  if (face.face == nullptr || FT_Load_Char(face.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return;
  const FT_GlyphSlot slot = face.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int ink = static_cast<int>(bitmap.width);
  const int left = from_pen ? cell.x + slot->bitmap_left : cell.x + (cell.width - ink) / 2;
  const int top = cell.y + baseline - slot->bitmap_top;
  // Ink wider than its cell is squeezed into it, keeping the strongest
  // coverage, so a thin stem stays a solid line.
  const bool squeeze = !from_pen && ink > cell.width;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row)
    for (int col = 0; col < ink; ++col) {
      const int x = squeeze ? cell.x + col * cell.width / ink : left + col, y = top + row;
      if (x < cell.x || x >= cell.x + cell.width || y < cell.y || y >= cell.y + cell.height) continue;
      const uint8_t value = bitmap.buffer[row * bitmap.pitch + col];
      const Rgba old = canvas.pixel(x, y);
      canvas.set_pixel(x, y, rgba(255, 255, 255, std::max<int>(old.a, value)));
    }
}

int write_fonts(const Context& ctx) {
  Canvas overlay1(256, 128, rgba(255, 255, 255, 0));
  Canvas overlay2(128, 64, rgba(255, 255, 255, 0));
  const Face title("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 18);
  const Face small("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10);
  const Face score("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 15);
  if (title.face == nullptr || small.face == nullptr || score.face == nullptr) return -1;
  for (int font = 0; font < OVERLAY_FONTS; ++font) {
    const OverlayFont& f = overlay_font(font);
    Canvas& canvas = font == 2 ? overlay2 : overlay1;
    for (int code = 0; code < 256; ++code) {
      const int index = f.map[code];
      if (index < 0) continue;
      const OverlayGlyph& cell = f.glyphs[index];
      if (font == 1 && code == 1) { // a ball
        canvas.fill_circle(static_cast<float>(cell.x) + cell.width * 0.5f, static_cast<float>(cell.y) + 4.5f,
                           3.2f, rgba(255, 255, 255));
      } else if (font == 1 && code == '+') { // the large plus symbol
        canvas.fill_rect(cell.x + 11, cell.y + 2, 5, 23, rgba(255, 255, 255));
        canvas.fill_rect(cell.x + 2, cell.y + 11, 23, 5, rgba(255, 255, 255));
      } else if (font == 1 && code == ',') {
        continue; // shares the full stop's picture
      } else {
        const Face& face = font == 0 ? title : font == 1 ? small : score;
        draw_glyph(canvas, face, static_cast<unsigned char>(code), cell,
                   font == 0   ? 17
                   : font == 1 ? 8
                               : 12,
                   font == 0);
      }
    }
  }
  if (save(ctx, "tempOverlay/overlay1.tga", overlay1) != 0) return -1;
  return save(ctx, "tempOverlay/overlay2.tga", overlay2);
}

// ---- Score panel, bowling meter, fielder map, run radar.

int write_score_and_meter(const Context& ctx) {
  Canvas score1(128, 64);
  score1.vertical_gradient(0, 0, 128, 32, kNavyTop, kNavyBand);
  score1.fill_rect(0, 0, 128, 3, kRule);
  score1.fill_rect(0, 30, 128, 2, kEdge);
  score1.vertical_gradient(0, 32, 128, 32, kNavyBand, kNavy);
  round_corner(score1, false, false, 5.0f);
  round_corner(score1, true, false, 5.0f);
  Canvas score2(128, 64);
  score2.fill_rect(0, 0, 128, 64, kNavy);
  Canvas score3(128, 64);
  score3.fill_rect(0, 0, 128, 64, kNavy);
  score3.fill_rect(0, 61, 128, 3, kRule);
  round_corner(score3, false, true, 5.0f);
  round_corner(score3, true, true, 5.0f);
  if (save(ctx, "tempOverlay/score1.tga", score1) != 0 || save(ctx, "tempOverlay/score2.tga", score2) != 0 ||
      save(ctx, "tempOverlay/score3.tga", score3) != 0)
    return -1;

  // The meter: a tube on the left whose fill lies in the bottom 104 rows,
  // and the bowler kind's name beside it.
  const FontRaster label(FACE_CONDENSED_BOLD, 11);
  static const char* const kinds[3][2] = {{"tempOverlay/bowl1a.tga", "LEG SPIN"},
                                          {"tempOverlay/bowl1c.tga", "OFF SPIN"},
                                          {"tempOverlay/bowl1b.tga", "PACE"}};
  for (const auto& kind : kinds) {
    Canvas frame(128, 128);
    rounded_rect(frame, 2, 4, 124, 122, 8, rgba(10, 24, 58, 170));
    rounded_rect(frame, 8, 20, 30, 104, 6, rgba(0, 0, 0, 150)); // the tube's glass
    frame.fill_rect(8, 20, 30, 2, kEdge);
    for (int t = 1; t < 4; ++t) frame.fill_rect(38, 24 + t * 26, 6, 2, kChalk); // quarter ticks
    // A meter stopped above nine tenths is a no-ball: the frame is drawn 126
    // pixels high from the panel's top, the fill rises 104 pixels from its
    // foot, so nine tenths stands at row (126 - 93.6) x 128 / 126, about 33.
    frame.fill_rect(10, 22, 26, 10, rgba(240, 80, 60, 110)); // the no-ball band
    frame.fill_rect(8, 32, 38, 2, rgba(240, 80, 60));        // its line
    outlined_text(frame, label, kind[1], 50, 8, kChalk, rgba(0, 0, 0, 200));
    // A strip of pitch for the aim marker.
    rounded_rect(frame, 56, 28, 28, 92, 3, kPitch);
    frame.fill_rect(56, 40, 28, 1, kChalk);
    frame.fill_rect(56, 106, 28, 1, kChalk);
    stumps(frame, 70, 110, 8, 1.2f, rgba(250, 250, 250));
    if (save(ctx, kind[0], frame) != 0) return -1;
  }
  Canvas fill(128, 128);
  for (int y = 24; y < 128; ++y) {
    const float t = static_cast<float>(y - 24) / 103.0f; // 0 top (full power) .. 1 bottom
    const Rgba colour = t < 0.5f ? mix(rgba(240, 60, 40), rgba(250, 210, 60), t * 2.0f)
                                 : mix(rgba(250, 210, 60), rgba(70, 200, 90), (t - 0.5f) * 2.0f);
    fill.fill_rect(11, y, 24, 1, colour);
  }
  fill.fill_rect(11, 24, 24, 1, rgba(255, 255, 255, 200));
  if (save(ctx, "tempOverlay/bowl2.tga", fill) != 0) return -1;

  // The fielder map: the ground from above, centred where the map puts the
  // field's centre (58, 57 plus half a dot), with the 30 m circle and pitch.
  Canvas map(128, 128);
  map.fill_circle(61, 60, 52, rgba(255, 255, 255, 140));
  map.fill_circle(61, 60, 50, kGrass);
  map.circle(61, 60, 21, 1.0f, rgba(255, 255, 255, 120));
  map.fill_rect(59, 52, 4, 16, kPitch);
  if (save(ctx, "tempOverlay/field1.tga", map) != 0) return -1;
  Canvas dot(6, 6);
  dot.fill_circle(3, 3, 2.8f, rgba(255, 255, 255));
  if (save(ctx, "tempOverlay/field2.tga", dot) != 0) return -1;

  // The run radar: the pitch between the creases, seen from above.
  Canvas radar(64, 128);
  rounded_rect(radar, 0, 0, 64, 128, 8, rgba(10, 24, 58, 190));
  radar.fill_rect(18, 6, 28, 116, kPitch);
  for (const int y : {17, 111}) {
    radar.fill_rect(12, y, 40, 1, kChalk);
    radar.fill_rect(27, y - 1, 10, 3, rgba(250, 250, 250));
  }
  if (save(ctx, "runradar1.tga", radar) != 0) return -1;
  Canvas runner(7, 11);
  runner.fill_ellipse(3.5f, 5.5f, 3.3f, 5.3f, rgba(255, 255, 255));
  runner.ellipse(3.5f, 5.5f, 3.3f, 5.3f, 1.0f, rgba(40, 40, 40));
  return save(ctx, "runradar2.tga", runner);
}

// ---- Practice nets, replay, prompt.

int write_practice_and_replay(const Context& ctx) {
  // The timing bar: a tube over 384 pixels, 256 in the left picture and 128
  // in the right.  Background rows map 1:1 to the screen (64 rows); the fill
  // pictures are squeezed into 56 rows, so their tube sits proportionally.
  const FontRaster label(FACE_CONDENSED_BOLD, 12);
  Canvas left_bg(256, 128);
  rounded_rect(left_bg, 0, 4, 270, 56, 10, rgba(10, 24, 58, 200));
  left_bg.fill_rect(8, 26, 248, 20, rgba(0, 0, 0, 160));
  outlined_text(left_bg, label, "TIMING", 10, 8, kChalk, rgba(0, 0, 0, 200));
  Canvas right_bg(128, 64);
  rounded_rect(right_bg, -16, 4, 138, 56, 10, rgba(10, 24, 58, 200));
  right_bg.fill_rect(0, 26, 112, 20, rgba(0, 0, 0, 160));
  right_bg.fill_rect(100, 22, 3, 28, kRule); // the timing zone's end
  const auto tube_rows = [](Canvas& c, const int x0, const int x1, const int rows_per_56, const Rgba a,
                            const Rgba b) {
    // Screen rows 26..46 of the 64-row background become texture rows of a picture whose
    // rows_per_56 rows are squeezed into 56 screen rows.
    const int top = 26 * rows_per_56 / 56, bottom = 46 * rows_per_56 / 56;
    for (int x = x0; x < x1; ++x) {
      const float t = static_cast<float>(x - x0) / static_cast<float>(std::max(1, x1 - x0 - 1));
      c.fill_rect(x, top, 1, bottom - top, mix(a, b, t));
    }
  };
  Canvas left_fill(256, 128);
  tube_rows(left_fill, 8, 256, 64, rgba(60, 150, 230), rgba(90, 210, 120));
  Canvas right_fill(128, 64);
  tube_rows(right_fill, 0, 112, 64, rgba(90, 210, 120), rgba(250, 210, 60));
  if (save(ctx, "tempOverlay/time_1.tga", left_bg) != 0 ||
      save(ctx, "tempOverlay/time_2.tga", right_bg) != 0 ||
      save(ctx, "tempOverlay/time_3.tga", left_fill) != 0 ||
      save(ctx, "tempOverlay/time_4.tga", right_fill) != 0)
    return -1;

  // The practice bowler cards.
  const FontRaster big(FACE_CONDENSED_BOLD, 22);
  const FontRaster sub(FACE_SANS_BOLD, 12);
  static const char* const cards[6][3] = {{"tempOverlay/lsb.tga", "LEG SPIN", "wrist spinner"},
                                          {"tempOverlay/osb.tga", "OFF SPIN", "finger spinner"},
                                          {"tempOverlay/sb.tga", "SWING", "medium pace"},
                                          {"tempOverlay/pb.tga", "PACE", "fast bowler"},
                                          {"tempOverlay/slc.tga", "CHINAMAN", "slow left-arm wrist"},
                                          {"tempOverlay/sla.tga", "SLOW LEFT-ARM", "orthodox"}};
  for (int i = 0; i < 6; ++i) {
    Canvas card(256, 128);
    rounded_rect(card, 2, 2, 252, 124, 10, rgba(10, 24, 58, 220));
    card.vertical_gradient(2, 2, 252, 30, kNavyTop, kNavyBand);
    card.fill_rect(2, 2, 252, 3, kRule);
    outlined_text(card, sub, "BOWLER", 14, 10, kRule, rgba(0, 0, 0, 160));
    cricket_ball(card, 60, 82, 26, 0.5f + 0.4f * static_cast<float>(i));
    if (i < 2 || i >= 4) { // spin: curved arrows of turn
      card.ellipse(60, 82, 38, 36, 2.0f, rgba(255, 255, 255, 150));
    } else { // pace and swing: speed lines
      for (int k = 0; k < 3; ++k) card.line(8, 66 + k * 14, 26, 66 + k * 14, 3.0f, rgba(255, 255, 255, 160));
    }
    outlined_text(card, big, cards[i][1], 102, 52, kChalk, rgba(0, 0, 0, 200), 1);
    outlined_text(card, sub, cards[i][2], 104, 86, rgba(200, 215, 240), rgba(0, 0, 0, 160));
    if (save(ctx, cards[i][0], card) != 0) return -1;
  }

  // The replay banner (its top half is drawn) and its roundel.
  const FontRaster banner_font(FACE_CONDENSED_BOLD, 30);
  Canvas replay1(256, 128);
  replay1.vertical_gradient(0, 4, 256, 56, rgba(170, 24, 30, 235), rgba(110, 10, 18, 235));
  replay1.fill_rect(0, 4, 256, 3, kRule);
  replay1.fill_rect(0, 57, 256, 3, kRule);
  outlined_centred(replay1, banner_font, "ACTION REPLAY", 0, 6, 256, 52, kChalk, rgba(0, 0, 0, 200), 1);
  Canvas replay2(64, 64);
  replay2.vertical_gradient(0, 4, 64, 56, rgba(170, 24, 30, 235), rgba(110, 10, 18, 235));
  replay2.fill_rect(0, 4, 64, 3, kRule);
  replay2.fill_rect(0, 57, 64, 3, kRule);
  replay2.fill_circle(30, 32, 17, kChalk);
  replay2.fill_polygon({{25, 22}, {40, 32}, {25, 42}}, rgba(170, 24, 30));
  round_corner(replay2, true, false, 8.0f);
  round_corner(replay2, true, true, 8.0f);
  if (save(ctx, "tempOverlay/replay1.tga", replay1) != 0 ||
      save(ctx, "tempOverlay/replay2.tga", replay2) != 0)
    return -1;

  // The graph pages' prompt: its top 53 rows are drawn.
  Canvas prompt(256, 128);
  const FontRaster button(FACE_CONDENSED_BOLD, 15);
  rounded_rect(prompt, 4, 6, 120, 40, 8, rgba(16, 36, 84, 230));
  rounded_rect(prompt, 132, 6, 120, 40, 8, rgba(16, 36, 84, 230));
  prompt.fill_rect(12, 6, 104, 2, kRule);
  prompt.fill_rect(140, 6, 104, 2, kRule);
  outlined_centred(prompt, button, "< PREVIOUS", 4, 6, 120, 40, kChalk, rgba(0, 0, 0, 200));
  outlined_centred(prompt, button, "CONTINUE >", 132, 6, 120, 40, kChalk, rgba(0, 0, 0, 200));
  return save(ctx, "tempOverlay/contprev.tga", prompt);
}

// ---- Graphs and the field editor.

// A graph background: the plot's baseline at 210 of the drawn 244 rows and
// its left edge at 42 of 254 columns; pixels of the picture are scaled.
struct GraphScale {
  float sx = 256.0f / 254.0f, sy = 256.0f / 244.0f;
  float x(const float drawn) const { return drawn * sx; }
  float y(const float drawn) const { return drawn * sy; }
};

void graph_frame(Canvas& c, const GraphScale& s, const char* title, const FontRaster& font) {
  rounded_rect(c, 2, 2, 252, 252, 10, rgba(10, 24, 58, 225));
  c.fill_rect(2, 2, 252, 3, kRule);
  outlined_text(c, font, title, 12, 8, kChalk, rgba(0, 0, 0, 180));
  c.fill_rect(static_cast<int>(s.x(42)), static_cast<int>(s.y(210)), static_cast<int>(s.x(202)), 2, kChalk);
  c.fill_rect(static_cast<int>(s.x(42)) - 2, static_cast<int>(s.y(24)), 2, static_cast<int>(s.y(188)),
              kChalk);
}

int write_graphs(const Context& ctx) {
  const GraphScale s;
  const FontRaster font(FACE_CONDENSED_BOLD, 13);
  const FontRaster tick(FACE_SANS, 9);
  static const int kOvers[3] = {10, 20, 50};
  static const char* const kSuffix[3] = {"10", "20", "50"};
  struct Graph {
    const char* prefix;
    const char* title;
    float per_unit; // drawn pixels per unit of the vertical axis
    int unit_step;  // a labelled grid line every so many units
    int top;        // the last labelled value
  };
  static const Graph kGraphs[3] = {{"manhtn", "RUNS PER OVER", 5.0f, 6, 36},
                                   {"worm", "RUNS", 0.75f, 40, 240},
                                   {"runrate", "RUN RATE", 5.0f, 6, 36}};
  for (const Graph& graph : kGraphs)
    for (int k = 0; k < 3; ++k) {
      Canvas c(256, 256);
      graph_frame(c, s, graph.title, font);
      for (int v = graph.unit_step; v <= graph.top; v += graph.unit_step) {
        const float y = s.y(210.0f - static_cast<float>(v) * graph.per_unit);
        c.fill_rect(static_cast<int>(s.x(42)), static_cast<int>(y), static_cast<int>(s.x(200)), 1,
                    rgba(120, 150, 200, 90));
        const std::string text = std::to_string(v);
        tick.draw_text(c, text, static_cast<int>(s.x(38)) - tick.text_width(text) - 2,
                       static_cast<int>(y) - 6, rgba(200, 215, 240));
      }
      const int overs = kOvers[k];
      const int per_over = 200 / overs;
      const int label_every = overs == 50 ? 10 : overs == 20 ? 5 : 2;
      for (int o = label_every; o <= overs; o += label_every) {
        const float x = s.x(42.0f + static_cast<float>(per_over * o));
        c.fill_rect(static_cast<int>(x) - 1, static_cast<int>(s.y(210)) + 2, 1, 4, kChalk);
        const std::string text = std::to_string(o);
        tick.draw_text(c, text, static_cast<int>(x) - tick.text_width(text) / 2 - 1,
                       static_cast<int>(s.y(216)), rgba(200, 215, 240));
      }
      tick.draw_text(c, "OVERS", static_cast<int>(s.x(126)), static_cast<int>(s.y(228)), kRule);
      const std::string name = std::string("Graphs/") + graph.prefix + kSuffix[k] + ".tga";
      if (save(ctx, name.c_str(), c) != 0) return -1;
    }

  // Spider and wagon wheel: the ground centred where the shots start.
  for (int wagon = 0; wagon < 2; ++wagon) {
    Canvas c(256, 256);
    const float cx = 101.0f * 256.0f / 260.0f, cy = 104.0f * 256.0f / 260.0f;
    c.fill_circle(cx, cy, 100, rgba(255, 255, 255, 150));
    c.fill_circle(cx, cy, 98, kGrassDark);
    c.circle(cx, cy, 44, 1.0f, rgba(255, 255, 255, 120));
    c.fill_rect(static_cast<int>(cx) - 3, static_cast<int>(cy) - 16, 6, 32, kPitch);
    if (wagon) {
      for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        c.line(cx - 96 * std::cos(a), cy - 96 * std::sin(a), cx + 96 * std::cos(a), cy + 96 * std::sin(a),
               1.0f, rgba(255, 255, 255, 110));
      }
    }
    if (save(ctx, wagon ? "Graphs/wagon.tga" : "Graphs/spider.tga", c) != 0) return -1;
  }

  // The field editor's ground: drawn over 280 x 279 pixels centred on the
  // field's centre; the inner ring over 142 x 142.
  Canvas field(256, 256);
  field.fill_circle(128, 128, 125, rgba(255, 255, 255, 170));
  field.fill_circle(128, 128, 122, kGrass);
  for (int r = 110; r > 0; r -= 22)
    field.circle(128, 128, static_cast<float>(r), 6.0f, rgba(60, 140, 70, 90));
  field.fill_rect(123, 110, 10, 36, kPitch);
  field.fill_rect(121, 114, 14, 1, kChalk);
  field.fill_rect(121, 141, 14, 1, kChalk);
  if (save(ctx, "Graphs/fieldedit.tga", field) != 0) return -1;
  Canvas ring(128, 128);
  for (int i = 0; i < 48; i += 2) { // a dashed 30 m circle
    const float a0 = static_cast<float>(i) * kPi / 24.0f, a1 = static_cast<float>(i + 1) * kPi / 24.0f;
    ring.line(64 + 61 * std::cos(a0), 64 + 61 * std::sin(a0), 64 + 61 * std::cos(a1), 64 + 61 * std::sin(a1),
              2.0f, rgba(255, 255, 255, 220));
  }
  if (save(ctx, "Graphs/fieldinsd.tga", ring) != 0) return -1;
  // A map pin whose tip (row 13, where the game puts the fielder's place)
  // marks the fielder.  It is short, its head no higher than row 4: the
  // deepest fielders behind the keeper stand 12 rows below the panel's title
  // band, and a taller pin would reach into it.
  Canvas pin(7, 14);
  pin.fill_polygon({{0.8f, 7.0f}, {6.2f, 7.0f}, {3.5f, 13.5f}}, rgba(255, 255, 255));
  pin.fill_circle(3.5f, 7.2f, 2.8f, rgba(255, 255, 255));
  pin.fill_circle(3.5f, 7.2f, 1.1f, rgba(60, 60, 60));
  return save(ctx, "Graphs/fieldicon.tga", pin);
}

// ---- The duck: seven frames of a walk to the left.
int write_duck(const Context& ctx) {
  for (int frame = 0; frame < DUCK_TEXTURE_COUNT; ++frame) {
    Canvas c(128, 96);
    const float phase = static_cast<float>(frame) * 2.0f * kPi / 7.0f;
    const float bob = 2.0f * std::sin(phase * 2.0f);
    const Rgba yellow = rgba(250, 214, 60), shade = rgba(222, 170, 30), orange = rgba(240, 130, 30);
    // Legs swing in turn.
    for (int leg = 0; leg < 2; ++leg) {
      const float swing = 9.0f * std::sin(phase + static_cast<float>(leg) * kPi);
      const float hip_x = 66.0f + static_cast<float>(leg) * 6.0f;
      c.line(hip_x, 68, hip_x + swing, 86, 3.0f, orange);
      c.fill_ellipse(hip_x + swing - 4.0f, 88, 7, 3, orange);
    }
    c.fill_ellipse(70, 58 + bob, 30, 20, yellow);                               // body
    c.fill_polygon({{96, 50 + bob}, {110, 42 + bob}, {100, 62 + bob}}, yellow); // tail
    c.fill_ellipse(74, 58 + bob, 16, 9, shade);                                 // wing
    c.fill_circle(44, 34 + bob, 15, yellow);                                    // head
    c.fill_polygon({{30, 34 + bob}, {14, 38 + bob}, {30, 42 + bob}}, orange);   // beak
    c.fill_circle(40, 30 + bob, 3.2f, rgba(20, 20, 20));
    c.fill_circle(39, 29 + bob, 1.0f, rgba(255, 255, 255));
    // A cap in the team's navy, peak forward.
    c.fill_ellipse(46, 22 + bob, 14, 7, rgba(16, 36, 84));
    c.fill_polygon({{34, 22 + bob}, {22, 25 + bob}, {34, 26 + bob}}, rgba(16, 36, 84));
    char name[32];
    std::snprintf(name, sizeof name, "Duck/duck%d.tga", frame + 1);
    if (save(ctx, name, c) != 0) return -1;
  }
  return 0;
}

} // namespace
} // namespace mkdata

MKDATA_WRITER(overlays, STAGE_FILES) {
  using namespace mkdata;
  if (write_panels(ctx) != 0 || write_fonts(ctx) != 0 || write_score_and_meter(ctx) != 0 ||
      write_practice_and_replay(ctx) != 0 || write_graphs(ctx) != 0 || write_duck(ctx) != 0)
    return 1;
  return 0;
}
