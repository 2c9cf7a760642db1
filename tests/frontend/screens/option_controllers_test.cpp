// The controller page as a player uses it: reached by clicks from the main
// menu, a binding pressed waits for a key released, the key is bound (taken
// from any other button that had it) and written to Control.inf, a refused
// key keeps the old binding; controllers are chosen from the device lists,
// two pads never share one, and a controller that is gone gives the pad the
// keyboard again.
#include "page_clicks.h"

#include "app/global.h"
#include "app/ini_file.h"
#include "app/input.h"
#include "frontend/screens/controllers.h"
#include "frontend/screens/page_common.h"
#include "platform/dinput8.h"
#include "platform/win32.h"
#include "platform/win32_time.h"
#include "platform/window_internal.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using page_clicks::click;
using page_clicks::follow;

// Each row checks a code's name and whether it may be bound. Digits such as 48 are named yet
// refused, and so are ESC, CAPS LOCK and punctuation other than COMMA and PERIOD. Codes with no
// name (145, 0, 1000) read "KEY n" and are refused. The unbound marker -1 reads "UNASSIGNED". The
// code is streamed into each failure so the failing row can be found.
TEST(ControllerNames, KeysAndWhetherTheyMayBeBound) {
  struct Case {
    int code;
    const char* name;
    bool bindable;
  };
  const Case cases[] = {
      {65, "A", true},          {90, "Z", true},       {48, "0", false},          {27, "ESC", false},
      {20, "CAPS LOCK", false}, {13, "ENTER", true},   {32, "SPACE", true},       {112, "F1", true},
      {123, "F12", true},       {96, "NUMPAD0", true}, {105, "NUMPAD9", true},    {107, "ADD", true},
      {38, "UP", true},         {37, "LEFT", true},    {188, "COMMA", true},      {190, "PERIOD", true},
      {192, "TILDE", false},    {191, "?", false},     {219, "[", false},         {-1, "UNASSIGNED", false},
      {145, "KEY 145", false},  {0, "KEY 0", false},   {1000, "KEY 1000", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyCodeName(c.code), c.name) << c.code;
    EXPECT_EQ(IsBindableKey(c.code), c.bindable) << c.code;
  }
}

// The product name picks the table of button names. The match ignores case ("wingman rumblepad"
// still gives "L TRIGGER"), and "my sidewinder" still matches. A product with further words or
// another model falls to the plain names, where code 0 is "button 1" and code 11 is "button 12".
// Code 12 gives "Button 12", with a capital, under both a named table and an unknown pad. Codes 42
// and 54 give direction names whatever the product.
TEST(ControllerNames, ButtonsByTheDevicesProductName) {
  struct Case {
    const char* product;
    int code;
    const char* name;
  };
  const Case cases[] = {
      {"WingMan RumblePad", 0, "A"},
      {"wingman rumblepad", 6, "L TRIGGER"},
      {"Logitech WingMan RumblePad USB", 0, "button 1"}, // further words: not that table
      {"Gravis GamePad Pro USB", 8, "SELECT"},
      {"Gravis GamePad Pro USB", 12, "Button 12"},
      {"Gravis Xterminator GamePad Pro", 0, "button 1"},
      {"Microsoft SideWinder Game Pad", 8, "START"},
      {"my sidewinder", 6, "L"},
      {"Any Pad", 11, "button 12"},
      {"Any Pad", 12, "Button 12"},
      {"Any Pad", 42, "LEFT"},
      {"Gravis GamePad Pro", 54, "DOWN"},
      {"Any Pad", -1, "UNASSIGNED"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoystickButtonName(c.code, c.product), c.name) << c.product << " " << c.code;
}

// Hands every message to DefWindowProcA; the test's own window exists only to be the window in
// front.
LRESULT CALLBACK plain_proc(const HWND window, const UINT message, const WPARAM wParam, const LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Each test has a working folder of its own for Control.inf, pads opened
// from it and a window in front, which controllers are read through.
class ControllerPage : public ::testing::Test {
protected:
  // The manager is made fresh before anything else. The working folder is entered so that the pads
  // open their Control.inf in the scratch folder. The previous g_hWnd is kept so that TearDown can
  // put it back.
  void SetUp() override {
    fe_test::fresh_manager();
    m_folder = std::make_unique<test_support::ScratchFolder>("controller_page", true);
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    // The window in front: the test device's, or one of the test's own when none is.
    if (platform_active_window() == nullptr) {
      // Zero-filled, so every field but the procedure and class name is null or zero.
      WNDCLASSA windowClass = {};
      windowClass.lpfnWndProc = plain_proc;
      windowClass.lpszClassName = "ControllerPage";
      RegisterClassA(&windowClass);
      m_window = CreateWindowExA(0, "ControllerPage", "pads", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    // With neither the test device's window nor the test's own, the test stops here rather than
    // run pads with no window.
    ASSERT_NE(platform_active_window(), nullptr);
    m_previousWindow = g_hWnd;
    Global::SetHwnd(platform_active_window());
  }
  // The pads are closed, and only then are the controllers this test attached detached. The dialog
  // mode is reset so a capture left open does not reach the next test. m_cwd goes before m_folder,
  // so the old working folder is back before the scratch folder is removed.
  void TearDown() override {
    pad_close(fe_pad_holder());
    for (const int controller : m_controllers) platform_detach_test_controller(controller);
    MenuMgr()->SetDialogMode(FE_DIALOG_NONE);
    Global::SetHwnd(m_previousWindow);
    if (m_window != nullptr) {
      DestroyWindow(m_window);
      UnregisterClassA("ControllerPage", nullptr);
    }
    m_cwd.reset();
    m_folder.reset();
  }

  // The pads are closed first so this may be called with them already open; pad_open returns 0 on
  // success.
  void open_pads() {
    pad_close(fe_pad_holder());
    ASSERT_EQ(pad_open(fe_pad_holder()), 0);
  }
  // The id is kept, even if negative, so TearDown detaches every controller this test attached.
  int attach() {
    const int controller = platform_attach_test_controller(2, 12, 1);
    EXPECT_GE(controller, 0);
    m_controllers.push_back(controller);
    return controller;
  }
  // Clicks from the main menu through the options hub, so the page is built as a player reaches
  // it.
  void to_page() {
    follow({"GoToOptions", "GoToControllerOptions"});
    ASSERT_STREQ(fe_test::active_name(), "CONTROLLEROPTIONS");
  }

  // The cast holds only while the controller page is the active screen, that is after to_page.
  static CMSControllerOptions* page() {
    return static_cast<CMSControllerOptions*>(MenuMgr()->GetActiveScreen());
  }
  static std::string shown(const int item) { return page()->GetButton(item)->GetButtonText(); }
  // The item of a pad's row that shows a map entry.
  static int item_of(const int pad, const int entry) {
    // Item numbers run from the column's first item in row order, so the row that shows the entry
    // gives the offset; -1 if no row shows it.
    for (int row = 0; row < CMSControllerOptions::ROWS; ++row)
      if (CMSControllerOptions::RowEntry(row) == entry)
        return (pad == 0 ? CMSControllerOptions::PAD0_FIRST : CMSControllerOptions::PAD1_FIRST) + row;
    return -1;
  }
  // Control.inf is loaded again on each call, so the value is what the page last wrote to the
  // file.
  static int ini_int(const char* group, const char* key) {
    IniFile ini;
    ini.LoadFile("Control.inf");
    return ini.GetKeyValueI(group, key);
  }
  static std::string ini_text(const char* group, const char* key) {
    IniFile ini;
    ini.LoadFile("Control.inf");
    // One more than the longest value, for the terminator.
    char value[INI_VALUE_MAX + 1] = "";
    return ini.GetKeyValueS(group, key, value);
  }
  // Presses a binding and releases a key.
  static void rebind(const int item, const int key) {
    // The click opens the capture dialog and sets the waiting flag. The released key is then
    // delivered, and a frame lets the page take up the result. A key given before the click would
    // find nothing waiting.
    click(page()->GetButton(item));
    EXPECT_EQ(MenuMgr()->GetDialogKind(), FE_DIALOG_KIND_CAPTURE);
    EXPECT_EQ(fe_input_manager()->m_bWaitingForKey, 1);
    MenuMgr()->OnKeyUp(key);
    fe_test::frame(0, 0, 0);
  }

  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
  std::vector<int> m_controllers;
  HWND m_window = nullptr;
  HWND m_previousWindow = nullptr;
};

TEST_F(ControllerPage, AKeyIsBoundFromThePageAndWrittenToControlInf) {
  open_pads();
  to_page();
  // On the keyboard defaults, PAD_X holds DOWN and PAD_L holds 'A', so binding 'A' to PAD_X must
  // take it from PAD_L.
  const int pad_x = item_of(0, PAD_X), pad_l = item_of(0, PAD_L);
  EXPECT_EQ(shown(pad_x), "DOWN");
  EXPECT_EQ(shown(pad_l), "A");
  rebind(pad_x, 'A');
  EXPECT_EQ(MenuMgr()->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_EQ(fe_input_manager()->m_bWaitingForKey, 0);
  EXPECT_EQ(shown(pad_x), "A");
  EXPECT_EQ(shown(pad_l), "UNASSIGNED") << "the key left the button that had it";
  // 'A' is 65 in the file, and the button that lost it is written as -1.
  EXPECT_EQ(ini_int("[pad0]", "PAD_X"), 'A');
  EXPECT_EQ(ini_int("[pad0]", "PAD_L"), -1);

  // The page is not left while a button has no key.
  follow({"GoBackOne"});
  EXPECT_STREQ(fe_test::active_name(), "CONTROLLEROPTIONS");
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "One or more unassigned keys exist.");
  // Binding 'Q' to PAD_L leaves no button unassigned, so the next GoBackOne reaches OPTIONS.
  rebind(pad_l, 'Q');
  EXPECT_EQ(ini_int("[pad0]", "PAD_L"), 'Q');
  follow({"GoBackOne"});
  EXPECT_STREQ(fe_test::active_name(), "OPTIONS");
}

TEST_F(ControllerPage, ARefusedKeyEndsTheWaitAndKeepsTheBinding) {
  open_pads();
  to_page();
  const int pad_s = item_of(0, PAD_S);
  // 27, 20 and 192 are ESC, CAPS LOCK and TILDE, all refused in the first test. Each must leave
  // PAD_S at 39 (shown as "RIGHT") and nothing pending.
  for (const int key : {27, 20, 192}) {
    SCOPED_TRACE(key);
    rebind(pad_s, key);
    EXPECT_EQ(shown(pad_s), "RIGHT");
    EXPECT_EQ(ini_int("[pad0]", "PAD_S"), 39);
    EXPECT_EQ(MenuMgr()->GetDialogMode(), FE_DIALOG_NONE);
    EXPECT_EQ(fe_input_manager()->m_bWaitingForKey, 0);
    EXPECT_EQ(page()->PendingEntry(), -1);
  }
  // A key released while nothing waits binds nothing.
  MenuMgr()->OnKeyUp('B');
  EXPECT_EQ(ini_int("[pad0]", "PAD_S"), 39);
}

TEST_F(ControllerPage, WithBothPadsOnTheKeyboardTheSecondColumnIsBlankAndClosed) {
  open_pads();
  to_page();
  for (int row = 0; row < CMSControllerOptions::ROWS; ++row) {
    const int item = CMSControllerOptions::PAD1_FIRST + row;
    // The column is blanked with a single space, not emptied.
    EXPECT_EQ(shown(item), " ") << row;
    EXPECT_EQ(page()->GetButton(item)->GetState(), ITEM_STATE_DISABLED) << row;
  }
  EXPECT_EQ(shown(CMSControllerOptions::DEVICE_1), "Keyboard");
  EXPECT_EQ(page()->FindButton(CMSControllerOptions::DEFAULT_2)->GetState(), ITEM_STATE_DISABLED);
  // Pressing where pad 1's button is starts no wait.
  click(page()->GetButton(item_of(1, PAD_X)));
  EXPECT_EQ(fe_input_manager()->m_bWaitingForKey, 0);
  EXPECT_EQ(MenuMgr()->GetDialogMode(), FE_DIALOG_NONE);
}

TEST_F(ControllerPage, ControllersAreChosenFromTheListsAndNeverShared) {
  // The controller is attached before the pads open so the device list has it. Clicking the first
  // list moves it from the keyboard to the next option, the controller.
  attach();
  open_pads();
  to_page();
  CMenuItem* const list1 = page()->FindButton(CMSControllerOptions::DEVICE_1);
  CMenuItem* const list2 = page()->FindButton(CMSControllerOptions::DEVICE_2);
  ASSERT_EQ(list1->GetOptionCount(), 2) << "the keyboard and the controller";
  click(list1);
  CInputManager* const manager = fe_input_manager();
  ASSERT_EQ(manager->GetPadType(0), PAD_TYPE_CONTROLLER);
  EXPECT_EQ(ini_text("[map]", "pad0").size(), 38u) << "the controller's identity";
  // A controller's default map binds PAD_X to code 0, which is shown as "button 1".
  EXPECT_EQ(ini_int("[pad0]", "PAD_X"), 0) << "the controller's default map";
  EXPECT_EQ(shown(item_of(0, PAD_X)), "button 1");
  EXPECT_EQ(shown(item_of(0, PAD_U)), "UP");
  // Pad 1 now has its column, on the keyboard.
  EXPECT_EQ(shown(CMSControllerOptions::DEVICE_2), "Keyboard");
  EXPECT_EQ(shown(item_of(1, PAD_X)), "DOWN");
  EXPECT_NE(list2->GetState(), ITEM_STATE_DISABLED);

  // The controller pad 0 has is taken by pad 1: pad 1 moves on, past the last, to the keyboard.
  click(list2);
  EXPECT_EQ(manager->GetPadType(0), PAD_TYPE_CONTROLLER);
  EXPECT_EQ(manager->GetPadType(1), PAD_TYPE_KEYBOARD);
  // Option 0 of the list is the keyboard.
  EXPECT_EQ(list2->GetCyclableTextItem(), 0);
  EXPECT_EQ(ini_text("[map]", "pad1"), "KEYBOARD");

  // Back to the keyboard for pad 0: both pads on the keyboard is allowed.
  click(list1);
  EXPECT_EQ(manager->GetPadType(0), PAD_TYPE_KEYBOARD);
  EXPECT_EQ(manager->GetPadType(1), PAD_TYPE_KEYBOARD);
  EXPECT_EQ(ini_text("[map]", "pad0"), "KEYBOARD");
}

TEST_F(ControllerPage, AControllerInputIsBoundAndTakenFromTheButtonThatHadIt) {
  const int controller = attach();
  open_pads();
  to_page();
  click(page()->FindButton(CMSControllerOptions::DEVICE_1));
  ASSERT_EQ(fe_input_manager()->GetPadType(0), PAD_TYPE_CONTROLLER);
  // Codes are zero-based and names one-based: code 4 is "button 5".
  EXPECT_EQ(shown(item_of(0, PAD_START)), "button 5");
  // The button is held before the click because a controller capture waits inside the click
  // itself. It is released only after, so the wait has seen it down.
  platform_set_test_controller_button(controller, 4, true);
  click(page()->GetButton(item_of(0, PAD_X)));
  platform_set_test_controller_button(controller, 4, false);
  EXPECT_EQ(MenuMgr()->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_EQ(shown(item_of(0, PAD_X)), "button 5");
  EXPECT_EQ(shown(item_of(0, PAD_START)), "UNASSIGNED");
  EXPECT_EQ(ini_int("[pad0]", "PAD_X"), 4);
  EXPECT_EQ(ini_int("[pad0]", "PAD_START"), -1);
  // The default button gives the controller's map back.
  click(page()->FindButton(CMSControllerOptions::DEFAULT_1));
  EXPECT_EQ(shown(item_of(0, PAD_START)), "button 5");
  // The default map puts PAD_X back to 0 and PAD_START back to "button 5".
  EXPECT_EQ(ini_int("[pad0]", "PAD_X"), 0);
}

TEST_F(ControllerPage, AControllerThatIsGoneGivesThePadTheKeyboard) {
  const int controller = attach();
  open_pads();
  to_page();
  click(page()->FindButton(CMSControllerOptions::DEVICE_1));
  ASSERT_EQ(fe_input_manager()->GetPadType(0), PAD_TYPE_CONTROLLER);
  // GoBackOne leaves the page for OPTIONS, so the page is built afresh with the controller gone
  // when it is entered again.
  follow({"GoBackOne"});

  platform_detach_test_controller(controller);
  // Already detached here, so TearDown must not detach it again.
  m_controllers.clear();
  follow({"GoToControllerOptions"});
  EXPECT_EQ(fe_input_manager()->GetPadType(0), PAD_TYPE_KEYBOARD);
  EXPECT_EQ(ini_text("[map]", "pad0"), "KEYBOARD");
  EXPECT_EQ(ini_int("[pad0]", "PAD_U"), 'W') << "the keyboard's defaults";
  EXPECT_EQ(shown(CMSControllerOptions::DEVICE_1), "Keyboard");
  EXPECT_EQ(shown(item_of(0, PAD_U)), "W");
}

// While a controller binding waits with no input, something else happens a
// few frames in; the wait must end on it and leave the binding as it was.
enum class Interruption { Quit, Escape, Unplug };
// The scripted clock's state: what happens, the controller to unplug, the clock value in
// milliseconds, how many times the clock was read, and whether the event has happened.
struct WaitScript {
  Interruption what;
  int controller;
  DWORD now;
  int ticks;
  bool fired;
};
// wait_clock is a plain function with no context, so it reaches its script through this pointer,
// set only around the click.
WaitScript* g_wait = nullptr;

// Each read moves the clock on by 10, and the 20th read (clock at 200) sets off the event once.
// The quit goes to the thread's queue with code 3. The Escape is posted as a key release to
// g_hWnd, the window SetUp chose. The unplug detaches at once. Once fired, only the 5000th read
// does anything more.
DWORD wait_clock() {
  WaitScript& w = *g_wait;
  w.now += 10;
  if (++w.ticks == 20 && !w.fired) {
    w.fired = true;
    switch (w.what) {
    case Interruption::Quit:
      PostQuitMessage(3);
      break;
    case Interruption::Escape:
      PostMessageA(g_hWnd, WM_KEYUP, VK_ESCAPE, 0);
      break;
    case Interruption::Unplug:
      platform_detach_test_controller(w.controller);
      break;
    }
  } else if (w.ticks == 5000) {
    PostQuitMessage(99); // the wait did not end: stop it rather than hang the tests
  }
  return w.now;
}

// The whole file as bytes, read in binary so no line ends are changed; a missing file gives an
// empty string.
std::string control_inf() {
  std::ifstream file("Control.inf", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(ControllerPage, AControllerWaitEndsOnQuitEscapeOrUnplugWithoutABinding) {
  const struct {
    const char* name;
    Interruption what;
  } cases[] = {
      {"a quit, with nothing pressed", Interruption::Quit},
      {"Escape released", Interruption::Escape},
      {"the controller unplugged", Interruption::Unplug},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round starts without Control.inf; removing a missing file just fails.
    std::remove("Control.inf");
    const int controller = attach();
    open_pads();
    // A new manager each round, made after the pads open, so the page is built again for this
    // round's pads.
    fe_test::fresh_manager();
    to_page();
    // The list is put back on the keyboard so that the click moves it onto this round's
    // controller.
    page()->FindButton(CMSControllerOptions::DEVICE_1)->SetCurrentOption(0);
    click(page()->FindButton(CMSControllerOptions::DEVICE_1));
    ASSERT_EQ(fe_input_manager()->GetPadType(0), PAD_TYPE_CONTROLLER);
    const std::string before = control_inf();

    WaitScript script = {c.what, controller, 0, 0, false};
    g_wait = &script;
    // The scripted clock is in place only for the click, so only the blocking wait runs on it, and
    // it is cleared before any frame follows.
    win32_time_set_source(wait_clock);
    click(page()->GetButton(item_of(0, PAD_X)));
    win32_time_set_source(nullptr);
    g_wait = nullptr;

    EXPECT_TRUE(script.fired);
    EXPECT_LT(script.ticks, 5000) << "the wait ended on what happened";
    EXPECT_EQ(MenuMgr()->GetDialogMode(), FE_DIALOG_NONE);
    MSG msg = {};
    // Removing the quit here keeps it from ending later loops; its wParam is the code given to
    // PostQuitMessage.
    const bool quit = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.message == WM_QUIT;
    EXPECT_EQ(quit, c.what == Interruption::Quit) << "a quit is left for the frame loop";
    if (quit) {
      EXPECT_EQ(msg.wParam, 3u);
    }
    if (c.what == Interruption::Unplug) {
      // The script already detached this controller, so it is dropped from the list TearDown
      // walks.
      m_controllers.pop_back();
      EXPECT_EQ(fe_input_manager()->GetPadType(0), PAD_TYPE_KEYBOARD) << "the pad falls back";
      EXPECT_EQ(ini_text("[map]", "pad0"), "KEYBOARD");
      EXPECT_EQ(shown(item_of(0, PAD_X)), "DOWN");
    } else {
      EXPECT_EQ(control_inf(), before) << "Control.inf is unchanged";
      EXPECT_EQ(fe_input_manager()->GetPadType(0), PAD_TYPE_CONTROLLER);
      EXPECT_EQ(shown(item_of(0, PAD_X)), "button 1");
    }
    // The round's own cleanup, as in TearDown, because the next round attaches and opens again.
    follow({"GoBackOne"});
    pad_close(fe_pad_holder());
    for (const int attached : m_controllers) platform_detach_test_controller(attached);
    m_controllers.clear();
  }
}

} // namespace
