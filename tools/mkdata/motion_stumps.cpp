// The stumps' own motions when the ball breaks the wicket: five parts (two
// bails, the middle stump, the two outer stumps) in part-draw units, where a
// part's offset times (0.10724907, 0.11976257, 0.11976257) is its place in
// world units from the stumps' base, z up.  At rest each part sits at its
// pivot, unturned.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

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

std::vector<StumpsFrame> still(const int frames) { return std::vector<StumpsFrame>(frames, rest()); }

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
    c.stumps = [] { return still(40); };
    out->push_back(c);
  }
}

} // namespace mkdata
