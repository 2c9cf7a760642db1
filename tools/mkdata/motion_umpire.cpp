// Umpires: standing, ducking and stepping aside, walking to the side of the
// crease, repairing the wicket and the signals.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"

namespace mkdata {
namespace {

struct Row {
  int motion;
  const char* name;   // below captures\umpire\, without .bin
  Capture (*build)(); // null: not authored yet, an idle stand
};

const Row kRows[] = {
    {650, "idle_stand_loop_test", nullptr},
    {651, "duck_to_avoid_ball", nullptr},
    {652, "move_to_side_of_crease", nullptr},
    {653, "toss_pebble", nullptr},
    {654, "sidestep_ball", nullptr},
    {655, "repair_wicket", nullptr},
    {656, "signals\\out1", nullptr},
    {657, "signals\\out2", nullptr},
    {658, "signals\\wide", nullptr},
    {659, "signals\\wide2", nullptr},
    {660, "signals\\no_ball", nullptr},
    {661, "signals\\third_umpire", nullptr},
    {662, "signals\\four", nullptr},
    {663, "signals\\six", nullptr},
    {664, "signals\\byes", nullptr},
    {665, "signals\\leg_byes", nullptr},
    {666, "signals\\not_out_shake_head", nullptr},
};

} // namespace

void add_umpire_captures(std::vector<CaptureDef>* const out) {
  for (const Row& r : kRows) {
    CaptureDef c;
    c.motion = r.motion;
    c.name = std::string("captures\\umpire\\") + r.name + ".bin";
    const int frames = listed_frames(r.motion, 60);
    if (r.build)
      c.build = r.build;
    else
      c.build = [frames] { return idle_capture(frames, false, 1); };
    out->push_back(c);
  }
}

} // namespace mkdata
