// The batsmen's records, their per-delivery set-up and the striker's per-tick
// state machine; the bat's hitting point and the body capsules.
#include "sim/batsman.h"

#include "app/game_object.h"
#include "app/input.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/bowler_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>

// Batting state shared by the batsman code and the contact code. shot_speed_bonus is added to the
// 27.5 base in shot_velocity. advance arms the regain-ground move in ball_gone and is cleared by
// batsman_init, facing and that move. best_cpu_shot is cleared at each set-up.
BattingGlobals batting;

namespace {

// Copied into both records by batsman_init. Entry 0 is the bat's radius, which the cheats replace
// with BAT_RADIUS_BIG and the normal paths restore. Entries 1 to 10 are the body capsules built by
// batsman_body_capsules.
constexpr float CAPSULE_RADII[BAT_CAPSULES] = {1.8f, 1.3f, 1.2f, 0.5f, 0.5f, 1.3f,
                                               1.2f, 0.5f, 0.5f, 1.0f, 0.9f};
constexpr float BAT_RADIUS_BIG = 3.0f;

// The bat's handle and tip in the bat part's frame.
const D3DXVECTOR4 BAT_HANDLE(0.0f, 0.0f, -1.196f, 1.0f);
// Before rotation, handle to tip is (7.202, 0.598, 0.338), about 7.24 long.
const D3DXVECTOR4 BAT_TIP(7.202f, 0.598f, -0.858f, 1.0f);

// Capsules 1..10 from the body points: start point, end point.
constexpr int BODY_CAPSULE_POINTS[BAT_CAPSULES][2] = {
    {0, 0}, {13, 14}, {12, 13}, {4, 5}, {3, 4}, {10, 11}, {9, 10}, {7, 8}, {6, 7}, {0, 1}, {1, 2},
};

// The missed-ball hook runs once per delivery.
bool s_missed_told = false;

// Role 0 is the striker, so he gets the first bat object and the non-striker gets the second.
CObject* bat_object(const BatsmanState* record) {
  return GetCObject(record->role == 0 ? INDEX_BAT_1 : INDEX_BAT_2);
}
int body_object(const BatsmanState* record) { return record->role == 0 ? INDEX_BATSMAN_1 : INDEX_BATSMAN_2; }

ac* controller_of(const int object) { return GetCObject(object)->ac; }

// Only the first bat object is scaled, so the cheats enlarge the striker's bat alone. Without a
// model this does nothing, and bat_scale keeps reading 1.0.
void set_bat_scale(const float scale) {
  CObject* const bat = GetCObject(INDEX_BAT_1);
  if (bat->model != nullptr) bat->model->parts.scale = scale;
}
float bat_scale() {
  const CObject* const bat = GetCObject(INDEX_BAT_1);
  return bat->model != nullptr ? bat->model->parts.scale : 1.0f;
}

// Fresh per-delivery values of a record (set-up and taking positions).
void clear_shot_values(BatsmanState* r) {
  // Used by batsman_init for both records and by batsman_take_positions for the striker at each
  // delivery. can_meet, outcome, body_hit, height_adjust and stance are left for batsman_init to
  // set.
  r->timing_speed = 0.0f;
  r->motion_speed = 1.0f;
  r->ticks_to_contact = 0.0f;
  r->shot_id = SHOT_STANCE;
  r->lofted = 0;
  r->timing = 2;
  r->contact_frame = 0;
  r->pos_adjust = r->traj_adjust = 0.0f;
  r->blend_kind = r->blend_frames = 0;
  r->shot = nullptr;
  r->hit_by_ball = 0;
}

// Skips n items of an object's chain so that the milling starts part way,
// never past the chain's last item.
void skip_items(const int object, int n) {
  ac* const c = controller_of(object);
  if (c == nullptr) return;
  while (n-- > 0 && c->current != nullptr && c->current->next != nullptr) c->current = c->current->next;
  // Jumping to the reached item's first frame means the chain never resumes mid-item. With n = 0
  // the current item simply restarts from its start.
  if (c->current != nullptr) {
    c->frame = c->current->first_frame;
    c->position = static_cast<float>(c->current->first_frame);
  }
}

// A negative controller index means the computer plays that side.
bool both_sides_computer(const GameObject* game) {
  return game->side_controllers.batting_controller < 0 && game->side_controllers.bowling_controller < 0;
}

bool human_batting(const GameObject* game) { return game->side_controllers.batting_controller >= 0; }

// Motions are queued in array order, each with flags 4, behind whatever the object already plays.
void queue_chain(const int object, const BatsmanMotion* motions, const int count) {
  for (int i = 0; i < count; ++i)
    batsman_blend_motion(object, MOTION_BATSMAN_FIRST, movement_row(motions[i]), 4, nullptr);
}

// The delivery has gone past the striker: behind his crease, or already in
// the keeper's gloves (he takes it from just past the stumps and holds it
// where his hands are, which may be short of the crease line).
bool ball_past_striker(const GameObject* game) {
  const BallState& ball = game->ball;
  // 118 world units is one beyond the striker's stumps at 117 (1.17 physics units), so a ball
  // level with the stumps has not yet passed.
  if (ball.pos.z * 100.0f >= 118.0f) return true;
  // The low four bits are the state word's first group, where BALL_HELD sits. A ball held by
  // anyone but the keeper does not count.
  return (ball.state & 0xF) == BALL_HELD && game->in_play.ball_holder == INDEX_KEEPER;
}

void facing(GameObject* game, BatsmanState* s) {
  BallState& ball = game->ball;
  // The settled phase is excluded so that a delivery already settled is not moved back to
  // past-striker.
  if (ball_past_striker(game) && delivery_phase != DELIVERY_PHASE_SETTLED) {
    delivery_phase = DELIVERY_PHASE_PAST_STRIKER;
    s->state = BAT_BALL_GONE;
    ac_set_sampling(controller_of(INDEX_BATSMAN_1), SAMPLE_NEAREST);
    ac_set_speed(controller_of(INDEX_BATSMAN_1), 1.0f);
    return;
  }
  s->shot_id = SHOT_STANCE;
  s->lofted = 0;
  s->timing = 2;
  batting.advance = 0;
  s->outcome = SHOT_CLEAN;
  ac_set_state(controller_of(INDEX_BATSMAN_1), AC_PAUSE);
  if (human_batting(game)) {
    D3DXVECTOR4 ahead;
    // Looks one 0.02 step ahead. If by then the ball has reached the third timing zone's z, no
    // stroke is possible and a leave is forced.
    ball_predict_position(&ahead, &ball, BALL_TICK_DT);
    if (ahead.z * 100.0f >= timing_zones[2].z) {
      // Too late to play: the batsman lets it go.
      batting.shot_table = batting.tables[0];
      s->lofted = 0;
      batting.shot_foot = 0;
      batting.requested_shot = SHOT_LEAVE;
      batsman_start_shot(game, s, SHOT_DIR_LEAVE);
      return;
    }
    // Skill levels 0 and 3 read the pad; every other level reads the stick.
    if (skill_level == 0 || skill_level == 3)
      batsman_input_pad(game, s);
    else
      batsman_input_stick(game, s);
    return;
  }
  cpu_choose_and_start_shot(game, s);
}

void shot_in_progress(GameObject* game, BatsmanState* s) {
  BallState& ball = game->ball;
  if (human_batting(game)) {
    // The bat grows 0.2 per tick: from 1.0 it takes seven ticks to reach about 2.4, where the test
    // stops it. The radius and speed bonus are rewritten on each of those ticks.
    if (game->cheats.super_batsman && bat_scale() < 2.4f) {
      set_bat_scale(bat_scale() + 0.2f);
      s->capsules[0].radius = BAT_RADIUS_BIG;
      batting.shot_speed_bonus = 20.0f;
    }
  } else {
    set_bat_scale(1.0f);
    s->capsules[0].radius = CAPSULE_RADII[0];
    batting.shot_speed_bonus = 0.0f;
  }
  // Unlike facing, this does not return. The passed event carries the ball's x and y in world
  // units, and the striker is still moved below.
  if (ball_past_striker(game)) {
    s->state = BAT_BALL_GONE;
    delivery_phase = DELIVERY_PHASE_PAST_STRIKER;
    ac_set_sampling(controller_of(INDEX_BATSMAN_1), SAMPLE_NEAREST);
    ac_set_speed(controller_of(INDEX_BATSMAN_1), 1.0f);
    raise_tick_event(game, {.kind = TICK_BALL_PASSED, .pass = {ball.pos.x * 100.0f, ball.pos.y * 100.0f}});
  }
  CObject* const striker = GetCObject(INDEX_BATSMAN_1);
  // Shifts the striker by the contact's pos_adjust. For the computer this happens only while his x
  // lies within -12 to 12 world units.
  if (human_batting(game) || (striker->position.x >= -12.0f && striker->position.x <= 12.0f))
    cobject_move_motion_to(striker, s->pos_adjust, 0.0f);
}

void ball_gone(GameObject* game, BatsmanState* s) {
  // The replay shift of the contact fades over the next eight recorded
  // frames; the replay history is not kept yet, so only the count runs.
  while (s->blend_kind <= 8) ++s->blend_kind;
  // Needs batting.advance set and engine_pad_not_held to return 0 for PAD_S. Clearing advance
  // afterwards makes the regain-ground move start only once.
  if (batting.advance && engine_pad_not_held(game, game->side_controllers.batting_controller, PAD_S) == 0) {
    const D3DXVECTOR4 at = GetCObject(INDEX_BATSMAN_1)->position;
    const bool right = s->mirror == 0;
    // A right-hander (mirror 0) gets flags 128 | 4 and yaw 160; a left-hander gets flags 4 and yaw
    // 20.
    batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_REGAIN_GROUND),
                         right ? 128 | 4 : 4, &at, right ? 160.0f : 20.0f);
    for (const BatsmanMotion m : {BM_LEAN_ON_BAT_START, BM_LEAN_ON_BAT_LOOP, BM_LEAN_ON_BAT_LOOP})
      batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(m), 4, nullptr);
    path_blend_start_z(INDEX_BATSMAN_1, 105.0f, POINT_BAT_TIP, BM_REGAIN_GROUND, 0, BM_REGAIN_GROUND, 40);
    batting.advance = 0;
  }
  // The delivery's speed on the score panel.
  raise_tick_event(game,
                   {.kind = TICK_SPEED_CAPTION, .speed = {game->bowler.speed_mph, game->bowler.speed_kmh}});
  FieldingState& fielding = game->fielding;
  // Running begins on the 11th tick after the hit (about 0.44 s at 40 ms a tick), and never once
  // fielding is dead. runs_available is given that tick count.
  if (fielding.ticks_since_hit > 10 && fielding.phase != FIELDING_PHASE_DEAD) {
    for (const int object : {INDEX_BATSMAN_1, INDEX_BATSMAN_2}) {
      ac_set_speed(controller_of(object), 1.0f);
      ac_set_sampling(controller_of(object), SAMPLE_NEAREST);
    }
    game->running.runs_to_run = runs_available(&fielding, fielding.ticks_since_hit);
    game->running.idle_request = 1;
    s->state = BAT_RUNNING;
  }
  // s_missed_told is reset only in batsman_init. The event goes out on the first tick the phase is
  // past-striker or settled.
  if (!s_missed_told &&
      (delivery_phase == DELIVERY_PHASE_PAST_STRIKER || delivery_phase == DELIVERY_PHASE_SETTLED)) {
    s_missed_told = true;
    raise_tick_event(game, TICK_BALL_MISSED);
  }
}

} // namespace

int batsman_is_left_handed(const BatsmanState* const record) {
  // A missing record or card counts as right-handed.
  if (record == nullptr || record->card == nullptr) return 0;
  return card_player(*record->card)->left_handed != 0 ? 1 : 0;
}

// Left-handers stand at x = +5 and right-handers at -5, both at z = 103 world units, which is 14
// short of the striker's stumps at 117.
void striker_crease_position(D3DXVECTOR4* const out) {
  *out = D3DXVECTOR4(batsman_is_left_handed(&theGAME()->batsmen[0]) ? 5.0f : -5.0f, 0.0f, 103.0f, 1.0f);
}

// The non-striker stands at x = 15 for a left-arm bowler and -19 otherwise, at z = -103.
// batsman_init uses -25 instead of -19 for its first placement.
void nonstriker_crease_position(D3DXVECTOR4* const out) {
  *out = bowler_bowls_left_arm(theGAME()) ? D3DXVECTOR4(15.0f, 0.0f, -103.0f, 1.0f)
                                          : D3DXVECTOR4(-19.0f, 0.0f, -103.0f, 1.0f);
}

void batsman_object_position(const int object, D3DXVECTOR4* const out) {
  *out = GetCObject(object)->position;
}

// The handle offset is added to the part position unrotated. The handle-to-tip vector is rotated
// as a row vector through the upper 3×3 of part_rotation, so the axis keeps its 7.24 length with w
// = 0.
void bat_hitting_point(const CObject* const bat, D3DXVECTOR4* const start, D3DXVECTOR4* const axis) {
  const D3DXVECTOR4 p = bat->part_position;
  *start = D3DXVECTOR4(p.x + BAT_HANDLE.x, p.y + BAT_HANDLE.y, p.z + BAT_HANDLE.z, 1.0f);
  const D3DXVECTOR4 d(BAT_TIP.x - BAT_HANDLE.x, BAT_TIP.y - BAT_HANDLE.y, BAT_TIP.z - BAT_HANDLE.z, 0.0f);
  const D3DXMATRIX& r = bat->part_rotation;
  *axis = D3DXVECTOR4(d.x * r._11 + d.y * r._21 + d.z * r._31, d.x * r._12 + d.y * r._22 + d.z * r._32,
                      d.x * r._13 + d.y * r._23 + d.z * r._33, 0.0f);
}

// The hitting point lies three quarters of the way from handle to tip; with no rotation that is
// start + (5.40, 0.45, 0.25). bat_ball_contact compares its z with the ball's.
void batsman_bat_position(GameObject*, BatsmanState* const record) {
  BatCapsule& bat = record->capsules[0];
  bat_hitting_point(bat_object(record), &bat.start, &bat.axis);
  record->bat_point = D3DXVECTOR4(bat.start.x + 0.75f * bat.axis.x, bat.start.y + 0.75f * bat.axis.y,
                                  bat.start.z + 0.75f * bat.axis.z, 1.0f);
}

// Without a model or joint points the capsules keep their previous values. Capsule 0 is left to
// batsman_bat_position.
void batsman_body_capsules(GameObject*, BatsmanState* const record) {
  const cmodel* const model = GetCObject(body_object(record))->model;
  if (model == nullptr || model->joint_points == nullptr) return;
  const D3DXVECTOR4* const p = model->joint_points;
  for (int i = 1; i < BAT_CAPSULES; ++i) {
    BatCapsule& c = record->capsules[i];
    const D3DXVECTOR4& a = p[BODY_CAPSULE_POINTS[i][0]];
    const D3DXVECTOR4& b = p[BODY_CAPSULE_POINTS[i][1]];
    // Each axis is the full start-to-end vector, not a unit one; capsule 9, for example, runs from
    // joint 0 to joint 1.
    c.start = a;
    // The head's capsule runs from the neck to the top of the head, as every other one.
    c.axis = D3DXVECTOR4(b.x - a.x, b.y - a.y, b.z - a.z, 0.0f);
  }
}

void stop_stumps_animations() {
  for (const int object : {INDEX_STUMPS_NEAR, INDEX_STUMPS_FAR})
    if (ac* const c = GetCObject(object)->ac) ac_set_state(c, AC_STOP);
}

// Starts where the striker stands, dropped to y = 0 at yaw 90, and ends in the lean-on-bat loop.
// The last blend passes flags 2 rather than 4.
void batsman_hit_reaction(GameObject*, const int row) {
  D3DXVECTOR4 at = GetCObject(INDEX_BATSMAN_1)->position;
  at.y = 0.0f;
  batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, row, 4, &at, 90.0f);
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_START), 4, nullptr);
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_LOOP), 2, nullptr);
}

void striker_motion_settle(GameObject*) {
  ac* const c = controller_of(INDEX_BATSMAN_1);
  ac_set_sampling(c, SAMPLE_NEAREST);
  ac_set_speed(c, 1.0f);
}

void striker_pose_and_advance(GameObject* game) {
  // The flag is set only around this one animate call, so the forced advance reaches the striker
  // and his bat and no other object.
  game->engine.force_anim_advance = 1;
  cobject_animate(GetCObject(INDEX_BATSMAN_1), GetCObject(INDEX_BAT_1));
  game->engine.force_anim_advance = 0;
}

void batsman_init(GameObject* game, BatsmanState* striker_record, BatsmanState* nonstriker_record) {
  batsman_reset_running_state(game);
  delivery_phase = DELIVERY_PHASE_NONE;
  // Each bank loads only while its first motion has no frames, so later calls reuse what is
  // already loaded.
  if (motion_frames(cmotion_raw(MOTION_SHOT_FIRST)) == 0) load_batsman_shot_captures(game);
  if (motion_frames(cmotion_raw(MOTION_BATSMAN_FIRST)) == 0) load_batsman_captures(game);
  for (BatsmanState* r : {striker_record, nonstriker_record}) {
    clear_shot_values(r);
    r->can_meet = 0;
    r->outcome = 0;
    r->body_hit = 0;
    r->height_adjust = 1;
    r->stance = -1;
    for (int i = 0; i < BAT_CAPSULES; ++i) r->capsules[i].radius = CAPSULE_RADII[i];
  }
  // batsman_update drives only role 0; for role 1 it returns at once.
  striker_record->role = 0;
  striker_record->state = BAT_TAKE_POSITIONS;
  striker_record->card = striker;
  nonstriker_record->role = 1;
  nonstriker_record->state = BAT_IDLE;
  nonstriker_record->card = non_striker;
  batting.best_cpu_shot = nullptr;
  batting.advance = 0;
  s_missed_told = false;
  // Set before the start below, because striker_crease_position and batsman_start_motion read the
  // card and mirror of theGAME()->batsmen[0].
  striker_record->mirror = batsman_is_left_handed(striker_record) ? ANIM_MIRROR : 0;
  D3DXVECTOR4 at;
  striker_crease_position(&at);
  batsman_start_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, SHOT_STANCE, 4, &at, 90.0f);
  batsman_blend_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_STRETCHING1), 4, nullptr);
  at = D3DXVECTOR4(bowler_bowls_left_arm(game) ? 15.0f : -25.0f, 0.0f, -103.0f, 1.0f);
  batsman_start_motion(INDEX_BATSMAN_2, MOTION_BATSMAN_FIRST, movement_row(BM_STRETCHING2), 4, &at, 0.0f);
  batsman_blend_motion(INDEX_BATSMAN_2, MOTION_BATSMAN_FIRST, movement_row(BM_STRETCHING3), 4, nullptr);
}

void batsman_take_positions(GameObject* game, BatsmanState* s) {
  // Moving to guard first means this handler runs once per delivery.
  s->state = BAT_GUARD;
  clear_shot_values(s);
  s->card = striker;
  batting.best_cpu_shot = nullptr;
  s->mirror = batsman_is_left_handed(s) ? ANIM_MIRROR : 0;
  D3DXVECTOR4 at;
  striker_crease_position(&at);
  batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_STRAIGHTEN_GLOVES), 4, &at,
                       90.0f);
  static constexpr BatsmanMotion STRIKER_CHAIN[] = {BM_WAITING_FIDGET, BM_TEND_TO_PITCH, BM_STRETCHING1,
                                                    BM_STRAIGHTEN_GLOVES, BM_STRETCHING2};
  queue_chain(INDEX_BATSMAN_1, STRIKER_CHAIN, 5);
  nonstriker_crease_position(&at);
  batsman_start_motion(INDEX_BATSMAN_2, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_START), 4, &at,
                       0.0f);
  static constexpr BatsmanMotion PARTNER_CHAIN[] = {
      BM_LEAN_ON_BAT_LOOP, BM_LEAN_ON_BAT_LOOP,  BM_LEAN_ON_BAT_LOOP,  BM_LEAN_ON_BAT_LOOP,
      BM_LEAN_ON_BAT_END,  BM_STRAIGHTEN_GLOVES, BM_LEAN_ON_BAT_START, BM_LEAN_ON_BAT_LOOP,
      BM_LEAN_ON_BAT_LOOP, BM_LEAN_ON_BAT_LOOP,  BM_LEAN_ON_BAT_LOOP,  BM_LEAN_ON_BAT_END,
      BM_STRETCHING1,      BM_LEAN_ON_BAT_START, BM_LEAN_ON_BAT_LOOP,  BM_LEAN_ON_BAT_LOOP,
      BM_LEAN_ON_BAT_LOOP, BM_LEAN_ON_BAT_LOOP,  BM_LEAN_ON_BAT_END};
  queue_chain(INDEX_BATSMAN_2, PARTNER_CHAIN,
              static_cast<int>(sizeof PARTNER_CHAIN / sizeof PARTNER_CHAIN[0]));
  // With a human on either side, the idles start part way through. n is 9 × draw and n2 is 14 ×
  // draw, both truncated. n2 is redrawn, at most 64 times, while n is 0 or 8 and n2 is 6 or 7. The
  // chains hold six and twenty items, and skip_items stops at the last one.
  if (!both_sides_computer(game)) {
    const int n = static_cast<int>(9.0f * batting_draw());
    int n2 = static_cast<int>(14.0f * batting_draw());
    for (int guard = 0; (n == 0 || n == 8) && (n2 == 6 || n2 == 7) && guard < 64; ++guard)
      n2 = static_cast<int>(14.0f * batting_draw());
    skip_items(INDEX_BATSMAN_1, n);
    skip_items(INDEX_BATSMAN_2, n2);
  }
  // The big-bat cheat sets scale 2.3 and the big radius but leaves shot_speed_bonus unchanged.
  if (human_batting(game) && game->cheats.big_bat) {
    set_bat_scale(2.3f);
    s->capsules[0].radius = BAT_RADIUS_BIG;
  } else {
    set_bat_scale(1.0f);
    s->capsules[0].radius = CAPSULE_RADII[0];
    batting.shot_speed_bonus = 0.0f;
  }
}

void batsman_update(GameObject* game, BatsmanState* s) {
  if (s->role != 0) return; // the running drives the non-striker from the striker's call
  batsman_bat_position(game, s);
  batsman_body_capsules(game, s);
  const ac* const controller = controller_of(INDEX_BATSMAN_1);
  const int frame = controller != nullptr ? controller->frame : 0;
  switch (s->state) {
  case BAT_FACING:
    facing(game, s);
    break;
  case BAT_READY:
    // The ready pose holds at frame 80, while the pat event still goes out every tick with the
    // frame.
    if (frame == 80) ac_set_state(controller_of(INDEX_BATSMAN_1), AC_PAUSE);
    raise_tick_event(game, {.kind = TICK_BATSMAN_PAT, .frame = frame});
    break;
  case BAT_SHOT:
    shot_in_progress(game, s);
    break;
  case BAT_PRE_DELIVERY:
    if (human_batting(game)) batsman_shuffle_input(game, s);
    raise_tick_event(game, {.kind = TICK_BATSMAN_PAT, .frame = frame});
    break;
  case BAT_BALL_GONE:
    ball_gone(game, s);
    break;
  case BAT_TAKE_POSITIONS:
    batsman_take_positions(game, s);
    break;
  default:
    // States 14 to 20 are between balls; that handler gets batting.advance by pointer.
    if (s->state >= 14 && s->state <= 20) batsman_between_balls(&batting.advance);
    break;
  }
  // Running calls are made every tick once ticks_since_hit is positive, whatever the state.
  if (game->fielding.ticks_since_hit > 0) batsman_running_calls();
}
