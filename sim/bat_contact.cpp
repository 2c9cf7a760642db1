// Bat-ball contact: where the ball goes when it meets the bat, from the
// played shot's aim for the batsman's timing, or from the edge and bat-pad
// records of a mis-hit; and what the contact tells the sound.
#include "app/game_object.h"
#include "app/services.h"
#include "engine/engine.h"
#include "sim/ball.h"
#include "sim/internal/batsman_internal.h"
#include "sim/sim.h"
#include "sim/tuning.h"

#include <algorithm>
#include <cmath>

namespace {

// By the played shot's id: how fast an edge flies (9.9 for strokes that do not hit).
constexpr float EDGE_SPEED_FACTOR[SHOT_RECORD_COUNT] = {
    9.9f, 1.0f, 0.9f, 0.9f, 0.9f, 9.9f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.1f, 9.9f, 0.9f, 1.0f, 1.0f, 1.0f,
    9.9f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.1f, 1.1f, 1.1f, 9.9f, 0.8f, 0.8f, 9.9f, 0.0f, 0.0f};

float ball_speed(const BallState& ball) {
  return std::sqrt(ball.vel.x * ball.vel.x + ball.vel.y * ball.vel.y + ball.vel.z * ball.vel.z);
}

} // namespace

void shot_velocity(D3DXVECTOR4* const out, const float direction, const float elevation, const float speed) {
  const float scale = (27.5f + batting.shot_speed_bonus) * speed * 0.01f;
  const float h = scale * std::cos(elevation);
  *out = D3DXVECTOR4(std::sin(direction) * h, scale * std::sin(elevation), std::cos(direction) * h, 1.0f);
}

int bat_ball_contact(GameObject* game, BatsmanState* s) {
  BallState& ball = game->ball;
  // The recorded positions move so that replays show bat and ball together;
  // the history is not kept yet, only the shift and the frame it starts at.
  const float dz = ball.pos.z * 100.0f - s->bat_point.z;
  s->blend_kind = 0;
  s->pos_adjust = dz;
  s->traj_adjust = dz * -0.125f;
  s->blend_frames = -1;
  game->keeper.take = 0;
  game->keeper.iMode = 7;
  ball_set_state(&ball, BALL_FREE);
  const int played = std::clamp(s->shot_id, 0, SHOT_RECORD_COUNT - 1);
  const ShotAim* aim;
  float w;
  const float r = vu0_random();
  if (s->outcome == SHOT_EDGE) {
    s->timing = std::min(static_cast<int>(5.0f * batting_draw()), 4);
    game->keeper.edge_target = s->timing;
    s->shot_id = SHOT_RECORD_EDGES;
    s->lofted = batting_draw() < 0.15f ? 0 : 1;
    aim = shot_aim(shot_record(SHOT_RECORD_EDGES), s->lofted, s->timing);
    s->hit_speed = (EDGE_SPEED_FACTOR[played] + 2.1f) * std::min(ball_speed(ball), 4.8f);
    w = 2.0f * r - 3.0f;
  } else if (s->outcome == SHOT_BAT_PAD) {
    s->shot_id = SHOT_RECORD_BATPAD;
    s->lofted = 0;
    aim = shot_aim(shot_record(SHOT_RECORD_BATPAD), 0, s->timing);
    s->hit_speed = (r - 0.8f) * aim->PowerArea + aim->Power;
    w = vu0_random() - 0.8f;
  } else {
    aim = shot_aim(shot_record(s->shot_id), s->lofted, s->timing);
    s->hit_speed = (2.0f * r - 3.0f) * aim->PowerArea + aim->Power;
    w = 2.0f * vu0_random() - 3.0f;
  }
  float direction = (aim->Direction / 4096.0f + aim->DirectionArea / 4096.0f * w) * 360.0f;
  if (batsman_is_left_handed(s)) direction = -direction;
  s->hit_direction = direction * 3.14f / 180.0f;
  s->hit_elevation = (aim->Frame - 2048.0f) / 2048.0f * -90.0f * 3.14f / 180.0f;
  s->state = BAT_BALL_GONE;
  s->contact_frame = aim->KeyFrame;
  ac* const c = GetCObject(INDEX_BATSMAN_1)->ac;
  ac_set_sampling(c, SAMPLE_NEAREST);
  ac_set_speed(c, 1.0f);
  D3DXVECTOR4 v;
  shot_velocity(&v, s->hit_direction, s->hit_elevation, s->hit_speed);
  ball_stop(&ball);
  if (v.y >= 0.0f) {
    const TickHitSpeeds hit{std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), std::sqrt(v.x * v.x + v.z * v.z)};
    raise_tick_event(game, {.kind = TICK_HIT_SPEEDS, .hit = hit});
  }
  const int sound_shot = s->outcome == SHOT_EDGE || s->outcome == SHOT_BAT_PAD ? s->outcome : played;
  raise_tick_event(game,
                   {.kind = TICK_BAT_ON_BALL, .bat = {s->timing, sound_shot, s->lofted, game->bowler.kind}});
  v.w = 1.0f;
  ball_set_velocity(&ball, &v);
  return v.x >= 0.0f ? 1 : 0;
}
