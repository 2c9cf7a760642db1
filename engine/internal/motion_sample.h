// Reading captures frame by frame, mirrored for left-handed play: a point is
// reflected in the plane y = origin.y through the motion's first root, a
// quaternion (x, y, z, w) becomes (-x, y, -z, w), and a joint reads its
// mirror joint's data.  Frames are clamped into the data's range.
#pragma once

#include "engine/motion.h"

D3DXVECTOR4 mirror_point(const D3DXVECTOR4& point, const D3DXVECTOR4& origin);
D3DXQUATERNION mirror_quat(const D3DXQUATERNION& rotation);

// The first root of a skeletal motion (the mirror origin); (0, 0, 0, 1) for other motions.
D3DXVECTOR4 motion_origin(const CMotion* motion);
D3DXVECTOR4 skeletal_root_at(const SkeletalMotionData* data, int frame, bool mirrored);
D3DXQUATERNION skeletal_joint_at(const SkeletalMotionData* data, int frame, int joint, bool mirrored);
// A rigid motion mirrored about the body motion's first root.
D3DXVECTOR4 rigid_position_at(const RigidMotionData* data, int frame, bool mirrored,
                              const D3DXVECTOR4& origin);
D3DXQUATERNION rigid_rotation_at(const RigidMotionData* data, int frame, bool mirrored);
// The quaternion of a turn about Z by yaw degrees.
D3DXQUATERNION yaw_quat(float yaw);
// point turned about Z through centre by yaw degrees.
D3DXVECTOR4 turn_about(const D3DXVECTOR4& point, const D3DXVECTOR4& centre, float yaw);
