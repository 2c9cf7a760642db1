// Full-screen pictures: loading into the image surface, the copy centred into
// the back buffer, the one-present progress bar, the spinner's frames, and
// the failure paths without a picture.
#include "fe_test_env.h"

#include "app/pack_archive.h"
#include "platform/d3d8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Tests are skipped when no offscreen device exists, and TearDown releases the picture so each
// test loads its own.
class DrawingTest : public ::testing::Test {
protected:
  void SetUp() override {
    fe_test::enter_data_folder();
    dev = fe_test::device();
    if (dev == nullptr) GTEST_SKIP() << "no offscreen device";
  }
  void TearDown() override { Drawing::ReleaseLoadingImage(); }
  IDirect3DDevice8* dev = nullptr;
};

// The colour of a picture's pixel, from its TGA file (32-bit, rows bottom-up).
uint32_t picture_pixel(const char* name, const int x, const int y) {
  // The file is read from the pack; a missing file or one shorter than the 18-byte header gives 0.
  std::vector<uint8_t> data;
  if (fe_load_pack_file(name, data) != 0 || data.size() < 18) return 0;
  // Width and height are little-endian 16-bit fields at bytes 12 and 14 of the TGA header.
  const int width = data[12] | data[13] << 8;
  const int height = data[14] | data[15] << 8;
  // Rows are stored bottom-up, so the row is flipped. Example: y 5 in a 480-high picture reads
  // stored row 474.
  const size_t at = 18 + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  // Pixel bytes are stored blue, green, red; alpha is forced opaque to match the back buffer.
  return 0xFF000000u | data[at + 2] << 16 | data[at + 1] << 8 | data[at];
}

TEST_F(DrawingTest, APictureOfTheScreenSizeLandsAtTheCorner) {
  Drawing::LoadLoadingImage("feg\\loading.tga", 640, 480);
  ASSERT_TRUE(Drawing::HasLoadingImage());
  EXPECT_STREQ(Drawing::GetLoadingImageName(), "feg\\loading.tga");
  EXPECT_EQ(Drawing::GetOffsetX(), 0);
  EXPECT_EQ(Drawing::GetOffsetY(), 0);
  // The target is cleared to white first, so a pixel the copy missed would differ from the
  // picture.
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
  dev->BeginScene();
  Drawing::ShowLoadingImage("feg\\loading.tga", 640, 480);
  dev->EndScene();
  const std::vector<uint32_t> image = fe_test::pixels();
  ASSERT_EQ(image.size(), 640u * 480u);
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{320, 240}, std::pair{600, 450}}) {
    const uint32_t expected = picture_pixel("feg\\loading.tga", x, y);
    const uint32_t got = image[static_cast<size_t>(y) * 640 + x];
    // Each of the three colour channels may differ by up to 8.
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 8)
          << x << "," << y;
  }
}

TEST_F(DrawingTest, SmallerPicturesAreCentred) {
  Drawing::LoadLoadingImage("feg\\cn_bg.tga", 256, 256);
  // Centring gives (640 - 256) / 2 = 192 and (480 - 256) / 2 = 112.
  EXPECT_EQ(Drawing::GetOffsetX(), (640 - 256) / 2);
  EXPECT_EQ(Drawing::GetOffsetY(), (480 - 256) / 2);
  // A picture larger than the back buffer starts at its corner.
  Drawing::LoadLoadingImage("feg\\title.tga", 1024, 1024);
  EXPECT_EQ(Drawing::GetOffsetX(), 0);
  EXPECT_EQ(Drawing::GetOffsetY(), 0);
}

TEST_F(DrawingTest, TheProgressBarShowsOnOnePresentAndTheSpinnerTurns) {
  Drawing::LoadLoadingImage("feg\\loading.tga", 640, 480);
  // The progress bar stays shown only until the next present.
  Drawing::SetProgress(400);
  EXPECT_TRUE(Drawing::IsProgressShown());
  Drawing::SetSpinner(1);
  const int first = Drawing::GetSpinnerFrame();
  Drawing::Present();
  EXPECT_FALSE(Drawing::IsProgressShown());
  // Each present moves a running spinner one frame on, modulo 12, so eleven more presents bring it
  // back to the first frame.
  EXPECT_EQ(Drawing::GetSpinnerFrame(), (first + 1) % 12);
  for (int i = 0; i < 11; ++i) Drawing::Present();
  EXPECT_EQ(Drawing::GetSpinnerFrame(), first);
  // With the spinner off, a present leaves its frame where it is.
  Drawing::SetSpinner(0);
  Drawing::Present();
  EXPECT_EQ(Drawing::GetSpinnerFrame(), first);
}

TEST_F(DrawingTest, MissingPicturesAndNamesFailQuietly) {
  Drawing::LoadLoadingImage("feg\\no_such_picture.tga", 640, 480);
  Drawing::Present(); // the surface holds whatever it holds; nothing breaks
  Drawing::ReleaseLoadingImage();
  EXPECT_FALSE(Drawing::HasLoadingImage());
  Drawing::Present(); // no picture: traced, nothing shown
  const std::string long_name(300, 'n');
  Drawing::LoadLoadingImage(long_name.c_str(), 640, 480);
  // A long name is cut to 63 characters.
  EXPECT_EQ(std::string(Drawing::GetLoadingImageName()).size(), 63u);
  // A width of 0 loads no picture.
  Drawing::LoadLoadingImage("feg\\loading.tga", 0, 480);
  EXPECT_FALSE(Drawing::HasLoadingImage());
}

} // namespace
