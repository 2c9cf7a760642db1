// One frame of a ground outside a match.
#include "engine/ground_view.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/vector_math.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/internal/render_states.h"
#include "engine/model.h"
#include "engine/motion.h"
#include "engine/motion_names.h"
#include "engine/objects.h"
#include "engine/render_camera.h"
#include "engine/render_models.h"
#include "engine/skeleton.h"
#include "engine/textures.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/video_screens.h"
#include "sim/umpire.h"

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
    {"high", 0.0f, 1100.0f, -1700.0f, 0.50f, 0.0f, 0.0f},
};

// The ground drawn before the stumps and the players.
constexpr int kScenery[] = {INDEX_SKY,          INDEX_HORIZON,     INDEX_STADIUM, INDEX_PITCH,
                            INDEX_VIDEO_SCREEN, INDEX_FLOODLIGHTS, INDEX_ROPE};

// Where the players stand between deliveries: striker and non-striker, bowler,
// nine fielders, keeper, umpires; x, z world units and the way each faces
// (radians about the vertical, 0 towards +z); the capture each stands in as
// a match starts it, and whether it loops or is held at its last frame.
struct Place {
  int object;
  float x, z, facing;
  int motion;
  uint32_t flags;
};
constexpr int kStance = MOTION_SHOT_FIRST; // the striker's stance
constexpr int kLeanOnBat = 404;            // the non-striker waiting, leaning on his bat
constexpr int kIdleStand = 203;            // standing, weight shifting
constexpr int kWalkingIn = 247;            // an outfielder walking in, held poised
constexpr int kStandIntoReady = 638;       // a close fielder crouching ready
constexpr int kStandIntoSquat = 629;       // the keeper down in his squat
constexpr int kUmpireIdle = MOTION_UMPIRE_FIRST;
const Place kPlaces[] = {
    {INDEX_BATSMAN_1, 3.0f, 103.0f, 3.1416f, kStance, ANIM_LOOP},
    {INDEX_BATSMAN_2, 14.0f, -106.0f, 0.0f, kLeanOnBat, ANIM_LOOP},
    {INDEX_BOWLER, -8.0f, -150.0f, 0.0f, kIdleStand, ANIM_LOOP},
    {6, 230.0f, 160.0f, -2.2f, kStandIntoReady, ANIM_HOLD},
    {7, -260.0f, 120.0f, 2.0f, kStandIntoReady, ANIM_HOLD},
    {8, 360.0f, -60.0f, -1.6f, kWalkingIn, ANIM_HOLD},
    {9, -380.0f, -90.0f, 1.5f, kWalkingIn, ANIM_HOLD},
    {10, 140.0f, -420.0f, -0.4f, kWalkingIn, ANIM_HOLD},
    {11, -160.0f, -430.0f, 0.4f, kWalkingIn, ANIM_HOLD},
    {12, 520.0f, 300.0f, -2.1f, kWalkingIn, ANIM_HOLD},
    {13, -540.0f, 260.0f, 2.1f, kWalkingIn, ANIM_HOLD},
    {14, 35.0f, 185.0f, 3.0f, kStandIntoReady, ANIM_HOLD},
    {INDEX_KEEPER, 0.0f, 150.0f, 3.1416f, kStandIntoSquat, ANIM_HOLD},
    {INDEX_UMPIRE_1, 0.0f, -135.0f, 0.0f, kUmpireIdle, ANIM_LOOP},
    {INDEX_UMPIRE_2, 150.0f, 103.0f, -1.5708f, kUmpireIdle, ANIM_LOOP},
};
// A looping capture is shown this many ticks in, away from its joins.
constexpr int kLoopTicks = 10;

constexpr int kShadowsProjected = 2;
constexpr int kShadowTargetSize = 128; // as a match makes it

constexpr float kPelvisHeight = 40.0f * SKELETON_SCALE; // world units

// Stands the object's current level on the ground at its place when it has
// no capture to stand in: the body turned from the meshes' z-up axes into
// the world and towards `facing`.
void stand_static(const Place& place) {
  CObject* const object = cobject_raw(place.object);
  Skeleton* const skeleton = model_skeleton(object->model);
  if (skeleton == nullptr) return;
  skeleton_reset_pose(skeleton);
  // Meshes face +x with z up; facing 0 looks along +z.
  D3DXMATRIX identity, yaw;
  mat_identity(&identity);
  mat_rotate_z(&yaw, &identity, -1.5708f + place.facing);
  mat_rotate_x(&skeleton->local[JOINT_ROOT], &yaw, -1.5708f);
  skeleton->root = D3DXVECTOR4(place.x, kPelvisHeight, place.z, 1);
  // Arms down by the sides rather than out as the meshes are made.
  mat_rotate_x(&skeleton->local[JOINT_LHUMERUS], &identity, -1.3f);
  mat_rotate_x(&skeleton->local[JOINT_RHUMERUS], &identity, 1.3f);
}

CObject* bat_of(const int object) {
  if (object == INDEX_BATSMAN_1) return cobject_raw(INDEX_BAT_1);
  if (object == INDEX_BATSMAN_2) return cobject_raw(INDEX_BAT_2);
  return nullptr;
}

bool is_player(const CObject* const object) {
  return object != nullptr && object->model != nullptr && (object->model->mmode & MMODE_SKINNED);
}

// Poses the player for this frame: from his capture where he has one, else
// stood still; his level of detail from where he stands.
void stand(const Place& place, const CEngineCamera* const camera) {
  CObject* const object = cobject_raw(place.object);
  if (!is_player(object)) return;
  object->position = D3DXVECTOR4(place.x, 0, place.z, 1);
  cobject_select_lod(object, camera);
  if (object->ac != nullptr && object->ac->first != nullptr)
    cobject_animate_ex(object, bat_of(place.object), 0);
  else
    stand_static(place);
}

// The capture of a motion slot, loaded from the game's own capture files
// when the slot is empty (the bat's from the body's name ending _1); null
// when there is none.
CMotion* capture(const int motion, const bool bat) {
  const int body =
      bat ? motion - (motion >= MOTION_BATSMAN_FIRST ? MOTION_BATSMAN_BAT_OFFSET : MOTION_SHOT_BAT_OFFSET)
          : motion;
  CMotion* const record = cmotion_raw(motion);
  if (record == nullptr) return nullptr;
  if (motion_frames(record) > 0) return record;
  char path[MOTION_PATH_MAX + 1];
  for (int i = 0; i < motion_catalogue_count(); ++i) {
    if (motion_catalogue_entry(i, path) != body) continue;
    if (bat) {
      char* const end = std::strstr(path, "_0.bin");
      if (end == nullptr) return nullptr;
      end[1] = '1';
    }
    if (motion_load(record, bat ? MOTION_RIGID : MOTION_SKELETAL, path) <= 0) return nullptr;
    return record;
  }
  return nullptr;
}

// Each player starts his capture at his place as a match starts it, wound
// on to the frame he shows.
void start_poses(GameObject* const game) {
  // The umpires' captures are not in the catalogue by name: their own loader fills their bank.
  if (CMotion* const idle = cmotion_raw(kUmpireIdle); idle != nullptr && motion_frames(idle) == 0)
    LoadUmpireCaptures(game);
  const int forced = game->engine.force_anim_advance;
  game->engine.force_anim_advance = 1; // no match runs: a state left above 12 must not freeze them
  for (const Place& place : kPlaces) {
    CObject* const object = cobject_raw(place.object);
    if (!is_player(object)) continue;
    CMotion* const body = capture(place.motion, false);
    if (body == nullptr) {
      if (object->ac != nullptr) ac_free_items(object->ac);
      continue;
    }
    CObject* const bat = bat_of(place.object);
    const int bat_motion = place.motion + (place.motion >= MOTION_BATSMAN_FIRST ? MOTION_BATSMAN_BAT_OFFSET
                                                                                : MOTION_SHOT_BAT_OFFSET);
    CMotion* const second = bat != nullptr ? capture(bat_motion, true) : nullptr;
    const D3DXVECTOR4 at(place.x, 0, place.z, 1);
    // Captures turn by degrees from +x; facing 0 is +z.
    const float yaw = place.facing * 57.29578f - 90.0f;
    cobject_start_motion_at(object, bat, static_cast<uint32_t>(place.motion), &at, yaw, body, second,
                            place.flags);
    const int ticks = place.flags & ANIM_HOLD ? motion_frames(body) + 1 : kLoopTicks;
    for (int t = 0; t < ticks; ++t) cobject_animate_ex(object, bat, 1);
  }
  game->engine.force_anim_advance = forced;
}

// The drawn players' kits: one side batting in colours, the other fielding.
void dress_players(GameObject* const game) {
  LoadBattingKitTexture(game, 2, KIT_UNIFORMS);
  LoadFieldingKit(game, 0, KIT_UNIFORMS);
  LoadUmpireKitTexture(game, KIT_UNIFORMS);
  BuildPlayerFace(INDEX_BATSMAN_1, 2, 0, 7, 0);
  const PlayerTextureSlots face = *player_texture_slots(0);
  for (int drawn = 0; drawn < DRAWN_PLAYERS; ++drawn) {
    PlayerTextureSlots* const slots = player_texture_slots(drawn);
    *slots = face;
    slots->skin = match_skin_slot(drawn % 3);
  }
}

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
    camera->SetLens(512.0f); // the views are framed for the default lens, whatever a preset left
    camera->SetPosition(chosen->x, chosen->y, chosen->z);
    camera->SetAngles(chosen->ax, chosen->ay, chosen->az);
  }
  return result;
}

int ground_view_load(GameObject* const game, const int ground, const int sky) {
  GroundLoaderState loader = {ground, 2, 0};
  // At night (g.sky) the floodlights come on and the night horizon stands in for the sky.
  load_stadium_models(game, &loader, ground);
  load_horizon_model(g.sky == SKY_NIGHT ? 1 : 0);
  // As the match set-up does: the ground's screens and the shade set they show.
  game->venue.venue_index = ground;
  load_stadium_shade(stadium_shade(ground));
  load_pitch_model(game, &loader, 2);
  LoadSkyTextures(game, sky);
  for (const Place& place : kPlaces) {
    const CObject* const object = cobject_raw(place.object);
    if (object == nullptr || object->model == nullptr || object->model->mmode == 0)
      LoadPlayerModels(game, place.object);
  }
  dress_players(game);
  start_poses(game);
  // The rope and markers, and the misc textures the ball, bats and stumps
  // draw with, as start-up loads them.
  const CObject* const rope = cobject_raw(INDEX_ROPE);
  if (rope == nullptr || rope->model == nullptr || rope->model->mmode == 0) LoadMiscModels(game, 0);
  // Shadows as a match sets them up: the blob texture, the quad and, for
  // projected shadows, the render target they are drawn through.
  texture_load(0, 0, TEXTURE_SLOT_BLOB_SHADOW, "gfx\\shadow.tex");
  shadow_quad_reset();
  shadow_quad_set_alpha(game->engine.lights.shadow_darkness);
  if (FE_SETTINGS.shadows == kShadowsProjected && !texture_is_render_target(TEXTURE_SLOT_SHADOW_TARGET))
    texture_create_render_target(TEXTURE_SLOT_SHADOW_TARGET, kShadowTargetSize, kShadowTargetSize);
  return loader.done ? 0 : -1;
}

namespace {

void draw_ground_object(GameObject* const game, const int object) {
  // As a match draws it: no sky at night, and the floodlights only then.
  if (object == INDEX_SKY && floodlights_on != 0) return;
  if (object == INDEX_FLOODLIGHTS) {
    if (floodlights_on != 0) draw_floodlights();
    return;
  }
  for (const Place& place : kPlaces)
    if (place.object == object) stand(place, game->engine.camera);
  CObject* const record = cobject_raw(object);
  // The horizon's picture is clamped top and bottom, as the match frame draws it.
  if (object == INDEX_HORIZON) engine_set_wrap_v(false);
  if (record != nullptr && record->model != nullptr && record->model->mmode != 0)
    engine_draw_object(game, object);
  if (object == INDEX_HORIZON) engine_set_wrap_v(true);
  // The batsmen's bats, posed with them from their captures.
  CObject* const bat = bat_of(object);
  if (bat != nullptr && bat->model != nullptr && bat->model->mmode != 0 && record != nullptr &&
      record->ac != nullptr && record->ac->first != nullptr)
    engine_draw_object(game, object == INDEX_BATSMAN_1 ? INDEX_BAT_1 : INDEX_BAT_2);
}

} // namespace

void ground_view_draw(GameObject* const game) {
  IDirect3DDevice8* const device = *Global::GetDevicePtr();
  if (device == nullptr) return;
  device->BeginScene();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  engine_default_states();
  engine_set_filter_mode(
      static_cast<FilterMode>(game->display.filter_mode)); // as the match frame filters its textures
  if (CEngineCamera* const camera = game->engine.camera) camera->Update();
  for (const int object : kScenery) draw_ground_object(game, object);
  for (const int object : FIELD_OBJECT_ORDER) draw_ground_object(game, object);
  device->EndScene();
}
