// What posing, predictions and path blending read of the simulation's records.
#include "app/game_object.h"
#include "engine/engine.h"
#include "engine/world_links.h"
#include "sim/ball.h"

int pose_ball_in_hand() { return (theGAME()->ball.state & 0xF) == BALL_HELD ? 1 : 0; }
int fielding_by_hand() { return theGAME()->fielding.manual != 0 ? 1 : 0; }
int fielding_boundary_reached() { return theGAME()->fielding.boundary_reached != 0 ? 1 : 0; }
int pose_outside_boundary(const D3DXVECTOR4* const point) {
  return ball_boundary_test(&theGAME()->ball, point);
}
