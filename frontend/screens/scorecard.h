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
  static constexpr int FIGURE_COLUMNS = 4; // the figures of the batting and bowling views

  // The elements' roles, each array built in this order.  Single-line texts:
  enum Text {
    TOTAL_LINE,
    TOTAL_RUNS,
    EXTRAS_BREAKDOWN,
    FALL_OF_WICKETS,
    MATCH_CAPTION,
    VENUE_CAPTION,
    VIEW_CAPTION,
    DISMISSAL_1,
    TEXT_COUNT = DISMISSAL_1 + ROWS
  };
  // Text blocks: the figure columns' headers, the labels, a name per row.
  enum Block {
    HEADER_1,
    HEADER_2,
    HEADER_3,
    HEADER_4,
    EXTRAS_LABEL,
    EXTRAS_TOTAL,
    TOTAL_LABEL,
    NAME_1,
    INNINGS_LABEL = NAME_1 + ROWS,
    BLOCK_COUNT
  };
  // Numbers: the figure columns of ROWS rows each, then the Scorecard view's runs.
  enum Number { FIGURE_1, RUNS_1 = FIGURE_1 + FIGURE_COLUMNS * ROWS, NUMBER_COUNT = RUNS_1 + ROWS };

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
  CFENumber* Figure(int column, int row);
  void BlankRow(int row, bool dismissal);
  void ScaleSprites();
};
