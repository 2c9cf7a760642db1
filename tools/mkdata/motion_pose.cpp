#include "tools/mkdata/motion_pose.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

constexpr Vec3 kX{1, 0, 0};
constexpr Vec3 kY{0, 1, 0};
constexpr Vec3 kZ{0, 0, 1};

int hand_joint(const int side) { return side == LEFT ? JOINT_LHAND : JOINT_RHAND; }
int humerus_joint(const int side) { return side == LEFT ? JOINT_LHUMERUS : JOINT_RHUMERUS; }
int radius_joint(const int side) { return side == LEFT ? JOINT_LRADIUS : JOINT_RRADIUS; }
int femur_joint(const int side) { return side == LEFT ? JOINT_LFEMUR : JOINT_RFEMUR; }
int tibia_joint(const int side) { return side == LEFT ? JOINT_LTIBIA : JOINT_RTIBIA; }
int foot_joint(const int side) { return side == LEFT ? JOINT_LFOOT : JOINT_RFOOT; }

Quat canonical(const Quat q) {
  const Quat n = normalize(q);
  return n.w < 0 ? Quat{-n.x, -n.y, -n.z, -n.w} : n;
}

Quat pelvis_turn(const Pose& p) { return rot_z(p.heading) * rot_y(p.pitch) * rot_x(-p.roll); }
Quat back_turn(const Pose& p) { return rot_z(p.twist) * rot_y(p.bend) * rot_x(-p.side); }

// The ankle for a foot whose sole point stays where it is while the heel or
// the toes lift.
Vec3 ankle_for(const Foot& f) {
  const Quat turn = rot_z(f.heading) * rot_y(f.pitch);
  if (f.pitch >= 0) {
    const Vec3 ball = f.pos + rotate(rot_z(f.heading), {BALL_FRONT, 0, 0});
    return ball + rotate(turn, {-BALL_FRONT, 0, ANKLE_HEIGHT});
  }
  const Vec3 heel = f.pos + rotate(rot_z(f.heading), {-HEEL_BACK, 0, 0});
  return heel + rotate(turn, {HEEL_BACK, 0, ANKLE_HEIGHT});
}

// Two-bone reach from `base` towards `target` with segments a and b, the
// middle joint bending towards `pole`.  Returns the middle joint; `end` is
// where the chain ends (the target, or short of it when out of reach) and
// `hinge` the axis the chain bends about (the same whether it is bent or
// straight).  `side_state`, when given, carries the way the middle joint
// pointed the frame before: where the pole gives no clear way (it lies along
// the limb) that way is kept, and it turns at most 35 degrees a frame.
Vec3 two_bone(const Vec3 base, const Vec3 target, const double a, const double b, const Vec3 pole, Vec3* end,
              Vec3* hinge, Vec3* side_state = nullptr) {
  const Vec3 dir = normalize(target - base, Vec3{0, 0, -1});
  const double d = std::clamp(length(target - base), std::fabs(a - b) + 1e-4, a + b - 1e-6);
  *end = base + dir * d;
  const Vec3 raw = pole - dir * dot(pole, dir);
  Vec3 side = normalize(raw, normalize(cross(dir, kZ), kX));
  if (side_state && length(*side_state) > 0.5) {
    Vec3 before = *side_state - dir * dot(*side_state, dir);
    if (length(before) > 1e-3) {
      before = normalize(before);
      const double clear = std::clamp(length(raw) / std::max(length(pole), 1e-9) * 2.5, 0.0, 1.0);
      side = normalize(side * clear + before * (1 - clear), before);
      const double turn = std::atan2(dot(cross(before, side), dir), dot(before, side));
      const double limit = deg(35);
      if (std::fabs(turn) > limit) side = rotate(axis_angle(dir, turn > 0 ? limit : -limit), before);
    }
  }
  if (side_state) *side_state = side;
  *hinge = normalize(cross(side, dir));
  const double cos_a = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0, 1.0);
  return base + dir * (a * cos_a) + side * (a * std::sqrt(1 - cos_a * cos_a));
}

double signed_angle_about(const Vec3 from, const Vec3 to, const Vec3 axis) {
  const Vec3 a = from - axis * dot(from, axis);
  const Vec3 b = to - axis * dot(to, axis);
  if (length(a) < 1e-6 || length(b) < 1e-6) return 0;
  return std::atan2(dot(cross(a, b), axis), dot(a, b));
}

// The turn that keeps the hand point in line with the forearm.
Quat wrist_turn(const Skeleton& s, const int side, const SkeletonUse use) {
  const Vec3 h = hand_point_offset(s, side, use);
  const double angle = std::atan2(-h.z, std::fabs(h.y));
  return axis_angle(kX, side == LEFT ? angle : -angle);
}

struct Solved {
  BodyPose body;
  BodyPoints points;
};

// Root, trunk and head: everything above the limbs.
void solve_trunk(const Skeleton& s, const Pose& p, const SkeletonUse use, Solved* out) {
  BodyPose& b = out->body;
  b.root = p.root;
  for (Quat& q : b.local) q = Quat{};
  b.local[JOINT_ROOT] = pelvis_turn(p);
  b.local[JOINT_BACK] = back_turn(p);
  const Quat look = rot_z(p.look) * rot_y(p.nod) * rot_x(-p.tilt);
  b.local[JOINT_NECK] = slerp(Quat{}, look, 0.5);
  b.local[JOINT_HEAD] = slerp(Quat{}, look, 0.5);
  out->points = forward_kinematics(s, b, use);
}

// A limb's way from the frame before (see two_bone), and the forearm's twist.
struct LimbState {
  Vec3 side;
  double twist = NAN;
  double ankle = NAN;
};

void solve_leg(const Skeleton& s, const int side, const Foot& f, Solved* out, LimbState* state = nullptr) {
  BodyPose& b = out->body;
  const BodyPoints& p = out->points;
  const int femur = femur_joint(side), tibia = tibia_joint(side), foot = foot_joint(side);
  const double a = length(s.bind[tibia] - s.bind[femur]);
  const double c = length(s.bind[foot] - s.bind[tibia]);
  const Vec3 hip = p.pos[femur];
  // The knee goes forward over the toes, and up rather than down when the leg folds.
  const Vec3 knee_dir = rotate(rot_z(f.heading + (side == LEFT ? f.knee : -f.knee)), kX) + Vec3{0, 0, 0.5};
  Vec3 ankle, n;
  const Vec3 knee = two_bone(hip, ankle_for(f), a, c, knee_dir, &ankle, &n, state ? &state->side : nullptr);
  const Vec3 u = normalize(knee - hip);
  const Vec3 shin = normalize(ankle - knee);
  const Quat thigh = rotation_frame(Vec3{0, 0, -1}, kY, u, n);
  const Quat parent = p.rot[joint_parent_index(femur)];
  b.local[femur] = conjugate(parent) * thigh;
  const double bend = std::acos(std::clamp(dot(u, shin), -1.0, 1.0));
  b.local[tibia] = axis_angle(kY, bend);
  const Quat shin_turn = thigh * b.local[tibia];
  const Vec3 toes = rotate(conjugate(shin_turn), rotate(rot_z(f.heading) * rot_y(f.pitch), kX));
  // The stored turn must stay clear of half a turn, where the loader's
  // rebuild of the ankle could go either way: toes up at most 54 degrees.
  const double flat = std::clamp(std::atan2(-toes.z, std::max(toes.x, 0.05)), deg(-54), deg(55));
  // Off the ground the foot hangs easy from the shin instead of keeping its line.
  const double air = std::clamp((f.pos.z - 0.5) / 3.0, 0.0, 1.0);
  double ankle_angle = flat * (1 - air) + deg(18) * air;
  if (state) {
    if (std::isfinite(state->ankle))
      ankle_angle = state->ankle + std::clamp(ankle_angle - state->ankle, deg(-40), deg(40));
  }
  // Keep the sole out of the ground: toes up when the toe would dig in, down for the heel.
  for (int pass = 0; pass < 30; ++pass) {
    const Quat sole_turn = shin_turn * axis_angle(kY, ankle_angle);
    const double heel = (ankle + rotate(sole_turn, Vec3{-HEEL_BACK, 0, -ANKLE_HEIGHT})).z;
    const double toe = std::min((ankle + rotate(sole_turn, Vec3{BALL_FRONT, 0, -ANKLE_HEIGHT})).z,
                                (ankle + rotate(sole_turn, Vec3{TOE_FRONT, 0, -ANKLE_HEIGHT + 0.8})).z);
    if (std::min(heel, toe) >= -0.3) break;
    const double next = ankle_angle + (toe < heel ? deg(-3) : deg(3));
    if (next < deg(-54) || next > deg(55)) break;
    ankle_angle = next;
  }
  if (state) state->ankle = ankle_angle;
  b.local[foot] = axis_angle(kY, ankle_angle);
}

// `state`, when given, carries the elbow's way and the forearm's twist from
// the frame before; the twist turns at most 35 degrees a frame.
void solve_arm(const Skeleton& s, const SkeletonUse use, const int side, const Vec3 target, const Vec3 elbow,
               const Vec3 palm, Solved* out, LimbState* state = nullptr) {
  BodyPose& b = out->body;
  const int humerus = humerus_joint(side), radius = radius_joint(side), hand = hand_joint(side);
  const Quat wrist = wrist_turn(s, side, use);
  const Vec3 hp = hand_point_offset(s, side, use);
  const double a = length(s.bind[radius] - s.bind[humerus]);
  const double c = length(s.bind[hand] - s.bind[radius]) + std::sqrt(hp.y * hp.y + hp.z * hp.z);
  const Vec3 u_bind = side == LEFT ? kY : Vec3{0, -1, 0};
  const Vec3 n_bind = side == LEFT ? Vec3{0, 0, -1} : kZ;
  // The arm hangs from the chest: recompute the shoulder with the trunk as solved.
  out->points = forward_kinematics(s, b, use);
  const BodyPoints& p = out->points;
  const Vec3 shoulder = p.pos[humerus];
  Vec3 end, n;
  const Vec3 elbow_pos = two_bone(shoulder, target, a, c, elbow, &end, &n, state ? &state->side : nullptr);
  const Vec3 u = normalize(elbow_pos - shoulder);
  const Vec3 f = normalize(end - elbow_pos);
  const Quat upper = rotation_frame(u_bind, n_bind, u, n);
  b.local[humerus] = conjugate(p.rot[joint_parent_index(humerus)]) * upper;
  const double bend = std::acos(std::clamp(dot(u, f), -1.0, 1.0));
  const Quat flex = axis_angle(n_bind, bend);
  const Vec3 palm0 = rotate(upper * flex * wrist, Vec3{0, 0, -1});
  double twist = signed_angle_about(palm0, normalize(palm), f);
  if (state) {
    if (std::isfinite(state->twist)) {
      double step = twist - state->twist;
      while (step > MOTION_PI) step -= 2 * MOTION_PI;
      while (step < -MOTION_PI) step += 2 * MOTION_PI;
      twist = state->twist + std::clamp(step, deg(-35), deg(35));
    }
    state->twist = twist;
  }
  b.local[radius] = flex * axis_angle(u_bind, twist);
  b.local[hand] = wrist;
}

// Reach of an arm from its shoulder to the hand point.
double arm_reach(const Skeleton& s, const int side, const SkeletonUse use) {
  const Vec3 hp = hand_point_offset(s, side, use);
  return length(s.bind[radius_joint(side)] - s.bind[humerus_joint(side)]) +
         length(s.bind[hand_joint(side)] - s.bind[radius_joint(side)]) + std::sqrt(hp.y * hp.y + hp.z * hp.z);
}

// Grip point and palm of a hand on the bat.
void grip(const Vec3 origin, const Quat turn, const int side, Vec3* point, Vec3* palm) {
  const Vec3 axis = rotate(turn, kX);
  const Vec3 face = rotate(turn, kZ);
  *point = origin + axis * (side == LEFT ? BAT_TOP_GRIP : BAT_BOTTOM_GRIP);
  *palm = side == LEFT ? -face : face;
}

// A bat the hands cannot reach is drawn in towards the shoulders until they
// can, so that it stays in the hands whole rather than bent out of them.
Vec3 reachable_bat(const Skeleton& s, const SkeletonUse use, const BodyPoints& p, const int hold, Vec3 pos,
                   const Quat turn) {
  for (int pass = 0; pass < 4; ++pass) {
    Vec3 worst{};
    double excess = 0;
    for (const int side : {LEFT, RIGHT}) {
      if (!(hold & (side == LEFT ? BAT_LEFT : BAT_RIGHT))) continue;
      Vec3 point, palm;
      grip(pos, turn, side, &point, &palm);
      const Vec3 shoulder = p.pos[humerus_joint(side)];
      const double over = length(point - shoulder) - (arm_reach(s, side, use) - 0.6);
      if (over > excess) {
        excess = over;
        worst = normalize(shoulder - point) * over;
      }
    }
    if (excess <= 0) break;
    pos = pos + worst;
  }
  return pos;
}

// The bat placed from the solved hands: through both grips when both hold it,
// else hanging from the one hand that does, turned as wanted about its axis.
RigidFrame bat_from_hands(const BodyPoints& p, const int hold, const Quat wanted) {
  RigidFrame r;
  Vec3 axis = rotate(wanted, kX);
  if (hold == BAT_BOTH) {
    const Vec3 top = p.hand_point[LEFT], bottom = p.hand_point[RIGHT];
    axis = normalize(bottom - top, axis);
    r.pos = top + (bottom - top) * (-BAT_TOP_GRIP / (BAT_BOTTOM_GRIP - BAT_TOP_GRIP));
  } else if (hold == BAT_LEFT) {
    r.pos = p.hand_point[LEFT] - axis * BAT_TOP_GRIP;
  } else if (hold == BAT_RIGHT) {
    r.pos = p.hand_point[RIGHT] - axis * BAT_BOTTOM_GRIP;
  } else {
    r.pos = p.hand_point[RIGHT];
  }
  const Vec3 face = rotate(wanted, kZ);
  r.rot = canonical(rotation_frame(kX, kZ, axis, face));
  return r;
}

struct ArmGoal {
  Vec3 pos, elbow, palm;
};

ArmGoal hand_goal_in_world(const Hand& h, const Vec3 origin, const Quat turn) {
  if (h.frame == IN_WORLD) return {h.pos, h.elbow, h.palm};
  return {origin + rotate(turn, h.pos), rotate(turn, h.elbow), rotate(turn, h.palm)};
}

void bat_in_world(const Bat& bat, const Vec3 origin, const Quat turn, Vec3* pos, Quat* rot) {
  if (bat.frame == IN_WORLD) {
    *pos = bat.pos;
    *rot = bat.turn;
  } else {
    *pos = origin + rotate(turn, bat.pos);
    *rot = turn * bat.turn;
  }
}

void finish(BodyPose* b) {
  for (Quat& q : b->local) q = canonical(q);
}

} // namespace

void chest_frame(const Pose& pose, Vec3* const origin, Quat* const turn) {
  const Quat pelvis = pelvis_turn(pose);
  const Skeleton& s = player_skeleton();
  *origin = pose.root + rotate(pelvis, s.bind[JOINT_BACK] - s.bind[JOINT_ROOT]);
  *turn = pelvis * back_turn(pose);
}

Hand hand_in_world(const Pose& pose, const int side) {
  Vec3 origin;
  Quat turn;
  chest_frame(pose, &origin, &turn);
  const ArmGoal g = hand_goal_in_world(pose.hand[side], origin, turn);
  Hand h;
  h.frame = IN_WORLD;
  h.pos = g.pos;
  h.elbow = g.elbow;
  h.palm = g.palm;
  return h;
}

Bat bat_in_world(const Pose& pose) {
  Vec3 origin;
  Quat turn;
  chest_frame(pose, &origin, &turn);
  Bat b = pose.bat;
  bat_in_world(pose.bat, origin, turn, &b.pos, &b.turn);
  b.frame = IN_WORLD;
  return b;
}

Pose standing_pose() {
  Pose p;
  for (const int side : {LEFT, RIGHT}) {
    const double m = side == LEFT ? 1 : -1;
    p.foot[side].pos = {0, m * 4.2, 0};
    p.foot[side].heading = m * 6;
    p.hand[side].pos = {0.5, m * 9.5, -7.5};
    p.hand[side].elbow = {-0.4, m * 0.3, -0.2};
    p.hand[side].palm = {0, -m, 0};
  }
  return p;
}

Quat bat_turn(const Vec3 blade, const Vec3 face) {
  return rotation_frame(kX, kZ, normalize(blade), normalize(face));
}

Vec3 bat_sweet_offset() { return Vec3{7.202, 0.598, -0.858 + 1.196} * (0.75 / 0.26); }

Bat bat_at(const int hold, const Vec3 sweet, const Vec3 blade, const Vec3 face, const TargetFrame frame) {
  Bat b;
  b.hold = hold;
  b.frame = frame;
  b.turn = bat_turn(blade, face);
  b.pos = sweet - rotate(b.turn, bat_sweet_offset());
  return b;
}

void body_frame(const Skeleton& skeleton, const BodyPose& body, Vec3* origin, Quat* turn) {
  const BodyPoints p = forward_kinematics(skeleton, body, SKELETON_USE_PLAYER);
  *origin = p.pos[JOINT_BACK];
  *turn = p.rot[JOINT_BACK];
}

MotionBuilder::MotionBuilder(const int frames, const SkeletonUse use, const int skeleton_index)
    : m_frames(frames), m_use(use), m_skeleton(skeleton_index) {}

const Pose& MotionBuilder::at(const double frame) const {
  static const Pose standing = standing_pose();
  const Pose* found = &standing;
  for (const KeyPose& k : m_keys)
    if (k.frame <= frame) found = &k.pose;
  return *found;
}

Pose& MotionBuilder::key(const double frame) { return key(frame, at(frame)); }

Pose& MotionBuilder::key(const double frame, const Pose& pose) {
  const Pose copy = pose; // the pose may live in this list
  auto it = std::find_if(m_keys.begin(), m_keys.end(), [&](const KeyPose& k) { return k.frame >= frame; });
  if (it != m_keys.end() && it->frame == frame) {
    it->pose = copy;
    return it->pose;
  }
  return m_keys.insert(it, KeyPose{frame, copy})->pose;
}

Capture MotionBuilder::build(const bool with_bat) const {
  const Skeleton& s = skeleton(m_skeleton);
  Capture cap;
  cap.use = m_use;
  const size_t n = m_keys.size();
  std::vector<double> frames(n);
  for (size_t k = 0; k < n; ++k) frames[k] = m_keys[k].frame;
  std::vector<double> values(n);
  // Every value of the keys through one smooth curve.
  auto curve = [&](auto&& value_of, const double t) {
    for (size_t k = 0; k < n; ++k) values[k] = value_of(m_keys[k].pose, k);
    return monotone_cubic(frames, values, t);
  };
  auto curve3 = [&](auto&& vec_of, const double t) {
    return Vec3{curve([&](const Pose& p, size_t k) { return vec_of(p, k).x; }, t),
                curve([&](const Pose& p, size_t k) { return vec_of(p, k).y; }, t),
                curve([&](const Pose& p, size_t k) { return vec_of(p, k).z; }, t)};
  };
  LimbState arm_state[2], leg_state[2];
  std::vector<int> held;
  std::vector<Quat> wanted;
  for (int f = 0; f < m_frames; ++f) {
    const double t = f;
    Pose pose = n ? m_keys[0].pose : standing_pose();
    if (n) {
      pose.root = curve3([](const Pose& p, size_t) { return p.root; }, t);
#define MOTION_CURVE(field) pose.field = curve([&](const Pose& p, size_t) { return p.field; }, t)
      MOTION_CURVE(heading);
      MOTION_CURVE(pitch);
      MOTION_CURVE(roll);
      MOTION_CURVE(bend);
      MOTION_CURVE(side);
      MOTION_CURVE(twist);
      MOTION_CURVE(look);
      MOTION_CURVE(nod);
      MOTION_CURVE(tilt);
      for (const int side : {LEFT, RIGHT}) {
        pose.foot[side].pos = curve3([side](const Pose& p, size_t) { return p.foot[side].pos; }, t);
        MOTION_CURVE(foot[side].heading);
        MOTION_CURVE(foot[side].pitch);
        MOTION_CURVE(foot[side].knee);
      }
#undef MOTION_CURVE
    }
    // The trunk and legs at this frame give the chest frame that body-held
    // targets of every key are read in.
    Solved out;
    solve_trunk(s, pose, m_use, &out);
    for (const int side : {LEFT, RIGHT}) solve_leg(s, side, pose.foot[side], &out, &leg_state[side]);
    Vec3 origin;
    Quat turn;
    body_frame(s, out.body, &origin, &turn);

    // Keys around this frame, for which hands hold the bat.
    size_t before = 0, after = 0;
    for (size_t k = 0; k < n; ++k) {
      if (m_keys[k].frame <= f) before = k;
      if (m_keys[k].frame >= f) {
        after = k;
        break;
      }
      after = k;
    }
    const int hold = n ? (m_keys[before].pose.bat.hold & m_keys[after].pose.bat.hold) : BAT_NONE;

    std::vector<Vec3> key_bat_pos(n);
    std::vector<Quat> key_bat_rot(n);
    for (size_t k = 0; k < n; ++k) {
      bat_in_world(m_keys[k].pose.bat, origin, turn, &key_bat_pos[k], &key_bat_rot[k]);
      if (k > 0) {
        const Quat& prev = key_bat_rot[k - 1];
        Quat& q = key_bat_rot[k];
        if (prev.x * q.x + prev.y * q.y + prev.z * q.z + prev.w * q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
      }
    }
    const Vec3 bat_pos = n ? curve3([&](const Pose&, size_t k) { return key_bat_pos[k]; }, t) : Vec3{};
    Quat bat_rot;
    if (n) {
      bat_rot.x = curve([&](const Pose&, size_t k) { return key_bat_rot[k].x; }, t);
      bat_rot.y = curve([&](const Pose&, size_t k) { return key_bat_rot[k].y; }, t);
      bat_rot.z = curve([&](const Pose&, size_t k) { return key_bat_rot[k].z; }, t);
      bat_rot.w = curve([&](const Pose&, size_t k) { return key_bat_rot[k].w; }, t);
      bat_rot = normalize(bat_rot);
    }

    const Vec3 held_pos =
        reachable_bat(s, m_use, forward_kinematics(s, out.body, m_use), hold, bat_pos, bat_rot);
    for (const int side : {LEFT, RIGHT}) {
      const int bit = side == LEFT ? BAT_LEFT : BAT_RIGHT;
      // Each key's goal for this hand, in the world as the body stands now.
      std::vector<ArmGoal> goals(n);
      for (size_t k = 0; k < n; ++k) {
        const Pose& kp = m_keys[k].pose;
        goals[k] = hand_goal_in_world(kp.hand[side], origin, turn);
        if (kp.bat.hold & bit) grip(key_bat_pos[k], key_bat_rot[k], side, &goals[k].pos, &goals[k].palm);
      }
      ArmGoal g;
      if (n) {
        g.pos = curve3([&](const Pose&, size_t k) { return goals[k].pos; }, t);
        g.elbow = curve3([&](const Pose&, size_t k) { return goals[k].elbow; }, t);
        g.palm = curve3([&](const Pose&, size_t k) { return goals[k].palm; }, t);
      } else {
        g = hand_goal_in_world(pose.hand[side], origin, turn);
      }
      if (hold & bit) grip(held_pos, bat_rot, side, &g.pos, &g.palm);
      solve_arm(s, m_use, side, g.pos, normalize(g.elbow, Vec3{0, 0, -1}), normalize(g.palm, Vec3{0, 0, -1}),
                &out, &arm_state[side]);
    }
    finish(&out.body);
    cap.body.push_back(out.body);
    held.push_back(hold ? hold : (n ? m_keys[before].pose.bat.hold : BAT_NONE));
    wanted.push_back(bat_rot);
  }
  // No joint turns further in a frame than a body can: where the solving
  // swings a limb round faster (a reach passing close by its shoulder), the
  // turn is spread over the frames that follow.
  for (size_t f = 1; f < cap.body.size(); ++f)
    for (Quat& q : cap.body[f].local) {
      const Quat before_q = cap.body[f - 1].local[&q - cap.body[f].local];
      const double angle = rotation_angle(conjugate(before_q) * q);
      if (angle > MAX_JOINT_TURN) q = canonical(slerp(before_q, q, MAX_JOINT_TURN / angle));
    }
  if (with_bat)
    for (size_t f = 0; f < cap.body.size(); ++f)
      cap.bat.push_back(bat_from_hands(forward_kinematics(s, cap.body[f], m_use), held[f], wanted[f]));
  return cap;
}

} // namespace mkdata
