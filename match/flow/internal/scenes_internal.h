// What the scene scripts share between their files: the step counters, the
// start flag and the small placing helpers every script uses.
#pragma once

#include "match/flow/scenes.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;

namespace scenes {

// Module state, one instance: the counters by SceneId.  The start request
// taken by the next scene call (FLOW_REQUEST_SCENE_RESTART) and the
// replay-shown word are the flow record's (game->flow).
extern int step[5];

// Degrees per radian as the scripts turn headings and pavilion angles.
inline constexpr float DEG = 57.295784f;
// 180 / 3.14: the walk-in and celebration yaws of the dismissal were set up
// with this rounded factor; using the exact one turns those walkers a little.
inline constexpr float DEG_ROUNDED = 57.32484f;

// Step 1 of every scene: a pending begin restarts this scene's counter.
void take_begin(SceneId scene);
// Ends a scene: its counter back to 0; returns 1 for the caller to return.
int finish(SceneId scene);
// A headless world: the scene ends at once and leaves everything alone.
bool headless_end(SceneId scene);

inline D3DXVECTOR4 at(float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); }
// Where an object stands, on the ground.
D3DXVECTOR4 standing(int object);
// Starts a motion (flags 4, or 132 mirrored) at a point; frame >= 0 sets the start frame.
void play(int object, int motion, uint32_t flags, const D3DXVECTOR4& point, float yaw, int frame = -1);
void play_in_place(int object, int motion, uint32_t flags, float yaw, int frame = -1);
void queue(int object, int motion, uint32_t flags, int count);
// A fielder's (6..15) placement heading in degrees.
float placement_yaw(GameObject* game, int object);

} // namespace scenes
