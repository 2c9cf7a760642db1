// The action replay control: counting the recorded frames, starting and
// stopping playback, the user's replay under the pad, a scene's replay as a
// list of camera events, and the replayed frame drawn each tick.
#include "match/flow/replay.h"

#include "app/game_object.h"
#include "app/input.h"
#include "engine/camera_director.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/replay_history.h"
#include "ingame_ui/ingame_ui.h"
#include "match/flow/internal/match_frame.h"
#include "match/flow/match_loop.h"
#include "sim/fielding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// The objects that record a history, and the order their histories are normalised in.
constexpr int kReplayedObjects[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 24, 25, 18, 19, 20, 16, 17};

// While match_display.match_state is 13 or more, recording stays on but frame_count stops growing,
// so those ticks add no frames.
constexpr int kMatchStateRecordLimit = 13; // frames are counted below it
constexpr int kMinimumFrames = 3;          // frames 1 and 2 at least: frame 0 is never drawn
// PLAY runs at slow_speed raised to at least 0.5 frames a tick; SLOW runs at a quarter of that, so
// at least 0.125.
constexpr float kPlaySpeedFloor = 0.5f;
constexpr int kHoldSteps = 10; // ticks of single steps before a held button runs fast
// The replay panel's step is set to this to show it and to its negative to hide it.
constexpr int kMarkStep = 10;
constexpr int kShotPriority = 1;

ReplayControl& rc(GameObject* game) { return game->replay; }

// A last frame of 2 or more lets playback open at frame 1 blended towards frame 2, as
// begin_playback sets them.
bool playable(const int last_frame) { return last_frame >= kMinimumFrames - 1; }

// A fixed shot uses the event's camera and look_at; a follow shot tracks event.object and ignores
// look_at.
void queue_event_shot(GameObject* game, const ReplayEvent& event) {
  if (event.follow == 0) {
    CameraAddFixedShot(game, kShotPriority, &event.camera, &event.look_at, event.lens);
  } else {
    CameraAddFollowShot(game, kShotPriority, event.object, &event.camera, event.lens);
  }
}

bool pad_pressed(GameObject* game, const int button) {
  return engine_pad_pressed(game, PAD_EITHER, button) != 0;
}
// Held means engine_pad_not_held reports 0.
bool pad_held(GameObject* game, const int button) {
  return engine_pad_not_held(game, PAD_EITHER, button) == 0;
}

// Every replayed object set from its history between frames a and b.
void set_objects_from_history() {
  // Each object takes the blend of frames frame_a and frame_b that replay_advance set on the
  // previous tick.
  for (const int index : kReplayedObjects) replay_play(cobject_raw(index));
}

// The pause menu the match loop would open at this moment.
int open_pause_menu(GameObject* game) {
  InGameMenuState* const menus = game->options.menu_state;
  // Only a ball in play with the bowler still waiting gets the full pause menu; every other moment
  // gets the game-paused one.
  if (theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY && game->bowler.state == BOWLER_WAIT)
    return OpenPauseMenu(menus, game);
  return OpenGamePausedMenu(menus, game);
}

// One tick of a scene's replay; true when it has finished.
bool step_events(GameObject* game, const ReplayPadInput& input) {
  ReplayControl& r = rc(game);
  game->hud.replay_panel_step = 0;
  game->hud.replay_panel_alpha = 0;
  // A press of X ends a scene's replay whatever the events say.
  bool finished = input.play_toggle;
  const int e = r.current_event;
  // The current event keeps playing until its end frame or until the position is within 1.01 of
  // the last frame; e.g. last 50, end 80: at 49, 49 + 1.01 is not below 50, so it stops there.
  if (e >= 0 && e < r.event_count && r.position < r.events[e].end &&
      r.position + 1.01f < static_cast<float>(r.last_frame))
    return finished;
  // After its end the event holds the picture still (speed 0) for hold ticks before the next one
  // starts.
  if (e >= 0 && e < r.event_count && r.replay_hold_ticks < r.events[e].hold) {
    r.speed = 0.0f;
    ++r.replay_hold_ticks;
    return finished;
  }
  r.replay_hold_ticks = 0;
  const int next = e + 1;
  r.current_event = next;
  const bool skip = input.skip;
  // The next event jumps to its start frame at its own speed; holding X skips the remaining
  // events.
  if (next < r.event_count && !skip) {
    const ReplayEvent& event = r.events[next];
    r.position = event.start;
    r.speed = event.speed;
    queue_event_shot(game, event);
  }
  if (next >= r.event_count || skip) finished = true;
  // current_event starts at -1, so the first tick arrives here with next 0 and takes the first
  // shot at once.
  if (next == 0) UpdateCamera(game);
  return finished;
}

} // namespace

void reset_replay(GameObject* game) {
  ReplayControl& r = rc(game);
  // Every field returns to the idle, paused state.
  r.replay_mode = REPLAY_OFF;
  r.position = 0.0f;
  r.frame_count = 0;
  r.first_frame = r.last_frame = 0;
  r.rewind_hold = r.forward_hold = 0;
  r.replay_backup_done = 0;
  r.speed = 1.0f;
  r.slow_speed = 1.0f;
  r.direction = 1;
  r.replay_speed_state = REPLAY_PAUSED;
  // In a world that never draws no object records, so its deliveries cost nothing here.
  for (const int index : kReplayedObjects)
    if (CObject* const object = cobject_raw(index)) object->replay_control = replay_headless ? nullptr : &r;
}

namespace {

void begin_playback(ReplayControl& r) {
  // Playback always opens at position 1.0, exactly on frame 1 (blend 0), playing forwards.
  r.first_frame = 1;
  r.replay_mode = REPLAY_PLAYING;
  r.direction = 1;
  r.frame_a = 1;
  r.frame_b = 2;
  r.position = 1.0f;
  r.speed = 1.0f;
  r.blend = 0.0f;
  r.rewind_hold = r.forward_hold = 0;
  r.replay_speed_state = REPLAY_PLAY;
}

} // namespace

void start_replay(GameObject* game) {
  ReplayControl& r = rc(game);
  // A recording too short to play (frame 0 is never drawn) is refused: no frame before the first is read.
  if (!playable(replay_last_of(r.frame_count))) return;
  r.last_frame = replay_last_of(r.frame_count);
  begin_playback(r);
  // Histories are normalised once per recording before the first frame is set from them.
  backup_player_motion(game);
}

void replay_again(GameObject* game) {
  ReplayControl& r = rc(game);
  // More frames recorded since the last playback extend the span and force the histories to be
  // normalised again; otherwise the same span replays, its last frame capped at REPLAY_FRAMES - 2.
  const bool more = r.frame_count > r.last_frame + 1;
  const int last = more ? replay_last_of(r.frame_count) : std::min(r.last_frame, REPLAY_FRAMES - 2);
  if (!playable(last)) return;
  begin_playback(r);
  if (more) r.replay_backup_done = 0;
  r.last_frame = last;
  backup_player_motion(game);
}

int backup_player_motion(GameObject* game) {
  ReplayControl& r = rc(game);
  // Returns 1 when it normalised now, 0 when already done; each recording tick clears the flag so
  // new frames are included.
  if (r.replay_backup_done != 0) return 0;
  for (const int index : kReplayedObjects) replay_normalize(cobject_raw(index));
  r.replay_backup_done = 1;
  return 1;
}

int record_replay_event(GameObject* game, const float start, const float end, const float speed,
                        const int hold, const D3DXVECTOR4* camera, const D3DXVECTOR4* look_at,
                        const float lens, const int object) {
  ReplayControl& r = rc(game);
  // Returns -1 and records nothing when the list is full; otherwise the new event's index.
  if (r.event_count < 0 || r.event_count >= REPLAY_EVENTS) return -1;
  const int index = r.event_count;
  ReplayEvent& event = r.events[index];
  // Null camera or look_at becomes the origin with w 1; a negative start becomes frame 0.
  event.start = std::max(start, 0.0f);
  event.end = end;
  event.speed = speed;
  event.hold = hold;
  event.camera = camera != nullptr ? *camera : D3DXVECTOR4(0, 0, 0, 1);
  event.look_at = look_at != nullptr ? *look_at : D3DXVECTOR4(0, 0, 0, 1);
  event.lens = lens;
  event.object = object;
  ++r.event_count;
  return index;
}

int start_replay_events(GameObject* game, const float start, const float end, const float speed,
                        const int hold, const D3DXVECTOR4* camera, const D3DXVECTOR4* look_at,
                        const float lens, const int object) {
  ReplayControl& r = rc(game);
  // The list restarts with this one event; replay_request makes the next replay_control_input
  // start playback, and current_event -1 lets step_events move to event 0 on its first tick.
  r.event_count = 0;
  const int index = record_replay_event(game, start, end, speed, hold, camera, look_at, lens, object);
  r.replay_request = 1;
  GetFieldingControl()->replay_count = 1;
  r.current_event = -1;
  return index;
}

int replay_control(GameObject* game) {
  if (replay_headless) return REPLAY_CONTROL_NONE;
  return replay_control_input(game, read_replay_pads(game));
}

int replay_control_input(GameObject* game, const ReplayPadInput& input) {
  if (replay_headless) return REPLAY_CONTROL_NONE;
  ReplayControl& r = rc(game);
  // The light mode follows floodlights_on every tick, during recording and playback alike.
  game->engine.lights.light_mode = floodlights_on != 0 ? LIGHT_MODE_FLOODLIT : LIGHT_MODE_DAYLIGHT;
  if (r.replay_request == 0) {
    // After a replay in RESUME, recording continues without clearing frame_count, so the replay
    // keeps the earlier frames.
    if (r.replay_record_state == REPLAY_RECORD_RESUME && r.replay_mode != REPLAY_PLAYING) {
      r.replay_record_state = REPLAY_RECORD_REQUESTED;
      r.replay_mode = REPLAY_RECORDING;
    } else if (r.replay_record_state == REPLAY_RECORD_REQUESTED) {
      // A fresh request that finds recording off starts counting from zero.
      if (r.replay_mode != REPLAY_RECORDING) r.frame_count = 0;
      r.replay_mode = REPLAY_RECORDING;
      r.replay_backup_done = 0;
    } else if (r.replay_record_state == REPLAY_RECORD_FULL) {
      std::printf("ERROR replay2\n");
      stop_replay(game);
      r.replay_record_state = REPLAY_RECORD_IDLE;
      std::printf("end of backup.\n");
    }
  } else {
    r.replay_request = 0;
    const int state = r.replay_record_state;
    // Only a request arriving while recording (REQUESTED or FULL) takes a new span from
    // frame_count; any other replays again.
    if (state != REPLAY_RECORD_REQUESTED && state != REPLAY_RECORD_FULL) {
      replay_again(game);
    } else {
      start_replay(game);
      if (r.replay_mode == REPLAY_PLAYING)
        r.replay_record_state = state == REPLAY_RECORD_REQUESTED ? REPLAY_RECORD_RESUME : REPLAY_RECORD_IDLE;
    }
    if (r.replay_mode == REPLAY_PLAYING) {
      game->hud.mode = HUD_MODE_REPLAY;
      game->hud.replay_panel_step = kMarkStep;
      game->hud.replay_panel_alpha = 0;
    } else {
      r.event_count = 0; // refused: nothing to play
    }
  }
  return update_replay_input(game, input);
}

int update_replay(GameObject* game) { return update_replay_input(game, read_replay_pads(game)); }

int update_replay_input(GameObject* game, const ReplayPadInput& input) {
  ReplayControl& r = rc(game);
  // Recording clears the normalised flag each tick, caps frame_count at REPLAY_RECORD_LIMIT and
  // then marks the recording full.
  if (r.replay_mode == REPLAY_RECORDING) {
    r.replay_backup_done = 0;
    if (game->match_display.match_state < kMatchStateRecordLimit && r.frame_count < REPLAY_RECORD_LIMIT)
      ++r.frame_count;
    if (r.frame_count >= REPLAY_RECORD_LIMIT) r.replay_record_state = REPLAY_RECORD_FULL;
    return REPLAY_CONTROL_RECORDING;
  }
  if (r.replay_mode != REPLAY_PLAYING) return REPLAY_CONTROL_NONE;
  bool finished = false;
  // With no events the user drives playback and a quit from the pause menu leaves the match; with
  // events the list drives it.
  if (r.event_count == 0) {
    if (replay_pad_step(game, input) == MENU_RESULT_QUIT) return REPLAY_CONTROL_LEFT_MATCH;
  } else {
    finished = step_events(game, input);
  }
  // Order matters: objects take the current frames, the frame is drawn, then the position moves on
  // for the next tick.
  set_objects_from_history();
  render_replay_frame(game);
  replay_advance(game);
  UpdateCamera(game);
  if (finished) stop_replay(game);
  return REPLAY_CONTROL_PLAYED;
}

void replay_advance(GameObject* game) {
  ReplayControl& r = rc(game);
  // E.g. slow_speed 0.3 gives PLAY 0.5 and SLOW 0.125 frames a tick.
  const float play_speed = std::max(r.slow_speed, kPlaySpeedFloor);
  switch (r.replay_speed_state) {
  case REPLAY_FAST_FORWARD:
    r.speed = 1.5f;
    r.direction = 1;
    break;
  case REPLAY_FAST_REWIND:
    r.speed = 1.5f;
    r.direction = -1;
    break;
  case REPLAY_STEP_BACK:
  case REPLAY_STEP_FORWARD:
    // From the middle of the current frame: a step lands between two frames,
    // and a held button steps one whole frame a tick either way.
    r.position = std::floor(r.position) + 0.5f;
    r.speed = 1.0f;
    r.direction = r.replay_speed_state == REPLAY_STEP_BACK ? -1 : 1;
    r.replay_speed_state = REPLAY_PAUSED;
    break;
  case REPLAY_PLAY:
    // While events run, PLAY keeps the event's speed, including the 0 a hold sets.
    if (r.event_count == 0) r.speed = play_speed;
    r.direction = 1;
    break;
  case REPLAY_SLOW:
    r.speed = play_speed * 0.25f;
    r.direction = 1;
    break;
  default: // paused: nothing moves
    return;
  }
  r.position += static_cast<float>(r.direction) * r.speed;
  // The bounds are clamped into the history so frame_b never leaves the array.
  const int first = std::clamp(r.first_frame, 0, REPLAY_FRAMES - 2);
  const int last = std::clamp(r.last_frame, 1, REPLAY_FRAMES - 1);
  // Written as a negated compare so a NaN position also lands on the first frame.
  if (!(r.position > static_cast<float>(first))) { // a damaged position lands on the first frame
    r.position = static_cast<float>(first);
    r.frame_a = first;
    r.frame_b = first + 1;
    r.blend = 0.0f;
  } else if (r.position >= static_cast<float>(last)) {
    r.position = static_cast<float>(last);
    r.frame_a = last;
    // At the last frame blend is 0, so frame_a alone is shown.
    r.frame_b = last - 1;
    r.blend = 0.0f;
  } else {
    // E.g. position 5.25 gives frames 5 and 6 with blend 0.25.
    r.frame_a = static_cast<int>(r.position);
    r.frame_b = r.frame_a + 1;
    r.blend = r.position - static_cast<float>(r.frame_a);
  }
}

int replay_pad_control(GameObject* game) { return replay_pad_step(game, read_replay_pads(game)); }

ReplayPadInput read_replay_pads(GameObject* game) {
  ReplayPadInput input;
  input.up = pad_pressed(game, PAD_U);
  input.down = pad_pressed(game, PAD_D);
  input.toggle_mark = pad_pressed(game, PAD_C);
  input.pause_menu = pad_pressed(game, PAD_T);
  input.play_toggle = pad_pressed(game, PAD_X);
  input.rewind = pad_held(game, PAD_L);
  input.forward = pad_held(game, PAD_R);
  input.slow = pad_held(game, PAD_S);
  // X is read twice: a press toggles play, and holding it skips a scene's events.
  input.skip = pad_held(game, PAD_X);
  return input;
}

int replay_pad_step(GameObject* game, const ReplayPadInput& input) {
  ReplayControl& r = rc(game);
  if (input.up) {
    ++r.replay_camera;
    set_replay_camera(game);
  } else if (input.down) {
    --r.replay_camera;
    set_replay_camera(game);
  }
  if (input.toggle_mark)
    game->hud.replay_panel_step = game->hud.replay_panel_step > 0 ? -kMarkStep : kMarkStep;
  // The replay is stopped before the menu opens, and the menu's result becomes this function's
  // result.
  if (input.pause_menu) {
    stop_replay(game);
    freeze_players(game);
    const int result = open_pause_menu(game);
    resume_player_motions(game);
    return result;
  }
  // Rewind outranks forward, play and slow; a held button steps back one frame a tick for 10
  // ticks, then rewinds at 1.5 frames a tick.
  if (input.rewind) {
    r.replay_speed_state = r.rewind_hold < kHoldSteps ? REPLAY_STEP_BACK : REPLAY_FAST_REWIND;
    if (r.rewind_hold < kHoldSteps) ++r.rewind_hold;
    r.forward_hold = 0;
    return 0;
  }
  r.rewind_hold = 0;
  if (input.forward) {
    // Forward holds work the same way in the other direction.
    r.replay_speed_state = r.forward_hold < kHoldSteps ? REPLAY_STEP_FORWARD : REPLAY_FAST_FORWARD;
    if (r.forward_hold < kHoldSteps) ++r.forward_hold;
    return 0;
  }
  r.forward_hold = 0;
  if (input.play_toggle) {
    r.replay_speed_state = r.replay_speed_state == REPLAY_PLAY ? REPLAY_PAUSED : REPLAY_PLAY;
    return 0;
  }
  if (input.slow) {
    r.replay_speed_state = REPLAY_SLOW;
    return 0;
  }
  // Releasing a step or fast button leaves playback paused; PLAY and SLOW persist.
  if (r.replay_speed_state != REPLAY_PLAY && r.replay_speed_state != REPLAY_SLOW)
    r.replay_speed_state = REPLAY_PAUSED;
  return 0;
}
