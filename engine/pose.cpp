// Controller sampling and posing.
#include "engine/internal/pose.h"
#include "engine/engine.h"

#include "app/game_object.h"
#include "app/services.h"
#include "app/vector_math.h"
#include "engine/anim.h"
#include "engine/internal/angles.h"
#include "engine/internal/lanes.h"
#include "engine/internal/motion_sample.h"
#include "engine/model.h"
#include "engine/motion.h"
#include "engine/objects.h"
#include "engine/world_links.h"

#include <algorithm>
#include <bit>
#include <cmath>

// When nonzero, pose_player samples only the joint set pose_joints_read gives for the model
// instead of JOINTS_ALL; it is read afresh on every pose.
int32_t pose_headless = 0;

namespace {

// Steps of 1 % towards the centre before a player outside the boundary is
// given up on (0.99^1000 is below 1e-4): a polygon that does not hold the
// centre must not hang the pose.
constexpr int kMaxBoundarySteps = 1000;
// Used where the bat's height is rebuilt: this share of the body's raw root height is taken off
// the bat's own height, so body 100 and bat 50 give 50 - 11 before POSE_ROOT_Z_LIFT is added.
constexpr float kBatRootShare = 0.11f; // the bat rises with the body: 1 - 0.89

bool mirrored(const AnimItem* const item) { return (item->flags & ANIM_MIRROR) != 0; }

// A quarter turn about X: made once, as posing turns every player with it on every tick.
const D3DXMATRIX& motion_to_world_turn() {
  static const D3DXMATRIX turn = [] {
    D3DXMATRIX m;
    D3DXMatrixRotationX(&m, -MATH_HALF_PI);
    return m;
  }();
  return turn;
}

// The yaw is multiplied by DEG_TO_RAD before the Z rotation, so accumulated_yaw is kept in the
// unit that constant converts from.
D3DXMATRIX yaw_matrix(const float yaw) {
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, yaw * DEG_TO_RAD);
  return m;
}

D3DXMATRIX quat_matrix(const D3DXQUATERNION& q) {
  D3DXMATRIX m;
  quat_to_matrix(&m, &q);
  return m;
}

// The input's w is forced to 1 so the matrix's translation always applies; the output's w is reset
// to 1 rather than divided through, so only x, y and z carry the result.
D3DXVECTOR4 transform_point(const D3DXVECTOR4& p, const D3DXMATRIX& m) {
  D3DXVECTOR4 out;
  const D3DXVECTOR4 in(p.x, p.y, p.z, 1.0f);
  vec_transform(&out, &m, &in);
  out.w = 1.0f;
  return out;
}

D3DXVECTOR4 lerp_point(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const float t) {
  return D3DXVECTOR4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, 1.0f);
}

D3DXQUATERNION slerp(const D3DXQUATERNION& a, const D3DXQUATERNION& b, const float t) {
  D3DXQUATERNION out;
  quat_slerp(&out, &a, &b, t);
  return out;
}

// The two frames and the weight of an interpolated sample.
struct FramePair {
  // f0 is the frame at or below the position, f1 the next one capped at the last frame, and t the
  // weight of f1, in [0, 1].
  int f0;
  int f1;
  float t;
};

// A reversed range collapses to its first frame. For frames 0 to 10, u = 3.4 gives frames 3 and 4
// at t 0.4; u = 10.7 gives 10 and 10, so the last pose holds; u = -2 gives 0 and 1 at t 0.
FramePair frame_pair(const AnimItem* const item, const float u) {
  const int last = std::max(item->first_frame, item->last_frame);
  const int f0 = std::clamp(static_cast<int>(std::trunc(u)), item->first_frame, last);
  return {f0, std::min(f0 + 1, last), std::clamp(u - static_cast<float>(f0), 0.0f, 1.0f)};
}

// Sampling 0 and 1: the root (placed) and the local turns of the item's
// joints in a set (JointIndex bits).
void sample_plain(const ac* const controller, const AnimItem* const item, Skeleton* const skeleton,
                  const uint32_t joints) {
  // Callers reach this only when the item's skeletal data exists. SAMPLE_NEAREST reads
  // controller->frame as it stands; any other sampling blends around controller->position.
  const SkeletalMotionData* const data = item->motion->skel;
  const bool mirror = mirrored(item);
  D3DXVECTOR4 root;
  if (controller->sampling == SAMPLE_NEAREST) {
    const int f = controller->frame;
    root = skeletal_root_at(data, f, mirror);
    // Walks the set bits of joints from the lowest: left &= left - 1 clears the bit just handled,
    // so 0b1010 gives joint 1, then joint 3.
    for (uint32_t left = joints; left != 0; left &= left - 1) {
      const int j = std::countr_zero(left);
      const D3DXQUATERNION q = skeletal_joint_at(data, f, j, mirror);
      quat_to_matrix(&skeleton->local[j], &q);
    }
  } else {
    const FramePair p = frame_pair(item, controller->position);
    root = lerp_point(skeletal_root_at(data, p.f0, mirror), skeletal_root_at(data, p.f1, mirror), p.t);
    for (uint32_t left = joints; left != 0; left &= left - 1) {
      const int j = std::countr_zero(left);
      const D3DXQUATERNION q =
          slerp(skeletal_joint_at(data, p.f0, j, mirror), skeletal_joint_at(data, p.f1, j, mirror), p.t);
      quat_to_matrix(&skeleton->local[j], &q);
    }
  }
  // The item's accumulated yaw goes onto the root joint's turn after sampling, and the root is
  // placed by the item's own world_placement.
  skeleton->local[JOINT_ROOT] = lanes_product(skeleton->local[JOINT_ROOT], yaw_matrix(item->accumulated_yaw));
  skeleton->root = transform_point(root, item->world_placement);
}

// Sampling 2: before the item's first frame, a cross-fade from the previous
// item's last frame.
void sample_crossfade(const ac* const controller, const AnimItem* const item, Skeleton* const skeleton,
                      const uint32_t joints) {
  const float u = controller->position;
  const AnimItem* const previous = item->prev;
  // Once the position has reached the item's first frame, or there is no earlier skeletal motion
  // to fade from, it interpolates through a copy of the controller, so the caller's sampling mode
  // is left unchanged.
  if (u >= static_cast<float>(item->first_frame) || previous == nullptr || previous->motion == nullptr ||
      previous->motion->skel == nullptr) {
    ac interpolated = *controller;
    interpolated.sampling = SAMPLE_INTERPOLATE;
    sample_plain(&interpolated, item, skeleton, joints);
    return;
  }
  // The fade spans the one frame before first_frame: with first_frame 20, u = 19.25 gives t 0.25,
  // u = 19 or less gives 0 (the previous item's pose), and t reaches 1 at 20.
  const float t = std::clamp(1.0f - (static_cast<float>(item->first_frame) - u), 0.0f, 1.0f);
  const SkeletalMotionData* const from = previous->motion->skel;
  const SkeletalMotionData* const to = item->motion->skel;
  // Each end is placed by its own item's world_placement, so the root moves between two world
  // positions even when the items were placed apart.
  const D3DXVECTOR4 a = transform_point(skeletal_root_at(from, previous->last_frame, mirrored(previous)),
                                        previous->world_placement);
  const D3DXVECTOR4 b =
      transform_point(skeletal_root_at(to, item->first_frame, mirrored(item)), item->world_placement);
  skeleton->root = lerp_point(a, b, t);
  for (uint32_t left = joints; left != 0; left &= left - 1) {
    const int j = std::countr_zero(left);
    D3DXQUATERNION qa = skeletal_joint_at(from, previous->last_frame, j, mirrored(previous));
    D3DXQUATERNION qb = skeletal_joint_at(to, item->first_frame, j, mirrored(item));
    // For the root the yaws are folded into the quaternions before the slerp, so the turn blends
    // from one yaw to the other instead of one yaw being applied afterwards as in sample_plain.
    if (j == JOINT_ROOT) {
      const D3DXQUATERNION ya = yaw_quat(previous->accumulated_yaw);
      const D3DXQUATERNION yb = yaw_quat(item->accumulated_yaw);
      quat_multiply(&qa, &qa, &ya);
      quat_multiply(&qb, &qb, &yb);
    }
    const D3DXQUATERNION q = slerp(qa, qb, t);
    quat_to_matrix(&skeleton->local[j], &q);
  }
}

// The bat: position in the item's motion space and world-less turn.
void sample_rigid(const ac* const controller, const AnimItem* const item, D3DXVECTOR4* const position,
                  D3DXMATRIX* const rotation) {
  const RigidMotionData* const data = item->second->rigid;
  const D3DXVECTOR4 origin = motion_origin(item->motion);
  const bool mirror = mirrored(item);
  D3DXQUATERNION q;
  if (controller->sampling == SAMPLE_NEAREST) {
    *position = rigid_position_at(data, controller->frame, mirror, origin);
    q = rigid_rotation_at(data, controller->frame, mirror);
  } else {
    const FramePair p = frame_pair(item, controller->position);
    *position = lerp_point(rigid_position_at(data, p.f0, mirror, origin),
                           rigid_position_at(data, p.f1, mirror, origin), p.t);
    q = slerp(rigid_rotation_at(data, p.f0, mirror), rigid_rotation_at(data, p.f1, mirror), p.t);
  }
  *rotation = lanes_product(quat_matrix(q), yaw_matrix(item->accumulated_yaw));
}

// Motion axes become world axes with a uniform scale: (x, y, z) becomes (x, z, -y) times scale, so
// (1, 2, 3) at scale 2 gives (2, 6, -4).
D3DXVECTOR4 to_world(const D3DXVECTOR4& p, const float scale) {
  return D3DXVECTOR4(p.x * scale, p.z * scale, -p.y * scale, 1.0f);
}

void add_override(D3DXVECTOR4* const p, const D3DXVECTOR4* const correction) {
  if (correction == nullptr) return;
  p->x += correction->x;
  p->y += correction->y;
  p->z += correction->z;
}

// Null for a null model or part array, for an index at or past the part count, or when that part
// holds no rigid state.
RigidBodyState* part_state(cmodel* const model, const int part) {
  if (model == nullptr || model->parts.parts == nullptr || part >= model->parts.count) return nullptr;
  return model->parts.parts[part].rigid;
}

// Called only for skinned models with a skeleton and skeletal motion. The body is sampled, its
// height rebuilt, its axes swapped to the world's, the root turned, the facing published, the path
// correction added and the body pulled inside the boundary; the bat comes last and shares the
// height rule, turn and correction.
void pose_player(CObject* const object, CObject* const partner, const ac* const controller) {
  cmodel* const model = object->model;
  Skeleton* const skeleton = model_skeleton(model);
  const AnimItem* const item = controller->current;
  const SkeletalMotionData* const data = item->motion->skel;
  // Without drawing nothing reads the turns of joints the simulation does not.
  const uint32_t joints = pose_headless ? pose_joints_read(model) : JOINTS_ALL;
  if (controller->sampling == SAMPLE_CROSSFADE)
    sample_crossfade(controller, item, skeleton, joints);
  else
    sample_plain(controller, item, skeleton, joints);
  // The height comes from the unmirrored root at the nearest frame even when the rest was
  // interpolated or cross-faded. It replaces the sampled z, which to_world then turns into world
  // y.
  const float body_z = skeletal_root_at(data, controller->frame, false).z;
  skeleton->root.z = body_z * POSE_ROOT_Z_SCALE + POSE_ROOT_Z_LIFT;
  skeleton->root = to_world(skeleton->root, MOTION_TO_WORLD);
  const D3DXMATRIX& turn = motion_to_world_turn();
  skeleton->local[JOINT_ROOT] = lanes_product(skeleton->local[JOINT_ROOT], turn);

  const int index = cobject_index(object);
  // Motion +X turned by the root joint's finished matrix is the facing the object is given.
  D3DXVECTOR4 facing = transform_point(D3DXVECTOR4(1, 0, 0, 1), skeleton->local[JOINT_ROOT]);
  object_set_facing(index, &facing);
  const D3DXVECTOR4* const correction = path_blend_override(index);
  add_override(&skeleton->root, correction);
  // Each step scales x and z by POSE_BOUNDARY_PULL and keeps the height. Both conditions are
  // checked again on every step, and the step count caps the loop.
  for (int step = 0; step < kMaxBoundarySteps && fielding_by_hand() && pose_outside_boundary(&skeleton->root);
       ++step) {
    skeleton->root.x *= POSE_BOUNDARY_PULL;
    skeleton->root.z *= POSE_BOUNDARY_PULL;
  }

  // The bat is part 0 of the partner's model. With no partner, no such part, or no rigid second
  // motion on the item, only the body is posed.
  RigidBodyState* const bat = partner != nullptr ? part_state(partner->model, 0) : nullptr;
  if (bat == nullptr || item->second == nullptr || item->second->rigid == nullptr) return;
  D3DXVECTOR4 position;
  D3DXMATRIX rotation;
  sample_rigid(controller, item, &position, &rotation);
  position = transform_point(position, item->world_placement);
  const int f = controller->frame;
  // As with the body, the bat's height is rebuilt: its unmirrored, origin-free height at the
  // nearest frame, less its share of the body's height, plus the lift.
  const float bat_z = rigid_position_at(item->second->rigid, f, false, D3DXVECTOR4(0, 0, 0, 1)).z;
  position.z = bat_z - body_z * kBatRootShare + POSE_ROOT_Z_LIFT;
  bat->position = to_world(position, MOTION_TO_WORLD);
  bat->rotation = lanes_product(rotation, turn);
  add_override(&bat->position, correction);
}

// Frames past either end are clamped to the data's range. Positions and rotations are stored frame
// by frame, MOTION_PART_COUNT entries per frame, so with 5 parts, frame 3 part 2 is entry 17.
// Parts without rigid state are skipped.
void pose_stumps(CObject* const object, const ac* const controller) {
  const AnimItem* const item = controller->current;
  const FivePartMotionData* const data = item->motion->parts;
  const int f = std::clamp(controller->frame, 0, data->frame_count - 1);
  const D3DXMATRIX& turn = motion_to_world_turn();
  const D3DXMATRIX yaw = yaw_matrix(item->accumulated_yaw);
  for (int k = 0; k < MOTION_PART_COUNT; ++k) {
    RigidBodyState* const part = part_state(object->model, k);
    if (part == nullptr) continue;
    const size_t at = static_cast<size_t>(f) * MOTION_PART_COUNT + k;
    part->position = to_world(transform_point(data->positions[at], item->world_placement), 1.0f);
    part->rotation = lanes_product(lanes_product(quat_matrix(data->rotations[at]), yaw), turn);
  }
}

} // namespace

// Fails with -1 on a null object or motion, or on a motion with no frames. The first start
// allocates a zeroed controller, which stays null if that fails; later starts drop the queued
// items and reuse the controller before ac_init sets it up again.
int cobject_start_motion(CObject* const object, CObject*, const uint32_t id,
                         const D3DXVECTOR4* const motion_position, const float yaw, CMotion* const motion,
                         CMotion* const second, const uint32_t flags) {
  if (object == nullptr || motion == nullptr || motion_frames(motion) < 1) return -1;
  if (object->ac == nullptr) {
    object->ac = static_cast<ac*>(mem_calloc(1, sizeof(ac)));
    if (object->ac == nullptr) return -1;
  } else {
    ac_free_items(object->ac);
  }
  return ac_init(object->ac, id, motion_position, yaw, motion, second, flags);
}

int cobject_start_motion_at(CObject* const object, CObject* const partner, const uint32_t id,
                            const D3DXVECTOR4* const world_position, const float yaw, CMotion* const motion,
                            CMotion* const second, const uint32_t flags) {
  if (world_position == nullptr) return -1;
  D3DXVECTOR4 p;
  world_to_motion(&p, world_position);
  return cobject_start_motion(object, partner, id, &p, yaw, motion, second, flags);
}

int cobject_queue_motion(CObject* const object, CObject*, CMotion* const motion, CMotion* const second,
                         const uint32_t flags, const MBCFG* const entry) {
  if (object == nullptr || object->ac == nullptr) return -1;
  return AddAnimationItem(object->ac, motion, second, flags, entry);
}

void cobject_set_motion_origin(CObject* const object, CObject*, const D3DXVECTOR4* const world_position,
                               const float yaw) {
  if (object == nullptr || object->ac == nullptr || world_position == nullptr) return;
  D3DXVECTOR4 p;
  world_to_motion(&p, world_position);
  ac_rebase(object->ac, &p, yaw);
}

// Shifts the first item's position by dx and dz in world space, keeps its height and yaw, and
// rebases the controller there; it needs at least one item.
void cobject_move_motion_to(CObject* const object, const float dx, const float dz) {
  if (object == nullptr || object->ac == nullptr || object->ac->first == nullptr) return;
  const AnimItem* const first = object->ac->first;
  D3DXVECTOR4 p;
  motion_to_world(&p, &first->position);
  p.x += dx;
  p.z += dz;
  cobject_set_motion_origin(object, nullptr, &p, first->yaw);
}

// Returns -1 without a current item and 0 otherwise. Posing comes before the advance, so the pose
// shown is that of the frame before the step.
int ac_apply_pose(CObject* const object, CObject* const partner, ac* const controller, const int advance) {
  if (object == nullptr || controller == nullptr || controller->current == nullptr) return -1;
  // When bit 64 of the state is set, the pending command runs first; current is read only after
  // it.
  if (controller->state & 64) ac_command(controller);
  cmodel* const model = object->model;
  const AnimItem* const item = controller->current;
  if (model != nullptr) {
    // A skinned model with a skeleton takes the state on its skeleton, and any other model takes
    // it on its parts; the partner's parts take it too.
    if ((model->mmode & MMODE_SKINNED) && model_skeleton(model) != nullptr)
      model_skeleton(model)->pose_state = controller->state;
    else
      model->parts.mode = controller->state;
  }
  if (partner != nullptr && partner->model != nullptr) partner->model->parts.mode = controller->state;

  if (model != nullptr && (model->mmode & MMODE_SKINNED) && model_skeleton(model) != nullptr &&
      item->motion != nullptr && item->motion->skel != nullptr)
    pose_player(object, partner, controller);
  else if (model != nullptr && model->mmode == MMODE_STUMPS && item->motion != nullptr &&
           item->motion->parts != nullptr)
    pose_stumps(object, controller);

  const Engine& engine = theGAME()->engine;
  // When one frame is drawn in several passes, only pass 0 steps the animation, unless
  // force_anim_advance is 1.
  if (advance && (engine.redraw_pass == 0 || engine.force_anim_advance == 1)) ac_advance(controller);

  const int partner_index = cobject_index(partner);
  // Only partners at the two bat indexes copy part 0's rotation and position, just written by
  // pose_player, onto the object.
  if (partner_index == INDEX_BAT_1 || partner_index == INDEX_BAT_2) {
    const RigidBodyState* const bat = part_state(partner->model, 0);
    if (bat != nullptr) {
      partner->part_rotation = bat->rotation;
      partner->part_position = bat->position;
    }
  }
  return 0;
}

int ac_animate(CObject* const object, CObject* const partner, ac* const controller) {
  return ac_apply_pose(object, partner, controller, 1);
}

int cobject_animate_ex(CObject* const object, CObject* const partner, const int advance) {
  if (object == nullptr || object->ac == nullptr) return -1;
  return ac_apply_pose(object, partner, object->ac, advance);
}

int cobject_animate(CObject* const object, CObject* const partner) {
  return cobject_animate_ex(object, partner, 1);
}

// The part's pivot is moved to the origin, the part is turned about it, and then it is moved to
// its position, whose x is scaled by a different factor from y and z.
void part_draw_matrix(D3DXMATRIX* const out, const RigidBodyState* const part) {
  mat_identity(out);
  const D3DXVECTOR4 pivot(-part->pivot.x, -part->pivot.y, -part->pivot.z, 1.0f);
  mat_translate(out, out, &pivot);
  *out = *out * part->rotation;
  const D3DXVECTOR4 moved(part->position.x * 0.10724907f, part->position.y * 0.11976257f,
                          part->position.z * 0.11976257f, 1.0f);
  mat_translate(out, out, &moved);
}
