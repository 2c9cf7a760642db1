// The camera director: the ring of queued shots, the choice of the shot to
// show, and its interpretation into the render camera once per tick.
#include "engine/camera_director.h"

#include "app/game_object.h"
#include "app/trace.h"
#include "app/vector_math.h"
#include "engine/engine.h"
#include "engine/internal/angles.h"
#include "engine/model.h"
#include "engine/render_camera.h"
#include "engine/replay_history.h"
#include "match/match.h"
#include "match/replay_state.h"
#include "platform/crt.h"
#include "sim/fielding.h"

#include <algorithm>
#include <cmath>

namespace {

// UpdateCamera clears stumps_wobble.active as soon as the camera stands more than 0.1 units from
// this point, so the wobble lasts only while the camera sits here.
constexpr float kBallAimBase = 8.0f; // the ball is aimed at below its centre
const D3DXVECTOR4 kWobblePoint(0.0f, 7.0f, 117.0f, 1.0f);

// Distance on the ground plane (x and z only), so height differences never count.
float ground_distance(const D3DXVECTOR4& a, const D3DXVECTOR4& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Every slot is marked free, and no shot is current (-1). Setting capacity to CAMERA_SHOTS is the
// marker queue_of checks to tell a built queue from a zeroed one.
void make_queue(Camera& queue, GameObject* const owner) {
  for (CameraShot& shot : queue.shots) {
    shot = {};
    shot.priority = CAMERA_SHOT_FREE;
  }
  queue.capacity = CAMERA_SHOTS;
  queue.current = -1;
  queue.write_index = 0;
  queue.min_height = CAMERA_MIN_HEIGHT;
  queue.owner = owner;
}

// A zeroed game object has no queue yet (a world made without the game
// assets): every slot would read as a priority-0 shot.
Camera& queue_of(GameObject* const game) {
  Camera& queue = game->shot_queue;
  // Capacity doubles as the "built" marker. The follow and manual-pad state is cleared as
  // CameraShotQueue does, but the render camera is left as it is.
  if (queue.capacity != CAMERA_SHOTS) {
    make_queue(queue, game);
    game->camera_view.followed_object = -1;
    game->camera_view.manual_pad = -1;
  }
  return queue;
}

// The ring overwrites the slot at write_index whatever shot it holds, even a live high-priority
// one. The clamp keeps a bad write_index inside the array, and the last slot wraps to 0. The slot
// comes back zeroed, so it reads as priority 0 until the caller sets one. Its points get w = 1.
CameraShot& next_slot(GameObject* const game, int* const slot) {
  Camera& queue = queue_of(game);
  const int index = std::clamp(queue.write_index, 0, CAMERA_SHOTS - 1);
  queue.write_index = (index + 1) % CAMERA_SHOTS;
  *slot = index;
  CameraShot& shot = queue.shots[index];
  shot = {};
  shot.position.w = 1.0f;
  shot.target.w = 1.0f;
  return shot;
}

// Scanning starts at write_index, the oldest slot, and ends at the newest. The lowest number wins,
// and "<=" gives ties to the later write. For example, two shots at priority 5 resolve to the
// newer one, while a priority-2 shot beats both whatever its age. Values outside 0..255 count as
// empty, and -1 means nothing to show.
int choose_shot(const Camera& queue) {
  int best = -1;
  int best_priority = 256;
  for (int i = 0; i < CAMERA_SHOTS; ++i) {
    const int slot = (queue.write_index + i) % CAMERA_SHOTS;
    const int priority = queue.shots[slot].priority;
    if (priority < 0 || priority > 255) continue;
    if (priority <= best_priority) { // later wins on equal priority
      best = slot;
      best_priority = priority;
    }
  }
  return best;
}

// The point a shot aims at on object a; false without such an object.
bool aim_point(const int object, D3DXVECTOR4* const out) {
  // A missing object leaves *out untouched.
  const CObject* const record = cobject_raw(object);
  if (record == nullptr) return false;
  *out = record->position;
  out->w = 1.0f;
  // Ball heights are squeezed toward kBallAimBase: a ball at y = 28 is aimed at 19, and one on the
  // ground at 3.6.
  if (object == INDEX_BALL) out->y = (out->y - kBallAimBase) * 0.55f + kBallAimBase;
  return true;
}

// The angles are reset after the look-at, so the view direction alone sets the orientation. The
// lens is written last.
void look_at(CEngineCamera* const camera, const D3DXVECTOR4& point, const float lens) {
  camera_look_at(camera, &point);
  camera_reset_angles(camera);
  camera->m_fLens = lens;
}

// The lift raises the aim point. With no such object, the camera keeps both its view and its lens.
void look_at_object(CEngineCamera* const camera, const int object, const float lift, const float lens) {
  D3DXVECTOR4 point;
  if (!aim_point(object, &point)) return;
  point.y += lift;
  look_at(camera, point, lens);
}

// The follow shot's view of the ball: a boundary chase drifts the camera
// aside, and the camera keeps its distance from the aim point.
void ball_rule(GameObject* const game, CEngineCamera* const camera, const CameraShot& shot) {
  const D3DXVECTOR4& s = shot.position;
  const CObject* const ball = cobject_raw(INDEX_BALL);
  if (ball == nullptr) return;
  const D3DXVECTOR4& b = ball->position;
  const FieldingState& fielding = game->fielding;
  float dx = 0.0f, dz = 0.0f, m = 1.0f;
  // The sideways drift applies only once the fielding has a boundary tick (k >= 0) and the shot's
  // camera stands beyond |z| 800. The path index is clamped to the recorded ticks.
  const int k = fielding.boundary_tick;
  if (k >= 0 && std::fabs(s.z) > 800.0f) {
    const D3DXVECTOR4& path = fielding.path[std::min(k, FIELD_PATH_TICKS - 1)];
    const D3DXVECTOR4 p(path.x, 0.0f, path.z, 1.0f);
    // A boundary reached at tick 10 has no span to spread the drift over: it is all there from tick 10.
    const float elapsed = static_cast<float>(fielding.ticks_since_hit - 10);
    // f ramps from 0 at tick 10 after the hit to 1 at tick k. For example, k = 30 and
    // ticks_since_hit = 20 give f = 0.5.
    const float f = k == 10 ? (elapsed >= 0.0f ? 1.0f : 0.0f)
                            : std::clamp(elapsed / static_cast<float>(k - 10), 0.0f, 1.0f);
    // The drift is up to 80 units, signed toward the side of the camera on which the path point
    // lies.
    const float side = p.x > s.x ? 80.0f * f : -80.0f * f;
    const D3DXVECTOR4 d = camera_unit3(p - s);
    // The drift applies only on a steep line to the path point (|d.y| > 0.3). c is perpendicular
    // to that line and to the camera's direction from the origin. lean grows from 1 as the slope
    // steepens, and m pulls the camera in by up to 5% as f reaches 1.
    if (std::fabs(d.y) > 0.3f) {
      const D3DXVECTOR4 c = camera_unit3(camera_cross3(camera_unit3(s), d));
      const float lean = std::fabs(d.y) - 0.3f + 1.0f;
      dx = lean * c.x * side;
      dz = lean * c.z * side;
      m = (1.0f - f) * 0.05f + 0.95f;
    }
  }
  // A zero lens is read as 512.
  const float previous_lens = camera->m_fLens == 0.0f ? 512.0f : camera->m_fLens;
  // h grows with ground distance over the lens, with a floor of 15. For example, 500 units away at
  // lens 512 gives h = 250.
  const float h = std::max(ground_distance(s, b) * 256.0f / previous_lens, 15.0f);
  // The aim height is the mean of the ball's height and h.
  const D3DXVECTOR4 a(b.x, (b.y - h) * 0.5f + h, b.z, 1.0f);
  const D3DXVECTOR4 q((s.x + dx) * m, s.y, (s.z + dz) * m, 1.0f);
  const float distance = camera_length3(q - a);
  D3DXVECTOR4 u = camera_unit3(q - a);
  // Standing on the aim point: back away along the view instead.
  if (distance <= 0.0f) {
    u = camera_unit3(-camera->m_vForward);
    if (camera_length3(u) == 0.0f) u = D3DXVECTOR4(0, 0, -1, 0);
  }
  // A camera nearer than 250 is pushed back along u to 250 units from the aim point, so a distance
  // of 100 adds 150. Farther cameras stay where they are.
  const float back = std::max(250.0f - distance, 0.0f);
  camera->m_vPosition = D3DXVECTOR4(q.x + u.x * back, q.y + u.y * back, q.z + u.z * back, 1.0f);
  // The lens is kept here; follow_shot sets shot.lens right after.
  look_at(camera, a, camera->m_fLens);
}

// A skinned object a is posed and its root recorded before its position is aimed at. redraw_pass
// is 1 only for that step and is then restored.
void follow_shot(GameObject* const game, CEngineCamera* const camera, const CameraShot& shot) {
  const int a = shot.object_a;
  if (cobject_is_skinned(a)) {
    CObject* const object = cobject_raw(a);
    const int32_t was = game->engine.redraw_pass;
    game->engine.redraw_pass = 1;
    cobject_animate(object, nullptr);
    skeleton_copy_root(object->model);
    cobject_copy_root_and_record(object);
    game->engine.redraw_pass = was;
  }
  camera->m_vPosition = shot.position;
  camera->m_vPosition.w = 1.0f;
  const float lift = game->camera_view.follow_lift;
  // held needs live play (no replay), the ball-held flag and a non-negative getup counter.
  const bool held =
      !is_replay_playing(game) && ball_held_flag() != 0 && GetFieldingControl()->getup_counter >= 0;
  if (a != INDEX_BALL) {
    look_at_object(camera, a, lift, shot.lens);
  } else if (held && std::fabs(shot.position.z) > 800.0f) {
    // The ball is in a hand far from this camera: hold the view.
  } else {
    ball_rule(game, camera, shot); // scales by the lens the last tick left
  }
  // shot.lens always overrides whatever lens the branch above left. During live ball play, a
  // fielding lens above 10 replaces it.
  camera->m_fLens = shot.lens;
  if (theGAME()->flow.ball_live_camera) {
    const float zoom = fielding_lens(game);
    if (zoom > 10.0f) camera->m_fLens = zoom;
  }
}

void pair_shot(CEngineCamera* const camera, const CameraShot& shot) {
  // The camera rides on object b, raised by offset_b. Without b it keeps its last position.
  const CObject* const b = cobject_raw(shot.object_b);
  if (b != nullptr)
    camera->m_vPosition = D3DXVECTOR4(b->position.x, b->position.y + shot.offset_b, b->position.z, 1.0f);
  // Fielders are exempt from the 12-unit distance check, so the view always turns to a.
  const bool fielder = shot.object_b >= INDEX_FIELDER_FIRST && shot.object_b <= INDEX_FIELDER_LAST;
  D3DXVECTOR4 point;
  // Standing on top of object a, the direction to it is meaningless: keep the view.
  if (aim_point(shot.object_a, &point) && (fielder || ground_distance(point, camera->m_vPosition) > 12.0f))
    look_at(camera, point, shot.lens);
  camera->m_fLens = shot.lens;
}

// The chase view; true when it chases the ball (the tighter tilt limit).
bool ball_shot(const CameraShot& shot, CEngineCamera* const camera) {
  D3DXVECTOR4 position, direction;
  camera_chase_view(&position, &direction, &shot);
  const CObject* const ball = cobject_raw(INDEX_BALL);
  const bool on_ball = shot.object_b == INDEX_BALL && ball != nullptr;
  if (on_ball) {
    const D3DXVECTOR4& b = ball->position;
    // r is the ball's ground distance from the origin.
    const float r = std::sqrt(b.x * b.x + b.z * b.z);
    // k is 1 inside 10 units. From 10 to 120 it climbs linearly from 1.75 to 10, and it stays 10
    // beyond.
    const float k = r < 10.0f    ? 1.0f
                    : r < 120.0f ? (1.0f - (120.0f - r) * 0.008333334f) * 9.0f + 1.0f
                                 : 10.0f;
    // For example, r = 620 with the ball at y = 2 gives 0.15·500 + 10·8 + 5 = 160.
    const float h =
        0.15f * (std::clamp(r, 120.0f, 1120.0f) - 120.0f) + k * std::max(10.0f - b.y, 0.0f) + 5.0f;
    // The chase height is compressed toward 18 and never drops below h.
    position.y = std::max((position.y - 8.0f) * 0.25f + 18.0f, h);
  }
  camera->m_vPosition = D3DXVECTOR4(position.x, position.y, position.z, 1.0f);
  float lens = shot.lens;
  if (on_ball && shot.object_a == INDEX_BALL) {
    const float height = ball->position.y;
    // q is 0 at height 10. It is negative from there up to 1500, widening the lens down to a floor
    // of 768. For example, at height 40, q ≈ -1606. A ball below 10 gives a positive q, which is
    // skipped.
    const float q = (height - 10.0f) * (1.0f - height * 0.00066666666f) * -55.0f;
    if (q <= 0.0f) lens = std::max(shot.lens + q, 768.0f);
  }
  D3DXVECTOR4 point;
  if (aim_point(shot.object_a, &point))
    look_at(camera, point, lens);
  else
    camera->m_fLens = lens;
  // The caller uses this to pick the chase tilt.
  return on_ball;
}

// Out-of-range indices, including current = -1, are ignored.
void free_slot(Camera& queue, const int index) {
  if (index >= 0 && index < CAMERA_SHOTS) queue.shots[index].priority = CAMERA_SHOT_FREE;
}

// Switch 1 makes UpdateCamera compute the tilt with camera_tilt(camera, 0) this tick. The angles
// are rebuilt from the forward vector.
void end_manual_move(Camera& queue, const int slot, CEngineCamera* const camera) {
  free_slot(queue, slot);
  camera->m_uOffsetSwitch = 1;
  camera_angles_from_forward(camera);
}

// The view direction on the ground and the camera's height limit after a manual move.
float manual_height_limit(const CEngineCamera* const camera) {
  const D3DXVECTOR4 view = camera_turned(camera->m_vForward, camera->m_vAngles);
  const D3DXVECTOR4 ahead = camera_unit3(D3DXVECTOR4(view.x, 0.0f, view.z, 0.0f));
  const D3DXVECTOR4& p = camera->m_vPosition;
  const D3DXVECTOR4 home = camera_unit3(D3DXVECTOR4(-p.x, 0.0f, -p.z, 0.0f));
  // dot times the camera's distance from the centre is how far the centre lies ahead along the
  // view.
  const float dot = ahead.x * home.x + ahead.z * home.z;
  // k = (that distance + 1500) / 1500, clamped to 0.02..1.35, giving a cap of 10..675. For
  // example, 600 units out, looking straight at the centre, gives 675, and looking straight away
  // gives 300.
  const float k =
      std::clamp((dot * std::sqrt(p.x * p.x + p.z * p.z) + 1500.0f) * 0.00066666666f, 0.02f, 1.35f);
  return 500.0f * k;
}

} // namespace

// This resets the queue unconditionally, unlike queue_of, and also resets the render camera's
// view. It always returns 0.
int CameraShotQueue(GameObject* const game) {
  make_queue(game->shot_queue, game);
  game->camera_view.followed_object = -1;
  game->camera_view.manual_pad = -1;
  reset_camera_view(game->engine.camera);
  return 0;
}

// Each Add function returns the slot it wrote. A null point stays at the origin with w = 1.
// UpdateCamera applies a fixed shot once and frees it, so the camera stays there until another
// shot moves it.
int CameraAddFixedShot(GameObject* const game, const int priority, const D3DXVECTOR4* const position,
                       const D3DXVECTOR4* const look_at_point, const float lens) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = CAMERA_SHOT_FIXED;
  if (position != nullptr) shot.position = *position;
  if (look_at_point != nullptr) shot.target = *look_at_point;
  shot.lens = lens;
  return slot;
}

// The followed object is recorded and its lift reset. UpdateCamera clears followed_object whenever
// the chosen shot lacks the CAMERA_SHOT_LOOK_A bit.
int CameraAddFollowShot(GameObject* const game, const int priority, const int object_a,
                        const D3DXVECTOR4* const position, const float lens) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = CAMERA_SHOT_FOLLOW;
  shot.object_a = object_a;
  if (position != nullptr) shot.position = *position;
  shot.lens = lens;
  game->camera_view.followed_object = object_a;
  game->camera_view.follow_lift = 0.0f;
  return slot;
}

// Pair, follow and ball shots are not freed after a tick. They run every tick until outranked,
// freed or given priority 0.
int CameraAddPairShot(GameObject* const game, const int priority, const int object_a, const int object_b,
                      const float offset_a, const float offset_b, const float lens) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = CAMERA_SHOT_PAIR;
  shot.object_a = object_a;
  shot.object_b = object_b;
  shot.offset_a = offset_a;
  shot.offset_b = offset_b;
  shot.lens = lens;
  return slot;
}

// The four offsets are read by camera_chase_view.
int CameraAddBallShot(GameObject* const game, const int priority, const int object_a, const int object_b,
                      const float offset_a, const float offset_b, const float offset_c, const float offset_d,
                      const float lens) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = CAMERA_SHOT_BALL;
  shot.object_a = object_a;
  shot.object_b = object_b;
  shot.offset_a = offset_a;
  shot.offset_b = offset_b;
  shot.offset_c = offset_c;
  shot.offset_d = offset_d;
  shot.lens = lens;
  return slot;
}

// x, y and z are a move relative to the camera's own axes. keep_inside picks the level move, which
// is refused if it would leave the ground.
int CameraAddMoveShot(GameObject* const game, const int priority, const int keep_inside, const float x,
                      const float y, const float z) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = keep_inside ? CAMERA_SHOT_LEVEL : CAMERA_SHOT_MOVE;
  shot.position = D3DXVECTOR4(x, y, z, 1.0f);
  return slot;
}

// target holds angle steps in degrees, and offset_c holds the amount added to the lens.
int CameraAddOrbitShot(GameObject* const game, const int priority, const float x, const float y,
                       const float z, const float angle_x, const float angle_y, const float angle_z,
                       const float zoom) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = CAMERA_SHOT_ORBIT;
  shot.position = D3DXVECTOR4(x, y, z, 1.0f);
  shot.target = D3DXVECTOR4(angle_x, angle_y, angle_z, 1.0f);
  shot.offset_c = zoom;
  return slot;
}

// The angles are stored as they come and replace the camera's angles, with no degree conversion as
// the orbit shot has.
int CameraAddAnglesShot(GameObject* const game, const int priority, const float x, const float y,
                        const float z, const float angle_x, const float angle_y, const float angle_z,
                        const float lens) {
  int slot = 0;
  CameraShot& shot = next_slot(game, &slot);
  shot.priority = priority;
  shot.type = CAMERA_SHOT_ANGLES;
  shot.position = D3DXVECTOR4(x, y, z, 1.0f);
  shot.target = D3DXVECTOR4(angle_x, angle_y, angle_z, 1.0f);
  shot.lens = lens;
  return slot;
}

// With no current shot (-1) this does nothing.
void CameraFreeCurrentShot(GameObject* const game) {
  Camera& queue = queue_of(game);
  free_slot(queue, queue.current);
}

int UpdateCamera(GameObject* const game) {
  CEngineCamera* const camera = game->engine.camera;
  // The queue is built before the null-camera return, so even a tick with no camera leaves it
  // ready.
  Camera& queue = queue_of(game);
  if (camera == nullptr) return -1;
  if (stumps_wobble.active && camera_length3(camera->m_vPosition - kWobblePoint) > 0.1f)
    stumps_wobble.active = 0;
  // A priority-0 shot lets the next one run in the same tick; each runs at
  // most once, so a shot that failed to free itself cannot hold the tick.
  for (int pass = 0; pass <= CAMERA_SHOTS; ++pass) {
    const int chosen = choose_shot(queue);
    // A shot is freed as soon as another outranks it, so a displaced shot does not come back.
    if (chosen != queue.current && queue.current >= 0 && chosen >= 0) free_slot(queue, queue.current);
    queue.current = chosen;
    // The tilt state is cleared on every pass; only manual moves set the switch again.
    camera->m_fTiltOffset = 0.0f;
    camera->m_uOffsetSwitch = 0;
    if (chosen < 0) {
      if (stumps_wobble.active) CameraApplyView(camera);
      return -1;
    }
    // A copy is taken, so the frees below cannot alter the shot being applied.
    const CameraShot shot = queue.shots[chosen];
    CameraViewState& view = game->camera_view;
    if (!(shot.type & CAMERA_SHOT_LOOK_A)) view.followed_object = -1;
    view.manual_move = 0;
    bool chases_ball = false;
    switch (shot.type) {
    case CAMERA_SHOT_ANGLES:
      camera->m_vPosition = D3DXVECTOR4(shot.position.x, shot.position.y, shot.position.z, 1.0f);
      // Up and forward go back to the base axes, so orientation comes from the angles alone.
      camera->m_vUp = D3DXVECTOR4(0, -1, 0, 1);
      camera->m_vForward = D3DXVECTOR4(0, 0, 1, 1);
      camera->m_vAngles = D3DXVECTOR4(shot.target.x, shot.target.y, shot.target.z, 1.0f);
      camera->m_fLens = shot.lens;
      free_slot(queue, chosen);
      break;
    case CAMERA_SHOT_ORBIT: {
      D3DXVECTOR4& angles = camera->m_vAngles;
      // Orbit steps are in degrees and are wrapped after conversion.
      angles.x = wrap_radians(angles.x + shot.target.x * DEG_TO_RAD);
      angles.y = wrap_radians(angles.y + shot.target.y * DEG_TO_RAD);
      angles.z = wrap_radians(angles.z + shot.target.z * DEG_TO_RAD);
      const D3DXVECTOR4 forward = camera_turned(camera->m_vForward, angles);
      const D3DXVECTOR4 up = camera_turned(camera->m_vUp, angles);
      camera_move_relative(&camera->m_vPosition, &camera->m_vPosition, &forward, &up, &shot.position);
      camera->m_fLens += shot.offset_c;
      view.manual_move = 1;
      end_manual_move(queue, chosen, camera);
      break;
    }
    case CAMERA_SHOT_MOVE: {
      const D3DXVECTOR4 forward = camera_turned(camera->m_vForward, camera->m_vAngles);
      const D3DXVECTOR4 up = camera_turned(camera->m_vUp, camera->m_vAngles);
      camera_move_relative(&camera->m_vPosition, &camera->m_vPosition, &forward, &up, &shot.position);
      free_slot(queue, chosen);
      break;
    }
    case CAMERA_SHOT_LEVEL: {
      const D3DXVECTOR4 forward = camera_turned(camera->m_vForward, camera->m_vAngles);
      D3DXVECTOR4 moved;
      camera_move_level(&moved, &camera->m_vPosition, &forward, &shot.position);
      // A level move that would end outside the ground is dropped, but the shot is still used up.
      if (!point_outside_ground(game, &moved)) camera->m_vPosition = moved;
      view.manual_move = 1;
      end_manual_move(queue, chosen, camera);
      break;
    }
    case CAMERA_SHOT_FIXED:
      camera->m_vPosition = D3DXVECTOR4(shot.position.x, shot.position.y, shot.position.z, 1.0f);
      look_at(camera, shot.target, shot.lens);
      free_slot(queue, chosen);
      break;
    case CAMERA_SHOT_FOLLOW:
      follow_shot(game, camera, shot);
      break;
    case CAMERA_SHOT_PAIR:
      pair_shot(camera, shot);
      break;
    case CAMERA_SHOT_BALL:
      chases_ball = ball_shot(shot, camera);
      break;
    // An unknown type is traced. The camera is left where it was, yet the clamps and the view
    // below still run.
    default:
      trace("UpdateCamera: unsupported camera type 0x%x\n", shot.type);
      break;
    }
    D3DXVECTOR4& position = camera->m_vPosition;
    // The floor wins. The manual height cap and the push out of players apply only to a manual
    // move above the floor.
    if (position.y < queue.min_height) {
      position.y = queue.min_height;
    } else if (view.manual_move) {
      position.y = std::min(position.y, manual_height_limit(camera));
      camera_push_out_of_players(&position);
    }
    // A ball chase gets camera_tilt(..., 1). Manual moves, whose switch end_manual_move set, get
    // camera_tilt(..., 0).
    if (camera->m_uOffsetSwitch == 0 && chases_ball) {
      camera->m_uOffsetSwitch = 1;
      camera->m_fTiltOffset = camera_tilt(camera, 1);
    } else if (camera->m_uOffsetSwitch == 1) {
      camera->m_fTiltOffset = camera_tilt(camera, 0);
    }
    CameraApplyView(camera);
    // A nonzero priority ends the tick and counts one wobble tick.
    if (shot.priority != 0) {
      if (stumps_wobble.active) ++stumps_wobble.counter;
      return chosen;
    }
    free_slot(queue, chosen); // it had its tick
  }
  // This is reached only after every pass ran a priority-0 shot.
  return queue.current;
}

int camera_followed_object() { return theGAME()->camera_view.followed_object; }

int camera_rides_on(const int object) {
  const Camera& queue = theGAME()->shot_queue;
  // An unbuilt queue, or no current shot, gives 0.
  if (queue.capacity != CAMERA_SHOTS || queue.current < 0 || queue.current >= CAMERA_SHOTS) return 0;
  const CameraShot& shot = queue.shots[queue.current];
  return shot.object_b == object && (shot.type & CAMERA_SHOT_ON_B) ? 1 : 0;
}

// Only the two batsmen carry bats.
int bat_object_of(const int object) {
  if (object == INDEX_BATSMAN_1) return INDEX_BAT_1;
  if (object == INDEX_BATSMAN_2) return INDEX_BAT_2;
  return -1;
}

namespace {

// A motion counts only if it exists and has frames.
CMotion* loaded_motion(const int motion) {
  CMotion* const record = cmotion_raw(motion);
  return record != nullptr && motion_frames(record) > 0 ? record : nullptr;
}

// The bat's own capture rides with a batsman's motions of the movement bank.
CMotion* bat_motion_for(const int object, const int motion) {
  // Only batsman objects, and motions in [MOTION_BATSMAN_FIRST, FIRST + OFFSET), have a bat
  // capture, found OFFSET further on.
  if (bat_object_of(object) < 0 || motion < MOTION_BATSMAN_FIRST ||
      motion >= MOTION_BATSMAN_FIRST + MOTION_BATSMAN_BAT_OFFSET)
    return nullptr;
  return loaded_motion(motion + MOTION_BATSMAN_BAT_OFFSET);
}

} // namespace

void scene_start_motion(const int object, const D3DXVECTOR4* const point, const float yaw, const int motion,
                        const uint32_t flags) {
  // Nothing happens without the object or a loaded body motion. The path blend is cleared first,
  // and a null point starts the motion where the object stands.
  CObject* const record = cobject_raw(object);
  CMotion* const body = loaded_motion(motion);
  if (record == nullptr || body == nullptr) return;
  path_blend_clear(object);
  const D3DXVECTOR4 at = point != nullptr ? *point : record->position;
  cobject_start_motion_at(record, cobject_raw(bat_object_of(object)), static_cast<uint32_t>(motion), &at, yaw,
                          body, bat_motion_for(object, motion), flags);
  record->scene_motion = motion;
}

void scene_queue_motion(const int object, const int motion, const uint32_t flags, const MBCFG* const blend) {
  // Like scene_start_motion, but the motion is queued with the given blend and the path blend is
  // left alone. scene_motion is updated in both.
  CObject* const record = cobject_raw(object);
  CMotion* const body = loaded_motion(motion);
  if (record == nullptr || body == nullptr) return;
  cobject_queue_motion(record, cobject_raw(bat_object_of(object)), body, bat_motion_for(object, motion),
                       flags, blend);
  record->scene_motion = motion;
}
