// Bowlers: the four deliveries, follow-throughs, appeals, celebrations and moves at the stumps.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

namespace mkdata {
namespace {

struct Row {
  int motion;
  const char* name;   // below captures\bowler\, without .bin
  Capture (*build)(); // null: not authored yet, an idle stand
  bool leaves_ground;
};

const Row kRows[] = {
    {100, "appeal_fast_edge_out", nullptr, false},
    {101, "appeal_fast_lbw_not_out", nullptr, false},
    {102, "appeal_fast_lbw_out", nullptr, false},
    {103, "appeal_not_out_spinner", nullptr, false},
    {104, "appeal_out_spinner", nullptr, false},
    {105, "celebrate_spinner", nullptr, false},
    {106, "fast_bowler_delivery", nullptr, false},
    {107, "fast_celebrate_1", nullptr, false},
    {108, "fast_celebrate_2", nullptr, false},
    {109, "fast_near_miss_2", nullptr, false},
    {110, "fast_near_miss_3", nullptr, false},
    {111, "fast_bowler_follow_through", nullptr, false},
    {112, "get_in_position_at_stumps", nullptr, false},
    {113, "jog_to_stand", nullptr, false},
    {114, "leg_spin_australian", nullptr, false},
    {115, "fast_near_miss_1", nullptr, false},
    {116, "off_spin_england", nullptr, false},
    {117, "poised_into_stand", nullptr, false},
    {118, "spinner_walk_and_catch", nullptr, false},
    {119, "swing_bowler", nullptr, false},
    {120, "swing_follow_through", nullptr, false},
    {121, "turn_180", nullptr, false},
    {122, "turn_back", nullptr, false},
    {123, "turn_to_run", nullptr, false},
    {124, "walk_into_stand", nullptr, false},
    {125, "walk_loop", nullptr, false},
    {126, "walk_start", nullptr, false},
    {127, "turn_for_stumps1", nullptr, false},
    {128, "position_fielder", nullptr, false},
};

} // namespace

void add_bowler_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    // The walk loop is the fielders'.
    c.name = std::string(r.motion == 125 ? "captures\\fielder\\" : "captures\\bowler\\") + r.name + ".bin";
    c.with_bat = false;
    c.leaves_ground = r.leaves_ground;
    const int frames = listed_frames(r.motion, 60);
    if (r.build)
      c.build = r.build;
    else
      c.build = [frames] { return idle_capture(frames, false, 0); };
    out->push_back(c);
  }
}

} // namespace mkdata
