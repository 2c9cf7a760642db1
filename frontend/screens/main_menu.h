// "MAINMENU": the first page and the one the front end returns to: a quick
// match, the game modes, the options, the unlock codes and quitting, beside
// three pictures of the viewer's team.
#pragma once

#include "frontend/menu_screen.h"

class CMSMainMenu : public CMenuScreen {
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;

  // The three pictures of a team (top, lower, small), or null for a team
  // without pictures of its own.
  static const char* const* TeamPictures(int team);
};
