// "INSIDECN": the two movie buttons and the typed unlock codes.  While the
// pointer rests on the credits button every typed character goes into a
// short buffer; a code found in it opens locked teams or the Sharjah
// tournament for this run, or switches a gameplay mode on or off.
#pragma once

#include "frontend/menu_screen.h"

class CMSInsideCN : public CMenuScreen {
public:
  enum Item { CREDITS, PROMOTION, BACK };
  static constexpr int CODE_BUFFER = 25; // characters kept
  static constexpr float IDLE_RESET_SECONDS = 2.0f;
  static constexpr float MESSAGE_SECONDS = 3.0f;

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnChar(int character) override;
  void TransitionIn() override;

  // Tests the buffer against the codes; applies and announces the first found.
  void CheckCheatCodes();
  const char* Buffer() const { return m_szBuffer; }

private:
  void ResetBuffer();

  char m_szBuffer[CODE_BUFFER + 1] = {};
  float m_fIdleSeconds = 0.0f; // since the last typed character
};
