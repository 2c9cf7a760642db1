// The twenty-two grounds: each its own bowl of stands in its own colours,
// with roofs, sight screens, a scoreboard, floodlight towers where matches
// run at night, its horizon and video screen; the sky dome and the skies;
// the pitches with their wear stages.  Texture sets (.tex) name the pictures
// in the order the models' materials use them.
#include "engine/grounds.h"
#include "engine/model_files.h"
#include "engine/textures.h"
#include "match/video_screens.h"
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/tga_writer.h"
#include "tools/mkdata/video_screens.h"
#include "tools/mkdata/xfile_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mkdata {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBoundary = 760.0f; // world units from the middle of the pitch
constexpr int kTextureSize = 64;

// What makes each ground look like itself.
struct GroundLook {
  Rgba seats;
  Rgba roof;
  Rgba wall;
  float stand_height; // world units at the back of the stands
  int sections;       // stands around the bowl, with gaps between them
  bool roofs;
  float scoreboard_angle; // radians round from the bowler's end
};

GroundLook look_of(const int code) {
  static const Rgba kSeats[] = {rgba(40, 80, 160),  rgba(200, 60, 50),  rgba(40, 130, 70), rgba(210, 170, 40),
                                rgba(120, 60, 150), rgba(30, 140, 160), rgba(150, 40, 60), rgba(90, 90, 100)};
  static const Rgba kRoofs[] = {rgba(225, 225, 230), rgba(120, 125, 135), rgba(190, 70, 50),
                                rgba(60, 90, 120)};
  const unsigned n = static_cast<unsigned>(code) * 2654435761u;
  GroundLook look;
  look.seats = kSeats[(n >> 8) % 8];
  look.roof = kRoofs[(n >> 12) % 4];
  look.wall = rgba(170 + static_cast<int>((n >> 16) % 40), 165 + static_cast<int>((n >> 18) % 30), 150);
  look.stand_height = 110.0f + static_cast<float>((n >> 20) % 5) * 25.0f;
  look.sections = 4 + static_cast<int>((n >> 4) % 5);
  look.roofs = ((n >> 24) & 1) != 0 || code == 6;
  look.scoreboard_angle = 0.6f + static_cast<float>((n >> 26) % 4) * 0.9f;
  return look;
}

// A stadium's materials: the ids of the video screen's four tiles are fixed
// per ground (the game's table); every other part takes the lowest id left,
// the boards first so that the blended part's few materials stay below the
// screens.  Ids nothing uses fill the gaps with the wall's picture.
enum Role {
  ROLE_BOARDS,
  ROLE_GRASS,
  ROLE_SEATS,
  ROLE_WALL,
  ROLE_SIGHT,
  ROLE_SCOREBOARD,
  ROLE_ROOF,
  ROLE_FRAME,
  ROLES
};
struct Materials {
  int role[ROLES];
  int screen[VIDEO_SCREEN_MATERIALS]; // tiles: top right, bottom right, top left, bottom left
  int count;
};

Materials materials_of(const int code) {
  Materials m{};
  std::set<int> taken;
  for (int k = 0; k < VIDEO_SCREEN_MATERIALS; ++k) {
    m.screen[k] = video_screen_material(code, k);
    taken.insert(m.screen[k]);
  }
  int next = 0;
  for (int& id : m.role) {
    while (taken.count(next) != 0) ++next;
    id = next++;
  }
  m.count = std::max(next, *taken.rbegin() + 1);
  return m;
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string host(const Context& ctx, const std::string& game_path) {
  std::string out = ctx.root + game_path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

int write_text(const Context& ctx, const std::string& game_path, const std::string& text) {
  return write_file(host(ctx, game_path), text.data(), text.size());
}

// A texture set of the named pictures, each written as a TGA beside it.
int write_set(const Context& ctx, const std::string& tex_path,
              const std::vector<std::pair<std::string, Canvas>>& pictures) {
  std::string text = "[Textures]\nNumTextures = " + std::to_string(pictures.size()) + "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    text += "Texture" + std::to_string(i + 1) + " = " + pictures[i].first + "\n";
    if (write_tga(host(ctx, pictures[i].first), pictures[i].second, TGA_32) != 0) return -1;
  }
  return write_text(ctx, tex_path, text);
}

Canvas solid(const Rgba colour) { return Canvas(kTextureSize, kTextureSize, colour); }

Canvas grass(const int code) {
  Canvas c(kTextureSize, kTextureSize, rgba(70, 135, 55));
  const int shade = 8 + code % 5;
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) {
      const int stripe = (x / 32) % 2 == 0 ? shade : -shade;
      const int speck =
          static_cast<int>((static_cast<unsigned>(x * 73 + y * 151 + code * 29) * 2654435761u >> 28)) - 8;
      c.set_pixel(x, y, rgba(64 + stripe + speck / 2, 132 + stripe + speck, 50 + stripe / 2));
    }
  return c;
}

Canvas seats(const GroundLook& look) {
  Canvas c(kTextureSize, kTextureSize, look.seats);
  for (int row = 0; row < kTextureSize; row += 8)
    c.fill_rect(0, row + 6, kTextureSize, 2, mix(look.seats, rgba(0, 0, 0), 0.45f));
  // A crowd: dots of shirts.
  for (int y = 1; y < kTextureSize; y += 8)
    for (int x = 2; x < kTextureSize; x += 5) {
      const unsigned h = static_cast<unsigned>(x * 31 + y * 17) * 2246822519u;
      if ((h >> 29) < 5)
        c.fill_rect(x, y + 1, 3, 4,
                    rgba(static_cast<int>(h >> 24), static_cast<int>((h >> 16) & 255),
                         static_cast<int>((h >> 8) & 255)));
    }
  return c;
}

Canvas sight_screen() {
  Canvas c(kTextureSize, kTextureSize, rgba(245, 245, 240));
  c.frame_rect(0, 0, kTextureSize, kTextureSize, 3, rgba(120, 120, 120));
  return c;
}

Canvas scoreboard(const GroundLook& look) {
  Canvas c(kTextureSize, kTextureSize, rgba(25, 30, 30));
  c.frame_rect(0, 0, kTextureSize, kTextureSize, 4, look.roof);
  for (int row = 10; row < 56; row += 12) c.fill_rect(10, row, 44, 6, rgba(240, 200, 60));
  return c;
}

Canvas banner(const GroundLook& look) {
  // Advertising boards round the rope: see-through between the boards.
  Canvas c(kTextureSize, kTextureSize, rgba(0, 0, 0, 0));
  c.fill_rect(0, 16, kTextureSize, 32, rgba(250, 250, 250, 230));
  c.fill_rect(4, 22, 26, 20, look.seats);
  c.fill_rect(34, 22, 26, 20, look.roof);
  return c;
}

// One stand of a ground's bowl: an arc of seats raked up from a low front
// wall, closed by a back wall, under a roof on some.
struct Stand {
  float from, to;     // radians round from the bowler's end
  float inner, outer; // world units from the middle
  float height;       // at the back
  bool roof;
};
constexpr int kStandSegments = 6;
constexpr float kFrontWall = 12.0f;

std::vector<Stand> stands_of(const int code, const GroundLook& look) {
  std::vector<Stand> stands;
  const float gap = 0.18f;
  const float span = 2.0f * kPi / static_cast<float>(look.sections);
  for (int s = 0; s < look.sections; ++s) {
    const float from = s * span + gap / 2 + 0.3f * static_cast<float>(code % 3);
    const float inner = kBoundary + 90.0f;
    stands.push_back({from, from + span - gap, inner, inner + look.stand_height * 1.4f, look.stand_height,
                      look.roofs && s % 2 == 0});
  }
  return stands;
}

// An upright or raked face, as four corners in order round its edge.
struct Face {
  XVertex a, b, c, d;
};

// The flat faces of a ground's bowl that stand up from the grass: the sight
// screens behind both ends and the scoreboard facing the middle.
std::vector<Face> bowl_faces(const GroundLook& look) {
  std::vector<Face> faces;
  for (const float end : {-1.0f, 1.0f}) {
    const float z = end * (kBoundary + 20.0f);
    faces.push_back({{-60, 0, z, 0, 0, -end, 0, 1},
                     {60, 0, z, 0, 0, -end, 1, 1},
                     {60, 70, z, 0, 0, -end, 1, 0},
                     {-60, 70, z, 0, 0, -end, 0, 0}});
  }
  const float a = look.scoreboard_angle, r = kBoundary + 60.0f;
  const float cx = r * std::sin(a), cz = r * std::cos(a);
  const float tx = std::cos(a) * 55.0f, tz = -std::sin(a) * 55.0f;
  const float nx = -std::sin(a), nz = -std::cos(a);
  faces.push_back({{cx - tx, 30, cz - tz, nx, 0, nz, 0, 1},
                   {cx + tx, 30, cz + tz, nx, 0, nz, 1, 1},
                   {cx + tx, 110, cz + tz, nx, 0, nz, 1, 0},
                   {cx - tx, 110, cz - tz, nx, 0, nz, 0, 0}});
  return faces;
}

// The stadium's big screen on two posts in front of the stands, facing the
// middle: a frame behind four picture tiles, two across and two down.
constexpr float kScreenTileWidth = 56.0f, kScreenTileHeight = 38.0f, kScreenTop = 126.0f;
constexpr float kScreenRadius = kBoundary + 68.0f;

struct ScreenShape {
  Face tiles[VIDEO_SCREEN_MATERIALS]; // in the materials' tile order
  Face frame;
  Face posts[2];
};

ScreenShape screen_shape(const GroundLook& look) {
  const float a = look.scoreboard_angle - 1.35f;
  const float sn = std::sin(a), cs = std::cos(a);
  const float nx = -sn, nz = -cs; // towards the middle
  // A point `along` the screen from its centre, at height y, `out` behind
  // the face.  The game shows +x on the left looking down +z, so along (and
  // u) grows to the right as the picture is seen from the middle.
  const auto at = [&](const float along, const float y, const float out, const float u, const float v) {
    const float r = kScreenRadius + out;
    return XVertex{r * sn - cs * along, y, r * cs + sn * along, nx, 0, nz, u, v};
  };
  const auto face = [&](const float x0, const float x1, const float y0, const float y1, const float out) {
    return Face{at(x0, y0, out, 0, 1), at(x1, y0, out, 1, 1), at(x1, y1, out, 1, 0), at(x0, y1, out, 0, 0)};
  };
  ScreenShape shape;
  const float w = kScreenTileWidth, h = kScreenTileHeight, top = kScreenTop;
  shape.tiles[0] = face(0, w, top - h, top, 0);
  shape.tiles[1] = face(0, w, top - 2 * h, top - h, 0);
  shape.tiles[2] = face(-w, 0, top - h, top, 0);
  shape.tiles[3] = face(-w, 0, top - 2 * h, top - h, 0);
  shape.frame = face(-w - 4, w + 4, top - 2 * h - 4, top + 4, 1.0f);
  shape.posts[0] = face(-w * 0.6f - 3, -w * 0.6f + 3, 0, top - 2 * h, 1.5f);
  shape.posts[1] = face(w * 0.6f - 3, w * 0.6f + 3, 0, top - 2 * h, 1.5f);
  return shape;
}

// The ground's bowl: grass, stands, roofs, sight screens, the scoreboard and
// the big screen, on the ground's materials.
std::string bowl(const int code, const GroundLook& look) {
  const Materials m = materials_of(code);
  XMeshBuilder mesh(m.count);
  const int grass = m.role[ROLE_GRASS];
  mesh.ring(0.0f, kBoundary + 90.0f, 0.0f, 48, 1.0f / 120.0f, grass);
  // The land round the ground, out to the horizon.
  mesh.ring(kBoundary + 90.0f, 3600.0f, -1.0f, 48, 1.0f / 120.0f, grass);
  for (const Stand& s : stands_of(code, look)) {
    const int seats = m.role[ROLE_SEATS], wall = m.role[ROLE_WALL];
    mesh.wall(s.inner, s.outer, kFrontWall, s.height, s.from, s.to, kStandSegments, 6.0f, seats, true);
    mesh.wall(s.inner, s.inner, 0.0f, kFrontWall, s.from, s.to, kStandSegments, 6.0f, wall, true);
    mesh.wall(s.outer, s.outer, 0.0f, s.height, s.from, s.to, kStandSegments, 3.0f, wall, true);
    if (s.roof)
      mesh.wall(s.outer + 10.0f, s.inner + 40.0f, s.height + 25.0f, s.height + 45.0f, s.from, s.to,
                kStandSegments, 2.0f, m.role[ROLE_ROOF], true);
  }
  const std::vector<Face> faces = bowl_faces(look);
  for (size_t f = 0; f < faces.size(); ++f)
    mesh.quad(faces[f].a, faces[f].b, faces[f].c, faces[f].d,
              f < 2 ? m.role[ROLE_SIGHT] : m.role[ROLE_SCOREBOARD], true);
  const ScreenShape screen = screen_shape(look);
  for (int k = 0; k < VIDEO_SCREEN_MATERIALS; ++k) {
    const Face& t = screen.tiles[k];
    mesh.quad(t.a, t.b, t.c, t.d, m.screen[k], true);
  }
  for (const Face& f : {screen.frame, screen.posts[0], screen.posts[1]})
    mesh.quad(f.a, f.b, f.c, f.d, m.role[ROLE_FRAME], true);
  return mesh.text();
}

// The ball's collision geometry (.bts), part by part as the drawn meshes are
// loaded, built from the same shapes so that the ball meets what is drawn.
// Vertices are stored in the files' axes: a world point (x, y, z) as (x, -z, y).
class BtsBuilder {
public:
  uint16_t vertex(const float x, const float y, const float z) {
    m_part.vertices.emplace_back(x, -z, y, 1.0f);
    return static_cast<uint16_t>(m_part.vertices.size() - 1);
  }
  // A band between two circles over an arc, as one strip.
  void wall(const float r0, const float r1, const float y0, const float y1, const float from, const float to,
            const int segments) {
    BtsStripData strip;
    for (int s = 0; s <= segments; ++s) {
      const float a = from + (to - from) * static_cast<float>(s) / static_cast<float>(segments);
      strip.indices.push_back(vertex(r0 * std::sin(a), y0, r0 * std::cos(a)));
      strip.indices.push_back(vertex(r1 * std::sin(a), y1, r1 * std::cos(a)));
    }
    m_part.strips.push_back(std::move(strip));
  }
  void face(const Face& f) {
    BtsStripData strip;
    for (const XVertex* v : {&f.a, &f.b, &f.d, &f.c}) strip.indices.push_back(vertex(v->x, v->y, v->z));
    m_part.strips.push_back(std::move(strip));
  }
  void box(const float x0, const float y0, const float z0, const float x1, const float y1, const float z1) {
    const float xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
    BtsStripData sides, top;
    for (int k = 0; k <= 4; ++k) {
      sides.indices.push_back(vertex(xs[k % 4], y0, zs[k % 4]));
      sides.indices.push_back(vertex(xs[k % 4], y1, zs[k % 4]));
    }
    for (const int k : {0, 1, 3, 2}) top.indices.push_back(vertex(xs[k], y1, zs[k]));
    m_part.strips.push_back(std::move(sides));
    m_part.strips.push_back(std::move(top));
  }
  BtsPartData take() {
    BtsPartData part = std::move(m_part);
    m_part = {};
    return part;
  }

private:
  BtsPartData m_part;
};

BtsPartData bowl_geometry(const int code, const GroundLook& look) {
  BtsBuilder part;
  for (const Stand& s : stands_of(code, look)) {
    part.wall(s.inner, s.inner, 0.0f, kFrontWall, s.from, s.to, kStandSegments);
    part.wall(s.inner, s.outer, kFrontWall, s.height, s.from, s.to, kStandSegments);
    part.wall(s.outer, s.outer, 0.0f, s.height, s.from, s.to, kStandSegments);
    if (s.roof)
      part.wall(s.outer + 10.0f, s.inner + 40.0f, s.height + 25.0f, s.height + 45.0f, s.from, s.to,
                kStandSegments);
  }
  for (const Face& f : bowl_faces(look)) part.face(f);
  // The screen's tiles stand a unit in front of its frame, as drawn.
  const ScreenShape screen = screen_shape(look);
  for (const Face& tile : screen.tiles) part.face(tile);
  part.face(screen.frame);
  return part.take();
}

constexpr float kBoardsRadius = kBoundary + 30.0f, kBoardsHeight = 14.0f;
constexpr int kBoardsSegments = 64;

BtsPartData boards_geometry() {
  BtsBuilder part;
  part.wall(kBoardsRadius, kBoardsRadius, 0.0f, kBoardsHeight, 0.0f, 2.0f * kPi, kBoardsSegments);
  return part.take();
}

// Sharjah's tower behind the boards.
constexpr float kTower[6] = {-40, 0, kBoundary + 200, 40, 320, kBoundary + 260};

// Boards round the rope, drawn blended: the stadium's second part, on the
// ground's boards material.
std::string boards(const int code) {
  const int id = materials_of(code).role[ROLE_BOARDS];
  XMeshBuilder mesh(id + 1);
  mesh.wall(kBoardsRadius, kBoardsRadius, 0.0f, kBoardsHeight, 0.0f, 2.0f * kPi, kBoardsSegments, 40.0f, id,
            true);
  return mesh.text();
}

std::string horizon_mesh() {
  XMeshBuilder mesh(1);
  mesh.wall(3600.0f, 3600.0f, -50.0f, 500.0f, 0.0f, 2.0f * kPi, 32, 8.0f, 0, true);
  return mesh.text();
}

Canvas horizon_picture(const int code, const bool night) {
  Canvas c(128, 64, rgba(0, 0, 0, 0));
  const Rgba far = night ? rgba(20, 25, 40) : rgba(95 + code * 2, 115, 120);
  std::vector<PointF> hills = {{0, 64}};
  for (int x = 0; x <= 128; x += 8) {
    const float h = 40.0f - 10.0f * std::sin(static_cast<float>(x + code * 11) * 0.11f) -
                    6.0f * std::sin(static_cast<float>(x * 3 + code) * 0.07f);
    hills.push_back({static_cast<float>(x), h});
  }
  hills.push_back({128, 64});
  c.fill_polygon(hills, far);
  return c;
}

// A flat screen on a post, facing the middle.
std::string video_mesh(const int code) {
  XMeshBuilder mesh(1);
  const float a = look_of(code).scoreboard_angle + kPi, r = kBoundary + 80.0f;
  const float cx = r * std::sin(a), cz = r * std::cos(a);
  const float tx = std::cos(a) * 50.0f, tz = -std::sin(a) * 50.0f;
  const float nx = -std::sin(a), nz = -std::cos(a);
  mesh.quad({cx - tx, 60, cz - tz, nx, 0, nz, 0, 1}, {cx + tx, 60, cz + tz, nx, 0, nz, 1, 1},
            {cx + tx, 120, cz + tz, nx, 0, nz, 1, 0}, {cx - tx, 120, cz - tz, nx, 0, nz, 0, 0}, 0, true);
  return mesh.text();
}

// Four floodlight towers on the diagonals, their lamp banks facing in.
std::string towers() {
  XMeshBuilder mesh(1);
  for (int t = 0; t < 4; ++t) {
    const float a = kPi / 4 + static_cast<float>(t) * kPi / 2, r = kBoundary + 260.0f;
    const float x = r * std::sin(a), z = r * std::cos(a);
    mesh.box(x - 6, 0, z - 6, x + 6, 380, z + 6, 0);
    mesh.box(x - 30, 380, z - 30, x + 30, 430, z + 30, 0);
  }
  return mesh.text();
}

// The stadium's texture set: one picture per material id, in id order.
int write_stadium_set(const Context& ctx, const int code, const GroundLook& look, const std::string& tex_path,
                      const std::string& pics) {
  const Materials m = materials_of(code);
  std::vector<std::pair<std::string, Canvas>> role_pictures = {
      {pics + "boards.tga", banner(look)},   {pics + "grass.tga", grass(code)},
      {pics + "seats.tga", seats(look)},     {pics + "wall.tga", solid(look.wall)},
      {pics + "screen.tga", sight_screen()}, {pics + "board.tga", scoreboard(look)},
      {pics + "roof.tga", solid(look.roof)}, {pics + "frame.tga", solid(rgba(38, 40, 46))}};
  std::vector<std::string> names(static_cast<size_t>(m.count), pics + "wall.tga");
  for (int r = 0; r < ROLES; ++r) {
    names[static_cast<size_t>(m.role[r])] = role_pictures[static_cast<size_t>(r)].first;
    if (write_tga(host(ctx, role_pictures[static_cast<size_t>(r)].first),
                  role_pictures[static_cast<size_t>(r)].second, TGA_32) != 0)
      return -1;
  }
  for (int k = 0; k < VIDEO_SCREEN_MATERIALS; ++k) {
    // Ground 7 names one material for two tiles: its first tile's picture holds.
    const std::string name = pics + "bigscreen" + std::to_string(k) + ".tga";
    if (names[static_cast<size_t>(m.screen[k])].find("bigscreen") != std::string::npos) continue;
    names[static_cast<size_t>(m.screen[k])] = name;
    if (write_tga(host(ctx, name), ground_screen_tile(code, k, look.seats, look.roof), TGA_32) != 0)
      return -1;
  }
  std::string text = "[Textures]\nNumTextures = " + std::to_string(names.size()) + "\n";
  for (size_t i = 0; i < names.size(); ++i)
    text += "Texture" + std::to_string(i + 1) + " = " + names[i] + "\n";
  if (text.size() > static_cast<size_t>(TEXTURE_SET_FILE_MAX)) {
    std::fprintf(stderr, "mkdata: %s is too long for the game's texture sets\n", tex_path.c_str());
    return -1;
  }
  return write_text(ctx, tex_path, text);
}

int write_ground(const Context& ctx, const GroundInfo& ground) {
  const GroundLook look = look_of(ground.code);
  const std::string dir = std::string("models\\stadiums\\") + ground.folder + "\\";
  const std::string low = lower(ground.folder);
  const std::string main_name = ground.code == 21 ? "sharjah_shape2.x" : low + ".x";
  // The collision parts follow the stadium model's parts: the bowl, then
  // the boards (and Sharjah's tower).
  std::vector<BtsPartData> geometry = {bowl_geometry(ground.code, look), boards_geometry()};
  if (write_text(ctx, dir + main_name, bowl(ground.code, look)) != 0) return -1;
  if (ground.code == 21) {
    if (write_text(ctx, dir + "sharjah_shape1.x", boards(ground.code)) != 0) return -1;
    const int roof = materials_of(ground.code).role[ROLE_ROOF];
    XMeshBuilder tower(roof + 1);
    tower.box(kTower[0], kTower[1], kTower[2], kTower[3], kTower[4], kTower[5], roof);
    if (write_text(ctx, dir + "sharjah_shape3.x", tower.text()) != 0) return -1;
    BtsBuilder part;
    part.box(kTower[0], kTower[1], kTower[2], kTower[3], kTower[4], kTower[5]);
    geometry.push_back(part.take());
  } else if (write_text(ctx, dir + low + "_alpha.x", boards(ground.code)) != 0) {
    return -1;
  }
  if (write_text(ctx, dir + low + ".bts", bts_file_bytes(geometry)) != 0) return -1;
  const std::string pics = "models\\stadiums\\" + std::string(ground.folder) + "\\";
  if (write_stadium_set(ctx, ground.code, look, dir + low + ".tex", pics) != 0) return -1;
  if (write_text(ctx, dir + "horizon.x", horizon_mesh()) != 0) return -1;
  if (write_set(ctx, dir + "horizon.tex", {{pics + "horizon.tga", horizon_picture(ground.code, false)}}) != 0)
    return -1;
  if (ground.floodlights) {
    const std::string night = ground.code == 15 || ground.code == 21 ? "night.bts" : "night.x";
    if (write_text(ctx, dir + night, horizon_mesh()) != 0) return -1;
    if (write_set(ctx, dir + "night.tex", {{pics + "night.tga", horizon_picture(ground.code, true)}}) != 0)
      return -1;
    if (write_text(ctx, dir + "lights.x", towers()) != 0) return -1;
  }
  if (ground.code != 19) {
    const std::string video = ground.code == 17 || ground.code == 12 ? "video.bts" : "video.x";
    if (write_text(ctx, dir + video, video_mesh(ground.code)) != 0) return -1;
  }
  return 0;
}

Canvas sky_picture(const int index) {
  // Top of the dome at v = 0, the horizon at v = 1.
  struct Sky {
    Rgba top, bottom;
    int clouds;
  };
  static const Sky kSkies[SKY_COUNT] = {
      {rgba(90, 130, 190), rgba(200, 215, 230), 6},   {rgba(100, 135, 185), rgba(205, 215, 225), 9},
      {rgba(110, 130, 170), rgba(210, 215, 220), 12}, {rgba(5, 8, 25), rgba(25, 35, 70), 0},
      {rgba(8, 10, 30), rgba(40, 40, 70), 2},         {rgba(120, 125, 135), rgba(185, 190, 195), 4},
      {rgba(110, 112, 120), rgba(170, 172, 178), 6},  {rgba(150, 155, 165), rgba(200, 202, 205), 3},
      {rgba(140, 145, 150), rgba(190, 192, 195), 5},  {rgba(130, 132, 138), rgba(180, 182, 185), 8},
      {rgba(40, 100, 200), rgba(160, 200, 240), 0},   {rgba(50, 110, 205), rgba(170, 205, 240), 2},
      {rgba(60, 120, 210), rgba(180, 210, 240), 4},   {rgba(60, 70, 140), rgba(250, 170, 90), 2},
      {rgba(70, 60, 130), rgba(245, 140, 80), 3},     {rgba(50, 50, 110), rgba(235, 120, 70), 4},
      {rgba(35, 35, 90), rgba(220, 100, 60), 2}};
  const Sky& sky = kSkies[index];
  Canvas c(kTextureSize, kTextureSize, sky.top);
  c.vertical_gradient(0, 0, kTextureSize, kTextureSize, sky.top, sky.bottom);
  for (int k = 0; k < sky.clouds; ++k) {
    const float x = static_cast<float>((k * 37 + index * 11) % kTextureSize);
    const float y = 20.0f + static_cast<float>((k * 23 + index * 7) % 36);
    c.fill_ellipse(x, y, 9.0f, 3.0f, rgba(250, 250, 252, 150));
  }
  return c;
}

int write_skies(const Context& ctx) {
  static const char* const kNames[SKY_COUNT] = {
      "cloudy_1", "cloudy_2", "cloudy_3", "Night_1", "Night_2",  "Grey_1",   "Grey_2",   "Ovrcst1", "Ovrcst2",
      "Ovrcst3",  "Blue_1",   "Blue_2",   "Blue_3",  "sunset_1", "sunset_2", "sunset_3", "sunset_4"};
  // A dome: rings from the horizon (v = 1) to the top (v = 0), seen from inside.
  XMeshBuilder dome(1);
  constexpr int kRings = 8, kSegments = 24;
  constexpr float kRadius = 4500.0f;
  for (int r = 0; r < kRings; ++r) {
    const float e0 = -0.1f + (kPi / 2 + 0.1f) * static_cast<float>(r) / kRings;
    const float e1 = -0.1f + (kPi / 2 + 0.1f) * static_cast<float>(r + 1) / kRings;
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2 * kPi * static_cast<float>(s) / kSegments,
                  a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
      auto at = [&](const float a, const float e, const float u) {
        const float x = std::cos(e) * std::sin(a), y = std::sin(e), z = std::cos(e) * std::cos(a);
        const float v = 1.0f - std::max(0.0f, e) / (kPi / 2);
        return XVertex{kRadius * x, kRadius * y, kRadius * z, -x, -y, -z, u, v};
      };
      const float u0 = 4.0f * static_cast<float>(s) / kSegments,
                  u1 = 4.0f * static_cast<float>(s + 1) / kSegments;
      dome.quad(at(a0, e0, u0), at(a1, e0, u1), at(a1, e1, u1), at(a0, e1, u0), 0, false);
    }
  }
  if (write_text(ctx, "models\\sky\\sky.x", dome.text()) != 0) return -1;
  for (int i = 0; i < SKY_COUNT; ++i) {
    const std::string name = kNames[i];
    if (write_set(ctx, "models\\sky\\" + name + ".tex",
                  {{"models\\sky\\" + lower(name) + ".tga", sky_picture(i)}}) != 0)
      return -1;
  }
  return 0;
}

Canvas pitch_picture(const int type, const int stage) {
  static const Rgba kBase[10] = {rgba(120, 140, 80),  rgba(110, 150, 70),  rgba(185, 170, 120),
                                 rgba(200, 185, 140), rgba(205, 180, 130), rgba(195, 175, 135),
                                 rgba(210, 190, 140), rgba(205, 185, 140), rgba(110, 120, 85),
                                 rgba(180, 165, 115)};
  Canvas c(32, 128, kBase[type]);
  // Wear: bare patches on a good length at both ends grow with the stage.
  for (int k = 0; k < stage; ++k) {
    const float y = (k % 2 == 0 ? 28.0f : 100.0f) + static_cast<float>((k * 7) % 9) - 4.0f;
    c.fill_ellipse(8.0f + static_cast<float>((k * 5) % 16), y, 3.0f + 0.2f * k, 2.0f + 0.2f * k,
                   rgba(160, 130, 90, 140));
  }
  // Creases: bowling and popping lines and the return creases.
  const Rgba white = rgba(250, 250, 250);
  for (const int y : {8, 16, 112, 120}) c.fill_rect(0, y, 32, 1, white);
  for (const int x : {6, 25}) {
    c.fill_rect(x, 4, 1, 13, white);
    c.fill_rect(x, 111, 1, 13, white);
  }
  return c;
}

int write_pitches(const Context& ctx) {
  static const char* const kNames[10] = {"damp",   "green", "normal", "hard", "dusty",
                                         "hardwi", "dry",   "drywi",  "wet",  "norm2"};
  XMeshBuilder strip(1);
  strip.quad({-18, 0.3f, -140, 0, 1, 0, 0, 1}, {18, 0.3f, -140, 0, 1, 0, 1, 1},
             {18, 0.3f, 140, 0, 1, 0, 1, 0}, {-18, 0.3f, 140, 0, 1, 0, 0, 0}, 0, false);
  for (int type = 0; type < 10; ++type) {
    const std::string name = kNames[type];
    const std::string folder = type == 9 ? "normal2" : name;
    if (write_text(ctx, "models\\pitch\\" + name + "\\pitchlo.x", strip.text()) != 0) return -1;
    for (int stage = 1; stage <= pitch_wear_stages(type); ++stage) {
      char file[64];
      std::snprintf(file, sizeof file, "%s%02d", name.c_str(), stage);
      const std::string base = "gfx\\pitch\\" + folder + "\\" + file;
      if (write_set(ctx, base + ".tex", {{base + ".tga", pitch_picture(type, stage - 1)}}) != 0) return -1;
    }
  }
  if (write_text(ctx, "models\\pitch\\practice\\pitch.x", strip.text()) != 0) return -1;
  return write_set(ctx, "gfx\\pitch\\matting.tex",
                   {{"gfx\\pitch\\matting.tga", Canvas(32, 128, rgba(60, 120, 70))}});
}

// The practice nets: a small walled field with a pavilion and trees, and a
// netted lane round the batting end (+z) of the practice strip.
// The field's materials: 0 grass, 1 wall, 2 pavilion, 3 roof, 4 trees (blended).
// The lane's, from the nets' own first slot: 0 netting, 1 poles; the poles
// are the lane model's solid part and the netting its blended one.
constexpr float kNetsWall = kBoundary + 60.0f; // outside the rope the nets load too
constexpr float kLaneHalf = 24.0f, kLaneFrom = 10.0f, kLaneTo = 155.0f, kNetHeight = 32.0f;

std::string nets_field() {
  XMeshBuilder mesh(5);
  mesh.ring(0.0f, kNetsWall, 0.0f, 48, 1.0f / 120.0f, 0);
  mesh.ring(kNetsWall, 3600.0f, -1.0f, 48, 1.0f / 120.0f, 0);
  mesh.wall(kNetsWall, kNetsWall, 0.0f, 16.0f, 0.0f, 2.0f * kPi, 48, 60.0f, 1, true);
  // The pavilion behind the bowler's run-up, facing the nets.
  mesh.box(-90, 0, -kNetsWall - 70, 90, 60, -kNetsWall - 10, 2);
  mesh.box(-100, 60, -kNetsWall - 80, 100, 70, -kNetsWall, 3);
  return mesh.text();
}

// Trees beyond the wall: crossed upright cards, see-through round the crowns.
std::string nets_trees() {
  XMeshBuilder mesh(5);
  for (int t = 0; t < 28; ++t) {
    const float a = 2.0f * kPi * static_cast<float>(t) / 28.0f + 0.07f * static_cast<float>(t % 3);
    if (std::fabs(std::sin(a)) < 0.3f && std::cos(a) < 0) continue; // the pavilion's gap
    const float r = kNetsWall + 40.0f + 15.0f * static_cast<float>(t % 4);
    const float x = r * std::sin(a), z = r * std::cos(a), w = 30.0f + 5.0f * static_cast<float>(t % 3);
    const float h = 80.0f + 12.0f * static_cast<float>(t % 5);
    for (const float turn : {0.0f, kPi / 2}) {
      const float dx = w * std::cos(a + turn), dz = -w * std::sin(a + turn);
      const float nx = -std::sin(a + turn), nz = -std::cos(a + turn);
      mesh.quad({x - dx, 0, z - dz, nx, 0, nz, 0, 1}, {x + dx, 0, z + dz, nx, 0, nz, 1, 1},
                {x + dx, h, z + dz, nx, 0, nz, 1, 0}, {x - dx, h, z - dz, nx, 0, nz, 0, 0}, 4, true);
    }
  }
  return mesh.text();
}

// The netting: both sides of the lane and across its back.
std::string nets_netting() {
  XMeshBuilder mesh(2);
  const float len = (kLaneTo - kLaneFrom) / 8.0f, across = 2.0f * kLaneHalf / 8.0f;
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kLaneHalf;
    mesh.quad({x, 0, kLaneFrom, -side, 0, 0, 0, 4}, {x, 0, kLaneTo, -side, 0, 0, len, 4},
              {x, kNetHeight, kLaneTo, -side, 0, 0, len, 0}, {x, kNetHeight, kLaneFrom, -side, 0, 0, 0, 0}, 0,
              true);
  }
  mesh.quad({-kLaneHalf, 0, kLaneTo, 0, 0, -1, 0, 4}, {kLaneHalf, 0, kLaneTo, 0, 0, -1, across, 4},
            {kLaneHalf, kNetHeight, kLaneTo, 0, 0, -1, across, 0},
            {-kLaneHalf, kNetHeight, kLaneTo, 0, 0, -1, 0, 0}, 0, true);
  return mesh.text();
}

// The poles holding the netting up, and the rails along its top.
std::string nets_frame() {
  XMeshBuilder mesh(2);
  constexpr float kPole = 0.6f;
  for (const float side : {-1.0f, 1.0f})
    for (float z = kLaneFrom; z <= kLaneTo + 0.5f; z += (kLaneTo - kLaneFrom) / 4.0f) {
      const float x = side * kLaneHalf;
      mesh.box(x - kPole, 0, z - kPole, x + kPole, kNetHeight, z + kPole, 1);
    }
  for (const float side : {-1.0f, 1.0f}) {
    const float x = side * kLaneHalf;
    mesh.box(x - 0.3f, kNetHeight - 0.6f, kLaneFrom, x + 0.3f, kNetHeight, kLaneTo, 1);
  }
  mesh.box(-kLaneHalf, kNetHeight - 0.6f, kLaneTo - 0.3f, kLaneHalf, kNetHeight, kLaneTo + 0.3f, 1);
  return mesh.text();
}

Canvas netting() {
  // Faintly tinted between the cords, so that the net still reads from afar
  // where the cords are too fine to show.
  Canvas c(kTextureSize, kTextureSize, rgba(25, 35, 30, 70));
  const Rgba cord = rgba(20, 30, 25, 255);
  for (int k = 0; k < kTextureSize; k += 8) {
    c.fill_rect(k, 0, 2, kTextureSize, cord);
    c.fill_rect(0, k, kTextureSize, 2, cord);
  }
  return c;
}

Canvas trees() {
  Canvas c(kTextureSize, kTextureSize, rgba(0, 0, 0, 0));
  c.fill_rect(29, 40, 6, 24, rgba(90, 65, 40));
  c.fill_ellipse(32, 24, 26, 22, rgba(45, 95, 45));
  c.fill_ellipse(24, 20, 12, 10, rgba(60, 115, 55));
  return c;
}

int write_nets(const Context& ctx) {
  const std::string dir = "models\\stadiums\\nets\\";
  if (write_text(ctx, dir + "new\\netsb.x", nets_field()) != 0) return -1;
  if (write_text(ctx, dir + "new\\netsb_alpha.x", nets_trees()) != 0) return -1;
  if (write_text(ctx, dir + "new\\netsa.x", nets_frame()) != 0) return -1;
  if (write_text(ctx, dir + "new\\netsa_alpha.x", nets_netting()) != 0) return -1;
  if (write_set(ctx, dir + "nets.tex",
                {{dir + "grass.tga", grass(22)},
                 {dir + "wall.tga", solid(rgba(150, 80, 60))},
                 {dir + "pavilion.tga", solid(rgba(235, 230, 215))},
                 {dir + "roof.tga", solid(rgba(70, 90, 80))},
                 {dir + "trees.tga", trees()}}) != 0)
    return -1;
  if (write_set(ctx, dir + "mesh.tex",
                {{dir + "netting.tga", netting()}, {dir + "poles.tga", solid(rgba(200, 200, 195))}}) != 0)
    return -1;
  if (write_text(ctx, dir + "horizon.x", horizon_mesh()) != 0) return -1;
  return write_set(ctx, dir + "horizon.tex", {{dir + "horizon.tga", horizon_picture(22, false)}});
}

} // namespace

MKDATA_WRITER(grounds, STAGE_FILES) {
  for (int code = 0; code < GROUND_TABLE_COUNT; ++code)
    if (write_ground(ctx, *ground_info(code)) != 0) return 1;
  Canvas screen(kTextureSize, kTextureSize, rgba(20, 30, 60));
  screen.fill_rect(8, 24, 48, 16, rgba(240, 240, 240));
  if (write_set(ctx, "models\\stadiums\\video.tex", {{"models\\stadiums\\video.tga", screen}}) != 0) return 1;
  if (write_set(ctx, "models\\stadiums\\lights.tex",
                {{"models\\stadiums\\lights.tga", solid(rgba(200, 200, 205))}}) != 0)
    return 1;
  if (write_skies(ctx) != 0 || write_pitches(ctx) != 0 || write_nets(ctx) != 0) return 1;
  return 0;
}

} // namespace mkdata
