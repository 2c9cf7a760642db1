// A whole World Cup per second on one core: the start action's draw of the
// groups, then every fixture of every stage played by the game's simulated
// match (10 overs a side, both sides the computer), the standings and the
// stage advances, until the final is decided.
#include "frontend/fe_actions.h"
#include "match/competition.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tools/simulate_match.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void BM_SimulatedWorldCup(benchmark::State& state) {
  static TeamRecord shipped[TEAM_COUNT];
  static const bool loaded = [] {
    simulate::load_shipped_teams(WENDMOOR_DATA_DIR);
    std::memcpy(shipped, team_table, sizeof shipped);
    return true;
  }();
  (void)loaded;
  if (shipped[0].players[0].name[0] == 0) {
    state.SkipWithError("no team files in the data set");
    return;
  }
  unsigned seed = 1;
  int64_t fixtures = 0;
  simulate::QuietStdout quiet;
  for (auto _ : state) {
    std::memcpy(team_table, shipped, sizeof shipped);
    crt_srand(seed++);
    g.resume_state = RESUME_FRESH;
    g.view_cpu_matches = 0;
    g.tmnt_overs = 10;
    ContinueToWorldCup(); // no set-up page is up: every row reads as the computer
    for (int press = 0; press < 100 && g.tmnt_stage != WC_OVER; ++press) {
      const bool plays = g.match < g.fixture_count;
      play_next_match();
      fixtures += plays;
    }
    benchmark::DoNotOptimize(champion_team);
  }
  state.counters["world cups/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["fixtures/cup"] =
      static_cast<double>(fixtures) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_SimulatedWorldCup)->Unit(benchmark::kMillisecond);

} // namespace
