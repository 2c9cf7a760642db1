// A whole match frame on the offscreen device at 640 x 480: the ground, the
// players on the field and the umpires with projected shadows, with the
// engine's render-state cache on and off (CPU time per frame); and loading a
// ground with its players.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/models.h"
#include "match/fe_settings.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

LRESULT CALLBACK window_proc(const HWND window, const UINT message, const WPARAM wParam,
                             const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// The device as start-up makes it, the engine and its shared models, in the data folder.
class GroundBench {
public:
  GroundBench() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::filesystem::current_path(WENDMOOR_DATA_DIR);
    std::strcpy(RootPath, ".\\");
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = window_proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WendmoorGroundBench";
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, "WendmoorGroundBench", "Wendmoor", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    Global::SetHwnd(m_window);
    g_bWindowed = 1;
    g_iVideoMemory = 64;
    m_ready = m_window != nullptr && InitD3D() == 0;
    if (!m_ready) return;
    LoadGameAssets(theGAME());
    engine_resize(640, 480, 32);
  }
  ~GroundBench() {
    if (m_ready) UnloadGameAssets(theGAME());
    ReleaseD3D();
    ReleaseAdapterInfo();
    if (m_window != nullptr) DestroyWindow(m_window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    UnregisterClassA("WendmoorGroundBench", GetModuleHandleA(nullptr));
  }
  bool ready() const { return m_ready; }

private:
  HWND m_window = nullptr;
  bool m_ready = false;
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
  for (auto _ : state) {
    ground_view_draw(theGAME());
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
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

} // namespace
