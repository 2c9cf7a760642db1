// Helpers shared by the motion tables: places relative to a body, the common
// poses, and a gait (walk, jog, run) that writes its key poses frame by frame.
#pragma once

#include "tools/mkdata/motion_pose.h"

namespace mkdata {

// A point `ahead` along a heading and `left` of it from a base point, `up` above.
Vec3 place(Vec3 base, double heading, double ahead, double left, double up = 0);

// Standing at a ground point facing a heading, arms hanging.
Pose stand_at(Vec3 ground, double heading);
// Feet set apart (stance width), toes out, pelvis lowered by `crouch`.
void set_feet(Pose* pose, double width, double toe_out, double crouch = 0);
// Moves the whole pose (root, feet, world targets) along the ground.
void shift(Pose* pose, Vec3 by);
// Turns the whole pose about the vertical through a point.
void turn_about(Pose* pose, Vec3 centre, double degrees);

// A hand target held in front of the chest, in the body frame.
Hand body_hand(int side, double ahead, double out, double up, Vec3 palm, Vec3 elbow = {0, 0, -1});
// A hand target in the world.
Hand world_hand(Vec3 pos, Vec3 palm, Vec3 elbow = {0, 0, -1});

struct Gait {
  double speed = 2.0;                  // ground covered per frame, capture units
  double accel = 0;                    // speed gained per frame
  double turn = 0;                     // heading change per frame, degrees
  double step_frames = 12;             // frames per step (half a stride)
  double duty = 0.62;                  // share of a stride that a foot is on the ground (below 0.5: flight)
  double height = PELVIS_HEIGHT - 1.6; // pelvis, on average
  double bob = 1.4;                    // pelvis rise and fall
  double width = 4.0;                  // feet either side of the line of travel
  double lift = 3.0;                   // swinging foot's height
  double lean = 4;                     // trunk bent forward
  double arm_swing = 6;                // hands forward and back
  double arm_height = -8;              // hands' height from the lower back
  double arm_out = 9;                  // hands out from the middle
  double elbow_bend = 0.3;             // hands brought forward (0 hanging .. 1 a runner's)
  bool arms = true;                    // swing the hands (off while they hold something)
};

// Where a gait has got to.
struct GaitState {
  Vec3 pos; // pelvis on the ground
  double heading = 0;
  double speed = 0;
  double phase = 0; // steps taken (integer: a foot lands; even: the left)
};

// Writes a key per frame from `from` to `to` (both included) of a gait along
// the ground from `start`, over the base pose (head, bat and whatever the gait
// does not move).  The left foot lands at phase 0.  Returns where it ends.
GaitState add_gait(MotionBuilder* builder, int from, int to, const Gait& gait, const GaitState& start,
                   const Pose& base);
// The pose of a gait at a time (frames from its start).
Pose gait_pose(const Gait& gait, const GaitState& start, const Pose& base, double time,
               GaitState* now = nullptr);

// Key poses kept per part of the body, each part with its own keys: the
// body (pelvis place and turn), the trunk, the head, each foot, each hand and
// the bat.  Between its keys each part follows its own smooth curve, so a
// foot can stay planted while the body moves on.  Every part starts keyed at
// frame 0 from the start pose.  Hand and bat keys held in the body's frame
// are read in the body as it is at each frame, so they may mix with keys in
// the world.
class Tracks {
public:
  enum Part { BODY, TRUNK, HEAD, FOOT_L, FOOT_R, HAND_L, HAND_R, BAT, PART_COUNT };

  Tracks(int frames, const Pose& start);

  void body(double frame, Vec3 root, double heading, double pitch = 0, double roll = 0);
  void trunk(double frame, double bend, double side = 0, double twist = 0);
  void head(double frame, double look, double nod = 0, double tilt = 0);
  void foot(int side, double frame, const Foot& foot);
  void foot(int side, double frame, Vec3 pos, double heading, double pitch = 0, double knee = 0);
  void hand(int side, double frame, const Hand& hand);
  void bat(double frame, const Bat& bat); // its hold takes effect from this key on
  // Every part keyed at once.
  void pose(double frame, const Pose& pose);
  // A part keyed again with the value its curve has at that frame (to hold it).
  void hold(Part part, double frame);
  // The pose the tracks give at a frame (the keys' curves, before solving).
  Pose at(double frame) const;
  int frames() const { return m_frames; }

  Capture build(bool with_bat, SkeletonUse use = SKELETON_USE_PLAYER, int skeleton_index = 0) const;

private:
  struct Key {
    double frame;
    Pose pose;
  };
  void set(Part part, double frame, const Pose& pose);
  int m_frames;
  std::vector<Key> m_keys[PART_COUNT];
};

// Fielding: the run (the reach model's speed, RUN_LOOP_FRAMES a cycle), the
// ready crouch, and the actions written into tracks at given frames.  A
// fielder faces +x; the right hand is the catching and throwing hand; sides
// are the fielder's own (a negative `side` is to his right).
Gait fielder_run();
Gait fielder_jog();
Gait fielder_walk();
Pose poised_pose(Vec3 ground = {}, double heading = 0);
// Runs the tracks by a gait from `from` to `to`; returns where it ends.
GaitState run_keys(Tracks* tracks, int from, int to, const Gait& gait, const GaitState& start,
                   const Pose& base);
// Both hands close on a ball at `point` at `frame` (the right hand's point on
// it, the left beside), palms to `facing`; `lead` frames before they reach
// out for it.
void take_keys(Tracks* tracks, double frame, Vec3 point, Vec3 facing, double lead = 4);
// An overarm throw released at frame `release` towards the heading `aim`,
// the body standing at `ground`: wind-up, a step on the left foot, the arm
// over the top, follow-through to `settle`.
void throw_keys(Tracks* tracks, double release, Vec3 ground, double aim, double settle,
                bool long_throw = false);
// An underarm throw or flick released at `release`, bent low.
void underarm_keys(Tracks* tracks, double release, Vec3 ground, double aim, double settle);
// Standing with the weight even, feet apart, at a ground point and heading.
Pose stand_pose(Vec3 ground, double heading);

// A right-handed batsman at his guard (the stance's first frame: pelvis over
// the origin, chest to -y, the bowler along +x), and standing easy with the
// bat grounded in front, his pelvis over a ground point (where strokes end).
Pose batsman_guard_pose();
Pose batsman_end_pose(Vec3 at);

} // namespace mkdata
