// The first player's keyboard as the controls start, and a window procedure
// that leaves every message to the default handling, for tests that drive a
// side by keys.
#pragma once

#include "platform/win32_window.h"

namespace test_support {
namespace default_keys {
constexpr int KEY_UP = 'W', KEY_DOWN = 'Z', KEY_RIGHT = 'D', KEY_LEFT = 'A';
constexpr int KEY_X = VK_DOWN, KEY_T = VK_UP, KEY_C = VK_LEFT, KEY_S = VK_RIGHT;
} // namespace default_keys

inline LRESULT CALLBACK plain_window_proc(const HWND window, const UINT message, const WPARAM wParam,
                                          const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}
} // namespace test_support
