// Fielder motions: the capture bank, the take table, starting and queuing
// motions, the angle classes of where the ball is, and the small recipes
// (chase, dive, milling).
#include "app/vector_math.h"
#include "engine/mbcfg.h"
#include "engine/motion.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "sim/internal/fielding_internal.h"
#include "sim/sim.h"

#include <cstdio>

using namespace fielding_detail;

namespace {

// The take table: motion, drop motion, kind (0 no drop, 1 droppable, 2 the
// drop carries its own take frame), frame (kind 2).
struct TakeRow {
  int32_t motion, constant, drop, kind, frame;
};
constexpr TakeRow TAKES[25] = {
    {218, 100, -1, 0, -1},  {220, 100, -1, 0, -1},  {252, 100, -1, 0, -1},  {255, 100, -1, 0, -1},
    {222, 100, -1, 0, -1},  {249, 100, -1, 0, -1},  {250, 100, -1, 0, -1},  {225, 100, -1, 0, -1},
    {251, 100, -1, 0, -1},  {226, 100, -1, 0, -1},  {233, 100, 281, 1, -1}, {234, 100, 282, 1, -1},
    {235, 100, 282, 1, -1}, {236, 100, 282, 1, -1}, {246, 100, 281, 1, -1}, {616, 100, 281, 1, -1},
    {241, 100, 282, 1, -1}, {242, 100, 282, 1, -1}, {238, 100, 282, 1, -1}, {239, 100, 282, 1, -1},
    {237, 100, 289, 2, 54}, {240, 100, 285, 2, 24}, {245, 100, 288, 2, 17}, {243, 100, 287, 2, 11},
    {244, 100, 286, 2, 9},
};

CMotion* playable(const int motion) {
  CMotion* m = cmotion_raw(motion);
  if (m != nullptr && motion_frames(m) > 0) return m;
  m = cmotion_raw(200); // a missing capture plays the first milling motion
  return m != nullptr && motion_frames(m) > 0 ? m : nullptr;
}

uint32_t with_mirror_fix(const int motion, const uint32_t flags) {
  // These two were captured turning the other way.
  return motion == 217 || motion == 254 ? flags ^ ANIM_MIRROR : flags;
}

float turned_angle(const int turn, float a) {
  if (turn == 18 || turn == 21) return a <= 0.0f ? a + MATH_PI : a - MATH_PI;
  if (turn == 10 || turn == 19) return a - MATH_PI / 2.0f;
  if (turn == 12 || turn == 20) return a + MATH_PI / 2.0f;
  return a;
}

} // namespace

int LoadFielderCaptures() {
  int loaded = 0;
  auto load = [&loaded](const int slot, const char* folder, const char* name) {
    CMotion* const m = cmotion_raw(slot);
    if (m == nullptr) return;
    if (motion_frames(m) > 0) {
      ++loaded;
      return;
    }
    char path[160];
    std::snprintf(path, sizeof path, "captures\\%s\\%s", folder, name);
    if (motion_load(m, MOTION_SKELETAL, path) > 0) ++loaded;
  };
  for (int k = 0; k < FIELDER_CAPTURE_COUNT; ++k)
    load(FIELDER_CAPTURE_BASE + k, "fielder", fielder_capture_table[k].name);
  // Fielders also play takes of the keeper's bank; the keeper's own loading skips filled slots.
  for (int k = 0; k < KEEPER_CAPTURE_COUNT; ++k)
    load(KEEPER_CAPTURE_BASE + k, "keeper", keeper_capture_table[k].name);
  return loaded;
}

const CaptureAttr* GetCaptureInfo(const int motion) {
  if (motion >= KEEPER_CAPTURE_BASE && motion < KEEPER_CAPTURE_BASE + KEEPER_CAPTURE_COUNT)
    return &keeper_capture_table[motion - KEEPER_CAPTURE_BASE];
  if (motion >= FIELDER_CAPTURE_BASE && motion < FIELDER_CAPTURE_BASE + FIELDER_CAPTURE_COUNT)
    return &fielder_capture_table[motion - FIELDER_CAPTURE_BASE];
  return nullptr; // no action, or a motion of another bank
}

int FindAnimAttr(const int motion) {
  for (int i = 0; i < 25; ++i)
    if (TAKES[i].motion == motion) return i;
  return -1;
}
int GetAnimAttr2(const int motion) {
  const int i = FindAnimAttr(motion);
  return i < 0 ? -1 : TAKES[i].drop;
}
int GetAnimAttr3(const int motion) {
  const int i = FindAnimAttr(motion);
  return i < 0 ? -1 : TAKES[i].kind;
}
int GetAnimAttr4(const int motion) {
  const int i = FindAnimAttr(motion);
  return i < 0 ? -1 : TAKES[i].frame;
}

void QueuePlayerMotionTurned(const int object, const int motion, const float yaw, const uint32_t flags) {
  CObject* const record = cobject_raw(object);
  if (record == nullptr) return;
  const MBCFG* const table = theGAME()->engine.mbcfg;
  static MBCFG entry;
  const MBCFG* const found = table != nullptr ? mbcfg_find(table, record->scene_motion, motion) : nullptr;
  entry = found != nullptr ? *found : MBCFG{0, -1, 0, 0, 0, 0.0f, 0.0f};
  if (!(entry.from != -1 && entry.to == 0)) entry.from = entry.to = 0;
  entry.yaw_to = wrap_degrees(entry.yaw_to + yaw);
  record->scene_motion = motion;
  CMotion* const m = playable(motion);
  if (m == nullptr || record->ac == nullptr) return;
  set_object_animate_flag(object, 1);
  cobject_queue_motion(record, nullptr, m, nullptr, with_mirror_fix(motion, flags), &entry);
}

void QueuePlayerMotion(const int object, const int motion, const uint32_t flags) {
  QueuePlayerMotionTurned(object, motion, 0.0f, flags);
}

void StartPlayerMotionAt(const int object, const D3DXVECTOR4* const point, const float yaw, const int motion,
                         const uint32_t flags) {
  CObject* const record = cobject_raw(object);
  if (record == nullptr) return;
  path_blend_clear(object);
  const D3DXVECTOR4 at = point != nullptr ? *point : record->position;
  record->scene_motion = motion;
  CMotion* const m = playable(motion);
  if (m == nullptr) return;
  set_object_animate_flag(object, 1);
  cobject_start_motion_at(record, nullptr, static_cast<uint32_t>(motion), &at, yaw, m, nullptr,
                          with_mirror_fix(motion, flags));
}

void StartPlayerMotion(const int object, const FieldPlacement*, const float yaw, const int motion,
                       const uint32_t flags) {
  StartPlayerMotionAt(object, nullptr, yaw, motion, flags);
}

float FacingHeading(const int object) {
  return object == INDEX_BOWLER ? -MATH_PI / 2.0f : GetFieldPlacement(object)->heading;
}

float FielderAngleToPoint(const int object, const D3DXVECTOR4* const point) {
  const D3DXVECTOR4& p = object_position(object);
  return wrap_radians(-std::atan2(point->z - p.z, point->x - p.x) - FacingHeading(object));
}

int TurnCodeOfAngle(const float a) {
  constexpr float BACK = 2.3561945f;
  if (a > 0.0f) return a < 0.5f ? 11 : a < BACK ? 10 : 18;
  return a > -0.5f ? 13 : a > -BACK ? 12 : 21;
}

int FielderTurnCode(const int object, const D3DXVECTOR4* const point) {
  return TurnCodeOfAngle(FielderAngleToPoint(object, point));
}

float HeadingToPoint(const D3DXVECTOR4* const a, const D3DXVECTOR4* const b) {
  const D3DXVECTOR4 d(b->x - a->x, b->y - a->y, b->z - a->z, 0.0f);
  return wrap_radians(MATH_PI - vec_heading_minus_90(&d));
}

int RandomMillingMotion() {
  static constexpr int MOTIONS[14] = {200, 201, 202, 203, 204, 205, 208, 209, 210, 211, 212, 213, 214, 215};
  return MOTIONS[random_permille() % 14];
}

void StartFielderChase(const int object, const D3DXVECTOR4* const point, const int n,
                       const int slide_allowed) {
  float a = FielderAngleToPoint(object, point);
  const int turn = TurnCodeOfAngle(a);
  cobject_stop_item_if_skinned(object);
  const D3DXVECTOR4& p = object_position(object);
  const float from_centre = std::sqrt(p.x * p.x + p.z * p.z);
  if (from_centre > 700.0f && (turn == 18 || turn == 21)) {
    QueuePlayerMotion(object, 253, ANIM_PLAY);
    QueuePlayerMotion(object, 203, ANIM_PLAY);
    return;
  }
  a = turned_angle(turn, a);
  const int start = turn == 10 || turn == 12 || turn == 19 || turn == 20 ? 217
                    : turn == 11 || turn == 13                           ? 224
                                                                         : 254;
  const int loops = std::max(0, (n - motion_frame_count(start) - 14) / 13);
  const uint32_t mirror = static_cast<uint32_t>((turn & 2) * 64);
  if (current_item_is_last(object))
    QueuePlayerMotionTurned(object, start, a * DEG, mirror + ANIM_PLAY);
  else // a between-ball chain is still queued: he sets off at once
    StartPlayerMotionAt(object, nullptr, (FacingHeading(object) + a) * DEG, start, mirror + ANIM_PLAY);
  for (int k = 0; k < loops; ++k) QueuePlayerMotion(object, 216, mirror + ANIM_PLAY);
  if (!CanReachInTime(object, point, n + 5) || !slide_allowed) {
    QueuePlayerMotion(object, 228, mirror + ANIM_PLAY);
    QueuePlayerMotion(object, 203, mirror + ANIM_LOOP);
  } else {
    QueuePlayerMotion(object, 290, mirror + ANIM_PLAY);
    QueuePlayerMotion(object, 227, mirror + ANIM_LOOP);
    QueuePlayerMotionTurned(object, 203, 180.0f, mirror + ANIM_LOOP);
  }
  const FieldPlacement* const placement = GetFieldPlacement(object);
  const int agility = placement->card != nullptr ? card_player(*placement->card)->agility : 0;
  controller_speed(object, 1.0f - 0.05f * static_cast<float>(agility), SAMPLE_CROSSFADE);
  fs().run_loops = loops;
}

void StartFielderDiveOrChase(const int object, const D3DXVECTOR4* const point, const int n) {
  const float d = ground_distance(GetFieldPlacement(object)->position, *point);
  const int turn = FielderTurnCode(object, point);
  cobject_stop_item_if_skinned(object);
  if (d >= 45.0f) {
    StartFielderChase(object, point, n - 20, 0);
    return;
  }
  const int dive = d >= 10.0f ? (point->y >= 10.0f ? 618 : d >= 30.0f ? 617 : 616) : 633;
  const uint32_t flags = turn == 12 || turn == 20 ? ANIM_PLAY : ANIM_PLAY + ANIM_MIRROR;
  if (current_item_is_last(object))
    QueuePlayerMotion(object, dive, flags);
  else
    StartPlayerMotionAt(object, nullptr, FacingHeading(object) * DEG, dive, flags);
  QueuePlayerMotion(object, dive == 633 ? 645 : 227, flags);
  QueuePlayerMotionTurned(object, 203, dive == 633 ? 0.0f : 180.0f, (flags & ANIM_MIRROR) + ANIM_LOOP);
}

void StartFielderMilling(const int object) {
  const FieldingState& f = fs();
  if (object == f.chosen_object) return;
  if (object == INDEX_KEEPER && f.phase != 6 && f.phase != 7) return;
  QueuePlayerMotion(object, GetFieldPlacement(object)->position_class < 3 ? 253 : 639, ANIM_PLAY);
  QueuePlayerMotion(object, RandomMillingMotion(), ANIM_LOOP);
}
