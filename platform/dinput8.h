// DirectInput 8 over SDL2: the system mouse (buffered, from the window
// layer's raw mouse events) and the attached game controllers (SDL
// joysticks, read into DIJOYSTATE).  A controller's instance GUID is its SDL
// joystick GUID; a second controller of the same model gets that GUID with
// its last byte raised by its ordinal among them, so each stays apart.
#pragma once

#include "platform/com.h"
#include "platform/win32_types.h"

#define DIRECTINPUT_VERSION 0x0800

// Results.
#define DI_OK S_OK
#define DI_NOEFFECT S_FALSE
#define DI_BUFFEROVERFLOW S_FALSE
#define DIERR_INVALIDPARAM E_INVALIDARG
#define DIERR_UNSUPPORTED E_NOTIMPL
#define DIERR_NOTACQUIRED ((HRESULT)0x8007000CL)
#define DIERR_NOTINITIALIZED ((HRESULT)0x80070015L)
#define DIERR_INPUTLOST ((HRESULT)0x8007001EL)
#define DIERR_OTHERAPPHASPRIO ((HRESULT)0x80070005L)
#define DIERR_DEVICENOTREG ((HRESULT)0x80040154L)
#define DIERR_OLDDIRECTINPUTVERSION ((HRESULT)0x8007047EL)
#define DIERR_NOTBUFFERED ((HRESULT)0x80040207L)
#define DIERR_OBJECTNOTFOUND ((HRESULT)0x80070002L)

// Device classes and enumeration flags.
#define DI8DEVCLASS_ALL 0
#define DI8DEVCLASS_DEVICE 1
#define DI8DEVCLASS_POINTER 2
#define DI8DEVCLASS_KEYBOARD 3
#define DI8DEVCLASS_GAMECTRL 4
#define DIEDFL_ALLDEVICES 0x00000000
#define DIEDFL_ATTACHEDONLY 0x00000001
#define DIENUM_STOP 0
#define DIENUM_CONTINUE 1
#define DI8DEVTYPE_MOUSE 0x12
#define DI8DEVTYPE_JOYSTICK 0x14

// Cooperative levels.
#define DISCL_EXCLUSIVE 0x00000001
#define DISCL_NONEXCLUSIVE 0x00000002
#define DISCL_FOREGROUND 0x00000004
#define DISCL_BACKGROUND 0x00000008

// Property headers: how the object is named.
#define DIPH_DEVICE 0
#define DIPH_BYOFFSET 1

// GetDeviceData flags.
#define DIGDD_PEEK 0x00000001

struct DIDEVICEINSTANCEA {
  DWORD dwSize;
  GUID guidInstance;
  GUID guidProduct;
  DWORD dwDevType;
  CHAR tszInstanceName[MAX_PATH];
  CHAR tszProductName[MAX_PATH];
  GUID guidFFDriver;
  WORD wUsagePage;
  WORD wUsage;
};
using DIDEVICEINSTANCE = DIDEVICEINSTANCEA;
using LPDIDEVICEINSTANCEA = DIDEVICEINSTANCEA*;
using LPCDIDEVICEINSTANCEA = const DIDEVICEINSTANCEA*;
using LPCDIDEVICEINSTANCE = LPCDIDEVICEINSTANCEA;
using LPDIENUMDEVICESCALLBACKA = BOOL (*)(LPCDIDEVICEINSTANCEA instance, LPVOID context);
using LPDIENUMDEVICESCALLBACK = LPDIENUMDEVICESCALLBACKA;

// The standard joystick state: axes in the ranges set by DIPROP_RANGE
// (0..65535 until then), points of view in hundredths of a degree clockwise
// from up (0xFFFFFFFF centred), buttons with 0x80 when down.
struct DIJOYSTATE {
  LONG lX;
  LONG lY;
  LONG lZ;
  LONG lRx;
  LONG lRy;
  LONG lRz;
  LONG rglSlider[2];
  DWORD rgdwPOV[4];
  BYTE rgbButtons[32];
};
static_assert(sizeof(DIJOYSTATE) == 80, "DIJOYSTATE is the 80-byte standard layout");

struct DIMOUSESTATE {
  LONG lX; // relative motion since the last read
  LONG lY;
  LONG lZ; // wheel
  BYTE rgbButtons[4];
};
static_assert(sizeof(DIMOUSESTATE) == 16, "DIMOUSESTATE is 16 bytes");

// Offsets name the objects, as in the state records.
#define DIJOFS_X 0
#define DIJOFS_Y 4
#define DIJOFS_Z 8
#define DIJOFS_RX 12
#define DIJOFS_RY 16
#define DIJOFS_RZ 20
#define DIJOFS_SLIDER(n) (24 + (n)*4)
#define DIMOFS_X 0
#define DIMOFS_Y 4
#define DIMOFS_Z 8
#define DIMOFS_BUTTON0 12
#define DIMOFS_BUTTON1 13
#define DIMOFS_BUTTON2 14
#define DIMOFS_BUTTON3 15

struct DIDEVICEOBJECTDATA {
  DWORD dwOfs;       // which object: DIMOFS_*
  DWORD dwData;      // a motion's delta, or 0x80 / 0 for a button
  DWORD dwTimeStamp; // milliseconds
  DWORD dwSequence;  // order across devices
  UINT_PTR uAppData;
};
using LPDIDEVICEOBJECTDATA = DIDEVICEOBJECTDATA*;

// Data formats: the stand-in knows the two standard ones by their size.
struct DIDATAFORMAT {
  DWORD dwSize;
  DWORD dwObjSize;
  DWORD dwFlags;
  DWORD dwDataSize; // bytes of the device state
  DWORD dwNumObjs;
  const void* rgodf;
};
using LPCDIDATAFORMAT = const DIDATAFORMAT*;
extern const DIDATAFORMAT c_dfDIJoystick;
extern const DIDATAFORMAT c_dfDIMouse;

struct DIPROPHEADER {
  DWORD dwSize;
  DWORD dwHeaderSize;
  DWORD dwObj; // an offset with DIPH_BYOFFSET
  DWORD dwHow;
};
using LPCDIPROPHEADER = const DIPROPHEADER*;
struct DIPROPDWORD {
  DIPROPHEADER diph;
  DWORD dwData;
};
struct DIPROPRANGE {
  DIPROPHEADER diph;
  LONG lMin;
  LONG lMax;
};

// Properties are named by GUID.
extern const GUID DIPROP_BUFFERSIZE; // DIPROPDWORD: events the buffer holds (0 none)
extern const GUID DIPROP_RANGE;      // DIPROPRANGE: an axis's range, or every axis's

extern const GUID GUID_SysMouse;
extern const IID IID_IDirectInput8A;
#define IID_IDirectInput8 IID_IDirectInput8A

struct IDirectInputDevice8A : IUnknown {
  virtual HRESULT GetDeviceInfo(LPDIDEVICEINSTANCEA instance) = 0;
  virtual HRESULT SetDataFormat(LPCDIDATAFORMAT format) = 0;
  virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
  virtual HRESULT SetProperty(REFGUID property, LPCDIPROPHEADER header) = 0;
  // A foreground device can be acquired only while its window is active,
  // and is lost when the window stops being active.
  virtual HRESULT Acquire() = 0;
  virtual HRESULT Unacquire() = 0;
  virtual HRESULT Poll() = 0;
  virtual HRESULT GetDeviceState(DWORD size, LPVOID state) = 0;
  // Takes up to *count buffered events (or looks, with DIGDD_PEEK); *count
  // becomes the number given.  DI_BUFFEROVERFLOW: events were lost.
  virtual HRESULT GetDeviceData(DWORD objectSize, LPDIDEVICEOBJECTDATA data, LPDWORD count, DWORD flags) = 0;
};
using IDirectInputDevice8 = IDirectInputDevice8A;
using LPDIRECTINPUTDEVICE8A = IDirectInputDevice8A*;
using LPDIRECTINPUTDEVICE8 = IDirectInputDevice8A*;

struct IDirectInput8A : IUnknown {
  virtual HRESULT CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* device, LPUNKNOWN outer) = 0;
  virtual HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACKA callback, LPVOID context,
                              DWORD flags) = 0;
};
using IDirectInput8 = IDirectInput8A;
using LPDIRECTINPUT8A = IDirectInput8A*;
using LPDIRECTINPUT8 = IDirectInput8A*;

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* out, LPUNKNOWN outer);

// Controllers for tests: SDL virtual joysticks that enumerate and read like
// real ones.  Attach returns a handle (or -1); axes take -32768..32767,
// hats SDL's bits (1 up, 2 right, 4 down, 8 left).
int platform_attach_test_controller(int axes, int buttons, int hats);
void platform_set_test_controller_axis(int controller, int axis, int value);
void platform_set_test_controller_button(int controller, int button, bool down);
void platform_set_test_controller_hat(int controller, int hat, int bits);
void platform_detach_test_controller(int controller);
