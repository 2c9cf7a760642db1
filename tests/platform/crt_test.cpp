/*
 * These tests pin crt_rand's exact ten-value sequence after seed 1, keep every value within
 * 0..CRT_RAND_MAX, and check that reseeding repeats the sequence. They also check that crt_clock
 * never runs backward, at 1000 ticks per second.
 */
#include "platform/crt.h"

#include <gtest/gtest.h>

TEST(CrtRand, SeedOneGivesTheRuntimeSequence) {
  crt_srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (const int value : expected) EXPECT_EQ(crt_rand(), value);
}

TEST(CrtRand, StaysInFifteenBitsAndRepeatsForASeed) {
  crt_srand(12345);
  int first[100];
  for (int& v : first) {
    v = crt_rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, CRT_RAND_MAX);
  }
  // Reseeding with the same value must restart the identical sequence.
  crt_srand(12345);
  for (const int v : first) EXPECT_EQ(crt_rand(), v);
}

TEST(CrtClock, CountsMillisecondsForward) {
  const long a = crt_clock();
  const long b = crt_clock();
  EXPECT_GE(b, a);
  EXPECT_EQ(CRT_CLOCKS_PER_SEC, 1000);
}
