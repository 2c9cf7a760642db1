// Every ground of the data set drawn on the offscreen device: sky at the top
// of the picture, grass below, and the same picture with the render-state
// cache off.
#include "engine/ground_view.h"

#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/appearance.h"
#include "engine/engine.h"
#include "engine/grounds.h"
#include "engine/model.h"
#include "engine/render_states.h"
#include "platform/d3d8_hooks.h"
#include "tests/support/d3d_device.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using test_support::CTestDevice;

namespace {

constexpr UINT kWidth = 160;
constexpr UINT kHeight = 120;

struct Channels {
  int r, g, b;
};
Channels channels(const uint32_t p) {
  return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

class GroundViewTest : public ::testing::Test {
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
    g_PresentParams = {};
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  std::vector<uint32_t> picture() {
    ground_view_draw(theGAME());
    return t.Pixels();
  }

  test_support::ScopedWorkingFolder cwd{WENDMOOR_DATA_DIR};
  CTestDevice t;
};

TEST_F(GroundViewTest, EveryGroundHasSkyAboveAndGrassBelow) {
  for (int ground = 0; ground < GROUND_TABLE_COUNT; ++ground) {
    SCOPED_TRACE(ground);
    ASSERT_EQ(ground_view_load(theGAME(), ground, 10), 0);
    EXPECT_EQ(theGAME()->engine.models[INDEX_STADIUM].parts.count, ground == 21 ? 3 : 2);
    ASSERT_EQ(ground_view_set(theGAME(), "bowler"), 0);
    const std::vector<uint32_t> pixels = picture();
    ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight);
    int sky = 0, grass = 0;
    for (UINT x = 0; x < kWidth; x += 8) {
      const Channels top = channels(pixels[2 * kWidth + x]);
      const Channels bottom = channels(pixels[(kHeight - 3) * kWidth + x]);
      sky += top.b > top.r && top.b > 120 ? 1 : 0;
      grass += bottom.g > bottom.r + 30 && bottom.g > bottom.b + 30 ? 1 : 0;
    }
    EXPECT_GE(sky, 18) << "blue sky along the top row";
    EXPECT_GE(grass, 18) << "grass along the bottom row";
  }
}

// Pixels of the picture near a kit colour, lit or in shade.
int kit_pixels(const std::vector<uint32_t>& pixels, bool (*near)(Channels)) {
  int count = 0;
  for (const uint32_t p : pixels) count += near(channels(p)) ? 1 : 0;
  return count;
}
bool yellow(const Channels c) { return c.r > 140 && c.g > 110 && c.b < 70 && c.r > c.b + 90; }

TEST_F(GroundViewTest, PlayersStandInTheirSidesColours) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ground_view_set(theGAME(), "bowler");
  // The fielding side in the first side's yellow shirts, then in the seventh's green.
  const int in_yellow = kit_pixels(picture(), yellow);
  EXPECT_GT(in_yellow, 40);
  LoadFieldingKit(theGAME(), 6, KIT_UNIFORMS);
  EXPECT_LT(kit_pixels(picture(), yellow), in_yellow / 10);
}

TEST_F(GroundViewTest, TheStateCacheChangesNothingOnScreen) {
  ASSERT_EQ(ground_view_load(theGAME(), 6, 10), 0);
  ground_view_set(theGAME(), "side");
  engine_state_cache_enable(true);
  const std::vector<uint32_t> cached = picture();
  engine_state_cache_enable(false);
  const std::vector<uint32_t> uncached = picture();
  EXPECT_EQ(cached, uncached);
  EXPECT_EQ(ground_view_set(theGAME(), "nowhere"), -1);
}

} // namespace
