// The frame's buttons and pointer from the keyboard and the mouse.
#include "frontend/menu_manager.h"

#include "app/input.h"
#include "platform/win32.h"

namespace {
// GetAsyncKeyState's bits: down now, and went down since the last call.
constexpr SHORT KEY_DOWN = static_cast<SHORT>(0x8000);
constexpr SHORT KEY_PRESSED = 1;
// Polls further apart than this were not one front end running: a press
// latched then (in a match, on a loading picture) is not this frame's.
constexpr DWORD STALE_PRESS_MS = 1000;

bool g_takePresses = false; // this poll follows the last one closely

// A key counts when it is down, or when it went down and came up again
// since the last poll: a tap shorter than a frame is not lost.
bool key_down(const int virtualKey) {
  const SHORT state = GetAsyncKeyState(virtualKey);
  return (state & KEY_DOWN) != 0 || (g_takePresses && (state & KEY_PRESSED) != 0);
}

void begin_poll() {
  static bool polled = false;
  static DWORD last = 0;
  const DWORD now = timeGetTime();
  g_takePresses = polled && now - last <= STALE_PRESS_MS;
  polled = true;
  last = now;
}
} // namespace

void PollKey(int& mask, const int virtualKey, const int bit) {
  if (key_down(virtualKey)) mask |= bit;
}

void PollFEButtons(int& mask) {
  mask = 0;
  begin_poll();
  if (g_pMouse != nullptr) g_pMouse->Update(g_takePresses);
  // Both read every poll, so neither keeps a press from an earlier frame.
  const bool escape = key_down(VK_ESCAPE), control = key_down(VK_CONTROL);
  if (escape && !control) mask |= FE_BUTTON_CANCEL;
  if (MenuMgr()->IsMouseEnabled() && g_pMouse != nullptr) {
    if (g_pMouse->GetButton(0)) mask |= FE_BUTTON_SELECT;
    if (g_pMouse->GetButton(1)) mask |= FE_BUTTON_CANCEL;
  }
}

int GetPointerX() { return g_pMouse != nullptr ? g_pMouse->GetX() : 0; }
int GetPointerY() { return g_pMouse != nullptr ? g_pMouse->GetY() + 3 : 0; }
