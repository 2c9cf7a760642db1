// Words of the simulation's records that posing, predictions and path
// blending read.  Engine-private.
#pragma once

#include "platform/d3dx8_math.h"

int pose_ball_in_hand();         // the ball record's state word says the ball is held in a hand
int fielding_by_hand();          // the fielding side fields by hand
int fielding_boundary_reached(); // the ball in play (or its prediction) reached the boundary
// Whether a world point lies outside the ball record's boundary polygon.
int pose_outside_boundary(const D3DXVECTOR4* point);
// The bat's tip point of batsman object 3 or 4 from the batting record: 1, or
// 0 when there is none.
int pose_bat_tip(int object, D3DXVECTOR4* out);
