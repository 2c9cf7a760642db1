// The Direct3D device layer: display modes and the resolution mask, the
// back-buffer format and vertex processing chosen against a fake Direct3D
// object, and on the offscreen device the front end's frame, device loss,
// reset and re-creation.
#include "app/d3d_device.h"

#include "app/global.h"
#include "frontend/frontend.h"
#include "platform/d3d8_hooks.h"
#include "tests/support/d3d_device.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using test_support::close_test_window;
using test_support::open_test_window;

namespace {

// A Direct3D object with the adapters, modes and formats a test gives it.
// CreateDevice records what it was asked for and makes no device.
class CFakeD3D final : public ComObject<IDirect3D8> {
public:
  // The outer vector's length is the adapter count, and each inner vector is that adapter's mode
  // list, in the order EnumAdapterModes hands it out.
  std::vector<std::vector<D3DDISPLAYMODE>> modes; // per adapter
  D3DCAPS8 caps = {};
  // CheckDeviceType passes only when the display and back-buffer formats are equal and this set
  // holds that format; an empty set makes every full-screen format fail.
  std::set<D3DFORMAT> accepted; // full-screen formats CheckDeviceType passes
  // Returned for any adapter. The layer uses it in a window and when the format index names no
  // mode, so the tests expect 1024 x 768 and X8R8G8B8 there.
  D3DDISPLAYMODE desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
  // The next three fields record the last CreateDevice call; tests reset created by hand between
  // cases.
  bool created = false;
  DWORD createdFlags = 0;
  D3DPRESENT_PARAMETERS createdParams = {};

  UINT GetAdapterCount() override { return static_cast<UINT>(modes.size()); }
  HRESULT GetAdapterIdentifier(UINT, DWORD, D3DADAPTER_IDENTIFIER8* const id) override {
    *id = {};
    return D3D_OK;
  }
  UINT GetAdapterModeCount(const UINT adapter) override { return static_cast<UINT>(modes[adapter].size()); }
  HRESULT EnumAdapterModes(const UINT adapter, const UINT mode, D3DDISPLAYMODE* const out) override {
    *out = modes[adapter][mode];
    return D3D_OK;
  }
  HRESULT GetAdapterDisplayMode(UINT, D3DDISPLAYMODE* const out) override {
    *out = desktop;
    return D3D_OK;
  }
  HRESULT CheckDeviceType(UINT, D3DDEVTYPE, const D3DFORMAT display, const D3DFORMAT back, BOOL) override {
    return display == back && accepted.count(display) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  HRESULT CheckDeviceFormat(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT) override {
    return D3D_OK;
  }
  HRESULT CheckDeviceMultiSampleType(UINT, D3DDEVTYPE, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE) override {
    // No multisample type is ever offered, so the layer's search for one always comes back empty.
    return D3DERR_NOTAVAILABLE;
  }
  HRESULT CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override {
    return D3D_OK;
  }
  HRESULT GetDeviceCaps(UINT, D3DDEVTYPE, D3DCAPS8* const out) override {
    *out = caps;
    return D3D_OK;
  }
  // Keeps a copy of the flags and present parameters, then fails with no device, so every creation
  // against the fake ends in the layer's failure path, which the tests expect to be E_FAIL.
  HRESULT CreateDevice(UINT, D3DDEVTYPE, HWND, const DWORD flags, D3DPRESENT_PARAMETERS* const params,
                       IDirect3DDevice8** const device) override {
    created = true;
    createdFlags = flags;
    createdParams = *params;
    *device = nullptr;
    return D3DERR_NOTAVAILABLE;
  }
};

// Every mode made this way has a refresh rate of 60.
D3DDISPLAYMODE mode(const UINT w, const UINT h, const D3DFORMAT format) { return {w, h, 60, format}; }

class DeviceLayerTest : public ::testing::Test {
protected:
  // Saves each global the device layer writes, then sets known starting values: 64 MB of video
  // memory, a window, format index 1 and modulate-2x on.
  void SetUp() override {
    m_savedFormat = Global::GetBackBufferFormat();
    m_savedVideoMemory = g_iVideoMemory;
    m_savedWindowed = g_bWindowed;
    m_savedFormatIndex = g_iFormatIndex;
    m_savedMod2X = g_canMod2X;
    m_savedFrontEndActive = MenuMgr()->IsActive();
    // A front end that draws nothing, whatever an earlier test loaded: frames show the layer's own clear.
    MenuMgr()->SetActive(0);
    g_iVideoMemory = 64;
    g_bWindowed = 1;
    g_iFormatIndex = 1;
    g_bDeviceLost = 0;
    g_canMod2X = 1;
    // Clears user.ini so that a key such as NoGreys left over from an earlier test cannot change
    // how InitD3D runs.
    Global::GetUserIni()->Clear();
  }
  void TearDown() override {
    // The global is cleared only while it still points at the fake; then the reference made by new
    // is dropped.
    if (Global::GetD3D() == m_pFake) Global::SetD3D(nullptr);
    if (m_pFake != nullptr) m_pFake->Release();
    ReleaseD3D();
    ReleaseAdapterInfo();
    close_test_window(m_window);
    Global::SetHwnd(nullptr);
    Global::GetUserIni()->Clear();
    g_bDeviceLost = 0;
    // The device layer writes these; later tests expect them as they were.
    Global::SetBackBufferFormat(m_savedFormat);
    g_iVideoMemory = m_savedVideoMemory;
    g_bWindowed = m_savedWindowed;
    g_iFormatIndex = m_savedFormatIndex;
    g_canMod2X = m_savedMod2X;
    MenuMgr()->SetActive(m_savedFrontEndActive);
  }

  // Makes the fake on first use in a test, with hardware transform and lighting and vertex shader
  // 1.1, and installs it as the global Direct3D object. Later calls return the same object, so a
  // test's loop changes one fake from case to case.
  CFakeD3D* fake() {
    if (m_pFake == nullptr) {
      m_pFake = new CFakeD3D();
      m_pFake->caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
      m_pFake->caps.VertexShaderVersion = D3DVS_VERSION(1, 1);
      Global::SetD3D(m_pFake);
    }
    return m_pFake;
  }

  // The real stand-in over a 640 x 480 window, as start-up makes it.
  void start(const bool windowed) {
    // Uses the offscreen device rather than the fake: InitD3D returning 0 and a non-null device
    // mean start-up worked.
    m_window = open_test_window(640, 480);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
    g_bWindowed = windowed ? 1 : 0;
    ASSERT_EQ(InitD3D(), 0);
    ASSERT_NE(Global::GetSafeDevice(), nullptr);
  }

  // Returns 0 when the read fails or the point lies outside the target. Tests only expect opaque
  // white or opaque black, so a failed read fails the check instead of passing it.
  uint32_t pixel(const UINT x, const UINT y) {
    std::vector<uint32_t> pixels;
    UINT w = 0, h = 0;
    if (d3d8_read_render_target(Global::GetSafeDevice(), pixels, w, h) != 0 || x >= w || y >= h) return 0;
    // The pixels are in rows, so (639, 479) on a 640-wide target is index 479 * 640 + 639.
    return pixels[y * w + x];
  }

  // Holds the values SetUp saved, for TearDown to restore, plus the test window and the fake, both
  // of which start out null.
  CFakeD3D* m_pFake = nullptr;
  D3DFORMAT m_savedFormat = D3DFMT_UNKNOWN;
  int m_savedVideoMemory = 0;
  BYTE m_savedWindowed = 0;
  int m_savedFormatIndex = 1;
  BYTE m_savedMod2X = 1;
  uint8_t m_savedFrontEndActive = 0;
  HWND m_window = nullptr;
};

TEST_F(DeviceLayerTest, ModesBelow640By400AreLeftOutAndTheMaskCountsSixteenBitSizes) {
  // Adapter 0 keeps 8 of its 10 modes in their given order. Index 0 is 640 x 400, and index 7 is
  // the 640 x 480 X1R5G5B5 mode. It is the last 16-bit 640 x 480 mode, so it wins over the R5G6B5
  // one at index 1.
  fake()->modes = {{mode(320, 240, D3DFMT_R5G6B5), mode(640, 400, D3DFMT_X8R8G8B8),
                    mode(640, 480, D3DFMT_R5G6B5), mode(640, 480, D3DFMT_X8R8G8B8),
                    mode(800, 600, D3DFMT_A4R4G4B4), mode(1024, 768, D3DFMT_X8R8G8B8),
                    mode(1280, 1024, D3DFMT_R5G6B5), mode(1600, 1200, D3DFMT_X1R5G5B5),
                    mode(639, 480, D3DFMT_R5G6B5), mode(640, 480, D3DFMT_X1R5G5B5)},
                   {mode(1024, 768, D3DFMT_R5G6B5), mode(640, 480, D3DFMT_R5G6B5)}};
  EXPECT_EQ(EnumerateDisplayModes(), 0);
  ASSERT_EQ(g_AdapterCount, 2);
  ASSERT_EQ(g_AdapterInfo[0].m_iModeCount, 8); // 640 x 400 stays, 320 x 240 and 639 x 480 go
  EXPECT_EQ(g_AdapterInfo[0].m_pModes[0].Height, 400u);
  // The last 640 x 480 16-bit mode of the default adapter; the second adapter's does not count.
  EXPECT_EQ(g_iFormatIndex, 7);
  // 1024 x 768 in 16 bits comes from the second adapter.
  EXPECT_EQ(g_ResolutionMask, 0x1F);

  // Below 16 MB the two largest sizes are withdrawn even when offered.
  g_iVideoMemory = 12;
  EnumerateDisplayModes();
  // Bit 0 stands for 640 x 480, bit 1 for 800 x 600 and bit 2 for 1024 x 768; 0x1F adds 1280 x
  // 1024 and 1600 x 1200 as bits 3 and 4, and 12 MB clears those two.
  EXPECT_EQ(g_ResolutionMask, 0x07);
}

TEST_F(DeviceLayerTest, WithoutA640By480SixteenBitModeTheFormatIndexStaysOne) {
  // The only 640 x 480 mode is 32-bit, so no index is found and bit 0 stays clear: 0x06 is just
  // 800 x 600 and 1024 x 768.
  fake()->modes = {
      {mode(640, 480, D3DFMT_X8R8G8B8), mode(800, 600, D3DFMT_R5G6B5), mode(1024, 768, D3DFMT_R5G6B5)}};
  EnumerateDisplayModes();
  EXPECT_EQ(g_iFormatIndex, 1);
  EXPECT_EQ(g_ResolutionMask, 0x06);
}

TEST_F(DeviceLayerTest, TheFullScreenBackBufferFormatDependsOnVideoMemory) {
  // The cases show the choice. With 4 MB, X8R8G8B8 is taken when it passes. With 32 MB, R5G6B5
  // comes first, else X1R5G5B5. With 4 MB and nothing passing, the format of the mode itself is
  // used. With 32 MB and nothing passing, no device is asked for.
  const struct {
    const char* name;
    int memory;
    std::set<D3DFORMAT> accepted;
    HRESULT result;
    bool created;
    D3DFORMAT format;
  } cases[] = {
      {"4 MB, X8R8G8B8 but not A8R8G8B8", 4, {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8}, E_FAIL, true, D3DFMT_X8R8G8B8},
      {"32 MB, the same card", 32, {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8}, E_FAIL, true, D3DFMT_R5G6B5},
      {"32 MB, only X1R5G5B5", 32, {D3DFMT_X1R5G5B5}, E_FAIL, true, D3DFMT_X1R5G5B5},
      {"32 MB, nothing passes", 32, {}, E_FAIL, false, D3DFMT_R5G6B5},
      {"4 MB, nothing passes: the screen's format", 4, {}, E_FAIL, true, D3DFMT_A1R5G5B5},
  };
  for (const auto& c : cases) {
    // Index 1 names the 640 x 480 A1R5G5B5 mode, which is why the width is 640 and the last case
    // falls back to A1R5G5B5.
    fake()->modes = {{mode(800, 600, D3DFMT_R5G6B5), mode(640, 480, D3DFMT_A1R5G5B5)}};
    fake()->accepted = c.accepted;
    fake()->created = false;
    g_iVideoMemory = c.memory;
    g_bWindowed = 0;
    EnumerateDisplayModes();
    ASSERT_EQ(g_iFormatIndex, 1);
    EXPECT_EQ(CreateD3DDevice(), c.result) << c.name;
    EXPECT_EQ(fake()->created, c.created) << c.name;
    // The fake's CreateDevice fails too: either way a start-up can say why.
    EXPECT_STREQ(D3DFailureText(),
                 c.created ? "the device was not created" : "no back-buffer format the display takes")
        << c.name;
    // A case that never reached CreateDevice has no recorded parameters to check.
    if (!c.created) continue;
    EXPECT_EQ(fake()->createdParams.BackBufferFormat, c.format) << c.name;
    EXPECT_EQ(Global::GetBackBufferFormat(), c.format) << c.name;
    EXPECT_EQ(fake()->createdParams.BackBufferWidth, 640u) << c.name;
    EXPECT_EQ(fake()->createdParams.Windowed, FALSE) << c.name;
    EXPECT_EQ(fake()->createdParams.AutoDepthStencilFormat, D3DFMT_D16) << c.name;
  }
  // In a window, the desktop's format whatever the card accepts.
  g_bWindowed = 1;
  // The fake accepts no format, so only the windowed path can still reach CreateDevice, and it
  // takes the desktop's X8R8G8B8.
  fake()->accepted = {};
  EXPECT_EQ(CreateD3DDevice(), E_FAIL);
  EXPECT_EQ(fake()->createdParams.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(fake()->createdParams.Windowed, TRUE);
}

TEST_F(DeviceLayerTest, VertexProcessingFollowsTheAdaptersCapabilities) {
  const struct {
    // No hardware transform and lighting means software processing. With it, shader 1.0 gives
    // mixed and 1.1 gives hardware. The multithreaded flag is added in every case.
    DWORD devCaps, shaderVersion, flags;
  } cases[] = {
      {0, D3DVS_VERSION(1, 1), D3DCREATE_SOFTWARE_VERTEXPROCESSING},
      {D3DDEVCAPS_HWTRANSFORMANDLIGHT, D3DVS_VERSION(1, 0), D3DCREATE_MIXED_VERTEXPROCESSING},
      {D3DDEVCAPS_HWTRANSFORMANDLIGHT, D3DVS_VERSION(1, 1), D3DCREATE_HARDWARE_VERTEXPROCESSING},
  };
  for (const auto& c : cases) {
    // Two identical modes, so that format index 1 names a real mode and device creation goes
    // ahead.
    fake()->modes = {{mode(640, 480, D3DFMT_R5G6B5), mode(640, 480, D3DFMT_R5G6B5)}};
    fake()->caps.DevCaps = c.devCaps;
    fake()->caps.VertexShaderVersion = c.shaderVersion;
    EnumerateDisplayModes();
    CreateD3DDevice();
    EXPECT_EQ(fake()->createdFlags, c.flags | D3DCREATE_MULTITHREADED) << c.devCaps << " " << c.shaderVersion;
  }
}

TEST_F(DeviceLayerTest, AFormatIndexPastTheModesFallsBackToTheDesktop) {
  // With a single mode, index 1 is past the end of the list, so the back buffer takes the
  // desktop's 1024 x 768.
  fake()->modes = {{mode(800, 600, D3DFMT_X8R8G8B8)}};
  EnumerateDisplayModes();
  ASSERT_EQ(g_iFormatIndex, 1); // names no mode
  CreateD3DDevice();
  ASSERT_TRUE(fake()->created);
  EXPECT_EQ(fake()->createdParams.BackBufferWidth, 1024u);
  EXPECT_EQ(fake()->createdParams.BackBufferHeight, 768u);
}

TEST_F(DeviceLayerTest, StartingDirect3DMakesTheDeviceAndReadsModulate2x) {
  start(true);
  EXPECT_EQ(g_canMod2X, 1);
  // Bit 0 means a 16-bit 640 x 480 mode is offered, which the offscreen device has.
  EXPECT_TRUE(g_ResolutionMask & 1);
  EXPECT_EQ(g_PresentParams.BackBufferWidth, 640u);
  DWORD cull = 0;
  Global::GetSafeDevice()->GetRenderState(D3DRS_CULLMODE, &cull);
  EXPECT_EQ(cull, DWORD(D3DCULL_NONE));
  // Both releases must run before InitD3D can start again from nothing.
  ReleaseD3D();
  EXPECT_EQ(Global::GetD3D(), nullptr);
  EXPECT_EQ(*Global::GetDevicePtr(), nullptr);
  ReleaseAdapterInfo();

  // NoGreys at any value but -1, 0 included, switches modulate-2x off.
  Global::GetUserIni()->SetKeyValueI("[Area51]", "NoGreys", 0);
  ASSERT_EQ(InitD3D(), 0);
  EXPECT_EQ(g_canMod2X, 0);
}

TEST_F(DeviceLayerTest, AFrontEndFrameIsWhiteAndNothingIsDrawnAfterTheQuitAction) {
  start(true);
  RenderFrame(0.f);
  EXPECT_EQ(pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(639, 479), 0xFFFFFFFFu);
  // The quit action raises the flag while the device tests usable: no further frame.
  Global::GetSafeDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
  g_bDeviceLost = 1;
  RenderFrame(0.f);
  EXPECT_EQ(pixel(0, 0), 0xFF000000u);
}

TEST_F(DeviceLayerTest, AFullScreenDeviceThatWasLostIsResetAndDrawsAgain) {
  start(false);
  IDirect3DDevice8* const device = Global::GetSafeDevice();
  // While the loss is held, RenderFrame notices it and raises g_bDeviceLost instead of drawing.
  d3d8_hold_device_lost(device, true);
  RenderFrame(0.f);
  EXPECT_EQ(g_bDeviceLost, 1);
  d3d8_hold_device_lost(device, false);
  ASSERT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Once the loss is no longer held, the device reports it needs a reset, and ResetDevice resets
  // the same object and clears the flag.
  EXPECT_EQ(ResetDevice(), 0);
  EXPECT_EQ(Global::GetSafeDevice(), device); // reset, not re-created
  EXPECT_EQ(g_bDeviceLost, 0);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  // Black is painted before the frame, so white at the centre proves drawing has resumed.
  Global::GetSafeDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.f, 0);
  RenderFrame(0.f);
  EXPECT_EQ(pixel(320, 240), 0xFFFFFFFFu);
}

TEST_F(DeviceLayerTest, ADeviceStillLostOrThatCannotBeResetIsMadeAgain) {
  start(false);
  // Still lost when the loop calls: released and made again.
  d3d8_hold_device_lost(Global::GetSafeDevice(), true);
  // ResetDevice returns 0 even when it had to make a new device rather than reset the old one.
  EXPECT_EQ(ResetDevice(), 0);
  ASSERT_NE(Global::GetSafeDevice(), nullptr);
  EXPECT_EQ(Global::GetSafeDevice()->TestCooperativeLevel(), D3D_OK);

  // A default-pool texture someone still holds stops the reset: the device is made again.
  IDirect3DDevice8* const device = Global::GetSafeDevice();
  IDirect3DTexture8* target = nullptr;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  // Losing and then regaining the device makes ResetDevice try a reset, which the held texture
  // then makes fail.
  d3d8_hold_device_lost(device, true);
  d3d8_hold_device_lost(device, false);
  EXPECT_EQ(ResetDevice(), 0);
  ASSERT_NE(Global::GetSafeDevice(), nullptr);
  EXPECT_EQ(Global::GetSafeDevice()->TestCooperativeLevel(), D3D_OK);
  // The texture belongs to the replaced device and is released only now; the new device still
  // draws the white frame.
  target->Release();
  RenderFrame(0.f);
  EXPECT_EQ(pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(DeviceLayerTest, AWindowedDeviceIsNotResetAndAMissingOneIsMade) {
  start(true);
  IDirect3DDevice8* const device = Global::GetSafeDevice();
  d3d8_hold_device_lost(device, true);
  // A windowed device is left alone: it is the same object and still lost.
  EXPECT_EQ(ResetDevice(), 0);
  EXPECT_EQ(Global::GetSafeDevice(), device);
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);

  g_PresentParams.Windowed = FALSE; // the full-screen path, with no device at all
  // With no device and the flag raised, ResetDevice follows g_PresentParams, not g_bWindowed, and
  // makes a fresh device.
  Global::ReleaseDevice();
  g_bDeviceLost = 1;
  g_bWindowed = 1;
  EXPECT_EQ(ResetDevice(), 0);
  EXPECT_NE(Global::GetSafeDevice(), nullptr);
  EXPECT_EQ(g_bDeviceLost, 0);
}

} // namespace
