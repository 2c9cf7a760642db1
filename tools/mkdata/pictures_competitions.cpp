// The pictures of the competition pages: titles, the event pages' buttons
// with their words, the next-match and results panels, the rows' highlight
// bars, the knockout bracket frame, the fixture list's frame and the five
// full-screen winner pictures with their trophies.
#include "tools/mkdata/art.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mkdata;

struct Fonts {
  FontRaster title{FACE_CONDENSED_BOLD, 26};
  FontRaster button{FACE_SANS_BOLD, 14};
  FontRaster pill{FACE_SANS_BOLD, 12};
  FontRaster small{FACE_SANS_BOLD, 11};
  FontRaster huge{FACE_CONDENSED_BOLD, 44};
  bool ok() const { return title.ok() && button.ok() && pill.ok() && small.ok() && huge.ok(); }
};

// A page title: gold words in the header band, clear of the back button.
int title(const Context& ctx, const Fonts& f, const char* const name, const std::string& words, const int w) {
  Canvas c(w, 128);
  outlined_text(c, f.title, words, 30, 6, kBrightGold, rgba(1, 1, 1, 200), 1);
  return save_feg(ctx, name, c);
}

// A button of an event page: white words on a dark green pill at the left
// of its 128 x 32 picture (the pages lay their buttons as little as 95 pixels apart).
int button(const Context& ctx, const Fonts& f, const char* const name, const std::string& words,
           const int w) {
  Canvas c(w, 32);
  const int pill = w > 94 ? 94 : w;
  rounded_rect(c, 1, 1, static_cast<float>(pill) - 2, 19, 8, rgba(16, 62, 38, 235));
  outlined_centred(c, f.pill, words, 0, 0, pill, 20, kWhite, rgba(1, 1, 1, 160), 1);
  return save_feg(ctx, name, c);
}

// A row's highlight bar: a soft gold band that the page raises under the
// pointer, inside the rows' panel (left column bars start 52, right 312).
int bar(const Context& ctx, const char* const name, const int from, const int to) {
  Canvas c(256, 32);
  rounded_rect(c, static_cast<float>(from), 1, static_cast<float>(to - from), 20, 9, rgba(248, 212, 96, 150));
  return save_feg(ctx, name, c);
}

// The knockout bracket: eight places joined in pairs towards the final.
int bracket(const Context& ctx) {
  Canvas c(256, 256);
  const Rgba line = rgba(20, 70, 44, 230);
  for (int i = 0; i < 8; ++i) c.line(6, 18 + 28.0f * i, 126, 18 + 28.0f * i, 2, line);
  for (int i = 0; i < 4; ++i) {
    const float top = 18 + 56.0f * i;
    c.line(126, top, 126, top + 28, 2, line);
    c.line(126, top + 14, 250, top + 14, 2, line);
  }
  return save_feg(ctx, "ko_brckt", c);
}

// A trophy: cup, handles, stem and base.
void trophy(Canvas& c, const float cx, const float top, const float scale) {
  const Rgba gold = kGold;
  const Rgba shine = kBrightGold;
  c.fill_ellipse(cx, top + 40 * scale, 52 * scale, 46 * scale, gold);
  c.fill_rect(static_cast<int>(cx - 52 * scale), static_cast<int>(top), static_cast<int>(104 * scale),
              static_cast<int>(40 * scale), gold);
  c.ellipse(cx - 58 * scale, top + 30 * scale, 16 * scale, 22 * scale, 6 * scale, gold);
  c.ellipse(cx + 58 * scale, top + 30 * scale, 16 * scale, 22 * scale, 6 * scale, gold);
  c.fill_rect(static_cast<int>(cx - 8 * scale), static_cast<int>(top + 84 * scale),
              static_cast<int>(16 * scale), static_cast<int>(40 * scale), gold);
  c.fill_rect(static_cast<int>(cx - 40 * scale), static_cast<int>(top + 122 * scale),
              static_cast<int>(80 * scale), static_cast<int>(18 * scale), rgba(120, 80, 30));
  c.fill_ellipse(cx - 20 * scale, top + 30 * scale, 10 * scale, 22 * scale, shine);
}

// A full-screen winner picture: a stadium night sky, the trophy, the words.
int winner(const Context& ctx, const Fonts& f, const char* const name, const std::string& event) {
  Canvas c(640, 480);
  c.vertical_gradient(0, 0, 640, 300, rgba(8, 24, 60), rgba(40, 90, 150));
  c.vertical_gradient(0, 300, 640, 180, rgba(30, 110, 40), rgba(12, 60, 22));
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>((i * 149) % 640);
    const float y = static_cast<float>((i * 71) % 200);
    c.fill_circle(x, y, 1.5f, rgba(255, 255, 230, 200));
  }
  trophy(c, 390, 80, 1.3f); // right of the champion's badge (143..271)
  outlined_centred(c, f.huge, event, 0, 20, 640, 50, kBrightGold, kInk, 2);
  outlined_centred(c, f.title, "CHAMPIONS", 0, 330, 640, 32, kWhite, kInk, 2);
  return save_feg(ctx, name, c);
}

constexpr Rgba kPaper = rgba(252, 249, 236);
constexpr Rgba kRule = rgba(196, 214, 200);
constexpr Rgba kLabel = rgba(20, 70, 44);

// Card with a gold rim and a paper face.
void card(Canvas& c, const float x, const float y, const float w, const float h) {
  rounded_rect(c, x + 2, y + 3, w, h, 12, rgba(1, 1, 1, 50));
  rounded_rect(c, x, y, w, h, 12, kGold);
  rounded_rect(c, x + 2, y + 2, w - 4, h - 4, 10, kPaper);
}

// A dark green heading strip across a card with gold words.
void strip(Canvas& c, const Fonts& f, const std::string& words, const int x, const int y, const int w) {
  c.vertical_gradient(x, y, w, 16, rgba(22, 78, 48, 235), rgba(10, 46, 28, 235));
  f.small.draw_centred(c, words, x, y, w, 16, kBrightGold);
}

void label_right(Canvas& c, const Fonts& f, const std::string& words, const int right, const int y) {
  f.small.draw_text(c, words, right - f.small.text_width(words), y, kLabel);
}
void label_centred(Canvas& c, const Fonts& f, const std::string& words, const int centre, const int y) {
  f.small.draw_text(c, words, centre - f.small.text_width(words) / 2, y, kLabel);
}

// Pieces of a drawing in page coordinates: each is cut where the page shows it.
struct Piece {
  const char* name;
  int x, y, w, h;
};
int save_pieces(const Context& ctx, const Canvas& page, const std::initializer_list<Piece> pieces) {
  int failed = 0;
  for (const Piece& p : pieces) failed |= save_feg(ctx, p.name, cut(page, p.x, p.y, p.w, p.h));
  return failed;
}

// The next-match panel (a 256 and a 64 piece): a gold rim and a heading,
// open in the middle, where the two badges show whichever is drawn first.
int next_match_panel(const Context& ctx, const Fonts& f) {
  Canvas c(320, 128);
  // Kept inside the first 258 pixels: buttons stand beside it from 263 on.
  rounded_rect(c, 2, 2, 256, 124, 12, kGold);
  for (int y = 5; y < 123; ++y)
    for (int x = 5; x < 255; ++x) c.set_pixel(x, y, rgba(250, 244, 222, 70));
  c.vertical_gradient(5, 5, 250, 18, rgba(22, 78, 48, 240), rgba(10, 46, 28, 240));
  f.small.draw_centred(c, "NEXT MATCH", 5, 5, 250, 18, kBrightGold);
  return save_feg(ctx, "nextmtc1", cut(c, 0, 0, 256, 128)) |
         save_feg(ctx, "nextmtc2", cut(c, 256, 0, 64, 128));
}

// The fixtures list: one card under the fifteen lines (two pieces) and its
// heading strip above the first line (two pieces drawn over the card).
int fixtures_card(const Context& ctx, const Fonts& f) {
  Canvas body(640, 512);
  card(body, 98, 136, 508, 260);
  for (int i = 1; i < 15; ++i) body.line(104, 152.0f + 16 * i, 598, 152.0f + 16 * i, 1, kRule);
  Canvas head(640, 512);
  rounded_rect(head, 98, 136, 508, 17, 8, kGold);
  head.vertical_gradient(100, 138, 504, 14, rgba(22, 78, 48, 240), rgba(10, 46, 28, 240));
  f.small.draw_centred(head, "FIXTURES AND RESULTS", 100, 137, 504, 14, kBrightGold);
  return save_pieces(ctx, body, {{"fixtur_5", 96, 138, 256, 256}, {"fixtur_6", 352, 138, 256, 256}}) |
         save_pieces(ctx, head, {{"fixtur_7", 96, 133, 256, 64}, {"fixtur_8", 352, 133, 256, 64}});
}

// The set-up pages' panels: the highlighted team's ratings and ranking at the
// top (the manager's rating balls from x 192), the rows below.
int setup_panels(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  card(page, 82, 48, 250, 124);
  strip(page, f, "TEAM RATINGS", 86, 54, 242);
  const char* const labels[3] = {"BATTING", "BOWLING", "FIELDING"};
  for (int row = 0; row < 3; ++row) {
    label_right(page, f, labels[row], 184, 88 + 22 * row);
    page.line(96, 103.0f + 22 * row, 316, 103.0f + 22 * row, 1, kRule);
  }
  label_right(page, f, "WORLD RANKING", 216, 154);
  rounded_rect(page, 219, 150, 25, 18, 5, kGold); // behind the ranking, dark or white by page
  card(page, 82, 180, 506, 270);
  page.line(100, 212, 570, 212, 1, kRule);
  page.line(310, 218, 310, 410, 1, kRule);
  page.line(47, 230, 47, 430, 2, rgba(222, 180, 70, 160));
  cricket_ball(page, 47, 330, 12, 0.6f);
  return save_pieces(ctx, page,
                     {{"ko_bg01", 79, 45, 256, 64},
                      {"ko_bg02", 79, 109, 256, 128},
                      {"ko_bg03", 335, 109, 256, 128},
                      {"ko_bg04", 79, 237, 256, 256},
                      {"ko_bg05", 335, 237, 256, 256},
                      {"ko_bg06", 15, 205, 64, 256}});
}

// The Test series set-up's two team cards: ratings beside the manager's
// balls (left from x 177, right to x 452) and the rankings' labels.
int test_series_setup(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  const char* const labels[3] = {"BATTING", "BOWLING", "FIELDING"};
  // The cards leave a lane between them for the number of Tests, on a plate of its own.
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 70 : 350;
    card(page, static_cast<float>(x), 212, 220, 196);
    strip(page, f, "TEAM RATINGS", x + 4, 218, 212);
    for (int row = 0; row < 3; ++row) {
      const int y = 242 + 22 * row;
      if (side == 0)
        label_right(page, f, labels[row], 170, y);
      else
        f.small.draw_text(page, labels[row], 474, y, kLabel);
      page.line(side == 0 ? 80.0f : 360.0f, y + 17.0f, side == 0 ? 280.0f : 560.0f, y + 17.0f, 1, kRule);
    }
    // The rankings are written in white.
    rounded_rect(page, side == 0 ? 218.0f : 394.0f, 305, 24, 18, 5, kDarkGreen);
    if (side == 0)
      label_right(page, f, "WORLD RANKING", 214, 309);
    else
      f.small.draw_text(page, "WORLD RANKING", 422, 309, kLabel);
    label_centred(page, f, "FIELDING", side == 0 ? 149 : 481, 345);
  }
  card(page, 295, 352, 46, 42);
  label_centred(page, f, "TESTS", 318, 360);
  return save_pieces(ctx, page, {{"ts_left", 64, 206, 256, 256}, {"ts_right", 320, 206, 256, 256}});
}

// The knockout bracket: quarter-finals at the top and bottom of each side,
// the semi-finals between them and the two finalists in the middle.
int knockout_chart(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  card(page, 66, 252, 508, 200);
  const Rgba line = rgba(20, 70, 44, 230);
  const auto slot = [&](const int centre, const int y) {
    rounded_rect(page, centre - 52.0f, y - 2.0f, 104, 16, 5, rgba(232, 240, 226));
  };
  for (const int y : {264, 294, 407, 437}) {
    slot(147, y);
    slot(496, y);
  }
  for (const int y : {336, 366}) {
    slot(163, y);
    slot(477, y);
  }
  slot(317, 348);
  slot(317, 411);
  // Left side: quarter-final pairs into the semi-finals, those into the first finalist.
  const auto join = [&](const float x_from, const float x_turn, const float y_a, const float y_b,
                        const float y_to, const float x_to) {
    page.line(x_from, y_a, x_turn, y_a, 2, line);
    page.line(x_from, y_b, x_turn, y_b, 2, line);
    page.line(x_turn, y_a, x_turn, y_b, 2, line);
    const float mid = (y_a + y_b) / 2;
    page.line(x_turn, mid, x_turn, y_to, 2, line);
    page.line(x_turn, y_to, x_to, y_to, 2, line);
  };
  join(199, 222, 270, 300, 342, 215);
  join(199, 222, 413, 443, 372, 215);
  join(215, 240, 342, 372, 354, 265);
  join(444, 420, 270, 300, 342, 425);
  join(444, 420, 413, 443, 372, 425);
  join(425, 400, 342, 372, 417, 369);
  label_centred(page, f, "FINAL", 317, 380);
  return save_pieces(ctx, page, {{"ko_crt1", 64, 229, 256, 256}, {"ko_crt2", 320, 229, 256, 256}});
}

// The end of a two-piece title: the words fit the first piece, so it is clear.
int title_end(const Context& ctx, const char* const name, const int w) {
  Canvas c(w, 64);
  return save_feg(ctx, name, c);
}

// The Sharjah pages: the table and fixtures card, the trophy and the lower band.
int sharjah(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  card(page, 90, 80, 316, 186);
  cricket_ball(page, 150, 128, 18, 0.5f);
  bat(page, 112, 150, 80, -0.5f, rgba(200, 160, 90));
  const char* const heads[4] = {"P", "W", "L", "PTS"};
  const int centres[4] = {288, 310, 332, 357};
  page.vertical_gradient(96, 80, 304, 16, rgba(22, 78, 48, 235), rgba(10, 46, 28, 235));
  f.small.draw_text(page, "TEAM", 221, 82, kBrightGold);
  for (int c = 0; c < 4; ++c)
    f.small.draw_text(page, heads[c], centres[c] - f.small.text_width(heads[c]) / 2, 82, kBrightGold);
  f.small.draw_text(page, "POINTS TABLE", 100, 82, kBrightGold);
  for (int r = 1; r < 4; ++r) page.line(216, 97.0f + 14 * r, 396, 97.0f + 14 * r, 1, kRule);
  strip(page, f, "FIXTURES", 96, 166, 304);
  trophy(page, 484, 146, 0.75f);
  f.button.draw_centred(page, "SHARJAH CUP", 420, 262, 150, 20, kLabel);
  rounded_rect(page, 60, 436, 520, 28, 12, kGold);
  rounded_rect(page, 62, 438, 516, 24, 10, kPaper);
  return save_pieces(ctx, page,
                     {{"shrj_1", 88, 78, 256, 256},
                      {"shrj_2", 344, 78, 64, 256},
                      {"shjh_ty1", 420, 112, 128, 256},
                      {"shjh_ty2", 548, 240, 64, 128},
                      {"shrj_bg1", 0, 352, 256, 128},
                      {"shrj_bg2", 256, 352, 256, 128},
                      {"shrj_bg3", 512, 352, 128, 128}});
}

// The Test series page's results card.  Its lines name themselves (the Test,
// the sides' innings, the result, the series) and the first tells the series'
// outcome once it is over, so the rows carry no labels.
int test_series(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  card(page, 218, 262, 376, 150);
  strip(page, f, "THE SERIES", 224, 268, 364);
  return save_pieces(ctx, page, {{"ts_scr1", 214, 256, 256, 256}, {"ts_scr2", 470, 256, 128, 256}});
}

// A table's heading: team, then played, won, lost and points over the number columns.
void table_heading(Canvas& page, const Fonts& f, const int x, const int y, const int w,
                   const char* const title, const int title_x, const int first_number) {
  page.vertical_gradient(x, y, w, 16, rgba(22, 78, 48, 235), rgba(10, 46, 28, 235));
  f.small.draw_text(page, title, title_x, y + 2, kBrightGold);
  const char* const heads[4] = {"P", "W", "L", "PTS"};
  for (int c = 0; c < 4; ++c) {
    const int centre = first_number + 20 * c + 9;
    f.small.draw_text(page, heads[c], centre - f.small.text_width(heads[c]) / 2, y + 2, kBrightGold);
  }
}

// The World Cup: the group tables, the map of the host country, the trophy
// and emblem, the Super Six table and fixtures, the semi-final plaques.
int world_cup(const Context& ctx, const Fonts& f) {
  int failed = 0;
  {
    Canvas page(640, 512);
    card(page, 103, 110, 316, 180);
    table_heading(page, f, 107, 112, 150, "GRP A", 109, 162);
    table_heading(page, f, 260, 112, 155, "GRP B", 262, 315);
    page.line(258, 130, 258, 214, 1, kRule);
    page.line(112, 226, 410, 226, 1, kRule);
    failed |= save_pieces(ctx, page,
                          {{"gs_01", 101, 110, 256, 128},
                           {"gs_02", 357, 110, 64, 128},
                           {"gs_03", 101, 238, 256, 64},
                           {"gs_04", 357, 238, 64, 64}});
  }
  {
    // The host island, faint behind the pages, with its four grounds.
    Canvas page(640, 512);
    const std::vector<PointF> island = {{300, 140}, {340, 150}, {330, 190}, {360, 230}, {380, 280},
                                        {400, 330}, {370, 360}, {300, 372}, {250, 360}, {280, 320},
                                        {270, 280}, {300, 250}, {280, 210}, {270, 170}};
    page.fill_polygon(island, rgba(40, 110, 60));
    for (const PointF& g : std::vector<PointF>{{330, 345}, {345, 340}, {335, 300}, {320, 260}})
      page.fill_circle(g.x, g.y, 5, kRed);
    failed |= save_pieces(ctx, page, {{"map_1", 64, 128, 256, 256}, {"map_2", 320, 128, 256, 256}});
  }
  {
    Canvas c(128, 256);
    trophy(c, 64, 24, 0.7f);
    f.button.draw_centred(c, "WORLD CUP", 0, 132, 128, 18, kLabel);
    failed |= save_feg(ctx, "wc_trphy", c);
  }
  {
    // The Super Six emblem: kept above the table beneath it.
    Canvas c(128, 256);
    c.fill_circle(64, 84, 56, kGold);
    c.fill_circle(64, 84, 51, kDarkGreen);
    trophy(c, 64, 44, 0.35f);
    f.button.draw_centred(c, "SUPER SIX", 14, 104, 100, 18, kBrightGold);
    failed |= save_feg(ctx, "wc_sm_1", c);
  }
  {
    Canvas page(640, 512);
    card(page, 394, 207, 156, 108);
    table_heading(page, f, 398, 210, 148, "TABLE", 399, 456);
    card(page, 81, 256, 316, 166);
    strip(page, f, "SUPER SIX FIXTURES", 87, 257, 304);
    for (int i = 1; i < 9; ++i) page.line(92, 271.0f + 16.2f * i, 384, 271.0f + 16.2f * i, 1, kRule);
    failed |= save_pieces(ctx, page,
                          {{"group_1", 392, 207, 128, 128},
                           {"group_2", 520, 207, 32, 128},
                           {"fixtur9a", 79, 253, 256, 256},
                           {"fixtur9c", 335, 253, 64, 256}});
  }
  // Each heading covers its panel's own heading from where the page puts it
  // (28 pixels in) to the panel's right rim, and no further.
  for (int k = 1; k <= 2; ++k) {
    constexpr int HEADING = 227;
    Canvas c(256, 64);
    c.vertical_gradient(0, 0, HEADING, 18, rgba(22, 78, 48), rgba(10, 46, 28));
    f.small.draw_centred(c, k == 1 ? "SEMI-FINAL 1" : "SEMI-FINAL 2", 0, 0, HEADING, 18, kBrightGold);
    failed |= save_feg(ctx, k == 1 ? "match_1" : "match_2", c);
  }
  return failed;
}

// The World Series table page: the faint backdrop, the table card with the
// series crest, and the trophy.
int world_series(const Context& ctx, const Fonts& f) {
  int failed = 0;
  {
    Canvas page(640, 512);
    card(page, 127, 115, 380, 316);
    failed |= save_pieces(
        ctx, page,
        {{"ws_bg_1", 125, 113, 256, 256}, {"ws_bg_2", 381, 113, 128, 256}, {"ws_bg_3", 381, 369, 128, 64}});
  }
  {
    Canvas page(640, 512);
    // Two overlapping cards make one: the left piece starts lower.
    rounded_rect(page, 128, 78, 256, 150, 12, kGold);
    rounded_rect(page, 66, 102, 318, 126, 12, kGold);
    rounded_rect(page, 130, 80, 252, 146, 10, kPaper);
    rounded_rect(page, 68, 104, 314, 122, 10, kPaper);
    table_heading(page, f, 232, 80, 148, "TEAM", 237, 297);
    for (int r = 1; r < 5; ++r) page.line(236, 95.0f + 14 * r, 378, 95.0f + 14 * r, 1, kRule);
    page.line(76, 178, 376, 178, 1, kRule);
    failed |= save_pieces(ctx, page, {{"wsbg_1", 128, 76, 256, 256}, {"wsbg_2", 64, 100, 64, 128}});
  }
  {
    // The series crest to the left of the table.
    Canvas page(640, 512);
    const std::vector<PointF> shield = {{140, 86}, {226, 86}, {226, 130}, {183, 166}, {140, 130}};
    page.fill_polygon(shield, kGold);
    const std::vector<PointF> inner = {{145, 91}, {221, 91}, {221, 128}, {183, 160}, {145, 128}};
    page.fill_polygon(inner, rgba(30, 60, 130));
    f.button.draw_centred(page, "WORLD", 145, 98, 76, 16, kWhite);
    f.button.draw_centred(page, "SERIES", 145, 116, 76, 16, kWhite);
    failed |= save_pieces(ctx, page, {{"acb1", 128, 74, 128, 64}, {"acb2", 128, 138, 128, 32}});
  }
  {
    Canvas c(256, 256);
    trophy(c, 128, 34, 0.9f);
    f.button.draw_centred(c, "WORLD SERIES CUP", 0, 172, 256, 20, kLabel);
    failed |= save_feg(ctx, "ws_trphy", c);
  }
  return failed;
}

// The finals pages: the card under the two finalists with the ratings'
// labels between the manager's balls (mode 2: left from x 177, right to
// x 452) and the rankings' label, and the small trophies between the badges.
int finals(const Context& ctx, const Fonts& f) {
  int failed = 0;
  {
    Canvas page(640, 512);
    // The buttons lie below it; help bars drawn with it show through its face.
    rounded_rect(page, 66, 262, 508, 166, 12, kGold);
    rounded_rect(page, 68, 264, 504, 162, 10, rgba(252, 249, 236, 170));
    for (int y = 266; y < 424; ++y)
      for (int x = 70; x < 570; ++x) page.set_pixel(x, y, rgba(252, 249, 236, 170));
    const char* const labels[3] = {"BATTING", "BOWLING", "FIELDING"};
    for (int row = 0; row < 3; ++row) {
      label_centred(page, f, labels[row], 317, 294 + 22 * row);
      page.line(90, 309.0f + 22 * row, 550, 309.0f + 22 * row, 1, kRule);
    }
    label_centred(page, f, "WORLD RANKING", 317, 361);
    failed |= save_pieces(ctx, page,
                          {{"fin_bg1", 64, 260, 256, 128},
                           {"fin_bg2", 320, 260, 256, 128},
                           {"fin_bg3", 64, 388, 256, 64},
                           {"fin_bg4", 320, 388, 256, 64}});
  }
  {
    Canvas page(640, 512);
    trophy(page, 305, 74, 0.42f);
    failed |= save_pieces(ctx, page, {{"srjh_f1", 273, 60, 64, 128}, {"srjh_f2", 337, 124, 32, 64}});
  }
  {
    Canvas c(64, 128);
    trophy(c, 32, 14, 0.4f);
    failed |= save_feg(ctx, "wcf_trpy", c);
  }
  {
    Canvas c(128, 128);
    trophy(c, 64, 10, 0.55f);
    failed |= save_feg(ctx, "wsf_trpy", c);
  }
  return failed;
}

// A word on a dark pill, for the Test series set-up's sides.
int tag(const Context& ctx, const Fonts& f, const char* const name, const std::string& words) {
  Canvas c(64, 32);
  rounded_rect(c, 1, 1, 62, 18, 8, rgba(16, 62, 38, 235));
  f.small.draw_centred(c, words, 0, 1, 64, 18, kBrightGold);
  return save_feg(ctx, name, c);
}

} // namespace

MKDATA_WRITER(competition_pictures, STAGE_FILES) {
  const Fonts f;
  if (!f.ok()) return 1;
  int failed = 0;
  struct Title {
    const char* name;
    const char* words;
    int width;
  };
  const Title titles[] = {
      {"ko_title", "KNOCKOUT", 256},
      {"ko_titl1", "KNOCKOUT", 256},
      {"sh_title", "SHARJAH", 256},
      {"ts_title", "TEST SERIES", 256},
      {"ts_titl1", "TEST SERIES SET-UP", 256},
      {"wc_title", "WORLD CUP", 256},
      {"ws_title", "WORLD SERIES", 256},
      {"ws_til_1", "WORLD SERIES", 256},
      {"super_6", "SUPER SIX", 256},
      {"wcs_til1", "SEMI-FINALS", 256},
      {"wcf_til1", "THE FINAL", 256},
      {"wsf_t1", "SERIES FINALS", 256},
      {"shf_til1", "SHARJAH FINAL", 256},
      {"srjh_f_t", "SHARJAH FINAL", 256},
      {"grp_stgs", "GROUP STAGES", 256},
      {"semi_fin", "SEMI-FINALS", 256},
      {"fix_titl", "FIXTURES", 256},
  };
  for (const Title& t : titles) failed |= title(ctx, f, t.name, t.words, t.width);
  struct Button {
    const char* name;
    const char* words;
  };
  const Button buttons[] = {
      {"ts_nxtmh", "NEXT MATCH"}, {"ts_scrcd", "SCORECARD"},  {"ts_stats", "STATISTICS"},
      {"gm_recrd", "RECORDS"},    {"ts_savgm", "SAVE GAME"},  {"zfixtres", "FIXTURES"},
      {"wc_cont", "CONTINUE"},    {"ply_mtch", "PLAY MATCH"},
  };
  for (const Button& b : buttons) failed |= button(ctx, f, b.name, b.words, 128);
  failed |= button(ctx, f, "next", "NEXT", 64);
  failed |= next_match_panel(ctx, f);
  failed |= fixtures_card(ctx, f);
  failed |= test_series(ctx, f);
  failed |= test_series_setup(ctx, f);
  failed |= setup_panels(ctx, f);
  failed |= knockout_chart(ctx, f);
  failed |= sharjah(ctx, f);
  failed |= world_cup(ctx, f);
  failed |= world_series(ctx, f);
  failed |= finals(ctx, f);
  failed |= tag(ctx, f, "home", "HOME");
  failed |= tag(ctx, f, "away", "AWAY");
  for (const auto& [name, width] :
       {std::pair{"ko_titl2", 128}, {"ws_til_2", 32}, {"wcf_til2", 64}, {"wsf_t2", 128}})
    failed |= title_end(ctx, name, width);
  for (int i = 1; i <= 19; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "ko_bar%02d", i);
    failed |= i <= 9 ? bar(ctx, name, 32, 254) : i <= 18 ? bar(ctx, name, 2, 252) : bar(ctx, name, 2, 254);
  }
  failed |= bracket(ctx);
  failed |= winner(ctx, f, "final_ko", "KNOCKOUT WINNERS");
  failed |= winner(ctx, f, "final_sj", "SHARJAH WINNERS");
  failed |= winner(ctx, f, "final_ts", "TEST SERIES WINNERS");
  failed |= winner(ctx, f, "final_wc", "WORLD CUP WINNERS");
  failed |= winner(ctx, f, "final_ws", "WORLD SERIES WINNERS");
  return failed != 0 ? 1 : 0;
}
