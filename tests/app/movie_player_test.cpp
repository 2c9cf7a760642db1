// The movie player: the picture copy per texture format, the quad, and whole
// movies of the data set played into the texture on the offscreen device,
// with the graph clock stepped by each picture shown (no real-time playback).
#include "app/global.h"
#include "app/media_file.h"
#include "app/movie_renderer.h"
#include "platform/dshow_hooks.h"
#include "platform/win32.h"
#include "tests/support/d3d_device.h"
#include "tests/support/headless.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::CTestDevice;
using test_support::ScratchFolder;

TEST(MoviePictureCopy, EachTextureFormatGetsTheSourceColour) {
  // One 24-bit pixel: blue, green, red.
  const BYTE bgr[4] = {0x18, 0x84, 0xF0, 0};
  struct Case {
    D3DFORMAT format;
    std::vector<BYTE> texel; // as it lies in memory, the bytes beyond the copy starting at 0xEE
  };
  const Case cases[] = {
      {D3DFMT_X8R8G8B8, {0x18, 0x84, 0xF0, 0xEE}}, // the fourth byte stays as it was
      {D3DFMT_A8R8G8B8, {0x18, 0x84, 0xF0, 0xFF}},
      // 0x8000 | 30 << 10 | 16 << 5 | 3
      {D3DFMT_A1R5G5B5, {0x03, 0xFA}},
      // 30 << 11 | 33 << 5 | 3
      {D3DFMT_R5G6B5, {0x23, 0xF4}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> texels(c.texel.size(), 0xEE);
    EXPECT_EQ(movie_copy_picture(bgr, sizeof bgr, 1, 1, 4, 3, texels.data(), static_cast<long>(texels.size()),
                                 1, 1, c.format),
              1);
    EXPECT_EQ(texels, c.texel) << "format " << c.format;
  }
  std::vector<BYTE> untouched(4, 0xEE);
  EXPECT_EQ(movie_copy_picture(bgr, sizeof bgr, 1, 1, 4, 3, untouched.data(), 4, 1, 1, D3DFMT_A4R4G4B4), 0);
  EXPECT_EQ(untouched, std::vector<BYTE>(4, 0xEE)) << "a format it cannot fill is left alone";
}

TEST(MoviePictureCopy, OnlyWhatLiesInsideTheTextureAndTheSampleIsCopied) {
  // A 6 x 4 picture (pitch 20) into a 4 x 2 texture; the sample holds 3 whole rows.
  std::vector<BYTE> picture(20 * 4);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<BYTE>(i);
  std::vector<BYTE> texels(4 * 4 * 2 + 4, 0xEE); // 4 guard bytes past the texture
  EXPECT_EQ(movie_copy_picture(picture.data(), picture.size(), 6, 4, 20, 3, texels.data(), 16, 4, 2,
                               D3DFMT_A8R8G8B8),
            2);
  EXPECT_EQ(texels[16 + 12], picture[20 + 9]) << "row 1, pixel 3";
  EXPECT_EQ(std::vector<BYTE>(texels.end() - 4, texels.end()), std::vector<BYTE>(4, 0xEE));
  // A sample cut short: only its whole rows.
  std::vector<BYTE> tall(4 * 4 * 4, 0xEE);
  EXPECT_EQ(movie_copy_picture(picture.data(), 59, 6, 4, 20, 3, tall.data(), 16, 4, 4, D3DFMT_X8R8G8B8), 2);
  EXPECT_EQ(tall[32], 0xEE) << "the third row was not in the sample";
}

TEST(MoviePlayerQuad, DivisionsAreClampedAndTheQuadTakesEndVAtTheTop) {
  MediaFile player;
  const struct {
    int columns, rows, triangles;
  } divisions[] = {{1, 1, 2}, {0, -3, 2}, {7, 7, 98}, {9, 8, 98}, {3, 2, 12}};
  for (const auto& d : divisions) {
    player.SetDivisions(d.columns, d.rows);
    EXPECT_EQ(player.GetTriangles(), d.triangles) << d.columns << " x " << d.rows;
  }
  // A missing file still builds the quad before it gives up.
  const MovieDesc credits = {0.01f, 0.01f, 0.99f, 0.74f, 0, 0, 640, 480, "video\\no such movie.mpg"};
  player.Play(&credits, 1);
  const MovieVertex* const v = player.Vertices();
  EXPECT_EQ(player.GetTriangles(), 2) << "one cell, whatever the divisions";
  const struct {
    float x, y, u, v;
  } expected[6] = {{0, 0, 0.01f, 0.74f}, {640, 480, 0.99f, 0.01f}, {0, 480, 0.01f, 0.01f},
                   {0, 0, 0.01f, 0.74f}, {640, 0, 0.99f, 0.74f},   {640, 480, 0.99f, 0.01f}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].x, expected[i].x) << i;
    EXPECT_EQ(v[i].y, expected[i].y) << i;
    EXPECT_EQ(v[i].u, expected[i].u) << i;
    EXPECT_EQ(v[i].v, expected[i].v) << i;
    EXPECT_EQ(v[i].z, -100.0f);
    EXPECT_EQ(v[i].rhw, 1.0f);
  }
}

// The graph clock, stepped by the pictures the player shows.
std::atomic<REFERENCE_TIME> g_movie_clock{0};
REFERENCE_TIME stepped_clock() { return g_movie_clock.load(); }
constexpr REFERENCE_TIME PICTURE_STEP = 400000; // a picture's time (40 ms)

constexpr int LOGO_PICTURES = 75; // the start-up logo: three seconds

struct Playback {
  CTestDevice* device = nullptr;
  int expected = 0; // the movie's pictures, each waited for in turn; 0: the clock steps every frame
  int pictures = 0; // pictures the player showed
  IDirect3DTexture8* shown = nullptr;
  int escape_at = -1;  // the picture after which Escape is pressed and let go
  int snapshot_at = 0; // the picture whose frame's pixels are kept as `middle`
  std::vector<uint32_t> first, middle;
};

void after_frame(void* const context) {
  Playback& run = *static_cast<Playback*>(context);
  // Lock step: the clock moves on by one picture's time once a new picture is
  // up, so the next falls due only then, however slowly the decoder runs.
  // Past the pictures expected (or with none expected), it moves every frame.
  IDirect3DTexture8* const shown = GetMediaFile()->CurrentTexture();
  if (shown == nullptr || shown == run.shown) {
    if (run.pictures > 0 && run.pictures >= run.expected) g_movie_clock += PICTURE_STEP;
    std::this_thread::yield();
    return;
  }
  run.shown = shown;
  ++run.pictures;
  g_movie_clock += PICTURE_STEP;
  if (run.pictures == 1) run.first = run.device->Pixels();
  if (run.pictures == run.snapshot_at) run.middle = run.device->Pixels();
  if (run.pictures == run.escape_at) {
    platform_push_key(run.device->window, VK_ESCAPE, true);
    platform_push_key(run.device->window, VK_ESCAPE, false);
  }
}

class MoviePlayback : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    ASSERT_TRUE(m_device.Open());
    *Global::GetDevicePtr() = m_device.device;
    Global::SetHwnd(m_device.window);
    dshow_set_clock_source(stepped_clock);
    GetMediaFile()->SetFrameSleep(0);
    GetMediaFile()->SetFrameHook(after_frame, &m_run);
    m_run.device = &m_device;
  }
  void TearDown() override {
    GetMediaFile()->SetFrameHook(nullptr, nullptr);
    GetMediaFile()->SetFrameSleep(MOVIE_FRAME_SLEEP_MS);
    dshow_set_clock_source(nullptr);
    *Global::GetDevicePtr() = nullptr;
    Global::SetHwnd(nullptr);
    EXPECT_EQ(dshow_decoder_threads(), 0) << "the decoder thread is joined when the movie ends";
    EXPECT_FALSE(GetMediaFile()->IsPlaying());
  }

  void play(const char* const file, const int skippable) {
    const MovieDesc movie = {0.01f, 0.01f, 0.99f, 0.99f, 0, 0, 640, 480, file};
    MediaFile* const player = GetMediaFile();
    player->SaveStateBlock();
    player->ApplyStartupState();
    player->Play(&movie, skippable);
    player->RestoreSavedState();
  }

  test_support::ScopedWorkingFolder m_data{WENDMOOR_DATA_DIR};
  CTestDevice m_device;
  Playback m_run;
};

TEST_F(MoviePlayback, TheStartUpLogoFillsTheTextureAndMoves) {
  m_run.expected = LOGO_PICTURES;
  m_run.snapshot_at = 37;
  play("video\\cnlogo.mpg", 0);
  EXPECT_GE(m_run.pictures, LOGO_PICTURES - 1) << "played to its end";
  EXPECT_LE(m_run.pictures, LOGO_PICTURES + 5) << "and no further";
  ASSERT_FALSE(m_run.middle.empty());
  int lit = 0, changed = 0;
  for (size_t i = 0; i < m_run.middle.size(); ++i) {
    lit += (m_run.middle[i] & 0xC0C0C0) != 0 ? 1 : 0;
    changed += !test_support::colours_near(m_run.middle[i], m_run.first[i], 24) ? 1 : 0;
  }
  EXPECT_GT(lit, 1000) << "the middle frame is not black";
  EXPECT_GT(changed, 2000) << "the middle frame is not the first";
}

TEST_F(MoviePlayback, EscapeEndsOnlyASkippableMovieAndIsUsedUp) {
  struct Case {
    int skippable;
    bool ends_early;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    m_run = Playback();
    m_run.device = &m_device;
    m_run.expected = LOGO_PICTURES;
    m_run.escape_at = 3;
    play("video\\cnlogo.mpg", c.skippable);
    if (c.ends_early)
      EXPECT_LE(m_run.pictures, 6) << "skippable";
    else
      EXPECT_GE(m_run.pictures, LOGO_PICTURES - 1) << "not skippable";
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8001, 0) << "the press does not reach the front end";
  }
}

TEST_F(MoviePlayback, MissingOrDamagedMoviesEndAtOnce) {
  ScratchFolder folder("movie_player");
  const std::string whole = test_support::read_host_file("video/intro.mpg");
  ASSERT_FALSE(whole.empty());
  std::string garbage(20000, 'x');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + (i >> 7));
  const struct {
    const char* name;
    std::string bytes;
    int most_pictures;
  } cases[] = {
      {"missing.mpg", "", 0},
      {"garbage.mpg", garbage, 0},
      {"cut.mpg", whole.substr(0, whole.size() / 5), 60}, // of 125 for the whole movie
  };
  for (const auto& c : cases) {
    if (!c.bytes.empty()) {
      ASSERT_TRUE(test_support::write_host_file(folder.at(c.name), c.bytes));
    }
    m_run = Playback();
    m_run.device = &m_device;
    play(folder.at(c.name).c_str(), 0);
    EXPECT_LE(m_run.pictures, c.most_pictures) << c.name;
    EXPECT_EQ(dshow_decoder_threads(), 0) << c.name;
  }
}

TEST(MovieSizeRule, LargePicturesNeedLargeTextures) {
  const struct {
    long width, height;
    DWORD max_width, max_height;
    bool fits;
  } cases[] = {
      {320, 240, 256, 256, false},  {256, 256, 256, 256, true}, {256, 257, 256, 2048, false},
      {512, 384, 2048, 2048, true}, {512, 384, 257, 257, true}, {512, 384, 2048, 256, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(movie_fits_device(c.width, c.height, c.max_width, c.max_height), c.fits)
        << c.width << " x " << c.height << " on " << c.max_width << " x " << c.max_height;

  // Without a device, a picture is accepted and nothing is filled.
  MediaFile player;
  HRESULT hr = E_FAIL;
  CTextureRenderer* const renderer = new CTextureRenderer(&player, &hr);
  ASSERT_EQ(hr, S_OK);
  VIDEOINFOHEADER info = {};
  info.bmiHeader.biWidth = 320;
  info.bmiHeader.biHeight = 240;
  CMediaType type;
  type.majortype = MEDIATYPE_Video;
  type.subtype = MEDIASUBTYPE_RGB24;
  type.formattype = FORMAT_VideoInfo;
  type.cbFormat = sizeof info;
  type.pbFormat = reinterpret_cast<BYTE*>(&info);
  EXPECT_EQ(renderer->CheckMediaType(&type), S_OK);
  EXPECT_EQ(renderer->SetMediaType(&type), S_OK);
  EXPECT_EQ(renderer->VideoPitch(), 960);
  EXPECT_FALSE(player.IsPlaying());
  // With nowhere to put it, a picture is dropped rather than written through a null texture.
  EXPECT_EQ(renderer->DoRenderSample(nullptr), E_FAIL);
  type.subtype = MEDIASUBTYPE_PCM;
  EXPECT_EQ(renderer->CheckMediaType(&type), E_FAIL);
  type.formattype = FORMAT_WaveFormatEx;
  EXPECT_EQ(renderer->CheckMediaType(&type), E_INVALIDARG);
  renderer->Release();
}

} // namespace
