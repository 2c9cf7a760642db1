// The replay control record, region 8 of the game object, and the camera
// events of a scene's replay it holds.
#pragma once

#include "platform/d3dx8_math.h"

#include <cstdint>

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
