// Random numbers, the engine timer, the event-callback tables and the memory
// report.
#include "app/services.h"

#include "platform/crt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The generator state whose next crt_rand() returns v: the step is
// state x 214013 + 2531011 (mod 2^32) and the result bits 16..30 of it.
uint32_t state_before(const int v) {
  const uint32_t a = 214013u;
  uint32_t inverse = a; // Newton's iteration for a^-1 mod 2^32 (a is odd)
  for (int i = 0; i < 5; ++i) inverse *= 2u - a * inverse;
  const uint32_t next = static_cast<uint32_t>(v) << 16;
  return (next - 2531011u) * inverse;
}

TEST(Random, Vu0RandomFollowsTheSeededGenerator) {
  crt_srand(1);
  EXPECT_FLOAT_EQ(vu0_random(), 1.0012512f); // rand 41
  EXPECT_FLOAT_EQ(vu0_random(), 1.5635853f); // rand 18467

  // The formulas callers build on it: below 1.5 is one side of a coin, and
  // int(value x 1,000,000) % n picks one of n.
  struct Case {
    int rand;
    float value;
    bool heads;
    int pick6;
    int pick7;
  };
  const Case cases[] = {
      {0, 1.0f, true, 4, 1},           {1, 1.0000305f, true, 4, 3},
      {16383, 1.4999847f, true, 2, 3}, {16384, 1.5000153f, false, 3, 6},
      {32767, 2.0f, false, 2, 2},
  };
  for (const Case& c : cases) {
    crt_set_rand_state(state_before(c.rand));
    const float v = vu0_random();
    EXPECT_EQ(v, c.value) << c.rand;
    EXPECT_EQ(v < 1.5f, c.heads) << c.rand;
    const int scaled = static_cast<int>(v * 1000000.0f);
    EXPECT_EQ(scaled % 6, c.pick6) << c.rand;
    EXPECT_EQ(scaled % 7, c.pick7) << c.rand;
  }

  crt_srand(12345);
  for (int i = 0; i < 100000; ++i) {
    const float v = vu0_random();
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 2.0f);
  }
}

long g_fakeNow = 0;
long fake_clock() { return g_fakeNow; }

TEST(EngineTimer, DeltasAndElapsedFollowTheClock) {
  g_fakeNow = 1000;
  CClockTimer timer(fake_clock);
  EXPECT_EQ(timer.Elapsed(), 0);
  g_fakeNow += 40;
  EXPECT_EQ(timer.Delta(), 40);
  g_fakeNow += 25;
  EXPECT_EQ(timer.Delta(), 25);
  EXPECT_EQ(timer.Elapsed(), 65);
  // Elapsed runs to the latest Delta reading, not to the present.
  g_fakeNow += 100;
  EXPECT_EQ(timer.Elapsed(), 65);
  EXPECT_EQ(timer.Delta(), 100);
  EXPECT_EQ(timer.Elapsed(), 165);

  // The engine's timer reads nothing before it exists or after it is gone.
  EXPECT_EQ(engine_timer_delta(), 0);
  engine_timer_create();
  EXPECT_GE(engine_timer_delta(), 0);
  EXPECT_GE(engine_timer_elapsed(), 0);
  engine_timer_destroy();
  EXPECT_EQ(engine_timer_elapsed(), 0);
}

std::vector<std::string> g_calls;
void record_a(const uintptr_t argument) { g_calls.push_back("a" + std::to_string(argument)); }
void record_b(const uintptr_t argument) { g_calls.push_back("b" + std::to_string(argument)); }

TEST(CallbackTable, HandlersRunInOrderWithTheirArguments) {
  g_calls.clear();
  CallbackTable* const table = callback_table_create(7);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(callback_table_add_slot(table, 0, 5), 0);
  EXPECT_EQ(callback_table_add_handler(table, 0, record_a, 1), 0);
  EXPECT_EQ(callback_table_add_handler(table, 0, record_b, 2), 0);
  EXPECT_EQ(callback_table_add_handler(table, 0, record_a, 3), 0);
  EXPECT_EQ(callback_table_add_handler(table, 0, record_b, 4), 0);
  EXPECT_EQ(callback_table_add_handler(table, 0, record_a, 5), 0);
  // The sixth does not fit and the five stay.
  EXPECT_EQ(callback_table_add_handler(table, 0, record_b, 6), -2);
  EXPECT_EQ(callback_table_call(table, 0), 5);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a1", "b2", "a3", "b4", "a5"}));

  // A pointer passes through the argument whole.
  int target = 0;
  ASSERT_EQ(callback_table_add_slot(table, 1, 1), 0);
  ASSERT_EQ(callback_table_add_handler(
                table, 1, [](const uintptr_t p) { *reinterpret_cast<int*>(p) = 42; },
                reinterpret_cast<uintptr_t>(&target)),
            0);
  EXPECT_EQ(callback_table_call(table, 1), 1);
  EXPECT_EQ(target, 42);
  callback_table_free(table);
  callback_table_free(nullptr);
}

TEST(CallbackTable, RefusesWhatItCannotHold) {
  g_calls.clear();
  CallbackTable* const table = callback_table_create(2);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(callback_table_add_slot(table, 0, 1), 0);
  EXPECT_EQ(callback_table_add_slot(table, 0, 1), -2); // exists
  // An index beyond the table is refused rather than written past its end.
  EXPECT_EQ(callback_table_add_slot(table, 2, 1), -1);
  EXPECT_EQ(callback_table_add_slot(table, -1, 1), -1);
  EXPECT_EQ(callback_table_add_slot(table, 1, 1), 0);
  EXPECT_EQ(callback_table_add_slot(table, 1, 1), -1); // full: as many slots as capacity

  // Slots never created, or out of range, hold nothing and run nothing.
  CallbackTable* const sparse = callback_table_create(4);
  ASSERT_NE(sparse, nullptr);
  EXPECT_EQ(callback_table_add_handler(sparse, 3, record_a, 1), -1);
  EXPECT_EQ(callback_table_add_handler(sparse, 4, record_a, 1), -1);
  EXPECT_EQ(callback_table_call(sparse, 3), 0);
  EXPECT_EQ(callback_table_call(sparse, 9), 0);
  EXPECT_EQ(callback_table_call(nullptr, 0), 0);
  EXPECT_TRUE(g_calls.empty());
  callback_table_free(sparse);
  callback_table_free(table);
}

TEST(Memory, WrappersAndAddressSpaceReport) {
  char* const block = static_cast<char*>(mem_calloc(16, 4));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[63], 0);
  char* const grown = static_cast<char*>(mem_realloc(block, 1 << 20));
  ASSERT_NE(grown, nullptr);
  mem_free(grown);

  size_t free_bytes = 0, reserved_bytes = 0, committed_bytes = 0;
  mem_query_stats(&free_bytes, &reserved_bytes, &committed_bytes);
  // The program's own code and stack are committed; most of the space is free.
  EXPECT_GT(committed_bytes, 1u << 20);
  EXPECT_GT(free_bytes, committed_bytes);

  testing::internal::CaptureStderr();
  mem_print_stats();
  const std::string printed = testing::internal::GetCapturedStderr();
  unsigned long f = 0, r = 0, c = 0;
  ASSERT_EQ(std::sscanf(printed.c_str(),
                        "free bytes       = %lu\nreserved bytes   = %lu\ncommitted bytes  = %lu\n", &f, &r,
                        &c),
            3)
      << printed;
  EXPECT_GT(c, 0u);
}

} // namespace
