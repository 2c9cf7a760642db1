/*
 * Tests the blend table, which is read from text records of the form Capture from to, Mode,
 * Frames, Yaw from and to. Capture names resolve to motion indices (the three used here give 300,
 * 311 and 434), or to -1 when unknown. Records fill the table from entry 1 in file order; entry 0
 * is the null entry a failed lookup returns, and an MBCFG_END index marks the end. Parsing returns
 * the count of records kept. A missing file gives a negative result, sets entry 0's index and from
 * to -1, and leaves a stale record's pair finding entry 0.
 */
#include "app/file_load.h"
#include "app/services.h"
#include "engine/engine.h"
#include "tests/engine/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using engine_test::memory_reader;

namespace {

const char kStance[] = "captures\\batsman\\shots\\stance_0.bin";     // 300
const char kCover[] = "captures\\batsman\\shots\\cover_0.bin";       // 311
const char kWalk[] = "captures\\batsman\\movement\\walk_loop_0.bin"; // 434

// std::to_string writes floats with six decimals, so -10.5 appears as -10.500000 and the parser
// must read that form.
std::string record(const char* from, const char* to, int mode, int frames, float yaw_from, float yaw_to) {
  return std::string("Capture ") + from + " " + to + " Mode " + std::to_string(mode) + " Frames " +
         std::to_string(frames) + " Yaw " + std::to_string(yaw_from) + " " + std::to_string(yaw_to) + "\n";
}

struct Table {
  std::vector<MBCFG> entries = std::vector<MBCFG>(MBCFG_TABLE_SIZE);
  int load(const std::string& text) {
    TokenReader reader = memory_reader(text);
    return mbcfg_parse(entries.data(), &reader);
  }
  const MBCFG* find(int from, int to) const { return mbcfg_find(entries.data(), from, to); }
};

} // namespace

TEST(BlendConfiguration, RecordsAreFoundByTheirPairFirstOneWinning) {
  Table table;
  // Comment lines and stray tokens between records are skipped, so four Capture records give a
  // count of 4, fill entries 1 to 4, and leave END at entry 5.
  const std::string text = "// blends\n" + record(kStance, kCover, 1, 5, 0, 30) + "stray tokens 12\n" +
                           record(kStance, kCover, 2, 9, 0, 0) + record(kCover, kWalk, 0, 4, -10.5f, 20) +
                           record("captures\\nowhere.bin", kWalk, 1, 3, 0, 0);
  ASSERT_EQ(table.load(text), 4);
  EXPECT_EQ(table.entries[0].index, 0);
  EXPECT_EQ(table.entries[0].from, -1);
  EXPECT_EQ(table.entries[5].index, MBCFG_END);

  // Two records share the pair 300 to 311; the first one, with mode 1, is the one found.
  const MBCFG* const first = table.find(300, 311);
  EXPECT_EQ(first->index, 1);
  EXPECT_EQ(first->mode, 1);
  EXPECT_EQ(first->frames, 5);
  EXPECT_FLOAT_EQ(first->yaw_to, 30.0f);
  const MBCFG* const third = table.find(311, 434);
  EXPECT_EQ(third->index, 3);
  EXPECT_FLOAT_EQ(third->yaw_from, -10.5f);
  EXPECT_EQ(table.entries[4].from, -1) << "an unknown capture name";
  EXPECT_EQ(table.find(311, 300)->index, 0) << "no record for the pair: the null entry";
  EXPECT_EQ(table.find(-1, 434)->index, 4) << "the unknown name's record matches only an unknown motion";
}

TEST(BlendConfiguration, EmptyShortAndOverfullFiles) {
  Table table;
  EXPECT_EQ(table.load(""), 0);
  EXPECT_EQ(table.entries[1].index, MBCFG_END);
  EXPECT_EQ(table.find(300, 311)->index, 0);

  // A record cut short by the end of the file is dropped.
  EXPECT_EQ(table.load(record(kStance, kCover, 1, 5, 0, 0) + "Capture " + kCover + " " + kWalk + " Mode 1"),
            1);
  EXPECT_EQ(table.entries[2].index, MBCFG_END);

  // A malformed number reads as 0.
  EXPECT_EQ(table.load(std::string("Capture ") + kStance + " " + kCover + " Mode x Frames 4 Yaw y 7"), 1);
  EXPECT_EQ(table.entries[1].mode, 0);
  EXPECT_FLOAT_EQ(table.entries[1].yaw_from, 0.0f);

  // The table holds 998 records; the rest are dropped.
  std::string many;
  // Record k carries k frames and lands at entry k + 1. The last kept record therefore holds
  // MBCFG_MAX_RECORDS - 1 frames, and the table's last slot still holds END.
  for (int k = 0; k < MBCFG_TABLE_SIZE + 5; ++k) many += record(kStance, kCover, 0, k, 0, 0);
  EXPECT_EQ(table.load(many), MBCFG_MAX_RECORDS);
  EXPECT_EQ(table.entries[MBCFG_MAX_RECORDS].frames, MBCFG_MAX_RECORDS - 1);
  EXPECT_EQ(table.entries[MBCFG_TABLE_SIZE - 1].index, MBCFG_END);
}

TEST(BlendConfiguration, AMissingFileMarksTheNullEntry) {
  std::strcpy(RootPath, ".\\nowhere_at_all\\");
  std::vector<MBCFG> table(MBCFG_TABLE_SIZE);
  table[1] = {1, 300, 311, 1, 5, 0, 0};
  EXPECT_LT(LoadMBCFG(table.data()), 0);
  EXPECT_EQ(table[0].index, -1);
  EXPECT_EQ(table[0].from, -1);
  EXPECT_EQ(mbcfg_find(table.data(), 300, 311), &table[0]) << "nothing stale is found";
  std::strcpy(RootPath, ".\\");
}
