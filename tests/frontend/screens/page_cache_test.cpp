// A page that stands still is put on screen from its picture: within a few
// levels of rounding of the page drawn draw by draw, with the device left in
// the same states; and a change of the page (a highlight, a typed character, a
// new colour, a moved element, new pixels in a picture) is drawn, draw by draw,
// on the very frame it happens.
#include "tests/support/fe_test_env.h"

#include "frontend/page_cache.h"
#include "frontend/texture_manager.h"
#include "platform/d3d8.h"
#include "platform/d3d8_hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// The premultiplied picture rounds once more than the page drawn over the
// background draw by draw.
constexpr int MAX_CHANNEL_DIFFERENCE = 2;
constexpr int WIDTH = 640;

int max_channel_difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size() || a.empty()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
      worst = std::max(worst, d < 0 ? -d : d);
    }
  return worst;
}

bool differs_within(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const RECT& r) {
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) {
      const size_t i = static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x);
      if (((a[i] ^ b[i]) & 0xFFFFFF) != 0) return true;
    }
  return false;
}

// A frame at frame time 0: the background and the page's animations stay put.
struct Shot {
  std::vector<uint32_t> image;
  uint64_t digest = 0; // device states after the frame
  bool fromPicture = false;
};
Shot still_frame(const int x, const int y) {
  const uint64_t hits = fe_page_cache_hits();
  fe_test::frame(x, y, 0, 0.0f);
  return {fe_test::pixels(), d3d8_state_digest(fe_test::device()), fe_page_cache_hits() > hits};
}

// The same still frame drawn draw by draw.
Shot reference_frame(const int x, const int y) {
  fe_set_page_cache(false);
  Shot shot = still_frame(x, y);
  fe_set_page_cache(true);
  return shot;
}

// Still frames until one comes from the picture (it is made at the second alike).
Shot cached_frame(const int x, const int y) {
  Shot shot;
  for (int i = 0; i < 4 && !shot.fromPicture; ++i) shot = still_frame(x, y);
  return shot;
}

TEST(PageCache, AStillPageFromItsPictureLooksAsDrawnDrawByDraw) {
  CMenuManager* const manager = fe_test::fresh_manager();
  if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
  for (const char* const page : fe_test::STILL_PAGES) {
    SCOPED_TRACE(page);
    fe_test::show_still_page(page);
    const Shot reference = reference_frame(320, 200);
    const Shot cached = cached_frame(320, 200);
    ASSERT_TRUE(cached.fromPicture) << "the still page is never drawn from its picture";
    EXPECT_LE(max_channel_difference(cached.image, reference.image), MAX_CHANNEL_DIFFERENCE);
    EXPECT_EQ(cached.digest, reference.digest) << "the picture leaves other device states";
  }
  manager->GoToScreen("MAINMENU", 0);
  fe_test::settle();
}

class PageChange : public ::testing::Test {
protected:
  void SetUp() override {
    fe_test::fresh_manager();
    if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
    m_page = fe_test::scratch_page();
    m_page->BeginInit(1, 1, 1, 0, 0, 1);
    RECT r;
    SetRect(r, 400, 40, 128, 128);
    m_picture = m_page->AddSprite("feg\\mc_dsc1.tga", &r, 128, 0, SPRITE_STILL, 0, 0, 1, nullptr);
    m_button = m_page->AddMenuItem("feg\\quit_y.tga", "", 100, 60, 64, 32, ITEM_PICTURE, 0, 0, 0, 0,
                                   FONT_DEFAULT, 2, "", 0, 0, 4, 0, 0, nullptr);
    SetRect(r, 60, 200, 400, 40);
    m_caption = static_cast<CFEText*>(m_page->AddText(&r, "Wendmoor XI 245 for 6", FONT_14, 1, 5));
    SetRect(m_entryRect, 60, 300, 214, 12);
    m_entry = m_page->AddTextEntry(m_entryRect, 15, FONT_14, 0, 0, 1, 4, 0, 0, 0, 0, 0, 224);
    m_page->BuildDrawList();
  }
  void TearDown() override {
    if (m_page != nullptr) m_page->FreeElements();
  }

  CMenuScreen* m_page = nullptr;
  CFESprite* m_picture = nullptr;
  CMenuItem* m_button = nullptr;
  CFEText* m_caption = nullptr;
  CFETextEntry* m_entry = nullptr;
  RECT m_entryRect = {};
};

// Writes a grey square into the picture's texture, or puts its pixels back.
void repaint_picture(std::vector<uint8_t>& saved, const bool restore) {
  IDirect3DTexture8* const texture = *GetTextureManager()->GetTexture("feg\\mc_dsc1.tga");
  ASSERT_NE(texture, nullptr);
  D3DSURFACE_DESC desc = {};
  ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
  D3DLOCKED_RECT locked = {};
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  uint8_t* const bytes = static_cast<uint8_t*>(locked.pBits);
  const size_t size = static_cast<size_t>(locked.Pitch) * desc.Height;
  if (restore) {
    std::memcpy(bytes, saved.data(), size);
  } else {
    saved.assign(bytes, bytes + size);
    for (int y = 40; y < 80; ++y)
      std::memset(bytes + static_cast<size_t>(y) * locked.Pitch + 40 * 4, 0x80, 160);
  }
  texture->UnlockRect(0);
}

TEST_F(PageChange, IsDrawnOnTheFrameItHappensAndThenKeptInThePicture) {
  constexpr int AWAY_X = 600, AWAY_Y = 460; // the pointer away from every element
  struct Change {
    const char* name;
    std::function<void()> make;
    RECT where; // where the change shows
  };
  std::vector<uint8_t> saved;
  const Change changes[] = {
      {"a typed character", [this] { m_entry->OnChar('W'); }, m_entryRect},
      {"a new colour", [this] { m_picture->SetColour(255, 0, 0, 0); }, {400, 40, 528, 168}},
      {"a moved element", [this] { m_caption->SetOffset(0, 20); }, {60, 200, 460, 260}},
      {"new pixels in a picture", [&saved] { repaint_picture(saved, false); }, {440, 80, 480, 120}},
      {"pixels put back", [&saved] { repaint_picture(saved, true); }, {440, 80, 480, 120}},
  };
  Shot before = cached_frame(AWAY_X, AWAY_Y);
  ASSERT_TRUE(before.fromPicture);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    const Shot changed = still_frame(AWAY_X, AWAY_Y);
    EXPECT_FALSE(changed.fromPicture);
    EXPECT_TRUE(differs_within(before.image, changed.image, change.where)) << "the change is not drawn";
    // Drawn draw by draw, the frame is the page's own.
    EXPECT_EQ(max_channel_difference(changed.image, reference_frame(AWAY_X, AWAY_Y).image), 0);
    before = cached_frame(AWAY_X, AWAY_Y);
    ASSERT_TRUE(before.fromPicture) << "the changed page, still again, is not drawn from its picture";
    EXPECT_LE(max_channel_difference(before.image, changed.image), MAX_CHANNEL_DIFFERENCE);
  }

  // A highlighted button glows anew every frame: never from a picture.
  const RECT button = m_button->GetHitRect();
  const int x = (button.left + button.right) / 2, y = (button.top + button.bottom) / 2;
  Shot last = before;
  for (int i = 0; i < 4; ++i) {
    const Shot lit = still_frame(x, y);
    EXPECT_FALSE(lit.fromPicture);
    EXPECT_TRUE(differs_within(last.image, lit.image, {100, 60, 164, 92}));
    last = lit;
  }
  // Away from it, the page stands still again.
  still_frame(AWAY_X, AWAY_Y);
  EXPECT_TRUE(cached_frame(AWAY_X, AWAY_Y).fromPicture);
}

// The picture goes with the front end's resources when the device is closed,
// and the page is drawn from a new picture on the next device.
TEST(PageCache, GoesWithTheFrontEndsResources) {
  fe_test::fresh_manager();
  if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
  ASSERT_TRUE(cached_frame(320, 200).fromPicture);
  fe_test::hand_over();
  fe_test::fresh_manager();
  for (int i = 0; i < 10; ++i) fe_test::frame(320, 200, 0, 0.05f);
  EXPECT_TRUE(cached_frame(320, 200).fromPicture);
}

} // namespace
