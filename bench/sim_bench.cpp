// The on-field simulation's cost: one tick of a live delivery with every
// actor (bowler, both batsmen and the contact, keeper, umpire, fielders, the
// ball's step and collisions, and the posing of every animated object), and
// a whole delivery from the run-up until the ball is dead or past the
// fielders, both headless through the game's own in-match loop.
#include "match/match_scene.h"
#include "tools/delivery_bench.h"

#include <benchmark/benchmark.h>

namespace {

// A delivery world in the built data set, or a skipped benchmark.
bool open_world(benchmark::State& state, delivery::World& world) {
  if (!world.open(WENDMOOR_DATA_DIR, 7)) {
    state.SkipWithError("the data set is incomplete");
    return false;
  }
  return true;
}

// Starts the next delivery as the loop's end of a ball does.
void next_delivery(delivery::World& world, GameObject* game, const int ball) {
  world.set_bowler(ball % 2 == 0 ? STYLE_RIGHT_ARM_FAST : STYLE_OFF_SPIN, ball % 6);
  set_side_controllers();
  reset_for_next_ball(game);
  match_phase = 2;
}

// One tick of phase 2 as the loop runs it: the actors and the ball, then the
// pose of every object.  Deliveries are restarted outside the timing.
void BM_DeliveryTick(benchmark::State& state) {
  delivery::World world;
  if (!open_world(state, world)) return;
  GameObject* const game = theGAME();
  simulate::QuietStdout quiet;
  int ball = 0, ticks = 0;
  next_delivery(world, game, ball);
  for (auto _ : state) {
    set_all_object_animate_flags(1);
    const int phase = update_ball_in_play(game);
    update_ball_object(game, 40);
    pose_match_objects(game);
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

// A whole delivery through the loop, run-up to dead ball.
void BM_WholeDelivery(benchmark::State& state) {
  delivery::World world;
  if (!open_world(state, world)) return;
  int64_t ticks = 0;
  int ball = 0;
  for (auto _ : state) {
    world.set_bowler(ball % 2 == 0 ? STYLE_RIGHT_ARM_FAST : STYLE_OFF_SPIN, ball % 6);
    ++ball;
    const delivery::Record r = world.bowl();
    ticks += r.ticks;
  }
  state.counters["ticks/delivery"] =
      static_cast<double>(ticks) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_WholeDelivery)->Unit(benchmark::kMillisecond);

} // namespace
