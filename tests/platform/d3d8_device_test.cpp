// The Direct3D device on the offscreen driver: clears, presents, device loss
// and Reset, render targets, read back as pixels.
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"
#include "tests/support/d3d_device.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using test_support::colours_near;
using test_support::CTestDevice;

namespace {

// An empty readback counts as a failure, so a device that returned no pixels cannot pass.
bool all_pixels(const std::vector<uint32_t>& pixels, const uint32_t colour) {
  for (const uint32_t p : pixels)
    if (p != colour) return false;
  return !pixels.empty();
}

// Pumps the window messages so the window layer sees scripted events.
void pump() {
  // Drains the queue without waiting, dispatching each message so that window events pushed
  // beforehand reach the device before it is tested.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Every size from 640x480 to 1600x1200 must appear at least once in R5G6B5 and once in X8R8G8B8.
// Asking for the mode at index count, one past the last, must fail.
TEST(D3D8Object, ListsModesOfEveryClassicSizeInSixteenAndThirtyTwoBits) {
  CTestDevice t;
  ASSERT_TRUE(t.Open());
  ASSERT_GE(t.d3d->GetAdapterCount(), 1u);
  D3DADAPTER_IDENTIFIER8 id = {};
  ASSERT_EQ(t.d3d->GetAdapterIdentifier(0, D3DENUM_NO_WHQL_LEVEL, &id), D3D_OK);
  EXPECT_NE(id.Description[0], '\0');
  const struct { UINT w, h; } sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
  for (const auto& size : sizes) {
    bool sixteen = false, thirtyTwo = false;
    for (UINT i = 0; i < t.d3d->GetAdapterModeCount(0); ++i) {
      D3DDISPLAYMODE mode = {};
      ASSERT_EQ(t.d3d->EnumAdapterModes(0, i, &mode), D3D_OK);
      if (mode.Width != size.w || mode.Height != size.h) continue;
      sixteen |= mode.Format == D3DFMT_R5G6B5;
      thirtyTwo |= mode.Format == D3DFMT_X8R8G8B8;
    }
    EXPECT_TRUE(sixteen && thirtyTwo) << size.w << "x" << size.h;
  }
  D3DDISPLAYMODE mode = {};
  EXPECT_EQ(t.d3d->EnumAdapterModes(0, t.d3d->GetAdapterModeCount(0), &mode), D3DERR_INVALIDCALL);
  EXPECT_EQ(t.d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_GT(mode.Width, 0u);
}

// Matching 16-bit formats and the alpha variants of 15-bit and 32-bit displays are accepted. A
// 4-4-4-4 format, a back buffer deeper than the display, and the REF device type are refused.
TEST(D3D8Object, ChecksBackBufferFormatsAndReportsModulate2x) {
  CTestDevice t;
  ASSERT_TRUE(t.Open());
  const struct {
    D3DFORMAT display, back;
    HRESULT expected;
  } cases[] = {
      {D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3D_OK},
      {D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3D_OK},
      {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3D_OK},
      {D3DFMT_A4R4G4B4, D3DFMT_A4R4G4B4, D3DERR_NOTAVAILABLE},
      {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DERR_NOTAVAILABLE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(t.d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, c.display, c.back, FALSE), c.expected)
        << c.display << " " << c.back;
  EXPECT_EQ(t.d3d->CheckDeviceType(0, D3DDEVTYPE_REF, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE),
            D3DERR_NOTAVAILABLE);
  D3DCAPS8 caps = {};
  ASSERT_EQ(t.device->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_TRUE(caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE2X);
  EXPECT_TRUE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT);
  EXPECT_GE(caps.MaxTextureWidth, 256u);
}

TEST(D3D8Device, ClearFillsTheTargetInEveryBackBufferFormat) {
  // Colours every format holds exactly.
  const D3DFORMAT formats[] = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5};
  for (const D3DFORMAT format : formats) {
    CTestDevice t;
    ASSERT_TRUE(t.Open(64, 48, format));
    ASSERT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF00FF, 1.f, 0), D3D_OK);
    // The same ARGB value must read back in all four formats, so 16-bit back buffers are widened
    // on readback.
    EXPECT_TRUE(all_pixels(t.Pixels(), 0xFFFF00FF)) << "format " << format;
    EXPECT_EQ(t.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  }
}

TEST(D3D8Device, ClearStaysInsideTheRectanglesAndTheViewport) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(64, 48));
  ASSERT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0), D3D_OK);
  // The rectangle runs from (10,5) up to but not including (20,9). So (19,8) is the last pixel
  // filled, and (20,8), (19,9) and (9,5) stay black.
  const D3DRECT rect = {10, 5, 20, 9};
  ASSERT_EQ(t.device->Clear(1, &rect, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.f, 0), D3D_OK);
  EXPECT_EQ(t.Pixel(10, 5), 0xFFFFFFFFu);
  EXPECT_EQ(t.Pixel(19, 8), 0xFFFFFFFFu);
  EXPECT_EQ(t.Pixel(20, 8), 0xFF000000u);
  EXPECT_EQ(t.Pixel(19, 9), 0xFF000000u);
  EXPECT_EQ(t.Pixel(9, 5), 0xFF000000u);

  // With no rectangles, a clear fills only the viewport, here 8 by 8 pixels from (32,24). So
  // (39,31) is inside, and (40,31) and (31,24) are not.
  const D3DVIEWPORT8 viewport = {32, 24, 8, 8, 0.f, 1.f};
  ASSERT_EQ(t.device->SetViewport(&viewport), D3D_OK);
  ASSERT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.f, 0), D3D_OK);
  EXPECT_EQ(t.Pixel(32, 24), 0xFF00FF00u);
  EXPECT_EQ(t.Pixel(39, 31), 0xFF00FF00u);
  EXPECT_EQ(t.Pixel(40, 31), 0xFF000000u);
  EXPECT_EQ(t.Pixel(31, 24), 0xFF000000u);

  // A viewport reaching x = 68 runs past the 64-pixel width and is refused. A clear given a count
  // of one but no rectangles is refused too.
  const D3DVIEWPORT8 outside = {60, 40, 8, 8, 0.f, 1.f};
  EXPECT_EQ(t.device->SetViewport(&outside), D3DERR_INVALIDCALL);
  EXPECT_EQ(t.device->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.f, 0), D3DERR_INVALIDCALL);
}

TEST(D3D8Device, SceneCallsPairUp) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32));
  // EndScene without a BeginScene and a second BeginScene inside a scene both fail.
  EXPECT_EQ(t.device->EndScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(t.device->BeginScene(), D3D_OK);
  EXPECT_EQ(t.device->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(t.device->EndScene(), D3D_OK);
}

TEST(D3D8Device, ALostDeviceRefusesPresentAndResetUntilReleasedThenDrawsAgain) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(64, 48, D3DFMT_X8R8G8B8, true, true, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
  IDirect3DTexture8* managed = nullptr;
  ASSERT_EQ(t.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed), D3D_OK);
  IDirect3DTexture8* target = nullptr;
  ASSERT_EQ(
      t.device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target),
      D3D_OK);

  // The hook holds the device lost: TestCooperativeLevel reports it, Present and Reset refuse with
  // DEVICELOST, and drawing calls succeed without effect.
  d3d8_hold_device_lost(t.device, true);
  EXPECT_EQ(t.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(t.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(t.device->Reset(&t.params), D3DERR_DEVICELOST);
  // Drawing calls are taken and do nothing.
  EXPECT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.f, 0), D3D_OK);

  d3d8_hold_device_lost(t.device, false);
  // Releasing the hold moves the device to DEVICENOTRESET, from which only a successful Reset
  // brings it back.
  EXPECT_EQ(t.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // A default-pool texture still held stops the reset; a managed one does not.
  EXPECT_EQ(t.device->Reset(&t.params), D3DERR_INVALIDCALL);
  EXPECT_EQ(t.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  target->Release();
  // So does a reference to the back buffer.
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(t.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  EXPECT_EQ(t.device->Reset(&t.params), D3DERR_INVALIDCALL);
  // Release returns 0 once the caller's reference is gone; then Reset succeeds and the device
  // clears and presents again.
  EXPECT_EQ(back->Release(), 0u);
  EXPECT_EQ(t.device->Reset(&t.params), D3D_OK);
  EXPECT_EQ(t.device->TestCooperativeLevel(), D3D_OK);

  EXPECT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.f, 0), D3D_OK);
  EXPECT_TRUE(all_pixels(t.Pixels(), 0xFF0000FF));
  EXPECT_EQ(t.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  // The managed texture lived through it.
  D3DLOCKED_RECT locked = {};
  EXPECT_EQ(managed->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(managed->UnlockRect(0), D3D_OK);
  managed->Release();
}

TEST(D3D8Device, AMinimisedFullScreenWindowLosesTheDeviceAndAWindowedOneDoesNot) {
  // A minimised full-screen device reports lost, then not-reset once restored, and a Reset returns
  // it to OK. A windowed device stays OK throughout.
  for (const bool windowed : {false, true}) {
    CTestDevice t;
    ASSERT_TRUE(t.Open(64, 48, D3DFMT_X8R8G8B8, windowed));
    pump();
    ASSERT_EQ(t.device->TestCooperativeLevel(), D3D_OK);
    platform_push_window_event(t.window, PLATFORM_WINDOW_MINIMIZED);
    pump();
    EXPECT_EQ(t.device->TestCooperativeLevel(), windowed ? D3D_OK : D3DERR_DEVICELOST) << windowed;
    platform_push_window_event(t.window, PLATFORM_WINDOW_RESTORED);
    pump();
    EXPECT_EQ(t.device->TestCooperativeLevel(), windowed ? D3D_OK : D3DERR_DEVICENOTRESET) << windowed;
    if (!windowed) {
      EXPECT_EQ(t.device->Reset(&t.params), D3D_OK);
      EXPECT_EQ(t.device->TestCooperativeLevel(), D3D_OK);
    }
  }
}

// The front end gives up its resources when a full-screen program goes away
// and takes them back through the Reset: a Reset is due even when nothing
// tested the device while the window was away.
TEST(D3D8Device, AFullScreenWindowThatWentAwayUnseenNeedsAReset) {
  const struct {
    const char* what;
    PlatformWindowEvent away, back;
  } cases[] = {
      {"minimised and restored", PLATFORM_WINDOW_MINIMIZED, PLATFORM_WINDOW_RESTORED},
      {"deactivated and activated", PLATFORM_WINDOW_FOCUS_LOST, PLATFORM_WINDOW_FOCUS_GAINED},
  };
  for (const auto& c : cases) {
    for (const bool windowed : {false, true}) {
      CTestDevice t;
      ASSERT_TRUE(t.Open(64, 48, D3DFMT_X8R8G8B8, windowed));
      pump();
      ASSERT_EQ(t.device->TestCooperativeLevel(), D3D_OK) << c.what;
      // Both events are queued before one pump, with no test between them. The full-screen device
      // must still want a Reset, and a Reset on the windowed device succeeds too.
      platform_push_window_event(t.window, c.away);
      platform_push_window_event(t.window, c.back);
      pump();
      EXPECT_EQ(t.device->TestCooperativeLevel(), windowed ? D3D_OK : D3DERR_DEVICENOTRESET)
          << c.what << (windowed ? ", windowed" : ", full screen");
      EXPECT_EQ(t.device->Reset(&t.params), D3D_OK) << c.what;
      EXPECT_EQ(t.device->TestCooperativeLevel(), D3D_OK) << c.what;
    }
  }
}

// The client sizes a window procedure was told of.
std::vector<std::pair<int, int>> g_sizes;
LRESULT CALLBACK size_recorder(const HWND window, const UINT message, const WPARAM wParam,
                               const LPARAM lParam) {
  // Only SIZE_RESTORED sizes are kept; the low and high words of lParam are the client width and
  // height.
  if (message == WM_SIZE && wParam == SIZE_RESTORED) g_sizes.emplace_back(LOWORD(lParam), HIWORD(lParam));
  return DefWindowProcA(window, message, wParam, lParam);
}

// Going full screen waits for the window to take its new size, but leaves
// the message of it to the window.
TEST(D3D8Device, GoingFullScreenLeavesTheSizeMessageToTheWindow) {
  test_support::use_headless_drivers();
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = size_recorder;
  windowClass.lpszClassName = "SizeRecorder";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  const HWND window = CreateWindowExA(0, "SizeRecorder", "t", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                                      nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  pump();
  // Sizes seen while the window was being created are cleared, so only messages after CreateDevice
  // count.
  g_sizes.clear();
  IDirect3D8* const d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DDISPLAYMODE desktop = {};
  ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
  D3DPRESENT_PARAMETERS params = {};
  params.BackBufferWidth = 64;
  params.BackBufferHeight = 48;
  params.BackBufferFormat = D3DFMT_X8R8G8B8;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.Windowed = FALSE;
  IDirect3DDevice8* device = nullptr;
  ASSERT_EQ(
      d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params, &device),
      D3D_OK);
  pump();
  // The window must be told the desktop mode's size, not the 64 by 48 back buffer size.
  const std::pair<int, int> full(static_cast<int>(desktop.Width), static_cast<int>(desktop.Height));
  EXPECT_TRUE(std::find(g_sizes.begin(), g_sizes.end(), full) != g_sizes.end())
      << "no WM_SIZE of " << full.first << "x" << full.second;
  device->Release();
  d3d->Release();
  DestroyWindow(window);
  pump();
  UnregisterClassA("SizeRecorder", nullptr);
  platform_reset_input();
}

TEST(D3D8Device, ResetChangesTheBackBufferAndRestoresDefaultStates) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(64, 48));
  // A render state changed before the Reset must be back at its default, counter-clockwise
  // culling, afterwards.
  ASSERT_EQ(t.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
  D3DPRESENT_PARAMETERS params = t.params;
  params.BackBufferWidth = 32;
  params.BackBufferHeight = 16;
  params.BackBufferFormat = D3DFMT_R5G6B5;
  // The Reset swaps in a 32 by 16 R5G6B5 back buffer, and the viewport follows it to the new size.
  ASSERT_EQ(t.device->Reset(&params), D3D_OK);
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(t.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(back->GetDesc(&desc), D3D_OK);
  back->Release();
  EXPECT_EQ(desc.Width, 32u);
  EXPECT_EQ(desc.Height, 16u);
  EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
  DWORD cull = 0;
  ASSERT_EQ(t.device->GetRenderState(D3DRS_CULLMODE, &cull), D3D_OK);
  EXPECT_EQ(cull, DWORD(D3DCULL_CCW));
  D3DVIEWPORT8 viewport = {};
  ASSERT_EQ(t.device->GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(viewport.Width, 32u);
  EXPECT_EQ(viewport.Height, 16u);
}

TEST(D3D8Device, SwapChainSurfacesSurviveTooManyReleases) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32));
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(t.device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  // The loading-picture code releases "until the count is 0".
  EXPECT_EQ(back->Release(), 0u);
  // Releasing past zero keeps returning 0, and the surface keeps working, as the clear and
  // readback after it show.
  EXPECT_EQ(back->Release(), 0u);
  EXPECT_EQ(t.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456, 1.f, 0), D3D_OK);
  EXPECT_EQ(t.Pixel(0, 0), 0xFF123456u);
}

TEST(D3D8Device, ResourcesOutliveTheirDevice) {
  CTestDevice t;
  ASSERT_TRUE(t.Open(32, 32));
  IDirect3DTexture8* texture = nullptr;
  ASSERT_EQ(t.device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  // Zero levels asks for the full chain, so an 8 by 8 texture gets 4 levels: 8, 4, 2 and 1 pixels.
  EXPECT_EQ(texture->GetLevelCount(), 4u);
  IDirect3DVertexBuffer8* buffer = nullptr;
  ASSERT_EQ(t.device->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer), D3D_OK);
  // The game's shutdown releases the device to zero before its last textures.
  while (t.device->Release() > 0) {
  }
  t.device = nullptr;
  D3DLOCKED_RECT locked = {};
  // With the device gone, the texture can still be locked and unlocked, GetDevice fails, and both
  // resources release to zero.
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
  IDirect3DDevice8* device = nullptr;
  EXPECT_EQ(texture->GetDevice(&device), D3DERR_INVALIDCALL);
  EXPECT_EQ(texture->Release(), 0u);
  EXPECT_EQ(buffer->Release(), 0u);
}

} // namespace
