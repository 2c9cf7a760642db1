// The on-field simulation's cost: one tick of a live delivery with every
// actor (bowler, both batsmen and the contact, keeper, umpire, fielders, the
// ball's step and collisions, and the posing of every animated object), and
// a whole delivery from the run-up until the ball is dead or past the
// fielders, both headless through the game's own in-match loop.
#include "match/match_scene.h"
#include "tools/delivery_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// A delivery world in the built data set, or a skipped benchmark.
bool open_world(benchmark::State& state, delivery::World& world) {
  if (!world.open(WENDMOOR_DATA_DIR, 7)) {
    state.SkipWithError("the data set is incomplete");
    return false;
  }
  return true;
}

// One tick of phase 2 as the loop runs it: the actors and the ball, then the
// pose of every object.  Returns the loop's phase after it.
int delivery_tick(GameObject* game) {
  set_all_object_animate_flags(1);
  const int phase = update_ball_in_play(game);
  update_ball_object(game, 40);
  pose_match_objects(game);
  return phase;
}

// Starts the next delivery as the loop's end of a ball does, and plays it on
// to the release, from which every actor has work each tick.
void next_delivery(delivery::World& world, GameObject* game, const int ball) {
  world.set_bowler(ball % 2 == 0 ? STYLE_RIGHT_ARM_FAST : STYLE_OFF_SPIN, ball % 6);
  set_side_controllers();
  reset_for_next_ball(game);
  theGAME()->flow.phase = 2;
  for (int tick = 0; tick < 1000 && delivery_phase != DELIVERY_PHASE_RELEASED; ++tick)
    if (delivery_tick(game) != 2) break;
}

// One tick of a live delivery (from the release until the ball is dead).
// Deliveries are restarted and bowled to the release outside the timing.
void BM_DeliveryTick(benchmark::State& state) {
  delivery::World world;
  if (!open_world(state, world)) return;
  GameObject* const game = theGAME();
  simulate::QuietStdout quiet;
  int ball = 0, ticks = 0;
  next_delivery(world, game, ball);
  for (auto _ : state) {
    const int phase = delivery_tick(game);
    ++ticks;
    if (phase != 2 || ticks >= 400) {
      state.PauseTiming();
      next_delivery(world, game, ++ball);
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["deliveries"] = ball;
}
BENCHMARK(BM_DeliveryTick)->Unit(benchmark::kMicrosecond);

// A whole delivery through the game's loop, from the reset for the ball
// (milling at the mark, the run-up, the flight, the stroke) until the ball is
// dead and the loop has finished with it, for each kind of bowler (argument:
// 0 fast, 1 swing, 2 off spin, 3 leg spin) against the computer batsman.
void BM_WholeDelivery(benchmark::State& state) {
  static constexpr int STYLES[4] = {STYLE_RIGHT_ARM_FAST, STYLE_RIGHT_ARM_SWING, STYLE_OFF_SPIN,
                                    STYLE_LEG_SPIN};
  static constexpr const char* NAMES[4] = {"fast", "swing", "offspin", "legspin"};
  const int kind = static_cast<int>(std::clamp<int64_t>(state.range(0), 0, 3));
  state.SetLabel(NAMES[kind]);
  delivery::World world;
  if (!open_world(state, world)) return;
  int64_t ticks = 0, to_release = 0, to_dead = 0;
  int ball = 0;
  for (auto _ : state) {
    world.set_bowler(STYLES[kind], ball % 6);
    ++ball;
    const delivery::Record r = world.bowl();
    ticks += r.ticks;
    to_release += r.release_tick;
    to_dead += r.dead_tick != 0 ? r.dead_tick : r.ticks;
  }
  const double n = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["ticks"] = static_cast<double>(ticks) / n;
  state.counters["ticks_to_release"] = static_cast<double>(to_release) / n;
  state.counters["ticks_to_dead"] = static_cast<double>(to_dead) / n;
  state.counters["tick_us"] = benchmark::Counter(static_cast<double>(ticks),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeDelivery)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
