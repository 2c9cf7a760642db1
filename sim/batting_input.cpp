// Human batting controls: a direction from the d-pad or the left stick, a
// button that says how to play it (two schemes: Easy, and Normal or Hard),
// the automatic foot on Easy, and the shuffle across before the release.
#include "app/game_object.h"
#include "app/input.h"
#include "engine/camera_record.h"
#include "engine/engine.h"
#include "sim/internal/batsman_internal.h"
#include "sim/tuning.h"

#include <cmath>

namespace {

// Each direction is one distinct bit and 0 means none. Every reader compares with ==, so only
// single values are handled and a combined mask matches nothing.
enum DirectionBit : int {
  DIR_UP = 2,
  DIR_UP_RIGHT = 4,
  DIR_RIGHT = 8,
  DIR_DOWN_RIGHT = 16,
  DIR_DOWN = 32,
  DIR_DOWN_LEFT = 64,
  DIR_LEFT = 128,
  DIR_UP_LEFT = 256,
};

// Shot ids by button row and direction column (COLUMN_BITS), then the shot
// with no direction (-1 nothing).
struct ButtonRow {
  // The foot, 0 front and 1 back, that play copies into batting.shot_foot.
  int foot;
  int shots[8];
  // The shot played when no direction is held. -1 plays nothing, though play_row still records the
  // row's foot.
  int none;
};
// The column order of ButtonRow::shots. play_row finds the column whose bit equals the input, so
// DIR_UP (column 2) in BACK gives SHOT_BDEF.
constexpr int COLUMN_BITS[8] = {DIR_UP_LEFT,    DIR_UP_RIGHT, DIR_UP,    DIR_DOWN_LEFT,
                                DIR_DOWN_RIGHT, DIR_DOWN,     DIR_RIGHT, DIR_LEFT};
// L1 with triangle on the stick scheme. Back foot, and nothing without a direction.
constexpr ButtonRow LOFTED_BACK = {
    1,
    {SHOT_HOOK6, SHOT_BSTEER, SHOT_BDEF, SHOT_BONDRIVE, SHOT_BCOVER, SHOT_BSDRIVE, SHOT_SQCUT, SHOT_PULL},
    -1};
// L1 with X or circle on the stick scheme, and circle with L1 on the pad scheme.
constexpr ButtonRow LOFTED_FRONT = {
    0,
    {SHOT_SWEEP, SHOT_LATECUT, SHOT_FDEF, SHOT_ONDRIVE6, SHOT_COVER, SHOT_SDRIVE6, SHOT_SQDRIVE, SHOT_LEG6},
    -1};
// Triangle alone. With no direction it plays SHOT_BDEF.
constexpr ButtonRow BACK = {
    1,
    {SHOT_HOOK, SHOT_BSTEER, SHOT_BDEF, SHOT_BONDRIVE, SHOT_BCOVER, SHOT_BSDRIVE, SHOT_SQCUT, SHOT_BLEG},
    SHOT_BDEF};
// X alone. With no direction it plays SHOT_FDEF.
constexpr ButtonRow FRONT = {
    0,
    {SHOT_SWPADDLE, SHOT_LATECUT, SHOT_FDEF, SHOT_ONDRIVE, SHOT_COVER, SHOT_SDRIVE, SHOT_SQDRIVE, SHOT_LEG},
    SHOT_FDEF};
// Circle. Same shots as FRONT, but nothing without a direction; its callers set batting.advance to
// 1.
constexpr ButtonRow ADVANCE = {
    0,
    {SHOT_SWPADDLE, SHOT_LATECUT, SHOT_FDEF, SHOT_ONDRIVE, SHOT_COVER, SHOT_SDRIVE, SHOT_SQDRIVE, SHOT_LEG},
    -1};

// Easy: the shot by direction and foot (front, back; lofted when different).
struct FootShots {
  int front, front_lofted, back, back_lofted;
};
// Rows are indexed by the value direction_index returns, so their order must follow the SHOT_DIR_
// values. batsman_input_pad returns before indexing when no direction is held.
constexpr FootShots EASY_SHOTS[SHOT_DIRECTIONS] = {
    {SHOT_LATECUT, SHOT_LATECUT, SHOT_BSTEER, SHOT_BSTEER},
    {SHOT_LEG, SHOT_LEG6, SHOT_BLEG, SHOT_PULL},
    {SHOT_FDEF, SHOT_FDEF, SHOT_BDEF, SHOT_BDEF},
    {SHOT_COVER, SHOT_COVER, SHOT_BCOVER, SHOT_BCOVER},
    {SHOT_ONDRIVE, SHOT_ONDRIVE6, SHOT_BONDRIVE, SHOT_BONDRIVE},
    {SHOT_SDRIVE, SHOT_SDRIVE6, SHOT_BSDRIVE, SHOT_BSDRIVE},
    {SHOT_SWPADDLE, SHOT_SWEEP, SHOT_HOOK, SHOT_HOOK6},
    {SHOT_SQDRIVE, SHOT_SQDRIVE, SHOT_SQCUT, SHOT_SQCUT},
    {SHOT_LEAVE, SHOT_LEAVE, SHOT_LEAVE, SHOT_LEAVE},
};

// Controller index of the batting side. bowler.cpp treats a negative value as a CPU side.
int batting_pad(const GameObject* game) { return game->side_controllers.batting_controller; }

// engine_pad_not_held returns 0 while the button is down, so this inverts it.
bool held(GameObject* game, const int button) {
  return engine_pad_not_held(game, batting_pad(game), button) == 0;
}

// The reverse batting cameras (3 and 4) look up the pitch from behind the
// striker: every direction plays to the other side of the screen.
bool reverse_camera(const GameObject* game) {
  return batting_camera_reversed(game->camera_play.batting_variant);
}

// The stick wins, and the d-pad is read only when the stick is inside its dead zone. hand_swap
// mirrors left and right for a right-hander before any camera turn.
int read_direction(GameObject* game, const bool hand_swap, const BatsmanState* s) {
  const int pad = batting_pad(game);
  int bits =
      stick_direction_bits(engine_pad_analog(game, pad, PAD_ALX), engine_pad_analog(game, pad, PAD_ALY));
  if (bits == 0) bits = pad_direction_bits(game, pad);
  return turn_direction_bits(bits, batsman_is_left_handed(s) == 0, reverse_camera(game), hand_swap);
}

// Writes the table (0 normal, 1 lofted), the foot and the shot id into the shared batting record,
// and the lofted flag onto the batsman, before batsman_start_shot runs with the direction index.
void play(GameObject* game, BatsmanState* s, const int lofted, const int foot, const int shot,
          const int direction) {
  batting.shot_table = batting.tables[lofted ? 1 : 0];
  s->lofted = lofted;
  batting.shot_foot = foot;
  batting.requested_shot = shot;
  batsman_start_shot(game, s, direction);
}

// With no direction, the row's foot is still written to batting.shot_foot even when row.none is -1
// and nothing is played.
void play_row(GameObject* game, BatsmanState* s, const ButtonRow& row, const int lofted, const int bits) {
  if (bits == 0) {
    if (row.none >= 0) play(game, s, lofted, row.foot, row.none, SHOT_DIR_UP);
    batting.shot_foot = row.foot;
    return;
  }
  // The COLUMN_BITS values are distinct, so at most one shot starts. A value outside them starts
  // none.
  for (int c = 0; c < 8; ++c)
    if (bits == COLUMN_BITS[c]) play(game, s, lofted, row.foot, row.shots[c], direction_index(bits));
}

// Front or back by which foot's contact height is nearer the ball's height there.
int choose_foot(GameObject* game, BatsmanState* s, const int direction) {
  // Returns 0 (front) when there is no table or the direction has fewer than two records.
  if (batting.shot_table == nullptr) return 0;
  const ShotTableEntry& e = batting.shot_table->entry[direction];
  if (e.count < 2) return 0;
  float difference[2];
  const D3DXVECTOR4 kept = s->bat_point;
  // evaluate_shot_candidate refreshes ball_at_plane and bat_point for each foot's record. The
  // ball's height is scaled by 100 to match the bat point. Example: ball y 0.5 gives 50; front bat
  // 42 gives difference 8, back 55 gives 5, so the back foot wins.
  for (int foot = 0; foot < 2; ++foot) {
    evaluate_shot_candidate(game, s, e.records[foot]);
    difference[foot] = std::fabs(s->ball_at_plane.y * 100.0f - s->bat_point.y);
  }
  // Only bat_point is restored; ball_at_plane keeps the back-foot evaluation.
  s->bat_point = kept;
  // On a tie the back foot wins.
  return difference[1] <= difference[0] ? 1 : 0;
}

} // namespace

// Thresholds are ±80 on x and ±81 on y, with positive y meaning down. Example: x 100, y -90 gives
// DIR_UP_RIGHT; x 50, y 50 gives 0.
int stick_direction_bits(const int x, const int y) {
  if (x >= 80) return y >= 81 ? DIR_DOWN_RIGHT : y <= -81 ? DIR_UP_RIGHT : DIR_RIGHT;
  if (x <= -80) return y >= 81 ? DIR_DOWN_LEFT : y <= -81 ? DIR_UP_LEFT : DIR_LEFT;
  return y >= 81 ? DIR_DOWN : y <= -81 ? DIR_UP : 0;
}

// Up beats down when both are held, and left beats right.
int pad_direction_bits(GameObject* game, const int pad) {
  const bool u = engine_pad_not_held(game, pad, PAD_U) == 0, d = engine_pad_not_held(game, pad, PAD_D) == 0;
  const bool l = engine_pad_not_held(game, pad, PAD_L) == 0, r = engine_pad_not_held(game, pad, PAD_R) == 0;
  if (u) return l ? DIR_UP_LEFT : r ? DIR_UP_RIGHT : DIR_UP;
  if (d) return l ? DIR_DOWN_LEFT : r ? DIR_DOWN_RIGHT : DIR_DOWN;
  if (r) return DIR_RIGHT;
  if (l) return DIR_LEFT;
  return 0;
}

// The hand table swaps left and right and leaves up and down alone. The camera table turns a
// direction to its opposite. Example: a right-hander with both applied turns DIR_UP_RIGHT into
// DIR_UP_LEFT, then DIR_DOWN_RIGHT.
int turn_direction_bits(int bits, const int right_handed, const int reverse, const int hand_swap) {
  static constexpr DirectionBit HAND[6][2] = {
      {DIR_UP_RIGHT, DIR_UP_LEFT},     {DIR_UP_LEFT, DIR_UP_RIGHT}, {DIR_DOWN_RIGHT, DIR_DOWN_LEFT},
      {DIR_DOWN_LEFT, DIR_DOWN_RIGHT}, {DIR_RIGHT, DIR_LEFT},       {DIR_LEFT, DIR_RIGHT}};
  static constexpr DirectionBit CAMERA[8][2] = {{DIR_UP_RIGHT, DIR_DOWN_LEFT},
                                                {DIR_UP_LEFT, DIR_DOWN_RIGHT},
                                                {DIR_DOWN_RIGHT, DIR_UP_LEFT},
                                                {DIR_DOWN_LEFT, DIR_UP_RIGHT},
                                                {DIR_RIGHT, DIR_LEFT},
                                                {DIR_LEFT, DIR_RIGHT},
                                                {DIR_UP, DIR_DOWN},
                                                {DIR_DOWN, DIR_UP}};
  if (hand_swap && right_handed) {
    for (const auto& pair : HAND)
      if (bits == pair[0]) {
        bits = pair[1];
        break;
      }
  }
  if (reverse) {
    for (const auto& pair : CAMERA)
      if (bits == pair[0]) {
        bits = pair[1];
        break;
      }
  }
  return bits;
}

// Any value other than a single direction bit, 0 included, gives SHOT_DIR_LEAVE.
int direction_index(const int bits) {
  switch (bits) {
  case DIR_UP_RIGHT:
    return SHOT_DIR_UP_RIGHT;
  case DIR_LEFT:
    return SHOT_DIR_LEFT;
  case DIR_UP:
    return SHOT_DIR_UP;
  case DIR_DOWN_RIGHT:
    return SHOT_DIR_DOWN_RIGHT;
  case DIR_DOWN_LEFT:
    return SHOT_DIR_DOWN_LEFT;
  case DIR_DOWN:
    return SHOT_DIR_DOWN;
  case DIR_UP_LEFT:
    return SHOT_DIR_UP_LEFT;
  case DIR_RIGHT:
    return SHOT_DIR_RIGHT;
  default:
    return SHOT_DIR_LEAVE;
  }
}

// Normal and Hard scheme. advance is cleared on every call. While L1 is held, only the lofted rows
// and leave are read, then it returns. Triangle is checked before X or circle, and square (leave)
// last.
void batsman_input_stick(GameObject* game, BatsmanState* s) {
  batting.advance = 0;
  const int bits = read_direction(game, true, s);
  if (held(game, PAD_L1)) {
    if (held(game, PAD_T))
      play_row(game, s, LOFTED_BACK, 1, bits);
    else if (held(game, PAD_X) || held(game, PAD_C)) {
      // Circle with L1 also advances but plays the LOFTED_FRONT row.
      if (held(game, PAD_C)) batting.advance = 1;
      play_row(game, s, LOFTED_FRONT, 1, bits);
    } else if (held(game, PAD_S))
      play(game, s, 0, 0, SHOT_LEAVE, SHOT_DIR_LEAVE);
    return;
  }
  if (held(game, PAD_T)) {
    play_row(game, s, BACK, 0, bits);
  } else if (held(game, PAD_X)) {
    play_row(game, s, FRONT, 0, bits);
  } else if (held(game, PAD_C)) {
    batting.advance = 1;
    play_row(game, s, ADVANCE, 0, bits);
  } else if (held(game, PAD_S)) {
    play(game, s, 0, 0, SHOT_LEAVE, SHOT_DIR_LEAVE);
  }
}

// Easy scheme. L1 chooses the table and lofted flag before any button is read, because choose_foot
// evaluates candidates from batting.shot_table.
void batsman_input_pad(GameObject* game, BatsmanState* s) {
  batting.advance = 0;
  const bool lofted = held(game, PAD_L1);
  batting.shot_table = batting.tables[lofted ? 1 : 0];
  s->lofted = lofted ? 1 : 0;
  const int bits = read_direction(game, true, s);
  if (held(game, PAD_X) || held(game, PAD_T)) {
    // With no direction, X or triangle plays front defence, and nothing when lofted.
    if (bits == 0) {
      if (!lofted) play(game, s, 0, 0, SHOT_FDEF, SHOT_DIR_UP);
      return;
    }
    const int direction = direction_index(bits);
    const int foot = choose_foot(game, s, direction);
    const FootShots& f = EASY_SHOTS[direction];
    // Picks the EASY_SHOTS column by foot and loft. Example: back foot and lofted on the row
    // {SHOT_LEG, SHOT_LEG6, SHOT_BLEG, SHOT_PULL} gives SHOT_PULL.
    const int shot = foot == 0 ? (lofted ? f.front_lofted : f.front) : (lofted ? f.back_lofted : f.back);
    play(game, s, lofted, foot, shot, direction);
  } else if (held(game, PAD_C)) {
    // Circle needs a direction.
    if (bits == 0) return;
    batting.advance = 1;
    play_row(game, s, lofted ? LOFTED_FRONT : ADVANCE, lofted, bits);
  } else if (held(game, PAD_S)) {
    play(game, s, 0, 0, SHOT_LEAVE, SHOT_DIR_LEAVE);
  }
}

void batsman_shuffle_input(GameObject* game, BatsmanState* s) {
  // hand_swap is false, so left and right turn only for a reversed camera.
  const int bits = read_direction(game, false, s);
  CObject* const striker = GetCObject(INDEX_BATSMAN_1);
  // Left or right starts the shuffle motion from out of stance (-1) or readied (2) and moves
  // stance to 1.
  if ((s->stance == -1 || s->stance == 2) && (bits == DIR_RIGHT || bits == DIR_LEFT)) {
    s->stance = 1;
    batsman_start_motion(INDEX_BATSMAN_1, MOTION_BATSMAN_FIRST, movement_row(BM_SHUFFLE_TO_OFF), 4,
                         &striker->position, 90.0f);
  }
  // Everything below runs only while shuffling and while the striker has an animation controller.
  if (s->stance != 1 || striker->ac == nullptr) return;
  const bool lefty = batsman_is_left_handed(s) != 0;
  // Left plays the motion backwards and moves it 0.3 along x while x is at most 10 (left-hander)
  // or 2.5. Right plays forward and moves it -0.3 while x is at least -2.5 or -10.
  if (bits == DIR_LEFT) {
    ac_set_state(striker->ac, AC_PLAY);
    ac_set_speed(striker->ac, -1.0f);
    if (striker->position.x <= (lefty ? 10.0f : 2.5f)) cobject_move_motion_to(striker, 0.3f, 0.0f);
  } else if (bits == DIR_RIGHT) {
    ac_set_state(striker->ac, AC_PLAY);
    ac_set_speed(striker->ac, 1.0f);
    if (striker->position.x >= (lefty ? -2.5f : -10.0f)) cobject_move_motion_to(striker, -0.3f, 0.0f);
  } else {
    // With no direction the shuffle pauses on its frame, and the speed resets to 1 for the next
    // right press.
    ac_set_state(striker->ac, AC_PAUSE);
    ac_set_speed(striker->ac, 1.0f);
  }
}
