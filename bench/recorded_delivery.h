// A delivery's replay made by drawing: the match frame draws `frames` ticks
// while the replay control records them, and the replay then starts playing
// them back.  The replay control must be fresh (reset_replay) beforehand.
#pragma once

#include "app/game_object.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"

inline void record_and_start_replay(GameObject* const game, const int frames) {
  ReplayControl& r = game->replay;
  r.replay_mode = REPLAY_RECORDING;
  for (int frame = 0; frame < frames; ++frame) {
    r.frame_count = frame;
    render_match_frame(game);
  }
  r.frame_count = frames;
  stop_replay(game);
  start_replay(game);
}
