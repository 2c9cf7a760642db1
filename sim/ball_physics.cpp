// Ball record and ball physics: the fixed-step integrator, ground contact
// solved inside the step, the bounce with spin, the drawn orientation, one
// step in order, and the look-ahead and launch helpers.
#include "app/game_object.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>

// Advances a ball record through fixed steps of constant acceleration, with BALL_GRAVITY taken off
// the vertical part, and turns its drawn orientation by its spin. A step whose flight would end at
// or below the ball's radius sets BALL_GROUND_NEXT. The next step then finds the contact time
// inside the step, bounces velocity and spin off the pitch strip or outfield surface, and flies on
// for the rest of the step. The live step also raises tick events, tests stumps and collisions,
// and meets the striker; copies stepped with the fielding lookahead set skip the events and the
// batsman. The prediction helpers replay the same motion on bare points, and delivery_phase is
// read by each live step and set to DELIVERY_PHASE_ON_BAT when the bat test passes.
int32_t delivery_phase;

namespace {

constexpr float PI = 3.1415925f;
constexpr float TWO_PI = 6.283185f;
// GROUND_GRIP is the share of the sliding velocity a bounce turns into spin, and GROUND_SPIN_SHARE
// is the share of a tilted spin spent on a sideways kick; every ground surface gets both.
constexpr float GROUND_GRIP = 0.2f;
constexpr float GROUND_SPIN_SHARE = 0.15f;
constexpr int PREDICT_MAX_STEPS = 4096; // a ball that never reaches the plane stops the search here
constexpr float PREDICT_NEVER = 100.0f; // time reported for a plane the ball moves away from

float dot3(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3DXVECTOR4 cross3(const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
  return D3DXVECTOR4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}
D3DXVECTOR4 scaled(const D3DXVECTOR4& v, const float s) {
  return D3DXVECTOR4(v.x * s, v.y * s, v.z * s, 0.0f);
}
D3DXVECTOR4 sum3(const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
  return D3DXVECTOR4(a.x + b.x, a.y + b.y, a.z + b.z, 0.0f);
}
float length3(const D3DXVECTOR4& v) { return std::sqrt(dot3(v, v)); }
D3DXVECTOR4 unit3(const D3DXVECTOR4& v) {
  const float l = length3(v);
  return l > 0.0f ? scaled(v, 1.0f / l) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

// True inside a box of ±0.2 in x and ±1.3 in z about the origin, edges included.
bool in_pitch_strip(const float x, const float z) {
  return x <= 0.2f && x >= -0.2f && z <= 1.3f && z >= -1.3f;
}

// The live ball's steps raise sounds and touch the batsman; prediction
// copies, stepped while the fielding state's lookahead is set, never do.
bool stepping_lookahead() { return theGAME()->fielding.lookahead != 0; }

// Fills a flat, upward-facing surface: rest_tangent scales the sliding velocity after a bounce,
// rest_normal the reflected vertical velocity, and rolling the new spin rate.
void set_surface_values(SurfaceParams* s, const float rest_tangent, const float rest_normal,
                        const float rolling) {
  s->normal = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
  s->rest_normal = rest_normal;
  s->grip = GROUND_GRIP;
  s->spin_share = GROUND_SPIN_SHARE;
  s->rest_tangent = rest_tangent;
  s->rolling = rolling;
  s->unused = 0.0f;
}

// The ground surface at (x, z) for a ball that has or has not pitched.
void ground_surface(const BallState* ball, const float x, const float z, const int pitched,
                    SurfaceParams* out) {
  // Only a ball that has not yet pitched can get the strip values; after pitching, every bounce
  // uses the outfield.
  const bool strip = !pitched && in_pitch_strip(x, z);
  *out = strip ? ball->pitch_surface : ball->outfield_surface;
  out->normal = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
  out->grip = GROUND_GRIP;
  out->spin_share = GROUND_SPIN_SHARE;
  // The bouncy cheat reflects the vertical speed in full everywhere except on the strip before
  // pitching.
  if (!strip && theGAME()->cheats.bouncy_ball) out->rest_normal = 1.0f;
}

// The bounce on a velocity and a spin (axis, rate, change).
void bounce(D3DXVECTOR4* vel, D3DXVECTOR4* axis, float* rate, float* change, const SurfaceParams* surface) {
  const D3DXVECTOR4 n = surface->normal;
  const D3DXVECTOR4 v = *vel;
  const D3DXVECTOR4 s_axis = *axis;
  // s is the sine of the angle between spin axis and normal: 0 for a spin about the vertical,
  // which then gives no sideways kick, and 1 for a spin about a level axis.
  const float cos_sn = std::min(std::fabs(dot3(s_axis, n)), 1.0f);
  const float s = std::sin(std::acos(cos_sn));
  const D3DXVECTOR4 vn = scaled(n, dot3(v, n));
  // For a unit n, (n × v) × n is v less its normal part, so vt is the sliding velocity; vn is
  // flipped and scaled by rest_normal at the end.
  const D3DXVECTOR4 vt = cross3(cross3(n, v), n);
  // A share f of the rate is spent on the sideways kick sv along n × axis, and the rest, b_rate,
  // stays on the old axis.
  const float f = s * surface->spin_share;
  const float a_rate = -(f * *rate);
  const float b_rate = (1.0f - f) * *rate;
  const D3DXVECTOR4 sv = scaled(unit3(cross3(n, s_axis)), s * a_rate * 0.463f);
  // grip splits the sliding velocity: p becomes spin about n × p, and q is kept as velocity.
  const D3DXVECTOR4 p = scaled(vt, surface->grip);
  const D3DXVECTOR4 q = scaled(vt, 1.0f - surface->grip);
  const D3DXVECTOR4 c_axis = unit3(cross3(scaled(p, -1.0f), n));
  const float c_rate = length3(p) * 2.1598272f;
  const D3DXVECTOR4 spin = sum3(scaled(s_axis, b_rate), scaled(c_axis, c_rate));
  *axis = unit3(spin);
  *rate = length3(spin) * surface->rolling;
  *change = 0.0f;
  // Example with axis (0, 0, 1), grip 0.2 and both rest values 0.5: v = (10, -5, 0) gives vt =
  // (10, 0, 0), q = (8, 0, 0) and vn = (0, -5, 0), so the new velocity is (4, 2.5, 0) plus half of
  // sv.
  const D3DXVECTOR4 out = sum3(scaled(sum3(q, sv), surface->rest_tangent), scaled(vn, -surface->rest_normal));
  // Only x, y and z are written, so the caller's w is kept.
  vel->x = out.x;
  vel->y = out.y;
  vel->z = out.z;
  *axis = unit3(*axis);
}

// Wraps an angle into [-pi, pi); far-out values are brought near first.
float wrap_spin_angle(float a) {
  // A non-finite angle becomes 0, and a very large one is first reduced with fmod so the loops run
  // only a few times; for example, 4 becomes 4 − 2π ≈ −2.283.
  if (!std::isfinite(a)) return 0.0f;
  if (std::fabs(a) > 64.0f * TWO_PI) a = std::fmod(a, TWO_PI);
  while (a >= PI) a -= TWO_PI;
  while (a < -PI) a += TWO_PI;
  return a;
}

// Solves the ground contact over dt without sounds or the drawn orientation.
void bounce_ground_quiet(BallState* ball, const float dt) {
  SurfaceParams surface;
  ground_surface(ball, ball->pos.x, ball->pos.z, ball->pitched, &surface);
  float t1 = time_to_ground(ball->pos.y, ball->vel.y, ball->accel.y - BALL_GRAVITY);
  // A NaN or negative contact time becomes 0 and one past dt is cut to dt, so the two parts always
  // add up to dt.
  if (!(t1 > 0.0f)) t1 = 0.0f;
  if (t1 > dt) t1 = dt;
  // Position goes before velocity in each part because the position step reads the velocity from
  // the start of the part.
  ball_integrate_position(ball, t1);
  ball_integrate_velocity(ball, t1);
  ball_bounce_response(ball, &surface);
  ball_integrate_position(ball, dt - t1);
  ball_integrate_velocity(ball, dt - t1);
}

// Step 8 of the live step: the height adjustment and the batsman tests.
void batsman_tests(BallState* ball, const float dt) {
  GameObject* const game = theGAME();
  BatsmanState& striker = game->batsmen[0];
  // height_adjust is set to -1 below, so this adjustment runs once and then waits until it is set
  // to 1 again.
  if (striker.can_meet == 1 && ball->pitched && striker.height_adjust == 1 && striker.hit_by_ball == 0) {
    D3DXVECTOR4 at;
    // The predicted time to the contact plane is scaled by 50·dt, which leaves it unchanged for a
    // 0.02 step.
    const float t = ball_predict_at_time(&at, ball, striker.contact_point.z) * 50.0f * dt;
    // A time near zero is skipped, since the next line divides by it.
    if (t > 1e-6f) {
      // needed is the vertical speed that reaches the contact height after t, with 2.5·t adding
      // back a fall of 2.5·t². The contact point is kept at 100 times the ball's units, as
      // pitch_point is.
      const float needed = (striker.contact_point.y * 0.01f - ball->pos.y) / t + 2.5f * t;
      float limit = current_difficulty()[DIFF_MAX_TRAJ_ADJUST];
      if (striker.contact_point.y < 3.146f) limit *= 0.25f;
      const float diff = needed - ball->vel.y;
      // The change is clamped to ±limit, a quarter of the table value below a contact height of
      // 3.146; for example, limit 1, needed 3 and vel.y 1 give vel.y 2.
      ball->vel.y = std::fabs(diff) <= limit ? needed : ball->vel.y + (diff > 0.0f ? limit : -limit);
    }
    striker.height_adjust = -1;
  }
  // Once a body zone is recorded, the ball no longer meets bat or body.
  if (striker.body_hit != 0) return;
  D3DXVECTOR4 p;
  ball_predict_position(&p, ball, dt);
  D3DXVECTOR4 object;
  batsman_object_position(3, &object);
  // Tests run only while the step spans the striker's object in z: its end must reach 25 short of
  // the object and its start be no more than 20 past it, in 100× units.
  if (p.z * 100.0f < object.z - 25.0f || ball->pos.z * 100.0f > object.z + 20.0f) return;
  // The bat is tried first; a body hit is checked only when the bat misses or the striker cannot
  // meet the ball.
  if (striker.can_meet == 1 && ball_bat_test(ball, dt)) {
    ball_set_state(ball, BALL_ON_BAT);
    delivery_phase = DELIVERY_PHASE_ON_BAT;
    game->keeper.iMode = 0;
  } else if (ball_hits_batsman(ball, dt)) {
    striker.hit_by_ball = 1;
    ball->stumps_hit = 0;
    game->keeper.take = 0;
    game->keeper.iMode = 0;
    raise_tick_event(game, {.kind = TICK_BALL_HITS_BATSMAN, .zone = striker.body_hit});
  }
}

// Step 9: the live ball's touch-down, for its sounds.
void touchdown(BallState* ball) {
  // Unlike ground_surface, this strip test ignores pitched, so every touch-down inside the strip
  // reports it.
  const int32_t strip = in_pitch_strip(ball->pos.x, ball->pos.z) ? 1 : 0;
  raise_tick_event(theGAME(), {.kind = TICK_BALL_TOUCHDOWN, .in_pitch_strip = strip});
}

} // namespace

// ---------------------------------------------------------------------------
// Record operations.

void ball_set_surfaces(BallState* const ball, const int file, const int condition) {
  const BallPhysicsCondition& c = ball_physics(file, condition);
  // Outfield values come from the plain restitution fields, and strip values come from the Wicket
  // ones.
  set_surface_values(&ball->outfield_surface, c.RestitutionXZ, c.RestitutionY, c.RollingResistance);
  set_surface_values(&ball->pitch_surface, c.WicketRestitutionXZ, c.WicketRestitutionY,
                     c.WicketRollingResistance);
}

void ball_launch(BallState* const ball, const D3DXVECTOR4* const pos, const D3DXVECTOR4* const vel,
                 const D3DXVECTOR4* const accel, const BallLaunch launch) {
  ball->pos = *pos;
  ball->pos.w = 1.0f;
  // The ball starts no lower than its radius, the same floor the integrator keeps.
  if (ball->pos.y < BALL_RADIUS) ball->pos.y = BALL_RADIUS;
  ball->vel = *vel;
  ball->accel = *accel;
  ball->orient = launch.orient;
  // ball_sync_model builds its rotation from this axis, which must be unit length.
  ball->spin_axis = unit3(launch.spin_axis);
  ball->spin_rate = launch.spin_rate;
  ball->spin_change = launch.spin_change;
  ball->model = launch.model;
  // State, pitched flag, stumps, events and boundary flag all start cleared, and the surfaces are
  // reloaded from file 0, condition 2.
  ball->state = 0;
  ball->last_state = 0;
  ball->pitched = 0;
  ball->stumps_hit = 0;
  ball->events = 0;
  ball->beyond_boundary = 0;
  init_boundary_polygon(ball);
  init_stumps_box(ball);
  ball_set_surfaces(ball, 0, 2);
}

void ball_stop(BallState* const ball) {
  ball->vel = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
  ball->accel = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
  ball_reset_spin(ball);
}

void ball_put_at_rest(BallState* const ball) {
  const D3DXVECTOR4 none(0.0f, 0.0f, 0.0f, 1.0f);
  BallLaunch launch{};
  launch.spin_axis = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
  D3DXMatrixIdentity(&launch.orient);
  launch.model = BALL_OBJECT;
  ball_launch(ball, &none, &none, &none, launch);
  ball_set_state(ball, BALL_HELD);
  // Launch gave an upward axis, but ball_stop resets spin, so the held ball ends with axis (0, 0,
  // 1) and no rate.
  ball_stop(ball);
}

void ball_reset_spin(BallState* const ball) {
  ball->spin_axis = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
  ball->spin_rate = 0.0f;
  ball->spin_change = 0.0f;
}

void ball_clear_acceleration(BallState* const ball) { ball->accel = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f); }

void ball_set_position(BallState* const ball, const D3DXVECTOR4* const pos) {
  ball->pos = *pos;
  if (ball->pos.y < BALL_RADIUS) ball->pos.y = BALL_RADIUS;
}

void ball_set_velocity(BallState* const ball, const D3DXVECTOR4* const vel) { ball->vel = *vel; }

void ball_set_spin(BallState* const ball, const BallLaunch launch) {
  ball->spin_axis = unit3(launch.spin_axis);
  ball->spin_rate = launch.spin_rate;
  ball->spin_change = launch.spin_change;
}

void ball_set_state(BallState* const ball, const uint32_t value) {
  if (value == 0) {
    ball->state = 0;
  } else {
    // state holds eight 4-bit groups. Each group in which value has a bit is cleared before value
    // is ORed in, and the other groups keep their bits; for example, state 0x21 with value 0x30
    // becomes 0x31.
    for (int group = 0; group < 8; ++group) {
      const uint32_t mask = 0xFu << (4 * group);
      if (value & mask) ball->state &= ~mask;
    }
    ball->state |= value;
  }
  // last_state keeps the latest nonzero state, so clearing to 0 leaves it as it was.
  if (ball->state != 0) ball->last_state = ball->state;
}

void ball_copy(BallState* const dst, const BallState* const src) {
  const BallState from = *src; // dst may be src
  BallLaunch launch;
  launch.spin_axis = from.spin_axis;
  launch.spin_rate = from.spin_rate;
  launch.spin_change = from.spin_change;
  launch.orient = from.orient;
  launch.model = from.model;
  // ball_launch clears state, pitched, stumps and events and reloads the surfaces, so the copy
  // starts unpitched and the source's surfaces are put back after it.
  ball_launch(dst, &from.pos, &from.vel, &from.accel, launch);
  dst->pitch_surface = from.pitch_surface;
  dst->outfield_surface = from.outfield_surface;
}

// ---------------------------------------------------------------------------
// Integration.

void ball_integrate_position(BallState* const ball, const float dt) {
  // This is the exact step for constant acceleration, x += (v + a·dt/2)·dt. It reads the velocity
  // from before the step, so callers move position before velocity.
  const float ay = ball->accel.y - BALL_GRAVITY;
  ball->pos.x += (ball->vel.x + ball->accel.x * dt / 2.0f) * dt;
  ball->pos.y += (ball->vel.y + ay * dt / 2.0f) * dt;
  ball->pos.z += (ball->vel.z + ball->accel.z * dt / 2.0f) * dt;
  // The centre never goes below the ball's radius.
  if (ball->pos.y < BALL_RADIUS) ball->pos.y = BALL_RADIUS;
}

void ball_integrate_velocity(BallState* const ball, const float dt) {
  ball->vel.x += ball->accel.x * dt;
  ball->vel.y += (ball->accel.y - BALL_GRAVITY) * dt;
  ball->vel.z += ball->accel.z * dt;
}

void point_integrate(D3DXVECTOR4* const pos, D3DXVECTOR4* const vel, const D3DXVECTOR4* const accel,
                     const float dt) {
  // This is the same step as the two ball integrators together, but on a bare point and with no
  // height floor, so a predicted path can pass below the ground.
  const float ay = accel->y - BALL_GRAVITY;
  pos->x += (vel->x + accel->x * dt / 2.0f) * dt;
  pos->y += (vel->y + ay * dt / 2.0f) * dt;
  pos->z += (vel->z + accel->z * dt / 2.0f) * dt;
  vel->x += accel->x * dt;
  vel->y += ay * dt;
  vel->z += accel->z * dt;
}

void ball_sync_model(BallState* const ball, const float dt) {
  const float k = ball->pitched ? -50.0f : -48.0f;
  // The turn is k·(rate + change·dt/2)·dt, with k of −50 after pitching and −48 before, wrapped
  // into [−π, π).
  const float q = wrap_spin_angle(k * (ball->spin_rate + ball->spin_change * dt / 2.0f) * dt);
  const float c = std::cos(q);
  const float s = std::sin(q);
  const float a[3] = {ball->spin_axis.x, ball->spin_axis.y, ball->spin_axis.z};
  D3DXMATRIX r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = i == j && i == 3 ? 1.0f : 0.0f;
  // Builds the axis–angle rotation c·I + (1−c)·a·aᵀ − s·[a]; for i = 0, j = 1 the sign test gives
  // +a_z, so r[0][1] = (1−c)·ax·ay − s·az.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float e = 0.0f; // permutation term e(i, j, k) a_k
      const int k3 = 3 - i - j;
      if (i != j) e = ((j - i + 3) % 3 == 1 ? 1.0f : -1.0f) * a[k3];
      r.m[i][j] = (i == j ? c : 0.0f) + (1.0f - c) * a[i] * a[j] - s * e;
    }
  D3DXMATRIX out;
  // The turn multiplies the stored orientation from the left, so successive steps stack.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float v = 0.0f;
      for (int n = 0; n < 4; ++n) v += r.m[i][n] * ball->orient.m[n][j];
      out.m[i][j] = v;
    }
  ball->orient = out;
}

void surface_params(const BallState* const ball, SurfaceParams* const out) {
  ground_surface(ball, ball->pos.x, ball->pos.z, ball->pitched, out);
}

void ball_bounce_response(BallState* const ball, const SurfaceParams* const surface) {
  bounce(&ball->vel, &ball->spin_axis, &ball->spin_rate, &ball->spin_change, surface);
}

void point_bounce_response(D3DXVECTOR4* const vel, D3DXVECTOR4* const spin_axis, float* const spin_rate,
                           float* const spin_change, const SurfaceParams* const surface) {
  bounce(vel, spin_axis, spin_rate, spin_change, surface);
}

void ball_bounce_ground(BallState* const ball, const float dt) {
  SurfaceParams surface;
  surface_params(ball, &surface);
  float t1 = time_to_ground(ball->pos.y, ball->vel.y, ball->accel.y - BALL_GRAVITY);
  if (!(t1 > 0.0f)) t1 = 0.0f;
  if (t1 > dt) t1 = dt;
  ball_integrate_position(ball, t1);
  ball_integrate_velocity(ball, t1);
  // Unlike bounce_ground_quiet, this turns the drawn orientation in both parts and clears the
  // state afterwards, BALL_GROUND_NEXT included.
  ball_sync_model(ball, t1);
  ball_bounce_response(ball, &surface);
  ball_integrate_position(ball, dt - t1);
  ball_integrate_velocity(ball, dt - t1);
  ball_sync_model(ball, dt - t1);
  ball_set_state(ball, 0);
}

void ball_copy_for_step(BallState* const out, const BallState* const ball, const float dt) {
  *out = *ball;
  // y_next is the unfloored height at the end of the step. Below the radius, the quiet contact
  // solver runs, so the copy bounces within the step without events or turning.
  const float y_next = ball->pos.y + (ball->vel.y + (ball->accel.y - BALL_GRAVITY) * dt / 2.0f) * dt;
  if (y_next < BALL_RADIUS) {
    bounce_ground_quiet(out, dt);
  } else {
    ball_integrate_position(out, dt);
    ball_integrate_velocity(out, dt);
  }
}

// ---------------------------------------------------------------------------
// Stepping.

int ball_update(BallState* const ball, const float dt) {
  // Any other state, combined bits included, leaves the ball as it is and returns 0.
  if (ball->state == BALL_FREE || ball->state == BALL_GROUND_NEXT || ball->state == BALL_ON_BAT)
    return ball_step(ball, dt);
  return 0;
}

int ball_step(BallState* const ball, const float dt) {
  GameObject* const game = theGAME();
  const bool lookahead = stepping_lookahead();
  if (!lookahead) raise_tick_event(game, {.kind = TICK_BALL_HEIGHT, .height = ball->pos.y});
  // The result is 0 only for a free ball, which moved by plain flight here; every other stepped
  // state returns 1.
  int result = 1;
  if (ball->state == BALL_FREE) {
    ball_integrate_position(ball, dt);
    ball_integrate_velocity(ball, dt);
    ball_sync_model(ball, dt);
    result = 0;
  }
  // A ball marked in the previous step solves its contact over this whole step from where it
  // stands.
  const bool touched = (ball->state & BALL_GROUND_NEXT) != 0;
  if (touched) ball_bounce_ground(ball, dt);
  // This comes after the bounce so the first contact still uses the strip surface. The landing
  // point is then stored at 100×, and spin and swing acceleration are dropped.
  if (!ball->pitched && touched) {
    ball->pitch_point = D3DXVECTOR4(ball->pos.x * 100.0f, ball->pos.y * 100.0f, ball->pos.z * 100.0f, 1.0f);
    ball_reset_spin(ball);
    ball_clear_acceleration(ball);
    ball->pitched = 1;
  }
  // Marks the next step as a contact step when this flight would end at or below the radius.
  if (ball->pos.y + (ball->vel.y + (ball->accel.y - BALL_GRAVITY) * dt / 2.0f) * dt <= BALL_RADIUS)
    ball_set_state(ball, BALL_GROUND_NEXT);
  ball_hit_stumps_test(ball, dt);
  ball_step_collisions(ball, dt);
  // In lookahead, a stumps hit is recorded as a far or near event by the side of z = 0 the ball is
  // on.
  if (ball->stumps_hit != 0 && lookahead)
    ball->events |= ball->pos.z <= 0.0f ? BALL_EVENT_FAR_4 : BALL_EVENT_NEAR_1;
  if (delivery_phase == DELIVERY_PHASE_RELEASED && !lookahead) batsman_tests(ball, dt);
  if (ball->state == BALL_GROUND_NEXT && !lookahead) touchdown(ball);
  return result;
}

// Follows the same order as ball_step but only moves the ball: no events, orientation, pitch
// point, stumps, collisions or batsman.
int ball_step_simple(BallState* const ball, const float dt) {
  int result = 1;
  if (ball->state == BALL_FREE) {
    ball_integrate_position(ball, dt);
    ball_integrate_velocity(ball, dt);
    result = 0;
  }
  const bool touched = (ball->state & BALL_GROUND_NEXT) != 0;
  if (touched) {
    bounce_ground_quiet(ball, dt);
    ball_set_state(ball, 0);
  }
  if (!ball->pitched && touched) {
    ball_reset_spin(ball);
    ball_clear_acceleration(ball);
    ball->pitched = 1;
  }
  if (ball->pos.y + (ball->vel.y + (ball->accel.y - BALL_GRAVITY) * dt / 2.0f) * dt <= BALL_RADIUS)
    ball_set_state(ball, BALL_GROUND_NEXT);
  return result;
}

// ---------------------------------------------------------------------------
// Kinematics and look-ahead.

float distance_travelled(const float speed, const float acceleration, const float time) {
  return (speed + acceleration * time / 2.0f) * time;
}
float velocity_change(const float acceleration, const float time) { return acceleration * time; }

void ball_predict_position(D3DXVECTOR4* const out, const BallState* const ball, const float dt) {
  out->x = ball->pos.x + (ball->vel.x + ball->accel.x * dt / 2.0f) * dt;
  out->y = ball->pos.y + (ball->vel.y + (ball->accel.y - BALL_GRAVITY) * dt / 2.0f) * dt;
  out->z = ball->pos.z + (ball->vel.z + ball->accel.z * dt / 2.0f) * dt;
  out->w = 1.0f;
}

float time_to_ground(const float y, const float vy, const float ay) {
  // With no vertical acceleration the path is a line: a falling ball takes (R − y)/vy, and any
  // other ball gets 0.
  if (std::fabs(ay) < 1e-9f) return vy < 0.0f ? (BALL_RADIUS - y) / vy : 0.0f; // no fall: straight line
  // Otherwise this solves y + vy·t + ay·t²/2 = R; for example, y − R = 1.25, vy = 0 and ay = −10
  // give d = 1 and t = 0.5. A negative d counts as 0, giving −b/2.
  const float b = 2.0f * vy / ay;
  const float d = b * b + 8.0f * (BALL_RADIUS - y) / ay;
  return (std::sqrt(std::max(d, 0.0f)) - b) / 2.0f;
}

float predict_until(D3DXVECTOR4* const out, const float target_z, D3DXVECTOR4 position, D3DXVECTOR4 velocity,
                    const D3DXVECTOR4* const acceleration) {
  // target_z is in 100× units, and the search starts at 0.001 s with 0.02 s steps.
  float step = 0.02f;
  float t = 0.001f;
  if (position.z * 100.0f > target_z) {
    *out = position;
    return 0.001f;
  }
  // A ball that does not move towards the plane never gets there.
  if (velocity.z <= 0.0f && acceleration->z <= 0.0f) {
    *out = position;
    return PREDICT_NEVER;
  }
  int steps = 0;
  // Each step that would cross the plane is undone and halved. The search stops within 0.5 short
  // of the plane or after PREDICT_MAX_STEPS tries, with no ground or bounce inside it.
  while (position.z * 100.0f <= target_z - 0.5f) {
    if (++steps > PREDICT_MAX_STEPS) {
      *out = position;
      return PREDICT_NEVER;
    }
    const D3DXVECTOR4 kept_p = position;
    const D3DXVECTOR4 kept_v = velocity;
    point_integrate(&position, &velocity, acceleration, step);
    if (position.z * 100.0f > target_z) {
      position = kept_p;
      velocity = kept_v;
      step *= 0.5f;
    } else {
      t += step;
    }
  }
  *out = position;
  return t;
}

float ball_predict_at_time(D3DXVECTOR4* const out, const BallState* const ball, const float target_z) {
  D3DXVECTOR4 next;
  ball_predict_position(&next, ball, 0.02f);
  // A ball that crosses the plane within the next 0.02 s gets 0.1 without a search.
  if (next.z * 100.0f > target_z) return 0.1f;
  if (ball->pitched) return predict_until(out, target_z, ball->pos, ball->vel, &ball->accel) + 0.001f;
  // Before pitching, the ball flies to the ground, bounces with the surface at the landing point,
  // then searches with no acceleration; the flight time tg is added to the result.
  const float tg = std::max(time_to_ground(ball->pos.y, ball->vel.y, ball->accel.y - BALL_GRAVITY), 0.0f);
  D3DXVECTOR4 p = ball->pos;
  D3DXVECTOR4 v = ball->vel;
  point_integrate(&p, &v, &ball->accel, tg);
  SurfaceParams surface;
  ground_surface(ball, p.x, p.z, 0, &surface);
  D3DXVECTOR4 axis = ball->spin_axis;
  float rate = ball->spin_rate;
  float change = ball->spin_change;
  point_bounce_response(&v, &axis, &rate, &change, &surface);
  // As the live ball, the bounced ball has lost its swing.
  const D3DXVECTOR4 none(0.0f, 0.0f, 0.0f, 1.0f);
  point_integrate(&p, &v, &none, 0.004f);
  return predict_until(out, target_z, p, v, &none) + tg;
}

int solve_throw_velocity(const D3DXVECTOR4* const target, const D3DXVECTOR4* const origin, const float s,
                         D3DXVECTOR4* const out) {
  const float dx = target->x - origin->x;
  const float dy = target->y - origin->y;
  const float dz = target->z - origin->z;
  // h is the heading in the x–z plane and d the level distance, since dx·cos h + dz·sin h equals
  // √(dx² + dz²).
  const float h = std::atan2(dz, dx);
  const float d = dx * std::cos(h) + dz * std::sin(h);
  // Returns 1 with a zero velocity when the target is straight above or below, when the speed is
  // near zero, or when no elevation reaches the target.
  if (d < 0.0001f || s < 0.0001f) {
    *out = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return 1;
  }
  // The elevation e solves r = tan e + k/cos² e, a path falling 2.5·t² over t = d/(s·cos e); disc
  // is the discriminant of that quadratic in cos² e.
  const float r = dy / d;
  const float k = -2.5f * d / (s * s);
  const float disc = 1.0f + 4.0f * k * r - 4.0f * k * k;
  if (disc < 0.0f) {
    *out = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return 1;
  }
  const float cos2 = (std::sqrt(disc) + 2.0f * k * r + 1.0f) / (2.0f * r * r + 2.0f);
  float e = std::acos(std::clamp(std::sqrt(std::max(cos2, 0.0f)), 0.0f, 1.0f));
  // acos gives e ≥ 0, and a disc above 1 turns the throw below level.
  if (disc > 1.0f) e = -e;
  out->x = std::cos(h) * std::cos(e) * s;
  out->y = std::sin(e) * s;
  out->z = std::sin(h) * std::cos(e) * s;
  return 0;
}

int solve_throw_45(const D3DXVECTOR4* const target, const D3DXVECTOR4* const origin, const float s,
                   D3DXVECTOR4* const out) {
  const float h = std::atan2(target->z - origin->z, target->x - origin->x);
  // Uses a fixed 45° elevation along the level heading; distance and height are ignored, and it
  // always returns 0.
  const float e = 0.7853981f;
  out->x = std::cos(h) * std::cos(e) * s;
  out->y = std::sin(e) * s;
  out->z = std::sin(h) * std::cos(e) * s;
  return 0;
}

int ball_align_bounce_to_tick(BallState* const ball) {
  const float kept = ball->vel.y;
  // The step is 0.001 of the vertical speed, set to 0.0005 when its size is smaller.
  float step = 0.001f * kept;
  if (std::fabs(step) < 0.0005f) step = 0.0005f;
  const float ay = ball->accel.y - BALL_GRAVITY;
  float best[2] = {1e30f, 1e30f};
  int best_try[2] = {0, 0};
  for (int pass = 0; pass < 2; ++pass) {
    ball->vel.y = kept;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const float t = time_to_ground(ball->pos.y, ball->vel.y, ay);
      const float ticks = std::clamp(t * 50.0f, -1e6f, 1e6f);
      const int n = static_cast<int>(ticks);
      // frac is how far past its last whole 0.02 s tick the contact falls, in ticks; for example,
      // t = 0.047 gives 2.35 ticks and frac 0.35. The tick count is clamped so the int conversion
      // stays in range.
      const float frac = (t - static_cast<float>(n) * 0.02f) * 50.0f;
      if (frac < best[pass]) {
        best[pass] = frac;
        best_try[pass] = attempt;
      }
      // Success keeps the nudged vel.y and returns the attempt count, plus 10000 for the downward
      // pass.
      if (frac < 0.1f) return pass == 0 ? attempt : 10000 + attempt;
      ball->vel.y += pass == 0 ? step : -step;
    }
  }
  // When neither pass gets within 0.1 tick, vel.y is set to the try with the smallest frac and −1
  // is returned.
  ball->vel.y = best[0] < best[1] ? kept + static_cast<float>(best_try[0]) * step
                                  : kept - static_cast<float>(best_try[1]) * step;
  return -1;
}
