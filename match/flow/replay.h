// Action replays: the replay control record (region 8 of the game object)
// that counts the frames every replayed object records, plays them back
// under the user's pad or a scene's list of camera events, and draws the
// replayed frames itself.  Main thread only.
#pragma once

#include "match/replay_record.h"
#include "match/replay_state.h"
#include "platform/d3dx8_math.h"

#include <cstdint>

struct GameObject;

void reset_replay(GameObject* game);        // everything off; the replayed objects get the control
void start_replay(GameObject* game);        // plays the whole recording from frame 1
void replay_again(GameObject* game);        // the same, taking in frames recorded since
int backup_player_motion(GameObject* game); // normalises the histories once per playback; 1 when it ran
// Fills the next event (no room beyond REPLAY_EVENTS); the event's index, or -1.
int record_replay_event(GameObject* game, float start, float end, float speed, int hold,
                        const D3DXVECTOR4* camera, const D3DXVECTOR4* look_at, float lens, int object);
// A scene's replay: the event list restarted with this first event, playback requested.
int start_replay_events(GameObject* game, float start, float end, float speed, int hold,
                        const D3DXVECTOR4* camera, const D3DXVECTOR4* look_at, float lens, int object);
// What a tick of the replay control did.
enum ReplayControlResult : int {
  REPLAY_CONTROL_NONE = 0,          // nothing recorded nor played
  REPLAY_CONTROL_PLAYED = 1,        // a replay frame drawn
  REPLAY_CONTROL_RECORDING = 2,     // the tick's frame recorded
  REPLAY_CONTROL_LEFT_MATCH = -257, // the user left the match from the replay's pause menu
};
// Every tick of the match loop: a ReplayControlResult.
int replay_control(GameObject* game);
void replay_advance(GameObject* game);
// The user's replay: 0, or the pause menu's result after PAD_T.
int replay_pad_control(GameObject* game);

// What the pads (either one) give one tick of a replay.
struct ReplayPadInput {
  // pressed this tick: PAD_U, PAD_D, PAD_C, PAD_T, PAD_X
  bool up = false, down = false, toggle_mark = false, pause_menu = false, play_toggle = false;
  bool rewind = false, forward = false, slow = false, skip = false; // held: PAD_L, PAD_R, PAD_S, PAD_X
};
ReplayPadInput read_replay_pads(GameObject* game);
// replay_control and update_replay with the pads' input given.
int replay_control_input(GameObject* game, const ReplayPadInput& input);
int update_replay(GameObject* game);
int update_replay_input(GameObject* game, const ReplayPadInput& input);
// The user's replay from given input: 0, or the pause menu's result after PAD_T.
int replay_pad_step(GameObject* game, const ReplayPadInput& input);
