// Engine functions whose work is not built yet: empty bodies returning their
// neutral value.
#include "engine/engine.h"
#include "engine/lights.h"
#include "engine/render_camera.h"
#include "engine/render_parts.h"
#include "engine/world_links.h"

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
int LoadPlayerModels(GameObject*, int) { return 0; }

// Render camera.
int CEngineCamera::Create() { return 0; }
int CEngineCamera::SetLens(float) { return 0; }
int CEngineCamera::SetPosition(float, float, float) { return 0; }
int CEngineCamera::SetAngles(float, float, float) { return 0; }
void CEngineCamera::Update() {}
int CEngineCamera::SphereVisible(float, float, float, float) const { return 1; }

// Light rig, textures, model slots, renderers, device reset, appearance,
// camera director and replay history.
void lights_default(LightRig*) {}
int texture_load(int, int, int, const char*) { return -1; }
void texture_release_all() {}
void texture_release_render_target(int) {}
int texture_set(int) { return 0; }
int UnloadModel(cmodel*) { return -1; }
int create_shadow_quad() { return 0; }
void release_shadow_quad() {}
int draw_shadow_quad(const D3DXMATRIX*) { return -1; }
int render_skinned_player(SkinnedLevel*, PlayerDrawBlock*, int) { return -1; }
int render_static_model(cmodel*, const D3DXMATRIX*) { return 0; }
int render_stadium(cmodel*, const D3DXMATRIX*) { return 0; }
int render_object_shadow(int, cmodel*, const D3DXVECTOR4*, const D3DXVECTOR4*, const D3DXMATRIX*) {
  return 0;
}
int render_player_shadow(int, cmodel*, PlayerDrawBlock*, const D3DXVECTOR4*) { return -1; }
int Resize3DEnvironment() { return 0; }
void SetDrawnPlayer(int) {}
int camera_followed_object() { return -1; }
int camera_rides_on(int) { return 0; }
void replay_record(CObject*) {}
void SelectPlayCamera(GameObject*) {}
int UpdateCamera(GameObject*) { return -1; }
void CameraAddFixedShot(GameObject*, const D3DXVECTOR4*, const D3DXVECTOR4*, float, int) {}
int UpdateMatchIntro(GameObject*) { return 1; }
void mirror_stadium(GameObject*) {}
