/*
 * Tests the engine's start and close with its tables and pads, the pad query wrappers driven by
 * pushed keyboard keys, the match message pump (posted messages, an inactive game, a lost device,
 * a quit), and binding, drawing, placing and freeing objects and motions. Every test runs in the
 * EngineCore fixture, which gives the engine a scratch working folder and a visible popup window
 * whose procedure counts WM_USER messages, then calls engine_init. TearDown undoes this in reverse
 * order, closing the engine before the window goes. Pending messages are drained before init and
 * after each key push, so the window procedure has run before the engine reads input or a pump
 * test expects an empty queue.
 */
#include "app/game_object.h"
#include "app/global.h"
#include "app/input.h"
#include "engine/engine.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/d3d_device.h"
#include "tests/support/headless.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Incremented by counting_proc. The pump test resets it and expects 1, then 2, which shows that
// the pump dispatched each posted message to the window.
int g_userMessages = 0;

// Counts WM_USER and hands every message, WM_USER included, to the default procedure.
LRESULT CALLBACK counting_proc(const HWND window, const UINT message, const WPARAM wParam,
                               const LPARAM lParam) {
  if (message == WM_USER) ++g_userMessages;
  return DefWindowProcA(window, message, wParam, lParam);
}

// The engine started as the game starts it, in a working folder of its own
// (Control.inf is written there) with an active window.
class EngineCore : public ::testing::Test {
protected:
  // The working folder is entered before engine_init because the pads write Control.inf into the
  // current folder. The window and Hwnd are set up first so the engine starts with an active
  // window.
  void SetUp() override {
    test_support::use_headless_drivers();
    platform_reset_input();
    m_folder = std::make_unique<test_support::ScratchFolder>("engine_core", true);
    m_cwd = std::make_unique<test_support::ScopedWorkingFolder>(m_folder->path());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = counting_proc;
    windowClass.lpszClassName = "EngineCoreTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    m_window = CreateWindowExA(0, "EngineCoreTest", "test", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    Global::SetHwnd(m_window);
    SetAppActive(1);
    // Messages from creating the window are dispatched here, so a later pump finds only what the
    // test posts.
    drain();
    ASSERT_EQ(engine_init(theGAME()), 0);
  }

  // The engine closes while the window still exists. The drain after DestroyWindow dispatches the
  // destroy messages before the class is unregistered. The null instance matches the zero
  // hInstance the class was registered with.
  void TearDown() override {
    engine_close(theGAME());
    SetAppActive(0);
    DestroyWindow(m_window);
    drain();
    UnregisterClassA("EngineCoreTest", nullptr);
    Global::SetHwnd(nullptr);
    m_cwd.reset();
    m_folder.reset();
    platform_reset_input();
  }

  void drain() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }

  // Draining after the push delivers the key to the window before the next engine_update samples
  // the pads.
  void key(const int vk, const bool down) {
    platform_push_key(m_window, vk, down);
    drain();
  }

  std::unique_ptr<test_support::ScratchFolder> m_folder;
  std::unique_ptr<test_support::ScopedWorkingFolder> m_cwd;
  HWND m_window = nullptr;
};

} // namespace

// Both tables hold 42 entries, so valid indexes are 0 to 41. The engine is initialised again at
// the end so TearDown closes an open engine, as it does in every other test.
TEST_F(EngineCore, StartsItsTablesAndPadsAndClosesThemAgain) {
  const Engine& engine = theGAME()->engine;
  EXPECT_EQ(engine.object_count, 42);
  EXPECT_EQ(engine.model_count, 42);
  EXPECT_EQ(engine.motion_count, 1000);
  ASSERT_NE(engine.mbcfg, nullptr);
  EXPECT_EQ(engine.mbcfg[0].index, -1) << "no blend configuration in this folder";
  EXPECT_EQ(engine.models[7].lights, &engine.lights);
  ASSERT_NE(engine.pads, nullptr);
  ASSERT_NE(engine.pads->m_pManager, nullptr);
  EXPECT_EQ(engine.pads->m_pManager->GetPadType(0), PAD_TYPE_KEYBOARD);
  EXPECT_TRUE(test_support::read_host_file("Control.inf").find("KEYBOARD") != std::string::npos)
      << "the pads wrote their defaults";

  engine_close(theGAME());
  EXPECT_EQ(engine.object_count, 0);
  EXPECT_EQ(engine.cobject, nullptr);
  EXPECT_EQ(engine.pads, nullptr);
  EXPECT_EQ(GetCObject(3), nullptr) << "no table: nothing to fall back on";
  engine_close(theGAME()); // closing twice is harmless
  ASSERT_EQ(engine_init(theGAME()), 0);
}

// Pads 0 and 1 answer for themselves, 99 for either pad and -1 for neither. With W held after one
// update, pads 0, 1 and 99 give pressed 1 and not_held 0, and pad -1 gives 0 and 1. A second
// update with W still held makes pressed 0, because pressed reports only the first update.
TEST_F(EngineCore, PadWrappers) {
  GameObject* const game = theGAME();
  EXPECT_EQ(engine_pad_not_held(game, -1, PAD_U), 1);
  key('W', true); // PAD_U of both keyboard pads
  engine_update(game);
  struct Case {
    int pad;
    int pressed, not_held;
  } const cases[] = {{0, 1, 0}, {1, 1, 0}, {99, 1, 0}, {-1, 0, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(engine_pad_pressed(game, c.pad, PAD_U), c.pressed) << c.pad;
    EXPECT_EQ(engine_pad_not_held(game, c.pad, PAD_U), c.not_held) << c.pad;
  }
  EXPECT_EQ(engine_pad_pressed_any(game, PAD_U), 1);
  engine_update(game);
  EXPECT_EQ(engine_pad_pressed(game, 99, PAD_U), 0) << "held, not pressed again";
  EXPECT_EQ(engine_pad_not_held(game, 0, PAD_U), 0);
  key('W', false);

  // Pad 1's stick moves: either pad reports it.
  game->engine.pads->m_pManager->GetPad(0)->setMap(PAD_ALX, -1);
  key(VK_NUMPAD6, true); // PAD_ARX
  engine_update(game);
  // The rose and fell queries accept 99 as either pad, but engine_pad_analog with 99 returns 0
  // while pad 1 returns 1.
  EXPECT_EQ(engine_pad_axis_rose(game, 1), 1);
  EXPECT_EQ(engine_pad_axis_rose(game, 99), 1);
  EXPECT_EQ(engine_pad_axis_fell(game, 99), 0);
  EXPECT_EQ(engine_pad_analog(game, 1, PAD_ARX), 1);
  EXPECT_EQ(engine_pad_analog(game, 99, PAD_ARX), 0);
  key(VK_NUMPAD6, false);
  engine_update(game);
  EXPECT_EQ(engine_pad_axis_fell(game, 99), 1);
}

// Returns checked: 1 when a message was handled or the device was lost or reset, 0 when the queue
// is empty and the device is fine or absent.
TEST_F(EngineCore, TheMatchPumpHandlesMessagesAndTheLostDevice) {
  GameObject* const game = theGAME();
  g_userMessages = 0;
  PostMessageA(m_window, WM_USER, 0, 0);
  EXPECT_EQ(engine_message_pump(game), 1);
  EXPECT_EQ(g_userMessages, 1);
  EXPECT_EQ(engine_message_pump(game), 0) << "nothing waiting, no device";

  // Inactive, the pump waits for the next message.
  SetAppActive(0);
  PostMessageA(m_window, WM_USER, 0, 0);
  EXPECT_EQ(engine_message_pump(game), 1);
  EXPECT_EQ(g_userMessages, 2);
  SetAppActive(1);

  test_support::CTestDevice device;
  ASSERT_TRUE(device.Open(64, 48));
  // Opening the device can queue messages. They are drained so the next pump has nothing to handle
  // and returns 0.
  drain();
  *Global::GetDevicePtr() = device.device;
  EXPECT_EQ(engine_message_pump(game), 0);
  d3d8_hold_device_lost(device.device, true);
  EXPECT_EQ(engine_message_pump(game), 1);
  d3d8_hold_device_lost(device.device, false);
  EXPECT_EQ(engine_message_pump(game), 1) << "the reset went through";
  *Global::GetDevicePtr() = nullptr;
}

// The quit is not the engine's to carry out: the pump says so and leaves the
// message queued, so every later pump and then the front-end loop see it.
TEST_F(EngineCore, AQuitMessageInTheMatchIsLeftForTheFrontEndLoop) {
  GameObject* const game = theGAME();
  // The queue is emptied first so the quit is the only message the pump can see.
  drain();
  PostQuitMessage(7);
  EXPECT_EQ(engine_message_pump(game), ENGINE_PUMP_QUIT);
  EXPECT_EQ(engine_message_pump(game), ENGINE_PUMP_QUIT) << "a later pump sees it too";
  MSG msg = {};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM{7}) << "with its exit code";
  EXPECT_EQ(engine_message_pump(game), ENGINE_PUMP_IDLE) << "taken by the front-end loop, it is gone";
}

// Index 42 is one past the 42 objects and models, so drawing it returns 1 and binding model 42
// returns -1, the same as drawing object 5 with no model bound.
TEST_F(EngineCore, ObjectOperationsOverTheTables) {
  GameObject* const game = theGAME();
  EXPECT_EQ(engine_draw_object(game, 5), 1) << "no model bound";
  EXPECT_EQ(engine_draw_object(game, 42), 1);
  EXPECT_EQ(engine_bind_object(game, 5, 42), -1);

  // Binding replaces the controller and its items.
  engine_test::fill_skeletal(cmotion_raw(100), 12, [](int f) { return D3DXVECTOR4(f, 0, 30, 1); });
  engine_test::make_player_model(5, 5921);
  ASSERT_EQ(engine_bind_object(game, 5, 5), 0);
  const D3DXVECTOR4 at(0, 0, 0, 1);
  ASSERT_EQ(cobject_start_motion_at(GetCObject(5), nullptr, 0, &at, 0, cmotion_raw(100), nullptr, ANIM_PLAY),
            0);
  cobject_queue_motion(GetCObject(5), nullptr, cmotion_raw(100), nullptr, ANIM_PLAY, nullptr);
  // Rebinding over a running and queued motion drops the controller and leaves a fresh replay with
  // a player and no ball.
  ASSERT_EQ(engine_bind_object(game, 5, 5), 0);
  EXPECT_EQ(GetCObject(5)->ac, nullptr);
  ASSERT_NE(GetCObject(5)->replay, nullptr);
  EXPECT_NE(GetCObject(5)->replay->player, nullptr);
  EXPECT_EQ(GetCObject(5)->replay->ball, nullptr);

  EXPECT_EQ(engine_set_object_transform(game, 5, 1, 2, 3, 0, 0, 0), 0);
  EXPECT_FLOAT_EQ(game->engine.models[5].position.z, 3.0f);
  EXPECT_EQ(engine_draw_object(game, 5), 0);

  engine_test::fill_skeletal(cmotion_raw(101), 3, [](int) { return D3DXVECTOR4(0, 0, 0, 1); });
  // Records 100 and 101 are the only filled motions, so the count freed is 2 and record 100 is
  // left MOTION_EMPTY.
  EXPECT_EQ(engine_free_all_motions(game), 2);
  EXPECT_EQ(cmotion_raw(100)->type, MOTION_EMPTY);
}
