// Device reset: the display mode and multisampling of the match, recovery
// from a lost device, and the formats both choose from.
#include "engine/engine.h"

#include "app/d3d_device.h"
#include "app/global.h"
#include "app/trace.h"
#include "engine/internal/render_parts.h"
#include "engine/internal/render_states.h"
#include "engine/internal/vertex_shaders.h"
#include "engine/textures.h"

namespace {

// The display mode engine_resize stores and Resize3DEnvironment reads, 1024 by 768 at 32 bits
// until engine_resize is first called; only an s_depth of exactly 16 selects the 16-bit format
// lists.
int s_width = 1024;
int s_height = 768;
int s_depth = 32;
// The depth format Resize3DEnvironment last chose (set before the reset is tried), or 0 after no
// format was found; engine_d3d_get_depth_format returns it.
uint32_t s_depthFormat = 0;

// kListLength (5) and kDepthLength (6) must match these lists' lengths, since first_passing and
// engine_check_multisample walk them by those counts.
const D3DFORMAT kBack16[] = {D3DFMT_R5G6B5, D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_X8R8G8B8,
                             D3DFMT_A8R8G8B8};
const D3DFORMAT kDepth16[] = {D3DFMT_D16,   D3DFMT_D16_LOCKABLE, D3DFMT_D32,
                              D3DFMT_D24X8, D3DFMT_D24S8,        D3DFMT_D24X4S4};
const D3DFORMAT kBack32[] = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                             D3DFMT_A1R5G5B5};
const D3DFORMAT kDepth32[] = {D3DFMT_D32,     D3DFMT_D24X8, D3DFMT_D24S8,
                              D3DFMT_D24X4S4, D3DFMT_D16,   D3DFMT_D16_LOCKABLE};
constexpr int kListLength = 5;
constexpr int kDepthLength = 6;

// engine_d3d_error_text scans kErrorNames in order and returns the first matching name.
struct ErrorName {
  HRESULT code;
  const char* name;
};
const ErrorName kErrorNames[] = {
    {D3D_OK, "D3D_OK"},
    {D3DERR_WRONGTEXTUREFORMAT, "D3DERR_WRONGTEXTUREFORMAT"},
    {D3DERR_UNSUPPORTEDCOLOROPERATION, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {D3DERR_UNSUPPORTEDCOLORARG, "D3DERR_UNSUPPORTEDCOLORARG"},
    {D3DERR_UNSUPPORTEDALPHAOPERATION, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {D3DERR_UNSUPPORTEDALPHAARG, "D3DERR_UNSUPPORTEDALPHAARG"},
    {D3DERR_TOOMANYOPERATIONS, "D3DERR_TOOMANYOPERATIONS"},
    {D3DERR_CONFLICTINGTEXTUREFILTER, "D3DERR_CONFLICTINGTEXTUREFILTER"},
    {D3DERR_UNSUPPORTEDFACTORVALUE, "D3DERR_UNSUPPORTEDFACTORVALUE"},
    {D3DERR_CONFLICTINGRENDERSTATE, "D3DERR_CONFLICTINGRENDERSTATE"},
    {D3DERR_CONFLICTINGTEXTUREPALETTE, "D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {D3DERR_NOTFOUND, "D3DERR_NOTFOUND"},
    {D3DERR_MOREDATA, "D3DERR_MOREDATA"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {D3DERR_DEVICENOTRESET, "D3DERR_DEVICENOTRESET"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
    {D3DERR_INVALIDDEVICE, "D3DERR_INVALIDDEVICE"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
    {D3DERR_DRIVERINVALIDCALL, "D3DERR_DRIVERINVALIDCALL"},
};

// The first format of the list (walked forwards or backwards) the check passes; UNKNOWN when none.
template <typename Check>
D3DFORMAT first_passing(const D3DFORMAT* const list, const int length, const bool backwards, Check check) {
  // Walking backwards maps step i to entry length-1-i: with length 5, step 0 reads list[4].
  for (int i = 0; i < length; ++i) {
    const D3DFORMAT format = list[backwards ? length - 1 - i : i];
    if (check(format)) return format;
  }
  return D3DFMT_UNKNOWN;
}

// Only a slot that texture_is_render_target reports is recreated; Resize3DEnvironment released
// both slots before the reset.
void rebuild_render_target(const int slot) {
  if (texture_is_render_target(slot)) texture_create_render_target(slot, 0, 0);
}

} // namespace

// Any code missing from kErrorNames gives "Unlisted D3D Error".
const char* engine_d3d_error_text(const int32_t code) {
  for (const ErrorName& entry : kErrorNames)
    if (entry.code == code) return entry.name;
  return "Unlisted D3D Error";
}

void engine_d3d_error_name(const int32_t code) { trace("Error = %s\n", engine_d3d_error_text(code)); }

uint32_t engine_d3d_get_depth_format() { return s_depthFormat; }

// Returns -2 when there is no device or Direct3D object, no usable back-buffer or depth format, or
// no shaders can be made; otherwise 0, even when Reset itself fails, which is only traced.
int Resize3DEnvironment() {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device == nullptr) return -2;
  // The device's own Direct3D object answers the format questions.
  IDirect3D8* d3d = nullptr;
  if (FAILED(device->GetDirect3D(&d3d)) || d3d == nullptr) return -2;
  // Drops the reference GetDirect3D added, so none of the early returns below has to release it.
  d3d->Release();
  texture_release_render_target(TEXTURE_SLOT_VIDEO_SCREEN);
  texture_release_render_target(TEXTURE_SLOT_SHADOW_TARGET);

  // Starts from the kept parameters; only the size, multisampling, formats, windowing, depth
  // buffer and interval are overwritten.
  D3DPRESENT_PARAMETERS params = g_PresentParams;
  // Parameters never kept (a device the shell did not make) start from the usual ones.
  if (params.SwapEffect == 0) params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  if (params.BackBufferCount == 0) params.BackBufferCount = 1;
  params.BackBufferWidth = static_cast<UINT>(s_width);
  params.BackBufferHeight = static_cast<UINT>(s_height);
  params.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(engine_get_multisample());
  D3DFORMAT depth = D3DFMT_UNKNOWN;
  // Windowed: the back buffer takes the adapter's current display format, and D16 is used without
  // a check, so depth is never UNKNOWN on this path.
  if (Global::IsWindowed()) {
    D3DDISPLAYMODE mode = {};
    d3d->GetAdapterDisplayMode(0, &mode);
    params.BackBufferFormat = mode.Format;
    params.Windowed = TRUE;
    depth = D3DFMT_D16;
  } else {
    // Fullscreen at 16 bits walks the 16-bit lists backwards when GetVideoMemory() is 8 or more,
    // so A8R8G8B8 and D24X4S4 are tried first; the 32-bit lists are always walked forwards.
    const bool sixteen = s_depth == 16;
    const bool backwards = sixteen && Global::GetVideoMemory() >= 8;
    if (sixteen) trace(backwards ? "VideoMemory Greater Than 8" : "VideoMemory Less Than 8");
    const D3DFORMAT* const backs = sixteen ? kBack16 : kBack32;
    const D3DFORMAT* const depths = sixteen ? kDepth16 : kDepth32;
    // The first format the HAL accepts as both display and back-buffer format in fullscreen.
    const D3DFORMAT back = first_passing(backs, kListLength, backwards, [d3d](const D3DFORMAT f) {
      return SUCCEEDED(d3d->CheckDeviceType(0, D3DDEVTYPE_HAL, f, f, FALSE));
    });
    if (back == D3DFMT_UNKNOWN) {
      trace("Resize3DEnvironment() cannot find a valid back buffer to use!");
      return -2;
    }
    if (sixteen) Global::SetBackBufferFormat(back);
    params.BackBufferFormat = back;
    params.Windowed = FALSE;
    // The first depth format the HAL accepts alongside the chosen back buffer.
    depth = first_passing(depths, kDepthLength, backwards, [d3d, back](const D3DFORMAT f) {
      return SUCCEEDED(d3d->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, back, back, f));
    });
  }
  // Clearing s_depthFormat makes engine_d3d_get_depth_format report 0 after a failed choice.
  if (depth == D3DFMT_UNKNOWN) {
    s_depthFormat = 0;
    trace("NO COMPATIBLE DEPTH BUFFER FORMAT FOUND!!!");
    return -2;
  }
  s_depthFormat = depth;
  params.EnableAutoDepthStencil = TRUE;
  params.AutoDepthStencilFormat = depth;
  params.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  // A reset puts the transforms back to identity, and the render camera sets
  // its projection only when it moves: a still shot would show nothing till then.
  D3DMATRIX projection = {};
  // The projection is restored only when both this read and the Reset succeed.
  const bool projection_kept = SUCCEEDED(device->GetTransform(D3DTS_PROJECTION, &projection));
  trace("about to reset\n");
  const HRESULT reset = device->Reset(&params);
  if (FAILED(reset)) {
    trace("Reset failed, Resize3DEnvironment\n");
    engine_d3d_error_name(reset);
  } else {
    // The parameters are kept only after a successful reset, so a failed one leaves the last good
    // set as the next starting point.
    g_PresentParams = params;
    trace("TestCoop level returned\n");
    engine_d3d_error_name(device->TestCooperativeLevel());
    // The cache first reads the device's post-reset states back, then the engine's defaults are
    // set through it.
    engine_states_changed();
    engine_default_states();
    if (projection_kept) device->SetTransform(D3DTS_PROJECTION, &projection);
  }
  // A device made after the engine started has no shaders to re-create yet: make them.
  if (engine_recreate_vertex_shaders() != 0 && engine_create_vertex_shaders(engine_hardware_shaders()) != 0) {
    trace("CreateVertexShader error");
    return -2;
  }
  rebuild_render_target(TEXTURE_SLOT_VIDEO_SCREEN);
  rebuild_render_target(TEXTURE_SLOT_SHADOW_TARGET);
  return 0;
}

// Returns 0 whatever Resize3DEnvironment returns.
int engine_resize(const int width, const int height, const int depth) {
  s_width = width;
  s_height = height;
  s_depth = depth;
  Resize3DEnvironment();
  return 0;
}

// Returns 1 when at least one back-buffer format and at least one depth format of the depth's
// lists each pass the multisample check on their own; a level outside 2..16 is checked as NONE, so
// 1 or 17 tests no multisampling.
int engine_check_multisample(const int level, const int depth) {
  IDirect3D8* const d3d = Global::GetD3D();
  if (d3d == nullptr || (depth != 16 && depth != 32)) return 0;
  const D3DMULTISAMPLE_TYPE type =
      level >= 2 && level <= 16 ? static_cast<D3DMULTISAMPLE_TYPE>(level) : D3DMULTISAMPLE_NONE;
  const D3DFORMAT* const backs = depth == 16 ? kBack16 : kBack32;
  const D3DFORMAT* const depths = depth == 16 ? kDepth16 : kDepth32;
  bool back_ok = false;
  bool depth_ok = false;
  // The || short-circuits: once one format passes, no further device checks are made for that
  // list.
  for (int i = 0; i < kListLength; ++i)
    back_ok = back_ok || SUCCEEDED(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, backs[i], FALSE, type));
  for (int i = 0; i < kDepthLength; ++i)
    depth_ok =
        depth_ok || SUCCEEDED(d3d->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, depths[i], FALSE, type));
  return back_ok && depth_ok ? 1 : 0;
}
