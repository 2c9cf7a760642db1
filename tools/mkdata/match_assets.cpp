// The small models every match shares: the ball, the bat, the stumps and
// bails (as five parts, full and light detail), the boundary rope and the
// markers (cursor ring, bracket, arrow), with the three misc texture sets
// they all draw from; and the third umpire's decision board.
//
// Material ids, added to the misc texture slot the models share:
// 0 ball leather, 1 bat blade, 2 bat grip, 3 stumps, 4 bails, 5 rope,
// 6 cursor ring, 7 bracket and arrow.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/tga_writer.h"
#include "tools/mkdata/xfile_writer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace mkdata {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMaterials = 8;
enum Material { M_BALL, M_BLADE, M_GRIP, M_STUMP, M_BAIL, M_ROPE, M_CURSOR, M_MARKER };

constexpr float kBoundary = 760.0f; // the rope's radius, world units (the grounds' boundary)

std::string host(const Context& ctx, std::string game_path) {
  for (char& c : game_path)
    if (c == '\\') c = '/';
  return ctx.root + game_path;
}

int write_text(const Context& ctx, const std::string& game_path, const std::string& text) {
  return write_file(host(ctx, game_path), text.data(), text.size());
}

struct V3 {
  float x, y, z;
};
V3 operator+(const V3 a, const V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(const V3 a, const V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(const V3 a, const float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 cross(const V3 a, const V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
V3 unit(const V3 a) {
  const float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return l > 0 ? a * (1.0f / l) : a;
}

XVertex vert(const V3 p, const V3 n, const float u, const float v) {
  return {p.x, p.y, p.z, n.x, n.y, n.z, u, v};
}

// A capped prism of the given sides from a to b, sides turned by `twist`
// (radians) about the axis.
void rod(XMeshBuilder& mesh, const V3 a, const V3 b, const float radius, const int sides, const int material,
         const float twist = 0.0f) {
  const V3 axis = unit(b - a);
  const V3 helper = std::fabs(axis.y) < 0.9f ? V3{0, 1, 0} : V3{1, 0, 0};
  const V3 s = unit(cross(axis, helper)), t = cross(axis, s);
  auto round = [&](const int k) {
    const float ang = twist + 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
    return s * std::cos(ang) + t * std::sin(ang);
  };
  for (int k = 0; k < sides; ++k) {
    const V3 n0 = round(k), n1 = round(k + 1);
    const float u0 = static_cast<float>(k) / static_cast<float>(sides),
                u1 = static_cast<float>(k + 1) / static_cast<float>(sides);
    mesh.quad(vert(a + n0 * radius, n0, u0, 1), vert(a + n1 * radius, n1, u1, 1),
              vert(b + n1 * radius, n1, u1, 0), vert(b + n0 * radius, n0, u0, 0), material, false);
  }
  for (const bool top : {false, true}) {
    const V3 c = top ? b : a;
    const V3 n = top ? axis : axis * -1.0f;
    const int centre = mesh.vertex(vert(c, n, 0.5f, 0.5f));
    for (int k = 0; k < sides; ++k) {
      const V3 r0 = round(k), r1 = round(k + 1);
      mesh.triangle(centre, mesh.vertex(vert(c + r0 * radius, n, 0.5f + r0.x * 0.5f, 0.5f + r0.z * 0.5f)),
                    mesh.vertex(vert(c + r1 * radius, n, 0.5f + r1.x * 0.5f, 0.5f + r1.z * 0.5f)), material);
    }
  }
}

// The ball: a sphere about the origin, world units; u runs round the seam.
std::string ball_mesh() {
  XMeshBuilder mesh(kMaterials);
  constexpr float kRadius = 0.45f;
  constexpr int kRings = 8, kSegments = 12;
  for (int r = 0; r < kRings; ++r) {
    const float e0 = -kPi / 2 + kPi * static_cast<float>(r) / kRings,
                e1 = -kPi / 2 + kPi * static_cast<float>(r + 1) / kRings;
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments,
                  a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      auto at = [&](const float a, const float e) {
        const V3 n{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
        return vert(n * kRadius, n, a / (2 * kPi), 0.5f - e / kPi);
      };
      mesh.quad(at(a0, e0), at(a1, e0), at(a1, e1), at(a0, e1), M_BALL, false);
    }
  }
  return mesh.text();
}

// The blade's picture: the face on the rows above kBladeFaceRows (grain along
// the bat, the maker's label under the shoulder), plain wood below them for
// the edges, the back and the ends.
constexpr int kBladePicture = 32, kBladeFaceRows = 24;
// Where the plain sides sample, clear of the face rows however the picture is filtered.
constexpr float kPlainU0 = 4.0f / kBladePicture, kPlainU1 = 28.0f / kBladePicture;
constexpr float kPlainV0 = 27.0f / kBladePicture, kPlainV1 = 30.0f / kBladePicture;

// One block of the blade between lo and hi, in the bat's axes below.  Its +y
// side is the face when `face` is set, taking the face rows (u across the
// blade, v from the shoulder down); every other side takes the plain wood,
// so the grain and the label never run across an edge.  A side is left out
// where `open_top` says another block covers it.
void blade_block(XMeshBuilder& mesh, const V3 lo, const V3 hi, const bool face, const bool open_top,
                 const float shoulder, const float toe, const float half_width) {
  const auto plain = [&](const V3 a, const V3 b, const V3 c, const V3 d, const V3 n) {
    mesh.quad(vert(a, n, kPlainU0, kPlainV0), vert(b, n, kPlainU1, kPlainV0), vert(c, n, kPlainU1, kPlainV1),
              vert(d, n, kPlainU0, kPlainV1), M_BLADE, false);
  };
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  if (face) {
    const V3 n{0, 1, 0};
    const float rows = static_cast<float>(kBladeFaceRows) / kBladePicture;
    const auto at = [&](const float x, const float z) {
      return vert({x, y1, z}, n, (z + half_width) / (2 * half_width),
                  (x - shoulder) / (toe - shoulder) * rows);
    };
    mesh.quad(at(x0, z0), at(x1, z0), at(x1, z1), at(x0, z1), M_BLADE, false);
  } else if (!open_top) {
    plain({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0});
  }
  plain({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
  plain({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1});
  plain({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
  plain({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {-1, 0, 0});
  plain({x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {1, 0, 0});
}

// The bat in its own frame, capture units: the file's x runs from the top of
// the handle down the blade to the toe, its z is the way the face looks.  The
// builder's axes map (X, Y, Z) to the file's (X, -Z, Y), so here X is down the
// blade, Y is out of the face and Z across the blade.
std::string bat_mesh() {
  XMeshBuilder mesh(kMaterials);
  constexpr float kHandleTop = -5.5f, kShoulder = 11.0f, kToe = 37.0f, kHalfWidth = 2.4f;
  rod(mesh, {kHandleTop, 0, 0}, {kShoulder + 1.0f, 0, 0}, 0.75f, 8, M_GRIP, kPi / 8);
  // Blade: flat face, edges about 1.6 thick, closed all round; a spine down the back.
  blade_block(mesh, {kShoulder, -1.0f, -kHalfWidth}, {kToe, 0.6f, kHalfWidth}, true, false, kShoulder, kToe,
              kHalfWidth);
  blade_block(mesh, {kShoulder + 8.0f, -1.9f, -1.0f}, {kToe - 3.0f, -1.0f, 1.0f}, false, true, kShoulder,
              kToe, kHalfWidth);
  return mesh.text();
}

// Stumps in the builder's axes with y up (the files keep their axes, so the
// stumps' height lands on the file's z), base on the ground at the origin.
// Parts in order: the two bails, then the middle, left and right stumps.
constexpr float kStumpTop = 8.45f, kBailHeight = 8.575f;
const float kBailX[2] = {-0.618f, 0.582f};
const float kStumpX[3] = {0.0f, -1.154f, 1.154f};

std::string stump_part(const int part, const bool light) {
  XMeshBuilder mesh(kMaterials);
  const int sides = light ? 4 : 8;
  if (part < 2) {
    const float x = kBailX[part];
    rod(mesh, {x - 0.62f, kBailHeight, 0}, {x + 0.62f, kBailHeight, 0}, 0.12f, sides, M_BAIL);
  } else {
    const float x = kStumpX[part - 2];
    rod(mesh, {x, 0, 0}, {x, kStumpTop, 0}, 0.2f, sides, M_STUMP);
  }
  return mesh.text();
}

// The rope: a padded cord lying on the grass round the boundary, wider than
// high and stout enough to show as an unbroken line from the far side of the
// ground (a thin cord breaks up there against the grass's depth).
std::string rope_mesh() {
  XMeshBuilder mesh(kMaterials);
  constexpr int kSegments = 160, kSides = 6;
  constexpr float kHalfWidth = 2.5f, kHalfHeight = 1.8f;
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2 * kPi * static_cast<float>(s) / kSegments,
                a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
    const float u0 = 80.0f * static_cast<float>(s) / kSegments,
                u1 = 80.0f * static_cast<float>(s + 1) / kSegments;
    for (int k = 0; k < kSides; ++k) {
      auto at = [&](const float a, const int side, const float u) {
        const float t = 2 * kPi * static_cast<float>(side) / kSides;
        const V3 out{std::sin(a), 0, std::cos(a)};
        const V3 n = unit(out * (std::cos(t) / kHalfWidth) + V3{0, 1, 0} * (std::sin(t) / kHalfHeight));
        const V3 centre = out * kBoundary + V3{0, kHalfHeight, 0};
        return vert(centre + out * (kHalfWidth * std::cos(t)) + V3{0, kHalfHeight * std::sin(t), 0}, n, u,
                    static_cast<float>(side) / kSides);
      };
      mesh.quad(at(a0, k, u0), at(a1, k, u1), at(a1, k + 1, u1), at(a0, k + 1, u0), M_ROPE, false);
    }
  }
  return mesh.text();
}

constexpr float kMarkerLift = 0.15f; // above the grass, clear of the pitch

// The cursor: a ring flat on the grass round the player.
std::string cursor_mesh() {
  XMeshBuilder mesh(kMaterials);
  mesh.ring(2.4f, 3.2f, kMarkerLift, 32, 0.15f, M_CURSOR);
  return mesh.text();
}

void flat(XMeshBuilder& mesh, const float x0, const float z0, const float x1, const float z1,
          const int material) {
  const V3 up{0, 1, 0};
  mesh.quad(vert({x0, kMarkerLift, z0}, up, 0, 1), vert({x1, kMarkerLift, z0}, up, 1, 1),
            vert({x1, kMarkerLift, z1}, up, 1, 0), vert({x0, kMarkerLift, z1}, up, 0, 0), material, false);
}

// The bracket: four corners of a square on the grass.
std::string bracket_mesh() {
  XMeshBuilder mesh(kMaterials);
  constexpr float kHalf = 4.0f, kArm = 1.6f, kBar = 0.4f;
  for (const float sx : {-1.0f, 1.0f})
    for (const float sz : {-1.0f, 1.0f}) {
      const float cx = sx * kHalf, cz = sz * kHalf;
      flat(mesh, std::fmin(cx, cx - sx * kArm), std::fmin(cz, cz - sz * kBar), std::fmax(cx, cx - sx * kArm),
           std::fmax(cz, cz - sz * kBar), M_MARKER);
      flat(mesh, std::fmin(cx, cx - sx * kBar), std::fmin(cz, cz - sz * kArm), std::fmax(cx, cx - sx * kBar),
           std::fmax(cz, cz - sz * kArm), M_MARKER);
    }
  return mesh.text();
}

// The arrow: flat on the grass, pointing along +z.
std::string arrow_mesh() {
  XMeshBuilder mesh(kMaterials);
  flat(mesh, -0.5f, -3.0f, 0.5f, 1.0f, M_MARKER);
  const V3 up{0, 1, 0};
  mesh.triangle(mesh.vertex(vert({-1.6f, kMarkerLift, 1.0f}, up, 0, 1)),
                mesh.vertex(vert({1.6f, kMarkerLift, 1.0f}, up, 1, 1)),
                mesh.vertex(vert({0.0f, kMarkerLift, 4.0f}, up, 0.5f, 0)), M_MARKER);
  return mesh.text();
}

// The misc pictures in material order; each marking set has its own stump
// livery and rope colour.
std::vector<Canvas> misc_pictures(const int marking) {
  static const Rgba kLivery[3] = {rgba(200, 30, 40), rgba(30, 70, 170), rgba(20, 120, 60)};
  static const Rgba kRope[3] = {rgba(245, 245, 240), rgba(250, 210, 40), rgba(235, 90, 40)};
  std::vector<Canvas> out;
  Canvas ball(32, 32, rgba(170, 20, 25));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; x += 3) ball.blend_pixel(x, y, rgba(120, 10, 15), 0.3f);
  ball.fill_rect(0, 15, 32, 2, rgba(235, 225, 200)); // the seam round the middle
  out.push_back(ball);
  Canvas blade(kBladePicture, kBladePicture, rgba(232, 210, 160));
  for (int x = 2; x < kBladePicture; x += 5)
    blade.fill_rect(x, 0, 1, kBladeFaceRows, rgba(215, 190, 140)); // grain along the bat
  blade.fill_rect(4, 3, 24, 5, kLivery[marking]);                  // the maker's label under the shoulder
  blade.fill_rect(0, kBladeFaceRows, kBladePicture, kBladePicture - kBladeFaceRows, rgba(222, 198, 148));
  out.push_back(blade);
  Canvas grip(32, 32, rgba(30, 30, 35));
  for (int y = 0; y < 32; y += 4) grip.fill_rect(0, y, 32, 1, rgba(70, 70, 80));
  out.push_back(grip);
  Canvas stump(32, 32, rgba(238, 228, 200));
  stump.fill_rect(0, 4, 32, 8, kLivery[marking]); // a painted band near the top
  out.push_back(stump);
  out.emplace_back(32, 32, rgba(225, 205, 160));
  Canvas rope(32, 32, kRope[marking]);
  for (int x = 0; x < 32; x += 8)
    rope.line(static_cast<float>(x), 0, static_cast<float>(x) + 8, 32, 1.5f,
              mix(kRope[marking], rgba(0, 0, 0), 0.25f)); // the lay
  out.push_back(rope);
  out.emplace_back(32, 32, rgba(250, 220, 40));
  out.emplace_back(32, 32, rgba(245, 245, 245));
  return out;
}

int write_misc_set(const Context& ctx, const int marking) {
  static const char* const kFolders[3] = {"models\\02\\", "models\\02a\\", "models\\02b\\"};
  static const char* const kSets[3] = {"tex02.tex", "tex02a.tex", "tex02b.tex"};
  static const char* const kNames[kMaterials] = {"ball", "blade", "grip",   "stump",
                                                 "bail", "rope",  "cursor", "marker"};
  const std::vector<Canvas> pictures = misc_pictures(marking);
  std::string text = "[Textures]\nNumTextures = " + std::to_string(kMaterials) + "\n";
  for (int i = 0; i < kMaterials; ++i) {
    const std::string picture = std::string(kFolders[marking]) + kNames[i] + ".tga";
    text += "Texture" + std::to_string(i + 1) + " = " + picture + "\n";
    if (write_tga(host(ctx, picture), pictures[static_cast<size_t>(i)], TGA_32) != 0) return -1;
  }
  return write_text(ctx, std::string(kFolders[marking]) + kSets[marking], text);
}

// The third umpire's decision board: a panel with two lamps, red for out on
// the left and green for not out on the right.  The match draws the panel
// with whichever lamp picture is bound, and the picture-in-picture frame
// builds it from three sets of three pictures each: the panel and both lamps
// dark; a red glow, the red lamp and the lit left half; a glow, the green
// lamp and the lit right half.  The green set's first picture is also the
// floodlights' glow, so it is a pale light that fades out to its edges.
constexpr int kBoardPicture = 64;

std::string board_mesh() {
  XMeshBuilder mesh(1);
  const V3 front{0, 0, 1};
  mesh.quad(vert({-16, 20, 0}, front, 0, 1), vert({16, 20, 0}, front, 1, 1), vert({16, 36, 0}, front, 1, 0),
            vert({-16, 36, 0}, front, 0, 0), 0, true);
  for (const float x : {-12.0f, 12.0f}) mesh.box(x - 0.6f, 0, -0.6f, x + 0.6f, 20, 0.6f, 0);
  return mesh.text();
}

// A round light: full in the middle, fading to nothing at radius r.
Canvas glow(const Rgba colour, const float r) {
  Canvas c(kBoardPicture, kBoardPicture, rgba(0, 0, 0, 0));
  const float mid = kBoardPicture / 2.0f;
  for (int y = 0; y < kBoardPicture; ++y)
    for (int x = 0; x < kBoardPicture; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - mid, dy = static_cast<float>(y) + 0.5f - mid;
      const float f = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / r);
      c.set_pixel(x, y, rgba(colour.r, colour.g, colour.b, static_cast<int>(255.0f * f * f)));
    }
  return c;
}

// A lamp in its housing, dark or lit.
Canvas lamp(const Rgba colour, const bool lit) {
  Canvas c(kBoardPicture, kBoardPicture, rgba(0, 0, 0, 0));
  c.fill_ellipse(32, 32, 30, 30, rgba(70, 72, 75));
  c.fill_ellipse(32, 32, 25, 25, lit ? colour : mix(colour, rgba(20, 20, 20), 0.8f));
  c.fill_ellipse(25, 25, 7, 7, lit ? mix(colour, rgba(255, 255, 255), 0.6f) : rgba(60, 60, 62));
  return c;
}

Canvas panel() {
  Canvas c(kBoardPicture, kBoardPicture, rgba(28, 30, 34));
  c.frame_rect(0, 0, kBoardPicture, kBoardPicture, 4, rgba(150, 150, 155));
  return c;
}

// Half the panel with its lamp lit and the light spilling round it.
Canvas lit_half(const Rgba colour) {
  Canvas c = panel();
  const Canvas light = glow(colour, 31.0f);
  for (int y = 0; y < kBoardPicture; ++y)
    for (int x = 0; x < kBoardPicture; ++x) {
      const Rgba p = light.pixel(x, y);
      c.blend_pixel(x, y, rgba(p.r, p.g, p.b), static_cast<float>(p.a) / 255.0f);
    }
  const Canvas bulb = lamp(colour, true);
  for (int y = 8; y < 56; ++y)
    for (int x = 8; x < 56; ++x) {
      const Rgba p = bulb.pixel((x - 8) * 4 / 3, (y - 8) * 4 / 3);
      if (p.a > 0) c.set_pixel(x, y, rgba(p.r, p.g, p.b));
    }
  return c;
}

int write_board_set(const Context& ctx, const std::string& folder, const std::string& set,
                    const std::vector<std::pair<std::string, Canvas>>& pictures) {
  std::string text = "[Textures]\nNumTextures = " + std::to_string(pictures.size()) + "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string picture = folder + pictures[i].first;
    text += "Texture" + std::to_string(i + 1) + " = " + picture + "\n";
    if (write_tga(host(ctx, picture), pictures[i].second, TGA_32) != 0) return -1;
  }
  return write_text(ctx, folder + set, text);
}

int write_third_umpire_board(const Context& ctx) {
  const Rgba red = rgba(235, 35, 30), green = rgba(40, 225, 70);
  if (write_text(ctx, "models\\thirdump\\thirdump.x", board_mesh()) != 0) return -1;
  if (write_board_set(
          ctx, "models\\thirdump\\UmpOff\\", "off.tex",
          {{"panel.tga", panel()}, {"redoff.tga", lamp(red, false)}, {"greenoff.tga", lamp(green, false)}}) !=
      0)
    return -1;
  if (write_board_set(ctx, "models\\thirdump\\UmpRed\\", "red.tex",
                      {{"glow.tga", glow(rgba(255, 90, 70), 32.0f)},
                       {"lamp.tga", lamp(red, true)},
                       {"half.tga", lit_half(red)}}) != 0)
    return -1;
  return write_board_set(ctx, "models\\thirdump\\UmpGreen\\", "green.tex",
                         {{"glow.tga", glow(rgba(255, 250, 225), 32.0f)},
                          {"lamp.tga", lamp(green, true)},
                          {"half.tga", lit_half(green)}});
}

} // namespace

MKDATA_WRITER(match_assets, STAGE_FILES) {
  if (write_text(ctx, "models\\ball\\ball.x", ball_mesh()) != 0) return 1;
  if (write_text(ctx, "models\\bat\\bat.x", bat_mesh()) != 0) return 1;
  for (const bool light : {false, true})
    for (int part = 0; part < 5; ++part) {
      const std::string file =
          std::string("models\\stumps\\") + (light ? "l" : "") + "stumps" + std::to_string(part + 1) + ".x";
      if (write_text(ctx, file, stump_part(part, light)) != 0) return 1;
    }
  if (write_text(ctx, "models\\rope\\rope.x", rope_mesh()) != 0) return 1;
  if (write_text(ctx, "models\\Cursor\\cursor.x", cursor_mesh()) != 0) return 1;
  if (write_text(ctx, "models\\Cursor\\bracket.x", bracket_mesh()) != 0) return 1;
  if (write_text(ctx, "models\\Cursor\\arrow.x", arrow_mesh()) != 0) return 1;
  for (int marking = 0; marking < 3; ++marking)
    if (write_misc_set(ctx, marking) != 0) return 1;
  return write_third_umpire_board(ctx) != 0 ? 1 : 0;
}

} // namespace mkdata
