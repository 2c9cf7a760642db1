// The texture table on the offscreen device: texture-set files with their mip
// rules, missing and damaged sets, counts that would run past the table, set
// handles, copies between slots and render targets.
#include "engine/textures.h"

#include "app/file_load.h"
#include "app/global.h"
#include "engine/engine.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using test_support::CTestDevice;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

// Each test gets a fresh 64×48 offscreen device installed as the global device, RootPath pointed
// at a scratch folder, 32-bit textures, and two solid 64×64 TGAs. TearDown releases every texture
// and restores RootPath, 16-bit mode and a null device, so slots do not carry over between tests.
class TexturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(t.Open(64, 48));
    *Global::GetDevicePtr() = t.device;
    Global::SetD3D(t.d3d);
    std::snprintf(RootPath, sizeof RootPath, "%s\\", scratch.path().c_str());
    texture_set_format_mode(TEXTURE_32);
    ASSERT_TRUE(write_host_file(scratch.at("gfx/red.tga"), test_support::solid_tga(64, 64, 0xFFFF0000)));
    ASSERT_TRUE(
        write_host_file(scratch.at("gfx/pitch/green.tga"), test_support::solid_tga(64, 64, 0xFF00FF00)));
  }
  void TearDown() override {
    texture_release_all();
    std::strcpy(RootPath, ".\\");
    texture_set_format_mode(TEXTURE_16);
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  void set_file(const char* name, const std::string& text) {
    ASSERT_TRUE(write_host_file(scratch.at(name), text));
  }
  // Gives 0 both for a slot outside the table, where texture_record is null, and for an empty
  // slot.
  static UINT levels(const int slot) {
    const TextureRecord* const r = texture_record(slot);
    return r != nullptr && r->texture != nullptr ? r->texture->GetLevelCount() : 0;
  }

  ScratchFolder scratch{"textures_test"};
  CTestDevice t;
};

TEST_F(TexturesTest, SetEntriesFillConsecutiveSlotsWithTheirMipLevels) {
  set_file("a.tex",
           "[Textures]\nNumTextures = 4\nTexture1 = gfx\\red.tga:5\nTexture2 = gfx\\pitch\\green.tga:5\n"
           "Texture3 = gfx\\red.tga\nTexture4 = gfx\\pitch\\green.tga\n");
  ASSERT_EQ(texture_loadTEX(300, "a.tex", TEXTURE_32), 4);
  struct Case {
    int slot;
    UINT levels;
  } const cases[] = {{300, 5}, {301, 2}, {302, 3}, {303, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(levels(c.slot), c.levels);
    EXPECT_EQ(texture_record(c.slot)->width, 64u);
    EXPECT_EQ(texture_record(c.slot)->render_target, 0);
  }
  // The record keeps the entry text, suffix included.
  EXPECT_STREQ(texture_record(300)->name, "gfx\\red.tga:5");
}

TEST_F(TexturesTest, DamagedAndMissingSetsAreRefusedWithinTheTable) {
  set_file("nocount.tex", "[Textures]\nTexture1 = gfx\\red.tga\n");
  set_file("gap.tex", "[Textures]\nNumTextures = 3\nTexture1 = gfx\\red.tga\nTexture3 = gfx\\red.tga\n");
  set_file("big.tex",
           "[Textures]\nNumTextures = 1\nTexture1 = gfx\\red.tga\n;" + std::string(5000, 'x') + "\n");
  set_file("past.tex", "[Textures]\nNumTextures = 3\nTexture1 = gfx\\red.tga\nTexture2 = gfx\\red.tga\n"
                       "Texture3 = gfx\\red.tga\n");
  set_file("badimage.tex",
           "[Textures]\nNumTextures = 2\nTexture1 = gfx\\nothing.tga\nTexture2 = gfx\\red.tga\n");
  struct Case {
    const char* file;
    int first;
    int result;
    int loaded_slot; // -1: none checked
    int empty_slot;
  } const cases[] = {
      {"nocount.tex", 10, -1, -1, 10},  // no count: nothing
      {"gap.tex", 20, -2, 20, 21},      // the first entry stays, the missing one stops the set
      {"big.tex", 30, -1, -1, 30},      // over 5,000 bytes
      {"absent.tex", 40, -1, -1, 40},   // no file
      {"past.tex", 4998, -2, 4999, -1}, // the third would be slot 5000
      {"badimage.tex", 50, 2, 51, 50},  // a bad image leaves its slot empty, the set goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The cases show the results: the loaded count on success, -1 when nothing loads, and -2 when
    // a set stops partway with its earlier slots kept.
    EXPECT_EQ(texture_loadTEX(c.first, c.file, TEXTURE_32), c.result);
    if (c.loaded_slot >= 0) {
      EXPECT_NE(texture_record(c.loaded_slot)->texture, nullptr);
    }
    if (c.empty_slot >= 0) {
      EXPECT_EQ(texture_record(c.empty_slot)->texture, nullptr);
    }
  }
  // The plain loader refuses the countless file with the same -1.
  EXPECT_EQ(texture_load(0, 0, 60, "nocount.tex"), -1);
  EXPECT_EQ(texture_record(TEXTURE_SLOTS), nullptr);
  EXPECT_EQ(texture_set(TEXTURE_SLOTS + 7), 0); // out of the table: nothing bound, no overrun
  texture_release_slots(4990, 50);              // runs past the end harmlessly
  EXPECT_EQ(texture_record(4999)->texture, nullptr);
}

TEST_F(TexturesTest, SetHandlesRunOutAndFreeOnlyTheirOwn) {
  set_file("one.tex", "[Textures]\nNumTextures = 1\nTexture1 = gfx\\red.tga\n");
  int handles[TEXTURE_SETS];
  // Handles come back in order, 0 to TEXTURE_SETS - 1, and set i loads into slot 100 + i.
  for (int i = 0; i < TEXTURE_SETS; ++i)
    ASSERT_EQ(handles[i] = texture_load_set(0, 0, 100 + i, "one.tex"), i);
  EXPECT_EQ(texture_load_set(0, 0, 200, "one.tex"), -1);
  // Out-of-range handles free nothing; the next load still finds no free handle.
  texture_free_set(-1);
  texture_free_set(TEXTURE_SETS);
  EXPECT_EQ(texture_load_set(0, 0, 200, "one.tex"), -1);
  texture_free_set(handles[7]);
  // The freed handle is the one handed out again.
  EXPECT_EQ(texture_load_set(0, 0, 200, "one.tex"), 7);
  EXPECT_NE(texture_record(107)->texture, nullptr); // freeing a set keeps its textures
}

TEST_F(TexturesTest, CopiesKeepPixelsAndRenderTargetsKeepTheirSize) {
  set_file("one.tex", "[Textures]\nNumTextures = 1\nTexture1 = gfx\\pitch\\green.tga\n");
  ASSERT_EQ(texture_loadTEX(2213, "one.tex", TEXTURE_32), 1);
  // The copy gets the source's 2 levels; an empty or negative source gives -1.
  EXPECT_EQ(texture_copy(2200, 2213), 0);
  EXPECT_EQ(texture_copy(2201, 2214), -1); // empty source
  EXPECT_EQ(texture_copy(2201, -4), -1);
  const TextureRecord* const copy = texture_record(2200);
  ASSERT_NE(copy->texture, nullptr);
  EXPECT_EQ(copy->texture->GetLevelCount(), 2u);
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(copy->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  // Pixel 5 of level 0 must still be green, with alpha masked off.
  EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[5] & 0xFFFFFF, 0x00FF00u);
  copy->texture->UnlockRect(0);

  ASSERT_EQ(texture_create_render_target(2999, 32, 16), 0);
  EXPECT_EQ(texture_is_render_target(2999), 1);
  texture_release_render_target(2999);
  EXPECT_EQ(texture_record(2999)->texture, nullptr);
  // A zero size makes the target reuse the size it had before release, 32×16.
  ASSERT_EQ(texture_create_render_target(2999, 0, 0), 0); // as after a reset
  D3DSURFACE_DESC desc = {};
  texture_record(2999)->texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 32u);
  EXPECT_EQ(desc.Height, 16u);
  EXPECT_EQ(texture_set_render_target(2999), 0);
  // Slot 2998 holds no render target, so setting it gives -1.
  EXPECT_EQ(texture_set_render_target(2998), -1);
}

} // namespace
