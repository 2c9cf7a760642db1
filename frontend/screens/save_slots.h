// The list of saved games that the load, delete and save pages share: twelve
// slots in a window of four rows that scrolls, the arrows and keys that move
// through it, and the description of the highlighted save.
#pragma once

#include "frontend/menu_screen.h"

#include <span>

class CMSSaveSlotList : public CMenuScreen {
public:
  static constexpr int SLOTS = 12;
  static constexpr int ROWS = 4;
  static constexpr int TOP_MAX = SLOTS - ROWS;
  // The list's roles; a page's own elements take roles from the FIRST_OWN values on.
  enum Item { SLOT_1 = 0, SCROLL_UP = SLOT_1 + SLOTS, SCROLL_DOWN, BACK, FIRST_OWN_ITEM };
  // The highlight bars of the window's rows, named by their pictures.
  enum Sprite {
    BAR_1A,
    BAR_1B,
    BAR_2A,
    BAR_2B,
    BAR_3A,
    BAR_3B,
    BAR_4A,
    BAR_4B,
    BAR_5A,
    BAR_5B,
    BAR_6A,
    BAR_6B,
    BAR_3C,
    BAR_4C,
    BAR_5C,
    BAR_COUNT,
    EMBLEM = BAR_COUNT,
    FIRST_OWN_SPRITE
  };
  enum Block { DESCRIPTION, FIRST_OWN_BLOCK };

  // Fills the twelve slots from the user folder: the saves by name, then "- Empty -".
  void ListSaveGames();
  // For the highlighted slot's row: its bar lit, and the pointer put on it.
  void LightRowAndMovePointer();
  int GetTop() const { return m_iTop; }
  // The slot shown in a window row, or -1.
  int RowOfSlot(int slot) const;

protected:
  struct Style {
    const char* title;
    bool titleLast;         // the title sprite after the others rather than 21st
    const char* slotAction; // what pressing a slot does
    int parkedY;            // hidden slots are moved (-640, parkedY) off the page
  };
  // Builds the list's elements with the page's own items before the back
  // button, its own sprites and text blocks after the list's, and its boxes.
  void BuildList(const Style& style, std::span<const MenuItemDef> ownItems = {},
                 std::span<const SpriteDef> ownSprites = {}, std::span<const TextBlockDef> ownBlocks = {},
                 std::span<const TextEntryDef> ownEntries = {});
  // Pad and arrow-key moves (steps shared by the three pages); the accept
  // key presses the highlighted item, or runs OnSelect when acceptSelects.
  void ListKeys(int x, int y, bool acceptSelects);
  // The keyboard mode's direction bits.
  void ListDirectionBits(int& mask);
  void LayOutRows();
  // The description of the highlighted slot; other items show nothing.
  void Describe();
  void MoveUp();
  void MoveDown(int lastIndex);
  int HighlightedIndex();
  // The highlighted item's role (a slot's is its number); -1 when none is.
  int HighlightedRole();
  void ResetList();

  int32_t m_iTop = 0;            // slot in the first window row, 0..TOP_MAX
  int32_t m_iParkedY = -512;     // see Style
  uint8_t m_bAcceptKeyLatch = 0; // armed while the accept key and pad button are up
  uint8_t m_bUpLatch = 1, m_bDownLatch = 1;
};

// "LOADGAME": pressing a slot loads its game.
class CMSLoadGame : public CMSSaveSlotList {
public:
  void Init() override;
  void Update(int x, int y, int mask, uint8_t mouseMode) override;
  void OnSelect(int x, int y) override;
  void TransitionIn() override;
  void OnSetActive() override;
};

// "MEMORYCARDOPTIONS": pressing a slot asks to delete its file.
class CMSMemoryCardOptions : public CMSLoadGame {
public:
  void Init() override;
  void OnSelect(int x, int y) override;
};
