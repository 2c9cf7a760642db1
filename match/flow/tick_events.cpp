// The drain of the tick's events: the flow hands each event the steps
// raised, oldest first, to its reader: the HUD, the in-match settings or the
// sound (which tells the commentary).
#include "app/game_object.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "match/flow/tick.h"
#include "sound/sound.h"

namespace {

void route(GameObject* const game, const TickEvent& e) {
  switch (e.kind) {
  case TICK_RUN_ASSIST_LEVEL:
    SetRunAssist(e.level);
    return;
  case TICK_SPEED_CAPTION:
  case TICK_RUN_RATE_CAPTION:
  case TICK_METER_SHOWN:
  case TICK_METER_VALUE:
  case TICK_METER_FADES:
  case TICK_METER_STYLE:
  case TICK_RUN_RADAR_FADES:
  case TICK_BOWLER_CARD:
  case TICK_TITLE_BANNER:
  case TICK_DISMISSAL_CARD:
  case TICK_BATSMAN_CARD:
    HudTickEvent(&game->hud, e, game->speed_units);
    return;
  default:
    sound_tick_event(game, e);
    return;
  }
}

} // namespace

void drain_tick_events(GameObject* const game) {
  TickEvents& events = game->events;
  // A handler raises nothing, but one that did would be handled in turn.
  for (int i = 0; i < events.count && i < TICK_EVENTS_MAX; ++i) route(game, events.queue[i]);
  events.count = 0;
}
