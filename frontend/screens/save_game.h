// "SAVEGAME": the save page.  The slot list of the load page; choosing a slot
// opens a name box, and yes saves the game under the typed name, asking
// first when that would replace another save.
#pragma once

#include "frontend/screens/save_slots.h"

// Whether a typed character may be part of a save name.
bool IsSaveNameChar(int character);
// Replaces each character a save name may not hold by "_".
void SanitizeSaveName(char* name);

class CMSSaveGame : public CMSSaveSlotList {
public:
  static constexpr int PATH_SIZE = 320; // the user folder and a save name with ".gam"
  enum OwnItem { DELETE_PAGE = FIRST_OWN_ITEM, YES, NO };
  enum OwnSprite { BOX_FRAME_1 = FIRST_OWN_SPRITE, BOX_FRAME_2 };
  enum OwnBlock { NAME_PROMPT = FIRST_OWN_BLOCK };
  enum Entry { NAME_BOX };
  enum EntryState { CHOOSING = 0, NAMING = 1 };

  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnChar(int character) override;
  void OnKeyUp(int virtualKey) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void OnSetActive() override;

  bool IsNameEntryOpen(); // the save-name box is open
  void CancelNameEntry(); // closes the box without saving
  void ListSaveGames() { CMSSaveSlotList::ListSaveGames(); }
  void OverwriteSlot(); // the yes answer of the overwrite question

  void OpenNameEntry();
  void CloseNameEntry();
  void SaveEnteredName();
  void RestoreSlotLabel();
  int GetEntryState() const { return m_iEntryState; }
  int GetChosenSlot() const { return m_iChosenSlot; }
  const char* GetPendingPath() const { return m_szPendingPath; }

private:
  void ResetPage();

  int32_t m_iEntryState = CHOOSING;
  int32_t m_iChosenSlot = 0;
  char m_szPendingPath[PATH_SIZE] = {};
  char m_szPendingName[PATH_SIZE] = {};
};
