// The practice nets.
#pragma once

#include <cstdint>

// 1 while the nets run; the sound interface, the ball update and the next-ball
// reset take their nets variants while it is set.
extern int32_t practice_nets;

// The nets are not built yet: a nets session set up in g is refused with a
// front-end message and play_game plays nothing (true).  False for a match.
bool refuse_practice_nets();
