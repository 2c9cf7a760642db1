// Running between the wickets: the per-ball reset, the runs a hit offers,
// the striker's running states (starts, turns, stops, the send-back and the
// dive), the per-tick calls, crease status, completed runs and the run-out
// verdict when a wicket is broken.
//
// Object 3 is the batsman who faced (he starts at z > 0), object 4 his
// partner.  A computer side runs what runs_available offered at the
// hand-over; a person calls every run with the pad.
#include "sim/running.h"

#include "app/game_object.h"
#include "app/input.h"
#include "app/services.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "sim/ball.h"
#include "sim/fielding.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"

#include <algorithm>
#include <cmath>

namespace {

// Per-ball statics of the running module. Only this file writes them; others read them through
// GetRunningControl.
RunningControl s_run;

// Movement-bank indices.
constexpr int RUN_FIDGET = movement_row(BM_WAITING_FIDGET);
constexpr int RUN_REGAIN = movement_row(BM_REGAIN_GROUND);
constexpr int RUN_INTO_CREASE = movement_row(BM_RUN_BAT_INTO_CREASE);
constexpr int RUN_LOOP = movement_row(BM_RUN_LOOP_NEW);
constexpr int RUN_NOT_RUNNING = movement_row(BM_RUNNING_DECIDE_NOT_TO_RUN);
constexpr int RUN_START_SHOT = movement_row(BM_RUNNING_START_RUN_FROM_SHOT);
constexpr int RUN_TURN_1 = movement_row(BM_RUNNING_TURN_FOR_NEXT_RUN_PT1);
constexpr int RUN_TURN_2 = movement_row(BM_RUNNING_TURN_FOR_NEXT_RUN_PT2);
constexpr int RUN_SLOW_DOWN = movement_row(BM_SLOW_DOWN);
constexpr int RUN_TURN_BACK = movement_row(BM_TURN_BACK);
constexpr int RUN_DIVE = movement_row(BM_RUN_DIVE_GETUP_PT2);
// The last frame of the path bend that runs over RUN_INTO_CREASE. By this frame the bat tip must
// sit at ±CREASE_GROUNDED_Z.
constexpr int RUN_INTO_CREASE_GROUNDED_FRAME = 29; // after the last loop's ground
constexpr int TURN_GROUNDED_FRAME = 14;            // the turn grounds the bat over the crease at this frame
constexpr float CREASE_GROUNDED_Z = 106.0f;        // where an ended run grounds the bat
// Converts a movement-bank row into a motion id by offsetting it from MOTION_BATSMAN_FIRST. Every
// plays, start and prediction call here needs this id.
constexpr int motion_of(const int index) { return MOTION_BATSMAN_FIRST + index; }

// Return-tick margins of one, two, three and four runs.
constexpr int RUN_MARGINS[4] = {94, 213, 328, 443};
// Extra ticks added to the start of the runs estimate when the fielding control records a drop.
constexpr int DROP_DELAY = 25;
// The bowler stops the ball when he can be on its path within this many ticks.
constexpr int BOWLER_STOP_TICKS = 80;

// Ticks the batsmen need for n runs (1..4): the return-tick margins.
int run_margin(const int n) { return RUN_MARGINS[std::clamp(n, 1, 4) - 1]; }

float object_z(const int object) { return GetCObject(object)->position.z; }

// This is the test used throughout the file for whether the object is playing the movement. It
// asks object_motion_at_frame with frame -1.
int plays(const int object, const int index) {
  return object_motion_at_frame(theGAME(), object, motion_of(index), -1);
}

// A batting controller index of 0 or more means a pad is batting. batting_pad returns that same
// index, and the pad reads below use it whatever its sign.
bool human_batting(const GameObject* game) { return game->side_controllers.batting_controller >= 0; }
int batting_pad(const GameObject* game) { return game->side_controllers.batting_controller; }

// The object's position dropped to the ground with w 1. Every run motion in this file starts from
// this point.
D3DXVECTOR4 ground_point(const int object) {
  D3DXVECTOR4 at = GetCObject(object)->position;
  at.y = 0.0f;
  at.w = 1.0f;
  return at;
}

// The yaw (degrees) at which a run motion started mid-run carries on the way
// the batsman is running: the running captures run along the capture's +x.
float running_yaw(const int object) {
  // Object 4 always runs to the end opposite object 3. The result is 90 for whichever batsman
  // heads toward negative z and -90 for the one heading toward positive z. Example: with
  // target_end_z -102, object 3 gets 90 and object 4 gets -90.
  const bool to_far_end = (s_run.target_end_z < 0) == (object == INDEX_BATSMAN_1);
  return to_far_end ? 90.0f : -90.0f;
}

// Starts the same movement on both batsmen with flag 4, each from his own ground point and with
// his own yaw.
void start_both(const int index, const float yaw3, const float yaw4) {
  const D3DXVECTOR4 at3 = ground_point(INDEX_BATSMAN_1);
  const D3DXVECTOR4 at4 = ground_point(INDEX_BATSMAN_2);
  batsman_start_run_motion(INDEX_BATSMAN_1, index, 4, &at3, yaw3);
  batsman_start_run_motion(INDEX_BATSMAN_2, index, 4, &at4, yaw4);
}

// Object 3's next animation item plays the motion.
bool next_item_plays(const int index) {
  // Looks only at the item after object 3's current one. It returns false if the record,
  // controller, current item, next item or its motion is missing.
  const CObject* const record = cobject_raw(INDEX_BATSMAN_1);
  if (record == nullptr || record->ac == nullptr || record->ac->current == nullptr) return false;
  const AnimItem* const next = record->ac->current->next;
  return next != nullptr && next->motion != nullptr && next->motion == cmotion_raw(motion_of(index));
}

// Predicts where each batsman's bat tip will be at TURN_GROUNDED_FRAME of his turn. The
// corrections in batsman_running_calls steer toward these points. from_next selects
// predictPosNext; the run start passes it once a run is already under way.
void predict_turn_points(const bool from_next) {
  for (const int object : {INDEX_BATSMAN_1, INDEX_BATSMAN_2}) {
    D3DXVECTOR4& point = object == INDEX_BATSMAN_1 ? s_run.striker_turn_point : s_run.non_striker_turn_point;
    if (from_next)
      predictPosNext(object, motion_of(RUN_TURN_1), TURN_GROUNDED_FRAME, &point, POINT_BAT_TIP);
    else
      predictPos(object, motion_of(RUN_TURN_1), TURN_GROUNDED_FRAME, &point, POINT_BAT_TIP);
  }
}

// A random dive for the crease, tried only while both batsmen play RUN_INTO_CREASE. It needs all
// of these: stumps_tick above 50, the tick since the hit strictly between stumps_tick-20 and
// stumps_tick-10, |z| of object 3 between 55 and 65, and a one-in-forty draw. Example: stumps_tick
// 120 allows ticks 101..109.
void dive(GameObject* game, const float z) {
  RunningState& running = game->running;
  const FieldingState& fielding = game->fielding;
  const int s = fielding.stumps_tick;
  const int t = fielding.ticks_since_hit;
  const float az = std::fabs(z);
  if (!(s - 20 < t && t < s - 10 && s > 50 && az > 55.0f && az < 65.0f && random_permille() % 40 == 1))
    return;
  const int end = fielding.throw_end;
  // The throw end selects the diver. The striker dives when he is at z > 0 and the throw goes to
  // end 0 or 2, or at z < 0 and it goes to end 1 or 3. Otherwise his partner dives.
  const bool striker_dives = (z > 0.0f && (end == 0 || end == 2)) || (z < 0.0f && (end == 1 || end == 3));
  // Clearing runs_allowed stops any further run on this ball. idle_request makes
  // batsman_running_calls queue two fidgets after the dive.
  running.runs_allowed = 0;
  running.next_run_requested = 0;
  const int diver = striker_dives ? INDEX_BATSMAN_1 : INDEX_BATSMAN_2;
  const D3DXVECTOR4 at = ground_point(diver);
  batsman_start_run_motion(diver, RUN_DIVE, 4, &at, running_yaw(diver));
  running.idle_request = 1;
}

// Sends both batsmen back to their grounds. It is allowed only when object 3's heading magnitude
// lies between π/5 and 4π/5 rad, he is neither fidgeting nor slowing down, he faces the end he
// runs to, and the batsmen have not crossed.
void send_back(GameObject* game, const float z) {
  RunningState& running = game->running;
  running.next_run_requested = 0;
  const float heading = object_heading(INDEX_BATSMAN_1);
  const float a = std::fabs(heading);
  const bool faces_target = (z > 0.0f && s_run.target_end_z < 0 && heading < 0.0f) ||
                            (z < 0.0f && s_run.target_end_z > 0 && heading > 0.0f);
  if (!(a > 0.6283185f && a < 2.513274f) || plays(INDEX_BATSMAN_1, RUN_FIDGET) ||
      plays(INDEX_BATSMAN_1, RUN_SLOW_DOWN) || !faces_target || game->in_play.crossed)
    return;
  const float yaw = z > 0.0f ? 90.0f : -90.0f;
  running.no_call = 1;
  s_run.sent_back = 1;
  // Within 80 of the middle, both turn back and run into the crease. A run loop is added first
  // when |z| is under 50, then the slow-down.
  if (z >= -80.0f && z <= 80.0f) {
    start_both(RUN_TURN_BACK, running_yaw(INDEX_BATSMAN_1), running_yaw(INDEX_BATSMAN_2));
    if (std::fabs(z) < 50.0f) batsmen_queue_motion(RUN_LOOP, 4, nullptr);
    batsmen_queue_motion(RUN_INTO_CREASE, 4, nullptr);
    batsmen_queue_motion(RUN_SLOW_DOWN, 4, nullptr);
  } else {
    // Further out, the decide-not-to-run motion is bent so object 3's bat tip reaches his own end
    // at ±106 between frames 15 and 45. Object 4 is bent to the opposite end.
    start_both(RUN_NOT_RUNNING, -yaw, yaw);
    const float home = z < 0.0f ? -106.0f : 106.0f;
    path_blend_start_z(INDEX_BATSMAN_1, home, POINT_BAT_TIP, motion_of(RUN_NOT_RUNNING), 15,
                       motion_of(RUN_NOT_RUNNING), 45);
    path_blend_start_z(INDEX_BATSMAN_2, -home, POINT_BAT_TIP, motion_of(RUN_NOT_RUNNING), 15,
                       motion_of(RUN_NOT_RUNNING), 45);
    // 1000 lies far outside the 0..49 window, so the human crease correction stays off for the
    // rest of the ball.
    s_run.crease_correction_tick = 1000;
  }
  game->batsmen[0].state = BAT_SENT_BACK;
  running.runs_allowed = 0;
  running.idle_request = 1;
  running.striker_drift = running.non_striker_drift = 0;
}

// Judges a run out once the wicket is broken. It is armed only when all of these hold: an
// interception happened before this tick, no verdict or safe call exists yet, a fielder has held
// the ball, and a run has been called.
void run_out_test(GameObject* game, const float z) {
  const FieldingState& fielding = game->fielding;
  BallInPlayContext& in_play = game->in_play;
  if (fielding.intercept_tick == -1 || fielding.intercept_tick >= fielding.ticks_since_hit ||
      in_play.run_out_result != 0 || in_play.run_out_safe != 0 || !s_run.ball_fielded ||
      s_run.run_call_state == 0)
    return;
  const uint32_t events = game->ball.events;
  const bool near = (events & BALL_EVENT_NEAR_1) != 0;
  const bool far = (events & BALL_EVENT_FAR_4) != 0;
  // The stumps_broken latch keeps the test running on later ticks without a new ball event, until
  // one verdict is recorded.
  if (near || far)
    s_run.stumps_broken = 1;
  else if (!s_run.stumps_broken)
    return;
  GetFieldingControl()->bowled_tick = fielding.ticks_since_hit;
  const uint32_t bits = in_play.crease_bits;
  // The broken wicket judges whichever batsman is at its end. The near wicket with object 3 at z >
  // 0, or the far wicket with him at z <= 0, judges object 3 (result 1). Otherwise object 4 is
  // judged (result 2). A batsman with the IN bit is safe.
  if ((near && z > 0.0f) || (far && z <= 0.0f)) {
    if (bits & CREASE_3_IN)
      in_play.run_out_safe = 1;
    else
      in_play.run_out_result = 1;
    if (bits & CREASE_3_CLOSE) in_play.run_out_close = 1;
  } else {
    if (bits & CREASE_4_IN)
      in_play.run_out_safe = 1;
    else
      in_play.run_out_result = 2;
    if (bits & CREASE_4_CLOSE) in_play.run_out_close = 1;
  }
}

} // namespace

RunningControl* GetRunningControl() { return &s_run; }

// Returns 1 when z has the sign of target_end_z. z = 0 belongs to neither half.
int on_target_half(const float z) {
  return (z > 0.0f && s_run.target_end_z > 0) || (z < 0.0f && s_run.target_end_z < 0) ? 1 : 0;
}

void batsman_reset_running_state(GameObject* game) {
  RunningState& running = game->running;
  BallInPlayContext& in_play = game->in_play;
  s_run.yes_cooldown = s_run.no_cooldown = 0;
  s_run.stumps_broken = 0;
  running.runs_completed = 0;
  in_play.run_out_result = in_play.run_out_close = in_play.run_out_safe = 0;
  // Both batsmen start in their grounds and close to the crease. A run-out test before the first
  // crease update therefore finds them safe.
  in_play.crease_bits = CREASE_3_IN | CREASE_4_IN | CREASE_3_CLOSE | CREASE_4_CLOSE;
  running.runs_to_run = 0;
  running.no_call = running.yes_call = 0;
  running.idle_request = running.striker_drift = running.non_striker_drift = 0;
  running.next_run_requested = 0;
  running.run_assist_signal = 0;
  running.runs_allowed = 1;
  running.fielding_view = 0;
  running.secondary_view = 0;
  batsmen_crossings = 0;
  in_play.crossed = 0;
  s_run.turn_correction = s_run.turn_correction_ticks = 0;
  s_run.run_call_state = 0;
  // 50 keeps the human crease correction idle. target_end_z -102 sends object 3 toward negative z
  // on his first run.
  s_run.crease_correction_tick = 50;
  s_run.target_end_z = -102;
  running.run_started = 0;
  s_run.ball_fielded = 0;
  s_run.sent_back = 0;
  // Left over from the ball before, the first turn decision of this ball would depend on it.
  s_run.turn_countdown = 0;
  s_run.striker_turn_point = s_run.non_striker_turn_point = D3DXVECTOR4(0, 0, 0, 1);
  // The run-assist switch follows the difficulty when it changes (on for easy
  // and normal, off for hard); between changes the player's own choice stands.
  raise_tick_event(game, {.kind = TICK_RUN_ASSIST_LEVEL, .level = skill_level});
}

// Estimates the runs on offer from tick+2, plus DROP_DELAY after a drop. If the bowler can reach
// any of the next 81 path points in the matching number of ticks, the estimate is 0. Otherwise it
// is the largest run count whose margin the fielding return tick exceeds. Example: from 100 with
// return tick 350 gives 2, since 350 > 313 but not > 428.
int runs_available(const FieldingState* fielding, const int tick) {
  if (fielding == nullptr) return 0;
  const FieldingControl* const control = GetFieldingControl();
  const int from = tick + 2 + (control->dropped ? DROP_DELAY : 0);
  // The fielding side's own prediction of the ball, extended as far as asked.
  PredictBallPath(&GetFieldingModule()->ghost, from + BOWLER_STOP_TICKS + 1);
  for (int i = 0; i <= BOWLER_STOP_TICKS; ++i) {
    // Path indices are clamped to the last recorded tick. Points past the end of the path
    // therefore repeat the final position.
    const D3DXVECTOR4& point = fielding->path[std::clamp(from + i, 0, FIELD_PATH_TICKS - 1)];
    if (CanReachInTime(INDEX_BOWLER, &point, i)) return 0;
  }
  const int r = control->return_tick;
  for (int runs = 4; runs >= 1; --runs)
    if (r > from + run_margin(runs)) return runs;
  return 0;
}

int get_runs_available(const FieldingState* fielding, const int tick) {
  return runs_available(fielding, tick);
}

void batsman_between_balls(int32_t* const advance) {
  GameObject* const game = theGAME();
  RunningState& running = game->running;
  FieldingState& fielding = game->fielding;
  BallInPlayContext& in_play = game->in_play;
  BatsmanState& striker = game->batsmen[0];
  const float z = object_z(INDEX_BATSMAN_1);
  const bool person = human_batting(game);
  const int pad = batting_pad(game);

  // The low four bits of the ball state carry its state. Seeing it held arms the run-out test for
  // the rest of the ball.
  if ((game->ball.state & 0xF) == BALL_HELD) s_run.ball_fielded = 1;
  // Counts at most one crossing per run. crossed is set when object 3 reaches the half he runs to
  // and is cleared again when the run is completed.
  if (in_play.run_out_result == 0 && running.run_started == 1 && on_target_half(z) && in_play.crossed == 0) {
    in_play.crossed = 1;
    running.next_run_requested = 0;
    ++batsmen_crossings;
  }
  // The run-assist signal, shown only while a person bats in the fielding view, uses an estimate
  // taken 10 ticks ahead. It is 1 when at least one run is on and 2 otherwise. At tick 12 after
  // the hit, a nil estimate calls "no" for him.
  if (running.run_assist && running.fielding_view && person) {
    const int n = runs_available(&fielding, fielding.ticks_since_hit + 10);
    running.run_assist_signal = n >= 1 ? 1 : 2;
    if (n < 1 && fielding.ticks_since_hit == 12) running.no_call = 1;
  } else {
    running.run_assist_signal = 0;
  }
  if (striker.state == BAT_RUNNING) {
    // Holding PAD_S while advance is set makes the striker regain his ground. The motion is
    // mirrored with flag 128 when striker.mirror is 0, and the bat tip is bent to z 105 over
    // frames 0..40. Clearing *advance makes this happen once.
    if (advance != nullptr && *advance && engine_pad_not_held(game, pad, PAD_S) == 0) {
      const D3DXVECTOR4 at = ground_point(INDEX_BATSMAN_1);
      const bool right = striker.mirror == 0;
      batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, RUN_REGAIN, right ? 128 | 4 : 4, &at,
                           right ? 160.0f : 20.0f);
      const uint32_t flags = right ? 128 | 4 : 4;
      batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_START), flags,
                           nullptr);
      batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_LOOP),
                           (flags & 128) | 2, nullptr);
      batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_LOOP),
                           (flags & 128) | 2, nullptr);
      path_blend_start_z(INDEX_BATSMAN_1, 105.0f, POINT_BAT_TIP, BM_REGAIN_GROUND, 0, BM_REGAIN_GROUND, 40);
      *advance = 0;
    }
    const D3DXVECTOR4& target = fielding.target_point;
    const float dx = target.x - GetCObject(INDEX_BATSMAN_1)->position.x;
    const float dz = target.z - z;
    if (dx * dx + dz * dz >= 275.0f * 275.0f && striker.contact_frame != 0 && vu0_random() < 1.65f)
      raise_tick_event(game, TICK_BATSMAN_WAIT);
  }
  if (plays(INDEX_BATSMAN_1, RUN_INTO_CREASE) && plays(INDEX_BATSMAN_2, RUN_INTO_CREASE)) dive(game, z);
  // turn_countdown is decremented every tick. After a turn decision it is set to 50, so the next
  // decision waits at least 50 ticks.
  --s_run.turn_countdown;
  // A person's runs come only from pad calls, so the computer's count is cleared every tick.
  if (person) running.runs_to_run = 0;

  bool turn = false;
  // Object 3's next item is the queued turn, meaning the loops of this run are ending. A requested
  // and allowed run keeps the turn; otherwise the run is ended into the crease.
  if (s_run.turn_countdown < 0 && next_item_plays(RUN_TURN_1)) {
    s_run.turn_countdown = 50;
    if (running.next_run_requested && running.runs_allowed) {
      turn = true;
    } else {
      start_both(RUN_INTO_CREASE, running_yaw(INDEX_BATSMAN_1), running_yaw(INDEX_BATSMAN_2));
      // The loops rarely end a run exactly at the line: each run is bent so
      // that the bat is grounded over the crease where the motion grounds it.
      // Unbent, a run overruns its crease, and a batsman who dives for it
      // lands beyond the line while the dive's early frames still count him
      // out of his ground: a run out the picture contradicts.
      const float home = s_run.target_end_z > 0 ? CREASE_GROUNDED_Z : -CREASE_GROUNDED_Z;
      path_blend_start_z(INDEX_BATSMAN_1, home, POINT_BAT_TIP, motion_of(RUN_INTO_CREASE), 0,
                         motion_of(RUN_INTO_CREASE), RUN_INTO_CREASE_GROUNDED_FRAME);
      path_blend_start_z(INDEX_BATSMAN_2, -home, POINT_BAT_TIP, motion_of(RUN_INTO_CREASE), 0,
                         motion_of(RUN_INTO_CREASE), RUN_INTO_CREASE_GROUNDED_FRAME);
      batsmen_queue_motion(RUN_SLOW_DOWN, 4, nullptr);
      running.idle_request = 1;
    }
  }
  const bool call_pressed = engine_pad_pressed(game, pad, PAD_C) != 0;
  // Once the batsmen have crossed, a call or a pending computer run requests the next run, if runs
  // are still allowed.
  if ((running.runs_to_run > 0 || call_pressed) && in_play.crossed) {
    if (person) running.yes_call = 1;
    if (running.runs_allowed == 1) running.next_run_requested = 1;
  }
  if (running.runs_to_run > 0 || (turn && running.next_run_requested == 1) ||
      (call_pressed && running.runs_allowed == 1)) {
    s_run.run_call_state = 1;
    // A call starts a run only from a stand, at a turn, or while finishing into the crease. In the
    // middle of the loops the call waits.
    if (turn || plays(INDEX_BATSMAN_1, RUN_INTO_CREASE) || plays(INDEX_BATSMAN_1, RUN_SLOW_DOWN) ||
        plays(INDEX_BATSMAN_1, RUN_FIDGET) || running.run_started == 0) {
      running.striker_drift = running.non_striker_drift = 1;
      --running.runs_to_run;
      running.yes_call = 1;
      const float yaw = z > 0.0f ? 90.0f : -90.0f;
      const bool from_stand = running.run_started == 0 || plays(INDEX_BATSMAN_1, RUN_FIDGET);
      if (from_stand) {
        // From a stand the run starts with the from-shot start. Mid-finish, a turn is started at
        // once. At a turn the already queued turn carries on.
        start_both(RUN_START_SHOT, yaw, -yaw);
      } else if (!turn) {
        start_both(RUN_TURN_1, -yaw, yaw);
        batsmen_queue_motion(RUN_TURN_2, 4, nullptr);
      }
      // The queue always ends with a turn, so next_item_plays(RUN_TURN_1) marks the end of this
      // run's loops.
      const int loops = running.run_started == 1 ? 5 : 4;
      for (int i = 0; i < loops; ++i) batsmen_queue_motion(RUN_LOOP, 4, nullptr);
      batsmen_queue_motion(RUN_TURN_1, 4, nullptr);
      batsmen_queue_motion(RUN_TURN_2, 4, nullptr);
      predict_turn_points(running.run_started != 0);
      // -25 delays the human crease correction by 25 ticks. It then runs from tick 0 to 49.
      s_run.crease_correction_tick = -25;
      running.run_started = 1;
      running.next_run_requested = 0;
    }
  }
  // At most one send-back per ball, and only after a run has been called.
  if (engine_pad_pressed(game, pad, PAD_S) && s_run.run_call_state == 1 && s_run.sent_back == 0)
    send_back(game, z);
  // At frame 4 of the turn the points are predicted again. Inside |z| 100, ten ticks of turn
  // correction follow.
  if (object_motion_at_frame(game, INDEX_BATSMAN_1, motion_of(RUN_TURN_1), 4)) {
    predict_turn_points(false);
    if (z > -100.0f && z < 100.0f) {
      s_run.turn_correction = 1;
      s_run.turn_correction_ticks = 10;
    }
  }
}

void batsman_running_calls() {
  GameObject* const game = theGAME();
  RunningState& running = game->running;
  BallInPlayContext& in_play = game->in_play;
  CObject* const o3 = GetCObject(INDEX_BATSMAN_1);
  CObject* const o4 = GetCObject(INDEX_BATSMAN_2);
  const float x3 = o3->position.x;
  const float x4 = o4->position.x;

  // After a run call the batsmen drift apart sideways so their paths do not meet. With object 4 at
  // x >= 0, object 3 moves 0.5 a tick until x <= -25 and object 4 moves 0.1 a tick until x >= 25.
  // Mirrored otherwise.
  if (running.striker_drift) {
    if (x4 >= 0.0f) {
      if (x3 <= -25.0f)
        running.striker_drift = 0;
      else
        cobject_move_motion_to(o3, -0.5f, 0.0f);
    } else if (x3 >= 25.0f) {
      running.striker_drift = 0;
    } else {
      cobject_move_motion_to(o3, 0.5f, 0.0f);
    }
  }
  if (running.non_striker_drift) {
    if (x4 >= 0.0f) {
      if (x4 >= 25.0f)
        running.non_striker_drift = 0;
      else
        cobject_move_motion_to(o4, 0.1f, 0.0f);
    } else if (x4 <= -25.0f) {
      running.non_striker_drift = 0;
    } else {
      cobject_move_motion_to(o4, -0.1f, 0.0f);
    }
  }
  // The crease line at the end of object 3's predicted turn. Object 4's target is the opposite
  // line, -c.
  const float c = s_run.striker_turn_point.z > 0.0f ? CREASE_LINE_Z : -CREASE_LINE_Z;
  if (human_batting(game)) {
    const float e3 = c - s_run.striker_turn_point.z;
    const float e4 = -c - s_run.non_striker_turn_point.z;
    // For a person batting, during ticks 0..49 of the correction window each tick moves both
    // batsmen by 2% of their turn point's gap to the line. Example: a gap of 5 moves 0.1 a tick.
    if (s_run.crease_correction_tick >= 0 && s_run.crease_correction_tick < 50) {
      cobject_move_motion_to(o3, 0.0f, 0.02f * e3);
      cobject_move_motion_to(o4, 0.0f, 0.02f * e4);
    }
    ++s_run.crease_correction_tick;
  }
  // The turn correction moves 10% of the same gap each tick. Starting from 10 ticks it moves ten
  // times, then ends when the count reaches 0.
  if (s_run.turn_correction) {
    if (s_run.turn_correction_ticks < 1) {
      s_run.turn_correction = 0;
    } else {
      cobject_move_motion_to(o3, 0.0f, -0.1f * (s_run.striker_turn_point.z - c));
      cobject_move_motion_to(o4, 0.0f, -0.1f * (s_run.non_striker_turn_point.z + c));
    }
    --s_run.turn_correction_ticks;
  }
  D3DXVECTOR4 point;
  // Both calls write the same point. Only the status bits are kept.
  const int s3 = batsmen_crease_status(INDEX_BATSMAN_1, &point);
  const int s4 = batsmen_crease_status(INDEX_BATSMAN_2, &point);
  in_play.crease_bits = (s3 & 1 ? CREASE_3_IN : 0u) | (s3 & 2 ? CREASE_3_CLOSE : 0u) |
                        (s4 & 1 ? CREASE_4_IN : 0u) | (s4 & 2 ? CREASE_4_CLOSE : 0u);
  const float z = o3->position.z;
  run_out_test(game, z);
  // A run is completed when object 3 is on the half he runs to and both batsmen are in their
  // grounds, with no run out. Example: target -102 becomes 102, runs_completed rises by one and
  // crossed is cleared.
  if (in_play.run_out_result == 0 && on_target_half(z) && (in_play.crease_bits & CREASE_3_IN) &&
      (in_play.crease_bits & CREASE_4_IN)) {
    ++running.runs_completed;
    s_run.target_end_z = s_run.target_end_z > 0 ? -102 : 102;
    in_play.crossed = 0;
  }
  // "No" is checked before "yes" and each has a 50-tick cooldown. Sounding one clears both flags
  // and lets the other sound again at once.
  if (running.no_call == 1 && s_run.no_cooldown < 1) {
    s_run.no_cooldown = 50;
    s_run.yes_cooldown = 0;
    raise_tick_event(game, TICK_BATSMAN_NO);
    running.no_call = running.yes_call = 0;
  }
  if (running.yes_call == 1 && s_run.yes_cooldown < 1) {
    s_run.yes_cooldown = 50;
    s_run.no_cooldown = 0;
    raise_tick_event(game, TICK_BATSMAN_YES);
    running.yes_call = running.no_call = 0;
  }
  --s_run.yes_cooldown;
  --s_run.no_cooldown;
  // Two fidget items are queued with flag 2 to fill the batsmen's list after a run ends.
  if (running.idle_request == 1) {
    batsmen_queue_motion(RUN_FIDGET, 2, nullptr);
    batsmen_queue_motion(RUN_FIDGET, 2, nullptr);
    running.idle_request = 0;
  }
}

// A missing record yields status 0 and the point (0,0,0,1). Object 3's bat tip is predicted one
// frame earlier, never below frame 0.
int batsmen_crease_status(const int object, D3DXVECTOR4* const out) {
  int status = 0;
  D3DXVECTOR4 p(0, 0, 0, 1);
  CObject* const record = cobject_raw(object);
  if (record == nullptr) {
    if (out != nullptr) *out = p;
    return 0;
  }
  const ac* const controller = record->ac;
  const int frame = controller != nullptr ? controller->frame : 0;
  if (controller != nullptr && controller->current != nullptr)
    predictPosEval(record, std::max(object == INDEX_BATSMAN_1 ? frame - 1 : frame, 0), &p, POINT_BAT_TIP);
  if (out != nullptr) *out = p;
  // During the dive, frames 17..19 count as close. Before frame 18 he is never in his ground,
  // whatever his position.
  if (plays(object, RUN_DIVE)) {
    if (frame >= 17 && frame <= 19) status |= 2;
    if (frame < 18) return status;
  }
  // The body counts with the bat held about ten units ahead of it, at either end.
  if (std::fabs(record->position.z) + 10.0f > CREASE_LINE_Z) status |= 1;
  // The bat tip is in the ground beyond 102.75. It is close between 99.75 and 104.25, from 3 short
  // of the line to 1.5 past it.
  const float bz = std::fabs(p.z);
  if (bz > CREASE_LINE_Z) status |= 1;
  if (bz > 99.75f && bz < 104.25f) status |= 2;
  return status;
}
