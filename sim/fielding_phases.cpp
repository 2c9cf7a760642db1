// The fielding side's tick: waiting for the delivery, the choice of fielder
// when the ball is hit, then the plan carried out tick by tick (arrival and
// gather, drops, the keeper and the bowler taking the return, the stumps, the
// throw and the celebration of a catch).
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "sim/bowler_record.h"
#include "sim/internal/fielding_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"

#include <algorithm>

using namespace fielding_detail;

namespace {

// The eleven objects whose models the fat-fielders cheat swaps. s_saved_models keeps each one's
// own model at the same index.
constexpr int FAT_OBJECTS[11] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 5, 15};
cmodel* s_saved_models[11] = {};
bool s_models_saved = false;
int s_celebration_draw = 0;

// A held ball left with the fielder this long after the take is returned anyway.
constexpr int RETURN_AFTER_TAKE_TICKS = 150;

// Turning the cheat on saves and swaps once: nothing happens while the first object already wears
// the umpire's model, so later ticks cannot overwrite the saved models. Turning it off restores
// the models only after a save.
void fat_fielders(GameObject* game) {
  CObject* const umpire = cobject_raw(INDEX_UMPIRE_1);
  CObject* const first = cobject_raw(FAT_OBJECTS[0]);
  if (umpire == nullptr || first == nullptr) return;
  if (game->cheats.fat_fielders) {
    if (first->model == umpire->model || umpire->model == nullptr) return;
    for (int i = 0; i < 11; ++i)
      if (CObject* const record = cobject_raw(FAT_OBJECTS[i])) {
        s_saved_models[i] = record->model;
        record->model = umpire->model;
      }
    s_models_saved = true;
  } else if (s_models_saved) {
    for (int i = 0; i < 11; ++i)
      if (CObject* const record = cobject_raw(FAT_OBJECTS[i])) record->model = s_saved_models[i];
    s_models_saved = false;
  }
}

void bowler_gives_up(const GameObject*) {
  // If the bowler has no valid motion, or is in one of these stumps or ready motions, he stands up
  // facing the other way and loops hands on hips. The umpire is set playing in every case.
  if (!cobject_has_valid_motion(INDEX_BOWLER) || plays(INDEX_BOWLER, KM_GET_IN_POSITION_AT_STUMPS_PT2) ||
      plays(INDEX_BOWLER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL) ||
      plays(INDEX_BOWLER, KM_STAND_INTO_READY)) {
    StartPlayerMotionAt(INDEX_BOWLER, nullptr, -FacingHeading(INDEX_BOWLER) * DEG,
                        BOWLER_MOTION_POISED_INTO_STAND, ANIM_PLAY);
    QueuePlayerMotion(INDEX_BOWLER, FM_STANDING_HANDS_ON_HIPS, ANIM_LOOP);
  }
  controller_command(INDEX_UMPIRE_1, AC_PLAY);
}

// The keeper or the bowler breaks his stumps with the ball in his hand.
void stumps_test(GameObject* game, const float end_z) {
  // The test runs on a copy, and only stumps_hit is written back to the ball. An end_z of 117 puts
  // the stumps at z 1.17 and the probe at 1.27; -117 gives -1.17 and -1.27.
  BallState probe = game->ball;
  const float stumps_z = end_z * 0.01f;
  // The hand sweeps into the wicket from beside it.
  probe.pos.z = stumps_z + (end_z > 0.0f ? 0.1f : -0.1f);
  const D3DXVECTOR4 stumps(0.0f, 0.0f, stumps_z, 1.0f);
  game->ball.stumps_hit = ball_stumps_test(&probe, &stumps, game->ball.stumps_box, end_z);
}

// The take at the stumps (628) reaches the frame at which the hand breaks
// them; once per take, since a tick at more than normal speed can step over it.
constexpr int STUMPS_BREAK_FRAME = 21;
// broke latches once per take. It is cleared while the take is not playing or is before frame 21,
// and set on the first tick at or past that frame, so the result is true once per take.
bool reaches_break_frame(const int object, int32_t& broke) {
  const ac* const c = controller_of_object(object);
  if (c == nullptr || !plays(object, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL) ||
      c->frame < STUMPS_BREAK_FRAME) {
    broke = 0;
    return false;
  }
  if (broke) return false;
  broke = 1;
  return true;
}

// The take is paused on the first tick it is seen. waiting is not cleared here, so the pause is
// not repeated.
void waiting_check(const int object, int32_t& waiting) {
  if (waiting == 0 && plays(object, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL)) {
    controller_command(object, AC_PAUSE);
    waiting = 1;
  }
}

void release_the_return(GameObject* game, const int fielder, const int t) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  int wanted;
  // The wanted end is 0 for the bowler or for a ball with BALL_EVENT_FAR_8, and the player's
  // choice under manual control. It is -1 for the computer's throws other than the running
  // underarm. For that throw it is -1 when the stumps at z 117 lie within 45 degrees of the
  // fielder's facing, and 1 otherwise.
  if (fielder == INDEX_BOWLER || (game->ball.events & BALL_EVENT_FAR_8))
    wanted = 0;
  else if (f.manual)
    wanted = f.throw_end;
  else if (f.action_motion != FM_FIELD_RUNNING_IN_AND_UNDERARM)
    wanted = -1;
  else {
    const D3DXVECTOR4 stumps(0, 0, 117.0f, 1);
    wanted = std::fabs(FielderAngleToPoint(fielder, &stumps)) < 0.7853982f ? -1 : 1;
  }
  // The end ThrowBallToStumps returns, not the wanted one, becomes throw_end.
  f.throw_end = ThrowBallToStumps(fielder, wanted);
  ThrowBallIn(t);
  game->running.runs_allowed = 0;
  QueuePlayerMotion(fielder, FM_IDLE_STAND, static_cast<uint32_t>(f.mirror) + ANIM_LOOP);
  // The ball is stopped and freed before the throw velocity is set. Clearing throw_pending keeps
  // the return from being released twice.
  ball_stop(&game->ball);
  ball_set_state(&game->ball, BALL_FREE);
  ball_set_velocity(&game->ball, &f.throw_velocity);
  m.throw_pending = 0;
}

void phase_one(GameObject* game) {
  FieldingModule& m = mod();
  FieldingControl& c = ctl();
  // Each waiting tick clears the dive lock and the dive result and marks the ball as with the
  // bowler.
  m.manual_lock = 0;
  m.manual_intercept_found = 0;
  c.ball_with_bowler = 1;
  const ac* const bowler = controller_of_object(INDEX_BOWLER);
  const int frame = bowler != nullptr ? bowler->frame : -1000;
  const int release = game->bowler.release_frame;
  // Both triggers compare bowler frames exactly, so each fires on one frame. The keeper is set
  // playing 64 frames before the release.
  if (frame == release - 64) controller_command(INDEX_KEEPER, AC_PLAY);
  // Placements of class 2 start walking in so that, at normal speed, the walk ends 10 frames after
  // the release. A release at 200 with a 90-frame walk starts it at 120.
  if (frame == release - motion_frame_count(FM_WALKING_IN) + 10) {
    for (int k = 0; k < 9; ++k) {
      const FieldPlacement& p = game->placements[k];
      if (p.position_class == 2)
        StartPlayerMotionAt(p.object, &p.stand_point, p.heading * DEG, FM_WALKING_IN, ANIM_HOLD);
    }
  }
  // ready_request is handled once. The other placements go from standing into ready, and the
  // keeper squats, paused until the trigger 64 frames before release.
  if (c.ready_request) {
    for (int k = 0; k < 9; ++k) {
      const FieldPlacement& p = game->placements[k];
      if (p.position_class != 2)
        StartPlayerMotionAt(p.object, &p.stand_point, p.heading * DEG, KM_STAND_INTO_READY, ANIM_HOLD);
    }
    const FieldPlacement& keeper = game->placements[9];
    StartPlayerMotionAt(INDEX_KEEPER, &keeper.stand_point, keeper.heading * DEG, KM_STAND_INTO_SQUAT,
                        ANIM_HOLD);
    controller_command(INDEX_KEEPER, AC_PAUSE);
    c.ready_request = 0;
  }
}

void celebrate(GameObject* game, const int t) {
  FieldingState& f = fs();
  // The draw is taken 5 ticks after the intercept and used for both rounds. Odd indices cheer at
  // +5 and even ones at +15, and the chosen fielder never does.
  if (t == f.intercept_tick + 5) s_celebration_draw = random_permille();
  if (t == f.intercept_tick + 5 || t == f.intercept_tick + 15) {
    const int parity = t == f.intercept_tick + 5 ? 1 : 0;
    for (int index = 0; index < 9; ++index) {
      const int object = INDEX_FIELDER_FIRST + index;
      if (object == f.chosen_object || (index & 1) != parity) continue;
      static constexpr int CHEERS[3] = {FM_CELEBRATE_RUNNING_IN_1, FM_CELEBRATE_RUNNING_IN_2,
                                        FM_CELEBRATE_STAND};
      // A draw of 7 at index 3 gives (3+7)%3 = 1, the second running-in cheer.
      const int motion = CHEERS[(index + s_celebration_draw) % 3];
      StartPlayerMotionAt(object, nullptr, game->placements[index].heading * DEG, motion, ANIM_PLAY);
      for (int k = 0; k < 3; ++k) QueuePlayerMotion(object, FM_RUN_LOOP1, ANIM_PLAY);
      QueuePlayerMotion(object, FM_IDLE_STAND, ANIM_LOOP);
      // Start frames are staggered by 0 to 9, plus 26 for the standing cheer.
      cobject_set_frame(object, random_permille() % 10 + (motion == FM_CELEBRATE_STAND ? 26 : 0));
    }
  }
  const int holder = game->in_play.ball_holder;
  // At the follow motion's release frame the held ball is tossed up at 2.5, with 0 to 0.18 of
  // drift on x and z.
  if ((game->ball.state & 0xF) == BALL_HELD && holder >= 1 && f.follow_motion >= 0 &&
      AtCaptureReleaseFrame(holder, f.follow_motion)) {
    ball_stop(&game->ball);
    ball_set_state(&game->ball, BALL_FREE);
    const D3DXVECTOR4 v(static_cast<float>(crt_rand() % 10) * 0.02f, 2.5f,
                        static_cast<float>(crt_rand() % 10) * 0.02f, 0.0f);
    ball_set_velocity(&game->ball, &v);
  }
}

// The keeper (or the bowler) waiting at his stumps takes the return.
void take_at_stumps(GameObject* game, const int object, const int arrival, const int t) {
  FieldingState& f = fs();
  // Only a paused take acts, within 14 ticks of its arrival, after tick 5, and with an arrival
  // tick set.
  if (!controller_paused(object) || !(arrival - 14 < t) || t <= 5 || arrival <= 0) return;
  // With a run-out possible, the paused take resumes. Otherwise the stumps tick is cleared and a
  // plain take starts, from frame 5 for the bowler, followed by hands on hips.
  const bool run_out_on = batsmen_running() && game->in_play.crease_bits == 0;
  const bool keeper = object == INDEX_KEEPER;
  if (run_out_on) {
    controller_command(object, AC_PLAY);
    if (!keeper) controller_speed(object, 1.0f, SAMPLE_NEAREST);
  } else {
    f.stumps_tick = -1;
    const uint32_t flags = !keeper && current_item_mirrored(object) ? ANIM_PLAY + ANIM_MIRROR : ANIM_PLAY;
    StartPlayerMotionAt(object, nullptr, -FacingHeading(object) * DEG, KM_RECEIVE_BALL_AND_HIT_STUMPS, flags);
    QueuePlayerMotion(object, FM_STANDING_HANDS_ON_HIPS, ANIM_LOOP);
    if (!keeper) cobject_set_frame(object, 5);
  }
  if (keeper) {
    // The keeper's take is sped up to fit its frames into the ticks left. With a run-out possible,
    // arrival 20 and t 10 give 14/10 = 1.4; fewer than 3 ticks left give 5.
    const int g = run_out_on ? 14 : 21;
    const int left = arrival - t;
    controller_speed(object, left < 3 ? 5.0f : static_cast<float>(g) / static_cast<float>(left),
                     SAMPLE_INTERPOLATE);
    // Once the keeper takes the return, a paused bowler gives up and no runs are allowed.
    if (controller_paused(INDEX_BOWLER)) bowler_gives_up(game);
    game->running.runs_allowed = 0;
  } else {
    // When the bowler takes it, the umpire is set playing and a paused keeper stands up.
    controller_command(INDEX_UMPIRE_1, AC_PLAY);
    if (controller_paused(INDEX_KEEPER))
      StartPlayerMotionAt(INDEX_KEEPER, nullptr, 0.0f, FM_POISED_INTO_STAND, ANIM_PLAY);
  }
}

void phase_two(GameObject* game) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  FieldingControl& c = ctl();
  const int t = f.ticks_since_hit;
  const int fielder = f.chosen_object;
  BallState& ball = game->ball;
  // Under computer control only, the ball's vertical speed is set at the correction tick from the
  // path height, target and gather point.
  if (!f.manual && t == m.correction_tick)
    SetThrowVerticalSpeed(&ball, f.path[std::clamp(t, 0, FIELD_PATH_TICKS - 1)].y * 0.01f,
                          f.target_point.y * 0.01f, f.gather_point.y * 0.01f, t, f.intercept_tick);
  if (f.celebration_tick > 0) celebrate(game, t);
  const D3DXVECTOR4& tp = f.target_point;
  // The bowler takes over a slow ball near the middle: the batsmen are running, the target is
  // within 120 of the centre, the ball is not catchable, the return tick is past 104, the
  // intercept is over 50 ticks away, and the computer is fielding.
  if (batsmen_running() && fielder != INDEX_BOWLER && std::sqrt(tp.x * tp.x + tp.z * tp.z) < 120.0f &&
      f.catchable == 0 && c.return_tick > 104 && t < f.intercept_tick - 50 && !f.manual) {
    FielderStopRunning(fielder);
    SetChosenFielder(INDEX_BOWLER);
    SelectChasingFielder(INDEX_BOWLER, t);
    FielderReachBall();
    SetMotionSpeedToArrive(INDEX_BOWLER, f.gather_frames, f.intercept_tick, t);
  }
  const int chosen = f.chosen_object;
  // At tick 0 the chosen fielder's speed is fitted to arrive on time, or left at normal when there
  // are no gather frames.
  if (t == 0) {
    if (f.gather_frames < 1)
      controller_speed(chosen, 1.0f, SAMPLE_CROSSFADE);
    else
      SetMotionSpeedToArrive(chosen, f.gather_frames, f.intercept_tick, 0);
    path_blend_scale_frames(chosen);
  }
  // Against a spinner the keeper is sent to his stumps at tick 15, unless he is the chosen
  // fielder.
  if (t == 15 && spinner(game->bowler.kind) && chosen != INDEX_KEEPER) SendKeeperToStumps();
  if (t == f.intercept_tick) {
    // At the intercept the playback is nudged by 0.01 and set to normal speed with nearest
    // sampling. The computer's target moves to where the ball really is.
    if (ac* const a = controller_of_object(chosen)) a->position += 0.01f;
    controller_speed(chosen, 1.0f, SAMPLE_NEAREST);
    if (!f.manual)
      f.target_point = D3DXVECTOR4(ball.pos.x * 100.0f, ball.pos.y * 100.0f, ball.pos.z * 100.0f, 1);
    // A clean take clears four and six. A drop plans the regather from the follow motion.
    if (!c.dropped) {
      GiveBallToPlayer(chosen, f.mirror != 0 ? 1 : 0);
      f.four = f.six = 0;
    } else {
      PlanFielderIntercept(&ball, chosen, f.follow_motion, m.drop_gather_frame);
    }
  }
  // A dropped ball is given at the follow motion's drop gather frame unless it is already held.
  if (c.dropped && m.drop_gather_frame >= 0 && checkFrame(chosen, f.follow_motion, m.drop_gather_frame) &&
      (ball.state & 0xF) != BALL_HELD) {
    GiveBallToPlayer(chosen, f.mirror != 0 ? 1 : 0);
    f.four = f.six = 0;
  }
  waiting_check(INDEX_BOWLER, m.bowler_waiting);
  // The keeper waits at his stumps when the return is for his end, or at any end under manual
  // control.
  if (m.keeper_waiting == 0 && (f.throw_end == 0 || f.manual) &&
      plays(INDEX_KEEPER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL)) {
    controller_command(INDEX_KEEPER, AC_PAUSE);
    m.keeper_waiting = 1;
  }
  take_at_stumps(game, INDEX_KEEPER, f.keeper_arrival_tick, t);
  if (reaches_break_frame(INDEX_KEEPER, m.keeper_broke)) {
    stumps_test(game, 117.0f);
    // After the break the same speed is set again with nearest sampling.
    controller_speed(INDEX_KEEPER, controller_of_object(INDEX_KEEPER)->speed, SAMPLE_NEAREST);
  }
  if (reaches_break_frame(INDEX_BOWLER, m.bowler_broke)) {
    stumps_test(game, -117.0f);
    controller_speed(INDEX_BOWLER, controller_of_object(INDEX_BOWLER)->speed, SAMPLE_NEAREST);
  }
  take_at_stumps(game, INDEX_BOWLER, f.bowler_arrival_tick, t);
  // The get-up starts at tick 0 for an intercept before tick 5, or 5 ticks before the intercept
  // unless he is picking up or the follow motion repeats the action.
  if ((t == 0 && f.intercept_tick < 5) ||
      (t == f.intercept_tick - 5 && !plays(chosen, FM_PICK_UP_BALL) && f.follow_motion != f.action_motion))
    FielderGetUp();
  // A counter at 0 or more counts ticks. At 12 the fielder stands up and picks the seam, mirrored
  // opposite to f.mirror.
  if (c.getup_counter >= 0) {
    ++c.getup_counter;
    if (c.getup_counter == 12) {
      StartPlayerMotionAt(chosen, nullptr, -FacingHeading(chosen) * DEG, KM_KEEPER_POISED_INTO_STAND,
                          ANIM_PLAY);
      QueuePlayerMotion(chosen, FM_PICK_SEAM, f.mirror == 0 ? ANIM_PLAY + ANIM_MIRROR : ANIM_PLAY);
    }
  }
  // A casual pick-up while the batsmen stay in.
  if (f.action_motion == FM_FIELD_RUNNING_IN_AND_UNDERARM && !batsmen_running() && t > 30 &&
      !plays(chosen, FM_PICK_UP_BALL) && t < f.intercept_tick && !f.manual &&
      (f.throw_end == 2 || std::fabs(f.target_point.x) < 70.0f)) {
    // He looks 108 ticks ahead, capped at the path's end: at tick 40 that is tick 148.
    const int n = std::min(t + 108, FIELD_PATH_TICKS - 1);
    PredictBallPath(&m.ghost, n);
    const D3DXVECTOR4& at = f.path[n];
    const float d = ground_distance(object_position(chosen), at);
    // The pick-up needs the point between 40 and 80 away and within 45 degrees of his facing.
    if (d >= 40.0f && d <= 80.0f && std::fabs(FielderAngleToPoint(chosen, &at)) < 0.7853982f) {
      f.intercept_tick = n;
      // Turned to the ball: yaw degrees are minus the ground heading, which
      // is what the placement convention's angle already is.
      const D3DXVECTOR4& from = object_position(chosen);
      const float towards = -std::atan2(at.z - from.z, at.x - from.x);
      StartPlayerMotionAt(chosen, nullptr, towards * DEG, FM_PICK_UP_BALL,
                          static_cast<uint32_t>(f.mirror) + ANIM_PLAY);
      // The right hand is path-blended towards the predicted point through the pick-up.
      path_blend_start(chosen, &at, POINT_RIGHT_HAND, FM_PICK_UP_BALL, 0, FM_PICK_UP_BALL, 108);
      QueuePlayerMotionTurned(chosen, FM_IDLE_STAND, 90.0f, ANIM_LOOP);
    }
  }
  // If the batsmen start running during a pick-up, the chase is planned again for the same
  // fielder.
  if (plays(chosen, FM_PICK_UP_BALL) && batsmen_running()) {
    SetChosenFielder(chosen);
    SelectChasingFielder(chosen, t);
    FielderReachBall();
    SetMotionSpeedToArrive(chosen, f.gather_frames, f.intercept_tick, t);
  }
  const bool holding = (ball.state & 0xF) == BALL_HELD && game->in_play.ball_holder == chosen;
  // A pending return is released at the follow motion's release frame. It is also released 150
  // ticks after the take with no get-up counting: an intercept at 200 releases by tick 350.
  if (m.throw_pending && holding &&
      (checkFrame(chosen, f.follow_motion, f.release_frame) ||
       (f.intercept_tick >= 0 && t >= f.intercept_tick + RETURN_AFTER_TAKE_TICKS && c.getup_counter < 0)))
    release_the_return(game, chosen, t);
  if (t == f.stumps_tick) {
    cobject_stop_item(INDEX_KEEPER);
    // The break counts as direct when neither keeper nor bowler had an arrival tick.
    const int32_t direct = f.keeper_arrival_tick < 0 && f.bowler_arrival_tick < 0 ? 1 : 0;
    raise_tick_event(game, {.kind = TICK_STUMPS_BROKEN_BY_RETURN, .direct_throw = direct});
  }
  if (t == f.keeper_arrival_tick) {
    GiveBallToPlayerHand(INDEX_KEEPER);
    raise_tick_event(game, TICK_KEEPER_GATHERS);
  }
  if (t == f.bowler_arrival_tick) {
    GiveBallToPlayerHand(INDEX_BOWLER);
    raise_tick_event(game, TICK_BOWLER_GATHERS);
  }
  // dive_action is only ever set here, never cleared.
  if (f.action_motion == FM_CATCH_RUNNING_IN_DIVE || f.action_motion == FM_CATCH_DIVE_MEDIUM_MEDIUM ||
      f.action_motion == KM_CATCH_SIDE_CHEST)
    f.dive_action = 1;
  if (t == f.intercept_tick) {
    // The fielded event is raised only for a catchable ball or a dive.
    if (f.catchable || f.dive_action)
      raise_tick_event(game,
                       {.kind = TICK_BALL_FIELDED, .fielded = {f.catchable != 0 ? 1 : 0, f.dive_action}});
  }
}

} // namespace

void UpdateFielding() {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingModule& m = mod();
  // Path blends advance first, before any phase moves a player.
  path_blend_update_all();
  const BallState& ball = game->ball;
  // Under manual control a catchable ball falling below 0.15 after tick 5 is given to the chosen
  // fielder. This uses the manual flag from the last tick, since the flag is recomputed below.
  if (f.manual && f.catchable && f.ticks_since_hit > 5 && ball.pos.y < 0.15f && ball.vel.y < 0.0f &&
      f.chosen_object >= 1 && f.chosen_object <= 14 && (ball.state & 0xF) != BALL_HELD)
    GiveBallToPlayer(f.chosen_object, f.mirror != 0 ? 1 : 0);
  // Manual fielding also needs a bowling pad, one that is not negative.
  f.manual = ManualFieldingActive() && game->side_controllers.bowling_controller >= 0 ? 1 : 0;
  m.slow_throw = 0;
  m.butter_fingers = game->cheats.butter_fingers && computer_fielding() ? 1 : 0;
  fat_fielders(game);
  // The lock drops every tick and keeps falling below zero; tests use greater-than-zero.
  --m.manual_lock;
  // The bowler is sent to his stumps once the first batsman runs, unless the bowler is chasing or
  // the side is still waiting.
  if (f.bowler_to_stumps == 0 &&
      (plays(INDEX_BATSMAN_1, BM_RUN_LOOP_NEW) || plays(INDEX_BATSMAN_1, BM_RUNNING_START_RUN_FROM_SHOT)) &&
      f.chosen_object != INDEX_BOWLER && f.phase != FIELDING_PHASE_WAITING)
    SendBowlerToStumps();
  waiting_check(INDEX_BOWLER, m.bowler_waiting);
  // A paused bowler gives up once the boundary tick has passed for a four or six.
  if (controller_paused(INDEX_BOWLER) && f.boundary_tick > 0 && f.boundary_tick < f.ticks_since_hit &&
      (f.four || f.six))
    bowler_gives_up(game);
  switch (f.phase) {
  // The hit tick plans the chase and returns before the tick count starts. A manual fielder's
  // intercept is cleared and his motion paused; a computer fielder's skinned item is stopped.
  case FIELDING_PHASE_JUST_HIT:
    FieldTheBall();
    set_object_animate_flag(0, 1);
    set_object_animate_flag(2, 1);
    set_object_animate_flag(23, 1);
    set_object_animate_flag(35, 1);
    if (f.manual) f.intercept_tick = -1;
    if (f.chosen_object >= INDEX_FIELDER_FIRST) {
      if (!f.manual)
        cobject_stop_item_if_skinned(f.chosen_object);
      else
        controller_command(f.chosen_object, AC_PAUSE);
    }
    return;
  case FIELDING_PHASE_WAITING:
    // The wait before the delivery also returns early, so ticks_since_hit does not move.
    phase_one(game);
    return;
  case FIELDING_PHASE_IN_FIELD:
    // The manual update runs before phase_two, so player choices made this tick are seen by the
    // plan.
    if (f.manual) UpdateManualFielding();
    phase_two(game);
    break;
  // The hit's replay frame is set once: 500 recorded frames at tick 120 give 380, and tick 600
  // gives 0.
  case FIELDING_PHASE_DEAD:
  case FIELDING_PHASE_BEATS_FIELD:
    // The recorded frame of the hit; never before the recording's start.
    if (f.hit_replay_frame < 0)
      f.hit_replay_frame = std::max(game->replay.frame_count - f.ticks_since_hit, 0);
    break;
  default:
    return;
  }
  // Ticks are counted only in the in-field, dead and beats-field phases.
  ++f.ticks_since_hit;
}
