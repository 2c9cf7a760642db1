// Engine functions whose work is not built yet: empty bodies returning their
// neutral value.
#include "engine/engine.h"
#include "engine/lights.h"
#include "engine/render_camera.h"
#include "engine/render_parts.h"
#include "engine/world_links.h"

#include "app/global.h"

// Camera director and replay history.
int camera_followed_object() { return -1; }
int camera_rides_on(int) { return 0; }
void replay_record(CObject*) {}
void SelectPlayCamera(GameObject*) {}
int UpdateCamera(GameObject*) { return -1; }
void CameraAddFixedShot(GameObject*, const D3DXVECTOR4*, const D3DXVECTOR4*, float, int) {}
int UpdateMatchIntro(GameObject*) { return 1; }
void mirror_stadium(GameObject*) {}
