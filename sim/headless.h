// A delivery without a display: model slots that carry what the simulation
// reads (skeletons for the players' poses, hands and body points, the bats'
// and the stumps' parts) but no meshes, for the tools, tests and benchmarks
// that play deliveries headless.
#pragma once

struct GameObject;

// Skeleton-only players on objects 3..15, 24 and 25, the bats, the stumps,
// the ball and the cursor, bound to their objects; needs the engine's tables
// and the data set's skeleton pack.  0, or -1 when something could not be made.
int headless_match_models(GameObject* game);
// Frees what headless_match_models made (before the engine closes).
void headless_release_models(GameObject* game);
