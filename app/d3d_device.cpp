/*
 * Brings up Direct3D 8 for the front end and keeps its one device usable. InitD3D creates the
 * Direct3D object, then EnumerateDisplayModes fills the per-adapter mode lists, g_ResolutionMask
 * and g_iFormatIndex. CreateD3DDevice then builds the device from those globals, so enumeration
 * must come first, and DumpDeviceCaps sets g_canMod2X from the device. RenderFrame draws each
 * front-end frame and flags a lost device through SetDeviceLost. ResetDevice then resets or
 * re-creates the device from g_PresentParams and hands the menu manager its resources back, and
 * any failure leaves its reason in s_failure for D3DFailureText.
 */
#include "app/d3d_device.h"

#include "app/global.h"
#include "app/trace.h"
#include "frontend/frontend.h"
#include "platform/d3d8_hooks.h"

#include <cstdio>
#include <cstring>

CAdapterInfo* g_AdapterInfo = nullptr;
int g_AdapterCount = 0;
// Left at 1 unless enumeration finds a 16-bit 640 x 480 mode on the default adapter;
// CreateD3DDevice falls back to the desktop mode when the index is past the list.
int g_iFormatIndex = 1;
// Only 16-bit modes set bits here, and under 16 MB of video memory bits 3 and 4 are cleared again.
BYTE g_ResolutionMask = 0;
int g_iScreenWidth = 0;
int g_iScreenHeight = 0;
D3DFORMAT g_ScreenFormat = D3DFMT_UNKNOWN;
D3DPRESENT_PARAMETERS g_PresentParams = {};
int g_bDeviceLost = 0;
BYTE g_canMod2X = 1;

namespace {

// Passed to Direct3DCreate8 as the SDK version the object is created for.
constexpr UINT D3D_SDK_VERSION_OF_THE_GAME = 120;

// The sizes behind the bits of g_ResolutionMask.
constexpr struct {
  // Entry i is the size behind bit i of g_ResolutionMask, so the loop over bits 0..4 tests these
  // in order.
  UINT width, height;
} MASK_SIZES[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};

// Full-screen back-buffer formats, in the order of preference with 8 MB or more.
constexpr D3DFORMAT BACK_BUFFER_FORMATS[] = {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_X8R8G8B8,
                                             D3DFMT_A8R8G8B8};

// Counts A4R4G4B4 as 16-bit too, although it is not among the back-buffer candidates; only modes
// passing this test feed the mask and g_iFormatIndex.
bool sixteen_bit(const D3DFORMAT format) {
  return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5 ||
         format == D3DFMT_A4R4G4B4;
}

IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

// The reason for the last failed InitD3D or CreateD3DDevice; both empty it first, and snprintf
// truncates anything longer than 299 characters.
char s_failure[300] = "";

// Records why creation failed (with the stand-in's own diagnostic when it gave
// one); E_FAIL.
HRESULT failed(const char* const why, const bool withDiagnostic) {
  // With a diagnostic the d3d8 layer's last trace is appended after ": ", for example "the device
  // was not created: <trace>"; an empty trace adds no separator.
  const char* const diagnostic = withDiagnostic ? d3d8_last_trace() : "";
  std::snprintf(s_failure, sizeof s_failure, "%s%s%s", why, diagnostic[0] != '\0' ? ": " : "", diagnostic);
  return E_FAIL;
}

// After a reset or re-creation: the front end takes its resources back and
// the active screen is entered again.
void restore_front_end() {
  CMenuManager* const menu = MenuMgr();
  // Nothing is restored while the menu manager is inactive.
  if (!menu->IsActive()) return;
  menu->RestoreResources();
  CMenuScreen* const screen = menu->GetSafeActiveScreen();
  if (screen != nullptr) screen->OnSetActive();
}

} // namespace

// m_pModes starts null so the destructor's delete[] does nothing for a record whose modes were
// never allocated.
CAdapterInfo::CAdapterInfo() : m_iModeCount(0), m_szDescription{}, m_pModes(nullptr), m_Caps{} {}

CAdapterInfo::~CAdapterInfo() { delete[] m_pModes; }

void ReleaseAdapterInfo() {
  // delete[] runs each record's destructor, which frees that adapter's mode list.
  delete[] g_AdapterInfo;
  g_AdapterInfo = nullptr;
  g_AdapterCount = 0;
}

const char* D3DFailureText() { return s_failure; }

HRESULT InitD3D() {
  // Cleared here and again in CreateD3DDevice, so a success leaves the text empty.
  s_failure[0] = '\0';
  d3d8_clear_last_trace();
  IDirect3D8* const d3d = Global::SetD3D(Direct3DCreate8(D3D_SDK_VERSION_OF_THE_GAME));
  if (d3d == nullptr) return failed("no Direct3D object", true);
  // Must run before CreateD3DDevice, which reads g_AdapterInfo, g_iFormatIndex and the default
  // adapter's caps.
  EnumerateDisplayModes();
  // CreateD3DDevice has already written the reason into s_failure.
  if (FAILED(CreateD3DDevice())) return E_FAIL;
  // DumpDeviceCaps overwrites g_canMod2X from the device, so the NoGreys check below has to follow
  // it to be able to switch the flag off.
  DumpDeviceCaps();
  // Any NoGreys value but -1 (which a missing key also reads as) switches modulate-2x off.
  if (Global::GetUserIni()->GetKeyValueI("[Area51]", "NoGreys") != -1) g_canMod2X = 0;
  return 0;
}

int EnumerateDisplayModes() {
  IDirect3D8* const d3d = Global::GetD3D();
  g_ResolutionMask = 0;
  // Re-enumeration frees the previous records first, and without a Direct3D object g_AdapterCount
  // stays 0.
  ReleaseAdapterInfo();
  if (d3d == nullptr) return 0;
  g_AdapterCount = static_cast<int>(d3d->GetAdapterCount());
  // With zero adapters this is a zero-length array; CreateD3DDevice's g_AdapterCount > 0 tests
  // keep it from being read.
  g_AdapterInfo = new CAdapterInfo[g_AdapterCount];
  for (int a = 0; a < g_AdapterCount; ++a) {
    CAdapterInfo& info = g_AdapterInfo[a];
    const UINT adapter = static_cast<UINT>(a);
    D3DADAPTER_IDENTIFIER8 identifier = {};
    if (SUCCEEDED(d3d->GetAdapterIdentifier(adapter, D3DENUM_NO_WHQL_LEVEL, &identifier)))
      std::snprintf(info.m_szDescription, sizeof info.m_szDescription, "%s", identifier.Description);
    d3d->GetDeviceCaps(adapter, D3DDEVTYPE_HAL, &info.m_Caps);
    const UINT modes = d3d->GetAdapterModeCount(adapter);
    info.m_iModeCount = 0;
    // At least one element is allocated, so m_pModes is non-null even when the adapter reports no
    // modes; m_iModeCount says how many are filled.
    info.m_pModes = new D3DDISPLAYMODE[modes > 0 ? modes : 1];
    for (UINT i = 0; i < modes; ++i) {
      D3DDISPLAYMODE mode = {};
      if (FAILED(d3d->EnumAdapterModes(adapter, i, &mode))) continue;
      if (mode.Width < 640 || mode.Height < 400) continue;
      // The index the mode gets in m_pModes, taken before the count advances; it becomes
      // g_iFormatIndex below.
      const int position = info.m_iModeCount;
      info.m_pModes[info.m_iModeCount++] = mode;
      if (!sixteen_bit(mode.Format)) continue;
      for (int bit = 0; bit < 5; ++bit)
        if (mode.Width == MASK_SIZES[bit].width && mode.Height == MASK_SIZES[bit].height)
          g_ResolutionMask |= static_cast<BYTE>(1 << bit);
      // The last such mode wins.
      if (adapter == D3DADAPTER_DEFAULT && mode.Width == 640 && mode.Height == 480) g_iFormatIndex = position;
    }
  }
  // Clears the 1280 x 1024 and 1600 x 1200 bits, so a card estimated at 8 MB keeps at most 0x07.
  if (Global::GetVideoMemory() < 16) g_ResolutionMask &= static_cast<BYTE>(~((1 << 3) | (1 << 4)));
  return 0;
}

HRESULT CreateD3DDevice() {
  s_failure[0] = '\0';
  d3d8_clear_last_trace();
  IDirect3D8* const d3d = Global::GetD3D();
  if (d3d == nullptr) return failed("no Direct3D object", false);
  D3DDISPLAYMODE desktop = {};
  if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop)))
    return failed("the display has no mode to show", false);

  // The front end's mode.  An index that names no mode (no 640 x 480 16-bit
  // mode and fewer than two modes in all) falls back to the desktop's mode
  // rather than reading past the list.
  const bool known = g_AdapterInfo != nullptr && g_AdapterCount > 0 && g_iFormatIndex >= 0 &&
                     g_iFormatIndex < g_AdapterInfo[0].m_iModeCount;
  // For example, a 16-bit 640 x 480 mode stored at position 3 gives index 3 and a 640 x 480
  // screen.
  const D3DDISPLAYMODE screen = known ? g_AdapterInfo[0].m_pModes[g_iFormatIndex] : desktop;
  if (!known) trace("[D3D] no front-end display mode at index %d; using the desktop's", g_iFormatIndex);
  g_iScreenWidth = static_cast<int>(screen.Width);
  g_iScreenHeight = static_cast<int>(screen.Height);
  g_ScreenFormat = screen.Format;
  // Records the screen format for now; the back-buffer choice below replaces it.
  Global::SetBackBufferFormat(g_ScreenFormat);

  D3DPRESENT_PARAMETERS& pp = g_PresentParams;
  pp = {};
  pp.BackBufferWidth = screen.Width;
  pp.BackBufferHeight = screen.Height;
  pp.BackBufferCount = 1;
  pp.MultiSampleType = D3DMULTISAMPLE_NONE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  pp.hDeviceWindow = nullptr;
  pp.Windowed = Global::IsWindowed() ? TRUE : FALSE;
  pp.EnableAutoDepthStencil = TRUE;
  pp.AutoDepthStencilFormat = D3DFMT_D16;
  pp.Flags = 0;
  pp.FullScreen_RefreshRateInHz = D3DPRESENT_RATE_DEFAULT;
  pp.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  if (pp.Windowed) {
    // A windowed back buffer takes the desktop's format, and g_ScreenFormat keeps the front-end
    // mode's.
    pp.BackBufferFormat = desktop.Format;
  } else {
    pp.BackBufferFormat = g_ScreenFormat;
    // Tests a full-screen HAL device whose display and back buffer share the format.
    const auto passes = [d3d](const D3DFORMAT format) {
      return SUCCEEDED(d3d->CheckDeviceType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, format, format, FALSE));
    };
    constexpr int count = static_cast<int>(sizeof BACK_BUFFER_FORMATS / sizeof BACK_BUFFER_FORMATS[0]);
    bool found = false;
    // With 8 MB or more the 16-bit formats are tried first and the first that passes is taken; if
    // none passes creation fails.
    if (Global::GetVideoMemory() >= 8) {
      for (int i = 0; i < count && !found; ++i)
        if (passes(BACK_BUFFER_FORMATS[i])) {
          pp.BackBufferFormat = BACK_BUFFER_FORMATS[i];
          found = true;
        }
      if (!found) {
        trace("Resize3DEnvironment() cannot find a valid back buffer to use!");
        return failed("no back-buffer format the display takes", false);
      }
    } else {
      // Little video memory: the 32-bit formats first; none passing keeps the screen's.
      for (int i = count - 1; i >= 0 && !found; --i)
        if (passes(BACK_BUFFER_FORMATS[i])) {
          pp.BackBufferFormat = BACK_BUFFER_FORMATS[i];
          found = true;
        }
    }
  }
  // The format actually used is what the rest of the program reads back.
  Global::SetBackBufferFormat(pp.BackBufferFormat);

  DWORD flags = D3DCREATE_HARDWARE_VERTEXPROCESSING;
  const D3DCAPS8* const caps =
      g_AdapterInfo != nullptr && g_AdapterCount > 0 ? &g_AdapterInfo[0].m_Caps : nullptr;
  // No caps or no hardware transform and lighting selects software vertex processing; hardware T&L
  // with a vertex shader version below 1.1 selects mixed; anything else stays hardware.
  if (caps == nullptr || (caps->DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) == 0)
    flags = D3DCREATE_SOFTWARE_VERTEXPROCESSING;
  else if (caps->VertexShaderVersion < D3DVS_VERSION(1, 1))
    flags = D3DCREATE_MIXED_VERTEXPROCESSING;
  flags |= D3DCREATE_MULTITHREADED; // the movie decoder fills a texture from its own thread

  // On success the new device is written straight into Global's device pointer, which device()
  // reads.
  if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, *Global::GetSafeHwnd(), flags,
                               &g_PresentParams, Global::GetDevicePtr())))
    return failed("the device was not created", true);
  // Culling and lighting are off for the front end's pre-lit 2D drawing.
  device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  return 0;
}

void RenderFrame(float) {
  IDirect3DDevice8* const dev = device();
  if (dev == nullptr) return;
  // After the quit action the device still tests usable: draw nothing more.
  if (g_bDeviceLost && SUCCEEDED(dev->TestCooperativeLevel())) return;
  // Clears to opaque white with depth 1.0.
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
  dev->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  // Direct3D 8 takes an FVF code here: pre-transformed screen vertices with a diffuse colour and
  // one texture coordinate set.
  dev->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // Standard alpha blending: source times its alpha plus destination times one minus that alpha.
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  // The depth test is off, so draws appear in the order the menu manager issues them.
  dev->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  // When BeginScene fails nothing is drawn, but the frame is still presented.
  if (SUCCEEDED(dev->BeginScene())) {
    MenuMgr()->Draw();
    dev->EndScene();
  }
  // Only a lost device raises the flag; any other Present failure is ignored.
  if (dev->Present(nullptr, nullptr, nullptr, nullptr) == D3DERR_DEVICELOST) SetDeviceLost();
}

void SetDeviceLost() { g_bDeviceLost = 1; }

HRESULT ResetDevice() {
  // Windowed it returns 0 at once, leaving g_bDeviceLost as it was.
  if (g_PresentParams.Windowed) return 0;
  IDirect3DDevice8* const dev = device();
  if (dev != nullptr) {
    // Read before the resources are released; only D3DERR_DEVICENOTRESET leads to a Reset attempt.
    const HRESULT state = dev->TestCooperativeLevel();
    // The menu's resources, the textures and the loading image are released before Reset or
    // re-creation is attempted.
    MenuMgr()->ReleaseResources();
    GetTextureManager()->Clear();
    Drawing::ReleaseLoadingImage();
    // A reset that fails (something still holds a default-pool resource)
    // falls back to re-creating the device, rather than failing every frame.
    bool recreate = true;
    // Any other state, D3DERR_DEVICELOST included, skips Reset and goes straight to re-creation.
    if (state == D3DERR_DEVICENOTRESET) {
      const HRESULT reset = dev->Reset(&g_PresentParams);
      recreate = FAILED(reset);
      if (recreate)
        trace("[D3D] Reset failed (0x%08X); re-creating the device", static_cast<unsigned>(reset));
    }
    if (recreate) {
      Global::ReleaseDevice();
      // The lost flag stays set and the front end is not restored when this fails.
      if (FAILED(CreateD3DDevice())) return E_FAIL; // the frame loop tries again on its next pass
    }
    restore_front_end();
    g_bDeviceLost = 0;
    return 0;
  }
  // With no device at all one is created from scratch.
  if (FAILED(CreateD3DDevice())) return E_FAIL;
  g_bDeviceLost = 0;
  restore_front_end();
  return 0;
}

void ReleaseD3D() {
  // The front end's resources and the loading image go before the device, and the device before
  // the Direct3D object.
  MenuMgr()->ReleaseResources();
  Drawing::ReleaseLoadingImage();
  Global::ReleaseDevice();
  Global::ReleaseD3D();
}

const char* GetDeviceTypeName(const D3DDEVTYPE type) {
  switch (type) {
  case D3DDEVTYPE_HAL:
    return "D3DDEVTYPE_HAL";
  case D3DDEVTYPE_REF:
    return "D3DDEVTYPE_REF";
  case D3DDEVTYPE_SW:
    return "D3DDEVTYPE_SW";
  default:
    return "D3DDEVTYPE_UNKNOWN";
  }
}

void DumpDeviceCaps() {
  IDirect3DDevice8* const dev = device();
  if (dev == nullptr) return;
  D3DCAPS8 caps = {};
  if (FAILED(dev->GetDeviceCaps(&caps))) return;
  // Replaces the flag with the device's MODULATE2X support; InitD3D may clear it afterwards for
  // NoGreys.
  g_canMod2X = (caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE2X) ? 1 : 0;
  // The rest only traces the capabilities, one group per line, and sets nothing else.
  trace("[D3D] DeviceType %s, AdapterOrdinal %u", GetDeviceTypeName(caps.DeviceType), caps.AdapterOrdinal);
  trace("[D3D] Caps 0x%08X Caps2 0x%08X Caps3 0x%08X PresentationIntervals 0x%08X CursorCaps 0x%08X",
        caps.Caps, caps.Caps2, caps.Caps3, caps.PresentationIntervals, caps.CursorCaps);
  trace("[D3D] DevCaps 0x%08X PrimitiveMiscCaps 0x%08X RasterCaps 0x%08X ZCmpCaps 0x%08X", caps.DevCaps,
        caps.PrimitiveMiscCaps, caps.RasterCaps, caps.ZCmpCaps);
  trace("[D3D] SrcBlendCaps 0x%08X DestBlendCaps 0x%08X AlphaCmpCaps 0x%08X ShadeCaps 0x%08X",
        caps.SrcBlendCaps, caps.DestBlendCaps, caps.AlphaCmpCaps, caps.ShadeCaps);
  trace("[D3D] TextureCaps 0x%08X TextureFilterCaps 0x%08X CubeTextureFilterCaps 0x%08X", caps.TextureCaps,
        caps.TextureFilterCaps, caps.CubeTextureFilterCaps);
  trace("[D3D] VolumeTextureFilterCaps 0x%08X TextureAddressCaps 0x%08X VolumeTextureAddressCaps 0x%08X",
        caps.VolumeTextureFilterCaps, caps.TextureAddressCaps, caps.VolumeTextureAddressCaps);
  trace("[D3D] LineCaps 0x%08X MaxTextureWidth %u MaxTextureHeight %u MaxVolumeExtent %u", caps.LineCaps,
        caps.MaxTextureWidth, caps.MaxTextureHeight, caps.MaxVolumeExtent);
  trace("[D3D] MaxTextureRepeat %u MaxTextureAspectRatio %u MaxAnisotropy %u MaxVertexW %f",
        caps.MaxTextureRepeat, caps.MaxTextureAspectRatio, caps.MaxAnisotropy, caps.MaxVertexW);
  trace("[D3D] GuardBand %f %f %f %f ExtentsAdjust %f", caps.GuardBandLeft, caps.GuardBandTop,
        caps.GuardBandRight, caps.GuardBandBottom, caps.ExtentsAdjust);
  trace("[D3D] StencilCaps 0x%08X FVFCaps 0x%08X TextureOpCaps 0x%08X", caps.StencilCaps, caps.FVFCaps,
        caps.TextureOpCaps);
  trace("[D3D] MaxTextureBlendStages %u MaxSimultaneousTextures %u VertexProcessingCaps 0x%08X",
        caps.MaxTextureBlendStages, caps.MaxSimultaneousTextures, caps.VertexProcessingCaps);
  trace(
      "[D3D] MaxActiveLights %u MaxUserClipPlanes %u MaxVertexBlendMatrices %u MaxVertexBlendMatrixIndex %u",
      caps.MaxActiveLights, caps.MaxUserClipPlanes, caps.MaxVertexBlendMatrices,
      caps.MaxVertexBlendMatrixIndex);
  trace("[D3D] MaxPointSize %f MaxPrimitiveCount %u MaxVertexIndex %u MaxStreams %u MaxStreamStride %u",
        caps.MaxPointSize, caps.MaxPrimitiveCount, caps.MaxVertexIndex, caps.MaxStreams,
        caps.MaxStreamStride);
  trace("[D3D] VertexShaderVersion 0x%08X MaxVertexShaderConst %u PixelShaderVersion 0x%08X "
        "MaxPixelShaderValue %f",
        caps.VertexShaderVersion, caps.MaxVertexShaderConst, caps.PixelShaderVersion,
        caps.MaxPixelShaderValue);
}
