// Player meshes and their kits: batsmen, bowlers, fielders, keepers and
// umpires at four levels of detail, skinned to the data set's skeletons (each
// body part follows the joint it hangs from), the shadow mesh, and the
// textures the models' materials name: kits of the twenty sides in colours
// and in whites, faces, shirt numbers and the three skin tones.
//
// Material ids of a player mesh, added to the model's first texture slot:
// 0 face, 1 shirt number (the plain shirt in whites), 2 skin, 3 shirt,
// 4 trousers, 5 pads, 6 gloves, 7 boots, 8 cap.
#include "engine/model_files.h"
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/motion_skeleton.h"
#include "tools/mkdata/tga_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace mkdata {
namespace {

enum Material { M_FACE, M_NUMBER, M_SKIN, M_SHIRT, M_TROUSERS, M_PADS, M_GLOVES, M_BOOTS, M_CAP, M_COUNT };

struct Kind {
  const char* prefix;
  int skeleton; // 0 players, 1 umpires
  bool pads;    // pads and gloves
};
const Kind kKinds[] = {
    {"bm", 0, true}, {"bl", 0, false}, {"fd", 0, false}, {"kp", 0, true}, {"um", 1, false}};
const char* const kSizes[] = {"8k", "4k", "2k", "1k"};
const int kSides[] = {10, 8, 6, 4}; // prism sides by level

// Kit colours of the twenty sides (shirt, trim).
struct KitColours {
  Rgba shirt, trim;
};
const KitColours kKits[20] = {
    {rgba(250, 196, 40), rgba(0, 104, 60)},   {rgba(0, 106, 78), rgba(210, 36, 48)},
    {rgba(24, 44, 110), rgba(206, 32, 46)},   {rgba(24, 76, 170), rgba(246, 142, 32)},
    {rgba(176, 22, 32), rgba(0, 112, 56)},    {rgba(24, 24, 26), rgba(204, 206, 212)},
    {rgba(0, 100, 52), rgba(245, 245, 240)},  {rgba(0, 108, 70), rgba(250, 192, 42)},
    {rgba(22, 52, 126), rgba(240, 240, 246)}, {rgba(22, 62, 150), rgba(250, 200, 34)},
    {rgba(120, 22, 42), rgba(240, 190, 60)},  {rgba(190, 32, 42), rgba(250, 212, 40)},
    {rgba(92, 42, 134), rgba(244, 198, 72)},  {rgba(24, 44, 110), rgba(238, 228, 200)},
    {rgba(0, 104, 60), rgba(238, 228, 200)},  {rgba(24, 24, 26), rgba(238, 228, 200)},
    {rgba(0, 108, 70), rgba(238, 228, 200)},  {rgba(40, 130, 200), rgba(238, 228, 200)},
    {rgba(120, 22, 42), rgba(238, 228, 200)}, {rgba(200, 90, 30), rgba(30, 30, 30)},
};
const char* const kTeamFolders[20] = {"australi", "bangldsh", "england", "india",    "kenya",
                                      "nzealand", "pakistan", "safrica", "scotland", "srilanka",
                                      "windies",  "zimbabwe", "allstar", "ATeng",    "ATaus",
                                      "ATnzl",    "ATsaf",    "alltime", "ATwin",    "tarrowby"};
const char* const kFaceSheets[20] = {"Aus", "Ban", "Eng", "Ind", "Ken", "Nzl", "Pak", "Saf", "Sco", "Srl",
                                     "Win", "Zim", "ASS", "ATE", "ATA", "ANZ", "ASA", "AWD", "AWI", "TRB"};

std::string host(const Context& ctx, std::string game_path) {
  for (char& c : game_path)
    if (c == '\\') c = '/';
  return ctx.root + game_path;
}

int write_set(const Context& ctx, const std::string& tex_path,
              const std::vector<std::pair<std::string, Canvas>>& pictures) {
  std::string text = "[Textures]\nNumTextures = " + std::to_string(pictures.size()) + "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    text += "Texture" + std::to_string(i + 1) + " = " + pictures[i].first + "\n";
    if (write_tga(host(ctx, pictures[i].first), pictures[i].second, TGA_32) != 0) return -1;
  }
  return write_file(host(ctx, tex_path), text.data(), text.size());
}

// Motion space (capture units, z up) to the file's axes.
void to_file(const Vec3 v, float* const out) {
  out[0] = static_cast<float>(v.y);
  out[1] = static_cast<float>(-v.x);
  out[2] = static_cast<float>(v.z);
}

class BodyBuilder {
public:
  explicit BodyBuilder(const int sides) : m_sides(sides) { m_byMaterial.resize(M_COUNT); }

  // A prism of `sides` round the segment a..b (radii ra at a, rb at b), following `joint`.
  void limb(const Vec3 a, const Vec3 b, const double ra, const double rb, const int joint,
            const int material) {
    const Vec3 axis = normalize(b - a, {0, 0, 1});
    const Vec3 side = normalize(std::fabs(axis.z) < 0.9 ? cross(axis, {0, 0, 1}) : cross(axis, {1, 0, 0}));
    const Vec3 other = cross(axis, side);
    std::vector<uint16_t>& faces = m_byMaterial[static_cast<size_t>(material)];
    const uint16_t base = static_cast<uint16_t>(m_vertices.size());
    for (int k = 0; k <= m_sides; ++k) {
      const double t = 6.283185307 * k / m_sides;
      const Vec3 n = side * std::cos(t) + other * std::sin(t);
      for (int end = 0; end < 2; ++end) {
        const Vec3 p = (end == 0 ? a : b) + n * (end == 0 ? ra : rb);
        m_vertices.push_back(
            vertex(p, n, static_cast<float>(k) / static_cast<float>(m_sides), end == 0 ? 1.0f : 0.0f, joint));
      }
    }
    for (int k = 0; k < m_sides; ++k) {
      const uint16_t i0 = static_cast<uint16_t>(base + 2 * k), i1 = static_cast<uint16_t>(i0 + 1),
                     i2 = static_cast<uint16_t>(i0 + 2), i3 = static_cast<uint16_t>(i0 + 3);
      faces.insert(faces.end(), {i0, i2, i1, i1, i2, i3});
    }
    cap(a, -axis, ra, joint, material);
    cap(b, axis, rb, joint, material);
  }

  PlayerMeshData mesh() const {
    PlayerMeshData out;
    out.bones_per_vertex = 2;
    out.vertices = m_vertices;
    for (int m = 0; m < M_COUNT; ++m) {
      const std::vector<uint16_t>& faces = m_byMaterial[static_cast<size_t>(m)];
      if (faces.empty()) continue;
      uint32_t low = 0xFFFF, high = 0;
      for (const uint16_t i : faces) {
        low = std::min<uint32_t>(low, i);
        high = std::max<uint32_t>(high, i);
      }
      out.subsets.push_back({static_cast<uint32_t>(m), static_cast<uint32_t>(out.indices.size() / 3),
                             static_cast<uint32_t>(faces.size() / 3), low, high - low + 1});
      out.indices.insert(out.indices.end(), faces.begin(), faces.end());
    }
    return out;
  }

  ShadowMeshData shadow() const {
    ShadowMeshData out;
    const PlayerMeshData m = mesh();
    out.indices = m.indices;
    for (const SkinnedVertex& v : m.vertices)
      out.vertices.push_back({{v.position[0], v.position[1], v.position[2]}, v.bones[0]});
    out.subset = {0, 0, static_cast<uint32_t>(m.indices.size() / 3), 0,
                  static_cast<uint32_t>(m.vertices.size())};
    return out;
  }

private:
  static SkinnedVertex vertex(const Vec3 p, const Vec3 n, const float u, const float v, const int joint) {
    SkinnedVertex out = {};
    to_file(p, out.position);
    to_file(n, out.normal);
    out.uv[0] = u;
    out.uv[1] = v;
    out.bones[0] = out.bones[1] = static_cast<int16_t>(joint * 3);
    out.weights[0] = 1.0f;
    return out;
  }
  void cap(const Vec3 centre, const Vec3 n, const double r, const int joint, const int material) {
    const Vec3 axis = n;
    const Vec3 side = normalize(std::fabs(axis.z) < 0.9 ? cross(axis, {0, 0, 1}) : cross(axis, {1, 0, 0}));
    const Vec3 other = cross(axis, side);
    std::vector<uint16_t>& faces = m_byMaterial[static_cast<size_t>(material)];
    const uint16_t middle = static_cast<uint16_t>(m_vertices.size());
    m_vertices.push_back(vertex(centre, n, 0.5f, 0.5f, joint));
    for (int k = 0; k < m_sides; ++k) {
      const double t = 6.283185307 * k / m_sides;
      m_vertices.push_back(
          vertex(centre + (side * std::cos(t) + other * std::sin(t)) * r, n, 0.5f, 0.5f, joint));
    }
    for (int k = 0; k < m_sides; ++k) {
      const uint16_t a = static_cast<uint16_t>(middle + 1 + k);
      const uint16_t b = static_cast<uint16_t>(middle + 1 + (k + 1) % m_sides);
      faces.insert(faces.end(), {middle, a, b});
    }
  }

  int m_sides;
  std::vector<SkinnedVertex> m_vertices;
  std::vector<std::vector<uint16_t>> m_byMaterial;
};

// A body on the skeleton's bind pose: each part follows the joint it hangs from.
BodyBuilder body(const Skeleton& s, const Kind& kind, const int sides) {
  BodyBuilder b(sides);
  const Vec3* j = s.bind;
  const Vec3 hips = (j[JOINT_LFEMUR] + j[JOINT_RFEMUR]) * 0.5;
  b.limb(hips - Vec3{0, 0, 2}, j[JOINT_THORAX], 6.5, 7.5, JOINT_BACK, M_TROUSERS);
  b.limb(j[JOINT_THORAX] - Vec3{0, 0, 6}, j[JOINT_NECK], 7.5, 8.0, JOINT_UPPERBACK, M_SHIRT);
  // The number on the shirt's back (the player faces +x in motion space).
  b.limb(j[JOINT_UPPERBACK] - Vec3{7.0, 0, 0}, j[JOINT_NECK] - Vec3{7.0, 0, 2}, 3.5, 3.5, JOINT_UPPERBACK,
         M_NUMBER);
  const Vec3 head_top = j[JOINT_HEAD] + s.head_end;
  b.limb(j[JOINT_NECK], j[JOINT_HEAD], 2.2, 2.4, JOINT_NECK, M_SKIN);
  b.limb(j[JOINT_HEAD], head_top, 4.0, 3.6, JOINT_HEAD, M_FACE);
  b.limb(head_top - Vec3{0, 0, 1.5}, head_top + Vec3{0.5, 0, 0.8}, 4.3, 4.0, JOINT_HEAD, M_CAP);
  for (int side = 0; side < 2; ++side) {
    const int humerus = side == 0 ? JOINT_LHUMERUS : JOINT_RHUMERUS;
    const int radius = side == 0 ? JOINT_LRADIUS : JOINT_RRADIUS;
    const int hand = side == 0 ? JOINT_LHAND : JOINT_RHAND;
    b.limb(j[humerus], j[radius], 2.6, 2.2, humerus, M_SHIRT);
    b.limb(j[radius], j[hand], 2.0, 1.7, radius, M_SKIN);
    b.limb(j[hand], j[hand] + s.hand_end[side], 1.8, 1.6, hand, kind.pads ? M_GLOVES : M_SKIN);
    const int femur = side == 0 ? JOINT_LFEMUR : JOINT_RFEMUR;
    const int tibia = side == 0 ? JOINT_LTIBIA : JOINT_RTIBIA;
    const int foot = side == 0 ? JOINT_LFOOT : JOINT_RFOOT;
    b.limb(j[femur], j[tibia], 3.8, 3.0, femur, M_TROUSERS);
    b.limb(j[tibia], j[foot], kind.pads ? 3.6 : 2.6, kind.pads ? 3.2 : 2.2, tibia,
           kind.pads ? M_PADS : M_TROUSERS);
    b.limb(j[foot] - Vec3{2.5, 0, ANKLE_HEIGHT - 1.5}, j[foot] + Vec3{8.0, 0, -(ANKLE_HEIGHT - 1.5)}, 1.8,
           1.6, foot, M_BOOTS);
  }
  return b;
}

Canvas flat(const Rgba colour, const int size = 16) { return Canvas(size, size, colour); }

// The picture wraps round the head: u 0.75 (x 24) is his front (+x in motion
// space), 0.25 the back of his head, 0 and 0.5 his ears.
Canvas face(const int index, const Rgba skin) {
  Canvas c(32, 32, skin);
  const Rgba hair = rgba(40 + 9 * (index % 5), 28, 20);
  c.fill_rect(0, 0, 32, 6 + index % 4, hair);
  c.fill_rect(1, 0, 15, 17, hair);                           // the back of the head
  c.fill_rect(16, 11, 2, 6, mix(skin, rgba(0, 0, 0), 0.2f)); // ears
  c.fill_rect(0, 11, 1, 6, mix(skin, rgba(0, 0, 0), 0.2f));
  // Low enough on the head to show under the cap's peak.
  c.fill_circle(21.5f, 18.0f, 1.3f, rgba(30, 30, 40));
  c.fill_circle(26.5f, 18.0f, 1.3f, rgba(30, 30, 40));
  c.fill_rect(23, 20, 2, 4, mix(skin, rgba(0, 0, 0), 0.15f)); // nose
  c.fill_rect(22, 26, 4, 2, rgba(130, 60, 60));
  return c;
}

Canvas number(const int n, const KitColours& kit) {
  Canvas c(32, 32, kit.shirt);
  // Digits as bars: tens on the left half, units on the right (at most 20).
  for (int d = 0; d < 2; ++d) {
    const int digit = d == 0 ? n / 10 : n % 10;
    for (int k = 0; k < digit; ++k) c.fill_rect(4 + d * 14 + (k % 5) * 2, 6 + (k / 5) * 12, 1, 10, kit.trim);
  }
  return c;
}

const Rgba kSkins[3] = {rgba(232, 190, 160), rgba(120, 80, 55), rgba(180, 130, 95)};

int write_kits(const Context& ctx) {
  for (int team = 0; team < 20; ++team) {
    const KitColours& kit = kKits[team];
    for (const bool white : {false, true}) {
      const std::string folder =
          std::string(white ? "gfx\\white\\" : "gfx\\uniforms\\") + kTeamFolders[team] + "\\";
      const Rgba shirt = white ? rgba(240, 238, 226) : kit.shirt;
      const Rgba trousers = white ? rgba(236, 234, 222) : kit.shirt;
      const Rgba cap = white ? kit.shirt : kit.trim;
      for (const char* role : {"batsman", "bowler"}) {
        const std::string p = folder + role + "_";
        if (write_set(ctx, folder + role + ".tex",
                      {{p + "face.tga", flat(kSkins[0])},
                       {p + "back.tga", flat(shirt)},
                       {p + "skin.tga", flat(kSkins[0])},
                       {p + "shirt.tga", flat(shirt)},
                       {p + "trousers.tga", flat(trousers)},
                       {p + "pads.tga", flat(rgba(245, 245, 240))},
                       {p + "gloves.tga", flat(white ? rgba(245, 245, 240) : kit.trim)},
                       {p + "boots.tga", flat(rgba(240, 240, 240))},
                       {p + "cap.tga", flat(cap)}}) != 0)
          return -1;
      }
      if (!white) {
        std::vector<std::pair<std::string, Canvas>> numbers;
        for (int n = 0; n < 20; ++n)
          numbers.push_back({folder + "num" + std::to_string(n + 1) + ".tga", number(n + 1, kit)});
        if (write_set(ctx, folder + "numbers.tex", numbers) != 0) return -1;
      }
    }
    std::vector<std::pair<std::string, Canvas>> faces;
    for (int f = 0; f < 20; ++f)
      faces.push_back({"gfx\\faces\\" + std::string(kFaceSheets[team]) + std::to_string(f) + ".tga",
                       face(f + team, kSkins[(f + team) % 3])});
    if (write_set(ctx, "gfx\\faces\\" + std::string(kFaceSheets[team]) + "faces.tex", faces) != 0) return -1;
  }
  std::vector<std::pair<std::string, Canvas>> defaults, practice;
  for (int f = 0; f < 20; ++f) {
    defaults.push_back({"gfx\\faces\\default" + std::to_string(f) + ".tga", face(f, kSkins[f % 3])});
    practice.push_back({"gfx\\uniforms\\practice\\num" + std::to_string(f + 1) + ".tga",
                        number(f + 1, {rgba(240, 240, 240), rgba(30, 30, 30)})});
  }
  if (write_set(ctx, "gfx\\faces\\Default.tex", defaults) != 0) return -1;
  if (write_set(ctx, "gfx\\uniforms\\practice\\numbers.tex", practice) != 0) return -1;
  if (write_set(ctx, "gfx\\player\\skin.tex",
                {{"gfx\\player\\skin0.tga", flat(kSkins[0])},
                 {"gfx\\player\\skin1.tga", flat(kSkins[1])},
                 {"gfx\\player\\skin2.tga", flat(kSkins[2])}}) != 0)
    return -1;
  // The blob shadow under a player: a dark pool with a soft rim.
  Canvas blob(32, 32, rgba(0, 0, 0, 0));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float r = std::hypot(static_cast<float>(x) + 0.5f - 16.0f, static_cast<float>(y) + 0.5f - 16.0f);
      const float a = std::clamp((15.5f - r) / 5.0f, 0.0f, 1.0f);
      blob.set_pixel(x, y, rgba(0, 0, 0, static_cast<int>(a * 255.0f)));
    }
  if (write_set(ctx, "gfx\\shadow.tex", {{"gfx\\shadow.tga", blob}}) != 0) return -1;
  for (const bool white : {false, true}) {
    const std::string folder = white ? "gfx\\white\\umpire\\" : "gfx\\uniforms\\umpire\\";
    const Rgba coat = white ? rgba(245, 245, 240) : rgba(40, 60, 120);
    if (write_set(ctx, folder + "umpire.tex",
                  {{folder + "face.tga", flat(kSkins[0])},
                   {folder + "back.tga", flat(coat)},
                   {folder + "skin.tga", flat(kSkins[0])},
                   {folder + "coat.tga", flat(coat)},
                   {folder + "trousers.tga", flat(rgba(50, 50, 60))},
                   {folder + "pads.tga", flat(rgba(50, 50, 60))},
                   {folder + "gloves.tga", flat(kSkins[0])},
                   {folder + "boots.tga", flat(rgba(30, 30, 30))},
                   {folder + "hat.tga", flat(rgba(245, 245, 240))}}) != 0)
      return -1;
  }
  return 0;
}

} // namespace

MKDATA_WRITER(players, STAGE_FILES) {
  for (const Kind& kind : kKinds)
    for (int level = 0; level < 4; ++level) {
      const std::string bytes =
          custom_x_file_bytes(body(skeleton(kind.skeleton), kind, kSides[level]).mesh());
      const std::string path =
          host(ctx, std::string("models\\players\\") + kind.prefix + kSizes[level] + ".x");
      if (write_file(path, bytes.data(), bytes.size()) != 0) return 1;
    }
  const std::string shadow = shadow_x_file_bytes(body(skeleton(2), kKinds[1], 4).shadow());
  if (write_file(host(ctx, "models\\players\\shadow.x"), shadow.data(), shadow.size()) != 0) return 1;
  return write_kits(ctx) == 0 ? 0 : 1;
}

} // namespace mkdata
