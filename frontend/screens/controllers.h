// "CONTROLLEROPTIONS": the two pads side by side, each with its device (the
// keyboard or an attached controller) and the keys or buttons bound to ten
// game buttons.  Pressing a binding waits for the next key released (or the
// next controller input) and binds it; the input manager writes Control.inf.
#pragma once

#include "frontend/menu_screen.h"

#include <string>

class CInputManager;

// The name of a keyboard key from its virtual-key code; -1 is "UNASSIGNED".
std::string KeyCodeName(int code);
// The name of a controller input from its code and the device's product name.
std::string JoystickButtonName(int code, const char* productName);
// Whether a key may be bound to a game button.
bool IsBindableKey(int code);

// The input manager the pads belong to; null until the pads are opened.
CInputManager* fe_input_manager();

class CMSControllerOptions : public CMenuScreen {
public:
  static constexpr int ROWS = 10;
  // Items: a binding a row of pad 0, then of pad 1, the two default buttons, the two device lists, back.
  enum Item {
    PAD0_FIRST = 0,
    PAD1_FIRST = PAD0_FIRST + ROWS,
    DEFAULT_1 = PAD1_FIRST + ROWS,
    DEFAULT_2,
    DEVICE_1,
    DEVICE_2,
    BACK
  };
  // The pad map entry shown and re-bound by each row.
  static int RowEntry(int row);

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnKeyUp(int virtualKey) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void OnSetActive() override;

  void RefreshButtonTexts();
  // Moves pad 1 on when both device lists name the same controller.
  void SeparateDevices();
  // Pad 1's column takes no presses while both pads are on the keyboard.
  void UpdatePad2Column();
  void SetDeviceLists();
  // The re-bind waiting for a key: map entry (-1 none) and pad.
  int PendingEntry() const { return m_iPendingEntry; }
  int PendingPad() const { return m_iPendingPad; }

private:
  void FallBackFromLostControllers();

  int m_iPendingEntry = -1;
  int m_iPendingPad = 0;
};
