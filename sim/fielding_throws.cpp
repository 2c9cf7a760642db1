// Returns to the stumps: throw speeds, throw times, the choice of end, the
// throw itself, and the keeper and the bowler coming to their stumps.
#include "app/vector_math.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/bowler_record.h"
#include "sim/catching.h"
#include "sim/internal/fielding_internal.h"

#include <algorithm>

using namespace fielding_detail;

namespace {

// Stumps lie at z = +1.17 (the keeper's end) and -1.17 (the bowler's end) in physics units; world
// positions are scaled by 0.01 to reach these, so 117 becomes 1.17.
constexpr float STUMPS_Z = 1.17f;
// Tick count used for "never": a throw with no ground speed, or a receiver with no receive motion
// ahead of him.
constexpr float NEVER = 10000.0f;

// Ticks of a throw at a speed from one point to another (physics units).
float ticks_between(const D3DXVECTOR4& from, const D3DXVECTOR4& to, const float speed) {
  D3DXVECTOR4 v;
  // When solve_throw_velocity fails (nonzero), the 45-degree solver at the same speed is tried
  // instead, so a target the direct solution cannot reach still gets a velocity.
  if (solve_throw_velocity(&to, &from, speed, &v) != 0) solve_throw_45(&to, &from, speed, &v);
  return ThrowFrames(&from, &to, &v);
}

// A follow motion whose capture_next is 0 counts as an underarm release, which is thrown at a
// fixed 5.5.
bool underarm_release(const int motion) { return capture_next(motion) == 0; }

// Speed used for planning: 5.5 for an underarm release, else the thrower's rating speed;
// ThrowBallToStumps repeats this choice inline.
float plan_speed(const int object) {
  const FieldingState& f = fs();
  return underarm_release(f.follow_motion) ? 5.5f : ThrowSpeedForRating(GetThrowRating(object));
}

} // namespace

// Throwing rating from the card of the bowler, a fielder or the keeper; any other object, or a
// missing card, gets 2, which ThrowSpeedForRating maps to its default 6.0.
int GetThrowRating(const int object) {
  const GameObject* const game = theGAME();
  const BowlingCardEntry* card = nullptr;
  if (object == INDEX_BOWLER)
    card = game->bowler.card;
  else if (object >= INDEX_FIELDER_FIRST && object <= INDEX_KEEPER)
    card = GetFieldPlacement(object)->card;
  return card != nullptr ? card_player(*card)->throwing : 2;
}

// Lower ratings throw faster: 0 gives 7.0, 1 gives 6.5, 3 gives 5.5, and 2 or any other value
// gives 6.0; the slow_throw mod overrides all of them with 4.0.
float ThrowSpeedForRating(const int rating) {
  if (mod().slow_throw) return 4.0f;
  switch (rating) {
  case 0:
    return 7.0f;
  case 1:
    return 6.5f;
  case 3:
    return 5.5f;
  default:
    return 6.0f;
  }
}

// Ticks of flight are the ground distance over the horizontal speed, times 50; height and vertical
// speed play no part. E.g. from z = -3 to z = 1 at ground speed 5: 4 / 5 * 50 = 40 ticks.
float ThrowFrames(const D3DXVECTOR4* const from, const D3DXVECTOR4* const to,
                  const D3DXVECTOR4* const velocity) {
  const float dx = to->x - from->x, dz = to->z - from->z;
  const float ground = std::sqrt(velocity->x * velocity->x + velocity->z * velocity->z);
  if (ground < 1e-6f) return NEVER; // a throw that goes nowhere never arrives
  return std::sqrt(dx * dx + dz * dz) / ground * 50.0f;
}

// point is in world units. The result is the flight to the nearer end, plus from_tick, plus 8
// ticks, the same gap ThrowBallIn leaves between a receiver's arrival and stumps_tick. Each end's
// time is truncated before the minimum is taken.
int ThrowTicksToEnd(const D3DXVECTOR4* const point, const int object, const int from_tick) {
  const D3DXVECTOR4 from(point->x * 0.01f, point->y * 0.01f, point->z * 0.01f, 1.0f);
  const float speed = ThrowSpeedForRating(GetThrowRating(object));
  const int keeper_end = static_cast<int>(ticks_between(from, D3DXVECTOR4(0, 0.1f, STUMPS_Z, 1), speed));
  const int bowler_end = static_cast<int>(ticks_between(from, D3DXVECTOR4(0, 0.1f, -STUMPS_Z, 1), speed));
  return std::min(keeper_end, bowler_end) + from_tick + 8;
}

// Plans throw_end from target_point (world units) with the release at release_tick. Codes: -1
// manual, 0 to the keeper, 1 to the bowler, 2 straight at the keeper's stumps, 3 straight at the
// bowler's stumps, as ThrowBallIn aims them.
void ChooseThrowEnd() {
  FieldingState& f = fs();
  const float speed = plan_speed(f.chosen_object);
  const D3DXVECTOR4 from(f.target_point.x * 0.01f, f.target_point.y * 0.01f, f.target_point.z * 0.01f, 1.0f);
  const float B =
      ticks_between(from, D3DXVECTOR4(0, 0.08f, -STUMPS_Z, 1), speed) + static_cast<float>(f.release_tick);
  const float K =
      ticks_between(from, D3DXVECTOR4(0, 0.08f, STUMPS_Z, 1), speed) + static_cast<float>(f.release_tick);
  // Checked in order: manual gives -1; the keeper takes it when the ball would arrive after
  // keeper_ready_ticks; the bowler when his end is reached only after tick 268; otherwise a direct
  // hit at the quicker end, ties going to the bowler's stumps. E.g. K = 40, B = 30 within those
  // limits gives 3.
  if (f.manual)
    f.throw_end = -1;
  else if (K > static_cast<float>(f.keeper_ready_ticks))
    f.throw_end = 0;
  else if (B > 268.0f)
    f.throw_end = 1;
  else
    f.throw_end = K >= B ? 3 : 2;
}

// Chooses the end for a throw from the ball's own position, which is used unscaled. NEAR_2 forces
// 1 and FAR_8 forces 0, FAR_8 winning when both are set. Returns the throw_end codes.
int ThrowBallToStumps(const int object, int wanted) {
  const GameObject* const game = theGAME();
  const uint32_t events = game->ball.events;
  if (events & BALL_EVENT_NEAR_2) wanted = 1;
  if (events & BALL_EVENT_FAR_8) wanted = 0;
  const float speed =
      underarm_release(fs().follow_motion) ? 5.5f : ThrowSpeedForRating(GetThrowRating(object));
  const int kr_frames =
      FramesUntilMotionFrame(INDEX_KEEPER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, FRAME_ANY);
  const int br_frames =
      FramesUntilMotionFrame(INDEX_BOWLER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, FRAME_ANY);
  // A negative frame count (no receive motion reached) becomes NEVER, so that receiver is never
  // ready.
  const float kr = kr_frames < 0 ? NEVER : static_cast<float>(kr_frames);
  const float br = br_frames < 0 ? NEVER : static_cast<float>(br_frames);
  const D3DXVECTOR4& at = game->ball.pos;
  const float tK = ticks_between(at, D3DXVECTOR4(0, 0.08f, STUMPS_Z, 1), speed);
  const float tB = ticks_between(at, D3DXVECTOR4(0, 0.08f, -STUMPS_Z, 1), speed);
  // A receiver is ready when his receive frame comes no later than one tick after the ball
  // arrives.
  const bool keeper_ready = kr < tK + 1.0f;
  const bool bowler_ready = br < tB + 1.0f;
  // An end asked for is kept; readiness only chooses between the receiver and a direct hit at that
  // end.
  if (wanted == 0 || wanted == 2) return keeper_ready ? 0 : 2;
  if (wanted == 1 || wanted == 3) return bowler_ready ? 1 : 3;
  // With no end asked for: the bowler if the keeper's flight is at least 15% longer and he is
  // ready, then the keeper if ready, else a direct hit. E.g. tK 46, tB 40: 46 >= 46, so 1 if the
  // bowler is ready, else 0 if the keeper is, else 46 >= 44 gives 3.
  if (tK >= 1.15f * tB && bowler_ready) return 1;
  if (keeper_ready) return 0;
  return tK >= 1.1f * tB ? 3 : 2;
}

// Carries out throw_end: picks the speed, origin and aim, solves the velocity, and stores the
// arrival and stumps ticks in the fielding state.
void ThrowBallIn(const int from_tick) {
  const GameObject* const game = theGAME();
  FieldingState& f = fs();
  const int kind = capture_next(f.follow_motion);
  // Capture kinds 0 and 2 throw at 5.5; the keeper throws at 5.0 whatever the kind, except kind 1
  // under slow_throw, which keeps 4.0.
  float speed = kind == 0 || kind == 2 ? 5.5f : ThrowSpeedForRating(GetThrowRating(f.chosen_object));
  if (f.chosen_object == INDEX_KEEPER && !(kind == 1 && mod().slow_throw)) speed = 5.0f;
  // For the first two ticks after the hit the throw starts from target_point (world units,
  // scaled); after that from the ball itself.
  const D3DXVECTOR4 origin =
      f.ticks_since_hit < 2
          ? D3DXVECTOR4(f.target_point.x * 0.01f, f.target_point.y * 0.01f, f.target_point.z * 0.01f, 1.0f)
          : game->ball.pos;
  const int code = f.throw_end;
  // Throws to a receiver (0, 1) aim at 0.11 high, direct hits at 0.05; codes 1 and 3 go to the
  // bowler's end and every other code, -1 included, to the keeper's end.
  D3DXVECTOR4 aim(0, code == 0 || code == 1 ? 0.11f : 0.05f, code == 1 || code == 3 ? -STUMPS_Z : STUMPS_Z,
                  1);
  if (code == 0 || code == 1) {
    // The receiver's hand beside the stumps: the line of the throw turned by
    // -90 degrees about y, to his right as he faces the thrower.
    D3DXVECTOR4 s(-(aim.z - origin.z), 0.0f, aim.x - origin.x, 0.0f);
    const float len = std::sqrt(s.x * s.x + s.z * s.z);
    // Moves the aim 0.035 sideways, or leaves it when the line has no length. E.g. origin z = -3
    // to the keeper's end: s = (-4.17, 0, 0), so aim.x becomes -0.035. A mirrored bowler takes it
    // on the other side.
    if (len > 1e-6f) {
      float scale = 0.035f / len;
      if (code == 1 && current_item_mirrored(INDEX_BOWLER)) scale = -scale;
      aim.x += s.x * scale;
      aim.z += s.z * scale;
    }
  }
  D3DXVECTOR4 v;
  if (solve_throw_velocity(&aim, &origin, speed, &v) != 0) solve_throw_45(&aim, &origin, speed, &v);
  // The flight is capped at FIELDING_HORIZON_TICKS and truncated, then offset by from_tick.
  const int T =
      static_cast<int>(std::min(ThrowFrames(&origin, &aim, &v), static_cast<float>(FIELDING_HORIZON_TICKS))) +
      from_tick;
  // A received throw breaks the stumps 8 ticks after arrival, matching ThrowTicksToEnd; a direct
  // hit breaks them on arrival.
  if (code == 0) {
    f.keeper_arrival_tick = T;
    f.stumps_tick = T + 8;
  } else if (code == 1) {
    f.bowler_arrival_tick = T;
    f.stumps_tick = T + 8;
  } else {
    f.stumps_tick = T;
  }
  f.throw_velocity = v;
  f.throw_speed = speed;
}

// Queues the keeper's motions towards his stumps at z = 117. He runs, turns and receives only when
// the return is his (manual or throw_end 0); otherwise he stops or stands. For spinner kinds a
// side-step replaces the run.
void SendKeeperToStumps() {
  const GameObject* const game = theGAME();
  FieldingState& f = fs();
  const D3DXVECTOR4 stumps(0, 0, 117.0f, 1);
  // keeper_turn is in degrees; its sign picks the mirrored side-step for spinners.
  f.keeper_turn = HeadingToPoint(&stumps, &f.gather_point) * DEG;
  const int kind = game->bowler.kind;
  const bool his_return = f.manual || f.throw_end == 0;
  const bool spin = spinner(kind);
  if (!spin) {
    StartPlayerMotionAt(INDEX_KEEPER, nullptr, 90.0f, KM_RUN_TO_STUMPS_FROM_READY, ANIM_PLAY);
    if (!his_return) {
      QueuePlayerMotion(INDEX_KEEPER, FM_DECELERATE_TO_STOP, ANIM_PLAY);
    } else {
      // Plays at 1.2 speed, keeping the controller's own sampling when it has a controller.
      controller_speed(INDEX_KEEPER, 1.2f,
                       controller_of_object(INDEX_KEEPER) != nullptr
                           ? controller_of_object(INDEX_KEEPER)->sampling
                           : SAMPLE_NEAREST);
      // Bowler kind 4 skips the run loop.
      if (kind != 4) QueuePlayerMotion(INDEX_KEEPER, FM_RUN_LOOP1, ANIM_PLAY);
      QueuePlayerMotion(INDEX_KEEPER, KM_GET_IN_POSITION_AT_STUMPS_PT1, ANIM_PLAY);
      QueuePlayerMotionTurned(INDEX_KEEPER, KM_GET_IN_POSITION_AT_STUMPS_PT2, f.keeper_turn, ANIM_PLAY);
      QueuePlayerMotion(INDEX_KEEPER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, ANIM_PLAY);
    }
  } else if (!his_return) {
    QueuePlayerMotion(INDEX_KEEPER, KM_READY_INTO_STAND, ANIM_PLAY);
  } else {
    StartPlayerMotionAt(INDEX_KEEPER, nullptr, f.keeper_turn + 90.0f, FM_SIDE_STEP,
                        f.keeper_turn < 0.0f ? ANIM_PLAY + ANIM_MIRROR : ANIM_PLAY);
    QueuePlayerMotion(INDEX_KEEPER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, ANIM_PLAY);
  }
  QueuePlayerMotion(INDEX_KEEPER, RandomMillingMotion(), ANIM_LOOP);
  controller_command(INDEX_KEEPER, AC_PLAY);
  // Only with a throw pending is the path blended, from frame 10 of the opening motion, so that
  // the right hand meets the stumps at the receive motion.
  if (his_return && mod().throw_pending)
    path_blend_start(INDEX_KEEPER, &stumps, POINT_RIGHT_HAND,
                     spin ? static_cast<int>(FM_SIDE_STEP) : KM_RUN_TO_STUMPS_FROM_READY, 10,
                     KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, 0);
}

// Unlike the keeper, the bowler always gets the full chain to his stumps at z = -117, ending in
// the receive motion, and bowler_to_stumps records that he was sent.
void SendBowlerToStumps() {
  const GameObject* const game = theGAME();
  FieldingState& f = fs();
  f.bowler_to_stumps = 1;
  controller_speed(INDEX_BOWLER, 1.0f, SAMPLE_NEAREST);
  const D3DXVECTOR4 stumps(0, 0, -117.0f, 1);
  const D3DXVECTOR4& p = object_position(INDEX_BOWLER);
  // This distance sets the run loops queued for pace kinds: two over 120, one over 80, none
  // otherwise.
  const float d = std::sqrt((p.y - stumps.y) * (p.y - stumps.y) + (p.z - stumps.z) * (p.z - stumps.z));
  const bool left_arm = game->bowler.arm == 1;
  float angle = -HeadingToPoint(&stumps, &f.gather_point) * DEG;
  // Left-arm bowlers play the motions unmirrored with the heading negated; right-arm bowlers play
  // them mirrored.
  if (left_arm) angle = -angle;
  const uint32_t flags = left_arm ? ANIM_PLAY : ANIM_PLAY + ANIM_MIRROR;
  const int kind = game->bowler.kind;
  float a = 0.0f;
  if (!spinner(kind)) {
    // The opening turn is -73 degrees, or -85 for kind 4; left-arm bowlers mirror it to -a - 180,
    // so -73 becomes -107.
    a = kind == 4 ? -85.0f : -73.0f;
    if (left_arm) a = -a - 180.0f;
    StartPlayerMotionAt(INDEX_BOWLER, nullptr, a, BOWLER_MOTION_TURN_FOR_STUMPS1, flags);
    if (d > 120.0f) QueuePlayerMotion(INDEX_BOWLER, FM_RUN_LOOP1, flags);
    if (d > 80.0f) QueuePlayerMotion(INDEX_BOWLER, FM_RUN_LOOP1, flags);
    QueuePlayerMotion(INDEX_BOWLER, KM_GET_IN_POSITION_AT_STUMPS_PT1, flags);
    QueuePlayerMotionTurned(INDEX_BOWLER, KM_GET_IN_POSITION_AT_STUMPS_PT2, angle, flags);
    QueuePlayerMotion(INDEX_BOWLER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, flags);
  } else {
    // Spinners turn 180 from their current facing, settle into ready turned 180, then receive
    // turned by angle; a stays 0 for them.
    StartPlayerMotionAt(INDEX_BOWLER, nullptr, -FacingHeading(INDEX_BOWLER) * DEG, BOWLER_MOTION_TURN_180,
                        flags);
    QueuePlayerMotionTurned(INDEX_BOWLER, KM_STAND_INTO_READY, 180.0f, flags);
    QueuePlayerMotionTurned(INDEX_BOWLER, KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, angle, flags);
  }
  // bowler_turn is the final heading plus the opening turn.
  f.bowler_turn = angle + a;
  // The milling loop keeps the chain's mirror bit.
  QueuePlayerMotion(INDEX_BOWLER, RandomMillingMotion(), (flags & ANIM_MIRROR) + ANIM_LOOP);
  path_blend_start(INDEX_BOWLER, &stumps, POINT_RIGHT_HAND,
                   spinner(kind) ? BOWLER_MOTION_TURN_180 : BOWLER_MOTION_TURN_FOR_STUMPS1, 10,
                   KM_RECEIVE_BALL_AND_HIT_STUMPS_APPEAL, 0);
}
