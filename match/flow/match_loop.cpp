// The in-match loop: one delivery in 3D with the scenes around it, in fixed
// 40 ms ticks, and the recording of the ball's outcome for play_over.
//
// Lifetime of the module state: theGAME()->flow.phase survives between deliveries;
// the loop's clock values and the ball-in-play counters are per call; the
// edge latches and the stumps counts per ball (cleared when the ball ends).
#include "match/flow/match_loop.h"
#include "match/flow/tick.h"

#include "app/game_object.h"
#include "app/input.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/lights.h"
#include "engine/manual_camera.h"
#include "engine/model.h"
#include "engine/objects.h"
#include "engine/render_camera.h"
#include "ingame_ui/hud.h"
#include "ingame_ui/ingame_ui.h"
#include "match/conditions.h"
#include "match/flow/match_driver.h"
#include "match/flow/practice.h"
#include "match/flow/replay.h"
#include "match/flow/scenes.h"
#include "match/game_state.h"
#include "match/laws.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "platform/win32_thread.h"
#include "sim/ball.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/keeper.h"
#include "sim/running.h"
#include "sim/sim.h"
#include "sim/sim_codes.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

SimulatedBallHook simulated_ball_hook = nullptr;

namespace {

// The pad buttons that end a demonstration match: every button the pads map.
constexpr int DEMO_QUIT_BUTTONS[] = {PAD_START, PAD_SELECT, PAD_C,  PAD_L2, PAD_R2, PAD_L1, PAD_R1, PAD_T,
                                     PAD_X,     PAD_S,      PAD_L3, PAD_R3, PAD_U,  PAD_R,  PAD_D,  PAD_L};
static_assert(std::size(DEMO_QUIT_BUTTONS) == PAD_SELECT + 1,
              "every digital button of the pads ends a demonstration");
constexpr int DEAD_BALL_TICKS = 75; // a ball nobody fields lies dead this long, then the ball ends
constexpr int KEEPER_WAIT_TICKS =
    125; // at most, for the keeper's take still to come once the ball is past the striker

// Per call of the loop.
struct LoopState {
  FlowTickClock clock;
  int passes;
  float lens; // the sound-hold camera's slow zoom
};
LoopState s_loop;

// The players' animation speeds kept while a menu freezes them.
struct Frozen {
  float speed;
  int32_t sampling;
};
Frozen s_frozen[26];
int32_t s_paused;

// Per ball.
struct BallInPlayCounters {
  int ticks;                 // ticks of ball phase 2
  int appeal_ticks;          // ticks of the appeal under way
  int stumps_hit_tick;       // tick the delivery broke the stumps; 0 none
  int dead_ticks;            // ticks the ball has lain dead with nobody fielding
  int milling;               // fielders sent milling after the ball
  int latch_held;            // is_ball_held_latched's latch
  int latch_not_held;        // is_edge_not_held's latch
  int keeper_wait;           // ticks the ball has been past the striker with the keeper's take still to come
  D3DXVECTOR4 previous_ball; // y below -900: unset
};
BallInPlayCounters s_ball;

int kind_of_bowler(const GameObject* game) { return game->bowler.kind; }
bool pace_kind(const int kind) { return kind == BOWL_FAST || kind == BOWL_SWING || kind == BOWL_SUPERFAST; }
bool no_ball(const GameObject* game) {
  return game->bowler.full_power != 0 && game->umpire.no_ball_signal != 0;
}
bool fair_ball(const GameObject* game) { return !no_ball(game); }

ac* controller_of(const int object) {
  CObject* const o = cobject_raw(object);
  return o != nullptr ? o->ac : nullptr;
}

// The bowler's motions of the reactions.
void bowler_start(GameObject* game, const int motion, const float yaw_offset = 0.0f) {
  CObject* const bowler = GetCObject(INDEX_BOWLER);
  CMotion* const m = cmotion_raw(motion);
  if (m == nullptr || motion_frames(m) < 1) return;
  D3DXVECTOR4 at = bowler->position;
  at.y = 0.0f;
  const float yaw =
      bowler->ac != nullptr && bowler->ac->current != nullptr ? bowler->ac->current->accumulated_yaw : -90.0f;
  set_object_animate_flag(INDEX_BOWLER, 1);
  bowler->scene_motion = motion;
  cobject_start_motion_at(bowler, nullptr, static_cast<uint32_t>(motion), &at, yaw + yaw_offset, m, nullptr,
                          game->bowler.mirror | 4);
}
void bowler_queue(const int motion, const uint32_t flags) {
  CObject* const bowler = GetCObject(INDEX_BOWLER);
  CMotion* const m = cmotion_raw(motion);
  if (m == nullptr || motion_frames(m) < 1 || bowler->ac == nullptr) return;
  const MBCFG* const entry = mbcfg_find(theGAME()->engine.mbcfg, bowler->scene_motion, motion);
  bowler->scene_motion = motion;
  cobject_queue_motion(bowler, nullptr, m, nullptr, flags | theGAME()->bowler.mirror, entry);
}

void end_bowler_item() { cobject_stop_item(INDEX_BOWLER); }

void bowler_turn_back(GameObject* game) {
  bowler_start(game, random_pick(3, BOWLER_MOTION_FAST_NEAR_MISS_1, BOWLER_MOTION_FAST_NEAR_MISS_2,
                                 BOWLER_MOTION_FAST_NEAR_MISS_3));
  bowler_queue(FM_STANDING_HANDS_ON_HIPS, 2);
}

} // namespace

void bowler_after_ball(GameObject* game) {
  end_bowler_item();
  practice_state.bowl_back_counter = BOWL_BACK_REACTED;
  const int kind = kind_of_bowler(game);
  if (kind == BOWL_FAST || kind == BOWL_SUPERFAST || kind == BOWL_SWING) {
    if (is_edge_not_held(game)) {
      bowler_turn_back(game);
      return;
    }
    const float offset =
        theGAME()->flow.nets ? (game->bowler.mirror ? -15.0f : 0.0f) : (game->bowler.mirror ? -30.0f : 0.0f);
    bowler_start(game,
                 kind == BOWL_SWING ? BOWLER_MOTION_SWING_FOLLOW_THROUGH
                                    : BOWLER_MOTION_FAST_BOWLER_FOLLOW_THROUGH,
                 offset);
  } else {
    bowler_start(game, BOWLER_MOTION_POISED_INTO_STAND);
  }
  bowler_queue(FM_STANDING_HANDS_ON_HIPS, 2);
}

namespace {

void bowled_reaction(GameObject* game) {
  end_bowler_item();
  const int kind = kind_of_bowler(game);
  bowler_start(game, pace_kind(kind)
                         ? random_pick(2, BOWLER_MOTION_FAST_CELEBRATE_1, BOWLER_MOTION_FAST_CELEBRATE_2)
                         : BOWLER_MOTION_CELEBRATE_SPINNER);
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    const FieldPlacement* const placement = &game->placements[object - INDEX_FIELDER_FIRST];
    const int motion =
        random_pick(3, FM_CELEBRATE_RUNNING_IN_1, FM_CELEBRATE_RUNNING_IN_2, FM_CELEBRATE_STAND);
    StartPlayerMotion(object, placement, placement->heading * 57.29578f, motion, 4);
    if (motion == FM_CELEBRATE_STAND) cobject_set_frame(object, 26);
  }
}

void appeal_reaction(GameObject* game) {
  raise_tick_event(game, TICK_LBW_APPEAL);
  drain_tick_events(game); // told before the players' reactions draw
  end_bowler_item();
  const int kind = kind_of_bowler(game);
  const bool out = game->umpire.lbw_decision != 0;
  bowler_start(game, pace_kind(kind)
                         ? (out ? BOWLER_MOTION_APPEAL_FAST_LBW_OUT : BOWLER_MOTION_APPEAL_FAST_LBW_NOT_OUT)
                         : (out ? BOWLER_MOTION_APPEAL_OUT_SPINNER : BOWLER_MOTION_APPEAL_NOT_OUT_SPINNER));
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    const FieldPlacement* const placement = &game->placements[object - INDEX_FIELDER_FIRST];
    if (object != INDEX_KEEPER && placement->position_class < 3) continue;
    const float yaw = placement->heading * 57.29578f;
    if (out && random_pick(2, 0, 1) == 1) {
      StartPlayerMotion(object, placement, yaw, KM_APPEAL_TWO_HANDS_SUCCESS, 4);
    } else {
      StartPlayerMotion(object, placement, yaw, KM_APPEAL_ONE_HAND, 4);
      QueuePlayerMotion(object, out ? KM_APPEAL_ONE_HAND_SUCCESS : KM_APPEAL_ONE_HAND_TO_STAND, 4);
    }
  }
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_FIELDER_LAST; ++object)
    QueuePlayerMotion(object, FM_IDLE_STAND, 2);
}

int motion_at_last_but_one(const int object, const int motion) {
  return checkFrame(object, motion, FRAME_BEFORE_LAST);
}

} // namespace

int tick_is(const int ticks, const int offset) {
  return ticks >= 1 && theGAME()->fielding.ticks_since_hit == ticks + offset ? 1 : 0;
}

int is_ball_held_latched(GameObject* game) {
  const KeeperState& k = game->keeper;
  if (game->batsmen[0].outcome != SHOT_EDGE) s_ball.latch_held = 0;
  if (k.follow_up_state == 1) s_ball.latch_held = 1;
  return game->batsmen[0].outcome == SHOT_EDGE && k.edge_take_prepared == 1 && s_ball.latch_held ? 1 : 0;
}

int is_edge_not_held(GameObject* game) {
  const KeeperState& k = game->keeper;
  const int held = is_ball_held_latched(game);
  if (game->batsmen[0].outcome != SHOT_EDGE) s_ball.latch_not_held = 0;
  if (k.follow_up_state == 1) s_ball.latch_not_held = 1;
  return !held && game->batsmen[0].outcome == SHOT_EDGE &&
                 (k.edge_take_prepared != 1 || !s_ball.latch_not_held)
             ? 1
             : 0;
}

void reset_stumps_records(GameObject* game) {
  for (const int object : {INDEX_STUMPS_NEAR, INDEX_STUMPS_FAR})
    if (ac* const c = controller_of(object)) ac_set_state(c, AC_STOP);
  game->ball.stumps_hit = 0;
  game->ball.events = 0;
}

void apply_stumps_hit(GameObject* game) {
  BallState& ball = game->ball;
  const uint32_t code = ball.stumps_hit;
  if (code == 0) return;
  FieldingControl* const control = GetFieldingControl();
  const FieldingState& fielding = game->fielding;
  if (ball.pos.z > 0.0f) {
    ball.events |= control->ball_with_bowler || control->direct_hit ? BALL_EVENT_NEAR_2 : BALL_EVENT_NEAR_1;
  } else {
    const bool before = fielding.chosen_object == 0 || fielding.ticks_since_hit <= fielding.intercept_tick;
    ball.events |= before ? BALL_EVENT_FAR_8 : BALL_EVENT_FAR_4;
  }
  game->keeper.take = 0;
  game->keeper.take_started = 0;
  raise_tick_event(game, TICK_STUMPS_BOWLED);
  drain_tick_events(game); // told before the stumps' motion is chosen
  // The stump (left, middle, right as seen along the pitch) and the height band choose the stumps' reaction.
  const bool far_end = (code & 0x8000) != 0;
  const int stump_code = (code >> 8) & 0x7F;
  int stump = stump_code == 1 ? 2 : stump_code == 3 ? 0 : 1;
  if (far_end) stump = 2 - stump;
  const int band = static_cast<int>(code & 0xFF);
  const int object = far_end ? INDEX_STUMPS_FAR : INDEX_STUMPS_NEAR;
  const int motion =
      MOTION_STUMPS_FIRST + std::clamp(choose_stumps_motion(stump, band, game->bowler.speed), 0, 14);
  CMotion* const m = cmotion_raw(motion);
  if (m != nullptr && motion_frames(m) > 0) {
    const D3DXVECTOR4 at(0.0f, 0.0f, far_end ? -117.0f : 117.0f, 1.0f);
    set_object_animate_flag(object, 1);
    cobject_start_motion_at(GetCObject(object), nullptr, static_cast<uint32_t>(motion), &at,
                            far_end ? 0.0f : 180.0f, m, nullptr, 8);
  }
  ball.stumps_hit = 0;
}

void freeze_players(GameObject*) {
  s_paused = 1;
  for (int object = 3; object <= 25; ++object)
    if (ac* const c = controller_of(object)) {
      s_frozen[object].speed = c->speed;
      s_frozen[object].sampling = c->sampling;
      c->speed = 0.0f;
      c->sampling = 0;
    }
}

void resume_player_motions(GameObject*) {
  s_paused = 0;
  for (int object = 3; object <= 25; ++object)
    if (ac* const c = controller_of(object)) {
      c->speed = s_frozen[object].speed;
      c->sampling = s_frozen[object].sampling;
    }
}

int leave_ball_in_play(GameObject* game, const int next_phase) {
  game->batsmen[0].state = BAT_TAKE_POSITIONS;
  game->bowler.state = BOWLER_MILL;
  game->bowler.power = 0.0f;
  s_ball.ticks = s_ball.appeal_ticks = s_ball.stumps_hit_tick = s_ball.dead_ticks = 0;
  // The delivery's recording ends here and stays playable for the scene after it.
  game->replay.replay_record_state = REPLAY_RECORD_IDLE;
  game->hud.fielder_map_step = -5;
  stop_replay(game);
  return next_phase;
}

void update_ball_object(GameObject* game, const int tick_ms) {
  BallState& ball = game->ball;
  if (s_ball.previous_ball.y < -900.0f) s_ball.previous_ball = ball.pos;
  CObject* const model = cobject_raw(INDEX_BALL);
  if ((ball.state & 0xF) != BALL_HELD) {
    s_ball.previous_ball = ball.pos;
    if (tick_ms > 0) {
      ball_update(&ball, static_cast<float>(tick_ms) * BALL_TICK_SCALE);
      if (theGAME()->flow.nets) {
        practice_state.ball_stepped = 1;
        if (nets_collision(&ball, BALL_TICK_DT)) nets_bounce(&ball);
      }
    }
    if (model != nullptr && tick_ms > 0) {
      const float f =
          static_cast<float>(game->match_display.match_state + 12) / (1000.0f / static_cast<float>(tick_ms));
      const D3DXVECTOR4& a = s_ball.previous_ball;
      cobject_set_transform(model, (a.x + (ball.pos.x - a.x) * f) * 100.0f,
                            (a.y + (ball.pos.y - a.y) * f) * 100.0f, (a.z + (ball.pos.z - a.z) * f) * 100.0f,
                            0, 0, 0);
    }
    return;
  }
  // Held: in the holder's hand (hand word 1 the left).
  const CObject* const holder = cobject_raw(game->in_play.ball_holder);
  if (holder != nullptr && holder->model != nullptr) {
    const D3DXVECTOR4& hand = holder->model->hand_points[game->in_play.ball_holder_hand == 1 ? 0 : 1];
    ball.pos = D3DXVECTOR4(hand.x * 0.01f, std::max(hand.y * 0.01f, BALL_RADIUS), hand.z * 0.01f, 1.0f);
    if (model != nullptr) cobject_set_transform(model, hand.x, hand.y, hand.z, 0, 0, 0);
  }
  ball.vel = D3DXVECTOR4(0, 0, 0, 1);
  if (game->fielding.ticks_since_hit > 0) ball_hit_stumps_test(&ball, BALL_TICK_DT);
}

void pose_match_objects(GameObject*) {
  // The frame poses and advances every animated object once per tick, the
  // batsmen with their bats; drawing, when there is one, shows these poses.
  for (const int object : FIELD_OBJECT_ORDER) {
    CObject* const record = cobject_raw(object);
    if (record == nullptr || record->ac == nullptr || !get_object_animate_flag(object)) continue;
    CObject* const partner = object == INDEX_BATSMAN_1   ? GetCObject(INDEX_BAT_1)
                             : object == INDEX_BATSMAN_2 ? GetCObject(INDEX_BAT_2)
                                                         : nullptr;
    cobject_animate(record, partner);
    if (record->model != nullptr) {
      if (record->model->mmode & MMODE_SKINNED) pose_player_compute(record->model);
      cobject_copy_root_and_record(record);
    }
  }
}

namespace {

// What update_ball_in_play's checks give when the ball goes on.
constexpr int BALL_GOES_ON = -1;

// A stumping, an appeal, the broken wicket, a close run out or a catch
// taken ends the ball: the next phase, or BALL_GOES_ON.
int ball_ends_by_a_decision(GameObject* game) {
  FieldingState& fielding = game->fielding;
  FieldingControl* const control = GetFieldingControl();
  const int holder = game->in_play.ball_holder;
  if ((game->ball.state & 0xF) == BALL_HELD && holder >= 1 && motion_at_last_but_one(holder, FM_PICK_UP_BALL))
    return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  if (control->getup_counter > 0 && fielding.ticks_since_hit == fielding.intercept_tick + 65)
    return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  for (const int stumping : {KM_STUMPING_LOW, KM_STUMPING_WAIST, KM_STUMPING_CHEST})
    if (motion_at_last_but_one(INDEX_KEEPER, stumping)) {
      if (no_ball(game)) return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
      game->in_play.dismissal_scene_kind = 5;
      return MATCH_PHASE_DISMISSAL;
    }
  if (game->umpire.appeal == 1 && fair_ball(game)) {
    if (s_ball.appeal_ticks == 0) appeal_reaction(game);
    const int frame = pace_kind(kind_of_bowler(game)) ? 17 : 37;
    if (const ac* const c = controller_of(INDEX_BOWLER);
        c != nullptr && c->frame == frame && s_ball.appeal_ticks > 0) {
      game->in_play.dismissal_scene_kind = 6;
      game->in_play.dismissal_scene_param = 24;
      return MATCH_PHASE_DISMISSAL;
    }
    ++s_ball.appeal_ticks;
  }
  if ((game->ball.events & BALL_EVENT_NEAR_2) && fair_ball(game)) {
    if (s_ball.stumps_hit_tick == 0) {
      s_ball.stumps_hit_tick = s_ball.ticks;
      control->bowled_tick = fielding.ticks_since_hit;
      fielding.phase = FIELDING_PHASE_DEAD;
      bowled_reaction(game);
    }
    if (control->stumps_count > 30) {
      game->in_play.dismissal_scene_kind = 0;
      game->in_play.dismissal_scene_param = 5;
      return leave_ball_in_play(game, MATCH_PHASE_DISMISSAL);
    }
    ++control->stumps_count;
  }
  if (game->in_play.run_out_close) return MATCH_PHASE_THIRD_UMPIRE;
  const KeeperState& keeper = game->keeper;
  if (keeper.follow_up_state == -1 && keeper.edge_pitches_first == 1 &&
      checkFrame(keeper.edge_taker, cobject_motion_index(keeper.edge_taker), keeper.follow_up_frames + 2))
    return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  if (is_ball_held_latched(game) && control->stumps_count <= 1 && keeper.edge_pitches_first == 0) {
    const int taker = keeper.edge_taker;
    if (motion_at_last_but_one(taker, KEEPER_CAPTURE_BASE + keeper.edge_capture) && fair_ball(game)) {
      for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object)
        if (object != taker)
          StartPlayerMotion(object, &game->placements[object - INDEX_FIELDER_FIRST], 0.0f,
                            random_pick(4, FM_CELEBRATE_LOW_2, FM_CELEBRATE_RUNNING_IN_1,
                                        FM_CELEBRATE_RUNNING_IN_2, FM_CELEBRATE_WAIST_1),
                            4);
    }
    const int follow = keeper.follow_on_base + keeper.follow_on_index;
    if (motion_at_last_but_one(taker, follow)) {
      if (no_ball(game)) {
        trace("%d LEAVING ACTION--> NEW NOBALL\n", fielding.ticks_since_hit);
        return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
      }
      trace("%d LEAVING ACTION--> edge caught\n", fielding.ticks_since_hit);
      game->in_play.dismissal_scene_kind = 2;
      game->in_play.dismissal_scene_param = 0;
      return leave_ball_in_play(game, MATCH_PHASE_DISMISSAL);
    }
  }
  if (fielding.celebration_tick > 0 && fielding.celebration_tick == fielding.ticks_since_hit) {
    game->in_play.dismissal_scene_kind = 1;
    game->in_play.dismissal_scene_param = fielding.chosen_object;
    return leave_ball_in_play(game, MATCH_PHASE_DISMISSAL);
  }
  return BALL_GOES_ON;
}

// The ball is dead: nobody will field it, the return has come in, or it lies
// still with nobody going for it.  The next phase, or BALL_GOES_ON.
int ball_ends_dead(GameObject* game) {
  FieldingState& fielding = game->fielding;
  FieldingControl* const control = GetFieldingControl();
  BatsmanState& striker = game->batsmen[0];
  // Past the fielding's horizon nobody will field the ball.
  if (fielding.ticks_since_hit > FIELDING_HORIZON_TICKS || s_ball.ticks > FIELDING_HORIZON_TICKS)
    return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  if (tick_is(50, 0) && !is_ball_held_latched(game) && fielding.phase == FIELDING_PHASE_DEAD &&
      !fielding.four && !fielding.six && control->stumps_count <= 1) {
    bool stumping = false;
    for (const int m : {KM_STUMPING_LOW, KM_STUMPING_WAIST, KM_STUMPING_CHEST})
      stumping = stumping || checkFrame(INDEX_KEEPER, m, FRAME_ANY);
    if (!stumping) return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  }
  // The return has come in: the ball is dead a little after it reached a receiver or the stumps.
  if (game->umpire.signalling == 0) {
    const int t = fielding.ticks_since_hit;
    const bool at_keeper = fielding.keeper_arrival_tick > 0 && t == fielding.keeper_arrival_tick + 30;
    const bool at_bowler = fielding.bowler_arrival_tick > 0 && t == fielding.bowler_arrival_tick + 30;
    const bool at_stumps = fielding.stumps_tick > 0 && t == fielding.stumps_tick + 20;
    if (at_stumps && GetRunningControl()->run_call_state) {
      game->in_play.dismissal_scene_kind = game->in_play.run_out_result == 0 ? 4 : 3;
      return leave_ball_in_play(game, MATCH_PHASE_DISMISSAL);
    }
    if (at_keeper || at_bowler || at_stumps) {
      if (game->running.runs_completed == 0 || no_ball(game) || ball_off_bat)
        return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
      UmpireSignal(striker.body_hit != 0 ? UM_SIGNAL_LEG_BYES
                   : ball_wide           ? UM_SIGNAL_WIDE
                                         : UM_SIGNAL_BYES,
                   50, INDEX_UMPIRE_1);
      drain_tick_events(game);
      if (game->umpire.signalling == 0)
        return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE); // nobody signals: the ball is dead now
    }
  } else if (fielding.ticks_since_hit == game->umpire.signal_end_tick) {
    return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  }
  // A ball that has left the striker and lies still or beyond the rope with
  // nobody going for it ends the ball, so a delivery always finishes.
  // A ball at rest on the ground keeps a small downward speed from each
  // tick's contact, so only its speed along the ground counts.
  const BallState& ball = game->ball;
  const float speed = std::sqrt(ball.vel.x * ball.vel.x + ball.vel.z * ball.vel.z);
  const bool past_striker = delivery_phase >= DELIVERY_PHASE_ON_BAT || ball_off_body ||
                            striker.body_hit != 0 || striker.state == BAT_BALL_GONE;
  if (past_striker && (fielding.chosen_object == 0 || fielding.four || fielding.six) &&
      (ball.state & 0xF) != BALL_HELD &&
      ((speed < 0.05f && ball.pos.y <= BALL_RADIUS + 0.001f) || ball.beyond_boundary)) {
    if (++s_ball.dead_ticks > DEAD_BALL_TICKS) return leave_ball_in_play(game, MATCH_PHASE_CAMERA_SEQUENCE);
  }
  return BALL_GOES_ON;
}

// The ball meets the bat, or the striker's body.
void ball_meets_the_striker(GameObject* game) {
  FieldingState& fielding = game->fielding;
  BatsmanState& striker = game->batsmen[0];
  if (delivery_phase == DELIVERY_PHASE_ON_BAT && (game->ball.state & BALL_ON_BAT)) {
    bowler_after_ball(game);
    ball_off_bat = 1;
    ball_off_body = 0;
    bat_ball_contact(game, &striker);
    drain_tick_events(game);
    striker.state = BAT_BALL_GONE;
    game->ball.events = 0;
    sound_schedule_comment_times();
  } else if (striker.body_hit != 0 && fielding.phase == FIELDING_PHASE_WAITING &&
             (game->umpire.appeal != 1 || no_ball(game))) {
    ball_off_bat = 0;
    ball_off_body = 1;
    if (striker.can_meet == 0 || striker.outcome == SHOT_MISS) fielding.catchable = 0;
    fielding.phase = FIELDING_PHASE_JUST_HIT;
    bowler_after_ball(game);
  }
}

// Each actor moves in turn.
void actors_step(GameObject* game) {
  // Each actor's events reach the sound, the commentary and the HUD before
  // the next actor moves (and draws from the generator).
  batsman_update(game, &game->batsmen[0]);
  batsman_update(game, &game->batsmen[1]);
  drain_tick_events(game);
  UpdateBowler(game, &game->bowler);
  drain_tick_events(game);
  UpdateFielding();
  drain_tick_events(game);
  UpdateUmpire();
  drain_tick_events(game);
  UpdateKeeper(game, &game->keeper);
  drain_tick_events(game);
}

// The delivery's phase after the actors moved: the ball off the bat to the
// fielders, the ball past the striker to the keeper, the fielders milling.
void delivery_after_the_actors(GameObject* game) {
  FieldingState& fielding = game->fielding;
  const KeeperState& keeper = game->keeper;
  if (delivery_phase == DELIVERY_PHASE_ON_BAT && ball_off_bat) {
    fielding.phase = is_ball_held_latched(game) ? FIELDING_PHASE_DEAD : FIELDING_PHASE_JUST_HIT;
    s_ball.milling = 0;
    delivery_phase = DELIVERY_PHASE_NONE;
  } else if (delivery_phase == DELIVERY_PHASE_PAST_STRIKER && (game->ball.events == 0 || no_ball(game)) &&
             !(KeeperTakeUnderWay(game) && s_ball.keeper_wait++ < KEEPER_WAIT_TICKS)) {
    // (A keeper standing up takes the ball a tick or two after it passed the
    // striker's crease: until then it is his, not the fielders'.)
    delivery_phase = DELIVERY_PHASE_SETTLED;
    ball_off_bat = ball_off_body = 0;
    bowler_after_ball(game);
    if (game->in_play.ball_holder != INDEX_KEEPER) {
      fielding.phase = FIELDING_PHASE_JUST_HIT;
      fielding.catchable = 0;
    } else {
      fielding.phase = FIELDING_PHASE_DEAD;
    }
    s_ball.milling = 0;
  } else if (s_ball.milling <= 8 &&
             (fielding.phase == FIELDING_PHASE_DEAD || fielding.phase == FIELDING_PHASE_BEATS_FIELD ||
              fielding.phase == FIELDING_PHASE_IN_FIELD)) {
    const int object = INDEX_FIELDER_FIRST + s_ball.milling;
    if (object != keeper.edge_taker && object != fielding.chosen_object) {
      cobject_stop_item_if_skinned(object);
      StartFielderMilling(object);
      ++s_ball.milling;
    }
  }
}

} // namespace

int update_ball_in_play(GameObject* game) {
  ++s_ball.ticks;
  SelectPlayCamera(game);
  if (const int next = ball_ends_by_a_decision(game); next != BALL_GOES_ON) return next;
  if (const int next = ball_ends_dead(game); next != BALL_GOES_ON) return next;
  ball_meets_the_striker(game);
  actors_step(game);
  delivery_after_the_actors(game);
  apply_stumps_hit(game);
  return MATCH_PHASE_BALL_IN_PLAY;
}

void record_ball_result(GameObject* game) {
  const FieldingState& fielding = game->fielding;
  const RunningState& running = game->running;
  if (fielding.four) {
    ball_boundary = 4;
    ball_runs = 4;
    batsmen_crossings = 0;
  } else if (fielding.six) {
    ball_boundary = 6;
    ball_runs = 6;
    batsmen_crossings = 0;
  } else {
    ball_boundary = 0;
    ball_runs = static_cast<int16_t>(running.runs_completed);
    if (running.runs_completed & 1) game->sound.ball_result_flag = 1;
  }
  if (ball_boundary != 0 && fielding.manual) game->fielding.catchable = 0;
  const bool no_ball_called = game->bowler.full_power != 0 && game->umpire.no_ball_signal != 0;
  if (no_ball_called) ball_no_ball = 1;
  const BallInPlayContext& in_play = game->in_play;
  if (in_play.run_out_result == 1 || in_play.run_out_result == 2) {
    ball_who_out = static_cast<uint8_t>(in_play.run_out_result);
    ball_how_out = HOW_OUT_RUN_OUT;
  }
  bool dismissal = false;
  if (!no_ball_called) {
    const bool caught =
        is_ball_held_latched(game) || (fielding.catchable && fielding.phase == FIELDING_PHASE_IN_FIELD);
    if (game->ball.events & BALL_EVENT_NEAR_2) {
      ball_who_out = 1;
      ball_how_out = HOW_OUT_BOWLED;
      dismissal = true;
    } else if (caught && !game->keeper.edge_pitches_first) {
      ball_who_out = 1;
      ball_how_out = HOW_OUT_CAUGHT;
      const int object = is_ball_held_latched(game) ? INDEX_KEEPER : fielding.chosen_object;
      const int index = object == INDEX_KEEPER   ? 9
                        : object == INDEX_BOWLER ? 10
                                                 : object - INDEX_FIELDER_FIRST;
      if (index >= 0 && index < FIELD_PLACEMENTS && game->placements[index].card != nullptr)
        ball_fielder = game->placements[index].card->squad_index;
      dismissal = true;
    } else if (game->umpire.lbw_decision == 1) {
      ball_who_out = 1;
      ball_how_out = HOW_OUT_LBW;
      dismissal = true;
    }
    if (in_play.dismissal_scene_kind == 5 && game->match_display.match_state >= 0 && ball_how_out == 0) {
      if (game->placements[9].card != nullptr) ball_fielder = game->placements[9].card->squad_index;
      ball_who_out = 1;
      ball_how_out = HOW_OUT_STUMPED;
      dismissal = true;
    }
    if (dismissal) {
      ball_runs = 0;
      batsmen_crossings = 0;
    }
  }
  game->sound.ball_result_mark = dismissal ? static_cast<uint8_t>(game->sound.ball_result_mark + 1) : 0;
  if (ball_runs > 0) record_shot_stats(ball_runs);
  if (ball_off_bat) {
    ball_off_bat = 1;
    ball_wide = 0;
  }
  if (ball_no_ball) ball_runs = static_cast<int16_t>(ball_runs + 1);
  if (ball_wide && !ball_off_bat) ball_runs = static_cast<int16_t>(ball_runs + 1);
  if (!ball_off_bat) {
    const int slot = g.bat_first == 0 ? (batting_team == g.team1 ? 0 : 1) : (batting_team == g.team2 ? 0 : 1);
    const int pair = g.game_inning >= 2 ? 1 : 0;
    const int partnership = std::clamp(game->match_display.partnership_index, 0, 9);
    g.partnership_extras[slot][pair][partnership] =
        static_cast<uint8_t>(g.partnership_extras[slot][pair][partnership] + 1);
  }
}

void reset_for_next_ball(GameObject* game) {
  if (game->engine.cobject == nullptr) return;
  GameObject& g_obj = *game;
  camera_new_delivery(game); // the delivery chooses its play cameras afresh
  if (theGAME()->flow.nets == 0 && g.tmnt_overs == static_cast<int16_t>(OVERS_UNLIMITED))
    update_pitch_wear(game);
  if (theGAME()->flow.nets == 0) UpdateBowlerSpell(game, &g_obj.bowler);
  drain_tick_events(game);
  batsman_init(game, &g_obj.batsmen[0], &g_obj.batsmen[1]);
  batsman_take_positions(game, &g_obj.batsmen[0]);
  ResetBowler(game, &g_obj.bowler);
  ResetBowlingMarker(game);
  if (theGAME()->flow.nets == 0) {
    UmpireSetup();
    InitFielding();
    ResetKeeper(game, &g_obj.keeper, &g_obj.placements[9]);
  }
  reset_stumps_records(game);
  apply_stumps_hit(game);
  apply_stumps_hit(game);
  ball_wide = 0;
  ball_no_ball = 0;
  // What the delivery starts from: the ball in the bowler's hand, nobody fielding yet.
  s_ball = BallInPlayCounters{};
  s_ball.previous_ball.y = -1000.0f;
  g_obj.fielding.chosen_object = 0;
  g_obj.fielding.ticks_since_hit = 0;
  g_obj.fielding.boundary_reached = 0;
  g_obj.fielding.four = g_obj.fielding.six = 0;
  g_obj.in_play.dead_ball_countdown = -1;
  g_obj.in_play.run_out_result = g_obj.in_play.run_out_close = g_obj.in_play.run_out_safe = 0;
  g_obj.in_play.dismissal_scene_kind = 0;
  GetFieldingControl()->stumps_count = 0;
  GetFieldingControl()->direct_hit = 0;
  drain_tick_events(game);
}

// ---------------------------------------------------------------------------
// The loop.

namespace {

// Phase 2 of the loop: the ball in play, or the hold while the new ball's sounds load.
void ball_in_play_pass(GameObject* game) {
  set_all_object_animate_flags(1);
  game->hud.score_panel_step = 5;
  // Without a sound engine there is nothing to wait for: sound is given up
  // before the first ball, not a tick into it.
  if (sound_api_fatal_error != 0 || !sound_engine_present() || sound_commentary_banks_ready() ||
      (game->sound.new_ball_wait_frames >= 1000 && game->sound.banks_requested)) {
    if (!sound_commentary_banks_ready()) sound_api_fatal_error = SOUND_API_FATAL;
    ManualCameraInput(game);
    const int before = theGAME()->flow.phase;
    theGAME()->flow.phase = update_ball_in_play(game);
    if (game->umpire.signalling == 0 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY)
      theGAME()->flow.ball_live_camera = 1;
    if (theGAME()->flow.phase == before) return;
    theGAME()->flow.ball_live_camera = 0;
    game->running.runs_to_run = 0;
    game->running.run_started = 0;
    const bool last_of_over = over_delivery == 5 &&
                              !(game->bowler.full_power && game->umpire.no_ball_signal) &&
                              (!ball_wide || ball_off_bat);
    if (theGAME()->flow.phase == MATCH_PHASE_CAMERA_SEQUENCE) {
      reset_stumps_records(game);
      apply_stumps_hit(game);
      bool milestone = false;
      if (ball_off_bat && striker != nullptr) {
        const int before_runs = striker->runs;
        const int runs = game->fielding.four ? 4 : game->fielding.six ? 6 : game->running.runs_completed;
        const int after = before_runs + runs;
        if (after / 100 > before_runs / 100) {
          theGAME()->flow.phase = MATCH_PHASE_HUNDRED;
          milestone = true;
        } else if (after / 50 > before_runs / 50) {
          theGAME()->flow.phase = MATCH_PHASE_FIFTY;
          milestone = true;
        }
      }
      if (last_of_over && !milestone) theGAME()->flow.phase = MATCH_PHASE_LEAVE;
    } else if (theGAME()->flow.phase == MATCH_PHASE_DISMISSAL) {
      const int overs = g.tmnt_overs;
      const int over = g.game_overs[std::clamp<int>(g.game_inning, 0, INNINGS_MAX - 1)];
      if (last_of_over && overs != static_cast<int16_t>(OVERS_UNLIMITED) && over == overs - 1)
        theGAME()->flow.phase = MATCH_PHASE_LEAVE;
      if (g.game_wickets[std::clamp<int>(g.game_inning, 0, INNINGS_MAX - 1)] >= 9)
        theGAME()->flow.phase = MATCH_PHASE_LEAVE;
    }
    record_ball_result(game);
    return;
  }
  trace("SOUND:  Holding action until new ball sounds have been reloaded.\n");
  if (game->sound.banks_requested)
    ++game->sound.new_ball_wait_frames;
  else
    game->sound.new_ball_wait_frames = 0;
  if (sound_engine_failed()) sound_api_fatal_error = SOUND_API_FATAL;
  const D3DXVECTOR4 from(-1.6406f, 74.749f, -660.37f, 1.0f), at(1.54212f, 0.4f, 50.019f, 1.0f);
  CameraAddFixedShot(game, 1, &from, &at, s_loop.lens);
  if (s_loop.lens < 5532.0f) s_loop.lens += 100.0f;
}

// The phases that run a scene script, each started afresh when entered.
bool scene_phase(const int phase) {
  return phase == MATCH_PHASE_WALK_OFF || phase == MATCH_PHASE_WALK_OUT ||
         phase == MATCH_PHASE_THIRD_UMPIRE || phase == MATCH_PHASE_DISMISSAL || phase == MATCH_PHASE_FIFTY ||
         phase == MATCH_PHASE_HUNDRED;
}

// The camera as a pause menu found it: the menus move it (the field
// editor's view of the ground, a camera picked in CAMERA ANGLE).
struct KeptCamera {
  Camera shots;
  CameraViewState view;
  CEngineCamera render;
  bool has_render;
};

KeptCamera keep_camera(const GameObject* game) {
  KeptCamera kept{game->shot_queue, game->camera_view, {}, game->engine.camera != nullptr};
  if (kept.has_render) kept.render = *game->engine.camera;
  return kept;
}

// When a menu moved the camera, the kept one comes back and the ball is
// shown by the camera its moment calls for: the batting camera up to the
// tenth tick after the hit, then the fielding camera, except while the ball
// is dead after a stroke that was no edge.
void restore_camera_after_menu(GameObject* game, const KeptCamera& kept) {
  FieldingControl* const control = GetFieldingControl2();
  if (control->camera_request == 0) return;
  control->camera_request = 0;
  game->shot_queue = kept.shots;
  game->camera_view = kept.view;
  if (kept.has_render && game->engine.camera != nullptr) *game->engine.camera = kept.render;
  if (game->fielding.ticks_since_hit < 10) {
    trace("***changing to batting cam\n");
    SetBattingCamera();
  } else if (game->fielding.phase != 6 || game->batsmen[0].outcome == SHOT_EDGE) {
    trace("changing to field cam\n");
    SetFieldingCamera();
  }
}

// A menu asked during the pass: 1 when the ball is to be left.
bool pause_pass(GameObject* game) {
  if (theGAME()->flow.phase == MATCH_PHASE_WALK_OUT) return false;
  const int bowling_pad = game->side_controllers.bowling_controller;
  const int batting_pad = game->side_controllers.batting_controller;
  const bool asked = engine_pad_pressed(game, bowling_pad, PAD_START) ||
                     engine_pad_pressed(game, batting_pad, PAD_START) || CheckPauseKey() ||
                     !human_pads_connected();
  if (!asked) return false;
  const KeptCamera camera = keep_camera(game);
  freeze_players(game);
  InGameMenuState* const menus = game->options.menu_state;
  int result;
  if (!human_pads_connected())
    result = OpenGamePausedMenu(menus, game);
  else if (cutscene_state())
    result = OpenAutoReplayMenu(menus, game);
  else if (theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY && game->bowler.state == BOWLER_WAIT)
    result = OpenPauseMenu(menus, game);
  else
    result = OpenGamePausedMenu(menus, game);
  restore_camera_after_menu(game, camera);
  resume_player_motions(game);
  stop_replay(game);
  return result >= 2 && result <= 4;
}

} // namespace

void end_change(GameObject* game) {
  VenueState& venue = game->venue;
  MatchDisplayState& display = game->match_display;
  const bool to_two = venue.end_request == END_REQUEST_TWO;
  const bool to_one = venue.end_request == END_REQUEST_ONE;
  if (!to_two && !to_one) return;
  venue.end_request = to_two ? END_TWO : END_ONE;
  // The rig lights the second end mirrored, the first as its file gives it.
  LightRig& lights = game->engine.lights;
  lights.ends = to_two ? LIGHT_ENDS_MIRRORED : LIGHT_ENDS_AS_LOADED;
  if (to_two && display.ends_swapped != 1) {
    mirror_stadium(game);
    display.ends_swapped = 1;
  } else if (to_one && display.ends_swapped == 1) {
    mirror_stadium(game);
    display.ends_swapped = 2;
  }
  for (const int object : {INDEX_PITCH, INDEX_SKY, INDEX_HORIZON, INDEX_ROPE})
    if (CObject* const record = cobject_raw(object))
      cobject_set_transform(record, 0, 0, 0, 0, to_two ? MATH_PI : 0, 0);
  lights_rebuild(&lights);
  reset_replay(game);
}

namespace {

// Any button of either pad ends a demonstration match.
bool demo_button_pressed(GameObject* game) {
  for (const int button : DEMO_QUIT_BUTTONS)
    if (engine_pad_pressed(game, 0, button) || engine_pad_pressed(game, 1, button)) return true;
  return false;
}

// The phase's own step of a tick that plays no replay frame.
void phase_step(GameObject* game) {
  MatchFlow& flow = game->flow;
  FieldingControl* const control = GetFieldingControl();
  const int phase_before = flow.phase;
  switch (flow.phase) {
  case MATCH_PHASE_CAMERA_SEQUENCE:
    control->replay_count = 0;
    GetFieldingModule()->map_ball = 0; // the fielder map loses the ball between deliveries
    set_all_object_animate_flags(1);
    if (UpdateMatchIntro(game)) {
      if (flow_take_request(flow, FLOW_REQUEST_STUMPS_RESET)) {
        reset_stumps_records(game);
        apply_stumps_hit(game);
      }
      flow.phase = MATCH_PHASE_LEAVE;
    }
    drain_tick_events(game);
    break;
  case MATCH_PHASE_WALK_OFF:
    if (cutscene_walk_off(game)) flow.phase = MATCH_PHASE_LEAVE;
    break;
  case MATCH_PHASE_BALL_IN_PLAY:
    ball_in_play_pass(game);
    break;
  case MATCH_PHASE_WALK_OUT:
    if (cutscene_innings_start(game, 50.0f)) {
      reset_for_next_ball(game);
      flow.phase = MATCH_PHASE_BALL_IN_PLAY;
      game->hud.caption_panel_step = 5;
    }
    break;
  case MATCH_PHASE_THIRD_UMPIRE:
    if (cutscene_third_umpire(game)) {
      if (game->in_play.run_out_safe == 0) {
        flow.phase = MATCH_PHASE_DISMISSAL;
        game->in_play.dismissal_scene_kind = 7;
      } else {
        flow.phase = MATCH_PHASE_CAMERA_SEQUENCE;
      }
    }
    break;
  case MATCH_PHASE_DISMISSAL:
    if (cutscene_dismissal(game)) {
      const int kind = game->in_play.dismissal_scene_kind;
      flow.phase = kind == 4 || (kind == 6 && game->umpire.lbw_decision == 0) ? MATCH_PHASE_CAMERA_SEQUENCE
                                                                              : MATCH_PHASE_LEAVE;
    }
    break;
  case MATCH_PHASE_FIFTY:
  case MATCH_PHASE_HUNDRED:
    if (cutscene_milestone(game, flow.phase)) flow.phase = MATCH_PHASE_LEAVE;
    break;
  default:
    flow.phase = MATCH_PHASE_LEAVE; // an unknown phase from a damaged state ends the pass
    break;
  }
  if (flow.phase != phase_before && scene_phase(flow.phase)) cutscene_begin();
}

// What a tick that plays no replay frame does around the phase's step: the
// ball and the stumps, the camera, and the frame drawn.
void world_step(GameObject* game) {
  phase_step(game);
  drain_tick_events(game);
  CheckCelebrationBallToss();
  if (game->flow.phase == MATCH_PHASE_LEAVE) {
    game->hud.caption_panel_step = 5;
    reset_stumps_records(game);
    apply_stumps_hit(game);
  }
  update_ball_object(game, TICK_MS);
  drain_tick_events(game);
  if (game->ball.pos.z >= 1.17f &&
      checkFrame(INDEX_STUMPS_NEAR, cobject_motion_index(INDEX_STUMPS_NEAR), 1) &&
      (game->ball.state & 0xF) != BALL_HELD)
    if (ac* const c = controller_of(INDEX_STUMPS_NEAR)) ac_step(c);
  UpdateCamera(game);
  // Drawn before the pose step: the frame poses each player (several
  // share one model) at this tick's frame, and the pose step then leaves
  // every model, controller and history as a headless world has them.
  render_match_frame(game);
  pose_match_objects(game);
}

// The match loop's step of a tick (the tick step runs the engine before it,
// and the events, the sound and the observer after it).
FlowStepResult match_step(GameObject* game) {
  MatchFlow& flow = game->flow;
  ++s_loop.passes;
  if (g.demo_mode == 1 && demo_button_pressed(game)) {
    match_abort = 1;
    stop_replay(game);
    cutscene_begin();
    return FLOW_STEP_END;
  }
  for (const int object : {INDEX_STADIUM, INDEX_SKY, INDEX_HORIZON, INDEX_VIDEO_SCREEN})
    animate_object_on(object);
  if (flow.phase == MATCH_PHASE_BALL_IN_PLAY) clear_lod_overrides();
  const int replay = replay_control(game);
  if (replay == REPLAY_CONTROL_LEFT_MATCH) {
    reset_stumps_records(game);
    apply_stumps_hit(game);
    flow.phase = MATCH_PHASE_BALL_IN_PLAY;
    return FLOW_STEP_END;
  }
  if (replay == REPLAY_CONTROL_PLAYED) {
    game->hud.score_panel_step = -5; // the score panel gives way to the replay's
    ManualCameraTick(game);          // the sticks may look round a replay too
    game->camera_view.camera_mode = CAMERA_MODE_REPLAY;
  } else {
    world_step(game);
  }
  game->sound.ball_in_play_phase = flow.phase == MATCH_PHASE_BALL_IN_PLAY ? 1 : 0;
  return FLOW_STEP_GO_ON;
}

} // namespace

int match_frame_loop(GameObject* game, const int start_phase) {
  // Without the engine there is no ground to play on: the delivery is a dot ball.
  if (game->engine.cobject == nullptr) return 0;
  MatchFlow& flow = game->flow;
  create_field_marker_buffers(game);
  LoadOverlayTextures(&game->hud, HUD_MODE_MATCH);
  ResetHudState(&game->hud);
  end_change(game);
  // The caption fades in as the delivery starts; the fielder map waits for it to go.
  game->hud.fielder_map_alpha = 0;
  game->hud.fielder_map_step = -10;
  game->hud.caption_panel_alpha = 0;
  game->hud.caption_panel_step = 10;
  FieldingControl* const control = GetFieldingControl();
  if (start_phase == MATCH_PHASE_WALK_OFF) {
    flow.phase = MATCH_PHASE_WALK_OFF;
  } else if (control->new_match) {
    flow.phase = game->match_display.resumed_from_save ? MATCH_PHASE_BALL_IN_PLAY : MATCH_PHASE_WALK_OUT;
    control->new_match = 0;
  }
  if (scene_phase(flow.phase)) cutscene_begin();
  s_loop = LoopState{};
  s_loop.lens = 1532.0f;
  flow_tick_start(&s_loop.clock);
  for (;;) {
    if (flow.phase == MATCH_PHASE_LEAVE) {
      flow.phase = MATCH_PHASE_BALL_IN_PLAY;
      return 0;
    }
    switch (flow_tick(game, &s_loop.clock, match_step)) {
    case FLOW_TICK_QUIT:
      // The program is quitting: the match ends where it stands, and
      // OnShutdown releases it with everything else.
      match_abort = MATCH_ABORT_QUIT;
      return 1;
    case FLOW_TICK_ENDED:
      return 1;
    case FLOW_TICK_NONE:
      continue;
    case FLOW_TICK_RAN:
      break;
    }
    if (pause_pass(game)) {
      reset_stumps_records(game);
      apply_stumps_hit(game);
      flow.phase = MATCH_PHASE_BALL_IN_PLAY;
      return 1;
    }
  }
}

void on_match_end() {
  theGAME()->sound.sound_started = 0;
  // The next match's first ball starts its own sounds (and the sound state
  // of a new game), as the first match of a session does.
  theGAME()->sound.new_ball_sounds_enabled = 0;
  GetFieldingControl()->new_match = 1;
  release_field_marker_buffers(theGAME());
}

void on_innings_end() {
  update_pitch_wear(theGAME());
  do_sound_team_switch();
}

void on_innings_start() {
  theGAME()->applause_level = 0; // the video screens rest until the walk-out
  setup_timing_zones();
  build_shot_tables();
  mark_random_players();
  BowlerState& b = theGAME()->bowler;
  b.name[0] = b.other_name[0] = '\0';
  b.arm_override = b.other_arm_override = 0;
  reset_replay(theGAME());
}

void set_side_controllers() {
  SideControllers& sides = theGAME()->side_controllers;
  sides.bowling_controller = bowling_controller < 0 ? -1 : bowling_controller;
  sides.batting_controller = batting_controller < 0 ? -1 : batting_controller;
}
