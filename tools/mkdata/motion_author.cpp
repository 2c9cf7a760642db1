/*
 * Builds the keyframed motion of a fielder for the data builder. Three pieces work together:
 * helpers that place points and poses relative to a heading, a procedural gait that works out
 * every limb for one frame by integrating the body's travel, and Tracks, which keeps a separate
 * sorted key list for each body part. Gait poses go straight into a MotionBuilder through
 * add_gait, or into Tracks through run_keys beside the catch and throw keys. Tracks::at blends
 * each part's keys at a frame, and build samples that for every frame. A GaitState returned by one
 * gait segment is the start of the next, so consecutive segments join without a jump.
 */
#include "tools/mkdata/motion_author.h"

#include "tools/mkdata/motion_frames.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

// Turns the offset (ahead, left) by heading degrees about the vertical and adds it to base; up
// goes onto z unturned. At heading 0, ahead runs along +x and left along +y. At heading 90, ahead
// 10 adds 10 to y and left 10 takes 10 from x.
Vec3 place(const Vec3 base, const double heading, const double ahead, const double left, const double up) {
  const double h = deg(heading);
  return {base.x + std::cos(h) * ahead - std::sin(h) * left,
          base.y + std::sin(h) * ahead + std::cos(h) * left, base.z + up};
}

// The pose is turned about the world origin before it is shifted. It faces heading where it was
// built and is then carried to ground; the other order would swing it around the origin.
Pose stand_at(const Vec3 ground, const double heading) {
  Pose p = standing_pose();
  turn_about(&p, {0, 0, 0}, heading);
  shift(&p, ground);
  return p;
}

// Plants both feet flat under the pelvis, the left width to its left and the right width to its
// right, each toed out by toe_out away from the other. The pose's current heading is used, so turn
// the pose first. Pelvis height becomes PELVIS_HEIGHT less crouch, whatever it was.
void set_feet(Pose* const pose, const double width, const double toe_out, const double crouch) {
  const Vec3 g{pose->root.x, pose->root.y, 0};
  for (const int side : {LEFT, RIGHT}) {
    const double m = side == LEFT ? 1 : -1;
    pose->foot[side].pos = place(g, pose->heading, 0, m * width);
    pose->foot[side].heading = pose->heading + m * toe_out;
  }
  pose->root.z = PELVIS_HEIGHT - crouch;
}

// Only world-frame hands and bat are moved here; body-frame ones follow the root, and moving them
// too would count the shift twice.
void shift(Pose* const pose, const Vec3 by) {
  pose->root = pose->root + by;
  for (Foot& f : pose->foot) f.pos = f.pos + by;
  for (Hand& h : pose->hand)
    if (h.frame == IN_WORLD) h.pos = h.pos + by;
  if (pose->bat.frame == IN_WORLD) pose->bat.pos = pose->bat.pos + by;
}

// Points turn about centre, while elbow and palm, being directions, are only rotated. The bat's
// turn is premultiplied so the rotation acts in world space. Body-frame parts follow the turned
// root and heading.
void turn_about(Pose* const pose, const Vec3 centre, const double degrees) {
  const Quat q = rot_z(degrees);
  auto turn_point = [&](const Vec3 v) { return centre + rotate(q, v - centre); };
  pose->root = turn_point(pose->root);
  pose->heading += degrees;
  for (Foot& f : pose->foot) {
    f.pos = turn_point(f.pos);
    f.heading += degrees;
  }
  for (Hand& h : pose->hand)
    if (h.frame == IN_WORLD) {
      h.pos = turn_point(h.pos);
      h.elbow = rotate(q, h.elbow);
      h.palm = rotate(q, h.palm);
    }
  if (pose->bat.frame == IN_WORLD) {
    pose->bat.pos = turn_point(pose->bat.pos);
    pose->bat.turn = q * pose->bat.turn;
  }
}

// For the right hand, out and the y of palm and elbow are negated, so one set of numbers keys both
// hands as mirror images.
Hand body_hand(const int side, const double ahead, const double out, const double up, const Vec3 palm,
               const Vec3 elbow) {
  const double m = side == LEFT ? 1 : -1;
  Hand h;
  h.frame = IN_BODY;
  h.pos = {ahead, m * out, up};
  h.palm = {palm.x, m * palm.y, palm.z};
  h.elbow = {elbow.x, m * elbow.y, elbow.z};
  return h;
}

// A hand fixed in world coordinates, which shift and turn_about carry with the pose.
Hand world_hand(const Vec3 pos, const Vec3 palm, const Vec3 elbow) {
  Hand h;
  h.frame = IN_WORLD;
  h.pos = pos;
  h.palm = palm;
  h.elbow = elbow;
  return h;
}

namespace {

// Smoothstep of s clamped to 0..1: flat at both ends, 0.5 at the middle, 0.15625 at 0.25.
double smooth(const double s) {
  const double c = std::clamp(s, 0.0, 1.0);
  return c * c * (3 - 2 * c);
}

// Pelvis on the ground and heading after t frames.
void travel(const Gait& g, const GaitState& start, const double t, Vec3* pos, double* heading,
            double* speed) {
  // Integrated in small steps so that turning and speeding up stay exact enough.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(t) * 4)));
  // Four steps per frame of |t|, at least one: t = 2.5 gives 10 steps of 0.25. A negative t gives
  // a negative dt and traces the gait backward from start.
  const double dt = t / steps;
  Vec3 p = start.pos;
  double h = start.heading, v = start.speed;
  for (int i = 0; i < steps; ++i) {
    // Midpoint rule: each step moves at the speed and heading halfway through it, which follows a
    // steady turn and acceleration more closely than their starting values.
    const double vm = v + g.accel * dt * 0.5, hm = h + g.turn * dt * 0.5;
    p = place(p, hm, vm * dt, 0);
    v += g.accel * dt;
    h += g.turn * dt;
  }
  *pos = p;
  *heading = h;
  *speed = v;
}

} // namespace

// Every call integrates from start again, so frames depend on nothing but start and time and can
// be asked in any order. Fields of base the gait does not set stay as in base.
Pose gait_pose(const Gait& gait, const GaitState& start, const Pose& base, const double time,
               GaitState* const now) {
  Pose p = base;
  Vec3 pos;
  double heading, speed;
  travel(gait, start, time, &pos, &heading, &speed);
  const double T = gait.step_frames;
  const double phase = start.phase + time / T; // steps since the gait's first left landing
  // Walk (T 12, duty 0.62) keeps a foot down 14.88 of each 24-frame cycle. Run duty 0.24 stays
  // down less than half a step, leaving a flight with both feet up.
  const double stance = 2 * T * gait.duty;     // frames a foot stays down
  for (const int side : {LEFT, RIGHT}) {
    const double m = side == LEFT ? 1 : -1;
    // This foot lands at even (left) or odd (right) phases.
    const double offset = side == LEFT ? 0 : 1;
    // Trace with start.phase 0, T 12, time 30 (phase 2.5). Left: k 1, land 24, next 48, so at 6
    // frames in it is down. Right: k 0, land 12, next 36, so at 18 frames, past a 14.88 stance, it
    // swings. Early times give a negative land (right foot at time 0: land -12), which travel
    // reaches by integrating backward.
    const double k = std::floor((phase - offset) / 2);
    const double land = (k * 2 + offset - start.phase) * T; // frames since start of the last landing
    const double next = land + 2 * T;
    // The landing spot comes from the pelvis's place and heading at that landing, not now, so a
    // planted foot stays put while the body moves and turns on.
    auto spot = [&](const double at) {
      Vec3 body;
      double h, v;
      travel(gait, start, at, &body, &h, &v);
      // Lands ahead of the pelvis by half the ground it covers while down.
      Foot f;
      f.pos = place(body, h, v * stance * 0.5, m * gait.width);
      f.pos.z = 0;
      f.heading = h + m * 4;
      return f;
    };
    Foot& f = p.foot[side];
    const Foot a = spot(land), b = spot(next);
    if (time - land <= stance) {
      // Down: heel to toe.
      const double s = (time - land) / stance;
      f = a;
      // Walker stance: heel first at -8 easing flat over the first 15%, flat, then the heel rising
      // to 30 over the last 40%. For a runner the next line replaces this with flat, then up to 32
      // from halfway. f = a is a fresh Foot, so knee takes Foot's default.
      f.pitch = s < 0.15 ? -8 * (1 - s / 0.15) : (s > 0.6 ? 30 * (s - 0.6) / 0.4 : 0);
      if (gait.duty < 0.5) f.pitch = s > 0.5 ? 32 * (s - 0.5) / 0.5 : 0;
    } else {
      // s runs from 0 at lift-off to 1 at the next landing. The foot eases between the two landing
      // spots, peaks at lift height at s 0.5 and blends its heading linearly.
      const double s = (time - land - stance) / (next - land - stance);
      f.pos = lerp(a.pos, b.pos, smooth(s));
      f.pos.z = gait.lift * std::sin(MOTION_PI * s) + 0.0;
      f.heading = a.heading + (b.heading - a.heading) * s;
      // Swing pitch starts where stance ended (30 walker, 32 runner) and reaches 0 by s 0.625,
      // where smooth(s*1.6) hits 1. The walker's toe then tips back to -8 to meet its heel-first
      // landing.
      f.pitch = (gait.duty < 0.5 ? 32 : 30) * (1 - smooth(s * 1.6)) +
                (gait.duty < 0.5 ? 0 : -8) * smooth((s - 0.6) / 0.4);
      f.knee = 0;
    }
  }
  // Pelvis: a walker rides highest over the standing foot, a runner sinks
  // onto it and rises in the flight.
  const double sp = phase - std::floor(phase); // 0 as a foot lands
  // rise spans -1..1. A walker is lowest at sp 0, as a foot lands, and highest at 0.5. A runner is
  // lowest at sp = duty, mid-stance of a stance spanning 2*duty of a step, and highest half a step
  // later in flight: 0.24 and 0.74 for duty 0.24.
  const double rise =
      gait.duty < 0.5 ? -std::cos(2 * MOTION_PI * (sp - gait.duty)) : std::cos(2 * MOTION_PI * (sp - 0.5));
  p.root = {pos.x, pos.y, gait.height + gait.bob * rise};
  // Sway over the foot that is down, hips and shoulders turning against each other.
  const double stride_phase = phase * MOTION_PI; // 0 left lands, pi right lands
  // The sideways offset equals 0.6*cos(stride_phase): 0.6 left as the left foot lands (phase 0)
  // and 0.6 right at phase 1, halved for runners.
  p.root =
      place(p.root, heading, 0, 0.6 * std::sin(stride_phase + MOTION_PI / 2) * (gait.duty < 0.5 ? 0.5 : 1));
  p.heading = heading - 6 * std::cos(stride_phase);
  p.twist = 10 * std::cos(stride_phase);
  p.bend = gait.lean;
  if (gait.arms) {
    for (const int side : {LEFT, RIGHT}) {
      const double m = side == LEFT ? 1 : -1;
      // The left hand goes forward as the right foot does.
      const double swing = gait.arm_swing * std::cos(stride_phase) * -m;
      // elbow_bend brings the hand forward, in and up, and lifts it a little more as it swings
      // either way. After body_hand's mirroring both palms face inward.
      auto hand_at = [&](const double sw) {
        return body_hand(side, sw + gait.elbow_bend * 9, gait.arm_out - gait.elbow_bend * 2,
                         gait.arm_height + gait.elbow_bend * 6 + std::fabs(sw) * 0.25 * gait.elbow_bend,
                         {0, -1, 0}, {-1, 0.4, -0.3 * (1 - gait.elbow_bend)});
      };
      const int bit = side == LEFT ? BAT_LEFT : BAT_RIGHT;
      // hold must equal exactly this hand's bit, with the bat in the body frame. That hand then
      // keeps its base key, while the bat shifts by how far the swung hand would move from its
      // still place and turns about y by 1.2 degrees per unit of swing.
      if (base.bat.hold == bit && base.bat.frame == IN_BODY) {
        // The bat swings with the hand that carries it.
        const Hand still = hand_at(0), moved = hand_at(swing);
        p.bat.pos = base.bat.pos + (moved.pos - still.pos);
        p.bat.turn = rot_y(-swing * 1.2) * base.bat.turn;
      } else {
        p.hand[side] = hand_at(swing);
      }
    }
  }
  // now gets the ground point (z 0) and the unwrapped phase, so passing it as the next segment's
  // start keeps travel, step timing and feet continuous.
  if (now) {
    now->pos = {pos.x, pos.y, 0};
    now->heading = heading;
    now->speed = speed;
    now->phase = phase;
  }
  return p;
}

// Keys each whole frame from..to inclusive, each timed from start, and returns the state at to. If
// from exceeds to, nothing is keyed and start comes back.
GaitState add_gait(MotionBuilder* const builder, const int from, const int to, const Gait& gait,
                   const GaitState& start, const Pose& base) {
  GaitState end = start;
  for (int f = from; f <= to; ++f) builder->key(f, gait_pose(gait, start, base, f - from, &end));
  return end;
}

// Each part starts with a key at frame 0, so every track has one. at() relies on this for its
// first BODY key and its bat hold.
Tracks::Tracks(const int frames, const Pose& start) : m_frames(frames) {
  for (auto& keys : m_keys) keys.push_back({0, start});
}

// Keeps keys sorted by frame. A key at an existing frame, by exact equality, replaces it;
// otherwise it goes before the first later key.
void Tracks::set(const Part part, const double frame, const Pose& pose) {
  std::vector<Key>& keys = m_keys[part];
  auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.frame >= frame; });
  if (it != keys.end() && it->frame == frame)
    it->pose = pose;
  else
    keys.insert(it, Key{frame, pose});
}

// This setter and the ones below fill only their own part's fields of a default Pose, since at()
// reads each part's fields only from its own track.
void Tracks::body(const double frame, const Vec3 root, const double heading, const double pitch,
                  const double roll) {
  Pose p;
  p.root = root;
  p.heading = heading;
  p.pitch = pitch;
  p.roll = roll;
  set(BODY, frame, p);
}

void Tracks::trunk(const double frame, const double bend, const double side, const double twist) {
  Pose p;
  p.bend = bend;
  p.side = side;
  p.twist = twist;
  set(TRUNK, frame, p);
}

void Tracks::head(const double frame, const double look, const double nod, const double tilt) {
  Pose p;
  p.look = look;
  p.nod = nod;
  p.tilt = tilt;
  set(HEAD, frame, p);
}

void Tracks::foot(const int side, const double frame, const Foot& foot) {
  Pose p;
  p.foot[side] = foot;
  set(side == LEFT ? FOOT_L : FOOT_R, frame, p);
}

void Tracks::foot(const int side, const double frame, const Vec3 pos, const double heading,
                  const double pitch, const double knee) {
  Foot ft;
  ft.pos = pos;
  ft.heading = heading;
  ft.pitch = pitch;
  ft.knee = knee;
  foot(side, frame, ft);
}

void Tracks::hand(const int side, const double frame, const Hand& hand) {
  Pose p;
  p.hand[side] = hand;
  set(side == LEFT ? HAND_L : HAND_R, frame, p);
}

void Tracks::bat(const double frame, const Bat& bat) {
  Pose p;
  p.bat = bat;
  set(BAT, frame, p);
}

// Keys the whole pose on every track at once, for example a settled stance that all parts ease
// into.
void Tracks::pose(const double frame, const Pose& pose) {
  for (int part = 0; part < PART_COUNT; ++part) set(static_cast<Part>(part), frame, pose);
}

// Pins part at frame to where its keys put it now, so keys set later beyond frame do not bend its
// curve before frame. throw_keys uses it to keep the back foot still until the wind-up.
void Tracks::hold(const Part part, const double frame) { set(part, frame, at(frame)); }

// Each field is interpolated by monotone_cubic over its own part's keys. Fields no track supplies
// stay as in the first BODY key.
Pose Tracks::at(const double frame) const {
  Pose out = m_keys[BODY][0].pose;
  std::vector<double> frames, values;
  // frames and values are scratch buffers that every curve below reuses.
  auto curve = [&](const Part part, auto&& value_of) {
    const std::vector<Key>& keys = m_keys[part];
    frames.resize(keys.size());
    values.resize(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
      frames[k] = keys[k].frame;
      values[k] = value_of(keys[k].pose);
    }
    return monotone_cubic(frames, values, frame);
  };
  auto curve3 = [&](const Part part, auto&& vec_of) {
    return Vec3{curve(part, [&](const Pose& p) { return vec_of(p).x; }),
                curve(part, [&](const Pose& p) { return vec_of(p).y; }),
                curve(part, [&](const Pose& p) { return vec_of(p).z; })};
  };
  out.root = curve3(BODY, [](const Pose& p) { return p.root; });
  out.heading = curve(BODY, [](const Pose& p) { return p.heading; });
  out.pitch = curve(BODY, [](const Pose& p) { return p.pitch; });
  out.roll = curve(BODY, [](const Pose& p) { return p.roll; });
  out.bend = curve(TRUNK, [](const Pose& p) { return p.bend; });
  out.side = curve(TRUNK, [](const Pose& p) { return p.side; });
  out.twist = curve(TRUNK, [](const Pose& p) { return p.twist; });
  out.look = curve(HEAD, [](const Pose& p) { return p.look; });
  out.nod = curve(HEAD, [](const Pose& p) { return p.nod; });
  out.tilt = curve(HEAD, [](const Pose& p) { return p.tilt; });
  for (const int side : {LEFT, RIGHT}) {
    const Part fp = side == LEFT ? FOOT_L : FOOT_R;
    Foot& ft = out.foot[side];
    ft.pos = curve3(fp, [side](const Pose& p) { return p.foot[side].pos; });
    ft.heading = curve(fp, [side](const Pose& p) { return p.foot[side].heading; });
    ft.pitch = curve(fp, [side](const Pose& p) { return p.foot[side].pitch; });
    ft.knee = curve(fp, [side](const Pose& p) { return p.foot[side].knee; });
  }
  // Hands and bat keyed in the body's frame are read in the body as it is at
  // this frame, so that keys of either frame mix.
  Pose body_now = out;
  // Each hand key is placed in the world through the body as interpolated at this frame, then the
  // world values are blended. The result is always IN_WORLD.
  for (const int side : {LEFT, RIGHT}) {
    const Part hp = side == LEFT ? HAND_L : HAND_R;
    std::vector<Hand> hands;
    for (const Key& k : m_keys[hp]) {
      Pose p = body_now;
      p.hand[side] = k.pose.hand[side];
      hands.push_back(hand_in_world(p, side));
    }
    Hand& h = out.hand[side];
    h.frame = IN_WORLD;
    auto along = [&](auto&& value_of) {
      const std::vector<Key>& keys = m_keys[hp];
      frames.resize(keys.size());
      values.resize(keys.size());
      for (size_t k = 0; k < keys.size(); ++k) {
        frames[k] = keys[k].frame;
        values[k] = value_of(hands[k]);
      }
      return monotone_cubic(frames, values, frame);
    };
    h.pos = {along([](const Hand& x) { return x.pos.x; }), along([](const Hand& x) { return x.pos.y; }),
             along([](const Hand& x) { return x.pos.z; })};
    h.elbow = {along([](const Hand& x) { return x.elbow.x; }), along([](const Hand& x) { return x.elbow.y; }),
               along([](const Hand& x) { return x.elbow.z; })};
    h.palm = {along([](const Hand& x) { return x.palm.x; }), along([](const Hand& x) { return x.palm.y; }),
              along([](const Hand& x) { return x.palm.z; })};
  }
  // The bat: its place, its turn through aligned quaternions, its hold by steps.
  const std::vector<Key>& bats = m_keys[BAT];
  std::vector<Bat> placed;
  for (const Key& k : bats) {
    Pose p = body_now;
    p.bat = k.pose.bat;
    placed.push_back(bat_in_world(p));
  }
  out.bat.frame = IN_WORLD;
  for (int c = 0; c < 3; ++c) {
    frames.resize(bats.size());
    values.resize(bats.size());
    for (size_t k = 0; k < bats.size(); ++k) {
      frames[k] = bats[k].frame;
      values[k] = c == 0 ? placed[k].pos.x : (c == 1 ? placed[k].pos.y : placed[k].pos.z);
    }
    (c == 0 ? out.bat.pos.x : (c == 1 ? out.bat.pos.y : out.bat.pos.z)) =
        monotone_cubic(frames, values, frame);
  }
  // q and -q are the same turn. Flipping each quaternion to the side of the one before keeps the
  // componentwise blend from going the long way round. The comparison chains through the already
  // flipped neighbour.
  std::vector<Quat> turns(bats.size());
  for (size_t k = 0; k < bats.size(); ++k) {
    turns[k] = placed[k].turn;
    if (k > 0) {
      const Quat a = turns[k - 1];
      Quat& b = turns[k];
      if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    }
  }
  size_t index = 0;
  Quat q;
  double* const parts[4] = {&q.x, &q.y, &q.z, &q.w};
  for (int c = 0; c < 4; ++c) {
    frames.resize(bats.size());
    values.resize(bats.size());
    for (size_t k = 0; k < bats.size(); ++k) {
      frames[k] = bats[k].frame;
      const double comps[4] = {turns[k].x, turns[k].y, turns[k].z, turns[k].w};
      values[k] = comps[c];
    }
    *parts[c] = monotone_cubic(frames, values, frame);
  }
  // Blending components loses unit length, hence the normalize.
  out.bat.turn = normalize(q);
  // The hold is stepped, not blended: it comes from the last key at or before frame, and from key
  // 0 before that.
  for (size_t k = 0; k < bats.size(); ++k)
    if (bats[k].frame <= frame) index = k;
  out.bat.hold = bats[index].pose.bat.hold;
  return out;
}

// Samples at() at each whole frame 0..m_frames-1 for the MotionBuilder.
Capture Tracks::build(const bool with_bat, const SkeletonUse use, const int skeleton_index) const {
  MotionBuilder m(m_frames, use, skeleton_index);
  for (int f = 0; f < m_frames; ++f) m.key(f, at(f));
  return m.build(with_bat);
}

Gait fielder_run() {
  Gait g;
  g.speed = RUN_LOOP_DISTANCE / 0.26 / RUN_LOOP_FRAMES;
  // Two steps per loop, so a left-right cycle fills RUN_LOOP_FRAMES. Duties 0.24 here and 0.4 for
  // the jog take gait_pose's runner branches; the walk's 0.62 takes the walker's.
  g.step_frames = RUN_LOOP_FRAMES / 2.0;
  g.duty = 0.24;
  g.height = 37.4;
  g.bob = 1.5;
  g.lift = 10;
  g.lean = 12;
  g.arm_swing = 10;
  g.arm_height = -6;
  g.elbow_bend = 1.0;
  return g;
}

Gait fielder_jog() {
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

Gait fielder_walk() {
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

// Relaxed stance: feet 5 to each side, toes out 8, pelvis 0.6 below PELVIS_HEIGHT.
Pose stand_pose(const Vec3 ground, const double heading) {
  Pose p = stand_at(ground, heading);
  set_feet(&p, 5, 8, 0.6);
  return p;
}

// Ready stance: wider and lower (7.5, toes 12, crouch 6), pitched forward 10, bent 18, both hands
// forward at the same body-frame spot.
Pose poised_pose(const Vec3 ground, const double heading) {
  Pose p = stand_at(ground, heading);
  set_feet(&p, 7.5, 12, 6);
  p.pitch = 10;
  p.bend = 18;
  p.hand[LEFT] = body_hand(LEFT, 12, 6, -4, {0.5, -0.5, 0}, {-1, 0.6, -0.4});
  p.hand[RIGHT] = body_hand(RIGHT, 12, 6, -4, {0.5, -0.5, 0}, {-1, -0.6, -0.4});
  return p;
}

// Like add_gait, but keys the whole pose into every track, so later part keys can override single
// parts.
GaitState run_keys(Tracks* const tracks, const int from, const int to, const Gait& gait,
                   const GaitState& start, const Pose& base) {
  GaitState end = start;
  for (int f = from; f <= to; ++f) tracks->pose(f, gait_pose(gait, start, base, f - from, &end));
  return end;
}

// At frame, the right hand sits on point and the left sits 3.5 along across, horizontal and square
// to facing, with palms against facing. lead frames earlier both are 4 further along facing, so
// the hands draw back onto point by frame.
void take_keys(Tracks* const tracks, const double frame, const Vec3 point, const Vec3 facing,
               const double lead) {
  const Vec3 toward = normalize(facing);
  // Cupped hands side by side across the way the ball comes.
  const Vec3 across = normalize(cross(toward, Vec3{0, 0, 1}), Vec3{0, 1, 0});
  const Vec3 palm = -toward;
  const Hand right = world_hand(point, palm, Vec3{-toward.x, -toward.y, -0.6} - across * 0.6);
  const Hand left = world_hand(point + across * 3.5, palm, Vec3{-toward.x, -toward.y, -0.6} + across * 0.6);
  // Reaching out a little ahead of the catch, then giving with it.
  Hand reach_r = right, reach_l = left;
  reach_r.pos = point + toward * 4;
  reach_l.pos = left.pos + toward * 4;
  tracks->hand(RIGHT, frame - lead, reach_r);
  tracks->hand(LEFT, frame - lead, reach_l);
  tracks->hand(RIGHT, frame, right);
  tracks->hand(LEFT, frame, left);
}

void throw_keys(Tracks* const tracks, const double release, const Vec3 ground, const double aim,
                const double settle, const bool long_throw) {
  // Side-on wind-up, the left foot stepping down the line of the throw.
  const double side_on = aim - 80;
  // Trace for release 30 on a long throw: wind-up at 18, with the right foot pinned at 16 and set
  // down at 18. The left foot lifts at 18, plants 24 ahead by 28 and lies flat at 30. The body
  // turns from side-on toward aim by 30, follows through to 36, and every part eases into standing
  // 20 ahead at settle.
  const double wind = release - (long_throw ? 12 : 8);
  auto at = [&](const double ahead, const double left, const double up) {
    return place(ground, aim, ahead, left, up);
  };
  tracks->body(wind, at(-2, 0, 37), side_on, -4);
  tracks->trunk(wind, -6, 8, -20);
  tracks->hand(RIGHT, wind, world_hand(at(-20, -8, 52), {0, 0, 1}, {0, 0, -1}));
  tracks->hand(LEFT, wind, world_hand(at(22, 4, 56), {0, 0, -1}, {0, 1, -1}));
  // Pins the right foot to its earlier keys until two frames before the wind-up, so it does not
  // drift toward its wind-up spot through the run-in.
  tracks->hold(Tracks::FOOT_R, wind - 2);
  tracks->foot(RIGHT, wind, at(-4, -3, 0), side_on + 10);
  tracks->foot(LEFT, wind, at(6, 3, 3), aim - 30, 0);
  tracks->foot(LEFT, release - 2, at(long_throw ? 24 : 18, 3, 0), aim - 10, -6);
  tracks->foot(LEFT, release, at(long_throw ? 24 : 18, 3, 0), aim - 10, 0);
  tracks->body(release - 2, at(6, 0, 36), aim - 50, 0);
  tracks->hand(RIGHT, release - 2, world_hand(at(-6, -12, 66), {-1, 0, 0}, {0, -1, 0}));
  tracks->body(release, at(10, 0, 37), aim - 10, 6);
  tracks->trunk(release, 16, -6, 4);
  tracks->hand(RIGHT, release, world_hand(at(16, -6, 70), {1, 0, 0}, {0, -1, 0.5}));
  tracks->hand(LEFT, release, world_hand(at(8, 14, 32), {0, 0, 1}, {-1, 1, 0}));
  // Pitch 35 lifts the back heel as the weight goes onto the front foot.
  tracks->foot(RIGHT, release, at(-4, -3, 0), side_on + 10, 35);
  // Follow-through: the arm down across the body, the back foot coming through.
  tracks->hand(RIGHT, release + 3, world_hand(at(28, -2, 40), {0, 0, -1}, {0, -1, 0}));
  tracks->hand(RIGHT, release + 6, world_hand(at(22, 10, 18), {0, 1, 0}, {0, -1, 0}));
  tracks->body(release + 4, at(16, 0, 35), aim, 10);
  tracks->trunk(release + 4, 26, 0, 6);
  tracks->foot(RIGHT, release + 3, at(6, -4, 4), aim - 10, 10);
  tracks->foot(RIGHT, release + 6, at(26, -6, 0), aim - 10, 0);
  // Settles 20 ahead facing aim, the follow-through's direction.
  const Pose rest = stand_pose(at(20, 0, 0), aim);
  tracks->pose(settle, rest);
}

// Crouched with the arm back and low 5 frames before release, the arm forward at release and up at
// +4, then standing 10 ahead at settle. Parts not keyed here ease from their earlier keys.
void underarm_keys(Tracks* const tracks, const double release, const Vec3 ground, const double aim,
                   const double settle) {
  auto at = [&](const double ahead, const double left, const double up) {
    return place(ground, aim, ahead, left, up);
  };
  tracks->body(release - 5, at(0, 0, 32), aim - 20, 10);
  tracks->trunk(release - 5, 30, 0, -10);
  tracks->hand(RIGHT, release - 5, world_hand(at(-14, -10, 14), {0, 1, 0}, {0, -1, 0}));
  tracks->foot(LEFT, release - 3, at(14, 4, 0), aim - 5);
  tracks->body(release, at(6, 0, 33), aim, 12);
  tracks->trunk(release, 28, 0, 6);
  tracks->hand(RIGHT, release, world_hand(at(18, -6, 16), {1, 0, 0.5}, {0, -1, 0}));
  tracks->hand(RIGHT, release + 4, world_hand(at(26, -4, 30), {0, 0, 1}, {0, -1, 0}));
  tracks->pose(settle, stand_pose(at(10, 0, 0), aim));
}

} // namespace mkdata
