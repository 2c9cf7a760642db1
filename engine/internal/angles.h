// Angle helpers of the animation: degrees of animation items and blend
// entries are kept in (-180, 180].
#pragma once

#include "platform/d3dx8_math.h"

inline constexpr float DEG_TO_RAD = 0.017453292f;
inline constexpr float RAD_TO_DEG = 57.29578f;

// Hamilton product left right: as a row-vector matrix, right's turn follows left's.
void quat_multiply(D3DXQUATERNION* out, const D3DXQUATERNION* left, const D3DXQUATERNION* right);
