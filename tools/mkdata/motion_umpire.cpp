// Umpires: standing, ducking and stepping aside, walking to the side of the
// crease, repairing the wicket and the signals.  An umpire faces +x (the
// game turns him to the striker) and uses the umpires' skeleton.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

#include <cmath>

namespace mkdata {
namespace {

constexpr int UMPIRE_SKELETON = 1;

Capture build(const Tracks& t) { return t.build(false, SKELETON_USE_PLAYER, UMPIRE_SKELETON); }

// Standing, hands clasped in front.
Pose umpire_stand(const Vec3 at = {}, const double heading = 0) {
  Pose p = stand_at(at, heading);
  set_feet(&p, 5, 8, 0.5);
  p.hand[LEFT] = body_hand(LEFT, 10, 1.5, -10, {0, -1, 0}, {-1, 0.5, -0.5});
  p.hand[RIGHT] = body_hand(RIGHT, 11, 0.5, -9, {0, 1, 0}, {-1, -0.5, -0.5});
  return p;
}

Capture idle_loop() {
  const int frames = 80;
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  t.body(20, stand.root + Vec3{0.3, 0.8, -0.3}, 2);
  t.head(24, 12, 2);
  t.body(40, stand.root, 0);
  t.body(60, stand.root + Vec3{0.3, -0.8, -0.3}, -2);
  t.head(56, -10, 0);
  t.pose(frames, stand); // runs on into its first frame
  return build(t);
}

// Ducking under a ball hit at him (the game starts it at frame 10).
Capture duck() {
  const int frames = 45;
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  t.pose(10, stand);
  t.body(16, {-2, 0, 22}, 0, 25);
  t.trunk(16, 45);
  t.head(16, 0, 40);
  t.hand(LEFT, 15, body_hand(LEFT, 8, 4, 28, {0, 0, -1}, {0, 1, 0}));
  t.hand(RIGHT, 15, body_hand(RIGHT, 8, 4, 28, {0, 0, -1}, {0, -1, 0}));
  t.hold(Tracks::BODY, 26);
  t.hold(Tracks::TRUNK, 26);
  t.hold(Tracks::HAND_L, 26);
  t.hold(Tracks::HAND_R, 26);
  t.pose(frames - 1, stand);
  return build(t);
}

// Stepping aside from a low ball, to his right (the game starts it at 13).
Capture sidestep() {
  const int frames = 40;
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  t.pose(13, stand);
  t.hold(Tracks::FOOT_R, 14);
  t.foot(RIGHT, 17, stand.foot[RIGHT].pos + Vec3{0, -10, 2}, -10);
  t.foot(RIGHT, 19, stand.foot[RIGHT].pos + Vec3{0, -14, 0}, -10);
  t.body(19, stand.root + Vec3{0, -10, -1}, -10);
  t.hold(Tracks::FOOT_L, 18);
  t.foot(LEFT, 22, stand.foot[LEFT].pos + Vec3{0, -10, 1.5}, 0);
  t.foot(LEFT, 24, stand.foot[LEFT].pos + Vec3{0, -8, 0}, 0);
  t.trunk(20, 6, -10);
  Pose end = stand;
  shift(&end, {0, -10, 0});
  t.pose(frames - 1, end);
  return build(t);
}

// Walking out to the side of the crease for a run out, turning to watch; he
// waits at frame 85 until the throw comes in.
Capture move_to_side() {
  const int frames = 100;
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  Gait g = fielder_walk();
  g.arms = true;
  GaitState s;
  s.speed = 1.2;
  g.accel = 1.0 / 10;
  const GaitState end = run_keys(&t, 8, 18, g, s, umpire_stand());
  Gait steady = g;
  steady.accel = 0;
  GaitState on = end;
  on.speed = 2.2;
  const GaitState out = run_keys(&t, 19, 44, steady, on, umpire_stand());
  const Pose watch = [&] {
    Pose p = umpire_stand(place(out.pos, 0, 4, 0), 60);
    p.hand[LEFT] = body_hand(LEFT, 6, 9, -8, {0, -1, 0});
    p.hand[RIGHT] = body_hand(RIGHT, 6, 9, -8, {0, 1, 0});
    return p;
  }();
  t.pose(54, watch);
  t.head(70, 20, 4);
  t.pose(frames - 1, watch);
  t.head(85, 0, 4);
  return build(t);
}

// Tossing a pebble from hand to hand (a counter), and again.
Capture toss_pebble() {
  const int frames = 60;
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  for (int k = 0; k < 3; ++k) {
    const double f = 8 + k * 16;
    t.hand(RIGHT, f, body_hand(RIGHT, 12, 2, -2, {0, 0, 1}));
    t.hand(LEFT, f + 6, body_hand(LEFT, 12, 4, -4, {0, 0, 1}));
    t.hand(RIGHT, f + 8, body_hand(RIGHT, 10, 6, -8, {0, 1, 0}));
  }
  t.head(10, 0, 25);
  t.head(50, 0, 5);
  t.pose(frames - 1, stand);
  return build(t);
}

// Repairing the wicket: a few steps to the stumps, bent down putting the bails
// back on, straightening (the scenes start it at frame 110 or 120).
Capture repair_wicket() {
  const int frames = 150;
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  Gait g = fielder_walk();
  GaitState s;
  s.speed = g.speed;
  const GaitState end = run_keys(&t, 4, 34, g, s, umpire_stand());
  const Vec3 at = place(end.pos, 0, 4, 0);
  Pose bent = umpire_stand(at, 0);
  bent.bend = 40;
  bent.pitch = 15;
  bent.root.z -= 3;
  bent.hand[LEFT] = world_hand(at + Vec3{16, 2, 30}, {0, 0, -1}, {-1, 1, 0});
  bent.hand[RIGHT] = world_hand(at + Vec3{16, -2, 30}, {0, 0, -1}, {-1, -1, 0});
  bent.nod = 30;
  t.pose(44, bent);
  for (int k = 0; k < 4; ++k) {
    Pose fiddle = bent;
    fiddle.hand[RIGHT].pos = fiddle.hand[RIGHT].pos + Vec3{0, k % 2 ? -3.0 : 2.0, k % 2 ? 1.0 : 0.0};
    t.pose(54 + k * 12, fiddle);
  }
  t.pose(104, bent);
  t.pose(124, umpire_stand(at, 0));
  t.pose(frames - 1, umpire_stand(at, 0));
  return build(t);
}

// A signal: the arms to a pose, held, and back to the hands clasped.
struct Signal {
  Vec3 left, right; // hand points in the chest frame
  Vec3 left_palm, right_palm;
  int hold_from, hold_to;
};

Capture signal(const Signal& s, const int frames, const int kind = 0) {
  const Pose stand = umpire_stand();
  Tracks t(frames, stand);
  auto hands = [&](const double f, const Vec3 l, const Vec3 r, const Vec3 pl, const Vec3 pr) {
    t.hand(LEFT, f, body_hand(LEFT, l.x, l.y, l.z, {pl.x, pl.y, pl.z}, {-1, 1, -0.2}));
    t.hand(RIGHT, f, body_hand(RIGHT, r.x, r.y, r.z, {pr.x, pr.y, pr.z}, {-1, -1, -0.2}));
  };
  hands(s.hold_from, s.left, s.right, s.left_palm, s.right_palm);
  if (kind == 1) {
    // Four: the arm waved across and back in front of the chest.
    for (int k = 0; k < 4; ++k) {
      const double f = s.hold_from + 5 + k * 6;
      hands(f, s.left, k % 2 ? s.right : Vec3{s.right.x, -s.right.y + 4, s.right.z}, s.left_palm,
            s.right_palm);
    }
  } else if (kind == 2) {
    // Not out: the head shaken.
    for (int k = 0; k < 4; ++k) t.head(s.hold_from + 4 + k * 5, k % 2 ? 25 : -25, 4);
    t.head(s.hold_to, 0, 4);
  } else if (kind == 3) {
    // The television: the hands trace a rectangle.
    const Vec3 l = s.left, r = s.right;
    hands(s.hold_from + 6, l + Vec3{0, -6, 0}, r + Vec3{0, -6, 0}, s.left_palm, s.right_palm);
    hands(s.hold_from + 12, l + Vec3{0, -6, -14}, r + Vec3{0, -6, -14}, s.left_palm, s.right_palm);
    hands(s.hold_from + 18, l + Vec3{0, 0, -14}, r + Vec3{0, 0, -14}, s.left_palm, s.right_palm);
    hands(s.hold_from + 24, l, r, s.left_palm, s.right_palm);
  } else if (kind == 4) {
    // Leg byes: the right knee raised and tapped.
    const Foot& f = stand.foot[RIGHT];
    t.hold(Tracks::FOOT_R, s.hold_from - 4);
    t.foot(RIGHT, s.hold_from, f.pos + Vec3{8, 0, 16}, f.heading, 0);
    t.foot(RIGHT, s.hold_to, f.pos + Vec3{8, 0, 16}, f.heading, 0);
    t.foot(RIGHT, s.hold_to + 6, f);
  }
  hands(s.hold_to, s.left, s.right, s.left_palm, s.right_palm);
  t.pose(frames - 1, stand);
  return build(t);
}

const Vec3 kAtSide{2, 12, -12};
const Vec3 kDown{0, 0, -1};

struct Row {
  int motion;
  const char* name; // below captures\umpire\, without .bin
  Capture (*build)();
};

const Row kRows[] = {
    {650, "idle_stand_loop_test", idle_loop},
    {651, "duck_to_avoid_ball", duck},
    {652, "move_to_side_of_crease", move_to_side},
    {653, "toss_pebble", toss_pebble},
    {654, "sidestep_ball", sidestep},
    {655, "repair_wicket", repair_wicket},
    // Out: the right forefinger raised high.
    {656, "signals\\out1",
     [] {
       return signal({kAtSide, {6, 10, 40}, {0, -1, 0}, {1, 0, 0}, 10, 36}, 50);
     }},
    {657, "signals\\out2",
     [] {
       return signal({kAtSide, {10, 6, 38}, {0, -1, 0}, {1, 0, 0}, 8, 40}, 50);
     }},
    // Wide: both arms out level to the sides.
    {658, "signals\\wide",
     [] {
       return signal({{0, 30, 12}, {0, 30, 12}, kDown, kDown, 10, 38}, 50);
     }},
    {659, "signals\\wide2",
     [] {
       return signal({{2, 28, 14}, {2, 28, 14}, kDown, kDown, 8, 40}, 50);
     }},
    // No ball: the right arm out level to the side.
    {660, "signals\\no_ball",
     [] {
       return signal({kAtSide, {0, 30, 12}, {0, -1, 0}, kDown, 10, 38}, 50);
     }},
    // Third umpire: a television drawn in the air.
    {661, "signals\\third_umpire",
     [] {
       return signal({{20, 3, 20}, {20, 3, 20}, {1, 0, 0}, {1, 0, 0}, 10, 40}, 60, 3);
     }},
    // Four: the arm waved across the chest.
    {662, "signals\\four",
     [] {
       return signal({kAtSide, {16, 4, 12}, {0, -1, 0}, {1, 0, 0}, 8, 40}, 60, 1);
     }},
    // Six: both arms straight up above the head.
    {663, "signals\\six",
     [] {
       return signal({{2, 8, 42}, {2, 8, 42}, {1, 0, 0}, {1, 0, 0}, 10, 38}, 50);
     }},
    // Byes: the right arm raised, open palm.
    {664, "signals\\byes",
     [] {
       return signal({kAtSide, {4, 10, 40}, {0, -1, 0}, {1, 0, 0}, 10, 38}, 50);
     }},
    // Leg byes: the right knee raised and touched.
    {665, "signals\\leg_byes",
     [] {
       return signal({kAtSide, {12, 6, -8}, {0, -1, 0}, kDown, 10, 36}, 50, 4);
     }},
    // Not out: a shake of the head, hands behind the back.
    {666, "signals\\not_out_shake_head",
     [] {
       return signal({{-8, 6, -8}, {-8, 6, -8}, {0, 1, 0}, {0, -1, 0}, 8, 34}, 50, 2);
     }},
};

} // namespace

void add_umpire_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\umpire\\") + r.name + ".bin";
    c.build = r.build;
    out->push_back(c);
  }
}

} // namespace mkdata
