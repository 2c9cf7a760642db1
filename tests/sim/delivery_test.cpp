// Whole deliveries through the in-match loop, headless, with the built data
// set: what a cricketer would check of many seeded balls (release speeds by
// kind of bowler, where they pitch against where they were aimed, how a
// computer batsman fares, where the ball goes off the bat), and that a seeded
// delivery takes the same path on every run.
#include "sim/internal/batsman_internal.h"
#include "sound/sound.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Tally {
  int released = 0, pitched = 0, near_aim = 0, on_a_length = 0, wides = 0, bowled = 0, edged = 0;
  int strokes = 0, met = 0, left_or_defended = 0, beaten_edged_or_bowled = 0;
  int clean_hits = 0, on_aim = 0, fast_enough = 0;
  float speed_min = 1e9f, speed_max = 0.0f;
};

class Deliveries : public ::testing::Test {
protected:
  void TearDown() override { m_world.close(); }

  // COUNT deliveries of one kind from the seed, at the six top-order batsmen in turn.
  std::vector<delivery::Record> bowl(const char* kind, const int count, const unsigned seed) {
    std::vector<delivery::Record> out;
    if (!m_world.open(WENDMOOR_DATA_DIR, seed)) {
      ADD_FAILURE() << "the data set is incomplete";
      return out;
    }
    for (int i = 0; i < count; ++i) {
      m_world.set_bowler(delivery::style_of(kind), i % 6);
      out.push_back(m_world.bowl());
    }
    m_world.close();
    return out;
  }

  // Lengths in metres from the striker's stumps that count as "on a length".
  static Tally tally(const std::vector<delivery::Record>& records, const float slowest_stock,
                     const float shortest = 0.5f, const float longest = 11.0f) {
    Tally t;
    for (const delivery::Record& r : records) {
      if (!r.released) continue;
      ++t.released;
      t.speed_min = std::min(t.speed_min, r.speed_kmh);
      t.speed_max = std::max(t.speed_max, r.speed_kmh);
      t.fast_enough += r.speed_kmh >= slowest_stock;
      if (r.pitched) {
        ++t.pitched;
        // The bounce is nudged to fall early in a tick, so a ball lands up to
        // about a tick's travel fuller than its aim, never much shorter.
        const float pitch_z = 117.0f - r.pitch_distance;
        t.near_aim += pitch_z >= r.target_z - 3.0f && pitch_z <= r.target_z + 20.0f;
        const float metres = r.pitch_distance / 11.63f;
        t.on_a_length += metres >= shortest && metres <= longest && !r.wide;
      }
      t.wides += r.wide;
      t.bowled += r.hit_stumps;
      t.edged += r.edged;
      if (r.played) {
        ++t.strokes;
        t.met += r.met_bat;
        t.beaten_edged_or_bowled += !r.met_bat || r.edged || r.hit_stumps;
      }
      t.left_or_defended += !r.played || r.shot_id == SHOT_FDEF || r.shot_id == SHOT_BDEF ||
                            r.shot_id == SHOT_BDEFSPIN || r.shot_id == SHOT_BDEFHIGH;
      if (r.met_bat && !r.edged) {
        ++t.clean_hits;
        t.on_aim += delivery::left_on_aim(r);
      }
    }
    return t;
  }

  delivery::World m_world;
};

TEST_F(Deliveries, EachKindBowlsAtItsPaceOnALengthAndTheBatsmanPlaysAsACricketerWould) {
  const struct {
    const char* kind;
    float lowest, highest;   // km/h: every release, slower balls included
    float slowest_stock;     // most releases are at least this quick
    int pitching;            // of 40: some are met on the full (spin: down the pitch)
    float shortest, longest; // metres from the stumps where most balls pitch
  } cases[] = {
      {"fast", 95.0f, 155.0f, 125.0f, 32, 4.0f, 8.0f},
      {"swing", 110.0f, 150.0f, 125.0f, 32, 4.0f, 8.0f},
      {"offspin", 70.0f, 95.0f, 80.0f, 26, 2.5f, 5.0f},
      {"legspin", 70.0f, 95.0f, 80.0f, 26, 2.5f, 5.0f},
  };
  int left_or_defended = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const Tally t = tally(bowl(c.kind, 40, 63), c.slowest_stock, c.shortest, c.longest);
    ASSERT_EQ(t.released, 40);
    EXPECT_GE(t.speed_min, c.lowest);
    EXPECT_LE(t.speed_max, c.highest);
    EXPECT_GE(t.fast_enough, 32) << "most deliveries are stock balls at the kind's pace";
    EXPECT_GE(t.pitched, c.pitching);
    EXPECT_GE(t.near_aim, t.pitched * 9 / 10) << "the ball pitches where the bowler aimed";
    // Forty balls draw a noisy share: over 150 balls each kind pitches 80% or
    // more on its length, and one ball fewer must not fail a seed.
    EXPECT_GE(t.on_a_length, t.pitched * 6 / 10) << "most balls pitch on a length the kind bowls";
    EXPECT_LE(t.wides, 4) << "a wide is the exception";
    EXPECT_GE(t.met, t.strokes * 7 / 10) << "a computer batsman meets most balls he plays at";
    EXPECT_EQ(t.on_aim, t.clean_hits) << "every clean hit leaves in its stroke's direction";
    left_or_defended += t.left_or_defended;
  }
  // A few of any forty balls are left or defended, but how many of one kind's
  // is a small draw: the kinds are counted together.
  EXPECT_GE(left_or_defended, 8) << "of 160 balls";
}

// Over a longer spell the batsman is sometimes beaten, edged or bowled: never
// always in control, never always out of it.
TEST_F(Deliveries, TheBatsmanIsSometimesBeatenEdgedOrBowled) {
  const Tally t = tally(bowl("offspin", 80, 29), 0.0f);
  EXPECT_GE(t.beaten_edged_or_bowled, 2);
  EXPECT_LE(t.beaten_edged_or_bowled, t.strokes / 3);
}

// A ball that beats the bat in line goes on to the stumps (the pads do not
// stand in front of them) and is recorded as bowled, for pace and spin.
TEST_F(Deliveries, OverManyBallsSomeAreBowledAndSomeEdged) {
  for (const char* kind : {"fast", "offspin"}) {
    SCOPED_TRACE(kind);
    const Tally t = tally(bowl(kind, 600, 41), 0.0f);
    EXPECT_GE(t.bowled, 2);
    EXPECT_LE(t.bowled, t.released / 20) << "bowled is the exception";
    EXPECT_GE(t.edged, 2);
    EXPECT_GE(t.strokes - t.met, 4) << "beaten";
  }
}

TEST_F(Deliveries, ASeededDeliveryTakesTheSamePathEveryRun) {
  // The first world as a new process has it: sound not yet given up (there
  // is no sound engine), which must not hold the first ball back a tick.
  sound_api_fatal_error = 0;
  const std::vector<delivery::Record> first = bowl("legspin", 3, 5);
  // Another world in between, with its own deliveries and bowler's record.
  const std::vector<delivery::Record> other = bowl("legspin", 12, 6);
  const std::vector<delivery::Record> again = bowl("legspin", 3, 5);
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(again.size(), 3u);
  ASSERT_EQ(other.size(), 12u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].path_hash, again[i].path_hash) << "ball " << i;
    EXPECT_EQ(first[i].release_tick, again[i].release_tick) << "ball " << i;
    EXPECT_EQ(first[i].ticks, again[i].ticks) << "ball " << i;
  }
  EXPECT_NE(first[0].path_hash, other[0].path_hash) << "another seed bowls another ball";
}

// What earlier play leaves behind must not change a seeded delivery: a
// computer batsman coming down the pitch starts his stroke at the frame of
// the stroke he chose, not of the last stroke anybody started (another ball,
// another match, a person's stroke).
TEST_F(Deliveries, SpinToABatsmanComingDownThePitchPlaysTheSameWhateverWasPlayedBefore) {
  const struct {
    const char* what;
    int last_shot_dir; // the direction of the stroke started before
  } cases[] = {
      {"nothing started yet, as in a new process", 0},
      {"after a stroke to leg", 5},
      {"after a leave", SHOT_DIR_LEAVE},
  };
  std::vector<std::vector<delivery::Record>> runs;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_world.open(WENDMOOR_DATA_DIR, 7)) << "the data set is incomplete";
    // The last over of the innings: the computer goes for his shots.
    g.game_overs[0] = 49;
    batting.shot_dir = c.last_shot_dir;
    std::vector<delivery::Record> balls;
    for (int i = 0; i < 24; ++i) {
      m_world.set_bowler(i % 2 ? STYLE_OFF_SPIN : STYLE_LEG_SPIN, i % 6);
      balls.push_back(m_world.bowl());
    }
    g.game_overs[0] = 0;
    m_world.close();
    runs.push_back(balls);
  }
  int advances = 0;
  for (const delivery::Record& r : runs[0]) advances += r.advanced;
  ASSERT_GE(advances, 2) << "the seed must bring the batsman down the pitch";
  for (size_t k = 1; k < runs.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    for (size_t i = 0; i < runs[0].size(); ++i) {
      EXPECT_EQ(runs[k][i].striker_hash, runs[0][i].striker_hash) << "ball " << i;
      EXPECT_EQ(runs[k][i].path_hash, runs[0][i].path_hash) << "ball " << i;
      EXPECT_EQ(runs[k][i].ticks, runs[0][i].ticks) << "ball " << i;
    }
  }
}

// The computer's mis-hit by the draw that decides it, at the edges of each
// band: a marked batsman is only ever late or early; in an unlimited match
// the bands start at the side rating (the mismatch 1.7 counts as 0.2), so
// between even sides (1.0) every mis-hit is an edge and against the
// strongest attack (0.3) none is early; a limited-overs match
// has one table for pace and spin.
TEST(ComputerMishits, EachDrawFallsInItsBand) {
  struct Case {
    float u;
    bool marked, unlimited, spinner;
    float rating;
    int outcome, timing;
  } const cases[] = {
      {0.0f, true, false, false, 1.0f, SHOT_LATE, 1},
      {0.49f, true, true, true, 0.3f, SHOT_LATE, 1},
      {0.5f, true, false, false, 1.0f, SHOT_EARLY, 3},
      {0.0f, false, false, false, 1.0f, SHOT_EDGE, 2},
      {0.149f, false, false, true, 1.7f, SHOT_EDGE, 2},
      {0.15f, false, false, false, 1.0f, SHOT_MISS, 2},
      {0.499f, false, false, true, 1.0f, SHOT_MISS, 2},
      {0.5f, false, false, false, 1.0f, SHOT_LATE, 1},
      {0.799f, false, false, false, 0.3f, SHOT_LATE, 1},
      {0.8f, false, false, false, 1.0f, SHOT_EARLY, 3},
      {0.999f, false, true, false, 1.0f, SHOT_EDGE, 2},
      {0.999f, false, true, true, 1.0f, SHOT_EDGE, 2},
      {0.399f, false, true, false, 0.2f, SHOT_EDGE, 2},
      {0.4f, false, true, false, 0.2f, SHOT_BAT_PAD, 2},
      {0.449f, false, true, false, 1.7f, SHOT_BAT_PAD, 2},
      {0.45f, false, true, false, 1.7f, SHOT_MISS, 2},
      {0.55f, false, true, false, 0.2f, SHOT_LATE, 1},
      {0.9f, false, true, false, 0.2f, SHOT_EARLY, 3},
      {0.35f, false, true, true, 0.2f, SHOT_EDGE, 2},
      {0.36f, false, true, true, 0.2f, SHOT_BAT_PAD, 2},
      {0.55f, false, true, true, 0.2f, SHOT_MISS, 2},
      {0.6f, false, true, true, 0.2f, SHOT_LATE, 1},
      {0.6f, false, true, false, 0.3f, SHOT_MISS, 2},
      {0.7f, false, true, false, 0.3f, SHOT_LATE, 1},
      {1.0f - 1e-6f, false, true, false, 0.3f, SHOT_LATE, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u << (c.marked ? " marked" : "")
                                    << (c.unlimited ? " unlimited" : " limited")
                                    << (c.spinner ? " spin" : " pace") << " rating " << c.rating);
    const CpuMishit m = cpu_mishit(c.u, c.marked, c.unlimited, c.spinner, c.rating);
    EXPECT_EQ(m.outcome, c.outcome);
    EXPECT_EQ(m.timing, c.timing);
  }
}

// In an unlimited match a batsman weighs leaving a ball less the more runs he
// has, in bands closed at their upper ends.
TEST(ComputerMishits, TheLeaveWeightFallsByTheBatsmansRunBands) {
  const struct {
    int runs;
    float weight;
  } cases[] = {{0, 1.0f},  {20, 1.0f}, {21, 0.9f}, {30, 0.9f}, {31, 0.8f},  {40, 0.8f},  {41, 0.7f},
               {50, 0.7f}, {51, 0.6f}, {75, 0.6f}, {76, 0.4f}, {100, 0.4f}, {101, 0.2f}, {300, 0.2f}};
  for (const auto& c : cases) EXPECT_EQ(cpu_leave_weight(c.runs), c.weight) << c.runs << " runs";
}

} // namespace
