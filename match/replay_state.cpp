// The replay record's own operations, which any folder may call: whether it
// plays, stopping it, whether it holds frames, and the replay camera with its
// label.  The control that records and plays it tick by tick is the flow's
// (match/flow/replay.h).
#include "match/replay_state.h"

#include "app/game_object.h"
#include "engine/camera_director.h"
#include "engine/engine.h"
#include "engine/replay_history.h"

#include <algorithm>

int32_t replay_headless = 0;

namespace {

// Indexed by the camera number that set_replay_camera wraps and queue_camera_shot switches on, so
// each label's place must match its case there.
constexpr const char* kCameraLabels[REPLAY_CAMERAS] = {
    "BALL CAM",   "STUMP CAM",  "TV VIEW",    "REVERSE CAM", "BATSMAN CAM", "FIELDER CAM",
    "AERIAL CAM", "SIDE CAM 1", "SIDE CAM 2", "ACTION CAM",  "MANUAL CAM",
};

constexpr int kShotPriority = 1;

ReplayControl& rc(GameObject* game) { return game->replay; }

// Camera 10 is reachable only while the display allows the manual camera; otherwise the cycle ends
// at 9.
int last_camera(GameObject* game) { return game->display.manual_camera != 0 ? REPLAY_CAMERA_MANUAL : 9; }

// Cameras 0, 1 and 10 queue a director shot at kShotPriority; the others set a preset camera
// straight away, and an index outside 0..10 does nothing.
void queue_camera_shot(GameObject* game, const int camera) {
  switch (camera) {
  case 0:
    CameraAddBallShot(game, kShotPriority, INDEX_BALL, INDEX_BALL, -15.0f, 28.799921f, -1.097948f,
                      -220.04733f, 4392.0f);
    break;
  case 1: {
    const D3DXVECTOR4 from(0.0f, 7.0f, 117.0f, 1.0f);
    const D3DXVECTOR4 at(-3.891879f, -57.5f, -661.3f, 1.0f);
    CameraAddFixedShot(game, kShotPriority, &from, &at, 652.0f);
    break;
  }
  case 2:
    SetCamera(0, &CAMERA_BATTING);
    break;
  case 3:
    SetCamera(3, &CAMERA_BATTING);
    break;
  case 4:
    SetCamera(4, &CAMERA_BATTING);
    break;
  case 5:
    SetFielderCamera();
    break;
  case 6:
    SetCamera(0, &CAMERA_FIELDING);
    break;
  case 7:
  case 8:
  case 9:
    // Cameras 7..9 map to side presets 0..2, so camera 8 sets side preset 1.
    SetCamera(camera - 7, &CAMERA_SIDE);
    break;
  case REPLAY_CAMERA_MANUAL:
    CameraAddAnglesShot(game, kShotPriority, 0.0f, 20.0f, 0.0f, 0.04363323f, 3.1415925f, 0.0f, 1592.0f);
    break;
  default:
    break;
  }
}

} // namespace

// The last playable frame for a recording of `count` frames.
int replay_last_of(const int count) { return std::min(count, REPLAY_FRAMES - 1) - 1; }

int is_replay_playing(GameObject* game) { return rc(game).replay_mode == REPLAY_PLAYING ? 1 : 0; }

void stop_replay(GameObject* game) {
  ReplayControl& r = rc(game);
  r.replay_mode = REPLAY_OFF;
  r.forward_hold = 0;
  // The range is rebuilt from what was recorded, so after a stop the whole recording from frame 1
  // plays again; with 100 frames recorded and REPLAY_FRAMES above 101, last_frame is 99.
  r.last_frame = replay_last_of(r.frame_count);
  r.rewind_hold = 0;
  r.event_count = 0;
  r.replay_backup_done = 0;
  r.first_frame = 1;
  r.direction = 1;
  r.speed = 1.0f;
  // Frames 1 and 2 with blend 0 leave the objects posed exactly on frame 1.
  r.frame_a = 1;
  r.frame_b = 2;
  r.blend = 0.0f;
}

int replay_has_frames(GameObject* game) {
  const ReplayControl& r = rc(game);
  // True when the range spans at least three frames (first 1, last 3 gives 1) or more than two
  // frames were recorded.
  return r.first_frame + 2 <= r.last_frame || r.frame_count > 2 ? 1 : 0;
}

void set_replay_camera(GameObject* game) {
  ReplayControl& r = rc(game);
  const int last = last_camera(game);
  // Wrapping both ways lets callers simply step replay_camera up or down; past the last camera it
  // returns to 0, below 0 it goes to the last.
  if (r.replay_camera > last) r.replay_camera = 0;
  if (r.replay_camera < 0) r.replay_camera = last;
  queue_camera_shot(game, r.replay_camera);
  // After the wrap the index is always inside the table; get_replay_camera_label hands back this
  // stored pointer.
  camera_label = kCameraLabels[r.replay_camera];
}

const char* get_replay_camera_label() { return camera_label; }

const char* replay_camera_label(const int index) {
  // Unlike set_replay_camera this does not wrap, so an index outside 0..10 gives null.
  return index >= 0 && index < REPLAY_CAMERAS ? kCameraLabels[index] : nullptr;
}
