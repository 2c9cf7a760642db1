// The state shared by the match scene scripts.
#include "match/scenes.h"

namespace {
int scene_begin;        // set by cutscene_begin, taken by the next scene call
int scene_replay_shown; // a scene's replay or decision camera is running
} // namespace

void cutscene_begin() { scene_begin = 1; }

int cutscene_state() { return scene_replay_shown; }
