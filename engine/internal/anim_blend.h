// In-between motions for queued captures (engine-private): the frames that
// carry the body from the end of the previous item into the next motion, by
// the blend entry's mode.
#pragma once

#include <cstdint>

struct AnimItem;
struct CMotion;

inline constexpr int BLEND_MAX_FRAMES = 250; // 10 s: a generated motion never needs more

struct BlendRequest {
  const AnimItem* previous; // the controller's last item
  const CMotion* next_motion;
  const CMotion* next_second; // the partner's motion, or null
  uint32_t next_flags;
  int mode;   // BLEND_*; 3 and above make nothing
  int frames; // n of the entry
  float yaw;  // the next item's turn, degrees
};

struct BlendResult {
  CMotion* body;   // the generated body motion, or null for none
  CMotion* second; // the generated partner motion, or null
  int shorten;     // frames taken off the previous item's end
  int start_frame; // where the next item starts
};

// 0 (with or without a generated motion), or -1 when memory runs out.
int anim_make_blend(const BlendRequest* request, BlendResult* result);
// Frees a generated motion and its data; null is allowed.
void anim_free_generated(CMotion* motion);
