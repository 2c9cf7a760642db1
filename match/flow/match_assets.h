// The match assets of the whole run: the engine, the in-match menus, the HUD
// and the shared models, made once at start-up and released at shutdown.
#pragma once

struct GameObject;

// Grounds and match assets, start-up and shutdown: the engine, the in-match
// menus, the HUD and the shared models; 0.
int LoadGameAssets(GameObject* game);
// Releases what LoadGameAssets made and closes the engine (and with it the pads).
void UnloadGameAssets(GameObject* game);
