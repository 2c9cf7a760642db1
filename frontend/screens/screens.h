// Face of the front-end screens: the page classes that other subsystems
// reach by name.
#pragma once

#include "frontend/menu_screen.h"

#include <span>

// "SAVEGAME": the save page with its name box and slot list.
#include "frontend/screens/save_game.h"

// A page class of this subsystem and the registry name it serves.
struct FEPageClass {
  const char* name;
  CMenuScreen* page;
};
// Every page with a class of its own; the registry gives the others the base page.
std::span<const FEPageClass> fe_page_classes();

// Whether a team may be picked (the won flags of the settings); the set-up
// pages of the single match, the Test series and the competitions ask it.
bool IsTeamUnlocked(int team);
