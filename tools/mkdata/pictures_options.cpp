// The pictures of the option pages, the controller page and the unlock-code
// page: titles, the hub's picture buttons, the paper panels the option rows
// sit on (drawn whole at their place on the page and cut into the pieces the
// pages place), the bars that light a row under the pointer, and the
// controller page's panel with its row names.
#include "tools/mkdata/art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace mkdata;

constexpr Rgba kPill = rgba(16, 62, 38, 235);
constexpr Rgba kPaper = rgba(252, 249, 236);
constexpr Rgba kRule = rgba(196, 214, 200);
constexpr Rgba kLabel = rgba(20, 70, 44);
constexpr Rgba kGlow = rgba(248, 212, 96, 150);

struct Fonts {
  FontRaster button{FACE_SANS_BOLD, 15};
  FontRaster small{FACE_SANS_BOLD, 11};
  FontRaster tiny{FACE_SANS, 10};
  bool ok() const { return button.ok() && small.ok() && tiny.ok(); }
};

struct Piece {
  const char* name;
  int x, y, w, h; // within the whole drawing
};

int save_pieces(const Context& ctx, const Canvas& whole, const std::vector<Piece>& pieces) {
  int failed = 0;
  for (const Piece& p : pieces) failed |= save_feg(ctx, p.name, cut(whole, p.x, p.y, p.w, p.h));
  return failed;
}

// A page title in the header band: gold words from x 30, clear of the back button.
int title(const Context& ctx, const std::string& words, const std::vector<Piece>& pieces) {
  int width = 0;
  for (const Piece& p : pieces) width = std::max(width, p.x + p.w);
  Canvas c(width, 128);
  int size = 27;
  while (size > 14 && FontRaster(FACE_CONDENSED_BOLD, size).text_width(words) > width - 34) --size;
  const FontRaster font(FACE_CONDENSED_BOLD, size);
  outlined_text(c, font, words, 30, 4 + (34 - font.line_height()) / 2, kBrightGold, rgba(1, 1, 1, 200), 1);
  return save_pieces(ctx, c, pieces);
}

// White words on a dark green pill across the button's hit area; the item glows it under the pointer.
Canvas pill_button(const int w, const int h, const int pillW, const int pillH, const std::string& words,
                   const FontRaster& font) {
  Canvas c(w, h);
  const float pw = static_cast<float>(std::min(pillW, w)) - 1.0f;
  const float ph = static_cast<float>(pillH);
  rounded_rect(c, 0.5f, 0.5f, pw, ph, ph / 2, kGold);
  rounded_rect(c, 1.5f, 1.5f, pw - 2, ph - 2, ph / 2 - 1, kPill);
  c.horizontal_gradient(6, 2, static_cast<int>(pw) - 12, 4, rgba(255, 255, 255, 40), rgba(255, 255, 255, 0));
  if (font.text_width(words) <= pw - 10) {
    outlined_centred(c, font, words, 0, 0, static_cast<int>(pw), pillH, kWhite, rgba(1, 1, 1, 150), 1);
    return c;
  }
  int size = 14;
  while (size > 9 && FontRaster(FACE_CONDENSED_BOLD, size).text_width(words) > pw - 10) --size;
  outlined_centred(c, FontRaster(FACE_CONDENSED_BOLD, size), words, 0, 0, static_cast<int>(pw), pillH, kWhite,
                   rgba(1, 1, 1, 150), 1);
  return c;
}

int titles(const Context& ctx) {
  int failed = 0;
  failed |= title(ctx, "OPTIONS", {{"op_title", 0, 0, 128, 128}});
  failed |= title(ctx, "GAME OPTIONS", {{"go_title", 0, 0, 256, 128}});
  failed |= title(ctx, "SOUND OPTIONS", {{"so_title", 0, 0, 256, 128}});
  failed |= title(ctx, "DISPLAY OPTIONS", {{"do_title", 0, 0, 256, 128}});
  failed |= title(ctx, "CONTROLLERS", {{"cntrl1_t", 0, 0, 256, 128}, {"cntrl2_t", 256, 0, 64, 64}});
  failed |= title(ctx, "UNLOCK CODES", {{"insidcn1", 0, 0, 256, 128}});
  return failed;
}

int buttons(const Context& ctx, const Fonts& f) {
  struct Button {
    const char* name;
    int w, h, pillW, pillH;
    const char* words;
  };
  static const Button kButtons[] = {
      {"op_game", 64, 32, 64, 21, "GAME"},
      {"op_snd", 128, 32, 100, 21, "SOUND"},
      {"op_cntrl", 128, 32, 128, 21, "CONTROLS"},
      {"op_dsply", 128, 32, 110, 21, "DISPLAY"},
      {"cdefault", 128, 32, 128, 24, "DEFAULTS"},
      {"credits", 128, 32, 110, 21, "CREDITS"},
      {"seasnpre", 256, 64, 180, 21, "SEASON PREVIEW"},
  };
  int failed = 0;
  for (const Button& b : kButtons)
    failed |= save_feg(ctx, b.name, pill_button(b.w, b.h, b.pillW, b.pillH, b.words, f.button));
  return failed;
}

// ---- The game and sound pages --------------------------------------------------------------------

// The paper panel under the option rows: page (111, 115) is the drawing's origin.
int option_panel(const Context& ctx) {
  Canvas c(416, 288);
  // Rows 1..6 at page y 184 + 22 r; labels from x 211, values to x 434, and
  // for rows 3 to 5 the row ends out to x 508: the panel's body stops at
  // page x 495, where only the piece at (495, 205) carries it further.
  const float body[4] = {30, 50, 352, 176};
  const float bulge[4] = {300, 96, 110, 116};
  const auto layer = [&c, &body, &bulge](const float inset, const float radius, const Rgba colour) {
    for (const float* r : {body, bulge})
      rounded_rect(c, r[0] + inset, r[1] + inset, r[2] - 2 * inset, r[3] - 2 * inset, radius, colour);
  };
  layer(0, 16, kGold);
  layer(2, 14, kDarkGreen);
  layer(6, 11, kCream);
  c.vertical_gradient(38, 58, 336, 10, rgba(10, 46, 28, 40), rgba(10, 46, 28, 0));
  for (int r = 1; r < 6; ++r) {
    const float y = 184.0f + 22.0f * r - 115.0f - 2.0f;
    c.line(52, y, r >= 2 && r <= 5 ? 392.0f : 360.0f, y, 1, kRule);
  }
  return save_pieces(ctx, c,
                     {{"op_incr1", 0, 0, 256, 256},
                      {"op_incr2", 256, 0, 128, 256},
                      {"op_incr3", 384, 90, 32, 128},
                      {"op_incr4", 127, 256, 128, 32}});
}

// The glow that lights a row: a strip across the row's first 20 pixels, in
// pieces a (page x 156), b (x 412) and, for rows 3 to 5, an end (x 476).
int option_row_bars(const Context& ctx) {
  int failed = 0;
  for (int r = 1; r <= 6; ++r) {
    const bool has_end = r >= 3 && r <= 5;
    const int length = has_end ? 340 : 318; // from page x 156
    Canvas c(352, 64);
    rounded_rect(c, 8, 1, static_cast<float>(length - 8), 19, 9, kGlow);
    c.horizontal_gradient(16, 3, length - 32, 3, rgba(255, 255, 255, 90), rgba(255, 255, 255, 0));
    const std::string row = std::to_string(r);
    failed |= save_feg(ctx, "op_bar" + row + "a", cut(c, 0, 0, 256, 64));
    failed |= save_feg(ctx, "op_bar" + row + "b", cut(c, 256, 0, 64, 32));
    if (has_end) failed |= save_feg(ctx, "op_bar" + row + "c", cut(c, 320, 0, 32, 32));
  }
  return failed;
}

// ---- The display page ---------------------------------------------------------------------------

constexpr int kDisplayRows = 10;
constexpr int kRowAX[kDisplayRows] = {145, 123, 108, 102, 101, 103, 112, 126, 150, 185};
constexpr int kRowBWidth[kDisplayRows] = {128, 128, 256, 256, 256, 256, 256, 256, 128, 64};

// One oval panel under the ten rows, page (45, 60) the drawing's origin.
int display_panel(const Context& ctx) {
  Canvas c(576, 384);
  const float cx = 320 - 45, cy = 233 - 60;
  c.fill_ellipse(cx + 2, cy + 3, 262, 148, rgba(1, 1, 1, 50));
  c.fill_ellipse(cx, cy, 262, 148, kGold);
  c.fill_ellipse(cx, cy, 259, 145, kDarkGreen);
  c.fill_ellipse(cx, cy, 254, 140, kPaper);
  for (int r = 1; r < kDisplayRows; ++r) {
    const float y = 124.0f + 22.0f * r - 60.0f - 2.0f;
    const float dy = (y - cy) / 140.0f;
    const float half = 254.0f * std::sqrt(std::max(0.0f, 1.0f - dy * dy)) - 20.0f;
    if (half > 0) c.line(cx - half, y, cx + half, y, 1, kRule);
  }
  return save_pieces(ctx, c,
                     {{"10slot_1", 0, 0, 256, 256},
                      {"10slot_2", 256, 0, 256, 256},
                      {"10slot_3", 512, 32, 64, 256},
                      {"10slot_4", 0, 256, 256, 128},
                      {"10slot_5", 256, 256, 256, 128}});
}

// Each row's glow runs from its a piece's left edge to the same distance
// from the page's centre line on the right (as far as its b piece reaches).
int display_row_bars(const Context& ctx) {
  int failed = 0;
  for (int r = 0; r < kDisplayRows; ++r) {
    const int left = kRowAX[r];
    const int length = std::min(256 + kRowBWidth[r], 2 * (320 - left));
    Canvas c(256 + 256, 64);
    rounded_rect(c, 1, 1, static_cast<float>(length - 2), 19, 9, kGlow);
    c.horizontal_gradient(10, 3, length - 20, 3, rgba(255, 255, 255, 90), rgba(255, 255, 255, 0));
    const std::string row = (r + 1 < 10 ? "0" : "") + std::to_string(r + 1);
    const int bw = kRowBWidth[r];
    const int bh = r == 0 || r == 1 || r >= 8 ? 32 : 64;
    failed |= save_feg(ctx, "10sl_" + row + "a", cut(c, 0, 0, 256, 64));
    failed |= save_feg(ctx, "10sl_" + row + "b", cut(c, 256, 0, bw, bh));
  }
  return failed;
}

// ---- The controller page ------------------------------------------------------------------------

// The panel of both pads, page (10, 57) the drawing's origin: a card per pad
// with its heading, the device box and the ten rows with their names.
int controller_panel(const Context& ctx, const Fonts& f) {
  Canvas c(576, 448);
  const int rows[10] = {139, 175, 216, 267, 303, 325, 347, 369, 391, 413};
  const char* const names[10] = {"BUTTON X", "BUTTON T", "BUTTON C", "BUTTON S", "BUTTON L1",
                                 "PAUSE",    "UP",       "DOWN",     "LEFT",     "RIGHT"};
  for (int pad = 0; pad < 2; ++pad) {
    const int x = pad == 0 ? 4 : 237;         // card's left, drawing pixels
    const int value_x = pad == 0 ? 105 : 337; // the binding items' left (page 115 / 347)
    rounded_rect(c, static_cast<float>(x) + 2, 9, 222, 384, 12, rgba(1, 1, 1, 50));
    panel(c, static_cast<float>(x), 6, 222, 384, 14);
    const std::string heading = pad == 0 ? "PLAYER 1" : "PLAYER 2";
    f.small.draw_centred(c, heading, x, 14, 222, 16, kLabel);
    // The device list at page y 100.
    rounded_rect(c, static_cast<float>(pad == 0 ? 77 : 308), 40, 143, 21, 9, rgba(230, 236, 226));
    for (int i = 0; i < 10; ++i) {
      const int y = rows[i] - 57;
      f.tiny.draw_text(c, names[i], x + 12, y + 2, kLabel);
      rounded_rect(c, static_cast<float>(value_x) - 3, static_cast<float>(y) - 2, 101, 20, 8,
                   rgba(230, 236, 226));
      if (i == 3 || i == 5)
        c.line(static_cast<float>(x + 10), y + 24.0f, static_cast<float>(x + 212), y + 24.0f, 1, kRule);
    }
  }
  // A controller drawn beside the cards.
  const Rgba body = rgba(40, 60, 80);
  c.fill_circle(482, 212, 24, body);
  c.fill_circle(540, 212, 24, body);
  rounded_rect(c, 478, 190, 66, 42, 18, body);
  c.fill_rect(471, 208, 22, 8, kWhite);
  c.fill_rect(478, 201, 8, 22, kWhite);
  for (const auto& [bx, by, col] :
       {std::tuple{540.0f, 201.0f, rgba(60, 170, 90)}, std::tuple{551.0f, 212.0f, rgba(200, 60, 60)},
        std::tuple{529.0f, 212.0f, rgba(70, 110, 220)}, std::tuple{540.0f, 223.0f, rgba(230, 190, 60)}})
    c.fill_circle(bx, by, 5, col);
  int failed = save_pieces(ctx, c,
                           {{"cntr_1", 0, 0, 256, 256},
                            {"cntr_2", 256, 0, 256, 256},
                            {"cntr_3", 512, 128, 64, 128},
                            {"cntr_4", 0, 256, 256, 128},
                            {"cntr_5", 256, 256, 256, 128},
                            {"cntr_6", 512, 256, 64, 128},
                            {"cntr_7", 0, 384, 256, 64},
                            {"cntr_8", 256, 384, 256, 64}});
  {
    // The bar behind the highlighted binding, placed at page (108, 138).
    Canvas bar(128, 32);
    rounded_rect(bar, 1, 0, 112, 20, 9, kGlow);
    failed |= save_feg(ctx, "cntr_9", bar);
  }
  return failed;
}

} // namespace

MKDATA_WRITER(option_pictures, STAGE_FILES) {
  const Fonts f;
  if (!f.ok()) return 1;
  int failed = 0;
  failed |= titles(ctx);
  failed |= buttons(ctx, f);
  failed |= option_panel(ctx);
  failed |= option_row_bars(ctx);
  failed |= display_panel(ctx);
  failed |= display_row_bars(ctx);
  failed |= controller_panel(ctx, f);
  return failed != 0 ? 1 : 0;
}
