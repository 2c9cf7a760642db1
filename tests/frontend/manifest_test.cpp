// Every picture and font file the framework asks for is in the front-end pack
// of the generated data set, at the size the front end draws it.
#include "fe_test_env.h"

#include "app/pack_archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One expected picture with its pack path; a zero size skips the size check.
struct Picture {
  std::string name;
  int width, height; // 0: stretched over its item, any size
};

std::vector<Picture> framework_pictures() {
  std::vector<Picture> list = {
      // The manager's own pictures.
      {"feg\\default.tga", 128, 128},
      {"feg\\cursor.tga", 32, 32},
      {"feg\\crktbg1a.tga", 256, 64},
      {"feg\\crktbg1b.tga", 256, 64},
      {"feg\\crktbg2a.tga", 256, 64},
      {"feg\\crktbg2b.tga", 256, 64},
      {"feg\\z_ball.tga", 16, 16},
      {"feg\\helpbr_1.tga", 32, 32},
      {"feg\\helpbr_2.tga", 32, 32},
      {"feg\\helpbr_3.tga", 32, 32},
      {"feg\\dialogue.tga", 256, 256},
      {"feg\\quit_01.tga", 128, 64},
      {"feg\\quit_02.tga", 32, 64},
      {"feg\\select.tga", 256, 128},
      {"feg\\dialogu1.tga", 256, 256},
      {"feg\\dialogu2.tga", 64, 256},
      {"feg\\quit_y.tga", 0, 0},
      {"feg\\quit_n.tga", 0, 0},
      // Item arrows.
      {"feg\\ed_l1.tga", 32, 32},
      {"feg\\ed_r1.tga", 32, 32},
      {"feg\\arrow_l.tga", 32, 32},
      {"feg\\arrow_r.tga", 32, 32},
      {"feg\\ex_cursl.tga", 8, 8},
      {"feg\\ex_cursr.tga", 8, 8},
      // The frame every page shares.
      {"feg\\cn_bg.tga", 256, 256},
      {"feg\\frm1.tga", 256, 256},
      {"feg\\frm2.tga", 256, 256},
      {"feg\\frm3.tga", 128, 256},
      {"feg\\frm4.tga", 256, 256},
      {"feg\\frm5.tga", 256, 128},
      {"feg\\frm6.tga", 128, 256},
      {"feg\\frm3b.tga", 32, 128},
      {"feg\\frm4b.tga", 32, 64},
      {"feg\\back.tga", 0, 0},
      // Start-up pictures.
      {"feg\\title.tga", 640, 480},
      {"feg\\loading.tga", 640, 480},
      // Font pictures.
      {"feg\\font_11.tga", 0, 0},
      {"feg\\font_14.tga", 0, 0},
      {"feg\\font_til.tga", 0, 0},
  };
  // 32 characters is ample for the longest generated name, "feg\\spin_12.tga" at 15 characters
  // plus its terminator.
  char name[32];
  // %02d pads the frame numbers, giving spin_01 to spin_12 at 128 x 128 and coin_01 to coin_12 at
  // 64 x 64.
  for (int i = 1; i <= 12; ++i) {
    std::snprintf(name, sizeof(name), "feg\\spin_%02d.tga", i);
    list.push_back({name, 128, 128});
    std::snprintf(name, sizeof(name), "feg\\coin_%02d.tga", i);
    list.push_back({name, 64, 64});
  }
  for (int i = 1; i <= 8; ++i) {
    std::snprintf(name, sizeof(name), "feg\\mc_dsc%d.tga", i);
    list.push_back({name, 128, 128});
  }
  // The match-condition icons are item pictures.
  for (const char* icon : {"mc_pdamp", "mc_pgren", "mc_pnorm", "mc_phard", "mc_pdsty", "mc_pdry", "mc_pwet",
                           "mc_wsun", "mc_wcldy", "mc_wovct", "mc_wgrey", "mc_thot", "mc_ththm", "mc_twarm",
                           "mc_tmild", "mc_rnone", "mc_rlow", "mc_ravrg", "mc_rlhi"})
    list.push_back({std::string("feg\\") + icon + ".tga", 0, 0});
  return list;
}

// Reads a whole packed file (loose copies ignored).
bool read_packed(const std::string& name, std::vector<uint8_t>& out) {
  // Turning loose files off makes the load come from the pack only; they are turned back on
  // whatever the result, and 0 from the loader means success.
  g_FEArchive.SetAllowLoose(0);
  const int result = fe_load_pack_file(name.c_str(), out);
  g_FEArchive.SetAllowLoose(1);
  return result == 0;
}

TEST(Manifest, EveryPictureIsPackedAtItsSize) {
  fe_test::enter_data_folder();
  for (const Picture& picture : framework_pictures()) {
    SCOPED_TRACE(picture.name);
    std::vector<uint8_t> data;
    ASSERT_TRUE(read_packed(picture.name, data));
    // A TGA header is 18 bytes, so anything shorter cannot be read at the offsets below.
    ASSERT_GE(data.size(), 18u);
    EXPECT_EQ(data[2], 2); // uncompressed true colour
    // Width and height are little-endian 16-bit values at offsets 12 and 14 of the TGA header, and
    // the bits per pixel sit at offset 16.
    const int width = data[12] | data[13] << 8;
    const int height = data[14] | data[15] << 8;
    const int depth = data[16];
    EXPECT_TRUE(depth == 32 || depth == 16);
    // The size must be exactly header plus pixels, so there is no image ID, colour map or footer:
    // 128 x 128 at 32 bits is 18 + 65536 = 65554 bytes.
    EXPECT_EQ(data.size(), 18u + static_cast<size_t>(width) * height * (depth / 8));
    if (picture.width > 0) {
      EXPECT_EQ(width, picture.width);
      EXPECT_EQ(height, picture.height);
    }
    // Sizes are powers of two apart from the full-screen pictures.
    if (width != 640) {
      // A power of two has one bit set, so x & (x - 1) is 0: 64 & 63 = 0, while 96 & 95 = 64
      // fails.
      EXPECT_EQ(width & (width - 1), 0);
      EXPECT_EQ(height & (height - 1), 0);
    }
  }
}

TEST(Manifest, TheDefaultPictureIsOpaqueWhiteAndOnDisk) {
  fe_test::enter_data_folder();
  // The forward-slash path opens the loose file straight from the data folder, apart from the
  // pack.
  FILE* const file = std::fopen("feg/default.tga", "rb");
  ASSERT_NE(file, nullptr); // read from disk, not only through the pack
  std::fclose(file);
  std::vector<uint8_t> data;
  ASSERT_TRUE(read_packed("feg\\default.tga", data));
  // Each pixel of the 32-bit picture is four bytes, and every byte must be 255; the loop stops at
  // the last complete pixel.
  ASSERT_EQ(data[16], 32);
  for (size_t i = 18; i + 3 < data.size(); i += 4) {
    ASSERT_EQ(data[i], 255);
    ASSERT_EQ(data[i + 1], 255);
    ASSERT_EQ(data[i + 2], 255);
    ASSERT_EQ(data[i + 3], 255);
  }
}

TEST(Manifest, PicturesUseAlphaAndNeverTheColourKey) {
  // Opaque pure black would turn transparent when loaded: visible black is 0x010101.
  fe_test::enter_data_folder();
  for (const Picture& picture : framework_pictures()) {
    // The two full-screen pictures are left out of the alpha checks.
    if (picture.name == "feg\\title.tga" || picture.name == "feg\\loading.tga") continue;
    SCOPED_TRACE(picture.name);
    std::vector<uint8_t> data;
    ASSERT_TRUE(read_packed(picture.name, data));
    // Only 32-bit pictures carry alpha; others are skipped.
    if (data[16] != 32) continue;
    bool keyed = false, translucent = false;
    for (size_t i = 18; i + 3 < data.size(); i += 4) {
      // TGA stores blue, green, red, alpha, so 0, 0, 0, 255 is opaque pure black.
      if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 0 && data[i + 3] == 255) keyed = true;
      if (data[i + 3] < 255) translucent = true;
    }
    EXPECT_FALSE(keyed);
    // The default picture is all opaque white, so it alone is spared the need for a translucent
    // pixel.
    if (picture.name != "feg\\default.tga") {
      EXPECT_TRUE(translucent);
    }
  }
}

TEST(Manifest, EveryFontIsPacked) {
  fe_test::enter_data_folder();
  for (const char* name :
       {"feg\\font_11.fnt", "feg\\font_14.fnt", "feg\\titlefont.fnt", "feg\\font_11b.fnt"}) {
    std::vector<uint8_t> data;
    ASSERT_TRUE(read_packed(name, data)) << name;
    // Each font file must be exactly FONT_FILE_SIZE bytes.
    EXPECT_EQ(data.size(), static_cast<size_t>(FONT_FILE_SIZE)) << name;
  }
}

} // namespace
