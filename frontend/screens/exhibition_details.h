// "EXHIBITIONDETAILS": the ground, length, pitch, sky and temperature of a
// single match, with a fact panel and a picture of the chosen ground that
// fades from one ground to the next.
#pragma once

#include "frontend/menu_screen.h"

// The facts of a ground as the panel shows them.
struct StadiumFacts {
  const char* location;
  const char* capacity;
  const char* ends; // two names separated by ", "
  const char* floodlights;
  const char* years[3]; // founded, first Test, first one-day international
};
// By ground 0..21; null outside.
const StadiumFacts* stadium_facts(int ground);
// The four pieces of a ground's picture (the locked Sharjah pictures while
// Sharjah is not won); null for a ground outside 0..21.
const char* const* stadium_pictures(int ground);

class CMSExhibitionDetails : public CMenuScreen {
public:
  enum Item { STADIUM, LENGTH, PITCH, SKY, TEMPERATURE, BACK };
  static constexpr int FADE_STEP = 32;

  void Init() override;
  void Draw() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;

private:
  void ChooseGround(int entry);
  void StepFade();
  void StepDiscs();
  void ShowConditions();

  int16_t m_iFadeLevel = 0;    // 0 opaque .. 255 invisible: the ground picture's transparency
  int8_t m_iFadeDirection = 1; // -1 fading out, 1 fading in
  uint8_t m_bFading = 0;
  const char* const* m_pNextPictures = nullptr;
  float m_fDiscTimer = 0.0f;   // seconds since arrival
  uint8_t m_discFrame[3] = {}; // 0..7 per condition icon
};
