// The umpires: object 24 at the bowler's end and object 25 at square leg.
// Their places and idle loop for each ball, what they do during it (signals,
// ducking a ball hit at them, walking aside for a run out), the camera cut to
// a signal, and the leg-before-wicket projection and judgement.  Also loads
// the umpire and stumps captures.
#include "sim/umpire.h"

#include "app/game_object.h"
#include "app/services.h"
#include "app/trace.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/batsman.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace {

constexpr const char* UMPIRE_CAPTURES[] = {"idle_stand_loop_test",
                                           "duck_to_avoid_ball",
                                           "move_to_side_of_crease",
                                           "toss_pebble",
                                           "sidestep_ball",
                                           "repair_wicket",
                                           "signals\\out1",
                                           "signals\\out2",
                                           "signals\\wide",
                                           "signals\\wide2",
                                           "signals\\no_ball",
                                           "signals\\third_umpire",
                                           "signals\\four",
                                           "signals\\six",
                                           "signals\\byes",
                                           "signals\\leg_byes",
                                           "signals\\not_out_shake_head"};

// Each named umpire motion is the capture it is named after.
constexpr bool umpire_capture_is(const UmpireMotion motion, const std::string_view name) {
  return name == UMPIRE_CAPTURES[motion - MOTION_UMPIRE_FIRST];
}
static_assert(umpire_capture_is(UM_IDLE_STAND_LOOP_TEST, "idle_stand_loop_test"));
static_assert(umpire_capture_is(UM_DUCK_TO_AVOID_BALL, "duck_to_avoid_ball"));
static_assert(umpire_capture_is(UM_MOVE_TO_SIDE_OF_CREASE, "move_to_side_of_crease"));
static_assert(umpire_capture_is(UM_TOSS_PEBBLE, "toss_pebble"));
static_assert(umpire_capture_is(UM_SIDESTEP_BALL, "sidestep_ball"));
static_assert(umpire_capture_is(UM_REPAIR_WICKET, "repair_wicket"));
static_assert(umpire_capture_is(UM_SIGNAL_OUT1, "signals\\out1"));
static_assert(umpire_capture_is(UM_SIGNAL_OUT2, "signals\\out2"));
static_assert(umpire_capture_is(UM_SIGNAL_WIDE, "signals\\wide"));
static_assert(umpire_capture_is(UM_SIGNAL_WIDE2, "signals\\wide2"));
static_assert(umpire_capture_is(UM_SIGNAL_NO_BALL, "signals\\no_ball"));
static_assert(umpire_capture_is(UM_SIGNAL_THIRD_UMPIRE, "signals\\third_umpire"));
static_assert(umpire_capture_is(UM_SIGNAL_FOUR, "signals\\four"));
static_assert(umpire_capture_is(UM_SIGNAL_SIX, "signals\\six"));
static_assert(umpire_capture_is(UM_SIGNAL_BYES, "signals\\byes"));
static_assert(umpire_capture_is(UM_SIGNAL_LEG_BYES, "signals\\leg_byes"));
static_assert(umpire_capture_is(UM_SIGNAL_NOT_OUT_SHAKE_HEAD, "signals\\not_out_shake_head"));

constexpr const char* STUMPS_CAPTURES[] = {"slightly_out_of_position_left",
                                           "slightly_out_of_position_middle",
                                           "slightly_out_of_position_right",
                                           "knocked_out_left",
                                           "knocked_out_middle",
                                           "knocked_out_right",
                                           "wheel_left",
                                           "wheel_middle",
                                           "wheel_right",
                                           "pinned_back_left",
                                           "pinned_back_middle",
                                           "pinned_back_right",
                                           "splayed_left",
                                           "splayed_right",
                                           "splayed_right"};

constexpr int PATH_POINTS_WATCHED = 80;
constexpr float DODGE_DISTANCE = 15.0f; // world units on the ground
constexpr float DODGE_HEIGHT = 25.0f;
constexpr float DUCK_HEIGHT = 14.0f;
constexpr int PROJECTION_STEPS = 150; // the projection gives up after three seconds of flight

// The no-ball signal waits for eleven ticks after the over-stepped delivery.
int s_no_ball_count;
int s_dodge_choice;

bool motion_loaded(const int motion) { return motion_frames(cmotion_raw(motion)) > 0; }

float present_yaw(const int object) {
  const CObject* const record = cobject_raw(object);
  if (record == nullptr || record->ac == nullptr || record->ac->current == nullptr) return -90.0f;
  return record->ac->current->accumulated_yaw;
}

// Starts a motion on an umpire (at the given place, else where he stands) from a frame.
void umpire_start(const int object, const int motion, const float yaw, const uint32_t flags,
                  const D3DXVECTOR4* at = nullptr, const int from_frame = 0) {
  if (!motion_loaded(motion)) return;
  CObject* const record = GetCObject(object);
  D3DXVECTOR4 where = at != nullptr ? *at : record->position;
  where.y = 0.0f;
  where.w = 1.0f;
  set_object_animate_flag(object, 1);
  path_blend_clear(object);
  cobject_start_motion_at(record, nullptr, static_cast<uint32_t>(motion), &where, yaw, cmotion_raw(motion),
                          nullptr, flags);
  record->scene_motion = motion;
  if (from_frame > 0) cobject_set_frame(object, from_frame);
}

void umpire_queue(const int object, const int motion, const uint32_t flags) {
  if (!motion_loaded(motion)) return;
  CObject* const record = GetCObject(object);
  if (record->ac == nullptr) return;
  const MBCFG* const entry = mbcfg_find(theGAME()->engine.mbcfg, record->scene_motion, motion);
  cobject_queue_motion(record, nullptr, cmotion_raw(motion), nullptr, flags, entry);
  record->scene_motion = motion;
}

void umpire_play_then_idle(const int object, const int motion, const float yaw, const int from_frame = 0,
                           const uint32_t mirror = 0) {
  umpire_start(object, motion, yaw, ANIM_PLAY | mirror, nullptr, from_frame);
  umpire_queue(object, UM_IDLE_STAND_LOOP_TEST, ANIM_LOOP);
}

bool umpire_idle(const int object) { return checkFrame(object, UM_IDLE_STAND_LOOP_TEST, FRAME_ANY) != 0; }

// Any of the return's planned ticks has passed.
bool return_under_way(const FieldingState& f) {
  const int t = f.ticks_since_hit;
  for (const int tick : {f.keeper_arrival_tick, f.bowler_arrival_tick, f.stumps_tick})
    if (tick > 0 && tick < t) return true;
  return false;
}

void load_set(const int first, const char* const* names, const int count, const uint32_t type,
              const char* folder) {
  for (int i = 0; i < count; ++i) {
    CMotion* const motion = cmotion_raw(first + i);
    if (motion == nullptr || motion_frames(motion) > 0) continue;
    char name[160];
    std::snprintf(name, sizeof name, "%s%s.bin", folder, names[i]);
    motion_load(motion, type, name);
  }
}

} // namespace

void LoadUmpireCaptures(GameObject*) {
  load_set(MOTION_UMPIRE_FIRST, UMPIRE_CAPTURES, static_cast<int>(std::size(UMPIRE_CAPTURES)),
           MOTION_SKELETAL, "captures\\umpire\\");
}

void LoadStumpCaptures(GameObject*) {
  load_set(MOTION_STUMPS_FIRST, STUMPS_CAPTURES, static_cast<int>(std::size(STUMPS_CAPTURES)),
           MOTION_FIVE_PART, "captures\\stumps\\");
}

void UmpireSetup() {
  GameObject* const game = theGAME();
  UmpireState& u = game->umpire;
  const bool left = batsman_is_left_handed(&game->batsmen[0]) != 0;
  const D3DXVECTOR4 square_leg(left ? 200.0f : -200.0f, 0.0f, 103.0f, 1.0f);
  const D3DXVECTOR4 bowlers_end(0.0f, 0.0f, -142.0f, 1.0f);
  if (!motion_loaded(UM_IDLE_STAND_LOOP_TEST)) LoadUmpireCaptures(game);
  // The stumps' break animations are wanted whenever a ball is bowled.
  if (!motion_loaded(MOTION_STUMPS_FIRST)) LoadStumpCaptures(game);
  u.out_signal = u.no_ball_signal = u.wide_signal = 0;
  u.moved_aside = u.dodge_started = u.signalling = 0;
  u.lbw_decision = u.lbw_judged = 0;
  u.appeal = 0;
  u.path_near_index = -1;
  u.third_umpire_word = -1;
  // No picture-in-picture until the third umpire is called (0 is no picture state).
  u.thirdUmpirePIP = -1;
  u.signal_end_tick = -1;
  u.spare = -1;
  // A count left from a delivery that ended early would signal the next no ball too soon.
  s_no_ball_count = 0;
  s_dodge_choice = 0;
  // In their places even when a capture is missing.
  cobject_stand_player_at(GetCObject(INDEX_UMPIRE_2), square_leg.x, 0.0f, square_leg.z);
  cobject_stand_player_at(GetCObject(INDEX_UMPIRE_1), bowlers_end.x, 0.0f, bowlers_end.z);
  umpire_start(INDEX_UMPIRE_2, UM_IDLE_STAND_LOOP_TEST, left ? 180.0f : 0.0f, ANIM_RESTART_LIST, &square_leg);
  umpire_start(INDEX_UMPIRE_1, UM_IDLE_STAND_LOOP_TEST, -90.0f, ANIM_RESTART_LIST, &bowlers_end);
}

int BallPathNearUmpire(int* const choice) {
  const GameObject* const game = theGAME();
  const FieldingState& f = game->fielding;
  const CObject* const umpire = cobject_raw(INDEX_UMPIRE_1);
  if (umpire == nullptr) return -1;
  const bool boundary = f.four != 0 || f.six != 0;
  for (int i = 0; i < PATH_POINTS_WATCHED && i < FIELD_PATH_TICKS; ++i) {
    if (!boundary && f.chosen_object != 0 && i == f.intercept_tick) return -1;
    const D3DXVECTOR4& p = f.path[i];
    const float dx = p.x - umpire->position.x;
    const float dz = p.z - umpire->position.z;
    if (dx * dx + dz * dz < DODGE_DISTANCE * DODGE_DISTANCE && p.y < DODGE_HEIGHT) {
      if (choice != nullptr) *choice = p.y > DUCK_HEIGHT ? 0 : p.x > 0.0f ? 1 : 2;
      return i;
    }
  }
  return -1;
}

void UmpireSignal(const int motion, const int duration, const int object) {
  GameObject* const game = theGAME();
  UmpireState& u = game->umpire;
  game->running.run_assist_signal = 0;
  if (u.signalling) return;
  u.signalling = 1;
  u.signal_end_tick = game->fielding.ticks_since_hit + duration;
  raise_tick_event(game, {.kind = TICK_RUN_RADAR_FADES, .fade_step = -5});
  game->running.fielding_view = 0;
  game->running.secondary_view = 0;
  const D3DXVECTOR4 offset(64.147f, 12.35f, -60.803f, 1.0f);
  CameraAddFollowShot(game, 1, object, &offset, 1432.0f);
  UpdateCamera(game);
  umpire_play_then_idle(object, motion, -90.0f);
}

void UpdateUmpire() {
  GameObject* const game = theGAME();
  UmpireState& u = game->umpire;
  const FieldingState& f = game->fielding;
  const int t = f.ticks_since_hit;
  if (t < 0) return;
  // The count stands at 0 from the run-up to the tick of the hit: the path
  // is the new ball's only once it has left the bat or the body.
  if (t == 0 && (ball_off_bat || ball_off_body)) u.path_near_index = BallPathNearUmpire(&s_dodge_choice);

  // The walk aside waits at frame 85 until the return is on its way.
  if (ac* const c = GetCObject(INDEX_UMPIRE_1)->ac) {
    if (!return_under_way(f)) {
      if (checkFrame(INDEX_UMPIRE_1, UM_MOVE_TO_SIDE_OF_CREASE, 85) && c->state != AC_PAUSED)
        ac_set_state(c, AC_PAUSE);
    } else if (c->state == AC_PAUSED) {
      ac_set_state(c, AC_PLAY);
    }
  }
  if (!u.no_ball_signal && game->bowler.full_power == 1) {
    if (s_no_ball_count++ > 10) {
      u.no_ball_signal = 1;
      s_no_ball_count = 0;
      umpire_play_then_idle(INDEX_UMPIRE_1, UM_SIGNAL_NO_BALL, present_yaw(INDEX_UMPIRE_1));
    }
  }
  if (!u.wide_signal && ball_wide && game->bowler.full_power == 0 &&
      (delivery_phase == DELIVERY_PHASE_PAST_STRIKER || delivery_phase == DELIVERY_PHASE_SETTLED)) {
    u.wide_signal = 1;
    umpire_play_then_idle(INDEX_UMPIRE_1, UM_SIGNAL_WIDE, present_yaw(INDEX_UMPIRE_1));
  }
  if (f.boundary_tick != -1 && t == f.boundary_tick + 35 && f.boundary_reached) {
    if (!ball_off_bat)
      UmpireSignal(ball_off_body ? UM_SIGNAL_LEG_BYES
                   : ball_wide   ? UM_SIGNAL_WIDE
                                 : UM_SIGNAL_BYES,
                   50, INDEX_UMPIRE_1);
    else if (f.four == 1)
      UmpireSignal(UM_SIGNAL_FOUR, 50, INDEX_UMPIRE_1);
    else if (f.six == 1)
      UmpireSignal(UM_SIGNAL_SIX, 50, INDEX_UMPIRE_1);
  }
  if (!u.dodge_started && u.path_near_index >= 0 && u.path_near_index - 30 < t &&
      umpire_idle(INDEX_UMPIRE_1)) {
    u.dodge_started = 1;
    if (s_dodge_choice == 0)
      umpire_play_then_idle(INDEX_UMPIRE_1, UM_DUCK_TO_AVOID_BALL, -90.0f, 10);
    else
      umpire_play_then_idle(INDEX_UMPIRE_1, UM_SIDESTEP_BALL, -90.0f, 13,
                            s_dodge_choice == 1 ? ANIM_MIRROR : 0);
  }
  if (!u.moved_aside && object_motion_at_frame(game, INDEX_BATSMAN_1, BM_RUNNING_START_RUN_FROM_SHOT, -1)) {
    u.moved_aside = 1;
    umpire_start(INDEX_UMPIRE_1, UM_MOVE_TO_SIDE_OF_CREASE, -100.0f, ANIM_PLAY);
    umpire_queue(INDEX_UMPIRE_1, UM_IDLE_STAND_LOOP_TEST, ANIM_LOOP);
    const D3DXVECTOR4 aside(40.0f, 0.0f, -115.0f, 1.0f);
    path_blend_start(INDEX_UMPIRE_1, &aside, POINT_ROOT, UM_MOVE_TO_SIDE_OF_CREASE, 10,
                     UM_MOVE_TO_SIDE_OF_CREASE, 50);
  }
  // Either batsman run out gets the finger, from the umpire at the end the ball went to.
  const int run_out = game->in_play.run_out_result;
  if (!u.out_signal && (run_out == 1 || run_out == 2)) {
    u.out_signal = 1;
    int end = f.throw_end;
    if (end < 0 || end > 3) end = game->ball.pos.z > 0.0f ? 0 : 1;
    const int umpire = end == 0 || end == 2 ? INDEX_UMPIRE_2 : INDEX_UMPIRE_1;
    umpire_play_then_idle(umpire, UM_SIGNAL_OUT1, present_yaw(umpire));
  }
}

uint32_t ProjectBallToStumps(GameObject* game, D3DXVECTOR4* const out) {
  if (game_type != GAME_TYPE_MATCH) return 0;
  BallState copy;
  ball_copy(&copy, &game->ball);
  copy.pitched = game->ball.pitched;
  copy.pitch_surface = game->ball.pitch_surface;
  copy.outfield_surface = game->ball.outfield_surface;
  uint32_t hit = 0;
  D3DXVECTOR4 crossing(0, 0, 0, 1);
  for (int step = 0; step < PROJECTION_STEPS && hit == 0 && copy.pos.z * 100.0f <= 130.0f; ++step) {
    ball_step_simple(&copy, BALL_TICK_DT);
    hit = ball_stumps_test_near(&copy, BALL_TICK_DT, &crossing);
  }
  if (out != nullptr)
    *out = hit != 0 ? D3DXVECTOR4(crossing.x * 100.0f, crossing.y * 100.0f, crossing.z * 100.0f, 1.0f)
                    : D3DXVECTOR4(0, 0, 0, 1);
  return hit;
}

int JudgeLbw(GameObject* game, const D3DXVECTOR4* const contact, const D3DXVECTOR4*,
             const D3DXVECTOR4* const pitch_point) {
  UmpireState& u = game->umpire;
  int32_t near_bits = 0; // what the judgement tells the LBW commentary
  u.lbw_judged = 1;
  // The fielding side appeals whenever the ball would have gone on to hit the stumps.
  u.appeal = 1;
  const float w = vu0_random() + 0.2f;
  const float m = batsman_is_left_handed(&game->batsmen[0]) ? -1.0f : 1.0f;
  const float c = m * contact->x;
  const bool pitched = game->ball.pitched != 0;
  // A full toss has no pitching point: it is judged on the line of the impact.
  const float p = pitched && pitch_point != nullptr ? m * pitch_point->x : c;
  bool close = false;
  bool out = false;
  if (!pitched && c < 0.0f) {
    close = true;
  } else {
    if (p > 1.0f - w)
      close = true;
    else
      near_bits |= 0x20;
    if (p < -w) {
      near_bits |= 0x04; // pitched outside leg
    } else if (c < -w) {
      // Struck outside the line of leg stump: never out, stroke or no stroke.
    } else if (c <= w) {
      out = true;
    } else if (game->batsmen[0].can_meet == 1) {
      // Struck outside off playing a stroke: the ball was hitting the stumps, so
      // no missing-stump reason fits.
    } else {
      out = true;
    }
  }
  if (close) {
    trace("SOUND:  Setting this LBW as a close one!\n");
    near_bits |= 0x10;
  }
  raise_tick_event(game, {.kind = TICK_LBW_JUDGED, .lbw = {near_bits, close ? 1 : 0}});
  if (!out) return 0;
  u.lbw_decision = 1;
  return 1;
}
