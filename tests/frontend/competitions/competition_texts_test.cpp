// The texts the event pages build from g: one-day scores and fixture lines.
#include "frontend/competitions/competitions.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompetitionTexts, ScoreText) {
  struct Case {
    int runs1, runs2, wickets1, wickets2, declared1, declared2;
    const char* text;
  };
  const Case cases[] = {
      {211, -1, 7, -1, 0, 0, "211-7"},
      {211, -1, 10, -1, 0, 0, "211"},
      {0, -1, 0, -1, 0, 0, ""},
      {-1, -1, -1, -1, 0, 0, ""}, // not batted
      {402, 150, 6, 10, 1, 0, "402-6 dec, 150"},
      {345, 210, 10, 5, 0, 1, "345, 210-5 dec"},
      {250, 80, 8, 3, 0, 0, "250-8, 80-3"}, // a separator before every second innings
      {180, 0, 10, 0, 0, 0, "180"},         // a second innings of nothing is not shown
  };
  for (const Case& c : cases) {
    char text[64];
    FormatScoreText(text, sizeof text, c.runs1, c.runs2, c.wickets1, c.wickets2, c.declared1, c.declared2);
    EXPECT_STREQ(text, c.text) << c.runs1 << "-" << c.wickets1;
  }
  char tiny[4];
  FormatScoreText(tiny, sizeof tiny, 402, 150, 6, 10, 1, 0);
  EXPECT_STREQ(tiny, "402") << "cut to the buffer";
}

TEST(CompetitionTexts, FixtureLine) {
  struct Case {
    uint8_t winner;
    bool ground;
    const char* line;
  };
  const Case cases[] = {
      {TEAM_NONE, true, "England v India at Lords"},
      {2, true, "England beat India at Lords"},
      {3, false, "India beat England"},
      {FIXTURE_DRAWN, false, "England drew to India"},
      {7, true, " "}, // a winner that is neither side
  };
  g.fixture_teams[4][0] = 2;
  g.fixture_teams[4][1] = 3;
  g.fixture_ground[4] = GROUND_LORDS;
  for (const Case& c : cases) {
    g.fixture_winner[4] = c.winner;
    char line[64];
    FixtureLine(line, sizeof line, 4, team_name_mixed, c.ground);
    EXPECT_STREQ(line, c.line) << int{c.winner};
  }
  // Indices from a damaged g leave the line blank.
  g.fixture_teams[4][1] = 200;
  char line[64];
  FixtureLine(line, sizeof line, 4, team_name_mixed, true);
  EXPECT_STREQ(line, " ");
  FixtureLine(line, sizeof line, 40, team_name_mixed, true);
  EXPECT_STREQ(line, " ");
  g.fixture_teams[4][0] = g.fixture_teams[4][1] = TEAM_NONE;
  g.fixture_winner[4] = TEAM_NONE;
}

} // namespace
