// "RECORDS": the ten best players of the current competition in one of seven
// categories, chosen with the arrows of the category item.  The figures are
// the career statistics gathered since the competition began.
#pragma once

#include "frontend/menu_screen.h"

#include <cstddef>

struct PlayerCareerStats;

class CMSRecords : public CMenuScreen {
public:
  enum Category {
    MOST_RUNS,
    HIGHEST_SCORES,
    BATTING_AVERAGES,
    MOST_WICKETS,
    BEST_BOWLING,
    BOWLING_AVERAGES,
    MOST_CATCHES,
    CATEGORY_COUNT
  };
  enum Text { LABEL, CAPTION };
  enum Item { CATEGORY, BACK };
  static constexpr int PLACES = 10;
  // Text blocks: a name, a team code and a value for each place.
  enum Block { NAME_1, CODE_1 = NAME_1 + PLACES, VALUE_1 = CODE_1 + PLACES, BLOCK_COUNT = VALUE_1 + PLACES };

  static const char* Caption(int category);
  // A player's figure in a category as the page shows it ("120*", "40/5").
  static void ValueText(int category, const PlayerCareerStats& stats, char* buffer, std::size_t size);

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;

  void Rebuild();

private:
  uint8_t m_bRebuild = 0;
};
