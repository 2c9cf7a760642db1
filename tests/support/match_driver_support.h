// Helpers for the match driver's tests: teams from the built data set or made
// in the test, a quiet standard output, and an innings set up as the driver
// sets one up.
#pragma once

#include "match/match.h"
#include "match/teams.h"
#include "tools/simulate_match.h"

#include <optional>

namespace test_support {

// Loads the twenty shipped team files from the built data set into the team
// table; false when any is missing.
inline bool load_shipped_teams() { return simulate::load_shipped_teams(WENDMOOR_DATA_DIR); }

// A side of twenty invented players with fixed ratings: squad 0..10 bat in
// that order (ratings falling from top_bat), 11 keeps wicket, 5..10 bowl
// (ratings rising from best_bowl), and every preset is that eleven.
TeamRecord make_test_team(const char* prefix, int top_bat, int best_bowl);

// The pair of such sides most tests play: "Aus" (top bat 50, best bowler 24)
// in team_table[team1] and the slightly weaker "Eng" (45, 26) in [team2].
void make_test_sides(int team1, int team2);

// The table rows the match tests give those sides (AUS's and ENG's).
constexpr int T1 = 0;
constexpr int T2 = 2;

// The standard output sent to /dev/null for the object's lifetime (the
// driver's walk-off lines), as simulate::QuietStdout does; the failures the
// test reported meanwhile, which went there too, are printed once it is back.
class QuietStdout {
public:
  QuietStdout();
  ~QuietStdout();
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

private:
  int m_iPartsBefore; // the test's results reported before the output went quiet
  std::optional<simulate::QuietStdout> m_quiet;
};

// g and the working values at the start of a fresh innings 0 of a simulated
// match between team_table[team1] and [team2] (team1 batting), as play_game
// sets them: cards, bowlers, striker and non-striker.  overs: 65535 for a Test.
void start_fresh_innings(int team1, int team2, int overs);

} // namespace test_support
