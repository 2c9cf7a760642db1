// "PLAYEREDITOR": one player of a squad (squad index g_squadsPlayer of team
// g_editorTeam) with his styles, figures and fielding ratings beside the 3D
// player the menu manager draws over this page.  Only the name may change:
// OK stores it in the team table, CANCEL and back leave it as it was.
#pragma once

#include "frontend/menu_screen.h"

class CFETextEntry;

// The caret keys of a name box: left and right arrow move its caret while
// it is highlighted.  The save page's name box uses it too.
void fe_name_box_key(CFETextEntry* box, int virtualKey);

class CMSPlayerEditor : public CMenuScreen {
public:
  enum Item { OK, CANCEL, BACK };
  enum Sprite { NAME_PLATE, EMBLEM };
  enum Text { BATTING, BOWLING, FIELD };
  enum Number {
    BAT_BEST_1,
    BAT_AVG_1,
    BAT_BEST_2,
    BAT_AVG_2,
    BOWL_BEST_1,
    BOWL_AVG_1,
    BOWL_BEST_2,
    BOWL_AVG_2
  };
  enum Entry { NAME_BOX };

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnKeyUp(int virtualKey) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void OnSetActive() override;

  // Fills the figures, the three texts and the ratings panel from the player.
  void Refresh();
  // Copies the name box into the player when it differs.
  void StoreName();
};
