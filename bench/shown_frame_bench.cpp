// The shown match's frame as the match draws it each tick, at 640 x 480: the
// video screen's live picture into its own target, the sky, ground and
// stadium, the field markers, the players sorted by distance with their
// shadows, the HUD, and the present.  Each iteration is one frame; the
// counters give the whole process's CPU per frame (every thread, the software
// renderer's included) and the peak resident memory.  The split by pass comes
// from leaving one pass out: `pass` 0 draws everything, 1 leaves out the video
// screen's picture, 2 draws blob shadows in place of projected ones, 3 no
// shadows, 4 no sky or horizon, 5 no stadium, 6 none of the players, umpires
// and stumps (nor their shadows), 7 none of the world: the clear, the HUD and
// the present alone; a pass costs the whole frame less the frame without it.
// BM_ShownMatchFrame samples textures with the point filter of a game object
// no settings were loaded into; BM_ShownMatchFrameBilinear with the settings'
// default bilinear filter, which costs the software renderer more.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/objects.h"
#include "engine/textures.h"
#include "match/fe_settings.h"
#include "match/flow/internal/match_frame.h"
#include "match/flow/match_assets.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace {

constexpr int kVideoTargetSize = 128;  // pixels, as the match makes it when the screen has no picture
constexpr int kShadowTargetSize = 128; // pixels, as the match makes it

// A match's world on the device as start-up makes it: ground 0, both sides
// and the umpires, its targets made as the match makes them.
class ShownMatch {
public:
  explicit ShownMatch(const int shadows) {
    if (!m_device.Ready()) return;
    LoadGameAssets(theGAME());
    engine_resize(640, 480, 32);
    GameObject* const game = theGAME();
    FE_SETTINGS.shadows = static_cast<uint8_t>(shadows);
    g.tmnt_overs = 50;
    if (ground_view_load(game, 0, 10) != 0) return;
    ground_view_set(game, "bowler");
    set_all_object_animate_flags(1);
    create_field_marker_buffers(game);
    if (texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, 0, 0) != 0)
      texture_create_render_target(TEXTURE_SLOT_VIDEO_SCREEN, kVideoTargetSize, kVideoTargetSize);
    if (shadows == 2)
      texture_create_render_target(TEXTURE_SLOT_SHADOW_TARGET, kShadowTargetSize, kShadowTargetSize);
    m_ready = true;
  }
  ~ShownMatch() {
    GameObject* const game = theGAME();
    if (m_ready) {
      release_field_marker_buffers(game);
      set_all_object_animate_flags(0);
    }
    if (m_device.Ready()) UnloadGameAssets(game);
    FE_SETTINGS.shadows = 0;
    game->display.video_screens = 0;
  }
  bool Ready() const { return m_ready; }

private:
  BenchDevice m_device{"WendmoorShownMatchBench", true};
  bool m_ready = false; // the ground and its targets were made
};

enum ShownPass {
  PASS_ALL = 0,
  PASS_NO_VIDEO_PICTURE,
  PASS_BLOB_SHADOWS,
  PASS_NO_SHADOWS,
  PASS_NO_SKY,
  PASS_NO_STADIUM,
  PASS_NO_PLAYERS,
  PASS_NO_WORLD
};

// The objects a pass leaves out, by their draw flags.
void leave_out(const ShownPass pass) {
  const auto hide = [](const std::initializer_list<int> objects) {
    for (const int object : objects) set_object_animate_flag(object, 0);
  };
  const auto hide_players = [] {
    for (int object = INDEX_BATSMAN_1; object <= INDEX_STUMPS_FAR; ++object)
      set_object_animate_flag(object, 0);
    for (const int object : {INDEX_BAT_1, INDEX_BAT_2, INDEX_UMPIRE_1, INDEX_UMPIRE_2})
      set_object_animate_flag(object, 0);
  };
  if (pass == PASS_NO_SKY) hide({INDEX_SKY, INDEX_HORIZON});
  if (pass == PASS_NO_STADIUM) hide({INDEX_STADIUM});
  if (pass == PASS_NO_PLAYERS) hide_players();
  if (pass == PASS_NO_WORLD) {
    for (int object = 0; object < ENGINE_OBJECT_COUNT; ++object) set_object_animate_flag(object, 0);
    g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED); // no circle markers either
  }
}

// Frames of one pass with the textures filtered as `filter_mode` says (0
// point, 1 bilinear: the settings' default).
void shown_frames(benchmark::State& state, const ShownPass pass, const int filter_mode) {
  const int shadows = pass == PASS_NO_SHADOWS ? 0 : pass == PASS_BLOB_SHADOWS ? 1 : 2;
  ShownMatch match(shadows);
  if (!match.Ready()) {
    state.SkipWithError("no device or no ground");
    return;
  }
  GameObject* const game = theGAME();
  game->display.video_screens = pass == PASS_NO_VIDEO_PICTURE || pass == PASS_NO_WORLD ? 0 : 1;
  const int32_t kept_filter = game->display.filter_mode;
  game->display.filter_mode = filter_mode;
  leave_out(pass);
  render_match_frame(game); // the first frame makes what the driver makes lazily
  const ProcessCpu cpu;
  for (auto _ : state) render_match_frame(game);
  cpu.Report(state);
  state.counters["peak_rss_mb"] = peak_rss_mb();
  game->display.filter_mode = kept_filter;
}

void BM_ShownMatchFrame(benchmark::State& state) {
  shown_frames(state, static_cast<ShownPass>(state.range(0)), 0);
}
BENCHMARK(BM_ShownMatchFrame)
    ->DenseRange(PASS_ALL, PASS_NO_WORLD)
    ->ArgName("pass")
    ->Unit(benchmark::kMillisecond);

// The frame as the settings' defaults draw it: bilinear filtering, and blob
// shadows (pass 2) as well as projected ones (pass 0).
void BM_ShownMatchFrameBilinear(benchmark::State& state) {
  shown_frames(state, static_cast<ShownPass>(state.range(0)), 1);
}
BENCHMARK(BM_ShownMatchFrameBilinear)
    ->Arg(PASS_ALL)
    ->Arg(PASS_BLOB_SHADOWS)
    ->ArgName("pass")
    ->Unit(benchmark::kMillisecond);

} // namespace
