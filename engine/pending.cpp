// Engine functions whose work is not built yet: empty bodies returning their
// neutral value.
#include "engine/engine.h"

#include "app/global.h"

int load_player_viewer(GameObject*, PlayerViewerState*) { return 1; }
int unload_player_viewer(GameObject*, PlayerViewerState*) { return 1; }
int set_player_viewer_rect(int, int, int, int) { return 0; }
int draw_player_viewer(GameObject*, PlayerViewerState*) { return -1; }
int BuildPlayerFace(int, int, int, int, int) { return 0; }
int LoadThirdUmpireBoard(GameObject*, int) { return 0; }
void UnloadThirdUmpireBoard(GameObject*) {}
int LoadStumpModels(GameObject*) { return 0; }
int LoadSkyTextures(GameObject*, int) { return 0; }
int load_horizon_model(int) { return 0; }
int LoadMiscModels(GameObject*, int) { return 0; }
void UnloadMiscModels(GameObject*) {}
int engine_resize(int, int, int) { return 0; }
int engine_update() { return 0; }
int LoadGameAssets(GameObject*) { return 0; }
void UnloadGameAssets(GameObject*) {}
int LoadPlayerModels(GameObject*, int) { return 0; }
