/*
 * Reads two player pads from the keyboard or DirectInput game controllers and keeps their button
 * maps in Control.inf. A CInputManager owns two CPad objects and a list of the controllers
 * attached when it was built. The pad_* functions reach it through a PadHolder: pad_open creates
 * it and selects each pad's device from the file, pad_update polls both pads once a frame, and the
 * queries compare this frame's readings with the last. Every read or change of the map loads
 * Control.inf afresh into its own IniFile and, when it changed something, saves it back.
 */
#include "app/input.h"

#include "app/file_load.h"
#include "app/global.h"
#include "app/ini_file.h"
#include "app/trace.h"
#include "app/winmain.h"
#include "platform/win32_window.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

const char* const kControlInfName = "Control.inf";

// Listed in pad entry order, the buttons first and then the analog entries PAD_ALX to PAD_ARY, so
// an entry's index into m_map is also its key name here.
const char* const kPadEntryKeys[] = {
    "PAD_U",     "PAD_D",      "PAD_L",   "PAD_R",   "PAD_X",   "PAD_T",   "PAD_C",
    "PAD_S",     "PAD_L1",     "PAD_R1",  "PAD_L2",  "PAD_R2",  "PAD_L3",  "PAD_R3",
    "PAD_START", "PAD_SELECT", "PAD_ALX", "PAD_ARX", "PAD_ALY", "PAD_ARY",
};
static_assert(std::size(kPadEntryKeys) == PAD_ENTRY_COUNT, "a key name for every pad entry");

// Letters are their own virtual-key codes.
const int kKeyboardDefaultMap[] = {
    'W', 'Z', 'A', 'D', VK_DOWN, VK_UP, VK_LEFT,    VK_RIGHT,   VK_NUMPAD0, 'W',
    'A', 'S', 'Z', 'X', 'P',     'T',   VK_NUMPAD4, VK_NUMPAD6, VK_NUMPAD2, VK_NUMPAD8};
static_assert(std::size(kKeyboardDefaultMap) == PAD_ENTRY_COUNT, "a default key for every pad entry");
// Controller codes in the same entry order: the directions on the stick's Y and X halves (53, 54,
// 42, 43 as defined below), buttons 0 to 11 with 4 and 5 for start and select, and -1, unassigned,
// for the four analog entries.
const int kControllerDefaultMap[] = {53, 54, 42, 43, 0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 4, 5, -1, -1, -1, -1};
static_assert(std::size(kControllerDefaultMap) == PAD_ENTRY_COUNT, "a default button for every pad entry");

// Null until a CMouse is made and stored here; nothing in this file does that.
CMouse* g_pMouse = nullptr;

namespace {

// Hat positions, hundredths of a degree clockwise from up.
constexpr DWORD POV_UP = 0;
constexpr DWORD POV_RIGHT = 9000;
constexpr DWORD POV_DOWN = 18000;
constexpr DWORD POV_LEFT = 27000;

// Controller codes of the digital entries.
constexpr int CODE_X_LOW = 42;
constexpr int CODE_X_HIGH = 43;
constexpr int CODE_Y_LOW = 53;
constexpr int CODE_Y_HIGH = 54;
constexpr int CODE_Z = 69; // analog only
constexpr int CODE_SLIDER = 72;
constexpr int CODE_HAT_UP = 123;
constexpr int CODE_HAT_DOWN = 124;
constexpr int CODE_HAT_LEFT = 125;
constexpr int CODE_HAT_RIGHT = 126;

// SelectDevice sets every controller axis to -1000..1000, so the threshold of 500 counts an axis
// as a digital press at half its travel.
constexpr int kControllerAxisRange = 1000;
constexpr int kControllerThreshold = 500;
constexpr int kKeyboardAnalogStep = 10; // a held key reads threshold + 10

// The entries the user may change, and the only ones the duplicate and
// unassigned tests look at.
constexpr int kRemappable[] = {PAD_U, PAD_D, PAD_L, PAD_R, PAD_X, PAD_T, PAD_C, PAD_S, PAD_L1, PAD_START};

// The group name keeps its brackets because IniFile stores the whole group line, "[pad0]"
// included, as the name.
const char* map_group(const int index) { return index == 0 ? "[pad0]" : "[pad1]"; }
const char* map_key(const int index) { return index == 0 ? "pad0" : "pad1"; }

void copy_text(char* const buffer, const size_t size, const char* const text) {
  if (buffer == nullptr || size == 0) return;
  // snprintf cuts text longer than size - 1 and always terminates, so any name fits the caller's
  // buffer.
  std::snprintf(buffer, size, "%s", text);
}

// A fresh Control.inf object for each access, as the file may have changed.
std::unique_ptr<IniFile> load_control_inf() {
  auto ini = std::make_unique<IniFile>();
  // A missing file leaves the object empty, so lookups then give -1 for numbers and "" for text,
  // and every entry of a pad reads as unassigned.
  ini->LoadFile(kControlInfName);
  return ini;
}

void save_control_inf(IniFile& ini) {
  // A failed save is only traced; the pad's in-memory map keeps the new values.
  if (ini.SaveFile() != 0) trace("[INPUT] Control.inf not written: %s\n", ini.GetError());
}

int hex_value(const char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads count hex digits at text; false when any is not one.
bool read_hex(const char* const text, const int count, uint32_t& value) {
  value = 0;
  for (int i = 0; i < count; ++i) {
    const int digit = hex_value(text[i]);
    if (digit < 0) return false;
    // Each digit shifts the value left by four bits; eight digits fill the 32 bits exactly, so
    // nothing overflows.
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}

// The digital test of a controller code on a joystick state (128 held, 0 not).
BYTE controller_digital(const int code, const DIJOYSTATE& state, const int threshold) {
  bool held = false;
  // Codes 0 to 31 are the button indices themselves; DirectInput sets the high bit of a button
  // byte while it is held.
  if (code >= 0 && code <= 31) {
    held = (state.rgbButtons[code] & 0x80) != 0;
  } else {
    switch (code) {
    case CODE_X_LOW:
      held = state.lX < -threshold;
      break;
    case CODE_X_HIGH:
      held = state.lX > threshold;
      break;
    case CODE_Y_LOW:
      held = state.lY < -threshold;
      break;
    case CODE_Y_HIGH:
      held = state.lY > threshold;
      break;
    case CODE_SLIDER:
      // The slider counts as held in either direction past the threshold.
      held = state.rglSlider[0] > threshold || state.rglSlider[0] < -threshold;
      break;
    case CODE_HAT_UP:
      held = state.rgdwPOV[0] == POV_UP;
      break;
    case CODE_HAT_DOWN:
      held = state.rgdwPOV[0] == POV_DOWN;
      break;
    case CODE_HAT_LEFT:
      held = state.rgdwPOV[0] == POV_LEFT;
      break;
    case CODE_HAT_RIGHT:
      held = state.rgdwPOV[0] == POV_RIGHT;
      break;
    default:
      held = false;
      break;
    }
  }
  // 128 matches the keyboard's held value, so callers test both pad types the same way.
  return held ? 128 : 0;
}

// The analog value of a controller code; false for codes that have none.
bool controller_analog(const int code, const DIJOYSTATE& state, int& value) {
  switch (code) {
  case CODE_X_LOW:
    value = state.lX >= 0 ? state.lX : 0;
    return true;
  case CODE_X_HIGH:
    value = state.lX <= 0 ? state.lX : 0;
    return true;
  case CODE_Y_LOW:
    value = state.lY >= 0 ? state.lY : 0;
    return true;
  case CODE_Y_HIGH:
    value = state.lY <= 0 ? state.lY : 0;
    return true;
  // CODE_Z and the slider have analog values only; CODE_Z has no digital test above.
  case CODE_Z:
    value = state.lZ;
    return true;
  case CODE_SLIDER:
    value = state.rglSlider[0];
    return true;
  default:
    return false;
  }
}

// Reads a controller: poll, acquire again when the poll fails, read.  A
// failed read gives the zeroed state with the hat centred, so that nothing
// reads as held.
DIJOYSTATE read_controller(IDirectInputDevice8* const device) {
  DIJOYSTATE state = {};
  // The read is tried even when acquiring again fails; a failure then shows up in GetDeviceState.
  if (FAILED(device->Poll())) device->Acquire();
  if (FAILED(device->GetDeviceState(sizeof state, &state))) {
    state = DIJOYSTATE{};
    // A zeroed rgdwPOV would read as POV_UP, hat up held, so every hat is set to the centred value
    // 0xFFFFFFFF instead.
    state.rgdwPOV[0] = state.rgdwPOV[1] = state.rgdwPOV[2] = state.rgdwPOV[3] = 0xFFFFFFFF;
  }
  return state;
}

struct EnumTarget {
  GUID guid;
  bool found;
  DIDEVICEINSTANCEA instance;
};

// EnumDevices callback: stops at the attached device whose instance GUID matches and copies its
// description, product name included.
BOOL find_controller(const LPCDIDEVICEINSTANCEA instance, const LPVOID context) {
  auto* const target = static_cast<EnumTarget*>(context);
  if (instance->guidInstance != target->guid) return DIENUM_CONTINUE;
  target->found = true;
  target->instance = *instance;
  return DIENUM_STOP;
}

BOOL collect_controller(const LPCDIDEVICEINSTANCEA instance, const LPVOID context) {
  auto* const manager = static_cast<CInputManager*>(context);
  // Devices past INPUT_MAX_CONTROLLERS are not recorded at all.
  if (manager->m_iDeviceCount >= INPUT_MAX_CONTROLLERS) return DIENUM_STOP;
  const int n = manager->m_iDeviceCount++;
  manager->m_deviceGuids[n] = instance->guidInstance;
  copy_text(manager->m_deviceNames[n], INPUT_NAME_MAX, instance->tszProductName);
  IDirectInput8* const input = GetDirectInput(g_Hinst);
  if (input == nullptr ||
      FAILED(input->CreateDevice(instance->guidInstance, &manager->m_devices[n], nullptr)))
    manager->m_devices[n] = nullptr;
  // Stops the enumeration as soon as the list is full rather than at the next call.
  return manager->m_iDeviceCount < INPUT_MAX_CONTROLLERS ? DIENUM_CONTINUE : DIENUM_STOP;
}

// Whether a controller of that identity is still attached.
bool controller_attached(const GUID& guid) {
  IDirectInput8* const input = GetDirectInput(g_Hinst);
  if (input == nullptr) return false;
  EnumTarget target = {};
  target.guid = guid;
  input->EnumDevices(DI8DEVCLASS_GAMECTRL, find_controller, &target, DIEDFL_ATTACHEDONLY);
  // Not found also when no DirectInput object can be had.
  return target.found;
}

CInputManager* manager_of(PadHolder* const holder) {
  return holder != nullptr ? holder->m_pManager : nullptr;
}

// Pad p of a query other than 99 and -1: pad 0 for 0, pad 1 for anything else.
int pad_slot(const int pad) { return pad == 0 ? 0 : 1; }

} // namespace

void guid_to_text(const GUID& guid, char* const buffer) {
  // 38 characters and the terminator fill 39: braces, 8-4-4 hex groups, then the eight Data4 bytes
  // split 2 and 6 by a dash.
  std::snprintf(buffer, 39, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

bool guid_from_text(const char* const text, GUID& guid) {
  // Only the exact 38-character braced form is accepted; "KEYBOARD" or an empty value fails here,
  // which SelectDevice reads as no controller.
  if (text == nullptr || std::strlen(text) != 38) return false;
  if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' ||
      text[37] != '}')
    return false;
  uint32_t data1 = 0, data2 = 0, data3 = 0, byte = 0;
  if (!read_hex(text + 1, 8, data1) || !read_hex(text + 10, 4, data2) || !read_hex(text + 15, 4, data3))
    return false;
  GUID parsed = {data1, static_cast<uint16_t>(data2), static_cast<uint16_t>(data3), {}};
  // Where each Data4 byte's two digits start: 20 and 22 before the dash at 24, then 25 through 35
  // in steps of two.
  const int offsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!read_hex(text + offsets[i], 2, byte)) return false;
    parsed.Data4[i] = static_cast<uint8_t>(byte);
  }
  // The caller's GUID changes only when every digit has been read.
  guid = parsed;
  return true;
}

CDirectInput::~CDirectInput() {
  if (m_pInput != nullptr) m_pInput->Release();
}

IDirectInput8* CDirectInput::Get(const HINSTANCE instance) {
  // Created on first use; a failure leaves m_pInput null, so the next call tries again.
  if (m_pInput == nullptr && FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8,
                                                       reinterpret_cast<void**>(&m_pInput), nullptr))) {
    trace("[INPUT] DirectInput8Create failed\n");
    m_pInput = nullptr;
  }
  return m_pInput;
}

IDirectInput8* GetDirectInput(const HINSTANCE instance) {
  // One object for the whole run, released when statics are destroyed at exit.
  static CDirectInput directInput;
  return directInput.Get(instance);
}

// ---- CPad ----

CPad::CPad()
    : m_prevButtons{}, m_buttons{}, m_iType(PAD_TYPE_UNSET), m_iIndex(0),
      m_iThreshold(0), m_map{}, m_analog{}, m_prevAnalog{},
      m_pDevice(nullptr), m_deviceGuid{}, m_szDeviceName{} {}

// Only the pad's own device is released; the manager's list devices are separate objects.
CPad::~CPad() { ReleaseDevice(); }

// Out-of-range entries read as -1, unassigned, and setMap ignores them.
int CPad::getMap(const int entry) const { return entry >= 0 && entry < PAD_ENTRY_COUNT ? m_map[entry] : -1; }

void CPad::setMap(const int entry, const int code) {
  if (entry >= 0 && entry < PAD_ENTRY_COUNT) m_map[entry] = code;
}

int CPad::getButton(const int entry) const {
  return entry >= 0 && entry < PAD_BUTTON_COUNT ? m_buttons[entry] : 0;
}

int CPad::getPrevButton(const int entry) const {
  return entry >= 0 && entry < PAD_BUTTON_COUNT ? m_prevButtons[entry] : 0;
}

int CPad::getAnalog(const int index) const {
  return index >= 0 && index < PAD_ANALOG_COUNT ? m_analog[index] : 0;
}

int CPad::getPrevAnalog(const int index) const {
  return index >= 0 && index < PAD_ANALOG_COUNT ? m_prevAnalog[index] : 0;
}

int CPad::getDeviceName(char* const buffer, const size_t size) const {
  // No device means the keyboard; the result is 1 for the keyboard and 0 for a controller.
  if (m_pDevice == nullptr) {
    copy_text(buffer, size, "Keyboard");
    return 1;
  }
  copy_text(buffer, size, m_szDeviceName);
  return 0;
}

void CPad::getDeviceGuidText(char* const buffer, const size_t size) const {
  if (m_pDevice == nullptr) {
    copy_text(buffer, size, "KEYBOARD");
    return;
  }
  char text[39];
  guid_to_text(m_deviceGuid, text);
  copy_text(buffer, size, text);
}

void CPad::ReleaseDevice() {
  if (m_pDevice == nullptr) return;
  m_pDevice->Unacquire();
  m_pDevice->Release();
  m_pDevice = nullptr;
  // Clearing the GUID and name with the device keeps them from describing a controller that is no
  // longer in use.
  m_deviceGuid = GUID{};
  m_szDeviceName[0] = '\0';
}

void CPad::SelectDevice(const HWND window, const int type, const int index) {
  // Every index other than 0 selects pad 1's entries in Control.inf.
  m_iIndex = index == 0 ? 0 : 1;
  ReleaseDevice();
  if (type == PAD_TYPE_KEYBOARD) {
    m_iType = PAD_TYPE_KEYBOARD;
    m_iThreshold = 0;
    // The keyboard reads whatever map the file holds; nothing in it is checked or defaulted.
    LoadMap();
    return;
  }

  m_iType = PAD_TYPE_CONTROLLER;
  m_iThreshold = kControllerThreshold;
  EnumTarget target = {};
  {
    char text[INI_VALUE_MAX + 1];
    // The [map] value for this pad is the controller's GUID text; its own IniFile object is freed
    // at the end of this statement.
    load_control_inf()->GetKeyValueS("[map]", map_key(m_iIndex), text);
    IDirectInput8* const input = GetDirectInput(g_Hinst);
    if (guid_from_text(text, target.guid) && input != nullptr)
      input->EnumDevices(DI8DEVCLASS_GAMECTRL, find_controller, &target, DIEDFL_ATTACHEDONLY);
    // target.found is only true after EnumDevices ran, which needs a non-null input.
    if (target.found && FAILED(input->CreateDevice(target.guid, &m_pDevice, nullptr))) m_pDevice = nullptr;
  }
  // When the saved controller is missing or cannot be created the pad becomes the keyboard, and
  // WriteKeyboardDefaults replaces the pad's saved map and [map] entry with the keyboard defaults.
  if (m_pDevice == nullptr) {
    m_iType = PAD_TYPE_KEYBOARD;
    m_iThreshold = 0;
    WriteKeyboardDefaults();
    LoadMap();
    return;
  }

  m_deviceGuid = target.guid;
  copy_text(m_szDeviceName, sizeof m_szDeviceName, target.instance.tszProductName);
  m_pDevice->SetDataFormat(&c_dfDIJoystick);
  // Exclusive foreground access: the device can only be acquired while the window is in front, so
  // the Acquire below may fail; read_controller acquires again whenever a poll fails.
  m_pDevice->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  // DIPH_DEVICE with object 0 applies the range to every axis of the device.
  DIPROPRANGE range = {{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 0, DIPH_DEVICE},
                       -kControllerAxisRange,
                       kControllerAxisRange};
  m_pDevice->SetProperty(DIPROP_RANGE, &range.diph);
  m_pDevice->Acquire();
  LoadMap();
}

void CPad::LoadMap() {
  const std::unique_ptr<IniFile> ini = load_control_inf();
  for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
    m_map[entry] = ini->GetKeyValueI(map_group(m_iIndex), kPadEntryKeys[entry]);
}

void CPad::WriteKeyboardDefaults() {
  const std::unique_ptr<IniFile> ini = load_control_inf();
  for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
    ini->SetKeyValueI(map_group(m_iIndex), kPadEntryKeys[entry], kKeyboardDefaultMap[entry]);
  // The pad is also recorded as the keyboard, so the next selection from the file picks the
  // keyboard directly.
  ini->SetKeyValue("[map]", map_key(m_iIndex), "KEYBOARD");
  save_control_inf(*ini);
}

void CPad::Poll() {
  // A pad whose type is still unset, or a controller without a device, keeps its last readings.
  if (m_iType == PAD_TYPE_KEYBOARD) {
    PollKeyboard();
  } else if (m_iType == PAD_TYPE_CONTROLLER && m_pDevice != nullptr) {
    PollController();
  }
}

void CPad::PollKeyboard() {
  for (int entry = 0; entry < PAD_BUTTON_COUNT; ++entry) {
    m_prevButtons[entry] = m_buttons[entry];
    const int code = m_map[entry];
    // The high bit of GetKeyState marks the key as down; an unassigned entry always reads 0.
    m_buttons[entry] = code != -1 && (GetKeyState(code) & 0x8000) != 0 ? 128 : 0;
  }
  for (int i = 0; i < PAD_ANALOG_COUNT; ++i) {
    m_prevAnalog[i] = m_analog[i];
    const int code = m_map[PAD_BUTTON_COUNT + i];
    // The keyboard's threshold is 0, so a held key reads 10 on its analog entry and 0 when
    // released.
    m_analog[i] = code != -1 && (GetKeyState(code) & 0x8000) != 0 ? m_iThreshold + kKeyboardAnalogStep : 0;
  }
}

void CPad::PollController() {
  const DIJOYSTATE state = read_controller(m_pDevice);
  for (int entry = 0; entry < PAD_BUTTON_COUNT; ++entry) {
    m_prevButtons[entry] = m_buttons[entry];
    const int code = m_map[entry];
    // An unassigned entry keeps its previous value instead of reading 0.
    if (code != -1) m_buttons[entry] = controller_digital(code, state, m_iThreshold);
  }
  for (int i = 0; i < PAD_ANALOG_COUNT; ++i) {
    m_prevAnalog[i] = m_analog[i];
    int value = 0;
    // Codes without an analog value leave the entry at its last value.
    if (controller_analog(m_map[PAD_BUTTON_COUNT + i], state, value)) m_analog[i] = value;
  }
}

// ---- CInputManager ----

CInputManager::CInputManager()
    : m_devices{}, m_deviceGuids{}, m_deviceNames{}, m_iDeviceCount(0), m_iCapturedKey(-1),
      m_bWaitingForKey(0) {
  // Controllers are listed once here; one attached later is not in the list until a new manager is
  // made.
  if (IDirectInput8* const input = GetDirectInput(g_Hinst))
    input->EnumDevices(DI8DEVCLASS_GAMECTRL, collect_controller, this, DIEDFL_ATTACHEDONLY);
}

CInputManager::~CInputManager() {
  // The pads' devices are released by their own destructors.
  for (IDirectInputDevice8*& device : m_devices) {
    if (device == nullptr) continue;
    device->Unacquire();
    device->Release();
    device = nullptr;
  }
}

// Any pad number other than 0 is pad 1.
CPad* CInputManager::GetPad(const int pad) { return pad == 0 ? &m_pad0 : &m_pad1; }

int CInputManager::GetButton(const int pad, const int entry) { return GetPad(pad)->getButton(entry); }
int CInputManager::GetPrevButton(const int pad, const int entry) { return GetPad(pad)->getPrevButton(entry); }
int CInputManager::GetAnalog(const int pad, const int entry) {
  // Analog entries are numbered from PAD_ALX, so the offset turns, for example, PAD_ARY into the
  // pad's fourth analog value.
  return GetPad(pad)->getAnalog(entry - PAD_ALX);
}
int CInputManager::GetPrevAnalog(const int pad, const int entry) {
  return GetPad(pad)->getPrevAnalog(entry - PAD_ALX);
}
int CInputManager::GetPadType(const int pad) { return GetPad(pad)->getType(); }

void CInputManager::PollAll() {
  m_pad0.Poll();
  m_pad1.Poll();
}

void CInputManager::SetPadDevice(const HWND window, const int pad, const int choice) {
  const int index = pad == 0 ? 0 : 1;
  int type = PAD_TYPE_CONTROLLER;
  const std::unique_ptr<IniFile> ini = load_control_inf();
  // Reads the choice saved for this pad; anything but "KEYBOARD", an empty value included, is
  // tried as a controller GUID.
  if (choice == PAD_CHOICE_FROM_FILE) {
    char text[INI_VALUE_MAX + 1];
    ini->GetKeyValueS("[map]", map_key(index), text);
    type = std::strcmp(text, "KEYBOARD") == 0 ? PAD_TYPE_KEYBOARD : PAD_TYPE_CONTROLLER;
  } else if (choice >= 0 && choice < INPUT_MAX_CONTROLLERS) {
    // A valid but unfilled slot saves nothing, so SelectDevice uses whatever controller the file
    // already names.
    if (choice < m_iDeviceCount) {
      char text[39];
      guid_to_text(m_deviceGuids[choice], text);
      ini->SetKeyValue("[map]", map_key(index), text);
      save_control_inf(*ini);
    }
  } else if (choice < 0) {
    ini->SetKeyValue("[map]", map_key(index), "KEYBOARD");
    save_control_inf(*ini);
    type = PAD_TYPE_KEYBOARD;
  } else {
    return; // no such choice
  }
  // SelectDevice reads [map] from the file itself, which is why each branch above saves before
  // this call.
  GetPad(index)->SelectDevice(window, type, index);
}

void CInputManager::setDefaultMap(const int pad) {
  const int index = pad == 0 ? 0 : 1;
  CPad* const target = GetPad(index);
  const std::unique_ptr<IniFile> ini = load_control_inf();
  // A controller pad keeps its [map] GUID; only a keyboard pad is recorded again as "KEYBOARD".
  const bool controller = target->getType() == PAD_TYPE_CONTROLLER;
  const int* const defaults = controller ? kControllerDefaultMap : kKeyboardDefaultMap;
  for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
    ini->SetKeyValueI(map_group(index), kPadEntryKeys[entry], defaults[entry]);
  if (!controller) ini->SetKeyValue("[map]", map_key(index), "KEYBOARD");
  save_control_inf(*ini);
  // The pad takes its map back from the file just written rather than from the defaults table.
  target->LoadMap();
}

void CInputManager::SaveMap(const int pad) {
  const int index = pad == 0 ? 0 : 1;
  const CPad* const source = GetPad(index);
  const std::unique_ptr<IniFile> ini = load_control_inf();
  for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
    ini->SetKeyValueI(map_group(index), kPadEntryKeys[entry], source->getMap(entry));
  save_control_inf(*ini);
}

int CInputManager::Capture(const int pad, const int entry) {
  // Returns 1 once an entry has been assigned, 0 while there is nothing to assign yet.
  if (entry < 0 || entry >= PAD_ENTRY_COUNT) return 0;
  CPad* const target = GetPad(pad);
  int code = -1;
  if (target->getType() == PAD_TYPE_KEYBOARD) {
    // Until m_iCapturedKey holds a code, each call only raises m_bWaitingForKey and returns 0; the
    // caller keeps calling until a key has been captured.
    if (m_iCapturedKey == -1) {
      m_bWaitingForKey = 1;
      return 0;
    }
    code = m_iCapturedKey;
  } else {
    code = CaptureControllerInput(*target);
    if (code == -1) return 0; // the controller went away: nothing changes
  }
  m_bWaitingForKey = 0;
  m_iCapturedKey = -1;
  target->setMap(entry, code);
  // The new code leaves every other remappable entry of this pad that used it, so one code drives
  // one remappable action; for example, assigning 'X' to PAD_C clears PAD_S if it was 'X'.
  for (const int other : kRemappable)
    if (other != entry && target->getMap(other) == code) target->setMap(other, -1);
  SaveMap(pad);
  return 1;
}

void CInputManager::AssignCapturedKey(const int pad, const int entry) {
  if (entry < 0 || entry >= PAD_ENTRY_COUNT) return;
  CPad* const target = GetPad(pad);
  CPad* const otherPad = GetPad(pad == 0 ? 1 : 0);
  const int key = m_iCapturedKey;
  target->setMap(entry, key);
  const bool keyboard = target->getType() == PAD_TYPE_KEYBOARD;
  for (const int other : kRemappable) {
    if (other == entry) continue;
    // The same code is taken from the other remappable entries of this pad, whatever its type.
    if (target->getMap(other) == key) target->setMap(other, -1);
    // A key code means nothing to a controller: only another keyboard pad loses it.
    if (keyboard && otherPad->getType() == PAD_TYPE_KEYBOARD && otherPad->getMap(other) == key)
      otherPad->setMap(other, -1);
  }
  // Only this pad is saved; a change to the other pad's map stays in memory until that pad is
  // saved.
  SaveMap(pad);
  m_bWaitingForKey = 0;
  m_iCapturedKey = -1;
}

// Waits for the first input on the controller, one front-end frame between
// readings and the window's messages taken before each, so a player is never
// stuck: -1 when the wait ends without an input, because the controller is
// no longer attached, Escape was released (as for a key), or the program was
// asked to quit (the quit is left for the frame loop).
int CInputManager::CaptureControllerInput(CPad& pad) {
  IDirectInputDevice8* const device = pad.getDevice();
  // A keyboard pad has no device and is never waited on.
  if (device == nullptr) return -1;
  const int threshold = pad.getThreshold();
  for (;;) {
    MSG msg = {};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit message is posted again so that the frame loop still receives it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return -1;
      }
      if (msg.message == WM_KEYUP && msg.wParam == VK_ESCAPE) return -1;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    DIJOYSTATE state = {};
    if (FAILED(device->Poll())) device->Acquire();
    if (FAILED(device->GetDeviceState(sizeof state, &state))) {
      // Only a device that is no longer attached ends the wait; a failed read of an attached one
      // goes on waiting.
      if (!controller_attached(pad.getDeviceGuid())) return -1;
      // Attached but not readable now (the window is behind another): wait for it.
      if (!IsAppActive()) WaitMessage();
      UpdateFrameTimer();
      RunFrontEndFrame();
      continue;
    }
    // The tests run in a fixed order, axes, slider, hat, then buttons, so with the stick pushed
    // and a button held the axis code wins. Each code returned is one that controller_digital
    // tests.
    if (state.lX >= threshold) return CODE_X_HIGH;
    if (state.lX <= -threshold) return CODE_X_LOW;
    if (state.lY >= threshold) return CODE_Y_HIGH;
    if (state.lY <= -threshold) return CODE_Y_LOW;
    if (state.rglSlider[0] >= threshold || state.rglSlider[0] <= -threshold) return CODE_SLIDER;
    // The hat values are POV_UP, POV_RIGHT, POV_DOWN and POV_LEFT; diagonals and centre match no
    // case and fall through to the buttons.
    switch (state.rgdwPOV[0]) {
    case 0:
      return CODE_HAT_UP;
    case 9000:
      return CODE_HAT_RIGHT;
    case 18000:
      return CODE_HAT_DOWN;
    case 27000:
      return CODE_HAT_LEFT;
    default:
      break;
    }
    // Searching from 31 down means the highest held button is taken when several are.
    for (int button = 31; button >= 0; --button)
      if ((state.rgbButtons[button] & 0x80) != 0) return button;
    // No input yet: run one front-end frame so that the screen keeps updating, then read again.
    UpdateFrameTimer();
    RunFrontEndFrame();
  }
}

int CInputManager::GetPadDeviceIndex(const int pad) {
  const CPad* const source = GetPad(pad);
  // -1 for a keyboard pad, -2 for a controller that is not in the list built at start-up, else its
  // list index.
  if (source->getType() != PAD_TYPE_CONTROLLER || source->getDevice() == nullptr) return -1;
  for (int n = 0; n < m_iDeviceCount; ++n)
    if (m_deviceGuids[n] == source->getDeviceGuid()) return n;
  return -2;
}

int CInputManager::GetDeviceName(const int device, char* const buffer, const size_t size) {
  if (device < 0 || device >= m_iDeviceCount || m_devices[device] == nullptr) return 1;
  copy_text(buffer, size, m_deviceNames[device]);
  return 0;
}

bool CInputManager::AnyButtonUnassigned() {
  for (const int entry : kRemappable)
    if (m_pad0.getMap(entry) == -1 || m_pad1.getMap(entry) == -1) return true;
  return false;
}

bool CInputManager::AnyPad0ButtonUnassigned() {
  for (const int entry : kRemappable)
    if (m_pad0.getMap(entry) == -1) return true;
  return false;
}

// ---- pad queries ----

int pad_button_down(PadHolder* const holder, const int pad, const int entry) {
  CInputManager* const manager = manager_of(holder);
  if (manager == nullptr || pad == PAD_NONE) return 0;
  // Either pad counts as down when at least one of the two pads is.
  if (pad == PAD_EITHER)
    return manager->GetButton(0, entry) != 0 || manager->GetButton(1, entry) != 0 ? 1 : 0;
  return manager->GetButton(pad_slot(pad), entry) != 0 ? 1 : 0;
}

int pad_button_held(PadHolder* const holder, const int entry, const int pad) {
  // The same test as pad_button_down, taking the entry before the pad.
  return pad_button_down(holder, pad, entry);
}

int pad_button_not_held(PadHolder* const holder, const int pad, const int entry) {
  return pad_button_down(holder, pad, entry) == 0 ? 1 : 0;
}

int pad_button_was_up(PadHolder* const holder, const int pad, const int entry) {
  CInputManager* const manager = manager_of(holder);
  // No manager or no pad reads as up, so pad_button_pressed can still only be true for a real pad.
  if (manager == nullptr || pad == PAD_NONE) return 1;
  if (pad == PAD_EITHER)
    return manager->GetPrevButton(0, entry) == 0 && manager->GetPrevButton(1, entry) == 0 ? 1 : 0;
  return manager->GetPrevButton(pad_slot(pad), entry) == 0 ? 1 : 0;
}

int pad_button_pressed(PadHolder* const holder, const int pad, const int entry) {
  if (pad == PAD_NONE) return 0;
  // A press is down this frame and up the last, so holding a button gives 1 on one frame only.
  return pad_button_down(holder, pad, entry) != 0 && pad_button_was_up(holder, pad, entry) != 0 ? 1 : 0;
}

int pad_analog_value(PadHolder* const holder, const int pad, const int entry) {
  CInputManager* const manager = manager_of(holder);
  // No pad, or either pad, has no single analog value.
  if (manager == nullptr || pad == PAD_EITHER || pad == PAD_NONE) return 0;
  // Scales the -1000..1000 controller range to about -128..128: 500 reads 64, and the keyboard's
  // 10 reads 1.28, which the cast truncates to 1.
  const float scaled = static_cast<float>(manager->GetAnalog(pad_slot(pad), entry)) * 0.128f;
  return static_cast<int>(scaled);
}

int pad_get_analog(PadHolder* const holder, const int pad, const int entry) {
  return pad_analog_value(holder, pad, entry);
}

int pad_analog_x_increased(PadHolder* const holder, const int pad) {
  CInputManager* const manager = manager_of(holder);
  if (manager == nullptr || pad == PAD_EITHER || pad == PAD_NONE) return 0;
  const int slot = pad_slot(pad);
  // The right stick's X is tested first; the left stick's X only decides when the right did not
  // increase.
  if (manager->GetAnalog(slot, PAD_ARX) > manager->GetPrevAnalog(slot, PAD_ARX)) return 1;
  return manager->GetAnalog(slot, PAD_ALX) > manager->GetPrevAnalog(slot, PAD_ALX) ? 1 : 0;
}

int pad_stick_x_increased(PadHolder* const holder, const int pad) {
  return pad_analog_x_increased(holder, pad);
}

int pad_analog_x_decreased(PadHolder* const holder, const int pad) {
  CInputManager* const manager = manager_of(holder);
  if (manager == nullptr || pad == PAD_EITHER || pad == PAD_NONE) return 0;
  const int slot = pad_slot(pad);
  if (manager->GetAnalog(slot, PAD_ARX) < manager->GetPrevAnalog(slot, PAD_ARX)) return 1;
  return manager->GetAnalog(slot, PAD_ALX) < manager->GetPrevAnalog(slot, PAD_ALX) ? 1 : 0;
}

int pad_stick_x_decreased(PadHolder* const holder, const int pad) {
  return pad_analog_x_decreased(holder, pad);
}

int always_true() { return 1; }

int pad_init(PadHolder* const holder) {
  // The root path is read before pad_open's first access to Control.inf.
  read_root_path();
  return pad_open(holder);
}

int pad_open(PadHolder* const holder) {
  if (holder == nullptr) return 0;
  // The manager is made once; opening again only selects both pads' devices from the file again.
  if (holder->m_pManager == nullptr) holder->m_pManager = new CInputManager();
  holder->m_pManager->SetPadDevice(g_hWnd, 0, PAD_CHOICE_FROM_FILE);
  holder->m_pManager->SetPadDevice(g_hWnd, 1, PAD_CHOICE_FROM_FILE);
  return 0;
}

int pad_update(PadHolder* const holder) {
  if (CInputManager* const manager = manager_of(holder)) manager->PollAll();
  return 0;
}

int pad_poll(PadHolder* const holder) { return pad_update(holder); }

int pad_close(PadHolder* const holder) {
  if (holder == nullptr) return 0;
  // After this every query through the holder sees no manager and returns its default.
  delete holder->m_pManager;
  holder->m_pManager = nullptr;
  return 0;
}

// ---- CMouse ----

CMouse::CMouse()
    : m_pDevice(nullptr), m_iX(320), m_iY(240), m_iMaxX(640), m_iMaxY(480), m_buttons{}, m_latched{} {
  IDirectInput8* const input = GetDirectInput(g_Hinst);
  // Without a device the mouse stays at its start position with no buttons held.
  if (input == nullptr || FAILED(input->CreateDevice(GUID_SysMouse, &m_pDevice, nullptr))) {
    m_pDevice = nullptr;
    return;
  }
  m_pDevice->SetDataFormat(&c_dfDIMouse);
}

CMouse::~CMouse() {
  if (m_pDevice == nullptr) return;
  m_pDevice->Unacquire();
  m_pDevice->Release();
}

void CMouse::Attach(const HWND window) {
  if (m_pDevice == nullptr) return;
  m_pDevice->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  // Up to 16 buffered mouse events are kept between updates.
  DIPROPDWORD size = {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
  m_pDevice->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
  m_pDevice->Acquire();
}

void CMouse::SetBounds(const int maxX, const int maxY) {
  m_iMaxX = maxX;
  m_iMaxY = maxY;
}

void CMouse::Update(const bool latchPresses) {
  // Latched presses last for one update only; they are cleared before the new events are read.
  m_latched[0] = m_latched[1] = m_latched[2] = 0;
  if (m_pDevice == nullptr) return;
  for (;;) {
    // Acquired again before every read, so access lost while the window was inactive comes back as
    // soon as it can.
    m_pDevice->Acquire();
    DIDEVICEOBJECTDATA event = {};
    DWORD count = 1;
    // Events are taken one at a time until the buffer is empty or the read fails, which also ends
    // the loop while the device cannot be acquired.
    if (FAILED(m_pDevice->GetDeviceData(sizeof event, &event, &count, 0)) || count == 0) break;
    switch (event.dwOfs) {
    case DIMOFS_X:
      m_iX += static_cast<LONG>(event.dwData);
      // The position is clamped to 0..m_iMaxX; for example, x 630 moved by +25 stops at 640.
      m_iX = m_iX < 0 ? 0 : (m_iX > m_iMaxX ? m_iMaxX : m_iX);
      break;
    case DIMOFS_Y:
      m_iY += static_cast<LONG>(event.dwData);
      m_iY = m_iY < 0 ? 0 : (m_iY > m_iMaxY ? m_iMaxY : m_iY);
      break;
    case DIMOFS_BUTTON0:
    case DIMOFS_BUTTON1: {
      const int button = event.dwOfs == DIMOFS_BUTTON0 ? 0 : 1;
      m_buttons[button] = (event.dwData & 0x80) != 0 ? 1 : 0;
      // A press and release within one update both arrive in this loop; the latch keeps the press
      // visible to GetButton until the next update.
      if (latchPresses && m_buttons[button] != 0) m_latched[button] = 1;
      break;
    }
    default:
      break; // the wheel and the other buttons mean nothing here
    }
  }
}

void CMouse::SetPosition(const int x, const int y) {
  // Not clamped: the position is taken as given and only clamped by the next movement.
  m_iX = x;
  m_iY = y;
}

int CMouse::GetButton(const int index) const {
  // A button reads 1 while held or when pressed during the last update.
  return index >= 0 && index <= 2 ? m_buttons[index] | m_latched[index] : 0;
}
