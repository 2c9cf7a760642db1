// Small helpers shared by the fielding module's files.
#pragma once

#include "app/game_object.h"
#include "engine/anim.h"
#include "engine/engine.h"
#include "engine/objects.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/internal/sim_internal.h"
#include "sim/running.h"
#include "sim/sim.h"

#include <algorithm>
#include <cmath>

namespace fielding_detail {

// The module's shared state, reached through the game object and the fielding getters on every
// call, so no pointer is held between ticks.
inline FieldingState& fs() { return theGAME()->fielding; }
inline FieldingModule& mod() { return *GetFieldingModule(); }
inline FieldingControl& ctl() { return *GetFieldingControl(); }

// Distance on the ground plane: height is ignored, so (3, 9, 4) to (0, 0, 0) gives 5.
inline float ground_distance(const D3DXVECTOR4& from, const D3DXVECTOR4& to) {
  const float dx = from.x - to.x, dz = from.z - to.z;
  return std::sqrt(dx * dx + dz * dz);
}

// With no record the shared static origin is returned; otherwise a reference into the record,
// valid only while that record lives.
inline const D3DXVECTOR4& object_position(const int object) {
  static const D3DXVECTOR4 origin(0, 0, 0, 1);
  const CObject* const record = cobject_raw(object);
  return record != nullptr ? record->position : origin;
}

// Null when the object has no record, so the helpers below do nothing for it.
inline ac* controller_of_object(const int object) {
  CObject* const record = cobject_raw(object);
  return record != nullptr ? record->ac : nullptr;
}

inline void controller_command(const int object, const int command) {
  if (ac* const c = controller_of_object(object)) ac_set_state(c, command);
}

// Speed and sampling are set together, and both are skipped when there is no controller.
inline void controller_speed(const int object, const float speed, const int sampling) {
  if (ac* const c = controller_of_object(object)) {
    ac_set_speed(c, speed);
    ac_set_sampling(c, sampling);
  }
}

// An object without a controller never counts as paused.
inline bool controller_paused(const int object) {
  const ac* const c = controller_of_object(object);
  return c != nullptr && c->state == AC_PAUSED;
}

inline bool plays(const int object, const int motion) { return checkFrame(object, motion, FRAME_ANY) != 0; }

// False when nothing is playing.
inline bool current_item_mirrored(const int object) {
  const ac* const c = controller_of_object(object);
  return c != nullptr && c->current != nullptr && (c->current->flags & ANIM_MIRROR) != 0;
}

// Queued motions play after the current item only when nothing else is queued behind it.
inline bool current_item_is_last(const int object) {
  const ac* const c = controller_of_object(object);
  return c != nullptr && c->current != nullptr && c->current->next == nullptr;
}

// Each capture lookup gives -1 when the motion has no row.
inline int capture_gather(const int motion) {
  const CaptureAttr* const row = GetCaptureInfo(motion);
  return row != nullptr ? row->gather : -1;
}
inline int capture_release(const int motion) {
  const CaptureAttr* const row = GetCaptureInfo(motion);
  return row != nullptr ? row->release : -1;
}
inline int capture_next(const int motion) {
  const CaptureAttr* const row = GetCaptureInfo(motion);
  return row != nullptr ? row->next : -1;
}

// Bowler kinds that spin the ball.
inline bool spinner(const int kind) { return kind == 2 || kind == 3; }

// The batsmen have called a run on this ball.
inline bool batsmen_running() { return GetRunningControl()->run_call_state != 0; }

// True when the bowling side's controller index is negative.
inline bool computer_fielding() { return theGAME()->side_controllers.bowling_controller < 0; }

// Radians times this give degrees: 1.5708 gives about 90.
inline constexpr float DEG = 57.29578f;

} // namespace fielding_detail
