// The pictures a stadium's materials draw with, from the ground's look: the
// crowd in the seats and on the grass banks, the boards, walls, roofs and
// pavilions, the scoreboard, the floodlight banks, the land beyond the
// stands and the horizon by day and by night.  Every picture tiles across
// its surfaces; none holds pure black, the loaders' colour key.
#pragma once

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/ground_looks.h"

namespace mkdata {

// World units one tile of the crowd pictures covers: across (16 seats) and up the rake (8 rows).
inline constexpr float CROWD_TILE_ACROSS = 120.0f;
inline constexpr float CROWD_TILE_UP = 88.0f;

Canvas field_grass(int code);                           // mown stripes along the pitch
Canvas crowd_picture(const GroundLook& look, int code); // rows of people in the seats
Canvas hill_picture(const GroundLook& look, int code);  // people sitting on a grass bank
Canvas boards_picture(int code);                        // advertising boards, clear between them
Canvas fascia_picture(const GroundLook& look);          // the fronts of the tiers, with signs
Canvas wall_picture(const GroundLook& look);            // the stands' concrete
Canvas roof_picture(const GroundLook& look);
Canvas apron_picture();                      // the walk between the boards and the stands
Canvas land_picture(const GroundLook& look); // what lies round the ground, seen from above
Canvas sight_screen_picture();
Canvas scoreboard_picture(const GroundLook& look);
Canvas frame_picture();                          // dark steel and cladding
Canvas steel_picture();                          // the floodlight towers' lattice
Canvas lamps_picture();                          // a floodlight bank by day
Canvas pavilion_picture(const GroundLook& look); // the pavilion's walls and windows
Canvas pavilion_roof_picture(const GroundLook& look);
Canvas glass_picture();                         // boxes and the media centre
Canvas foliage_picture(const GroundLook& look); // a tree, clear round its crown
// The country round the ground as it rises over the stands, once round
// (u 0 at the far end's bearing, growing with the bearing), clear above; by
// night under the night sky, the sky on the upper half and the land below.
Canvas horizon_picture(const GroundLook& look, bool night);

} // namespace mkdata
