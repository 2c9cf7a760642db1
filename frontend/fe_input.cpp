// The frame's buttons and pointer from the keyboard and the mouse.
#include "frontend/menu_manager.h"

#include "app/input.h"
#include "platform/win32.h"

namespace {
// GetAsyncKeyState's bit for a key that is down now.
constexpr SHORT KEY_DOWN = static_cast<SHORT>(0x8000);

bool key_down(const int virtualKey) { return (GetAsyncKeyState(virtualKey) & KEY_DOWN) != 0; }
} // namespace

void PollKey(int& mask, const int virtualKey, const int bit) {
  if (key_down(virtualKey)) mask |= bit;
}

void PollFEButtons(int& mask) {
  mask = 0;
  if (g_pMouse != nullptr) g_pMouse->Update();
  if (key_down(VK_ESCAPE) && !key_down(VK_CONTROL)) mask |= FE_BUTTON_CANCEL;
  if (MenuMgr()->IsMouseEnabled() && g_pMouse != nullptr) {
    if (g_pMouse->GetButton(0)) mask |= FE_BUTTON_SELECT;
    if (g_pMouse->GetButton(1)) mask |= FE_BUTTON_CANCEL;
  }
}

int GetPointerX() { return g_pMouse != nullptr ? g_pMouse->GetX() : 0; }
int GetPointerY() { return g_pMouse != nullptr ? g_pMouse->GetY() + 3 : 0; }
