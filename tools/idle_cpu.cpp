// idle_cpu [WARM_UP_SECONDS [SECONDS]]: starts the game as tools/play does
// and, once it has sat idle in the front end for the warm-up (default 20 s),
// reports over the measured time (default 10 s) the CPU time it used a second
// (every thread of the process, the software rasteriser's included) and the
// frames it presented a second, the CPU time per presented frame and the
// software renderer's thread count; then ends the game.  Run it in the data folder
// on a display, e.g. under Xvfb:
//   cd build/data && xvfb-run -s "-screen 0 1024x768x24" ../idle_cpu
#include "app/winmain.h"
#include "platform/d3d8_hooks.h"
#include "platform/renderer_threads.h"
#include "platform/win32_window.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

double cpu_seconds() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool parse_seconds(const char* const text, double* const out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(v >= 0.0 && v <= 3600.0)) return false;
  *out = v;
  return true;
}

void measure(const double warm_up, const double seconds) {
  using Clock = std::chrono::steady_clock;
  std::this_thread::sleep_for(std::chrono::duration<double>(warm_up));
  const Clock::time_point start = Clock::now();
  const double cpu_start = cpu_seconds();
  const uint64_t presents_start = d3d8_present_count();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = cpu_seconds() - cpu_start;
  const uint64_t presents = d3d8_present_count() - presents_start;
  std::printf("idle front end over %.1f s: %.3f CPU seconds a second, %.1f frames presented a second, "
              "%.2f ms CPU a frame, %d renderer threads\n",
              elapsed, cpu / elapsed, static_cast<double>(presents) / elapsed,
              presents > 0 ? cpu * 1000.0 / static_cast<double>(presents) : 0.0, platform_renderer_threads());
  std::fflush(stdout);
  _exit(0); // the measure is taken: the game is not shut down in an orderly way
}

} // namespace

int main(const int argc, char** const argv) {
  double warm_up = 20.0, seconds = 10.0;
  if (argc > 3 || (argc > 1 && !parse_seconds(argv[1], &warm_up)) ||
      (argc > 2 && (!parse_seconds(argv[2], &seconds) || seconds <= 0.0))) {
    std::fprintf(stderr, "usage: idle_cpu [WARM_UP_SECONDS [SECONDS]]\n");
    return 2;
  }
  std::thread(measure, warm_up, seconds).detach();
  char commandLine[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
}
