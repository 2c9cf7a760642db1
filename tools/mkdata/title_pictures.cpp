// The two start-up pictures: the title (a cricket ground by day under the
// game's name) and the loading picture (the ground at dusk with "Loading"),
// both 640 x 480, drawn from shapes and a block-letter font of our own.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/tga_writer.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using mkdata::Canvas;
using mkdata::mix;
using mkdata::PointF;
using mkdata::Rgba;
using mkdata::rgba;

// Both start-up pictures are drawn at this size, and the ground's layout is in absolute pixels for
// it.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Block letters on a 5 x 9 grid: capitals use rows 0..6, small letters
// rows 2..6 with ascenders from row 0 and descenders to row 8.
struct Glyph {
  char letter;
  // Nine strings of kGlyphColumns characters each; '#' marks a lit cell.
  const char* rows[9];
};
constexpr Glyph kGlyphs[] = {
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#", ".....", "....."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####", ".....", "....."}},
    {'N', {"#...#", "##..#", "##..#", "#.#.#", "#..##", "#..##", "#...#", ".....", "....."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####.", ".....", "....."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#", ".....", "....."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####", ".....", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", ".....", "....."}},
    {'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####", ".....", "....."}},
    {'d', {"....#", "....#", ".####", "#...#", "#...#", "#...#", ".####", ".....", "....."}},
    {'i', {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###.", ".....", "....."}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", ".....", "....."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."}},
};
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 9;

// A linear search of the table; for a letter with no glyph it returns nullptr, and draw_block_text
// then leaves a blank advance.
const Glyph* find_glyph(const char letter) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.letter == letter) return &glyph;
  return nullptr;
}

// Each letter takes five columns plus a one-column gap, less the trailing gap: "WENDMOOR" at cell
// 12 is (8 * 6 - 1) * 12 = 564 pixels.
int text_width(const char* const text, const int cell) {
  const int letters = static_cast<int>(std::strlen(text));
  return letters > 0 ? (letters * (kGlyphColumns + 1) - 1) * cell : 0;
}

// Each lit cell is a bevelled block over a drop shadow.
void draw_block_text(Canvas& canvas, const char* const text, const int left, const int top, const int cell,
                     const Rgba face, const Rgba edge) {
  // Cells of 8 pixels or more leave a one-pixel gap between blocks; the shadow's offset is a third
  // of a cell.
  const int gap = cell >= 8 ? 1 : 0;
  const int shadow = cell / 3;
  // Pass 0 lays down every shadow of the text and pass 1 draws all the blocks on top, so no shadow
  // is drawn over a block.
  for (int pass = 0; pass < 2; ++pass) {
    int x = left;
    for (const char* c = text; *c != '\0'; ++c, x += (kGlyphColumns + 1) * cell) {
      const Glyph* const glyph = find_glyph(*c);
      if (glyph == nullptr) continue;
      for (int row = 0; row < kGlyphRows; ++row)
        for (int column = 0; column < kGlyphColumns; ++column) {
          if (glyph->rows[row][column] != '#') continue;
          const int bx = x + column * cell, by = top + row * cell;
          if (pass == 0) {
            canvas.fill_rect(bx + shadow, by + shadow, cell, cell, rgba(0, 0, 0, 110));
            continue;
          }
          // The edge colour fills the whole cell; the gradient inset by one pixel leaves a
          // one-pixel edge border, and the translucent white row along its top is the bevel's
          // highlight.
          canvas.fill_rect(bx, by, cell - gap, cell - gap, edge);
          canvas.vertical_gradient(bx + 1, by + 1, cell - gap - 2, cell - gap - 2, face,
                                   mix(face, edge, 0.45f));
          canvas.fill_rect(bx + 1, by + 1, cell - gap - 2, 1, rgba(255, 255, 255, 120));
        }
    }
  }
}

// A small deterministic generator for the crowd's colours.
struct Lcg {
  uint32_t state;
  // n must be above zero. The low bits of a generator of this kind repeat with short periods, so
  // the shift drops them before the modulo.
  int next(const int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

struct Palette {
  Rgba skyTop, skyHorizon;
  Rgba stand, roof;
  Rgba grassLight, grassDark;
  Rgba pitch, crease;
  // The weight mixed from near-black towards the shirt and face colours; 1 shows them in full,
  // 0.55 dims them for dusk.
  float crowdLight; // 0..1, how lit the crowd is
};

// Sky, stands with a crowd, the oval with mowing stripes, the rope, the
// pitch in perspective with its creases, and the stumps at both ends.
void draw_ground(Canvas& canvas, const Palette& palette, const uint32_t seed) {
  canvas.vertical_gradient(0, 0, kWidth, 200, palette.skyTop, palette.skyHorizon);

  // Stand roofs and terraces along the horizon.
  canvas.fill_rect(0, 150, kWidth, 20, palette.roof);
  // Small roof posts every 80 pixels, rising above the roof's edge.
  for (int x = 0; x < kWidth; x += 80) canvas.fill_rect(x + 36, 138, 8, 14, palette.roof);
  canvas.vertical_gradient(0, 170, kWidth, 70, palette.stand, mix(palette.stand, rgba(0, 0, 0), 0.35f));
  Lcg lcg{seed};
  static constexpr Rgba kShirts[] = {rgba(220, 60, 50),  rgba(240, 240, 235), rgba(60, 90, 200),
                                     rgba(240, 200, 60), rgba(60, 160, 90),   rgba(200, 120, 200)};
  // Seven rows 9 pixels apart, each spectator a 3 x 4 shirt under a 3 x 3 face; odd rows shift 3
  // pixels to stagger them.
  for (int row = 0; row < 7; ++row)
    for (int x = 2 + (row % 2) * 3; x < kWidth; x += 6) {
      const Rgba shirt = kShirts[lcg.next(6)];
      canvas.fill_rect(x, 174 + row * 9, 3, 4, mix(rgba(20, 20, 30), shirt, palette.crowdLight));
      canvas.fill_rect(x, 171 + row * 9, 3, 3,
                       mix(rgba(20, 20, 30), rgba(225, 180, 140), palette.crowdLight * 0.9f));
    }

  // The playing area: an oval seen from the stands, mown in bands.
  const float cx = 320.0f, cy = 380.0f, rx = 470.0f, ry = 150.0f;
  // The stripes are drawn on a canvas of their own so they can be trimmed to the oval before being
  // drawn over the picture.
  Canvas grass(kWidth, kHeight);
  grass.fill_ellipse(cx, cy, rx, ry, palette.grassDark);
  // Only the even bands are drawn: six slanted light strips 180 pixels apart over the dark oval.
  for (int band = 0; band < 12; ++band) {
    if (band % 2 != 0) continue;
    const float x0 = -200.0f + band * 90.0f;
    grass.fill_polygon({{x0 + 120.0f, 230.0f}, {x0 + 170.0f, 230.0f}, {x0 + 110.0f, 480.0f}, {x0, 480.0f}},
                       palette.grassLight);
  }
  // Keep the stripes inside the oval: clear what lies outside it.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Pixel centres are scaled by the radii; a sum of squares above 1 lies outside the ellipse
      // and is made transparent.
      const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
      if (nx * nx + ny * ny > 1.0f) grass.set_pixel(x, y, Rgba{0, 0, 0, 0});
    }
  // The oval's top is at cy - ry = 230, so this darker fill covers everything from there down that
  // the oval leaves bare.
  canvas.fill_rect(0, 230, kWidth, 250, mix(palette.grassDark, rgba(0, 0, 0), 0.15f));
  canvas.draw(grass, 0, 0);
  // The rope, inset 18 and 10 pixels from the oval's edge.
  canvas.ellipse(cx, cy, rx - 18.0f, ry - 10.0f, 2.0f, rgba(245, 245, 240, 200));

  // The pitch strip, narrowing towards the far end.
  canvas.fill_polygon({{300.0f, 262.0f}, {340.0f, 262.0f}, {392.0f, 480.0f}, {248.0f, 480.0f}},
                      palette.pitch);
  // The far crease is shorter and thinner than the near one at y 440, to match the strip's
  // narrowing.
  canvas.line(294.0f, 276.0f, 346.0f, 276.0f, 2.0f, palette.crease);
  canvas.line(262.0f, 440.0f, 378.0f, 440.0f, 3.0f, palette.crease);

  // Stumps and bails: far end small, near end large.
  const auto stumps = [&](const float x, const float base, const float height, const float width,
                          const float gap) {
    // Three stumps at x - gap, x and x + gap, each a pale stroke with a thinner dark stroke a
    // quarter width to the right as shading.
    for (int i = -1; i <= 1; ++i) {
      const float sx = x + i * gap;
      canvas.line(sx, base, sx, base - height, width, rgba(235, 225, 200));
      canvas.line(sx + width * 0.25f, base, sx + width * 0.25f, base - height, width * 0.3f,
                  rgba(160, 140, 110));
    }
    // The bails, one stroke across all three tops, half a stroke width above them.
    canvas.line(x - gap, base - height - width * 0.5f, x + gap, base - height - width * 0.5f, width * 0.8f,
                rgba(235, 225, 200));
  };
  // The far set stands on the far crease at y 276; the near one's base, 446, lies just below the
  // near crease.
  stumps(320.0f, 276.0f, 22.0f, 2.0f, 4.0f);
  stumps(320.0f, 446.0f, 70.0f, 5.0f, 11.0f);
}

void draw_ball(Canvas& canvas, const float cx, const float cy, const float r) {
  canvas.fill_circle(cx + r * 0.15f, cy + r * 0.2f, r, rgba(0, 0, 0, 90));
  canvas.fill_circle(cx, cy, r, rgba(170, 25, 30));
  canvas.radial_gradient(cx - r * 0.35f, cy - r * 0.35f, r * 0.9f, rgba(255, 140, 130, 150),
                         rgba(170, 25, 30, 0));
  canvas.ellipse(cx, cy, r * 0.35f, r * 0.98f, r * 0.08f, rgba(245, 235, 215));
}

int write_title(const mkdata::Context& ctx) {
  Canvas canvas(kWidth, kHeight, rgba(0, 0, 0));
  const Palette day{rgba(40, 90, 170),   rgba(170, 205, 235), rgba(120, 110, 100),
                    rgba(90, 95, 105),   rgba(112, 170, 80),  rgba(88, 145, 62),
                    rgba(205, 180, 130), rgba(250, 250, 245), 1.0f};
  // The seed only fixes the crowd's shirt colours, so the picture is the same on every run.
  draw_ground(canvas, day, 20240611u);

  const int cell = 12;
  const int left = (kWidth - text_width("WENDMOOR", cell)) / 2;
  // 7 * cell is the height of the capitals (rows 0 to 6); the band starts at 22, and the text at
  // 35 sits 13 pixels inside it at top and bottom.
  canvas.fill_rect(0, 22, kWidth, 7 * cell + 26, rgba(10, 30, 60, 120));
  draw_block_text(canvas, "WENDMOOR", left, 35, cell, rgba(255, 215, 90), rgba(150, 90, 20));
  draw_ball(canvas, 560.0f, 360.0f, 26.0f);
  return mkdata::write_tga(ctx.root + "feg/title.tga", canvas, mkdata::TGA_32);
}

int write_loading(const mkdata::Context& ctx) {
  Canvas canvas(kWidth, kHeight, rgba(0, 0, 0));
  const Palette dusk{rgba(20, 20, 60),   rgba(220, 120, 70),  rgba(60, 50, 55),
                     rgba(45, 40, 50),   rgba(70, 110, 60),   rgba(55, 90, 48),
                     rgba(150, 125, 95), rgba(230, 225, 215), 0.55f};
  draw_ground(canvas, dusk, 19990514u);

  const int cell = 9;
  const int width = text_width("Loading", cell);
  const int left = (kWidth - width) / 2;
  // The box uses all nine glyph rows because the "g" in "Loading" descends to row 8; 7 letters at
  // cell 9 give 369 pixels, so left is 135.
  canvas.fill_rect(left - 24, 40, width + 48, kGlyphRows * cell + 30, rgba(0, 0, 0, 130));
  canvas.frame_rect(left - 24, 40, width + 48, kGlyphRows * cell + 30, 2, rgba(255, 215, 90, 200));
  draw_block_text(canvas, "Loading", left, 55, cell, rgba(245, 245, 240), rgba(120, 120, 130));
  return mkdata::write_tga(ctx.root + "feg/loading.tga", canvas, mkdata::TGA_32);
}

} // namespace

MKDATA_WRITER(title_pictures, STAGE_FILES) {
  // The title is written first; if it fails, the loading picture is not written.
  if (write_title(ctx) != 0) return -1;
  return write_loading(ctx);
}
