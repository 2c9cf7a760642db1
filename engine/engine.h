// Face of the 3D engine, animation and cameras.
#pragma once

#include <cstdint>

struct GameObject;
struct PlayerViewerState;

// Grounds and match assets used by the match set-up.
int LoadThirdUmpireBoard(GameObject* game, int lamp_state); // lamp state 30 off, 31 red, 32 green; 0 or -1
void UnloadThirdUmpireBoard(GameObject* game);
int LoadStumpModels(GameObject* game);                // 0
int LoadSkyTextures(GameObject* game, int sky_index); // 0, or -1 for an index outside 0..16
int load_horizon_model(int night);                    // day or night horizon of the recorded ground
int LoadMiscModels(GameObject* game, int marking);    // cursors, rope, bracket and arrow; 0 or -1
void UnloadMiscModels(GameObject* game);
// Display mode of the match: stores the size and depth and resets the device; 0.
int engine_resize(int width, int height, int depth);
// One engine pass: both pads polled, a tick of the engine clock; 0.
int engine_update();
// Grounds and match assets, start-up and shutdown: the engine, the in-match
// menus, the HUD and the shared models; 0.
int LoadGameAssets(GameObject* game);
// Releases what LoadGameAssets made and closes the engine (and with it the pads).
void UnloadGameAssets(GameObject* game);
// The model of player object 3, 4, 5, 6-14, 15, 24 or 25: 0, or -1 for any other object.
int LoadPlayerModels(GameObject* game, int object);

// Front-end player viewer: a 3D batsman drawn into a viewport of a page.
int load_player_viewer(GameObject* game, PlayerViewerState* viewer);   // 1
int unload_player_viewer(GameObject* game, PlayerViewerState* viewer); // 1
int set_player_viewer_rect(int left, int top, int right, int bottom);  // 0
int draw_player_viewer(GameObject* game, PlayerViewerState* viewer);   // -1 when not loaded, else 1
// The viewer's face for a team: arguments 3, the team, 0, 0, 0 from the main menu.
int BuildPlayerFace(int slot, int team, int squad_index, int kind, int face);

// Texture format of later texture loads: 0 TEXTURE_COMPRESSED, 1 TEXTURE_16,
// 2 TEXTURE_32; another value keeps the mode.  The start-up mode is 1.
inline constexpr int TEXTURE_COMPRESSED = 0;
inline constexpr int TEXTURE_16 = 1;
inline constexpr int TEXTURE_32 = 2;
void texture_set_format_mode(int mode);
int texture_get_format_mode();
// Multisample samples (0 none, 2, 3 or 4) kept for the next device reset;
// another value keeps none.
void engine_set_multisample(int samples);
int engine_get_multisample();
