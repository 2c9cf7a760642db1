// The start-up pictures in the built data set: uncompressed 32-bit TGA files of
// 640 x 480 that show a picture, not a blank.
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> read_file(const std::string& path) { return test_support::read_host_bytes(path); }

TEST(TitlePictures, AreUncompressed32BitPicturesOfTheScreenSize) {
  for (const char* const name : {"feg/title.tga", "feg/loading.tga"}) {
    const std::vector<uint8_t> tga = read_file(std::string(WENDMOOR_DATA_DIR) + "/" + name);
    ASSERT_EQ(tga.size(), 18u + 640u * 480u * 4u) << name;
    EXPECT_EQ(tga[2], 2) << name << ": uncompressed true colour";
    EXPECT_EQ(tga[12] | tga[13] << 8, 640) << name;
    EXPECT_EQ(tga[14] | tga[15] << 8, 480) << name;
    EXPECT_EQ(tga[16], 32) << name;
    EXPECT_EQ(tga[17], 8) << name << ": eight alpha bits, rows from the bottom";
    std::set<uint32_t> colours;
    for (size_t i = 18; i < tga.size(); i += 4 * 97)
      colours.insert(tga[i] | tga[i + 1] << 8 | tga[i + 2] << 16 | uint32_t(tga[i + 3]) << 24);
    EXPECT_GT(colours.size(), 50u) << name << " looks blank";
  }
}

TEST(TitlePictures, TheTitleSkyStartsWithItsTopColourInTheTopRow) {
  const std::vector<uint8_t> tga = read_file(std::string(WENDMOOR_DATA_DIR) + "/feg/title.tga");
  ASSERT_EQ(tga.size(), 18u + 640u * 480u * 4u);
  // Rows run bottom-up, so the top row is the last; blue, green, red, alpha.
  const size_t topLeft = 18 + 479u * 640u * 4u;
  EXPECT_EQ(tga[topLeft + 0], 170);
  EXPECT_EQ(tga[topLeft + 1], 90);
  EXPECT_EQ(tga[topLeft + 2], 40);
  EXPECT_EQ(tga[topLeft + 3], 255);
}

} // namespace
