// The match's 3D frame, its field markers and the extra views of the ground.
#include "match/flow/internal/match_frame.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "engine/render_models.h"
#include "engine/replay_history.h"
#include "engine/textures.h"
#include "ingame_ui/hud.h"
#include "match/fe_settings.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "platform/d3dx8.h"
#include "sim/fielding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

MatchFrameObserver match_frame_observer = nullptr;

namespace {

constexpr float kFanStep = 0.39269906f;    // pi / 8 between the fan's rim points
constexpr float kCircleStep = 0.34906584f; // 20 degrees between the circle's markers
constexpr uint32_t kFanCentre = 0xA8FFFFFF;
constexpr uint32_t kFanRim = 0x80FFFFFF;
constexpr uint32_t kBandColour = 0x40FF0000;
constexpr float kBandHalfWidth = 1.6f;
constexpr float kBandHeight = 0.5f;
constexpr float kBandHalfLength = 117.0f;

constexpr uint8_t kShadowsBlob = 1;
constexpr uint8_t kShadowsProjected = 2;
constexpr float kScreenLens = 512.0f;
constexpr float kOverheadLens = 2892.0f;

// The objects drawn back to front, with a bat for the batsmen.
constexpr int kSortedObjects[] = {INDEX_STUMPS_NEAR,
                                  INDEX_STUMPS_FAR,
                                  INDEX_BATSMAN_1,
                                  INDEX_BATSMAN_2,
                                  INDEX_BOWLER,
                                  INDEX_KEEPER,
                                  6,
                                  7,
                                  8,
                                  9,
                                  10,
                                  11,
                                  12,
                                  13,
                                  14,
                                  INDEX_UMPIRE_1,
                                  INDEX_UMPIRE_2};
constexpr int kSortedCount = sizeof kSortedObjects / sizeof kSortedObjects[0];

// The video screen's shots: offset from the subject on the ground (height
// absolute) and the camera's angles.
struct ScreenShot {
  float x, y, z;
  float ax, ay, az;
};
constexpr ScreenShot kScreenShots[3] = {
    {0.0f, 20.0f, -20.0f, 0.44f, 0.0f, 0.0f},
    {17.32f, 20.0f, 10.0f, 0.45f, -2.09f, 0.0f},
    {-17.32f, 20.0f, 10.0f, 0.46f, 2.09f, 0.0f},
};

// The sky and horizon drawn after the stadium's solid part (see
// draw_backdrop_and_stadium); off only to compare the two orders.
bool s_backdrop_behind = true;

IDirect3DVertexBuffer8* s_marker_vb = nullptr;
IDirect3DVertexBuffer8* s_band_vb = nullptr;

// The video screen's shot: when it last changed (engine clock, ms), whom it
// shows and from where.  For the whole run.
struct ScreenShotState {
  bool started = false;
  int changed_ms = 0;
  int subject = INDEX_BATSMAN_1;
  int variant = 0;
};
ScreenShotState s_shot;
// The screen picks its shots from a generator of its own: a shown match must
// draw the same numbers from the game's generator as a headless one, or a
// seed would play differently on screen.
uint32_t s_shot_random = 1;

int shot_random() {
  s_shot_random = s_shot_random * 214013u + 2531011u;
  return static_cast<int>((s_shot_random >> 16) & 0x7FFF);
}

void observe(const MatchFrameStep step, const int value) {
  if (match_frame_observer != nullptr) match_frame_observer(step, value);
}

IDirect3DDevice8* device() { return *Global::GetDevicePtr(); }

CEngineCamera* camera() { return theGAME()->engine.camera; }

bool has_model(const CObject* const object) {
  return object != nullptr && object->model != nullptr && object->model->mmode != 0;
}

CObject* bat_of(const int object) {
  if (object == INDEX_BATSMAN_1) return cobject_raw(INDEX_BAT_1);
  if (object == INDEX_BATSMAN_2) return cobject_raw(INDEX_BAT_2);
  return nullptr;
}

// Draws through the engine; record 0 keeps the draw out of the replay
// history (a replayed object).
void engine_draw(CObject* const object, const bool record) {
  Engine& engine = theGAME()->engine;
  const int32_t kept = engine.redraw_pass;
  if (!record) engine.redraw_pass = 1;
  cobject_draw(object, &engine.lights, engine.camera);
  engine.redraw_pass = kept;
}

// The pose lives in the skeleton of the level being drawn: a new level
// takes the pose the old one holds, so a change of detail never shows (or
// feeds the simulation) a stale pose.
void select_level(CObject* const object) {
  cmodel* const model = object->model;
  SkinnedLevel* const before = model->level;
  cobject_select_lod(object, camera());
  SkinnedLevel* const after = model->level;
  if (before == nullptr || after == nullptr || before == after) return;
  const Skeleton& from = before->skeleton;
  Skeleton& to = after->skeleton;
  to.root_copy = from.root_copy;
  to.pose_state = from.pose_state;
  to.root = from.root;
  std::memcpy(to.local, from.local, sizeof to.local);
}

void set_world(IDirect3DDevice8* const d, const float scale, const float x, const float y, const float z) {
  D3DXMATRIX world;
  std::memset(&world, 0, sizeof world);
  world.m[0][0] = world.m[1][1] = world.m[2][2] = scale;
  world.m[3][0] = x;
  world.m[3][1] = y;
  world.m[3][2] = z;
  world.m[3][3] = 1.0f;
  d->SetTransform(D3DTS_WORLD, &world);
}

// Colour straight from the vertices: no lighting, no texture.
void coloured_vertices(IDirect3DDevice8* const d, IDirect3DVertexBuffer8* const vb) {
  if (CEngineCamera* const cam = camera()) d->SetTransform(D3DTS_VIEW, &cam->m_mView);
  engine_set_lighting(false);
  texture_set(-1);
  engine_set_vertex_shader(ENGINE_SHADER_COLOURED);
  d->SetStreamSource(0, vb, sizeof(MarkerVertex));
}

int create_buffer(IDirect3DVertexBuffer8** const vb, const MarkerVertex* const vertices, const int count) {
  if (*vb != nullptr) return 0;
  IDirect3DDevice8* const d = device();
  const UINT bytes = static_cast<UINT>(count) * sizeof(MarkerVertex);
  if (d == nullptr ||
      FAILED(d->CreateVertexBuffer(bytes, 0, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, vb))) {
    *vb = nullptr;
    trace("CreateVertexBuffer for Field Markers has failed\n");
    return -1;
  }
  BYTE* data = nullptr;
  if (FAILED((*vb)->Lock(0, bytes, &data, 0)) || data == nullptr) {
    trace("Failed to lock Field Markers for writing!\n");
    (*vb)->Release();
    *vb = nullptr;
    return -2;
  }
  std::memcpy(data, vertices, bytes);
  (*vb)->Unlock();
  return 0;
}

// The third-umpire picture draws with the render camera of its own; the
// frame's camera comes back whole afterwards.
void draw_third_umpire_picture(const int state) {
  observe(FRAME_STEP_THIRD_UMPIRE_PIP, state);
  CEngineCamera* const cam = camera();
  if (cam == nullptr) {
    DrawThirdUmpirePip(state);
    return;
  }
  const CEngineCamera kept = *cam;
  DrawThirdUmpirePip(state);
  *cam = kept;
  cam->Update();
}

} // namespace

void field_marker_vertices(MarkerVertex out[FIELD_MARKER_VERTICES]) {
  // The centre vertex is (1, 0, 1), not the origin: the fan leans towards
  // +x +z as the markers have always been drawn.
  for (int i = 1; i <= FIELD_MARKER_VERTICES / 3; ++i) {
    MarkerVertex* const t = out + (i - 1) * 3;
    t[0] = {1.0f, 0.0f, 1.0f, kFanCentre};
    t[1] = {std::sin(static_cast<float>(i) * kFanStep), 0.0f, std::cos(static_cast<float>(i) * kFanStep),
            kFanRim};
    t[2] = {std::sin(static_cast<float>(i + 1) * kFanStep), 0.0f,
            std::cos(static_cast<float>(i + 1) * kFanStep), kFanRim};
  }
}

void pitch_band_vertices(MarkerVertex out[PITCH_BAND_VERTICES]) {
  out[0] = {-kBandHalfWidth, kBandHeight, -kBandHalfLength, kBandColour};
  out[1] = {-kBandHalfWidth, kBandHeight, kBandHalfLength, kBandColour};
  out[2] = {kBandHalfWidth, kBandHeight, -kBandHalfLength, kBandColour};
  out[3] = {kBandHalfWidth, kBandHeight, kBandHalfLength, kBandColour};
}

void thirty_yard_marker_point(const int marker, float* const x, float* const z) {
  *x = THIRTY_YARD_RADIUS * std::sin(static_cast<float>(marker) * kCircleStep);
  *z = THIRTY_YARD_RADIUS * std::cos(static_cast<float>(marker) * kCircleStep);
}

int create_field_markers() {
  MarkerVertex vertices[FIELD_MARKER_VERTICES];
  field_marker_vertices(vertices);
  return create_buffer(&s_marker_vb, vertices, FIELD_MARKER_VERTICES);
}

int create_pitch_band() {
  MarkerVertex vertices[PITCH_BAND_VERTICES];
  pitch_band_vertices(vertices);
  return create_buffer(&s_band_vb, vertices, PITCH_BAND_VERTICES);
}

void create_field_marker_buffers(GameObject*) {
  // Headless worlds have no device and draw nothing: no buffers either.
  if (device() == nullptr) return;
  create_field_markers();
  create_pitch_band();
}

void release_field_marker_buffers(GameObject*) {
  if (s_marker_vb != nullptr) s_marker_vb->Release();
  if (s_band_vb != nullptr) s_band_vb->Release();
  s_marker_vb = s_band_vb = nullptr;
}

int compare_distance(const void* const left, const void* const right) {
  const float x = *static_cast<const float*>(left);
  const float y = *static_cast<const float*>(right);
  return x < y ? -1 : x > y ? 1 : 0;
}

void identity_matrix(float matrix[16]) {
  for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void draw_skinned_object(const int object, const int advance, const int with_bat) {
  CObject* const record = cobject_raw(object);
  if (!has_model(record)) return;
  CObject* const bat = bat_of(object);
  select_level(record);
  // Players of one role share a model: each is posed from his own controller
  // just before he is drawn.
  if (record->ac != nullptr && record->ac->current != nullptr) cobject_animate_ex(record, bat, advance);
  engine_draw(record, true);
  if (bat != nullptr && with_bat != 0 && has_model(bat)) engine_draw(bat, true);
}

void draw_object_if_animated(const int object, const int advance, const int with_bat) {
  CObject* const record = cobject_raw(object);
  if (get_object_animate_flag(object) != 1 || !has_model(record)) return;
  observe(FRAME_STEP_OBJECT, object);
  if (record->model->mmode & MMODE_SKINNED)
    draw_skinned_object(object, advance, with_bat);
  else
    engine_draw(record, true);
}

void draw_sorted_players(GameObject* const game, const int replay) {
  struct Entry {
    float distance; // first: compare_distance reads it
    int object;
    int with_bat;
  };
  Entry entries[kSortedCount];
  const CEngineCamera* const cam = game->engine.camera;
  const float cx = cam != nullptr ? cam->m_vPosition.x : 0.0f;
  const float cz = cam != nullptr ? cam->m_vPosition.z : 0.0f;
  for (int i = 0; i < kSortedCount; ++i) {
    const int object = kSortedObjects[i];
    const CObject* const record = cobject_raw(object);
    const float dx = record != nullptr ? record->position.x - cx : 0.0f;
    const float dz = record != nullptr ? record->position.z - cz : 0.0f;
    entries[i] = {dx * dx + dz * dz, object, is_batsman_object(object)};
  }
  std::qsort(entries, kSortedCount, sizeof(Entry), compare_distance);
  for (int i = kSortedCount - 1; i >= 0; --i) {
    const Entry& e = entries[i];
    if (replay == 0) {
      draw_object_if_animated(e.object, 0, e.with_bat);
      continue;
    }
    CObject* const record = cobject_raw(e.object);
    if (!has_model(record)) continue;
    observe(FRAME_STEP_OBJECT, e.object);
    if (e.object != INDEX_STUMPS_NEAR && e.object != INDEX_STUMPS_FAR) cobject_select_lod(record, cam);
    replay_play(record);
    engine_draw(record, false);
  }
}

void draw_player_lod3(const int object) {
  CObject* const record = cobject_raw(object);
  if (!has_model(record) || !(record->model->mmode & MMODE_SKINNED)) return;
  set_lod_override(object, 3);
  draw_skinned_object(object, 0, 1);
  clear_lod_override(object);
}

void draw_field_marker(const float x, const float y, const float z, const float size) {
  IDirect3DDevice8* const d = device();
  CEngineCamera* const cam = camera();
  if (d == nullptr || s_marker_vb == nullptr || (cam != nullptr && !cam->SphereVisible(x, y, z, size)))
    return;
  set_world(d, size, x, y, z);
  coloured_vertices(d, s_marker_vb);
  engine_set_alphablend(false);
  d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, FIELD_MARKER_TRIANGLES);
  engine_set_zfunc(ZFunc::LESS_EQUAL);
  engine_set_lighting(true);
}

void draw_thirty_yard_circle() {
  for (int k = 0; k < THIRTY_YARD_MARKERS; ++k) {
    float x = 0.0f, z = 0.0f;
    thirty_yard_marker_point(k, &x, &z);
    observe(FRAME_STEP_CIRCLE_MARKER, k);
    draw_field_marker(x, 0.0f, z, THIRTY_YARD_MARKER_SIZE);
  }
}

int draw_pitch_band() {
  IDirect3DDevice8* const d = device();
  if (d == nullptr || s_band_vb == nullptr) return 1;
  set_world(d, 1.0f, 0.0f, 0.0f, 0.0f);
  coloured_vertices(d, s_band_vb);
  engine_set_alphablend(true);
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
  engine_set_alpha_op(AlphaOp::MODULATE); // without a texture: the vertex alpha
  d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
  engine_set_lighting(true);
  return 1;
}

namespace {

// Whether the frame will show any of the ground's video screen: its picture
// is worth drawing only then.  A screen whose faces kept no runs counts as
// in view.
bool video_screen_in_view(const CEngineCamera* const cam) {
  const CObject* const screen = cobject_raw(INDEX_VIDEO_SCREEN);
  if (get_object_animate_flag(INDEX_VIDEO_SCREEN) != 1 || !has_model(screen)) return false;
  const cmodel* const model = screen->model;
  if (model->part_list == nullptr) return false;
  const ModelPartList& list = *model->part_list;
  D3DXMATRIX scale;
  D3DXMatrixScaling(&scale, list.scale, list.scale, list.scale);
  const D3DXMATRIX world = scale * screen->world;
  for (int p = 0; p < list.count; ++p)
    if (list.parts[p].mesh != nullptr && part_seen(list.parts[p], world, cam->m_mView)) return true;
  return false;
}

} // namespace

void render_video_screen(GameObject* const game) {
  IDirect3DDevice8* const d = device();
  CEngineCamera* const cam = game->engine.camera;
  // Only a made render target takes the picture: slot 2950 otherwise holds
  // the screen's own texture set, which is no target to draw into.
  if (d == nullptr || cam == nullptr || !texture_is_render_target(TEXTURE_SLOT_VIDEO_SCREEN)) return;
  const int now = engine_timer_elapsed();
  if (!s_shot.started) {
    s_shot.started = true;
    s_shot.changed_ms = now;
  } else if (now - s_shot.changed_ms > VIDEO_SCREEN_SHOT_MS) {
    const int pick = shot_random() % 6;
    s_shot.subject = pick < 3 ? INDEX_BATSMAN_1 : INDEX_BOWLER;
    s_shot.variant = pick % 3;
    s_shot.changed_ms = now;
  }
  const int subject = get_object_animate_flag(s_shot.subject) == 1 ? s_shot.subject : INDEX_UMPIRE_1;
  const CObject* const target = cobject_raw(subject);
  // The shots change on time whether or not the screen is seen; the picture
  // is drawn in the frame that shows it.
  if (target == nullptr || !video_screen_in_view(cam)) return;
  observe(FRAME_STEP_VIDEO_PICTURE, subject);

  const CEngineCamera kept = *cam;
  const ScreenShot& shot = kScreenShots[s_shot.variant];
  cam->m_vForward = D3DXVECTOR4(0, 0, 1, 1);
  cam->m_vUp = D3DXVECTOR4(0, -1, 0, 1);
  cam->SetPosition(target->position.x + shot.x, shot.y, target->position.z + shot.z);
  cam->SetAngles(shot.ax, shot.ay, shot.az);
  cam->SetLens(kScreenLens);
  cam->Update();

  IDirect3DSurface8* colour = nullptr;
  IDirect3DSurface8* depth = nullptr;
  d->GetRenderTarget(&colour);
  d->GetDepthStencilSurface(&depth);
  if (texture_set_render_target(TEXTURE_SLOT_VIDEO_SCREEN) == 0) {
    set_lod_override(subject, 3);
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    d->BeginScene();
    Engine& engine = game->engine;
    const int32_t kept_pass = engine.redraw_pass;
    engine.redraw_pass = 1; // a second view: nothing advances, nothing is recorded
    draw_object_if_animated(INDEX_PITCH, 0, 1);
    // Projected shadows need their own target: the picture takes blobs.
    const uint8_t shadows = FE_SETTINGS.shadows;
    if (shadows == kShadowsProjected) {
      FE_SETTINGS.shadows = kShadowsBlob;
      shadow_quad_reset();
    }
    draw_object_if_animated(INDEX_BALL, 0, 1);
    for (int object = INDEX_BATSMAN_1; object <= INDEX_KEEPER; ++object)
      draw_object_if_animated(object, 0, 1);
    draw_object_if_animated(INDEX_UMPIRE_1, 0, 1);
    draw_object_if_animated(INDEX_UMPIRE_2, 0, 1);
    FE_SETTINGS.shadows = shadows;
    engine.redraw_pass = kept_pass;
    d->EndScene();
    clear_lod_override(subject);
  }
  d->SetRenderTarget(colour, depth);
  if (colour != nullptr) colour->Release();
  if (depth != nullptr) depth->Release();
  *cam = kept;
  cam->Update();
}

void render_overhead_view(const int x0, const int y0, const int x1, const int y1) {
  IDirect3DDevice8* const d = device();
  GameObject* const game = theGAME();
  CEngineCamera* const cam = game->engine.camera;
  if (d == nullptr || cam == nullptr || x1 - x0 < 2 || y1 - y0 < 1 || x0 < 0 || y0 < 0) return;
  const CEngineCamera kept = *cam;
  cam->m_vForward = D3DXVECTOR4(0, 0, 1, 1);
  cam->m_vUp = D3DXVECTOR4(0, -1, 0, 1);
  cam->SetPosition(0.0f, 114.0f, -500.0f);
  cam->SetAngles(0.24f, 0.0f, 0.0f);
  cam->SetLens(kOverheadLens);
  cam->Update();

  D3DVIEWPORT8 viewport = {};
  d->GetViewport(&viewport);
  D3DVIEWPORT8 inset = viewport;
  inset.X = static_cast<DWORD>(x0 + 1);
  inset.Y = static_cast<DWORD>(y0);
  inset.Width = static_cast<DWORD>(x1 - x0 - 1);
  inset.Height = static_cast<DWORD>(y1 - y0);
  d->SetViewport(&inset);
  engine_set_lighting(true);
  engine_set_zenable(true);
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);

  game->running.secondary_view = 1;
  const uint8_t shadows = FE_SETTINGS.shadows;
  FE_SETTINGS.shadows = 0;
  Engine& engine = game->engine;
  const int32_t kept_pass = engine.redraw_pass;
  engine.redraw_pass = 1;
  draw_object_if_animated(INDEX_PITCH, 0, 1);
  draw_object_if_animated(INDEX_STUMPS_NEAR, 0, 1);
  draw_object_if_animated(INDEX_STUMPS_FAR, 0, 1);
  for (const int object : {INDEX_BATSMAN_1, INDEX_BATSMAN_2, INDEX_KEEPER}) draw_player_lod3(object);
  engine.redraw_pass = kept_pass;
  FE_SETTINGS.shadows = shadows;
  game->running.secondary_view = 0;

  d->SetViewport(&viewport);
  *cam = kept;
  cam->Update();
}

void set_backdrop_behind_solids(const bool on) { s_backdrop_behind = on; }

void draw_backdrop_and_stadium() {
  const bool behind = s_backdrop_behind && get_object_animate_flag(INDEX_STADIUM) == 1 &&
                      has_model(cobject_raw(INDEX_STADIUM));
  if (behind) {
    // The states the horizon leaves for the stadium when drawn before it.
    engine_set_zfunc(ZFunc::LESS_EQUAL);
    engine_set_zwrite(true);
    engine_set_wrap_v(true);
    engine_set_alpha_op(AlphaOp::SELECT_ARG1);
    engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
    stadium_parts_drawn(StadiumParts::SOLID);
    draw_object_if_animated(INDEX_STADIUM, 0, 1);
    stadium_parts_drawn(StadiumParts::ALL);
    backdrop_behind_drawn(true);
  }
  engine_set_zfunc(ZFunc::ALWAYS);
  if (floodlights_on != 1) draw_object_if_animated(INDEX_SKY, 0, 1);
  engine_set_wrap_v(false);
  draw_object_if_animated(INDEX_HORIZON, 0, 1);
  engine_set_wrap_v(true);
  engine_set_zfunc(ZFunc::LESS_EQUAL);
  backdrop_behind_drawn(false);
  if (behind) stadium_parts_drawn(StadiumParts::SEE_THROUGH);
  draw_object_if_animated(INDEX_STADIUM, 0, 1);
  stadium_parts_drawn(StadiumParts::ALL);
}

namespace {

// A replayed object set from its recorded frames and drawn, whatever its draw flag.
void draw_replayed(const int object) {
  CObject* const record = cobject_raw(object);
  if (record == nullptr) return;
  replay_play(record);
  if (!has_model(record)) return;
  observe(FRAME_STEP_OBJECT, object);
  engine_draw(record, false);
}

// The LBW replay's second shot (frames 25 to 45) of a decision given out
// shows the line of the pitch.
bool lbw_band_shown(const GameObject* const game) {
  const ReplayControl& r = game->replay;
  if (r.event_count == 0 || game->umpire.lbw_decision == 0 || r.current_event != 1) return false;
  return r.events[1].start == 25.0f && r.events[1].end == 45.0f;
}

// Every shown frame starts with the ground: the sky and the stadium, the
// pitch, the rope, the lights and a limited-overs match's fielding circle.
void begin_ground_frame(GameObject* const game, IDirect3DDevice8* const d) {
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  d->BeginScene();
  engine_set_filter_mode(static_cast<FilterMode>(game->display.filter_mode)); // the setting keeps the number
  draw_backdrop_and_stadium();
  draw_object_if_animated(INDEX_PITCH, 0, 1);
  draw_object_if_animated(INDEX_ROPE, 0, 1);
  if (floodlights_on == 1) {
    observe(FRAME_STEP_FLOODLIGHTS, 0);
    draw_floodlights();
  }
  if (g.tmnt_overs != static_cast<int16_t>(OVERS_UNLIMITED)) draw_thirty_yard_circle();
}

} // namespace

void render_replay_frame(GameObject* const game) {
  IDirect3DDevice8* const d = device();
  if (d == nullptr || game->engine.cobject == nullptr || game->engine.camera == nullptr) return;
  begin_ground_frame(game, d);
  if (lbw_band_shown(game)) {
    observe(FRAME_STEP_PITCH_BAND, 0);
    draw_pitch_band();
  }

  replay_play(cobject_raw(INDEX_BALL));
  draw_sorted_players(game, 1);
  draw_replayed(INDEX_BALL);
  // The bats are replayed objects of their own: the sorted players leave them out.
  draw_replayed(INDEX_BAT_1);
  draw_replayed(INDEX_BAT_2);
  draw_object_if_animated(INDEX_VIDEO_SCREEN, 0, 1);

  observe(FRAME_STEP_HUD, 0);
  DrawHud(&game->hud, render_overhead_view);
  d->EndScene();
  observe(FRAME_STEP_PRESENT, 0);
  d->Present(nullptr, nullptr, nullptr, nullptr);
}

void render_match_frame(GameObject* const game) {
  IDirect3DDevice8* const d = device();
  // The headless worlds (tools, tests, benchmarks) have no device: nothing to draw.
  if (d == nullptr || game->engine.cobject == nullptr || game->engine.camera == nullptr) return;
  if (game->display.video_screens != 0) render_video_screen(game);

  begin_ground_frame(game, d);
  draw_object_if_animated(INDEX_CURSOR, 0, 1);

  if (game->running.fielding_view != 0) {
    if (game->options.ball_marker != 0) {
      const CObject* const ball = cobject_raw(INDEX_BALL);
      if (ball != nullptr) {
        const float size = ball->position.y * BALL_MARKER_GROWTH + BALL_MARKER_SIZE;
        observe(FRAME_STEP_BALL_MARKER, static_cast<int>(std::lround(size * 100.0f)));
        texture_set(-1);
        draw_field_marker(ball->position.x, 0.0f, ball->position.z, size);
      }
    }
    if (game->fielding.manual != 0) {
      for (const int object : {INDEX_ARROW, INDEX_BRACKET})
        if (CObject* const record = cobject_raw(object); has_model(record)) record->model->parts.scale = 1.0f;
      if (GetFieldingModule()->throw_ready != 0) {
        draw_object_if_animated(INDEX_ARROW, 0, 1);
        draw_object_if_animated(INDEX_BRACKET, 0, 1);
      }
    }
  }

  draw_object_if_animated(INDEX_BALL, 0, 1);
  draw_sorted_players(game, 0);
  draw_object_if_animated(INDEX_VIDEO_SCREEN, 0, 1);

  observe(FRAME_STEP_HUD, 0);
  DrawHud(&game->hud, render_overhead_view);

  const int pip = game->umpire.thirdUmpirePIP;
  if (pip >= THIRD_UMPIRE_PIP_FIRST && pip <= THIRD_UMPIRE_PIP_LAST)
    draw_third_umpire_picture(pip);
  else if (pip != THIRD_UMPIRE_PIP_ABSENT)
    trace("Error with game->Umpire1.thirdUmpirePIP = %d\n", pip);

  d->EndScene();
  observe(FRAME_STEP_PRESENT, 0);
  d->Present(nullptr, nullptr, nullptr, nullptr);
}
