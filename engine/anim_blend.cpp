// Generated in-between motions.  Roots and rotations of the previous item are
// read at its end and those of the next motion at its start, each mirrored by
// its own item's flag; the next motion's roots and root turn are first turned
// by the yaw difference so the blend leads into the turned motion.
//
// Mode 0 carries the root on from the previous item's last root with a
// velocity that moves from the previous motion's end velocity to the next
// motion's start velocity, both the mean over three frames next to the join.
// Modes 1 and 2 cross-fade the previous item's last n frames with the next
// motion's first n frames (mode 2 showing each pair twice).
#include "engine/internal/anim_blend.h"

#include "app/services.h"
#include "app/vector_math.h"
#include "engine/anim.h"
#include "engine/engine.h"
#include "engine/internal/angles.h"
#include "engine/internal/motion_sample.h"
#include "engine/mbcfg.h"
#include "engine/motion.h"

#include <algorithm>

namespace {

D3DXVECTOR4 lerp_point(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const float t) {
  return D3DXVECTOR4(a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, a.z * (1.0f - t) + b.z * t,
                     1.0f);
}

D3DXQUATERNION slerp(const D3DXQUATERNION& a, const D3DXQUATERNION& b, const float t) {
  D3DXQUATERNION out;
  quat_slerp(&out, &a, &b, t);
  return out;
}

D3DXQUATERNION turned(const D3DXQUATERNION& q, const D3DXQUATERNION& yaw) {
  D3DXQUATERNION out;
  quat_multiply(&out, &q, &yaw);
  return out;
}

// Half the difference of two points, as a velocity (w = 0).
D3DXVECTOR4 half_difference(const D3DXVECTOR4& to, const D3DXVECTOR4& from) {
  return D3DXVECTOR4((to.x - from.x) * 0.5f, (to.y - from.y) * 0.5f, (to.z - from.z) * 0.5f, 0.0f);
}

CMotion* new_motion(const uint32_t type, const int frames) {
  CMotion* const motion = static_cast<CMotion*>(mem_calloc(1, sizeof(CMotion)));
  if (motion == nullptr) return nullptr;
  motion->type = type;
  if (type == MOTION_RIGID)
    motion->rigid = rigid_data_alloc(frames);
  else
    motion->skel = skeletal_data_alloc(frames);
  if (motion->rigid == nullptr && motion->skel == nullptr) {
    mem_free(motion);
    return nullptr;
  }
  return motion;
}

// Where output frame k reads its two sources and how much of the next one.
struct Step {
  int previous_frame;
  int next_frame;
  float t;
};

struct Plan {
  int mode;
  int n;     // source frames
  int count; // generated frames
  int c;     // the previous item's frames before it was shortened
  float yaw;
  bool previous_mirrored;
  bool next_mirrored;
  D3DXQUATERNION yaw_turn;
  D3DXVECTOR4 start_velocity; // mode 0
  D3DXVECTOR4 end_velocity;
  D3DXVECTOR4 next_first; // modes 1, 2: the next roots turn about this point...
  D3DXVECTOR4 shift;      // ...and move by this

  Step step(const int k) const {
    if (mode == BLEND_INTERPOLATE) return {c - 1, 0, static_cast<float>(k + 1) / static_cast<float>(n + 1)};
    if (mode == BLEND_OVERLAP) return {c - n + k, k, static_cast<float>(k + 1) / static_cast<float>(n + 1)};
    const int source = k / 2;
    return {c - n + source, source, static_cast<float>(k + 1) / static_cast<float>(2 * n + 2)};
  }

  // A next-motion point carried into the previous motion's space.
  D3DXVECTOR4 moved(const D3DXVECTOR4& p) const {
    const D3DXVECTOR4 turned_point = turn_about(p, next_first, yaw);
    return D3DXVECTOR4(turned_point.x + shift.x, turned_point.y + shift.y, turned_point.z + shift.z, 1.0f);
  }

  D3DXVECTOR4 velocity(const float t) const {
    return D3DXVECTOR4(start_velocity.x * (1.0f - t) + end_velocity.x * t,
                       start_velocity.y * (1.0f - t) + end_velocity.y * t,
                       start_velocity.z * (1.0f - t) + end_velocity.z * t, 0.0f);
  }
};

void make_body(const Plan& plan, const SkeletalMotionData* const previous,
               const SkeletalMotionData* const next, SkeletalMotionData* const out) {
  D3DXVECTOR4 root = skeletal_root_at(previous, plan.c - 1, plan.previous_mirrored);
  for (int k = 0; k < plan.count; ++k) {
    const Step s = plan.step(k);
    if (plan.mode == BLEND_INTERPOLATE) {
      const D3DXVECTOR4 v = plan.velocity(s.t);
      root = D3DXVECTOR4(root.x + v.x, root.y + v.y, root.z + v.z, 1.0f);
      out->roots[k] = root;
    } else {
      out->roots[k] = lerp_point(skeletal_root_at(previous, s.previous_frame, plan.previous_mirrored),
                                 plan.moved(skeletal_root_at(next, s.next_frame, plan.next_mirrored)), s.t);
    }
    D3DXQUATERNION* const rotations = out->rotations + static_cast<size_t>(k) * JOINT_COUNT;
    for (int j = 0; j < JOINT_COUNT; ++j) {
      D3DXQUATERNION to = skeletal_joint_at(next, s.next_frame, j, plan.next_mirrored);
      if (j == JOINT_ROOT) to = turned(to, plan.yaw_turn);
      rotations[j] = slerp(skeletal_joint_at(previous, s.previous_frame, j, plan.previous_mirrored), to, s.t);
    }
  }
}

// The partner's rigid motion by the same rules, mirrored about the body
// motions' first roots and moved with the body.
void make_second(const Plan& plan, const RigidMotionData* const previous, const D3DXVECTOR4& previous_origin,
                 const RigidMotionData* const next, const D3DXVECTOR4& next_origin,
                 RigidMotionData* const out) {
  D3DXVECTOR4 position = rigid_position_at(previous, plan.c - 1, plan.previous_mirrored, previous_origin);
  for (int k = 0; k < plan.count; ++k) {
    const Step s = plan.step(k);
    if (plan.mode == BLEND_INTERPOLATE) {
      const D3DXVECTOR4 v = plan.velocity(s.t);
      position = D3DXVECTOR4(position.x + v.x, position.y + v.y, position.z + v.z, 1.0f);
      out->positions[k] = position;
    } else {
      out->positions[k] =
          lerp_point(rigid_position_at(previous, s.previous_frame, plan.previous_mirrored, previous_origin),
                     plan.moved(rigid_position_at(next, s.next_frame, plan.next_mirrored, next_origin)), s.t);
    }
    out->rotations[k] =
        slerp(rigid_rotation_at(previous, s.previous_frame, plan.previous_mirrored),
              turned(rigid_rotation_at(next, s.next_frame, plan.next_mirrored), plan.yaw_turn), s.t);
  }
  // A mirrored ten-frame overlap keeps the bat clear of the body sideways.
  if (plan.mode == BLEND_OVERLAP && plan.n == 10 && plan.previous_mirrored) {
    const float y0 = out->positions[0].y;
    for (int k = 0; k < 10; ++k) out->positions[k].y = y0 + (k <= 4 ? 0.25f * k : 0.24f * (9 - k));
  }
}

} // namespace

int anim_make_blend(const BlendRequest* const request, BlendResult* const result) {
  *result = BlendResult{};
  const AnimItem* const last = request->previous;
  const CMotion* const previous_motion = last->motion;
  const CMotion* const next_motion = request->next_motion;
  // Only player motions are blended; a mode past 2 generates nothing.
  if (request->frames < 1 || request->mode < BLEND_INTERPOLATE || request->mode > BLEND_SLOW_OVERLAP ||
      previous_motion == nullptr || previous_motion->skel == nullptr || next_motion->skel == nullptr)
    return 0;
  const SkeletalMotionData* const previous = previous_motion->skel;
  const SkeletalMotionData* const next = next_motion->skel;

  Plan plan{};
  plan.mode = request->mode;
  plan.c = last->last_frame + 1;
  plan.yaw = request->yaw;
  plan.previous_mirrored = (last->flags & ANIM_MIRROR) != 0;
  plan.next_mirrored = (request->next_flags & ANIM_MIRROR) != 0;
  plan.yaw_turn = yaw_quat(request->yaw);
  int n = request->frames;
  if (plan.mode == BLEND_INTERPOLATE) {
    n = std::min(n, BLEND_MAX_FRAMES);
  } else {
    // The previous item keeps at least one frame and the next one starts inside its motion.
    n = std::min({n, last->last_frame - last->first_frame, next->frame_count - 1});
    if (n < 1) return 0;
  }
  plan.n = n;
  plan.count = plan.mode == BLEND_SLOW_OVERLAP ? 2 * n : n;

  const D3DXVECTOR4 zero(0, 0, 0, 1);
  const int end = plan.c - 1;
  plan.start_velocity = half_difference(skeletal_root_at(previous, end, plan.previous_mirrored),
                                        skeletal_root_at(previous, end - 2, plan.previous_mirrored));
  plan.end_velocity = turn_about(half_difference(skeletal_root_at(next, 2, plan.next_mirrored),
                                                 skeletal_root_at(next, 0, plan.next_mirrored)),
                                 zero, plan.yaw);
  plan.end_velocity.w = 0.0f;
  plan.next_first = skeletal_root_at(next, 0, plan.next_mirrored);
  const D3DXVECTOR4 anchor = skeletal_root_at(previous, plan.mode == BLEND_OVERLAP ? plan.c - n : plan.c - 1,
                                              plan.previous_mirrored);
  plan.shift = D3DXVECTOR4(anchor.x - plan.next_first.x, anchor.y - plan.next_first.y,
                           anchor.z - plan.next_first.z, 0.0f);

  CMotion* const body = new_motion(next_motion->type, plan.count);
  if (body == nullptr) return -1;
  make_body(plan, previous, next, body->skel);

  CMotion* second = nullptr;
  const CMotion* const previous_second = last->second;
  const CMotion* const next_second = request->next_second;
  if (previous_second != nullptr && previous_second->rigid != nullptr && next_second != nullptr &&
      next_second->rigid != nullptr) {
    second = new_motion(next_second->type, plan.count);
    if (second == nullptr) {
      anim_free_generated(body);
      return -1;
    }
    make_second(plan, previous_second->rigid, previous->roots[0], next_second->rigid, next->roots[0],
                second->rigid);
  }
  result->body = body;
  result->second = second;
  result->shorten = plan.mode == BLEND_INTERPOLATE ? 0 : n;
  result->start_frame = result->shorten;
  return 0;
}

void anim_free_generated(CMotion* const motion) {
  if (motion == nullptr) return;
  motion_free(motion);
  mem_free(motion);
}
