// One frame of a ground outside a match.
#include "engine/ground_view.h"

#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "engine/render_states.h"

#include <cstring>

namespace {

struct View {
  const char* name;
  float x, y, z;    // world position
  float ax, ay, az; // radians
};
const View kViews[] = {
    {"bowler", 0.0f, 40.0f, -260.0f, 0.12f, 0.0f, 0.0f},
    {"batsman", 0.0f, 35.0f, 250.0f, 0.10f, 3.1415f, 0.0f},
    {"side", 420.0f, 70.0f, 0.0f, 0.14f, -1.5708f, 0.0f},
    {"high", 0.0f, 520.0f, -700.0f, 0.55f, 0.0f, 0.0f},
};

constexpr int kDrawOrder[] = {INDEX_SKY,
                              INDEX_HORIZON,
                              INDEX_STADIUM,
                              INDEX_PITCH,
                              INDEX_VIDEO_SCREEN,
                              INDEX_FLOODLIGHTS,
                              INDEX_ROPE,
                              INDEX_STUMPS_NEAR,
                              INDEX_STUMPS_FAR,
                              INDEX_BATSMAN_1,
                              INDEX_BATSMAN_2,
                              INDEX_BOWLER,
                              6,
                              7,
                              8,
                              9,
                              10,
                              11,
                              12,
                              13,
                              14,
                              INDEX_KEEPER,
                              INDEX_UMPIRE_1,
                              INDEX_UMPIRE_2};

} // namespace

int ground_view_set(GameObject* const game, const char* const view) {
  const View* chosen = &kViews[0];
  int result = 0;
  if (view != nullptr) {
    result = -1;
    for (const View& v : kViews)
      if (std::strcmp(v.name, view) == 0) {
        chosen = &v;
        result = 0;
      }
  }
  if (CEngineCamera* const camera = game->engine.camera) {
    camera->SetPosition(chosen->x, chosen->y, chosen->z);
    camera->SetAngles(chosen->ax, chosen->ay, chosen->az);
  }
  return result;
}

int ground_view_load(GameObject* const game, const int ground, const int sky) {
  GroundLoaderState loader = {ground, 2, 0};
  load_stadium_models(game, &loader, ground);
  load_pitch_model(game, &loader, 2);
  LoadSkyTextures(game, sky);
  return loader.done ? 0 : -1;
}

void ground_view_draw(GameObject* const game) {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device == nullptr) return;
  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  engine_default_states();
  if (CEngineCamera* const camera = game->engine.camera) camera->Update();
  for (const int object : kDrawOrder) {
    CObject* const record = cobject_raw(object);
    if (record != nullptr && record->model != nullptr && record->model->mmode != 0)
      engine_draw_object(game, object);
  }
  device->EndScene();
}
