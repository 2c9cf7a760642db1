// Bowlers: the four deliveries, follow-throughs, appeals, celebrations and
// moves at the stumps (a right-arm bowler; left-armers play them mirrored).
//
// A delivery is its run-up (a gait that speeds up), the bound, the delivery
// stride and the release with the arm over the top, and the follow-through.
// The game starts a delivery at the kind's mark and yaw, so the capture is
// laid out to put the ball in the hand where DELIVERY_FRAMES says at the
// release frame: fast and swing bowlers run along -x (their yaw is 90),
// spinners along +x (yaw -90).  The run-up's speed and line are tuned by the
// builder until the release lands there.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <cmath>

namespace mkdata {
namespace {

struct Kind {
  int kind;
  double start_x, start_z; // the mark, world units
  double yaw;              // the game's yaw at the mark
  double accel_from;       // frame the run-up starts
  double step;             // frames per running step at full speed
};

const Kind KINDS[] = {
    {1, 15, -278, 90, 4, 7.0},
    {2, 10, -142, -90, 8, 9.0},
    {3, 10, -142, -90, 8, 9.0},
    {4, 15, -255, 90, 4, 7.5},
};

const DeliveryFrames& delivery(const int kind) {
  for (const DeliveryFrames& d : DELIVERY_FRAMES)
    if (d.kind == kind) return d;
  return DELIVERY_FRAMES[0];
}

// The capture offset (from the first root, capture units) of a world point
// for a capture started at the mark with the yaw.
Vec3 capture_offset(const Kind& k, const double wx, const double wy, const double wz) {
  const double dx = (wx - k.start_x) / 0.26, dz = (wz - k.start_z) / 0.26;
  // World (x, z) is motion (x, -z); the capture is the motion turned back by the yaw.
  const Vec3 motion{dx, -dz, 0};
  const Vec3 c = rotate(rot_z(-k.yaw), motion);
  return {c.x, c.y, wy / 0.26};
}

Gait runup_gait(const double speed, const double step, const bool spinner) {
  Gait g;
  g.speed = speed;
  g.step_frames = step;
  g.duty = spinner ? 0.42 : 0.3;
  g.height = spinner ? 38.0 : 37.6;
  g.bob = spinner ? 1.2 : 1.5;
  g.lift = spinner ? 5 : 8;
  g.lean = spinner ? 6 : 10;
  g.arm_swing = spinner ? 6 : 9;
  g.elbow_bend = spinner ? 0.6 : 0.9;
  return g;
}

// The delivery, with the run-up's top speed and line as given.
Capture build_delivery(const Kind& k, const double top_speed, const double line, Vec3* release_hand) {
  const DeliveryFrames& d = delivery(k.kind);
  const bool spinner = k.kind == 2 || k.kind == 3;
  const double dir = k.yaw > 0 ? 180 : 0; // heading of the run
  const double sign = k.yaw > 0 ? -1 : 1; // +1: running along +x
  const int frames = d.frames;
  const int rel = d.release;
  const int bound = d.bound;
  Pose mark = stand_at({0, 0, 0}, dir);
  Tracks t(frames, mark);
  // Run-up: from the mark, speeding up to the top speed, then on at it.
  Gait g = runup_gait(top_speed, k.step, spinner);
  GaitState s;
  s.heading = dir + line;
  s.speed = 0.6;
  const int speed_up = spinner ? bound - static_cast<int>(k.accel_from) - 10 : 46;
  g.accel = (top_speed - s.speed) / speed_up;
  g.step_frames = k.step * 1.25;
  const int a0 = static_cast<int>(k.accel_from);
  // The run's last landing before the bound is the left foot, whatever the run's length.
  const double steps = (bound - a0) / k.step;
  s.phase = 2 * std::ceil(steps / 2) - steps;
  Gait first = g;
  GaitState mid;
  for (int f = a0; f <= a0 + speed_up; ++f) t.pose(f, gait_pose(first, s, mark, f - a0, &mid));
  Gait steady = g;
  steady.accel = 0;
  steady.step_frames = k.step;
  mid.speed = top_speed;
  GaitState at_bound = mid;
  for (int f = a0 + speed_up + 1; f <= bound; ++f)
    t.pose(f, gait_pose(steady, mid, mark, f - a0 - speed_up, &at_bound));

  // The bound, the delivery stride and the release.  R is the ground point
  // under the body at the bound; `ahead` runs along the run.
  const Vec3 r = at_bound.pos;
  auto ahead = [&](const double along, const double across, const double up) {
    return place(r, dir, along, across, up);
  };
  const double hop = spinner ? 14 : 30;    // ground covered in the air
  const double stride = spinner ? 24 : 34; // back foot to front foot
  const int back_down = bound + (spinner ? 5 : 6);
  const int front_down = rel - (spinner ? 3 : 3);
  const double side_on = dir - 90; // chest turned to the right of the run: left shoulder leads
  // In the air: knees up, both hands gathered at the chin.
  t.body(bound + 3, ahead(hop * 0.5, 0, 42), dir - 30, 4);
  t.trunk(bound + 3, 4, 0, -20);
  t.foot(LEFT, bound, ahead(2, 3, 0), dir, 20);
  t.foot(LEFT, bound + 3, ahead(hop * 0.4, 3, 10), dir - 20, 0);
  t.foot(RIGHT, bound + 3, ahead(hop * 0.5, -3, 6), dir - 60, 0);
  t.hand(LEFT, bound + 2, world_hand(ahead(hop * 0.4 + 15, 3, 48), {0, 0, -1}, {-1, 1, -1}));
  t.hand(RIGHT, bound + 2, world_hand(ahead(hop * 0.4 + 15, -3, 47), {0, 0, 1}, {-1, -1, -1}));
  // Back foot down side-on, front arm reaching high down the pitch, the ball hand back.
  t.foot(RIGHT, back_down, ahead(hop, -2, 0), side_on);
  t.foot(RIGHT, front_down, ahead(hop, -2, 0), side_on, 30);
  t.body(back_down, ahead(hop + 2, 0, 37), side_on, -8);
  t.trunk(back_down, -10, 4, -10);
  t.hand(LEFT, back_down, world_hand(ahead(hop + 20, -2, 78), {0, 0, -1}, {0, 1, -1}));
  t.hand(RIGHT, back_down, world_hand(ahead(hop - 12, -8, 40), {0, -1, 0}, {0, 0, -1}));
  // Front foot down, braced; the bowling arm coming up behind.
  t.foot(LEFT, back_down, ahead(hop * 0.6 + 6, 2, 6), dir - 20, -10);
  t.foot(LEFT, front_down, ahead(hop + stride, 0, 0), dir - 10, -8);
  t.foot(LEFT, front_down + 1.5, ahead(hop + stride, 0, 0), dir - 10, 0);
  t.body(front_down, ahead(hop + stride * 0.45, 0, 37), dir - 55, 0);
  t.trunk(front_down, -6, 6, -20);
  t.hand(LEFT, front_down, world_hand(ahead(hop + stride * 0.5 + 16, 8, 64), {0, 1, 0}, {1, 1, -1}));
  t.hand(RIGHT, front_down, world_hand(ahead(hop + stride * 0.3 - 14, -10, 74), {-1, 0, 0}, {0, -1, 0}));
  // Release: arm straight up over the shoulder, the body square and over the front leg.
  t.body(rel, ahead(hop + stride * 0.62, 0, 38.5), dir - 10, 8);
  t.trunk(rel, 14, -8, 0);
  t.hand(LEFT, rel - 1.5, world_hand(ahead(hop + stride * 0.55 + 10, 20, 48), {0, 0, 1}, {-1, 1, 0}));
  t.hand(LEFT, rel, world_hand(ahead(hop + stride * 0.55 + 4, 20, 38), {0, 0, 1}, {-1, 1, 0}));
  t.hand(RIGHT, rel,
         world_hand(ahead(hop + stride * 0.7 + (spinner ? 6 : 8), -4, spinner ? 76 : 80), {sign * 1, 0, 0.3},
                    {0, -1, 0.5}));
  t.head(rel - 6, 0, 12);
  t.head(rel, 0, 20);
  // Follow-through: the arm down across the body, running on and away from the pitch.
  t.hand(RIGHT, rel + 2, world_hand(ahead(hop + stride + 22, -6, 58), {0, 0, -1}, {0, -1, 0}));
  t.hand(RIGHT, rel + 4, world_hand(ahead(hop + stride + 28, 0, 30), {0, 0, -1}, {0, -1, 0}));
  t.hand(RIGHT, rel + 7, world_hand(ahead(hop + stride + 18, 14, 14), {0, 1, 0}, {0, -1, 0}));
  t.hand(LEFT, rel + 5, world_hand(ahead(hop + stride, 14, 30), {0, 0, 1}, {-1, 1, 0}));
  t.body(rel + 3, ahead(hop + stride + 8, 0, 34), dir, 14);
  t.trunk(rel + 3, 30, 0, 10);
  t.trunk(rel + 8, 18, 0, 0);
  t.head(rel + 4, 0, 10);
  // Run on: a gait slowing down, bending away from the pitch.
  Gait on = runup_gait(spinner ? 3.5 : 6.5, k.step, spinner);
  on.accel = -on.speed / (frames - rel - 14);
  on.turn = spinner ? 0.0 : 0.8; // to the left, off the pitch
  GaitState go;
  go.pos = ahead(hop + stride + 10, 0, 0);
  go.heading = dir;
  go.speed = on.speed;
  go.phase = 1;
  const int run_from = rel + 7;
  const int run_to = frames - 12;
  for (int f = run_from; f <= run_to; ++f) t.pose(f, gait_pose(on, go, mark, f - run_from, &mid));
  Pose stop = stand_at(mid.pos + Vec3{0, 0, 0}, mid.heading);
  shift(&stop, rotate(rot_z(mid.heading), Vec3{4, 0, 0}));
  t.pose(frames - 1, stop);
  const Capture cap = t.build(false, SKELETON_USE_BOWLER);
  if (release_hand) {
    const BodyPoints p = forward_kinematics(player_skeleton(), cap.body[rel], SKELETON_USE_BOWLER);
    *release_hand = p.hand_point[RIGHT] - Vec3{cap.body[0].root.x, cap.body[0].root.y, 0};
  }
  return cap;
}

// The delivery with its run-up's speed and line tuned so that the ball is let
// go where the frames table says.
Capture delivery_capture(const int kind) {
  const Kind* k = &KINDS[0];
  for (const Kind& c : KINDS)
    if (c.kind == kind) k = &c;
  const DeliveryFrames& d = delivery(kind);
  const Vec3 want = capture_offset(*k, d.release_x, d.release_height, d.release_z);
  const bool spinner = kind == 2 || kind == 3;
  double speed = spinner ? 3.0 : 8.0, line = 0;
  Vec3 got;
  for (int pass = 0; pass < 8; ++pass) {
    build_delivery(*k, speed, line, &got);
    const double along_want = std::fabs(want.x), along_got = std::fabs(got.x);
    const double bound = d.bound - k->accel_from;
    speed += (along_want - along_got) / (bound * 0.75);
    const double sign = k->yaw > 0 ? -1 : 1;
    line += (want.y - got.y) / along_want * 57.3 * sign;
  }
  return build_delivery(*k, speed, line, nullptr);
}

// Standing celebrations and reactions: a sequence of arm poses and a hop or two.
struct ArmsKey {
  double frame;
  Vec3 left, right; // hand points in the body frame
  double bend, look_up;
};

Capture reaction(const int frames, const Pose& start, const std::vector<ArmsKey>& keys,
                 const double jump_at = -1, const double turn = 0) {
  Tracks t(frames, start);
  for (const ArmsKey& k : keys) {
    t.hand(LEFT, k.frame, body_hand(LEFT, k.left.x, k.left.y, k.left.z, {0, -1, 0}, {-1, 0.3, -0.3}));
    t.hand(RIGHT, k.frame, body_hand(RIGHT, k.right.x, k.right.y, k.right.z, {0, 1, 0}, {-1, -0.3, -0.3}));
    t.trunk(k.frame, k.bend);
    t.head(k.frame, 0, -k.look_up);
  }
  if (jump_at > 0) {
    // A jump: crouch, up with the feet off the ground, land.
    t.body(jump_at - 4, start.root + Vec3{0, 0, -6}, start.heading);
    t.hold(Tracks::FOOT_L, jump_at - 2);
    t.hold(Tracks::FOOT_R, jump_at - 2);
    Pose up = start;
    shift(&up, {0, 0, 9});
    t.body(jump_at + 2, up.root, start.heading);
    t.foot(LEFT, jump_at + 2, up.foot[LEFT].pos, up.foot[LEFT].heading, 30);
    t.foot(RIGHT, jump_at + 2, up.foot[RIGHT].pos, up.foot[RIGHT].heading, 30);
    t.foot(LEFT, jump_at + 6, start.foot[LEFT]);
    t.foot(RIGHT, jump_at + 6, start.foot[RIGHT]);
    t.body(jump_at + 7, start.root + Vec3{0, 0, -4}, start.heading);
    t.body(jump_at + 11, start.root, start.heading);
  }
  if (turn != 0) {
    Pose end = start;
    turn_about(&end, start.root, turn);
    t.body(frames * 0.4, start.root, start.heading + turn);
    t.foot(LEFT, frames * 0.3, end.foot[LEFT]);
    t.foot(RIGHT, frames * 0.4, end.foot[RIGHT]);
  }
  return t.build(false, SKELETON_USE_BOWLER);
}

// Appeals: turned to the umpire behind him, arms flung up, held at the peak
// frame; then the verdict: arms up in joy (out), or hands to the head (not out).
Capture appeal(const bool spinner, const int verdict) {
  const int peak = spinner ? 37 : 17;
  const int frames = peak + 45;
  Pose start = stand_at({}, 0);
  start.root.z = 38;
  std::vector<ArmsKey> keys;
  if (spinner) keys.push_back({peak - 20.0, {8, 10, 0}, {8, 10, 0}, 10, 0});
  keys.push_back({peak - 4.0, {6, 14, 34}, {6, 14, 34}, -6, 20});
  keys.push_back({static_cast<double>(peak), {4, 12, 38}, {4, 12, 38}, -10, 25});
  keys.push_back({peak + 8.0, {4, 12, 36}, {4, 12, 36}, -6, 20});
  if (verdict == 1) {
    keys.push_back({peak + 16.0, {0, 16, 34}, {0, 16, 34}, -4, 20});
    keys.push_back({peak + 26.0, {4, 12, 10}, {4, 12, 10}, 4, 0});
  } else if (verdict == 0) {
    keys.push_back({peak + 18.0, {2, 4, 26}, {2, 4, 26}, 20, -10});
    keys.push_back({peak + 27.0, {2, 4, 26}, {2, 4, 26}, 16, -10});
    keys.push_back({frames - 1.0, {0, 10, -8}, {0, 10, -8}, 4, 0});
  } else {
    keys.push_back({peak + 20.0, {8, 6, 6}, {8, 6, 6}, 8, 0});
  }
  return reaction(frames, start, keys, verdict == 1 ? peak + 16 : -1, spinner ? 0 : 160);
}

Capture celebrate(const int style) {
  Pose start = stand_at({}, 0);
  std::vector<ArmsKey> keys;
  int frames = 70;
  double jump = -1;
  if (style == 0) { // spinner: arms out wide, spinning round
    keys = {{10, {2, 26, 14}, {2, 26, 14}, 0, 10},
            {40, {2, 26, 14}, {2, 26, 14}, 0, 10},
            {60, {2, 10, -8}, {2, 10, -8}, 0, 0}};
    return reaction(frames, start, keys, -1, 180);
  }
  if (style == 1) { // fist pumps and a leap
    keys = {{8, {10, 10, 10}, {10, 10, 10}, 10, 0},
            {16, {4, 12, 36}, {10, 10, 4}, -6, 20},
            {24, {10, 10, 8}, {4, 12, 36}, -6, 20},
            {34, {4, 12, 38}, {4, 12, 38}, -8, 25},
            {56, {2, 10, -8}, {2, 10, -8}, 0, 0}};
    jump = 32;
  } else { // the roar: arms out, chest up, then a clenched fist
    keys = {{10, {6, 20, 24}, {6, 20, 24}, -14, 20},
            {30, {6, 20, 24}, {6, 20, 24}, -14, 20},
            {40, {12, 6, 14}, {10, 10, -6}, 10, 0},
            {60, {2, 10, -8}, {2, 10, -8}, 0, 0}};
  }
  return reaction(frames, start, keys, jump);
}

Capture near_miss(const int style) {
  Pose start = stand_at({}, 0);
  std::vector<ArmsKey> keys;
  const int frames = 60;
  if (style == 0) { // both hands on the head
    keys = {{10, {4, 6, 28}, {4, 6, 28}, -6, 15},
            {40, {4, 6, 28}, {4, 6, 28}, -6, 15},
            {55, {2, 10, -8}, {2, 10, -8}, 0, 0}};
  } else if (style == 1) { // crouched, hands on the knees
    keys = {{12, {14, 6, -16}, {14, 6, -16}, 40, -20},
            {40, {14, 6, -16}, {14, 6, -16}, 40, -20},
            {55, {2, 10, -8}, {2, 10, -8}, 0, 0}};
  } else { // turned away, arms thrown out
    keys = {{8, {8, 22, 10}, {8, 22, 10}, -10, 30},
            {30, {2, 10, 4}, {2, 10, 4}, 10, -10},
            {55, {2, 10, -8}, {2, 10, -8}, 0, 0}};
    return reaction(frames, start, keys, -1, 120);
  }
  Capture c = reaction(frames, start, keys);
  if (style == 1) {
    Tracks t(frames, start);
    for (const ArmsKey& k : keys) {
      t.hand(LEFT, k.frame, body_hand(LEFT, k.left.x, k.left.y, k.left.z, {0, -1, 0}, {-0.3, 1, -0.6}));
      t.hand(RIGHT, k.frame, body_hand(RIGHT, k.right.x, k.right.y, k.right.z, {0, 1, 0}, {-0.3, -1, -0.6}));
      t.trunk(k.frame, k.bend);
    }
    t.body(12, start.root + Vec3{-3, 0, -8}, 0, 10);
    t.body(40, start.root + Vec3{-3, 0, -8}, 0, 10);
    t.body(55, start.root, 0);
    c = t.build(false, SKELETON_USE_BOWLER);
  }
  return c;
}

// A follow-through on its own: running on from the delivery, slowing to a stop.
// The game starts it with the delivery's yaw, so like the fast and swing
// deliveries it runs along -x: on down the pitch towards the striker.
Capture follow_through(const bool swing) {
  const int frames = swing ? 60 : 70;
  Gait g = runup_gait(swing ? 6.0 : 7.0, 7, false);
  g.accel = -g.speed / (frames - 10);
  g.turn = 1.2; // to the left, off the pitch
  GaitState s;
  s.speed = g.speed;
  s.heading = 180;
  Pose base = stand_at({}, 180);
  Tracks t(frames, base);
  GaitState end;
  for (int f = 0; f <= frames - 10; ++f) t.pose(f, gait_pose(g, s, base, f, &end));
  t.trunk(0, 30);
  t.trunk(10, 12);
  t.pose(frames - 1, stand_at(end.pos + rotate(rot_z(end.heading), Vec3{4, 0, 0}), end.heading));
  return t.build(false, SKELETON_USE_BOWLER);
}

// Walks and turns.
Gait walk() {
  Gait g;
  g.speed = 2.2;
  g.step_frames = 12;
  g.duty = 0.62;
  g.height = 38.4;
  g.bob = 1.1;
  g.arm_swing = 5;
  return g;
}

Capture walk_loop_capture() {
  const Gait g = walk();
  const int cycle = static_cast<int>(2 * g.step_frames);
  MotionBuilder m(cycle * 3, SKELETON_USE_PLAYER);
  GaitState s;
  s.speed = g.speed;
  add_gait(&m, 0, cycle * 3 - 1, g, s, stand_at({}, 0));
  const Capture all = m.build(false);
  Capture c;
  c.use = all.use;
  c.body.assign(all.body.begin() + cycle, all.body.begin() + 2 * cycle);
  return c;
}

Capture walk_start() {
  const int frames = 30;
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, stand);
  Gait g = walk();
  GaitState s;
  s.speed = 0.4;
  g.accel = (g.speed - 0.4) / frames;
  for (int f = 6; f < frames; ++f) t.pose(f, gait_pose(g, s, stand, f - 6));
  return t.build(false, SKELETON_USE_BOWLER);
}

Capture walk_into_stand() {
  const int frames = 30;
  const Gait g = walk();
  GaitState s;
  s.speed = g.speed;
  Gait slow = g;
  slow.accel = -g.speed / 24;
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, gait_pose(g, s, stand, 0));
  GaitState end;
  for (int f = 0; f <= 18; ++f) t.pose(f, gait_pose(slow, s, stand, f, &end));
  t.pose(frames - 1, stand_at(end.pos + Vec3{2, 0, 0}, 0));
  return t.build(false, SKELETON_USE_BOWLER);
}

Capture jog_to_stand() {
  const int frames = 36;
  Gait g = runup_gait(4.5, 9, true);
  GaitState s;
  s.speed = g.speed;
  Gait slow = g;
  slow.accel = -g.speed / 26;
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, gait_pose(g, s, stand, 0));
  GaitState end;
  for (int f = 0; f <= 24; ++f) t.pose(f, gait_pose(slow, s, stand, f, &end));
  t.pose(frames - 1, stand_at(end.pos + Vec3{3, 0, 0}, 0));
  return t.build(false, SKELETON_USE_BOWLER);
}

// Turning on the spot by an angle (to the left for a positive angle), in steps.
Capture turn_on_spot(const double angle, const int frames) {
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, stand);
  const int lead = angle > 0 ? LEFT : RIGHT;
  const int other = 1 - lead;
  Pose end = stand;
  turn_about(&end, {}, angle);
  const Pose half = [&] {
    Pose p = stand;
    turn_about(&p, {}, angle * 0.5);
    return p;
  }();
  t.body(frames * 0.5, half.root, half.heading);
  t.hold(lead == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, 2);
  t.foot(lead, frames * 0.3, half.foot[lead].pos + Vec3{0, 0, 2}, half.foot[lead].heading);
  t.foot(lead, frames * 0.45, half.foot[lead]);
  t.hold(other == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, frames * 0.45);
  t.foot(other, frames * 0.6, half.foot[other].pos + Vec3{0, 0, 2}, half.foot[other].heading);
  t.foot(other, frames * 0.7, end.foot[other]);
  t.foot(lead, frames * 0.8, end.foot[lead].pos + Vec3{0, 0, 1.5}, end.foot[lead].heading);
  t.foot(lead, frames * 0.9, end.foot[lead]);
  t.pose(frames - 1, end);
  return t.build(false, SKELETON_USE_BOWLER);
}

// Turning to run: from standing, round and away at a jog.
Capture turn_to_run() {
  const int frames = 34;
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, stand);
  t.body(6, stand.root, 60);
  Gait g = runup_gait(2.0, 9, true);
  g.accel = 3.0 / 20;
  GaitState s;
  s.heading = 120;
  s.speed = 1.0;
  for (int f = 10; f < frames; ++f) t.pose(f, gait_pose(g, s, stand, f - 10));
  return t.build(false, SKELETON_USE_BOWLER);
}

// The ready crouch at the stumps, waiting for the throw: knees bent, hands out.
Pose poised() {
  Pose p = stand_at({}, 0);
  set_feet(&p, 7, 15, 7);
  p.bend = 24;
  p.hand[LEFT] = body_hand(LEFT, 14, 6, 2, {1, 0, 0}, {-0.5, 1, -0.5});
  p.hand[RIGHT] = body_hand(RIGHT, 14, 6, 2, {1, 0, 0}, {-0.5, -1, -0.5});
  return p;
}

Capture get_in_position() {
  const int frames = 40;
  const Pose stand = stand_at({-20, 0, 0}, 0);
  Tracks t(frames, stand);
  Gait g = walk();
  g.speed = 3.0;
  g.step_frames = 8;
  GaitState s;
  s.pos = {-20, 0, 0};
  s.speed = 3.0;
  for (int f = 0; f <= 14; ++f) t.pose(f, gait_pose(g, s, stand, f));
  t.pose(frames - 1, poised());
  t.pose(28, poised());
  return t.build(false, SKELETON_USE_BOWLER);
}

Capture poised_into_stand() {
  Tracks t(30, poised());
  t.pose(29, stand_at({}, 0));
  return t.build(false, SKELETON_USE_BOWLER);
}

// The turn a fast bowler makes after his follow-through to run back to the
// stumps behind him: slowing, turning round to his left, away.
Capture turn_for_stumps() {
  const int frames = 40;
  Gait g = runup_gait(4.0, 8, true);
  g.accel = -3.5 / 12;
  GaitState s;
  s.speed = 4.0;
  const Pose base = stand_at({}, 0);
  Tracks t(frames, gait_pose(g, s, base, 0));
  GaitState at;
  for (int f = 0; f <= 12; ++f) t.pose(f, gait_pose(g, s, base, f, &at));
  t.body(18, at.pos + Vec3{2, 0, 37}, 90, 8);
  t.foot(RIGHT, 16, at.pos + Vec3{4, -4, 0}, 60);
  t.foot(LEFT, 20, at.pos + Vec3{0, 4, 0}, 150);
  Gait back = runup_gait(1.5, 8, true);
  back.accel = 4.5 / 16;
  GaitState b;
  b.pos = at.pos + Vec3{0, 0, 0};
  b.heading = 180;
  b.speed = 1.5;
  for (int f = 24; f < frames; ++f) t.pose(f, gait_pose(back, b, base, f - 24));
  return t.build(false, SKELETON_USE_BOWLER);
}

// Walking back to the mark, tossing the ball: caught from a return at frame
// 21, then tossed hand to hand (frames named in the frames table).
Capture spinner_walk_and_catch() {
  const int frames = 120;
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, stand);
  Gait g = walk();
  g.speed = 1.8;
  GaitState s;
  s.speed = 1.8;
  s.pos = {0, 0, 0};
  for (int f = 30; f < frames; ++f) t.pose(f, gait_pose(g, s, stand, f - 30));
  // The catch of the return at 21, right hand up at the chest.
  auto hand_at = [&](const int side, const double f, const Vec3 at, const Vec3 palm) {
    t.hand(side, f, body_hand(side, at.x, at.y, at.z, palm, {-0.3, side == LEFT ? 1.0 : -1.0, -0.6}));
  };
  hand_at(RIGHT, 14, {16, 4, 14}, {1, 0, 0});
  hand_at(RIGHT, 21, {12, 4, 14}, {1, 0, 0});
  hand_at(RIGHT, 28, {8, 6, 6}, {0, 0, 1});
  // Tosses: right to left (53 to 67), left to right (86 to 89), right up to right (96 to 106).
  for (const int side : {LEFT, RIGHT}) hand_at(side, 46, {10, 6, 6}, {0, 0, 1});
  hand_at(RIGHT, 53, {12, -2, 12}, {0, 0, 1});
  hand_at(LEFT, 60, {12, 4, 8}, {0, 0, 1});
  hand_at(LEFT, 67, {12, 6, 6}, {0, 0, 1});
  hand_at(RIGHT, 67, {10, 6, 4}, {0, 0, 1});
  hand_at(LEFT, 86, {12, 1, 8}, {0, 0, 1});
  hand_at(RIGHT, 86, {12, 5, 6}, {0, 0, 1});
  hand_at(RIGHT, 89, {12, 2, 7}, {0, 0, 1});
  hand_at(LEFT, 92, {8, 8, 0}, {0, -1, 0});
  hand_at(RIGHT, 96, {12, 3, 10}, {0, 0, 1});
  hand_at(RIGHT, 101, {12, 3, 8}, {0, 0, 1});
  hand_at(RIGHT, 106, {12, 3, 9}, {0, 0, 1});
  hand_at(RIGHT, 112, {4, 9, -6}, {0, 1, 0});
  hand_at(LEFT, 112, {4, 9, -6}, {0, -1, 0});
  return t.build(false, SKELETON_USE_BOWLER);
}

// The captain waving a fielder into place: pointing (at frame 50), waving.
Capture position_fielder() {
  const int frames = 90;
  const Pose stand = stand_at({}, 0);
  Tracks t(frames, stand);
  t.head(20, 30, -5);
  t.body(20, stand.root, 20);
  t.hand(RIGHT, 30, body_hand(RIGHT, 22, 14, 18, {0, 0, -1}, {0, -1, 0}));
  t.hand(RIGHT, 50, body_hand(RIGHT, 22, 16, 18, {0, 0, -1}, {0, -1, 0}));
  t.hand(RIGHT, 58, body_hand(RIGHT, 18, 22, 14, {0, -1, 0}, {0, -1, 0}));
  t.hand(RIGHT, 66, body_hand(RIGHT, 22, 16, 18, {0, 0, -1}, {0, -1, 0}));
  t.hand(RIGHT, 74, body_hand(RIGHT, 18, 22, 14, {0, -1, 0}, {0, -1, 0}));
  t.pose(frames - 1, stand);
  return t.build(false, SKELETON_USE_BOWLER);
}

struct Row {
  int motion;
  const char* name; // below captures\bowler\ (125: captures\fielder\), without .bin
  Capture (*build)();
  bool leaves_ground;
};

const Row kRows[] = {
    {100, "appeal_fast_edge_out", [] { return appeal(false, 1); }, true},
    {101, "appeal_fast_lbw_not_out", [] { return appeal(false, 0); }, false},
    {102, "appeal_fast_lbw_out", [] { return appeal(false, 1); }, true},
    {103, "appeal_not_out_spinner", [] { return appeal(true, 0); }, false},
    {104, "appeal_out_spinner", [] { return appeal(true, 1); }, true},
    {105, "celebrate_spinner", [] { return celebrate(0); }, false},
    {106, "fast_bowler_delivery", [] { return delivery_capture(1); }, true},
    {107, "fast_celebrate_1", [] { return celebrate(1); }, true},
    {108, "fast_celebrate_2", [] { return celebrate(2); }, false},
    {109, "fast_near_miss_2", [] { return near_miss(1); }, false},
    {110, "fast_near_miss_3", [] { return near_miss(2); }, false},
    {111, "fast_bowler_follow_through", [] { return follow_through(false); }, true},
    {112, "get_in_position_at_stumps", get_in_position, false},
    {113, "jog_to_stand", jog_to_stand, true},
    {114, "leg_spin_australian", [] { return delivery_capture(2); }, true},
    {115, "fast_near_miss_1", [] { return near_miss(0); }, false},
    {116, "off_spin_england", [] { return delivery_capture(3); }, true},
    {117, "poised_into_stand", poised_into_stand, false},
    {118, "spinner_walk_and_catch", spinner_walk_and_catch, false},
    {119, "swing_bowler", [] { return delivery_capture(4); }, true},
    {120, "swing_follow_through", [] { return follow_through(true); }, true},
    {121, "turn_180", [] { return turn_on_spot(180, 30); }, false},
    {122, "turn_back", [] { return turn_on_spot(-150, 30); }, false},
    {123, "turn_to_run", turn_to_run, true},
    {124, "walk_into_stand", walk_into_stand, false},
    {125, "walk_loop", walk_loop_capture, false},
    {126, "walk_start", walk_start, false},
    {127, "turn_for_stumps1", turn_for_stumps, true},
    {128, "position_fielder", position_fielder, false},
};

} // namespace

void add_bowler_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    // The walk loop is the fielders'.
    c.name = std::string(r.motion == 125 ? "captures\\fielder\\" : "captures\\bowler\\") + r.name + ".bin";
    c.leaves_ground = r.leaves_ground;
    c.build = r.build;
    out->push_back(c);
  }
}

} // namespace mkdata
