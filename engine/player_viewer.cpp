// The front end's player viewer: the striker's object (3) as a full-detail
// batsman idling in his team's kit, drawn into a rectangle of a menu page on
// the viewer's own 40 ms animation clock, with the device's state saved and
// restored around it.
#include "engine/engine.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "engine/appearance.h"
#include "engine/internal/render_states.h"
#include "engine/model.h"
#include "engine/models.h"
#include "engine/render_camera.h"
#include "match/fe_settings.h"
#include "platform/crt.h"
#include "sim/capture_tables.h"
#include "sim/sim.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

int g_playerViewerTeam = 0;

namespace {

constexpr int kTickMs = 40;
constexpr float kFacing = 180.0f; // degrees: the batsman faces the camera

// The viewer's motions: body captures (type 256) with their bat captures (type 512) 100 on.
constexpr int kLeanEnd = movement_row(BM_LEAN_ON_BAT_END);
constexpr int kLeanLoop = movement_row(BM_LEAN_ON_BAT_LOOP);
constexpr int kLeanStart = movement_row(BM_LEAN_ON_BAT_START);
constexpr int kFidget = movement_row(BM_WAITING_FIDGET);
constexpr struct {
  int index;
  const char* stem;
} kMotions[] = {
    {kFidget, "waiting_fidget"},
    {kLeanStart, "lean_on_bat_start"},
    {kLeanLoop, "lean_on_bat_loop"},
    {kLeanEnd, "lean_on_bat_end"},
};

struct ViewerStatics {
  int left = 180, top = 180, right = 420, bottom = 400; // pixels of the 640 x 480 page
  int idle_mode = 0;                                    // 0 random idle, 1 the looping fidget
  bool clock_started = false;
  int last_tick = 0; // engine time of the last 40 ms tick, ms
  // Motion slots this viewer filled, so that unloading never frees captures
  // a match loaded before it (those slots would then stay empty).
  bool owns[4][2] = {};
};
ViewerStatics s_viewer;

bool engine_ready(const GameObject* const game) {
  return game != nullptr && game->engine.cobject != nullptr && game->engine.models != nullptr &&
         game->engine.motions != nullptr;
}

void load_motions() {
  for (int m = 0; m < static_cast<int>(std::size(kMotions)); ++m) {
    for (int part = 0; part < 2; ++part) {
      char name[96];
      std::snprintf(name, sizeof name, "captures\\batsman\\miling_about\\%s_%d.bin", kMotions[m].stem, part);
      const int slot = MOTION_BATSMAN_FIRST + kMotions[m].index + part * MOTION_BATSMAN_BAT_OFFSET;
      const uint32_t type = part == 0 ? MOTION_SKELETAL : MOTION_RIGID;
      if (motion_load(cmotion_raw(slot), type, name) >= 0) s_viewer.owns[m][part] = true;
    }
  }
}

void free_motions() {
  for (int m = 0; m < static_cast<int>(std::size(kMotions)); ++m)
    for (int part = 0; part < 2; ++part) {
      if (!s_viewer.owns[m][part]) continue;
      motion_free(cmotion_raw(MOTION_BATSMAN_FIRST + kMotions[m].index + part * MOTION_BATSMAN_BAT_OFFSET));
      s_viewer.owns[m][part] = false;
    }
}

void start_idle(const int mode) {
  const D3DXVECTOR4 origin(0, 0, 0, 1);
  if (mode == 1 || crt_rand() % 2 == 0) {
    batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, kFidget, ANIM_LOOP, &origin, kFacing);
    return;
  }
  batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, kLeanStart, ANIM_PLAY, &origin, kFacing);
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, kLeanLoop, ANIM_PLAY, nullptr);
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, kLeanEnd, ANIM_PLAY, nullptr);
}

// Kit and face set of the viewer's team: its own for teams 0 and 2, else team 5's.
int viewer_kit_team(const int team) { return team == 0 || team == 2 ? team : 5; }

void place_camera(CEngineCamera* const camera, const int layout) {
  struct Placement {
    float x, y, z, ax, ay, az;
  };
  static const Placement kRandomIdle = {0.0f, 20.5f, -30.0f, 0.4f, -0.1f, 0.0f};
  static const Placement kLayouts[3] = {
      {-2.0f, 18.5f, -5.0f, 0.4f, 0.3f, 0.0f},
      {0.0f, 20.5f, -15.0f, 0.4f, 0.0f, 0.0f},
      {0.0f, 16.5f, 10.0f, 0.4f, 3.14f, -0.3f},
  };
  const Placement* p = nullptr;
  if (s_viewer.idle_mode == 0) p = &kRandomIdle;
  if (s_viewer.idle_mode == 1 && layout >= 0 && layout < 3) p = &kLayouts[layout];
  if (p == nullptr || camera == nullptr) return;
  camera->SetPosition(p->x, p->y, p->z);
  camera->SetAngles(p->ax, p->ay, p->az);
}

// What the viewer changes on the device, put back after it has drawn.
struct SavedDevice {
  D3DVIEWPORT8 viewport = {};
  IDirect3DIndexBuffer8* indices = nullptr;
  UINT base_vertex = 0;
  IDirect3DVertexBuffer8* stream = nullptr;
  UINT stride = 0;
  DWORD shader = 0;
  DWORD states[5] = {};
  DWORD colour_op = 0, alpha_op = 0;
  D3DMATERIAL8 material = {};
};
constexpr D3DRENDERSTATETYPE kSavedStates[5] = {D3DRS_SOFTWAREVERTEXPROCESSING, D3DRS_ZENABLE,
                                                D3DRS_ALPHABLENDENABLE, D3DRS_CULLMODE, D3DRS_LIGHTING};

void save_states(IDirect3DDevice8* const device, SavedDevice* const saved) {
  device->GetIndices(&saved->indices, &saved->base_vertex);
  device->GetStreamSource(0, &saved->stream, &saved->stride);
  device->GetVertexShader(&saved->shader);
  for (int i = 0; i < 5; ++i) device->GetRenderState(kSavedStates[i], &saved->states[i]);
  device->GetTextureStageState(0, D3DTSS_ALPHAOP, &saved->alpha_op);
  device->GetTextureStageState(0, D3DTSS_COLOROP, &saved->colour_op);
  device->GetMaterial(&saved->material);
}

void restore_states(IDirect3DDevice8* const device, SavedDevice* const saved) {
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, saved->alpha_op);
  device->SetTextureStageState(0, D3DTSS_COLOROP, saved->colour_op);
  for (int i = 0; i < 5; ++i) device->SetRenderState(kSavedStates[i], saved->states[i]);
  device->SetVertexShader(saved->shader);
  device->SetIndices(saved->indices, saved->base_vertex);
  device->SetStreamSource(0, saved->stream, saved->stride);
  device->SetMaterial(&saved->material);
  device->SetViewport(&saved->viewport);
  // The Get calls above took a reference each.
  if (saved->indices != nullptr) saved->indices->Release();
  if (saved->stream != nullptr) saved->stream->Release();
  // The cache follows what the device now holds.
  engine_states_changed();
}

} // namespace

int load_player_viewer(GameObject* const game, PlayerViewerState* const viewer) {
  // The front end can run without the engine (tests of its pages): nothing to load then.
  if (!engine_ready(game) || viewer == nullptr) return 1;
  engine_free_player_model(game, INDEX_BATSMAN_1);
  const uint8_t detail = FE_SETTINGS.resdetail;
  FE_SETTINGS.resdetail = 0;
  LoadPlayerModels(game, INDEX_BATSMAN_1);
  FE_SETTINGS.resdetail = detail;
  engine_set_object_transform(game, INDEX_BATSMAN_1, 0, 0, 0, 0, 0, 0);
  load_motions();
  if (CEngineCamera* const camera = game->engine.camera) {
    camera->SetLens(640.0f);
    camera->SetPosition(0.0f, 16.5f, -28.0f);
    camera->SetAngles(0.4f, 0.0f, 0.0f);
  }
  viewer->loaded = 1;
  game->batsmen[0].mirror = 0;
  start_idle(0);
  const int kit = viewer_kit_team(g_playerViewerTeam);
  LoadBattingKitTexture(game, kit, KIT_UNIFORMS);
  BuildPlayerFace(INDEX_BATSMAN_1, kit, 0, 0, 0);
  LoadMiscModels(game, 1);
  return 1;
}

int unload_player_viewer(GameObject* const game, PlayerViewerState* const viewer) {
  if (engine_ready(game)) {
    // The batsman must not go on playing captures that are about to be freed.
    if (CObject* const object = cobject_raw(INDEX_BATSMAN_1); object != nullptr && object->ac != nullptr)
      ac_free_items(object->ac);
    if (CObject* const bat = cobject_raw(INDEX_BAT_1); bat != nullptr && bat->ac != nullptr)
      ac_free_items(bat->ac);
    free_motions();
    ReleaseKitTextures(game);
  }
  if (viewer != nullptr) viewer->loaded = 0;
  return 1;
}

int set_player_viewer_rect(const int left, const int top, const int right, const int bottom) {
  s_viewer.left = left;
  s_viewer.top = top;
  s_viewer.right = right;
  s_viewer.bottom = bottom;
  return 0;
}

int draw_player_viewer(GameObject* const game, PlayerViewerState* const viewer) {
  if (!s_viewer.clock_started) {
    s_viewer.clock_started = true;
    s_viewer.last_tick = engine_timer_elapsed();
  }
  if (viewer == nullptr || viewer->loaded == 0 || !engine_ready(game)) return -1;
  engine_timer_delta();
  const int now = engine_timer_elapsed();
  // A timer made again (the engine restarted) counts from 0: start the clock over.
  if (now < s_viewer.last_tick) s_viewer.last_tick = now;
  CObject* const batsman = cobject_raw(INDEX_BATSMAN_1);
  if (batsman->model != nullptr && batsman->model->levels != nullptr)
    batsman->model->level = &batsman->model->levels[0];
  if (now - s_viewer.last_tick >= kTickMs) {
    s_viewer.last_tick = now;
    if (batsman->ac != nullptr) {
      // The front end runs no match: a match state left above 12 by the last
      // match must not freeze the viewer.
      game->engine.force_anim_advance = 1;
      cobject_animate(batsman, cobject_raw(INDEX_BAT_1));
      game->engine.force_anim_advance = 0;
    }
  }

  IDirect3DDevice8* const device = Global::GetSafeDevice();
  if (device == nullptr) return 1;
  SavedDevice saved;
  device->GetViewport(&saved.viewport);
  // Inside the render target, so a page drawn at another size cannot ask for an invalid viewport.
  const int left = std::clamp(s_viewer.left, 0, static_cast<int>(saved.viewport.X + saved.viewport.Width));
  const int top = std::clamp(s_viewer.top, 0, static_cast<int>(saved.viewport.Y + saved.viewport.Height));
  const int right =
      std::clamp(s_viewer.right, left, static_cast<int>(saved.viewport.X + saved.viewport.Width));
  const int bottom =
      std::clamp(s_viewer.bottom, top, static_cast<int>(saved.viewport.Y + saved.viewport.Height));
  D3DVIEWPORT8 port = saved.viewport;
  port.X = static_cast<DWORD>(left);
  port.Y = static_cast<DWORD>(top);
  port.Width = static_cast<DWORD>(right - left);
  port.Height = static_cast<DWORD>(bottom - top);
  device->SetViewport(&port);

  place_camera(game->engine.camera, viewer->layout);
  game->engine.lights.light_mode = LIGHT_MODE_NO_SHADOWS;

  save_states(device, &saved);
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  engine_states_changed();
  static const float kWhite[4] = {1, 1, 1, 1};
  engine_set_material(kWhite, kWhite);
  engine_draw_object(game, INDEX_BATSMAN_1);
  engine_draw_object(game, INDEX_BAT_1);
  restore_states(device, &saved);
  return 1;
}

int player_viewer_set_face(const int, const int set, const int player, const int kind, const int face) {
  BuildPlayerFace(INDEX_BATSMAN_1, set, player, kind, face);
  return 1;
}

int player_viewer_set_idle(const int mode) {
  // Another mode is kept (the drawing then leaves the camera where it is) but starts nothing.
  s_viewer.idle_mode = mode;
  if ((mode == 0 || mode == 1) && engine_ready(theGAME())) start_idle(mode);
  return 0;
}
