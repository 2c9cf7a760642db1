// The stadiums' pictures.  The crowd is drawn person by person (a head over
// a shirt, row above row, an aisle every eight seats) at a size that still
// reads as people from the middle of the ground, where a person covers two
// or three pixels of the picture; the land beyond is drawn as seen from the
// air.
#include "tools/mkdata/stadium_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mkdata {
namespace {

// A full turn in radians, so sines of u * kTurn * n repeat n whole times across u from 0 to 1 and
// meet at the seam.
constexpr float kTurn = 6.2831853f;

// A value from 0 to 1 inclusive, from the low 16 bits of ground_hash: 0 when they are all clear, 1
// when all set.
float unit(const uint32_t x) { return static_cast<float>(ground_hash(x) & 0xFFFF) / 65535.0f; }

// k of 1 keeps the colour; below 1 it mixes from a near-black (2,2,2) towards c by k, above 1 it
// mixes c towards white by k - 1; both ends keep c's alpha, and the dark end is not the pure black
// the header names as the colour key.
Rgba shade(const Rgba c, const float k) {
  return k < 1.0f ? mix(rgba(2, 2, 2, c.a), c, k) : mix(c, rgba(255, 255, 255, c.a), k - 1.0f);
}

// The home side's colours, worn in the crowd: by the ground's country.
struct Home {
  // `first` is the colour most of the home crowd wears and the hat colour on the hill; `second` is
  // worn less often.
  Rgba first, second;
};
// Codes are matched by rising thresholds, so each `<=` covers every code since the previous test;
// 4 or less (negatives included) takes the first pair, and anything above 20 falls through to the
// last.
Home home_of(const int code) {
  if (code <= 4) return {rgba(250, 200, 40), rgba(0, 110, 60)};
  if (code == 5) return {rgba(0, 106, 78), rgba(210, 36, 48)};
  if (code <= 9) return {rgba(240, 240, 236), rgba(24, 44, 110)};
  if (code <= 11) return {rgba(24, 76, 170), rgba(246, 142, 32)};
  if (code <= 13) return {rgba(28, 28, 32), rgba(236, 236, 236)};
  if (code == 14) return {rgba(0, 100, 52), rgba(236, 236, 236)};
  if (code <= 16) return {rgba(0, 108, 70), rgba(250, 192, 42)};
  if (code == 17) return {rgba(22, 62, 150), rgba(250, 200, 34)};
  if (code <= 19) return {rgba(120, 22, 42), rgba(240, 190, 60)};
  if (code == 20) return {rgba(190, 32, 42), rgba(250, 212, 40)};
  return {rgba(236, 236, 236), rgba(0, 120, 70)};
}

// Skin tones picked by two hash bits per person.
const Rgba kSkins[4] = {rgba(236, 196, 166), rgba(196, 150, 112), rgba(140, 96, 66), rgba(96, 64, 44)};
// Eight neutral shirts for the away or mixed part of the crowd, indexed by three hash bits.
const Rgba kShirts[8] = {rgba(236, 236, 232), rgba(40, 40, 46),    rgba(200, 40, 40), rgba(40, 80, 170),
                         rgba(230, 200, 60),  rgba(110, 110, 120), rgba(60, 140, 90), rgba(220, 120, 60)};

// Of h % 10, 0 to 2 wear the home side's first colour (3 in 10), 3 its second (1 in 10), and the
// rest take one of kShirts by bits 8 and up.
Rgba shirt_of(const Home& home, const uint32_t h) {
  const uint32_t pick = h % 10;
  if (pick < 3) return home.first;
  if (pick < 4) return home.second;
  return kShirts[(h >> 8) % 8];
}

// A spectator seated with his head at (x, y): shoulders and shirt below, in pixels.
void person(Canvas& c, const float x, const float y, const Rgba shirt, const Rgba skin, const bool hat,
            const Rgba hat_colour) {
  // The body is drawn first so that the head and hat, drawn after, sit over the shoulders; the
  // shirt reaches from y + 2.4 down to y + 9.
  c.fill_ellipse(x, y + 5.0f, 3.3f, 2.6f, shirt);
  c.fill_rect(static_cast<int>(x - 3.0f), static_cast<int>(y + 5.0f), 6, 4, shirt);
  c.fill_circle(x, y + 0.6f, 2.0f, skin);
  if (hat) c.fill_ellipse(x, y - 0.6f, 2.4f, 1.2f, hat_colour);
}

// Every pixel is base shaded by k = 1 + amount * (unit - 0.5), so amount 0.18 gives k from 0.91 to
// 1.09; the seed is added to the pixel's row-major index.
Canvas noise(const int w, const int h, const Rgba base, const float amount, const uint32_t seed) {
  Canvas c(w, h, base);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float k = 1.0f + amount * (unit(seed + static_cast<uint32_t>(y * w + x)) - 0.5f);
      c.set_pixel(x, y, shade(base, k));
    }
  return c;
}

} // namespace

// Four stripes of 32 pixels alternate light and dark, an even count, so the picture tiles without
// a doubled stripe at the edge.
Canvas field_grass(const int code) {
  // Two shades of mown stripes, a stripe a quarter of the picture wide, specks of both.
  Canvas c(128, 128, rgba(70, 135, 55));
  // Stripe contrast from 6 to 10 by the ground's code: code 7 gives lift 8, so x 40 (stripe 1) is
  // 8 darker and x 10 is 8 lighter.
  const int lift = 6 + code % 5;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const int stripe = (x / 32) % 2 == 0 ? lift : -lift;
      // The top four hash bits less 8: a speck from -8 to 7, added in full to green, halved on red
      // and left off blue.
      const int speck =
          static_cast<int>(ground_hash(static_cast<uint32_t>(x * 73 + y * 151 + code * 29)) >> 28) - 8;
      c.set_pixel(x, y, rgba(66 + stripe + speck / 2, 134 + stripe + speck, 52 + stripe / 2));
    }
  return c;
}

// Each 16-pixel row is 9 rows of shadow, 5 of seat backs and 2 of step, so eight rows fill the
// 128-pixel tile exactly.
Canvas crowd_picture(const GroundLook& look, const int code) {
  // Eight rows of sixteen seats; each row: the row behind's feet in shadow,
  // the seat backs, a step down.  A seat is eight pixels wide.
  Canvas c(128, 128, shade(look.seats, 0.55f));
  // The home colours come from the code, while the seats and their shades come from the look.
  const Home home = home_of(code);
  for (int row = 0; row < 8; ++row) {
    const int y0 = row * 16;
    c.fill_rect(0, y0, 128, 9, shade(look.seats, 0.45f));
    c.fill_rect(0, y0 + 9, 128, 5, look.seats);
    c.fill_rect(0, y0 + 14, 128, 2, rgba(120, 116, 110));
    for (int seat = 0; seat < 16; ++seat) {
      // Seats 7 and 15 are left empty; their x, 56 and 120, is where the aisle steps are painted
      // below.
      if (seat % 8 == 7) continue; // the aisle
      // The hash mixes code, row and seat, so each ground has its own crowd while every seat's
      // draw stays fixed from run to run.
      const uint32_t h = ground_hash(static_cast<uint32_t>(code * 4099 + row * 131 + seat));
      // 14 of every 100 values leave the seat empty.
      if (h % 100 < 14) continue; // an empty seat
      // The head is at the seat's middle (seat * 8 + 4) moved -1, 0 or 1 pixel; y drops 0 or 1
      // pixel, so the rows don't look ruled.
      const float x = static_cast<float>(seat * 8) + 4.0f + static_cast<float>((h >> 4) % 3) - 1.0f;
      const float y = static_cast<float>(y0) + 4.0f + static_cast<float>((h >> 6) % 2);
      // The hash is shifted for each choice so the picks use different bits; one person in five
      // wears a hat, half of the hats in the home colour.
      person(c, x, y, shirt_of(home, h >> 10), kSkins[(h >> 20) % 4], (h >> 24) % 5 == 0,
             (h >> 27) % 2 == 0 ? home.first : rgba(236, 236, 230));
    }
  }
  // The aisles' steps.
  for (const int x : {56, 120}) {
    // The aisles are painted after the people and cover the whole height, the step line every 8
    // pixels at y + 6.
    c.fill_rect(x, 0, 8, 128, rgba(150, 146, 138));
    for (int y = 0; y < 128; y += 8) c.fill_rect(x, y + 6, 8, 2, rgba(110, 106, 100));
  }
  return c;
}

// The look is unused; the grass and people depend only on the code.
Canvas hill_picture(const GroundLook& look, const int code) {
  (void)look;
  Canvas c = noise(128, 128, rgba(86, 130, 60), 0.18f, static_cast<uint32_t>(code * 977));
  const Home home = home_of(code);
  // People sitting in loose groups on the grass, some on rugs.
  for (int k = 0; k < 150; ++k) {
    const uint32_t h = ground_hash(static_cast<uint32_t>(code * 7919 + k));
    // Heads land anywhere across the tile and from y 4 to 123 down it.
    const float x = static_cast<float>(h % 128), y = static_cast<float>((h >> 8) % 120) + 4.0f;
    // About one person in nine gets a rug, drawn before them so they sit on it.
    if ((h >> 16) % 9 == 0)
      c.fill_rect(static_cast<int>(x) - 5, static_cast<int>(y) - 1, 10, 7, kShirts[(h >> 20) % 8]);
    person(c, x, y, shirt_of(home, h >> 12), kSkins[(h >> 24) % 4], (h >> 28) % 4 == 0, home.first);
  }
  return c;
}

// Each board takes a 32-pixel slot but is 31 wide, leaving a clear column between boards, and rows
// 0 to 5 stay clear above them.
Canvas boards_picture(const int code) {
  // Four boards a tile: each its sponsor's colour and a white word-shape.
  Canvas c(128, 32, rgba(0, 0, 0, 0));
  static const Rgba kBoards[6] = {rgba(200, 30, 40), rgba(20, 60, 150),   rgba(240, 200, 30),
                                  rgba(20, 120, 60), rgba(240, 240, 240), rgba(30, 30, 36)};
  for (int b = 0; b < 4; ++b) {
    const uint32_t h = ground_hash(static_cast<uint32_t>(code * 31 + b));
    const Rgba back = kBoards[h % 6];
    // Only the white back sums above 500 (720) and so takes red ink; yellow sums to 470 and gets
    // white ink like the rest.
    const Rgba ink = back.r + back.g + back.b > 500 ? rgba(200, 30, 40) : rgba(250, 250, 250);
    c.fill_rect(b * 32, 6, 31, 24, back);
    c.fill_rect(b * 32, 27, 31, 3, shade(back, 0.6f));
    // Three to five letter blocks: with 3 each step is 7 pixels and a block 5 wide, with 5 the
    // step is 4 and a block the minimum 2.
    const int letters = 3 + static_cast<int>((h >> 4) % 3);
    for (int l = 0; l < letters; ++l)
      c.fill_rect(b * 32 + 4 + l * (23 / letters), 12, std::max(2, 23 / letters - 2), 10, ink);
  }
  return c;
}

Canvas fascia_picture(const GroundLook& look) {
  Canvas c(128, 16, look.stand_colour);
  // A lit lip along the top and a shadowed one along the bottom frame the tier front.
  c.fill_rect(0, 0, 128, 2, shade(look.stand_colour, 1.3f));
  c.fill_rect(0, 14, 128, 2, shade(look.stand_colour, 0.6f));
  c.fill_rect(8, 4, 48, 8, shade(look.seats, 0.8f));
  // The right-hand panel is white, with five small blocks 8 pixels apart laid over it as the
  // sign's lettering.
  c.fill_rect(72, 4, 48, 8, rgba(240, 240, 236));
  for (int l = 0; l < 5; ++l) c.fill_rect(78 + l * 8, 6, 5, 4, shade(look.seats, 0.7f));
  return c;
}

Canvas wall_picture(const GroundLook& look) {
  // Joints fall at rows 15, 31, 47 and 63 and columns 0 and 32, so the pattern lines up when the
  // 64-pixel tile repeats.
  Canvas c = noise(64, 64, shade(look.stand_colour, 0.92f), 0.08f, 17);
  for (int y = 15; y < 64; y += 16) c.fill_rect(0, y, 64, 1, shade(look.stand_colour, 0.7f));
  for (int x = 0; x < 64; x += 32) c.fill_rect(x, 0, 2, 64, shade(look.stand_colour, 0.75f));
  return c;
}

Canvas roof_picture(const GroundLook& look) {
  // A flat roof is a lighter stand colour; every other kind is a fixed grey.
  const Rgba base = look.roof == ROOF_FLAT ? shade(look.stand_colour, 1.05f) : rgba(196, 200, 206);
  Canvas c(64, 64, base);
  for (int x = 0; x < 64; x += 8) c.fill_rect(x, 0, 2, 64, shade(base, 0.78f));
  for (int y = 0; y < 64; y += 32) c.fill_rect(0, y, 64, 1, shade(base, 0.7f));
  return c;
}

Canvas apron_picture() {
  // Joints every 32 pixels in both directions, one in the middle of each tile.
  Canvas c = noise(64, 64, rgba(150, 146, 136), 0.1f, 91);
  c.fill_rect(0, 31, 64, 1, rgba(120, 116, 108));
  c.fill_rect(31, 0, 1, 64, rgba(120, 116, 108));
  return c;
}

Canvas land_picture(const GroundLook& look) {
  // Lit only by the sky (its surface looks away from the sun), so drawn bright.
  switch (look.backdrop) {
  // Ripples lie where x + 2y, bent by a sine of x, falls in the first 5 of every 24; since the
  // sine only goes negative past x 31, the sum never drops below zero.
  case BACKDROP_DUNES: {
    Canvas c(128, 128, rgba(250, 222, 170));
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        if ((x + y * 2 + static_cast<int>(8 * std::sin(static_cast<float>(x) * 0.1f))) % 24 < 5)
          c.set_pixel(x, y, rgba(236, 200, 150));
    return c;
  }
  case BACKDROP_SEA:
  case BACKDROP_RIVER:
  case BACKDROP_TREES:
  case BACKDROP_PALMS:
  case BACKDROP_HILLS:
  case BACKDROP_VOLCANO:
  // These seven backdrops all share the parkland picture.
  case BACKDROP_MOUNTAIN: {
    // Parkland: grass, paths and the crowns of trees.
    Canvas c = noise(128, 128, rgba(150, 200, 120), 0.15f, 23);
    c.fill_rect(0, 60, 128, 5, rgba(236, 226, 200));
    c.fill_rect(86, 0, 5, 128, rgba(236, 226, 200));
    // The hash takes only k, so every ground with these backdrops gets the same 46 trees; each
    // crown is a dark disc of radius 5 to 9 with a lighter one up and to the left.
    for (int k = 0; k < 46; ++k) {
      const uint32_t h = ground_hash(static_cast<uint32_t>(k * 37 + 5));
      const float x = static_cast<float>(h % 128), y = static_cast<float>((h >> 8) % 128);
      c.fill_circle(x, y, 5.0f + static_cast<float>((h >> 16) % 5), rgba(80, 140, 70));
      c.fill_circle(x - 1.5f, y - 1.5f, 3.0f, rgba(110, 170, 90));
    }
    return c;
  }
  default: {
    // Town: streets round blocks of roofs.
    Canvas c(128, 128, rgba(200, 198, 190));
    // A 4 by 4 grid of 32-pixel blocks; each holds four 11-pixel roofs 12 apart, and what is left
    // between them is street.
    for (int by = 0; by < 4; ++by)
      for (int bx = 0; bx < 4; ++bx) {
        const int x0 = bx * 32 + 4, y0 = by * 32 + 4;
        for (int k = 0; k < 4; ++k) {
          // bx * 4 + by * 16 + k gives each of the 64 roofs its own seed from 0 to 63, the same at
          // every ground.
          const uint32_t h = ground_hash(static_cast<uint32_t>(bx * 4 + by * 16 + k));
          static const Rgba kRoofs[4] = {rgba(220, 130, 110), rgba(180, 180, 186), rgba(230, 220, 200),
                                         rgba(150, 120, 110)};
          c.fill_rect(x0 + (k % 2) * 12, y0 + (k / 2) * 12, 11, 11, kRoofs[h % 4]);
        }
      }
    return c;
  }
  }
}

Canvas sight_screen_picture() {
  Canvas c(64, 64, rgba(248, 248, 244));
  c.frame_rect(0, 0, 64, 64, 3, rgba(60, 62, 66));
  // Faint seams at x 16, 32 and 48, inside the 3-pixel frame.
  for (int x = 16; x < 64; x += 16) c.fill_rect(x, 3, 1, 58, rgba(228, 228, 224));
  return c;
}

Canvas scoreboard_picture(const GroundLook& look) {
  Canvas c(128, 64, rgba(22, 28, 26));
  if (look.board == SCOREBOARD_CLASSIC) {
    // Painted board: names down the left, white figures in their boxes.
    c.fill_rect(0, 0, 128, 64, rgba(24, 52, 36));
    c.frame_rect(0, 0, 128, 64, 3, rgba(236, 232, 220));
    // Five rows 11 pixels apart from y 8; each has a name strip and three dark boxes 18 apart,
    // each with a white figure.
    for (int row = 0; row < 5; ++row) {
      const int y = 8 + row * 11;
      c.fill_rect(8, y, 50, 6, rgba(236, 232, 220));
      for (int box = 0; box < 3; ++box) {
        c.fill_rect(70 + box * 18, y - 1, 14, 9, rgba(12, 14, 12));
        c.fill_rect(73 + box * 18, y + 1, 8, 5, rgba(240, 240, 236));
      }
    }
  } else {
    // Lamps in a dark frame: the score in amber, the teams in white.
    c.frame_rect(0, 0, 128, 64, 3, rgba(80, 84, 92));
    // Lamps on a 4-pixel grid; y below 24 is four rows of score, two thirds lit and none from x
    // 100 on, and the rows under it light two in five.
    for (int y = 8; y < 58; y += 4)
      for (int x = 8; x < 122; x += 4) {
        const uint32_t h = ground_hash(static_cast<uint32_t>(x * 131 + y));
        const bool lit = y < 24 ? (h % 3 != 0 && x < 100) : (h % 5 < 2);
        if (lit) c.fill_rect(x, y, 2, 2, y < 24 ? rgba(250, 190, 60) : rgba(236, 236, 230));
      }
  }
  return c;
}

// Dark with slight noise.
Canvas frame_picture() { return noise(32, 32, rgba(46, 48, 54), 0.12f, 61); }

Canvas steel_picture() {
  Canvas c(32, 32, rgba(170, 172, 176));
  // Each 8-pixel band holds two diagonals from side to side that cross, so the bands stack into a
  // lattice.
  for (int k = 0; k < 32; k += 8) {
    c.line(0, static_cast<float>(k), 32, static_cast<float>(k + 8), 1.5f, rgba(120, 122, 128));
    c.line(32, static_cast<float>(k), 0, static_cast<float>(k + 8), 1.5f, rgba(120, 122, 128));
  }
  return c;
}

Canvas lamps_picture() {
  Canvas c(64, 32, rgba(70, 72, 78));
  // Four rows of nine lamps, 7 pixels apart.
  for (int y = 3; y < 30; y += 7)
    for (int x = 3; x < 62; x += 7)
      c.fill_circle(static_cast<float>(x) + 2.5f, static_cast<float>(y) + 2.5f, 2.6f, rgba(226, 228, 222));
  return c;
}

Canvas pavilion_picture(const GroundLook& look) {
  // One storey of the pavilion a tile: wall, two tall windows, a balcony rail.
  Rgba wall = rgba(236, 230, 214), window = rgba(60, 80, 90), trim = rgba(250, 250, 246);
  switch (look.pavilion) {
  case PAVILION_TWIN_TOWERS:
    wall = rgba(176, 96, 72);
    window = rgba(70, 70, 80);
    break;
  case PAVILION_CLOCK_TOWER:
    wall = rgba(236, 226, 200);
    window = rgba(40, 90, 60);
    break;
  case PAVILION_MODERN:
    wall = rgba(220, 222, 226);
    window = rgba(90, 130, 160);
    break;
  default:
    break;
  }
  Canvas c(64, 64, wall);
  // Only the twin towers get courses, every 4 rows, at 0.85 shade.
  if (look.pavilion == PAVILION_TWIN_TOWERS)
    for (int y = 2; y < 64; y += 4) c.fill_rect(0, y, 64, 1, shade(wall, 0.85f));
  // The modern pavilion has one glass band with mullions every 16 pixels instead of two framed
  // windows.
  if (look.pavilion == PAVILION_MODERN) {
    c.fill_rect(0, 10, 64, 30, window);
    for (int x = 0; x < 64; x += 16) c.fill_rect(x, 10, 2, 30, shade(wall, 0.8f));
  } else {
    for (const int x : {8, 40}) {
      c.fill_rect(x, 8, 16, 34, trim);
      c.fill_rect(x + 2, 10, 12, 30, window);
      // A glazing bar down the middle of each window.
      c.fill_rect(x + 7, 10, 2, 30, trim);
    }
  }
  // The balcony: a top rail, balusters every 4 pixels under it, then a darker plinth to the tile's
  // foot.
  c.fill_rect(0, 46, 64, 4, trim);
  for (int x = 0; x < 64; x += 4) c.fill_rect(x, 50, 1, 8, trim);
  c.fill_rect(0, 58, 64, 6, shade(wall, 0.8f));
  return c;
}

Canvas pavilion_roof_picture(const GroundLook& look) {
  Rgba roof = rgba(70, 110, 86);
  if (look.pavilion == PAVILION_TWIN_TOWERS) roof = rgba(70, 74, 82);
  if (look.pavilion == PAVILION_MODERN) roof = rgba(236, 238, 240);
  Canvas c(32, 32, roof);
  // Seams every 4 rows, so the 32-pixel tile repeats evenly.
  for (int y = 0; y < 32; y += 4) c.fill_rect(0, y, 32, 1, shade(roof, 0.8f));
  return c;
}

Canvas glass_picture() {
  Canvas c(64, 32, rgba(110, 150, 180));
  // The gradient covers the whole tile, so only it and the mullions are seen.
  c.vertical_gradient(0, 0, 64, 32, rgba(160, 196, 220), rgba(70, 100, 130));
  for (int x = 0; x < 64; x += 8) c.fill_rect(x, 0, 1, 32, rgba(60, 66, 74));
  return c;
}

Canvas foliage_picture(const GroundLook& look) {
  Canvas c(64, 64, rgba(0, 0, 0, 0));
  if (look.backdrop == BACKDROP_PALMS || look.backdrop == BACKDROP_SEA) {
    // The trunk leans from the bottom middle to (34, 16), where every frond starts.
    c.line(31, 64, 34, 16, 3, rgba(120, 90, 60));
    for (int k = 0; k < 7; ++k) {
      // Seven angles from -3 to 0 radians: k 0 ends at about (10, 26) and k 6 at (58, 28); the
      // ones between rise as far as y 14, so the fronds fan up and out.
      const float a = -3.0f + static_cast<float>(k) * 0.5f;
      c.line(34, 16, 34 + 24 * std::cos(a), 22 + 14 * std::sin(a) + 6, 3, rgba(50, 120, 50));
    }
    return c;
  }
  // Everywhere off the trunk and crown stays clear, so only the tree shows.
  c.fill_rect(29, 40, 6, 24, rgba(90, 66, 42));
  c.fill_ellipse(32, 26, 27, 24, rgba(48, 96, 46));
  c.fill_ellipse(24, 20, 14, 11, rgba(66, 118, 58));
  c.fill_ellipse(40, 30, 12, 10, rgba(58, 108, 52));
  return c;
}

namespace {

// The night sky over the floodlights: dark overhead, lit low down by the
// ground's lamps and the town round it.
constexpr Rgba kNightZenith = rgba(5, 8, 26), kNightGlow = rgba(22, 26, 50), kNightLow = rgba(40, 38, 58);

// The band of land round the ground, 64 rows from y 500 (top) to y -50.
Canvas horizon_band(const GroundLook& look, const bool night) {
  // 512 across once round; 64 down from y 500 (top) to y -50 world units,
  // so a world unit up is 64 / 550 of a pixel and the ground line is near
  // the bottom.
  constexpr int kW = 512, kH = 64;
  // Height 0 maps to row 58, 500 to about row -0.2 and -50 to about 63.8, filling the 64 rows.
  constexpr float kGround = 58.0f; // pixel row of the ground line
  const auto row = [](const float height) { return kGround - height * 64.0f / 550.0f; };
  Canvas c(kW, kH, rgba(0, 0, 0, 0));
  // By night the band is filled behind the land; by day everything above the land stays clear.
  if (night) c.vertical_gradient(0, 0, kW, kH, kNightGlow, kNightLow);
  // Far land takes more of the sky's bottom colour than near land (0.45 against 0.2), so the
  // distance looks hazier.
  const Rgba far = night ? rgba(12, 14, 26) : mix(look.backdrop_colour, look.sky_bottom, 0.45f);
  const Rgba near = night ? rgba(8, 10, 18) : mix(look.backdrop_colour, look.sky_bottom, 0.2f);
  // Rolling land all round, lower where the view is of water or desert.
  const bool flat = look.backdrop == BACKDROP_SEA || look.backdrop == BACKDROP_RIVER;
  // The outline starts and ends on the bottom edge, so the polygon closes under the hills.
  std::vector<PointF> land = {{0, static_cast<float>(kH)}};
  for (int x = 0; x <= kW; x += 4) {
    const float u = static_cast<float>(x) / kW;
    // Flat land sits at height 6; otherwise 40 plus two sines with whole cycles across the band,
    // 40 ± 48 units, meeting at the seam, with the capacity shifting the second sine's phase.
    const float hills = flat ? 6.0f
                             : 40.0f + 30.0f * std::sin(u * kTurn * 3.0f + 1.0f) +
                                   18.0f * std::sin(u * kTurn * 7.0f + look.capacity);
    land.push_back({static_cast<float>(x), row(hills)});
  }
  land.push_back({static_cast<float>(kW), static_cast<float>(kH)});
  c.fill_polygon(land, far);
  // The landmark, centred on u (0 is the far end's bearing; it wraps).
  const auto at = [&](const float u, const auto& draw) {
    for (const float shift : {0.0f, 1.0f, -1.0f}) draw((u + shift) * kW);
  };
  const Rgba windows = night ? rgba(250, 220, 140) : rgba(230, 236, 240);
  switch (look.backdrop) {
  case BACKDROP_CITY:
  case BACKDROP_TERRACES:
    // Sixty buildings: widths 8 to 21 pixels, heights 60 to 319 units in a city and 40 on
    // terraces, each a shade between far and near.
    for (int b = 0; b < 60; ++b) {
      const uint32_t h = ground_hash(static_cast<uint32_t>(b * 97 + look.capacity));
      const float x = static_cast<float>(h % kW), w = 8.0f + static_cast<float>((h >> 9) % 14);
      const float tall = look.backdrop == BACKDROP_CITY ? 60.0f + static_cast<float>((h >> 14) % 260) : 40.0f;
      c.fill_rect(static_cast<int>(x), static_cast<int>(row(tall)), static_cast<int>(w),
                  static_cast<int>(kGround - row(tall)) + 2, mix(far, near, unit(h)));
      // Window lights on a 3-pixel grid inside each building, about one in three lit by a hash of
      // the position.
      for (float y = row(tall) + 2; y < kGround - 1; y += 3)
        for (float wx = x + 2; wx < x + w - 2; wx += 3)
          if (ground_hash(static_cast<uint32_t>(wx * 7 + y * 131)) % 3 == 0)
            c.fill_rect(static_cast<int>(wx), static_cast<int>(y), 1, 1, windows);
    }
    break;
  case BACKDROP_MOUNTAIN:
    at(0.0f, [&](const float x) {
      // A long flat top between steep shoulders, a peak off one end.
      c.fill_polygon({{x - 60, row(20)},
                      {x - 34, row(360)},
                      {x + 26, row(370)},
                      {x + 40, row(300)},
                      {x + 52, row(330)},
                      {x + 76, row(20)}},
                     near);
      // Snow on the flat top by day only, drawn half see-through.
      if (!night)
        c.fill_polygon({{x - 34, row(360)}, {x + 26, row(370)}, {x + 24, row(345)}, {x - 31, row(340)}},
                       rgba(236, 238, 242, 150));
    });
    break;
  case BACKDROP_VOLCANO:
    at(0.3f, [&](const float x) {
      // A cut-off cone: 180 pixels across at its foot, 40 across the flat top at height 260.
      c.fill_polygon({{x - 90, row(10)}, {x - 20, row(260)}, {x + 20, row(260)}, {x + 90, row(10)}}, near);
    });
    break;
  case BACKDROP_SPIRES:
    at(0.0f, [&](const float x) {
      c.fill_rect(static_cast<int>(x - 30), static_cast<int>(row(120)), 60,
                  static_cast<int>(kGround - row(120)), near);
      for (const float dx : {-24.0f, 16.0f}) {
        c.fill_rect(static_cast<int>(x + dx), static_cast<int>(row(200)), 8,
                    static_cast<int>(row(120) - row(200)) + 1, near);
        c.fill_polygon({{x + dx, row(200)}, {x + dx + 4, row(330)}, {x + dx + 8, row(200)}}, near);
      }
    });
    break;
  case BACKDROP_GASHOLDER:
    // Seven uprights 13.3 pixels apart and four rings at heights 0, 76, 152 and 228.
    at(0.5f, [&](const float x) {
      for (int k = 0; k <= 6; ++k)
        c.line(x - 40 + k * 13.3f, row(0), x - 40 + k * 13.3f, row(230), 1.5f, near);
      for (int k = 0; k <= 3; ++k) c.line(x - 40, row(k * 76.0f), x + 40, row(k * 76.0f), 1.5f, near);
    });
    break;
  case BACKDROP_DOMES:
    // Five domes evenly round, from u 0.1 to 0.9, each with a thin post to height 180 beside it.
    for (int k = 0; k < 5; ++k)
      at(0.1f + 0.2f * static_cast<float>(k), [&](const float x) {
        c.fill_rect(static_cast<int>(x - 20), static_cast<int>(row(60)), 40,
                    static_cast<int>(kGround - row(60)), near);
        c.fill_ellipse(x, row(60), 16, 6, near);
        c.fill_rect(static_cast<int>(x + 24), static_cast<int>(row(180)), 3,
                    static_cast<int>(kGround - row(180)), near);
      });
    break;
  case BACKDROP_DUNES:
    for (int x = 0; x < kW; ++x) {
      const float u = static_cast<float>(x) / kW;
      // Crests from 20 to 70 units, five to a turn.
      const float top = 20.0f + 25.0f * (1.0f + std::sin(u * kTurn * 5.0f));
      c.fill_rect(x, static_cast<int>(row(top)), 1, static_cast<int>(kGround - row(top)) + 1,
                  night ? near : rgba(230, 190, 130));
    }
    break;
  case BACKDROP_SEA:
  case BACKDROP_RIVER:
    // The water runs from height 8 down to just below the ground line.
    c.fill_rect(0, static_cast<int>(row(8)), kW, static_cast<int>(kGround - row(8)) + 2,
                night ? rgba(10, 14, 30) : look.backdrop_colour);
    break;
  case BACKDROP_TREES:
  case BACKDROP_PALMS:
  case BACKDROP_HILLS:
    for (int k = 0; k < 120; ++k) {
      const uint32_t h = ground_hash(static_cast<uint32_t>(k * 61 + 3));
      const float x = static_cast<float>(h % kW), r = 2.5f + static_cast<float>((h >> 10) % 4);
      // 120 crowns, radius 2.5 to 5.5, the same seeds at every ground, sitting on the height-30
      // line.
      c.fill_circle(x, row(30) - r * 0.5f, r, near);
    }
    break;
  }
  if (night) {
    // The town's lights low along the land.
    for (int k = 0; k < 90; ++k) {
      const uint32_t h = ground_hash(static_cast<uint32_t>(k * 13 + 7));
      // Lights fall between rows 52 and 56, just over the ground line, in the same places at every
      // ground.
      c.fill_rect(static_cast<int>(h % kW), static_cast<int>(kGround - 2 - (h >> 12) % 5), 1, 1, windows);
    }
  }
  return c;
}

} // namespace

Canvas horizon_picture(const GroundLook& look, const bool night) {
  // By day the band alone is 512 by 64, clear above the land.
  if (!night) return horizon_band(look, false);
  // The dome over the upper half (row 0 overhead), the band under it.
  const Canvas band = horizon_band(look, true);
  // By night the picture is twice as tall: the sky in the upper half, the band below it, as
  // night_horizon_mesh lays v 0 to 0.5 on the dome and 0.5 to 1 on the band.
  Canvas c(band.width(), band.height() * 2);
  // The dome ends in kNightGlow, the colour the band's own night fill starts with, so the join
  // shows no step.
  c.vertical_gradient(0, 0, c.width(), band.height(), kNightZenith, kNightGlow);
  c.draw(band, 0, band.height());
  return c;
}

} // namespace mkdata
