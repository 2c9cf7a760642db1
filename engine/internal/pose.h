// Starting motions on scene objects and posing them from their controllers:
// the current item is sampled into the model's skeleton (players), the bat's
// part (posed with its batsman) or the stumps' five parts, carried from
// motion space into the world, and the controller advances one tick.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct ac;
struct CObject;
struct CMotion;
struct MBCFG;
struct RigidBodyState;

// Root height of a posed player: the capture's z x 0.89 + 1.5 (capture units).
inline constexpr float POSE_ROOT_Z_SCALE = 0.89f;
inline constexpr float POSE_ROOT_Z_LIFT = 1.5f;
inline constexpr float POSE_BOUNDARY_PULL = 0.99f; // per step towards the ground's centre

// Drawing matrix of one part of a multi-part model: about its pivot, turned,
// moved to its position scaled by (0.10724907, 0.11976257, 0.11976257).
void part_draw_matrix(D3DXMATRIX* out, const RigidBodyState* part);
