// Face of the 3D engine, animation and cameras.
#pragma once

#include <cstdint>

// Front-end player viewer: a 3D batsman drawn into a viewport of a page.
// engine: the engine region of the game object; viewerState: the three-word
// viewer state record (loaded flag, unused word, camera layout).
int load_player_viewer(void* engine, int32_t* viewerState);
int unload_player_viewer(void* engine, int32_t* viewerState);
int set_player_viewer_rect(int left, int top, int right, int bottom);
int draw_player_viewer(void* engine, int32_t* viewerState);
