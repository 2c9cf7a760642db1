// Face of the 3D engine, animation and cameras.
#pragma once

#include "app/global.h"

#include <cstdint>

// Front-end player viewer: a 3D batsman drawn into a viewport of a page.
int load_player_viewer(GameObject* game, PlayerViewerState* viewer);   // 1
int unload_player_viewer(GameObject* game, PlayerViewerState* viewer); // 1
int set_player_viewer_rect(int left, int top, int right, int bottom);  // 0
int draw_player_viewer(GameObject* game, PlayerViewerState* viewer);   // -1 when not loaded, else 1
