// The dismissal or appeal scene: the umpire's decision, the celebration, the
// replay, the batsman walking off and the new one walking in.  Kinds:
// 0 bowled, 1 caught by a fielder, 2 caught by the keeper, 3 run out,
// 4 run-out appeal turned down, 5 stumped, 6 LBW appeal, 7 run out on the
// third umpire's word.
#include "app/game_object.h"
#include "commentary/commentary.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "match/flow/internal/scenes_internal.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/flow/scenes.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_scene.h"
#include "match/results.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "sim/ball.h"
#include "sim/capture_tables.h"
#include "sim/fielding.h"
#include "sim/sim.h"

#include <algorithm>

using namespace scenes;

namespace {

// The wide views of a broken wicket: camera point, look-at point, lens.
struct WicketView {
  float camera[3];
  float look[3];
  float lens;
};
constexpr WicketView WICKET_VIEWS[3] = {
    {{229.806f, 162.25f, 223.282f}, {9.99f, 8.5f, 109.21f}, 2412.0f},
    {{-322.919f, 201.199f, -133.535f}, {-0.204f, 5.15f, 106.845f}, 2412.0f},
    {{230.695f, 36.45f, 99.465f}, {9.987f, 8.5f, 109.21f}, 3292.0f},
};

SceneReplayEvent fixed_event(const float start, const float end, const float speed, const D3DXVECTOR4& camera,
                             const D3DXVECTOR4& look, const float lens) {
  return SceneReplayEvent{start, end, speed, 0, camera, look, lens, 0, 0};
}

// One player of a set piece: motion at a point with a yaw (degrees) and a start frame (-1 none).
struct Placing {
  int object;
  int motion;
  float x, z;
  float yaw;
  int frame;
};

} // namespace

// Fills out with this kind's replay events and returns how many it filled: 2 for kinds 0, 3, 5 and
// 6, 1 for kinds 1 and 2, and 0 for kinds 4, 7 and any other. With a count of 0,
// request_scene_replay starts nothing. Frames are counted from the hit frame h.
int dismissal_replay_events(const DismissalReplayFacts& f, SceneReplayEvent out[2]) {
  const float h = static_cast<float>(f.hit_frame);
  switch (f.kind) {
  case 0: {
    // Both events of a bowled replay run from frame 25 up to 10 frames after the stumps were hit;
    // e.g. h = 100 and wicket_ticks = 30 give t = 140.
    const float t = h + static_cast<float>(f.wicket_ticks) + 10.0f;
    out[0] = fixed_event(25.0f, t, 0.3f, at(-194.8f, 21.85f, 107.304f), at(-0.109f, 8.5f, 107.355f), 2332.0f);
    // request_replay draws the variant from 0 to 4 for kind 0, so variants 3 and 4 take the stump
    // camera and 0 to 2 take one of the three wide views.
    if (f.variant >= 3) {
      // The stump camera, at full speed.
      out[1] = fixed_event(25.0f, t, 1.0f, at(0.0f, 7.0f, 117.0f), at(-3.891879f, -57.5f, -661.3f), 652.0f);
    } else {
      // Only variants below 3 reach this point, and max keeps a negative one at view 0.
      const WicketView& v = WICKET_VIEWS[std::max(f.variant, 0)];
      out[1] = fixed_event(25.0f, t, 0.3f, at(v.camera[0], v.camera[1], v.camera[2]),
                           at(v.look[0], v.look[1], v.look[2]), v.lens);
    }
    return 2;
  }
  case 1: {
    const float t = h + static_cast<float>(f.catch_ticks);
    // The camera stands on the side opposite the catch; e.g. a catch at x = 30 puts the camera at
    // x = -71.084.
    const float x = f.catch_point.x > 0.0f ? -71.084f : 71.084f;
    // The catch replay runs from 40 frames before the catch frame to 25 after it, at 0.7 speed,
    // aimed at the catch point on the ground.
    out[0] = fixed_event(t - 40.0f, t + 25.0f, 0.7f, at(x, 40.1f, -216.57f),
                         at(f.catch_point.x, 8.5f, f.catch_point.z), 1812.0f);
    // For kind 1, dismissal_scene_param carries the catcher's object index; request_replay copies
    // it into facts.catcher.
    out[0].object = f.catcher;
    return 1;
  }
  case 2: {
    // The start is held at frame 0, so a hit at h = 10 replays frames 0 to 50.
    out[0] = fixed_event(std::max(h - 15.0f, 0.0f), h + 40.0f, 0.7f, at(71.0838f, 40.1f, -216.57f),
                         at(0.0f, 0.0f, 0.0f), 2312.0f);
    out[0].object = INDEX_BALL;
    // Setting follow makes the keeper-catch shot follow the ball. request_scene_replay copies this
    // flag into the replay event after the event is recorded.
    out[0].follow = 1;
    return 1;
  }
  case 3:
  case 5: {
    // A stumping is timed at 15 frames after the hit. A run out is timed at 5 frames after the
    // stumps were broken.
    const float t = f.kind == 5 ? h + 15.0f : h + static_cast<float>(f.wicket_ticks) + 5.0f;
    // clamp keeps the index in 0..2 whatever variant arrives.
    const WicketView& v = WICKET_VIEWS[std::clamp(f.variant, 0, 2)];
    // At the far stumps, the z of both the camera and the look-at point is negated; x and y stay
    // as they are.
    const float zs = f.far_stumps ? -1.0f : 1.0f;
    const D3DXVECTOR4 camera = at(v.camera[0], v.camera[1], v.camera[2] * zs);
    const D3DXVECTOR4 look = at(v.look[0], v.look[1], v.look[2] * zs);
    // The same view plays twice. First come the 20 frames up to t at full speed, then the last 10
    // frames at 0.1 speed. Each pass has a hold of 20.
    out[0] = fixed_event(t - 20.0f, t, 1.0f, camera, look, v.lens);
    out[0].hold = 20;
    out[1] = fixed_event(t - 10.0f, t, 0.1f, camera, look, v.lens);
    out[1].hold = 20;
    return 2;
  }
  case 6:
    // The two LBW replay views: along the pitch from behind the bowler, then from high behind him.
    out[0] =
        fixed_event(25.0f, 45.0f, 0.3f, at(0.768f, 17.75f, -37.164f), at(-0.951f, 0.6f, 226.914f), 1832.0f);
    out[1] = fixed_event(25.0f, 45.0f, 0.3f, at(-0.06f, 59.7f, -401.214f), at(0.002f, 0.0f, 10.98f), 3692.0f);
    return 2;
  default:
    return 0;
  }
}

namespace {

// Any nonzero lbw_decision counts as out. The refusal test, entry_jump and appeal_moment all read
// it through this function.
bool lbw_out(const GameObject* game) { return game->umpire.lbw_decision != 0; }

// The umpire's decision (kinds 3 to 6).
void umpire_decision(GameObject* game, const int kind) {
  // By default umpire 1 signals out. The rules below can move the signal to umpire 2 or turn it
  // into the not-out head shake.
  int umpire = INDEX_UMPIRE_1;
  int motion = UM_SIGNAL_OUT1; // out
  if (kind == 3 || kind == 4) {
    // For run-out kinds, the decision goes to umpire 2 when the ball event BALL_EVENT_NEAR_1 is
    // set.
    if (game->ball.events & BALL_EVENT_NEAR_1) umpire = INDEX_UMPIRE_2;
    play_commentary_stumps_broken();
  }
  if (kind == 4) motion = UM_SIGNAL_NOT_OUT_SHAKE_HEAD; // shakes his head
  if (kind == 5) umpire = INDEX_UMPIRE_2;
  if (kind == 6 && !lbw_out(game)) motion = UM_SIGNAL_NOT_OUT_SHAKE_HEAD;
  const CObject* const record = cobject_raw(umpire);
  // The umpire signals from where he stands and takes his yaw from the record. The heading is 0
  // when the object has no record.
  const float heading = record != nullptr ? record->angles.y : 0.0f;
  play_in_place(umpire, motion, 4, heading * -DEG);
  // When umpire 1 signals, the camera is chosen by kind; when umpire 2 signals, a fielder camera
  // follows him.
  if (umpire == INDEX_UMPIRE_1)
    SetCamera(-1, kind == 3 || kind == 4 ? &CAMERA_UMPIRE_FOLLOW : &CAMERA_UMPIRE);
  else
    SetCameraEx(-1, &CAMERA_FIELDER, 0, INDEX_UMPIRE_2);
  // The head shake starts at its frame 10, not at its first frame.
  if (motion == UM_SIGNAL_NOT_OUT_SHAKE_HEAD) cobject_set_frame(umpire, 10);
}

// The moment after a bowled ball or an LBW appeal (kinds 0 and 6).
void appeal_moment(GameObject* game, const int kind, const int param) {
  set_all_object_animate_flags(1);
  const bool out = lbw_out(game);
  if (kind == 6 && out)
    SetBattingCamera();
  else
    SetCamera(1, &CAMERA_BOWLER);
  const BattingCardEntry* const card = game->batsmen[0].card;
  // A batsman with no card counts as right-handed. Right-handers get flags 132 and yaw 120;
  // left-handers get flags 4 and yaw 60.
  const bool right_handed = card == nullptr || card_player(*card)->left_handed == 0;
  // The backing-up motion starts 36 frames before its end. For a motion shorter than 36 frames it
  // starts at frame 0.
  play_in_place(INDEX_BATSMAN_1, BM_BACKING_UP, right_handed ? 132 : 4, right_handed ? 120.0f : 60.0f,
                std::max(motion_frame_count(BM_BACKING_UP) - 36, 0));
  if (CObject* const batsman = cobject_raw(INDEX_BATSMAN_1); batsman != nullptr && batsman->ac != nullptr) {
    // The batsman's animation is slowed to 0.8 speed, with sampling 2, while the appeal plays.
    batsman->ac->sampling = 2;
    batsman->ac->speed = 0.8f;
  }
  // Only a chosen_object above 0 celebrates; 0 or a negative value means no chosen fielder.
  if (game->fielding.chosen_object > 0)
    play_in_place(game->fielding.chosen_object, FM_CELEBRATE_STAND_2, 4, 90.0f);
  // Because any param other than 24 already makes this true, fielders stand idle only when param
  // is 24 and the LBW decision is not out.
  const bool celebrate = param == 5 || out || param != 24;
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    // The fielder holding the ball keeps the motion he already plays.
    if (object == game->in_play.ball_holder) continue;
    const int motion =
        celebrate ? random_pick(3, FM_CELEBRATE_RUNNING_IN_1, FM_CELEBRATE_RUNNING_IN_2, FM_CELEBRATE_STAND)
                  : random_pick(3, FM_IDLE_STAND, FM_STANDING_HANDS_ON_HIPS, FM_STANDING_STROKE_HEAD);
    // FM_CELEBRATE_STAND starts at its frame 26; the other motions start at their own first frame.
    play_in_place(object, motion, 4, placement_yaw(game, object), motion == FM_CELEBRATE_STAND ? 26 : -1);
  }
  const int bowler_kind = game->bowler.kind;
  const bool pace = bowler_kind == BOWL_FAST || bowler_kind == BOWL_SWING || bowler_kind == BOWL_SUPERFAST;
  const bool spin = bowler_kind == BOWL_LEG_SPIN || bowler_kind == BOWL_OFF_SPIN;
  // On an LBW appeal the bowler keeps his appeal motion and only moves to a frame. A bowler kind
  // that is neither pace nor spin keeps his frame unchanged.
  if (kind == 6) {
    // The bowler's appeal goes on: he stands at its out or not-out part.
    if (pace) cobject_set_frame(INDEX_BOWLER, out ? 39 : 100);
    if (spin) cobject_set_frame(INDEX_BOWLER, out ? 81 : 120);
    return;
  }
  // A bowler kind not named below plays this motion.
  int motion = BOWLER_MOTION_APPEAL_FAST_EDGE_OUT;
  if (bowler_kind == BOWL_FAST || bowler_kind == BOWL_SUPERFAST) {
    // The other celebration than the one he plays.
    const int playing = cobject_motion_index(INDEX_BOWLER);
    // A fast bowler who already plays one of the two celebrations switches to the other one.
    // Otherwise one of the two is picked at random.
    motion = playing == BOWLER_MOTION_FAST_CELEBRATE_1 ? BOWLER_MOTION_FAST_CELEBRATE_2
             : playing == BOWLER_MOTION_FAST_CELEBRATE_2
                 ? BOWLER_MOTION_FAST_CELEBRATE_1
                 : random_pick(2, BOWLER_MOTION_FAST_CELEBRATE_1, BOWLER_MOTION_FAST_CELEBRATE_2);
  } else if (spin) {
    motion = BOWLER_MOTION_CELEBRATE_SPINNER;
  } else if (bowler_kind == BOWL_SWING) {
    motion = BOWLER_MOTION_FAST_CELEBRATE_1;
  }
  play_in_place(INDEX_BOWLER, motion, 4, 90.0f);
}

// The celebration set piece: x values marked mirrored are negated when the pavilion turn is positive.
void celebration(GameObject* game, const int d, const int n, const float a) {
  // m is -1 when the pavilion turn a is positive and 1 otherwise. It mirrors the camera, the
  // dismissed batsman's start point and fielder 10's x.
  const float m = a > 0.0f ? -1.0f : 1.0f;
  set_all_object_animate_flags(0);
  const D3DXVECTOR4 from = at(70.0f * m, 10.0f, 250.0f), look = at(0.0f, 17.0f, 70.0f);
  CameraAddFixedShot(game, 1, &from, &look, 1000.0f);
  play(d, BM_WALK_LOOP, 4, at(35.0f * m, 0.0f, 125.0f), -90.0f - a * DEG_ROUNDED);
  // Four more walk loops are queued after the first, so the batsman keeps walking once the first
  // loop ends.
  queue(d, BM_WALK_LOOP, 4, 4);
  // Only fielder 10 and the keeper start at a set frame, 30 and 0; every other entry has -1 and
  // starts at its motion's own first frame.
  const Placing PIECE[] = {
      {n, BM_TEND_TO_PITCH, 5.0f, -115.0f, -90.0f, -1},
      {INDEX_UMPIRE_1, UM_IDLE_STAND_LOOP_TEST, 10.0f, -130.0f, -90.0f, -1},
      {6, FM_CELEBRATE_HIGH_FIVE_ONE_HAND, -30.0f, 130.0f, 0.0f, -1},
      {7, FM_CELEBRATE_HIGH_FIVE_ONE_HAND, 20.0f, 145.0f, 180.0f, -1},
      {INDEX_BOWLER, FM_CELEBRATE_HIGH_FIVE_BOTH_HANDS, 26.3f, 50.3f, -90.0f, -1},
      {8, FM_CELEBRATE_HIGH_FIVE_BOTH_HANDS, -16.0f, 90.0f, 90.0f, -1},
      {10, FM_CELEBRATE_STAND, 30.0f * m, 120.0f, 130.0f, 30},
      {INDEX_KEEPER, FM_CELEBRATE_RUNNING_IN_2, 10.0f, 110.0f, 90.0f, 0},
      {11, FM_CELEBRATE_RUNNING_IN_1, 50.0f, 65.0f, 180.0f, -1},
  };
  for (const Placing& p : PIECE) play(p.object, p.motion, 4, at(p.x, 0.0f, p.z), p.yaw, p.frame);
}

void request_replay(GameObject* game, const int kind) {
  // Fields not set here stay zero-initialised, so variant is 0 for every kind except 0, 3 and 5.
  DismissalReplayFacts facts{};
  facts.kind = kind;
  facts.hit_frame = game->fielding.hit_replay_frame;
  facts.wicket_ticks = GetFieldingControl()->bowled_tick;
  facts.catch_ticks = game->fielding.intercept_tick;
  facts.catch_point = game->fielding.gather_point;
  facts.catcher = game->in_play.dismissal_scene_param;
  // far_stumps is 1 when BALL_EVENT_FAR_4 is set; it mirrors the run-out and stumping views in z.
  facts.far_stumps = (game->ball.events & BALL_EVENT_FAR_4) != 0 ? 1 : 0;
  if (kind == 0) facts.variant = crt_rand() % 5;
  if (kind == 3 || kind == 5) facts.variant = crt_rand() % 3;
  SceneReplayEvent events[2];
  // Only the first count events are read. A kind that fills none gives a count of 0, and no replay
  // is requested.
  request_scene_replay(game, events, dismissal_replay_events(facts, events));
}

// Maps a scene kind to the dismissal code shown on the card. Kind 4, the turned-down appeal, and
// any unknown kind fall to 1.
int dismissal_code(const int kind) {
  switch (kind) {
  case 0:
    return 3;
  case 1:
  case 2:
    return 4;
  case 3:
  case 7:
    return 5;
  case 5:
    return 7;
  case 6:
    return 6;
  default:
    return 1;
  }
}

// The dismissal card and the dismissed batsman on his way to the pavilion.
void walk_off(GameObject* game, const int kind, const int d, const float a) {
  // The replay is over by the time the batsman walks, so the replay flag is cleared.
  theGAME()->flow.scene_replay_shown = 0;
  set_all_object_animate_flags(0);
  game->hud.mode = HUD_MODE_MATCH;
  clear_hud_scene_fades(game);
  // The bowler's squad index is 0 when he has no card.
  const int bowler = game->bowler.card != nullptr ? game->bowler.card->squad_index : 0;
  // The card shown is the dismissed batsman's own; d chooses between the two batting entries.
  const BattingCardEntry* const card = d == INDEX_BATSMAN_1 ? game->batsmen[0].card : game->batsmen[1].card;
  raise_tick_event(game,
                   {.kind = TICK_DISMISSAL_CARD,
                    .dismissal = {card, dismissal_code(kind), bowler, ball_fielder, g.game_inning, 200}});
  play(d, BM_WALK_LOOP, 132, pavilion_turn(20.0f, 300.0f, a), -90.0f - a * DEG);
  queue(d, BM_WALK_LOOP, 132, 10);
  // pavilion_turn returns y = 0, so the follow camera's height is set to 10 after the turn.
  D3DXVECTOR4 camera = pavilion_turn(200.0f, 370.0f, a);
  camera.y = 10.0f;
  CameraAddFollowShot(game, 1, d, &camera, 3000.0f);
}

// A point turned by the pavilion angle about the pavilion end's stumps (0, 0, 130).
D3DXVECTOR4 turned_about_stumps(const float x, const float y, const float z, const float a) {
  // The point is moved so the stumps at z = 130 become the origin, turned, and then moved back.
  // With a = 0 it comes out unchanged apart from y, which pavilion_turn leaves at 0.
  D3DXVECTOR4 p = pavilion_turn(x, z - 130.0f, a);
  p.y = y;
  p.z += 130.0f;
  return p;
}

void pavilion_group(GameObject* game, const int n, const float a) {
  play_comment_expert_batsman_leaving();
  set_all_object_animate_flags(0);
  // The fow 1 view, turned with the group.
  const D3DXVECTOR4 from = turned_about_stumps(88.364f, 35.049f, 684.367f, a);
  const D3DXVECTOR4 look = turned_about_stumps(-14.031f, 18.5f, -32.805f, a);
  CameraAddFixedShot(game, 1, &from, &look, 3252.0f);
  // The group's yaws are reduced by the same turn, so each fielder keeps his facing relative to
  // the turned group.
  const float d = a * DEG;
  const Placing GROUP[] = {
      {6, FM_SQUATTING_WAITING, 8.0f, 128.0f, -90.0f, 40},
      {7, FM_STANDING_HANDS_ON_HIPS, 13.0f, 118.0f, -110.0f, 70},
      {8, FM_STRETCHING2, -10.0f, 120.0f, -90.0f, 30},
      {9, FM_CHATTING, -7.0f, 129.0f, -85.0f, 40},
      {10, FM_STANDING_STROKE_HEAD, 3.0f, 105.0f, -95.0f, 80},
      {11, FM_SQUATTING_WAITING, -8.0f, 112.0f, -80.0f, 70},
      {INDEX_KEEPER, FM_CHATTING, 8.0f, 150.0f, 100.0f, 70},
      {INDEX_BOWLER, FM_IDLE_STAND, 0.0f, 130.0f, -90.0f, 20},
  };
  for (const Placing& p : GROUP)
    play(p.object, p.motion, 4, turned_about_stumps(p.x, 0.0f, p.z, a), p.yaw - d, p.frame);
  // The umpire and the not-out batsman n stand at fixed points that are not turned; only their yaw
  // follows the turn.
  play(INDEX_UMPIRE_1, UM_IDLE_STAND_LOOP_TEST, 4, at(10.0f, 0.0f, -130.0f), -90.0f - d);
  play(n, BM_LEAN_ON_BAT_START, 4, at(5.0f, 0.0f, -115.0f), -90.0f - d);
  queue(n, BM_LEAN_ON_BAT_LOOP, 4, 1);
}

void new_batsman(GameObject* game, const float a) {
  set_all_object_animate_flags(0);
  UpdatePlayerKits(game, 0);
  // The next batsman is the first card entry still yet to bat. The entry is null when there is no
  // batting card.
  const BattingCardEntry* const next = current_batting_card != nullptr
                                           ? find_card_entry_by_role(current_batting_card, BAT_YET_TO_BAT)
                                           : nullptr;
  raise_tick_event(game, {.kind = TICK_BATSMAN_CARD, .batsman_card = {next, 125}});
  D3DXVECTOR4 camera = pavilion_turn(50.0f, 600.0f, a);
  camera.y = 8.0f;
  CameraAddFollowShot(game, 1, INDEX_BATSMAN_1, &camera, 2000.0f);
  // The new batsman always enters as INDEX_BATSMAN_1, walking in from the turned point 700 units
  // out.
  play(INDEX_BATSMAN_1, BM_WALK_LOOP, 4, pavilion_turn(0.0f, 700.0f, a), 90.0f - a * DEG_ROUNDED);
  queue(INDEX_BATSMAN_1, BM_WALK_LOOP, 4, 6);
}

void bowler_waits(GameObject* game) {
  set_all_object_animate_flags(0);
  animate_object_on(INDEX_BALL);
  SetCamera(0, &CAMERA_FOW_2);
  // The bowler's stretch starts at a random frame from 80 to 159.
  play(INDEX_BOWLER, FM_STRETCHING3, 4, at(0.0f, 0.0f, -170.0f), -90.0f, 80 + crt_rand() % 80);
  GiveBallToPlayer(INDEX_BOWLER, 0);
  play(INDEX_UMPIRE_1, UM_IDLE_STAND_LOOP_TEST, 4, at(0.0f, 0.0f, -140.0f), -90.0f);
  (void)game;
}

void captain_sets_field(GameObject* game) {
  check_for_bowler_milestones();
  set_all_object_animate_flags(0);
  const int captain = choose_captain_object(game);
  const D3DXVECTOR4 camera = at(0.0f, 25.0f, 0.0f);
  CameraAddFollowShot(game, 1, captain, &camera, 1500.0f);
  play(captain, BOWLER_MOTION_POSITION_FIELDER, 4, at(100.0f, 0.0f, 100.0f), -90.0f, 50);
  // When the captain is INDEX_FIELDER_FIRST, object 7 stretches instead of object 6.
  play(captain == INDEX_FIELDER_FIRST ? 7 : 6, FM_STRETCHING3, 4, at(300.0f, 0.0f, 250.0f), -90.0f, 50);
}

void fielders_mill(GameObject* game) {
  for (int object = INDEX_FIELDER_FIRST; object <= INDEX_KEEPER; ++object) {
    // The placements array is indexed from 0 for INDEX_FIELDER_FIRST.
    const FieldPlacement& p = game->placements[object - INDEX_FIELDER_FIRST];
    play(object, RandomMillingMotion(), 4, at(p.position.x, 0.0f, p.position.z), p.heading * DEG);
  }
}

// Entry by kind: where a kind skips to from the step it stands at; the step itself when none.
int entry_jump(const GameObject* game, const int kind, const int b) {
  if (b == 0 && kind == 0) return 50;
  if (b == 0 && (kind == 1 || kind == 2)) return 93;
  if (b == 0 && kind == 7) return 144;
  if (b == 50 && (kind == 3 || kind == 5)) return 93;
  if (b == 50 && kind == 4) return DISMISSAL_END;
  if (b == 93 && kind == 6 && !lbw_out(game)) return DISMISSAL_END;
  return b;
}

} // namespace

int cutscene_dismissal(GameObject* const game) {
  return cutscene_dismissal_step(game, scene_skip_input(game));
}

int cutscene_dismissal_step(GameObject* const game, const SceneInput input) {
  if (headless_end(SCENE_DISMISSAL)) return 1;
  take_begin(SCENE_DISMISSAL);
  int& b = step[SCENE_DISMISSAL];
  const int kind = game->in_play.dismissal_scene_kind;
  const int param = game->in_play.dismissal_scene_param;
  // A refused appeal has no replay, so a skip ends the scene at once.
  const bool refused = kind == 4 || (kind == 6 && !lbw_out(game));
  if (input.pressed) {
    // A skip before the replay step jumps to the replay. A skip at or after it, or during a
    // refused appeal, ends the scene.
    b = b >= DISMISSAL_REPLAY || refused ? DISMISSAL_END : DISMISSAL_REPLAY;
    theGAME()->flow.scene_replay_shown = 0;
  }
  b = entry_jump(game, kind, b);
  // ball_who_out equal to 1 means batsman 1 is out; any other value means batsman 2. n is the
  // batsman who stays.
  const int d = ball_who_out == 1 ? INDEX_BATSMAN_1 : INDEX_BATSMAN_2;
  const int n = d == INDEX_BATSMAN_1 ? INDEX_BATSMAN_2 : INDEX_BATSMAN_1;
  // While the dismissed batsman walks off (steps 144 to 368) and while the new one walks in (444
  // to 493), d's LOD is overridden with 0.
  if ((b >= 144 && b <= 368) || (b >= 444 && b <= 493)) set_lod_override(d, 0);
  // The pavilion angle is measured against local +z (q_z = 700), the side the walk-off and walk-in
  // points are laid out on.
  const float a = pavilion_angle(get_scripted_point(g.ground), 700.0f);
  switch (b) {
  case 0:
    // Only kinds 3 to 6 reach step 0 here, because entry_jump moves kinds 0, 1, 2 and 7 past it
    // first.
    if (kind >= 3 && kind <= 6) umpire_decision(game, kind);
    break;
  case 50:
    if (kind == 0 || kind == 6) appeal_moment(game, kind, param);
    break;
  case 93:
    celebration(game, d, n, a);
    break;
  case DISMISSAL_REPLAY:
    // The flag is set after the request, so cutscene_state reports the replay while it plays.
    request_replay(game, kind);
    theGAME()->flow.scene_replay_shown = 1;
    break;
  case 144:
    walk_off(game, kind, d, a);
    break;
  case 169:
    play_comment_fow_batsman_leaving_pitch(1);
    break;
  case 244:
    play_comment_fow_batsman_leaving_pitch(4);
    break;
  case 369:
    pavilion_group(game, n, a);
    break;
  case 444:
    new_batsman(game, a);
    break;
  case 469:
    play_comment_fow_batsman_leaving_pitch(2);
    break;
  case 494:
    bowler_waits(game);
    break;
  case 594:
    captain_sets_field(game);
    break;
  case 669: {
    play_comment_fow_batsman_leaving_pitch(3);
    set_all_object_animate_flags(1);
    animate_object_off(INDEX_BATSMAN_2);
    reset_stumps_records(game);
    apply_stumps_hit(game);
    SetCamera(0, &CAMERA_FOW_3);
    play(INDEX_BATSMAN_1, BM_TAKE_GUARD_FROM_UMPIRE, 4, at(-5.0f, 0.0f, 105.0f), 90.0f);
    fielders_mill(game);
    break;
  }
  case 849: {
    set_all_object_animate_flags(1);
    animate_object_off(INDEX_BATSMAN_2);
    const D3DXVECTOR4 camera = at(-50.0f, 14.0f, 50.0f);
    CameraAddFollowShot(game, 1, INDEX_BATSMAN_1, &camera, 1500.0f);
    fielders_mill(game);
    break;
  }
  case DISMISSAL_END:
    // The stumps are reset and the hit reapplied before finish, which puts the step back to 0 and
    // returns 1 for a finished scene.
    reset_stumps_records(game);
    apply_stumps_hit(game);
    return finish(SCENE_DISMISSAL);
  default:
    break;
  }
  // Every step that does not end the scene updates the camera, reapplies the stumps hit and moves
  // on by one tick.
  UpdateCamera(game);
  apply_stumps_hit(game);
  ++b;
  return 0;
}
