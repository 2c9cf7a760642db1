/*
 * Implements DirectInput 8 over SDL2 with two kinds of device: a system mouse fed by platform
 * mouse events, and joysticks read from SDL when asked. The shared Device base keeps the data
 * format, cooperation flags and acquisition state, and checks the window's activation on Acquire
 * and on every read. An acquired mouse is listed in g_acquiredMice, and mouse_sink hands each
 * event to every listed mouse, which adds it to its running sums and its event queue.
 * SetDataFormat must come before Acquire. The test helpers attach SDL virtual joysticks, which
 * enumerate and open like real ones.
 */
#include "platform/dinput8.h"

#include "platform/window_internal.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

// The shown code reads only dwDataSize from these formats: SetDataFormat accepts 80 bytes for a
// joystick and 16 for the mouse.
const DIDATAFORMAT c_dfDIJoystick = {sizeof(DIDATAFORMAT), 24, 1, sizeof(DIJOYSTATE), 0, nullptr};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), 24, 2, sizeof(DIMOUSESTATE), 0, nullptr};

// Property names are GUIDs of the stand-in's own.
const GUID DIPROP_BUFFERSIZE = {0x57444950, 0x0001, 0x0000, {0x57, 0x45, 0x4E, 0x44, 0x4D, 0x4F, 0x4F, 0x52}};
const GUID DIPROP_RANGE = {0x57444950, 0x0004, 0x0000, {0x57, 0x45, 0x4E, 0x44, 0x4D, 0x4F, 0x4F, 0x52}};
// CreateDevice checks for this GUID before it searches the joysticks, and the mouse instance uses
// it as both its instance and its product GUID.
const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const IID IID_IDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};

namespace {

// Also sizes m_min and m_max: a DIPH_BYOFFSET offset of 0, 4, ... 28 selects one of these eight.
constexpr int kAxes = 8; // X, Y, Z, Rx, Ry, Rz and two sliders

// Starts SDL's joystick subsystem once, and returns true at once after that. A failure is printed
// and returns false, and since the subsystem stays uninitialised, the next call tries again.
bool ensure_joysticks() {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) return true;
  // Foreground cooperation is decided here, by the window's activation, not by SDL's focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "platform: no game controllers: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

// The instance GUID of joystick index i: its SDL GUID, the last byte raised
// by how many earlier joysticks share that GUID.
GUID joystick_instance_guid(const int index) {
  const SDL_JoystickGUID sdl = SDL_JoystickGetDeviceGUID(index);
  int ordinal = 0;
  // Three controllers of the same model at indices 0, 1 and 2 count 0, 1 and 2 earlier matches.
  // The GUID therefore depends on the SDL index order, and a raised byte wraps modulo 256.
  for (int i = 0; i < index; ++i) {
    const SDL_JoystickGUID other = SDL_JoystickGetDeviceGUID(i);
    if (std::memcmp(other.data, sdl.data, sizeof sdl.data) == 0) ++ordinal;
  }
  GUID guid;
  // The SDL GUID is also 16 bytes, so the memcpy fills every field of the GUID.
  static_assert(sizeof(sdl.data) == sizeof(GUID));
  std::memcpy(&guid, sdl.data, sizeof guid);
  guid.Data4[7] = static_cast<uint8_t>(guid.Data4[7] + ordinal);
  return guid;
}

// guidProduct keeps the unraised SDL GUID, so controllers of one model share it while their
// instance GUIDs differ. Names longer than MAX_PATH - 1 are cut by snprintf.
void fill_joystick_instance(const int index, DIDEVICEINSTANCEA& instance) {
  instance = DIDEVICEINSTANCEA{};
  instance.dwSize = sizeof instance;
  instance.guidInstance = joystick_instance_guid(index);
  const SDL_JoystickGUID sdl = SDL_JoystickGetDeviceGUID(index);
  std::memcpy(&instance.guidProduct, sdl.data, sizeof instance.guidProduct);
  instance.dwDevType = DI8DEVTYPE_JOYSTICK | (0x01 << 8);
  const char* const name = SDL_JoystickNameForIndex(index);
  std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "%s",
                name != nullptr ? name : "Controller");
  std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "%s", instance.tszProductName);
}

void fill_mouse_instance(DIDEVICEINSTANCEA& instance) {
  instance = DIDEVICEINSTANCEA{};
  instance.dwSize = sizeof instance;
  instance.guidInstance = GUID_SysMouse;
  instance.guidProduct = GUID_SysMouse;
  instance.dwDevType = DI8DEVTYPE_MOUSE;
  std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "Mouse");
  std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "Mouse");
}

// What every device shares: format, cooperation and acquisition.
class Device : public ComObject<IDirectInputDevice8A> {
public:
  // Neither flag of a pair is also accepted. in_foreground reads m_coop on every check, so a
  // change applies even to an acquired device.
  HRESULT SetCooperativeLevel(const HWND window, const DWORD flags) override {
    if ((flags & DISCL_EXCLUSIVE) && (flags & DISCL_NONEXCLUSIVE)) return DIERR_INVALIDPARAM;
    if ((flags & DISCL_FOREGROUND) && (flags & DISCL_BACKGROUND)) return DIERR_INVALIDPARAM;
    if ((flags & DISCL_FOREGROUND) && window == nullptr) return DIERR_INVALIDPARAM;
    m_window = window;
    m_coop = flags;
    return DI_OK;
  }

  // The checks run in this order, so a missing format is reported before DI_NOEFFECT, and an
  // inactive window before a detached joystick. on_acquire runs only after m_acquired is set.
  HRESULT Acquire() override {
    if (m_format == nullptr) return DIERR_INVALIDPARAM;
    if (m_acquired) return DI_NOEFFECT;
    if (!in_foreground()) return DIERR_OTHERAPPHASPRIO;
    if (!attached()) return DIERR_INPUTLOST;
    m_acquired = true;
    on_acquire();
    return DI_OK;
  }

  HRESULT Unacquire() override {
    if (!m_acquired) return DI_NOEFFECT;
    m_acquired = false;
    on_unacquire();
    return DI_OK;
  }

protected:
  // A foreground device works only while its window has the activation.
  bool in_foreground() const {
    // DISCL_FOREGROUND always comes with a non-null m_window, because SetCooperativeLevel refuses
    // it without one.
    return (m_coop & DISCL_FOREGROUND) == 0 || platform_active_window() == m_window;
  }

  // DI_OK when the device may be read now; loses the acquisition when it may not.
  HRESULT check_readable() {
    if (!m_acquired) return DIERR_NOTACQUIRED;
    // Losing the activation or the device drops the acquisition here. Reads then return
    // DIERR_NOTACQUIRED until the caller calls Acquire again.
    if (!in_foreground() || !attached()) {
      Unacquire();
      return DIERR_INPUTLOST;
    }
    return DI_OK;
  }

  // Only JoystickDevice overrides this, so a mouse always counts as attached.
  virtual bool attached() const { return true; }
  virtual void on_acquire() {}
  virtual void on_unacquire() {}

  // Null until SetDataFormat; Acquire fails with DIERR_INVALIDPARAM while it is null.
  LPCDIDATAFORMAT m_format = nullptr;
  HWND m_window = nullptr;
  // Without SetCooperativeLevel, in_foreground always passes.
  DWORD m_coop = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
  bool m_acquired = false;
};

class MouseDevice;
// The mice that are acquired now. on_acquire adds a mouse and on_unacquire removes it, and
// mouse_sink delivers only to these.
std::vector<MouseDevice*> g_acquiredMice;
// Shared by every mouse and raised before each use, so the first buffered record gets 1 and later
// records keep the order they were queued in.
DWORD g_sequence = 0;
void mouse_sink(const PlatformMouseEvent& event);

class MouseDevice final : public Device {
public:
  // Every mouse installs the same sink, so the second and later constructors change nothing.
  MouseDevice() { platform_set_mouse_sink(mouse_sink); }
  // Removes the mouse from g_acquiredMice, so that mouse_sink never calls a destroyed device.
  ~MouseDevice() override {
    if (m_acquired) MouseDevice::Unacquire();
  }

  HRESULT GetDeviceInfo(const LPDIDEVICEINSTANCEA instance) override {
    if (instance == nullptr) return DIERR_INVALIDPARAM;
    fill_mouse_instance(*instance);
    return DI_OK;
  }

  HRESULT SetDataFormat(const LPCDIDATAFORMAT format) override {
    if (format == nullptr || format->dwDataSize != sizeof(DIMOUSESTATE)) return DIERR_INVALIDPARAM;
    m_format = format;
    return DI_OK;
  }

  // Shrinking drops the newest records first: with 10 queued and a new size of 4, the oldest 4
  // stay. A size of 0 empties the queue and turns buffering off.
  HRESULT SetProperty(REFGUID property, const LPCDIPROPHEADER header) override {
    if (header == nullptr) return DIERR_INVALIDPARAM;
    if (property != DIPROP_BUFFERSIZE) return DIERR_UNSUPPORTED;
    if (header->dwSize != sizeof(DIPROPDWORD) || header->dwHow != DIPH_DEVICE) return DIERR_INVALIDPARAM;
    m_bufferSize = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
    while (m_buffer.size() > m_bufferSize) m_buffer.pop_back();
    return DI_OK;
  }

  // Mouse data arrives through the sink, so polling has nothing to do.
  HRESULT Poll() override { return m_acquired ? DI_NOEFFECT : DIERR_NOTACQUIRED; }

  HRESULT GetDeviceState(const DWORD size, const LPVOID state) override {
    if (state == nullptr || size != sizeof(DIMOUSESTATE)) return DIERR_INVALIDPARAM;
    // Pumping first lets pending events reach the sums, and it may deliver a loss of activation
    // that the check below then reports.
    platform_pump_events();
    if (const HRESULT hr = check_readable(); FAILED(hr)) return hr;
    DIMOUSESTATE mouse = {m_sumX, m_sumY, m_sumZ, {}};
    std::memcpy(mouse.rgbButtons, m_buttons, sizeof m_buttons);
    // The sums hold the motion since the last read, so each call returns and clears them. The
    // buttons report their current state and are not cleared.
    m_sumX = m_sumY = m_sumZ = 0;
    std::memcpy(state, &mouse, sizeof mouse);
    return DI_OK;
  }

  HRESULT GetDeviceData(const DWORD objectSize, const LPDIDEVICEOBJECTDATA data, const LPDWORD count,
                        const DWORD flags) override {
    if (count == nullptr || objectSize != sizeof(DIDEVICEOBJECTDATA)) return DIERR_INVALIDPARAM;
    platform_pump_events();
    if (const HRESULT hr = check_readable(); FAILED(hr)) {
      *count = 0;
      return hr;
    }
    if (m_bufferSize == 0) {
      *count = 0;
      return DIERR_NOTBUFFERED;
    }
    // With 5 records queued and *count 3, the 3 oldest are copied and removed, and *count becomes
    // 3. A null data pointer without DIGDD_PEEK just discards them.
    const size_t taken = std::min<size_t>(*count, m_buffer.size());
    if (data != nullptr) std::copy_n(m_buffer.begin(), taken, data);
    if ((flags & DIGDD_PEEK) == 0)
      m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<long>(taken));
    *count = static_cast<DWORD>(taken);
    // The overflow is reported once and then cleared, even by a peek. DI_BUFFEROVERFLOW is
    // S_FALSE, so the call still succeeds.
    const bool overflowed = m_overflow;
    m_overflow = false;
    return overflowed ? DI_BUFFEROVERFLOW : DI_OK;
  }

  void receive(const PlatformMouseEvent& event) {
    // A foreground mouse loses its acquisition when an event arrives while its window is inactive.
    if (!in_foreground()) {
      Unacquire();
      return;
    }
    DWORD offset = 0;
    LONG data = event.data;
    switch (event.input) {
    case PLATFORM_MOUSE_X:
      // Without relative mode the delta is the new place minus the last one: with m_pointer.x at
      // 400 and an event at 410, data is 10 and m_pointer.x becomes 410.
      if (!m_relative) data = event.position.x - std::exchange(m_pointer.x, event.position.x);
      // A zero delta is neither summed nor queued.
      if (data == 0) return;
      offset = DIMOFS_X, m_sumX += data;
      break;
    case PLATFORM_MOUSE_Y:
      if (!m_relative) data = event.position.y - std::exchange(m_pointer.y, event.position.y);
      if (data == 0) return;
      offset = DIMOFS_Y, m_sumY += data;
      break;
    case PLATFORM_MOUSE_WHEEL:
      offset = DIMOFS_Z, m_sumZ += event.data;
      break;
    default:
      // Buttons follow PLATFORM_MOUSE_BUTTON0 in order, so the nth button gets offset 12 + n and
      // byte n of m_buttons.
      offset = DIMOFS_BUTTON0 + static_cast<DWORD>(event.input - PLATFORM_MOUSE_BUTTON0);
      m_buttons[offset - DIMOFS_BUTTON0] = static_cast<BYTE>(event.data);
      break;
    }
    // The sums above are updated even when nothing is buffered.
    if (m_bufferSize == 0) return;
    if (m_buffer.size() >= m_bufferSize) {
      m_overflow = true; // the newest event is lost, as DirectInput does
      return;
    }
    m_buffer.push_back(DIDEVICEOBJECTDATA{offset, static_cast<DWORD>(data), event.time, ++g_sequence, 0});
  }

private:
  // Clears the queue, the overflow and the sums so that a new acquisition starts fresh. The button
  // bytes are kept.
  void on_acquire() override {
    g_acquiredMice.push_back(this);
    m_buffer.clear();
    m_overflow = false;
    m_sumX = m_sumY = m_sumZ = 0;
    // An exclusive mouse on a full-screen window belongs to the program: motion
    // without edges.  In a window the desktop keeps its pointer, so that the
    // window can still be moved and closed; motion is then the change of the
    // pointer's place in the window, counted from the window's centre (where a
    // game's own pointer starts), so the drawn pointer stays under the desktop's
    // even when it leaves the window and comes back elsewhere.
    SDL_Window* const window = platform_sdl_window(m_window);
    m_relative = (m_coop & DISCL_EXCLUSIVE) != 0 && window != nullptr &&
                 (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (m_relative) SDL_SetRelativeMouseMode(SDL_TRUE);
    int width = 0, height = 0;
    if (window != nullptr) SDL_GetWindowSize(window, &width, &height);
    // With no SDL window the size stays 0, so the pointer starts at 0,0.
    m_pointer = POINT{width / 2, height / 2};
  }

  void on_unacquire() override {
    g_acquiredMice.erase(std::remove(g_acquiredMice.begin(), g_acquiredMice.end(), this),
                         g_acquiredMice.end());
    // Relative mode is switched off only by the device that switched it on.
    if (m_relative) SDL_SetRelativeMouseMode(SDL_FALSE);
    m_relative = false;
  }

  bool m_relative = false; // SDL's relative mouse mode is on for this device
  POINT m_pointer = {};    // without relative mode: the pointer's last place in the window
  // The most records m_buffer may hold; 0 means unbuffered.
  DWORD m_bufferSize = 0;
  // Oldest record first; receive appends and GetDeviceData takes from the front.
  std::deque<DIDEVICEOBJECTDATA> m_buffer;
  // Set when receive drops a record, and cleared by the next GetDeviceData.
  bool m_overflow = false;
  LONG m_sumX = 0, m_sumY = 0, m_sumZ = 0;
  BYTE m_buttons[4] = {};
};

// Installed by every MouseDevice constructor; each event goes to each mouse acquired when it
// arrives.
void mouse_sink(const PlatformMouseEvent& event) {
  // A copy: a device may unacquire itself while receiving.
  const std::vector<MouseDevice*> mice = g_acquiredMice;
  for (MouseDevice* const mouse : mice) mouse->receive(event);
}

class JoystickDevice final : public Device {
public:
  // The device owns the joystick handle and closes it when destroyed. Every axis starts at
  // 0..65535.
  JoystickDevice(SDL_Joystick* const joystick, const DIDEVICEINSTANCEA& instance)
      : m_joystick(joystick), m_instance(instance) {
    std::fill(std::begin(m_min), std::end(m_min), 0);
    std::fill(std::begin(m_max), std::end(m_max), 65535);
  }
  ~JoystickDevice() override { SDL_JoystickClose(m_joystick); }

  HRESULT GetDeviceInfo(const LPDIDEVICEINSTANCEA instance) override {
    if (instance == nullptr) return DIERR_INVALIDPARAM;
    *instance = m_instance;
    return DI_OK;
  }

  HRESULT SetDataFormat(const LPCDIDATAFORMAT format) override {
    if (format == nullptr || format->dwDataSize != sizeof(DIJOYSTATE)) return DIERR_INVALIDPARAM;
    m_format = format;
    return DI_OK;
  }

  HRESULT SetProperty(REFGUID property, const LPCDIPROPHEADER header) override {
    if (header == nullptr) return DIERR_INVALIDPARAM;
    // A well-formed buffer size is accepted but not stored, because GetDeviceData never buffers
    // joystick data.
    if (property == DIPROP_BUFFERSIZE)
      return header->dwSize == sizeof(DIPROPDWORD) ? DI_OK : DIERR_INVALIDPARAM;
    if (property != DIPROP_RANGE) return DIERR_UNSUPPORTED;
    if (header->dwSize != sizeof(DIPROPRANGE)) return DIERR_INVALIDPARAM;
    const auto* const range = reinterpret_cast<const DIPROPRANGE*>(header);
    if (range->lMin >= range->lMax) return DIERR_INVALIDPARAM;
    if (header->dwHow == DIPH_DEVICE) {
      std::fill(std::begin(m_min), std::end(m_min), range->lMin);
      std::fill(std::begin(m_max), std::end(m_max), range->lMax);
      return DI_OK;
    }
    // DIJOFS_RZ (20) selects axis 5 and DIJOFS_SLIDER(1) (28) axis 7, while 30 or 32 gives
    // DIERR_OBJECTNOTFOUND.
    if (header->dwHow != DIPH_BYOFFSET || header->dwObj % 4 != 0 || header->dwObj / 4 >= kAxes)
      return DIERR_OBJECTNOTFOUND;
    m_min[header->dwObj / 4] = range->lMin;
    m_max[header->dwObj / 4] = range->lMax;
    return DI_OK;
  }

  HRESULT Poll() override {
    if (const HRESULT hr = check_readable(); FAILED(hr)) return hr;
    // GetDeviceState also updates SDL's state, so calling Poll first is not needed.
    SDL_JoystickUpdate();
    return DI_OK;
  }

  HRESULT GetDeviceState(const DWORD size, const LPVOID state) override {
    if (state == nullptr || size != sizeof(DIJOYSTATE) || m_format == nullptr) return DIERR_INVALIDPARAM;
    if (const HRESULT hr = check_readable(); FAILED(hr)) return hr;
    SDL_JoystickUpdate();
    DIJOYSTATE joy = {};
    LONG* const axes[kAxes] = {&joy.lX,  &joy.lY,  &joy.lZ,           &joy.lRx,
                               &joy.lRy, &joy.lRz, &joy.rglSlider[0], &joy.rglSlider[1]};
    // Axes past the eighth are ignored. Axes the stick lacks stay 0, even when 0 lies outside the
    // range set for them.
    const int axisCount = std::min(SDL_JoystickNumAxes(m_joystick), kAxes);
    for (int i = 0; i < axisCount; ++i) *axes[i] = scale_axis(i, SDL_JoystickGetAxis(m_joystick, i));
    const int hatCount = SDL_JoystickNumHats(m_joystick);
    // Hats past the fourth are ignored, and a missing hat reads as centred.
    for (int i = 0; i < 4; ++i)
      joy.rgdwPOV[i] = i < hatCount ? pov_of_hat(SDL_JoystickGetHat(m_joystick, i)) : 0xFFFFFFFF;
    const int buttonCount = std::min(SDL_JoystickNumButtons(m_joystick), 32);
    for (int i = 0; i < buttonCount; ++i) joy.rgbButtons[i] = SDL_JoystickGetButton(m_joystick, i) ? 0x80 : 0;
    std::memcpy(state, &joy, sizeof joy);
    return DI_OK;
  }

  // Joysticks never buffer, so *count is always 0.
  HRESULT GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, const LPDWORD count, DWORD) override {
    if (count != nullptr) *count = 0;
    return DIERR_NOTBUFFERED;
  }

private:
  // An unplugged joystick makes Acquire return DIERR_INPUTLOST, and a read then drops the
  // acquisition.
  bool attached() const override { return SDL_JoystickGetAttached(m_joystick) == SDL_TRUE; }

  // SDL's -32768..32767 onto the axis's range, rounded to the nearest.
  LONG scale_axis(const int axis, const Sint16 value) const {
    // The products reach about 2.8e14, so the sum is done in 64 bits. With the range -1000..1000,
    // a value of 0 gives (32768 * 2000 + 32767) / 65535 = 1000, so -1000 + 1000 = 0. With
    // 0..65535, -32768 maps to 0 and 32767 to 65535.
    const int64_t span = static_cast<int64_t>(m_max[axis]) - m_min[axis];
    const int64_t offset = ((static_cast<int64_t>(value) + 32768) * span + 32767) / 65535;
    return static_cast<LONG>(m_min[axis] + offset);
  }

  // Centred, and any bit pattern not listed, gives 0xFFFFFFFF.
  static DWORD pov_of_hat(const Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return 0xFFFFFFFF;
    }
  }

  SDL_Joystick* m_joystick;
  DIDEVICEINSTANCEA m_instance;
  LONG m_min[kAxes];
  LONG m_max[kAxes];
};

class DirectInput final : public ComObject<IDirectInput8A> {
public:
  // Each call for the mouse makes a new, separate mouse. For a joystick, the instance GUID is
  // worked out again for each index, and the first match is opened. The outer pointer is ignored.
  HRESULT CreateDevice(REFGUID instance, LPDIRECTINPUTDEVICE8A* const device, LPUNKNOWN) override {
    if (device == nullptr) return DIERR_INVALIDPARAM;
    *device = nullptr;
    if (instance == GUID_SysMouse) {
      *device = new MouseDevice();
      return DI_OK;
    }
    if (!ensure_joysticks()) return DIERR_DEVICENOTREG;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
      if (joystick_instance_guid(i) != instance) continue;
      SDL_Joystick* const joystick = SDL_JoystickOpen(i);
      if (joystick == nullptr) return DIERR_DEVICENOTREG;
      DIDEVICEINSTANCEA info;
      fill_joystick_instance(i, info);
      *device = new JoystickDevice(joystick, info);
      return DI_OK;
    }
    return DIERR_DEVICENOTREG;
  }

  // The mouse is reported first, then each joystick in SDL index order, with one instance record
  // reused for each. Flags are ignored, and any other class reports nothing. DIENUM_STOP ends the
  // enumeration with DI_OK.
  HRESULT EnumDevices(const DWORD deviceClass, const LPDIENUMDEVICESCALLBACKA callback, const LPVOID context,
                      DWORD) override {
    if (callback == nullptr) return DIERR_INVALIDPARAM;
    DIDEVICEINSTANCEA instance;
    if (deviceClass == DI8DEVCLASS_ALL || deviceClass == DI8DEVCLASS_POINTER) {
      fill_mouse_instance(instance);
      if (callback(&instance, context) == DIENUM_STOP) return DI_OK;
    }
    if ((deviceClass == DI8DEVCLASS_ALL || deviceClass == DI8DEVCLASS_GAMECTRL) && ensure_joysticks()) {
      const int count = SDL_NumJoysticks();
      for (int i = 0; i < count; ++i) {
        fill_joystick_instance(i, instance);
        if (callback(&instance, context) == DIENUM_STOP) return DI_OK;
      }
    }
    return DI_OK;
  }
};

// A handle is an index into this vector. A detached controller leaves a null entry that is never
// reused, so the other handles stay valid.
std::vector<SDL_Joystick*> g_testControllers;

// Null for a handle out of range or one already detached.
SDL_Joystick* test_controller(const int controller) {
  if (controller < 0 || controller >= static_cast<int>(g_testControllers.size())) return nullptr;
  return g_testControllers[controller];
}

} // namespace

// The version must equal DIRECTINPUT_VERSION exactly. A failed joystick start-up still returns a
// working object.
HRESULT DirectInput8Create(HINSTANCE, const DWORD version, REFIID iid, LPVOID* const out, LPUNKNOWN) {
  if (out == nullptr) return DIERR_INVALIDPARAM;
  *out = nullptr;
  if (version != DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  if (iid != IID_IDirectInput8A) return E_NOINTERFACE;
  ensure_joysticks(); // without them there are simply no controllers
  *out = static_cast<IDirectInput8A*>(new DirectInput());
  return DI_OK;
}

int platform_attach_test_controller(const int axes, const int buttons, const int hats) {
  if (!ensure_joysticks()) return -1;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
  if (index < 0) return -1;
  SDL_Joystick* const joystick = SDL_JoystickOpen(index);
  if (joystick == nullptr) return -1;
  g_testControllers.push_back(joystick);
  return static_cast<int>(g_testControllers.size()) - 1;
}

void platform_set_test_controller_axis(const int controller, const int axis, const int value) {
  if (SDL_Joystick* const joystick = test_controller(controller))
    SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

void platform_set_test_controller_button(const int controller, const int button, const bool down) {
  if (SDL_Joystick* const joystick = test_controller(controller))
    SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void platform_set_test_controller_hat(const int controller, const int hat, const int bits) {
  if (SDL_Joystick* const joystick = test_controller(controller))
    SDL_JoystickSetVirtualHat(joystick, hat, static_cast<Uint8>(bits));
}

// Finds the virtual device's current index by its instance ID, detaches it, then closes this
// handle and clears the slot. A JoystickDevice opened on the same controller has its own handle
// and closes it separately.
void platform_detach_test_controller(const int controller) {
  SDL_Joystick* const joystick = test_controller(controller);
  if (joystick == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  SDL_JoystickClose(joystick);
  g_testControllers[static_cast<size_t>(controller)] = nullptr;
}
