// The lead-in between balls: the stage schedule, the camera of each stage,
// the players' motions and the bowler's toss of the ball.
#include "engine/internal/match_intro.h"

#include "app/game_object.h"
#include "app/input.h"
#include "engine/camera_director.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "match/replay_state.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/sim.h"
#include "sim/sim_codes.h"

#include <cmath>
#include <iterator>

MatchIntroState match_intro = {0, 1, 0, -1, nullptr, nullptr, -1, 0, {}, {}};

namespace {

// The single fixed view behind CAMERA_INTRO, used for the opening stage of pace bowlers and the
// first stage of spinners.
const CameraPreset INTRO_VIEW[] = {
    {{600.712f, 4.35f, 300.101f, 1}, {-36.271f, 64.8f, 18.682f, 1}, 2292.0f, -1, -1, CAMERA_PRESET_FIXED},
};

// stage_step matches these values as literal cases and uses only entries 1 and 4 for the spinners'
// jumps, so the table and the switch must change together.
constexpr int kStageTicks[] = {0, 25, 50, 125, 200}; // stage starts 1..5
// At this counter stage becomes 6, which no set-up handles; the ball is then kept out of sight
// until INTRO_TICKS ends the sequence.
constexpr int kLastStageTick = 325;
// Frame of the walk-and-catch motion at which the bowler's right hand receives the first toss that
// prepare_toss aims.
constexpr int kTossCatchFrame = 21;
constexpr uint32_t kFlags = ANIM_PLAY;
constexpr float kRadToDeg = 57.295784f;

// One hand-to-hand toss: release and catch frames of the walk-and-catch motion, the catching hand
// before mirroring, and whether the throw has no vertical speed.
struct Toss {
  int release, catch_frame;
  bool left_hand, level;
};
// In frame order, after the first catch at kTossCatchFrame: 53 to 67 into the left hand, then 86
// to 89 and 96 to 106 into the right.
constexpr Toss kTosses[] = {{53, 67, true, false}, {86, 89, false, true}, {96, 106, false, false}};

bool spin_bowler(const GameObject* const game) {
  return game->bowler.kind == BOWL_LEG_SPIN || game->bowler.kind == BOWL_OFF_SPIN;
}

// An object without a record reads as the origin.
D3DXVECTOR4 position_of(const int object) {
  const CObject* const record = cobject_raw(object);
  return record != nullptr ? record->position : D3DXVECTOR4(0, 0, 0, 1);
}

// Returns the sequence to its first tick, so the next UpdateMatchIntro starts again at
// stage_step's case 0.
void end_sequence() {
  match_intro.stage = 1;
  match_intro.counter = 0;
  match_intro.ball_kind = 0;
  match_intro.catcher = -1;
}

// Contact frame 1 or more gives 2, exactly 0 gives 1, a negative one with the ball having hit the
// striker gives 3; otherwise ball_kind stays 0 and UpdateMatchIntro tries again next tick. Only
// kind 1 changes the views.
void choose_ball_kind(const GameObject* const game) {
  const BatsmanState& striker = game->batsmen[0];
  if (striker.contact_frame >= 1)
    match_intro.ball_kind = 2;
  else if (striker.contact_frame == 0)
    match_intro.ball_kind = 1;
  else if (striker.hit_by_ball > 0)
    match_intro.ball_kind = 3;
}

// The batsmen take their ends; the bowler stands, walks back or waits at his mark.
void set_up_batsmen_and_bowler(GameObject* const game, const int stage) {
  const uint32_t striker_flags = kFlags | game->batsmen[0].mirror;
  const uint32_t other_flags = kFlags | game->batsmen[1].mirror;
  const uint32_t bowler_flags = kFlags | game->bowler.mirror;
  const D3DXVECTOR4 other = position_of(INDEX_BATSMAN_2);
  // The non-striker goes to z = 103 if he stands at positive z, else to -103, and the striker
  // takes the opposite end.
  const float other_end = other.z > 0.0f ? 103.0f : -103.0f;
  int idle = BM_LEAN_ON_BAT_LOOP;
  // Stages 3 and 5 keep the lean-on-bat loop; stage 4 adds the three stretches to the choices.
  if (stage <= 2)
    idle = random_pick(3, BM_STRAIGHTEN_GLOVES, BM_LEAN_ON_BAT_LOOP, BM_WAITING_FIDGET);
  else if (stage == 4)
    idle = random_pick(5, BM_STRETCHING1, BM_STRETCHING2, BM_STRETCHING3, BM_STRAIGHTEN_GLOVES,
                       BM_LEAN_ON_BAT_LOOP);
  const D3DXVECTOR4 other_at(other.x, other.y, other_end, 1.0f);
  scene_start_motion(INDEX_BATSMAN_2, &other_at, -90.0f, idle, other_flags);

  int striker_idle = BM_WAITING_FIDGET;
  // Stages 3 and 4 give the striker the fidget; otherwise his idle comes from the three standing
  // idles minus the non-striker's choice.
  if (stage != 3 && stage != 4) {
    // One of the two standing idles the non-striker did not take.
    int choices[3];
    int n = 0;
    for (const int c : {BM_LEAN_ON_BAT_LOOP, BM_STRAIGHTEN_GLOVES, BM_WAITING_FIDGET})
      if (c != idle) choices[n++] = c;
    striker_idle =
        n == 3 ? random_pick(3, choices[0], choices[1], choices[2]) : random_pick(2, choices[0], choices[1]);
  }
  const D3DXVECTOR4 striker = position_of(INDEX_BATSMAN_1);
  const D3DXVECTOR4 striker_at(striker.x, striker.y, -other_end, 1.0f);
  scene_start_motion(INDEX_BATSMAN_1, &striker_at, 90.0f, striker_idle, striker_flags);

  const bool spin = spin_bowler(game);
  if (stage == 1) {
    const float yaw = std::trunc(-object_heading(INDEX_BOWLER) * kRadToDeg);
    scene_start_motion(INDEX_BOWLER, nullptr, yaw, FM_STANDING_HANDS_ON_HIPS, bowler_flags);
  } else if (stage == 2) {
    // In stage 2 the striker is started again in place with a fresh random idle, replacing the one
    // chosen just above.
    scene_start_motion(INDEX_BATSMAN_1, nullptr, 90.0f,
                       random_pick(3, BM_STRAIGHTEN_GLOVES, BM_LEAN_ON_BAT_LOOP, BM_WAITING_FIDGET),
                       striker_flags);
    // Aside from the middle before he walks back.
    D3DXVECTOR4 at = position_of(INDEX_BOWLER);
    // An x between -15 and 15 is pushed out to the nearer edge: 3 becomes 15, -0.05 becomes 15
    // because the split is at -0.1, and -7 becomes -15.
    if (at.x > -0.1f && at.x < 15.0f)
      at.x = 15.0f;
    else if (at.x > -15.0f && at.x <= -0.1f)
      at.x = -15.0f;
    if (spin)
      scene_start_motion(INDEX_BOWLER, &at, -90.0f, FM_STANDING_HANDS_ON_HIPS, bowler_flags);
    else
      scene_start_motion(INDEX_BOWLER, &at, at.x > 0.0f ? 100.0f : 80.0f, BOWLER_MOTION_WALK_LOOP,
                         bowler_flags);
    const MBCFG* const walk =
        mbcfg_find(game->engine.mbcfg, BOWLER_MOTION_WALK_LOOP, BOWLER_MOTION_WALK_LOOP);
    // Six more walk loops are queued whatever the bowling kind, so a spinner also walks once his
    // standing motion ends.
    for (int i = 0; i < 6; ++i) scene_queue_motion(INDEX_BOWLER, BOWLER_MOTION_WALK_LOOP, bowler_flags, walk);
  } else if (stage == 5) {
    const int kind = game->bowler.kind;
    // Pace bowlers go to z = -233, swing bowlers to -208 and spinners to (22, -103); bowling arm 1
    // mirrors x across the middle.
    D3DXVECTOR4 mark(27.0f, 0.0f, -233.0f, 1.0f);
    if (kind == BOWL_LEG_SPIN || kind == BOWL_OFF_SPIN)
      mark = D3DXVECTOR4(22.0f, 0.0f, -103.0f, 1.0f);
    else if (kind == BOWL_SWING)
      mark = D3DXVECTOR4(27.0f, 0.0f, -208.0f, 1.0f);
    if (game->bowler.arm == 1) mark.x = -mark.x;
    scene_start_motion(INDEX_BOWLER, &mark, 90.0f, BOWLER_MOTION_SPINNER_WALK_AND_CATCH,
                       ANIM_HOLD | game->bowler.mirror);
  }
}

// Fielders, keeper and umpires stand about at their places.
void set_up_field(GameObject* const game, const int stage) {
  // Walks every index from the first fielder to the keeper inclusive; indices without a placement
  // are skipped.
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    const FieldPlacement* const placement = GetFieldPlacement(object);
    if (placement == nullptr) continue;
    // Placements of class 3 and above get the close-fielder choices, which add the stretches at
    // the early stages and squatting later.
    const bool close = placement->position_class >= 3;
    int motion;
    if (object == INDEX_KEEPER)
      motion = random_pick(5, FM_CLAPPING, FM_CLAPPING_ABOVE_HEAD, FM_IDLE_STAND, FM_SQUATTING_WAITING,
                           FM_STRETCHING4);
    else if (stage <= 2)
      motion = close ? random_pick(7, FM_CLAPPING, FM_CLAPPING_ABOVE_HEAD, FM_STANDING_HANDS_ON_HIPS,
                                   FM_STRETCHING1, FM_STRETCHING2, FM_STRETCHING3, FM_STRETCHING4)
                     : random_pick(4, FM_CLAPPING, FM_CLAPPING_ABOVE_HEAD, FM_IDLE_STAND,
                                   FM_STANDING_HANDS_ON_HIPS);
    else
      motion = close ? random_pick(11, FM_CLAPPING, FM_CLAPPING_ABOVE_HEAD, FM_IDLE_STAND,
                                   FM_STANDING_HANDS_ON_HIPS, FM_STRETCHING1, FM_STRETCHING2, FM_STRETCHING3,
                                   FM_STRETCHING4, FM_SQUATTING_WAITING, FM_STANDING_STROKE_HEAD,
                                   FM_STANDING_WANDER_STROKE_HEAD)
                     : random_pick(12, FM_CLAPPING, FM_CLAPPING_ABOVE_HEAD, FM_IDLE_STAND,
                                   FM_STANDING_HANDS_ON_HIPS, FM_STRETCHING1, FM_STRETCHING2, FM_STRETCHING3,
                                   FM_STRETCHING4, FM_SQUATTING_WAITING, FM_STANDING_STROKE_HEAD,
                                   FM_STANDING_WANDER_STROKE_HEAD, FM_PRACTICE_BOWL);
    StartPlayerMotionAt(object, &placement->stand_point, placement->heading * kRadToDeg, motion, ANIM_LOOP);
  }
  const D3DXVECTOR4 umpire_at(0.0f, 0.0f, -142.0f, 1.0f);
  // Umpire 1 tosses a pebble in stages 2 and 5, with the idle loop queued to follow; umpire 2
  // always stands at square leg facing 0 degrees.
  StartPlayerMotionAt(INDEX_UMPIRE_1, &umpire_at, -90.0f,
                      stage == 2 || stage == 5 ? UM_TOSS_PEBBLE : UM_IDLE_STAND_LOOP_TEST, kFlags);
  QueuePlayerMotion(INDEX_UMPIRE_1, UM_IDLE_STAND_LOOP_TEST, ANIM_LOOP);
  const D3DXVECTOR4 square_leg(-200.0f, 0.0f, 103.0f, 1.0f);
  StartPlayerMotionAt(INDEX_UMPIRE_2, &square_leg, 0.0f, UM_IDLE_STAND_LOOP_TEST, ANIM_LOOP);
  const int chosen = game->fielding.chosen_object;
  // In stage 2 the chosen fielder, if any and not the bowler, walks for one loop plus three
  // queued.
  if (stage == 2 && chosen > 0 && chosen != INDEX_BOWLER) {
    StartPlayerMotionAt(chosen, nullptr, 0.0f, BOWLER_MOTION_WALK_LOOP, kFlags);
    for (int i = 0; i < 3; ++i) QueuePlayerMotion(chosen, BOWLER_MOTION_WALK_LOOP, kFlags);
  }
}

// The camera of stage start s; the general view never repeats its variant.
void choose_view(GameObject* const game, const int s) {
  // s is the stage minus one, 0..4; the stage-3 table (s == 2) is remembered so s == 3 can avoid
  // the general view twice running.
  const bool spin = spin_bowler(game);
  const int pick = random_int_range(0, 1);
  const CameraPresetTable* const table =
      match_intro_view(s, spin, match_intro.ball_kind, match_intro.stage3_view, pick);
  if (s == 2) match_intro.stage3_view = table;
  // The radar fade event is raised at s == 0 even when no table is chosen.
  if (s == 0) raise_tick_event(game, {.kind = TICK_RUN_RADAR_FADES, .fade_step = -10});
  if (table == nullptr) return;
  if (table == &CAMERA_GENERAL) {
    // Draws again until the variant differs from the last general one used.
    int variant = random_int_range(0, CAMERA_GENERAL.count - 1);
    while (variant == match_intro.last_general) variant = random_int_range(0, CAMERA_GENERAL.count - 1);
    match_intro.last_general = variant;
    SetCamera(variant, table);
  } else if (table == &CAMERA_BOWLER) {
    // The bowler table uses entry 2 at s == 1, otherwise entry 1 or 3 by the parity of
    // random_permille.
    SetCamera(s == 1 ? 2 : (random_permille() % 2 == 0 ? 1 : 3), table);
  } else {
    SetCamera(-1, table);
  }
  // At s == 4 the bowler card shows only when the current bowler differs from the last one shown.
  if (s == 4 && current_bowler != nullptr && current_bowler != match_intro.last_bowler) {
    match_intro.last_bowler = current_bowler;
    raise_tick_event(game, {.kind = TICK_BOWLER_CARD, .frames = 100});
  }
}

void prepare_toss(GameObject* const game) {
  match_intro.catcher = -1;
  D3DXVECTOR4 hand;
  if (!predictPos(INDEX_BOWLER, BOWLER_MOTION_SPINNER_WALK_AND_CATCH, kTossCatchFrame, &hand,
                  POINT_RIGHT_HAND))
    return;
  // Hand positions are scaled by 0.01, as update_players also does, and the throw starts half a
  // unit short in z.
  const D3DXVECTOR4 catch_point(hand.x * 0.01f, hand.y * 0.01f, hand.z * 0.01f, 1.0f);
  const D3DXVECTOR4 start(catch_point.x, catch_point.y, catch_point.z - 0.5f, 1.0f);
  D3DXVECTOR4 velocity;
  // Faster and faster until the hand is in reach; a throw that never gets
  // there is not made (the ball then waits in the bowler's hand).
  bool found = false;
  // Tries speeds 1.2, 1.4 and so on below 20 until solve_throw_velocity returns 0.
  for (float speed = 1.2f; speed < 20.0f && !found; speed += 0.2f)
    found = solve_throw_velocity(&catch_point, &start, speed, &velocity) == 0;
  if (!found) return;
  const int flight = static_cast<int>(ThrowFrames(&start, &catch_point, &velocity));
  // The release is timed back from the catch frame: a flight of 6 frames gives release at frame
  // 15. catcher is set only here, so without a solution update_players tosses nothing.
  match_intro.release_frame = kTossCatchFrame - flight;
  match_intro.catcher = INDEX_BOWLER;
  match_intro.toss_start[0] = start.x, match_intro.toss_start[1] = start.y,
  match_intro.toss_start[2] = start.z;
  match_intro.toss_velocity[0] = velocity.x, match_intro.toss_velocity[1] = velocity.y;
  match_intro.toss_velocity[2] = velocity.z;
  (void)game;
}

// stage is stored before the set-ups, and the camera is chosen with stage - 1; only stage 5
// prepares a toss, every other stage clears catcher.
void start_stage(GameObject* const game, const int stage) {
  match_intro.stage = stage;
  set_up_batsmen_and_bowler(game, stage);
  set_up_field(game, stage);
  choose_view(game, stage - 1);
  if (stage == 5)
    prepare_toss(game);
  else
    match_intro.catcher = -1;
}

// Spinners skip stage 1 by jumping the counter to 25 and starting stage 2, and skip stage 4 by
// jumping to 200 and starting stage 5; UpdateMatchIntro then increments the counter, so the case
// jumped to does not run again.
void stage_step(GameObject* const game) {
  const bool spin = spin_bowler(game);
  switch (match_intro.counter) {
  case 0:
    if (spin) {
      match_intro.counter = kStageTicks[1];
      start_stage(game, 2);
    } else {
      start_stage(game, 1);
    }
    break;
  case 25:
    start_stage(game, 2);
    break;
  case 50:
    start_stage(game, 3);
    raise_tick_event(game, TICK_MILLING_COMMENTARY);
    break;
  case 125:
    if (spin) {
      match_intro.counter = kStageTicks[4];
      start_stage(game, 5);
    } else {
      start_stage(game, 4);
    }
    break;
  case 200:
    start_stage(game, 5);
    break;
  case kLastStageTick:
    match_intro.stage = 6;
    break;
  default:
    break;
  }
}

// Position keeps w = 1 and velocity gets w = 0; state 0 lets the ball fly.
void set_ball_free(GameObject* const game, const D3DXVECTOR4& position, const D3DXVECTOR4& velocity) {
  game->ball.pos = D3DXVECTOR4(position.x, position.y, position.z, 1.0f);
  game->ball.vel = D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f);
  game->ball.state = 0;
}

// The bowler tosses the ball from hand to hand at his mark.
void update_players(GameObject* const game) {
  // Runs only after prepare_toss found a throw for the bowler.
  if (match_intro.catcher != INDEX_BOWLER) return;
  if (object_motion_at_frame(game, INDEX_BOWLER, BOWLER_MOTION_SPINNER_WALK_AND_CATCH,
                             match_intro.release_frame)) {
    const float* const s = match_intro.toss_start;
    const float* const v = match_intro.toss_velocity;
    set_ball_free(game, D3DXVECTOR4(s[0], s[1], s[2], 1), D3DXVECTOR4(v[0], v[1], v[2], 0));
  }
  if (object_motion_at_frame(game, INDEX_BOWLER, BOWLER_MOTION_SPINNER_WALK_AND_CATCH, kTossCatchFrame))
    GiveBallToPlayerHand(INDEX_BOWLER);
  const CObject* const bowler = cobject_raw(INDEX_BOWLER);
  const bool mirrored = bowler != nullptr && bowler->ac != nullptr && bowler->ac->current != nullptr &&
                        (bowler->ac->current->flags & ANIM_MIRROR);
  for (const Toss& toss : kTosses) {
    // The catching hand swaps when the bowler's current motion is mirrored.
    const bool left = toss.left_hand != mirrored;
    if (object_motion_at_frame(game, INDEX_BOWLER, BOWLER_MOTION_SPINNER_WALK_AND_CATCH, toss.release)) {
      D3DXVECTOR4 hand;
      predictPos(INDEX_BOWLER, BOWLER_MOTION_SPINNER_WALK_AND_CATCH, toss.catch_frame, &hand,
                 left ? POINT_LEFT_HAND : POINT_RIGHT_HAND);
      const D3DXVECTOR4 target(hand.x * 0.01f, hand.y * 0.01f, hand.z * 0.01f, 1.0f);
      const D3DXVECTOR4 b = game->ball.pos;
      const int frames = toss.catch_frame - toss.release;
      const float t = static_cast<float>(frames) * 0.02f;
      const float dx = target.x - b.x, dy = target.y - b.y, dz = target.z - b.z;
      const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
      const float ground = std::sqrt(dx * dx + dz * dz);
      // Horizontal speed is the ground distance per frame times 50, spread along the full 3D
      // direction; the vertical speed is then replaced.
      const float speed = ground * 50.0f / static_cast<float>(frames);
      D3DXVECTOR4 velocity(0, 0, 0, 0);
      if (length > 0.0f)
        velocity = D3DXVECTOR4(dx / length * speed, dy / length * speed, dz / length * speed, 0);
      // For a thrown toss, vy = (dy + 2.5·t²)/t with t = frames × 0.02: the 14-frame toss gives t
      // = 0.28, so a level catch needs vy = 0.196/0.28 = 0.7.
      velocity.y = toss.level ? 0.0f : (target.y - b.y + 2.5f * t * t) / t;
      set_ball_free(game, b, velocity);
    }
    // Catches into hand 1 for the left, 0 for the right.
    if (object_motion_at_frame(game, INDEX_BOWLER, BOWLER_MOTION_SPINNER_WALK_AND_CATCH, toss.catch_frame))
      GiveBallToPlayer(INDEX_BOWLER, left ? 1 : 0);
  }
}

// Fielders nearer the camera than the striker it follows would stand in the way.
void hide_the_near(const GameObject* const game) {
  const CEngineCamera* const camera = game->engine.camera;
  // When the camera is not following the striker, the bowler and every fielder are shown again.
  if (camera_followed_object() != INDEX_BATSMAN_1 || camera == nullptr) {
    for (int object = INDEX_BOWLER; object <= INDEX_FIELDER_LAST; ++object) animate_object_on(object);
    return;
  }
  const D3DXVECTOR4 c = camera->m_vPosition;
  const auto distance = [&c](const int object) {
    const D3DXVECTOR4 p = position_of(object);
    return std::sqrt((p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z));
  };
  const float striker = distance(INDEX_BATSMAN_1);
  // Distances are in the ground plane only; objects farther than the striker are left as they
  // were.
  for (int object = INDEX_BOWLER; object <= INDEX_FIELDER_LAST; ++object)
    if (distance(object) < striker) animate_object_off(object);
}

} // namespace

const CameraPresetTable CAMERA_INTRO = {INTRO_VIEW, static_cast<int32_t>(std::size(INTRO_VIEW))};

// Pace: intro view, then bowler or general, then batsman or a random pick, then general, then
// bowler. Spinners start at s = 1 with the intro view and get no table at s = 3. ball_kind 1
// selects the alternatives.
const CameraPresetTable* match_intro_view(const int stage, const bool spin, const int ball_kind,
                                          const CameraPresetTable* const remembered, const int pick) {
  const CameraPresetTable* const either = pick == 0 ? &CAMERA_GENERAL : &CAMERA_BATSMAN;
  switch (stage) {
  case 0:
    return spin ? nullptr : &CAMERA_INTRO;
  case 1:
    if (spin) return &CAMERA_INTRO;
    return ball_kind == 1 ? &CAMERA_BOWLER : &CAMERA_GENERAL;
  case 2:
    if (spin) return &CAMERA_GENERAL;
    return ball_kind == 1 ? either : &CAMERA_BATSMAN;
  case 3:
    if (spin) return nullptr;
    if (ball_kind != 1) return &CAMERA_GENERAL;
    return remembered != &CAMERA_GENERAL ? &CAMERA_GENERAL : either;
  case 4:
    return &CAMERA_BOWLER;
  default:
    return nullptr;
  }
}

int UpdateMatchIntro(GameObject* const game) {
  // A world that never draws has nothing to lead in to.
  if (replay_headless) return 1;
  // Holding X on either pad ends the sequence at once with the same stumps reset as a normal
  // finish.
  if (pad_button_held(game->engine.pads, PAD_X, PAD_EITHER)) {
    end_sequence();
    flow_request(game->flow, FLOW_REQUEST_STUMPS_RESET);
    return 1;
  }
  if (match_intro.ball_kind == 0) choose_ball_kind(game);
  // End test before stage_step, so the last tick that runs is counter INTRO_TICKS - 1.
  if (match_intro.counter >= INTRO_TICKS) {
    end_sequence();
    flow_request(game->flow, FLOW_REQUEST_STUMPS_RESET);
    return 1;
  }
  stage_step(game);
  hide_the_near(game);
  // During stage 5 the ball is scaled down to 0.8 and both batsmen are hidden; at every other
  // stage the ball is parked below ground.
  if (match_intro.stage == 5) {
    if (CObject* const ball = cobject_raw(INDEX_BALL); ball != nullptr && ball->model != nullptr)
      ball->model->parts.scale = 0.8f;
    animate_object_off(INDEX_BATSMAN_1);
    animate_object_off(INDEX_BATSMAN_2);
  } else {
    game->ball.pos = D3DXVECTOR4(100.0f, -100.0f, 100.0f, 1.0f); // out of sight
    game->ball.state = 0;
  }
  // The camera updates after stage_step and hide_the_near, and the toss after the camera; the
  // counter grows last, so the first call sees counter 0.
  UpdateCamera(game);
  update_players(game);
  ++match_intro.counter;
  return 0;
}
