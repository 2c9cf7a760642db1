// Writes the motion library: the skeleton pack, every capture of the catalog
// (a batsman's bat beside his body capture) and the blend configuration.
#include "app/pack_archive.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/motion_catalog.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace mkdata {
namespace {

std::string host_path(const Context& ctx, std::string game_path) {
  // Game paths use backslashes; ctx.root is joined to the path with no separator added.
  std::replace(game_path.begin(), game_path.end(), '\\', '/');
  return ctx.root + game_path;
}

int write_bytes(const Context& ctx, const std::string& game_path, const std::vector<uint8_t>& bytes) {
  return write_file(host_path(ctx, game_path), bytes.data(), bytes.size());
}

int write_text_pack(const Context& ctx, const char* const pack_name, const std::vector<std::string>& names,
                    const std::vector<std::string>& texts) {
  // Each source points into names and texts, which must outlive pack_build and hold at least as
  // many texts as names.
  std::vector<PackSource> sources;
  for (size_t i = 0; i < names.size(); ++i)
    sources.push_back({names[i].c_str(), reinterpret_cast<const uint8_t*>(texts[i].data()),
                       static_cast<uint32_t>(texts[i].size())});
  std::vector<uint8_t> pack, table;
  if (pack_build(sources.data(), sources.size(), 1, &pack, &table) != 0) {
    std::fprintf(stderr, "mkdata: %s: cannot build the pack\n", pack_name);
    return 1;
  }
  // Only the pack is written; the table built with it is not.
  return write_bytes(ctx, pack_name, pack);
}

// The blend configuration's text: one record of ten tokens per line.
std::string blend_text() {
  std::string text = "; Blends between captures: from, to, mode (0 interpolate, 1 overlap, 2 slow overlap),\n"
                     "; frames, and the turn of the second capture (yaw from, yaw to).\n";
  char line[512];
  for (const BlendDef& b : blend_table()) {
    std::snprintf(line, sizeof line, "Capture %s %s Mode %d Frames %d Yaw %.1f %.1f\n", b.from.c_str(),
                  b.to.c_str(), b.mode, b.frames, b.yaw_from, b.yaw_to);
    text += line;
  }
  return text;
}

} // namespace

// Writes the skeleton pack, then each capture, then the blend configuration, returning 1 at the
// first failure.
MKDATA_WRITER(motions, STAGE_FILES) {
  std::vector<std::string> names, texts;
  for (int i = 0; i < SKELETON_COUNT; ++i) {
    names.push_back(skeleton(i).entry);
    texts.push_back(skeleton_entry_text(skeleton(i)));
  }
  if (write_text_pack(ctx, "models/players/skeletons.dat", names, texts) != 0) return 1;

  for (const CaptureDef& c : motion_catalog()) {
    if (c.stumps) {
      // A stumps capture has only its five-part frames: no body and no bat.
      if (write_bytes(ctx, c.name, encode_five_part(c.stumps())) != 0) return 1;
      continue;
    }
    const Capture cap = c.build();
    if (write_bytes(ctx, c.name, encode_skeletal(cap.body)) != 0) return 1;
    // The bat's frames are written to their own file, only for captures marked with_bat, and are
    // encoded together with the body frames.
    if (c.with_bat && write_bytes(ctx, bat_capture_name(c.name), encode_rigid(cap.bat, cap.body)) != 0)
      return 1;
  }

  // The blend configuration goes into a pack of its own as its one entry.
  if (write_text_pack(ctx, "captures\\mbc.dat", {"mbc\\MBCFG_PC.mbc"}, {blend_text()}) != 0) return 1;
  return 0;
}

} // namespace mkdata
