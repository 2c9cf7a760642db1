// Fielders: milling between balls, chasing, stopping, catching, throwing and
// celebrating.  A fielder starts facing +x (the game turns him to the ball);
// the right hand catches and throws, and sideways takes and dives go to his
// right (the game mirrors them for the left).  The frames at which the ball
// is in the hands or leaves them are CAPTURE_FRAMES' (motion_frames.h).
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <algorithm>
#include <cmath>

namespace mkdata {
namespace {

const CaptureFrames& frames_of(const int motion) {
  for (const CaptureFrames& c : CAPTURE_FRAMES)
    if (c.motion == motion) return c;
  static const CaptureFrames none{0, "", 40, -1, -1, -1, -1};
  return none;
}

Capture build(const Tracks& t) { return t.build(false); }

// Milling between balls: standing with a small action repeated.
Capture milling(const int kind) {
  const int frames = kind == 14 ? 170 : (kind == 4 || kind == 7 ? 90 : 70);
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, stand);
  auto hands = [&](const double f, const Vec3 l, const Vec3 r, const Vec3 pl = {0, -1, 0},
                   const Vec3 pr = {0, 1, 0}) {
    t.hand(LEFT, f, body_hand(LEFT, l.x, l.y, l.z, pl, {-1, 0.5, -0.3}));
    t.hand(RIGHT, f, body_hand(RIGHT, r.x, r.y, r.z, pr, {-1, -0.5, -0.3}));
  };
  switch (kind) {
  case 0: // chatting: head turned, a hand gesturing
    t.head(10, 40, 0);
    for (int k = 0; k < 4; ++k)
      hands(14 + k * 12, {2, 10, -8}, {12, 8.0 + (k % 2) * 4, 2.0 + (k % 2) * 3}, {0, -1, 0}, {0, 0, 1});
    t.head(58, 30, 4);
    break;
  case 1: // clapping in front of the chest
  case 2: // clapping above the head
    for (int k = 0; k < 7; ++k) {
      const double up = kind == 1 ? 8 : 34, f = 6 + k * 8;
      hands(f, {12, 6, up}, {12, 6, up}, {0, -1, 0}, {0, 1, 0});
      hands(f + 4, {12, 0.5, up}, {12, 0.5, up}, {0, -1, 0}, {0, 1, 0});
    }
    t.head(20, 0, kind == 2 ? -10 : 0);
    break;
  case 3: // standing at ease, weight from foot to foot
    t.body(20, stand.root + Vec3{0, 1, -0.3}, 0);
    t.body(45, stand.root + Vec3{0, -1, -0.3}, 0);
    t.head(30, 20, 0);
    break;
  case 4: // picking at the ball's seam, head down
    hands(10, {10, 1, 4}, {10, 1, 4}, {0, -1, 0.5}, {0, 1, 0.5});
    for (int k = 0; k < 5; ++k)
      hands(16 + k * 12, {10, 1.5 + k % 2, 4.0}, {10, 0.5, 4.0 + k % 2}, {0, -1, 0.5}, {0, 1, 0.5});
    t.head(12, 0, 35);
    t.head(76, 0, 30);
    break;
  case 5: // practice bowling: an arm turned over on the spot, at the top at frame 40
    hands(20, {10, 8, 20}, {-8, 10, 10});
    hands(34, {6, 14, 30}, {-10, 8, 30});
    hands(40, {0, 14, 10}, {4, 4, 34});
    hands(46, {2, 10, -6}, {16, 2, 12});
    t.trunk(40, 10, 0, 0);
    t.trunk(30, -6, 0, -20);
    break;
  case 6: // taking a lob from a team-mate and lobbing it on to the next
  case 7: // the same with a rub on the trousers between
    take_keys(&t, 20, place(stand.root, 0, 14, -2, 6), {-1, 0, 0}, 6);
    if (kind == 7) {
      hands(36, {2, 10, -8}, {2, 6, -10}, {0, -1, 0}, {0, 1, 0});
      hands(44, {2, 10, -8}, {4, 6, -14}, {0, -1, 0}, {0, 1, 0});
      hands(52, {2, 10, -8}, {2, 6, -10}, {0, -1, 0}, {0, 1, 0});
    }
    t.body(frames - 24, stand.root, 60);
    underarm_keys(&t, frames - 16, {0, 0, 0}, 60, frames - 1);
    break;
  case 8: // squatting, waiting (settled by frame 40)
    t.body(24, {0, 0, 22}, 0, 20);
    t.trunk(24, 20);
    hands(24, {14, 8, -14}, {14, 8, -14});
    t.body(60, {0, 0, 22}, 0, 20);
    t.head(40, 10, 0);
    break;
  case 9: // hands on the hips
    hands(14, {-2, 12, -12}, {-2, 12, -12}, {0, -1, 0}, {0, 1, 0});
    t.head(30, -25, 0);
    break;
  case 10: // stroking the head
    hands(14, {2, 10, -8}, {4, 3, 28}, {0, -1, 0}, {0, 0, -1});
    hands(24, {2, 10, -8}, {-2, 3, 30}, {0, -1, 0}, {0, 0, -1});
    hands(34, {2, 10, -8}, {4, 3, 28}, {0, -1, 0}, {0, 0, -1});
    break;
  case 11: { // wandering a few steps, stroking the head
    GaitState s;
    s.speed = 1.2;
    Gait g = fielder_walk();
    g.speed = 1.2;
    g.arms = false;
    run_keys(&t, 10, 60, g, s, stand);
    hands(20, {2, 10, -8}, {4, 3, 28}, {0, -1, 0}, {0, 0, -1});
    hands(40, {2, 10, -8}, {-2, 3, 30}, {0, -1, 0}, {0, 0, -1});
    t.pose(frames - 1, stand_pose({64, 0, 0}, 0));
    break;
  }
  case 12: // arms stretched up overhead, one side then the other
    hands(14, {2, 6, 40}, {2, 6, 40});
    t.trunk(26, 2, 14);
    t.trunk(40, 2, -14);
    t.trunk(52, 2, 0);
    hands(54, {2, 6, 40}, {2, 6, 40});
    break;
  case 13: // an arm pulled across the chest
    hands(14, {6, -4, 10}, {8, -6, 12}, {0, -1, 0}, {-1, 0, 0});
    hands(30, {6, -4, 10}, {8, -6, 12}, {0, -1, 0}, {-1, 0, 0});
    hands(38, {6, 10, -6}, {2, 10, -8});
    hands(42, {8, -8, 12}, {6, 4, 10}, {1, 0, 0}, {0, 1, 0});
    hands(56, {8, -8, 12}, {6, 4, 10}, {1, 0, 0}, {0, 1, 0});
    break;
  case 14: // a long stretch: bending to touch the toes, side bends, and again
    for (int k = 0; k < 3; ++k) {
      const double f = 10 + k * 50;
      t.trunk(f + 16, 70);
      t.body(f + 16, stand.root + Vec3{-4, 0, -1}, 0, 20);
      hands(f + 16, {30, 4, -38}, {30, 4, -38}, {0, 0, -1}, {0, 0, -1});
      t.trunk(f + 30, 0, 16);
      t.body(f + 30, stand.root, 0, 0);
      hands(f + 30, {0, 6, 36}, {2, 10, -8});
      t.trunk(f + 42, 0, -16);
      hands(f + 42, {2, 10, -8}, {0, 6, 36});
    }
    break;
  case 15: // a quad stretch: a foot held up behind, then the other
    for (const int side : {RIGHT, LEFT}) {
      const double f = side == RIGHT ? 10 : 40;
      const Foot& at = stand.foot[side];
      t.hold(side == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, f);
      t.foot(side, f + 6, at.pos + Vec3{-12, 0, 16}, at.heading, 0);
      t.foot(side, f + 18, at.pos + Vec3{-12, 0, 16}, at.heading, 0);
      t.foot(side, f + 24, at.pos, at.heading);
      t.hand(side, f + 6, world_hand(at.pos + Vec3{-14, 0, 22}, {0, 0, -1}, {-1, 0, 0}));
      t.hand(side, f + 18, world_hand(at.pos + Vec3{-14, 0, 22}, {0, 0, -1}, {-1, 0, 0}));
      t.hand(side, f + 24, stand.hand[side]);
    }
    break;
  }
  t.pose(frames - 1, stand_pose(t.at(frames - 1).root * 1.0 - Vec3{0, 0, t.at(frames - 1).root.z}, 0));
  return build(t);
}

// The run loop: a middle cycle of a steady run, so that it runs on into itself.
Capture run_loop() {
  const Gait g = fielder_run();
  const int cycle = RUN_LOOP_FRAMES;
  MotionBuilder m(cycle * 3, SKELETON_USE_PLAYER);
  GaitState s;
  s.speed = g.speed;
  add_gait(&m, 0, cycle * 3 - 1, g, s, stand_pose({}, 0));
  const Capture all = m.build(false);
  Capture c;
  c.use = all.use;
  c.body.assign(all.body.begin() + cycle, all.body.begin() + 2 * cycle);
  return c;
}

Capture gait_loop(const Gait& g, const int cycle) {
  MotionBuilder m(cycle * 3, SKELETON_USE_PLAYER);
  GaitState s;
  s.speed = g.speed;
  add_gait(&m, 0, cycle * 3 - 1, g, s, stand_pose({}, 0));
  const Capture all = m.build(false);
  Capture c;
  c.use = all.use;
  c.body.assign(all.body.begin() + cycle, all.body.begin() + 2 * cycle);
  return c;
}

// From the ready crouch (or standing), turned by `turn` degrees to the left,
// away into the run; the last frame runs on into the run loop's first.
Capture run_from(const double turn, const int frames, const bool from_poised = true) {
  const Pose start = from_poised ? poised_pose() : stand_pose({}, 0);
  Tracks t(frames, start);
  Gait g = fielder_run();
  const double turn_frames = std::fabs(turn) > 100 ? 10 : (std::fabs(turn) > 30 ? 6 : 2);
  if (std::fabs(turn) > 30) {
    // Pivot on the near foot, the other stepping round.
    const int lead = turn > 0 ? LEFT : RIGHT;
    Pose mid = start;
    turn_about(&mid, {}, turn * 0.6);
    t.body(turn_frames * 0.6, mid.root + Vec3{0, 0, -1}, mid.heading, 10);
    t.foot(lead, turn_frames * 0.6, mid.foot[lead].pos + Vec3{0, 0, 2}, mid.foot[lead].heading);
    t.foot(lead, turn_frames, mid.foot[lead]);
  }
  GaitState s;
  s.heading = turn;
  s.speed = 1.0;
  s.pos = place({}, turn, 4, 0);
  const int run_frames = frames - static_cast<int>(turn_frames);
  g.accel = (g.speed - 1.0) / run_frames;
  const double steps = run_frames / g.step_frames;
  s.phase = 2 * std::ceil(steps / 2) - steps;
  run_keys(&t, static_cast<int>(turn_frames), frames - 1, g, s, start);
  return build(t);
}

// Slowing from the run to a stop (and turned by `turn` at the end: jog to stand).
Capture slow_to_stand(const Gait& from, const int frames, const double turn) {
  GaitState s;
  s.speed = from.speed;
  Gait slow = from;
  slow.accel = -from.speed / (frames * 0.6);
  const Pose base = stand_pose({}, 0);
  Tracks t(frames, gait_pose(from, s, base, 0));
  const GaitState end = run_keys(&t, 0, static_cast<int>(frames * 0.6), slow, s, base);
  Pose stop = stand_pose(place(end.pos, 0, 4, 0), end.heading);
  if (turn != 0) {
    Pose half = stop;
    turn_about(&half, stop.root, turn * 0.5);
    t.body(frames * 0.8, half.root, half.heading);
    turn_about(&stop, stop.root, turn);
  }
  t.pose(frames - 1, stop);
  return build(t);
}

// A run that ends in a take or a stop at `gather` (the right hand at `point`
// relative to where the run has got to), then optionally a throw.
struct Fielding {
  int run_from = 0;       // frame the run starts (0: already running)
  double start_speed = 1; // ground per frame at the start
  double end_speed = 3;   // ground per frame arriving at the ball
  double turn = 0;        // heading of the run (degrees, to the left)
  Vec3 point;             // where the ball is met, from the body's place at the gather
  Vec3 facing{-1, 0, 0};  // the way the ball comes (into the hands)
  double body_drop = 8;   // how far the pelvis sinks at the take
  double bend = 30;       // trunk bent at the take
  int knee = 0;           // 1: the left knee goes down (a long barrier)
  double release = -1;    // a throw after, released at this frame
  bool underarm = false;
  double throw_aim = 180; // heading the throw goes to
};

Capture field(const int frames, const double gather, const Fielding& d) {
  const Pose start = stand_pose({}, d.turn);
  Tracks t(frames, d.run_from > 0 ? start : gait_pose(fielder_run(), {}, start, 0));
  Gait g = fielder_run();
  GaitState s;
  s.heading = d.turn;
  s.speed = d.start_speed;
  g.accel = (d.end_speed - d.start_speed) / std::max(1.0, gather - 3 - d.run_from);
  if (d.run_from > 0) g.step_frames = std::max(6.5, 9.0 - d.start_speed * 0.3);
  const GaitState at = run_keys(&t, d.run_from, static_cast<int>(gather) - 7, g, s, start);
  // The take: the body settles over the ball, the feet planted.
  const Vec3 ground = place(at.pos, at.heading, at.speed * 5, 0);
  const Vec3 ball = place(ground, at.heading, d.point.x, d.point.y, d.point.z);
  Pose low = stand_pose(ground, at.heading);
  set_feet(&low, 8, 15, d.body_drop);
  low.pitch = d.bend > 60 ? 22 : 10;
  low.bend = d.bend;
  if (d.knee) {
    // Long barrier: the left knee down beside the right heel, side-on to the ball.
    low.root.z = 22;
    low.foot[LEFT].pos = place(ground, at.heading, -10, 2);
    low.foot[LEFT].pitch = 55;
    low.foot[RIGHT].pos = place(ground, at.heading, 6, -6);
    low.heading = at.heading - 20;
  }
  t.body(gather - 1, low.root, low.heading, low.pitch);
  t.trunk(gather - 1, low.bend, 0, 0);
  t.foot(LEFT, gather - 2, low.foot[LEFT]);
  t.foot(RIGHT, gather - 1, low.foot[RIGHT]);
  t.hold(Tracks::BODY, gather + 2);
  t.hold(Tracks::FOOT_L, gather + 2);
  t.hold(Tracks::FOOT_R, gather + 2);
  take_keys(&t, gather, ball, rotate(rot_z(at.heading), d.facing), 5);
  t.head(gather - 3, 0, 35);
  t.head(gather, 0, 40);
  if (d.release < 0) {
    // Up with the ball to standing.
    t.hand(RIGHT, gather + 6, body_hand(RIGHT, 10, 4, 4, {0, 1, 0}));
    t.hand(LEFT, gather + 6, body_hand(LEFT, 10, 4, 2, {0, -1, 0}));
    t.pose(frames - 1, stand_pose(ground, at.heading));
    return build(t);
  }
  // Up and throw: the ball brought up into the throw (a quick flick goes
  // straight from the take).
  if (d.release - gather > 12) {
    t.hand(RIGHT, gather + 5, body_hand(RIGHT, 8, 6, 6, {0, 1, 0}));
    t.hand(LEFT, gather + 5, body_hand(LEFT, 8, 4, 6, {0, -1, 0}));
    t.body(gather + 6, place(ground, at.heading, 2, 0, 36), at.heading, 6);
    t.trunk(gather + 6, 12);
  }
  const double aim = at.heading + d.throw_aim;
  if (d.underarm)
    underarm_keys(&t, d.release, place(ground, at.heading, 2, 0), aim, frames - 1);
  else
    throw_keys(&t, d.release, place(ground, at.heading, 2, 0), aim, frames - 1);
  return build(t);
}

// A catch: a few steps (in, back or still), the hands at the ball at `gather`.
struct Catch {
  double move = 0;        // ground covered towards the ball before the catch (- backwards)
  double move_from = 0;   // frame the movement starts
  Vec3 point{14, -2, 50}; // ball from the ground under the body at the catch
  double drop = 0;        // pelvis sunk at the catch
  double bend = 10;
  double jump = 0;      // height jumped for it
  bool reverse = false; // fingers up, reverse cup, above the head
};

Capture catch_ball(const int frames, const double gather, const Catch& c) {
  // Ready for it from the start: hands up in front, palms to the ball.
  Pose start = stand_pose({}, 0);
  start.hand[LEFT] = body_hand(LEFT, 12, 4, c.point.z > 55 ? 20 : 8, {-1, 0, 0}, {-0.5, 1, -0.5});
  start.hand[RIGHT] = body_hand(RIGHT, 12, 4, c.point.z > 55 ? 20 : 8, {-1, 0, 0}, {-0.5, -1, -0.5});
  Tracks t(frames, start);
  Vec3 ground{};
  if (c.move != 0) {
    Gait g = std::fabs(c.move) > 80 ? fielder_run() : fielder_jog();
    const double span = gather - 7 - c.move_from;
    g.speed = c.move / span;
    g.arms = false; // hands kept ready for the catch
    if (c.move < 0) g.lean = -4;
    GaitState s;
    s.speed = g.speed;
    const GaitState end =
        run_keys(&t, static_cast<int>(c.move_from), static_cast<int>(gather) - 7, g, s, start);
    ground = place(end.pos, end.heading, g.speed * 3, 0);
  }
  const Vec3 ball = ground + c.point;
  Pose at = stand_pose(ground, 0);
  set_feet(&at, 6, 10, c.drop);
  at.bend = c.bend;
  if (c.jump > 0) {
    t.body(gather - 5, ground + Vec3{0, 0, PELVIS_HEIGHT - 8}, 0, 8);
    t.hold(Tracks::FOOT_L, gather - 4);
    t.hold(Tracks::FOOT_R, gather - 4);
    t.body(gather, ground + Vec3{0, 0, PELVIS_HEIGHT + c.jump}, 0, 0);
    t.foot(LEFT, gather, at.foot[LEFT].pos + Vec3{0, 0, c.jump}, 0, 40);
    t.foot(RIGHT, gather, at.foot[RIGHT].pos + Vec3{0, 0, c.jump}, 0, 40);
    t.foot(LEFT, gather + 5, at.foot[LEFT]);
    t.foot(RIGHT, gather + 5, at.foot[RIGHT]);
    t.body(gather + 6, ground + Vec3{0, 0, PELVIS_HEIGHT - 6}, 0, 6);
  } else {
    t.body(gather - 1, at.root, 0, 6);
    t.foot(LEFT, gather - 2, at.foot[LEFT]);
    t.foot(RIGHT, gather - 1, at.foot[RIGHT]);
  }
  t.trunk(gather, c.bend);
  if (c.reverse) {
    const Hand r = world_hand(ball, {0, 0, -1}, {-0.3, -1, 0});
    const Hand l = world_hand(ball + Vec3{0, 3.5, 0}, {0, 0, -1}, {-0.3, 1, 0});
    t.hand(RIGHT, gather - 4, world_hand(ball + Vec3{0, 0, -4}, {0, 0, -1}, {-0.3, -1, 0}));
    t.hand(LEFT, gather - 4, world_hand(ball + Vec3{0, 3.5, -4}, {0, 0, -1}, {-0.3, 1, 0}));
    t.hand(RIGHT, gather, r);
    t.hand(LEFT, gather, l);
  } else {
    take_keys(&t, gather, ball, {-1, 0, 0}, 4);
  }
  // Held where it was met for a frame, whenever the ball comes.
  t.hold(Tracks::HAND_R, gather + 1);
  t.hold(Tracks::HAND_L, gather + 1);
  // Watching the ball in, then the ball pulled into the chest.
  t.head(gather - 8, 0, -(std::atan2(c.point.z - 64, std::max(6.0, c.point.x)) * 57.3));
  t.head(gather, 0, -(std::atan2(c.point.z - 64, std::max(6.0, c.point.x)) * 57.3) * 0.6);
  t.hand(RIGHT, gather + 6, body_hand(RIGHT, 10, 4, 6, {0, 1, 0}));
  t.hand(LEFT, gather + 6, body_hand(LEFT, 10, 3, 4, {0, -1, 0}));
  t.pose(frames - 1, stand_pose(ground, 0));
  return build(t);
}

// A dive to the right (and forwards), the hands out at the ball at `gather`,
// down on the ground after; `rise`: get up again by the end.  He pushes off
// the right foot, flies stretched out with both feet off the ground, takes
// the ball at full stretch in the air and only then comes down on his side
// (or his chest, diving ahead), the ball held up.
Capture dive(const int frames, const double gather, const double across, const double height,
             const double ahead, const bool running, const bool rise) {
  const Pose start = running ? gait_pose(fielder_run(), {}, stand_pose({}, 0), 0) : poised_pose();
  Tracks t(frames, start);
  Vec3 ground{};
  const double take_off = gather - 8;
  if (running) {
    GaitState s;
    s.speed = fielder_run().speed;
    const GaitState end = run_keys(&t, 0, static_cast<int>(take_off), fielder_run(), s, stand_pose({}, 0));
    ground = end.pos;
  } else {
    // Gather down onto the right foot to push off.
    t.foot(RIGHT, take_off - 3, Vec3{0, -8, 0}, -20);
    t.body(take_off, Vec3{0, -4, 32}, -10, 10);
  }
  const Vec3 ball = ground + Vec3{ahead, -across, height};
  const double reach = std::max(1.0, std::hypot(across, ahead));
  const Vec3 way{ahead / reach, -across / reach, 0}; // along the ground towards the ball
  // A dive to the side lands on the right side; one straight ahead lands on
  // the chest, the legs stretched out behind.
  const double side = std::min(1.0, 1.2 * std::fabs(across) / reach);
  const double roll = -80 * side;
  // Where the pelvis is over the ground, a share of the way to the ball.
  auto over = [&](const double share, const double up) {
    return ground + way * (reach * share) + Vec3{0, 0, up};
  };
  // The feet trail behind the pelvis, off the ground, heels up.
  auto trail = [&](const double f, const Vec3 pelvis, const double behind, const double up) {
    const Vec3 out{-way.y * 4, way.x * 4, 0};
    t.foot(LEFT, f, pelvis - way * behind + out + Vec3{0, 0, up + 2 - pelvis.z}, -30, 40);
    t.foot(RIGHT, f, pelvis - way * (behind - 3) - out + Vec3{0, 0, up - pelvis.z}, -30, 40);
  };
  // Launch: the right foot drives off the ground, the left knee swings up.
  const double launch = take_off + 2;
  t.hold(Tracks::FOOT_R, launch);
  t.body(launch, over(0.08, running ? 34 : 31), -15, 25, roll * 0.3);
  t.trunk(launch, 10, -6, 0);
  t.foot(LEFT, launch, over(0.1, 10) + Vec3{-way.y * 5, way.x * 5, 0}, -10, 20);
  // Flight: up and out, the body laid flat towards the ball, arms reaching.
  const double flight = gather - 3;
  const Vec3 high = over(0.16, std::max(24.0, height * 0.8 + 8));
  t.body(flight, high, -20, 65, roll * 0.8);
  t.trunk(flight, 8, -10, 0);
  trail(flight, high, 30, 14);
  take_keys(&t, gather, ball, {0, 1, 0}, 4);
  t.head(gather - 4, -30, 10);
  // The take at full stretch, still in the air.
  const Vec3 take = over(0.22, std::max(16.0, height * 0.8 + 4));
  t.body(gather, take, -20, 75, roll * 0.9);
  t.trunk(gather, 6, -10, 0);
  trail(gather, take, 32, 10);
  // Coming down with the ball held where it was met.
  const double hold = gather + 2;
  t.hold(Tracks::HAND_R, hold);
  t.hold(Tracks::HAND_L, hold);
  const Vec3 falling = over(0.3, std::max(12.0, height * 0.6));
  t.body(hold, falling, -20, 78, roll * 0.95);
  trail(hold, falling, 30, 6);
  // Down on the ground, the ball held up.
  const double land = gather + 6;
  const Vec3 down = over(0.5, 6);
  t.body(land, down, -20, 80, roll);
  t.trunk(land, 0, -6, 0);
  t.foot(LEFT, land, down - way * 34 + Vec3{-way.y * 4, way.x * 4, -3}, 160, 20);
  t.foot(RIGHT, land, down - way * 34 + Vec3{0, 0, -4}, 160, 20);
  t.hand(RIGHT, land, world_hand(ball + Vec3{-6, 2, 8 - height}, {0, 0, 1}, {0, 0, 1}));
  t.hand(LEFT, land, world_hand(ball + Vec3{-6, 6, 8 - height}, {0, 0, 1}, {0, 0, 1}));
  // Lying a moment, then (when he rises in the capture) up through a kneel
  // over the last frames, as long as a body takes to get up.
  const double lie = rise ? land + 3 : land + 8;
  t.hold(Tracks::BODY, lie);
  t.hold(Tracks::FOOT_L, lie);
  t.hold(Tracks::FOOT_R, lie);
  if (rise) {
    const Vec3 spot = Vec3{down.x, down.y, 0};
    const double kneel = (lie + frames - 1) / 2;
    t.body(kneel, spot + Vec3{0, 4, 24}, 0, 20);
    t.foot(LEFT, kneel - 2, spot + Vec3{2, 8, 0}, 0, 30);
    t.foot(RIGHT, kneel, spot + Vec3{-2, 0, 0}, 0, 30);
    t.pose(frames - 1, stand_pose(spot + Vec3{0, 4, 0}, 0));
  }
  return build(t);
}

// On the ground on his right side (after a dive), up to standing.
Pose lying() {
  Pose p = stand_pose({}, 0);
  p.root = {0, 0, 6};
  p.pitch = 80;
  p.roll = -80;
  p.heading = -20;
  p.foot[LEFT] = {{-30, 4, 5}, 160, 20, 0};
  p.foot[RIGHT] = {{-30, 0, 4.5}, 160, 20, 0};
  p.hand[LEFT] = world_hand({8, 6, 7}, {0, 0, -1}, {0, 0, 1});
  p.hand[RIGHT] = world_hand({8, 0, 7}, {0, 0, -1}, {0, 0, 1});
  return p;
}

Capture get_up(const int frames, const bool quick) {
  Tracks t(frames, lying());
  const double knees = quick ? frames * 0.35 : frames * 0.45;
  // Pushed up on the hands.
  t.hand(LEFT, 3, world_hand({6, 10, 1.5}, {0, 0, -1}, {-1, 1, 0}));
  t.hand(RIGHT, 3, world_hand({6, -2, 1.5}, {0, 0, -1}, {-1, -1, 0}));
  t.body(knees, {-8, 2, 24}, 0, 25);
  t.trunk(knees, 20);
  t.foot(LEFT, knees - 4, Vec3{-4, 6, 0}, 0, 30);
  t.foot(RIGHT, knees, Vec3{-10, -2, 0}, 0, 40);
  t.hand(LEFT, knees, world_hand({2, 8, 1}, {0, 0, -1}, {-1, 1, 0}));
  t.pose(frames - 1, stand_pose({-6, 2, 0}, 0));
  return build(t);
}

// A throw from the floor (after a dive): up onto the knee, throw at `release`.
Capture throw_off_floor(const int frames, const double release) {
  Tracks t(frames, lying());
  t.hand(LEFT, 3, world_hand({6, 10, 1.5}, {0, 0, -1}, {-1, 1, 0}));
  t.hand(RIGHT, 3, world_hand({6, -2, 1.5}, {0, 0, -1}, {-1, -1, 0}));
  t.body(release - 14, {-6, 2, 26}, 0, 10);
  t.trunk(release - 14, 10);
  t.foot(LEFT, release - 18, Vec3{0, 8, 0}, 0, 0);
  t.foot(RIGHT, release - 14, Vec3{-16, -2, 0}, 0, 55);
  t.hand(LEFT, release - 14, body_hand(LEFT, 8, 4, 6, {0, -1, 0}));
  t.hand(RIGHT, release - 14, body_hand(RIGHT, 8, 4, 6, {0, 1, 0}));
  // From the knee: the arm back and over.
  t.body(release - 4, {-6, 2, 25}, -40, 0);
  t.hand(RIGHT, release - 4, world_hand({-20, -10, 48}, {0, 0, 1}, {0, 0, -1}));
  t.hand(LEFT, release - 4, world_hand({10, 8, 44}, {0, 0, -1}, {0, 1, -1}));
  t.body(release, {-4, 2, 26}, 0, 10);
  t.hand(RIGHT, release, world_hand({8, -6, 56}, {1, 0, 0}, {0, -1, 0.5}));
  t.hand(LEFT, release, world_hand({0, 14, 22}, {0, 0, 1}, {-1, 1, 0}));
  t.hand(RIGHT, release + 4, world_hand({16, 6, 24}, {0, 1, 0}, {0, -1, 0}));
  t.pose(frames - 1, stand_pose({-4, 2, 0}, 0));
  return build(t);
}

// A throw from standing released at `release` (after a take).
Capture throw_from_stand(const int frames, const double release, const bool low, const bool long_throw) {
  Pose start = stand_pose({}, 0);
  start.hand[RIGHT] = body_hand(RIGHT, 10, 4, low ? -4 : 10, {0, 1, 0});
  start.hand[LEFT] = body_hand(LEFT, 10, 3, low ? -6 : 8, {0, -1, 0});
  if (low) {
    set_feet(&start, 8, 12, 8);
    start.bend = 25;
  }
  Tracks t(frames, start);
  if (long_throw) {
    // A crow hop first.
    t.foot(RIGHT, release - 16, Vec3{6, -3, 3}, -30);
    t.foot(RIGHT, release - 13, Vec3{10, -3, 0}, -70);
    t.body(release - 14, Vec3{6, 0, 40}, -40);
  }
  throw_keys(&t, release, Vec3{long_throw ? 8.0 : 0.0, 0, 0}, 0, frames - 1, long_throw);
  if (low) t.body(release - 3, Vec3{2, 0, 32}, -50, 20);
  return build(t);
}

Capture under_arm_throw(const int frames, const double release) {
  Pose start = stand_pose({}, 0);
  start.hand[RIGHT] = body_hand(RIGHT, 10, 4, 0, {0, 1, 0});
  Tracks t(frames, start);
  underarm_keys(&t, release, {}, 0, frames - 1);
  return build(t);
}

// Celebrations: arms, jumps and a run; a toss of the ball at `release`.
Capture celebrate(const int style, const int frames, const double release) {
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, style == 3 ? lying() : (style == 1 ? poised_pose() : stand));
  auto hands = [&](const double f, const Vec3 l, const Vec3 r) {
    t.hand(LEFT, f, body_hand(LEFT, l.x, l.y, l.z, {0, -1, 0}, {-1, 0.5, -0.3}));
    t.hand(RIGHT, f, body_hand(RIGHT, r.x, r.y, r.z, {0, 1, 0}, {-1, -0.5, -0.3}));
  };
  if (release > 0) {
    // The ball tossed up from the right hand.
    hands(release - 5, {8, 8, 4}, {8, 6, 0});
    hands(release, {8, 10, 10}, {12, 4, 30});
    hands(release + 3, {6, 10, 24}, {10, 4, 38});
  }
  switch (style) {
  case 0: // arms up, a jump
    hands(release + 8, {2, 12, 36}, {2, 12, 36});
    t.body(release + 10, stand.root + Vec3{0, 0, -5}, 0);
    t.body(release + 14, stand.root + Vec3{0, 0, 6}, 0);
    t.foot(LEFT, release + 14, stand.foot[LEFT].pos + Vec3{0, 0, 5}, stand.foot[LEFT].heading, 30);
    t.foot(RIGHT, release + 14, stand.foot[RIGHT].pos + Vec3{0, 0, 5}, stand.foot[RIGHT].heading, 30);
    t.foot(LEFT, release + 18, stand.foot[LEFT]);
    t.foot(RIGHT, release + 18, stand.foot[RIGHT]);
    t.body(release + 19, stand.root + Vec3{0, 0, -3}, 0);
    hands(frames - 12, {2, 12, 30}, {2, 12, 30});
    break;
  case 1: // from low, springing up with a fist
    t.pose(release + 8, stand);
    hands(release + 10, {8, 8, 6}, {4, 10, 34});
    hands(frames - 10, {8, 8, 6}, {4, 10, 34});
    break;
  case 2: // fists pumped at the waist
    for (int k = 0; k < 3; ++k) {
      hands(release + 8 + k * 8, {10, 8, 2}, {10, 8, 2});
      hands(release + 12 + k * 8, {8, 10, -6}, {8, 10, -6});
    }
    t.trunk(release + 10, 20);
    t.trunk(frames - 8, 4);
    break;
  case 3: // from the floor: the ball tossed up from lying, then up
    t.hand(LEFT, release + 8, world_hand({6, 10, 1.5}, {0, 0, -1}, {-1, 1, 0}));
    t.body(release + 20, Vec3{-8, 2, 24}, 0, 20);
    t.foot(LEFT, release + 18, Vec3{-4, 6, 0}, 0, 30);
    t.foot(RIGHT, release + 20, Vec3{-10, -2, 0}, 0, 40);
    hands(release + 30, {2, 12, 34}, {2, 12, 34});
    t.pose(frames - 6, stand_pose({-6, 2, 0}, 0));
    hands(frames - 6, {2, 12, 34}, {2, 12, 34});
    break;
  }
  if (style != 3) t.pose(frames - 1, stand);
  return build(t);
}

// High fives: arms up towards a team-mate in front, slapped, down.
Capture high_five(const bool both) {
  const int frames = 50;
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, stand);
  t.body(10, stand.root + Vec3{4, 0, 0}, 0);
  t.hand(RIGHT, 14, body_hand(RIGHT, 18, 6, 34, {1, 0, 0}, {-1, -0.5, -0.3}));
  if (both) t.hand(LEFT, 14, body_hand(LEFT, 18, 6, 34, {1, 0, 0}, {-1, 0.5, -0.3}));
  t.hand(RIGHT, 18, body_hand(RIGHT, 20, 5, 36, {1, 0, 0}, {-1, -0.5, -0.3}));
  if (both) t.hand(LEFT, 18, body_hand(LEFT, 20, 5, 36, {1, 0, 0}, {-1, 0.5, -0.3}));
  t.hand(RIGHT, 30, stand.hand[RIGHT]);
  t.hand(LEFT, 30, stand.hand[LEFT]);
  t.pose(frames - 1, stand);
  return build(t);
}

// Running in to the catcher, arms raised.
Capture running_in_celebration(const int style) {
  const int frames = 48;
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, stand);
  Gait g = fielder_jog();
  g.arms = false;
  GaitState s;
  s.speed = 1.0;
  g.accel = 3.0 / 20;
  Pose up = stand;
  up.hand[LEFT] = body_hand(LEFT, 4, 12, style == 0 ? 34 : 20, {0, -1, 0});
  up.hand[RIGHT] = body_hand(RIGHT, 4, 12, style == 0 ? 34 : 8, {0, 1, 0});
  run_keys(&t, 2, frames - 1, g, s, up);
  return build(t);
}

// The side step: two shuffles to the right, facing the batsman.
Capture side_step() {
  const int frames = 24;
  const Pose start = poised_pose();
  Tracks t(frames, start);
  for (int k = 0; k < 2; ++k) {
    const double f = 2 + k * 10;
    const Vec3 by{0, -10.0 * (k + 1), 0};
    t.hold(Tracks::FOOT_R, f);
    t.foot(RIGHT, f + 3, start.foot[RIGHT].pos + by + Vec3{0, 3, 2}, start.foot[RIGHT].heading);
    t.foot(RIGHT, f + 5, start.foot[RIGHT].pos + by, start.foot[RIGHT].heading);
    t.hold(Tracks::FOOT_L, f + 4);
    t.foot(LEFT, f + 7, start.foot[LEFT].pos + by + Vec3{0, 3, 2}, start.foot[LEFT].heading);
    t.foot(LEFT, f + 9, start.foot[LEFT].pos + by, start.foot[LEFT].heading);
    t.body(f + 7, start.root + by + Vec3{0, 2, 0}, 0, 10);
  }
  return build(t);
}

// Walking in as the bowler runs up: a few steps, into the ready crouch.
Capture walking_in() {
  const int frames = 60;
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, stand);
  const GaitState end = run_keys(
      &t, 0, 36, fielder_walk(),
      [] {
        GaitState s;
        s.speed = fielder_walk().speed;
        return s;
      }(),
      stand);
  t.pose(frames - 1, poised_pose(place(end.pos, 0, 6, 0), 0));
  return build(t);
}

Capture poised_into_stand() {
  Tracks t(24, poised_pose());
  t.pose(23, stand_pose({}, 0));
  return build(t);
}

Capture jog_start() {
  const int frames = 24;
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, stand);
  Gait g = fielder_jog();
  GaitState s;
  s.speed = 0.8;
  g.accel = (g.speed - 0.8) / (frames - 4);
  const double steps = (frames - 4) / g.step_frames;
  s.phase = 2 * std::ceil(steps / 2) - steps;
  run_keys(&t, 4, frames - 1, g, s, stand);
  return build(t);
}

// Walking up to a ball at rest, bending to pick it up at frame 108 with the
// right hand some 60 world units away from where he started.
Capture pick_up_ball() {
  const CaptureFrames& cf = frames_of(280);
  Fielding d;
  d.run_from = 4;
  d.start_speed = 1.0;
  d.end_speed = 2.2;
  d.point = {8, -6, 1};
  d.facing = {0, 0, -1};
  d.body_drop = 14;
  d.bend = 75;
  return field(cf.frames, cf.gather, d);
}

// Drops: the take goes wrong, the ball is chased down and gathered again.
Capture dropped(const int motion) {
  const CaptureFrames& cf = frames_of(motion);
  const int frames = cf.frames;
  const Pose stand = stand_pose({}, 0);
  Tracks t(frames, motion == 281 ? lying() : stand);
  // The fumble: hands up where the ball was, it spills out (for the drops
  // that carry their own take frame, just after it).
  const bool own_take = motion >= 284 && motion <= 289;
  const double spill = own_take ? cf.hold_first + 3 : (motion == 283 ? 30 : 8);
  if (own_take) {
    take_keys(&t, cf.hold_first, {14, -2, motion == 286 || motion == 288 ? 64.0 : 40.0}, {-1, 0, 0}, 4);
    t.hold(Tracks::HAND_R, cf.hold_first + 1);
    t.hold(Tracks::HAND_L, cf.hold_first + 1);
  }
  if (motion != 281 && !own_take) {
    take_keys(&t, spill, {14, -2, motion == 286 || motion == 288 ? 64.0 : 40.0}, {-1, 0, 0}, 4);
  }
  if (motion != 281) {
    t.hand(RIGHT, spill + 4, body_hand(RIGHT, 14, 8, 2, {0, 0, -1}));
    t.hand(LEFT, spill + 4, body_hand(LEFT, 14, 8, 0, {0, 0, -1}));
    t.head(spill + 4, 0, 35);
  }
  const double regather = cf.gather >= 0 ? cf.gather : std::min(cf.hold_first + 16.0, frames - 8.0);
  // After it: steps to where it fell, bend and pick it up.
  const Vec3 spot = motion == 283 ? Vec3{-60, -20, 0} : Vec3{motion == 281 ? 10.0 : 16.0, -6, 0};
  if (motion == 283) {
    Gait g = fielder_jog();
    GaitState s;
    s.heading = 200;
    s.speed = 3.0;
    run_keys(&t, static_cast<int>(spill) + 8, static_cast<int>(regather) - 12, g, s, stand);
  }
  if (motion == 281) {
    // Up off the floor: on the hands, the feet drawn in clear of the ground.
    t.hand(LEFT, 6, world_hand({6, 10, 1.5}, {0, 0, -1}, {-1, 1, 0}));
    t.foot(LEFT, regather - 12, spot + Vec3{-10, 6, 4}, 60, 0);
    t.foot(RIGHT, regather - 10, spot + Vec3{-12, -4, 4}, 60, 0);
  }
  Pose low = stand_pose(spot, motion == 283 ? 200 : 0);
  set_feet(&low, 8, 15, 10);
  low.pitch = 10;
  low.bend = 55;
  t.body(regather - 1, low.root, low.heading, low.pitch);
  t.trunk(regather - 1, low.bend);
  t.foot(LEFT, regather - 3, low.foot[LEFT]);
  t.foot(RIGHT, regather - 1, low.foot[RIGHT]);
  take_keys(&t, regather, place(spot, low.heading, 10, -5, 1), rotate(rot_z(low.heading), Vec3{0, 0, -1}), 4);
  if (cf.release > 0) {
    t.body(regather + 5, place(spot, low.heading, 2, 0, 36), low.heading, 6);
    t.hand(RIGHT, regather + 5, body_hand(RIGHT, 8, 6, 6, {0, 1, 0}));
    throw_keys(&t, cf.release, place(spot, low.heading, 2, 0), low.heading, frames - 1);
  } else {
    t.pose(frames - 1, stand_pose(spot, low.heading));
  }
  return build(t);
}

// The slide: running, down onto the left hip sliding along, the ball stopped
// by the right hand at frame 37; then (part 2) up and the throw.
Capture slide(const bool second) {
  if (second) {
    const CaptureFrames& cf = frames_of(291);
    Pose down = lying();
    down.roll = 60;
    Tracks t(cf.frames, down);
    t.hand(LEFT, 3, world_hand({6, 10, 1.5}, {0, 0, -1}, {-1, 1, 0}));
    t.body(cf.release - 16, {-4, 0, 30}, 0, 10);
    t.foot(LEFT, cf.release - 20, Vec3{2, 6, 0}, 0, 20);
    t.foot(RIGHT, cf.release - 16, Vec3{-12, -4, 0}, 0, 30);
    throw_keys(&t, cf.release, {0, 0, 0}, 180, cf.frames - 1);
    return build(t);
  }
  const CaptureFrames& cf = frames_of(290);
  Tracks t(cf.frames, gait_pose(fielder_run(), {}, stand_pose({}, 0), 0));
  GaitState s;
  s.speed = fielder_run().speed;
  const GaitState at = run_keys(&t, 0, static_cast<int>(cf.gather) - 14, fielder_run(), s, stand_pose({}, 0));
  const Vec3 p = at.pos;
  t.body(cf.gather - 8, p + Vec3{24, 0, 17}, 0, 30, 40);
  t.foot(LEFT, cf.gather - 8, p + Vec3{40, 8, 2}, 0, -20);
  t.foot(RIGHT, cf.gather - 8, p + Vec3{14, -4, 5}, 0, 20);
  t.body(cf.gather, p + Vec3{40, 0, 10}, 0, 35, 50);
  t.foot(LEFT, cf.gather, p + Vec3{58, 10, 2}, 0, -20);
  t.foot(RIGHT, cf.gather, p + Vec3{42, -2, 5}, 0, 10);
  t.body(cf.gather + 2, p + Vec3{42, 0, 12}, 0, 35, 50);
  take_keys(&t, cf.gather, p + Vec3{58, -8, 2}, {0, 1, 0}, 4);
  t.hold(Tracks::BODY, cf.frames - 1);
  return build(t);
}

struct Row {
  int motion;
  const char* name; // below captures\fielder\, without .bin
  Capture (*build)();
  bool leaves_ground;
};

Capture chase_pt1(const int motion, const double turn) {
  const CaptureFrames& cf = frames_of(motion);
  Fielding d;
  d.run_from = 0;
  d.start_speed = fielder_run().speed;
  d.end_speed = 4;
  d.turn = turn;
  d.point = {12, -10, 1};
  d.facing = {0, 1, 0};
  d.body_drop = 14;
  d.bend = 75;
  return field(cf.frames, cf.gather, d);
}

Capture chase_pt2(const int motion) {
  const CaptureFrames& cf = frames_of(motion);
  Pose low = stand_pose({}, 0);
  set_feet(&low, 8, 15, 12);
  low.bend = 50;
  low.hand[RIGHT] = body_hand(RIGHT, 10, 10, -20, {0, 0, -1});
  low.hand[LEFT] = body_hand(LEFT, 10, 4, -20, {0, 0, -1});
  Tracks t(cf.frames, low);
  t.body(6, {0, 0, 36}, 30, 4);
  t.hand(RIGHT, 6, body_hand(RIGHT, 8, 6, 6, {0, 1, 0}));
  throw_keys(&t, cf.release, {4, 0, 0}, 150, cf.frames - 1);
  return build(t);
}

const Row kRows[] = {
    {200, "milling\\chatting", [] { return milling(0); }, false},
    {201, "milling\\clapping", [] { return milling(1); }, false},
    {202, "milling\\clapping_above_head", [] { return milling(2); }, false},
    {203, "milling\\idle_stand", [] { return milling(3); }, false},
    {204, "milling\\pick_seam", [] { return milling(4); }, false},
    {205, "milling\\practice_bowl", [] { return milling(5); }, false},
    {206, "milling\\receive_ball_lob_to_next", [] { return milling(6); }, false},
    {207, "milling\\receive_ball_shine_lob_to_next", [] { return milling(7); }, false},
    {208, "milling\\squatting_waiting", [] { return milling(8); }, false},
    {209, "milling\\standing_hands_on_hips", [] { return milling(9); }, false},
    {210, "milling\\standing_stroke_head", [] { return milling(10); }, false},
    {211, "milling\\standing_wander_stroke_head", [] { return milling(11); }, false},
    {212, "milling\\stretching1", [] { return milling(12); }, false},
    {213, "milling\\stretching2", [] { return milling(13); }, false},
    {214, "milling\\stretching3", [] { return milling(14); }, false},
    {215, "milling\\stretching4", [] { return milling(15); }, false},
    {216, "run_loop1", run_loop, true},
    {217, "run_from_poised_90", [] { return run_from(90, 22); }, true},
    {218, "field_chase_and_throw_90b_pt1", [] { return chase_pt1(218, 0); }, true},
    {219, "field_chase_and_throw_90b_pt2", [] { return chase_pt2(219); }, false},
    {220, "field_chase_and_throw_90_pt1", [] { return chase_pt1(220, 0); }, true},
    {221, "field_chase_and_throw_90_pt2", [] { return chase_pt2(221); }, false},
    {222, "field_chase_and_throw_135",
     [] {
       Fielding d;
       d.start_speed = fielder_run().speed;
       d.end_speed = 4;
       d.point = {10, -8, 1};
       d.facing = {0, 0, -1};
       d.body_drop = 14;
       d.bend = 75;
       d.release = 46;
       d.throw_aim = 135;
       return field(64, 26, d);
     },
     true},
    {223, "turn_and_chase_135", [] { return run_from(135, 26, false); }, true},
    {224, "run_from_poised", [] { return run_from(0, 18); }, true},
    {225, "field_running_in_and_throw",
     [] {
       Fielding d;
       d.start_speed = 5;
       d.end_speed = 3;
       d.point = {10, -4, 1};
       d.facing = {-1, 0, 0};
       d.body_drop = 14;
       d.bend = 75;
       d.release = frames_of(225).release;
       d.throw_aim = 0;
       return field(frames_of(225).frames, frames_of(225).gather, d);
     },
     true},
    {226, "field_forwards",
     [] {
       Fielding d;
       d.run_from = 4;
       d.start_speed = 1;
       d.end_speed = 3;
       d.point = {10, -4, 1};
       d.facing = {-1, 0, 0};
       d.body_drop = 14;
       d.bend = 75;
       return field(frames_of(226).frames, frames_of(226).gather, d);
     },
     true},
    {227, "get_up_off_floor", [] { return get_up(40, false); }, false},
    {228, "decelerate_to_stop", [] { return slow_to_stand(fielder_run(), 24, 0); }, true},
    {229, "field_throw_off_floor",
     [] { return throw_off_floor(frames_of(229).frames, frames_of(229).release); }, false},
    {230, "field_throw_low",
     [] { return throw_from_stand(frames_of(230).frames, frames_of(230).release, true, false); }, false},
    {231, "field_throw_high",
     [] { return throw_from_stand(frames_of(231).frames, frames_of(231).release, false, false); }, false},
    {232, "throw",
     [] { return throw_from_stand(frames_of(232).frames, frames_of(232).release, false, false); }, false},
    {233, "catch_running_in_dive",
     [] { return dive(frames_of(233).frames, frames_of(233).gather, 4, 6, 40, true, false); }, true},
    {234, "catch_running_in",
     [] {
       Catch c;
       c.move = 140;
       c.point = {14, -2, 40};
       c.bend = 14;
       return catch_ball(frames_of(234).frames, frames_of(234).gather, c);
     },
     true},
    {235, "catch_running_in2",
     [] {
       Catch c;
       c.move = 70;
       c.point = {14, -2, 30};
       c.drop = 4;
       c.bend = 22;
       return catch_ball(frames_of(235).frames, frames_of(235).gather, c);
     },
     true},
    {236, "catch_skier",
     [] {
       Catch c;
       c.move = 40;
       c.move_from = 20;
       c.point = {10, -2, 62};
       c.bend = -6;
       return catch_ball(frames_of(236).frames, frames_of(236).gather, c);
     },
     true},
    {237, "catch_in_deep_reverse_hands",
     [] {
       Catch c;
       c.point = {6, -2, 72};
       c.bend = -8;
       c.reverse = true;
       return catch_ball(frames_of(237).frames, frames_of(237).hold_first + 1, c);
     },
     false},
    {238, "catch_in_deep_short",
     [] {
       Catch c;
       c.move = 80;
       c.move_from = 10;
       c.point = {14, -2, 42};
       c.bend = 12;
       return catch_ball(frames_of(238).frames, frames_of(238).gather, c);
     },
     true},
    {239, "catch_step_back",
     [] {
       Catch c;
       c.move = -50;
       c.move_from = 6;
       c.point = {6, -2, 70};
       c.bend = -8;
       c.reverse = true;
       return catch_ball(frames_of(239).frames, frames_of(239).gather, c);
     },
     true},
    {240, "catch_side_chest",
     [] {
       Catch c;
       c.point = {8, -14, 44};
       return catch_ball(frames_of(240).frames, frames_of(240).hold_first + 1, c);
     },
     false},
    {241, "catch_straight_easy",
     [] {
       Catch c;
       c.point = {14, -2, 44};
       return catch_ball(frames_of(241).frames, frames_of(241).gather, c);
     },
     false},
    {242, "catch_straight_low",
     [] {
       Catch c;
       c.point = {16, -2, 12};
       c.drop = 10;
       c.bend = 35;
       return catch_ball(frames_of(242).frames, frames_of(242).gather, c);
     },
     false},
    {243, "catch_straight_waist",
     [] {
       Catch c;
       c.point = {14, -2, 30};
       c.drop = 3;
       c.bend = 16;
       return catch_ball(frames_of(243).frames, frames_of(243).gather, c);
     },
     false},
    {244, "catch_straight_jump",
     [] {
       Catch c;
       c.point = {8, -2, 88};
       c.bend = -4;
       c.jump = 10;
       c.reverse = true;
       return catch_ball(frames_of(244).frames, frames_of(244).gather, c);
     },
     true},
    {245, "catch_straight_above_head",
     [] {
       Catch c;
       c.point = {8, -2, 74};
       c.bend = -6;
       c.reverse = true;
       return catch_ball(frames_of(245).frames, frames_of(245).gather, c);
     },
     false},
    {246, "catch_dive_medium_medium",
     [] { return dive(frames_of(246).frames, frames_of(246).gather, 40, 20, 8, false, true); }, true},
    {247, "walking_in", walking_in, false},
    {248, "side_step", side_step, false},
    {249, "field_long_barrier_and_throw",
     [] {
       Fielding d;
       d.run_from = 4;
       d.start_speed = 1;
       d.end_speed = 2;
       d.point = {12, -4, 1};
       d.knee = 1;
       d.bend = 45;
       d.release = frames_of(249).release;
       d.throw_aim = 0;
       return field(frames_of(249).frames, frames_of(249).gather, d);
     },
     false},
    {250, "field_long_barrier_and_underarm",
     [] {
       Fielding d;
       d.run_from = 4;
       d.start_speed = 1;
       d.end_speed = 2;
       d.point = {12, -4, 1};
       d.knee = 1;
       d.bend = 45;
       d.release = frames_of(250).release;
       d.underarm = true;
       d.throw_aim = 0;
       return field(frames_of(250).frames, frames_of(250).gather, d);
     },
     false},
    {251, "field_straight_low",
     [] {
       Fielding d;
       d.run_from = 2;
       d.start_speed = 0.5;
       d.end_speed = 1;
       d.point = {12, -3, 1};
       d.body_drop = 14;
       d.bend = 75;
       return field(frames_of(251).frames, frames_of(251).gather, d);
     },
     false},
    {252, "field_running_in_and_underarm",
     [] {
       Fielding d;
       d.start_speed = 5;
       d.end_speed = 4;
       d.point = {10, -4, 1};
       d.body_drop = 14;
       d.bend = 75;
       d.release = frames_of(252).release;
       d.underarm = true;
       d.throw_aim = 0;
       return field(frames_of(252).frames, frames_of(252).gather, d);
     },
     true},
    {253, "poised_into_stand", poised_into_stand, false},
    {254, "turn_and_chase", [] { return run_from(180, 26, false); }, true},
    {255, "field_chase_and_throw",
     [] {
       Fielding d;
       d.start_speed = fielder_run().speed;
       d.end_speed = 4;
       d.point = {10, -6, 1};
       d.facing = {0, 0, -1};
       d.body_drop = 14;
       d.bend = 75;
       d.release = frames_of(255).release;
       d.throw_aim = 180;
       return field(frames_of(255).frames, frames_of(255).gather, d);
     },
     true},
    {256, "jog_to_stand_45", [] { return slow_to_stand(fielder_jog(), 36, 45); }, true},
    {257, "jog_to_stand_90", [] { return slow_to_stand(fielder_jog(), 36, 90); }, true},
    {258, "jog_to_stand_135", [] { return slow_to_stand(fielder_jog(), 40, 135); }, true},
    {259, "jog_to_stand_180", [] { return slow_to_stand(fielder_jog(), 44, 180); }, true},
    {260, "get_up_off_floor2", [] { return get_up(34, true); }, false},
    {261, "celebrate\\celebrate_high_five_both_hands", [] { return high_five(true); }, false},
    {262, "celebrate\\celebrate_high_five_one_hand", [] { return high_five(false); }, false},
    {263, "celebrate\\celebrate_low",
     [] { return celebrate(1, frames_of(263).frames, frames_of(263).release); }, false},
    {264, "celebrate\\celebrate_low_2", [] { return celebrate(1, 50, 12); }, false},
    {265, "celebrate\\celebrate_off_floor_3",
     [] { return celebrate(3, frames_of(265).frames, frames_of(265).release); }, true},
    {266, "celebrate\\celebrate_off_floor_4",
     [] { return celebrate(3, frames_of(266).frames, frames_of(266).release); }, true},
    {267, "celebrate\\celebrate_off_floor_different_start",
     [] { return celebrate(3, frames_of(267).frames, frames_of(267).release); }, true},
    {268, "celebrate\\celebrate_running_in_1", [] { return running_in_celebration(0); }, true},
    {269, "celebrate\\celebrate_running_in_2", [] { return running_in_celebration(1); }, true},
    {270, "celebrate\\celebrate_stand",
     [] { return celebrate(0, frames_of(270).frames, frames_of(270).release); }, true},
    {271, "celebrate\\celebrate_stand_2",
     [] { return celebrate(0, frames_of(271).frames, frames_of(271).release); }, true},
    {272, "celebrate\\celebrate_waist_1", [] { return celebrate(2, 45, 8); }, false},
    {273, "celebrate\\celebrate_waist_2",
     [] { return celebrate(2, frames_of(273).frames, frames_of(273).release); }, false},
    {274, "celebrate\\celebrate_waist_3",
     [] { return celebrate(2, frames_of(274).frames, frames_of(274).release); }, false},
    {275, "celebrate\\celebrate_waist_4",
     [] { return celebrate(0, frames_of(275).frames, frames_of(275).release); }, true},
    {276, "celebrate\\celebrate_waist_extra",
     [] { return celebrate(2, frames_of(276).frames, frames_of(276).release); }, false},
    {277, "jog_start", jog_start, true},
    {278, "under_arm_throw", [] { return under_arm_throw(frames_of(278).frames, frames_of(278).release); },
     false},
    {279, "jog_loop", [] { return gait_loop(fielder_jog(), 18); }, true},
    {280, "pick_up_ball", pick_up_ball, false},
    {281, "drop\\drop_dive", [] { return dropped(281); }, true},
    {282, "drop\\drop_skier", [] { return dropped(282); }, false},
    {283, "drop\\drop_step_back", [] { return dropped(283); }, true},
    {284, "drop\\drop_side_waist", [] { return dropped(284); }, false},
    {285, "drop\\drop_side_chest", [] { return dropped(285); }, false},
    {286, "drop\\drop_straight_jump", [] { return dropped(286); }, false},
    {287, "drop\\drop_straight_waist", [] { return dropped(287); }, false},
    {288, "drop\\drop_straight_above_head", [] { return dropped(288); }, false},
    {289, "drop\\drop_in_deep_reverse_hands", [] { return dropped(289); }, false},
    {290, "slide_to_field_pt1", [] { return slide(false); }, true},
    {291, "slide_to_field_pt2", [] { return slide(true); }, true},
    {292, "throw_long",
     [] { return throw_from_stand(frames_of(292).frames, frames_of(292).release, false, true); }, true},
    {293, "catch_running_in_celebrate",
     [] { return celebrate(0, frames_of(293).frames, frames_of(293).release); }, true},
};

} // namespace

void add_fielder_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\fielder\\") + r.name + ".bin";
    c.leaves_ground = r.leaves_ground;
    c.build = r.build;
    out->push_back(c);
  }
}

} // namespace mkdata
