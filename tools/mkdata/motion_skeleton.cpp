/*
 * Builds the three skeletons of the data set from one set of bind positions, writes each as a BVH
 * hierarchy with one still frame, and poses a skeleton by forward kinematics. make_skeleton fills
 * kSkeletons once, skeleton() picks one by index, and skeleton_entry_text walks the hierarchy from
 * the root through joint_parent_index, turning each offset into file space. forward_kinematics
 * reads each parent's accumulated rotation before its child's, so g_JointComposeOrder must list
 * every parent before its children.
 */
#include "tools/mkdata/motion_skeleton.h"

#include <cstdio>

namespace mkdata {
namespace {

// Bind positions, motion space, capture units (about an inch each): a player
// of 71 with the pelvis at 40.  `wide` widens the shoulders and hips.
Skeleton make_skeleton(const char* const entry, const double wide) {
  Skeleton s{};
  s.entry = entry;
  // Only the joints set here get a bind position; the rest stay at the origin from the zeroed
  // Skeleton.
  auto set = [&](const int joint, const double x, const double y, const double z) {
    s.bind[joint] = {x, y, z};
  };
  set(JOINT_ROOT, 0, 0, 0);
  set(JOINT_BACK, 0, 0, 2.0);
  set(JOINT_UPPERBACK, 0, 0, 8.5);
  set(JOINT_THORAX, 0, 0, 15.0);
  set(JOINT_NECK, 0, 0, 20.0);
  set(JOINT_HEAD, 0, 0, 23.5);
  for (const int side : {0, 1}) {
    // The right side mirrors the left across y = 0, so a right joint's y is the negated left one.
    const double m = side == 0 ? 1.0 : -1.0; // left at +y
    // The arm is five consecutive joint indices from the shoulder joint, and the leg is four from
    // the hip joint, so the joint enum must keep each chain in that order.
    const int base = side == 0 ? JOINT_LSHOULDERJ : JOINT_RSHOULDERJ;
    set(base + 0, 0, m * 1.2, 18.5);
    set(base + 1, -0.5, m * 7.0 * wide, 19.0);
    set(base + 2, -0.5, m * 7.0 * wide, 19.0);
    set(base + 3, -0.5, m * (7.0 * wide + 11.8), 19.0);
    set(base + 4, -0.5, m * (7.0 * wide + 22.1), 19.0);
    const int hip = side == 0 ? JOINT_LHIPJOINT : JOINT_RHIPJOINT;
    set(hip + 0, 0, m * 1.6, -1.2);
    set(hip + 1, 0, m * 3.6 * wide, -3.0);
    set(hip + 2, 0, m * 3.6 * wide, -20.0);
    set(hip + 3, 0, m * 3.6 * wide, -20.0 - (PELVIS_HEIGHT - 20.0 - ANKLE_HEIGHT));
    s.hand_end[side] = {0, m * 4.0, 0};
  }
  s.head_end = {0, 0, 4.4};
  return s;
}

// The order here is the index that skeleton() takes; the entry with wide 1.08 puts its shoulders
// at 7.56 instead of 7.0.
const Skeleton kSkeletons[SKELETON_COUNT] = {
    make_skeleton("skeletons\\skeleton.bvh", 1.0),
    make_skeleton("skeletons\\skeleton_x.bvh", 1.08),
    make_skeleton("skeletons\\bl8k_new.bvh", 1.0),
};

// File space is motion space turned back a quarter turn about z.
Vec3 to_file(const Vec3 v) { return {v.y, -v.x, v.z}; }

void append(std::string* out, const int depth, const char* const text) {
  out->append(static_cast<size_t>(depth) * 2, ' ');
  out->append(text);
  out->push_back('\n');
}

void append_offset(std::string* out, const int depth, const Vec3 v) {
  char line[96];
  const Vec3 f = to_file(v);
  // Adding 0.0 turns a negative zero into a positive one, so no "-0.0000" is printed.
  std::snprintf(line, sizeof line, "OFFSET %.4f %.4f %.4f", f.x + 0.0, f.y + 0.0, f.z + 0.0);
  append(out, depth, line);
}

void append_joint(std::string* out, const Skeleton& s, const int joint, const int depth);

// An end site is written as a JOINT with an offset and no channels.
void append_end(std::string* out, const char* const name, const Vec3 offset, const int depth) {
  append(out, depth, (std::string("JOINT ") + name).c_str());
  append(out, depth, "{");
  append_offset(out, depth + 1, offset);
  append(out, depth, "}");
}

void append_joint(std::string* out, const Skeleton& s, const int joint, const int depth) {
  const int parent = joint_parent_index(joint);
  append(out, depth, (std::string(parent < 0 ? "ROOT " : "JOINT ") + g_Joints[joint].name).c_str());
  append(out, depth, "{");
  // The root's offset is its absolute bind position; every other joint's is relative to its
  // parent.
  append_offset(out, depth + 1, parent < 0 ? s.bind[joint] : s.bind[joint] - s.bind[parent]);
  // One 6-channel root plus 23 joints of 3 channels gives 75 values per frame, which the still
  // frame's line must match.
  append(out, depth + 1,
         parent < 0 ? "CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation"
                    : "CHANNELS 3 Zrotation Xrotation Yrotation");
  // Children are found by scanning every joint, so they are written in joint index order.
  for (int child = 0; child < JOINT_COUNT; ++child)
    if (joint_parent_index(child) == joint) append_joint(out, s, child, depth + 1);
  if (joint == JOINT_LHAND) append_end(out, "lhandend", s.hand_end[0], depth + 1);
  if (joint == JOINT_RHAND) append_end(out, "rhandend", s.hand_end[1], depth + 1);
  if (joint == JOINT_HEAD) append_end(out, "headend", s.head_end, depth + 1);
  append(out, depth, "}");
}

} // namespace

const Skeleton& skeleton(const int which) {
  // An index out of range falls back to the player skeleton.
  return kSkeletons[which >= 0 && which < SKELETON_COUNT ? which : 0];
}

std::string skeleton_entry_text(const Skeleton& skeleton) {
  std::string out = "HIERARCHY\n";
  append_joint(&out, skeleton, JOINT_ROOT, 0);
  out += "MOTION\nFrames: 1\nFrame Time: 0.04\n";
  // One still frame: the root at standing height, every joint at rest.
  char line[64];
  // The root height written is 38.5 / 0.89, printed as 43.2584, followed by zero root x and y.
  std::snprintf(line, sizeof line, "0 0 %.4f", (PELVIS_HEIGHT - 1.5) / 0.89);
  out += line;
  // 72 zeros: the root's three rotations and three for each of the other 23 joints.
  for (int i = 0; i < JOINT_COUNT * 3; ++i) out += " 0";
  out += "\n";
  return out;
}

Vec3 hand_point_offset(const Skeleton& skeleton, const int side, const SkeletonUse use) {
  const double scale = use == SKELETON_USE_BOWLER ? 1.1 : 0.85;
  // For the player model the left offset (0, 4, 0) becomes (0, 3.4, -0.7); for the bowler's, (0,
  // 4.4, -0.7).
  return skeleton.hand_end[side] * scale - Vec3{0, 0, 0.7};
}

BodyPoints forward_kinematics(const Skeleton& skeleton, const BodyPose& pose, const SkeletonUse use) {
  BodyPoints p;
  p.pos[JOINT_ROOT] = pose.root;
  p.rot[JOINT_ROOT] = pose.local[JOINT_ROOT];
  for (const int8_t joint : g_JointComposeOrder) {
    const int parent = joint_parent_index(joint);
    p.rot[joint] = p.rot[parent] * pose.local[joint];
    // A joint's own rotation does not move it; it turns the offsets of its children.
    p.pos[joint] = p.pos[parent] + rotate(p.rot[parent], skeleton.bind[joint] - skeleton.bind[parent]);
  }
  for (const int side : {0, 1}) {
    const int hand = side == 0 ? JOINT_LHAND : JOINT_RHAND;
    p.hand_point[side] = p.pos[hand] + rotate(p.rot[hand], hand_point_offset(skeleton, side, use));
  }
  return p;
}

void sole_points(const BodyPoints& points, const int side, Vec3 out[3]) {
  const int foot = side == 0 ? JOINT_LFOOT : JOINT_RFOOT;
  out[0] = points.pos[foot] + rotate(points.rot[foot], {-HEEL_BACK, 0, -ANKLE_HEIGHT});
  out[1] = points.pos[foot] + rotate(points.rot[foot], {BALL_FRONT, 0, -ANKLE_HEIGHT});
  // Heel and ball lie on the sole's plane; the toe point sits 0.8 higher.
  out[2] = points.pos[foot] + rotate(points.rot[foot], {TOE_FRONT, 0, -ANKLE_HEIGHT + 0.8});
}

Vec3 bat_hitting_point(const Vec3 bat_origin, const Quat bat_rotation, const double placement_yaw) {
  // Capture units are 0.26 world units, so the handle's 1.196 world units become 4.6 capture
  // units.
  constexpr double kToCapture = 1.0 / 0.26;
  // World (0, 0, -1.196) is motion (0, 1.196, 0); the capture is turned by the yaw.
  const Vec3 handle = bat_origin + rotate(rot_z(-placement_yaw), Vec3{0, 1.196 * kToCapture, 0});
  // The axis runs from the handle point to the tip, so the handle's z offset is added back: -0.858
  // + 1.196 = 0.338.
  const Vec3 axis = rotate(bat_rotation, Vec3{7.202, 0.598, -0.858 + 1.196} * kToCapture);
  return handle + axis * 0.75;
}

} // namespace mkdata
