// "SQUADSCHOOSETEAM" and "SQUADS": choosing one of the twelve national sides,
// then its twenty players with a role each and the highlighted player's
// styles, from where a player opens in the player editor.  Also the words
// the squad, line-up and editor pages use for a player.
#pragma once

#include "frontend/menu_screen.h"

#include <cstdint>

struct PlayerRecord;

// Page hand-over globals.  Zero at start-up; none is saved.
extern int32_t g_squadsTeam;   // team last highlighted on the team choice, 0..11
extern int32_t g_squadsPlayer; // squad index 0..19 of the squad page's highlighted row
extern int32_t g_editorTeam;   // team whose player the editor edits; set as the squad page loads

// ---- A player in words --------------------------------------------------------------------------

// "Wicket Keeper", "All Rounder", "Bowler" or "Batsman".
const char* player_role(const PlayerRecord& player);
// "Right Hand - Opener" .. "Left Hand - Tailender", by hand and order class (3 and above: tailender).
const char* player_batting_words(const PlayerRecord& player);
// "Leg Spin" .. "Right Arm Fast" (style 9 and above).
const char* player_bowling_words(const PlayerRecord& player);
// "General" .. "Gully" for positions 0..5; null above.
const char* player_field_words(const PlayerRecord& player);
// The player of a team's squad; null outside the table.
PlayerRecord* squad_player(int team, int squadIndex);

// ---- Figures ------------------------------------------------------------------------------------

// A "best" word as shown: 1000 and above carry 32768 as a marker, which is
// removed; what is left below zero (1000..32767) shows blank, as -1.
int shown_best(uint16_t best);
// Best bowling as "%d/%d" (wickets, runs) in at most five characters; blank
// when the runs are not shown.
void best_bowling_text(char* out, int size, int wickets, uint16_t runs);

// ---- Pages --------------------------------------------------------------------------------------

class CMSSquadsChooseTeam : public CMenuScreen {
public:
  static constexpr int TEAMS = 12;
  enum Item { FIRST_TEAM = 0, LAST_TEAM = FIRST_TEAM + TEAMS - 1, SAVE_TEAMS, RESTORE_TEAMS, BACK };
  // The bar lit behind each item, then the highlighted side's badge.
  enum Sprite { ITEM_BAR_1, BADGE = ITEM_BAR_1 + BACK + 1, FOOT_BAR_TOP };
  enum Number { RANKING };

  // The team of a team item 0..11; -1 for any other item.
  static int TeamOfItem(int item);

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void UpdateTeamPanel();
};

class CMSSquads : public CMenuScreen {
public:
  static constexpr int ROWS = 20;
  enum Item { FIRST_ROW = 0, BACK = FIRST_ROW + ROWS };
  enum Sprite { CURSOR, EMBLEM, BADGE };
  // Text blocks: each row's role, then the detail panel and the title.
  enum Block { ROW_ROLE_1 = 0, NAME = ROW_ROLE_1 + ROWS, ROLE, TEAM_NAME, BOWLING, FIELD, BATTING };

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;
  void TransitionOut() override;
  void ShowPlayerDetails(int row);
  void ShowTeamBadge();

private:
  void ParkCursor();
};
