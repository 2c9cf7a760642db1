/*
 * Exercises the pad layer, CInputManager, the mouse and GUID text on headless platform drivers,
 * with test controllers attached and detached through platform hooks. Each fixture test runs in
 * its own scratch working folder, where pad_open reads Control.inf, falls back to keyboard
 * defaults and writes the file back; captures and default resets save it again. Keys travel as
 * window messages that key() pumps before pad_poll samples them, so a poll must follow the key
 * events it is meant to see. Queries such as pad_button_down, pad_button_pressed and
 * pad_analog_value read the state of the last poll.
 */
#include "app/global.h"
#include "app/ini_file.h"
#include "app/input.h"
#include "platform/dinput8.h"
#include "platform/win32_window.h"

#include "tests/support/headless.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::read_host_file;
using test_support::write_host_file;

// Default handling only; the window just has to exist and receive the pushed key and mouse
// messages.
LRESULT CALLBACK plain_proc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Each test runs in a fresh working folder (Control.inf lives there) with an
// active window, as the game's pads do.
class InputTest : public ::testing::Test {
protected:
  // Drivers and input state are reset before anything opens, and the scratch folder is made before
  // the working folder moves into it, so Control.inf is written there.
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    m_folder = std::make_unique<test_support::ScratchFolder>("input", true);
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = plain_proc;
    windowClass.lpszClassName = "InputTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "InputTest", "test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
  }

  void TearDown() override {
    // Teardown runs in reverse: pads close before their controllers go, the window is destroyed
    // before its class is unregistered, and the old working folder is restored before the scratch
    // folder is removed.
    pad_close(&m_holder);
    for (const int controller : m_controllers) platform_detach_test_controller(controller);
    DestroyWindow(m_window);
    UnregisterClassA("InputTest", nullptr);
    Global::SetHwnd(nullptr);
    m_cwd.reset();
    m_folder.reset();
    platform_reset_input();
  }

  // Keys reach the key state as the thread takes their messages.
  void key(const int vk, const bool down) {
    // The pushed key reaches the key state only once its message is dispatched, so the queue is
    // drained before returning.
    platform_push_key(m_window, vk, down);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  std::string control_inf() { return read_host_file("Control.inf"); }

  int ini_int(const char* group, const char* name) {
    // A fresh IniFile each time, so the value is what Control.inf holds on disk now.
    IniFile ini;
    ini.LoadFile("Control.inf");
    return ini.GetKeyValueI(group, name);
  }

  std::string ini_text(const char* group, const char* name) {
    IniFile ini;
    ini.LoadFile("Control.inf");
    char value[INI_VALUE_MAX + 1];
    return ini.GetKeyValueS(group, name, value);
  }

  // A controller attached now, and the GUID text Control.inf names it by.
  std::string attach_controller() {
    // Attaches a test controller, then enumerates the attached game controllers and keeps the last
    // one's GUID in the 38-character braced form plus its terminator.
    const int controller = platform_attach_test_controller(4, 12, 1);
    EXPECT_GE(controller, 0);
    m_controllers.push_back(controller);
    std::vector<GUID> guids;
    GetDirectInput(nullptr)->EnumDevices(
        DI8DEVCLASS_GAMECTRL,
        [](const LPCDIDEVICEINSTANCEA instance, const LPVOID context) -> BOOL {
          static_cast<std::vector<GUID>*>(context)->push_back(instance->guidInstance);
          return DIENUM_CONTINUE;
        },
        &guids, DIEDFL_ATTACHEDONLY);
    EXPECT_FALSE(guids.empty());
    char text[39] = "";
    if (!guids.empty()) guid_to_text(guids.back(), text);
    return text;
  }

  // Control.inf binding pad 0 to the given text with the controller defaults, pad 1 to the keyboard.
  void write_control_inf(const std::string& pad0) {
    // Pad 1 gets no section of its own, so its keys come from the keyboard defaults.
    std::string text = "[map]\npad0 = " + pad0 + "\npad1 = KEYBOARD\n\n[pad0]\n";
    for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
      text += std::string(kPadEntryKeys[entry]) + " = " + std::to_string(kControllerDefaultMap[entry]) + "\n";
    ASSERT_TRUE(write_host_file("Control.inf", text + "\n"));
  }

  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
  HWND m_window = nullptr;
  PadHolder m_holder = {nullptr};
  std::vector<int> m_controllers;
};

TEST_F(InputTest, WithoutControlInfBothPadsAreKeyboardsWithTheDefaultKeysAndTheFileIsWritten) {
  ASSERT_EQ(pad_open(&m_holder), 0);
  CInputManager* const manager = m_holder.m_pManager;
  ASSERT_NE(manager, nullptr);
  for (const int pad : {0, 1}) {
    EXPECT_EQ(manager->GetPadType(pad), PAD_TYPE_KEYBOARD) << pad;
    for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry)
      EXPECT_EQ(manager->GetPad(pad)->getMap(entry), kKeyboardDefaultMap[entry]) << pad << " " << entry;
    // A keyboard pad has no device, so its device index is -1.
    EXPECT_EQ(manager->GetPadDeviceIndex(pad), -1);
  }
  ASSERT_FALSE(control_inf().empty());
  EXPECT_EQ(ini_text("[map]", "pad0"), "KEYBOARD");
  EXPECT_EQ(ini_text("[map]", "pad1"), "KEYBOARD");
  // The defaults by hand: W Z A D, the arrows, keypad 0, W A S Z X P T, keypad 4 6 2 8.
  const int expected[] = {87, 90, 65, 68, 40, 38, 37, 39, 96, 87, 65, 83, 90, 88, 80, 84, 100, 102, 98, 104};
  for (int entry = 0; entry < PAD_ENTRY_COUNT; ++entry) {
    EXPECT_EQ(ini_int("[pad0]", kPadEntryKeys[entry]), expected[entry]) << kPadEntryKeys[entry];
    EXPECT_EQ(ini_int("[pad1]", kPadEntryKeys[entry]), expected[entry]) << kPadEntryKeys[entry];
  }
  char name[64];
  // A keyboard pad's name call gives 1 and the name Keyboard; a controller's gives 0.
  EXPECT_EQ(manager->GetPad(0)->getDeviceName(name, sizeof name), 1);
  EXPECT_STREQ(name, "Keyboard");
}

TEST_F(InputTest, AControllerThatIsNotThereGivesTheKeyboardAndItsDefaultsAreWritten) {
  const char* const bindings[] = {
      "{01234567-89AB-CDEF-0123-456789ABCDEF}", // a controller not attached
      "keyboard",                               // not KEYBOARD: looked for as a controller
      "{01234567-89AB-CDEF-0123-456789ABCDEG}", // not a GUID
  };
  for (const char* const binding : bindings) {
    write_control_inf(binding);
    // Each round reopens after its own write, so the fallback is seen for every binding; pad_close
    // at the end lets the next pad_open start fresh.
    ASSERT_EQ(pad_open(&m_holder), 0);
    CPad* const pad = m_holder.m_pManager->GetPad(0);
    EXPECT_EQ(pad->getType(), PAD_TYPE_KEYBOARD) << binding;
    EXPECT_EQ(pad->getThreshold(), 0) << binding;
    EXPECT_EQ(pad->getMap(PAD_U), 87) << binding;
    EXPECT_EQ(ini_text("[map]", "pad0"), "KEYBOARD") << binding;
    EXPECT_EQ(ini_int("[pad0]", "PAD_U"), 87) << binding << ": the controller codes are overwritten";
    pad_close(&m_holder);
  }
}

TEST_F(InputTest, AnAttachedControllerIsBoundAndItsAxesHatAndButtonsRead) {
  const std::string guid = attach_controller();
  write_control_inf(guid);
  ASSERT_EQ(pad_open(&m_holder), 0);
  CInputManager* const manager = m_holder.m_pManager;
  CPad* const pad = manager->GetPad(0);
  ASSERT_EQ(pad->getType(), PAD_TYPE_CONTROLLER);
  // Controller pads get a threshold of 500 where keyboard pads get 0.
  EXPECT_EQ(pad->getThreshold(), 500);
  EXPECT_EQ(manager->GetPadDeviceIndex(0), 0);
  char text[64];
  pad->getDeviceGuidText(text, sizeof text);
  EXPECT_EQ(std::string(text), guid);
  EXPECT_EQ(pad->getDeviceName(text, sizeof text), 0);
  EXPECT_EQ(manager->GetDeviceName(0, text, sizeof text), 0);
  EXPECT_EQ(manager->GetDeviceName(1, text, sizeof text), 1);
  EXPECT_EQ(manager->GetPadType(1), PAD_TYPE_KEYBOARD);

  // PAD_U is 53 (Y below -500), PAD_X button 0, PAD_START button 4; the analog
  // entries get 42 (X where at or above 0) and 43 (X where at or below 0).
  pad->setMap(PAD_ALX, 42);
  pad->setMap(PAD_ARX, 43);
  pad->setMap(PAD_S, 123); // hat up
  const int controller = m_controllers.back();
  struct Case {
    const char* what;
    int x, y, hat;
    int button;
    bool up, accept, start, hatUp;
    int alx, arx;
  };
  // The axes read on a scale of about plus or minus 1000, so half travel is 500 and full travel
  // 1000; 1000 x 0.128 gives the 128 of full right, and full left gives -128 on the entry for the
  // negative side.
  const Case cases[] = {
      {"centred", 0, 0, 0, -1, false, false, false, false, 0, 0},
      {"stick up half way", 0, -16384, 0, -1, false, false, false, false, 0, 0}, // -500 is not below -500
      {"stick up", 16384, -32768, 0, 0, true, true, false, false, 64, 0},        // x 500 x 0.128 = 64
      {"full right", 32767, 0, 1, 4, false, false, true, true, 128, 0},
      {"full left", -32768, 0, 0, -1, false, false, false, false, 0, -128},
  };
  for (const Case& c : cases) {
    platform_set_test_controller_axis(controller, 0, c.x);
    platform_set_test_controller_axis(controller, 1, c.y);
    platform_set_test_controller_hat(controller, 0, c.hat);
    // All twelve buttons are set each case, so only the case's button is held.
    for (int b = 0; b < 12; ++b) platform_set_test_controller_button(controller, b, b == c.button);
    pad_poll(&m_holder);
    EXPECT_EQ(pad_button_down(&m_holder, 0, PAD_U), c.up ? 1 : 0) << c.what;
    EXPECT_EQ(pad_button_down(&m_holder, 0, PAD_X), c.accept ? 1 : 0) << c.what;
    EXPECT_EQ(pad_button_down(&m_holder, 0, PAD_START), c.start ? 1 : 0) << c.what;
    EXPECT_EQ(pad_button_down(&m_holder, 0, PAD_S), c.hatUp ? 1 : 0) << c.what;
    EXPECT_EQ(pad_analog_value(&m_holder, 0, PAD_ALX), c.alx) << c.what;
    EXPECT_EQ(pad_analog_value(&m_holder, 0, PAD_ARX), c.arx) << c.what;
  }

  // Unplugged: the reads fail and nothing reads as held (the hat is not "up").
  platform_set_test_controller_hat(controller, 0, 0);
  // Button 0 is left pressed as the controller is detached, so the checks show a failed read
  // clears the held state instead of keeping the last one.
  platform_set_test_controller_button(controller, 0, true);
  platform_detach_test_controller(controller);
  m_controllers.clear();
  pad_poll(&m_holder);
  EXPECT_EQ(pad_button_down(&m_holder, 0, PAD_S), 0);
  EXPECT_EQ(pad_button_down(&m_holder, 0, PAD_U), 0);
}

TEST_F(InputTest, PressedHeldAndDownFollowTheKeysFrameByFrame) {
  ASSERT_EQ(pad_open(&m_holder), 0);
  m_holder.m_pManager->GetPad(1)->setMap(PAD_X, 'K'); // pad 0 keeps the down arrow
  // Pad 99 reads both pads together: down if either is, and up last frame only if both were; pad
  // -1 never reads down.
  struct Check {
    int pad, entry;
    int down, pressed, wasUp;
  };
  struct Frame {
    const char* what;
    std::vector<std::pair<int, bool>> keys; // key events before the poll
    std::vector<Check> checks;
  };
  const Frame frames[] = {
      {"nothing", {}, {{0, PAD_U, 0, 0, 1}, {99, PAD_U, 0, 0, 1}, {-1, PAD_U, 0, 0, 1}}},
      {"W goes down",
       {{'W', true}},
       {{0, PAD_U, 1, 1, 1},
        {1, PAD_U, 1, 1, 1},
        {99, PAD_U, 1, 1, 1},
        {-1, PAD_U, 0, 0, 1},
        {0, PAD_R1, 1, 1, 1}, // W is also PAD_R1
        {1, PAD_R1, 1, 1, 1},
        {0, PAD_D, 0, 0, 1}}},
      {"W held", {}, {{0, PAD_U, 1, 0, 0}, {99, PAD_U, 1, 0, 0}, {-1, PAD_U, 0, 0, 1}}},
      {"W up, K down",
       {{'W', false}, {'K', true}},
       {{0, PAD_U, 0, 0, 0},
        {1, PAD_X, 1, 1, 1},
        {7, PAD_X, 1, 1, 1}, // any number but 0 is pad 1
        {0, PAD_X, 0, 0, 1},
        {99, PAD_X, 1, 1, 1}}},
      {"K held, down arrow down",
       {{VK_DOWN, true}},
       {{0, PAD_X, 1, 1, 1},
        {1, PAD_X, 1, 0, 0},
        {99, PAD_X, 1, 0, 0}}}, // held on pad 1 last frame: not up on both
      {"all up", {{VK_DOWN, false}, {'K', false}}, {{99, PAD_X, 0, 0, 0}, {0, PAD_X, 0, 0, 0}}},
      {"still up", {}, {{99, PAD_X, 0, 0, 1}}},
  };
  for (const Frame& frame : frames) {
    for (const auto& [vk, down] : frame.keys) key(vk, down);
    pad_poll(&m_holder);
    for (const Check& c : frame.checks) {
      EXPECT_EQ(pad_button_down(&m_holder, c.pad, c.entry), c.down) << frame.what << " pad " << c.pad;
      // pad_button_held takes the entry before the pad, unlike the other queries.
      EXPECT_EQ(pad_button_held(&m_holder, c.entry, c.pad), c.down) << frame.what << " pad " << c.pad;
      EXPECT_EQ(pad_button_not_held(&m_holder, c.pad, c.entry), 1 - c.down) << frame.what << " pad " << c.pad;
      // Pressed means down now and up at the previous poll; was-up means up at the previous poll.
      EXPECT_EQ(pad_button_pressed(&m_holder, c.pad, c.entry), c.pressed) << frame.what << " pad " << c.pad;
      EXPECT_EQ(pad_button_was_up(&m_holder, c.pad, c.entry), c.wasUp) << frame.what << " pad " << c.pad;
    }
  }
}

TEST_F(InputTest, AKeyboardAnalogEntryReadsTenWhileHeld) {
  ASSERT_EQ(pad_open(&m_holder), 0);
  key(VK_NUMPAD4, true); // PAD_ALX
  pad_poll(&m_holder);
  EXPECT_EQ(m_holder.m_pManager->GetAnalog(0, PAD_ALX), 10);
  EXPECT_EQ(pad_analog_value(&m_holder, 0, PAD_ALX), 1); // 10 x 0.128 = 1.28
  // Numpad 4 is PAD_ALX on both keyboard pads by default, so pad 1 reads it too.
  EXPECT_EQ(pad_get_analog(&m_holder, 1, PAD_ALX), 1);
  EXPECT_EQ(pad_analog_value(&m_holder, 99, PAD_ALX), 0);
  EXPECT_EQ(pad_analog_value(&m_holder, -1, PAD_ALX), 0) << "the computer reads no analog input";
  // Increased and decreased compare with the previous poll: 0 to 10 is an increase, the repeat
  // poll no change, and the release a decrease.
  EXPECT_EQ(pad_analog_x_increased(&m_holder, 0), 1);
  EXPECT_EQ(pad_analog_x_decreased(&m_holder, 0), 0);
  EXPECT_EQ(pad_analog_x_increased(&m_holder, 99), 0);
  pad_poll(&m_holder);
  EXPECT_EQ(pad_stick_x_increased(&m_holder, 0), 0) << "no change since the last poll";
  key(VK_NUMPAD4, false);
  pad_poll(&m_holder);
  EXPECT_EQ(pad_stick_x_decreased(&m_holder, 0), 1);
  EXPECT_EQ(pad_analog_value(&m_holder, 0, PAD_ALX), 0);
}

TEST_F(InputTest, AKeyboardCaptureWaitsForAKeyAndTheKeyLeavesTheOtherEntries) {
  ASSERT_EQ(pad_open(&m_holder), 0);
  CInputManager* const manager = m_holder.m_pManager;
  // A keyboard capture with no key waiting returns 0 and sets the waiting flag.
  EXPECT_EQ(manager->Capture(0, PAD_X), 0);
  EXPECT_EQ(manager->m_bWaitingForKey, 1);

  // The controller-options screen stores the key released and assigns it: W, held by PAD_U.
  manager->m_iCapturedKey = 'W';
  // Assigning clears the key from every other remappable entry of both keyboard pads, then saves
  // only pad 0, so pad 1's PAD_U stays W in the file.
  manager->AssignCapturedKey(0, PAD_X);
  EXPECT_EQ(manager->m_bWaitingForKey, 0);
  EXPECT_EQ(manager->m_iCapturedKey, -1);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_X), 'W');
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_U), -1);
  EXPECT_EQ(manager->GetPad(1)->getMap(PAD_U), -1) << "both keyboard pads lose the key";
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_R1), 'W') << "entry 9 is not remappable";
  EXPECT_EQ(manager->GetPad(1)->getMap(PAD_X), VK_DOWN) << "the same entry of the other pad stays";
  EXPECT_TRUE(manager->AnyPad0ButtonUnassigned());
  EXPECT_EQ(ini_int("[pad0]", "PAD_X"), 'W');
  EXPECT_EQ(ini_int("[pad0]", "PAD_U"), -1);
  EXPECT_EQ(ini_int("[pad1]", "PAD_U"), 'W') << "only the changed pad is saved";

  // A key already waiting is taken at once.
  manager->m_iCapturedKey = 'Q';
  // With a key already captured, Capture assigns it at once and returns 1.
  EXPECT_EQ(manager->Capture(0, PAD_U), 1);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_U), 'Q');
  EXPECT_FALSE(manager->AnyPad0ButtonUnassigned());
  EXPECT_TRUE(manager->AnyButtonUnassigned()) << "pad 1's PAD_U is still clear";

  // Restoring pad 1's defaults gives PAD_U back its key and saves pad 1.
  manager->setDefaultMap(1);
  EXPECT_FALSE(manager->AnyButtonUnassigned());
  EXPECT_EQ(ini_int("[pad1]", "PAD_U"), 87);
}

TEST_F(InputTest, AControllerCaptureTakesTheInputSeenAndClearsTheDuplicate) {
  write_control_inf(attach_controller());
  ASSERT_EQ(pad_open(&m_holder), 0);
  CInputManager* const manager = m_holder.m_pManager;
  ASSERT_EQ(manager->GetPadType(0), PAD_TYPE_CONTROLLER);
  const int controller = m_controllers.back();
  // START on button 5, so capturing button 5 for PAD_X must clear START.
  manager->GetPad(0)->setMap(PAD_START, 5);

  platform_set_test_controller_button(controller, 5, true);
  EXPECT_EQ(manager->Capture(0, PAD_X), 1);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_X), 5);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_START), -1);
  EXPECT_TRUE(manager->AnyButtonUnassigned());
  EXPECT_EQ(ini_int("[pad0]", "PAD_START"), -1);

  // Axes come before buttons; the hat before buttons too.
  platform_set_test_controller_axis(controller, 0, -32768);
  EXPECT_EQ(manager->Capture(0, PAD_T), 1);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_T), 42);
  platform_set_test_controller_axis(controller, 0, 0);
  // The axis is centred again with button 5 still held, so the hat is what gets captured.
  platform_set_test_controller_hat(controller, 0, 8); // left
  EXPECT_EQ(manager->Capture(0, PAD_C), 1);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_C), 125);

  // A controller pad's defaults replace its map but keep the GUID binding in Control.inf.
  manager->setDefaultMap(0);
  EXPECT_EQ(manager->GetPad(0)->getMap(PAD_START), 4);
  EXPECT_EQ(ini_text("[map]", "pad0").size(), 38u) << "the controller's binding stays";
}

TEST_F(InputTest, TheMouseMovesWithinItsBoundsAndKeepsTwoButtons) {
  CMouse mouse;
  mouse.Attach(m_window);
  // A new mouse starts at 320, 240 before any bounds are set.
  EXPECT_EQ(mouse.GetX(), 320);
  EXPECT_EQ(mouse.GetY(), 240);
  mouse.SetBounds(635, 475);
  struct Move {
    int dx, dy;
    int x, y;
  };
  // Positions move by the relative dx and dy and clamp to 0 and the bounds: 320+10 is 330,
  // 330+1000 clamps to 635, 220+900 clamps to 475, and 0+5 is 5.
  const Move moves[] = {{10, -20, 330, 220}, {1000, 0, 635, 220}, {-2000, 900, 0, 475}, {5, -5, 5, 470}};
  POINT pointer = {32, 24}; // the desktop pointer, from the 64 x 48 window's centre
  for (const Move& m : moves) {
    pointer.x += m.dx, pointer.y += m.dy;
    // The absolute pointer goes along with the motion, but the expected positions follow dx and dy
    // alone.
    platform_push_mouse_motion(m_window, pointer.x, pointer.y, m.dx, m.dy);
    mouse.Update();
    EXPECT_EQ(mouse.GetX(), m.x);
    EXPECT_EQ(mouse.GetY(), m.y);
  }
  platform_push_mouse_button(m_window, 0, true, 0, 0);
  platform_push_mouse_button(m_window, 1, true, 0, 0);
  platform_push_mouse_button(m_window, 2, true, 0, 0);
  mouse.Update();
  EXPECT_EQ(mouse.GetButton(0), 1);
  EXPECT_EQ(mouse.GetButton(1), 1);
  EXPECT_EQ(mouse.GetButton(2), 0) << "only buttons 0 and 1 are kept";
  EXPECT_EQ(mouse.GetButton(3), 0);
  platform_push_mouse_button(m_window, 0, false, 0, 0);
  mouse.Update();
  EXPECT_EQ(mouse.GetButton(0), 0);
  mouse.SetPosition(100, 50);
  EXPECT_EQ(mouse.GetX(), 100);
  EXPECT_EQ(mouse.GetY(), 50);
}

TEST(GuidText, IsTheRegistryFormInUpperCaseAndParsesBack) {
  const GUID mouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
  char text[39];
  // Written as the braced registry form in upper-case hex, 38 characters plus the terminator.
  guid_to_text(mouse, text);
  EXPECT_STREQ(text, "{6F1D2B60-D5A0-11CF-BFC7-444553540000}");
  GUID parsed = {};
  ASSERT_TRUE(guid_from_text(text, parsed));
  EXPECT_EQ(parsed, mouse);
  // Lower-case hex parses to the same GUID.
  ASSERT_TRUE(guid_from_text("{6f1d2b60-d5a0-11cf-bfc7-444553540000}", parsed));
  EXPECT_EQ(parsed, mouse);
  // Rejected: empty, a word, no braces, one hex digit short, one too many, a wrong separator, and
  // a non-hex digit.
  const char* const bad[] = {"",
                             "KEYBOARD",
                             "6F1D2B60-D5A0-11CF-BFC7-444553540000",
                             "{6F1D2B60-D5A0-11CF-BFC7-44455354000}",
                             "{6F1D2B60-D5A0-11CF-BFC7-4445535400000}",
                             "{6F1D2B60+D5A0-11CF-BFC7-444553540000}",
                             "{6F1D2B60-D5A0-11CF-BFC7-44455354000X}"};
  for (const char* const text : bad) EXPECT_FALSE(guid_from_text(text, parsed)) << text;
}

} // namespace
