/*
 * Builds engine model slots with no meshes for a headless match: each player slot gets a skeleton
 * per level from the skeleton pack, and batsmen also a body-point buffer, while the bats, stumps,
 * ball and cursor get rigid parts with identity transforms. Every slot is cleared by clear_model
 * before it is filled, so building again frees the earlier allocations, and
 * headless_release_models clears every slot the same way. After the models are made, objects are
 * bound to the model of the same index and the two sets of stumps are placed at z = ±117.
 */
#include "sim/headless.h"

#include "app/game_object.h"
#include "app/services.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/objects.h"
#include "engine/skeleton.h"

#include <cstring>
#include <initializer_list>

namespace {

// The pack entry every level of every player loads, whatever his mmode.
constexpr char SKELETON_ENTRY[] = "skeletons\\skeleton.bvh";

// A player object and the motion mode its skeleton is loaded with.
struct Slot {
  int object;
  int mmode;
};
constexpr Slot PLAYERS[] = {
    {INDEX_BATSMAN_1, MMODE_BATSMAN},
    {INDEX_BATSMAN_2, MMODE_BATSMAN},
    {INDEX_BOWLER, MMODE_BOWLER},
    {6, MMODE_FIELDER},
    {7, MMODE_FIELDER},
    {8, MMODE_FIELDER},
    {9, MMODE_FIELDER},
    {10, MMODE_FIELDER},
    {11, MMODE_FIELDER},
    {12, MMODE_FIELDER},
    {13, MMODE_FIELDER},
    {14, MMODE_FIELDER},
    {INDEX_KEEPER, MMODE_KEEPER},
    {INDEX_UMPIRE_1, MMODE_UMPIRE},
    {INDEX_UMPIRE_2, MMODE_UMPIRE},
};

// The model slot for an object index, or null when the engine has no model table or the index lies
// outside it.
cmodel* slot(GameObject* game, const int index) {
  Engine& engine = game->engine;
  if (engine.models == nullptr || index < 0 || index >= engine.model_count) return nullptr;
  return &engine.models[index];
}

// Frees each part's rigid body, then the part array, and leaves an empty list; parts.count has to
// match the array.
void free_parts(cmodel* model) {
  if (model->parts.parts != nullptr) {
    for (int i = 0; i < model->parts.count; ++i) mem_free(model->parts.parts[i].rigid);
    mem_free(model->parts.parts);
  }
  model->parts = ModelPartList{};
  model->part_list = nullptr;
}

// The memset wipes the whole model, so the lights pointer and the identity local matrix have to be
// set again afterwards.
void clear_model(GameObject* game, cmodel* model) {
  mem_free(model->levels);
  mem_free(model->shadow_level);
  mem_free(model->joint_points);
  free_parts(model);
  std::memset(model, 0, sizeof *model);
  model->lights = &game->engine.lights;
  mat_identity(&model->local);
}

// A failure returns -1 and leaves the partial allocations in the slot for the next clear_model to
// free.
int player_model(GameObject* game, const int index, const int mmode) {
  cmodel* const model = slot(game, index);
  if (model == nullptr) return -1;
  clear_model(game, model);
  model->mmode = mmode;
  model->levels = static_cast<SkinnedLevel*>(mem_calloc(MODEL_LEVELS, sizeof(SkinnedLevel)));
  if (model->levels == nullptr) return -1;
  for (int level = 0; level < MODEL_LEVELS; ++level) {
    if (LoadSkeleton(&model->levels[level].skeleton, mmode, SKELETON_ENTRY) < 0) return -1;
    skeleton_reset_pose(&model->levels[level].skeleton);
  }
  // Level 0 is the active level.
  model->level = &model->levels[0];
  // Only batsmen get the body-point buffer of BATSMAN_BODY_POINTS entries.
  if (mmode == MMODE_BATSMAN) {
    model->joint_points = static_cast<D3DXVECTOR4*>(mem_calloc(BATSMAN_BODY_POINTS, sizeof(D3DXVECTOR4)));
    if (model->joint_points == nullptr) return -1;
  }
  return 0;
}

// A count of 0 (ball, cursor) makes no parts but still sets part_list.
int parts_model(GameObject* game, const int index, const int mmode, const int count) {
  cmodel* const model = slot(game, index);
  if (model == nullptr) return -1;
  clear_model(game, model);
  model->mmode = mmode;
  model->parts.scale = 1.0f;
  model->parts.mode = PARTS_STATIC;
  if (count > 0) {
    model->parts.parts = static_cast<ModelPart*>(mem_calloc(static_cast<size_t>(count), sizeof(ModelPart)));
    if (model->parts.parts == nullptr) return -1;
    // count is stored as soon as the zeroed array exists, so after a failure a later clear_model
    // walks every entry, with those not yet made still null.
    model->parts.count = count;
    for (int i = 0; i < count; ++i) {
      RigidBodyState* const rigid = static_cast<RigidBodyState*>(mem_calloc(1, sizeof(RigidBodyState)));
      if (rigid == nullptr) return -1;
      mat_identity(&rigid->rotation);
      rigid->position = D3DXVECTOR4(0, 0, 0, 1);
      model->parts.parts[i].rigid = rigid;
    }
  }
  model->part_list = &model->parts;
  return 0;
}

} // namespace

// Returns -1 at once without the engine's object and model tables; otherwise it tries every model,
// still binding and placing the rest when one fails, and returns -1 if any failed.
int headless_match_models(GameObject* game) {
  if (game->engine.cobject == nullptr || game->engine.models == nullptr) return -1;
  int result = 0;
  for (const Slot& s : PLAYERS)
    if (player_model(game, s.object, s.mmode) != 0) result = -1;
  if (parts_model(game, INDEX_BAT_1, MMODE_BAT, 1) != 0) result = -1;
  if (parts_model(game, INDEX_BAT_2, MMODE_BAT, 1) != 0) result = -1;
  if (parts_model(game, INDEX_STUMPS_NEAR, MMODE_STUMPS, MOTION_PART_COUNT) != 0) result = -1;
  if (parts_model(game, INDEX_STUMPS_FAR, MMODE_STUMPS, MOTION_PART_COUNT) != 0) result = -1;
  if (parts_model(game, INDEX_BALL, MMODE_BALL, 0) != 0) result = -1;
  if (parts_model(game, INDEX_CURSOR, MMODE_CURSOR, 0) != 0) result = -1;
  // Entries of FIELD_OBJECT_ORDER before FIELD_ORDER_PLAYERS are not bound here.
  for (std::size_t i = FIELD_ORDER_PLAYERS; i < FIELD_OBJECT_ORDER.size(); ++i)
    engine_bind_object(game, FIELD_OBJECT_ORDER[i], FIELD_OBJECT_ORDER[i]);
  for (const int object :
       {INDEX_BAT_1, INDEX_BAT_2, INDEX_STUMPS_NEAR, INDEX_STUMPS_FAR, INDEX_BALL, INDEX_CURSOR})
    engine_bind_object(game, object, object);
  // The same world z as the stumps the keeper and the bowler run to.
  cobject_set_transform(GetCObject(INDEX_STUMPS_NEAR), 0, 0, 117, 0, 0, 0);
  cobject_set_transform(GetCObject(INDEX_STUMPS_FAR), 0, 0, -117, 0, 0, 0);
  return result;
}

void headless_release_models(GameObject* game) {
  Engine& engine = game->engine;
  if (engine.models == nullptr) return;
  // Clears every slot in the table, not only those headless_match_models filled.
  for (int i = 0; i < engine.model_count; ++i) clear_model(game, &engine.models[i]);
}
