// The DirectDraw video-memory query and the GDI screen query.
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoMemorySources, FirstReportedSourceWins) {
  constexpr uint64_t kGiB = 1ull << 30;
  struct Case {
    const char* name;
    VideoMemoryProbe probe;
    DWORD total;
    DWORD free;
  };
  // As the expectations read, the first two probe values are a total and a free size in KB, the
  // third a free size in KB that stands for both, the fourth a size in MB for both, and the last
  // two a total and a free size in bytes. The first nonzero source decides: 65536 KB in the third
  // gives 64 << 20 for both, even though later sources are set.
  const Case cases[] = {
      {"NVX in KB", {262144, 131072, 65536, 512, 8 * kGiB, kGiB}, 256u << 20, 128u << 20},
      {"NVX free never above total", {1024, 4096, 0, 0, 0, 0}, 1u << 20, 1u << 20},
      {"ATI free stands for both", {0, 0, 65536, 512, 8 * kGiB, kGiB}, 64u << 20, 64u << 20},
      {"Mesa in MB", {0, 0, 0, 512, 8 * kGiB, kGiB}, 512u << 20, 512u << 20},
      {"system memory", {0, 0, 0, 0, 3 * (kGiB / 2), kGiB / 2}, 3u << 29, 1u << 29},
      {"clamped to a DWORD", {0, 0, 0, 0, 64 * kGiB, 16 * kGiB}, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"NVX of 8 GB clamped", {8ull << 20, 8ull << 20, 0, 0, 0, 0}, 0xFFFFFFFFu, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    // Seeded with 1, a value no case expects, so an output the function leaves unwritten fails the
    // check.
    DWORD total = 1, free = 1;
    ddraw_choose_video_memory(c.probe, &total, &free);
    EXPECT_EQ(total, c.total) << c.name;
    EXPECT_EQ(free, c.free) << c.name;
  }
}

TEST(ScreenQuery, DirectDrawReportsVideoMemory) {
  LPVOID object = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, &object, IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_NE(object, nullptr);
  IDirectDraw7* const created = static_cast<IDirectDraw7*>(object);
  IDirectDraw7* ddraw = nullptr;
  // QueryInterface adds a second reference to the same object, which is why the first Release
  // below leaves 1 and the second leaves 0.
  ASSERT_EQ(created->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&ddraw)), S_OK);
  DDSCAPS2 caps = {};
  caps.dwCaps = DDSCAPS_VIDEOMEMORY;
  DWORD total = 0, free = 0;
  ASSERT_EQ(ddraw->GetAvailableVidMem(&caps, &total, &free), DD_OK);
  // Even a software renderer reports something worth using.
  EXPECT_GE(total, 8u << 20);
  EXPECT_LE(free, total);
  EXPECT_EQ(ddraw->GetAvailableVidMem(nullptr, &total, &free), DDERR_INVALIDPARAMS);
  // Only the caps pointer is required; a null total pointer is still accepted.
  EXPECT_EQ(ddraw->GetAvailableVidMem(&caps, nullptr, &free), DD_OK);
  EXPECT_EQ(ddraw->Release(), 1u);
  EXPECT_EQ(created->Release(), 0u);

  const IID other = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Set to a non-null value first, so the check below shows that the failed call clears it.
  object = &total;
  EXPECT_EQ(DirectDrawCreateEx(nullptr, &object, other, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(object, nullptr);
  GUID display = other;
  EXPECT_EQ(DirectDrawCreateEx(&display, &object, IID_IDirectDraw7, nullptr), DDERR_INVALIDDIRECTDRAWGUID);
  EXPECT_EQ(DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
}

TEST(ScreenQuery, DeviceContextGivesTheDesktopMode) {
  const HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_GE(GetDeviceCaps(dc, HORZRES), 640);
  EXPECT_GE(GetDeviceCaps(dc, VERTRES), 480);
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  EXPECT_TRUE(bits == 16 || bits == 24 || bits == 32) << bits;
  // An index that is not a known capability gives 0.
  EXPECT_EQ(GetDeviceCaps(dc, 99), 0);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  // Once released it is no longer a context.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);
  EXPECT_EQ(GetDeviceCaps(nullptr, HORZRES), 0);
}

} // namespace
