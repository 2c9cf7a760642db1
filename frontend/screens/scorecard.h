// "SCORECARD": the scorecard of the last match played, one innings at a time
// (first or second) in one of three views: batting figures, bowling figures,
// or the scorecard with dismissals, extras, total and fall of wickets.  The
// views are shown and hidden by moving elements, never by deleting them.
#pragma once

#include "frontend/menu_screen.h"

#include <cstddef>

// The texts of the page, each into a buffer of the caller's.
void MatchTitleText(char* buffer, std::size_t size);
void VenueText(char* buffer, std::size_t size);
// How a batsman was out, with the bowler's and fielder's names from the
// innings's bowling card.
void DismissalText(char* buffer, std::size_t size, int how_out, int bowler_num, int fielder_num, int innings);

class CMSScorecard : public CMenuScreen {
public:
  enum Item { INNINGS, VIEW, SUMMARY, BACK };
  enum View { VIEW_BATTING = 0, VIEW_BOWLING = 1, VIEW_SCORECARD = 2 };
  static constexpr int ROWS = 11;

  // Single-line texts.
  enum Text {
    TOTAL_LINE,
    TOTAL_RUNS,
    EXTRAS_BREAKDOWN,
    FALL_OF_WICKETS,
    MATCH_CAPTION,
    VENUE_CAPTION,
    VIEW_CAPTION,
    DISMISSAL_1
  };
  // Text blocks.
  enum Block { HEADER_1, EXTRAS_LABEL = 4, EXTRAS_TOTAL, TOTAL_LABEL, NAME_1, INNINGS_LABEL = 18 };
  // Numbers: four figure columns of eleven rows, then the Scorecard view's runs.
  static constexpr int RUNS_1 = 44;

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void TransitionOut() override;

  void BuildPage();
  void ArrangePage();
  void ClearPage();

  void ViewTitleText(char* buffer, std::size_t size);
  void FallOfWicketsText(char* buffer, std::size_t size);
  void InningsTotalText(char* buffer, std::size_t size);
  void ExtrasText(char* buffer, std::size_t size);

private:
  int Innings();
  int ViewShown();
  void FillBattingView();
  void FillBowlingView();
  void FillScorecardView();
  void SetHeaders(const char* const* headers);
  void BlankRow(int row, bool dismissal);
  void ScaleSprites();
};
