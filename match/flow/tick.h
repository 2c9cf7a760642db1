// One tick of a ticking loop: the duties every loop that steps the match's
// world has (the match loop and the nets), in one place, so that no loop can
// forget one.  Main thread only.
#pragma once

struct GameObject;

inline constexpr int TICK_MS = 40; // the logic tick, milliseconds

// The loops' clock in milliseconds (the C clock unless a tool or a test drives its own).
using MatchLoopClock = long (*)();
extern MatchLoopClock match_loop_clock;
// Called at the end of every tick (tools and tests watch the delivery through it).
using MatchTickObserver = void (*)(GameObject* game);
extern MatchTickObserver match_tick_observer;

// The 40 ms grid: 1 when a tick is due at now, moving next on (missed ticks are dropped).
int match_tick_due(long now, long* next);

// The tick's events so far to their readers (the HUD, the in-match settings,
// the sound and through it the commentary), oldest first; the queue emptied.
void drain_tick_events(GameObject* game);

// A loop's place on the grid; started by flow_tick_start at the loop's start.
struct FlowTickClock {
  long next_tick; // milliseconds of the loop clock: when the next tick is due
};
void flow_tick_start(FlowTickClock* clock);

// The loop's own step of a tick: FLOW_STEP_GO_ON, or FLOW_STEP_END when the
// loop is to end at once (the rest of the tick is then not run).
enum FlowStepResult { FLOW_STEP_GO_ON = 0, FLOW_STEP_END = 1 };
using FlowStep = FlowStepResult (*)(GameObject* game);

enum FlowTickResult {
  FLOW_TICK_QUIT = -1, // the program is quitting: the loop ends where it stands
  FLOW_TICK_NONE = 0,  // no tick was due: the messages were looked at, nothing stepped
  FLOW_TICK_RAN = 1,   // a tick ran whole
  FLOW_TICK_ENDED = 2, // the step ended the loop
};
// Pumps the messages until none waits (the sound engine's loads while they
// are idle), and for as long as the device is lost; when a tick is due on the
// grid: updates the engine, runs the step, drains the tick's events, runs the
// sound director and calls the observer.  With no tick due it leaves the core
// free for a few milliseconds.
FlowTickResult flow_tick(GameObject* game, FlowTickClock* clock, FlowStep step);
