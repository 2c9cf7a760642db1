// The pictures of the stadiums' big screens: each ground's own still picture
// and the moving frames of the stadium shade sets.
#pragma once

#include "tools/mkdata/canvas.h"

namespace mkdata {

// Tile `tile` of a ground's still screen picture (0 top right, 1 bottom right,
// 2 top left, 3 bottom left), in the ground's seat and roof colours.
Canvas ground_screen_tile(int code, int tile, Rgba seats, Rgba roof);

} // namespace mkdata
