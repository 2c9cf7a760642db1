// The named actions of the controller page: the device of each pad, a pad's
// default map, and binding one of ten game buttons of a pad to a key or a
// controller input.  The input manager owns the pads and writes Control.inf;
// after each change the page shows the bindings again.
#include "app/global.h"
#include "app/input.h"
#include "frontend/fe_actions.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/controllers.h"

#include <strings.h>

namespace {

CMSControllerOptions* controller_page() {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  return page != nullptr && page == fe_registered_page(SCREEN_CONTROLLEROPTIONS)
             ? static_cast<CMSControllerOptions*>(page)
             : nullptr;
}

void refresh_page() {
  if (CMSControllerOptions* const page = controller_page()) page->RefreshButtonTexts();
}

void reset_controller(const int pad) {
  if (CInputManager* const manager = fe_input_manager()) manager->setDefaultMap(pad);
  refresh_page();
}

void set_controller(const int pad) {
  CInputManager* const manager = fe_input_manager();
  CMSControllerOptions* const page = controller_page();
  if (manager == nullptr || page == nullptr) return;
  CMenuItem* const list =
      page->FindButton(pad == 0 ? CMSControllerOptions::DEVICE_1 : CMSControllerOptions::DEVICE_2);
  manager->SetPadDevice(g_hWnd, pad, list->GetCyclableTextItem() - 1);
  // Option 0 is the keyboard even while its text is blanked: both pads may use it.
  if (list->GetCyclableTextItem() == 0 || strcasecmp(list->GetButtonText(), "keyboard") == 0) {
    reset_controller(pad);
    return;
  }
  char mine[64] = "", other[64] = "";
  manager->GetPad(pad)->getDeviceGuidText(mine, sizeof mine);
  manager->GetPad(pad == 0 ? 1 : 0)->getDeviceGuidText(other, sizeof other);
  if (strcasecmp(mine, other) == 0) {
    // Both pads on one controller: this pad moves on once.
    int next = list->GetCyclableTextItem() + 1;
    if (next >= list->GetOptionCount()) next = 0;
    list->SetCurrentOption(next);
    manager->SetPadDevice(g_hWnd, pad, next - 1);
  }
  reset_controller(pad);
}

void change_button(const int pad, const int entry) {
  CInputManager* const manager = fe_input_manager();
  if (manager == nullptr) return;
  CMenuManager* const fe = MenuMgr();
  const bool controller = manager->GetPadType(pad) == PAD_TYPE_CONTROLLER;
  fe->ShowDialog(controller ? "Press A Button" : "Press A Key", FE_DIALOG_KIND_CAPTURE, nullptr);
  const int bound = manager->Capture(pad, entry);
  if (!controller) return; // the key comes with the page's next key release
  if (bound == 0) {
    // The controller went away while waiting: Control.inf is read again,
    // which finds it gone and gives the pad the keyboard.
    manager->SetPadDevice(g_hWnd, pad, PAD_CHOICE_FROM_FILE);
  }
  manager->m_bWaitingForKey = 0;
  fe->SetDialogMode(FE_DIALOG_NONE);
  refresh_page();
}

} // namespace

void SetController1() { set_controller(0); }
void SetController2() { set_controller(1); }
void ResetController1() { reset_controller(0); }
void ResetController2() { reset_controller(1); }

void ChangeButtonPAD_UP() { change_button(0, PAD_U); }
void ChangeButtonPAD_DOWN() { change_button(0, PAD_D); }
void ChangeButtonPAD_LEFT() { change_button(0, PAD_L); }
void ChangeButtonPAD_RIGHT() { change_button(0, PAD_R); }
void ChangeButtonPAD_X() { change_button(0, PAD_X); }
void ChangeButtonPAD_T() { change_button(0, PAD_T); }
void ChangeButtonPAD_C() { change_button(0, PAD_C); }
void ChangeButtonPAD_S() { change_button(0, PAD_S); }
void ChangeButtonPAD_L1() { change_button(0, PAD_L1); }
void ChangeButtonPAD_START() { change_button(0, PAD_START); }
void ChangeButtonPAD_UP2() { change_button(1, PAD_U); }
void ChangeButtonPAD_DOWN2() { change_button(1, PAD_D); }
void ChangeButtonPAD_LEFT2() { change_button(1, PAD_L); }
void ChangeButtonPAD_RIGHT2() { change_button(1, PAD_R); }
void ChangeButtonPAD_X2() { change_button(1, PAD_X); }
void ChangeButtonPAD_T2() { change_button(1, PAD_T); }
void ChangeButtonPAD_C2() { change_button(1, PAD_C); }
void ChangeButtonPAD_S2() { change_button(1, PAD_S); }
void ChangeButtonPAD_L12() { change_button(1, PAD_L1); }
void ChangeButtonPAD_START2() { change_button(1, PAD_START); }
