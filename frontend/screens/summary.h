// "SUMMARY": the result of the last match played: both teams with their
// badges, the ground, the result sentence, each side's innings figures and
// the player of the match.  Rebuilt from g on every arrival.
#pragma once

#include "frontend/menu_screen.h"
#include "match/results.h"

#include <cstddef>

extern MatchSummaryAward g_manOfTheMatch;

// One side's innings figures, as "402-6 dec, 150", "250-8" or "180, ".
void SummaryInningsText(char* buffer, std::size_t size, int16_t runs1, int16_t wickets1, int16_t declared1,
                        int16_t runs2, int16_t wickets2, int16_t declared2);

class CMSSummary : public CMenuScreen {
public:
  enum Text {
    TEAM_1_NAME,
    TEAM_2_NAME,
    GROUND,
    RESULT,
    FIRST_CODE,
    FIRST_FIGURES,
    SECOND_CODE,
    SECOND_FIGURES,
    PLAYER_OF_THE_MATCH,
  };

  void Init() override;
  void TransitionIn() override;
};
