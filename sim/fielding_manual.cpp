// A human fielding side on a pad: steering the chosen fielder, switching to
// another, diving, the computer taking over the approach, the gather and the
// choice of the return's end, and the camera that follows fielder and ball.
#include "app/input.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/render_camera.h"
#include "sim/internal/fielding_internal.h"

#include <algorithm>

using namespace fielding_detail;

namespace {

// The fielding side is the bowling side, so all manual fielding input is read from the bowling
// controller's pad.
int fielding_pad() { return theGAME()->side_controllers.bowling_controller; }

// held inverts the engine's not-held query, so it is true when that query returns zero. pressed is
// true when the pressed query returns nonzero.
bool held(const int pad, const int button) { return engine_pad_not_held(theGAME(), pad, button) == 0; }
bool pressed(const int pad, const int button) { return engine_pad_pressed(theGAME(), pad, button) != 0; }

// Any of these four run captures counts as running. UpdateManualFielding sets standing to 0 while
// one plays, and start_run and dive choose their motion from that flag.
bool plays_run(const int object) {
  return plays(object, FM_RUN_LOOP1) || plays(object, FM_RUN_FROM_POISED) ||
         plays(object, FM_RUN_FROM_POISED_90) || plays(object, FM_TURN_AND_CHASE);
}

// A world point through the render camera into sixteenths of a pixel.
void project_to_screen(const CEngineCamera* camera, const D3DXVECTOR4& p, int32_t* out) {
  // All four outputs are zeroed first. Without a camera the caller gets (0,0,0,0), and only a
  // completed projection sets out[3] to 1.
  out[0] = out[1] = out[2] = out[3] = 0;
  if (camera == nullptr) return;
  D3DXVECTOR4 v, s;
  // The point goes through the view matrix and then the screen matrix, and is divided by w after
  // that.
  D3DXVec4Transform(&v, &p, &camera->m_mView);
  D3DXVec4Transform(&s, &v, &camera->m_mScreen);
  // A w whose magnitude is 1e-6 or less becomes 1e-6, so the divide never hits zero; a tiny
  // negative w becomes positive too. The factor 16 keeps sub-pixel detail in integers: an x/w of
  // 12.5 gives 200.
  const float w = std::fabs(s.w) > 1e-6f ? s.w : 1e-6f;
  out[0] = static_cast<int32_t>(s.x / w * 16.0f);
  out[1] = static_cast<int32_t>(s.y / w * 16.0f);
  out[2] = static_cast<int32_t>(s.z / w * 16.0f);
  out[3] = 1;
}

// With no camera the heading is 0. Otherwise it is the forward vector's angle in the x-z plane
// (atan2 of x over z) plus the camera's y angle, in radians. held_run and the run_yaw update use
// it to turn a pad direction into a world direction.
float camera_heading(const CEngineCamera* camera) {
  if (camera == nullptr) return 0.0f;
  return std::atan2(camera->m_vForward.x, camera->m_vForward.z) + camera->m_vAngles.y;
}

// Runs every manual tick before the pad is read, so screen_angle and the cursor come from this
// tick's camera. While the umpire is signalling, the camera, the look point and the screen data
// all keep their values from the last tick.
void manual_camera(GameObject* game) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  if (game->umpire.signalling) return;
  const D3DXVECTOR4& ball_at = object_position(INDEX_BALL);
  // The ball, and below it the fielder and target, are flattened to height 0, so the camera frames
  // ground positions and a ball in the air does not lift the look point.
  const D3DXVECTOR4 b(ball_at.x, 0, ball_at.z, 1);
  D3DXVECTOR4 look;
  const D3DXVECTOR4 from(0, 150.0f, -860.0f, 1);
  CEngineCamera* const camera = game->engine.camera;
  // manual_throw_state stays 0 until gather sets it to 2. This branch therefore frames the chase,
  // and the else branch runs once the ball is taken.
  if (m.manual_throw_state == 0) {
    const D3DXVECTOR4& fp = object_position(f.chosen_object);
    const D3DXVECTOR4 fg(fp.x, 0, fp.z, 1);
    const D3DXVECTOR4 tg(f.target_point.x, 0, f.target_point.z, 1);
    // The look point is the midpoint between fielder and ball: a fielder at (100,0,300) and a ball
    // at (300,0,500) give (200,0,400).
    look = D3DXVECTOR4((fg.x + b.x) * 0.5f, 0, (fg.z + b.z) * 0.5f, 1);
    // This first shot and UpdateCamera set the framing, so the three projections below use this
    // tick's camera. The shot is set again at the end with the smoothed look point.
    CameraAddFixedShot(game, 1, &from, &look, m.camera_distance);
    UpdateCamera(game);
    int32_t ball_screen[4];
    project_to_screen(camera, fg, m.fielder_screen);
    project_to_screen(camera, b, ball_screen);
    project_to_screen(camera, tg, m.target_screen);
    // screen_angle is the on-screen direction from the target to the fielder, as atan2 of the x
    // difference over the y difference, in radians. ManualThrowDirection tests the held key
    // against it.
    m.screen_angle = std::atan2(static_cast<float>(m.fielder_screen[0] - m.target_screen[0]),
                                static_cast<float>(m.fielder_screen[1] - m.target_screen[1]));
    const float sx = static_cast<float>(m.fielder_screen[0] - ball_screen[0]);
    const float sy = static_cast<float>(m.fielder_screen[1] - ball_screen[1]);
    const float s = std::sqrt(sx * sx + sy * sy);
    // The zoom chases a screen gap of 7000 sixteenths between fielder and ball. Below that, e is
    // positive and a tenth of it is added; above, three tenths of a negative e are added. At
    // distance 1000, a gap of 3500 gives e = 500 and a step of +50, while a gap of 14000 gives e =
    // -1000 and a step of -300. The result is clamped to 500..5000.
    float e = (s - 7000.0f) * m.camera_distance * (-1.0f / 7000.0f);
    e *= e >= 0.0f ? 0.1f : 0.3f;
    m.camera_distance = std::clamp(m.camera_distance + e, 500.0f, 5000.0f);
    place_fielding_cursor(&fp, &f.target_point, f.ticks_since_hit);
  } else {
    // After the gather the distance moves towards 2652 by a fifteenth of the gap each tick, so
    // 4152 becomes 4052. The camera then looks at the grounded ball.
    m.camera_distance -= (m.camera_distance - 2652.0f) / 15.0f;
    look = b;
  }
  // From tick 2 after the hit, the look point is averaged with the last tick's, which halves each
  // jump. Ticks 0 and 1 use the new point unblended.
  if (f.ticks_since_hit >= 2)
    look = D3DXVECTOR4((look.x + m.look_point.x) * 0.5f, (look.y + m.look_point.y) * 0.5f,
                       (look.z + m.look_point.z) * 0.5f, 1);
  m.look_point = look;
  CameraAddFixedShot(game, 1, &from, &look, m.camera_distance);
}

} // namespace

// Up wins over down, and right over left. Results are in radians: up -π/2, up-right -3π/4, up-left
// -π/4, down π/2, down-right 3π/4, down-left π/4, right π, left 0. With no key held the result is
// also 0, the same as left, so callers check that a key is held first.
float PadDirectionToAngle(const int pad) {
  const bool up = held(pad, PAD_U), down = held(pad, PAD_D), left = held(pad, PAD_L),
             right = held(pad, PAD_R);
  if (up) return right ? -3.0f * MATH_PI / 4.0f : left ? -MATH_PI / 4.0f : -MATH_PI / 2.0f;
  if (down) return right ? 3.0f * MATH_PI / 4.0f : left ? MATH_PI / 4.0f : MATH_PI / 2.0f;
  return right ? MATH_PI : 0.0f;
}

// Reports no key held while manual_lock is positive. run_on_or_stop therefore slows a locked
// fielder to a stop even with keys down.
int PadDirectionHeld(const int pad) {
  if (mod().manual_lock > 0) return 0;
  return held(pad, PAD_U) || held(pad, PAD_D) || held(pad, PAD_L) || held(pad, PAD_R) ? 1 : 0;
}

// Compass codes run clockwise from up: up 0, up-right 1, right 2, down-right 3, down 4, down-left
// 5, left 6, up-left 7, and -1 when no key is held. Up takes precedence over down, and right over
// left.
int PadCompassCode(const int pad) {
  const bool up = held(pad, PAD_U), down = held(pad, PAD_D), left = held(pad, PAD_L),
             right = held(pad, PAD_R);
  if (up) return right ? 1 : left ? 7 : 0;
  if (down) return right ? 3 : left ? 5 : 4;
  if (right) return 2;
  if (left) return 6;
  return -1;
}

// Each 45-degree sector of screen_angle accepts the two compass codes on either side of it. At 30
// degrees the pair is 7 and 0, so up-left or up counts. At -100 degrees it is 2 and 3, so right or
// down-right counts. With no key held the code is -1 and the result is 0.
int ManualThrowDirection(const int pad) {
  // screen_angle comes from manual_camera in radians; DEG turns it into degrees for the sector
  // bounds below.
  const float a = mod().screen_angle * DEG;
  int first, second;
  if (a >= 0.0f) {
    if (a <= 45.0f)
      first = 7, second = 0;
    else if (a <= 90.0f)
      first = 6, second = 7;
    else if (a <= 135.0f)
      first = 5, second = 6;
    else
      first = 4, second = 5;
  } else {
    if (a >= -45.0f)
      first = 0, second = 1;
    else if (a >= -90.0f)
      first = 1, second = 2;
    else if (a >= -135.0f)
      first = 2, second = 3;
    else
      first = 3, second = 4;
  }
  const int code = PadCompassCode(pad);
  return code >= 0 && (code == first || code == second) ? 1 : 0;
}

// Near means within 30 units of fs().target_point on the ground plane. Being near blocks switching
// and hands the approach to the computer.
int FielderNearTarget(const int object) {
  return ground_distance(object_position(object), fs().target_point) < 30.0f ? 1 : 0;
}

namespace {

// The run the held direction starts, relative to the camera: none (-1) while
// no direction is held or the fielder is locked.
struct HeldRun {
  bool direction;   // a direction key is held
  float held_angle; // the key's angle from the camera's heading
  int start;        // the run's first capture, or -1
  // The start's play flags: ANIM_PLAY, plus ANIM_MIRROR for a 90-degree start to the positive
  // side.
  uint32_t flags;
};

// held_angle is set from a single key, checked in the order up, down, right, with left as 0. A
// diagonal therefore counts as its up or down part.
HeldRun held_run(const GameObject* const game, const int pad) {
  const FieldingModule& m = mod();
  HeldRun run{false, 0.0f, -1, ANIM_PLAY};
  run.direction = held(pad, PAD_U) || held(pad, PAD_D) || held(pad, PAD_R) || held(pad, PAD_L);
  if (run.direction) {
    run.held_angle = held(pad, PAD_U)   ? -MATH_PI / 2.0f
                     : held(pad, PAD_D) ? MATH_PI / 2.0f
                     : held(pad, PAD_R) ? MATH_PI
                                        : 0.0f;
    // a is the turn from the current run direction to the held world direction. Under π/4 either
    // way starts a straight run; π/4 up to 3π/4 gives a mirrored 90-degree start; -3π/4 up to -π/4
    // an unmirrored one; anything else turns and chases. With camera heading 0, down held (π/2)
    // and run_yaw 0, a is π/2, so the start is the mirrored 90-degree one.
    const float a = wrap_radians(camera_heading(game->engine.camera) + run.held_angle - m.run_yaw);
    if (std::fabs(a) < MATH_PI / 4.0f)
      run.start = FM_RUN_FROM_POISED;
    else if (a >= MATH_PI / 4.0f && a < 3.0f * MATH_PI / 4.0f) {
      run.start = FM_RUN_FROM_POISED_90;
      run.flags += ANIM_MIRROR;
    } else if (a > -3.0f * MATH_PI / 4.0f && a <= -MATH_PI / 4.0f)
      run.start = FM_RUN_FROM_POISED_90;
    else
      run.start = FM_TURN_AND_CHASE;
  }
  // The lock removes the start but keeps direction and held_angle, so run_yaw still follows the
  // key while the fielder is locked.
  if (m.manual_lock > 0) run.start = -1;
  return run;
}

// Switching to another fielder: the one now chosen.
int switch_fielder(const int pad, const int fielder) {
  const FieldingModule& m = mod();
  if (m.manual_throw_state != 0 || !pressed(pad, PAD_T) || FielderNearTarget(fielder) || m.action_started)
    return fielder;
  // The old fielder is set to stand idle where he is before FindInterceptingFielder picks the new
  // one. The result is read back from the state after SetChosenFielder.
  StartPlayerMotionAt(fielder, nullptr, -FacingHeading(fielder) * DEG, FM_IDLE_STAND, ANIM_LOOP);
  SetChosenFielder(FindInterceptingFielder(fielder));
  return fs().chosen_object;
}

// The computer takes the approach while the player points the way of the
// return or the fielder is near the ball, and gives it back when he steers:
// true while the player steers.
bool steer_or_approach(const int pad, const int fielder, const bool direction) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  // While locked after a dive neither side steers, so UpdateManualFielding starts no run.
  if (m.manual_lock > 0) return false;
  if (m.manual_chase_state == 0) {
    // The chasing plan is recomputed on every steering tick, so a takeover starts from a current
    // plan.
    SelectChasingFielder(fielder, f.ticks_since_hit);
    if (!ManualThrowDirection(pad) && !FielderNearTarget(fielder)) return true;
    if (f.four || f.six) {
      // For a ball bound for the boundary, the intercept is set 100 ticks after the boundary tick,
      // capped at the horizon, and gather_frames is the ticks left. A boundary tick of 80 at tick
      // 30 gives an intercept at 180 and 150 gather frames, if the horizon allows.
      f.intercept_tick = std::min(f.boundary_tick + 100, FIELDING_HORIZON_TICKS);
      f.gather_frames = f.intercept_tick - f.ticks_since_hit;
    }
    FielderReachBall();
    SetMotionSpeedToArrive(fielder, f.gather_frames, f.intercept_tick, f.ticks_since_hit);
    m.manual_chase_state = 1;
  } else if (m.manual_chase_state == 1) {
    // Control goes back when X is held or the key stops pointing the return. The fielder must also
    // be away from the target, no action may have started, and the ball must not yet be taken.
    if ((held(pad, PAD_X) || !ManualThrowDirection(pad)) && !FielderNearTarget(fielder) &&
        !m.action_started && m.manual_throw_state == 0) {
      // With X held no motion starts here; the run or dive later in this tick decides what he
      // does. Otherwise he runs the held way, or stands facing front.
      if (!held(pad, PAD_X)) {
        if (direction)
          StartPlayerMotionAt(fielder, nullptr, PadDirectionToAngle(pad) * DEG, FM_RUN_LOOP1, ANIM_LOOP);
        else
          StartPlayerMotionAt(fielder, nullptr, -FacingHeading(fielder) * DEG, FM_IDLE_STAND, ANIM_LOOP);
      }
      // The computer's intercept tick is cleared, and state 0 plans again from the next tick.
      f.intercept_tick = -1;
      m.manual_chase_state = 0;
      return true;
    }
  }
  return false;
}

// The gather: the ball given to the fielder (or, dropped, chased again).
void gather(GameObject* const game, const int fielder) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  // gather_seen records that the action motion has played. The ball is then still taken if the
  // gather frame is stepped over: either that frame is reached, or the motion has played and
  // stopped.
  if (f.action_motion >= 0 && plays(fielder, f.action_motion)) m.gather_seen = 1;
  if (!((f.action_motion >= 0 && checkFrame(fielder, f.action_motion, f.gather_frame)) ||
        (m.gather_seen && !plays(fielder, f.action_motion))))
    return;
  const BallState& ball = game->ball;
  // The ball position, scaled by 100 as phase_two does at the intercept, becomes the target point.
  // Horizontally it is pulled in to radius 900: a ball at x 12 (1200 scaled) becomes 900, and its
  // height is kept.
  D3DXVECTOR4 t(ball.pos.x * 100.0f, ball.pos.y * 100.0f, ball.pos.z * 100.0f, 1);
  const float r = std::sqrt(t.x * t.x + t.z * t.z);
  if (r > 900.0f) {
    t.x *= 900.0f / r;
    t.z *= 900.0f / r;
  }
  f.target_point = t;
  // A dropped ball is planned for again from the follow motion's drop gather frame. Otherwise the
  // fielder takes it, mirrored as the action was.
  if (ctl().dropped)
    PlanFielderIntercept(&game->ball, fielder, f.follow_motion, m.drop_gather_frame);
  else
    GiveBallToPlayer(fielder, f.mirror != 0 ? 1 : 0);
  m.throw_ready = 0;
  // State 2 ends the chase framing, the steering handback and any new run or dive, and starts the
  // choice of end below.
  m.manual_throw_state = 2;
}

// The gather and the end of the return: X the bowler's end, T the keeper's;
// without a choice the throw waits before its release.
void gather_and_return(GameObject* const game, const int pad, const int fielder) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  // State 0 waits for the gather. State 2 takes the end choice while the follow motion runs. State
  // 3 waits near the release for a key. State 4 and any other value do nothing.
  switch (m.manual_throw_state) {
  case 0:
    gather(game, fielder);
    break;
  case 2:
    // X is tested first, so holding both keys chooses the bowler's end. A key on a later tick
    // replaces the earlier choice.
    if (held(pad, PAD_X)) {
      m.throw_chosen = 1;
      f.throw_end = 1;
      trace("bowler throw\n");
    } else if (held(pad, PAD_T)) {
      m.throw_chosen = 1;
      f.throw_end = 0;
      trace("keeper throw\n");
    }
    if (f.follow_motion >= 0 && plays(fielder, f.follow_motion)) {
      const ac* const c = controller_of_object(fielder);
      // Three frames before the release, state 3 is entered whether or not an end was chosen. Only
      // without a choice is the motion paused. In state 3 a key must be held again to issue
      // AC_PLAY and reach state 4.
      if (c != nullptr && c->frame > f.release_frame - 3) {
        if (!m.throw_chosen) controller_command(fielder, AC_PAUSE);
        m.manual_throw_state = 3;
      }
    }
    break;
  case 3:
    if (held(pad, PAD_X) || held(pad, PAD_T)) {
      controller_command(fielder, AC_PLAY);
      m.manual_throw_state = 4;
      // The end is read from the key held now, with X again winning over T.
      f.throw_end = held(pad, PAD_X) ? 1 : 0;
    }
    break;
  default:
    break;
  }
}

// The player's own run, or with X held a dive where he runs.
void start_run(const int pad, const int fielder, const HeldRun& run) {
  const FieldingModule& m = mod();
  // The trace shows the values behind the run-start test in UpdateManualFielding: the start, the
  // straight-run code and the standing flag.
  trace("creating run! %d>0 && (%d!=%d || %d==%d)\n", run.start, run.start, FM_RUN_FROM_POISED, m.standing,
        1);
  // With X held the run becomes a dive along run_yaw, with the get-up queued after it and the run
  // start's mirror applied.
  if (held(pad, PAD_X)) {
    StartPlayerMotionAt(fielder, nullptr, m.run_yaw * DEG, FM_CATCH_DIVE_MEDIUM_MEDIUM, run.flags);
    QueuePlayerMotion(fielder, FM_GET_UP_OFF_FLOOR2, run.flags);
  } else {
    StartPlayerMotionAt(fielder, nullptr, m.run_yaw * DEG, run.start, run.flags);
    // The run loop keeps only the mirror bit of the start's flags.
    QueuePlayerMotion(fielder, FM_RUN_LOOP1, run.flags & ANIM_MIRROR);
  }
  // Playback returns to normal speed with a crossfade, replacing any arrival speed set during the
  // computer's approach.
  controller_speed(fielder, 1.0f, SAMPLE_CROSSFADE);
}

// The first tick within the dive's reach at which his right hand meets the
// ball near the ground: the intercept tick, with the boundary called off.
bool dive_meets_ball(const int fielder) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  const int frames = motion_frame_count(f.action_motion);
  // Ticks are tried in order, from the next tick up to five short of the dive's length counted
  // from the hit, and only within the stored path, so the earliest meeting wins.
  for (int k = f.ticks_since_hit + 1; k < frames - 5 + f.ticks_since_hit && k < FIELD_PATH_TICKS; ++k) {
    // The search stops at the boundary tick, unless that tick is below 4.
    if (!(k < f.boundary_tick || f.boundary_tick < 4)) break;
    // The ghost ball is predicted out to tick k before f.path[k] is read. The right hand is taken
    // at dive frame k - ticks_since_hit, and ticks where predictPos returns 0 are skipped.
    PredictBallPath(&m.ghost, k);
    D3DXVECTOR4 hand;
    if (predictPos(fielder, f.action_motion, k - f.ticks_since_hit, &hand, POINT_RIGHT_HAND) == 0) continue;
    // A meeting is the hand within 20 of the ball on the ground plane with the ball under 20 high.
    // A hand 15 away from a ball 12 high is a meeting.
    if (ground_distance(hand, f.path[k]) < 20.0f && f.path[k].y < 20.0f) {
      f.intercept_tick = k;
      f.four = f.six = 0;
      return true;
    }
  }
  return false;
}

// X pressed: a dive towards the ball's side (running in, or from standing);
// a dive that meets the ball throws from the floor, else he gets up.
void dive(const int pad, const int fielder) {
  FieldingState& f = fs();
  FieldingModule& m = mod();
  const int gather = capture_gather(FM_CATCH_DIVE_MEDIUM_MEDIUM);
  // The frame budget is stretched to the dive's gather.
  SetFieldingFrameBudget(f.ticks_since_hit + gather);
  const int t = f.intercept_tick;
  PredictBallPath(&m.ghost, t);
  // The intercept tick is clamped into the path, so a cleared tick of -1 reads the first point.
  const D3DXVECTOR4& at = f.path[std::clamp(t, 0, FIELD_PATH_TICKS - 1)];
  const D3DXVECTOR4& me = object_position(fielder);
  // side_angle compares the directions of ball and fielder as seen from the ground point (0, 110).
  // A positive turn mirrors the dive.
  const float side_angle = wrap_radians(std::atan2(at.z - 110.0f, at.x) - std::atan2(me.z - 110.0f, me.x));
  const uint32_t side = side_angle > 0.0f ? ANIM_MIRROR : 0;
  // A running fielder dives with the running-in capture, started at frame 3. It is aimed at the
  // ball when the key points the return, and along his facing otherwise. A standing fielder dives
  // along his facing.
  if (!m.standing) {
    f.action_motion = FM_CATCH_RUNNING_IN_DIVE;
    const float yaw = ManualThrowDirection(pad) ? HeadingToPoint(&me, &at) : FacingHeading(fielder);
    StartPlayerMotionAt(fielder, nullptr, yaw * DEG, FM_CATCH_RUNNING_IN_DIVE, side + ANIM_PLAY);
    cobject_set_frame(fielder, 3);
  } else {
    f.action_motion = FM_CATCH_DIVE_MEDIUM_MEDIUM;
    StartPlayerMotionAt(fielder, nullptr, FacingHeading(fielder) * DEG, FM_CATCH_DIVE_MEDIUM_MEDIUM,
                        side + ANIM_PLAY);
  }
  m.manual_intercept_found = dive_meets_ball(fielder) ? 1 : 0;
  // A dive that meets the ball moves the steering state to 2, so steer_or_approach neither steers
  // nor hands control back.
  if (m.manual_intercept_found) {
    f.follow_motion = FM_FIELD_THROW_OFF_FLOOR;
    m.manual_chase_state = 2;
  } else {
    f.follow_motion = FM_GET_UP_OFF_FLOOR2;
    f.intercept_tick = -1;
  }
  // The release frame belongs to whichever follow motion was chosen. A get-up gives a frame that
  // only matters if a ball is later held.
  f.release_frame = capture_release(f.follow_motion);
  QueuePlayerMotion(fielder, f.follow_motion, side + ANIM_PLAY);
  QueuePlayerMotion(fielder, FM_IDLE_STAND, ANIM_LOOP);
  // On a miss, the action and follow motions are cleared after queueing, so gather has no action
  // frame to wait for.
  if (!m.manual_intercept_found) f.action_motion = f.follow_motion = -1;
  // UpdateFielding lowers manual_lock once per tick. For these 45 ticks there is no steering, no
  // run start, no new dive, and PadDirectionHeld reports nothing.
  m.manual_lock = 45;
}

// A running fielder at the end of his capture runs on while a direction is
// held, else slows to a stop.
void run_on_or_stop(const int pad, const int fielder) {
  const ac* const c = controller_of_object(fielder);
  // The current item is ending when one more step at its speed reaches its last frame.
  // Turn-and-chase also counts as ending 4 frames before its end.
  const bool ending =
      c != nullptr && c->current != nullptr && c->position + c->speed >= c->current->last_frame;
  if (!ending && !checkFrame(fielder, FM_TURN_AND_CHASE, motion_frame_count(FM_TURN_AND_CHASE) - 4)) return;
  if (PadDirectionHeld(pad)) {
    QueuePlayerMotion(fielder, FM_RUN_LOOP1, ANIM_PLAY);
  } else {
    // A stop after turn-and-chase is turned 180 degrees; other runs stop as they face.
    QueuePlayerMotionTurned(fielder, FM_DECELERATE_TO_STOP, plays(fielder, FM_TURN_AND_CHASE) ? 180.0f : 0.0f,
                            ANIM_PLAY);
    QueuePlayerMotion(fielder, FM_IDLE_STAND, ANIM_LOOP);
  }
}

} // namespace

// The order matters. standing and action_started are set before the camera and the input. A switch
// can change the fielder before steering uses it. The gather runs before the run-or-dive choice,
// so state 2 blocks them the same tick.
void UpdateManualFielding() {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingModule& m = mod();
  const int pad = fielding_pad();
  int fielder = f.chosen_object;
  // When the fielder has no valid motion, standing keeps its value from the last tick.
  if (cobject_has_valid_motion(fielder)) m.standing = plays_run(fielder) ? 0 : 1;
  if (f.action_motion >= 0 && plays(fielder, f.action_motion)) m.action_started = 1;
  manual_camera(game);
  const HeldRun run = held_run(game, pad);
  fielder = switch_fielder(pad, fielder);
  const bool player_control = steer_or_approach(pad, fielder, run.direction);
  gather_and_return(game, pad, fielder);
  // The priority is a run start, then a dive on an X press, then running on or stopping. A
  // straight start is used only from standing, so a runner holding the way he already runs keeps
  // his run.
  if (player_control && m.manual_chase_state != 2 && m.manual_lock <= 0 && run.start >= 0 &&
      (run.start != FM_RUN_FROM_POISED || m.standing) && m.manual_throw_state == 0)
    start_run(pad, fielder, run);
  else if (pressed(pad, PAD_X) && m.manual_lock <= 0 && m.manual_throw_state == 0)
    dive(pad, fielder);
  else if (!m.standing)
    run_on_or_stop(pad, fielder);
  // The world direction of the held key: a run keeps going while it stays the same.
  if (run.direction) m.run_yaw = wrap_radians(camera_heading(game->engine.camera) + run.held_angle);
}
