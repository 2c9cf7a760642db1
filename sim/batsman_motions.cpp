// Batsman motions and captures: the shot bank (300 + id, bats 350 + id) and
// the movement bank (400 + k, bats 500 + k), and the operations through which
// the batting and running code starts and queues a batsman's motion together
// with his bat's, with the left-hander's mirroring.
#include "app/game_object.h"
#include "engine/engine.h"
#include "match/match_scene.h"
#include "sim/internal/batsman_internal.h"
#include "sim/tuning.h"

#include <cstdio>
#include <string_view>

namespace {

// The movement bank, k = 0..42: folder below captures\batsman\ and name.
constexpr const char* MOVEMENT_CAPTURES[BATSMAN_MOVEMENT_COUNT] = {
    "hit_by_ball\\hit_on_body",
    "hit_by_ball\\hit_on_glove",
    "hit_by_ball\\hit_on_head",
    "miling_about\\lean_on_bat_end",
    "miling_about\\lean_on_bat_loop",
    "miling_about\\lean_on_bat_start",
    "miling_about\\straighten_gloves",
    "miling_about\\straighten_shirt",
    "miling_about\\stretching1",
    "miling_about\\stretching2",
    "miling_about\\stretching3",
    "miling_about\\talk_to_other_batsman",
    "miling_about\\talk_to_other_batsman_and_point",
    "miling_about\\tend_to_pitch",
    "miling_about\\waiting_fidget",
    "movement\\back_walk",
    "movement\\bat_up_into_stand",
    "movement\\jog_loop",
    "movement\\move_into_stance",
    "movement\\regain_ground",
    "movement\\run_bat_into_crease",
    "movement\\run_loop_new",
    "movement\\running_decelerate",
    "movement\\running_decide_not_to_run",
    "movement\\running_start_run_from_shot",
    "movement\\running_start_run_from_stand",
    "movement\\running_turn_for_next_run_pt1",
    "movement\\running_turn_for_next_run_pt2",
    "movement\\shuffle_to_leg",
    "movement\\shuffle_to_off",
    "movement\\stance",
    "movement\\start_walk",
    "movement\\take_guard_from_umpire",
    "movement\\walk_into_stand",
    "movement\\walk_loop",
    "movement\\walking_bat_under_arm_loop",
    "non_striker\\backing_up",
    "miling_about\\celebrate_100_pt1",
    "miling_about\\celebrate_100_pt2",
    "movement\\slow_down",
    "movement\\turn_back",
    "movement\\run_dive_getup_pt1",
    "movement\\run_dive_getup_pt2",
};

// Each named batsman motion is the capture it is named after.
constexpr bool movement_is(const BatsmanMotion motion, const std::string_view name) {
  // The comparison runs at compile time, so the checks below cost nothing when the game runs.
  return name == MOVEMENT_CAPTURES[movement_row(motion)];
}
// These checks tie each listed motion's row to its table entry, so reordering the table or the
// enum without the other stops the build. Motions not listed here are unchecked.
static_assert(movement_is(BM_HIT_ON_BODY, "hit_by_ball\\hit_on_body"));
static_assert(movement_is(BM_HIT_ON_GLOVE, "hit_by_ball\\hit_on_glove"));
static_assert(movement_is(BM_HIT_ON_HEAD, "hit_by_ball\\hit_on_head"));
static_assert(movement_is(BM_LEAN_ON_BAT_END, "miling_about\\lean_on_bat_end"));
static_assert(movement_is(BM_LEAN_ON_BAT_LOOP, "miling_about\\lean_on_bat_loop"));
static_assert(movement_is(BM_LEAN_ON_BAT_START, "miling_about\\lean_on_bat_start"));
static_assert(movement_is(BM_STRAIGHTEN_GLOVES, "miling_about\\straighten_gloves"));
static_assert(movement_is(BM_STRETCHING1, "miling_about\\stretching1"));
static_assert(movement_is(BM_STRETCHING2, "miling_about\\stretching2"));
static_assert(movement_is(BM_STRETCHING3, "miling_about\\stretching3"));
static_assert(movement_is(BM_TEND_TO_PITCH, "miling_about\\tend_to_pitch"));
static_assert(movement_is(BM_WAITING_FIDGET, "miling_about\\waiting_fidget"));
static_assert(movement_is(BM_MOVE_INTO_STANCE, "movement\\move_into_stance"));
static_assert(movement_is(BM_REGAIN_GROUND, "movement\\regain_ground"));
static_assert(movement_is(BM_RUN_BAT_INTO_CREASE, "movement\\run_bat_into_crease"));
static_assert(movement_is(BM_RUN_LOOP_NEW, "movement\\run_loop_new"));
static_assert(movement_is(BM_RUNNING_DECIDE_NOT_TO_RUN, "movement\\running_decide_not_to_run"));
static_assert(movement_is(BM_RUNNING_START_RUN_FROM_SHOT, "movement\\running_start_run_from_shot"));
static_assert(movement_is(BM_RUNNING_TURN_FOR_NEXT_RUN_PT1, "movement\\running_turn_for_next_run_pt1"));
static_assert(movement_is(BM_RUNNING_TURN_FOR_NEXT_RUN_PT2, "movement\\running_turn_for_next_run_pt2"));
static_assert(movement_is(BM_SHUFFLE_TO_OFF, "movement\\shuffle_to_off"));
static_assert(movement_is(BM_START_WALK, "movement\\start_walk"));
static_assert(movement_is(BM_TAKE_GUARD_FROM_UMPIRE, "movement\\take_guard_from_umpire"));
static_assert(movement_is(BM_WALK_LOOP, "movement\\walk_loop"));
static_assert(movement_is(BM_WALKING_BAT_UNDER_ARM_LOOP, "movement\\walking_bat_under_arm_loop"));
static_assert(movement_is(BM_BACKING_UP, "non_striker\\backing_up"));
static_assert(movement_is(BM_CELEBRATE_100_PT1, "miling_about\\celebrate_100_pt1"));
static_assert(movement_is(BM_CELEBRATE_100_PT2, "miling_about\\celebrate_100_pt2"));
static_assert(movement_is(BM_SLOW_DOWN, "movement\\slow_down"));
static_assert(movement_is(BM_TURN_BACK, "movement\\turn_back"));
static_assert(movement_is(BM_RUN_DIVE_GETUP_PT2, "movement\\run_dive_getup_pt2"));

void load_pair(const int body_slot, const int bat_slot, const char* const stem) {
  char name[160];
  std::snprintf(name, sizeof name, "%s_0.bin", stem);
  motion_load(GetCMotion(body_slot), MOTION_SKELETAL, name);
  std::snprintf(name, sizeof name, "%s_1.bin", stem);
  motion_load(GetCMotion(bat_slot), MOTION_RIGID, name);
}

// The bat motion that goes with a body motion of a bank.
int bat_motion(const int bank, const int index) {
  // With the shot bank at 300 (bats 350) and the movement bank at 400 (bats 500), shot id 5 pairs
  // with 355 and movement 19 with 519. Any other bank returns index as it stands.
  if (bank == MOTION_SHOT_FIRST) return MOTION_SHOT_FIRST + MOTION_SHOT_BAT_OFFSET + index;
  if (bank == MOTION_BATSMAN_FIRST) return MOTION_BATSMAN_FIRST + MOTION_BATSMAN_BAT_OFFSET + index;
  return index;
}

// Only the two batsmen have bats; for anything else the motion runs without a partner object.
CObject* bat_of(const int object) {
  if (object == INDEX_BATSMAN_1) return GetCObject(INDEX_BAT_1);
  if (object == INDEX_BATSMAN_2) return GetCObject(INDEX_BAT_2);
  return nullptr;
}

// The mirror flag always comes from batsmen[0], the striker's record.
uint32_t striker_mirror() { return theGAME()->batsmen[0].mirror; }

// The motion's record when it holds data, else null (a missing capture starts nothing).
CMotion* loaded(const int motion) {
  // An unknown motion and a motion with no frames are treated alike.
  CMotion* const m = cmotion_raw(motion);
  return m != nullptr && motion_frames(m) > 0 ? m : nullptr;
}

void start_pair(const int object, const int body, const int bat, const uint32_t flags,
                const D3DXVECTOR4* const position, const float yaw) {
  CMotion* const motion = loaded(body);
  // Without a body capture nothing starts and the animate flag is left alone. A missing bat
  // capture still starts the body, with a null second motion.
  if (motion == nullptr) return;
  CObject* const partner = bat_of(object);
  CMotion* const second = loaded(bat);
  set_object_animate_flag(object, 1);
  cobject_start_motion_at(GetCObject(object), partner, static_cast<uint32_t>(body), position, yaw, motion,
                          second, flags);
}

void queue_pair(const int object, const int body, const int bat, const uint32_t flags, const MBCFG* entry) {
  CMotion* const motion = loaded(body);
  CObject* const record = GetCObject(object);
  if (motion == nullptr) return;
  // When the caller gives no entry, it is looked up from the object's scene_motion, which is still
  // the motion being left, and the new body motion. The callers set scene_motion only after this
  // returns, and that order has to stay.
  if (entry == nullptr) entry = mbcfg_find(theGAME()->engine.mbcfg, record->scene_motion, body);
  set_object_animate_flag(object, 1);
  cobject_queue_motion(record, bat_of(object), motion, loaded(bat), flags, entry);
}

} // namespace

void load_batsman_shot_captures(GameObject*) {
  for (int s = 0; s < SHOT_ID_COUNT; ++s) {
    char stem[96];
    std::snprintf(stem, sizeof stem, "captures\\batsman\\shots\\%s", shot_file_names[s]);
    load_pair(MOTION_SHOT_FIRST + s, MOTION_SHOT_FIRST + MOTION_SHOT_BAT_OFFSET + s, stem);
  }
}

void load_batsman_captures(GameObject*) {
  // Motion k loads into 400 + k and its bat into 500 + k. batsman_init calls this only while the
  // bank's first motion is empty.
  for (int k = 0; k < BATSMAN_MOVEMENT_COUNT; ++k) {
    char stem[96];
    std::snprintf(stem, sizeof stem, "captures\\batsman\\%s", MOVEMENT_CAPTURES[k]);
    load_pair(MOTION_BATSMAN_FIRST + k, MOTION_BATSMAN_FIRST + MOTION_BATSMAN_BAT_OFFSET + k, stem);
  }
}

void batsman_start_motion(const int object, const int bank, const int index, uint32_t flags,
                          const D3DXVECTOR4* const position, const float yaw) {
  // Only the striker takes the handedness mirror here; the non-striker's flags are used as given.
  if (object == INDEX_BATSMAN_1) flags |= striker_mirror();
  if (object == INDEX_BATSMAN_1 || object == INDEX_BATSMAN_2)
    start_pair(object, bank + index, bat_motion(bank, index), flags, position, yaw);
  // scene_motion is recorded even for other objects and when the capture is missing, so later
  // blend lookups see the requested motion.
  GetCObject(object)->scene_motion = bank + index;
}

void batsman_blend_motion(const int object, const int bank, const int index, uint32_t flags,
                          const MBCFG* const entry) {
  if (object == INDEX_BATSMAN_1) flags |= striker_mirror();
  if (object == INDEX_BATSMAN_1 || object == INDEX_BATSMAN_2)
    queue_pair(object, bank + index, bat_motion(bank, index), flags, entry);
  GetCObject(object)->scene_motion = bank + index;
}

void batsman_start_run_motion(const int object, const int index, uint32_t flags,
                              const D3DXVECTOR4* const position, const float yaw) {
  // Objects other than the two batsmen get only their scene_motion set, with no motion started.
  if (object != INDEX_BATSMAN_1 && object != INDEX_BATSMAN_2) {
    GetCObject(object)->scene_motion = MOTION_BATSMAN_FIRST + index;
    return;
  }
  // Running motions always mirror the non-striker, and mirror the striker only when his record
  // says so.
  flags |= object == INDEX_BATSMAN_1 ? striker_mirror() : ANIM_MIRROR;
  start_pair(object, MOTION_BATSMAN_FIRST + index, bat_motion(MOTION_BATSMAN_FIRST, index), flags, position,
             yaw);
  GetCObject(object)->scene_motion = MOTION_BATSMAN_FIRST + index;
}

void batsman_queue_run_motion(const int object, const int index, uint32_t flags, const MBCFG* const entry) {
  if (object != INDEX_BATSMAN_1 && object != INDEX_BATSMAN_2) {
    GetCObject(object)->scene_motion = MOTION_BATSMAN_FIRST + index;
    return;
  }
  flags |= object == INDEX_BATSMAN_1 ? striker_mirror() : ANIM_MIRROR;
  queue_pair(object, MOTION_BATSMAN_FIRST + index, bat_motion(MOTION_BATSMAN_FIRST, index), flags, entry);
  GetCObject(object)->scene_motion = MOTION_BATSMAN_FIRST + index;
}

// Both batsmen queue the same movement, striker first, with the same entry. With a null entry,
// each looks up his own from his scene_motion.
void batsmen_queue_motion(const int index, const uint32_t flags, const MBCFG* const entry) {
  batsman_queue_run_motion(INDEX_BATSMAN_1, index, flags, entry);
  batsman_queue_run_motion(INDEX_BATSMAN_2, index, flags, entry);
}

int object_motion_at_frame(GameObject*, const int object, const int motion, const int frame) {
  // Object indices below 1 never match.
  if (object < 1) return 0;
  CObject* const record = cobject_raw(object);
  if (record == nullptr || record->ac == nullptr || record->ac->current == nullptr) return 0;
  if (record->ac->current->motion != cmotion_raw(motion)) return 0;
  // A frame of -1 matches any frame of that motion; otherwise the controller's frame must equal it
  // exactly.
  return frame == -1 || record->ac->frame == frame ? 1 : 0;
}
