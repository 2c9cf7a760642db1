// Input devices: the two pads (each the keyboard or one game controller,
// mapped onto twenty entries by Control.inf), the queries the game asks of
// them, and the mouse the front end reads.  Main thread only; the pads are
// polled once per frame by whoever runs the frame.
#pragma once

#include "platform/dinput8.h"
#include "platform/win32_types.h"

#include <cstddef>

// The twenty pad entries: 0..15 digital buttons, 16..19 analog axes.
enum PadEntry {
  PAD_U = 0,
  PAD_D = 1,
  PAD_L = 2,
  PAD_R = 3,
  PAD_X = 4,
  PAD_T = 5,
  PAD_C = 6,
  PAD_S = 7,
  PAD_L1 = 8,
  PAD_R1 = 9,
  PAD_L2 = 10,
  PAD_R2 = 11,
  PAD_L3 = 12,
  PAD_R3 = 13,
  PAD_START = 14,
  PAD_SELECT = 15,
  PAD_ALX = 16,
  PAD_ARX = 17,
  PAD_ALY = 18,
  PAD_ARY = 19,
};
inline constexpr int PAD_ENTRY_COUNT = 20;
inline constexpr int PAD_BUTTON_COUNT = 16; // the digital entries
inline constexpr int PAD_ANALOG_COUNT = 4;  // entries 16..19

// Pad numbers in queries.
inline constexpr int PAD_EITHER = 99; // pad 0 or pad 1
inline constexpr int PAD_NONE = -1;   // a computer side: never pressed

// Pad types.
inline constexpr int PAD_TYPE_UNSET = -1;
inline constexpr int PAD_TYPE_KEYBOARD = 0;
inline constexpr int PAD_TYPE_CONTROLLER = 1;

// CInputManager::SetPadDevice choices besides a controller index 0..7.
inline constexpr int PAD_CHOICE_FROM_FILE = 42; // start-up: the binding Control.inf names
inline constexpr int PAD_CHOICE_KEYBOARD = -1;  // any negative choice

inline constexpr int INPUT_MAX_CONTROLLERS = 8;
inline constexpr int INPUT_NAME_MAX = 260; // product names, NUL included

extern const char* const kControlInfName; // "Control.inf", in the working folder
// The Control.inf key of each entry ("PAD_U" ... "PAD_ARY").
extern const char* const kPadEntryKeys[]; // PAD_ENTRY_COUNT entries
extern const int kKeyboardDefaultMap[];   // PAD_ENTRY_COUNT entries
extern const int kControllerDefaultMap[]; // PAD_ENTRY_COUNT entries

// The registry text form of a GUID: "{" 8-4-4-4-12 upper-case hex "}", 38
// characters; buffer has room for 39.  Parsing takes either case and refuses
// anything else.
void guid_to_text(const GUID& guid, char* buffer);
bool guid_from_text(const char* text, GUID& guid);

// The one DirectInput object, made on first use and released at exit.
class CDirectInput {
public:
  ~CDirectInput();
  IDirectInput8* Get(HINSTANCE instance);

private:
  IDirectInput8* m_pInput = nullptr;
};
IDirectInput8* GetDirectInput(HINSTANCE instance);

// One player's pad.
class CPad {
public:
  CPad();
  ~CPad();
  CPad(const CPad&) = delete;
  CPad& operator=(const CPad&) = delete;

  int getType() const { return m_iType; }
  int getMap(int entry) const;        // -1 unmapped, or for entries outside 0..19
  void setMap(int entry, int code);   // entries outside 0..19 are ignored
  int getButton(int entry) const;     // entries 0..15: non-zero while held
  int getPrevButton(int entry) const; // the same in the previous poll
  int getAnalog(int index) const;     // index = entry - 16
  int getPrevAnalog(int index) const;
  int getThreshold() const { return m_iThreshold; }
  // "Keyboard" without a device (returns 1), else the product name (returns 0).
  int getDeviceName(char* buffer, size_t size) const;
  // "KEYBOARD" for a keyboard pad, else the controller's GUID text.
  void getDeviceGuidText(char* buffer, size_t size) const;
  IDirectInputDevice8* getDevice() const { return m_pDevice; }
  const GUID& getDeviceGuid() const { return m_deviceGuid; }

  // Binds the pad: the keyboard, or the controller Control.inf names for this
  // pad index; a controller that is not attached gives the keyboard, with the
  // keyboard defaults written.
  void SelectDevice(HWND window, int type, int index);
  // The twenty codes from [pad0] or [pad1]; a missing key reads -1.
  void LoadMap();
  // Writes the keyboard defaults and "KEYBOARD" for this pad to Control.inf.
  void WriteKeyboardDefaults();
  void Poll();

private:
  void ReleaseDevice();
  void PollKeyboard();
  void PollController();

  BYTE m_prevButtons[PAD_BUTTON_COUNT]; // 0 up, non-zero held
  BYTE m_buttons[PAD_BUTTON_COUNT];
  int m_iType;      // PAD_TYPE_*
  int m_iIndex;     // 0 or 1: which Control.inf groups
  int m_iThreshold; // 500 for a controller, 0 for the keyboard
  int m_map[PAD_ENTRY_COUNT];
  int m_analog[PAD_ANALOG_COUNT]; // -1000..1000 for a controller, 0 or 10 for keys
  int m_prevAnalog[PAD_ANALOG_COUNT];
  IDirectInputDevice8* m_pDevice; // a controller pad's device, or none
  GUID m_deviceGuid;
  char m_szDeviceName[INPUT_NAME_MAX];
};

// The two pads and the attached controllers.
class CInputManager {
public:
  // Both pads unset; every attached controller (up to 8) gets a device.
  CInputManager();
  ~CInputManager();
  CInputManager(const CInputManager&) = delete;
  CInputManager& operator=(const CInputManager&) = delete;

  // Pad 0 reads the first pad, any other number the second.
  int GetButton(int pad, int entry);
  int GetPrevButton(int pad, int entry);
  int GetAnalog(int pad, int entry); // entries 16..19
  int GetPrevAnalog(int pad, int entry);
  CPad* GetPad(int pad);
  int GetPadType(int pad);
  void PollAll();
  // Binds a pad: PAD_CHOICE_FROM_FILE, a controller 0..7 (written to
  // Control.inf), or a negative choice for the keyboard (written too).
  void SetPadDevice(HWND window, int pad, int choice);
  // The defaults of the pad's kind into Control.inf, then loaded.
  void setDefaultMap(int pad);
  // The pad's twenty codes into Control.inf.
  void SaveMap(int pad);
  // Starts or completes the capture of an entry's code: 1 when the entry
  // was set, 0 when a keyboard pad now waits for a key.
  int Capture(int pad, int entry);
  // The captured key into the entry (and out of the other remappable entries).
  void AssignCapturedKey(int pad, int entry);
  // 0..7: the held controller the pad uses; -1 a keyboard pad; -2 none matches.
  int GetPadDeviceIndex(int pad);
  // The product name of held controller `device`: 0, or 1 when there is none.
  int GetDeviceName(int device, char* buffer, size_t size);
  // An entry 0..8 or 14 of either pad (or of pad 0) is unmapped.
  bool AnyButtonUnassigned();
  bool AnyPad0ButtonUnassigned();

  CPad m_pad0;
  CPad m_pad1;
  IDirectInputDevice8* m_devices[INPUT_MAX_CONTROLLERS]; // null where creation failed
  GUID m_deviceGuids[INPUT_MAX_CONTROLLERS];
  char m_deviceNames[INPUT_MAX_CONTROLLERS][INPUT_NAME_MAX];
  int m_iDeviceCount;
  int m_iCapturedKey;    // -1: none; set by the controller-options screen
  BYTE m_bWaitingForKey; // a keyboard capture waits for the next key released

private:
  int CaptureControllerInput(CPad& pad);
};

// The first word of the engine record: the input manager, made by pad_open.
struct PadHolder {
  CInputManager* m_pManager;
};

// Pad queries.  pad: 0, 1 (any number but 0 reads pad 1), PAD_EITHER, PAD_NONE.
int pad_button_down(PadHolder* holder, int pad, int entry);
int pad_button_held(PadHolder* holder, int entry, int pad); // note the order
int pad_button_not_held(PadHolder* holder, int pad, int entry);
int pad_button_was_up(PadHolder* holder, int pad, int entry);
int pad_button_pressed(PadHolder* holder, int pad, int entry);
// The analog value x 0.128, truncated: -128..128 for a controller axis.
int pad_analog_value(PadHolder* holder, int pad, int entry);
int pad_get_analog(PadHolder* holder, int pad, int entry);
// Whether entry 17 (else 16) moved up (down) since the previous poll.
int pad_analog_x_increased(PadHolder* holder, int pad);
int pad_stick_x_increased(PadHolder* holder, int pad);
int pad_analog_x_decreased(PadHolder* holder, int pad);
int pad_stick_x_decreased(PadHolder* holder, int pad);
int always_true();
// The data root from user.ini, then pad_open.
int pad_init(PadHolder* holder);
// Creates the manager when the holder has none and binds both pads from Control.inf.
int pad_open(PadHolder* holder);
int pad_update(PadHolder* holder);
int pad_poll(PadHolder* holder);
// Deletes the manager and empties the holder.
int pad_close(PadHolder* holder);

// The front end's pointer stays where the 32 x 32 cursor is still on the
// 640 x 480 page (five pixels of it at the right and bottom edges).
inline constexpr int POINTER_MAX_X = 635;
inline constexpr int POINTER_MAX_Y = 475;

// The system mouse for the front end's pointer: buffered, 16 events.
class CMouse {
public:
  CMouse();
  ~CMouse();
  CMouse(const CMouse&) = delete;
  CMouse& operator=(const CMouse&) = delete;

  // Exclusive and foreground on the window, 16 events buffered, acquired.
  void Attach(HWND window);
  void SetBounds(int maxX, int maxY);
  // Applies every buffered event: moves within 0..maximum, buttons 0 and 1.
  // With latchPresses, a button pressed and released within this update
  // reads as down until the next one, so a quick click is not lost.
  void Update(bool latchPresses = true);
  int GetX() const { return m_iX; }
  int GetY() const { return m_iY; }
  void SetPosition(int x, int y);
  int GetButton(int index) const; // down, or latched by the last Update; 0 outside 0..2

private:
  IDirectInputDevice8* m_pDevice; // null when no mouse device could be made
  int m_iX;                       // pixels, 0..m_iMaxX; starts 320
  int m_iY;                       // starts 240
  int m_iMaxX;                    // 640 until SetBounds
  int m_iMaxY;                    // 480
  int m_buttons[3];               // 1 down; only 0 and 1 are ever set
  int m_latched[3];               // 1 pressed during the last Update
};

extern CMouse* g_pMouse; // made by InitGame, deleted by OnShutdown; null means no pointer
