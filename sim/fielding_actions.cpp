// The chosen fielder's action: how he sets off, which take meets the ball,
// whether he drops it, what follows the gather, and the helpers around it.
#include "app/vector_math.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/bowler_record.h"
#include "sim/catching.h"
#include "sim/internal/fielding_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"

#include <algorithm>

using namespace fielding_detail;

namespace {

// The loop capture that run plans repeat; celebration() also uses it as the motion after
// FM_CATCH_RUNNING_IN_CELEBRATE.
constexpr int RUN_LOOP = FM_RUN_LOOP1;
constexpr int RUN_LOOP_FRAMES = 13; // the plan's fixed run-loop length

// Includes the two "_2" classes, which no angle yields, so they take the same plans as the plain
// side classes.
bool side(const int turn) {
  return turn == TURN_SIDE_MIRRORED || turn == TURN_SIDE || turn == TURN_SIDE_MIRRORED_2 ||
         turn == TURN_SIDE_2;
}
bool straight(const int turn) { return turn == TURN_AHEAD_MIRRORED || turn == TURN_AHEAD; }
bool behind(const int turn) { return turn == TURN_BEHIND_MIRRORED || turn == TURN_BEHIND; }

// Catching rating of the card behind the object: the bowler's own card, else his placement's. A
// missing card counts as 2, and ratings above 3 are capped at 3 so the result indexes
// CatchDropped's four-entry tables.
int catching_rating(const int object) {
  const GameObject* const game = theGAME();
  const BowlingCardEntry* const card =
      object == INDEX_BOWLER ? game->bowler.card : GetFieldPlacement(object)->card;
  if (card == nullptr) return 2;
  return std::min<int>(card_player(*card)->catching, 3);
}

// Horizontal speed of the live ball, not of the prediction copy (ghost_speed).
float live_ground_speed() {
  const BallState& b = theGAME()->ball;
  return std::sqrt(b.vel.x * b.vel.x + b.vel.z * b.vel.z);
}

// A no ball needs both the bowler's full_power and the umpire's signal; ChooseFieldingAnimation
// gives a catch off such a ball no celebration.
bool no_ball_delivery() {
  const GameObject* const game = theGAME();
  return game->bowler.full_power != 0 && game->umpire.no_ball_signal != 0;
}

} // namespace

// Returns 1 when the take is dropped: a draw of 0..9 drops it when the table value exceeds it, so
// the value is the chance in tenths. For example, rating 2 on a normal take drops on draws 0 and
// 1; on FM_DROP_DIVE it drops on 0..5. The draw is taken before the butter_fingers test, so the
// random sequence advances the same either way.
int CatchDropped(const int object, const int drop_motion) {
  static constexpr int NORMAL[4] = {0, 1, 2, 3};
  static constexpr int DIVING[4] = {3, 5, 6, 7};
  const int rating = catching_rating(object);
  const int value = drop_motion == FM_DROP_DIVE ? DIVING[rating] : NORMAL[rating];
  const int draw = random_permille() % 10;
  if (mod().butter_fingers) return 1;
  return value > draw ? 1 : 0;
}

namespace {

// What the chosen fielder does: an approach run with its loops, the take,
// and what comes after the throw.  A run plan sets off with a run capture.
struct FieldingPlan {
  // -1 means no approach run; the action then starts directly.
  int approach = -1;
  // Run-loop captures between the approach and the action; set only by choose_run.
  int loops = 0;
  int action = -1;
  // A motion queued after the throw; -1 none.
  int after = -1;
  // Set when the chosen take is a run; choose_run then fills approach, action and loops.
  bool run = false;
};

// The yaw of the take, turned by where the ball comes from.
float turned_yaw(const int turn, const float yaw) {
  if (behind(turn)) return yaw <= 0.0f ? yaw + MATH_PI : yaw - MATH_PI;
  if (turn == TURN_SIDE_MIRRORED || turn == TURN_SIDE_MIRRORED_2) return yaw - MATH_PI / 2.0f;
  if (turn == TURN_SIDE || turn == TURN_SIDE_2) return yaw + MATH_PI / 2.0f;
  return yaw;
}

// A catch to the side: a dive when close or soon, else he runs to it.
void running_side_take(FieldingPlan& plan, const int ticks, const float distance) {
  // The run branch sets in_easy_reach, which choose_run reads to pick FM_CATCH_RUNNING_IN2 for the
  // catch at the end of the run.
  if (distance < 30.0f || ticks < 35) {
    plan.action = FM_CATCH_DIVE_MEDIUM_MEDIUM;
  } else {
    plan.run = true;
    mod().in_easy_reach = 1;
  }
}

// The take of a ball in the air, by how soon it comes and where.
void choose_catch(FieldingPlan& plan, const int turn, const float height, const int ticks,
                  const float distance) {
  // Under 20 ticks only the short reflex takes are chosen: within 8 ticks, or above height 5, the
  // straight knee catch; otherwise by side distance.
  if (ticks < 20) {
    if (ticks < 8 || height > 5.0f)
      plan.action = KM_CATCH_STRAIGHT_KNEE;
    else if (side(turn) && distance > 10.0f)
      plan.action = KM_CATCH_DIVE_LOW_CLOSE;
    else if (side(turn) && distance > 5.0f)
      plan.action = KM_CATCH_SIDE_LOW_SPINNER;
    else
      plan.action = KM_CATCH_STRAIGHT_LOW;
  } else if (distance < 30.0f || ticks < 40) {
    // This band is distance under 30 or ticks under 40. Its branch for 40..59 ticks, and its skier
    // branch, are reached only when distance is under 30. For example, distance 20 and 70 ticks
    // give FM_CATCH_SKIER.
    if (ticks <= 29 && straight(turn) && distance > 10.0f)
      plan.action = KM_CATCH_DIVE_FORWARDS;
    else if (ticks < 40) {
      // With ticks under 40, a side ball more than 15 away becomes a dive before tick 35 or inside
      // 30 of distance. Otherwise it is a run: at 37 ticks and distance 45 he runs.
      if (behind(turn) && distance > 10.0f)
        plan.action = FM_CATCH_STEP_BACK;
      else if (side(turn) && distance > 15.0f)
        running_side_take(plan, ticks, distance);
      else
        plan.action = FM_CATCH_STRAIGHT_EASY;
    } else if (ticks < 60) {
      // Ticks 40..59 at a distance under 30: the step-back for a ball behind, else a deep or easy
      // catch by height.
      plan.action = behind(turn) && distance > 10.0f ? FM_CATCH_STEP_BACK
                    : height >= 13.0f                ? FM_CATCH_IN_DEEP_SHORT
                                                     : FM_CATCH_STRAIGHT_EASY;
    } else {
      plan.action = FM_CATCH_SKIER;
    }
  } else if (distance >= 60.0f) {
    // A far ball (60 or more away, 40 or more ticks) is always a run, whatever the turn.
    plan.run = true;
  } else if (straight(turn)) {
    plan.action = FM_CATCH_RUNNING_IN;
  } else if (side(turn)) {
    running_side_take(plan, ticks, distance);
  } else {
    // Also the plan for any turn value outside side and straight.
    plan.action = FM_CATCH_STEP_BACK;
  }
}

// The pick-up of a ball along the ground.
void choose_pick_up(FieldingPlan& plan, const int turn, const int ticks, const float distance) {
  // Side pick-ups, in order: very soon a low side take, close a straight pick-up, far a run.
  // Otherwise a side-step when there is time or the ball is nearly stopped, else a low dive. For
  // example, at 20 ticks, 25 away and ball speed 2.0 he dives.
  if (side(turn)) {
    if (ticks < 15)
      plan.action = KM_CATCH_SIDE_LOW_SPINNER;
    else if (distance < 15.0f)
      plan.action = FM_FIELD_STRAIGHT_LOW;
    else if (distance >= 40.0f)
      plan.run = true;
    else if (ticks >= 30 || live_ground_speed() <= 1.0f) {
      plan.approach = FM_SIDE_STEP;
      plan.action = FM_FIELD_STRAIGHT_LOW;
    } else {
      plan.action = KM_CATCH_DIVE_LOW_MEDIUM;
    }
  } else if (straight(turn)) {
    // A straight ball is run for only when it is both 21 or more ticks off and 50 or more away.
    if (ticks >= 21 && distance >= 50.0f)
      plan.run = true;
    else
      plan.action = FM_FIELD_STRAIGHT_LOW;
  } else {
    plan.run = true;
  }
}

// A run plan: the run's start and the take at its end, and the run loops
// that bring him there in time.
void choose_run(FieldingPlan& plan, const int ground, const int turn, const int ticks) {
  const FieldingState& f = fs();
  const FieldingModule& m = mod();
  if (side(turn)) {
    plan.approach = FM_RUN_FROM_POISED_90;
    if (ground == 0)
      plan.action = m.in_easy_reach ? FM_CATCH_RUNNING_IN2 : FM_CATCH_RUNNING_IN_DIVE;
    else if (m.ghost_speed >= 1.5f) {
      const D3DXVECTOR4& t = f.target_point;
      const bool near_centre = std::sqrt(t.x * t.x + t.z * t.z) < 600.0f;
      plan.action = f.intercept_tick < 51 || (near_centre && m.ghost_speed <= 3.0f)
                        ? FM_FIELD_CHASE_AND_THROW_90B_PT1
                        : FM_SLIDE_TO_FIELD_PT1;
    } else {
      plan.action = FM_FIELD_CHASE_AND_THROW_90_PT1;
    }
  } else if (straight(turn)) {
    plan.approach = FM_RUN_FROM_POISED;
    if (ground == 0) {
      plan.action = FM_CATCH_RUNNING_IN;
    } else {
      // Within 200 of the striker's wicket point (and only for the computer) the underarm take is
      // used, followed by slowing to a stop.
      const D3DXVECTOR4 wicket(0, 0, 130, 1);
      if (ground_distance(f.target_point, wicket) > 200.0f || f.manual) {
        plan.action = FM_FIELD_RUNNING_IN_AND_THROW;
      } else {
        plan.action = FM_FIELD_RUNNING_IN_AND_UNDERARM;
        plan.after = FM_DECELERATE_TO_STOP;
      }
    }
  } else {
    plan.approach = FM_TURN_AND_CHASE;
    plan.action = ground ? FM_FIELD_CHASE_AND_THROW : FM_CATCH_RUNNING_IN_DIVE;
  }
  // Loops fill the ticks left after the approach and the gather. The +6 rounds remainders of 7 or
  // more up to a whole loop. For example, 100 ticks, gather 10 and approach 20 give
  // (100-10-20+6)/13 = 5 loops; a shortfall gives 0.
  const int gather = std::max(capture_gather(plan.action), 0);
  plan.loops = std::max(0, (ticks - gather - motion_frame_count(plan.approach) + 6) / RUN_LOOP_FRAMES);
}

// What follows the take: the throw, or the drop when he drops the catch (told
// once, and the chase goes on).
int follow_the_take(FieldingPlan& plan, const int object) {
  // A drop is drawn for every take, but it takes effect only when the action's kind (GetAnimAttr3)
  // is 1.
  FieldingState& f = fs();
  FieldingModule& m = mod();
  const int drop = GetAnimAttr2(plan.action);
  const bool dropped = CatchDropped(object, drop) == 1;
  int follow;
  if (!dropped || GetAnimAttr3(plan.action) != 1) {
    // A take with its own release frame throws from within itself; otherwise its next capture
    // holds the throw.
    follow = capture_release(plan.action) < 0 ? capture_next(plan.action) : plan.action;
  } else {
    if (f.catchable == 1) {
      m.catch_dropped = 1;
      f.catchable = 0;
      raise_tick_event(theGAME(), TICK_CATCH_DROPPED);
    }
    // Any drop clears the after-motion and records the drop motion's gather frame for the
    // re-gather.
    ctl().dropped = 1;
    follow = drop;
    plan.after = -1;
    m.drop_gather_frame = capture_gather(drop);
  }
  // A take with neither a release frame nor a next capture keeps the action itself as its follow.
  return follow < 0 ? plan.action : follow;
}

// A held catch: the celebration in place of the throw, chosen by the throw
// the take leads to, and the tick it starts.
int celebration(FieldingPlan& plan) {
  // The celebration is chosen from the throw the take would have led to. Low and floor throws
  // start it 70 ticks after the intercept, waist-high ones after 40.
  FieldingState& f = fs();
  int follow;
  const int next = capture_next(plan.action);
  if (next == FM_FIELD_CHASE_AND_THROW_90B_PT2 || next == FM_FIELD_CHASE_AND_THROW_90_PT2 ||
      next == FM_FIELD_THROW_LOW) {
    follow = random_pick(2, FM_CELEBRATE_LOW, FM_CELEBRATE_LOW_2);
    f.celebration_tick = f.intercept_tick + 70;
  } else if (next == FM_FIELD_THROW_OFF_FLOOR || next == FM_SLIDE_TO_FIELD_PT2) {
    follow = random_pick(2, FM_CELEBRATE_OFF_FLOOR_3, FM_CELEBRATE_OFF_FLOOR_4);
    f.celebration_tick = f.intercept_tick + 70;
  } else if (next == FM_FIELD_THROW_HIGH || next == FM_THROW) {
    follow = random_pick(5, FM_CELEBRATE_WAIST_1, FM_CELEBRATE_WAIST_2, FM_CELEBRATE_WAIST_3,
                         FM_CELEBRATE_WAIST_4, FM_CELEBRATE_WAIST_EXTRA);
    f.celebration_tick = f.intercept_tick + 40;
  } else {
    follow = FM_CELEBRATE_WAIST_1;
    f.celebration_tick = f.intercept_tick + 40;
  }
  // The running-in catch overrides the choice with its own celebration, runs on afterwards, and
  // starts it 34 ticks after the intercept.
  if (plan.action == FM_CATCH_RUNNING_IN2) {
    follow = FM_CATCH_RUNNING_IN_CELEBRATE;
    plan.after = RUN_LOOP;
    f.celebration_tick = f.intercept_tick + 34;
  }
  mod().throw_pending = 0;
  return follow;
}

} // namespace

// Clears all four motion fields first, so a plan without an approach or after-motion leaves -1
// there rather than the previous ball's.
void ChooseFieldingAnimation(const int object, const int ground, const int turn, const float height,
                             const float yaw, const int ticks, const float distance) {
  FieldingState& f = fs();
  FieldingPlan plan;
  f.approach_motion = f.action_motion = f.follow_motion = f.after_motion = -1;
  const float take_yaw = turned_yaw(turn, yaw);
  if (ground == 0)
    choose_catch(plan, turn, height, ticks, distance);
  else
    choose_pick_up(plan, turn, ticks, distance);
  // The keeper close to the ball always fields forwards in place, overriding any catch or run
  // plan.
  if (object == INDEX_KEEPER && distance < 70.0f) {
    plan.run = false;
    plan.approach = -1;
    plan.action = FM_FIELD_FORWARDS;
  }
  if (plan.run) choose_run(plan, ground, turn, ticks);
  // A plan without a take (a turn class outside the table) still meets the ball.
  if (plan.action < 0) plan.action = ground ? FM_FIELD_STRAIGHT_LOW : FM_CATCH_STRAIGHT_EASY;
  const int action = plan.action;
  const int gather = capture_gather(action);
  int follow = follow_the_take(plan, object);
  const int release = capture_release(follow);
  // Celebrates only a catch still held after the drop draw, whose take leads into a separate
  // follow capture, off a fair delivery.
  if (f.catchable == 1 && follow != action && !no_ball_delivery()) follow = celebration(plan);
  // Mirrored classes have bit 1 set and give 128; the others give 0. For example, 10 gives 128 and
  // 12 gives 0. The value is added to ANIM_PLAY as the mirror flag.
  const uint32_t mirror = static_cast<uint32_t>((turn & 2) * 64);
  f.action_yaw = plan.run ? take_yaw : 0.0f;
  f.mirror = static_cast<int32_t>(mirror);
  // The plan's own estimate of frames to the gather; StartFieldingAction replaces it when the
  // controller can count them.
  f.gather_frames = motion_frame_count(RUN_LOOP) * plan.loops + std::max(gather, 0) +
                    (plan.approach >= 0 ? motion_frame_count(plan.approach) : 0);
  // Ticks to the release: the intercept minus the gather frame plus the follow's release frame.
  // The whole action is added when the release lies in a separate follow. For example, intercept
  // 60, gather 12, release 8 and a 30-frame action give 86.
  f.release_tick =
      f.intercept_tick - std::max(gather, 0) + release + (follow != action ? motion_frame_count(action) : 0);
  f.approach_motion = plan.approach;
  f.approach_loops = f.run_loops = plan.loops;
  f.action_motion = action;
  f.gather_frame = gather;
  f.follow_motion = follow;
  f.release_frame = release;
  f.after_motion = plan.after;
}

void StartFieldingAction(const int object, float, const D3DXVECTOR4* const point, const int ticks) {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingModule& m = mod();
  // A catchable ball is always planned as a catch; otherwise a point at most 3.5 high is taken
  // along the ground.
  const int ground = point->y <= 3.5f && f.catchable == 0 ? 1 : 0;
  const float yaw = FielderAngleToPoint(object, point);
  const int turn = TurnCodeOfAngle(yaw);
  const float d = ground_distance(object_position(object), *point);
  ChooseFieldingAnimation(object, ground, turn, point->y, yaw, ticks, d);
  const uint32_t flags = static_cast<uint32_t>(f.mirror) + ANIM_PLAY;
  // Motions are queued behind his current item only early after the hit, for a fielder with
  // nothing else queued. The keeper, the bowler, the edge taker and the reacting fielder always
  // restart in place.
  const bool queue = !f.manual && f.ticks_since_hit < 10 && object != game->keeper.edge_taker &&
                     object != INDEX_BOWLER && object != INDEX_KEEPER && object != ctl().reacting_fielder &&
                     current_item_is_last(object);
  const bool after_too = f.after_motion >= 0 && f.follow_motion == f.action_motion;
  if (queue) {
    // The stance he holds plays out into the queue: until then the queued
    // frames could not be counted and the path bend towards the ball had no frames.
    cobject_stop_item_if_skinned(object);
    if (f.approach_motion >= 0) QueuePlayerMotionTurned(object, f.approach_motion, f.action_yaw * DEG, flags);
  } else {
    // A restart faces his placement heading plus the take's yaw, converted to degrees.
    const float heading = (FacingHeading(object) + f.action_yaw) * DEG;
    StartPlayerMotionAt(object, nullptr, heading,
                        f.approach_motion >= 0 ? f.approach_motion : f.action_motion, flags);
  }
  for (int k = 0; k < f.run_loops; ++k) QueuePlayerMotion(object, FM_RUN_LOOP1, flags);
  if (queue || f.approach_motion >= 0) QueuePlayerMotion(object, f.action_motion, flags);
  // The after-motion is queued now only when the take is its own follow; otherwise FielderGetUp
  // queues it behind the follow.
  if (after_too) QueuePlayerMotion(object, f.after_motion, flags);
  // The plan's own count stands in when the controller cannot tell (the
  // action not queued, or not reached within its look-ahead).
  const int counted = FramesUntilMotionFrame(object, f.action_motion, f.gather_frame);
  if (counted >= 0 && counted < FRAMES_NEVER_ARRIVE) f.gather_frames = counted - 1;
  // Mirrored side and ahead classes gather with the left hand; every other class,
  // TURN_BEHIND_MIRRORED included, gathers with the right.
  const int hand = turn == TURN_SIDE_MIRRORED || turn == TURN_AHEAD_MIRRORED || turn == TURN_SIDE_MIRRORED_2
                       ? POINT_LEFT_HAND
                       : POINT_RIGHT_HAND;
  D3DXVECTOR4 gather;
  if (predictPos(object, f.action_motion, std::max(f.gather_frame, 0), &gather, hand) != 0)
    f.gather_point = gather;
  else
    f.gather_point = *point;
  ThrowBallIn(f.release_tick);
  f.keeper_arrival_tick = f.bowler_arrival_tick = f.stumps_tick = -1;
  // A held catch cleared throw_pending in celebration(), so no release tick remains.
  if (!m.throw_pending) f.release_tick = -1;
  // Run approaches other than the side-step, not ending in the running-in catch, follow a blended
  // path to the target point. The ball's own run is then left alone.
  if (f.approach_motion >= 0 && f.approach_motion != FM_SIDE_STEP && f.action_motion != FM_CATCH_RUNNING_IN) {
    path_blend_start(object, &f.target_point, f.mirror ? POINT_LEFT_HAND : POINT_RIGHT_HAND,
                     f.approach_motion, 0, f.action_motion, f.gather_frame);
    return;
  }
  if (f.manual) return;
  // Bend the ball's run along the ground towards his hands.  Each axis is
  // bent on its own: a ball already in line on one axis keeps moving on the other.
  BallState& ball = game->ball;
  // The ball position is scaled by 100 into the same units as the fielding points.
  const D3DXVECTOR4 b(ball.pos.x * 100.0f, ball.pos.y * 100.0f, ball.pos.z * 100.0f, 1.0f);
  const float px = point->x - b.x, pz = point->z - b.z;
  // Each horizontal velocity component is scaled by how far the gather point lies along that axis
  // compared with the planned point, clamped to 0..4. For example, ball x 0, point x 100 and
  // gather x 120 give vel.x times 1.2. An axis where the point lies almost on the ball is left
  // unchanged.
  if (px * px >= 0.001f) ball.vel.x *= std::clamp((f.gather_point.x - b.x) / px, 0.0f, 4.0f);
  if (pz * pz >= 0.001f) ball.vel.z *= std::clamp((f.gather_point.z - b.z) / pz, 0.0f, 4.0f);
}

// Playback speed that brings `frames` frames into the ticks left, capped at 5: 30 frames in 20
// ticks give 1.5. With no ticks left it is 5 while frames remain, else 1.
float SetMotionSpeedToArrive(const int object, const int frames, const int end_tick, const int now) {
  const int left = end_tick - now;
  const float speed = left > 0 ? std::clamp(static_cast<float>(frames) / static_cast<float>(left), 0.0f, 5.0f)
                               : (frames > 0 ? 5.0f : 1.0f);
  controller_speed(object, speed, SAMPLE_CROSSFADE);
  return speed;
}

void PlanFielderIntercept(BallState* const ball, const int object, const int motion, const int frame) {
  const int k = FramesUntilMotionFrame(object, motion, frame);
  D3DXVECTOR4 hand;
  if (predictPos(object, motion, frame, &hand, POINT_RIGHT_HAND) == 0) hand = object_position(object);
  const D3DXVECTOR4 b(ball->pos.x * 100.0f, ball->pos.y * 100.0f, ball->pos.z * 100.0f, 1.0f);
  const float D = ground_distance(b, hand);
  // A first guess heads the ball at 0.03 of the offset to the hand, with a random vertical speed
  // from the permille draw.
  D3DXVECTOR4 v((hand.x - b.x) * 0.03f, 0.0f, (hand.z - b.z) * 0.03f, 0.0f);
  v.y = static_cast<float>(random_permille()) * 0.002f - 1.0f;
  // Stored before the prediction, which reads the ball's own velocity; spin is cleared so it does
  // not curve the look-ahead.
  ball->vel = v;
  ball->spin_rate = 0.0f;
  ball->spin_change = 0.0f;
  D3DXVECTOR4 ahead;
  PredictBallPosition(&ahead, ball, std::clamp(k, 0, FIELDING_HORIZON_TICKS));
  const float D2 = ground_distance(b, ahead);
  if (D2 <= 0.001f) {
    v.x = v.z = 0.0f;
  } else {
    // A look-ahead that barely moves must not fling the ball across the ground.
    const float scale = std::min(D / D2, 4.0f);
    v.x *= scale;
    v.z *= scale;
  }
  ball->vel = v;
}

void SetThrowVerticalSpeed(BallState* const ball, const float y_now, const float y_target,
                           const float y_gather, const int tick, const int intercept) {
  // No change at or after the intercept, or for a target below 0.03. y_target only gates the
  // change and does not enter the speed.
  if (tick >= intercept || y_target < 0.03f) return;
  const float t = static_cast<float>(intercept - tick) * 0.02f;
  // Vertical speed that covers the height change in t while a constant downward pull of 5 (2.5·t²
  // = ½·5·t²) acts. For example, 25 ticks give t 0.5; rising from 0.5 to 1.0 needs (0.5 + 0.625) /
  // 0.5 = 2.25.
  ball->vel.y = (y_gather - y_now + 2.5f * t * t) / t;
}

void FielderGetUp() {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingControl& c = ctl();
  const int object = f.chosen_object;
  const uint32_t flags = static_cast<uint32_t>(f.mirror) + ANIM_PLAY;
  const bool floor = f.follow_motion == FM_FIELD_THROW_OFF_FLOOR || f.follow_motion == FM_SLIDE_TO_FIELD_PT2;
  // A clean take early after the hit, with the batsmen not running and the throw still due, allows
  // no runs. A take off the floor queues the get-up and sets the counter to 1000.
  if (!batsmen_running() && f.ticks_since_hit < 55 && mod().throw_pending && !c.dropped) {
    game->running.runs_allowed = 0;
    if (floor) {
      c.getup_counter = 1000;
      QueuePlayerMotion(object, FM_GET_UP_OFF_FLOOR, flags);
    } else {
      c.getup_counter = 0;
    }
  }
  // The follow and after-motions are queued only when no get-up from the floor holds him, that is
  // when the counter is negative.
  if (!floor || c.getup_counter < 0) {
    if (f.follow_motion != f.action_motion) {
      // A dive-drop after a turn-and-chase approach is played turned 90 degrees.
      const float yaw =
          f.approach_motion == FM_TURN_AND_CHASE && f.follow_motion == FM_DROP_DIVE ? 90.0f : 0.0f;
      QueuePlayerMotionTurned(object, f.follow_motion, yaw, flags);
    }
    if (f.after_motion >= 0) QueuePlayerMotion(object, f.after_motion, flags);
  }
}

// He turns back to his placement heading. A fielder already picking up the ball goes straight to
// the idle stand; otherwise he slows first and then loops the idle.
void FielderStopRunning(const int object) {
  const float yaw = -FacingHeading(object) * DEG;
  if (plays(object, FM_PICK_UP_BALL)) {
    StartPlayerMotionAt(object, nullptr, yaw, FM_IDLE_STAND, ANIM_PLAY);
  } else {
    StartPlayerMotionAt(object, nullptr, yaw, FM_DECELERATE_TO_STOP, ANIM_PLAY);
    QueuePlayerMotion(object, FM_IDLE_STAND, ANIM_LOOP);
  }
}

int AtCaptureReleaseFrame(const int object, const int motion) {
  const int release = capture_release(motion);
  // A capture without a release frame never reports it.
  return release >= 0 && checkFrame(object, motion, release) ? 1 : 0;
}

void CheckCelebrationBallToss() {
  GameObject* const game = theGAME();
  const int holder = game->in_play.ball_holder;
  // Acts only while the low four bits of the ball state read BALL_HELD and the holder index is at
  // least 1.
  if ((game->ball.state & 0xF) != BALL_HELD || holder < 1) return;
  for (const int motion :
       {FM_CELEBRATE_LOW, FM_CELEBRATE_OFF_FLOOR_3, FM_CELEBRATE_OFF_FLOOR_4,
        FM_CELEBRATE_OFF_FLOOR_DIFFERENT_START, FM_CELEBRATE_STAND, FM_CELEBRATE_STAND_2,
        FM_CELEBRATE_WAIST_2, FM_CELEBRATE_WAIST_3, FM_CELEBRATE_WAIST_4, FM_CELEBRATE_WAIST_EXTRA})
    if (AtCaptureReleaseFrame(holder, motion)) {
      // The first listed celebration whose release frame he has reached frees the ball and tosses
      // it gently upwards.
      ball_stop(&game->ball);
      ball_set_state(&game->ball, BALL_FREE);
      const D3DXVECTOR4 v(0.1f, 2.5f, 0.0f, 0.0f);
      ball_set_velocity(&game->ball, &v);
      return;
    }
}
