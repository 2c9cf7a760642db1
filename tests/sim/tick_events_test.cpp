// The tick's event queue: bounded, oldest first, and the stumps sweep's bits
// gathered into one event while nothing else comes between.
#include "app/game_object.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

namespace {

// Each test starts and ends with a value-initialized queue on the shared game object, so no events
// leak between tests.
class TickEvents_ : public ::testing::Test {
protected:
  void SetUp() override { m_events = TickEvents{}; }
  void TearDown() override { m_events = TickEvents{}; }
  GameObject* const m_game = theGAME();
  // A reference into the game object, so resetting it clears the game's own queue; it must stay
  // declared after m_game, which it reads.
  TickEvents& m_events = m_game->events;
};

TEST_F(TickEvents_, AFullQueueKeepsTheOldestAndCountsWhatItRefused) {
  // Three raises past capacity: frames 0 to TICK_EVENTS_MAX-1 are kept, and the three later ones
  // only add to dropped.
  for (int i = 0; i < TICK_EVENTS_MAX + 3; ++i)
    raise_tick_event(m_game, {.kind = TICK_BATSMAN_PAT, .frame = i});
  ASSERT_EQ(m_events.count, TICK_EVENTS_MAX);
  EXPECT_EQ(m_events.dropped, 3);
  for (int i = 0; i < TICK_EVENTS_MAX; ++i) EXPECT_EQ(m_events.queue[i].frame, i);
}

TEST_F(TickEvents_, SweepBitsGatherOnlyIntoTheLastEvent) {
  raise_tick_event(m_game, {.kind = TICK_STUMPS_SWEEP_BITS, .bits = 1});
  // The last event is already a sweep, so bits 1 and 8 gather into it as 9.
  raise_tick_event(m_game, {.kind = TICK_STUMPS_SWEEP_BITS, .bits = 8});
  ASSERT_EQ(m_events.count, 1);
  EXPECT_EQ(m_events.queue[0].bits, 9);
  raise_tick_event(m_game, TICK_SHOT_PLAYED);
  // The last event is now the shot, so these bits open a third event.
  raise_tick_event(m_game, {.kind = TICK_STUMPS_SWEEP_BITS, .bits = 2});
  ASSERT_EQ(m_events.count, 3);
  EXPECT_EQ(m_events.queue[1].kind, TICK_SHOT_PLAYED);
  EXPECT_EQ(m_events.queue[2].bits, 2) << "bits after another event are their own event";
}

} // namespace
