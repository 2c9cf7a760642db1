// The stumps' own motions when the ball breaks the wicket: five parts (two
// bails, the middle stump, the two outer stumps) in part-draw units, where a
// part's offset times (0.10724907, 0.11976257, 0.11976257) is its place in
// world units from the stumps' base, z up.  At rest each part sits at its
// pivot, unturned.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

#include <algorithm>

namespace mkdata {
namespace {

// The parts' pivots, world units, and the part-draw scale.
const Vec3 kPivot[STUMP_PARTS] = {
    {-0.618, 0, 8.575}, {0.582, 0, 8.575}, {0, 0, 0}, {-1.154, 0, 0}, {1.154, 0, 0}};
const Vec3 kDrawScale{0.10724907, 0.11976257, 0.11976257};

StumpsFrame rest() {
  StumpsFrame f;
  for (int k = 0; k < STUMP_PARTS; ++k)
    f.pos[k] = {kPivot[k].x / kDrawScale.x, kPivot[k].y / kDrawScale.y, kPivot[k].z / kDrawScale.z};
  return f;
}

// Part offsets are in part-draw units; these turn world units into them.
Vec3 draw_units(const Vec3 world) {
  return {world.x / kDrawScale.x, world.y / kDrawScale.y, world.z / kDrawScale.z};
}

// How the wicket breaks: which stump is struck (0 the one at -x, 1 the
// middle, 2 at +x, as seen from the bowler's end after the game turns the
// striker's stumps round), and how hard.  The ball comes along +y.
enum Break { SLIGHT, KNOCKED, WHEEL, PINNED, SPLAYED };

std::vector<StumpsFrame> broken(const Break kind, const int stump) {
  const int frames = kind == SLIGHT ? 40 : 60;
  const int struck = stump == 1 ? 2 : (stump == 0 ? 4 : 3); // part of the struck stump
  std::vector<StumpsFrame> out;
  for (int f = 0; f < frames; ++f) {
    StumpsFrame s = rest();
    // Frame 0 is the wicket standing; the game holds it there until the ball arrives.
    const double t = f;
    auto ease = [](const double x) { return x <= 0 ? 0 : (x >= 1 ? 1 : 1 - (1 - x) * (1 - x)); };
    // The bails fly off backwards and fall to the ground.
    for (int b = 0; b < 2; ++b) {
      const double speed = kind == SLIGHT ? 0.5 : 1.4 + 0.3 * b;
      const double up = (kind == SLIGHT ? 0.8 : 2.2) + 0.4 * b;
      const double along = std::min(t, 14.0) * speed * (kind == SLIGHT ? 0.6 : 1.0);
      double height = kPivot[b].z + up * t - 0.25 * t * t;
      const double floor = 0.3;
      if (height < floor) height = floor;
      const double sideways =
          (b == 0 ? -1 : 1) * 0.15 * std::min(t, 14.0) + (stump - 1) * 0.1 * std::min(t, 14.0);
      s.pos[b] = draw_units({kPivot[b].x + sideways, kPivot[b].y + along, t > 0 ? height : kPivot[b].z});
      s.rot[b] = rot_x(std::min(t, 16.0) * (b ? 35 : -28)) * rot_z(std::min(t, 16.0) * (b ? 12 : -9));
    }
    // The struck stump: tilted back, knocked out, cartwheeling, pushed back
    // or splayed with its neighbours.
    const double k = ease(t / 8);
    switch (kind) {
    case SLIGHT:
      s.rot[struck] = rot_x(-8 * k);
      break;
    case PINNED:
      s.rot[struck] = rot_x(-32 * k);
      s.pos[struck] = draw_units(kPivot[struck] + Vec3{0, 1.5 * k, 0});
      break;
    case KNOCKED:
    case WHEEL: {
      // Out of the ground and away, turning, down flat.
      const double fly = std::min(t, 12.0);
      // Over and over for a wheel, ending flat three quarters round; the
      // stump's top never below the ground.
      const double turn = kind == WHEEL ? std::min(t, 13.5) * 20 : std::min(90.0, t * 12);
      const double top = 8.6 * std::cos(deg(turn));
      const double lift = std::max({0.4, 2.5 * fly - 0.22 * fly * fly, 0.4 - top});
      s.pos[struck] = draw_units(kPivot[struck] + Vec3{0, 1.1 * fly, t > 0 ? lift : 0.0});
      s.rot[struck] = rot_x(-turn);
      break;
    }
    case SPLAYED:
      for (int p = 2; p < STUMP_PARTS; ++p) {
        const double lean = p == 2 ? -30 : (p == 3 ? -22 : -22);
        const double out = p == 3 ? -18 : (p == 4 ? 18 : 0);
        s.rot[p] = rot_x(lean * k) * rot_y(out * k);
      }
      break;
    }
    out.push_back(s);
  }
  return out;
}

struct Row {
  int motion;
  const char* name;
};

const Row kRows[] = {
    {700, "slightly_out_of_position_left"},
    {701, "slightly_out_of_position_middle"},
    {702, "slightly_out_of_position_right"},
    {703, "knocked_out_left"},
    {704, "knocked_out_middle"},
    {705, "knocked_out_right"},
    {706, "wheel_left"},
    {707, "wheel_middle"},
    {708, "wheel_right"},
    {709, "pinned_back_left"},
    {710, "pinned_back_middle"},
    {711, "pinned_back_right"},
    {712, "splayed_left"},
    {713, "splayed_right"},
    {714, "splayed_right"},
};

} // namespace

void add_stumps_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\stumps\\") + r.name + ".bin";
    const int index = r.motion - 700;
    const Break kind = static_cast<Break>(index / 3);
    const int stump = r.motion == 713 || r.motion == 714 ? 2 : (r.motion == 712 ? 0 : index % 3);
    c.stumps = [kind, stump] { return broken(kind, stump); };
    out->push_back(c);
  }
}

} // namespace mkdata
