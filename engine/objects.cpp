// The object registry, transforms, motion-frame queries, predictions, facing,
// path blending, the fielding markers and the random picks.
#include "engine/objects.h"
#include "engine/engine.h"

#include "app/game_object.h"
#include "app/services.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/anim.h"
#include "engine/internal/pose.h"
#include "engine/model.h"
#include "engine/motion.h"
#include "engine/motion_names.h"
#include "engine/replay_history.h"
#include "engine/world_links.h"
#include "sim/catching.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// wrap_once subtracts or adds one step at most, so only angles within about ±9.42 end in ±3.14;
// for example 4.0 becomes -2.28.
constexpr float kAngleStep = 6.28f; // one wrap step of an object angle
constexpr float kAngleLimit = 3.14f;
constexpr int kPredictMinFrames = 10; // shorter items are generated blends, skipped by predictions

struct PathBlend {
  D3DXVECTOR4 offset;  // total correction: target - predicted point, y = 0
  D3DXVECTOR4 current; // correction applied this frame
  // start_motion and start_frame gate when blending begins; end_motion and end_frame name the pose
  // whose predicted point the offset corrects.
  int32_t start_motion;
  int32_t start_frame;
  int32_t end_motion;
  int32_t end_frame;
  int32_t frame_count; // frames over which the offset is spread
  // Blending frames done so far; the applied share is counter / frame_count.
  int32_t counter;
  int32_t state; // 0 idle, 1 waiting for the start motion, 2 for the start frame, 3 blending, 4 done
  int32_t mode;  // 1 when the offset is shorter than 0.01 on the ground, else 2
};

// Module state; cleared by path_blend_clear_all (before each delivery) and
// at engine start.
PathBlend s_blends[PATH_BLEND_SLOTS];
// Per slot, points at that slot's current correction once blending has begun, and keeps pointing
// at it after state 4 until path_blend_clear.
const D3DXVECTOR4* s_overrides[PATH_BLEND_SLOTS]; // null: none
D3DXVECTOR4 s_facing[INDEX_COUNT];                // written at each pose
D3DXVECTOR4 s_marker_point;                       // drives the arrow and the bracket
D3DXVECTOR4 s_cursor_point;                       // drives the fielding cursor

Engine& engine() { return theGAME()->engine; }

// Brings an angle back toward the ±3.14 range by one 6.28 step.
float wrap_once(float a) {
  if (a > kAngleLimit) a -= kAngleStep;
  if (a < -kAngleLimit) a += kAngleStep;
  return a;
}

// Null when the object index is out of range or the object has no controller.
ac* controller_of(const int index) {
  CObject* const object = cobject_raw(index);
  return object != nullptr ? object->ac : nullptr;
}

// The point of a freshly posed object.
int read_point(CObject* const object, const int which, D3DXVECTOR4* const out) {
  // Returns 1 and writes out when the point exists, else 0 with out untouched. hand_points[1] is
  // the right hand and [0] the left.
  cmodel* const model = object->model;
  switch (which) {
  case POINT_RIGHT_HAND:
  case POINT_LEFT_HAND:
    if (model == nullptr) return 0;
    *out = model->hand_points[which == POINT_RIGHT_HAND ? 1 : 0];
    return 1;
  case POINT_ROOT:
    if (model_skeleton(model) == nullptr) return 0;
    *out = model_skeleton(model)->root;
    return 1;
  case POINT_BAT_TIP:
    return pose_bat_tip(cobject_index(object), out);
  default:
    return 0;
  }
}

// Everything a look-ahead pose writes, so that it can be put back.
struct PoseSnapshot {
  // The skeleton's pose fields: a pose never writes its bind data.
  D3DXVECTOR4 root_copy;
  // Members up to local mirror the skeleton's posed state; the rest cover hand and joint points,
  // facing, the bat's rigid state and the partner's part transform.
  int32_t pose_state;
  D3DXVECTOR4 root;
  D3DXMATRIX local[JOINT_COUNT];
  bool has_skeleton;
  D3DXVECTOR4 hand_points[2];
  D3DXMATRIX hand_matrices[2];
  D3DXVECTOR4 joint_points[BATSMAN_BODY_POINTS];
  D3DXVECTOR4 facing;
  RigidBodyState bat;
  bool has_bat;
  D3DXMATRIX partner_rotation;
  D3DXVECTOR4 partner_position;
  // Part mode of the object's model in [0] and of the partner's model in [1]; [1] is only
  // meaningful when the partner has a model.
  int32_t part_modes[2];
};

// The bat's rigid state is the rigid member of the partner's first part; null when the partner has
// no parts.
RigidBodyState* bat_state(CObject* const partner) {
  if (partner == nullptr || partner->model == nullptr || partner->model->parts.parts == nullptr ||
      partner->model->parts.count < 1)
    return nullptr;
  return partner->model->parts.parts[0].rigid;
}

// Copies only what exists: has_skeleton and has_bat record which parts were captured so
// snapshot_restore writes back the same set. joint_points is copied as a fixed BATSMAN_BODY_POINTS
// block.
void snapshot_take(PoseSnapshot* const s, CObject* const object, CObject* const partner, const int index) {
  cmodel* const model = object->model;
  const Skeleton* const skeleton = model_skeleton(model);
  s->has_skeleton = skeleton != nullptr;
  if (s->has_skeleton) {
    s->root_copy = skeleton->root_copy;
    s->pose_state = skeleton->pose_state;
    s->root = skeleton->root;
    std::memcpy(s->local, skeleton->local, sizeof s->local);
  }
  if (model != nullptr) {
    std::memcpy(s->hand_points, model->hand_points, sizeof s->hand_points);
    std::memcpy(s->hand_matrices, model->hand_matrices, sizeof s->hand_matrices);
    if (model->joint_points != nullptr)
      std::memcpy(s->joint_points, model->joint_points, sizeof s->joint_points);
    s->part_modes[0] = model->parts.mode;
  }
  s->facing = s_facing[index];
  RigidBodyState* const bat = bat_state(partner);
  s->has_bat = bat != nullptr;
  if (s->has_bat) s->bat = *bat;
  if (partner != nullptr) {
    s->partner_rotation = partner->part_rotation;
    s->partner_position = partner->part_position;
    if (partner->model != nullptr) s->part_modes[1] = partner->model->parts.mode;
  }
}

void snapshot_restore(const PoseSnapshot* const s, CObject* const object, CObject* const partner,
                      const int index) {
  cmodel* const model = object->model;
  if (s->has_skeleton) {
    Skeleton* const skeleton = model_skeleton(model);
    skeleton->root_copy = s->root_copy;
    skeleton->pose_state = s->pose_state;
    skeleton->root = s->root;
    std::memcpy(skeleton->local, s->local, sizeof s->local);
  }
  if (model != nullptr) {
    std::memcpy(model->hand_points, s->hand_points, sizeof s->hand_points);
    std::memcpy(model->hand_matrices, s->hand_matrices, sizeof s->hand_matrices);
    if (model->joint_points != nullptr)
      std::memcpy(model->joint_points, s->joint_points, sizeof s->joint_points);
    model->parts.mode = s->part_modes[0];
  }
  s_facing[index] = s->facing;
  // bat_state is looked up again here; it yields the same pointer as at snapshot time because the
  // partner is not rebound in between.
  if (s->has_bat) *bat_state(partner) = s->bat;
  if (partner != nullptr) {
    partner->part_rotation = s->partner_rotation;
    partner->part_position = s->partner_position;
    if (partner->model != nullptr) partner->model->parts.mode = s->part_modes[1];
  }
}

// Only the two batsmen have a partner, their bat; every other index gets null, so their snapshots
// skip the bat fields.
CObject* partner_of(const int index) {
  if (index == INDEX_BATSMAN_1) return cobject_raw(INDEX_BAT_1);
  if (index == INDEX_BATSMAN_2) return cobject_raw(INDEX_BAT_2);
  return nullptr;
}

// Walks the item chain from item forward; an item matches only if it plays the wanted motion and
// has at least kPredictMinFrames frames. Items before the starting item are never seen.
const AnimItem* find_item(const AnimItem* item, const CMotion* const motion) {
  while (item != nullptr && (item->motion != motion || motion_frames(item->motion) < kPredictMinFrames))
    item = item->next;
  return item;
}

void path_blend_begin(const int index, const D3DXVECTOR4* const target, const bool z_only, const int which,
                      const int start_motion, const int start_frame, const int end_motion,
                      const int end_frame) {
  // Out-of-range slots are ignored without touching any blend.
  if (index < 0 || index >= PATH_BLEND_SLOTS) return;
  PathBlend& blend = s_blends[index];
  D3DXVECTOR4 predicted;
  if (predictPos(index, end_motion, end_frame, &predicted, which)) {
    // The correction lives on the ground plane: y is always 0, and with z_only the x part is
    // dropped too. When the prediction fails the offset is (0,0,0,1).
    blend.offset = D3DXVECTOR4(z_only ? 0.0f : target->x - predicted.x, 0.0f, target->z - predicted.z, 0.0f);
  } else {
    blend.offset = D3DXVECTOR4(0, 0, 0, 1);
  }
  const float ground = std::sqrt(blend.offset.x * blend.offset.x + blend.offset.z * blend.offset.z);
  // mode is decided on the unscaled offset, before the boundary reduction below.
  blend.mode = ground < 0.01f ? 1 : 2;
  // Near the boundary, long corrections are cut to a fifth: a 150-unit ground offset becomes 30.
  if (fielding_boundary_reached() && ground > 100.0f) {
    blend.offset.x *= 0.2f;
    blend.offset.y *= 0.2f;
    blend.offset.z *= 0.2f;
    blend.offset.w *= 0.2f;
  }
  blend.counter = 0;
  blend.start_motion = start_motion;
  blend.start_frame = start_frame;
  blend.end_motion = end_motion;
  blend.end_frame = end_frame;
  blend.state = 1;
  // Frames between reaching the start frame and reaching the end frame. A zero or negative count
  // makes path_blend_step finish at once without applying any correction.
  blend.frame_count = FramesUntilMotionFrame(index, end_motion, end_frame) -
                      FramesUntilMotionFrame(index, start_motion, start_frame);
}

void path_blend_step(const int index) {
  PathBlend& blend = s_blends[index];
  // The three checks fall through, so a blend can move from waiting to blending within a single
  // call.
  if (blend.state == 1 && checkFrame(index, blend.start_motion, FRAME_ANY)) blend.state = 2;
  if (blend.state == 2) {
    const ac* const controller = controller_of(index);
    // Compares the controller's current frame regardless of which motion is playing; the motion
    // itself was checked in state 1.
    if (controller != nullptr && controller->frame >= blend.start_frame) blend.state = 3;
  }
  if (blend.state == 3) {
    if (blend.counter < blend.frame_count) {
      ++blend.counter;
      s_overrides[index] = &blend.current;
      // Linear ramp: with frame_count 4 and offset x 2, successive steps apply 0.5, 1.0, 1.5 and
      // 2.0. counter is at least 1 here and below frame_count before the increment, so frame_count
      // is positive and the division is defined.
      const float share = static_cast<float>(blend.counter) / static_cast<float>(blend.frame_count);
      blend.current = D3DXVECTOR4(blend.offset.x * share, blend.offset.y * share, blend.offset.z * share,
                                  blend.offset.w * share);
    }
    if (blend.counter >= blend.frame_count) blend.state = 4;
  }
}

// k = int(random * 1000) mod n selects the k-th value (from 0); all earlier arguments are consumed
// to reach it. For n = 3 and a random 0.5, 500 mod 3 = 2 picks the third value. Every variadic
// value must be an int.
int pick(const int n, va_list values) {
  const int k = static_cast<int>(vu0_random() * 1000.0f) % n;
  int chosen = 0;
  for (int i = 0; i <= k; ++i) chosen = va_arg(values, int);
  return chosen;
}

} // namespace

// ---- Registry ------------------------------------------------------------

CObject* cobject_raw(const int index) {
  // Returns null for any index outside the allocated range or before the array exists.
  const Engine& e = engine();
  if (e.cobject == nullptr || index < 0 || index >= e.object_count) return nullptr;
  return &e.cobject[index];
}

CMotion* cmotion_raw(const int index) {
  const Engine& e = engine();
  if (e.motions == nullptr || index < 0 || index >= e.motion_count) return nullptr;
  return &e.motions[index];
}

// Never returns null while the stadium object exists: a bad index or missing object traces and
// falls back to INDEX_STADIUM.
CObject* GetCObject(const int index) {
  if (index < 0 || index >= engine().object_count) {
    trace("GetCObject index is not valid  index=%d", index);
    return cobject_raw(INDEX_STADIUM);
  }
  CObject* const object = cobject_raw(index);
  if (object == nullptr) trace("GetCObject object is NULL  index=%d", index);
  return object != nullptr ? object : cobject_raw(INDEX_STADIUM);
}

// Same fallback pattern, using motion slot MOTION_DEFAULT.
CMotion* GetCMotion(const int index) {
  if (index < 0 || index >= engine().motion_count) {
    trace("GetCMotion index is not valid  index=%d", index);
    return cmotion_raw(MOTION_DEFAULT);
  }
  CMotion* const motion = cmotion_raw(index);
  if (motion == nullptr) trace("GetCMotion motion is NULL  index=%d", index);
  return motion != nullptr ? motion : cmotion_raw(MOTION_DEFAULT);
}

// Byte distance divided by record size, truncated; a record before the table yields a negative or
// zero index, and no upper bound is checked.
int object_index_of(const void* const record, const void* const table, const int record_size) {
  if (record == nullptr || table == nullptr || record_size <= 0) return -1;
  const ptrdiff_t bytes = static_cast<const char*>(record) - static_cast<const char*>(table);
  return static_cast<int>(bytes / record_size);
}

// Only pointers inside the object array give an index; anything else gives -1.
int cobject_index(const CObject* const object) {
  const Engine& e = engine();
  if (object == nullptr || e.cobject == nullptr || object < e.cobject || object >= e.cobject + e.object_count)
    return -1;
  return static_cast<int>(object - e.cobject);
}

// Binds model to object and resets its transform and replay storage; always returns 0.
int cobject_init(CObject* const object, cmodel* const model) {
  object->model = model;
  // A new binding has never been posed: no facing is kept from an object
  // bound in this slot before (a new game would start turned otherwise).
  const int index = cobject_index(object);
  if (index >= 0 && index < INDEX_COUNT) s_facing[index] = D3DXVECTOR4(0, 0, 0, 0);
  object->position = D3DXVECTOR4(0, 0, 0, 1);
  object->angles = D3DXVECTOR4(0, 0, 0, 1);
  mat_identity(&object->world);
  mat_identity(&object->root_rotation);
  // The root rotation starts as a quarter turn about y rather than identity.
  mat_rotate_y(&object->root_rotation, &object->root_rotation, MATH_HALF_PI);
  // Frees any buffers from an earlier binding first, so rebinding a slot does not leak them.
  cobject_free_replay(object);
  const int type = model != nullptr ? model->mmode : 0;
  int bytes = 0;
  uint8_t* ReplayBuffers::*buffer = nullptr;
  // Skinned types are tested by bit, while ball, bat and stumps need an exact mmode match; any
  // other type gets no replay storage.
  if (type & MMODE_SKINNED) {
    bytes = REPLAY_BYTES_PLAYER;
    buffer = &ReplayBuffers::player;
  } else if (type == MMODE_BALL) {
    bytes = REPLAY_BYTES_BALL;
    buffer = &ReplayBuffers::ball;
  } else if (type == MMODE_BAT) {
    bytes = REPLAY_BYTES_BAT;
    buffer = &ReplayBuffers::bat;
  } else if (type == MMODE_STUMPS) {
    bytes = REPLAY_BYTES_STUMPS;
    buffer = &ReplayBuffers::stumps;
  }
  if (buffer != nullptr) {
    // Frames never recorded play back as a still pose, not as noise.
    object->replay = static_cast<ReplayBuffers*>(mem_calloc(1, sizeof(ReplayBuffers)));
    // mem_calloc zeroes the storage; only the one buffer matching the type is allocated.
    if (object->replay != nullptr) object->replay->*buffer = static_cast<uint8_t*>(mem_calloc(1, bytes));
    replay_history_clear(object);
  }
  return 0;
}

void cobject_free_replay(CObject* const object) {
  if (object == nullptr || object->replay == nullptr) return;
  trace("cobject_free_replay");
  mem_free(object->replay->player);
  mem_free(object->replay->ball);
  mem_free(object->replay->bat);
  mem_free(object->replay->stumps);
  mem_free(object->replay);
  object->replay = nullptr;
}

// Angles are wrapped once each, and the world matrix is rebuilt as rotation then translation; the
// model's position and skeleton root_copy are kept in step. Always returns 0.
int cobject_set_transform(CObject* const object, const float x, const float y, const float z, const float ax,
                          const float ay, const float az) {
  object->position = D3DXVECTOR4(x, y, z, 1.0f);
  object->angles = D3DXVECTOR4(wrap_once(ax), wrap_once(ay), wrap_once(az), 1.0f);
  if (cmodel* const model = object->model) {
    model->position = object->position;
    if (model_skeleton(model) != nullptr) model_skeleton(model)->root_copy = object->position;
  }
  mat_identity(&object->world);
  mat_rotate_xyz(&object->world, &object->world, &object->angles);
  mat_translate(&object->world, &object->world, &object->position);
  return 0;
}

void cobject_stand_player_at(CObject* const object, const float x, const float y, const float z) {
  cobject_set_transform(object, x, y, z, 0.0f, 0.0f, 0.0f);
  // The world matrix ends as identity, so the player's placement is carried only by the positions
  // set just before, not by world.
  mat_identity(&object->world);
}

// ---- Flags ---------------------------------------------------------------

void set_bit_flag(uint32_t* const word, const uint32_t mask, const int on) {
  // Only on == 1 sets the bits; any other value, 2 included, clears them.
  if (on == 1)
    *word |= mask;
  else
    *word &= ~mask;
}

int test_bit_flag(const uint32_t word, const uint32_t mask) { return (word & mask) != 0 ? 1 : 0; }

int cobject_is_skinned(const int index) {
  const CObject* const object = cobject_raw(index);
  return object != nullptr && object->model != nullptr && (object->model->mmode & MMODE_SKINNED) ? 1 : 0;
}

int is_batsman_object(const int index) {
  return index == INDEX_BATSMAN_1 || index == INDEX_BATSMAN_2 ? 1 : 0;
}

// ---- Motion-frame queries --------------------------------------------------

int cobject_motion_index(const int index) {
  const ac* const controller = controller_of(index);
  if (controller == nullptr || controller->current == nullptr) return -1;
  const Engine& e = engine();
  const CMotion* const motion = controller->current->motion;
  // Converts the current item's motion pointer back to its slot in the motion array; a pointer
  // outside that array gives -1.
  if (e.motions == nullptr || motion < e.motions || motion >= e.motions + e.motion_count) return -1;
  return static_cast<int>(motion - e.motions);
}

int cobject_has_valid_motion(const int index) {
  const int motion = cobject_motion_index(index);
  // Also rejects slots at or above MOTION_TABLE_SIZE.
  return motion >= 0 && motion < MOTION_TABLE_SIZE ? 1 : 0;
}

// Checks only the controller's current item. FRAME_ANY matches any frame of the motion;
// FRAME_BEFORE_LAST compares against the item's last_frame minus 1, so last_frame 30 matches frame
// 29.
int checkFrame(const int index, const int motion, const int frame) {
  const ac* const controller = controller_of(index);
  if (controller == nullptr || controller->current == nullptr) {
    trace("NULL ac in checkFrame, object %d", index);
    return 0;
  }
  const AnimItem* const item = controller->current;
  if (item->motion == nullptr || item->motion != cmotion_raw(motion)) return 0;
  if (frame == FRAME_ANY) return 1;
  const int wanted = frame == FRAME_BEFORE_LAST ? item->last_frame - 1 : frame;
  return controller->frame == wanted ? 1 : 0;
}

int motion_frame_count(const int motion) {
  const CMotion* const record = cmotion_raw(motion);
  // Zero when the motion slot is invalid or has no skeleton.
  return record != nullptr && record->skel != nullptr ? record->skel->frame_count : 0;
}

void cobject_set_frame(const int index, const int frame) {
  ac* const controller = controller_of(index);
  if (controller == nullptr) return;
  controller->frame = frame;
  // The integer frame and the float playhead are set together so they agree.
  controller->position = static_cast<float>(frame);
}

void cobject_stop_item(const int index) {
  ac* const controller = controller_of(index);
  if (controller == nullptr || controller->current == nullptr) return;
  // Clears the hold bit and sets play, then resets sampling and speed; the skinned-only variant
  // below changes just the flags.
  controller->current->flags = (controller->current->flags & ~ANIM_HOLD) | ANIM_PLAY;
  controller->sampling = SAMPLE_NEAREST;
  controller->speed = 1.0f;
}

void cobject_stop_item_if_skinned(const int index) {
  ac* const controller = controller_of(index);
  if (controller == nullptr || controller->current == nullptr || !cobject_is_skinned(index)) return;
  controller->current->flags = (controller->current->flags & ~ANIM_HOLD) | ANIM_PLAY;
}

// ---- Random picks ----------------------------------------------------------

int random_pick(const int count, ...) {
  // A count below 1 returns -1 here and 0 in random_pick_or_zero, without reading any variadic
  // argument.
  if (count < 1) return -1;
  va_list values;
  va_start(values, count);
  const int chosen = pick(count, values);
  va_end(values);
  return chosen;
}

int random_pick_or_zero(const int count, ...) {
  if (count < 1) return 0;
  va_list values;
  va_start(values, count);
  const int chosen = pick(count, values);
  va_end(values);
  return chosen;
}

// Shifted down by 1000: a random 0.25 gives 250 - 1000 = -750.
int random_permille() { return static_cast<int>(1000.0f * vu0_random()) - 1000; }

float math_cos(const float angle) { return std::cos(angle); }
float math_sin(const float angle) { return std::sin(angle); }

// ---- Predicted points ----------------------------------------------------

int predictPosEval(CObject* const object, const int frame, D3DXVECTOR4* const out, const int which) {
  *out = D3DXVECTOR4(0, 0, 0, 1);
  ac* const controller = object != nullptr ? object->ac : nullptr;
  if (controller == nullptr || controller->current == nullptr) return 0;
  // partner is non-null only for the batsmen, so only they save and restore their bat.
  const int index = cobject_index(object);
  CObject* const partner = partner_of(index);
  // The look-ahead poses without advancing and puts the pose back, so it
  // neither spends the one-shot forced tick nor leaves a future pose in the
  // model for the rest of the tick.
  PoseSnapshot snapshot;
  snapshot_take(&snapshot, object, partner, index);
  // The controller fields and the current item's flags are saved separately from the pose
  // snapshot; both are put back after the point is read.
  const int32_t state = controller->state;
  const int32_t saved_frame = controller->frame;
  const float saved_position = controller->position;
  AnimItem* const current = controller->current;
  const uint32_t flags = current->flags;

  controller->state = AC_PLAY;
  controller->speed = 1.0f;
  controller->frame = frame;
  controller->position = static_cast<float>(frame);
  // Posing at frame writes the model, skeleton and partner; pose_player_compute then derives the
  // hand and joint points that read_point uses.
  ac_apply_pose(object, partner, controller, 0);
  if (object->model != nullptr && (object->model->mmode & MMODE_SKINNED)) pose_player_compute(object->model);
  const int found = read_point(object, which, out);
  // On a miss out stays the origin; w is forced to 1 either way.
  if (!found) *out = D3DXVECTOR4(0, 0, 0, 1);
  out->w = 1.0f;

  controller->state = state;
  controller->frame = saved_frame;
  controller->position = saved_position;
  // current is restored too, so any item change made while posing does not survive the look-ahead.
  controller->current = current;
  current->flags = flags;
  snapshot_restore(&snapshot, object, partner, index);
  return found;
}

int predictPos(const int index, const int motion, const int frame, D3DXVECTOR4* const out, const int which) {
  *out = D3DXVECTOR4(0, 0, 0, 1);
  CObject* const object = cobject_raw(index);
  const CMotion* const wanted = cmotion_raw(motion);
  // Indices below 1 are refused, so object 0 is never predicted.
  if (motion < 0 || frame < 0 || index < 1 || object == nullptr || wanted == nullptr) {
    trace("predictPos | negative index, anim %d, frame %d, player %d\n", motion, frame, index);
    return 0;
  }
  ac* const controller = object->ac;
  // Controller state and speed are saved before anything is changed so both return unchanged
  // however the search ends.
  if (controller == nullptr || controller->current == nullptr) return 0;
  const int32_t state = controller->state;
  const float speed = controller->speed;
  AnimItem* const current = controller->current;
  controller->state = AC_PLAY;
  controller->speed = 1.0f;
  // The search starts at the current item, so a motion that has already finished in the chain is
  // not found.
  const AnimItem* const item = find_item(current, wanted);
  int found = 0;
  if (item == nullptr) {
    trace("predictPos | AC CHILD IS NULL1! anim=%d, frame=%d", motion, frame);
  } else {
    controller->current = const_cast<AnimItem*>(item);
    predictPosEval(object, frame, out, which);
    // found reports only that the item was located; when the point cannot be read, out is still
    // the origin.
    found = 1;
  }
  controller->state = state;
  controller->speed = speed;
  controller->current = current;
  return found;
}

int predictPosNext(const int index, const int motion, const int frame, D3DXVECTOR4* const out,
                   const int which) {
  *out = D3DXVECTOR4(0, 0, 0, 1);
  CObject* const object = cobject_raw(index);
  const CMotion* const wanted = cmotion_raw(motion);
  if (motion < 0 || frame < 0 || index < 1 || object == nullptr || wanted == nullptr) {
    trace("predictPos | negative index %d %d %d", motion, frame, index);
    return 0;
  }
  ac* const controller = object->ac;
  if (controller == nullptr || controller->current == nullptr) return 0;
  // State and speed are put back too: a look-ahead must not wake a paused controller.
  const int32_t state = controller->state;
  const float speed = controller->speed;
  AnimItem* const current = controller->current;
  controller->state = AC_PLAY;
  controller->speed = 1.0f;
  // Starting at current->next skips the playing item, so this finds the next occurrence of the
  // motion even when it is playing now.
  const AnimItem* const item = find_item(current->next, wanted);
  int found = 0;
  if (item != nullptr) {
    controller->current = const_cast<AnimItem*>(item);
    predictPosEval(object, frame, out, which);
    found = 1;
  }
  controller->state = state;
  controller->speed = speed;
  controller->current = current;
  return found;
}

// ---- Facing --------------------------------------------------------------

void object_set_facing(const int index, const D3DXVECTOR4* const facing) {
  // Null facing or an out-of-range index leaves the stored facing unchanged.
  if (index >= 0 && index < INDEX_COUNT && facing != nullptr) s_facing[index] = *facing;
}

const D3DXVECTOR4* object_facing(const int index) {
  return index >= 0 && index < INDEX_COUNT ? &s_facing[index] : nullptr;
}

float object_heading(const int index) {
  const D3DXVECTOR4* const facing = object_facing(index);
  // Heading in the x-z plane from +x: facing (0,0,1) gives π/2; a zero facing gives 0.
  return facing != nullptr ? std::atan2(facing->z, facing->x) : 0.0f;
}

// ---- Path blending -------------------------------------------------------

void path_blend_start(const int index, const D3DXVECTOR4* const target, const int which,
                      const int start_motion, const int start_frame, const int end_motion,
                      const int end_frame) {
  if (target == nullptr) return;
  path_blend_begin(index, target, false, which, start_motion, start_frame, end_motion, end_frame);
}

void path_blend_start_z(const int index, const float target_z, const int which, const int start_motion,
                        const int start_frame, const int end_motion, const int end_frame) {
  // Only z is used; path_blend_begin's z_only drops the x correction.
  const D3DXVECTOR4 target(0.0f, 0.0f, target_z, 1.0f);
  path_blend_begin(index, &target, true, which, start_motion, start_frame, end_motion, end_frame);
}

// Call after starting the blend, since path_blend_begin recomputes frame_count. Speeds at or below
// 0.01 leave it; speed 2 halves 40 frames to 20.
void path_blend_scale_frames(const int index) {
  const ac* const controller = controller_of(index);
  if (index < 0 || index >= PATH_BLEND_SLOTS || controller == nullptr) return;
  if (controller->speed > 0.01f)
    s_blends[index].frame_count =
        static_cast<int>(static_cast<float>(s_blends[index].frame_count) / controller->speed);
}

// Drops the override and idles the slot; the stored offset remains until the next start.
void path_blend_clear(const int index) {
  if (index < 0 || index >= PATH_BLEND_SLOTS) return;
  s_overrides[index] = nullptr;
  s_blends[index].state = 0;
}

void path_blend_clear_all() {
  for (int i = 0; i < PATH_BLEND_SLOTS; ++i) path_blend_clear(i);
}

void path_blend_update_all() {
  for (int i = 0; i < PATH_BLEND_SLOTS; ++i) path_blend_step(i);
}

const D3DXVECTOR4* path_blend_override(const int index) {
  return index >= 0 && index < PATH_BLEND_SLOTS ? s_overrides[index] : nullptr;
}

int path_blend_state(const int index) {
  return index >= 0 && index < PATH_BLEND_SLOTS ? s_blends[index].state : -1;
}

// ---- Markers ---------------------------------------------------------------

void place_fielding_cursor(const D3DXVECTOR4* const marker, const D3DXVECTOR4* const cursor, const int mode) {
  // Modes 0 and 1 snap both points; higher modes move each halfway toward its target on every
  // call, so from 0 toward 10 the point goes 5, 7.5, 8.75.
  if (mode < 2) {
    s_marker_point = *marker;
    s_cursor_point = *cursor;
  } else {
    vec_lerp(&s_marker_point, &s_marker_point, marker, 0.5f);
    vec_lerp(&s_cursor_point, &s_cursor_point, cursor, 0.5f);
  }
  // Computed from the unsmoothed points and turned by π, giving a value in (0, 2π];
  // cobject_set_transform's single wrap brings values above 3.14 down, e.g. 4.0 to -2.28.
  const float heading = std::atan2(marker->x - cursor->x, marker->z - cursor->z) + MATH_PI;
  if (CObject* const bracket = cobject_raw(INDEX_BRACKET))
    cobject_set_transform(bracket, s_marker_point.x, 0.0f, s_marker_point.z, 0.0f, 0.0f, 0.0f);
  if (CObject* const arrow = cobject_raw(INDEX_ARROW))
    cobject_set_transform(arrow, s_marker_point.x, 0.0f, s_marker_point.z, 0.0f, heading, 0.0f);
  if (CObject* const pointer = cobject_raw(INDEX_CURSOR)) {
    // The cursor's part scale is set to 3 on every placement.
    if (pointer->model != nullptr) pointer->model->parts.scale = 3.0f;
    cobject_set_transform(pointer, s_cursor_point.x, 0.0f, s_cursor_point.z, 0.0f, 0.0f, 0.0f);
  }
}
