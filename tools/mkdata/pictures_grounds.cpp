// The grounds as the front end shows them: for each of the twenty-two a view
// from the stands, drawn from a description of the ground (its sky, what
// rises behind it, its stands, roofs and lights), used for the match loading
// picture (640 x 480, feg\ls\<code>.tga, with its name and the loading bar's
// well) and for the details page's picture (320 x 160, in four pieces,
// feg\<code>_01..04.tga).  The exhibition and the nets get loading pictures
// of their own, and Sharjah a locked picture behind a padlock.
#include "tools/mkdata/art.h"
#include "tools/mkdata/ground_looks.h"
#include "tools/mkdata/tga_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace mkdata;

// The loading and details pictures draw the ground from its look, as the 3D ground is built.
using Ground = GroundLook;

// Fixed sky colours for the exhibition picture; they replace ground 0's sky further down.
constexpr Rgba kDusk = rgba(60, 50, 110), kDuskGlow = rgba(240, 150, 90);

// Everything is placed in a unit frame and scaled to the picture.
struct Frame {
  // Holds the canvas by reference, so every helper given the same Frame draws into one picture.
  Canvas& c;
  float w, h;
  // Maps a unit coordinate to pixels: on a 640-wide picture X(0.5) is 320, and on a 480-high one
  // Y(0.36) is 172.8.
  float X(const float u) const { return u * w; }
  float Y(const float v) const { return v * h; }
};

// The sky gradient reaches HORIZON + 0.05, below this line, so the stands are drawn over its lower
// end and no gap shows between them.
constexpr float HORIZON = 0.36f; // the top of the stands
constexpr float FIELD = 0.50f;   // the near edge of the stands: the field begins

// Draws five overlapping ellipses spaced 0.03 * s apart along u around the centre, with the odd
// ones raised 0.015 * s, which gives a lumpy outline; s scales both the spacing and the size.
void cloud(const Frame& f, const float u, const float v, const float s, const Rgba colour) {
  for (int i = 0; i < 5; ++i)
    f.c.fill_ellipse(f.X(u + (i - 2) * 0.03f * s), f.Y(v - (i % 2) * 0.015f * s), f.X(0.04f * s),
                     f.Y(0.035f * s), colour);
}

// Draws what rises behind the stands, chosen by g.backdrop. It must run after the sky and before
// stands(), because the roofs and pavilion are then painted over its foot. Each shape stands on
// base; at 480 rows that is Y(0.325) = 156.
void backdrop(const Frame& f, const Ground& g, const uint32_t seed) {
  Canvas& c = f.c;
  const float base = f.Y(HORIZON - 0.035f); // on the stands' roofline
  switch (g.backdrop) {
  case BACKDROP_CITY:
    // 18 blocks start at u = 0.02 and step 0.055, so the last starts at 0.955. The hash of seed +
    // i sets each block's width (0.03 to 0.05) and height (0.06 to 0.21 above base), so a given
    // seed always gives the same skyline.
    for (int i = 0; i < 18; ++i) {
      const uint32_t r = ground_hash(seed + i);
      const float x = f.X(0.02f + i * 0.055f), bw = f.X(0.03f + (r % 3) * 0.01f);
      const float top = base - f.Y(0.06f + (r % 7) * 0.025f);
      // The block colour is mixed toward the sky's lower colour by 0, 0.25 or 0.5, using the same
      // hash value as the width.
      c.fill_rect(static_cast<int>(x), static_cast<int>(top), static_cast<int>(bw),
                  static_cast<int>(base - top), mix(g.backdrop_colour, g.sky_bottom, 0.25f * (r % 3)));
      // Window strips every 0.018 of the height, inset by 0.01 at top and bottom. Each is at least
      // one pixel wide and high, so they still show on the small details picture.
      for (float wy = top + f.Y(0.01f); wy < base - f.Y(0.01f); wy += f.Y(0.018f))
        c.fill_rect(static_cast<int>(x + bw * 0.2f), static_cast<int>(wy),
                    std::max(1, static_cast<int>(bw * 0.6f)), std::max(1, static_cast<int>(f.Y(0.004f))),
                    rgba(230, 230, 210, 120));
    }
    break;
  case BACKDROP_MOUNTAIN:
    c.fill_polygon({{f.X(0.05f), base},
                    {f.X(0.22f), f.Y(0.12f)},
                    {f.X(0.7f), f.Y(0.11f)},
                    {f.X(0.86f), f.Y(0.2f)},
                    {f.X(1.0f), base}},
                   g.backdrop_colour);
    // A pale, translucent band along the top edge of the first polygon's ridge, between its two
    // high points.
    c.fill_polygon({{f.X(0.22f), f.Y(0.12f)},
                    {f.X(0.7f), f.Y(0.11f)},
                    {f.X(0.68f), f.Y(0.14f)},
                    {f.X(0.25f), f.Y(0.15f)}},
                   rgba(240, 242, 245, 160));
    break;
  case BACKDROP_HILLS:
    // Two ridges, each a 21-point sine curve closed down to base at both ends. Layer 1 is 0.05
    // taller and drawn second in full backdrop colour. Layer 0 is mixed halfway toward the sky,
    // and its phase differs by 2 and by the seed, so it shows only where it rises above layer 1.
    for (int layer = 0; layer < 2; ++layer) {
      std::vector<PointF> hill = {{0, base}};
      for (int i = 0; i <= 20; ++i) {
        const float u = i / 20.0f;
        hill.push_back(
            {f.X(u), base - f.Y(0.08f + 0.05f * layer) - f.Y(0.05f) * std::sin(u * 9 + layer * 2 + seed)});
      }
      hill.push_back({f.w, base});
      c.fill_polygon(hill, mix(g.backdrop_colour, g.sky_bottom, layer == 0 ? 0.5f : 0.0f));
    }
    break;
  case BACKDROP_VOLCANO:
    c.fill_polygon(
        {{f.X(0.15f), base}, {f.X(0.38f), f.Y(0.17f)}, {f.X(0.48f), f.Y(0.17f)}, {f.X(0.75f), base}},
        g.backdrop_colour);
    break;
  case BACKDROP_SEA:
    // A band 0.05 high of backdrop colour along base, with three white triangles standing on its
    // top edge.
    c.fill_rect(0, static_cast<int>(base - f.Y(0.05f)), static_cast<int>(f.w), static_cast<int>(f.Y(0.05f)),
                g.backdrop_colour);
    for (int i = 0; i < 3; ++i) {
      const float x = f.X(0.15f + 0.3f * i), y = base - f.Y(0.05f);
      c.fill_polygon(
          {{x, y - f.Y(0.005f)}, {x + f.X(0.03f), y - f.Y(0.05f)}, {x + f.X(0.03f), y - f.Y(0.005f)}},
          kWhite);
    }
    // Only a ground whose look has six light towers also gets eight buildings standing on the
    // band's top edge, from u = 0.55 to 0.90.
    if (g.towers == 6) {
      for (int i = 0; i < 8; ++i) {
        const float x = f.X(0.55f + i * 0.05f), top = base - f.Y(0.1f + (ground_hash(seed + i) % 5) * 0.02f);
        c.fill_rect(static_cast<int>(x), static_cast<int>(top), static_cast<int>(f.X(0.035f)),
                    static_cast<int>(base - f.Y(0.05f) - top), rgba(150, 150, 165));
      }
    }
    break;
  case BACKDROP_SPIRES:
    // Two shafts, each 0.04 wide, at u = 0.3 and 0.42, each capped by a triangle rising to 0.25
    // above base. The rect after the loop joins them with a lower block from 0.3 to 0.46.
    for (const float u : {0.3f, 0.42f}) {
      c.fill_rect(static_cast<int>(f.X(u)), static_cast<int>(base - f.Y(0.1f)), static_cast<int>(f.X(0.04f)),
                  static_cast<int>(f.Y(0.1f)), g.backdrop_colour);
      c.fill_polygon({{f.X(u), base - f.Y(0.1f)},
                      {f.X(u + 0.02f), base - f.Y(0.25f)},
                      {f.X(u + 0.04f), base - f.Y(0.1f)}},
                     g.backdrop_colour);
    }
    c.fill_rect(static_cast<int>(f.X(0.3f)), static_cast<int>(base - f.Y(0.07f)),
                static_cast<int>(f.X(0.16f)), static_cast<int>(f.Y(0.07f)), g.backdrop_colour);
    break;
  case BACKDROP_GASHOLDER: {
    // The frame spans u 0.6 to 0.82 and stands 0.17 high. It is filled with a translucent brown,
    // then crossed by 7 verticals and 4 horizontals, the lines at each end included.
    const float l = f.X(0.6f), r = f.X(0.82f), top = base - f.Y(0.17f);
    c.fill_rect(static_cast<int>(l), static_cast<int>(top), static_cast<int>(r - l),
                static_cast<int>(base - top), rgba(120, 110, 100, 120));
    for (int i = 0; i <= 6; ++i)
      c.line(l + (r - l) * i / 6, top, l + (r - l) * i / 6, base, f.X(0.004f), g.backdrop_colour);
    for (int i = 0; i <= 3; ++i)
      c.line(l, top + (base - top) * i / 3, r, top + (base - top) * i / 3, f.X(0.004f), g.backdrop_colour);
    break;
  }
  case BACKDROP_TERRACES:
    // 14 blocks each 0.07 wide, stepping 0.075, so there is a thin gap between them and the last
    // one ends at u = 1.045. Each has a pointed top 0.03 high.
    for (int i = 0; i < 14; ++i) {
      const float x = f.X(i * 0.075f), top = base - f.Y(0.07f);
      c.fill_rect(static_cast<int>(x), static_cast<int>(top), static_cast<int>(f.X(0.07f)),
                  static_cast<int>(f.Y(0.07f)), g.backdrop_colour);
      c.fill_polygon({{x, top}, {x + f.X(0.035f), top - f.Y(0.03f)}, {x + f.X(0.07f), top}},
                     rgba(90, 80, 80));
    }
    break;
  case BACKDROP_TREES:
  case BACKDROP_PALMS:
    // Both cases place 16 items stepping 0.063 from u = 0.03. Trees are single circles whose
    // height varies by the hash of seed + i. Palms all share one height and differ from trees only
    // in drawing.
    for (int i = 0; i < 16; ++i) {
      const float x = f.X(0.03f + i * 0.063f);
      if (g.backdrop == BACKDROP_TREES) {
        c.fill_circle(x, base - f.Y(0.06f + (ground_hash(seed + i) % 3) * 0.01f), f.X(0.035f),
                      g.backdrop_colour);
      } else {
        c.line(x, base, x + f.X(0.01f), base - f.Y(0.12f), f.X(0.006f), rgba(110, 80, 50));
        for (int k = 0; k < 5; ++k) {
          // With k from 0 to 4 the angles run from about -2.94 to -0.14 radians. Their sines are
          // negative, which is upward in image rows, so the five fronds fan over the top of the
          // trunk. The extra Y(0.02) droops every tip.
          const float a = -kPi + 0.2f + k * 0.7f;
          c.line(x + f.X(0.01f), base - f.Y(0.12f), x + f.X(0.01f) + f.X(0.03f) * std::cos(a),
                 base - f.Y(0.12f) + f.Y(0.04f) * std::sin(a) + f.Y(0.02f), f.X(0.005f), g.backdrop_colour);
        }
      }
    }
    break;
  case BACKDROP_DOMES:
    for (int i = 0; i < 3; ++i) {
      const float x = f.X(0.2f + 0.25f * i);
      c.fill_rect(static_cast<int>(x - f.X(0.05f)), static_cast<int>(base - f.Y(0.06f)),
                  static_cast<int>(f.X(0.1f)), static_cast<int>(f.Y(0.06f)), g.backdrop_colour);
      c.fill_ellipse(x, base - f.Y(0.06f), f.X(0.04f), f.Y(0.05f), g.backdrop_colour);
      c.fill_rect(static_cast<int>(x + f.X(0.06f)), static_cast<int>(base - f.Y(0.18f)),
                  static_cast<int>(f.X(0.012f)), static_cast<int>(f.Y(0.18f)), g.backdrop_colour);
    }
    break;
  case BACKDROP_DUNES:
    // Each dune height is Y(0.04 + 0.03 * layer) times (1 + sin), so it ranges from 0 up to twice
    // that. Layer 0 is mixed 0.4 toward the sky and drawn first, behind layer 1.
    for (int layer = 0; layer < 2; ++layer) {
      std::vector<PointF> dune = {{0, base}};
      for (int i = 0; i <= 16; ++i) {
        const float u = i / 16.0f;
        dune.push_back({f.X(u), base - f.Y(0.04f + 0.03f * layer) * (1.0f + std::sin(u * 7 + layer))});
      }
      dune.push_back({f.w, base});
      c.fill_polygon(dune, mix(g.backdrop_colour, g.sky_bottom, layer == 0 ? 0.4f : 0.0f));
    }
    break;
  case BACKDROP_RIVER:
    // A water band 0.035 high along base. The six buildings stand on its top edge, not on base.
    c.fill_rect(0, static_cast<int>(base - f.Y(0.035f)), static_cast<int>(f.w), static_cast<int>(f.Y(0.035f)),
                g.backdrop_colour);
    for (int i = 0; i < 6; ++i) {
      const float x = f.X(0.05f + i * 0.16f), top = base - f.Y(0.09f + (ground_hash(seed + i) % 4) * 0.02f);
      c.fill_rect(static_cast<int>(x), static_cast<int>(top), static_cast<int>(f.X(0.05f)),
                  static_cast<int>(base - f.Y(0.035f) - top), rgba(140, 150, 170));
    }
    break;
  }
}

// The stands across the far side: tiers of crowd, roofs, the pavilion and the lights.
void stands(const Frame& f, const Ground& g, const uint32_t seed) {
  // Order matters here. The stand block goes first, then the crowd, roof, pavilion and light
  // towers, and the boundary boards last so they overlap the crowd's bottom edge.
  Canvas& c = f.c;
  const float top = f.Y(HORIZON), bottom = f.Y(FIELD);
  // The stands' depth is split evenly into tiers. At 480 rows with 3 tiers, (240 - 172.8) / 3 =
  // 22.4 rows each. The max guards against dividing by zero when tiers is 0; the tier loop then
  // draws nothing.
  const float tierH = (bottom - top) / static_cast<float>(std::max(1, g.tiers));
  c.fill_rect(0, static_cast<int>(top), static_cast<int>(f.w), static_cast<int>(bottom - top) + 1,
              g.stand_colour);
  const Rgba shirts[6] = {rgba(230, 60, 60),  rgba(250, 250, 250), rgba(60, 90, 200),
                          rgba(250, 200, 50), rgba(40, 150, 80),   rgba(1, 1, 1)};
  // The size of one spectator, never below one pixel, so a 320-wide picture still gets dots.
  const float dot = std::max(1.0f, f.X(0.004f));
  for (int t = 0; t < g.tiers; ++t) {
    const float y0 = top + t * tierH;
    // A darker line marks the top of each tier.
    c.fill_rect(0, static_cast<int>(y0), static_cast<int>(f.w), std::max(1, static_cast<int>(f.Y(0.004f))),
                mix(g.stand_colour, kInk, 0.35f));
    // The crowd: rows of shirts, thinner towards the back.
    for (float y = y0 + f.Y(0.008f); y < y0 + tierH - dot; y += dot * 2.2f)
      for (float x = dot; x < f.w; x += dot * 2.0f) {
        // The hash is keyed on the seed and the dot's position, so the same ground always gets the
        // same crowd. About three dots in ten are skipped, leaving empty seats, and the shirt
        // colour comes from the same value mod 6.
        const uint32_t r = ground_hash(seed * 977 + static_cast<uint32_t>(x * 13 + y * 7919));
        if (r % 10 < 3) continue;
        c.fill_rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(dot), static_cast<int>(dot),
                    shirts[r % 6]);
      }
  }
  switch (g.roof) {
  case ROOF_FLAT:
    // A flat band 0.03 high above the stands' top, the stand colour mixed 0.3 toward white.
    c.fill_rect(0, static_cast<int>(top - f.Y(0.03f)), static_cast<int>(f.w), static_cast<int>(f.Y(0.03f)),
                mix(g.stand_colour, kWhite, 0.3f));
    break;
  case ROOF_CANOPIES:
    // Eight white triangles, each 0.125 wide and 0.04 high, tile the whole width along the
    // roofline.
    for (int i = 0; i < 8; ++i) {
      const float x = f.X(i * 0.125f);
      c.fill_polygon({{x, top}, {x + f.X(0.0625f), top - f.Y(0.04f)}, {x + f.X(0.125f), top}},
                     rgba(240, 240, 240));
    }
    break;
  case ROOF_BOWL:
    // The roof starts 0.02 below the top edge and dips from 0.06 above it at both sides to 0.02
    // above it at the centre.
    c.fill_polygon({{0, top + f.Y(0.02f)},
                    {0, top - f.Y(0.06f)},
                    {f.X(0.5f), top - f.Y(0.02f)},
                    {f.w, top - f.Y(0.06f)},
                    {f.w, top + f.Y(0.02f)}},
                   rgba(235, 238, 242));
    break;
  case ROOF_NONE:
    break;
  }
  const float cx = f.X(0.5f);
  switch (g.pavilion) {
  case PAVILION_TWIN_TOWERS:
    // The building spans 0.24 of the width from the stands' bottom to 0.06 above their top. It is
    // centred, so it covers the crowd behind it.
    c.fill_rect(static_cast<int>(cx - f.X(0.12f)), static_cast<int>(top - f.Y(0.06f)),
                static_cast<int>(f.X(0.24f)), static_cast<int>(bottom - top + f.Y(0.06f)),
                rgba(186, 120, 90));
    // Turrets stand at cx - 0.12 and cx + 0.09 of the width. Each is 0.03 wide, so both sit flush
    // with the building's edges at ±0.12.
    for (const float dx : {-0.12f, 0.09f}) {
      c.fill_rect(static_cast<int>(cx + f.X(dx)), static_cast<int>(top - f.Y(0.12f)),
                  static_cast<int>(f.X(0.03f)), static_cast<int>(f.Y(0.12f)), rgba(176, 110, 80));
      c.fill_polygon({{cx + f.X(dx), top - f.Y(0.12f)},
                      {cx + f.X(dx + 0.015f), top - f.Y(0.16f)},
                      {cx + f.X(dx + 0.03f), top - f.Y(0.12f)}},
                     rgba(60, 90, 80));
    }
    // Six window panes, each 0.02 wide, from cx - 0.1 and stepping 0.035.
    for (int i = 0; i < 6; ++i)
      c.fill_rect(static_cast<int>(cx - f.X(0.1f) + i * f.X(0.035f)), static_cast<int>(top - f.Y(0.035f)),
                  static_cast<int>(f.X(0.02f)), static_cast<int>(f.Y(0.03f)), rgba(250, 240, 220));
    break;
  case PAVILION_GABLES:
    c.fill_rect(static_cast<int>(cx - f.X(0.1f)), static_cast<int>(top - f.Y(0.04f)),
                static_cast<int>(f.X(0.2f)), static_cast<int>(bottom - top + f.Y(0.04f)),
                rgba(236, 230, 214));
    c.fill_polygon(
        {{cx - f.X(0.11f), top - f.Y(0.04f)}, {cx, top - f.Y(0.1f)}, {cx + f.X(0.11f), top - f.Y(0.04f)}},
        rgba(70, 120, 90));
    break;
  case PAVILION_CLOCK_TOWER:
    // This pavilion is not centred: the block sits at u 0.8 to 0.92, with a pale circle at u 0.86.
    c.fill_rect(static_cast<int>(f.X(0.8f)), static_cast<int>(top - f.Y(0.1f)), static_cast<int>(f.X(0.12f)),
                static_cast<int>(f.Y(0.13f)), rgba(50, 90, 60));
    c.fill_circle(f.X(0.86f), top - f.Y(0.06f), f.X(0.02f), rgba(240, 240, 230));
    break;
  case PAVILION_MODERN:
    // A trapezium from the field edge up to 0.08 above the stands, wider at the bottom (±0.2) than
    // at the top (±0.16), with a pale roof slab across its top.
    c.fill_polygon({{cx - f.X(0.2f), bottom},
                    {cx - f.X(0.16f), top - f.Y(0.08f)},
                    {cx + f.X(0.16f), top - f.Y(0.08f)},
                    {cx + f.X(0.2f), bottom}},
                   mix(g.stand_colour, kInk, 0.15f));
    c.fill_rect(static_cast<int>(cx - f.X(0.17f)), static_cast<int>(top - f.Y(0.1f)),
                static_cast<int>(f.X(0.34f)), static_cast<int>(f.Y(0.025f)), rgba(235, 238, 242));
    break;
  case PAVILION_NONE:
    break;
  }
  // Light towers: a mast and a bank of lamps.
  for (int i = 0; i < g.towers; ++i) {
    // Four towers sit at u = 0.08, 0.36, 0.64 and 0.92; any other count steps 0.18 from 0.05, so
    // six span 0.05 to 0.95. All masts run from the field edge up to Y(0.08).
    const float u = g.towers == 4 ? 0.08f + i * 0.28f : 0.05f + i * 0.18f;
    const float x = f.X(u), mastTop = f.Y(0.08f);
    c.line(x, bottom, x, mastTop, std::max(1.0f, f.X(0.005f)), rgba(110, 110, 120));
    // A dark housing with a lighter lamp face inset 0.004 on each side.
    c.fill_rect(static_cast<int>(x - f.X(0.022f)), static_cast<int>(mastTop - f.Y(0.035f)),
                static_cast<int>(f.X(0.044f)), static_cast<int>(f.Y(0.035f)), rgba(90, 90, 100));
    c.fill_rect(static_cast<int>(x - f.X(0.018f)), static_cast<int>(mastTop - f.Y(0.03f)),
                static_cast<int>(f.X(0.036f)), static_cast<int>(f.Y(0.025f)), rgba(255, 250, 210));
  }
  // Boards along the boundary.
  for (int i = 0; i < 16; ++i) {
    // The colours cycle red, blue, white along 16 boards, each a sixteenth of the width, 0.015
    // high, ending on the field edge.
    const Rgba board = i % 3 == 0 ? rgba(200, 40, 40) : i % 3 == 1 ? rgba(30, 70, 150) : rgba(240, 240, 240);
    c.fill_rect(static_cast<int>(f.X(i / 16.0f)), static_cast<int>(bottom - f.Y(0.015f)),
                static_cast<int>(f.X(1 / 16.0f)), static_cast<int>(f.Y(0.015f)), board);
  }
}

// The field in perspective: mowing stripes, the rope, the pitch and its stumps.
void field(const Frame& f, const Ground& g) {
  // Draws below FIELD: grass, stripes converging on a point, the rope, then the pitch and two sets
  // of stumps, the nearer ones larger.
  Canvas& c = f.c;
  const float top = f.Y(FIELD);
  // A vanishing point above the horizon; the stripes and the pitch are centred on vx.
  const float vx = f.X(0.5f), vy = f.Y(0.1f); // where the stripes meet
  c.fill_rect(0, static_cast<int>(top), static_cast<int>(f.w), static_cast<int>(f.h - top),
              rgba(66, 140, 60));
  // The 11 stripes are one unit wide with one-unit gaps, where a unit is 3 * X(0.16), 307.2 pixels
  // at 640 wide. Their bottom edges lie along the picture's foot. Their top edges are pulled
  // toward vx by t: at 480 rows t = (240 - 48) / 432 ≈ 0.44, so the stripes widen toward the
  // viewer.
  for (int i = -10; i <= 10; i += 2) {
    const float x0 = vx + (i - 0.5f) * f.X(0.16f) * 3.0f, x1 = vx + (i + 0.5f) * f.X(0.16f) * 3.0f;
    const float t = (top - vy) / (f.h - vy);
    c.fill_polygon({{vx + (x0 - vx) * t, top}, {vx + (x1 - vx) * t, top}, {x1, f.h}, {x0, f.h}},
                   rgba(84, 160, 72));
  }
  // The rope, curving round the field's near edge.
  std::vector<PointF> rope;
  // Half an ellipse from a = 0 to π. x runs from vx - 0.55w to vx + 0.55w, past both edges. y is
  // lowest at a = π/2, at 240 + 14.4 + 28.8 = 283.2 on a 480-row picture.
  for (int i = 0; i <= 24; ++i) {
    const float a = kPi * i / 24.0f;
    rope.push_back({vx - f.X(0.55f) * std::cos(a), top + f.Y(0.03f) + f.Y(0.5f) * std::sin(a) * 0.12f});
  }
  for (size_t i = 1; i < rope.size(); ++i)
    c.line(rope[i - 1].x, rope[i - 1].y, rope[i].x, rope[i].y, std::max(1.0f, f.X(0.003f)),
           rgba(245, 245, 240));
  // The pitch: a strip narrowing into the distance.
  const float far = f.Y(0.62f), near = f.Y(0.97f);
  const float farHalf = f.X(0.035f), nearHalf = f.X(0.09f);
  c.fill_polygon({{vx - farHalf, far}, {vx + farHalf, far}, {vx + nearHalf, near}, {vx - nearHalf, near}},
                 g.pitch);
  const float lineW = std::max(1.0f, f.X(0.003f));
  // The creases are wider than the pitch (1.6 and 1.5 times its half-width), each placed a little
  // inside its end.
  c.line(vx - farHalf * 1.6f, far + f.Y(0.02f), vx + farHalf * 1.6f, far + f.Y(0.02f), lineW, kWhite);
  c.line(vx - nearHalf * 1.5f, near - f.Y(0.05f), vx + nearHalf * 1.5f, near - f.Y(0.05f), lineW, kWhite);
  stumps(c, vx, far + f.Y(0.015f), f.Y(0.035f), std::max(1.0f, f.X(0.003f)), rgba(240, 230, 200));
  stumps(c, vx, near - f.Y(0.055f), f.Y(0.08f), std::max(1.0f, f.X(0.006f)), rgba(240, 230, 200));
}

// Builds a whole view in painter's order: sky, clouds, backdrop, stands, field. The same call
// serves the 640 x 480 loading picture and the 320 x 116 details picture, since every position is
// in the unit frame.
Canvas ground_view(const Ground& g, const int w, const int h, const uint32_t seed) {
  Canvas c(w, h, kWhite);
  const Frame f{c, static_cast<float>(w), static_cast<float>(h)};
  c.vertical_gradient(0, 0, w, static_cast<int>(f.Y(HORIZON + 0.05f)), g.sky_top, g.sky_bottom);
  // Cloud i sits at u = 0.15 + 0.22i plus up to 0.045 of hashed jitter, alternating between v 0.12
  // and 0.17, with scale cycling 1, 1.2, 1.4. Grounds with four or more clouds get greyer, opaque
  // ones.
  for (int i = 0; i < g.clouds; ++i)
    cloud(f, 0.15f + 0.22f * i + (ground_hash(seed + 50 + i) % 10) * 0.005f, 0.12f + 0.05f * (i % 2),
          1.0f + 0.2f * (i % 3), g.clouds >= 4 ? rgba(210, 214, 220) : rgba(250, 250, 252, 230));
  backdrop(f, g, seed);
  stands(f, g, seed);
  field(f, g);
  return c;
}

// The match loading picture: the ground, its name, and the well of the
// loading bar that the loading screen draws from (231, 112), 287 long.
Canvas loading_picture(const Ground& g, const uint32_t seed, const FontRaster& name,
                       const FontRaster& label) {
  // The steps after the view paint over its lower part and the band near the top, so they must
  // come after it.
  Canvas c = ground_view(g, 640, 480, seed);
  // Darkens from clear to mostly opaque over the bottom 100 rows, so the name drawn at rows 404 to
  // 463 stands out against the field.
  c.vertical_gradient(0, 380, 640, 100, rgba(1, 1, 1, 0), rgba(1, 1, 1, 170));
  outlined_centred(c, name, g.name, 0, 404, 640, 60, kBrightGold, kInk, 2);
  // A panel spanning x 215 to 532 holds the LOADING label and, below it, the bar's well.
  rounded_rect(c, 215, 80, 318, 52, 14, rgba(10, 46, 28, 225));
  c.line(222, 83, 526, 83, 1, rgba(222, 180, 70, 200));
  label.draw_centred(c, "LOADING", 215, 84, 318, 24, kBrightGold);
  // The well is drawn 2 pixels larger on each side than the bar: 229 + 2 = 231, and 291 - 4 = 287.
  // The gold outline sits one pixel outside the well.
  c.fill_rect(229, 110, 291, 12, rgba(1, 1, 1, 230));
  c.frame_rect(228, 109, 293, 14, 1, kGold);
  return c;
}

// The details page lays its ground picture out in four pieces: 256 x 128 and
// 256 x 32 on the left, two 64 x 64 on the right, the lower right corner
// without a piece.  Under the right half of the page's fact panel the panel
// ends 122 rows below the picture's top, so the picture is one framed
// rectangle of the whole width and DETAILS_PICTURE_ROWS rows, the rest of the
// pieces clear: it stays inside the panel's outline wherever the page puts it.
constexpr int DETAILS_PICTURE_WIDTH = 320, DETAILS_PICTURE_ROWS = 116;

// Composes the picture at the top left of a 320 x 160 canvas and outlines the top 116 rows. It
// then cuts and saves the four pieces under base with suffixes _01 to _04, and returns nonzero if
// any save reported a failure.
int save_details_pieces(const Context& ctx, const std::string& base, const Canvas& picture) {
  Canvas pieces(DETAILS_PICTURE_WIDTH, 160);
  // This assumes the picture is at most DETAILS_PICTURE_ROWS high, so the outline encloses all of
  // it.
  pieces.draw(picture, 0, 0);
  pieces.frame_rect(0, 0, DETAILS_PICTURE_WIDTH, DETAILS_PICTURE_ROWS, 2, kGold);
  int failed = 0;
  failed |= save_feg(ctx, base + "_01", cut(pieces, 0, 0, 256, 128));
  // Rows 128 to 159 lie wholly below the 116-row picture, so this piece holds only the canvas's
  // blank rows.
  failed |= save_feg(ctx, base + "_02", cut(pieces, 0, 128, 256, 32));
  failed |= save_feg(ctx, base + "_03", cut(pieces, 256, 0, 64, 64));
  // This piece covers rows 64 to 127, which includes the outline's bottom edge at row 115. Columns
  // 256 to 319 of rows 128 to 159 are never saved.
  failed |= save_feg(ctx, base + "_04", cut(pieces, 256, 64, 64, 64));
  return failed;
}

// Writes one ground's two outputs: the 640 x 480 loading picture, and the details pieces named
// after g.code. Both are drawn from the same seed, so the two pictures show the same skyline and
// crowd.
int write_ground(const Context& ctx, const Ground& g, const uint32_t seed, const FontRaster& name,
                 const FontRaster& label) {
  int failed = 0;
  // failed |= keeps any nonzero result from either write, so one failure does not stop the other
  // output from being written.
  failed |= write_tga(ctx.root + "feg/ls/" + g.code + ".tga", loading_picture(g, seed, name, label), TGA_32);
  failed |=
      save_details_pieces(ctx, g.code, ground_view(g, DETAILS_PICTURE_WIDTH, DETAILS_PICTURE_ROWS, seed));
  return failed;
}

} // namespace

MKDATA_WRITER(ground_pictures, STAGE_FILES) {
  // All three fonts are loaded before anything is drawn. If any fails, the writer returns 1
  // without writing a file.
  const FontRaster name(FACE_CONDENSED_BOLD, 44);
  const FontRaster label(FACE_SANS_BOLD, 14);
  const FontRaster locked(FACE_SANS_BOLD, 13);
  if (!name.ok() || !label.ok() || !locked.ok()) return 1;
  int failed = 0;
  // The seed for ground i is i * 31 + 7, so ground 0 gets 7 and ground 21 gets 658. The same seed
  // is used again for the locked picture.
  for (int i = 0; i < 22; ++i)
    failed |= write_ground(ctx, ground_look(i), static_cast<uint32_t>(i * 31 + 7), name, label);

  // Sharjah before it is won: its picture dimmed behind a padlock.
  {
    const Ground& g = ground_look(21);
    // This uses the same look, size and seed as ground 21's own details picture, so the locked
    // version differs only in colour and the padlock.
    Canvas view = ground_view(g, DETAILS_PICTURE_WIDTH, DETAILS_PICTURE_ROWS, 21 * 31 + 7);
    for (int y = 0; y < view.height(); ++y)
      for (int x = 0; x < view.width(); ++x) {
        const Rgba p = view.pixel(x, y);
        // Weights of 30, 59 and 11 percent, halved, plus 30, squeeze every pixel into 30 to 157
        // grey: white gives 255 / 2 + 30 = 157, black gives 30. The blue channel gets 6 more for a
        // cool tint.
        const int grey = (p.r * 30 + p.g * 59 + p.b * 11) / 100 / 2 + 30;
        view.set_pixel(x, y, rgba(grey, grey, grey + 6));
      }
    const float mid = DETAILS_PICTURE_WIDTH / 2.0f;
    view.circle(mid, 34, 14, 6, rgba(200, 200, 206));
    // The lock body spans x 138 to 182 and starts at row 34, the centre row of the circle drawn
    // above it, so it covers the circle's lower half. The dark dot at row 50 is drawn on the body.
    rounded_rect(view, static_cast<int>(mid) - 22, 34, 44, 36, 6, rgba(220, 180, 60));
    view.fill_circle(mid, 50, 5, rgba(50, 40, 20));
    // The text band is rows 80 to 99, which lies inside the 116-row outline.
    locked.draw_centred(view, "WIN SHARJAH TO PLAY HERE", 0, 80, DETAILS_PICTURE_WIDTH, 20, kWhite);
    failed |= save_details_pieces(ctx, "sha2", view);
  }
  // A single match and the nets have pictures of their own.
  {
    // A copy of ground 0 with its name, sky, backdrop and clouds overridden. The stands, field and
    // towers stay as ground 0 has them, and the shared table is left unchanged.
    Ground exhibition = ground_look(0);
    exhibition.name = "EXHIBITION MATCH";
    exhibition.sky_top = kDusk;
    exhibition.sky_bottom = kDuskGlow;
    exhibition.backdrop = BACKDROP_HILLS;
    exhibition.backdrop_colour = rgba(50, 60, 80);
    exhibition.clouds = 0;
    exhibition.code = "exhib";
    // The output path is written out literally, not built from exhibition.code.
    failed |= write_tga(ctx.root + "feg/ls/exhib.tga", loading_picture(exhibition, 901, name, label), TGA_32);
  }
  {
    // A copy of ground 8 with one tier and no towers or pavilion, so the stands are shallow and
    // plain.
    Ground nets = ground_look(8);
    nets.name = "PRACTICE NETS";
    nets.tiers = 1;
    nets.towers = 0;
    nets.pavilion = PAVILION_NONE;
    Canvas c = loading_picture(nets, 977, name, label);
    // The netting over the near pitch.
    for (int i = 0; i <= 16; ++i)
      c.line(190.0f + i * 16, 250, 160.0f + i * 20, 470, 1, rgba(230, 230, 230, 150));
    // Nine cross strands run from row 250 to row 466, 27 rows apart, between x 160 and 480.
    for (int j = 0; j <= 8; ++j)
      c.line(160, 250.0f + j * 27, 480, 250.0f + j * 27, 1, rgba(230, 230, 230, 120));
    failed |= write_tga(ctx.root + "feg/ls/practice.tga", c, TGA_32);
  }
  // Reduces whatever bits the writes combined into failed to a plain 1 or 0.
  return failed != 0 ? 1 : 0;
}
