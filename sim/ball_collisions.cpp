// Ball collisions: the stumps box at both ends, the boundary polygon with the
// rope hop, the stands' triangle mesh, the striker's body capsules with the
// LBW hand-over, the capsule helpers, and the batting timing zones.
#include "app/game_object.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "sim/ball.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>

// Sixteen corners in world units, filled by setup_timing_zones: entries 0 to 7 are the outer zone
// and 8 to 15 the ideal zone, each as four point pairs (the two z edges, then the two x edges),
// all at height 2.
D3DXVECTOR4 timing_zones[16];

namespace {

// The mesh set by set_stadium_collision_mesh; while null, ball_stadium_mesh_test falls back to
// loaded_stadium_mesh().
const StadiumMesh* s_stadium = nullptr;

// The boundary polygon at the normal ends, world units (x, z).
constexpr float BOUNDARY_XZ[BALL_BOUNDARY_POINTS][2] = {
    {784.575f, -10.946f},   {772.74f, -154.713f},   {738.032f, -293.168f},  {680.89f, -424.7f},
    {603.822f, -542.111f},  {509.113f, -643.636f},  {398.615f, -726.577f},  {276.571f, -787.194f},
    {146.756f, -824.645f},  {12.796f, -837.079f},   {-121.164f, -824.349f}, {-251.275f, -787.12f},
    {-373.171f, -726.283f}, {-483.595f, -643.464f}, {-578.626f, -541.771f}, {-655.921f, -423.667f},
    {-712.762f, -293.26f},  {-747.314f, -154.533f}, {-759.154f, -11.1f},    {-747.533f, 132.186f},
    {-712.45f, 271.104f},   {-655.755f, 401.659f},  {-578.559f, 519.559f},  {-483.454f, 621.399f},
    {-373.252f, 703.848f},  {-251.43f, 764.612f},   {-121.245f, 802.063f},  {12.715f, 814.646f},
    {146.601f, 802.138f},   {276.564f, 764.761f},   {398.164f, 704.071f},   {508.588f, 621.548f},
    {603.619f, 519.633f},   {681.036f, 401.733f},   {737.953f, 271.178f},   {772.666f, 132.112f},
};

// Physics units. Indices 0..3 are x edges: 0 to 1 is the first stump band, 1 to 2 the middle, 2 to
// 3 the third. Index 5 is the top height. Indices 6 and 7 are the z extent about the end's plane.
constexpr float STUMPS_BOX[8] = {-0.0146f, -0.006f, 0.006f, 0.0146f, -0.0001f, 0.0875f, -0.0025f, 0.0025f};

// Only x, y and z take part in the helpers below; sub3 and cross3 return w 0, and add_scaled keeps
// the w of its first argument.
float dot3(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3DXVECTOR4 sub3(const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
  return D3DXVECTOR4(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
}
D3DXVECTOR4 add_scaled(const D3DXVECTOR4& a, const D3DXVECTOR4& d, const float t) {
  return D3DXVECTOR4(a.x + d.x * t, a.y + d.y * t, a.z + d.z * t, a.w);
}
D3DXVECTOR4 cross3(const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
  return D3DXVECTOR4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}
float length3(const D3DXVECTOR4& v) { return std::sqrt(dot3(v, v)); }
// A zero-length vector gives the zero vector instead of dividing by zero, so callers receive zero
// normals or directions rather than NaN.
D3DXVECTOR4 unit3(const D3DXVECTOR4& v) {
  const float l = length3(v);
  return l > 0.0f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}
// Physics units to world units (x 100), with w set to 1 as a point.
D3DXVECTOR4 world(const D3DXVECTOR4& p) {
  return D3DXVECTOR4(p.x * 100.0f, p.y * 100.0f, p.z * 100.0f, 1.0f);
}

// While the fielding look-ahead runs, collisions still move the ball but raise no tick events.
bool lookahead() { return theGAME()->fielding.lookahead != 0; }

bool held_by_keeper(const BallState* ball) {
  return (ball->state & 0xF) == BALL_HELD && theGAME()->in_play.ball_holder == 15;
}

// Both points beyond a face, and whether both are within the near-miss margin.
enum class Reject { NO, MISS, NEAR };

// Example with above true, face 0.1 and margin 0.02: p 0.11 and n 0.115 give NEAR, p 0.2 gives
// MISS, and p 0.09 gives NO.
Reject side_reject(const float p, const float n, const float face, const float margin, const bool above) {
  if (above ? (p > face && n > face) : (p < face && n < face)) {
    const float m = above ? face + margin : face - margin;
    return (above ? (p < m && n < m) : (p > m && n > m)) ? Reject::NEAR : Reject::MISS;
  }
  return Reject::NO;
}

// Returns 0 in every case, so a near miss reads as no hit. The event is raised only when the next
// z lies between 1.0 and 1.3 (around the striker's stumps at 1.17), the ball is not the keeper's,
// and no look-ahead runs.
uint32_t near_miss(const BallState* ball, const D3DXVECTOR4* next) {
  if (!held_by_keeper(ball) && !lookahead() && next->z > 1.0f && next->z < 1.3f)
    raise_tick_event(theGAME(), TICK_STUMPS_NEAR_MISS);
  return 0;
}

// Stumps hit by a triangle strip's triangle (a, b, c) of the stands.
bool triangle_range_hit(const D3DXVECTOR4& p, const D3DXVECTOR4& n, const D3DXVECTOR4& a,
                        const D3DXVECTOR4& b, const D3DXVECTOR4& c) {
  // A rough reject on the triangle's x and z extents only (height is not tested). It is false only
  // when both path ends lie on the same outer side of one extent.
  const float lo_x = std::min({a.x, b.x, c.x}), hi_x = std::max({a.x, b.x, c.x});
  const float lo_z = std::min({a.z, b.z, c.z}), hi_z = std::max({a.z, b.z, c.z});
  if ((p.x > hi_x && n.x > hi_x) || (p.x < lo_x && n.x < lo_x)) return false;
  if ((p.z > hi_z && n.z > hi_z) || (p.z < lo_z && n.z < lo_z)) return false;
  return true;
}

// The unit normal of the sub-triangle (a, b, x), or none when its two edges
// from a are nearly collinear.
bool sub_normal(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& x, D3DXVECTOR4* out) {
  const D3DXVECTOR4 e1 = unit3(sub3(b, a));
  const D3DXVECTOR4 e2 = unit3(sub3(x, a));
  // A cosine of 0.999 or more marks the edges as too nearly parallel for a reliable cross product.
  if (std::fabs(dot3(e1, e2)) >= 0.999f) return false;
  *out = unit3(cross3(e1, e2));
  return true;
}

bool triangle_hit_test(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c,
                       const D3DXVECTOR4& x) {
  D3DXVECTOR4 n[3];
  // x lies inside when the three sub-triangles it forms with the edges all wind the same way. A
  // sub-triangle with x on its edge's line is left out. With one or no usable normal, the point is
  // accepted.
  bool valid[3] = {sub_normal(a, b, x, &n[0]), sub_normal(b, c, x, &n[1]), sub_normal(c, a, x, &n[2])};
  const int count = valid[0] + valid[1] + valid[2];
  if (count == 3) return dot3(n[0], n[1]) >= 0.0f && dot3(n[1], n[2]) >= 0.0f;
  if (count == 2) {
    // With two usable normals, u and v are the two valid ones in index order: n0 and n1, n0 and
    // n2, or n1 and n2.
    const D3DXVECTOR4& u = valid[0] ? n[0] : n[1];
    const D3DXVECTOR4& v = valid[2] ? n[2] : n[1];
    return dot3(u, v) >= 0.0f;
  }
  return true;
}

// Where the ray meets the plane of (a, b, c) inside the triangle: t along d
// backwards from p (P - t d), or false.
bool stadium_collision(const D3DXVECTOR4& p, const D3DXVECTOR4& d, const float tmax, const D3DXVECTOR4& a,
                       const D3DXVECTOR4& b, const D3DXVECTOR4& c, float* t_out, D3DXVECTOR4* normal) {
  // The plane normal comes from the unit edges b - a and c - a. Its sign follows the triangle's
  // winding and is corrected by the caller.
  const D3DXVECTOR4 n = unit3(cross3(unit3(sub3(b, a)), unit3(sub3(c, a))));
  const float denom = dot3(n, d);
  if (denom == 0.0f) return false;
  // Solves n·(p - t d) = n·a for t. It is rejected when the path runs parallel to the plane
  // (denominator 0) or when t falls outside 0..tmax.
  const float t = (dot3(n, p) - dot3(n, a)) / denom;
  if (!(t <= tmax && t >= 0.0f)) return false;
  const D3DXVECTOR4 x = add_scaled(p, d, -t);
  if (!triangle_hit_test(a, b, c, x)) return false;
  *t_out = t;
  *normal = n;
  return true;
}

// The order of the body capsules by batting hand, with the reaction motion
// (-1 none), the striker's new state and whether the capsule hands over to
// the LBW judgement.
struct BodyCapsuleRule {
  // Index into BatsmanState::capsules.
  int capsule;
  // A movement row for batsman_hit_reaction, or -1 to settle the striker's motion instead.
  int reaction;
  // Written to the striker's state as it stands, -1 included.
  int state;
  bool lbw;
};
// Row 0 is for a right-handed striker and row 1 for a left-handed one. Capsules are tried in this
// order, and only the first overlapping one is used.
constexpr BodyCapsuleRule BODY_ORDER[2][10] = {
    {{4, movement_row(BM_HIT_ON_BODY), -1, false},
     {1, -1, 6, true},
     {2, -1, 6, false},
     {9, movement_row(BM_HIT_ON_BODY), -1, false},
     {10, movement_row(BM_HIT_ON_HEAD), -1, false},
     {3, movement_row(BM_HIT_ON_GLOVE), -1, false},
     {8, -1, 6, false},
     {6, -1, 6, false},
     {7, -1, 6, false},
     {5, -1, 6, true}},
    {{8, movement_row(BM_HIT_ON_BODY), -1, false},
     {5, -1, 6, true},
     {6, -1, 6, true},
     {9, movement_row(BM_HIT_ON_BODY), -1, false},
     {10, movement_row(BM_HIT_ON_HEAD), -1, false},
     {7, movement_row(BM_HIT_ON_GLOVE), -1, false},
     {4, -1, 6, false},
     {2, -1, 6, false},
     {3, -1, 6, false},
     {1, -1, 6, true}},
};

} // namespace

// ---------------------------------------------------------------------------
// Capsule helpers.

float segment_distance_squared(const D3DXVECTOR4* s1, const D3DXVECTOR4* d1, const D3DXVECTOR4* s2,
                               const D3DXVECTOR4* d2) {
  const D3DXVECTOR4 r = sub3(*s1, *s2);
  const float a = dot3(*d1, *d1);
  const float e = dot3(*d2, *d2);
  const float f = dot3(*d2, r);
  float s = 0.0f;
  float t = 0.0f;
  // A segment whose squared direction length is 1e-12 or less is treated as a point at its start,
  // with its parameter left at 0.
  if (a <= 1e-12f && e <= 1e-12f) {
    s = t = 0.0f;
  } else if (a <= 1e-12f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = dot3(*d1, r);
    if (e <= 1e-12f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = dot3(*d1, *d2);
      const float denom = a * e - b * b;
      // Near-parallel segments (denominator under 5e-06) start from s = 0. t is then found for
      // that s, and when t leaves 0..1 it is clamped and s is solved again for the clamped end.
      s = std::fabs(denom) < 5e-06f ? 0.0f : std::clamp((b * f - c * e) / denom, 0.0f, 1.0f);
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const D3DXVECTOR4 p1 = add_scaled(*s1, *d1, s);
  const D3DXVECTOR4 p2 = add_scaled(*s2, *d2, t);
  const D3DXVECTOR4 diff = sub3(p1, p2);
  // Squared distance between the two closest points. Callers compare it with a squared radius sum
  // and so avoid a square root.
  return dot3(diff, diff);
}

int capsules_overlap(const BatCapsule* first, const BatCapsule* second) {
  const float r = first->radius + second->radius;
  // Two capsules overlap when their axis segments come within the sum of the radii. Example: radii
  // 3 and 0.6 overlap at 3.6 world units or less.
  return segment_distance_squared(&first->start, &first->axis, &second->start, &second->axis) <= r * r ? 1
                                                                                                       : 0;
}

int bat_capsule_hit(const BatCapsule* bat, const BatCapsule* path, BallState* ball) {
  if (!capsules_overlap(bat, path)) return 0;
  // A bat hit clears the real ball's events and stops the stumps animations. ball_bat_test
  // afterwards overwrites the ball with its stepped copy.
  ball->events = 0;
  stop_stumps_animations();
  return 1;
}

int ray_hits_capsule(const D3DXVECTOR4* p0, const D3DXVECTOR4* direction, const BatCapsule* capsule,
                     D3DXVECTOR4* contact, D3DXVECTOR4* normal) {
  // The capsule's radius is widened by 1.1 world units for this ray. The axis is treated as an
  // infinite line, so the ends are not capped.
  const float radius = capsule->radius + 1.1f;
  // A ray parallel to the axis never meets the side of the cylinder, so it reports no hit.
  if (length3(cross3(*direction, capsule->axis)) <= 1e-8f) return 0;
  const D3DXVECTOR4 u = unit3(capsule->axis);
  const D3DXVECTOR4 w = sub3(*p0, capsule->start);
  const D3DXVECTOR4 d_perp = add_scaled(*direction, u, -dot3(*direction, u));
  const D3DXVECTOR4 w_perp = add_scaled(w, u, -dot3(w, u));
  const float a = dot3(d_perp, d_perp);
  const float b = dot3(w_perp, d_perp);
  const float c = dot3(w_perp, w_perp) - radius * radius;
  // The direction and offset are projected off the axis, giving a t² + 2 b t + c = 0 for the
  // distance from the axis to reach the radius. The discriminant is b² - ac.
  const float disc = b * b - a * c;
  if (a <= 0.0f || disc < 0.0f) return 0;
  const float root = std::sqrt(disc);
  const float t1 = (-b - root) / a;
  const float t2 = (-b + root) / a;
  float t;
  // The nearer root is taken when it is not behind the start. A start already inside the cylinder
  // takes the exit root instead. t is in units of direction and is not capped at 1.
  if (t1 >= -1e-8f)
    t = std::max(t1, 0.0f);
  else if (t2 >= -1e-8f)
    t = std::max(t2, 0.0f);
  else
    return 0;
  *contact = add_scaled(*p0, *direction, t);
  contact->w = 1.0f;
  // The outward normal runs from the nearest axis point to the contact.
  const D3DXVECTOR4 on_axis = add_scaled(capsule->start, u, dot3(sub3(*contact, capsule->start), u));
  *normal = unit3(sub3(*contact, on_axis));
  return 1;
}

// ---------------------------------------------------------------------------
// Stumps.

void init_stumps_box(BallState* const ball) { std::copy(STUMPS_BOX, STUMPS_BOX + 8, ball->stumps_box); }

uint32_t ball_stumps_test(const BallState* const ball, const D3DXVECTOR4* const next, const float* const box,
                          const float end_z) {
  const D3DXVECTOR4& p = ball->pos;
  const D3DXVECTOR4& n = *next;
  // A ball the keeper holds is tested with a radius of 0.01389 instead of BALL_RADIUS. m is the
  // near-miss margin beyond each face.
  const float r = held_by_keeper(ball) ? 0.01389f : BALL_RADIUS;
  const float m = 0.02f;
  // end_z is in world units. Example: 117 gives a stumps plane at z 1.17.
  const float zc = end_z * 0.01f;
  Reject k = side_reject(p.x, n.x, box[0] - r, m, false);
  if (k == Reject::NO) k = side_reject(p.x, n.x, box[3] + r, m, true);
  if (k == Reject::NO) k = side_reject(p.y, n.y, box[5] + r, m, true);
  // The leg-side x face, then the off-side x face, then the top are tried in turn, and the first
  // face both ends lie beyond decides. No test is made below the stumps.
  if (k == Reject::NEAR) return near_miss(ball, next);
  if (k == Reject::MISS) return 0;
  if (p.z > zc + box[7] + r && n.z > zc + box[7] + r) return 0;
  if (p.z < zc + box[6] - r && n.z < zc + box[6] - r) return 0;
  // A step with almost no z motion cannot cross the plane and would divide by nearly zero.
  if (std::fabs(p.z - n.z) < 1e-5f) return 0;
  // Fraction of the step at which z reaches the plane. Example: p.z 1.10, n.z 1.20 and zc 1.17
  // give s = 0.7.
  const float s = (p.z - zc) / (p.z - n.z);
  const float x = p.x - (p.x - n.x) * s;
  const float y = p.y - (p.y - n.y) * s;
  if (y > box[5] + r) return 0;
  // Height band from 0 to 10. Example: with a top of 0.0875, y = 0.04 gives 4.57, which truncates
  // to 4.
  const uint32_t band = y > 0.0f ? static_cast<uint32_t>(std::min(y * 10.0f / box[5], 10.0f)) : 0;
  uint32_t stump = 0;
  // Stump 3 is tested before stump 2, so an x between box[2] and box[2] + r counts as stump 3.
  if (x >= box[0] - r && x <= box[1])
    stump = 1;
  else if (x >= box[2] && x <= box[3] + r) // the outer edge counts as for the other side's stump
    stump = 3;
  else if (x >= box[1] && x <= box[2] + r)
    stump = 2;
  if (stump == 0) return 0;
  // The low byte holds the band. The next byte holds the stump, plus 0x80 at the bowler's end
  // (end_z 0 or less). Example: band 4, stump 2 at -117 gives 4 + 256 * 130 = 33284.
  return band + 256u * (stump + (end_z <= 0.0f ? 0x80u : 0u));
}

uint32_t ball_stumps_sweep_test(const BallState* const ball, const D3DXVECTOR4* const next,
                                const float* const box, const float end_z, D3DXVECTOR4* const out) {
  const D3DXVECTOR4& p = ball->pos;
  const D3DXVECTOR4& n = *next;
  const float r = BALL_RADIUS;
  const float m = 0.005f;
  const float zc = end_z * 0.01f;
  trace("ball next pos %f %f %f\n", n.x, n.y, n.z);
  if (p.x < box[0] - r - m && n.x < box[0] - r - m) return 0;
  // The off-side reject uses a fixed 0.00963 instead of the radius plus margin.
  if (p.x > box[3] + 0.00963f && n.x > box[3] + 0.00963f) return 0;
  if (p.y > box[5] + r + m && n.y > box[5] + r + m) return 0;
  if (p.z > zc + box[7] + r && n.z > zc + box[7] + r) return 0;
  if (p.z < zc + box[6] - r && n.z < zc + box[6] - r) return 0;
  if (std::fabs(p.z - n.z) < 1e-5f) return 0;
  const float s = (p.z - zc) / (p.z - n.z);
  const float x = p.x - (p.x - n.x) * s;
  const float y = p.y - (p.y - n.y) * s;
  // What the sweep tells the LBW commentary: over the stumps (8), missing leg (1) or off (2).
  // Negative x is a right-hander's leg side.
  int32_t near_bits = 0;
  uint32_t hit = 0;
  if (y > box[5] + r) {
    near_bits |= 8;
  } else {
    const bool left_handed = batsman_is_left_handed(&theGAME()->batsmen[0]) != 0;
    const uint32_t band = y > 0.0f ? static_cast<uint32_t>(std::min(y * 10.0f / box[5], 10.0f)) : 0;
    uint32_t stump = 0;
    if (x >= box[0] - r - m && x <= box[1])
      stump = 1;
    else if (x >= box[2] && x <= box[3] + m)
      stump = 3;
    else if (x >= box[1] && x <= box[2] + r)
      stump = 2;
    if (stump != 0) {
      *out = D3DXVECTOR4(x, y, zc, 1.0f);
      hit = band + 256u * (stump + (end_z <= 0.0f ? 0x80u : 0u));
    } else {
      // Example: a right-hander (left_handed false) with x below box[0] gives true != false, so
      // bit 1 is set.
      near_bits |= (x < box[0]) != left_handed ? 1 : 2;
    }
  }
  // Raised on a miss or over-the-top only, with no look-ahead check here. out is written only on a
  // hit.
  if (near_bits != 0) raise_tick_event(theGAME(), {.kind = TICK_STUMPS_SWEEP_BITS, .bits = near_bits});
  return hit;
}

uint32_t ball_stumps_test_near(const BallState* const ball, const float dt, D3DXVECTOR4* const out) {
  D3DXVECTOR4 next;
  ball_predict_position(&next, ball, dt);
  // Tests only the striker's end (117), using the ball's own stumps box.
  return ball_stumps_sweep_test(ball, &next, ball->stumps_box, 117.0f, out);
}

uint32_t ball_hit_stumps_test(BallState* const ball, const float dt) {
  const bool far_half = ball->pos.z <= 0.0f;
  // Once this half's stumps events are flagged, the ball is not tested again in that half, and
  // stumps_hit is zeroed.
  if ((far_half && (ball->events & (BALL_EVENT_FAR_4 | BALL_EVENT_FAR_8))) ||
      (!far_half && (ball->events & (BALL_EVENT_NEAR_1 | BALL_EVENT_NEAR_2)))) {
    ball->stumps_hit = 0;
    return 0;
  }
  D3DXVECTOR4 next;
  ball_predict_position(&next, ball, dt);
  uint32_t code = ball_stumps_test(ball, &next, ball->stumps_box, 117.0f);
  // The striker's end is tried first; the bowler's end is tried only when it reports nothing.
  if (code == 0) code = ball_stumps_test(ball, &next, ball->stumps_box, -117.0f);
  if (code != 0) {
    // A hit keeps 0.5 of the speed at band 0, rising by 0.035 a band to 0.85 at band 10.
    const float keep = static_cast<float>(code & 0xFF) * 0.035f + 0.5f;
    ball->vel.x *= keep;
    ball->vel.y *= keep;
    ball->vel.z *= keep;
  }
  ball->stumps_hit = code;
  return code;
}

// ---------------------------------------------------------------------------
// Boundary and stands.

void init_boundary_polygon(BallState* const ball) {
  ball->boundary_count = BALL_BOUNDARY_POINTS;
  // The points lie on the ground (y 0) with w 1. ball_boundary_test mirrors them when the ends are
  // swapped.
  for (int i = 0; i < BALL_BOUNDARY_POINTS; ++i)
    ball->boundary[i] = D3DXVECTOR4(BOUNDARY_XZ[i][0], 0.0f, BOUNDARY_XZ[i][1], 1.0f);
}

int ball_boundary_test(const BallState* const ball, const D3DXVECTOR4* const point) {
  const bool swapped = theGAME()->match_display.ends_swapped == 1;
  // A stored count outside 0..BALL_BOUNDARY_POINTS is clamped. With 0 points, every point counts
  // as inside.
  const int count = std::clamp(ball->boundary_count, 0, BALL_BOUNDARY_POINTS);
  for (int i = 0; i < count; ++i) {
    D3DXVECTOR4 a = ball->boundary[i];
    D3DXVECTOR4 b = ball->boundary[(i + 1) % count];
    if (swapped) {
      // Swapped ends negate x and z, mirroring the polygon through the origin.
      a = D3DXVECTOR4(-a.x, a.y, -a.z, 1.0f);
      b = D3DXVECTOR4(-b.x, b.y, -b.z, 1.0f);
    }
    const D3DXVECTOR4 to_point = unit3(D3DXVECTOR4(point->x - a.x, 0.0f, point->z - a.z, 0.0f));
    const D3DXVECTOR4 edge = unit3(D3DXVECTOR4(b.x - a.x, 0.0f, b.z - a.z, 0.0f));
    // Sign of the 2D cross product of the edge direction and the direction to the point. It is
    // negative for every edge when the point is inside, as the polygon's winding gives. A point on
    // a vertex yields a zero vector and so counts as outside.
    if (to_point.z * edge.x - to_point.x * edge.z >= 0.0f) return 1;
  }
  return 0;
}

void set_stadium_collision_mesh(const StadiumMesh* const mesh) { s_stadium = mesh; }
const StadiumMesh* stadium_collision_mesh() { return s_stadium; }

int ball_stadium_mesh_test(BallState* const ball, const D3DXVECTOR4* const p_in,
                           const D3DXVECTOR4* const n_in) {
  // The set mesh wins over the loaded ground's stands. With neither, nothing is tested.
  const StadiumMesh* const mesh = s_stadium != nullptr ? s_stadium : loaded_stadium_mesh();
  if (mesh == nullptr) return 0;
  constexpr float R = 0.463f; // the ball's radius in world units
  D3DXVECTOR4 p = *p_in;
  D3DXVECTOR4 n = *n_in;
  // Both ends are raised to at least the ball's radius, so a rolling ball's path runs along the
  // ground rather than under it.
  p.y = std::max(p.y, R);
  n.y = std::max(n.y, R);
  // d points from the next point back to the current one. The plane solve's p - t d is then p at t
  // = 0 and n at t = 1.
  const D3DXVECTOR4 d = sub3(p, n);
  const float len = length3(d);
  if (len < 0.001f) return 0;
  // The path is lengthened by one radius beyond n. Example: len 10 gives tmax 1.0463.
  const float tmax = 1.0f + R / len;
  for (int pi = 0; pi < mesh->part_count; ++pi) {
    const StadiumPart& part = mesh->part[pi];
    for (int si = 0; si < part.strip_count; ++si) {
      const StadiumStrip& strip = part.strip[si];
      for (int k = 0; k < strip.triangles; ++k) {
        const int ia = strip.index[k], ib = strip.index[k + 1], ic = strip.index[k + 2];
        // Strip indices beyond the part's vertices are skipped rather than read.
        if (ia >= part.vertex_count || ib >= part.vertex_count || ic >= part.vertex_count) continue;
        const D3DXVECTOR4 &a = part.vertex[ia], &b = part.vertex[ib], &c = part.vertex[ic];
        if (!triangle_range_hit(p, n, a, b, c)) continue;
        float t;
        D3DXVECTOR4 normal;
        if (!stadium_collision(p, d, tmax, a, b, c, &t, &normal)) continue;
        // The normal is turned to face the current point, against the ball's motion, whichever way
        // the triangle winds.
        if (dot3(normal, unit3(d)) < 0.0f) normal = D3DXVECTOR4(-normal.x, -normal.y, -normal.z, 0.0f);
        // A ball rolling at radius height on both ends gets a horizontal normal, so the stands
        // cannot throw it upward.
        if (std::fabs(p.y - R) <= 0.001f && std::fabs(n.y - R) <= 0.001f) {
          normal.y = 0.0f;
          normal = unit3(normal);
        }
        SurfaceParams surface{normal, 0.35f, 0.15f, 0.15f, 0.855f, 0.987f, 0.0f};
        // The bounce splits the 0.02 step at the hit fraction: up to 0.9 of it before the response
        // and the remainder after. The first triangle found in mesh order is used, not the
        // nearest.
        ball_integrate_position(ball, std::min(t, 0.9f) * 0.02f);
        ball_bounce_response(ball, &surface);
        ball_reset_spin(ball);
        ball_integrate_position(ball, std::max(1.0f - t, 0.0f) * 0.02f);
        trace("Stadium collision!!! \n");
        if (!lookahead()) {
          const float height = ball->pos.y * 100.0f;
          const float ground = std::sqrt(ball->pos.x * ball->pos.x + ball->pos.z * ball->pos.z) * 100.0f;
          // Hoardings means a hit at no more than 15 world units high and within 800 of the pitch
          // centre.
          const int32_t hoardings = height <= 15.0f && ground < 800.0f ? 1 : 0;
          raise_tick_event(theGAME(), {.kind = TICK_BALL_HITS_STANDS, .hoardings = hoardings});
        }
        return 1;
      }
    }
  }
  return 0;
}

void ball_step_collisions(BallState* const ball, const float dt) {
  GameObject* const game = theGAME();
  D3DXVECTOR4 next;
  ball_predict_position(&next, ball, dt);
  // A path that dips below the radius is replaced by a copy stepped with ground contact, so the
  // boundary tests see where the ball really goes.
  if (next.y < BALL_RADIUS) {
    BallState stepped;
    ball_copy_for_step(&stepped, ball, dt);
    next = stepped.pos;
  }
  const D3DXVECTOR4 p = world(ball->pos);
  const D3DXVECTOR4 n = world(next);
  // The stored flag describes the current point. Only a change between the current and next points
  // counts as crossing.
  ball->beyond_boundary = ball_boundary_test(ball, &p);
  const int next_beyond = ball_boundary_test(ball, &n);
  if (ball->beyond_boundary != next_beyond) {
    // The rope hop applies only to a low ball with little vertical speed. Example: a ground speed
    // of 1.0 gives an upward 0.5 and keeps 0.75 of the horizontal speed.
    if (std::fabs(ball->vel.y) < 0.3f && (ball->pos.y < 0.02463f || next.y < 0.02463f)) {
      const float ground = std::sqrt(ball->vel.x * ball->vel.x + ball->vel.z * ball->vel.z);
      ball->vel.y = std::clamp(ground * 0.5f, 0.3f, 0.8f);
      ball->vel.x *= 0.75f;
      ball->vel.z *= 0.75f;
      // After the cut, a ball this slow on both axes hops half as high and loses its spin.
      if (std::fabs(ball->vel.x) <= 0.2f && std::fabs(ball->vel.z) <= 0.2f) {
        ball->vel.y *= 0.5f;
        ball_reset_spin(ball);
      }
      ball_set_state(ball, BALL_FREE);
    }
    if (!lookahead()) raise_tick_event(game, TICK_BOUNDARY_CROSSED);
    // The flag is set even during look-ahead; only the event is held back.
    game->fielding.boundary_reached = 1;
  }
  // The stands are tested only when the current point is already beyond the rope.
  if (ball->beyond_boundary == 1) ball_stadium_mesh_test(ball, &p, &n);
}

// ---------------------------------------------------------------------------
// The striker's body.

int ball_hits_batsman(BallState* const ball, const float dt) {
  GameObject* const game = theGAME();
  BatsmanState& striker = game->batsmen[0];
  D3DXVECTOR4 next;
  ball_predict_position(&next, ball, dt);
  const D3DXVECTOR4 p0 = world(ball->pos);
  const D3DXVECTOR4 p1 = world(next);
  // The ball's step as a capsule of radius 0.6 world units from the current point to the predicted
  // one.
  BatCapsule path{0.6f, p0, sub3(p1, p0)};
  const int hand = batsman_is_left_handed(&striker) ? 1 : 0;
  for (const BodyCapsuleRule& rule : BODY_ORDER[hand]) {
    const BatCapsule& capsule = striker.capsules[rule.capsule];
    if (!capsules_overlap(&capsule, &path)) continue;
    D3DXVECTOR4 contact;
    D3DXVECTOR4 normal;
    // When the first overlapping capsule fails the ray test, the later capsules are not tried.
    if (!ray_hits_capsule(&p0, &path.axis, &capsule, &contact, &normal)) return 0;
    striker.body_hit = rule.capsule;
    striker.state = rule.state;
    // For bowler kinds 2 and 3, and for rules without a reaction, the striker's motion is settled
    // instead of played.
    const bool spinner = game->bowler.kind == 2 || game->bowler.kind == 3;
    if (rule.reaction >= 0 && !spinner)
      batsman_hit_reaction(game, rule.reaction);
    else
      striker_motion_settle(game);
    // The ball moves to the contact, converted back to physics units.
    ball->pos = D3DXVECTOR4(contact.x * 0.01f, contact.y * 0.01f, contact.z * 0.01f, 1.0f);
    if (rule.lbw) {
      D3DXVECTOR4 projected;
      // The LBW judgement runs only for capsules marked lbw, and only when projecting the ball
      // onto the stumps succeeds.
      if (ProjectBallToStumps(game, &projected) != 0)
        JudgeLbw(game, &contact, &projected, &ball->pitch_point);
    }
    const SurfaceParams surface{normal, 0.15f, 0.15f, 0.15f, 0.1f, 0.987f, 0.0f};
    ball_bounce_response(ball, &surface);
    ball_reset_spin(ball);
    ball_clear_acceleration(ball);
    // Advances the ball by 0.004, a fifth of a 0.02 step, after the response.
    ball_integrate_position(ball, 0.004f);
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The bat.

int ball_bat_test(BallState* const ball, const float dt) {
  GameObject* const game = theGAME();
  BatsmanState& striker = game->batsmen[0];
  // A shot already marked as missed tests nothing and leaves the animation alone.
  if (striker.outcome == SHOT_MISS) return 0;
  CObject* const body = GetCObject(INDEX_BATSMAN_1);
  CObject* const bat = GetCObject(INDEX_BAT_1);
  ac* const c = body->ac;
  if (c == nullptr || c->current == nullptr) return 0;
  // The controller's state, frame, position and item are saved so that a miss can restore this
  // tick's pose exactly.
  const int32_t kept_state = c->state;
  const int32_t kept_frame = c->frame;
  const float kept_position = c->position;
  AnimItem* const kept_item = c->current;
  ac_set_state(c, AC_PLAY);
  BallState copy;
  ball_copy(&copy, ball);
  bool hit = false;
  // Four sub-steps of a quarter step each, so the ball covers the step the poses cover.
  const float t = dt * 0.25f;
  for (int i = 0; i < 4; ++i) {
    D3DXVECTOR4 next;
    ball_predict_position(&next, &copy, t);
    if (next.y < BALL_RADIUS) {
      BallState stepped;
      ball_copy_for_step(&stepped, &copy, t);
      next = stepped.pos;
    }
    const D3DXVECTOR4 p0 = world(copy.pos);
    const D3DXVECTOR4 p1 = world(next);
    const BatCapsule path{0.6f, p0, sub3(p1, p0)};
    // Example: kept position 10 gives poses at 10, 10.25, 10.5 and 10.75. The frame rounds to the
    // nearest and never passes the item's last frame.
    const float frame = kept_position + 0.25f * static_cast<float>(i);
    c->current = kept_item;
    c->position = frame;
    c->frame = std::min(static_cast<int>(frame + 0.5f), kept_item->last_frame);
    cobject_animate_ex(body, bat, 0);
    batsman_bat_position(game, &striker);
    // After a hit, later sub-steps skip the test and stop stepping the copy. Each one re-poses and
    // copies that same copy into the ball, which is left at its hit sub-step.
    if (hit || bat_capsule_hit(&striker.capsules[0], &path, ball)) {
      hit = true;
      // The animation is set back by one motion_speed from the pose that hit, but not below the
      // item's first frame.
      c->position = frame - striker.motion_speed;
      c->frame = std::max(static_cast<int>(c->position + 0.5f), kept_item->first_frame);
      ball_copy(ball, &copy);
    } else {
      ball_step_simple(&copy, t);
    }
  }
  // After a miss, everything saved is restored, and the body and bat are posed again for this
  // tick.
  if (!hit) {
    c->state = kept_state;
    c->frame = kept_frame;
    c->position = kept_position;
    c->current = kept_item;
    cobject_animate_ex(body, bat, 0); // the pose of this tick again
    batsman_bat_position(game, &striker);
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Timing zones.

float timing_scale(const float time, const float time_difference) {
  // Example: a time of 0.5 with a difference of 1 gives 1.2 * 0.6667 * 0.5 = 0.4.
  return (1.5f - 0.3f * time_difference) * 0.6666667f * time;
}

void setup_timing_zones() {
  const DifficultyConfig& d = current_difficulty();
  // A scale of 0.4 places the zone edge at 71.333 - 114.133 = -42.8 world units in z.
  const float za = 71.333336f - timing_scale(d[DIFF_TIME_START], d[DIFF_TIME_DIFF]) * 285.33334f;
  const float zb = 71.333336f - timing_scale(d[DIFF_TIME_END], d[DIFF_TIME_DIFF]) * 285.33334f;
  const float w = zb - za;
  // The ideal window takes the fraction v of the outer zone's length and is centred in it.
  const float v = timing_scale(d[DIFF_TIME_IDEAL_WINDOW], d[DIFF_TIME_DIFF_IDEAL]) * w;
  const float zc = (w - v) * 0.5f + za;
  const float zd = zc + v;
  // The outer zone is 46 world units wide and the ideal zone 50.
  const float outer[8][2] = {{-23, za}, {23, za},  {-23, zb}, {23, zb},
                             {-23, za}, {-23, zb}, {23, za},  {23, zb}};
  const float ideal[8][2] = {{-25, zc}, {25, zc},  {-25, zd}, {25, zd},
                             {-25, zc}, {-25, zd}, {25, zc},  {25, zd}};
  for (int i = 0; i < 8; ++i) {
    timing_zones[i] = D3DXVECTOR4(outer[i][0], 2.0f, outer[i][1], 1.0f);
    timing_zones[8 + i] = D3DXVECTOR4(ideal[i][0], 2.0f, ideal[i][1], 1.0f);
  }
}

// Entry 1 holds the za edge and entry 2 the zb edge, in the order setup_timing_zones writes them.
void timing_zone_span(float* const start_z, float* const end_z) {
  *start_z = timing_zones[1].z;
  *end_z = timing_zones[2].z;
}
