// Where the back buffer goes in the window's drawable: scaled whole, its shape
// kept, centred, whatever the drawable's size and shape.
#include "platform/window_fit.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(PresentLetterbox, ScalesTheWholePictureIntoTheDrawable) {
  const struct {
    int drawableWidth, drawableHeight, width, height;
    std::array<int, 4> shown; // x, y (rows bottom up), width, height
  } cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},       // one to one
      {800, 600, 640, 480, {0, 0, 800, 600}},       // same shape, larger
      {1280, 1024, 640, 480, {0, 32, 1280, 960}},   // 5:4 screen: bars above and below
      {1920, 1080, 640, 480, {240, 0, 1440, 1080}}, // wide screen: bars at the sides
      {1280, 1024, 1024, 768, {0, 32, 1280, 960}},  // a larger back buffer
      {640, 480, 1024, 768, {0, 0, 640, 480}},      // shrunk
      {320, 480, 640, 480, {0, 120, 320, 240}},     // tall window
      {1281, 1024, 640, 480, {0, 31, 1281, 961}},   // rounded to the nearest pixel
      {3, 1000, 640, 480, {0, 499, 3, 2}},          // a sliver still shows something
      {1, 1, 640, 480, {0, 0, 1, 1}},
      {0, 480, 640, 480, {0, 0, 0, 0}}, // nothing to draw into
      {640, 480, 0, 480, {0, 0, 0, 0}},
      {16384, 16384, 1, 16384, {8191, 0, 1, 16384}}, // no overflow at the largest sizes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drawableWidth << "x" << c.drawableHeight << " <- " << c.width << "x"
                                    << c.height);
    const PresentRect r = present_letterbox(c.drawableWidth, c.drawableHeight, c.width, c.height);
    EXPECT_EQ((std::array<int, 4>{r.x, r.y, r.width, r.height}), c.shown);
    // Always inside the drawable.
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, c.drawableWidth < 0 ? 0 : c.drawableWidth);
    EXPECT_LE(r.y + r.height, c.drawableHeight < 0 ? 0 : c.drawableHeight);
  }
}

} // namespace
