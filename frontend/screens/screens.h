// Face of the front-end screens: the page classes that other subsystems
// reach by name.
#pragma once

// "SAVEGAME": the save page with its name box and slot list.
#include "frontend/screens/save_game.h"

// Whether a team may be picked, from the won flags of the settings (a flag
// counts when it is not 0): teams 0..11 always; 12 and 18 after the
// knockout; 13 after Sharjah; 15 and 16 after the World Series; 19 after
// beating Australia; 14 and 17 never.  The set-up pages of the single match,
// the Test series and the competitions ask it.
bool IsTeamUnlocked(int team);
