// The Direct3D object: adapters (SDL's displays), their display modes, format
// checks, the capabilities, and device creation.
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"
#include "platform/frame_memory.h"
#include "platform/renderer_threads.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

std::mutex s_liveMutex;
std::set<const CDirect3D8*> s_live;

// Full-screen modes are shown scaled onto the desktop, so the classic sizes
// are offered beside whatever the display reports.
const SIZE STANDARD_SIZES[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};

// Each size in a 16-bit and a 32-bit format: the back buffer is ours, so both work.
const D3DFORMAT MODE_FORMATS[] = {D3DFMT_R5G6B5, D3DFMT_X8R8G8B8};

D3DFORMAT format_of(const Uint32 sdlFormat) {
  if (sdlFormat == SDL_PIXELFORMAT_RGB555 || sdlFormat == SDL_PIXELFORMAT_ARGB1555) return D3DFMT_X1R5G5B5;
  if (SDL_BITSPERPIXEL(sdlFormat) == 16) return D3DFMT_R5G6B5;
  return D3DFMT_X8R8G8B8;
}

bool display_format(const D3DFORMAT format) {
  return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_X8R8G8B8;
}

// The back-buffer formats that go with a display format: itself and its alpha twin.
bool back_buffer_matches(const D3DFORMAT display, const D3DFORMAT back) {
  if (back == display) return true;
  if (display == D3DFMT_X1R5G5B5) return back == D3DFMT_A1R5G5B5;
  if (display == D3DFMT_X8R8G8B8) return back == D3DFMT_A8R8G8B8;
  return false;
}

} // namespace

CDirect3D8::CDirect3D8() {
  // Runs before SDL video is touched; if video fails to start, the early return below also skips
  // the adapter scan and the registration in s_live, so the object ends up with no adapters.
  platform_choose_renderer_threads();
  platform_keep_frame_memory();
  // SDL video is started only if nobody else has, and m_bStartedVideo records that so the
  // destructor shuts down only what this object started.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      d3d8_trace("D3D8: SDL video failed to start: %s", SDL_GetError());
      return;
    }
    m_bStartedVideo = true;
  }
  const int displays = SDL_GetNumVideoDisplays();
  for (int d = 0; d < displays; ++d) {
    Adapter adapter;
    SDL_DisplayMode desktop = {};
    // A display whose desktop mode can't be read is skipped, so adapter ordinals stay dense and
    // can differ from SDL display indices once any display is skipped.
    if (SDL_GetDesktopDisplayMode(d, &desktop) != 0) continue;
    adapter.desktop = {static_cast<UINT>(desktop.w), static_cast<UINT>(desktop.h),
                       static_cast<UINT>(desktop.refresh_rate), format_of(desktop.format)};
    const char* const name = SDL_GetDisplayName(d);
    const char* const driver = SDL_GetCurrentVideoDriver();
    adapter.description =
        std::string("OpenGL 3.3 on display ") + (name ? name : "?") + " (" + (driver ? driver : "?") + ")";

    // SDL reports a refresh rate of 0 when it is unknown, so 60 stands in both for the standard
    // sizes and for reported modes that lack a rate.
    const int defaultRefresh = desktop.refresh_rate > 0 ? desktop.refresh_rate : 60;
    std::vector<std::tuple<UINT, UINT, UINT>> sizes;
    for (const SIZE& s : STANDARD_SIZES)
      sizes.emplace_back(static_cast<UINT>(s.cx), static_cast<UINT>(s.cy), static_cast<UINT>(defaultRefresh));
    const int count = SDL_GetNumDisplayModes(d);
    for (int m = 0; m < count; ++m) {
      SDL_DisplayMode mode = {};
      // Reported modes smaller than 320x200 are dropped, but the standard sizes are kept
      // regardless of what the display reports.
      if (SDL_GetDisplayMode(d, m, &mode) != 0 || mode.w < 320 || mode.h < 200) continue;
      sizes.emplace_back(static_cast<UINT>(mode.w), static_cast<UINT>(mode.h),
                         static_cast<UINT>(mode.refresh_rate > 0 ? mode.refresh_rate : defaultRefresh));
    }
    // Tuples sort by width, then height, then rate, and unique then removes exact repeats. A
    // standard 1024x768 at the desktop's 60 Hz that the display also reports at 60 Hz appears
    // once, but a reported 1024x768 at 75 Hz stays as a second entry.
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    // Every size goes in once as R5G6B5 and then again as X8R8G8B8, so the mode count is twice the
    // number of distinct sizes. Indices in the first half are 16-bit and the rest 32-bit, which is
    // the order EnumAdapterModes hands back.
    for (const D3DFORMAT format : MODE_FORMATS)
      for (const auto& [w, h, hz] : sizes) adapter.modes.push_back({w, h, hz, format});
    m_adapters.push_back(std::move(adapter));
  }
  // Registration comes last, so IsLive only reports objects that finished building their adapter
  // list.
  const std::lock_guard<std::mutex> lock(s_liveMutex);
  s_live.insert(this);
}

CDirect3D8::~CDirect3D8() {
  {
    // The object is unregistered before video is shut down, so from this point IsLive already
    // answers false for this address.
    const std::lock_guard<std::mutex> lock(s_liveMutex);
    s_live.erase(this);
  }
  if (m_bStartedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Compares the address only and never dereferences it, so any pointer, including one to a
// destroyed object, can be tested.
bool CDirect3D8::IsLive(const CDirect3D8* const object) {
  const std::lock_guard<std::mutex> lock(s_liveMutex);
  return s_live.count(object) != 0;
}

UINT CDirect3D8::GetAdapterCount() { return static_cast<UINT>(m_adapters.size()); }

HRESULT CDirect3D8::GetAdapterIdentifier(const UINT adapter, DWORD,
                                         D3DADAPTER_IDENTIFIER8* const identifier) {
  if (adapter >= m_adapters.size() || identifier == nullptr) return D3DERR_INVALIDCALL;
  // Zeroing first leaves every field not written below as zero. Each snprintf call is given the
  // full size of its field, so the text is cut to fit and always ends in a terminator. The flags
  // argument is ignored.
  std::memset(identifier, 0, sizeof *identifier);
  std::snprintf(identifier->Driver, sizeof identifier->Driver, "%s", "wendmoor-gl");
  std::snprintf(identifier->Description, sizeof identifier->Description, "%s",
                m_adapters[adapter].description.c_str());
  return D3D_OK;
}

UINT CDirect3D8::GetAdapterModeCount(const UINT adapter) {
  // An out-of-range adapter gives 0 modes rather than an error, so enumeration loops simply run
  // zero times.
  return adapter < m_adapters.size() ? static_cast<UINT>(m_adapters[adapter].modes.size()) : 0;
}

HRESULT CDirect3D8::EnumAdapterModes(const UINT adapter, const UINT mode, D3DDISPLAYMODE* const out) {
  if (adapter >= m_adapters.size() || out == nullptr || mode >= m_adapters[adapter].modes.size())
    return D3DERR_INVALIDCALL;
  *out = m_adapters[adapter].modes[mode];
  return D3D_OK;
}

HRESULT CDirect3D8::GetAdapterDisplayMode(const UINT adapter, D3DDISPLAYMODE* const out) {
  if (adapter >= m_adapters.size() || out == nullptr) return D3DERR_INVALIDCALL;
  *out = m_adapters[adapter].desktop;
  return D3D_OK;
}

HRESULT CDirect3D8::CheckDeviceType(const UINT adapter, const D3DDEVTYPE type, const D3DFORMAT displayFormat,
                                    const D3DFORMAT backBufferFormat, const BOOL windowed) {
  if (adapter >= m_adapters.size()) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  if (!display_format(displayFormat) || !back_buffer_matches(displayFormat, backBufferFormat))
    return D3DERR_NOTAVAILABLE;
  // A windowed device must match the desktop format captured at construction, while full-screen
  // accepts any of the three display formats. With an X8R8G8B8 desktop, R5G6B5 windowed fails but
  // R5G6B5 full-screen passes.
  if (windowed && displayFormat != m_adapters[adapter].desktop.Format) return D3DERR_NOTAVAILABLE;
  return D3D_OK;
}

// The adapter format argument is ignored. Buffers accept only their fixed formats, and any other
// resource type besides textures and surfaces is refused.
HRESULT CDirect3D8::CheckDeviceFormat(const UINT adapter, const D3DDEVTYPE type, D3DFORMAT, const DWORD usage,
                                      const D3DRESOURCETYPE resourceType, const D3DFORMAT checkFormat) {
  if (adapter >= m_adapters.size()) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  if (resourceType == D3DRTYPE_VERTEXBUFFER)
    return checkFormat == D3DFMT_VERTEXDATA ? D3D_OK : D3DERR_NOTAVAILABLE;
  if (resourceType == D3DRTYPE_INDEXBUFFER)
    return checkFormat == D3DFMT_INDEX16 || checkFormat == D3DFMT_INDEX32 ? D3D_OK : D3DERR_NOTAVAILABLE;
  if (resourceType != D3DRTYPE_TEXTURE && resourceType != D3DRTYPE_SURFACE) return D3DERR_NOTAVAILABLE;
  const D3DFormatInfo* const info = d3d_format_info(checkFormat);
  if (info == nullptr) return D3DERR_NOTAVAILABLE;
  const bool depth = (usage & D3DUSAGE_DEPTHSTENCIL) != 0;
  // The depth-stencil usage flag must agree with the format's kind. A depth format without that
  // flag, or a colour format with it, is refused.
  if (depth != (info->kind == FORMAT_KIND_DEPTH)) return D3DERR_NOTAVAILABLE;
  if (depth && resourceType == D3DRTYPE_TEXTURE) return D3DERR_NOTAVAILABLE; // no depth textures
  return D3D_OK;
}

// Accepts no multisampling or 2 to 4 samples, taken as a contiguous enum range. It is a free
// function so that code outside this class can apply the same rule.
bool d3d8_multisample_available(const D3DMULTISAMPLE_TYPE type) {
  return type == D3DMULTISAMPLE_NONE ||
         (type >= D3DMULTISAMPLE_2_SAMPLES && type <= D3DMULTISAMPLE_4_SAMPLES);
}

HRESULT CDirect3D8::CheckDeviceMultiSampleType(const UINT adapter, const D3DDEVTYPE type,
                                               const D3DFORMAT surfaceFormat, BOOL,
                                               const D3DMULTISAMPLE_TYPE multiSample) {
  if (adapter >= m_adapters.size()) return D3DERR_INVALIDCALL;
  // The windowed flag is ignored; only the adapter, device type, a known surface format and the
  // sample count decide the answer.
  if (type != D3DDEVTYPE_HAL || d3d_format_info(surfaceFormat) == nullptr) return D3DERR_NOTAVAILABLE;
  return d3d8_multisample_available(multiSample) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT CDirect3D8::CheckDepthStencilMatch(const UINT adapter, const D3DDEVTYPE type, D3DFORMAT,
                                           const D3DFORMAT renderTargetFormat,
                                           const D3DFORMAT depthStencilFormat) {
  if (adapter >= m_adapters.size()) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  const D3DFormatInfo* const target = d3d_format_info(renderTargetFormat);
  const D3DFormatInfo* const depth = d3d_format_info(depthStencilFormat);
  // Any known colour format pairs with any known depth format; their sizes and bit depths are
  // never compared, and the adapter format is ignored.
  if (target == nullptr || target->kind != FORMAT_KIND_COLOR) return D3DERR_NOTAVAILABLE;
  if (depth == nullptr || depth->kind != FORMAT_KIND_DEPTH) return D3DERR_NOTAVAILABLE;
  return D3D_OK;
}

HRESULT CDirect3D8::GetDeviceCaps(const UINT adapter, const D3DDEVTYPE type, D3DCAPS8* const caps) {
  if (adapter >= m_adapters.size() || caps == nullptr) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  // Every adapter reports the same capabilities apart from AdapterOrdinal.
  d3d8_fill_caps(adapter, caps);
  return D3D_OK;
}

HRESULT CDirect3D8::CreateDevice(const UINT adapter, const D3DDEVTYPE type, const HWND focusWindow,
                                 const DWORD behaviorFlags, D3DPRESENT_PARAMETERS* const presentParams,
                                 IDirect3DDevice8** const device) {
  // The out pointer is cleared before the remaining checks, so every rejection made in this
  // function leaves it null.
  if (device == nullptr) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (adapter >= m_adapters.size() || presentParams == nullptr) return D3DERR_INVALIDCALL;
  if (type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  return CD3DDevice8::Create(this, adapter, focusWindow, behaviorFlags, presentParams, device);
}

void d3d8_fill_caps(const UINT adapter, D3DCAPS8* const caps) {
  // Zeroing first means every capability not set below reads as unsupported or a zero limit.
  std::memset(caps, 0, sizeof *caps);
  caps->DeviceType = D3DDEVTYPE_HAL;
  caps->AdapterOrdinal = adapter;
  caps->Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_CANMANAGERESOURCE | D3DCAPS2_DYNAMICTEXTURES;
  caps->Caps3 = D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD;
  caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
  caps->DevCaps = D3DDEVCAPS_EXECUTESYSTEMMEMORY | D3DDEVCAPS_EXECUTEVIDEOMEMORY |
                  D3DDEVCAPS_TLVERTEXSYSTEMMEMORY | D3DDEVCAPS_TLVERTEXVIDEOMEMORY |
                  D3DDEVCAPS_TEXTURESYSTEMMEMORY | D3DDEVCAPS_TEXTUREVIDEOMEMORY |
                  D3DDEVCAPS_DRAWPRIMTLVERTEX | D3DDEVCAPS_CANRENDERAFTERFLIP | D3DDEVCAPS_DRAWPRIMITIVES2 |
                  D3DDEVCAPS_DRAWPRIMITIVES2EX | D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
  caps->PrimitiveMiscCaps = D3DPMISCCAPS_MASKZ | D3DPMISCCAPS_CULLNONE | D3DPMISCCAPS_CULLCW |
                            D3DPMISCCAPS_CULLCCW | D3DPMISCCAPS_COLORWRITEENABLE | D3DPMISCCAPS_BLENDOP;
  caps->RasterCaps = D3DPRASTERCAPS_ZTEST | D3DPRASTERCAPS_MIPMAPLODBIAS | D3DPRASTERCAPS_ANISOTROPY |
                     D3DPRASTERCAPS_COLORPERSPECTIVE;
  const DWORD allCompares = D3DPCMPCAPS_NEVER | D3DPCMPCAPS_LESS | D3DPCMPCAPS_EQUAL | D3DPCMPCAPS_LESSEQUAL |
                            D3DPCMPCAPS_GREATER | D3DPCMPCAPS_NOTEQUAL | D3DPCMPCAPS_GREATEREQUAL |
                            D3DPCMPCAPS_ALWAYS;
  caps->ZCmpCaps = allCompares;
  caps->AlphaCmpCaps = allCompares;
  const DWORD blends = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR |
                       D3DPBLENDCAPS_INVSRCCOLOR | D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA |
                       D3DPBLENDCAPS_DESTALPHA | D3DPBLENDCAPS_INVDESTALPHA | D3DPBLENDCAPS_DESTCOLOR |
                       D3DPBLENDCAPS_INVDESTCOLOR | D3DPBLENDCAPS_SRCALPHASAT | D3DPBLENDCAPS_BOTHSRCALPHA |
                       D3DPBLENDCAPS_BOTHINVSRCALPHA;
  caps->SrcBlendCaps = blends;
  caps->DestBlendCaps = blends;
  caps->ShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB | D3DPSHADECAPS_ALPHAGOURAUDBLEND;
  caps->TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP;
  caps->TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR |
                            D3DPTFILTERCAPS_MINFANISOTROPIC | D3DPTFILTERCAPS_MIPFPOINT |
                            D3DPTFILTERCAPS_MIPFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                            D3DPTFILTERCAPS_MAGFLINEAR | D3DPTFILTERCAPS_MAGFANISOTROPIC;
  caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP |
                             D3DPTADDRESSCAPS_BORDER | D3DPTADDRESSCAPS_INDEPENDENTUV;
  caps->LineCaps = D3DLINECAPS_TEXTURE | D3DLINECAPS_ZTEST | D3DLINECAPS_BLEND | D3DLINECAPS_ALPHACMP;
  caps->MaxTextureWidth = D3D_MAX_TEXTURE_SIZE;
  caps->MaxTextureHeight = D3D_MAX_TEXTURE_SIZE;
  caps->MaxTextureRepeat = 8192;
  caps->MaxTextureAspectRatio = D3D_MAX_TEXTURE_SIZE;
  caps->MaxAnisotropy = 16;
  caps->MaxVertexW = 1e10f;
  caps->GuardBandLeft = -8192.f;
  caps->GuardBandTop = -8192.f;
  caps->GuardBandRight = 8192.f;
  caps->GuardBandBottom = 8192.f;
  // The low bits of FVFCaps hold how many texture coordinate sets a vertex may carry.
  caps->FVFCaps = 8; // texture coordinate sets
  caps->TextureOpCaps = d3d8_texture_op_caps();
  // Stage 0 blends; later stages only accept being disabled.
  caps->MaxTextureBlendStages = 1;
  // This must agree with MaxTextureBlendStages: one texture bound at a time.
  caps->MaxSimultaneousTextures = 1;
  caps->VertexProcessingCaps = D3DVTXPCAPS_MATERIALSOURCE7 | D3DVTXPCAPS_DIRECTIONALLIGHTS;
  caps->MaxActiveLights = D3D_MAX_ACTIVE_LIGHTS;
  caps->MaxPointSize = 1.f;
  caps->MaxPrimitiveCount = 0xFFFFF;
  caps->MaxVertexIndex = 0xFFFFFF;
  // A single vertex stream; its stride is capped at 255 bytes.
  caps->MaxStreams = 1;
  caps->MaxStreamStride = 255;
  // Vertex shaders are offered at version 1.1 with 96 constant registers.
  caps->VertexShaderVersion = D3DVS_VERSION(1, 1);
  caps->MaxVertexShaderConst = 96;
}

// The version argument is ignored. Failing to start SDL video also leaves the adapter list empty,
// so that case is caught here too and the object is released and null returned, instead of handing
// out an object with nothing to draw on.
IDirect3D8* WINAPI Direct3DCreate8(UINT) {
  CDirect3D8* const d3d = new CDirect3D8();
  if (d3d->GetAdapterCount() == 0) {
    d3d8_trace("D3D8: no display to draw on");
    d3d->Release();
    return nullptr;
  }
  return d3d;
}
