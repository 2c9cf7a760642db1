// Whether a match can be shown in 3D.  The 3D match (the engine drawing the
// ground and players, the on-field simulation, the in-match loop and menus)
// is not built yet.  Until it is, this is the one place that decides what
// happens to a match that needs it: a side played by a person, the practice
// nets, or computer matches the player chose to watch.  Such a match is
// refused with a front-end message and the game stays in the front end; only
// simulated matches are played.  The 3D work replaces this file.
#pragma once

// True once matches can be shown in 3D.
bool shown_match_available();
// Whether the match set up in g would be shown (a person plays a side, the
// practice nets, or computer matches are watched).
bool match_needs_showing();
// Called before a match starts: when it needs showing and that is not
// available yet, tells the player so in a front-end message and returns true
// (the caller then plays nothing).
bool refuse_unavailable_shown_match();
