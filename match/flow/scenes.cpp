// The scene scripts' common step machine and helpers, the third-umpire,
// milestone and walk-off scenes.  The dismissal and the walk-out have files
// of their own.
#include "match/flow/scenes.h"

#include "app/game_object.h"
#include "app/input.h"
#include "commentary/commentary.h"
#include "engine/engine.h"
#include "match/flow/internal/scenes_internal.h"
#include "match/flow/match_driver.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/sim.h"

#include <cmath>

// When nonzero, every scene ends on its first call through headless_end and shows nothing.
int32_t scenes_headless;

namespace scenes {

// One tick counter per SceneId. take_begin on a restart request, finish and headless_end put it
// back to 0; each scene step adds one.
int step[5];

// Only when the flow gives up a pending restart request, as posted by cutscene_begin, does the
// scene's counter restart at 0. Otherwise the scene resumes at its current step.
void take_begin(const SceneId scene) {
  if (!flow_take_request(theGAME()->flow, FLOW_REQUEST_SCENE_RESTART)) return;
  step[scene] = 0;
  // A scene left during its replay (a menu ending the ball) must not leave the
  // replay's pause menu chosen for the next one.
  theGAME()->flow.scene_replay_shown = 0;
}

int finish(const SceneId scene) {
  // Resetting here means the next run of the scene starts at step 0 even without a restart
  // request. The 1 returned tells the caller the scene is done.
  step[scene] = 0;
  return 1;
}

bool headless_end(const SceneId scene) {
  if (!scenes_headless) return false;
  // The pending restart request is taken here too, just as take_begin would take it.
  flow_take_request(theGAME()->flow, FLOW_REQUEST_SCENE_RESTART);
  theGAME()->flow.scene_replay_shown = 0;
  step[scene] = 0;
  return true;
}

D3DXVECTOR4 standing(const int object) {
  const CObject* const record = cobject_raw(object);
  // The point is on the ground, with y = 0. An object with no record gives the origin.
  if (record == nullptr) return at(0, 0, 0);
  return at(record->position.x, 0.0f, record->position.z);
}

void play(const int object, const int motion, const uint32_t flags, const D3DXVECTOR4& point, const float yaw,
          const int frame) {
  cutscene_start_motion(object, motion, flags, &point, yaw);
  // A negative frame leaves the motion at the frame cutscene_start_motion set.
  if (frame >= 0) cobject_set_frame(object, frame);
}

void play_in_place(const int object, const int motion, const uint32_t flags, const float yaw,
                   const int frame) {
  play(object, motion, flags, standing(object), yaw, frame);
}

void queue(const int object, const int motion, const uint32_t flags, const int count) {
  // Queues the same motion count times; a count of 0 or less queues nothing.
  for (int i = 0; i < count; ++i) cutscene_queue_motion(object, motion, flags, nullptr);
}

float placement_yaw(GameObject* const game, const int object) {
  const int i = object - INDEX_FIELDER_FIRST;
  // An object outside the placement range, such as a batsman, gets yaw 0.
  if (i < 0 || i >= FIELD_PLACEMENTS) return 0.0f;
  return game->placements[i].heading * DEG;
}

} // namespace scenes

using namespace scenes;

namespace {

// The third-umpire scene's set-ups: the replay of the broken wicket and the
// players placed for the decision.

// A frame anywhere in the motion (0 for a motion not loaded).
int random_frame(const int motion) {
  const int frames = motion_frame_count(motion);
  // For a motion with frames, the pick is in 0..frames-1.
  return frames > 0 ? crt_rand() % frames : 0;
}

void scene_place(const int object, const int motion, const D3DXVECTOR4& point, const float yaw,
                 const int frame) {
  // Unlike play, this always uses flags 2 and always sets the frame.
  cutscene_start_motion(object, motion, 2, &point, yaw);
  cobject_set_frame(object, frame);
}

void ThirdUmpireSceneCamera(GameObject* const game) {
  // The run-out replay is timed at the hit frame plus the fielding control's bowled tick.
  const int t = game->fielding.hit_replay_frame + GetFieldingControl()->bowled_tick;
  const int variant = crt_rand() % 3;
  SceneReplayEvent events[3];
  const int count =
      third_umpire_replay_events(t, variant, (game->ball.events & BALL_EVENT_FAR_4) != 0 ? 1 : 0, events);
  request_scene_replay(game, events, count);
}

void ThirdUmpireScenePlayers() {
  scene_place(INDEX_UMPIRE_1, FM_IDLE_STAND, D3DXVECTOR4(10.0f, 0.0f, -260.0f, 1.0f), 130.0f, 0);
  static constexpr int IDLE[] = {FM_IDLE_STAND, FM_SQUATTING_WAITING, FM_STANDING_HANDS_ON_HIPS,
                                 UM_IDLE_STAND_LOOP_TEST, FM_STANDING_STROKE_HEAD};
  // The loop overwrites motion for each fielder, so the bowler below takes the last fielder's
  // motion at frame 0.
  int motion = IDLE[0];
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    // One of five idle motions is drawn for each fielder, including the umpire's idle stand.
    motion = IDLE[crt_rand() % 5];
    const int frame = random_frame(motion);
    // Each fielder stands at a random x from 10 to 59 and z from 50 to 99, all facing -130.
    const float x = 10.0f + static_cast<float>(crt_rand() % 50);
    const float z = 50.0f + static_cast<float>(crt_rand() % 50);
    scene_place(object, motion, D3DXVECTOR4(x, 0.0f, z, 1.0f), -130.0f, frame);
  }
  scene_place(INDEX_BOWLER, motion, D3DXVECTOR4(10.0f, 0.0f, 50.0f, 1.0f), -130.0f, 0);
  // The batsmen's bats play the same captures + 100 with them.
  scene_place(INDEX_BATSMAN_1, BM_LEAN_ON_BAT_LOOP, D3DXVECTOR4(20.0f, 0.0f, -90.0f, 1.0f), -40.0f, 0);
  scene_place(INDEX_BATSMAN_2, BM_WAITING_FIDGET, D3DXVECTOR4(10.0f, 0.0f, -100.0f, 1.0f), -40.0f, 0);
}

void ThirdUmpireSceneFielders() {
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    const int pick = crt_rand() % 5;
    // Draws 0 and 2, two in five, give FM_CELEBRATE_STAND; the other three give
    // FM_CELEBRATE_STAND_2.
    const int motion = pick == 0 || pick == 2 ? FM_CELEBRATE_STAND : FM_CELEBRATE_STAND_2;
    const CObject* const record = GetCObject(object);
    // The fielders celebrate where they already stand, each at a random frame of the motion.
    const D3DXVECTOR4 where(record->position.x, 0.0f, record->position.z, 1.0f);
    scene_place(object, motion, where, -130.0f, random_frame(motion));
  }
}

} // namespace

// Posts the restart request that the next scene's take_begin or headless_end takes.
void cutscene_begin() { flow_request(theGAME()->flow, FLOW_REQUEST_SCENE_RESTART); }

int cutscene_state() { return theGAME()->flow.scene_replay_shown; }

// An index outside 0..4 reads 0 and does not index step.
int cutscene_step(const int scene) { return scene >= 0 && scene < 5 ? step[scene] : 0; }

SceneInput scene_skip_input(GameObject* const game) {
  SceneInput input;
  // pressed is set on a tick when X is pressed on any pad. held is 1 unless engine_pad_not_held
  // reports X not held on either pad.
  input.pressed = engine_pad_pressed_any(game, PAD_X);
  input.held = engine_pad_not_held(game, PAD_EITHER, PAD_X) ? 0 : 1;
  return input;
}

float pavilion_angle(const D3DXVECTOR4& pavilion, const float q_z) {
  // The angle is from the direction (0, q_z) to the pavilion's direction in the xz plane, wrapped
  // into [-PI, PI]. With q_z = -700 and the pavilion at (0, -700) it is 0. With q_z = 700 and the
  // pavilion at (700, 0) it is -PI/2.
  float a = std::atan2(pavilion.z, pavilion.x) - std::atan2(q_z, 0.0f);
  constexpr float PI = 3.14159265f;
  if (a > PI) a -= 2.0f * PI;
  if (a < -PI) a += 2.0f * PI;
  return a;
}

D3DXVECTOR4 pavilion_turn(const float x, const float z, const float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Turns (x, z) about the y axis by angle; y is always 0. For example, angle PI/2 turns (0, 700)
  // to (-700, 0).
  return at(x * c - z * s, 0.0f, x * s + z * c);
}

void cutscene_walk_off_player(const int object, const D3DXVECTOR4* const start,
                              const D3DXVECTOR4* const target) {
  // With no start point, the walker leaves from where he stands with BM_START_WALK. With a start
  // point, batsman 1 walks with the bat under his arm and everyone else uses the plain walk loop.
  const D3DXVECTOR4 from = start != nullptr ? at(start->x, 0.0f, start->z) : standing(object);
  const int first = start == nullptr            ? BM_START_WALK
                    : object == INDEX_BATSMAN_1 ? BM_WALKING_BAT_UNDER_ARM_LOOP
                                                : BM_WALK_LOOP;
  const int loop =
      start != nullptr && object == INDEX_BATSMAN_1 ? BM_WALKING_BAT_UNDER_ARM_LOOP : BM_WALK_LOOP;
  // The yaw faces the target from the start point in the xz plane.
  const float yaw = std::atan2(target->z - from.z, target->x - from.x) * -DEG;
  // Each walker gets flags 132 or 4 by coin toss; the same flags go to the queued loops.
  const uint32_t flags = (crt_rand() & 1) ? 132 : 4;
  cutscene_start_motion(object, first, flags, &from, yaw);
  queue(object, loop, flags, 7);
  // Batsman 2 starts at frame 0 and batsman 1 at frame 5; every other walker starts at a random
  // frame from 0 to 19.
  const int frame = object == INDEX_BATSMAN_2 ? 0 : object == INDEX_BATSMAN_1 ? 5 : crt_rand() % 20;
  cobject_set_frame(object, frame);
}

void request_scene_replay(GameObject* const game, const SceneReplayEvent* const events, const int count) {
  for (int i = 0; i < count; ++i) {
    const SceneReplayEvent& e = events[i];
    // The first event restarts the event list and asks for playback; each later event is appended.
    const int index = (i == 0 ? start_replay_events : record_replay_event)(
        game, e.start, e.end, e.speed, e.hold, &e.camera, &e.look_at, e.lens, e.object);
    // follow is set only after the event is recorded. An index of -1 (no room) or one outside the
    // list is skipped.
    if (index >= 0 && index < REPLAY_EVENTS) game->replay.events[index].follow = e.follow;
  }
}

// Always fills three events timed to end at tick. For example, tick 200 gives 190 to 200 at full
// speed, then 195 to 200 at 0.1, both from the fixed view, then 190 to 200 at 0.1 from the random
// view.
int third_umpire_replay_events(const int tick, const int variant, const int far_stumps,
                               SceneReplayEvent out[3]) {
  // The random shot's camera and look-at point, then the fixed second shot.
  static constexpr float RANDOM_SHOTS[3][7] = {
      {229.806f, 162.25f, 223.282f, 9.99f, 8.5f, 109.21f, 2412.0f},
      {-322.919f, 201.199f, -133.535f, -0.204f, 5.15f, 106.845f, 2412.0f},
      {230.695f, 36.45f, 99.465f, 9.987f, 8.5f, 109.21f, 3292.0f},
  };
  // At the far stumps the z of every camera and look-at point is negated.
  const float zs = far_stumps ? -1.0f : 1.0f;
  // A variant outside 0..2 uses the first random view.
  const float* r = RANDOM_SHOTS[variant >= 0 && variant < 3 ? variant : 0];
  const SceneReplayEvent second{
      0, 0, 0, 0, at(-194.8f, 21.85f, 107.304f * zs), at(-0.109f, 8.5f, 107.355f * zs), 2332.0f, 0, 0};
  const float tf = static_cast<float>(tick);
  out[0] = second;
  out[0].start = tf - 10.0f;
  out[0].end = tf;
  out[0].speed = 1.0f;
  out[1] = second;
  out[1].start = tf - 5.0f;
  out[1].end = tf;
  out[1].speed = 0.1f;
  out[2] = SceneReplayEvent{tf - 10.0f, tf, 0.1f, 0, at(r[0], r[1], r[2] * zs), at(r[3], r[4], r[5] * zs),
                            r[6],       0,  0};
  return 3;
}

// ---------------------------------------------------------------------------
// The third umpire's run-out decision.

int cutscene_third_umpire(GameObject* const game) {
  return cutscene_third_umpire_step(game, scene_skip_input(game));
}

int cutscene_third_umpire_step(GameObject* const game, const SceneInput input) {
  if (headless_end(SCENE_THIRD_UMPIRE)) return 1;
  take_begin(SCENE_THIRD_UMPIRE);
  int& a = step[SCENE_THIRD_UMPIRE];
  // A skip works only before the replay step, where it jumps straight to the replay. Later steps
  // ignore it.
  if (input.pressed && a < 80) {
    a = 80;
    theGAME()->flow.scene_replay_shown = 0;
  }
  UmpireState& umpire = game->umpire;
  switch (a) {
  case 0: {
    umpire.third_umpire_word = 1; // the third umpire has been called for this ball
    set_all_object_animate_flags(1);
    // Both batsmen are held still while the umpire signals for the third umpire.
    animate_object_off(INDEX_BATSMAN_1);
    animate_object_off(INDEX_BATSMAN_2);
    game->running.fielding_view = 0;
    game->running.run_assist_signal = 0;
    const D3DXVECTOR4 camera = at(64.147f, 12.35f, -60.803f);
    CameraAddFollowShot(game, 1, INDEX_UMPIRE_1, &camera, 1432.0f);
    UpdateCamera(game);
    StartPlayerMotion(INDEX_UMPIRE_1, nullptr, 0.0f, UM_SIGNAL_THIRD_UMPIRE, 2);
    UpdateCamera(game);
    break;
  }
  case 80:
    // The flag is raised first, so the replay's pause menu applies while the replay requested next
    // plays.
    theGAME()->flow.scene_replay_shown = 1;
    ThirdUmpireSceneCamera(game);
    break;
  case 81: {
    const D3DXVECTOR4 from = at(65.57f, 22.45f, -397.3f), look = at(5.385f, 20.35f, 19.73f);
    CameraAddFixedShot(game, 1, &from, &look, 2612.0f);
    // The replay flag comes down one tick later, when the decision set-up is placed.
    theGAME()->flow.scene_replay_shown = 0;
    set_all_object_animate_flags(1);
    ThirdUmpireScenePlayers();
    game->hud.score_panel_step = -128;
    break;
  }
  case 90:
    umpire.thirdUmpirePIP = 30;
    break;
  case 120:
    raise_tick_event(game, TICK_THIRD_UMPIRE_CROWD);
    // The picture-in-picture value follows the run-out result: 31 when it is nonzero, 32 when it
    // is 0.
    umpire.thirdUmpirePIP = game->in_play.run_out_result != 0 ? 31 : 32;
    break;
  case 130:
    // The fielders celebrate only when the run-out result is nonzero.
    if (game->in_play.run_out_result != 0) ThirdUmpireSceneFielders();
    break;
  case THIRD_UMPIRE_END:
    // Both values go back to -1 before the scene ends.
    umpire.thirdUmpirePIP = -1;
    umpire.third_umpire_word = -1;
    return finish(SCENE_THIRD_UMPIRE);
  default:
    // Only steps without their own action update the camera; the numbered steps skip it on their
    // own tick.
    UpdateCamera(game);
    break;
  }
  ++a;
  return 0;
}

// ---------------------------------------------------------------------------
// A batsman's fifty (phase 8) or hundred (phase 9).

namespace {

// The camera variant, from 0 to 2, is kept between the milestone's two parts.
int s_milestone_variant;

void milestone_camera(GameObject* game) {
  const CObject* const batsman = cobject_raw(INDEX_BATSMAN_1);
  const bool far_half = batsman != nullptr && batsman->position.z < 0.0f;
  // When batsman 1 stands in the far half (z below 0), the camera index is raised by 3, giving 3
  // to 5.
  SetCamera(far_half ? s_milestone_variant + 3 : s_milestone_variant, &CAMERA_BATSMAN);
  (void)game;
}

// Every fielder plays one of the motions where he stands, facing his
// placement; the mirror bit comes on at the first odd coin and stays on.
uint32_t milestone_fielders(GameObject* game, const int* motions, const int count, const int frames) {
  uint32_t flags = 4;
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    if (crt_rand() & 1) flags = 132;
    const int motion = motions[count > 1 ? crt_rand() % count : 0];
    // frames of 0 gives -1, so the motion keeps its first frame. Otherwise the start frame is
    // random below frames.
    play_in_place(object, motion, flags, placement_yaw(game, object), frames > 0 ? crt_rand() % frames : -1);
  }
  // The final flags are returned so the batsman plays with the same mirroring as the last fielder.
  return flags;
}

} // namespace

int cutscene_milestone(GameObject* const game, const int phase) {
  return cutscene_milestone_step(game, phase, scene_skip_input(game));
}

int cutscene_milestone_step(GameObject* const game, const int phase, const SceneInput input) {
  if (headless_end(SCENE_MILESTONE)) return 1;
  take_begin(SCENE_MILESTONE);
  int& f = step[SCENE_MILESTONE];
  // Holding the skip ends the scene at once.
  if (input.held) f = MILESTONE_END;
  // A fifty has only the first part, so it ends at step 105.
  if (phase == MATCH_PHASE_FIFTY && f == 105) f = MILESTONE_END;
  switch (f) {
  case 0: {
    // Milestones are checked here only when the ball was neither a four nor a six and at least one
    // run was completed.
    if (!game->fielding.four && !game->fielding.six && game->running.runs_completed >= 1)
      check_for_batsman_milestones(1);
    set_all_object_animate_flags(1);
    s_milestone_variant = crt_rand() % 3;
    milestone_camera(game);
    static constexpr int CLAP[] = {FM_CLAPPING};
    const uint32_t flags = milestone_fielders(game, CLAP, 1, 20);
    play_in_place(INDEX_BATSMAN_1, BM_CELEBRATE_100_PT1, flags, 0.0f);
    break;
  }
  case 105:
  case 134: {
    // For a hundred, the second part plays at 105 and again at 134, each time with a new camera
    // variant.
    if (f == 105 && phase != MATCH_PHASE_HUNDRED) break;
    // One of the two other variants.
    s_milestone_variant = (s_milestone_variant + 1 + (crt_rand() & 1)) % 3;
    milestone_camera(game);
    static constexpr int CHEER[] = {FM_CLAPPING,
                                    FM_CLAPPING_ABOVE_HEAD,
                                    FM_IDLE_STAND,
                                    FM_SQUATTING_WAITING,
                                    FM_STANDING_HANDS_ON_HIPS,
                                    FM_STANDING_STROKE_HEAD,
                                    FM_STANDING_WANDER_STROKE_HEAD};
    const uint32_t flags = milestone_fielders(game, CHEER, 7, 0);
    play_in_place(INDEX_BATSMAN_1, BM_CELEBRATE_100_PT2, flags, 180.0f, 40);
    break;
  }
  case MILESTONE_END:
    return finish(SCENE_MILESTONE);
  default:
    break;
  }
  UpdateCamera(game);
  ++f;
  return 0;
}

// ---------------------------------------------------------------------------
// The walk-off at a session break, the end of an innings or of the match.

namespace {

bool session_break() { return (action_request & (WALK_OFF_END_OF_DAY | WALK_OFF_LUNCH | WALK_OFF_TEA)) != 0; }
bool innings_over() { return (action_request & (WALK_OFF_END_OF_INNINGS | WALK_OFF_DECLARATION)) != 0; }

void walk_off_start(GameObject* game, const D3DXVECTOR4& p) {
  set_all_object_animate_flags(0);
  SetCamera(0, &CAMERA_NEW_GENERAL);
  // h is the pavilion's direction. Batsman 1 walks when h is at most PI/4 or at least 3PI/4,
  // batsman 2 when h is at least -PI/4 or at most -3PI/4; a batsman who does not walk waits. With
  // the pavilion at (0, -700), h = -PI/2, so batsman 1 walks and batsman 2 waits.
  const float h = std::atan2(p.z, p.x);
  constexpr float QUARTER = 0.7853981f, THREE_QUARTERS = 2.3561945f;
  if (h <= QUARTER || h >= THREE_QUARTERS)
    cutscene_walk_off_player(INDEX_BATSMAN_1, nullptr, &p);
  else
    play_in_place(INDEX_BATSMAN_1, BM_WAITING_FIDGET, 4, 180.0f);
  if (h >= -QUARTER || h <= -THREE_QUARTERS)
    cutscene_walk_off_player(INDEX_BATSMAN_2, nullptr, &p);
  else
    play_in_place(INDEX_BATSMAN_2, BM_WAITING_FIDGET, 4, 0.0f);
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object)
    cutscene_walk_off_player(object, nullptr, &p);
  D3DXVECTOR4 bowler = standing(INDEX_BOWLER);
  // The bowler's start x is pushed out of (-15, 15): a value in (-15, 0] becomes -15 and one in
  // (0, 15) becomes 15. For example, x = 3 starts him at 15.
  if (bowler.x > -15.0f && bowler.x <= 0.0f)
    bowler.x = -15.0f;
  else if (bowler.x > 0.0f && bowler.x < 15.0f)
    bowler.x = 15.0f;
  cutscene_walk_off_player(INDEX_BOWLER, &bowler, &p);
  play(INDEX_UMPIRE_1, UM_REPAIR_WICKET, 4, at(37.0f, 0.0f, -126.0f), 180.0f, 120);
  D3DXVECTOR4 square_leg = standing(INDEX_UMPIRE_2);
  // Umpire 2 starts from a quarter of his x and walks toward the stumps at z = 117, not toward the
  // pavilion.
  square_leg.x *= 0.25f;
  const D3DXVECTOR4 stumps = at(0.0f, 0.0f, 117.0f);
  cutscene_walk_off_player(INDEX_UMPIRE_2, &square_leg, &stumps);
  if (session_break())
    play_comment_end_of_session();
  else if (innings_over())
    play_comment_end_of_innings();
  if (game->sound.why_are_the_players_walking_off == static_cast<int32_t>(WALK_OFF_END_OF_MATCH))
    raise_tick_event(game, TICK_END_OF_MATCH_CROWD);
}

void walk_off_pavilion(const D3DXVECTOR4& p) {
  set_all_object_animate_flags(0);
  const float s = (crt_rand() & 1) ? 1.0f : -1.0f;
  const float length = std::sqrt(p.x * p.x + p.z * p.z);
  // A unit vector points toward the pavilion point; a point at the origin uses (0, -1).
  const float ux = length > 0.0f ? p.x / length : 0.0f, uz = length > 0.0f ? p.z / length : -1.0f;
  // l(r, o) is r units along the pavilion direction and o units sideways, on the side s chosen by
  // coin toss.
  const auto l = [&](const float r, const float o) {
    return at(r * ux + s * o * uz, 0.0f, r * uz - s * o * ux);
  };
  // The camera stands 590 units out, offset 50 to side s, looking at the point 650 units out at
  // height 14.
  const D3DXVECTOR4 from = at(590.0f * ux - s * 50.0f * uz, 7.0f, 590.0f * uz + s * 50.0f * ux);
  const D3DXVECTOR4 look = at(650.0f * ux, 14.0f, 650.0f * uz);
  CameraAddFixedShot(theGAME(), 1, &from, &look, 1500.0f);
  const D3DXVECTOR4 f6 = l(710.0f, 100.0f), f7 = l(715.0f, 108.0f);
  cutscene_walk_off_player(INDEX_FIELDER_FIRST, &f6, &p);
  cutscene_walk_off_player(INDEX_FIELDER_FIRST + 1, &f7, &p);
  // The batsmen head for twice the pavilion point, so they keep walking past it.
  const D3DXVECTOR4 beyond = at(2.0f * p.x, 0.0f, 2.0f * p.z);
  const D3DXVECTOR4 b3 = at(640.0f * ux, 0.0f, 640.0f * uz), b4 = l(640.0f, 7.0f);
  cutscene_walk_off_player(INDEX_BATSMAN_1, &b3, &beyond);
  cutscene_walk_off_player(INDEX_BATSMAN_2, &b4, &beyond);
  if (innings_over()) play_comment_expert_end_of_innings();
}

void walk_off_last_shot() {
  set_all_object_animate_flags(0);
  const D3DXVECTOR4 from = at(778.57f, 102.3f, 327.26f), look = at(-250.68f, 11.45f, 964.05f);
  CameraAddFixedShot(theGAME(), 1, &from, &look, 512.0f);
  // Out of sight below the ground: the crowd and the empty field are the picture.
  const D3DXVECTOR4 hidden = at(-37.0f, -1000.0f, 126.0f);
  // Every object from INDEX_BOWLER to INDEX_KEEPER is moved out of view together with both
  // batsmen.
  for (int object = INDEX_BOWLER; object <= INDEX_KEEPER; ++object)
    play(object, UM_REPAIR_WICKET, 4, hidden, 0.0f);
  play(INDEX_BATSMAN_1, BM_WAITING_FIDGET, 4, hidden, 0.0f);
  play(INDEX_BATSMAN_2, BM_WAITING_FIDGET, 4, hidden, 0.0f);
  if (innings_over()) play_comment_expert_end_of_innings_2();
}

} // namespace

int cutscene_walk_off(GameObject* const game) { return cutscene_walk_off_step(game, scene_skip_input(game)); }

int cutscene_walk_off_step(GameObject* const game, const SceneInput input) {
  if (headless_end(SCENE_WALK_OFF)) return 1;
  take_begin(SCENE_WALK_OFF);
  int& e = step[SCENE_WALK_OFF];
  // The skip is ignored on step 0, so the walk-off's first set-up always plays.
  if (e != 0 && input.held) {
    e = WALK_OFF_END;
    theGAME()->flow.scene_replay_shown = 0;
  }
  // Both batsmen's LOD is overridden with 1 for the pavilion shot, steps 200 to 274.
  if (e >= 200 && e <= 274) {
    set_lod_override(INDEX_BATSMAN_1, 1);
    set_lod_override(INDEX_BATSMAN_2, 1);
  }
  const D3DXVECTOR4 p = get_scripted_point(g.ground);
  switch (e) {
  case 0:
    walk_off_start(game, p);
    break;
  case 50: {
    SetCamera(1, &CAMERA_PAN);
    const float x = (crt_rand() & 1) ? -5.0f : 5.0f;
    play(INDEX_UMPIRE_1, BOWLER_MOTION_WALK_LOOP, 4, at(x, 0.0f, -120.0f), -90.0f);
    queue(INDEX_UMPIRE_1, BOWLER_MOTION_WALK_LOOP, 4, 5);
    play(INDEX_UMPIRE_2, UM_REPAIR_WICKET, 4, at(-37.0f, 0.0f, 126.0f), 0.0f, 120);
    break;
  }
  case 200:
    walk_off_pavilion(p);
    break;
  case 275:
    walk_off_last_shot();
    break;
  case WALK_OFF_END:
    return finish(SCENE_WALK_OFF);
  default:
    break;
  }
  UpdateCamera(game);
  ++e;
  return 0;
}
