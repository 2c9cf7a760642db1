// The tick step every ticking loop of the flow calls.
#include "match/flow/tick.h"

#include "app/game_object.h"
#include "engine/engine.h"
#include "platform/crt.h"
#include "platform/win32_thread.h"
#include "sound/sound.h"

#include <algorithm>

MatchLoopClock match_loop_clock = nullptr;
MatchTickObserver match_tick_observer = nullptr;

namespace {

constexpr long IDLE_POLL_MS = 10; // at most this long between looks at the messages while no tick is due

long loop_clock() { return match_loop_clock != nullptr ? match_loop_clock() : crt_clock(); }

} // namespace

int match_tick_due(const long now, long* const next) {
  if (now < *next) return 0;
  *next += TICK_MS;
  if (*next < now) *next += TICK_MS * ((now - *next + TICK_MS - 1) / TICK_MS);
  return 1;
}

void flow_tick_start(FlowTickClock* const clock) { clock->next_tick = loop_clock(); }

FlowTickResult flow_tick(GameObject* const game, FlowTickClock* const clock, const FlowStep step) {
  // Every waiting message first.  While the device is lost the pump answers
  // as for a message, so nothing ticks until it is back: a minimised match
  // waits for its player instead of playing on unseen.
  int pumped = ENGINE_PUMP_MESSAGE;
  while (pumped == ENGINE_PUMP_MESSAGE) pumped = engine_message_pump(game);
  if (pumped == ENGINE_PUMP_QUIT) return FLOW_TICK_QUIT;
  if (pumped == ENGINE_PUMP_IDLE) sound_dispatch();
  const long now = loop_clock();
  const int ticked = match_tick_due(now, &clock->next_tick);
  game->flow.logic_tick = ticked;
  if (!ticked) {
    // Nothing to do before the next tick: the core is left free, with the
    // messages looked at every few milliseconds.  A tool's own clock is not
    // waited for.
    if (match_loop_clock == nullptr && pumped == ENGINE_PUMP_IDLE)
      Sleep(static_cast<DWORD>(std::clamp(clock->next_tick - now, 1L, IDLE_POLL_MS)));
    return FLOW_TICK_NONE;
  }
  engine_update(game);
  if (step(game) == FLOW_STEP_END) return FLOW_TICK_ENDED;
  drain_tick_events(game); // what the step, the camera and the frame raised
  sound_update();
  if (match_tick_observer != nullptr) match_tick_observer(game);
  return FLOW_TICK_RAN;
}
