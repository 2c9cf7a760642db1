/*
 * Computes where the back buffer goes inside a drawable and, on X11, reads and corrects the
 * window's real size at the display server. present_letterbox is plain arithmetic.
 * platform_drawable_size asks the X server first and falls back to SDL's drawable size.
 * platform_fit_window resizes the X window, and both X11 paths go through x11_of.
 */
#include "platform/window_fit.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

PresentRect present_letterbox(const int drawableWidth, const int drawableHeight, const int width,
                              const int height) {
  // A size of zero or less on either side gives an empty rectangle instead of a division by zero.
  if (drawableWidth <= 0 || drawableHeight <= 0 || width <= 0 || height <= 0) return PresentRect{0, 0, 0, 0};
  // Integer cross-multiplication: the side that fills decides, exactly.
  int shownWidth = drawableWidth, shownHeight = drawableHeight;
  // Example: drawable 1920x1080 and buffer 640x480 give 921600 > 691200, so the width shrinks to
  // (1382400 + 480) / 960 = 1440, rounded to nearest, placed at x = 240.
  if (static_cast<long long>(drawableWidth) * height > static_cast<long long>(drawableHeight) * width)
    shownWidth =
        static_cast<int>((static_cast<long long>(drawableHeight) * width * 2 + height) / (2LL * height));
  else
    shownHeight =
        static_cast<int>((static_cast<long long>(drawableWidth) * height * 2 + width) / (2LL * width));
  // An extreme shape can round to 0; the clamp keeps at least one pixel on each side.
  shownWidth = std::clamp(shownWidth, 1, drawableWidth);
  shownHeight = std::clamp(shownHeight, 1, drawableHeight);
  return PresentRect{(drawableWidth - shownWidth) / 2, (drawableHeight - shownHeight) / 2, shownWidth,
                     shownHeight};
}

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool x11_of(SDL_Window* const window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
         info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr;
}
#endif

} // namespace

void platform_drawable_size(SDL_Window* const window, int& width, int& height) {
  width = height = 0;
  if (window == nullptr) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  XWindowAttributes attributes;
  if (x11_of(window, info) &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
    width = attributes.width;
    height = attributes.height;
    return;
  }
#endif
  SDL_GL_GetDrawableSize(window, &width, &height);
}

void platform_fit_window(SDL_Window* const window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11_of(window, info)) return;
  SDL_Rect wanted = {};
  // Full screen wants the display's whole bounds, position included; if SDL gives no display
  // index, display 0 is used.
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &wanted) != 0) return;
  } else {
    SDL_GetWindowSize(window, &wanted.w, &wanted.h);
  }
  Display* const display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  XWindowAttributes now;
  if (wanted.w <= 0 || wanted.h <= 0 || XGetWindowAttributes(display, xwindow, &now) == 0) return;
  if (now.width == wanted.w && now.height == wanted.h) return;
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
    XMoveResizeWindow(display, xwindow, wanted.x, wanted.y, static_cast<unsigned>(wanted.w),
                      static_cast<unsigned>(wanted.h));
    XRaiseWindow(display, xwindow);
  } else {
    XResizeWindow(display, xwindow, static_cast<unsigned>(wanted.w), static_cast<unsigned>(wanted.h));
  }
  // Flushes the request and waits until the server has processed it before returning.
  XSync(display, False);
#else
  (void)window;
#endif
}
