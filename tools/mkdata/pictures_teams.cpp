// The twenty sides' pictures: a badge for each (a shield in the side's
// colours with an emblem of our own and its three-letter code), the greyed,
// padlocked badge of each side that has to be won, and for the four sides
// the main menu shows, a batsman in the side's one-day kit and its crest.
#include "tools/mkdata/art.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace mkdata;

// Each side picks one emblem, which emblem() draws on both its badge and its crest; several sides
// share one (STARS serves AUS, AST and ATA).
enum Emblem { STARS, SUN, CROWN, RAYS, BATS, LEAF, STAR, FLOWER, CHEVRON, WAVES, PALM, DIAMOND, GLOBE, BOLT };

struct Side {
  const char* code;  // three-letter code, shown on the badge
  const char* badge; // picture name after "tb_"
  const char* name;  // the crest's ribbon
  Rgba primary, secondary;
  Emblem emblem;
  bool allTime; // an all-time side: cream shield with a gold ribbon
};

// Positions in this table are used as side numbers elsewhere: LOCKED refers to sides by index, and
// the writer picks the main-menu sides as 0, 2, 5 and 7, so reordering or inserting entries
// changes which pictures those get. The badge suffix is its own string, not the code lowercased
// (SRL saves as "tb_sri", AST as "tb_ass").
const Side SIDES[20] = {
    {"AUS", "aus", "AUSTRALIA", rgba(250, 196, 40), rgba(0, 104, 60), STARS, false},
    {"BAN", "ban", "BANGLADESH", rgba(0, 106, 78), rgba(210, 36, 48), BATS, false},
    {"ENG", "eng", "ENGLAND", rgba(24, 44, 110), rgba(206, 32, 46), CROWN, false},
    {"IND", "ind", "INDIA", rgba(24, 76, 170), rgba(246, 142, 32), RAYS, false},
    {"KEN", "ken", "KENYA", rgba(176, 22, 32), rgba(0, 112, 56), SUN, false},
    {"NZL", "nzl", "NEW ZEALAND", rgba(24, 24, 26), rgba(204, 206, 212), LEAF, false},
    {"PAK", "pak", "PAKISTAN", rgba(0, 100, 52), rgba(245, 245, 240), STAR, false},
    {"SAF", "saf", "SOUTH AFRICA", rgba(0, 108, 70), rgba(250, 192, 42), FLOWER, false},
    {"SCO", "sco", "SCOTLAND", rgba(22, 52, 126), rgba(240, 240, 246), CHEVRON, false},
    {"SRL", "sri", "SRI LANKA", rgba(22, 62, 150), rgba(250, 200, 34), WAVES, false},
    {"WIN", "win", "WEST INDIES", rgba(120, 22, 42), rgba(240, 190, 60), PALM, false},
    {"ZIM", "zim", "ZIMBABWE", rgba(190, 32, 42), rgba(250, 212, 40), DIAMOND, false},
    {"AST", "ass", "ALL STARS", rgba(92, 42, 134), rgba(244, 198, 72), STARS, false},
    {"ATE", "ate", "ALL TIME ENG", rgba(238, 228, 200), rgba(24, 44, 110), CROWN, true},
    {"ATA", "ata", "ALL TIME AUS", rgba(238, 228, 200), rgba(0, 104, 60), STARS, true},
    {"ANZ", "atnzl", "ALL TIME NZL", rgba(238, 228, 200), rgba(24, 24, 26), LEAF, true},
    {"ASA", "atsaf", "ALL TIME SAF", rgba(238, 228, 200), rgba(0, 108, 70), FLOWER, true},
    {"AWD", "atwld", "ALL TIME WORLD", rgba(238, 228, 200), rgba(40, 130, 200), GLOBE, true},
    {"AWI", "atwin", "ALL TIME WI", rgba(238, 228, 200), rgba(120, 22, 42), PALM, true},
    {"TRB", "trb", "TARROWBY", rgba(238, 122, 24), rgba(26, 26, 28), BOLT, false},
};

// Locked badge names as the pages ask for them, by side.
struct Locked {
  // An index into SIDES; the writer saves this picture while drawing the side with that index, so
  // a value outside 0..19 never matches and nothing is written for it.
  int side;
  const char* name;
};
// Six locked badges, one per listed side; sides 14 and 17 get none. The names are written exactly
// as listed and need not repeat the open badge's suffix ("ftb_atsa" beside "tb_atsaf").
const Locked LOCKED[] = {{12, "ftb_ass"},  {13, "ftb_ate"},  {15, "ftb_atnzl"},
                         {16, "ftb_atsa"}, {18, "ftb_atwi"}, {19, "ftb_trb"}};

// The outline runs clockwise: the top edge, straight sides down to 55% of the height, then 15
// points on a half-ellipse for the foot. The arc skips i = 0 and i = 16 because the two side
// points already sit there. For shield(18, 12, 92, 104) the sides stop at y 69.2, and i = 8 gives
// the tip at (64, 116).
std::vector<PointF> shield(const float x, const float y, const float w, const float h) {
  std::vector<PointF> points = {{x, y}, {x + w, y}, {x + w, y + h * 0.55f}};
  for (int i = 1; i < 16; ++i) {
    const float t = i / 16.0f;
    const float a = t * kPi;
    points.push_back({x + w * 0.5f + w * 0.5f * std::cos(a), y + h * 0.55f + h * 0.45f * std::sin(a)});
  }
  points.push_back({x, y + h * 0.55f});
  return points;
}

// The points alternate between the outer radius and 0.42 of it, 36 degrees apart, starting
// straight up, so the star has five points and its top point is at (cx, cy - r).
void star(Canvas& c, const float cx, const float cy, const float r, const Rgba colour) {
  std::vector<PointF> points;
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + i * kPi / 5;
    const float rr = i % 2 == 0 ? r : r * 0.42f;
    points.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
  }
  c.fill_polygon(points, colour);
}

// s is the emblem's scale, and most shapes stay within about 0.6 s of the centre. The badge passes
// s 42 at (64, 42), above the code box; the crest passes s 50 at (64, 52), inside its medal.
void emblem(Canvas& c, const Emblem e, const float cx, const float cy, const float s, const Rgba colour) {
  switch (e) {
  case STARS:
    star(c, cx, cy - s * 0.35f, s * 0.32f, colour);
    star(c, cx - s * 0.45f, cy + s * 0.2f, s * 0.22f, colour);
    star(c, cx + s * 0.45f, cy + s * 0.2f, s * 0.22f, colour);
    star(c, cx, cy + s * 0.45f, s * 0.16f, colour);
    break;
  case SUN:
    c.fill_circle(cx, cy, s * 0.5f, colour);
    break;
  case CROWN:
    c.fill_polygon({{cx - s * 0.6f, cy + s * 0.35f},
                    {cx - s * 0.6f, cy - s * 0.3f},
                    {cx - s * 0.3f, cy},
                    {cx, cy - s * 0.5f},
                    {cx + s * 0.3f, cy},
                    {cx + s * 0.6f, cy - s * 0.3f},
                    {cx + s * 0.6f, cy + s * 0.35f}},
                   colour);
    break;
  case RAYS:
    for (int i = 0; i < 12; ++i) {
      const float a = i * kPi / 6;
      c.line(cx + s * 0.25f * std::cos(a), cy + s * 0.25f * std::sin(a), cx + s * 0.6f * std::cos(a),
             cy + s * 0.6f * std::sin(a), s * 0.09f, colour);
    }
    c.fill_circle(cx, cy, s * 0.22f, colour);
    break;
  case BATS:
    // The two angles, -0.85 and -pi + 0.85, mirror each other about the vertical, so the bats are
    // placed symmetrically from points 0.55 s either side of centre.
    bat(c, cx - s * 0.55f, cy + s * 0.5f, s * 1.4f, -0.85f, colour);
    bat(c, cx + s * 0.55f, cy + s * 0.5f, s * 1.4f, -kPi + 0.85f, colour);
    break;
  case LEAF:
    c.line(cx, cy + s * 0.6f, cx, cy - s * 0.6f, s * 0.07f, colour);
    for (int i = 0; i < 6; ++i) {
      // Six pairs of leaflets climb from 0.45 s below the centre in steps of 0.18 s, each pair
      // 0.07 s shorter: the lowest is 0.55 s long, the top one (i = 5) 0.2 s at 0.45 s above the
      // centre.
      const float y = cy + s * 0.45f - i * s * 0.18f;
      const float len = s * (0.55f - i * 0.07f);
      c.fill_ellipse(cx - len * 0.5f, y - s * 0.04f, len * 0.5f, s * 0.07f, colour);
      c.fill_ellipse(cx + len * 0.5f, y - s * 0.04f, len * 0.5f, s * 0.07f, colour);
    }
    break;
  case STAR:
    star(c, cx, cy, s * 0.55f, colour);
    break;
  case FLOWER:
    for (int i = 0; i < 8; ++i) {
      const float a = i * kPi / 4;
      c.fill_ellipse(cx + s * 0.32f * std::cos(a), cy + s * 0.32f * std::sin(a), s * 0.2f, s * 0.2f, colour);
    }
    c.fill_circle(cx, cy, s * 0.2f, colour);
    break;
  case CHEVRON:
    c.fill_polygon({{cx - s * 0.6f, cy + s * 0.1f},
                    {cx, cy - s * 0.45f},
                    {cx + s * 0.6f, cy + s * 0.1f},
                    {cx + s * 0.6f, cy + s * 0.4f},
                    {cx, cy - s * 0.15f},
                    {cx - s * 0.6f, cy + s * 0.4f}},
                   colour);
    break;
  case WAVES:
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 12; ++i) {
        // Each row is 12 straight segments spanning 1.2 s, each joining two samples of a sine
        // whose phase advances 1.2 radians per segment. The three rows are 0.3 s apart.
        const float x0 = cx - s * 0.6f + i * s * 0.1f, x1 = x0 + s * 0.1f;
        const float y = cy - s * 0.3f + row * s * 0.3f;
        c.line(x0, y + s * 0.08f * std::sin(i * 1.2f), x1, y + s * 0.08f * std::sin((i + 1) * 1.2f),
               s * 0.08f, colour);
      }
    break;
  case PALM: {
    // A leaning trunk and fronds that arch out and droop.
    const float tx = cx - s * 0.05f, ty = cy - s * 0.25f;
    c.line(cx + s * 0.12f, cy + s * 0.6f, tx, ty, s * 0.09f, colour);
    for (int i = 0; i < 6; ++i) {
      // Six fronds start at -0.95 pi and step by 0.38 pi, reaching 0.95 pi, so they spread all
      // round the crown. Each frond is drawn as 8 segments; the t² term pulls the tips down by up
      // to 0.35 s, and the width thins to 30% at the tip.
      const float a = -kPi * 0.95f + i * kPi * 0.38f;
      float px = tx, py = ty;
      for (int k = 1; k <= 8; ++k) {
        const float t = k / 8.0f;
        const float nx = tx + s * 0.5f * t * std::cos(a),
                    ny = ty + s * 0.5f * t * std::sin(a) + s * 0.35f * t * t;
        c.line(px, py, nx, ny, s * 0.1f * (1.0f - t * 0.7f), colour);
        px = nx;
        py = ny;
      }
    }
    break;
  }
  case DIAMOND:
    c.fill_polygon({{cx, cy - s * 0.55f}, {cx + s * 0.45f, cy}, {cx, cy + s * 0.55f}, {cx - s * 0.45f, cy}},
                   colour);
    break;
  case GLOBE:
    c.circle(cx, cy, s * 0.5f, s * 0.08f, colour);
    c.ellipse(cx, cy, s * 0.22f, s * 0.5f, s * 0.06f, colour);
    c.line(cx - s * 0.5f, cy, cx + s * 0.5f, cy, s * 0.06f, colour);
    break;
  case BOLT:
    c.fill_polygon({{cx + s * 0.1f, cy - s * 0.6f},
                    {cx - s * 0.35f, cy + s * 0.05f},
                    {cx - s * 0.02f, cy + s * 0.05f},
                    {cx - s * 0.15f, cy + s * 0.6f},
                    {cx + s * 0.35f, cy - s * 0.1f},
                    {cx + s * 0.02f, cy - s * 0.1f}},
                   colour);
    break;
  }
}

// Layers are drawn back to front: an offset shadow, the gold rim, the face in the primary colour,
// a band of the secondary colour, a highlight, the emblem, the code, and, for all-time sides only,
// the ribbon on top.
Canvas badge(const Side& side, const FontRaster& code, const FontRaster& ribbon) {
  Canvas c(128, 128);
  c.fill_polygon(shield(17, 11, 98, 112), rgba(1, 1, 1, 70));
  c.fill_polygon(shield(14, 8, 100, 112), kGold);
  c.fill_polygon(shield(18, 12, 92, 104), side.primary);
  // A band of the second colour across the shield's foot.
  Canvas band(128, 128);
  band.fill_polygon(shield(18, 12, 92, 104), side.secondary);
  // The band is drawn as a whole shield on its own canvas, and only rows 70 to 84 are copied over.
  // This gives a stripe that follows the shield's curved edges; pixels the shield does not cover
  // have zero alpha and are skipped.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      if (y < 70 || y > 84) continue;
      const Rgba p = band.pixel(x, y);
      if (p.a > 0) c.blend_pixel(x, y, p, p.a / 255.0f);
    }
  c.radial_gradient(50, 30, 60, rgba(255, 255, 255, 60), rgba(255, 255, 255, 0));
  emblem(c, side.emblem, 64, 42, 42, side.secondary);
  outlined_centred(c, code, side.code, 18, 86, 92, 28, kWhite, rgba(1, 1, 1, 200), 1);
  if (side.allTime) {
    rounded_rect(c, 6, 2, 116, 17, 6, kGold);
    ribbon.draw_centred(c, "ALL TIME", 6, 2, 116, 17, kDarkGreen);
  }
  return c;
}

// Grey is taken as 30/59/11 percent of red, green and blue, then halved and lifted by 60, so
// values fall between 60 and 187 (blue 64 to 191). White becomes (187, 187, 191). Alpha is copied,
// so the locked shield keeps the open one's shape.
Canvas locked_badge(const Canvas& open) {
  Canvas c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const Rgba p = open.pixel(x, y);
      const int grey = (p.r * 30 + p.g * 59 + p.b * 11) / 100;
      c.set_pixel(x, y, rgba(grey / 2 + 60, grey / 2 + 60, grey / 2 + 64, p.a));
    }
  // A padlock in front.
  c.circle(64, 60, 16, 7, rgba(90, 90, 96));
  rounded_rect(c, 40, 60, 48, 40, 6, rgba(70, 70, 76));
  rounded_rect(c, 43, 63, 42, 34, 5, rgba(200, 170, 60));
  c.fill_circle(64, 76, 5, rgba(50, 40, 20));
  c.fill_rect(62, 78, 4, 12, rgba(50, 40, 20));
  return c;
}

// A batsman in the side's coloured kit, bat over his shoulder, 256 x 512;
// the main menu shows the top half over the header and the legs below.
Canvas batsman(const Side& side) {
  // Parts are drawn back to front (shadow, boots and pads, trousers, shirt, head, arms, bat,
  // gloves, helmet), so each later part covers the ones before it. The writer cuts this canvas at
  // y 256.
  Canvas c(256, 512);
  const Rgba skin = rgba(214, 160, 118);
  const Rgba pad = rgba(246, 245, 238);
  const Rgba rib = rgba(200, 200, 194);
  c.fill_ellipse(128, 492, 78, 11, rgba(1, 1, 1, 70));
  // Boots and pads.
  for (const float x : {99.0f, 157.0f}) {
    c.fill_ellipse(x, 480, 22, 10, rgba(30, 30, 34));
    rounded_rect(c, x - 20, 330, 40, 146, 12, pad);
    for (int i = -1; i <= 1; ++i) c.line(x + i * 11, 344, x + i * 11, 466, 2, rib);
    c.fill_ellipse(x, 372, 21, 12, pad);
    c.ellipse(x, 372, 21, 12, 2, rib);
  }
  // Trousers and shirt.
  c.fill_polygon({{82, 282}, {174, 282}, {180, 340}, {134, 340}, {128, 318}, {122, 340}, {76, 340}},
                 side.primary);
  c.fill_polygon({{70, 152}, {186, 152}, {168, 292}, {88, 292}}, side.primary);
  c.fill_polygon({{70, 152}, {92, 152}, {104, 292}, {88, 292}}, side.secondary);
  c.fill_polygon({{164, 152}, {186, 152}, {168, 292}, {152, 292}}, side.secondary);
  c.horizontal_gradient(92, 156, 36, 132, rgba(255, 255, 255, 50), rgba(255, 255, 255, 0));
  c.fill_rect(86, 280, 84, 10, rgba(30, 30, 34));
  c.fill_circle(108, 190, 10, side.secondary);
  c.fill_circle(108, 190, 7, kGold);
  // Neck and head under the helmet.
  c.fill_rect(116, 118, 24, 38, skin);
  c.fill_polygon({{112, 152}, {144, 152}, {128, 170}}, side.secondary);
  c.fill_ellipse(128, 96, 26, 31, skin);
  // Arms: both hands together at the chest, bat up over the right shoulder.
  c.line(76, 160, 84, 230, 22, side.primary);
  c.line(84, 228, 146, 206, 16, skin);
  c.line(182, 160, 184, 222, 22, side.primary);
  c.line(184, 220, 152, 200, 16, skin);
  // The bat: handle in the gloves, blade over the shoulder.
  {
    const float hx = 150, hy = 200;
    // The vector (0.42, -0.91) has length close to 1, so the distances below are in pixels. The
    // handle runs 40 up and to the right from the grip at (150, 200); the blade runs a further 132
    // along the same line.
    const float dx = 0.42f, dy = -0.91f;
    const float ex = hx + dx * 40, ey = hy + dy * 40;
    c.line(hx - dx * 6, hy - dy * 6, ex, ey, 8, rgba(30, 30, 34));
    // (nx, ny) is the direction turned a right angle, so offsets along it set the blade's width.
    // The width grows from 11 to 12 on each side, and a point stands 6 past the toe.
    const float nx = -dy, ny = dx;
    const float bx = ex + dx * 132, by = ey + dy * 132;
    c.fill_polygon({{ex + nx * 11, ey + ny * 11},
                    {bx + nx * 12, by + ny * 12},
                    {bx + dx * 6, by + dy * 6},
                    {bx - nx * 12, by - ny * 12},
                    {ex - nx * 11, ey - ny * 11}},
                   rgba(226, 196, 140));
    c.line(ex + nx * 8, ey + ny * 8, bx + nx * 8, by + ny * 8, 2, rgba(170, 130, 80));
  }
  // The gloves come after the bat so that they cover the handle where the hands hold it.
  c.fill_circle(146, 206, 13, pad);
  c.fill_circle(154, 196, 13, pad);
  c.circle(150, 201, 14, 2, rib);
  // Helmet: the crown, its peak and the grille.
  const Rgba helmet = side.secondary;
  // The helmet is drawn over the head ellipse, so only the face below the peak and the grille
  // shows skin.
  c.fill_ellipse(128, 84, 33, 29, helmet);
  c.fill_rect(94, 84, 68, 10, helmet);
  c.fill_polygon({{92, 92}, {164, 92}, {158, 102}, {98, 102}}, helmet);
  c.line(98, 110, 158, 110, 3, rgba(160, 160, 166));
  c.line(100, 120, 156, 120, 3, rgba(160, 160, 166));
  for (const float x : {110.0f, 128.0f, 146.0f}) c.line(x, 102, x, 124, 3, rgba(160, 160, 166));
  c.fill_ellipse(94, 104, 8, 13, helmet);
  c.fill_ellipse(162, 104, 8, 13, helmet);
  c.radial_gradient(116, 72, 24, rgba(255, 255, 255, 90), rgba(255, 255, 255, 0));
  return c;
}

// The side's crest: a round medal with the emblem and a ribbon with the name.
Canvas crest(const Side& side, const FontRaster& ribbon) {
  Canvas c(128, 128);
  c.fill_circle(66, 58, 50, rgba(1, 1, 1, 70));
  c.fill_circle(64, 56, 50, kGold);
  c.fill_circle(64, 56, 45, side.primary);
  // The highlight goes on before the emblem, so the emblem keeps its flat colour.
  c.radial_gradient(50, 40, 50, rgba(255, 255, 255, 70), rgba(255, 255, 255, 0));
  emblem(c, side.emblem, 64, 52, 50, side.secondary);
  rounded_rect(c, 4, 94, 120, 22, 8, kDarkGreen);
  c.line(8, 96, 120, 96, 1, kGold);
  ribbon.draw_centred(c, side.name, 4, 94, 120, 22, kBrightGold);
  return c;
}

} // namespace

// If either font fails to load, the writer returns 1 before saving anything. After that, each
// save's failure is ORed into one flag, and 0 or 1 is returned at the end.
MKDATA_WRITER(team_pictures, STAGE_FILES) {
  const FontRaster code(FACE_CONDENSED_BOLD, 24);
  const FontRaster ribbon(FACE_SANS_BOLD, 10);
  if (!code.ok() || !ribbon.ok()) return 1;
  int failed = 0;
  for (int team = 0; team < 20; ++team) {
    // The locked copy is made from this same open canvas, so a locked badge always matches its
    // side's open badge.
    const Canvas open = badge(SIDES[team], code, ribbon);
    failed |= save_feg(ctx, std::string("tb_") + SIDES[team].badge, open);
    for (const Locked& locked : LOCKED)
      if (locked.side == team) failed |= save_feg(ctx, locked.name, locked_badge(open));
  }
  struct MenuSide {
    int team;
    const char* prefix;
  };
  // These indices pick AUS, ENG, NZL and SAF from SIDES. Each side yields three files: prefix01 is
  // the top half of the figure, prefix02 the bottom half, and prefix03 the crest.
  for (const MenuSide& m : {MenuSide{0, "aus"}, MenuSide{2, "eng"}, MenuSide{5, "nzl"}, MenuSide{7, "saf"}}) {
    const Canvas figure = batsman(SIDES[m.team]);
    failed |= save_feg(ctx, std::string(m.prefix) + "01", cut(figure, 0, 0, 256, 256));
    failed |= save_feg(ctx, std::string(m.prefix) + "02", cut(figure, 0, 256, 256, 256));
    failed |= save_feg(ctx, std::string(m.prefix) + "03", crest(SIDES[m.team], ribbon));
  }
  return failed != 0 ? 1 : 0;
}
