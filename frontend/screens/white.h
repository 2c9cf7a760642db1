// "WHITE": a registered page holding one still picture and nothing else.
#pragma once

#include "frontend/menu_screen.h"

class CMSWhite : public CMenuScreen {
public:
  void Init() override;
  void TransitionIn() override;
};
