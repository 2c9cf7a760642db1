// Whole matches played ball by ball through the on-field simulation without
// drawing (the simulate tool's --ticks), per second on one core, and what that
// makes of full-length fifty-over matches a minute; full-length fifty-over
// matches a minute counted as they are played; and one tick
// of a ball in the field, when every actor has work: the batsmen running, the
// fielders chasing and throwing, the keeper, both umpires and the bowler.
#include "bench/process_cpu.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tools/delivery_bench.h"
#include "tools/simulate_match.h"
#include "tools/simulate_ticks.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// Runs in the data folder (the loop loads captures as it goes) for its lifetime.
class InDataFolder {
public:
  InDataFolder() {
    m_ok = getcwd(m_old, sizeof m_old) != nullptr && chdir(WENDMOOR_DATA_DIR) == 0;
    std::snprintf(RootPath, sizeof RootPath, ".\\");
  }
  ~InDataFolder() {
    if (m_ok && chdir(m_old) != 0) std::perror("chdir");
  }
  bool ok() const { return m_ok; }

private:
  char m_old[4096] = {};
  bool m_ok = false;
};

// Seeded fifty-over matches between the shipped sides, each in a fresh scene
// as the simulate tool plays it, from the data folder.
class FiftyOverMatches {
public:
  // Loads the sides and makes the players' skeletons; clears the tally.
  bool open(benchmark::State& state) {
    if (!m_folder.ok() || !simulate::load_shipped_teams(".")) {
      state.SkipWithError("no data set");
      return false;
    }
    std::memcpy(m_teams, team_table, sizeof team_table);
    if (!m_world.open()) {
      state.SkipWithError("the players' skeletons could not be made");
      return false;
    }
    ticks::g_tally = ticks::Tally{};
    return true;
  }
  // Sets up the next match; `ball` replaces the tool's ball when given.
  bool next(benchmark::State& state, void (*const ball)()) {
    team_table[0] = m_teams[0];
    team_table[2] = m_teams[2];
    state.PauseTiming();
    const bool reopened = m_world.reopen();
    if (ball != nullptr) simulated_ball_hook = ball;
    state.ResumeTiming();
    if (!reopened) {
      state.SkipWithError("the match scene could not be made again");
      return false;
    }
    ticks::World::new_match();
    crt_srand(m_seed++);
    simulate::setup_match(simulate::Kind::Fifty, 0, 2);
    return true;
  }

private:
  InDataFolder m_folder;
  ticks::World m_world;
  static inline TeamRecord m_teams[TEAM_COUNT];
  unsigned m_seed = 1;
};

void BM_FiftyOverMatchInTicks(benchmark::State& state) {
  FiftyOverMatches played;
  if (!played.open(state)) return;
  simulate::QuietStdout quiet;
  for (auto _ : state) {
    if (!played.next(state, nullptr)) break;
    benchmark::DoNotOptimize(play_game());
  }
  const double matches = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["matches/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["balls/match"] = static_cast<double>(ticks::g_tally.deliveries) / matches;
  state.counters["ticks/match"] = static_cast<double>(ticks::g_tally.ticks) / matches;
  state.counters["max ticks/ball"] = ticks::g_tally.max_ticks;
  // Sides here are all out in about half their overs: the rate of full-length
  // matches (600 legal balls; x 60 for a minute) follows from the legal balls a second.
  long legal = 0;
  for (const long n : ticks::g_tally.legal_by_runs) legal += n;
  state.counters["full-length matches/s"] =
      benchmark::Counter(static_cast<double>(legal) / 600.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FiftyOverMatchInTicks)->Unit(benchmark::kSecond)->Iterations(2);

// A ball as the simulate tool plays it, except that nobody is out.
void ball_without_wickets() {
  ticks::bowl_in_ticks();
  ball_how_out = 0;
}

// Full-length fifty-over matches counted as they are played: nobody is out,
// so the side batting first bats its fifty overs and the other bats until it
// wins or its overs run out.  Each ball is still played through the whole
// on-field simulation.
void BM_FullLengthFiftyOverMatchInTicks(benchmark::State& state) {
  FiftyOverMatches played;
  if (!played.open(state)) return;
  simulate::QuietStdout quiet;
  long balls = 0;
  double played_ms = 0.0;
  for (auto _ : state) {
    if (!played.next(state, ball_without_wickets)) break;
    const double before = process_cpu_ms();
    benchmark::DoNotOptimize(play_game());
    played_ms += process_cpu_ms() - before;
    balls += simulate::balls_bowled(0) + simulate::balls_bowled(1);
  }
  const double matches = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  // Nothing is drawn, so the process's CPU is the one thread's.
  state.counters["matches a minute"] = played_ms > 0.0 ? 60000.0 * matches / played_ms : 0.0;
  state.counters["overs/match"] = static_cast<double>(balls) / 6.0 / matches;
  state.counters["ticks/match"] = static_cast<double>(ticks::g_tally.ticks) / matches;
}
BENCHMARK(BM_FullLengthFiftyOverMatchInTicks)->Unit(benchmark::kSecond)->Iterations(2);

// One tick of phase 2 as the loop runs it, without the drawing.
int loop_tick(GameObject* game) {
  set_all_object_animate_flags(1);
  const int phase = update_ball_in_play(game);
  update_ball_object(game, 40);
  UpdateCamera(game);
  pose_match_objects(game);
  return phase;
}

// The next delivery played untimed until the ball has left the bat.
bool next_hit(GameObject* game) {
  for (int ball = 0; ball < 50; ++ball) {
    clear_ball_outcome();
    set_side_controllers();
    reset_for_next_ball(game);
    theGAME()->flow.phase = 2;
    for (int tick = 0; tick < 2000; ++tick) {
      if (loop_tick(game) != 2) break;
      if (ball_off_bat) return true;
    }
  }
  return false;
}

void BM_TickWithTheBallInTheField(benchmark::State& state) {
  delivery::World world;
  if (!world.open(WENDMOOR_DATA_DIR, 5)) {
    state.SkipWithError("the data set is incomplete");
    return;
  }
  GameObject* const game = theGAME();
  simulate::QuietStdout quiet;
  int64_t hits = 0;
  if (!next_hit(game)) {
    state.SkipWithError("no ball was hit");
    return;
  }
  for (auto _ : state) {
    if (loop_tick(game) != 2) {
      state.PauseTiming();
      if (!next_hit(game)) state.SkipWithError("no ball was hit");
      ++hits;
      state.ResumeTiming();
    }
  }
  state.counters["balls hit"] = static_cast<double>(hits);
}
BENCHMARK(BM_TickWithTheBallInTheField)->Unit(benchmark::kMicrosecond);

} // namespace
