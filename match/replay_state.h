// The replay record's own operations (region 8 of the game object, declared
// in match/replay_record.h), which any folder may call: the engine asks
// whether it plays, the in-match menus stop it and turn its camera.  The
// control that records and plays it tick by tick is the flow's
// (match/flow/replay.h).  Main thread only.
#pragma once

#include <cstdint>

struct GameObject;

// Worlds that never draw (the tools' headless deliveries) set this: nothing
// is then recorded or replayed, and the replay reset gives no object the
// control.  0 at start-up.
extern int32_t replay_headless;

int is_replay_playing(GameObject* game);    // 1 while the recording plays back
void stop_replay(GameObject* game);         // playback off, the whole recording playable again
int replay_has_frames(GameObject* game);    // more than two frames to play
void set_replay_camera(GameObject* game);   // wraps the camera index, queues its shot and label
const char* get_replay_camera_label();      // the label set_replay_camera last set
const char* replay_camera_label(int index); // the label of camera 0..10, or null
int replay_last_of(int count);              // the last playable frame of a recording of count frames
