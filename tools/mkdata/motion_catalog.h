// Every capture of the motion library: its motion index, the file name the
// game knows it by, and the table it is authored from.  The families of
// captures (batting strokes, batsmen's movements, bowlers, fielders, keepers,
// umpires and stumps) each add theirs from their own source file.
#pragma once

#include "tools/mkdata/motion_capture.h"

#include <functional>
#include <string>
#include <vector>

namespace mkdata {

struct CaptureDef {
  int motion;                     // motion index (a batsman's bat plays it + 50 or + 100)
  std::string name;               // the game's name: "captures\\...\\NAME.bin"
  bool with_bat = false;          // a batsman's capture: his bat's capture is NAME with _1 for _0
  bool leaves_ground = false;     // runs, jumps and dives: both feet may be off the ground
  std::function<Capture()> build; // player captures
  std::function<std::vector<StumpsFrame>()> stumps; // stumps captures (five-part)
};

// All captures, by motion index (a file named twice is listed once, at its
// first index).
const std::vector<CaptureDef>& motion_catalog();
// The capture named by a motion index, a game name, or a name's last part
// ("cover_0", "shots\\cover_0", "idle_stand_loop_test"); null when unknown.
const CaptureDef* find_capture(const std::string& name);
// "..._0.bin" becomes "..._1.bin".
std::string bat_capture_name(const std::string& body_name);

// A pair of captures the game plays one after the other, and how the second
// is joined to the first (the blend configuration's record).
struct BlendDef {
  std::string from, to; // capture names as above
  int mode;             // 0 interpolate, 1 overlap, 2 slow overlap
  int frames;           // frames of the join (0: none)
  double yaw_from, yaw_to;
};
const std::vector<BlendDef>& blend_table();

// The families, each in its own source file.
void add_batting_strokes(std::vector<CaptureDef>* out);
void add_batsman_movements(std::vector<CaptureDef>* out);
void add_bowler_captures(std::vector<CaptureDef>* out);
void add_fielder_captures(std::vector<CaptureDef>* out);
void add_keeper_captures(std::vector<CaptureDef>* out);
void add_umpire_captures(std::vector<CaptureDef>* out);
void add_stumps_captures(std::vector<CaptureDef>* out);
void add_blends(std::vector<BlendDef>* out);

} // namespace mkdata
