// Face of the 3D engine, animation and cameras.
#pragma once

#include <cstdint>

struct GameObject;

// Grounds and match assets, start-up and shutdown: the engine, the in-match
// menus, the HUD and the shared models; 0.
int LoadGameAssets(GameObject* game);
// Releases what LoadGameAssets made and closes the engine (and with it the pads).
void UnloadGameAssets(GameObject* game);
// The model of player object 3, 4, 5, 6-14, 15, 24 or 25: 0, or -1 for any other object.
int LoadPlayerModels(GameObject* game, int object);
// Cursors, rope, bracket and arrow with marking set 0..2: 0, or -1 for another index.
int LoadMiscModels(GameObject* game, int marking);

// Front-end player viewer: a 3D batsman drawn into a viewport of a page.
// engine: the engine region of the game object; viewerState: the three-word
// viewer state record (loaded flag, unused word, camera layout).
int load_player_viewer(void* engine, int32_t* viewerState);
int unload_player_viewer(void* engine, int32_t* viewerState);
int set_player_viewer_rect(int left, int top, int right, int bottom);
int draw_player_viewer(void* engine, int32_t* viewerState);
