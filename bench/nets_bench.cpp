// One tick of the practice nets with its frame on the offscreen device at
// 640 x 480, the computer bowling to the computer delivery after delivery:
// the delivery's logic, the camera, the ball and its net, the progress bar,
// the drawing and the posing.  Besides the benchmark's own times it reports
// the whole process's CPU per tick (process_cpu_ms: every thread, the
// renderer's included) and the renderer's thread count.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "engine/engine.h"
#include "match/fe_settings.h"
#include "match/flow/internal/match_driver_internal.h"
#include "match/flow/match_assets.h"
#include "match/flow/match_loop.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "platform/win32_window.h"
#include "sim/sim.h"

#include <benchmark/benchmark.h>

namespace {

// The device as start-up makes it and the nets as the start button sets them up.
class NetsBench {
public:
  NetsBench() {
    if (!m_device.Ready()) return;
    GameObject* const game = theGAME();
    LoadGameAssets(game);
    LoadConfigs();
    FE_SETTINGS.reswidth = 640;
    FE_SETTINGS.resheight = 480;
    FE_SETTINGS.resdepth = 32;
    // The computer on both sides: the deliveries follow one another unattended.
    game->side_controllers = {-1, -1};
    play_mode = PLAY_HUMAN;
    g.resume_state = RESUME_NETS;
    build_match_world();
    setup_practice(game);
    setup_timing_zones();
    build_shot_tables();
    theGAME()->flow.nets = 1;
    set_all_object_animate_flags(1);
  }
  ~NetsBench() {
    theGAME()->flow.nets = 0;
    g.resume_state = RESUME_FRESH;
    if (m_device.Ready()) UnloadGameAssets(theGAME());
  }
  bool ready() const { return m_device.Ready(); }

private:
  BenchDevice m_device{"WendmoorNetsBench", true};
};

void BM_NetsTickWithItsFrame(benchmark::State& state) {
  NetsBench bench;
  if (!bench.ready()) {
    state.SkipWithError("no device");
    return;
  }
  GameObject* const game = theGAME();
  int64_t deliveries = 0;
  const ProcessCpu cpu;
  for (auto _ : state) {
    practice_tick(game, 1);
    UpdateCamera(game);
    update_ball_object(game, 40);
    practice_progress_update(game);
    render_practice_frame(game);
    pose_practice_objects(game);
    if (practice_state.bowl_back_counter >= BOWL_BACK_READY) {
      practice_next_ball(game);
      ++deliveries;
    }
  }
  cpu.Report(state);
  state.counters["deliveries"] = static_cast<double>(deliveries);
}
BENCHMARK(BM_NetsTickWithItsFrame)->Unit(benchmark::kMillisecond)->Iterations(750);

} // namespace
