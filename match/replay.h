// Action replays: the replay control record (region 8 of the game object)
// that counts the frames every replayed object records, plays them back
// under the user's pad or a scene's list of camera events, and draws the
// replayed frames itself.  Main thread only.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;

inline constexpr int REPLAY_EVENTS = 10;
inline constexpr int REPLAY_RECORD_LIMIT = 448; // frames; the history rings hold 450
inline constexpr int REPLAY_CAMERAS = 11;       // the last one only with the manual camera allowed
inline constexpr int REPLAY_CAMERA_MANUAL = 10;

// replay_mode
inline constexpr int32_t REPLAY_OFF = 0;
inline constexpr int32_t REPLAY_PLAYING = 1;
inline constexpr int32_t REPLAY_RECORDING = 2;

// replay_speed_state
inline constexpr int32_t REPLAY_FAST_FORWARD = 0;
inline constexpr int32_t REPLAY_FAST_REWIND = 1;
inline constexpr int32_t REPLAY_STEP_BACK = 2;
inline constexpr int32_t REPLAY_STEP_FORWARD = 3;
inline constexpr int32_t REPLAY_PLAY = 4;
inline constexpr int32_t REPLAY_PAUSED = 5;
inline constexpr int32_t REPLAY_SLOW = 6;

// replay_record_state
inline constexpr int32_t REPLAY_RECORD_IDLE = 0;
inline constexpr int32_t REPLAY_RECORD_REQUESTED = 1; // the bowler near his release
inline constexpr int32_t REPLAY_RECORD_FULL = 2;
inline constexpr int32_t REPLAY_RECORD_RESUME = 101; // recording goes on after the playback

// One camera event of a scene's replay.
struct ReplayEvent {
  float start;         // first frame (never below 0)
  float end;           // the event ends when the position reaches it
  float speed;         // frames per tick
  int32_t hold;        // ticks held on the end frame before the next event
  D3DXVECTOR4 look_at; // fixed shot: the point looked at
  D3DXVECTOR4 camera;  // fixed shot: the camera point; follow shot: the offset
  float lens;
  int32_t follow; // 0 fixed shot; else a follow shot of `object` (set by the requester)
  int32_t object;
};
static_assert(sizeof(ReplayEvent) == 60, "a replay event is 15 words: resync the layout");

// Region 8 of the game object.  Zero at start-up; reset at asset load, at
// every innings start and at every change of ends.  Not saved.
struct ReplayControl {
  int32_t replay_mode;        // REPLAY_OFF, REPLAY_PLAYING, REPLAY_RECORDING
  float speed;                // frames advanced per tick of playback
  float position;             // playback position, recorded frames
  int32_t frame_count;        // frames recorded since recording (re)started; the frame the objects write
  int32_t direction;          // +1 or -1
  int32_t first_frame;        // the playable range
  int32_t last_frame;         //
  int32_t frame_a;            // the objects are set between frames a and b
  int32_t frame_b;            //
  float blend;                // 0..1: the weight of frame b
  float slow_speed;           // 1.0 after a reset; play and slow motion use at least 0.5
  int32_t rewind_hold;        // ticks PAD_L has been held, 0..10
  int32_t forward_hold;       // ticks PAD_R has been held, 0..10
  int32_t replay_speed_state; // REPLAY_FAST_FORWARD .. REPLAY_SLOW
  ReplayEvent events[REPLAY_EVENTS];
  int32_t event_count;
  int32_t current_event;       // -1 before the first
  int32_t replay_record_state; // REPLAY_RECORD_*; 0 again when a ball's fielding starts
  int32_t replay_request;      // 1: play the recording back from the next tick
  int32_t replay_backup_done;  // the histories were normalised for this playback
  int32_t replay_camera;       // 0..9, or 0..10 with the manual camera
  int32_t replay_hold_ticks;   // ticks held on the current event's end frame
};

// ---- Playback switch for worlds that never draw (the tools' headless
// deliveries): while set, nothing is recorded or replayed and the replay
// reset gives no object the control.  0 at start-up.
extern int32_t replay_headless;

void reset_replay(GameObject* game); // everything off; the replayed objects get the control
int is_replay_playing(GameObject* game);
void stop_replay(GameObject* game);
void start_replay(GameObject* game);        // plays the whole recording from frame 1
void replay_again(GameObject* game);        // the same, taking in frames recorded since
int backup_player_motion(GameObject* game); // normalises the histories once per playback; 1 when it ran
int replay_has_frames(GameObject* game);    // more than two frames to play
// Fills the next event (no room beyond REPLAY_EVENTS); the event's index, or -1.
int record_replay_event(GameObject* game, float start, float end, float speed, int hold,
                        const D3DXVECTOR4* camera, const D3DXVECTOR4* look_at, float lens, int object);
// A scene's replay: the event list restarted with this first event, playback requested.
int start_replay_events(GameObject* game, float start, float end, float speed, int hold,
                        const D3DXVECTOR4* camera, const D3DXVECTOR4* look_at, float lens, int object);
void set_replay_camera(GameObject* game); // wraps the camera index, queues its shot and label
const char* get_replay_camera_label();
const char* replay_camera_label(int index); // the label of camera 0..10, or null
// Every tick of the match loop: 0 nothing played, 1 a replay frame drawn,
// 2 recording, -257 the user left the match from the replay's pause menu.
int replay_control(GameObject* game);
void replay_advance(GameObject* game);
// The user's replay: 0, or the pause menu's result after PAD_T.
int replay_pad_control(GameObject* game);

// What the pads (either one) give one tick of a replay.
struct ReplayPadInput {
  bool up, down, toggle_mark, pause_menu, play_toggle; // pressed this tick: PAD_U, PAD_D, PAD_C, PAD_T, PAD_X
  bool rewind, forward, slow, skip;                    // held: PAD_L, PAD_R, PAD_S, PAD_X
};
ReplayPadInput read_replay_pads(GameObject* game);
// replay_control and update_replay with the pads' input given.
int replay_control_input(GameObject* game, const ReplayPadInput& input);
int update_replay(GameObject* game);
int update_replay_input(GameObject* game, const ReplayPadInput& input);
// The user's replay from given input: 0, or the pause menu's result after PAD_T.
int replay_pad_step(GameObject* game, const ReplayPadInput& input);
