// What the rest of the platform layer needs of the window layer: the SDL
// window behind a handle, the event pump, the active window, and the raw
// mouse events that the DirectInput mouse reads.
#pragma once

#include "platform/win32_types.h"

struct SDL_Window;

// The SDL window (created with SDL_WINDOW_OPENGL) of a live window; null when
// the handle is not one of ours or the window was destroyed.  After
// DestroyWindow the SDL window itself stays open, hidden, until its class is
// unregistered, so a device made on it can still be released.
SDL_Window* platform_sdl_window(HWND window);

// The window that has the activation, or null while the program is inactive.
HWND platform_active_window();

// How many times the window has been minimised or has lost the activation: a
// full-screen device that was away between two looks still needs a Reset.
DWORD platform_window_departures(HWND window);

// Turns waiting SDL events into queued messages (and raw mouse events).
// Called on the main thread only; elsewhere it does nothing.
void platform_pump_events();

// Raw mouse input as it arrives, before any message is taken: relative
// motion in pixels, wheel steps of 120, buttons 0..3 with 0x80 when down.
enum PlatformMouseInput {
  PLATFORM_MOUSE_X,
  PLATFORM_MOUSE_Y,
  PLATFORM_MOUSE_WHEEL,
  PLATFORM_MOUSE_BUTTON0,
  PLATFORM_MOUSE_BUTTON1,
  PLATFORM_MOUSE_BUTTON2,
  PLATFORM_MOUSE_BUTTON3,
};
struct PlatformMouseEvent {
  PlatformMouseInput input;
  LONG data;      // motion: the change; buttons: 0x80 down, 0 up; wheel: 120 a notch
  DWORD time;     // milliseconds, as MSG::time
  POINT position; // motion: the pointer in the window's client area after the move
};
using PlatformMouseSink = void (*)(const PlatformMouseEvent& event);
// One sink (the DirectInput layer); null removes it.
void platform_set_mouse_sink(PlatformMouseSink sink);

// Milliseconds since the platform layer started: the time stamp of messages.
DWORD platform_message_time();
