// idle_cpu [WARM_UP_SECONDS [SECONDS [PAGE]]]: starts the game as tools/play
// does, goes to the named front-end page once the front end is up (default:
// it stays on the main menu) and, once it has sat idle there for the warm-up
// (default 20 s, counted from the start),
// reports over the measured time (default 10 s) the CPU time it used a second
// (every thread of the process, the software rasteriser's included) and the
// frames it presented a second, the CPU time per presented frame and the
// software renderer's thread count; then ends the game.  Run it in the data folder
// on a display, e.g. under Xvfb:
//   cd build/data && xvfb-run -s "-screen 0 1024x768x24" ../idle_cpu 25 10 PLAYEREDITOR
#include "app/winmain.h"
#include "frontend/frontend.h"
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

const char* s_page = nullptr; // the page to go to, or null
bool s_pageShown = false;     // main thread only

// Looks in at every reading of the message queue, on the game's own thread.
void go_to_page() {
  CMenuManager* const menus = MenuMgr();
  if (s_page == nullptr || s_pageShown || g_bStartupComplete == 0 || menus->IsActive() == 0 ||
      menus->IsTransitionRunning() != 0 || menus->GetActiveScreen() == nullptr)
    return;
  s_pageShown = true;
  if (menus->GetScreen(s_page) == nullptr) {
    std::fprintf(stderr, "idle_cpu: no page named %s\n", s_page);
    std::fflush(stderr);
    _exit(2);
  }
  menus->GoToScreen(s_page, 0);
}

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
  std::printf("idle front end (%s) over %.1f s: %.3f CPU seconds a second, %.1f frames presented a second, "
              "%.2f ms CPU a frame, %d renderer threads\n",
              s_page != nullptr ? s_page : "MAINMENU", elapsed, cpu / elapsed,
              static_cast<double>(presents) / elapsed,
              presents > 0 ? cpu * 1000.0 / static_cast<double>(presents) : 0.0, platform_renderer_threads());
  std::fflush(stdout);
  _exit(0); // the measure is taken: the game is not shut down in an orderly way
}

} // namespace

int main(const int argc, char** const argv) {
  double warm_up = 20.0, seconds = 10.0;
  if (argc > 4 || (argc > 1 && !parse_seconds(argv[1], &warm_up)) ||
      (argc > 2 && (!parse_seconds(argv[2], &seconds) || seconds <= 0.0))) {
    std::fprintf(stderr, "usage: idle_cpu [WARM_UP_SECONDS [SECONDS [PAGE]]]\n");
    return 2;
  }
  if (argc > 3) {
    s_page = argv[3];
    platform_set_queue_observer(go_to_page);
  }
  std::thread(measure, warm_up, seconds).detach();
  char commandLine[] = "";
  return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
}
