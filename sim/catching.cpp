/*
 * Counts how many animation frames an object needs to reach a frame of a motion by stepping its
 * own controller forward and then restoring it from a copy. Cheap checks come first (no record,
 * controller or motion; already there; motion not queued), so the stepping runs only when the
 * motion is in the item list.
 */
#include "sim/catching.h"
#include "engine/engine.h"

#include "engine/anim.h"
#include "engine/motion.h"
#include "engine/objects.h"

namespace {
constexpr int kMaxFrames = 10000;
} // namespace

int FramesUntilMotionFrame(const int object, const int motion, const int frame) {
  CObject* const record = cobject_raw(object);
  ac* const controller = record != nullptr ? record->ac : nullptr;
  const CMotion* const wanted = cmotion_raw(motion);
  if (controller == nullptr || controller->current == nullptr || wanted == nullptr) return -1;
  if (checkFrame(object, motion, frame)) return 0;
  bool listed = false;
  for (const AnimItem* item = controller->first; item != nullptr && !listed; item = item->next)
    listed = item->motion == wanted;
  if (!listed) return -1;

  // The whole controller is copied so the stepping can be undone. Forcing the state to playing at
  // speed 1 makes each step one frame.
  const ac saved = *controller;
  controller->state = AC_PLAYING;
  controller->speed = 1.0f;
  const int middle = motion_frames(wanted) / 2;
  int result = FRAMES_NEVER_ARRIVE;
  for (int count = 0; count < kMaxFrames; ++count) {
    if (controller->current->motion == wanted && (frame == FRAME_ANY || controller->frame >= middle)) {
      // For a 20-frame motion the middle is 10. Asking for frame 15 and reaching the middle after
      // 4 steps gives 4 + 15 - 10 = 9.
      result = frame == FRAME_ANY ? count : count + frame - middle;
      break;
    }
    ac_step(controller);
    if (controller->state != AC_PLAYING) break; // an item that stops the list never reaches m
  }
  *controller = saved;
  return result;
}
