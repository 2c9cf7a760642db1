// The two hubs of picture buttons: "GAMEMODES" (quick match, tournaments,
// nets, squads, saved games) and "TOURNAMENTS" (the Test series and the four
// competitions; Sharjah stays closed until the World Cup is won).
#pragma once

#include "frontend/menu_screen.h"

class CMSHubPage : public CMenuScreen {
public:
  void TransitionIn() override;
};

class CMSGameModes : public CMSHubPage {
public:
  void Init() override;
};

class CMSTournaments : public CMSHubPage {
public:
  void Init() override;
  void OnSelect(int x, int y) override;
};
