// Drawing one scene object and choosing a player's level of detail.
#include "engine/engine.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/vector_math.h"
#include "engine/internal/render_parts.h"
#include "engine/model.h"
#include "engine/objects.h"
#include "engine/render_camera.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"

#include <algorithm>
#include <cmath>

namespace {

// Radii for the camera's sphere visibility test; a player's sphere is centred on the skeleton
// root.
constexpr float kBallRadius = 0.6f;    // view test of the ball
constexpr float kPlayerRadius = 14.0f; // view test around a player's root
constexpr int kShadowTarget = 2999;    // the projected-shadow render target
constexpr int kBlobTexture = 2998;
// Values of FE_SETTINGS.shadows: 1 draws a textured blob under a player, 2 renders projected
// shadows; any other value draws no shadow.
constexpr int kShadowsBlob = 1;
constexpr int kShadowsProjected = 2;

// Level-of-detail bounds of r = d / (d + lens): LOD k is the first row whose bound r is under.
struct LodBounds {
  int mmode;
  float a[3]; // while the scene does not animate object 0, or the match waits for its sounds
  // Used whenever the condition for a does not hold; the two rows differ only in some bounds.
  float b[3];
};
// Worked case: camera 100 units away with lens 1000 gives r = 100 / 1100 ≈ 0.091; for a batsman,
// 0.091 is not under 0.055 but is under 0.16, so LOD 1. A model whose mmode has no row keeps LOD
// 3.
const LodBounds kLodBounds[] = {
    {MMODE_BATSMAN, {0.055f, 0.16f, 0.17f}, {0.055f, 0.16f, 0.17f}},
    {MMODE_BOWLER, {0.04f, 0.12f, 0.165f}, {0.04f, 0.12f, 0.15f}},
    {MMODE_KEEPER, {0.04f, 0.075f, 0.15f}, {0.04f, 0.12f, 0.15f}},
    {MMODE_FIELDER, {0.04f, 0.075f, 0.14f}, {0.04f, 0.12f, 0.14f}},
    {MMODE_UMPIRE, {0.035f, 0.05f, 0.14f}, {0.035f, 0.12f, 0.14f}},
};

// The only non-skinned object kinds that render projected shadows.
bool shadow_casting_static(const int mmode) {
  return mmode == MMODE_BALL || mmode == MMODE_BAT || mmode == MMODE_STUMPS;
}

void draw_blob_shadow(const D3DXVECTOR4& root) {
  D3DXMATRIX world;
  mat_identity(&world);
  // Only x and z are taken from the root, so the blob quad lies at the world's zero height
  // whatever the player's height.
  world.m[3][0] = root.x;
  world.m[3][2] = root.z;
  texture_set(kBlobTexture);
  engine_set_blend(BlendMode::SRC_ALPHA, BlendMode::INV_SRC_ALPHA);
  engine_set_alpha_op(AlphaOp::MODULATE);
  draw_shadow_quad(&world);
  texture_set(-1);
}

// Culled players are still posed, just not drawn; the followed player is never culled, and a null
// camera disables culling.
void draw_player(CObject* const object, const int index, LightRig* const lights,
                 const CEngineCamera* const camera) {
  cmodel* const model = object->model;
  Skeleton* const skeleton = model_skeleton(model);
  if (skeleton == nullptr) return;
  const D3DXVECTOR4& root = skeleton->root;
  const bool followed = index == camera_followed_object();
  if (!followed && camera != nullptr && !camera->SphereVisible(root.x, root.y, root.z, kPlayerRadius)) {
    // Off screen: the hands still follow the animation, so a ball can be caught or held.
    pose_player_compute(model);
  } else {
    // The final flag is true only for batsman 1.
    pose_player(model, &object->world, &object->draw, index == INDEX_BATSMAN_1);
    SetDrawnPlayer(index);
    // A rig on the model takes precedence over the scene rig passed in; with neither, no shadow is
    // drawn.
    const LightRig* const rig = model->lights != nullptr ? model->lights : lights;
    if (rig != nullptr && rig->light_mode != LIGHT_MODE_NO_SHADOWS) {
      if (FE_SETTINGS.shadows == kShadowsBlob) draw_blob_shadow(root);
      if (FE_SETTINGS.shadows == kShadowsProjected)
        render_player_shadow(kShadowTarget, model, &object->draw, &rig->shadow_direction);
    }
    render_skinned_player(model->level, &object->draw, model->texture_base);
  }
  // Copied on both branches, so root_rotation tracks the current pose even when the player is off
  // screen; it is not updated when the model has no skeleton.
  object->root_rotation = skeleton->local[JOINT_ROOT];
}

void draw_static(CObject* const object, LightRig* const lights, const CEngineCamera* const camera) {
  cmodel* const model = object->model;
  // Only the ball is view-culled among static objects, and culling skips its shadow as well; all
  // other statics draw whether visible or not.
  if (model->mmode == MMODE_BALL && camera != nullptr &&
      !camera->SphereVisible(object->position.x, object->position.y, object->position.z, kBallRadius))
    return;
  const LightRig* const rig = model->lights != nullptr ? model->lights : lights;
  if (FE_SETTINGS.shadows == kShadowsProjected && rig != nullptr &&
      rig->light_mode != LIGHT_MODE_NO_SHADOWS && shadow_casting_static(model->mmode))
    render_object_shadow(kShadowTarget, model, &model->position, &rig->shadow_direction, &object->world);
  // Both mmode bits must be set to take the stadium path; either one alone draws as an ordinary
  // static model.
  if ((model->mmode & MMODE_STADIUM) && (model->mmode & MMODE_STATIC))
    render_stadium(model, &object->world);
  else
    render_static_model(model, &object->world);
}

} // namespace

// The model's root position into the model and the object, then the replay
// frame; also what a drawn object does when the camera rides on it.
void cobject_copy_root_and_record(CObject* const object) {
  cmodel* const model = object->model;
  if (const Skeleton* const skeleton = model_skeleton(model);
      skeleton != nullptr && (model->mmode & MMODE_SKINNED)) {
    // For skinned models the skeleton root is the source of truth, so it overwrites
    // model->position before the object copies it.
    model->position = D3DXVECTOR4(skeleton->root.x, skeleton->root.y, skeleton->root.z, 1.0f);
  }
  object->position = D3DXVECTOR4(model->position.x, model->position.y, model->position.z, 1.0f);
  // Recording only on redraw pass 0 keeps one replay frame per tick even when the scene is drawn
  // more than once.
  if (object->replay_control != nullptr && theGAME()->engine.redraw_pass == 0) replay_record(object);
}

int cobject_draw(CObject* const object, LightRig* const lights, CEngineCamera* const camera) {
  // Returns 1 when there is nothing to draw, 0 after drawing.
  if (object == nullptr || object->model == nullptr) return 1;
  // The view matrix is loaded before any branch so that shadow and model rendering both use this
  // camera.
  if (IDirect3DDevice8* const device = Global::GetSafeDevice(); device != nullptr && camera != nullptr)
    device->SetTransform(D3DTS_VIEW, &camera->m_mView);
  if (object->model->mmode & MMODE_SKINNED)
    draw_player(object, cobject_index(object), lights, camera);
  else
    draw_static(object, lights, camera);
  // Runs after drawing, so position reflects the pose just computed for this draw.
  cobject_copy_root_and_record(object);
  return 0;
}

int cobject_select_lod(CObject* const object, const CEngineCamera* const camera) {
  cmodel* const model = object != nullptr ? object->model : nullptr;
  // Returns -1 and leaves the model unchanged for null input, non-skinned models or no camera.
  if (model == nullptr || !(model->mmode & MMODE_SKINNED) || camera == nullptr) return -1;
  const int index = cobject_index(object);
  const float dx = camera->m_vPosition.x - object->position.x;
  const float dy = camera->m_vPosition.y - object->position.y;
  const float dz = camera->m_vPosition.z - object->position.z;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
  // r rises from 0 toward 1 with distance and falls as the lens value grows, so one table of
  // bounds serves every lens.
  const float r = d / (d + camera->m_fLens);
  const bool table_a = get_object_animate_flag(INDEX_STADIUM) == 0 || load_bar_active != 0;
  // Starts at the coarsest level, so a model type missing from kLodBounds stays at 3.
  int lod = 3;
  for (const LodBounds& bounds : kLodBounds) {
    if (bounds.mmode != model->mmode) continue;
    const float* const row = table_a ? bounds.a : bounds.b;
    // Counts bounds r is not under: r below row[0] gives 0, at or above row[2] gives 3.
    lod = 0;
    while (lod < 3 && !(r < row[lod])) ++lod;
  }
  // A non-negative override replaces the distance result, capped at 3; a negative value leaves it.
  const int override_level = get_lod_override(index);
  if (override_level >= 0) lod = std::min(override_level, 3);
  // Applied after the override, so the followed object is never coarser than LOD 1 even when
  // overridden.
  if (index == camera_followed_object()) lod = std::min(lod, 1);
  model->level_index = lod;
  // level_index is always written; level is only repointed when the model has a levels array to
  // index.
  if (model->levels != nullptr) model->level = &model->levels[lod];
  return lod;
}

void draw_floodlights() {
  // Set before the draw so the towers render with the first alpha argument alone.
  engine_set_alpha_op(AlphaOp::SELECT_ARG1);
  if (CObject* const towers = cobject_raw(INDEX_FLOODLIGHTS))
    cobject_draw(towers, &theGAME()->engine.lights, theGAME()->engine.camera);
}
