// One front-end frame of the player editor, the busiest of the squad pages:
// the page with its name box, figures and ratings, and the 3D batsman the
// menu manager draws over it, animating on a clock that moves 20 ms a frame.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/pack_archive.h"
#include "app/services.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "engine/engine.h"
#include "frontend/frontend.h"
#include "frontend/screens/squads.h"
#include "frontend/texture_manager.h"
#include "match/flow/match_assets.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/d3d8.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

namespace {

long s_now = 0; // ms
long bench_clock() { return s_now; }

void BM_PlayerEditorFrame(benchmark::State& state) {
  const BenchDevice device("WendmoorPageBench", true);
  IDirect3DDevice8* const dev = device.Ready() ? *Global::GetDevicePtr() : nullptr;
  if (dev == nullptr) {
    state.SkipWithError("no offscreen device");
    return;
  }
  g_FEArchive.Open("data\\feg.dat", "rb", 1, 1, "data\\fe.tbl");
  for (int team = 0; team < TEAM_COUNT; ++team) load_team_file(team);
  LoadGameAssets(theGAME());
  engine_timer_create(bench_clock);
  CMenuManager* const manager = MenuMgr();
  manager->Init();
  manager->LoadScreens(); // loads the viewer too, the engine being up
  manager->SetMouseEnabled(0);
  manager->SetPlayerViewer(1);
  g_editorTeam = 7;
  g_squadsPlayer = 3;
  const auto draw = [&](const int x, const int y) {
    s_now += 20;
    manager->SetFrameTime(0.02f);
    manager->SetPointer(x, y);
    manager->HandleInput(x, y, 0);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->BeginScene();
    manager->Draw();
    dev->EndScene();
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    GetTextureManager()->Purge();
  };
  manager->GoToScreen("PLAYEREDITOR", 0);
  for (int i = 0; i < 400 && manager->IsTransitionRunning(); ++i) draw(0, 0);
  for (int i = 0; i < 10; ++i) draw(0, 0); // pictures and kit loaded before timing
  int frame = 0;
  const ProcessCpu cpu;
  for (auto _ : state) {
    // The pointer wanders over the OK and CANCEL buttons and the figures.
    draw(40 + (frame * 7) % 560, 100 + (frame * 3) % 360);
    ++frame;
  }
  cpu.Report(state);
  manager->GoToScreen("MAINMENU", 0);
  for (int i = 0; i < 400 && manager->IsTransitionRunning(); ++i) draw(0, 0);
  manager->ReleaseResources();
  UnloadGameAssets(theGAME());
}
BENCHMARK(BM_PlayerEditorFrame)->Unit(benchmark::kMicrosecond);

} // namespace
