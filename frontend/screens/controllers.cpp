/*
 * Runs the controller options page: two columns of ten bindings, one column for each of pads 0 and
 * 1, with a device list and a reset button per pad and a back button. Every item's role is also
 * its place in the button table, and a binding's row comes from its role modulo ROWS; ROW_ENTRY
 * turns that row into the pad entry it edits. Selecting a binding records the pad and entry in
 * m_iPendingPad and m_iPendingEntry. The next key up, while the input manager's m_bWaitingForKey
 * is 1, is checked by IsBindableKey and assigned, and the capture then ends. On entry, the page
 * hands pads whose controller is gone back to Control.inf's choice, rebuilds the device lists and
 * rewrites every binding's text. KeyCodeName and JoystickButtonName produce those texts.
 */
#include "frontend/screens/controllers.h"

#include "app/global.h"
#include "app/input.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/texture_manager.h"
#include "sound/sound.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <strings.h>

namespace {

// The device lists offer Keyboard plus at most this many controllers.
constexpr int DEVICE_LIST_MAX = 3;    // controllers the lists offer
constexpr int DEVICE_NAME_SHOWN = 20; // characters of a product name in a list
// The horizontal shift of the highlight bar when a pad 1 binding is highlighted.
constexpr int PAD1_BAR_DX = 233;
enum Sprite { EMBLEM, HIGHLIGHT_BAR };
using C = CMSControllerOptions;

// Row y places of the binding items. ROW_BAR_DY is each of these minus the first (139): for
// example 267 - 139 = 128.
constexpr int ROW_Y[CMSControllerOptions::ROWS] = {139, 175, 216, 267, 303, 325, 347, 369, 391, 413};
// The pad entry each row edits. RowEntry, OnSelect and the text refresh all read it by row, so its
// order must follow ROW_Y and ROW_ACTION.
constexpr int ROW_ENTRY[CMSControllerOptions::ROWS] = {PAD_X,     PAD_T, PAD_C, PAD_S, PAD_L1,
                                                       PAD_START, PAD_U, PAD_D, PAD_L, PAD_R};
constexpr int ROW_BAR_DY[CMSControllerOptions::ROWS] = {0, 36, 77, 128, 164, 186, 208, 230, 252, 274};
constexpr const char* ROW_ACTION[2][CMSControllerOptions::ROWS] = {
    {"ChangeButtonPAD_X", "ChangeButtonPAD_T", "ChangeButtonPAD_C", "ChangeButtonPAD_S", "ChangeButtonPAD_L1",
     "ChangeButtonPAD_START", "ChangeButtonPAD_UP", "ChangeButtonPAD_DOWN", "ChangeButtonPAD_LEFT",
     "ChangeButtonPAD_RIGHT"},
    {"ChangeButtonPAD_X2", "ChangeButtonPAD_T2", "ChangeButtonPAD_C2", "ChangeButtonPAD_S2",
     "ChangeButtonPAD_L12", "ChangeButtonPAD_START2", "ChangeButtonPAD_UP2", "ChangeButtonPAD_DOWN2",
     "ChangeButtonPAD_LEFT2", "ChangeButtonPAD_RIGHT2"},
};

// Pad 0's column stands at x 115 and pad 1's at 347. The role is the column's first role plus the
// row.
constexpr MenuItemDef binding(const int pad, const int row) {
  return MenuItemDef{.options = "0|",
                     .x = pad == 0 ? 115 : 347,
                     .y = ROW_Y[row],
                     .width = 95,
                     .height = 17,
                     .type = ITEM_TEXT_LEFT,
                     .font = 4,
                     .labelColour = 3,
                     .action = ROW_ACTION[pad][row],
                     .z = 3,
                     .role = (pad == 0 ? C::PAD0_FIRST : C::PAD1_FIRST) + row};
}

constexpr MenuItemDef default_button(const int x, const char* const action, const int role) {
  return MenuItemDef{.texture = "feg\\cdefault.tga",
                     .x = x,
                     .y = 449,
                     .width = 128,
                     .height = 32,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = 3,
                     .role = role};
}

constexpr MenuItemDef device_list(const int x, const char* const action, const int role) {
  return MenuItemDef{.options = "Default|",
                     .x = x,
                     .y = 100,
                     .width = 145,
                     .height = 17,
                     .type = ITEM_CYCLE_FIXED,
                     .font = 4,
                     .labelColour = 3,
                     .action = action,
                     .z = 3,
                     .role = role};
}

// Each item at the place of its role.
constexpr std::array<MenuItemDef, C::BACK + 1> make_buttons() {
  // The array holds BACK + 1 items, so BACK must be the largest role; a role left unassigned here
  // stays value-initialised.
  std::array<MenuItemDef, C::BACK + 1> items{};
  for (int row = 0; row < C::ROWS; ++row) {
    items[C::PAD0_FIRST + row] = binding(0, row);
    items[C::PAD1_FIRST + row] = binding(1, row);
  }
  items[C::DEFAULT_1] = default_button(139, "ResetController1", C::DEFAULT_1);
  items[C::DEFAULT_2] = default_button(336, "ResetController2", C::DEFAULT_2);
  items[C::DEVICE_1] = device_list(89, "SetController1", C::DEVICE_1);
  items[C::DEVICE_2] = device_list(320, "SetController2", C::DEVICE_2);
  items[C::BACK] = fe_back_button(C::BACK);
  return items;
}
constexpr auto BUTTONS = make_buttons();

const SpriteDef SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 128, 256, 256, 0, EMBLEM),
    FE_FRM1,
    FE_FRM2,
    FE_FRM3,
    fe_spinner(3),
    FE_FRM3B,
    fe_still("feg\\cntrl1_t.tga", 52, 0, 256, 128, 3),
    fe_still("feg\\cntrl2_t.tga", 308, 0, 64, 64, 3),
    fe_still("feg\\cntr_1.tga", 10, 57, 256, 256, 2),
    fe_still("feg\\cntr_2.tga", 266, 57, 256, 256, 2),
    fe_still("feg\\cntr_3.tga", 522, 185, 64, 128, 2),
    fe_still("feg\\cntr_4.tga", 10, 313, 256, 128, 2),
    fe_still("feg\\cntr_5.tga", 266, 313, 256, 128, 2),
    fe_still("feg\\cntr_6.tga", 522, 313, 64, 128, 2),
    fe_still("feg\\cntr_7.tga", 10, 441, 256, 64, 2),
    fe_still("feg\\cntr_8.tga", 266, 441, 256, 64, 2),
    fe_still("feg\\cntr_9.tga", 108, 138, 128, 32, 0, HIGHLIGHT_BAR),
};

struct KeyName {
  int code;
  const char* name;
};
// KeyCodeName searches this table before any range rule, so a code listed here (for example 109,
// SUBTRACT) keeps its table name. Code -1 names an unassigned input.
constexpr KeyName KEY_NAMES[] = {
    {27, "ESC"},        {13, "ENTER"},   {16, "SHIFT"},      {17, "CTRL"},       {9, "TAB"},
    {20, "CAPS LOCK"},  {32, "SPACE"},   {8, "BACKSPACE"},   {33, "PAGE UP"},    {34, "PAGE DOWN"},
    {35, "END"},        {36, "HOME"},    {45, "INSERT"},     {46, "DELETE"},     {109, "SUBTRACT"},
    {106, "MULTIPLY"},  {107, "ADD"},    {108, "SEPARATOR"}, {110, "DECIMAL"},   {111, "DIVIDE"},
    {38, "UP"},         {40, "DOWN"},    {39, "RIGHT"},      {37, "LEFT"},       {192, "TILDE"},
    {189, "MINUS"},     {187, "EQUALS"}, {220, "BACKSLASH"}, {186, "SEMICOLON"}, {222, "QUOTE"},
    {188, "COMMA"},     {190, "PERIOD"}, {191, "?"},         {219, "["},         {221, "]"},
    {-1, "UNASSIGNED"},
};

// Controller codes of the stick directions, named alike for every device.
constexpr int CODE_LEFT = 42, CODE_RIGHT = 43, CODE_UP = 53, CODE_DOWN = 54;

// Per-device button names, indexed by button code; a code past a table's end falls back to "Button
// n".
constexpr const char* WINGMAN_NAMES[] = {"A", "B", "C", "X", "Y", "Z", "L TRIGGER", "R TRIGGER"};
constexpr const char* GRAVIS_NAMES[] = {"RED",     "YELLOW", "GREEN",   "BLUE",   "LEFT 1",
                                        "RIGHT 1", "LEFT 2", "RIGHT 2", "SELECT", "START"};
constexpr const char* SIDEWINDER_NAMES[] = {"A", "B", "C", "X", "Y", "Z", "L", "R", "START"};

bool contains(const char* const text, const char* const part) { return std::strstr(text, part) != nullptr; }

// Only ASCII capitals are lowered, so part must be given in lower case.
bool lower_contains(const char* const text, const char* const part) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find(part) != std::string::npos;
}

bool same_text(const char* const a, const char* const b) { return strcasecmp(a, b) == 0; }

// The buffer starts empty, so an empty GUID text comes back when nothing is written into it.
std::string guid_text(CInputManager* const manager, const int pad) {
  char text[64] = "";
  manager->GetPad(pad)->getDeviceGuidText(text, sizeof text);
  return text;
}

// The name of an input of a pad: a key for the keyboard, a button of its device otherwise.
std::string input_name(CInputManager* const manager, const int pad, const int entry) {
  CPad* const source = manager->GetPad(pad);
  const int code = source->getMap(entry);
  if (source->getType() != PAD_TYPE_CONTROLLER) return KeyCodeName(code);
  char product[INPUT_NAME_MAX] = "";
  source->getDeviceName(product, sizeof product);
  return JoystickButtonName(code, product);
}

// Option 0 of a device list is Keyboard, so device index k is option k + 1, and a negative index
// falls back to 0.
int device_option(CInputManager* const manager, const int pad) {
  const int index = manager->GetPadDeviceIndex(pad);
  return index < 0 ? 0 : index + 1;
}

} // namespace

// Examples: 27 gives "ESC" from the table, 113 gives "F2", 100 gives "NUMPAD4", 65 gives "A", and
// 200 gives "KEY 200". SPACE (32) is in the table, so the single-character rule starts at 33.
std::string KeyCodeName(const int code) {
  for (const KeyName& key : KEY_NAMES)
    if (key.code == code) return key.name;
  if (code >= 112 && code <= 123) return "F" + std::to_string(code - 111);
  if (code >= 96 && code <= 105) return "NUMPAD" + std::to_string(code - 96);
  // Codes come from Control.inf: only a printable one stands for itself.
  if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
  return "KEY " + std::to_string(code);
}

// Stick directions and -1 have the same names on every device. Otherwise the product name chooses
// a table, and an unrecognised device uses one-based lower-case names for codes 0..11. Examples:
// code 3 on an unrecognised device gives "button 4", on a Gravis GamePad Pro "BLUE", and code 9 on
// the WingMan RumblePad "Button 9".
std::string JoystickButtonName(const int code, const char* const productName) {
  switch (code) {
  case CODE_LEFT:
    return "LEFT";
  case CODE_RIGHT:
    return "RIGHT";
  case CODE_UP:
    return "UP";
  case CODE_DOWN:
    return "DOWN";
  case -1:
    return "UNASSIGNED";
  default:
    break;
  }
  const char* const name = productName != nullptr ? productName : "";
  const auto from = [code](const auto& table) -> std::string {
    if (code >= 0 && code < static_cast<int>(std::size(table))) return table[code];
    return "Button " + std::to_string(code);
  };
  // The WingMan RumblePad must match the whole name, ignoring case. Gravis needs all three words
  // in that case and no Xterminator, and SideWinder matches in any case.
  if (same_text(name, "WingMan RumblePad")) return from(WINGMAN_NAMES);
  if (contains(name, "Gravis") && contains(name, "GamePad") && contains(name, "Pro") &&
      !contains(name, "Xterminator"))
    return from(GRAVIS_NAMES);
  if ((contains(name, "Microsoft") && contains(name, "SideWinder")) || lower_contains(name, "sidewinder"))
    return from(SIDEWINDER_NAMES);
  if (code >= 0 && code <= 11) return "button " + std::to_string(code + 1);
  return "Button " + std::to_string(code);
}

// Refused codes include ESC (27) and the top-row digits 48..57, which fall in none of the ranges;
// OnKeyUp treats a refused key as a cancel.
bool IsBindableKey(const int code) {
  switch (code) {
  case 13:  // ENTER
  case 16:  // SHIFT
  case 17:  // CTRL
  case 9:   // TAB
  case 32:  // SPACE
  case 8:   // BACKSPACE
  case 188: // COMMA
  case 190: // PERIOD
    return true;
  default:
    break;
  }
  return (code >= 112 && code <= 123) || // F1 .. F12
         (code >= 33 && code <= 36) ||   // PAGE UP, PAGE DOWN, END, HOME
         (code >= 37 && code <= 40) ||   // the arrows
         code == 45 || code == 46 ||     // INSERT, DELETE
         (code >= 106 && code <= 111) || // the keypad's operators
         (code >= 96 && code <= 105) ||  // NUMPAD0 .. NUMPAD9
         (code >= 65 && code <= 90);     // A .. Z
}

// The result may be null, and every caller on this page checks it before use.
CInputManager* fe_input_manager() { return fe_pad_holder()->m_pManager; }

// Gives -1 for a row outside 0..ROWS - 1.
int CMSControllerOptions::RowEntry(const int row) { return row >= 0 && row < ROWS ? ROW_ENTRY[row] : -1; }

void CMSControllerOptions::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES});
  fe_colour_emblem(FindSprite(EMBLEM));
  // -1 marks that no binding is waiting for a key.
  m_iPendingEntry = -1;
  m_iPendingPad = 0;
}

// Both lists get the same options. Example: devices named "Pad A" and "" give "Keyboard|Pad
// A|Controller|". A nonzero return from GetDeviceName ends the list, so a missing device hides any
// later ones.
void CMSControllerOptions::SetDeviceLists() {
  std::string list = "Keyboard|";
  if (CInputManager* const manager = fe_input_manager()) {
    for (int n = 0; n < DEVICE_LIST_MAX; ++n) {
      char name[INPUT_NAME_MAX] = "";
      // Option k is controller k - 1: the list stops at the first one missing.
      if (manager->GetDeviceName(n, name, sizeof name) != 0) break;
      std::string shown(name, strnlen(name, DEVICE_NAME_SHOWN));
      for (char& c : shown)
        if (c == '|' || c == '*') c = ' '; // the option grammar's own characters
      list += (shown.empty() ? std::string("Controller") : shown) + "|";
    }
  }
  FindButton(DEVICE_1)->SetOptions(list.c_str());
  FindButton(DEVICE_2)->SetOptions(list.c_str());
}

// With no manager, both columns of bindings (roles PAD0_FIRST up to DEFAULT_1) are blanked.
void CMSControllerOptions::RefreshButtonTexts() {
  CInputManager* const manager = fe_input_manager();
  if (manager == nullptr) {
    for (int i = PAD0_FIRST; i < DEFAULT_1; ++i) FindButton(i)->SetButtonText(" ", 1);
    return;
  }
  // Pad 0 counts as keyboard for any type other than a controller, and its device list then shows
  // option 0.
  const bool pad0_keyboard = manager->GetPadType(0) != PAD_TYPE_CONTROLLER;
  FindButton(DEVICE_1)->SetCurrentOption(pad0_keyboard ? 0 : device_option(manager, 0));
  for (int row = 0; row < ROWS; ++row)
    FindButton(PAD0_FIRST + row)->SetButtonText(input_name(manager, 0, ROW_ENTRY[row]).c_str(), 1);

  CMenuItem* const device2 = FindButton(DEVICE_2);
  // Pad 1 as a controller shows its device and key names. As a keyboard it shows "Keyboard" and
  // names only while pad 0 is a controller; with both pads on the keyboard its column is blank.
  if (manager->GetPadType(1) == PAD_TYPE_CONTROLLER) {
    device2->SetCurrentOption(device_option(manager, 1));
  } else {
    device2->SetCurrentOption(0);
    if (pad0_keyboard) {
      device2->SetButtonText(" ", 1);
      for (int row = 0; row < ROWS; ++row) FindButton(PAD1_FIRST + row)->SetButtonText(" ", 1);
      return;
    }
    device2->SetButtonText("Keyboard", 1);
  }
  for (int row = 0; row < ROWS; ++row)
    FindButton(PAD1_FIRST + row)->SetButtonText(input_name(manager, 1, ROW_ENTRY[row]).c_str(), 1);
}

// With no manager or both pads on the keyboard, pad 1's bindings, its reset button (greyed) and
// its device list are disabled; otherwise all of them are enabled and the reset button is drawn in
// full colour.
void CMSControllerOptions::UpdatePad2Column() {
  CInputManager* const manager = fe_input_manager();
  const bool both_keyboard = manager == nullptr || (manager->GetPadType(0) != PAD_TYPE_CONTROLLER &&
                                                    manager->GetPadType(1) != PAD_TYPE_CONTROLLER);
  for (int i = PAD1_FIRST; i < PAD1_FIRST + ROWS; ++i) {
    if (both_keyboard)
      FindButton(i)->Disable();
    else
      FindButton(i)->Enable();
  }
  CMenuItem* const reset = FindButton(DEFAULT_2);
  if (both_keyboard) {
    reset->Disable();
    reset->SetColour(128, 128, 128, 255);
  } else {
    reset->Enable();
    reset->SetColour(255, 255, 255, 255);
  }
  if (both_keyboard)
    FindButton(DEVICE_2)->Disable();
  else
    FindButton(DEVICE_2)->Enable();
}

void CMSControllerOptions::SeparateDevices() {
  CInputManager* const manager = fe_input_manager();
  if (manager == nullptr) return;
  CMenuItem* const device1 = FindButton(DEVICE_1);
  CMenuItem* const device2 = FindButton(DEVICE_2);
  // When both lists show the same controller text and both pads report the same GUID text, device
  // 2's list is stepped by one option. Keyboard on both sides is allowed. This runs on every
  // Update.
  if (same_text(device1->GetButtonText(), device2->GetButtonText()) &&
      same_text(guid_text(manager, 0).c_str(), guid_text(manager, 1).c_str()) &&
      !same_text(device2->GetButtonText(), "Keyboard"))
    device2->ChangeOption(true);
}

void CMSControllerOptions::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  CFESprite* const bar = FindSprite(HIGHLIGHT_BAR);
  // With no binding highlighted the bar stays at its laid-out place at z 0.
  bar->SetOffset(0, 0);
  bar->SetZ(0);
  for (int i = PAD0_FIRST; i < DEFAULT_1; ++i) {
    if (!FindButton(i)->IsHighlighted()) continue;
    // Example: role PAD1_FIRST + 3 moves the bar by (233, 128). i % ROWS gives the row only while
    // each column's first role is a multiple of ROWS.
    bar->SetOffset(i < PAD1_FIRST ? 0 : PAD1_BAR_DX, ROW_BAR_DY[i % ROWS]);
    bar->SetZ(3);
    break;
  }
  SeparateDevices();
}

void CMSControllerOptions::OnSelect(const int x, const int y) {
  // The latch is cleared after one pass, so holding select presses each item once.
  if (!m_bSelectLatch) return;
  for (int k = 0; k < GetButtonCount(); ++k) {
    CMenuItem* const item = GetButton(k);
    if (!item->IsHighlighted()) continue;
    const int i = item->GetRole();
    // The pad and entry are recorded before PressItem, so the capture that follows has a target.
    if (i < DEFAULT_1) {
      m_iPendingEntry = ROW_ENTRY[i % ROWS];
      m_iPendingPad = i < PAD1_FIRST ? 0 : 1;
    }
    PressItem(item, x, y);
    // A device change can switch pad 1 between keyboard and controller, so its column's enabled
    // state is worked out again.
    if (i == DEVICE_1 || i == DEVICE_2) UpdatePad2Column();
  }
  m_bSelectLatch = 0;
}

void CMSControllerOptions::OnKeyUp(const int virtualKey) {
  CInputManager* const manager = fe_input_manager();
  // Key ups count only while the manager waits for a key (flag equal to 1).
  if (manager == nullptr || manager->m_bWaitingForKey != 1) return;
  if (IsBindableKey(virtualKey)) {
    // The key is stored in the manager before AssignCapturedKey, which is passed only the pad and
    // entry.
    manager->m_iCapturedKey = virtualKey;
    if (m_iPendingEntry >= 0) manager->AssignCapturedKey(m_iPendingPad, m_iPendingEntry);
    RefreshButtonTexts();
  }
  // A refused key (ESC among them) ends the capture without a change.
  manager->m_bWaitingForKey = 0;
  manager->m_iCapturedKey = -1;
  m_iPendingEntry = -1;
  MenuMgr()->SetDialogMode(FE_DIALOG_NONE);
  sound_front_end_music_check();
}

// A pad whose controller is no longer attached is bound again from
// Control.inf, which finds it gone and gives the pad the keyboard.  A
// controller that is attached but cannot be read now (the window is not in
// front) keeps its pad.
void CMSControllerOptions::FallBackFromLostControllers() {
  CInputManager* const manager = fe_input_manager();
  // Returns at once when either the manager or DirectInput is missing; pads that are not
  // controllers are skipped.
  IDirectInput8* const input = GetDirectInput(g_Hinst);
  if (manager == nullptr || input == nullptr) return;
  for (const int pad : {0, 1}) {
    CPad* const source = manager->GetPad(pad);
    if (source->getType() != PAD_TYPE_CONTROLLER) continue;
    struct Search {
      GUID guid;
      bool found;
    } search = {source->getDeviceGuid(), false};
    // Only attached game controllers are enumerated, and each one is compared with the pad's GUID.
    // The lambda captures nothing, so it converts to the callback type, and it reaches its Search
    // through the context pointer. It stops the enumeration at the first match.
    input->EnumDevices(
        DI8DEVCLASS_GAMECTRL,
        [](const LPCDIDEVICEINSTANCEA instance, const LPVOID context) -> BOOL {
          auto* const wanted = static_cast<Search*>(context);
          if (instance->guidInstance != wanted->guid) return DIENUM_CONTINUE;
          wanted->found = true;
          return DIENUM_STOP;
        },
        &search, DIEDFL_ATTACHEDONLY);
    if (!search.found) manager->SetPadDevice(g_hWnd, pad, PAD_CHOICE_FROM_FILE);
  }
}

void CMSControllerOptions::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  // The rebuild runs only on the entry that finds a load pending, and the flag is cleared after
  // the lists are built.
  if (!fe->IsLoadPending()) return;
  FallBackFromLostControllers();
  SetDeviceLists();
  fe->SetLoadPending(0);
  UnhighlightAll();
  RefreshButtonTexts();
  UpdatePad2Column();
}

// Runs the same rebuild as TransitionIn without the load check. The latch is cleared so a select
// held while the page becomes active is not taken.
void CMSControllerOptions::OnSetActive() {
  m_bSelectLatch = 0;
  UnhighlightAll();
  FallBackFromLostControllers();
  SetDeviceLists();
  RefreshButtonTexts();
}

void CMSControllerOptions::TransitionOut() {
  CMenuScreen::TransitionOut();
  // The fade has ended once the next page is the active one.
  if (MenuMgr()->GetActiveScreen() == this) return;
  if (CInputManager* const manager = fe_input_manager()) manager->m_bWaitingForKey = 0;
  m_iPendingEntry = -1;
}
