// The software rasteriser draws the front end's texel-aligned pictures by its
// fast 2D path: each page must look as it does when the general path draws
// everything, which a depth-tested draw at the start of the frame forces.
#include "tests/support/d3d_device.h"
#include "tests/support/fe_test_env.h"

#include "platform/d3d8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One frame of the page, standing still, drawn as the frame loop draws it.
std::vector<uint32_t> still_frame(IDirect3DDevice8* const dev, const bool general) {
  CMenuManager* const manager = MenuMgr();
  manager->SetFrameTime(0.0f);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
  if (general) test_support::keep_frame_on_general_path(dev);
  fe_test::render_states(dev);
  dev->BeginScene();
  manager->Draw();
  dev->EndScene();
  std::vector<uint32_t> image = fe_test::pixels();
  test_support::end_frame_without_depth(dev);
  return image;
}

TEST(FastPath, PagesLookAsTheGeneralPathDrawsThem) {
  CMenuManager* const manager = fe_test::fresh_manager();
  IDirect3DDevice8* const dev = fe_test::device();
  if (dev == nullptr) GTEST_SKIP() << "no offscreen device";
  for (const char* const page : fe_test::STILL_PAGES) {
    SCOPED_TRACE(page);
    fe_test::show_still_page(page);
    const std::vector<uint32_t> fast = still_frame(dev, false), general = still_frame(dev, true);
    EXPECT_EQ(test_support::differing_pixels(fast, still_frame(dev, false)), 0)
        << "the page does not stand still";
    EXPECT_EQ(test_support::differing_pixels(fast, general), 0);
  }
  manager->GoToScreen("MAINMENU", 0);
  fe_test::settle();
}

} // namespace
