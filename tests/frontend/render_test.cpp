// Pixels read back from a drawn page: a picture, menu items (one highlighted,
// glowing yellow) and a caption in each of the four fonts, black on the
// white page.
#include "fe_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

constexpr int kWidth = 640;

int red(uint32_t p) { return (p >> 16) & 0xFF; }
int green(uint32_t p) { return (p >> 8) & 0xFF; }
int blue(uint32_t p) { return p & 0xFF; }

struct Box {
  int left, top, right, bottom;
};

int count(const std::vector<uint32_t>& image, const Box& box, bool (*test)(uint32_t)) {
  int n = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (test(image[static_cast<size_t>(y) * kWidth + x])) ++n;
  return n;
}

bool dark(const uint32_t p) { return red(p) < 90 && green(p) < 90 && blue(p) < 90; }
bool yellow(const uint32_t p) { return red(p) > 170 && green(p) > 170 && blue(p) < 90; }
bool white(const uint32_t p) { return red(p) > 200 && green(p) > 200 && blue(p) > 200; }

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
    page = fe_test::scratch_page();
    page->BeginInit(2, 4, 1, 0, 0, 0);
  }
  void TearDown() override {
    if (page != nullptr) page->FreeElements();
  }
  CMenuManager* manager = nullptr;
  CMenuScreen* page = nullptr;
};

TEST_F(RenderTest, PictureItemsAndTextInEveryFont) {
  RECT r;
  SetRect(r, 448, 40, 128, 128);
  CFESprite* const picture = page->AddSprite("feg\\mc_dsc1.tga", &r, 128, 0, SPRITE_STILL, 0, 0, 1, nullptr);
  ASSERT_NE(picture, nullptr);
  // Two "YES" buttons; the pointer rests on the first.
  page->AddMenuItem("feg\\quit_y.tga", "", 100, 60, 64, 32, ITEM_PICTURE, 0, 0, 0, 0, FONT_DEFAULT, 2, "", 0,
                    0, 4, 0, 0, nullptr);
  page->AddMenuItem("feg\\quit_y.tga", "", 250, 60, 64, 32, ITEM_PICTURE, 0, 0, 0, 0, FONT_DEFAULT, 2, "", 0,
                    0, 4, 0, 0, nullptr);
  const int fonts[4] = {FONT_DEFAULT, FONT_14, FONT_TITLE, FONT_11B};
  CFEText* texts[4];
  for (int i = 0; i < 4; ++i) {
    SetRect(r, 60, 200 + i * 50, 400, 40);
    texts[i] = static_cast<CFEText*>(page->AddText(&r, "Wendmoor XI 245 for 6", fonts[i], 1, 5));
  }
  page->BuildDrawList();

  // Hover the first button, then draw a settled frame (pointer off both
  // pictures' sample areas: the cursor is drawn at the pointer).
  fe_test::frame(160, 88, 0);
  fe_test::frame(160, 88, 0);
  const std::vector<uint32_t> image = fe_test::pixels();
  ASSERT_EQ(image.size(), static_cast<size_t>(640 * 480));

  ASSERT_TRUE(page->GetButton(0)->IsHighlighted());
  ASSERT_FALSE(page->GetButton(1)->IsHighlighted());
  // The highlighted button's white word glows yellow; the other's stays white.
  EXPECT_GT(count(image, {100, 60, 155, 92}, yellow), 20);
  EXPECT_EQ(count(image, {250, 60, 314, 92}, yellow), 0);
  EXPECT_GT(count(image, {250, 60, 314, 92}, white), 20);

  // The picture: the disc's green middle at its own size.
  const uint32_t middle = image[static_cast<size_t>(40 + 64) * kWidth + 448 + 64];
  EXPECT_GT(green(middle), red(middle));
  EXPECT_GT(green(middle), blue(middle));

  // Each caption: dark glyph pixels inside its laid-out extent, none beside it.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(fonts[i]);
    const int top = 200 + i * 50;
    const int height = texts[i]->GetLineHeight();
    const Box text{60, top, 60 + texts[i]->GetTextWidth(), top + height + 1};
    const Box beside{60 + texts[i]->GetTextWidth() + 4, top, 60 + texts[i]->GetTextWidth() + 64,
                     top + height};
    const Box below{60, top + height + 2, 60 + texts[i]->GetTextWidth(), top + height + 8};
    EXPECT_GT(count(image, text, dark), texts[i]->GetTextWidth()); // a few dark pixels a column
    EXPECT_EQ(count(image, beside, dark), 0);
    EXPECT_EQ(count(image, below, dark), 0);
  }
}

TEST_F(RenderTest, RatingBallsStandThirteenPixelsApart) {
  // Layout 1: team A's rows start at x 177 and run right, team B's at x 452 and
  // run left; the rows lie at y 241, 263 and 285.  Balls are 16 x 16.
  manager->SetTeamRatings(1, 5, 0, 0, 0, 0, 2, 1);
  fe_test::frame(0, 0, 0);
  const std::vector<uint32_t> image = fe_test::pixels();
  manager->SetTeamRatings(1, 0, 0, 0, 0, 0, 0, 0);
  ASSERT_FALSE(image.empty());
  const auto reddish = [&image](const int x, const int y) {
    const uint32_t p = image[static_cast<size_t>(y) * kWidth + x];
    return red(p) > green(p) + 60 && red(p) > blue(p) + 60;
  };
  // The red run across the middle of a row: from the first ball's left edge
  // to the last ball's right edge (the ball fills pixels 1..15 of its picture).
  const auto run = [&reddish](const int y, const int from, const int to) {
    int first = -1, last = -1;
    for (int x = from; x < to; ++x)
      if (reddish(x, y)) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair{first, last};
  };
  const auto [aFirst, aLast] = run(241 + 8, 150, 300);
  EXPECT_NEAR(aFirst, 177 + 1, 1);
  EXPECT_NEAR(aLast, 177 + 4 * 13 + 15, 1);
  const auto [bFirst, bLast] = run(285 + 8, 400, 500);
  EXPECT_NEAR(bFirst, 452 - 13 + 1, 1);
  EXPECT_NEAR(bLast, 452 + 15, 1);
  EXPECT_EQ(run(263 + 8, 150, 500).first, -1); // ratings of 0 draw nothing
  EXPECT_EQ(run(241 + 8, 400, 500).first, -1);
}

TEST_F(RenderTest, AnOpenQuestionKeepsItsTextThroughARelease) {
  const Box line{234, 236, 330, 252}; // the question's first line, on the panel's cream face
  manager->ShowDialog("Save Teams?", FE_DIALOG_KIND_ACTION, "DefaultFunction");
  fe_test::frame(0, 0, 0);
  EXPECT_GT(count(fe_test::pixels(), line, dark), 20);
  page->FreeElements();
  page = nullptr;
  manager->ReleaseResources();
  manager->RestoreResources();
  fe_test::frame(0, 0, 0);
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_YESNO);
  EXPECT_GT(count(fe_test::pixels(), line, dark), 20);
  manager->SetDialogMode(FE_DIALOG_NONE);
}

TEST_F(RenderTest, FadeCoversThePageWithTheFadeColour) {
  manager->SetFadeColour(255, 0, 0);
  while (manager->FadeOut()) {
  }
  fe_test::frame(0, 0, 0);
  const std::vector<uint32_t> image = fe_test::pixels();
  ASSERT_FALSE(image.empty());
  for (const int y : {10, 240, 470})
    for (const int x : {10, 320, 630}) {
      const uint32_t p = image[static_cast<size_t>(y) * kWidth + x];
      EXPECT_GT(red(p), 240) << x << "," << y;
      EXPECT_LT(green(p), 16) << x << "," << y;
    }
  while (manager->FadeIn()) {
  }
  manager->SetFadeColour(255, 255, 255);
}

} // namespace
