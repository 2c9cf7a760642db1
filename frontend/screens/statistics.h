// "STATISTICS": the batting or bowling figures of the twenty players of one
// team in the current competition, one row a player.  The team item walks
// the competition's teams; two buttons switch between the two views.
#pragma once

#include "frontend/menu_screen.h"

#include <cstddef>

struct PlayerCareerStats;

class CMSStatistics : public CMenuScreen {
public:
  enum Item { TEAM, BATTING, BOWLING, BACK };
  enum Sprite { BOWLING_HEADING, EMBLEM };
  static constexpr int ROWS = 20;
  static constexpr int COLUMNS = 9;
  enum Block { NAME_1 }; // a player's name a row
  // The number role of a row's column.
  static constexpr int NumberAt(const int row, const int column) { return row * COLUMNS + column; }

  // The team item's name of a team id ("FUBAR" outside 0..19), and back (0 when unknown).
  static const char* TeamName(int team);
  static int TeamOfName(const char* name);
  // The text of one column of a player's row in a view (0 batting, 1 bowling).
  static void ColumnText(int view, int column, const PlayerCareerStats& stats, char* buffer,
                         std::size_t size);

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;

  void BuildStats();
  int GetTeam() const { return m_iTeam; }
  bool IsBowlingView() const { return m_bBowling != 0; }

private:
  void BuildTeamList();

  int m_iTeam = 0;        // team id of the rows shown
  uint8_t m_bBowling = 0; // 0 batting view, 1 bowling view
};
