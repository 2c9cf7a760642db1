// Keys for the in-match menu tests: a window that takes the scripted key
// messages, the engine's two keyboard pads reading them, and the default
// keys of the menu buttons.
#pragma once

#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "engine/engine.h"
#include "platform/win32.h"
#include "tests/support/default_keys.h"
#include "tests/support/headless.h"

namespace menu_test {

// The menu buttons on both keyboard pads, as the controls start.
constexpr int KEY_UP = test_support::default_keys::KEY_UP;
constexpr int KEY_DOWN = test_support::default_keys::KEY_DOWN;
constexpr int KEY_LEFT = test_support::default_keys::KEY_LEFT;
constexpr int KEY_RIGHT = test_support::default_keys::KEY_RIGHT;
constexpr int KEY_ACCEPT = test_support::default_keys::KEY_X;
constexpr int KEY_BACK = test_support::default_keys::KEY_T;
constexpr int KEY_START = 'P';
constexpr int KEY_NONE = 0;

inline void drain_messages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A key goes down or up as the desktop would send it; the pads see it at their next poll.
inline void set_key(const HWND window, const int vk, const bool down) {
  platform_push_key(window, vk, down);
  drain_messages();
}

inline void poll_pads() {
  if (PadHolder* const pads = theGAME()->engine.pads) pad_poll(pads);
}

// A window of its own, active; with pads, the engine's two pads on it,
// binding the keyboard by the working folder's Control.inf.
class KeyWindow {
public:
  bool Open() {
    test_support::use_headless_drivers();
    platform_reset_input();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = test_support::plain_window_proc;
    windowClass.lpszClassName = "MenuKeysTest";
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, "MenuKeysTest", "menus", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                               nullptr, nullptr, nullptr);
    if (m_window == nullptr) return false;
    Global::SetHwnd(m_window);
    SetAppActive(1);
    drain_messages();
    return true;
  }
  // The engine's pads, when the engine has none of its own.
  void StartPads() {
    if (theGAME()->engine.pads != nullptr) return;
    theGAME()->engine.pads = &m_pads;
    pad_open(&m_pads);
  }
  void Close() {
    if (theGAME()->engine.pads == &m_pads) {
      pad_close(&m_pads);
      theGAME()->engine.pads = nullptr;
    }
    SetAppActive(0);
    if (m_window != nullptr) DestroyWindow(m_window);
    drain_messages();
    UnregisterClassA("MenuKeysTest", nullptr);
    Global::SetHwnd(nullptr);
    platform_reset_input();
    m_window = nullptr;
  }
  HWND window() const { return m_window; }

private:
  HWND m_window = nullptr;
  PadHolder m_pads{};
};

} // namespace menu_test
