// Face of the competition pages: the set-up pages of the Test series and the
// four competitions, their event pages (tables, bracket, series), the finals
// and winner pages, the fixtures list and the Test-series scorecard.
#pragma once

#include "frontend/screens/scorecard.h"
#include "frontend/screens/screens.h"

#include <cstddef>
#include <cstdint>

// The score text of one side's innings in a one-day match ("211-7", "134",
// "402-6 dec, 150"); empty when the side has not batted.
void FormatScoreText(char* buffer, std::size_t size, int runs1, int runs2, int wickets1, int wickets2,
                     int declared1, int declared2);
// The line of a fixture: "A v B", "A beat B" or "B beat A" with names from
// the given table; " at " and the ground when asked.
void FixtureLine(char* buffer, std::size_t size, int fixture, const char* const* names, bool ground);
// The two lines of the match last played: "AUS 241-6 ENG 198" and its result.
void LastMatchLines(char* score, std::size_t score_size, char* result, std::size_t result_size);

// ---- Set-up pages --------------------------------------------------------------------------------

// "WORLDSERIESSETUP": nine team rows (Australia always in), the match type.
class CMSWorldSeriesSetup : public CMenuScreen {
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;
  void TransitionOut() override;
  virtual void UpdateSelectionText();

protected:
  void BuildRows(const char* title, const char* first_row, const char* overs_action, const char* start_action,
                 int ranking_colour);
  void RefreshBadge();
};

// "SHARJAHSETUP": the same rows; exactly four teams.
class CMSSharjahSetup : public CMSWorldSeriesSetup {
public:
  void Init() override;
  void UpdateSelectionText() override;
};

// "KNOCKOUTSETUP": sixteen rows, some of them locked; exactly eight teams.
class CMSKnockoutSetup : public CMSWorldSeriesSetup {
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void UpdateSelectionText() override;
};

// "WORLDCUPSETUP": twelve rows, every team in; only who plays them.
class CMSWorldCupSetup : public CMSWorldSeriesSetup {
public:
  void Init() override;
  void TransitionIn() override;
  void UpdateSelectionText() override {}
};

// "TESTSERIESSETUP": two teams, the pads' sides, the number of Tests.
class CMSTestSeriesSetup : public CMenuScreen {
public:
  enum Item { ICON_1, ICON_2, TEAM_1_LIST, TEAM_2_LIST, FIELDING_1, HOST, FIELDING_2, TESTS, CONTINUE, BACK };
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;

private:
  void UpdateTeam(int side);
  void RefreshIcons();
  bool BothTeamsUnlocked();
};
extern int32_t g_tsPad1Side; // -100 team 1's side, 0 centre, +100 team 2's
extern int32_t g_tsPad2Side;
// The team at each entry of the Test-series team lists.
extern const uint16_t ts_setup_team_ids[16];

// ---- Event pages ------------------------------------------------------------------------------------

// What the six event pages share: the button column with its refused list,
// the quit question, the greyed buttons and the hand-off to the next page.
class CMSEventPage : public CMenuScreen {
public:
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;

protected:
  // The page's content from g; called on arrival and by the refresh.
  virtual void Refresh() = 0;
  // The page that follows when the competition has moved on; null to stay.
  virtual const char* NextPage() = 0;
  // Whether the column's button (EventButton) is refused while nothing of the stage is played.
  virtual bool Refused(int button) = 0;
  void GreyButtons();
  uint8_t m_bRefresh = 0;
};

class CMSKnockout : public CMSEventPage { // "KNOCKOUT"
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionOut() override;
  // The bracket's names: quarter-finalists, semi-finalists and finalists.
  void FillBracket();

protected:
  void Refresh() override;
  const char* NextPage() override;
  bool Refused(int button) override;
};

class CMSSharjah : public CMSEventPage { // "SHARJAH"
public:
  void Init() override;

protected:
  void Refresh() override;
  const char* NextPage() override;
  bool Refused(int button) override;
};

class CMSTestSeries : public CMSEventPage { // "TESTSERIES"
public:
  void Init() override;
  void TransitionOut() override;
  void OnSelect(int x, int y) override;

protected:
  void Refresh() override;
  const char* NextPage() override { return nullptr; }
  bool Refused(int button) override;
};

// The group table pages: "WORLDCUP", "WORLDCUPSUPER6" and "WORLDSERIES".
class CMSTablePage : public CMSEventPage {
public:
  CMSTablePage(const char* title, int stage, const char* next, int rows, int refused);
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;

protected:
  void Refresh() override;
  const char* NextPage() override;
  bool Refused(int button) override;

private:
  const char* m_szTitle;
  int m_iStage;
  const char* m_szNext;
  int m_iRows;
  int m_iRefused; // the first m_iRefused buttons after "PlayNextMatch" are refused
};

// ---- Finals and winners -----------------------------------------------------------------------------

// "WORLDCUPSEMIFINAL", "WORLDCUPFINAL", "WORLDSERIESFINAL" and "SHARJAHFINAL".
class CMSFinalPage : public CMSEventPage {
public:
  CMSFinalPage(int mode, int stage, const char* title, const char* winner);
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionOut() override;

protected:
  void Refresh() override;
  const char* NextPage() override;
  bool Refused(int button) override; // the scorecard button

private:
  bool IsSemiFinal() const;
  // Badges, names, rankings and ratings of the two finalists.
  void ShowFinalists();
  // The semi-finals' badges, venues or result sentences, and faded losers.
  void ShowSemiFinals();
  int m_iScaledBars = 0;        // help bars whose middles the page stretches, from the first
  float m_fHelpScale = 3.0f;    // their width in texture widths
  char m_szResult[2][128] = {}; // the semi-finals' sentences, kept while the page lives
  int m_iMode;
  int m_iStage;
  const char* m_szTitle;
  const char* m_szWinner;
};

// The five winner pages: the champion over a full-screen picture.
class CMSWinnerPage : public CMenuScreen {
public:
  CMSWinnerPage(const char* picture, int unlock, const char* message, bool test_series);
  void Init() override;
  void Draw() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void TransitionIn() override;

private:
  void ShowChampion();
  const char* m_szPicture;
  int m_iUnlock;
  const char* m_szMessage;
  bool m_bTestSeries;
};
// The champion's display name, "" outside 0..19.
const char* champion_name(int team);

// ---- Fixtures and the Test-series scorecard -----------------------------------------------------------

class CMSFixtures : public CMenuScreen { // "FIXTURES"
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void BuildFixtures();
};
// The date of a fixture 0..29, "" outside.
const char* fixture_date(int fixture);

// "TSSCORECARD": the match scorecard page over the four innings of a Test.
class CMSTSScorecard : public CMSScorecard {
public:
  void Init() override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;
  // The view caption with the Test's innings and, for the innings the Test
  // stands or ended in, its day: "Scorecard for England - 2nd Innings - 4th Day".
  void ShowCaption();
};
