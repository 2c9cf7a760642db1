// A small offscreen device with the game's shared assets loaded from the
// built data set, for tests that draw a ground and read the picture back.
#pragma once

#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/ground_view.h"
#include "engine/internal/render_states.h"
#include "match/fe_settings.h"
#include "match/flow/match_assets.h"
#include "tests/support/d3d_device.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

class GroundDeviceTest : public ::testing::Test {
public:
  static constexpr UINT kWidth = 160;
  static constexpr UINT kHeight = 120;

protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(kWidth, kHeight));
    *Global::GetDevicePtr() = t.device;
    Global::SetD3D(t.d3d);
    g_PresentParams = t.params;
    std::strcpy(RootPath, ".\\");
    LoadGameAssets(theGAME());
  }
  void TearDown() override {
    UnloadGameAssets(theGAME());
    engine_state_cache_enable(true);
    FE_SETTINGS.shadows = 0;
    g_PresentParams = {};
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  std::vector<uint32_t> picture() {
    ground_view_draw(theGAME());
    return t.Pixels();
  }

  test_support::ScopedWorkingFolder cwd{WENDMOOR_DATA_DIR};
  test_support::CTestDevice t;
};
