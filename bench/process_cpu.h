// Whole-process CPU time for drawing benchmarks.  Google Benchmark's CPU
// column counts only the benchmark's own thread, but a driver may draw on
// threads of its own: process_cpu_ms counts every thread of the
// process per iteration, and renderer_threads states how many the
// rasteriser had (0: it drew on the benchmark's thread).
#pragma once

#include "platform/renderer_threads.h"

#include <sys/resource.h>

#include <benchmark/benchmark.h>

// The CPU time of every thread of the process so far, in milliseconds.
inline double process_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The most resident memory the process has held so far, in megabytes.
inline double peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Taken before a benchmark's loop and reported after it.
class ProcessCpu {
public:
  ProcessCpu() : m_start(process_cpu_ms()) {}
  // `frames` drawn in each iteration: the CPU is given per frame.
  void Report(benchmark::State& state, const int frames = 1) const {
    state.counters["process_cpu_ms"] =
        benchmark::Counter((process_cpu_ms() - m_start) / frames, benchmark::Counter::kAvgIterations);
    state.counters["renderer_threads"] = platform_renderer_threads();
  }

private:
  double m_start; // ms of process CPU when the loop began
};
