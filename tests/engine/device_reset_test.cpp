// Device resets with a ground loaded: switching the resolution and
// multisampling and back, and a hundred forced losses each followed by the
// match pump's reset, leave the same picture and no more device objects
// than before; the format choice and the error names.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/internal/vertex_shaders.h"
#include "engine/textures.h"
#include "match/fe_settings.h"
#include "platform/d3d8_hooks.h"
#include "tests/engine/ground_device_fixture.h"
#include "tests/support/d3d_device.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using test_support::CTestDevice;

namespace {

class DeviceResetTest : public GroundDeviceTest {
protected:
  void SetUp() override {
    g_bWindowed = 1;
    // An inactive game waits in the pump for a message; the tests have none to send.
    SetAppActive(1);
    FE_SETTINGS.shadows = 2; // before the assets load
    GroundDeviceTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ground_view_load(theGAME(), 3, 10), 0);
    ground_view_set(theGAME(), "bowler");
    engine_set_multisample(0);
    engine_resize(kWidth, kHeight, 32);
  }
  void TearDown() override {
    g_bWindowed = 0;
    SetAppActive(0);
    engine_set_multisample(0);
    GroundDeviceTest::TearDown();
  }
};

TEST_F(DeviceResetTest, ModeSwitchesAndBackGiveTheSamePicture) {
  const std::vector<uint32_t> before = picture();
  const size_t resources = d3d8_resource_count(t.device);
  ASSERT_EQ(texture_is_render_target(TEXTURE_SLOT_SHADOW_TARGET), 1);
  engine_resize(320, 240, 32);
  EXPECT_EQ(picture().size(), size_t{320} * 240);
  EXPECT_EQ(engine_set_multisample(4), 4);
  engine_resize(kWidth, kHeight, 32);
  EXPECT_EQ(g_PresentParams.MultiSampleType, D3DMULTISAMPLE_4_SAMPLES);
  const std::vector<uint32_t> smoothed = picture();
  ASSERT_EQ(smoothed.size(), before.size());
  EXPECT_NE(smoothed, before) << "edges are smoothed";
  size_t near = 0;
  for (size_t i = 0; i < before.size(); ++i)
    near += test_support::colours_near(before[i], smoothed[i], 40) ? 1 : 0;
  EXPECT_GT(near, before.size() * 9 / 10) << "multisampling only softens edges";
  engine_set_multisample(0);
  engine_resize(kWidth, kHeight, 32);
  EXPECT_EQ(picture(), before);
  EXPECT_EQ(d3d8_resource_count(t.device), resources);
  EXPECT_EQ(texture_is_render_target(TEXTURE_SLOT_SHADOW_TARGET), 1);
  EXPECT_NE(texture_record(TEXTURE_SLOT_SHADOW_TARGET)->texture, nullptr);
}

TEST_F(DeviceResetTest, AHundredLostDevicesComeBackWhole) {
  const std::vector<uint32_t> before = picture();
  const size_t shaders = d3d8_vertex_shader_count(t.device);
  const size_t resources = d3d8_resource_count(t.device);
  for (int cycle = 0; cycle < 100; ++cycle) {
    d3d8_hold_device_lost(t.device, true);
    ASSERT_EQ(t.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(engine_message_pump(theGAME()), 1);
    d3d8_hold_device_lost(t.device, false);
    ASSERT_EQ(engine_message_pump(theGAME()), 1) << "cycle " << cycle;
    ASSERT_EQ(t.device->TestCooperativeLevel(), D3D_OK);
  }
  EXPECT_EQ(d3d8_vertex_shader_count(t.device), shaders);
  EXPECT_EQ(d3d8_resource_count(t.device), resources);
  EXPECT_EQ(picture(), before);
}

// A reset puts the device's transforms back to identity, and the render
// camera sets its projection only when it moves: a still shot after a loss or
// a mode switch must still be seen through it, not through identity.
TEST_F(DeviceResetTest, AStillCamerasProjectionOutlivesTheReset) {
  picture();
  D3DMATRIX before = {};
  ASSERT_EQ(t.device->GetTransform(D3DTS_PROJECTION, &before), D3D_OK);
  const D3DMATRIX identity = {{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}};
  ASSERT_NE(std::memcmp(&before, &identity, sizeof before), 0);
  const auto projection_kept = [&](const char* const what) {
    D3DMATRIX after = {};
    ASSERT_EQ(t.device->GetTransform(D3DTS_PROJECTION, &after), D3D_OK);
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << what;
  };
  d3d8_hold_device_lost(t.device, true);
  EXPECT_EQ(engine_message_pump(theGAME()), 1);
  d3d8_hold_device_lost(t.device, false);
  ASSERT_EQ(engine_message_pump(theGAME()), 1);
  ASSERT_EQ(t.device->TestCooperativeLevel(), D3D_OK);
  projection_kept("a lost device reset by the pump");
  engine_resize(320, 240, 32);
  projection_kept("a mode switch");
  engine_resize(kWidth, kHeight, 32);
}

// The formats a reset asks for, from the preference lists by colour depth and
// video memory; the stand-in shows X8R8G8B8, X1R5G5B5 and R5G6B5 and has no D24X4S4.
TEST_F(DeviceResetTest, FullScreenFormatsFollowTheListsAndWindowedUsesD16) {
  struct Case {
    const char* what;
    int depth;
    int video_memory;
    D3DFORMAT recorded_back; // UNKNOWN: the reset records none
    D3DFORMAT depth_format;
  } const cases[] = {
      {"16 bits, 64 MB: lists backwards", 16, 64, D3DFMT_X8R8G8B8, D3DFMT_D24S8},
      {"16 bits, 4 MB: lists forwards", 16, 4, D3DFMT_R5G6B5, D3DFMT_D16},
      {"32 bits", 32, 64, D3DFMT_UNKNOWN, D3DFMT_D32},
  };
  const int memory = g_iVideoMemory;
  g_bWindowed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iVideoMemory = c.video_memory;
    Global::SetBackBufferFormat(D3DFMT_UNKNOWN);
    engine_resize(kWidth, kHeight, c.depth);
    EXPECT_EQ(Global::GetBackBufferFormat(), c.recorded_back);
    EXPECT_EQ(engine_d3d_get_depth_format(), static_cast<uint32_t>(c.depth_format));
  }
  g_iVideoMemory = memory;
  g_bWindowed = 1;
  engine_resize(kWidth, kHeight, 32);
  EXPECT_EQ(engine_d3d_get_depth_format(), static_cast<uint32_t>(D3DFMT_D16));
  EXPECT_EQ(t.device->TestCooperativeLevel(), D3D_OK);
}

TEST(DeviceResetNames, ErrorsAreNamedAndMultisampleLevelsMapped) {
  EXPECT_STREQ(engine_d3d_error_text(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_STREQ(engine_d3d_error_text(D3D_OK), "D3D_OK");
  EXPECT_STREQ(engine_d3d_error_text(0x12345), "Unlisted D3D Error");
  EXPECT_EQ(engine_check_multisample(2, 24), 0) << "only 16 and 32 bits";
}

} // namespace
