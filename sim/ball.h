// The ball: its record, its integrator and bounce, its collisions, and the
// look-ahead helpers that other actors use on private copies.
//
// Units: physics units (world units / 100), y up, the striker's stumps at
// z = +1.17 and the bowler's at -1.17; gravity the constant 5.0 downwards;
// one step of dt = 0.02 per 40 ms tick.  World units (x 100) for the pitch
// point, the boundary polygon, the stadium mesh and everything the
// collisions test against.
#pragma once

#include "platform/d3dx8_math.h"
#include "sim/ball_record.h"

#include <cstdint>

// ---- Record operations.
void ball_launch(BallState* ball, const D3DXVECTOR4* pos, const D3DXVECTOR4* vel, const D3DXVECTOR4* accel,
                 BallLaunch launch);
void ball_stop(BallState* ball);
// The start-up ball: launched once with no motion (its boundary, stumps box
// and surfaces made), then held and stopped, before any delivery reads it.
void ball_put_at_rest(BallState* ball);
void ball_reset_spin(BallState* ball);
void ball_clear_acceleration(BallState* ball);
void ball_set_position(BallState* ball, const D3DXVECTOR4* pos); // y raised to the radius
void ball_set_velocity(BallState* ball, const D3DXVECTOR4* vel);
void ball_set_spin(BallState* ball, BallLaunch launch);
void ball_set_state(BallState* ball, uint32_t value);
void ball_copy(BallState* dst, const BallState* src); // launched afresh: free, not pitched, no events
// Surfaces from a ball-physics file and pitch condition (the bowler's set-up).
void ball_set_surfaces(BallState* ball, int file, int condition);
// 0 (stepped freely), 1 (stepped otherwise) or 0 without stepping (held or combined state).
int ball_update(BallState* ball, float dt);
int ball_step(BallState* ball, float dt);
int ball_step_simple(BallState* ball, float dt); // look-ahead: no collisions, sounds or batsman tests

// ---- Integration.
void ball_integrate_position(BallState* ball, float dt); // clamps the height
void ball_integrate_velocity(BallState* ball, float dt);
void ball_sync_model(BallState* ball, float dt); // turns the drawn orientation by the spin
void ball_bounce_ground(BallState* ball, float dt);
void ball_bounce_response(BallState* ball, const SurfaceParams* surface);
// The ground surface at the ball's place (the strip for an unpitched ball).
void surface_params(const BallState* ball, SurfaceParams* out);
// Point twins for look-ahead (no height clamp).
void point_integrate(D3DXVECTOR4* pos, D3DXVECTOR4* vel, const D3DXVECTOR4* accel, float dt);
// The bounce response on a bare velocity and a copy of the spin.
void point_bounce_response(D3DXVECTOR4* vel, D3DXVECTOR4* spin_axis, float* spin_rate, float* spin_change,
                           const SurfaceParams* surface);
// Steps a copy of the ball over dt solving any ground contact, for collision tests.
void ball_copy_for_step(BallState* out, const BallState* ball, float dt);

// ---- Kinematics helpers.
float distance_travelled(float speed, float acceleration, float time);
float velocity_change(float acceleration, float time);
void ball_predict_position(D3DXVECTOR4* out, const BallState* ball, float dt); // no collisions, no clamp
float time_to_ground(float y, float vy, float ay);                             // ay includes gravity
// Time until the ball reaches the plane z = target_z (world units), writing
// the position there; 0.1 (out untouched) when it crosses within a step.
float ball_predict_at_time(D3DXVECTOR4* out, const BallState* ball, float target_z);
float predict_until(D3DXVECTOR4* out, float target_z, D3DXVECTOR4 position, D3DXVECTOR4 velocity,
                    const D3DXVECTOR4* acceleration);
// Launch velocity of a given speed from origin to target: 0, or 1 (out zero) when out of reach.
int solve_throw_velocity(const D3DXVECTOR4* target, const D3DXVECTOR4* origin, float speed, D3DXVECTOR4* out);
int solve_throw_45(const D3DXVECTOR4* target, const D3DXVECTOR4* origin, float speed, D3DXVECTOR4* out);
// Nudges a fresh delivery's vertical speed so its first bounce falls early in a tick.
int ball_align_bounce_to_tick(BallState* ball);

// ---- Collisions (ball_collisions.cpp).
int ball_bat_test(BallState* ball, float dt);
int ball_hits_batsman(BallState* ball, float dt);
uint32_t ball_hit_stumps_test(BallState* ball, float dt);
uint32_t ball_stumps_test(const BallState* ball, const D3DXVECTOR4* next, const float* box, float end_z);
uint32_t ball_stumps_test_near(const BallState* ball, float dt, D3DXVECTOR4* out);
uint32_t ball_stumps_sweep_test(const BallState* ball, const D3DXVECTOR4* next, const float* box, float end_z,
                                D3DXVECTOR4* out);
void ball_step_collisions(BallState* ball, float dt);
int ball_boundary_test(const BallState* ball, const D3DXVECTOR4* point); // 1 outside or on the line
void init_boundary_polygon(BallState* ball);
void init_stumps_box(BallState* ball);
// The stands: 1 when the path P -> N (world units) meets the stadium mesh (the ball is then bounced).
int ball_stadium_mesh_test(BallState* ball, const D3DXVECTOR4* point, const D3DXVECTOR4* normal);

// The stands' collision mesh: parts of vertices and triangle strips (world
// units), read from the stadium model.  Empty until a stadium is loaded.
struct StadiumStrip {
  int32_t triangles;     // triangle k uses indices k, k + 1, k + 2
  const uint16_t* index; // triangles + 2 entries
};
struct StadiumPart {
  int32_t vertex_count;
  const D3DXVECTOR4* vertex;
  int32_t strip_count;
  const StadiumStrip* strip;
};
struct StadiumMesh {
  int32_t part_count;
  const StadiumPart* part;
};
// A mesh the ball tests instead of the loaded ground's; null for the loaded
// ground's.  The owner keeps it alive while set.
void set_stadium_collision_mesh(const StadiumMesh* mesh);
const StadiumMesh* stadium_collision_mesh();
// The loaded ground's stands, from the stadium model's collision parts; null
// when no stadium with collision parts is loaded.  Valid until the next call.
const StadiumMesh* loaded_stadium_mesh();
