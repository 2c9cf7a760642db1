// The 3D player viewer as the menu manager draws it: loaded with the
// front-end pages, drawn over the player editor's page and nowhere else, and
// animated (two frames 200 ms apart differ inside its rectangle).  The
// editor is entered as the squad page enters it, on a player of a shipped squad.
#include "fe_test_env.h"
#include "match/flow/match_assets.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "engine/engine.h"
#include "frontend/screens/squads.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kLeft = 180, kTop = 180, kRight = 420, kBottom = 400;

long s_now = 0; // ms
long test_clock() { return s_now; }

class PlayerViewerPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
    ASSERT_TRUE(test_support::load_shipped_teams());
    LoadGameAssets(theGAME());
    engine_timer_create(test_clock);
    // The pages were built before the engine ran: load the viewer as the pages' reload does.
    load_player_viewer(theGAME(), GetViewerState());
    ASSERT_EQ(GetViewerState()->loaded, 1);
  }
  void TearDown() override {
    if (manager == nullptr || fe_test::device() == nullptr) return;
    unload_player_viewer(theGAME(), GetViewerState());
    UnloadGameAssets(theGAME());
    manager->ActivateScreen(manager->FindScreen("MAINMENU"));
  }
  void show(const char* const page) {
    manager->GoToScreen(page, 0);
    for (int i = 0; i < 40 && manager->IsTransitionRunning(); ++i) frame_after(40);
    ASSERT_STREQ(manager->GetActiveScreen()->GetName(), page);
  }
  std::vector<uint32_t> frame_after(const long ms) {
    s_now += ms;
    // No frame time: the page's own background stands still.
    fe_test::frame(0, 0, 0, 0.0f);
    return fe_test::pixels();
  }

  CMenuManager* manager = nullptr;
};

// Pixels of the viewer's rectangle that differ between two pictures.
int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const bool in_rect) {
  int n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
      if (inside == in_rect && (a[y * 640 + x] | 0xFF000000u) != (b[y * 640 + x] | 0xFF000000u)) ++n;
    }
  return n;
}

TEST_F(PlayerViewerPageTest, ThePlayerEditorShowsAnAnimatedBatsman) {
  manager->SetPlayerViewer(1);
  g_editorTeam = 7;
  g_squadsPlayer = 3;
  show("PLAYEREDITOR");
  // The page without the viewer, for comparison.
  manager->SetPlayerViewer(0);
  const std::vector<uint32_t> page = frame_after(40);
  manager->SetPlayerViewer(1);
  for (int i = 0; i < 5; ++i) frame_after(40);
  const std::vector<uint32_t> first = frame_after(40);
  const std::vector<uint32_t> later = frame_after(200);
  EXPECT_GT(differing(page, first, true), 2000) << "a batsman stands in the viewer's rectangle";
  EXPECT_EQ(differing(page, first, false), 0) << "and nothing changes outside it";
  EXPECT_GT(differing(first, later, true), 100) << "frames 200 ms apart differ: he moves";
}

TEST_F(PlayerViewerPageTest, OtherPagesDoNotShowIt) {
  manager->SetPlayerViewer(1);
  show("MAINMENU");
  // Still, the page comes from its picture from its second frame on, which
  // rounds otherwise than the page drawn draw by draw: both frames are taken from it.
  frame_after(40);
  frame_after(40);
  const std::vector<uint32_t> first = frame_after(40);
  const std::vector<uint32_t> later = frame_after(200);
  EXPECT_EQ(differing(first, later, true), 0);
}

} // namespace
