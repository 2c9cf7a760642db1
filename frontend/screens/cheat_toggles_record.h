// Region 24 of the game object: the cheat toggles, set from the front end's
// cheat screen and read by the simulation.  Zero at start-up (every toggle
// off); not saved.
#pragma once

#include <cstdint>

struct CheatToggles {
  int32_t super_batsman; // a human striker's bat grows during his shot and hits harder
  int32_t bouncy_ball;   // outfield bounces keep the full normal speed
  int32_t big_bat;       // a human striker's bat is drawn and tested larger
  int32_t fat_fielders;
  int32_t butter_fingers;
};
