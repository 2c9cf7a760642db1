// The in-match loop's own words and the hooks a headless run uses; the loop's
// entry points are declared in match.h.
#pragma once

#include <cstdint>

struct GameObject;

// The ball phase: 0 camera sequence, 1 walk-off, 2 ball in play, 3 walk-out,
// 4 third umpire, 6 dismissal or appeal, 8 fifty, 9 hundred, 10 leave.
// Survives between deliveries.
extern int32_t match_phase;
// 1 while the ball is in play with no umpire's signal nor third-umpire picture pending.
extern int32_t ball_live_camera;

// The loop's clock in milliseconds (the C clock unless a tool or a test drives its own).
using MatchLoopClock = long (*)();
extern MatchLoopClock match_loop_clock;
// Called at the end of every tick (tools and tests watch the delivery through it).
using MatchTickObserver = void (*)(GameObject* game);
extern MatchTickObserver match_tick_observer;

// The 40 ms grid: 1 when a tick is due at now, moving next on (missed ticks are dropped).
int match_tick_due(long now, long* next);
// True when the ticks since the hit equal n + offset and n is at least 1.
int tick_is(int n, int offset);
int is_ball_held_latched(GameObject* game);
int is_edge_not_held(GameObject* game);
int update_ball_in_play(GameObject* game); // one tick of phase 2: the next phase
void update_ball_object(GameObject* game, int tick_ms);
void record_ball_result(GameObject* game);
void apply_stumps_hit(GameObject* game);
void reset_stumps_records(GameObject* game);
int leave_ball_in_play(GameObject* game, int next_phase);
// Poses and advances every animated object once (what drawing the frame does).
void pose_match_objects(GameObject* game);
