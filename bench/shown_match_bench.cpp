// A watched ten-over match on the offscreen device at 640 x 480, started as
// the front end starts it: the CPU of the whole process (every thread, the
// software renderer's included, at the game's thread count for it) for one
// shown tick of the match loop (simulation, frame, HUD and sound director),
// and for one frame of the modal menu loop over the frozen scene (the
// end-of-over menu); and the peak resident memory of the process once the
// match is up.  The match's clock moves a tick at each reading, so no time is
// spent waiting.  The same match at its own pace, on the real clock, gives
// the share of a core the process takes while it waits between ticks.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/winmain.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "engine/engine.h"
#include "frontend/fe_actions.h"
#include "frontend/frontend.h"
#include "ingame_ui/ingame_ui.h"
#include "match/fe_settings.h"
#include "match/flow/match_assets.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"
#include "tools/simulate_match.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace {

constexpr int WARM_UP_TICKS = 1500; // past the walk-out and into the first overs
constexpr int MEASURED_TICKS = 2000;
constexpr int MENU_FRAMES = MENU_TIMEOUT_FRAMES; // the end-of-over menu of a watched match closes itself

struct Measure {
  int ticks = 0;
  double tick_start = 0.0;
  double tick_cpu = -1.0; // ms for MEASURED_TICKS
  double menu_cpu = -1.0; // ms for the menu's frames
  uint64_t menu_frames = 0;
  double peak_mb = 0.0;
  long clock = 0;
};
Measure s_measure;

bool s_conditions_answered = false; // in the match being played

// The conditions page, shown before the match as the front end runs it, is
// answered with its continue action.
void answer_conditions_page() {
  CMenuManager* const fe = MenuMgr();
  if (s_conditions_answered || !fe->IsActive() || fe->IsTransitionRunning()) return;
  CMenuScreen* const page = fe->GetActiveScreen();
  if (page == nullptr || std::strcmp(page->GetName(), "MATCHCONDITIONS") != 0) return;
  FindFECallback("EndWaitContinue").handler();
  s_conditions_answered = true;
}

// Each tick of the shown match: after the warm-up, MEASURED_TICKS ticks are
// timed, then one end-of-over menu, and the match is left for the simulation.
void on_tick(GameObject* const game) {
  Measure& m = s_measure;
  ++m.ticks;
  if (m.ticks == WARM_UP_TICKS) m.tick_start = process_cpu_ms();
  if (m.ticks != WARM_UP_TICKS + MEASURED_TICKS) return;
  m.tick_cpu = process_cpu_ms() - m.tick_start;
  m.peak_mb = peak_rss_mb();
  const uint64_t presented = d3d8_present_count();
  const double menu_start = process_cpu_ms();
  OpenEndOfOverMenu(game->options.menu_state, game);
  m.menu_cpu = process_cpu_ms() - menu_start;
  m.menu_frames = d3d8_present_count() - presented;
  match_abort = 1; // the rest of the match is not shown
}

// The game started on the offscreen device with the shipped sides, its
// output quiet, and the watched match's hooks set (the conditions page
// answered, `tick` called at each tick) for the object's lifetime.  Not
// ready, the benchmark is skipped.
class WatchedMatchGame {
public:
  WatchedMatchGame(benchmark::State& state, const char* const window_class, const MatchTickObserver tick)
      : m_device(window_class, true, WndProc) { // the game's own procedure
    if (!m_device.Ready()) {
      state.SkipWithError("no device");
      return;
    }
    InitGame(SW_SHOWNORMAL);
    SetAppActive(1);
    if (!simulate::load_shipped_teams(".")) {
      state.SkipWithError("no data set");
      return;
    }
    platform_set_queue_observer(answer_conditions_page);
    match_tick_observer = tick;
    m_ready = true;
  }
  ~WatchedMatchGame() {
    match_tick_observer = nullptr;
    match_loop_clock = nullptr;
    platform_set_queue_observer(nullptr);
    if (m_ready) UnloadGameAssets(theGAME());
  }
  WatchedMatchGame(const WatchedMatchGame&) = delete;
  WatchedMatchGame& operator=(const WatchedMatchGame&) = delete;
  bool Ready() const { return m_ready; }

private:
  const BenchDevice m_device;
  simulate::QuietStdout m_quiet;
  bool m_ready = false;
};

// One watched ten-over match from the same seed, shown until a tick observer
// aborts it.
void play_watched_match() {
  s_conditions_answered = false;
  crt_srand(7);
  simulate::setup_match(simulate::Kind::Ten, 0, 2);
  g.view_cpu_matches = 1;
  FE_SETTINGS.viewcointoss = 0;
  FE_SETTINGS.reswidth = 640;
  FE_SETTINGS.resheight = 480;
  play_game();
}

void BM_WatchedMatchTickAndMenuFrame(benchmark::State& state) {
  const WatchedMatchGame game(state, "WendmoorShownBench", on_tick);
  if (!game.Ready()) return;
  s_measure = Measure{};
  match_loop_clock = [] { return s_measure.clock += 40; };
  for (auto _ : state) {
    play_watched_match();
    state.SetIterationTime(s_measure.tick_cpu > 0 ? s_measure.tick_cpu / 1000.0 / MEASURED_TICKS : 0.0);
  }
  if (s_measure.tick_cpu < 0 || s_measure.menu_frames == 0) {
    state.SkipWithError("the match was not shown long enough to be measured");
  } else {
    state.counters["tick CPU ms"] = s_measure.tick_cpu / MEASURED_TICKS;
    state.counters["menu frame CPU ms"] = s_measure.menu_cpu / static_cast<double>(s_measure.menu_frames);
    state.counters["menu frames"] = static_cast<double>(s_measure.menu_frames);
    state.counters["peak MB"] = s_measure.peak_mb;
    state.counters["renderer_threads"] = platform_renderer_threads();
  }
}
BENCHMARK(BM_WatchedMatchTickAndMenuFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// At its own pace the warm-up takes a minute of the clock, and ten seconds are measured.
constexpr int PACED_MEASURED_TICKS = 250;

struct Paced {
  int ticks = 0;
  double cpu_start = 0.0, wall_start = 0.0;
  double cpu = -1.0, wall = 0.0; // ms over the measured ticks
};
Paced s_paced;

double wall_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void on_paced_tick(GameObject*) {
  Paced& p = s_paced;
  ++p.ticks;
  if (p.ticks == WARM_UP_TICKS) {
    p.cpu_start = process_cpu_ms();
    p.wall_start = wall_ms();
  }
  if (p.ticks != WARM_UP_TICKS + PACED_MEASURED_TICKS) return;
  p.cpu = process_cpu_ms() - p.cpu_start;
  p.wall = wall_ms() - p.wall_start;
  match_abort = 1;
}

void BM_WatchedMatchAtItsOwnPace(benchmark::State& state) {
  const WatchedMatchGame game(state, "WendmoorPacedBench", on_paced_tick);
  if (!game.Ready()) return;
  s_paced = Paced{};
  for (auto _ : state) {
    play_watched_match();
    state.SetIterationTime(s_paced.wall / 1000.0);
  }
  if (s_paced.cpu < 0 || s_paced.wall <= 0.0) {
    state.SkipWithError("the match was not shown long enough to be measured");
  } else {
    state.counters["cores"] = s_paced.cpu / s_paced.wall;
    state.counters["ticks a second"] = PACED_MEASURED_TICKS * 1000.0 / s_paced.wall;
    state.counters["tick CPU ms"] = s_paced.cpu / PACED_MEASURED_TICKS;
    state.counters["renderer_threads"] = platform_renderer_threads();
  }
}
BENCHMARK(BM_WatchedMatchAtItsOwnPace)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
