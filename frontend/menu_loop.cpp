// The nested front-end loop that the pre-match pages run in.
#include "frontend/menu_manager.h"

#include "app/d3d_device.h"
#include "app/global.h"
#include "app/trace.h"
#include "frontend/internal/fe_draw.h"
#include "frontend/texture_manager.h"
#include "platform/d3d8.h"
#include "platform/win32.h"

void CMenuManager::Run() {
  g_waitForContinue = 1;
  MSG msg{};
  while (g_waitForContinue) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // A quit during the set-up pages abandons the set-up and leaves the
        // quit message for the outer loop, instead of waiting for ever.
        m_bSetupCancelled = 1;
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    if (!IsAppActive()) {
      WaitMessage(); // nothing is drawn while inactive: sleep until the next message
      continue;
    }
    if (!m_bFrontEndActive) continue;
    IDirect3DDevice8* const device = fe_device();
    if (device == nullptr) {
      trace("NO DEVICE!!!\n");
      if (SUCCEEDED(CreateD3DDevice())) {
        g_bDeviceLost = 0;
        if (m_bFrontEndActive) RestoreResources();
      }
      continue;
    }
    if (FAILED(device->TestCooperativeLevel())) {
      trace("DEVICE LOST OR NOT RESET\n");
      ResetDevice();
      continue;
    }
    UpdateFrameTimer();
    int mask = 0;
    PollFEButtons(mask);
    SetFrameTime(*::GetFrameTime());
    const int x = GetPointerX();
    const int y = GetPointerY();
    SetPointer(x, y);
    HandleInput(x, y, mask);
    RenderFrame(*::GetFrameTime());
    GetTextureManager()->Purge();
  }
  g_waitForContinue = 0;
}
