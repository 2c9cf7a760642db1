// The director's camera geometry: views, chase placement, zoom, tilt and
// the constraints that keep the camera out of players and inside the ground.
#include "engine/camera_geometry.h"

#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/internal/angles.h"
#include "engine/render_camera.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// CameraApplyView reads active and angle from this on every call, so setting them takes effect at
// the next view build without touching the stored camera angles.
StumpsWobble stumps_wobble;

namespace {

// Used by reset_camera_view and camera_reset_angles, and by camera_tilt wherever the camera's lens
// is 0.
constexpr float kDefaultLens = 512.0f;
// camera_push_out_of_players scales this by a factor between 1/3 and 1, so the distance kept from
// a player ranges from 15 to 45 depending on where the player sits relative to the view.
constexpr float kPlayerRadius = 45.0f; // exclusion sphere around each player

// Each mat_rotate call takes the previous matrix as its input, so the turns are composed about x,
// then y, then z, as camera_turned promises; reordering them changes the result because rotations
// do not commute.
D3DXVECTOR4 turned(const D3DXVECTOR4& v, const float ax, const float ay, const float az) {
  D3DXMATRIX identity, rx, rxy, r;
  mat_identity(&identity);
  mat_rotate_x(&rx, &identity, ax);
  mat_rotate_y(&rxy, &rx, ay);
  mat_rotate_z(&r, &rxy, az);
  D3DXVECTOR4 out;
  vec_transform(&out, &r, &v);
  return out;
}

// A zero lens is read as the default so the lens-based angles and ratios in camera_tilt never
// divide by zero.
float lens_of(const CEngineCamera* const camera) {
  return camera->m_fLens == 0.0f ? kDefaultLens : camera->m_fLens;
}

} // namespace

float camera_length3(const D3DXVECTOR4& vector) {
  return std::sqrt(vector.x * vector.x + vector.y * vector.y + vector.z * vector.z);
}

// A zero (or negative-length) input gives exactly the zero vector, which camera_look_at and
// camera_push_out_of_players rely on to spot a degenerate direction; w of the result is 0.
D3DXVECTOR4 camera_unit3(const D3DXVECTOR4& vector) {
  const float length = camera_length3(vector);
  if (length <= 0.0f) return D3DXVECTOR4(0, 0, 0, 0);
  return D3DXVECTOR4(vector.x / length, vector.y / length, vector.z / length, 0);
}

// Only x, y and z take part; w of the inputs is ignored.
D3DXVECTOR4 camera_cross3(const D3DXVECTOR4& left, const D3DXVECTOR4& right) {
  return D3DXVECTOR4(left.y * right.z - left.z * right.y, left.z * right.x - left.x * right.z,
                     left.x * right.y - left.y * right.x, 0);
}

D3DXVECTOR4 camera_turned(const D3DXVECTOR4& vector, const D3DXVECTOR4& angles) {
  return turned(vector, angles.x, angles.y, angles.z);
}

// With the wobble active all three angles are wrapped and the wobble angle goes into z, with x
// tilted only when the switch is 1; without the wobble, x is tilted and wrapped only when the
// switch is 1, and otherwise the stored angles pass to BuildView unchanged.
void CameraApplyView(CEngineCamera* const camera) {
  if (camera == nullptr) return;
  const D3DXVECTOR4& a = camera->m_vAngles;
  const float tilt = camera->m_uOffsetSwitch == 1 ? camera->m_fTiltOffset : 0.0f;
  float x = a.x, y = a.y, z = a.z;
  if (stumps_wobble.active) {
    x = wrap_radians(a.x + tilt);
    y = wrap_radians(a.y);
    z = wrap_radians(a.z + stumps_wobble.angle);
  } else if (camera->m_uOffsetSwitch == 1) {
    x = wrap_radians(a.x + tilt);
  }
  camera->BuildView(x, y, z);
}

void reset_camera_view(CEngineCamera* const camera) {
  if (camera == nullptr) return;
  camera->m_fLens = kDefaultLens;
  camera->m_vPosition = D3DXVECTOR4(0, 0, 0, 1);
  camera->m_vAngles = D3DXVECTOR4(0, 0, 0, 1);
  camera->m_vUp = D3DXVECTOR4(0, -1, 0, 1);
  camera->m_vForward = D3DXVECTOR4(0, 0, 1, 1);
  camera->m_fTiltOffset = 0.0f;
  camera->m_uOffsetSwitch = 0;
  CameraApplyView(camera);
}

void camera_look_at(CEngineCamera* const camera, const D3DXVECTOR4* const point) {
  if (camera == nullptr || point == nullptr) return;
  const D3DXVECTOR4 d = camera_unit3(*point - camera->m_vPosition);
  if (camera_length3(d) == 0.0f) return;
  camera->m_vForward = D3DXVECTOR4(d.x, d.y, d.z, 1.0f);
}

void camera_reset_angles(CEngineCamera* const camera) {
  if (camera == nullptr) return;
  camera->m_vAngles = D3DXVECTOR4(0, 0, 0, 1);
  camera->m_fLens = kDefaultLens;
}

// Pitch comes from forward's y and heading from atan2(x, z); e.g. forward (1, 0, 0) gives pitch 0
// and heading pi/2, so angle y grows by a quarter turn. Resetting forward afterwards keeps the
// same turn from being applied twice on the next call.
void camera_angles_from_forward(CEngineCamera* const camera) {
  if (camera == nullptr) return;
  const D3DXVECTOR4& f = camera->m_vForward;
  // A forward vector a little longer than 1 must not make asin undefined.
  const float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f));
  camera->m_vAngles.x = wrap_radians(camera->m_vAngles.x - pitch);
  camera->m_vAngles.y = wrap_radians(std::atan2(f.x, f.z) + camera->m_vAngles.y);
  camera->m_vForward = D3DXVECTOR4(0, 0, 1, 1);
}

// The base is object b's position raised by offset_b; offset_a, in degrees, turns the look
// direction about z before the heading turns it about y, and the position steps back by offset_c
// along the turned x axis and sideways by offset_d along the turned z axis.
void camera_chase_view(D3DXVECTOR4* const position, D3DXVECTOR4* const direction,
                       const CameraShot* const shot) {
  if (position == nullptr || direction == nullptr || shot == nullptr) return;
  const CObject* const b = cobject_raw(shot->object_b);
  if (b == nullptr) return;
  const D3DXVECTOR4 base(b->position.x, b->position.y + shot->offset_b, b->position.z, 1.0f);
  const float yaw = -wrap_radians(matrix_yaw(&b->root_rotation));
  float heading = yaw;
  // For the ball, w blends the heading from the ball's own yaw at 500 units from the origin to the
  // outward radial direction at 1000 and beyond; e.g. a distance of 750 gives w = 0.5, half of
  // each angle.
  if (shot->object_b == INDEX_BALL) {
    const float distance = std::sqrt(b->position.x * b->position.x + b->position.z * b->position.z);
    const float w = std::clamp((distance - 500.0f) * 0.002f, 0.0f, 1.0f);
    const float radial = wrap_radians(std::atan2(b->position.x, b->position.z));
    heading = wrap_radians(radial * w + (1.0f - w) * yaw);
  }
  const D3DXVECTOR4 along(1, 0, 0, 1);
  D3DXVECTOR4 d = turned(along, 0, 0, shot->offset_a * DEG_TO_RAD);
  d = turned(D3DXVECTOR4(d.x, d.y, d.z, 1), 0, heading, 0);
  *direction = D3DXVECTOR4(d.x, d.y, d.z, 1.0f);
  const D3DXVECTOR4 back = turned(along, 0, heading, 0);
  const D3DXVECTOR4 side = turned(D3DXVECTOR4(0, 0, shot->offset_d, 1), 0, heading, 0);
  *position = base;
  position->x += back.x * -shot->offset_c + side.x;
  position->z += back.z * -shot->offset_c + side.z;
}

// Returns -1 when there is no camera, when the fielding phase bit is clear, or for variant 3, the
// fielder camera. An out-of-range variant is reset to 0 in the game object itself, so later reads
// of the variant also see 0.
float fielding_lens(GameObject* const game) {
  if (game == nullptr || game->engine.camera == nullptr) return -1.0f;
  CameraPlayChoice& camera_play = game->camera_play;
  if (!(camera_play.phase & CAMERA_PHASE_FIELDING)) return -1.0f;
  if (camera_play.fielding_variant < 0 || camera_play.fielding_variant > 3) camera_play.fielding_variant = 0;
  static const float kLenses[3] = {3872.0f, 2652.0f, 1800.0f};
  if (camera_play.fielding_variant == 3) return -1.0f;
  const float lens = kLenses[camera_play.fielding_variant];
  const D3DXVECTOR4& c = game->engine.camera->m_vPosition;
  const D3DXVECTOR4 ball(game->ball.pos.x * 100.0f, game->ball.pos.y * 100.0f, game->ball.pos.z * 100.0f, 1);
  // span is the camera's distance to the point (0, 0, 105) minus the camera's height; the ball's
  // stored position is multiplied by 100 before it is measured against the camera position.
  const float span = camera_length3(D3DXVECTOR4(-c.x, -c.y, 105.0f - c.z, 0)) - c.y;
  // A camera straight above the stumps has no distance to zoom against.
  if (span <= 0.0f) return lens;
  // The lens grows linearly from 1500 with the ball at the camera up to the variant's lens when
  // the ball is span away, and keeps growing past it; e.g. variant 1 (2652) with the ball at half
  // the span gives 1500 + 0.5 × 1152 = 2076.
  return camera_length3(ball - c) / span * (lens - 1500.0f) + 1500.0f;
}

// e is the forward vector's elevation magnitude, a is the angle whose tangent is 256 / lens, and d
// = height / tan(a + x angle + e), with sin held to at least 1e-5. r = d / (d + lens) is tested
// against the limits: r = limit means d = limit × lens / (1 − limit), so tan(angle) = (1 − limit)
// × height / (limit × lens). That target angle minus the current sum is the returned correction,
// and the 25 % case uses 0.75 × height / (0.25 × lens).
float camera_tilt(const CEngineCamera* const camera, const int ball_shot) {
  if (camera == nullptr) return 0.0f;
  const D3DXVECTOR4& f = camera->m_vForward;
  const float length = camera_length3(f);
  const float e =
      length > 0.0f ? std::acos(std::clamp(std::sqrt(f.x * f.x + f.z * f.z) / length, 0.0f, 1.0f)) : 0.0f;
  const float lens = lens_of(camera);
  const float height = camera->m_vPosition.y;
  const float ax = camera->m_vAngles.x;
  const float a = std::atan(256.0f / lens);
  const float angle = wrap_radians(a + ax + e);
  const float d = std::cos(angle) * height / std::max(std::sin(angle), 1e-5f);
  if (d + lens == 0.0f) return 0.0f;
  const float r = d / (d + lens);
  const float limit = ball_shot ? 0.042f : 0.06f;
  if (r < limit) return wrap_radians(std::atan((1.0f - limit) * height / (limit * lens)) - a - ax - e);
  if (r > 0.25f) return wrap_radians(std::atan(height * 0.75f / (lens * 0.25f)) - a - ax - e);
  return 0.0f;
}

// The view direction is the render camera's forward turned by its angles, even when the pushed
// position belongs to another camera. Players are tested in the listed order, and each push moves
// the position that the next player is tested against.
void camera_push_out_of_players(D3DXVECTOR4* const position) {
  const CEngineCamera* const camera = theGAME()->engine.camera;
  if (position == nullptr || camera == nullptr) return;
  const D3DXVECTOR4& a = camera->m_vAngles;
  const D3DXVECTOR4 view = turned(camera->m_vForward, a.x, a.y, a.z);
  static const int kPlayers[] = {3, 4, 24, 25, 5, 15, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  for (const int index : kPlayers) {
    const CObject* const player = cobject_raw(index);
    if (player == nullptr || player->model == nullptr) continue;
    const D3DXVECTOR4 v(player->position.x - position->x, player->position.y - position->y,
                        player->position.z - position->z, 0);
    const float distance = camera_length3(v);
    if (distance >= kPlayerRadius) continue;
    // Standing in the player: back out along the view.
    D3DXVECTOR4 n = distance > 0.0f ? camera_unit3(v) : camera_unit3(view);
    // c is the cosine between the direction to the player and the view. For c >= 0, q runs from
    // 1/3 beside the camera to 1 straight ahead; behind the camera q is multiplied by s and
    // floored at 1/3. Example: c = 0.6 gives s = 0.64, q = 0.2 × 0.667 + 0.333 ≈ 0.467, so the
    // kept distance is about 21.
    const float c = n.x * view.x + n.y * view.y + n.z * view.z;
    const float s = std::max(1.0f - c * c, 0.0f);
    float q = (1.0f - std::sqrt(s)) * 0.666667f + 0.333333f;
    if (c < 0.0f) q = std::max(q * s, 0.333333f);
    q *= kPlayerRadius;
    if (distance >= q) continue;
    // The move is n × (distance − q), which is negative, so the point goes away from the player;
    // zeroing a positive n.y stops a player above the camera from pushing it downward.
    if (n.y > 0.0f) n.y = 0.0f;
    position->x += n.x * (distance - q);
    position->y += n.y * (distance - q);
    position->z += n.z * (distance - q);
  }
}

// Offsets x and y are negated, so a positive x moves against side = forward × up and a positive y
// against up. Nothing is normalised, so the steps scale with the lengths of the given vectors, and
// w is copied from the position.
void camera_move_relative(D3DXVECTOR4* const out, const D3DXVECTOR4* const position,
                          const D3DXVECTOR4* const forward, const D3DXVECTOR4* const up,
                          const D3DXVECTOR4* const offsets) {
  const D3DXVECTOR4 side = camera_cross3(*forward, *up);
  const float sx = -offsets->x, uy = -offsets->y, fz = offsets->z;
  *out = D3DXVECTOR4(position->x + side.x * sx + up->x * uy + forward->x * fz,
                     position->y + side.y * sx + up->y * uy + forward->y * fz,
                     position->z + side.z * sx + up->z * uy + forward->z * fz, position->w);
}

// side = forward × vertical and ahead = vertical × side are both horizontal, so x and z move along
// the ground whatever the pitch. Neither is normalised, so a steeper forward gives shorter steps,
// and a vertical forward gives none; y is added straight.
void camera_move_level(D3DXVECTOR4* const out, const D3DXVECTOR4* const position,
                       const D3DXVECTOR4* const forward, const D3DXVECTOR4* const offsets) {
  const D3DXVECTOR4 vertical(0, 1, 0, 0);
  const D3DXVECTOR4 side = camera_cross3(*forward, vertical);
  const D3DXVECTOR4 ahead = camera_cross3(vertical, side);
  *out = D3DXVECTOR4(position->x + side.x * offsets->x + ahead.x * offsets->z,
                     position->y + side.y * offsets->x + ahead.y * offsets->z + offsets->y,
                     position->z + side.z * offsets->x + ahead.z * offsets->z, position->w);
}

// The boundary count is clamped to the array size, so a count of 0 returns 0. Each edge a→b is
// tested by the sign of the normal's y for (p − a) × (b − a), and the first edge with y >= 0
// returns 1. A zero normal, from a point on a vertex or a repeated vertex, has y of 0 and counts
// as outside. With the ends swapped each vertex is first turned half a turn about y.
int point_outside_ground(GameObject* const game, const D3DXVECTOR4* const point) {
  if (game == nullptr || point == nullptr) return 0;
  const BallState& ball = game->ball;
  const int count = std::clamp(ball.boundary_count, 0, static_cast<int>(std::size(ball.boundary)));
  const D3DXVECTOR4 p(point->x * 1.2f, point->y * 1.2f, point->z * 1.2f, 1);
  const bool swapped = game->match_display.ends_swapped == 1;
  for (int k = 0; k < count; ++k) {
    D3DXVECTOR4 a = ball.boundary[k];
    D3DXVECTOR4 b = ball.boundary[(k + 1) % count];
    if (swapped) {
      a = turned(a, 0, 3.1415927f, 0);
      b = turned(b, 0, 3.1415927f, 0);
    }
    const D3DXVECTOR4 normal = camera_unit3(camera_cross3(camera_unit3(p - a), camera_unit3(b - a)));
    if (normal.y >= 0.0f) return 1;
  }
  return 0;
}

// The path is a chain of (count − 2) / 2 cubic Bézier segments, each taking an equal share of
// fraction. Segment k uses points k+1 and k+2 as handles, and its ends are the midpoints of
// neighbouring pairs, except that the first starts at point 0 and the last ends at the last point.
void EvalCurvePath(D3DXVECTOR4* const out, const float fraction, int count, const D3DXVECTOR4* const points) {
  if (out == nullptr) return;
  if (points == nullptr || count < 1) {
    *out = D3DXVECTOR4(0, 0, 0, 1);
    return;
  }
  if (count < 4) {
    *out = D3DXVECTOR4(points[0].x, points[0].y, points[0].z, 1);
    return;
  }
  count &= ~1;
  // Example with 6 points and fraction 0.75: u = 4 × 0.75 × 0.5 = 1.5, the loop steps once to k =
  // 2 and u = 0.5, so the segment runs from mid(points 2, 3) through handles 3 and 4 to point 5,
  // with weights 0.125, 0.375, 0.375 and 0.125.
  float u = static_cast<float>(count - 2) * std::clamp(fraction, 0.0f, 1.0f) * 0.5f;
  int k = 0;
  while (u > 1.0f && k + 4 < count) {
    u -= 1.0f;
    k += 2;
  }
  const auto mid = [](const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
    return D3DXVECTOR4((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f, 1);
  };
  const D3DXVECTOR4 p0 = k == 0 ? points[0] : mid(points[k], points[k + 1]);
  const D3DXVECTOR4& p1 = points[k + 1];
  const D3DXVECTOR4& p2 = points[k + 2];
  const D3DXVECTOR4 p3 = k + 4 == count ? points[k + 3] : mid(points[k + 2], points[k + 3]);
  const float v = 1.0f - u;
  const float w0 = v * v * v, w1 = 3.0f * v * v * u, w2 = 3.0f * v * u * u, w3 = u * u * u;
  *out = D3DXVECTOR4(w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                     w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y,
                     w0 * p0.z + w1 * p1.z + w2 * p2.z + w3 * p3.z, 1.0f);
}
