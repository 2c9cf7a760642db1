// settings.sgs: the front-end settings block FE_SETTINGS stored byte for byte
// in the user folder.  Loading pushes the values to where the running game
// reads them (the sound member, the display options, the engine's texture and
// multisample modes, skill_level, g); saving gathers them back.
#pragma once

#include "match/match.h"

// load_settings reads settings.sgs, or takes the defaults when there is none
// or it is not exactly 64 bytes; values outside what the game can use are
// replaced by their defaults.  Start-up calls it twice.  save_settings_from_fe
// writes a won flag of 2 (opened by a code for this run) as 0, and leaves the
// block in memory as it was.  Both are declared in match/match.h.
// One trace line a field.
void dump_fe_settings();
