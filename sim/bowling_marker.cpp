// The bowling aim marker (cursor object 22): its per-tick update, the human
// bowler's controls (delivery by button, aiming, spin or swing setting, the
// second and third presses) and the computer bowler's choice of delivery and
// target with the visible glide of the marker towards it.
#include "app/game_object.h"
#include "app/input.h"
#include "app/services.h"
#include "engine/camera_record.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "sim/ball.h"
#include "sim/fielding.h"
#include "sim/internal/batsman_internal.h"
#include "sim/internal/bowler_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>

// Shared by BowlingPadInput, StartHumanDelivery and fresh_press so that one press acts only once.
// It is set to 1 when a press is taken and cleared only on a tick with the relevant buttons up.
// StartHumanDelivery sets it, so the starting press must be released before fresh_press accepts
// another.
int32_t bowl_button_latch;

// By variant / 4, rectangles 0 (full), 1 (good length), 2 (short), 3 (leg spin's other): x0, z0, x1, z1.
// The pace bowlers' good-length and short rectangles (variants 0..12) aim
// where a seamer bowls: good length pitches 4 to 7 m from the striker's
// stumps, around the lengths the batsman reads as good (aims from z 40 to 55),
// and both lines cross the popping crease between about leg stump and a
// hand's span outside off, allowing for the angle from a release 1.5 units
// off the middle line; wider, a third of them would be wides.  The swing
// bowlers' good length (variants 48..60) is a little fuller than a seamer's,
// and no wider than the stock outswinger can curve back from.
const float cpu_target_table[16][4][4] = {
    {{-1.9529f, 109.1f, 6.3294f, 94.266f},
     {-0.6f, 60.0f, 3.6f, 34.0f},
     {-0.56f, 37.167f, 2.97f, -0.22419f},
     {}},
    {{-3.8471f, 108.51f, 2.8824f, 93.079f},
     {-2.71f, 60.0f, 1.5f, 34.0f},
     {-1.15f, 34.167f, 2.38f, -3.2242f},
     {}},
    {{-3.8471f, 108.51f, 2.8824f, 93.079f},
     {-1.5f, 60.0f, 2.71f, 34.0f},
     {-2.38f, 34.167f, 1.15f, -3.2242f},
     {}},
    {{-4.9529f, 108.1f, 3.3294f, 93.266f},
     {-3.6f, 60.0f, 0.6f, 34.0f},
     {-2.97f, 35.167f, 0.56f, -2.2242f},
     {}},
    {{-3.4176f, 107.51f, 3.8294f, 96.234f},
     {-0.55882f, 86.489f, 6.1729f, 68.091f},
     {-2.9f, 86.583f, 4.5471f, 61.655f},
     {-1.4882f, 51.594f, 3.8118f, 27.854f}},
    {{-4.8471f, 108.01f, 1.8824f, 96.14f},
     {-4.4176f, 80.176f, 2.8294f, 61.184f},
     {-7.1118f, 78.77f, 2.1294f, 52.062f},
     {-1.2765f, 52.562f, 3.9f, 25.854f}},
    {{-3.8471f, 107.51f, 2.8824f, 95.64f},
     {-3.9176f, 85.176f, 3.3294f, 66.184f},
     {-6.8118f, 86.77f, 4.1294f, 59.062f},
     {-3.7765f, 53.562f, 1.4f, 26.854f}},
    {{-3.4176f, 107.51f, 3.8294f, 96.234f},
     {-7.0588f, 86.489f, -0.32941f, 68.091f},
     {-6.4f, 86.083f, 0.84706f, 61.155f},
     {-4.9882f, 51.594f, 0.18876f, 27.854f}},
    {{-2.9f, 108.1f, 3.8294f, 94.453f},
     {1.0643f, 82.863f, 6.7588f, 65.652f},
     {-0.59411f, 84.05f, 7.6888f, 52.879f},
     {}},
    {{-3.3647f, 108.01f, 4.4f, 94.953f},
     {-4.2765f, 79.863f, 2.4529f, 58.091f},
     {-2.4353f, 78.144f, 4.8824f, 46.972f},
     {}},
    {{-3.3647f, 107.51f, 4.4f, 94.453f},
     {-2.2765f, 82.363f, 4.4529f, 65.591f},
     {-3.9353f, 84.144f, 5.3824f, 52.972f},
     {}},
    {{-4.4f, 107.6f, 2.3294f, 93.953f},
     {-6.9353f, 82.863f, -1.2588f, 59.152f},
     {-8.0941f, 82.55f, 0.18876f, 52.379f},
     {}},
    {{-1.8471f, 105.45f, 3.3294f, 98.327f},
     {-1.5765f, 66.0f, 3.5f, 36.0f},
     {2.0529f, 24.967f, 6.8118f, -1.1293f},
     {}},
    {{-2.8471f, 106.45f, 2.3294f, 99.327f},
     {-3.9f, 66.0f, 2.0f, 36.0f},
     {1.1f, 33.228f, 5.8294f, -1.2684f},
     {}},
    {{-1.8471f, 105.45f, 3.3294f, 98.327f},
     {-1.9f, 66.0f, 3.0f, 36.0f},
     {-5.9f, 31.728f, -1.8294f, 3.2383f},
     {}},
    {{-2.8471f, 106.45f, 2.3294f, 99.327f},
     {-7.0765f, 66.0f, 1.7765f, 36.0f},
     {-6.9529f, 33.475f, -2.1118f, 0.63726f},
     {}},
};

namespace {

constexpr int SPIN_RADIUS_SQUARED = 784; // 28 x 28

struct MarkerHandling {
  float max_speed, decay, accel;
};
constexpr MarkerHandling HANDLING[3] = {{1.2f, 0.2f, 1.46f}, {2.4f, 0.21f, 1.88f}, {3.2f, 0.22f, 2.3f}};

const MarkerHandling& handling() {
  // Skill levels 3 and above fold back by 3 before the clamp: level 4 gives row 1 (max speed 2.4,
  // decay 0.21), level 2 gives row 2, and a negative level gives row 0.
  return HANDLING[std::clamp(skill_level > 2 ? skill_level - 3 : skill_level, 0, 2)];
}

// The computer's choice by kind: history slot, rate R (a type is due about once in R balls), type, rectangle.
struct CpuChoice {
  // Across the four rows of CPU_CHOICES the slots 0 to 13 are each used once, matching
  // BOWLER_TYPE_SLOTS, so no two choices share a history entry.
  int slot;
  float rate;
  int type;
  int rect;
};
struct CpuChoices {
  int count;
  CpuChoice entries[4];
  int default_type, default_rect;
};
// Indexed by kind minus 1, after ChooseCpuDelivery folds the superfast kind into the fast one and
// clamps the rest to 1..4. Only the first count entries are tried, in order, so an earlier entry
// gets first chance each ball: in the first row, slot 0 (rate 30) is tested before slot 1 (rate
// 12).
constexpr CpuChoices CPU_CHOICES[4] = {
    {3, {{0, 30, 3, 1}, {1, 12, 0, 0}, {2, 6, 2, 2}, {}}, 1, 1},
    {4, {{3, 18, 1, 1}, {4, 18, 3, 3}, {5, 18, 0, 0}, {6, 12, 4, 2}}, 2, 2},
    {3, {{7, 9, 1, 1}, {8, 9, 0, 0}, {9, 6, 3, 2}, {}}, 2, 2},
    {4, {{10, 30, 2, 2}, {11, 12, 0, 0}, {12, 6, 3, 1}, {13, 6, 4, 1}}, 1, 1},
};

int bowling_pad(const GameObject* game) { return game->side_controllers.bowling_controller; }
// engine_pad_not_held reports zero while the button is down, so its result is inverted here.
bool held(GameObject* game, const int button) {
  return engine_pad_not_held(game, bowling_pad(game), button) == 0;
}
bool pressed(GameObject* game, const int button) {
  return engine_pad_pressed(game, bowling_pad(game), button) != 0;
}
bool human_bowling(const GameObject* game) { return game->side_controllers.bowling_controller >= 0; }

float draw() { return batting_draw(); }

// The buttons of a kind's delivery types, tested in this order.
struct TypeButton {
  int button;
  int type;
};
// Fills out with at most four pairs and returns their count. The superfast kind, and any kind not
// listed, uses the default layout. Two buttons can give the same type (X and S both give type 2
// for leg spin), so callers match on type, not on button.
int type_buttons(const int kind, TypeButton out[4]) {
  switch (kind == BOWL_SUPERFAST ? BOWL_FAST : kind) {
  case BOWL_LEG_SPIN:
    out[0] = {PAD_X, 2};
    out[1] = {PAD_S, 2};
    out[2] = {PAD_C, 1};
    out[3] = {PAD_T, 3};
    return 4;
  case BOWL_OFF_SPIN:
    out[0] = {PAD_X, 2};
    out[1] = {PAD_C, 2};
    out[2] = {PAD_T, 1};
    return 3;
  case BOWL_SWING:
    out[0] = {PAD_X, 1};
    out[1] = {PAD_S, 5};
    out[2] = {PAD_C, 3};
    return 3;
  default:
    out[0] = {PAD_X, 1};
    out[1] = {PAD_C, 3};
    out[2] = {PAD_S, 4};
    return 3;
  }
}

// Whether the button of the chosen type is held (either button of a type with two).
bool type_button_held(GameObject* game) {
  TypeButton buttons[4];
  const int n = type_buttons(game->bowler.kind, buttons);
  for (int i = 0; i < n; ++i)
    if (buttons[i].type == game->bowler.delivery_type && held(game, buttons[i].button)) return true;
  return false;
}

// The press that starts, advances or ends a human delivery: acts once per press.
bool fresh_press(GameObject* game) {
  // Letting go of the chosen type's button clears the latch, and while it stays down the latch
  // turns further ticks away. Over ticks held, held, released, held it returns true, false, false,
  // true. Right after StartHumanDelivery the first held tick already returns false.
  if (!type_button_held(game)) {
    bowl_button_latch = 0;
    return false;
  }
  if (bowl_button_latch == 1) return false;
  bowl_button_latch = 1;
  return true;
}

void aim(GameObject* game, BowlingMarker& m) {
  const MarkerHandling& h = handling();
  // From behind the striker the pitch is seen the other way round: every
  // direction, keys and stick alike, moves the marker the other way.
  const float reverse = batting_camera_reversed(game->camera_play.batting_variant) ? -1.0f : 1.0f;
  auto towards_zero = [&h](float& v) {
    // Decay stops at zero rather than crossing it: a velocity of 0.15 with decay 0.2 becomes 0,
    // not -0.05.
    if (v > 0.0f)
      v = std::max(0.0f, v - h.decay);
    else if (v < 0.0f)
      v = std::min(0.0f, v + h.decay);
  };
  towards_zero(m.vel.x);
  towards_zero(m.vel.z);
  auto add = [&h](float& v, const float a) { v = std::clamp(v + a, -h.max_speed, h.max_speed); };
  if (held(game, PAD_U)) add(m.vel.z, m.accel * reverse);
  if (held(game, PAD_D)) add(m.vel.z, -m.accel * reverse);
  if (held(game, PAD_L)) add(m.vel.x, m.accel * reverse);
  if (held(game, PAD_R)) add(m.vel.x, -m.accel * reverse);
  const int pad = bowling_pad(game);
  const int sx = engine_pad_analog(game, pad, PAD_ALX);
  const int sy = engine_pad_analog(game, pad, PAD_ALY);
  // Stick readings within 32 of centre are ignored. Beyond that the push scales the acceleration,
  // so a reading of 64 adds half of accel, with the sign flipped; the clamp in add still caps the
  // total.
  if (sy < -32 || sy > 32) add(m.vel.z, -static_cast<float>(sy) / 128.0f * m.accel * reverse);
  if (sx < -32 || sx > 32) add(m.vel.x, -static_cast<float>(sx) / 128.0f * m.accel * reverse);
  m.pos.x += m.vel.x;
  m.pos.z += m.vel.z;
  // Past the far edge the marker goes back to 104 and rebounds faster: a z velocity of 2.4 becomes
  // -4.32, and the x velocity grows by a fifth plus a random kick. The near edge only clamps; the
  // sides clamp and reverse at half speed.
  if (m.pos.z > 105.0f) {
    m.pos.z = 104.0f;
    m.vel.z *= -1.8f;
    float kick = 1.5f * vu0_random();
    if (vu0_random() < 1.5f) kick = -kick;
    m.vel.x = m.vel.x * 1.2f + kick;
  }
  if (m.pos.z < -10.0f) m.pos.z = -10.0f;
  if (m.pos.x > 12.0f) {
    m.pos.x = 12.0f;
    m.vel.x *= -0.5f;
  }
  if (m.pos.x < -12.0f) {
    m.pos.x = -12.0f;
    m.vel.x *= -0.5f;
  }
  place_marker_cursor(game);
}

// A step of the setting that would leave the circle is not taken.
void spin_step(BowlingMarker& m, const int dx, const int dy) {
  // At (19, 20) the squared length is 761, so a step to (20, 20), giving 800, is refused. At the
  // rim only moves back inwards succeed.
  const int x = m.spin_x + dx, y = m.spin_y + dy;
  if (x * x + y * y > SPIN_RADIUS_SQUARED) return;
  m.spin_x = x;
  m.spin_y = y;
}

void spin_setting(GameObject* game, BowlingMarker& m) {
  // The pad and the stick each take one unit step per axis per tick, so both pushed the same way
  // move the setting two units. Unlike aiming, the stick is not scaled.
  if (held(game, PAD_U)) spin_step(m, 0, -1);
  if (held(game, PAD_D)) spin_step(m, 0, 1);
  if (held(game, PAD_L)) spin_step(m, -1, 0);
  if (held(game, PAD_R)) spin_step(m, 1, 0);
  const int pad = bowling_pad(game);
  const int sx = engine_pad_analog(game, pad, PAD_ALX);
  const int sy = engine_pad_analog(game, pad, PAD_ALY);
  if (sy < -32) spin_step(m, 0, -1);
  if (sy > 32) spin_step(m, 0, 1);
  if (sx < -32) spin_step(m, -1, 0);
  if (sx > 32) spin_step(m, 1, 0);
}

} // namespace

// Only x and z reach the cursor object, at height 0 whatever pos.y holds; nothing happens when the
// cursor object is absent.
void place_marker_cursor(GameObject* game) {
  const BowlingMarker& m = game->marker;
  if (CObject* const cursor = cobject_raw(INDEX_CURSOR))
    cobject_set_transform(cursor, m.pos.x, 0.0f, m.pos.z, 0, 0, 0);
}

void PlaceMarkerStart(GameObject* game) {
  BowlingMarker& m = game->marker;
  // With draws 0.5, 0.4 and 0.3 the start is x -12, z 30: 8 + 4 gives 12, 75 x 0.4 gives 30, and
  // the third draw, below 0.5, flips the side.
  m.pos.x = 8.0f + 8.0f * draw();
  m.pos.z = 75.0f * draw();
  if (draw() < 0.5f) m.pos.x = -m.pos.x;
  m.pos.y = BALL_RADIUS;
  m.pos.w = 1.0f;
  place_marker_cursor(game);
}

void ResetBowlingMarker(GameObject* game) {
  BowlingMarker& m = game->marker;
  // Size 0 keeps the marker hidden until a delivery sizes it, and accel follows the skill level
  // current at this reset.
  PlaceMarkerStart(game);
  m.vel = m.scatter = m.step = D3DXVECTOR4(0, 0, 0, 1);
  m.size = 0.0f;
  m.accel = handling().accel;
  m.full_size = 0.0f;
  m.counter = m.mode = m.spin_x = m.spin_y = 0;
  m.pos.y = BALL_RADIUS;
}

void UpdateBowlingMarker(GameObject* game) {
  BowlingMarker& m = game->marker;
  if (CObject* const cursor = cobject_raw(INDEX_CURSOR); cursor != nullptr && cursor->model != nullptr)
    cursor->model->parts.scale = m.size;
  const bool human = human_bowling(game);
  switch (m.mode) {
  case 1:
    if (human) aim(game, m);
    break;
  case 2:
    if (human) spin_setting(game, m);
    break;
  // Settling: size drops by 0.4 a tick, the marker drifts by step while the result is above 0.9,
  // and size is then held at 1. From size 3.0 it drifts on the ticks at 2.6, 2.2, 1.8, 1.4 and
  // 1.0. With SetMarkerScatter's 7.5 steps, that covers two thirds of the way to the scatter
  // point.
  case 3:
    m.size -= 0.4f;
    if (m.size > 0.9f) {
      m.pos.x += m.step.x;
      m.pos.z += m.step.z;
      place_marker_cursor(game);
    }
    if (m.size < 1.0f) m.size = 1.0f;
    if (human) spin_setting(game, m);
    break;
  default:
    break;
  }
}

void BowlingPadInput(GameObject* game) {
  // A held delivery button with the latch set blocks every new press, even a press of another
  // button. Only a tick with all four buttons up clears the latch.
  if (held(game, PAD_X) || held(game, PAD_T) || held(game, PAD_C) || held(game, PAD_S)) {
    if (bowl_button_latch == 1) return;
  } else {
    bowl_button_latch = 0;
  }
  TypeButton buttons[4];
  const int n = type_buttons(game->bowler.kind, buttons);
  for (int i = 0; i < n; ++i)
    if (pressed(game, buttons[i].button)) {
      StartHumanDelivery(game, buttons[i].type);
      return;
    }
}

// The latch is set so the starting press is not taken as the second press. The marker appears at
// the bowler's target size in aim mode with counter 25, the bowler's animation is paused, and the
// striker is put into his pre-delivery state.
void StartHumanDelivery(GameObject* game, const int type) {
  BowlerState& b = game->bowler;
  BowlingMarker& m = game->marker;
  b.delivery_type = type;
  GetFieldingControl()->ready_request = 1;
  bowl_button_latch = 1;
  m.size = m.full_size = static_cast<float>(BowlerTargetSize(game));
  m.counter = 25;
  m.mode = 1;
  raise_tick_event(game, TICK_METER_SHOWN);
  BowlerSetDeliveryMotion(game, &b);
  if (ac* const c = GetCObject(INDEX_BOWLER)->ac) ac_set_state(c, AC_PAUSE);
  BatsmanState& striker = game->batsmen[0];
  striker.state = BAT_PRE_DELIVERY;
  ready_batsmen(game, 4, striker.stance == -1);
}

int BowlerDeliveryButton(GameObject* game) {
  if (!fresh_press(game)) return 0;
  game->marker.mode = 2;
  // The striker's first capsule is widened to 2.7 only when AimIsFullAndStraight holds at the
  // moment of the second press.
  if (AimIsFullAndStraight(game)) game->batsmen[0].capsules[0].radius = 2.7f;
  return 1;
}

int BowlerRunUpButton(GameObject* game) {
  // Scatter is recomputed on every call, before the press test, so it holds the marker's size and
  // position on the tick the run-up press is taken.
  SetMarkerScatter(game);
  if (!fresh_press(game)) return 0;
  BowlerStartRunUp(game, &game->bowler);
  return 1;
}

int AimIsFullAndStraight(GameObject* game) {
  const BowlingMarker& m = game->marker;
  // Applies only against a computer batsman and only when overs are limited, and the bounds are
  // strict: (3, 95) qualifies, (5, 95) does not.
  return game->side_controllers.batting_controller < 0 &&
                 g.tmnt_overs != static_cast<int16_t>(OVERS_UNLIMITED) && m.pos.z > 90.0f &&
                 m.pos.x > -5.0f && m.pos.x < 5.0f
             ? 1
             : 0;
}

int BowlerTargetSize(GameObject* game) {
  const BowlingCardEntry* const card = game->bowler.card;
  int rating = 0;
  if (card != nullptr) {
    const PlayerRecord* const p = card_player(*card);
    rating =
        g.tmnt_overs == static_cast<int16_t>(OVERS_UNLIMITED) ? p->test_bowl_average : p->odi_bowl_average;
  }
  rating = std::clamp(rating, 0, 100);
  const DifficultyConfig& d = current_difficulty();
  // 0.14285715 is about 1/7. With min 10 and max 20, a rating of 7 gives 20 and a rating of 14
  // gives 30, above max. No card leaves the rating at 0, which gives min. The result is truncated
  // to int.
  const float size =
      static_cast<float>(rating) * (d[DIFF_TARGET_SIZE_MAX] - d[DIFF_TARGET_SIZE_MIN]) * 0.14285715f +
      d[DIFF_TARGET_SIZE_MIN];
  return static_cast<int>(std::clamp(size, 0.0f, 100.0f)); // tuning values far out of range stay drawable
}

int CpuDeliveryDue(GameObject* game, const int slot, const float rate) {
  BowlerState& b = game->bowler;
  if (slot < 0 || slot >= BOWLER_TYPE_SLOTS || rate <= 0.0f) return 0;
  int n = 0;
  // balls_overs keeps overs above the low four bits and balls in them: 0x23 is 2 overs 3 balls, so
  // n is 15. With no card, n is 0.
  if (b.card != nullptr) n = (b.card->balls_overs >> 4) * 6 + (b.card->balls_overs & 0xF);
  const float d = std::min(static_cast<float>(n - b.last_type_ball[slot]), rate);
  // d is the number of balls since this slot was last chosen, capped at rate. The threshold rises
  // from 0.125/8.25, about 1.5 percent, just after a choice, to 0.5 once rate balls have passed.
  // With rate 12 and d 6 it is 0.125/4.25, about 2.9 percent.
  if (draw() < 0.125f / (8.0f * (rate - d) / rate + 0.25f)) {
    b.last_type_ball[slot] = n;
    return 1;
  }
  return 0;
}

void SetCpuBowlingTarget(GameObject* game, const float* r) {
  BowlingMarker& m = game->marker;
  const float u = draw(), v = draw();
  // r holds x0, z0, x1, z1: u runs x from x0 to x1 and v runs z from z1 to z0. With r {-0.6, 60,
  // 3.6, 34} and u = v = 0.5, the target is x 1.5, z 47.
  m.pos = D3DXVECTOR4(r[0] + (r[2] - r[0]) * u, BALL_RADIUS, r[3] + (r[1] - r[3]) * v, 1.0f);
  place_marker_cursor(game);
}

void ChooseCpuDelivery(GameObject* game) {
  if (game->side_controllers.bowling_controller >= 0) return;
  BowlerState& b = game->bowler;
  const int kind = b.kind == BOWL_SUPERFAST ? BOWL_FAST : std::clamp(b.kind, 1, 4);
  const CpuChoices& choices = CPU_CHOICES[kind - 1];
  const int variant = std::clamp(b.variant / 4, 0, 15);
  for (int i = 0; i < choices.count; ++i) {
    const CpuChoice& c = choices.entries[i];
    if (CpuDeliveryDue(game, c.slot, c.rate)) {
      b.delivery_type = c.type;
      SetCpuBowlingTarget(game, cpu_target_table[variant][c.rect]);
      return;
    }
  }
  b.delivery_type = choices.default_type;
  SetCpuBowlingTarget(game, cpu_target_table[variant][choices.default_rect]);
}

void PlaceCpuMarkerStart(GameObject* game) {
  BowlingMarker& m = game->marker;
  m.pos = D3DXVECTOR4(40.0f * draw() - 20.0f, BALL_RADIUS, 60.0f * draw() - 20.0f, 1.0f);
  place_marker_cursor(game);
  // The start is kept in path[0] because SetCpuBowlingTarget writes pos directly, so a target
  // chosen after this would overwrite it.
  m.path[0] = m.pos;
}

// Needs path[0] and path[3] set first. Each control point starts at its own end of the path and is
// pushed by up to the whole start-to-target span on each axis. For a start at (10, 0) and a target
// at (2, 50), dz is -50, and u1 = 0.75 puts path[1].z at -25.
void BuildCpuAimPath(GameObject* game) {
  BowlingMarker& m = game->marker;
  const float dz = m.path[0].z - m.path[3].z;
  const float dx = m.path[0].x - m.path[3].x;
  const float u1 = draw(), u2 = draw(), u3 = draw(), u4 = draw();
  m.path[1] = m.path[0];
  m.path[1].z += (2.0f * u1 - 1.0f) * dz;
  m.path[1].x += (2.0f * u3 - 1.0f) * dx;
  m.path[2] = m.path[3];
  m.path[2].z += (2.0f * u2 - 1.0f) * dz;
  m.path[2].x += (2.0f * u4 - 1.0f) * dx;
}

void SetMarkerScatter(GameObject* game) {
  BowlingMarker& m = game->marker;
  // Size 1 gives no spread, so scatter equals pos. With size 3 the spread is 3.6, and a random
  // value of 0.5 gives an offset of 3.6 x -2, that is -7.2.
  const float spread = 1.8f * m.size - 1.8f;
  m.scatter.x = m.pos.x + spread * (2.0f * vu0_random() - 3.0f);
  m.scatter.z = m.pos.z + spread * (2.0f * vu0_random() - 3.0f);
  // The floor of 0.1 keeps the division finite while size is 0; size 3 gives 7.5 steps.
  const float steps = 2.5f * std::max(m.size, 0.1f);
  m.step = D3DXVECTOR4((m.scatter.x - m.pos.x) / steps, 0.0f, (m.scatter.z - m.pos.z) / steps, 1.0f);
}
