// The pages before a shown match, run inside the manager's modal loop:
// "MATCHCONDITIONS" for a single match or a Test series, "MATCHCONDITIONSB"
// for the competitions.  Both show the two teams and the day's conditions,
// let a human side change its line-up and continue to the match; the second
// also lets the pads pick their sides again among the competition's human
// teams and switch manual fielding.
#pragma once

#include "frontend/menu_screen.h"

// The pad sides of the second page (-100 team 1's side, 0 centre, +100 team
// 2's side), derived from g.team_controller on arrival and written back to
// it every frame.
extern int32_t g_mcbPad1Side;
extern int32_t g_mcbPad2Side;

class CMSConditionsPage : public CMenuScreen {
public:
  // The items of both pages; the first has no pad icons and no fielding switches.
  enum Item { ICON_1, ICON_2, LINEUP_1, LINEUP_2, START, FIELDING_1, FIELDING_2, BACK };

  void TransitionOut() override;

protected:
  // The four condition icons (pitch, sky, temperature, rain) from g.
  void ShowConditionIcons();
  // Badges and names of both teams.
  void ShowTeams();
  // A human team's line-up button plain, a computer team's greyed.
  void ColourLineUpButtons();
};

class CMSMatchConditions : public CMSConditionsPage {
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
};

class CMSMatchConditionsB : public CMSConditionsPage {
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void OnSetActive() override {}

private:
  void StepIcon(int icon, int direction);
  void RefreshIcons();
  void RefreshPage();
  void MoveCovers();
  void ShowFielding();
  void ScaleBars();
};

// A team's name as both pages show it ("A.T. ENGLAND"); "" outside 0..19.
const char* conditions_team_name(int team);
