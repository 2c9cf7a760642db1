// The practice nets.
#pragma once

#include <cstdint>

// 1 while the nets run; the sound interface, the ball update and the next-ball
// reset take their nets variants while it is set.
extern int32_t practice_nets;
