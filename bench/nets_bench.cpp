// One tick of the practice nets with its frame on the offscreen device at
// 640 x 480, the computer bowling to the computer delivery after delivery:
// the delivery's logic, the camera, the ball and its net, the progress bar,
// the drawing and the posing.  Besides the benchmark's own times it reports
// the whole process's CPU per tick (every thread, the renderer's included,
// from getrusage); run it with LP_NUM_THREADS=1 to keep the renderer on one
// thread.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/internal/match_driver_internal.h"
#include "match/match.h"
#include "match/match_loop.h"
#include "match/match_scene.h"
#include "match/practice.h"
#include "platform/win32_window.h"
#include "sim/sim.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

LRESULT CALLBACK window_proc(const HWND window, const UINT message, const WPARAM wParam,
                             const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

double process_cpu_seconds() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The device as start-up makes it and the nets as the start button sets them up.
class NetsBench {
public:
  NetsBench() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::filesystem::current_path(WENDMOOR_DATA_DIR);
    std::strcpy(RootPath, ".\\");
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = window_proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WendmoorNetsBench";
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, "WendmoorNetsBench", "Wendmoor", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    Global::SetHwnd(m_window);
    g_bWindowed = 1;
    g_iVideoMemory = 64;
    m_ready = m_window != nullptr && InitD3D() == 0;
    if (!m_ready) return;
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
    practice_nets = 1;
    set_all_object_animate_flags(1);
  }
  ~NetsBench() {
    practice_nets = 0;
    g.resume_state = RESUME_FRESH;
    if (m_ready) UnloadGameAssets(theGAME());
    ReleaseD3D();
    ReleaseAdapterInfo();
    if (m_window != nullptr) DestroyWindow(m_window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    UnregisterClassA("WendmoorNetsBench", GetModuleHandleA(nullptr));
  }
  bool ready() const { return m_ready; }

private:
  HWND m_window = nullptr;
  bool m_ready = false;
};

void BM_NetsTickWithItsFrame(benchmark::State& state) {
  NetsBench bench;
  if (!bench.ready()) {
    state.SkipWithError("no device");
    return;
  }
  GameObject* const game = theGAME();
  int64_t deliveries = 0;
  const double cpu_before = process_cpu_seconds();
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
  const double cpu = process_cpu_seconds() - cpu_before;
  const double ticks = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["process CPU ms/tick"] = cpu * 1000.0 / ticks;
  state.counters["deliveries"] = static_cast<double>(deliveries);
}
BENCHMARK(BM_NetsTickWithItsFrame)->Unit(benchmark::kMillisecond)->Iterations(750);

} // namespace
