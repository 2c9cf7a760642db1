// One front-end frame with a full page on the offscreen device: input
// routing, the z sort, every element drawn, the background, message bar,
// cursor and a running fade, and the texture cache aged.
#include "app/global.h"
#include "app/pack_archive.h"
#include "bench/process_cpu.h"
#include "frontend/fe_actions.h"
#include "frontend/fe_element.h"
#include "frontend/fe_number.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fe_text_entry.h"
#include "frontend/fonts.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/d3d8.h"
#include "platform/win32.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Hands every message to the default handler; the class registered below needs a window procedure,
// and the benchmarks never act on the window's messages.
LRESULT CALLBACK bench_window_proc(const HWND window, const UINT message, const WPARAM wParam,
                                   const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// An offscreen 640 x 480 window and a windowed device over it.
IDirect3DDevice8* open_device(IDirect3D8*& d3d) {
  // The 0 keeps any driver already set in the environment, so a run can still choose its own; both
  // are set before the window and device are made.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  WNDCLASSA windowClass = {};
  windowClass.style = CS_CLASSDC;
  windowClass.lpfnWndProc = bench_window_proc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "WendmoorFrontEndBench";
  // open_device runs once for each benchmark below, so success is judged by the window and device
  // made next, not by this call's result.
  RegisterClassA(&windowClass);
  const HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Wendmoor", WS_POPUP | WS_VISIBLE, 0, 0,
                                      640, 480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // Without a window no Direct3D object is made, and a null device tells the caller to skip its
  // benchmark.
  d3d = window != nullptr ? Direct3DCreate8(D3D_SDK_VERSION) : nullptr;
  if (d3d == nullptr) return nullptr;
  // The back buffer matches the 640 x 480 window, and the discard swap effect leaves the buffer
  // undefined after Present, which is harmless because every frame clears it first.
  D3DPRESENT_PARAMETERS params = {};
  params.BackBufferWidth = 640;
  params.BackBufferHeight = 480;
  params.BackBufferFormat = D3DFMT_X8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.Windowed = TRUE;
  params.EnableAutoDepthStencil = TRUE;
  params.AutoDepthStencilFormat = D3DFMT_D16;
  IDirect3DDevice8* device = nullptr;
  if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                               D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device)))
    return nullptr;
  return device;
}

// Fills a page to its limits: every button, sprite, text, number and block.
void fill_page(CMenuScreen* const page) {
  // Asks for the maximum of every element kind, and each loop below adds exactly that many, so the
  // page is full to its limits.
  page->BeginInit(FE_MAX_BUTTONS, FE_MAX_TEXTS, FE_MAX_SPRITES, FE_MAX_NUMBERS, FE_MAX_TEXT_BLOCKS,
                  FE_MAX_TEXT_ENTRIES);
  RECT rect;
  for (int i = 0; i < FE_MAX_SPRITES; ++i) {
    // Sprites sit seven to a row, 90 px apart: sprite 9 goes to (180, 90).
    SetRect(rect, (i % 7) * 90, (i / 7) * 90, 64, 64);
    page->AddSprite(i % 2 ? "feg\\frm1.tga" : "feg\\cn_bg.tga", &rect, 256, 0, SPRITE_STILL, 0, 0, i % 3,
                    nullptr);
  }
  for (int i = 0; i < FE_MAX_BUTTONS; ++i) {
    // Even buttons are pictures, odd ones cycle texts; four to a row, 140 px across and 50 down,
    // so button 5 goes to (180, 90).
    const bool picture = i % 2 == 0;
    page->AddMenuItem(picture ? "feg\\quit_y.tga" : "", picture ? "" : "Easy|*Normal|Hard|",
                      40 + (i % 4) * 140, 40 + (i / 4) * 50, 100, 24,
                      picture ? ITEM_PICTURE : ITEM_CYCLE_ARROWS, 0, 0, 0, 0, FONT_DEFAULT, 2,
                      "DefaultFunction", 0, 0, 4, 0, 0, nullptr);
  }
  char text[32];
  for (int i = 0; i < FE_MAX_TEXTS; ++i) {
    // Six texts to a row from y 300, 16 px apart: text 13 goes to (100, 332).
    SetRect(rect, (i % 6) * 100, 300 + (i / 6) * 16, 100, 14);
    std::snprintf(text, sizeof(text), "Player %d", i);
    page->AddText(&rect, text, i % 2 ? FONT_14 : FONT_DEFAULT, 1, 5);
  }
  for (int i = 0; i < FE_MAX_TEXT_BLOCKS; ++i) {
    SetRect(rect, (i % 6) * 100, 20 + (i / 6) * 16, 100, 14);
    page->AddText(&rect, "Sri Lanka 245 for 6", FONT_11B, 2, 300);
  }
  for (int i = 0; i < FE_MAX_NUMBERS; ++i) {
    // Fifteen numbers to a row, 40 px wide: number 16 goes to (40, 214) and shows 112.
    SetRect(rect, (i % 15) * 40, 200 + (i / 15) * 14, 40, 14);
    page->AddNumber(&rect, i * 7, FONT_DEFAULT, 7, 6);
  }
  for (int i = 0; i < FE_MAX_TEXT_ENTRIES; ++i) {
    SetRect(rect, 20 + i * 120, 440, 110, 12);
    page->AddTextEntry(rect, 15, FONT_14, 0, 0, 1, 4, 0, 0, 0, 0, 0, 224);
  }
  // Built once every element is in, so the draw list the frames use covers all of them.
  page->BuildDrawList();
}

void BM_FrontEndFrame(benchmark::State& state) {
  // The pack, table and screen files are named relative to the data folder.
  std::filesystem::current_path(WENDMOOR_DATA_DIR);
  g_FEArchive.Open("data\\feg.dat", "rb", 1, 1, "data\\fe.tbl");
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* const dev = open_device(d3d);
  if (dev == nullptr) {
    state.SkipWithError("no offscreen device");
    return;
  }
  *Global::GetDevicePtr() = dev;
  // The pointer and button presses come only from SetPointer and HandleInput below, so the mouse
  // is switched off; the frame-rate display is on so its drawing counts in each frame.
  CMenuManager* const manager = MenuMgr();
  manager->Init();
  manager->LoadScreens();
  manager->SetMouseEnabled(0);
  manager->SetFadeStep(1);
  manager->SetShowFrameRate(1);
  CMenuScreen* const page = manager->GetActiveScreen();
  // The active screen after LoadScreens is the page that gets filled and then drawn each frame.
  fill_page(page);
  int frame = 0;
  // Made after all setup and reported before release, so the figure brackets only the timed loop.
  const ProcessCpu cpu;
  for (auto _ : state) {
    // The pointer sweeps x from 100 to 499 over 400 frames and y in steps of 3 from 60: frame 150
    // puts it at (250, 210).
    const int x = 100 + frame % 400;
    const int y = 60 + (frame * 3) % 300;
    manager->SetFrameTime(0.016f);
    manager->SetPointer(x, y);
    // A select press arrives on frame 0 and every 30th frame after it.
    manager->HandleInput(x, y, frame % 30 == 0 ? FE_BUTTON_SELECT : 0);
    if (frame % 200 == 0) manager->FadeOut(); // keep the fade quad drawing
    // Each frame starts from the same clear colour, blend and lighting states, set before
    // BeginScene whatever the previous Draw left.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->BeginScene();
    manager->Draw();
    dev->EndScene();
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    GetTextureManager()->Purge();
    ++frame;
  }
  cpu.Report(state);
  // Manager resources go before the device, and the global pointer is cleared before Release so
  // nothing reaches a released device.
  manager->ReleaseResources();
  *Global::GetDevicePtr() = nullptr;
  dev->Release();
  d3d->Release();
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One frame of a page of the main road as the frame loop runs it, the pointer
// sweeping the page; the summary and scorecard show a played fixture's cards.
void BM_PageFrame(benchmark::State& state, const char* const page_name) {
  std::filesystem::current_path(WENDMOOR_DATA_DIR);
  g_FEArchive.Open("data\\feg.dat", "rb", 1, 1, "data\\fe.tbl");
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* const dev = open_device(d3d);
  if (dev == nullptr) {
    state.SkipWithError("no offscreen device");
    return;
  }
  *Global::GetDevicePtr() = dev;
  CMenuManager* const manager = MenuMgr();
  manager->Init();
  manager->LoadScreens();
  manager->SetMouseEnabled(0);
  // Sides, match and ground are set before any page opens, since the pages read them from g.
  g.team1 = 0;
  g.team2 = 2;
  g.match = 1;
  g.ground = 6;
  int frame = 0;
  const auto draw = [&](const int x, const int y) {
    manager->SetFrameTime(0.016f);
    manager->SetPointer(x, y);
    manager->HandleInput(x, y, 0);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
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
  manager->GoToScreen(page_name, 0);
  // Draws until the transition ends, capped at 400 frames so a page that never settles still
  // reaches timing.
  for (int i = 0; i < 400 && manager->IsTransitionRunning(); ++i) draw(0, 0);
  for (int i = 0; i < 10; ++i) draw(0, 0); // the page's pictures are loaded before timing
  const ProcessCpu cpu;
  for (auto _ : state) {
    // The same pointer sweep as the full-page frame, but with no button presses, so the page stays
    // put.
    draw(100 + frame % 400, 60 + (frame * 3) % 300);
    ++frame;
  }
  cpu.Report(state);
  manager->ReleaseResources();
  *Global::GetDevicePtr() = nullptr;
  dev->Release();
  d3d->Release();
}
// Each capture runs the whole benchmark afresh for one page name, with its own device and manager
// set-up.
BENCHMARK_CAPTURE(BM_PageFrame, main_menu, "MAINMENU")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, game_modes, "GAMEMODES")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, tournaments, "TOURNAMENTS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, exhibition, "EXHIBITION")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, exhibition_details, "EXHIBITIONDETAILS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, match_conditions, "MATCHCONDITIONS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, match_conditions_b, "MATCHCONDITIONSB")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, coin_toss, "COINTOSS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, summary, "SUMMARY")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, scorecard, "SCORECARD")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, statistics, "STATISTICS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, save_game, "SAVEGAME")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, display_options, "DISPLAYOPTIONS")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageFrame, controller_options, "CONTROLLEROPTIONS")->Unit(benchmark::kMicrosecond);

} // namespace
