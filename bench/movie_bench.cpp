// A movie frame's decode and upload: the title sequence (512 x 512, 125
// pictures) played through the player on the offscreen device, the graph
// clock stepped one picture per frame drawn and each frame waiting for its
// picture, so a frame costs the decode, the conversion, the copy into the
// texture and the draw that uploads it.  Items are pictures.
#include "app/d3d_device.h"
#include "app/global.h"
#include "app/media_file.h"
#include "bench/bench_device.h"
#include "bench/process_cpu.h"
#include "platform/dshow_hooks.h"
#include "platform/win32_window.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr REFERENCE_TIME PICTURE = 400000; // 40 ms
constexpr int PICTURES = 125;

std::atomic<REFERENCE_TIME> g_clock{0};
REFERENCE_TIME stepped_clock() { return g_clock.load(); }

// After each frame drawn: the next picture's time, and wait until it is in the texture.
void next_picture(void*) {
  IDirect3DTexture8* const shown = GetMediaFile()->CurrentTexture();
  if (shown == nullptr) return;
  g_clock += PICTURE;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (GetMediaFile()->CurrentTexture() == shown && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
}

void BM_MovieFrameDecodeAndUpload(benchmark::State& state) {
  char previous[4096] = {};
  if (getcwd(previous, sizeof previous) == nullptr || chdir(WENDMOOR_DATA_DIR) != 0) {
    state.SkipWithError("no data set");
    return;
  }
  {
    const BenchDevice device("WendmoorMovieBench", false);
    if (!device.Ready()) {
      state.SkipWithError("no offscreen device");
    } else {
      MediaFile* const player = GetMediaFile();
      player->SetFrameSleep(0);
      player->SetFrameHook(next_picture, nullptr);
      dshow_set_clock_source(stepped_clock);
      const MovieDesc intro = {0.01f, 0.01f, 0.99f, 0.99f, 0, 0, 640, 480, "video\\intro.mpg"};
      const ProcessCpu cpu;
      for (auto _ : state) player->Play(&intro, 0);
      cpu.Report(state, PICTURES);
      state.SetItemsProcessed(state.iterations() * PICTURES);
      dshow_set_clock_source(nullptr);
      player->SetFrameHook(nullptr, nullptr);
      player->SetFrameSleep(MOVIE_FRAME_SLEEP_MS);
    }
  }
  if (chdir(previous) != 0) state.SkipWithError("cannot return to the working folder");
}
BENCHMARK(BM_MovieFrameDecodeAndUpload)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
