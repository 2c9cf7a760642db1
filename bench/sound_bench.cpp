// The sound engine's main-thread pump: dispatch with a full finished-load
// queue, and with nothing waiting (its cost every frame).
#include "app/ini_file.h"
#include "platform/paths.h"
#include "sound/internal/load_queue.h"
#include "sound/internal/sound_engine.h"
#include "sound/pack_tables.h"
#include "sound/sound.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

constexpr int FULL_QUEUE = 64;

struct Engine {
  Engine() {
    g_UserIni.Clear();
    g_UserIni.SetKeyValueI("[Sound]", "InstallLevel", 3);
    g_UserIni.SetKeyValue("[Sound]", "NetworkRootPath", WENDMOOR_DATA_DIR);
    path_allow_root(WENDMOOR_DATA_DIR);
    sound_engine = new CCricketSoundEngine();
  }
  ~Engine() {
    delete sound_engine;
    sound_engine = nullptr;
    g_UserIni.Clear();
  }
};

// Queues count loads of one item and waits until the load thread has read them all.
void fill_queue(const uint32_t command, const char* const path, const int count) {
  for (int i = 0; i < count; ++i) add_load_request(command, path, 0, 0);
  while (sound_finished_load_count() < count) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

// Stored loads: each arrival replaces a position word.
void BM_DispatchFullQueueOfStoredLoads(benchmark::State& state) {
  const Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    fill_queue(sound_command(SOUND_ITEM_POSITION_WORD, LOAD_SOUND), SOUND_FRONT_END_SOUND_FILES[3],
               FULL_QUEUE);
    state.ResumeTiming();
    sound_engine->dispatch();
  }
  state.SetItemsProcessed(state.iterations() * FULL_QUEUE);
}
BENCHMARK(BM_DispatchFullQueueOfStoredLoads)->Unit(benchmark::kMicrosecond);

// Played loads: each arrival becomes a segment that starts at once.
void BM_DispatchFullQueueOfEffectStreams(benchmark::State& state) {
  const Engine engine;
  for (auto _ : state) {
    state.PauseTiming();
    sound_engine->StopAllOfType(SOUND_TYPE_EFFECT);
    fill_queue(sound_command(SOUND_ITEM_EFFECTS_STREAM, STREAM_SOUND), SOUND_FRONT_END_SOUND_FILES[3],
               FULL_QUEUE / 2);
    state.ResumeTiming();
    sound_engine->dispatch();
  }
  state.SetItemsProcessed(state.iterations() * FULL_QUEUE / 2);
}
BENCHMARK(BM_DispatchFullQueueOfEffectStreams)->Unit(benchmark::kMicrosecond);

// Nothing waiting: one poll of the notifications and one locked look at the queue.
void BM_DispatchIdle(benchmark::State& state) {
  const Engine engine;
  for (auto _ : state) sound_engine->dispatch();
}
BENCHMARK(BM_DispatchIdle);

} // namespace
