// The graph data of a scoring ball in a shown match: the shot point, the
// wagon-wheel points, the partnership runs and the runs of the over, with
// the slots by innings and the guards against counts from a damaged save.
#include "app/game_object.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using test_support::T1;
using test_support::T2;

// SetUp builds both sides and a fresh innings with the gather point at the origin. Cases that loop
// call SetUp again so each starts from empty graph data.
class ShotStats : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::make_test_sides(T1, T2);
    test_support::start_fresh_innings(T1, T2, 50);
    gather(0.0f, 0.0f);
  }
  // Reset because several tests set the partnership index, and record_shot_stats reads it to
  // choose a cell.
  void TearDown() override { theGAME()->match_display.partnership_index = 0; }
  static void gather(const float x, const float z) {
    // Only x and z feed the shot point. y is fixed at 3.
    theGAME()->fielding.gather_point = D3DXVECTOR4(x, 3.0f, z, 1.0f);
  }
  // Indexed by innings slot, innings pair and batting position, as InningsTakeTheSlotOfTheirTurn
  // and the striker test choose them.
  static WagonWheelBlock& wheel(const int slot, const int pair, const int position) {
    return g.wagon_wheel[slot][pair][position];
  }
};

} // namespace

TEST_F(ShotStats, AFourAddsItsPointFourTimes) {
  // This gather point gives shot point (20, -10). In signed bytes, 0x14 is 20 and 0xF6 is -10.
  gather(150.7f, -75.9f);
  ASSERT_EQ(g.over_runs[0][0][0], SCORE_NOT_BATTED);
  record_shot_stats(4);
  EXPECT_EQ(theGAME()->match_display.shot_point_x, 20);
  EXPECT_EQ(theGAME()->match_display.shot_point_z, -10);
  const WagonWheelBlock& block = wheel(0, 0, 0);
  // A four stores its point four times; runs scored equal points added.
  ASSERT_EQ(block.count, 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(static_cast<uint8_t>(block.point[i].x), 0x14);
    EXPECT_EQ(static_cast<uint8_t>(block.point[i].z), 0xF6);
  }
  EXPECT_EQ(g.partnership_runs[0][0][0][0], 4);
  // The SCORE_NOT_BATTED marker is replaced by the runs, not added to.
  EXPECT_EQ(g.over_runs[0][0][0], 4) << "an over not bowled starts at the runs";
  record_shot_stats(2);
  EXPECT_EQ(g.over_runs[0][0][0], 6);
  EXPECT_EQ(g.partnership_runs[0][0][0][0], 6);
}

// The striker's card row chooses the batting position and the partnership index chooses the
// column. Index 10 falls into column 9, and no striker falls back to row 0.
TEST_F(ShotStats, TheStrikersRowAndThePartnershipChooseTheCells) {
  const struct {
    const char* what;
    int striker_row; // -1: nobody has the striker's role
    int partnership_index;
    int position, partnership;
  } cases[] = {
      {"opening striker", 0, 0, 0, 0},
      {"row 4 after three wickets", 4, 3, 4, 3},
      {"no striker: row 0", -1, 1, 0, 1},
      {"after the tenth wicket", 10, 10, 10, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Calling SetUp again gives each case a fresh innings and empty graphs.
    SetUp();
    for (int row = 0; row < CARD_ROWS; ++row) current_batting_card[row].role = 0;
    if (c.striker_row >= 0) current_batting_card[c.striker_row].role = BAT_STRIKER;
    theGAME()->match_display.partnership_index = c.partnership_index;
    record_shot_stats(3);
    EXPECT_EQ(g.partnership_runs[0][0][c.position][c.partnership], 3);
    EXPECT_EQ(wheel(0, 0, c.position).count, 3u);
  }
}

// The slot follows the innings from the side that batted first, not the side batting.
TEST_F(ShotStats, InningsTakeTheSlotOfTheirTurn) {
  // The slot is the innings' parity, flipped when bat_first is -1, and the pair is the innings
  // divided by two. For example, bat_first -1 with innings 1 gives slot 0, pair 0. The follow-on
  // rows land where the same innings would without it.
  const struct {
    int16_t bat_first;
    int16_t follow_on;
    int innings, slot, pair;
  } cases[] = {
      {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0},  {0, 0, 2, 0, 1},  {0, 0, 3, 1, 1},
      {0, 1, 2, 0, 1}, {-1, 0, 0, 1, 0}, {-1, 0, 1, 0, 0}, {-1, 1, 2, 1, 1},
  };
  for (const auto& c : cases) {
    SetUp();
    // Unlimited overs, so innings 2 and 3 exist.
    g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
    g.bat_first = c.bat_first;
    g.follow_on = c.follow_on;
    g.game_inning = static_cast<int16_t>(c.innings);
    record_shot_stats(1);
    EXPECT_EQ(wheel(c.slot, c.pair, 0).count, 1u)
        << "bat first " << c.bat_first << ", follow-on " << c.follow_on << ", innings " << c.innings;
    EXPECT_EQ(g.partnership_runs[c.slot][c.pair][0][0], 1);
    // The other side's slot in the same pair stays empty.
    EXPECT_EQ(wheel(1 - c.slot, c.pair, 0).count, 0u);
  }
}

TEST_F(ShotStats, AFullBlockKeepsOverwritingItsLastPoint) {
  WagonWheelBlock& block = wheel(0, 0, 0);
  block.count = WAGON_POINTS_MAX;
  block.point[WAGON_POINTS_MAX - 1] = WagonPoint{1, 1};
  gather(-30.0f, 45.0f);
  // The count stays at the maximum. Each point of the two runs is written to the slot at index
  // WAGON_POINTS_MAX, so (-30, 45) ends there as (-4, 6).
  record_shot_stats(2);
  EXPECT_EQ(block.count, static_cast<uint32_t>(WAGON_POINTS_MAX));
  EXPECT_EQ(block.point[WAGON_POINTS_MAX].x, -4);
  EXPECT_EQ(block.point[WAGON_POINTS_MAX].z, 6);
  EXPECT_EQ(block.point[WAGON_POINTS_MAX - 1].x, 1) << "the points before stay";
}

// Counts and indices a loaded save may carry are checked before use.
TEST_F(ShotStats, CountsFromADamagedSaveWriteNothingOutside) {
  // An oversized wagon count is cut to the maximum before points are stored. An out-of-range over
  // skips only the over graph. An out-of-range innings skips every write.
  const struct {
    const char* what;
    uint32_t count;
    int16_t overs, inning;
    uint32_t count_after;
    bool over_written, wheel_written;
  } cases[] = {
      {"wagon count beyond the block", 5000000, 0, 0, WAGON_POINTS_MAX, true, true},
      {"over beyond the graph", 0, 50, 0, 2, false, true},
      {"negative over", 0, -3, 0, 2, false, true},
      {"innings beyond the fourth", 0, 0, 4, 0, false, false},
      {"negative innings", 0, 0, -1, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The test writes game_overs only at a valid index, falling back to innings 0, so setting up a
    // bad case does not itself write outside the array.
    const int inning = c.inning >= 0 && c.inning < INNINGS_MAX ? c.inning : 0;
    wheel(0, 0, 0).count = c.count;
    g.game_inning = c.inning;
    g.game_overs[inning] = c.overs;
    uint16_t overs_before[2][2][50];
    // A snapshot of the whole over graph, to check byte for byte that a skipped write changed
    // nothing.
    std::memcpy(overs_before, g.over_runs, sizeof overs_before);
    record_shot_stats(2);
    EXPECT_EQ(wheel(0, 0, 0).count, c.count_after);
    EXPECT_EQ(g.over_runs[0][0][0] == 2, c.over_written);
    if (!c.over_written) {
      EXPECT_EQ(std::memcmp(overs_before, g.over_runs, sizeof overs_before), 0);
    }
    EXPECT_EQ(g.partnership_runs[0][0][0][0] == 2, c.wheel_written);
  }
}

TEST_F(ShotStats, PartnershipRunsWrapInEightBits) {
  g.partnership_runs[0][0][0][0] = 250;
  // 250 + 6 reaches 256 and wraps to 0, and the four then leaves 4.
  record_shot_stats(6);
  record_shot_stats(4);
  EXPECT_EQ(g.partnership_runs[0][0][0][0], 4);
}
