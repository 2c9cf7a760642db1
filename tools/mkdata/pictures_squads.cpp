// The pictures of the squad pages: their titles, the cards behind the squad
// list and the player's details, the line-up's cards with the figures'
// labels, the player editor's card with the window the 3D player stands in,
// its name plate and its OK and CANCEL buttons, and the captain and star
// badges.  Cards are drawn once in page coordinates and cut into the pieces
// the pages place, so the labels line up with the figures the pages write.
#include "tools/mkdata/art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace mkdata;

constexpr Rgba kPaper = rgba(252, 249, 236);
constexpr Rgba kShade = rgba(20, 70, 44, 18); // every other row of a list
constexpr Rgba kRule = rgba(196, 214, 200);
constexpr Rgba kLabel = rgba(20, 70, 44);

struct Fonts {
  FontRaster small{FACE_SANS_BOLD, 11};
  FontRaster tiny{FACE_SANS, 10};
  FontRaster button{FACE_SANS_BOLD, 14};
  FontRaster badge{FACE_SANS_BOLD, 11};
  bool ok() const { return small.ok() && tiny.ok() && button.ok() && badge.ok(); }
};

// A page title in the header band: gold words from x 30, clear of the back button.
int title(const Context& ctx, const char* const name, const std::string& words, const int width) {
  Canvas c(width, 128);
  int size = 27;
  while (size > 14 && FontRaster(FACE_CONDENSED_BOLD, size).text_width(words) > width - 34) --size;
  const FontRaster font(FACE_CONDENSED_BOLD, size);
  outlined_text(c, font, words, 30, 4 + (34 - font.line_height()) / 2, kBrightGold, rgba(1, 1, 1, 200), 1);
  return save_feg(ctx, name, c);
}

// A card: soft shadow, gold rim, paper face.
void card(Canvas& c, const float x, const float y, const float w, const float h) {
  rounded_rect(c, x + 2, y + 3, w, h, 12, rgba(1, 1, 1, 50));
  rounded_rect(c, x, y, w, h, 12, kGold);
  rounded_rect(c, x + 2, y + 2, w - 4, h - 4, 10, kPaper);
}

// A dark green heading strip with gold words.
void strip(Canvas& c, const Fonts& f, const std::string& words, const int x, const int y, const int w) {
  c.vertical_gradient(x, y, w, 16, rgba(22, 78, 48, 235), rgba(10, 46, 28, 235));
  f.small.draw_centred(c, words, x, y, w, 16, kBrightGold);
}

void label(Canvas& c, const Fonts& f, const std::string& words, const int x, const int y) {
  f.small.draw_text(c, words, x, y, kLabel);
}
void label_right(Canvas& c, const Fonts& f, const std::string& words, const int right, const int y) {
  f.small.draw_text(c, words, right - f.small.text_width(words), y, kLabel);
}
void label_centred(Canvas& c, const Fonts& f, const std::string& words, const int centre, const int y) {
  f.small.draw_text(c, words, centre - f.small.text_width(words) / 2, y, kLabel);
}

struct Piece {
  const char* name;
  int x, y, w, h;
};
int save_pieces(const Context& ctx, const Canvas& page, const std::vector<Piece>& pieces) {
  int failed = 0;
  for (const Piece& p : pieces) failed |= save_feg(ctx, p.name, cut(page, p.x, p.y, p.w, p.h));
  return failed;
}

// Rows of a list, shaded every other one so that a name and its role read as one line.
void list_rows(Canvas& c, const int x, const int w, const int top, const int rows, const int step) {
  for (int r = 1; r < rows; r += 2) c.fill_rect(x, top + r * step, w, step, kShade);
}

// The squad page: the list of twenty players with their roles, and the
// highlighted player's details below his badge (his name stands above the card).
int squad_cards(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  // The details' card is tucked behind the list's, which is wide enough for "Wicket Keeper".
  card(page, 300, 366, 276, 63);
  card(page, 104, 126, 226, 314);
  strip(page, f, "", 106, 128, 222);
  f.small.draw_text(page, "PLAYER", 114, 130, kBrightGold);
  f.small.draw_text(page, "ROLE", 224, 130, kBrightGold);
  list_rows(page, 106, 222, 146, 20, 14);
  page.line(220, 146, 220, 426, 1, kRule);
  return save_pieces(
      ctx, page,
      {{"sq_grph1", 103, 125, 256, 256}, {"sq_grph2", 103, 381, 256, 64}, {"sq_grph3", 322, 366, 256, 64}});
}

// The line-up page: the eleven and the reserves on the left, the
// highlighted player's figures, fielding and the opening bowlers on the right.
int lineup_cards(const Context& ctx, const Fonts& f) {
  Canvas page(640, 512);
  // The eleven (rows from 176) and the reserves (from 338), parted by a gold rule.
  card(page, 104, 156, 228, 312);
  strip(page, f, "BATTING ORDER", 106, 158, 224);
  list_rows(page, 106, 224, 176, 11, 14);
  page.line(110, 333.5f, 326, 333.5f, 2, kGold);
  list_rows(page, 106, 224, 338, 9, 14);

  card(page, 350, 188, 252, 280);
  strip(page, f, "BATTING", 352, 192, 248);
  label_centred(page, f, "AVG", 467, 227);
  label_centred(page, f, "BEST", 525, 227);
  label_right(page, f, "TEST", 444, 240);
  label_right(page, f, "ODI", 444, 254);
  // No room for a strip between the batting figures and the bowling style.
  page.line(372, 270, 580, 270, 1, kRule);
  label_right(page, f, "BOWLING", 592, 276);
  label_centred(page, f, "AVG", 467, 290);
  label_centred(page, f, "BEST", 519, 290);
  label_right(page, f, "TEST", 444, 303);
  label_right(page, f, "ODI", 444, 317);
  page.line(372, 333, 580, 333, 1, kRule);
  const char* const ratings[3] = {"AGILITY", "THROWING", "CATCHING"};
  for (int r = 0; r < 3; ++r) label_right(page, f, ratings[r], 458, 352 + 14 * r);
  strip(page, f, "OPENING BOWLERS", 352, 414, 248);
  return save_pieces(ctx, page,
                     {{"tu_bg1", 103, 156, 256, 256},
                      {"tu_bg2", 103, 412, 256, 64},
                      {"tu_bg3", 359, 156, 256, 256},
                      {"tu_bg4", 359, 412, 256, 64}});
}

// The player editor: one card with the name field at the top, the window
// the 3D player is drawn into (its foot is the viewer's lower edge, where the
// player is cut off) and the column of figures on the right.
int editor_card(const Context& ctx, const Fonts& f) {
  Canvas page(640, 544);
  card(page, 74, 100, 506, 370);
  // The name field behind the page's name box (144, 116, 154 x 12).
  label_right(page, f, "NAME", 134, 117);
  rounded_rect(page, 140, 112, 162, 21, 6, rgba(20, 70, 44, 60));
  rounded_rect(page, 141, 113, 160, 19, 5, rgba(255, 255, 255));
  // The player's window: sky above, grass at his feet.
  constexpr int kLeft = 164, kTop = 146, kWidth = 224, kBottom = 400;
  rounded_rect(page, kLeft - 3, kTop - 3, kWidth + 6, kBottom - kTop + 6, 8, kGold);
  page.vertical_gradient(kLeft, kTop, kWidth, 190, rgba(120, 170, 220), rgba(206, 228, 244));
  page.vertical_gradient(kLeft, kTop + 190, kWidth, kBottom - kTop - 190, rgba(120, 176, 92),
                         rgba(70, 128, 56));
  page.radial_gradient(kLeft + kWidth / 2.0f, kTop + 60.0f, 90, rgba(255, 255, 255, 90),
                       rgba(255, 255, 255, 0));
  f.tiny.draw_centred(page, "Click the name to type a new one", kLeft, 410, kWidth, 14, kLabel);

  strip(page, f, "BATTING", 394, 150, 180);
  label_centred(page, f, "BEST", 465, 189);
  label_centred(page, f, "AVG", 526, 189);
  label(page, f, "TEST", 398, 206);
  label(page, f, "ODI", 398, 227);
  page.line(398, 246, 570, 246, 1, kRule);
  strip(page, f, "BOWLING", 394, 256, 180);
  label_centred(page, f, "BEST", 465, 295);
  label_centred(page, f, "AVG", 526, 295);
  label(page, f, "TEST", 398, 312);
  label(page, f, "ODI", 398, 333);
  page.line(398, 352, 570, 352, 1, kRule);
  strip(page, f, "FIELDING", 394, 362, 180);
  label(page, f, "POSITION", 398, 385);
  const char* const ratings[3] = {"AGILITY", "THROWING", "CATCHING"};
  for (int r = 0; r < 3; ++r) label_right(page, f, ratings[r], 452, 403 + 18 * r);
  int failed = save_pieces(ctx, page,
                           {{"pe_bg1", 71, 97, 256, 256},
                            {"pe_bg2", 327, 97, 256, 256},
                            {"pe_bg3", 71, 353, 256, 128},
                            {"pe_bg4", 327, 353, 256, 128},
                            {"pe_bg5", 91, 481, 256, 32}});
  // The name plate raised while the name is typed: the field lit gold.
  Canvas plate(256, 64);
  rounded_rect(plate, 22, 0, 166, 23, 7, kGold);
  rounded_rect(plate, 25, 2, 160, 19, 5, rgba(255, 246, 200));
  failed |= save_feg(ctx, "pe_name", plate);
  return failed;
}

// OK and CANCEL: white words on a dark green pill over the item's hit area.
int buttons(const Context& ctx, const Fonts& f) {
  struct Button {
    const char* name;
    int w, hit;
    const char* words;
  };
  static const Button kButtons[] = {{"okay", 64, 60, "OK"}, {"cancel", 128, 88, "CANCEL"}};
  int failed = 0;
  for (const Button& b : kButtons) {
    Canvas c(b.w, 32);
    const float w = static_cast<float>(b.hit) - 1.0f;
    rounded_rect(c, 0.5f, 0.5f, w, 20, 9, kGold);
    rounded_rect(c, 1.5f, 1.5f, w - 2, 18, 8, rgba(16, 62, 38, 235));
    outlined_centred(c, f.button, b.words, 0, 0, b.hit, 21, kWhite, rgba(1, 1, 1, 150), 1);
    failed |= save_feg(ctx, b.name, c);
  }
  return failed;
}

// The captain's badge ("C" on gold) and a star player's gold star, 16 x 16 each.
int badges(const Context& ctx, const Fonts& f) {
  Canvas captain(16, 16);
  captain.fill_circle(8, 8, 7.5f, rgba(120, 84, 20));
  captain.fill_circle(8, 8, 6.5f, kBrightGold);
  f.badge.draw_centred(captain, "C", 0, 0, 16, 16, kInk);
  Canvas star(16, 16);
  std::vector<PointF> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -kPi / 2 + i * kPi / 5;
    const float r = i % 2 == 0 ? 7.8f : 3.3f;
    points.push_back({8 + r * std::cos(angle), 8.5f + r * std::sin(angle)});
  }
  star.fill_polygon(points, rgba(120, 84, 20));
  for (PointF& p : points) p = {8 + (p.x - 8) * 0.8f, 8.5f + (p.y - 8.5f) * 0.8f};
  star.fill_polygon(points, kBrightGold);
  return save_feg(ctx, "zcaptain", captain) | save_feg(ctx, "zstar", star);
}

} // namespace

MKDATA_WRITER(squad_pictures, STAGE_FILES) {
  const Fonts f;
  if (!f.ok()) return 1;
  int failed = 0;
  failed |= title(ctx, "sq_title", "SQUADS", 128);
  failed |= title(ctx, "tu_title", "TEAM LINE-UP", 256);
  failed |= title(ctx, "pe_title", "PLAYER EDITOR", 256);
  failed |= squad_cards(ctx, f);
  failed |= lineup_cards(ctx, f);
  failed |= editor_card(ctx, f);
  failed |= buttons(ctx, f);
  failed |= badges(ctx, f);
  return failed != 0 ? 1 : 0;
}
