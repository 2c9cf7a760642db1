// A whole match frame on the offscreen device at 640 x 480: the ground, the
// players on the field and the umpires with projected shadows, with the
// engine's render-state cache on and off (CPU time per frame); loading a
// ground with its players; a graph page over the match and a replayed frame
// of a delivery.  The frames report the whole process's CPU time per frame
// (process_cpu_ms: every thread, the software renderer's included) and the
// renderer's thread count.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "bench/recorded_delivery.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/models.h"
#include "ingame_ui/internal/hud_panels.h"
#include "ingame_ui/internal/overlay.h"
#include "match/fe_settings.h"
#include "match/flow/internal/match_frame.h"
#include "match/flow/match_assets.h"
#include "match/flow/replay.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

namespace {

// The device as start-up makes it, the engine and its shared models, in the data folder.
class GroundBench {
public:
  GroundBench() {
    if (!m_device.Ready()) return;
    LoadGameAssets(theGAME());
    engine_resize(640, 480, 32);
  }
  ~GroundBench() {
    if (m_device.Ready()) UnloadGameAssets(theGAME());
  }
  bool ready() const { return m_device.Ready(); }

private:
  BenchDevice m_device{"WendmoorGroundBench", true};
};

void BM_MatchFrame(benchmark::State& state) {
  GroundBench bench;
  if (!bench.ready()) {
    state.SkipWithError("no device");
    return;
  }
  FE_SETTINGS.shadows = 2;
  if (ground_view_load(theGAME(), 0, 10) != 0) {
    state.SkipWithError("no ground");
    FE_SETTINGS.shadows = 0;
    return;
  }
  ground_view_set(theGAME(), "bowler");
  engine_state_cache_enable(state.range(0) != 0);
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  const ProcessCpu cpu;
  for (auto _ : state) {
    ground_view_draw(theGAME());
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  cpu.Report(state);
  engine_state_cache_enable(true);
  FE_SETTINGS.shadows = 0;
}
BENCHMARK(BM_MatchFrame)->Arg(1)->Arg(0)->ArgName("cache")->Unit(benchmark::kMillisecond);

void BM_LoadGroundWithPlayers(benchmark::State& state) {
  GroundBench bench;
  if (!bench.ready()) {
    state.SkipWithError("no device");
    return;
  }
  // Each pass a fresh ground, and the players' meshes read again.
  int ground = 0;
  for (auto _ : state) {
    for (const int object : {3, 5, 6, 15, 24}) engine_free_player_model(theGAME(), object);
    ground_view_load(theGAME(), ground, 10);
    ground = (ground + 1) % 22;
  }
}
BENCHMARK(BM_LoadGroundWithPlayers)->Unit(benchmark::kMillisecond);

// Two 50-over innings of graph data: runs and wickets over by over, and a
// batsman's shots all round the ground.
void fill_graph_data() {
  g.team1 = 0;
  g.team2 = 2;
  g.bat_first = 0;
  g.tmnt_overs = 50;
  g.game_inning = 1;
  g.game_overs[1] = 50;
  init_match_graph_data();
  for (int slot = 0; slot < 2; ++slot)
    for (int over = 0; over < 50; ++over) {
      g.over_runs[slot][0][over] = static_cast<uint16_t>((over * 7 + slot * 3) % 13);
      g.over_wickets[slot][0][over] = over % 9 == 0 ? 1 : 0;
    }
  WagonWheelBlock& chart = g.wagon_wheel[0][0][0];
  chart.count = 120;
  for (uint32_t i = 0; i < chart.count; ++i)
    chart.point[i] = {static_cast<int8_t>(static_cast<int>(i * 37 % 200) - 100),
                      static_cast<int8_t>(static_cast<int>(i * 53 % 200) - 100)};
}

void BM_GraphPageFrame(benchmark::State& state) {
  GroundBench bench;
  if (!bench.ready()) {
    state.SkipWithError("no device");
    return;
  }
  const GameState kept = g;
  fill_graph_data();
  HudOverlay* const hud = &theGAME()->hud;
  hud->graph_team = 0;
  hud->graph_both_teams = 1;
  hud->graph_player = 0;
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  const int page = static_cast<int>(state.range(0));
  const ProcessCpu cpu;
  for (auto _ : state) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    SetOverlayRenderStates();
    DrawGraphPage(page);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  cpu.Report(state);
  g = kept;
}
BENCHMARK(BM_GraphPageFrame)->DenseRange(2, 6)->ArgName("page")->Unit(benchmark::kMillisecond);

void BM_ReplayFrame(benchmark::State& state) {
  GroundBench bench;
  if (!bench.ready()) {
    state.SkipWithError("no device");
    return;
  }
  GameObject* const game = theGAME();
  if (ground_view_load(game, 0, 10) != 0) {
    state.SkipWithError("no ground");
    return;
  }
  ground_view_set(game, "bowler");
  set_all_object_animate_flags(1);
  create_field_marker_buffers(game);
  // A few ticks of the ground recorded as a delivery is, then played back over and over.
  replay_headless = 0;
  game->replay = ReplayControl{};
  reset_replay(game);
  record_and_start_replay(game, 12);
  const ReplayControl& r = game->replay;
  const ProcessCpu cpu;
  for (auto _ : state) {
    render_replay_frame(game);
    replay_advance(game);
    if (r.position >= static_cast<float>(r.last_frame)) replay_again(game);
  }
  cpu.Report(state);
  stop_replay(game);
  release_field_marker_buffers(game);
  set_all_object_animate_flags(0);
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMillisecond);

} // namespace
