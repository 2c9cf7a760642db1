// The player skeleton of the data set: the bind pose of the 24 joints of the
// shared joint vocabulary (engine/joints.h) and its three end sites, the
// skeleton pack's entries, the bat's frame, and the forward kinematics that
// turns a capture frame into joint positions and hand points the way the
// game poses a player.
//
// Spaces.  Capture units are the motion data's (0.26 world units each).  The
// bind pose is given here in motion space: the player stands on the ground
// (z = 0) with his pelvis (the root joint) at the origin, facing +x, his left
// to +y, arms out to the sides with the palms down.  The skeleton entries are
// written in file space, which the game turns a quarter turn about z into
// motion space: there the player faces -y and his left is +x.  Player meshes
// skinned to this skeleton are modelled the same way.
//
// The bat's frame (the bat capture's position and rotation): its origin is the
// middle of the grip between the two hands, +x runs down the blade from the
// handle to the toe, +z is the direction the face looks, +y = z cross x.  Bat
// meshes are modelled in that frame, in capture units.
#pragma once

#include "engine/joints.h"
#include "tools/mkdata/motion_math.h"

#include <string>

namespace mkdata {

// Standing height of the root above the ground (capture units, as posed).
inline constexpr double PELVIS_HEIGHT = 40.0;
// Height of the ankle joint above a flat sole, and the sole's extent from the
// ankle along the foot (heel behind, ball and toe in front).
inline constexpr double ANKLE_HEIGHT = 3.2;
inline constexpr double HEEL_BACK = 2.5;
inline constexpr double BALL_FRONT = 5.5;
inline constexpr double TOE_FRONT = 8.5;
// Bat: where the two hands hold the handle, and the length of the blade's
// extent from the grip.
inline constexpr double BAT_TOP_GRIP = -2.0;   // the upper hand (the left for a right-hander)
inline constexpr double BAT_BOTTOM_GRIP = 1.8; // the lower hand
inline constexpr double BAT_HANDLE_TOP = -5.5;
inline constexpr double BAT_TOE = 28.5;

// Model types whose hand end sites the game scales differently.
enum SkeletonUse { SKELETON_USE_PLAYER, SKELETON_USE_BOWLER };

struct Skeleton {
  const char* entry;      // entry name in the skeleton pack
  Vec3 bind[JOINT_COUNT]; // bind position of each joint, motion space
  Vec3 hand_end[2];       // file offsets of the lhandend and rhandend sites (motion space axes)
  Vec3 head_end;          // file offset of the headend site (motion space axes)
};

inline constexpr int SKELETON_COUNT = 3;
// skeletons\skeleton.bvh (players), skeletons\skeleton_x.bvh (umpires),
// skeletons\bl8k_new.bvh (the shadow model).
const Skeleton& skeleton(int which);
inline const Skeleton& player_skeleton() { return skeleton(0); }

// The text of one skeleton entry (a BVH hierarchy with one still frame).
std::string skeleton_entry_text(const Skeleton& skeleton);

// The hand point of a posed hand relative to its joint, in the hand's bind
// axes: the end site as the game loads it (scaled by 0.85, or 1.1 for the
// bowler's model, then lowered 0.7).
Vec3 hand_point_offset(const Skeleton& skeleton, int side, SkeletonUse use);

// One frame of a player: root position as posed (z the height above the
// ground) and each joint's rotation relative to its parent (joint 0: the
// body's rotation in motion space).
struct BodyPose {
  Vec3 root;
  Quat local[JOINT_COUNT];
};

struct BodyPoints {
  Vec3 pos[JOINT_COUNT]; // joint positions, motion space
  Quat rot[JOINT_COUNT]; // accumulated rotations
  Vec3 hand_point[2];    // left and right hand points
};

BodyPoints forward_kinematics(const Skeleton& skeleton, const BodyPose& pose, SkeletonUse use);

// The lowest point of each foot's sole (heel, ball and toe), motion space.
void sole_points(const BodyPoints& points, int side, Vec3 out[3]);

// The bat's hitting point as the game finds it from the bat's place: the
// handle point lies (0, 0, -1.196) world units from the bat's origin along
// the world axes (not turned with the bat), the point three quarters of the
// way from it to the tip (7.202, 0.598, -0.858) of the bat's own frame.  In
// the capture's space, capture units, for a capture placed with the given yaw
// (degrees; the striker's is 90).
Vec3 bat_hitting_point(Vec3 bat_origin, Quat bat_rotation, double placement_yaw);

} // namespace mkdata
