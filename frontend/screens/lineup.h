// "TEAMLINEUP": one team's eleven in batting order, its nine reserves and its
// two opening bowlers.  A press marks a row, a press on another row applies
// the change (two batsmen swap, a reserve comes into the eleven, a member of
// the eleven opens the bowling) and writes the team table to the teams file
// at once.  The highlighted player's figures are shown beside the list.
#pragma once

#include "frontend/menu_screen.h"

#include <cstdint>

// Mark state of the two-press protocol; reset each time the page loads.
extern int32_t g_lineupMarkSet;    // 0 none, 1 a row is marked
extern int32_t g_lineupMarkedItem; // the marked item, -1 none

class CMSTeamLineup : public CMenuScreen {
public:
  enum Item {
    FIRST_XI = 0,
    LAST_XI = 10,
    FIRST_RESERVE = 11,
    LAST_RESERVE = 19,
    OPENING_BOWLER_1 = 20,
    OPENING_BOWLER_2 = 21,
    BACK = 22,
  };
  enum Sprite { ROW_CURSOR, MARK_CURSOR, EMBLEM, BADGE, CAPTAIN, STAR_1, STAR_2 };
  // Text blocks: the role of each row of the eleven and the reserves, then the highlighted player's name.
  enum Block { ROW_ROLE_1 = 0, NAME = ROW_ROLE_1 + LAST_RESERVE + 1 };
  enum Text { TEAM_NAME, BOWLING, POSITION, BATTING };
  // Numbers: the highlighted player's figures.
  enum Number {
    BAT_AVG_1,
    BAT_BEST_1,
    BAT_AVG_2,
    BAT_BEST_2,
    BOWL_AVG_1,
    BOWL_BEST_1,
    BOWL_AVG_2,
    BOWL_BEST_2,
  };

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;

  // The squad index a row shows (items 0..21); -1 for none.  Rows are
  // resolved by what the list put in them, not by name: two players may share one.
  int PlayerOfRow(int item) const;
  void ShowPlayer(int player);
  void ShowHighlighted();
  void RefreshList();
  void ShowTeamBadge();
  void ClearTexts();
  bool XIHasSecondKeeper() const;

private:
  void RoleLabel(int row, int player, int x);
  void ClearMark();
  // The pairing of the marked item with `item`; true when it is accepted.
  bool Pair(int marked, int item);
  uint8_t m_bKeeperLabelled = 0;  // within one rebuild only the first keeper is labelled so
  int8_t m_iRowPlayer[BACK] = {}; // squad index of each row, -1 empty; rebuilt by RefreshList
};
