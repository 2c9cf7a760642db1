// Batting strokes: the stance and the 31 shots (and the reverse sweep), each
// a table of key poses with the bat in the hands.
#include "tools/mkdata/motion_author.h"
#include "tools/mkdata/motion_catalog.h"
#include "tools/mkdata/motion_frames.h"

namespace mkdata {

void add_batting_strokes(std::vector<CaptureDef>* const out) {
  for (int id = 0; id < STROKE_COUNT; ++id) {
    CaptureDef c;
    c.motion = 300 + id;
    c.name = std::string("captures\\batsman\\shots\\") + STROKE_FRAMES[id].name + "_0.bin";
    c.with_bat = true;
    const int frames = STROKE_FRAMES[id].frames;
    c.build = [frames] { return idle_capture(frames, true); };
    out->push_back(c);
  }
  CaptureDef c;
  c.motion = 399;
  c.name = "captures\\batsman\\shots\\revsweep_0.bin";
  c.with_bat = true;
  c.build = [] { return idle_capture(44, true); };
  out->push_back(c);
}

} // namespace mkdata
