// The engine record's life (engine_init, engine_close), the thin index-based
// operations over its tables, the pad wrappers and the match's message pump.
#include "engine/engine.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "app/services.h"
#include "app/trace.h"
#include "engine/internal/render_parts.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "platform/win32.h"

#include <new>

namespace {

// Texture slots of the render targets that engine_close releases; nothing in this file creates
// them.
constexpr int kVideoScreenTarget = 2950;
constexpr int kShadowTarget = 2999;

// Set by engine_init from the device's capabilities; read by the render
// states and the vertex shaders.
int s_hardwareTnL = 0;
int s_hardwareShaders = 0;

// Every table comes from mem_calloc, so all its slots start zero-filled: null pointers and zero
// counts. A null result is treated by the callers as a table of no entries.
template <typename T> T* table(const int count) {
  return static_cast<T*>(mem_calloc(static_cast<size_t>(count), sizeof(T)));
}

// Both flags are reset to 0 before the probe, so a missing device or a failed GetDeviceCaps leaves
// them both 0.
void read_device_caps() {
  s_hardwareTnL = 0;
  s_hardwareShaders = 0;
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  D3DCAPS8 caps = {};
  if (device != nullptr && SUCCEEDED(device->GetDeviceCaps(&caps)) &&
      (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT)) {
    s_hardwareTnL = 1;
    // Shader support is only counted when hardware T&L is present. Vertex shader version 1.0 gives
    // 0, and 1.1 or above gives 1.
    s_hardwareShaders = caps.VertexShaderVersion >= D3DVS_VERSION(1, 1) ? 1 : 0;
  }
  trace("engine_init(): hardware vertex shader support - %d", s_hardwareShaders);
  trace("engine_init(): hardware T&L support - %d", s_hardwareTnL);
}

// Frees the items and then the block, and nulls the pointer, so a second call on the same object
// returns at once. engine_close uses it, and so does engine_bind_object before it rebinds an
// object.
void free_controller(CObject* const object) {
  if (object->ac == nullptr) return;
  ac_free_items(object->ac);
  mem_free(object->ac);
  object->ac = nullptr;
}

// A null game gives a null holder, which the pad_* calls below receive as it is.
PadHolder* pads(GameObject* const game) { return game != nullptr ? game->engine.pads : nullptr; }

} // namespace

// Holds the value from the last read_device_caps and stays 0 until engine_init has run.
int engine_hardware_shaders() { return s_hardwareShaders; }

// Always returns 0. A table that fails to allocate leaves its count at 0 rather than failing the
// start-up.
int engine_init(GameObject* const game) {
  Engine& engine = game->engine;
  engine.pads = table<PadHolder>(1);
  if (engine.pads != nullptr) pad_init(engine.pads);
  engine.preset_lights = table<PresetLights>(1);
  engine.camera = new (std::nothrow) CEngineCamera();
  if (engine.camera != nullptr) engine.camera->Create();
  engine_set_multisample(0);
  create_shadow_quad();

  engine.cobject = table<CObject>(ENGINE_OBJECT_COUNT);
  // Each count is tied to its pointer, so loops bounded by the count never index a null table.
  engine.object_count = engine.cobject != nullptr ? ENGINE_OBJECT_COUNT : 0;
  engine.models = table<cmodel>(ENGINE_MODEL_COUNT);
  engine.model_count = engine.models != nullptr ? ENGINE_MODEL_COUNT : 0;
  engine.motions = table<CMotion>(ENGINE_MOTION_COUNT);
  engine.motion_count = engine.motions != nullptr ? ENGINE_MOTION_COUNT : 0;
  engine.mbcfg = table<MBCFG>(MBCFG_TABLE_SIZE);
  if (engine.mbcfg != nullptr) LoadMBCFG(engine.mbcfg);
  // Every model slot shares the one light rig, so a change to engine.lights reaches all models.
  for (int i = 0; i < engine.model_count; ++i) engine.models[i].lights = &engine.lights;
  engine.redraw_pass = 0;
  engine.force_anim_advance = 0;
  path_blend_clear_all();

  lights_default(&engine.lights);
  read_device_caps();
  // Must follow read_device_caps, because it is given the shader flag that the probe sets.
  engine_create_vertex_shaders(s_hardwareShaders);
  if (IDirect3DDevice8* const device = *Global::GetDevicePtr())
    for (DWORD light = 0; light < 3; ++light) device->LightEnable(light, TRUE);
  engine_states_changed();
  engine_timer_create();
  return 0;
}

// Releases in dependency order: each object's controller and replay before the object table, each
// motion before the motion table, and each model's arrays after UnloadModel but before the model
// table. Counts are zeroed with the pointers, so a later loop over them does nothing.
void engine_close(GameObject* const game) {
  Engine& engine = game->engine;
  engine_release_vertex_shader_code();
  for (int i = 0; i < engine.object_count; ++i) {
    free_controller(&engine.cobject[i]);
    cobject_free_replay(&engine.cobject[i]);
  }
  // Walks motion_count entries, so it must run before the count is zeroed two lines on.
  engine_free_all_motions(game);
  mem_free(engine.motions);
  engine.motions = nullptr;
  engine.motion_count = 0;
  texture_release_all();
  texture_release_render_target(kVideoScreenTarget);
  texture_release_render_target(kShadowTarget);
  release_shadow_quad();
  for (int i = 0; i < engine.model_count; ++i) {
    cmodel& model = engine.models[i];
    UnloadModel(&model);
    mem_free(model.levels);
    mem_free(model.shadow_level);
    mem_free(model.joint_points);
  }
  if (engine.pads != nullptr) pad_close(engine.pads);
  mem_free(engine.pads);
  engine.pads = nullptr;
  mem_free(engine.preset_lights);
  engine.preset_lights = nullptr;
  // The camera came from new (std::nothrow), so it goes with delete; deleting null does nothing.
  delete engine.camera;
  engine.camera = nullptr;
  mem_free(engine.cobject);
  engine.cobject = nullptr;
  engine.object_count = 0;
  mem_free(engine.models);
  engine.models = nullptr;
  engine.model_count = 0;
  mem_free(engine.mbcfg);
  engine.mbcfg = nullptr;
  engine_timer_destroy();
}

int engine_update(GameObject* const game) {
  // Pads are polled before the timer delta is taken. This happens once per call, and the call
  // always returns 0.
  if (PadHolder* const holder = pads(game)) pad_update(holder);
  engine_timer_delta();
  return 0;
}

int engine_message_pump(GameObject*) {
  MSG msg = {};
  bool taken;
  // When active, the pump polls without blocking. When inactive, GetMessageA blocks until a
  // message arrives. It also fills msg for WM_QUIT, so the check below catches the quit in both
  // branches.
  if (IsAppActive()) {
    taken = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
  } else {
    GetMessageA(&msg, nullptr, 0, 0); // an inactive game sleeps here
    taken = true;
  }
  if (taken && msg.message == WM_QUIT) {
    // Left queued, so every later pump and the front-end loop see it too: the
    // match ends, the front-end loop ends, and WinMain shuts down.
    PostQuitMessage(static_cast<int>(msg.wParam));
    return ENGINE_PUMP_QUIT;
  }
  // One message is dispatched per call. Device checks only happen on a call that took no message.
  if (taken) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return ENGINE_PUMP_MESSAGE;
  }
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  // With no device the level counts as D3D_OK, so the call reports idle.
  const HRESULT level = device != nullptr ? device->TestCooperativeLevel() : D3D_OK;
  if (level == D3DERR_DEVICELOST) {
    trace("Device lost\n");
    return ENGINE_PUMP_MESSAGE;
  }
  if (level == D3DERR_DEVICENOTRESET)
    return Resize3DEnvironment() != 0 ? ENGINE_PUMP_RESET_FAILED : ENGINE_PUMP_MESSAGE;
  return ENGINE_PUMP_IDLE;
}

int engine_load_texture_set(GameObject*, const int set_id, const int slot, const int first_slot,
                            const char* const name) {
  return texture_load(set_id, slot, first_slot, name);
}

int engine_set_camera(GameObject* const game, const float x, const float y, const float z, const float ax,
                      const float ay, const float az) {
  // Without a camera this does nothing and still returns 0.
  CEngineCamera* const camera = game->engine.camera;
  if (camera != nullptr) {
    camera->SetPosition(x, y, z);
    camera->SetAngles(ax, ay, az);
  }
  return 0;
}

int engine_bind_object(GameObject* const game, const int object, const int model_slot) {
  CObject* const record = cobject_raw(object);
  const Engine& engine = game->engine;
  // An unknown object or a model slot outside 0..model_count-1 gives -1. For example, slot 42 of a
  // 42-slot table is rejected.
  if (record == nullptr || model_slot < 0 || model_slot >= engine.model_count) return -1;
  // The controller goes with its items rather than leaking.
  free_controller(record);
  return cobject_init(record, &engine.models[model_slot]);
}

int engine_set_object_transform(GameObject*, const int object, const float x, const float y, const float z,
                                const float ax, const float ay, const float az) {
  CObject* const record = cobject_raw(object);
  return record != nullptr ? cobject_set_transform(record, x, y, z, ax, ay, az) : -1;
}

int engine_draw_object(GameObject* const game, const int object) {
  CObject* const record = cobject_raw(object);
  // A missing object or model returns 1, which differs from the -1 of the other operations.
  if (record == nullptr || record->model == nullptr) return 1;
  // An object the camera rides on is not drawn. A skinned one still has its root copied and
  // recorded, then returns 0.
  if (camera_rides_on(object)) {
    if (record->model->mmode & MMODE_SKINNED) cobject_copy_root_and_record(record);
    return 0;
  }
  return cobject_draw(record, &game->engine.lights, game->engine.camera);
}

// Counts only the motions whose motion_free returned 0.
int engine_free_all_motions(GameObject* const game) {
  Engine& engine = game->engine;
  int freed = 0;
  for (int i = 0; i < engine.motion_count; ++i)
    if (motion_free(&engine.motions[i]) == 0) ++freed;
  return freed;
}

int engine_pad_not_held(GameObject* const game, const int pad, const int button) {
  // A negative pad gives 1 before the holder is looked at.
  if (pad < 0) return 1;
  return pad_button_not_held(pads(game), pad, button);
}

int engine_pad_analog(GameObject* const game, const int pad, const int code) {
  return pad_get_analog(pads(game), pad, code);
}

int engine_pad_pressed(GameObject* const game, const int pad, const int button) {
  // PAD_EITHER is handed to engine_pad_pressed_any. Any other value is passed through as the pad
  // index.
  if (pad == PAD_EITHER) return engine_pad_pressed_any(game, button);
  return pad_button_pressed(pads(game), pad, button);
}

int engine_pad_pressed_any(GameObject* const game, const int button) {
  // Only pads 0 and 1 are tested; the result is 1 when either reports the button.
  return pad_button_pressed(pads(game), 0, button) || pad_button_pressed(pads(game), 1, button) ? 1 : 0;
}

int engine_pad_axis_rose(GameObject* const game, const int pad) {
  // For PAD_EITHER this is 1 when pad 0 or pad 1 reports an x increase.
  if (pad == PAD_EITHER)
    return pad_stick_x_increased(pads(game), 0) || pad_stick_x_increased(pads(game), 1) ? 1 : 0;
  return pad_stick_x_increased(pads(game), pad);
}

int engine_pad_axis_fell(GameObject* const game, const int pad) {
  if (pad == PAD_EITHER)
    return pad_stick_x_decreased(pads(game), 0) || pad_stick_x_decreased(pads(game), 1) ? 1 : 0;
  return pad_stick_x_decreased(pads(game), pad);
}
