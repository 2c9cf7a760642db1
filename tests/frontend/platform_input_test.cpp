// The frame's buttons and pointer from scripted platform input: the mouse
// through DirectInput, Escape with and without Ctrl, typed characters through
// the window procedure's path, all driving the menu manager as the frame loop does.
#include "fe_test_env.h"

#include "app/global.h"
#include "app/input.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

class PlatformInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    window = *Global::GetSafeHwnd();
    if (window == nullptr) GTEST_SKIP() << "no window";
    mouse.Attach(window);
    mouse.SetBounds(635, 475);
    g_pMouse = &mouse;
  }
  void TearDown() override {
    g_pMouse = nullptr;
    platform_reset_input();
  }
  void pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      // The window procedure's front-end hooks.
      if (msg.message == WM_CHAR) manager->OnChar(static_cast<int>(msg.wParam));
      if (msg.message == WM_KEYUP) manager->OnKeyUp(static_cast<int>(msg.wParam));
    }
  }
  // One pass of the frame loop from the platform's input.
  int shell_frame() {
    pump();
    int mask = 0;
    PollFEButtons(mask);
    const int x = GetPointerX(), y = GetPointerY();
    fe_test::frame(x, y, mask);
    return mask;
  }
  void key(const int vk, const bool down) { platform_push_key(window, vk, down); }

  CMenuManager* manager = nullptr;
  HWND window = nullptr;
  CMouse mouse;
};

TEST_F(PlatformInputTest, ThePointerFollowsTheMouseWithYThreeLower) {
  platform_push_mouse_motion(window, 120, 110, -200, -130); // from (320, 240)
  EXPECT_EQ(shell_frame(), 0);
  EXPECT_EQ(GetPointerX(), 120);
  EXPECT_EQ(GetPointerY(), 113);
  g_pMouse = nullptr;
  EXPECT_EQ(GetPointerX(), 0);
  EXPECT_EQ(GetPointerY(), 0);
}

TEST_F(PlatformInputTest, AClickPressesTheItemUnderThePointer) {
  MenuMgr()->GoToScreen("OPTIONS", 0);
  fe_test::settle();
  CMenuScreen* const page = manager->GetActiveScreen();
  page->BeginInit(1, 0, 0, 0, 0, 0);
  page->AddMenuItem("feg\\quit_y.tga", "", 100, 100, 64, 32, ITEM_PICTURE, 0, 0, 0, 0, FONT_DEFAULT, 2,
                    "GoToRecords", 0, 0, 2, 0, 0, nullptr);
  page->BuildDrawList();
  platform_push_mouse_motion(window, 120, 110, -200, -130); // pointer (120, 113)
  shell_frame();
  EXPECT_TRUE(page->GetButton(0)->IsHighlighted());
  platform_push_mouse_button(window, 0, true, 120, 110);
  EXPECT_EQ(shell_frame(), FE_BUTTON_SELECT);
  EXPECT_TRUE(manager->IsTransitionRunning());
  platform_push_mouse_button(window, 0, false, 120, 110);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "RECORDS");
  page->FreeElements();
}

// A click or a tap whose press and release both come between two frames (as
// a scripted click does) counts in that frame, once.
TEST_F(PlatformInputTest, APressReleasedWithinOneFrameCountsOnce) {
  MenuMgr()->GoToScreen("OPTIONS", 0);
  fe_test::settle();
  CMenuScreen* const page = manager->GetActiveScreen();
  page->BeginInit(1, 0, 0, 0, 0, 0);
  CMenuItem* const item = page->AddMenuItem("", "a|b|c|", 100, 100, 64, 32, ITEM_CYCLE, 0, 0, 0, 0,
                                            FONT_DEFAULT, 2, "", 0, 0, 2, 0, 0, nullptr);
  page->BuildDrawList();
  platform_push_mouse_motion(window, 120, 110, -200, -130); // pointer (120, 113)
  shell_frame();
  ASSERT_TRUE(item->IsHighlighted());
  platform_push_mouse_button(window, 0, true, 120, 110);
  platform_push_mouse_button(window, 0, false, 120, 110);
  EXPECT_EQ(shell_frame(), FE_BUTTON_SELECT);
  EXPECT_EQ(shell_frame(), 0);
  EXPECT_EQ(shell_frame(), 0);
  EXPECT_STREQ(item->GetButtonText(), "b") << "one step, not none and not two";
  // Two such clicks are two.
  for (int i = 0; i < 2; ++i) {
    platform_push_mouse_button(window, 0, true, 120, 110);
    platform_push_mouse_button(window, 0, false, 120, 110);
    EXPECT_EQ(shell_frame(), FE_BUTTON_SELECT);
    EXPECT_EQ(shell_frame(), 0);
  }
  EXPECT_STREQ(item->GetButtonText(), "a");
  page->FreeElements();

  // The keyboard: a tap of Escape, and Ctrl+Escape typed in one go.
  key(VK_ESCAPE, true);
  key(VK_ESCAPE, false);
  EXPECT_EQ(shell_frame(), FE_BUTTON_CANCEL);
  EXPECT_EQ(shell_frame(), 0);
  key(VK_CONTROL, true);
  key(VK_ESCAPE, true);
  key(VK_ESCAPE, false);
  key(VK_CONTROL, false);
  EXPECT_EQ(shell_frame(), 0);
  EXPECT_EQ(shell_frame(), 0);
  // A Ctrl tapped a frame before does not hold back a later Escape.
  key(VK_CONTROL, true);
  key(VK_CONTROL, false);
  EXPECT_EQ(shell_frame(), 0);
  key(VK_ESCAPE, true);
  key(VK_ESCAPE, false);
  EXPECT_EQ(shell_frame(), FE_BUTTON_CANCEL);
}

DWORD g_fakeNow = 0;
DWORD fake_clock() { return g_fakeNow; }

// Presses made while the front end was not polling (a match, a loading
// picture) are not taken as the first frame's when it comes back.
TEST_F(PlatformInputTest, PressesFromBeforeALongGapAreDropped) {
  g_fakeNow = 100000;
  win32_time_set_source(fake_clock);
  shell_frame();
  key(VK_ESCAPE, true);
  key(VK_ESCAPE, false);
  platform_push_mouse_button(window, 0, true, 120, 110);
  platform_push_mouse_button(window, 0, false, 120, 110);
  g_fakeNow += 5000;
  const int mask = shell_frame();
  g_fakeNow += 20;
  const int next = shell_frame();
  win32_time_set_source(nullptr);
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(next, 0);
}

TEST_F(PlatformInputTest, EscapeAndTheRightButtonCancelButNotWithCtrl) {
  key(VK_ESCAPE, true);
  EXPECT_EQ(shell_frame() & FE_BUTTON_CANCEL, FE_BUTTON_CANCEL);
  key(VK_CONTROL, true);
  EXPECT_EQ(shell_frame() & FE_BUTTON_CANCEL, 0);
  key(VK_CONTROL, false);
  key(VK_ESCAPE, false);
  EXPECT_EQ(shell_frame(), 0);
  platform_push_mouse_button(window, 1, true, 0, 0);
  EXPECT_EQ(shell_frame(), FE_BUTTON_CANCEL);
  // With the mouse disabled its buttons do nothing.
  manager->SetMouseEnabled(1);
  EXPECT_EQ(shell_frame(), 0);
  manager->SetMouseEnabled(2);
  EXPECT_EQ(shell_frame(), FE_BUTTON_CANCEL);
  platform_push_mouse_button(window, 1, false, 0, 0);
  EXPECT_EQ(shell_frame(), 0);
}

TEST_F(PlatformInputTest, EscapeGoesBackAPage) {
  MenuMgr()->GoToScreen("OPTIONS", 0);
  fe_test::settle();
  key(VK_ESCAPE, true);
  shell_frame();
  key(VK_ESCAPE, false);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "MAINMENU");
}

TEST_F(PlatformInputTest, TypedKeysReachTheFocusedBox) {
  MenuMgr()->GoToScreen("SAVEGAME", 0);
  fe_test::settle();
  CMenuScreen* const page = manager->GetActiveScreen();
  page->BeginInit(0, 0, 0, 0, 0, 1);
  RECT box;
  SetRect(box, 215, 240, 214, 12);
  CFETextEntry* const entry = page->AddTextEntry(box, 15, FONT_14, 0, 0, 1, 4, 0, 0, 0, 0, 0, 224);
  page->BuildDrawList();
  mouse.SetPosition(300, 242); // pointer (300, 245), inside the box
  platform_push_mouse_button(window, 0, true, 120, 110);
  shell_frame();
  platform_push_mouse_button(window, 0, false, 120, 110);
  shell_frame();
  ASSERT_EQ(page->GetFocusedEntry(), entry);
  for (const int vk : {'S', 'G', '1'}) {
    key(vk, true);
    key(vk, false);
  }
  key(VK_OEM_5, true); // backslash: refused in a name
  key(VK_OEM_5, false);
  shell_frame();
  char text[32];
  entry->GetText(text, sizeof(text));
  EXPECT_STREQ(text, "sg1");
  // The page is shared by every test of the program: it is left as loaded.
  page->FreeElements();
  page->Init();
}

} // namespace
