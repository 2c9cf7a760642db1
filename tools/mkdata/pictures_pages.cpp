// The pictures of the main road's pages: titles, the picture buttons with
// their words, the panels behind the team figures, the ground facts, the
// coin toss, the match summary and the scorecard, and the controller icons.
// Each is drawn at the size the page places it; a title or panel that a page
// places in pieces is drawn whole and cut.
#include "tools/mkdata/art.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace mkdata;

constexpr Rgba kPill = rgba(16, 62, 38, 235);
constexpr Rgba kPaper = rgba(252, 249, 236);
constexpr Rgba kRule = rgba(196, 214, 200);
constexpr Rgba kLabel = rgba(20, 70, 44);

struct Fonts {
  FontRaster button{FACE_SANS_BOLD, 15};
  FontRaster narrow{FACE_CONDENSED_BOLD, 16};
  FontRaster small{FACE_SANS_BOLD, 11};
  FontRaster tiny{FACE_SANS, 10};
  FontRaster big{FACE_CONDENSED_BOLD, 40};
  bool ok() const { return button.ok() && narrow.ok() && small.ok() && tiny.ok() && big.ok(); }
};

// A page title in the header band: gold words from x 30 (clear of the back
// button), drawn on one canvas and cut into the pieces the page places.
struct Piece {
  const char* name;
  int w, h;
};
int title(const Context& ctx, const std::string& words, const std::vector<Piece>& pieces) {
  int width = 0;
  for (const Piece& piece : pieces) width += piece.w;
  Canvas c(width, 128);
  // The largest size of the face that fits between x 30 and the title's end.
  int size = 27;
  while (size > 14 && FontRaster(FACE_CONDENSED_BOLD, size).text_width(words) > width - 34) --size;
  const FontRaster font(FACE_CONDENSED_BOLD, size);
  const int y = 4 + (34 - font.line_height()) / 2;
  outlined_text(c, font, words, 30, y, kBrightGold, rgba(1, 1, 1, 200), 1);
  int failed = 0, x = 0;
  for (const Piece& piece : pieces) {
    failed |= save_feg(ctx, piece.name, cut(c, x, 0, piece.w, piece.h));
    x += piece.w;
  }
  return failed;
}

// A picture button: white words on a dark green pill filling the item's hit
// area at its top-left; the item glows it yellow under the pointer.
Canvas pill_button(const int w, const int h, const int hitW, const std::string& words,
                   const FontRaster& font) {
  Canvas c(w, h);
  const float pw = static_cast<float>(std::min(hitW, w)) - 1.0f;
  rounded_rect(c, 0.5f, 0.5f, pw, 21, 10, kGold);
  rounded_rect(c, 1.5f, 1.5f, pw - 2, 19, 9, kPill);
  c.horizontal_gradient(6, 2, static_cast<int>(pw) - 12, 4, rgba(255, 255, 255, 40), rgba(255, 255, 255, 0));
  if (font.text_width(words) <= pw - 10) {
    outlined_centred(c, font, words, 0, 0, static_cast<int>(pw), 21, kWhite, rgba(1, 1, 1, 150), 1);
    return c;
  }
  // Too long for the pill: the narrow face, as large as fits.
  int size = 15;
  while (size > 9 && FontRaster(FACE_CONDENSED_BOLD, size).text_width(words) > pw - 10) --size;
  outlined_centred(c, FontRaster(FACE_CONDENSED_BOLD, size), words, 0, 0, static_cast<int>(pw), 21, kWhite,
                   rgba(1, 1, 1, 150), 1);
  return c;
}

int buttons(const Context& ctx, const Fonts& f) {
  struct Button {
    const char* name;
    int w, h, hit;
    const char* words;
    bool narrow;
  };
  static const Button kButtons[] = {
      {"m_play", 128, 32, 103, "PLAY NOW", false},
      {"m_game", 128, 32, 123, "GAME MODES", false},
      {"m_optns", 128, 32, 92, "OPTIONS", false},
      {"m_insdcn", 256, 64, 145, "UNLOCK CODES", false},
      {"sq_quit", 64, 32, 64, "QUIT", false},
      {"gm_exhbn", 256, 64, 170, "EXHIBITION", false},
      {"gm_trnmt", 128, 32, 128, "TOURNAMENTS", true},
      {"gm_prcnt", 128, 32, 128, "PRACTICE NETS", true},
      {"gm_sqads", 128, 32, 128, "SQUADS", false},
      {"gm_loadg", 128, 32, 128, "LOAD GAME", false},
      {"tr_tstsr", 128, 32, 128, "TEST SERIES", false},
      {"tr_wrldc", 128, 32, 128, "WORLD CUP", false},
      {"tr_wrlds", 128, 32, 128, "WORLD SERIES", true},
      {"tr_knkot", 128, 32, 128, "KNOCKOUT", false},
      {"tr_shrjh", 128, 32, 128, "SHARJAH", false},
      {"ex_cngmc", 256, 64, 170, "MATCH DETAILS", false},
      {"ex_start", 128, 32, 128, "START MATCH", true},
      {"ex_chglu", 256, 64, 130, "CHANGE LINE-UP", true},
      {"st_bat", 128, 32, 96, "BAT", false},
      {"st_bowl", 128, 32, 96, "BOWL", false},
      {"sc_sum", 128, 32, 128, "SUMMARY", false},
      {"pn_start", 128, 32, 128, "START", false},
  };
  int failed = 0;
  for (const Button& b : kButtons)
    failed |= save_feg(ctx, b.name, pill_button(b.w, b.h, b.hit, b.words, b.narrow ? f.narrow : f.button));
  {
    Canvas c(128, 64);
    outlined_centred(c, f.big, "DEMO", 0, 0, 128, 64, kBrightGold, kInk, 1);
    failed |= save_feg(ctx, "demottl", c);
  }
  return failed;
}

int titles(const Context& ctx) {
  int failed = 0;
  failed |= title(ctx, "MAIN MENU", {{"main_til", 256, 128}});
  failed |= title(ctx, "GAME MODES", {{"gm_title", 256, 128}});
  failed |= title(ctx, "TOURNAMENTS", {{"tr_title", 256, 128}});
  failed |= title(ctx, "EXHIBITION MATCH", {{"ex_titl1", 256, 128}, {"ex_titl2", 32, 64}});
  failed |= title(ctx, "MATCH DETAILS", {{"ed_titl1", 256, 128}, {"ed_titl2", 256, 128}});
  failed |= title(ctx, "MATCH CONDITIONS", {{"mtc_til1", 256, 128}, {"mtc_til2", 64, 64}});
  failed |= title(ctx, "COIN TOSS", {{"zcttitle", 256, 128}});
  failed |= title(ctx, "MATCH SUMMARY", {{"ms_titl1", 256, 128}, {"ms_titl2", 32, 32}});
  failed |= title(ctx, "SCORECARD", {{"sc_title", 256, 128}});
  failed |= title(ctx, "PRACTICE NETS", {{"pn_title", 256, 128}});
  return failed;
}

// Card with a gold rim and a paper face.
void card(Canvas& c, const float x, const float y, const float w, const float h) {
  rounded_rect(c, x + 2, y + 3, w, h, 12, rgba(1, 1, 1, 50));
  rounded_rect(c, x, y, w, h, 12, kGold);
  rounded_rect(c, x + 2, y + 2, w - 4, h - 4, 10, kPaper);
}

// The two team panels of the exhibition page: ratings labels beside the
// manager's rating balls (left: balls from x 177, right: to x 468 on the
// page) and the ranking label beside its number.
int team_panels(const Context& ctx, const Fonts& f) {
  int failed = 0;
  const char* const labels[3] = {"BATTING", "BOWLING", "FIELDING"};
  // The two cards run on into each other at the page's centre line, where
  // the page writes the match's summary lines: one card, no rim across them.
  for (int side = 0; side < 2; ++side) {
    Canvas c(256, 256);
    const float x = 6.0f;
    card(c, side == 0 ? x : -20.0f, 4, 270, 190);
    c.vertical_gradient(static_cast<int>(x) + 4, 8, 236, 18, rgba(22, 78, 48, 230), rgba(10, 46, 28, 230));
    f.small.draw_centred(c, "TEAM RATINGS", static_cast<int>(x) + 4, 8, 236, 18, kBrightGold);
    for (int row = 0; row < 3; ++row) {
      const int y = 35 + 22 * row; // the balls' rows, page y 241, 263, 285
      if (side == 0)
        f.small.draw_text(c, labels[row], 106 - f.small.text_width(labels[row]), y + 2, kLabel);
      else
        f.small.draw_text(c, labels[row], 154, y + 2, kLabel);
      c.line(side == 0 ? 16.0f : 90.0f, y + 19.0f, side == 0 ? 170.0f : 240.0f, y + 19.0f, 1, kRule);
    }
    const std::string ranking = "WORLD RANKING";
    if (side == 0)
      f.small.draw_text(c, ranking, 154 - f.small.text_width(ranking), 102, kLabel);
    else
      f.small.draw_text(c, ranking, 96, 102, kLabel);
    failed |= save_feg(ctx, side == 0 ? "ex_left" : "ex_right", c);
  }
  return failed;
}

// A pad icon: a game controller or a keyboard with the pad's number.
int pad_icons(const Context& ctx, const Fonts& f) {
  int failed = 0;
  for (int pad = 1; pad <= 2; ++pad) {
    const Rgba body = pad == 1 ? rgba(30, 90, 170) : rgba(170, 40, 40);
    {
      Canvas c(64, 64);
      c.fill_circle(18, 34, 14, body);
      c.fill_circle(46, 34, 14, body);
      rounded_rect(c, 14, 20, 36, 24, 10, body);
      c.fill_rect(13, 31, 11, 4, kWhite);
      c.fill_rect(16, 28, 4, 11, kWhite);
      c.fill_circle(44, 30, 3, kWhite);
      c.fill_circle(50, 36, 3, kWhite);
      c.fill_circle(32, 12, 10, kGold);
      outlined_centred(c, f.small, std::to_string(pad), 22, 2, 20, 20, kInk, rgba(255, 255, 255, 0), 0);
      failed |= save_feg(ctx, pad == 1 ? "pn_ctrl1" : "pn_ctrl2", c);
    }
    {
      Canvas c(64, 64);
      rounded_rect(c, 4, 22, 56, 30, 5, body);
      for (int row = 0; row < 3; ++row)
        for (int key = 0; key < 6 - (row == 2 ? 2 : 0); ++key)
          c.fill_rect(8 + key * 8 + (row == 2 ? 8 : 0), 26 + row * 8, 6, 6, rgba(240, 240, 240));
      c.fill_circle(32, 12, 10, kGold);
      outlined_centred(c, f.small, std::to_string(pad), 22, 2, 20, 20, kInk, rgba(255, 255, 255, 0), 0);
      failed |= save_feg(ctx, pad == 1 ? "pn_keyb1" : "pn_keyb2", c);
    }
  }
  return failed;
}

// The details page's fact panel: one 512 x 320 drawing at page (70, 59) cut
// into its three pieces, with the labels of the facts the page writes from
// page x 194 and the frame round the ground's picture.
int fact_panel(const Context& ctx, const Fonts& f) {
  Canvas c(512, 320);
  // The page has no piece under the right half below y 256: the card steps in there.
  const std::vector<PointF> outer = {{4, 24}, {508, 24}, {508, 254}, {254, 254}, {254, 316}, {4, 316}};
  const std::vector<PointF> inner = {{6, 26}, {506, 26}, {506, 252}, {252, 252}, {252, 314}, {6, 314}};
  c.fill_polygon(outer, kGold);
  c.fill_polygon(inner, kPaper);
  // The band behind the ground list (page 228..417 x 98..121).
  rounded_rect(c, 124, 34, 264, 34, 12, rgba(10, 46, 28, 240));
  c.line(134, 36, 378, 36, 1, rgba(222, 180, 70, 200));
  const char* const labels[7] = {
      "Location:", "Capacity:", "Ends:", "Floodlights:", "Founded:", "First Test:", "First ODI:"};
  const int rows[7] = {136, 150, 165, 179, 192, 206, 220};
  for (int i = 0; i < 7; ++i) {
    const int y = rows[i] - 59;
    f.small.draw_text(c, labels[i], 118 - f.small.text_width(labels[i]), y, kLabel);
  }
  // "MATCH TYPE" where the page's own label lies beneath the panel.
  f.small.draw_text(c, "MATCH TYPE", 44, 204, kLabel);
  rounded_rect(c, 28, 220, 110, 22, 10, rgba(230, 236, 226));
  int failed = 0;
  failed |= save_feg(ctx, "ed_stdm1", cut(c, 0, 0, 256, 256));
  failed |= save_feg(ctx, "ed_stdm2", cut(c, 0, 256, 256, 64));
  failed |= save_feg(ctx, "ed_stdm3", cut(c, 256, 0, 256, 256));
  return failed;
}

int night_icon(const Context& ctx) {
  Canvas c(64, 64);
  rounded_rect(c, 4, 4, 56, 56, 10, rgba(18, 26, 70));
  c.radial_gradient(32, 60, 40, rgba(60, 70, 130, 200), rgba(18, 26, 70, 0));
  c.fill_circle(30, 28, 13, rgba(250, 240, 190));
  c.fill_circle(36, 24, 12, rgba(18, 26, 70));
  for (int i = 0; i < 6; ++i) c.fill_circle(12.0f + (i * 29) % 40, 10.0f + (i * 17) % 40, 1.5f, kWhite);
  return save_feg(ctx, "mc_wnite", c);
}

int versus(const Context& ctx, const Fonts& f) {
  int failed = 0;
  {
    Canvas c(64, 64);
    c.fill_circle(32, 33, 28, rgba(1, 1, 1, 60));
    c.fill_circle(32, 31, 28, kGold);
    c.fill_circle(32, 31, 24, kDarkGreen);
    outlined_centred(c, f.narrow, "VS", 0, 0, 64, 62, kBrightGold, kInk, 1);
    failed |= save_feg(ctx, "ts_v", c);
  }
  {
    Canvas c(32, 32);
    c.fill_circle(16, 16, 14, kGold);
    c.fill_circle(16, 16, 12, kDarkGreen);
    f.tiny.draw_centred(c, "vs", 0, 0, 32, 30, kWhite);
    failed |= save_feg(ctx, "vs_2", c);
  }
  return failed;
}

void coin_face(Canvas& c, const float cx, const float cy, const float r, const bool heads, const Fonts& f) {
  c.fill_circle(cx + 2, cy + 3, r, rgba(1, 1, 1, 60));
  c.fill_circle(cx, cy, r, rgba(150, 110, 30));
  c.fill_circle(cx, cy, r - 4, heads ? rgba(240, 200, 80) : rgba(222, 182, 64));
  c.radial_gradient(cx - r * 0.3f, cy - r * 0.3f, r * 0.8f, rgba(255, 240, 180, 160), rgba(255, 240, 180, 0));
  c.circle(cx, cy, r - 10, 2, rgba(170, 125, 35));
  if (heads) {
    // A crowned head in profile.
    c.fill_ellipse(cx, cy + 2, r * 0.32f, r * 0.4f, rgba(170, 125, 35));
    c.fill_polygon({{cx - r * 0.3f, cy - r * 0.32f},
                    {cx - r * 0.2f, cy - r * 0.55f},
                    {cx - r * 0.05f, cy - r * 0.38f},
                    {cx + r * 0.1f, cy - r * 0.58f},
                    {cx + r * 0.25f, cy - r * 0.32f}},
                   rgba(170, 125, 35));
  } else {
    stumps(c, cx, cy + r * 0.45f, r * 0.8f, r * 0.09f, rgba(170, 125, 35));
  }
  const char* const word = heads ? "HEADS" : "TAILS";
  f.tiny.draw_centred(c, word, static_cast<int>(cx - r), static_cast<int>(cy + r * 0.52f),
                      static_cast<int>(2 * r), 14, rgba(110, 75, 20));
}

// The coin toss: two coins (heads at page x 272, tails 149 further, where
// the selection frame goes), the frame itself, and the prompt bar.
int coin_toss(const Context& ctx, const Fonts& f) {
  int failed = 0;
  {
    Canvas c(256, 128);
    coin_face(c, 64, 60, 42, true, f);
    coin_face(c, 213, 60, 42, false, f);
    failed |= save_feg(ctx, "coins", c);
  }
  {
    Canvas c(128, 128);
    c.circle(69, 79, 52, 6, rgba(255, 230, 90, 230));
    c.circle(69, 79, 57, 2, rgba(255, 250, 200, 160));
    failed |= save_feg(ctx, "coinslct", c);
  }
  {
    // The middle is stretched six times; the right cap covers what it overshoots.
    Canvas bar(96, 32);
    rounded_rect(bar, 1, 1, 94, 30, 14, kGold);
    rounded_rect(bar, 3, 3, 90, 26, 12, kCream);
    failed |= save_feg(ctx, "bar14_01", cut(bar, 0, 0, 32, 32));
    failed |= save_feg(ctx, "bar14_02", cut(bar, 32, 0, 32, 32));
    failed |= save_feg(ctx, "bar14_03", cut(bar, 64, 0, 32, 32));
  }
  return failed;
}

// The panel behind the summary's figures: the innings of each side in rows.
int summary_panel(const Context& ctx, const Fonts& f) {
  Canvas c(256, 256);
  card(c, 8, 4, 240, 134);
  c.vertical_gradient(12, 8, 232, 20, rgba(22, 78, 48, 230), rgba(10, 46, 28, 230));
  f.small.draw_centred(c, "INNINGS", 12, 8, 232, 20, kBrightGold);
  c.line(20, 74, 236, 74, 1, kRule);
  c.line(20, 104, 236, 104, 1, kRule);
  return save_feg(ctx, "sc_sumwn", c);
}

// The ledger behind a scorecard view: rows every 14 pixels from page y 193.
Canvas ledger(const bool scorecard, const Fonts& f) {
  Canvas c(512, 256);
  rounded_rect(c, 1, 0, 510, 252, 8, kGold);
  rounded_rect(c, 3, 2, 506, 248, 6, kPaper);
  for (int r = 0; r <= 11; ++r) c.line(10, 13.0f + 14.0f * r, 502, 13.0f + 14.0f * r, 1, kRule);
  if (scorecard) {
    f.tiny.draw_text(c, "BATSMAN", 15, 1, kLabel);
    f.tiny.draw_text(c, "HOW OUT", 365 - f.tiny.text_width("HOW OUT"), 1, kLabel);
    f.tiny.draw_text(c, "RUNS", 389 - f.tiny.text_width("RUNS") / 2, 1, kLabel);
    c.line(10, 182, 502, 182, 1, kGold);
    c.line(10, 226, 502, 226, 1, kGold);
  } else {
    for (const int x : {200, 262, 322, 380})
      c.line(static_cast<float>(x), 13, static_cast<float>(x), 167, 1, kRule);
  }
  return c;
}

int scorecard(const Context& ctx, const Fonts& f) {
  int failed = 0;
  const Canvas sheet = ledger(true, f);
  failed |= save_feg(ctx, "sc_scr1", cut(sheet, 0, 0, 256, 256));
  failed |= save_feg(ctx, "sc_scr2", cut(sheet, 256, 0, 256, 256));
  const Canvas figures = ledger(false, f);
  failed |= save_feg(ctx, "sc_bat1", cut(figures, 0, 0, 256, 256));
  failed |= save_feg(ctx, "sc_bat2", cut(figures, 256, 0, 256, 256));
  {
    // Stretched six times across the captions.
    Canvas c(64, 32);
    c.vertical_gradient(0, 2, 64, 28, rgba(222, 236, 224, 230), rgba(200, 222, 204, 230));
    c.fill_rect(0, 1, 64, 1, kGold);
    c.fill_rect(0, 30, 64, 1, kGold);
    failed |= save_feg(ctx, "sc_bar", c);
  }
  {
    Canvas c(128, 32);
    rounded_rect(c, 1, 6, 126, 22, 10, kGold);
    rounded_rect(c, 3, 8, 122, 18, 8, kCream);
    failed |= save_feg(ctx, "sc_buton", c);
  }
  return failed;
}

// The big ball in the corner of the main menu and the game modes.
int corner_ball(const Context& ctx) {
  Canvas c(256, 256);
  c.radial_gradient(70, 190, 120, rgba(1, 1, 1, 90), rgba(1, 1, 1, 0));
  cricket_ball(c, 60, 180, 100, 0.55f);
  return save_feg(ctx, "ball", c);
}

} // namespace

MKDATA_WRITER(page_pictures, STAGE_FILES) {
  const Fonts f;
  if (!f.ok()) return 1;
  int failed = 0;
  failed |= titles(ctx);
  failed |= buttons(ctx, f);
  failed |= team_panels(ctx, f);
  failed |= pad_icons(ctx, f);
  failed |= fact_panel(ctx, f);
  failed |= night_icon(ctx);
  failed |= versus(ctx, f);
  failed |= coin_toss(ctx, f);
  failed |= summary_panel(ctx, f);
  failed |= scorecard(ctx, f);
  failed |= corner_ball(ctx);
  return failed != 0 ? 1 : 0;
}
