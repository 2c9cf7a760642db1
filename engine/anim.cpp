// The animation controller: starting, queuing, commands and the per-tick
// advance.  The in-between motions of blend entries are made in anim_blend.cpp.
#include "engine/anim.h"
#include "engine/engine.h"

#include "app/game_object.h"
#include "app/services.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/internal/angles.h"
#include "engine/internal/anim_blend.h"
#include "engine/internal/motion_sample.h"
#include "engine/mbcfg.h"
#include "engine/motion.h"

#include <algorithm>
#include <cmath>

namespace {

// The memory is zeroed, so a new item starts with null links, id 0 and linked 0 until the caller
// sets them.
AnimItem* new_item() { return static_cast<AnimItem*>(mem_calloc(1, sizeof(AnimItem))); }

// The list must already have a last item.
void link_after(ac* const controller, AnimItem* const item) {
  item->prev = controller->last;
  item->next = nullptr;
  controller->last->next = item;
  controller->last = item;
}

// Plain ids stay below ANIM_ID_WRAP. Example: after a generated item with id 10004, made from
// plain id 3, the next plain id is 10005 - 10000 = 5.
int next_plain_id(const int previous) {
  const int id = previous + 1;
  return id >= ANIM_ID_WRAP ? id - ANIM_ID_WRAP : id;
}

bool mirrored(const AnimItem* const item) { return (item->flags & ANIM_MIRROR) != 0; }

void set_frames(ac* const controller, const int frame) {
  controller->frame = frame;
  controller->position = static_cast<float>(frame);
}

// The nearest whole frame (halves up), clamped into the current item.
void round_frame(ac* const controller) {
  const AnimItem* const item = controller->current;
  // Adding 0.5 and truncating rounds halves up for non-negative positions, so 4.5 gives 5. The max
  // keeps clamp's upper bound from falling below its lower one.
  const int nearest = static_cast<int>(std::trunc(controller->position + 0.5f));
  controller->frame = std::clamp(nearest, item->first_frame, std::max(item->first_frame, item->last_frame));
}

// The root of an item's capture at a frame, in its own motion space.
D3DXVECTOR4 item_root(const AnimItem* const item, const int frame) {
  const CMotion* const motion = item->motion;
  if (motion == nullptr || motion->skel == nullptr) return D3DXVECTOR4(0, 0, 0, 1);
  return skeletal_root_at(motion->skel, frame, mirrored(item));
}

// Excess frames past the current item's end carried into the next item.
void carry(ac* const controller, float excess) {
  // ac_step calls this only when the current item is not the last, so next exists. Example: with
  // last_frame 20 and position 21.5, the excess of 1.5 lands on 0.5 in a next item starting at 0,
  // which rounds to frame 1.
  AnimItem* item = controller->current->next;
  controller->current = item;
  controller->position = static_cast<float>(item->first_frame) + excess - 1.0f;
  // If the carry overshoots this item too, the list restarts when it is the last item. Otherwise
  // the carry hops once more, and round_frame clamps whatever remains into that item.
  if (controller->position > static_cast<float>(item->last_frame)) {
    if (item == controller->last) {
      controller->current = controller->first;
      set_frames(controller, controller->first->first_frame);
      return;
    }
    excess = controller->position - static_cast<float>(item->last_frame);
    item = item->next;
    controller->current = item;
    controller->position = static_cast<float>(item->first_frame) + excess - 1.0f;
  }
  round_frame(controller);
}

} // namespace

void anim_placement(D3DXMATRIX* const out, const D3DXVECTOR4* const origin, const float yaw,
                    const D3DXVECTOR4* const target) {
  // The origin point lands exactly on target, because it is moved to zero before the turn.
  mat_identity(out);
  const D3DXVECTOR4 back(-origin->x, -origin->y, -origin->z, 1.0f);
  mat_translate(out, out, &back);
  mat_rotate_z(out, out, yaw * DEG_TO_RAD);
  mat_translate(out, out, target);
}

void world_to_motion(D3DXVECTOR4* const out, const D3DXVECTOR4* const world) {
  // Example: world (0.26, 1, 0) becomes motion (1, 0, 3.846); world y becomes motion z.
  const D3DXVECTOR4 w = *world;
  *out = D3DXVECTOR4(w.x * MOTION_FROM_WORLD, -w.z * MOTION_FROM_WORLD, w.y * MOTION_FROM_WORLD, 1.0f);
}

void motion_to_world(D3DXVECTOR4* const out, const D3DXVECTOR4* const motion) {
  const D3DXVECTOR4 m = *motion;
  *out = D3DXVECTOR4(m.x * MOTION_TO_WORLD, m.z * MOTION_TO_WORLD, -m.y * MOTION_TO_WORLD, 1.0f);
}

int ac_init(ac* const controller, const uint32_t id, const D3DXVECTOR4* const position, const float yaw,
            CMotion* const motion, CMotion* const second, const uint32_t flags) {
  if (controller == nullptr || motion == nullptr || position == nullptr) return -1;
  // A motion with neither skeletal data nor parts has 0 frames and is refused with -1. Null
  // arguments and a failed allocation are refused the same way.
  const int frames = motion->skel != nullptr ? motion->skel->frame_count
                                             : (motion->parts != nullptr ? motion->parts->frame_count : 0);
  AnimItem* const item = new_item();
  if (item == nullptr || frames < 1) {
    mem_free(item);
    return -1;
  }
  controller->id = id;
  controller->motion_type = motion->type;
  controller->state = AC_PLAYING;
  controller->frame = 0;
  controller->position = 0.0f;
  controller->speed = 1.0f;
  controller->sampling = SAMPLE_NEAREST;
  controller->current = controller->first = controller->last = item;

  item->first_frame = 0;
  item->last_frame = frames - 1;
  item->flags = flags;
  item->motion = motion;
  item->second = second;
  item->yaw = item->accumulated_yaw = wrap_degrees(yaw);
  item->position = *position;
  const D3DXVECTOR4 origin = motion_origin(motion);
  // The first item maps the motion's origin onto the start position, turned by yaw. Nothing comes
  // before it, so its world placement is the same matrix.
  anim_placement(&item->placement, &origin, item->yaw, position);
  item->world_placement = item->placement;
  return 0;
}

int AddAnimationItem(ac* const controller, CMotion* const motion, CMotion* const second, const uint32_t flags,
                     const MBCFG* const entry) {
  // The controller must have been set up by ac_init, and the motion must be of the controller's
  // type.
  if (controller == nullptr || controller->last == nullptr || motion == nullptr ||
      motion->type != controller->motion_type) {
    trace("AddAnimationItem: Motion type error!\n");
    return -1;
  }
  const int frames = motion_frames(motion);
  if (frames < 1) return -1;
  AnimItem* const last = controller->last;

  float yaw = 0.0f;
  // An entry counts only when both from and to are non-negative. Example: yaw_from 170 and yaw_to
  // -170 give wrap(-340) = 20, or -20 after a mirrored item.
  const bool blended = entry != nullptr && entry->from >= 0 && entry->to >= 0;
  if (blended) {
    yaw = wrap_degrees(entry->yaw_to - entry->yaw_from);
    if (mirrored(last)) yaw = wrap_degrees(-yaw);
  }

  BlendRequest request{};
  request.previous = last;
  request.next_motion = motion;
  request.next_second = second;
  request.next_flags = flags;
  request.mode = blended ? entry->mode : 0;
  request.frames = blended ? entry->frames : 0;
  request.yaw = yaw;
  BlendResult blend{};
  // When there is nothing to generate, the blend reports success with a null body, and only the
  // plain item is added.
  if (anim_make_blend(&request, &blend) != 0) return -1;

  AnimItem* generated = nullptr;
  if (blend.body != nullptr) {
    generated = new_item();
    if (generated == nullptr) {
      anim_free_generated(blend.body);
      anim_free_generated(blend.second);
      return -1;
    }
  }
  // Both items are allocated before the previous item or the list is changed. Any failure
  // therefore returns -1, leaves the list unchanged and frees the blend motions.
  AnimItem* const item = new_item();
  if (item == nullptr) {
    mem_free(generated);
    anim_free_generated(blend.body);
    anim_free_generated(blend.second);
    return -1;
  }

  if (generated != nullptr) {
    // The previous item gives up the n frames that the overlap blend replays; in mode 0 shorten is
    // 0.
    last->last_frame -= blend.shorten;
    const int end = last->last_frame;
    const D3DXVECTOR4 p_end = item_root(last, end);
    const D3DXVECTOR4 p_before = item_root(last, end - 1);
    // The target lies one step past the previous item's end, extrapolated in x and y: x 10 at the
    // end and 9 one frame before give 11. The z value is kept.
    const D3DXVECTOR4 target(2.0f * p_end.x - p_before.x, 2.0f * p_end.y - p_before.y, p_end.z, 1.0f);
    const D3DXVECTOR4 origin =
        blend.body->skel != nullptr ? blend.body->skel->roots[0] : D3DXVECTOR4(0, 0, 0, 1);

    // The id is at least ANIM_GENERATED_ID, so ac_free_items frees this item's generated motions.
    generated->id = last->id + ANIM_GENERATED_ID;
    generated->linked = 1;
    generated->first_frame = 0;
    generated->last_frame = motion_frames(blend.body) - 1;
    generated->flags = ANIM_PLAY;
    generated->motion = blend.body;
    generated->second = blend.second;
    // The blend motion is already turned toward the next motion, so this item adds no turn and the
    // accumulated yaw carries over unchanged.
    generated->yaw = 0.0f;
    generated->accumulated_yaw = last->accumulated_yaw;
    if (blend.body->skel != nullptr)
      anim_placement(&generated->placement, &origin, 0.0f, &target);
    else
      mat_identity(&generated->placement);
    // With row vectors, a point goes through this placement first and then through the previous
    // item's world placement.
    generated->world_placement = generated->placement * last->world_placement;
    link_after(controller, generated);
  }

  // This is the generated item if one was linked, so the plain item chains on after the blend.
  AnimItem* const previous = controller->last;
  item->id = next_plain_id(previous->id);
  item->linked = 1;
  // In the overlap modes the first n frames were already cross-faded, so play begins at frame n.
  item->first_frame = blend.start_frame;
  item->last_frame = frames - 1;
  item->flags = flags;
  item->motion = motion;
  item->second = second;
  item->yaw = yaw;
  item->accumulated_yaw = wrap_degrees(yaw + previous->accumulated_yaw);
  if (motion->skel != nullptr) {
    const int first = item->first_frame;
    const D3DXVECTOR4 p_first = skeletal_root_at(motion->skel, first, (flags & ANIM_MIRROR) != 0);
    const D3DXVECTOR4 p_after = skeletal_root_at(motion->skel, first + 1, (flags & ANIM_MIRROR) != 0);
    // The origin is the root extrapolated one frame before the first frame: x 5 and 6 at first and
    // first + 1 give 4. The previous item's end therefore lands one step before the first frame.
    const D3DXVECTOR4 origin(2.0f * p_first.x - p_after.x, 2.0f * p_first.y - p_after.y, p_first.z, 1.0f);
    const D3DXVECTOR4 target = item_root(previous, previous->last_frame);
    anim_placement(&item->placement, &origin, yaw, &target);
  } else {
    const D3DXVECTOR4 zero(0, 0, 0, 1);
    anim_placement(&item->placement, &zero, yaw, &zero);
  }
  item->world_placement = item->placement * previous->world_placement;
  link_after(controller, item);
  return 0;
}

int ac_set_state(ac* const controller, const int value) {
  if (controller == nullptr) return -1;
  // Commands are stored unresolved. ac_step moves only in AC_PLAYING, so a pending command halts
  // play until ac_command turns it into a state.
  controller->state = value;
  return 0;
}

int ac_set_speed(ac* const controller, const float speed) {
  if (controller != nullptr) controller->speed = speed;
  return 0;
}

int ac_set_sampling(ac* const controller, const int mode) {
  if (controller != nullptr) controller->sampling = mode;
  return 0;
}

// Settled states and unknown values are left as they are.
void ac_command(ac* const controller) {
  if (controller == nullptr || controller->current == nullptr) return;
  switch (controller->state) {
  case AC_RESTART_LIST:
    controller->current = controller->first;
    set_frames(controller, controller->first->first_frame);
    controller->state = AC_PLAYING;
    break;
  case AC_RESTART_ITEM:
    set_frames(controller, controller->current->first_frame);
    controller->state = AC_PLAYING;
    break;
  case AC_PLAY:
    controller->state = AC_PLAYING;
    break;
  case AC_PAUSE:
    controller->state = AC_PAUSED;
    break;
  case AC_STOP:
    controller->state = AC_STOPPED;
    break;
  default:
    break;
  }
}

void ac_advance(ac* const controller) {
  Engine& engine = theGAME()->engine;
  // The tick is skipped while match_state is above 12, unless force_anim_advance is set. Clearing
  // the flag means it forces only one tick.
  if (theGAME()->match_display.match_state > 12 && engine.force_anim_advance == 0) return;
  engine.force_anim_advance = 0;
  ac_step(controller);
}

void ac_step(ac* const controller) {
  if (controller == nullptr || controller->current == nullptr || controller->state != AC_PLAYING) return;
  AnimItem* const item = controller->current;
  if (controller->speed > 0.0f) {
    controller->position += controller->speed;
    const float last = static_cast<float>(item->last_frame);
    if (controller->position <= last) {
      round_frame(controller);
    } else if (item->flags & ANIM_STOP) {
      controller->state = AC_STOPPED;
    } else if (item->flags & ANIM_LOOP) {
      // Looping drops the excess, so position 21.5 past last frame 20 returns to first_frame.
      set_frames(controller, item->first_frame);
    } else if (item->flags & ANIM_HOLD) {
      set_frames(controller, item->last_frame);
    } else if ((item->flags & ANIM_RESTART_LIST) || item == controller->last) {
      controller->current = controller->first;
      set_frames(controller, controller->first->first_frame);
    } else {
      carry(controller, controller->position - last);
    }
  } else if (controller->speed < 0.0f) {
    if (controller->frame > item->first_frame) {
      controller->position += controller->speed;
      controller->frame = static_cast<int>(std::trunc(controller->position + 0.5f));
      if (controller->frame < item->first_frame) set_frames(controller, item->first_frame);
    } else {
      // At the item's first frame, play steps back to the previous item's last frame, wrapping
      // from the first item to the last.
      controller->current = item == controller->first ? controller->last : item->prev;
      set_frames(controller, controller->current->last_frame);
    }
  }
}

int ac_free_items(ac* const controller) {
  if (controller == nullptr) return -1;
  AnimItem* item = controller->first;
  while (item != nullptr) {
    AnimItem* const next = item->next;
    // Only generated items own their motions; the motions of plain items are not freed here.
    if (item->id >= ANIM_GENERATED_ID) {
      anim_free_generated(item->motion);
      anim_free_generated(item->second);
    }
    mem_free(item);
    item = next;
  }
  // With last null, AddAnimationItem refuses to append until ac_init runs again.
  controller->current = controller->first = controller->last = nullptr;
  return 0;
}

void ac_rebase(ac* const controller, const D3DXVECTOR4* const position, const float yaw) {
  AnimItem* const first = controller != nullptr ? controller->first : nullptr;
  if (first == nullptr || position == nullptr) return;
  const float a0 = first->accumulated_yaw;
  D3DXMATRIX inverse;
  mat_identity(&inverse);
  mat_inverse(&inverse, &first->world_placement);
  const D3DXVECTOR4 origin = motion_origin(first->motion);
  D3DXMATRIX placement;
  anim_placement(&placement, &origin, wrap_degrees(yaw), position);
  // The change maps the old first world placement onto the new one. For the first item, W x
  // inverse(W) x placement leaves exactly placement.
  const D3DXMATRIX change = inverse * placement;
  first->position = *position;
  first->yaw = wrap_degrees(yaw);
  first->placement = placement;
  for (AnimItem* item = first; item != nullptr; item = item->next) {
    // Each item appended by AddAnimationItem has linked 1, so all items get the same change and
    // keep their places relative to the first.
    if (item != first && item->linked == 0) continue;
    item->world_placement = item->world_placement * change;
    // Example: with a0 30 and a new yaw of 90, an item at 50 becomes 110.
    item->accumulated_yaw = wrap_degrees(yaw - a0 + item->accumulated_yaw);
  }
}
