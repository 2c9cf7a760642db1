// Reading captures frame by frame, mirrored for left-handed play: a point is
// reflected in the plane y = origin.y through the motion's first root, a
// quaternion (x, y, z, w) becomes (-x, y, -z, w), and a joint reads its
// mirror joint's data.  Frames are clamped into the data's range.
#pragma once

#include "engine/joints.h"
#include "engine/motion.h"

#include <algorithm>
#include <cstddef>

// Inline: posing reads every joint of every player on every tick.
inline D3DXVECTOR4 mirror_point(const D3DXVECTOR4& point, const D3DXVECTOR4& origin) {
  return D3DXVECTOR4(point.x, 2.0f * origin.y - point.y, point.z, point.w);
}
inline D3DXQUATERNION mirror_quat(const D3DXQUATERNION& rotation) {
  return D3DXQUATERNION(-rotation.x, rotation.y, -rotation.z, rotation.w);
}
inline int motion_frame_clamped(const int frame, const int count) { return std::clamp(frame, 0, count - 1); }

// The first root of a skeletal motion (the mirror origin); (0, 0, 0, 1) for other motions.
D3DXVECTOR4 motion_origin(const CMotion* motion);
inline D3DXVECTOR4 skeletal_root_at(const SkeletalMotionData* const data, const int frame,
                                    const bool mirrored) {
  const D3DXVECTOR4& p = data->roots[motion_frame_clamped(frame, data->frame_count)];
  return mirrored ? mirror_point(p, data->roots[0]) : p;
}
inline D3DXQUATERNION skeletal_joint_at(const SkeletalMotionData* const data, const int frame,
                                        const int joint, const bool mirrored) {
  const size_t base = static_cast<size_t>(motion_frame_clamped(frame, data->frame_count)) * JOINT_COUNT;
  if (!mirrored) return data->rotations[base + joint];
  return mirror_quat(data->rotations[base + joint_mirror_index(joint)]);
}
// A rigid motion mirrored about the body motion's first root.
D3DXVECTOR4 rigid_position_at(const RigidMotionData* data, int frame, bool mirrored,
                              const D3DXVECTOR4& origin);
D3DXQUATERNION rigid_rotation_at(const RigidMotionData* data, int frame, bool mirrored);
// The quaternion of a turn about Z by yaw degrees.
D3DXQUATERNION yaw_quat(float yaw);
// point turned about Z through centre by yaw degrees.
D3DXVECTOR4 turn_about(const D3DXVECTOR4& point, const D3DXVECTOR4& centre, float yaw);
