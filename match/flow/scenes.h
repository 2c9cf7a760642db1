// Match scene scripts: the walk-out, the third umpire, a dismissal or an
// appeal, a batsman's fifty or hundred and the walk-off.  Each scene is a step
// counter advanced once per 40 ms tick by the match loop; the actions of a
// step happen on the tick the counter reaches it, and a scene returns 1 on the
// call that ends it (its counter is then 0 again).  Main thread only.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;

// The next call of any scene restarts that scene at its first step.
void cutscene_begin();
// 1 while a scene's decision camera or dismissal replay is on the screen.
int cutscene_state();

// Worlds that never draw (the tools' headless matches) set this: every scene
// then ends on its first call without touching anything, so a delivery's
// aftermath costs no ticks and draws nothing from the random generator.
extern int32_t scenes_headless;

// The scenes themselves (the match loop's phases 4, 6, 8/9, 3 and 1) are
// declared with the loop in match_loop.h.

// Starts the object walking from start (null: where it stands, with the
// start-walking motion) towards target, then seven more walk loops.
void cutscene_walk_off_player(int object, const D3DXVECTOR4* start, const D3DXVECTOR4* target);

// ---- Pieces the scenes are made of, for the tools and tests.

// The skip button this tick (either pad): went down, and is down.
struct SceneInput {
  int pressed;
  int held;
};
SceneInput scene_skip_input(GameObject* game);

// One tick of each scene with the skip button given.
int cutscene_third_umpire_step(GameObject* game, SceneInput input);
int cutscene_dismissal_step(GameObject* game, SceneInput input);
int cutscene_innings_start_step(GameObject* game, float tick_rate, SceneInput input);
int cutscene_walk_off_step(GameObject* game, SceneInput input);
int cutscene_milestone_step(GameObject* game, int phase, SceneInput input);

enum SceneId { SCENE_THIRD_UMPIRE, SCENE_DISMISSAL, SCENE_INNINGS_START, SCENE_WALK_OFF, SCENE_MILESTONE };
// The step the scene will perform on its next call (0 when idle).
int cutscene_step(int scene);

// Last steps: the call that performs them ends the scene.
inline constexpr int THIRD_UMPIRE_END = 160;
inline constexpr int DISMISSAL_REPLAY = 143;
inline constexpr int DISMISSAL_END = 939;
inline constexpr int INNINGS_START_END = 1115;
inline constexpr int WALK_OFF_END = 375;
inline constexpr int MILESTONE_END = 163;

// The pavilion frame: the turn (radians, wrapped to [-pi, pi]) that puts the
// pavilion point on the local z axis at the side of q_z (-700 for the
// walk-out, +700 for a dismissal), and a local ground point turned by it.
float pavilion_angle(const D3DXVECTOR4& pavilion, float q_z);
D3DXVECTOR4 pavilion_turn(float x, float z, float angle);

// One camera event of a scene's replay (frames of the recording).
struct SceneReplayEvent {
  float start, end, speed;
  int32_t hold;
  D3DXVECTOR4 camera;  // camera point of a fixed shot, offset of a follow shot
  D3DXVECTOR4 look_at; // fixed shots
  float lens;
  int32_t object; // followed or watched object
  int32_t follow; // 0 fixed shot, 1 follows the object
};
// Requests a scripted replay of the events in order; nothing for count 0.
void request_scene_replay(GameObject* game, const SceneReplayEvent* events, int count);

// What a dismissal's replay is built from.
struct DismissalReplayFacts {
  int kind;         // dismissal_scene_kind
  int hit_frame;    // replay frame of the hit
  int wicket_ticks; // ticks from the hit to the broken wicket
  int catch_ticks;  // ticks from the hit to the catch
  D3DXVECTOR4 catch_point;
  int catcher;    // the catcher's object
  int variant;    // the random camera choice (0..4 bowled, 0..2 run out and stumped)
  int far_stumps; // the ball's far-end stumps event was set (run out and stumped)
};
// The events the dismissal asks for by kind (at most two); their count.
int dismissal_replay_events(const DismissalReplayFacts& facts, SceneReplayEvent out[2]);
// The third umpire's replay of a run out broken at frame `tick` (three events).
int third_umpire_replay_events(int tick, int variant, int far_stumps, SceneReplayEvent out[3]);
