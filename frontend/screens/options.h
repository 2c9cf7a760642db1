// The options: the hub "OPTIONS", which writes settings.sgs each time it
// comes back into view, and its pages "GAMEOPTIONS" (skill, weather, pitch
// variations, computer matches, coin toss), "SOUNDOPTIONS" (switches and
// volumes) and "DISPLAYOPTIONS" (the match's screen mode and drawing).
#pragma once

#include "frontend/menu_screen.h"

// The option pages' sprites found by role: the emblem, then the rows'
// highlight bars, row r's pair at OPTION_ROW_BAR_1 + 2 (r - 1) and + 1; on the
// game and sound pages the end pieces of rows 3 to 5 follow their six pairs.
enum FEOptionSprite { OPTION_EMBLEM, OPTION_ROW_BAR_1 };

class CMSOptions : public CMenuScreen {
public:
  enum Item { GAME, SOUND, CONTROLLERS, DISPLAY, BACK };
  void Init() override;
  void TransitionIn() override;
};

class CMSGameOptions : public CMenuScreen {
public:
  static constexpr int ROW_BARS = 15; // six rows' pairs and three ends
  enum Item { SKILL, WEATHER, PITCH, CPU_MATCHES, COIN_TOSS, BACK };
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;
};

class CMSSoundOptions : public CMenuScreen {
public:
  static constexpr int ROW_BARS = 15;
  enum Item { COMMENTARY, EFFECTS, MUSIC, COMMENTARY_VOLUME, EFFECTS_VOLUME, BACK };
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;
};

class CMSDisplayOptions : public CMenuScreen {
public:
  enum Item {
    RESOLUTION,
    DETAIL,
    DEPTH,
    FILTER,
    VIDEO_SCREENS,
    SHADOWS,
    TEXTURES,
    ANTIALIASING,
    RUN_RADAR,
    BACK
  };
  static constexpr int ROW_BARS = 20; // ten rows' pairs
  static constexpr int LOW_VIDEO_MEMORY_MB = 8;
  // The row (1..10) an item lights; 0 for none.
  static int RowOfItem(int item);

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;
};
