// A timed wait as the title and loading pictures hold: 50 ms on the clock,
// and the whole process's CPU it costs (process_cpu_ms per wait).
#include "app/global.h"
#include "bench/process_cpu.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TimedWait(benchmark::State& state) {
  UpdateFrameTimer();
  const ProcessCpu cpu;
  for (auto _ : state) WaitSeconds(0.05f);
  cpu.Report(state);
}
BENCHMARK(BM_TimedWait)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
