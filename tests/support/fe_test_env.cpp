/*
 * Keeps one offscreen device and window alive across the front-end tests, and reloads the menu
 * manager's pages only when the device they were loaded on has gone. test_device opens the device
 * lazily and raises a generation counter. fresh_manager compares that counter with the one
 * recorded at the last page load, and reloads when they differ or the global device pointer has
 * changed. hand_over releases the pages and closes the device, so that a whole-program test starts
 * clean. frame and settle step the manager the way the frame loop does.
 */
#include "tests/support/fe_test_env.h"

#include "app/global.h"
#include "app/pack_archive.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/d3d8.h"
#include "tests/support/d3d_device.h"
#include "tests/support/headless.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fe_test {

void enter_data_folder() {
  // The static initialiser runs the driver choice, folder change and archive opening once per
  // process, however many tests call this.
  static const bool done = [] {
    test_support::use_headless_drivers();
    std::filesystem::current_path(WENDMOOR_DATA_DIR);
    g_FEArchive.SetName("Front End Archive");
    g_FEArchive.SetScrambled(1);
    g_FEArchive.Open("data\\feg.dat", "rb", 1, 1, "data\\fe.tbl");
    return true;
  }();
  (void)done;
  // Every test draws on the device, made before the first element or cache.
  device();
  // The caches start as the program starts them, once the device exists.
  static const bool caches = [] {
    GetTextureManager()->Init();
    GetFontManager()->Init();
    return true;
  }();
  (void)caches;
}

namespace {
// The device and its window stay open from the first use until hand_over.
test_support::CTestDevice* g_device = nullptr;
int g_deviceGeneration = 0; // rises each time a device is opened
int g_pagesGeneration = -1; // the device generation the pages were loaded on; -1 none

// A failed Open still leaves g_device set, so later calls do not try again and get the object's
// device pointer as it stands.
test_support::CTestDevice* test_device() {
  if (g_device == nullptr) {
    test_support::use_headless_drivers();
    g_device = new test_support::CTestDevice;
    ++g_deviceGeneration;
    if (g_device->Open(640, 480)) {
      *Global::GetDevicePtr() = g_device->device;
      Global::SetHwnd(g_device->window);
    }
  }
  return g_device;
}
} // namespace

void hand_over() {
  if (g_device == nullptr) return;
  if (g_pagesGeneration == g_deviceGeneration && *Global::GetDevicePtr() == g_device->device)
    MenuMgr()->ReleaseResources();
  // Resetting to -1 means the next fresh_manager finds no matching generation and loads the pages
  // again.
  g_pagesGeneration = -1;
  // The globals are cleared only while they still point at the test device, so a device or window
  // set by other code stays in place.
  if (*Global::GetDevicePtr() == g_device->device) *Global::GetDevicePtr() = nullptr;
  if (g_hWnd == g_device->window) Global::SetHwnd(nullptr);
  delete g_device; // the device, then its window: the activation goes with it
  g_device = nullptr;
}

IDirect3DDevice8* device() { return test_device()->device; }

std::vector<uint32_t> pixels() {
  // With no device the picture is empty rather than read through a null device.
  return test_device()->device != nullptr ? test_device()->Pixels() : std::vector<uint32_t>{};
}

bool save_ppm(const std::string& path) {
  const std::vector<uint32_t> shot = pixels();
  FILE* const file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // The fixed header matches the 640 x 480 size that test_device opens.
  std::fprintf(file, "P6\n640 480\n255\n");
  for (const uint32_t p : shot) {
    // Red, green and blue come from bits 16, 8 and 0, and alpha is dropped; for example,
    // 0xFF336699 writes the bytes 0x33, 0x66, 0x99.
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, file);
  }
  return std::fclose(file) == 0;
}

// Blends by source alpha, modulates the texture by the diffuse colour, turns off depth, culling
// and lighting, and samples by nearest point without mip maps.
void render_states(IDirect3DDevice8* const dev) {
  dev->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  dev->SetVertexShader(FE_VERTEX_FVF);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
  dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
  dev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
}

CMenuManager* fresh_manager() {
  enter_data_folder();
  device();
  CMenuManager* const manager = MenuMgr();
  // Pages loaded on another device (a whole program ran since, or the device
  // was handed over) are loaded again on this one.
  test_support::CTestDevice* const made = test_device();
  if (g_pagesGeneration != g_deviceGeneration || *Global::GetDevicePtr() != made->device) {
    *Global::GetDevicePtr() = made->device;
    Global::SetHwnd(made->window);
    manager->Init();
    manager->LoadScreens();
    manager->SetMouseEnabled(0);
    manager->SetFadeColour(255, 255, 255);
    manager->SetFadeStep(25);
    g_pagesGeneration = g_deviceGeneration;
  }
  // Everything from here on runs on every call, whether or not the pages were just loaded, so each
  // test starts on page 0 with the match globals cleared.
  manager->SetDialogMode(FE_DIALOG_NONE);
  manager->ShowMessage(0.0f, " ", 0);
  settle();
  manager->ResetHistory();
  manager->ActivateScreen(0);
  manager->SetTransitionPhase(FE_PHASE_SETTLED);
  CMenuScreen* const page = manager->GetActiveScreen();
  page->SetInTransition(0);
  page->SetOffset(0, 0);
  manager->SetSetupCancelled(0);
  manager->SetMouseEnabled(0);
  g.tmnt_mode = TMNT_SINGLE;
  g.tmnt_stage = 0;
  g.match = 0;
  g_waitForContinue = 0;
  // A frame without buttons arms the cancel button.
  frame(0, 0, 0);
  return manager;
}

CMenuScreen* scratch_page() {
  CMenuManager* const manager = MenuMgr();
  manager->ActivateScreen(manager->FindScreen("WHITE"));
  manager->SetTransitionPhase(FE_PHASE_SETTLED);
  CMenuScreen* const page = manager->GetActiveScreen();
  page->SetInTransition(0);
  page->SetOffset(0, 0);
  return page;
}

void frame(const int x, const int y, const int mask, const float seconds) {
  CMenuManager* const manager = MenuMgr();
  manager->SetFrameTime(seconds);
  manager->SetPointer(x, y);
  manager->HandleInput(x, y, mask);
  IDirect3DDevice8* const dev = device();
  if (dev != nullptr) {
    // Target and depth are cleared to white and 1.0 before each draw, so the read-back pixels hold
    // only this frame.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
    render_states(dev);
    dev->BeginScene();
    manager->Draw();
    dev->EndScene();
  } else if (manager->IsTransitionRunning()) {
    // Without a device the frame draws nothing, but the page change still steps.
    manager->ProcessTransition();
  }
  // Purge runs on every frame, with or without a device, so the texture cache ages the same way in
  // both cases.
  GetTextureManager()->Purge();
}

int settle(const int limit) {
  int frames = 0;
  // The limit bounds a page change that never ends; a result equal to the limit shows that the
  // change was still running.
  while (MenuMgr()->IsTransitionRunning() && frames < limit) {
    frame(0, 0, 0);
    ++frames;
  }
  return frames;
}

void show_still_page(const char* const page) {
  MenuMgr()->GoToScreen(page, 0);
  settle();
  // Thirty frames of 0.05 s each, 1.5 s in all, with the pointer held at 320, 200.
  for (int i = 0; i < 30; ++i) frame(320, 200, 0, 0.05f);
}

int active_index() {
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  // A linear search of the registry; the result is -1 when no page is active or the active page is
  // not registered.
  for (int i = 0; i < FE_SCREEN_COUNT; ++i)
    if (page != nullptr && page == fe_registered_page(i)) return i;
  return -1;
}

const char* active_name() {
  CMenuScreen* const page = MenuMgr()->GetActiveScreen();
  return page != nullptr ? page->GetName() : "";
}

} // namespace fe_test
