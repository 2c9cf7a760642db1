// The tick's events: the queue the steps write and the match loop drains.
#include "app/game_object.h"
#include "app/trace.h"
#include "sim/sim.h"

void raise_tick_event(GameObject* const game, const TickEvent& event) {
  TickEvents& events = game->events;
  // A look-ahead may sweep the stumps many times in one step: its bits are
  // or-ed into the sweep event before, which the handler or-s in the same way.
  if (event.kind == TICK_STUMPS_SWEEP_BITS && events.count > 0 &&
      events.queue[events.count - 1].kind == TICK_STUMPS_SWEEP_BITS) {
    events.queue[events.count - 1].bits |= event.bits;
    return;
  }
  if (events.count >= TICK_EVENTS_MAX) {
    ++events.dropped;
    trace("EVENTS: queue full, event %d dropped", static_cast<int>(event.kind));
    return;
  }
  events.queue[events.count++] = event;
}

void raise_tick_event(GameObject* const game, const TickEventKind kind) {
  raise_tick_event(game, TickEvent{.kind = kind, .none = 0});
}
