// The tick step of the match and the nets while the device is lost, as a
// full-screen game's is while it is minimised: the messages are pumped and
// nothing ticks, however long the loss lasts; once the device is back the
// first tick runs at once and the ticks missed meanwhile are dropped.
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "match/flow/tick.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"
#include "tests/support/d3d_device.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

constexpr int LOSS_READINGS = 5000; // readings of the queue the loss lasts: far past any patience
constexpr long READING_MS = 10;     // the clock moves this much at each reading of the queue

struct Loss {
  IDirect3DDevice8* device = nullptr;
  bool lost = false;
  int readings = 0;
  long now = 0;
  int steps = 0;
  int steps_while_lost = 0;
};
Loss s_loss;

// Each reading of the queue is a moment of the player's absence.
void queue_reading() {
  Loss& s = s_loss;
  s.now += READING_MS;
  if (s.lost && ++s.readings >= LOSS_READINGS) {
    d3d8_hold_device_lost(s.device, false);
    s.lost = false;
  }
}

long loss_clock() { return s_loss.now; }

FlowStepResult count_step(GameObject*) {
  ++s_loss.steps;
  if (s_loss.lost) ++s_loss.steps_while_lost;
  return FLOW_STEP_GO_ON;
}

class LostDevice : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    ASSERT_TRUE(m_device.Open(64, 48));
    *Global::GetDevicePtr() = m_device.device;
    Global::SetD3D(m_device.d3d);
    g_PresentParams = m_device.params;
    g_bWindowed = 1;
    SetAppActive(1); // an inactive game waits in the pump for a message; this test sends none
    engine_resize(64, 48, 32);
    s_loss = Loss{};
    s_loss.device = m_device.device;
    s_loss.now = 1000;
    match_loop_clock = loss_clock;
    platform_set_queue_observer(queue_reading);
  }
  void TearDown() override {
    platform_set_queue_observer(nullptr);
    match_loop_clock = nullptr;
    if (m_device.device != nullptr) d3d8_hold_device_lost(m_device.device, false);
    SetAppActive(0);
    g_bWindowed = 0;
    g_PresentParams = {};
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
    platform_reset_input();
  }

  test_support::CTestDevice m_device;
};

TEST_F(LostDevice, NothingTicksUntilTheDeviceIsBackAndTheMissedTicksAreDropped) {
  GameObject* const game = theGAME();
  FlowTickClock clock;
  flow_tick_start(&clock);
  const long start = clock.next_tick;
  ASSERT_EQ(flow_tick(game, &clock, count_step), FLOW_TICK_RAN) << "a tick is due at the start";
  ASSERT_EQ(s_loss.steps, 1);

  s_loss.lost = true;
  d3d8_hold_device_lost(m_device.device, true);
  int calls = 0;
  while (s_loss.steps < 2 && calls < LOSS_READINGS) {
    ++calls;
    ASSERT_NE(flow_tick(game, &clock, count_step), FLOW_TICK_QUIT);
  }
  EXPECT_EQ(s_loss.steps_while_lost, 0) << "the match ticked while nothing could be drawn";
  EXPECT_FALSE(s_loss.lost);
  EXPECT_EQ(m_device.device->TestCooperativeLevel(), D3D_OK) << "the pump reset the device";
  EXPECT_EQ(s_loss.steps, 2) << "one tick once it is back, the missed ones dropped";
  EXPECT_GT(clock.next_tick, s_loss.now) << "the next tick is due after now";
  EXPECT_LE(clock.next_tick - s_loss.now, TICK_MS);
  EXPECT_EQ((clock.next_tick - start) % TICK_MS, 0) << "on the loop's 40 ms grid";
}

} // namespace
