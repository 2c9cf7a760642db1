#include "tools/mkdata/motion_author.h"

#include "tools/mkdata/motion_frames.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

Vec3 place(const Vec3 base, const double heading, const double ahead, const double left, const double up) {
  const double h = deg(heading);
  return {base.x + std::cos(h) * ahead - std::sin(h) * left,
          base.y + std::sin(h) * ahead + std::cos(h) * left, base.z + up};
}

Pose stand_at(const Vec3 ground, const double heading) {
  Pose p = standing_pose();
  turn_about(&p, {0, 0, 0}, heading);
  shift(&p, ground);
  return p;
}

void set_feet(Pose* const p, const double width, const double toe_out, const double crouch) {
  const Vec3 g{p->root.x, p->root.y, 0};
  for (const int side : {LEFT, RIGHT}) {
    const double m = side == LEFT ? 1 : -1;
    p->foot[side].pos = place(g, p->heading, 0, m * width);
    p->foot[side].heading = p->heading + m * toe_out;
  }
  p->root.z = PELVIS_HEIGHT - crouch;
}

void shift(Pose* const p, const Vec3 by) {
  p->root = p->root + by;
  for (Foot& f : p->foot) f.pos = f.pos + by;
  for (Hand& h : p->hand)
    if (h.frame == IN_WORLD) h.pos = h.pos + by;
  if (p->bat.frame == IN_WORLD) p->bat.pos = p->bat.pos + by;
}

void turn_about(Pose* const p, const Vec3 centre, const double degrees) {
  const Quat q = rot_z(degrees);
  auto turn_point = [&](const Vec3 v) { return centre + rotate(q, v - centre); };
  p->root = turn_point(p->root);
  p->heading += degrees;
  for (Foot& f : p->foot) {
    f.pos = turn_point(f.pos);
    f.heading += degrees;
  }
  for (Hand& h : p->hand)
    if (h.frame == IN_WORLD) {
      h.pos = turn_point(h.pos);
      h.elbow = rotate(q, h.elbow);
      h.palm = rotate(q, h.palm);
    }
  if (p->bat.frame == IN_WORLD) {
    p->bat.pos = turn_point(p->bat.pos);
    p->bat.turn = q * p->bat.turn;
  }
}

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

Hand world_hand(const Vec3 pos, const Vec3 palm, const Vec3 elbow) {
  Hand h;
  h.frame = IN_WORLD;
  h.pos = pos;
  h.palm = palm;
  h.elbow = elbow;
  return h;
}

namespace {

double smooth(const double s) {
  const double c = std::clamp(s, 0.0, 1.0);
  return c * c * (3 - 2 * c);
}

// Pelvis on the ground and heading after t frames.
void travel(const Gait& g, const GaitState& start, const double t, Vec3* pos, double* heading,
            double* speed) {
  // Integrated in small steps so that turning and speeding up stay exact enough.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(t) * 4)));
  const double dt = t / steps;
  Vec3 p = start.pos;
  double h = start.heading, v = start.speed;
  for (int i = 0; i < steps; ++i) {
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

Pose gait_pose(const Gait& g, const GaitState& start, const Pose& base, const double t,
               GaitState* const now) {
  Pose p = base;
  Vec3 pos;
  double heading, speed;
  travel(g, start, t, &pos, &heading, &speed);
  const double T = g.step_frames;
  const double phase = start.phase + t / T; // steps since the gait's first left landing
  const double stance = 2 * T * g.duty;     // frames a foot stays down
  for (const int side : {LEFT, RIGHT}) {
    const double m = side == LEFT ? 1 : -1;
    // This foot lands at even (left) or odd (right) phases.
    const double offset = side == LEFT ? 0 : 1;
    const double k = std::floor((phase - offset) / 2);
    const double land = (k * 2 + offset - start.phase) * T; // frames since start of the last landing
    const double next = land + 2 * T;
    auto spot = [&](const double at) {
      Vec3 body;
      double h, v;
      travel(g, start, at, &body, &h, &v);
      // Lands ahead of the pelvis by half the ground it covers while down.
      Foot f;
      f.pos = place(body, h, v * stance * 0.5, m * g.width);
      f.pos.z = 0;
      f.heading = h + m * 4;
      return f;
    };
    Foot& f = p.foot[side];
    const Foot a = spot(land), b = spot(next);
    if (t - land <= stance) {
      // Down: heel to toe.
      const double s = (t - land) / stance;
      f = a;
      f.pitch = s < 0.15 ? -8 * (1 - s / 0.15) : (s > 0.6 ? 30 * (s - 0.6) / 0.4 : 0);
      if (g.duty < 0.5) f.pitch = s > 0.5 ? 32 * (s - 0.5) / 0.5 : 0;
    } else {
      const double s = (t - land - stance) / (next - land - stance);
      f.pos = lerp(a.pos, b.pos, smooth(s));
      f.pos.z = g.lift * std::sin(MOTION_PI * s) + 0.0;
      f.heading = a.heading + (b.heading - a.heading) * s;
      f.pitch = (g.duty < 0.5 ? 32 : 30) * (1 - smooth(s * 1.6)) +
                (g.duty < 0.5 ? 0 : -8) * smooth((s - 0.6) / 0.4);
      f.knee = 0;
    }
  }
  // Pelvis: a walker rides highest over the standing foot, a runner sinks
  // onto it and rises in the flight.
  const double sp = phase - std::floor(phase); // 0 as a foot lands
  const double rise =
      g.duty < 0.5 ? -std::cos(2 * MOTION_PI * (sp - g.duty)) : std::cos(2 * MOTION_PI * (sp - 0.5));
  p.root = {pos.x, pos.y, g.height + g.bob * rise};
  // Sway over the foot that is down, hips and shoulders turning against each other.
  const double stride_phase = phase * MOTION_PI; // 0 left lands, pi right lands
  p.root = place(p.root, heading, 0, 0.6 * std::sin(stride_phase + MOTION_PI / 2) * (g.duty < 0.5 ? 0.5 : 1));
  p.heading = heading - 6 * std::cos(stride_phase);
  p.twist = 10 * std::cos(stride_phase);
  p.bend = g.lean;
  if (g.arms) {
    for (const int side : {LEFT, RIGHT}) {
      const double m = side == LEFT ? 1 : -1;
      // The left hand goes forward as the right foot does.
      const double swing = g.arm_swing * std::cos(stride_phase) * -m;
      const double fwd = swing + g.elbow_bend * 9;
      p.hand[side] = body_hand(side, fwd, g.arm_out - g.elbow_bend * 2,
                               g.arm_height + g.elbow_bend * 6 + std::fabs(swing) * 0.25 * g.elbow_bend,
                               {0, -1, 0}, {-1, 0.4, -0.3 * (1 - g.elbow_bend)});
    }
  }
  if (now) {
    now->pos = {pos.x, pos.y, 0};
    now->heading = heading;
    now->speed = speed;
    now->phase = phase;
  }
  return p;
}

GaitState add_gait(MotionBuilder* const m, const int from, const int to, const Gait& g,
                   const GaitState& start, const Pose& base) {
  GaitState end = start;
  for (int f = from; f <= to; ++f) m->key(f, gait_pose(g, start, base, f - from, &end));
  return end;
}

int listed_frames(const int motion, const int fallback) {
  int frames = 0;
  for (const CaptureFrames& c : CAPTURE_FRAMES)
    if (c.motion == motion) frames = c.frames;
  for (const DeliveryFrames& d : DELIVERY_FRAMES)
    if (d.motion == motion) frames = d.frames;
  if (motion >= 300 && motion < 300 + STROKE_COUNT) frames = STROKE_FRAMES[motion - 300].frames;
  if (frames > 0) return frames;
  int needed = fallback;
  for (const NamedFrame& n : NAMED_FRAMES)
    if (n.motion == motion) needed = std::max(needed, n.frame + 12);
  return needed;
}

Capture idle_capture(const int frames, const bool with_bat, const int skeleton_index) {
  MotionBuilder m(frames, SKELETON_USE_PLAYER, skeleton_index);
  for (int f = 0; f <= frames; f += 20) {
    Pose& p = m.key(f, stand_at({0, 0, 0}, 0));
    const double sway = (f / 20) % 2 == 0 ? 0.8 : -0.8;
    p.root.y += sway;
    p.root.z -= 0.5;
    p.look = sway * 6;
    if (with_bat) {
      p.bat = bat_at(BAT_RIGHT, {6, -11, 8}, {0.2, -0.1, -1}, {1, 0, 0});
      p.hand[LEFT].pos.x += 1;
    }
  }
  return m.build(with_bat);
}

Tracks::Tracks(const int frames, const Pose& start) : m_frames(frames) {
  for (auto& keys : m_keys) keys.push_back({0, start});
}

void Tracks::set(const Part part, const double f, const Pose& p) {
  std::vector<Key>& keys = m_keys[part];
  auto it = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.frame >= f; });
  if (it != keys.end() && it->frame == f)
    it->pose = p;
  else
    keys.insert(it, Key{f, p});
}

void Tracks::body(const double f, const Vec3 root, const double heading, const double pitch,
                  const double roll) {
  Pose p;
  p.root = root;
  p.heading = heading;
  p.pitch = pitch;
  p.roll = roll;
  set(BODY, f, p);
}

void Tracks::trunk(const double f, const double bend, const double side, const double twist) {
  Pose p;
  p.bend = bend;
  p.side = side;
  p.twist = twist;
  set(TRUNK, f, p);
}

void Tracks::head(const double f, const double look, const double nod, const double tilt) {
  Pose p;
  p.look = look;
  p.nod = nod;
  p.tilt = tilt;
  set(HEAD, f, p);
}

void Tracks::foot(const int side, const double f, const Foot& foot) {
  Pose p;
  p.foot[side] = foot;
  set(side == LEFT ? FOOT_L : FOOT_R, f, p);
}

void Tracks::foot(const int side, const double f, const Vec3 pos, const double heading, const double pitch,
                  const double knee) {
  Foot ft;
  ft.pos = pos;
  ft.heading = heading;
  ft.pitch = pitch;
  ft.knee = knee;
  foot(side, f, ft);
}

void Tracks::hand(const int side, const double f, const Hand& hand) {
  Pose p;
  p.hand[side] = hand;
  set(side == LEFT ? HAND_L : HAND_R, f, p);
}

void Tracks::bat(const double f, const Bat& bat) {
  Pose p;
  p.bat = bat;
  set(BAT, f, p);
}

void Tracks::pose(const double f, const Pose& p) {
  for (int part = 0; part < PART_COUNT; ++part) set(static_cast<Part>(part), f, p);
}

void Tracks::hold(const Part part, const double f) { set(part, f, at(f)); }

Pose Tracks::at(const double f) const {
  Pose out = m_keys[BODY][0].pose;
  std::vector<double> frames, values;
  auto curve = [&](const Part part, auto&& value_of) {
    const std::vector<Key>& keys = m_keys[part];
    frames.resize(keys.size());
    values.resize(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
      frames[k] = keys[k].frame;
      values[k] = value_of(keys[k].pose);
    }
    return monotone_cubic(frames, values, f);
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
    const Part hp = side == LEFT ? HAND_L : HAND_R;
    Hand& h = out.hand[side];
    h.frame = m_keys[hp][0].pose.hand[side].frame;
    h.pos = curve3(hp, [side](const Pose& p) { return p.hand[side].pos; });
    h.elbow = curve3(hp, [side](const Pose& p) { return p.hand[side].elbow; });
    h.palm = curve3(hp, [side](const Pose& p) { return p.hand[side].palm; });
  }
  // The bat: its place, its turn through aligned quaternions, its hold by steps.
  const std::vector<Key>& bats = m_keys[BAT];
  out.bat.frame = bats[0].pose.bat.frame;
  out.bat.pos = curve3(BAT, [](const Pose& p) { return p.bat.pos; });
  std::vector<Quat> turns(bats.size());
  for (size_t k = 0; k < bats.size(); ++k) {
    turns[k] = bats[k].pose.bat.turn;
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
    *parts[c] = monotone_cubic(frames, values, f);
  }
  out.bat.turn = normalize(q);
  for (size_t k = 0; k < bats.size(); ++k)
    if (bats[k].frame <= f) index = k;
  out.bat.hold = bats[index].pose.bat.hold;
  return out;
}

Capture Tracks::build(const bool with_bat, const SkeletonUse use, const int skeleton_index) const {
  MotionBuilder m(m_frames, use, skeleton_index);
  for (int f = 0; f < m_frames; ++f) m.key(f, at(f));
  return m.build(with_bat);
}

} // namespace mkdata
