// A cleanly timed hit launched with the game's own ball physics, outside any
// delivery, for tests of how far and fast the data set's strokes carry.
#pragma once

#include "app/game_object.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"
#include <cstring>

namespace test_support {

// The ball leaving `at` (physics units) along the aim, on the outfield of
// `file` in `condition`; nothing else of a match takes part.
inline BallState launch_clean_hit(const ShotAim& aim, const D3DXVECTOR4& at, const int file,
                                  const int condition) {
  GameObject& game = *theGAME();
  std::memset(&game.fielding, 0, sizeof game.fielding);
  std::memset(&game.sound, 0, sizeof game.sound);
  game.cheats = CheatToggles{};
  delivery_phase = DELIVERY_PHASE_NONE; // a hit ball, no delivery under way: the batsmen take no part
  BallState ball{};
  BallLaunch l{};
  l.spin_axis = D3DXVECTOR4(0, 0, 1, 1);
  D3DXMatrixIdentity(&l.orient);
  l.model = BALL_OBJECT;
  D3DXVECTOR4 v;
  const float direction = aim.Direction / 4096.0f * 360.0f * 3.14f / 180.0f;
  const float elevation = (aim.Frame - 2048.0f) / 2048.0f * -90.0f * 3.14f / 180.0f;
  shot_velocity(&v, direction, elevation, aim.Power);
  const D3DXVECTOR4 no_accel(0, 0, 0, 1);
  ball_launch(&ball, &at, &v, &no_accel, l);
  ball.pitched = 1;
  ball_set_surfaces(&ball, file, condition);
  return ball;
}

} // namespace test_support
