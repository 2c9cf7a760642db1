// "COINTOSS": team 2 calls heads or tails, the coin spins, the winner bats or
// bowls; a computer side calls and chooses by itself after two seconds.  It
// runs inside the manager's modal loop and ends it once the choice is made.
#pragma once

#include "frontend/menu_screen.h"

class CMSCoinToss : public CMenuScreen {
public:
  enum Item { HEADS, TAILS, BAT, BOWL };
  enum State {
    WAIT_FOR_CALL = 0,
    SHOW_COMPUTER_CALL = 1,
    SPINNING = 2,
    WAIT_FOR_CHOICE = 3,
    SHOW_COMPUTER_CHOICE = 4,
    FINISHED = 5,
  };
  static constexpr float DECISION_SECONDS = 2.0f;
  static constexpr float BLINK_SECONDS = 1.0f;

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;

  int GetState() const { return m_iState; }

private:
  void Toss(bool headsCalled);
  void Choose(bool bat);
  bool IsComputer(int team) const;
  void ShowCoin(bool shown);
  // Widens the prompt's bar about its centre to hold a prompt of that many pixels.
  void FitPromptBar(int textWidth);
  void ShowChoiceButtons(bool shown);
  // Highlights the one of the pair under the pointer, neither when it is over neither.
  void HighlightByPointer(Item first, Item second, int x, int y);
  void BlinkSelection();
  void BlinkChoice();

  int32_t m_iState = WAIT_FOR_CALL;
  int32_t m_iSpinCount = 0;
  uint8_t m_bNotLastFrame = 1; // the coin shows a frame other than its last
  int32_t m_iCaller = 0;
  int32_t m_iWinner = 0;
  float m_fDecisionTimer = 0.0f; // seconds
  float m_fBlinkTimer = 0.0f;    // seconds
  uint8_t m_bHeadsCalled = 0;
  uint8_t m_bBatChosen = 0;
};
