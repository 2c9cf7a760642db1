// Global services: the video-memory bands, user.ini preferences, the frame
// timer and the busy wait.
#include "app/global.h"

#include "app/game_object.h"
#include "platform/win32.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// A mebibyte; the cases give memory in bytes and expect whole megabytes back.
constexpr uint64_t kMB = 1u << 20;

// The cases expect the card's memory and the desktop's bytes to be summed and floored to whole
// megabytes, with 23 to 25, 36 to 38 and 68 to 70 reported as 7 and any other sum as itself; 24 MB
// plus 614400 bytes is 24.6, floored to 24, inside the first band, so 7.
TEST(VideoMemory, BandsReadAsSeven) {
  struct Case {
    const char* name;
    uint64_t total;
    uint64_t display;
    int mb;
  };
  const Case cases[] = {
      // 24 MB plus a 640 x 480 16-bit desktop: 24.6 MB.
      {"24.6 MB", 24 * kMB, 640 * 480 * 2, 7},
      {"26.0 MB", 26 * kMB, 0, 26},
      {"36 MB", 32 * kMB, 4 * kMB, 7},
      {"39 MB", 39 * kMB, 0, 39},
      {"70.9 MB", 70 * kMB + 9 * kMB / 10, 0, 7},
      {"71 MB", 71 * kMB, 0, 71},
      {"22 below the first band", 22 * kMB, 0, 22},
      {"23 first of the band", 23 * kMB, 0, 7},
      {"25 last of the band", 25 * kMB, 0, 7},
      {"35 below the second band", 35 * kMB, 0, 35},
      {"38 last of the second band", 38 * kMB, 0, 7},
      {"67 below the third band", 64 * kMB, 1024 * 768 * 4, 67},
      {"68 first of the third band", 68 * kMB, 0, 7},
      {"just short of 23 stays 22", 23 * kMB - 4096, 0, 22},
      {"nothing", 0, 0, 0},
      {"a large card", 4095 * kMB, 1920 * 1080 * 4, 4102},
  };
  // Flooring shows in 23 MB less 4096 bytes giving 22, and in 4095 MB plus about 7.9 MB of desktop
  // giving 4102.
  for (const Case& c : cases) EXPECT_EQ(video_memory_megabytes(c.total, c.display), c.mb) << c.name;
}

TEST(VideoMemory, QueryGivesAnEstimate) {
  // Cleared first so the check sees what QueryVideoMemory stored, not a value left by another
  // test.
  g_iVideoMemory = 0;
  QueryVideoMemory();
  // Never 0 by accident: that would mean "below 8 MB" to the display code.
  EXPECT_GE(Global::GetVideoMemory(), 8);
}

// Runs the body with user.ini read from and written to a scratch folder.
class Preferences : public testing::Test {
protected:
  // user.ini is read and written in the working folder, so each test moves into its own scratch
  // folder and keeps the old one to return to.
  void SetUp() override {
    ASSERT_NE(getcwd(m_szOld, sizeof(m_szOld)), nullptr);
    ASSERT_EQ(chdir(m_folder.path().c_str()), 0);
  }
  void TearDown() override {
    // The shared g_UserIni is emptied so keys loaded here do not carry into other tests.
    g_UserIni.Clear();
    ASSERT_EQ(chdir(m_szOld), 0);
  }
  test_support::ScratchFolder m_folder{"global_prefs", true};
  char m_szOld[4096] = {};
};

TEST_F(Preferences, WindowedKey) {
  struct Case {
    const char* file; // null: no user.ini
    BYTE windowed;
  };
  const Case cases[] = {
      {nullptr, 0},
      {"[Screen Mode]\nWindowed = 1\n", 1},
      {"[Screen Mode]\nWindowed = 2\n", 1},
      {"[Screen Mode]\nWindowed = 0\n", 0},
      {"[Screen Mode]\nWindowed = yes\n", 0}, // not a number: 0
      {"[Screen Mode]\nWindowed = -1\n", 0},  // reads as missing
      {"[screen mode]\r\nWindowed = 1\r\n", 1},
      {"[Front End]\nPlayMovies = 0\n", 0},
  };
  for (const Case& c : cases) {
    // Every case starts with no file, so a null case really runs without one instead of reading
    // the previous case's text.
    unlink("user.ini");
    if (c.file != nullptr) {
      ASSERT_TRUE(test_support::write_host_file("user.ini", c.file));
    }
    // A value no case expects, so each expectation proves ReadPreferences set the flag, even when
    // the file or key is missing.
    g_bWindowed = 7;
    Global::ReadPreferences();
    EXPECT_EQ(Global::IsWindowed(), c.windowed) << (c.file != nullptr ? c.file : "(no file)");
  }
}

TEST_F(Preferences, WrittenBackAtShutdown) {
  ASSERT_TRUE(test_support::write_host_file("user.ini",
                                            "[Screen Mode]\nWindowed = 1\n\n[System]\nRootPath = data\\\n"));
  Global::ReadPreferences();
  // The file is removed before writing, so what is read back comes from the preferences held in
  // memory.
  ASSERT_EQ(unlink("user.ini"), 0);
  Global::WritePreferences();
  bool ok = false;
  const std::string written = test_support::read_host_file("user.ini", &ok);
  ASSERT_TRUE(ok);
  EXPECT_NE(written.find("Windowed = 1"), std::string::npos) << written;
  EXPECT_NE(written.find("RootPath = data\\"), std::string::npos) << written;

  // With no user.ini at start-up an empty one is created.
  ASSERT_EQ(unlink("user.ini"), 0);
  Global::ReadPreferences();
  Global::WritePreferences();
  test_support::read_host_file("user.ini", &ok);
  EXPECT_TRUE(ok);
}

// The time the fake clocks report; fixed_clock returns it unchanged, ticking_clock adds 10 ms per
// read and counts the reads.
DWORD g_clock = 0;
int g_clockReads = 0;
DWORD fixed_clock() { return g_clock; }
DWORD ticking_clock() {
  ++g_clockReads;
  return g_clock += 10;
}

class FrameTimer : public testing::Test {
protected:
  void TearDown() override { win32_time_set_source(nullptr); }
};

TEST_F(FrameTimer, DeltaAcrossTheClockWrap) {
  win32_time_set_source(fixed_clock);
  g_clock = 0xFFFFFFECu; // 20 ms before the wrap
  EXPECT_EQ(UpdateFrameTimer(), 0xFFFFFFECu);
  // 20 minus 0xFFFFFFEC in 32-bit unsigned arithmetic is 40, so a wrap between frames still gives
  // a 40 ms frame.
  g_clock = 20;
  EXPECT_EQ(UpdateFrameTimer(), 20u);
  EXPECT_EQ(g_frameDelta, 40u);
  EXPECT_FLOAT_EQ(*GetFrameTime(), 0.04f);
  EXPECT_EQ(g_lastFrameTicks, 20u);
  // From 20 to 60 is another 40 ms, which holds only if the previous call stored 20 as the last
  // frame's ticks.
  g_clock = 60;
  UpdateFrameTimer();
  EXPECT_FLOAT_EQ(*GetFrameTime(), 0.04f);
}

TEST_F(FrameTimer, WaitSumsFrameTimes) {
  win32_time_set_source(ticking_clock);
  g_clock = 1000;
  g_lastFrameTicks = 1000;
  g_clockReads = 0;
  // Zero and negative waits must return at once, reading the clock not at all and leaving the last
  // frame's ticks alone.
  WaitSeconds(0.0f);
  WaitSeconds(-1.0f);
  EXPECT_EQ(g_clockReads, 0);
  EXPECT_EQ(g_lastFrameTicks, 1000u);
  // Ten-millisecond frames: 0.045 s takes five of them.
  WaitSeconds(0.045f);
  // The reads give 1010 to 1050; at 1040 only 0.04 s has passed, short of 0.045, so a fifth read
  // is needed.
  EXPECT_EQ(g_clockReads, 5);
  EXPECT_EQ(g_lastFrameTicks, 1050u);
}

TEST(GlobalAccessors, SafeAndPlainFormsAgree) {
  EXPECT_EQ(theGAME(), &game);
  EXPECT_EQ(Global::GetSafeHwnd(), &g_hWnd);
  // A made-up handle, only stored and read back; each set is undone so later tests see no window.
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
  Global::SetHwnd(window);
  EXPECT_EQ(*Global::GetSafeHwnd(), window);
  Global::SetHwnd(nullptr);
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x5678));
  Global::SetHInstance(instance);
  EXPECT_EQ(*Global::GetSafeHInstance(), instance);
  Global::SetHInstance(nullptr);

  EXPECT_EQ(Global::GetDevicePtr(), &g_pd3dDevice);
  EXPECT_EQ(Global::GetSafeDevice(), nullptr);
  EXPECT_EQ(Global::GetSafeD3D(), Global::GetD3D());
  EXPECT_EQ(Global::GetBackBufferFormat(), D3DFMT_R5G6B5);
  Global::SetBackBufferFormat(D3DFMT_X8R8G8B8);
  EXPECT_EQ(Global::GetBackBufferFormat(), D3DFMT_X8R8G8B8);
  Global::SetBackBufferFormat(D3DFMT_R5G6B5);
  EXPECT_EQ(Global::GetUserIni(), &g_UserIni);
  HRESULT hr = E_FAIL;
  EXPECT_EQ(Global::CheckResult(&hr), &hr);
  SetAppActive(1);
  EXPECT_EQ(IsAppActive(), 1);
  SetAppActive(0);
  EXPECT_EQ(IsAppActive(), 0);
  EXPECT_NE(static_cast<void*>(GetViewerState()), static_cast<void*>(GetGroundState()));
  // Nothing to release is not a fault.
  Global::ReleaseDevice();
  Global::ReleaseD3D();
  EXPECT_EQ(g_pd3dDevice, nullptr);
}

TEST(GlobalAccessors, ReleaseDropsEveryReference) {
  test_support::CTestDevice dev;
  ASSERT_TRUE(dev.Open());
  // Extra references that a careless owner left behind go too.
  dev.device->AddRef();
  dev.device->AddRef();
  // The test's reference and the two extra ones now sit in the global; ReleaseDevice is expected
  // to drop them all and clear it.
  g_pd3dDevice = dev.device;
  EXPECT_EQ(Global::GetSafeDevice(), dev.device);
  Global::ReleaseDevice();
  EXPECT_EQ(g_pd3dDevice, nullptr);
  // Forgotten here so the test device does not touch the released object again.
  dev.device = nullptr;

  // An extra reference for SetD3D to hold; the getters must then return the same object.
  dev.d3d->AddRef();
  EXPECT_EQ(Global::SetD3D(dev.d3d), dev.d3d);
  EXPECT_EQ(Global::GetSafeD3D(), dev.d3d);
  Global::ReleaseD3D();
  EXPECT_EQ(Global::GetD3D(), nullptr);
  dev.d3d = nullptr;
}

} // namespace
