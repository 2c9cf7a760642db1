// The bowler (scene object 5): his record, the set-up of a delivery, the
// per-tick state machine from milling at his mark through the run-in, the
// aim or power phase and the stride to the release, the launch of the ball by
// his kind and delivery type, the wide call, and which bowler bowls from
// which end.
#include "app/game_object.h"
#include "app/input.h"
#include "app/services.h"
#include "engine/camera_geometry.h"
#include "engine/engine.h"
#include "match/game_state.h"
#include "match/match_scene.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/fielding.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/bowler_internal.h"
#include "sim/internal/sim_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// The bowler kind for each bowling style, read by bowler_kind_of_style.
constexpr int16_t BOWLER_KIND_TABLE[STYLE_COUNT] = {
    BOWL_LEG_SPIN, BOWL_OFF_SPIN, BOWL_OFF_SPIN, BOWL_LEG_SPIN,  BOWL_SWING,
    BOWL_SWING,    BOWL_FAST,     BOWL_FAST,     BOWL_SUPERFAST, BOWL_SUPERFAST};
// A false entry is left arm. A style outside the table also counts as left arm in
// bowler_bowls_left_arm and ResetBowler.
constexpr bool RIGHT_ARM_STYLE[STYLE_COUNT] = {true, true,  false, false, false,
                                               true, false, true,  false, true};

// Per kind (index kind - 1, kind 5 as kind 1).
struct KindConstants {
  // Start x for each arm. The override values apply only when start_point is asked for them and
  // arm_override is nonzero.
  float x_right, x_right_override, x_left, x_left_override;
  float z;
  float yaw;
  int motion;
  int release_frame;
  int hud_icon;
  // Copied into s_runin_delay when the delivery motion is set.
  int runin_delay;
  // The countdown before the run-in, chosen by whether the game type is nets.
  int countdown_match, countdown_nets;
  int stride_frame; // the frames stride_frame and stride_frame + 1 move the run-up on
  float stride;     // by this along z
};
// Rows by the motions they start: fast (superfast shares it through constants), leg spin, off
// spin, swing.
constexpr KindConstants KINDS[4] = {
    {15, 12, -15, -13, -278, 90, BOWLER_MOTION_FAST_BOWLER_DELIVERY, 116, 2, 0, 21, 31, 103, 1.2f},
    {10, 10, -10, -10, -142, -90, BOWLER_MOTION_LEG_SPIN_AUSTRALIAN, 69, 0, 25, 43, 50, 56, 1.0f},
    {10, 10, -10, -10, -142, -90, BOWLER_MOTION_OFF_SPIN_ENGLAND, 84, 1, 25, 28, 28, 71, 1.0f},
    {15, 6, -15, -8, -255, 90, BOWLER_MOTION_SWING_BOWLER, 125, 2, 0, 12, 20, 112, 1.0f},
};

// Deviations by pitch condition: pace c0..c2, leg spin c0..c3, off spin c0..c3.
constexpr float PACE_DEV[5][3] = {
    {0.5f, 0.3f, 0.1f}, {0.5f, 0.3f, 0.1f}, {0.5f, 0.3f, 0.1f}, {0.7f, 0.5f, 0.3f}, {0.7f, 0.5f, 0.3f}};
// Rows are the pitch condition 0..4. Columns 0 and 1 scale side spin by the sign of sx; columns 2
// and 3 scale spin about x by the sign of sy.
constexpr float LEG_DEV[5][4] = {{2.0f, 2.0f, 9.0f, 15.0f},
                                 {1.0f, 1.0f, 13.0f, 12.0f},
                                 {1.0f, 2.0f, 15.0f, 12.0f},
                                 {1.6f, 2.8f, 19.0f, 8.0f},
                                 {2.5f, 3.3f, 19.0f, 8.0f}};
constexpr float OFF_DEV[5][4] = {{2.5f, 2.5f, 2.0f, 5.0f},
                                 {0.7f, 1.0f, 3.0f, 3.0f},
                                 {1.5f, 1.0f, 3.0f, 3.0f},
                                 {1.5f, 2.0f, 5.0f, 2.0f},
                                 {2.8f, 2.0f, 5.0f, 2.0f}};
// Added to the difficulty swing value to give the swing ball's sideways acceleration.
constexpr float SWING_ADDITION = 1.5f;

// The bowler's bank (motions 100..128), below captures\bowler\.
constexpr const char* BOWLER_CAPTURES[29] = {"appeal_fast_edge_out",
                                             "appeal_fast_lbw_not_out",
                                             "appeal_fast_lbw_out",
                                             "appeal_not_out_spinner",
                                             "appeal_out_spinner",
                                             "celebrate_spinner",
                                             "fast_bowler_delivery",
                                             "fast_celebrate_1",
                                             "fast_celebrate_2",
                                             "fast_near_miss_2",
                                             "fast_near_miss_3",
                                             "fast_bowler_follow_through",
                                             "get_in_position_at_stumps",
                                             "jog_to_stand",
                                             "leg_spin_australian",
                                             "fast_near_miss_1",
                                             "off_spin_england",
                                             "poised_into_stand",
                                             "spinner_walk_and_catch",
                                             "swing_bowler",
                                             "swing_follow_through",
                                             "turn_180",
                                             "turn_back",
                                             "turn_to_run",
                                             "walk_into_stand",
                                             nullptr, // the walk loop, a fielder capture
                                             "walk_start",
                                             "turn_for_stumps1",
                                             "position_fielder"};
// The full path used for the table's null row, both in loading and in the compile-time checks.
constexpr char WALK_LOOP_CAPTURE[] = "captures\\fielder\\walk_loop.bin";

// Each named bowler motion is the capture it is named after (the walk loop by its path).
constexpr bool bowler_capture_is(const BowlerMotion motion, const std::string_view name) {
  // Row index is motion minus MOTION_BOWLER_FIRST. Being constexpr, the static_asserts below fail
  // to compile if the enum and this table drift apart.
  const char* const row = BOWLER_CAPTURES[motion - MOTION_BOWLER_FIRST];
  return name == (row != nullptr ? row : WALK_LOOP_CAPTURE);
}
static_assert(bowler_capture_is(BOWLER_MOTION_APPEAL_FAST_EDGE_OUT, "appeal_fast_edge_out"));
static_assert(bowler_capture_is(BOWLER_MOTION_APPEAL_FAST_LBW_NOT_OUT, "appeal_fast_lbw_not_out"));
static_assert(bowler_capture_is(BOWLER_MOTION_APPEAL_FAST_LBW_OUT, "appeal_fast_lbw_out"));
static_assert(bowler_capture_is(BOWLER_MOTION_APPEAL_NOT_OUT_SPINNER, "appeal_not_out_spinner"));
static_assert(bowler_capture_is(BOWLER_MOTION_APPEAL_OUT_SPINNER, "appeal_out_spinner"));
static_assert(bowler_capture_is(BOWLER_MOTION_CELEBRATE_SPINNER, "celebrate_spinner"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_BOWLER_DELIVERY, "fast_bowler_delivery"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_CELEBRATE_1, "fast_celebrate_1"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_CELEBRATE_2, "fast_celebrate_2"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_NEAR_MISS_2, "fast_near_miss_2"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_NEAR_MISS_3, "fast_near_miss_3"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_BOWLER_FOLLOW_THROUGH, "fast_bowler_follow_through"));
static_assert(bowler_capture_is(BOWLER_MOTION_LEG_SPIN_AUSTRALIAN, "leg_spin_australian"));
static_assert(bowler_capture_is(BOWLER_MOTION_FAST_NEAR_MISS_1, "fast_near_miss_1"));
static_assert(bowler_capture_is(BOWLER_MOTION_OFF_SPIN_ENGLAND, "off_spin_england"));
static_assert(bowler_capture_is(BOWLER_MOTION_POISED_INTO_STAND, "poised_into_stand"));
static_assert(bowler_capture_is(BOWLER_MOTION_SPINNER_WALK_AND_CATCH, "spinner_walk_and_catch"));
static_assert(bowler_capture_is(BOWLER_MOTION_SWING_BOWLER, "swing_bowler"));
static_assert(bowler_capture_is(BOWLER_MOTION_SWING_FOLLOW_THROUGH, "swing_follow_through"));
static_assert(bowler_capture_is(BOWLER_MOTION_TURN_180, "turn_180"));
static_assert(bowler_capture_is(BOWLER_MOTION_WALK_LOOP, "captures\\fielder\\walk_loop.bin"));
static_assert(bowler_capture_is(BOWLER_MOTION_TURN_FOR_STUMPS1, "turn_for_stumps1"));
static_assert(bowler_capture_is(BOWLER_MOTION_POSITION_FIELDER, "position_fielder"));

// Ticks until the bowler's motion starts playing in the run-in.
int32_t s_runin_delay;

// Superfast maps to row 0, and other kinds are clamped to 1..4 before subtracting 1.
const KindConstants& constants(const int kind) {
  return KINDS[(kind == BOWL_SUPERFAST ? 1 : std::clamp(kind, 1, 4)) - 1];
}

// The bowler's card, else the current bowler's card, else right-arm medium fast.
int bowler_style(const GameObject* game) {
  return game->bowler.card != nullptr
             ? card_player(*game->bowler.card)->bowling_style
             : (current_bowler != nullptr ? card_player(*current_bowler)->bowling_style
                                          : static_cast<int>(STYLE_RIGHT_ARM_MEDIUM_FAST));
}

// Clamped so the PACE_DEV, LEG_DEV and OFF_DEV rows and the difficulty slot offsets stay in range.
int condition(const GameObject* game) { return std::clamp(game->venue.pitch_condition, 0, 4); }

// A negative controller index marks a CPU side.
bool cpu_bowling(const GameObject* game) { return game->side_controllers.bowling_controller < 0; }
bool cpu_batting(const GameObject* game) { return game->side_controllers.batting_controller < 0; }

ac* bowler_ac() { return GetCObject(INDEX_BOWLER)->ac; }
// -1 without a controller, so comparisons against release-frame offsets fail.
int bowler_frame() {
  const ac* const c = bowler_ac();
  return c != nullptr ? c->frame : -1;
}

// Null when the motion is not loaded or has no frames.
CMotion* loaded(const int motion) {
  CMotion* const m = cmotion_raw(motion);
  return m != nullptr && motion_frames(m) > 0 ? m : nullptr;
}

// The animate flag and scene_motion are set even when the motion is not loaded, so the next
// queue_motion looks up its blend from this motion.
void start_motion(const int motion, const D3DXVECTOR4& at, const float yaw, const uint32_t flags) {
  CMotion* const m = loaded(motion);
  CObject* const bowler = GetCObject(INDEX_BOWLER);
  set_object_animate_flag(INDEX_BOWLER, 1);
  bowler->scene_motion = motion;
  if (m != nullptr)
    cobject_start_motion_at(bowler, nullptr, static_cast<uint32_t>(motion), &at, yaw, m, nullptr, flags);
}

// The blend entry is found from the previous scene motion to the new one, so it must be looked up
// before scene_motion is overwritten.
void queue_motion(const int motion, const uint32_t flags) {
  CMotion* const m = loaded(motion);
  CObject* const bowler = GetCObject(INDEX_BOWLER);
  const MBCFG* const entry = mbcfg_find(theGAME()->engine.mbcfg, bowler->scene_motion, motion);
  bowler->scene_motion = motion;
  if (m != nullptr && bowler->ac != nullptr) cobject_queue_motion(bowler, nullptr, m, nullptr, flags, entry);
}

// arm 0 is right. Example: a fast kind, arm 1 with an override gives x -13 at z -278.
D3DXVECTOR4 start_point(const BowlerState& b, const bool use_override) {
  const KindConstants& k = constants(b.kind);
  float x;
  if (b.arm == 0)
    x = use_override && b.arm_override != 0 ? k.x_right_override : k.x_right;
  else
    x = use_override && b.arm_override != 0 ? k.x_left_override : k.x_left;
  return D3DXVECTOR4(x, 0.0f, k.z, 1.0f);
}

// The release speed shown to the player.
void set_display_speed(BowlerState& b, const float speed) {
  b.speed = speed;
  b.speed_mph = speed < 5.4f ? speed * 12.8f : speed < 6.5f ? speed * 11.2f : speed * 11.9f;
  b.speed_kmh = b.speed_mph * 1.6f;
}

// Puts the bowler in BOWLER_COUNTDOWN with its delivery motion paused, so run_in later starts it.
// The batsmen are readied with stance flags 4.
void start_delivery(GameObject* game) {
  game->batsmen[0].state = BAT_PRE_DELIVERY;
  BowlerSetDeliveryMotion(game, &game->bowler);
  ac_set_state(bowler_ac(), AC_PAUSE);
  ready_batsmen(game, 4, true);
}

// The batsmen's cues at the bowler's frames release - 30 and release - 20.
void batsmen_cues(GameObject* game, BowlerState& b) {
  const int frame = bowler_frame();
  if (frame == b.release_frame - 30) {
    // Release - 30 resumes the non-striker's lean, which ready_batsmen left paused. A CPU bowler
    // also scatters the marker and sets marker mode 3.
    if (ac* const partner = GetCObject(INDEX_BATSMAN_2)->ac) ac_set_state(partner, AC_PLAY);
    if (cpu_bowling(game)) {
      SetMarkerScatter(game);
      game->marker.mode = 3;
    }
  }
  if (frame == b.release_frame - 20) {
    BatsmanState& striker = game->batsmen[0];
    // A striker in stance (1 or 2) snaps into the shot stance at frame 68, on the ground and
    // keeping his yaw. The state becomes BAT_READY either way.
    if (striker.stance > 0) {
      CObject* const s = GetCObject(INDEX_BATSMAN_1);
      const float yaw = s->ac != nullptr && s->ac->first != nullptr ? s->ac->first->yaw : 90.0f;
      D3DXVECTOR4 at = s->position;
      at.y = 0.0f;
      batsman_start_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, SHOT_STANCE, 4, &at, yaw);
      cobject_set_frame(INDEX_BATSMAN_1, 68);
    }
    striker.state = BAT_READY;
    game->replay.replay_record_state = REPLAY_RECORD_REQUESTED;
  }
}

void run_in(BowlerState& b) {
  // Post-decrement: with a delay of 2, the calls see 2, 1 and 0, and play starts on the third.
  // After that the counter is negative and play is not restarted.
  if (s_runin_delay-- == 0) {
    ac_set_state(bowler_ac(), AC_PLAY);
    raise_tick_event(theGAME(), {.kind = TICK_BOWLER_RUN_IN, .bowler_kind = b.kind});
  }
}

void human_run_in(GameObject* game, BowlerState& b) {
  run_in(b);
  BowlingMarker& m = game->marker;
  const int frame = bowler_frame();
  // From release - 68 to release - 51 the marker blinks: counter 11..24 hides every fourth tick
  // and 1..10 shows even ticks. The size is written only while the counter is positive. For a fast
  // kind (release 116) this is frames 48..65.
  if (frame >= b.release_frame - 68 && frame < b.release_frame - 50) {
    const int c = m.counter--;
    bool shown = true;
    if (c >= 11 && c <= 24) shown = c % 4 != 0;
    if (c >= 1 && c <= 10) shown = c % 2 == 0;
    if (c > 0 || c >= 25) m.size = shown ? m.full_size : 0.0f;
  }
  // At release - 50 the aim phase begins. A full and straight aim gives the striker's bat capsule
  // (0) radius 2.7.
  if (frame == b.release_frame - 50) {
    b.state = BOWLER_AIM;
    m.mode = 2;
    if (AimIsFullAndStraight(game)) game->batsmen[0].capsules[0].radius = 2.7f;
    m.size = m.full_size;
  }
  BowlerDeliveryButton(game);
}

void power_phase(GameObject* game, BowlerState& b) {
  ++b.power_ticks;
  // power = ticks² × 0.00069252076, capped at 1. It reaches 1 at tick 38, since 38² = 1444 gives
  // 1.0. full_power is set from tick 37 (1369 gives 0.948).
  b.power = std::min(1.0f, static_cast<float>(b.power_ticks * b.power_ticks) * 0.00069252076f);
  if (b.power > 0.9f) b.full_power = 1;
  game->marker.mode = 3;
  raise_tick_event(game, {.kind = TICK_METER_VALUE, .meter_value = b.power});
  batsmen_cues(game, b);
  // Full power starts the run-up by itself, adding 0.07 to the power.
  if (b.power >= 1.0f) {
    BowlerStartRunUp(game, &b);
    return;
  }
  const KindConstants& k = constants(b.kind);
  const int frame = bowler_frame();
  // The run-up moves on by k.stride along z on two consecutive frames.
  if (frame == k.stride_frame || frame == k.stride_frame + 1)
    cobject_move_motion_to(GetCObject(INDEX_BOWLER), 0.0f, k.stride);
  BowlerRunUpButton(game);
}

void stride(GameObject* game, BowlerState& b) {
  batsmen_cues(game, b);
  // At the release frame the marker is hidden, and the next update launches the ball.
  if (bowler_frame() == b.release_frame) {
    b.state = BOWLER_RELEASE;
    game->marker.size = 0.0f;
    game->marker.mode = 0;
    if (!cpu_bowling(game)) raise_tick_event(game, TICK_METER_FADES); // after a human's release
  }
  raise_tick_event(game, {.kind = TICK_BOWLER_STRIDE, .stride = {b.kind, bowler_frame()}});
}

// The seam value of the kind on this pitch.
float seam_value(const GameObject* game, const int kind) {
  const DifficultyConfig& d = current_difficulty();
  const int c = condition(game);
  if (kind == BOWL_LEG_SPIN) return d[static_cast<DifficultySlot>(DIFF_LEG_SPIN_DAMP + c)];
  if (kind == BOWL_OFF_SPIN) return d[static_cast<DifficultySlot>(DIFF_OFF_SPIN_DAMP + c)];
  return d[static_cast<DifficultySlot>(DIFF_BALL_SEAM_DAMP + c)];
}

float swing_value(const GameObject*) {
  const DifficultyConfig& d = current_difficulty();
  // The sky value is clamped to 0..4 to pick one of five consecutive swing slots.
  const int sky = std::clamp<int>(g.sky, 0, 4);
  return d[static_cast<DifficultySlot>(DIFF_BALL_SWING_SUNNY + sky)];
}

} // namespace

// A style outside the table counts as fast.
int bowler_kind_of_style(const int style) {
  return style >= 0 && style < STYLE_COUNT ? BOWLER_KIND_TABLE[style] : static_cast<int>(BOWL_FAST);
}

int bowler_bowls_left_arm(const GameObject* game) {
  const int style = bowler_style(game);
  bool left = !(style >= 0 && style < STYLE_COUNT && RIGHT_ARM_STYLE[style]);
  // arm_override -1 flips the style's arm.
  if (game->bowler.arm_override == -1) left = !left;
  return left ? 1 : 0;
}

// The striker, if asked, moves into stance at the crease and blends into the shot stance with
// stance_flags. The non-striker backs up into a lean loop that stays paused until batsmen_cues
// plays it.
void ready_batsmen(GameObject* game, const uint32_t stance_flags, const bool ready_striker) {
  D3DXVECTOR4 at;
  CObject* const striker = GetCObject(INDEX_BATSMAN_1);
  const float yaw = striker->ac != nullptr && striker->ac->first != nullptr ? striker->ac->first->yaw : 90.0f;
  if (ready_striker) {
    striker_crease_position(&at);
    batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_MOVE_INTO_STANCE), 4, &at,
                         yaw);
    batsman_blend_motion(INDEX_BATSMAN_1, MOTION_SHOT_FIRST, SHOT_STANCE, stance_flags, nullptr);
  }
  game->batsmen[1].state = BAT_NON_STRIKER_READY;
  nonstriker_crease_position(&at);
  batsman_start_motion(INDEX_BATSMAN_2, MOTION_BATSMAN_FIRST, movement_row(BM_BACKING_UP), 4, &at, -90.0f);
  batsman_blend_motion(INDEX_BATSMAN_2, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_START), 4, nullptr);
  batsman_blend_motion(INDEX_BATSMAN_2, MOTION_BATSMAN_FIRST, movement_row(BM_LEAN_ON_BAT_LOOP), 2, nullptr);
  if (ac* const partner = GetCObject(INDEX_BATSMAN_2)->ac) ac_set_state(partner, AC_PAUSE);
  GetFieldingControl()->ready_request = 1; // the keeper and the close fielders get ready
}

void LoadBowlerCaptures(GameObject*) {
  // Loads 29 motions from MOTION_BOWLER_FIRST in table order. The null row loads the walk loop by
  // its full path.
  for (int i = 0; i < 29; ++i) {
    char name[96];
    if (BOWLER_CAPTURES[i] == nullptr)
      std::strcpy(name, WALK_LOOP_CAPTURE);
    else
      std::snprintf(name, sizeof name, "captures\\bowler\\%s.bin", BOWLER_CAPTURES[i]);
    motion_load(GetCMotion(MOTION_BOWLER_FIRST + i), MOTION_SKELETAL, name);
  }
}

void SetBallSurfaceParams(GameObject* game, const int kind, const int pitch) {
  // Superfast uses surface set 1; other kinds are clamped to 0..4.
  ball_set_surfaces(&game->ball, kind == BOWL_SUPERFAST ? 1 : std::clamp(kind, 0, 4), pitch);
}

// ((kind × 16 - 16) & 48) is (kind - 1) × 16 kept within 48, so kind 5 gives 0 like kind 1. Left
// arm adds 8 without an override, right arm with one, and a left-handed striker adds 4. Example:
// kind 2, arm 1, no override, right-hander gives 16 + 8 = 24.
void BowlerDeliveryVariant(GameObject* game, BowlerState* b) {
  int arm_part;
  if (b->arm_override == 0)
    arm_part = b->arm == 1 ? 8 : 0;
  else
    arm_part = b->arm == 0 ? 8 : 0;
  const int lefty = batsman_is_left_handed(&game->batsmen[0]) ? 4 : 0;
  b->variant = ((b->kind * 16 - 16) & 48) + arm_part + lefty;
}

void ResetBowler(GameObject* game, BowlerState* b) {
  // Captures load once, when the first bowler motion has no frames.
  if (motion_frames(cmotion_raw(MOTION_BOWLER_FIRST)) == 0) LoadBowlerCaptures(game);
  D3DXMatrixIdentity(&game->ball.orient);
  b->position = D3DXVECTOR4(0, 0, 0, 1);
  b->object = INDEX_BOWLER;
  b->card = current_bowler;
  b->state = BOWLER_MILL;
  b->full_power = 0;
  b->delivery_type = 0;
  b->power = 0.0f;
  raise_tick_event(game, {.kind = TICK_METER_VALUE, .meter_value = 0.0f});
  b->power_ticks = 0;
  b->speed = b->speed_mph = b->speed_kmh = 0.0f;
  game->marker.size = 0.0f;
  const int style = bowler_style(game);
  const bool right = style >= 0 && style < STYLE_COUNT && RIGHT_ARM_STYLE[style];
  b->arm = right ? 0 : 1;
  b->mirror = right ? 0 : ANIM_MIRROR;
  // arm_override -1 flips the arm and the mirror together, so the animation and start point agree.
  if (b->arm_override == -1) {
    b->arm = 1 - b->arm;
    b->mirror ^= ANIM_MIRROR;
  }
  b->kind = bowler_kind_of_style(style);
  GiveBallToPlayer(INDEX_BOWLER, b->mirror != 0 ? 1 : 0);
  start_motion(FM_CLAPPING, start_point(*b, false), -90.0f, b->mirror | 4);
  queue_motion(FM_PRACTICE_BOWL, 4);
}

// Leaves the bowler in BOWLER_WAIT. dead_ball_countdown -1 means a CPU-against-CPU game starts the
// delivery on the first wait update, as it falls to -2.
void BowlerMillAtMark(GameObject* game, BowlerState* b) {
  start_motion(FM_PICK_SEAM, start_point(*b, false), -90.0f, b->mirror | 4);
  for (const int m :
       {FM_STRETCHING3, FM_STANDING_HANDS_ON_HIPS, FM_PRACTICE_BOWL, FM_IDLE_STAND, FM_STRETCHING4})
    queue_motion(m, 4);
  // When either side is human, the queued idle chain is skipped ahead by up to 7 links, stopping
  // at the end of the chain.
  if (!(cpu_batting(game) && cpu_bowling(game))) {
    int n = std::min(static_cast<int>(8.0f * batting_draw()), 7);
    ac* const c = bowler_ac();
    while (c != nullptr && n-- > 0 && c->current != nullptr && c->current->next != nullptr)
      c->current = c->current->next;
  }
  b->state = BOWLER_WAIT;
  game->marker.mode = 0;
  game->in_play.dead_ball_countdown = -1;
}

// The kind is re-read here, so a bowler change since the reset takes effect. The state becomes
// BOWLER_COUNTDOWN.
void BowlerSetDeliveryMotion(GameObject* game, BowlerState* b) {
  b->kind = bowler_kind_of_style(bowler_style(game));
  SetBallSurfaceParams(game, b->kind, condition(game));
  BowlerDeliveryVariant(game, b);
  const KindConstants& k = constants(b->kind);
  b->release_frame = k.release_frame;
  raise_tick_event(game, {.kind = TICK_METER_STYLE, .meter_style = k.hud_icon});
  s_runin_delay = k.runin_delay;
  b->countdown = game_type == GAME_TYPE_NETS ? k.countdown_nets : k.countdown_match;
  start_motion(k.motion, start_point(*b, true), k.yaw, b->mirror | 8);
  b->state = BOWLER_COUNTDOWN;
}

void BowlerStartRunUp(GameObject*, BowlerState* b) {
  b->state = BOWLER_STRIDE;
  b->power += 0.07f;
  ac_set_state(bowler_ac(), AC_PLAY);
}

void JudgeWide(GameObject* game, const D3DXVECTOR4* crossing) {
  // x is the crossing in world units × 100. Two-innings games use an off-centre band that mirrors
  // for a left-hander; others use ±16. Example: for a right-hander with two innings, 0.06 gives 6,
  // not wide; -0.06 gives -6, wide.
  const float x = crossing->x * 100.0f;
  const bool lefty = batsman_is_left_handed(&game->batsmen[0]) != 0;
  bool wide;
  if (g.num_innings == 2)
    wide = lefty ? (x > 5.05f || x < -7.6f) : (x > 7.6f || x < -5.05f);
  else
    wide = x > 16.0f || x < -16.0f;
  ball_wide = wide ? 1 : 0;
  raise_tick_event(game, {.kind = TICK_WIDE_JUDGED, .wide = ball_wide});
}

void BowlerDelivery(GameObject* game, BowlerState* b) {
  ac* const c = bowler_ac();
  // Fast and superfast kinds play at half speed with sampling on, swing at 0.8, and spinners at
  // full speed with sampling off.
  if (b->kind == BOWL_FAST || b->kind == BOWL_SUPERFAST) {
    ac_set_sampling(c, 1);
    ac_set_speed(c, 0.5f);
  } else if (b->kind == BOWL_SWING) {
    ac_set_sampling(c, 1);
    ac_set_speed(c, 0.8f);
  } else {
    ac_set_sampling(c, 0);
    ac_set_speed(c, 1.0f);
  }
  BallState& ball = game->ball;
  ball_set_state(&ball, BALL_FREE);
  ball_stop(&ball);
  ball.pitched = 0;
  D3DXVECTOR4 target(game->marker.pos.x * 0.01f, game->marker.pos.y * 0.01f, game->marker.pos.z * 0.01f,
                     1.0f);
  // The aim is the marker scaled by 0.01, with its height set to the ball's radius.
  target.y = BALL_RADIUS;
  const DifficultyConfig& d = current_difficulty();
  const int kind = b->kind;
  const int cond = condition(game);
  const float seam = seam_value(game, kind);
  const float signed_seam = b->arm == 1 ? -seam : seam;
  const bool cpu = cpu_bowling(game);
  float f, sx, sy;
  if (cpu) {
    f = 0.5f + 0.25f * vu0_random();
    sx = 2.0f * vu0_random() - 3.0f > 0.0f ? 0.99f : -0.99f;
    sy = 2.0f * vu0_random() - 3.0f > 0.0f ? 0.99f : -0.99f;
  } else {
    // A human's pace factor is the stored power, and spin is the marker's spin divided by 28.
    f = b->power;
    sx = static_cast<float>(game->marker.spin_x) / 28.0f;
    sy = -static_cast<float>(game->marker.spin_y) / 28.0f;
  }
  const int type = b->delivery_type;
  D3DXVECTOR4 axis(0, 0, 0, 0);
  float rate = 0.0f;
  float speed = 0.0f;
  D3DXVECTOR4 accel(0, 0, 0, 1);
  // base + scale × f, with f weighted by a difficulty slot only for a CPU bowler. Example: a human
  // fast kind at power 0.8 gives 6 + 1 × 0.8 = 6.8.
  auto pace = [&](const float base, const float scale, const DifficultySlot key) {
    return base + scale * f * (cpu ? d[key] : 1.0f);
  };
  if (kind == BOWL_FAST || kind == BOWL_SUPERFAST) {
    const bool fast = kind == BOWL_SUPERFAST;
    if (type == 3) {
      speed = pace(5.0f, fast ? 1.0f : 0.5f, DIFF_SLOW);
      axis = D3DXVECTOR4(0, 0, sx + 0.01f, 0);
      rate = std::fabs(sx) * PACE_DEV[cond][2] + seam;
    } else {
      speed = pace(6.0f, fast ? 2.0f : 1.0f, fast ? DIFF_FAST : DIFF_NORMAL);
      // The CPU seam ball scales only the pace term by 0.9. A human's type 4 scales the whole
      // speed: at f 1.0 a superfast 8.0 becomes 7.2.
      if (cpu && vu0_random() > 1.85f) {
        axis = D3DXVECTOR4(0, 0, sx + 0.01f, 0);
        rate = std::fabs(sx) * PACE_DEV[cond][0] + seam;
        speed = 6.0f + 0.9f * (fast ? 2.0f : 1.0f) * f * d[fast ? DIFF_FAST : DIFF_NORMAL];
      } else if (!cpu && type == 4) {
        axis = D3DXVECTOR4(0, 0, sx + 0.01f, 0);
        rate = std::fabs(sx) * PACE_DEV[cond][0] + seam;
        speed *= 0.9f;
      }
    }
  } else if (kind == BOWL_LEG_SPIN) {
    const float* const c = LEG_DEV[cond];
    // Type 3 spins about x by sy; the other two spin about z with opposite axis signs and opposite
    // uses of sx.
    if (type == 3) {
      speed = pace(3.85f, 1.7f, DIFF_LEG_SPIN_FLIPPER);
      axis = D3DXVECTOR4(1, 0, 0, 0);
      rate = sy * (sy < 0.0f ? c[3] : c[2]) + seam;
    } else if (type == 1) {
      speed = pace(3.85f, 1.7f, DIFF_LEG_SPIN_SPEED);
      axis = D3DXVECTOR4(0.3f * sy, 0, 1, 0);
      rate = sx * 0.75f * (sx <= 0.0f ? c[1] : c[0]) + signed_seam;
    } else {
      speed = pace(3.85f, 1.7f, DIFF_LEG_SPIN_SPEED);
      axis = D3DXVECTOR4(0.3f * sy, 0, -1, 0);
      rate = signed_seam - sx * (sx <= 0.0f ? c[0] : c[1]);
    }
  } else if (kind == BOWL_OFF_SPIN) {
    const float* const c = OFF_DEV[cond];
    if (type == 1) {
      speed = pace(3.85f, 1.7f, DIFF_OFF_SPIN_ARM);
      axis = D3DXVECTOR4(1, 0, 0, 0);
      rate = sy * (sy < 0.0f ? c[3] : c[2]) + seam;
    } else {
      speed = pace(3.85f, 1.7f, DIFF_OFF_SPIN_SPEED);
      axis = D3DXVECTOR4(0.3f * sy, 0, 1, 0);
      rate = sx * (sx >= 0.0f ? c[0] : c[1]) + 0.3f * sy * (sy < 0.0f ? c[3] : c[2]) + signed_seam;
    }
  } else { // swing
    const float w = swing_value(game) + SWING_ADDITION;
    // Example: marker z 200 gives (10 + 5) × 0.01 = 0.15. The aim moves against the direction of
    // the sideways acceleration.
    const float shift = (game->marker.pos.z * 0.05f + 5.0f) * 0.01f;
    // A CPU swings towards plus for types 1 and 2 and a human for type 5; type 3 swings towards
    // minus. Only a human's type 1 is a seam ball.
    const bool towards_plus = cpu ? type <= 2 : type == 5;
    const bool towards_minus = type == 3;
    const bool seam_ball = !cpu && type == 1;
    const bool quick = (cpu && type == 4) || (!cpu && (towards_plus || towards_minus));
    speed = pace(5.5f, 1.0f, quick ? DIFF_SWING_QUICK : DIFF_SWING_NORMAL);
    if (towards_plus) {
      target.x -= shift;
      accel.x = w;
    } else if (towards_minus) {
      target.x += shift;
      accel.x = -w;
    } else if (seam_ball) {
      axis = D3DXVECTOR4(0, 0, sx + 0.01f, 0);
      rate = std::fabs(sx) * (sx < 0.0f ? PACE_DEV[cond][1] : PACE_DEV[cond][0]) + seam;
    }
  }
  set_display_speed(*b, speed);
  D3DXVECTOR4 velocity;
  if (solve_throw_velocity(&target, &ball.pos, speed, &velocity) != 0)
    solve_throw_45(&target, &ball.pos, speed, &velocity); // an aim out of reach still leaves the hand
  // w is 1 to mark a point, as the other launch vectors do.
  velocity.w = 1.0f;
  ball.accel = accel;
  ball_set_velocity(&ball, &velocity);
  ball_align_bounce_to_tick(&ball);
  BallLaunch launch{};
  launch.spin_axis = axis;
  launch.spin_rate = rate;
  launch.spin_change = 0.0f;
  launch.orient = ball.orient;
  launch.model = BALL_OBJECT;
  ball_set_spin(&ball, launch);
  D3DXVECTOR4 crossing(0, 0, 0, 1);
  // The position at a fixed time of 103 is what the wide call judges.
  ball_predict_at_time(&crossing, &ball, 103.0f);
  JudgeWide(game, &crossing);
  game->batsmen[0].state = BAT_FACING;
}

// Each bowler's last ball types and arm override follow his name. When the recorded pair has
// swapped ends, names and data swap. When a new bowler comes on, the current data moves to the
// other slot and the current slot resets. Names are kept to 15 characters.
int UpdateBowlerSpell(GameObject* game, BowlerState* b) {
  const char* const current = current_bowler != nullptr ? card_player(*current_bowler)->name : "";
  const char* const other = other_end_bowler != nullptr ? card_player(*other_end_bowler)->name : "";
  auto copy = [](char* dst, const char* src) { std::snprintf(dst, 16, "%.15s", src); };
  if (b->name[0] == '\0') {
    copy(b->name, current);
    copy(b->other_name, other);
    std::memset(b->last_type_ball, 0, sizeof b->last_type_ball);
    std::memset(b->other_last_type_ball, 0, sizeof b->other_last_type_ball);
    b->arm_override = b->other_arm_override = 0;
    return 1;
  }
  // Example: recorded A bowling and B at the other end, now B bowling and A at the other end, so
  // both are swapped. When the other name matches and the current bowler has not changed, nothing
  // changes.
  if (std::strncmp(b->other_name, other, 16) == 0 || std::strncmp(b->other_name, current, 16) == 0) {
    if (std::strncmp(b->name, other, 16) == 0 && std::strncmp(b->other_name, current, 16) == 0) {
      copy(b->name, current);
      copy(b->other_name, other);
      std::swap(b->last_type_ball, b->other_last_type_ball);
      std::swap(b->arm_override, b->other_arm_override);
    }
    return 1;
  }
  // Example: recorded A and B, now C bowling and A at the other end. A's data moves to the other
  // slot and C starts with none.
  copy(b->name, current);
  copy(b->other_name, other);
  std::memcpy(b->other_last_type_ball, b->last_type_ball, sizeof b->last_type_ball);
  std::memset(b->last_type_ball, 0, sizeof b->last_type_ball);
  b->other_arm_override = b->arm_override;
  b->arm_override = 0;
  if (cpu_bowling(game)) raise_tick_event(game, TICK_BOWLER_CHANGE);
  return 1;
}

// Order of states: MILL, WAIT, COUNTDOWN, RUN_IN, AIM, STRIDE, RELEASE, then FOLLOW_THROUGH. The
// marker is updated before the state runs.
void UpdateBowler(GameObject* game, BowlerState* b) {
  UpdateBowlingMarker(game);
  switch (b->state) {
  case BOWLER_WAIT:
    if (!cpu_bowling(game)) {
      const int pad = game->side_controllers.batting_controller;
      // A human batter against a human bowler readies early with X, setting the latch and stance
      // 2, until the striker is in BAT_PRE_DELIVERY.
      if (game->batsmen[0].state != BAT_PRE_DELIVERY && engine_pad_not_held(game, pad, PAD_X) == 0 &&
          !cpu_batting(game)) {
        ready_batsmen(game, 2, true);
        bowl_button_latch = 1;
        game->batsmen[0].stance = 2;
      }
      BowlingPadInput(game);
    } else {
      if (cpu_batting(game)) {
        // A CPU bowler against a CPU batter waits out dead_ball_countdown; against a human batter
        // he waits for X.
        if (--game->in_play.dead_ball_countdown < 0) start_delivery(game);
      } else if (engine_pad_pressed(game, game->side_controllers.batting_controller, PAD_X)) {
        start_delivery(game);
      }
    }
    break;
  case BOWLER_RUN_IN:
    if (cpu_bowling(game)) {
      BowlingMarker& m = game->marker;
      PlaceCpuMarkerStart(game);
      // The CPU aim curve runs from the start point in path[0] to the chosen target in path[3].
      m.path[0] = m.pos;
      ChooseCpuDelivery(game);
      m.path[3] = m.pos;
      BuildCpuAimPath(game);
      m.pos = m.vel;
      m.size = m.full_size = static_cast<float>(BowlerTargetSize(game));
      m.counter = 0;
      b->state = BOWLER_AIM;
    } else {
      human_run_in(game, *b);
    }
    break;
  case BOWLER_STRIDE:
    stride(game, *b);
    break;
  case BOWLER_RELEASE:
    BowlerDelivery(game, b);
    b->state = BOWLER_FOLLOW_THROUGH;
    delivery_phase = DELIVERY_PHASE_RELEASED;
    game->keeper.iMode = 1;
    break;
  case BOWLER_AIM:
    if (cpu_bowling(game)) {
      run_in(*b);
      BowlingMarker& m = game->marker;
      const int before = m.counter++;
      D3DXVECTOR4 on_path;
      // The curve parameter steps 0.02 per update and reaches 1 on the 50th, when before is 49 and
      // the stride begins. run_in also counts the CPU's run-in delay here.
      EvalCurvePath(&on_path, std::min(static_cast<float>(m.counter) * 0.02f, 1.0f), 4, m.path);
      m.pos = D3DXVECTOR4(on_path.x, BALL_RADIUS, on_path.z, 1.0f);
      place_marker_cursor(game);
      if (before > 48) b->state = BOWLER_STRIDE;
    } else {
      power_phase(game, *b);
    }
    break;
  case BOWLER_MILL:
    BowlerMillAtMark(game, b);
    break;
  case BOWLER_COUNTDOWN:
    // A human bowler's delivery button is read on every countdown update, including the last.
    if (--b->countdown <= 0) {
      b->state = BOWLER_RUN_IN;
      if (game_type != GAME_TYPE_NETS) raise_tick_event(game, TICK_RUN_RATE_CAPTION);
    }
    if (!cpu_bowling(game)) BowlerDeliveryButton(game);
    break;
  default:
    break;
  }
}
