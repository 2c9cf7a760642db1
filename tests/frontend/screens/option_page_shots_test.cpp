// Pictures of the option, controller and unlock-code pages for a person to
// judge: with WENDMOOR_PAGE_SHOTS set to a folder, each page is drawn, once
// with a row under the pointer, and saved there as a PPM image.
#include "tests/support/fe_test_env.h"

#include "app/input.h"
#include "frontend/screens/page_common.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(OptionPageShots, DISABLED_TheOptionPages) {
  const char* const folder = std::getenv("WENDMOOR_PAGE_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "set WENDMOOR_PAGE_SHOTS to a folder";
  CMenuManager* const manager = fe_test::fresh_manager();
  if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
  // The pads, with Control.inf in a folder of the test's own.
  test_support::ScratchFolder folder_of_pads("option_shots", true);
  test_support::ScopedWorkingFolder in_folder(folder_of_pads.path());
  ASSERT_EQ(pad_open(fe_pad_holder()), 0);
  struct Shot {
    const char* page;
    int x, y; // where the pointer rests
  };
  const Shot shots[] = {
      {"OPTIONS", 280, 215},        {"GAMEOPTIONS", 330, 235},       {"SOUNDOPTIONS", 300, 255},
      {"DISPLAYOPTIONS", 300, 217}, {"CONTROLLEROPTIONS", 150, 180}, {"INSIDECN", 400, 262},
      {"WHITE", 600, 470}};
  for (const Shot& shot : shots) {
    manager->GoToScreen(shot.page, 0);
    fe_test::settle();
    for (int i = 0; i < 40; ++i) fe_test::frame(shot.x, shot.y, 0, 0.05f);
    EXPECT_TRUE(fe_test::save_ppm(std::string(folder) + "/" + shot.page + ".ppm")) << folder;
  }
  pad_close(fe_pad_holder());
}

} // namespace
