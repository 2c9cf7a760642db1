/*
 * Builds the motion catalogue once from the family adders, sorted by motion index with each file
 * name kept once, and finds captures by index, full name or name ending; the blend table is
 * likewise built once on first call.
 */
#include "tools/mkdata/motion_catalog.h"

#include <algorithm>

namespace mkdata {

const std::vector<CaptureDef>& motion_catalog() {
  static const std::vector<CaptureDef> catalog = [] {
    std::vector<CaptureDef> all;
    add_batting_strokes(&all);
    add_batsman_movements(&all);
    add_bowler_captures(&all);
    add_fielder_captures(&all);
    add_keeper_captures(&all);
    add_umpire_captures(&all);
    add_stumps_captures(&all);
    // A stable sort keeps the adders' order among equal indices, so when a name repeats, the copy
    // kept is the one at the lowest index.
    std::stable_sort(all.begin(), all.end(),
                     [](const CaptureDef& a, const CaptureDef& b) { return a.motion < b.motion; });
    std::vector<CaptureDef> unique;
    for (CaptureDef& c : all) {
      const bool seen =
          std::any_of(unique.begin(), unique.end(), [&](const CaptureDef& u) { return u.name == c.name; });
      if (!seen) unique.push_back(std::move(c));
    }
    return unique;
  }();
  return catalog;
}

const CaptureDef* find_capture(const std::string& name) {
  const std::vector<CaptureDef>& all = motion_catalog();
  // A name made only of digits is looked up by index alone and never by name.
  if (!name.empty() &&
      std::all_of(name.begin(), name.end(), [](const char c) { return c >= '0' && c <= '9'; })) {
    const int motion = std::stoi(name);
    for (const CaptureDef& c : all)
      if (c.motion == motion) return &c;
    return nullptr;
  }
  for (const CaptureDef& c : all)
    if (c.name == name) return &c;
  // The end of the name, with or without ".bin".
  for (const CaptureDef& c : all) {
    for (const std::string& tail : {name + ".bin", name}) {
      // The tail must follow a backslash, so "cover_0" matches "shots\\cover_0.bin" but not
      // "shots\\xcover_0.bin".
      if (c.name.size() > tail.size() &&
          c.name.compare(c.name.size() - tail.size(), tail.size(), tail) == 0 &&
          c.name[c.name.size() - tail.size() - 1] == '\\')
        return &c;
    }
  }
  return nullptr;
}

std::string bat_capture_name(const std::string& body_name) {
  std::string name = body_name;
  const size_t at = name.rfind("_0.bin");
  // Only a name ending exactly in "_0.bin" changes; any other name comes back unchanged.
  if (at != std::string::npos && at + 6 == name.size()) name[at + 1] = '1';
  return name;
}

const std::vector<BlendDef>& blend_table() {
  static const std::vector<BlendDef> table = [] {
    std::vector<BlendDef> all;
    add_blends(&all);
    return all;
  }();
  return table;
}

} // namespace mkdata
