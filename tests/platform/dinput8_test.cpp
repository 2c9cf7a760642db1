/*
 * Checks the DirectInput 8 layer against input pushed through the platform's test hooks: mouse
 * motion and buttons, window focus changes, and attachable test controllers. For each test the
 * fixture sets up headless drivers, freshly reset input state, a visible 64 x 48 popup window and
 * a DirectInput object. Each test then creates a device, sets its data format, cooperative level
 * and properties, acquires it, and reads back what the hooks pushed. TearDown detaches every
 * controller still listed in m_controllers and resets input again, so no state carries into the
 * next test.
 */
#include "platform/dinput8.h"
#include "platform/win32_window.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Passes every message to the default handler; the window class needs a procedure only to be
// registered.
LRESULT CALLBACK plain_proc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// An active window and a DirectInput object, as the game has them.
class DirectInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = plain_proc;
    windowClass.lpszClassName = "DirectInputTest";
    // The class is registered per test and unregistered in TearDown, so the same name registers
    // again in the next test.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "DirectInputTest", "test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    ASSERT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8,
                                 reinterpret_cast<void**>(&m_input), nullptr),
              DI_OK);
  }

  void TearDown() override {
    // Only ids still listed are detached; a test that unplugs a controller itself first drops it
    // from the list, so it is not detached twice.
    for (const int controller : m_controllers) platform_detach_test_controller(controller);
    if (m_input != nullptr) m_input->Release();
    DestroyWindow(m_window);
    UnregisterClassA("DirectInputTest", nullptr);
    platform_reset_input();
  }

  // Takes every message so that activation changes are seen.
  void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // Lists attached game controllers in enumeration order: the callback copies each instance into
  // the vector passed as context and returns DIENUM_CONTINUE so that every device is visited.
  std::vector<DIDEVICEINSTANCEA> controllers() {
    std::vector<DIDEVICEINSTANCEA> found;
    m_input->EnumDevices(
        DI8DEVCLASS_GAMECTRL,
        [](const LPCDIDEVICEINSTANCEA instance, const LPVOID context) -> BOOL {
          static_cast<std::vector<DIDEVICEINSTANCEA>*>(context)->push_back(*instance);
          return DIENUM_CONTINUE;
        },
        &found, DIEDFL_ATTACHEDONLY);
    return found;
  }

  HWND m_window = nullptr;
  IDirectInput8* m_input = nullptr;
  std::vector<int> m_controllers;
};

TEST_F(DirectInputTest, TheBufferedMouseGivesItsEventsInOrderAndReportsOverflow) {
  IDirectInputDevice8* mouse = nullptr;
  ASSERT_EQ(m_input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
  // Acquiring is refused until a data format is set.
  EXPECT_EQ(mouse->Acquire(), DIERR_INVALIDPARAM) << "no data format yet";
  ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(m_window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  // Object 0 with DIPH_DEVICE sets the property for the whole device; 16 is the number of events
  // the buffer read by GetDeviceData can hold.
  DIPROPDWORD size = {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
  ASSERT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  ASSERT_EQ(mouse->Acquire(), DI_OK);

  // The 64 x 48 window's pointer starts at its centre, (32, 24).
  platform_push_mouse_motion(m_window, 37, 21, 5, -3);
  platform_push_mouse_button(m_window, 0, true, 37, 21);
  platform_push_mouse_button(m_window, 1, false, 37, 21);
  DIDEVICEOBJECTDATA data[16];
  DWORD count = 16;
  ASSERT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_OK);
  // Four events: the move from (32, 24) to (37, 21) is (5, -3), giving one X and one Y event, then
  // the two button changes.
  ASSERT_EQ(count, 4u);
  const DWORD offsets[] = {DIMOFS_X, DIMOFS_Y, DIMOFS_BUTTON0, DIMOFS_BUTTON1};
  // Pressed reads 0x80 and released reads 0; the Y change of -3 arrives as its two's-complement
  // DWORD.
  const DWORD values[] = {5, static_cast<DWORD>(-3), 0x80, 0};
  for (DWORD i = 0; i < count; ++i) {
    EXPECT_EQ(data[i].dwOfs, offsets[i]) << i;
    EXPECT_EQ(data[i].dwData, values[i]) << i;
    if (i > 0) {
      EXPECT_GT(data[i].dwSequence, data[i - 1].dwSequence);
    }
  }

  // Twenty events into a buffer of sixteen: sixteen come, and the loss is reported once.
  for (int i = 0; i < 20; ++i) platform_push_mouse_motion(m_window, 38 + i, 21, 1, 0);
  // Each push moves x by 1 and y by 0, so each yields a single X event.
  count = 16;
  EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_BUFFEROVERFLOW);
  EXPECT_EQ(count, 16u);
  count = 16;
  // The four events that did not fit are dropped rather than kept, and the overflow is not
  // reported a second time.
  EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_OK);
  EXPECT_EQ(count, 0u);
  mouse->Release();
}

TEST_F(DirectInputTest, InAWindowMotionFollowsThePointerEvenAfterItLeavesAndComesBack) {
  IDirectInputDevice8* mouse = nullptr;
  ASSERT_EQ(m_input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
  ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
  ASSERT_EQ(mouse->SetCooperativeLevel(m_window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  DIPROPDWORD size = {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
  ASSERT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph), DI_OK);
  ASSERT_EQ(mouse->Acquire(), DI_OK);

  struct Move {
    int x, y, dx, dy;      // what the desktop reports
    LONG wantedX, wantedY; // the motion the device gives
  };
  // The device takes motion from the pointer's positions in the window, not from the desktop's dx
  // and dy: (32, 24) to (40, 30) is (8, 6), and (40, 30) to (10, 40) is (-30, 10).
  const Move moves[] = {
      {40, 30, 3, 2, 8, 6},    // from the centre (32, 24), whatever the desktop's change says
      {40, 30, 0, 0, 0, 0},    // no move, no events
      {10, 40, 0, 0, -30, 10}, // back in the window elsewhere: the desktop says 0, the pointer jumped
  };
  for (const Move& move : moves) {
    platform_push_mouse_motion(m_window, move.x, move.y, move.dx, move.dy);
    DIDEVICEOBJECTDATA data[4];
    DWORD count = 4;
    ASSERT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DI_OK);
    LONG x = 0, y = 0;
    // A move may arrive as an X event, a Y event or both, so the changes are summed per axis.
    for (DWORD i = 0; i < count; ++i) {
      ASSERT_NE(data[i].dwData, 0u) << "a zero change is no event";
      (data[i].dwOfs == DIMOFS_X ? x : y) += static_cast<LONG>(data[i].dwData);
    }
    EXPECT_EQ(x, move.wantedX) << move.x << "," << move.y;
    EXPECT_EQ(y, move.wantedY) << move.x << "," << move.y;
  }
  mouse->Release();
}

TEST_F(DirectInputTest, AForegroundDeviceIsLostWithTheActivationAndComesBackWithIt) {
  IDirectInputDevice8* mouse = nullptr;
  ASSERT_EQ(m_input->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
  // Return values go unchecked here; the first test checks the same setup calls.
  mouse->SetDataFormat(&c_dfDIMouse);
  mouse->SetCooperativeLevel(m_window, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
  DIPROPDWORD size = {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
  mouse->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
  ASSERT_EQ(mouse->Acquire(), DI_OK);

  platform_push_window_event(m_window, PLATFORM_WINDOW_FOCUS_LOST);
  pump();
  DIDEVICEOBJECTDATA data[4];
  DWORD count = 4;
  // After the loss, the first read reports DIERR_INPUTLOST and Acquire is refused while the window
  // is inactive. The device then counts as unacquired, so the next read gives DIERR_NOTACQUIRED.
  EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DIERR_INPUTLOST);
  EXPECT_EQ(mouse->Acquire(), DIERR_OTHERAPPHASPRIO);
  count = 4;
  EXPECT_EQ(mouse->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data, &count, 0), DIERR_NOTACQUIRED);

  platform_push_window_event(m_window, PLATFORM_WINDOW_FOCUS_GAINED);
  pump();
  EXPECT_EQ(mouse->Acquire(), DI_OK);
  mouse->Release();
}

TEST_F(DirectInputTest, ControllersEnumerateAndReadInTheRangesSet) {
  // Two of the same model: two instance GUIDs.
  const int first = platform_attach_test_controller(6, 12, 1);
  // Same arguments as the first call; each call returns a nonnegative id, and a negative one fails
  // the test.
  const int second = platform_attach_test_controller(6, 12, 1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  m_controllers = {first, second};
  const std::vector<DIDEVICEINSTANCEA> found = controllers();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].guidInstance, found[1].guidInstance);
  EXPECT_EQ(found[0].guidProduct, found[1].guidProduct);
  EXPECT_STRNE(found[1].tszProductName, "");

  IDirectInputDevice8* pad = nullptr;
  // The state set on second below is read through found[1], which relies on enumeration listing
  // controllers in the order they were attached.
  ASSERT_EQ(m_input->CreateDevice(found[1].guidInstance, &pad, nullptr), DI_OK);
  ASSERT_EQ(pad->SetDataFormat(&c_dfDIJoystick), DI_OK);
  ASSERT_EQ(pad->SetCooperativeLevel(m_window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
  ASSERT_EQ(pad->Acquire(), DI_OK);

  DIJOYSTATE state;
  ASSERT_EQ(pad->GetDeviceState(sizeof state, &state), DI_OK);
  EXPECT_EQ(state.lX, 32768) << "centred in the default range 0..65535";
  EXPECT_EQ(state.rgdwPOV[0], 0xFFFFFFFFu) << "hat centred";
  EXPECT_EQ(state.rgdwPOV[1], 0xFFFFFFFFu) << "no second hat";

  // Object 0 with DIPH_DEVICE gives every axis the range -1000..1000.
  DIPROPRANGE range = {{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, -1000, 1000};
  ASSERT_EQ(pad->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
  struct AxisCase {
    int axis;
    int value;
    LONG expected;
  };
  // Raw axis values run from -32768 to 32767 and scale into the set range: 32767 gives 1000,
  // -32768 gives -1000, 16384 gives 500 and -16384 gives -500.
  const AxisCase axes[] = {
      {0, 32767, 1000}, {1, -32768, -1000}, {2, 16384, 500}, {3, 0, 0}, {4, -16384, -500}};
  for (const AxisCase& c : axes) platform_set_test_controller_axis(second, c.axis, c.value);
  platform_set_test_controller_hat(second, 0, 2); // right
  platform_set_test_controller_button(second, 5, true);
  platform_set_test_controller_button(first, 6, true); // the other controller: not this one
  ASSERT_EQ(pad->Poll(), DI_OK);
  ASSERT_EQ(pad->GetDeviceState(sizeof state, &state), DI_OK);
  const LONG read[] = {state.lX, state.lY, state.lZ, state.lRx, state.lRy};
  for (const AxisCase& c : axes) EXPECT_EQ(read[c.axis], c.expected) << "axis " << c.axis;
  // Hat position 2 reads as 9000, in hundredths of a degree clockwise from up.
  EXPECT_EQ(state.rgdwPOV[0], 9000u);
  EXPECT_EQ(state.rgbButtons[5], 0x80);
  // Button 6 was pressed on the first controller only, and button 4 was never pressed.
  EXPECT_EQ(state.rgbButtons[6], 0);
  EXPECT_EQ(state.rgbButtons[4], 0);

  // Unplugged: the read fails and the device cannot be acquired again.
  platform_detach_test_controller(second);
  m_controllers = {first};
  EXPECT_EQ(pad->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
  EXPECT_EQ(pad->Acquire(), DIERR_INPUTLOST);
  pad->Release();
  // The unplugged controller no longer enumerates.
  EXPECT_EQ(controllers().size(), 1u);
}

TEST_F(DirectInputTest, UnknownDevicesAndVersionsAreRefused) {
  IDirectInputDevice8* device = nullptr;
  const GUID nothing = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(m_input->CreateDevice(nothing, &device, nullptr), DIERR_DEVICENOTREG);
  // The out pointer stays null when creation fails.
  EXPECT_EQ(device, nullptr);
  void* other = nullptr;
  // Version 0x0700 is refused as too old, and the out pointer is left null.
  EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8, &other, nullptr),
            DIERR_OLDDIRECTINPUTVERSION);
  EXPECT_EQ(other, nullptr);
}

} // namespace
