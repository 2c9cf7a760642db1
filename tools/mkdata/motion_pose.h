// Key poses and the solver that turns them into capture frames.  A motion is
// written as a list of key poses at frames (25 a second); each key gives the
// body's place and lean, where the feet stand, where the hands go and where
// the bat is.  Between keys every value follows a smooth curve, and each frame
// is solved into joint rotations: the legs reach the feet, the arms reach the
// hands, and a bat held in the hands is placed from where the hands are.
//
// Motion space: z up, the ground at z = 0, capture units; a player at rest
// faces +x.  Angles are degrees.  Headings turn to the left (about +z).
#pragma once

#include "tools/mkdata/motion_math.h"
#include "tools/mkdata/motion_skeleton.h"

#include <vector>

namespace mkdata {

enum Side { LEFT = 0, RIGHT = 1 };

// Frame of a hand or bat target: motion space, or the chest (the lower back
// joint's place and turn, so the target moves with the body).
enum TargetFrame { IN_WORLD = 0, IN_BODY = 1 };

struct Foot {
  Vec3 pos;           // the sole under the ankle; z is its height above the ground
  double heading = 0; // where the toes point
  double pitch = 0;   // + heel raised on the ball of the foot, - toes raised on the heel
  double knee = 0;    // the knee turned out (+) or in (-) from the toes' direction
};

struct Hand {
  Vec3 pos; // the hand point (where the ball or the handle is held)
  TargetFrame frame = IN_BODY;
  Vec3 elbow{0, 0, -1}; // the way the elbow points (same frame)
  Vec3 palm{0, 0, -1};  // the way the palm faces (same frame)
};

enum BatHold { BAT_NONE = 0, BAT_BOTH = 3, BAT_LEFT = 1, BAT_RIGHT = 2 };

struct Bat {
  int hold = BAT_NONE; // which hands hold the handle (bit 1 left, bit 2 right)
  TargetFrame frame = IN_WORLD;
  Vec3 pos;  // the grip's centre
  Quat turn; // the bat's frame (see motion_skeleton.h)
};

// A bat whose blade runs from the grip along `blade`, its face looking as near
// `face` as the blade allows.
Quat bat_turn(Vec3 blade, Vec3 face);
// The game's hitting point relative to the grip, in the bat's frame (without
// the handle's fixed world offset): three quarters of the way down the blade.
Vec3 bat_sweet_offset();
// A bat held by `hold` whose hitting point is at `sweet`.
Bat bat_at(int hold, Vec3 sweet, Vec3 blade, Vec3 face, TargetFrame frame = IN_WORLD);

struct Pose {
  Vec3 root{0, 0, PELVIS_HEIGHT}; // the pelvis; z its height above the ground
  double heading = 0;             // the body's heading
  double pitch = 0;               // the pelvis tipped forward
  double roll = 0;                // the pelvis dropped to the left
  double bend = 0;                // the trunk bent forward at the lower back
  double side = 0;                // the trunk leaning to the left
  double twist = 0;               // the shoulders turned to the left of the hips
  double look = 0;                // the head turned left
  double nod = 0;                 // the head tipped forward
  double tilt = 0;                // the head tilted to the left
  Foot foot[2];
  Hand hand[2];
  Bat bat;
};

// The most a joint turns from one frame to the next (radians): 95 degrees in
// 40 ms, beyond the quickest of limbs.
inline constexpr double MAX_JOINT_TURN = 1.65;

// A standing player at the origin facing +x, arms hanging.
Pose standing_pose();

struct RigidFrame {
  Vec3 pos; // motion space, as posed (z above the ground)
  Quat rot;
};

struct Capture {
  SkeletonUse use = SKELETON_USE_PLAYER;
  std::vector<BodyPose> body;  // as posed: root z is the pelvis height
  std::vector<RigidFrame> bat; // empty when the capture has no bat
};

class MotionBuilder {
public:
  explicit MotionBuilder(int frames, SkeletonUse use = SKELETON_USE_PLAYER, int skeleton_index = 0);

  // A key at a frame, starting as a copy of the latest key before it (the
  // standing pose for the first).  Keys may be added in any order and fall
  // between whole frames; a frame given twice keeps the later pose.  The
  // reference holds until the next key is added.
  Pose& key(double frame);
  Pose& key(double frame, const Pose& pose);
  // The latest key at or before a frame (the standing pose before the first).
  const Pose& at(double frame) const;
  int frames() const { return m_frames; }

  // Solves every frame.  with_bat: write the bat's capture from the hands.
  Capture build(bool with_bat) const;

private:
  struct KeyPose {
    double frame;
    Pose pose;
  };
  int m_frames;
  SkeletonUse m_use;
  int m_skeleton;
  std::vector<KeyPose> m_keys; // by frame
};

// The chest frame of a solved pose: position of the lower back and its turn.
void body_frame(const Skeleton& skeleton, const BodyPose& body, Vec3* origin, Quat* turn);
// The same straight from a pose's body and trunk.
void chest_frame(const Pose& pose, Vec3* origin, Quat* turn);
// A hand target or bat of a pose in motion space.
Hand hand_in_world(const Pose& pose, int side);
Bat bat_in_world(const Pose& pose);

} // namespace mkdata
