// The device: its GL context, the swap chain (a back buffer of our own that
// Present scales onto the window), device loss and Reset, render targets,
// the scene and Clear.
#include "platform/d3d8_impl.h"
#include "platform/d3d8_trace.h"
#include "platform/win32_window.h"
#include "platform/window_fit.h"
#include "platform/window_internal.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// Tags stored with each name in m_pendingFree, so EnterGl can send a deferred deletion back to the
// matching Free method.
enum GlName { GL_NAME_TEXTURE, GL_NAME_BUFFER, GL_NAME_RENDERBUFFER };

// Largest width or height, in pixels, that ValidatePresentParams accepts for a back buffer: 8192
// passes and 8193 is refused.
constexpr UINT MAX_BACK_BUFFER_SIZE = 8192;

// Every IDirect3DDevice8 the hooks below receive is treated as a CD3DDevice8; the cast makes no
// check.
CD3DDevice8* impl(IDirect3DDevice8* const device) { return static_cast<CD3DDevice8*>(device); }

// Guards s_liveDevices and s_lastGeneration, which all devices share and which constructors,
// destructors and Generation touch.
std::mutex s_liveMutex;
// Maps each live device's address to the generation it got when built, so a later device at a
// reused address gets a different number.
std::map<const IDirect3DDevice8*, uint64_t> s_liveDevices;
// Last generation handed out. The constructor pre-increments it, so the first device gets 1 and 0
// never names a live device.
uint64_t s_lastGeneration = 0;
// Counts successful Presents across all devices. It is read through d3d8_present_count with
// relaxed ordering because only the total is used.
std::atomic<uint64_t> s_presents{0};

// Monotonic time in nanoseconds for the pacer. steady_clock is used so that changes to the wall
// clock cannot make a wait negative or huge.
int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace

// ---------------------------------------------------------------------------
// Children

CD3DDeviceChild::CD3DDeviceChild(CD3DDevice8* const device) : m_pDevice(device) {
  // A child built without a device is never registered, and its destructor skips unregistering for
  // the same reason.
  if (m_pDevice != nullptr) m_pDevice->Register(this);
}

// Unregistering keeps m_children free of dangling pointers, since Reset and the device destructor
// walk that set.
CD3DDeviceChild::~CD3DDeviceChild() {
  if (m_pDevice != nullptr) m_pDevice->Unregister(this);
}

// Children register under the device mutex, so Reset and the destructor see a stable set while
// they hold it.
void CD3DDevice8::Register(CD3DDeviceChild* const child) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_children.insert(child);
}

void CD3DDevice8::Unregister(CD3DDeviceChild* const child) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_children.erase(child);
}

// GL work is allowed only on the thread that created the device, and only while its context
// exists. If another context is current, this one is made current again, but only if the handle
// still maps to the same SDL window. A destroyed or replaced window therefore stops all GL work
// here.
bool CD3DDevice8::EnterGl() {
  if (std::this_thread::get_id() != m_owner || m_context == nullptr) return false;
  if (SDL_GL_GetCurrentContext() != m_context) {
    if (platform_sdl_window(m_hWindow) != m_window) return false; // the window is gone
    if (SDL_GL_MakeCurrent(m_window, m_context) != 0) return false;
  }
  // Names that were freed while GL was out of reach are deleted at the first successful entry. The
  // list is swapped out before the loop: each Free call below enters EnterGl again, finds the list
  // empty, and so cannot recurse or change the vector being walked.
  if (!m_pendingFree.empty()) {
    std::vector<std::pair<int, GLuint>> pending;
    pending.swap(m_pendingFree);
    for (const auto& [kind, name] : pending) {
      if (kind == GL_NAME_TEXTURE) FreeGlTexture(name);
      if (kind == GL_NAME_BUFFER) FreeGlBuffer(name);
      if (kind == GL_NAME_RENDERBUFFER) FreeGlRenderbuffer(name);
    }
  }
  return true;
}

// Deletes the texture name now if GL can be entered, and otherwise queues it for the next EnterGl;
// name 0 is ignored. The state cache forgets the name first, so a later texture that reuses the
// name is not taken as already bound.
void CD3DDevice8::FreeGlTexture(const GLuint texture) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (texture == 0) return;
  if (!EnterGl()) {
    m_pendingFree.emplace_back(GL_NAME_TEXTURE, texture);
    return;
  }
  m_gl.ForgetTexture(texture);
  if (m_glBoundColor == texture) m_glBoundColor = 0; // reattach whatever comes next
  glDeleteTextures(1, &texture);
}

// Follows the same pattern as FreeGlTexture for buffer names: 0 is ignored, deletion waits when GL
// is out of reach, and the cache entry is dropped before the name is deleted.
void CD3DDevice8::FreeGlBuffer(const GLuint buffer) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (buffer == 0) return;
  if (!EnterGl()) {
    m_pendingFree.emplace_back(GL_NAME_BUFFER, buffer);
    return;
  }
  m_gl.ForgetBuffer(buffer);
  glDeleteBuffers(1, &buffer);
}

// Renderbuffer names and texture names are separate namespaces. The cached colour attachment is
// therefore cleared only when it was recorded as a renderbuffer (level BOUND_RENDERBUFFER). The
// cached depth attachment is always a renderbuffer. Clearing either one makes the next BindTargets
// attach again.
void CD3DDevice8::FreeGlRenderbuffer(const GLuint renderbuffer) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (renderbuffer == 0) return;
  if (!EnterGl()) {
    m_pendingFree.emplace_back(GL_NAME_RENDERBUFFER, renderbuffer);
    return;
  }
  if (m_glBoundDepth == renderbuffer) m_glBoundDepth = 0;
  if (m_iBoundColorLevel == BOUND_RENDERBUFFER && m_glBoundColor == renderbuffer) m_glBoundColor = 0;
  glDeleteRenderbuffers(1, &renderbuffer);
}

// ---------------------------------------------------------------------------
// Creation and release

CD3DDevice8::CD3DDevice8(CDirect3D8* const d3d, const UINT adapter, const HWND focusWindow,
                         const DWORD behaviorFlags)
    : m_pD3D(d3d), m_creation{adapter, D3DDEVTYPE_HAL, focusWindow, behaviorFlags},
      m_owner(std::this_thread::get_id()) {
  // Caps are filled once per device from the adapter, and GetDeviceCaps then returns them
  // unchanged.
  d3d8_fill_caps(adapter, &m_caps);
  const std::lock_guard<std::mutex> lock(s_liveMutex);
  // The device is entered into the live map in the constructor, before Initialise can fail, so the
  // destructor's erase always finds its entry.
  m_uGeneration = ++s_lastGeneration;
  s_liveDevices[this] = m_uGeneration;
}

// Returns 0 for a pointer that is not a live device, for example once its destructor has started.
// A caller that stored a generation can compare it with this value to detect a different device at
// the same address.
uint64_t CD3DDevice8::Generation(const IDirect3DDevice8* const device) {
  const std::lock_guard<std::mutex> lock(s_liveMutex);
  const auto found = s_liveDevices.find(device);
  return found != s_liveDevices.end() ? found->second : 0;
}

HRESULT CD3DDevice8::Create(CDirect3D8* const d3d, const UINT adapter, const HWND focusWindow,
                            const DWORD behaviorFlags, D3DPRESENT_PARAMETERS* const presentParams,
                            IDirect3DDevice8** const device) {
  // Exactly one vertex-processing flag must be set. The mask keeps only those bits. No flag gives
  // 0, and two flags (for example software plus hardware) give a value equal to neither single
  // flag, so both cases are refused.
  const DWORD processing =
      behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                       D3DCREATE_MIXED_VERTEXPROCESSING);
  if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING &&
      processing != D3DCREATE_HARDWARE_VERTEXPROCESSING && processing != D3DCREATE_MIXED_VERTEXPROCESSING) {
    d3d8_trace("D3D8: CreateDevice needs exactly one vertex-processing flag");
    return D3DERR_INVALIDCALL;
  }
  // The constructor records the calling thread as the owner, so the device must be created on the
  // thread that will do the GL work.
  CD3DDevice8* const created = new CD3DDevice8(d3d, adapter, focusWindow, behaviorFlags);
  // Initialise works on a copy of the parameters. The filled-in values (default size, format and
  // back buffer count) are written back to the caller only on success.
  const HRESULT hr = created->Initialise(*presentParams);
  if (FAILED(hr)) {
    // The partly built device is released instead of returned, and the caller's device pointer is
    // left unwritten.
    created->Release();
    return hr;
  }
  *presentParams = created->m_present;
  *device = created;
  return D3D_OK;
}

HRESULT CD3DDevice8::Initialise(const D3DPRESENT_PARAMETERS& requested) {
  // The device window takes precedence over the focus window, and the chosen handle must belong to
  // a window the platform layer knows.
  const HWND handle = requested.hDeviceWindow != nullptr ? requested.hDeviceWindow : m_creation.hFocusWindow;
  m_window = platform_sdl_window(handle);
  if (m_window == nullptr) {
    d3d8_trace("D3D8: CreateDevice: the window is not one of ours");
    return D3DERR_INVALIDCALL;
  }
  m_hWindow = handle;
  D3DPRESENT_PARAMETERS params = requested;
  // Validation runs before the context is created, so refused parameters cost no GL work.
  HRESULT hr = ValidatePresentParams(params);
  if (FAILED(hr)) return hr;

  // A core 3.3 context is requested. An older context is refused below, because the device relies
  // on framebuffer, sampler and vertex-array objects.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  m_context = SDL_GL_CreateContext(m_window);
  if (m_context == nullptr) {
    d3d8_trace("D3D8: no OpenGL 3.3 context: %s", SDL_GetError());
    return D3DERR_NOTAVAILABLE;
  }
  // epoxy reports the GL version multiplied by ten, so 33 means 3.3.
  if (SDL_GL_MakeCurrent(m_window, m_context) != 0 || epoxy_gl_version() < 33) {
    d3d8_trace("D3D8: OpenGL 3.3 is needed");
    return D3DERR_NOTAVAILABLE;
  }
  // Anisotropic filtering is core from GL 4.6; older contexts need the extension.
  m_bAnisotropy = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
  // These objects live as long as the device: a draw framebuffer for render targets, read and
  // resolve framebuffers for blits, one vertex array, streaming vertex and index buffers, and a
  // sampler. The destructor deletes each of them when GL is reachable.
  glGenFramebuffers(1, &m_glFramebuffer);
  glGenFramebuffers(1, &m_glReadFramebuffer);
  glGenFramebuffers(1, &m_glResolveFramebuffer);
  glGenVertexArrays(1, &m_glVertexArray);
  glGenBuffers(1, &m_glStreamBuffer);
  glGenBuffers(1, &m_glStreamIndices);
  glGenSamplers(1, &m_glSampler);
  // An alignment of 1 lets rows of any byte width, for example three 16-bit texels, move between
  // client memory and GL without padding.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  m_gl.BindVertexArray(m_glVertexArray);

  // If this fails after the context exists, cleanup is left to the destructor, which Create
  // reaches by calling Release.
  hr = CreateSwapChain(params);
  if (FAILED(hr)) return hr;
  m_present = params;
  // Records how often the window has been left. UpdateLoss compares the current count with this
  // snapshot to decide that a full-screen device needs a Reset.
  m_dwDepartures = platform_window_departures(m_hWindow);
  SetDefaultState();
  return D3D_OK;
}

// Checks the parameters and fills in defaults in place, so callers pass a copy. Each refusal is
// traced with the values that caused it.
HRESULT CD3DDevice8::ValidatePresentParams(D3DPRESENT_PARAMETERS& params) const {
  // A multisampled back buffer is discarded at each Present and cannot be locked, as on Windows.
  const bool multisampled = params.MultiSampleType != D3DMULTISAMPLE_NONE;
  // Refused: more than three back buffers; an unsupported multisample type; multisampling with any
  // swap effect other than discard, or with a lockable back buffer; and a swap effect outside the
  // known range.
  if (params.BackBufferCount > 3 || !d3d8_multisample_available(params.MultiSampleType) ||
      (multisampled &&
       (params.SwapEffect != D3DSWAPEFFECT_DISCARD || (params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER))) ||
      params.SwapEffect < D3DSWAPEFFECT_DISCARD || params.SwapEffect > D3DSWAPEFFECT_COPY_VSYNC) {
    d3d8_trace("D3D8: presentation parameters refused (back buffers %u, multisample %u, swap effect %u)",
               params.BackBufferCount, params.MultiSampleType, params.SwapEffect);
    return D3DERR_INVALIDCALL;
  }
  // A count of zero back buffers means one. GetBackBuffer accepts any index below this count.
  if (params.BackBufferCount == 0) params.BackBufferCount = 1;
  // Only windowed devices get a default size and format. A full-screen request with a width or
  // height of zero fails the size check below.
  if (params.Windowed) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    // For example, a windowed request of 0x0 on a 1280x720 drawable becomes 1280x720. A drawable
    // that reports zero still gives at least 1x1.
    if (params.BackBufferWidth == 0) params.BackBufferWidth = static_cast<UINT>(std::max(width, 1));
    if (params.BackBufferHeight == 0) params.BackBufferHeight = static_cast<UINT>(std::max(height, 1));
    if (params.BackBufferFormat == D3DFMT_UNKNOWN) {
      D3DDISPLAYMODE desktop = {};
      // The desktop format is taken from the parent Direct3D object while that object is live;
      // otherwise the format falls back to X8R8G8B8.
      if (CDirect3D8::IsLive(m_pD3D) &&
          SUCCEEDED(m_pD3D->GetAdapterDisplayMode(m_creation.AdapterOrdinal, &desktop)))
        params.BackBufferFormat = desktop.Format;
      else
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
    }
  }
  // The format must be known and marked as a display format, and each side must lie between 1 and
  // MAX_BACK_BUFFER_SIZE.
  const D3DFormatInfo* const format = d3d_format_info(params.BackBufferFormat);
  if (format == nullptr || !format->display || params.BackBufferWidth == 0 || params.BackBufferHeight == 0 ||
      params.BackBufferWidth > MAX_BACK_BUFFER_SIZE || params.BackBufferHeight > MAX_BACK_BUFFER_SIZE) {
    d3d8_trace("D3D8: back buffer %ux%u in format %u refused", params.BackBufferWidth,
               params.BackBufferHeight, params.BackBufferFormat);
    return D3DERR_INVALIDCALL;
  }
  // The auto depth format is checked only when auto depth is requested; otherwise its value is
  // ignored.
  if (params.EnableAutoDepthStencil) {
    const D3DFormatInfo* const depth = d3d_format_info(params.AutoDepthStencilFormat);
    if (depth == nullptr || depth->kind != FORMAT_KIND_DEPTH) {
      d3d8_trace("D3D8: depth format %u refused", params.AutoDepthStencilFormat);
      return D3DERR_INVALIDCALL;
    }
  }
  return D3D_OK;
}

// Expects parameters that passed ValidatePresentParams, because both format lookups are
// dereferenced without a check. The device owns the back buffer and the auto depth surface through
// unique pointers. Both become the current targets without taking a reference count.
HRESULT CD3DDevice8::CreateSwapChain(const D3DPRESENT_PARAMETERS& params) {
  const D3DFormatInfo& format = *d3d_format_info(params.BackBufferFormat);
  const bool lockable = (params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
  m_pBackBuffer = std::make_unique<CD3DSurface8>(this, SURFACE_BACK_BUFFER, format, params.BackBufferWidth,
                                                 params.BackBufferHeight, lockable, params.MultiSampleType);
  // If a surface cannot get GL storage, the call fails and the surface object stays owned until
  // ReleaseSwapChain or the destructor.
  if (!m_pBackBuffer->CreateGlStorage()) return D3DERR_OUTOFVIDEOMEMORY;
  if (params.EnableAutoDepthStencil) {
    const D3DFormatInfo& depth = *d3d_format_info(params.AutoDepthStencilFormat);
    m_pAutoDepth = std::make_unique<CD3DSurface8>(this, SURFACE_AUTO_DEPTH, depth, params.BackBufferWidth,
                                                  params.BackBufferHeight, false, params.MultiSampleType);
    // The depth surface shares the back buffer's size and multisample type, which SetRenderTarget
    // also requires of any depth surface paired with a target.
    if (!m_pAutoDepth->CreateGlStorage()) return D3DERR_OUTOFVIDEOMEMORY;
  }
  // The current targets go back to the device's own surfaces, which is why the Release calls
  // elsewhere skip these two.
  m_pRenderTarget = m_pBackBuffer.get();
  m_pDepthStencil = m_pAutoDepth.get();

  // A new back buffer starts black and the depth buffer far.
  if (BindTargets(true)) {
    // Scissor and write masks left over from earlier drawing would otherwise limit this clear.
    m_gl.Enable(GL_SCISSOR_TEST, false);
    m_gl.ColorMask(true, true, true, true);
    m_gl.DepthMask(true);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (m_pDepthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    m_pBackBuffer->MarkDrawn();
  }

  // Full screen uses SDL's desktop mode: the window is enlarged to the display, no display mode
  // changes, and Present scales the back buffer onto the window.
  m_bFullScreen = !params.Windowed;
  const bool windowFullScreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (m_bFullScreen != windowFullScreen) {
    SDL_SetWindowFullscreen(m_window, m_bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // There is a resize to wait for only when the window's full-screen state actually changes.
    AwaitWindowSize();
  }
  // Presents keep to the display's refresh unless asked to go at once: by
  // the driver's vertical sync where it has one, and by the pacer where it has
  // none (a virtual X server).  Without a display (offscreen, dummy) there is
  // no refresh to keep to.
  const bool immediate = params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE;
  // A swap interval of 0 turns vertical sync off; 1 turns it on.
  SDL_GL_SetSwapInterval(immediate ? 0 : 1);
  const char* const driver = SDL_GetCurrentVideoDriver();
  // SDL's offscreen and dummy drivers have no display, so pacing is switched off for them.
  const bool display =
      driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
  SDL_DisplayMode mode = {};
  const int index = SDL_GetWindowDisplayIndex(m_window);
  // A display index of -1, a failed query or an unknown refresh rate of 0 each fall back to 60 Hz.
  const int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
  // The pacer period is in nanoseconds, with 0 meaning no pacing. For example, 60 Hz gives
  // 1000000000 / 60 = 16666666 ns, and 144 Hz gives 6944444 ns.
  m_pacer.SetPeriod(immediate || !display ? 0 : 1000000000 / hz);
  return D3D_OK;
}

void CD3DDevice8::AwaitWindowSize() {
  // The window manager resizes the window some milliseconds after the switch,
  // while SDL already reports the new size, and GL takes a window's new size
  // only at the swap after it.  Without this a picture presented at once (the
  // title, held for seconds) would show cut to the old size.  The events are
  // only looked at; the window layer still takes them.
  constexpr Uint32 WAIT_MS = 500;
  // The size to wait for is the one SDL reports on entry. Each pass looks at up to 64 queued
  // window events for a size-changed event on this window that carries exactly that size.
  int width = 0, height = 0;
  SDL_GetWindowSize(m_window, &width, &height);
  const Uint32 id = SDL_GetWindowID(m_window);
  const Uint32 start = SDL_GetTicks();
  bool resized = false;
  // The unsigned tick subtraction keeps the timeout correct even if SDL's 32-bit millisecond
  // counter wraps during the wait.
  while (!resized && SDL_GetTicks() - start < WAIT_MS) {
    SDL_PumpEvents();
    SDL_Event events[64];
    // SDL_PEEKEVENT leaves the events in the queue for the window layer to handle.
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count && !resized; ++i) {
      const SDL_WindowEvent& e = events[i].window;
      resized = e.windowID == id && e.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.data1 == width &&
                e.data2 == height;
    }
    // Sleeping one millisecond between passes keeps the loop from spinning for the whole timeout.
    if (!resized) SDL_Delay(1);
  }
  if (!resized) d3d8_trace("D3D8: the window did not reach %dx%d", width, height);
  // Without a window manager the switch moved nothing but SDL's idea of the window.
  platform_fit_window(m_window);
  // Drawing to the window needs the default framebuffer. The cache is told because this bind
  // bypasses it.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  m_gl.ForgetFramebuffer();
  platform_drawable_size(m_window, width, height);
  // The max with 1 keeps the viewport valid while the drawable reports a size of zero.
  m_gl.Viewport(0, 0, std::max(width, 1), std::max(height, 1));
  m_gl.Enable(GL_SCISSOR_TEST, false);
  m_gl.ColorMask(true, true, true, true);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  // This swap shows a black frame at the new size, so GL has taken the size before the first real
  // Present.
  SDL_GL_SwapWindow(m_window);
}

// The device holds a reference only on surfaces that came through SetRenderTarget. Its own
// surfaces are owned by the unique pointers. The raw pointers are cleared before those surfaces
// are destroyed, so neither is left pointing at a freed surface.
void CD3DDevice8::ReleaseSwapChain() {
  if (m_pRenderTarget != nullptr && m_pRenderTarget != m_pBackBuffer.get()) m_pRenderTarget->Release();
  if (m_pDepthStencil != nullptr && m_pDepthStencil != m_pAutoDepth.get()) m_pDepthStencil->Release();
  m_pRenderTarget = nullptr;
  m_pDepthStencil = nullptr;
  m_pBackBuffer.reset();
  m_pAutoDepth.reset();
}

CD3DDevice8::~CD3DDevice8() {
  {
    // The device is removed from the live map first, so Generation reports 0 for this address
    // during and after teardown.
    const std::lock_guard<std::mutex> live(s_liveMutex);
    s_liveDevices.erase(this);
  }
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // EnterGl fails on any thread other than the creating one. The GL deletions below are then
  // skipped.
  const bool gl = EnterGl();
  if (!gl && m_context != nullptr) d3d8_trace("D3D8: device released away from its thread; GL objects leak");
  // The device first drops what it references (the recording block, state blocks and bound state),
  // then its swap chain, and only then tells the children it is gone.
  m_pRecording.reset();
  m_stateBlocks.clear();
  m_state.ReleaseReferences();
  ReleaseSwapChain();
  // Whatever the game still holds becomes a husk.
  const std::unordered_set<CD3DDeviceChild*> children = m_children;
  for (CD3DDeviceChild* const child : children) child->OnDeviceGone();
  m_children.clear();
  ReleaseShaders();
  if (gl) {
    // Programs and the device's own GL objects are deleted only while this context is current.
    m_programs.Clear(m_gl);
    glDeleteFramebuffers(1, &m_glFramebuffer);
    glDeleteFramebuffers(1, &m_glReadFramebuffer);
    glDeleteFramebuffers(1, &m_glResolveFramebuffer);
    glDeleteVertexArrays(1, &m_glVertexArray);
    glDeleteBuffers(1, &m_glStreamBuffer);
    glDeleteBuffers(1, &m_glStreamIndices);
    glDeleteSamplers(1, &m_glSampler);
  }
  // Leaving full screen gives the desktop back, as releasing the device does on Windows.
  const bool windowLives = m_window != nullptr && platform_sdl_window(m_hWindow) == m_window;
  if (windowLives && m_bFullScreen) SDL_SetWindowFullscreen(m_window, 0);
  if (m_context != nullptr) {
    // The context is unbound from a window that still exists and is deleted either way.
    if (windowLives) SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
  }
}

// Query hands out no interface. The out pointer is set to null so the caller never reads a stale
// value.
HRESULT CD3DDevice8::QueryInterface(REFIID, void** const object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CD3DDevice8::AddRef() { return ++m_refs; }

ULONG CD3DDevice8::Release() {
  // A Release made at a count of zero returns 0 without deleting anything. Otherwise it returns
  // the new count and deletes the device when that count reaches zero.
  if (m_refs == 0) return 0;
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

// ---------------------------------------------------------------------------
// Device information

UINT CD3DDevice8::GetAvailableTextureMem() { return 256u << 20; }

// The out pointer is set to null first, so every failure leaves it null. On success the caller
// owns a new reference to the Direct3D object.
HRESULT CD3DDevice8::GetDirect3D(IDirect3D8** const d3d) {
  if (d3d == nullptr) return D3DERR_INVALIDCALL;
  *d3d = nullptr;
  if (!CDirect3D8::IsLive(m_pD3D)) return D3DERR_INVALIDCALL;
  m_pD3D->AddRef();
  *d3d = m_pD3D;
  return D3D_OK;
}

HRESULT CD3DDevice8::GetDeviceCaps(D3DCAPS8* const caps) {
  if (caps == nullptr) return D3DERR_INVALIDCALL;
  *caps = m_caps;
  return D3D_OK;
}

// In full screen, the reported mode is the back buffer's size, refresh rate and format from the
// last Create or Reset, even though the window covers the display at the desktop mode. Windowed
// devices report the adapter's current mode.
HRESULT CD3DDevice8::GetDisplayMode(D3DDISPLAYMODE* const mode) {
  if (mode == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (m_bFullScreen) {
    *mode = {m_present.BackBufferWidth, m_present.BackBufferHeight, m_present.FullScreen_RefreshRateInHz,
             m_present.BackBufferFormat};
    return D3D_OK;
  }
  // Once the parent Direct3D object is gone, a windowed device has no mode to report.
  if (CDirect3D8::IsLive(m_pD3D)) return m_pD3D->GetAdapterDisplayMode(m_creation.AdapterOrdinal, mode);
  return D3DERR_INVALIDCALL;
}

HRESULT CD3DDevice8::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* const params) {
  if (params == nullptr) return D3DERR_INVALIDCALL;
  *params = m_creation;
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Loss, Reset and Present

void CD3DDevice8::UpdateLoss() {
  // Recomputes m_loss. The state becomes DEVICE_LOST while the hook holds it, while a full-screen
  // window is minimised, or while the window is gone. Once no cause remains, LOST becomes
  // DEVICE_NOT_RESET. A full-screen device whose departure count has moved since the last Reset
  // also becomes NOT_RESET. For example, if the user switches away and back between two polls, the
  // window is never seen minimised, yet the device still needs a Reset. Only Reset makes the
  // device usable again.
  const HWND handle = m_hWindow;
  const bool windowGone = platform_sdl_window(handle) != m_window;
  // A full-screen device is lost while its window is minimised, as on
  // Windows; a windowed one is not.  One whose window was minimised or
  // deactivated since its last Reset needs another, even when nobody looked
  // while it was away.
  const bool minimised = !windowGone && m_bFullScreen && IsIconic(handle);
  const bool wasAway = !windowGone && m_bFullScreen && platform_window_departures(handle) != m_dwDepartures;
  if (m_bHoldLost || minimised || windowGone) {
    m_loss = DEVICE_LOST;
  } else if (m_loss == DEVICE_LOST || wasAway) {
    m_loss = DEVICE_NOT_RESET;
  }
}

// A test hook. Holding the device forces DEVICE_LOST; after release, the device needs a Reset like
// after any other loss.
void CD3DDevice8::HoldLost(const bool held) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_bHoldLost = held;
  UpdateLoss();
}

// Maps the two loss states to the Direct3D 8 codes. A caller polls this, waits while the device is
// lost, and calls Reset on DEVICENOTRESET.
HRESULT CD3DDevice8::TestCooperativeLevel() {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  UpdateLoss();
  switch (m_loss) {
  case DEVICE_LOST:
    return D3DERR_DEVICELOST;
  case DEVICE_NOT_RESET:
    return D3DERR_DEVICENOTRESET;
  default:
    return D3D_OK;
  }
}

HRESULT CD3DDevice8::Reset(D3DPRESENT_PARAMETERS* const presentParams) {
  if (presentParams == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  UpdateLoss();
  // A Reset while the cause of loss persists is refused with DEVICELOST and changes nothing.
  if (m_loss == DEVICE_LOST) return D3DERR_DEVICELOST;
  // Reset needs GL, so it fails when called from any thread other than the creating one or after
  // the window has gone.
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  // A failed Reset leaves the device waiting for another.
  m_loss = DEVICE_NOT_RESET;
  D3DPRESENT_PARAMETERS params = *presentParams;
  HRESULT hr = ValidatePresentParams(params);
  if (FAILED(hr)) return hr;

  // The device lets go of what it holds; whatever the game still holds in
  // the default pool (or of the swap chain) stops the reset, as on Windows.
  m_pRecording.reset();
  // Scene and bound state are cleared even when the reset is refused below.
  m_bInScene = false;
  m_state.ReleaseReferences();
  if (m_pRenderTarget != nullptr && m_pRenderTarget != m_pBackBuffer.get()) m_pRenderTarget->Release();
  if (m_pDepthStencil != nullptr && m_pDepthStencil != m_pAutoDepth.get()) m_pDepthStencil->Release();
  // Targets set by the game are released, and the targets revert to the device's own surfaces.
  m_pRenderTarget = m_pBackBuffer.get();
  m_pDepthStencil = m_pAutoDepth.get();
  // Each child that reports BlocksReset counts once, and a single blocker is enough to refuse.
  int blockers = 0;
  for (const CD3DDeviceChild* const child : m_children)
    if (child->BlocksReset()) ++blockers;
  if (blockers > 0) {
    d3d8_trace("D3D8: Reset refused: %d default-pool resource(s) or swap-chain reference(s) still held",
               blockers);
    // When the reset is refused, defaults are set over the released state and the old swap chain
    // is kept. m_loss stays NOT_RESET, so the game must let go of the blockers and call Reset
    // again.
    SetDefaultState();
    return D3DERR_INVALIDCALL;
  }

  // Shaders go with the reset; the game makes them again.
  ReleaseShaders();
  // The old back buffer is destroyed before the new one is made. If creation fails, m_loss remains
  // NOT_RESET.
  ReleaseSwapChain();
  hr = CreateSwapChain(params);
  if (FAILED(hr)) {
    d3d8_trace("D3D8: Reset could not make the back buffer");
    return hr;
  }
  m_present = params;
  *presentParams = params;
  SetDefaultState();
  m_loss = DEVICE_USABLE;
  // A new departure snapshot, so switches that happened before this Reset no longer count.
  m_dwDepartures = platform_window_departures(m_hWindow);
  return D3D_OK;
}

HRESULT CD3DDevice8::Present(const RECT* const sourceRect, const RECT* const destRect,
                             const HWND destWindowOverride, const void* const dirtyRegion) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (sourceRect != nullptr || destRect != nullptr || dirtyRegion != nullptr ||
      (destWindowOverride != nullptr && destWindowOverride != m_hWindow))
    return D3DERR_INVALIDCALL; // the whole back buffer into the device's window only
  UpdateLoss();
  // Both LOST and NOT_RESET answer DEVICELOST, since Present has no not-reset code.
  if (m_loss != DEVICE_USABLE) return D3DERR_DEVICELOST;
  if (!EnterGl()) return D3DERR_INVALIDCALL;

  // The back buffer is stored top row first; the window's rows run bottom up.
  const UINT width = m_pBackBuffer->Width(), height = m_pBackBuffer->Height();
  // The display server's size, not SDL's: a full-screen window nobody resized
  // is smaller than SDL believes, and a picture scaled to SDL's size is cut.
  int drawableWidth = 0, drawableHeight = 0;
  platform_drawable_size(m_window, drawableWidth, drawableHeight);
  // A zero-sized drawable, such as a minimised window, skips the frame but reports success.
  // Nothing is paced, swapped or counted.
  if (drawableWidth <= 0 || drawableHeight <= 0) return D3D_OK;
  // The letterbox rectangle is the part of the drawable the back buffer is scaled into.
  const PresentRect shown =
      present_letterbox(drawableWidth, drawableHeight, static_cast<int>(width), static_cast<int>(height));
  const int shownWidth = shown.width, shownHeight = shown.height, x0 = shown.x, y0 = shown.y;

  // A multisampled back buffer is first resolved into its texture, because the read framebuffer
  // attaches that texture.
  m_pBackBuffer->Resolve();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_glReadFramebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pBackBuffer->GlTexture(),
                         0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // The window's default framebuffer is the blit target. The cache is told because the bind
  // bypasses it.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  m_gl.ForgetFramebuffer();
  // Mesa takes a resized window's new size at a viewport change as well as at a swap.
  m_gl.Viewport(0, 0, drawableWidth, drawableHeight);
  m_gl.Enable(GL_SCISSOR_TEST, false);
  m_gl.ColorMask(true, true, true, true);
  // The black borders are cleared only when the picture does not fill the drawable; otherwise the
  // blit covers every pixel.
  if (shownWidth != drawableWidth || shownHeight != drawableHeight) {
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Nearest filtering is used for a one-to-one copy and linear filtering when scaling. For
  // example, an 800x600 buffer shown at 800x600 is exact, while shown at 1600x1200 it is filtered
  // linearly.
  const bool exact = shownWidth == static_cast<int>(width) && shownHeight == static_cast<int>(height);
  // The destination y runs from y0 + shownHeight down to y0. This flips the rows, so the back
  // buffer, stored top row first, appears upright.
  glBlitFramebuffer(0, 0, static_cast<GLint>(width), static_cast<GLint>(height), x0, y0 + shownHeight,
                    x0 + shownWidth, y0, GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
  // The pacer returns how many nanoseconds remain before this swap fits its period; zero or less
  // means no wait. The swap is then timed from start to end and the times are handed back to the
  // pacer.
  const int64_t wait = m_pacer.Wait(steady_ns());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
  const int64_t start = steady_ns();
  SDL_GL_SwapWindow(m_window);
  m_pacer.Presented(start, steady_ns());
  // Depth use moves along one frame, so BindTargets keeps depth attached through the next frame
  // even if that frame does not ask for depth.
  m_bDepthLastFrame = m_bDepthThisFrame;
  m_bDepthThisFrame = false;
  s_presents.fetch_add(1, std::memory_order_relaxed);
  return D3D_OK;
}

// Every index below the back buffer count returns the same single back buffer surface, with one
// added reference. Only the mono type is accepted.
HRESULT CD3DDevice8::GetBackBuffer(const UINT backBuffer, const D3DBACKBUFFER_TYPE type,
                                   IDirect3DSurface8** const surface) {
  if (surface == nullptr) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (backBuffer >= m_present.BackBufferCount || type != D3DBACKBUFFER_TYPE_MONO || !m_pBackBuffer)
    return D3DERR_INVALIDCALL;
  m_pBackBuffer->AddRef();
  *surface = m_pBackBuffer.get();
  return D3D_OK;
}

// ---------------------------------------------------------------------------
// Render targets, the scene and Clear

bool CD3DDevice8::BindTargets(const bool depthUsed) {
  // Attaches the current target and depth surface to the device's framebuffer, and calls GL only
  // when an attachment differs from the cached name or caching is off. A multisampled target
  // attaches its renderbuffer, marked by level BOUND_RENDERBUFFER; other targets attach their
  // texture at the surface's mip level.
  m_gl.BindFramebuffer(m_glFramebuffer);
  const bool multisampled = m_pRenderTarget != nullptr && m_pRenderTarget->Multisampled();
  GLuint color = 0;
  GLint level = 0;
  if (multisampled) {
    color = m_pRenderTarget->GlRenderbuffer();
    level = BOUND_RENDERBUFFER;
  } else if (m_pRenderTarget != nullptr) {
    color = m_pRenderTarget->GlTexture();
    level = static_cast<GLint>(m_pRenderTarget->Level());
  }
  // Depth is attached when this call needs it or when depth was used this frame or last frame.
  // Otherwise 0 detaches it, so after two frames without depth, later drawing runs with no depth
  // buffer attached.
  const bool attachDepth = depthUsed || m_bDepthThisFrame || m_bDepthLastFrame;
  const GLuint depth = m_pDepthStencil != nullptr && attachDepth ? m_pDepthStencil->GlRenderbuffer() : 0;
  bool changed = false;
  if (!gl_state_cache_enabled() || color != m_glBoundColor || level != m_iBoundColorLevel) {
    if (multisampled)
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    else
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, level);
    m_glBoundColor = color;
    m_iBoundColorLevel = level;
    changed = true;
  }
  if (!gl_state_cache_enabled() || depth != m_glBoundDepth) {
    const bool stencil =
        m_pDepthStencil != nullptr && m_pDepthStencil->Format().glInternal == GL_DEPTH24_STENCIL8;
    // The combined attachment point is emptied first, so a packed depth-stencil buffer attached
    // earlier does not stay on stencil when a depth-only buffer goes on the depth point.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth);
    m_glBoundDepth = depth;
    changed = true;
  }
  // Completeness is checked only after a change, because an unchanged framebuffer already passed
  // this check.
  if (changed && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    d3d8_trace("D3D8: the render target and depth buffer do not make a complete framebuffer");
    m_glBoundColor = 0xFFFFFFFFu; // try again next time
    return false;
  }
  return true;
}

HRESULT CD3DDevice8::SetRenderTarget(IDirect3DSurface8* const renderTarget,
                                     IDirect3DSurface8* const depthStencil) {
  // A null render target keeps the current one; a null depth surface leaves the target without
  // depth.
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  CD3DSurface8* const target =
      renderTarget != nullptr ? static_cast<CD3DSurface8*>(renderTarget) : m_pRenderTarget;
  CD3DSurface8* const depth = static_cast<CD3DSurface8*>(depthStencil);
  if (target == nullptr || !target->IsColorTarget() || target->Device() != this) return D3DERR_INVALIDCALL;
  // The depth surface must be at least as large as the target in each direction and use the same
  // multisample type. For example, a 512x512 depth surface can pair with a 256x256 target, but not
  // the other way round.
  if (depth != nullptr &&
      (!depth->IsDepth() || depth->Device() != this || depth->Width() < target->Width() ||
       depth->Height() < target->Height() || depth->MultiSample() != target->MultiSample()))
    return D3DERR_INVALIDCALL;
  // The device's own surfaces are not counted: the game's references to them stop a Reset.
  const auto hold = [this](CD3DSurface8* const s) {
    if (s != nullptr && s != m_pBackBuffer.get() && s != m_pAutoDepth.get()) s->AddRef();
  };
  const auto drop = [this](CD3DSurface8* const s) {
    if (s != nullptr && s != m_pBackBuffer.get() && s != m_pAutoDepth.get()) s->Release();
  };
  // Taking references before dropping the old ones means that setting the surfaces already current
  // never takes their count through zero between the two steps.
  hold(target);
  hold(depth);
  drop(m_pRenderTarget);
  drop(m_pDepthStencil);
  m_pRenderTarget = target;
  m_pDepthStencil = depth;
  // A new target brings a viewport over all of it.
  m_state.viewport = {0, 0, target->Width(), target->Height(), 0.f, 1.f};
  return D3D_OK;
}

HRESULT CD3DDevice8::GetRenderTarget(IDirect3DSurface8** const renderTarget) {
  if (renderTarget == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *renderTarget = m_pRenderTarget;
  if (m_pRenderTarget == nullptr) return D3DERR_NOTFOUND;
  m_pRenderTarget->AddRef();
  return D3D_OK;
}

HRESULT CD3DDevice8::GetDepthStencilSurface(IDirect3DSurface8** const depthStencil) {
  if (depthStencil == nullptr) return D3DERR_INVALIDCALL;
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  *depthStencil = m_pDepthStencil;
  if (m_pDepthStencil == nullptr) return D3DERR_NOTFOUND;
  m_pDepthStencil->AddRef();
  return D3D_OK;
}

HRESULT CD3DDevice8::BeginScene() {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // A nested BeginScene is refused, as is an EndScene without a BeginScene. Reset clears the flag.
  if (m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = true;
  return D3D_OK;
}

HRESULT CD3DDevice8::EndScene() {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  if (!m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = false;
  return D3D_OK;
}

HRESULT CD3DDevice8::Clear(const DWORD count, const D3DRECT* const rects, const DWORD flags,
                           const D3DCOLOR color, const float z, const DWORD stencil) {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Refused: unknown flags; a count without rectangles; a colour clear with no target; a depth or
  // stencil clear with no depth surface; and a stencil clear when the depth format has no stencil.
  if ((flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 ||
      (count > 0 && rects == nullptr))
    return D3DERR_INVALIDCALL;
  if ((flags & D3DCLEAR_TARGET) && m_pRenderTarget == nullptr) return D3DERR_INVALIDCALL;
  if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && m_pDepthStencil == nullptr)
    return D3DERR_INVALIDCALL;
  if ((flags & D3DCLEAR_STENCIL) && m_pDepthStencil->Format().glInternal != GL_DEPTH24_STENCIL8)
    return D3DERR_INVALIDCALL;
  if (!Drawable()) return D3D_OK; // nothing reaches a lost device
  if (!EnterGl()) return D3DERR_INVALIDCALL;
  // Asking for depth here makes BindTargets attach the depth buffer even when no recent frame has
  // used it.
  if (!BindTargets((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0)) return D3DERR_INVALIDCALL;

  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    // Formats without alpha keep alpha at 1, so blending with the destination's alpha sees 1.
    const bool alpha = m_pRenderTarget->Format().alpha;
    m_gl.ColorMask(true, true, true, true);
    // D3DCOLOR packs ARGB at 8 bits each. For example, 0x80FF4000 gives red 1.0, green 64/255 ≈
    // 0.25 and blue 0. Alpha is 128/255 ≈ 0.5 on a format with alpha and 1.0 otherwise.
    glClearColor(((color >> 16) & 0xFF) / 255.f, ((color >> 8) & 0xFF) / 255.f, (color & 0xFF) / 255.f,
                 alpha ? (color >> 24) / 255.f : 1.f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    m_gl.DepthMask(true);
    // Depth is clamped to the range GL stores, so a z of 1.5 clears to 1.0.
    glClearDepth(std::clamp(z, 0.f, 1.f));
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    glStencilMask(0xFF);
    // Only the low 8 bits are used, so 0x1FF clears to 0xFF. The stencil write mask is opened
    // fully so every bit is written.
    glClearStencil(static_cast<GLint>(stencil & 0xFF));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  // With no flags set, nothing is bound as drawn and the call still succeeds.
  if (mask == 0) return D3D_OK;
  // Only a colour clear marks the target as drawn.
  if (mask & GL_COLOR_BUFFER_BIT) m_pRenderTarget->MarkDrawn();

  // Clears stay inside the viewport, as on Windows.
  const D3DVIEWPORT8& vp = m_state.viewport;
  const LONG vpRight = static_cast<LONG>(vp.X + vp.Width), vpBottom = static_cast<LONG>(vp.Y + vp.Height);
  m_gl.Enable(GL_SCISSOR_TEST, true);
  // A count of 0 makes one pass over the whole viewport. Otherwise each rectangle is intersected
  // with the viewport. For example, viewport (0,0,640,480) and rectangle (600,400)-(700,500) give
  // a scissor at (600,400) of size 40x80. A rectangle wholly outside the viewport is skipped.
  const DWORD rectCount = count > 0 ? count : 1;
  for (DWORD i = 0; i < rectCount; ++i) {
    LONG x1 = static_cast<LONG>(vp.X), y1 = static_cast<LONG>(vp.Y), x2 = vpRight, y2 = vpBottom;
    if (count > 0) {
      x1 = std::max(x1, rects[i].x1);
      y1 = std::max(y1, rects[i].y1);
      x2 = std::min(x2, rects[i].x2);
      y2 = std::min(y2, rects[i].y2);
    }
    if (x2 <= x1 || y2 <= y1) continue;
    // Rows are stored top first, so Direct3D's y is GL's y.
    m_gl.Scissor(x1, y1, x2 - x1, y2 - y1);
    glClear(mask);
  }
  return D3D_OK;
}

void CD3DDevice8::ResolveInto(const GLuint renderbuffer, const GLuint texture, const UINT width,
                              const UINT height) {
  // Copies the renderbuffer into level 0 of the texture at the same width and height. It uses the
  // device's read and resolve framebuffers and tells the cache, since the draw framebuffer binding
  // changes outside it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_glReadFramebuffer);
  glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_glResolveFramebuffer);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  m_gl.ForgetFramebuffer();
  m_gl.Enable(GL_SCISSOR_TEST, false); // blits are cut by the scissor
  const GLint w = static_cast<GLint>(width), h = static_cast<GLint>(height);
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

namespace {
// FNV-1a over the bytes of each part in turn.
class Digest {
public:
  // Each byte is XORed in and then multiplied by the 64-bit FNV prime, wrapping modulo 2^64.
  // m_uValue starts at the FNV offset basis.
  void Add(const void* const data, const size_t size) {
    const unsigned char* const bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) m_uValue = (m_uValue ^ bytes[i]) * 0x100000001B3ull;
  }
  // Hashes an object's bytes as they lie in memory.
  template <typename T> void Add(const T& value) { Add(&value, sizeof(value)); }
  uint64_t Value() const { return m_uValue; }

private:
  uint64_t m_uValue = 0xCBF29CE484222325ull;
};
} // namespace

// Hashes the state the renderer draws with, plus the current targets and coverage alpha. The
// targets are hashed by address, not by content. Any change to a listed field almost surely
// changes the value.
uint64_t CD3DDevice8::StateDigest() {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  Digest d;
  d.Add(m_state.render);
  d.Add(m_state.stage);
  d.Add(m_state.world);
  d.Add(m_state.view);
  d.Add(m_state.projection);
  d.Add(m_state.textureMatrix);
  d.Add(m_state.viewport);
  d.Add(m_state.material);
  // Each light adds its index as well as its data, so the same light at another index gives a
  // different digest.
  for (const auto& [index, slot] : m_state.lights) {
    d.Add(index);
    d.Add(slot.light);
    d.Add(slot.enabled);
  }
  d.Add(m_state.texture);
  d.Add(m_state.stream);
  d.Add(m_state.stride);
  d.Add(m_state.indices);
  d.Add(m_state.baseVertex);
  d.Add(m_state.fvf);
  d.Add(m_state.constants);
  d.Add(m_pRenderTarget);
  d.Add(m_pDepthStencil);
  d.Add(m_bCoverageAlpha);
  return d.Value();
}

// ---------------------------------------------------------------------------
// Hooks

void d3d8_set_coverage_alpha(IDirect3DDevice8* const device, const bool on) {
  // Each hook does nothing, or returns 0, for a null device.
  if (device != nullptr) impl(device)->SetCoverageAlpha(on);
}

uint64_t d3d8_state_digest(IDirect3DDevice8* const device) {
  return device != nullptr ? impl(device)->StateDigest() : 0;
}

void d3d8_hold_device_lost(IDirect3DDevice8* const device, const bool held) {
  if (device != nullptr) impl(device)->HoldLost(held);
}

// The cache setting is global and applies to every device. When it is off, BindTargets attaches
// its targets on every call.
void d3d8_set_state_cache(const bool enabled) { gl_state_cache_enable(enabled); }
bool d3d8_state_cache() { return gl_state_cache_enabled(); }

// The total number of Presents across all devices since the program started.
uint64_t d3d8_present_count() { return s_presents.load(std::memory_order_relaxed); }

size_t d3d8_resource_count(IDirect3DDevice8* const device) {
  return device != nullptr ? impl(device)->ResourceCount() : 0;
}

size_t d3d8_program_count(IDirect3DDevice8* const device) {
  return device != nullptr ? impl(device)->ProgramCount() : 0;
}

void CD3DDevice8::ForgetPrograms() {
  const std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Programs are cleared only when GL can be entered; on another thread the call does nothing.
  if (EnterGl()) m_programs.Clear(m_gl);
}

void d3d8_forget_programs(IDirect3DDevice8* const device) {
  if (device != nullptr) impl(device)->ForgetPrograms();
}

// Returns 0 on success and -1 otherwise. If no render target can be fetched, width, height and
// pixels stay untouched. Otherwise they take the target's size, the pixels are zero-filled to
// width times height before the read, and the reference from GetRenderTarget is released before
// returning.
int d3d8_read_render_target(IDirect3DDevice8* const device, std::vector<uint32_t>& pixels, UINT& width,
                            UINT& height) {
  if (device == nullptr) return -1;
  IDirect3DSurface8* target = nullptr;
  if (FAILED(device->GetRenderTarget(&target))) return -1;
  CD3DSurface8* const surface = static_cast<CD3DSurface8*>(target);
  width = surface->Width();
  height = surface->Height();
  pixels.assign(static_cast<size_t>(width) * height, 0);
  const RECT all = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  const HRESULT hr = surface->ReadArgb(all, pixels.data());
  target->Release();
  return SUCCEEDED(hr) ? 0 : -1;
}
