// Whole simulated matches per second on one core (the game's match driver in
// play mode 2, seeded, between two shipped sides), and the cost of the one
// file write a match makes: the edited teams file saved at every fresh
// innings (four in a Test, two in a one-day match).
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "platform/win32_file.h"
#include "tools/simulate_match.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The shipped team table, loaded once from the built data set.
const TeamRecord* shipped_teams() {
  static TeamRecord table[TEAM_COUNT];
  static bool loaded = false;
  if (!loaded) {
    simulate::load_shipped_teams(WENDMOOR_DATA_DIR);
    std::memcpy(table, team_table, sizeof table);
    loaded = true;
  }
  return table;
}

void play_matches(benchmark::State& state, const simulate::Kind kind) {
  const TeamRecord* const teams = shipped_teams();
  if (teams[0].players[0].name[0] == 0) {
    state.SkipWithError("no team files in the data set");
    return;
  }
  unsigned seed = 1;
  int64_t balls = 0;
  simulate::QuietStdout quiet;
  for (auto _ : state) {
    team_table[0] = teams[0];
    team_table[2] = teams[2];
    crt_srand(seed++);
    simulate::setup_match(kind, 0, 2);
    benchmark::DoNotOptimize(play_game());
    for (int inn = 0; inn < INNINGS_MAX; ++inn)
      if (simulate::innings_batted(inn)) balls += simulate::balls_bowled(inn);
  }
  state.counters["matches/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["balls/match"] =
      static_cast<double>(balls) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

void BM_SimulatedTestMatch(benchmark::State& state) { play_matches(state, simulate::Kind::Test); }
BENCHMARK(BM_SimulatedTestMatch);

void BM_Simulated50OverMatch(benchmark::State& state) { play_matches(state, simulate::Kind::Fifty); }
BENCHMARK(BM_Simulated50OverMatch);

// The edited teams file as a fresh innings saves it: 28,288 bytes written to a
// temporary file beside the old one and renamed over it.
void BM_TeamsFileSave(benchmark::State& state) {
  const std::string folder = "bench_teams_" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const std::string path = folder + "\\teams.tem";
  std::vector<uint8_t> image(28288, 0);
  std::memcpy(image.data(), shipped_teams(), sizeof(TeamRecord) * TEAM_COUNT);
  for (auto _ : state) benchmark::DoNotOptimize(save_file_atomic(path.c_str(), image.data(), image.size()));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_TeamsFileSave)->Unit(benchmark::kMicrosecond);

} // namespace
