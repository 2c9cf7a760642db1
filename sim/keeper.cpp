// The wicket-keeper: at the release he works out where the delivery will
// reach him, picks a take by its height and lateral distance, gets ready and
// starts the take so that its catch frame meets the ball, steers his gloves
// onto it and takes it; off a spinner, with the batsman out of his ground, he
// goes on to stump him.  An edge is taken by him or the slip it flies to.
#include "sim/keeper.h"

#include "app/game_object.h"
#include "app/services.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "match/match.h"
#include "sim/ball.h"
#include "sim/capture_tables.h"
#include "sim/catching.h"
#include "sim/field_settings.h"
#include "sim/fielding.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"

#include <cmath>
#include <cstdio>

int32_t keeper_take = 0;
int32_t keeper_follow_on_index = 0;
int32_t keeper_follow_on_base = 0;
float keeper_time_scale = 1.0f;

namespace {

constexpr int kKeeperBank = KEEPER_CAPTURE_BASE;
constexpr int kCatcherKeeper = 9; // the sound state's catcher index for the keeper

// The take queued in mode 5 (or the stumping of mode 8), and the last of its
// frames whose hand correction has been applied (per delivery, reset with the
// keeper).  It is kept as its motion, not its animation item: once the
// fielding gives him other motions his list is freed, and a new item may be
// given the old one's address.
int s_take_motion = -1;
int s_corrected_frame = 0;

ac* controller(const int object) {
  CObject* const record = cobject_raw(object);
  return record != nullptr ? record->ac : nullptr;
}

CMotion* loaded(const int motion) {
  CMotion* const m = cmotion_raw(motion);
  return m != nullptr && motion_frames(m) > 0 ? m : nullptr;
}

// Facing as the motion code counts it: degrees from the object's heading; an
// object never posed faces down the pitch towards the bowler.
float yaw_of(const int object) {
  const D3DXVECTOR4* const f = object_facing(object);
  if (f == nullptr || (f->x == 0.0f && f->z == 0.0f)) return 90.0f;
  return object_heading(object) * -57.295784f;
}

// Starts a motion where the object stands, turned by yaw degrees.
void start_motion_facing(const int object, const int motion, const uint32_t flags, const float yaw) {
  CMotion* const m = loaded(motion);
  CObject* const record = cobject_raw(object);
  if (m == nullptr || record == nullptr) return;
  set_object_animate_flag(object, 1);
  const D3DXVECTOR4 at = record->position;
  cobject_start_motion_at(record, nullptr, static_cast<uint32_t>(motion), &at, yaw, m, nullptr, flags);
  record->scene_motion = motion;
}

// ... as the object faces.
void start_motion(const int object, const int motion, const uint32_t flags) {
  start_motion_facing(object, motion, flags, yaw_of(object));
}

void queue_motion(const int object, const int from, const int motion, const uint32_t flags) {
  CMotion* const m = loaded(motion);
  CObject* const record = cobject_raw(object);
  if (m == nullptr || record == nullptr || record->ac == nullptr) return;
  const MBCFG* const entry = mbcfg_find(theGAME()->engine.mbcfg, from, motion);
  cobject_queue_motion(record, nullptr, m, nullptr, flags, entry);
  record->scene_motion = motion;
}

// Where a point of the object is now (its posed hands, or its position).
D3DXVECTOR4 hand_of(const int object, const uint32_t mirror) {
  const CObject* const record = cobject_raw(object);
  if (record == nullptr) return D3DXVECTOR4(0, 0, 0, 1);
  if (record->model == nullptr || !(record->model->mmode & MMODE_SKINNED)) return record->position;
  // The takes are authored for the right glove; mirrored, the left one meets the ball.
  return record->model->hand_points[mirror & ANIM_MIRROR ? 0 : 1];
}

int hand_point(const uint32_t mirror) { return mirror & ANIM_MIRROR ? POINT_LEFT_HAND : POINT_RIGHT_HAND; }

bool spinner(const GameObject* game) {
  return game->bowler.kind == BOWL_LEG_SPIN || game->bowler.kind == BOWL_OFF_SPIN;
}

// He still plays the take (or stumping) started this delivery.
bool playing_take(const ac* const c) {
  return s_take_motion >= 0 && c != nullptr && c->current != nullptr &&
         c->current->motion == cmotion_raw(s_take_motion);
}

// Moves the object's motion list by the hand correction for the frames of the
// take (or stumping) it has played since the last tick, up to the catch frame.
void follow_hand_correction(const int object, const KeeperState& k, const int catch_frame) {
  const ac* const c = controller(object);
  if (!playing_take(c)) return;
  const int frame = std::min(c->frame, catch_frame);
  if (frame <= s_corrected_frame) return;
  const float frames = static_cast<float>(frame - s_corrected_frame);
  s_corrected_frame = frame;
  cobject_move_motion_to(GetCObject(object), k.hand_correction.x * frames, k.hand_correction.z * frames);
}

// The edge: who takes it, where the ball crosses his plane, and his take.
void edge_take(GameObject* game, KeeperState& k) {
  const BatsmanState& striker = game->batsmen[0];
  int taker = -1;
  int catcher = kCatcherKeeper;
  if (striker.lofted == 0) {
    taker = game->placements[9].object != 0 ? game->placements[9].object : INDEX_KEEPER;
  } else {
    for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i)
      if (game->placements[i].position_class == k.edge_target + 3) {
        taker = game->placements[i].object;
        catcher = i;
        break;
      }
  }
  const int target = k.edge_target;
  k.edge_target = -1;
  // A field without a catcher there lets the edge fly on into the field.
  if (taker < 1 || cobject_raw(taker) == nullptr) return;
  const bool keeper_takes = taker == INDEX_KEEPER;
  raise_tick_event(game, {.kind = TICK_EDGE_CATCHER, .placement = catcher});

  const D3DXVECTOR4 taker_at = GetCObject(taker)->position;
  const D3DXVECTOR4 striker_at = GetCObject(INDEX_BATSMAN_1)->position;
  D3DXVECTOR4 n = taker_at - striker_at;
  n.w = 0.0f;
  const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length < 1e-3f) return;
  n = n * (1.0f / length);
  n.w = 0.0f;
  const float d = n.x * taker_at.x + n.y * taker_at.y + n.z * taker_at.z;

  BallState copy;
  ball_copy(&copy, &game->ball);
  int steps = 0;
  int side = 0;
  bool chosen = false;
  k.edge_pitches_first = 0;
  // Both look-aheads are bounded: a ball that never reaches the plane gives no take.
  while (steps < KEEPER_LOOKAHEAD_STEPS) {
    ball_step_simple(&copy, BALL_TICK_DT);
    ++steps;
    if (!keeper_takes && copy.pitched) k.edge_pitches_first = 1;
    D3DXVECTOR4 p0 = copy.pos * 100.0f;
    D3DXVECTOR4 p1;
    ball_predict_position(&p1, &copy, BALL_TICK_DT);
    p1 = p1 * 100.0f;
    p0.w = p1.w = 1.0f;
    if (keeper_takes && p1.z > 250.0f) break;
    D3DXVECTOR4 crossing;
    if (KeeperPathPlaneIntersect(&crossing, &p0, &p1, &n, d)) {
      side = keeper_choose_take(&k, &crossing, &taker_at);
      chosen = true;
      break;
    }
  }
  if (!chosen) return;

  k.edge_taker = taker;
  k.edge_take_prepared = 1;
  keeper_edge_follow_on(k.edge_capture, k.follow_up_state, &k.follow_on_base, &k.follow_on_index);
  const int take_motion = kKeeperBank + k.edge_capture;
  const int follow = k.follow_on_base + k.follow_on_index;
  const uint32_t mirror = static_cast<uint32_t>(k.edge_mirror);
  start_motion(taker, take_motion, mirror | ANIM_PLAY);
  if (k.follow_up_state == 0 || game->fielding.catchable == 0) {
    queue_motion(taker, take_motion, follow, 0x84);
    queue_motion(taker, follow, FM_IDLE_STAND, 0x82);
  } else {
    queue_motion(taker, take_motion, follow, mirror | ANIM_PLAY);
  }
  if (ac* const c = controller(taker)) {
    ac_set_sampling(c, SAMPLE_INTERPOLATE);
    ac_set_speed(c, static_cast<float>(k.follow_up_frames) / static_cast<float>(steps));
  }

  if (!keeper_takes) {
    const int react = keeper_reacting_class(target, side);
    const bool right_handed = !batsman_is_left_handed(&striker);
    const uint32_t flags = (right_handed && side == -1) || (!right_handed && side == 1) ? ANIM_MIRROR : 0;
    if (react >= 0)
      for (int i = 0; i < FIELD_SETTING_FIELDERS; ++i)
        if (game->placements[i].position_class == react && game->placements[i].object != taker)
          KeeperQueueTakeMotion(game, game->placements[i].object, flags);
  }
}

// The edge take reaches its catch frame: the ball is in the taker's hands.
void edge_catch(GameObject* game, KeeperState& k) {
  const ac* const c = controller(k.edge_taker);
  if (c == nullptr || c->current == nullptr ||
      c->current->motion != cmotion_raw(kKeeperBank + k.edge_capture))
    return;
  // At or past the frame: a speed above one frame a tick may step over it.
  if (c->frame < k.follow_up_frames) return;
  GiveBallToPlayerHand(k.edge_taker);
  k.follow_up_state = -1;
  if (ac* const taker = controller(k.edge_taker)) {
    ac_set_sampling(taker, SAMPLE_NEAREST);
    ac_set_speed(taker, 1.0f);
  }
  raise_tick_event(game, {.kind = TICK_EDGE_HELD, .keeper_took = k.edge_taker == INDEX_KEEPER ? 1 : 0});
}

// Where a keeper stands when the fielding side has not placed him: up to
// the stumps for spin, back for pace, on the striker's off side.
D3DXVECTOR4 default_stand(const GameObject* game) {
  const bool left_arm = game->bowler.arm == 1;
  float x = left_arm ? 12.0f : 5.0f, z = 210.0f;
  if (spinner(game)) {
    x = 5.0f;
    z = 130.0f;
  } else if (game->bowler.kind == BOWL_SWING) {
    x = left_arm ? 10.0f : 3.0f;
    z = 180.0f;
  }
  if (batsman_is_left_handed(&game->batsmen[0])) x = -x;
  return D3DXVECTOR4(x, 0.0f, z, 1.0f);
}

void release(GameObject* game, KeeperState& k) {
  const float keeper_z = GetCObject(INDEX_KEEPER)->position.z;
  BallState copy;
  ball_copy(&copy, &game->ball);
  int steps = 0;
  // Bounded, and stopped when the copy no longer comes towards him.
  while (copy.pos.z * 100.0f <= keeper_z && steps < KEEPER_LOOKAHEAD_STEPS && copy.vel.z > 0.0f) {
    ball_step_simple(&copy, BALL_TICK_DT);
    ++steps;
  }
  k.take_point = copy.pos * 100.0f;
  k.take_point.w = 1.0f;
  k.ticks_to_ball = steps + 2;
  k.iMode = KEEP_MODE_CHOOSE;
  delivery_phase = DELIVERY_PHASE_RELEASED;
  game->ball.pitched = 0;
}

void choose(KeeperState& k) {
  const D3DXVECTOR4 at = GetCObject(INDEX_KEEPER)->position;
  const float lateral = std::fabs(k.take_point.x - at.x);
  const KeeperTake t = keeper_take_for(lateral, k.take_point.y);
  k.take_mirror = k.take_point.x < at.x ? static_cast<int32_t>(ANIM_MIRROR) : 0;
  k.catch_frame = t.catch_frame;
  k.take = t.flag;
  keeper_take = t.take;
  if (t.stumping_capture >= 0) {
    k.follow_up_state = KEEPER_STUMPING_READY;
    k.edge_capture = t.stumping_capture;
    k.follow_up_frames = t.stumping_frame;
  } else {
    k.follow_up_state = KEEPER_STUMPING_NONE;
  }
  keeper_follow_on_base = 0;
  if (t.take == keeper_row(KM_CATCH_DIVE_HIGH_MEDIUM) || t.take == keeper_row(KM_CATCH_DIVE_LOW_MEDIUM))
    keeper_follow_on_index = FM_GET_UP_OFF_FLOOR;
  else if (t.take == keeper_row(KM_CATCH_DIVE_LOW_LONG) || t.take == keeper_row(KM_CATCH_DIVE_LOW_CLOSE))
    keeper_follow_on_index = FM_GET_UP_OFF_FLOOR2;
  else if (t.take == keeper_row(KM_CATCH_STRAIGHT_LOW))
    keeper_follow_on_index = KM_LOB_BALL_BACK_LOW;
  else
    keeper_follow_on_index = KM_KEEPER_POISED_INTO_STAND;
  k.iMode = KEEP_MODE_GET_READY;
}

void get_ready(KeeperState& k) {
  --k.ticks_to_ball;
  if (keeper_take == KEEPER_TAKE_DIVE_MISS || keeper_take == KEEPER_TAKE_WATCH) {
    if (k.ticks_to_ball <= k.catch_frame) k.iMode = KEEP_MODE_WAIT;
    return;
  }
  if (k.ticks_to_ball > k.catch_frame + 9) return;
  const uint32_t mirror = static_cast<uint32_t>(k.take_mirror);
  // Started afresh rather than queued behind the squat, so that its timing
  // does not hang on whatever he was playing before.
  start_motion(INDEX_KEEPER, KM_SQUAT_INTO_READY, mirror | ANIM_HOLD);
  k.iMode = KEEP_MODE_WAIT;
  --k.ticks_to_ball;
  if (k.catch_frame == 7) k.ticks_to_ball -= 5;
}

void wait_for_take(GameObject* game, KeeperState& k) {
  --k.ticks_to_ball;
  const int take_motion = kKeeperBank + keeper_take;
  const int follow = keeper_follow_on_base + keeper_follow_on_index;
  const uint32_t mirror = static_cast<uint32_t>(k.take_mirror);
  if (keeper_take == KEEPER_TAKE_DIVE_MISS || keeper_take == KEEPER_TAKE_WATCH) {
    // Out of his reach: no ready crouch to wait in, he goes at once.
    start_motion(INDEX_KEEPER, take_motion, mirror | ANIM_PLAY);
    queue_motion(INDEX_KEEPER, take_motion, follow, mirror | ANIM_PLAY);
    queue_motion(INDEX_KEEPER, follow, FM_CLAPPING, mirror | ANIM_LOOP);
    k.iMode = KEEP_MODE_DONE;
    return;
  }
  if (k.ticks_to_ball > k.catch_frame) return;
  if (controller(INDEX_KEEPER) == nullptr)
    start_motion(INDEX_KEEPER, KM_SQUAT_INTO_READY, mirror | ANIM_PLAY);
  queue_motion(INDEX_KEEPER, KM_SQUAT_INTO_READY, take_motion, mirror | ANIM_PLAY);
  s_take_motion = take_motion;
  s_corrected_frame = 0;
  // The ready crouch held its last frame: it plays on into the take now.
  cobject_stop_item(INDEX_KEEPER);
  D3DXVECTOR4 h;
  if (!predictPos(INDEX_KEEPER, take_motion, k.catch_frame, &h, hand_point(mirror))) h = k.take_point;
  BallState copy;
  ball_copy(&copy, &game->ball);
  D3DXVECTOR4 unused;
  const float ticks = ball_predict_at_time(&unused, &copy, h.z) * 50.0f;
  const int frames = FramesUntilMotionFrame(INDEX_KEEPER, take_motion, k.catch_frame);
  keeper_time_scale = frames > 0 && ticks > 0.5f ? static_cast<float>(frames) / ticks : 1.0f;
  keeper_time_scale = std::fmin(std::fmax(keeper_time_scale, 0.25f), 4.0f);
  // The rest of the crouch plays at the same pace, so the count above holds.
  if (ac* const c = controller(INDEX_KEEPER)) ac_set_speed(c, keeper_time_scale);
  const float frames_to_catch = static_cast<float>(k.catch_frame > 0 ? k.catch_frame : 1);
  k.hand_correction = (k.take_point - h) * (1.0f / frames_to_catch);
  k.hand_correction.w = 0.0f;
  queue_motion(INDEX_KEEPER, take_motion, follow, mirror | ANIM_PLAY);
  queue_motion(INDEX_KEEPER, follow, FM_CLAPPING, mirror | ANIM_LOOP);
  k.iMode = KEEP_MODE_DONE;
  k.take_started = 1;
}

void take_runs(GameObject* game, KeeperState& k) {
  ac* const c = controller(INDEX_KEEPER);
  if (k.take_started && k.take == 1) {
    follow_hand_correction(INDEX_KEEPER, k, k.catch_frame);
  } else if (c != nullptr) {
    ac_set_sampling(c, SAMPLE_NEAREST);
  }
  if (!playing_take(c)) return;
  if (c->frame > c->current->last_frame) cobject_set_frame(INDEX_KEEPER, c->current->last_frame);
  ac_set_sampling(c, SAMPLE_INTERPOLATE);
  ac_set_speed(c, keeper_time_scale);
  if (k.take != 1) return; // a dive or a watching take steers nothing and takes nothing
  BallState& ball = game->ball;
  if ((ball.state & 0xF) == BALL_HELD) return;
  D3DXVECTOR4 p;
  ball_predict_position(&p, &ball, BALL_TICK_DT);
  p = p * 100.0f;
  const float hand_z = hand_of(INDEX_KEEPER, static_cast<uint32_t>(k.take_mirror)).z;
  const float now_z = ball.pos.z * 100.0f;
  // Only a ball already past the stumps is taken: one taken in front of them
  // would be held short of the crease, and the delivery never seen to pass the striker.
  const bool at_hands = now_z > 117.0f && p.z > 117.0f && hand_z < p.z;
  const bool past = now_z > 117.0f && (c->frame >= k.catch_frame || hand_z < now_z);
  if (!at_hands && !past) return;
  GiveBallToPlayerHand(INDEX_KEEPER);
  ball_stop(&ball);
  k.iMode = KEEP_MODE_READY;
  ac_set_sampling(c, SAMPLE_NEAREST);
  raise_tick_event(game, TICK_KEEPER_TAKE);
}

void played(GameObject* game, KeeperState& k) {
  if (k.edge_taker != INDEX_KEEPER) {
    if (ac* const c = controller(INDEX_KEEPER)) {
      ac_set_sampling(c, SAMPLE_INTERPOLATE);
      ac_set_speed(c, 1.0f);
    }
    if (!spinner(game)) SendKeeperToStumps();
  }
  k.iMode = KEEP_MODE_READY;
}

void stumping(GameObject* game, KeeperState& k) {
  follow_hand_correction(INDEX_KEEPER, k, k.follow_up_frames);
  const int motion = kKeeperBank + k.edge_capture;
  const ac* const c = controller(INDEX_KEEPER);
  if (!playing_take(c)) {
    // A stumping that can no longer reach its frame ends without breaking the wicket.
    if (!checkFrame(INDEX_KEEPER, motion, FRAME_ANY)) k.iMode = KEEP_MODE_READY;
    return;
  }
  // At the frame before the stumping frame, or past it when a tick stepped over it.
  if (c->frame < k.follow_up_frames - 1) return;
  BallState& ball = game->ball;
  const D3DXVECTOR4 stumps(0.0f, 0.0f, 1.1699995f, 1.0f);
  ball.stumps_hit = ball_stumps_test(&ball, &stumps, ball.stumps_box, 117.0f);
  k.iMode = KEEP_MODE_READY;
}

void maybe_start_stumping(GameObject* game, KeeperState& k) {
  // The ball is dead in his gloves with the batsman in his ground: there is
  // nobody to stump, so the prepared stumping is called off.
  if (k.follow_up_state == KEEPER_STUMPING_READY && delivery_phase == DELIVERY_PHASE_SETTLED &&
      batting.advance != 1 && (game->ball.state & 0xF) == BALL_HELD &&
      game->in_play.ball_holder == INDEX_KEEPER)
    k.follow_up_state = 0;
  if (batting.advance != 1 || k.take != 1 || k.follow_up_state != KEEPER_STUMPING_READY || !spinner(game))
    return;
  if ((game->ball.state & 0xF) != BALL_HELD || game->in_play.ball_holder != INDEX_KEEPER) return;
  const int motion = kKeeperBank + k.edge_capture;
  if (loaded(motion) == nullptr || k.follow_up_frames < 1) return;
  game->fielding.ticks_since_hit = 0;
  const uint32_t mirror = static_cast<uint32_t>(k.take_mirror);
  start_motion(INDEX_KEEPER, motion, mirror | ANIM_PLAY);
  s_take_motion = motion;
  // The appeal holds its last frame, so the stumping is not played again
  // (and taken for a new one) before he is next placed.
  queue_motion(INDEX_KEEPER, motion, KM_APPEAL_SPINNER, mirror | ANIM_HOLD);
  s_corrected_frame = 0;
  D3DXVECTOR4 h;
  if (!predictPos(INDEX_KEEPER, motion, k.follow_up_frames, &h, hand_point(mirror)))
    h = hand_of(INDEX_KEEPER, mirror);
  const D3DXVECTOR4 stumps(0.0f, 0.0f, 117.0f, 1.0f);
  k.hand_correction = (stumps - h) * (1.0f / static_cast<float>(k.follow_up_frames));
  k.hand_correction.w = 0.0f;
  if (ac* const c = controller(INDEX_KEEPER)) {
    ac_set_sampling(c, SAMPLE_INTERPOLATE);
    ac_set_speed(c, 1.0f);
  }
  batting.advance = -99;
  k.iMode = KEEP_MODE_STUMPING;
}

} // namespace

KeeperTake keeper_take_for(const float lateral, const float height) {
  if (lateral < 2.2f && height < 21.0f) {
    if (height < 5.0f) return {keeper_row(KM_CATCH_STRAIGHT_LOW), 11, 1, keeper_row(KM_STUMPING_LOW), 10};
    if (height < 9.0f) return {keeper_row(KM_CATCH_STRAIGHT_KNEE), 7, 1, keeper_row(KM_STUMPING_LOW), 10};
    if (height < 13.0f) return {keeper_row(KM_CATCH_STRAIGHT_CHEST), 10, 1, keeper_row(KM_STUMPING_WAIST), 3};
    if (height < 17.0f) return {keeper_row(KM_CATCH_STRAIGHT_FACE1), 13, 1, keeper_row(KM_STUMPING_CHEST), 5};
    return {keeper_row(KM_CATCH_STRAIGHT_ABOVE_HEAD), 13, 1, -1, 0};
  }
  if (lateral < 7.5f && height > 17.0f) {
    if (height < 21.0f) return {keeper_row(KM_CATCH_STRAIGHT_ABOVE_HEAD), 13, 1, -1, 0};
    if (height < 25.0f) return {keeper_row(KM_CATCH_STRAIGHT_JUMP_ONE_HAND), 10, 1, -1, 0};
    return {keeper_row(KM_CATCH_STRAIGHT_JUMP_ONE_HAND), 10, 0, -1, 0};
  }
  if (lateral < 12.5f) {
    if (height < 5.0f) return {keeper_row(KM_CATCH_SIDE_LOW_SPINNER), 11, 1, keeper_row(KM_STUMPING_LOW), 10};
    if (height < 9.0f) return {keeper_row(KM_CATCH_SIDE_KNEE), 11, 1, keeper_row(KM_STUMPING_WAIST), 3};
    if (height < 16.0f) return {keeper_row(KM_CATCH_SIDE_WAIST), 14, 1, keeper_row(KM_STUMPING_WAIST), 3};
    if (height < 20.0f) return {keeper_row(KM_CATCH_SIDE_ABOVE_HEAD), 14, 1, -1, 0};
    if (height < 24.0f) return {keeper_row(KM_CATCH_SIDE_HIGH), 14, 1, -1, 0};
    return {keeper_row(KM_CATCH_SIDE_HIGH), 11, 0, -1, 0};
  }
  if (lateral < 17.0f) {
    if (height < 7.5f) return {keeper_row(KM_CATCH_DIVE_LOW_MEDIUM), 14, 1, -1, 0};
    if (height < 13.0f) return {keeper_row(KM_CATCH_MOVE_TO_SIDE_NORMAL), 12, 1, -1, 0};
    if (height < 18.0f) return {keeper_row(KM_CATCH_DIVE_HIGH_MEDIUM), 17, 1, -1, 0};
    return {KEEPER_TAKE_WATCH, 25, 0, -1, 0};
  }
  if (lateral < 23.0f) return {keeper_row(KM_CATCH_DIVE_LOW_LONG), 11, height < 5.0f ? 1 : 0, -1, 0};
  if (lateral < 25.0f) return {KEEPER_TAKE_DIVE_MISS, 22, 0, -1, 0};
  return {KEEPER_TAKE_WATCH, 22, 0, -1, 0};
}

KeeperTake keeper_edge_take_for(const float lateral, const float height) {
  if (lateral < 2.2f) {
    if (height < 5.0f) return {keeper_row(KM_CATCH_STRAIGHT_LOW), 11, 1, -1, 0};
    if (height < 9.0f) return {keeper_row(KM_CATCH_STRAIGHT_KNEE), 7, 1, -1, 0};
    if (height < 13.0f) return {keeper_row(KM_CATCH_STRAIGHT_CHEST), 10, 1, -1, 0};
    if (height < 17.0f) return {keeper_row(KM_CATCH_STRAIGHT_FACE1), 13, 1, -1, 0};
    if (height < 21.0f) return {keeper_row(KM_CATCH_STRAIGHT_ABOVE_HEAD), 13, 1, -1, 0};
    return {keeper_row(KM_CATCH_STRAIGHT_JUMP_ONE_HAND), 10, height < 24.0f ? 1 : 0, -1, 0};
  }
  if (lateral < 12.5f) {
    if (height < 5.0f) return {keeper_row(KM_CATCH_SIDE_LOW_SPINNER), 11, 1, -1, 0};
    if (height < 9.0f) return {keeper_row(KM_CATCH_SIDE_KNEE), 11, 1, -1, 0};
    if (height < 16.0f) return {keeper_row(KM_CATCH_SIDE_WAIST), 13, 1, -1, 0};
    if (height < 20.0f) return {keeper_row(KM_CATCH_SIDE_ABOVE_HEAD), 11, 1, -1, 0};
    return {keeper_row(KM_CATCH_SIDE_HIGH), 11, height < 24.0f ? 1 : 0, -1, 0};
  }
  if (lateral < 17.0f) {
    if (height < 7.5f) return {keeper_row(KM_CATCH_DIVE_LOW_MEDIUM), 14, 1, -1, 0};
    if (height < 13.0f) return {keeper_row(KM_CATCH_MOVE_TO_SIDE_NORMAL), 12, 1, -1, 0};
    if (height < 18.0f) return {keeper_row(KM_CATCH_DIVE_HIGH_MEDIUM), 17, 1, -1, 0};
    return {KEEPER_TAKE_WATCH, 25, 0, -1, 0};
  }
  if (lateral < 23.0f) return {keeper_row(KM_CATCH_DIVE_LOW_LONG), 11, height < 5.0f ? 1 : 0, -1, 0};
  if (lateral < 25.0f) return {KEEPER_TAKE_DIVE_MISS, 22, 0, -1, 0};
  return {KEEPER_TAKE_WATCH, 22, 0, -1, 0};
}

void keeper_edge_follow_on(const int take, const int flag, int32_t* const base, int32_t* const index) {
  *base = 0;
  if (take == keeper_row(KM_CATCH_DIVE_HIGH_MEDIUM) || take == keeper_row(KM_CATCH_DIVE_LOW_MEDIUM)) {
    *index = flag ? FM_CELEBRATE_OFF_FLOOR_3 : FM_GET_UP_OFF_FLOOR;
  } else if (take == keeper_row(KM_CATCH_DIVE_LOW_LONG) || take == keeper_row(KM_CATCH_DIVE_LOW_CLOSE)) {
    *index = flag ? FM_CELEBRATE_OFF_FLOOR_DIFFERENT_START : FM_GET_UP_OFF_FLOOR2;
  } else if (!flag) {
    // No catch to follow: up out of the take into the stand.
    *base = kKeeperBank;
    *index = keeper_row(KM_KEEPER_POISED_INTO_STAND);
  } else if (take == keeper_row(KM_CATCH_STRAIGHT_LOW)) {
    *index = FM_CELEBRATE_LOW;
  } else {
    const float r = vu0_random() - 1.0f;
    *index = r < 0.333f ? FM_CELEBRATE_WAIST_2 : r < 0.666f ? FM_CELEBRATE_WAIST_4 : FM_CELEBRATE_WAIST_EXTRA;
  }
}

int keeper_choose_take(KeeperState* const keeper, const D3DXVECTOR4* const point,
                       const D3DXVECTOR4* const object_position) {
  const D3DXVECTOR4 d = *point - *object_position;
  const bool left_handed = batsman_is_left_handed(&theGAME()->batsmen[0]) != 0;
  int side;
  if (d.x >= 0.0f) {
    keeper->edge_mirror = 0;
    side = left_handed ? 1 : -1;
  } else {
    keeper->edge_mirror = static_cast<int32_t>(ANIM_MIRROR);
    side = left_handed ? -1 : 1;
  }
  const float lateral = std::sqrt(d.x * d.x + d.z * d.z);
  const KeeperTake t = keeper_edge_take_for(lateral, point->y);
  keeper->edge_capture = t.take;
  keeper->follow_up_frames = t.catch_frame;
  keeper->follow_up_state = t.flag;
  return side;
}

int KeeperPathPlaneIntersect(D3DXVECTOR4* const out, const D3DXVECTOR4* const p0, const D3DXVECTOR4* const p1,
                             const D3DXVECTOR4* const normal, const float distance) {
  const D3DXVECTOR4 step = *p0 - *p1;
  const float denominator = normal->x * step.x + normal->y * step.y + normal->z * step.z;
  if (denominator == 0.0f) return 0; // moving along the plane never crosses it
  const float t = (normal->x * p0->x + normal->y * p0->y + normal->z * p0->z - distance) / denominator;
  if (t > 1.1f || t < 0.0f) return 0;
  *out = *p0 - step * t;
  out->w = 1.0f;
  return 1;
}

int keeper_reacting_class(const int edge_target, const int side) {
  switch (edge_target) {
  case 4:
    return side == 1 ? 6 : -1;
  case 3:
    return side == 1 ? 5 : 7;
  case 2:
    return side == 1 ? 4 : 6;
  case 1:
    return side == 1 ? 3 : 5;
  case 0:
    return side == -1 ? 4 : -1;
  default:
    return -1;
  }
}

int KeeperTakeUnderWay(const GameObject* game) {
  const KeeperState& k = game->keeper;
  if (k.take != 1 || (game->ball.state & 0xF) == BALL_HELD) return 0;
  // Getting ready or waiting for it: his take with the gloves is still to start.
  if (k.iMode == KEEP_MODE_GET_READY || k.iMode == KEEP_MODE_WAIT) return 1;
  if (k.iMode != KEEP_MODE_DONE || k.take_started != 1 || s_take_motion < 0) return 0;
  // The take plays, or plays next once the crouch (and its blend) ends.
  const ac* const c = controller(INDEX_KEEPER);
  const CMotion* const take = cmotion_raw(s_take_motion);
  for (const AnimItem* item = c != nullptr ? c->current : nullptr; item != nullptr; item = item->next)
    if (item->motion == take) return 1;
  return 0;
}

void KeeperQueueTakeMotion(GameObject*, const int object, const uint32_t flags) {
  GetFieldingControl()->reacting_fielder = object;
  start_motion(object, KM_CATCH_SIDE_KNEE, flags | ANIM_PLAY);
  queue_motion(object, KM_CATCH_SIDE_KNEE, FM_CLAPPING, flags | ANIM_LOOP);
}

void LoadKeeperCaptures(GameObject*) {
  for (int i = 0; i < KEEPER_CAPTURE_COUNT; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, "captures\\keeper\\%s", keeper_capture_table[i].name);
    motion_load(GetCMotion(KEEPER_CAPTURE_BASE + i), MOTION_SKELETAL, name);
  }
}

void ResetKeeper(GameObject* game, KeeperState* keeper, FieldPlacement* placement) {
  KeeperState& k = *keeper;
  k.iMode = k.take_mirror = k.ticks_to_ball = k.catch_frame = k.take = 0;
  k.edge_target = -1;
  k.edge_take_prepared = k.follow_up_frames = k.follow_up_state = k.edge_capture = 0;
  k.edge_taker = k.edge_mirror = k.edge_pitches_first = 0;
  k.take_started = 0;
  k.card = placement != nullptr ? placement->card : nullptr;
  if (loaded(KM_CATCH_STRAIGHT_LOW) == nullptr) LoadKeeperCaptures(game);
  keeper_take = keeper_follow_on_index = keeper_follow_on_base = 0;
  keeper_time_scale = 1.0f;
  s_take_motion = -1;
  s_corrected_frame = 0;
  // Without a placement from the fielding side he still stands behind the
  // stumps in his squat, so that his takes have somewhere to start from.
  if (placement != nullptr && placement->position.z == 0.0f && placement->position.x == 0.0f) {
    if (CObject* const record = cobject_raw(INDEX_KEEPER)) {
      const D3DXVECTOR4 at = default_stand(game);
      cobject_stand_player_at(record, at.x, at.y, at.z);
      start_motion_facing(INDEX_KEEPER, KM_STAND_INTO_SQUAT, ANIM_HOLD, 90.0f);
    }
  }
}

int UpdateKeeper(GameObject* game, KeeperState* keeper) {
  KeeperState& k = *keeper;
  if (k.edge_target >= 0) edge_take(game, k);
  if (k.follow_up_state == 1 && k.edge_take_prepared == 1) edge_catch(game, k);
  switch (k.iMode) {
  case KEEP_MODE_RELEASE:
    release(game, k);
    break;
  case KEEP_MODE_CHOOSE:
    choose(k);
    break;
  case KEEP_MODE_GET_READY:
    get_ready(k);
    break;
  case KEEP_MODE_WAIT:
    wait_for_take(game, k);
    break;
  case KEEP_MODE_DONE:
    take_runs(game, k);
    break;
  case KEEP_MODE_PLAYED:
    played(game, k);
    break;
  case KEEP_MODE_STUMPING:
    stumping(game, k);
    break;
  case KEEP_MODE_READY:
    maybe_start_stumping(game, k);
    break;
  default:
    break;
  }
  return 1;
}
