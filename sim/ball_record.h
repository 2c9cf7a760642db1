// The ball's record, region 10 of the game object, with the surface and
// launch values it holds.
//
// Units: physics units (world units / 100), y up, the striker's stumps at
// z = +1.17 and the bowler's at -1.17; gravity the constant 5.0 downwards;
// one step of dt = 0.02 per 40 ms tick.  World units (x 100) for the pitch
// point and the boundary polygon.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

inline constexpr float BALL_RADIUS = 0.00463f;    // physics units; the centre never goes lower
inline constexpr float BALL_GRAVITY = 5.0f;       // downwards, physics units per unit of dt squared
inline constexpr float BALL_TICK_DT = 0.02f;      // one 40 ms tick
inline constexpr float BALL_TICK_SCALE = 0.0005f; // dt per millisecond of tick
inline constexpr int BALL_BOUNDARY_POINTS = 36;
inline constexpr int BALL_OBJECT = 18; // the scene object that draws the ball

// The response of a surface the ball bounces on.
struct SurfaceParams {
  D3DXVECTOR4 normal; // unit, pointing away from the surface
  float rest_normal;  // restitution of the velocity along the normal
  float grip;         // share of the tangential velocity turned into spin
  float spin_share;   // share of the existing spin that acts on the surface
  float rest_tangent; // restitution of the velocity along the surface
  float rolling;      // factor on the spin rate at contact
  float unused;
};

// Values of the ball's state word: eight 4-bit groups, set by ball_set_state.
enum BallStateWord : uint32_t {
  BALL_FREE = 0,
  BALL_GROUND_NEXT = 2, // reaches the ground within the next step: that step solves the contact
  BALL_HELD = 4,        // in a player's hand
  BALL_ON_BAT = 0x1000, // met the bat: waiting for the contact to set it free
};

// Stumps event bits of a delivery.
enum BallEvents : uint32_t {
  BALL_EVENT_NEAR_1 = 1, // striker's end
  BALL_EVENT_NEAR_2 = 2, // striker's end, broken by the delivery
  BALL_EVENT_FAR_4 = 4,  // far end
  BALL_EVENT_FAR_8 = 8,
};

// What a launch copies into the record (by value).
struct BallLaunch {
  D3DXVECTOR4 spin_axis;
  float spin_rate;
  float spin_change;
  D3DXMATRIX orient; // drawn orientation to start from
  int32_t model;     // scene object that draws the ball
};

// Region 10 of the game object.  Launched once at start-up (held, stopped),
// then set up by the bowler at every release; copies are plain values.
struct BallState {
  D3DXVECTOR4 pos;       // physics units, w = 1
  D3DXVECTOR4 vel;       // physics units per unit of dt
  D3DXVECTOR4 accel;     // extra acceleration on top of gravity (swing); cleared at the first bounce
  D3DXVECTOR4 spin_axis; // unit
  float spin_rate;
  float spin_change;                          // rate of change of the spin rate
  int32_t pitched;                            // 0 until the ball first touches the ground in this delivery
  D3DXVECTOR4 pitch_point;                    // where it first touched, world units
  D3DXMATRIX orient;                          // drawn orientation
  SurfaceParams pitch_surface;                // the strip, first bounce only
  SurfaceParams outfield_surface;             // every other ground contact
  uint32_t state;                             // BallStateWord groups
  uint32_t last_state;                        // last non-zero state
  int32_t boundary_count;                     // 36
  D3DXVECTOR4 boundary[BALL_BOUNDARY_POINTS]; // world units, normal ends
  int32_t beyond_boundary;                    // the position of this step is outside the boundary
  uint32_t stumps_hit;                        // stumps hit code of this step, 0 none
  float stumps_box[8];                        // physics units, see ball_collisions
  uint32_t events;                            // BallEvents of the delivery
  int32_t model;                              // scene object that draws the ball (BALL_OBJECT)
};
