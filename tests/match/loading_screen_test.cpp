// The match loading screen: the ground's picture from the front-end pack, and
// the bar that every file loaded while the picture is up moves on, read back
// from the screen.
#include "app/file_load.h"
#include "app/game_object.h"
#include "frontend/drawing.h"
#include "match/flow/loading_screen.h"
#include "match/game_state.h"
#include "tests/support/fe_test_env.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class LoadingScreen : public ::testing::Test {
protected:
  void SetUp() override {
    fe_test::enter_data_folder();
    if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
    // The front end on the test device, whichever device an earlier test drew on.
    fe_test::fresh_manager();
    m_mode = g.tmnt_mode;
    m_resume = g.resume_state;
    m_venue = theGAME()->venue.venue_index;
  }
  void TearDown() override {
    load_bar_active = 0;
    load_bar_pos = 0;
    g.tmnt_mode = m_mode;
    g.resume_state = m_resume;
    theGAME()->venue.venue_index = m_venue;
    Drawing::ReleaseLoadingImage();
  }
  uint16_t m_mode = 0;
  uint16_t m_resume = 0;
  int32_t m_venue = 0;
};

// The bar's length on the screen: the last pixel of its row that differs
// from the picture shown without a bar, counted from the bar's left end.
constexpr int BAR_X = 231;
constexpr int BAR_ROW = 115;
int bar_on_screen(const std::vector<uint32_t>& shown, const std::vector<uint32_t>& bare) {
  int length = 0;
  for (int x = BAR_X; x < 640; ++x) {
    const size_t at = static_cast<size_t>(BAR_ROW) * 640 + x;
    if ((shown[at] & 0xFFFFFF) != (bare[at] & 0xFFFFFF)) length = x - BAR_X + 1;
  }
  return length;
}

TEST_F(LoadingScreen, TheGroundsPictureComesFromThePack) {
  struct Case {
    const char* what;
    uint16_t mode;
    uint16_t resume;
    int32_t venue;
    const char* picture;
  };
  const Case cases[] = {
      {"a competition match at Barbados", TMNT_WORLDCUP, RESUME_FRESH, 18, "feg\\ls\\bar.tga"},
      {"a competition match at Melbourne", TMNT_TESTSERIES, RESUME_FRESH, 0, "feg\\ls\\mel.tga"},
      {"a competition match at Sharjah", TMNT_SHARJAH, RESUME_FRESH, 21, "feg\\ls\\sha.tga"},
      {"a competition match at no ground", TMNT_KNOCKOUT, RESUME_FRESH, 22, "feg\\ls\\exhib.tga"},
      {"a single match at Barbados", TMNT_SINGLE, RESUME_FRESH, 18, "feg\\ls\\exhib.tga"},
      {"the nets", TMNT_SINGLE, RESUME_NETS, 18, "feg\\ls\\practice.tga"},
  };
  for (const Case& c : cases) {
    g.tmnt_mode = c.mode;
    g.resume_state = c.resume;
    theGAME()->venue.venue_index = c.venue;
    load_bar_pos = 55;
    show_loading_screen();
    EXPECT_STREQ(Drawing::GetLoadingImageName(), c.picture) << c.what;
    EXPECT_TRUE(Drawing::HasLoadingImage()) << c.what << ": the data set has the picture";
    EXPECT_EQ(load_bar_active, 1) << c.what;
    EXPECT_EQ(load_bar_pos, 0) << c.what;
    Drawing::ReleaseLoadingImage();
  }
}

TEST_F(LoadingScreen, TheBarMovesAsFilesLoadAndIsFullAtTheEnd) {
  g.tmnt_mode = TMNT_WORLDCUP;
  g.resume_state = RESUME_FRESH;
  theGAME()->venue.venue_index = 6;
  show_loading_screen();
  const std::vector<uint32_t> bare = fe_test::pixels();
  ASSERT_EQ(bare.size(), 640u * 480u);
  EXPECT_EQ(bar_on_screen(bare, bare), 0);

  // Steps 1, 395 and 900 of 790: nothing yet, half (143.5 drawn as 143), and no further than full.
  struct Step {
    int32_t before;
    int pixels;
  };
  int last = 0;
  for (const Step& step : {Step{0, 0}, Step{394, 143}, Step{899, LOAD_BAR_PIXELS}}) {
    load_bar_pos = step.before;
    LoadedFile* const file = file_load("data\\cfemov.dat");
    ASSERT_NE(file, nullptr);
    file_close(file);
    EXPECT_EQ(load_bar_pos, step.before + 1);
    EXPECT_EQ(load_bar_pixels(static_cast<float>(load_bar_pos) / LOAD_BAR_TOTAL), step.pixels);
    const int shown = bar_on_screen(fe_test::pixels(), bare);
    EXPECT_NEAR(shown, step.pixels, 1) << "after file " << load_bar_pos;
    EXPECT_GE(shown, last) << "the bar never goes back";
    last = shown;
  }

  load_bar_pos = 10;
  EndLoad();
  EXPECT_EQ(load_bar_active, 0);
  EXPECT_NEAR(bar_on_screen(fe_test::pixels(), bare), LOAD_BAR_PIXELS, 1) << "the end draws the full bar";
  LoadedFile* const file = file_load("data\\cfemov.dat");
  ASSERT_NE(file, nullptr);
  file_close(file);
  EXPECT_EQ(load_bar_pos, 10) << "with the picture down, loading moves nothing";
}

} // namespace
