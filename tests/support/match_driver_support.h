// Helpers for the match driver's tests: teams from the built data set or made
// in the test, a quiet standard output, and an innings set up as the driver
// sets one up.
#pragma once

#include "match/match.h"

namespace test_support {

// Loads the twenty shipped team files from the built data set into the team
// table; false when any is missing.
bool load_shipped_teams();

// A side of twenty invented players with fixed ratings: squad 0..10 bat in
// that order (ratings falling from top_bat), 11 keeps wicket, 5..10 bowl
// (ratings rising from best_bowl), and every preset is that eleven.
TeamRecord make_test_team(const char* prefix, int top_bat, int best_bowl);

// The driver writes its walk-off lines to the standard output.
class QuietStdout {
public:
  QuietStdout();
  ~QuietStdout();
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

private:
  int m_iSaved;
};

// g and the working values at the start of a fresh innings 0 of a simulated
// match between team_table[team1] and [team2] (team1 batting), as play_game
// sets them: cards, bowlers, striker and non-striker.  overs: 65535 for a Test.
void start_fresh_innings(int team1, int team2, int overs);

} // namespace test_support
