// What the simulation's modules call of each other; other subsystems use sim.h.
#pragma once

#include "platform/d3dx8_math.h"
#include "sim/field_settings.h"
#include "sim/sim.h"

#include <cstdint>

struct BallState;
struct BatCapsule;
struct GameObject;

// ---- Collisions and timing (ball_collisions.cpp).
// Smallest squared distance between two segments given as start and axis.
float segment_distance_squared(const D3DXVECTOR4* s1, const D3DXVECTOR4* d1, const D3DXVECTOR4* s2,
                               const D3DXVECTOR4* d2);
int capsules_overlap(const BatCapsule* first, const BatCapsule* second);
// The bat meets the path: also clears the ball's events and stops both stumps' animations.
int bat_capsule_hit(const BatCapsule* bat, const BatCapsule* path, BallState* ball);
// A ray against a capsule inflated by 1.1: 1 with the entry point and the outward normal.
int ray_hits_capsule(const D3DXVECTOR4* p0, const D3DXVECTOR4* direction, const BatCapsule* capsule,
                     D3DXVECTOR4* contact, D3DXVECTOR4* normal);
float timing_scale(float time, float time_difference);
// Sixteen points, world units: outer zone z at points 1 and 2 (early zA, late zB), ideal zone at 9 and 10.
extern D3DXVECTOR4 timing_zones[16];

// ---- The batsmen (batsman.cpp, batsman_motions.cpp).
void stop_stumps_animations(); // both stumps objects' controllers, command 80
void batsman_hit_reaction(GameObject* game,
                          int row); // the hit-by-ball motion of movement row `row`, then leaning on the bat
void striker_motion_settle(GameObject* game); // the striker's controller: sampling 0, speed 1.0

// ---- Umpires.
// The stumps hit code of the ball projected on from the pad; out = the crossing point, world units.
uint32_t ProjectBallToStumps(GameObject* game, D3DXVECTOR4* out);
int JudgeLbw(GameObject* game, const D3DXVECTOR4* contact, const D3DXVECTOR4* projected,
             const D3DXVECTOR4* pitch_point); // 1 out

// ---- Running between the wickets.
struct FieldingState;
void batsman_reset_running_state(GameObject* game);
int runs_available(const FieldingState* fielding, int tick); // 0..4
void batsman_between_balls(int32_t* advance);
void batsman_running_calls();

// ---- Batting shared with the loop and the tests.
struct CObject;
// The bat's handle point and blade vector from a bat object's posed part, world units.
void bat_hitting_point(const CObject* bat, D3DXVECTOR4* start, D3DXVECTOR4* axis);
void shot_velocity(D3DXVECTOR4* out, float direction, float elevation, float speed);
// Side ratings (batting, bowling, a third, 0) of a team by match kind.
const uint8_t* team_ratings(int team, bool unlimited);
