// DirectDraw 7 for the video-memory query, over an OpenGL context of its own.
//
// The query runs at start-up before Direct3D exists, so the object opens a
// small hidden SDL window with a GL context, asks the driver, and closes both
// again.  Sources, in order of preference:
// - GL_NVX_gpu_memory_info: dedicated and available memory (NVIDIA);
// - GL_ATI_meminfo: free texture memory (AMD; it gives no total, so the free
//   figure stands for both);
// - GLX_MESA_query_renderer: the driver's video memory (Mesa under GLX; EGL,
//   which SDL's offscreen and Wayland drivers use, has no such query);
// - otherwise system memory.  A renderer that reports nothing is, in practice,
//   a software rasteriser (llvmpipe, softpipe) or a GPU sharing system memory:
//   either way textures live in system RAM, and Mesa's own renderer query
//   reports total system memory for them.  The same estimate serves when no GL
//   context can be made at all, so the result is never 0 by accident (0 would
//   mean "below 8 MB" to the display code).
#include "platform/ddraw.h"
#include "platform/renderer_threads.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// {15E65EC0-3B9C-11D2-B92F-00609797EA5B}
const IID IID_IDirectDraw7 = {0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};

namespace {

#ifndef GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX
#define GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX 0x9048
#define GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX 0x9049
#endif
#ifndef GL_TEXTURE_FREE_MEMORY_ATI
#define GL_TEXTURE_FREE_MEMORY_ATI 0x87FC
#endif

DWORD clamp_dword(const uint64_t bytes) { return static_cast<DWORD>(std::min<uint64_t>(bytes, 0xFFFFFFFFu)); }

uint64_t positive(const GLint value) { return value > 0 ? static_cast<uint64_t>(value) : 0; }

void probe_system_memory(VideoMemoryProbe* probe) {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long available = sysconf(_SC_AVPHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (page_size <= 0) return;
  if (pages > 0) probe->systemTotalBytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
  if (available > 0)
    probe->systemFreeBytes = static_cast<uint64_t>(available) * static_cast<uint64_t>(page_size);
}

// Mesa's renderer query exists only for GLX contexts.
uint64_t probe_glx_renderer_mb(SDL_Window* const window) {
  const char* const driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  Display* const display = info.info.x11.display;
  if (display == nullptr || glXGetCurrentContext() == nullptr) return 0;
  if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_query_renderer")) return 0;
  unsigned int mb = 0;
  if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, &mb)) return 0;
  return mb;
}

void probe_gl(VideoMemoryProbe* probe) {
  platform_choose_renderer_threads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "platform: no video for the memory query (%s); using system memory\n",
                 SDL_GetError());
    return;
  }
  SDL_Window* const window = SDL_CreateWindow("vidmem", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                              16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::fprintf(stderr, "platform: no GL context for the memory query (%s); using system memory\n",
                 SDL_GetError());
  } else {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
      GLint kb = 0;
      glGetIntegerv(GL_GPU_MEMORY_INFO_TOTAL_AVAILABLE_MEMORY_NVX, &kb);
      probe->nvxTotalKb = positive(kb);
      kb = 0;
      glGetIntegerv(GL_GPU_MEMORY_INFO_CURRENT_AVAILABLE_VIDMEM_NVX, &kb);
      probe->nvxFreeKb = positive(kb);
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
      GLint info[4] = {0, 0, 0, 0}; // [0] is the total free in KB
      glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, info);
      probe->atiFreeKb = positive(info[0]);
    }
    probe->mesaTotalMb = probe_glx_renderer_mb(window);
    SDL_GL_DeleteContext(context);
  }
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

class CDirectDraw7 : public ComObject<IDirectDraw7> {
public:
  CDirectDraw7(const DWORD total, const DWORD free) : m_dwTotal(total), m_dwFree(free) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr || iid != IID_IDirectDraw7) return ComObject::QueryInterface(iid, object);
    AddRef();
    *object = static_cast<IDirectDraw7*>(this);
    return S_OK;
  }

  HRESULT GetAvailableVidMem(const LPDDSCAPS2 caps, const LPDWORD total, const LPDWORD free) override {
    if (caps == nullptr) return DDERR_INVALIDPARAMS;
    if (total != nullptr) *total = m_dwTotal;
    if (free != nullptr) *free = m_dwFree;
    return DD_OK;
  }

private:
  const DWORD m_dwTotal; // bytes
  const DWORD m_dwFree;  // bytes
};

} // namespace

void ddraw_choose_video_memory(const VideoMemoryProbe& probe, DWORD* total, DWORD* free) {
  uint64_t total_bytes = 0, free_bytes = 0;
  if (probe.nvxTotalKb != 0) {
    total_bytes = probe.nvxTotalKb * 1024;
    free_bytes = std::min(probe.nvxFreeKb, probe.nvxTotalKb) * 1024;
  } else if (probe.atiFreeKb != 0) {
    total_bytes = free_bytes = probe.atiFreeKb * 1024;
  } else if (probe.mesaTotalMb != 0) {
    total_bytes = free_bytes = probe.mesaTotalMb << 20; // the query tells no free figure
  } else {
    total_bytes = probe.systemTotalBytes;
    free_bytes = std::min(probe.systemFreeBytes, total_bytes);
  }
  *total = clamp_dword(total_bytes);
  *free = clamp_dword(free_bytes);
}

HRESULT DirectDrawCreateEx(GUID* const guid, LPVOID* const object, REFIID iid, IUnknown* const outer) {
  if (object == nullptr) return DDERR_INVALIDPARAMS;
  *object = nullptr;
  if (outer != nullptr || iid != IID_IDirectDraw7) return DDERR_INVALIDPARAMS;
  if (guid != nullptr) return DDERR_INVALIDDIRECTDRAWGUID; // only the primary display
  VideoMemoryProbe probe = {};
  probe_system_memory(&probe);
  probe_gl(&probe);
  DWORD total = 0, free = 0;
  ddraw_choose_video_memory(probe, &total, &free);
  CDirectDraw7* const ddraw = new CDirectDraw7(total, free);
  *object = static_cast<IDirectDraw7*>(ddraw);
  return DD_OK;
}
