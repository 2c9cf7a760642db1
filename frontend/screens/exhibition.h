// "EXHIBITION": a single match's set-up: the two teams, which side each pad
// plays (or neither), manual fielding for a human side, each team's badge,
// ratings and ranking, and a four-line summary of the match's conditions.
// Everything it shows is read again every frame from the lists, the two pad
// sides and g.
#pragma once

#include "frontend/menu_screen.h"

inline constexpr int EXHIBITION_LIST_LENGTH = 18;
// The team shown at each entry of the two team lists (14 and 17 are not offered).
extern const int16_t exhibition_team_ids[EXHIBITION_LIST_LENGTH];

class CMSExhibition : public CMenuScreen {
public:
  // Items, in creation order.
  enum Item {
    ICON_1,
    ICON_2,
    TEAM_1_LIST,
    TEAM_2_LIST,
    FIELDING_1,
    FIELDING_2,
    DETAILS,
    START,
    BACK,
  };

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;

private:
  void StepIcon(int icon, int direction, bool fromPad);
  void RefreshIcons();
  void SelectListEntries();
  void RefreshBadge(int side);
  void RefreshSummary();
  void RefreshRatings();
  void RefreshCovers();
  void ScaleBars();
};
