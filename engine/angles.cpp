/*
 * Angle helpers for the animation code. wrap_degrees folds any finite angle into (-180, 180] in
 * steps of 0.0001 degree, and wrap_radians goes through it. matrix_yaw reads a matrix's turn about
 * Z, and quat_multiply forms a quaternion product.
 */
#include "engine/internal/angles.h"
#include "engine/engine.h"

#include "app/vector_math.h"

#include <cmath>

float wrap_degrees(const float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  // The remainder keeps the sign of degrees, as the integer remainder would; fmod
  // keeps huge angles from overflowing an integer.
  const double tenths = std::fmod(std::trunc(static_cast<double>(degrees * 10000.0f)), 3600000.0);
  // Example: 540.5 gives 5405000, remainder 1805000, so d is 180.5, and the loop below makes it
  // -179.5.
  float d = static_cast<float>(tenths) * 0.0001f;
  while (d > 180.0f) d -= 360.0f;
  while (d <= -180.0f) d += 360.0f;
  return d;
}

float wrap_radians(const float radians) { return wrap_degrees(radians * RAD_TO_DEG) * DEG_TO_RAD; }

// Zeroing x and y drops any tilt about X and Y; the result is the remaining turn about Z, in
// radians.
float matrix_yaw(const D3DXMATRIX* const matrix) {
  D3DXQUATERNION q;
  quat_from_matrix(&q, matrix);
  q.x = 0.0f;
  q.y = 0.0f;
  quat_normalize(&q);
  D3DXMATRIX turn;
  quat_to_matrix(&turn, &q);
  return std::atan2(turn.m[1][0], turn.m[1][1]);
}

void quat_multiply(D3DXQUATERNION* const out, const D3DXQUATERNION* const left,
                   const D3DXQUATERNION* const right) {
  // The inputs are copied first, so out may be the same object as left or right.
  const D3DXQUATERNION p = *left;
  const D3DXQUATERNION q = *right;
  out->x = p.w * q.x + p.x * q.w + p.y * q.z - p.z * q.y;
  out->y = p.w * q.y - p.x * q.z + p.y * q.w + p.z * q.x;
  out->z = p.w * q.z + p.x * q.y - p.y * q.x + p.z * q.w;
  out->w = p.w * q.w - p.x * q.x - p.y * q.y - p.z * q.z;
}
