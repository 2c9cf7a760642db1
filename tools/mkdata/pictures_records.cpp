// The pictures of the records, statistics, save, load and delete pages: their
// titles, the ledgers behind the records and the statistics rows with their
// column headings, the description panel and scroll arrows of the save-slot
// list, and the button to the delete page.  Each big picture is one
// drawing in page coordinates cut into the pieces the page places.
#include "tools/mkdata/art.h"

#include <string>
#include <vector>

namespace {

using namespace mkdata;

constexpr Rgba kPaper = rgba(252, 249, 236);
constexpr Rgba kRule = rgba(196, 214, 200);
constexpr Rgba kLabel = rgba(20, 70, 44);
constexpr Rgba kBand = rgba(16, 62, 38, 240);

struct Piece {
  const char* name;
  int x, y, w, h; // in the drawing
};
int save_pieces(const Context& ctx, const Canvas& drawing, const std::vector<Piece>& pieces) {
  int failed = 0;
  for (const Piece& p : pieces) failed |= save_feg(ctx, p.name, cut(drawing, p.x, p.y, p.w, p.h));
  return failed;
}

// A page title in the header band, gold words from x 30 as the other pages have them.
int title(const Context& ctx, const char* const name, const std::string& words) {
  Canvas c(256, 128);
  int size = 27;
  while (size > 14 && FontRaster(FACE_CONDENSED_BOLD, size).text_width(words) > 256 - 34) --size;
  const FontRaster font(FACE_CONDENSED_BOLD, size);
  outlined_text(c, font, words, 30, 4 + (34 - font.line_height()) / 2, kBrightGold, rgba(1, 1, 1, 200), 1);
  return save_feg(ctx, name, c);
}

// A ledger card: gold rim, paper face.
void card(Canvas& c, const float x, const float y, const float w, const float h) {
  rounded_rect(c, x + 2, y + 3, w, h, 10, rgba(1, 1, 1, 60));
  rounded_rect(c, x, y, w, h, 10, kGold);
  rounded_rect(c, x + 2, y + 2, w - 4, h - 4, 8, kPaper);
}

// The records ledger, drawn at page (94, 55): the category band with the
// item's arrows at page y 103, column headings, ten ranked rows from y 139.
int records_ledger(const Context& ctx, const FontRaster& label, const FontRaster& rank) {
  constexpr int OX = 94, OY = 55;
  Canvas c(512, 384);
  card(c, 176 - OX, 92 - OY, 300, 286);
  rounded_rect(c, 182 - OX, 98 - OY, 288, 26, 9, kBand);
  c.line(190 - OX, 100 - OY, 462 - OX, 100 - OY, 1, rgba(222, 180, 70, 200));
  // The category caption (black, page y 103) stands on a paper strip inside the band.
  rounded_rect(c, 205 - OX, 101 - OY, 223, 20, 8, rgba(240, 236, 214));
  const int heading_y = 126 - OY;
  label.draw_text(c, "PLAYER", 226 - OX, heading_y, kLabel);
  label.draw_text(c, "TEAM", 344 - OX, heading_y, kLabel);
  label.draw_text(c, "FIGURE", 384 - OX, heading_y, kLabel);
  for (int r = 0; r < 10; ++r) {
    const int y = 139 + 22 * r - OY;
    if (r % 2 == 1) c.fill_rect(184 - OX, y - 2, 284, 22, rgba(232, 240, 228));
    c.line(184 - OX, y + 19.5f, 468 - OX, y + 19.5f, 1, kRule);
    const std::string place = std::to_string(r + 1);
    rank.draw_text(c, place, 216 - OX - rank.text_width(place), y + 2, kGold);
  }
  return save_pieces(ctx, c,
                     {{"rc_bg1", 0, 0, 256, 256},
                      {"rc_bg2", 0, 256, 256, 128},
                      {"rc_bg3", 256, 0, 256, 256},
                      {"rc_bg4", 256, 256, 256, 128}});
}

// The statistics ledger, drawn at page (74, 120): headings of the batting
// view at page y 126 over nine columns, twenty rows of 14 from y 160; the
// bowling headings are a strip laid over the batting ones.
constexpr int STAT_COLUMN_X[9] = {191, 221, 251, 281, 329, 366, 396, 426, 456};
constexpr int STAT_COLUMN_W[9] = {29, 29, 29, 47, 36, 29, 29, 29, 30};

void column_headings(Canvas& c, const FontRaster& font, const char* const (&words)[9], const int ox,
                     const int y) {
  for (int k = 0; k < 9; ++k) {
    const int centre = STAT_COLUMN_X[k] + STAT_COLUMN_W[k] / 2 - ox;
    font.draw_text(c, words[k], centre - font.text_width(words[k]) / 2, y, kLabel);
  }
}

int statistics_ledger(const Context& ctx, const FontRaster& label) {
  constexpr int OX = 74, OY = 120;
  int failed = 0;
  {
    Canvas c(512, 384);
    card(c, 80 - OX, 122 - OY, 416, 324);
    c.fill_rect(84 - OX, 124 - OY, 408, 30, rgba(226, 236, 224));
    static const char* const batting[9] = {"M", "INN", "NO", "HS", "RUNS", "50", "100", "AVE", "CT"};
    column_headings(c, label, batting, OX, 134 - OY);
    label.draw_text(c, "PLAYER", 90 - OX, 134 - OY, kLabel);
    for (int r = 0; r < 20; ++r) {
      const int y = 160 + 14 * r - OY;
      if (r % 2 == 1) c.fill_rect(84 - OX, y, 408, 14, rgba(234, 242, 230));
    }
    for (int k = 1; k < 9; ++k)
      c.line(STAT_COLUMN_X[k] - 1.5f - OX, 156 - OY, STAT_COLUMN_X[k] - 1.5f - OX, 441 - OY, 1, kRule);
    c.line(189.5f - OX, 156 - OY, 189.5f - OX, 441 - OY, 1, kRule);
    failed |= save_pieces(ctx, c,
                          {{"st_batg1", 0, 0, 256, 256},
                           {"st_batg2", 0, 256, 256, 128},
                           {"st_batg3", 256, 0, 256, 256},
                           {"st_batg4", 256, 256, 256, 128}});
  }
  {
    // Laid at page (191, 124) over the batting headings' columns.
    constexpr int BX = 191, BY = 124;
    Canvas c(320, 32);
    c.fill_rect(0, 0, 488 - BX, 30, rgba(226, 236, 224));
    static const char* const bowling[9] = {"OVS", "RUNS", "WKTS", "BEST", "5W", "10W", "AVE", "S/R", "CT"};
    column_headings(c, label, bowling, BX, 134 - BY);
    for (int k = 1; k < 9; ++k)
      c.line(STAT_COLUMN_X[k] - 1.5f - BX, 156 - BY, STAT_COLUMN_X[k] - 1.5f - BX, 32, 1, kRule);
    failed |= save_pieces(ctx, c, {{"st_bwlg1", 0, 0, 256, 32}, {"st_bwlg2", 256, 0, 64, 32}});
  }
  return failed;
}

// The description panel of the save-slot list, over the option pages' box
// and its lit rows, which the slot list shares with them.
int slot_box(const Context& ctx) {
  int failed = 0;
  {
    // The description panel at page (157, 184), 320 x 44 on a 320 x 64 drawing.
    Canvas c(320, 64);
    rounded_rect(c, 0, 0, 320, 43, 8, kGold);
    rounded_rect(c, 2, 2, 316, 39, 7, rgba(255, 252, 240));
    c.fill_rect(4, 3, 3, 37, rgba(222, 180, 70, 160));
    failed |= save_pieces(ctx, c, {{"op_incr5a", 0, 0, 256, 64}, {"op_incr5b", 256, 0, 64, 64}});
  }
  return failed;
}

// The scroll arrows: a gold triangle on a green disc, in the half of the
// picture away from the rows it scrolls.
int scroll_arrows(const Context& ctx) {
  int failed = 0;
  for (const bool up : {true, false}) {
    Canvas c(32, 32);
    const float cy = up ? 12.0f : 20.0f;
    c.fill_circle(16, cy + 1, 11, rgba(1, 1, 1, 70));
    c.fill_circle(16, cy, 11, kGold);
    c.fill_circle(16, cy, 9, kDarkGreen);
    const float d = up ? -1.0f : 1.0f;
    c.fill_polygon({{16, cy + 5 * d}, {10, cy - 3 * d}, {22, cy - 3 * d}}, kBrightGold);
    failed |= save_feg(ctx, up ? "lg_arwup" : "lg_arwdn", c);
  }
  return failed;
}

// The save page's way to the delete page: a pill as the other picture buttons are.
int delete_button(const Context& ctx) {
  Canvas c(128, 32);
  rounded_rect(c, 0.5f, 0.5f, 127, 21, 10, kGold);
  rounded_rect(c, 1.5f, 1.5f, 125, 19, 9, rgba(16, 62, 38, 235));
  c.horizontal_gradient(6, 2, 115, 4, rgba(255, 255, 255, 40), rgba(255, 255, 255, 0));
  int size = 15;
  while (size > 9 && FontRaster(FACE_CONDENSED_BOLD, size).text_width("DELETE GAMES") > 117) --size;
  outlined_centred(c, FontRaster(FACE_CONDENSED_BOLD, size), "DELETE GAMES", 0, 0, 127, 21, kWhite,
                   rgba(1, 1, 1, 150), 1);
  return save_feg(ctx, "op_memcd", c);
}

} // namespace

MKDATA_WRITER(record_pictures, STAGE_FILES) {
  const FontRaster label(FACE_SANS_BOLD, 10);
  const FontRaster rank(FACE_CONDENSED_BOLD, 14);
  if (!label.ok() || !rank.ok()) return 1;
  int failed = 0;
  failed |= title(ctx, "rc_title", "RECORDS");
  failed |= title(ctx, "st_title", "STATISTICS");
  failed |= title(ctx, "lg_title", "LOAD GAME");
  failed |= title(ctx, "sg_title", "SAVE GAME");
  failed |= title(ctx, "mc_titl1", "DELETE GAMES");
  failed |= records_ledger(ctx, label, rank);
  failed |= statistics_ledger(ctx, label);
  failed |= slot_box(ctx);
  failed |= scroll_arrows(ctx);
  failed |= delete_button(ctx);
  return failed != 0 ? 1 : 0;
}
