/*
 * Samples per-frame motion data and provides small yaw helpers. Positions and rotations are read
 * at a frame index passed through motion_frame_clamped, optionally mirrored about a motion's
 * origin.
 */
#include "engine/internal/motion_sample.h"

#include "engine/internal/angles.h"

#include <algorithm>

D3DXVECTOR4 motion_origin(const CMotion* const motion) {
  if (motion != nullptr && motion->skel != nullptr) return motion->skel->roots[0];
  return D3DXVECTOR4(0, 0, 0, 1);
}

D3DXVECTOR4 rigid_position_at(const RigidMotionData* const data, const int frame, const bool mirrored,
                              const D3DXVECTOR4& origin) {
  const D3DXVECTOR4& p = data->positions[motion_frame_clamped(frame, data->frame_count)];
  return mirrored ? mirror_point(p, origin) : p;
}

D3DXQUATERNION rigid_rotation_at(const RigidMotionData* const data, const int frame, const bool mirrored) {
  const D3DXQUATERNION& q = data->rotations[motion_frame_clamped(frame, data->frame_count)];
  return mirrored ? mirror_quat(q) : q;
}

D3DXQUATERNION yaw_quat(const float yaw) {
  D3DXQUATERNION q;
  motion_angles_to_quat(&q, yaw * DEG_TO_RAD, 0.0f, 0.0f);
  return q;
}

D3DXVECTOR4 turn_about(const D3DXVECTOR4& point, const D3DXVECTOR4& centre, const float yaw) {
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, yaw * DEG_TO_RAD);
  const float x = point.x - centre.x;
  const float y = point.y - centre.y;
  // Rotates only x and y about the centre, keeping z and w. Yaw is in degrees and positive turns
  // counterclockwise: yaw 90 maps a point one unit along +x from the centre to one unit along +y.
  return D3DXVECTOR4(x * turn.m[0][0] + y * turn.m[1][0] + centre.x,
                     x * turn.m[0][1] + y * turn.m[1][1] + centre.y, point.z, point.w);
}
