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
// FindAnimAttr returns the first row whose motion matches. Rows of kind 2 carry their drop's take
// frame; the others hold -1.
constexpr TakeRow TAKES[25] = {
    {FM_FIELD_CHASE_AND_THROW_90B_PT1, 100, -1, 0, -1},
    {FM_FIELD_CHASE_AND_THROW_90_PT1, 100, -1, 0, -1},
    {FM_FIELD_RUNNING_IN_AND_UNDERARM, 100, -1, 0, -1},
    {FM_FIELD_CHASE_AND_THROW, 100, -1, 0, -1},
    {FM_FIELD_CHASE_AND_THROW_135, 100, -1, 0, -1},
    {FM_FIELD_LONG_BARRIER_AND_THROW, 100, -1, 0, -1},
    {FM_FIELD_LONG_BARRIER_AND_UNDERARM, 100, -1, 0, -1},
    {FM_FIELD_RUNNING_IN_AND_THROW, 100, -1, 0, -1},
    {FM_FIELD_STRAIGHT_LOW, 100, -1, 0, -1},
    {FM_FIELD_FORWARDS, 100, -1, 0, -1},
    {FM_CATCH_RUNNING_IN_DIVE, 100, FM_DROP_DIVE, 1, -1},
    {FM_CATCH_RUNNING_IN, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_RUNNING_IN2, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_SKIER, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_DIVE_MEDIUM_MEDIUM, 100, FM_DROP_DIVE, 1, -1},
    {KM_CATCH_DIVE_LOW_MEDIUM, 100, FM_DROP_DIVE, 1, -1},
    {FM_CATCH_STRAIGHT_EASY, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_STRAIGHT_LOW, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_IN_DEEP_SHORT, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_STEP_BACK, 100, FM_DROP_SKIER, 1, -1},
    {FM_CATCH_IN_DEEP_REVERSE_HANDS, 100, FM_DROP_IN_DEEP_REVERSE_HANDS, 2, 54},
    {FM_CATCH_SIDE_CHEST, 100, FM_DROP_SIDE_CHEST, 2, 24},
    {FM_CATCH_STRAIGHT_ABOVE_HEAD, 100, FM_DROP_STRAIGHT_ABOVE_HEAD, 2, 17},
    {FM_CATCH_STRAIGHT_WAIST, 100, FM_DROP_STRAIGHT_WAIST, 2, 11},
    {FM_CATCH_STRAIGHT_JUMP, 100, FM_DROP_STRAIGHT_JUMP, 2, 9},
};

// A motion counts as playable only with frames loaded. Failing that, the chatting capture stands
// in; with neither, the result is null and callers start or queue nothing.
CMotion* playable(const int motion) {
  CMotion* m = cmotion_raw(motion);
  if (m != nullptr && motion_frames(m) > 0) return m;
  m = cmotion_raw(FM_CHATTING); // a missing capture plays the first milling motion
  return m != nullptr && motion_frames(m) > 0 ? m : nullptr;
}

// The flip is an exclusive or. Asking for ANIM_MIRROR on these two plays them unmirrored, and
// leaving it off plays them mirrored.
uint32_t with_mirror_fix(const int motion, const uint32_t flags) {
  // These two were captured turning the other way.
  return motion == FM_RUN_FROM_POISED_90 || motion == FM_TURN_AND_CHASE ? flags ^ ANIM_MIRROR : flags;
}

// Turns the angle to the point into what is left after the start motion's own turn. Behind codes
// shift by π towards zero, so 2.8 becomes about -0.34 and -2.8 about 0.34. Mirrored side codes
// subtract π/2, side codes add π/2, and ahead codes keep the angle.
float turned_angle(const int turn, float a) {
  if (turn == TURN_BEHIND_MIRRORED || turn == TURN_BEHIND) return a <= 0.0f ? a + MATH_PI : a - MATH_PI;
  if (turn == TURN_SIDE_MIRRORED || turn == TURN_SIDE_MIRRORED_2) return a - MATH_PI / 2.0f;
  if (turn == TURN_SIDE || turn == TURN_SIDE_2) return a + MATH_PI / 2.0f;
  return a;
}

} // namespace

// Counts the slots that end up with frames. A slot already holding frames is counted without
// loading, and a slot with no motion record is skipped.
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
    // The path is captures\folder\name; snprintf cuts anything longer than 159 characters.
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

// Maps a motion to its bank's attribute row by its offset from the bank's base. The keeper bank is
// tested first.
const CaptureAttr* GetCaptureInfo(const int motion) {
  if (motion >= KEEPER_CAPTURE_BASE && motion < KEEPER_CAPTURE_BASE + KEEPER_CAPTURE_COUNT)
    return &keeper_capture_table[motion - KEEPER_CAPTURE_BASE];
  if (motion >= FIELDER_CAPTURE_BASE && motion < FIELDER_CAPTURE_BASE + FIELDER_CAPTURE_COUNT)
    return &fielder_capture_table[motion - FIELDER_CAPTURE_BASE];
  return nullptr; // no action, or a motion of another bank
}

// A linear scan of the 25 rows. A motion not found gives -1, which each getter below passes on as
// -1.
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
  // The transition is looked up in the engine's motion config, from the object's current scene
  // motion to the new one.
  const MBCFG* const found = table != nullptr ? mbcfg_find(table, record->scene_motion, motion) : nullptr;
  // A single static entry is reused by every call and refilled each time. With no table or no
  // match, a default with from -1 is used.
  entry = found != nullptr ? *found : MBCFG{0, -1, 0, 0, 0, 0.0f, 0.0f};
  // from and to are kept only when from is set and to is 0; in every other case both are zeroed.
  if (!(entry.from != -1 && entry.to == 0)) entry.from = entry.to = 0;
  // The caller's yaw, in degrees, is added to the entry's end yaw and wrapped.
  entry.yaw_to = wrap_degrees(entry.yaw_to + yaw);
  // scene_motion is set before the playable check, so even a motion that cannot be queued becomes
  // the source of the next lookup.
  record->scene_motion = motion;
  CMotion* const m = playable(motion);
  // Nothing is queued without a playable motion or a controller.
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
  // Any path blend is cleared first. A null point starts the motion where the object stands.
  // Callers pass the yaw already multiplied by DEG.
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
  // The placement argument is ignored.
  StartPlayerMotionAt(object, nullptr, yaw, motion, flags);
}

float FacingHeading(const int object) {
  // The bowler always faces -π/2; every other object uses its placement's heading.
  return object == INDEX_BOWLER ? -MATH_PI / 2.0f : GetFieldPlacement(object)->heading;
}

float FielderAngleToPoint(const int object, const D3DXVECTOR4* const point) {
  const D3DXVECTOR4& p = object_position(object);
  // The angle from the object's facing to the point, wrapped. A fielder at the origin with heading
  // 0 and a point at z 100 gives -atan2(100, 0) = -π/2, which TurnCodeOfAngle calls a side turn.
  return wrap_radians(-std::atan2(point->z - p.z, point->x - p.x) - FacingHeading(object));
}

// Positive angles give the mirrored codes: under 0.5 is ahead, under 3π/4 is side, and beyond that
// is behind. An angle of exactly 0 is an unmirrored ahead.
int TurnCodeOfAngle(const float angle) {
  constexpr float BACK = 2.3561945f;
  if (angle > 0.0f)
    return angle < 0.5f ? TURN_AHEAD_MIRRORED : angle < BACK ? TURN_SIDE_MIRRORED : TURN_BEHIND_MIRRORED;
  return angle > -0.5f ? TURN_AHEAD : angle > -BACK ? TURN_SIDE : TURN_BEHIND;
}

int FielderTurnCode(const int object, const D3DXVECTOR4* const point) {
  return TurnCodeOfAngle(FielderAngleToPoint(object, point));
}

float HeadingToPoint(const D3DXVECTOR4* const from, const D3DXVECTOR4* const to) {
  const D3DXVECTOR4 d(to->x - from->x, to->y - from->y, to->z - from->z, 0.0f);
  return wrap_radians(MATH_PI - vec_heading_minus_90(&d));
}

int RandomMillingMotion() {
  static constexpr int MOTIONS[14] = {FM_CHATTING,
                                      FM_CLAPPING,
                                      FM_CLAPPING_ABOVE_HEAD,
                                      FM_IDLE_STAND,
                                      FM_PICK_SEAM,
                                      FM_PRACTICE_BOWL,
                                      FM_SQUATTING_WAITING,
                                      FM_STANDING_HANDS_ON_HIPS,
                                      FM_STANDING_STROKE_HEAD,
                                      FM_STANDING_WANDER_STROKE_HEAD,
                                      FM_STRETCHING1,
                                      FM_STRETCHING2,
                                      FM_STRETCHING3,
                                      FM_STRETCHING4};
  // One of the 14 motions, chosen by random_permille modulo 14.
  return MOTIONS[random_permille() % 14];
}

void StartFielderChase(const int object, const D3DXVECTOR4* const point, const int ticks,
                       const int slide_allowed) {
  float a = FielderAngleToPoint(object, point);
  const int turn = TurnCodeOfAngle(a);
  cobject_stop_item_if_skinned(object);
  const D3DXVECTOR4& p = object_position(object);
  const float from_centre = std::sqrt(p.x * p.x + p.z * p.z);
  // A fielder more than 700 from the centre with the point behind him does not chase: he stands up
  // and idles.
  if (from_centre > 700.0f && (turn == TURN_BEHIND_MIRRORED || turn == TURN_BEHIND)) {
    QueuePlayerMotion(object, FM_POISED_INTO_STAND, ANIM_PLAY);
    QueuePlayerMotion(object, FM_IDLE_STAND, ANIM_PLAY);
    return;
  }
  a = turned_angle(turn, a);
  // Side codes start with the 90-degree run, ahead codes with the straight start, and behind codes
  // with turn-and-chase.
  const int start =
      turn == TURN_SIDE_MIRRORED || turn == TURN_SIDE || turn == TURN_SIDE_MIRRORED_2 || turn == TURN_SIDE_2
          ? FM_RUN_FROM_POISED_90
      : turn == TURN_AHEAD_MIRRORED || turn == TURN_AHEAD ? FM_RUN_FROM_POISED
                                                          : FM_TURN_AND_CHASE;
  // Run loops of 13 ticks fill the ticks left after the start motion and 14 more, rounded down and
  // never below zero. 100 ticks with a 30-frame start give (100-30-14)/13 = 4 loops.
  const int loops = std::max(0, (ticks - motion_frame_count(start) - 14) / 13);
  const uint32_t mirror = static_cast<uint32_t>((turn & 2) * 64);
  if (current_item_is_last(object))
    QueuePlayerMotionTurned(object, start, a * DEG, mirror + ANIM_PLAY);
  else // a between-ball chain is still queued: he sets off at once
    StartPlayerMotionAt(object, nullptr, (FacingHeading(object) + a) * DEG, start, mirror + ANIM_PLAY);
  for (int k = 0; k < loops; ++k) QueuePlayerMotion(object, FM_RUN_LOOP1, mirror + ANIM_PLAY);
  // If the point cannot be reached within ticks + 5, or sliding is not allowed, the run slows to a
  // stop. Otherwise it ends with a slide, a get-up and an idle turned 180 degrees.
  if (!CanReachInTime(object, point, ticks + 5) || !slide_allowed) {
    QueuePlayerMotion(object, FM_DECELERATE_TO_STOP, mirror + ANIM_PLAY);
    QueuePlayerMotion(object, FM_IDLE_STAND, mirror + ANIM_LOOP);
  } else {
    QueuePlayerMotion(object, FM_SLIDE_TO_FIELD_PT1, mirror + ANIM_PLAY);
    QueuePlayerMotion(object, FM_GET_UP_OFF_FLOOR, mirror + ANIM_LOOP);
    QueuePlayerMotionTurned(object, FM_IDLE_STAND, 180.0f, mirror + ANIM_LOOP);
  }
  const FieldPlacement* const placement = GetFieldPlacement(object);
  const int agility = placement->card != nullptr ? card_player(*placement->card)->agility : 0;
  // Agility slows playback by 0.05 per point: agility 4 gives 0.8. Without a card the speed is
  // 1.0.
  controller_speed(object, 1.0f - 0.05f * static_cast<float>(agility), SAMPLE_CROSSFADE);
  fs().run_loops = loops;
}

void StartFielderDiveOrChase(const int object, const D3DXVECTOR4* const point, const int ticks) {
  // Distance is measured from the placement's position, not where the fielder now stands. At 45 or
  // more he chases instead, with 20 ticks fewer and no slide.
  const float d = ground_distance(GetFieldPlacement(object)->position, *point);
  const int turn = FielderTurnCode(object, point);
  cobject_stop_item_if_skinned(object);
  if (d >= 45.0f) {
    StartFielderChase(object, point, ticks - 20, 0);
    return;
  }
  // Under 10 away he takes the low side spinner take. Otherwise a point 10 or more high gets the
  // medium dive, 30 or more away the long low dive, and the rest the medium low dive. At 35 away
  // and 5 high, the long low dive is chosen.
  const int dive = d >= 10.0f ? (point->y >= 10.0f ? KM_CATCH_DIVE_MEDIUM_MEDIUM
                                 : d >= 30.0f      ? KM_CATCH_DIVE_LOW_LONG
                                                   : KM_CATCH_DIVE_LOW_MEDIUM)
                              : KM_CATCH_SIDE_LOW_SPINNER;
  // Only the unmirrored side codes play unmirrored; every other code, ahead and behind included,
  // is mirrored.
  const uint32_t flags = turn == TURN_SIDE || turn == TURN_SIDE_2 ? ANIM_PLAY : ANIM_PLAY + ANIM_MIRROR;
  if (current_item_is_last(object))
    QueuePlayerMotion(object, dive, flags);
  else
    StartPlayerMotionAt(object, nullptr, FacingHeading(object) * DEG, dive, flags);
  // The side spinner take ends in the keeper's stand-up and an idle with no extra turn. Every dive
  // ends in a get-up and an idle turned 180 degrees.
  QueuePlayerMotion(object,
                    dive == KM_CATCH_SIDE_LOW_SPINNER ? static_cast<int>(KM_KEEPER_POISED_INTO_STAND)
                                                      : FM_GET_UP_OFF_FLOOR,
                    flags);
  QueuePlayerMotionTurned(object, FM_IDLE_STAND, dive == KM_CATCH_SIDE_LOW_SPINNER ? 0.0f : 180.0f,
                          (flags & ANIM_MIRROR) + ANIM_LOOP);
}

void StartFielderMilling(const int object) {
  const FieldingState& f = fs();
  // The chosen fielder never mills. The keeper mills only in the dead and beats-field phases.
  if (object == f.chosen_object) return;
  if (object == INDEX_KEEPER && f.phase != FIELDING_PHASE_DEAD && f.phase != FIELDING_PHASE_BEATS_FIELD)
    return;
  QueuePlayerMotion(object,
                    GetFieldPlacement(object)->position_class < 3 ? static_cast<int>(FM_POISED_INTO_STAND)
                                                                  : KM_READY_INTO_STAND,
                    ANIM_PLAY);
  QueuePlayerMotion(object, RandomMillingMotion(), ANIM_LOOP);
}
