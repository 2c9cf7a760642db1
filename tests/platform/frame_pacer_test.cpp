// The pacer that keeps presents to the display's refresh where the driver
// has no vertical sync.
#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int64_t MS = 1000000;
constexpr int64_t PERIOD = 16 * MS;

// A frame loop whose frames take `draw` to make and whose swaps take `swap`;
// the times at which each of `frames` swaps began.
std::vector<int64_t> run_loop(FramePacer& pacer, const int frames, const int64_t draw, const int64_t swap) {
  std::vector<int64_t> starts;
  int64_t now = 0;
  for (int i = 0; i < frames; ++i) {
    now += draw;
    now += pacer.Wait(now);
    starts.push_back(now);
    pacer.Presented(now, now + swap);
    now += swap;
  }
  return starts;
}

TEST(FramePacer, AFastLoopPresentsOnceARefreshPeriod) {
  const struct {
    const char* what;
    int64_t draw;
    int64_t swap;
    int64_t first_gap; // between the first two swaps
  } cases[] = {
      {"nothing to draw, an instant swap", 0, 0, PERIOD},
      {"a quick frame, a quick swap", 3 * MS, 1 * MS, PERIOD},
      {"a frame just under the period", PERIOD - MS, 0, PERIOD},
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    pacer.SetPeriod(PERIOD);
    const std::vector<int64_t> starts = run_loop(pacer, 61, c.draw, c.swap);
    EXPECT_EQ(starts[1] - starts[0], c.first_gap) << c.what;
    // Sixty periods after the first swap, sixty more: no more than the display shows.
    EXPECT_GE(starts.back() - starts.front(), 60 * PERIOD) << c.what;
    EXPECT_LT(starts.back() - starts.front(), 61 * PERIOD) << c.what;
  }
}

TEST(FramePacer, SlowFramesAndTheDriversOwnSyncAreNotHeldBack) {
  const struct {
    const char* what;
    int64_t period;
    int64_t draw;
    int64_t swap;
  } cases[] = {
      {"frames slower than the period", PERIOD, PERIOD + 5 * MS, 0},
      {"a swap the driver holds to its vertical sync", PERIOD, 2 * MS, PERIOD - 2 * MS},
      {"no pacing asked for", 0, 0, 0},
  };
  for (const auto& c : cases) {
    FramePacer pacer;
    pacer.SetPeriod(c.period);
    int64_t waited = 0;
    int64_t now = 0;
    for (int i = 0; i < 30; ++i) {
      now += c.draw;
      waited += pacer.Wait(now);
      pacer.Presented(now, now + c.swap);
      now += c.swap;
    }
    EXPECT_EQ(waited, 0) << c.what;
  }
}

// One late frame keeps the cadence when it is less than a period late, and
// is not made up for with a burst when it is more.
TEST(FramePacer, ALateFrameIsNotMadeUpWithABurst) {
  FramePacer pacer;
  pacer.SetPeriod(PERIOD);
  pacer.Presented(0, 0);
  EXPECT_EQ(pacer.Wait(4 * MS), PERIOD - 4 * MS);
  pacer.Presented(PERIOD + 5 * MS, PERIOD + 5 * MS); // 5 ms late
  EXPECT_EQ(pacer.Wait(PERIOD + 6 * MS), PERIOD - 6 * MS) << "the next keeps the cadence";
  pacer.Presented(10 * PERIOD, 10 * PERIOD); // many periods late
  EXPECT_EQ(pacer.Wait(10 * PERIOD), PERIOD) << "a full period after the late one, not at once";
  // A new period (the device was reset) starts afresh: its first swap goes at once.
  pacer.SetPeriod(PERIOD / 2);
  EXPECT_EQ(pacer.Wait(10 * PERIOD + MS), 0);
}

} // namespace
