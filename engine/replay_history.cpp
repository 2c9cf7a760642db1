// Recording and playing back the objects' pose histories.
#include "engine/replay_history.h"

#include "app/game_object.h"
#include "app/vector_math.h"
#include "engine/camera_geometry.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "match/replay_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kRecordMatchStateLimit = 12;               // above it nothing is recorded
constexpr float kWobbleCamera[3] = {0.0f, 7.0f, 117.0f}; // the stumps camera

// The ball's held flag of the last played frame a.
uint8_t s_replayed_ball_flag = 0;

enum class Layout { None, Player, Ball, Bat, Stumps };

// Tests run in this order, so a model with the skinned bit is always a player, whatever else its
// mode holds. The other kinds need an exact mode match. Each kind also needs its own buffer
// pointer; a model whose buffer of its kind is null gives None even if other buffers are set.
Layout layout_of(const CObject* const object) {
  if (object == nullptr || object->replay == nullptr || object->model == nullptr) return Layout::None;
  const ReplayBuffers& r = *object->replay;
  const int mmode = object->model->mmode;
  if ((mmode & MMODE_SKINNED) && r.player != nullptr) return Layout::Player;
  if (mmode == MMODE_BALL && r.ball != nullptr) return Layout::Ball;
  if (mmode == MMODE_BAT && r.bat != nullptr) return Layout::Bat;
  if (mmode == MMODE_STUMPS && r.stumps != nullptr) return Layout::Stumps;
  return Layout::None;
}

// Every index into the buffers is first checked here against 0..449; replay_record and replay_play
// return when it fails.
bool frame_ok(const int k) { return k >= 0 && k < REPLAY_FRAMES; }

// The buffers have no declared type: every element goes through memcpy.
D3DXVECTOR4 get_vector(const uint8_t* const base, const size_t index) {
  D3DXVECTOR4 v;
  std::memcpy(&v, base + index * REPLAY_VECTOR_BYTES, sizeof v);
  return v;
}
void put_vector(uint8_t* const base, const size_t index, const D3DXVECTOR4& v) {
  std::memcpy(base + index * REPLAY_VECTOR_BYTES, &v, sizeof v);
}
D3DXQUATERNION get_quat(const uint8_t* const base, const size_t index) {
  D3DXQUATERNION q;
  std::memcpy(&q, base + index * REPLAY_VECTOR_BYTES, sizeof q);
  return q;
}
void put_quat(uint8_t* const base, const size_t index, const D3DXQUATERNION& q) {
  std::memcpy(base + index * REPLAY_VECTOR_BYTES, &q, sizeof q);
}
// The stumps state words sit at the start of the stumps buffer, four bytes per frame, so frame 10
// is read from bytes 40..43.
int32_t get_word(const uint8_t* const base, const int k) {
  int32_t w;
  std::memcpy(&w, base + static_cast<size_t>(k) * 4, sizeof w);
  return w;
}
void put_word(uint8_t* const base, const int k, const int32_t w) {
  std::memcpy(base + static_cast<size_t>(k) * 4, &w, sizeof w);
}

// Only the quaternion that quat_from_matrix derives from m is stored; playback rebuilds the matrix
// from it with quat_to_matrix.
void put_turn(uint8_t* const base, const size_t index, const D3DXMATRIX& m) {
  D3DXQUATERNION q;
  quat_from_matrix(&q, &m);
  put_quat(base, index, q);
}

// The w of the result is always 1. With a.x = 10, b.x = 20 and f = 0.25, x becomes 12.5; f = 0
// gives a and f = 1 gives b.
D3DXVECTOR4 lerp(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const float f) {
  return D3DXVECTOR4(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, 1.0f);
}

// a and b are element indices within the block, not frame numbers; callers scale frames by joint
// or part counts before calling.
D3DXMATRIX slerp_matrix(const uint8_t* const base, const size_t a, const size_t b, const float f) {
  const D3DXQUATERNION qa = get_quat(base, a);
  const D3DXQUATERNION qb = get_quat(base, b);
  D3DXQUATERNION q;
  quat_slerp(&q, &qa, &qb, f);
  D3DXMATRIX m;
  quat_to_matrix(&m, &q);
  return m;
}

// Only in these two states are stumps part poses recorded, played or normalised; in any other
// state only the frame's state word is kept.
bool animating(const int32_t state) { return state == PARTS_ANIMATED || state == PARTS_REPLAYED; }

// Returns null for a missing model, a missing parts array, or a part index not below the part
// count; every caller skips null.
RigidBodyState* part_rigid(cmodel* const model, const int part) {
  if (model == nullptr || model->parts.parts == nullptr || part >= model->parts.count) return nullptr;
  return model->parts.parts[part].rigid;
}

void normalize_quats(uint8_t* const base, const size_t first, const size_t count) {
  for (size_t i = first; i < first + count; ++i) {
    D3DXQUATERNION q = get_quat(base, i);
    quat_normalize(&q);
    put_quat(base, i, q);
  }
}

// The stumps camera's wobble while struck stumps are replayed from behind them.
void update_wobble(const ReplayControl& control, const uint8_t* const stumps) {
  // A null camera counts as not at the stumps camera, which resets the wobble.
  const CEngineCamera* const camera = theGAME()->engine.camera;
  const bool there = camera != nullptr && std::fabs(camera->m_vPosition.x - kWobbleCamera[0]) <= 0.1f &&
                     std::fabs(camera->m_vPosition.y - kWobbleCamera[1]) <= 0.1f &&
                     std::fabs(camera->m_vPosition.z - kWobbleCamera[2]) <= 0.1f;
  if (!there) {
    stumps_wobble.active = 0;
    stumps_wobble.counter = 0;
    return;
  }
  const int a = control.frame_a;
  const int32_t state_a = get_word(stumps, a);
  // The wobble starts only on a forward-playing frame whose stumps state went from static at a - 1
  // to animated at a.
  if (a >= 1 && get_word(stumps, a - 1) == PARTS_STATIC && state_a == PARTS_ANIMATED &&
      control.direction > 0) {
    stumps_wobble.active = 1;
    stumps_wobble.counter = 0;
  }
  if (!stumps_wobble.active) return;
  // d is the wobble's length in counter steps: 80 when the replay speed is within 0.01 of 0.25,
  // otherwise 20.
  const int d = std::fabs(control.speed - 0.25f) <= 0.01f ? 80 : 20;
  const float share = static_cast<float>(d - stumps_wobble.counter) / static_cast<float>(d);
  // The amplitude shrinks linearly as the counter nears d, and its sign and size follow a % 5 - 2,
  // one of -2..2, in steps of 15 degrees converted to radians. With d = 20, counter 5 and a = 13:
  // share 0.75, factor 1, angle 11.25 degrees, about 0.196.
  stumps_wobble.angle = share * static_cast<float>(a % 5 - 2) * 15.0f * 0.017453292f;
  if (stumps_wobble.counter == d) stumps_wobble.angle = 0.0f;
  // The wobble ends once the counter passes d, or as soon as frame a is a replayed stumps frame.
  if (stumps_wobble.counter > d || state_a == PARTS_REPLAYED) {
    stumps_wobble.active = 0;
    stumps_wobble.counter = 0;
  }
}

} // namespace

void replay_history_clear(CObject* const object) {
  const Layout layout = layout_of(object);
  if (layout == Layout::None) return;
  const ReplayBuffers& r = *object->replay;
  const D3DXVECTOR4 origin(0, 0, 0, 1);
  const D3DXQUATERNION identity(0, 0, 0, 1);
  switch (layout) {
  case Layout::Player:
    for (size_t i = 0; i < REPLAY_FRAMES; ++i) put_vector(r.player, i, origin);
    for (size_t i = 0; i < REPLAY_FRAMES * JOINT_COUNT; ++i)
      put_quat(r.player + REPLAY_PLAYER_QUATS, i, identity);
    break;
  case Layout::Ball:
    // REPLAY_BALL_POSITIONS is 452, so this zeroes the 450 held flags and the two padding bytes
    // before the positions.
    std::memset(r.ball, 0, REPLAY_BALL_POSITIONS);
    for (size_t i = 0; i < REPLAY_FRAMES; ++i) {
      put_vector(r.ball + REPLAY_BALL_POSITIONS, i, origin);
      put_quat(r.ball + REPLAY_BALL_QUATS, i, identity);
    }
    break;
  case Layout::Bat:
    for (size_t i = 0; i < REPLAY_FRAMES; ++i) {
      put_vector(r.bat, i, origin);
      put_quat(r.bat + REPLAY_BAT_QUATS, i, identity);
    }
    break;
  case Layout::Stumps:
    // With every word static, replay_play of a cleared stumps buffer sets the static mode and
    // leaves the part poses alone.
    for (int k = 0; k < REPLAY_FRAMES; ++k) put_word(r.stumps, k, PARTS_STATIC);
    for (size_t i = 0; i < REPLAY_FRAMES * REPLAY_STUMPS_PARTS; ++i) {
      put_vector(r.stumps + REPLAY_STUMPS_POSITIONS, i, origin);
      put_quat(r.stumps + REPLAY_STUMPS_QUATS, i, identity);
    }
    break;
  case Layout::None:
    break;
  }
}

void replay_record(CObject* const object) {
  GameObject* const game = theGAME();
  // The match state is checked before anything on the object.
  if (game->match_display.match_state > kRecordMatchStateLimit) return;
  if (object == nullptr || object->replay_control == nullptr) return;
  const ReplayControl& control = *object->replay_control;
  if (control.replay_mode != REPLAY_RECORDING) return;
  const int k = control.frame_count;
  if (!frame_ok(k)) return;
  const Layout layout = layout_of(object);
  const ReplayBuffers& r = *object->replay;
  cmodel* const model = object->model;
  const size_t frame = static_cast<size_t>(k);
  switch (layout) {
  case Layout::Player: {
    const Skeleton* const skeleton = model_skeleton(model);
    if (skeleton == nullptr) return;
    put_vector(r.player, frame, skeleton->root);
    for (int j = 0; j < JOINT_COUNT; ++j)
      put_turn(r.player + REPLAY_PLAYER_QUATS, frame * JOINT_COUNT + static_cast<size_t>(j),
               skeleton->local[j]);
    break;
  }
  case Layout::Ball: {
    const BallState& ball = game->ball;
    put_vector(r.ball + REPLAY_BALL_POSITIONS, frame,
               D3DXVECTOR4(ball.pos.x * 100.0f, ball.pos.y * 100.0f, ball.pos.z * 100.0f, 1.0f));
    put_turn(r.ball + REPLAY_BALL_QUATS, frame, model->local);
    // The held flag is a byte at the frame's index at the very start of the ball buffer.
    r.ball[frame] = (ball.state & BALL_HELD) != 0 ? 1 : 0;
    break;
  }
  case Layout::Bat: {
    const RigidBodyState* const bat = part_rigid(model, 0);
    if (bat == nullptr) return;
    put_vector(r.bat, frame, bat->position);
    put_turn(r.bat + REPLAY_BAT_QUATS, frame, bat->rotation);
    break;
  }
  case Layout::Stumps: {
    const int32_t state = model->parts.mode;
    // Part poses are written only while the stumps animate. A frame recorded while static keeps
    // whatever poses it held before, which replay_play then ignores because of the word.
    if (animating(state))
      for (int p = 0; p < REPLAY_STUMPS_PARTS; ++p) {
        const RigidBodyState* const part = part_rigid(model, p);
        if (part == nullptr) continue;
        const size_t i = frame * REPLAY_STUMPS_PARTS + static_cast<size_t>(p);
        put_vector(r.stumps + REPLAY_STUMPS_POSITIONS, i, part->position);
        put_turn(r.stumps + REPLAY_STUMPS_QUATS, i, part->rotation);
      }
    // The word is written every frame, animating or not, so playback can tell which frames hold
    // poses.
    put_word(r.stumps, k, state);
    break;
  }
  case Layout::None:
    break;
  }
}

void replay_play(CObject* const object) {
  if (object == nullptr || object->replay_control == nullptr) return;
  const Layout layout = layout_of(object);
  if (layout == Layout::None) return;
  const ReplayControl& control = *object->replay_control;
  const int a = control.frame_a;
  const int b = control.frame_b;
  if (!frame_ok(a) || !frame_ok(b)) return;
  // A blend outside 0..1 is pulled to the nearer end; 1.3 plays frame b.
  const float f = std::clamp(control.blend, 0.0f, 1.0f);
  const float weight = std::isnan(f) ? 0.0f : f; // a damaged blend plays frame a
  const ReplayBuffers& r = *object->replay;
  cmodel* const model = object->model;
  const size_t fa = static_cast<size_t>(a);
  const size_t fb = static_cast<size_t>(b);
  switch (layout) {
  case Layout::Player: {
    Skeleton* const skeleton = model_skeleton(model);
    if (skeleton == nullptr) return;
    skeleton->root = lerp(get_vector(r.player, fa), get_vector(r.player, fb), weight);
    for (size_t j = 0; j < JOINT_COUNT; ++j)
      skeleton->local[j] =
          slerp_matrix(r.player + REPLAY_PLAYER_QUATS, fa * JOINT_COUNT + j, fb * JOINT_COUNT + j, weight);
    break;
  }
  case Layout::Ball: {
    const uint8_t* const positions = r.ball + REPLAY_BALL_POSITIONS;
    const D3DXVECTOR4 p = lerp(get_vector(positions, fa), get_vector(positions, fb), weight);
    cobject_set_transform(object, p.x, p.y, p.z, 0.0f, 0.0f, 0.0f);
    // The turn is written after the transform call, so model->local ends up holding the replayed
    // turn.
    model->local = slerp_matrix(r.ball + REPLAY_BALL_QUATS, fa, fb, weight);
    // The flag comes from frame a alone, unblended; ball_held_flag reports it while a replay
    // plays.
    s_replayed_ball_flag = r.ball[fa];
    break;
  }
  case Layout::Bat: {
    RigidBodyState* const bat = part_rigid(model, 0);
    if (bat == nullptr) return;
    bat->position = lerp(get_vector(r.bat, fa), get_vector(r.bat, fb), weight);
    bat->rotation = slerp_matrix(r.bat + REPLAY_BAT_QUATS, fa, fb, weight);
    // The object's copies are set from the bat part so both agree on the replayed pose.
    object->part_position = bat->position;
    object->part_rotation = bat->rotation;
    break;
  }
  case Layout::Stumps: {
    const int32_t sa = get_word(r.stumps, a);
    const int32_t sb = get_word(r.stumps, b);
    int32_t state = PARTS_STATIC;
    // Animated and replayed in either order give replayed, and both animated give animated. Any
    // static side gives static: a = animated, b = static sets static and leaves the parts
    // untouched.
    if ((sa == PARTS_ANIMATED && sb == PARTS_REPLAYED) || (sa == PARTS_REPLAYED && sb == PARTS_ANIMATED))
      state = PARTS_REPLAYED;
    else if (sa == PARTS_ANIMATED && sb == PARTS_ANIMATED)
      state = PARTS_ANIMATED;
    model->parts.mode = state;
    if (animating(state))
      for (int p = 0; p < REPLAY_STUMPS_PARTS; ++p) {
        RigidBodyState* const part = part_rigid(model, p);
        if (part == nullptr) continue;
        const size_t ia = fa * REPLAY_STUMPS_PARTS + static_cast<size_t>(p);
        const size_t ib = fb * REPLAY_STUMPS_PARTS + static_cast<size_t>(p);
        const uint8_t* const positions = r.stumps + REPLAY_STUMPS_POSITIONS;
        part->position = lerp(get_vector(positions, ia), get_vector(positions, ib), weight);
        part->rotation = slerp_matrix(r.stumps + REPLAY_STUMPS_QUATS, ia, ib, weight);
      }
    // The wobble is updated on every played stumps frame, whatever the state, so leaving the
    // stumps camera resets it.
    update_wobble(control, r.stumps);
    break;
  }
  case Layout::None:
    break;
  }
}

void replay_normalize(CObject* const object) {
  const Layout layout = layout_of(object);
  if (layout == Layout::None) return;
  const ReplayBuffers& r = *object->replay;
  switch (layout) {
  case Layout::Player:
    normalize_quats(r.player + REPLAY_PLAYER_QUATS, 0, REPLAY_FRAMES * JOINT_COUNT);
    break;
  case Layout::Ball:
    normalize_quats(r.ball + REPLAY_BALL_QUATS, 0, REPLAY_FRAMES);
    break;
  case Layout::Bat:
    normalize_quats(r.bat + REPLAY_BAT_QUATS, 0, REPLAY_FRAMES);
    break;
  case Layout::Stumps:
    // Only frames whose state word is animating hold part poses, so only those quaternions are
    // normalised.
    for (int k = 0; k < REPLAY_FRAMES; ++k)
      if (animating(get_word(r.stumps, k)))
        normalize_quats(r.stumps + REPLAY_STUMPS_QUATS, static_cast<size_t>(k) * REPLAY_STUMPS_PARTS,
                        REPLAY_STUMPS_PARTS);
    break;
  case Layout::None:
    break;
  }
}

int ball_held_flag() {
  const GameObject* const game = theGAME();
  // The mode is read from the game's own replay control, not from any object's control.
  if (game->replay.replay_mode == REPLAY_PLAYING) return s_replayed_ball_flag;
  return (game->ball.state & BALL_HELD) != 0 ? 1 : 0;
}
