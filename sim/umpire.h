// The umpires' queries and capture loading beside the calls in sim.h and
// sim_internal.h.
#pragma once

struct GameObject;

// The first predicted path point (at most 80) that passes within reach of the
// bowler's-end umpire, or -1; choice: 0 duck, 1 sidestep mirrored, 2 sidestep.
int BallPathNearUmpire(int* choice);
// The umpire captures (650..666) and the stumps captures (700..714) into their motion slots.
void LoadUmpireCaptures(GameObject* game);
void LoadStumpCaptures(GameObject* game);
