// The front-end texture cache: lookup by name, ageing one frame per purge,
// at most one release per purge, the long-lived names, and clearing.
#include "fe_test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The data folder is entered before the manager is fetched, and the cache is cleared so every
    // test starts with no entries.
    fe_test::enter_data_folder();
    cache = GetTextureManager();
    cache->Clear();
  }
  // Clearing again leaves no entries behind for the next test.
  void TearDown() override { cache->Clear(); }
  TextureManager* cache = nullptr;
};

// The empty name returns the same slot on each call, yet adds no entry and does not count as
// existing.
TEST_F(TextureCacheTest, EmptyNameIsTheDefaultSlotAndNoEntry) {
  IDirect3DTexture8** const slot = cache->GetTexture("");
  EXPECT_EQ(cache->GetTexture(""), slot);
  EXPECT_EQ(cache->GetCount(), 0);
  EXPECT_FALSE(cache->Exists(""));
}

TEST_F(TextureCacheTest, OneEntryPerName) {
  IDirect3DTexture8** const first = cache->GetTexture("feg\\cursor.tga");
  IDirect3DTexture8** const second = cache->GetTexture("feg\\cursor.tga");
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache->GetCount(), 1);
  EXPECT_TRUE(cache->Exists("feg\\cursor.tga"));
}

// An ordinary entry survives two purges without being asked for again and goes on the third,
// leaving the count at zero.
TEST_F(TextureCacheTest, AnOrdinaryTextureGoesOnTheThirdPurge) {
  cache->GetTexture("feg\\cursor.tga");
  cache->Purge();
  cache->Purge();
  EXPECT_TRUE(cache->Exists("feg\\cursor.tga"));
  cache->Purge();
  EXPECT_FALSE(cache->Exists("feg\\cursor.tga"));
  EXPECT_EQ(cache->GetCount(), 0);
}

// Asking again on every even frame means at most two purges pass between requests, so the entry
// never reaches the third.
TEST_F(TextureCacheTest, AskingEveryOtherFrameKeepsIt) {
  for (int frame = 0; frame < 20; ++frame) {
    if (frame % 2 == 0) cache->GetTexture("feg\\cursor.tga");
    cache->Purge();
    ASSERT_TRUE(cache->Exists("feg\\cursor.tga")) << frame;
  }
}

// A name of the persistent kind survives 100 purges and goes on the 101st, while the cursor's name
// is of the ordinary kind.
TEST_F(TextureCacheTest, ALongLivedTextureGoesOnThe101stPurge) {
  cache->GetTexture("feg\\coin_01.tga");
  EXPECT_EQ(TextureManager::IsPersistent("feg\\coin_01.tga"), TEXTURE_KIND_PERSISTENT);
  EXPECT_EQ(TextureManager::IsPersistent("feg\\cursor.tga"), TEXTURE_KIND_ORDINARY);
  for (int i = 0; i < 100; ++i) cache->Purge();
  EXPECT_TRUE(cache->Exists("feg\\coin_01.tga"));
  cache->Purge();
  EXPECT_FALSE(cache->Exists("feg\\coin_01.tga"));
}

// Three entries age together, but purges three, four and five each release exactly one, so the
// count goes 3, 2, 1, 0.
TEST_F(TextureCacheTest, AtMostOneReleasePerPurgeAndOldestFirst) {
  cache->GetTexture("feg\\ed_l1.tga");
  cache->GetTexture("feg\\ed_r1.tga");
  cache->GetTexture("feg\\arrow_l.tga");
  cache->Purge();
  cache->Purge();
  cache->Purge(); // the first expires; the walk stops there
  EXPECT_EQ(cache->GetCount(), 2);
  EXPECT_FALSE(cache->Exists("feg\\ed_l1.tga"));
  cache->Purge(); // the second had aged once less: -1 now
  EXPECT_EQ(cache->GetCount(), 1);
  cache->Purge();
  EXPECT_EQ(cache->GetCount(), 0);
}

// A file that cannot be loaded still gets an entry and a non-null slot, holding a null texture.
TEST_F(TextureCacheTest, MissingFilesKeepAnEntryWithoutTexture) {
  IDirect3DTexture8** const slot = cache->GetTexture("feg\\no_such_picture.tga");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, nullptr);
  EXPECT_TRUE(cache->Exists("feg\\no_such_picture.tga"));
}

// The requested name is 308 characters; the stored name of the newest entry must still be shorter
// than TEXTURE_NAME_SIZE.
TEST_F(TextureCacheTest, LongNamesAreClippedToTheEntry) {
  const std::string name = "feg\\" + std::string(300, 'q') + ".tga";
  cache->GetTexture(name.c_str());
  ASSERT_NE(cache->GetHead(), nullptr);
  EXPECT_LT(std::string(cache->GetHead()->name).size(), size_t{TEXTURE_NAME_SIZE});
}

TEST_F(TextureCacheTest, ClearDropsEverythingAndRequestsReload) {
  cache->GetTexture("feg\\cursor.tga");
  cache->Clear();
  EXPECT_EQ(cache->GetCount(), 0);
  EXPECT_EQ(*cache->GetTexture(""), nullptr); // the default texture is not reloaded
  cache->GetTexture("feg\\cursor.tga");
  EXPECT_EQ(cache->GetCount(), 1);
}

// After LoadSharedAnimTextures, the spinner's twelve frame names are followed by an empty one, and
// each record's pause frames and seconds hold the values checked here.
TEST(SharedAnimations, RecordsHoldTheirFramesAndPauses) {
  LoadSharedAnimTextures();
  EXPECT_STREQ(g_spinnerFrames.frames[0], "feg\\spin_01.tga");
  EXPECT_STREQ(g_spinnerFrames.frames[11], "feg\\spin_12.tga");
  EXPECT_STREQ(g_spinnerFrames.frames[12], "");
  EXPECT_EQ(g_spinnerFrames.pauseFrame[0], 6);
  EXPECT_EQ(g_spinnerFrames.pauseFrame[1], 11);
  EXPECT_FLOAT_EQ(g_spinnerFrames.pauseSeconds[1], 15.0f);
  EXPECT_STREQ(g_coinFrames.frames[11], "feg\\coin_12.tga");
  EXPECT_EQ(g_coinFrames.pauseFrame[0], -1);
  EXPECT_STREQ(g_discFrames.frames[7], "feg\\mc_dsc8.tga");
  EXPECT_EQ(g_discFrames.pauseFrame[0], 2);
}

} // namespace
