// settings.sgs: the front-end settings block FE_SETTINGS stored byte for byte
// in the user folder.  Loading pushes the values to where the running game
// reads them (the sound member, the display options, the engine's texture and
// multisample modes, skill_level, g); saving gathers them back.
#pragma once

// Reads settings.sgs, or takes the defaults when there is none or it is not
// exactly 64 bytes; values outside what the game can use are replaced by
// their defaults.  Start-up calls it twice.
void load_settings();
// Gathers the live values into the block and writes it; a won flag of 2
// (opened by a code for this run) is written as 0.  The block in memory is the
// same after the call as before it.  0, or -1 when the file was not written.
int save_settings_from_fe();
// One trace line a field.
void dump_fe_settings();
