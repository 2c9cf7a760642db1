// Where the presented picture goes: the window's real drawable, which a
// full-screen window only gets when someone (a window manager, or we) sizes
// it, and the back buffer's place in it.
#pragma once

struct SDL_Window;

// The back buffer scaled whole into the drawable, its shape kept and centred;
// the rest of the drawable is bars.  GL rows, bottom up; all in pixels.
struct PresentRect {
  int x, y, width, height;
};
PresentRect present_letterbox(int drawableWidth, int drawableHeight, int width, int height);

// The window's drawable in pixels as the display server has it.  SDL reports
// the size it last asked for, which a full-screen window on a display without
// a window manager never gets.
void platform_drawable_size(SDL_Window* window, int& width, int& height);

// Makes the display server's window what SDL believes it to be: over its
// whole display while full screen, SDL's size otherwise.  Without a window
// manager nobody else does; with one the request only repeats the manager's.
void platform_fit_window(SDL_Window* window);
