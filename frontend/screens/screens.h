// Face of the front-end screens: the page classes that other subsystems
// reach by name.
#pragma once

// "SAVEGAME": the save page with its name box and slot list.
#include "frontend/screens/save_game.h"

// Whether a team may be picked (the won flags of the settings); the set-up
// pages of the single match, the Test series and the competitions ask it.
bool IsTeamUnlocked(int team);
