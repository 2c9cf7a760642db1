// Player meshes and their kits: batsmen, bowlers, fielders, keepers and
// umpires at four levels of detail, skinned to the data set's skeletons (each
// body part follows the joint it hangs from), the shadow mesh, and the
// textures the models' materials name: kits of the twenty sides in colours,
// in whites and in sweaters over whites, faces, shirt numbers and the three
// skin tones.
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
  bool helmet;  // a helmet rather than a cap (or the umpire's hat)
};
const Kind kKinds[] = {{"bm", 0, true, true},
                       {"bl", 0, false, false},
                       {"fd", 0, false, false},
                       {"kp", 0, true, false},
                       {"um", 1, false, false}};
const char* const kSizes[] = {"8k", "4k", "2k", "1k"};
const int kSides[] = {12, 9, 6, 4}; // round each loft, by level
const bool kFine[] = {true, true, false, false};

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

// One ring of a loft: its centre on the bind pose, its half extents along
// the loft's two cross axes, and the joints it follows (the second weighted
// `blend`, so that elbows, knees, waist and neck bend smoothly).
struct Ring {
  Vec3 centre;
  double a, b;
  int joint, second = -1;
  double blend = 0;
};

class BodyBuilder {
public:
  // `sides` round each loft; `fine` keeps every ring (the lower levels drop the marked ones).
  BodyBuilder(const int sides, const bool fine) : m_sides(sides), m_fine(fine) {
    m_byMaterial.resize(M_COUNT);
  }

  // A surface through the rings in order: each ring an ellipse across the
  // axes `across` (its a) and `other` (its b).  A ring's point at angle t
  // lies along across cos t + other sin t; the surface covers the turn from
  // t0 to t1, u running from u0 to u1 over it, and v runs 1 at the first
  // ring to 0 at the last.  `coarse` rings are dropped at the lower levels.
  void loft(const std::vector<Ring>& rings, const Vec3 across, const Vec3 other, const int material,
            const std::vector<bool>& coarse = {}, const double t0 = 0, const double t1 = 6.283185307,
            const double u0 = 0, const double u1 = 1) {
    std::vector<Ring> kept;
    for (size_t i = 0; i < rings.size(); ++i)
      if (m_fine || coarse.empty() || !coarse[i]) kept.push_back(rings[i]);
    double total = 0;
    std::vector<double> along(kept.size(), 0.0);
    for (size_t i = 1; i < kept.size(); ++i) along[i] = total += length(kept[i].centre - kept[i - 1].centre);
    const uint16_t base = static_cast<uint16_t>(m_vertices.size());
    const int n = std::max(2, static_cast<int>(std::lround(m_sides * (t1 - t0) / 6.283185307)));
    std::vector<Vec3> points, normals;
    for (size_t i = 0; i < kept.size(); ++i) {
      const Ring& r = kept[i];
      // The surface's slope along the loft tilts the normals out of the ring's plane.
      const Ring& prev = kept[i == 0 ? 0 : i - 1];
      const Ring& next = kept[i + 1 < kept.size() ? i + 1 : i];
      const Vec3 axis = normalize(next.centre - prev.centre, cross(across, other));
      const double run = std::max(1e-6, length(next.centre - prev.centre));
      const double slope = ((prev.a + prev.b) - (next.a + next.b)) / 2 / run;
      for (int k = 0; k <= n; ++k) {
        const double t = t0 + (t1 - t0) * k / n;
        const Vec3 out = across * (r.a * std::cos(t)) + other * (r.b * std::sin(t));
        const Vec3 n_ring = normalize(across * (std::cos(t) / std::max(r.a, 0.05)) +
                                      other * (std::sin(t) / std::max(r.b, 0.05)));
        const Vec3 normal = normalize(n_ring + axis * slope, n_ring);
        const double v = total > 0 ? 1.0 - along[i] / total : 0.0;
        const double u = u0 + (u1 - u0) * k / n;
        m_vertices.push_back(vertex(r.centre + out, normal, static_cast<float>(u), static_cast<float>(v), r));
        points.push_back(r.centre + out);
        normals.push_back(normal);
      }
    }
    // The game culls the side of a face that (b - a) x (c - a) turns away
    // from, as in every other model: each band between two rings is wound to
    // face out along its normals, whichever way the rings run and turn (else
    // the player is drawn inside out, his face seen from behind him).
    std::vector<uint16_t>& faces = m_byMaterial[static_cast<size_t>(material)];
    for (size_t i = 0; i + 1 < kept.size(); ++i) {
      const size_t row = i * (n + 1);
      double facing = 0;
      for (int k = 0; k < n; ++k) {
        const Vec3 a = points[row + k], b = points[row + n + 1 + k], c = points[row + k + 1];
        facing +=
            dot(cross(b - a, c - a), normals[row + k] + normals[row + n + 1 + k] + normals[row + k + 1]);
      }
      for (int k = 0; k < n; ++k) {
        const uint16_t i0 = static_cast<uint16_t>(base + row + k), i1 = static_cast<uint16_t>(i0 + n + 1);
        const uint16_t i2 = static_cast<uint16_t>(i0 + 1), i3 = static_cast<uint16_t>(i1 + 1);
        if (facing >= 0)
          faces.insert(faces.end(), {i0, i1, i2, i2, i1, i3});
        else
          faces.insert(faces.end(), {i0, i2, i1, i2, i3, i1});
      }
    }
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

  // The shadow mesh follows each vertex's heavier joint alone.
  ShadowMeshData shadow() const {
    ShadowMeshData out;
    const PlayerMeshData m = mesh();
    out.indices = m.indices;
    for (const SkinnedVertex& v : m.vertices)
      out.vertices.push_back(
          {{v.position[0], v.position[1], v.position[2]}, v.weights[0] >= 0.5f ? v.bones[0] : v.bones[1]});
    out.subset = {0, 0, static_cast<uint32_t>(m.indices.size() / 3), 0,
                  static_cast<uint32_t>(m.vertices.size())};
    return out;
  }

private:
  static SkinnedVertex vertex(const Vec3 p, const Vec3 n, const float u, const float v, const Ring& r) {
    SkinnedVertex out = {};
    to_file(p, out.position);
    to_file(n, out.normal);
    out.uv[0] = u;
    out.uv[1] = v;
    const bool blended = r.second >= 0 && r.blend > 0;
    out.bones[0] = static_cast<int16_t>(r.joint * 3);
    out.bones[1] = static_cast<int16_t>((blended ? r.second : r.joint) * 3);
    out.weights[0] = static_cast<float>(blended ? 1.0 - r.blend : 1.0);
    out.weights[1] = static_cast<float>(blended ? r.blend : 0.0);
    return out;
  }

  int m_sides;
  bool m_fine;
  std::vector<SkinnedVertex> m_vertices;
  std::vector<std::vector<uint16_t>> m_byMaterial;
};

// A cricketer on the skeleton's bind pose (facing +x, left +y, arms out,
// palms down, the pelvis at the origin, the ground at z -40), capture units
// (about an inch): a tapered torso with shoulders, a rounded head under a
// helmet, cap or hat, sleeves to the forearm, hands or gloves, trousers,
// pads over the shins for the batsmen and keepers, and shoes.
BodyBuilder body(const Skeleton& s, const Kind& kind, const int sides, const bool fine) {
  BodyBuilder b(sides, fine);
  const Vec3* j = s.bind;
  const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  const double ground = -PELVIS_HEIGHT;
  const bool umpire = kind.skeleton == 1;
  const double girth = umpire ? 1.08 : 1.0;

  // Hips and seat of the trousers, then the shirt up to the shoulders; the
  // number on the back.  Rings across y (width) and -x (depth).
  b.loft({{{-0.3, 0, -7.0}, 7.0 * girth, 4.7 * girth, JOINT_ROOT},
          {{-0.3, 0, -2.0}, 6.8 * girth, 4.5 * girth, JOINT_ROOT},
          {{0, 0, 2.5}, 6.3 * girth, 4.3 * girth, JOINT_ROOT, JOINT_BACK, 0.5}},
         Y, -X, M_TROUSERS, {false, true, false});
  // The shirt; its back (facing -x, t a quarter turn) carries the number,
  // the picture's left on the player's right as it is seen from behind.
  const std::vector<Ring> shirt = {{{0, 0, 1.5}, 6.4 * girth, 4.4 * girth, JOINT_ROOT, JOINT_BACK, 0.5},
                                   {{0.1, 0, 6.0}, 6.6 * girth, 4.6 * girth, JOINT_BACK},
                                   {{0.3, 0, 11.0}, 7.4 * girth, 5.1 * girth, JOINT_UPPERBACK},
                                   {{0.2, 0, 15.5}, 8.1 * girth, 5.0 * girth, JOINT_THORAX},
                                   {{0, 0, 18.8}, 8.4 * girth, 4.3 * girth, JOINT_THORAX},
                                   {{0, 0, 20.6}, 4.2, 3.0, JOINT_THORAX, JOINT_NECK, 0.4},
                                   {{0, 0, 21.0}, 2.4, 2.4, JOINT_NECK}};
  const std::vector<bool> shirt_coarse = {false, true, false, false, false, false, false};
  constexpr double kBack = 1.5707963, kPanel = 0.65;
  b.loft(shirt, Y, -X, M_SHIRT, shirt_coarse, kBack + kPanel, kBack - kPanel + 6.283185307);
  b.loft(shirt, Y, -X, M_NUMBER, shirt_coarse, kBack - kPanel, kBack + kPanel, 1, 0);
  // Neck and head.  The face picture wraps round: u 0 the left ear, 0.25
  // the back, 0.75 the face (+x).
  b.loft({{{0.1, 0, 19.5}, 2.3, 2.3, JOINT_NECK}, {{0.3, 0, 22.5}, 2.4, 2.4, JOINT_NECK, JOINT_HEAD, 0.5}}, Y,
         -X, M_SKIN);
  const Vec3 crown = j[JOINT_HEAD] + s.head_end;
  const double top = crown.z;
  b.loft({{{0.6, 0, 21.6}, 2.2, 2.4, JOINT_HEAD},
          {{0.7, 0, 22.8}, 3.2, 3.5, JOINT_HEAD},
          {{0.5, 0, 24.6}, 3.6, 4.0, JOINT_HEAD},
          {{0.3, 0, 26.3}, 3.5, 3.9, JOINT_HEAD},
          {{0.2, 0, top - 0.6}, 2.4, 2.7, JOINT_HEAD},
          {{0.2, 0, top}, 0.3, 0.3, JOINT_HEAD}},
         Y, -X, M_FACE, {false, false, true, false, false, false});
  if (kind.helmet) {
    // A shell over the crown and the back of the head, the peak over the
    // eyes and the grille across the face.
    b.loft({{{-0.4, 0, 23.2}, 4.2, 4.4, JOINT_HEAD},
            {{-0.1, 0, 25.4}, 4.4, 4.7, JOINT_HEAD},
            {{0.1, 0, top - 0.2}, 3.4, 3.7, JOINT_HEAD},
            {{0.2, 0, top + 0.7}, 0.4, 0.4, JOINT_HEAD}},
           Y, -X, M_CAP, {false, true, false, false});
    b.loft({{{3.2, 0, 26.0}, 3.4, 0.5, JOINT_HEAD}, {{5.6, 0, 25.5}, 3.0, 0.3, JOINT_HEAD}}, Y, Z, M_CAP);
    for (const double z : {22.6, 24.2})
      b.loft({{{4.6, -3.0, z}, 0.3, 0.3, JOINT_HEAD},
              {{5.0, 0, z}, 0.3, 0.3, JOINT_HEAD},
              {{4.6, 3.0, z}, 0.3, 0.3, JOINT_HEAD}},
             X, Z, M_CAP);
  } else if (umpire) {
    // A white hat with a brim all round.
    b.loft({{{0.2, 0, 25.6}, 6.2, 6.4, JOINT_HEAD},
            {{0.2, 0, 26.0}, 6.0, 6.2, JOINT_HEAD},
            {{0.2, 0, 26.2}, 3.9, 4.2, JOINT_HEAD},
            {{0.2, 0, top + 0.4}, 3.4, 3.7, JOINT_HEAD},
            {{0.2, 0, top + 1.0}, 0.4, 0.4, JOINT_HEAD}},
           Y, -X, M_CAP, {false, false, false, true, false});
  } else {
    // A cap: the crown close over the head, the peak out in front.
    b.loft({{{0.1, 0, 25.0}, 3.8, 4.2, JOINT_HEAD},
            {{0.1, 0, top - 0.3}, 3.0, 3.3, JOINT_HEAD},
            {{0.2, 0, top + 0.5}, 0.4, 0.4, JOINT_HEAD}},
           Y, -X, M_CAP);
    b.loft({{{3.0, 0, 25.3}, 3.2, 0.4, JOINT_HEAD}, {{6.3, 0, 24.9}, 2.6, 0.3, JOINT_HEAD}}, Y, Z, M_CAP);
  }
  for (int side = 0; side < 2; ++side) {
    const double m = side == 0 ? 1.0 : -1.0;
    const Vec3 out{0, m, 0};
    const int humerus = side == 0 ? JOINT_LHUMERUS : JOINT_RHUMERUS;
    const int radius = side == 0 ? JOINT_LRADIUS : JOINT_RRADIUS;
    const int hand = side == 0 ? JOINT_LHAND : JOINT_RHAND;
    const int thorax = JOINT_THORAX;
    const Vec3 shoulder = j[humerus], elbow = j[radius], wrist = j[hand];
    const Vec3 tips = wrist + s.hand_end[side];
    // The arm: rings across z (up) and x (forward), the sleeve to mid-forearm.
    b.loft({{shoulder - out * 1.5 + Vec3{0, 0, -0.6}, 3.4 * girth, 3.2 * girth, thorax, humerus, 0.6},
            {shoulder + out * 2.5 + Vec3{0, 0, -0.3}, 3.0 * girth, 2.9 * girth, humerus},
            {lerp(shoulder, elbow, 0.6), 2.4 * girth, 2.3 * girth, humerus},
            {elbow, 2.1, 2.1, humerus, radius, 0.5},
            {lerp(elbow, wrist, 0.45), 2.1, 2.2, radius}},
           Z, X, M_SHIRT, {false, false, true, false, false});
    b.loft({{lerp(elbow, wrist, 0.42), 1.9, 2.0, radius}, {wrist - out * 0.8, 1.4, 1.6, radius, hand, 0.3}},
           Z, X, M_SKIN);
    if (kind.pads) {
      // Batting gloves: a padded cuff and a bulky fist.
      b.loft({{wrist - out * 2.0, 2.3, 2.4, radius, hand, 0.5},
              {wrist + out * 0.5, 2.3, 2.5, hand},
              {lerp(wrist, tips, 0.6), 1.8, 2.3, hand},
              {tips, 0.6, 0.8, hand}},
             Z, X, M_GLOVES, {false, true, false, false});
    } else {
      b.loft({{wrist - out * 0.2, 1.0, 1.8, hand},
              {lerp(wrist, tips, 0.5), 0.9, 2.0, hand},
              {tips, 0.4, 0.9, hand}},
             Z, X, M_SKIN, {false, true, false});
    }
    // The leg: rings across x (forward) and y (out).
    const int femur = side == 0 ? JOINT_LFEMUR : JOINT_RFEMUR;
    const int tibia = side == 0 ? JOINT_LTIBIA : JOINT_RTIBIA;
    const int foot = side == 0 ? JOINT_LFOOT : JOINT_RFOOT;
    const Vec3 hip = j[femur], knee = j[tibia], ankle = j[foot];
    const Vec3 mid = Vec3{0, m * 0.3, 0};
    b.loft({{hip + Vec3{0, m * 0.4, 2.5}, 4.4 * girth, 4.3 * girth, JOINT_ROOT, femur, 0.5},
            {hip + mid + Vec3{0, 0, -3.0}, 4.2 * girth, 4.0 * girth, femur},
            {lerp(hip, knee, 0.55) + mid, 3.6 * girth, 3.3 * girth, femur},
            {knee + Vec3{0.2, 0, 0}, 2.9, 2.7, femur, tibia, 0.5},
            {lerp(knee, ankle, 0.3) + Vec3{-0.6, 0, 0}, 3.0, 2.7, tibia},
            {lerp(knee, ankle, 0.8), 2.0, 1.9, tibia},
            {ankle + Vec3{0, 0, -0.5}, 1.7, 1.6, tibia, foot, 0.5}},
           X, out, M_TROUSERS, {false, false, true, false, true, false, false});
    if (kind.pads) {
      // A pad from above the knee to the instep: the knee roll, the long face
      // strapped over the shin, the wings either side.
      b.loft({{knee + Vec3{1.2, 0, 5.0}, 3.0, 3.6, femur, tibia, 0.3},
              {knee + Vec3{1.6, 0, 2.0}, 4.3, 4.4, femur, tibia, 0.6},
              {knee + Vec3{1.5, 0, -1.0}, 4.0, 4.1, tibia},
              {knee + Vec3{1.4, 0, -3.0}, 4.3, 4.3, tibia},
              {lerp(knee, ankle, 0.7) + Vec3{1.3, 0, 0}, 4.0, 4.0, tibia},
              {ankle + Vec3{1.4, 0, -0.3}, 3.5, 3.6, tibia, foot, 0.4},
              {ankle + Vec3{2.6, 0, -1.4}, 1.6, 2.6, foot}},
             X, out, M_PADS, {true, false, true, false, false, false, false});
    }
    // The shoe: heel to toe along x, rings across y (out) and z (up), on the ground.
    const double sole = ground - ankle.z; // the ground below the ankle, from it
    const Vec3 floor = ankle + Vec3{0, 0, sole};
    b.loft({{floor + Vec3{-HEEL_BACK - 0.6, 0, 1.4}, 0.6 * 1.5, 0.6, foot},
            {floor + Vec3{-HEEL_BACK + 0.3, 0, 1.9}, 1.7, 1.9, foot},
            {floor + Vec3{1.5, 0, 2.3}, 1.9, 2.3, foot},
            {floor + Vec3{BALL_FRONT, 0, 1.3}, 2.0, 1.3, foot},
            {floor + Vec3{TOE_FRONT - 0.3, 0, 0.9}, 1.3, 0.9, foot},
            {floor + Vec3{TOE_FRONT, 0, 0.8}, 0.3, 0.3, foot}},
           out, Z, M_BOOTS, {false, false, true, false, false, false});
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

// A cable-knit sweater over whites: cream, the side's colours in bands at the
// neck and the cuffs (the picture's top rows: the loft's last ring, v 0) and
// at the waist (its bottom rows).
Canvas sweater(const KitColours& kit) {
  Canvas c = flat(rgba(236, 230, 212));
  for (const int row : {1, 14}) c.fill_rect(0, row, 16, 1, kit.shirt);
  for (const int row : {2, 13}) c.fill_rect(0, row, 16, 1, kit.trim);
  for (int x = 3; x < 16; x += 5) c.fill_rect(x, 4, 1, 8, rgba(222, 214, 194)); // the cables
  return c;
}

enum KitStyle { STYLE_COLOURED, STYLE_WHITES, STYLE_SWEATERS };

int write_kits(const Context& ctx) {
  for (int team = 0; team < 20; ++team) {
    const KitColours& kit = kKits[team];
    for (const KitStyle style : {STYLE_COLOURED, STYLE_WHITES, STYLE_SWEATERS}) {
      static const char* const kStyleFolders[] = {"gfx\\uniforms\\", "gfx\\white\\", "gfx\\sweater\\"};
      const std::string folder = std::string(kStyleFolders[style]) + kTeamFolders[team] + "\\";
      const bool white = style != STYLE_COLOURED;
      const Canvas shirt =
          style == STYLE_SWEATERS ? sweater(kit) : flat(white ? rgba(240, 238, 226) : kit.shirt);
      const Rgba trousers = white ? rgba(236, 234, 222) : kit.shirt;
      const Rgba cap = white ? kit.shirt : kit.trim;
      for (const char* role : {"batsman", "bowler"}) {
        const std::string p = folder + role + "_";
        if (write_set(ctx, folder + role + ".tex",
                      {{p + "face.tga", flat(kSkins[0])},
                       {p + "back.tga", shirt},
                       {p + "skin.tga", flat(kSkins[0])},
                       {p + "shirt.tga", shirt},
                       {p + "trousers.tga", flat(trousers)},
                       {p + "pads.tga", flat(rgba(245, 245, 240))},
                       {p + "gloves.tga", flat(white ? rgba(245, 245, 240) : kit.trim)},
                       {p + "boots.tga", flat(rgba(240, 240, 240))},
                       {p + "cap.tga", flat(cap)}}) != 0)
          return -1;
      }
      if (style == STYLE_COLOURED) {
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
          custom_x_file_bytes(body(skeleton(kind.skeleton), kind, kSides[level], kFine[level]).mesh());
      const std::string path =
          host(ctx, std::string("models\\players\\") + kind.prefix + kSizes[level] + ".x");
      if (write_file(path, bytes.data(), bytes.size()) != 0) return 1;
    }
  const std::string shadow = shadow_x_file_bytes(body(skeleton(2), kKinds[1], 4, false).shadow());
  if (write_file(host(ctx, "models\\players\\shadow.x"), shadow.data(), shadow.size()) != 0) return 1;
  return write_kits(ctx) == 0 ? 0 : 1;
}

} // namespace mkdata
