/*
 * Tests the clock and memory queries: timeGetTime against a real sleep and against a clock source
 * installed with win32_time_set_source, and VirtualQuery on single addresses and on a walk over
 * the whole address space.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

DWORD g_fakeNow = 0;
// Installed as the clock source, so the test sets the time by hand through g_fakeNow.
DWORD fake_clock() { return g_fakeNow; }

TEST(Win32Time, ClockMovesForwardAndCanBeDriven) {
  const DWORD before = timeGetTime();
  Sleep(15);
  const DWORD elapsed = timeGetTime() - before;
  EXPECT_GE(elapsed, 15u);
  EXPECT_LT(elapsed, 5000u);

  win32_time_set_source(fake_clock);
  g_fakeNow = 0xFFFFFFF0u;
  const DWORD a = timeGetTime();
  // 0xFFFFFFF0 + 40 wraps to 0x18, yet the unsigned difference is still 40.
  g_fakeNow += 40; // wraps
  EXPECT_EQ(timeGetTime() - a, 40u);
  EXPECT_EQ(GetTickCount(), g_fakeNow);
  // A null source puts the real clock back.
  win32_time_set_source(nullptr);
  EXPECT_NE(timeGetTime(), g_fakeNow);
}

TEST(Win32Memory, QueryDescribesTheRegionHoldingAnAddress) {
  const std::unique_ptr<char[]> heap(new char[1 << 20]);
  int on_stack = 0;
  for (const void* address : {static_cast<const void*>(heap.get()), static_cast<const void*>(&on_stack)}) {
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_EQ(VirtualQuery(address, &info, sizeof(info)), sizeof(info));
    EXPECT_EQ(info.State, MEM_COMMIT);
    EXPECT_EQ(info.Protect, PAGE_READWRITE);
    const uintptr_t base = reinterpret_cast<uintptr_t>(info.BaseAddress);
    // The region's base is the address rounded down to a 4096-byte page.
    EXPECT_EQ(base, reinterpret_cast<uintptr_t>(address) & ~uintptr_t{0xFFF});
    EXPECT_LT(reinterpret_cast<uintptr_t>(address), base + info.RegionSize);
  }
  MEMORY_BASIC_INFORMATION info{};
  // A buffer one byte short of MEMORY_BASIC_INFORMATION gets nothing, and the call returns 0.
  EXPECT_EQ(VirtualQuery(nullptr, &info, sizeof(info) - 1), 0u);
}

TEST(Win32Memory, WalkFromZeroEndsAndAccountsForEveryByte) {
  uint64_t totals[3] = {}; // free, reserved, committed
  uintptr_t address = 0;
  MEMORY_BASIC_INFORMATION info{};
  int regions = 0;
  while (VirtualQuery(reinterpret_cast<LPCVOID>(address), &info, sizeof(info)) != 0) {
    ASSERT_EQ(reinterpret_cast<uintptr_t>(info.BaseAddress), address);
    ASSERT_GT(info.RegionSize, 0u);
    // Free and reserved sizes are totalled apart; any other state is counted as committed.
    totals[info.State == MEM_FREE ? 0 : info.State == MEM_RESERVE ? 1 : 2] += info.RegionSize;
    address += info.RegionSize;
    ASSERT_LT(++regions, 1000000);
  }
  // Each region starts where the last ended, so the sizes must add up to exactly 0x800000000000
  // bytes with no gap.
  EXPECT_EQ(totals[0] + totals[1] + totals[2], 0x800000000000ull);
  EXPECT_GT(totals[2], 1u << 20);
  EXPECT_GT(totals[0], totals[2]);
}

} // namespace
