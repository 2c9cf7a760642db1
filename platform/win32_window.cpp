/*
 * Provides the Win32 window and message layer over SDL. platform_pump_events polls SDL, only on
 * the thread that started video, and convert_event turns each event into MSG records on one
 * mutex-guarded queue. PeekMessageA and GetMessageA take records out, TranslateMessage pushes
 * characters to the front, and DispatchMessageA and SendMessageA call the class's window procedure
 * directly. Key state is kept twice: the async tables change as events are converted, the message
 * table only when a message is removed. Test hooks inject synthetic SDL events, and a destroyed
 * window's SDL window stays hidden until its class is unregistered.
 */
#include "platform/win32_window.h"

#include "platform/renderer_threads.h"
#include "platform/window_internal.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// CreateWindowExA copies the name and procedure into each window. The name links windows and
// retired SDL windows back to their class for UnregisterClassA.
struct WindowClass {
  std::string name;
  ATOM atom;
  WNDPROC proc;
  UINT style;
  HINSTANCE instance;
};

// Owned through unique_ptr, so a Window's address does not move as g_windows grows. Code that
// sends a message looks the window up again by handle afterwards, because the procedure may have
// destroyed it.
struct Window {
  HWND handle;
  std::string className;
  WNDPROC proc;
  DWORD style;
  SDL_Window* sdl; // null when SDL could not make one
  // SDL's id for the window, matched against the windowID of incoming events.
  Uint32 sdlId;
  bool visible;
  bool minimized;
  // Set as DestroyWindow begins, so a second DestroyWindow made while the destroy messages run
  // returns at once.
  bool destroying;
  DWORD departures; // times minimised or deactivated: see platform_window_departures
  HICON iconBig;
  HICON iconSmall;
};

// An SDL window whose handle is destroyed, kept open (hidden) until its class
// goes, so that a device made on it can still be released cleanly.
struct RetiredWindow {
  std::string className;
  SDL_Window* sdl;
};

// Windows, classes, activation and the key state belong to the main thread;
// only the queue is shared with threads that post.
std::vector<WindowClass> g_classes;
std::vector<std::unique_ptr<Window>> g_windows;
std::vector<RetiredWindow> g_retired;
// Handles count upward from here in steps of 0x10 and are never reused.
uintptr_t g_nextHandle = 0x10010;
// Atoms count upward from here; find_class takes any name value below 0x10000 as an atom.
ATOM g_nextAtom = 0xC000;
HWND g_activeWindow = nullptr;
bool g_sdlVideo = false;
// Only this thread, the one that started video, polls SDL.
std::thread::id g_sdlThread;

std::mutex g_queueMutex;
std::deque<MSG> g_queue;
// PostQuitMessage sets this flag instead of queueing, so WM_QUIT is returned only when no queued
// message matches the filter.
bool g_quitPending = false;
int g_quitCode = 0;

BYTE g_keyState[256];     // as of the messages taken: 0x80 down, 0x01 toggled
BYTE g_asyncState[256];   // as the events arrive: 0x80 down
BYTE g_asyncPressed[256]; // 1: went down since the last GetAsyncKeyState
std::atomic<PlatformQueueObserver> g_queueObserver{nullptr}; // a test's script
// Last pointer position from a motion or button event, stamped into every posted MSG; guarded by
// g_queueMutex.
POINT g_pointer = {0, 0};

// The cursor shows while this count is zero or above.
int g_cursorCount = 0;
HCURSOR g_cursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x30000 + 32512));

PlatformMouseSink g_mouseSink = nullptr;

// Message times are milliseconds since this moment, taken during static initialisation.
const auto g_start = std::chrono::steady_clock::now();

// SDL scancodes to virtual keys, as a US keyboard gives them.  Letters and
// digits follow the layout's key symbols instead (see vk_from_key).
struct ScanToVk {
  SDL_Scancode scancode;
  BYTE vk;
};
// Searched linearly, first match wins. Keypad Enter also gives VK_RETURN and two scancodes give
// VK_OEM_5, so the reverse search in platform_push_key finds the entries listed first.
constexpr ScanToVk kScanToVk[] = {
    {SDL_SCANCODE_A, 'A'},
    {SDL_SCANCODE_B, 'B'},
    {SDL_SCANCODE_C, 'C'},
    {SDL_SCANCODE_D, 'D'},
    {SDL_SCANCODE_E, 'E'},
    {SDL_SCANCODE_F, 'F'},
    {SDL_SCANCODE_G, 'G'},
    {SDL_SCANCODE_H, 'H'},
    {SDL_SCANCODE_I, 'I'},
    {SDL_SCANCODE_J, 'J'},
    {SDL_SCANCODE_K, 'K'},
    {SDL_SCANCODE_L, 'L'},
    {SDL_SCANCODE_M, 'M'},
    {SDL_SCANCODE_N, 'N'},
    {SDL_SCANCODE_O, 'O'},
    {SDL_SCANCODE_P, 'P'},
    {SDL_SCANCODE_Q, 'Q'},
    {SDL_SCANCODE_R, 'R'},
    {SDL_SCANCODE_S, 'S'},
    {SDL_SCANCODE_T, 'T'},
    {SDL_SCANCODE_U, 'U'},
    {SDL_SCANCODE_V, 'V'},
    {SDL_SCANCODE_W, 'W'},
    {SDL_SCANCODE_X, 'X'},
    {SDL_SCANCODE_Y, 'Y'},
    {SDL_SCANCODE_Z, 'Z'},
    {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'},
    {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_F1, VK_F1},
    {SDL_SCANCODE_F2, VK_F2},
    {SDL_SCANCODE_F3, VK_F3},
    {SDL_SCANCODE_F4, VK_F4},
    {SDL_SCANCODE_F5, VK_F5},
    {SDL_SCANCODE_F6, VK_F6},
    {SDL_SCANCODE_F7, VK_F7},
    {SDL_SCANCODE_F8, VK_F8},
    {SDL_SCANCODE_F9, VK_F9},
    {SDL_SCANCODE_F10, VK_F10},
    {SDL_SCANCODE_F11, VK_F11},
    {SDL_SCANCODE_F12, VK_F12},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
};

// The generic code that messages carry for a left or right modifier.
BYTE generic_vk(const BYTE vk) {
  switch (vk) {
  case VK_LSHIFT:
  case VK_RSHIFT:
    return VK_SHIFT;
  case VK_LCONTROL:
  case VK_RCONTROL:
    return VK_CONTROL;
  case VK_LMENU:
  case VK_RMENU:
    return VK_MENU;
  default:
    return vk;
  }
}

// 0 for any scancode missing from the table; callers treat 0 as no key.
BYTE vk_from_scancode(const int scancode) {
  for (const auto& entry : kScanToVk)
    if (entry.scancode == scancode) return entry.vk;
  return 0;
}

// The layout decides letters and digits, as Windows' virtual keys do.
BYTE vk_from_key(const SDL_Keysym& key) {
  // SDL's letter keysyms are lowercase; 'q' gives 'Q' whichever physical key produced it.
  if (key.sym >= 'a' && key.sym <= 'z') return static_cast<BYTE>('A' + (key.sym - 'a'));
  if (key.sym >= '0' && key.sym <= '9') return static_cast<BYTE>(key.sym);
  return vk_from_scancode(key.scancode);
}

// The left or right key behind a generic modifier code in a key message.
BYTE sided_vk(const WPARAM vk, const LPARAM lParam) {
  // Bits 16 to 23 of a key message hold the scancode convert_key put there: VK_SHIFT with the
  // right shift's scancode gives VK_RSHIFT. A scancode belonging to another key, or to none,
  // leaves vk as given.
  const BYTE fromScan = vk_from_scancode(static_cast<int>((lParam >> 16) & 0xFF));
  if (fromScan != 0 && generic_vk(fromScan) == vk) return fromScan;
  return static_cast<BYTE>(vk);
}

DWORD now_ms() {
  const auto elapsed = std::chrono::steady_clock::now() - g_start;
  // Cut to 32 bits, so message times wrap after about 49.7 days of running.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

Window* find_window(const HWND handle) {
  if (handle == nullptr) return nullptr;
  for (auto& window : g_windows)
    if (window->handle == handle) return window.get();
  return nullptr;
}

Window* find_window_by_sdl_id(const Uint32 id) {
  for (auto& window : g_windows)
    if (window->sdl != nullptr && window->sdlId == id) return window.get();
  return nullptr;
}

// Input goes to the window it names, else to the active window, else the first.
HWND input_target(const Uint32 sdlId) {
  // Events with an unknown or zero window id, such as those pushed for a handle without an SDL
  // window, fall through to the active window.
  if (const Window* const window = find_window_by_sdl_id(sdlId)) return window->handle;
  if (g_activeWindow != nullptr) return g_activeWindow;
  return g_windows.empty() ? nullptr : g_windows.front()->handle;
}

WindowClass* find_class(const LPCSTR name) {
  if (name == nullptr) return nullptr;
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  for (auto& windowClass : g_classes) {
    // Values below 0x10000 are atoms compared with each class's atom; anything else is a name
    // compared without regard to case.
    if (value < 0x10000) {
      if (windowClass.atom == value) return &windowClass;
    } else if (strcasecmp(windowClass.name.c_str(), name) == 0) {
      return &windowClass;
    }
  }
  return nullptr;
}

bool ensure_sdl_events() {
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "platform: SDL events unavailable: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

std::string g_windowError; // why the last window could not be made

// Whether SDL_VIDEODRIVER names the driver (it may list several, by commas).
bool video_driver_asked_for(const char* const driver) {
  // SDL_VIDEODRIVER="wayland,offscreen" asks for offscreen; "offscreen2" does not, because the
  // listed word's length must match too.
  const char* const asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked == nullptr) return false;
  const size_t length = std::strlen(driver);
  for (const char* p = asked; *p != '\0';) {
    const char* const end = std::strchr(p, ',');
    const size_t word = end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p);
    if (word == length && SDL_strncasecmp(p, driver, length) == 0) return true;
    if (end == nullptr) break;
    p = end + 1;
  }
  return false;
}

bool ensure_sdl_video() {
  if (g_sdlVideo) return true;
  // Runs before SDL_InitSubSystem on every attempt, since a failed attempt leaves g_sdlVideo false
  // and the next CreateWindowExA tries again.
  platform_choose_renderer_threads();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    g_windowError = std::string("no video: ") + SDL_GetError();
    return false;
  }
  // With no display SDL falls back to drivers that draw nowhere; a program
  // that asked for none of them would run unseen for ever.
  const char* const driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !video_driver_asked_for(driver)) {
    // Video is shut down again, so a later window creation retries from the start instead of using
    // the driver that draws nowhere.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    g_windowError =
        "no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set; SDL_VIDEODRIVER=offscreen "
        "runs without one)";
    return false;
  }
  g_sdlVideo = true;
  // Recorded so platform_pump_events and wait_for_events poll SDL only on this thread.
  g_sdlThread = std::this_thread::get_id();
  // Windows are OpenGL windows.  Holding the GL library here keeps SDL from
  // unloading and reloading the driver with every last window, which costs a
  // start-up each time and strands what the driver keeps for the process.
  SDL_GL_LoadLibrary(nullptr);
  // Characters come from TranslateMessage; no input method in the way.
  SDL_StopTextInput();
  return true;
}

void apply_cursor() {
  if (!g_sdlVideo) return;
  // Hidden when the count is negative or SetCursor was given null; one ShowCursor(FALSE) from 0
  // gives -1 and hides it.
  SDL_ShowCursor(g_cursorCount >= 0 && g_cursor != nullptr ? SDL_ENABLE : SDL_DISABLE);
}

void post(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  MSG msg = {};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  // The time is read outside the lock and the pointer inside it, because mouse conversion updates
  // the pointer under the same mutex.
  msg.time = now_ms();
  const std::lock_guard<std::mutex> lock(g_queueMutex);
  msg.pt = g_pointer;
  g_queue.push_back(msg);
}

// The toggle bit flips only on a transition from up, so held-key repeats do not flip it; Caps Lock
// pressed and released twice ends with bit 0x01 clear.
void set_key(BYTE state[256], const BYTE vk, const bool down) {
  if (down) {
    if ((state[vk] & 0x80) == 0) state[vk] ^= 0x01; // toggles flip on each press
    state[vk] |= 0x80;
  } else {
    state[vk] &= static_cast<BYTE>(~0x80);
  }
}

// A left or right modifier also moves its generic code: down while either side is.
void set_key_and_generic(BYTE state[256], const BYTE sided, const bool down) {
  set_key(state, sided, down);
  const BYTE generic = generic_vk(sided);
  if (generic == sided) return;
  BYTE left = 0, right = 0;
  switch (generic) {
  case VK_SHIFT:
    left = VK_LSHIFT, right = VK_RSHIFT;
    break;
  case VK_CONTROL:
    left = VK_LCONTROL, right = VK_RCONTROL;
    break;
  default:
    left = VK_LMENU, right = VK_RMENU;
    break;
  }
  // With both shifts down and the left one released, the right still has 0x80, so VK_SHIFT stays
  // down.
  set_key(state, generic, ((state[left] | state[right]) & 0x80) != 0);
}

// Key and button state follows the messages the thread takes.
void note_taken(const MSG& msg) {
  // Only removed messages arrive here, so GetKeyState reflects what the program has taken, not
  // what is still queued.
  switch (msg.message) {
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    // The sided key is recovered from the scancode in lParam, keeping the left and right codes in
    // step with the generic one.
    if (msg.wParam < 256) set_key_and_generic(g_keyState, sided_vk(msg.wParam, msg.lParam), true);
    break;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (msg.wParam < 256) set_key_and_generic(g_keyState, sided_vk(msg.wParam, msg.lParam), false);
    break;
  case WM_LBUTTONDOWN:
    set_key(g_keyState, VK_LBUTTON, true);
    break;
  case WM_LBUTTONUP:
    set_key(g_keyState, VK_LBUTTON, false);
    break;
  case WM_RBUTTONDOWN:
    set_key(g_keyState, VK_RBUTTON, true);
    break;
  case WM_RBUTTONUP:
    set_key(g_keyState, VK_RBUTTON, false);
    break;
  case WM_MBUTTONDOWN:
    set_key(g_keyState, VK_MBUTTON, true);
    break;
  case WM_MBUTTONUP:
    set_key(g_keyState, VK_MBUTTON, false);
    break;
  default:
    break;
  }
}

// Buttons and the wheel pass no position, so the sink gets {0, 0} for them.
void to_mouse_sink(const PlatformMouseInput input, const LONG data, const POINT position = {}) {
  if (g_mouseSink != nullptr) g_mouseSink(PlatformMouseEvent{input, data, now_ms(), position});
}

WPARAM mouse_key_flags() {
  WPARAM flags = 0;
  // Built from the async tables, that is, the state as of the event being converted.
  if (g_asyncState[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (g_asyncState[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (g_asyncState[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (g_asyncState[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (g_asyncState[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

void convert_key(const SDL_KeyboardEvent& key) {
  const BYTE sided = vk_from_key(key.keysym);
  // Keys that are neither in the table nor a letter or digit post nothing and change no state.
  if (sided == 0) return;
  const bool down = key.state == SDL_PRESSED;
  const BYTE vk = generic_vk(sided);
  // Read before set_key_and_generic updates the tables, to tell a first press from a held key.
  const bool wasDown = (g_asyncState[sided] & 0x80) != 0;
  const bool altHeld = (g_asyncState[VK_MENU] & 0x80) != 0;
  const bool ctrlHeld = (g_asyncState[VK_CONTROL] & 0x80) != 0;
  // Both the sided and the generic slot are marked, so GetAsyncKeyState reports the press once
  // through VK_SHIFT and once through VK_LSHIFT.
  if (down && !wasDown) g_asyncPressed[sided] = g_asyncPressed[vk] = 1;
  set_key_and_generic(g_asyncState, sided, down);

  // Alt combinations and F10 are system keys, as on Windows; bit 29 says Alt is held.
  const bool alt = vk == VK_MENU ? down : altHeld;
  // Alt combined with Ctrl is posted as an ordinary key message.
  const bool system = (alt && !ctrlHeld) || vk == VK_MENU || vk == VK_F10;
  // Repeat count 1 in the low 16 bits and the scancode in bits 16 to 23: a first press of A,
  // scancode 4, with no Alt gives 0x40001.
  LPARAM lParam = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xFF) << 16);
  if (alt) lParam |= LPARAM(1) << 29;
  // Bit 30, previous state down, is set on every release and on every press of a key already held;
  // bit 31 marks releases only.
  if (!down || key.repeat != 0 || wasDown) lParam |= LPARAM(1) << 30;
  if (!down) lParam |= LPARAM(1) << 31;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  post(input_target(key.windowID), message, vk, lParam);
}

void convert_mouse_button(const SDL_MouseButtonEvent& button) {
  const bool down = button.state == SDL_PRESSED;
  UINT message = 0;
  BYTE vk = 0;
  PlatformMouseInput input = PLATFORM_MOUSE_BUTTON0;
  switch (button.button) {
  case SDL_BUTTON_LEFT:
    message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP, vk = VK_LBUTTON, input = PLATFORM_MOUSE_BUTTON0;
    break;
  case SDL_BUTTON_RIGHT:
    message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP, vk = VK_RBUTTON, input = PLATFORM_MOUSE_BUTTON1;
    break;
  case SDL_BUTTON_MIDDLE:
    message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP, vk = VK_MBUTTON, input = PLATFORM_MOUSE_BUTTON2;
    break;
  case SDL_BUTTON_X1:
    // The first extra button reaches only the mouse sink; it posts no message and keeps no key
    // state.
    to_mouse_sink(PLATFORM_MOUSE_BUTTON3, down ? 0x80 : 0);
    return;
  default:
    return;
  }
  if (down && (g_asyncState[vk] & 0x80) == 0) g_asyncPressed[vk] = 1;
  set_key(g_asyncState, vk, down);
  to_mouse_sink(input, down ? 0x80 : 0);
  {
    const std::lock_guard<std::mutex> lock(g_queueMutex);
    // The pointer moves before post so that the message's pt matches the click position.
    g_pointer = POINT{button.x, button.y};
  }
  // The flags are built after set_key, so a button's own flag appears in its down message and is
  // gone from its up message.
  post(input_target(button.windowID), message, mouse_key_flags(), MAKELPARAM(button.x, button.y));
}

void convert_window_event(const SDL_WindowEvent& event) {
  Window* const window = find_window_by_sdl_id(event.windowID);
  if (window == nullptr) return;
  const HWND handle = window->handle;
  switch (event.event) {
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    // Activation is tracked for the program as a whole: a focus gain while a window is already
    // active posts nothing.
    if (g_activeWindow == nullptr) {
      g_activeWindow = handle;
      post(handle, WM_ACTIVATEAPP, TRUE, 0);
    }
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    if (g_activeWindow != nullptr) {
      // The departure is counted on the window that was active, while WM_ACTIVATEAPP goes to the
      // window SDL reports.
      if (Window* const active = find_window(g_activeWindow)) ++active->departures;
      g_activeWindow = nullptr;
      post(handle, WM_ACTIVATEAPP, FALSE, 0);
    }
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
    // Repeated minimise events are ignored, so departures count each minimisation once.
    if (!window->minimized) {
      window->minimized = true;
      ++window->departures;
      post(handle, WM_SIZE, SIZE_MINIMIZED, 0);
    }
    break;
  case SDL_WINDOWEVENT_RESTORED:
    if (window->minimized) {
      window->minimized = false;
      int width = 0, height = 0;
      // The restored size is read from SDL when the event is converted; a window without an SDL
      // window reports 0 by 0.
      if (window->sdl != nullptr) SDL_GetWindowSize(window->sdl, &width, &height);
      post(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    }
    break;
  case SDL_WINDOWEVENT_SIZE_CHANGED:
    // Size changes while minimised go unreported; the restore message carries the size.
    if (!window->minimized) post(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(event.data1, event.data2));
    break;
  case SDL_WINDOWEVENT_CLOSE:
    // The close button goes through WM_SYSCOMMAND, so DefWindowProcA turns it into WM_CLOSE and a
    // procedure can intercept either step.
    post(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    break;
  default:
    break;
  }
}

void convert_event(const SDL_Event& event) {
  switch (event.type) {
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    convert_key(event.key);
    break;
  case SDL_MOUSEMOTION: {
    {
      const std::lock_guard<std::mutex> lock(g_queueMutex);
      g_pointer = POINT{event.motion.x, event.motion.y};
    }
    // Both axes go out even when one did not move: a pointer that comes back into the
    // window elsewhere reports no change, yet its position moved.
    const POINT position{event.motion.x, event.motion.y};
    to_mouse_sink(PLATFORM_MOUSE_X, event.motion.xrel, position);
    to_mouse_sink(PLATFORM_MOUSE_Y, event.motion.yrel, position);
    post(input_target(event.motion.windowID), WM_MOUSEMOVE, mouse_key_flags(),
         MAKELPARAM(event.motion.x, event.motion.y));
    break;
  }
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    convert_mouse_button(event.button);
    break;
  case SDL_MOUSEWHEEL:
    // SDL counts wheel notches; each notch becomes 120, the Windows wheel unit.
    to_mouse_sink(PLATFORM_MOUSE_WHEEL, event.wheel.y * 120);
    break;
  case SDL_WINDOWEVENT:
    convert_window_event(event.window);
    break;
  case SDL_QUIT:
    // A signal or the session ending: ask every window to close, as its close button would.
    for (const auto& window : g_windows) post(window->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    break;
  default:
    break;
  }
}

bool in_filter(const MSG& msg, const HWND window, const UINT filterMin, const UINT filterMax) {
  // A window of -1 selects only messages posted with no window, null selects every message, and
  // any other handle selects only its own.
  if (window == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) {
    if (msg.hwnd != nullptr) return false;
  } else if (window != nullptr && msg.hwnd != window) {
    return false;
  }
  // A range of 0 to 0 means no filter; a range of WM_KEYDOWN to WM_KEYDOWN selects key-downs only.
  if (filterMin == 0 && filterMax == 0) return true;
  return msg.message >= filterMin && msg.message <= filterMax;
}

// Sends what Windows sends when a window becomes visible and active.
void show_and_activate(Window& window, const bool activate) {
  const HWND handle = window.handle;
  const bool newlyShown = !window.visible;
  if (newlyShown) {
    window.visible = true;
    if (window.sdl != nullptr) SDL_ShowWindow(window.sdl);
    // SendMessageA runs the procedure at once, and it may destroy the window, which is why the
    // window is looked up again next.
    SendMessageA(handle, WM_SHOWWINDOW, TRUE, 0);
  }
  Window* const current = find_window(handle);
  if (current == nullptr) return; // the procedure destroyed it
  bool restored = false;
  if (current->minimized) {
    current->minimized = false;
    restored = true;
    if (current->sdl != nullptr) SDL_RestoreWindow(current->sdl);
  }
  // Activation happens only when no window is active, so showing a second window leaves the first
  // one active.
  if (activate && g_activeWindow == nullptr) {
    g_activeWindow = handle;
    if (current->sdl != nullptr) SDL_RaiseWindow(current->sdl);
    SendMessageA(handle, WM_ACTIVATEAPP, TRUE, 0);
    SendMessageA(handle, WM_ACTIVATE, WA_ACTIVE, 0);
  }
  if (newlyShown || restored) {
    int width = 0, height = 0;
    // Looked up again because the activation handlers may have destroyed the window; a missing
    // window or SDL window reports 0 by 0.
    if (Window* const again = find_window(handle); again != nullptr && again->sdl != nullptr)
      SDL_GetWindowSize(again->sdl, &width, &height);
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
  }
}

void minimize(Window& window) {
  const HWND handle = window.handle;
  // A hidden window is shown first, so it ends up visible in the minimised state.
  if (!window.visible) {
    window.visible = true;
    if (window.sdl != nullptr) SDL_ShowWindow(window.sdl);
  }
  if (window.minimized) return;
  window.minimized = true;
  ++window.departures;
  if (window.sdl != nullptr) SDL_MinimizeWindow(window.sdl);
  SendMessageA(handle, WM_SIZE, SIZE_MINIMIZED, 0);
}

// The character a key types on a US layout with the current shift state; 0 for none.
int char_from_vk(const WPARAM vk) {
  const bool shift = (g_keyState[VK_SHIFT] & 0x80) != 0;
  const bool ctrl = (g_keyState[VK_CONTROL] & 0x80) != 0;
  const bool caps = (g_keyState[VK_CAPITAL] & 0x01) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives its control code: Ctrl+A is 1, Ctrl+Z is 26.
    if (ctrl) return static_cast<int>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other: either alone gives capitals, both together give
    // lowercase.
    return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  switch (vk) {
  case VK_SPACE:
    return ' ';
  case VK_RETURN:
    return '\r';
  case VK_BACK:
    return '\b';
  case VK_TAB:
    return '\t';
  case VK_ESCAPE:
    return 27;
  default:
    break;
  }
  // Ctrl with a digit or punctuation types nothing, while the keys handled above still type their
  // characters with Ctrl held.
  if (ctrl) return 0;
  // Shifted digits follow the US top row, indexed by digit: Shift+1 gives '!' and Shift+0 gives
  // ')'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
  // Keypad digits give digits whatever the Shift and Num Lock state.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + (vk - VK_NUMPAD0));
  struct Pair {
    BYTE vk;
    char plain;
    char shifted;
  };
  static constexpr Pair kPairs[] = {
      {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
      {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
      {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},    {VK_OEM_7, '\'', '"'},    {VK_OEM_102, '\\', '|'},
      {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},      {VK_SUBTRACT, '-', '-'},  {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'},
  };
  for (const auto& pair : kPairs)
    if (pair.vk == vk) return shift ? pair.shifted : pair.plain;
  return 0;
}

Uint32 sdl_id_of(const HWND window) {
  const Window* const found = find_window(window);
  // 0 for an unknown handle or one without an SDL window, which leaves input_target's fallback to
  // choose the target.
  return found != nullptr && found->sdl != nullptr ? found->sdlId : 0;
}

// Without a window the desktop sends only a quit or a pad's events, yet a
// headless match reads the queue on every tick, thousands of times a second:
// SDL is asked at most this often then, and at once after a push of ours.
constexpr std::chrono::steady_clock::duration kWindowlessPumpEvery = std::chrono::milliseconds(5);
// Set by push, so the first windowless pump after a test's injection does not wait out the
// interval.
std::atomic<bool> g_pushedSincePump{false};
std::atomic<std::chrono::steady_clock::rep> g_nextWindowlessPump{0};

// exchange reads and clears the flag at once, so one push forces a single immediate pump;
// otherwise windowless pumps are at least 5 ms of steady time apart.
bool windowless_pump_due() {
  if (g_pushedSincePump.exchange(false)) return true;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  if (now < g_nextWindowlessPump.load()) return false;
  g_nextWindowlessPump.store(now + kWindowlessPumpEvery.count());
  return true;
}

void push(SDL_Event& event) {
  // Starts the events subsystem on demand, so tests can inject events before any window exists.
  if (!ensure_sdl_events()) return;
  if (SDL_PushEvent(&event) < 0) std::fprintf(stderr, "platform: event not queued: %s\n", SDL_GetError());
  g_pushedSincePump.store(true);
}

} // namespace

ATOM RegisterClassA(const WNDCLASSA* const windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr)
    return 0;
  // Names are compared without regard to case, and an atom value matches an existing atom, so
  // either kind of duplicate fails with 0.
  if (find_class(windowClass->lpszClassName) != nullptr) return 0; // already registered
  const ATOM atom = g_nextAtom++;
  g_classes.push_back(WindowClass{windowClass->lpszClassName, atom, windowClass->lpfnWndProc,
                                  windowClass->style, windowClass->hInstance});
  return atom;
}

BOOL UnregisterClassA(const LPCSTR className, HINSTANCE) {
  const WindowClass* const windowClass = find_class(className);
  if (windowClass == nullptr) return FALSE;
  const std::string name = windowClass->name;
  for (const auto& window : g_windows)
    if (strcasecmp(window->className.c_str(), name.c_str()) == 0) return FALSE; // still has windows
  for (auto it = g_retired.begin(); it != g_retired.end();) {
    if (strcasecmp(it->className.c_str(), name.c_str()) == 0) {
      // Retired SDL windows of this class are destroyed only now, together with their class.
      SDL_DestroyWindow(it->sdl);
      it = g_retired.erase(it);
    } else {
      ++it;
    }
  }
  // The index comes from the pointer, which is used before erase invalidates it.
  g_classes.erase(g_classes.begin() + (windowClass - g_classes.data()));
  return TRUE;
}

const char* platform_window_error() { return g_windowError.c_str(); }

HWND CreateWindowExA(DWORD, const LPCSTR className, const LPCSTR windowName, const DWORD style, const int x,
                     const int y, const int width, const int height, const HWND parent, const HMENU menu,
                     const HINSTANCE instance, const LPVOID param) {
  const WindowClass* const windowClass = find_class(className);
  if (windowClass == nullptr) {
    g_windowError = "its window class is not registered";
    return nullptr;
  }
  if (!ensure_sdl_video()) return nullptr;

  // CW_USEDEFAULT lets SDL place the window; a default or non-positive size becomes 640 by 480.
  const int sdlX = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
  const int sdlY = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
  const int sdlWidth = width == CW_USEDEFAULT || width <= 0 ? 640 : width;
  const int sdlHeight = height == CW_USEDEFAULT || height <= 0 ? 480 : height;
  SDL_Window* const sdl = SDL_CreateWindow(windowName != nullptr ? windowName : "", sdlX, sdlY, sdlWidth,
                                           sdlHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (sdl == nullptr) {
    g_windowError = SDL_GetError();
    return nullptr;
  }
  // Cleared on success, so platform_window_error reads empty after a window was made.
  g_windowError.clear();

  auto window = std::make_unique<Window>();
  window->handle = reinterpret_cast<HWND>(g_nextHandle);
  g_nextHandle += 0x10;
  window->className = windowClass->name;
  window->proc = windowClass->proc;
  window->style = style;
  window->sdl = sdl;
  window->sdlId = SDL_GetWindowID(sdl);
  window->visible = false;
  window->minimized = false;
  window->destroying = false;
  window->departures = 0;
  window->iconBig = nullptr;
  window->iconSmall = nullptr;
  const HWND handle = window->handle;
  // Registered before WM_NCCREATE, so SendMessageA can find the window and the procedure can
  // already call back with its handle.
  g_windows.push_back(std::move(window));

  CREATESTRUCTA create = {};
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cx = sdlWidth;
  create.cy = sdlHeight;
  create.x = x;
  create.y = y;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  const LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  // WM_NCCREATE returning 0 or WM_CREATE returning -1 cancels creation; the || means WM_CREATE is
  // never sent after a failed WM_NCCREATE.
  if (SendMessageA(handle, WM_NCCREATE, 0, createParam) == 0 ||
      SendMessageA(handle, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  if ((style & WS_VISIBLE) != 0) {
    if (Window* const created = find_window(handle)) show_and_activate(*created, true);
  }
  // The procedure may have destroyed the window while handling the show messages, in which case
  // null is returned.
  return find_window(handle) != nullptr ? handle : nullptr;
}

HWND CreateWindowA(const LPCSTR className, const LPCSTR windowName, const DWORD style, const int x,
                   const int y, const int width, const int height, const HWND parent, const HMENU menu,
                   const HINSTANCE instance, const LPVOID param) {
  return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(const HWND handle) {
  Window* const window = find_window(handle);
  if (window == nullptr) return FALSE;
  // A nested DestroyWindow for the same window, for example from WM_DESTROY, returns TRUE without
  // repeating the messages.
  if (window->destroying) return TRUE;
  window->destroying = true;
  SendMessageA(handle, WM_DESTROY, 0, 0);
  SendMessageA(handle, WM_NCDESTROY, 0, 0);

  // Searched again by handle, because the procedures that just ran may have changed g_windows.
  const auto it = std::find_if(g_windows.begin(), g_windows.end(),
                               [handle](const auto& w) { return w->handle == handle; });
  if (it != g_windows.end()) {
    if ((*it)->sdl != nullptr) {
      SDL_HideWindow((*it)->sdl);
      // The SDL window is hidden and kept rather than destroyed; UnregisterClassA destroys it with
      // the class.
      g_retired.push_back(RetiredWindow{(*it)->className, (*it)->sdl});
    }
    g_windows.erase(it);
  }
  if (g_activeWindow == handle) g_activeWindow = nullptr;
  const std::lock_guard<std::mutex> lock(g_queueMutex);
  // Queued messages addressed to the destroyed window are dropped.
  g_queue.erase(
      std::remove_if(g_queue.begin(), g_queue.end(), [handle](const MSG& m) { return m.hwnd == handle; }),
      g_queue.end());
  return TRUE;
}

BOOL IsWindow(const HWND window) { return find_window(window) != nullptr ? TRUE : FALSE; }

BOOL ShowWindow(const HWND handle, const int command) {
  Window* const window = find_window(handle);
  if (window == nullptr) return FALSE;
  // The result is whether the window was visible before the call, not whether the command worked.
  const BOOL wasVisible = window->visible ? TRUE : FALSE;
  switch (command) {
  case SW_HIDE:
    if (window->visible) {
      window->visible = false;
      if (window->sdl != nullptr) SDL_HideWindow(window->sdl);
      SendMessageA(handle, WM_SHOWWINDOW, FALSE, 0);
    }
    break;
  case SW_MINIMIZE:
  case SW_SHOWMINIMIZED:
  case SW_SHOWMINNOACTIVE:
    minimize(*window);
    break;
  case SW_SHOWNA:
  case SW_SHOWNOACTIVATE:
    show_and_activate(*window, false);
    break;
  // The default covers SW_SHOW, SW_SHOWNORMAL, SW_RESTORE and any command not listed.
  default:
    show_and_activate(*window, true);
    break;
  }
  return wasVisible;
}

BOOL UpdateWindow(const HWND window) { return find_window(window) != nullptr ? TRUE : FALSE; }

BOOL IsIconic(const HWND handle) {
  const Window* const window = find_window(handle);
  return window != nullptr && window->minimized ? TRUE : FALSE;
}

BOOL GetClientRect(const HWND handle, const LPRECT rect) {
  const Window* const window = find_window(handle);
  if (window == nullptr || rect == nullptr) return FALSE;
  int width = 0, height = 0;
  // The client area is the SDL window's size; a window without one reports 0 by 0.
  if (window->sdl != nullptr) SDL_GetWindowSize(window->sdl, &width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

int GetWindowTextA(const HWND handle, const LPSTR text, const int maxCount) {
  const Window* const window = find_window(handle);
  if (window == nullptr || text == nullptr || maxCount <= 0) return 0;
  const char* const title = window->sdl != nullptr ? SDL_GetWindowTitle(window->sdl) : "";
  // The title is cut to leave room for the terminator: "Game" with maxCount 3 copies "Ga" and
  // returns 2.
  const size_t length = std::min(std::strlen(title), static_cast<size_t>(maxCount - 1));
  std::memcpy(text, title, length);
  text[length] = '\0';
  return static_cast<int>(length);
}

// Every module name gives the same non-null handle.
HMODULE GetModuleHandleA(LPCSTR) { return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000)); }

HICON LoadIconA(HINSTANCE, const LPCSTR name) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  // Nothing is loaded: the handle is the resource number added to a base for the kind, and any
  // string name takes the 0xFFFF slot, so equal numbers give equal handles.
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x20000 + (value < 0x10000 ? value : 0xFFFF)));
}

HCURSOR LoadCursorA(HINSTANCE, const LPCSTR name) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(name);
  return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x30000 + (value < 0x10000 ? value : 0xFFFF)));
}

int ShowCursor(const BOOL show) {
  // A counter, as on Windows: each ShowCursor(FALSE) needs a matching TRUE to show the cursor
  // again.
  g_cursorCount += show ? 1 : -1;
  apply_cursor();
  return g_cursorCount;
}

HCURSOR SetCursor(const HCURSOR cursor) {
  const HCURSOR previous = g_cursor;
  g_cursor = cursor;
  apply_cursor();
  return previous;
}

void platform_pump_events() {
  // Nothing is polled until some SDL events subsystem exists.
  if (!g_sdlVideo && SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  // Once video runs, only its thread polls SDL; other threads rely on that thread to fill the
  // queue.
  if (g_sdlVideo && std::this_thread::get_id() != g_sdlThread) return;
  if (!g_sdlVideo && !windowless_pump_due()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) convert_event(event);
}

BOOL PeekMessageA(const LPMSG msg, const HWND window, const UINT filterMin, const UINT filterMax,
                  const UINT removeMessage) {
  if (msg == nullptr) return FALSE;
  // The test observer runs first, so a scripted step can push events that the pump right after
  // converts.
  if (const PlatformQueueObserver observer = g_queueObserver.load()) observer();
  platform_pump_events();
  const bool remove = (removeMessage & PM_REMOVE) != 0;
  bool found = false;
  {
    const std::lock_guard<std::mutex> lock(g_queueMutex);
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
      if (!in_filter(*it, window, filterMin, filterMax)) continue;
      *msg = *it;
      // erase invalidates it, which is why the loop breaks at once.
      if (remove) g_queue.erase(it);
      found = true;
      break;
    }
    // WM_QUIT comes only after every queued message matching the filter, and only while the
    // filter's range includes it.
    if (!found && g_quitPending &&
        ((filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax))) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      msg->wParam = static_cast<WPARAM>(g_quitCode);
      msg->time = now_ms();
      msg->pt = g_pointer;
      // With PM_NOREMOVE the quit stays pending; WM_QUIT also skips note_taken, since it changes
      // no key state.
      if (remove) g_quitPending = false;
      return TRUE;
    }
  }
  // Only removed messages update the message key state, so a peek leaves it unchanged.
  if (found && remove) note_taken(*msg);
  return found ? TRUE : FALSE;
}

namespace {
// Blocks briefly until the desktop has an event for us (or a moment passes).
void wait_for_events() {
  if (g_sdlVideo && std::this_thread::get_id() == g_sdlThread) {
    SDL_Event event;
    // Waits at most 10 ms and converts only the event it got; the rest are converted by the pump
    // in the next PeekMessageA.
    if (SDL_WaitEventTimeout(&event, 10) != 0) convert_event(event);
  } else {
    // Other threads, and the windowless case, sleep 1 ms and let the next peek pump.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
} // namespace

BOOL GetMessageA(const LPMSG msg, const HWND window, const UINT filterMin, const UINT filterMax) {
  if (msg == nullptr) return FALSE;
  while (PeekMessageA(msg, window, filterMin, filterMax, PM_REMOVE) == FALSE) wait_for_events();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) == FALSE) wait_for_events();
  return TRUE;
}

BOOL TranslateMessage(const MSG* const msg) {
  if (msg == nullptr) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  // char_from_vk reads the message key state, which note_taken updated when this key-down was
  // removed, so the Shift state includes every key taken before it.
  const int character = char_from_vk(msg->wParam);
  if (character == 0) return FALSE;
  MSG typed = *msg;
  typed.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  typed.wParam = static_cast<WPARAM>(character);
  // The character is the next message taken, ahead of anything queued since.
  const std::lock_guard<std::mutex> lock(g_queueMutex);
  g_queue.push_front(typed);
  return TRUE;
}

LRESULT DispatchMessageA(const MSG* const msg) {
  if (msg == nullptr || msg->hwnd == nullptr) return 0;
  const Window* const window = find_window(msg->hwnd);
  if (window == nullptr) return 0;
  // The procedure is called directly; messages for a destroyed window return 0.
  return window->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageA(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  // TRUE even for an unknown window; DispatchMessageA later ignores such a message.
  post(window, message, wParam, lParam);
  return TRUE;
}

LRESULT SendMessageA(const HWND handle, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  const Window* const window = find_window(handle);
  if (window == nullptr) return 0;
  // Synchronous on the calling thread, bypassing the queue.
  return window->proc(handle, message, wParam, lParam);
}

void PostQuitMessage(const int exitCode) {
  const std::lock_guard<std::mutex> lock(g_queueMutex);
  g_quitPending = true;
  g_quitCode = exitCode;
}

LRESULT DefWindowProcA(const HWND handle, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  Window* const window = find_window(handle);
  if (window == nullptr) return 0;
  // Bit 29 is the Alt flag convert_key puts into key messages.
  const bool altHeld = ((lParam >> 29) & 1) != 0;
  switch (message) {
  case WM_NCCREATE:
    return TRUE;
  case WM_NCHITTEST:
    return HTCLIENT;
  case WM_CLOSE:
    DestroyWindow(handle);
    return 0;
  case WM_SETICON: {
    // ICON_BIG selects the big slot and any other wParam the small one; the previous icon is
    // returned.
    HICON& slot = wParam == ICON_BIG ? window->iconBig : window->iconSmall;
    const HICON previous = slot;
    slot = reinterpret_cast<HICON>(lParam);
    return reinterpret_cast<LRESULT>(previous);
  }
  case WM_SYSKEYDOWN:
    // Alt+F4 becomes SC_CLOSE, which leads through WM_CLOSE to DestroyWindow unless the procedure
    // handles one of them.
    if (wParam == VK_F4 && altHeld) SendMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  case WM_SYSCHAR:
    if (wParam == ' ' && altHeld) SendMessageA(handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
  case WM_SYSCOMMAND:
    // The low four bits of a system command are masked off before comparing.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
      SendMessageA(handle, WM_CLOSE, 0, 0);
      break;
    case SC_MINIMIZE:
      ShowWindow(handle, SW_MINIMIZE);
      break;
    case SC_RESTORE:
      ShowWindow(handle, SW_RESTORE);
      break;
    default:
      break; // no system menu, no moving or sizing by the keyboard here
    }
    return 0;
  default:
    return 0;
  }
}

SHORT GetKeyState(const int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  const BYTE state = g_keyState[virtualKey];
  // Down gives a negative SHORT through 0xFF80, and the toggle sets bit 0: a Caps Lock key held
  // and toggled reads 0xFF81.
  return static_cast<SHORT>(((state & 0x80) != 0 ? 0xFF80 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(const int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  // Pumps first, so the answer includes events up to now. The pressed bit clears on reading, so
  // two calls after one press report it once.
  platform_pump_events();
  const bool down = (g_asyncState[virtualKey] & 0x80) != 0;
  const bool pressed = g_asyncPressed[virtualKey] != 0;
  g_asyncPressed[virtualKey] = 0;
  return static_cast<SHORT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

BOOL GetKeyboardState(BYTE keyState[256]) {
  if (keyState == nullptr) return FALSE;
  std::memcpy(keyState, g_keyState, 256);
  return TRUE;
}

BOOL SetKeyboardState(const BYTE keyState[256]) {
  if (keyState == nullptr) return FALSE;
  // Replaces only the message key state; the async tables keep their values.
  std::memcpy(g_keyState, keyState, 256);
  return TRUE;
}

int MultiByteToWideChar(const UINT codePage, DWORD, const LPCSTR text, const int byteCount, const LPWSTR wide,
                        const int wideCount) {
  if (text == nullptr || byteCount == 0 || byteCount < -1 || wideCount < 0) return 0;
  if (codePage != CP_ACP) return 0;
  // A count of -1 means a terminated string with its terminator included: "ab" gives 3.
  const size_t count = byteCount == -1 ? std::strlen(text) + 1 : static_cast<size_t>(byteCount);
  if (count > 0x7FFFFFFF) return 0;
  // wideCount 0 asks for the number of characters needed.
  if (wideCount == 0) return static_cast<int>(count);
  if (static_cast<size_t>(wideCount) < count) return 0; // the buffer is too small: nothing is written
  // Each byte becomes the code point of the same value, so bytes are read as Latin-1.
  for (size_t i = 0; i < count; ++i) wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return static_cast<int>(count);
}

SDL_Window* platform_sdl_window(const HWND handle) {
  const Window* const window = find_window(handle);
  return window != nullptr ? window->sdl : nullptr;
}

HWND platform_active_window() { return g_activeWindow; }

DWORD platform_window_departures(const HWND handle) {
  const Window* const window = find_window(handle);
  return window != nullptr ? window->departures : 0;
}

void platform_set_mouse_sink(const PlatformMouseSink sink) { g_mouseSink = sink; }

void platform_push_key(const HWND window, const int virtualKey, const bool down, const bool repeat) {
  if (virtualKey <= 0 || virtualKey > 255) return;
  // The left key stands for a generic modifier.
  int vk = virtualKey;
  // Generic modifiers become their left key, because only sided codes appear in the scancode
  // table.
  if (vk == VK_SHIFT) vk = VK_LSHIFT;
  if (vk == VK_CONTROL) vk = VK_LCONTROL;
  if (vk == VK_MENU) vk = VK_LMENU;
  SDL_Event event = {};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = sdl_id_of(window);
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  // The first table entry wins, so VK_RETURN gets the main Enter key and VK_OEM_5 the backslash
  // key.
  for (const auto& entry : kScanToVk) {
    if (entry.vk != vk) continue;
    event.key.keysym.scancode = entry.scancode;
    break;
  }
  // Letters and digits also need a keysym, because vk_from_key takes them from the keysym rather
  // than the scancode.
  if (vk >= 'A' && vk <= 'Z')
    event.key.keysym.sym = 'a' + (vk - 'A');
  else if (vk >= '0' && vk <= '9')
    event.key.keysym.sym = vk;
  else if (event.key.keysym.scancode == SDL_SCANCODE_UNKNOWN)
    return; // no key gives that code
  push(event);
}

void platform_push_mouse_motion(const HWND window, const int x, const int y, const int dx, const int dy) {
  SDL_Event event = {};
  event.type = SDL_MOUSEMOTION;
  event.motion.timestamp = SDL_GetTicks();
  event.motion.windowID = sdl_id_of(window);
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  push(event);
}

void platform_push_mouse_button(const HWND window, const int button, const bool down, const int x,
                                const int y) {
  static constexpr Uint8 kButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
  // Buttons 0, 1 and 2 are left, right and middle; any other number is ignored.
  if (button < 0 || button > 2) return;
  SDL_Event event = {};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.timestamp = SDL_GetTicks();
  event.button.windowID = sdl_id_of(window);
  event.button.button = kButtons[button];
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  push(event);
}

void platform_push_window_event(const HWND window, const PlatformWindowEvent kind) {
  SDL_Event event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.timestamp = SDL_GetTicks();
  // A handle without an SDL window gives id 0, which convert_window_event drops because no window
  // matches it.
  event.window.windowID = sdl_id_of(window);
  switch (kind) {
  case PLATFORM_WINDOW_FOCUS_GAINED:
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    break;
  case PLATFORM_WINDOW_FOCUS_LOST:
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    break;
  case PLATFORM_WINDOW_MINIMIZED:
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    break;
  case PLATFORM_WINDOW_RESTORED:
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    break;
  case PLATFORM_WINDOW_CLOSE:
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    break;
  }
  push(event);
}

void platform_push_quit() {
  SDL_Event event = {};
  event.type = SDL_QUIT;
  event.quit.timestamp = SDL_GetTicks();
  push(event);
}

void platform_set_queue_observer(const PlatformQueueObserver observer) { g_queueObserver.store(observer); }

void platform_reset_input() {
  // Pending SDL events are pumped and flushed, so none are converted after the reset.
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  std::memset(g_keyState, 0, sizeof g_keyState);
  std::memset(g_asyncState, 0, sizeof g_asyncState);
  std::memset(g_asyncPressed, 0, sizeof g_asyncPressed);
  const std::lock_guard<std::mutex> lock(g_queueMutex);
  // The queue, pending quit and key tables are cleared together, so the next test starts with no
  // input at all.
  g_queue.clear();
  g_quitPending = false;
  g_quitCode = 0;
}
