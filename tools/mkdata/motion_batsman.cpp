// Batsmen's movements: reactions to being hit, milling about between balls,
// walking, and running between the wickets (a right-hander; the game mirrors
// them for a left-hander and always for the non-striker's runs).
//
// The ones played at the crease (reactions, leaning on the bat, stretching,
// the guard) stand as the strokes do, chest to -y; they start and end at ease
// with the bat grounded in front (batsman_end_pose), so that any of them
// follows any other.  The ones that travel (walks, runs, turns, dives) go
// along +x.  A run from the crease to the other one is the start (424), four
// run loops (421) and the first part of the turn (426) to its frame 14, where
// the bat is grounded over the far crease; later runs are the rest of the
// turn, its second part (427, turned round by the blend configuration), five
// loops and the turn again.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <cmath>

namespace mkdata {
namespace {

constexpr double CREASE_HEADING = -90;

// Running between the wickets: ground per frame and the loop's length.  A
// first run from the shot (26-frame start, four loops, the turn to its
// grounding frame) takes 100 ticks, about 4 s crease to crease, and each
// further run 44 + 5 x 15 = 119.  The runs offered are reckoned on 94 ticks
// for the first and 115 to 119 for each further one, so a run judged to the
// last few ticks is lost to a good return: the batsmen's own misjudgement.
// Top speed is about 5.4 m/s (9.6 x 0.26 world units a 40 ms tick).
constexpr double RUN_SPEED = 9.6;
constexpr int RUN_LOOP_FRAMES_BAT = 15;
constexpr double RUN_STEP = RUN_LOOP_FRAMES_BAT / 2.0;

Gait walk_gait() {
  Gait g;
  g.speed = 2.2;
  g.step_frames = 12;
  g.duty = 0.62;
  g.height = 38.4;
  g.bob = 1.1;
  g.lift = 3;
  g.lean = 3;
  g.arm_swing = 5;
  return g;
}

Gait jog_gait() {
  Gait g;
  g.speed = 4.5;
  g.step_frames = 9;
  g.duty = 0.4;
  g.height = 38.0;
  g.bob = 1.3;
  g.lift = 5;
  g.lean = 8;
  g.arm_swing = 7;
  g.elbow_bend = 0.7;
  return g;
}

Gait run_gait() {
  Gait g;
  g.speed = RUN_SPEED;
  g.step_frames = RUN_STEP;
  g.duty = 0.24;
  g.height = 37.4;
  g.bob = 1.4;
  g.lift = 9;
  g.lean = 14;
  g.arm_swing = 9;
  g.arm_height = -6;
  g.elbow_bend = 0.9;
  return g;
}

// The bat carried in the right hand: hanging by the side, or held out in
// front while running.
Bat carried_bat() {
  Bat b = bat_at(BAT_RIGHT, {8, -11, -30}, {0.5, -0.1, -0.86}, {0, -1, 0}, IN_BODY);
  return b;
}

Bat running_bat() { return bat_at(BAT_RIGHT, {22, -12, -16}, {0.85, -0.05, -0.5}, {0, -1, 0.3}, IN_BODY); }

Pose carrying(const Vec3 at, const double heading) {
  Pose p = stand_at(at, heading);
  p.bat = carried_bat();
  return p;
}

Pose at_ease(const Vec3 at = {}) { return batsman_end_pose(at); }

// Crops a capture to a stretch of its frames.
Capture crop(const Capture& c, const int from, const int frames) {
  Capture out;
  out.use = c.use;
  out.body.assign(c.body.begin() + from, c.body.begin() + from + frames);
  if (!c.bat.empty()) out.bat.assign(c.bat.begin() + from, c.bat.begin() + from + frames);
  return out;
}

// A steady loop of a gait: a few cycles written, the middle one kept, so that
// its last frame runs on into its first.
Capture gait_loop(const Gait& g, const int cycle, const Pose& base) {
  MotionBuilder m(cycle * 3, SKELETON_USE_PLAYER);
  GaitState s;
  s.speed = g.speed;
  add_gait(&m, 0, cycle * 3 - 1, g, s, base);
  return crop(m.build(true), cycle, cycle);
}

// Tracks from a pose, the body travelling by a gait from frame `from` to `to`.
void gait_into(Tracks* t, const int from, const int to, const Gait& g, const GaitState& start,
               const Pose& base) {
  for (int f = from; f <= to; ++f) t->pose(f, gait_pose(g, start, base, f - from));
}

// Reactions to the ball on the body: from the ready position, a flinch, then
// standing at ease.
Capture hit_reaction(const int where) {
  const Pose ready = [] {
    Pose p = batsman_guard_pose();
    p.root = {0.5, -1.0, 36.5};
    p.bat = bat_at(BAT_BOTH, {10, -18, 20}, {0.15, 0, -0.99}, {1, 0, 0});
    return p;
  }();
  const int frames = 44;
  Tracks t(frames, ready);
  Pose hurt = ready;
  if (where == 0) {
    // Struck on the body: doubles over to the side, left hand to the ribs.
    hurt.root = ready.root + Vec3{-3, 2, -3};
    hurt.bend = 30;
    hurt.side = -14;
    hurt.twist = -10;
    hurt.nod = 30;
    hurt.bat = bat_at(BAT_RIGHT, {4, -14, 6}, {0.2, -0.2, -0.96}, {1, 0, 0});
    hurt.hand[LEFT] = body_hand(LEFT, 4, 4, 8, {0, -1, 0}, {0, 1, -0.5});
  } else if (where == 1) {
    // On the glove: the bottom hand comes off the bat and is shaken.
    hurt.root = ready.root + Vec3{-2, 1, -1};
    hurt.bend = 18;
    hurt.bat = bat_at(BAT_LEFT, {6, -14, 10}, {0.1, -0.2, -0.97}, {1, 0, 0});
    hurt.hand[RIGHT] = body_hand(RIGHT, 10, 10, -2, {0, 0, -1}, {0, -1, -0.5});
  } else {
    // On the helmet: the head snaps back, a stagger, a hand to the grille.
    hurt.root = ready.root + Vec3{-5, 3, 0};
    hurt.bend = -12;
    hurt.side = -6;
    hurt.nod = -25;
    hurt.look = 30;
    hurt.bat = bat_at(BAT_RIGHT, {-2, -12, 8}, {-0.3, -0.2, -0.93}, {1, 0, 0});
    hurt.hand[LEFT] = body_hand(LEFT, 10, 2, 24, {-1, 0, 0}, {0, 1, -0.5});
  }
  t.body(4, hurt.root, hurt.heading, hurt.pitch);
  t.trunk(4, hurt.bend, hurt.side, hurt.twist);
  t.head(3, hurt.look, hurt.nod, 0);
  t.bat(4, hurt.bat);
  t.hand(LEFT, 4, hurt.hand[LEFT]);
  t.hand(RIGHT, 4, hurt.hand[RIGHT]);
  if (where == 1) {
    // The shake.
    for (int k = 0; k < 4; ++k) {
      Hand h = hurt.hand[RIGHT];
      h.pos = h.pos + Vec3{0, 0, k % 2 ? 3.0 : -3.0};
      t.hand(RIGHT, 8 + k * 3, h);
    }
  }
  if (where == 2) t.foot(RIGHT, 2, ready.foot[RIGHT].pos + Vec3{-5, 2, 0}, -100);
  t.body(20, hurt.root + Vec3{0, 0, 1}, hurt.heading, hurt.pitch);
  t.trunk(20, hurt.bend * 0.8, hurt.side * 0.8, hurt.twist * 0.5);
  t.head(22, hurt.look * 0.5, hurt.nod * 0.5);
  t.bat(22, hurt.bat);
  t.hand(LEFT, 22, hurt.hand[LEFT]);
  t.hand(RIGHT, 22, hurt.hand[RIGHT]);
  const Pose ease = at_ease({-1, 0, 0});
  t.pose(frames - 1, ease);
  t.foot(RIGHT, 30, ease.foot[RIGHT]);
  return t.build(true);
}

// Leaning on the bat: its toe on the ground out in front, both hands on the handle.
Pose leaning() {
  Pose p = at_ease();
  p.root = {0, -1, 38.0};
  p.bend = 14;
  p.pitch = 6;
  p.bat = bat_at(BAT_BOTH, {3, -20, 6}, {-0.15, -0.45, -0.88}, {1, 0, 0});
  p.foot[RIGHT].pos = {-4, 1.5, 0};
  p.foot[RIGHT].heading = -110;
  p.foot[LEFT].pos = {6, -0.5, 0};
  p.foot[LEFT].pitch = 12;
  p.look = 30;
  p.nod = 8;
  return p;
}

Capture lean_start() {
  Tracks t(36, at_ease());
  t.pose(35, leaning());
  t.hold(Tracks::FOOT_L, 10);
  t.foot(LEFT, 24, leaning().foot[LEFT]);
  return t.build(true);
}

Capture lean_loop() {
  const int frames = 60;
  Tracks t(frames, leaning());
  Pose p = leaning();
  p.root = p.root + Vec3{0.5, 0.8, -0.4};
  p.look = 55;
  p.side = 3;
  t.body(30, p.root, p.heading, p.pitch);
  t.head(25, p.look, 4);
  t.trunk(30, p.bend, p.side);
  t.pose(frames, leaning()); // one past the end: the loop runs on
  return t.build(true);
}

Capture lean_end() {
  Tracks t(30, leaning());
  t.pose(29, at_ease());
  t.hold(Tracks::FOOT_L, 8);
  return t.build(true);
}

// Milling at the crease, at ease between: the bat in the left hand while the
// right does something, then back.
Capture milling(const int kind) {
  const int frames = kind == 4 ? 90 : 70;
  const Pose ease = at_ease();
  Tracks t(frames, ease);
  Pose hold_left = ease;
  hold_left.bat = bat_at(BAT_LEFT, {4, -14, 6}, {0.05, -0.25, -0.97}, {1, 0, 0});
  t.bat(8, hold_left.bat);
  t.hand(RIGHT, 8, body_hand(RIGHT, 6, 9, -8, {0, 1, 0}, {-0.5, -0.5, -0.7}));
  switch (kind) {
  case 0: // straightening the gloves: the right hand tugs at the left wrist
    for (int k = 0; k < 5; ++k)
      t.hand(RIGHT, 14 + k * 6,
             body_hand(RIGHT, 12 + (k % 2) * 2, -3, -8 + (k % 2), {0, 1, 0}, {0, -1, -0.5}));
    t.head(14, 10, 30);
    t.head(40, 10, 30);
    break;
  case 1: // straightening the shirt at the shoulder
    for (int k = 0; k < 4; ++k)
      t.hand(RIGHT, 14 + k * 8,
             body_hand(RIGHT, 3, 6 + (k % 2), 15 - (k % 2) * 4, {-1, 0, 0}, {0, -1, -0.5}));
    t.trunk(24, 10, 0, -8);
    t.trunk(40, 8, 0, 0);
    break;
  case 2: // stretching the bowling arm: a slow circle of the right arm
    for (int k = 0; k < 6; ++k) {
      const double a = k * 60.0 * MOTION_PI / 180;
      t.hand(RIGHT, 14 + k * 6,
             body_hand(RIGHT, 14 * std::cos(a), 14, 4 + 18 * std::sin(a), {0, 1, 0}, {-0.5, -1, 0}));
    }
    break;
  case 3: // turning to talk to the other batsman, a hand out
    t.body(14, ease.root, ease.heading + 40);
    t.head(14, 40, 0);
    t.hand(RIGHT, 22, body_hand(RIGHT, 14, 8, 2, {0, 0, 1}, {-0.5, -1, -0.5}));
    t.hand(RIGHT, 30, body_hand(RIGHT, 12, 6, 4, {0, 0, 1}, {-0.5, -1, -0.5}));
    t.hand(RIGHT, 38, body_hand(RIGHT, 14, 8, 2, {0, 0, 1}, {-0.5, -1, -0.5}));
    t.body(52, ease.root, ease.heading + 40);
    t.head(52, 40, 0);
    break;
  case 4: // talking, then pointing out into the field
    t.body(14, ease.root, ease.heading + 40);
    t.head(14, 40, 0);
    t.hand(RIGHT, 24, body_hand(RIGHT, 12, 8, 2, {0, 0, 1}, {-0.5, -1, -0.5}));
    t.head(34, 0, -5);
    t.hand(RIGHT, 40, body_hand(RIGHT, 20, 14, 16, {0, 0, -1}, {0, -1, 0}));
    t.hand(RIGHT, 56, body_hand(RIGHT, 20, 14, 16, {0, 0, -1}, {0, -1, 0}));
    t.head(60, 30, 0);
    t.body(66, ease.root, ease.heading + 40);
    break;
  }
  const double back = frames - 14;
  t.hand(RIGHT, back, body_hand(RIGHT, 6, 9, -8, {0, 1, 0}, {-0.5, -0.5, -0.7}));
  t.bat(back, hold_left.bat);
  t.pose(frames - 1, ease);
  return t.build(true);
}

// Stretches with the bat: overhead, a lunge, and a trunk turn.
Capture stretch(const int kind) {
  const int frames = 75;
  const Pose ease = at_ease();
  Tracks t(frames, ease);
  if (kind == 0) {
    // Bat held up overhead in both hands, leaning side to side.
    const Bat up = bat_at(BAT_BOTH, {0, -12, 40}, {0, -1, 0.05}, {1, 0, 0}, IN_BODY);
    t.bat(12, up);
    t.trunk(24, 4, 14, 0);
    t.trunk(38, 4, -14, 0);
    t.trunk(50, 4, 0, 0);
    t.bat(56, up);
  } else if (kind == 1) {
    // A lunge forward on the front leg, the bat grounded for balance.
    t.hold(Tracks::FOOT_L, 8);
    t.foot(LEFT, 14, Vec3{10, -6, 0}, -70);
    t.body(20, {3, -3, 33}, CREASE_HEADING + 15, 10);
    t.trunk(20, 20);
    t.body(44, {3, -3, 33}, CREASE_HEADING + 15, 10);
    t.hold(Tracks::FOOT_L, 48);
    t.foot(LEFT, 56, ease.foot[LEFT]);
  } else {
    // Trunk turned one way and the other, the bat across the shoulders.
    const Bat across = bat_at(BAT_BOTH, {-6, -10, 20}, {0, -1, 0.1}, {-1, 0, 0}, IN_BODY);
    t.bat(12, across);
    t.trunk(24, 4, 0, 35);
    t.trunk(38, 4, 0, -35);
    t.trunk(50, 4, 0, 0);
    t.bat(54, across);
  }
  t.pose(frames - 1, ease);
  return t.build(true);
}

// Tending the pitch: a step down it, a few taps of the bat, back.
Capture tend_to_pitch() {
  const int frames = 90;
  const Pose ease = at_ease();
  Tracks t(frames, ease);
  const Vec3 forward{12, 0, 0};
  t.foot(LEFT, 6, ease.foot[LEFT]);
  t.foot(LEFT, 12, ease.foot[LEFT].pos + forward + Vec3{0, 0, 0}, -80);
  t.foot(RIGHT, 12, ease.foot[RIGHT]);
  t.foot(RIGHT, 18, ease.foot[RIGHT].pos + forward, -98);
  t.body(18, ease.root + forward + Vec3{0, 0, -3}, CREASE_HEADING, 10);
  t.trunk(20, 32);
  t.head(20, 20, 40);
  for (int k = 0; k < 4; ++k) {
    const double f = 24 + k * 8;
    t.bat(f, bat_at(BAT_BOTH, {24, -16, 0.5}, {0.3, -0.2, -0.93}, {1, 0, 0}));
    t.bat(f + 4, bat_at(BAT_BOTH, {24, -16, 4}, {0.35, -0.2, -0.91}, {1, 0, 0}));
  }
  t.bat(58, bat_at(BAT_BOTH, {24, -16, 0.5}, {0.3, -0.2, -0.93}, {1, 0, 0}));
  t.trunk(60, 30);
  t.head(60, 20, 40);
  t.body(62, ease.root + forward + Vec3{0, 0, -3}, CREASE_HEADING, 10);
  t.foot(RIGHT, 64, ease.foot[RIGHT].pos + forward, -98);
  t.foot(RIGHT, 70, ease.foot[RIGHT]);
  t.foot(LEFT, 70, ease.foot[LEFT].pos + forward, -80);
  t.foot(LEFT, 76, ease.foot[LEFT]);
  t.pose(frames - 1, ease);
  return t.build(true);
}

// Waiting: weight from foot to foot, the bat tapped on the toe, a look round.
Capture waiting_fidget() {
  const int frames = 60;
  const Pose ease = at_ease();
  Tracks t(frames, ease);
  Pose p = ease;
  t.body(15, ease.root + Vec3{0, 1.2, -0.5}, ease.heading + 4);
  t.head(15, 70, 0);
  t.head(32, 10, 10);
  t.body(32, ease.root + Vec3{0, -1.2, -0.5}, ease.heading - 4);
  Bat tap = ease.bat;
  tap.pos = tap.pos + Vec3{0, 0, 3};
  t.bat(38, ease.bat);
  t.bat(41, tap);
  t.bat(44, ease.bat);
  t.bat(47, tap);
  t.bat(50, ease.bat);
  t.pose(frames, p); // runs on into its first frame
  return t.build(true);
}

// The guard position held (an idle stance).
Capture stance_idle() {
  const Pose guard = batsman_guard_pose();
  Tracks t(40, guard);
  t.body(20, guard.root + Vec3{0, 0, -0.4}, guard.heading, guard.pitch);
  t.pose(40, guard);
  return t.build(true);
}

// Shuffling across in the stance: two small steps to the leg (+1) or the off (-1) side.
Capture shuffle(const double way) {
  const Pose guard = batsman_guard_pose();
  const int frames = 16;
  Tracks t(frames, guard);
  const Vec3 by{0, way * 8, 0};
  const int lead = way > 0 ? RIGHT : LEFT; // the foot on the side moved to goes first
  const int other = 1 - lead;
  t.hold(lead == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, 1);
  t.foot(lead, 4, guard.foot[lead].pos + by * 0.5 + Vec3{0, 0, 1.5}, guard.foot[lead].heading);
  t.foot(lead, 7, guard.foot[lead].pos + by, guard.foot[lead].heading);
  t.hold(other == LEFT ? Tracks::FOOT_L : Tracks::FOOT_R, 6);
  t.foot(other, 9, guard.foot[other].pos + by * 0.5 + Vec3{0, 0, 1.5}, guard.foot[other].heading);
  t.foot(other, 12, guard.foot[other].pos + by, guard.foot[other].heading);
  Pose end = guard;
  shift(&end, by);
  t.body(frames - 1, end.root, end.heading, end.pitch);
  t.bat(frames - 1, end.bat);
  t.foot(LEFT, frames - 1, end.foot[LEFT]);
  t.foot(RIGHT, frames - 1, end.foot[RIGHT]);
  return t.build(true);
}

// Moving into the stance: from at ease, the feet set, the bat grounded and
// tapped into the guard.
Capture move_into_stance() {
  const int frames = 40;
  const Pose ease = at_ease({-1, 0, 0});
  const Pose guard = batsman_guard_pose();
  Tracks t(frames, ease);
  t.hold(Tracks::FOOT_L, 6);
  t.foot(LEFT, 10, lerp(ease.foot[LEFT].pos, guard.foot[LEFT].pos, 0.5) + Vec3{0, 0, 2}, -82);
  t.foot(LEFT, 14, guard.foot[LEFT]);
  t.hold(Tracks::FOOT_R, 12);
  t.foot(RIGHT, 16, lerp(ease.foot[RIGHT].pos, guard.foot[RIGHT].pos, 0.5) + Vec3{0, 0, 1.5}, -95);
  t.foot(RIGHT, 20, guard.foot[RIGHT]);
  Bat tap = guard.bat;
  tap.pos = tap.pos + Vec3{0, 0, 3.5};
  t.bat(24, guard.bat);
  t.bat(27, tap);
  t.bat(30, guard.bat);
  t.pose(frames - 1, guard);
  t.foot(LEFT, 20, guard.foot[LEFT]);
  return t.build(true);
}

// Taking guard from the umpire: the bat held upright in front of the stumps,
// the guard marked with the toe, a look round the field, the bat held up again.
Capture take_guard() {
  const int frames = 205;
  const Pose guard = batsman_guard_pose();
  Pose show = at_ease({-1, 0, 0});
  show.bat = bat_at(BAT_BOTH, {10, -10, 18}, {0.05, -0.05, -0.99}, {1, 0, 0});
  show.look = 75;
  show.nod = 0;
  Tracks t(frames, show);
  t.head(40, 75, -2);
  t.head(50, 75, 2);
  t.bat(60, show.bat);
  // Marking the guard: the toe scraped along the crease, twice.
  for (int k = 0; k < 2; ++k) {
    const double f = 70 + k * 18;
    t.bat(f, bat_at(BAT_BOTH, {4, -14, 1}, {0.2, -0.2, -0.96}, {1, 0, 0}));
    t.bat(f + 8, bat_at(BAT_BOTH, {-2, -14, 1}, {-0.1, -0.2, -0.97}, {1, 0, 0}));
  }
  t.trunk(74, 22);
  t.head(74, 30, 35);
  t.trunk(108, 8);
  t.head(112, 70, 0);
  t.bat(112, show.bat);
  t.head(130, -30, -5);
  t.head(150, 40, 0);
  t.bat(160, show.bat);
  t.head(164, 75, 0);
  t.bat(200, show.bat);
  t.head(200, 75, 0);
  t.pose(frames - 1, show);
  (void)guard;
  return t.build(true);
}

// Raising the bat to the crowd and back to at ease.
Capture bat_up_into_stand() {
  const int frames = 45;
  Pose up = at_ease();
  up.bat = bat_at(BAT_RIGHT, {6, -16, 44}, {0.1, -0.4, 0.9}, {0, -1, 0}, IN_BODY);
  up.hand[LEFT] = body_hand(LEFT, 6, 12, 20, {0, -1, 0}, {0, 1, -0.5});
  up.look = 0;
  up.nod = -10;
  Tracks t(frames, up);
  t.pose(12, up);
  t.pose(frames - 1, at_ease());
  return t.build(true);
}

// The hundred: the bat raised high, turning to the pavilion, helmet off.
Capture celebrate_100(const int part) {
  const int frames = part == 1 ? 60 : 90;
  const Pose ease = at_ease();
  Pose up = ease;
  up.bat = bat_at(BAT_RIGHT, {4, -14, 46}, {0.05, -0.5, 0.87}, {1, 0, 0}, IN_BODY);
  up.hand[LEFT] = body_hand(LEFT, 4, 14, 30, {0, -1, 0}, {0, 1, -0.3});
  up.look = 0;
  up.nod = -20;
  Tracks t(frames, part == 1 ? ease : up);
  if (part == 1) {
    t.pose(14, up);
    t.body(30, up.root, up.heading + 40);
    t.body(50, up.root, up.heading - 20);
    t.pose(frames - 1, up);
  } else {
    t.body(20, up.root, up.heading + 60);
    t.pose(40, [&] {
      Pose p = up;
      p.heading = ease.heading + 80;
      p.hand[LEFT] = body_hand(LEFT, 6, 6, 27, {-1, 0, 0}, {0, 1, 0});
      return p;
    }());
    t.body(60, up.root, up.heading + 20);
    t.pose(frames - 1, ease);
  }
  return t.build(true);
}

// Walking loops and starts and stops (along +x).
Capture walk_loop(const bool under_arm) {
  Pose base = carrying({}, 0);
  if (under_arm) {
    base.bat = bat_at(BAT_RIGHT, {-10, -9, 8}, {-0.9, -0.1, 0.3}, {0, -1, 0}, IN_BODY);
  }
  Gait g = walk_gait();
  return gait_loop(g, static_cast<int>(2 * g.step_frames), base);
}

Capture jog_loop() {
  Pose base = carrying({}, 0);
  base.bat = running_bat();
  const Gait g = jog_gait();
  return gait_loop(g, static_cast<int>(2 * g.step_frames), base);
}

Capture start_walk() {
  const int frames = 30;
  const Pose stand = carrying({}, 0);
  Tracks t(frames, stand);
  Gait g = walk_gait();
  GaitState s;
  s.speed = 0.4;
  g.accel = (g.speed - 0.4) / frames;
  gait_into(&t, 6, frames - 1, g, s, stand);
  return t.build(true);
}

Capture walk_into_stand() {
  const int frames = 30;
  const Gait g = walk_gait();
  GaitState s;
  s.speed = g.speed;
  Gait slow = g;
  slow.accel = -g.speed / 24;
  Tracks t(frames, gait_pose(g, s, carrying({}, 0), 0));
  gait_into(&t, 0, 18, slow, s, carrying({}, 0));
  GaitState end;
  gait_pose(slow, s, carrying({}, 0), 18, &end);
  t.pose(frames - 1, carrying(end.pos + Vec3{2, 0, 0}, end.heading));
  return t.build(true);
}

Capture back_walk() {
  Pose base = carrying({}, 0);
  Gait g = walk_gait();
  g.speed = -1.4;
  g.lean = -2;
  return gait_loop(g, static_cast<int>(2 * g.step_frames), base);
}

// Running between the wickets.
Pose run_base() {
  Pose p = carrying({}, 0);
  p.bat = running_bat();
  return p;
}

Capture run_loop() { return gait_loop(run_gait(), RUN_LOOP_FRAMES_BAT, run_base()); }

// From at ease at the crease (chest to -y) or from standing facing +x: a turn
// to face down the pitch and away, reaching the run's speed in step with the loop.
Capture start_run(const bool from_shot) {
  const int frames = from_shot ? 26 : 28;
  const Pose start = from_shot ? at_ease() : carrying({}, 0);
  Tracks t(frames, start);
  Gait g = run_gait();
  const int run_from = from_shot ? 6 : 4;
  GaitState s;
  s.speed = 1.5;
  s.pos = {from_shot ? 4.0 : 2.0, 0, 0};
  g.accel = (RUN_SPEED - s.speed) / (frames - run_from);
  // The frame after the last is a left landing, as the loop starts with.
  const double steps = (frames - run_from) / RUN_STEP;
  s.phase = 2 * std::ceil(steps / 2) - steps;
  if (from_shot) {
    t.body(3, start.root + Vec3{1, 0.5, 0}, -45, 6);
    t.bat(4, bat_at(BAT_RIGHT, {6, -8, 10}, {0.5, -0.3, -0.8}, {1, 0, 0}));
  }
  gait_into(&t, run_from, frames - 1, g, s, run_base());
  return t.build(true);
}

// A run ending: slowing, the bat reached out and grounded at frame 14 of the
// first part (over the crease), and a turn round to face back up the pitch.
Capture run_turn_first() {
  const int frames = 28;
  const Gait g = run_gait();
  GaitState s;
  s.speed = RUN_SPEED;
  Gait slow = g;
  slow.accel = -RUN_SPEED / 15;
  Tracks t(frames, gait_pose(g, s, run_base(), 0));
  gait_into(&t, 0, 8, slow, s, run_base());
  GaitState at;
  gait_pose(slow, s, run_base(), 8, &at);
  // The reach: front foot planted, body low, the bat grounded well ahead.
  const Vec3 p = at.pos;
  t.foot(LEFT, 12, p + Vec3{26, 3, 0}, 0);
  t.foot(LEFT, 20, p + Vec3{26, 3, 0}, 0);
  t.foot(RIGHT, 10, p + Vec3{8, -4, 0}, 0, 25);
  t.foot(RIGHT, 18, p + Vec3{8, -4, 0}, -60, 0);
  t.body(14, p + Vec3{17, 0, 32}, 0, 12);
  t.trunk(14, 30);
  t.bat(12, bat_at(BAT_RIGHT, p + Vec3{40, -10, 4}, {0.8, -0.1, -0.6}, {0, -1, 0}));
  t.bat(14, bat_at(BAT_RIGHT, p + Vec3{42, -8, 1}, {0.75, 0, -0.66}, {0, -1, 0}));
  t.bat(16, bat_at(BAT_RIGHT, p + Vec3{40, -8, 1.5}, {0.75, 0, -0.66}, {0, -1, 0}));
  // Round, on the spot, to face back up the pitch.
  t.body(22, p + Vec3{20, 0, 36}, -90, 6);
  t.trunk(22, 12);
  t.foot(RIGHT, 23, p + Vec3{15, -8, 0}, -150);
  t.foot(LEFT, 24, p + Vec3{22, 6, 0}, -150, 10);
  const Pose turned = [&] {
    Pose q = run_base();
    turn_about(&q, {}, -180);
    shift(&q, p + Vec3{18, 0, 0});
    q.root.z = 37.0;
    return q;
  }();
  t.body(frames - 1, turned.root, -180, 8);
  t.trunk(frames - 1, 10);
  t.foot(RIGHT, frames - 1, turned.foot[RIGHT]);
  t.foot(LEFT, frames - 1, turned.foot[LEFT]);
  t.bat(frames - 1, turned.bat);
  t.head(14, 0, 20);
  t.head(frames - 1, 0, 5);
  return t.build(true);
}

// The second part of the turn: away again from standing, up to speed in step
// with the loop.
Capture run_turn_second() {
  const int frames = 16;
  Gait g = run_gait();
  GaitState s;
  s.speed = 1.0;
  g.accel = (RUN_SPEED - 1.0) / frames;
  Tracks t(frames, run_base());
  gait_into(&t, 0, frames - 1, g, s, run_base());
  return t.build(true);
}

// A run's end: the game starts it in place of the run's last loop, so it
// runs that loop's ground first, then slows to a walk with the bat grounded
// over the crease at frame 29, the tick a turn would ground it: a run that
// ends takes as long as one that turns.
Capture run_bat_into_crease() {
  constexpr int lead = RUN_LOOP_FRAMES_BAT;
  const int frames = lead + 30;
  const Gait run = run_gait();
  Gait slow = run;
  slow.accel = -RUN_SPEED / 34;
  GaitState s;
  s.speed = RUN_SPEED;
  Tracks t(frames, gait_pose(run, s, run_base(), 0));
  gait_into(&t, 0, lead - 1, run, s, run_base());
  GaitState from;
  gait_pose(run, s, run_base(), lead, &from);
  gait_into(&t, lead, frames - 1, slow, from, run_base());
  GaitState at;
  gait_pose(slow, from, run_base(), 14, &at);
  t.bat(lead + 10, bat_at(BAT_RIGHT, at.pos + Vec3{30, -10, 4}, {0.8, -0.1, -0.6}, {0, -1, 0}, IN_WORLD));
  t.bat(lead + 14, bat_at(BAT_RIGHT, at.pos + Vec3{34, -10, 1}, {0.8, -0.1, -0.6}, {0, -1, 0}, IN_WORLD));
  t.bat(lead + 20, bat_at(BAT_RIGHT, at.pos + Vec3{50, -10, 1.5}, {0.8, -0.1, -0.6}, {0, -1, 0}, IN_WORLD));
  return t.build(true);
}

Capture slow_down(const bool from_run) {
  const int frames = 30;
  Gait g = from_run ? run_gait() : jog_gait();
  GaitState s;
  s.speed = from_run ? RUN_SPEED * 0.45 : g.speed;
  Gait slow = g;
  slow.accel = -s.speed / 24;
  Tracks t(frames, gait_pose(g, s, run_base(), 0));
  gait_into(&t, 0, 20, slow, s, run_base());
  GaitState end;
  gait_pose(slow, s, run_base(), 20, &end);
  t.pose(frames - 1, carrying(end.pos + Vec3{3, 0, 0}, 0));
  return t.build(true);
}

// Sent back: running on (along -x), a stop, the turn and the run back (+x),
// the bat grounded at the end.
Capture turn_back(const bool all_the_way) {
  const int frames = all_the_way ? 60 : 30;
  Pose away = run_base();
  turn_about(&away, {}, 180);
  Gait g = run_gait();
  GaitState s;
  s.heading = 180;
  s.speed = RUN_SPEED * 0.7;
  Gait slow = g;
  slow.accel = -s.speed / 10;
  Tracks t(frames, gait_pose(g, s, away, 0));
  gait_into(&t, 0, 6, slow, s, away);
  GaitState stop;
  gait_pose(slow, s, away, 6, &stop);
  // Plant, turn.
  t.foot(RIGHT, 10, stop.pos + Vec3{-10, -4, 0}, 180);
  t.body(11, stop.pos + Vec3{-8, 0, 35}, 120, 10);
  t.foot(LEFT, 13, stop.pos + Vec3{-6, 5, 0}, 40);
  GaitState back;
  back.pos = stop.pos + Vec3{-6, 0, 0};
  back.heading = 0;
  back.speed = 2.0;
  Gait go = g;
  go.accel = (RUN_SPEED - 2.0) / 14;
  const int run_from = 15;
  if (all_the_way) {
    gait_into(&t, run_from, 29, go, back, run_base());
    GaitState mid;
    gait_pose(go, back, run_base(), 14, &mid);
    Gait slow2 = g;
    slow2.accel = -RUN_SPEED / 40;
    mid.speed = RUN_SPEED;
    gait_into(&t, 30, frames - 1, slow2, mid, run_base());
    GaitState end;
    gait_pose(slow2, mid, run_base(), 15, &end);
    t.bat(45, bat_at(BAT_RIGHT, end.pos + Vec3{32, -10, 1}, {0.8, -0.1, -0.6}, {0, -1, 0}));
    t.bat(50, bat_at(BAT_RIGHT, end.pos + Vec3{40, -10, 1.5}, {0.8, -0.1, -0.6}, {0, -1, 0}));
  } else {
    gait_into(&t, run_from, frames - 1, go, back, run_base());
  }
  return t.build(true);
}

// The dive for the crease: a run, a full-length dive with the bat out in
// front (grounded from frame 18), and (in the second part) getting up.
Capture run_dive(const bool second) {
  const int frames = second ? 80 : 40;
  const Gait g = run_gait();
  GaitState s;
  s.speed = RUN_SPEED;
  Tracks t(frames, gait_pose(g, s, run_base(), 0));
  const int take_off = second ? 10 : 14;
  gait_into(&t, 0, take_off, g, s, run_base());
  GaitState at;
  gait_pose(g, s, run_base(), take_off, &at);
  const Vec3 p = at.pos;
  const double land = take_off + 7;
  // In the air, stretched out forward.
  t.body(take_off + 4, p + Vec3{34, 0, 22}, 0, 50);
  t.trunk(take_off + 4, 20);
  t.foot(LEFT, take_off + 4, p + Vec3{14, 4, 6}, 0, 60);
  t.foot(RIGHT, take_off + 4, p + Vec3{8, -4, 10}, 0, 60);
  t.bat(take_off + 2, bat_at(BAT_RIGHT, p + Vec3{60, -8, 12}, {0.9, 0, -0.4}, {0, -1, 0}));
  // Down full length: chest, thighs and toes on the ground, the bat slid in.
  t.body(land, p + Vec3{48, 0, 7}, 0, 80);
  t.trunk(land, 8);
  t.head(land, 0, -40);
  t.foot(LEFT, land, p + Vec3{13, 4, 2.5}, 180, 20);
  t.foot(RIGHT, land, p + Vec3{12, -4, 2.5}, 180, 20);
  t.bat(land, bat_at(BAT_RIGHT, p + Vec3{84, -6, 1}, {0.95, 0, -0.3}, {0, -1, 0}));
  t.bat(land + 6, bat_at(BAT_RIGHT, p + Vec3{88, -6, 1}, {0.95, 0, -0.3}, {0, -1, 0}));
  t.hand(LEFT, land, world_hand(p + Vec3{64, 9, 1.5}, {0, 0, -1}, {0, 1, 0.5}));
  t.hold(Tracks::BODY, land + 10);
  t.hold(Tracks::FOOT_L, land + 10);
  t.hold(Tracks::FOOT_R, land + 10);
  if (second) {
    // Up: pushed up into a crouch with the feet drawn under, then standing.
    t.body(land + 22, p + Vec3{38, 0, 29}, 0, 25);
    t.trunk(land + 22, 30);
    t.head(land + 22, 0, 10);
    // The feet drawn up under the body, off the ground as they come round.
    t.foot(LEFT, land + 14, p + Vec3{22, 4, 6}, 90, 0);
    t.foot(RIGHT, land + 16, p + Vec3{20, -4, 6}, 90, 0);
    t.foot(LEFT, land + 18, p + Vec3{30, 4, 0.5}, 0, 30);
    t.foot(RIGHT, land + 20, p + Vec3{28, -4, 0.5}, 0, 30);
    t.foot(LEFT, land + 26, p + Vec3{32, 4, 0}, 0, 0);
    t.foot(RIGHT, land + 28, p + Vec3{30, -4, 0}, 0, 0);
    t.bat(land + 22, bat_at(BAT_RIGHT, p + Vec3{60, -10, 4}, {0.6, 0, -0.8}, {0, -1, 0}));
    const Pose stand = carrying(p + Vec3{40, 0, 0}, 0);
    t.pose(frames - 1, stand);
    t.foot(LEFT, land + 40, stand.foot[LEFT]);
    t.foot(RIGHT, land + 44, stand.foot[RIGHT]);
    t.hand(LEFT, land + 30, stand.hand[LEFT]);
  }
  return t.build(true);
}

// Regaining the ground after coming down the pitch: a turn, a run back
// (along -y) with the bat stretched to ground it over the crease at frame 40.
Capture regain_ground() {
  const int frames = 56;
  Pose start = at_ease();
  Tracks t(frames, start);
  Gait g = run_gait();
  GaitState s;
  s.heading = -90;
  s.speed = 3.0;
  s.pos = {0, -4, 0};
  g.accel = (RUN_SPEED * 0.8 - 3.0) / 20;
  t.body(4, start.root, -100, 10);
  gait_into(&t, 6, 30, g, s, [] {
    Pose p = run_base();
    turn_about(&p, {}, -90);
    return p;
  }());
  GaitState at;
  gait_pose(g, s, run_base(), 24, &at);
  const Vec3 p = at.pos;
  t.body(38, p + Vec3{0, -22, 33}, -90, 12);
  t.trunk(38, 28);
  t.foot(LEFT, 36, p + Vec3{3, -30, 0}, -90);
  t.foot(RIGHT, 34, p + Vec3{-3, -12, 0}, -90, 30);
  t.bat(36, bat_at(BAT_RIGHT, p + Vec3{-6, -48, 3}, {0, -0.8, -0.6}, {1, 0, 0}));
  t.bat(40, bat_at(BAT_RIGHT, p + Vec3{-6, -52, 1}, {0, -0.8, -0.6}, {1, 0, 0}));
  const Pose ease = at_ease(p + Vec3{0, -30, 0});
  t.pose(frames - 1, ease);
  t.foot(RIGHT, 46, ease.foot[RIGHT]);
  t.foot(LEFT, 50, ease.foot[LEFT]);
  return t.build(true);
}

// The non-striker backing up: standing at his crease facing down the pitch
// (+x), he walks a few steps on as the ball is bowled and stops to watch.
Capture backing_up() {
  const int frames = 70;
  Pose stand = carrying({}, 0);
  stand.bat = bat_at(BAT_RIGHT, {14, -12, -30}, {0.6, -0.1, -0.8}, {0, -1, 0}, IN_BODY);
  Tracks t(frames, stand);
  Gait g = walk_gait();
  g.speed = 3.0;
  g.step_frames = 9;
  GaitState s;
  s.speed = 1.0;
  g.accel = 2.0 / 12;
  gait_into(&t, 20, 40, g, s, stand);
  GaitState at;
  gait_pose(g, s, stand, 20, &at);
  Gait slow = g;
  slow.accel = -at.speed / 16;
  gait_into(&t, 41, 54, slow, at, stand);
  GaitState end;
  gait_pose(slow, at, stand, 13, &end);
  Pose watch = stand;
  shift(&watch, end.pos + Vec3{3, 0, 0});
  watch.root.z = 38;
  t.pose(frames - 1, watch);
  t.head(frames - 1, 0, 4);
  return t.build(true);
}

struct Row {
  int motion;
  const char* name; // below captures\batsman\, without .bin
  Capture (*build)();
  bool leaves_ground;
};

const Row kRows[] = {
    {400, "hit_by_ball\\hit_on_body_0", [] { return hit_reaction(0); }, false},
    {401, "hit_by_ball\\hit_on_glove_0", [] { return hit_reaction(1); }, false},
    {402, "hit_by_ball\\hit_on_head_0", [] { return hit_reaction(2); }, false},
    {403, "miling_about\\lean_on_bat_end_0", lean_end, false},
    {404, "miling_about\\lean_on_bat_loop_0", lean_loop, false},
    {405, "miling_about\\lean_on_bat_start_0", lean_start, false},
    {406, "miling_about\\straighten_gloves_0", [] { return milling(0); }, false},
    {407, "miling_about\\straighten_shirt_0", [] { return milling(1); }, false},
    {408, "miling_about\\stretching1_0", [] { return stretch(0); }, false},
    {409, "miling_about\\stretching2_0", [] { return stretch(1); }, false},
    {410, "miling_about\\stretching3_0", [] { return stretch(2); }, false},
    {411, "miling_about\\talk_to_other_batsman_0", [] { return milling(3); }, false},
    {412, "miling_about\\talk_to_other_batsman_and_point_0", [] { return milling(4); }, false},
    {413, "miling_about\\tend_to_pitch_0", tend_to_pitch, false},
    {414, "miling_about\\waiting_fidget_0", waiting_fidget, false},
    {415, "movement\\back_walk_0", back_walk, false},
    {416, "movement\\bat_up_into_stand_0", bat_up_into_stand, false},
    {417, "movement\\jog_loop_0", jog_loop, true},
    {418, "movement\\move_into_stance_0", move_into_stance, false},
    {419, "movement\\regain_ground_0", regain_ground, true},
    {420, "movement\\run_bat_into_crease_0", run_bat_into_crease, true},
    {421, "movement\\run_loop_new_0", run_loop, true},
    {422, "movement\\running_decelerate_0", [] { return slow_down(true); }, true},
    {423, "movement\\running_decide_not_to_run_0", [] { return turn_back(true); }, true},
    {424, "movement\\running_start_run_from_shot_0", [] { return start_run(true); }, true},
    {425, "movement\\running_start_run_from_stand_0", [] { return start_run(false); }, true},
    {426, "movement\\running_turn_for_next_run_pt1_0", run_turn_first, true},
    {427, "movement\\running_turn_for_next_run_pt2_0", run_turn_second, true},
    {428, "movement\\shuffle_to_leg_0", [] { return shuffle(1); }, false},
    {429, "movement\\shuffle_to_off_0", [] { return shuffle(-1); }, false},
    {430, "movement\\stance_0", stance_idle, false},
    {431, "movement\\start_walk_0", start_walk, false},
    {432, "movement\\take_guard_from_umpire_0", take_guard, false},
    {433, "movement\\walk_into_stand_0", walk_into_stand, false},
    {434, "movement\\walk_loop_0", [] { return walk_loop(false); }, false},
    {435, "movement\\walking_bat_under_arm_loop_0", [] { return walk_loop(true); }, false},
    {436, "non_striker\\backing_up_0", backing_up, false},
    {437, "miling_about\\celebrate_100_pt1_0", [] { return celebrate_100(1); }, false},
    {438, "miling_about\\celebrate_100_pt2_0", [] { return celebrate_100(2); }, false},
    {439, "movement\\slow_down_0", [] { return slow_down(false); }, true},
    {440, "movement\\turn_back_0", [] { return turn_back(false); }, true},
    {441, "movement\\run_dive_getup_pt1_0", [] { return run_dive(false); }, true},
    {442, "movement\\run_dive_getup_pt2_0", [] { return run_dive(true); }, true},
};

} // namespace

void add_batsman_movements(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\batsman\\") + r.name + ".bin";
    c.with_bat = true;
    c.leaves_ground = r.leaves_ground;
    c.build = r.build;
    out->push_back(c);
  }
}

} // namespace mkdata
