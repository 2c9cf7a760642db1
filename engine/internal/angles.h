// Angle helpers of the animation: degrees of animation items and blend
// entries are kept in (-180, 180].
#pragma once

#include "platform/d3dx8_math.h"

inline constexpr float DEG_TO_RAD = 0.017453292f;
inline constexpr float RAD_TO_DEG = 57.29578f;

// Hamilton product a b: as a row-vector matrix, b's turn follows a's.
void quat_multiply(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b);
