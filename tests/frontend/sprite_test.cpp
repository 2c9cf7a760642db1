// Sprites: the colour rule, offsets relative to home, and the shared frame
// animations with their pause frames.
#include "fe_test_env.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(Sprite, ColourTakesTheLowEightBitsAndTransparency) {
  fe_test::enter_data_folder();
  CFESprite sprite;
  RECT r;
  SetRect(r, 10, 20, 32, 32);
  sprite.Create("feg\\ed_l1.tga", &r, 32, 0, SPRITE_STILL, 0, 0, 3, nullptr);
  EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);
  sprite.SetColour(-1, -1, 255, 128);
  EXPECT_EQ(sprite.GetColour(), 0x7FFFFFFFu);
  sprite.SetColour(255, 255, 255, 232); // the panels' transparency
  EXPECT_EQ(sprite.GetColour() >> 24, 23u);
  sprite.SetOffset(5, 7);
  sprite.SetOffset(5, 7);
  EXPECT_EQ(sprite.GetCurrentRect().left, 15);
  EXPECT_EQ(sprite.GetCurrentRect().top, 27);
  sprite.SetOffset(0, 0);
  EXPECT_EQ(sprite.GetCurrentRect().left, 10);
  EXPECT_EQ(sprite.GetHomeRect().left, 10);
  sprite.SetName("feg\\a_name_longer_than_nineteen.tga");
  EXPECT_EQ(std::string(sprite.GetName()).size(), 19u);
}

// (time in seconds, frame) at every change of the shown frame.
std::vector<std::pair<double, int>> run(CFESprite& sprite, const float step, const double seconds) {
  std::vector<std::pair<double, int>> changes;
  int last = 0;
  double t = 0.0;
  while (t < seconds) {
    sprite.Animate(step);
    t += step;
    const int frame = static_cast<int>(sprite.GetFrameClock());
    if (frame != last) changes.push_back({t, frame});
    last = frame;
  }
  return changes;
}

TEST(Sprite, TheSpinnerHoldsAtItsPauseFrames) {
  fe_test::enter_data_folder();
  LoadSharedAnimTextures();
  CFESprite spinner;
  RECT r;
  SetRect(r, 460, 10, 128, 128);
  spinner.Create("feg\\spin_01.tga", &r, 128, 12, SPRITE_ANIMATED, 0, 10, 2, &g_spinnerFrames);
  const auto changes = run(spinner, 1.0f / 64.0f, 20.0);
  ASSERT_GE(changes.size(), 12u);
  // 0 .. 6 at ten frames a second: frame 6 after 0.6 s.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(changes[i].second, i + 1);
  EXPECT_NEAR(changes[5].first, 0.6, 0.02);
  // Held 3.0 s, then 7 .. 11.
  EXPECT_EQ(changes[6].second, 7);
  EXPECT_NEAR(changes[6].first - changes[5].first, 3.0, 0.02);
  for (int i = 6; i < 11; ++i) EXPECT_EQ(changes[i].second, i + 1);
  // Held 15.0 s at 11, then round to 0.
  EXPECT_EQ(changes[11].second, 0);
  EXPECT_NEAR(changes[11].first - changes[10].first, 15.0, 0.02);
  // The picture follows the frame shown.
  EXPECT_STREQ(spinner.GetName(), g_spinnerFrames.frames[static_cast<int>(spinner.GetFrameClock())]);
}

TEST(Sprite, TheCoinTurnsWithoutPausesAndStillPicturesNeverMove) {
  fe_test::enter_data_folder();
  LoadSharedAnimTextures();
  CFESprite coin;
  RECT r;
  SetRect(r, 802, 220, 64, 64);
  coin.Create("feg\\coin_01.tga", &r, 64, 12, SPRITE_ANIMATED, 0, 10, 5, &g_coinFrames);
  const auto changes = run(coin, 1.0f / 64.0f, 1.25);
  ASSERT_EQ(changes.size(), 12u); // 1..11, then back to 0 after 1.2 s
  EXPECT_EQ(changes.back().second, 0);
  EXPECT_NEAR(changes.back().first, 1.2, 0.02);
  CFESprite still;
  still.Create("feg\\coin_01.tga", &r, 64, 12, SPRITE_ANIMATED, 0, 10, 5, nullptr);
  EXPECT_TRUE(run(still, 0.1f, 2.0).empty()); // mode 2 without a record is a still picture
}

} // namespace
