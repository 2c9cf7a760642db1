// "PRACTICENETS": the set-up of the practice nets.  Each pad's icon stands
// under the batting picture, the bowling picture or in the centre (not
// practising); the page turns the places into the pad that bats and the pad
// that bowls every frame, and START runs the nets when a pad takes part.
#pragma once

#include "frontend/menu_screen.h"

#include <cstdint>

// The places of icon 1 (pad 0) and icon 2 (pad 1): SIDE_LEFT batting,
// SIDE_CENTRE not practising, SIDE_RIGHT bowling.  Zero at start-up and kept
// between visits; a pair of their own, apart from the exhibition page's.
extern int32_t g_netsPad1Side;
extern int32_t g_netsPad2Side;

// The pad that bats and the pad that bowls (0, 1; -1 the computer) for two
// icon places; two computers for any pair the page cannot show.
void practice_pads_for_sides(int pad1_side, int pad2_side, int32_t* batting_pad, int32_t* bowling_pad);

class CMSPracticeNets : public CMenuScreen {
public:
  // Items, in creation order.
  enum Item { ICON_1, ICON_2, START, BACK };

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;

private:
  void StepIcon(int icon, int direction, bool fromPad);
  void RefreshIcons();
  void WritePads();
};
