// The grounds' stadiums: for each of the twenty-two its bowl (the field to
// the boards, the stands, roofs, pavilion, sight screens, scoreboard, big
// screen and floodlight towers), the boards and trees drawn blended, the
// ball's collision geometry built from the same shapes, the texture set,
// the horizon by day and night and the floodlights' lamps.
#pragma once

#include "engine/grounds.h"
#include "tools/mkdata/mkdata.h"

#include <string>

namespace mkdata {

// Writes every file of the ground's folder under models\stadiums\; 0, or -1.
int write_stadium(const Context& ctx, const GroundInfo& ground);
// The horizon's mesh: a band all round far out, clear above its land.
std::string horizon_mesh();
// By night: the band on the lower half of its picture under a dome to the
// zenith on the upper half, the night sky in place of the sky dome.
std::string night_horizon_mesh();

} // namespace mkdata
