// The pads of the batting and the bowling side in the game object.
#pragma once

#include <cstdint>

// The match's words in the camera and view state of the game object: the
// pads of the two sides, copied from batting_controller and
// bowling_controller before every shown ball.
struct SideControllers {
  int32_t batting_controller; // pad 0 or 1, -1 = computer
  int32_t bowling_controller;
};
