/*
 * Builds and runs the scrolling list of save slots that the load and delete pages use and the save
 * page builds on. BuildList lays out twelve slot items, the scroll arrows, the page's own items
 * and the back button. After that, every Update moves the highlight from the keyboard bits, the
 * pads or the arrow keys, places the slots with LayOutRows and rewrites the description of the
 * highlighted save. m_iTop, the first slot shown, is shared by the moves, the scroll arrows and
 * the layout, and each of them keeps it within 0..TOP_MAX. Latches turn held keys into single
 * steps: a key must be seen up before it acts again.
 */
#include "frontend/screens/save_slots.h"

#include "app/input.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/save_games.h"
#include "match/user_folder.h"
#include "platform/win32.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Slots inside the window draw at this depth; parked slots draw at 0.
constexpr int SLOT_Z = 6;
constexpr int LIT_BAR_Z = 3;
constexpr int PARKED_X = -640;
constexpr int DESCRIPTION_X = 179;
// The high bit of GetAsyncKeyState is set while the key is down.
constexpr SHORT KEY_IS_DOWN = static_cast<SHORT>(0x8000);
// Keyboard mode's direction bits.
constexpr int MASK_UP = 0x10;
constexpr int MASK_DOWN = 0x20;

using S = CMSSaveSlotList;
// One row of the window. Each row's slot offset is 10 further right than the row above, and the
// last row lights only two bars.
struct Row {
  int dx, dy;   // offset of a slot shown in this row
  int bars[3];  // sprites lit while the highlighted slot is here; FE_NO_ROLE none
  int pointerY; // where the pointer is put for this row
};
// Indexed by the row that RowOfSlot returns, 0..ROWS-1.
constexpr Row WINDOW_ROWS[S::ROWS] = {
    {159, 331, {S::BAR_3A, S::BAR_3B, S::BAR_3C}, 235},
    {169, 352, {S::BAR_4A, S::BAR_4B, S::BAR_4C}, 255},
    {179, 374, {S::BAR_5A, S::BAR_5B, S::BAR_5C}, 278},
    {189, 396, {S::BAR_6A, S::BAR_6B, FE_NO_ROLE}, 300},
};
constexpr int POINTER_X = 280;

// All twelve slots share this one hit rectangle.
const RECT SLOT_HIT = FERect(-60, -100, 300, 15);

// Each slot starts with the single option "- Empty -" until ListSaveGames names it. Its role is
// its slot number, which HighlightedRole - SLOT_1 turns back into a slot.
MenuItemDef slot_item(const char* const action, const int slot) {
  return MenuItemDef{.options = "- Empty -|",
                     .x = 15,
                     .y = -100,
                     .width = 97,
                     .height = 13,
                     .type = ITEM_CYCLE,
                     .font = FONT_DEFAULT,
                     .labelColour = 3,
                     .action = action,
                     .z = SLOT_Z,
                     .hitRect = &SLOT_HIT,
                     .role = S::SLOT_1 + slot};
}

const MenuItemDef SCROLL_ITEMS[] = {
    {.texture = "feg\\lg_arwup.tga",
     .x = 264,
     .y = 157,
     .width = 32,
     .height = 32,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 3,
     .role = S::SCROLL_UP},
    {.texture = "feg\\lg_arwdn.tga",
     .x = 338,
     .y = 310,
     .width = 32,
     .height = 32,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 3,
     .role = S::SCROLL_DOWN},
};

const SpriteDef BARS[] = {
    fe_still("feg\\op_bar1a.tga", 155, 184, 256, 64, 0, S::BAR_1A),
    fe_still("feg\\op_bar1b.tga", 411, 184, 64, 32, 0, S::BAR_1B),
    fe_still("feg\\op_bar2a.tga", 155, 206, 256, 64, 0, S::BAR_2A),
    fe_still("feg\\op_bar2b.tga", 411, 206, 64, 32, 0, S::BAR_2B),
    fe_still("feg\\op_bar3a.tga", 155, 228, 256, 64, 0, S::BAR_3A),
    fe_still("feg\\op_bar3b.tga", 411, 228, 64, 32, 0, S::BAR_3B),
    fe_still("feg\\op_bar4a.tga", 156, 250, 256, 64, 0, S::BAR_4A),
    fe_still("feg\\op_bar4b.tga", 412, 250, 64, 32, 0, S::BAR_4B),
    fe_still("feg\\op_bar5a.tga", 157, 272, 256, 64, 0, S::BAR_5A),
    fe_still("feg\\op_bar5b.tga", 413, 272, 64, 32, 0, S::BAR_5B),
    fe_still("feg\\op_bar6a.tga", 156, 294, 256, 64, 0, S::BAR_6A),
    fe_still("feg\\op_bar6b.tga", 412, 294, 64, 32, 0, S::BAR_6B),
    fe_still("feg\\op_bar3c.tga", 475, 228, 32, 32, 0, S::BAR_3C),
    fe_still("feg\\op_bar4c.tga", 476, 250, 32, 32, 0, S::BAR_4C),
    fe_still("feg\\op_bar5c.tga", 477, 272, 32, 32, 0, S::BAR_5C),
};
const SpriteDef FRAME_BEFORE_TITLE[] = {
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 1, S::EMBLEM), FE_FRM1, FE_FRM2, FE_FRM3, FE_FRM4,
};
const SpriteDef FRAME_AFTER_TITLE[] = {
    fe_still("feg\\op_incr1.tga", 111, 115, 256, 256, 2),
    fe_still("feg\\op_incr2.tga", 367, 115, 128, 256, 2),
    fe_still("feg\\op_incr3.tga", 495, 205, 32, 128, 2),
    fe_still("feg\\op_incr4.tga", 238, 371, 128, 32, 2),
    fe_still("feg\\op_incr5a.tga", 157, 184, 256, 64, 3),
    fe_still("feg\\op_incr5b.tga", 413, 184, 64, 64, 4),
    FE_FRM3B,
    FE_FRM4B,
    FE_FRM5,
    FE_FRM6,
};

const TextBlockDef DESCRIPTION_BLOCK = {.rect = FERect(DESCRIPTION_X, 190, 156, 150),
                                        .text = " ",
                                        .font = FONT_DEFAULT,
                                        .colourIndex = 1,
                                        .z = 7,
                                        .role = S::DESCRIPTION};

// A press on either of the two pads counts.
bool pad_pressed(PadHolder* const pads, const int entry) {
  return pad_button_pressed(pads, 0, entry) != 0 || pad_button_pressed(pads, 1, entry) != 0;
}

bool key_is_down(const int virtualKey) { return (GetAsyncKeyState(virtualKey) & KEY_IS_DOWN) != 0; }

} // namespace

void CMSSaveSlotList::BuildList(const Style& style, const std::span<const MenuItemDef> ownItems,
                                const std::span<const SpriteDef> ownSprites,
                                const std::span<const TextBlockDef> ownBlocks,
                                const std::span<const TextEntryDef> ownEntries) {
  std::vector<MenuItemDef> items;
  // Slots are appended first, then the arrows, then the page's own items, with the back button
  // last.
  for (int slot = 0; slot < SLOTS; ++slot) items.push_back(slot_item(style.slotAction, slot));
  items.insert(items.end(), std::begin(SCROLL_ITEMS), std::end(SCROLL_ITEMS));
  items.insert(items.end(), ownItems.begin(), ownItems.end());
  items.push_back(fe_back_button(BACK));

  const SpriteDef title = fe_still(style.title, 52, 0, 256, 128, 2);
  std::vector<SpriteDef> sprites(std::begin(BARS), std::end(BARS));
  sprites.insert(sprites.end(), std::begin(FRAME_BEFORE_TITLE), std::end(FRAME_BEFORE_TITLE));
  // With titleLast false the title follows the 15 bars and the 5 sprites of FRAME_BEFORE_TITLE,
  // making it the 21st sprite. Otherwise it follows the FRAME_AFTER_TITLE sprites.
  if (!style.titleLast) sprites.push_back(title);
  sprites.insert(sprites.end(), std::begin(FRAME_AFTER_TITLE), std::end(FRAME_AFTER_TITLE));
  if (style.titleLast) sprites.push_back(title);
  sprites.insert(sprites.end(), ownSprites.begin(), ownSprites.end());

  std::vector<TextBlockDef> blocks = {DESCRIPTION_BLOCK};
  blocks.insert(blocks.end(), ownBlocks.begin(), ownBlocks.end());

  fe_build_layout(*this,
                  {.buttons = items, .sprites = sprites, .textBlocks = blocks, .textEntries = ownEntries});
  fe_colour_emblem(FindSprite(EMBLEM));
  m_iParkedY = style.parkedY;
  m_iTop = 0;
  // Accept starts unarmed, so an accept key still held from the previous page does not press a
  // slot. ListKeys arms it once the key and the pad button are seen up.
  m_bAcceptKeyLatch = 0;
  // Up and down start armed, so the first press moves at once.
  m_bUpLatch = m_bDownLatch = 1;
}

void CMSSaveSlotList::ListSaveGames() {
  SAVEGAMELIST list;
  list.GetEntryList(user_folder, "*.gam");
  list.PrintList();
  // Slot i takes the friendly name of entry i of the list just read.
  for (int i = 0; i < SLOTS; ++i) FindButton(SLOT_1 + i)->SetButtonText(list.entries[i].friendly_name, 0);
}

// Returns the button's index, not its role, or -1 when nothing is highlighted.
int CMSSaveSlotList::HighlightedIndex() {
  for (int i = 0; i < GetButtonCount(); ++i)
    if (GetButton(i)->IsHighlighted()) return i;
  return -1;
}

int CMSSaveSlotList::HighlightedRole() {
  const CMenuItem* const item = GetHighlightedItem();
  return item != nullptr ? item->GetRole() : -1;
}

int CMSSaveSlotList::RowOfSlot(const int slot) const {
  // Example with m_iTop 2: slot 5 gives row 3, slot 6 gives 4 and so -1, and slot 1 gives -1.
  const int row = slot - m_iTop;
  return slot >= 0 && slot < SLOTS && row >= 0 && row < ROWS ? row : -1;
}

void CMSSaveSlotList::ResetList() {
  m_bAcceptKeyLatch = 0;
  m_bSelectLatch = 0;
  m_iTop = 0;
  // Nothing is highlighted afterwards, so the next move starts by highlighting the first slot.
  UnhighlightAll();
  ListSaveGames();
}

void CMSSaveSlotList::MoveUp() {
  // With nothing highlighted, the first slot is highlighted and becomes the start of the step
  // below.
  if (HighlightedIndex() < 0 && GetButtonCount() > 0) FindButton(SLOT_1)->Highlight();
  const int i = HighlightedIndex();
  if (i >= 1) {
    GetButton(i - 1)->Highlight();
    GetButton(i)->Unhighlight();
    // Every step up to an index below TOP_MAX also scrolls the window one slot while m_iTop is
    // above 0. Example: m_iTop 8 with index 8 highlighted; stepping up to index 7 makes m_iTop 7,
    // so slot 7 shows in row 0.
    if (i - 1 < TOP_MAX && m_iTop > 0 && m_iTop <= TOP_MAX) --m_iTop;
  }
  LightRowAndMovePointer();
}

// lastIndex bounds how far down the highlight may go: the keyboard bits pass the last button, and
// the arrow keys pass SLOTS - 1.
void CMSSaveSlotList::MoveDown(const int lastIndex) {
  const int before = HighlightedIndex();
  if (before < 0) {
    // A first down press with nothing highlighted only highlights the first slot.
    if (GetButtonCount() > 0) FindButton(SLOT_1)->Highlight();
  } else if (before + 1 <= lastIndex && GetButton(before + 1) != nullptr) {
    GetButton(before + 1)->Highlight();
    GetButton(before)->Unhighlight();
    // A step to an index of ROWS or more scrolls one slot while m_iTop is below TOP_MAX. Example:
    // stepping from index 3 to 4 with m_iTop 0 makes m_iTop 1, so slot 4 shows in row 3.
    if (before + 1 >= ROWS && before + 1 < SLOTS && m_iTop >= 0 && m_iTop < TOP_MAX) ++m_iTop;
  }
  LightRowAndMovePointer();
}

void CMSSaveSlotList::ListDirectionBits(int& mask) {
  FilterRepeat(mask);
  if (mask & MASK_UP) MoveUp();
  // Here the highlight may step past the slots onto any button up to the last.
  if (mask & MASK_DOWN) MoveDown(GetButtonCount() - 1);
  // A frame without the select bit arms m_bSelectLatch, so a held select press runs OnSelect only
  // once.
  if (!(mask & FE_BUTTON_SELECT)) m_bSelectLatch = 1;
}

void CMSSaveSlotList::ListKeys(const int x, const int y, const bool acceptSelects) {
  PadHolder* const pads = fe_pad_holder();
  pad_poll(pads);
  if (pad_pressed(pads, PAD_U) || key_is_down(VK_UP)) {
    // The move happens only on the frame the key goes down; holding the key does not repeat it.
    if (m_bUpLatch) MoveUp();
    m_bUpLatch = 0;
  } else {
    m_bUpLatch = 1;
  }
  if (pad_pressed(pads, PAD_D) || key_is_down(VK_DOWN)) {
    // Down moves only when up was not held in the same frame, because the up branch has just
    // cleared m_bUpLatch if it was. With both held, up wins.
    if (m_bUpLatch && m_bDownLatch) MoveDown(SLOTS - 1);
    m_bDownLatch = 0;
  } else {
    m_bDownLatch = 1;
  }
  if (pad_pressed(pads, PAD_X) || key_is_down(VK_RETURN)) {
    // Accept acts on its down edge, and only while no direction is held and a mouse object exists.
    if (m_bAcceptKeyLatch && m_bUpLatch && m_bDownLatch && g_pMouse != nullptr) {
      if (acceptSelects) {
        // OnSelect returns at once while m_bSelectLatch is clear, so it is armed here for this
        // press to count.
        m_bSelectLatch = 1;
        OnSelect(x, y);
      } else {
        PressItem(GetHighlightedItem(), x, y);
      }
    }
    m_bAcceptKeyLatch = 0;
  } else {
    m_bAcceptKeyLatch = 1;
  }
}

void CMSSaveSlotList::LightRowAndMovePointer() {
  const int row = RowOfSlot(HighlightedRole() - SLOT_1);
  // A highlighted item that is not a slot, or a slot scrolled out of the window, lights nothing
  // and leaves the pointer where it is.
  if (row < 0) return;
  for (const int bar : WINDOW_ROWS[row].bars)
    if (bar != FE_NO_ROLE) FindSprite(bar)->SetZ(LIT_BAR_Z);
  if (g_pMouse != nullptr) g_pMouse->SetPosition(POINTER_X, WINDOW_ROWS[row].pointerY);
}

void CMSSaveSlotList::LayOutRows() {
  if (GetButtonCount() == 0) return;
  // Every bar goes dark first, so a row lit on an earlier frame does not stay lit.
  for (int bar = BAR_1A; bar < BAR_COUNT; ++bar) FindSprite(bar)->SetZ(0);
  for (int i = 0; i < SLOTS; ++i) {
    CMenuItem* const slot = FindButton(SLOT_1 + i);
    const int row = RowOfSlot(i);
    if (row < 0) {
      // A slot outside the window is moved off the page and drawn at depth 0.
      slot->SetOffset(PARKED_X, m_iParkedY);
      slot->SetZ(0);
    } else {
      slot->SetOffset(WINDOW_ROWS[row].dx, WINDOW_ROWS[row].dy);
      slot->SetZ(SLOT_Z);
    }
  }
  const int row = RowOfSlot(HighlightedRole() - SLOT_1);
  if (row >= 0)
    for (const int bar : WINDOW_ROWS[row].bars)
      if (bar != FE_NO_ROLE) FindSprite(bar)->SetZ(LIT_BAR_Z);
}

void CMSSaveSlotList::Describe() {
  CFETextBlock* const block = FindTextBlock(DESCRIPTION);
  if (block == nullptr) return;
  const int i = HighlightedRole();
  char text[160] = " ";
  // Only the twelve slot roles get a description; any other item leaves the single space.
  if (i >= SLOT_1 && i < SLOT_1 + SLOTS) {
    const char* const name = GetHighlightedItem()->GetButtonText();
    if (std::strcmp(name, SAVE_EMPTY_NAME) == 0)
      std::snprintf(text, sizeof text, "No Data Found");
    else
      describe_save_slot_named(name, text, 128);
    // The append is bounded by the room left in text, so the terminator is kept.
    std::strncat(text, " ", sizeof text - std::strlen(text) - 1);
  }
  block->SetText(DESCRIPTION_X, text);
}

// ---- The load and delete pages ------------------------------------------------------------------

void CMSLoadGame::Init() { BuildList({"feg\\lg_title.tga", false, "LoadGameFromFE", -512}); }

void CMSLoadGame::Update(const int x, const int y, int mask, const uint8_t mouseMode) {
  // Mode 0 is keyboard mode, which is driven by the direction bits; other modes go through the
  // base class.
  if (mouseMode == 0)
    ListDirectionBits(mask);
  else
    CMenuScreen::Update(x, y, mask, mouseMode);
  // With acceptSelects false, accept presses the highlighted item directly.
  ListKeys(x, y, false);
  LayOutRows();
  Describe();
}

void CMSLoadGame::OnSelect(const int x, const int y) {
  // One select is allowed per arming of the latch, which is cleared on the way out whether or not
  // anything was highlighted.
  if (!m_bSelectLatch) return;
  const int i = HighlightedRole();
  if (i >= 0) {
    PressItem(GetHighlightedItem(), x, y);
    // Each arrow scrolls one slot within 0..TOP_MAX: at m_iTop 0 the up arrow changes nothing, and
    // at TOP_MAX the down arrow changes nothing.
    if (i == SCROLL_UP && m_iTop >= 1 && m_iTop <= TOP_MAX) --m_iTop;
    if (i == SCROLL_DOWN && m_iTop >= 0 && m_iTop < TOP_MAX) ++m_iTop;
  }
  m_bSelectLatch = 0;
}

void CMSLoadGame::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // Only a page entered with a load pending is reset; other returns keep the list as it was.
  if (!fe->IsLoadPending()) return;
  ResetList();
  // One update in keyboard mode with no bits set lays out the rows for m_iTop 0 and writes the
  // description before the page shows.
  Update(0, 0, 0, 0);
  fe->SetLoadPending(0);
}

void CMSLoadGame::OnSetActive() { ResetList(); }

void CMSMemoryCardOptions::Init() { BuildList({"feg\\mc_titl1.tga", true, "DeleteGameFromFE", -480}); }

// The list is read again after every press: a delete answered since shows.
void CMSMemoryCardOptions::OnSelect(const int x, const int y) {
  CMSLoadGame::OnSelect(x, y);
  ListSaveGames();
}
