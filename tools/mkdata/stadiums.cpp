// The grounds' stadiums, built from each ground's look.  The field is grass
// to the boundary boards; a paved walk runs between the boards and the
// stands, and the land beyond them is seen from the air.  Round the field
// stand its two ends (each as its name says: a pavilion, a hill, a
// grandstand, terracing, an open end ...), the side stands (higher and
// deeper with the crowd the ground holds, in sections with gaps between
// them at the smaller grounds, in one bowl at the big ones), the pavilion,
// the roofs of the ground's kind, the sight screens, the scoreboard, the big
// screen and, where the ground has floodlights, their towers.  Every solid
// shape goes into the drawn mesh and the ball's collision geometry at once,
// so the ball meets what is drawn.
#include "tools/mkdata/stadiums.h"

#include "engine/model_files.h"
#include "engine/textures.h"
#include "match/match_scene.h"
#include "match/video_screens.h"
#include "tools/mkdata/game_files.h"
#include "tools/mkdata/ground_looks.h"
#include "tools/mkdata/stadium_pictures.h"
#include "tools/mkdata/tga_writer.h"
#include "tools/mkdata/video_screens.h"
#include "tools/mkdata/xfile_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace mkdata {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBoundary = 760.0f;     // the rope, world units from the middle
constexpr float kBoardsRadius = 790.0f; // the advertising boards
constexpr float kBoardsHeight = 14.0f;
constexpr int kBoardsSegments = 64;
// The players' gate in the boards, from x -40 to 70 in the scenes' frame
// (world units, the pavilion point on its -z axis; +x turns to smaller
// bearings): the walk-out's fielders come in from x -15..18, and its camera
// looks in from x 30 just behind the boards.
constexpr float kGateFromX = -40.0f, kGateToX = 70.0f, kGateCameraX = 30.0f;
constexpr float kFieldEdge = 794.0f;   // the grass ends just behind the boards
constexpr float kStandFront = 850.0f;  // the front wall of the first row
constexpr float kFrontWall = 12.0f;    // its height
constexpr float kEndHalf = 0.42f;      // radians either side of an end's bearing
constexpr float kPavilionHalf = 0.30f; // and of a pavilion square of the wicket
constexpr float kLandRadius = 3600.0f; // the land runs out to the horizon
constexpr float kSightDistance = kBoundary + 20.0f;
constexpr float kSightHalfWidth = 75.0f;
constexpr float kHorizonRadius = 3600.0f; // the horizon's band all round, from its foot to its top
constexpr float kHorizonFoot = -50.0f;
constexpr float kHorizonTop = 500.0f;

// A stadium's materials: the ids of the big screen's four tiles are fixed
// per ground (the game's table); every other part takes the lowest id left,
// the blended part's boards and trees first so that its few materials stay
// below the screens.  Ids nothing uses fill the gaps with the wall's picture.
enum Role {
  ROLE_BOARDS,
  ROLE_FOLIAGE,
  ROLE_GRASS,
  ROLE_APRON,
  ROLE_LAND,
  ROLE_CROWD,
  ROLE_HILL,
  ROLE_WALL,
  ROLE_FASCIA,
  ROLE_ROOF,
  ROLE_SIGHT,
  ROLE_SCOREBOARD,
  ROLE_FRAME,
  ROLE_STEEL,
  ROLE_LAMPS,
  ROLE_PAVILION,
  ROLE_PAVILION_ROOF,
  ROLE_GLASS,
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

// The ball's collision geometry (.bts), part by part as the drawn meshes are
// loaded.  Vertices are stored in the files' axes: a world point (x, y, z) as (x, -z, y).
class BtsBuilder {
public:
  uint16_t vertex(const float x, const float y, const float z) {
    m_part.vertices.emplace_back(x, -z, y, 1.0f);
    return static_cast<uint16_t>(m_part.vertices.size() - 1);
  }
  void strip(const std::vector<XVertex>& points) {
    BtsStripData s;
    for (const XVertex& p : points) s.indices.push_back(vertex(p.x, p.y, p.z));
    m_part.strips.push_back(std::move(s));
  }
  BtsPartData take() {
    BtsPartData part = std::move(m_part);
    m_part = {};
    return part;
  }

private:
  BtsPartData m_part;
};

// Where a structure stands: on a bearing (radians round from the far end,
// +z, towards +x) at a distance from the middle.  Its own axes: s to the
// right as seen from the middle, d outwards, y up.
struct Spot {
  float a, r;
  float ox() const { return std::sin(a); }
  float oz() const { return std::cos(a); }
  float tx() const { return -std::cos(a); }
  float tz() const { return std::sin(a); }
  XVertex at(const float s, const float d, const float y, const float nx, const float ny, const float nz,
             const float u, const float v) const {
    return {(r + d) * ox() + s * tx(), y, (r + d) * oz() + s * tz(), nx, ny, nz, u, v};
  }
  // A normal given in the spot's axes (s, y, d).
  void normal(const float ns, const float ny, const float nd, float* out) const {
    out[0] = ns * tx() + nd * ox();
    out[1] = ny;
    out[2] = ns * tz() + nd * oz();
  }
};

// The drawn mesh and the collision geometry of one part, filled together.
class Shapes {
public:
  explicit Shapes(const int materials) : m_mesh(materials) {}

  // A quad of four corners in order round its edge; `solid`: the ball meets it.
  void quad(const XVertex& a, const XVertex& b, const XVertex& c, const XVertex& d, const int material,
            const bool two_sided, const bool solid = true) {
    m_mesh.quad(a, b, c, d, material, two_sided);
    if (solid) m_bts.strip({a, b, d, c});
  }
  void triangle(const XVertex& a, const XVertex& b, const XVertex& c, const int material) {
    m_mesh.triangle(m_mesh.vertex(a), m_mesh.vertex(b), m_mesh.vertex(c), material);
    m_bts.strip({a, b, c});
  }

  // A surface between two circles, from (r0, y0) to (r1, y1), over the
  // bearings from..to: it faces the middle when it rises outwards, up when
  // it is level, out when it falls.  The picture repeats u_tiles times
  // along it and v_tiles times from the (r1, y1) edge to the (r0, y0) edge.
  // Seats full of people are lit as the upright faces they show the field.
  void band(const float r0, const float y0, const float r1, const float y1, const float from, const float to,
            const int segments, const float u_tiles, const float v_tiles, const int material,
            const bool two_sided, const bool solid = true, const bool upright = false) {
    const float rise = y1 - y0, run = r1 - r0;
    const float len = std::max(1e-6f, std::sqrt(rise * rise + run * run));
    const float nr = upright ? -0.92f : -rise / len, ny = upright ? 0.39f : run / len;
    std::vector<XVertex> edge;
    for (int s = 0; s <= segments; ++s) {
      const float k = static_cast<float>(s) / static_cast<float>(segments);
      const float a = from + (to - from) * k;
      const float sa = std::sin(a), ca = std::cos(a);
      edge.push_back({r0 * sa, y0, r0 * ca, nr * sa, ny, nr * ca, u_tiles * k, v_tiles});
      edge.push_back({r1 * sa, y1, r1 * ca, nr * sa, ny, nr * ca, u_tiles * k, 0});
    }
    for (int s = 0; s < segments; ++s) {
      const size_t i = static_cast<size_t>(2 * s);
      m_mesh.quad(edge[i], edge[i + 2], edge[i + 3], edge[i + 1], material, two_sided);
    }
    if (solid) m_bts.strip(edge);
  }

  // A box in a spot's axes; `front` the material of the face towards the
  // middle, `rest` of the others; pictures repeat every `tile` world units.
  void box(const Spot& spot, const float s0, const float s1, const float d0, const float d1, const float y0,
           const float y1, const int front, const int rest, const float tile) {
    const float w = (s1 - s0) / tile, h = (y1 - y0) / tile, dd = (d1 - d0) / tile;
    float n[3];
    spot.normal(0, 0, -1, n);
    quad(spot.at(s0, d0, y0, n[0], n[1], n[2], 0, h), spot.at(s1, d0, y0, n[0], n[1], n[2], w, h),
         spot.at(s1, d0, y1, n[0], n[1], n[2], w, 0), spot.at(s0, d0, y1, n[0], n[1], n[2], 0, 0), front,
         false);
    spot.normal(0, 0, 1, n);
    quad(spot.at(s1, d1, y0, n[0], n[1], n[2], 0, h), spot.at(s0, d1, y0, n[0], n[1], n[2], w, h),
         spot.at(s0, d1, y1, n[0], n[1], n[2], w, 0), spot.at(s1, d1, y1, n[0], n[1], n[2], 0, 0), rest,
         false);
    for (const float side : {-1.0f, 1.0f}) {
      const float s = side < 0 ? s0 : s1;
      spot.normal(side, 0, 0, n);
      quad(spot.at(s, d0, y0, n[0], n[1], n[2], 0, h), spot.at(s, d1, y0, n[0], n[1], n[2], dd, h),
           spot.at(s, d1, y1, n[0], n[1], n[2], dd, 0), spot.at(s, d0, y1, n[0], n[1], n[2], 0, 0), rest,
           false);
    }
    quad(spot.at(s0, d0, y1, 0, 1, 0, 0, 0), spot.at(s1, d0, y1, 0, 1, 0, w, 0),
         spot.at(s1, d1, y1, 0, 1, 0, w, dd), spot.at(s0, d1, y1, 0, 1, 0, 0, dd), rest, false);
  }

  // A pitched roof over s0..s1 and d0..d1, its ridge along s at height `ridge`.
  void gable(const Spot& spot, const float s0, const float s1, const float d0, const float d1,
             const float eaves, const float ridge, const int material) {
    const float dm = (d0 + d1) / 2, w = (s1 - s0) / 16.0f;
    const float slope = std::hypot(dm - d0, ridge - eaves) / 16.0f;
    const float k = std::hypot(dm - d0, ridge - eaves);
    float n[3];
    spot.normal(0, (dm - d0) / k, -(ridge - eaves) / k, n);
    quad(spot.at(s0, d0, eaves, n[0], n[1], n[2], 0, slope),
         spot.at(s1, d0, eaves, n[0], n[1], n[2], w, slope), spot.at(s1, dm, ridge, n[0], n[1], n[2], w, 0),
         spot.at(s0, dm, ridge, n[0], n[1], n[2], 0, 0), material, false);
    spot.normal(0, (dm - d0) / k, (ridge - eaves) / k, n);
    quad(spot.at(s1, d1, eaves, n[0], n[1], n[2], 0, slope),
         spot.at(s0, d1, eaves, n[0], n[1], n[2], w, slope), spot.at(s0, dm, ridge, n[0], n[1], n[2], w, 0),
         spot.at(s1, dm, ridge, n[0], n[1], n[2], 0, 0), material, false);
    for (const float side : {-1.0f, 1.0f}) {
      const float s = side < 0 ? s0 : s1;
      spot.normal(side, 0, 0, n);
      triangle(spot.at(s, d0, eaves, n[0], n[1], n[2], 0, 1), spot.at(s, d1, eaves, n[0], n[1], n[2], 1, 1),
               spot.at(s, dm, ridge, n[0], n[1], n[2], 0.5f, 0), material);
    }
  }

  // A pyramid over a square s0..s1, d0..d1 from height `base` to its point.
  void pyramid(const Spot& spot, const float s0, const float s1, const float d0, const float d1,
               const float base, const float top, const int material) {
    const float sm = (s0 + s1) / 2, dm = (d0 + d1) / 2;
    const XVertex apex = spot.at(sm, dm, top, 0, 1, 0, 0.5f, 0);
    const float corners[4][2] = {{s0, d0}, {s1, d0}, {s1, d1}, {s0, d1}};
    for (int k = 0; k < 4; ++k) {
      const float* a = corners[k];
      const float* b = corners[(k + 1) % 4];
      const float ms = (a[0] + b[0]) / 2 - sm, md = (a[1] + b[1]) / 2 - dm;
      float n[3];
      spot.normal(ms, 0.6f * std::hypot(ms, md), md, n);
      const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      for (float& c : n) c /= len;
      XVertex p = spot.at(a[0], a[1], base, n[0], n[1], n[2], 0, 1);
      XVertex q = spot.at(b[0], b[1], base, n[0], n[1], n[2], 1, 1);
      XVertex t = apex;
      t.nx = n[0], t.ny = n[1], t.nz = n[2];
      triangle(p, q, t, material);
    }
  }

  // An upright drum round a centre on the ground.
  void drum(const float cx, const float cz, const float radius, const float y0, const float y1,
            const int segments, const int material) {
    std::vector<XVertex> edge;
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float sa = std::sin(a), ca = std::cos(a), u = 4.0f * static_cast<float>(s) / segments;
      edge.push_back({cx + radius * sa, y0, cz + radius * ca, sa, 0, ca, u, 1});
      edge.push_back({cx + radius * sa, y1, cz + radius * ca, sa, 0, ca, u, 0});
    }
    for (int s = 0; s < segments; ++s) {
      const size_t i = static_cast<size_t>(2 * s);
      m_mesh.quad(edge[i], edge[i + 2], edge[i + 3], edge[i + 1], material, false);
    }
    m_bts.strip(edge);
  }

  // A tree: two crossed upright cards, clear round the crown.
  void tree(const float x, const float z, const float half_width, const float height, const int material) {
    for (const float turn : {0.0f, kPi / 2}) {
      const float a = std::atan2(x, z) + turn;
      const float dx = half_width * std::cos(a), dz = -half_width * std::sin(a);
      const float nx = -std::sin(a), nz = -std::cos(a);
      quad({x - dx, 0, z - dz, nx, 0, nz, 0, 1}, {x + dx, 0, z + dz, nx, 0, nz, 1, 1},
           {x + dx, height, z + dz, nx, 0, nz, 1, 0}, {x - dx, height, z - dz, nx, 0, nz, 0, 0}, material,
           true);
    }
  }

  XMeshBuilder& mesh() { return m_mesh; }
  std::string text() const { return m_mesh.text(); }
  BtsPartData take_geometry() { return m_bts.take(); }

private:
  XMeshBuilder m_mesh;
  BtsBuilder m_bts;
};

// A stand's cross-section.
struct Profile {
  float height; // world units at the back
  float depth;  // from the front wall to the back wall
  int tiers;
};

// The stands' height for the crowd a ground holds: 80 units for a few
// thousand, 280 for a hundred thousand.
float stand_height(const int capacity) {
  return std::clamp(50.0f + 2.3f * static_cast<float>(capacity), 80.0f, 280.0f);
}

class Stadium {
public:
  Stadium(const int code, const GroundLook& look)
      : m_code(code), m_look(look), m_m(materials_of(code)), m_bowl(m_m.count),
        m_blended(std::max(m_m.role[ROLE_BOARDS], m_m.role[ROLE_FOLIAGE]) + 1), m_lamps(1) {
    const float h = stand_height(look.capacity);
    m_main = {h, h * 1.3f, look.tiers};
    m_bowl_like = look.capacity >= 40;
  }

  void build() {
    field();
    ends();
    sides();
    sight_screens();
    scoreboard();
    big_screen();
    towers();
    boards();
  }

  std::string bowl_text() const { return m_bowl.text(); }
  std::string blended_text() const { return m_blended.text(); }
  std::string lamps_text() const { return m_lamps.text(); }
  BtsPartData bowl_geometry() { return m_bowl.take_geometry(); }
  BtsPartData blended_geometry() { return m_blended.take_geometry(); }
  const Materials& materials() const { return m_m; }
  Shapes& bowl() { return m_bowl; }

private:
  int role(const Role r) const { return m_m.role[r]; }
  float unit(const uint32_t k) const {
    return static_cast<float>(ground_hash(static_cast<uint32_t>(m_code * 7919) + k) & 0xFFFF) / 65535.0f;
  }
  static int segments_for(const float from, const float to, const float radius) {
    return std::max(2, static_cast<int>(std::ceil((to - from) * radius / 110.0f)));
  }

  // The grass to the boards, the walk to the stands, the land beyond: its
  // surface looks away from the sun and the lamps, lit by the sky alone, so
  // that it lies in haze by day and in the dark at night.
  void field() {
    m_bowl.mesh().ring(0.0f, kFieldEdge, 0.0f, 48, 1.0f / 240.0f, role(ROLE_GRASS));
    const float walk_to = kStandFront + 24.0f;
    m_bowl.band(kFieldEdge, 0.0f, walk_to, 0.0f, 0.0f, 2.0f * kPi, 48, 2.0f * kPi * kStandFront / 40.0f,
                (walk_to - kFieldEdge) / 40.0f, role(ROLE_APRON), false, false);
    constexpr int kSegments = 32;
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
      const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
      const auto at = [&](const float a, const float r) {
        const float x = r * std::sin(a), z = r * std::cos(a);
        return XVertex{x, -1.0f, z, 0, -1, 0, x / 500.0f, z / 500.0f};
      };
      m_bowl.mesh().quad_facing(at(a0, walk_to), at(a0, kLandRadius), at(a1, kLandRadius), at(a1, walk_to), 0,
                                1, 0, role(ROLE_LAND));
    }
  }

  // A stand over the bearings from..to with its profile; roofed as the ground's stands are when `roofed`.
  void stand(const float from, const float to, const Profile& p, const bool roofed) {
    const int crowd = role(ROLE_CROWD), wall = role(ROLE_WALL), fascia = role(ROLE_FASCIA);
    const float front = kStandFront, back = kStandFront + p.depth;
    const int n = segments_for(from, to, back);
    const float across = (to - from) * front / CROWD_TILE_ACROSS;
    m_bowl.band(front, 0.0f, front, kFrontWall, from, to, n, across, 1.0f, fascia, false);
    const float tier_depth = p.depth / static_cast<float>(p.tiers);
    const float tier_rise = (p.height - kFrontWall) / static_cast<float>(p.tiers);
    for (int t = 0; t < p.tiers; ++t) {
      const float r0 = front + tier_depth * static_cast<float>(t) - (t > 0 ? 10.0f : 0.0f);
      const float y0 = kFrontWall + tier_rise * static_cast<float>(t) + (t > 0 ? 6.0f : 0.0f);
      const float r1 = front + tier_depth * static_cast<float>(t + 1);
      const float y1 = kFrontWall + tier_rise * static_cast<float>(t + 1);
      if (t > 0) m_bowl.band(r0, y0 - 12.0f, r0, y0, from, to, n, across, 1.0f, fascia, false);
      const float slant = std::hypot(r1 - r0, y1 - y0);
      m_bowl.band(r0, y0, r1, y1, from, to, n, (to - from) * (r0 + r1) / 2 / CROWD_TILE_ACROSS,
                  slant / CROWD_TILE_UP, crowd, false, true, true);
    }
    // The back, up to the roof, seen from outside the ground; the ends of the stand.
    const float top = roofed ? roof_base(p) : p.height + 4.0f;
    m_bowl.band(back, top, back, 0.0f, from, to, n, (to - from) * back / 64.0f, top / 64.0f, wall, false);
    for (const float a : {from, to}) {
      const Spot spot{a, 0};
      const float side = a == from ? -1.0f : 1.0f;
      float nn[3];
      spot.normal(-side, 0, 0, nn);
      // In the spot's axes the bearing's own line is s = 0: the section's end face.
      m_bowl.quad(spot.at(0, front, 0, nn[0], nn[1], nn[2], 0, 1),
                  spot.at(0, back, 0, nn[0], nn[1], nn[2], p.depth / 64.0f, 1),
                  spot.at(0, back, top, nn[0], nn[1], nn[2], p.depth / 64.0f, 0),
                  spot.at(0, front, kFrontWall, nn[0], nn[1], nn[2], 0, 0), wall, false);
    }
    if (roofed) roof(from, to, p);
  }

  // Where the roof of the ground's kind meets the back wall, over a stand of this profile.
  float roof_base(const Profile& p) const { return p.height + (m_look.roof == ROOF_BOWL ? 10.0f : 14.0f); }

  // The height of the seats at a distance from the middle.
  static float rake_at(const Profile& p, const float r) {
    return kFrontWall + (p.height - kFrontWall) * std::clamp((r - kStandFront) / p.depth, 0.0f, 1.0f);
  }

  // A column from the seats up to a roof's edge.
  void column(const Profile& p, const float a, const float r, const float top) {
    m_bowl.box(Spot{a, r}, -1.5f, 1.5f, -1.5f, 1.5f, rake_at(p, r) - 4.0f, top, role(ROLE_FRAME),
               role(ROLE_FRAME), 16.0f);
  }

  void roof(const float from, const float to, const Profile& p) {
    const int material = role(ROLE_ROOF);
    const float back = kStandFront + p.depth, base = roof_base(p);
    const int n = segments_for(from, to, back);
    switch (m_look.roof == ROOF_NONE ? ROOF_FLAT : m_look.roof) {
    case ROOF_BOWL:
      // Swept up and out over the upper seats from the top of the back wall, held from behind.
      m_bowl.band(back, base, kStandFront + p.depth * 0.45f, base + 30.0f, from, to, n,
                  (to - from) * back / 64.0f, 2.0f, material, true);
      break;
    case ROOF_CANOPIES: {
      // A row of pitched canopies on columns, each ridge running out from the field.
      const float r0 = kStandFront + p.depth * 0.4f, r1 = back;
      const int bays = std::max(2, static_cast<int>((to - from) * r1 / 70.0f));
      const float low = base, high = base + 20.0f;
      for (int b = 0; b < bays; ++b) {
        const float a0 = from + (to - from) * static_cast<float>(b) / bays;
        const float a1 = from + (to - from) * static_cast<float>(b + 1) / bays;
        const float am = (a0 + a1) / 2;
        const auto at = [&](const float a, const float r, const float y, const float u, const float v) {
          return XVertex{r * std::sin(a), y, r * std::cos(a), 0, 1, 0, u, v};
        };
        m_bowl.quad(at(a0, r0, low, 0, 1), at(am, r0, high, 1, 1), at(am, r1, high, 1, 0),
                    at(a0, r1, low, 0, 0), material, true);
        m_bowl.quad(at(am, r0, high, 0, 1), at(a1, r0, low, 1, 1), at(a1, r1, low, 1, 0),
                    at(am, r1, high, 0, 0), material, true);
        XVertex g0 = at(a0, r0, low, 0, 1), g1 = at(am, r0, high, 0.5f, 0), g2 = at(a1, r0, low, 1, 1);
        for (XVertex* v : {&g0, &g1, &g2}) {
          v->nx = -std::sin(am);
          v->ny = 0;
          v->nz = -std::cos(am);
        }
        m_bowl.triangle(g0, g1, g2, material);
        if (b > 0) column(p, a0, r0 + 2.0f, low);
      }
      break;
    }
    default: {
      const float edge = kStandFront + p.depth * 0.45f;
      m_bowl.band(back, base, edge, base + 6.0f, from, to, n, (to - from) * back / 64.0f, 2.0f, material,
                  true);
      const int posts = std::max(1, static_cast<int>((to - from) * edge / 100.0f));
      for (int k = 1; k < posts; ++k) column(p, from + (to - from) * k / posts, edge + 2.0f, base + 6.0f);
      break;
    }
    }
  }

  // A grass bank the crowd sits on, trees along its top.
  void hill(const float from, const float to, const bool trees) {
    const float r0 = kStandFront - 8.0f, r1 = kStandFront + 230.0f, top = 36.0f;
    const int n = segments_for(from, to, r1);
    m_bowl.band(r0, 0.0f, r1, top, from, to, n, (to - from) * (r0 + r1) / 2 / CROWD_TILE_ACROSS,
                std::hypot(r1 - r0, top) / CROWD_TILE_UP, role(ROLE_HILL), false);
    if (trees) tree_line(from, to, r1 + 30.0f, 11);
  }

  void tree_line(const float from, const float to, const float radius, const int count) {
    for (int k = 0; k < count; ++k) {
      const float a = from + (to - from) * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
      const float r = radius + 40.0f * unit(static_cast<uint32_t>(k * 3 + 1));
      const float height = 70.0f + 40.0f * unit(static_cast<uint32_t>(k * 3 + 2));
      m_blended.tree(r * std::sin(a), r * std::cos(a), height * 0.45f, height, role(ROLE_FOLIAGE));
    }
  }

  // The members' seats in front of a pavilion, then the pavilion of the ground's kind.
  void pavilion(const float at, const float half) {
    const Profile members{30.0f, 40.0f, 1};
    stand(at - half, at + half, members, false);
    const Spot spot{at, kStandFront + 48.0f};
    const float width = 2.0f * (kStandFront + 48.0f) * std::sin(half) * 0.86f;
    const int walls = role(ROLE_PAVILION), top = role(ROLE_PAVILION_ROOF);
    const float w = width / 2;
    switch (m_look.pavilion) {
    case PAVILION_TWIN_TOWERS:
      m_bowl.box(spot, -w * 0.8f, w * 0.8f, 0, 70, 0, 80, walls, walls, 26.0f);
      m_bowl.gable(spot, -w * 0.8f, w * 0.8f, 0, 70, 80, 98, top);
      for (const float side : {-1.0f, 1.0f}) {
        const float s = side * (w * 0.8f - 16.0f);
        m_bowl.box(spot, s - 13, s + 13, 8, 34, 0, 122, walls, walls, 26.0f);
        m_bowl.pyramid(spot, s - 14, s + 14, 7, 35, 122, 152, top);
      }
      break;
    case PAVILION_GABLES:
      m_bowl.box(spot, -w * 0.7f, w * 0.7f, 0, 60, 0, 56, walls, walls, 26.0f);
      m_bowl.gable(spot, -w * 0.72f, w * 0.72f, -4, 64, 56, 86, top);
      m_bowl.box(spot, -22, 22, -8, 20, 0, 72, walls, walls, 26.0f);
      m_bowl.pyramid(spot, -24, 24, -10, 22, 72, 100, top);
      break;
    case PAVILION_CLOCK_TOWER:
      m_bowl.box(spot, -w * 0.7f, w * 0.7f, 0, 55, 0, 50, walls, walls, 26.0f);
      m_bowl.gable(spot, -w * 0.7f, w * 0.7f, 0, 55, 50, 66, top);
      m_bowl.box(spot, -14, 14, 12, 40, 0, 132, walls, walls, 26.0f);
      m_bowl.pyramid(spot, -16, 16, 10, 42, 132, 160, top);
      break;
    case PAVILION_MODERN: {
      // A tall members' stand: raked seats under a glass band and a flat roof.
      const float h = m_main.height * 1.1f, d = m_main.depth * 0.8f;
      const float r0 = kStandFront + 48.0f, r1 = r0 + d;
      const int n = segments_for(at - half, at + half, r1);
      m_bowl.band(r0, 0.0f, r0, 40.0f, at - half, at + half, n, (2 * half) * r0 / 64.0f, 1.0f, walls, false);
      m_bowl.band(r0, 40.0f, r1, h, at - half, at + half, n, 2 * half * (r0 + r1) / 2 / CROWD_TILE_ACROSS,
                  std::hypot(d, h - 40.0f) / CROWD_TILE_UP, role(ROLE_CROWD), false, true, true);
      m_bowl.band(r1 - 30.0f, h + 34.0f, r1 - 30.0f, h - 6.0f, at - half, at + half, n, 2 * half * r1 / 64.0f,
                  1.0f, role(ROLE_GLASS), true);
      m_bowl.band(r1 + 4.0f, h + 40.0f, r1, 0.0f, at - half, at + half, n, 2 * half * r1 / 64.0f, h / 64.0f,
                  walls, false);
      m_bowl.band(r1 + 8.0f, h + 40.0f, r0 + d * 0.25f, h + 52.0f, at - half, at + half, n,
                  2 * half * r1 / 64.0f, 2.0f, top, true);
      for (const float a : {at - half, at + half}) {
        const Spot end{a, 0};
        float nn[3];
        end.normal(a == at - half ? 1.0f : -1.0f, 0, 0, nn);
        m_bowl.quad(end.at(0, r0, 0, nn[0], nn[1], nn[2], 0, 1), end.at(0, r1, 0, nn[0], nn[1], nn[2], 2, 1),
                    end.at(0, r1, h + 40.0f, nn[0], nn[1], nn[2], 2, 0),
                    end.at(0, r0, 40.0f, nn[0], nn[1], nn[2], 0, 0), walls, false);
      }
      break;
    }
    case PAVILION_NONE:
      break;
    }
  }

  // What stands behind each bowling end.
  void ends() {
    const float gap = m_bowl_like ? 0.035f : 0.10f;
    for (int e = 0; e < 2; ++e) {
      const float bearing = e == 0 ? 0.0f : kPi;
      const float from = bearing - kEndHalf + gap / 2, to = bearing + kEndHalf - gap / 2;
      const EndKind kind = m_look.ends[e];
      switch (kind) {
      case END_STAND:
        stand(from, to, m_main, m_look.roof != ROOF_NONE);
        break;
      case END_GRANDSTAND:
        stand(from, to, {m_main.height * 1.2f, m_main.depth * 1.1f, std::min(3, m_main.tiers + 1)}, true);
        break;
      case END_PAVILION:
        pavilion(bearing, kEndHalf - gap / 2);
        break;
      case END_HILL:
        hill(from, to, true);
        break;
      case END_TERRACE:
        stand(from, to, {m_main.height * 0.6f, m_main.depth * 0.7f, 1}, false);
        break;
      case END_OPEN:
        open_end(from, to, bearing);
        break;
      case END_SCOREBOARD: {
        const Profile low{m_main.height * 0.45f, m_main.depth * 0.55f, 1};
        stand(from, to, low, false);
        break;
      }
      case END_MEDIA: {
        stand(from, to, m_main, m_look.roof != ROOF_NONE);
        const Spot spot{bearing, kStandFront + m_main.depth * 0.55f};
        m_bowl.box(spot, -110, 110, 0, 44, m_main.height + 46.0f, m_main.height + 92.0f, role(ROLE_GLASS),
                   role(ROLE_FRAME), 32.0f);
        break;
      }
      }
    }
  }

  // A low wall and what lies beyond: trees, or the water, or the gasholder.
  void open_end(const float from, const float to, const float bearing) {
    const int n = segments_for(from, to, kStandFront);
    m_bowl.band(kStandFront, 0.0f, kStandFront, 10.0f, from, to, n,
                (to - from) * kStandFront / CROWD_TILE_ACROSS, 1.0f, role(ROLE_FASCIA), false);
    if (m_look.backdrop == BACKDROP_GASHOLDER) {
      const float r = 1500.0f;
      m_bowl.drum(r * std::sin(bearing), r * std::cos(bearing), 150.0f, 0.0f, 240.0f, 16, role(ROLE_STEEL));
      return;
    }
    if (m_look.backdrop == BACKDROP_DUNES || m_look.backdrop == BACKDROP_RIVER) return;
    tree_line(from, to, kStandFront + 90.0f, 9);
  }

  // The stands along both sides, less the pavilion square of the wicket.
  void sides() {
    const float gap = m_bowl_like ? 0.035f : 0.10f;
    const bool side_pavilion =
        m_look.pavilion != PAVILION_NONE && m_look.ends[0] != END_PAVILION && m_look.ends[1] != END_PAVILION;
    float pav = m_look.pavilion_at;
    while (pav < 0) pav += 2 * kPi;
    if (side_pavilion) pavilion(pav, kPavilionHalf - gap / 2);
    for (int side = 0; side < 2; ++side) {
      // Arcs between the ends, cut round the pavilion.
      const float a0 = side == 0 ? kEndHalf : kPi + kEndHalf;
      const float a1 = side == 0 ? kPi - kEndHalf : 2 * kPi - kEndHalf;
      std::vector<std::pair<float, float>> arcs;
      if (side_pavilion && pav > a0 && pav < a1) {
        arcs.push_back({a0, pav - kPavilionHalf});
        arcs.push_back({pav + kPavilionHalf, a1});
      } else {
        arcs.push_back({a0, a1});
      }
      int section = 0;
      for (const auto& [from, to] : arcs) {
        const float length = to - from;
        const int count = std::max(1, static_cast<int>(std::lround(length / (m_bowl_like ? 0.9f : 0.6f))));
        for (int k = 0; k < count; ++k, ++section) {
          const float s0 = from + length * static_cast<float>(k) / count + gap / 2;
          const float s1 = from + length * static_cast<float>(k + 1) / count - gap / 2;
          if (s1 - s0 < 0.08f) continue;
          const float vary = m_bowl_like
                                 ? 0.94f + 0.12f * unit(static_cast<uint32_t>(100 + side * 10 + section))
                                 : 0.8f + 0.4f * unit(static_cast<uint32_t>(100 + side * 10 + section));
          const Profile p{m_main.height * vary, m_main.depth * vary, m_main.tiers};
          stand(s0, s1, p, m_look.roof != ROOF_NONE);
        }
      }
    }
  }

  // White screens behind both ends, in front of whatever stands there.
  // None at an end where the screen would stand in front of the walk-out's
  // camera in the players' gate: there the players come out past it.
  void sight_screens() {
    const float camera = gate_bearing() - kGateCameraX / kBoardsRadius;
    for (const float end : {-1.0f, 1.0f}) {
      const float z = end * kSightDistance;
      const float off = std::remainder(camera - (end > 0 ? 0.0f : kPi), 2.0f * kPi);
      if (std::fabs(off) < std::atan(kSightHalfWidth / kSightDistance)) continue;
      m_bowl.quad({-kSightHalfWidth, 0, z, 0, 0, -end, 0, 1}, {kSightHalfWidth, 0, z, 0, 0, -end, 1, 1},
                  {kSightHalfWidth, 74, z, 0, 0, -end, 1, 0}, {-kSightHalfWidth, 74, z, 0, 0, -end, 0, 0},
                  role(ROLE_SIGHT), true);
    }
  }

  // On its legs in front of the stands, or high over the low stand at the Scoreboard End.
  void scoreboard() {
    const int face = role(ROLE_SCOREBOARD), frame = role(ROLE_FRAME);
    for (int e = 0; e < 2; ++e)
      if (m_look.ends[e] == END_SCOREBOARD) {
        const float low = m_main.height * 0.45f;
        const Spot spot{e == 0 ? 0.0f : kPi, kStandFront + m_main.depth * 0.55f + 6.0f};
        m_bowl.box(spot, -120, 120, 0, 14, 0, low + 130.0f, frame, frame, 32.0f);
        m_bowl.box(spot, -112, 112, -2, 0, low + 12.0f, low + 122.0f, face, frame, 224.0f);
        if (m_look.pavilion == PAVILION_CLOCK_TOWER) {
          m_bowl.box(spot, -16, 16, 0, 14, low + 130.0f, low + 172.0f, frame, frame, 32.0f);
          m_bowl.pyramid(spot, -18, 18, -2, 16, low + 172.0f, low + 196.0f, role(ROLE_PAVILION_ROOF));
        }
        return;
      }
    const Spot spot{m_look.scoreboard_at, kBoundary + 64.0f};
    m_bowl.box(spot, -62, 62, 0, 10, 40, 116, face, frame, 124.0f);
    for (const float s : {-48.0f, 44.0f}) m_bowl.box(spot, s, s + 4, 3, 7, 0, 40, frame, frame, 16.0f);
  }

  // The big screen on two posts, facing the middle: a frame behind four
  // picture tiles, two across and two down.
  void big_screen() {
    constexpr float kTileWidth = 56.0f, kTileHeight = 38.0f, kTop = 126.0f;
    const Spot spot{m_look.screen_at, kBoundary + 68.0f};
    float n[3];
    spot.normal(0, 0, -1, n);
    const auto face = [&](const float s0, const float s1, const float y0, const float y1, const float out,
                          const int material, const bool two_sided) {
      m_bowl.quad(spot.at(s0, out, y0, n[0], n[1], n[2], 0, 1), spot.at(s1, out, y0, n[0], n[1], n[2], 1, 1),
                  spot.at(s1, out, y1, n[0], n[1], n[2], 1, 0), spot.at(s0, out, y1, n[0], n[1], n[2], 0, 0),
                  material, two_sided);
    };
    const float w = kTileWidth, h = kTileHeight, top = kTop;
    // The game shows +x on the left looking down +z: s grows to the right as seen from the middle.
    face(0, w, top - h, top, 0, m_m.screen[0], true);
    face(0, w, top - 2 * h, top - h, 0, m_m.screen[1], true);
    face(-w, 0, top - h, top, 0, m_m.screen[2], true);
    face(-w, 0, top - 2 * h, top - h, 0, m_m.screen[3], true);
    m_bowl.box(spot, -w - 4, w + 4, 1, 8, top - 2 * h - 4, top + 4, role(ROLE_FRAME), role(ROLE_FRAME),
               32.0f);
    for (const float s : {-w * 0.6f, w * 0.6f})
      m_bowl.box(spot, s - 3, s + 3, 2, 7, 0, top - 2 * h - 4, role(ROLE_FRAME), role(ROLE_FRAME), 16.0f);
  }

  // Floodlight towers behind the stands, their lamp banks facing the field;
  // the lamps' glow at night is a model of its own.
  void towers() {
    const int count = m_look.towers;
    if (count == 0) return;
    const float r = kStandFront + m_main.depth * 1.15f + 40.0f;
    const float height = std::max(m_main.height + 210.0f, 380.0f);
    for (int t = 0; t < count; ++t) {
      const float a = count == 4 ? kPi / 4 + static_cast<float>(t) * kPi / 2
                                 : (t % 3 == 1 ? kPi / 2 : 0.55f) + (t % 3 == 2 ? kPi - 1.1f : 0.0f) +
                                       (t >= 3 ? kPi : 0.0f);
      const Spot spot{a, r};
      m_bowl.box(spot, -5, 5, -5, 5, 0, height - 30.0f, role(ROLE_STEEL), role(ROLE_STEEL), 24.0f);
      m_bowl.box(spot, -42, 42, -7, 3, height - 34.0f, height + 20.0f, role(ROLE_LAMPS), role(ROLE_STEEL),
                 84.0f);
      float n[3];
      spot.normal(0, 0, -1, n);
      m_lamps.quad(spot.at(-40, -8, height - 32.0f, n[0], n[1], n[2], 0, 1),
                   spot.at(40, -8, height - 32.0f, n[0], n[1], n[2], 1, 1),
                   spot.at(40, -8, height + 18.0f, n[0], n[1], n[2], 1, 0),
                   spot.at(-40, -8, height + 18.0f, n[0], n[1], n[2], 0, 0), 0, false);
    }
  }

  // The boards round the rope, drawn blended, open at the players' gate:
  // where the scenes bring the players out from the pavilion and take them
  // back, and where the walk-out's camera stands in the opening behind them.
  void boards() {
    const float gate = gate_bearing();
    const float from = gate - kGateFromX / kBoardsRadius, to = gate - kGateToX / kBoardsRadius + 2.0f * kPi;
    const int segments =
        std::max(2, static_cast<int>(std::lround(kBoardsSegments * (to - from) / (2.0f * kPi))));
    m_blended.band(kBoardsRadius, 0.0f, kBoardsRadius, kBoardsHeight, from, to, segments,
                   40.0f * (to - from) / (2.0f * kPi), 1.0f, role(ROLE_BOARDS), true);
  }

  // The bearing of the ground's pavilion point as the scenes turn their
  // players to it, the ends as a match starts them (Spot's bearings: from +z towards +x).
  float gate_bearing() const {
    const D3DXVECTOR4 pavilion = get_scripted_point(m_code);
    return std::atan2(pavilion.x, pavilion.z);
  }

  const int m_code;
  const GroundLook& m_look;
  const Materials m_m;
  Shapes m_bowl, m_blended;
  XMeshBuilder m_lamps;
  Profile m_main{};
  bool m_bowl_like = false;
};

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The stadium's texture set: one picture per material id, in id order.
int write_stadium_set(const Context& ctx, const int code, const GroundLook& look, const Materials& m,
                      const std::string& tex_path, const std::string& pics) {
  const std::vector<std::pair<std::string, Canvas>> role_pictures = {
      {pics + "boards.tga", boards_picture(code)},
      {pics + "trees.tga", foliage_picture(look)},
      {pics + "grass.tga", field_grass(code)},
      {pics + "apron.tga", apron_picture()},
      {pics + "land.tga", land_picture(look)},
      {pics + "crowd.tga", crowd_picture(look, code)},
      {pics + "hill.tga", hill_picture(look, code)},
      {pics + "wall.tga", wall_picture(look)},
      {pics + "fascia.tga", fascia_picture(look)},
      {pics + "roof.tga", roof_picture(look)},
      {pics + "screen.tga", sight_screen_picture()},
      {pics + "board.tga", scoreboard_picture(look)},
      {pics + "frame.tga", frame_picture()},
      {pics + "steel.tga", steel_picture()},
      {pics + "lamps.tga", lamps_picture()},
      {pics + "pavilion.tga", pavilion_picture(look)},
      {pics + "pavroof.tga", pavilion_roof_picture(look)},
      {pics + "glass.tga", glass_picture()},
  };
  static_assert(ROLES == 18, "a picture for each role");
  std::vector<std::pair<std::string, Canvas>> pictures(static_cast<size_t>(m.count),
                                                       role_pictures[ROLE_WALL]);
  for (int r = 0; r < ROLES; ++r)
    pictures[static_cast<size_t>(m.role[r])] = role_pictures[static_cast<size_t>(r)];
  for (int k = 0; k < VIDEO_SCREEN_MATERIALS; ++k) {
    // Ground 7 names one material for two tiles: its first tile's picture holds.
    const size_t id = static_cast<size_t>(m.screen[k]);
    if (pictures[id].first.find("bigscreen") != std::string::npos) continue;
    pictures[id] = {pics + "bigscreen" + std::to_string(k) + ".tga",
                    ground_screen_tile(code, k, look.seats, look.stand_colour)};
  }
  // A picture named twice is written once.
  std::string text = "[Textures]\nNumTextures = " + std::to_string(pictures.size()) + "\n";
  std::set<std::string> written;
  for (size_t i = 0; i < pictures.size(); ++i) {
    text += "Texture" + std::to_string(i + 1) + " = " + pictures[i].first + "\n";
    if (!written.insert(pictures[i].first).second) continue;
    if (write_tga(game_file_path(ctx, pictures[i].first), pictures[i].second, TGA_32) != 0) return -1;
  }
  if (text.size() > static_cast<size_t>(TEXTURE_SET_FILE_MAX)) {
    std::fprintf(stderr, "mkdata: %s is too long for the game's texture sets\n", tex_path.c_str());
    return -1;
  }
  return write_game_text(ctx, tex_path, text);
}

} // namespace

std::string horizon_mesh() {
  XMeshBuilder mesh(1);
  mesh.wall(kHorizonRadius, kHorizonRadius, kHorizonFoot, kHorizonTop, 0.0f, 2.0f * kPi, 32, 1.0f, 0, true);
  return mesh.text();
}

std::string night_horizon_mesh() {
  // The band as by day, on the picture's lower half, and a dome from its top
  // to the zenith on the upper half (v 0 overhead): by night the sky dome is
  // not drawn, and the sky must still be there over the floodlights.
  XMeshBuilder mesh(1);
  constexpr int kSegments = 32, kRings = 6;
  const float radius = std::hypot(kHorizonRadius, kHorizonTop);
  const float foot = std::atan2(kHorizonTop, kHorizonRadius);
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
    const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
    const float u0 = static_cast<float>(s) / kSegments, u1 = static_cast<float>(s + 1) / kSegments;
    const auto band = [&](const float a, const float y, const float u, const float v) {
      return XVertex{
          kHorizonRadius * std::sin(a), y, kHorizonRadius * std::cos(a), -std::sin(a), 0, -std::cos(a), u, v};
    };
    mesh.quad(band(a0, kHorizonFoot, u0, 1.0f), band(a1, kHorizonFoot, u1, 1.0f),
              band(a1, kHorizonTop, u1, 0.5f), band(a0, kHorizonTop, u0, 0.5f), 0, true);
    const auto dome = [&](const float a, const float e, const float u) {
      const float x = std::cos(e) * std::sin(a), y = std::sin(e), z = std::cos(e) * std::cos(a);
      const float v = 0.5f * (kPi / 2 - e) / (kPi / 2 - foot);
      return XVertex{radius * x, radius * y, radius * z, -x, -y, -z, u, v};
    };
    for (int r = 0; r < kRings; ++r) {
      const float e0 = foot + (kPi / 2 - foot) * static_cast<float>(r) / kRings;
      const float e1 = foot + (kPi / 2 - foot) * static_cast<float>(r + 1) / kRings;
      if (r + 1 < kRings) {
        mesh.quad(dome(a0, e0, u0), dome(a1, e0, u1), dome(a1, e1, u1), dome(a0, e1, u0), 0, true);
      } else {
        for (const bool inside : {true, false}) {
          XVertex p = dome(a0, e0, u0), q = dome(a1, e0, u1), top = dome((a0 + a1) / 2, e1, (u0 + u1) / 2);
          if (!inside)
            for (XVertex* v : {&p, &q, &top}) v->nx = -v->nx, v->ny = -v->ny, v->nz = -v->nz;
          mesh.triangle(mesh.vertex(p), mesh.vertex(q), mesh.vertex(top), 0);
        }
      }
    }
  }
  return mesh.text();
}

int write_stadium(const Context& ctx, const GroundInfo& ground) {
  const GroundLook& look = ground_look(ground.code);
  Stadium stadium(ground.code, look);
  stadium.build();
  const std::string dir = std::string("models\\stadiums\\") + ground.folder + "\\";
  const std::string low = lower(ground.folder);
  const std::string main_name = ground.code == 21 ? "sharjah_shape2.x" : low + ".x";
  // The collision parts follow the stadium model's parts: the bowl, then
  // the blended boards and trees (and Sharjah's tower).
  std::vector<BtsPartData> geometry = {stadium.bowl_geometry(), stadium.blended_geometry()};
  if (write_game_text(ctx, dir + main_name, stadium.bowl_text()) != 0) return -1;
  if (ground.code == 21) {
    if (write_game_text(ctx, dir + "sharjah_shape1.x", stadium.blended_text()) != 0) return -1;
    // The hotel tower over the Pavilion End, windows all the way up.
    const int walls = stadium.materials().role[ROLE_GLASS];
    Shapes tower(walls + 1);
    const Spot spot{0.35f, 1500.0f};
    tower.box(spot, -45, 45, 0, 70, 0, 330, walls, walls, 40.0f);
    tower.pyramid(spot, -46, 46, -1, 71, 330, 360, walls);
    if (write_game_text(ctx, dir + "sharjah_shape3.x", tower.text()) != 0) return -1;
    geometry.push_back(tower.take_geometry());
  } else if (write_game_text(ctx, dir + low + "_alpha.x", stadium.blended_text()) != 0) {
    return -1;
  }
  if (write_game_text(ctx, dir + low + ".bts", bts_file_bytes(geometry)) != 0) return -1;
  if (write_stadium_set(ctx, ground.code, look, stadium.materials(), dir + low + ".tex", dir) != 0) return -1;
  if (write_game_text(ctx, dir + "horizon.x", horizon_mesh()) != 0) return -1;
  if (write_texture_set(ctx, dir + "horizon.tex", {{dir + "horizon.tga", horizon_picture(look, false)}}) != 0)
    return -1;
  if (ground.floodlights) {
    const std::string night = ground.code == 15 || ground.code == 21 ? "night.bts" : "night.x";
    if (write_game_text(ctx, dir + night, night_horizon_mesh()) != 0) return -1;
    if (write_texture_set(ctx, dir + "night.tex", {{dir + "night.tga", horizon_picture(look, true)}}) != 0)
      return -1;
    if (write_game_text(ctx, dir + "lights.x", stadium.lamps_text()) != 0) return -1;
  }
  if (ground.code != 19) {
    // The second screen, opposite the big one: a flat screen facing the middle.
    const std::string video = ground.code == 17 || ground.code == 12 ? "video.bts" : "video.x";
    XMeshBuilder mesh(1);
    const Spot spot{look.screen_at + kPi, kBoundary + 80.0f};
    float n[3];
    spot.normal(0, 0, -1, n);
    mesh.quad(spot.at(-50, 0, 60, n[0], n[1], n[2], 0, 1), spot.at(50, 0, 60, n[0], n[1], n[2], 1, 1),
              spot.at(50, 0, 120, n[0], n[1], n[2], 1, 0), spot.at(-50, 0, 120, n[0], n[1], n[2], 0, 0), 0,
              true);
    if (write_game_text(ctx, dir + video, mesh.text()) != 0) return -1;
  }
  return 0;
}

} // namespace mkdata
