/*
 * Runs the save game page as a two-state machine. In CHOOSING, the slot list scrolls and the
 * highlighted save is described. Choosing a slot opens a raised name box (NAMING), where only YES,
 * NO and Return answer. YES makes the typed name file-safe, then either saves straight into a free
 * slot or opens a dialog whose action is SaveGameFromFE2, keeping the new name and the file to
 * replace for OverwriteSlot. NO, CancelNameEntry and ResetPage put the slot's label back or reset
 * the list, and every way out of naming ends in CloseNameEntry, which lowers the box and drops its
 * focus.
 */
#include "frontend/screens/save_game.h"

#include "app/input.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/match.h"
#include "match/save_games.h"
#include "match/user_folder.h"
#include "platform/win32.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

static_assert(CMSSaveGame::PATH_SIZE >= USER_FOLDER_SIZE + SAVE_NAME_MAX + sizeof SAVE_EXTENSION,
              "a pending path holds the user folder and the longest save name");

namespace {

// These are quotes, wildcard, redirection and path separator characters. IsSaveNameChar refuses
// them as they are typed, and SanitizeSaveName replaces any that remain.
constexpr char REFUSED_CHARS[] = "\"?!*%><:\\/|";
// Backspace passes the filter so the name box can erase.
constexpr int CHAR_BACKSPACE = 8;
constexpr int RAISED_Z = 11;
constexpr int FRAME_RAISED_Z = 10;
constexpr int NAME_MAX_CHARS = 15;
// The high bit of GetAsyncKeyState's result is set while the key is held down.
constexpr SHORT KEY_IS_DOWN = static_cast<SHORT>(0x8000);
// This point lies inside YES_HIT (280..344 by 280..300), so a Return leaves the pointer over YES.
constexpr int RETURN_POINTER_X = 285, RETURN_POINTER_Y = 285;

const RECT YES_HIT = FERect(280, 280, 64, 20);
const RECT NO_HIT = FERect(344, 280, 64, 20);

const MenuItemDef OWN_ITEMS[] = {
    {.texture = "feg\\op_memcd.tga",
     .x = 364,
     .y = 376,
     .width = 128,
     .height = 32,
     .hitHeight = 20,
     .font = 0,
     .labelColour = 2,
     .action = "GoToMemoryCardOptions",
     .z = 10,
     .role = CMSSaveGame::DELETE_PAGE},
    {.texture = "feg\\quit_y.tga",
     .x = 280,
     .y = 280,
     .width = 64,
     .height = 32,
     .font = 0,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 0,
     .hitRect = &YES_HIT,
     .role = CMSSaveGame::YES},
    {.texture = "feg\\quit_n.tga",
     .x = 344,
     .y = 280,
     .width = 64,
     .height = 32,
     .font = 0,
     .labelColour = 2,
     .action = "DefaultFunction",
     .z = 0,
     .hitRect = &NO_HIT,
     .role = CMSSaveGame::NO},
};

// While naming, the frame is raised to z 10, just under the prompt, box and answers at 11.
const SpriteDef BOX_FRAME[] = {
    fe_still("feg\\dialogu1.tga", 160, 123, 256, 256, 0, CMSSaveGame::BOX_FRAME_1),
    fe_still("feg\\dialogu2.tga", 416, 123, 64, 256, 0, CMSSaveGame::BOX_FRAME_2),
};

const TextBlockDef PROMPT[] = {
    {.rect = FERect(215, 220, 214, 20),
     .text = "Enter Save Game Name :",
     .font = FONT_14,
     .colourIndex = 1,
     .z = 1,
     .role = CMSSaveGame::NAME_PROMPT},
};

const TextEntryDef ENTRIES[] = {
    {.rect = FERect(215, 240, 214, 12),
     .maxChars = NAME_MAX_CHARS,
     .font = FONT_14,
     .mode = TEXT_ENTRY_TEXT,
     .colourIndex = 1,
     .secondColour = 4,
     .transparency = 224,
     .role = CMSSaveGame::NAME_BOX},
};

bool return_is_down() { return (GetAsyncKeyState(VK_RETURN) & KEY_IS_DOWN) != 0; }

// These are DOS device names, compared ignoring case. SaveEnteredName appends a blank to such a
// name.
bool is_device_name(const char* const name) {
  for (const char* const device : {"CON", "AUX", "PRN", "NUL"})
    if (strcasecmp(name, device) == 0) return true;
  return false;
}

// A save of that name in the user folder, listed or not: with more than
// twelve saves the list does not show them all.
bool save_exists(const SAVEGAMELIST& list, const char* const name) {
  // The list is checked first. Otherwise the file is probed with a zero-byte read, and a result of
  // 0 or more counts as existing. A name failing save_name_is_safe, or whose path cannot be built,
  // counts as absent.
  if (list.HasEntry(name)) return true;
  char path[CMSSaveGame::PATH_SIZE];
  unsigned char probe = 0;
  return save_name_is_safe(name) && user_file_path(name, SAVE_EXTENSION, path, sizeof path) &&
         read_user_file(path, &probe, 0) >= 0;
}

std::string save_path(const char* const name) { return std::string(user_folder) + name + SAVE_EXTENSION; }

} // namespace

bool IsSaveNameChar(const int character) {
  if (character == CHAR_BACKSPACE) return true;
  // Control and non-ASCII characters would reach the file name.
  if (character < 32 || character >= 127) return false;
  // For example, 'a' passes, while '?' and any character below 32 or above 126 are refused.
  return std::strchr(REFUSED_CHARS, character) == nullptr;
}

// Replaces refused characters in place with '_', so "a/b" becomes "a_b". A null name is ignored.
void SanitizeSaveName(char* const name) {
  if (name == nullptr) return;
  for (char* c = name; *c != '\0'; ++c)
    if (std::strchr(REFUSED_CHARS, *c) != nullptr) *c = '_';
}

void CMSSaveGame::Init() {
  BuildList({"feg\\sg_title.tga", false, "DefaultFunction", -512}, OWN_ITEMS, BOX_FRAME, PROMPT, ENTRIES);
  m_iEntryState = CHOOSING;
  m_iChosenSlot = 0;
}

bool CMSSaveGame::IsNameEntryOpen() { return m_iEntryState == NAMING; }

void CMSSaveGame::Update(const int x, const int y, int mask, const uint8_t mouseMode) {
  // While naming, this branch does its own select handling and never runs the base update.
  if (m_iEntryState == NAMING) {
    // The list is frozen: only yes and no answer the pointer.
    for (int i = 0; i < GetButtonCount(); ++i) {
      CMenuItem* const item = GetButton(i);
      const bool answer = item->GetRole() == YES || item->GetRole() == NO;
      if (answer && PointInRect(item->GetHitRect(), x, y))
        item->Highlight();
      else
        item->Unhighlight();
    }
    if (return_is_down()) {
      // Return acts as a select on YES: the pointer is moved onto it and only YES is highlighted,
      // so OnSelect sees YES.
      mask |= FE_BUTTON_SELECT;
      if (g_pMouse != nullptr) g_pMouse->SetPosition(RETURN_POINTER_X, RETURN_POINTER_Y);
      UnhighlightAll();
      FindButton(YES)->Highlight();
    }
    // The latch is set while select is released, so one press acts once.
    if (!(mask & FE_BUTTON_SELECT)) {
      m_bSelectLatch = 1;
    } else if (m_bSelectLatch) {
      OnSelect(x, y);
      m_bSelectLatch = 0;
    }
    // OnSelect may have closed the box and gone back to CHOOSING, so focus is restored only when
    // still naming.
    if (m_iEntryState == NAMING && m_pFocusedEntry == nullptr) {
      m_pFocusedEntry = FindTextEntry(NAME_BOX);
      m_pFocusedEntry->Highlight();
    }
    return;
  }
  ListKeys(x, y, true);
  LayOutRows();
  const int i = HighlightedRole();
  // Only slot rows are described; scroll, delete and back rows are not.
  if (i != SCROLL_UP && i != SCROLL_DOWN && i != DELETE_PAGE && i != BACK) Describe();
  // Return also counts as a select on the list.
  if (return_is_down()) mask |= FE_BUTTON_SELECT;
  CMenuScreen::Update(x, y, mask, mouseMode);
}

void CMSSaveGame::OnChar(const int character) {
  // Characters go to the box only when one has focus and the character passes IsSaveNameChar.
  if (m_pFocusedEntry != nullptr && IsSaveNameChar(character)) m_pFocusedEntry->OnChar(character);
}

void CMSSaveGame::OnKeyUp(const int virtualKey) {
  if (m_pFocusedEntry == nullptr || !m_pFocusedEntry->IsHighlighted()) return;
  if (virtualKey == VK_LEFT) m_pFocusedEntry->CaretLeft();
  if (virtualKey == VK_RIGHT) m_pFocusedEntry->CaretRight();
}

void CMSSaveGame::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  const int i = HighlightedRole();
  CMenuItem* const item = GetHighlightedItem();
  if (m_iEntryState == CHOOSING) {
    if (i >= SLOT_1 && i < SLOT_1 + SLOTS) {
      PressItem(item, x, y);
      // The chosen slot counts from the first slot row, so it is in the range 0 to SLOTS - 1.
      m_iChosenSlot = i - SLOT_1;
      OpenNameEntry();
      m_iEntryState = NAMING;
    } else if (i == SCROLL_UP) {
      // m_iTop stays between 0 and TOP_MAX; a press at either end does nothing.
      if (m_iTop >= 1 && m_iTop <= TOP_MAX) --m_iTop;
    } else if (i == SCROLL_DOWN) {
      if (m_iTop >= 0 && m_iTop < TOP_MAX) ++m_iTop;
    } else if (i == DELETE_PAGE || i == BACK) {
      PressItem(item, x, y);
    }
  } else if (i == YES) {
    PressItem(item, x, y);
    // This must come before CloseNameEntry, which sets m_iChosenSlot back to 0. The same order
    // applies to RestoreSlotLabel on NO.
    SaveEnteredName();
    m_iEntryState = CHOOSING;
    CloseNameEntry();
  } else if (i == NO) {
    PressItem(item, x, y);
    RestoreSlotLabel();
    m_iEntryState = CHOOSING;
    CloseNameEntry();
  }
  m_bSelectLatch = 0;
}

void CMSSaveGame::OpenNameEntry() {
  if (GetButtonCount() == 0) return;
  // The answers are raised to 11, above the frame at 10.
  for (const int item : {YES, NO}) FindButton(item)->SetZ(RAISED_Z);
  FindTextBlock(NAME_PROMPT)->SetZ(RAISED_Z);
  for (const int sprite : {BOX_FRAME_1, BOX_FRAME_2}) FindSprite(sprite)->SetZ(FRAME_RAISED_Z);
  CFETextEntry* const box = FindTextEntry(NAME_BOX);
  box->SetZ(RAISED_Z);
  const char* const text = FindButton(SLOT_1 + m_iChosenSlot)->GetButtonText();
  // A slot still showing the empty-slot label opens with an empty box.
  box->SetText(std::strcmp(text, SAVE_EMPTY_NAME) == 0 ? "" : text);
  m_pFocusedEntry = box;
  box->Highlight();
}

void CMSSaveGame::CloseNameEntry() {
  if (GetButtonCount() > 0) {
    for (const int item : {YES, NO}) FindButton(item)->SetZ(0);
    FindTextBlock(NAME_PROMPT)->SetZ(0);
    for (const int sprite : {BOX_FRAME_1, BOX_FRAME_2}) FindSprite(sprite)->SetZ(0);
  }
  if (CFETextEntry* const box = FindTextEntry(NAME_BOX)) {
    box->SetZ(0);
    // Keys typed later must not edit a box nobody sees.
    box->Unhighlight();
    if (m_pFocusedEntry == box) m_pFocusedEntry = nullptr;
  }
  m_iChosenSlot = 0;
  m_bAcceptKeyLatch = 0; // a Return that answered the box is not a press on the list
}

void CMSSaveGame::SaveEnteredName() {
  CFETextEntry* const box = FindTextEntry(NAME_BOX);
  CMenuItem* const slot = FindButton(SLOT_1 + m_iChosenSlot);
  if (box == nullptr || slot == nullptr) return;
  char name[PATH_SIZE];
  // This reads one byte less than the buffer, leaving room for the blank strncat may add.
  box->GetText(name, sizeof name - 1);
  // For example, "con" becomes "con ", which no longer matches a device name.
  if (is_device_name(name)) std::strncat(name, " ", sizeof name - std::strlen(name) - 1);
  SanitizeSaveName(name);
  // Empty text, a single blank or the empty-slot label is not a name: the slot label is put back
  // and nothing is saved.
  if (name[0] == '\0' || std::strcmp(name, " ") == 0 || std::strcmp(name, SAVE_EMPTY_NAME) == 0) {
    RestoreSlotLabel();
    return;
  }
  SAVEGAMELIST list;
  list.GetEntryList(user_folder, "*.gam");
  const bool taken = save_exists(list, name);
  char question[PATH_SIZE + 32];
  // For an empty slot, a free name saves at once. A taken name asks before overwriting the file of
  // that name.
  if (std::strcmp(slot->GetButtonText(), SAVE_EMPTY_NAME) == 0) {
    if (!taken) {
      slot->SetButtonText(name, 0);
      save_game_from_fe(save_path(name).c_str());
      ListSaveGames();
      return;
    }
    // Here the pending path and name point to the same file, so OverwriteSlot saves over it and
    // deletes nothing.
    std::snprintf(m_szPendingPath, sizeof m_szPendingPath, "%s", save_path(name).c_str());
    std::snprintf(m_szPendingName, sizeof m_szPendingName, "%s", name);
    std::snprintf(question, sizeof question, "Overwrite File\n%s ?", name);
    MenuMgr()->ShowDialog(question, FE_DIALOG_KIND_ACTION, "SaveGameFromFE2");
    return;
  }
  char replaced[PATH_SIZE];
  // For an occupied slot, a taken name means that file is the one replaced; otherwise the slot's
  // own save is. For example, slot "Test1" with a free typed name "Final" asks about Test1, and
  // OverwriteSlot then writes Final and deletes Test1.
  std::snprintf(replaced, sizeof replaced, "%s", taken ? name : slot->GetButtonText());
  std::snprintf(m_szPendingPath, sizeof m_szPendingPath, "%s", save_path(replaced).c_str());
  std::snprintf(m_szPendingName, sizeof m_szPendingName, "%s", name);
  std::snprintf(question, sizeof question, "Overwrite File\n%s ?", replaced);
  MenuMgr()->ShowDialog(question, FE_DIALOG_KIND_ACTION, "SaveGameFromFE2");
  // The label changes right away only for a new name. A taken name keeps the slot's label.
  if (!taken) slot->SetButtonText(name, 0);
}

// The new file is written first, and the file it replaces goes only once
// that worked: a failed save leaves the old game where it was.
void CMSSaveGame::OverwriteSlot() {
  // With no pending name, nothing is written; the pending strings are still cleared and the list
  // reread.
  if (m_szPendingName[0] != '\0') {
    const std::string path = save_path(m_szPendingName);
    if (save_game_from_fe(path.c_str()) == 0 && path != m_szPendingPath && m_szPendingPath[0] != '\0')
      delete_save_file(m_szPendingPath);
  }
  m_szPendingPath[0] = '\0';
  m_szPendingName[0] = '\0';
  ListSaveGames();
}

void CMSSaveGame::RestoreSlotLabel() {
  CMenuItem* const slot = FindButton(SLOT_1 + m_iChosenSlot);
  if (slot == nullptr) return;
  char text[ITEM_OPTION_SIZE];
  // The slot's label is set to a copy of its own text, clipped to ITEM_OPTION_SIZE.
  fe_copy_clipped(text, sizeof text, slot->GetButtonText());
  slot->SetButtonText(text, 0);
}

void CMSSaveGame::CancelNameEntry() {
  RestoreSlotLabel();
  m_iEntryState = CHOOSING;
  CloseNameEntry();
}

void CMSSaveGame::ResetPage() {
  m_iEntryState = CHOOSING;
  ResetList();
  CloseNameEntry();
}

void CMSSaveGame::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  ResetPage();
  // One update with no pointer movement and no buttons lays out the list before the page is shown.
  Update(0, 0, 0, 0);
  fe->SetLoadPending(0);
}

// Becoming the active page also returns it to CHOOSING with a reset list and a closed box.
void CMSSaveGame::OnSetActive() { ResetPage(); }
