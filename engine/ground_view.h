// One frame of a ground outside a match, for the look tool, the rendering
// tests and the benchmarks: the ground's world loaded through the engine's
// loaders, the render camera at a named view, and the world drawn back to
// front (sky, horizon, stadium, pitch, stumps, then whatever players are
// loaded).
#pragma once

struct GameObject;

// Views of the tool: "bowler" (behind the bowler's end, the default),
// "batsman", "side", "high".  Null or an unknown name gives the default; 0,
// or -1 for an unknown name.
int ground_view_set(GameObject* game, const char* view);
// The world of a ground code (0..21) with a pitch and a sky index, and the
// shadows of the shadow option (the projected shadows' render target made
// when it is 2); at night (g.sky) the night horizon, and the floodlights on
// in place of the sky.  0, or -1 when the stadium did not load.
int ground_view_load(GameObject* game, int ground, int sky);
// Clears, draws the world and ends the scene; the picture stays in the back buffer.
void ground_view_draw(GameObject* game);
