// The fielding records of one delivery: the per-ball reset, placing the
// field and the fielders' between-ball chains.
#include "app/services.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/mbcfg.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/batsman.h"
#include "sim/bowler_record.h"
#include "sim/field_settings.h"
#include "sim/internal/fielding_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"

#include <algorithm>
#include <cstring>

using namespace fielding_detail;

namespace {

// A single module for all fielding, zeroed lazily on first access.
FieldingModule s_module;
bool s_module_ready = false;

// A field when no setting can be read: slip, gully, point, cover, mid-off,
// mid-on, mid-wicket, square leg and fine leg for a right-handed batsman.
constexpr float FALLBACK_POSITIONS[9][2] = {{28, 200},   {75, 170},   {235, 95},   {210, -60}, {95, -330},
                                            {-95, -330}, {-225, -30}, {-240, 110}, {-330, 600}};
// Setting ids for the fallback field, by index. Through the class rule in PlaceFieldersForSetting,
// 30 gives class 3, 29 gives class 0, and the rest give class 2.
constexpr int32_t FALLBACK_IDS[9] = {30, 29, 14, 13, 12, 22, 21, 20, 7};

int bowler_kind() { return theGAME()->bowler.kind; }

bool striker_left_handed() { return batsman_is_left_handed(&theGAME()->batsmen[0]) != 0; }

// The object's current item moves on to the next one; false at the last.
bool move_to_next_item(const int object) {
  ac* const c = controller_of_object(object);
  if (c == nullptr || c->current == nullptr || c->current->next == nullptr) return false;
  c->current = c->current->next;
  // The new item plays from its first frame.
  c->frame = c->current->first_frame;
  c->position = static_cast<float>(c->frame);
  return true;
}

} // namespace

FieldingModule* GetFieldingModule() {
  if (!s_module_ready) ResetFieldingModule();
  return &s_module;
}

// Zeroing covers every field; the -1 remembered level forces the first PlaceFieldersForSetting to
// choose a setting.
void ResetFieldingModule() {
  std::memset(&s_module, 0, sizeof s_module);
  s_module.last_predicted_tick = -1;
  s_module.remembered_level = -1;
  s_module.standing = 1;
  s_module.camera_distance = 4000.0f;
  s_module_ready = true;
}

// Situation levels are multiples of 8; any other gives -1, so for example 16 gives preset 10 and
// 24 gives -1.
int PresetForSituation(const int level) {
  switch (level) {
  case 0:
  case 40:
    return 0;
  case 8:
    return 5;
  case 16:
    return 10;
  case 48:
    return 3;
  case 56:
    return 6;
  case 64:
    return 9;
  case 72:
    return 11;
  default:
    return -1;
  }
}

// Aggression packs the situation in the bits above 2 and the variant in the low three bits: 19 is
// situation 16, variant 3.
int GetFieldSituation() { return fs().aggression & ~7; }
int GetFieldVariant() { return fs().aggression & 7; }

// Linear map with no clamping; an empty or reversed range gives 0. Example: 180 from 140..220 to
// 130..190 is 40 / 80 * 40 + 130 = 150.
float RemapRange(const float value, const float from_low, const float from_high, const float to_low,
                 const float to_high) {
  if (from_low >= from_high || to_low >= to_high) return 0.0f;
  return (to_high - to_low) / (from_high - from_low) * (value - from_low) + to_low;
}

// Fielders and the keeper map to slots 0..9, the bowler to 10, and any other object falls back to
// slot 0.
FieldPlacement* GetFieldPlacement(const int object) {
  GameObject* const game = theGAME();
  if (object >= INDEX_FIELDER_FIRST && object <= INDEX_KEEPER)
    return &game->placements[object - INDEX_FIELDER_FIRST];
  if (object == INDEX_BOWLER) return &game->placements[10];
  return &game->placements[0];
}

void SetChosenFielder(const int object) {
  fs().chosen_object = object;
  fs().chosen_index = object == INDEX_BOWLER ? 10 : object - INDEX_FIELDER_FIRST;
}

void SetFieldingFrameBudget(const int tick) { fs().intercept_tick = std::min(tick, FIELDING_HORIZON_TICKS); }

int ManualFieldingActive() {
  const GameObject* const game = theGAME();
  if (bowling_team == g.team1) return game->options.manual_fielding[0] != 0 ? 1 : 0;
  if (bowling_team == g.team2) return game->options.manual_fielding[1] != 0 ? 1 : 0;
  return 0;
}

// An out-of-range argument keeps the stored variant; a stored value outside 0..2 becomes 1. The
// batting variant below uses 0..3 with default 0.
void SetFieldingCameraVariant(const int variant) {
  CameraPlayChoice& play = theGAME()->camera_play;
  if (variant >= 0 && variant < 3) play.fielding_variant = variant;
  if (play.fielding_variant < 0 || play.fielding_variant > 2) play.fielding_variant = 1;
  SetFieldingCamera();
}

void SetBattingCameraVariant(const int variant) {
  CameraPlayChoice& play = theGAME()->camera_play;
  if (variant >= 0 && variant < 4) play.batting_variant = variant;
  if (play.batting_variant < 0 || play.batting_variant > 3) play.batting_variant = 0;
  SetBattingCamera();
}

// Even-odd test in the x-z plane that returns 1 outside. Fewer than three vertices count as
// inside. The division only runs when the edge straddles the point's z, so its z values differ.
int OutsideBoundaryPolygon(const int count, const D3DXVECTOR4* const polygon,
                           const D3DXVECTOR4* const point) {
  if (polygon == nullptr || count < 3) return 0;
  // Crossings of a ray towards +x: an even count is outside.
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const D3DXVECTOR4& a = polygon[i];
    const D3DXVECTOR4& b = polygon[j];
    if ((a.z > point->z) != (b.z > point->z) && point->x < (b.x - a.x) * (point->z - a.z) / (b.z - a.z) + a.x)
      inside = !inside;
  }
  return inside ? 0 : 1;
}

// Queues a clapping start and a chain of idle, stretch, squat and clap motions, with each blend
// looked up by the from and to motions. Against spin the keeper stands at z 140.
void SetupFielderMilling(FieldPlacement* const placement, int* const counter) {
  if (placement == nullptr) return;
  const int object = placement->object;
  const bool keeper = object == INDEX_KEEPER;
  D3DXVECTOR4 at = placement->stand_point;
  if (keeper && spinner(bowler_kind())) at.z = 140.0f;
  const float yaw = placement->heading * DEG;
  StartPlayerMotionAt(object, &at, yaw, FM_CLAPPING_ABOVE_HEAD, ANIM_PLAY);
  const GameObject* const game = theGAME();
  const MBCFG* const table = game->engine.mbcfg;
  auto queue = [&](const int motion, const int from, const int to) {
    CMotion* const m = cmotion_raw(motion);
    CObject* const record = cobject_raw(object);
    // A missing record, controller or empty motion skips just that link.
    if (record == nullptr || record->ac == nullptr || m == nullptr || motion_frames(m) <= 0) return;
    cobject_queue_motion(record, nullptr, m, nullptr, ANIM_PLAY,
                         table != nullptr ? mbcfg_find(table, from, to) : nullptr);
    record->scene_motion = motion;
  };
  queue(FM_IDLE_STAND, FM_CLAPPING_ABOVE_HEAD, FM_IDLE_STAND);
  queue(keeper ? FM_STRETCHING2 : FM_IDLE_STAND, FM_IDLE_STAND, FM_STRETCHING2);
  queue(FM_SQUATTING_WAITING, FM_STRETCHING2, FM_SQUATTING_WAITING);
  queue(keeper ? FM_STRETCHING4 : FM_IDLE_STAND, FM_IDLE_STAND, FM_STRETCHING2);
  queue(FM_CLAPPING, FM_STRETCHING4, FM_CLAPPING);
  queue(keeper ? FM_STRETCHING1 : FM_IDLE_STAND, FM_IDLE_STAND, FM_STRETCHING2);
  queue(FM_STANDING_HANDS_ON_HIPS, FM_STRETCHING1, FM_STANDING_HANDS_ON_HIPS);
  queue(FM_STANDING_WANDER_STROKE_HEAD, FM_STANDING_HANDS_ON_HIPS, FM_STANDING_WANDER_STROKE_HEAD);
  // The stagger below uses the shared counter. A fielder straight behind the bowler moves it on by
  // 2, and any other uses counter plus object; either way he skips n modulo 14 items, so a counter
  // of 4 behind the bowler skips 6.
  if (game->side_controllers.batting_controller < 0 && game->side_controllers.bowling_controller < 0) return;
  if (counter == nullptr) return;
  int n;
  if (std::fabs(placement->stand_point.x) < 100.0f && placement->stand_point.z < -100.0f) {
    *counter += 2;
    n = *counter;
  } else {
    n = *counter + object;
  }
  for (int k = n % 14; k > 0; --k)
    if (!move_to_next_item(object)) {
      trace("ERROR in fielding init\n");
      break;
    }
}

void PlaceFieldersForSetting(const int force) {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingModule& m = mod();
  SetFieldingFolder();
  // A new setting is chosen only under computer fielding or when forced, and then only when the
  // aggression changed, on the first call, or when forced; with situation 16 and variant 3 that is
  // preset 13, capped at 14.
  if ((computer_fielding() || force == 1) &&
      (f.aggression != m.remembered_level || m.remembered_level == -1 || force == 1)) {
    m.remembered_level = f.aggression;
    const int preset = PresetForSituation(GetFieldSituation());
    // An unknown level keeps the first preset rather than reading before the table.
    SetActiveFieldSetting(preset < 0 ? 0 : std::min(preset + GetFieldVariant(), 14));
  }
  const int kind = bowler_kind();
  int active = GetActiveFieldSetting();
  // In unlimited-overs matches, bowler kinds 2 to 4 swap some settings for nearer ones.
  if (g.tmnt_overs == static_cast<int16_t>(OVERS_UNLIMITED) && kind >= 2 && kind <= 4) {
    if (kind == 4 && (active == 4 || active == 5)) active = 3;
    if (kind == 4 && (active == 7 || active == 8)) active = 6;
    if (active == 1 || active == 2) active = 0;
    SetActiveFieldSetting(active);
  }
  const D3DXVECTOR4* positions = FieldSettingPositions(active);
  const int32_t* ids = FieldSettingPositionClasses(active);
  D3DXVECTOR4 fallback[9];
  if (positions == nullptr || ids == nullptr) {
    for (int k = 0; k < 9; ++k)
      fallback[k] = D3DXVECTOR4(FALLBACK_POSITIONS[k][0], 0, FALLBACK_POSITIONS[k][1], 1);
    positions = fallback;
    ids = FALLBACK_IDS;
  }
  const bool left = striker_left_handed();
  for (int k = 0; k < 9; ++k) {
    FieldPlacement& p = game->placements[k];
    D3DXVECTOR4 pos = positions[k];
    const int id = ids[k];
    // Close catchers (id 30 and up) are pulled in towards the batsman for kinds 2 to 4, keeping
    // their side of the pitch.
    if (id >= 30 && (kind == 2 || kind == 3 || kind == 4)) {
      const float sign = pos.x < 0.0f ? -1.0f : 1.0f;
      if (kind == 4) {
        pos.z = RemapRange(pos.z, 140, 220, 130, 190);
        pos.x = sign * RemapRange(std::fabs(pos.x), 50, 160, 30, 140);
      } else {
        pos.z = RemapRange(pos.z, 140, 220, 130, 150);
        pos.x = sign * RemapRange(std::fabs(pos.x), 50, 160, 20, 110);
      }
    }
    // The whole field mirrors for a left-handed striker.
    if (left) pos.x = -pos.x;
    pos.w = 1.0f;
    p.position = pos;
    p.position_class = id < 23 ? 2 : id < 30 ? 0 : id - 27;
  }
  FieldPlacement& keeper = game->placements[9];
  const bool left_arm = game->bowler.arm == 1;
  float kx, kz;
  // The keeper stands up for kinds 2 and 3 and further back otherwise, offset by the striker's
  // hand and the bowler's arm; keeper_ready_ticks grows with distance.
  if (kind == 2 || kind == 3) {
    f.keeper_ready_ticks = 65;
    kz = 130.0f;
    kx = left ? -5.0f : 5.0f;
  } else if (kind == 4) {
    f.keeper_ready_ticks = 70;
    kz = 180.0f;
    kx = left ? (left_arm ? -3.0f : -10.0f) : (left_arm ? 10.0f : 3.0f);
  } else {
    f.keeper_ready_ticks = 75;
    kz = 210.0f;
    kx = left ? (left_arm ? -5.0f : -12.0f) : (left_arm ? 12.0f : 5.0f);
  }
  keeper.position_class = 1;
  keeper.position = keeper.stand_point = D3DXVECTOR4(kx, 0, kz, 1);
  keeper.object = INDEX_KEEPER;
  keeper.heading = wrap_radians(MATH_PI - std::atan2(kz - 100.0f, kx));
  int stagger = 2 * static_cast<int>((vu0_random() - 1.0f) * 4.0f);
  for (int k = 0; k < 9; ++k) {
    FieldPlacement& p = game->placements[k];
    const int object = INDEX_FIELDER_FIRST + k;
    p.object = object;
    p.heading = wrap_radians(MATH_PI - std::atan2(p.position.z - 100.0f, p.position.x));
    // Class 2 fielders stand 40 units off their position along the heading.
    if (p.position_class == 2)
      p.stand_point = D3DXVECTOR4(p.position.x - 40.0f * std::cos(p.heading), 0,
                                  p.position.z + 40.0f * std::sin(p.heading), 1);
    else
      p.stand_point = p.position;
    // Free fielders idle, clap and rest hands on hips; on the positive x side they start two items
    // in, so the two halves of the field are out of step.
    if (p.position_class == 0) {
      const float yaw = p.heading * DEG;
      StartPlayerMotionAt(object, &p.stand_point, yaw, FM_IDLE_STAND, ANIM_PLAY);
      QueuePlayerMotionTurned(object, FM_CLAPPING, 0.0f, ANIM_PLAY);
      QueuePlayerMotionTurned(object, FM_STANDING_HANDS_ON_HIPS, 0.0f, ANIM_PLAY);
      if (p.stand_point.x > 0.0f && move_to_next_item(object)) move_to_next_item(object);
    } else {
      SetupFielderMilling(&p, &stagger);
    }
    controller_speed(object, 1.0f, SAMPLE_NEAREST);
  }
}

void InitFielding() {
  GameObject* const game = theGAME();
  FieldingState& f = fs();
  FieldingControl& c = ctl();
  FieldingModule& m = mod();
  path_blend_clear_all();
  flow_request(game->flow, FLOW_REQUEST_SCENE_RESTART); // the next ball's scenes start afresh
  f.hit_replay_frame = -1;
  game->replay.replay_record_state = REPLAY_RECORD_IDLE; // the bowler asks for this ball's recording
  // An empty chatting capture means captures and settings were never loaded.
  if (motion_frames(cmotion_raw(FM_CHATTING)) == 0) {
    LoadFielderCaptures();
    InitFieldSettings();
  }
  GiveBallToPlayer(INDEX_BOWLER, game->bowler.mirror != 0 ? 1 : 0);
  if (striker != nullptr) f.aggression = striker->bowler_num;
  f.manual = ManualFieldingActive();
  f.phase = FIELDING_PHASE_WAITING;
  f.ticks_since_hit = 0;
  f.intercept_tick = f.keeper_arrival_tick = f.bowler_arrival_tick = f.stumps_tick = -1;
  f.gather_frames = f.release_tick = f.boundary_tick = f.celebration_tick = f.throw_end = -1;
  f.boundary_reached = f.run_loops = f.four = f.six = f.bowler_to_stumps = 0;
  f.chosen_object = f.chosen_index = 0;
  f.catchable = 1;
  f.approach_motion = f.action_motion = f.follow_motion = f.after_motion = -1;
  f.gather_frame = f.release_frame = -1;
  f.approach_loops = 0;
  f.action_yaw = 0.0f;
  f.mirror = 0;
  c.camera_request = 0;
  c.return_tick = -1;
  c.bowled_tick = -1;
  c.dropped = 0;
  c.ready_request = 0;
  c.getup_counter = -1;
  c.stumps_count = 0;
  c.reacting_fielder = -1;
  m.throw_pending = 1;
  m.manual_throw_state = m.manual_chase_state = m.throw_chosen = 0;
  m.camera_distance = 4000.0f;
  // The prediction restarts from tick 0 for the new ball.
  m.last_predicted_tick = -1;
  m.gather_seen = 0;
  m.throw_ready = 1;
  m.catch_dropped = 0;
  m.map_ball = 1;
  m.correction_tick = 1;
  m.action_started = 0;
  m.in_easy_reach = 0;
  m.keeper_waiting = m.bowler_waiting = 0;
  m.keeper_broke = m.bowler_broke = 0;
  m.slow_throw = m.butter_fingers = 0;
  m.ghost_speed = 0.0f;
  for (int i = 0; i < 11; ++i)
    f.fielding_card[i] = current_bowling_card != nullptr ? &current_bowling_card[i] : nullptr;
  const int inning = std::clamp<int>(g.game_inning, 0, 3);
  // Placement is forced on an innings' first ball, when no over or delivery has been bowled.
  PlaceFieldersForSetting(g.game_overs[inning] == 0 && over_delivery == 0 ? 1 : 0);
  FieldPlacement& bowler = game->placements[10];
  bowler.object = INDEX_BOWLER;
  bowler.position_class = -1;
  bowler.heading = -MATH_PI / 2.0f;
  bowler.position = bowler.stand_point = D3DXVECTOR4(0, 0, -117.0f, 1);
  // Cards by role: the bowler, the keeper, and the others in card order.  A
  // card with more than nine others (a corrupt save) stops at the ninth
  // rather than running into the keeper's and the bowler's records.
  for (FieldPlacement& p : game->placements) p.card = nullptr;
  int next = 0;
  for (int i = 0; i < 11; ++i) {
    BowlingCardEntry* const entry = f.fielding_card[i];
    if (entry == nullptr) continue;
    if (entry->role == BOWL_THIS_END)
      bowler.card = entry;
    else if (entry->role == BOWL_KEEPER)
      game->placements[9].card = entry;
    else if (next < 9)
      game->placements[next++].card = entry;
  }
}
