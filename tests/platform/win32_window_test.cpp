/*
 * Drives the window layer with headless drivers. A test class's procedure records every message
 * into g_seen, desktop events are pushed through the platform_push functions, and the queue is
 * read back with PeekMessageA or GetMessageA. WindowTest registers the class and creates a visible
 * 640×480 popup in SetUp; TearDown destroys any window left and unregisters the class, and input
 * is reset at both ends. Tests compare the order and parameters of messages with what Windows
 * sends, and check how TranslateMessage, key state, closing, filtering and waiting follow from the
 * queue.
 */
#include "platform/win32_window.h"

#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// One message as the window procedure received it.
struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by record_proc; tests clear it before the step they inspect.
std::vector<Seen> g_seen;

// Records every message and behaves as a plain window: the default handling,
// and the quit message on WM_DESTROY.
LRESULT CALLBACK record_proc(const HWND window, const UINT message, const WPARAM wParam,
                             const LPARAM lParam) {
  // Recorded before any handling, so messages sent from inside the default handling appear in the
  // order they arrive.
  g_seen.push_back(Seen{message, wParam, lParam});
  if (message == WM_DESTROY) {
    // The quit code 7 is what the close test expects as WM_QUIT's wParam.
    PostQuitMessage(7);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Headless drivers are chosen before any window is made.
    test_support::use_headless_drivers();
    // Resetting input here and in TearDown keeps keys pressed in one test from reading as down in
    // the next.
    platform_reset_input();
    g_seen.clear();
    WNDCLASSA windowClass = {};
    windowClass.style = CS_CLASSDC;
    windowClass.lpfnWndProc = record_proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WendmoorTest";
    // RegisterClassA returns 0 on failure, such as a name already taken, which the class test
    // relies on.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    create_window();
  }

  // Also used to make a new window after a case has destroyed the old one.
  void create_window() {
    m_window = CreateWindowExA(0, "WendmoorTest", "Wendmoor", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 640,
                               480, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_window, nullptr);
  }

  void TearDown() override {
    // Some tests destroy the window themselves, so it is destroyed here only if still alive; the
    // class can be unregistered only once none of its windows is left.
    if (IsWindow(m_window)) DestroyWindow(m_window);
    EXPECT_TRUE(UnregisterClassA("WendmoorTest", GetModuleHandleA(nullptr)));
    platform_reset_input();
  }

  // Takes every waiting message (dispatching none).
  std::vector<MSG> take_all() {
    std::vector<MSG> taken;
    MSG msg;
    // Takes messages in queue order; stopping at WM_QUIT leaves anything after it queued.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      taken.push_back(msg);
      if (msg.message == WM_QUIT) break;
    }
    return taken;
  }

  HWND m_window = nullptr;
};

TEST_F(WindowTest, AVisibleWindowIsCreatedShownAndActivatedAsOnWindows) {
  // The order a visible window gets while being created: creation, showing, activation of the app
  // and then of the window, and finally its size.
  const UINT expected[] = {WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_ACTIVATE, WM_SIZE};
  ASSERT_EQ(g_seen.size(), std::size(expected));
  for (size_t i = 0; i < g_seen.size(); ++i) EXPECT_EQ(g_seen[i].message, expected[i]) << "message " << i;
  // WM_ACTIVATEAPP carries TRUE for becoming active; WM_SIZE carries SIZE_RESTORED and the client
  // size packed with width low and height high.
  EXPECT_EQ(g_seen[3].wParam, WPARAM(TRUE));
  EXPECT_EQ(g_seen[5].wParam, WPARAM(SIZE_RESTORED));
  EXPECT_EQ(g_seen[5].lParam, MAKELPARAM(640, 480));

  RECT client;
  ASSERT_TRUE(GetClientRect(m_window, &client));
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  char title[32];
  // GetWindowTextA returns the length without the terminator: 8.
  EXPECT_EQ(GetWindowTextA(m_window, title, sizeof title), 8);
  EXPECT_STREQ(title, "Wendmoor");

  // Showing an already visible window sends nothing new.
  g_seen.clear();
  // ShowWindow returns nonzero because the window was already visible.
  EXPECT_TRUE(ShowWindow(m_window, SW_SHOWNORMAL));
  EXPECT_TRUE(g_seen.empty());
}

TEST_F(WindowTest, ClassesMustExistAndCannotGoWhileTheyHaveWindows) {
  EXPECT_EQ(
      CreateWindowExA(0, "NoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  // Unregistering fails while a window of that class exists.
  EXPECT_FALSE(UnregisterClassA("WendmoorTest", GetModuleHandleA(nullptr)));
  WNDCLASSA again = {};
  again.lpfnWndProc = record_proc;
  again.lpszClassName = "wendmoortest"; // class names ignore case
  EXPECT_EQ(RegisterClassA(&again), 0);
}

TEST_F(WindowTest, DesktopEventsBecomeTheMessagesOfTheTable) {
  struct Case {
    const char* what;
    void (*push)(HWND);
    UINT message;
    WPARAM wParam;
    LPARAM lParamMask;
    LPARAM lParam;
  };
  // Bits 30 and 31 of a key lParam, previous state and transition. Each row's mask picks the
  // lParam bits it checks, and a mask of 0 checks only the message and wParam.
  constexpr LPARAM kUpBits = (LPARAM(1) << 30) | (LPARAM(1) << 31);
  // A first key down has bits 30 and 31 clear and a repeat count of 1, a repeat has bit 30 set,
  // and a key up has both. The right button's release still carries MK_LBUTTON because the left
  // button from the earlier row is still down. Sided shift and control arrive as VK_SHIFT and
  // VK_CONTROL, and F10 as a system key.
  const Case cases[] = {
      {"mouse move", [](HWND w) { platform_push_mouse_motion(w, 100, 50, 3, -2); }, WM_MOUSEMOVE, 0, -1,
       MAKELPARAM(100, 50)},
      {"left button", [](HWND w) { platform_push_mouse_button(w, 0, true, 10, 20); }, WM_LBUTTONDOWN,
       MK_LBUTTON, -1, MAKELPARAM(10, 20)},
      {"right button up", [](HWND w) { platform_push_mouse_button(w, 1, false, 10, 20); }, WM_RBUTTONUP,
       MK_LBUTTON, 0, 0},
      {"A down", [](HWND w) { platform_push_key(w, 'A', true); }, WM_KEYDOWN, 'A', kUpBits | 0xFFFF, 1},
      {"A repeat", [](HWND w) { platform_push_key(w, 'A', true, true); }, WM_KEYDOWN, 'A', kUpBits,
       LPARAM(1) << 30},
      {"A up", [](HWND w) { platform_push_key(w, 'A', false); }, WM_KEYUP, 'A', kUpBits, kUpBits},
      {"escape", [](HWND w) { platform_push_key(w, VK_ESCAPE, true); }, WM_KEYDOWN, VK_ESCAPE, 0, 0},
      {"keypad 8", [](HWND w) { platform_push_key(w, VK_NUMPAD8, true); }, WM_KEYDOWN, VK_NUMPAD8, 0, 0},
      {"left shift", [](HWND w) { platform_push_key(w, VK_LSHIFT, true); }, WM_KEYDOWN, VK_SHIFT, 0, 0},
      {"right control", [](HWND w) { platform_push_key(w, VK_RCONTROL, true); }, WM_KEYDOWN, VK_CONTROL, 0,
       0},
      {"F10", [](HWND w) { platform_push_key(w, VK_F10, true); }, WM_SYSKEYDOWN, VK_F10, 0, 0},
      {"focus lost", [](HWND w) { platform_push_window_event(w, PLATFORM_WINDOW_FOCUS_LOST); },
       WM_ACTIVATEAPP, FALSE, 0, 0},
      {"focus gained", [](HWND w) { platform_push_window_event(w, PLATFORM_WINDOW_FOCUS_GAINED); },
       WM_ACTIVATEAPP, TRUE, 0, 0},
      {"minimised", [](HWND w) { platform_push_window_event(w, PLATFORM_WINDOW_MINIMIZED); }, WM_SIZE,
       SIZE_MINIMIZED, 0, 0},
      {"restored", [](HWND w) { platform_push_window_event(w, PLATFORM_WINDOW_RESTORED); }, WM_SIZE,
       SIZE_RESTORED, -1, MAKELPARAM(640, 480)},
      {"close button", [](HWND w) { platform_push_window_event(w, PLATFORM_WINDOW_CLOSE); }, WM_SYSCOMMAND,
       SC_CLOSE, 0, 0},
  };
  // Each pushed event must give exactly one message, addressed to the test window.
  for (const Case& c : cases) {
    c.push(m_window);
    const std::vector<MSG> taken = take_all();
    ASSERT_EQ(taken.size(), 1u) << c.what;
    EXPECT_EQ(taken[0].hwnd, m_window) << c.what;
    EXPECT_EQ(taken[0].message, c.message) << c.what;
    EXPECT_EQ(taken[0].wParam, c.wParam) << c.what;
    EXPECT_EQ(taken[0].lParam & c.lParamMask, c.lParam) << c.what;
  }
  // A second loss of focus, or a second minimise, is no change and no message.
  platform_push_window_event(m_window, PLATFORM_WINDOW_FOCUS_LOST);
  platform_push_window_event(m_window, PLATFORM_WINDOW_FOCUS_LOST);
  // Focus was last gained in the table, so only the first of the two losses is a change and gives
  // a message.
  EXPECT_EQ(take_all().size(), 1u);
}

TEST_F(WindowTest, TranslateMessageTypesTheCharacterOfTheKeyAndShiftState) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM vk;
    bool shift, ctrl, capsLock;
    int expected; // 0: no character
  };
  const Case cases[] = {
      {"a", WM_KEYDOWN, 'A', false, false, false, 'a'},
      {"shift a", WM_KEYDOWN, 'A', true, false, false, 'A'},
      {"caps a", WM_KEYDOWN, 'A', false, false, true, 'A'},
      {"caps shift a", WM_KEYDOWN, 'A', true, false, true, 'a'},
      {"1", WM_KEYDOWN, '1', false, false, false, '1'},
      {"shift 1", WM_KEYDOWN, '1', true, false, false, '!'},
      {"shift 0", WM_KEYDOWN, '0', true, false, false, ')'},
      {"ctrl c", WM_KEYDOWN, 'C', false, true, false, 3},
      {"ctrl 1", WM_KEYDOWN, '1', false, true, false, 0},
      {"escape", WM_KEYDOWN, VK_ESCAPE, false, false, false, 27},
      {"return", WM_KEYDOWN, VK_RETURN, false, false, false, '\r'},
      {"backspace", WM_KEYDOWN, VK_BACK, false, false, false, '\b'},
      {"space", WM_KEYDOWN, VK_SPACE, false, false, false, ' '},
      {"shift slash", WM_KEYDOWN, VK_OEM_2, true, false, false, '?'},
      {"minus", WM_KEYDOWN, VK_OEM_MINUS, false, false, false, '-'},
      {"keypad 5", WM_KEYDOWN, VK_NUMPAD5, false, false, false, '5'},
      {"F1", WM_KEYDOWN, VK_F1, false, false, false, 0},
      {"left arrow", WM_KEYDOWN, VK_LEFT, false, false, false, 0},
      {"key up", WM_KEYUP, 'A', false, false, false, 0},
  };
  for (const Case& c : cases) {
    // Shift and control count as down when bit 0x80 is set; caps lock counts as on when bit 0x01
    // is set.
    BYTE keys[256] = {};
    if (c.shift) keys[VK_SHIFT] = 0x80;
    if (c.ctrl) keys[VK_CONTROL] = 0x80;
    if (c.capsLock) keys[VK_CAPITAL] = 0x01;
    SetKeyboardState(keys);
    // The posted WM_CHAR must come before this WM_USER even though WM_USER was queued first.
    PostMessageA(m_window, WM_USER, 0, 0); // already waiting: the character still comes first
    MSG key = {};
    key.hwnd = m_window;
    key.message = c.message;
    key.wParam = c.vk;
    // lParam 1 is a repeat count of one with no other bits set.
    key.lParam = 1;
    // TranslateMessage returns nonzero only when it posts a character. Control with a letter gives
    // its control code, 3 for C, and control with a digit gives nothing. Caps lock with shift
    // gives lower case.
    EXPECT_EQ(TranslateMessage(&key) != 0, c.expected != 0) << c.what;
    const std::vector<MSG> taken = take_all();
    if (c.expected == 0) {
      ASSERT_EQ(taken.size(), 1u) << c.what;
      continue;
    }
    ASSERT_EQ(taken.size(), 2u) << c.what;
    EXPECT_EQ(taken[0].message, UINT(WM_CHAR)) << c.what;
    EXPECT_EQ(taken[0].wParam, WPARAM(c.expected)) << c.what;
    EXPECT_EQ(taken[1].message, UINT(WM_USER)) << c.what;
  }
}

TEST_F(WindowTest, KeyStateFollowsTheMessagesTakenAndAsyncStateTheEvents) {
  platform_push_key(m_window, 'W', true);
  // GetAsyncKeyState follows pushed events: 0x8000 while down, plus 0x0001 once for a press since
  // the last call.
  EXPECT_EQ(GetAsyncKeyState('W'), SHORT(0x8001)) << "down now, pressed since the last call";
  EXPECT_EQ(GetAsyncKeyState('W'), SHORT(0x8000)) << "the press is reported once";
  // GetKeyState follows only messages removed from the queue, so it stays 0 until the key message
  // is taken.
  EXPECT_EQ(GetKeyState('W'), 0) << "no message taken yet";

  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(GetKeyState('W'), 0) << "a message left in the queue does not count";
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_LT(GetKeyState('W'), 0);
  BYTE keys[256];
  ASSERT_TRUE(GetKeyboardState(keys));
  // GetKeyboardState shows the same state, with 0x80 for a key that is down.
  EXPECT_EQ(keys['W'] & 0x80, 0x80);

  platform_push_key(m_window, 'W', false);
  take_all();
  EXPECT_GE(GetKeyState('W'), 0);
  EXPECT_EQ(GetAsyncKeyState('W'), 0);

  // Modifiers: the message says VK_SHIFT; the generic and the sided code are both down.
  platform_push_key(m_window, VK_RSHIFT, true);
  take_all();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_RSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
  platform_push_key(m_window, VK_RSHIFT, false);
  take_all();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);

  // Toggle keys flip their low bit on each press.
  for (const int expectedToggle : {1, 0}) {
    platform_push_key(m_window, VK_CAPITAL, true);
    platform_push_key(m_window, VK_CAPITAL, false);
    take_all();
    EXPECT_EQ(GetKeyState(VK_CAPITAL), expectedToggle);
  }

  // A key cleared through SetKeyboardState reads up (the movie player clears Escape so).
  platform_push_key(m_window, VK_ESCAPE, true);
  take_all();
  ASSERT_TRUE(GetKeyboardState(keys));
  keys[VK_ESCAPE] = 0;
  ASSERT_TRUE(SetKeyboardState(keys));
  // The Escape press is still the last message taken, yet the cleared state wins.
  EXPECT_EQ(GetKeyState(VK_ESCAPE), 0);

  // Codes outside 0..255 read as up.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(300), 0);
  EXPECT_EQ(GetAsyncKeyState(300), 0);
}

TEST_F(WindowTest, TheCloseButtonEndsInTheQuitMessageAfterWaitingMessages) {
  platform_push_window_event(m_window, PLATFORM_WINDOW_CLOSE);
  MSG msg;
  // The close button arrives as WM_SYSCOMMAND, queued before the WM_USER + 1 that is posted next.
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
  ASSERT_EQ(msg.message, UINT(WM_SYSCOMMAND));
  // Posted with a null window, so it is queued for the thread rather than a window.
  PostMessageA(nullptr, WM_USER + 1, 0, 0);
  g_seen.clear();
  // Dispatching runs the whole chain inside record_proc, which ends in PostQuitMessage(7).
  DispatchMessageA(&msg);

  // SC_CLOSE -> WM_CLOSE -> DestroyWindow -> WM_DESTROY (which posts the quit) -> WM_NCDESTROY.
  const UINT expected[] = {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY};
  ASSERT_EQ(g_seen.size(), std::size(expected));
  for (size_t i = 0; i < g_seen.size(); ++i) EXPECT_EQ(g_seen[i].message, expected[i]) << "message " << i;
  EXPECT_FALSE(IsWindow(m_window));

  // WM_QUIT waits behind messages already queued.
  ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0)) << "the message posted earlier comes before the quit";
  EXPECT_EQ(msg.message, UINT(WM_USER + 1));
  // GetMessageA returns 0 for WM_QUIT, whose wParam carries the code 7.
  EXPECT_FALSE(GetMessageA(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(7));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit comes once";
}

TEST_F(WindowTest, AltF4AndADesktopQuitCloseTheWindowAltSpaceAsksForTheMenu) {
  struct Case {
    const char* what;
    void (*script)(HWND);
    UINT command; // the system command the window is sent
  };
  // Alt with F4 and Alt with Space reach a system command through TranslateMessage and the default
  // handling; a desktop quit must reach SC_CLOSE as well.
  const Case cases[] = {
      {"alt f4",
       [](HWND w) {
         platform_push_key(w, VK_MENU, true);
         platform_push_key(w, VK_F4, true);
       },
       SC_CLOSE},
      {"alt space",
       [](HWND w) {
         platform_push_key(w, VK_MENU, true);
         platform_push_key(w, VK_SPACE, true);
       },
       SC_KEYMENU},
      {"desktop quit", [](HWND) { platform_push_quit(); }, SC_CLOSE},
  };
  for (const Case& c : cases) {
    // An earlier case may have closed the window, so a new one is made.
    if (!IsWindow(m_window)) create_window();
    platform_reset_input();
    g_seen.clear();
    c.script(m_window);
    MSG msg;
    // Stops at WM_QUIT or when the queue is empty.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    bool sawCommand = false;
    for (const Seen& seen : g_seen)
      if (seen.message == WM_SYSCOMMAND && (seen.wParam & 0xFFF0) == c.command) sawCommand = true;
    EXPECT_TRUE(sawCommand) << c.what;
    // Only SC_CLOSE destroys the window; SC_KEYMENU leaves it open.
    EXPECT_EQ(IsWindow(m_window) == FALSE, c.command == SC_CLOSE) << c.what;
  }
}

TEST_F(WindowTest, MessagesCanBeFilteredByWindowAndRange) {
  PostMessageA(nullptr, WM_USER, 1, 0);
  PostMessageA(m_window, WM_USER + 5, 2, 0);
  MSG msg;
  // A window filter skips the thread message and takes the one for m_window. A key-range filter
  // then finds nothing, and a range of just WM_USER takes the thread message.
  ASSERT_TRUE(PeekMessageA(&msg, m_window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM(2));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.wParam, WPARAM(1));
}

TEST_F(WindowTest, WaitMessageSleepsUntilAMessageArrivesAndLeavesItQueued) {
  MSG msg;
  // Empties the queue first, so WaitMessage has to block until the other thread posts.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Posted from another thread while this one waits, as a desktop event would wake it.
  std::thread poster([window = m_window] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessageA(window, WM_USER + 7, 0, 0);
  });
  // WaitMessage returns once the message arrives and leaves it queued for the next PeekMessageA.
  EXPECT_EQ(WaitMessage(), TRUE);
  poster.join();
  ASSERT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));

  platform_push_key(m_window, VK_SPACE, true); // a desktop event already waiting
  // A desktop event already waiting makes WaitMessage return at once, and it is then read as
  // WM_KEYDOWN.
  EXPECT_EQ(WaitMessage(), TRUE);
  ASSERT_EQ(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
}

TEST(Cursor, ShowsWhileTheCountIsNotNegative) {
  // ShowCursor returns the display count after the change; the cursor shows while that count is
  // zero or more.
  EXPECT_EQ(ShowCursor(FALSE), -1);
  EXPECT_EQ(ShowCursor(FALSE), -2);
  EXPECT_EQ(ShowCursor(TRUE), -1);
  EXPECT_EQ(ShowCursor(TRUE), 0);
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  EXPECT_NE(arrow, nullptr);
  SetCursor(nullptr);
  // SetCursor returns the previous cursor, null after SetCursor(nullptr).
  EXPECT_EQ(SetCursor(arrow), nullptr);
}

TEST(WideText, LatinOneWidensByteForByte) {
  wchar_t wide[8];
  // With a null buffer, the call returns the length needed including the terminator of the
  // -1-length input: 3 bytes plus 1 = 4. Byte 0xE9 becomes U+00E9.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xE9", -1, nullptr, 0), 4);
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xE9", -1, wide, 8), 4);
  EXPECT_EQ(wide[2], L'\u00E9');
  EXPECT_EQ(wide[3], L'\0');
  // Ten characters plus the terminator need 11 units, more than the 8 given, so the call returns
  // 0.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdefghij", -1, wide, 8), 0) << "too small: nothing written";
}

} // namespace
