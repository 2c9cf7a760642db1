// The wicket-keeper: the squat and the ready crouch, the takes by height and
// side (to his right; the game mirrors them to the left), dives, stumpings,
// appeals and the run to the stumps.  He faces +x, down the pitch.  A take's
// right glove is at its catch point over the frames CAPTURE_FRAMES holds it.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

const CaptureFrames* frames_of(const int motion) {
  for (const CaptureFrames& c : CAPTURE_FRAMES)
    if (c.motion == motion) return &c;
  return nullptr;
}

Capture build(const Tracks& t) { return t.build(false); }

// Deep in the squat: heels up, gloves together on the ground in front.
Pose squat() {
  Pose p = stand_at({}, 0);
  set_feet(&p, 9, 20, 19);
  for (Foot& f : p.foot) f.pitch = 30;
  p.pitch = 20;
  p.bend = 20;
  p.hand[LEFT] = world_hand({16, 2.5, 2}, {1, 0, 0}, {-0.5, 1, -0.5});
  p.hand[RIGHT] = world_hand({16, -1, 2}, {1, 0, 0}, {-0.5, -1, -0.5});
  return p;
}

// Risen to meet the ball: half crouched, gloves up in front.
Pose ready() {
  Pose p = stand_at({}, 0);
  set_feet(&p, 9, 15, 9);
  p.pitch = 12;
  p.bend = 18;
  p.hand[LEFT] = world_hand({16, 2.5, 22}, {1, 0, 0}, {-0.5, 1, -0.5});
  p.hand[RIGHT] = world_hand({16, -1, 22}, {1, 0, 0}, {-0.5, -1, -0.5});
  return p;
}

// A take: from the ready crouch, the gloves to `point` (to his right for a
// negative y), held there over the catch window, then the ball brought in.
Capture take(const int motion, const Vec3 point, const double lean) {
  const CaptureFrames* cf = frames_of(motion);
  const int frames = cf ? cf->frames : 24;
  const double first = cf ? cf->hold_first : 11, last = cf ? cf->hold_last : 11;
  const Pose start = ready();
  Tracks t(frames, start);
  const double side = point.y;
  // The body goes with the ball: a step across for a wide one, up for a high one.
  Pose at = start;
  // Up out of the crouch for a high one, onto the toes for the highest.
  at.root = {2, side * 0.45, std::clamp(24.0 + point.z * 0.45, 26.0, point.z > 70 ? 40.5 : 38.5)};
  at.bend = std::clamp(30 - point.z * 0.3, -6.0, 30.0);
  at.side = lean;
  at.heading = side * 0.5;
  if (std::fabs(side) > 12) {
    const int lead = side < 0 ? RIGHT : LEFT;
    t.hold(lead == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, 1);
    t.foot(lead, first * 0.5, start.foot[lead].pos + Vec3{1, side * 0.35, 2.5}, start.foot[lead].heading);
    t.foot(lead, first - 2, start.foot[lead].pos + Vec3{2, side * 0.55, 0}, start.foot[lead].heading);
  }
  if (point.z > 50) {
    for (Foot f : start.foot) (void)f;
    for (const int s : {LEFT, RIGHT}) {
      Foot f = start.foot[s];
      t.foot(s, first, f.pos + Vec3{0, side * 0.2, 0}, f.heading, point.z > 70 ? 25 : 0);
    }
  }
  t.body(first, at.root, at.heading, at.pitch);
  t.trunk(first, at.bend, at.side);
  t.hold(Tracks::BODY, last);
  take_keys(&t, first, point, {-1, 0, 0}, std::min(5.0, first - 1));
  if (last > first) take_keys(&t, last, point + Vec3{-1.5, 0, 0}, {-1, 0, 0}, 0.0);
  t.head(first - 4, 0, std::clamp(-(point.z - 60) * 0.6, -30.0, 35.0));
  // The ball gathered in to the chest, standing up.
  t.hand(RIGHT, last + 6, world_hand({10, -3, 46}, {0, 1, 0}, {-1, -1, -0.5}));
  t.hand(LEFT, last + 6, world_hand({10, 1, 46}, {0, -1, 0}, {-1, 1, -0.5}));
  Pose up = stand_at({at.root.x, at.root.y, 0}, at.heading);
  set_feet(&up, 8, 12, 3);
  t.pose(frames - 1, up);
  t.hand(RIGHT, frames - 1, world_hand({at.root.x + 9, at.root.y - 3, 42}, {0, 1, 0}, {-1, -1, -0.5}));
  t.hand(LEFT, frames - 1, world_hand({at.root.x + 9, at.root.y + 1, 42}, {0, -1, 0}, {-1, 1, -0.5}));
  return build(t);
}

// A dive to his right, full length, the gloves out at the ball; `reach`:
// whether the gloves close on it (a miss has them stretched short).
Capture keeper_dive(const int motion, const double across, const double height, const double ahead,
                    const bool forwards = false) {
  const CaptureFrames* cf = frames_of(motion);
  const int frames = cf ? cf->frames : 45;
  const double gather = cf ? cf->hold_last : (motion == 636 ? 22 : 17);
  const double first = cf ? cf->hold_first : gather;
  const Pose start = ready();
  Tracks t(frames, start);
  const double push = first - 8;
  // Down onto the right foot and off.
  t.foot(RIGHT, push - 2, Vec3{2, -12, 0}, -10);
  t.body(push, forwards ? Vec3{8, 0, 28} : Vec3{0, -8, 28}, forwards ? 0 : -15, 15);
  const Vec3 ball = forwards ? Vec3{ahead, 0, height} : Vec3{ahead, -across, height};
  // Airborne and stretched out at the ball.
  if (forwards) {
    t.body(first - 1, {ahead * 0.55, 0, std::max(14.0, height * 0.5)}, 0, 65);
  } else {
    t.body(first - 1, {ahead * 0.4, -across * 0.55, std::max(14.0, height * 0.55)}, -15, 20, -70);
  }
  t.foot(LEFT, first - 1, Vec3{ahead * 0.1, forwards ? 5.0 : -across * 0.15 + 8, 8}, -20, 30);
  t.foot(RIGHT, first - 1, Vec3{ahead * 0.1, forwards ? -5.0 : -across * 0.15, 6}, -20, 30);
  if (motion == 636) {
    // Short of it: the gloves stretched, closing on nothing.
    take_keys(&t, first, ball + Vec3{-2, 10, 0}, forwards ? Vec3{-1, 0, 0} : Vec3{0, 1, 0}, 4);
  } else {
    take_keys(&t, first, ball, forwards ? Vec3{-1, 0, 0} : Vec3{0, 1, 0}, 4);
    if (gather > first)
      take_keys(&t, gather, ball + Vec3{0, 1, 0}, forwards ? Vec3{-1, 0, 0} : Vec3{0, 1, 0}, 0.0);
  }
  // Down on the ground, the ball held up.
  const double land = gather + 6;
  const Vec3 spot = forwards ? Vec3{ahead * 0.7, 0, 0} : Vec3{ahead * 0.5, -across * 0.7, 0};
  if (forwards) {
    t.body(land, spot + Vec3{0, 0, 8}, 0, 80);
  } else {
    t.body(land, spot + Vec3{0, 0, 7}, -15, 20, -80);
  }
  t.foot(LEFT, land, spot + Vec3{-26, 6, 5}, 160, 20);
  t.foot(RIGHT, land, spot + Vec3{-26, 2, 4.5}, 160, 20);
  t.hand(RIGHT, land, world_hand(spot + Vec3{12, forwards ? 0.0 : -6.0, 9}, {0, 0, 1}, {0, 0, 1}));
  t.hand(LEFT, land, world_hand(spot + Vec3{12, forwards ? 4.0 : -2.0, 9}, {0, 0, 1}, {0, 0, 1}));
  t.hold(Tracks::BODY, frames - 1);
  t.hold(Tracks::FOOT_L, frames - 1);
  t.hold(Tracks::FOOT_R, frames - 1);
  return build(t);
}

// Appeals: up out of the crouch, an arm (or both) flung up, a jump when given.
Capture appeal(const bool both, const int after, const bool from_squat) {
  const int frames = after == 2 ? 40 : 60;
  const Pose start = from_squat ? squat() : ready();
  Tracks t(frames, start);
  const Pose stand = [] {
    Pose p = stand_at({4, 0, 0}, 0);
    set_feet(&p, 8, 12, 1);
    return p;
  }();
  t.body(10, stand.root, 0, -4);
  t.foot(LEFT, 8, stand.foot[LEFT]);
  t.foot(RIGHT, 8, stand.foot[RIGHT]);
  t.trunk(12, -8);
  t.head(12, 0, -15);
  t.hand(RIGHT, 12, body_hand(RIGHT, 6, 8, 40, {1, 0, 0}, {-0.5, -1, 0}));
  if (both) t.hand(LEFT, 12, body_hand(LEFT, 6, 8, 40, {1, 0, 0}, {-0.5, 1, 0}));
  t.hold(Tracks::HAND_R, 28);
  t.hold(Tracks::HAND_L, 28);
  if (after == 1) {
    // Given: a jump with both arms up.
    t.body(30, stand.root + Vec3{0, 0, -5}, 0);
    t.hold(Tracks::FOOT_L, 31);
    t.hold(Tracks::FOOT_R, 31);
    t.body(35, stand.root + Vec3{0, 0, 7}, 0);
    t.foot(LEFT, 35, stand.foot[LEFT].pos + Vec3{0, 0, 6}, stand.foot[LEFT].heading, 30);
    t.foot(RIGHT, 35, stand.foot[RIGHT].pos + Vec3{0, 0, 6}, stand.foot[RIGHT].heading, 30);
    t.hand(LEFT, 34, body_hand(LEFT, 4, 10, 40, {1, 0, 0}, {-0.5, 1, 0}));
    t.hand(RIGHT, 34, body_hand(RIGHT, 4, 10, 40, {1, 0, 0}, {-0.5, -1, 0}));
    t.foot(LEFT, 40, stand.foot[LEFT]);
    t.foot(RIGHT, 40, stand.foot[RIGHT]);
    t.body(41, stand.root + Vec3{0, 0, -3}, 0);
  }
  t.pose(frames - 1, stand);
  return build(t);
}

// Between the squat, the ready crouch and standing.
Capture between(const Pose& from, const Pose& to, const int frames) {
  Tracks t(frames, from);
  t.pose(frames - 1, to);
  return build(t);
}

Pose standing() {
  Pose p = stand_at({}, 0);
  set_feet(&p, 7, 10, 1);
  return p;
}

// Behind the stumps waiting for the return: crouched, gloves up beside them.
Pose receiving(const Vec3 at) {
  Pose p = stand_at(at, 0);
  set_feet(&p, 9, 15, 8);
  p.bend = 22;
  p.hand[LEFT] = world_hand(at + Vec3{14, 2, 30}, {1, 0, 0}, {-0.5, 1, -0.5});
  p.hand[RIGHT] = world_hand(at + Vec3{14, -2, 30}, {1, 0, 0}, {-0.5, -1, -0.5});
  return p;
}

// Running (or jogging) to the stumps along a heading and turning to face down
// the pitch there, crouched to receive.
Capture to_the_stumps(const double heading, const int frames, const Pose& start, const bool run) {
  Tracks t(frames, start);
  Gait g = run ? fielder_run() : fielder_jog();
  GaitState s;
  s.heading = heading;
  s.speed = run ? 2.0 : 1.5;
  g.accel = (g.speed * 0.7 - s.speed) / (frames * 0.5);
  const GaitState end = run_keys(&t, 3, static_cast<int>(frames * 0.55), g, s, start);
  const Vec3 stop = place(end.pos, end.heading, 8, 0);
  t.pose(frames - 1, receiving(stop));
  t.pose(frames - 6, receiving(stop));
  return build(t);
}

// The ball taken beside the stumps at `gather` and swept down onto them
// (at frame 21), with an appeal after for the second.
Capture break_stumps(const int motion, const bool with_appeal) {
  const CaptureFrames* cf = frames_of(motion);
  const int frames = cf->frames;
  const double gather = cf->gather;
  const Pose start = receiving({});
  Tracks t(frames, start);
  take_keys(&t, gather, {14, -2, 30}, {-1, 0, 0}, 4);
  // Down onto the bails.
  t.hand(RIGHT, KEEPER_BREAKS_STUMPS_FRAME - 2, world_hand({20, 0, 40}, {0, 0, -1}, {-1, -1, 0}));
  t.hand(LEFT, KEEPER_BREAKS_STUMPS_FRAME - 2, world_hand({20, 3, 40}, {0, 0, -1}, {-1, 1, 0}));
  t.hand(RIGHT, KEEPER_BREAKS_STUMPS_FRAME, world_hand({24, 0, 28}, {0, 0, -1}, {-1, -1, 0}));
  t.hand(LEFT, KEEPER_BREAKS_STUMPS_FRAME, world_hand({24, 3, 28}, {0, 0, -1}, {-1, 1, 0}));
  t.trunk(KEEPER_BREAKS_STUMPS_FRAME, 30);
  // Swept on through, the ball let go as the hands come off the wicket.
  t.hand(RIGHT, KEEPER_BREAKS_STUMPS_FRAME + 3, world_hand({28, -10, 12}, {0, 0, -1}, {-1, -1, 0}));
  if (with_appeal) {
    t.body(34, {4, 0, 39}, 0, -4);
    t.foot(LEFT, 32, standing().foot[LEFT].pos + Vec3{4, 0, 0}, 10);
    t.foot(RIGHT, 32, standing().foot[RIGHT].pos + Vec3{4, 0, 0}, -10);
    t.trunk(36, -8);
    t.hand(RIGHT, 36, body_hand(RIGHT, 6, 8, 40, {1, 0, 0}, {-0.5, -1, 0}));
    t.hand(LEFT, 36, body_hand(LEFT, 8, 10, -6, {0, -1, 0}));
    t.hold(Tracks::HAND_R, 50);
  }
  Pose end = standing();
  shift(&end, {4, 0, 0});
  t.pose(frames - 1, end);
  return build(t);
}

// Stumpings: from the take, gloves and ball swept forward onto the bails at
// the stumping frame.
Capture stumping(const double height, const int frame) {
  const int frames = frame >= 10 ? 30 : 24;
  Pose start = ready();
  start.hand[RIGHT] = world_hand({18, -2, height}, {1, 0, 0}, {-0.5, -1, -0.5});
  start.hand[LEFT] = world_hand({18, 1.5, height}, {1, 0, 0}, {-0.5, 1, -0.5});
  start.root.z = std::clamp(24.0 + height * 0.4, 26.0, 40.0);
  Tracks t(frames, start);
  t.body(frame, {6, 0, start.root.z - 2}, 0, 16);
  t.trunk(frame, 30);
  t.hand(RIGHT, frame, world_hand({28, 0, 34}, {0, 0, -1}, {-1, -1, 0}));
  t.hand(LEFT, frame, world_hand({28, 3, 34}, {0, 0, -1}, {-1, 1, 0}));
  t.hand(RIGHT, frame + 3, world_hand({28, -2, 26}, {0, 0, -1}, {-1, -1, 0}));
  t.hand(LEFT, frame + 3, world_hand({28, 2, 26}, {0, 0, -1}, {-1, 1, 0}));
  t.head(frame, 0, 30);
  Pose end = standing();
  shift(&end, {4, 0, 0});
  t.pose(frames - 1, end);
  return build(t);
}

// Lobbing the ball away underarm: to the slips on his right, or back low.
Capture lob(const bool to_slip) {
  const int frames = 40;
  Pose start = standing();
  start.hand[RIGHT] = body_hand(RIGHT, 10, 4, 6, {0, 1, 0});
  start.hand[LEFT] = body_hand(LEFT, 10, 2, 6, {0, -1, 0});
  Tracks t(frames, start);
  if (to_slip) {
    t.body(8, start.root, -60);
    underarm_keys(&t, 20, {}, -80, frames - 1);
  } else {
    underarm_keys(&t, 18, {}, 0, frames - 1);
  }
  return build(t);
}

// Watching the ball go by out of reach: up out of the crouch, head turning.
Capture watch_ball() {
  const int frames = 40;
  Tracks t(frames, ready());
  t.pose(12, standing());
  t.head(8, 0, -20);
  t.head(22, -70, -10);
  t.head(34, -120, 0);
  t.body(30, {0, 0, 39}, -40);
  return build(t);
}

struct Row {
  int motion;
  const char* name; // below captures\keeper\, without .bin
  Capture (*build)();
  bool leaves_ground;
};

const Row kRows[] = {
    {600, "appeal\\appeal_one_hand", [] { return appeal(false, 0, false); }, false},
    {601, "appeal\\appeal_one_hand_success", [] { return appeal(false, 1, false); }, true},
    {602, "appeal\\appeal_one_hand_to_stand", [] { return appeal(false, 2, false); }, false},
    {603, "appeal\\appeal_two_hands_success", [] { return appeal(true, 1, false); }, true},
    {604, "appeal\\appeal_spinner", [] { return appeal(true, 0, true); }, false},
    {605, "catch_straight_low",
     [] {
       return take(605, {16, -1, 10}, 0);
     },
     false},
    {606, "catch_straight_knee",
     [] {
       return take(606, {16, -1, 26}, 0);
     },
     false},
    {607, "catch_straight_chest",
     [] {
       return take(607, {14, -1, 42}, 0);
     },
     false},
    {608, "catch_straight_face1",
     [] {
       return take(608, {12, -1, 58}, 0);
     },
     false},
    {609, "catch_straight_above_head",
     [] {
       return take(609, {8, -1, 74}, 0);
     },
     false},
    {610, "catch_straight_jump_one_hand",
     [] {
       return take(610, {6, -4, 86}, -6);
     },
     false},
    {611, "catch_side_chest",
     [] {
       return take(611, {12, -24, 42}, -12);
     },
     false},
    {612, "catch_side_high",
     [] {
       return take(612, {8, -22, 80}, -14);
     },
     false},
    {613, "catch_side_knee",
     [] {
       return take(613, {14, -26, 26}, -12);
     },
     false},
    {614, "catch_side_above_head",
     [] {
       return take(614, {8, -22, 68}, -12);
     },
     false},
    {615, "catch_dive_low_close", [] { return keeper_dive(615, 44, 8, 10); }, true},
    {616, "catch_dive_low_medium", [] { return keeper_dive(616, 56, 10, 10); }, true},
    {617, "catch_dive_low_long", [] { return keeper_dive(617, 74, 10, 10); }, true},
    {618, "catch_dive_medium_medium", [] { return keeper_dive(618, 56, 36, 10); }, true},
    {619, "catch_dive_high_medium", [] { return keeper_dive(619, 56, 56, 8); }, true},
    {620, "basic\\get_in_position_at_stumps", [] { return to_the_stumps(0, 40, standing(), false); }, true},
    {621, "basic\\get_in_position_at_stumps_45", [] { return to_the_stumps(45, 40, standing(), false); },
     true},
    {622, "basic\\get_in_position_at_stumps_135", [] { return to_the_stumps(135, 44, standing(), false); },
     true},
    {623, "basic\\get_in_position_at_stumps_180", [] { return to_the_stumps(180, 46, standing(), false); },
     true},
    {624, "basic\\get_in_position_at_stumps_straight", [] { return to_the_stumps(0, 36, standing(), true); },
     true},
    {625, "basic\\run_up_to_stumps", [] { return to_the_stumps(0, 40, ready(), true); }, true},
    {626, "basic\\run_to_stumps_from_ready", [] { return to_the_stumps(0, 30, ready(), true); }, true},
    {627, "basic\\receive_ball_and_hit_stumps", [] { return break_stumps(627, false); }, false},
    {628, "basic\\receive_ball_and_hit_stumps_appeal", [] { return break_stumps(628, true); }, false},
    {629, "basic\\stand_into_squat", [] { return between(standing(), squat(), 30); }, false},
    {630, "basic\\squat_into_ready", [] { return between(squat(), ready(), 10); }, false},
    {631, "catch_move_to_side_normal",
     [] {
       return take(631, {12, -36, 40}, -8);
     },
     false},
    {632, "catch_side_chest",
     [] {
       return take(611, {12, -24, 42}, -12);
     },
     false},
    {633, "catch_side_low_spinner",
     [] {
       return take(633, {16, -20, 10}, -10);
     },
     false},
    {634, "catch_side_waist",
     [] {
       return take(634, {14, -24, 34}, -10);
     },
     false},
    {635, "catch_straight_face2",
     [] {
       return take(635, {12, 2, 58}, 4);
     },
     false},
    {636, "keeper_dive_miss", [] { return keeper_dive(636, 90, 14, 8); }, true},
    {637, "keeper_watch_ball", watch_ball, false},
    {638, "slip\\stand_into_ready", [] { return between(standing(), ready(), 20); }, false},
    {639, "slip\\ready_into_stand", [] { return between(ready(), standing(), 20); }, false},
    {640, "close_in_fielder\\catch_dive_forwards", [] { return keeper_dive(640, 0, 6, 56, true); }, true},
    {641, "basic\\get_in_position_at_stumps_pt1",
     [] {
       Gait g = fielder_run();
       GaitState s;
       s.speed = g.speed;
       Gait slow = g;
       slow.accel = -g.speed / 16;
       const Pose base = standing();
       Tracks t(20, gait_pose(g, s, base, 0));
       run_keys(&t, 0, 19, slow, s, base);
       return build(t);
     },
     true},
    {642, "basic\\get_in_position_at_stumps_pt2",
     [] {
       Pose start = standing();
       Tracks t(22, start);
       t.body(8, {6, 0, 37}, 40);
       t.pose(21, receiving({10, 0, 0}));
       return build(t);
     },
     false},
    {643, "basic\\lob_ball_to_slip", [] { return lob(true); }, false},
    {644, "basic\\lob_ball_back_low", [] { return lob(false); }, false},
    {645, "basic\\keeper_poised_into_stand", [] { return between(ready(), standing(), 25); }, false},
    {646, "stumping\\stumping_low", [] { return stumping(10, STUMPING_LOW_FRAME); }, false},
    {647, "stumping\\stumping_waist", [] { return stumping(30, STUMPING_WAIST_FRAME); }, false},
    {648, "stumping\\stumping_chest", [] { return stumping(42, STUMPING_CHEST_FRAME); }, false},
};

} // namespace

void add_keeper_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\keeper\\") + r.name + ".bin";
    c.leaves_ground = r.leaves_ground;
    c.build = r.build;
    out->push_back(c);
  }
}

} // namespace mkdata
