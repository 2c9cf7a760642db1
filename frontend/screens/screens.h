// Face of the front-end screens: the page classes that other subsystems
// reach by name.
#pragma once

#include "frontend/menu_screen.h"

// "SAVEGAME": the save page with its name box and slot list.
class CMSSaveGame : public CMenuScreen {
public:
  bool IsNameEntryOpen(); // the save-name box is open
  void CancelNameEntry(); // closes the box without saving
  void ListSaveGames();   // lists the save slots again
  void OverwriteSlot();   // the yes answer of the overwrite question
};
