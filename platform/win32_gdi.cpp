// Screen device contexts over SDL's desktop display modes.
#include "platform/win32_gdi.h"

#include "platform/window_internal.h"

#include <SDL2/SDL.h>

#include <map>
#include <mutex>

namespace {

std::mutex g_dcMutex;
std::map<HDC, int> g_dcDisplays; // live contexts and the display each reads

} // namespace

HDC GetDC(const HWND window) {
  // Keeps SDL's video up while the context lives; SDL counts the users.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  int display = 0;
  if (window != nullptr) {
    SDL_Window* const sdl = platform_sdl_window(window);
    const int index = sdl != nullptr ? SDL_GetWindowDisplayIndex(sdl) : -1;
    if (index >= 0) display = index;
  }
  const HDC dc = new HDC__{};
  const std::lock_guard<std::mutex> lock(g_dcMutex);
  g_dcDisplays[dc] = display;
  return dc;
}

int ReleaseDC(HWND, const HDC dc) {
  {
    const std::lock_guard<std::mutex> lock(g_dcMutex);
    const auto found = g_dcDisplays.find(dc);
    if (found == g_dcDisplays.end()) return 0;
    g_dcDisplays.erase(found);
  }
  delete dc;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 1;
}

int GetDeviceCaps(const HDC dc, const int index) {
  int display = 0;
  {
    const std::lock_guard<std::mutex> lock(g_dcMutex);
    const auto found = g_dcDisplays.find(dc);
    if (found == g_dcDisplays.end()) return 0;
    display = found->second;
  }
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return 0;
  switch (index) {
  case HORZRES:
    return mode.w;
  case VERTRES:
    return mode.h;
  case BITSPIXEL:
    // Bits as stored, as Windows reports them: X8R8G8B8 is 32, not 24.
    return static_cast<int>(SDL_BYTESPERPIXEL(mode.format)) * 8;
  default:
    return 0;
  }
}
