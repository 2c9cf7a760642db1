#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "app/pack_archive.h"
#include "app/winmain.h"
#include "frontend/frontend.h"
#include "platform/win32.h"
#include "sim/ball.h"
#include "sound/internal/sound_engine.h"
#include "sound/sound.h"

#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using test_support::read_host_file;
using test_support::write_host_file;

// ---- The window procedure -------------------------------------------------------------------

// A window of the game's own procedure, and the state its table depends on.
class WndProcTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform_reset_input();
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(WENDMOOR_DATA_DIR);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WndProc;
    windowClass.lpszClassName = "WndProcTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "WndProcTest", "Wendmoor", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 640,
                               480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
    m_savedWindowed = g_bWindowed;
    m_savedStartup = g_bStartupComplete;
    m_savedFormat = Global::GetBackBufferFormat();
    g_bWindowed = 1; // the device is made in a window; each case sets the mode it tests
    ASSERT_EQ(InitD3D(), 0);
    g_FEArchive.Open("data\\feg.dat", "rb", 1, 1, "data\\fe.tbl");
    // The front end holds its resources, as it does once start-up is over,
    // whatever an earlier test released.
    MenuMgr()->RestoreResources();
  }

  void TearDown() override {
    Drawing::ReleaseLoadingImage();
    ReleaseD3D();
    ReleaseAdapterInfo();
    g_bWindowed = m_savedWindowed;
    g_bStartupComplete = m_savedStartup;
    Global::SetBackBufferFormat(m_savedFormat);
    MenuMgr()->SetActive(1);
    SetAppActive(1);
    if (IsWindow(m_window)) DestroyWindow(m_window);
    Global::SetHwnd(nullptr);
    UnregisterClassA("WndProcTest", nullptr);
    m_cwd.reset();
    platform_reset_input();
  }

  HWND m_window = nullptr;
  BYTE m_savedWindowed = 0;
  BYTE m_savedStartup = 0;
  D3DFORMAT m_savedFormat = D3DFMT_UNKNOWN;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
};

TEST_F(WndProcTest, ActivationReleasesFrontEndResourcesOnlyForAFullScreenFrontEndAfterStartUp) {
  IDirect3DDevice8* const device = g_pd3dDevice;
  ASSERT_NE(device, nullptr);
  struct Case {
    const char* what;
    bool device, startupComplete, windowed, frontEndActive;
    bool released; // deactivation released the front end's, activation the picture's resources
  };
  const Case cases[] = {
      {"full screen after start-up", true, true, false, true, true},
      {"before start-up", true, false, false, true, false},
      {"in a window", true, true, true, true, false},
      {"without a device", false, true, false, true, false},
      {"front end not active (a match runs)", true, true, false, false, false},
  };
  for (const Case& c : cases) {
    Drawing::LoadLoadingImage("feg\\title.tga", 640, 480);
    ASSERT_TRUE(Drawing::HasLoadingImage()) << c.what;
    MenuMgr()->SetMessageText("Game Saved");
    ASSERT_STREQ(MenuMgr()->GetMessageText(), "Game Saved") << c.what;
    g_pd3dDevice = c.device ? device : nullptr;
    g_bStartupComplete = c.startupComplete ? 1 : 0;
    g_bWindowed = c.windowed ? 1 : 0;
    MenuMgr()->SetActive(c.frontEndActive ? 1 : 0);

    EXPECT_EQ(WndProc(m_window, WM_ACTIVATEAPP, FALSE, 0), 0) << c.what;
    EXPECT_EQ(IsAppActive(), 0) << c.what;
    // Releasing the front end's resources clears the message it shows.
    EXPECT_EQ(std::string(MenuMgr()->GetMessageText()) != "Game Saved", c.released) << c.what;

    EXPECT_EQ(WndProc(m_window, WM_ACTIVATEAPP, TRUE, 0), 0) << c.what;
    EXPECT_EQ(IsAppActive(), 1) << c.what;
    EXPECT_EQ(Drawing::HasLoadingImage(), !c.released) << c.what;
    g_pd3dDevice = device;
    MenuMgr()->RestoreResources(); // also makes the front end active again
  }
}

TEST_F(WndProcTest, MessagesOfTheTable) {
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    LRESULT result;
    int activeAfter; // -1: unchanged
  };
  const Case cases[] = {
      {"minimised", WM_SIZE, SIZE_MINIMIZED, 0, 0},
      {"restored", WM_SIZE, SIZE_RESTORED, 0, 1},
      {"hidden by another maximised", WM_SIZE, SIZE_MAXHIDE, 0, 0},
      {"maximised", WM_SIZE, SIZE_MAXIMIZED, 0, 1},
      {"hit test", WM_NCHITTEST, 0, HTCLIENT, -1},
      {"key down swallowed", WM_KEYDOWN, VK_ESCAPE, 0, -1},
      {"key up", WM_KEYUP, VK_ESCAPE, 0, -1},
      {"character", WM_CHAR, 'a', 0, -1},
      {"mouse move swallowed", WM_MOUSEMOVE, 0, 0, -1},
      {"sizing blocked", WM_SYSCOMMAND, SC_SIZE, 1, -1},
      {"moving blocked", WM_SYSCOMMAND, SC_MOVE, 1, -1},
      {"maximising blocked", WM_SYSCOMMAND, SC_MAXIMIZE, 1, -1},
      {"system menu by keyboard blocked", WM_SYSCOMMAND, SC_KEYMENU, 1, -1},
      {"monitor power-down blocked", WM_SYSCOMMAND, SC_MONITORPOWER, 1, -1},
      {"not exactly a blocked command", WM_SYSCOMMAND, SC_KEYMENU | 2, 0, -1},
      {"minimise command goes through", WM_SYSCOMMAND, SC_MINIMIZE, 0, 0},
      {"restore command goes through", WM_SYSCOMMAND, SC_RESTORE, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WndProc(m_window, c.message, c.wParam, 0), c.result) << c.what;
    if (c.activeAfter >= 0) {
      EXPECT_EQ(IsAppActive(), c.activeAfter) << c.what;
    }
  }
  EXPECT_TRUE(IsWindow(m_window)) << "nothing above closes the window";

  // The close command takes the default road to WM_DESTROY and the quit message.
  EXPECT_EQ(WndProc(m_window, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
  EXPECT_FALSE(IsWindow(m_window));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(0));
}

// ---- Start-up and shutdown ------------------------------------------------------------------

// What the clock saw at each reading during a run of WinMain.
struct Snapshot {
  DWORD time; // virtual milliseconds
  bool window;
  bool mouse;
  bool sound;
  bool startupComplete;
  std::string picture;
};

struct ClockRun {
  DWORD now = 0;
  DWORD closeAt = 0; // virtual time at which the desktop closes the window; 0 not yet
  std::vector<Snapshot> seen;
};
ClockRun* g_run = nullptr;

// A clock that moves 10 ms at every reading, records the state of the
// program, and closes the window half a second into the loading picture.
DWORD virtual_clock() {
  ClockRun& run = *g_run;
  run.now += 10;
  const char* const picture = Drawing::GetLoadingImageName();
  run.seen.push_back(Snapshot{run.now, IsWindow(g_hWnd) != 0, g_pMouse != nullptr, sound_engine != nullptr,
                              g_bStartupComplete != 0, picture != nullptr ? picture : ""});
  if (run.closeAt == 0 && run.seen.back().picture == "feg\\loading.tga") run.closeAt = run.now + 500;
  if (run.closeAt != 0 && run.now == run.closeAt) platform_push_window_event(g_hWnd, PLATFORM_WINDOW_CLOSE);
  return run.now;
}

// A working folder holding the data set, and an empty home.
class StartUpTest : public ::testing::Test {
protected:
  void SetUp() override {
    platform_reset_input();
    m_folder = std::make_unique<test_support::ScratchFolder>("startup", true);
    // The data set, but not its user.ini: each run writes its own.
    for (const auto& entry : std::filesystem::directory_iterator(WENDMOOR_DATA_DIR)) {
      if (entry.path().filename() == "user.ini") continue;
      std::filesystem::create_symlink(entry.path(),
                                      std::filesystem::path(m_folder->path()) / entry.path().filename());
    }
    m_home = std::make_unique<test_support::ScopedEnv>("HOME", m_folder->path().c_str());
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    g_run = &m_run;
    win32_time_set_source(virtual_clock);
    m_savedStartup = g_bStartupComplete;
    m_savedWindowed = g_bWindowed;
    m_savedVideoMemory = g_iVideoMemory;
    m_savedFormat = Global::GetBackBufferFormat();
  }

  void TearDown() override {
    // What a run of the program leaves behind, as it was for the next test.
    g_bStartupComplete = m_savedStartup;
    g_bWindowed = m_savedWindowed;
    g_iVideoMemory = m_savedVideoMemory;
    Global::SetBackBufferFormat(m_savedFormat);
    win32_time_set_source(nullptr);
    g_run = nullptr;
    m_cwd.reset();
    m_home.reset();
    m_folder.reset();
    platform_reset_input();
  }

  // The first snapshot where the test holds, or null.
  const Snapshot* first(bool (*test)(const Snapshot&)) const {
    for (const Snapshot& s : m_run.seen)
      if (test(s)) return &s;
    return nullptr;
  }

  ClockRun m_run;
  BYTE m_savedStartup = 0;
  BYTE m_savedWindowed = 0;
  int m_savedVideoMemory = 0;
  D3DFORMAT m_savedFormat = D3DFMT_UNKNOWN;
  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedEnv> m_home;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
};

TEST_F(StartUpTest, WithoutTheStartUpFileTheProgramLeavesAtOnce) {
  std::filesystem::remove(std::filesystem::path(m_folder->path()) / "data");
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL), 1);
  EXPECT_TRUE(m_run.seen.empty()) << "nothing ran";
  EXPECT_FALSE(std::filesystem::exists("user.ini"));
}

TEST_F(StartUpTest, StartsInOrderHoldsThePicturesAndShutsDownWhenTheWindowCloses) {
  ASSERT_TRUE(write_host_file("user.ini", "[Front End]\nPlayMovies = 0\n\n"));
  const int cursorBefore = ShowCursor(TRUE) - 1;
  ShowCursor(FALSE);
  BallState& ball = theGAME()->ball;
  ball = BallState{}; // as in a new process

  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL), 0);
  // The first delivery finds a ball at rest in the hand, with its boundary and surfaces.
  EXPECT_EQ(ball.state, static_cast<uint32_t>(BALL_HELD));
  EXPECT_EQ(ball.boundary_count, BALL_BOUNDARY_POINTS);
  EXPECT_GT(ball.pitch_surface.rolling, 0.0f);
  EXPECT_EQ(ball.vel.x, 0.0f);

  ASSERT_FALSE(m_run.seen.empty());
  const Snapshot* const title = first([](const Snapshot& s) { return s.picture == "feg\\title.tga"; });
  const Snapshot* const inInitGame = first([](const Snapshot& s) { return s.mouse && s.sound; });
  const Snapshot* const complete = first([](const Snapshot& s) { return s.startupComplete; });
  const Snapshot* const loading = first([](const Snapshot& s) { return s.picture == "feg\\loading.tga"; });
  ASSERT_NE(title, nullptr);
  ASSERT_NE(inInitGame, nullptr);
  ASSERT_NE(complete, nullptr);
  ASSERT_NE(loading, nullptr);

  EXPECT_TRUE(title->window) << "the window comes before the title picture";
  EXPECT_FALSE(title->mouse) << "the title is up before InitGame";
  EXPECT_LT(title->time, inInitGame->time);
  EXPECT_LT(inInitGame->time, complete->time);
  EXPECT_GE(complete->time - title->time, 5000u) << "the title stays at least 5.0 s";
  EXPECT_LT(complete->time - title->time, 5100u) << "and not much longer when InitGame is quick";
  EXPECT_GE(loading->time, complete->time);
  // The desktop closed the window 0.5 s into the loading picture; the frame
  // loop took that only once the picture's 2.0 s were over (the clock's last
  // reading), and it ended the run.
  EXPECT_FALSE(IsWindow(g_hWnd));
  EXPECT_GE(m_run.seen.back().time - loading->time, 2000u);
  EXPECT_LT(m_run.seen.back().time - loading->time, 2200u);

  // Shutdown: the mouse and the sound engine are gone, user.ini was written
  // back, the cursor count is where it was, the class is gone.
  EXPECT_EQ(g_pMouse, nullptr);
  EXPECT_EQ(sound_engine, nullptr);
  bool ok = false;
  const std::string userIni = read_host_file("user.ini", &ok);
  ASSERT_TRUE(ok);
  EXPECT_NE(userIni.find("PlayMovies = 0"), std::string::npos);
  // A second shutdown (the match's pump after a quit) releases nothing twice and writes nothing.
  std::filesystem::remove("user.ini");
  OnShutdown();
  EXPECT_FALSE(std::filesystem::exists("user.ini"));
  EXPECT_EQ(ShowCursor(TRUE) - 1, cursorBefore);
  ShowCursor(FALSE);
  WNDCLASSA again = {};
  again.lpfnWndProc = WndProc;
  again.lpszClassName = "Wendmoor";
  EXPECT_NE(RegisterClassA(&again), 0) << "the class was unregistered";
  UnregisterClassA("Wendmoor", nullptr);
}

} // namespace
