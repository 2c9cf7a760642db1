// The frame's buttons and pointer from the keyboard and the mouse.
#include "frontend/menu_manager.h"

#include "app/input.h"
#include "platform/win32.h"

void PollKey(int& mask, const int virtualKey, const int bit) {
  if (GetAsyncKeyState(virtualKey) & 0x8000) mask |= bit;
}

void PollFEButtons(int& mask) {
  mask = 0;
  if (g_pMouse != nullptr) g_pMouse->Update();
  if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) && !(GetAsyncKeyState(VK_CONTROL) & 0x8000))
    mask |= FE_BUTTON_CANCEL;
  if (MenuMgr()->IsMouseEnabled() && g_pMouse != nullptr) {
    if (g_pMouse->GetButton(0)) mask |= FE_BUTTON_SELECT;
    if (g_pMouse->GetButton(1)) mask |= FE_BUTTON_CANCEL;
  }
}

int GetPointerX() { return g_pMouse != nullptr ? g_pMouse->GetX() : 0; }
int GetPointerY() { return g_pMouse != nullptr ? g_pMouse->GetY() + 3 : 0; }
